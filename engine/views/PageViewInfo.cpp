/*
 * Keeps page view infos in reference-counted lists and finds the page or row that lies at a point.
 * The generator puts a page into its row and, when it is to be shown, into the view's own list,
 * whose overrides pass the index of the first and last item on to the document layout. Points are
 * looked up by X inside a row and by Y over the rows, through one shared binary search that needs
 * its items in ascending order without overlap.
 */
#include "engine/views/PageViewInfo.h"

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/Page.h"

namespace zendrel {

// ---- TdxPageViewInfoCollection ----

TdxPageViewInfoCollection::~TdxPageViewInfoCollection() = default;

// The new item goes in before the old one goes out, so AValue holds its new reference first and
// putting an item in its own place does not free it.
void TdxPageViewInfoCollection::SetItem(int32_t AIndex, TdxPageViewInfo* AValue) {
  FItems.Insert(AIndex, AValue);
  FItems.Delete(AIndex + 1);
}

int32_t TdxPageViewInfoCollection::IndexOf(const TdxPageViewInfo* AItem) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (FItems[i] == AItem)
      return i;
  return -1;
}

// Grows by a quarter above 64 items, by 2 below 9 and by 4 otherwise.
void TdxPageViewInfoCollection::Grow() {
  const int32_t capacity = FItems.Capacity();
  if (Count() < capacity)
    return;
  // A full list of capacity 8 grows to 12, then to 28, 44, 60, 76 and 95.
  const int32_t delta = capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4;
  FItems.SetCapacity(capacity + delta);
}

void TdxPageViewInfoCollection::Add(TdxPageViewInfo* AItem) {
  Grow();
  FItems.Add(AItem);
}

void TdxPageViewInfoCollection::Delete(int32_t AIndex) {
  FItems.Delete(AIndex);
}

void TdxPageViewInfoCollection::Clear() {
  FItems.Clear();
}

// ATarget must be a different list, since Count() is read on each turn and would grow with each
// Add. ATarget's own override of Add runs for the items moved.
void TdxPageViewInfoCollection::MoveTo(TdxPageViewInfoCollection& ATarget) {
  for (int32_t i = 0; i < Count(); ++i)
    ATarget.Add(FItems[i]);
  Clear();
}

void TdxPageViewInfoCollection::ExportTo(TdxDocumentLayoutExporter* AExporter) const {
  for (int32_t i = 0; i < Count(); ++i)
    FItems[i]->Page()->ExportTo(AExporter);
}

// ---- TdxRichEditViewPageViewInfoCollection ----

TdxRichEditViewPageViewInfoCollection::~TdxRichEditViewPageViewInfoCollection() {
  // Set before Clear, which tests it, so that a list being destroyed does not write to
  // FDocumentLayout.
  FIsDestroying = true;
  Clear();
}

// Reads Index() of the end items, so an item needs its index before it is added.
void TdxRichEditViewPageViewInfoCollection::UpdateVisiblePageIndexes() {
  // An emptied list outside Clear forgets the visible pages.
  FDocumentLayout->SetFirstVisiblePageIndex(Count() ? First()->Index() : -1);
  FDocumentLayout->SetLastVisiblePageIndex(Count() ? Last()->Index() : -1);
}

void TdxRichEditViewPageViewInfoCollection::Add(TdxPageViewInfo* AItem) {
  TdxPageViewInfoCollection::Add(AItem);
  UpdateVisiblePageIndexes();
}

void TdxRichEditViewPageViewInfoCollection::Delete(int32_t AIndex) {
  TdxPageViewInfoCollection::Delete(AIndex);
  if (!FIsClearing)
    UpdateVisiblePageIndexes();
}

void TdxRichEditViewPageViewInfoCollection::Clear() {
  // While this is set, Delete leaves the layout's indexes alone; they are written once, below.
  FIsClearing = true;
  TdxPageViewInfoCollection::Clear();
  FIsClearing = false;
  if (!FIsDestroying) {
    FDocumentLayout->SetFirstVisiblePageIndex(-1);
    FDocumentLayout->SetLastVisiblePageIndex(-1);
  }
}

// ---- Rows ----

void TdxPageViewInfoRow::AddRange(const TdxPageViewInfoRow& ARow) {
  // Both rows then share the same infos, so moving a page in one moves it in the other. FBounds is
  // not widened here.
  for (int32_t i = 0; i < ARow.Count(); ++i)
    Add(ARow[i]);
}

bool TdxPageViewInfoRow::IntersectsWithHorizontalLine(int32_t AY) const {
  return FBounds.Top < AY && AY <= FBounds.Bottom;
}

namespace {

// The index found (ALow with AFound set) or the insertion point, by the
// half-open spans [Start, End) the accessor gives.
template <class TGetSpan>
int32_t SearchSpans(int32_t ACount, int32_t AKey, TGetSpan AGetSpan, bool& AFound) {
  // Narrows down to the first span whose end lies beyond the key. With spans 0-10, 10-20 and
  // 30-40, key 10 gives index 1 and found, key 25 gives index 2 and not found, and key 40 gives 3,
  // the count.
  int32_t low = 0;
  int32_t high = ACount - 1;
  AFound = false;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const auto [start, end] = AGetSpan(middle);
    if (AKey < end) {
      if (AKey >= start)
        AFound = true;
      high = middle - 1;
    } else
      low = middle + 1;
  }
  return low;
}

} // namespace

TdxPageViewInfo* TdxPageViewInfoRow::GetPageAtPoint(const TPoint& APoint,
                                                    bool AStrictSearch) const {
  if (!Count())
    return nullptr;
  bool found;
  const int32_t index = SearchSpans(
      Count(), APoint.X,
      [this](int32_t I) {
        const TRect& bounds = GetItem(I)->Bounds();
        return std::pair<int32_t, int32_t>(bounds.Left, bounds.Right);
      },
      found);
  if (found)
    return GetItem(index);
  if (AStrictSearch)
    return nullptr;
  // Past the last page the search ends at Count(), which is no valid index. A point left of the
  // first page gives index 0 and is answered below.
  if (index >= Count())
    return APoint.X < First()->Bounds().Left ? First() : Last();
  return GetItem(index);
}

void TdxPageViewInfoRowCollection::Delete(int32_t AIndex) {
  FItems.Delete(AIndex);
}

void TdxPageViewInfoRowCollection::Clear() {
  FItems.Clear();
}

TdxPageViewInfoRow* TdxPageViewInfoRowCollection::GetRowAtPoint(const TPoint& APoint,
                                                                bool AStrictSearch) const {
  if (!Count())
    return nullptr;
  bool found;
  const int32_t index = SearchSpans(
      Count(), APoint.Y,
      [this](int32_t I) {
        const TRect& bounds = FItems[I]->Bounds();
        return std::pair<int32_t, int32_t>(bounds.Top, bounds.Bottom);
      },
      found);
  if (found)
    return FItems[index];
  if (AStrictSearch)
    return nullptr;
  if (index >= Count())
    return APoint.Y < First()->Bounds().Top ? First() : Last();
  return FItems[index];
}

} // namespace zendrel
