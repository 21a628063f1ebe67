#include "formats/doc/DocTablesImporter.h"

#include <algorithm>
#include <climits>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPropertyContainer.h"

namespace zendrel {

TdxDocTablesImporter::TdxDocTablesImporter(TdxDocImporter& AImporter, TdxPieceTable& APieceTable)
    : FImporter(AImporter), FPieceTable(APieceTable) {}

TdxDocTablesImporter::~TdxDocTablesImporter() = default;

void TdxDocTablesImporter::ParagraphAdded(int32_t AParagraphIndex,
                                          const TdxDocPropertyContainer* AContainer) {
  FLastAddedParagraphIndex = AParagraphIndex;
  if (!AContainer || !AContainer->ParagraphInfo)
    return;
  const int32_t depth = std::clamp(AContainer->ParagraphInfo->TableDepth(), 0, MaxTableDepth);
  const int32_t current = CurrentTableDepth();
  if (depth > current) {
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
    // The outer cell being filled holds the nested table.
    TLevel& outer = FLevels.back();
    TdxTableRow* row = CurrentRow(outer);
    parent = row->Cells().AddInternal(std::make_unique<TdxTableCell>(row));
    parent->SetStartParagraphIndex(outer.CellStart);
  }
  auto* table = new TdxTable(&FPieceTable, parent);
  FPieceTable.Tables()->Add(table);
  FLevels.push_back({table, nullptr, FLastAddedParagraphIndex});
}

TdxTableRow* TdxDocTablesImporter::CurrentRow(TLevel& ALevel) {
  if (!ALevel.Row)
    ALevel.Row = ALevel.Table->AddRow();
  return ALevel.Row;
}

void TdxDocTablesImporter::CellEndReached(const TdxDocPropertyContainer*) {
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
  TRowGeometry& geometry = FRowGeometry[row];
  if (AContainer && AContainer->TableInfo) {
    const TdxTableDefinitionOperand& definition = AContainer->TableInfo->TableDefinition();
    const std::vector<int16_t>& positions = definition.Positions;
    if (!positions.empty()) {
      geometry.Left = positions.front();
      for (size_t i = 0; i + 1 < positions.size(); ++i)
        if (positions[i + 1] >= positions[i])
          geometry.Widths.push_back(positions[i + 1] - positions[i]);
    }
    // Runs of horizontally merged cells, applied once every story is in.
    const int32_t count = definition.Cells.Count();
    for (int32_t i = 0; i < count;) {
      int32_t next = i + 1;
      while (next < count && definition.Cells[next]->HorizontalMerging == TdxMergingState::Continue)
        ++next;
      if (next - i > 1)
        FImporter.AddCellsHorizontalMerging(row, i, next - i);
      i = next;
    }
  }
  if (AContainer && AContainer->TableInfo) {
    const TdxDocTableInfo& info = *AContainer->TableInfo;
    // The first row gives the table its properties and style.
    if (level.Table->Rows().First() == row) {
      if (info.TableProperties && info.TableProperties->UseValue() != 0) {
        TdxTableProperties* properties = level.Table->TableProperties();
        properties->BeginUpdate();
        properties->CopyFrom(*info.TableProperties);
        properties->EndUpdate();
      }
      if (info.TableStyleIndex >= 0)
        level.Table->SetStyleIndex(info.TableStyleIndex);
    }
  }
  if (AContainer && AContainer->TableRowInfo)
    for (const TdxTableCellWidthOperand* width : AContainer->TableRowInfo->PreferredCellWidths)
      geometry.PreferredWidths.push_back(*width);
  if (AContainer && AContainer->TableRowInfo && AContainer->TableRowInfo->TableRowProperties) {
    TdxTableRowProperties* properties = row->Properties();
    properties->BeginUpdate();
    properties->CopyFrom(*AContainer->TableRowInfo->TableRowProperties);
    properties->EndUpdate();
  }
  if (AContainer)
    ApplyCellFormatting(*row, *AContainer);
  if (AContainer && AContainer->TableRowInfo)
    for (const TdxVerticalMergeInfo& merge : AContainer->TableRowInfo->VerticalMerging)
      if (merge.CellIndex < row->Cells().Count())
        row->Cells()[merge.CellIndex]->SetVerticalMerging(merge.MergingState);
  level.Row = nullptr;
  level.CellStart = FLastAddedParagraphIndex + 1;
}

void TdxDocTablesImporter::ApplyCellFormatting(TdxTableRow& ARow,
                                               const TdxDocPropertyContainer& AContainer) {
  auto& cells = ARow.Cells();
  const int32_t count = cells.Count();
  if (count == 0)
    return;
  TdxDocumentModelUnitConverter& converter = *FImporter.DocumentModel()->UnitConverter();
  auto each = [&](int32_t AStart, int32_t AEnd, auto&& AApply) {
    for (int32_t i = std::max(0, AStart); i <= std::min(AEnd, count - 1); ++i)
      AApply(*cells[i]->Properties());
  };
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
    if (!row->OverrideCellBordersActions.Empty()) {
      for (TdxTableBordersOverrideOperand* borders : row->OverrideCellBordersActions)
        each(borders->StartIndex, borders->EndIndex, [&](TdxTableCellProperties& ACell) {
          borders->ApplyProperties(*ACell.Borders(), converter);
        });
      return;
    }
  }
  if (!AContainer.TableInfo)
    return;
  const TdxTableCellDescriptorList& descriptors = AContainer.TableInfo->TableDefinition().Cells;
  for (int32_t i = 0; i < std::min(count, descriptors.Count()); ++i) {
    const TdxTableCellDescriptor& descriptor = *descriptors[i];
    TdxTableCellBorders& borders = *cells[i]->Properties()->Borders();
    const std::pair<const TdxBorderDescriptor97*, TdxBorderBase*> sides[] = {
        {descriptor.TopBorder.get(), borders.TopBorder()},
        {descriptor.LeftBorder.get(), borders.LeftBorder()},
        {descriptor.RightBorder.get(), borders.RightBorder()},
        {descriptor.BottomBorder.get(), borders.BottomBorder()}};
    for (const auto& [source, target] : sides) {
      if (!source || source->NotUseBorder)
        continue;
      target->BeginUpdate();
      source->ApplyProperties(*target, converter);
      target->EndUpdate();
    }
  }
}

void TdxDocTablesImporter::CloseLevel() {
  TdxTable* table = FLevels.back().Table;
  FLevels.pop_back();
  FinishTable(table);
}

void TdxDocTablesImporter::BeforeSectionAdded() {
  while (!FLevels.empty()) {
    const TLevel& level = FLevels.back();
    if (level.Row && level.Row->Cells().Count() > 0)
      TdxDocImporter::ThrowInvalidDocFile();
    CloseLevel();
  }
}

bool TdxDocTablesImporter::Finish() {
  if (FLevels.empty())
    return false;
  while (!FLevels.empty())
    CloseLevel();
  return true;
}

void TdxDocTablesImporter::FinishTable(TdxTable* ATable) {
  // Rows without cells (a row never ended, or the one after the last end)
  // are dropped, and so are cells never closed.
  TdxTableRowCollection& rows = ATable->Rows();
  for (int32_t r = rows.Count() - 1; r >= 0; --r) {
    auto& cells = rows[r]->Cells();
    for (int32_t c = cells.Count() - 1; c >= 0; --c)
      if (cells[c]->EndParagraphIndex() == -1)
        cells.DeleteInternal(cells[c]);
    if (cells.Count() == 0) {
      FRowGeometry.erase(rows[r]);
      FImporter.ForgetCellsHorizontalMerging(rows[r]);
      rows.DeleteRowCore(r);
    }
  }
  if (rows.Count() == 0) {
    FPieceTable.Tables()->Remove(ATable->Index());
    delete ATable;
    return;
  }
  UpdateLayout(*ATable);
  ATable->NormalizeTableGrid();
}

void TdxDocTablesImporter::UpdateLayout(TdxTable& ATable) {
  TdxTableRowCollection& rows = ATable.Rows();
  std::vector<int32_t> positions;
  int32_t minimumLeft = INT32_MAX;
  for (int32_t r = 0; r < rows.Count(); ++r) {
    const TRowGeometry& geometry = FRowGeometry[rows[r]];
    int32_t x = geometry.Left;
    positions.push_back(x);
    for (int32_t width : geometry.Widths)
      positions.push_back(x += width);
    minimumLeft = std::min(minimumLeft, geometry.Left);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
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
    const int32_t before = span(minimumLeft, geometry.Left - minimumLeft);
    if (before != row->GridBefore())
      row->SetGridBefore(before);
    auto& cells = row->Cells();
    int32_t x = geometry.Left;
    if (cells.Count() == static_cast<int32_t>(geometry.Widths.size())) {
      for (int32_t c = 0; c < cells.Count(); ++c) {
        const int32_t width = geometry.Widths[static_cast<size_t>(c)];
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
    for (const TdxTableCellWidthOperand& width : geometry.PreferredWidths)
      for (int32_t c = width.StartIndex; c <= std::min<int32_t>(width.EndIndex, cells.Count() - 1);
           ++c) {
        TdxPreferredWidth* preferred = cells[c]->Properties()->PreferredWidth();
        preferred->SetType(width.WidthUnit.Type);
        switch (width.WidthUnit.Type) {
        case TdxWidthUnitType::ModelUnits:
          preferred->SetValue(converter->TwipsToModelUnits(width.WidthUnit.Value));
          break;
        case TdxWidthUnitType::FiftiethsOfPercent:
          preferred->SetValue(width.WidthUnit.Value);
          break;
        default:
          preferred->SetValue(0);
        }
      }
    const int32_t after = positions.empty() ? 0 : span(x, positions.back() - x);
    if (after != row->GridAfter())
      row->SetGridAfter(std::max(0, after));
  }
}

} // namespace zendrel
