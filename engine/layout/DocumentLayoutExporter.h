// The walk over a laid-out page every drawing exporter shares. It decides
// the order in which the parts of a page are visited (for each of header,
// footer and body: objects behind the text, the text, objects in front,
// frames; inside a column: frames, table fills, text, table borders), keeps
// the clip and the piece table in step with what is visited, and remembers
// which colour was filled under each spot so text can stand out from it
// without reading pixels back. It draws nothing itself; every temporary
// change it makes is undone on every exit, also when a drawing call raises.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/layout/LayoutExporter.h"
#include "platform/core/Rect.h"

namespace zendrel {

class TdxDocumentLayout;
struct TdxHighlightArea;
class TdxDocumentModel;
class TdxPainter;
class TdxParagraphFrameBoxList;
class TdxFloatingObjectBoxList;
class TdxSimplePieceTable;
class TdxTextBoxFloatingObjectContent;
class TdxShape;
class TdxOfficeImageReference;

struct TdxBackgroundItem {
  TdxAlphaColor Color = 0;
  TRect Bounds;
};

// The fills of one element (the whole export, a column, a text box).
class TdxBackgroundLayer {
public:
  void SetBackColor(TdxAlphaColor AColor, const TRect& ABounds);
  void UpdateBounds(const TRect& ABounds);
  // The newest fill that touches ABounds; none when no fill does.
  std::optional<TdxAlphaColor> GetBackColor(const TRect& ABounds) const;
  const TRect& LayerBounds() const { return FLayerBounds; }

private:
  std::vector<TdxBackgroundItem> FBackgroundItems;
  TRect FLayerBounds;
};

// Rectangles touching at an edge count as meeting.
bool RectanglesTouch(const TRect& A, const TRect& B);
// The clip that stands for "nothing clipped".
bool IsInfiniteClip(const TdxRectF& ARect);

class TdxDocumentLayoutExporter : public NonCountedObject, public IdxDocumentLayoutExporter {
public:
  explicit TdxDocumentLayoutExporter(TdxDocumentModel* ADocumentModel);
  ~TdxDocumentLayoutExporter() override;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxSimplePieceTable* AValue) { FPieceTable = AValue; }
  virtual bool ShowWhitespace() const { return FShowWhitespace; }
  virtual void SetShowWhitespace(bool AValue) { FShowWhitespace = AValue; }
  int32_t MinReadableTextHeight() const { return FMinReadableTextHeight; }
  void SetMinReadableTextHeight(int32_t AValue) { FMinReadableTextHeight = AValue; }
  TdxAlphaColor CurrentBackColor() const { return FCurrentBackColor; }
  void SetCurrentBackColor(TdxAlphaColor AValue) { FCurrentBackColor = AValue; }
  TdxAlphaColor CurrentCellBackColor() const { return FCurrentCellBackColor; }
  void SetCurrentCellBackColor(TdxAlphaColor AValue) { FCurrentCellBackColor = AValue; }
  TdxRow* CurrentRow() const { return FCurrentRow; }
  TdxTableCellViewInfo* CurrentCell() const { return FCurrentCell; }
  virtual TdxPainter* Painter() const = 0;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  const TdxRectF& ColumnClipBounds() const { return FColumnClipBounds; }
  void SetColumnClipBounds(const TdxRectF& AValue) { FColumnClipBounds = AValue; }
  int32_t BackgroundLayerCount() const { return int32_t(FBackgroundLayers.size()); }

  // ---- Clip, rows, cells ----
  // Nothing measures through this yet (each export reads the box's own
  // bounds); it stays for exporters that draw a box elsewhere.
  virtual TRect GetBoxBounds(TdxBox* ABox);
  virtual void SetCurrentCell(TdxTableCellViewInfo* ACell) { FCurrentCell = ACell; }
  virtual int32_t GetLastRowBoxIndex(TdxSimpleRow* ARow);
  virtual void RestoreClipBounds(const TdxRectF& AClipBounds);
  virtual TdxRectF ApplyClipBounds(const TdxRectF& AClipBounds);
  virtual void RestoreClipBoundsCore(const TdxRectF& AClipBounds);
  virtual TdxRectF GetClipBounds() { return TdxRectF{}; }
  virtual void SetClipBounds(const TdxRectF&) {}
  virtual TdxRectF GetIntersectedClipBounds(const TdxRectF& AOldClipBounds,
                                            const TdxRectF& ABounds);
  virtual void FinishExport() {}
  virtual bool IsValidBounds(const TRect&) { return true; }
  virtual void EndExportPageArea() {}
  virtual void EndExportRow() {}
  virtual bool PushBoxRotation(TdxBox*) { return true; }
  virtual void PopBoxRotation(bool) {}
  virtual void ExportColumnRows(TdxColumn* AColumn);
  virtual void
  ExportColumnParagraphFrames(TdxColumn* AColumn,
                              const std::function<bool(TdxParagraphFrameBox*)>& AWhere);
  virtual void ExportParagraphFrames(TdxParagraphFrameBoxList* AFrames,
                                     TdxSimplePieceTable* APieceTable);
  virtual void ExportColumnParagraphFrame(TdxParagraphFrameBox* AFrame);
  virtual void ExportParagraphFrameInRow(TdxParagraphFrameBox* AFrame);
  virtual void SetCurrentRow(TdxRow* ARow);
  virtual bool IsRowVisible(TdxRow*) { return true; }
  virtual void ApplyCellClipBounds(const TdxRectF& ABounds) { SetClipBounds(ABounds); }
  // A cell's clip goes back through the column's restore; nothing gives one
  // back on its own yet (the next row sets the column clip again).
  virtual void RestoreCellClipBounds(const TdxRectF& AClipBounds) {
    RestoreClipBounds(AClipBounds);
  }
  virtual void ExportCurrentRow();
  virtual void ExportCurrentRowBoxes();
  virtual void ExportRowUnderlineBoxes();
  virtual void ExportRowStrikeoutBoxes();
  virtual TdxRectF ApplyHeaderFooterClipBounds(const TdxRectF& ABounds) {
    return IntersectClipBounds(ABounds);
  }
  virtual void RestoreHeaderFooterClipBounds(const TdxRectF& AClipBounds) {
    RestoreClipBounds(AClipBounds);
  }
  virtual void ExportHeaderFooterArea(TdxPageArea* AArea);
  // Borders and corners of the column's tables.
  virtual void ExportColumnTables(TdxColumn* AColumn);
  // Row and cell fills of the column's tables.
  virtual void ExportColumnTablesBackground(TdxColumn* AColumn);
  virtual void ExportUprightTextBox(TdxFloatingObjectBox* ABox);
  virtual bool ExportParagraphFrameContent(TdxParagraphFrameBox* AFrame);
  virtual bool ShouldExportComments(TdxPage*) { return true; }
  virtual void BeginExportComments(TdxPage*) {}
  virtual void ExportParagraphFrameShape(TdxParagraphFrameBox*, TdxShape*) {}
  // A framed paragraph carries no picture of its own, so nothing calls this
  // yet; the hook stays beside the shape and text box ones.
  virtual void ExportParagraphFramePicture(TdxParagraphFrameBox*, TdxOfficeImageReference*) {}
  virtual void ExportParagraphFrameTextBox(TdxParagraphFrameBox*, TdxDocumentLayout*) {}
  virtual void ExportPageHeader(TdxPage* APage);
  virtual void ExportPageMainAreas(TdxPage* APage);
  virtual void ExportPageFooter(TdxPage* APage);
  virtual void ExportParagraphFramePage(TdxPage* APage, const TdxRectF& APageClipBounds,
                                        bool AExportContent);
  virtual bool BeginExportCompositeObject(const TRect& ABounds, TdxSimplePieceTable* APieceTable,
                                          TdxRectF& AOldClipBounds, TdxRectF& AClipBounds,
                                          TdxSimplePieceTable*& AOldPieceTable);
  virtual void EndExportCompositeObject(const TdxRectF&, TdxSimplePieceTable*) {}
  virtual void ExportFloatingObjectShape(TdxFloatingObjectBox*, TdxShape*) {}
  virtual void ExportFloatingObjectPicture(TdxFloatingObjectBox*, TdxOfficeImageReference*) {}
  virtual void ExportFloatingObjectTextBox(TdxFloatingObjectBox*, TdxTextBoxFloatingObjectContent*,
                                           TdxDocumentLayout*) {}
  virtual bool ExportRotatedContent(TdxFloatingObjectBox* ABox);
  virtual bool ExportRotatedContent(TdxParagraphFrameBox* ABox);
  virtual void ExportHighlightArea(const TdxHighlightArea&) {}
  virtual TRect GetDrawingBounds(const TRect& ABounds) { return ABounds; }

  // ---- The tree (IdxDocumentLayoutExporter) ----
  void ExportPage(TdxPage* APage) override;
  void ExportPageArea(TdxPageArea* APageArea) override;
  void ExportColumn(TdxColumn* AColumn) override;
  // A simple row is no part of a page: reaching one is a broken invariant.
  void ExportSimpleRow(TdxSimpleRow* ARow) override;
  void ExportRow(TdxRow* ARow) override;
  void ExportTextBox(TdxTextBox*) override {}
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox*) override {}
  void ExportHyphenBox(TdxHyphenBox*) override {}
  void ExportInlinePictureBox(TdxInlinePictureBox*) override {}
  void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) override;
  void ExportSpaceBox(TdxBox*) override {}
  void ExportTabSpaceBox(TdxTabSpaceBox*) override {}
  void ExportLineBreakBox(TdxLineBreakBox*) override {}
  void ExportParagraphMarkBox(TdxParagraphMarkBox*) override {}
  void ExportSectionMarkBox(TdxSectionMarkBox*) override {}
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportErrorBox(TdxErrorBox*) override {}
  void ExportBookmarkStartBox(TdxBookmarkStartBox*) override {}
  void ExportBookmarkEndBox(TdxBookmarkEndBox*) override {}
  void ExportCustomMarkBox(TdxCustomMarkBox*) override {}
  void ExportSeparatorBox(TdxSeparatorBox*) override {}
  void ExportPageBreakBox(TdxPageBreakBox*) override {}
  void ExportColumnBreakBox(TdxColumnBreakBox*) override {}
  void ExportNumberingListBox(TdxNumberingListBox*) override {}
  void ExportLineNumberBox(TdxLineNumberBox*) override {}
  void ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) override {}
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t, int32_t) override {}
  void ExportTableCell(TdxTableCellViewInfo*) override {}
  void ExportTableRow(TdxTableRowViewInfoBase*) override {}
  void ExportParagraphFrameBox(TdxParagraphFrameBox* ABox) override;
  bool IsAnchorVisible(TdxTableCellVerticalAnchor*) override { return true; }
  bool IsTableRowVisible(TdxTableRowViewInfoBase*) override { return true; }

  // ---- Background layers ----
  void SetBackColor(TdxAlphaColor AColor, const TRect& ABounds);
  void PushBackgroundLayer();
  void PopBackgroundLayer();
  // The newest fill under ABounds from the top layer down; 0 when none.
  TdxAlphaColor GetBackColor(const TRect& ABounds) const;
  // The current cell's colour unless it is empty or transparent.
  TdxAlphaColor GetActualBackColor(const TRect& ABounds) const;

  // Intersects the clip with ABounds and answers the clip before.
  TdxRectF IntersectClipBounds(const TdxRectF& ABounds);
  TdxRectF GetHeaderFooterClipBounds(const TRect& AAreaBounds);
  String GetBoxText(TdxBox* ABox) const;
  // Clips to the cell and makes it and its colour current; answers the clip
  // before, which EndExportTableCell restores.
  TdxRectF BeginExportTableCell(TdxTableCellViewInfo* ACell);
  void EndExportTableCell(const TdxRectF& AClipBounds);
  // The area's piece table becomes the exporter's until restored (the
  // layout API's page painter draws areas one by one).
  void ApplyActivePieceTable(TdxPageArea* APageArea);
  void RestorePieceTable();

protected:
  void ExportPageAreaCore(TdxPage* APage, TdxSimplePieceTable* APieceTable,
                          const std::function<void()>& AAction);
  void ExportFloatingObjects(TdxFloatingObjectBoxList* AFloatingObjects,
                             TdxSimplePieceTable* APieceTable);
  void ExportPageHeaderFooterBase(TdxPageArea* APageArea);
  void ApplyCurrentRowTableCellClipping(TdxRow* ARow);

private:
  TdxRectF FColumnClipBounds;
  TdxSimplePieceTable* FPieceTable;
  int32_t FMinReadableTextHeight = 0;
  TdxAlphaColor FCurrentBackColor = 0;
  TdxAlphaColor FCurrentCellBackColor = 0;
  TdxRow* FCurrentRow = nullptr;
  TdxTableCellViewInfo* FCurrentCell = nullptr;
  TdxDocumentModel* FDocumentModel;
  bool FShowWhitespace = false;
  bool FReadOnly = false;
  std::vector<std::unique_ptr<TdxBackgroundLayer>> FBackgroundLayers;
};

} // namespace zendrel
