/*
 * Turns the drag of a handle on a picture or floating object into a preview and, on release, into
 * a change of size, position or angle in the document model. Mouse and key events update the
 * state's bounds in logical layout units; the platform strategy reads them back and queues a
 * deferred draw, either of a translucent copy or of a reversible frame. The document stays
 * untouched until the button is released, and Escape leaves without applying anything. The
 * rotation state reuses this path and replaces how the bounds and angle are worked out. Start must
 * run before moves are handled, because it sets the pointer offset they add.
 */
#include "engine/control/mouse/ObjectResizeStates.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ReferencedObject.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/control/rulers/RulerGeometry.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/RectangularObject.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/FloatingObjectLayoutModifier.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/Matrix.h"
#include "platform/core/UpdateScope.h"
#include "platform/desktop/Keyboard.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {

namespace {

using ruler::ToRectF;

// The Windows virtual-key code of Shift, compared with the whole KeyData of a key event.
constexpr uint16_t ShiftKey = 16;

// Composes two transforms for row vectors, so AFirst acts on a point before AThen. Order matters:
// a move by 10 followed by a scale of 2 gives DX = 10 * 2 = 20, while the other order gives 10.
TdxGPMatrix Multiply(const TdxGPMatrix& AFirst, const TdxGPMatrix& AThen) {
  const TdxGPMatrix& t = AFirst;
  const TdxGPMatrix& c = AThen;
  return TdxGPMatrix(t.M11() * c.M11() + t.M12() * c.M21(), t.M11() * c.M12() + t.M12() * c.M22(),
                     t.M21() * c.M11() + t.M22() * c.M21(), t.M21() * c.M12() + t.M22() * c.M22(),
                     t.DX() * c.M11() + t.DY() * c.M21() + c.DX(),
                     t.DX() * c.M12() + t.DY() * c.M22() + c.DY());
}

// Takes a width and height where TRect wants right and bottom edges.
TdxRectF StripF(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  return ToRectF(TRect{ALeft, ATop, ALeft + AWidth, ATop + AHeight});
}

// Integer division drops the half unit of an odd size: Left 10 with width 5 gives 12.
TPoint Centre(const TRect& ARect) {
  return TPoint{ARect.Left + ARect.Width() / 2, ARect.Top + ARect.Height() / 2};
}

// The result is a TPoint again, so chained calls each work on whole units and a small rounding
// error can build up.
TPoint Rotated(const TPoint& APoint, float AAngle, double ACentreX, double ACentreY) {
  return TdxGPMatrix::CreateRotation(AAngle, ACentreX, ACentreY).TransformPoint(APoint);
}

} // namespace

// Scales the top byte, which holds the alpha, and leaves the three colour bytes as they are. The
// result is capped at 255 so that it cannot spill out of its byte. ATruncate decides the fraction:
// alpha 255 at factor 0.5 is 127.5, which becomes 127 when truncated and 128 under the default
// round-to-even mode.
TdxAlphaColor ScaleAlpha(TdxAlphaColor AColor, float AFactor, bool ATruncate) {
  const float scaled = static_cast<float>(AColor >> 24) * AFactor;
  const auto alpha = static_cast<uint32_t>(ATruncate ? std::trunc(scaled) : std::nearbyint(scaled));
  return (AColor & 0x00FFFFFFu) | (std::min<uint32_t>(alpha, 255) << 24);
}

// ---- TdxShadowedFloatingObjectPainter ----

TdxShadowedFloatingObjectPainter::TdxShadowedFloatingObjectPainter(
    const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(AUnitConverter), FSizeMode(TdxImageSizeMode::StretchImage),
      FShadowDisplayMode(TdxResizingShadowDisplayMode::Content) {}

TdxShadowedFloatingObjectPainter::~TdxShadowedFloatingObjectPainter() = default;

// Takes ownership of the matrix; null makes Paint draw without a transform.
void TdxShadowedFloatingObjectPainter::SetTransform(std::unique_ptr<TdxGPMatrix> AValue) {
  FTransform = std::move(AValue);
}

// With a transform set, draws the preview turned and then puts the graphics state back, since
// other painting shares the same AGraphics.
void TdxShadowedFloatingObjectPainter::Paint(TdxGraphics* AGraphics) const {
  if (!FTransform) {
    PaintCore(AGraphics);
    return;
  }
  const TdxGPMatrix saved = AGraphics->WorldTransform();
  const TdxGPSmoothingMode smoothing = AGraphics->SmoothingMode();
  // The object's own turn comes first and the transform already in force second, so the rotation
  // centre is read in the same coordinates as the bounds.
  AGraphics->SetWorldTransform(Multiply(*FTransform, saved));
  AGraphics->SetSmoothingMode(TdxGPSmoothingMode::smHighQuality);
  // Restores in a destructor so that the state also comes back if PaintCore throws. It refers to
  // the saved matrix, which is declared earlier and therefore outlives it.
  struct TRestore {
    TdxGraphics* Graphics;
    const TdxGPMatrix& Transform;
    TdxGPSmoothingMode Smoothing;
    ~TRestore() {
      Graphics->SetWorldTransform(Transform);
      Graphics->SetSmoothingMode(Smoothing);
    }
  } restore{AGraphics, saved, smoothing};
  PaintCore(AGraphics);
}

// Draws from back to front: fill, outline, image, frame. SetBounds must have been called with the
// current bounds, since the positions all derive from FBounds and the two initial rectangles.
void TdxShadowedFloatingObjectPainter::PaintCore(TdxGraphics* AGraphics) const {
  // The content follows the shape; the border keeps its thickness.
  TRect content = FInitialContentBounds;
  content.Left += FBounds.Left - FInitialShapeBounds.Left;
  content.Top += FBounds.Top - FInitialShapeBounds.Top;
  // Right and bottom build on the moved left and top, so those come first. Example: shape 0 to 100
  // with content 5 to 95, resized to 0 to 150, gives 5 + 90 + 150 - 100 = 145, which leaves the
  // border 5 wide on both sides.
  content.Right =
      content.Left + FInitialContentBounds.Width() + FBounds.Width() - FInitialShapeBounds.Width();
  content.Bottom = content.Top + FInitialContentBounds.Height() + FBounds.Height() -
                   FInitialShapeBounds.Height();
  // Both values have an alpha of zero, so filling with them would show nothing.
  if (FFillColor != 0 && FFillColor != 0x00FFFFFF)
    AGraphics->FillRectangle(ToRectF(content), FFillColor);
  // Equal initial rectangles mean that there is no border. Otherwise the left and right strips
  // take the full height and the top and bottom ones fit between them, so no corner is covered
  // twice, which would show darker with a translucent colour.
  if (!(FInitialShapeBounds == FInitialContentBounds)) {
    const TRect& s = FBounds;
    AGraphics->FillRectangle(StripF(s.Left, s.Top, content.Left - s.Left, s.Height()),
                             FOutlineColor);
    AGraphics->FillRectangle(StripF(content.Left, s.Top, content.Width(), content.Top - s.Top),
                             FOutlineColor);
    AGraphics->FillRectangle(StripF(content.Right, s.Top, s.Right - content.Right, s.Height()),
                             FOutlineColor);
    AGraphics->FillRectangle(
        StripF(content.Left, content.Bottom, content.Width(), s.Bottom - content.Bottom),
        FOutlineColor);
  }
  if (FImage && FShadowDisplayMode == TdxResizingShadowDisplayMode::Content)
    if (const Bitmap* bitmap = FImage->NativeBitmap()) {
      if (FAlpha != 1) {
        // Translucent, and placed as the picture's sizing mode places it in
        // the new bounds: a centred or zoomed picture previews so, cut at
        // the area's edges.
        const TRectF display =
            CalculateImageDisplayBounds(ToRectF(content), FImage->SizeInPixels(), FSizeMode);
        const TRect target{static_cast<int32_t>(display.Left), static_cast<int32_t>(display.Top),
                           static_cast<int32_t>(display.Right),
                           static_cast<int32_t>(display.Bottom)};
        // The display rectangle can be larger than the content area, so the clip is narrowed for
        // this one draw and restored straight after it.
        AGraphics->SaveClipRegion();
        AGraphics->SetClip(ToRectF(content), TdxGPCombineMode::gmIntersect);
        AGraphics->DrawImage(*bitmap, ToRectF(target),
                             static_cast<uint8_t>(std::clamp(FAlpha, 0.0f, 1.0f) * 255));
        AGraphics->RestoreClipRegion();
      } else {
        AGraphics->DrawImage(*bitmap, ToRectF(content), 255);
      }
    }
  // A half-transparent black frame one unit wide.
  const TdxAlphaColor frame = 0x80000000;
  const TRect& b = FBounds;
  AGraphics->FillRectangle(StripF(b.Left, b.Top, b.Width(), 1), frame);
  AGraphics->FillRectangle(StripF(b.Left, b.Bottom - 1, b.Width(), 1), frame);
  // The side strips leave out the first and last unit, which the top and bottom strips have
  // already drawn; blending the corners twice would make them darker.
  AGraphics->FillRectangle(StripF(b.Left, b.Top + 1, 1, b.Height() - 2), frame);
  AGraphics->FillRectangle(StripF(b.Right - 1, b.Top + 1, 1, b.Height() - 2), frame);
}

// ---- The window's resize strategy ----

TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::
    ~TdxVCLRectangularObjectResizeMouseHandlerStateStrategy() = default;

// Prepares the preview for a floating object and returns false, with no painter made, if the hot
// zone's box is of another kind or has no run. The painter's current bounds are not set here;
// ShowVisualFeedback supplies them before each draw.
bool TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::SetUpFloatingObject() {
  auto* box = dynamic_cast<TdxFloatingObjectBox*>(FState->HotZone()->Box());
  TdxFloatingObjectAnchorRun* run = box ? box->GetFloatingObjectRun() : nullptr;
  if (!run)
    return false;
  TdxDocumentModel* model = FState->DocumentModel();
  FPainter = std::make_unique<TdxShadowedFloatingObjectPainter>(model->LayoutUnitConverter());
  FPainter->SetAlpha(PreviewAlpha);
  FPainter->SetInitialShapeBounds(box->Bounds());
  FPainter->SetInitialContentBounds(box->ContentBounds());
  FPainter->SetFillColor(ScaleAlpha(run->Shape()->FillColor(), PreviewAlpha, true));
  FPainter->SetOutlineColor(ScaleAlpha(run->Shape()->OutlineColor(), PreviewAlpha, true));
  if (TdxPictureFloatingObjectContent* picture = run->PictureContent()) {
    FPainter->SetImage(picture->Image());
    FPainter->SetTransform(FState->CreateVisualFeedbackTransform());
  }
  return true;
}

// The second choice, for inline pictures. Shape and content get the same rectangle, so PaintCore
// draws no outline strips.
bool TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::SetUpInlinePicture() {
  auto* box = dynamic_cast<TdxInlinePictureBox*>(FState->HotZone()->Box());
  if (!box)
    return false;
  TdxDocumentModel* model = FState->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  FPainter = std::make_unique<TdxShadowedFloatingObjectPainter>(model->LayoutUnitConverter());
  FPainter->SetAlpha(PreviewAlpha);
  FPainter->SetInitialShapeBounds(box->Bounds());
  FPainter->SetInitialContentBounds(box->Bounds());
  FPainter->SetImage(box->GetImage(pieceTable, FState->Control() && FState->Control()->ReadOnly()));
  FPainter->SetSizeMode(box->GetSizing(pieceTable));
  FPainter->SetShadowDisplayMode(box->GetResizingShadowDisplayMode(pieceTable));
  return true;
}

void TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::BeginVisualFeedback() {
  // The first set-up that succeeds ends the search. If both return false there is no painter, and
  // the whole gesture uses the reversible frame, whose first drawing happens here and not on the
  // first move.
  FUseReversibleFrame = !SetUpFloatingObject() && !SetUpInlinePicture();
  if (FUseReversibleFrame)
    DrawReversibleFrame();
}

// A reversible frame disappears when it is drawn a second time at the same place. The old
// rectangle is therefore drawn again before FFrame takes the new one, and FFrame must keep exactly
// what was drawn last.
void TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::DrawReversibleFrame() {
  TdxRichEditControlPainter* painter = FState->Controller()->InnerControl()->ControlPainter();
  if (FFrameShown)
    painter->DeferredDrawReversibleFrame(FFrame, FState->PageViewInfo());
  FFrame = FState->ObjectActualBounds();
  painter->DeferredDrawReversibleFrame(FFrame, FState->PageViewInfo());
  FFrameShown = true;
  if (FState->Control())
    FState->Control()->Redraw();
}

// Called on each update of the gesture. In frame mode it moves the frame; otherwise it refreshes
// the painter's bounds and transform and queues a draw on the gesture's page.
void TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::ShowVisualFeedback() {
  if (FUseReversibleFrame) {
    DrawReversibleFrame();
    return;
  }
  if (!FPainter)
    return;
  FPainter->SetBounds(FState->CalculateBoxBounds());
  FPainter->SetTransform(FState->CreateVisualFeedbackTransform());
  // The queued lambda holds a raw pointer, so FPainter has to stay alive for as long as that draw
  // can still run.
  const TdxShadowedFloatingObjectPainter* painter = FPainter.get();
  FState->Controller()->InnerControl()->ControlPainter()->DeferredDraw(
      FState->PageViewInfo(), [painter](TdxGraphics* AGraphics) { painter->Paint(AGraphics); });
  if (FState->Control())
    FState->Control()->Redraw();
}

void TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::HideVisualFeedback() {
  // The reversible frame is left alone here; the next DrawReversibleFrame or EndVisualFeedback
  // removes it.
  if (FUseReversibleFrame)
    return;
  FState->Controller()->InnerControl()->ControlPainter()->Invalidate();
  if (FState->Control())
    FState->Control()->Redraw();
}

// Ends either kind of preview. A frame still on screen is erased by drawing it once more, and
// clearing FFrameShown keeps a second call from drawing it back. The painter is released last,
// after the invalidate and redraw.
void TdxVCLRectangularObjectResizeMouseHandlerStateStrategy::EndVisualFeedback() {
  TdxRichEditControlPainter* painter = FState->Controller()->InnerControl()->ControlPainter();
  painter->Invalidate();
  if (FFrameShown) {
    painter->DeferredDrawReversibleFrame(FFrame, FState->PageViewInfo());
    FFrameShown = false;
  }
  if (FState->Control())
    FState->Control()->Redraw();
  FPainter.reset();
}

// ---- The resize state ----

TdxRichEditRectangularObjectResizeMouseHandlerState::
    TdxRichEditRectangularObjectResizeMouseHandlerState(
        TdxRichEditMouseController* AController, TdxRectangularObjectHotZone* AHotZone,
        TdxRichEditHitTestResultCore* AHitTestResult)
    : TdxRichEditMouseCustomState(AController), FHotZone(AHotZone) {
  FPlatformStrategy =
      std::make_unique<TdxVCLRectangularObjectResizeMouseHandlerStateStrategy>(this);
  // The state keeps the hot zone for the whole gesture, so it holds its own reference, which the
  // destructor gives back.
  TdxReferencedObject::AddReference(FHotZone);
  TdxBox* box = FHotZone->Box();
  FInitialBounds = box->Bounds();
  FInitialActualSizeBounds = box->ActualSizeBounds();
  FObjectActualBounds = FInitialActualSizeBounds;
  if (auto* floating = dynamic_cast<TdxFloatingObjectBox*>(box))
    FRotationAngle = floating->GetEffectiveRotationAngleInDegrees();
  // Kept for Start, which measures the offset between the press and the handle from it.
  FPressLogicalPoint = AHitTestResult->LogicalPoint();
  // A floating object may be reported with a page of its own, which then takes precedence over the
  // page under the pointer.
  TdxPage* page = AHitTestResult->FloatingObjectBox() && AHitTestResult->FloatingObjectBoxPage()
                      ? AHitTestResult->FloatingObjectBoxPage()
                      : AHitTestResult->Page();
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  if (AHitTestResult->Page())
    FMinAffectedRunIndex = AHitTestResult->Page()->GetFirstPosition(pieceTable).RunIndex();
  // Without an active view the page info stays null; UpdateLogicalPoint and MoveFloatingObject
  // check for that and return early.
  if (TdxRichEditView* view = Controller()->InnerControl()->ActiveView())
    SetPageViewInfo(view->LookupPageViewInfoByPage(page));
}

TdxRichEditRectangularObjectResizeMouseHandlerState::
    ~TdxRichEditRectangularObjectResizeMouseHandlerState() {
  // The strategy points back to this state and reads its hot zone and page info, so it goes before
  // those references are released.
  FPlatformStrategy.reset();
  SetPageViewInfo(nullptr);
  TdxReferencedObject::Release(FHotZone);
}

TdxVCLRectangularObjectResizeMouseHandlerStateStrategy*
TdxRichEditRectangularObjectResizeMouseHandlerState::PlatformStrategy() const {
  // Yields null if the strategy is of another type.
  return dynamic_cast<TdxVCLRectangularObjectResizeMouseHandlerStateStrategy*>(
      FPlatformStrategy.get());
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::SetPageViewInfo(TdxPageViewInfo* AValue) {
  if (FPageViewInfo == AValue)
    return;
  // The new reference is taken before the old one is dropped, so the new object survives even if
  // the old one held the last reference to it.
  TdxReferencedObject::AddReference(AValue);
  TdxReferencedObject::Release(FPageViewInfo);
  FPageViewInfo = AValue;
}

// The order matters: UpdateObjectBounds adds the offset computed just before it, and
// BeginVisualFeedback may draw a frame from the resulting bounds at once.
void TdxRichEditRectangularObjectResizeMouseHandlerState::Start() {
  TdxRichEditMouseCustomState::Start();
  UpdateCursor();
  FInitialOffset = FHotZone->CalculateOffset(FPressLogicalPoint);
  FLastLogicalPoint = FPressLogicalPoint;
  UpdateObjectBounds(FPressLogicalPoint);
  FPlatformStrategy->BeginVisualFeedback();
  if (TdxRichEditKeyboardController* keyboard =
          Controller()->InnerControl()->KeyboardController()) {
    // Registers for key events so that Escape and Shift work during the drag. The flag records
    // this, so that Finish removes the handler only if it was added.
    keyboard->AddHandler(this);
    FKeyboardServiceAdded = true;
  }
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::Finish() {
  FPlatformStrategy->EndVisualFeedback();
  if (FKeyboardServiceAdded) {
    FKeyboardServiceAdded = false;
    Controller()->InnerControl()->KeyboardController()->RemoveHandler(this);
  }
  TdxRichEditMouseCustomState::Finish();
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::UpdateCursor() {
  if (Control())
    Control()->SetCursor(TdxRichEditCursors::Cross);
}

// Converts the pointer into coordinates of the page where the gesture began. The page info is
// replaced only by one with the same page index, so when the pointer strays over a neighbouring
// page the point is still measured from the first page and the object does not jump.
void TdxRichEditRectangularObjectResizeMouseHandlerState::UpdateLogicalPoint(
    const TPoint& APhysicalPoint) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  if (!view || !FPageViewInfo)
    return;
  TdxPageViewInfo* page = view->GetPageViewInfoFromPoint(APhysicalPoint, true);
  if (page && page->Page() && FPageViewInfo->Page() &&
      page->Page()->PageIndex() == FPageViewInfo->Page()->PageIndex())
    SetPageViewInfo(page);
  FLastLogicalPoint = view->CreateLogicalPoint(FPageViewInfo->ClientBounds(), APhysicalPoint);
}

TRect TdxRichEditRectangularObjectResizeMouseHandlerState::KeepAspectRatio(
    const TRect& ABounds) const {
  // An unchanged size is returned as it is, so a press without movement cannot alter the bounds
  // through the ratio calculation.
  if (ABounds.Width() == FInitialActualSizeBounds.Width() &&
      ABounds.Height() == FInitialActualSizeBounds.Height())
    return ABounds;
  return FHotZone->ForceKeepOriginalAspectRatio(
      ABounds, TSize{FInitialActualSizeBounds.Width(), FInitialActualSizeBounds.Height()});
}

// Adds the offset from the press, so the handle keeps its distance from the pointer instead of
// jumping to it. With an offset of (3, -2) a pointer at (100, 50) counts as (103, 48).
void TdxRichEditRectangularObjectResizeMouseHandlerState::UpdateObjectBounds(
    const TPoint& ALogicalPoint) {
  TRect bounds = FHotZone->CreateValidBoxBounds(
      TPoint{ALogicalPoint.X + FInitialOffset.X, ALogicalPoint.Y + FInitialOffset.Y});
  if (FHotZone->CanKeepAspectRatio())
    bounds = KeepAspectRatio(bounds);
  FObjectActualBounds = bounds;
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::Update() {
  UpdateObjectBounds(FLastLogicalPoint);
  FPlatformStrategy->ShowVisualFeedback();
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::HandleMouseMove(
    const TdxMouseEventArgs& AArgs) {
  UpdateCursor();
  UpdateLogicalPoint(AArgs.MousePos);
  Update();
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::HandleMouseUp(
    const TdxMouseEventArgs& AArgs) {
  // Leaving the state can drop the controller's reference to it, while ApplyChanges still has to
  // run on this object; the local reference keeps it alive until the method returns.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  UpdateLogicalPoint(AArgs.MousePos);
  // The release point may differ from the last move, so the bounds are worked out once more before
  // they are applied.
  UpdateObjectBounds(FLastLogicalPoint);
  Controller()->SwitchToDefaultState();
  ApplyChanges();
}

// Escape switches state without calling ApplyChanges, which is what cancels the gesture. Every
// other key is reported as handled too, so typing does not get past this handler during a drag.
bool TdxRichEditRectangularObjectResizeMouseHandlerState::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (AArgs.KeyData == EscapeKey) {
    Controller()->SwitchToDefaultState();
    return true;
  }
  // Key repeat sends Shift again and again; the flag lets only the first press update the preview.
  // The update is needed because the pointer may be resting while the modifier changes.
  if (AArgs.KeyData == ShiftKey && !FShiftPressed) {
    FShiftPressed = true;
    Update();
  }
  return true;
}

bool TdxRichEditRectangularObjectResizeMouseHandlerState::HandleKeyUp(TdxKeyEventArgs& AArgs) {
  if (AArgs.KeyData == ShiftKey) {
    FShiftPressed = false;
    Update();
  }
  return true;
}

// Carries the change of the actual-size bounds over to the box bounds, keeping the margin between
// them. Example: box 0 to 120 around 10 to 110, dragged to 10 to 160, gives a right edge of 0 +
// 120 + 150 - 100 = 170.
TRect TdxRichEditRectangularObjectResizeMouseHandlerState::CalculateBoxBounds() const {
  TRect result = FInitialBounds;
  result.Left += FObjectActualBounds.Left - FInitialActualSizeBounds.Left;
  result.Top += FObjectActualBounds.Top - FInitialActualSizeBounds.Top;
  result.Right = result.Left + FInitialBounds.Width() + FObjectActualBounds.Width() -
                 FInitialActualSizeBounds.Width();
  result.Bottom = result.Top + FInitialBounds.Height() + FObjectActualBounds.Height() -
                  FInitialActualSizeBounds.Height();
  return result;
}

std::unique_ptr<TdxGPMatrix>
TdxRichEditRectangularObjectResizeMouseHandlerState::CreateVisualFeedbackTransform() const {
  // Null stands for no rotation, so Paint takes its plain path for whole turns and for an angle
  // that is not a finite number.
  if (!std::isfinite(FRotationAngle) || std::fmod(FRotationAngle, 360.0f) == 0)
    return nullptr;
  // The centre is that of the initial bounds and not of the dragged ones, so the opposite side
  // stays put on screen while a rotated object is resized. CalculateTopLeftShift makes up for this
  // on release.
  return std::make_unique<TdxGPMatrix>(TdxGPMatrix::CreateRotation(
      FRotationAngle, FInitialBounds.Left + FInitialBounds.Width() / 2.0,
      FInitialBounds.Top + FInitialBounds.Height() / 2.0));
}

// The preview turns about the old centre, whereas the applied object turns about its own new one.
// This finds the unrotated corner that puts the object where the preview showed it. Example: a 100
// by 100 object at (0, 0), turned 90 degrees clockwise and widened to 200, has p = (100, 0), c =
// (50, 100) and q = (-50, 50), so it must move by (-50, 50).
TPoint TdxRichEditRectangularObjectResizeMouseHandlerState::CalculateTopLeftShift() const {
  const TRect& initial = FInitialActualSizeBounds;
  const double cx = initial.Left + initial.Width() / 2.0;
  const double cy = initial.Top + initial.Height() / 2.0;
  const TPoint p =
      Rotated(TPoint{FObjectActualBounds.Left, FObjectActualBounds.Top}, FRotationAngle, cx, cy);
  const TPoint c = Rotated(Centre(FObjectActualBounds), FRotationAngle, cx, cy);
  const TPoint q = Rotated(p, -FRotationAngle, c.X, c.Y);
  return TPoint{q.X - initial.Left, q.Y - initial.Top};
}

// Leaves the document alone if the box has no run, the selection cannot be edited or the run has
// no rectangular object. Floating objects may also move; others only take a new size.
void TdxRichEditRectangularObjectResizeMouseHandlerState::ApplyChanges() {
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  TdxRunBase* run = FHotZone->Box()->GetRun(pieceTable);
  if (!run || !pieceTable->CanEditSelection())
    return;
  auto* textRun = dynamic_cast<TdxTextRunBase*>(run);
  IdxRectangularObject* object = textRun ? textRun->GetRectangularObject() : nullptr;
  if (!object)
    return;
  if (auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(run))
    ApplyFloatingObjectChanges(anchor);
  else
    ApplyObjectSize(object);
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::ApplyFloatingObjectChanges(
    TdxFloatingObjectAnchorRun* ARun) {
  TPoint shift = CalculateTopLeftShift();
  TdxFloatingObjectProperties* properties = ARun->FloatingObjectProperties();
  // On an axis with an alignment the position comes from that alignment, so a shift there is
  // dropped.
  if (properties->HorizontalPositionAlignment() != TdxRichEditShapeHorizontalAlignment::None)
    shift.X = 0;
  if (properties->VerticalPositionAlignment() != TdxRichEditShapeVerticalAlignment::None)
    shift.Y = 0;
  // The size is applied on both paths: a move applies it through the modifier's CommitCore.
  if (shift.X != 0 || shift.Y != 0)
    MoveFloatingObject(ARun, shift);
  else
    ApplyFloatingObjectSize(ARun);
}

namespace {

// Moves the object and, within the same update, applies the new size.
class TdxFloatingObjectResizeLayoutModifier : public TdxFloatingObjectLayoutModifier {
public:
  TdxFloatingObjectResizeLayoutModifier(TdxRichEditRectangularObjectResizeMouseHandlerState* AState,
                                        IdxRichEditControl* AControl,
                                        TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex)
      : TdxFloatingObjectLayoutModifier(AControl, ARun, ARunIndex), FState(AState) {}

protected:
  // The base class moves the object first, then the size follows. FState is a plain pointer, which
  // is enough because the modifier lives on the stack inside a method of that state.
  void CommitCore(const TPoint& APhysicalPoint) override {
    TdxFloatingObjectLayoutModifier::CommitCore(APhysicalPoint);
    FState->ApplyFloatingObjectSizeCore(Run());
  }

private:
  TdxRichEditRectangularObjectResizeMouseHandlerState* FState;
};

} // namespace

// Moves and resizes through one modifier commit. If the view, control or page info is missing it
// returns before either happens.
void TdxRichEditRectangularObjectResizeMouseHandlerState::MoveFloatingObject(
    TdxFloatingObjectAnchorRun* ARun, const TPoint& AShift) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  IdxRichEditControl* control = Control();
  if (!view || !control || !FPageViewInfo)
    return;
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  // The run index comes from the start of the selection, so the selection must begin at the object
  // being resized.
  const int32_t runIndex = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                               pieceTable, DocumentModel()->Selection()->NormalizedStart())
                               .RunIndex();
  // Not inside the control's update: the modifier hit-tests the layout
  // after taking the object out of it, which that update would hold back.
  TdxFloatingObjectResizeLayoutModifier modifier(this, control, ARun, runIndex);
  const TPoint old{FInitialActualSizeBounds.Left, FInitialActualSizeBounds.Top};
  modifier.SetOldTopLeftCorner(old);
  modifier.SetCurrentTopLeftCorner(TPoint{old.X + AShift.X, old.Y + AShift.Y});
  modifier.SetMinAffectedRunIndex(FMinAffectedRunIndex);
  // Commit expects a physical point, so the new corner is converted back from the page's logical
  // coordinates.
  modifier.Commit(view->CreatePhysicalPoint(FPageViewInfo, modifier.CurrentTopLeftCorner()));
  ARun->Select();
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::ApplyFloatingObjectSize(
    TdxFloatingObjectAnchorRun* ARun) {
  TdxDocumentModel* model = DocumentModel();
  // Groups the text box setting, the size and the rotation into one document update.
  const UpdateScope update(model);
  ApplyFloatingObjectSizeCore(ARun);
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::ApplyFloatingObjectSizeCore(
    TdxFloatingObjectAnchorRun* ARun) {
  // Fitting to the text is switched off before the size is set; otherwise the shape's height could
  // follow its text instead of the drag.
  if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content()))
    textBox->TextBoxProperties()->SetResizeShapeToFitText(false);
  if (IdxRectangularObject* object = ARun->GetRectangularObject())
    ApplyObjectSize(object);
  // The rotation state writes its new angle through this call, so size and angle change together.
  ApplyRotation(ARun);
}

void TdxRichEditRectangularObjectResizeMouseHandlerState::ApplyObjectSize(
    IdxRectangularObject* AObject) {
  TdxDocumentModel* model = DocumentModel();
  const auto* converter = model->ToDocumentLayoutUnitConverter();
  // Inline objects arrive here with no update open; for floating objects this scope nests inside
  // the caller's.
  const UpdateScope update(model);
  // The dragged bounds are in layout units and the model stores its own, so both sides are
  // converted.
  AObject->SetActualSize(TSize{converter->ToModelUnits(FObjectActualBounds.Width()),
                               converter->ToModelUnits(FObjectActualBounds.Height())});
}

// ---- The rotation state ----

TdxRichEditRectangularObjectRotateMouseHandlerState::
    TdxRichEditRectangularObjectRotateMouseHandlerState(
        TdxRichEditMouseController* AController, TdxRectangularObjectHotZone* AHotZone,
        TdxRichEditHitTestResultCore* AHitTestResult)
    : TdxRichEditRectangularObjectResizeMouseHandlerState(AController, AHotZone, AHitTestResult),
      FInitialRotationAngle(FRotationAngle) {}

void TdxRichEditRectangularObjectRotateMouseHandlerState::UpdateCursor() {
  if (Control())
    Control()->SetCursor(TdxRichEditCursors::Rotate);
}

// Brings an angle into a single turn counted from 0: 725 becomes 5, and -90 becomes 270.
float TdxRichEditRectangularObjectRotateMouseHandlerState::NormalizeAngle(float AAngle) {
  float result = AAngle - std::trunc(AAngle / 360) * 360;
  if (result < 0)
    result += 360;
  return result;
}

float TdxRichEditRectangularObjectRotateMouseHandlerState::CalculateSnap(float AAngle, float ABase,
                                                                         float ADelta) {
  // The window includes its lower edge but not its upper one, so neighbouring windows that touch
  // never both claim an angle.
  return ABase - ADelta <= AAngle && AAngle < ABase + ADelta ? ABase : AAngle;
}

// With Shift the windows of 7.5 degrees around each multiple of 15 meet, so every angle snaps:
// 22.5 goes to 30. Without it only angles close to a quarter turn snap: 88 becomes 90, while 80
// stays.
float TdxRichEditRectangularObjectRotateMouseHandlerState::SnapAngle(float AAngle, bool AShift) {
  const float step = AShift ? 15.0f : 90.0f;
  const float delta = AShift ? 7.5f : 3.0f;
  float angle = NormalizeAngle(AAngle);
  // The loop includes 360 so that angles just below a full turn snap as well: 358 becomes 360,
  // which the last line turns into 0.
  for (float base = 0; base <= 360; base += step)
    angle = CalculateSnap(angle, base, delta);
  return NormalizeAngle(angle);
}

// Replaces the resize calculation: the bounds come from the hot zone without the aspect ratio
// step, and the pointer's direction from their centre sets the angle.
void TdxRichEditRectangularObjectRotateMouseHandlerState::UpdateObjectBounds(
    const TPoint& ALogicalPoint) {
  FObjectActualBounds = FHotZone->CreateValidBoxBounds(
      TPoint{ALogicalPoint.X + FInitialOffset.X, ALogicalPoint.Y + FInitialOffset.Y});
  // The hot zone's transform, if there is one, takes the pointer into the object's unrotated
  // coordinates, so the direction found below is relative to the initial angle.
  const TPoint point = FHotZone->HitTestTransform()
                           ? FHotZone->HitTestTransform()->TransformPoint(ALogicalPoint)
                           : ALogicalPoint;
  const float cx = FObjectActualBounds.Left + FObjectActualBounds.Width() / 2.0f;
  const float cy = FObjectActualBounds.Top + FObjectActualBounds.Height() / 2.0f;
  const float dx = static_cast<float>(point.X) - cx;
  const float dy = static_cast<float>(point.Y) - cy;
  // At the exact centre the pointer has no direction, so the angle goes back to the one at the
  // start.
  if (dx == 0 && dy == 0) {
    FRotationAngle = FInitialRotationAngle;
    return;
  }
  // Measures from straight up, with Y growing downwards. A pointer at dx = 10, dy = -10 gives a =
  // -45 and so the initial angle plus 45. The arctangent covers half a turn, so points below the
  // centre get 180 added.
  float a = dy != 0 ? std::atan(dx / dy) * 180.0f / 3.14159265358979f : (dx < 0 ? -90.0f : 90.0f);
  if (dy > 0)
    a += 180;
  // Level with the centre the sign is reversed to agree with the angles just above and below: to
  // the right, 90 becomes -90 and the object turns by +90.
  if (std::abs(a) == 90)
    a = -a;
  // Starts from the initial angle on each move, so neither snapping nor rounding adds up. Shift is
  // read from the live keyboard state here; the key handlers merely trigger the recalculation.
  FRotationAngle =
      SnapAngle(FInitialRotationAngle - a, KeyboardModifiers().Contains(TShiftStateItem::Shift));
}

void TdxRichEditRectangularObjectRotateMouseHandlerState::ApplyRotation(
    TdxFloatingObjectAnchorRun* ARun) {
  // FRotationAngle is in degrees, and the shape stores model units.
  ARun->Shape()->SetRotation(DocumentModel()->UnitConverter()->DegreeToModelUnits(FRotationAngle));
}

} // namespace zendrel
