// Turns a print layout into bricks: one page brick per page, with a brick
// for every box that shows on paper, created in the order the layout walk
// meets the boxes so that later bricks paint over earlier ones. Nothing is
// painted here: fills become rectangle bricks and pattern lines line bricks.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/PatternLinePaintingSupport.h"
#include "platform/core/Matrix.h"

namespace zendrel {

class IdxPatternLinePaintingSupport;
class TdxBoxMeasurer;
class TdxLineBrick;
class TdxOfficeTextBrick;
class TdxPrintingDocumentExporter;
class TdxReportCell;
class TdxRichEditControlReportLink;

// Lines drawn through it become line bricks of the exporter's container.
class TdxHorizontalPrinterCharacterLinePainter : public NonCountedObject,
                                                 public IdxCharacterLinePainter {
public:
  explicit TdxHorizontalPrinterCharacterLinePainter(TdxPrintingDocumentExporter* AExporter)
      : FExporter(AExporter) {}
  virtual bool Horizontal() const { return true; }

#define ZENDREL_DECLARE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                               \
  void DrawUnderline(TdxUnderline##Name* AUnderline, const TdxRectF& ABounds,                      \
                     TdxAlphaColor AColor) override;
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DECLARE_DRAW_UNDERLINE)
#undef ZENDREL_DECLARE_DRAW_UNDERLINE
  void DrawStrikeout(TdxStrikeoutSingle*, const TdxRectF&, TdxAlphaColor) override {}
  void DrawStrikeout(TdxStrikeoutDouble*, const TdxRectF&, TdxAlphaColor) override {}

private:
  void AddLine(TdxRichEditUnderlineType AType, const TdxRectF& ABounds, TdxAlphaColor AColor);
  TdxPrintingDocumentExporter* FExporter;
};

class TdxVerticalPrinterCharacterLinePainter : public TdxHorizontalPrinterCharacterLinePainter {
public:
  using TdxHorizontalPrinterCharacterLinePainter::TdxHorizontalPrinterCharacterLinePainter;
  bool Horizontal() const override { return false; }
};

// What the table border and corner painters draw through.
class TdxPrinterPainterWrapper : public NonCountedObject, public IdxPainterWrapper {
public:
  explicit TdxPrinterPainterWrapper(TdxPrintingDocumentExporter* AExporter)
      : FExporter(AExporter) {}
  IdxCharacterLinePainter* HorizontalLinePainter() override;
  IdxCharacterLinePainter* VerticalLinePainter() override;
  void SnapWidths(float*, int32_t) override {}
  void SnapHeights(float*, int32_t) override {}
  void FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) override;
  TdxPointF GetSnappedPoint(const TdxPointF& APoint) override;

private:
  TdxPrintingDocumentExporter* FExporter;
};

// What the exporter hands its base: lines and fills are never drawn
// through it.
class TdxEmptyPatternLinePaintingSupport : public NonCountedObject,
                                           public IdxPatternLinePaintingSupport {
public:
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) override;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) override;
  void ReleasePen(std::unique_ptr<TdxGPColorPen>) override {}
  std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) override;
  void ReleaseBrush(std::unique_ptr<TdxGPBrush>) override {}
  void DrawLine(const TdxGPPen*, float, float, float, float) override {}
  void DrawLines(const TdxGPPen*, const std::vector<TdxPointF>&) override {}
};

class TdxPrintingDocumentExporter : public TdxBoundedDocumentLayoutExporter {
public:
  // The widest or highest picture a rotated object is drawn into.
  static constexpr int32_t MaxRotatedPictureSide = 8192;

  TdxPrintingDocumentExporter(TdxDocumentModel* ADocumentModel, const TdxTextColors& ATextColors);
  ~TdxPrintingDocumentExporter() override;

  // Every page of the layout into the link's report.
  void Export(TdxDocumentLayout* ALayout, TdxRichEditControlReportLink* ALink);

  TdxReportCell* ContainerCell() const { return FContainerCell; }
  TdxReportCell* PageCell() const { return FPageCell; }
  TdxHorizontalPrinterCharacterLinePainter* HorizontalPrinterLinePainter() {
    return FHorizontalPrinterLinePainter.get();
  }
  TdxVerticalPrinterCharacterLinePainter* VerticalPrinterLinePainter() {
    return FVerticalPrinterLinePainter.get();
  }
  // The printing system's colour of a model colour: none for the empty
  // colour, black for the automatic one, the opaque RGB otherwise.
  static TdxAlphaColor ToReportColor(TdxAlphaColor AColor);

  // Nothing paints: asking for a painter is a fault.
  TdxPainter* Painter() const override;
  // None: the printer line painters draw instead.
  std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateHorizontalLinePainter(IdxPatternLinePaintingSupport* ASupport) override;
  std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateVerticalLinePainter(IdxPatternLinePaintingSupport* ASupport) override;
  TRect GetDrawingBounds(const TRect& ABounds) override { return ABounds; }
  bool IsValidBounds(const TRect& ABounds) override;
  void FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) override;

  virtual void ApplyPageBackground();
  virtual void ExportPageContent(TdxPage* APage);

  void ExportPage(TdxPage* APage) override;
  void ExportRow(TdxRow* ARow) override;
  void ExportTextBox(TdxTextBox* ABox) override;
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override;
  void ExportHyphenBox(TdxHyphenBox* ABox) override;
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override;
  void ExportLineNumberBox(TdxLineNumberBox* ABox) override;
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportHighlightArea(const TdxHighlightArea& AArea) override;
  void ExportUnderlineBox(TdxSimpleRow* ARow, TdxUnderlineBox* AUnderlineBox) override;
  void ExportStrikeoutBox(TdxSimpleRow* ARow, TdxUnderlineBox* AStrikeoutBox) override;
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override;
  void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) override;
  void ExportFloatingObjectShape(TdxFloatingObjectBox* ABox, TdxShape* AShape) override;
  void ExportFloatingObjectPicture(TdxFloatingObjectBox* ABox,
                                   TdxOfficeImageReference* APicture) override;
  void ExportFloatingObjectTextBox(TdxFloatingObjectBox* ABox,
                                   TdxTextBoxFloatingObjectContent* AContent,
                                   TdxDocumentLayout* ALayout) override;
  void ExportParagraphFrameTextBox(TdxParagraphFrameBox* ABox, TdxDocumentLayout* ALayout) override;
  void ExportTableRow(TdxTableRowViewInfoBase* ARow) override;
  void ExportTableCell(TdxTableCellViewInfo* ACell) override;
  void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds) override;
  void ExportTableBorderCorner(TdxCornerViewInfoBase* ACorner, int32_t AX, int32_t AY) override;

private:
  TdxOfficeTextBrick* AddTextBrick(TdxBox* ABox, const String& AText, const TRect& ABounds);
  template <class TLine, class TCreate>
  void ExportCharacterLineBrick(TdxUnderlineBox* ABox, TLine* ALine, TdxAlphaColor AColor,
                                TCreate ACreate);
  void ExportRotatedFloatingObject(TdxFloatingObjectBox* ABox, const TdxGPMatrix& ATransform);
  void ExportLayoutContent(TdxSimplePieceTable* APieceTable, TdxDocumentLayout* ALayout);
  // One screen pixel in layout units.
  int32_t ScreenPixel() const;

  TdxReportCell* FPageCell = nullptr;
  TdxReportCell* FContainerCell = nullptr;
  TdxBoxMeasurer* FMeasurer = nullptr;
  TdxRichEditControlReportLink* FLink = nullptr;
  std::unique_ptr<TdxHorizontalPrinterCharacterLinePainter> FHorizontalPrinterLinePainter;
  std::unique_ptr<TdxVerticalPrinterCharacterLinePainter> FVerticalPrinterLinePainter;
};

} // namespace zendrel
