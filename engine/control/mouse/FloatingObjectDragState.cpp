/*
 * Moves a floating object held by the selection: a preview follows the mouse, and on release a
 * layout modifier is given the new corner. The state keeps the distance from the click to the
 * object's corner, and UpdateCurrentHitTest adds it to the logical mouse point to find the corner
 * under the mouse. ContinueDrag and CommitDrag both run that hit test before they use the corner.
 * The strategy owns the painter and reads the run, the initial bounds and the rotation back from
 * the state. Its painter exists only from BeginVisualFeedback to EndVisualFeedback.
 */
#include "engine/control/mouse/FloatingObjectDragState.h"

#include <climits>
#include <cmath>

#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/ObjectResizeStates.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/views/FloatingObjectLayoutModifier.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/Matrix.h"

namespace zendrel {

namespace {

// The anchor run at the selection's start and its index; nil for another
// run (a framed paragraph's text).
TdxFloatingObjectAnchorRun* SelectedAnchor(TdxDocumentModel* AModel, int32_t* ARunIndex) {
  TdxPieceTable* pieceTable = AModel->ActivePieceTable();
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, AModel->Selection()->NormalizedStart());
  // The index is checked before GetItem is called; a position outside the run list gives nil and
  // leaves ARunIndex untouched.
  if (start.RunIndex() < 0 || start.RunIndex() >= pieceTable->Runs()->Count())
    return nullptr;
  // Written before the cast, so the caller gets the index even when the run is no anchor and the
  // result is nil.
  if (ARunIndex)
    *ARunIndex = start.RunIndex();
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(pieceTable->Runs()->GetItem(start.RunIndex()));
}

} // namespace

// ---- Strategies ----

TdxDragFloatingObjectManuallyMouseHandlerStateStrategy::
    TdxDragFloatingObjectManuallyMouseHandlerStateStrategy(
        TdxDragFloatingObjectManuallyMouseHandlerState* AState)
    : TdxRichEditMouseHandlerStateStrategyBase(AState) {}

TdxDragFloatingObjectManuallyMouseHandlerState*
TdxDragFloatingObjectManuallyMouseHandlerStateStrategy::State() const {
  // The cast holds because the constructor accepts no other kind of state.
  return static_cast<TdxDragFloatingObjectManuallyMouseHandlerState*>(FState);
}

// Defined here because the header only forward-declares the painter, and destroying the unique_ptr
// needs the complete type.
TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy::
    ~TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy() = default;

void TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy::BeginVisualFeedback() {
  TdxFloatingObjectAnchorRun* run = State()->Run();
  FPainter = std::make_unique<TdxShadowedFloatingObjectPainter>(
      FState->DocumentModel()->LayoutUnitConverter());
  FPainter->SetInitialShapeBounds(State()->InitialShapeBounds());
  FPainter->SetInitialContentBounds(State()->InitialContentBounds());
  // Without a run the painter keeps its own colours but still gets the bounds and the alpha.
  if (run) {
    FPainter->SetFillColor(ScaleAlpha(run->Shape()->FillColor(), PreviewAlpha, false));
    FPainter->SetOutlineColor(ScaleAlpha(run->Shape()->OutlineColor(), PreviewAlpha, false));
  }
  // The picture itself is made translucent.
  FPainter->SetAlpha(PreviewAlpha);
}

void TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy::ShowVisualFeedbackCore(
    const TRect& ABounds, TdxPageViewInfo* APageViewInfo, TdxOfficeImage* AImage) {
  // Before BeginVisualFeedback and after EndVisualFeedback there is no painter, so nothing is
  // queued.
  if (!FPainter)
    return;
  FPainter->SetImage(AImage);
  FPainter->SetBounds(ABounds);
  // Taken anew for each position, because the centre of rotation moves with the bounds.
  FPainter->SetTransform(State()->CreateVisualFeedbackTransform());
  // The deferred draw holds a plain pointer, so the painter must outlive it. That is why
  // EndVisualFeedback resets the painter last, after Invalidate and Redraw.
  const TdxShadowedFloatingObjectPainter* painter = FPainter.get();
  FState->ControlPainter()->DeferredDraw(
      APageViewInfo, [painter](TdxGraphics* AGraphics) { painter->Paint(AGraphics); });
  if (Control())
    Control()->Redraw();
}

void TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy::HideVisualFeedbackCore(
    const TRect&, TdxPageViewInfo*, TdxOfficeImage*) {
  FState->ControlPainter()->Invalidate();
  if (Control())
    Control()->Redraw();
}

void TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy::EndVisualFeedback() {
  FState->ControlPainter()->Invalidate();
  if (Control())
    Control()->Redraw();
  FPainter.reset();
}

// ---- The state ----

TdxDragFloatingObjectManuallyMouseHandlerState::TdxDragFloatingObjectManuallyMouseHandlerState(
    TdxRichEditMouseController* AController, TdxRichEditHitTestResultCore* AHitTestResult)
    : TdxCancellableDragMouseHandlerStateBase(AController), FCurrentTopLeftCorner{INT32_MIN,
                                                                                  INT32_MIN} {
  FPlatformStrategy =
      std::make_unique<TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy>(this);
  TdxFloatingObjectBox* box = AHitTestResult->FloatingObjectBox();
  FInitialLogicalClickPoint = AHitTestResult->LogicalPoint();
  FOldTopLeftCorner = TPoint{box->Bounds().Left, box->Bounds().Top};
  // Points from the click to the corner, so it is negative for a click inside the object. A corner
  // at (100, 200) clicked at (130, 250) gives (-30, -50); a later logical point of (330, 450) then
  // puts the corner at (300, 400).
  FClickPointLogicalOffset = TPoint{FOldTopLeftCorner.X - FInitialLogicalClickPoint.X,
                                    FOldTopLeftCorner.Y - FInitialLogicalClickPoint.Y};
  FInitialShapeBounds = box->Bounds();
  FInitialContentBounds = box->ContentBounds();
  FRotationAngle = box->GetEffectiveRotationAngleInDegrees();
  // Text is laid out again from the press's page on.
  if (TdxPage* page = PageOf(AHitTestResult))
    FMinAffectedRunIndex = page->GetFirstPosition(DocumentModel()->ActivePieceTable()).RunIndex();
  // May be nil, in which case Start turns on no feedback and CommitDrag returns false.
  FRun = SelectedAnchor(DocumentModel(), &FFloatingObjectAnchorRunIndex);
}

TdxDragFloatingObjectManuallyMouseHandlerState::~TdxDragFloatingObjectManuallyMouseHandlerState() {
  FCurrentHitTestResult.reset();
  FPlatformStrategy.reset();
}

bool TdxDragFloatingObjectManuallyMouseHandlerState::CanDrag(TdxDocumentModel* AModel) {
  return SelectedAnchor(AModel, nullptr) != nullptr;
}

TdxDocumentLayoutDetailsLevel
TdxDragFloatingObjectManuallyMouseHandlerState::GetHitTestDetailsLevel() {
  return TdxDocumentLayoutDetailsLevel::None;
}

TdxRichEditCursors
TdxDragFloatingObjectManuallyMouseHandlerState::CalculateMouseCursor(TShiftState) {
  return TdxRichEditCursors::Default;
}

// The picture and FHasFeedback are set before the base Start runs, so feedback calls made from
// there on find them ready. An object with no picture content still gets feedback, with a nil
// image. When the control is not editable the flag stays false, and that alone silences
// ShowVisualFeedback and HideVisualFeedback.
void TdxDragFloatingObjectManuallyMouseHandlerState::Start() {
  if (Controller()->InnerControl()->IsEditable() && FRun) {
    // INT32_MIN marks the corner as unknown until a hit test succeeds; HasCorner looks for it in
    // X.
    FCurrentTopLeftCorner = TPoint{INT32_MIN, INT32_MIN};
    FRun = SelectedAnchor(DocumentModel(), &FFloatingObjectAnchorRunIndex);
    if (FRun) {
      TdxPictureFloatingObjectContent* picture = FRun->PictureContent();
      FImage = picture ? picture->Image() : nullptr;
      FHasFeedback = true;
    }
  }
  TdxCancellableDragMouseHandlerStateBase::Start();
}

// The corner alone is not enough: a failed hit test keeps the old corner but leaves no result, and
// a point that belongs to no page leaves no page view to draw on.
bool TdxDragFloatingObjectManuallyMouseHandlerState::HasCorner() const {
  return FCurrentTopLeftCorner.X != INT32_MIN && PageViewInfo() && FCurrentHitTestResult;
}

// The size is that of the press; only the corner moves. A 120 by 80 object with its corner at
// (300, 400) gives right 420 and bottom 480.
TRect TdxDragFloatingObjectManuallyMouseHandlerState::CurrentBounds() const {
  return TRect{FCurrentTopLeftCorner.X, FCurrentTopLeftCorner.Y,
               FCurrentTopLeftCorner.X + FInitialShapeBounds.Width(),
               FCurrentTopLeftCorner.Y + FInitialShapeBounds.Height()};
}

std::unique_ptr<TdxGPMatrix>
TdxDragFloatingObjectManuallyMouseHandlerState::CreateVisualFeedbackTransform() const {
  // Full turns such as 360 or -720 leave no remainder and count as unrotated, so they need no
  // matrix.
  if (!HasCorner() || !std::isfinite(FRotationAngle) || std::fmod(FRotationAngle, 360.0f) == 0)
    return nullptr;
  // The object turns about its centre: bounds from (300, 400) to (420, 480) turn about (360, 440).
  // Dividing by 2.0 keeps the half unit of an odd size.
  const TRect bounds = CurrentBounds();
  return std::make_unique<TdxGPMatrix>(TdxGPMatrix::CreateRotation(
      FRotationAngle, bounds.Left + bounds.Width() / 2.0, bounds.Top + bounds.Height() / 2.0));
}

bool TdxDragFloatingObjectManuallyMouseHandlerState::UpdateCurrentHitTest(TPoint APoint) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  if (!view)
    return false;
  TdxRichEditHitTestRequest request =
      TdxRichEditHitTestRequest::Create(DocumentModel()->ActivePieceTable());
  request.PhysicalPoint = APoint;
  // Only the logical point is read from the result, so no accuracy flags are set and the details
  // stop at the column.
  request.Accuracy = 0;
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Column;
  SetPageViewInfo(view->GetPageViewInfoFromPoint(APoint, false));
  // The previous result is replaced even when the new test finds nothing; the corner is rewritten
  // only on success.
  FCurrentHitTestResult = view->HitTestCore(request, false);
  if (!FCurrentHitTestResult)
    return false;
  const TPoint logical = FCurrentHitTestResult->LogicalPoint();
  FCurrentTopLeftCorner =
      TPoint{logical.X + FClickPointLogicalOffset.X, logical.Y + FClickPointLogicalOffset.Y};
  return true;
}

TdxDragDropEffects TdxDragFloatingObjectManuallyMouseHandlerState::ContinueDrag(
    TPoint APoint, TdxDragDropEffects AAllowedEffects, TShiftState, IdxDataObject*) {
  if (!UpdateCurrentHitTest(APoint))
    return TdxDragDropEffects{TdxDragDropEffect::None};
  // The corner has already moved by now, which does no harm because the strategy's hide ignores
  // the bounds it is given.
  HideVisualFeedback();
  ShowVisualFeedback();
  // If Move is not allowed the set stays empty, though the preview has followed the mouse; a
  // failed hit test answers with a set that holds None.
  TdxDragDropEffects result;
  if (AAllowedEffects.Contains(TdxDragDropEffect::Move))
    result.Include(TdxDragDropEffect::Move);
  return result;
}

void TdxDragFloatingObjectManuallyMouseHandlerState::ShowVisualFeedback() {
  if (HasCorner() && FHasFeedback)
    FPlatformStrategy->ShowVisualFeedbackCore(CurrentBounds(), PageViewInfo(), FImage);
}

void TdxDragFloatingObjectManuallyMouseHandlerState::HideVisualFeedback() {
  if (HasCorner() && FHasFeedback)
    FPlatformStrategy->HideVisualFeedbackCore(TRect{}, PageViewInfo(), FImage);
}

bool TdxDragFloatingObjectManuallyMouseHandlerState::CommitDrag(TPoint APoint, TShiftState,
                                                                IdxDataObject*) {
  IdxRichEditControl* control = Control();
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  // The hit test stands last because it changes the state; it runs only once the other conditions
  // hold. A false result here means the document was not touched.
  if (!FRun || !control || !view || !Controller()->InnerControl()->IsEditable() ||
      !static_cast<TdxPieceTable*>(FRun->PieceTable())->CanEditSelection() ||
      !UpdateCurrentHitTest(APoint))
    return false;
  HideVisualFeedback();
  // Not inside the control's update: the modifier hit-tests the layout
  // after taking the object out of it, which that update would hold back.
  const float scale = view->ScaleFactor();
  // The offset is in logical units while APoint is physical, so it is scaled first. At a scale of
  // 1.5, (-30, -50) becomes (-45, -75), and a release at (500, 600) gives (455, 525).
  const TPoint corner{
      APoint.X + static_cast<int32_t>(std::nearbyint(FClickPointLogicalOffset.X * scale)),
      APoint.Y + static_cast<int32_t>(std::nearbyint(FClickPointLogicalOffset.Y * scale))};
  TdxFloatingObjectLayoutModifier modifier(control, FRun, FFloatingObjectAnchorRunIndex);
  // The modifier is told the old and new corners in logical units and the first affected run
  // before Commit, which itself takes the physical corner.
  modifier.SetOldTopLeftCorner(FOldTopLeftCorner);
  modifier.SetCurrentTopLeftCorner(FCurrentTopLeftCorner);
  modifier.SetMinAffectedRunIndex(FMinAffectedRunIndex);
  modifier.Commit(corner);
  FRun->Select();
  return true;
}

} // namespace zendrel
