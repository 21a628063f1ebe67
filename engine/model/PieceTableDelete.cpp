// Deleting content of the full piece table: ranges through the delete
// command, table objects, rows and cells, and the empty paragraph an import
// or a paste leaves at the end.
#include "engine/model/PieceTable.h"

#include <memory>
#include <typeinfo>

#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTableCommands.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableCommands.h"
#include "engine/tables/TableHistoryItems.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Runs AEdit inside one batch update and one history transaction.
template <class TEdit>
void InOneStep(TdxDocumentModel* AModel, TEdit AEdit) {
  // Destruction runs in reverse order: the transaction closes first, while the batch update is
  // still open, and EndUpdate follows. Both also happen when AEdit throws, so the order of these
  // declarations matters.
  AModel->BeginUpdate();
  ScopeClose endUpdate([AModel] { AModel->EndUpdate(); });
  TdxHistoryTransaction transaction(AModel->History());
  AEdit();
}

} // namespace

// ---- Ranges ----

void TdxPieceTable::DeleteContent(int32_t ALogPosition, int32_t ALength,
                                  bool ADocumentLastParagraphSelected,
                                  bool AAllowPartiallyDeletingField, bool AForceRemoveInnerFields,
                                  bool ALeaveFieldIfResultIsRemoved, bool ABackspacePressed) {
  // The command carries the options, so each of them has to be set before Execute runs.
  TdxPieceTableDeleteTextCommand command(this, ALogPosition, ALength);
  command.SetDocumentLastParagraphSelected(ADocumentLastParagraphSelected);
  command.SetAllowPartiallyDeletingField(AAllowPartiallyDeletingField);
  command.SetForceRemoveInnerFields(AForceRemoveInnerFields);
  command.SetLeaveFieldIfResultIsRemoved(ALeaveFieldIfResultIsRemoved);
  command.SetBackspacePressed(ABackspacePressed);
  command.Execute();
}

void TdxPieceTable::DeleteBackContent(int32_t ALogPosition, int32_t ALength,
                                      bool ADocumentLastParagraphSelected) {
  // The three false values keep partial field deletion, forced removal of inner fields and keeping
  // a field without its result switched off; the final true marks a backspace.
  DeleteContent(ALogPosition, ALength, ADocumentLastParagraphSelected, false, false, false, true);
}

std::unique_ptr<TdxCustomDeleteContentOperation> TdxPieceTable::CreateDeleteContentOperation() {
  return std::make_unique<TdxDeleteContentOperation>(this);
}

// ---- Tables ----

void TdxPieceTable::DeleteSelectedTables(const TdxRunInfo& ARunInfo,
                                         bool ADocumentLastParagraphSelected) {
  // An empty range takes no table, unless the document's last paragraph is selected:
  // ShouldDeleteTable then ignores where the range ends.
  if (ARunInfo.Start() == ARunInfo.End() && !ADocumentLastParagraphSelected)
    return;
  // This method owns the tree; the recursion below only borrows its nodes.
  std::unique_ptr<TdxTableCellNode> tree = FMyTables->GetCellSubTree(
      ARunInfo.Start().ParagraphIndex(), ARunInfo.End().ParagraphIndex(), MinInt);
  DeleteTablesByNestedLevel(tree.get(), ARunInfo, ADocumentLastParagraphSelected);
}

// Walks the cell tree depth first, so nested tables are judged and deleted before the table around
// them. Only the children of ACurrent are judged, not its own cell. A missing node or child list
// ends the recursion.
void TdxPieceTable::DeleteTablesByNestedLevel(TdxTableCellNode* ACurrent,
                                              const TdxRunInfo& ARunInfo,
                                              bool ADocumentLastParagraphSelected) {
  if (!ACurrent || !ACurrent->ChildNodes())
    return;
  // From the last child to the first: a deleted table takes its cells out
  // of the list at and after the current one only.
  for (int32_t i = ACurrent->ChildNodes()->Count() - 1; i >= 0; --i) {
    TdxTableCellNode* child = (*ACurrent->ChildNodes())[i];
    if (child->ChildNodes() && child->ChildNodes()->Count() > 0)
      DeleteTablesByNestedLevel(child, ARunInfo, ADocumentLastParagraphSelected);
    TdxTableCell* cell = child->Cell();
    // Each table is judged once, on its first cell.
    if (cell && cell->IsFirstCellInTable() &&
        ShouldDeleteTable(cell->Table(), ARunInfo, ADocumentLastParagraphSelected))
      DeleteTableCore(cell->Table());
  }
}

// A table goes only when the range covers it from its first run to its last, both ends included.
// With table runs 4 to 9, a range over runs 4 to 9 takes it, while one over runs 4 to 8 leaves it.
// ADocumentLastParagraphSelected waives the test of the end, but not that of the start.
bool TdxPieceTable::ShouldDeleteTable(const TdxTable* ATable, const TdxRunInfo& ARunInfo,
                                      bool ADocumentLastParagraphSelected) const {
  // A table a reader is still building (its last row has no cell yet) is not
  // the deletion's to take.
  const TdxTableCell* firstCell = ATable->FirstRow() ? ATable->FirstRow()->FirstCell() : nullptr;
  const TdxTableCell* lastCell = ATable->LastRow() ? ATable->LastRow()->LastCell() : nullptr;
  if (!firstCell || !lastCell)
    return false;
  const int32_t first = Paragraphs()->GetItem(firstCell->StartParagraphIndex())->FirstRunIndex();
  const int32_t last = Paragraphs()->GetItem(lastCell->EndParagraphIndex())->LastRunIndex();
  return ARunInfo.Start().RunIndex() <= first &&
         (last <= ARunInfo.End().RunIndex() || ADocumentLastParagraphSelected);
}

// Works through a history item. The text of the table is a separate matter: DeleteTableWithContent
// deletes it afterwards.
void TdxPieceTable::DeleteTableCore(TdxTable* ADeletedTable) {
  TdxHistoryTransaction transaction(DocumentModel()->History());
  AddAndExecute(DocumentModel()->History(),
                std::make_unique<TdxDeleteTableHistoryItem>(this, ADeletedTable));
}

void TdxPieceTable::DeleteTableWithContent(TdxTable* ADeletedTable) {
  InOneStep(DocumentModel(), [&] {
    // Both positions are read through ADeletedTable, so they must be taken before the table is
    // deleted.
    const int32_t start =
        Paragraphs()->GetItem(ADeletedTable->StartParagraphIndex())->LogPosition();
    const int32_t end = Paragraphs()->GetItem(ADeletedTable->EndParagraphIndex())->EndLogPosition();
    {
      // The inner block drops the run info before DeleteContent changes the runs it refers to.
      std::unique_ptr<TdxRunInfo> info = ObtainAffectedRunInfo(start, end - start + 1);
      DeleteSelectedTables(*info, true);
    }
    // The end position is inclusive, hence the + 1: start 10 and end 24 give a length of 15. With
    // the document end at 25, 24 + 1 reaches it and the last paragraph counts as selected.
    DeleteContent(start, end - start + 1, end + 1 >= DocumentEndLogPosition());
  });
}

void TdxPieceTable::DeleteTableRowWithContent(TdxTableRow* ADeletedRow) {
  // A table cannot stand without rows.
  if (ADeletedRow->Table()->Rows().Count() == 1) {
    DeleteTableWithContent(ADeletedRow->Table());
    return;
  }
  InOneStep(DocumentModel(), [&] {
    // As with a whole table, the range is worked out while the row still has its cells.
    const int32_t start =
        Paragraphs()->GetItem(ADeletedRow->FirstCell()->StartParagraphIndex())->LogPosition();
    const int32_t end =
        Paragraphs()->GetItem(ADeletedRow->LastCell()->EndParagraphIndex())->EndLogPosition();
    // The row leaves the table first and its text follows. ADeletedRow must not be used after this
    // call.
    DeleteEmptyTableRowCore(FTables->IndexOf(ADeletedRow->Table()), ADeletedRow->IndexInTable());
    DeleteContent(start, end - start + 1, end + 1 >= DocumentEndLogPosition());
  });
}

// Takes a row out in three stages: vertical merges crossing it are repaired in the neighbouring
// rows, its cells are deleted, and a history item then removes the row itself.
void TdxPieceTable::DeleteEmptyTableRowCore(int32_t ATableIndex, int32_t ARowIndex) {
  using TCalculator = TdxTableCellVerticalBorderCalculator;
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxTable* table = (*FTables)[ATableIndex];
  TdxTableRowCollection& rows = table->Rows();
  TdxTableRow* row = rows[ARowIndex];
  // Read before the loop, while the row's first cell is still there; the history item needs it at
  // the end.
  const int32_t firstRunIndex =
      Paragraphs()->GetItem(row->FirstCell()->StartParagraphIndex())->FirstRunIndex();
  const int32_t rowCount = rows.Count();
  // Finds neighbours by starting column, not by cell index, because rows may divide their columns
  // differently. Rows outside the table give null, which the callers test for.
  auto cellAt = [&](int32_t ARow, int32_t AColumn) -> TdxTableCell* {
    if (ARow < 0 || ARow >= rowCount)
      return nullptr;
    return TCalculator::GetCellByStartColumnIndex(rows[ARow], AColumn, false);
  };
  // Counting down keeps the indexes of the cells still to be handled valid when cell i goes.
  for (int32_t i = row->Cells().Count() - 1; i >= 0; --i) {
    TdxTableCell* cell = row->Cells()[i];
    const TdxMergingState merging = cell->VerticalMerging();
    if (merging != TdxMergingState::None) {
      const int32_t column = TCalculator::GetStartColumnIndex(cell, false);
      TdxTableCell* below = cellAt(ARowIndex + 1, column);
      if (merging == TdxMergingState::Restart && below) {
        // The next row starts what is left of the merge, or leaves it.
        TdxTableCell* afterBelow = cellAt(ARowIndex + 2, column);
        // If rows 2 to 4 are merged and row 2 goes, row 3 becomes the Restart cell because row 4
        // continues. If only rows 2 and 3 were merged, row 3 ends up with None.
        below->SetVerticalMerging(afterBelow &&
                                          afterBelow->VerticalMerging() == TdxMergingState::Continue
                                      ? TdxMergingState::Restart
                                      : TdxMergingState::None);
      }
      if (merging == TdxMergingState::Continue) {
        // A first row has no row above whose merge could end here.
        TdxTableCell* above = cellAt(ARowIndex - 1, column);
        // A merge left with a single cell is dissolved. If rows 2 and 3 are merged and row 3 goes,
        // row 2 becomes None. If row 4 continues the merge, row 2 stays Restart and now leads row
        // 4.
        if (above && above->VerticalMerging() == TdxMergingState::Restart &&
            (!below || below->VerticalMerging() != TdxMergingState::Continue))
          above->SetVerticalMerging(TdxMergingState::None);
      }
    }
    DeleteTableCellWithNestedTables(ATableIndex, ARowIndex, i);
  }
  auto item = std::make_unique<TdxDeleteTableRowHistoryItem>(this, ATableIndex, ARowIndex);
  item->SetRunIndex(firstRunIndex);
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

void TdxPieceTable::DeleteEmptyTableCellCore(int32_t ATableIndex, int32_t ARowIndex,
                                             int32_t ACellIndex) {
  TdxHistoryTransaction transaction(DocumentModel()->History());
  AddAndExecute(DocumentModel()->History(), std::make_unique<TdxDeleteEmptyTableCellHistoryItem>(
                                                this, ATableIndex, ARowIndex, ACellIndex));
}

void TdxPieceTable::DeleteTableCellWithNestedTables(int32_t ATableIndex, int32_t ARowIndex,
                                                    int32_t ACellIndex) {
  TdxPieceTableDeleteTableCellWithNestedTablesCommand(this, ATableIndex, ARowIndex, ACellIndex)
      .Execute();
}

// ---- The last paragraph ----

void TdxPieceTable::FixLastParagraph() {
  InOneStep(DocumentModel(), [&] {
    // The two checks are independent: the second runs even when no paragraph was removed.
    if (ShouldFixLastParagraph())
      FixLastParagraphCore();
    if (!DocumentModel()->DocumentCapabilities()->ParagraphsAllowed())
      UnsafeRemoveLastSpaceSymbolRun();
  });
}

bool TdxPieceTable::ShouldFixLastParagraph() const {
  // The count test comes first, as it guards the access to count - 2 and ensures that one
  // paragraph remains. An empty paragraph right after a table cell is kept.
  const int32_t count = Paragraphs()->Count();
  return count >= 2 && Paragraphs()->GetItem(count - 1)->IsEmpty() &&
         !IsParagraphInCell(Paragraphs()->GetItem(count - 2));
}

void TdxPieceTable::FixLastParagraphCore() {
  // Both calls receive the count from before the removal, so it must not be read again between
  // them.
  const int32_t count = Paragraphs()->Count();
  RemoveLastParagraph(count);
  FixLastParagraphOfLastSection(count);
}

void TdxPieceTable::UnsafeRemoveLastSpaceSymbolRun() {
  const int32_t runCount = Runs()->Count();
  if (runCount < 2)
    return;
  // The last run stays; the one before it is examined.
  const int32_t index = runCount - 2;
  TdxRunBase* run = Runs()->GetItem(index);
  // Plain text only: a field mark is a text run too.
  if (typeid(*run) != typeid(TdxTextRun))
    return;
  // A run of one character is removed whole. From a longer run only its final character goes: with
  // the document end at 10, that is position 9.
  if (run->Length() == 1)
    DocumentModel()->UnsafeEditor()->DeleteRuns(this, index, 1);
  else
    DeleteContent(DocumentEndLogPosition() - 1, 1, false);
}

} // namespace zendrel
