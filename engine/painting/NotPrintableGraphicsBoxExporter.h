// What is shown on screen but never printed, drawn in a second, lighter
// walk over each page after its content: brackets at bookmark ends, dashed
// grid lines where table borders are invisible, dotted lines under hidden
// text and dotted frames around special text. It works in device pixels,
// so pens and dashes stay whole pixels at any zoom. Custom marks are not
// drawn: their rectangles go to the custom mark exporter, when one is given.
#pragma once

#include <memory>

#include "engine/layout/DocumentLayoutExporter.h"

namespace zendrel {

class IdxCustomMarkExporter;
class TdxCustomMarkBoxCollection;
class TdxGPPen;
class TdxNotPrintableGraphicsBoxExporter;
class TdxTableViewInfo;
class TdxVisitableDocumentIntervalBox;

class TdxBookmarkBoxExporter {
public:
  static constexpr int32_t BookmarkBoxWidth = 4;
  static constexpr int32_t PenWidth = 2;

  explicit TdxBookmarkBoxExporter(TdxNotPrintableGraphicsBoxExporter* AExporter)
      : FExporter(AExporter) {}
  virtual ~TdxBookmarkBoxExporter() = default;

  // An opening bracket at a bookmark's start, a closing one at its end;
  // nothing for marks of other intervals.
  void ExportBookmarkStartBox(TdxVisitableDocumentIntervalBox* ABox);
  void ExportBookmarkEndBox(TdxVisitableDocumentIntervalBox* ABox);
  void ExportBookmarkBoxCore(TdxVisitableDocumentIntervalBox* ABox, int32_t ABracketWidth);

private:
  TdxNotPrintableGraphicsBoxExporter* FExporter;
};

class TdxTableNotPrintableBorderExporter {
public:
  static constexpr int32_t PenWidth = 1;

  explicit TdxTableNotPrintableBorderExporter(TdxNotPrintableGraphicsBoxExporter* AExporter)
      : FExporter(AExporter) {}
  // A dashed blue line on the first side of the border, in the order left,
  // right, top, bottom.
  void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds);

private:
  TdxNotPrintableGraphicsBoxExporter* FExporter;
};

class TdxNotPrintableGraphicsBoxExporter : public TdxDocumentLayoutExporter {
public:
  // ACustomMarkExporter may be null; it is not owned.
  TdxNotPrintableGraphicsBoxExporter(TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
                                     IdxCustomMarkExporter* ACustomMarkExporter = nullptr);
  ~TdxNotPrintableGraphicsBoxExporter() override;

  TdxPainter* Painter() const override { return FPainter; }
  IdxCustomMarkExporter* CustomMarkExporter() const { return FCustomMarkExporter; }
  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo; }

  virtual std::unique_ptr<TdxBookmarkBoxExporter> CreateBookmarkExporter();
  // A layout rectangle in device pixels.
  virtual TRect GetPixelBounds(const TRect& ABounds) = 0;
  virtual float LayoutToPixelLength(float ALength) = 0;
  virtual void ExportRowBookmarks();
  virtual void ExportRowRangePermissions();
  virtual void ExportCustomMarkBoxes(TdxCustomMarkBoxCollection* ABoxes);
  virtual void ExportHiddenTextUnderlines();
  virtual void ExportSpecialTextFrames();
  virtual void DrawSpecialTextFrame(TdxBox* ABox, const TdxGPPen* APen);
  // Where a layout rectangle of the current page ends up in the surface's
  // pixels before its transform; here the page-relative pixel rectangle.
  virtual TRect GetPhysicalBounds(const TRect& ABounds) { return GetPixelBounds(ABounds); }
  virtual void ExportCustomMarkBoxCore(TdxCustomMarkBox* ABox);

  static bool IsTableBorderInvisible(TdxTableBorderViewInfoBase* ABorder);

  // Columns only: line numbers are printed.
  void ExportPageArea(TdxPageArea* APageArea) override;
  // Rows, then the tables' borders; no frames and no fills.
  void ExportColumn(TdxColumn* AColumn) override;
  void ExportRow(TdxRow* ARow) override;
  void ExportBookmarkStartBox(TdxBookmarkStartBox* ABox) override;
  void ExportBookmarkEndBox(TdxBookmarkEndBox* ABox) override;
  void ExportCustomMarkBox(TdxCustomMarkBox* ABox) override;
  void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds) override;
  bool PushBoxRotation(TdxBox* ABox) override;
  void PopBoxRotation(bool APushed) override;
  void ExportFloatingObjectTextBox(TdxFloatingObjectBox* ABox,
                                   TdxTextBoxFloatingObjectContent* AContent,
                                   TdxDocumentLayout* ALayout) override;

protected:
  // Whether ExportRow finds anything in the row: bookmarks, permissions,
  // custom marks (with an exporter for them), hidden or special text. A
  // descendant whose ExportRow hooks draw more widens it, or its rows are
  // passed over.
  virtual bool HasMarks(TdxRow* ARow) const;
  // Dots of FLineWidth every FDotStep pixels from (AX1, AY1) to (AX2, AY2),
  // which run along one axis.
  void DrawDottedLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2);

private:
  TdxPainter* FPainter;
  IdxCustomMarkExporter* FCustomMarkExporter;
  std::unique_ptr<TdxBookmarkBoxExporter> FBookmarkExporter;
  std::unique_ptr<TdxTableNotPrintableBorderExporter> FTableBorderExporter;
  TdxTableViewInfo* FTableViewInfo = nullptr;
  float FLineWidth = 0;
  float FDotStep = 0;
};

// The screen's walk: the zoom scales layout rectangles before they become
// pixels, and clips convert both ways.
class TdxWinFormsNotPrintableGraphicsBoxExporter : public TdxNotPrintableGraphicsBoxExporter {
public:
  TdxWinFormsNotPrintableGraphicsBoxExporter(TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
                                             float AScaleFactor,
                                             IdxCustomMarkExporter* ACustomMarkExporter = nullptr);

  float ScaleFactor() const { return FScaleFactor; }

  TRect GetPixelBounds(const TRect& ABounds) override;
  // Lengths are given in pixels already.
  float LayoutToPixelLength(float ALength) override { return ALength; }
  TdxRectF GetClipBounds() override;
  void SetClipBounds(const TdxRectF& AClipBounds) override;

private:
  float FScaleFactor;
};

} // namespace zendrel
