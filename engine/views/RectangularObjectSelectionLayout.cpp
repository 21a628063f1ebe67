#include "engine/views/RectangularObjectSelectionLayout.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/core/Matrix.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

TdxRectangularObjectSelectionLayoutBase::TdxRectangularObjectSelectionLayoutBase(
    TdxRichEditView* AView, TdxBox* ABox, int32_t AStart, TdxPieceTable* APieceTable)
    : FView(AView), FBox(ABox), FLogStart(AStart), FLogEnd(AStart + 1), FPieceTable(APieceTable),
      FUnitConverter(AView->DocumentModel()->LayoutUnitConverter()) {
  TdxReferencedObject::AddReference(FBox);
}

TdxRectangularObjectSelectionLayoutBase::~TdxRectangularObjectSelectionLayoutBase() {
  TdxReferencedObject::Release(FBox);
}

// ---- TdxRectangularObjectSelectionLayout --------------------------------------------

TdxRectangularObjectSelectionLayout::~TdxRectangularObjectSelectionLayout() = default;

IntfPtr<TdxRectangularObjectSelectionLayout>
TdxRectangularObjectSelectionLayout::CreateResizableLayout(TdxRichEditView* AView, TdxBox* ABox,
                                                           int32_t AStart,
                                                           TdxPieceTable* APieceTable) {
  return IntfPtr<TdxRectangularObjectSelectionLayout>(
      new TdxResizableRectangularObjectSelectionLayout(AView, ABox, AStart, APieceTable));
}

void TdxRectangularObjectSelectionLayout::SetHitTestTransform(std::unique_ptr<TdxGPMatrix> AValue) {
  FHitTestTransform = std::move(AValue);
}

TdxFloatingObjectAnchorSelectionLayout* TdxRectangularObjectSelectionLayout::Anchor() const {
  return static_cast<TdxFloatingObjectAnchorSelectionLayout*>(FAnchor.Get());
}

void TdxRectangularObjectSelectionLayout::SetAnchor(
    TdxFloatingObjectAnchorSelectionLayout* AValue) {
  FAnchor = AValue;
}

void TdxRectangularObjectSelectionLayout::Draw(IdxSelectionPainter* ASelectionPainter) {
  ASelectionPainter->Draw(this);
  if (FAnchor)
    FAnchor->Draw(ASelectionPainter);
}

bool TdxRectangularObjectSelectionLayout::Update() {
  FAnchor = nullptr;
  return true;
}

bool TdxRectangularObjectSelectionLayout::HitTest(int32_t, const TPoint&) {
  RaiseNotImplemented();
}

// ---- TdxResizableRectangularObjectSelectionLayout -----------------------------------

TdxResizableRectangularObjectSelectionLayout::TdxResizableRectangularObjectSelectionLayout(
    TdxRichEditView* AView, TdxBox* ABox, int32_t AStart, TdxPieceTable* APieceTable)
    : TdxRectangularObjectSelectionLayout(AView, ABox, AStart, APieceTable),
      FHotZoneSize(AlignSizeToPixel(UnitConverter()->DocumentsToLayoutUnits(24))) {}

int32_t TdxResizableRectangularObjectSelectionLayout::AlignSizeToPixel(int32_t ALayoutSize) const {
  const float dpi = TdxCustomDocumentModel::GetDpi();
  int32_t pixels = static_cast<int32_t>(
      std::lround(UnitConverter()->LayoutUnitsToPixelsF(float(ALayoutSize), dpi)));
  if (pixels % 2 == 0)
    ++pixels;
  return UnitConverter()->PixelsToLayoutUnits(pixels, dpi);
}

TRect TdxResizableRectangularObjectSelectionLayout::RectangleFromCenter(int32_t AX, int32_t AY,
                                                                        int32_t ASize) {
  const int32_t left = AX - ASize / 2;
  const int32_t top = AY - ASize / 2;
  return TRect{left, top, left + ASize, top + ASize};
}

TRect TdxResizableRectangularObjectSelectionLayout::CalculateExtendedBounds(const TRect& ABounds) {
  return TRect{ABounds.Left - 75, ABounds.Top - 75, ABounds.Right + 75, ABounds.Bottom + 75};
}

void TdxResizableRectangularObjectSelectionLayout::AddHotZone(TdxHotZone* AHotZone,
                                                              const TRect& ABounds) {
  RefPtr<TdxHotZone> zone(AHotZone);
  zone->SetBounds(ABounds);
  zone->SetExtendedBounds(CalculateExtendedBounds(ABounds));
  zone->SetHitTestTransform(HitTestTransform());
  // A control whose window knows of touches tells the handle when one is
  // in progress.
  zone->SetGestureStateIndicator(dynamic_cast<IdxGestureStateIndicator*>(View()->InnerControl()));
  View()->SelectionLayout()->LastDocumentSelectionLayout()->HotZones()->Add(zone.Get());
}

TdxFloatingObjectAnchorSelectionLayout*
TdxResizableRectangularObjectSelectionLayout::TryCreateAnchorSelectionItem() {
  auto* box = dynamic_cast<TdxFloatingObjectBox*>(Box());
  if (!box)
    return nullptr;
  TdxDocumentLayout* layout = View()->DocumentLayout();
  std::unique_ptr<TdxDocumentLayoutPosition> position =
      layout->CreateLayoutPosition(box->PieceTable(), LogStart(), 0);
  if (!position->Update(layout->Pages(), TLevel::Row) || !position->Row())
    return nullptr;
  TdxRow* row = position->Row();
  TRect bounds = row->Boxes()->Empty() ? row->Bounds() : row->Boxes()->First()->Bounds();
  bounds.Right = bounds.Left + 30;
  bounds.Bottom = bounds.Top + 30;
  auto* result = new TdxFloatingObjectAnchorSelectionLayout(View(), box, LogStart(), PieceTable());
  result->SetAnchorBounds(bounds);
  return result;
}

bool TdxResizableRectangularObjectSelectionLayout::Update() {
  if (!TdxRectangularObjectSelectionLayout::Update())
    return false;
  TRect bounds = Box()->ActualSizeBounds();
  if (TdxFloatingObjectAnchorSelectionLayout* anchor = TryCreateAnchorSelectionItem()) {
    SetAnchor(anchor);
    anchor->Update();
  }
  // A small object is framed as if it were three handles wide and high.
  const int32_t minimum = 3 * FHotZoneSize;
  if (bounds.Width() < minimum) {
    const int32_t missing = minimum - bounds.Width();
    bounds.Left -= missing / 2;
    bounds.Right = bounds.Left + minimum;
  }
  if (bounds.Height() < minimum) {
    const int32_t missing = minimum - bounds.Height();
    bounds.Top -= missing / 2;
    bounds.Bottom = bounds.Top + minimum;
  }
  const int32_t size = AlignSizeToPixel(FHotZoneSize * 6 / 5);
  TdxPieceTable* pieceTable = PieceTable();
  TdxBox* box = Box();
  const int32_t left = bounds.Left;
  const int32_t top = bounds.Top;
  const int32_t right = bounds.Right;
  const int32_t bottom = bounds.Bottom;
  const int32_t middleX = left + bounds.Width() / 2;
  const int32_t middleY = top + bounds.Height() / 2;
  if (dynamic_cast<TdxFloatingObjectBox*>(box)) {
    auto* rotation = new TdxRectangularObjectRotationHotZone(box, pieceTable);
    rotation->SetLineEnd(TPoint{middleX, top});
    AddHotZone(rotation, RectangleFromCenter(middleX, top - 2 * size, size));
  }
  AddHotZone(new TdxRectangularObjectTopLeftHotZone(box, pieceTable),
             RectangleFromCenter(left, top, size));
  AddHotZone(new TdxRectangularObjectTopRightHotZone(box, pieceTable),
             RectangleFromCenter(right - 1, top, size));
  AddHotZone(new TdxRectangularObjectBottomLeftHotZone(box, pieceTable),
             RectangleFromCenter(left, bottom - 1, size));
  AddHotZone(new TdxRectangularObjectBottomRightHotZone(box, pieceTable),
             RectangleFromCenter(right - 1, bottom - 1, size));
  AddHotZone(new TdxRectangularObjectTopMiddleHotZone(box, pieceTable),
             RectangleFromCenter(middleX, top, size));
  AddHotZone(new TdxRectangularObjectBottomMiddleHotZone(box, pieceTable),
             RectangleFromCenter(middleX, bottom - 1, size));
  AddHotZone(new TdxRectangularObjectMiddleLeftHotZone(box, pieceTable),
             RectangleFromCenter(left, middleY, size));
  AddHotZone(new TdxRectangularObjectMiddleRightHotZone(box, pieceTable),
             RectangleFromCenter(right - 1, middleY, size));
  return true;
}

// ---- TdxFloatingObjectAnchorSelectionLayout -----------------------------------------

bool TdxFloatingObjectAnchorSelectionLayout::HitTest(int32_t, const TPoint& ALogicalPoint) {
  return FAnchorBounds.Left <= ALogicalPoint.X && ALogicalPoint.X < FAnchorBounds.Right &&
         FAnchorBounds.Top <= ALogicalPoint.Y && ALogicalPoint.Y < FAnchorBounds.Bottom;
}

} // namespace zendrel
