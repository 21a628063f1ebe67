/*
 * Holds records behind a cursor and tells bound links when the cursor, the data or the open state
 * changes. News travels from a DataSet through its DataSource objects to their DataLink objects;
 * the pointers are kept on both sides, and each destructor unhooks its object from the others.
 * Reads go through RecordFieldValue, which checks the indices before it asks the derived class for
 * StoredValue. Fields can be defined or replaced only while the data set is closed. MemoryDataSet
 * keeps typed values record by record, while CsvDataSet cuts its text cells out of one shared
 * string.
 */
#include "platform/DataSet.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

String KindName(DataFieldKind AKind) {
  switch (AKind) {
  case DataFieldKind::Text:
    return u"text";
  case DataFieldKind::Integer:
    return u"integer";
  case DataFieldKind::Float:
    return u"float";
  case DataFieldKind::Boolean:
    return u"boolean";
  case DataFieldKind::Date:
    return u"date";
  case DataFieldKind::DateTime:
    return u"date-time";
  case DataFieldKind::TimeStamp:
    return u"time stamp";
  }
  return u"?";
}

// Null fits every kind. The three date kinds take Float values only, and a Boolean must be an
// Integer equal to 0 or 1, so 2 is refused.
bool FitsKind(const TValue& AValue, DataFieldKind AKind) {
  using K = TValue::TKind;
  if (AValue.IsNull())
    return true;
  switch (AKind) {
  case DataFieldKind::Text:
    return AValue.Kind() == K::Text || AValue.Kind() == K::Character;
  case DataFieldKind::Integer:
    return AValue.Kind() == K::Integer || AValue.Kind() == K::Int64;
  case DataFieldKind::Boolean:
    return AValue.Kind() == K::Integer && (AValue.AsDouble() == 0 || AValue.AsDouble() == 1);
  case DataFieldKind::Float:
    return AValue.Kind() == K::Float || AValue.Kind() == K::Integer || AValue.Kind() == K::Int64;
  case DataFieldKind::Date:
  case DataFieldKind::DateTime:
  case DataFieldKind::TimeStamp:
    return AValue.Kind() == K::Float;
  }
  return false;
}

} // namespace

// ---- DataSet ----------------------------------------------------------------

DataSet::DataSet() = default;

DataSet::~DataSet() {
  // The sources forget this data set; their links hear it go inactive.
  std::vector<DataSource*> sources = FSources;
  // Walks a copy, because SetDataSet(nullptr) erases the source from FSources during the loop.
  for (DataSource* source : sources)
    source->SetDataSet(nullptr);
}

// Stored fields are searched before aggregates, so on a shared name the stored one wins; among
// duplicates the first defined is found.
DataField* DataSet::FindField(StringView AName) const {
  for (const auto& field : FFields)
    if (SameText(field->Name(), AName))
      return field.get();
  for (const auto& field : FAggregates)
    if (SameText(field->Name(), AName))
      return field.get();
  return nullptr;
}

DataField* DataSet::AddAggregateField(const String& AName, const String& ADisplayLabel) {
  CheckInactive();
  // Index -1 marks a field without a stored column; RecordFieldValue throws if it is asked for
  // that index.
  FAggregates.push_back(
      std::make_unique<DataField>(AName, DataFieldKind::Float, ADisplayLabel, -1));
  return FAggregates.back().get();
}

void DataSet::Open() {
  if (FActive)
    return;
  FActive = true;
  FCurrent = 0;
  // An empty data set opens already at its end, so a loop that runs until FEof does no pass.
  FEof = FRecordCount == 0;
  NotifySources(true);
}

void DataSet::Close() {
  if (!FActive)
    return;
  FActive = false;
  NotifySources(true);
}

void DataSet::First() {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  FCurrent = 0;
  FEof = FRecordCount == 0;
  DataChanged();
}

// The cursor never leaves the last record. With 3 records, two calls go from 0 to 2; the third
// stays at 2 and sets FEof, and later calls return without notifying.
void DataSet::Next() {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  if (FEof)
    return;
  if (FCurrent + 1 < RecordCount())
    ++FCurrent;
  else
    FEof = true;
  DataChanged();
}

void DataSet::MoveTo(int32_t ARecord) {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  if (ARecord < 0 || ARecord >= RecordCount())
    throw EDataSetError(Format(u"Record %d is out of range", {ARecord}));
  FCurrent = ARecord;
  FEof = false;
  DataChanged();
}

TValue DataSet::FieldValue(int32_t AFieldIndex) const {
  // Record -1 makes the read give null when closed or empty, while a bad field index still throws.
  return RecordFieldValue(FActive && FRecordCount > 0 ? FCurrent : -1, AFieldIndex);
}

// A bad field index is an error even on a closed data set, but a record out of range just reads as
// null. StoredValue therefore gets checked indices only.
TValue DataSet::RecordFieldValue(int32_t ARecord, int32_t AFieldIndex) const {
  if (AFieldIndex < 0 || AFieldIndex >= FieldCount())
    throw EDataSetError(Format(u"Field index %d is out of range", {AFieldIndex}));
  if (!FActive || ARecord < 0 || ARecord >= RecordCount())
    return TValue::Null();
  return StoredValue(ARecord, AFieldIndex);
}

void DataSet::DisableControls() {
  ++FDisableCount;
}

// Calls nest with DisableControls, and a surplus call is ignored. Only the outermost one notifies,
// so many moves made in between reach visual links as a single change.
void DataSet::EnableControls() {
  if (FDisableCount == 0)
    return;
  if (--FDisableCount == 0)
    DataChanged();
}

DataField* DataSet::DefineField(const String& AName, DataFieldKind AKind,
                                const String& ADisplayLabel) {
  CheckInactive();
  FFields.push_back(std::make_unique<DataField>(AName, AKind, ADisplayLabel, FieldCount()));
  return FFields.back().get();
}

// Destroys the old DataField objects, so pointers to them must not be kept across a load;
// aggregates stay. FEof is left for Open to set.
void DataSet::SetContent(std::vector<std::unique_ptr<DataField>> AFields, int32_t ARecordCount) {
  CheckInactive();
  FFields = std::move(AFields);
  FRecordCount = ARecordCount;
  FCurrent = 0;
}

void DataSet::RecordAppended() {
  ++FRecordCount;
  if (FActive) {
    // The first record of an open, empty data set ends its end-of-data state; FCurrent is already
    // 0.
    if (FRecordCount == 1)
      FEof = false;
    DataChanged();
  }
}

void DataSet::CheckInactive() const {
  if (FActive)
    throw EDataSetError(u"Cannot perform this operation on an open data set");
}

void DataSet::DataChanged() {
  NotifySources(false);
}

void DataSet::NotifySources(bool AActiveChanged) {
  std::vector<DataSource*> sources = FSources;
  for (DataSource* source : sources)
    source->Notify(AActiveChanged, true);
}

// ---- MemoryDataSet ----------------------------------------------------------

DataField* MemoryDataSet::AddField(const String& AName, DataFieldKind AKind,
                                   const String& ADisplayLabel) {
  return DefineField(AName, AKind, ADisplayLabel);
}

// A record may have fewer values than there are fields, and the missing ones read as null. Every
// value is checked before the record is stored, so a throw leaves the data set as it was.
void MemoryDataSet::AppendRecord(std::vector<TValue> AValues) {
  if (static_cast<int32_t>(AValues.size()) > FieldCount())
    throw EDataSetError(Format(u"A record of %d values does not fit %d fields",
                               {static_cast<int32_t>(AValues.size()), FieldCount()}));
  for (int32_t i = 0; i < static_cast<int32_t>(AValues.size()); ++i) {
    DataField* field = Fields(i);
    TValue& value = AValues[static_cast<size_t>(i)];
    if (!FitsKind(value, field->Kind()))
      throw EDataSetError(
          Format(u"Field '%s' holds %s values", {field->Name(), KindName(field->Kind())}));
    if (value.Kind() == TValue::TKind::Character) {
      String text;
      value.TryAsString(text);
      value = TValue(std::move(text));
    }
    // Integers are accepted for a Float field but stored as floating point, so readers meet one
    // kind besides null.
    if (field->Kind() == DataFieldKind::Float && !value.IsNull())
      value = TValue(value.AsDouble());
  }
  // Stored before RecordAppended, whose notification can make links read the new record at once.
  FRecords.push_back(std::move(AValues));
  RecordAppended();
}

TValue MemoryDataSet::StoredValue(int32_t ARecord, int32_t AFieldIndex) const {
  const std::vector<TValue>& record = FRecords[static_cast<size_t>(ARecord)];
  const size_t index = static_cast<size_t>(AFieldIndex);
  return index < record.size() ? record[index] : TValue::Null();
}

// ---- CsvDataSet -------------------------------------------------------------

void CsvDataSet::SetDelimiter(Char AValue) {
  // The parser tests for the delimiter before line breaks, so a line break used as delimiter would
  // never end a row.
  if (AValue == u'"' || AValue == u'\r' || AValue == u'\n')
    throw EDataSetError(u"A quote or a line break cannot separate CSV cells");
  FDelimiter = AValue;
}

void CsvDataSet::CheckSize(int64_t ASize) const {
  if (ASize > FMaxSize)
    throw EDataSetError(
        Format(u"The CSV data is larger than the limit of %s bytes", {IntToStr(FMaxSize)}));
}

void CsvDataSet::LoadFromBytes(const uint8_t* AData, size_t ALength) {
  CheckSize(static_cast<int64_t>(ALength));
  const TextEncoding encoding = TextEncoding::Detect(AData, ALength, TextEncoding::Ansi());
  const std::vector<uint8_t> mark = encoding.GetPreamble();
  size_t skip = 0;
  if (!mark.empty() && ALength >= mark.size() && std::equal(mark.begin(), mark.end(), AData))
    skip = mark.size();
  String text;
  try {
    text = encoding.GetString(AData + skip, ALength - skip);
  } catch (const EEncodingError& error) {
    throw EDataSetError(Format(u"The CSV data cannot be read: %s", {error.Message()}));
  }
  LoadFromText(text);
}

void CsvDataSet::LoadFromStream(Stream& AStream) {
  const int64_t size = AStream.Size() - AStream.Position();
  CheckSize(size);
  // A position beyond the end gives a negative size, which passes CheckSize and is read here as no
  // bytes.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  if (!bytes.empty())
    AStream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  LoadFromBytes(bytes.data(), bytes.size());
}

void CsvDataSet::LoadFromFile(const String& AFileName) {
  std::vector<uint8_t> bytes;
  // One byte over the cap tells a file that is too large from one that fits.
  const int64_t limit = FMaxSize < INT64_MAX ? FMaxSize + 1 : FMaxSize;
  if (!ReadRegularFile(AFileName, limit, bytes))
    throw EDataSetError(Format(u"Cannot read the CSV file '%s'", {AFileName}));
  // CheckSize runs in here: with a limit of 100, the 101st byte read makes the load throw.
  LoadFromBytes(bytes.data(), bytes.size());
}

void CsvDataSet::LoadFromText(StringView AText) {
  // The first row's cells become the field names; every later row is padded
  // with empty cells to the field count, so cell i of the buffer is field
  // i % FieldCount of record i / FieldCount.
  std::vector<String> names;
  bool header = true;
  String cells;
  cells.reserve(AText.size());
  std::vector<size_t> cellEnds;
  size_t rowFirstCell = 0;  // the index of the current row's first cell
  bool cellStarted = false; // the row has a cell in progress (maybe empty)
  int32_t rowNumber = 1;
  const size_t length = AText.size();
  size_t i = 0;
  // Closes the row's last cell, then takes the row as names or pads it. After names a and b, a row
  // holding just 1 has ends [1] and is padded to [1, 1], an empty second cell. A blank line counts
  // as a row with one empty cell.
  auto endRow = [&]() {
    cellEnds.push_back(cells.size());
    const size_t rowCells = cellEnds.size() - rowFirstCell;
    if (header) {
      size_t start = 0;
      for (size_t end : cellEnds) {
        names.emplace_back(cells, start, end - start);
        start = end;
      }
      cells.clear();
      cellEnds.clear();
      header = false;
    } else if (rowCells > names.size())
      throw EDataSetError(
          Format(u"CSV row %d has %d cells; the first row names %d columns",
                 {rowNumber, static_cast<int32_t>(rowCells), static_cast<int32_t>(names.size())}));
    else
      cellEnds.resize(rowFirstCell + names.size(), cells.size());
    rowFirstCell = cellEnds.size();
    cellStarted = false;
    // Records are counted in 32 bits.
    if (rowNumber == INT32_MAX)
      throw EDataSetError(Format(u"CSV row %d: too many rows", {rowNumber}));
    ++rowNumber;
  };
  while (i < length) {
    Char c = AText[i];
    // A quote opens a quoted cell only at the cell's start; later in a cell it is plain text.
    // Delimiters and line breaks inside quotes are kept, and such breaks do not advance rowNumber.
    if (!cellStarted && c == u'"') {
      // A quoted cell: up to the lone closing quote; doubled quotes are one.
      const int32_t startRow = rowNumber;
      ++i;
      bool closed = false;
      while (i < length) {
        c = AText[i++];
        if (c == u'"') {
          if (i < length && AText[i] == u'"') {
            cells.push_back(u'"');
            ++i;
          } else {
            closed = true;
            break;
          }
        } else
          cells.push_back(c);
      }
      if (!closed)
        throw EDataSetError(Format(u"CSV row %d: a quoted cell is not closed", {startRow}));
      // Marks even an empty quoted cell as begun, so a last row made of just two quotes is not
      // lost.
      cellStarted = true;
      continue;
    }
    if (c == FDelimiter) {
      cellEnds.push_back(cells.size());
      cellStarted = false;
      ++i;
      continue;
    }
    if (c == u'\r' || c == u'\n') {
      ++i;
      if (c == u'\r' && i < length && AText[i] == u'\n')
        ++i;
      endRow();
      continue;
    }
    cells.push_back(c);
    cellStarted = true;
    ++i;
  }
  // Ends a last row that has no line break. The second test catches a row ending in a delimiter,
  // whose final empty cell has not begun; a closing line break adds no extra row.
  if (cellStarted || cellEnds.size() > rowFirstCell)
    endRow();

  std::vector<std::unique_ptr<DataField>> fields;
  fields.reserve(names.size());
  for (String& name : names)
    fields.push_back(std::make_unique<DataField>(std::move(name), DataFieldKind::Text, String(),
                                                 static_cast<int32_t>(fields.size())));
  // The header's cells were cleared and each later row was padded, so the division is exact. Names
  // are empty only for empty text.
  const size_t records = names.empty() ? 0 : cellEnds.size() / names.size();
  cells.shrink_to_fit();
  // Parsing used locals only, so a parse error leaves the old content in place. The order matters
  // from here: SetContent throws on an open data set, and Open notifies links that may read cells,
  // so FCells and FCellEnds must be set first.
  Close();
  SetContent(std::move(fields), static_cast<int32_t>(records));
  FCells = std::move(cells);
  FCellEnds = std::move(cellEnds);
  Open();
}

TValue CsvDataSet::StoredValue(int32_t ARecord, int32_t AFieldIndex) const {
  // With 2 fields, record 1 and field 0 give index 2, whose text runs from FCellEnds[1] to
  // FCellEnds[2].
  const size_t index = static_cast<size_t>(ARecord) * static_cast<size_t>(FieldCount()) +
                       static_cast<size_t>(AFieldIndex);
  const size_t start = index == 0 ? 0 : FCellEnds[index - 1];
  return TValue(FCells.substr(start, FCellEnds[index] - start));
}

// ---- DataSource ---------------------------------------------------------------

DataSource::~DataSource() {
  // Done while the links are still attached, so they hear the data set go; detaching them
  // afterwards changes no active state.
  SetDataSet(nullptr);
  std::vector<DataLink*> links = FLinks;
  for (DataLink* link : links)
    link->SetDataSource(nullptr);
}

void DataSource::SetDataSet(zendrel::DataSet* AValue) {
  if (FDataSet == AValue)
    return;
  if (FDataSet)
    std::erase(FDataSet->FSources, this);
  FDataSet = AValue;
  if (FDataSet)
    FDataSet->FSources.push_back(this);
  // Passes false so that visual links also hear of the switch while the new data set has its
  // controls disabled.
  Notify(true, false);
}

void DataSource::Notify(bool AActiveChanged, bool AFromControls) {
  const bool silent = AFromControls && FDataSet && FDataSet->ControlsDisabled();
  std::vector<DataLink*> links = FLinks;
  for (DataLink* link : links) {
    // A handler called earlier in this loop may have detached or destroyed a link, so the copied
    // pointer is looked up again before it is used.
    if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end())
      continue;
    if (silent && link->VisualControl())
      continue;
    if (AActiveChanged)
      link->ActiveChanged();
    else
      link->DataSetChanged();
  }
}

// ---- DataLink -----------------------------------------------------------------

DataLink::~DataLink() {
  if (FDataSource)
    std::erase(FDataSource->FLinks, this);
}

void DataLink::SetDataSource(zendrel::DataSource* AValue) {
  if (FDataSource == AValue)
    return;
  // Read before the switch, since ActiveChanged is called only if the state differs: moving
  // between two sources with open data sets does not call it.
  const bool wasActive = Active();
  if (FDataSource)
    std::erase(FDataSource->FLinks, this);
  FDataSource = AValue;
  if (FDataSource)
    FDataSource->FLinks.push_back(this);
  if (wasActive != Active())
    ActiveChanged();
}

bool DataLink::Active() const {
  zendrel::DataSet* dataSet = GetDataSet();
  return dataSet && dataSet->Active();
}

int32_t DataLink::ActiveRecord() const {
  return Active() ? GetDataSet()->RecNo() : -1;
}

int32_t DataLink::RecordCount() const {
  return Active() ? GetDataSet()->RecordCount() : 0;
}

} // namespace zendrel
