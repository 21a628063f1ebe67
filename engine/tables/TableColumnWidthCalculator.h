// The grid columns the table structure commands work with: a fresh grid
// measured with the editor's measurer, or columns rebuilt from cell widths
// reported before a table changed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tables/TableGrid.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxBoxMeasurer;
class IdxInnerRichEditDocumentServerOwner;
class TdxDocumentModel;
class TdxSection;

using TdxTableGridColumnList = ObjectList<TdxTableGridColumn>;

class TdxCustomTableColumnWidthCalculator {
public:
  virtual ~TdxCustomTableColumnWidthCalculator() = default;
  // Whose list it is depends on the calculator.
  virtual TdxTableGridColumnList* GetTableGridColumns() = 0;
};

class TdxTableColumnWidthCalculator : public TdxCustomTableColumnWidthCalculator {
public:
  TdxTableColumnWidthCalculator(TdxTable* ATable, IdxInnerRichEditDocumentServerOwner* AServer);
  ~TdxTableColumnWidthCalculator() override;

  TdxDocumentModel* DocumentModel() const;
  // The width of the first text column of the table's section.
  int32_t CalculateColumnWidth() const;
  // The columns of the grid cached in the table: valid until the table's
  // next grid calculation; the caller does not free them.
  TdxTableGridColumnList* GetTableGridColumns() override;
  // The grid of the layout's calculator; the measurer measures ATable's
  // piece table meanwhile.
  static TdxTableGrid* GetTableGrid(TdxTable* ATable, int32_t APercentWidthBase,
                                    IdxBoxMeasurer* AMeasurer);
  TdxTableWidthsContainer CalculateWidths();
  static int32_t GetColumnsWidth(const TdxTableGridColumnList& AGridColumns, int32_t AFirstIndex,
                                 int32_t ALastIndex);

  // The width of the first text column of a section's pages, in layout
  // documents.
  static int32_t CalculateSectionColumnWidth(const TdxSection* ASection);

private:
  TdxTable* FTable;
  IntfPtr<IdxInnerRichEditDocumentServerOwner> FServer;
};

class TdxTableColumnKnownWidthCalculator : public TdxCustomTableColumnWidthCalculator {
public:
  // The dictionaries stay the container's.
  TdxTableColumnKnownWidthCalculator(TdxTable* ATable, const TdxTableWidthsContainer& AContainer);

  // A new list; the caller owns it.
  TdxTableGridColumnList* GetTableGridColumns() override;
  std::unique_ptr<TdxTableGridColumnList> CreateTableGridColumns();
  // Each row's cell boundaries, once each, ascending.
  std::vector<int32_t> CalculateWidths() const;
  static std::unique_ptr<TdxTableGridColumnList>
  CreateColumnCollection(const std::vector<int32_t>& AListWidths);

private:
  TdxTable* FTable;
  const TdxCellWidths* FCellWidths;
  const TdxGridBeforeWidths* FGridBeforeWidths;
  std::unique_ptr<TdxTableGridColumnList> FLastColumns;
};

} // namespace zendrel
