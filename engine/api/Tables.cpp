/*
 * Presents the model's tables, rows and cells as counted API objects, which can outlive what they
 * stand for. The document's table collection holds wrappers in model order and marks one invalid
 * when its table goes; rows and cells are wrapped on demand and found again by index. Calls reach
 * the model through CheckedTable, ModelRow and ModelCell, which raise for a deleted element.
 * Structural edits run in a model update scope, and their results are looked up afterwards.
 * Setters write to the element's own properties, even where the getter reads the value in effect.
 */
#include "engine/api/Tables.h"

#include <algorithm>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/Positions.h"
#include "engine/api/StyleApi.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/server/DocumentServer.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"

namespace zendrel {

namespace {

[[noreturn]] void RaiseArgumentOutOfRange() {
  throw EArgumentOutOfRangeException(u"Argument out of range");
}

// The cast carries the number over unchanged, so the two enums must keep equal values for equal
// members. A member added to one alone would silently map to a wrong or unnamed value.
// ModelWidthType relies on the same rule.
TdxRichEditWidthType ApiWidthType(TdxWidthUnitType AType) {
  return static_cast<TdxRichEditWidthType>(AType);
}

TdxWidthUnitType ModelWidthType(TdxRichEditWidthType AType) {
  return static_cast<TdxWidthUnitType>(AType);
}

// A range over whole paragraphs, from the first one's start to behind the
// last one's mark, less AShorterBy characters at the end.
IntfPtr<IdxRichEditDocumentRange> ParagraphsRange(TdxNativeSubDocument* ADocument, int32_t AFirst,
                                                  int32_t ALast, int32_t AShorterBy = 0) {
  TdxParagraphBaseCollection* paragraphs = ADocument->PieceTable()->Paragraphs();
  const int32_t start = paragraphs->GetItemBase(AFirst)->LogPosition();
  // EndLogPosition is the last position inside the paragraph, hence the + 1. With a first
  // paragraph starting at 10 and a last one ending at 24, end is 25 and the range is 15 characters
  // long; with AShorterBy 1 it is 14.
  const int32_t end = paragraphs->GetItemBase(ALast)->EndLogPosition() + 1 - AShorterBy;
  // Clamped so that AShorterBy cannot give a negative length; the range is then empty and sits at
  // start.
  return ADocument->CreateRangeCore(start, std::max(end - start, 0));
}

} // namespace

// ---- The table ------------------------------------------------------------------------

class TdxNativeTable::TBatchUpdateHandler : public NonCountedObject, public IdxBatchUpdateHandler {
public:
  explicit TBatchUpdateHandler(TdxNativeTable* ATable) : FTable(ATable) {}

  // The helper does the counting, so only the outermost begin and end of a nested batch reach the
  // model: one BeginUpdate here is matched by one EndUpdate in Close.
  void OnFirstBeginUpdate() override { FTable->FModel->BeginUpdate(); }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override { Close(); }
  void OnCancelUpdate() override {}
  // Cancelling rolls nothing back in this handler: the model update is closed just as at a normal
  // end.
  void OnLastCancelUpdate() override { Close(); }

private:
  // The model update closes first, whatever became of the table (and of
  // its sub-document).
  void Close() {
    FTable->FModel->EndUpdate();
    // Raises if the table was deleted inside the batch, so the caller learns of it from the call
    // that ends the batch. Placed before the line above, the raise would skip it and leave the
    // model's update open.
    FTable->Validate();
  }

  TdxNativeTable* FTable;
};

// FModel is fetched now and kept, so a batch can be closed without going through FDocument. The
// helper gets the handler's raw pointer, so the handler has to be declared ahead of it in the
// class: members are initialised in declaration order, whatever this list says.
TdxNativeTable::TdxNativeTable(TdxNativeSubDocument* ADocument, TdxTable* ATable)
    : FDocument(ADocument), FModel(ADocument->DocumentModel()), FTable(ATable),
      FBatchUpdateHandler(std::make_unique<TBatchUpdateHandler>(this)),
      FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(FBatchUpdateHandler.get())) {}

TdxNativeTable::~TdxNativeTable() {
  // The helper goes first, since it was built on a plain pointer to the handler.
  FBatchUpdateHelper.reset();
  FBatchUpdateHandler.reset();
}

void TdxNativeTable::Validate() {
  if (!FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedTableError));
}

// The way to the model table for the methods below. The wrapper can outlive the table, so FTable
// must not be followed without the check made here.
TdxTable* TdxNativeTable::CheckedTable() {
  Validate();
  return FTable;
}

bool TdxNativeTable::IsUpdateLocked() {
  return FBatchUpdateHelper->IsUpdateLocked();
}

void TdxNativeTable::BeginUpdate() {
  // A deleted table opens no model update; one deleted inside the batch
  // still closes it.
  if (!FBatchUpdateHelper->IsUpdateLocked())
    Validate();
  FBatchUpdateHelper->BeginUpdate();
}

void TdxNativeTable::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}

void TdxNativeTable::CancelUpdate() {
  FBatchUpdateHelper->CancelUpdate();
}

IntfPtr<IdxRichEditTableRow> TdxNativeTable::RowAt(int32_t AIndex) {
  TdxTable* table = CheckedTable();
  // An index outside the rows gives nil, not an error. The collection's GetItem turns that into a
  // raise, while First, Last and Next pass the nil on to the caller.
  if (AIndex < 0 || AIndex >= table->Rows().Count())
    return nullptr;
  auto it = FRows.find(AIndex);
  // A known row is reused while it still passes its check, so asking twice for the same row gives
  // the same object. The entry goes away when the row's destructor calls ForgetRow.
  if (it != FRows.end() && it->second->CheckValid())
    return IntfPtr<IdxRichEditTableRow>(it->second);
  auto* row = new TdxNativeTableRow(this, AIndex);
  // This also replaces an entry whose row has become invalid. A caller may still hold that old
  // object, so its destructor can run much later.
  FRows[AIndex] = row;
  return IntfPtr<IdxRichEditTableRow>(row);
}

void TdxNativeTable::ForgetRow(int32_t AIndex, TdxNativeTableRow* ARow) {
  auto it = FRows.find(AIndex);
  // A row erases just its own entry. Say row 2 was found invalid after the table shrank, the table
  // grew again and RowAt(2) stored a new object: when the old one dies, the comparison keeps the
  // new entry in the map.
  if (it != FRows.end() && it->second == ARow)
    FRows.erase(it);
}

IntfPtr<IdxRichEditTableRowCollection> TdxNativeTable::Rows() {
  Validate();
  return IntfPtr<IdxRichEditTableRowCollection>(new TdxNativeTableRowCollection(this));
}

IntfPtr<IdxRichEditTableRow> TdxNativeTable::FirstRow() {
  return Rows()->First();
}

IntfPtr<IdxRichEditTableRow> TdxNativeTable::LastRow() {
  return Rows()->Last();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTable::GetItem(int32_t ARow, int32_t AColumn) {
  // A bad row index raises in the row collection and a bad column in the cell collection. AColumn
  // counts cells, not grid columns: if the first cell spans two grid columns, column 1 is the cell
  // right after it.
  return Rows()->GetItem(ARow)->Cells()->GetItem(AColumn);
}

IntfPtr<IdxRichEditTableCell> TdxNativeTable::Cell(int32_t ARow, int32_t AColumn) {
  return GetItem(ARow, AColumn);
}

// Makes the getter and setter for one side. The getter asks the table for its margin, while the
// setter writes to the margins in the table's own properties. The name doubles as the argument
// name passed along with the value: putting u"" in front of #Name makes the joined literal a
// char16_t one, so BottomPadding arrives as u"BottomPadding".
#define ZENDREL_API_TABLE_PADDING(Name, Side)                                                      \
  float TdxNativeTable::Name() {                                                                   \
    return FDocument->GetWidthUnitFixedValue(*CheckedTable()->Side##Margin());                     \
  }                                                                                                \
  void TdxNativeTable::Set##Name(float AValue) {                                                   \
    FDocument->SetWidthUnitFixedValue(*CheckedTable()->TableProperties()->CellMargins()->Side(),   \
                                      AValue, u"" #Name);                                          \
  }
ZENDREL_API_TABLE_PADDING(BottomPadding, Bottom)
ZENDREL_API_TABLE_PADDING(LeftPadding, Left)
ZENDREL_API_TABLE_PADDING(RightPadding, Right)
ZENDREL_API_TABLE_PADDING(TopPadding, Top)
#undef ZENDREL_API_TABLE_PADDING

float TdxNativeTable::Indent() {
  return FDocument->GetWidthUnitFixedValue(*CheckedTable()->TableIndent());
}

void TdxNativeTable::SetIndent(float AValue) {
  FDocument->SetWidthUnitFixedValue(*CheckedTable()->TableProperties()->TableIndent(), AValue,
                                    u"Indent");
}

float TdxNativeTable::TableCellSpacing() {
  return FDocument->GetWidthUnitFixedValue(*CheckedTable()->CellSpacing());
}

void TdxNativeTable::SetTableCellSpacing(float AValue) {
  FDocument->SetWidthUnitFixedValue(*CheckedTable()->TableProperties()->CellSpacing(), AValue,
                                    u"TableCellSpacing");
}

float TdxNativeTable::PreferredWidth() {
  // Not the fixed-value call used for indent and padding: a preferred width comes with a type that
  // says how its number is to be read.
  return FDocument->GetWidthValue(*CheckedTable()->PreferredWidth());
}

void TdxNativeTable::SetPreferredWidth(float AValue) {
  FDocument->SetWidthValue(*CheckedTable()->TableProperties()->PreferredWidth(), AValue,
                           u"PreferredWidth");
}

TdxRichEditWidthType TdxNativeTable::PreferredWidthType() {
  return ApiWidthType(CheckedTable()->PreferredWidth()->Type());
}

void TdxNativeTable::SetPreferredWidthType(TdxRichEditWidthType AValue) {
  CheckedTable()->TableProperties()->PreferredWidth()->SetType(ModelWidthType(AValue));
}

void TdxNativeTable::SetPreferredWidth(float AWidth, TdxRichEditWidthType AWidthType) {
  // The type goes first, so that the unit handed to SetWidthValue already carries the new type
  // when the number is written. In the other order the number would be handled under the old type.
  SetPreferredWidthType(AWidthType);
  SetPreferredWidth(AWidth);
}

TdxRichEditTableRowAlignment TdxNativeTable::TableAlignment() {
  return CheckedTable()->TableAlignment();
}

void TdxNativeTable::SetTableAlignment(TdxRichEditTableRowAlignment AValue) {
  CheckedTable()->TableProperties()->SetTableAlignment(AValue);
}

TdxRichEditTableLayoutType TdxNativeTable::TableLayout() {
  return CheckedTable()->TableLayout();
}

void TdxNativeTable::SetTableLayout(TdxRichEditTableLayoutType AValue) {
  CheckedTable()->TableProperties()->SetTableLayout(AValue);
}

TdxRichEditTableLookTypes TdxNativeTable::TableLook() {
  return CheckedTable()->TableLook();
}

void TdxNativeTable::SetTableLook(TdxRichEditTableLookTypes AValue) {
  CheckedTable()->SetTableLook(AValue);
}

TdxAlphaColor TdxNativeTable::TableBackgroundColor() {
  return CheckedTable()->BackgroundColor();
}

namespace {

class TdxCellBackgroundSetter : public NonCountedObject,
                                public TdxRichEditTableCellProcessorDelegate {
public:
  // Lives on the caller's stack for a single ForEachCell run, which is why it derives from
  // NonCountedObject: no reference count may try to free it.
  explicit TdxCellBackgroundSetter(TdxAlphaColor AColor) : FColor(AColor) {}
  void Invoke(IdxRichEditTableCell* ACell, int32_t, int32_t) override {
    ACell->SetBackgroundColor(FColor);
  }

private:
  TdxAlphaColor FColor;
};

} // namespace

void TdxNativeTable::SetTableBackgroundColor(TdxAlphaColor AValue) {
  TdxTable* table = CheckedTable();
  // One update spans the table's own colour and the loop over the cells, so the model does not go
  // through a separate update for each cell. The cells are written too, because each has a
  // background property of its own.
  TdxModelUpdateScope update(FDocument->DocumentModel());
  table->TableProperties()->SetBackgroundColor(AValue);
  TdxCellBackgroundSetter setter(AValue);
  ForEachCell(setter);
}

int32_t TdxNativeTable::NestingLevel() {
  return CheckedTable()->NestedLevel();
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeTable::Range() {
  TdxTable* table = CheckedTable();
  return ParagraphsRange(FDocument, table->StartParagraphIndex(), table->EndParagraphIndex());
}

IntfPtr<IdxRichEditTableCell> TdxNativeTable::ParentCell() {
  // A table that is not nested has no parent cell and gives nil.
  TdxTableCell* parent = CheckedTable()->ParentCell();
  if (!parent)
    return nullptr;
  auto* tables = NativeObjectOf<TdxNativeTableCollection>(FDocument->Tables());
  // The enclosing table's wrapper is looked up, not made, so the cell returned belongs to the same
  // table object that the collection hands out. MergeCells depends on that identity. Without a
  // wrapper the result is nil.
  TdxNativeTable* owner = tables ? tables->Find(parent->Table()) : nullptr;
  return owner ? owner->GetItem(parent->RowIndex(), parent->IndexInRow()) : nullptr;
}

IntfPtr<IdxRichEditTableStyle> TdxNativeTable::Style() {
  TdxTable* table = CheckedTable();
  // The table styles are kept by the owner document, not by the sub-document, so the lookup goes
  // there. With no owner, or no native style collection, the result is nil.
  TdxNativeDocument* owner = FDocument->GetOwnerDocument();
  auto* styles =
      owner ? NativeObjectOf<TdxNativeTableStyleCollection>(owner->TableStyles()) : nullptr;
  return styles ? styles->GetStyle(table->TableStyle()) : nullptr;
}

void TdxNativeTable::SetStyle(const IntfPtr<IdxRichEditTableStyle>& AValue) {
  TdxTable* table = CheckedTable();
  auto* style = NativeObjectOf<TdxNativeTableStyle>(AValue);
  // A nil or unknown style gives -1, which the model refuses.
  table->SetStyleIndex(
      style ? FDocument->DocumentModel()->TableStyles()->IndexOf(style->InnerStyle()) : -1);
}

void TdxNativeTable::MergeCells(const IntfPtr<IdxRichEditTableCell>& AMergeFrom,
                                const IntfPtr<IdxRichEditTableCell>& AMergeTo) {
  TdxTable* table = CheckedTable();
  auto* from = NativeObjectOf<TdxNativeTableCell>(AMergeFrom);
  auto* to = NativeObjectOf<TdxNativeTableCell>(AMergeTo);
  // Cells of another table, of another implementation or none at all are
  // refused before anything changes.
  if (!from || from->NativeRow()->NativeTable() != this)
    RaiseInvalidArgument(u"AMergeFrom", from ? u"" : u"nil");
  // The table is compared by wrapper, so a cell obtained through a table object that the
  // collection has since replaced is refused as well.
  if (!to || to->NativeRow()->NativeTable() != this)
    RaiseInvalidArgument(u"AMergeTo", to ? u"" : u"nil");
  // ModelCell raises for a cell that has been deleted. Like the checks above, this happens before
  // the update opens.
  TdxTableCell* first = from->ModelCell();
  TdxTableCell* last = to->ModelCell();
  TdxTableCellSelectionCalculator calculator(FDocument->PieceTable());
  RefPtr<TdxSelectedCellsCollection> cells(calculator.Calculate(first, last, false));
  (void)table;
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FDocument->PieceTable()->MergeCells(cells.Get());
}

void TdxNativeTable::ForEachRow(TdxRichEditTableRowProcessorDelegate& ARowProcessor) {
  IntfPtr<IdxRichEditTableRowCollection> rows = Rows();
  // Read once before the loop. A processor that deletes rows makes GetItem raise later on: with 3
  // rows and one deleted at i = 0, index 2 is gone by the time the loop gets there. Rows that push
  // the total past the old count are not all visited.
  const int32_t count = rows->Count();
  for (int32_t i = 0; i < count; ++i)
    ARowProcessor.Invoke(rows->GetItem(i).Get(), i);
}

void TdxNativeTable::ForEachCell(TdxRichEditTableCellProcessorDelegate& ACellProcessor) {
  IntfPtr<IdxRichEditTableRowCollection> rows = Rows();
  const int32_t rowCount = rows->Count();
  for (int32_t i = 0; i < rowCount; ++i) {
    IntfPtr<IdxRichEditTableCellCollection> cells = rows->GetItem(i)->Cells();
    // Counted anew for each row, as rows may differ in their number of cells. The j passed on is
    // the cell's place in its row, not its grid column.
    const int32_t cellCount = cells->Count();
    for (int32_t j = 0; j < cellCount; ++j)
      ACellProcessor.Invoke(cells->GetItem(j).Get(), i, j);
  }
}

void TdxNativeTable::Reset() {
  CheckedTable()->TableProperties()->ResetAllUse();
}

void TdxNativeTable::Reset(TdxRichEditTablePropertiesMask AMask) {
  // ResetUse works on the model's option set, so the API mask has to be translated before it is
  // passed on.
  CheckedTable()->TableProperties()->ResetUse(TdxNativeProperties::ApiMaskToModelMask(AMask));
}

// ---- Rows -----------------------------------------------------------------------------

TdxNativeTableRow::TdxNativeTableRow(TdxNativeTable* ATable, int32_t ARowIndex)
    : FTable(ATable), FRowIndex(ARowIndex) {}

TdxNativeTableRow::~TdxNativeTableRow() {
  FTable->ForgetRow(FRowIndex, this);
}

bool TdxNativeTableRow::CheckValid() {
  // Once false it stays false: a wrapper found invalid is not revived when the table grows again.
  // The table's IsValid stands first, and the short circuit keeps ModelTable from being followed
  // for a deleted table.
  if (FIsValid)
    FIsValid = FTable->IsValid() && FRowIndex < FTable->ModelTable()->Rows().Count();
  return FIsValid;
}

TdxTableRow* TdxNativeTableRow::ModelRow() {
  // Comes before the row's own check, so a deleted table is reported as such and not as a deleted
  // row.
  TdxTable* table = FTable->CheckedTable();
  if (!CheckValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedTableRowError));
  // Looked up by index at each call, so the wrapper stands for a place in the table. With rows 0,
  // 1 and 2 and row 0 deleted, wrapper 1 reads the row that used to be at 2, and wrapper 2 raises.
  return table->Rows()[FRowIndex];
}

// Works as RowAt does, one level down: nil for an index outside the row, the known wrapper while
// it is valid, a new one otherwise. ModelRow comes first, so a deleted row raises instead of
// giving nil.
IntfPtr<IdxRichEditTableCell> TdxNativeTableRow::CellAt(int32_t AIndex) {
  TdxTableRow* row = ModelRow();
  if (AIndex < 0 || AIndex >= row->Cells().Count())
    return nullptr;
  auto it = FCells.find(AIndex);
  if (it != FCells.end() && it->second->CheckValid())
    return IntfPtr<IdxRichEditTableCell>(it->second);
  auto* cell = new TdxNativeTableCell(this, AIndex);
  FCells[AIndex] = cell;
  return IntfPtr<IdxRichEditTableCell>(cell);
}

void TdxNativeTableRow::ForgetCell(int32_t AIndex, TdxNativeTableCell* ACell) {
  auto it = FCells.find(AIndex);
  if (it != FCells.end() && it->second == ACell)
    FCells.erase(it);
}

IntfPtr<IdxRichEditTableCellCollection> TdxNativeTableRow::Cells() {
  // Called for its check alone: a deleted row raises here and not at the first use of the
  // collection.
  ModelRow();
  return IntfPtr<IdxRichEditTableCellCollection>(new TdxNativeTableCellCollection(this));
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableRow::FirstCell() {
  return Cells()->First();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableRow::LastCell() {
  return Cells()->Last();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableRow::GetItem(int32_t AColumn) {
  return Cells()->GetItem(AColumn);
}

int32_t TdxNativeTableRow::GridAfter() {
  return ModelRow()->GridAfter();
}

int32_t TdxNativeTableRow::GridBefore() {
  return ModelRow()->GridBefore();
}

float TdxNativeTableRow::Height() {
  return FTable->Document()->ModelUnitsToUnits(ModelRow()->Properties()->Height()->Value());
}

void TdxNativeTableRow::SetHeight(float AValue) {
  // Fetched before the value is converted, so a deleted row is reported ahead of a bad height, and
  // the model is written only when both have passed.
  TdxTableRow* row = ModelRow();
  row->Properties()->Height()->SetValue(FTable->Document()->UnitsToModelUnits(AValue, u"Height"));
}

TdxRichEditHeightType TdxNativeTableRow::HeightType() {
  // Casts between the two height enums, which have to agree in their numbers just as the width
  // types do.
  return static_cast<TdxRichEditHeightType>(ModelRow()->Height()->Type());
}

void TdxNativeTableRow::SetHeightType(TdxRichEditHeightType AValue) {
  ModelRow()->Properties()->Height()->SetType(static_cast<TdxHeightUnitType>(AValue));
}

TdxRichEditTableRowAlignment TdxNativeTableRow::TableRowAlignment() {
  return ModelRow()->TableRowAlignment();
}

void TdxNativeTableRow::SetTableRowAlignment(TdxRichEditTableRowAlignment AValue) {
  ModelRow()->Properties()->SetTableRowAlignment(AValue);
}

bool TdxNativeTableRow::IsFirst() {
  ModelRow();
  return FRowIndex == 0;
}

bool TdxNativeTableRow::IsLast() {
  TdxTableRow* row = ModelRow();
  // Compared with the model's present row count, so the answer follows rows added or deleted since
  // this wrapper was made.
  return FRowIndex + 1 == row->Table()->Rows().Count();
}

int32_t TdxNativeTableRow::NestingLevel() {
  ModelRow();
  return FTable->NestingLevel();
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRow::Next() {
  ModelRow();
  // Behind the last row RowAt gets an index equal to the count and gives nil, so a loop over Next
  // ends there.
  return FTable->RowAt(FRowIndex + 1);
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRow::Previous() {
  ModelRow();
  return FRowIndex > 0 ? FTable->RowAt(FRowIndex - 1) : nullptr;
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeTableRow::Range() {
  TdxTableRow* row = ModelRow();
  // Runs from the first paragraph of the first cell to the last paragraph of the last one, so the
  // row must have at least one cell. The cell collection's Delete keeps to this by removing a row
  // together with its only cell.
  return ParagraphsRange(FTable->Document(), row->FirstCell()->StartParagraphIndex(),
                         row->LastCell()->EndParagraphIndex());
}

IntfPtr<IdxRichEditTable> TdxNativeTableRow::Table() {
  // Hands out the table object without a check, even for a deleted row; the table's own methods
  // raise if the table is gone.
  return IntfPtr<IdxRichEditTable>(FTable.Get());
}

void TdxNativeTableRow::Delete() {
  ModelRow();
  // Goes through the collection, so deleting a table's only row takes the table with it.
  FTable->Rows()->Delete(FRowIndex);
}

// ---- Cells ----------------------------------------------------------------------------

TdxNativeTableCell::TdxNativeTableCell(TdxNativeTableRow* ARow, int32_t AColumnIndex)
    : FRow(ARow), FColumnIndex(AColumnIndex) {}

TdxNativeTableCell::~TdxNativeTableCell() {
  FRow->ForgetCell(FColumnIndex, this);
}

TdxNativeSubDocument* TdxNativeTableCell::Document() const {
  return FRow->NativeTable()->Document();
}

bool TdxNativeTableCell::CheckValid() {
  // The row is checked first because its index is used to reach the model row, and && stops there
  // when the row is gone. As with rows, a false answer is final.
  if (FIsValid)
    FIsValid =
        FRow->CheckValid() &&
        FColumnIndex < FRow->NativeTable()->ModelTable()->Rows()[FRow->Index()]->Cells().Count();
  return FIsValid;
}

TdxTableCell* TdxNativeTableCell::ModelCell() {
  // Table, row and cell are checked in that order, so the message names the outermost element that
  // has been deleted.
  TdxTableRow* row = FRow->ModelRow();
  if (!CheckValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedTableCellError));
  return row->Cells()[FColumnIndex];
}

TdxAlphaColor TdxNativeTableCell::BackgroundColor() {
  return ModelCell()->BackgroundColor();
}

void TdxNativeTableCell::SetBackgroundColor(TdxAlphaColor AValue) {
  ModelCell()->Properties()->SetBackgroundColor(AValue);
}

int32_t TdxNativeTableCell::ColumnSpan() {
  return ModelCell()->ColumnSpan();
}

TdxRichEditTableCellVerticalAlignment TdxNativeTableCell::VerticalAlignment() {
  return ApiVerticalAlignment(ModelCell()->VerticalAlignment());
}

void TdxNativeTableCell::SetVerticalAlignment(TdxRichEditTableCellVerticalAlignment AValue) {
  ModelCell()->Properties()->SetVerticalAlignment(ModelVerticalAlignment(AValue));
}

bool TdxNativeTableCell::WordWrap() {
  // The API speaks of wrapping and the model of not wrapping, so the flag is turned round here and
  // again in the setter.
  return !ModelCell()->NoWrap();
}

void TdxNativeTableCell::SetWordWrap(bool AValue) {
  ModelCell()->Properties()->SetNoWrap(!AValue);
}

// Cell version of the padding pair. For Bottom the pasted names are GetActualBottomMargin for
// reading, the margin in effect for this cell, and Bottom on the cell's own margins for writing. A
// value read back can therefore come from elsewhere as long as the cell has none of its own.
#define ZENDREL_API_CELL_PADDING(Name, Side)                                                       \
  float TdxNativeTableCell::Name() {                                                               \
    return Document()->GetWidthUnitFixedValue(*ModelCell()->GetActual##Side##Margin());            \
  }                                                                                                \
  void TdxNativeTableCell::Set##Name(float AValue) {                                               \
    Document()->SetWidthUnitFixedValue(*ModelCell()->Properties()->CellMargins()->Side(), AValue,  \
                                       u"" #Name);                                                 \
  }
ZENDREL_API_CELL_PADDING(BottomPadding, Bottom)
ZENDREL_API_CELL_PADDING(LeftPadding, Left)
ZENDREL_API_CELL_PADDING(RightPadding, Right)
ZENDREL_API_CELL_PADDING(TopPadding, Top)
#undef ZENDREL_API_CELL_PADDING

float TdxNativeTableCell::PreferredWidth() {
  return Document()->GetWidthValue(*ModelCell()->PreferredWidth());
}

void TdxNativeTableCell::SetPreferredWidth(float AValue) {
  Document()->SetWidthValue(*ModelCell()->Properties()->PreferredWidth(), AValue,
                            u"PreferredWidth");
}

TdxRichEditWidthType TdxNativeTableCell::PreferredWidthType() {
  return ApiWidthType(ModelCell()->PreferredWidth()->Type());
}

void TdxNativeTableCell::SetPreferredWidthType(TdxRichEditWidthType AValue) {
  ModelCell()->Properties()->PreferredWidth()->SetType(ModelWidthType(AValue));
}

float TdxNativeTableCell::Height() {
  // Height is a property of the row, so this and the three methods below act on the row: setting
  // it through one cell changes it for its neighbours too.
  return FRow->Height();
}

void TdxNativeTableCell::SetHeight(float AValue) {
  FRow->SetHeight(AValue);
}

TdxRichEditHeightType TdxNativeTableCell::HeightType() {
  return FRow->HeightType();
}

void TdxNativeTableCell::SetHeightType(TdxRichEditHeightType AValue) {
  FRow->SetHeightType(AValue);
}

int32_t TdxNativeTableCell::NestingLevel() {
  ModelCell();
  return FRow->NestingLevel();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCell::Next() {
  ModelCell();
  return FRow->CellAt(FColumnIndex + 1);
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCell::Previous() {
  ModelCell();
  return FColumnIndex > 0 ? FRow->CellAt(FColumnIndex - 1) : nullptr;
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableCell::Row() {
  ModelCell();
  return IntfPtr<IdxRichEditTableRow>(FRow.Get());
}

IntfPtr<IdxRichEditTable> TdxNativeTableCell::Table() {
  return FRow->Table();
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeTableCell::CellRange(int32_t AShorterBy) {
  TdxTableCell* cell = ModelCell();
  return ParagraphsRange(Document(), cell->StartParagraphIndex(), cell->EndParagraphIndex(),
                         AShorterBy);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeTableCell::Range() {
  return CellRange(0);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeTableCell::ContentRange() {
  // Leaves out the last paragraph's mark: a cell over positions 40 to 44 has a Range of 5
  // characters and a ContentRange of 4. A cell with one empty paragraph gives an empty range.
  return CellRange(1);
}

IntfPtr<IdxRichEditTableCellStyle> TdxNativeTableCell::Style() {
  ModelCell();
  return nullptr;
}

void TdxNativeTableCell::SetStyle(const IntfPtr<IdxRichEditTableCellStyle>&) {
  // A sub-document has no cell styles to look the style up in.
  ModelCell()->SetStyleIndex(-1);
}

void TdxNativeTableCell::Split(int32_t ARowCount, int32_t AColumnCount) {
  TdxTableCell* cell = ModelCell();
  TdxNativeSubDocument* document = Document();
  TdxModelUpdateScope update(document->DocumentModel());
  TdxPieceTable* pieceTable = document->PieceTable();
  // Kept from before the first split, so that the second can find its cell by place. The cell
  // pointer is not used again once the model has split it.
  TdxTableRow* row = cell->Row();
  // The columns come first, using AColumnCount, and the rows second. For Split(2, 3) the cell is
  // divided into 3 across, then the vertical split starts from the cell now at the old index and
  // is given both counts, 2 and 3.
  pieceTable->SplitTableCellsHorizontally(
      cell, AColumnCount, document->Server() ? document->Server()->DocumentServerOwner() : nullptr);
  pieceTable->SplitTableCellsVertically(row->Cells()[FColumnIndex], ARowCount, AColumnCount, false);
}

void TdxNativeTableCell::Delete() {
  ModelCell();
  // Left to the collection, which also handles the case of a row's only cell.
  FRow->Cells()->Delete(FColumnIndex);
}

// ---- Row and cell collections ---------------------------------------------------------

int32_t TdxNativeTableRowCollection::Count() {
  return FTable->CheckedTable()->Rows().Count();
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::GetItem(int32_t AIndex) {
  IntfPtr<IdxRichEditTableRow> row = FTable->RowAt(AIndex);
  if (!row)
    RaiseArgumentOutOfRange();
  return row;
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::First() {
  return FTable->RowAt(0);
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::Last() {
  // With no rows Count() - 1 is -1, which RowAt answers with nil, so an empty table needs no test
  // here. The cell collection's Last works the same way.
  return FTable->RowAt(Count() - 1);
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::Append() {
  TdxTable* table = FTable->CheckedTable();
  // Without a row there is nothing to insert below, so an empty table gives nil.
  if (table->Rows().Count() == 0)
    return nullptr;
  {
    // The inner block closes the update before Last runs, so the new row is looked up in the
    // finished table. The other inserts are built in the same way.
    TdxModelUpdateScope update(FTable->Document()->DocumentModel());
    FTable->Document()->PieceTable()->InsertTableRowBelow(table->LastRow(), false);
  }
  return Last();
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::InsertBefore(int32_t ARowIndex) {
  TdxTable* table = FTable->CheckedTable();
  if (ARowIndex < 0 || ARowIndex >= table->Rows().Count())
    return nullptr;
  {
    TdxModelUpdateScope update(FTable->Document()->DocumentModel());
    FTable->Document()->PieceTable()->InsertTableRowAbove(table->Rows()[ARowIndex], false);
  }
  // The new row takes the index it was inserted at and the old one moves down: inserting before
  // row 1 puts the new row at 1 and the former row 1 at 2.
  return FTable->RowAt(ARowIndex);
}

IntfPtr<IdxRichEditTableRow> TdxNativeTableRowCollection::InsertAfter(int32_t ARowIndex) {
  TdxTable* table = FTable->CheckedTable();
  if (ARowIndex < 0 || ARowIndex >= table->Rows().Count())
    return nullptr;
  {
    TdxModelUpdateScope update(FTable->Document()->DocumentModel());
    FTable->Document()->PieceTable()->InsertTableRowBelow(table->Rows()[ARowIndex], false);
  }
  // The new row lies one further on: after row 2 of a table with three rows it is found at 3.
  return FTable->RowAt(ARowIndex + 1);
}

void TdxNativeTableRowCollection::Delete(int32_t ARowIndex) {
  TdxTable* table = FTable->CheckedTable();
  // An index outside the table is ignored without an error, unlike in GetItem.
  if (ARowIndex < 0 || ARowIndex >= table->Rows().Count())
    return;
  TdxPieceTable* pieceTable = FTable->Document()->PieceTable();
  TdxModelUpdateScope update(FTable->Document()->DocumentModel());
  // A table is not left without rows: its only row takes the whole table along. The return
  // matters, as the table pointer must not be used after that.
  if (table->Rows().Count() == 1) {
    pieceTable->DeleteTableWithContent(table);
    return;
  }
  pieceTable->DeleteTableRowWithContent(table->Rows()[ARowIndex]);
  // Done after the row has gone and while the update is still open, so the spans are worked out
  // from the rows that remain and belong to the same update.
  table->NormalizeCellColumnSpans();
}

int32_t TdxNativeTableCellCollection::Count() {
  return FRow->ModelRow()->Cells().Count();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::GetItem(int32_t AIndex) {
  IntfPtr<IdxRichEditTableCell> cell = FRow->CellAt(AIndex);
  if (!cell)
    RaiseArgumentOutOfRange();
  return cell;
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::First() {
  return FRow->CellAt(0);
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::Last() {
  return FRow->CellAt(Count() - 1);
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::Append() {
  TdxTableRow* row = FRow->ModelRow();
  if (row->Cells().Count() == 0)
    return nullptr;
  TdxNativeSubDocument* document = FRow->NativeTable()->Document();
  {
    TdxModelUpdateScope update(document->DocumentModel());
    // The API speaks of adding a cell, but the model call inserts a column, so the effect need not
    // stop at this row.
    document->PieceTable()->InsertColumnToTheRight(row->LastCell(), false);
  }
  return Last();
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::InsertBefore(int32_t AColumnIndex) {
  TdxTableRow* row = FRow->ModelRow();
  if (AColumnIndex < 0 || AColumnIndex >= row->Cells().Count())
    return nullptr;
  TdxNativeSubDocument* document = FRow->NativeTable()->Document();
  {
    TdxModelUpdateScope update(document->DocumentModel());
    document->PieceTable()->InsertColumnToTheLeft(row->Cells()[AColumnIndex], false);
  }
  // Inserted to the left, so the new cell stands at AColumnIndex and the cell that was there has
  // moved one place on.
  return FRow->CellAt(AColumnIndex);
}

IntfPtr<IdxRichEditTableCell> TdxNativeTableCellCollection::InsertAfter(int32_t AColumnIndex) {
  TdxTableRow* row = FRow->ModelRow();
  if (AColumnIndex < 0 || AColumnIndex >= row->Cells().Count())
    return nullptr;
  TdxNativeSubDocument* document = FRow->NativeTable()->Document();
  {
    TdxModelUpdateScope update(document->DocumentModel());
    document->PieceTable()->InsertColumnToTheRight(row->Cells()[AColumnIndex], false);
  }
  // One place to the right of the given cell: after cell 0 the new one is cell 1.
  return FRow->CellAt(AColumnIndex + 1);
}

void TdxNativeTableCellCollection::Delete(int32_t AColumnIndex) {
  TdxTableRow* row = FRow->ModelRow();
  if (AColumnIndex < 0 || AColumnIndex >= row->Cells().Count())
    return;
  // The model would keep a row without cells, which no later edit
  // survives: a row's only cell takes its row with it.
  if (row->Cells().Count() == 1) {
    // The row's deletion in turn removes the table if this was its only row, so deleting the cell
    // of a one-by-one table deletes the table.
    FRow->NativeTable()->Rows()->Delete(FRow->Index());
    return;
  }
  TdxNativeSubDocument* document = FRow->NativeTable()->Document();
  TdxModelUpdateScope update(document->DocumentModel());
  // The cell and its content go in one model call. A document without a server has no owner object
  // to offer, and null is passed in its place.
  document->PieceTable()->DeleteTableCellWithContent(
      row->Cells()[AColumnIndex],
      document->Server() ? document->Server()->DocumentServerOwner() : nullptr);
}

// ---- The table collection -------------------------------------------------------------

TdxNativeTable* TdxNativeTableCollection::Find(const TdxTable* ATable) const {
  if (!ATable)
    return nullptr;
  // Model order: the table's index is its place, unless the list lags.
  const int32_t index = ATable->Index();
  // The index is only a hint: it is checked against the list's size, and the slot must hold this
  // very table before it is used. Otherwise the search below decides.
  if (index >= 0 && index < static_cast<int32_t>(FItems.size()) &&
      FItems[static_cast<size_t>(index)]->ModelTable() == ATable)
    return FItems[static_cast<size_t>(index)].Get();
  // The unsigned counter runs one above the slot it reads, so the loop ends at 0 without wrapping
  // round. It also does nothing for an empty list.
  for (size_t i = FItems.size(); i > 0; --i)
    if (FItems[i - 1]->ModelTable() == ATable)
      return FItems[i - 1].Get();
  return nullptr;
}

void TdxNativeTableCollection::Invalidate() {
  // Callers may still hold these objects, so they are marked invalid before the list lets go of
  // them. Clearing alone would leave them following model tables that may be gone.
  for (const IntfPtr<TdxNativeTable>& table : FItems)
    table->Invalidate();
  FItems.clear();
}

void TdxNativeTableCollection::PopulateTables() {
  // The earlier wrappers are given up even if their model tables still exist, so whoever holds one
  // has to fetch the table anew.
  Invalidate();
  TdxTableCollection* tables = FDocument->PieceTable()->Tables();
  FItems.reserve(static_cast<size_t>(tables->Count()));
  for (int32_t i = 0; i < tables->Count(); ++i)
    FItems.emplace_back(new TdxNativeTable(FDocument.Get(), tables->GetTable(i)));
}

void TdxNativeTableCollection::TablesCollectionChanged(TdxTable* ATable,
                                                       TdxTableCollectionChange AChange) {
  if (AChange == TdxTableCollectionChange::Added) {
    // The model keeps every table's index equal to its place.
    const size_t index = std::min(static_cast<size_t>(std::max(ATable->Index(), 0)), FItems.size());
    // Placed where the model has the table: with 3 items and an index of 1 the wrapper goes to
    // slot 1 and the later ones move up. The clamp above turns -1 into 0 and 7 into 3, which keeps
    // the iterator within the list.
    FItems.emplace(FItems.begin() + static_cast<std::ptrdiff_t>(index),
                   new TdxNativeTable(FDocument.Get(), ATable));
    return;
  }
  // Any change other than Added is treated as a removal. The table is found by its pointer, and
  // one that is not in the list is passed over.
  for (size_t i = FItems.size(); i > 0; --i)
    if (FItems[i - 1]->ModelTable() == ATable) {
      // Must come before the erase, which may drop the last reference to the wrapper. If somebody
      // else holds one, its methods raise from now on.
      FItems[i - 1]->Invalidate();
      FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i - 1));
      return;
    }
}

int32_t TdxNativeTableCollection::Count() {
  // Raises for a sub-document that is gone. GetItem, First and Last get this check by calling
  // Count before they read FItems.
  FDocument->CheckValid();
  return static_cast<int32_t>(FItems.size());
}

IntfPtr<IdxRichEditTable> TdxNativeTableCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseArgumentOutOfRange();
  return IntfPtr<IdxRichEditTable>(FItems[static_cast<size_t>(AIndex)].Get());
}

IntfPtr<IdxRichEditTable> TdxNativeTableCollection::First() {
  return Count() > 0 ? GetItem(0) : nullptr;
}

IntfPtr<IdxRichEditTable> TdxNativeTableCollection::Last() {
  return Count() > 0 ? GetItem(Count() - 1) : nullptr;
}

int32_t TdxNativeTableCollection::IndexOf(const IntfPtr<IdxRichEditTable>& ATable) {
  FDocument->CheckValid();
  // Compared as interface pointers: the interface part of a TdxNativeTable can have a different
  // address from the object itself, so the cast has to come before the comparison. Nil matches no
  // item and gives -1.
  for (size_t i = 0; i < FItems.size(); ++i)
    if (static_cast<IdxRichEditTable*>(FItems[i].Get()) == ATable.Get())
      return static_cast<int32_t>(i);
  return -1;
}

IntfPtr<IdxRichEditTable>
TdxNativeTableCollection::Add(const IntfPtr<IdxRichEditDocumentPosition>& APos, int32_t ARowCount,
                              int32_t AColumnCount, TdxRichEditAutoFitBehaviorType AAutoFitBehavior,
                              int32_t AFixedColumnWidths) {
  TdxNativeDocumentPosition* position = FDocument->CheckDocumentPosition(APos.Get());
  const int32_t logPosition = FDocument->NormalizeLogPosition(position->LogPosition());
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  TdxTable* result = nullptr;
  {
    TdxModelUpdateScope update(model);
    // MinInt is a marker, not a length, and is passed on as it is, because converting it would
    // lose the marker. Other values are in the document's unit; they are converted before the
    // table is inserted, so a refused width leaves the text as it was.
    const int32_t widths = AFixedColumnWidths == MinInt
                               ? MinInt
                               : FDocument->UnitsToModelUnits(
                                     static_cast<float>(AFixedColumnWidths), u"AFixedColumnWidths");
    result =
        pieceTable->InsertTable(logPosition, ARowCount, AColumnCount,
                                static_cast<TdxTableAutoFitBehaviorType>(AAutoFitBehavior), widths);
    const int32_t style = model->TableStyles()->GetStyleIndexByName(u"Table Simple 1");
    // A negative index means that the model has no style of that name; the table then keeps the
    // style it was inserted with.
    if (style >= 0)
      result->SetStyleIndex(style);
    // Joining can leave the new rows in another table, so result is taken from the call, and the
    // pointer that InsertTable gave must not be used past this point.
    if (TdxRichEditControlCompatibility::JoinTablesOnInsert())
      result = pieceTable->JoinTableWithPrevious(result);
  }
  // Runs after the update has closed. No wrapper is made here: TablesCollectionChanged puts it
  // into the list, and after a join Find gives the wrapper of the joined table.
  TdxNativeTable* table = Find(result);
  return table ? IntfPtr<IdxRichEditTable>(table) : nullptr;
}

void TdxNativeTableCollection::Delete(int32_t ATableIndex) {
  FDocument->CheckValid();
  if (ATableIndex < 0 || ATableIndex >= static_cast<int32_t>(FItems.size()))
    return;
  // The model table is read from the wrapper before the deletion. FItems itself is left alone
  // here; TablesCollectionChanged is what takes the entry out.
  TdxTable* table = FItems[static_cast<size_t>(ATableIndex)]->ModelTable();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FDocument->PieceTable()->DeleteTableWithContent(table);
}

void TdxNativeTableCollection::Remove(const IntfPtr<IdxRichEditTable>& ATable) {
  auto* table = NativeObjectOf<TdxNativeTable>(ATable);
  // A wrapper that was deleted or belongs to another document is not in FItems, so IndexOf gives
  // -1 for it.
  const int32_t index = table ? IndexOf(ATable) : -1;
  // Nil, foreign and deleted tables are refused before anything changes.
  if (index < 0)
    RaiseInvalidArgument(u"ATable", table ? u"" : u"nil");
  Delete(index);
}

IntfPtr<IdxRichEditReadOnlyTableCollection>
TdxNativeTableCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  const TdxParagraphRange paragraphs = FDocument->CalculateParagraphsRange(ARange.Get());
  IntfPtr<TdxNativeTableCollection> result(new TdxNativeTableCollection(FDocument.Get()));
  result->FIsSubset = true;
  // Takes only tables that lie wholly inside the range: for paragraphs 3 to 8, a table over 4 to 6
  // is in and one over 7 to 10 is not. The wrappers are shared with this collection, so a table
  // deleted later is invalid in both.
  for (const IntfPtr<TdxNativeTable>& table : FItems)
    if (table->ModelTable()->StartParagraphIndex() >= paragraphs.Start &&
        table->ModelTable()->EndParagraphIndex() <= paragraphs.End)
      result->FItems.push_back(table);
  return IntfPtr<IdxRichEditReadOnlyTableCollection>(result.Get());
}

IntfPtr<IdxRichEditTableCell>
TdxNativeTableCollection::GetTableCell(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  TdxNativeDocumentPosition* position = FDocument->CheckDocumentPosition(APos.Get());
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  const int32_t index =
      pieceTable->FindParagraphIndex(FDocument->NormalizeLogPosition(position->LogPosition()));
  if (index < 0)
    return nullptr;
  TdxTableCell* cell =
      static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItemBase(index))->GetCell();
  // A paragraph outside any table has no cell, so Find is skipped and the result is nil.
  TdxNativeTable* table = cell ? Find(cell->Table()) : nullptr;
  return table ? table->GetItem(cell->RowIndex(), cell->IndexInRow()) : nullptr;
}

// ---- Borders --------------------------------------------------------------------------

template <class TChange>
void TdxNativeTableBorderBase::ChangeBorder(TChange AChange) {
  // Shared by the three setters. Both borders are fetched before the update opens, and each fetch
  // checks the owner again, so a deleted table or cell raises with nothing changed.
  TdxBorderBase* actual = GetActualBorder();
  TdxBorderBase* own = GetBorder();
  // The look in effect becomes the element's own formatting first; it is
  // read whole before the first write makes the own side the one in effect.
  const TdxBorderLineStyle style = actual->Style();
  const TdxAlphaColor color = actual->Color();
  const int32_t width = actual->Width();
  const int32_t offset = actual->Offset();
  const bool frame = actual->Frame();
  const bool shadow = actual->Shadow();
  // One update covers the six copies and the change, so they reach the model together.
  TdxModelUpdateScope update(FDocument->DocumentModel());
  own->SetStyle(style);
  own->SetColor(color);
  own->SetWidth(width);
  own->SetOffset(offset);
  own->SetFrame(frame);
  own->SetShadow(shadow);
  // Comes last so that it wins over the copied value. If the border in effect is black and 20
  // wide, setting red leaves the own border red and still 20 wide; writing the colour alone would
  // have left the own width at whatever it was.
  AChange(own);
}

TdxAlphaColor TdxNativeTableBorderBase::GetLineColorCore() {
  // Reads go to the border in effect, so a side that the element does not format itself still
  // shows what is drawn there. The own border is used only for writing.
  return GetActualBorder()->Color();
}

TdxRichEditTableBorderLineStyle TdxNativeTableBorderBase::GetLineStyleCore() {
  return ApiLineStyle(GetActualBorder()->Style());
}

int32_t TdxNativeTableBorderBase::GetLineThicknessCore() {
  return GetActualBorder()->Width();
}

void TdxNativeTableBorderBase::SetLineColorCore(TdxAlphaColor AValue) {
  ChangeBorder([&](TdxBorderBase* ABorder) { ABorder->SetColor(AValue); });
}

void TdxNativeTableBorderBase::SetLineStyleCore(TdxRichEditTableBorderLineStyle AValue) {
  ChangeBorder([&](TdxBorderBase* ABorder) { ABorder->SetStyle(ModelLineStyle(AValue)); });
}

void TdxNativeTableBorderBase::SetLineThicknessCore(int32_t AValue) {
  ChangeBorder([&](TdxBorderBase* ABorder) { ABorder->SetWidth(AValue); });
}

namespace {

// One side of a table: the side in effect and the table's own one.
class TdxNativeTableBorder : public TdxNativeTableBorderBase {
public:
  using TActual = TdxBorderBase* (TdxTable::*)() const;
  using TOwn = TdxBorderBase* (TdxTableBorders::*)() const;

  // The two member pointers choose the side, so one class serves all six. They must name the same
  // side, or a set would copy one side's look onto another.
  TdxNativeTableBorder(TdxNativeTable* ATable, TActual AActual, TOwn AOwn)
      : TdxNativeTableBorderBase(ATable->Document()), FTable(ATable), FActual(AActual), FOwn(AOwn) {
  }

protected:
  // The returned table is not needed; the call is made for its raise.
  void CheckOwner() override { FTable->CheckedTable(); }
  // Resolved at each call and not stored, so a border object made earlier follows later changes to
  // the table or its style.
  TdxBorderBase* GetActualBorder() override { return (FTable->CheckedTable()->*FActual)(); }
  TdxBorderBase* GetBorder() override {
    return (FTable->CheckedTable()->TableProperties()->Borders()->*FOwn)();
  }

private:
  // Counted, so the wrapper stays alive while a border is held, even if the caller has let the
  // table go. It does not keep the model table alive.
  RefPtr<TdxNativeTable> FTable;
  TActual FActual;
  TOwn FOwn;
};

// Matches the accessor for each side in effect with the one for the table's own side. The base
// class calls a Create method when a side is first read.
class TdxNativeTableBorders : public TdxNativeTableBordersBase {
public:
  explicit TdxNativeTableBorders(TdxNativeTable* ATable) : FTable(ATable) {}

protected:
  IntfPtr<IdxRichEditTableBorder> CreateBottom() override {
    return Side(&TdxTable::GetActualBottomBorder, &TdxTableBorders::BottomBorder);
  }
  IntfPtr<IdxRichEditTableBorder> CreateInsideHorizontalBorder() override {
    return Side(&TdxTable::GetActualInsideHorizontalBorder,
                &TdxTableBorders::InsideHorizontalBorder);
  }
  IntfPtr<IdxRichEditTableBorder> CreateInsideVerticalBorder() override {
    return Side(&TdxTable::GetActualInsideVerticalBorder, &TdxTableBorders::InsideVerticalBorder);
  }
  IntfPtr<IdxRichEditTableBorder> CreateLeft() override {
    return Side(&TdxTable::GetActualLeftBorder, &TdxTableBorders::LeftBorder);
  }
  IntfPtr<IdxRichEditTableBorder> CreateRight() override {
    return Side(&TdxTable::GetActualRightBorder, &TdxTableBorders::RightBorder);
  }
  IntfPtr<IdxRichEditTableBorder> CreateTop() override {
    return Side(&TdxTable::GetActualTopBorder, &TdxTableBorders::TopBorder);
  }

private:
  IntfPtr<IdxRichEditTableBorder> Side(TdxNativeTableBorder::TActual AActual,
                                       TdxNativeTableBorder::TOwn AOwn) {
    return IntfPtr<IdxRichEditTableBorder>(new TdxNativeTableBorder(FTable.Get(), AActual, AOwn));
  }

  RefPtr<TdxNativeTable> FTable;
};

// One side of a cell: the side in effect at the cell's edge and the cell's
// own one.
class TdxNativeTableCellBorder : public TdxNativeTableBorderBase {
public:
  using TActual = TdxBorderBase* (TdxTableCell::*)() const;
  using TOwn = TdxBorderBase* (TdxTableCellBorders::*)() const;

  // Works as the table border does, with pointers to members of the cell. The document is taken
  // from the cell's table at construction.
  TdxNativeTableCellBorder(TdxNativeTableCell* ACell, TActual AActual, TOwn AOwn)
      : TdxNativeTableBorderBase(ACell->Document()), FCell(ACell), FActual(AActual), FOwn(AOwn) {}

protected:
  void CheckOwner() override { FCell->ModelCell(); }
  TdxBorderBase* GetActualBorder() override { return (FCell->ModelCell()->*FActual)(); }
  // Written only through ChangeBorder. ModelCell repeats the checks of table, row and cell, and
  // the cell is found by index again.
  TdxBorderBase* GetBorder() override {
    return (FCell->ModelCell()->Properties()->Borders()->*FOwn)();
  }

private:
  // Counted like the table in the border class above, so the cell wrapper lives at least as long
  // as the border.
  RefPtr<TdxNativeTableCell> FCell;
  TActual FActual;
  TOwn FOwn;
};

// Four pairs and no inside lines. The side in effect is asked of the cell, not of the table, and
// the own side is one of the cell's own borders.
class TdxNativeTableCellBorders : public TdxNativeTableCellBordersBase {
public:
  explicit TdxNativeTableCellBorders(TdxNativeTableCell* ACell) : FCell(ACell) {}

protected:
  IntfPtr<IdxRichEditTableCellBorder> CreateBottom() override {
    return Side(&TdxTableCell::GetActualBottomCellBorder, &TdxTableCellBorders::BottomBorder);
  }
  IntfPtr<IdxRichEditTableCellBorder> CreateLeft() override {
    return Side(&TdxTableCell::GetActualLeftCellBorder, &TdxTableCellBorders::LeftBorder);
  }
  IntfPtr<IdxRichEditTableCellBorder> CreateRight() override {
    return Side(&TdxTableCell::GetActualRightCellBorder, &TdxTableCellBorders::RightBorder);
  }
  IntfPtr<IdxRichEditTableCellBorder> CreateTop() override {
    return Side(&TdxTableCell::GetActualTopCellBorder, &TdxTableCellBorders::TopBorder);
  }

private:
  IntfPtr<IdxRichEditTableCellBorder> Side(TdxNativeTableCellBorder::TActual AActual,
                                           TdxNativeTableCellBorder::TOwn AOwn) {
    return IntfPtr<IdxRichEditTableCellBorder>(
        new TdxNativeTableCellBorder(FCell.Get(), AActual, AOwn));
  }

  RefPtr<TdxNativeTableCell> FCell;
};

} // namespace

IntfPtr<IdxRichEditTableBorders> TdxNativeTable::Borders() {
  Validate();
  // A new collection at each call, so the sides are kept only within the object returned: two
  // calls give different border objects over the same model sides.
  return IntfPtr<IdxRichEditTableBorders>(new TdxNativeTableBorders(this));
}

IntfPtr<IdxRichEditTableCellBorders> TdxNativeTableCell::Borders() {
  // Raises for a deleted cell before any border object is made.
  ModelCell();
  return IntfPtr<IdxRichEditTableCellBorders>(new TdxNativeTableCellBorders(this));
}

} // namespace zendrel
