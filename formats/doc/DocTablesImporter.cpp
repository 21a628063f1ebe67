/*
 * Builds the model's tables while a .doc file is read, keeping a stack of open levels, one per
 * nesting depth, with the innermost last. Paragraph depths open and close levels, cell ends add
 * cells to the level's current row, and a row end applies formatting and stores the row's geometry
 * under its address. Closing a level drops what never ended and turns the stored geometry of its
 * rows into one shared column grid. Inner levels must close before outer ones, because a finished
 * nested table records where its outer cell has to end.
 */
#include "formats/doc/DocTablesImporter.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/ReaderWarnings.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

TdxDocTablesImporter::TdxDocTablesImporter(TdxDocImporter& AImporter, TdxPieceTable& APieceTable)
    : FImporter(AImporter), FPieceTable(APieceTable) {}

TdxDocTablesImporter::~TdxDocTablesImporter() = default;

void TdxDocTablesImporter::ParagraphAdded(int32_t AParagraphIndex,
                                          const TdxDocPropertyContainer* AContainer) {
  // Stored before the early return, since cell and row marks take their end from this index. A
  // paragraph without paragraph info still moves it on, but leaves the open levels as they are.
  FLastAddedParagraphIndex = AParagraphIndex;
  if (!AContainer || !AContainer->ParagraphInfo)
    return;
  const int32_t stated = AContainer->ParagraphInfo->TableDepth();
  if (stated > ReaderLimits::TableDepth)
    FImporter.DocumentModel()->InternalAPI()->AddLoadWarning(TablesFlattenedWarning());
  // A negative depth counts as 0 and one past the limit as the limit, so the stack cannot grow
  // beyond ReaderLimits::TableDepth: levels are pushed only through the loop below.
  const int32_t depth = std::clamp(stated, 0, ReaderLimits::TableDepth);
  const int32_t current = CurrentTableDepth();
  if (depth > current) {
    // A jump opens all missing levels at this one paragraph. From depth 0 to 2 the outer table
    // starts first, then the inner one inside a new cell of the outer table's first row.
    for (int32_t i = current; i < depth; ++i)
      StartTable();
  } else if (depth < current) {
    // One level a paragraph: the next paragraph closes the next.
    CloseLevel();
  }
}

void TdxDocTablesImporter::StartTable() {
  TdxTableCell* parent = nullptr;
  if (!FLevels.empty()) {
    // The outer cell being filled holds the nested table: the cell made
    // for an earlier nested table of the same cell, or a new one.
    TLevel& outer = FLevels.back();
    // An end index of -1 marks a cell that is still open, and a start equal to CellStart shows it
    // is the one being filled now. Without this reuse, a second nested table in the same cell
    // would add a cell of its own and shift the later cells of the row.
    TdxTableRow* row = CurrentRow(outer);
    if (row->Cells().Count() > 0 && row->Cells().Last()->EndParagraphIndex() == -1 &&
        row->Cells().Last()->StartParagraphIndex() == outer.CellStart)
      parent = row->Cells().Last();
    else
      parent = row->Cells().AddInternal(std::make_unique<TdxTableCell>(row));
    parent->SetStartParagraphIndex(outer.CellStart);
  }
  auto* table = new TdxTable(&FPieceTable, parent);
  FPieceTable.Tables()->Add(table);
  // The level starts without a row, and its first cell begins at the paragraph whose depth opened
  // the table.
  FLevels.push_back({table, nullptr, FLastAddedParagraphIndex});
}

TdxTableRow* TdxDocTablesImporter::CurrentRow(TLevel& ALevel) {
  // RowEndReached clears Row, so the next cell mark, row mark or nested table to ask for it starts
  // a new row. Code that needs the row goes through here and never reads a null one.
  if (!ALevel.Row)
    ALevel.Row = ALevel.Table->AddRow();
  return ALevel.Row;
}

void TdxDocTablesImporter::CellEndReached(const TdxDocPropertyContainer*) {
  // A cell mark outside any table is ignored.
  if (FLevels.empty())
    return;
  TLevel& level = FLevels.back();
  TdxTableRow* row = CurrentRow(level);
  TdxTableCell* cell = nullptr;
  // The cell that holds a nested table was made when the table started.
  if (row->Cells().Count() > 0 && row->Cells().Last()->EndParagraphIndex() == -1 &&
      row->Cells().Last()->StartParagraphIndex() == level.CellStart)
    cell = row->Cells().Last();
  else
    cell = row->Cells().AddInternal(std::make_unique<TdxTableCell>(row));
  // With no paragraph added since the last mark, CellStart lies one past the last paragraph. For a
  // last paragraph of 7 and a CellStart of 8 the cell becomes 7 to 7, so the start never comes
  // after the end.
  const int32_t start = std::min(level.CellStart, FLastAddedParagraphIndex);
  cell->SetStartParagraphIndex(start);
  cell->SetEndParagraphIndex(FLastAddedParagraphIndex);
  (void)FPieceTable.TableCellsManager()->InitializeTableCell(cell, start, FLastAddedParagraphIndex);
  level.CellStart = FLastAddedParagraphIndex + 1;
}

void TdxDocTablesImporter::RowEndReached(const TdxDocPropertyContainer* AContainer) {
  if (FLevels.empty())
    return;
  TLevel& level = FLevels.back();
  TdxTableRow* row = CurrentRow(level);
  // A row ending while its last cell is still open around a nested table
  // lacks that cell's mark: the cell ends with the row's last paragraph.
  if (row->Cells().Count() > 0 && row->Cells().Last()->EndParagraphIndex() == -1 &&
      FReferencedCells.contains(row->Cells().Last()))
    CloseOpenCell(*row->Cells().Last(), FLastAddedParagraphIndex);
  // Decided before any of this row's properties are applied, so that they reach the table the row
  // finally belongs to. MoveRowToNewTable changes level.Table, which is why the calls below read
  // it from the level again, while the row keeps its address.
  if (AContainer && ShouldFinishTable(*level.Table, *row, *AContainer))
    MoveRowToNewTable(level, row);
  const TdxTableRowInfo* rowInfo = AContainer ? AContainer->TableRowInfo.get() : nullptr;
  if (rowInfo && rowInfo->TableRowProperties) {
    TdxTableRowProperties* properties = row->Properties();
    properties->BeginUpdate();
    properties->CopyFrom(*rowInfo->TableRowProperties);
    properties->EndUpdate();
  }
  if (AContainer && AContainer->TableInfo)
    ApplyTableInfo(*level.Table, *row, *AContainer->TableInfo);
  if (AContainer) {
    // Must follow the copying of row and table properties above: without an explicit left edge,
    // the geometry is taken from the row's width before and the table's indent.
    ReadRowGeometry(*row, *AContainer);
    ApplyCellFormatting(*row, *AContainer);
  }
  // The row definition's cells carry their vertical merges; the row's
  // own merge modifiers, applied after them, change them.
  if (AContainer && AContainer->TableInfo) {
    // The definition may list more or fewer cells than the row received marks for, so only the
    // indices both have are used.
    const TdxTableCellDescriptorList& cells = AContainer->TableInfo->TableDefinition().Cells;
    for (int32_t i = 0; i < std::min(cells.Count(), row->Cells().Count()); ++i)
      if (cells[i]->VerticalMerging != TdxMergingState::None)
        row->Cells()[i]->SetVerticalMerging(cells[i]->VerticalMerging);
  }
  if (rowInfo) {
    for (const TdxVerticalMergeInfo& merge : rowInfo->VerticalMerging)
      if (merge.CellIndex < row->Cells().Count())
        row->Cells()[merge.CellIndex]->SetVerticalMerging(merge.MergingState);
    // The table look gives the row the borders of its built-in style.
    if (const TLP* look = rowInfo->TableAutoFormatLookSpecifier())
      look->ApplyProperties(*row->TablePropertiesException(), *FImporter.DocumentModel());
  }
  // The next mark starts a new row, and its first cell begins with the paragraph after the last
  // one added.
  level.Row = nullptr;
  level.CellStart = FLastAddedParagraphIndex + 1;
}

bool TdxDocTablesImporter::ShouldFinishTable(const TdxTable& ATable, const TdxTableRow& ARow,
                                             const TdxDocPropertyContainer& AContainer) const {
  // A table's first row has nothing before it to differ from, and splitting there would leave an
  // empty table behind.
  if (ATable.Rows().First() == &ARow)
    return false;
  const TdxDocTableInfo* info = AContainer.TableInfo.get();
  if (!info)
    return true;
  // A style index of -1 means the row names no style, which does not count as a difference. A row
  // naming style 4 in a table of style 2 starts a new table.
  if (info->TableStyleIndex != -1 && info->TableStyleIndex != ATable.StyleIndex())
    return true;
  return info->TableProperties && !info->TableProperties->FloatingPosition()->CompareTo(
                                      ATable.TableProperties()->FloatingPosition());
}

void TdxDocTablesImporter::MoveRowToNewTable(TLevel& ALevel, TdxTableRow* ARow) {
  // The parent cell is read before FinishTable, which deletes the table when no row of it
  // survives.
  TdxTable* finished = ALevel.Table;
  TdxTableCell* parent = finished->ParentCell();
  // The row is taken out first, so that the finished table's grid is computed from its own rows
  // only. The row object stays the same one, so ALevel.Row and maps keyed by its address remain
  // valid.
  std::unique_ptr<TdxTableRow> row =
      finished->Rows().ExtractRowCore(finished->Rows().IndexOf(ARow));
  FinishTable(finished);
  auto* table = new TdxTable(&FPieceTable, parent);
  FPieceTable.Tables()->Add(table);
  row->SetTable(table);
  table->Rows().AddInternal(std::move(row));
  ALevel.Table = table;
}

void TdxDocTablesImporter::ApplyTableInfo(TdxTable& ATable, TdxTableRow& ARow,
                                          const TdxDocTableInfo& AInfo) {
  if (TdxTableProperties* properties = AInfo.TableProperties.get()) {
    // Without a style the margins the row leaves open are none. Done on the
    // row's own properties, so that rows alike still compare alike with
    // the table's.
    if (AInfo.TableStyleIndex < 0) {
      TdxCellMargins& margins = *properties->CellMargins();
      // Each pair joins a flag, true when the row states that margin, with the margin itself.
      // Stated margins are left alone; the others become an explicit zero.
      const std::pair<bool, TdxMarginUnitBase*> sides[] = {
          {properties->UseLeftMargin(), margins.Left()},
          {properties->UseRightMargin(), margins.Right()},
          {properties->UseTopMargin(), margins.Top()},
          {properties->UseBottomMargin(), margins.Bottom()}};
      for (const auto& [used, margin] : sides)
        if (!used) {
          margin->SetType(TdxWidthUnitType::ModelUnits);
          margin->SetValue(0);
        }
    }
    // The first row gives the table its properties; a later row that
    // differs keeps its own as the row's exception.
    if (properties->UseValue() != 0) {
      // The comparison for later rows relies on the first row having filled the table's
      // properties. Rows equal to the table get no exception of their own.
      const bool first = ATable.Rows().First() == &ARow;
      if (first || !properties->AreSame(*ATable.TableProperties())) {
        TdxTableProperties* target =
            first ? ATable.TableProperties() : ARow.TablePropertiesException();
        target->BeginUpdate();
        target->CopyFrom(*properties);
        target->EndUpdate();
      }
    }
  }
  // A later row cannot change the table's style here: ShouldFinishTable has already moved a row
  // with another style to a new table, where it is the first.
  if (AInfo.TableStyleIndex >= 0)
    ATable.SetStyleIndex(AInfo.TableStyleIndex);
}

void TdxDocTablesImporter::ReadRowGeometry(TdxTableRow& ARow,
                                           const TdxDocPropertyContainer& AContainer) {
  // The entry is keyed by the row's address, so it has to be erased when the row is deleted.
  // UpdateLayout gives a row without an entry the defaults: left edge 0 and no widths.
  TRowGeometry& geometry = FRowGeometry[&ARow];
  std::vector<int32_t>& widths = geometry.Widths;
  const TdxTableRowInfo* rowInfo = AContainer.TableRowInfo.get();
  if (rowInfo)
    for (const TdxTableCellWidthOperand* width : rowInfo->PreferredCellWidths)
      geometry.PreferredWidths.push_back(*width);
  std::optional<int32_t> definitionLeft;
  if (AContainer.TableInfo) {
    // N + 1 boundaries describe N cells. Positions -108, 2000 and 5000 give a left edge of -108
    // and widths of 2108 and 3000; two equal boundaries give a cell of width 0.
    const TdxTableDefinitionOperand& definition = AContainer.TableInfo->TableDefinition();
    const std::vector<int16_t>& positions = definition.Positions;
    if (!positions.empty())
      definitionLeft = positions.front();
    // A decreasing pair of boundaries gives no cell.
    for (size_t i = 0; i + 1 < positions.size(); ++i)
      if (positions[i + 1] >= positions[i])
        widths.push_back(positions[i + 1] - positions[i]);
    // Runs of horizontally merged cells, applied once every story is in.
    const int32_t count = definition.Cells.Count();
    // A run is a cell and the Continue cells right after it. For None, Restart, Continue,
    // Continue, None the call gets start 1 and count 3; runs of one cell are not reported.
    for (int32_t i = 0; i < count;) {
      int32_t next = i + 1;
      while (next < count && definition.Cells[next]->HorizontalMerging == TdxMergingState::Continue)
        ++next;
      if (next - i > 1)
        FImporter.AddCellsHorizontalMerging(&ARow, i, next - i);
      i = next;
    }
  }
  if (rowInfo) {
    // Inserted cells past the list go to its end; a negative width is none.
    for (const TdxInsertOperand* insert : rowInfo->InsertActions) {
      // Each insertion sees the list as the ones before it left it, so their order matters.
      const size_t at = std::min<size_t>(insert->StartIndex, widths.size());
      const size_t count =
          std::min<size_t>(insert->Count, ReaderLimits::DocRowWidths - widths.size());
      widths.insert(widths.begin() + static_cast<ptrdiff_t>(at), count,
                    std::max<int32_t>(0, insert->WidthInTwips));
    }
    // Comes after the insertions, so these indices count the inserted cells too. EndIndex is
    // inclusive, and the part of a range past the list is ignored.
    for (const TdxColumnWidthOperand* column : rowInfo->ColumnWidthActions)
      for (size_t i = column->StartIndex; i <= column->EndIndex && i < widths.size(); ++i)
        widths[i] = std::max<int32_t>(0, column->WidthInTwips);
  }
  // One left edge for the row's boundaries and its spans: the one the row
  // sets, else its first boundary, else what lies before it.
  if (rowInfo && (rowInfo->RowLeftAssigned || rowInfo->RowLeftOffsetAssigned)) {
    // The offset is subtracted from the row's left: 500 with an offset of 108 gives 392. Whichever
    // of the two is not assigned counts as 0.
    geometry.Left = (rowInfo->RowLeftAssigned ? rowInfo->RowLeft : 0) -
                    (rowInfo->RowLeftOffsetAssigned ? rowInfo->RowLeftOffset : 0);
  } else if (definitionLeft) {
    geometry.Left = *definitionLeft;
  } else {
    // Only an absolute width can be added to an edge, so automatic and percentage widths count as
    // 0.
    auto modelUnits = [](const TdxWidthUnit& AWidth) {
      return AWidth.Type() == TdxWidthUnitType::ModelUnits ? AWidth.Value() : 0;
    };
    geometry.Left = modelUnits(*ARow.Properties()->WidthBefore()) +
                    modelUnits(*ARow.Table()->TableProperties()->TableIndent());
  }
  const TdxWidthAfter& after = *ARow.Properties()->WidthAfter();
  geometry.After =
      after.Type() == TdxWidthUnitType::ModelUnits ? std::max<int32_t>(0, after.Value()) : 0;
}

void TdxDocTablesImporter::ApplyCellFormatting(TdxTableRow& ARow,
                                               const TdxDocPropertyContainer& AContainer) {
  auto& cells = ARow.Cells();
  const int32_t count = cells.Count();
  if (count == 0)
    return;
  TdxDocumentModelUnitConverter& converter = *FImporter.DocumentModel()->UnitConverter();
  // Operand ranges include both ends and may reach outside the row. A range of 2 to 9 in a row of
  // four cells touches cells 2 and 3.
  auto each = [&](int32_t AStart, int32_t AEnd, auto&& AApply) {
    for (int32_t i = std::max(0, AStart); i <= std::min(AEnd, count - 1); ++i)
      AApply(*cells[i]->Properties());
  };
  // The row definition's cells carry their vertical alignment, which the
  // row's own alignment operands below change.
  if (AContainer.TableInfo) {
    const TdxTableCellDescriptorList& descriptors = AContainer.TableInfo->TableDefinition().Cells;
    // Top is not written, so such a cell keeps the alignment it already has instead of getting an
    // explicit one.
    for (int32_t i = 0; i < std::min(descriptors.Count(), count); ++i)
      if (descriptors[i]->VerticalAlignment != TdxVerticalAlignment::Top)
        cells[i]->Properties()->SetVerticalAlignment(descriptors[i]->VerticalAlignment);
  }
  if (const TdxTableRowInfo* row = AContainer.TableRowInfo.get()) {
    for (TdxCellSpacingOperand* margins : row->CellMarginsActions)
      each(margins->StartIndex, margins->EndIndex, [&](TdxTableCellProperties& ACell) {
        margins->ApplyProperties(*ACell.CellMargins(), converter);
      });
    for (TdxCellRangeVerticalAlignmentOperand* alignment : row->CellRangeVerticalAlignmentActions)
      each(alignment->StartIndex, alignment->EndIndex, [&](TdxTableCellProperties& ACell) {
        ACell.SetVerticalAlignment(alignment->VerticalAlignment);
      });
    // Shading lists by their first cell; empty colours are skipped.
    const std::pair<const std::vector<TdxAlphaColor>*, int32_t> shadings[] = {
        {&row->DefaultCellsShading, 0},
        {&row->CellShading1, 0},
        {&row->CellShading2, 22},
        {&row->CellShading3, 44}};
    for (const auto& [colors, offset] : shadings)
      for (size_t i = 0; i < colors->size(); ++i)
        if ((*colors)[i] != 0 && offset + static_cast<int32_t>(i) < count)
          cells[offset + static_cast<int32_t>(i)]->Properties()->SetBackgroundColor((*colors)[i]);
  }
  if (const TdxTableCellInfo* cellInfo = AContainer.TableCellInfo.get())
    for (size_t i = 0; i < cellInfo->CellColors.size() && static_cast<int32_t>(i) < count; ++i)
      if (cellInfo->CellColors[i] != 0)
        cells[static_cast<int32_t>(i)]->Properties()->SetBackgroundColor(cellInfo->CellColors[i]);
  const TdxTableRowInfo* row = AContainer.TableRowInfo.get();
  // Override operands replace the definition's borders altogether, so the method returns after
  // them. Formatting that is to apply in both cases has to come before this point.
  if (row && !row->OverrideCellBordersActions.Empty()) {
    for (TdxTableBordersOverrideOperand* borders : row->OverrideCellBordersActions)
      each(borders->StartIndex, borders->EndIndex, [&](TdxTableCellProperties& ACell) {
        borders->ApplyProperties(*ACell.Borders(), converter);
      });
    return;
  }
  const TdxTableCellDescriptorList* descriptors =
      AContainer.TableInfo ? &AContainer.TableInfo->TableDefinition().Cells : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    // A row may hold more cells than its definition; the extra ones have no descriptor and keep
    // their borders.
    const TdxTableCellDescriptor* descriptor =
        descriptors && i < descriptors->Count() ? (*descriptors)[i] : nullptr;
    TdxTableCellBorders& borders = *cells[i]->Properties()->Borders();
    struct TSide {
      const TdxBorderDescriptor97* Source;
      TdxBorderBase* Target;
      const TdxDocTableBorderColorReferenceList* Colors;
    };
    // Ties each side's source border to its target and its colour list. Without row info there is
    // no list, and the colour from the descriptor stands.
    const TSide sides[] = {{descriptor ? descriptor->TopBorder.get() : nullptr, borders.TopBorder(),
                            row ? &row->TopBorders : nullptr},
                           {descriptor ? descriptor->LeftBorder.get() : nullptr,
                            borders.LeftBorder(), row ? &row->LeftBorders : nullptr},
                           {descriptor ? descriptor->RightBorder.get() : nullptr,
                            borders.RightBorder(), row ? &row->RightBorders : nullptr},
                           {descriptor ? descriptor->BottomBorder.get() : nullptr,
                            borders.BottomBorder(), row ? &row->BottomBorders : nullptr}};
    for (const TSide& side : sides) {
      // A missing or unused source border leaves the cell's border untouched rather than clearing
      // it.
      if (!side.Source || side.Source->NotUseBorder)
        continue;
      side.Target->BeginUpdate();
      side.Source->ApplyProperties(*side.Target, converter);
      // The colour lists carry the full colour the descriptor's palette
      // index stands for.
      if (side.Colors && static_cast<size_t>(i) < side.Colors->size() &&
          (*side.Colors)[static_cast<size_t>(i)].Color != 0)
        side.Target->SetColor((*side.Colors)[static_cast<size_t>(i)].Color);
      side.Target->EndUpdate();
    }
  }
}

void TdxDocTablesImporter::CloseLevel() {
  // Needs at least one open level, which all callers check. The pointer is copied out before the
  // pop destroys the level.
  TdxTable* table = FLevels.back().Table;
  FLevels.pop_back();
  FinishTable(table);
}

void TdxDocTablesImporter::BeforeSectionAdded() {
  while (!FLevels.empty()) {
    // A row still open at a section break lacks its end: it ends with the
    // cells it holds, and the text after its last cell is left outside
    // the table. The user hears of it.
    const TLevel& level = FLevels.back();
    // Tested before CloseLevel, which removes the level that this reference points into.
    if (level.Row && level.Row->Cells().Count() > 0)
      FImporter.NoteDamage(TdxDocDamagedPart::TableRow);
    CloseLevel();
  }
}

bool TdxDocTablesImporter::Finish() {
  if (FLevels.empty())
    return false;
  // Closing from the innermost level outwards lets each nested table record its last paragraph
  // before the outer table decides which open cells to keep.
  while (!FLevels.empty())
    CloseLevel();
  return true;
}

void TdxDocTablesImporter::FinishTable(TdxTable* ATable) {
  // Rows without cells (a row never ended, or the one after the last end)
  // are dropped, and so are cells never closed.
  TdxTableRowCollection& rows = ATable->Rows();
  // Both loops run backwards, so deleting an entry does not shift those still to be visited.
  for (int32_t r = rows.Count() - 1; r >= 0; --r) {
    auto& cells = rows[r]->Cells();
    for (int32_t c = cells.Count() - 1; c >= 0; --c)
      if (cells[c]->EndParagraphIndex() == -1) {
        // A cell holding a nested table is kept, ended with the last
        // nested table's last paragraph: the table would be left inside
        // no cell. The file lacks the cell's end: the user hears of it.
        const auto nested = FReferencedCells.find(cells[c]);
        if (nested == FReferencedCells.end()) {
          cells.DeleteInternal(cells[c]);
          continue;
        }
        CloseOpenCell(*cells[c], nested->second);
      }
    if (cells.Count() == 0) {
      // Geometry and pending merges are found by the row's address, so they go before the row
      // does. Left behind, they could be picked up by a later row allocated at the same address.
      FRowGeometry.erase(rows[r]);
      FImporter.ForgetCellsHorizontalMerging(rows[r]);
      rows.DeleteRowCore(r);
    }
  }
  // A nested table that ends up empty records nothing for its outer cell, so that cell is still
  // dropped if it never ends.
  if (rows.Count() == 0) {
    FPieceTable.Tables()->Remove(ATable->Index());
    delete ATable;
    return;
  }
  // Spans are set from the geometry first, since NormalizeTableGrid works on the grid they form.
  UpdateLayout(*ATable);
  ATable->NormalizeTableGrid();
  if (ATable->ParentCell()) {
    // Several nested tables can share one cell, so the largest end is kept. Last() is valid
    // because rows without cells were deleted above.
    int32_t& last = FReferencedCells[ATable->ParentCell()];
    for (int32_t r = 0; r < rows.Count(); ++r)
      last = std::max(last, rows[r]->Cells().Last()->EndParagraphIndex());
  }
}

void TdxDocTablesImporter::CloseOpenCell(TdxTableCell& ACell, int32_t AEndParagraphIndex) {
  ACell.SetEndParagraphIndex(AEndParagraphIndex);
  (void)FPieceTable.TableCellsManager()->InitializeTableCell(&ACell, ACell.StartParagraphIndex(),
                                                             AEndParagraphIndex);
  FImporter.NoteDamage(TdxDocDamagedPart::TableCell);
}

void TdxDocTablesImporter::UpdateLayout(TdxTable& ATable) {
  TdxTableRowCollection& rows = ATable.Rows();
  // All left edges and cell boundaries of all rows, sorted and without duplicates, form the grid.
  // Rows with boundaries 0, 1000, 3000 and 0, 1500, 3000 give 0, 1000, 1500, 3000: the first row's
  // cells span 1 and 2 columns, the second's 2 and 1.
  std::vector<int32_t> positions;
  int32_t minimumLeft = INT32_MAX;
  for (int32_t r = 0; r < rows.Count(); ++r) {
    const TRowGeometry& geometry = FRowGeometry[rows[r]];
    int32_t x = geometry.Left;
    positions.push_back(x);
    for (int32_t width : geometry.Widths)
      positions.push_back(x += width);
    if (geometry.After > 0)
      positions.push_back(x + geometry.After);
    minimumLeft = std::min(minimumLeft, geometry.Left);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // Counts the grid columns between two edges. Both edges were put into positions above, so
  // lower_bound finds them exactly.
  auto span = [&positions](int32_t AX, int32_t AWidth) {
    auto index = [&positions](int32_t AValue) {
      return static_cast<int32_t>(std::lower_bound(positions.begin(), positions.end(), AValue) -
                                  positions.begin());
    };
    return index(AX + AWidth) - index(AX);
  };
  TdxDocumentModelUnitConverter* converter = FImporter.DocumentModel()->UnitConverter();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TdxTableRow* row = rows[r];
    const TRowGeometry& geometry = FRowGeometry[row];
    // Columns between the table's leftmost edge and this row's own. A row that starts at the
    // leftmost edge gets 0.
    const int32_t before = span(minimumLeft, geometry.Left - minimumLeft);
    if (before != row->GridBefore())
      row->SetGridBefore(before);
    auto& cells = row->Cells();
    int32_t x = geometry.Left;
    // Widths can be matched to cells only when their counts agree. Otherwise each cell gets one
    // column and an automatic width, and x still moves to the row's right edge for the columns
    // after it.
    if (cells.Count() == static_cast<int32_t>(geometry.Widths.size())) {
      for (int32_t c = 0; c < cells.Count(); ++c) {
        const int32_t width = geometry.Widths[static_cast<size_t>(c)];
        // A cell of width 0 covers no grid column but still needs a span of 1.
        cells[c]->SetColumnSpan(std::max(1, span(x, width)));
        TdxPreferredWidth* preferred = cells[c]->Properties()->PreferredWidth();
        preferred->SetType(TdxWidthUnitType::ModelUnits);
        preferred->SetValue(converter->TwipsToModelUnits(width));
        x += width;
      }
    } else {
      for (int32_t c = 0; c < cells.Count(); ++c) {
        cells[c]->SetColumnSpan(1);
        TdxPreferredWidth* preferred = cells[c]->Properties()->PreferredWidth();
        preferred->SetType(TdxWidthUnitType::Auto);
        preferred->SetValue(0);
      }
      for (int32_t width : geometry.Widths)
        x += width;
    }
    // Applied last, so a width the file states replaces the one derived from the boundaries. Spans
    // stay as they are.
    for (const TdxTableCellWidthOperand& width : geometry.PreferredWidths)
      for (int32_t c = width.StartIndex; c <= std::min<int32_t>(width.EndIndex, cells.Count() - 1);
           ++c) {
        TdxPreferredWidth* preferred = cells[c]->Properties()->PreferredWidth();
        preferred->SetType(width.WidthUnit.Type);
        switch (width.WidthUnit.Type) {
        case TdxWidthUnitType::ModelUnits:
          preferred->SetValue(converter->TwipsToModelUnits(width.WidthUnit.Value));
          break;
        // Already a relative value, so it is not converted: 2500 stands for 50 percent.
        case TdxWidthUnitType::FiftiethsOfPercent:
          preferred->SetValue(width.WidthUnit.Value);
          break;
        default:
          preferred->SetValue(0);
        }
      }
    // Columns from the row's last cell to the table's right edge. A row ending at 3000 in the grid
    // 0, 3000, 4000 gets 1.
    const int32_t after = positions.empty() ? 0 : span(x, positions.back() - x);
    if (after != row->GridAfter())
      row->SetGridAfter(std::max(0, after));
  }
}

} // namespace zendrel
