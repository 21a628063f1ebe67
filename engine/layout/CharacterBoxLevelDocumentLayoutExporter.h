// Splits the boxes of a row into one character box per character, for the
// caret and for hit tests down to characters: text by the widths its font
// gives each character, spaces in equal shares, every other box as one
// character. It never draws.
#pragma once

#include "engine/layout/LayoutExporter.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxBoxMeasurer;
class TdxCharacterBoxCollection;
class TdxCustomDocumentModel;
class TdxSimplePieceTable;

class TdxCharacterBoxLevelDocumentLayoutExporter : public NonCountedObject,
                                                   public IdxDocumentLayoutExporter {
public:
  // AChars receives the character boxes (not owned).
  TdxCharacterBoxLevelDocumentLayoutExporter(TdxCustomDocumentModel* ADocumentModel,
                                             TdxCharacterBoxCollection* AChars,
                                             TdxBoxMeasurer* AMeasurer);

  TdxCharacterBoxCollection* Chars() const { return FChars; }
  TdxBoxMeasurer* Measurer() const { return FMeasurer; }
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }

  // Only the given box of the row.
  virtual void ExportRowBox(TdxSimpleRow* ARow, TdxBox* ABox);

  void ExportRow(TdxRow* ARow) override;
  void ExportSimpleRow(TdxSimpleRow* ARow) override;
  void ExportTextBox(TdxTextBox* ABox) override;
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override;
  void ExportSpaceBox(TdxBox* ABox) override;
  void ExportHyphenBox(TdxHyphenBox* ABox) override;
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override;
  void ExportLineBreakBox(TdxLineBreakBox* ABox) override;
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override;
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override;
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override;
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override;
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override;

  // What lies above or beside rows holds no characters of them.
  void ExportPage(TdxPage*) override {}
  void ExportPageArea(TdxPageArea*) override {}
  void ExportColumn(TdxColumn*) override {}
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportErrorBox(TdxErrorBox*) override {}
  void ExportLineNumberBox(TdxLineNumberBox*) override {}
  void ExportBookmarkStartBox(TdxBookmarkStartBox*) override {}
  void ExportBookmarkEndBox(TdxBookmarkEndBox*) override {}
  void ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) override {}
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t, int32_t) override {}
  void ExportTableCell(TdxTableCellViewInfo*) override {}
  void ExportTableRow(TdxTableRowViewInfoBase*) override {}
  void ExportCustomMarkBox(TdxCustomMarkBox*) override {}
  void ExportFloatingObjectBox(TdxFloatingObjectBox*) override {}
  void ExportParagraphFrameBox(TdxParagraphFrameBox*) override {}
  bool IsAnchorVisible(TdxTableCellVerticalAnchor*) override { return false; }
  bool IsTableRowVisible(TdxTableRowViewInfoBase*) override { return false; }

private:
  // Runs AExport with the row's bounds and its paragraph's piece table,
  // restoring the piece table on every exit.
  template <class F>
  void WithRow(TdxSimpleRow* ARow, F&& AExport);
  void ExportText(TdxBox* ABox);
  void AddSingleCharacter(TdxBox* ABox);
  void AddCharacter(TdxBox* ABox, int32_t AIndex, int32_t ALeft, int32_t ARight);

  TdxCustomDocumentModel* FDocumentModel;
  TdxCharacterBoxCollection* FChars;
  TdxBoxMeasurer* FMeasurer;
  TdxSimplePieceTable* FPieceTable;
  TRect FRowBounds;
};

} // namespace zendrel
