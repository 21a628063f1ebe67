/*
 * Keeps the list of free stretches of a row, the text areas, that floating objects and paragraph
 * frames leave for text, and steers the horizontal position through them. RecalculateTextAreas
 * refreshes the list whenever a row's top or height changes, and the fitting methods move the row
 * down when no area is left or none is wide enough. Boxes are then placed area by area, and
 * OnCurrentRowFinished records which boxes went into which area. The area list, the current index
 * and the horizontal position are shared by nearly all methods and have to move together. The list
 * must stay sorted from left to right, as lookups use a binary search.
 */
#include "engine/layout/FloatingObjectsHorizontalPositionController.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Twips in layout units.
int32_t TwipsToLayout(TdxRowsController* ARows, int32_t ATwips) {
  TdxDocumentModel* model = ARows->GetDocumentModel();
  return model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      model->UnitConverter()->TwipsToModelUnits(ATwips));
}

bool SameAreas(const std::vector<TdxTextArea>& A, const std::vector<TdxTextArea>& B) {
  return A == B;
}

// Lowers ANext to the first top below AProbe's at which a probe of its size
// starts or stops meeting AObject (touching sides meet, the top and the
// bottom do not; the probe at least 1 high, as the objects in a rectangle
// are found).
void LowerNextChange(const TRect& AObject, const TRect& AProbe, int64_t& ANext) {
  // Objects entirely to the left or right of the probe can't change its areas at any top.
  if (AObject.Left > AProbe.Right || AProbe.Left > AObject.Right)
    return;
  const int64_t height = std::max<int64_t>(int64_t(AProbe.Bottom) - AProbe.Top, 1);
  // An object at 100..150 and a probe 20 high starting at 50 give the tops 100 - 20 + 1 = 81,
  // where they first overlap, and 150, where the object is passed. Tops not below the probe's own
  // are skipped, so a caller that moves to the result makes progress.
  for (const int64_t top : {int64_t(AObject.Top) - height + 1, int64_t(AObject.Bottom)})
    if (top > AProbe.Top)
      ANext = std::min(ANext, top);
}

} // namespace

// Areas narrower than these limits are dropped as useless for text. The limit is larger, 180 twips
// against 144, for an area at the row's left edge.
TdxFloatingObjectsCurrentHorizontalPositionController::
    TdxFloatingObjectsCurrentHorizontalPositionController(TdxRowsController* ARowsController,
                                                          int32_t APosition)
    : TdxCurrentHorizontalPositionController(ARowsController, APosition),
      FMinLeftArea(TwipsToLayout(ARowsController, 180)),
      FMinArea(TwipsToLayout(ARowsController, 144)) {}

TdxRowsController* TdxFloatingObjectsCurrentHorizontalPositionController::Rows() const {
  return static_cast<TdxRowsController*>(FRowsController);
}

// ---- Text areas ----

std::vector<TdxTextArea> TdxFloatingObjectsCurrentHorizontalPositionController::CalculateTextAreas(
    const TdxParagraphFrameBoxList& AParagraphFrameItems,
    const TdxFloatingObjectBoxList& AFloatingObjectItems, const TRect& ABounds) const {
  // The row is at least one unit wide, whatever its bounds: 50..50 becomes 50..51, and the
  // reversed 60..40 becomes 40..41.
  const int32_t a = std::min(ABounds.Left, ABounds.Right);
  const int32_t b = std::max(a + 1, ABounds.Right);
  TdxTextAreaCollectionEx result;
  result.Add(TdxTextArea::Create(a, b));
  const TRect initial{a, ABounds.Top, b, ABounds.Bottom};
  // Frames come first, then floating objects, both working on the same collection, so that the
  // objects meet what the frames left.
  if (TdxParagraphFramesLayout* frames = Rows()->ParagraphFramesLayout()) {
    TdxParagraphFrameBoxList processed;
    for (int32_t i = 0; i < AParagraphFrameItems.Count(); ++i)
      frames->ProcessParagraphFrame(AParagraphFrameItems.GetItem(i), processed, result, initial);
  }
  if (TdxFloatingObjectsLayout* objects = Rows()->FloatingObjectsLayout()) {
    TdxFloatingObjectBoxList processed;
    for (int32_t i = 0; i < AFloatingObjectItems.Count(); ++i)
      objects->ProcessFloatingObject(AFloatingObjectItems.GetItem(i), processed, result, initial);
  }
  result.Sort();
  std::vector<TdxTextArea> areas = result.InnerList();
  // A row with nothing beside it keeps its area even if that is narrow. Without this test a row
  // 160 twips wide would lose its only area to the 180 twip limit.
  if (!(areas.size() == 1 && areas[0] == TdxTextArea::Create(a, b)))
    RemoveNarrowTextAreas(areas, a, b - a);
  return areas;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::RemoveNarrowTextAreas(
    std::vector<TdxTextArea>& AAreas, int32_t ALeft, int32_t AWidth) const {
  // A row no wider than the smaller limit keeps whatever areas it has, since none could pass.
  if (std::min(FMinArea, FMinLeftArea) >= AWidth)
    return;
  // Runs backwards, so that an erased area does not shift those still to be tested.
  for (int32_t i = int32_t(AAreas.size()) - 1; i >= 0; --i) {
    const TdxTextArea& area = AAreas[i];
    const int32_t minimum = area.Start == ALeft ? FMinLeftArea : FMinArea;
    if (area.Width() < minimum)
      AAreas.erase(AAreas.begin() + i);
  }
}

// Refreshes the areas for a row at ARowBounds' top and sides that is AHeight high; the height in
// ARowBounds itself is ignored. AKeepTextAreas leaves an existing list alone, but an empty one is
// worked out anyway. Returns whether the list was replaced.
bool TdxFloatingObjectsCurrentHorizontalPositionController::RecalculateTextAreas(
    int32_t AHeight, const TRect& ARowBounds, bool AKeepTextAreas, bool AIgnoreObjects) {
  TRect bounds = ARowBounds;
  bounds.Bottom = bounds.Top + AHeight;
  bool changed = false;
  if (!AKeepTextAreas || FTextAreas.empty()) {
    // Refers to the cached FLastAreas, which the next call may overwrite, hence the copy below.
    const std::vector<TdxTextArea>& areas = TextAreasBeside(bounds, AIgnoreObjects);
    // An empty list counts as changed even when the new one is empty too, so the height tried is
    // recorded below in that case as well.
    changed = FTextAreas.empty() || !SameAreas(areas, FTextAreas);
    if (changed)
      FTextAreas = areas;
  }
  if (!FTextAreas.empty()) {
    int32_t start = 0;
    // The new list may be shorter: index 2 with one area left becomes 0. The clamp is needed
    // because UpdateCurrentTextAreaIndex leaves the index alone when the position lies right of
    // every area.
    FCurrentTextAreaIndex =
        std::min<int32_t>(FCurrentTextAreaIndex, int32_t(FTextAreas.size()) - 1);
    // Only the start is wanted here. The position may move right to it but not back, so text
    // already placed is not covered.
    FindFirstTextArea(0, start);
    FCurrentHorizontalPosition = std::max(FCurrentHorizontalPosition, start);
    UpdateCurrentTextAreaIndex();
  }
  if (changed) {
    // The height holds for rows at this top only: a row that starts
    // elsewhere (a new row, a row after a restart) is tested afresh.
    if (ARowBounds.Top != FMaxRowHeightTop)
      FMaxRowHeight = -1;
    FMaxRowHeightTop = ARowBounds.Top;
    // Lets CanFitCurrentRowToColumn return early for rows at this top that are no higher than a
    // height already tested.
    FMaxRowHeight = std::max(FMaxRowHeight, AHeight);
  }
  return changed;
}

// Returns the areas for ABounds from the cache when its key still matches. AIgnoreObjects leaves
// out objects and frames alike, which gives the same key as a row that meets none. The reference
// stays valid until the next call.
const std::vector<TdxTextArea>&
TdxFloatingObjectsCurrentHorizontalPositionController::TextAreasBeside(const TRect& ABounds,
                                                                       bool AIgnoreObjects) {
  TdxFloatingObjectsLayout* objectsLayout =
      AIgnoreObjects ? nullptr : Rows()->FloatingObjectsLayout();
  TdxParagraphFramesLayout* framesLayout =
      AIgnoreObjects ? nullptr : Rows()->ParagraphFramesLayout();
  std::unique_ptr<TdxParagraphFrameBoxList> frames;
  if (framesLayout && !framesLayout->IsEmpty())
    frames = framesLayout->GetObjectsInRectangle(ABounds);
  // Rows one below the other mostly meet the same objects (or none): the
  // areas depend on nothing but the row's sides and those objects' sides
  // and sides for text, so the last areas serve again while those are the
  // same. Frames are worked out afresh.
  const bool keyed = !frames || frames->Empty();
  if (keyed) {
    FAreasKey.assign({ABounds.Left, ABounds.Right});
    if (objectsLayout) {
      objectsLayout->ObjectsMeeting(ABounds, FMeetingObjects);
      // Each object adds three numbers: left side, right side and its text flags packed as bits 0
      // to 2, so an object with text on both sides and no preference for the larger one gives 3.
      // Tops and bottoms stay out, as they don't affect the areas once the objects are known to
      // meet the row.
      for (const TdxFloatingObjectBox* object : FMeetingObjects)
        FAreasKey.insert(FAreasKey.end(),
                         {object->ExtendedBounds().Left, object->ExtendedBounds().Right,
                          int32_t(object->CanPutTextAtLeft()) |
                              int32_t(object->CanPutTextAtRight()) << 1 |
                              int32_t(object->PutTextAtLargestSide()) << 2});
    }
    // FLastAreasKeyed is false after a call with frames. The cached areas then don't belong to
    // FLastAreasKey, and an equal key must not bring them back.
    if (FLastAreasKeyed && FAreasKey == FLastAreasKey)
      return FLastAreas;
    // Swapping instead of copying hands the old key's buffer to the next call.
    FLastAreasKey.swap(FAreasKey);
  }
  std::unique_ptr<TdxFloatingObjectBoxList> objects =
      objectsLayout ? objectsLayout->GetObjectsInRectangle(ABounds)
                    : std::make_unique<TdxFloatingObjectBoxList>();
  if (!frames)
    frames = std::make_unique<TdxParagraphFrameBoxList>();
  FLastAreas = CalculateTextAreas(*frames, *objects, ABounds);
  FLastAreasKeyed = keyed;
  return FLastAreas;
}

// Gives the next top below the probe's at which an object or frame begins or ceases to meet it.
// With no such top the result is the largest int64_t, so callers must compare it with the column's
// bottom before narrowing it.
int64_t TdxFloatingObjectsCurrentHorizontalPositionController::NextTopWhereObjectsChange(
    const TRect& AProbe) const {
  int64_t result = std::numeric_limits<int64_t>::max();
  if (TdxFloatingObjectsLayout* objects = Rows()->FloatingObjectsLayout())
    for (int32_t i = 0; i < objects->Items().Count(); ++i)
      LowerNextChange(objects->Items().GetItem(i)->ExtendedBounds(), AProbe, result);
  if (TdxParagraphFramesLayout* frames = Rows()->ParagraphFramesLayout())
    for (int32_t i = 0; i < frames->Items().Count(); ++i)
      LowerNextChange(frames->Items().GetItem(i)->ExtendedBounds(), AProbe, result);
  return result;
}

int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::GetTextAreaIndent(int32_t AIndex) const {
  TdxRow* row = Rows()->CurrentRow();
  // The indent applies to an empty row whose area does not begin at the row's left edge, that is,
  // to text starting after an object.
  if (!row || !row->Boxes()->Empty() || FTextAreas[AIndex].Start == row->Bounds().Left)
    return 0;
  return Rows()->CurrentRowIndentAfterFloatingObject();
}

// Takes the first area from AIndex on that is wider than its indent. If there is none, the last
// area is used regardless, so the list must not be empty.
int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::FindFirstTextArea(int32_t AIndex,
                                                                         int32_t& AStart) const {
  const int32_t count = int32_t(FTextAreas.size());
  for (int32_t i = AIndex; i < count; ++i)
    if (FTextAreas[i].Width() > GetTextAreaIndent(i)) {
      AStart = GetTextAreaStart(i);
      return i;
    }
  AStart = GetTextAreaStart(count - 1);
  return count - 1;
}

// With areas 0..100 and 200..300 the position 100 still belongs to area 0, 150 gives area 1, and
// 350 gives 2, the number of areas. Callers have to handle that last case.
int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::FindTextAreaIndex(int32_t APosition) const {
  // The area holding the position, or the first one right of it.
  auto it =
      std::lower_bound(FTextAreas.begin(), FTextAreas.end(), APosition,
                       [](const TdxTextArea& AArea, int32_t AValue) { return AArea.End < AValue; });
  return int32_t(it - FTextAreas.begin());
}

// Brings the index in line with the position and returns true when it moved. A position right of
// all areas keeps the old index, which therefore stays usable as a subscript.
bool TdxFloatingObjectsCurrentHorizontalPositionController::UpdateCurrentTextAreaIndex() {
  const int32_t index = FindTextAreaIndex(FCurrentHorizontalPosition);
  if (index >= int32_t(FTextAreas.size()) || index == FCurrentTextAreaIndex)
    return false;
  FCurrentTextAreaIndex = index;
  return true;
}

// Places the position at the bare start of the next area, without the indent for text after an
// object. In the last area, or with no areas, nothing changes.
bool TdxFloatingObjectsCurrentHorizontalPositionController::
    AdvanceHorizontalPositionToNextTextArea() {
  if (FCurrentTextAreaIndex + 1 >= int32_t(FTextAreas.size()))
    return false;
  ++FCurrentTextAreaIndex;
  FCurrentHorizontalPosition = FTextAreas[FCurrentTextAreaIndex].Start;
  return true;
}

// ---- Positions ----

void TdxFloatingObjectsCurrentHorizontalPositionController::IncrementCurrentHorizontalPosition(
    int32_t ADelta) {
  TdxCurrentHorizontalPositionController::IncrementCurrentHorizontalPosition(ADelta);
  // A position that has run into the gap after an area jumps to the next one: with areas 0..100
  // and 200..300, 90 plus 30 gives 120, which becomes 200. Exactly 100 stays in the first area.
  if (UpdateCurrentTextAreaIndex())
    FCurrentHorizontalPosition = FTextAreas[FCurrentTextAreaIndex].Start;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::RollbackCurrentHorizontalPositionTo(
    int32_t AValue) {
  // The value is restored exactly, with no jump to an area's start, and the index follows it.
  FCurrentHorizontalPosition = AValue;
  UpdateCurrentTextAreaIndex();
}

void TdxFloatingObjectsCurrentHorizontalPositionController::SetCurrentHorizontalPosition(
    int32_t AValue) {
  FCurrentHorizontalPosition = AValue;
  UpdateCurrentTextAreaIndex();
}

void TdxFloatingObjectsCurrentHorizontalPositionController::
    SetCurrentRowInitialHorizontalPosition() {
  // Before any areas have been worked out the row starts where the base class puts it.
  if (FTextAreas.empty()) {
    TdxCurrentHorizontalPositionController::SetCurrentRowInitialHorizontalPosition();
    return;
  }
  int32_t start = 0;
  FCurrentTextAreaIndex = FindFirstTextArea(0, start);
  FCurrentHorizontalPosition = start;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::OnCurrentRowHeightChanged(
    bool AKeepTextAreas) {
  TdxRow* row = Rows()->CurrentRow();
  RecalculateTextAreas(row->Height(), row->Bounds(), AKeepTextAreas, false);
}

// ---- Fitting ----

bool TdxFloatingObjectsCurrentHorizontalPositionController::ShouldMoveBoxToNextTextArea(
    const TdxBoxBase* ABox) const {
  // Spaces and line breaks stay at the end of the text they follow, even when they stick out of
  // the area. The section, page and column breaks tested below do the same.
  if (!ABox || ABox->IsSpaceBox() || ABox->IsLineBreak())
    return false;
  if (auto* box = dynamic_cast<const TdxBox*>(ABox))
    return !box->IsSectionMarkBox() && !box->IsPageBreakBox() && !box->IsColumnBreakBox();
  return true;
}

TRect TdxFloatingObjectsCurrentHorizontalPositionController::CalculateBoxBounds(
    const TdxBoxInfo& ABoxInfo) {
  const TdxBoxBase* box = ABoxInfo.Box();
  if (FTextAreas.empty()) {
    // Called for its side effects: it works out the areas for this box's height and may move the
    // row down.
    CanFitCurrentRowToColumn(ABoxInfo.Size().cy);
    if (!box || !box->IsSpaceBox())
      Rows()->UpdateCurrentRowHeight(const_cast<TdxBoxInfo*>(&ABoxInfo));
    // The list can still be empty if no top in the column left room; the base class then answers,
    // as the code below needs a current area.
    if (FTextAreas.empty())
      return TdxCurrentHorizontalPositionController::CalculateBoxBounds(ABoxInfo);
  }
  const int32_t width = ABoxInfo.Size().cx;
  // Steps through the areas to the right until one holds the box, and stays in the last if none
  // does. With areas 0..100, 150..180 and 220..400, a box 60 wide at 70 passes over the second and
  // lands at 220.
  if (int64_t(FCurrentHorizontalPosition) + width > FTextAreas[FCurrentTextAreaIndex].End &&
      ShouldMoveBoxToNextTextArea(box)) {
    const int32_t count = int32_t(FTextAreas.size());
    for (int32_t i = FCurrentTextAreaIndex + 1; i < count; ++i) {
      FCurrentTextAreaIndex = i;
      FCurrentHorizontalPosition = GetTextAreaStart(i);
      if (int64_t(FTextAreas[i].End) >= int64_t(FCurrentHorizontalPosition) + width)
        break;
    }
  }
  return TdxCurrentHorizontalPositionController::CalculateBoxBounds(ABoxInfo);
}

// Only answers the question: index and position stay put, and the actual move is made later by
// CalculateBoxBounds.
bool TdxFloatingObjectsCurrentHorizontalPositionController::CanFitBoxToCurrentRow(
    const TSize& ABoxSize) {
  if (FRowsController->SuppressHorizontalOverfull())
    return true;
  if (FTextAreas.empty())
    return false;
  if (int64_t(FCurrentHorizontalPosition) + ABoxSize.cx <= FTextAreas[FCurrentTextAreaIndex].End)
    return true;
  // Later areas count with their full width less the indent, as a box moved there would start at
  // the beginning.
  for (size_t i = size_t(FCurrentTextAreaIndex) + 1; i < FTextAreas.size(); ++i)
    if (FTextAreas[i].Width() - GetTextAreaIndent(int32_t(i)) >= ABoxSize.cx)
      return true;
  return false;
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::CanFitNumberingListBoxToCurrentRow(
    const TSize& ABoxSize) {
  if (FRowsController->SuppressHorizontalOverfull())
    return true;
  // A numbering box must fit in the current area; later areas aren't tried, unlike for ordinary
  // boxes.
  return !FTextAreas.empty() &&
         int64_t(FCurrentHorizontalPosition) + ABoxSize.cx <= FTextAreas[FCurrentTextAreaIndex].End;
}

int32_t TdxFloatingObjectsCurrentHorizontalPositionController::GetMaxBoxWidth() {
  if (FRowsController->SuppressHorizontalOverfull())
    return 0x3FFFFFFF;
  if (FTextAreas.empty())
    return 0;
  // The current area offers just what is left of it, later ones their whole width. At 80 in 0..100
  // with 150..300 to follow, the result is max(20, 150) = 150.
  int32_t result = FTextAreas[FCurrentTextAreaIndex].End - FCurrentHorizontalPosition;
  for (size_t i = size_t(FCurrentTextAreaIndex) + 1; i < FTextAreas.size(); ++i)
    result = std::max(result, FTextAreas[i].Width());
  return result;
}

TdxCanFitCurrentRowToColumnResult
TdxFloatingObjectsCurrentHorizontalPositionController::CanFitCurrentRowToColumn(
    int32_t ANewRowHeight) {
  using R = TdxCanFitCurrentRowToColumnResult;
  // The base class decides whether the row fits; that answer is replaced by TextAreasRecreated
  // when the areas were changed on the way, so the caller must be ready for the row to have moved.
  const R result = TdxCurrentHorizontalPositionController::CanFitCurrentRowToColumn(ANewRowHeight);
  TdxRow* row = Rows()->CurrentRow();
  // The areas at this top were already tested for a row at least this high, so nothing needs to be
  // worked out again.
  if (FMaxRowHeight >= ANewRowHeight && !FTextAreas.empty() &&
      row->Bounds().Top == FMaxRowHeightTop)
    return result;
  bool changed = RecalculateTextAreas(ANewRowHeight, row->Bounds(), false, false);
  TRect bounds = row->Bounds();
  const int32_t columnBottom = Rows()->CurrentColumn()->Bounds().Bottom;
  // The probe is as high as the row will be: a probe of the default height
  // (0 for single spacing) would find room above the object that the grown
  // row then overlaps.
  const int32_t height = std::max(ANewRowHeight, Rows()->DefaultRowHeight());
  bool probed = false;
  while (FTextAreas.empty()) {
    // The probe moves down one unit past the row's own top, then to where
    // it meets other objects (the areas stay empty in between), stopping
    // at the last top that fits the column, so that it ends where a walk
    // of one unit at a time would.
    int64_t top = int64_t(bounds.Top) + 1;
    // The first pass skips this, because bounds still has the row's old height. Afterwards a row
    // at 150 beside an object filling the width down to 200 goes to 151, then straight to 200.
    // With a column bottom of 500 and a height of 20 the last fitting top is 480; the next step,
    // 481, ends the search.
    if (probed)
      top = std::max(top,
                     std::min(NextTopWhereObjectsChange(bounds), int64_t(columnBottom) - height));
    probed = true;
    bounds.Top = ClampToInt32(top);
    bounds.Bottom = bounds.Top + height;
    if (bounds.Bottom > columnBottom) {
      // In a column without rows there is nothing to break after, so the row is given its full
      // width with objects ignored. In other columns the loop ends with the areas still empty.
      if (!Rows()->CurrentColumnHasRows()) {
        changed = RecalculateTextAreas(bounds.Height(), bounds, false, true);
        row->SetBounds(bounds);
        return changed ? R::TextAreasRecreated : result;
      }
      break;
    }
    if (RecalculateTextAreas(bounds.Height(), bounds, false, false))
      changed = true;
  }
  // If the loop did not run, these are the row's own bounds and it stays where it was.
  row->SetBounds(bounds);
  return changed ? R::TextAreasRecreated : result;
}

// Looks for the first top at or below ATableTop with a single area wide enough for the table, and
// leaves the areas set for that top. The row itself isn't moved. A table 300 wide at 120, beside
// an object that leaves 200 of a 400 wide column until 150, gets 150.
int32_t TdxFloatingObjectsCurrentHorizontalPositionController::MoveCurrentRowDownToFitTable(
    int32_t ATableWidth, int32_t ATableTop) {
  const TRect column = Rows()->CurrentColumn()->Bounds();
  TRect probe{column.Left, ATableTop, column.Right, ATableTop};
  bool first = true;
  // Between the tops where the probe meets other objects the areas stay
  // the same: the probe moves from one such top to the next.
  while (probe.Top <= column.Bottom) {
    const bool changed = RecalculateTextAreas(0, probe, false, false);
    // Areas that have not changed since the last top were refused there already and need no second
    // test.
    if ((first || changed) && FTextAreas.size() == 1 && FTextAreas[0].Width() >= ATableWidth)
      return probe.Top;
    first = false;
    // One past the column's bottom ends the loop when no further change lies within the column.
    probe.Top =
        ClampToInt32(std::min(NextTopWhereObjectsChange(probe), int64_t(column.Bottom) + 1));
    probe.Bottom = probe.Top;
  }
  // No top was found: the table keeps the one asked for, and the areas are set as if there were no
  // objects.
  RecalculateTextAreas(0, TRect{column.Left, ATableTop, column.Right, ATableTop}, false, true);
  return ATableTop;
}

// Moves the row down to the first top where some area is wide enough for the box. Returns true
// only if the row moved; false means that it already had room, that the areas are empty, or that
// no lower top in the column fits.
bool TdxFloatingObjectsCurrentHorizontalPositionController::MoveCurrentRowDownToFitBox(
    const TSize& ABoxSize) {
  TdxRow* row = Rows()->CurrentRow();
  const TRect start = row->Bounds();
  // A box wider than the row itself fits at no top.
  if (FTextAreas.empty() || ABoxSize.cx > start.Width())
    return false;
  const int32_t columnBottom = Rows()->CurrentColumn()->Bounds().Bottom;
  const int32_t height = std::max({ABoxSize.cy, start.Height(), Rows()->DefaultRowHeight()});
  TRect probe{start.Left, start.Top, start.Right, start.Top + height};
  auto fits = [&] {
    for (const TdxTextArea& area : FTextAreas)
      if (area.Width() >= ABoxSize.cx)
        return true;
    return false;
  };
  // Room that holds the box where the row is stays the row's.
  if (fits())
    return false;
  // Between the tops where the probe meets other objects the areas stay
  // the same: the probe moves from one such top to the next.
  for (;;) {
    const int64_t top = NextTopWhereObjectsChange(probe);
    // The probe must lie wholly within the column. This also ends the search when no further
    // change exists and top is the largest int64_t.
    if (top > int64_t(columnBottom) - height)
      break;
    probe.Top = ClampToInt32(top);
    probe.Bottom = probe.Top + height;
    RecalculateTextAreas(height, probe, false, false);
    if (fits()) {
      // Only the top changes. The row keeps its height, although the areas were worked out for the
      // taller probe.
      row->SetBounds(TRect{start.Left, probe.Top, start.Right, probe.Top + start.Height()});
      return true;
    }
  }
  // The failed probes replaced the areas, so they are worked out again for the place where the row
  // stays.
  RecalculateTextAreas(start.Height(), start, false, false);
  return false;
}

// The leftmost area serves the table. After MoveCurrentRowDownToFitTable has found a top it is the
// only one.
TdxTextArea TdxFloatingObjectsCurrentHorizontalPositionController::GetTextAreaForTable() {
  if (FTextAreas.empty())
    return TdxCurrentHorizontalPositionController::GetTextAreaForTable();
  return FTextAreas.front();
}

// ---- Finishing a row ----

void TdxFloatingObjectsCurrentHorizontalPositionController::AddBoxRange(int32_t AFirstBox,
                                                                        int32_t ALastBox,
                                                                        int32_t AAreaIndex) {
  TdxRow* row = Rows()->CurrentRow();
  // FindTextAreaIndex gives the number of areas for a box right of all of them; the last area is
  // used then.
  const TdxTextArea& area =
      FTextAreas[std::min<int32_t>(AAreaIndex, int32_t(FTextAreas.size()) - 1)];
  // The row's text starts at its number, which its text offset steps over.
  int32_t first = row->Boxes()->GetItem(AFirstBox)->Bounds().Left;
  if (AFirstBox == 0)
    if (TdxNumberingListBox* number = row->NumberingListBox())
      first = std::min(first, number->Bounds().Left);
  // The range runs from the text's start to the area's end: 210..300 for a first box at 210 in an
  // area 200..300. A box starting at 320 gets the width 0 instead of a negative one.
  const int32_t left = std::max(area.Start, first);
  const int32_t width = std::max(area.End - left, 0);
  row->BoxRanges()->Add(std::make_unique<TdxRowBoxRange>(
      AFirstBox, ALastBox, TRect{left, row->Bounds().Top, left + width, row->Bounds().Bottom}));
}

void TdxFloatingObjectsCurrentHorizontalPositionController::OnCurrentRowFinished() {
  // The next row may start at the same top, so the height tested for this one must not spare it
  // the test.
  FMaxRowHeight = -1;
  TdxRow* row = Rows()->CurrentRow();
  TdxBoxCollection* boxes = row->Boxes();
  if (FTextAreas.empty() || boxes->Empty())
    return;
  if (FTextAreas.size() == 1) {
    // One area covering the whole row is the normal case and needs no range.
    if (!(FTextAreas[0].Start == row->Bounds().Left && FTextAreas[0].End == row->Bounds().Right))
      AddBoxRange(0, boxes->Count() - 1, 0);
    return;
  }
  int32_t area = FindTextAreaIndex(boxes->GetItem(0)->Bounds().Left);
  int32_t first = 0;
  for (int32_t i = 1; i < boxes->Count(); ++i) {
    // Boxes in one area touch each other, so a gap marks the step to the next area. Boxes at
    // 0..40, 40..90 and 200..260 give the ranges 0 to 1 and 2 to 2.
    if (boxes->GetItem(i)->Bounds().Left != boxes->GetItem(i - 1)->Bounds().Right) {
      AddBoxRange(first, i - 1, area);
      first = i;
      area = FindTextAreaIndex(boxes->GetItem(i)->Bounds().Left);
    }
  }
  // The loop closes a range only at a gap, so the last one is added here.
  AddBoxRange(first, boxes->Count() - 1, area);
}

} // namespace zendrel
