// A small data-access layer: a data set is a table of records with typed
// fields and a cursor; a data source publishes a data set to the links that
// show it; a link hears when the data set opens or closes and when its
// content or its cursor changes. Two kinds of data set: a memory table whose
// rows the program adds, and a table read from CSV text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/BlockArray.h"
#include "platform/core/Component.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"
#include "platform/core/Variant.h"

namespace zendrel {

class Stream;

// Bad data or a misuse of a data set (a value of the wrong kind, a malformed
// CSV file); the message says what and where.
ZENDREL_DECLARE_EXCEPTION(EDataSetError, Exception)

// What a field holds. Booleans are integers 0 and 1; the date kinds are
// date-time day numbers. A time stamp is a date and time of a database; it
// reads as a date-time.
enum class DataFieldKind : uint8_t { Text, Integer, Float, Boolean, Date, DateTime, TimeStamp };

class DataField {
public:
  DataField(String AName, DataFieldKind AKind, String ADisplayLabel, int32_t AIndex)
      : FName(std::move(AName)), FDisplayLabel(std::move(ADisplayLabel)), FKind(AKind),
        FIndex(AIndex) {}

  const String& Name() const { return FName; }
  // The label a person sees; the name when none was given.
  const String& DisplayLabel() const { return FDisplayLabel.empty() ? FName : FDisplayLabel; }
  DataFieldKind Kind() const { return FKind; }
  // The position among the regular fields; -1 for an aggregate field.
  int32_t Index() const { return FIndex; }

private:
  String FName;
  String FDisplayLabel;
  DataFieldKind FKind;
  int32_t FIndex;
};

class DataSource;

// The records and the cursor. A closed data set has no current record. The
// fields are fixed while the data set is open.
class DataSet : public Component {
public:
  DataSet();
  ~DataSet() override;

  int32_t FieldCount() const { return static_cast<int32_t>(FFields.size()); }
  DataField* Fields(int32_t AIndex) const { return FFields.at(static_cast<size_t>(AIndex)).get(); }
  int32_t AggregateFieldCount() const { return static_cast<int32_t>(FAggregates.size()); }
  DataField* AggregateFields(int32_t AIndex) const {
    return FAggregates.at(static_cast<size_t>(AIndex)).get();
  }
  // Regular fields first, then aggregate fields; names compared without
  // regard to case; nil when none.
  DataField* FindField(StringView AName) const;
  // An aggregate is a summary of all records; this layer computes none, so
  // its value is Null.
  DataField* AddAggregateField(const String& AName, const String& ADisplayLabel = {});

  bool Active() const { return FActive; }
  void Open();
  void Close();

  int32_t RecordCount() const { return FRecordCount; }
  // The current record, 0-based; -1 when closed or empty.
  int32_t RecNo() const { return FActive && RecordCount() > 0 ? FCurrent : -1; }
  void First();
  void Next();
  // Moves to a record (0-based); raises for an index out of range.
  void MoveTo(int32_t ARecord);
  // True after Next has passed the last record, and for an empty or closed
  // data set.
  bool Eof() const { return !FActive || RecordCount() == 0 || FEof; }

  // The value of a regular field in the current record; Null when closed or
  // empty.
  TValue FieldValue(int32_t AFieldIndex) const;
  // The value of a regular field in any record, without moving the cursor:
  // what a reader walking a cursor of its own uses. Null when closed.
  TValue RecordFieldValue(int32_t ARecord, int32_t AFieldIndex) const;

  // Counted: while above 0 the links that show the data to a person are
  // told nothing; the last EnableControls tells them the data changed.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

protected:
  // How the records are kept is the kind's own: a memory table keeps tagged
  // values, a CSV table one text buffer. ARecord and AFieldIndex are in
  // range.
  virtual TValue StoredValue(int32_t ARecord, int32_t AFieldIndex) const = 0;

  DataField* DefineField(const String& AName, DataFieldKind AKind, const String& ADisplayLabel);
  // Replaces the fields and says how many records the kind now keeps; only
  // while closed.
  void SetContent(std::vector<std::unique_ptr<DataField>> AFields, int32_t ARecordCount);
  // Called after a kind appended a record.
  void RecordAppended();
  void CheckInactive() const;
  void DataChanged();

private:
  friend class DataSource;
  void NotifySources(bool AActiveChanged);

  std::vector<std::unique_ptr<DataField>> FFields;
  std::vector<std::unique_ptr<DataField>> FAggregates;
  std::vector<DataSource*> FSources;
  int32_t FRecordCount = 0;
  int32_t FCurrent = 0;
  int32_t FDisableCount = 0;
  bool FActive = false;
  bool FEof = false;
};

// A table the program fills: fields are declared first, then rows of values,
// each of its field's kind (a Null value is allowed in every field).
class MemoryDataSet : public DataSet {
public:
  DataField* AddField(const String& AName, DataFieldKind AKind, const String& ADisplayLabel = {});
  // Raises EDataSetError naming the field when a value is of another kind,
  // or when the row has more values than there are fields; missing values are
  // Null.
  void AppendRecord(std::vector<TValue> AValues);

protected:
  TValue StoredValue(int32_t ARecord, int32_t AFieldIndex) const override;

private:
  // A row shorter than the fields (fields added later) reads Null past its
  // end.
  std::vector<std::vector<TValue>> FRecords;
};

// A table read from CSV: the first row names the columns, every cell is
// text. Cells are separated by the delimiter (a comma unless set); a cell in
// double quotes may hold delimiters, line breaks and doubled quotes; rows end
// with CR, LF or CRLF. The encoding is read from a byte-order mark, else
// UTF-8 when the bytes are valid UTF-8, else the ANSI code page given.
// Missing cells of a short row are empty; a longer row or an unterminated
// quote raises EDataSetError naming the row, more bytes than MaxSize one
// naming the limit. A failed load leaves the data set as it was.
class CsvDataSet : public DataSet {
public:
  Char Delimiter() const { return FDelimiter; }
  // A quote, CR or LF cannot separate cells: EDataSetError.
  void SetDelimiter(Char AValue);
  int64_t MaxSize() const { return FMaxSize; }
  void SetMaxSize(int64_t AValue) { FMaxSize = AValue; }

  // The data set is closed while loading and open afterwards.
  void LoadFromBytes(const uint8_t* AData, size_t ALength);
  void LoadFromStream(Stream& AStream);
  void LoadFromFile(const String& AFileName);

protected:
  TValue StoredValue(int32_t ARecord, int32_t AFieldIndex) const override;

private:
  void CheckSize(int64_t ASize) const;
  // Makes the parsed cells the content: ANames become the fields.
  void SetTable(std::vector<String> ANames, BlockArray<Char> ACells, BlockArray<size_t> ACellEnds);

  Char FDelimiter = u',';
  int64_t FMaxSize = ReaderLimits::CsvBytes;
  // Every cell's text, record after record, in blocks: a large file costs an
  // allocation per 2 MiB, not one per cell, and never a copy as it grows.
  // FCellEnds[i] ends cell i (record i / FieldCount, field i % FieldCount);
  // cell i starts where cell i - 1 ends.
  BlockArray<Char> FCells;
  BlockArray<size_t> FCellEnds;
};

class DataLink;

// Publishes one data set (not owned) to its links; forgets it when it is
// destroyed.
class DataSource : public Component {
public:
  DataSource() = default;
  explicit DataSource(DataSet* ADataSet) { SetDataSet(ADataSet); }
  ~DataSource() override;

  zendrel::DataSet* GetDataSet() const { return FDataSet; }
  void SetDataSet(zendrel::DataSet* AValue);

private:
  friend class DataLink;
  friend class zendrel::DataSet;
  void Notify(bool AActiveChanged, bool AFromControls);

  zendrel::DataSet* FDataSet = nullptr;
  std::vector<DataLink*> FLinks;
};

// Attached to a data source; hears when the data set becomes active or
// inactive and when its data or current record changes. Its record window is
// the whole data set.
class DataLink {
public:
  DataLink() = default;
  virtual ~DataLink();
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;

  zendrel::DataSource* GetDataSource() const { return FDataSource; }
  void SetDataSource(zendrel::DataSource* AValue);
  zendrel::DataSet* GetDataSet() const { return FDataSource ? FDataSource->GetDataSet() : nullptr; }
  bool Active() const;
  // The current record within the window; -1 when inactive or empty.
  int32_t ActiveRecord() const;
  int32_t RecordCount() const;
  // A link that shows the data to a person is silent while the data set's
  // controls are disabled.
  bool VisualControl() const { return FVisualControl; }
  void SetVisualControl(bool AValue) { FVisualControl = AValue; }

protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() {}

private:
  friend class zendrel::DataSource;

  zendrel::DataSource* FDataSource = nullptr;
  bool FVisualControl = false;
};

} // namespace zendrel
