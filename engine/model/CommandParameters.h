// The small records commands and dialogs pass their input in: a symbol to
// insert, the size of a new table, how to split or shift cells, the object
// a layout dialog edits, and where a mail merge goes. Plain values, copied.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun;
class TdxInlinePictureRun;

struct TdxSymbolProperties {
  // A space in no particular font.
  TdxSymbolProperties() = default;
  TdxSymbolProperties(Char AUnicodeChar, const String& AFontName)
      : UnicodeChar(AUnicodeChar), FontName(AFontName) {}

  void SetFontName(const String& AValue) { FontName = AValue; }
  // The font name with letter case.
  friend bool operator==(const TdxSymbolProperties&, const TdxSymbolProperties&) = default;

  Char UnicodeChar = u' ';
  String FontName;
};

struct TdxCreateTableParameters {
  TdxCreateTableParameters() = default;
  TdxCreateTableParameters(int32_t ARowCount, int32_t AColumnCount)
      : RowCount(ARowCount), ColumnCount(AColumnCount) {}

  int32_t RowCount = 0;
  int32_t ColumnCount = 0;
};

struct TdxSplitTableCellsParameters {
  TdxSplitTableCellsParameters() = default;
  TdxSplitTableCellsParameters(int32_t AColumnsCount, int32_t ARowsCount,
                               bool AMergeCellsBeforeSplit, int32_t ARowCountAfterMerge)
      : RowsCount(ARowsCount), ColumnsCount(AColumnsCount),
        MergeCellsBeforeSplit(AMergeCellsBeforeSplit), RowCountAfterMerge(ARowCountAfterMerge) {}

  bool IsSelectedCellsSquare = false;
  int32_t RowsCount = 0;
  int32_t ColumnsCount = 0;
  bool MergeCellsBeforeSplit = false;
  int32_t RowCountAfterMerge = 0;
};

enum class TdxTableCellOperation : uint8_t {
  ShiftToTheHorizontally,
  ShiftToTheVertically,
  RowOperation,
  ColumnOperation
};

struct TdxTableCellsParameters {
  explicit TdxTableCellsParameters(TdxTableCellOperation ACellOperation)
      : CellOperation(ACellOperation) {}

  TdxTableCellOperation CellOperation;
};

// One of the two runs, never both; neither is owned.
struct TdxFloatingInlineObjectParameters {
  explicit TdxFloatingInlineObjectParameters(TdxFloatingObjectAnchorRun* AFloatingObjectAnchorRun)
      : FloatingObjectAnchorRun(AFloatingObjectAnchorRun) {}
  explicit TdxFloatingInlineObjectParameters(TdxInlinePictureRun* AInlinePictureRun)
      : InlinePictureRun(AInlinePictureRun) {}

  TdxFloatingObjectAnchorRun* FloatingObjectAnchorRun = nullptr;
  TdxInlinePictureRun* InlinePictureRun = nullptr;
};

enum class TdxMergeDestination : uint8_t { NewTab, File };
enum class TdxRichEditMergeRecords : uint8_t { All, Selected };

struct TdxMergeRecordsParameters {
  TdxMergeRecordsParameters(TdxRichEditMergeRecords AMergeRecords,
                            TdxMergeDestination AMergeDestination)
      : MergeDestination(AMergeDestination), MergeRecords(AMergeRecords) {}

  TdxMergeDestination MergeDestination;
  TdxRichEditMergeRecords MergeRecords;
};

} // namespace zendrel
