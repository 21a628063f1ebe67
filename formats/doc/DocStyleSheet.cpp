/*
 * Reads a style sheet into a list of style descriptions and writes such a list back. FromStream
 * copies the sheet's bytes into a cursor, reads the header and takes the entries one by one: the
 * kind picks the class, and Read fills it from a cursor confined to that entry. A style is known
 * by its slot number, so entries that are empty or damaged still take up a slot. The constructors
 * that take engine styles turn their formatting into property lists, which Write frames with sizes
 * and padding. Order puts a base style before the styles built on it, cycles aside.
 */
#include "formats/doc/DocStyleSheet.h"

#include <algorithm>

#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableStyle.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

// The bytes of the sheet; a read past them is an invalid file. The cursor
// over one entry (AEntry) instead remembers that a read failed and reads
// zeros, so that a damaged entry can be left out.
class TdxDocStyleCursor {
public:
  explicit TdxDocStyleCursor(std::vector<uint8_t> AData, bool AEntry = false)
      : FData(std::move(AData)), FEntry(AEntry) {}

  size_t Position() const { return FPosition; }
  size_t Size() const { return FData.size(); }
  bool Failed() const { return FFailed; }
  // A position past the end becomes the end, so FPosition never exceeds the size. Bytes relies on
  // that when it subtracts the two unsigned values.
  void SetPosition(size_t APosition) {
    if (APosition > FData.size()) {
      Fail();
      APosition = FData.size();
    }
    FPosition = APosition;
  }
  uint8_t Byte() {
    if (FPosition >= FData.size()) {
      Fail();
      return 0;
    }
    return FData[FPosition++];
  }
  uint16_t UInt16() {
    // The low byte is read in a statement of its own, because the order of two calls within one
    // expression is not fixed.
    const uint8_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  uint16_t PeekUInt16(size_t AOffset) {
    const size_t position = FPosition;
    SetPosition(FPosition + AOffset);
    const uint16_t result = UInt16();
    FPosition = position;
    return result;
  }
  std::vector<uint8_t> Bytes(size_t ACount) {
    if (ACount > FData.size() - FPosition) {
      Fail();
      FPosition = FData.size();
      return {};
    }
    std::vector<uint8_t> result(FData.begin() + static_cast<int64_t>(FPosition),
                                FData.begin() + static_cast<int64_t>(FPosition + ACount));
    FPosition += ACount;
    return result;
  }
  // The cursor over the ACount bytes from here, which it passes.
  TdxDocStyleCursor Entry(size_t ACount) { return TdxDocStyleCursor(Bytes(ACount), true); }

private:
  void Fail() {
    if (!FEntry)
      TdxDocImporter::ThrowInvalidDocFile();
    FFailed = true;
  }

  std::vector<uint8_t> FData;
  bool FEntry;
  bool FFailed = false;
  size_t FPosition = 0;
};

namespace {

constexpr uint16_t WrittenIdentifierFlag = 0x2000;

// The latent styles as runs of a count and a value.
constexpr std::pair<int32_t, uint32_t> LatentStyles[] = {
    {1, 8},  {1, 152},  {8, 158}, {9, 1590},  {9, 630}, {34, 152}, {1, 8},   {2, 1590},
    {1, 22}, {8, 1590}, {1, 184}, {12, 1590}, {1, 360}, {1, 328},  {2, 1590}};

String CleanStyleName(const String& AName) {
  String result;
  for (Char c : AName)
    if ((c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFF)
      result.push_back(c);
  return result;
}

// Evenness counts from AStart, not from the start of the stream: with AStart at 101 and the
// position at 106, 5 bytes have been written and one zero follows.
void PadToEven(BinaryWriter& AWriter, int64_t AStart) {
  if ((AWriter.BaseStream().Position() - AStart) % 2 != 0)
    AWriter.WriteByte(0);
}

void WriteList(BinaryWriter& AWriter, int64_t AStart, const std::vector<uint8_t>& AList,
               const int32_t* AStyleIndex) {
  // The size counts the style index, but neither itself nor the padding. A list of 5 bytes with an
  // index that begins at an even distance from AStart is written as the size 7, the index, the 5
  // bytes and one zero.
  AWriter.WriteUInt16(static_cast<uint16_t>(AList.size() + (AStyleIndex ? 2 : 0)));
  if (AStyleIndex)
    AWriter.WriteUInt16(static_cast<uint16_t>(*AStyleIndex));
  AWriter.WriteBytes(AList);
  PadToEven(AWriter, AStart);
}

std::vector<uint8_t> ReadList(TdxDocStyleCursor& AReader, size_t AStart, bool AParagraph,
                              bool ALast) {
  const uint16_t size = AReader.UInt16();
  std::vector<uint8_t> result;
  // The two bytes dropped are the style index, which FromStream sets from the slot instead. A
  // paragraph list too short to hold the index comes back empty.
  if (AParagraph && size >= 2) {
    AReader.UInt16();
    result = AReader.Bytes(size - 2u);
  } else if (!AParagraph) {
    result = AReader.Bytes(size);
  } else {
    AReader.Bytes(size);
  }
  // Nothing follows the last list, so its padding may be absent; asking for it would then mark an
  // intact entry as failed.
  if (!ALast && (AReader.Position() - AStart) % 2 != 0)
    AReader.Byte();
  return result;
}

std::unique_ptr<TdxStyleDescriptionBase> CreateOfKind(uint8_t ACode) {
  // These codes have to agree with the StyleType ordinal plus one that Write stores. An unknown
  // code throws instead of leaving an empty slot.
  switch (ACode) {
  case 1:
    return std::make_unique<TdxParagraphStyleDescription>();
  case 2:
    return std::make_unique<TdxCharacterStyleDescription>();
  case 3:
    return std::make_unique<TdxTableStyleDescription>();
  case 4:
    return std::make_unique<TdxListStyleDescription>();
  default:
    TdxDocImporter::ThrowInvalidDocFile();
  }
}

} // namespace

std::unique_ptr<TdxStyleSheetInformation> TdxStyleSheetInformation::CreateDefault() {
  auto result = std::make_unique<TdxStyleSheetInformation>();
  result->FixedIndexStylesCount = 15;
  return result;
}

void TdxStyleSheetInformation::Write(BinaryWriter& AWriter) const {
  // The first nine words stand in the order in which FromStream reads them. It takes neither the
  // last two nor the latent styles, but jumps over them by the stated header size.
  for (int32_t value : {StylesCount, BaseStyleDescriptionSize,
                        static_cast<int32_t>(IsBuiltInStyleNamesStored ? 1 : 0), MaxStyleIdentifier,
                        FixedIndexStylesCount, BuiltInStyleNameVersion, DefaultASCIIFont,
                        DefaultEastAsianFont, DefaultOthersFont, 0, 4})
    AWriter.WriteUInt16(static_cast<uint16_t>(value));
  // The runs add up to 91 values or 364 bytes, which with the 22 bytes of the words above makes
  // 386. The sheet states its header size as the constant WrittenSize, and readers find the first
  // entry by it, so the two have to change together.
  for (const auto& [count, value] : LatentStyles)
    for (int32_t i = 0; i < count; ++i)
      AWriter.WriteUInt32(value);
}

// AUpxCount has to match the number of lists that Write puts out for the type: 2 for a paragraph
// style, 1 for a character style, 3 for a table style and 1 for a numbering list style.
TdxStyleDescriptionBase::TdxStyleDescriptionBase(TdxStyleType AStyleType, int32_t AUpxCount)
    : StyleType(AStyleType), UpxCount(AUpxCount) {}

namespace {

// What a writer puts into a fresh stream.
template <class TWrite>
std::vector<uint8_t> WrittenList(TWrite&& AWrite) {
  // A list is built in memory first because WriteList has to put its size in front of it.
  MemoryStream output;
  AWrite(output);
  return output.Data();
}

std::vector<uint8_t> CharacterList(const TdxCharacterProperties* AProperties,
                                   int32_t AFontNameIndex, int32_t ACharacterStyleIndex) {
  return WrittenList([&](MemoryStream& AOutput) {
    TdxDocCharacterPropertiesActions(AOutput, AProperties, AFontNameIndex)
        .CreateCharacterPropertiesModifiers(
            ACharacterStyleIndex, TdxDocCharacterPropertiesActions::NoParagraphStyleIndex);
  });
}

} // namespace

TdxParagraphStyleDescription::TdxParagraphStyleDescription()
    : TdxStyleDescriptionBase(TdxStyleType::ParagraphStyle, 2) {}

TdxParagraphStyleDescription::TdxParagraphStyleDescription(
    const TdxDocParagraphStyleInfo& AParagraphStyleInfo)
    : TdxParagraphStyleDescription() {
  ParagraphUPX = WrittenList([&](MemoryStream& AOutput) {
    TdxDocParagraphPropertiesActions(AOutput, AParagraphStyleInfo)
        .CreateParagraphPropertyModifiers();
  });
  CharacterUPX = WrittenList([&](MemoryStream& AOutput) {
    TdxDocCharacterPropertiesActions(AOutput, AParagraphStyleInfo)
        .CreateCharacterPropertiesModifiers(
            TdxDocCharacterPropertiesActions::DefaultCharacterStyleIndex,
            TdxDocCharacterPropertiesActions::NoParagraphStyleIndex);
  });
}

TdxCharacterStyleDescription::TdxCharacterStyleDescription()
    : TdxStyleDescriptionBase(TdxStyleType::CharacterStyle, 1) {}

TdxCharacterStyleDescription::TdxCharacterStyleDescription(const TdxCharacterStyle& ACharacterStyle,
                                                           int32_t ACharacterStyleIndex,
                                                           int32_t AFontNameIndex)
    : TdxCharacterStyleDescription() {
  CharacterUPX =
      CharacterList(ACharacterStyle.CharacterProperties(), AFontNameIndex, ACharacterStyleIndex);
}

TdxTableStyleDescription::TdxTableStyleDescription()
    : TdxStyleDescriptionBase(TdxStyleType::TableStyle, 3) {}

TdxTableStyleDescription::TdxTableStyleDescription(const TdxTableStyle& ATableStyle,
                                                   int32_t AFontNameIndex)
    : TdxTableStyleDescription() {
  CharacterUPX = CharacterList(ATableStyle.CharacterProperties(), AFontNameIndex,
                               TdxDocCharacterPropertiesActions::DefaultCharacterStyleIndex);
  // This has to outlive the WrittenList call below, since the actions get only a raw pointer to
  // it.
  const std::unique_ptr<TdxTabFormattingInfo> tabs = ATableStyle.Tabs()->GetTabs();
  ParagraphUPX = WrittenList([&](MemoryStream& AOutput) {
    TdxDocParagraphPropertiesActions(AOutput, *ATableStyle.ParagraphProperties(), tabs.get())
        .CreateParagraphPropertyModifiers();
  });
  TableUPX = WrittenList([&](MemoryStream& AOutput) {
    TdxDocTableActions(AOutput, &ATableStyle).CreateTablePropertyModifiers();
  });
}

TdxListStyleDescription::TdxListStyleDescription()
    : TdxStyleDescriptionBase(TdxStyleType::NumberingListStyle, 1) {}

TdxListStyleDescription::TdxListStyleDescription(int32_t ANumberingListIndex)
    : TdxListStyleDescription() {
  if (ANumberingListIndex < 0)
    return;
  // The index is stored one higher, low byte first: 299 becomes 300, or 0x012C, and gives the
  // bytes 0x2C and 0x01. With a negative index the list stays empty.
  ParagraphUPX = {0x0B, 0x46, static_cast<uint8_t>(ANumberingListIndex + 1),
                  static_cast<uint8_t>((ANumberingListIndex + 1) >> 8)};
}

TdxListStyleDescription::TdxListStyleDescription(const TdxNumberingListStyle& AListStyle)
    : TdxListStyleDescription(AListStyle.NumberingListIndex()) {}

void TdxStyleDescriptionBase::Write(BinaryWriter& AWriter, bool AIsExtended) {
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  // Zero holds the place of the entry's size, which is known only at the end. The word at start +
  // 8 waits for the same value.
  AWriter.WriteUInt16(0);
  AWriter.WriteUInt16(static_cast<uint16_t>((StyleIdentifier & 0xFFF) | WrittenIdentifierFlag));
  // The low 4 bits hold the kind and the upper 12 the base style: kind 1 with base 3 gives 0x31.
  // The next word packs the number of lists and the next style in the same way.
  AWriter.WriteUInt16(
      static_cast<uint16_t>((static_cast<int32_t>(StyleType) + 1) | (BaseStyleIndex << 4)));
  AWriter.WriteUInt16(static_cast<uint16_t>(UpxCount | (NextStyleIndex << 4)));
  AWriter.WriteUInt16(0);
  AWriter.WriteUInt16(static_cast<uint16_t>((Hidden ? 2 : 0) | (QFormat ? 0x1000 : 0)));
  const int32_t baseSize = AIsExtended ? TdxStyleSheetInformation::ExtendedBaseSize : 10;
  if (AIsExtended) {
    // Zero stands for no linked style, as in FromStream, so a negative index is raised to it. This
    // changes the member too, which is why Write is not const.
    LinkedStyleIndex = std::max(0, LinkedStyleIndex);
    AWriter.WriteUInt16(static_cast<uint16_t>(LinkedStyleIndex));
    AWriter.WriteUInt32(0);
    AWriter.WriteUInt16(static_cast<uint16_t>(Priority << 4));
  }
  // Read finds the name by the stated base size and not by the fields before it, so the name has
  // to begin exactly there.
  stream.SetPosition(start + 2 + baseSize);
  AWriter.WriteUInt16(static_cast<uint16_t>(StyleName.size()));
  for (Char c : StyleName)
    AWriter.WriteUInt16(c);
  AWriter.WriteUInt16(0);
  PadToEven(AWriter, start);
  // The cases fall through on purpose: a table style writes its table, paragraph and character
  // lists, a paragraph style the last two. Read expects the same order.
  switch (StyleType) {
  case TdxStyleType::TableStyle:
    WriteList(AWriter, start, TableUPX, nullptr);
    [[fallthrough]];
  case TdxStyleType::ParagraphStyle:
    WriteList(AWriter, start, ParagraphUPX, &StyleIndex);
    [[fallthrough]];
  case TdxStyleType::CharacterStyle:
    WriteList(AWriter, start, CharacterUPX, nullptr);
    break;
  case TdxStyleType::NumberingListStyle:
    WriteList(AWriter, start, ParagraphUPX, &StyleIndex);
    break;
  case TdxStyleType::TableCellStyle:
    break;
  }
  const int64_t end = stream.Position();
  // The size leaves out its own word. A character style without the extended fields, with a name
  // of two characters and a list of 3 bytes, ends 26 bytes after start with its padding and has
  // size 24.
  const auto size = static_cast<uint16_t>(end - start - 2);
  stream.SetPosition(start);
  AWriter.WriteUInt16(size);
  stream.SetPosition(start + 8);
  AWriter.WriteUInt16(size);
  stream.SetPosition(end);
}

void TdxStyleDescriptionBase::Read(TdxDocStyleCursor& AReader, int32_t ABaseSize,
                                   bool AIsExtended) {
  // This lies just after the size word, 2 bytes further on than start in Write, so the tests for
  // evenness agree.
  const size_t start = AReader.Position();
  StyleIdentifier = AReader.UInt16() & 0xFFF;
  const uint16_t kind = AReader.UInt16();
  BaseStyleIndex = (kind >> 4) & 0xFFF;
  NextStyleIndex = (AReader.UInt16() >> 4) & 0xFFF;
  AReader.UInt16();
  const uint16_t flags = AReader.UInt16();
  Hidden = flags & 0x02;
  QFormat = flags & 0x1000;
  if (AIsExtended && StyleType != TdxStyleType::CharacterStyle) {
    LinkedStyleIndex = AReader.UInt16() & 0xFFF;
    AReader.Bytes(4);
    Priority = (AReader.UInt16() >> 4) & 0xFFF;
  }
  BaseSize = ABaseSize;
  AReader.SetPosition(start + static_cast<size_t>(ABaseSize));
  const uint8_t length = AReader.Byte();
  const uint8_t second = AReader.Byte();
  String name;
  // A nonzero second byte is already the first character of a name with one byte per character, so
  // the cursor steps back to it. 04 42 6F 64 79 00 is such a name of four characters, while 04 00
  // 42 00 begins one with a 16-bit length and 16-bit characters.
  if (second != 0) {
    AReader.SetPosition(AReader.Position() - 1);
    for (const uint8_t c : AReader.Bytes(length))
      name.push_back(c);
    AReader.Byte();
  } else {
    // A name cut off by the entry's end reads as no bytes.
    const std::vector<uint8_t> bytes = AReader.Bytes(2u * length);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      name.push_back(static_cast<Char>(bytes[i] | (bytes[i + 1] << 8)));
    AReader.UInt16();
  }
  StyleName = CleanStyleName(name);
  if ((AReader.Position() - start) % 2 != 0)
    AReader.Byte();
  switch (StyleType) {
  case TdxStyleType::TableStyle:
    TableUPX = ReadList(AReader, start, false, false);
    ParagraphUPX = ReadList(AReader, start, true, false);
    CharacterUPX = ReadList(AReader, start, false, true);
    break;
  case TdxStyleType::ParagraphStyle:
    ParagraphUPX = ReadList(AReader, start, true, false);
    CharacterUPX = ReadList(AReader, start, false, true);
    break;
  case TdxStyleType::CharacterStyle:
    CharacterUPX = ReadList(AReader, start, false, true);
    break;
  case TdxStyleType::NumberingListStyle:
    ParagraphUPX = ReadList(AReader, start, true, true);
    break;
  case TdxStyleType::TableCellStyle:
    break;
  }
}

std::vector<int32_t>
TdxStyleDescriptionTopologicalComparer::Order(const ObjectList<TdxStyleDescriptionBase>& AStyles) {
  const int32_t count = AStyles.Count();
  // 0 not placed, 1 on the current walk, 2 placed.
  std::vector<uint8_t> state(static_cast<size_t>(count), 0);
  std::vector<int32_t> result;
  std::vector<int32_t> chain;
  for (int32_t i = 0; i < count; ++i) {
    chain.clear();
    int32_t current = i;
    // The walk goes from a style up through its bases and stops at an index outside the list, an
    // empty slot, a style already placed or one met on this same walk. The last case ends a cycle.
    while (current >= 0 && current < count && AStyles[current] && state[current] == 0) {
      state[current] = 1;
      chain.push_back(current);
      current = AStyles[current]->BaseStyleIndex;
    }
    // The chain runs from the derived style to its base, so it is added backwards. If style 0 is
    // based on 2 and 2 on 1, the walk from 0 collects 0, 2, 1 and the result begins 1, 2, 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      state[*it] = 2;
      result.push_back(*it);
    }
  }
  return result;
}

std::unique_ptr<TdxDocStyleSheet> TdxDocStyleSheet::CreateDefault() {
  auto result = std::make_unique<TdxDocStyleSheet>();
  result->StyleSheetInformation = TdxStyleSheetInformation::CreateDefault();
  return result;
}

std::unique_ptr<TdxDocStyleSheet> TdxDocStyleSheet::FromStream(BinaryReader& AReader,
                                                               int64_t AOffset, int64_t ASize,
                                                               TdxDocLoadDamage* ADamage) {
  Stream& stream = AReader.BaseStream();
  if (AOffset < 0 || ASize < 2 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
  TdxDocStyleCursor cursor(AReader.ReadBytes(ASize));
  auto result = std::make_unique<TdxDocStyleSheet>();
  result->StyleSheetInformation = std::make_unique<TdxStyleSheetInformation>();
  TdxStyleSheetInformation& header = *result->StyleSheetInformation;
  const uint16_t headerSize = cursor.UInt16();
  header.StylesCount = cursor.UInt16();
  header.BaseStyleDescriptionSize = cursor.UInt16();
  header.IsBuiltInStyleNamesStored = cursor.UInt16() & 1;
  header.MaxStyleIdentifier = cursor.UInt16();
  header.FixedIndexStylesCount = cursor.UInt16();
  header.BuiltInStyleNameVersion = cursor.UInt16();
  header.DefaultASCIIFont = cursor.UInt16();
  header.DefaultEastAsianFont = cursor.UInt16();
  header.DefaultOthersFont = cursor.UInt16();
  // The count in the header is only held against the limit. The loop below runs to the end of the
  // bytes, so the slots it really makes are checked again there.
  if (header.StylesCount > ReaderLimits::DocStyles)
    TdxDocImporter::ThrowInvalidDocFile();
  cursor.SetPosition(2u + headerSize);
  while (cursor.Position() < cursor.Size()) {
    const auto size = static_cast<int16_t>(cursor.UInt16());
    if (size <= 0) {
      // The empty slot has to be kept, because styles refer to one another by slot number.
      result->Styles.Add(nullptr);
    } else {
      // An entry that states more bytes than the sheet has left is the
      // last one can read: its slot stays empty and the sheet ends there.
      if (cursor.Position() + static_cast<size_t>(size) > cursor.Size()) {
        result->Styles.Add(nullptr);
        if (ADamage)
          ADamage->Note(TdxDocDamagedPart::Style);
        break;
      }
      // The kind lies 2 bytes into the entry and is needed before there is an object to read into,
      // so it is peeked at and Read still starts at the entry's first byte.
      std::unique_ptr<TdxStyleDescriptionBase> style = CreateOfKind(cursor.PeekUInt16(2) & 0xF);
      // This takes the whole entry off the sheet, so the next one is found no matter where Read
      // stops.
      TdxDocStyleCursor entry = cursor.Entry(static_cast<size_t>(size));
      style->Read(entry, header.BaseStyleDescriptionSize, header.ContainsStdfPost2000());
      // An entry whose name or lists run past its own size is left out, as
      // an empty slot: its paragraphs and runs take the default style.
      if (entry.Failed()) {
        result->Styles.Add(nullptr);
      } else {
        style->StyleIndex = result->Styles.Count();
        result->Styles.Add(std::move(style));
      }
    }
    if (result->Styles.Count() > ReaderLimits::DocStyles)
      TdxDocImporter::ThrowInvalidDocFile();
  }
  // A base, next or linked style past the sheet, or one left out, is none.
  const int32_t count = result->Styles.Count();
  auto present = [&](int32_t AIndex) { return AIndex < count && result->Styles[AIndex]; };
  // The references are checked only after the loop, because a style may name a slot that comes
  // later in the sheet.
  for (int32_t i = 0; i < count; ++i)
    if (TdxStyleDescriptionBase* style = result->Styles[i]) {
      if (!present(style->BaseStyleIndex))
        style->BaseStyleIndex = TdxStyleDescriptionBase::NoStyle;
      if (!present(style->NextStyleIndex))
        style->NextStyleIndex = TdxStyleDescriptionBase::NoStyle;
      if (!present(style->LinkedStyleIndex))
        style->LinkedStyleIndex = 0;
    }
  return result;
}

void TdxDocStyleSheet::Write(BinaryWriter& AWriter) {
  // The count includes empty slots and has to be set before the header is written.
  StyleSheetInformation->StylesCount = Styles.Count();
  AWriter.WriteUInt16(TdxStyleSheetInformation::WrittenSize);
  StyleSheetInformation->Write(AWriter);
  const bool extended = StyleSheetInformation->ContainsStdfPost2000();
  // An empty slot goes out as a bare zero size, which FromStream turns back into an empty slot, so
  // later styles keep their numbers.
  for (int32_t i = 0; i < Styles.Count(); ++i) {
    if (Styles[i])
      Styles[i]->Write(AWriter, extended);
    else
      AWriter.WriteUInt16(0);
  }
}

} // namespace zendrel
