/*
 * Breaks rows into character boxes and appends them to FChars. The row entry points pass through
 * WithRow, which sets the row's bounds and piece table, then let the boxes call back the Export
 * method of their kind. Those methods work out the left and right edges and leave the box itself
 * to AddCharacter. They read FRowBounds and FPieceTable, so they count on running inside WithRow.
 */
#include "engine/layout/CharacterBoxLevelDocumentLayoutExporter.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxCharacterBoxLevelDocumentLayoutExporter::TdxCharacterBoxLevelDocumentLayoutExporter(
    TdxCustomDocumentModel* ADocumentModel, TdxCharacterBoxCollection* AChars,
    TdxBoxMeasurer* AMeasurer)
    : FDocumentModel(ADocumentModel), FChars(AChars), FMeasurer(AMeasurer), FPieceTable(nullptr) {
  if (!ADocumentModel || !AChars || !AMeasurer)
    RaiseInternalError();
  // The cast gives null if the main part is of another kind. This table serves the rows that
  // WithRow finds no table of their own for.
  FPieceTable = dynamic_cast<TdxSimplePieceTable*>(ADocumentModel->MainPart());
}

// Saves the exporter's and the measurer's piece tables separately, since the two may differ on
// entry, and points both at the same table while AExport runs. A row without a paragraph keeps the
// table already set.
template <class F>
void TdxCharacterBoxLevelDocumentLayoutExporter::WithRow(TdxSimpleRow* ARow, F&& AExport) {
  FRowBounds = ARow->Bounds();
  TdxSimplePieceTable* previous = FPieceTable;
  TdxSimplePieceTable* measured = FMeasurer->PieceTable();
  if (ARow->Paragraph())
    if (auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(ARow->Paragraph()->PieceTable()))
      FPieceTable = pieceTable;
  FMeasurer->SetPieceTable(FPieceTable);
  // Set up before AExport runs, so that both tables are put back even if the export throws.
  ScopeClose restore([&] {
    FPieceTable = previous;
    FMeasurer->SetPieceTable(measured);
  });
  AExport();
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportRow(TdxRow* ARow) {
  WithRow(ARow, [&] { ARow->Boxes()->ExportTo(this); });
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportSimpleRow(TdxSimpleRow* ARow) {
  WithRow(ARow, [&] { ARow->Boxes()->ExportTo(this); });
}

// The row gives only the bounds and the piece table; whether ABox is one of its boxes is not
// checked.
void TdxCharacterBoxLevelDocumentLayoutExporter::ExportRowBox(TdxSimpleRow* ARow, TdxBox* ABox) {
  WithRow(ARow, [&] { ABox->ExportTo(this); });
}

// The character starts and ends at one position, AIndex after the box's start: index 2 in a box
// starting at offset 5 gives offset 7. Its bounds span the height of the row, its tight bounds
// only that of the box.
void TdxCharacterBoxLevelDocumentLayoutExporter::AddCharacter(TdxBox* ABox, int32_t AIndex,
                                                              int32_t ALeft, int32_t ARight) {
  RefPtr<TdxCharacterBox> character(new TdxCharacterBox());
  TdxFormatterPosition position = ABox->StartPos();
  position.Offset = WrapAdd(position.Offset, AIndex);
  character->SetStartPos(position);
  character->SetEndPos(position);
  character->SetBounds(TRect{ALeft, FRowBounds.Top, ARight, FRowBounds.Bottom});
  character->SetTightBounds(TRect{ALeft, ABox->Bounds().Top, ARight, ABox->Bounds().Bottom});
  FChars->Add(character.Get());
}

void TdxCharacterBoxLevelDocumentLayoutExporter::AddSingleCharacter(TdxBox* ABox) {
  AddCharacter(ABox, 0, ABox->Bounds().Left, ABox->Bounds().Right);
}

// The end offset is inclusive, so offsets 4 to 8 make 5 characters. The loop also stops at the
// last measured rectangle, so a shorter measurement never reads past the list.
void TdxCharacterBoxLevelDocumentLayoutExporter::ExportText(TdxBox* ABox) {
  const String text = ABox->GetText(FPieceTable);
  std::vector<TRect> rects = FMeasurer->MeasureCharactersBounds(
      text, FMeasurer->GetFontInfo(ABox->StartPos()), ABox->Bounds());
  const int32_t count = ABox->EndPos().Offset - ABox->StartPos().Offset + 1;
  for (int32_t i = 0; i < count && size_t(i) < rects.size(); ++i)
    AddCharacter(ABox, i, rects[size_t(i)].Left, rects[size_t(i)].Right);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportTextBox(TdxTextBox* ABox) {
  ExportText(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportSpecialTextBox(TdxSpecialTextBox* ABox) {
  ExportText(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportSpaceBox(TdxBox* ABox) {
  // Equal shares, the remainder going to the later spaces.
  const int32_t count = ABox->EndPos().Offset - ABox->StartPos().Offset + 1;
  const TRect& bounds = ABox->Bounds();
  int32_t left = bounds.Left;
  for (int32_t i = 0; i < count; ++i) {
    // For 3 spaces over 0 to 10 the right edges are 0 + 10/3 = 3, 3 + 7/2 = 6 and then 10. The
    // last one takes the box's own right edge, so no gap is left by rounding.
    const int32_t right =
        i == count - 1 ? bounds.Right : left + (bounds.Right - left) / (count - i);
    AddCharacter(ABox, i, left, right);
    left = right;
  }
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportHyphenBox(TdxHyphenBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportInlinePictureBox(TdxInlinePictureBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportLineBreakBox(TdxLineBreakBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportSeparatorBox(TdxSeparatorBox* ABox) {
  AddSingleCharacter(ABox);
}

// Unlike the other text boxes this one is not measured: its whole width becomes one character at
// the box's start.
void TdxCharacterBoxLevelDocumentLayoutExporter::ExportLayoutDependentTextBox(
    TdxLayoutDependentTextBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportTabSpaceBox(TdxTabSpaceBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportNumberingListBox(TdxNumberingListBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportPageBreakBox(TdxPageBreakBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportColumnBreakBox(TdxColumnBreakBox* ABox) {
  AddSingleCharacter(ABox);
}

void TdxCharacterBoxLevelDocumentLayoutExporter::ExportSectionMarkBox(TdxSectionMarkBox* ABox) {
  AddSingleCharacter(ABox);
}

} // namespace zendrel
