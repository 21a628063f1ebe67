#include "engine/tables/TableHistoryItems.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableSelectionCommandBases.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

void Require(bool ACondition) {
  if (!ACondition)
    RaiseInternalError();
}

TdxSimpleParagraph* HistoryParagraphAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  Require(AIndex >= 0 && AIndex < paragraphs->Count());
  return paragraphs->GetItem(AIndex);
}

void Initialize(TdxPieceTable* APieceTable, TdxTableCell* ACell, int32_t AStart, int32_t AEnd) {
  Require(APieceTable->TableCellsManager()->InitializeTableCell(ACell, AStart, AEnd));
}

TdxSelection* SelectionOf(TdxDocumentModel* AModel) {
  return AModel ? AModel->Selection() : nullptr;
}

// A position of APieceTable means nothing to a selection in another one.
void SetSelectionStartCell(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  TdxSelection* selection = SelectionOf(APieceTable->DocumentModel());
  if (selection && selection->PieceTable() == APieceTable)
    selection->SetStartCell(ALogPosition);
}

TdxSelectTableRowCommandBase::TFactory& RowCommandFactory() {
  static TdxSelectTableRowCommandBase::TFactory factory;
  return factory;
}

TdxSelectTableColumnsCommandBase::TFactory& ColumnsCommandFactory() {
  static TdxSelectTableColumnsCommandBase::TFactory factory;
  return factory;
}

} // namespace

// ---- The selection commands' factories ----

std::unique_ptr<TdxSelectTableRowCommandBase>
TdxSelectTableRowCommandBase::Create(IdxRichEditControl* AControl) {
  if (!RowCommandFactory())
    RaiseNotImplemented(u"TdxSelectTableRowCommandBase.Create");
  return RowCommandFactory()(AControl);
}

void TdxSelectTableRowCommandBase::RegisterFactory(TFactory AFactory) {
  RowCommandFactory() = std::move(AFactory);
}

std::unique_ptr<TdxSelectTableColumnsCommandBase>
TdxSelectTableColumnsCommandBase::Create(IdxRichEditControl* AControl) {
  if (!ColumnsCommandFactory())
    RaiseNotImplemented(u"TdxSelectTableColumnsCommandBase.Create");
  return ColumnsCommandFactory()(AControl);
}

void TdxSelectTableColumnsCommandBase::RegisterFactory(TFactory AFactory) {
  ColumnsCommandFactory() = std::move(AFactory);
}

// ---- TdxCustomTableHistoryItem ----

TdxCustomTableHistoryItem::TdxCustomTableHistoryItem(TdxPieceTable* APieceTable)
    : TdxRichEditHistoryItem(APieceTable) {}

TdxPieceTable* TdxCustomTableHistoryItem::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxRichEditHistoryItem::PieceTable());
}

TdxDocumentModel* TdxCustomTableHistoryItem::DocumentModel() const {
  return PieceTable()->DocumentModel();
}

TdxTable* TdxCustomTableHistoryItem::TableAt(int32_t ATableIndex) const {
  TdxTableCollection* tables = PieceTable()->Tables();
  Require(ATableIndex >= 0 && ATableIndex < tables->Count());
  return tables->GetTable(ATableIndex);
}

TdxTableRow* TdxCustomTableHistoryItem::RowAt(TdxTable* ATable, int32_t ARowIndex) {
  Require(ARowIndex >= 0 && ARowIndex < ATable->Rows().Count());
  return ATable->Rows()[ARowIndex];
}

TdxTableCell* TdxCustomTableHistoryItem::CellAt(TdxTableRow* ARow, int32_t ACellIndex) {
  Require(ACellIndex >= 0 && ACellIndex < ARow->Cells().Count());
  return ARow->Cells()[ACellIndex];
}

void TdxCustomTableHistoryItem::ResetFromRow(TdxTable* ATable, int32_t ARowIndex) {
  TdxTableConditionalFormattingController(ATable).ResetCachedProperties(ARowIndex);
}

void TdxCustomTableHistoryItem::ResetRow(TdxTable* ATable, int32_t ARowIndex) {
  TdxTableConditionalFormattingController(ATable).ResetCachedProperties(ARowIndex, ARowIndex);
}

// ---- TdxCreateEmptyTableHistoryItem ----

TdxCreateEmptyTableHistoryItem::TdxCreateEmptyTableHistoryItem(TdxPieceTable* APieceTable,
                                                               TdxTableCell* ASourceCell)
    : TdxCustomTableHistoryItem(APieceTable), FTable(new TdxTable(APieceTable, ASourceCell, 0, 0)) {
}

TdxCreateEmptyTableHistoryItem::~TdxCreateEmptyTableHistoryItem() {
  if (FInsertedTableIndex < 0)
    delete FTable;
}

void TdxCreateEmptyTableHistoryItem::RedoCore() {
  TdxTableCollection* tables = PieceTable()->Tables();
  Require(FInsertedTableIndex < 0 && !tables->Contains(FTable));
  tables->Add(FTable);
  FInsertedTableIndex = tables->Count() - 1;
}

void TdxCreateEmptyTableHistoryItem::UndoCore() {
  TdxTableCollection* tables = PieceTable()->Tables();
  Require(FInsertedTableIndex >= 0 && tables->Last() == FTable);
  tables->RemoveLast();
  FInsertedTableIndex = -1;
}

// ---- TdxCreateTableHistoryItem ----

TdxCreateTableHistoryItem::TdxCreateTableHistoryItem(TdxPieceTable* APieceTable,
                                                     int32_t AFirstParagraphIndex,
                                                     int32_t ARowCount, int32_t ACellCount)
    : TdxCustomTableHistoryItem(APieceTable), FFirstParagraphIndex(AFirstParagraphIndex),
      FRowCount(ARowCount), FCellCount(ACellCount) {}

TdxCreateTableHistoryItem::~TdxCreateTableHistoryItem() {
  if (FOwnTable)
    delete FTable;
}

void TdxCreateTableHistoryItem::Execute() {
  FTable = PieceTable()->TableCellsManager()->CreateTableCore(FFirstParagraphIndex, FRowCount,
                                                              FCellCount);
  FOwnTable = false;
}

void TdxCreateTableHistoryItem::RedoCore() {
  Require(FTable && FOwnTable);
  PieceTable()->TableCellsManager()->InsertTable(FTable);
  FOwnTable = false;
}

void TdxCreateTableHistoryItem::UndoCore() {
  Require(FTable && !FOwnTable && PieceTable()->Tables()->Contains(FTable));
  PieceTable()->TableCellsManager()->RemoveTable(FTable);
  FOwnTable = true;
  if (TdxSelection* selection = SelectionOf(DocumentModel()))
    selection->SetStartCell(selection->NormalizedStart());
}

// ---- TdxDeleteTableHistoryItem ----

TdxDeleteTableHistoryItem::TdxDeleteTableHistoryItem(TdxPieceTable* APieceTable,
                                                     TdxTable* ADeletedTable)
    : TdxCustomTableHistoryItem(APieceTable), FDeletedTable(ADeletedTable) {}

TdxDeleteTableHistoryItem::~TdxDeleteTableHistoryItem() {
  if (FOwnDeletedTable)
    delete FDeletedTable;
}

void TdxDeleteTableHistoryItem::RedoCore() {
  TdxPieceTable* pieceTable = PieceTable();
  Require(!FOwnDeletedTable && pieceTable->Tables()->Contains(FDeletedTable) &&
          FDeletedTable->FirstRow() && FDeletedTable->FirstRow()->FirstCell());
  int32_t last = pieceTable->Paragraphs()->Count() - 1;
  int32_t position =
      HistoryParagraphAt(pieceTable, std::min(FDeletedTable->StartParagraphIndex(), last))
          ->LogPosition();
  pieceTable->TableCellsManager()->RemoveTable(FDeletedTable);
  FOwnDeletedTable = true;
  SetSelectionStartCell(pieceTable, position);
}

void TdxDeleteTableHistoryItem::UndoCore() {
  Require(FOwnDeletedTable);
  PieceTable()->TableCellsManager()->InsertTable(FDeletedTable);
  FOwnDeletedTable = false;
}

// ---- TdxDeleteTableFromTableCollectionHistoryItem ----

TdxDeleteTableFromTableCollectionHistoryItem::TdxDeleteTableFromTableCollectionHistoryItem(
    TdxPieceTable* APieceTable, TdxTable* ADeletedTable)
    : TdxCustomTableHistoryItem(APieceTable), FDeletedTable(ADeletedTable) {}

TdxDeleteTableFromTableCollectionHistoryItem::~TdxDeleteTableFromTableCollectionHistoryItem() {
  if (FOwnDeletedTable)
    delete FDeletedTable;
}

void TdxDeleteTableFromTableCollectionHistoryItem::RedoCore() {
  TdxTableCollection* tables = PieceTable()->Tables();
  int32_t index = tables->IndexOf(FDeletedTable);
  Require(!FOwnDeletedTable && index >= 0);
  tables->Remove(index);
  FOwnDeletedTable = true;
  DocumentModel()->InvalidateDocumentLayout();
}

void TdxDeleteTableFromTableCollectionHistoryItem::UndoCore() {
  Require(FOwnDeletedTable);
  PieceTable()->Tables()->Add(FDeletedTable);
  FOwnDeletedTable = false;
  DocumentModel()->InvalidateDocumentLayout();
}

// ---- TdxInsertEmptyTableRowHistoryItem ----

TdxInsertEmptyTableRowHistoryItem::TdxInsertEmptyTableRowHistoryItem(TdxPieceTable* APieceTable,
                                                                     TdxTable* ATable,
                                                                     int32_t ARowIndex)
    : TdxCustomTableHistoryItem(APieceTable), FTable(ATable), FRowIndex(ARowIndex) {}

TdxInsertEmptyTableRowHistoryItem::~TdxInsertEmptyTableRowHistoryItem() = default;

void TdxInsertEmptyTableRowHistoryItem::Execute() {
  FExtractedRow = std::make_unique<TdxTableRow>(FTable);
  FRow = FExtractedRow.get();
  RedoCore();
}

void TdxInsertEmptyTableRowHistoryItem::RedoCore() {
  Require(FExtractedRow && FRowIndex >= 0 && FRowIndex <= FTable->Rows().Count());
  ResetFromRow(FTable, FRowIndex);
  FTable->Rows().AddRowCore(FRowIndex, std::move(FExtractedRow));
}

void TdxInsertEmptyTableRowHistoryItem::UndoCore() {
  Require(RowAt(FTable, FRowIndex) == FRow);
  FExtractedRow = FTable->Rows().ExtractRowCore(FRowIndex);
  ResetFromRow(FTable, FRowIndex);
}

// ---- TdxTableRowCollectionHistoryItemBase ----

TdxTableRowCollectionHistoryItemBase::TdxTableRowCollectionHistoryItemBase(
    TdxPieceTable* APieceTable, int32_t ATableIndex, int32_t ARowIndex)
    : TdxCustomTableHistoryItem(APieceTable), FTableIndex(ATableIndex), FRowIndex(ARowIndex) {}

// ---- TdxDeleteTableRowHistoryItem ----

TdxDeleteTableRowHistoryItem::TdxDeleteTableRowHistoryItem(TdxPieceTable* APieceTable,
                                                           int32_t ATableIndex, int32_t ARowIndex)
    : TdxTableRowCollectionHistoryItemBase(APieceTable, ATableIndex, ARowIndex),
      FDeletedRow(Row()) {}

TdxDeleteTableRowHistoryItem::~TdxDeleteTableRowHistoryItem() = default;

void TdxDeleteTableRowHistoryItem::RedoCore() {
  TdxTable* table = Table();
  Require(!FExtractedRow && Row() == FDeletedRow);
  PieceTable()->ApplyChanges(TdxDocumentModelChangeType::DeleteContent, FRunIndex, MaxInt);
  FExtractedRow = table->Rows().ExtractRowCore(RowIndex());
  ResetFromRow(table, RowIndex());
}

void TdxDeleteTableRowHistoryItem::UndoCore() {
  TdxTable* table = Table();
  Require(FExtractedRow && RowIndex() >= 0 && RowIndex() <= table->Rows().Count());
  table->Rows().AddRowCore(RowIndex(), std::move(FExtractedRow));
  ResetFromRow(table, RowIndex());
}

// ---- TdxInsertEmptyTableCellHistoryItem ----

TdxInsertEmptyTableCellHistoryItem::TdxInsertEmptyTableCellHistoryItem(TdxPieceTable* APieceTable,
                                                                       TdxTableRow* ARow,
                                                                       int32_t AInsertedIndex,
                                                                       int32_t AStartParagraphIndex,
                                                                       int32_t AEndParagraphIndex)
    : TdxCustomTableHistoryItem(APieceTable), FRow(ARow), FInsertedIndex(AInsertedIndex),
      FStartParagraphIndex(AStartParagraphIndex), FEndParagraphIndex(AEndParagraphIndex) {
  if (AStartParagraphIndex < 0)
    RaiseInvalidArgumentInt(u"start", AStartParagraphIndex);
  if (AEndParagraphIndex < 0)
    RaiseInvalidArgumentInt(u"end", AEndParagraphIndex);
}

TdxInsertEmptyTableCellHistoryItem::~TdxInsertEmptyTableCellHistoryItem() = default;

TdxTable* TdxInsertEmptyTableCellHistoryItem::Table() const {
  return FRow->Table();
}

void TdxInsertEmptyTableCellHistoryItem::Execute() {
  FExtractedCell = std::make_unique<TdxTableCell>(FRow);
  FInsertedCell = FExtractedCell.get();
  RedoCore();
}

void TdxInsertEmptyTableCellHistoryItem::RedoCore() {
  Require(FExtractedCell && FInsertedIndex >= 0 && FInsertedIndex <= FRow->Cells().Count());
  FRow->Cells().AddCellCore(FInsertedIndex, std::move(FExtractedCell));
  Initialize(PieceTable(), FInsertedCell, FStartParagraphIndex, FEndParagraphIndex);
  ResetRow(Table(), FRow->IndexInTable());
}

void TdxInsertEmptyTableCellHistoryItem::UndoCore() {
  Require(!FExtractedCell && FRow->Cells().IndexOf(FInsertedCell) >= 0);
  PieceTable()->TableCellsManager()->RemoveTableCell(FInsertedCell);
  FExtractedCell = FRow->Cells().ExtractInternal(FInsertedCell);
  ResetRow(Table(), FRow->IndexInTable());
}

// ---- TdxDeleteEmptyTableCellHistoryItem ----

TdxDeleteEmptyTableCellHistoryItem::TdxDeleteEmptyTableCellHistoryItem(TdxPieceTable* APieceTable,
                                                                       int32_t ATableIndex,
                                                                       int32_t ARowIndex,
                                                                       int32_t ACellIndex)
    : TdxTableRowCollectionHistoryItemBase(APieceTable, ATableIndex, ARowIndex),
      FCellIndex(ACellIndex), FCell(CellAt(Row(), ACellIndex)),
      FStartParagraphIndex(FCell->StartParagraphIndex()),
      FEndParagraphIndex(FCell->EndParagraphIndex()) {}

TdxDeleteEmptyTableCellHistoryItem::~TdxDeleteEmptyTableCellHistoryItem() = default;

void TdxDeleteEmptyTableCellHistoryItem::RedoCore() {
  TdxTable* table = Table();
  TdxTableRow* row = Row();
  Require(!FExtractedCell && row->Cells().IndexOf(FCell) >= 0);
  TdxTableCell* first = table->FirstRow()->FirstCell();
  PieceTable()->ApplyChanges(
      TdxDocumentModelChangeType::DeleteContent,
      HistoryParagraphAt(PieceTable(), first->StartParagraphIndex())->FirstRunIndex(), MaxInt);
  const bool onlySelected = IsOnlySelectedCell();
  PieceTable()->TableCellsManager()->RemoveTableCell(FCell);
  FExtractedCell = row->Cells().ExtractInternal(FCell);
  UpdateSelection(onlySelected);
  ResetRow(table, RowIndex());
}

void TdxDeleteEmptyTableCellHistoryItem::UndoCore() {
  TdxTableRow* row = Row();
  Require(FExtractedCell && FCellIndex >= 0 && FCellIndex <= row->Cells().Count());
  row->Cells().AddCellCore(FCellIndex, std::move(FExtractedCell));
  Initialize(PieceTable(), FCell, FStartParagraphIndex, FEndParagraphIndex);
  ResetRow(Table(), RowIndex());
}

bool TdxDeleteEmptyTableCellHistoryItem::IsOnlySelectedCell() const {
  TdxSelection* selection = SelectionOf(DocumentModel());
  auto* cells =
      selection ? dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells()) : nullptr;
  return cells && cells->RowsCount() == 1 && cells->IsNotEmpty() &&
         cells->First()->IsContainsOnlyOneCell();
}

void TdxDeleteEmptyTableCellHistoryItem::UpdateSelection(bool AWasOnlySelectedCell) {
  TdxSelection* selection = SelectionOf(DocumentModel());
  auto* cells =
      selection ? dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells()) : nullptr;
  if (!cells)
    return;
  if (AWasOnlySelectedCell) {
    SetSelectionStartCell(PieceTable(),
                          HistoryParagraphAt(PieceTable(), FStartParagraphIndex)->LogPosition());
    return;
  }
  TdxTableRow* row = FCell->Row();
  for (int32_t i = cells->RowsCount() - 1; i >= 0; --i) {
    TdxSelectedCellsIntervalInRow* interval = cells->GetItem(i);
    if (interval->Row() != row)
      continue;
    const int32_t start = interval->StartCellIndex();
    const int32_t end = interval->EndCellIndex();
    // One step toward the interval's other end, whichever way it runs.
    const int32_t towardEnd = start <= end ? 1 : -1;
    if (start != FCellIndex) {
      if (end == FCellIndex)
        interval->SetEndCellIndex(end - towardEnd);
    } else if (interval->IsContainsOnlyOneCell())
      cells->Remove(interval);
    else
      interval->SetStartCellIndex(start + towardEnd);
    return;
  }
}

// ---- TdxConvertParagraphsIntoTableRowHistoryItem ----

TdxConvertParagraphsIntoTableRowHistoryItem::TdxConvertParagraphsIntoTableRowHistoryItem(
    TdxPieceTable* APieceTable, TdxTableRow* ARow, int32_t AParagraphIndex, int32_t AParagraphCount)
    : TdxCustomTableHistoryItem(APieceTable), FRow(ARow), FParagraphIndex(AParagraphIndex),
      FParagraphCount(AParagraphCount) {}

TdxConvertParagraphsIntoTableRowHistoryItem::~TdxConvertParagraphsIntoTableRowHistoryItem() =
    default;

TdxTable* TdxConvertParagraphsIntoTableRowHistoryItem::Table() const {
  return FRow->Table();
}

void TdxConvertParagraphsIntoTableRowHistoryItem::Execute() {
  FNewCells.clear();
  for (int32_t i = 0; i < FParagraphCount; ++i)
    FNewCells.push_back(std::make_unique<TdxTableCell>(FRow));
  RedoCore();
}

void TdxConvertParagraphsIntoTableRowHistoryItem::RedoCore() {
  Require(static_cast<int32_t>(FNewCells.size()) == FParagraphCount && FParagraphIndex >= 0 &&
          int64_t{FParagraphIndex} + FParagraphCount <= PieceTable()->Paragraphs()->Count());
  for (int32_t i = 0; i < FParagraphCount; ++i) {
    TdxTableCell* cell = FRow->Cells().AddInternal(std::move(FNewCells[static_cast<size_t>(i)]));
    Initialize(PieceTable(), cell, FParagraphIndex + i, FParagraphIndex + i);
  }
  FNewCells.clear();
}

void TdxConvertParagraphsIntoTableRowHistoryItem::UndoCore() {
  Require(FNewCells.empty());
  FNewCells = PieceTable()->TableCellsManager()->RevertParagraphsFromTableCells(FRow);
}

// ---- TdxChangeCellParagraphIndexCoreHistoryItem ----

TdxChangeCellParagraphIndexCoreHistoryItem::TdxChangeCellParagraphIndexCoreHistoryItem(
    TdxPieceTable* APieceTable, TdxTableCell* ACell, int32_t AParagraphIndex,
    int32_t APreviousParagraphIndex)
    : TdxCustomTableHistoryItem(APieceTable), FParagraphIndex(AParagraphIndex),
      FPreviousParagraphIndex(APreviousParagraphIndex) {
  if (ACell && ACell->Table()) {
    FTableIndex = ACell->Table()->Index();
    FTableRowIndex = ACell->RowIndex();
    FTableCellIndex = ACell->IndexInRow();
  }
}

void TdxChangeCellParagraphIndexCoreHistoryItem::RedoCore() {
  Apply(FParagraphIndex);
}

void TdxChangeCellParagraphIndexCoreHistoryItem::UndoCore() {
  Apply(FPreviousParagraphIndex);
}

void TdxChangeCellParagraphIndexCoreHistoryItem::Apply(int32_t AValue) {
  if (FTableIndex < 0 && FTableRowIndex < 0 && FTableCellIndex < 0)
    return;
  SetParagraphIndex(CellAt(RowAt(TableAt(FTableIndex), FTableRowIndex), FTableCellIndex), AValue);
}

TdxChangeCellStartParagraphIndexHistoryItem::TdxChangeCellStartParagraphIndexHistoryItem(
    TdxPieceTable* APieceTable, TdxTableCell* ACell, int32_t AParagraphIndex)
    : TdxChangeCellParagraphIndexCoreHistoryItem(APieceTable, ACell, AParagraphIndex,
                                                 ACell ? ACell->StartParagraphIndex() : -1) {}

void TdxChangeCellStartParagraphIndexHistoryItem::SetParagraphIndex(TdxTableCell* ACell,
                                                                    int32_t AValue) {
  ACell->SetStartParagraphIndex(AValue);
}

TdxChangeCellEndParagraphIndexHistoryItem::TdxChangeCellEndParagraphIndexHistoryItem(
    TdxPieceTable* APieceTable, TdxTableCell* ACell, int32_t AParagraphIndex)
    : TdxChangeCellParagraphIndexCoreHistoryItem(APieceTable, ACell, AParagraphIndex,
                                                 ACell ? ACell->EndParagraphIndex() : -1) {}

void TdxChangeCellEndParagraphIndexHistoryItem::SetParagraphIndex(TdxTableCell* ACell,
                                                                  int32_t AValue) {
  ACell->SetEndParagraphIndex(AValue);
}

// ---- TdxMoveTableRowToOtherTableHistoryItem ----

TdxMoveTableRowToOtherTableHistoryItem::TdxMoveTableRowToOtherTableHistoryItem(
    TdxPieceTable* APieceTable, TdxTable* ATargetTable, TdxTableRow* ARow)
    : TdxCustomTableHistoryItem(APieceTable), FTargetTable(ATargetTable), FRow(ARow),
      FPreviousTable(ARow->Table()) {}

void TdxMoveTableRowToOtherTableHistoryItem::RedoCore() {
  Require(FRow->Table() == FPreviousTable && FTargetTable->Rows().IndexOf(FRow) < 0);
  // The previous table keeps listing the row and lets it go unfreed.
  FTargetTable->Rows().AddInternal(std::unique_ptr<TdxTableRow>(FRow));
  FRow->SetTable(FTargetTable);
  ResetFromRow(FTargetTable, FTargetTable->Rows().Count() - 1);
}

void TdxMoveTableRowToOtherTableHistoryItem::UndoCore() {
  int32_t index = -1;
  TdxTableRowCollection& rows = FTargetTable->Rows();
  for (int32_t i = rows.Count() - 1; i >= 0 && index < 0; --i)
    if (rows[i] == FRow)
      index = i;
  Require(index >= 0 && FRow->Table() == FTargetTable);
  (void)rows.ExtractRowCore(index).release();
  ResetFromRow(FTargetTable, index);
  FRow->SetTable(FPreviousTable);
}

// ---- Table selection items ----

// The rows or columns a table command selected are selected again only
// while the caret is in the table's text: after undoing the command from
// another part (the main text, another header) their positions mean nothing
// to the selection there.
namespace {

bool SelectsInActivePart(const TdxCustomTableHistoryItem& AItem) {
  TdxSelection* selection = SelectionOf(AItem.DocumentModel());
  return selection && selection->PieceTable() == AItem.PieceTable();
}

} // namespace

void TdxSelectTableColumnsHistoryItem::RedoCore() {
  if (!SelectsInActivePart(*this))
    return;
  TdxTable* table = TableAt(FTableIndex);
  std::unique_ptr<TdxSelectTableColumnsCommandBase> command =
      TdxSelectTableColumnsCommandBase::Create(FControl);
  command->SetRows(&table->Rows());
  command->SetStartColumnIndex(FStartColumnIndex);
  command->SetEndColumnIndex(FEndColumnIndex);
  command->ChangeSelection(SelectionOf(DocumentModel()));
}

void TdxSelectTableRowHistoryItem::RedoCore() {
  if (!SelectsInActivePart(*this))
    return;
  TdxTable* table = TableAt(FTableIndex);
  std::unique_ptr<TdxSelectTableRowCommandBase> command =
      TdxSelectTableRowCommandBase::Create(FControl);
  command->SetRows(&table->Rows());
  command->SetStartRowIndex(FStartRowIndex);
  command->SetEndRowIndex(FEndRowIndex);
  command->ChangeSelection(SelectionOf(DocumentModel()));
}

} // namespace zendrel
