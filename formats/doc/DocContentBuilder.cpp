/*
 * Loads the body of a .doc file: it opens the streams, reads the tables that describe the text,
 * and turns the text into document objects for the content iterator. Initialize must finish before
 * ReadTextStream, which walks the pieces and, inside them, the runs between neighbouring entries
 * of FTextRunBorders. A run gets its character properties, its text is decoded and sorted into
 * plain or special characters, and the mark at its end adds a paragraph, cell, row or section
 * object. Fonts and the complex file information are read by classes of their own at the top.
 */
#include "formats/doc/DocContentBuilder.h"

#include <algorithm>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/ImportOptions.h"
#include "formats/ReaderWarnings.h"
#include "formats/compound/OLEDocument.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocContentIterator.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocDocumentVariables.h"
#include "formats/doc/DocFieldDescriptors.h"
#include "formats/doc/DocFontFamilyName.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPieceTable.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocSectionTable.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocumentFileRecords.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/FormattedDiskPage.h"
#include "formats/doc/FormattedDiskPageHelper.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ResourceStrings.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using RunReason = TdxTextRunStartReason;

// What ends a paragraph, a table cell or row, or a section.
constexpr TdxTextRunStartReasons MarkReasons{RunReason::ParagraphMark, RunReason::TableUnitMark,
                                             RunReason::SectionMark};

bool IsMarkBorder(const TdxTextRunBorder& ABorder) {
  return !(ABorder.Reason * MarkReasons).Empty();
}

// The border after each mark of a piece's text from file position AFc and
// character ACp on: paragraph and cell marks, and the page breaks that end
// a section.
void AddMarkBorders(TdxDocBytes AText, bool AWide, int32_t AFc, int32_t ACp,
                    const std::set<int32_t>& ASectionStarts, TdxTextRunBorderList& ABorders) {
  const size_t width = AWide ? 2 : 1;
  // The border goes after the mark, not on it: in one-byte text from position 100, a mark at index
  // 2 gives a border at 103; in UTF-16 the same index gives 106. An odd last byte of wide text is
  // not looked at.
  for (size_t at = 0; at + width <= AText.size(); at += width) {
    const char16_t character =
        AWide ? static_cast<char16_t>(AText[at] | (AText[at + 1] << 8)) : AText[at];
    RunReason reason;
    // A character 12 ends a section when the next character's position is a section start; any
    // other one stays a page break inside the text and gets no border.
    if (character == 13)
      reason = RunReason::ParagraphMark;
    else if (character == 7)
      reason = RunReason::TableUnitMark;
    else if (character == 12 && ASectionStarts.contains(ACp + static_cast<int32_t>(at / width) + 1))
      reason = RunReason::SectionMark;
    else
      continue;
    ABorders.emplace_back(AFc + static_cast<int32_t>(at + width), TdxTextRunStartReasons{reason});
  }
}

// The smallest font table entry: its size byte and the fixed part.
constexpr int64_t MinFontEntrySize = 1 + TdxDocFontFamilyName::FixedLength;

// Throws unless the record lies inside the stream. The size is compared with what is left after
// the offset, so the sum of the two, which could overflow, is not formed. An empty record passes
// at any offset up to the stream's end.
void CheckRecord(const BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  const int64_t size = AReader.BaseStream().Size();
  if (AOffset < 0 || ASize < 0 || AOffset > size || ASize > size - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
}

size_t FindBorder(const TdxTextRunBorderList& ABorders, int32_t AOffset) {
  return static_cast<size_t>(std::lower_bound(ABorders.begin(), ABorders.end(), AOffset,
                                              [](const TdxTextRunBorder& ABorder, int32_t AValue) {
                                                return ABorder.Offset < AValue;
                                              }) -
                             ABorders.begin());
}

} // namespace

// ---- Fonts ----

std::unique_ptr<TdxDocFontManager> TdxDocFontManager::FromStream(BinaryReader& AReader,
                                                                 int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocFontManager>();
  if (ASize == 0)
    return result;
  CheckRecord(AReader, AOffset, ASize);
  if (ASize < 4)
    TdxDocImporter::ThrowInvalidDocFile();
  AReader.BaseStream().SetPosition(AOffset);
  // Read as signed, so a count above 32767 turns negative and is refused below.
  const auto count = static_cast<int16_t>(AReader.ReadUInt16());
  const auto extraDataSize = static_cast<int16_t>(AReader.ReadUInt16());
  // The smallest size the entries could take has to fit behind the 4 header bytes, which refuses
  // an impossible count before the loop builds anything.
  if (count < 0 || extraDataSize < 0 || count * (MinFontEntrySize + extraDataSize) > ASize - 4)
    TdxDocImporter::ThrowInvalidDocFile();
  for (int16_t i = 0; i < count; ++i) {
    result->DocumentFonts.Add(TdxDocFontFamilyName::FromStream(AReader));
    AReader.Skip(extraDataSize);
  }
  return result;
}

TdxDocFontManager::~TdxDocFontManager() = default;

// The index is cut to 16 signed bits, so 65535 becomes -1; an index outside the table gives the
// fallback name instead of an error.
String TdxDocFontManager::GetFontName(int32_t AIndex) const {
  const auto index = static_cast<int16_t>(AIndex);
  if (index < 0 || index >= DocumentFonts.Count())
    return u"Times New Roman";
  return DocumentFonts[index]->FontName();
}

// True when the container sets no font name of its own, so SetFontName has nothing to choose. If a
// symbol's font was used before, the font of the last ordinary run is put back first, so the
// symbol font does not leak into the text behind it.
bool TdxDocFontManager::TryResetFontName(TdxDocPropertyContainer& AContainer) {
  if (AContainer.CharacterInfo && AContainer.CharacterInfo->FormattingOptions.GetValue(
                                      TdxRichEditUsedCharacterFormattingOption::UseFontName))
    return false;
  if (FShouldResetFont) {
    AContainer.Update({TdxChangeActionType::Character});
    AContainer.CharacterInfo->FormattingInfo->FontName = FPreviousFont;
    FShouldResetFont = false;
  }
  return true;
}

// Picks the font for a run whose properties name one. FPreviousFont and FShouldResetFont carry
// over from call to call, so the result depends on the calls following the order of the text.
void TdxDocFontManager::SetFontName(TdxDocPropertyContainer& AContainer) {
  if (TryResetFontName(AContainer) || !AContainer.CharacterInfo)
    return;
  TdxCharacterInfo& info = *AContainer.CharacterInfo;
  // Only a symbol character takes the symbol's font; every other special
  // character (a field mark, a note mark, an object's anchor) is in the
  // font of its run, as the text around it is.
  const bool symbol = info.Special && info.Symbol != 0;
  const int32_t index =
      symbol ? info.SpecialCharactersFontFamilyNameIndex : AContainer.FontFamilyNameIndex;
  info.FormattingInfo->FontName = GetFontName(index);
  if (symbol)
    FShouldResetFont = true;
  else
    FPreviousFont = info.FormattingInfo->FontName;
}

// ---- Complex file information ----

std::unique_ptr<TdxComplexFileInformation>
TdxComplexFileInformation::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  if (ASize == 0)
    return std::make_unique<TdxComplexFileInformation>();
  CheckRecord(AReader, AOffset, ASize);
  AReader.BaseStream().SetPosition(AOffset);
  const std::vector<uint8_t> bytes = AReader.ReadBytes(ASize);
  return std::make_unique<TdxComplexFileInformation>(FromByteArray(bytes));
}

// Walks blocks that start with a type byte. Type 2 is the piece table, with a 32-bit length, and
// ends the walk; other types have a 16-bit length and are stepped over. Data that breaks off
// returns what was collected so far instead of throwing.
TdxComplexFileInformation TdxComplexFileInformation::FromByteArray(TdxDocBytes AData) {
  TdxComplexFileInformation result;
  size_t position = 0;
  while (position < AData.size()) {
    if (AData[position] == 2) {
      const uint32_t length = DocUInt32At(AData, position + 1);
      // The first test must come before the subtraction, which is unsigned and would wrap on a
      // shorter tail.
      if (position + 5 > AData.size() || length > AData.size() - position - 5)
        return result;
      const auto start = AData.begin() + static_cast<ptrdiff_t>(position + 5);
      result.PieceTable.assign(start, start + length);
      return result;
    }
    if (position + 3 > AData.size())
      return result;
    // A negative length counts as zero, so the position still moves by the 3 header bytes and the
    // walk comes to an end.
    const size_t length =
        static_cast<size_t>(std::max<int16_t>(0, DocInt16At(AData, position + 1)));
    // Only a property list (type 1) counts; its place is its index.
    if (AData[position] == 1) {
      const size_t start = std::min(position + 3, AData.size());
      const size_t end = std::min(start + length, AData.size());
      result.PropertyModifiers.emplace_back(AData.begin() + static_cast<ptrdiff_t>(start),
                                            AData.begin() + static_cast<ptrdiff_t>(end));
    }
    position += 3 + length;
  }
  return result;
}

// Writes the form FromByteArray reads. The piece table has to come last, since reading stops
// there. The 16-bit length is read back as signed, so a list must not exceed 32767 bytes.
void TdxComplexFileInformation::Write(BinaryWriter& AWriter) const {
  for (const std::vector<uint8_t>& modifiers : PropertyModifiers) {
    AWriter.WriteByte(1);
    AWriter.WriteUInt16(static_cast<uint16_t>(modifiers.size()));
    AWriter.WriteBytes(modifiers);
  }
  AWriter.WriteByte(2);
  AWriter.WriteUInt32(static_cast<uint32_t>(PieceTable.size()));
  AWriter.WriteBytes(PieceTable);
}

// ---- Builder ----

TdxDocContentBuilder::TdxDocContentBuilder(TdxDocumentModel& AModel,
                                           const TdxDocDocumentImporterOptions* AOptions)
    : FDocumentModel(AModel), FOptions(AOptions),
      FBudget(std::make_unique<TdxDocAllocationBudget>(ReaderLimits::DocAllocationBytes)),
      FDamage(std::make_unique<TdxDocLoadDamage>()),
      FFactory(std::make_unique<TdxDocCommandFactory>(&AModel)) {}

TdxDocContentBuilder::~TdxDocContentBuilder() = default;

void TdxDocContentBuilder::BuildDocumentContent(Stream& AStream) {
  FOLEDocument = std::make_unique<TdxOLEDocument>(AStream, TdxOLEDocumentMode::dmReading);
  FTextRunBorders.clear();
  Stream* main = FOLEDocument->StreamByName(u"WordDocument");
  if (!main)
    TdxDocImporter::ThrowInvalidDocFile();
  FMainStreamReader = std::make_unique<BinaryReader>(*main);
  // The "Data" stream is optional; without it the reader is not set, which the picture and field
  // code tests for.
  if (Stream* data = FOLEDocument->StreamByName(u"Data"))
    FDataStreamReader = std::make_unique<BinaryReader>(*data);
  Initialize();
  ReadTextStream();
}

// The steps depend on one another: the file information block gives the version and the flags, the
// flags name the table stream, the table stream gives the pieces and disk pages, and the run
// borders are computed from those. The iterator comes last because it is handed the builder
// itself.
void TdxDocContentBuilder::Initialize() {
  FFib = std::make_unique<TdxFileInformationBlock>();
  FFib->Read(*FMainStreamReader);
  FFactory->SetVersion(FFib->FVersion);
  CheckFileInfo();
  Stream* table = FOLEDocument->StreamByName(
      FFib->FFlags.Contains(TdxFileInformationFlag::TableStreamType) ? u"1Table" : u"0Table");
  if (!table)
    TdxDocImporter::ThrowInvalidDocFile();
  FTableStreamReader = std::make_unique<BinaryReader>(*table);
  FFib->CheckStreams(table->Size());
  GetTableStreamInformation();
  CalculateTextRunBorders();
  FIterator = std::make_unique<TdxDocContentIterator>(*this, FDocumentModel);
}

void TdxDocContentBuilder::CheckFileInfo() const {
  if (FFib->FVersion <= TdxFileInformationBlock::LastWord95Version)
    throw EdxRichEditArgumentException(GetResString(sdxRichEditExceptionUnsupportedDocVersion));
  if (FFib->FFlags.Contains(TdxFileInformationFlag::Encrypted))
    throw EdxRichEditArgumentException(GetResString(sdxRichEditMsg_EncryptedFile));
}

// The piece table is settled first, since the lengths of the stories are checked against it.
// Offsets and sizes come from the file, so the text lengths and the two bin tables are checked
// before they are used.
void TdxDocContentBuilder::GetTableStreamInformation() {
  BinaryReader& table = *FTableStreamReader;
  const TdxFileInformationBlock& f = *FFib;
  const int64_t mainLength = FMainStreamReader->BaseStream().Size();
  const int64_t lastCharacter =
      int64_t{f.FMainDocumentLength} + f.FFootNotesLength + f.FHeadersFootersLength;
  std::unique_ptr<TdxComplexFileInformation> complex = TdxComplexFileInformation::FromStream(
      table, f.FComplexFileInformationOffset, f.FComplexFileInformationSize);
  FPieceModifiers = std::move(complex->PropertyModifiers);
  if (!complex->PieceTable.empty())
    FPieceTable = TdxDocPieceTable::FromByteArray(complex->PieceTable, mainLength);
  else {
    // With no piece table the text is one stretch of bytes from the first character on, so it has
    // to fit the main stream at one byte per character.
    if (f.FFirstCharacterFileOffset < 0 || f.FFirstCharacterFileOffset + lastCharacter > mainLength)
      TdxDocImporter::ThrowInvalidDocFile();
    FPieceTable = TdxDocPieceTable::CreateDefault(f.FFirstCharacterFileOffset,
                                                  static_cast<int32_t>(lastCharacter));
  }
  // Every story must lie inside the text the pieces hold.
  const int64_t stories = lastCharacter + f.FMacroLength + f.FCommentsLength + f.FEndNotesLength +
                          f.FMainDocumentTextBoxesLength + f.FHeaderTextBoxesLength;
  const std::vector<int32_t>& positions = FPieceTable->CharacterPositions();
  if (positions.empty() || stories > positions.back())
    TdxDocImporter::ThrowInvalidDocFile();
  // Pieces hold distinct parts of the text: pieces that together read the
  // stream many times over would make the text that many times its size.
  int64_t pieceBytes = 0;
  // Twice the stream's size is the limit: for a stream of 1,000,000 bytes the pieces may add up to
  // 2,000,000.
  for (int32_t i = 0; i < FPieceTable->PieceCount(); ++i)
    pieceBytes += FPieceTable->GetLength(i);
  if (pieceBytes > 2 * mainLength)
    TdxDocImporter::ThrowInvalidDocFile();
  CheckRecord(table, f.FParagraphTableOffset, f.FParagraphTableSize);
  CheckRecord(table, f.FCharacterTableOffset, f.FCharacterTableSize);
  std::unique_ptr<TdxBinTable> paragraphs =
      TdxBinTable::FromStream(table, f.FParagraphTableOffset, f.FParagraphTableSize, mainLength);
  std::unique_ptr<TdxBinTable> characters =
      TdxBinTable::FromStream(table, f.FCharacterTableOffset, f.FCharacterTableSize, mainLength);
  // The helper takes over the two bin tables but borrows the readers, the budget and the damage
  // record, which the builder owns and has to keep alive for it.
  FFkpHelper = std::make_unique<TdxFormattedDiskPageHelper>(
      *FMainStreamReader, FDataStreamReader.get(), std::move(paragraphs), std::move(characters),
      FBudget.get(), FDamage.get());
  FStyleSheet = f.FStyleSheetSize == 0
                    ? TdxDocStyleSheet::CreateDefault()
                    : TdxDocStyleSheet::FromStream(table, f.FStyleSheetOffset, f.FStyleSheetSize,
                                                   FDamage.get());
  FFontManager = TdxDocFontManager::FromStream(table, f.FFontTableOffset, f.FFontTableSize);
  FSectionPropertiesHelper = TdxSectionPropertiesHelper::FromStream(
      *FMainStreamReader, table, f.FSectionTableOffset, f.FSectionTableSize);
  FListFormatInfo = TdxDocListFormatInformation::FromStream(table, f.FListFormatInformationOffset,
                                                            f.FListFormatInformationSize);
  // Overrides that cannot be read are left out: the paragraphs that name
  // one keep their text without a list.
  try {
    FListFormatOverrideInfo = TdxDocListOverrideFormatInformation::FromStream(
        table, f.FListFormatOverrideInformationOffset, f.FListFormatOverrideInformationSize);
  } catch (const EdxRichEditArgumentException&) {
    // An empty table takes the place of the unreadable one, and the loss is noted. An exception of
    // another type still ends the load.
    FListFormatOverrideInfo = std::make_unique<TdxDocListOverrideFormatInformation>();
    FDamage->Note(TdxDocDamagedPart::ListOverrides);
  }
  FDocProperties = f.FDocumentPropertiesSize == 0
                       ? TdxDocDocumentProperties::CreateDefault()
                       : TdxDocDocumentProperties::FromStream(table, f.FDocumentPropertiesOffset);
  FFactory->SetDocumentProperties(FDocProperties.get());
  FDocVariables =
      TdxDocumentVariables::FromStream(table, f.FDocumentVariablesOffset, f.FDocumentVariablesSize);
  FDocFileRecords = std::make_unique<TdxDocumentFileRecords>(TdxDocumentFileRecords::FromStream(
      table, f.FDocumentFileRecordsOffset, f.FDocumentFileRecordsSize));
}

void TdxDocContentBuilder::CalculateTextRunBorders() {
  // A run starts where a character page entry or a piece starts or ends; a
  // paragraph, cell or section ends after its mark, wherever the paragraph
  // pages put their entries' limits: those only say which properties the
  // characters they cover take.
  TdxTextRunBorderList borders = FFkpHelper->GetTextRunBorders();
  // The first limit is the start of the first section, which no mark comes before, so it is left
  // out; the minimum with 1 keeps an empty list from being stepped past its end.
  const std::vector<int32_t>& sectionLimits = FSectionPropertiesHelper->SectionStartPositions();
  const std::set<int32_t> sectionStarts(sectionLimits.begin() +
                                            std::min<ptrdiff_t>(1, std::ssize(sectionLimits)),
                                        sectionLimits.end());
  Stream& stream = FMainStreamReader->BaseStream();
  for (int32_t i = 0; i < FPieceTable->PieceCount(); ++i) {
    const int32_t start = FPieceTable->GetOffset(i);
    const int32_t length = FPieceTable->GetLength(i);
    // A border at either end of a piece keeps a run inside one piece, and so inside one encoding.
    borders.emplace_back(start, TdxTextRunStartReasons{RunReason::TextRunMark});
    borders.emplace_back(start + length, TdxTextRunStartReasons{RunReason::TextRunMark});
    stream.SetPosition(start);
    AddMarkBorders(FMainStreamReader->ReadBytes(length),
                   FPieceTable->GetEncoding(i).CodePage() == CodePageUTF16, start,
                   FPieceTable->CharacterPositions()[static_cast<size_t>(i)], sectionStarts,
                   borders);
  }
  // Stable, so borders at the same offset stay in the order they were added: the disk pages first,
  // then the pieces by index. The merge below relies on that order for the mark that counts.
  std::stable_sort(borders.begin(), borders.end(),
                   [](const TdxTextRunBorder& ALeft, const TdxTextRunBorder& ARight) {
                     return ALeft.Offset < ARight.Offset;
                   });
  // One border per position. Pieces that read the same bytes in different
  // encodings could see two marks there: the first one counts.
  FTextRunBorders.clear();
  for (const TdxTextRunBorder& border : borders) {
    if (FTextRunBorders.empty() || FTextRunBorders.back().Offset != border.Offset) {
      FTextRunBorders.push_back(border);
      continue;
    }
    TdxTextRunStartReasons& reasons = FTextRunBorders.back().Reason;
    // Once a border has a mark, further marks at its offset are dropped while their other reasons
    // are kept. A piece end and a paragraph mark at 103 become one border with both reasons.
    reasons += IsMarkBorder(FTextRunBorders.back()) ? border.Reason - MarkReasons : border.Reason;
  }
  // The document's final mark stays a paragraph mark.
  if (!FTextRunBorders.empty() && FTextRunBorders.back().Reason.Contains(RunReason::SectionMark)) {
    FTextRunBorders.back().Reason.Exclude(RunReason::SectionMark);
    FTextRunBorders.back().Reason.Include(RunReason::ParagraphMark);
  }
}

void TdxDocContentBuilder::ReadTextStream() {
  for (int32_t i = 0; i < FPieceTable->PieceCount(); ++i)
    ProcessPieceDescriptor(i);
  TdxDocObjectCollection& main = FIterator->MainTextDocObjects();
  if (main.Empty())
    TdxDocImporter::ThrowInvalidDocFile();
  TdxDocPropertyContainer* container = main.Last()->PropertyContainer();
  if (!container)
    TdxDocImporter::ThrowInvalidDocFile();
  // The text's last mark is handled as a paragraph mark, so no section object is made there for
  // the last section; its properties are applied here to the last object's container.
  FSectionPropertiesHelper->UpdateCurrentSectionProperties(*FMainStreamReader,
                                                           FDataStreamReader.get(), *container);
}

// Handles the runs from the piece's first border up to its end border. Run i lies between borders
// i and i + 1, so the end border has to exist; an empty piece finds the same index twice and is
// left.
void TdxDocContentBuilder::ProcessPieceDescriptor(int32_t APieceIndex) {
  const int32_t start = FPieceTable->GetOffset(APieceIndex);
  const int32_t end = start + FPieceTable->GetLength(APieceIndex);
  const size_t first = FindBorder(FTextRunBorders, start);
  const size_t last = FindBorder(FTextRunBorders, end);
  if (last >= FTextRunBorders.size() || last <= first)
    return;
  for (size_t i = first; i < last && FIterator->ShouldProcessTextRun(); ++i)
    ProcessTextRunBorder(APieceIndex, FTextRunBorders[i], FTextRunBorders[i + 1]);
}

void TdxDocContentBuilder::ProcessTextRunBorder(int32_t APieceIndex, TdxTextRunBorder& ACurrent,
                                                TdxTextRunBorder& ANext) {
  // The character properties come first, because they decide whether the text is special and
  // whether it was deleted.
  TdxDocPropertyContainer* container =
      FFkpHelper->UpdateCharacterProperties(ACurrent.Offset, *FFactory);
  ApplyPieceModifiers(APieceIndex, *container, {TdxChangeActionType::Character});
  // Called for deleted runs as well: it moves the iterator's position on, and skipping it would
  // shift the positions of the text behind.
  TdxDocObjectInfo info = GetDocObjectInfo(APieceIndex, ACurrent, ANext);
  const bool ignoreDeleted = !FOptions || FOptions->IgnoreDeletedText();
  if (!container->IsDeleted || !ignoreDeleted) {
    ProcessObjectInfo(info, container);
    // A paragraph takes the properties of the page entry that covers its
    // mark, the run's last character.
    const int32_t width = FPieceTable->GetEncoding(APieceIndex).CodePage() == CodePageUTF16 ? 2 : 1;
    // A UTF-16 run that ends at 106 has its last character at 104, a one-byte run at 105.
    AddBorderDocObjects(APieceIndex, ANext.Reason, ANext.Offset - width, info, container);
  }
  FIterator->UpdateState();
}

// Applies the piece's own modifiers of the given kinds on top of what the container holds. The
// list index is the upper 15 bits: a prm of 5 means list 2. An index past the lists changes
// nothing.
void TdxDocContentBuilder::ApplyPieceModifiers(int32_t APieceIndex,
                                               TdxDocPropertyContainer& AContainer,
                                               TdxChangeActionTypes AKinds) const {
  // A prm with its low bit set names a list of the complex part; the other
  // form (one modifier coded in the prm itself) is not read.
  const uint16_t prm = FPieceTable->Descriptor(APieceIndex).FDescriptorEnd;
  if ((prm & 1) == 0 || FPieceModifiers.empty())
    return;
  const size_t index = prm >> 1;
  if (index < FPieceModifiers.size())
    UpdatePropertyContainerFromGrpprl(FPieceModifiers[index], AContainer, FDataStreamReader.get(),
                                      AKinds);
}

TdxDocObjectInfo TdxDocContentBuilder::GetDocObjectInfo(int32_t APieceIndex,
                                                        const TdxTextRunBorder& ACurrent,
                                                        TdxTextRunBorder& ANext) {
  Stream& stream = FMainStreamReader->BaseStream();
  const int64_t length = int64_t{ANext.Offset} - ACurrent.Offset;
  if (ACurrent.Offset < 0 || length < 0 || ANext.Offset > stream.Size())
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(ACurrent.Offset);
  const std::vector<uint8_t> bytes = FMainStreamReader->ReadBytes(length);
  TdxDocObjectInfo info;
  const TextEncoding encoding = FPieceTable->GetEncoding(APieceIndex);
  if (encoding.CodePage() == CodePageUTF16) {
    // The code units as they stand: a lone surrogate in the file is kept,
    // not refused.
    info.Text.resize(bytes.size() / 2);
    for (size_t i = 0; i < info.Text.size(); ++i)
      info.Text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  } else {
    info.Text = encoding.GetString(bytes.data(), bytes.size());
  }
  // The position moves by the full text, mark included, and the mark is taken off afterwards: a
  // run of two letters and a paragraph mark counts 3 characters and leaves 2 in the text. With the
  // steps swapped, positions would fall behind by one at each mark.
  info.Position = FIterator->AdvanceNext(static_cast<int32_t>(info.Text.size()));
  if (IsMarkBorder(ANext) && !info.Text.empty())
    info.Text.pop_back();
  return info;
}

// A null object is dropped, so callers can pass on a lookup's result untested. The iterator
// decides at each call where the object goes.
void TdxDocContentBuilder::Append(std::unique_ptr<IdxDocObject> AObject) {
  if (AObject)
    FIterator->Destination().Add(std::move(AObject));
}

// A run that was nothing but its mark has no text left and adds no object here;
// AddBorderDocObjects adds the one for the mark.
void TdxDocContentBuilder::ProcessObjectInfo(TdxDocObjectInfo& AInfo,
                                             TdxDocPropertyContainer* AContainer) {
  if (AInfo.Text.empty())
    return;
  if (AContainer->CharacterInfo && AContainer->CharacterInfo->Special)
    ProcessNonTextCharacters(AInfo, AContainer);
  else
    ProcessTextCharacters(AInfo, AContainer);
}

// For runs without the special flag. The first character decides for the whole run: a field
// character here becomes an "expected" object and does not go through AdvanceField, unlike in
// ProcessSpecialCharacter.
void TdxDocContentBuilder::ProcessTextCharacters(TdxDocObjectInfo& AInfo,
                                                 TdxDocPropertyContainer* AContainer) {
  using T = TdxDocObjectType;
  switch (AInfo.Text.front()) {
  case 2:
    Append(FIterator->GetNoteObject(AInfo, AContainer));
    return;
  case 19:
    Append(std::make_unique<TdxExpectedFieldBegin>(AInfo, AContainer));
    return;
  case 20:
    Append(std::make_unique<TdxExpectedFieldSeparator>(AInfo, AContainer));
    return;
  case 21:
    Append(std::make_unique<TdxExpectedFieldEnd>(AInfo, AContainer));
    return;
  default:
    Append(TdxDocObjectFactory::CreateDocObject(T::TextRun, AInfo, AContainer));
    // Moves AInfo behind the text, so the object that AddBorderDocObjects adds for the mark gets
    // the mark's own position.
    AInfo.Position += static_cast<int32_t>(AInfo.Text.size());
  }
}

// In a special run each character is handled on its own. The position moves on even for one that
// yields nothing, so three characters from 10 on have positions 10, 11 and 12.
void TdxDocContentBuilder::ProcessNonTextCharacters(TdxDocObjectInfo& AInfo,
                                                    TdxDocPropertyContainer* AContainer) {
  const String text = AInfo.Text;
  for (const char16_t character : text) {
    TdxDocObjectInfo one{AInfo.Position, String(1, character)};
    ProcessSpecialCharacter(character, one, AContainer);
    ++AInfo.Position;
  }
}

void TdxDocContentBuilder::ProcessSpecialCharacter(char16_t ACharacter, TdxDocObjectInfo& AInfo,
                                                   TdxDocPropertyContainer* AContainer) {
  using T = TdxDocObjectType;
  TdxCharacterInfo* character = AContainer->CharacterInfo.get();
  switch (ACharacter) {
  case 0:
    // A zero is a character the damaged file lost, in a special run as in
    // plain text: the load tells of it.
    FDamage->Note(TdxDocDamagedPart::LostText);
    return;
  case 1:
    // The same character stands for several things, and the run's properties tell which: field
    // data, an OLE object, for which nothing is added, or a picture.
    if (character->BinaryData)
      ProcessFieldData(AInfo, AContainer);
    else if (!character->Ole2Object)
      ProcessInlinePicture(AInfo, AContainer);
    return;
  case 2:
    Append(FIterator->GetNoteObject(AInfo, AContainer));
    return;
  case 5:
    Append(TdxDocObjectFactory::CreateDocObject(T::AnnotationReference, AInfo, AContainer));
    return;
  case 8:
    ProcessFloatingObject(AInfo, AContainer);
    return;
  case 19:
    // The iterator decides for each of the three field marks whether it counts; a refused one adds
    // no object and has no further effect here.
    if (FIterator->AdvanceField(AContainer)) {
      Append(TdxDocObjectFactory::CreateDocObject(T::FieldBegin, AInfo, AContainer));
      // Some writers give a form field's begin its data.
      if (character->BinaryData)
        ProcessFieldData(AInfo, AContainer);
    }
    return;
  case 20:
    if (FIterator->AdvanceField(AContainer)) {
      Append(TdxDocObjectFactory::CreateDocObject(T::FieldSeparator, AInfo, AContainer));
      FIterator->SetShapeField();
    }
    return;
  case 21:
    if (FIterator->AdvanceField(AContainer)) {
      Append(TdxDocObjectFactory::CreateDocObject(T::FieldEnd, AInfo, AContainer));
      FIterator->CheckFieldCompatibility();
    }
    return;
  case 40:
    // The character in the text is a placeholder; the one to show is in the run's properties, and
    // zero there means that there is none.
    if (character->Symbol != 0) {
      TdxDocObjectInfo symbol{AInfo.Position, String(1, character->Symbol)};
      Append(TdxDocObjectFactory::CreateDocObject(T::TextRun, symbol, AContainer));
    }
    return;
  default:
    return;
  }
}

// Images come from the descriptor itself, from the blip of a SHAPE field, or, if there is still
// none, from the drawing group's store; they then become objects in that order.
void TdxDocContentBuilder::ProcessInlinePicture(const TdxDocObjectInfo& AInfo,
                                                TdxDocPropertyContainer* AContainer) {
  // Without the "Data" stream the picture is left out; the rest reads on.
  if (!FDataStreamReader)
    return;
  // The picture's blip follows its store entry in the "Data" stream, or,
  // for an entry without one, lies in the delay stream as the drawing
  // group's pictures do.
  TdxOfficeArtReadContext context;
  context.EmbeddedReader = FMainStreamReader.get();
  context.ImageCreator = this;
  context.InflateBudget = FBudget.get();
  context.Damage = FDamage.get();
  std::unique_ptr<TdxPictureDescriptor> descriptor =
      TdxPictureDescriptor::FromStream(*FDataStreamReader, AContainer->DataStreamOffset, context);
  // The image is copied because the blip keeps its own. A header is added even when it is null, so
  // that image and header are added in step.
  const auto take = [&](const TdxBlipBase& ABlip) {
    descriptor->Images.Add(CopyOfImage(ABlip.Image()));
    descriptor->MetafileHeaders.Add(ABlip.MetafileHeader() ? ABlip.MetafileHeader()->Clone()
                                                           : nullptr);
  };
  if (FIterator->ShapeField())
    if (TdxBlipBase* blip = FIterator->GetBlip(AInfo.Position - 1))
      take(*blip);
  // A descriptor still without a picture may name one of the drawing
  // group's store by its shape's picture index.
  const TdxOfficeArtProperties* properties = descriptor->Properties();
  const TdxOfficeArtContent* art = FIterator->ArtContent();
  if (descriptor->Images.Empty() && properties && art)
    if (const TdxBlipBase* blip = art->StoreBlip(properties->BlipIndex))
      take(*blip);
  TdxDocImageCollection images(AInfo, AContainer, *descriptor);
  while (!images.Images.Empty())
    Append(images.Images.Extract(0));
}

// The type of the current field says how the data is read, so the field's begin must have reached
// the iterator before this is called. A check box and a hyperlink give an object; other types are
// ignored.
void TdxDocContentBuilder::ProcessFieldData(const TdxDocObjectInfo& AInfo,
                                            TdxDocPropertyContainer* AContainer) {
  if (!FDataStreamReader)
    return;
  const TdxFieldType type = FIterator->GetCurrentFieldType();
  if (type == TdxFieldType::FormCheckBox)
    Append(std::make_unique<TdxDocCheckBoxFieldData>(
        AInfo, AContainer,
        TdxDocCheckBoxFieldData::ReadChecked(*FDataStreamReader, AContainer->DataStreamOffset)));
  if (type != TdxFieldType::Hyperlink)
    return;
  Append(std::make_unique<TdxDocHyperlinkFieldData>(
      AInfo, AContainer,
      TdxDocHyperlinkInfo::FromStream(*FDataStreamReader, AContainer->DataStreamOffset)));
}

void TdxDocContentBuilder::ProcessFloatingObject(const TdxDocObjectInfo& AInfo,
                                                 TdxDocPropertyContainer* AContainer) {
  std::vector<std::unique_ptr<IdxDocObject>> objects =
      FIterator->GetFloatingObjects(AInfo, AContainer);
  // A SHAPE field shows its picture through its result.
  if (!objects.empty() && FIterator->ShapeField() &&
      objects.front()->DocObjectType() == TdxDocObjectType::PictureFloatingObject)
    objects.clear();
  // An anchor that gives no object, or whose picture was just cleared, is marked by an unsupported
  // object, so its place in the text is not lost.
  if (objects.empty())
    objects.push_back(std::make_unique<TdxUnsupportedObject>(AInfo, AContainer));
  for (std::unique_ptr<IdxDocObject>& object : objects)
    Append(std::move(object));
}

// Adds the objects for the mark that ends a run; a border without a mark adds none and reads no
// paragraph properties.
void TdxDocContentBuilder::AddBorderDocObjects(int32_t APieceIndex, TdxTextRunStartReasons AReasons,
                                               int32_t AMarkOffset, const TdxDocObjectInfo& AInfo,
                                               TdxDocPropertyContainer* AContainer) {
  using T = TdxDocObjectType;
  using A = TdxChangeActionType;
  // The order sets the precedence: the disk page first, then the piece's modifiers on top. The
  // last Update makes sure there is a paragraph record to return, even if neither step brought
  // one.
  auto paragraphInfo = [&]() -> TdxParagraphInfo& {
    FFkpHelper->UpdateParagraphProperties(AMarkOffset, *AContainer);
    // The mark's piece changes the paragraph the disk page describes.
    ApplyPieceModifiers(APieceIndex, *AContainer,
                        {A::Paragraph, A::TableCell, A::TableRow, A::Table, A::Frame});
    AContainer->Update({TdxChangeActionType::Paragraph});
    return *AContainer->ParagraphInfo;
  };
  if (AReasons.Contains(RunReason::ParagraphMark)) {
    TdxParagraphInfo& info = paragraphInfo();
    // Cells and rows of nested tables end in an ordinary paragraph mark, and these flags tell them
    // apart. The row flag is tested first, so it wins when both are set.
    const T type = info.NestedTableTrailer ? T::TableRow
                   : info.InnerTableCell   ? T::TableCell
                                           : T::Paragraph;
    Append(TdxDocObjectFactory::CreateDocObject(type, AInfo, AContainer));
  }
  if (AReasons.Contains(RunReason::SectionMark)) {
    // The end of a section also ends a paragraph, so the container takes the paragraph properties
    // before those of the section.
    paragraphInfo();
    FSectionPropertiesHelper->UpdateCurrentSectionProperties(*FMainStreamReader,
                                                             FDataStreamReader.get(), *AContainer);
    Append(TdxDocObjectFactory::CreateDocObject(T::Section, AInfo, AContainer));
  }
  if (AReasons.Contains(RunReason::TableUnitMark)) {
    // Cells and rows of an outer table share one mark character; the trailer flag of its paragraph
    // tells the end of a row.
    TdxParagraphInfo& info = paragraphInfo();
    Append(TdxDocObjectFactory::CreateDocObject(info.TableTrailer ? T::TableRow : T::TableCell,
                                                AInfo, AContainer));
  }
}

void TdxDocContentBuilder::BeginEmbeddedContent(const TdxDocObjectCollection& ACollection) {
  FIterator->BeginEmbeddedContent(ACollection);
}

void TdxDocContentBuilder::EndEmbeddedContent() {
  FIterator->EndEmbeddedContent();
}

// The model is given a copy, so AImage stays with the caller.
std::unique_ptr<TdxOfficeImageReference>
TdxDocContentBuilder::CreateImageFromOfficeImage(TdxOfficeImage& AImage) {
  std::unique_ptr<TdxOfficeImage> copy = AImage.Clone();
  return FDocumentModel.CreateImage(copy);
}

// Null means that the picture is left out of the document. Both outcomes short of a normal image,
// the placeholder and the null, add a load warning.
std::unique_ptr<TdxOfficeImageReference> TdxDocContentBuilder::CreateImage(Stream& AStream) {
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(AStream);
  if (!image) {
    // A picture whose pixels cannot be read is kept for the save, drawn as
    // a placeholder, where its header says what it is.
    image = TdxOfficeImage::CreateRefusedImage(AStream);
    if (!image) {
      FDocumentModel.InternalAPI()->AddLoadWarning(PictureLeftOutWarning());
      return nullptr;
    }
    FDocumentModel.InternalAPI()->AddLoadWarning(PictureKeptUnreadWarning());
  }
  return FDocumentModel.CreateImage(image);
}

// Unlike CreateImage, this keeps no placeholder: a metafile that cannot be built gives a warning
// and null.
std::unique_ptr<TdxOfficeImageReference>
TdxDocContentBuilder::CreateMetafileImage(Stream& AStream, uint8_t AMapMode, int32_t AWidth,
                                          int32_t AHeight) {
  std::unique_ptr<TdxOfficeImage> image =
      TdxMetafileHelper::CreateMetafile(AStream, AMapMode, AWidth, AHeight);
  if (!image) {
    FDocumentModel.InternalAPI()->AddLoadWarning(PictureLeftOutWarning());
    return nullptr;
  }
  return FDocumentModel.CreateImage(image);
}

} // namespace zendrel
