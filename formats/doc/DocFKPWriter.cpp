/*
 * Turns character positions into file positions and packs property lists into one open character
 * page and one open paragraph page. When a page with entries refuses another, it is closed at that
 * entry's file position, written to the page stream and recorded in its bin table, and a new page
 * is tried. Both kinds of page share the one stream, in the order they close. Entries must come in
 * text order and Finish last, because the sector where the pages start depends on where the text
 * ends.
 */
#include "formats/doc/DocFKPWriter.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocCommand.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocParagraphCommands.h"
#include "formats/doc/FormattedDiskPage.h"
#include "platform/io/Stream.h"

namespace zendrel {

TdxFKPWriter::TdxFKPWriter(int32_t ATextStartPosition, Stream& APageStream,
                           BinaryWriter& ADataStreamWriter)
    : FTextStartPosition(ATextStartPosition), FPropertiesWriter(APageStream),
      FDataStreamWriter(ADataStreamWriter), FCharactersBinTable(std::make_unique<TdxBinTable>()),
      FParagraphsBinTable(std::make_unique<TdxBinTable>()),
      FCurrentCharacterFKP(std::make_unique<TdxCHPXFormattedDiskPage>()),
      FCurrentParagraphFKP(std::make_unique<TdxPAPXFormattedDiskPage>()) {}

TdxFKPWriter::~TdxFKPWriter() = default;

// A character takes two bytes, so with the text starting at 1024, character 10 lies at 1044.
int32_t TdxFKPWriter::FilePosition(int32_t ACharacterPosition) const {
  return static_cast<int32_t>(static_cast<uint32_t>(ACharacterPosition) * 2u +
                              static_cast<uint32_t>(FTextStartPosition));
}

void TdxFKPWriter::WriteTextRun(int32_t ACharacterPosition, TdxDocBytes AGrpprl) {
  const int32_t fc = FilePosition(ACharacterPosition);
  if (FCurrentCharacterFKP->TryToAddGrpprlAndPosition(fc, AGrpprl))
    return;
  // An empty page that refuses is not closed: it would enter the bin table
  // as a page starting at file position 0.
  if (FCurrentCharacterFKP->EntryCount() == 0)
    RaiseInternalError();
  // The refused entry's position ends the old page and begins the new one, so the two cover the
  // text without a gap.
  WriteCurrentCharacterFKP(fc);
  FCurrentCharacterFKP = std::make_unique<TdxCHPXFormattedDiskPage>();
  if (!FCurrentCharacterFKP->TryToAddGrpprlAndPosition(fc, AGrpprl))
    RaiseInternalError();
}

void TdxFKPWriter::WriteParagraph(int32_t ACharacterPosition, int32_t AStyleIndex,
                                  TdxDocBytes AGrpprl) {
  WriteParagraphGrpprlAndPosition(FilePosition(ACharacterPosition), AStyleIndex, AGrpprl);
}

void TdxFKPWriter::WriteTableProperties(int32_t ACharacterPosition, int32_t AStyleIndex,
                                        TdxDocBytes AGrpprl) {
  // In the page where the row's list fits, else in the Data stream as an
  // oversized paragraph's: other readers take a row's properties from the
  // page or from that record, and ignore the table-properties modifier.
  WriteParagraphGrpprlAndPosition(FilePosition(ACharacterPosition), AStyleIndex, AGrpprl);
}

void TdxFKPWriter::WriteParagraphGrpprlAndPosition(int32_t AFc, int32_t AStyleIndex,
                                                   TdxDocBytes AGrpprl) {
  if (FCurrentParagraphFKP->TryToAddGrpprlAndPosition(AFc, AStyleIndex, AGrpprl))
    return;
  // An empty page that refuses is kept: another empty one would refuse as well, so the list goes
  // straight to the Data stream.
  if (FCurrentParagraphFKP->EntryCount() > 0) {
    WriteCurrentParagraphFKP(AFc);
    FCurrentParagraphFKP = std::make_unique<TdxPAPXFormattedDiskPage>();
    if (FCurrentParagraphFKP->TryToAddGrpprlAndPosition(AFc, AStyleIndex, AGrpprl))
      return;
  }
  CreateHugeParagraphFKP(AFc, AStyleIndex, AGrpprl);
}

// Reached only while the current page is empty. The entry keeps its position and style, but its
// list shrinks to one modifier with the Data stream offset.
void TdxFKPWriter::CreateHugeParagraphFKP(int32_t AFc, int32_t AStyleIndex, TdxDocBytes AGrpprl) {
  const std::vector<uint8_t> sprm = WriteToDataStream(
      TdxDocCommandFactory::GetOpcodeByType<TdxDocCommandReadExtendedPropertyModifiers>(), AGrpprl);
  if (!FCurrentParagraphFKP->TryToAddGrpprlAndPosition(AFc, AStyleIndex, sprm))
    RaiseInternalError();
}

std::vector<uint8_t> TdxFKPWriter::WriteToDataStream(uint16_t AOpcode, TdxDocBytes AGrpprl) {
  // Taken before the count is written, so the operand points at the count: at position 300 the
  // count fills 300 and 301, and the list starts at 302.
  const auto offset = static_cast<uint32_t>(FDataStreamWriter.BaseStream().Position());
  std::vector<uint8_t> operand;
  DocPutUInt32(operand, offset);
  FDataStreamWriter.WriteUInt16(static_cast<uint16_t>(AGrpprl.size()));
  FDataStreamWriter.WriteBytes(AGrpprl.data(), static_cast<int64_t>(AGrpprl.size()));
  return BuildSprm(AOpcode, operand);
}

void TdxFKPWriter::WriteCurrentCharacterFKP(int32_t ALastFc) {
  // Read before Write moves the stream on; it counts from the start of the page stream until
  // Finish converts it.
  const int64_t offset = FPropertiesWriter.BaseStream().Position();
  const int32_t first = FCurrentCharacterFKP->GetFirstOffset();
  FCurrentCharacterFKP->AddLastPosition(ALastFc);
  FCurrentCharacterFKP->Write(FPropertiesWriter);
  FCharactersBinTable->AddEntry(first, offset);
}

void TdxFKPWriter::WriteCurrentParagraphFKP(int32_t ALastFc) {
  const int64_t offset = FPropertiesWriter.BaseStream().Position();
  const int32_t first = FCurrentParagraphFKP->GetFirstOffset();
  FCurrentParagraphFKP->AddLastPosition(ALastFc);
  FCurrentParagraphFKP->Write(FPropertiesWriter);
  FParagraphsBinTable->AddEntry(first, offset);
}

void TdxFKPWriter::Finish(int32_t ALastCharacterPosition) {
  const int32_t last = FilePosition(ALastCharacterPosition);
  WriteCurrentCharacterFKP(last);
  WriteCurrentParagraphFKP(last);
  FCharactersBinTable->AddLastPosition(last);
  FParagraphsBinTable->AddLastPosition(last);
  // Rounds the text's end up to a whole sector: 1500 and 1536 give 3, 1537 gives 4. The last pages
  // are already in the tables, so their offsets are converted too.
  const auto sector = static_cast<int32_t>((static_cast<int64_t>(last) + 511) / 512);
  FCharactersBinTable->UpdateSectorsOffsets(sector);
  FParagraphsBinTable->UpdateSectorsOffsets(sector);
}

} // namespace zendrel
