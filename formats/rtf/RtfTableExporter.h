// Tables in the RTF body: an outer table row by row, each row's cells with
// their paragraphs, the row definition before the first cell and again
// before \row; nested tables inside their parent cell with \nestcell and
// {\*\nesttableprops ... \nestrow}. Cell edges come from the table grid.
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class TdxRtfContentExporter;
class TdxTable;

class TdxRtfTableExporter {
public:
  explicit TdxRtfTableExporter(TdxRtfContentExporter* AExporter) : FExporter(AExporter) {}

  // Writes the outermost table that holds ATable; returns that table's last
  // paragraph index.
  int32_t Export(TdxTable* ATable);

private:
  TdxRtfContentExporter* FExporter;
};

} // namespace zendrel
