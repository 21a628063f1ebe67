/*
 * Gathers formatting, section, table and note data by character position while the text is
 * exported, then writes it out as tables. TdxDocDataWriter mostly forwards: it asks the styles or
 * tables exporter for a block of property modifiers and passes it with the position to the FKP
 * writer, while section properties go through a writer with its own memory stream.
 * TdxDocTablesExporter keeps a stack of open tables, so that nested rows and cells are written
 * with the right depth and grid. Finish comes before the note tables are exported, since it
 * supplies the closing position of the reference lists.
 */
#include "formats/doc/DocDataWriter.h"
#include "formats/doc/DocBytes.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBookmarks.h"
#include "formats/doc/DocFKPWriter.h"
#include "formats/doc/DocFieldsExporter.h"
#include "formats/doc/DocFloatingObjectsExporter.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocRangePermissions.h"
#include "formats/doc/DocSectionPropertiesWriter.h"
#include "formats/doc/DocSectionTable.h"
#include "formats/doc/DocStylesExporter.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/FormattedDiskPage.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

// ---- Tables ---------------------------------------------------------------------

struct TdxDocTablesExporter::TGrid {
  // The member order matters: each object is built with a raw pointer to the one before it, and
  // destruction runs in reverse, so the calculator goes first and the converter last.
  std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter> Converter;
  std::unique_ptr<TdxDocTableWidthsCalculator> Widths;
  std::unique_ptr<TdxTableGridCalculator> Calculator;
  // Owned by the calculator.
  const TdxTableGrid* Grid = nullptr;
};

TdxDocTablesExporter::TdxDocTablesExporter(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

// Defined here, where TGrid is a complete type, because destroying FGrids deletes its elements.
TdxDocTablesExporter::~TdxDocTablesExporter() = default;

// Opens a table one level deeper and computes its column grid once, for all its rows. Each call
// needs a matching FinishTable, and a nested table is opened while its outer table is still open.
void TdxDocTablesExporter::AdvanceNext(TdxTable* ATable) {
  ++FCurrentTableDepth;
  auto grid = std::make_unique<TGrid>();
  grid->Converter =
      FDocumentModel->UnitConverter()->CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Twip);
  grid->Widths = std::make_unique<TdxDocTableWidthsCalculator>(grid->Converter.get());
  grid->Calculator =
      std::make_unique<TdxTableGridCalculator>(grid->Widths.get(), 2147483647, false, false);
  // The percent base: the text width of the section holding the table's
  // first paragraph (the first section for tables outside the main text).
  TdxSectionCollection& sections = *FDocumentModel->Sections();
  int32_t sectionIndex = 0;
  // A paragraph index is looked up only for the main text, because other piece tables number their
  // own paragraphs. A negative lookup result falls back to section 0.
  if (ATable->PieceTable() == FDocumentModel->MainPieceTable())
    sectionIndex = std::max(
        0, FDocumentModel->LookupSectionIndexByParagraphIndex(ATable->StartParagraphIndex()));
  // The upper clamp keeps an index past the end on the last section.
  const TdxSection& section = *sections.GetItem(std::min(sectionIndex, sections.Count() - 1));
  // Still in model units; the converter turns it into twips below. A page 12240 wide with margins
  // of 1440 on both sides leaves 9360.
  const int32_t width =
      section.Page()->Width() - section.Margins()->Left() - section.Margins()->Right();
  // Grid points into the calculator, which lives on the heap, so moving the TGrid pointer into the
  // vector leaves it valid.
  grid->Grid = grid->Calculator->CalculateTableGrid(ATable, grid->Converter->ToLayoutUnits(width));
  FGrids.push_back(std::move(grid));
}

// Drops the innermost grid, which makes the enclosing table's grid the last one again for the rows
// still to come.
void TdxDocTablesExporter::FinishTable() {
  --FCurrentTableDepth;
  if (!FGrids.empty())
    FGrids.pop_back();
}

std::vector<uint8_t>
TdxDocTablesExporter::GetTableCellPropertyModifiers(const TdxParagraph& AParagraph) {
  // Paragraph modifiers go into the buffer first and the cell modifiers are appended after them,
  // so one block describes both.
  MemoryStream output;
  TdxDocParagraphPropertiesActions(output, AParagraph).CreateParagraphPropertyModifiers();
  TdxTableCell* cell = AParagraph.GetCell();
  // The last argument is true only for the final paragraph of the cell, the one that ends it.
  // Without a cell it is false, and the null pointer is passed on to the cell actions.
  TdxDocTableCellActions(output, cell)
      .CreateTableCellPropertyModifiers(FCurrentTableDepth,
                                        cell && cell->EndParagraphIndex() == AParagraph.Index());
  return std::move(output.Data());
}

// Needs an open table: the grid comes from the top of the stack, so AdvanceNext must have run for
// this row's table and FinishTable must not. Row modifiers precede the table modifiers in the
// returned block.
std::vector<uint8_t> TdxDocTablesExporter::GetTableRowPropertyModifiers(TdxTableRow* ARow,
                                                                        int32_t ATableStyleIndex) {
  MemoryStream output;
  TdxDocTableRowActions(output, ARow, *FGrids.back()->Grid)
      .CreateTableRowPropertyModifiers(FCurrentTableDepth, ATableStyleIndex);
  TdxDocTableActions(output, ARow).CreateTablePropertyModifiers();
  return std::move(output.Data());
}

// ---- Notes ----------------------------------------------------------------------

void TdxDocNotesExporter::AddFootNoteReferenceEntry(int32_t APosition, bool AAutoNumbered) {
  FFootNoteReferences.push_back(APosition);
  FFootNoteFlags.push_back(AAutoNumbered);
}

void TdxDocNotesExporter::AddEndNoteReferenceEntry(int32_t APosition, bool AAutoNumbered) {
  FEndNoteReferences.push_back(APosition);
  FEndNoteFlags.push_back(AAutoNumbered);
}

// Closes the footnote text list with two positions, the end of the last footnote and the last
// position, both chosen by the caller.
void TdxDocNotesExporter::FinishFootNotePositions(int32_t ALastFootNoteEnd, int32_t ALastPosition) {
  FFootNotePositions.push_back(ALastFootNoteEnd);
  FFootNotePositions.push_back(ALastPosition);
}

// Takes a single end and derives the other closing entry from it: an end of 500 appends 499 and
// then 500.
void TdxDocNotesExporter::FinishEndNotePositions(int32_t ALastEndNoteEnd) {
  FEndNotePositions.push_back(ALastEndNoteEnd - 1);
  FEndNotePositions.push_back(ALastEndNoteEnd);
}

namespace {

// The references with their ordinals; nothing without a reference.
void ExportNoteReferences(const std::vector<int32_t>& AReferences, const std::vector<bool>& AFlags,
                          BinaryWriter& AWriter, int32_t& AOffset, int32_t& ASize) {
  // The closing position added by FinishFootNoteReferences or FinishEndNoteReferences counts as
  // one entry, so a list of one holds no reference. Offset and size then keep the values they had.
  if (AReferences.size() < 2)
    return;
  AOffset = DocWriterPosition(AWriter);
  for (int32_t position : AReferences)
    AWriter.WriteInt32(position);
  // Ordinals start at 1, and there is one fewer of them than positions, as the closing position
  // has none. References at 10 and 40 closed by 100 give three 4-byte positions and the ordinals 1
  // and 2, 16 bytes in all.
  for (size_t i = 0; i < AFlags.size(); ++i)
    AWriter.WriteUInt16(static_cast<uint16_t>(i + 1));
  ASize = DocWriterPosition(AWriter) - AOffset;
}

void ExportNotePositions(const std::vector<int32_t>& APositions, BinaryWriter& AWriter,
                         int32_t& AOffset, int32_t& ASize) {
  // With no positions nothing is written, and the offset and size in the information block stay
  // untouched.
  if (APositions.empty())
    return;
  AOffset = DocWriterPosition(AWriter);
  for (int32_t position : APositions)
    AWriter.WriteInt32(position);
  ASize = DocWriterPosition(AWriter) - AOffset;
}

} // namespace

// Writes the references first and the text positions after them, and records where each landed in
// the information block. Both lists must have been closed before this, or the tables lack their
// final positions.
void TdxDocNotesExporter::ExportFootNoteTables(TdxFileInformationBlock& AFib,
                                               BinaryWriter& AWriter) const {
  ExportNoteReferences(FFootNoteReferences, FFootNoteFlags, AWriter, AFib.FFootNotesReferenceOffset,
                       AFib.FFootNotesReferenceSize);
  ExportNotePositions(FFootNotePositions, AWriter, AFib.FFootNotesTextOffset,
                      AFib.FFootNotesTextSize);
}

void TdxDocNotesExporter::ExportEndNoteTables(TdxFileInformationBlock& AFib,
                                              BinaryWriter& AWriter) const {
  ExportNoteReferences(FEndNoteReferences, FEndNoteFlags, AWriter, AFib.FEndNotesReferenceOffset,
                       AFib.FEndNotesReferenceSize);
  ExportNotePositions(FEndNotePositions, AWriter, AFib.FEndnotesTextOffset, AFib.FEndnotesTextSize);
}

// ---- The data writer ------------------------------------------------------------

TdxDocDataWriter::TdxDocDataWriter(BinaryWriter& ADataStreamWriter,
                                   const TdxDocDocumentExporterOptions* AOptions,
                                   TdxDocumentModel* ADocumentModel)
    : FFkpWriter(
          std::make_unique<TdxFKPWriter>(TextStartPosition, FFkpMemoryStream, ADataStreamWriter)),
      FSepxWriter(std::make_unique<TdxSectionPropertiesWriter>(FSepxMemoryStream)),
      FStylesExporter(std::make_unique<TdxDocStylesExporter>(ADocumentModel)),
      FListsExporter(std::make_unique<TdxDocListsExporter>(ADocumentModel, AOptions)),
      FTablesExporter(std::make_unique<TdxDocTablesExporter>(ADocumentModel)),
      FFieldsExporter(std::make_unique<TdxDocFieldsExporter>()),
      FNotesExporter(std::make_unique<TdxDocNotesExporter>()),
      FFloatingObjectsExporter(std::make_unique<TdxDocFloatingObjectsExporter>(
          *ADocumentModel->UnitConverter(), ADocumentModel->DocumentSettings()->PageBackColor())),
      FBookmarkIterator(std::make_unique<TdxDocBookmarkIterator>()),
      FPermissionIterator(std::make_unique<TdxDocRangeEditPermissionIterator>()) {}

TdxDocDataWriter::~TdxDocDataWriter() = default;

// Only fields and floating objects are told which part of the document is being written; the other
// exporters keep no such state through this class.
void TdxDocDataWriter::SetState(TdxDocContentState AState) {
  FFieldsExporter->SetState(AState);
  FFloatingObjectsExporter->SetState(AState);
}

void TdxDocDataWriter::WriteSection(int32_t ACharacterPosition, const TdxSection& ASection) {
  FSepxWriter->WriteSection(ACharacterPosition, ASection);
}

void TdxDocDataWriter::WriteSectionPositions(BinaryWriter& AWriter) const {
  FSepxWriter->SectionTable().Write(AWriter);
}

// Section properties are collected in a separate memory stream, so their place in the file is
// known only later. Call this before WriteSectionPositions, which writes the table as it stands at
// that moment.
void TdxDocDataWriter::UpdateSectionsOffsets(int32_t AOffset) {
  FSepxWriter->SectionTable().UpdateOffsets(AOffset);
}

void TdxDocDataWriter::WriteCharactersBinTable(BinaryWriter& AWriter) const {
  FFkpWriter->CharactersBinTable().Write(AWriter);
}

void TdxDocDataWriter::WriteParagraphsBinTable(BinaryWriter& AWriter) const {
  FFkpWriter->ParagraphsBinTable().Write(AWriter);
}

// For a paragraph that carries a style index but no property modifiers of its own.
void TdxDocDataWriter::WriteParagraph(int32_t ACharacterPosition, int32_t AParagraphStyleIndex) {
  FFkpWriter->WriteParagraph(ACharacterPosition, AParagraphStyleIndex);
}

void TdxDocDataWriter::WriteParagraph(int32_t ACharacterPosition, int32_t AParagraphStyleIndex,
                                      const TdxParagraph& AParagraph) {
  // The table depth decides the kind of block: inside a table the paragraph modifiers are built
  // together with the current nesting depth, outside they are the plain paragraph group.
  const std::vector<uint8_t> modifiers =
      FTablesExporter->InTable() ? FStylesExporter->GetTableParagraphPropertyModifiers(
                                       AParagraph, FTablesExporter->CurrentTableDepth())
                                 : FStylesExporter->GetParagraphGroupPropertyModifiers(AParagraph);
  FFkpWriter->WriteParagraph(ACharacterPosition, AParagraphStyleIndex, modifiers);
}

// Unlike WriteParagraph, this adds the cell modifiers, including the mark for the end of a cell.
void TdxDocDataWriter::WriteInTableParagraph(int32_t ACharacterPosition,
                                             int32_t AParagraphStyleIndex,
                                             const TdxParagraph& AParagraph) {
  FFkpWriter->WriteParagraph(ACharacterPosition, AParagraphStyleIndex,
                             FTablesExporter->GetTableCellPropertyModifiers(AParagraph));
}

void TdxDocDataWriter::WriteTableRow(int32_t ACharacterPosition, int32_t AParagraphStyleIndex,
                                     TdxTableRow* ARow) {
  const TdxTableStyle* style = ARow->Table()->TableStyle();
  // A table without a style passes -1 on as its style index.
  const int32_t styleIndex = style ? FStylesExporter->GetStyleIndexByName(style->StyleName()) : -1;
  FFkpWriter->WriteTableProperties(ACharacterPosition, AParagraphStyleIndex,
                                   FTablesExporter->GetTableRowPropertyModifiers(ARow, styleIndex));
}

void TdxDocDataWriter::WriteTextRun(int32_t ACharacterPosition, const TdxTextRunBase* ARun,
                                    bool ASpecialSymbol) {
  FFkpWriter->WriteTextRun(ACharacterPosition, FStylesExporter->GetCharacterGroupPropertyModifiers(
                                                   ARun, ASpecialSymbol));
}

// Goes through the same run path as text; the modifiers carry the data stream offset that links
// the character to its data.
void TdxDocDataWriter::WriteInlinePictureRun(int32_t ACharacterPosition, const TdxTextRunBase& ARun,
                                             int32_t ADataStreamOffset, bool AFieldData) {
  FFkpWriter->WriteTextRun(ACharacterPosition, FStylesExporter->GetInlinePicturePropertyModifiers(
                                                   ARun, ADataStreamOffset, AFieldData));
}

// Gives every position-based part the same closing position. Call it once, after the last text:
// each call appends another entry to both note reference lists. The note text lists are not closed
// here; they have their own FinishFootNotePositions and FinishEndNotePositions.
void TdxDocDataWriter::Finish(int32_t ALastCharacterPosition) {
  FFkpWriter->Finish(ALastCharacterPosition);
  FSepxWriter->Finish(ALastCharacterPosition);
  FFieldsExporter->Finish(ALastCharacterPosition);
  FNotesExporter->FinishFootNoteReferences(ALastCharacterPosition);
  FNotesExporter->FinishEndNoteReferences(ALastCharacterPosition);
  FFloatingObjectsExporter->Finish(ALastCharacterPosition);
  FBookmarkIterator->Finish(ALastCharacterPosition);
  FPermissionIterator->Finish(ALastCharacterPosition);
}

} // namespace zendrel
