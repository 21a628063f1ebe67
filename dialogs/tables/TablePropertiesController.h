// What the table properties dialog edits, without its widgets: one value
// per property of the table, the selected rows, the cells of the selected
// columns (over the whole table) and the selected cells, undetermined where
// they differ; OK writes, in one model update, only what is determined and
// differs from the document.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/UnitInfo.h"

namespace zendrel {

class TdxSelectedCellsCollection;
class TdxTable;
class TdxTableCell;
class TdxTablePropertiesFormControllerParameters;
class TdxTableRow;
enum class TdxRichEditTableRowAlignment : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
using TdxTableCellList = std::vector<TdxTableCell*>;

class TdxTablePropertiesFormController : public TdxFormController {
public:
  explicit TdxTablePropertiesFormController(
      TdxTablePropertiesFormControllerParameters* AParameters);
  explicit TdxTablePropertiesFormController(TdxSelectedCellsCollection* ASelectedCells);

  TdxSelectedCellsCollection* SourceSelectedCells() const { return FSourceSelectedCells; }
  // The table of the first selected cell.
  TdxTable* Table() const;
  const TdxTableCellList& SelectedCells() const { return FSelectedCells; }
  const TdxTableCellList& CellsInSelectedColumns() const { return FCellsInSelectedColumns; }
  int32_t PageFirstColumnWidth() const { return FPageFirstColumnWidth; }

  // Widths in model units, or whole percent when their type is percent.
  bool UseDefaultTableWidth = false;
  int32_t TableWidth = 0;
  TdxWidthUnitType TableWidthUnitType = TdxWidthUnitType::ModelUnits;
  std::optional<TdxRichEditTableRowAlignment> TableAlignment;
  int32_t TableIndent = 0;
  std::optional<bool> UseDefaultRowHeight;
  int32_t RowHeight = 0;
  TdxHeightUnitType RowHeightType = TdxHeightUnitType::Minimum;
  std::optional<bool> RowCantSplit;
  std::optional<bool> RowHeader;
  std::optional<bool> UseDefaultColumnWidth;
  int32_t ColumnWidth = 0;
  TdxWidthUnitType ColumnWidthUnitType = TdxWidthUnitType::ModelUnits;
  std::optional<bool> UseDefaultCellWidth;
  int32_t CellWidth = 0;
  TdxWidthUnitType CellWidthUnitType = TdxWidthUnitType::ModelUnits;
  std::optional<TdxVerticalAlignment> CellVerticalAlignment;

  // A width in the target type: whole percent of the page's first text
  // column, or model units; nothing for no target.
  std::optional<int32_t> CalculateValue(std::optional<int32_t> AWidth,
                                        std::optional<TdxWidthUnitType> AType) const;
  int32_t GetTableWidthMaxValueConsiderWidthUnitType() const;
  int32_t GetColumnWidthMaxValueConsiderWidthUnitType() const;
  int32_t GetCellWidthMaxValueConsiderWidthUnitType() const;
  bool IsSelectedFirstRowInTable() const;

  void ApplyChanges() override;

private:
  struct TWidth {
    TdxWidthUnitType Type;
    int32_t Value;
  };
  void Read();
  void ApplyChangesCore();
  bool IsCellWidthChanged(const std::optional<TWidth>& ANew) const;
  static std::optional<TWidth> WidthUnitInfo(std::optional<bool> AUseDefault, int32_t AWidth,
                                             TdxWidthUnitType AType);

  TdxSelectedCellsCollection* FSourceSelectedCells;
  std::vector<TdxTableRow*> FSelectedRows;
  TdxTableCellList FSelectedCells;
  TdxTableCellList FCellsInSelectedColumns;
  TWidth FOldCellWidth{TdxWidthUnitType::Nil, 0};
  int32_t FPageFirstColumnWidth = 0;
};

} // namespace zendrel
