// The exporters that draw a page on a painter. The bounded exporter adds
// the area being exported (every rectangle is moved by its top-left
// corner), the visible part, the automatic text colours and the pattern
// line painters, and draws underlines and strikeouts. The graphics exporter
// draws every box kind: text, list numbers and line numbers, highlights,
// floating objects with their rotation and text boxes, frames, pictures;
// text of a piece table other than the one being edited is faded towards
// white. What depends on the platform (pictures, tab leaders, mark glyphs,
// the line-break arrow) goes through an adapter.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/LinePatterns.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/DocumentLayoutExporter.h"

namespace zendrel {

class IdxPatternLinePaintingSupport;
class TdxGraphicsDocumentLayoutExporter;
class TdxGraphicsDocumentLayoutExporterWhitespaceStrategy;
class TdxRichEditPatternLinePainter;
class TdxFloatingObjectAnchorRun;
class TdxRowCollection;
class TdxSimpleParagraph;
class TdxSingleCharacterMarkBox;
enum class TdxRichEditTabLeaderType : uint8_t;

class TdxBoundedDocumentLayoutExporter : public TdxDocumentLayoutExporter,
                                         public IdxCharacterLinePainter {
public:
  // ALinePaintingSupport is what the line painters draw through (not
  // owned); they are made on first use.
  TdxBoundedDocumentLayoutExporter(TdxDocumentModel* ADocumentModel, const TRect& ABounds,
                                   IdxPatternLinePaintingSupport* ALinePaintingSupport,
                                   const TdxTextColors& ATextColors);
  ~TdxBoundedDocumentLayoutExporter() override;

  const TRect& Bounds() const { return FBounds; }
  const TRect& VisibleBounds() const { return FVisibleBounds; }
  void SetVisibleBounds(const TRect& AValue) { FVisibleBounds = AValue; }
  const TdxTextColors& TextColors() const { return FTextColors; }
  TdxRichEditPatternLinePainter* HorizontalLinePainter();
  TdxRichEditPatternLinePainter* VerticalLinePainter();

  virtual std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateHorizontalLinePainter(IdxPatternLinePaintingSupport* ASupport) = 0;
  virtual std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateVerticalLinePainter(IdxPatternLinePaintingSupport* ASupport) = 0;
  virtual TPoint Offset() const { return TPoint{FBounds.Left, FBounds.Top}; }
  virtual Char GetTabLeaderCharacter(TdxRichEditTabLeaderType ALeaderType);
  virtual int32_t GetTabLeaderCharacterWidth(TdxTabSpaceBox* ABox);
  // Leaders are drawn as characters, so nothing asks these two yet; they
  // stay for an exporter that draws a leader as a line.
  virtual bool IsMiddleTabLeader(TdxTabSpaceBox* ABox);
  virtual TdxRichEditUnderlineType GetTabLeaderUnderlineType(TdxTabSpaceBox* ABox);
  virtual void ExportRowHighlights(TdxRow* ARow);
  virtual bool RowHasHighlights(TdxRow* ARow);
  virtual String GetTabLeaderText(TdxTabSpaceBox* ABox);
  virtual void ExportCurrentRowHighlights();

  TRect GetDrawingBounds(const TRect& ABounds) override;
  bool IsValidBounds(const TRect& ABounds) override;
  void ExportColumnRows(TdxColumn* AColumn) override;
  void ExportUnderlineBox(TdxSimpleRow* ARow, TdxUnderlineBox* AUnderlineBox) override;
  void ExportStrikeoutBox(TdxSimpleRow* ARow, TdxUnderlineBox* AStrikeoutBox) override;

  // -1: no outline.
  int32_t GetShapeOutlinePenWidth(TdxFloatingObjectAnchorRun* ARun, TdxFloatingObjectBox* ABox);
  // Index 0 is the list number when the row has one.
  TdxBox* GetRowBoxConsideringNumberingListBox(TdxSimpleRow* ARow, int32_t AIndex);
  void DrawPatternLine(const TdxRectF& ABounds, TdxAlphaColor AColor,
                       const std::vector<float>& APattern);

  // The colour as drawn: faded for a piece table not being edited.
  virtual TdxAlphaColor ApplyInactivePieceTableColor(TdxAlphaColor AColor) { return AColor; }

  // ---- Frames: backgrounds and borders ----
  // A frame with its own layout fills and borders its rows; another one its
  // content bounds.
  void ExportParagraphFrameShape(TdxParagraphFrameBox* ABox, TdxShape* AShape) override;
  virtual void FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) = 0;
  void DrawParagraphBackground(const TRect& AActualBounds, TdxRowCollection* ARows);
  // The paragraph's borders drawn as table borders, with their corners.
  void DrawParagraphBordersWithCorners(const TRect& ABounds, TdxSimpleParagraph* AParagraph);
  void DrawParagraphBorders(const TRect& ABounds, TdxSimpleParagraph* AParagraph);
  void DrawParagraphBordersCorners(const TRect& ABounds, TdxSimpleParagraph* AParagraph);
  // One bordered box around each run of rows outside tables.
  void DrawParagraphBordersWithoutTableBounds(const TRect& AActualBounds,
                                              TdxSimpleParagraph* AParagraph,
                                              TdxRowCollection* ARows);
  static int32_t GetActualBoxHeight(const TRect& AActualBounds, TdxRowCollection* ARows,
                                    TdxRow* ARow, const TRect& ARowBounds);

#define ZENDREL_DECLARE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                               \
  void DrawUnderline(TdxUnderline##Name* AUnderline, const TdxRectF& ABounds,                      \
                     TdxAlphaColor AColor) override;
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DECLARE_DRAW_UNDERLINE)
#undef ZENDREL_DECLARE_DRAW_UNDERLINE
  void DrawStrikeout(TdxStrikeoutSingle* AStrikeout, const TdxRectF& ABounds,
                     TdxAlphaColor AColor) override;
  void DrawStrikeout(TdxStrikeoutDouble* AStrikeout, const TdxRectF& ABounds,
                     TdxAlphaColor AColor) override;

private:
  // One body for underlines and strikeouts: the line of the owning box's
  // pattern, clipped to the line's clip bounds.
  template <class TLine>
  void ExportCharacterLine(TdxSimpleRow* ARow, TdxUnderlineBox* ABox, TLine* ALine,
                           TdxAlphaColor AColor);

  TRect FBounds;
  TRect FVisibleBounds;
  TdxTextColors FTextColors;
  IdxPatternLinePaintingSupport* FLinePaintingSupport;
  std::unique_ptr<TdxRichEditPatternLinePainter> FHorizontalLinePainter;
  std::unique_ptr<TdxRichEditPatternLinePainter> FVerticalLinePainter;
};

// What depends on the drawing platform.
class TdxGraphicsDocumentLayoutExporterAdapter {
public:
  virtual ~TdxGraphicsDocumentLayoutExporterAdapter() = default;
  virtual void ExportInlinePictureBox(TdxGraphicsDocumentLayoutExporter* AExporter,
                                      TdxInlinePictureBox* ABox) = 0;
  virtual void ExportTabSpaceBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                                     TdxTabSpaceBox* ABox) = 0;
  virtual void ExportSeparatorBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                                      TdxSeparatorBox* ABox) = 0;
  virtual void ExportLineBreakBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                                      TdxLineBreakBox* ABox) = 0;
  virtual void ExportTabLeader(TdxGraphicsDocumentLayoutExporter* AExporter,
                               TdxTabSpaceBox* ABox) = 0;
  virtual void ExportFloatingObjectPicture(TdxGraphicsDocumentLayoutExporter* AExporter,
                                           TdxFloatingObjectBox* ABox,
                                           TdxOfficeImageReference* APicture) = 0;
};

class TdxWinFormsGraphicsDocumentLayoutExporterAdapter
    : public TdxGraphicsDocumentLayoutExporterAdapter {
public:
  void ExportInlinePictureBox(TdxGraphicsDocumentLayoutExporter* AExporter,
                              TdxInlinePictureBox* ABox) override;
  void ExportTabSpaceBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                             TdxTabSpaceBox* ABox) override;
  void ExportSeparatorBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                              TdxSeparatorBox* ABox) override;
  void ExportLineBreakBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                              TdxLineBreakBox* ABox) override;
  void ExportTabLeader(TdxGraphicsDocumentLayoutExporter* AExporter, TdxTabSpaceBox* ABox) override;
  void ExportFloatingObjectPicture(TdxGraphicsDocumentLayoutExporter* AExporter,
                                   TdxFloatingObjectBox* ABox,
                                   TdxOfficeImageReference* APicture) override;

  // The box's mark character centred in its bounds.
  void ExportSingleCharacterMarkBoxCore(TdxGraphicsDocumentLayoutExporter* AExporter,
                                        TdxSingleCharacterMarkBox* ABox);
  // A return arrow filling AGlyphBounds.
  void DrawLineBreakArrow(TdxGraphicsDocumentLayoutExporter* AExporter, const TRect& AGlyphBounds,
                          TdxAlphaColor AColor);
};

class TdxGraphicsDocumentLayoutExporter : public TdxBoundedDocumentLayoutExporter {
public:
  // APainter is not owned; the adapter is.
  TdxGraphicsDocumentLayoutExporter(
      TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
      std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
      bool AHidePartiallyVisibleRow, const TdxTextColors& ATextColors);
  TdxGraphicsDocumentLayoutExporter(
      TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
      std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
      const TdxTextColors& ATextColors);
  ~TdxGraphicsDocumentLayoutExporter() override;

  TdxPainter* Painter() const override { return FPainter; }
  TdxGraphicsDocumentLayoutExporterAdapter* Adapter() const { return FAdapter.get(); }
  TdxGraphicsDocumentLayoutExporterWhitespaceStrategy* WhitespaceStrategy() const {
    return FWhitespaceStrategy.get();
  }
  bool HidePartiallyVisibleRow() const { return FHidePartiallyVisibleRow; }
  void SetHidePartiallyVisibleRow(bool AValue) { FHidePartiallyVisibleRow = AValue; }
  bool DrawInactivePieceTableWithDifferentColor() const {
    return FDrawInactivePieceTableWithDifferentColor;
  }
  void SetDrawInactivePieceTableWithDifferentColor(bool AValue) {
    FDrawInactivePieceTableWithDifferentColor = AValue;
  }
  // Replaces the whitespace strategy: show marks, or hide them but for the
  // kinds the document's visibility options make visible.
  void SetShowWhitespace(bool AValue) override;

  std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateHorizontalLinePainter(IdxPatternLinePaintingSupport* ASupport) override;
  std::unique_ptr<TdxRichEditPatternLinePainter>
  CreateVerticalLinePainter(IdxPatternLinePaintingSupport* ASupport) override;

  // ---- Clip and visibility ----
  TdxRectF GetClipBounds() override;
  void SetClipBounds(const TdxRectF& AClipBounds) override;
  TdxRectF ApplyClipBounds(const TdxRectF& AClipBounds) override;
  void RestoreClipBoundsCore(const TdxRectF& AClipBounds) override;
  TdxRectF ApplyHeaderFooterClipBounds(const TdxRectF& ABounds) override;
  void RestoreHeaderFooterClipBounds(const TdxRectF& AClipBounds) override;
  void ApplyCellClipBounds(const TdxRectF& ABounds) override;
  void RestoreCellClipBounds(const TdxRectF& AClipBounds) override;
  bool IsValidBounds(const TRect& ABounds) override;
  bool IsRowVisible(TdxRow* ARow) override;
  bool RowHasHighlights(TdxRow* ARow) override;
  void ExportCurrentRowHighlights() override;
  // A row that starts a vertical merge stays: its cell reaches further down.
  bool IsTableRowVisible(TdxTableRowViewInfoBase* ARow) override;
  bool IsAnchorVisible(TdxTableCellVerticalAnchor* AAnchor) override;

  // ---- Tables ----
  // The row's colour shows only around and between its cells.
  void ExportTableRow(TdxTableRowViewInfoBase* ARow) override;
  void ExportTableCell(TdxTableCellViewInfo* ACell) override;
  void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds) override;
  void ExportTableBorderCorner(TdxCornerViewInfoBase* ACorner, int32_t AX, int32_t AY) override;
  TdxAlphaColor GetActualBackgroundColor(TdxTableRowViewInfoBase* ARow);

  // ---- Boxes ----
  void ExportRow(TdxRow* ARow) override;
  void ExportTextBox(TdxTextBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override;
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override;
  void ExportLineNumberBox(TdxLineNumberBox* ABox) override;
  void ExportHyphenBox(TdxHyphenBox*) override {}
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override;
  void ExportSpaceBox(TdxBox* ABox) override;
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override;
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportLineBreakBox(TdxLineBreakBox* ABox) override;
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override;
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override;
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override;
  void ExportHighlightArea(const TdxHighlightArea& AArea) override;

  // ---- Floating objects and frames ----
  bool PushBoxRotation(TdxBox* ABox) override;
  void PopBoxRotation(bool APushed) override;
  void ExportFloatingObjectShape(TdxFloatingObjectBox* ABox, TdxShape* AShape) override;
  void ExportFloatingObjectPicture(TdxFloatingObjectBox* ABox,
                                   TdxOfficeImageReference* APicture) override;
  void ExportFloatingObjectTextBox(TdxFloatingObjectBox* ABox,
                                   TdxTextBoxFloatingObjectContent* AContent,
                                   TdxDocumentLayout* ALayout) override;
  bool BeginExportCompositeObject(const TRect& ABounds, TdxSimplePieceTable* APieceTable,
                                  TdxRectF& AOldClipBounds, TdxRectF& AClipBounds,
                                  TdxSimplePieceTable*& AOldPieceTable) override;
  void EndExportCompositeObject(const TdxRectF& AOldClipBounds,
                                TdxSimplePieceTable* AOldPieceTable) override;
  void ExportParagraphFrameTextBox(TdxParagraphFrameBox* ABox, TdxDocumentLayout* ALayout) override;

  // ---- Colours and drawing ----
  TdxAlphaColor GetActualForeColor(TdxBox* ABox, const TRect& ABounds);
  // Nothing for an empty or transparent colour.
  void FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) override;
  TdxAlphaColor ApplyInactivePieceTableColor(TdxAlphaColor AColor) override;
  bool IsInactivePieceTable();
  TdxSimplePieceTable* GetOwnerPieceTable(TdxSimplePieceTable* APieceTable);
  void ExportTextBoxCore(TdxBox* ABox);
  void DrawBoxText(const String& AText, TdxBox* ABox, TdxAlphaColor AForeColor,
                   const TRect& ABounds);

private:
  TdxPainter* FPainter;
  std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> FAdapter;
  std::unique_ptr<TdxGraphicsDocumentLayoutExporterWhitespaceStrategy> FWhitespaceStrategy;
  bool FHidePartiallyVisibleRow = false;
  bool FDrawInactivePieceTableWithDifferentColor = true;
};

} // namespace zendrel
