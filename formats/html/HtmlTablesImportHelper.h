// How the HTML reader builds model tables: the shared tables helper, with
// the caption cells of each table and covered cells that start on a fresh
// paragraph of the reader.
#pragma once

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

private:
  std::vector<TdxTableCell*> FTableCaption;
  int32_t FCaptionColSpan = 0;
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
  // position moves back by what the repair took out.
  void FixBrokenCells(TdxTable* ATable) override;

private:
  TdxHtmlImporter* FImporter;
};

} // namespace zendrel
