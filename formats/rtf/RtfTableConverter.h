// Turns the tables an RTF table reader collected into model tables over
// their paragraph ranges: one column grid per table from the cell
// boundaries of all its rows, every row's grid-before and grid-after, every
// cell's span and (where the file left it open) preferred width, and
// horizontal merges resolved by deleting the merged-away cells' content.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/rtf/RtfTableReader.h"

namespace zendrel {

class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
enum class TdxRichEditTableLayoutType : uint8_t;

// A non-decreasing list of column boundaries in twips; equal neighbours
// give zero-width columns.
class TdxRtfTableGrid : public std::vector<int32_t> {
public:
  int32_t Count() const { return static_cast<int32_t>(size()); }
  int32_t First() const { return empty() ? -1 : front(); }
  int32_t Last() const { return empty() ? -1 : back(); }
  // The first (Left) or last (Right) index of the run of values equal to
  // AValue; the complement of the insertion index when there is none.
  int32_t BinarySearchLeft(int32_t AValue) const;
  int32_t BinarySearchRight(int32_t AValue) const;
};

class TdxRtfTableColumnsCalculator {
public:
  TdxRtfTableColumnsCalculator() = delete;

  // A table without rows raises the invalid-argument error.
  static std::unique_ptr<TdxRtfTableGrid> Calculate(TdxRtfTable& ATable, int32_t ATableIndent);

protected:
  static std::unique_ptr<TdxRtfTableGrid> MergeGrids(const TdxRtfTableGrid& ARowGrid,
                                                     const TdxRtfTableGrid& ATableGrid);
  // A row without cells raises the invalid-argument error.
  static std::unique_ptr<TdxRtfTableGrid> CalculateRowGrid(TdxRtfTableRow& ARow);
};

class TdxRtfTableConverter {
public:
  explicit TdxRtfTableConverter(TdxRtfTableReader& ATableReader);
  virtual ~TdxRtfTableConverter();

  TdxRtfTableReader& TableReader() const { return FTableReader; }
  TdxPieceTable* PieceTable() const { return FTableReader.PieceTable(); }
  // With ACopySingleCellAsText one cell over all but the last paragraph
  // stays text.
  void ConvertTables(TdxRtfTableCollection& ATables, bool ACopySingleCellAsText);
  // Whether the last conversion left a table out (its text stays).
  bool LeftOutTables() const { return FLeftOutTables; }

protected:
  virtual bool IsSingleCellTable() const;
  virtual void PrepareTableProperties(TdxRtfTable& ATable);
  virtual bool HasEqualFloatingPositions(TdxRtfTable& ATable) const;
  virtual int32_t CalculateTableLeft(TdxRtfTable& ATable) const;
  virtual int32_t CalculateTableIndent(TdxRtfTable& ATable) const;
  virtual std::unique_ptr<TdxRtfTableGrid> CalculateTableGrid(TdxRtfTable& ATable);
  virtual void ConvertRowGrid(TdxRtfTableRow& ARow, const TdxRtfTableGrid& AGrid,
                              TdxRichEditTableLayoutType ATableLayout);

private:
  void ConvertTable(TdxRtfTable& ATable);
  void LeaveOut(TdxRtfTable& ATable, TdxTableCell* AParent);
  // False when a cell cannot be placed: the table is left out.
  bool ConvertRows(TdxTable* ATable, TdxRtfTable& ARtfTable);
  void ConvertRowCells(TdxRtfTableRow& ARow, const TdxRtfTableGrid& AGrid, int32_t AGridBefore,
                       TdxRichEditTableLayoutType ATableLayout);
  int32_t CalculateWidthAfter(TdxRtfTableRow& ARow) const;
  bool ConvertRow(TdxTableRow* ARow, TdxRtfTableRow& ARtfRow);
  void ConvertRowCellMargins(TdxTableRow* ARow, const TdxRtfTableRow& ARtfRow);
  bool ConvertCell(TdxTableRow* ARow, TdxRtfTableCell& ACell);
  // False when the merged cells' paragraphs run backwards.
  bool MergeCells(TdxRtfTableCell& ACell);

  // Paragraph indexes of the intermediate cells stay as they were read;
  // merges record what they deleted, and an index is moved by the deletions
  // before it when it is used, so a merge never walks the later cells.
  int32_t CurrentParagraphIndex(int32_t AReadIndex) const;
  void RecordDeletion(int32_t AReadIndex, int32_t ACount);

  TdxRtfTableReader& FTableReader;
  std::unordered_map<const TdxRtfTableCell*, TdxTableCell*> FRtfCellMap;
  // The tables being converted.
  TdxRtfTableCollection* FTablesQueue = nullptr;
  // Deleted paragraph counts by read index, as a Fenwick tree.
  std::vector<int32_t> FDeletions;
  bool FLeftOutTables = false;
};

} // namespace zendrel
