/*
 * Records what a gesture wants drawn and replays it at each paint, since Draw is const and uses
 * nothing up. The preview is a single slot that the next DeferredDraw overwrites, while lines and
 * frames go through Toggle into a list that can hold many. Stored pages are held by RefPtr for as
 * long as their entry stays.
 */
#include "engine/control/ControlPainter.h"

#include <algorithm>

#include "engine/views/PageViewInfo.h"
#include "engine/views/ViewPainter.h"

namespace zendrel {

TdxRichEditControlPainter::TdxRichEditControlPainter() = default;
TdxRichEditControlPainter::~TdxRichEditControlPainter() = default;

void TdxRichEditControlPainter::DeferredDraw(TdxPageViewInfo* APageViewInfo, TDrawAction AAction) {
  FPreview = std::move(AAction);
  FPreviewPage = APageViewInfo;
}

void TdxRichEditControlPainter::DrawReversibleHorizontalLine(int32_t AY,
                                                             TdxPageViewInfo* APageViewInfo) {
  // Only AY matters for a horizontal line: it fills Top and Bottom, the sides stay 0 so that equal
  // lines compare equal, and Draw reads back Top.
  Toggle(TReversibleKind::HorizontalLine, TRect{0, AY, 0, AY}, APageViewInfo);
}

void TdxRichEditControlPainter::DrawReversibleVerticalLine(int32_t AX,
                                                           TdxPageViewInfo* APageViewInfo) {
  Toggle(TReversibleKind::VerticalLine, TRect{AX, 0, AX, 0}, APageViewInfo);
}

void TdxRichEditControlPainter::DeferredDrawReversibleFrame(const TRect& ABounds,
                                                            TdxPageViewInfo* APageViewInfo) {
  Toggle(TReversibleKind::Frame, ABounds, APageViewInfo);
}

void TdxRichEditControlPainter::Toggle(TReversibleKind AKind, const TRect& ABounds,
                                       TdxPageViewInfo* APageViewInfo) {
  // A match needs the same kind, the same bounds and the same page object. A frame toggled at
  // 10,10,50,50 is added, toggled again it is removed, but moved by one unit it becomes a second
  // entry. A null page matches nothing and is not added, so Draw can use each item's page
  // unchecked.
  auto same = [&](const TReversible& AItem) {
    return AItem.Kind == AKind && AItem.Bounds == ABounds && AItem.Page.Get() == APageViewInfo;
  };
  auto it = std::find_if(FReversible.begin(), FReversible.end(), same);
  if (it != FReversible.end())
    FReversible.erase(it);
  else if (APageViewInfo)
    FReversible.push_back(TReversible{AKind, ABounds, RefPtr<TdxPageViewInfo>(APageViewInfo)});
}

void TdxRichEditControlPainter::Invalidate() {
  FPreview = nullptr;
  FPreviewPage.Reset();
}

void TdxRichEditControlPainter::Clear() {
  Invalidate();
  FReversible.clear();
}

void TdxRichEditControlPainter::Draw(TdxGraphics* AGraphics,
                                     TdxRichEditViewPainter* AViewPainter) const {
  if (FPreview && FPreviewPage)
    AViewPainter->DrawAtPageCore(AGraphics, FPreviewPage.Get(), FPreview);
  // Shapes come after the preview because they invert what is already drawn, the preview included.
  for (const TReversible& item : FReversible) {
    switch (item.Kind) {
    case TReversibleKind::HorizontalLine:
      AViewPainter->DrawReversibleHorizontalLineAtPage(AGraphics, item.Bounds.Top, item.Page.Get());
      break;
    case TReversibleKind::VerticalLine:
      AViewPainter->DrawReversibleVerticalLineAtPage(AGraphics, item.Bounds.Left, item.Page.Get());
      break;
    case TReversibleKind::Frame:
      AViewPainter->DrawReversibleFrameAtPage(AGraphics, item.Bounds, item.Page.Get());
      break;
    }
  }
}

} // namespace zendrel
