// Tables of a .doc file: paragraphs marked with a table depth, cell-end and
// row-end marks, and the row definition the row-end mark carries (cell
// boundaries and merges), built into the model's tables as the importer
// reports paragraphs and marks.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "formats/doc/DocOperands.h"

namespace zendrel {

class TdxDocImporter;
class TdxDocPropertyContainer;
class TdxDocTableInfo;
class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

class TdxDocTablesImporter {
public:
  TdxDocTablesImporter(TdxDocImporter& AImporter, TdxPieceTable& APieceTable);
  ~TdxDocTablesImporter();

  int32_t CurrentTableDepth() const { return static_cast<int32_t>(FLevels.size()); }
  void ParagraphAdded(int32_t AParagraphIndex, const TdxDocPropertyContainer* AContainer);
  void CellEndReached(const TdxDocPropertyContainer* AContainer);
  void RowEndReached(const TdxDocPropertyContainer* AContainer);
  // A row with cells but no end is "Invalid Doc file".
  void BeforeSectionAdded();
  // True when tables were still open.
  bool Finish();

private:
  // One open table level: the row being filled and where its next cell
  // starts.
  struct TLevel {
    TdxTable* Table;
    TdxTableRow* Row;
    int32_t CellStart;
  };
  // A row's left edge and cell widths, in twips, and the width after its
  // last cell.
  struct TRowGeometry {
    int32_t Left = 0;
    std::vector<int32_t> Widths;
    int32_t After = 0;
    // The preferred widths the file gives the cells, over those of the
    // boundaries.
    std::vector<TdxTableCellWidthOperand> PreferredWidths;
  };

  // A row end whose table style or floating position differs from the
  // table's begins a table of its own.
  bool ShouldFinishTable(const TdxTable& ATable, const TdxTableRow& ARow,
                         const TdxDocPropertyContainer& AContainer) const;
  void MoveRowToNewTable(TLevel& ALevel, TdxTableRow* ARow);
  void ApplyTableInfo(TdxTable& ATable, TdxTableRow& ARow, const TdxDocTableInfo& AInfo);
  void ReadRowGeometry(TdxTableRow& ARow, const TdxDocPropertyContainer& AContainer);
  // Margins, shading and borders of the row's cells from its row end.
  void ApplyCellFormatting(TdxTableRow& ARow, const TdxDocPropertyContainer& AContainer);
  void StartTable();
  void CloseLevel();
  TdxTableRow* CurrentRow(TLevel& ALevel);
  void FinishTable(TdxTable* ATable);
  // The cell the file never closed ends there; the load warns of it.
  void CloseOpenCell(TdxTableCell& ACell, int32_t AEndParagraphIndex);
  void UpdateLayout(TdxTable& ATable);

  TdxDocImporter& FImporter;
  TdxPieceTable& FPieceTable;
  std::vector<TLevel> FLevels;
  int32_t FLastAddedParagraphIndex = -1;
  std::map<const TdxTableRow*, TRowGeometry> FRowGeometry;
  // Cells that hold a finished nested table, with the last paragraph of
  // the last such table: they must end.
  std::map<const TdxTableCell*, int32_t> FReferencedCells;
};

} // namespace zendrel
