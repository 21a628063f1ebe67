// A row is one line of a column: its boxes from left to right and the
// decorations the final pass computes for it. Decoration lists exist only
// once written: the creating getters make them, the Inner getters let
// readers skip rows without them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layout/BoxCollections.h"
#include "engine/model/RowProcessingFlags.h"
#include "engine/spelling/SpellingError.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomMarkBoxCollection;
class TdxCustomParagraph;
class TdxPackedRowBoxes;
class TdxNumberingListBox;
class TdxSimpleParagraph;
class TdxSpecialTextBox;
class TdxTableCellViewInfo;
class TdxVisitableDocumentIntervalBoxCollection;

// ---- Decorations -------------------------------------------------------------------

struct TdxHighlightArea {
  TRect FBounds;
  TdxAlphaColor FColor = 0;
  // The area of a highlighted range without a box on the row.
  bool FIsNull = true;

  static TdxHighlightArea Create(TdxAlphaColor AColor, const TRect& ABounds) {
    return TdxHighlightArea{ABounds, AColor, false};
  }
  void MoveVertically(int32_t ADeltaY) { FBounds.Offset(0, ADeltaY); }
};

class TdxHighlightAreaCollection : public std::vector<TdxHighlightArea> {
public:
  void MoveVertically(int32_t ADeltaY);
};

// The part of a row cut by floating objects that a range of its boxes
// occupies.
class TdxRowBoxRange {
public:
  TdxRowBoxRange(int32_t AFirstBoxIndex, int32_t ALastBoxIndex, const TRect& ABounds)
      : FFirstBoxIndex(AFirstBoxIndex), FLastBoxIndex(ALastBoxIndex), FBounds(ABounds) {}
  int32_t FirstBoxIndex() const { return FFirstBoxIndex; }
  int32_t LastBoxIndex() const { return FLastBoxIndex; }
  const TRect& Bounds() const { return FBounds; }

private:
  int32_t FFirstBoxIndex;
  int32_t FLastBoxIndex;
  TRect FBounds;
};
using TdxRowBoxRangeCollection = ObjectList<TdxRowBoxRange>;

// An underline or a strikeout under the row's boxes StartAnchorIndex ..
// EndAnchorIndex - 1.
class TdxUnderlineBox : public TdxReferencedObject {
public:
  TdxUnderlineBox() = default;
  explicit TdxUnderlineBox(int32_t AStartAnchorIndex, int32_t ABoxCount = 0)
      : FStartAnchorIndex(AStartAnchorIndex), FBoxCount(ABoxCount) {}

  int32_t StartAnchorIndex() const { return FStartAnchorIndex; }
  void SetStartAnchorIndex(int32_t AValue) { FStartAnchorIndex = AValue; }
  int32_t BoxCount() const { return FBoxCount; }
  void SetBoxCount(int32_t AValue) { FBoxCount = AValue; }
  int32_t EndAnchorIndex() const { return FStartAnchorIndex + FBoxCount; }
  int32_t UnderlineThickness() const { return FUnderlineThickness; }
  void SetUnderlineThickness(int32_t AValue) { FUnderlineThickness = AValue; }
  int32_t UnderlinePosition() const { return FUnderlinePosition; }
  void SetUnderlinePosition(int32_t AValue) { FUnderlinePosition = AValue; }
  const TRect& UnderlineBounds() const { return FUnderlineBounds; }
  void SetUnderlineBounds(const TRect& AValue) { FUnderlineBounds = AValue; }
  const TRect& ClipBounds() const { return FClipBounds; }
  void SetClipBounds(const TRect& AValue) { FClipBounds = AValue; }

  virtual void MoveVertically(int32_t ADeltaY);

private:
  int32_t FStartAnchorIndex = 0;
  int32_t FBoxCount = 0;
  int32_t FUnderlineThickness = 0;
  int32_t FUnderlinePosition = 0;
  TRect FUnderlineBounds;
  TRect FClipBounds;
};

class TdxUnderlineBoxCollectionBase : public TdxReferencedObjectList<TdxUnderlineBox> {
public:
  void MoveVertically(int32_t ADeltaY) const;
};
class TdxUnderlineBoxCollection : public TdxUnderlineBoxCollectionBase {};

// The wavy line under a spelling error.
class TdxErrorBox : public TdxUnderlineBox {
public:
  int32_t FirstBoxOffset() const { return FFirstBoxOffset; }
  void SetFirstBoxOffset(int32_t AValue) { FFirstBoxOffset = AValue; }
  int32_t LastBoxOffset() const { return FLastBoxOffset; }
  void SetLastBoxOffset(int32_t AValue) { FLastBoxOffset = AValue; }
  const TdxFormatterPosition& StartPos() const { return FStartPos; }
  void SetStartPos(const TdxFormatterPosition& AValue) { FStartPos = AValue; }
  const TdxFormatterPosition& EndPos() const { return FEndPos; }
  void SetEndPos(const TdxFormatterPosition& AValue) { FEndPos = AValue; }
  TdxSpellingError ErrorType() const { return FErrorType; }
  void SetErrorType(TdxSpellingError AValue) { FErrorType = AValue; }

  virtual void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter);

private:
  int32_t FFirstBoxOffset = 0;
  int32_t FLastBoxOffset = 0;
  TdxFormatterPosition FStartPos;
  TdxFormatterPosition FEndPos;
  TdxSpellingError FErrorType = TdxSpellingError::seMisspelling;
};

class TdxErrorBoxCollection : public TdxUnderlineBoxCollectionBase {
public:
  TdxErrorBox* GetItem(int32_t AIndex) const { return static_cast<TdxErrorBox*>((*this)[AIndex]); }
};

// The dotted line under hidden text.
struct TdxHiddenTextUnderlineBox {
  int32_t FStart = 0;
  int32_t FEnd = 0;
  int32_t FBottomOffset = 0;
  TdxHiddenTextUnderlineBox(int32_t AStart, int32_t AEnd, int32_t ABottomOffset)
      : FStart(AStart), FEnd(AEnd), FBottomOffset(ABottomOffset) {}
};
using TdxHiddenTextUnderlineBoxCollection = ObjectList<TdxHiddenTextUnderlineBox>;

using TdxSpecialTextBoxCollection = TdxReferencedObjectList<TdxSpecialTextBox>;

// The decoration lists of a row, each made on first read.
class TdxSimpleRowExtendedBoxes {
public:
  TdxSimpleRowExtendedBoxes();
  TdxSimpleRowExtendedBoxes(const TdxSimpleRowExtendedBoxes&) = delete;
  TdxSimpleRowExtendedBoxes& operator=(const TdxSimpleRowExtendedBoxes&) = delete;
  virtual ~TdxSimpleRowExtendedBoxes();

  TdxUnderlineBoxCollection* Underlines();
  TdxUnderlineBoxCollection* Strikeouts();
  TdxErrorBoxCollection* Errors();
  TdxHighlightAreaCollection* HighlightAreas();
  TdxHiddenTextUnderlineBoxCollection* HiddenTextBoxes();
  TdxSpecialTextBoxCollection* SpecialTextBoxes();
  TdxRowBoxRangeCollection* BoxRanges();
  // The lists as they are, none when not made.
  TdxUnderlineBoxCollection* InnerUnderlines() const { return FUnderlines.get(); }
  TdxUnderlineBoxCollection* InnerStrikeouts() const { return FStrikeouts.get(); }
  TdxErrorBoxCollection* InnerErrors() const { return FErrors.get(); }
  TdxHighlightAreaCollection* InnerHighlightAreas() const { return FHighlightAreas.get(); }
  TdxHiddenTextUnderlineBoxCollection* InnerHiddenTextBoxes() const {
    return FHiddenTextBoxes.get();
  }
  TdxSpecialTextBoxCollection* InnerSpecialTextBoxes() const { return FSpecialTextBoxes.get(); }
  TdxRowBoxRangeCollection* InnerBoxRanges() const { return FBoxRanges.get(); }
  void ClearUnderlines() { FUnderlines.reset(); }
  void ClearStrikeouts() { FStrikeouts.reset(); }
  void ClearErrors() { FErrors.reset(); }
  void ClearHighlightAreas() { FHighlightAreas.reset(); }
  void ClearHiddenTextBoxes() { FHiddenTextBoxes.reset(); }
  void ClearSpecialTextBoxes();
  void ClearBoxRanges() { FBoxRanges.reset(); }

private:
  std::unique_ptr<TdxUnderlineBoxCollection> FUnderlines;
  std::unique_ptr<TdxUnderlineBoxCollection> FStrikeouts;
  std::unique_ptr<TdxErrorBoxCollection> FErrors;
  std::unique_ptr<TdxHighlightAreaCollection> FHighlightAreas;
  std::unique_ptr<TdxHiddenTextUnderlineBoxCollection> FHiddenTextBoxes;
  std::unique_ptr<TdxSpecialTextBoxCollection> FSpecialTextBoxes;
  std::unique_ptr<TdxRowBoxRangeCollection> FBoxRanges;
};

// The full row's further lists: interval marks, custom marks and the
// highlights of comments, fields and range permissions.
class TdxRowExtendedBoxes : public TdxSimpleRowExtendedBoxes {
public:
  TdxRowExtendedBoxes();
  ~TdxRowExtendedBoxes() override;

  TdxVisitableDocumentIntervalBoxCollection* BookmarkBoxes();
  TdxVisitableDocumentIntervalBoxCollection* CommentBoxes();
  TdxHighlightAreaCollection* CommentHighlightAreas();
  TdxCustomMarkBoxCollection* CustomMarkBoxes();
  TdxHighlightAreaCollection* FieldHighlightAreas();
  TdxVisitableDocumentIntervalBoxCollection* RangePermissionBoxes();
  TdxHighlightAreaCollection* RangePermissionHighlightAreas();
  TdxVisitableDocumentIntervalBoxCollection* InnerBookmarkBoxes() const {
    return FBookmarkBoxes.get();
  }
  TdxHighlightAreaCollection* InnerCommentHighlightAreas() const {
    return FCommentHighlightAreas.get();
  }
  TdxCustomMarkBoxCollection* InnerCustomMarkBoxes() const { return FCustomMarkBoxes.get(); }
  TdxHighlightAreaCollection* InnerFieldHighlightAreas() const {
    return FFieldHighlightAreas.get();
  }
  TdxVisitableDocumentIntervalBoxCollection* InnerRangePermissionBoxes() const {
    return FRangePermissionBoxes.get();
  }
  TdxHighlightAreaCollection* InnerRangePermissionHighlightAreas() const {
    return FRangePermissionHighlightAreas.get();
  }
  void ClearBookmarkBoxes();
  // The layout makes no comment boxes yet, so nothing clears them; the two
  // stay beside the other lists' clears.
  void ClearCommentBoxes();
  void ClearCommentHighlightAreas() { FCommentHighlightAreas.reset(); }
  void ClearCustomMarkBoxes();
  void ClearFieldHighlightAreas() { FFieldHighlightAreas.reset(); }
  void ClearRangePermissionBoxes();
  void ClearRangePermissionHighlightAreas() { FRangePermissionHighlightAreas.reset(); }

private:
  std::unique_ptr<TdxVisitableDocumentIntervalBoxCollection> FBookmarkBoxes;
  std::unique_ptr<TdxVisitableDocumentIntervalBoxCollection> FCommentBoxes;
  std::unique_ptr<TdxHighlightAreaCollection> FCommentHighlightAreas;
  std::unique_ptr<TdxCustomMarkBoxCollection> FCustomMarkBoxes;
  std::unique_ptr<TdxHighlightAreaCollection> FFieldHighlightAreas;
  std::unique_ptr<TdxVisitableDocumentIntervalBoxCollection> FRangePermissionBoxes;
  std::unique_ptr<TdxHighlightAreaCollection> FRangePermissionHighlightAreas;
};

// ---- Rows --------------------------------------------------------------------------

class TdxSimpleRow : public TdxNoPositionBox {
public:
  TdxSimpleRow();
  ~TdxSimpleRow() override;

  // A packed row unpacks its boxes first, on any thread.
  TdxBoxCollection* Boxes() {
    EnsureBoxesUnpacked();
    return &FBoxes;
  }
  const TdxBoxCollection* Boxes() const {
    const_cast<TdxSimpleRow*>(this)->EnsureBoxesUnpacked();
    return &FBoxes;
  }
  // Replaces the boxes by a compact copy from which Boxes() makes them
  // again, equal in class, positions and bounds: far pages of a long
  // document keep their rows but not their boxes. Only rows of plain text
  // boxes that nothing but this row holds are packed; false for any other
  // row. Call it under the layout's token.
  bool PackBoxes();
  bool BoxesPacked() const { return FPackedBoxes.load(std::memory_order_acquire) != nullptr; }
  // The packed boxes, none unless packed: the column's packed form copies
  // them and gives a copy to the row it makes again.
  const TdxPackedRowBoxes* PackedBoxes() const {
    return FPackedBoxes.load(std::memory_order_acquire);
  }
  void SetPackedBoxes(std::unique_ptr<TdxPackedRowBoxes> ABoxes);
  // Made on first call.
  TdxSimpleRowExtendedBoxes* ExtendedBoxes();
  TdxSimpleRowExtendedBoxes* InnerExtendedBoxes() const { return FExtendedBoxes.get(); }
  TdxCustomParagraph* Paragraph() const { return FParagraph; }
  // None raises "Bad Paragraph".
  void SetParagraph(TdxCustomParagraph* AValue);
  int32_t SpacingBefore() const { return FSpaceBefore; }
  void SetSpacingBefore(int32_t AValue) { FSpaceBefore = AValue; }
  // From the row's top to the baseline.
  int32_t BaseLineOffset() const { return FBaseLineOffset; }
  void SetBaseLineOffset(int32_t AValue) { FBaseLineOffset = AValue; }
  // Where the text starts, from the row's left edge.
  int32_t TextOffset() const { return FTextOffset; }
  void SetTextOffset(int32_t AValue) { FTextOffset = AValue; }
  int32_t LineNumber() const { return FLineNumber; }
  void SetLineNumber(int32_t AValue) { FLineNumber = AValue; }
  // The height a paragraph's last row had when first laid out; set only on
  // that row.
  int32_t LastParagraphRowOriginalHeight() const { return FLastParagraphRowOriginalHeight; }
  void SetLastParagraphRowOriginalHeight(int32_t AValue) {
    FLastParagraphRowOriginalHeight = AValue;
  }
  bool LastParagraphRow() const { return FLastParagraphRowOriginalHeight != 0; }
  // How far the row's unrounded bottom lies below Bounds().Bottom, within
  // half a layout unit either way: the window's rows round their heights
  // to pixels and carry the rest to the next row.
  float BottomRemainder() const { return FBottomRemainder; }
  void SetBottomRemainder(float AValue) { FBottomRemainder = AValue; }
  int32_t Height() const { return FBounds.Height(); }
  // A negative height raises "Height < 0!".
  void SetHeight(int32_t AValue);
  TdxRowProcessingFlags ProcessingFlags() const { return FProcessingFlags; }
  void SetProcessingFlags(TdxRowProcessingFlags AValue) { FProcessingFlags = AValue; }
  bool ShouldProcessCharacterLines() const {
    return HasFlag(TdxRowProcessingFlag::ProcessCharacterLines);
  }
  bool ShouldProcessHiddenText() const { return HasFlag(TdxRowProcessingFlag::ProcessHiddenText); }
  bool ShouldProcessTextHighlight() const {
    return HasFlag(TdxRowProcessingFlag::ProcessTextHighlight);
  }
  bool ShouldProcessSpecialTextBoxes() const {
    return HasFlag(TdxRowProcessingFlag::ProcessSpecialTextBoxes);
  }
  bool ShouldProcessLayoutDependentText() const {
    return HasFlag(TdxRowProcessingFlag::ProcessLayoutDependentText);
  }
  bool IsFirstParagraphRow() const { return HasFlag(TdxRowProcessingFlag::FirstParagraphRow); }
  bool IsLastParagraphRow() const { return HasFlag(TdxRowProcessingFlag::LastParagraphRow); }
  bool ContainsFootNotes() const { return HasFlag(TdxRowProcessingFlag::ContainsFootNotes); }
  bool ContainsEndNotes() const { return HasFlag(TdxRowProcessingFlag::ContainsEndNotes); }

  // The decoration lists: the creating getters make the extended boxes and
  // the list; the Inner getters make nothing.
  TdxUnderlineBoxCollection* Underlines() { return ExtendedBoxes()->Underlines(); }
  TdxUnderlineBoxCollection* Strikeouts() { return ExtendedBoxes()->Strikeouts(); }
  TdxErrorBoxCollection* Errors() { return ExtendedBoxes()->Errors(); }
  TdxHighlightAreaCollection* HighlightAreas() { return ExtendedBoxes()->HighlightAreas(); }
  TdxHiddenTextUnderlineBoxCollection* HiddenTextBoxes() {
    return ExtendedBoxes()->HiddenTextBoxes();
  }
  TdxSpecialTextBoxCollection* SpecialTextBoxes() { return ExtendedBoxes()->SpecialTextBoxes(); }
  TdxRowBoxRangeCollection* BoxRanges() { return ExtendedBoxes()->BoxRanges(); }
  TdxUnderlineBoxCollection* InnerUnderlines() const;
  TdxUnderlineBoxCollection* InnerStrikeouts() const;
  TdxErrorBoxCollection* InnerErrors() const;
  TdxHighlightAreaCollection* InnerHighlightAreas() const;
  TdxHiddenTextUnderlineBoxCollection* InnerHiddenTextBoxes() const;
  TdxSpecialTextBoxCollection* InnerSpecialTextBoxes() const;
  TdxRowBoxRangeCollection* InnerBoxRanges() const;
  void ClearUnderlines();
  void ClearStrikeouts();
  void ClearErrors();
  void ClearHighlightAreas();
  void ClearHiddenTextBoxes();
  void ClearSpecialTextBoxes();
  void ClearBoxRanges();

  // The last box at or after AStartIndex that is not a space box; AStartIndex
  // - 1 when there is none. A negative start counts as 0.
  int32_t FindLastNonSpaceBoxIndex(int32_t AStartIndex = 0) const;
  static int32_t FindLastNonSpaceBoxIndex(const TdxBoxCollection& ABoxes, int32_t AStartIndex);

  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::Row;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactRow; }
  // Those of the first and the last box; MaxValue for a row without boxes.
  TdxFormatterPosition GetFirstFormatterPosition() const override;
  TdxFormatterPosition GetLastFormatterPosition() const override;
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  // The bounds, every box, the underlines and the strikeouts.
  void MoveVertically(int32_t ADeltaY) override;
  bool IsVisible() const override;
  // Asking a row for its run or text names the row in the error.
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable* APieceTable) const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

  virtual std::unique_ptr<TdxSimpleRowExtendedBoxes> CreateExtendedBoxes() const;
  virtual TdxNumberingListBox* GetNumberingListBox() const { return nullptr; }
  virtual bool IsTableCellRow() const { return false; }
  virtual void ClearBookmarkBoxes() {}
  virtual void ClearRangePermissionBoxes() {}
  virtual TdxVisitableDocumentIntervalBoxCollection* GetBookmarkBoxesCore() { return nullptr; }
  virtual TdxVisitableDocumentIntervalBoxCollection* GetRangePermissionBoxesCore() {
    return nullptr;
  }

private:
  bool HasFlag(TdxRowProcessingFlag AFlag) const { return FProcessingFlags.Contains(AFlag); }
  void EnsureBoxesUnpacked() {
    if (FPackedBoxes.load(std::memory_order_acquire)) [[unlikely]]
      UnpackBoxes();
  }
  void UnpackBoxes();

  TdxBoxCollection FBoxes;
  // Set while the boxes are packed; FBoxes is empty then.
  std::atomic<TdxPackedRowBoxes*> FPackedBoxes{nullptr};
  std::unique_ptr<TdxSimpleRowExtendedBoxes> FExtendedBoxes;
  TdxCustomParagraph* FParagraph = nullptr;
  int32_t FSpaceBefore = 0;
  int32_t FBaseLineOffset = 0;
  int32_t FTextOffset = 0;
  int32_t FLineNumber = 0;
  int32_t FLastParagraphRowOriginalHeight = 0;
  float FBottomRemainder = 0;
  TdxRowProcessingFlags FProcessingFlags;
};

// The row the layout makes.
class TdxRow : public TdxSimpleRow {
public:
  TdxRow();
  ~TdxRow() override;

  TdxSimpleParagraph* Paragraph() const;
  // The number or bullet before the first row of a list paragraph; the row
  // holds a reference.
  TdxNumberingListBox* NumberingListBox() const;
  void SetNumberingListBox(TdxNumberingListBox* AValue);
  TdxRowExtendedBoxes* ExtendedBoxes();
  TdxRowExtendedBoxes* InnerExtendedBoxes() const;

  TdxVisitableDocumentIntervalBoxCollection* BookmarkBoxes() {
    return ExtendedBoxes()->BookmarkBoxes();
  }
  TdxVisitableDocumentIntervalBoxCollection* CommentBoxes() {
    return ExtendedBoxes()->CommentBoxes();
  }
  TdxCustomMarkBoxCollection* CustomMarkBoxes() { return ExtendedBoxes()->CustomMarkBoxes(); }
  TdxHighlightAreaCollection* CommentHighlightAreas() {
    return ExtendedBoxes()->CommentHighlightAreas();
  }
  TdxHighlightAreaCollection* FieldHighlightAreas() {
    return ExtendedBoxes()->FieldHighlightAreas();
  }
  TdxVisitableDocumentIntervalBoxCollection* RangePermissionBoxes() {
    return ExtendedBoxes()->RangePermissionBoxes();
  }
  TdxHighlightAreaCollection* RangePermissionHighlightAreas() {
    return ExtendedBoxes()->RangePermissionHighlightAreas();
  }
  TdxVisitableDocumentIntervalBoxCollection* InnerBookmarkBoxes() const;
  TdxCustomMarkBoxCollection* InnerCustomMarkBoxes() const;
  TdxHighlightAreaCollection* InnerCommentHighlightAreas() const;
  TdxHighlightAreaCollection* InnerFieldHighlightAreas() const;
  TdxVisitableDocumentIntervalBoxCollection* InnerRangePermissionBoxes() const;
  TdxHighlightAreaCollection* InnerRangePermissionHighlightAreas() const;
  void ClearFieldHighlightAreas();
  void ClearRangePermissionHighlightAreas();
  void ClearCommentHighlightAreas();
  void ClearCommentBoxes();
  void ClearCustomMarkBoxes();

  // Also the highlight, field-highlight and range-permission-highlight areas,
  // the custom marks and the numbering list box; comment highlights and
  // error boxes stay.
  void MoveVertically(int32_t ADeltaY) override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxSimpleRowExtendedBoxes> CreateExtendedBoxes() const override;
  TdxNumberingListBox* GetNumberingListBox() const override { return NumberingListBox(); }
  void ClearBookmarkBoxes() override;
  void ClearRangePermissionBoxes() override;
  TdxVisitableDocumentIntervalBoxCollection* GetBookmarkBoxesCore() override {
    return BookmarkBoxes();
  }
  TdxVisitableDocumentIntervalBoxCollection* GetRangePermissionBoxesCore() override {
    return RangePermissionBoxes();
  }
  virtual TdxTableCellViewInfo* GetCellViewInfo() const { return nullptr; }

private:
  RefPtr<TdxBox> FNumberingListBox;
};

// A row inside a table cell; the cell view info is not counted by the row.
class TdxTableCellRow : public TdxRow {
public:
  explicit TdxTableCellRow(TdxTableCellViewInfo* ACellViewInfo) : FCellViewInfo(ACellViewInfo) {}
  TdxTableCellViewInfo* CellViewInfo() const { return FCellViewInfo; }
  void SetCellViewInfo(TdxTableCellViewInfo* AValue) { FCellViewInfo = AValue; }
  bool IsTableCellRow() const override { return true; }
  TdxTableCellViewInfo* GetCellViewInfo() const override { return FCellViewInfo; }

private:
  TdxTableCellViewInfo* FCellViewInfo;
};

// The rows of a column or of a paragraph frame.
class TdxRowCollection : public TdxBoxCollectionBase<TdxRow> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

// One character box per character of a row, for the caret and for hit
// tests down to characters.
class TdxDetailRow {
public:
  TdxCharacterBoxCollection* Characters() { return &FCharacters; }

private:
  TdxCharacterBoxCollection FCharacters;
};

} // namespace zendrel
