/*
 * Places document pages in rows on the view's surface and measures how much of them is visible.
 * The layout manager supplies sizes and alignment; a generator hands a page to its current state,
 * which either takes it or switches state and has the same page processed again. The states lead
 * from rows above the view through a partly hidden first row to visible rows, and end in mere
 * counting. One set of states starts from a hidden height, the other from a page index and offset;
 * the view's generator switches between the two and uses running sums to skip pages above the
 * view.
 */
#include "engine/views/PageViewInfoGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ViewGeometry.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

// Serves as the height of a view port without a lower end. It is added in 64 bits and clamped, so
// a top far down the document does not overflow.
constexpr int32_t HugeExtent = (1 << 30) - 1;

// Rounds up, so a scaled page does not lose its last fraction of a unit: 101 at scale 0.5 gives
// 51.
int32_t CeilScaled(int64_t AValue, float AScale) {
  return ClampToInt32(static_cast<int64_t>(std::ceil(static_cast<double>(AValue) * AScale)));
}

} // namespace

// ---- The layout manager ----

TdxPageGeneratorLayoutManager::TdxPageGeneratorLayoutManager(TdxRichEditView* AView,
                                                             TdxRichEditViewInfo* AViewInfo)
    : FViewInfo(AViewInfo), FView(AView) {
  // 0.2 inch.
  const TdxDocumentModel* model = AView ? AView->DocumentModel() : nullptr;
  // Document units are 1/300 inch here, so 60 of them make the 0.2 inch. Without a view or a model
  // the gaps stay 0.
  const int32_t gap = model ? model->LayoutUnitConverter()->DocumentsToLayoutUnits(60) : 0;
  FHorizontalPageGap = gap;
  FVerticalPageGap = gap;
}

TdxPageGeneratorLayoutManager::~TdxPageGeneratorLayoutManager() = default;

// CreateEmptyClone picks the type of the copy and CopyFrom fills in the sizes. A nil source gives
// nil, so a caller that needs a manager has to pass one.
std::unique_ptr<TdxPageGeneratorLayoutManager>
TdxPageGeneratorLayoutManager::Clone(const TdxPageGeneratorLayoutManager* ASource) {
  if (!ASource)
    return nullptr;
  auto result = ASource->CreateEmptyClone();
  result->CopyFrom(*ASource);
  return result;
}

void TdxPageGeneratorLayoutManager::CopyFrom(const TdxPageGeneratorLayoutManager& ASource) {
  FScaleFactor = ASource.ScaleFactor();
  FViewPortBounds = ASource.ViewPortBounds();
  SetHorizontalPageGap(ASource.HorizontalPageGap());
  SetVerticalPageGap(ASource.VerticalPageGap());
}

// An empty rectangle in the middle of the view: pages are appended at its right edge and AlignRow
// later centres the result. For a view 800 wide the row starts at X 400 with width 0.
TRect TdxPageGeneratorLayoutManager::CreateInitialRowBounds(int32_t AY) const {
  const int32_t x = FViewPortBounds.Width() / 2;
  return TRect{x, AY, x, AY};
}

// Negative when the row is wider than the view: 800 and 1000 give -100. AlignRow turns that into
// 0, so a wide row begins at the left edge.
int32_t TdxPageGeneratorLayoutManager::CalculateRowLeft(int32_t ARowWidth) const {
  return (FViewPortBounds.Width() - ARowWidth) / 2;
}

// Packs the pages again from the centred left edge and centres each one vertically in the row. A
// page 200 high in a row 300 high starts 50 below the row's top. The row's top and bottom stay as
// they are, so its height has to be right before this runs.
void TdxPageGeneratorLayoutManager::AlignRow(TdxPageViewInfoRow* ARow) const {
  if (!ARow->Count())
    return;
  // The distance from the first page to the last equals the sum of the widths only because the
  // pages touch one another.
  const int32_t width = ARow->Last()->Bounds().Right - ARow->First()->Bounds().Left;
  int32_t x = std::max(0, CalculateRowLeft(width));
  const TRect rowBounds = ARow->Bounds();
  for (int32_t i = 0; i < ARow->Count(); ++i) {
    TdxPageViewInfo* info = ARow->GetItem(i);
    TRect bounds = info->Bounds();
    const int32_t top = rowBounds.Top + (rowBounds.Height() - bounds.Height()) / 2;
    bounds = TRect{x, top, x + bounds.Width(), top + bounds.Height()};
    info->SetBounds(bounds);
    // Client bounds derive from the bounds just set and would otherwise still describe the old
    // place.
    UpdatePageClientBounds(info);
    x = bounds.Right;
  }
  const int32_t left = std::max(0, CalculateRowLeft(width));
  ARow->SetBounds(TRect{left, rowBounds.Top, left + width, rowBounds.Bottom});
}

namespace {

// Lengths pass through twips, 1440 to the inch, when the layout unit changes. At 96 units per inch
// a length of 20 becomes 300 twips, which at 300 units per inch comes back as 63, since 62.5 is
// rounded away from zero.
int32_t ToTwips(int64_t AValue, const TdxDocumentLayoutUnitConverter& AConverter) {
  return ClampToInt32(static_cast<int64_t>(
      std::llround(static_cast<double>(AValue) * 1440.0 / AConverter.UnitsPerInch())));
}

int32_t FromTwips(int64_t AValue, const TdxDocumentLayoutUnitConverter& AConverter) {
  return ClampToInt32(static_cast<int64_t>(
      std::llround(static_cast<double>(AValue) * AConverter.UnitsPerInch() / 1440.0)));
}

} // namespace

// Needs the converter of the unit being left. From here until OnLayoutUnitChanged the gaps hold
// twips, so no page should be measured in between.
void TdxPageGeneratorLayoutManager::OnLayoutUnitChanging(
    const TdxDocumentLayoutUnitConverter& AUnitConverter) {
  SetHorizontalPageGap(ToTwips(HorizontalPageGap(), AUnitConverter));
  SetVerticalPageGap(ToTwips(VerticalPageGap(), AUnitConverter));
}

// Needs the converter of the new unit, and must follow exactly one OnLayoutUnitChanging, since it
// reads the gaps as twips.
void TdxPageGeneratorLayoutManager::OnLayoutUnitChanged(
    const TdxDocumentLayoutUnitConverter& AUnitConverter) {
  SetHorizontalPageGap(FromTwips(HorizontalPageGap(), AUnitConverter));
  SetVerticalPageGap(FromTwips(VerticalPageGap(), AUnitConverter));
}

// A page counts with one whole gap, which UpdatePageClientBounds later splits between its two
// sides. The sum is 64 bits wide, as the heights of a long document are added up from such values.
int64_t TdxPageGeneratorLayoutManager::CalculatePageLogicalWidth(const TdxPage* APage) const {
  return static_cast<int64_t>(APage->Bounds().Width()) + HorizontalPageGap();
}

int64_t TdxPageGeneratorLayoutManager::CalculatePageLogicalHeight(const TdxPage* APage) const {
  return static_cast<int64_t>(APage->Bounds().Height()) + VerticalPageGap();
}

int64_t TdxPageGeneratorLayoutManager::CalculatePageLogicalTotalWidth(const TdxPage* APage) const {
  return CalculatePageLogicalWidth(APage);
}

// The gap is added before scaling, so page and gap are rounded up once together and not each on
// its own.
int32_t TdxPageGeneratorLayoutManager::CalculatePagePhysicalWidth(const TdxPage* APage) const {
  return CeilScaled(CalculatePageLogicalWidth(APage), FScaleFactor);
}

int32_t TdxPageGeneratorLayoutManager::CalculatePagePhysicalHeight(const TdxPage* APage) const {
  return CeilScaled(CalculatePageLogicalHeight(APage), FScaleFactor);
}

TSize TdxPageGeneratorLayoutManager::CalculatePagePhysicalSize(const TdxPage* APage) const {
  return TSize{CalculatePagePhysicalWidth(APage), CalculatePagePhysicalHeight(APage)};
}

bool TdxPageGeneratorLayoutManager::CanFitPageToPageRow(const TdxPage* APage,
                                                        const TdxPageViewInfoRow* ARow) const {
  return CanFitPageToRowOfWidth(APage, ARow->Bounds().Width(), ARow->Count());
}

// An exact fit is accepted: in a view 800 wide, a row of 400 takes another page of 400. The page
// count is not used by this rule. A page wider than the view does not fit even an empty row, so
// the states for empty rows add their page without asking.
bool TdxPageGeneratorLayoutManager::CanFitPageToRowOfWidth(const TdxPage* APage, int32_t ARowWidth,
                                                           int32_t) const {
  return FViewPortBounds.Width() >= ARowWidth + CalculatePagePhysicalWidth(APage);
}

namespace {

// The share of the page's physical height inside the view port, from 0 to 1. The band runs on to
// the right without end, so a page reaching past the right edge counts in full. Empty bounds give
// 0 and avoid a division by zero.
float VerticalFraction(const TdxPageViewInfo* AInfo, const TRect& AViewPort) {
  const TRect& bounds = AInfo->Bounds();
  if (bounds.Height() <= 0 || bounds.Width() <= 0)
    return 0;
  const TRect band{0, AViewPort.Top, MaxInt, AViewPort.Bottom};
  return static_cast<float>(IntersectRect(band, bounds).Height()) / bounds.Height();
}

// The same share across the width. The band starts at X 0 and runs down without end from the view
// port's top, so a page far below still counts.
float HorizontalFraction(const TdxPageViewInfo* AInfo, const TRect& AViewPort) {
  const TRect& bounds = AInfo->Bounds();
  if (bounds.Height() <= 0 || bounds.Width() <= 0)
    return 0;
  const TRect band{0, AViewPort.Top, AViewPort.Width(), MaxInt};
  return static_cast<float>(IntersectRect(band, bounds).Width()) / bounds.Width();
}

} // namespace

int64_t TdxPageGeneratorLayoutManager::CalculatePageVisibleLogicalHeight(
    const TdxPageViewInfo* APageViewInfo) const {
  return CalculatePageVisibleLogicalHeight(APageViewInfo, FViewPortBounds);
}

// Applies the visible share to the logical height instead of dividing by the scale. With 125 of
// 500 physical units in view, a page of logical height 1000 gives 250. The gap is part of both
// figures.
int64_t TdxPageGeneratorLayoutManager::CalculatePageVisibleLogicalHeight(
    const TdxPageViewInfo* APageViewInfo, const TRect& AViewPort) const {
  const float fraction = VerticalFraction(APageViewInfo, AViewPort);
  if (fraction <= 0)
    return 0;
  return std::llround(fraction *
                      static_cast<float>(CalculatePageLogicalHeight(APageViewInfo->Page())));
}

int64_t TdxPageGeneratorLayoutManager::CalculatePageVisibleLogicalWidth(
    const TdxPageViewInfo* APageViewInfo) const {
  return CalculatePageVisibleLogicalWidth(APageViewInfo, FViewPortBounds);
}

int64_t TdxPageGeneratorLayoutManager::CalculatePageVisibleLogicalWidth(
    const TdxPageViewInfo* APageViewInfo, const TRect& AViewPort) const {
  const float fraction = HorizontalFraction(APageViewInfo, AViewPort);
  if (fraction <= 0)
    return 0;
  return std::llround(fraction *
                      static_cast<float>(CalculatePageLogicalWidth(APageViewInfo->Page())));
}

// Pages side by side are added up, not taken as one row height: two pages of 1000 in a row give
// 2000. The hidden height of the running-height anchor is counted the same way, so the two can be
// compared.
int64_t TdxPageGeneratorLayoutManager::CalculatePagesTotalLogicalHeight(
    const TdxPageViewInfoRow* ARow) const {
  int64_t result = 0;
  for (int32_t i = 0; i < ARow->Count(); ++i)
    result += CalculatePageLogicalHeight(ARow->GetItem(i)->Page());
  return result;
}

int64_t TdxPageGeneratorLayoutManager::CalculatePagesTotalVisibleLogicalHeight(
    const TdxPageViewInfoRow* ARow) const {
  return CalculatePagesTotalVisibleLogicalHeight(ARow, FViewPortBounds);
}

int64_t TdxPageGeneratorLayoutManager::CalculatePagesTotalVisibleLogicalHeight(
    const TdxPageViewInfoRow* ARow, const TRect& AViewPort) const {
  int64_t result = 0;
  for (int32_t i = 0; i < ARow->Count(); ++i)
    result += CalculatePageVisibleLogicalHeight(ARow->GetItem(i), AViewPort);
  return result;
}

int64_t
TdxPageGeneratorLayoutManager::CalculatePagesTotalLogicalHeightAbove(const TdxPageViewInfoRow* ARow,
                                                                     int32_t AY) const {
  // Far enough up to take in what lies above AY, while the height of the band still fits in 32
  // bits for ordinary values of AY.
  const int32_t top = -(1 << 30);
  return CalculatePagesTotalVisibleLogicalHeight(ARow, TRect{0, top, FViewPortBounds.Width(), AY});
}

int64_t
TdxPageGeneratorLayoutManager::CalculatePagesTotalLogicalHeightBelow(const TdxPageViewInfoRow* ARow,
                                                                     int32_t AY) const {
  return CalculatePagesTotalVisibleLogicalHeight(
      ARow,
      TRect{0, AY, FViewPortBounds.Width(), ClampToInt32(static_cast<int64_t>(AY) + HugeExtent)});
}

// Has to run after each change of the bounds. With bounds from 0 to 220 and a scaled gap of 20,
// the page itself lies from 10 to 210. Of an odd gap of 21, 10 units go before the page and 11
// after it.
void TdxPageGeneratorLayoutManager::UpdatePageClientBounds(TdxPageViewInfo* APageViewInfo) const {
  const int32_t a = static_cast<int32_t>(std::floor(HorizontalPageGap() * FScaleFactor));
  const int32_t b = static_cast<int32_t>(std::floor(VerticalPageGap() * FScaleFactor));
  TRect bounds = APageViewInfo->Bounds();
  bounds.Right -= a;
  bounds.Bottom -= b;
  bounds.Offset(a / 2, b / 2);
  APageViewInfo->SetClientBounds(bounds);
}

TRect TdxPageGeneratorLayoutManager::OffsetRectangle(const TRect& ARect, int32_t ADX, int32_t ADY) {
  TRect result = ARect;
  result.Offset(ADX, ADY);
  return result;
}

// Moves the row and its pages by the same distance. Moving just one of them would break the
// centring and the search by point, which read both.
void TdxPageGeneratorLayoutManager::OffsetRow(TdxPageViewInfoRow* ARow, int32_t ADY) const {
  for (int32_t i = 0; i < ARow->Count(); ++i) {
    TdxPageViewInfo* info = ARow->GetItem(i);
    info->SetBounds(OffsetRectangle(info->Bounds(), 0, ADY));
    UpdatePageClientBounds(info);
  }
  ARow->SetBounds(OffsetRectangle(ARow->Bounds(), 0, ADY));
}

// ---- States ----

class TdxPageViewInfoGeneratorStateBase {
public:
  // Generator and layout manager are plain pointers, so both have to outlive the state.
  explicit TdxPageViewInfoGeneratorStateBase(TdxPageViewInfoGeneratorBase* AGenerator)
      : FGenerator(AGenerator), FLayoutManager(AGenerator->LayoutManager()) {}
  virtual ~TdxPageViewInfoGeneratorStateBase() = default;

  TdxPageViewInfoGeneratorBase* Generator() const { return FGenerator; }
  TdxPageGeneratorLayoutManager* LayoutManager() const { return FLayoutManager; }
  const TRect& ViewPortBounds() const { return FLayoutManager->ViewPortBounds(); }
  float ScaleFactor() const { return FLayoutManager->ScaleFactor(); }

  std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
  ChangeState(TdxPageViewInfoGeneratorState AType, bool AFreePreviousState) {
    return FGenerator->ChangeState(AType, AFreePreviousState);
  }
  virtual void AddPageViewInfo(TdxPageViewInfo* APageViewInfo) {
    FGenerator->Pages()->Add(APageViewInfo);
  }
  // States for rows above the view answer with a row of their own, so shared code has to ask here
  // and not the generator.
  virtual TdxPageViewInfoRow* CurrentRow() const { return FGenerator->CurrentPageRow(); }
  virtual TdxPageViewInfoGeneratorState Type() const = 0;
  // The row states return false when the page could only start a new row and the current row
  // already reaches the bottom of the view.
  virtual bool PreProcessPage(TdxPage*, int32_t) { return true; }
  // True: a new state is in place and processes the same page again.
  virtual bool ProcessPage(TdxPage* APage, int32_t APageIndex) = 0;

private:
  TdxPageViewInfoGeneratorBase* FGenerator;
  TdxPageGeneratorLayoutManager* FLayoutManager;
};

namespace {

using TState = TdxPageViewInfoGeneratorState;

// An unchecked cast. It holds because the states that use it are created only by the factory
// methods of the running-height generator.
TdxPageViewInfoGeneratorRunningHeight* RunningHeightOf(TdxPageViewInfoGeneratorBase* AGenerator) {
  return static_cast<TdxPageViewInfoGeneratorRunningHeight*>(AGenerator);
}

// Unchecked as well: only the first-page-offset generator creates the states that call this, and
// its constructor takes an anchor of this type.
TdxFirstPageOffsetFirstPageAnchor* OffsetAnchorOf(TdxPageViewInfoGeneratorBase* AGenerator) {
  return static_cast<TdxFirstPageOffsetFirstPageAnchor*>(AGenerator->FirstPageAnchor());
}

class TdxAddPageGeneratorStateBase : public TdxPageViewInfoGeneratorStateBase {
public:
  using TdxPageViewInfoGeneratorStateBase::TdxPageViewInfoGeneratorStateBase;

  // The order matters. The page enters the row before OffsetNewPage, which may move the whole row
  // and has to take the new page along. Heights are measured once page and row are in place, and
  // the info is published last, with its index already set.
  virtual void AddPage(TdxPage* APage, int32_t APageIndex) {
    RefPtr<TdxPageViewInfo> info(new TdxPageViewInfo(APage));
    info->SetIndex(APageIndex);
    info->SetBounds(CalculateNewPageBounds(APage));
    TdxPageViewInfoRow* row = CurrentRow();
    row->Add(info.Get());
    OffsetNewPage(APage, info.Get());
    LayoutManager()->UpdatePageClientBounds(info.Get());
    // Read only now, because OffsetNewPage may have moved the row or let it grow upwards.
    TRect rowBounds = row->Bounds();
    rowBounds.Right += info->Bounds().Width();
    rowBounds.Bottom = rowBounds.Top + std::max(rowBounds.Height(), info->Bounds().Height());
    row->SetBounds(rowBounds);
    UpdateHeights(APage, info.Get());
    AddPageViewInfo(info.Get());
  }
  virtual void OffsetNewPage(TdxPage* APage, TdxPageViewInfo* APageViewInfo) = 0;
  bool CanFitPageToRow(const TdxPage* APage) const {
    return LayoutManager()->CanFitPageToPageRow(APage, CurrentRow());
  }
  // Adds the visible part of the new page alone, which suits rows whose earlier pages stay where
  // they are. States that shift the whole row replace this with a new sum.
  virtual void UpdateVisibleHeight(TdxPageViewInfo* APageViewInfo) {
    IncreaseVisibleHeight(
        std::max<int64_t>(0, LayoutManager()->CalculatePageVisibleLogicalHeight(APageViewInfo)));
  }
  void IncreaseVisibleHeight(int64_t ADelta) {
    Generator()->SetVisibleHeight(Generator()->VisibleHeight() + ADelta);
  }
  virtual void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) {
    UpdateVisibleHeight(APageViewInfo);
    Generator()->SetTotalHeight(Generator()->TotalHeight() +
                                LayoutManager()->CalculatePageLogicalHeight(APage));
  }
  // Directly to the right of the row's last page and level with the row's top; vertical centring
  // comes later, in AlignRow.
  TRect CalculateNewPageBounds(const TdxPage* APage) const {
    const TRect& row = CurrentRow()->Bounds();
    const TSize size = LayoutManager()->CalculatePagePhysicalSize(APage);
    return TRect{row.Right, row.Top, row.Right + size.cx, row.Top + size.cy};
  }
  // 0 fully visible, 1 partly, 2 not at all.
  virtual int32_t CalculatePageVisibility(const TdxPage* APage, int32_t) {
    const TRect bounds = CalculateNewPageBounds(APage);
    const TRect band{0, ViewPortBounds().Top, MaxInt, ViewPortBounds().Bottom};
    if (bounds.Top >= band.Top && bounds.Bottom <= band.Bottom && bounds.Left >= band.Left)
      return 0;
    const TRect common = IntersectRect(band, bounds);
    if (common.Width() < 1 || common.Height() < 1)
      return 2;
    return 1;
  }
  virtual void StartNewRow() {
    TdxEventArgs args;
    // Raised before the new row is added, so that a handler still finds the finished row as the
    // last of PageRows. GenerateNextRow depends on that.
    Generator()->OnRowFinished().Invoke(Generator(), args);
    RefPtr<TdxPageViewInfoRow> row(new TdxPageViewInfoRow());
    // The new row begins where the old one ends, so the old row's height has to be final by now.
    row->SetBounds(LayoutManager()->CreateInitialRowBounds(CurrentRow()->Bounds().Bottom));
    Generator()->PageRows()->Add(row.Get());
    Generator()->SetCurrentPageRow(row.Get());
  }
  void FinishRow() { LayoutManager()->AlignRow(CurrentRow()); }
};

// Rows above the view: the state keeps its own row, outside PageRows.
class TdxStateInvisibleRowBase : public TdxAddPageGeneratorStateBase {
public:
  explicit TdxStateInvisibleRowBase(TdxPageViewInfoGeneratorBase* AGenerator)
      : TdxAddPageGeneratorStateBase(AGenerator), FCurrentRow(new TdxPageViewInfoRow()) {
    FCurrentRow->SetBounds(LayoutManager()->CreateInitialRowBounds(0));
  }
  TdxPageViewInfoRow* CurrentRow() const override { return FCurrentRow.Get(); }
  // Pages above the view are neither published nor counted as visible, hence the empty overrides.
  // Their logical height still goes into the total through UpdateHeights.
  void AddPageViewInfo(TdxPageViewInfo*) override {}
  void OffsetNewPage(TdxPage*, TdxPageViewInfo*) override {}
  void UpdateVisibleHeight(TdxPageViewInfo*) override {}
  // Raises no event and starts again at Y 0: the place of a hidden row means nothing until the row
  // is handed to a visible state.
  void StartNewRow() override {
    FCurrentRow = RefPtr<TdxPageViewInfoRow>(new TdxPageViewInfoRow());
    FCurrentRow->SetBounds(LayoutManager()->CreateInitialRowBounds(0));
  }
  // Decided by the anchor and not by geometry, as hidden rows have no real place. The answer is
  // only 1 or 2.
  int32_t CalculatePageVisibility(const TdxPage* APage, int32_t APageIndex) override {
    return IsPageInvisible(APage, APageIndex) ? 2 : 1;
  }
  // Lifts the row by its own height, so that a row built at Y 0 ends up just above the view. When
  // the next page joins, OffsetNewPage brings it down to its final place.
  virtual void MoveRowToState(TdxAddPageGeneratorStateBase* AState) {
    TdxPageViewInfoRow* row = AState->CurrentRow();
    LayoutManager()->OffsetRow(row, -row->Bounds().Height());
  }
  // The pages go through AState's AddPageViewInfo, so a visible state publishes them and a hidden
  // one does not. Their heights are not added again, because AddPage already counted them.
  void TransferRowTo(TdxAddPageGeneratorStateBase* AState) {
    TdxPageViewInfoRow* target = AState->CurrentRow();
    target->SetBounds(FCurrentRow->Bounds());
    for (int32_t i = 0; i < FCurrentRow->Count(); ++i) {
      target->Add(FCurrentRow->GetItem(i));
      AState->AddPageViewInfo(FCurrentRow->GetItem(i));
    }
    FCurrentRow->Clear();
  }
  virtual bool IsAnchorReached() const = 0;
  virtual bool IsPageInvisible(const TdxPage* APage, int32_t APageIndex) const = 0;

protected:
  RefPtr<TdxPageViewInfoRow> FCurrentRow;
};

class TdxStateInvisibleEmptyRow : public TdxStateInvisibleRowBase {
public:
  using TdxStateInvisibleRowBase::TdxStateInvisibleRowBase;
  TState Type() const override { return TState::InvisibleEmptyRow; }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override {
    // The anchor is tested first. Once the hidden height is used up exactly, the page starts at
    // the top of the view and is fully visible, though IsPageInvisible would answer no and make it
    // a partly hidden one.
    const int32_t visibility = IsAnchorReached() ? 0 : IsPageInvisible(APage, APageIndex) ? 2 : 1;
    if (visibility == 1) {
      ChangeState(TState::PartialVisibleEmptyRow, true);
      return true;
    }
    if (visibility == 0) {
      ChangeState(TState::VisibleEmptyRow, true);
      return true;
    }
    AddPage(APage, APageIndex);
    // The old state is kept in hand, not retired at once, because its own row has yet to be moved
    // to the new state.
    auto self = ChangeState(TState::InvisibleRow, false);
    TransferRowTo(static_cast<TdxAddPageGeneratorStateBase*>(Generator()->State()));
    Generator()->Retire(std::move(self));
    return false;
  }
};

class TdxStateInvisibleRow : public TdxStateInvisibleRowBase {
public:
  using TdxStateInvisibleRowBase::TdxStateInvisibleRowBase;
  TState Type() const override { return TState::InvisibleRow; }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override {
    // The hidden height is used up, but a page that still fits belongs beside pages already in
    // this row, so the row has to be shown after all. Otherwise the next row starts at the top of
    // the view.
    if (IsAnchorReached()) {
      if (CanFitPageToRow(APage))
        return SwitchToPartialVisibleRow(APage, APageIndex);
      StartNewRow();
      ChangeState(TState::VisibleEmptyRow, true);
      return true;
    }
    // Breaking hidden rows by the same rule as visible ones keeps a page in the same row wherever
    // the view is scrolled to.
    if (!CanFitPageToRow(APage)) {
      StartNewRow();
      ChangeState(TState::InvisibleEmptyRow, true);
      return true;
    }
    switch (CalculatePageVisibility(APage, APageIndex)) {
    case 1:
      return SwitchToPartialVisibleRow(APage, APageIndex);
    case 2:
      AddPage(APage, APageIndex);
      return false;
    default:
      // CalculatePageVisibility of the hidden states gives no other value, so reaching this means
      // an override broke that rule.
      RaiseInternalError();
    }
  }
  virtual void RemoveRowHeight() {}
  // Called when a page shows that the row being built reaches into the view. Returns true, so that
  // the new state adds this page itself.
  virtual bool SwitchToPartialVisibleRow(TdxPage*, int32_t) {
    FinishRow();
    auto self = ChangeState(TState::PartialVisibleRow, false);
    auto* state = static_cast<TdxAddPageGeneratorStateBase*>(Generator()->State());
    // Must come before TransferRowTo, which empties the row whose heights are subtracted here.
    RemoveRowHeight();
    TransferRowTo(state);
    MoveRowToState(state);
    // This object is still running its own method. The generator holds it until ProcessPage has
    // returned.
    Generator()->Retire(std::move(self));
    return true;
  }
};

class TdxStatePartialVisibleEmptyRow : public TdxAddPageGeneratorStateBase {
public:
  using TdxAddPageGeneratorStateBase::TdxAddPageGeneratorStateBase;
  TState Type() const override { return TState::PartialVisibleEmptyRow; }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override {
    // Added without a test for fitting, so a page wider than the view gets a row of its own and
    // processing goes on.
    AddPage(APage, APageIndex);
    ChangeState(TState::PartialVisibleRow, true);
    return false;
  }
  // The row is still empty-sized and moves up together with its first page. AddPage reads the
  // row's bounds afterwards and stretches them from the new top.
  void OffsetNewPage(TdxPage*, TdxPageViewInfo* APageViewInfo) override {
    const int32_t offset = CalculateFirstRowOffset();
    TdxPageViewInfoRow* row = CurrentRow();
    row->SetBounds(TdxPageGeneratorLayoutManager::OffsetRectangle(row->Bounds(), 0, -offset));
    APageViewInfo->SetBounds(
        TdxPageGeneratorLayoutManager::OffsetRectangle(APageViewInfo->Bounds(), 0, -offset));
    LayoutManager()->UpdatePageClientBounds(APageViewInfo);
  }
  void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) override {
    // Aligned before measuring, since the visible height is taken from the page's final place.
    FinishRow();
    TdxAddPageGeneratorStateBase::UpdateHeights(APage, APageViewInfo);
  }
  virtual int32_t CalculateFirstRowOffset() const = 0;
};

class TdxStatePartialVisibleRow : public TdxAddPageGeneratorStateBase {
public:
  using TdxAddPageGeneratorStateBase::TdxAddPageGeneratorStateBase;
  TState Type() const override { return TState::PartialVisibleRow; }
  bool PreProcessPage(TdxPage* APage, int32_t) override {
    // False means that the row has reached the bottom of the view and the page does not fit beside
    // it, so the page would start below the view.
    return CurrentRow()->Bounds().Bottom < ViewPortBounds().Bottom || CanFitPageToRow(APage);
  }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override {
    if (CanFitPageToRow(APage)) {
      AddPage(APage, APageIndex);
      return false;
    }
    StartNewRow();
    ChangeState(TState::VisibleEmptyRow, true);
    return true;
  }
  void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) override {
    FinishRow();
    TdxAddPageGeneratorStateBase::UpdateHeights(APage, APageViewInfo);
  }
  // Replaces the figure instead of adding to it. This is the first row shown, and each new page
  // may shift the pages before it, so their visible parts change too.
  void UpdateVisibleHeight(TdxPageViewInfo*) override {
    Generator()->SetVisibleHeight(
        LayoutManager()->CalculatePagesTotalVisibleLogicalHeight(CurrentRow()));
  }
};

class TdxStateVisibleEmptyRow : public TdxAddPageGeneratorStateBase {
public:
  using TdxAddPageGeneratorStateBase::TdxAddPageGeneratorStateBase;
  TState Type() const override { return TState::VisibleEmptyRow; }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override;
  void OffsetNewPage(TdxPage*, TdxPageViewInfo*) override {}
  void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) override {
    FinishRow();
    TdxAddPageGeneratorStateBase::UpdateHeights(APage, APageViewInfo);
  }
};

class TdxStateVisibleRow : public TdxAddPageGeneratorStateBase {
public:
  // AInitialVisibleHeight is the visible height of the rows before this one, without any page of
  // the current row.
  TdxStateVisibleRow(TdxPageViewInfoGeneratorBase* AGenerator, int64_t AInitialVisibleHeight)
      : TdxAddPageGeneratorStateBase(AGenerator), FInitialVisibleHeight(AInitialVisibleHeight) {}
  TState Type() const override { return TState::VisibleRow; }
  bool PreProcessPage(TdxPage* APage, int32_t) override {
    return CurrentRow()->Bounds().Bottom < ViewPortBounds().Bottom || CanFitPageToRow(APage);
  }
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override {
    if (CanFitPageToRow(APage)) {
      if (CalculatePageVisibility(APage, APageIndex) != 2)
        AddPage(APage, APageIndex);
      else // still counted: the scroll range covers every page
        Generator()->SetTotalHeight(Generator()->TotalHeight() +
                                    LayoutManager()->CalculatePageLogicalHeight(APage));
      return false;
    }
    StartNewRow();
    ChangeState(TState::VisibleEmptyRow, true);
    return true;
  }
  void OffsetNewPage(TdxPage*, TdxPageViewInfo*) override {}
  // Recomputes the whole row and adds the rows above it. When a taller page joins, the shorter
  // ones are centred anew and may show more or less than before.
  void UpdateVisibleHeight(TdxPageViewInfo*) override {
    FinishRow();
    Generator()->SetVisibleHeight(
        LayoutManager()->CalculatePagesTotalVisibleLogicalHeight(CurrentRow()) +
        FInitialVisibleHeight);
  }

private:
  int64_t FInitialVisibleHeight;
};

bool TdxStateVisibleEmptyRow::ProcessPage(TdxPage* APage, int32_t APageIndex) {
  if (CalculatePageVisibility(APage, APageIndex) == 2) {
    // The row was opened for this page, which turned out to lie below the view. It is the last one
    // and still empty, so it is taken out, and the final state then counts the page.
    Generator()->PageRows()->Delete(Generator()->PageRows()->Count() - 1);
    ChangeState(TState::VisiblePagesGenerationComplete, true);
    return true;
  }
  // Taken before AddPage raises it. TdxStateVisibleRow adds the sum of its whole row to this
  // figure, so a value read later would count the first page twice. ChangeState would read it too
  // late, hence ReplaceState.
  const int64_t visibleHeight = Generator()->VisibleHeight();
  AddPage(APage, APageIndex);
  Generator()->Retire(
      Generator()->ReplaceState(std::make_unique<TdxStateVisibleRow>(Generator(), visibleHeight)));
  return false;
}

class TdxStateVisiblePagesGenerationComplete : public TdxPageViewInfoGeneratorStateBase {
public:
  using TdxPageViewInfoGeneratorStateBase::TdxPageViewInfoGeneratorStateBase;
  TState Type() const override { return TState::VisiblePagesGenerationComplete; }
  TdxPageViewInfoRow* CurrentRow() const override { return nullptr; }
  // Only the total still grows, which keeps the scroll range right for pages that are not shown.
  bool ProcessPage(TdxPage* APage, int32_t) override {
    Generator()->SetTotalHeight(Generator()->TotalHeight() +
                                LayoutManager()->CalculatePageLogicalHeight(APage));
    return false;
  }
};

// ---- Running-height variants ----

class TdxStateInvisibleEmptyRowRunningHeight : public TdxStateInvisibleEmptyRow {
public:
  using TdxStateInvisibleEmptyRow::TdxStateInvisibleEmptyRow;
  bool IsAnchorReached() const override {
    auto* generator = RunningHeightOf(Generator());
    return generator->RunningHeight() == generator->FirstPageAnchor()->TopInvisibleHeight();
  }
  // A page is hidden when its bottom does not pass the anchor. With pages of 1000 and an anchor at
  // 2500, pages 0 and 1 end at 1000 and 2000 and are hidden, while page 2 would end at 3000 and is
  // partly visible. With an anchor at 2000, page 1 is still hidden and the anchor is then reached
  // exactly.
  bool IsPageInvisible(const TdxPage* APage, int32_t) const override {
    auto* generator = RunningHeightOf(Generator());
    return generator->FirstPageAnchor()->TopInvisibleHeight() >=
           generator->RunningHeight() + LayoutManager()->CalculatePageLogicalHeight(APage);
  }
  // The running height grows only for hidden pages, so it stands for the logical height already
  // passed above the view.
  void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) override {
    TdxStateInvisibleEmptyRow::UpdateHeights(APage, APageViewInfo);
    auto* generator = RunningHeightOf(Generator());
    generator->SetRunningHeight(generator->RunningHeight() +
                                LayoutManager()->CalculatePageLogicalHeight(APage));
  }
};

class TdxStateInvisibleRowRunningHeight : public TdxStateInvisibleRow {
public:
  using TdxStateInvisibleRow::TdxStateInvisibleRow;
  bool IsAnchorReached() const override {
    auto* generator = RunningHeightOf(Generator());
    return generator->RunningHeight() == generator->FirstPageAnchor()->TopInvisibleHeight();
  }
  bool IsPageInvisible(const TdxPage* APage, int32_t) const override {
    auto* generator = RunningHeightOf(Generator());
    return generator->FirstPageAnchor()->TopInvisibleHeight() >=
           generator->RunningHeight() + LayoutManager()->CalculatePageLogicalHeight(APage);
  }
  void UpdateHeights(TdxPage* APage, TdxPageViewInfo* APageViewInfo) override {
    TdxStateInvisibleRow::UpdateHeights(APage, APageViewInfo);
    auto* generator = RunningHeightOf(Generator());
    generator->SetRunningHeight(generator->RunningHeight() +
                                LayoutManager()->CalculatePageLogicalHeight(APage));
  }
  // Takes the row's pages back out, so that the difference to the anchor is the height hidden
  // inside this row and no longer just the rest after its pages.
  void RemoveRowHeight() override {
    auto* generator = RunningHeightOf(Generator());
    generator->SetRunningHeight(
        generator->RunningHeight() -
        LayoutManager()->CalculatePagesTotalLogicalHeight(FCurrentRow.Get()));
  }
};

class TdxStatePartialVisibleEmptyRowRunningHeight : public TdxStatePartialVisibleEmptyRow {
public:
  using TdxStatePartialVisibleEmptyRow::TdxStatePartialVisibleEmptyRow;
  // What the hidden pages left over, in physical units: an anchor at 2500 and a running height of
  // 2000 at scale 0.5 move the first row up by 250.
  int32_t CalculateFirstRowOffset() const override {
    auto* generator = RunningHeightOf(Generator());
    return ClampToInt32(
        std::llround(static_cast<double>(generator->FirstPageAnchor()->TopInvisibleHeight() -
                                         generator->RunningHeight()) *
                     ScaleFactor()));
  }
};

class TdxStatePartialVisibleRowRunningHeight : public TdxStatePartialVisibleRow {
public:
  using TdxStatePartialVisibleRow::TdxStatePartialVisibleRow;
  // A page joins a row whose upper part is hidden: the row moves so that
  // exactly the remaining invisible height lies above the view.
  void OffsetNewPage(TdxPage*, TdxPageViewInfo* APageViewInfo) override {
    TdxPageViewInfoRow* row = CurrentRow();
    TRect rowBounds = row->Bounds();
    TRect bounds = APageViewInfo->Bounds();
    const int32_t height = bounds.Height();
    // Centres the page in the row. A taller page gets a negative shift and sticks out at the top,
    // in which case the row takes over its top and height below.
    bounds.Offset(0, (rowBounds.Height() - height) / 2);
    APageViewInfo->SetBounds(bounds);
    if (bounds.Top < rowBounds.Top) {
      rowBounds = TRect{rowBounds.Left, bounds.Top, rowBounds.Right, bounds.Top + height};
      row->SetBounds(rowBounds);
    }
    const int32_t offset = CalculateFirstRowOffset();
    // Leaves the top of the row at minus the offset, wherever it was before.
    LayoutManager()->OffsetRow(row, -(row->Bounds().Top + offset));
  }

private:
  // Looks for the line in the row above which the pages together hide the target height. Two pages
  // of 500 and a target of 400 give 200, as each hides 200. With three such pages 133 hides 399
  // and 134 hides 402, so the result is 134, the first line past the target.
  int32_t CalculateFirstRowOffset() const {
    auto* generator = RunningHeightOf(Generator());
    const int32_t target = ClampToInt32(static_cast<int64_t>(
        std::ceil(static_cast<double>(generator->FirstPageAnchor()->TopInvisibleHeight() -
                                      generator->RunningHeight()) *
                  ScaleFactor())));
    int32_t low = 1;
    // The hidden sum does not shrink as the line moves down, which is what allows the search by
    // halves.
    int32_t high = CurrentRow()->Bounds().Height();
    while (low <= high) {
      const int32_t middle = low + (high - low) / 2;
      const int32_t comparison = CompareHiddenHeight(middle, target);
      if (comparison == 0)
        return middle;
      if (comparison < 0)
        low = middle + 1;
      else
        high = middle - 1;
    }
    return low;
  }
  int32_t CompareHiddenHeight(int32_t AOffset, int32_t ATarget) const {
    const TdxPageViewInfoRow* row = CurrentRow();
    int64_t sum = 0;
    const int64_t line = static_cast<int64_t>(row->Bounds().Top) + AOffset;
    for (int32_t i = 0; i < row->Count(); ++i) {
      const TRect& bounds = row->GetItem(i)->Bounds();
      // A page counts from its own top to the line, at most its full height, and 0 while the line
      // is above it. Centred pages of different heights therefore begin to count at different
      // lines.
      sum += std::max<int64_t>(0, std::min<int64_t>(line, bounds.Bottom) - bounds.Top);
    }
    return sum < ATarget ? -1 : sum == ATarget ? 0 : 1;
  }
};

// ---- First-page-offset variants ----

class TdxStateInvisibleEmptyRowFirstPageOffset : public TdxStateInvisibleEmptyRow {
public:
  using TdxStateInvisibleEmptyRow::TdxStateInvisibleEmptyRow;
  // This strategy compares page indexes, not heights, so the anchor page always takes the way of a
  // partly visible page, even with a vertical offset of 0.
  bool IsAnchorReached() const override { return false; }
  bool IsPageInvisible(const TdxPage*, int32_t APageIndex) const override {
    return APageIndex < OffsetAnchorOf(Generator())->PageIndex();
  }
};

class TdxStateInvisibleRowFirstPageOffset : public TdxStateInvisibleRow {
public:
  using TdxStateInvisibleRow::TdxStateInvisibleRow;
  bool IsAnchorReached() const override { return false; }
  bool IsPageInvisible(const TdxPage*, int32_t APageIndex) const override {
    return APageIndex < OffsetAnchorOf(Generator())->PageIndex();
  }
  // The anchor page joins the row first; it is then the row's last page.
  bool SwitchToPartialVisibleRow(TdxPage* APage, int32_t APageIndex) override {
    // Added while the hidden row is still current, so that the row is aligned with the anchor page
    // in it before it is moved. False is returned because the page is already placed.
    AddPage(APage, APageIndex);
    TdxStateInvisibleRow::SwitchToPartialVisibleRow(APage, APageIndex);
    return false;
  }
  void MoveRowToState(TdxAddPageGeneratorStateBase* AState) override {
    TdxPageViewInfoRow* row = AState->CurrentRow();
    const int32_t offset = CeilScaled(OffsetAnchorOf(Generator())->VerticalOffset(), ScaleFactor());
    // The row was built from Y 0, so the last page's top is its distance inside the row. With a
    // page top of 50 and an offset of 30 the row moves up by 80 and the anchor page starts at -30.
    LayoutManager()->OffsetRow(row, -(row->Bounds().Top + row->Last()->Bounds().Top + offset));
    // The hidden state left these pages out of the visible height, so it is set here for the whole
    // row.
    Generator()->SetVisibleHeight(LayoutManager()->CalculatePagesTotalVisibleLogicalHeight(row));
  }
};

class TdxStatePartialVisibleEmptyRowFirstPageOffset : public TdxStatePartialVisibleEmptyRow {
public:
  using TdxStatePartialVisibleEmptyRow::TdxStatePartialVisibleEmptyRow;
  int32_t CalculateFirstRowOffset() const override {
    return CeilScaled(OffsetAnchorOf(Generator())->VerticalOffset(), ScaleFactor());
  }
};

class TdxStatePartialVisibleRowFirstPageOffset : public TdxStatePartialVisibleRow {
public:
  using TdxStatePartialVisibleRow::TdxStatePartialVisibleRow;
  // MoveRowToState or the first page's offset has already put the row in place; further pages just
  // line up with it.
  void OffsetNewPage(TdxPage*, TdxPageViewInfo*) override {}
};

} // namespace

// ---- Generator base ----

TdxPageViewInfoGeneratorBase::TdxPageViewInfoGeneratorBase(
    TdxPageGeneratorLayoutManager* ALayoutManager, TdxFirstPageAnchor* AFirstPageAnchor,
    TdxPageViewInfoCollection* APages)
    : FPages(APages), FPageRows(std::make_unique<TdxPageViewInfoRowCollection>()),
      FFirstPageAnchor(AFirstPageAnchor), FLayoutManager(ALayoutManager) {
  // A generator starts with one empty row at the top of the view, already listed in PageRows, so
  // the first visible state has a row to fill. The row's X comes from the view port, which has to
  // be set beforehand.
  RefPtr<TdxPageViewInfoRow> row(new TdxPageViewInfoRow());
  row->SetBounds(ALayoutManager->CreateInitialRowBounds(0));
  FPageRows->Add(row.Get());
  SetCurrentPageRow(row.Get());
}

TdxPageViewInfoGeneratorBase::~TdxPageViewInfoGeneratorBase() {
  SetCurrentPageRow(nullptr);
  FState.reset();
  FRetired.reset();
}

// Called from the constructors of the derived classes: the factory it uses is virtual, and in the
// base constructor their overrides would not be reached yet.
void TdxPageViewInfoGeneratorBase::Initialize() {
  FState = CreateInvisibleEmptyRowState();
}

void TdxPageViewInfoGeneratorBase::SetCurrentPageRow(TdxPageViewInfoRow* AValue) {
  if (FCurrentPageRow == AValue)
    return;
  // The new row is referenced before the old one is released, so the current row cannot vanish in
  // between.
  TdxReferencedObject::AddReference(AValue);
  TdxReferencedObject::Release(FCurrentPageRow);
  FCurrentPageRow = AValue;
}

// Returns the state it replaces, which the caller has to keep alive as long as that state is still
// running.
std::unique_ptr<TdxPageViewInfoGeneratorStateBase> TdxPageViewInfoGeneratorBase::ReplaceState(
    std::unique_ptr<TdxPageViewInfoGeneratorStateBase> AState) {
  std::swap(FState, AState);
  return AState;
}

// Holds a single state; retiring another one frees the one held. A state must therefore hand over
// only once in a call of ProcessPage.
void TdxPageViewInfoGeneratorBase::Retire(
    std::unique_ptr<TdxPageViewInfoGeneratorStateBase> AState) {
  FRetired = std::move(AState);
}

std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorBase::ChangeState(TdxPageViewInfoGeneratorState AType,
                                          bool AFreePreviousState) {
  // Moved out and not destroyed, because the call usually comes from this very object.
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> previous = std::move(FState);
  switch (AType) {
  case TState::InvisibleEmptyRow:
    FState = CreateInvisibleEmptyRowState();
    break;
  case TState::InvisibleRow:
    FState = CreateInvisibleRowState();
    break;
  case TState::PartialVisibleEmptyRow:
    FState = CreatePartialVisibleEmptyRowState();
    break;
  case TState::PartialVisibleRow:
    FState = CreatePartialVisibleRowState();
    break;
  case TState::VisibleEmptyRow:
    FState = std::make_unique<TdxStateVisibleEmptyRow>(this);
    break;
  case TState::VisibleRow:
    // Takes the visible height as it is now, so no page of the row may have been added to it yet.
    FState = std::make_unique<TdxStateVisibleRow>(this, VisibleHeight());
    break;
  default:
    FState = std::make_unique<TdxStateVisiblePagesGenerationComplete>(this);
    break;
  }
  // The state that asked is still running: it is freed once it returns.
  if (AFreePreviousState) {
    Retire(std::move(previous));
    return nullptr;
  }
  return previous;
}

TdxPageViewInfoRow* TdxPageViewInfoGeneratorBase::GetPageRowAtPoint(const TPoint& APoint,
                                                                    bool AStrictSearch) const {
  return FPageRows->GetRowAtPoint(APoint, AStrictSearch);
}

bool TdxPageViewInfoGeneratorBase::PreProcessPage(TdxPage* APage, int32_t APageIndex) {
  return FState->PreProcessPage(APage, APageIndex);
}

// Repeats until a state takes the page. For a page after the last visible row this means three
// steps: TdxStateVisibleRow opens a new row, TdxStateVisibleEmptyRow finds it below the view, and
// the final state counts the page. Returns false from then on, which tells the caller that no
// further page will be shown.
bool TdxPageViewInfoGeneratorBase::ProcessPage(TdxPage* APage, int32_t APageIndex) {
  while (FState->ProcessPage(APage, APageIndex))
    FRetired.reset();
  FRetired.reset();
  return FState->Type() != TState::VisiblePagesGenerationComplete;
}

TdxPageViewInfoGeneratorRunningHeight::TdxPageViewInfoGeneratorRunningHeight(
    TdxPageGeneratorLayoutManager* ALayoutManager,
    TdxRunningHeightFirstPageAnchor* AFirstPageAnchor, TdxPageViewInfoCollection* APages)
    : TdxPageViewInfoGeneratorBase(ALayoutManager, AFirstPageAnchor, APages) {
  // Anchor and states belong together: this class creates only running-height states, which is
  // what makes their casts to it valid.
  Initialize();
}

TdxRunningHeightFirstPageAnchor* TdxPageViewInfoGeneratorRunningHeight::FirstPageAnchor() const {
  return static_cast<TdxRunningHeightFirstPageAnchor*>(
      TdxPageViewInfoGeneratorBase::FirstPageAnchor());
}

std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorRunningHeight::CreateInvisibleEmptyRowState() {
  return std::make_unique<TdxStateInvisibleEmptyRowRunningHeight>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorRunningHeight::CreateInvisibleRowState() {
  return std::make_unique<TdxStateInvisibleRowRunningHeight>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorRunningHeight::CreatePartialVisibleEmptyRowState() {
  return std::make_unique<TdxStatePartialVisibleEmptyRowRunningHeight>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorRunningHeight::CreatePartialVisibleRowState() {
  return std::make_unique<TdxStatePartialVisibleRowRunningHeight>(this);
}

TdxPageViewInfoGeneratorFirstPageOffset::TdxPageViewInfoGeneratorFirstPageOffset(
    TdxPageGeneratorLayoutManager* ALayoutManager,
    TdxFirstPageOffsetFirstPageAnchor* AFirstPageAnchor, TdxPageViewInfoCollection* APages)
    : TdxPageViewInfoGeneratorBase(ALayoutManager, AFirstPageAnchor, APages) {
  Initialize();
}

TdxFirstPageOffsetFirstPageAnchor*
TdxPageViewInfoGeneratorFirstPageOffset::FirstPageAnchor() const {
  return static_cast<TdxFirstPageOffsetFirstPageAnchor*>(
      TdxPageViewInfoGeneratorBase::FirstPageAnchor());
}

std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorFirstPageOffset::CreateInvisibleEmptyRowState() {
  return std::make_unique<TdxStateInvisibleEmptyRowFirstPageOffset>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorFirstPageOffset::CreateInvisibleRowState() {
  return std::make_unique<TdxStateInvisibleRowFirstPageOffset>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorFirstPageOffset::CreatePartialVisibleEmptyRowState() {
  return std::make_unique<TdxStatePartialVisibleEmptyRowFirstPageOffset>(this);
}
std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
TdxPageViewInfoGeneratorFirstPageOffset::CreatePartialVisibleRowState() {
  return std::make_unique<TdxStatePartialVisibleRowFirstPageOffset>(this);
}

// ---- Running sums of page heights ----

// One entry per complete page from the first on. An entry stays valid while
// its page is the same object with the same primary formatting: layout
// starts again only from a page on, dropping every later page, so once an
// entry is valid so is every entry before it.
class TdxPageRunningSums {
public:
  int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
  // The sum of the page heights before AIndex. AIndex may equal Count(), which gives the height of
  // the counted pages together.
  int64_t HeightBefore(int32_t AIndex) const { return AIndex ? FEntries[AIndex - 1].Bottom : 0; }
  int32_t RowStart(int32_t AIndex) const { return FEntries[AIndex].RowStart; }
  // APage is counted at AIndex, with the formatting it has now.
  bool Holds(TdxPageCollection* APages, int32_t AIndex, const TdxPage* APage) const {
    return APages && AIndex >= 0 && AIndex < Count() && AIndex < APages->Count() &&
           APages->GetItem(AIndex) == APage && IsValid(APages, AIndex);
  }

  // Both lists go together, as FWidest must not be longer than FEntries.
  void Clear() {
    FEntries.clear();
    FWidest.clear();
  }
  // The sums answer for the manager's current sizes only.
  void CheckSizes(const TdxPageGeneratorLayoutManager& AManager) {
    // Row breaks depend on the width and scale, heights on the gaps. The height of the view port
    // changes none of the sums, so it is left out.
    const TSizes sizes{AManager.ViewPortBounds().Width(), AManager.ScaleFactor(),
                       AManager.HorizontalPageGap(), AManager.VerticalPageGap()};
    if (sizes == FSizes)
      return;
    FSizes = sizes;
    Clear();
  }
  // Drops what APages no longer holds and counts their complete pages.
  void Update(TdxPageCollection* APages, const TdxPageGeneratorLayoutManager& AManager) {
    CheckSizes(AManager);
    int32_t valid = std::min(Count(), APages->Count());
    // If the last entry is valid, so are those before it, and the usual case ends with one test.
    // Otherwise halving finds the first invalid entry: with ten entries and a new layout from page
    // 6 on, entries 0 to 5 are kept.
    if (valid && !IsValid(APages, valid - 1)) {
      int32_t low = 0;
      int32_t high = valid - 1;
      while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (IsValid(APages, middle))
          low = middle + 1;
        else
          high = middle;
      }
      valid = low;
    }
    Truncate(valid);
    for (int32_t i = Count(); i < APages->Count(); ++i) {
      const TdxPage* page = APages->GetItem(i);
      // Stops at the first page that is not complete, because its height may still change and
      // later sums would build on it.
      if (!page->PrimaryFormattingComplete())
        break;
      Append(page, AManager);
    }
  }
  // A page the generator processes: counted when it follows the counted
  // ones, its width taken again when it is counted already.
  void Note(TdxPageCollection* APages, const TdxPage* APage, int32_t AIndex,
            const TdxPageGeneratorLayoutManager& AManager) {
    CheckSizes(AManager);
    // A page beyond the next free index is left out, as the heights between would be unknown.
    if (!APages || AIndex > Count() || AIndex >= APages->Count() ||
        APages->GetItem(AIndex) != APage || !APage->PrimaryFormattingComplete())
      return;
    if (AIndex < Count()) {
      if (IsValid(APages, AIndex)) {
        SetWidth(AIndex, AManager.CalculatePageLogicalTotalWidth(APage));
        return;
      }
      // The page was laid out anew, so its entry and those after it rest on an old height.
      Truncate(AIndex);
    }
    // A new entry builds on the sum and the row of the one before it, so that one has to be valid.
    if (AIndex == 0 || IsValid(APages, AIndex - 1))
      Append(APage, AManager);
  }
  // The first counted page whose bottom reaches AHeight, or the count.
  int32_t FirstPageReaching(int64_t AHeight) const {
    // The bottoms ascend, which the search needs. With 1000, 2000 and 3000, a height of 2000 gives
    // index 1, 2001 gives 2 and 3001 gives 3, the count.
    const auto found = std::lower_bound(
        FEntries.begin(), FEntries.end(), AHeight,
        [](const TEntry& AEntry, int64_t AValue) { return AEntry.Bottom < AValue; });
    return static_cast<int32_t>(found - FEntries.begin());
  }
  int64_t Widest() {
    // Extended only when asked for: widths of 800, 1200 and 900 store 800, 1200 and 1200. The last
    // value is then the answer, and cutting the list short leaves right values behind. Without
    // pages the result is the smallest 64-bit number.
    for (int32_t i = static_cast<int32_t>(FWidest.size()); i < Count(); ++i)
      FWidest.push_back(i ? std::max(FWidest.back(), FEntries[i].Width) : FEntries[i].Width);
    return FWidest.empty() ? std::numeric_limits<int64_t>::min() : FWidest.back();
  }

private:
  struct TEntry {
    // Only compared, not followed, so an entry may outlast its page.
    const TdxPage* Page;
    uint64_t Stamp;
    // The logical height from the first page's top to the bottom of this one.
    int64_t Bottom;
    int64_t Width;
    int32_t RowStart;
    // The physical width of the row up to and including this page, which decides whether the next
    // page still fits.
    int32_t RowWidth;
  };
  struct TSizes {
    int32_t ViewPortWidth = -1;
    float Scale = 0;
    int32_t HorizontalGap = 0;
    int32_t VerticalGap = 0;
    bool operator==(const TSizes&) const = default;
  };

  bool IsValid(TdxPageCollection* APages, int32_t AIndex) const {
    const TEntry& entry = FEntries[AIndex];
    const TdxPage* page = APages->GetItem(AIndex);
    // The same pointer is not enough, since a page object can be formatted again; its stamp then
    // differs.
    return page == entry.Page && page->PrimaryFormattingComplete() &&
           page->PrimaryFormattingStamp() == entry.Stamp;
  }
  void Truncate(int32_t ACount) {
    FEntries.resize(static_cast<size_t>(ACount));
    if (FWidest.size() > FEntries.size())
      FWidest.resize(FEntries.size());
  }
  void SetWidth(int32_t AIndex, int64_t AWidth) {
    if (FEntries[AIndex].Width == AWidth)
      return;
    FEntries[AIndex].Width = AWidth;
    // The maxima from this page on may rest on the old width. Those before it stay valid.
    if (FWidest.size() > static_cast<size_t>(AIndex))
      FWidest.resize(static_cast<size_t>(AIndex));
  }
  // Rows break as the generator breaks them: a page joins the row before
  // it when it fits, else starts one.
  void Append(const TdxPage* APage, const TdxPageGeneratorLayoutManager& AManager) {
    const int32_t index = Count();
    const int32_t width = AManager.CalculatePagePhysicalWidth(APage);
    TEntry entry{APage,
                 APage->PrimaryFormattingStamp(),
                 HeightBefore(index) + AManager.CalculatePageLogicalHeight(APage),
                 AManager.CalculatePageLogicalTotalWidth(APage),
                 index,
                 width};
    if (index) {
      const TEntry& previous = FEntries.back();
      if (AManager.CanFitPageToRowOfWidth(APage, previous.RowWidth, index - previous.RowStart)) {
        entry.RowStart = previous.RowStart;
        entry.RowWidth = previous.RowWidth + width;
      }
    }
    FEntries.push_back(entry);
  }

  std::vector<TEntry> FEntries;
  // The widest page up to each entry, as far as still valid.
  std::vector<int64_t> FWidest;
  TSizes FSizes;
};

// ---- The view's generator ----

TdxPageViewInfoGenerator::TdxPageViewInfoGenerator(TdxRichEditView* AView,
                                                   TdxRichEditViewInfo* AViewInfo)
    : TdxPageGeneratorLayoutManager(AView, AViewInfo),
      FRunningHeightAnchor(std::make_unique<TdxRunningHeightFirstPageAnchor>()),
      FFirstPageOffsetAnchor(std::make_unique<TdxFirstPageOffsetFirstPageAnchor>()),
      FPageSums(std::make_unique<TdxPageRunningSums>()) {}

TdxPageViewInfoGenerator::~TdxPageViewInfoGenerator() = default;

// The height figures are 0 and the rows nil until the first Reset creates a generator.
int64_t TdxPageViewInfoGenerator::VisibleHeight() const {
  return FActiveGenerator ? FActiveGenerator->VisibleHeight() : 0;
}

int64_t TdxPageViewInfoGenerator::TotalHeight() const {
  return FActiveGenerator ? FActiveGenerator->TotalHeight() : 0;
}

int64_t TdxPageViewInfoGenerator::TopInvisibleHeight() const {
  return FRunningHeightAnchor->TopInvisibleHeight();
}

void TdxPageViewInfoGenerator::SetTopInvisibleHeight(int64_t AValue) {
  FRunningHeightAnchor->SetTopInvisibleHeight(AValue);
}

TdxPageViewInfoRowCollection* TdxPageViewInfoGenerator::PageRows() const {
  return FActiveGenerator ? FActiveGenerator->PageRows() : nullptr;
}

// Nil without a view, a formatting controller or a page controller; callers have to check.
TdxPageCollection* TdxPageViewInfoGenerator::ControllerPages() const {
  TdxDocumentFormattingController* controller = View() ? View()->FormattingController() : nullptr;
  return controller && controller->PageController() ? controller->PageController()->Pages()
                                                    : nullptr;
}

void TdxPageViewInfoGenerator::Reset(TStrategy AStrategy) {
  // Forgets the cached height above the first row, which belongs to the generation that ends here.
  FPagesAboveFirstRowPage = nullptr;
  FProcessedPageCount = 0;
  FNextPageIndex = 0;
  if (View()) {
    // Refreshed before a new generator is made, because its constructor already places the first
    // row with these sizes.
    SetViewPortBounds(View()->Bounds());
    SetScaleFactor(View()->ScaleFactor());
  }
  TdxPageViewInfoCollection* pages = ViewInfo() ? ViewInfo()->PageViewInfos() : nullptr;
  if (AStrategy == TStrategy::FirstPageOffset) {
    // On a change of strategy the old generator's rows are turned into the new strategy's anchor,
    // so the view stays at the same place. They have to be read before the active generator is
    // replaced.
    if (FActiveGenerator && FActiveGenerator != FFirstPageOffsetGenerator.get())
      UpdateFirstPageOffsetAnchorFromRunningHeight();
    FFirstPageOffsetGenerator = std::make_unique<TdxPageViewInfoGeneratorFirstPageOffset>(
        this, FFirstPageOffsetAnchor.get(), pages);
    FActiveGenerator = FFirstPageOffsetGenerator.get();
  } else {
    if (FActiveGenerator && FActiveGenerator != FRunningHeightGenerator.get())
      UpdateRunningHeightAnchorFromFirstPageOffset();
    // This object is itself the layout manager, so the new generator measures with its view port,
    // scale and gaps.
    FRunningHeightGenerator = std::make_unique<TdxPageViewInfoGeneratorRunningHeight>(
        this, FRunningHeightAnchor.get(), pages);
    FActiveGenerator = FRunningHeightGenerator.get();
  }
}

bool TdxPageViewInfoGenerator::PreProcessPage(TdxPage* APage, int32_t APageIndex) {
  return FActiveGenerator->PreProcessPage(APage, APageIndex);
}

// Before the first Reset this already answers RunningHeight.
TdxPageViewInfoGenerator::TStrategy TdxPageViewInfoGenerator::ActiveStrategy() const {
  return FActiveGenerator && FActiveGenerator == FFirstPageOffsetGenerator.get()
             ? TStrategy::FirstPageOffset
             : TStrategy::RunningHeight;
}

bool TdxPageViewInfoGenerator::PlacesOnePagePerRow(const TdxPage* APage) const {
  // A row of one page as narrow as can be: when even that takes no second
  // page, no row does.
  return !CanFitPageToRowOfWidth(APage, 0, 1);
}

bool TdxPageViewInfoGenerator::ProcessPage(TdxPage* APage, int32_t APageIndex) {
  ++FProcessedPageCount;
  FNextPageIndex = APageIndex + 1;
  // Done before the page is processed, because the anchor update below may look up this page's
  // height in the sums.
  FPageSums->Note(ControllerPages(), APage, APageIndex, *this);
  const bool result = FActiveGenerator->ProcessPage(APage, APageIndex);
  // Keeps the hidden height in step while pages are being placed. Once the generator reports
  // completion the first row no longer changes, so the update is left out.
  if (result && FActiveGenerator == FFirstPageOffsetGenerator.get())
    UpdateRunningHeightAnchorFromFirstPageOffset();
  return result;
}

// Returns the page index at which to start. With pages of 1000 in rows of one and a hidden height
// of 2500, page 2 is the first to reach it; generation starts there with a total and running
// height of 2000, as if pages 0 and 1 had been processed.
int32_t TdxPageViewInfoGenerator::SkipPagesAboveView(TdxPageCollection* APages) {
  FPageSums->Update(APages, *this);
  const int32_t count = FPageSums->Count();
  // Only a generation that has not started yet may begin further on.
  if (!FActiveGenerator || FProcessedPageCount || !count)
    return 0;
  const bool runningHeight = FActiveGenerator == FRunningHeightGenerator.get();
  // The pages before this one lie wholly above the view.
  int32_t first = runningHeight ? FPageSums->FirstPageReaching(TopInvisibleHeight())
                                : FFirstPageOffsetAnchor->PageIndex();
  // An anchor beyond the counted pages starts at the last counted one. The range is not empty, as
  // a count of 0 has already returned.
  first = std::clamp(first, 0, count - 1);
  // Goes back to the start of the row, since beginning in its middle would put the pages into
  // different rows than a run from page 0.
  const int32_t start = FPageSums->RowStart(first);
  FNextPageIndex = start;
  const int64_t above = FPageSums->HeightBefore(start);
  FActiveGenerator->SetTotalHeight(above);
  if (runningHeight)
    FRunningHeightGenerator->SetRunningHeight(above);
  return start;
}

// Adds the counted pages that were not processed. With ten counted pages of 1000 and a stop before
// page 4, the total grows by 6000, so the scroll range covers them without placing them.
void TdxPageViewInfoGenerator::FinishGeneration(int32_t ANextPageIndex) {
  const int32_t count = FPageSums->Count();
  if (FActiveGenerator && ANextPageIndex < count)
    FActiveGenerator->SetTotalHeight(FActiveGenerator->TotalHeight() +
                                     FPageSums->HeightBefore(count) -
                                     FPageSums->HeightBefore(ANextPageIndex));
  OnGenerationFinished();
}

void TdxPageViewInfoGenerator::ForgetPageRows() {
  FPageSums->Clear();
}

int64_t TdxPageViewInfoGenerator::WidestCountedPage() {
  return FPageSums->Widest();
}

TdxPageViewInfoRow* TdxPageViewInfoGenerator::GetPageRowAtPoint(const TPoint& APoint,
                                                                bool AStrictSearch) const {
  return FActiveGenerator ? FActiveGenerator->GetPageRowAtPoint(APoint, AStrictSearch) : nullptr;
}

void TdxPageViewInfoGenerator::CalculateWidthParameters() {
  bool found = false;
  int64_t total = std::numeric_limits<int64_t>::min();
  int64_t visible = std::numeric_limits<int64_t>::min();
  TdxPageViewInfoRowCollection* rows = PageRows();
  for (int32_t i = 0; rows && i < rows->Count(); ++i) {
    TdxPageViewInfoRow* row = (*rows)[i];
    // Only rows of a single page count, as a row of several has been fitted into the view's width.
    // The two maxima may come from different rows. Without such a row both widths are 100, which
    // keeps them equal.
    if (row->Count() != 1)
      continue;
    found = true;
    total = std::max(total, CalculatePageLogicalTotalWidth(row->First()->Page()));
    visible = std::max(visible, CalculatePageVisibleLogicalWidth(row->First(), ViewPortBounds()));
  }
  FTotalWidth = found ? total : 100;
  FVisibleWidth = found ? visible : 100;
}

int64_t TdxPageViewInfoGenerator::GetVerticalScrollBarLargeChange() const {
  return VisibleHeight();
}

// Measures one temporary page per section, with bounds computed from the section, so the result
// does not depend on pages already laid out. Without a controller or sections it stays at the
// smallest 64-bit number.
void TdxPageViewInfoGenerator::CalculateMaxPageWidth() {
  FMaxPageWidth = std::numeric_limits<int64_t>::min();
  TdxDocumentFormattingController* controller = View() ? View()->FormattingController() : nullptr;
  if (!controller || !controller->PageController())
    return;
  TdxPageController* pageController = controller->PageController();
  TdxDocumentModel* model = pageController->GetDocumentModel();
  auto calculator = pageController->CreatePageBoundsCalculator();
  for (int32_t i = 0; i < model->Sections()->Count(); ++i) {
    auto* section = static_cast<TdxSection*>(model->Sections()->GetItem(i));
    // The counted pointer frees the temporary page at the end of each turn.
    RefPtr<TdxBox> page(new TdxPage());
    page->SetBounds(calculator->CalculatePageBounds(section));
    FMaxPageWidth =
        std::max(FMaxPageWidth, CalculatePageLogicalWidth(static_cast<TdxPage*>(page.Get())));
  }
}

// Both anchors are reset, so that a later change of strategy also starts from the top of the
// document.
void TdxPageViewInfoGenerator::ResetAnchors() {
  FRunningHeightAnchor->SetTopInvisibleHeight(0);
  FFirstPageOffsetAnchor->SetPageIndex(0);
  FFirstPageOffsetAnchor->SetVerticalOffset(0);
}

// Takes along the lengths kept here besides the gaps. The anchor's page index is no length and
// stays. ToTwips clamps to 32 bits, which limits a very large hidden height.
void TdxPageViewInfoGenerator::OnLayoutUnitChanging(
    const TdxDocumentLayoutUnitConverter& AUnitConverter) {
  TdxPageGeneratorLayoutManager::OnLayoutUnitChanging(AUnitConverter);
  FLeftInvisibleWidth = ToTwips(FLeftInvisibleWidth, AUnitConverter);
  SetTopInvisibleHeight(ToTwips(TopInvisibleHeight(), AUnitConverter));
  FFirstPageOffsetAnchor->SetVerticalOffset(
      ToTwips(FFirstPageOffsetAnchor->VerticalOffset(), AUnitConverter));
}

void TdxPageViewInfoGenerator::OnLayoutUnitChanged(
    const TdxDocumentLayoutUnitConverter& AUnitConverter) {
  TdxPageGeneratorLayoutManager::OnLayoutUnitChanged(AUnitConverter);
  FLeftInvisibleWidth = FromTwips(FLeftInvisibleWidth, AUnitConverter);
  SetTopInvisibleHeight(FromTwips(TopInvisibleHeight(), AUnitConverter));
  FFirstPageOffsetAnchor->SetVerticalOffset(
      FromTwips(FFirstPageOffsetAnchor->VerticalOffset(), AUnitConverter));
}

// The hidden height is what the first row hides above Y 0 plus the pages before it. With page 2
// first, 500 of it hidden and pages of 1000, that gives 2500. An empty first row leaves the anchor
// as it was.
void TdxPageViewInfoGenerator::UpdateRunningHeightAnchorFromFirstPageOffset() {
  if (!FFirstPageOffsetGenerator)
    return;
  TdxPageViewInfoRow* row = FFirstPageOffsetGenerator->PageRows()->First();
  if (!row || !row->Count())
    return;
  TdxPageViewInfo* first = row->First();
  // Every page generated after the first row asks again: the pages above
  // that row are summed once per generation, not once per page.
  if (first->Page() != FPagesAboveFirstRowPage) {
    FPagesAboveFirstRowHeight = 0;
    TdxPageCollection* pages = ControllerPages();
    // The sums answer at once if they hold this very page; otherwise the heights are added up page
    // by page.
    if (FPageSums->Holds(pages, first->Index(), first->Page()))
      FPagesAboveFirstRowHeight = FPageSums->HeightBefore(first->Index());
    else if (pages)
      for (int32_t i = 0; i < pages->Count() && pages->GetItem(i) != first->Page(); ++i)
        FPagesAboveFirstRowHeight += CalculatePageLogicalHeight(pages->GetItem(i));
    FPagesAboveFirstRowPage = first->Page();
  }
  // The row's own share is measured each time, as later pages may join and move it.
  FRunningHeightAnchor->SetTopInvisibleHeight(CalculatePagesTotalLogicalHeightAbove(row, 0) +
                                              FPagesAboveFirstRowHeight);
}

void TdxPageViewInfoGenerator::UpdateFirstPageOffsetAnchorFromRunningHeight() {
  if (!FRunningHeightGenerator)
    return;
  TdxPageViewInfoRow* row = FRunningHeightGenerator->PageRows()->First();
  if (!row)
    return;
  // Open at the bottom, so that a page running out of the view below does not seem partly hidden.
  // What is missing from its height is then the part above the view.
  const TRect tall{ViewPortBounds().Left, ViewPortBounds().Top, ViewPortBounds().Right,
                   ClampToInt32(static_cast<int64_t>(ViewPortBounds().Top) + HugeExtent)};
  for (int32_t i = 0; i < row->Count(); ++i) {
    TdxPageViewInfo* info = row->GetItem(i);
    const int64_t visible = CalculatePageVisibleLogicalHeight(info, tall);
    if (visible <= 0)
      continue;
    FFirstPageOffsetAnchor->SetPageIndex(info->Index());
    // The first page with something in view becomes the anchor. A page of logical height 1000 with
    // 600 left below the top gives an offset of 400. If no page qualifies, the anchor is not
    // changed.
    FFirstPageOffsetAnchor->SetVerticalOffset(
        ClampToInt32(CalculatePageLogicalHeight(info->Page()) - visible));
    return;
  }
}

// ---- Invisible rows ----

TdxInvisiblePageRowsGenerator::TdxInvisiblePageRowsGenerator(
    TdxPageCollection* APages, const TdxPageGeneratorLayoutManager* ASourceLayoutManager)
    : FPages(APages), FLayoutManager(TdxPageGeneratorLayoutManager::Clone(ASourceLayoutManager)),
      FAnchor(std::make_unique<TdxRunningHeightFirstPageAnchor>()),
      FPageViewInfos(std::make_unique<TdxPageViewInfoCollection>()) {
  // Changed on a private clone, so the source manager keeps its view port. With the tall view
  // port, rows that would lie outside the view are also built as visible ones and reach PageRows.
  // The source must not be nil, as the clone would be nil too.
  TRect viewPort = FLayoutManager->ViewPortBounds();
  viewPort.Bottom = ClampToInt32(static_cast<int64_t>(viewPort.Top) + HugeExtent);
  FLayoutManager->SetViewPortBounds(viewPort);
  FGenerator = std::make_unique<TdxPageViewInfoGeneratorRunningHeight>(
      FLayoutManager.get(), FAnchor.get(), FPageViewInfos.get());
  Reset();
}

TdxInvisiblePageRowsGenerator::~TdxInvisiblePageRowsGenerator() {
  TdxReferencedObject::Release(FResult);
}

void TdxInvisiblePageRowsGenerator::SetFirstPageIndex(int32_t AValue) {
  FFirstPageIndex = AValue;
  Reset();
}

void TdxInvisiblePageRowsGenerator::SetFirstInvalidPageIndex(int32_t AValue) {
  FFirstInvalidPageIndex = AValue;
  Reset();
}

// Rewinds the walk over the pages and drops the last result; the rows FGenerator has already built
// stay. A first invalid index below the first page makes the walk go backwards: 5 and -1 visit
// pages 5 down to 0.
void TdxInvisiblePageRowsGenerator::Reset() {
  FStep = FFirstInvalidPageIndex < FFirstPageIndex ? -1 : 1;
  FCurrentPageIndex = FFirstPageIndex;
  FProcessedPageCount = 0;
  FFinished = false;
  TdxReferencedObject::Release(FResult);
}

// A row is known to be complete only when a page no longer fits, and that page already sits in the
// next row. With three pages, two to a row, the first call processes all three and returns pages 0
// and 1, the second returns page 2 and the third nil.
TdxPageViewInfoRow* TdxInvisiblePageRowsGenerator::GenerateNextRow() {
  if (FFinished)
    return nullptr;
  TdxPageViewInfoRow* finished = nullptr;
  const auto handler = FGenerator->OnRowFinished().Add(
      [this, &finished](void*, TdxEventArgs&) { finished = FGenerator->PageRows()->Last(); });
  // The handler refers to the local variable finished, so it has to be removed on each way out, an
  // exception included.
  struct TUnsubscribe {
    TdxEvent& Event;
    decltype(handler) Id;
    ~TUnsubscribe() { Event.Remove(Id); }
  } unsubscribe{FGenerator->OnRowFinished(), handler};
  // The returned row is held by FResult until the next row is kept or Reset runs; a caller that
  // needs it longer has to take its own reference.
  auto keep = [this](TdxPageViewInfoRow* ARow) {
    TdxReferencedObject::AddReference(ARow);
    TdxReferencedObject::Release(FResult);
    FResult = ARow;
    return ARow;
  };
  while (FCurrentPageIndex != FFirstInvalidPageIndex && FCurrentPageIndex >= 0 &&
         FCurrentPageIndex < FPages->Count()) {
    TdxPage* page = FPages->GetItem(FCurrentPageIndex);
    FGenerator->ProcessPage(page, FCurrentPageIndex);
    FCurrentPageIndex += FStep;
    ++FProcessedPageCount;
    if (finished)
      return keep(finished);
  }
  FFinished = true;
  // The last row is not reported as finished, because no further page closes it, so it is fetched
  // here. If no page was processed since Reset, that row would be empty and nil is returned.
  if (FProcessedPageCount > 0)
    return keep(FGenerator->PageRows()->Last());
  return nullptr;
}

} // namespace zendrel
