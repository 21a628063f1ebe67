/*
 * Keeps the table cells of a piece table in a tree ordered by paragraph range, so that the
 * innermost cell of a paragraph is found by a binary search on each nesting level. The root has no
 * cell, and a node's children are the cells of tables nested in its cell. Cells enter through
 * Register and leave through RemoveTableCell or RemoveCells, which also attach them to or detach
 * them from the shared shift FShift. Paragraph edits rewrite only the cells around the edit and
 * move the later ones through that shift. Each change to tree or ranges must also bump the lookup
 * generation, because threads remember raw node pointers.
 */
#include "engine/tables/TableCellsManager.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Exceptions.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

int32_t StartOf(const TdxTableCellNode* ANode) {
  return ANode->Cell()->StartParagraphIndex();
}

int32_t EndOf(const TdxTableCellNode* ANode) {
  return ANode->Cell()->EndParagraphIndex();
}

int32_t LevelOf(const TdxTableCell* ACell) {
  return ACell->Table()->NestedLevel();
}

// 0 when ACell lies inside the node's cell, 1 when the node's cell lies
// inside ACell, else the order of their first paragraphs.
int32_t CompareWithCell(const TdxTableCellNode* ANode, const TdxTableCell* ACell) {
  // Equal ranges give 0, so the caller has to settle by nesting level which cell holds the other.
  // For a node at 3..8, a cell at 4..5 gives 0, one at 1..9 gives 1 and one at 9..9 gives -1. The
  // 1 for a cell around the node sends the search in Add to the left, so that it ends at the first
  // sibling the new cell encloses.
  int32_t start = ACell->StartParagraphIndex();
  int32_t end = ACell->EndParagraphIndex();
  if (start >= StartOf(ANode) && end <= EndOf(ANode))
    return 0;
  if (StartOf(ANode) >= start && EndOf(ANode) <= end)
    return 1;
  return StartOf(ANode) < start ? -1 : 1;
}

// Lookups of a paragraph's cell come in runs over neighbouring paragraphs
// (a writer's or the layout's walk, the formatting of each run): each
// thread remembers the way down to the last cell it found and starts the
// next lookup from the deepest cell on that way that still holds the
// paragraph, which in a deep nesting is a step instead of one per level.
// Any change to any manager's cells (their tree or their ranges) makes every
// remembered way stale; the cells change only on the UI thread while no
// other thread reads them.
std::atomic<uint64_t> GCellLookupGeneration{1};

void MakeCellLookupsStale() {
  GCellLookupGeneration.fetch_add(1, std::memory_order_relaxed);
}

// The nodes are borrowed from the manager's tree and may be dereferenced only after Manager and
// Generation have been compared with the current ones. Generation 0 differs from the counter's
// first value of 1, so a new thread begins with an empty way.
struct TCellLookupWay {
  const TdxTableCellsManager* Manager = nullptr;
  uint64_t Generation = 0;
  // Below the root, outermost first.
  std::vector<const TdxTableCellNode*> Nodes;
};

thread_local TCellLookupWay GCellLookupWay;

// The tables below a node whose parent changed take their new levels,
// parents before children.
void RecalcNestedLevels(TdxTableCellNode* ANode) {
  ANode->Cell()->Table()->RecalcNestedLevel();
  if (TdxTableCellNodeSortedList* children = ANode->ChildNodes())
    for (int32_t i = 0; i < children->Count(); ++i)
      RecalcNestedLevels((*children)[i]);
}

} // namespace

// ---- TdxTableCellNodeSortedList ----

bool TdxTableCellNodeSortedList::Add(std::unique_ptr<TdxTableCellNode> ANode) {
  // The list owns the node from here on: when a sibling already starts at the same paragraph, the
  // refused node is destroyed together with its children.
  int32_t start = StartOf(ANode.get());
  auto it = std::lower_bound(FItems.begin(), FItems.end(), start,
                             [](const std::unique_ptr<TdxTableCellNode>& AItem, int32_t AStart) {
                               return StartOf(AItem.get()) < AStart;
                             });
  if (it != FItems.end() && StartOf(it->get()) == start)
    return false;
  Insert(static_cast<int32_t>(it - FItems.begin()), std::move(ANode));
  return true;
}

bool TdxTableCellNodeSortedList::StartsAt(int32_t AStart, const TdxTableCellNode* AExcept) const {
  auto it = std::lower_bound(FItems.begin(), FItems.end(), AStart,
                             [](const std::unique_ptr<TdxTableCellNode>& AItem, int32_t AValue) {
                               return StartOf(AItem.get()) < AValue;
                             });
  for (; it != FItems.end() && StartOf(it->get()) == AStart; ++it)
    if (it->get() != AExcept)
      return true;
  return false;
}

// The caller vouches for the index, as the order is not checked here. FCells mirrors FItems
// position by position so that Find can search without visiting the nodes. It is filled first
// because the next statement moves ANode away.
void TdxTableCellNodeSortedList::Insert(int32_t AIndex, std::unique_ptr<TdxTableCellNode> ANode) {
  FCells.insert(FCells.begin() + AIndex, ANode->Cell());
  FItems.insert(FItems.begin() + AIndex, std::move(ANode));
}

// Ownership of the node and its whole subtree passes to the caller. The index must be valid, and
// later siblings slide down by one.
std::unique_ptr<TdxTableCellNode> TdxTableCellNodeSortedList::Extract(int32_t AIndex) {
  std::unique_ptr<TdxTableCellNode> result = std::move(FItems[static_cast<size_t>(AIndex)]);
  FItems.erase(FItems.begin() + AIndex);
  FCells.erase(FCells.begin() + AIndex);
  return result;
}

// Relies on siblings being sorted and not overlapping. A miss returns the complement of the
// insertion point, which is below zero: with cells at 2..4 and 6..9, paragraph 7 gives 1,
// paragraph 5 gives ~1 = -2 and paragraph 10 gives ~2 = -3.
int32_t TdxTableCellNodeSortedList::Find(int32_t AParagraphIndex) const {
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    const TdxTableCell* cell = FCells[static_cast<size_t>(mid)];
    if (AParagraphIndex < cell->StartParagraphIndex())
      hi = mid - 1;
    else if (AParagraphIndex > cell->EndParagraphIndex())
      lo = mid + 1;
    else
      return mid;
  }
  return ~lo;
}

// ---- TdxTableCellNode ----

TdxTableCellNode::~TdxTableCellNode() = default;

// Leaves carry no list, so readers must expect nil from ChildNodes. A list that was emptied later
// stays in place, which is why both nil and a count of zero mean that there are no children.
TdxTableCellNodeSortedList& TdxTableCellNode::EnsureChildNodes() {
  if (!FChildNodes)
    FChildNodes = std::make_unique<TdxTableCellNodeSortedList>();
  return *FChildNodes;
}

// Descends to the level where the cell belongs, then inserts it as a sibling or puts it above
// cells that it encloses. False means the cell is already there or would share its first paragraph
// with a sibling. The cell's paragraph range must be set beforehand.
bool TdxTableCellNode::Add(TdxTableCell* ACell) {
  TdxTableCellNodeSortedList& children = EnsureChildNodes();
  int32_t lo = 0;
  int32_t hi = children.Count() - 1;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    TdxTableCellNode* node = children[mid];
    int32_t comparison = CompareWithCell(node, ACell);
    if (comparison < 0) {
      lo = mid + 1;
    } else if (comparison > 0) {
      hi = mid - 1;
    } else {
      if (node->Cell() == ACell)
        return false;
      if (LevelOf(node->Cell()) < LevelOf(ACell))
        return node->Add(ACell);
      // The new cell holds the one found, unless another sibling starts
      // where the new cell does (overlapping ranges): it would hide it.
      if (children.StartsAt(ACell->StartParagraphIndex(), node))
        return false;
      // The check for another sibling has to come before the extraction: a refusal by the list's
      // Add at this point would destroy the holder along with the subtree just moved into it.
      auto holder = std::make_unique<TdxTableCellNode>(ACell);
      holder->EnsureChildNodes().Insert(0, children.Extract(mid));
      return children.Add(std::move(holder));
    }
  }
  // The search leaves lo at the first sibling that lies after the new cell or inside it, and those
  // before lo start earlier.
  int32_t index = lo;
  int32_t start = ACell->StartParagraphIndex();
  int32_t end = ACell->EndParagraphIndex();
  // A sibling starting at the same paragraph would hide the new cell from
  // every lookup: refuse it rather than drop it.
  if (index > 0 && StartOf(children[index - 1]) == start)
    return false;
  if (index == children.Count() || EndOf(children[index]) >= end) {
    if (index < children.Count() && StartOf(children[index]) == start)
      return false;
    children.Insert(index, std::make_unique<TdxTableCellNode>(ACell));
    return true;
  }
  // Cells registered before the cell that holds them (inner tables first)
  // move under it.
  int32_t stop = index;
  // Adding 2..9 beside 3..4, 5..6 and 12..12 starts at index 0 and stops at 2, so the first two
  // siblings go under the new cell. With equal ends the nesting level decides which cell is the
  // inner one.
  while (stop < children.Count()) {
    TdxTableCellNode* node = children[stop];
    if (EndOf(node) < end || (EndOf(node) == end && LevelOf(node->Cell()) > LevelOf(ACell)))
      ++stop;
    else
      break;
  }
  // Tested before any node is moved, so a refusal leaves the tree as it was.
  if (stop < children.Count() && StartOf(children[stop]) == start)
    return false;
  auto holder = std::make_unique<TdxTableCellNode>(ACell);
  TdxTableCellNodeSortedList& held = holder->EnsureChildNodes();
  // Extraction stays at the same index because the list shrinks with each pass. Appending to the
  // held list keeps the paragraph order. The parent cell is set before the levels are recalculated
  // down the subtree.
  for (int32_t i = index; i < stop; ++i) {
    std::unique_ptr<TdxTableCellNode> node = children.Extract(index);
    node->Cell()->Table()->SetParentCell(ACell);
    RecalcNestedLevels(node.get());
    held.Insert(held.Count(), std::move(node));
  }
  children.Insert(index, std::move(holder));
  return true;
}

// Finds the cell by its first paragraph and then compares pointers, so the cell's range must still
// be the one the tree is ordered by. A cell that is not registered leaves the tree unchanged.
void TdxTableCellNode::Remove(TdxTableCell* ACell) {
  if (!FChildNodes)
    return;
  TdxTableCellNodeSortedList& children = *FChildNodes;
  int32_t index = children.Find(ACell->StartParagraphIndex());
  if (index < 0)
    return;
  TdxTableCellNode* node = children[index];
  if (node->Cell() == ACell) {
    std::unique_ptr<TdxTableCellNode> removed = children.Extract(index);
    // Its nested tables move up one level.
    if (TdxTableCellNodeSortedList* lifted = removed->ChildNodes())
      for (int32_t i = 0; lifted->Count() > 0; ++i) {
        // The lifted children take the removed node's place in their old order. They all lay
        // within its range, so the siblings stay sorted: children of a node at index 1 end up at
        // 1, 2 and so on. At the root their new parent cell is nil.
        std::unique_ptr<TdxTableCellNode> child = lifted->Extract(0);
        child->Cell()->Table()->SetParentCell(FCell);
        RecalcNestedLevels(child.get());
        children.Insert(index + i, std::move(child));
      }
    return;
  }
  if (ACell->EndParagraphIndex() <= EndOf(node) && LevelOf(node->Cell()) < LevelOf(ACell))
    node->Remove(ACell);
}

// One sweep of the tree removes the whole set, matching by pointer rather than by paragraph.
// Children are handled before their parent, so whatever is lifted out of a removed node has
// already been filtered, and i can step past it.
void TdxTableCellNode::RemoveCells(const std::unordered_set<const TdxTableCell*>& ACells) {
  if (!FChildNodes)
    return;
  TdxTableCellNodeSortedList& children = *FChildNodes;
  for (int32_t i = 0; i < children.Count();) {
    TdxTableCellNode* node = children[i];
    node->RemoveCells(ACells);
    if (ACells.count(node->Cell()) == 0) {
      ++i;
      continue;
    }
    std::unique_ptr<TdxTableCellNode> removed = children.Extract(i);
    if (TdxTableCellNodeSortedList* lifted = removed->ChildNodes())
      while (lifted->Count() > 0)
        children.Insert(i++, lifted->Extract(0));
  }
}

// Called on the root, this gives nil for a paragraph outside all tables, as the root's own cell is
// nil.
TdxTableCell* TdxTableCellNode::GetCellByParagraphIndex(int32_t AParagraphIndex) const {
  const TdxTableCellNode* node = this;
  while (node->FChildNodes) {
    int32_t index = node->FChildNodes->Find(AParagraphIndex);
    if (index < 0)
      break;
    node = (*node->FChildNodes)[index];
  }
  return node->FCell;
}

// When the wanted level is deeper than the nesting at this paragraph, the innermost cell passed is
// returned. ACellFromPreviousLevel comes back only if no child holds the paragraph.
TdxTableCell* TdxTableCellNode::GetCellByNestingLevel(int32_t AParagraphIndex,
                                                      int32_t ANestingLevel,
                                                      TdxTableCell* ACellFromPreviousLevel) const {
  const TdxTableCellNode* node = this;
  TdxTableCell* result = ACellFromPreviousLevel;
  while (node->FChildNodes) {
    int32_t index = node->FChildNodes->Find(AParagraphIndex);
    if (index < 0)
      break;
    node = (*node->FChildNodes)[index];
    result = node->FCell;
    if (LevelOf(result) == ANestingLevel)
      break;
  }
  return result;
}

// The direct children suffice, since deeper cells lie within their ranges.
bool TdxTableCellNode::IsParagraphInCell(int32_t AParagraphIndex) const {
  return FChildNodes && FChildNodes->Find(AParagraphIndex) >= 0;
}

void TdxTableCellNode::UpdateIndexShifts(int32_t AFrom, int32_t ATo) {
  TdxTableCellNodeSortedList* children = ChildNodes();
  if (!children)
    return;
  // Siblings do not overlap, so their ends are in order too.
  int32_t lo = 0;
  int32_t hi = children->Count();
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (EndOf((*children)[mid]) < AFrom)
      lo = mid + 1;
    else
      hi = mid;
  }
  // A child that starts before AFrom but reaches past it is not updated itself, though its nested
  // cells may be. For the range 10 to 20, a cell at 8..14 is only descended into, one at 15..30 is
  // updated, and one starting at 20 ends the loop.
  for (int32_t i = lo; i < children->Count() && StartOf((*children)[i]) < ATo; ++i) {
    TdxTableCellNode* child = (*children)[i];
    if (StartOf(child) >= AFrom)
      child->Cell()->UpdateIndexShift();
    child->UpdateIndexShifts(AFrom, ATo);
  }
}

std::unique_ptr<TdxTableCellNode> TdxTableCellNode::GetReference() {
  return std::make_unique<TdxTableCellNodeReference>(this);
}

// Builds a new tree under a node without a cell, or returns nil when this node has no child list.
// Its entries come from GetReference, so the nodes found stay in the tree they belong to.
std::unique_ptr<TdxTableCellNode> TdxTableCellNode::GetCellSubTree(int32_t AStart, int32_t AEnd,
                                                                   int32_t AFromNestedLevel) {
  TdxTableCellNodeSortedList* children = ChildNodes();
  if (!children)
    return nullptr;
  auto result = std::make_unique<TdxTableCellNode>(nullptr);
  TdxTableCellNodeSortedList& found = result->EnsureChildNodes();
  auto append = [&](std::unique_ptr<TdxTableCellNode> ANode) {
    found.Insert(found.Count(), std::move(ANode));
  };
  auto inRange = [AEnd](TdxTableCellNode* ANode) {
    return StartOf(ANode) <= AEnd && EndOf(ANode) <= AEnd;
  };
  int32_t first = children->Find(AStart);
  int32_t last = children->Find(AEnd);
  // The range starts outside the cells here, so the siblings from the next one on are candidates.
  // If AEnd is in a gap too, the sibling after that gap is also tried and inRange drops it.
  if (first < 0) {
    int32_t to = last >= 0 ? last : std::min(~last, children->Count() - 1);
    for (int32_t i = ~first; i <= to; ++i)
      if (inRange((*children)[i]))
        append((*children)[i]->GetReference());
    return result;
  }
  TdxTableCellNode* node = (*children)[first];
  if (LevelOf(node->Cell()) < AFromNestedLevel) {
    int32_t to = last >= 0 ? last : first;
    for (int32_t i = first; i <= to; ++i)
      if (std::unique_ptr<TdxTableCellNode> sub =
              (*children)[i]->GetCellSubTree(AStart, AEnd, AFromNestedLevel))
        append(std::move(sub));
    return result;
  }
  // A cell ending exactly at AEnd is taken whole, even if it begins before AStart.
  if (EndOf(node) == AEnd) {
    append(node->GetReference());
    return result;
  }
  // The range covers only part of this cell, so what it selects must be among the nested tables.
  if (StartOf(node) < AStart || EndOf(node) > AEnd)
    return node->GetCellSubTree(AStart, AEnd, AFromNestedLevel);
  // From here the cell starts exactly at AStart and ends before AEnd, so it counts as a whole and
  // the siblings after it may follow.
  append(node->GetReference());
  int32_t to = last >= 0 ? last : children->Count() - 1;
  for (int32_t i = first + 1; i <= to; ++i)
    if (inRange((*children)[i]))
      append((*children)[i]->GetReference());
  return result;
}

// Must not be called on the root, which has no cell. A table is reset once for each of its cells
// in the subtree.
void TdxTableCellNode::ResetSubTreeLayoutInfo() {
  FCell->Table()->ResetCachedLayoutInfo();
  if (FChildNodes)
    for (int32_t i = 0; i < FChildNodes->Count(); ++i)
      (*FChildNodes)[i]->ResetSubTreeLayoutInfo();
}

void TdxTableCellNode::ResetCachedTableLayoutInfo(int32_t AFrom, int32_t ATo) {
  if (!FChildNodes)
    return;
  TdxTableCellNodeSortedList& children = *FChildNodes;
  int32_t first = children.Find(AFrom);
  int32_t middleStart = first >= 0 ? first + 1 : ~first;
  if (first >= 0) {
    children[first]->Cell()->Table()->ResetCachedLayoutInfo();
    children[first]->ResetCachedTableLayoutInfo(AFrom, ATo);
  }
  int32_t last = children.Find(ATo);
  int32_t middleEnd = last >= 0 ? last - 1 : ~last - 1;
  // When both ends fall into one cell it was already handled above, and the middle range is empty.
  if (last >= 0 && last != first) {
    children[last]->Cell()->Table()->ResetCachedLayoutInfo();
    children[last]->ResetCachedTableLayoutInfo(AFrom, ATo);
  }
  for (int32_t i = middleStart; i <= middleEnd; ++i)
    children[i]->ResetSubTreeLayoutInfo();
}

// ---- TdxTableCellsManager ----

TdxTableCellsManager::TdxTableCellsManager(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable), FRoot(std::make_unique<TdxTableCellNode>(nullptr)) {}

// A later manager could be allocated at this address, and a way remembered for this one would then
// seem to match it. The new generation rules that out.
TdxTableCellsManager::~TdxTableCellsManager() {
  MakeCellLookupsStale();
}

bool TdxTableCellsManager::IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const {
  return APieceTable == FPieceTable;
}

namespace {

// Whether any cell is registered below the root. Without one every
// paragraph's cell is nil, which the paths asking about every run (the
// visible-text filters, the layout) get without the paragraph's index, which
// is summed up the paragraph tree.
bool HasCells(const TdxTableCellNode& ARoot) {
  const TdxTableCellNodeSortedList* children = ARoot.ChildNodes();
  return children && children->Count() > 0;
}

} // namespace

bool TdxTableCellsManager::HasCells() const {
  // The qualification is needed because the member's own name hides the free function.
  return zendrel::HasCells(*FRoot);
}

bool TdxTableCellsManager::IsInCell(const TdxParagraphBase* AParagraph) const {
  return HasCells() && FRoot->IsParagraphInCell(AParagraph->Index());
}

TdxTableCell* TdxTableCellsManager::GetCell(const TdxParagraphBase* AParagraph) const {
  return HasCells() ? GetCellByParagraphIndex(AParagraph->Index()) : nullptr;
}

namespace {

// The way this thread remembered, cut back to the cells that hold the
// paragraph, then down from its end until a cell of AStopLevel (below 0:
// the innermost). The cell found is that of a walk from the root.
const TdxTableCellNode* WalkDownToCell(const TdxTableCellsManager* AManager,
                                       const TdxTableCellNode* ARoot, int32_t AParagraphIndex,
                                       int32_t AStopLevel) {
  // The result is never nil: if no cell holds the paragraph it is the root, whose Cell() is nil,
  // so callers can read the cell without a test.
  TCellLookupWay& way = GCellLookupWay;
  const uint64_t generation = GCellLookupGeneration.load(std::memory_order_relaxed);
  if (way.Manager != AManager || way.Generation != generation) {
    way.Manager = AManager;
    way.Generation = generation;
    way.Nodes.clear();
  }
  while (!way.Nodes.empty() &&
         (AParagraphIndex < StartOf(way.Nodes.back()) || AParagraphIndex > EndOf(way.Nodes.back())))
    way.Nodes.pop_back();
  if (AStopLevel >= 0 && !way.Nodes.empty()) {
    // Levels grow by one down the way, so the cell of a level is found by
    // its index, unless the levels went wrong.
    const int32_t size = static_cast<int32_t>(way.Nodes.size());
    const TdxTableCellNode* atIndex =
        AStopLevel < size ? way.Nodes[static_cast<size_t>(AStopLevel)] : nullptr;
    // A way of three nodes should end at level 2. If it does, level 1 is read directly at index 1,
    // and a level of 3 or more goes on to the walk below. The remembered way is not cut on an
    // early return, since its deeper nodes hold the paragraph as well.
    if (LevelOf(way.Nodes.back()->Cell()) == size - 1 &&
        (!atIndex || LevelOf(atIndex->Cell()) == AStopLevel)) {
      if (atIndex)
        return atIndex;
    } else
      for (const TdxTableCellNode* node : way.Nodes)
        if (LevelOf(node->Cell()) == AStopLevel)
          return node;
  }
  const TdxTableCellNode* node = way.Nodes.empty() ? ARoot : way.Nodes.back();
  while (const TdxTableCellNodeSortedList* children = node->ChildNodes()) {
    const int32_t index = children->Find(AParagraphIndex);
    if (index < 0)
      break;
    node = (*children)[index];
    way.Nodes.push_back(node);
    // With a stop level of -1 this does not match, and the walk runs on to the innermost cell.
    if (LevelOf(node->Cell()) == AStopLevel)
      break;
  }
  return node;
}

} // namespace

TdxTableCell* TdxTableCellsManager::GetCellByParagraphIndex(int32_t AParagraphIndex) const {
  return WalkDownToCell(this, FRoot.get(), AParagraphIndex, -1)->Cell();
}

TdxTableCell* TdxTableCellsManager::GetCellByNestingLevel(int32_t AParagraphIndex,
                                                          int32_t ANestingLevel) const {
  return WalkDownToCell(this, FRoot.get(), AParagraphIndex, ANestingLevel)->Cell();
}

// Returns the cells from the outermost inwards, leaving out those above ANestedLevel. The walk
// starts at the root and leaves the remembered way alone.
std::vector<TdxTableCell*>
TdxTableCellsManager::GetCellsByParagraphIndex(int32_t AParagraphIndex,
                                               int32_t ANestedLevel) const {
  std::vector<TdxTableCell*> result;
  const TdxTableCellNode* node = FRoot.get();
  while (node->ChildNodes()) {
    int32_t index = node->ChildNodes()->Find(AParagraphIndex);
    if (index < 0)
      break;
    node = (*node->ChildNodes())[index];
    if (LevelOf(node->Cell()) >= ANestedLevel)
      result.push_back(node->Cell());
  }
  return result;
}

std::unique_ptr<TdxTableCellNode>
TdxTableCellsManager::GetCellSubTree(int32_t AStartParagraphIndex, int32_t AEndParagraphIndex,
                                     int32_t AFromNestedLevel) const {
  return FRoot->GetCellSubTree(AStartParagraphIndex, AEndParagraphIndex, AFromNestedLevel);
}

// Paragraph p becomes a cell of its own with the range p..p, appended to the row. A refusal by the
// tree raises an error.
void TdxTableCellsManager::ConvertParagraphsIntoTableCells(TdxTableRow* ARow,
                                                           int32_t AParagraphIndex,
                                                           int32_t AParagraphCount) {
  for (int32_t p = AParagraphIndex; p < AParagraphIndex + AParagraphCount; ++p) {
    TdxTableCell* cell = ARow->Cells().AddInternal(std::make_unique<TdxTableCell>(ARow));
    if (!InitializeTableCell(cell, p, p))
      RaiseInternalError();
  }
}

std::vector<std::unique_ptr<TdxTableCell>>
TdxTableCellsManager::RevertParagraphsFromTableCells(TdxTableRow* ARow) {
  std::vector<std::unique_ptr<TdxTableCell>> result(static_cast<size_t>(ARow->Cells().Count()));
  // Going backwards keeps the remaining indexes valid, and storing by i returns the cells in row
  // order. The caller owns them afterwards.
  for (int32_t i = ARow->Cells().Count() - 1; i >= 0; --i) {
    TdxTableCell* cell = ARow->Cells()[i];
    RemoveTableCell(cell);
    result[static_cast<size_t>(i)] = ARow->Cells().ExtractInternal(cell);
  }
  return result;
}

TdxTable* TdxTableCellsManager::CreateTableCore(int32_t AFirstParagraphIndex, int32_t ARowCount,
                                                int32_t ACellCount) {
  // Has to be read before any cell is registered, or the lookup would find the new table's own
  // cell instead of the one around it.
  TdxTableCell* parent = GetCellByParagraphIndex(AFirstParagraphIndex);
  auto table = std::make_unique<TdxTable>(FPieceTable, parent, ARowCount, ACellCount);
  // Paragraphs are handed out row by row: starting at 10 with 2 rows of 3 cells, the last cell of
  // the second row gets 10 + 3 + 2 = 15.
  int32_t paragraph = AFirstParagraphIndex;
  for (int32_t r = 0; r < ARowCount; ++r)
    for (int32_t c = 0; c < ACellCount; ++c, ++paragraph)
      if (!InitializeTableCell(table->Rows()[r]->Cells()[c], paragraph, paragraph)) {
        // The raise destroys the table, so its cells must leave the tree first or nodes would
        // point at freed cells.
        table->ForEachCell([this](TdxTableCell* ACell) { RemoveTableCell(ACell); });
        RaiseInternalError();
      }
  TdxTable* result = table.release();
  FPieceTable->Tables()->Add(result);
  return result;
}

// The cells must already carry their paragraph ranges, as the tree places them by these.
void TdxTableCellsManager::InsertTable(TdxTable* ATable) {
  ATable->ForEachCell([this](TdxTableCell* ACell) { (void)Register(ACell); });
  FPieceTable->Tables()->Add(ATable);
}

void TdxTableCellsManager::RemoveTable(TdxTable* ATable) {
  ATable->ForEachCell([this](TdxTableCell* ACell) { RemoveTableCell(ACell); });
  FPieceTable->Tables()->Remove(ATable->Index());
}

// The range is written before registering because the tree sorts by it.
bool TdxTableCellsManager::InitializeTableCell(TdxTableCell* ACell, int32_t AStartParagraphIndex,
                                               int32_t AEndParagraphIndex) {
  ACell->SetStartParagraphIndex(AStartParagraphIndex);
  ACell->SetEndParagraphIndex(AEndParagraphIndex);
  return Register(ACell);
}

bool TdxTableCellsManager::Register(TdxTableCell* ACell) {
  MakeCellLookupsStale();
  if (!FRoot->Add(ACell))
    return false;
  // Attached only once the tree has accepted the cell, so a refused cell does not point at this
  // manager's shift.
  ACell->SetIndexShift(&FShift);
  return true;
}

void TdxTableCellsManager::RemoveCells(const std::unordered_set<const TdxTableCell*>& ACells) {
  MakeCellLookupsStale();
  FRoot->RemoveCells(ACells);
  for (const TdxTableCell* cell : ACells)
    const_cast<TdxTableCell*>(cell)->SetIndexShift(nullptr);
}

// The tree is searched by the cell's paragraph index, so the shift is detached only after that.
void TdxTableCellsManager::RemoveTableCell(TdxTableCell* ACell) {
  MakeCellLookupsStale();
  FRoot->Remove(ACell);
  ACell->SetIndexShift(nullptr);
}

// A range covering the whole piece table goes straight through the table list and spares the tree
// walk.
void TdxTableCellsManager::ResetCachedTableLayoutInfo(int32_t AFrom, int32_t ATo) {
  if (AFrom <= 0 && ATo >= FPieceTable->Paragraphs()->Count() - 1) {
    FPieceTable->Tables()->ForEach([](TdxTable* ATable) { ATable->ResetCachedLayoutInfo(); });
    return;
  }
  FRoot->ResetCachedTableLayoutInfo(AFrom, ATo);
}

void TdxTableCellsManager::Clear() {
  // The cells are gone with the piece table's tables: they are not touched.
  MakeCellLookupsStale();
  FRoot = std::make_unique<TdxTableCellNode>(nullptr);
  // Puts the boundary past every paragraph index until the next edit moves it.
  FShift.From = INT32_MAX;
}

// Only cells starting between the old and the new boundary change sides, so only they are visited:
// moving it from 40 to 25 concerns starts 25 to 39. Nearby edits in succession therefore touch few
// cells.
void TdxTableCellsManager::MoveShiftFrom(int32_t AFrom) {
  if (AFrom == FShift.From)
    return;
  const int32_t from = std::min(AFrom, FShift.From);
  const int32_t to = std::max(AFrom, FShift.From);
  FShift.From = AFrom;
  FRoot->UpdateIndexShifts(from, to);
}

// APath holds the cells around the edit, which keep their start and have their end changed by
// ADelta. All cells from AFirstMoved on move by ADelta through one change of the shift, and AFrom
// is the boundary that fits their new positions.
void TdxTableCellsManager::ShiftCells(const std::vector<TdxTableCell*>& APath, int32_t AFirstMoved,
                                      int32_t ADelta, int32_t AFrom) {
  MakeCellLookupsStale();
  // The path is short; its ends are read before the shift moves any of them.
  FPathEnds.clear();
  for (TdxTableCell* cell : APath)
    FPathEnds.push_back({cell->StartParagraphIndex(), cell->EndParagraphIndex()});
  // INT32_MAX means that no cell follows the edit, so the shift can stay where it is.
  if (AFirstMoved != INT32_MAX) {
    MoveShiftFrom(AFirstMoved);
    FShift.Delta += ADelta;
    FShift.From = AFrom;
  }
  for (size_t i = 0; i < APath.size(); ++i) {
    APath[i]->SetStartParagraphIndex(FPathEnds[i].first);
    APath[i]->SetEndParagraphIndex(FPathEnds[i].second + ADelta);
  }
}

void TdxTableCellsManager::ParagraphInserted(int32_t, int32_t AParagraphIndex, int32_t,
                                             TdxTableCell* ACell, bool AIsParagraphMerged, int32_t,
                                             int32_t) {
  int32_t index = AIsParagraphMerged ? AParagraphIndex - 1 : AParagraphIndex;
  // The levels down to the cell that gets the paragraph.
  int32_t depth = 0;
  if (ACell) {
    // The tree still has its positions from before the insertion. A paragraph appended at 6 to a
    // cell at 2..5 is therefore looked up as 5, which still leads to that cell.
    index = std::max(std::min(index, ACell->EndParagraphIndex()), ACell->StartParagraphIndex());
    for (TdxTableCell* cell = ACell; cell; cell = cell->Table()->ParentCell())
      ++depth;
  }
  // Down from the outermost cell: each cell on the way grows, and the cells
  // after the way move, starting with the first of them found.
  FPath.clear();
  int32_t firstMoved = INT32_MAX;
  // Siblings at deeper levels come before those further out, so the minimum over the levels is the
  // first cell to move.
  auto moveFrom = [&](const TdxTableCellNodeSortedList* AChildren, int32_t AIndex) {
    if (AIndex < AChildren->Count())
      firstMoved = std::min(firstMoved, StartOf((*AChildren)[AIndex]));
  };
  const TdxTableCellNode* node = FRoot.get();
  for (int32_t level = 0;; ++level) {
    if (node->Cell())
      FPath.push_back(node->Cell());
    const TdxTableCellNodeSortedList* children = node->ChildNodes();
    if (!children)
      break;
    const int32_t found = children->Find(index);
    if (found < 0) {
      moveFrom(children, ~found);
      break;
    }
    // Without this stop the paragraph would go to a cell nested too deep. With ACell nil the depth
    // is 0: a paragraph inserted at 4 in front of a table cell at 4..6 moves that cell to 5..7
    // instead of growing it.
    if (level == depth) {
      // A paragraph of this cell itself stands before the nested table found.
      moveFrom(children, found);
      break;
    }
    moveFrom(children, found + 1);
    node = (*children)[found];
  }
  // Inserting at 5 in a cell at 2..9 that is followed by one at 10..12 makes them 2..10 and
  // 11..13.
  ShiftCells(FPath, firstMoved, 1, firstMoved);
}

void TdxTableCellsManager::RemoveParagraph(int32_t AParagraphIndex) {
  // The cells holding the paragraph shrink; every cell after it moves up.
  FPath.clear();
  const TdxTableCellNode* node = FRoot.get();
  while (const TdxTableCellNodeSortedList* children = node->ChildNodes()) {
    const int32_t found = children->Find(AParagraphIndex);
    if (found < 0)
      break;
    node = (*children)[found];
    FPath.push_back(node->Cell());
  }
  // Removing paragraph 5 moves the cells starting at 6 or later up by one. The first of them may
  // then start at 5, so the boundary has to come down to 5 as well.
  ShiftCells(FPath, AParagraphIndex + 1, -1, AParagraphIndex);
}

void TdxTableCellsManager::ParagraphRemoved(int32_t, int32_t AParagraphIndex, int32_t, int32_t) {
  RemoveParagraph(AParagraphIndex);
}

// A merge takes out the paragraph before the given index, so that one is removed from the ranges.
void TdxTableCellsManager::ParagraphMerged(int32_t, int32_t AParagraphIndex, int32_t, int32_t) {
  RemoveParagraph(AParagraphIndex - 1);
}

} // namespace zendrel
