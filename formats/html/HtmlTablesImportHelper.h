// How the HTML reader builds model tables: the shared tables helper, with
// the caption cells of each table and covered cells that start on a fresh
// paragraph of the reader.
#pragma once

#include <unordered_map>
#include <vector>

#include "formats/TablesImportHelper.h"

namespace zendrel {

class TdxHtmlImporter;

class TdxHtmlImportedTableInfo : public TdxImportedTableInfo {
public:
  using TdxImportedTableInfo::TdxImportedTableInfo;
  std::vector<TdxTableCell*>& TableCaption() { return FTableCaption; }
  int32_t CaptionColSpan() const { return FCaptionColSpan; }
  // Every caption cell spans AValue columns (one that spans one already
  // stays as it is).
  void SetCaptionColSpan(int32_t AValue);
  // The heights that cells spanning rows ask, by cell: the rows they span
  // share them once the table is whole.
  std::unordered_map<const TdxTableCell*, int32_t>& SpanningCellHeights() {
    return FSpanningCellHeights;
  }

private:
  std::vector<TdxTableCell*> FTableCaption;
  int32_t FCaptionColSpan = 0;
  std::unordered_map<const TdxTableCell*, int32_t> FSpanningCellHeights;
};

class TdxHtmlTablesImportHelper : public TdxTablesImportHelper {
public:
  TdxHtmlTablesImportHelper(TdxPieceTable* APieceTable, TdxHtmlImporter* AImporter);
  TdxHtmlImportedTableInfo* TableInfo() const;

protected:
  std::unique_ptr<TdxImportedTableInfo> CreateTableInfo(TdxTable* ATable) override;
  // A covered cell: its own empty paragraph.
  TdxTableCell* CreateCell(TdxTableRow* ARow) override;
  // The shared repair, then rows made only of the cells a merge covers go
  // and the column spans are brought to the table's grid; the reader's
  // position moves back by what the repair took out. Last, the rows a cell
  // spans share the height it asks.
  void FixBrokenCells(TdxTable* ATable) override;

private:
  void ShareSpanningCellHeights(TdxTable* ATable);

  TdxHtmlImporter* FImporter;
};

} // namespace zendrel
