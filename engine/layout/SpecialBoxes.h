// Boxes that stand for structure rather than text: tabs, list numbers,
// breaks, layout-dependent text, line numbers, floating objects and their
// anchors, paragraph frames, and the marks of custom marks, bookmarks,
// comments and range permissions.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/TabFormatting.h"
#include "engine/layout/Row.h"
#include "platform/core/Matrix.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomDocumentInterval;
class TdxCustomMark;
class TdxDocumentLayout;
class TdxFloatingObjectAnchorRun;
class TdxLineNumberCommonRun;
class TdxMergedCharacterProperties;
class TdxParagraph;

// ---- Tabs, list numbers, breaks ----------------------------------------------------

class TdxTabSpaceBox : public TdxSingleCharacterMarkBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return false; }
  bool IsVisible() const override { return true; }
  bool IsTabSpaceBox() const override { return true; }
  Char GetMarkCharacter() const override { return u'\x2192'; }
  // -1 until the leader is computed.
  int32_t LeaderCount() const { return FLeaderCount; }
  void SetLeaderCount(int32_t AValue) { FLeaderCount = AValue; }
  // The stop the tab was laid out to.
  const TdxTabInfo& TabInfo() const { return FTabInfo; }
  void SetTabInfo(const TdxTabInfo& AValue) { FTabInfo = AValue; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  int32_t FLeaderCount = -1;
  TdxTabInfo FTabInfo;
};

// The number or bullet of a list paragraph. Its start position names a run
// of the paragraph, which gives the formatting; it covers no text of the
// model, so asking for its positions is a broken invariant.
class TdxNumberingListBox : public TdxMultiPositionBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  bool IsHyperlinkSupported() const override { return false; }
  const TRect& InitialBounds() const { return FInitialBounds; }
  void SetInitialBounds(const TRect& AValue) { FInitialBounds = AValue; }
  const String& NumberingListText() const { return FNumberingListText; }
  void SetNumberingListText(const String& AValue) { FNumberingListText = AValue; }
  String GetText(TdxSimplePieceTable*) const override { return FNumberingListText; }
  TdxDocumentModelPosition GetDocumentPosition(TdxSimplePieceTable* APieceTable,
                                               const TdxFormatterPosition& APos) const override;
  TdxFormatterPosition GetFirstFormatterPosition() const override;
  TdxFormatterPosition GetLastFormatterPosition() const override;
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  // The number's own font, that of the list level.
  TdxFontInfo* GetFontInfo(TdxSimplePieceTable* APieceTable) const override;
  // The list paragraph's numbering formatting, not the first run's.
  std::unique_ptr<TdxMergedCharacterProperties>
  GetNumerationCharacterProperties(TdxSimplePieceTable* APieceTable) const;
  TdxAlphaColor GetUnderlineColorCore(TdxSimplePieceTable* APieceTable) const override;
  TdxAlphaColor GetStrikeoutColorCore(TdxSimplePieceTable* APieceTable) const override;
  TdxRichEditUnderlineType GetFontUnderlineType(TdxSimplePieceTable* APieceTable) const override;
  TdxRichEditStrikeoutType GetFontStrikeoutType(TdxSimplePieceTable* APieceTable) const override;
  // The number's fore colour over ABackColor; the run's back colour plays
  // no part.
  TdxAlphaColor GetActualForeColor(TdxSimplePieceTable* APieceTable,
                                   const TdxTextColors& ATextColors,
                                   TdxAlphaColor ABackColor) const override;
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TRect FInitialBounds;
  String FNumberingListText;
};

// A number followed by the tab or space box that separates it from the
// text; the number holds a reference on that box.
class TdxNumberingListBoxWithSeparator : public TdxNumberingListBox {
public:
  TdxBox* SeparatorBox() const { return FSeparatorBox.Get(); }
  void SetSeparatorBox(TdxBox* AValue) { FSeparatorBox = AValue; }
  void OffsetRunIndices(int32_t ADelta) override;
  RefPtr<TdxBox> CreateBox() const override;

private:
  RefPtr<TdxBox> FSeparatorBox;
};

class TdxPageBreakBox : public TdxMultiPositionBox {
public:
  bool IsLineBreak() const override { return true; }
  bool IsSpaceBox() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return false; }
  bool IsPageBreakBox() const override { return true; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxColumnBreakBox : public TdxMultiPositionBox {
public:
  bool IsLineBreak() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return false; }
  bool IsColumnBreakBox() const override { return true; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxSectionMarkBox : public TdxMultiPositionBox {
public:
  bool IsLineBreak() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return false; }
  bool IsSectionMarkBox() const override { return true; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

// Text computed from the layout, such as the number of the page it lies on.
class TdxLayoutDependentTextBox : public TdxTextBox {
public:
  const String& CalculatedText() const { return FCalculatedText; }
  void SetCalculatedText(const String& AValue) { FCalculatedText = AValue; }
  String GetText(TdxSimplePieceTable*) const override { return FCalculatedText; }
  // The font that draws the text when the run's font cannot show it; empty
  // (index -1) while the run's own font serves. The run keeps its font name.
  const String& SubstituteFontName() const { return FSubstituteFontName; }
  int32_t SubstituteFontIndex() const { return FSubstituteFontIndex; }
  void SetSubstituteFont(const String& AName, int32_t AFontIndex) {
    FSubstituteFontName = AName;
    FSubstituteFontIndex = AFontIndex;
  }
  // The substitute when there is one, else the run's.
  TdxFontInfo* GetFontInfo(TdxSimplePieceTable* APieceTable) const override;
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;

private:
  String FCalculatedText;
  String FSubstituteFontName;
  int32_t FSubstituteFontIndex = -1;
};

// The number beside a numbered row, formatted by the model's line number
// run.
class TdxLineNumberBox : public TdxMultiPositionBox {
public:
  TdxLineNumberBox(TdxLineNumberCommonRun* ARun, TdxRow* ARow, const String& AText)
      : FRow(ARow), FRun(ARun), FText(AText) {}
  TdxRow* Row() const { return FRow; }
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable*) const override { return FText; }
  // Line numbers are made by the rows controller only.
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TdxRow* FRow;
  TdxLineNumberCommonRun* FRun;
  String FText;
};

// ---- Floating objects and frames ---------------------------------------------------

class TdxFloatingObjectBox;

// A rotation of ABounds about its centre by AAngle degrees; none for a whole
// number of turns.
std::unique_ptr<TdxGPMatrix> CreateRotationAboutCenter(const TRect& ABounds, float AAngle);

// The zero-width box at a floating object's anchor in the text; it keeps
// the object's rectangles and a reference on the object's box.
class TdxFloatingObjectAnchorBox : public TdxSinglePositionBox {
public:
  TdxFloatingObjectAnchorBox();
  ~TdxFloatingObjectAnchorBox() override;

  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  const TRect& ActualBounds() const { return FActualBounds; }
  void SetActualBounds(const TRect& AValue) { FActualBounds = AValue; }
  const TRect& ShapeBounds() const { return FShapeBounds; }
  void SetShapeBounds(const TRect& AValue) { FShapeBounds = AValue; }
  const TRect& ContentBounds() const { return FContentBounds; }
  void SetContentBounds(const TRect& AValue) { FContentBounds = AValue; }
  TRect ActualSizeBounds() const override { return FActualSizeBounds; }
  void SetActualSizeBounds(const TRect& ABounds) { FActualSizeBounds = ABounds; }
  TdxFloatingObjectBox* FloatingObjectBox() const;
  void SetFloatingObjectBox(TdxFloatingObjectBox* AValue);
  // The anchor run, fetched on first use.
  TdxFloatingObjectAnchorRun* GetFloatingObjectRun(TdxSimplePieceTable* APieceTable);
  void SetFloatingObjectRun(TdxFloatingObjectAnchorRun* AAnchorRun) { FAnchorRun = AAnchorRun; }
  // Grows every rectangle of the object by ADelta in height.
  void IncreaseHeight(int32_t ADelta);
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter*) override {}
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TRect FActualBounds;
  TRect FShapeBounds;
  TRect FContentBounds;
  TRect FActualSizeBounds;
  TdxFloatingObjectAnchorRun* FAnchorRun = nullptr;
  RefPtr<TdxBox> FFloatingObjectBox;
};

// What the floating-object and frame boxes share: positioning decisions of
// the floating-object layout, the rectangles and the inner layout of their
// text.
class TdxFloatingBoxFields {
public:
  bool LockPosition() const { return FLockPosition; }
  void SetLockPosition(bool AValue) { FLockPosition = AValue; }
  bool WasRestart() const { return FWasRestart; }
  void SetWasRestart(bool AValue) { FWasRestart = AValue; }
  bool CanPutTextAtLeft() const { return FCanPutTextAtLeft; }
  void SetCanPutTextAtLeft(bool AValue) { FCanPutTextAtLeft = AValue; }
  bool CanPutTextAtRight() const { return FCanPutTextAtRight; }
  void SetCanPutTextAtRight(bool AValue) { FCanPutTextAtRight = AValue; }
  bool PutTextAtLargestSide() const { return FPutTextAtLargestSide; }
  void SetPutTextAtLargestSide(bool AValue) { FPutTextAtLargestSide = AValue; }
  // Bounds with the wrap distance.
  const TRect& ExtendedBounds() const { return FExtendedBounds; }
  void SetExtendedBounds(const TRect& AValue) { FExtendedBounds = AValue; }
  const TRect& ContentBounds() const { return FContentBounds; }
  void SetContentBounds(const TRect& AValue) { FContentBounds = AValue; }
  // X and Y are the top left of ExtendedBounds; setting them keeps its size.
  int32_t X() const { return FExtendedBounds.Left; }
  void SetX(int32_t AValue) { FExtendedBounds.Offset(AValue - FExtendedBounds.Left, 0); }
  int32_t Y() const { return FExtendedBounds.Top; }
  void SetY(int32_t AValue) { FExtendedBounds.Offset(0, AValue - FExtendedBounds.Top); }
  // The layout of the object's own text, owned.
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout.get(); }
  void SetDocumentLayout(std::unique_ptr<TdxDocumentLayout> AValue);
  // Moves the inner layout's first page, when there is one.
  void MoveLayoutVertically(int32_t ADeltaY);

protected:
  TdxFloatingBoxFields();
  ~TdxFloatingBoxFields();

  bool FLockPosition = false;
  bool FWasRestart = false;
  bool FCanPutTextAtLeft = false;
  bool FCanPutTextAtRight = false;
  bool FPutTextAtLargestSide = false;
  TRect FExtendedBounds;
  TRect FContentBounds;
  TRect FActualSizeBounds;
  std::unique_ptr<TdxDocumentLayout> FDocumentLayout;
};

// A floating object on its page.
class TdxFloatingObjectBox : public TdxSinglePositionBox, public TdxFloatingBoxFields {
public:
  TdxFloatingObjectBox();
  ~TdxFloatingObjectBox() override;

  // The piece table of the anchor.
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxSimplePieceTable* AValue) { FPieceTable = AValue; }
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  TRect ActualSizeBounds() const override { return FActualSizeBounds; }
  void SetActualSizeBounds(const TRect& ABounds) { FActualSizeBounds = ABounds; }
  // Always its own piece table's run: the anchor run.
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  TdxFloatingObjectAnchorRun* GetFloatingObjectRun() const;
  // Moves with the text: the bounds, the extended, content and actual-size
  // bounds and the inner layout; an object aligned on its reference stays
  // where the floating-object layout put it.
  void MoveVertically(int32_t ADeltaY) override;
  void IncreaseHeight(int32_t ADelta);
  // Where a text box's text goes: the content bounds less the box's inner
  // margins, never narrower than 4 nor lower than 1; the content bounds of
  // any other object.
  TRect GetTextBoxContentBounds() const;
  // About the centre of the actual-size bounds by the object's rotation;
  // none without rotation. The caller owns the matrix.
  std::unique_ptr<TdxGPMatrix> CreateTransformUnsafe() const;
  std::unique_ptr<TdxGPMatrix> CreateBackwardTransformUnsafe() const;
  TPoint TransformPointBackward(const TPoint& APoint) const;
  // The shape's rotation in degrees; 0 while the object's text box is
  // being edited, which is then shown upright.
  virtual float GetEffectiveRotationAngleInDegrees() const;
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TdxSimplePieceTable* FPieceTable = nullptr;
};

class TdxFloatingObjectBoxList : public TdxBoxList {
public:
  TdxFloatingObjectBox* GetItem(int32_t AIndex) const {
    return static_cast<TdxFloatingObjectBox*>((*this)[AIndex]);
  }
};

// A framed paragraph, laid out outside the text flow.
class TdxParagraphFrameBox : public TdxSinglePositionBox, public TdxFloatingBoxFields {
public:
  explicit TdxParagraphFrameBox(TdxSimpleParagraph* AParagraph);
  TdxParagraphFrameBox(TdxSimplePieceTable* APieceTable, int32_t AParagraphIndex);
  ~TdxParagraphFrameBox() override;

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  // The last of a run of framed paragraphs.
  int32_t LastParagraphIndex() const { return FLastParagraphIndex; }
  void SetLastParagraphIndex(int32_t AValue) { FLastParagraphIndex = AValue; }
  const TRect& ActualBounds() const { return FActualBounds; }
  void SetActualBounds(const TRect& AValue) { FActualBounds = AValue; }
  const TRect& ShapeBounds() const { return FShapeBounds; }
  void SetShapeBounds(const TRect& AValue) { FShapeBounds = AValue; }
  TRect ActualSizeBounds() const override { return FActualSizeBounds; }
  void SetActualSizeBounds(const TRect& ABounds) { FActualSizeBounds = ABounds; }
  // The frame holds a reference on its first row.
  TdxRow* FirstRow() const;
  void SetFirstRow(TdxRow* AValue);
  // The frame's rows stay in their column, so nothing fills this list yet;
  // it stays part of the frame's surface.
  TdxRowCollection* RowCollection() { return &FRowCollection; }

  TdxSimpleParagraph* GetParagraph() const;
  bool IsInCell() const;
  bool HasFrameProperties() const;
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  // Only a frame that follows the text moves: one placed by the paragraph
  // and not aligned; a frame without frame properties moves its bounds.
  void MoveVertically(int32_t ADeltaY) override;
  std::unique_ptr<TdxGPMatrix> CreateTransformUnsafe() const;
  std::unique_ptr<TdxGPMatrix> CreateBackwardTransformUnsafe() const;
  TPoint TransformPointBackward(const TPoint& APoint) const;
  // Frames are not rotated.
  virtual float GetEffectiveRotationAngleInDegrees() const { return 0; }
  // A frame box of the same piece table and paragraph.
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  // Raises "Not implemented!".
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TRect FActualBounds;
  TRect FShapeBounds;
  TdxSimplePieceTable* FPieceTable;
  RefPtr<TdxBox> FFirstRow;
  TdxRowCollection FRowCollection;
  int32_t FParagraphIndex;
  int32_t FLastParagraphIndex;
};

class TdxParagraphFrameBoxList : public TdxBoxList {
public:
  TdxParagraphFrameBox* GetItem(int32_t AIndex) const {
    return static_cast<TdxParagraphFrameBox*>((*this)[AIndex]);
  }
};

// ---- Marks -------------------------------------------------------------------------

class TdxCustomMarkBox : public TdxReferencedObject {
public:
  // The model's custom mark shown.
  TdxCustomMark* CustomMark() const { return FCustomMark; }
  void SetCustomMark(TdxCustomMark* AValue) { FCustomMark = AValue; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  virtual void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter);
  void MoveVertically(int32_t ADeltaY) { FBounds.Offset(0, ADeltaY); }

private:
  TdxCustomMark* FCustomMark = nullptr;
  TRect FBounds;
};

class TdxCustomMarkBoxCollection : public TdxReferencedObjectList<TdxCustomMarkBox> {
public:
  void MoveVertically(int32_t ADeltaY) const;
};

// The mark of a bookmark, comment or range permission on a row.
class TdxVisitableDocumentIntervalBox {
public:
  virtual ~TdxVisitableDocumentIntervalBox() = default;
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }
  // The x at which the mark is drawn.
  int32_t HorizontalPosition() const { return FHorizontalPosition; }
  void SetHorizontalPosition(int32_t AValue) { FHorizontalPosition = AValue; }
  TdxCustomDocumentInterval* Interval() const { return FInterval; }
  void SetInterval(TdxCustomDocumentInterval* AValue) { FInterval = AValue; }
  virtual void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) = 0;

private:
  TdxAlphaColor FColor = 0;
  int32_t FHorizontalPosition = 0;
  TdxCustomDocumentInterval* FInterval = nullptr;
};

class TdxBookmarkStartBox : public TdxVisitableDocumentIntervalBox {
public:
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
};

class TdxBookmarkEndBox : public TdxVisitableDocumentIntervalBox {
public:
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
};

class TdxVisitableDocumentIntervalBoxCollection
    : public ObjectList<TdxVisitableDocumentIntervalBox> {};

} // namespace zendrel
