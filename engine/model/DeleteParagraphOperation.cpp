/*
 * Removes a range of text on two levels, sections above paragraphs, and deals with the tables in
 * its way. The section operation splits a range into its last, middle and first part and gives the
 * content to new paragraph operations, which split it in the same way by paragraph. The parts are
 * taken from the back so that positions near the start stay valid. The last part returns a count,
 * and the middle part uses it and reports whether the first still needs trimming. Covered rows go
 * before paragraphs, because a surviving cell normally keeps its last mark.
 */
#include "engine/model/DeleteParagraphOperation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/fields/FieldRuns.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// A missing node, a missing child list and an empty list all count as no children, so the result
// of GetCellSubTree can be passed unchecked.
bool HasChildNodes(const TdxTableCellNode* ANode) {
  return ANode && ANode->ChildNodes() && ANode->ChildNodes()->Count() > 0;
}

} // namespace

// ---- TdxDeleteParagraphOperation ----

TdxDeleteParagraphOperation::TdxDeleteParagraphOperation(TdxPieceTable* APieceTable)
    : TdxSelectionBasedOperation(APieceTable) {}

// The constructor accepts only a TdxPieceTable, so the downcast from the base's pointer type
// holds.
TdxPieceTable* TdxDeleteParagraphOperation::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxSelectionBasedOperation::PieceTable());
}

TdxSimpleParagraph* TdxDeleteParagraphOperation::Paragraph(int32_t AIndex) const {
  return PieceTable()->Paragraphs()->GetItem(AIndex);
}

// Null stands for a paragraph outside every table. Callers test for it, except JoinTablesAt, which
// relies on ShouldJoinTables having found the cell.
TdxTableCell* TdxDeleteParagraphOperation::CellOf(int32_t AParagraphIndex) const {
  return PieceTable()->TableCellsManager()->GetCellByParagraphIndex(AParagraphIndex);
}

bool TdxDeleteParagraphOperation::UseFirstParagraphStyle() const {
  return PieceTable()->DocumentModel()->EditingOptions()->MergeUseFirstParagraphStyle();
}

// True only when the range is the paragraph mark and nothing else. In a paragraph of runs 10 to
// 12, a range from 12 to 12 qualifies and one from 11 to 12 does not.
bool TdxDeleteParagraphOperation::EndsWithParentMark(const TdxRunInfo& AInfo) {
  const int32_t mark = Paragraph(AInfo.NormalizedStart().ParagraphIndex())->LastRunIndex();
  return AInfo.NormalizedStart().RunIndex() == mark && AInfo.NormalizedEnd().RunIndex() == mark;
}

// A range over the whole of one paragraph, mark included, also gives false, since it counts as
// whole paragraphs: ProcessLastParent returns 0 for it and ProcessMiddleParents removes 0 + 1
// paragraphs.
bool TdxDeleteParagraphOperation::ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) {
  const TdxDocumentModelPosition& start = AInfo.NormalizedStart();
  const TdxDocumentModelPosition& end = AInfo.NormalizedEnd();
  if (start.ParagraphIndex() != end.ParagraphIndex())
    return false;
  TdxSimpleParagraph* paragraph = Paragraph(start.ParagraphIndex());
  return !(start.RunIndex() == paragraph->FirstRunIndex() &&
           end.RunIndex() == paragraph->LastRunIndex());
}

// Deletes a lone paragraph mark by joining the paragraph with the one after it. The cases in which
// the mark has to stay return before the model is changed.
void TdxDeleteParagraphOperation::ProcessParentEnd(const TdxRunInfo& AInfo, bool) {
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  // A cell's last mark holds the cell together.
  if (TdxTableCell* cell = CellOf(AInfo.NormalizedEnd().ParagraphIndex()))
    if (endRun == Paragraph(cell->EndParagraphIndex())->LastRunIndex())
      return;
  // The final mark stays.
  if (AInfo.NormalizedStart().RunIndex() == pieceTable->Runs()->Count() - 1)
    return;
  const int32_t index = AInfo.NormalizedStart().ParagraphIndex();
  TdxSimpleParagraph* paragraph = Paragraph(index);
  // An empty list item goes as a whole instead of joining the next one.
  if (paragraph->IsInList() && paragraph->Length() < 2) {
    DeleteWholeParagraphs(index, 1);
    return;
  }
  TdxTableCell* cell = CellOf(index);
  TdxTableCell* nextCell = CellOf(index + 1);
  if (nextCell && (!cell || cell->Table() != nextCell->Table())) {
    // Before a table, a paragraph that opens more fields than it closes
    // keeps its mark: joined into the cell it would cut the field apart.
    int32_t balance = 0;
    for (int32_t i = paragraph->FirstRunIndex(); i <= paragraph->LastRunIndex(); ++i) {
      TdxRunBase* run = pieceTable->Runs()->GetItem(i);
      if (dynamic_cast<TdxFieldCodeStartRun*>(run))
        ++balance;
      else if (dynamic_cast<TdxFieldResultEndRun*>(run))
        --balance;
    }
    // Any imbalance keeps the mark. A code start without its result end gives 1, a result end
    // whose field began in an earlier paragraph gives -1, and a field that lies wholly in the
    // paragraph gives 0 and lets the merge go on.
    if (balance != 0)
      return;
  }
  // Numbering is settled first, while both paragraphs still exist under index and index + 1.
  MergeNumbering(index, UseFirstParagraphStyle());
  TdxSimpleDocumentModel* model = pieceTable->DocumentModel();
  model->UnsafeEditor()->DeleteRuns(pieceTable, paragraph->LastRunIndex(), 1);
  // Asked before the merge, because afterwards index + 1 is a different paragraph. JoinTablesAt
  // then looks at the one that has moved up to index.
  const bool join = ShouldJoinTables(index, index);
  model->UnsafeEditor()->MergeParagraphs(pieceTable, paragraph, Paragraph(index + 1), true,
                                         pieceTable->GetParagraphCell(paragraph));
  if (join)
    JoinTablesAt(index);
}

// True when the range ends on the start paragraph's mark and the next paragraph enters a table
// from plain text or lies in a table of another nesting level. A step from a table out into plain
// text gives false.
bool TdxDeleteParagraphOperation::PrecedesTable(const TdxRunInfo& AInfo) const {
  const int32_t index = AInfo.NormalizedStart().ParagraphIndex();
  if (index >= PieceTable()->Paragraphs()->Count() - 1)
    return false;
  if (Paragraph(index)->LastRunIndex() != AInfo.NormalizedEnd().RunIndex())
    return false;
  TdxTableCell* cell = CellOf(index);
  TdxTableCell* nextCell = CellOf(index + 1);
  if (!cell)
    return nextCell != nullptr;
  return nextCell && cell->Table()->NestedLevel() != nextCell->Table()->NestedLevel();
}

// Compares with the mark of the cell's last paragraph, so the mark of an earlier paragraph in the
// same cell gives false and can still be merged away.
bool TdxDeleteParagraphOperation::EndsAtCellEnd(const TdxRunInfo& AInfo) const {
  TdxTableCell* cell = CellOf(AInfo.NormalizedEnd().ParagraphIndex());
  return cell &&
         AInfo.NormalizedEnd().RunIndex() == Paragraph(cell->EndParagraphIndex())->LastRunIndex();
}

void TdxDeleteParagraphOperation::ProcessContentInsideParent(const TdxRunInfo& AInfo,
                                                             bool AAllowMerge, bool) {
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t index = AInfo.NormalizedStart().ParagraphIndex();
  TdxSimpleParagraph* paragraph = Paragraph(index);
  const int32_t startRun = AInfo.NormalizedStart().RunIndex();
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  const bool endsWithMark = endRun == paragraph->LastRunIndex();
  // The final mark has no paragraph after it to join.
  const bool markStays = (PrecedesTable(AInfo) && !FIsProcessContentCrossParentExecute) ||
                         EndsAtCellEnd(AInfo) || index == pieceTable->Paragraphs()->Count() - 1;
  // In a deletion across paragraphs FIsProcessContentCrossParentExecute lifts the rule about a
  // following table, so the rest of the first paragraph can join what comes after the range. A
  // cell's end and the final paragraph keep their marks either way.
  const bool deleteMark = endsWithMark && AAllowMerge && !markStays;
  // A mark that stays is taken off the end of the range. For runs 10 to 12 with the mark at 12,
  // lastDeleted becomes 11 and 11 - 10 + 1 = 2 runs go. A range from 12 to 12 also gives 11, which
  // is below its start, so nothing is deleted.
  const int32_t lastDeleted = endsWithMark && !deleteMark ? endRun - 1 : endRun;
  if (lastDeleted >= startRun)
    pieceTable->DocumentModel()->UnsafeEditor()->DeleteRuns(pieceTable, startRun,
                                                            lastDeleted - startRun + 1);
  if (deleteMark)
    MergeWithNextParagraph(index);
}

// Expects the mark's run to be gone already, since only the paragraphs are merged here. Numbering
// and the table question both look at the next paragraph, so they have to come before
// MergeParagraphs.
void TdxDeleteParagraphOperation::MergeWithNextParagraph(int32_t AParagraphIndex) {
  TdxPieceTable* pieceTable = PieceTable();
  const bool useFirst = UseFirstParagraphStyle();
  MergeNumbering(AParagraphIndex, useFirst);
  const bool join = ShouldJoinTables(AParagraphIndex, AParagraphIndex);
  TdxSimpleParagraph* paragraph = Paragraph(AParagraphIndex);
  pieceTable->DocumentModel()->UnsafeEditor()->MergeParagraphs(
      pieceTable, paragraph, Paragraph(AParagraphIndex + 1), useFirst,
      pieceTable->GetParagraphCell(paragraph));
  if (join)
    JoinTablesAt(AParagraphIndex);
}

// Decides whose list membership survives a merge. With AUseFirstParagraphStyle the first paragraph
// keeps its state; a numbered next one leaves its list, unless both are in lists, when nothing is
// touched. Without it the first takes over the state of the next: a list item before plain text
// leaves its list, and plain text before an item of level 2 enters that item's list at level 2.
void TdxDeleteParagraphOperation::MergeNumbering(int32_t AParagraphIndex,
                                                 bool AUseFirstParagraphStyle) {
  TdxPieceTable* pieceTable = PieceTable();
  TdxSimpleParagraph* paragraph = Paragraph(AParagraphIndex);
  TdxSimpleParagraph* next = Paragraph(AParagraphIndex + 1);
  if (paragraph->IsInList() && next->IsInList() && AUseFirstParagraphStyle)
    return;
  if (paragraph->IsInList() && !AUseFirstParagraphStyle)
    pieceTable->RemoveParagraphFromList(AParagraphIndex);
  if (!next->IsInList())
    return;
  // The list and level are read from the next paragraph before it is taken off its list below.
  if (!AUseFirstParagraphStyle)
    pieceTable->AddParagraphToList(AParagraphIndex, next->GetNumberingListIndex(),
                                   next->GetListLevelIndex());
  pieceTable->RemoveParagraphFromList(AParagraphIndex + 1);
}

void TdxDeleteParagraphOperation::ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                                            bool ADocumentLastParagraphSelected) {
  TdxPieceTable* pieceTable = PieceTable();
  if (AInfo.NormalizedStart().ParagraphIndex() == pieceTable->Paragraphs()->Count() - 1)
    return;
  // ProcessContentInsideParent reads this when the first paragraph is trimmed, so it has to be set
  // before any of the parts are processed.
  FIsProcessContentCrossParentExecute = true;
  pieceTable->DeleteSelectedTables(AInfo, ADocumentLastParagraphSelected);
  // Asked after DeleteSelectedTables, so that the choice of path rests on the tables that are
  // left.
  if (RangeTouchesTables(AInfo, ADocumentLastParagraphSelected, FIsDeletedSomeSections)) {
    ProcessContentCrossTables(AInfo, ADocumentLastParagraphSelected);
    return;
  }
  DeleteSelectedTableRows(AInfo,
                          TdxDeleteTablesOptions(ADocumentLastParagraphSelected,
                                                 FIsDeletedSomeSections, BackspacePressed()));
  // With a section deleted the tables were not asked about above, so that
  // the rows the range covers whole went as rows. A table it still reaches
  // into (one right after the section mark that the range ends inside, or
  // one whose cell holds the mark) keeps every cell's last mark: deleting
  // whole paragraphs would leave those cells without paragraphs.
  if (FIsDeletedSomeSections && RangeTouchesTables(AInfo, ADocumentLastParagraphSelected, false)) {
    ProcessParentsBackward(AInfo, ADocumentLastParagraphSelected);
    return;
  }
  // No cell is in the way on this path, so the middle paragraphs can go as one block, marks and
  // all.
  const int32_t count = ProcessLastParent(AInfo, ADocumentLastParagraphSelected);
  if (ProcessMiddleParents(AInfo, count, ADocumentLastParagraphSelected))
    ProcessFirstParent(AInfo, ADocumentLastParagraphSelected);
}

// Rows go first because ProcessParentsBackward normally keeps the last mark of each cell it still
// finds. A covered row left in place would remain as a row of empty cells.
void TdxDeleteParagraphOperation::ProcessContentCrossTables(const TdxRunInfo& AInfo,
                                                            bool ADocumentLastParagraphSelected) {
  DeleteSelectedTableRows(AInfo,
                          TdxDeleteTablesOptions(ADocumentLastParagraphSelected,
                                                 FIsDeletedSomeSections, BackspacePressed()));
  ProcessParentsBackward(AInfo, ADocumentLastParagraphSelected);
}

// Does the work of the middle and first parts for ranges that reach into cells. For paragraphs 4
// to 7 with the mark of 7 covered, count is 3: a start at the first run of 4 clears 4 to 7, while
// a later start clears 5 to 7 and then trims 4.
void TdxDeleteParagraphOperation::ProcessParentsBackward(const TdxRunInfo& AInfo,
                                                         bool ADocumentLastParagraphSelected) {
  const int32_t count = ProcessLastParent(AInfo, ADocumentLastParagraphSelected);
  const int32_t index = AInfo.NormalizedStart().ParagraphIndex();
  if (AInfo.NormalizedStart().RunIndex() == Paragraph(index)->FirstRunIndex()) {
    DeleteParagraphsInCells(index, count + 1);
    return;
  }
  DeleteParagraphsInCells(index + 1, count);
  ProcessFirstParent(AInfo, ADocumentLastParagraphSelected);
}

// Deletes the covered head of the end paragraph, unless the range ends on its mark, and returns
// how many whole paragraphs after the first are still to go. For paragraphs 4 to 7 that is 3 when
// the mark of 7 is covered, and 2 (5 and 6) when 7 keeps its tail.
int32_t TdxDeleteParagraphOperation::ProcessLastParent(const TdxRunInfo& AInfo, bool) {
  const int32_t endIndex = AInfo.NormalizedEnd().ParagraphIndex();
  const int32_t startIndex = AInfo.NormalizedStart().ParagraphIndex();
  TdxSimpleParagraph* paragraph = Paragraph(endIndex);
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  if (endRun == paragraph->LastRunIndex())
    return endIndex - startIndex;
  TdxPieceTable* pieceTable = PieceTable();
  pieceTable->DocumentModel()->UnsafeEditor()->DeleteRuns(pieceTable, paragraph->FirstRunIndex(),
                                                          endRun - paragraph->FirstRunIndex() + 1);
  return endIndex - startIndex - 1;
}

// When the range starts at the first run of its paragraph, that paragraph joins the block, hence
// ACount + 1. The result false then tells the caller that nothing of it is left to trim.
bool TdxDeleteParagraphOperation::ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                                                       bool) {
  const int32_t index = AInfo.NormalizedStart().ParagraphIndex();
  if (AInfo.NormalizedStart().RunIndex() == Paragraph(index)->FirstRunIndex()) {
    DeleteWholeParagraphs(index, ACount + 1);
    return false;
  }
  DeleteWholeParagraphs(index + 1, ACount);
  return true;
}

// Builds a new range, because the end of AInfo can refer to text that is already deleted, while
// the start still holds since the later parts went first. The new range includes the mark: from
// position 20 in a paragraph that ends at 24 it is 24 - 20 + 1 = 5 long.
int32_t TdxDeleteParagraphOperation::ProcessFirstParent(const TdxRunInfo& AInfo,
                                                        bool ADocumentLastParagraphSelected) {
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t start = AInfo.NormalizedStart().LogPosition();
  const int32_t end = Paragraph(AInfo.NormalizedStart().ParagraphIndex())->EndLogPosition();
  std::unique_ptr<TdxRunInfo> first = pieceTable->ObtainAffectedRunInfo(start, end - start + 1);
  ProcessContentSameParent(*first,
                           pieceTable->DocumentModel()->EditingOptions()->MergeParagraphsContent(),
                           ADocumentLastParagraphSelected);
  return 0;
}

// Deletes the paragraphs as one block with their marks, so it must not be given the last paragraph
// of a cell that is to stay. A count of zero or less does nothing.
void TdxDeleteParagraphOperation::DeleteWholeParagraphs(int32_t AFirstParagraphIndex,
                                                        int32_t ACount) {
  if (ACount <= 0)
    return;
  TdxPieceTable* pieceTable = PieceTable();
  TdxUnsafeDocumentModelEditor* editor = pieceTable->DocumentModel()->UnsafeEditor();
  for (int32_t i = AFirstParagraphIndex; i < AFirstParagraphIndex + ACount; ++i)
    editor->DeleteAllRunsInParagraph(pieceTable, i);
  // For paragraphs 3 to 5 this compares the tables at 2 and 6. After the deletion 6 has become 3,
  // so JoinTablesAt(3) finds the same two tables at 2 and 3.
  const bool join = ShouldJoinTables(AFirstParagraphIndex, AFirstParagraphIndex + ACount - 1);
  editor->DeleteParagraphs(pieceTable, AFirstParagraphIndex, ACount,
                           pieceTable->GetParagraphCell(Paragraph(AFirstParagraphIndex)));
  if (join)
    JoinTablesAt(AFirstParagraphIndex);
}

// Goes paragraph by paragraph, so that the last one of a cell can be emptied and kept while the
// others are removed.
void TdxDeleteParagraphOperation::DeleteParagraphsInCells(int32_t AFirstParagraphIndex,
                                                          int32_t ACount) {
  if (ACount <= 0)
    return;
  TdxPieceTable* pieceTable = PieceTable();
  TdxUnsafeDocumentModelEditor* editor = pieceTable->DocumentModel()->UnsafeEditor();
  const bool join = ShouldJoinTables(AFirstParagraphIndex, AFirstParagraphIndex + ACount - 1);
  // Runs backward because each deletion shifts the indexes after it, while those still to be
  // visited do not move.
  for (int32_t i = AFirstParagraphIndex + ACount - 1; i >= AFirstParagraphIndex; --i) {
    TdxSimpleParagraph* paragraph = Paragraph(i);
    TdxTableCell* cell = CellOf(i);
    if (cell && cell->EndParagraphIndex() == i && !AllowedDeleteLastParagraphInTableCell()) {
      // The count leaves out the last run, which is the mark: for runs 30 to 34 it is 4, so 30 to
      // 33 go.
      editor->DeleteRuns(pieceTable, paragraph->FirstRunIndex(),
                         paragraph->LastRunIndex() - paragraph->FirstRunIndex());
      continue;
    }
    editor->DeleteAllRunsInParagraph(pieceTable, i);
    editor->DeleteParagraphs(pieceTable, i, 1, cell);
  }
  if (join)
    JoinTablesAt(AFirstParagraphIndex);
}

// Tells whether removing paragraphs AFirst to ALast would bring two separate tables next to each
// other. It has to be asked before the removal. With no paragraph above or none below the answer
// is false.
bool TdxDeleteParagraphOperation::ShouldJoinTables(int32_t AFirst, int32_t ALast) const {
  if (AFirst == 0 || ALast + 1 >= PieceTable()->Paragraphs()->Count())
    return false;
  TdxTableCell* above = CellOf(AFirst - 1);
  if (!above)
    return false;
  TdxTable* top = above->Table();
  const int32_t level = top->NestedLevel();
  // Looked up at the upper table's level, because the paragraph below may lie in a table nested
  // deeper inside the lower one.
  TdxTableCell* below = PieceTable()->TableCellsManager()->GetCellByNestingLevel(ALast + 1, level);
  if (!below)
    return false;
  TdxTable* bottom = below->Table();
  // Different tables rule out two cells of one table, and the same parent cell rules out nested
  // tables that sit in neighbouring cells.
  return bottom != top && bottom->NestedLevel() == level &&
         bottom->ParentCell() == top->ParentCell();
}

// Call this only after ShouldJoinTables returned true and the paragraphs between are gone, because
// the cells are used without a null check. Both tables have their column spans normalized before
// the join.
void TdxDeleteParagraphOperation::JoinTablesAt(int32_t AParagraphIndex) {
  TdxTable* top = CellOf(AParagraphIndex - 1)->Table();
  TdxTable* bottom = PieceTable()
                         ->TableCellsManager()
                         ->GetCellByNestingLevel(AParagraphIndex, top->NestedLevel())
                         ->Table();
  top->NormalizeCellColumnSpans();
  bottom->NormalizeCellColumnSpans();
  PieceTable()->JoinTables(top, bottom);
}

// Once sections were deleted the answer is false whatever the range, which is why
// ProcessContentCrossParent asks a second time with false. Otherwise a table inside the range
// counts, and so does an end that lies in a cell.
bool TdxDeleteParagraphOperation::RangeTouchesTables(const TdxRunInfo& AInfo, bool,
                                                     bool AIsDeletedSomeSections) const {
  if (AIsDeletedSomeSections)
    return false;
  const int32_t start = AInfo.NormalizedStart().ParagraphIndex();
  const int32_t end = AInfo.NormalizedEnd().ParagraphIndex();
  std::unique_ptr<TdxTableCellNode> tree =
      PieceTable()->TableCellsManager()->GetCellSubTree(start, end, 0);
  if (HasChildNodes(tree.get()))
    return true;
  return CellOf(start) || CellOf(end);
}

// With one end outside tables, or the ends in two different tables, one end on a row's edge is
// enough: plain text down to the last mark of a row's last cell qualifies. Within one table both
// ends must fit, and only when sections were deleted or the document's last paragraph is selected.
bool TdxDeleteParagraphOperation::ShouldDeleteTableRows(
    const TdxRunInfo& AInfo, const TdxDeleteTablesOptions& AOptions) const {
  const TdxDocumentModelPosition& start = AInfo.NormalizedStart();
  const TdxDocumentModelPosition& end = AInfo.NormalizedEnd();
  TdxTableCell* first = CellOf(start.ParagraphIndex());
  TdxTableCell* last = CellOf(end.ParagraphIndex());
  if (!first && !last)
    return false;
  if (first && last && first->Table() == last->Table() &&
      !AOptions.DocumentLastParagraphSelected() && !AOptions.IsDeletedSomeSections())
    return false;
  const bool startsRow =
      first && first->IsFirstCellInRow() &&
      start.RunIndex() == Paragraph(first->StartParagraphIndex())->FirstRunIndex();
  const bool endsRow = last && last->IsLastCellInRow() &&
                       end.RunIndex() == Paragraph(last->EndParagraphIndex())->LastRunIndex();
  const bool differ = first && last && first->Table() != last->Table();
  return ((!first || differ) && endsRow) || ((!last || differ) && startsRow) ||
         (first && last && startsRow && endsRow);
}

// Backspace skips the test of the row edges, but the run comparison below still applies, so a row
// covered only in part is not collected.
void TdxDeleteParagraphOperation::DeleteSelectedTableRows(const TdxRunInfo& AInfo,
                                                          const TdxDeleteTablesOptions& AOptions) {
  if (!ShouldDeleteTableRows(AInfo, AOptions) && !AOptions.BackspacePressed())
    return;
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t startRun = AInfo.NormalizedStart().RunIndex();
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  std::unique_ptr<TdxTableCellNode> tree = pieceTable->TableCellsManager()->GetCellSubTree(
      AInfo.NormalizedStart().ParagraphIndex(), AInfo.NormalizedEnd().ParagraphIndex(), MinInt);
  std::vector<TdxTableRow*> rows;
  // Children from the last to the first, nested rows before their own row.
  auto collect = [&](auto& ASelf, const TdxTableCellNode* ANode) -> void {
    if (!HasChildNodes(ANode))
      return;
    const TdxTableCellNodeSortedList& children = *ANode->ChildNodes();
    for (int32_t i = children.Count() - 1; i >= 0; --i) {
      const TdxTableCellNode* child = children[i];
      ASelf(ASelf, child);
      if (!child->Cell())
        continue;
      TdxTableRow* row = child->Cell()->Row();
      // A row of runs 30 to 41 is taken by a range of 28 to 45 but not by one of 28 to 40. The
      // search in rows keeps a row from being added again for each of its cells.
      if (Paragraph(row->FirstCell()->StartParagraphIndex())->FirstRunIndex() >= startRun &&
          Paragraph(row->LastCell()->EndParagraphIndex())->LastRunIndex() <= endRun &&
          std::find(rows.begin(), rows.end(), row) == rows.end())
        rows.push_back(row);
    }
  };
  collect(collect, tree.get());
  if (rows.empty())
    return;
  TdxTable* table = rows.front()->Table();
  TdxTableCollection* tables = pieceTable->Tables();
  // The list was filled from the back, so this walk deletes from the front. That shifts the rows
  // below, and each row's index is therefore read right before its own deletion.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // A row whose table went with an outer row's cell has nothing left.
    const int32_t tableIndex = tables->IndexOf((*it)->Table());
    if (tableIndex >= 0)
      pieceTable->DeleteEmptyTableRowCore(tableIndex, (*it)->IndexInTable());
  }
  // The pointer was taken before the deletions and the table may have left the collection since,
  // so membership is checked before the table is used.
  if (!tables->Contains(table))
    return;
  if (table->Rows().Count() > 0)
    table->NormalizeCellColumnSpans();
  else
    pieceTable->DeleteTableFromTableCollection(table);
}

// ---- TdxDeleteSectionOperation ----

TdxDeleteSectionOperation::TdxDeleteSectionOperation(TdxPieceTable* APieceTable)
    : TdxSelectionBasedOperation(APieceTable) {}

TdxPieceTable* TdxDeleteSectionOperation::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxSelectionBasedOperation::PieceTable());
}

bool TdxDeleteSectionOperation::IsMain() const {
  return PieceTable()->IsMain();
}

int32_t TdxDeleteSectionOperation::SectionIndexOf(int32_t AParagraphIndex) const {
  return PieceTable()->LookupSectionIndexByParagraphIndex(AParagraphIndex);
}

namespace {

TdxCustomSection* SectionAt(TdxCustomDocumentModel* AModel, int32_t AIndex) {
  return (*AModel->Sections())[AIndex];
}

} // namespace

int32_t TdxDeleteSectionOperation::SectionFirstParagraph(int32_t ASectionIndex) const {
  return SectionAt(PieceTable()->DocumentModel(), ASectionIndex)->FirstParagraphIndex();
}

int32_t TdxDeleteSectionOperation::SectionLastParagraph(int32_t ASectionIndex) const {
  return SectionAt(PieceTable()->DocumentModel(), ASectionIndex)->LastParagraphIndex();
}

int32_t TdxDeleteSectionOperation::LastRunOfParagraph(int32_t AParagraphIndex) const {
  return PieceTable()->Paragraphs()->GetItem(AParagraphIndex)->LastRunIndex();
}

void TdxDeleteSectionOperation::DeleteSections(int32_t AFirstSectionIndex, int32_t ACount) {
  if (ACount > 0)
    PieceTable()->DocumentModel()->UnsafeEditor()->DeleteSections(AFirstSectionIndex, ACount);
}

// The type test matters for a section whose last run is an ordinary paragraph mark: a range that
// ends there covers no section mark.
bool TdxDeleteSectionOperation::EndsWithParentMark(const TdxRunInfo& AInfo) {
  if (!IsMain())
    return false;
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  const int32_t section = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  return endRun == LastRunOfParagraph(SectionLastParagraph(section)) &&
         dynamic_cast<TdxSectionRun*>(PieceTable()->Runs()->GetItem(endRun)) != nullptr;
}

// Outside the main piece table sections play no part, so the whole range counts as lying in one
// parent. In the main one a range over a complete section gives false, as the section itself has
// to go too.
bool TdxDeleteSectionOperation::ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) {
  if (!IsMain())
    return true;
  const int32_t section = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  if (section != SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex()))
    return false;
  const int32_t firstRun =
      PieceTable()->Paragraphs()->GetItem(SectionFirstParagraph(section))->FirstRunIndex();
  return !(AInfo.NormalizedStart().RunIndex() == firstRun &&
           AInfo.NormalizedEnd().RunIndex() == LastRunOfParagraph(SectionLastParagraph(section)));
}

// The section is looked up and removed before the content, because the lookup needs the start
// paragraph still in place.
void TdxDeleteSectionOperation::ProcessParentEnd(const TdxRunInfo& AInfo,
                                                 bool ADocumentLastParagraphSelected) {
  if (IsMain())
    DeleteSections(SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex()), 1);
  ProcessContentInsideParent(AInfo, true, ADocumentLastParagraphSelected);
}

// The new paragraph operation gets both flags, because the choice of table rows to delete depends
// on them.
void TdxDeleteSectionOperation::ProcessContentInsideParent(const TdxRunInfo& AInfo, bool,
                                                           bool ADocumentLastParagraphSelected) {
  TdxDeleteParagraphOperation operation(PieceTable());
  operation.SetIsDeletedSomeSections(FIsDeletedSomeSections);
  operation.SetBackspacePressed(BackspacePressed());
  operation.ExecuteCore(AInfo, ADocumentLastParagraphSelected);
}

void TdxDeleteSectionOperation::ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                                          bool ADocumentLastParagraphSelected) {
  // A table whose cell holds a section mark is cut by the walk over the
  // sections below: none of the parts covers it whole, so it goes first.
  PieceTable()->DeleteSelectedTables(AInfo, ADocumentLastParagraphSelected);
  const int32_t count = ProcessLastParent(AInfo, ADocumentLastParagraphSelected);
  if (ProcessMiddleParents(AInfo, count, ADocumentLastParagraphSelected))
    ProcessFirstParent(AInfo, ADocumentLastParagraphSelected);
}

// Counts in sections as the paragraph operation does in paragraphs. For sections 1 to 3, a range
// that ends on the last run of 3 gives 2; one that ends earlier clears the head of 3 and gives 1,
// for section 2.
int32_t TdxDeleteSectionOperation::ProcessLastParent(const TdxRunInfo& AInfo,
                                                     bool ADocumentLastParagraphSelected) {
  const int32_t startSection = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  const int32_t endSection = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  if (AInfo.NormalizedEnd().RunIndex() == LastRunOfParagraph(SectionLastParagraph(endSection)))
    return endSection - startSection;
  // Set before the content is processed, since ProcessContentInsideParent copies it into the
  // operation it creates.
  FIsDeletedSomeSections = startSection != endSection;
  const int32_t from =
      PieceTable()->Paragraphs()->GetItem(SectionFirstParagraph(endSection))->LogPosition();
  // Both ends are included: from 200 to 214 the length is 214 - 200 + 1 = 15.
  std::unique_ptr<TdxRunInfo> last =
      PieceTable()->ObtainAffectedRunInfo(from, AInfo.NormalizedEnd().LogPosition() - from + 1);
  ProcessContentInsideParent(*last, true, ADocumentLastParagraphSelected);
  return endSection - startSection - 1;
}

// A start at the section's first run makes that section one of the whole ones. A later start in
// section 1 with a count of 2 deletes sections 2 and 3 and leaves section 1 to ProcessFirstParent.
bool TdxDeleteSectionOperation::ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                                                     bool ADocumentLastParagraphSelected) {
  const int32_t section = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  const int32_t firstRun =
      PieceTable()->Paragraphs()->GetItem(SectionFirstParagraph(section))->FirstRunIndex();
  if (AInfo.NormalizedStart().RunIndex() == firstRun) {
    DeleteWholeSections(section, ACount + 1, ADocumentLastParagraphSelected);
    return false;
  }
  DeleteWholeSections(section + 1, ACount, ADocumentLastParagraphSelected);
  return true;
}

int32_t TdxDeleteSectionOperation::ProcessFirstParent(const TdxRunInfo& AInfo,
                                                      bool ADocumentLastParagraphSelected) {
  const int32_t section = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  // Read before DeleteSections, after which the same index can stand for a section with other
  // bounds.
  const int32_t end =
      PieceTable()->Paragraphs()->GetItem(SectionLastParagraph(section))->EndLogPosition();
  DeleteSections(section, 1);
  const int32_t start = AInfo.NormalizedStart().LogPosition();
  std::unique_ptr<TdxRunInfo> first = PieceTable()->ObtainAffectedRunInfo(start, end - start + 1);
  ProcessContentInsideParent(*first, true, ADocumentLastParagraphSelected);
  return 0;
}

// The content goes before the sections, because its bounds are read from them.
void TdxDeleteSectionOperation::DeleteWholeSections(int32_t AFirstSectionIndex, int32_t ACount,
                                                    bool) {
  if (ACount <= 0)
    return;
  // The second index is exclusive: three sections from 2 pass 2 and 5 and cover 2, 3 and 4.
  DeleteSectionsContent(AFirstSectionIndex, AFirstSectionIndex + ACount);
  DeleteSections(AFirstSectionIndex, ACount);
}

void TdxDeleteSectionOperation::DeleteSectionsContent(int32_t AFirstSectionIndex,
                                                      int32_t AEndSectionIndex) {
  TdxPieceTable* pieceTable = PieceTable();
  for (int32_t i = AFirstSectionIndex; i < AEndSectionIndex; ++i) {
    // The bounds are read anew for each section, since deleting the one before has moved the
    // positions after it.
    const int32_t start =
        pieceTable->Paragraphs()->GetItem(SectionFirstParagraph(i))->LogPosition();
    const int32_t end =
        pieceTable->Paragraphs()->GetItem(SectionLastParagraph(i))->EndLogPosition();
    TdxDeleteParagraphOperation operation(pieceTable);
    // The last argument is true when the section reaches the document's end: an end position of 99
    // matches a DocumentEndLogPosition of 100.
    operation.Execute(start, end - start + 1, end + 1 == pieceTable->DocumentEndLogPosition());
  }
}

} // namespace zendrel
