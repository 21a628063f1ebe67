#include "engine/api/Selections.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/api/ApiObject.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

// A range of the active piece table, start before end.
struct TRange {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Length() const { return End - Start; }
};
using TRanges = std::vector<TRange>;
using TGroups = std::vector<TRanges>;

enum class TRangeKind : uint8_t { Single, First, Middle, Last };

[[noreturn]] void Raise(const ResourceString& AMessage) {
  RaiseInvalidOperation(GetResString(AMessage));
}

bool Intersect(const TRange& A, const TRange& B) {
  return A.Start < B.End && B.Start < A.End;
}

// The cells of positions in one piece table, and the levels at which two
// of them compare.
class TCellLocator {
public:
  explicit TCellLocator(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  TdxPieceTable* PieceTable() const { return FPieceTable; }

  // The innermost cell of the paragraph holding the position; none behind
  // the final mark.
  TdxTableCell* CellAt(int32_t APos) const {
    if (APos < 0 || APos > FPieceTable->DocumentEndLogPosition())
      return nullptr;
    const int32_t index = FPieceTable->FindParagraphIndex(APos);
    return index < 0 ? nullptr : Paragraph(index)->GetCell();
  }
  // The cell an end position closes: an end at the start of a cell, or at
  // the start of a paragraph outside tables, belongs to what comes before.
  TdxTableCell* EndCellAt(int32_t APos) const {
    TdxTableCell* cell = CellAt(APos);
    if (APos > 0 && APos <= FPieceTable->DocumentEndLogPosition() &&
        ((cell && APos == CellStart(cell)) || (!cell && IsParagraphStart(APos))))
      return CellAt(APos - 1);
    return cell;
  }
  int32_t CellStart(const TdxTableCell* ACell) const {
    return Paragraph(ACell->StartParagraphIndex())->LogPosition();
  }
  int32_t CellEnd(const TdxTableCell* ACell) const {
    return Paragraph(ACell->EndParagraphIndex())->EndLogPosition() + 1;
  }
  int32_t RowStart(const TdxTableRow* ARow) const { return CellStart(ARow->FirstCell()); }
  int32_t TableEnd(const TdxTable* ATable) const { return CellEnd(ATable->LastRow()->LastCell()); }

  static TdxTableCell* Parent(const TdxTableCell* ACell) { return ACell->Table()->ParentCell(); }
  static TdxTableCell* Top(TdxTableCell* ACell) {
    while (ACell && Parent(ACell))
      ACell = Parent(ACell);
    return ACell;
  }
  // The cell's ancestor (itself included) in the table; nil when the cell
  // is not inside it.
  static TdxTableCell* AncestorIn(TdxTableCell* ACell, const TdxTable* ATable) {
    while (ACell && ACell->Table() != ATable)
      ACell = Parent(ACell);
    return ACell;
  }
  // The ancestor of ACell whose table lies directly in AOuter.
  static TdxTableCell* AncestorBelow(TdxTableCell* ACell, const TdxTableCell* AOuter) {
    while (ACell && Parent(ACell) != AOuter)
      ACell = Parent(ACell);
    return ACell;
  }
  static bool Inside(TdxTableCell* ACell, const TdxTable* ATable) {
    return AncestorIn(ACell, ATable) != nullptr;
  }
  static bool Contains(const TdxTableCell* AOuter, TdxTableCell* AInner) {
    for (TdxTableCell* cell = AInner ? Parent(AInner) : nullptr; cell; cell = Parent(cell))
      if (cell == AOuter)
        return true;
    return false;
  }

  // Both cells brought to the level at which they are compared.
  static void CommonLevel(TdxTableCell*& A, TdxTableCell*& B) {
    if (!A || !B) {
      A = Top(A);
      B = Top(B);
      return;
    }
    if (A->Table() == B->Table())
      return;
    if (Contains(A, B)) {
      B = AncestorBelow(B, A);
      return;
    }
    if (Contains(B, A)) {
      A = AncestorBelow(A, B);
      return;
    }
    for (TdxTableCell* outerA = A; outerA; outerA = Parent(outerA))
      if (TdxTableCell* outerB = AncestorIn(B, outerA->Table())) {
        if (outerA == outerB) {
          A = AncestorBelow(A, outerA);
          B = AncestorBelow(B, outerB);
        } else {
          A = outerA;
          B = outerB;
        }
        return;
      }
    A = Top(A);
    B = Top(B);
  }

  void Cells(const TRange& ARange, TdxTableCell*& AStart, TdxTableCell*& AEnd) const {
    AStart = CellAt(ARange.Start);
    AEnd = EndCellAt(ARange.End);
    CommonLevel(AStart, AEnd);
  }

private:
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItemBase(AIndex));
  }
  bool IsParagraphStart(int32_t APos) const {
    const int32_t index = FPieceTable->FindParagraphIndex(APos);
    return index >= 0 && Paragraph(index)->LogPosition() == APos;
  }

  TdxPieceTable* FPieceTable;
};

bool IsContinuing(const TdxTableCell* ACell) {
  return ACell->VerticalMerging() == TdxMergingState::Continue;
}

// The first (last) cell of the row that does not continue a merge.
const TdxTableCell* EdgeCell(const TdxTableRow* ARow, bool AFirst) {
  const TdxTableCellCollection& cells = ARow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const TdxTableCell* cell = cells[AFirst ? i : cells.Count() - 1 - i];
    if (!IsContinuing(cell))
      return cell;
  }
  return nullptr;
}

class TSelectionPreparer {
public:
  TSelectionPreparer(TdxPieceTable* APieceTable, bool AIsMain)
      : FCells(APieceTable), FIsMain(AIsMain) {}

  // Sorted, clipped, merged, without empties, then cut at rows and cells
  // and grouped into vertical blocks.
  TGroups Prepare(TRanges ARanges) const {
    Sort(ARanges);
    const int32_t limit = FCells.PieceTable()->DocumentEndLogPosition() + (FIsMain ? 1 : 0);
    for (TRange& range : ARanges)
      if (range.End > limit) {
        range.Start = std::min(range.Start, limit);
        range.End = limit;
      }
    TRanges merged;
    for (const TRange& range : ARanges) {
      if (!merged.empty() && merged.back().End == range.Start)
        merged.back().End = std::max(merged.back().End, range.End);
      else
        merged.push_back(range);
    }
    std::erase_if(merged, [](const TRange& ARange) { return ARange.Length() <= 0; });
    // A range that leaves or enters a table must take whole rows; the
    // pieces it is cut into no longer show that.
    for (const TRange& range : merged)
      CheckTableEdges(range);
    TRanges pieces;
    for (const TRange& range : merged)
      Cut(range, pieces);
    Sort(pieces);
    return Group(pieces);
  }

  // The groups must not intersect one another or (ACheckCurrent) the
  // current items.
  void Validate(const TGroups& AGroups, const TRanges& ACurrent, bool ACheckCurrent) const {
    // Sorted by start: a range meets a later one only when it reaches past
    // that one's start.
    int32_t reach = MinInt;
    for (const TRanges& group : AGroups)
      for (const TRange& range : group) {
        if (range.Start < reach)
          Raise(sdxRichEditExceptionSpecifiedSelectionsIntersect);
        reach = std::max(reach, range.End);
      }
    for (const TRanges& group : AGroups)
      for (size_t i = 0; i < group.size(); ++i) {
        const TRangeKind kind = group.size() == 1       ? TRangeKind::Single
                                : i == 0                ? TRangeKind::First
                                : i + 1 == group.size() ? TRangeKind::Last
                                                        : TRangeKind::Middle;
        if (ACheckCurrent)
          CheckCurrent(group[i], ACurrent);
        CheckCells(group[i], kind);
      }
  }

private:
  static void Sort(TRanges& ARanges) {
    std::stable_sort(ARanges.begin(), ARanges.end(),
                     [](const TRange& A, const TRange& B) { return A.Start < B.Start; });
  }

  // ACurrent: the non-empty items, sorted by start, none overlapping.
  static void CheckCurrent(const TRange& ARange, const TRanges& ACurrent) {
    auto it = std::upper_bound(ACurrent.begin(), ACurrent.end(), ARange.Start,
                               [](int32_t APos, const TRange& AItem) { return APos < AItem.End; });
    if (it != ACurrent.end() && Intersect(*it, ARange))
      Raise(sdxRichEditExceptionCurrentSelectionAndSpecifiedSelectionIntersect);
  }

  void CheckTableEdges(const TRange& ARange) const {
    TdxTableCell* start = nullptr;
    TdxTableCell* end = nullptr;
    FCells.Cells(ARange, start, end);
    if (start == end || (start && end && start->Table() == end->Table()))
      return;
    if (start && end && end->Table()->ParentCell() == start)
      return;
    CheckLeaving(ARange, start, end);
    CheckEntering(ARange, start, end);
  }

  void CheckLeaving(const TRange& ARange, const TdxTableCell* AStart, TdxTableCell* AEnd) const {
    if (!AStart || TCellLocator::Inside(AEnd, AStart->Table()))
      return;
    if (AStart != EdgeCell(AStart->Row(), true)) {
      if (IsContinuing(AStart))
        Raise(sdxRichEditExceptionFirstCellContinuesVerticalMerge);
      Raise(sdxRichEditExceptionSelectionExtendsOutsideTable);
    }
    if (ARange.Start != FCells.CellStart(AStart))
      Raise(sdxRichEditExceptionPartiallySelectedCells);
  }

  void CheckEntering(const TRange& ARange, TdxTableCell* AStart, const TdxTableCell* AEnd) const {
    if (!AEnd || TCellLocator::Inside(AStart, AEnd->Table()))
      return;
    if (ARange.End != FCells.CellEnd(AEnd))
      Raise(sdxRichEditExceptionPartiallySelectedCells);
    if (IsContinuing(AEnd))
      Raise(sdxRichEditExceptionLastCellContinuesVerticalMerge);
    if (AEnd != EdgeCell(AEnd->Row(), false))
      Raise(sdxRichEditExceptionSelectionExtendsOutsideTable);
  }

  void CheckCells(const TRange& ARange, TRangeKind AKind) const {
    TdxTableCell* start = nullptr;
    TdxTableCell* end = nullptr;
    FCells.Cells(ARange, start, end);
    if (start == end)
      return;
    if (start && end && end->Table()->ParentCell() == start)
      return;
    if (start && end && start->Table() == end->Table()) {
      if (start->Row() != end->Row())
        Raise(sdxRichEditExceptionSelectionShouldIncludeNotMoreThanOneRow);
      const bool first = AKind == TRangeKind::Single || AKind == TRangeKind::First;
      const bool last = AKind == TRangeKind::Single || AKind == TRangeKind::Last;
      if (first && IsContinuing(start))
        Raise(sdxRichEditExceptionFirstCellContinuesVerticalMerge);
      if (ARange.Start != FCells.CellStart(start) || ARange.End != FCells.CellEnd(end))
        Raise(sdxRichEditExceptionPartiallySelectedCells);
      if (last && IsContinuing(end))
        Raise(sdxRichEditExceptionLastCellContinuesVerticalMerge);
      return;
    }
    CheckLeaving(ARange, start, end);
    CheckEntering(ARange, start, end);
  }

  // The positions strictly inside the range where it is cut: at rows, at
  // a table's end and at the cell that holds its end.
  std::vector<int32_t> CutPoints(const TRange& ARange) const {
    std::vector<int32_t> points;
    TdxTableCell* start = nullptr;
    TdxTableCell* end = nullptr;
    FCells.Cells(ARange, start, end);
    if (start == end)
      return points;
    if (start && end && start->Table() == end->Table()) {
      const TdxTable* table = start->Table();
      const int32_t from = start->RowIndex();
      const int32_t to = end->RowIndex();
      for (int32_t row = from + 1; row <= to; ++row)
        points.push_back(FCells.RowStart(table->Rows()[row]));
      if (points.empty() && ARange.End > FCells.CellStart(end) && ARange.End < FCells.CellEnd(end))
        points.push_back(FCells.CellStart(end));
    } else if (start && !TCellLocator::Inside(end, start->Table())) {
      const TdxTable* table = start->Table();
      for (int32_t row = start->RowIndex() + 1; row < table->Rows().Count(); ++row)
        points.push_back(FCells.RowStart(table->Rows()[row]));
      points.push_back(FCells.TableEnd(table));
    } else if (end && !TCellLocator::Inside(start, end->Table())) {
      const TdxTable* table = end->Table();
      for (int32_t row = 0; row <= end->RowIndex(); ++row)
        points.push_back(FCells.RowStart(table->Rows()[row]));
    }
    std::erase_if(points,
                  [&](int32_t APoint) { return APoint <= ARange.Start || APoint >= ARange.End; });
    return points;
  }

  void Cut(const TRange& ARange, TRanges& APieces) const {
    std::vector<TRange> pending{ARange};
    while (!pending.empty()) {
      const TRange range = pending.back();
      pending.pop_back();
      std::vector<int32_t> points = CutPoints(range);
      if (points.empty()) {
        APieces.push_back(range);
        continue;
      }
      std::sort(points.begin(), points.end());
      points.erase(std::unique(points.begin(), points.end()), points.end());
      // Pieces go back in reverse, so that they come out in order.
      int32_t to = range.End;
      for (size_t i = points.size(); i > 0; --i) {
        pending.push_back({points[i - 1], to});
        to = points[i - 1];
      }
      pending.push_back({range.Start, to});
    }
  }

  TGroups Group(const TRanges& ARanges) const {
    TGroups groups;
    const TdxTableCell* firstStart = nullptr;
    const TdxTableCell* firstEnd = nullptr;
    const TdxTableCell* previousStart = nullptr;
    for (const TRange& range : ARanges) {
      TdxTableCell* start = nullptr;
      TdxTableCell* end = nullptr;
      FCells.Cells(range, start, end);
      const bool inOneRow = start && end && start->Row() == end->Row();
      if (!groups.empty() && firstStart && inOneRow && start->Table() == firstStart->Table() &&
          start->RowIndex() == previousStart->RowIndex() + 1 &&
          start->IndexInRow() == firstStart->IndexInRow() &&
          (end->IndexInRow() - start->IndexInRow() ==
               firstEnd->IndexInRow() - firstStart->IndexInRow() ||
           Spans(start, end) == Spans(firstStart, firstEnd))) {
        groups.back().push_back(range);
        previousStart = start;
        continue;
      }
      groups.push_back({range});
      firstStart = inOneRow ? start : nullptr;
      firstEnd = inOneRow ? end : nullptr;
      previousStart = start;
    }
    return groups;
  }

  static int32_t Spans(const TdxTableCell* AStart, const TdxTableCell* AEnd) {
    int32_t sum = 0;
    const TdxTableCellCollection& cells = AStart->Row()->Cells();
    for (int32_t i = AStart->IndexInRow(); i <= AEnd->IndexInRow(); ++i)
      sum += cells[i]->ColumnSpan();
    return sum;
  }

  TCellLocator FCells;
  bool FIsMain;
};

// The change is announced over the runs of the positions.
void ReportChange(TdxPieceTable* APieceTable, int32_t AFrom, int32_t ATo) {
  TdxDocumentModel* model = static_cast<TdxDocumentModel*>(APieceTable->DocumentModel());
  const int32_t end = APieceTable->DocumentEndLogPosition();
  TdxRunInfo first(APieceTable);
  TdxRunInfo last(APieceTable);
  APieceTable->CalculateRunInfoStart(std::clamp(AFrom, 0, end), first);
  APieceTable->CalculateRunInfoStart(std::clamp(ATo, 0, end), last);
  model->ApplyChangesCore(
      APieceTable,
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::Redraw,
                                    TdxDocumentModelChangeAction::ResetSelectionLayout,
                                    TdxDocumentModelChangeAction::RaiseSelectionChanged},
      first.Start().RunIndex(), last.Start().RunIndex());
}

TRanges CurrentItems(TdxSelection* ASelection, bool ANonEmptyOnly) {
  TRanges items;
  TdxSelectionItems* list = ASelection->Items();
  for (int32_t i = 0; i < list->Count(); ++i) {
    TRange range{list->GetItem(i)->NormalizedStart(), list->GetItem(i)->NormalizedEnd()};
    if (!ANonEmptyOnly || range.Length() > 0)
      items.push_back(range);
  }
  std::sort(items.begin(), items.end(),
            [](const TRange& A, const TRange& B) { return A.Start < B.Start; });
  return items;
}

} // namespace

IntfPtr<IdxRichEditDocumentRange> TdxNativeSelectionCollection::GetItem(int32_t AIndex) {
  TdxNativeSubDocument* active = FDocument->ActiveNativeSubDocument();
  TdxSelectionItems* items = FDocument->DocumentModel()->Selection()->Items();
  if (AIndex < 0 || AIndex >= items->Count())
    Raise(sdxRichEditExceptionOutOfRange);
  TdxSelectionItem* item = items->GetItem(AIndex);
  return active->CreateRangeCore(item->NormalizedStart(),
                                 item->NormalizedEnd() - item->NormalizedStart());
}

int32_t TdxNativeSelectionCollection::Count() {
  FDocument->CheckValid();
  return FDocument->DocumentModel()->Selection()->Items()->Count();
}

int32_t TdxNativeSelectionCollection::Add(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  Add(TdxDocumentRangeArray{ARange});
  return Count() - 1;
}

void TdxNativeSelectionCollection::Add(const TdxDocumentRangeArray& ARanges) {
  TdxNativeSubDocument* active = FDocument->ActiveNativeSubDocument();
  if (ARanges.empty())
    Raise(sdxRichEditExceptionEmptyCollection);
  TRanges ranges;
  ranges.reserve(ARanges.size());
  for (const IntfPtr<IdxRichEditDocumentRange>& range : ARanges) {
    // Ranges of another sub-document than the active one are refused.
    TdxNativeDocumentRange* native = active->CheckDocumentRange(range.Get());
    ranges.push_back(
        {native->NormalizedStart()->LogPosition(), native->NormalizedEnd()->LogPosition()});
  }
  TdxPieceTable* pieceTable = active->PieceTable();
  TSelectionPreparer preparer(pieceTable, pieceTable->IsMain());
  const TGroups groups = preparer.Prepare(std::move(ranges));
  if (groups.empty())
    Raise(sdxRichEditExceptionSelectionShouldContainAtLeastOneCharacter);
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxSelection* selection = model->Selection();
  preparer.Validate(groups, CurrentItems(selection, true), true);
  TdxModelUpdateScope update(model);
  selection->BeginUpdate();
  for (const TRanges& group : groups)
    for (const TRange& range : group) {
      const bool caretOnly =
          selection->Items()->Count() == 1 && selection->Items()->GetItem(0)->Length() == 0;
      auto item = std::make_unique<TdxSelectionItem>(pieceTable);
      item->SetStart(range.Start);
      item->SetEnd(range.End);
      selection->AddSelection(std::move(item));
      if (caretOnly)
        selection->Delete(0);
    }
  selection->EndUpdate();
  ReportChange(pieceTable, groups.front().front().Start, groups.back().back().End);
}

void TdxNativeSelectionCollection::Clear() {
  TdxNativeSubDocument* active = FDocument->ActiveNativeSubDocument();
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxSelection* selection = model->Selection();
  TdxSelectionItems* items = selection->Items();
  if (items->Count() == 0)
    RaiseInternalError();
  const int32_t from = items->GetItem(0)->NormalizedStart();
  const int32_t to = items->GetItem(items->Count() - 1)->NormalizedEnd();
  TdxModelUpdateScope update(model);
  selection->BeginUpdate();
  while (items->Count() > 1)
    selection->Delete(items->Count() - 1);
  TdxSelectionItem* first = items->GetItem(0);
  first->SetEnd(first->Start());
  selection->EndUpdate();
  ReportChange(active->PieceTable(), from, to);
}

void TdxNativeSelectionCollection::Delete(int32_t AIndex) {
  TdxNativeSubDocument* active = FDocument->ActiveNativeSubDocument();
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxSelection* selection = model->Selection();
  TdxSelectionItems* items = selection->Items();
  if (AIndex < 0 || AIndex >= items->Count())
    Raise(sdxRichEditExceptionOutOfRange);
  TdxSelectionItem* item = items->GetItem(AIndex);
  if (items->Count() == 1 && item->Length() == 0)
    Raise(sdxRichEditExceptionCannotRemoveCaret);
  const TRange deleted{item->NormalizedStart(), item->NormalizedEnd()};
  if (items->Count() > 1) {
    TRanges rest;
    for (int32_t i = 0; i < items->Count(); ++i)
      if (i != AIndex)
        rest.push_back({items->GetItem(i)->NormalizedStart(), items->GetItem(i)->NormalizedEnd()});
    TSelectionPreparer preparer(active->PieceTable(), active->PieceTable()->IsMain());
    preparer.Validate(preparer.Prepare(rest), {}, false);
  }
  TdxModelUpdateScope update(model);
  selection->Delete(AIndex);
  ReportChange(active->PieceTable(), deleted.Start, deleted.End);
}

void TdxNativeSelectionCollection::Unselect(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeSubDocument* active = FDocument->ActiveNativeSubDocument();
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxSelection* selection = model->Selection();
  TdxSelectionItems* items = selection->Items();
  if (items->Count() == 0)
    RaiseInternalError();
  TdxNativeDocumentRange* native = active->CheckDocumentRange(ARange.Get());
  if (items->Count() == 1 && items->GetItem(0)->Length() == 0)
    return;
  const TRange cut{native->NormalizedStart()->LogPosition(),
                   native->NormalizedEnd()->LogPosition()};
  if (cut.Length() == 0)
    Raise(sdxRichEditExceptionRangeCannotBeEmpty);
  // Copies keep their direction: a backward one ends before its start.
  struct TCopy {
    int32_t Start;
    int32_t End;
  };
  std::vector<TCopy> copies;
  for (int32_t i = 0; i < items->Count(); ++i)
    copies.push_back({items->GetItem(i)->Start(), items->GetItem(i)->End()});
  for (size_t i = copies.size(); i > 0; --i) {
    TCopy& copy = copies[i - 1];
    const bool backward = copy.End < copy.Start;
    const int32_t start = std::min(copy.Start, copy.End);
    const int32_t end = std::max(copy.Start, copy.End);
    if (start == end || end <= cut.Start || start >= cut.End)
      continue;
    if (cut.Start <= start && end <= cut.End) {
      copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else if (start < cut.Start && cut.End < end) {
      const TCopy tail = backward ? TCopy{cut.Start, start} : TCopy{cut.End, end};
      if (backward)
        copy.End = cut.End;
      else
        copy.End = cut.Start;
      copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(i), tail);
    } else if (start >= cut.Start) {
      (backward ? copy.End : copy.Start) = cut.End;
    } else {
      (backward ? copy.Start : copy.End) = cut.Start;
    }
  }
  TRanges rest;
  for (const TCopy& copy : copies)
    rest.push_back({std::min(copy.Start, copy.End), std::max(copy.Start, copy.End)});
  TSelectionPreparer preparer(active->PieceTable(), active->PieceTable()->IsMain());
  preparer.Validate(preparer.Prepare(rest), {}, false);
  const int32_t from = items->GetItem(0)->NormalizedStart();
  const int32_t to = items->GetItem(items->Count() - 1)->NormalizedEnd();
  TdxModelUpdateScope update(model);
  selection->BeginUpdate();
  if (copies.empty()) {
    while (items->Count() > 1)
      selection->Delete(items->Count() - 1);
    TdxSelectionItem* first = items->GetItem(0);
    first->SetStart(from);
    first->SetEnd(from);
  } else {
    for (const TCopy& copy : copies) {
      auto item = std::make_unique<TdxSelectionItem>(active->PieceTable());
      item->SetStart(copy.Start);
      item->SetEnd(copy.End);
      selection->AddSelection(std::move(item));
    }
    // The former items go; the copies stay in order.
    const int32_t former = items->Count() - static_cast<int32_t>(copies.size());
    for (int32_t i = former - 1; i >= 0; --i)
      selection->Delete(i);
  }
  selection->EndUpdate();
  ReportChange(active->PieceTable(), from, to);
}

} // namespace zendrel
