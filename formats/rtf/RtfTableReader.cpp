#include "formats/rtf/RtfTableReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfTableConverter.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

// The product is formed in 64 bits and kept in range.
int32_t SnapToRtfTableGrid(int32_t AValue) {
  const int64_t units = static_cast<int64_t>(std::nearbyint(AValue / double(RtfTableGridStep)));
  return ClampToInt32(units * RtfTableGridStep);
}

namespace {

// Six and a half inches in twips: the text width of a letter page with
// inch margins.
constexpr int32_t DefaultRowWidth = 9360;

bool RowIsInTable(const TdxRtfTableRow* ARow) {
  if (!ARow)
    return false;
  TdxRtfTableRowCollection& rows = ARow->Table()->Rows();
  const int32_t index = ARow->Index();
  return index >= 0 && index < rows.Count() && rows[index] == ARow;
}

bool CellIsInRow(const TdxRtfTableCell* ACell) {
  if (!ACell)
    return false;
  TdxRtfTableCellCollection& cells = ACell->Row()->Cells();
  const int32_t index = ACell->Index();
  return index >= 0 && index < cells.Count() && cells[index] == ACell;
}

} // namespace

// ---- Property records ------------------------------------------------------------------

TdxRtfTableProperties::TdxRtfTableProperties(TdxPieceTable* APieceTable)
    : TdxTableProperties(APieceTable), FCellSpacing(TdxTableProperties::CellSpacing()) {
  SetTableLayout(TdxRichEditTableLayoutType::Fixed);
}

void TdxRtfTableProperties::CopyFrom(const TdxRtfTableProperties& ASource) {
  TdxTableProperties::CopyFrom(ASource);
  if (ASource.UseHalfSpace())
    SetHalfSpace(ASource.HalfSpace());
}

bool TdxRtfTableProperties::IsChanged() const {
  return FUseHalfSpace || UseLeftMargin() || UseRightMargin() || UseTopMargin() ||
         UseBottomMargin() || UseCellSpacing() || UseIsTableOverlap() || UsePreferredWidth() ||
         UseTableIndent() || UseTableLook() || UseTableStyleColBandSize() ||
         UseTableStyleRowBandSize() || TableLayout() == TdxRichEditTableLayoutType::Autofit ||
         (UseValue() & TdxTablePropertiesOptions::MaskUseBorders) != 0;
}

TdxRtfTableRowProperties::TdxRtfTableRowProperties(TdxPieceTable* APieceTable)
    : TdxTableRowProperties(APieceTable) {
  const TdxTableFloatingPositionInfo* defaults =
      DocumentCacheOf(APieceTable->DocumentModel()).TableFloatingPositionInfoCache()->DefaultItem();
  FFloatingPosition = std::make_unique<TdxTableFloatingPositionInfo>();
  FFloatingPosition->CopyFrom(defaults);
  FFloatingPosition->SetHorizontalAnchor(TdxHorizontalAnchorTypes::Column);
}

TdxRtfTableRowProperties::~TdxRtfTableRowProperties() = default;

TdxRtfTableCellProperties::TdxRtfTableCellProperties(TdxPieceTable* APieceTable,
                                                     IdxCellPropertiesOwner* AOwner)
    : TdxTableCellProperties(APieceTable, AOwner) {}

// ---- Intermediate tables -----------------------------------------------------------------

TdxRtfTable::TdxRtfTable(TdxPieceTable* APieceTable, TdxRtfTableCell* AParentCell)
    : FTableProperties(std::make_unique<TdxRtfTableProperties>(APieceTable)),
      FParentCell(AParentCell) {}

TdxRtfTable::~TdxRtfTable() = default;

int32_t TdxRtfTable::CalculateNestingLevel() const {
  int32_t result = 1;
  for (TdxRtfTableCell* cell = FParentCell; cell; cell = cell->Row()->Table()->ParentCell())
    ++result;
  return result;
}

TdxRtfTableRow::TdxRtfTableRow(TdxRtfTable* ATable, TdxRtfTableReader& AReader)
    : FRowProperties(
          AReader.AddTableObject(std::make_unique<TdxRtfTableRowProperties>(AReader.PieceTable()))),
      FTableProperties(
          AReader.AddTableObject(std::make_unique<TdxRtfTableProperties>(AReader.PieceTable()))),
      FTable(ATable) {}

int32_t TdxRtfTableRow::ActualLeft() const {
  return SnapToRtfTableGrid(FLeft);
}

TdxRtfTableCell::TdxRtfTableCell(TdxRtfTableRow* ARow, int32_t ARight, TdxRtfTableReader& AReader)
    : FRight(ARight), FCellProperties(AReader.AddTableObject(
                          std::make_unique<TdxRtfTableCellProperties>(AReader.PieceTable(), this))),
      FRow(ARow) {}

int32_t TdxRtfTableCell::ActualRight() const {
  return SnapToRtfTableGrid(FRight);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxRtfTableCell::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) {
  return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
}

// ---- Controllers ---------------------------------------------------------------------

void TdxRtfTableCellController::StartNewCell() {
  TdxRtfTableReader& reader = FRowController.TableController().Reader();
  FCurrentCell = reader.AddTableObject(
      std::make_unique<TdxRtfTableCell>(FRowController.CurrentRow(), 0, reader));
}

void TdxRtfTableCellController::FinishCell() {
  if (!FCurrentCell)
    return;
  TdxRtfTableCellCollection& cells = FCurrentCell->Row()->Cells();
  if (cells.Last() != FCurrentCell) {
    FCurrentCell->SetIndex(cells.Count());
    cells.Add(FCurrentCell);
  }
}

void TdxRtfTableCellController::AssignLastCellAsCurrent() {
  TdxRtfTableRow* row = FRowController.CurrentRow();
  FCurrentCell = row ? row->Cells().Last() : nullptr;
}

bool TdxRtfTableCellController::IsCurrentCellNotComplete() const {
  return FCurrentCell && !CellIsInRow(FCurrentCell) && !FCurrentCell->IsEmpty();
}

void TdxRtfTableCellController::SetParagraphIndex(int32_t AParagraphIndex) {
  for (TdxRtfTableCell* cell = FCurrentCell; cell; cell = cell->Row()->Table()->ParentCell()) {
    if (cell->StartParagraphIndex() < 0)
      cell->SetStartParagraphIndex(AParagraphIndex);
    cell->SetEndParagraphIndex(AParagraphIndex);
  }
}

TdxRtfTableRowController::TdxRtfTableRowController(TdxRtfTableController& ATableController)
    : FTableController(ATableController), FCellController(*this) {}

void TdxRtfTableRowController::StartNewRow() {
  TdxRtfTableReader& reader = FTableController.Reader();
  FCurrentRow = reader.AddTableObject(
      std::make_unique<TdxRtfTableRow>(FTableController.CurrentTable(), reader));
  FCellController.StartNewCell();
}

void TdxRtfTableRowController::FinishRow() {
  AddCurrentRow();
  AssignRowProperties();
}

void TdxRtfTableRowController::AddCurrentRow() {
  if (!FCurrentRow)
    return;
  TdxRtfTableRowCollection& rows = FCurrentRow->Table()->Rows();
  if (rows.Last() != FCurrentRow) {
    FCurrentRow->SetIndex(rows.Count());
    rows.Add(FCurrentRow);
  }
}

void TdxRtfTableRowController::AssignRowProperties() {
  TdxRtfTableReader& reader = FTableController.Reader();
  TdxRtfTableProperties& tableProperties = FCurrentRow->Table()->Properties();
  // The first row that sets table properties gives them to the table.
  if (!tableProperties.IsChanged())
    tableProperties.CopyFrom(reader.TableProperties());
  tableProperties.SetTableStyleIndex(reader.TableProperties().TableStyleIndex());
  FCurrentRow->TableProperties().CopyFrom(reader.TableProperties());
  TdxRtfTableRowProperties& definition = reader.RowProperties();
  FCurrentRow->Properties().CopyFrom(definition);
  FCurrentRow->Properties().FloatingPosition().CopyFrom(&definition.FloatingPosition());
  FCurrentRow->SetLeft(definition.Left());
  AssignCellProperties();
}

void TdxRtfTableRowController::AssignCellProperties() {
  TdxRtfTableReader& reader = FTableController.Reader();
  TdxRtfTableCellPropertiesCollection& definitions = reader.CellPropertiesCollection();
  TdxRtfTableCellCollection& cells = FCurrentRow->Cells();
  // A row whose cell definitions are missing (or damaged past reading)
  // shares the usual text width between its cells.
  if (definitions.Count() == 0)
    for (int32_t i = 0; i < std::max(cells.Count(), 1); ++i)
      reader.OnCellxProperty(DefaultRowWidth * (i + 1) / std::max(cells.Count(), 1));
  // Surplus cells join the cell that follows them, from the left; a table
  // nested in a joined cell moves to the cell that takes its paragraphs.
  const int32_t surplus = std::max(0, cells.Count() - std::max(definitions.Count(), 1));
  if (surplus > 0) {
    TdxRtfTableCell* absorber = cells[surplus];
    absorber->SetStartParagraphIndex(cells[0]->StartParagraphIndex());
    auto& parentCellMap = reader.ParentCellMap();
    auto absorberTables = std::make_unique<TdxRtfTableCollection>();
    for (int32_t i = 0; i <= surplus; ++i) {
      auto found = parentCellMap.find(cells[i]);
      if (found == parentCellMap.end())
        continue;
      for (TdxRtfTable* table : *found->second) {
        table->SetParentCell(absorber);
        absorberTables->Add(table);
      }
      parentCellMap.erase(found);
    }
    if (absorberTables->Count() > 0)
      parentCellMap[absorber] = std::move(absorberTables);
    TdxRtfTableCellCollection kept;
    for (int32_t i = surplus; i < cells.Count(); ++i)
      kept.Add(cells[i]);
    cells = kept;
    for (int32_t i = 0; i < cells.Count(); ++i)
      cells[i]->SetIndex(i);
  }
  for (int32_t i = 0; i < cells.Count() && i < definitions.Count(); ++i) {
    TdxRtfTableCell* cell = cells[i];
    TdxRtfTableCellProperties* definition = definitions[i];
    cell->SetRight(definition->Right());
    cell->Properties().SetHorizontalMerging(definition->HorizontalMerging());
    cell->Properties().TdxTableCellProperties::CopyFrom(*definition);
  }
}

void TdxRtfTableRowController::AssignLastRowAsCurrent() {
  TdxRtfTable* table = FTableController.CurrentTable();
  FCurrentRow = table ? table->Rows().Last() : nullptr;
  if (FCurrentRow)
    FCellController.AssignLastCellAsCurrent();
  else if (table)
    StartNewRow();
}

bool TdxRtfTableRowController::IsCurrentRowNotComplete() const {
  return FCurrentRow && !RowIsInTable(FCurrentRow) &&
         (FCurrentRow->Cells().Count() > 0 || FCellController.IsCurrentCellNotComplete());
}

bool TdxRtfTableRowController::IsCurrentRowValid() const {
  return RowIsInTable(FCurrentRow) && FCurrentRow->Cells().Count() > 0;
}

void TdxRtfTableRowController::Reset() {
  FCurrentRow = nullptr;
  FCellController.Reset();
}

TdxRtfTableController::TdxRtfTableController(TdxRtfTableReader& AReader)
    : FReader(AReader), FRowController(std::make_unique<TdxRtfTableRowController>(*this)) {}

TdxRtfTableController::~TdxRtfTableController() = default;

std::unique_ptr<TdxRtfTableRowController> TdxRtfTableController::CreateRowController() {
  return std::make_unique<TdxRtfTableRowController>(*this);
}

void TdxRtfTableController::StartNewTable() {
  TdxRtfTableCell* parent = FRowController->CellController().CurrentCell();
  FCurrentTable =
      FReader.AddTableObject(std::make_unique<TdxRtfTable>(FReader.PieceTable(), parent));
  if (parent) {
    std::unique_ptr<TdxRtfTableCollection>& nested = FReader.ParentCellMap()[parent];
    if (!nested)
      nested = std::make_unique<TdxRtfTableCollection>();
    nested->Add(FCurrentTable);
  }
  FReader.Tables().Add(FCurrentTable);
  FRowController->StartNewRow();
}

void TdxRtfTableController::ChangeTable(int32_t ANestingLevel) {
  const int32_t level = std::min(ANestingLevel, ReaderLimits::TableDepth);
  const int32_t delta = level - (FCurrentTable ? FCurrentTable->NestingLevel() : 0);
  if (delta > 0)
    PushNestedTables(delta);
  else if (delta < 0)
    PopParentTable(delta);
  else {
    FinishTable();
    StartNewTable();
  }
}

void TdxRtfTableController::FinishTable() {
  FRowController->CellController().FinishCell();
  FRowController->AddCurrentRow();
}

void TdxRtfTableController::PushNestedTables(int32_t ACount) {
  for (int32_t i = 0; i < ACount; ++i) {
    FinishTable();
    FReader.TableStack().push_back(std::make_unique<TdxRtfTableState>(FCurrentTable, FReader));
    StartNewTable();
  }
}

void TdxRtfTableController::PopParentTable(int32_t ADepth) {
  std::vector<std::unique_ptr<TdxRtfTableState>>& stack = FReader.TableStack();
  std::unique_ptr<TdxRtfTableState> state;
  for (int32_t i = 0; i < -ADepth && !stack.empty(); ++i) {
    state = std::move(stack.back());
    stack.pop_back();
  }
  if (!state)
    return;
  FCurrentTable = state->Table();
  FReader.RestoreProperties(*state);
  FRowController->AssignLastRowAsCurrent();
}

void TdxRtfTableController::Reset() {
  FCurrentTable = nullptr;
  FRowController->Reset();
}

TdxRtfTableState::TdxRtfTableState(TdxRtfTable* ATable, TdxRtfTableReader& AReader)
    : FTable(ATable), FTableProperties(&AReader.TableProperties()),
      FRowProperties(&AReader.RowProperties()),
      FCellPropertiesCollection(&AReader.CellPropertiesCollection()) {}

// ---- States -----------------------------------------------------------------------

TdxRtfImporter& TdxRtfTableReaderStateBase::Importer() const {
  return FReader.Importer();
}

TdxRtfTableController& TdxRtfTableReaderStateBase::TableController() const {
  return FReader.TableController();
}

TdxRtfTableReaderStateBase& TdxNoTableRtfTableReaderState::ChangeToTableState() {
  TdxRtfTableReader& reader = Reader();
  reader.ChangeState(std::make_unique<TdxTableRtfTableManagerState>(reader));
  return reader.State();
}

// Table keywords that make no sense where they stand are passed over, as
// the peer does: one stray row end or damaged row definition must not refuse
// a whole file. Outside a table, nested table properties and row ends
// describe nothing.
void TdxNoTableRtfTableReaderState::OnStartNestedTableProperties() {}

void TdxNoTableRtfTableReaderState::OnEndParagraph(const TdxRtfParagraphFormattingInfo& AInfo) {
  if (AInfo.FInTableParagraph)
    ChangeToTableState().OnEndParagraph(AInfo);
}

void TdxNoTableRtfTableReaderState::OnEndRow() {}

void TdxNoTableRtfTableReaderState::OnEndCell() {
  ChangeToTableState().OnEndCell();
}

void TdxNoTableRtfTableReaderState::OnEndNestedRow() {}

void TdxNoTableRtfTableReaderState::OnEndNestedCell() {
  ChangeToTableState().OnEndNestedCell();
}

TdxTableRtfTableManagerState::TdxTableRtfTableManagerState(TdxRtfTableReader& AReader)
    : TdxRtfTableReaderStateBase(AReader) {
  TableController().StartNewTable();
}

void TdxTableRtfTableManagerState::OnEndParagraph(const TdxRtfParagraphFormattingInfo& AInfo) {
  TdxRtfTableRowController& rows = TableController().RowController();
  const bool rowWantsMoreCells =
      rows.IsCurrentRowValid() &&
      rows.CurrentRow()->Cells().Count() < Reader().CellPropertiesCollection().Count();
  if (AInfo.FInTableParagraph || AInfo.FNestingLevel > 0 || rows.IsCurrentRowNotComplete() ||
      rowWantsMoreCells) {
    ProcessTableParagraph(AInfo.FNestingLevel);
    return;
  }
  RemoveEmptyRows();
  // Frees this state: nothing of it is touched afterwards.
  Reader().ResetState();
}

// A row end of the other kind (a top-level one inside a nested table, a
// nested one in a top-level table) ends the row being read.
void TdxTableRtfTableManagerState::OnEndRow() {
  EndRowCore();
}

void TdxTableRtfTableManagerState::OnEndCell() {
  EndCellCore(1);
}

void TdxTableRtfTableManagerState::OnEndNestedRow() {
  EndRowCore();
}

void TdxTableRtfTableManagerState::OnEndNestedCell() {
  EndCellCore(Importer().Position().ParagraphFormattingInfo().FNestingLevel);
}

void TdxTableRtfTableManagerState::OnTableRowDefaults() {
  if (Reader().IsNestedTablePropertiesReading())
    return;
  TdxRtfTable* table = TableController().CurrentTable();
  if (table && table->NestingLevel() > 1)
    TableController().ChangeTable(1);
}

void TdxTableRtfTableManagerState::RemoveEmptyRows() {
  TdxRtfTable* table = TableController().CurrentTable();
  TdxRtfTableRowCollection& rows = table->Rows();
  while (rows.Count() > 0 && rows.Last()->Cells().Count() == 0)
    rows.RemoveLast();
  if (rows.Count() == 0)
    Reader().Tables().Remove(table);
}

void TdxTableRtfTableManagerState::ProcessTableParagraph(int32_t ANestingLevel) {
  TdxRtfTableController& controller = TableController();
  if (ANestingLevel != controller.CurrentTable()->NestingLevel())
    controller.ChangeTable(ANestingLevel);
  controller.RowController().CellController().SetParagraphIndex(
      Importer().Position().ParagraphIndex());
}

// Paragraphs ended after the row's last cell end make one more cell of the
// row: left out of it, they would stand inside the table but in no cell.
void TdxTableRtfTableManagerState::EndRowCore() {
  TdxRtfTableRowController& rows = TableController().RowController();
  if (rows.CellController().IsCurrentCellNotComplete())
    rows.CellController().FinishCell();
  rows.FinishRow();
  rows.StartNewRow();
}

void TdxTableRtfTableManagerState::EndCellCore(int32_t ANestingLevel) {
  ProcessTableParagraph(ANestingLevel);
  TdxRtfTableCellController& cells = TableController().RowController().CellController();
  cells.FinishCell();
  cells.StartNewCell();
}

// ---- Reader ---------------------------------------------------------------------------

TdxRtfTableReader::TdxRtfTableReader(TdxRtfImporter& AImporter, TdxPieceTable* APieceTable)
    : FImporter(AImporter), FPieceTable(APieceTable) {
  FState = std::make_unique<TdxNoTableRtfTableReaderState>(*this);
  FTableController = CreateTableController();
  ResetProperties();
}

TdxRtfTableReader::~TdxRtfTableReader() {
  FState.reset();
  FTableStack.clear();
  FParentCellMap.clear();
  FTableController.reset();
  // Later objects may refer to earlier ones: free the newest first.
  while (!FTableObjectsCollection.empty())
    FTableObjectsCollection.pop_back();
}

TdxDocumentModel* TdxRtfTableReader::DocumentModel() const {
  return FImporter.DocumentModel();
}

std::unique_ptr<TdxRtfTableController> TdxRtfTableReader::CreateTableController() {
  return std::make_unique<TdxRtfTableController>(*this);
}

TdxRtfTableProperties& TdxRtfTableReader::TableProperties() {
  if (!FTableProperties)
    FTableProperties = AddTableObject(std::make_unique<TdxRtfTableProperties>(FPieceTable));
  return *FTableProperties;
}

TdxRtfTableRowProperties& TdxRtfTableReader::RowProperties() {
  if (!FRowProperties)
    FRowProperties = AddTableObject(std::make_unique<TdxRtfTableRowProperties>(FPieceTable));
  return *FRowProperties;
}

TdxRtfTableCellProperties& TdxRtfTableReader::CellProperties() {
  return FCellProperties ? *FCellProperties : CreateCellProperties();
}

TdxRtfTableCellProperties& TdxRtfTableReader::CreateCellProperties() {
  FCellProperties = AddTableObject(std::make_unique<TdxRtfTableCellProperties>(FPieceTable, this));
  return *FCellProperties;
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxRtfTableReader::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) {
  return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, AProperties);
}

void TdxRtfTableReader::OnEndParagraph() {
  FState->OnEndParagraph(FImporter.Position().ParagraphFormattingInfo());
}

void TdxRtfTableReader::OnEndCell() {
  FState->OnEndCell();
}

void TdxRtfTableReader::OnEndNestedCell() {
  FState->OnEndNestedCell();
}

void TdxRtfTableReader::OnEndRow() {
  FState->OnEndRow();
}

void TdxRtfTableReader::OnEndNestedRow() {
  FIsNestedTablePropertiesReading = false;
  FState->OnEndNestedRow();
}

void TdxRtfTableReader::OnStartNestedTableProperties() {
  FState->OnStartNestedTableProperties();
  // Outside a table they are passed over, and the next row definition is
  // no nested one.
  FIsNestedTablePropertiesReading = FTableController->CurrentTable() != nullptr;
}

void TdxRtfTableReader::OnTableRowDefaults() {
  FState->OnTableRowDefaults();
  ResetProperties();
}

void TdxRtfTableReader::OnCellxProperty(int32_t AValue) {
  TdxRtfTableCellProperties& properties = CellProperties();
  properties.SetRight(AValue);
  if (FCellPropertiesCollection->Last() != &properties)
    FCellPropertiesCollection->Add(&properties);
  CreateCellProperties();
  FProcessedBorder = nullptr;
}

void TdxRtfTableReader::ChangeState(std::unique_ptr<TdxRtfTableReaderStateBase> ANewState) {
  FState = std::move(ANewState);
}

void TdxRtfTableReader::ResetState() {
  ChangeState(std::make_unique<TdxNoTableRtfTableReaderState>(*this));
  // The table has ended: no enclosing table waits to be returned to.
  FTableStack.clear();
  FTableController->Reset();
}

void TdxRtfTableReader::ResetProperties() {
  FTableProperties = nullptr;
  FRowProperties = nullptr;
  FCellPropertiesCollection =
      AddTableObject(std::make_unique<TdxRtfTableCellPropertiesCollection>());
  FCellProperties = nullptr;
  FProcessedBorder = nullptr;
}

void TdxRtfTableReader::RestoreProperties(const TdxRtfTableState& AState) {
  FTableProperties = AState.TableProperties();
  FRowProperties = AState.RowProperties();
  FCellPropertiesCollection = AState.CellPropertiesCollection();
  FCellProperties = FCellPropertiesCollection->Last();
  if (!FCellProperties)
    CreateCellProperties();
}

namespace {

// The cells holding a paragraph, outermost first; nil at the top level.
std::vector<TdxTableCell*> CellPath(TdxTableCell* ACell, int32_t ATableCount) {
  std::vector<TdxTableCell*> path;
  for (TdxTableCell* cell = ACell; cell && static_cast<int32_t>(path.size()) <= ATableCount;
       cell = cell->Table()->ParentCell())
    path.push_back(cell);
  std::reverse(path.begin(), path.end());
  return path;
}

// Takes out the tables that cannot be walked or written back, their
// paragraphs staying ordinary text (the tables nested in them move up to
// their place); whether there were any. A sound table holds paragraphs of
// the piece table in its cells, in document order, and is not its own
// ancestor: damaged rows and nesting marks can build tables that are
// neither, and the layout and the writers walk such tables for ever. (A
// nested table wider than its parent cell is damaged too, but every walk
// copes with it.)
bool RemoveUnsoundTables(TdxPieceTable* APieceTable) {
  TdxTableCollection* tables = APieceTable->Tables();
  if (tables->Count() == 0)
    return false;
  const int32_t paragraphs = APieceTable->Paragraphs()->Count();
  std::unordered_set<TdxTable*> unsound;
  for (int32_t i = 0; i < tables->Count(); ++i) {
    TdxTable* table = tables->GetTable(i);
    int32_t last = -1;
    bool sound = true;
    for (int32_t r = 0; sound && r < table->Rows().Count(); ++r)
      for (int32_t c = 0; sound && c < table->Rows()[r]->Cells().Count(); ++c) {
        TdxTableCell* cell = table->Rows()[r]->Cells()[c];
        const int32_t start = cell->StartParagraphIndex();
        const int32_t end = cell->EndParagraphIndex();
        sound = start > last && end >= start && end < paragraphs;
        last = end;
      }
    int32_t depth = 0;
    for (TdxTableCell* parent = table->ParentCell(); sound && parent;
         parent = parent->Table()->ParentCell())
      sound = ++depth <= tables->Count();
    if (!sound || last < 0)
      unsound.insert(table);
  }
  // A field that begins in a cell ends in it, and one that begins outside
  // every table ends outside them: damaged groups can leave one that starts
  // in a cell and ends in another cell or past the table (or the other way
  // round), which no writer can put back as it was read, so that the saved
  // file would not open again. The tables between the cell both ends share
  // and either end go.
  TdxTableCellsManager* cells = APieceTable->TableCellsManager();
  const auto pathOfRun = [&](int32_t ARunIndex) {
    return CellPath(cells->GetCellByParagraphIndex(
                        APieceTable->Runs()->GetItem(ARunIndex)->Paragraph()->Index()),
                    tables->Count());
  };
  for (int32_t i = 0; i < APieceTable->Fields()->Count(); ++i) {
    TdxField* field = APieceTable->Fields()->GetItem(i);
    const std::vector<TdxTableCell*> first = pathOfRun(field->FirstRunIndex());
    const std::vector<TdxTableCell*> last = pathOfRun(field->LastRunIndex());
    size_t shared = 0;
    while (shared < first.size() && shared < last.size() && first[shared] == last[shared])
      ++shared;
    for (const std::vector<TdxTableCell*>* path : {&first, &last})
      for (size_t k = shared; k < path->size(); ++k)
        unsound.insert((*path)[k]->Table());
  }
  if (unsound.empty())
    return false;
  // Each kept table's nearest kept ancestor cell, which the removals make
  // its parent.
  std::unordered_map<TdxTable*, TdxTableCell*> parents;
  for (int32_t i = 0; i < tables->Count(); ++i) {
    TdxTable* table = tables->GetTable(i);
    if (unsound.count(table))
      continue;
    TdxTableCell* parent = table->ParentCell();
    for (int32_t depth = 0; parent && unsound.count(parent->Table()) && depth <= tables->Count();
         ++depth)
      parent = parent->Table()->ParentCell();
    parents[table] = parent;
  }
  // From the last on: a removal moves only the tables after it. The cells
  // manager moves the nested tables up; the tables stay alive until every
  // kept table's parent is settled.
  // The cells of a damaged table can stand where no removal by range finds
  // them: the manager forgets them wherever they are.
  std::unordered_set<const TdxTableCell*> doomed;
  for (TdxTable* table : unsound)
    table->ForEachCell([&doomed](TdxTableCell* ACell) { doomed.insert(ACell); });
  cells->RemoveCells(doomed);
  std::vector<std::unique_ptr<TdxTable>> removed;
  for (int32_t i = tables->Count() - 1; i >= 0; --i) {
    TdxTable* table = tables->GetTable(i);
    if (unsound.count(table)) {
      tables->Remove(table->Index());
      removed.emplace_back(table);
    }
  }
  std::vector<std::pair<int32_t, TdxTable*>> byDepth;
  for (const auto& [table, parent] : parents) {
    if (table->ParentCell() != parent)
      table->SetParentCell(parent);
    int32_t depth = 0;
    for (TdxTableCell* cell = parent; cell && depth <= tables->Count();
         cell = cell->Table()->ParentCell())
      ++depth;
    byDepth.emplace_back(depth, table);
  }
  std::sort(byDepth.begin(), byDepth.end(),
            [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& entry : byDepth)
    entry.second->RecalcNestedLevel();
  return true;
}

} // namespace

void TdxRtfTableReader::InsertTables() {
  if (FTables.Count() == 0)
    return;
  if (DocumentModel()->DocumentCapabilities()->TablesAllowed()) {
    TdxRtfDocumentImporterOptions* options = FImporter.Options();
    TdxRtfTableConverter converter(*this);
    converter.ConvertTables(FTables, options && options->CopySingleCellAsText());
    if (RemoveUnsoundTables(PieceTable()) || converter.LeftOutTables())
      DocumentModel()->InternalAPI()->AddLoadWarning(GetResString(sdxRichEditRtfTableLeftOut));
    // Merges that continue nothing end before the repair, which would
    // start a merge at them.
    const bool unsound = TdxRtfImporter::CheckTablesCellMerging(*PieceTable());
    if (EndMergesOverText(*PieceTable()) || unsound)
      DocumentModel()->InternalAPI()->AddLoadWarning(CellMergeLeftOutWarning());
  }
  FTables.Clear();
}

} // namespace zendrel
