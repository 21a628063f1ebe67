// String tables (STTB): the one layout the table stream keeps its lists of
// strings in (bookmark names, variable names, permission users, the revision
// threading tables). The read and write skeleton's steps are virtual, so that
// a special table changes single steps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

using TdxStringList = std::vector<String>;

class TdxDocStringTableBase {
public:
  // The marker of the extended form, whose strings are UTF-16LE.
  static constexpr uint16_t ExtendedMarker = 0xFFFF;

  virtual ~TdxDocStringTableBase() = default;

  // The marker, the count, the extra-data size and the entries.
  virtual void Write(BinaryWriter& AWriter);

  bool IsExtended() const { return FIsExtended; }
  int32_t Count() const { return FCount; }
  int32_t ExtraDataSize() const { return FExtraDataSize; }
  void SetExtraDataSize(int32_t AValue) { FExtraDataSize = AValue; }

  // Without the code units below U+0020 other than tab, line feed and
  // carriage return, and without U+FFFF.
  static String RemoveUnwantedControlCharacters(String AText);
  // The length in code units, then the UTF-16LE code units: at most
  // 65,535, all the length holds.
  static void WriteEntryString(BinaryWriter& AWriter, const String& AText);

protected:
  // Nothing is read for an empty table or one that does not lie inside the
  // stream; entries that run past the stream make an invalid file.
  virtual void ReadTable(BinaryReader& AReader, int64_t AOffset, int64_t ASize);
  virtual void ReadStrings(BinaryReader& AReader);
  virtual bool ReadIsExtended(BinaryReader& AReader);
  virtual TextEncoding GetEncoding() const;
  virtual int32_t ReadCount(BinaryReader& AReader);
  virtual int32_t ReadExtraDataSize(BinaryReader& AReader);
  virtual void WriteStrings(BinaryWriter& AWriter);
  virtual void WriteExtendedMarker(BinaryWriter& AWriter);
  virtual void WriteCount(BinaryWriter& AWriter);
  virtual void WriteExtraDataSize(BinaryWriter& AWriter);
  virtual void ReadString(BinaryReader&) {}
  virtual void ReadExtraData(BinaryReader&) {}
  virtual void WriteString(BinaryWriter&, int32_t) {}
  // FExtraDataSize zero bytes.
  virtual void WriteExtraData(BinaryWriter& AWriter, int32_t AIndex);

  // One entry's string in the table's form, cleaned.
  String ReadEntryString(BinaryReader& AReader);
  // ACount bytes on from the reader's position, or "Invalid Doc file".
  static void CheckAvailable(BinaryReader& AReader, int64_t ACount);

  bool FIsExtended = false;
  TextEncoding FEncoding;
  int32_t FCount = 0;
  int32_t FExtraDataSize = 0;
};

class TdxDocStringTable : public TdxDocStringTableBase {
public:
  // Uses AData without owning it; with none, owns an empty list of its own.
  explicit TdxDocStringTable(TdxStringList* AData = nullptr);
  ~TdxDocStringTable() override;

  static std::unique_ptr<TdxDocStringTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                       int64_t ASize);
  // Hands the strings to the caller; the table is left with an empty list.
  std::unique_ptr<TdxStringList> ExtractData();
  const TdxStringList& Data() const { return *FData; }
  void SetData(std::unique_ptr<TdxStringList> AData);

  bool ShouldWriteEmptyTable() const { return FShouldWriteEmptyTable; }
  void SetShouldWriteEmptyTable(bool AValue) { FShouldWriteEmptyTable = AValue; }

  // Nothing at all for no strings, unless the table should be written empty.
  void Write(BinaryWriter& AWriter) override;

protected:
  // A word other than the marker is the count, read again.
  bool ReadIsExtended(BinaryReader& AReader) override;
  TextEncoding GetEncoding() const override;
  void ReadString(BinaryReader& AReader) override;
  void ReadExtraData(BinaryReader& AReader) override;
  void WriteString(BinaryWriter& AWriter, int32_t AIndex) override;

private:
  bool FShouldWriteEmptyTable = false;
  std::unique_ptr<TdxStringList> FOwnedData;
  TdxStringList* FData;
};

// The six revision threading tables, always written empty.
class TdxRmdThreading {
public:
  TdxRmdThreading();
  ~TdxRmdThreading();

  void Write(BinaryWriter& AWriter);

private:
  std::unique_ptr<TdxDocStringTable> FSttbMessage;
  std::unique_ptr<TdxDocStringTable> FSttbStyle;
  std::unique_ptr<TdxDocStringTable> FSttbAuthorAttrib;
  std::unique_ptr<TdxDocStringTable> FSttbAuthorValue;
  std::unique_ptr<TdxDocStringTable> FSttbMessageAttrib;
  std::unique_ptr<TdxDocStringTable> FSttbMessageValue;
};

} // namespace zendrel
