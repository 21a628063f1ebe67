/*
 * Reads the two list tables of a Word binary document into record objects and writes them back. A
 * table's bytes are copied into a cursor first, and the records then take their fields from it in
 * file order, so each read is checked against the bytes left. In both tables the fixed-size
 * records come first and the variable-length data follows in the same order, which is why reading
 * and writing both take two passes. The number of entries in the second pass comes from the first:
 * the simple-list flag for levels, the level count for overrides. A level also converts its number
 * text, with level characters at recorded positions, to and from a display format string.
 */
#include "formats/doc/DocListRecords.h"

#include <algorithm>

#include "engine/numbering/ListLevelProperties.h"
#include "formats/ListLevelDisplayFormat.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

// The bytes of one table; a read past them is an invalid file.
class TdxDocListCursor {
public:
  explicit TdxDocListCursor(std::vector<uint8_t> AData) : FData(std::move(AData)) {}

  // FPosition moves only after Need has passed, so it stays at or below the size and this
  // subtraction cannot wrap.
  size_t Left() const { return FData.size() - FPosition; }
  // The count is compared with what is left rather than added to the position, so a huge count
  // cannot overflow the sum.
  void Need(size_t ACount) const {
    if (ACount > Left())
      TdxDocImporter::ThrowInvalidDocFile();
  }
  uint8_t Byte() {
    Need(1);
    return FData[FPosition++];
  }
  // Little-endian: the bytes 34 12 give 0x1234. The low byte is read in a statement of its own
  // because C++ does not fix which operand of "|" is evaluated first.
  uint16_t UInt16() {
    const uint8_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  // The high half is widened to unsigned before the shift, since a set top bit would not fit a
  // signed int. Four FF bytes give -1.
  int32_t Int32() {
    const uint16_t low = UInt16();
    return static_cast<int32_t>(low | (static_cast<uint32_t>(UInt16()) << 16));
  }
  std::vector<uint8_t> Bytes(size_t ACount) {
    Need(ACount);
    std::vector<uint8_t> result(FData.begin() + static_cast<int64_t>(FPosition),
                                FData.begin() + static_cast<int64_t>(FPosition + ACount));
    FPosition += ACount;
    return result;
  }
  void Skip(size_t ACount) {
    Need(ACount);
    FPosition += ACount;
  }

private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};

namespace {

constexpr uint8_t BulletNfc = 23;
constexpr int32_t LevelCount = 9;

// The size is compared with the room after the offset, not added to it, so large values cannot
// overflow. In a stream of 100 bytes, offset 90 with size 10 passes and size 11 throws.
void CheckTable(Stream& AStream, int64_t AOffset, int64_t ASize) {
  if (AOffset < 0 || ASize < 0 || AOffset > AStream.Size() || ASize > AStream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
}

// Checks before it seeks, so a bad offset throws with the stream position unchanged.
std::vector<uint8_t> TableBytes(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  Stream& stream = AReader.BaseStream();
  CheckTable(stream, AOffset, ASize);
  stream.SetPosition(AOffset);
  return AReader.ReadBytes(ASize);
}

} // namespace

// The header declares these two enums without their values, so their defaults are set here and not
// beside the members.
TdxDocListLevelProperties::TdxDocListLevelProperties()
    : NumberingFormat(NumberingFormatFromNfc(0)), Alignment(ListNumberAlignmentFromJc(0)) {}

// Takes exactly 28 bytes: 4 for the start, 2 for format and flags, 9 positions, 1 separator, 8 for
// the legacy values and 4 closing bytes. The order of the reads is the file layout and must match
// Write.
std::unique_ptr<TdxDocListLevelProperties>
TdxDocListLevelProperties::FromStream(TdxDocListCursor& AReader) {
  auto result = std::make_unique<TdxDocListLevelProperties>();
  result->Start = std::max(0, AReader.Int32());
  const uint8_t nfc = AReader.Byte();
  result->NumberingFormat = NumberingFormatFromNfc(nfc);
  result->BulletedList = nfc == BulletNfc;
  const uint8_t flags = AReader.Byte();
  // The low two bits are the alignment and the others are switches. Flags of 0x0E give alignment
  // code 2, decimal conversion and restart on, legacy off, and 0x0C in LevelFormatFlags.
  result->Alignment = ListNumberAlignmentFromJc(flags & 0x03);
  result->ConvertPreviousLevelNumberingToDecimal = flags & 0x04;
  result->RestartAfterLevelLimit = flags & 0x08;
  result->Legacy = flags & 0x40;
  // Keeps the bits that have no field of their own, so that Write can give them back. The
  // alignment bits are masked out because Write adds them from Alignment.
  result->LevelFormatFlags = flags & ~0x03;
  for (uint8_t& index : result->PlaceholderIndices)
    index = AReader.Byte();
  result->Separator = CalcSeparator(AReader.Byte());
  result->LegacySpace = AReader.Int32();
  result->LegacyIndent = AReader.Int32();
  result->CharacterUPXSize = AReader.Byte();
  result->ParagraphUPXSize = AReader.Byte();
  result->RestartLevelLimit = AReader.Byte();
  result->HtmlCompatibilityFlags = AReader.Byte();
  return result;
}

void TdxDocListLevelProperties::Write(BinaryWriter& AWriter) const {
  const int32_t start = std::max(0, Start) == 65535 ? 0 : std::max(0, Start);
  AWriter.WriteInt32(start);
  AWriter.WriteByte(NumberingFormatToNfc(NumberingFormat));
  // A bit is written when either the kept flag byte or its bool has it.
  const uint8_t flags = LevelFormatFlags | (ConvertPreviousLevelNumberingToDecimal ? 0x04 : 0) |
                        (Legacy ? 0x40 : 0) | (RestartAfterLevelLimit ? 0x08 : 0);
  AWriter.WriteByte(static_cast<uint8_t>(ListNumberAlignmentToJc(Alignment) | flags));
  for (uint8_t index : PlaceholderIndices)
    AWriter.WriteByte(index);
  AWriter.WriteByte(CalcSeparatorCode(Separator));
  AWriter.WriteInt32(LegacySpace);
  AWriter.WriteInt32(LegacyIndent);
  AWriter.WriteByte(CharacterUPXSize);
  AWriter.WriteByte(ParagraphUPXSize);
  AWriter.WriteByte(RestartLevelLimit);
  AWriter.WriteByte(HtmlCompatibilityFlags);
}

// Codes other than 0 and 1 all become the null character, which goes back as 2. A code of 7 is
// therefore read as no separator and written as 2.
Char TdxDocListLevelProperties::CalcSeparator(uint8_t ACode) {
  return ACode == 0 ? u'\t' : ACode == 1 ? u' ' : u'\0';
}

uint8_t TdxDocListLevelProperties::CalcSeparatorCode(Char ASeparator) {
  return ASeparator == u'\t' ? 0 : ASeparator == u' ' ? 1 : 2;
}

// The other methods use ListLevelProperties without a null check, so a new level starts with
// default properties.
TdxDocListLevel::TdxDocListLevel()
    : ListLevelProperties(std::make_unique<TdxDocListLevelProperties>()) {}
TdxDocListLevel::~TdxDocListLevel() = default;

std::unique_ptr<TdxDocListLevel> TdxDocListLevel::FromStream(TdxDocListCursor& AReader) {
  auto result = std::make_unique<TdxDocListLevel>();
  result->ListLevelProperties = TdxDocListLevelProperties::FromStream(AReader);
  // The modifier data is stored paragraph first, although the record names the character size
  // first. Swapping these two reads would split the bytes wrongly whenever the sizes differ.
  result->ParagraphUPX = AReader.Bytes(result->ListLevelProperties->ParagraphUPXSize);
  result->CharacterUPX = AReader.Bytes(result->ListLevelProperties->CharacterUPXSize);
  // Counts characters of two bytes each. When the text does not fit, it stays empty, nothing is
  // thrown, and the cursor remains just behind the count.
  const size_t count = AReader.UInt16();
  // The text is read when it fits the table, the last level's included.
  if (2 * count <= AReader.Left()) {
    const std::vector<uint8_t> bytes = AReader.Bytes(2 * count);
    // The leading space moves the text up by one, so a placeholder position, which counts from 1,
    // indexes its character directly. Position 1 then finds the first character of the file's
    // text.
    result->DisplayTextPlaceHolder = u" ";
    for (size_t i = 0; i < count; ++i)
      result->DisplayTextPlaceHolder.push_back(
          static_cast<Char>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  }
  return result;
}

void TdxDocListLevel::Write(BinaryWriter& AWriter) const {
  // The sizes go into a copy, because Write is const and the level's own properties keep the
  // values they had.
  TdxDocListLevelProperties properties = *ListLevelProperties;
  properties.ParagraphUPXSize = static_cast<uint8_t>(ParagraphUPX.size());
  properties.CharacterUPXSize = static_cast<uint8_t>(CharacterUPX.size());
  properties.Write(AWriter);
  AWriter.WriteBytes(ParagraphUPX);
  AWriter.WriteBytes(CharacterUPX);
  AWriter.WriteUInt16(static_cast<uint16_t>(DisplayTextPlaceHolder.size()));
  for (Char c : DisplayTextPlaceHolder)
    AWriter.WriteUInt16(c);
}

// For positions 1, 3, 0 and a text of four characters the result is 0, 1, 3, 4.
std::vector<int32_t> TdxDocListLevel::GetPlaceHolderIndices() const {
  std::vector<int32_t> result{0};
  for (uint8_t index : ListLevelProperties->PlaceholderIndices) {
    if (index == 0)
      break;
    result.push_back(index);
  }
  result.push_back(static_cast<int32_t>(DisplayTextPlaceHolder.size()));
  return result;
}

String TdxDocListLevel::GetDisplayFormatString() const {
  return CreateListLevelDisplayFormatString(GetPlaceHolderIndices(), DisplayTextPlaceHolder);
}

// Positions are stored counted from 1, as the text's length just after the level character is
// added. "%0:s.%1:s)" gives the four characters 0, ".", 1, ")" and the positions 1 and 3. Both the
// text and the positions are cleared first, so nothing of an earlier format remains.
void TdxDocListLevel::SetDisplayFormatString(StringView ADisplayFormatString) {
  DisplayTextPlaceHolder.clear();
  ListLevelProperties->PlaceholderIndices.fill(0);
  size_t placeholders = 0;
  const size_t length = ADisplayFormatString.size();
  for (size_t i = 0; i < length; ++i) {
    const Char c = ADisplayFormatString[i];
    if (c != u'%') {
      DisplayTextPlaceHolder.push_back(c);
      continue;
    }
    if (i + 1 < length && ADisplayFormatString[i + 1] == u'%') {
      DisplayTextPlaceHolder.push_back(u'%');
      ++i;
      continue;
    }
    // Finds the colon that closes the placeholder. Without one, the level is 1 and the rest of the
    // string is dropped, as the index is moved to the end.
    const size_t colon = ADisplayFormatString.find(u':', i + 1);
    int32_t level = 1;
    if (colon != StringView::npos && colon > i + 1) {
      int32_t parsed = 0;
      // At most four digits are accepted, so the value stays at 9999 or below and fits a
      // character. Longer or non-digit text leaves the level at 1.
      bool digits = colon - i - 1 <= 4;
      for (size_t k = i + 1; k < colon && digits; ++k) {
        digits = ADisplayFormatString[k] >= u'0' && ADisplayFormatString[k] <= u'9';
        parsed = parsed * 10 + (ADisplayFormatString[k] - u'0');
      }
      if (digits)
        level = parsed;
    }
    DisplayTextPlaceHolder.push_back(static_cast<Char>(level));
    // A tenth placeholder still puts its character in the text; only its position goes unrecorded.
    if (placeholders < ListLevelProperties->PlaceholderIndices.size())
      ListLevelProperties->PlaceholderIndices[placeholders++] =
          static_cast<uint8_t>(DisplayTextPlaceHolder.size());
    // The "%", the digits, the ":" and the "s".
    i = colon == StringView::npos ? length : colon + 1;
  }
}

// Takes 28 bytes, 18 of them the nine style identifiers. The list table checks its count with
// Size, so the reads here and that constant must agree.
std::unique_ptr<TdxDocListFormatting> TdxDocListFormatting::FromStream(TdxDocListCursor& AReader) {
  auto result = std::make_unique<TdxDocListFormatting>();
  result->ListIdentifier = AReader.Int32();
  result->TemplateCode = AReader.Int32();
  for (int16_t& style : result->LevelStyleIdentifiers)
    style = static_cast<int16_t>(AReader.UInt16());
  const uint8_t flags = AReader.Byte();
  result->SimpleList = flags & 0x01;
  result->AutoNumbered = flags & 0x04;
  result->Hybrid = flags & 0x10;
  result->HtmlCompatibilityFlags = AReader.Byte();
  return result;
}

void TdxDocListFormatting::Write(BinaryWriter& AWriter) const {
  AWriter.WriteInt32(ListIdentifier);
  AWriter.WriteInt32(TemplateCode);
  for (int16_t style : LevelStyleIdentifiers)
    AWriter.WriteUInt16(static_cast<uint16_t>(style));
  AWriter.WriteByte(SimpleList ? 1 : 0);
  AWriter.WriteByte(HtmlCompatibilityFlags);
}

TdxDocListData::TdxDocListData() : ListFormatting(std::make_unique<TdxDocListFormatting>()) {}
TdxDocListData::~TdxDocListData() = default;

std::unique_ptr<TdxDocListFormatInformation>
TdxDocListFormatInformation::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocListFormatInformation>();
  if (ASize == 0)
    return result;
  // The size covers the count and the list formats alone; their levels
  // follow them, past it, so the cursor runs to the end of the stream.
  CheckTable(AReader.BaseStream(), AOffset, ASize);
  // ASize is checked separately above because this call passes the distance to the end of the
  // stream, which would not reveal an ASize that is too large.
  TdxDocListCursor cursor(TableBytes(AReader, AOffset, AReader.BaseStream().Size() - AOffset));
  // The count is a signed 16-bit value, so FF FF is -1 and is refused below.
  const auto count = static_cast<int16_t>(cursor.UInt16());
  // Three lists need 2 + 3 * 28 = 86 counted bytes. The sum is made in 64 bits, so it cannot
  // overflow.
  if (count < 0 || 2 + int64_t{count} * static_cast<int64_t>(TdxDocListFormatting::Size) > ASize)
    TdxDocImporter::ThrowInvalidDocFile();
  for (int32_t i = 0; i < count; ++i) {
    auto data = std::make_unique<TdxDocListData>();
    data->ListFormatting = TdxDocListFormatting::FromStream(cursor);
    result->ListData.Add(std::move(data));
  }
  // The levels of all lists follow the last list format, in list order, so this pass can start
  // only when every format has been read.
  for (int32_t i = 0; i < count; ++i) {
    TdxDocListData& data = *result->ListData[i];
    // The file stores no level count. It follows from the flag: one level for a simple list, nine
    // for any other.
    const int32_t levels = data.ListFormatting->SimpleList ? 1 : LevelCount;
    for (int32_t level = 0; level < levels; ++level)
      data.LevelsFormatting.Add(TdxDocListLevel::FromStream(cursor));
  }
  return result;
}

void TdxDocListFormatInformation::Write(BinaryWriter& AWriter) const {
  if (ListData.Count() == 0)
    return;
  AWriter.WriteUInt16(static_cast<uint16_t>(ListData.Count()));
  for (int32_t i = 0; i < ListData.Count(); ++i)
    ListData[i]->ListFormatting->Write(AWriter);
  // No level count is written, so a list must hold one level when SimpleList is set and nine when
  // it is not; FromStream relies on that to find where the next list's levels begin.
  for (int32_t i = 0; i < ListData.Count(); ++i)
    for (int32_t level = 0; level < ListData[i]->LevelsFormatting.Count(); ++level)
      ListData[i]->LevelsFormatting[level]->Write(AWriter);
}

// Two lists give 2 + 2 * 28 = 58, however many levels Write puts after them.
int32_t TdxDocListFormatInformation::CountedSize() const {
  const int32_t count = ListData.Count();
  return count == 0 ? 0 : 2 + static_cast<int32_t>(TdxDocListFormatting::Size) * count;
}

std::unique_ptr<TdxDocListOverrideFormat>
TdxDocListOverrideFormat::FromStream(TdxDocListCursor& AReader) {
  auto result = std::make_unique<TdxDocListOverrideFormat>();
  result->ListIdentifier = AReader.Int32();
  // These eight bytes are not kept; Write fills their place with zeros to hold the record at 16
  // bytes.
  AReader.Skip(8);
  result->LevelsCount = AReader.Byte();
  result->AutoNumberFieldType = AReader.Byte();
  result->HtmlCompatibilityFlags = AReader.Byte();
  AReader.Skip(1);
  return result;
}

void TdxDocListOverrideFormat::Write(BinaryWriter& AWriter) const {
  AWriter.WriteInt32(ListIdentifier);
  AWriter.WriteUInt32(0);
  AWriter.WriteUInt32(0);
  AWriter.WriteByte(LevelsCount);
  // The last three bytes are written as 0, whatever the fields hold.
  AWriter.WriteByte(0);
  AWriter.WriteByte(0);
  AWriter.WriteByte(0);
}

TdxDocListOverrideLevelFormat::TdxDocListOverrideLevelFormat() = default;
TdxDocListOverrideLevelFormat::~TdxDocListOverrideLevelFormat() = default;

std::unique_ptr<TdxDocListOverrideLevelFormat>
TdxDocListOverrideLevelFormat::FromStream(TdxDocListCursor& AReader) {
  auto result = std::make_unique<TdxDocListOverrideLevelFormat>();
  result->StartAt = AReader.Int32();
  // Bits 0 to 3 are the level, bit 4 the start and bit 5 the formatting: 0x23 overrides the
  // formatting of level 3 and not its start.
  const auto flags = static_cast<uint32_t>(AReader.Int32());
  // Four bits can name levels up to 15, so the value must be checked against the level count
  // before it is used as an index.
  result->OverriddenLevel = flags & 0x0F;
  result->OverrideStart = flags & 0x10;
  result->OverrideFormatting = flags & 0x20;
  if (result->OverrideFormatting)
    result->OverrideLevelFormatting = TdxDocListLevel::FromStream(AReader);
  return result;
}

// With formatting overridden, the level written after this record has a start of its own. This
// changes the object, so it is kept apart from the const Write and has to run before it.
void TdxDocListOverrideLevelFormat::BeforeWrite() {
  if (!OverrideStart || OverrideFormatting)
    StartAt = 0;
}

void TdxDocListOverrideLevelFormat::Write(BinaryWriter& AWriter) const {
  AWriter.WriteInt32(StartAt);
  AWriter.WriteUInt32(OverriddenLevel | (OverrideStart ? 0x10u : 0u) |
                      (OverrideFormatting ? 0x20u : 0u));
  if (OverrideFormatting && OverrideLevelFormatting)
    OverrideLevelFormatting->Write(AWriter);
}

// The data does not store its number of levels; the caller passes LevelsCount from the matching
// override record.
std::unique_ptr<TdxDocListOverrideLevelInformation>
TdxDocListOverrideLevelInformation::FromStream(TdxDocListCursor& AReader, int32_t ALevelsCount) {
  auto result = std::make_unique<TdxDocListOverrideLevelInformation>();
  result->CharacterPosition = AReader.Int32();
  for (int32_t i = 0; i < ALevelsCount; ++i)
    result->LevelFormatOverrideData.Add(TdxDocListOverrideLevelFormat::FromStream(AReader));
  return result;
}

void TdxDocListOverrideLevelInformation::Write(BinaryWriter& AWriter, int32_t ALevelsCount) const {
  // The position only tells the writer whether the text uses the list; the
  // file gets the -1 other writers store, without which other readers leave
  // out a level's own formatting.
  AWriter.WriteInt32(-1);
  for (int32_t i = 0; i < std::min(ALevelsCount, LevelFormatOverrideData.Count()); ++i)
    LevelFormatOverrideData[i]->Write(AWriter);
}

std::unique_ptr<TdxDocListOverrideFormatInformation>
TdxDocListOverrideFormatInformation::FromStream(BinaryReader& AReader, int64_t AOffset,
                                                int64_t ASize) {
  auto result = std::make_unique<TdxDocListOverrideFormatInformation>();
  if (ASize == 0)
    return result;
  // Unlike the list table, this size covers all of the data, so the cursor is limited to it and
  // not to the end of the stream.
  TdxDocListCursor cursor(TableBytes(AReader, AOffset, ASize));
  const int32_t count = cursor.Int32();
  // Dividing avoids an overflow in the product. The four count bytes are left out of this test:
  // with a size of 32, a count of 2 passes here, but the second override then runs past the table
  // and the cursor throws.
  if (count < 0 || count > ASize / static_cast<int64_t>(TdxDocListOverrideFormat::Size))
    TdxDocImporter::ThrowInvalidDocFile();
  for (int32_t i = 0; i < count; ++i)
    result->FormatOverride.Add(TdxDocListOverrideFormat::FromStream(cursor));
  // Entry i of FormatOverrideData belongs to entry i of FormatOverride, and both lists end up with
  // the same length.
  for (int32_t i = 0; i < count; ++i)
    result->FormatOverrideData.Add(TdxDocListOverrideLevelInformation::FromStream(
        cursor, result->FormatOverride[i]->LevelsCount));
  return result;
}

void TdxDocListOverrideFormatInformation::Write(BinaryWriter& AWriter,
                                                bool AAllowNonLinkedListDefinitions) {
  if (!AAllowNonLinkedListDefinitions)
    for (int32_t i = 0; i < FormatOverride.Count() && i < FormatOverrideData.Count(); ++i)
      if (FormatOverrideData[i]->CharacterPosition == -1) {
        // Count and levels are cleared together, and before anything is written: the count goes
        // out in the first pass and the levels in the second, and a reader uses one to find the
        // other.
        FormatOverride[i]->LevelsCount = 0;
        FormatOverrideData[i]->LevelFormatOverrideData.Clear();
      }
  if (FormatOverride.Count() == 0)
    return;
  AWriter.WriteInt32(FormatOverride.Count());
  for (int32_t i = 0; i < FormatOverride.Count(); ++i)
    FormatOverride[i]->Write(AWriter);
  // Each entry takes its level count from the override at the same index, so there must not be
  // more data entries than overrides.
  for (int32_t i = 0; i < FormatOverrideData.Count(); ++i) {
    for (int32_t k = 0; k < FormatOverrideData[i]->LevelFormatOverrideData.Count(); ++k)
      FormatOverrideData[i]->LevelFormatOverrideData[k]->BeforeWrite();
    FormatOverrideData[i]->Write(AWriter, FormatOverride[i]->LevelsCount);
  }
}

} // namespace zendrel
