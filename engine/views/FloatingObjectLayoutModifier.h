// Commits a drag or a resize of a floating object made with the mouse: the
// anchor moves to the paragraph under the drop point when needed, and the
// drop point becomes the object's offsets, all as undoable changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectAnchorRunMovedHistoryItem;
class TdxPage;
class TdxPageViewInfo;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxRichEditView;
class TdxTableCellViewInfo;
struct TdxFloatingObjectTargetPlacementInfo;
enum class TdxDocumentLayoutDetailsLevel : int32_t;

// Lives for one commit: made when the mouse button is released, given the
// corners and the smallest disturbed run index, committed once, freed.
class TdxFloatingObjectLayoutModifier {
public:
  // AControl and ARun are not owned; the run's model must be a full model.
  TdxFloatingObjectLayoutModifier(IdxRichEditControl* AControl, TdxFloatingObjectAnchorRun* ARun,
                                  int32_t AFloatingObjectAnchorRunIndex);
  TdxFloatingObjectLayoutModifier(const TdxFloatingObjectLayoutModifier&) = delete;
  TdxFloatingObjectLayoutModifier& operator=(const TdxFloatingObjectLayoutModifier&) = delete;
  virtual ~TdxFloatingObjectLayoutModifier();

  IdxRichEditControl* Control() const { return FControl.Get(); }
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxPieceTable* ActivePieceTable() const;
  TdxFloatingObjectAnchorRun* Run() const { return FRun; }
  // Layout units: where the object's top-left corner is now and where it was
  // when the drag began.
  const TPoint& CurrentTopLeftCorner() const { return FCurrentTopLeftCorner; }
  void SetCurrentTopLeftCorner(const TPoint& AValue) { FCurrentTopLeftCorner = AValue; }
  const TPoint& OldTopLeftCorner() const { return FOldTopLeftCorner; }
  void SetOldTopLeftCorner(const TPoint& AValue) { FOldTopLeftCorner = AValue; }
  int32_t MinAffectedRunIndex() const { return FMinAffectedRunIndex; }
  void SetMinAffectedRunIndex(int32_t AValue) { FMinAffectedRunIndex = AValue; }

  // The object leaves the layout for a moment, so that the drop point is
  // examined as if it were absent; then it comes back at the new place.
  void Commit(const TPoint& APhysicalPoint);

protected:
  // Places the anchor at the target position, or at the next one when that
  // is refused.
  virtual void CommitCore(const TPoint& APhysicalPoint);
  // The bounds of a table cell the hit test reached, in layout units.
  virtual TRect GetTableCellBounds(TdxTableCellViewInfo* ACell) const;

  TdxRichEditView* ActiveView() const;
  TdxRichEditHitTestResultCore* CurrentHitTestResult() const { return FCurrentHitTestResult.get(); }

private:
  // The start of the first paragraph under the drop point that begins on
  // the page there, else where the anchor may stay or the page's start.
  int32_t CalculateLogPosition(const TPoint& APhysicalPoint);
  bool IsPageContainsLogPosition(TdxPage* APage, TdxPieceTable* APieceTable, int32_t ALogPosition);
  bool TryPlaceAnchor(int32_t ALogPosition);
  bool ChangeOffsetsOnly(int32_t ALogPosition);
  // AItem holds the old and new place; ARowTop is the top of the row that
  // holds the new place.
  void MoveAnchor(std::unique_ptr<TdxFloatingObjectAnchorRunMovedHistoryItem> AItem,
                  int32_t ARowTop);
  void ReportAnchorParagraphChanges(bool AFromPreviousParagraph);
  void SetExcludeFromLayout(bool AValue);
  void TurnHorizontalAlignmentIntoOffset();
  // The offset from the row that holds ALogPosition when it lies on the hit
  // page; without such a row (ARowTop empty) the offset stays.
  void TurnVerticalAlignmentIntoOffsetAt(int32_t ALogPosition);
  void TurnVerticalAlignmentIntoOffset(std::optional<int32_t> ARowTop);
  // The top of the row holding ALogPosition when its layout position lies
  // on the hit page; false otherwise.
  bool TryGetRowTop(int32_t ALogPosition, int32_t& ATop);
  void FillPlacementInfo(TdxFloatingObjectTargetPlacementInfo& AInfo, int32_t AOriginX,
                         int32_t AOriginY) const;
  int32_t ToModelUnits(int32_t AValue) const;
  int32_t AnchorLogPosition() const;
  bool IsHitValidTo(TdxDocumentLayoutDetailsLevel ALevel) const;

  IntfPtr<IdxRichEditControl> FControl;
  TdxFloatingObjectAnchorRun* FRun;
  TdxDocumentModel* FDocumentModel;
  int32_t FFloatingObjectAnchorRunIndex;
  TdxPageViewInfo* FPageViewInfo = nullptr;
  std::unique_ptr<TdxRichEditHitTestResultCore> FCurrentHitTestResult;
  TPoint FCurrentTopLeftCorner;
  TPoint FOldTopLeftCorner;
  int32_t FMinAffectedRunIndex = 0;
};

} // namespace zendrel
