/*
 * Reads and writes counted lists of strings, each entry followed by a fixed number of extra bytes,
 * which may be zero. The base class sets the order of steps (marker, count, extra-data size,
 * entries) and calls a virtual method for each, so a derived table replaces only the steps it
 * needs. The plain table keeps its strings in a list that it either owns or borrows, and on
 * reading it also accepts a form without the marker and with one byte per character. The last
 * class writes six tables without strings in a fixed order.
 */
#include "formats/doc/DocStringTable.h"

#include <algorithm>

#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr uint16_t CodePageUTF16LE = 1200;
constexpr uint16_t CodePageUSASCII = 20127;

bool IsUnwanted(Char AChar) {
  return (AChar < 0x20 && AChar != u'\t' && AChar != u'\n' && AChar != u'\r') || AChar == 0xFFFF;
}

} // namespace

// ---- The skeleton ----

String TdxDocStringTableBase::RemoveUnwantedControlCharacters(String AText) {
  AText.erase(std::remove_if(AText.begin(), AText.end(), IsUnwanted), AText.end());
  return AText;
}

// Called before a length from the stream is used to reserve memory or to read. Negative counts are
// refused as well, since lengths and sizes are read as signed words.
void TdxDocStringTableBase::CheckAvailable(BinaryReader& AReader, int64_t ACount) {
  Stream& stream = AReader.BaseStream();
  if (ACount < 0 || ACount > stream.Size() - stream.Position())
    TdxDocImporter::ThrowInvalidDocFile();
}

void TdxDocStringTableBase::ReadTable(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  Stream& stream = AReader.BaseStream();
  if (ASize <= 0 || AOffset < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    return;
  stream.SetPosition(AOffset);
  CheckAvailable(AReader, 4);
  // The form decides the encoding, so it is read first. ReadIsExtended may step back over the word
  // it read, so the next 4 bytes are checked anew from wherever it left the reader.
  FIsExtended = ReadIsExtended(AReader);
  FEncoding = GetEncoding();
  CheckAvailable(AReader, 4);
  FCount = ReadCount(AReader);
  FExtraDataSize = ReadExtraDataSize(AReader);
  ReadStrings(AReader);
}

void TdxDocStringTableBase::ReadStrings(BinaryReader& AReader) {
  for (int32_t i = 0; i < FCount; ++i) {
    ReadString(AReader);
    ReadExtraData(AReader);
  }
}

bool TdxDocStringTableBase::ReadIsExtended(BinaryReader& AReader) {
  return AReader.ReadUInt16() == ExtendedMarker;
}

TextEncoding TdxDocStringTableBase::GetEncoding() const {
  return TextEncoding::GetEncoding(CodePageUTF16LE);
}

int32_t TdxDocStringTableBase::ReadCount(BinaryReader& AReader) {
  return static_cast<int16_t>(AReader.ReadUInt16());
}

int32_t TdxDocStringTableBase::ReadExtraDataSize(BinaryReader& AReader) {
  return static_cast<int16_t>(AReader.ReadUInt16());
}

void TdxDocStringTableBase::WriteStrings(BinaryWriter& AWriter) {
  for (int32_t i = 0; i < FCount; ++i) {
    WriteString(AWriter, i);
    WriteExtraData(AWriter, i);
  }
}

void TdxDocStringTableBase::WriteExtendedMarker(BinaryWriter& AWriter) {
  AWriter.WriteUInt16(ExtendedMarker);
}

void TdxDocStringTableBase::WriteCount(BinaryWriter& AWriter) {
  AWriter.WriteUInt16(static_cast<uint16_t>(FCount));
}

void TdxDocStringTableBase::WriteExtraDataSize(BinaryWriter& AWriter) {
  AWriter.WriteUInt16(static_cast<uint16_t>(FExtraDataSize));
}

void TdxDocStringTableBase::WriteExtraData(BinaryWriter& AWriter, int32_t) {
  AWriter.Skip(FExtraDataSize);
}

void TdxDocStringTableBase::Write(BinaryWriter& AWriter) {
  WriteExtendedMarker(AWriter);
  WriteCount(AWriter);
  WriteExtraDataSize(AWriter);
  WriteStrings(AWriter);
}

String TdxDocStringTableBase::ReadEntryString(BinaryReader& AReader) {
  String result;
  if (FEncoding.CodePage() == CodePageUTF16LE) {
    CheckAvailable(AReader, 2);
    const int32_t length = static_cast<int16_t>(AReader.ReadUInt16());
    // This has to come before reserve, where a negative length would turn into a huge size_t.
    CheckAvailable(AReader, int64_t{length} * 2);
    result.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
      result.push_back(static_cast<Char>(AReader.ReadUInt16()));
  } else {
    CheckAvailable(AReader, 1);
    const uint8_t length = AReader.ReadByte();
    CheckAvailable(AReader, length);
    result.reserve(length);
    for (int32_t i = 0; i < length; ++i) {
      const uint8_t value = AReader.ReadByte();
      // US-ASCII defines nothing from 0x80 up, so such a byte becomes a question mark and still
      // counts as one character.
      result.push_back(value < 0x80 ? static_cast<Char>(value) : u'?');
    }
  }
  // Cleaning waits until the stated length has been read, so dropped characters do not shift the
  // start of the next entry.
  return RemoveUnwantedControlCharacters(std::move(result));
}

// A longer string is cut at what its length holds (never inside a pair of
// surrogates): a length taken modulo 65,536 would leave the rest of the
// string to be read as the record's next entries.
void TdxDocStringTableBase::WriteEntryString(BinaryWriter& AWriter, const String& AText) {
  constexpr size_t MaxLength = 0xFFFF;
  size_t length = std::min(AText.size(), MaxLength);
  // When the last unit kept is a high surrogate, its partner lies past the cut: with one at index
  // 65,534 of a longer string, 65,534 units are written instead of 65,535.
  if (length < AText.size() && AText[length - 1] >= 0xD800 && AText[length - 1] <= 0xDBFF)
    --length;
  AWriter.WriteUInt16(static_cast<uint16_t>(length));
  for (size_t i = 0; i < length; ++i)
    AWriter.WriteUInt16(AText[i]);
}

// ---- The plain table ----

TdxDocStringTable::TdxDocStringTable(TdxStringList* AData) : FData(AData) {
  if (!FData) {
    FOwnedData = std::make_unique<TdxStringList>();
    FData = FOwnedData.get();
  }
}

TdxDocStringTable::~TdxDocStringTable() = default;

std::unique_ptr<TdxDocStringTable> TdxDocStringTable::FromStream(BinaryReader& AReader,
                                                                 int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocStringTable>();
  result->ReadTable(AReader, AOffset, ASize);
  return result;
}

std::unique_ptr<TdxStringList> TdxDocStringTable::ExtractData() {
  // An owned list is moved out; a borrowed one is copied, so its owner keeps the strings. FData
  // then needs a fresh list, because the moved one belongs to the caller.
  std::unique_ptr<TdxStringList> result =
      FOwnedData ? std::move(FOwnedData) : std::make_unique<TdxStringList>(*FData);
  FOwnedData = std::make_unique<TdxStringList>();
  FData = FOwnedData.get();
  return result;
}

void TdxDocStringTable::SetData(std::unique_ptr<TdxStringList> AData) {
  // Null stands for an empty list. FData has to point at a list at all times, since Data and Write
  // use it without a check.
  FOwnedData = AData ? std::move(AData) : std::make_unique<TdxStringList>();
  FData = FOwnedData.get();
}

void TdxDocStringTable::Write(BinaryWriter& AWriter) {
  // The base class writes FCount and loops up to it, so it has to be taken from the list first.
  FCount = static_cast<int32_t>(FData->size());
  if (FCount > 0 || FShouldWriteEmptyTable)
    TdxDocStringTableBase::Write(AWriter);
}

bool TdxDocStringTable::ReadIsExtended(BinaryReader& AReader) {
  if (TdxDocStringTableBase::ReadIsExtended(AReader))
    return true;
  Stream& stream = AReader.BaseStream();
  // Without the marker, the word just read is the count. For the bytes 03 00 00 00 it is 3, and
  // stepping back 2 bytes lets ReadCount read it again.
  stream.SetPosition(stream.Position() - 2);
  return false;
}

TextEncoding TdxDocStringTable::GetEncoding() const {
  return TextEncoding::GetEncoding(FIsExtended ? CodePageUTF16LE : CodePageUSASCII);
}

void TdxDocStringTable::ReadString(BinaryReader& AReader) {
  FData->push_back(ReadEntryString(AReader));
}

void TdxDocStringTable::ReadExtraData(BinaryReader& AReader) {
  // A negative size is refused here too.
  CheckAvailable(AReader, FExtraDataSize);
  AReader.Skip(FExtraDataSize);
}

void TdxDocStringTable::WriteString(BinaryWriter& AWriter, int32_t AIndex) {
  WriteEntryString(AWriter, (*FData)[static_cast<size_t>(AIndex)]);
}

// ---- Revision threading ----

namespace {

// The flag makes a table without strings put out its 6 bytes: marker, zero count and extra-data
// size.
std::unique_ptr<TdxDocStringTable> EmptyTable(int32_t AExtraDataSize) {
  auto result = std::make_unique<TdxDocStringTable>();
  result->SetShouldWriteEmptyTable(true);
  result->SetExtraDataSize(AExtraDataSize);
  return result;
}

} // namespace

TdxRmdThreading::TdxRmdThreading()
    : FSttbMessage(EmptyTable(8)), FSttbStyle(EmptyTable(0)), FSttbAuthorAttrib(EmptyTable(2)),
      FSttbAuthorValue(EmptyTable(0)), FSttbMessageAttrib(EmptyTable(2)),
      FSttbMessageValue(EmptyTable(0)) {}

TdxRmdThreading::~TdxRmdThreading() = default;

void TdxRmdThreading::Write(BinaryWriter& AWriter) {
  // Six tables of 6 bytes each give 36 bytes, in this order.
  for (TdxDocStringTable* table :
       {FSttbMessage.get(), FSttbStyle.get(), FSttbAuthorAttrib.get(), FSttbAuthorValue.get(),
        FSttbMessageAttrib.get(), FSttbMessageValue.get()})
    table->Write(AWriter);
}

} // namespace zendrel
