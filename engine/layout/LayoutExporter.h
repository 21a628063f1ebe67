// The visitor over the box tree. Painters and exporters implement it; every
// box hands itself to the operation of its own kind and never draws itself.
#pragma once

#include <cstdint>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBookmarkStartBox;
class TdxBookmarkEndBox;
class TdxColumn;
class TdxColumnBreakBox;
class TdxCornerViewInfoBase;
class TdxCustomMarkBox;
class TdxErrorBox;
class TdxFloatingObjectBox;
class TdxHyphenBox;
class TdxInlinePictureBox;
class TdxLayoutDependentTextBox;
class TdxLineBreakBox;
class TdxLineNumberBox;
class TdxNumberingListBox;
class TdxPage;
class TdxPageArea;
class TdxPageBreakBox;
class TdxParagraphFrameBox;
class TdxParagraphMarkBox;
class TdxRow;
class TdxSectionMarkBox;
class TdxSeparatorBox;
class TdxSimpleRow;
class TdxSpecialTextBox;
class TdxTabSpaceBox;
class TdxTableBorderViewInfoBase;
class TdxTableCellVerticalAnchor;
class TdxTableCellViewInfo;
class TdxTableRowViewInfoBase;
class TdxTextBox;
class TdxBox;
class TdxUnderlineBox;

// What the boxes of text rows need: text, spaces, marks, pictures and the
// decorations of a simple row.
class IdxSimpleDocumentLayoutExporter : public virtual IInterface {
public:
  virtual void ExportSimpleRow(TdxSimpleRow* ARow) = 0;
  virtual void ExportTextBox(TdxTextBox* ABox) = 0;
  virtual void ExportSpecialTextBox(TdxSpecialTextBox* ABox) = 0;
  virtual void ExportHyphenBox(TdxHyphenBox* ABox) = 0;
  virtual void ExportInlinePictureBox(TdxInlinePictureBox* ABox) = 0;
  // Both space box kinds.
  virtual void ExportSpaceBox(TdxBox* ABox) = 0;
  virtual void ExportLineBreakBox(TdxLineBreakBox* ABox) = 0;
  virtual void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) = 0;
  virtual void ExportUnderlineBox(TdxSimpleRow* ARow, TdxUnderlineBox* AUnderlineBox) = 0;
  virtual void ExportStrikeoutBox(TdxSimpleRow* ARow, TdxUnderlineBox* AStrikeoutBox) = 0;
  virtual void ExportErrorBox(TdxErrorBox* AErrorBox) = 0;
  virtual void ExportSeparatorBox(TdxSeparatorBox* ABox) = 0;
};

// The whole tree: pages down to special boxes, tables and floating objects.
class IdxDocumentLayoutExporter : public virtual IdxSimpleDocumentLayoutExporter {
public:
  static constexpr Guid IID = Guid::Parse("{98C913CD-C8DE-46B9-B799-0003D135DAC6}");

  virtual void ExportPage(TdxPage* APage) = 0;
  virtual void ExportPageArea(TdxPageArea* APageArea) = 0;
  virtual void ExportColumn(TdxColumn* AColumn) = 0;
  virtual void ExportRow(TdxRow* ARow) = 0;
  virtual void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) = 0;
  virtual void ExportTabSpaceBox(TdxTabSpaceBox* ABox) = 0;
  virtual void ExportNumberingListBox(TdxNumberingListBox* ABox) = 0;
  virtual void ExportPageBreakBox(TdxPageBreakBox* ABox) = 0;
  virtual void ExportColumnBreakBox(TdxColumnBreakBox* ABox) = 0;
  virtual void ExportSectionMarkBox(TdxSectionMarkBox* ABox) = 0;
  virtual void ExportLineNumberBox(TdxLineNumberBox* ABox) = 0;
  virtual void ExportBookmarkStartBox(TdxBookmarkStartBox* ABox) = 0;
  virtual void ExportBookmarkEndBox(TdxBookmarkEndBox* ABox) = 0;
  virtual void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds) = 0;
  virtual void ExportTableBorderCorner(TdxCornerViewInfoBase* ACorner, int32_t AX, int32_t AY) = 0;
  virtual void ExportTableCell(TdxTableCellViewInfo* ACell) = 0;
  virtual void ExportTableRow(TdxTableRowViewInfoBase* ARow) = 0;
  virtual void ExportCustomMarkBox(TdxCustomMarkBox* ABox) = 0;
  virtual void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) = 0;
  virtual void ExportParagraphFrameBox(TdxParagraphFrameBox* ABox) = 0;
  virtual bool IsAnchorVisible(TdxTableCellVerticalAnchor* AAnchor) = 0;
  virtual bool IsTableRowVisible(TdxTableRowViewInfoBase* ARow) = 0;
};

// The wider face of an exporter handed over as the simple one; an exporter
// without it is a broken invariant and raises the invalid-cast error.
IdxDocumentLayoutExporter* FullExporter(IdxSimpleDocumentLayoutExporter* AExporter);

} // namespace zendrel
