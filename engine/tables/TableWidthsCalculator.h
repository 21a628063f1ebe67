// How narrow and how wide a table cell can be. The layout's calculator
// measures cell content with the layout's box measurer; the readers' and
// writers' calculator only looks at boxes already measured and otherwise
// falls back to stored widths; the join calculator leaves out margins,
// borders and spacing. Widths are in layout units unless marked as model
// units.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/tables/Table.h"

namespace zendrel {

class IdxBoxMeasurer;
class IdxFloatingObjectAnchorBox;
class IdxFloatingObjectSizeController;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxParagraph;
class TdxTableGrid;
class TdxTableLayoutInfo;

// The widest of each field.
TdxWidthsContentInfo MaxWidths(const TdxWidthsContentInfo& AValue1,
                               const TdxWidthsContentInfo& AValue2);

struct TdxWidthsInfo {
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t TotalHorizontalMargins = 0;
  friend bool operator==(const TdxWidthsInfo&, const TdxWidthsInfo&) = default;
};

struct TdxCellPosition {
  int32_t FirstColumnIndex = 0;
  int32_t ColumnSpan = 0;
  int32_t LastColumnIndex() const { return FirstColumnIndex + ColumnSpan - 1; }
  friend bool operator==(const TdxCellPosition&, const TdxCellPosition&) = default;
};

// The widths of a nested table's cells by their grid position.
class TdxColumnWidthInfoDictionary {
public:
  // Keeps the widest of each field for cells at the same position.
  void Register(int32_t AFirstColumnIndex, int32_t AColumnSpan, const TdxWidthsInfo& ACellWidths);
  // The widths the whole row of columns needs; (0, 0) without cells or past
  // the column limit of a grid.
  TdxWidthsContentInfo CalculateTotalContentWidth() const;
  // By last column, then by span.
  static int32_t CellPositionComparer(const TdxCellPosition& APosition1,
                                      const TdxCellPosition& APosition2);
  bool ContainsCellWithSpan() const { return FContainsCellWithSpan; }

private:
  struct TLess {
    bool operator()(const TdxCellPosition& A, const TdxCellPosition& B) const {
      return CellPositionComparer(A, B) < 0;
    }
  };
  bool FContainsCellWithSpan = false;
  std::map<TdxCellPosition, TdxWidthsContentInfo, TLess> FInnerDictionary;
};

using TdxCellWidths = std::unordered_map<const TdxTableCell*, int32_t>;
using TdxGridBeforeWidths = std::unordered_map<const TdxTableRow*, int32_t>;

struct TdxTableWidthsContainer {
  std::unique_ptr<TdxCellWidths> CellWidths;
  std::unique_ptr<TdxGridBeforeWidths> GridBeforeWidths;
  void Clear() {
    CellWidths.reset();
    GridBeforeWidths.reset();
  }
};

// The content widths of cells measured while one top-level table is laid
// out or written, by simple view or not. Each table of a nesting measures
// every table nested in it; without them a nesting of depth N measured its
// innermost cells N times. Content does not change while its table is laid
// out or written: the layout drops the table's states, and with them these
// widths, whenever it starts again.
struct TdxCellContentWidthsCache {
  std::unordered_map<const TdxTableCell*, TdxWidthsContentInfo> Widths[2];
};

class TdxTableWidthsCalculatorBase {
public:
  TdxTableWidthsCalculatorBase(TdxDocumentModelUnitToLayoutUnitConverter* AConverter,
                               int32_t APercentBaseWidth);
  TdxTableWidthsCalculatorBase(const TdxTableWidthsCalculatorBase&) = delete;
  TdxTableWidthsCalculatorBase& operator=(const TdxTableWidthsCalculatorBase&) = delete;
  virtual ~TdxTableWidthsCalculatorBase();

  TdxDocumentModelUnitToLayoutUnitConverter* Converter() const { return FConverter; }

  virtual int32_t GetPercentBaseWidth() const { return FPercentBaseWidth; }
  // Widths measured earlier are taken from ACache and new ones kept there.
  void SetContentWidthsCache(TdxCellContentWidthsCache* ACache) { FContentWidths = ACache; }
  // Margins, borders and spacing in model units.
  virtual int32_t CalculateCellMaxWidth(const TdxWidthsContentInfo& AContent, int32_t AMargins,
                                        int32_t ABorders, int32_t ASpacing) const;
  virtual int32_t CalculateCellMinWidth(const TdxWidthsContentInfo& AContent, int32_t AMargins,
                                        int32_t ABorders, int32_t ASpacing) const;
  // With a cache, the cells nested in ACell are measured first, the
  // innermost ones ahead.
  virtual TdxWidthsContentInfo
  CalculateCellContentWidths(TdxTableCell* ACell, int32_t APercentBaseWidth, bool ASimpleView);
  virtual TdxWidthsContentInfo CalculateParagraphWidths(TdxParagraph* AParagraph);
  virtual bool CanUseCachedTableLayoutInfo(const TdxTableLayoutInfo* ATableLayoutInfo) const = 0;
  // Takes the grid only when it makes an info.
  virtual std::unique_ptr<TdxTableLayoutInfo>
  CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>& ATableGrid, int32_t AMaxTableWidth,
                        bool AAllowTablesToExtendIntoMargins, bool ASimpleView,
                        int32_t APercentBaseWidth) const = 0;

  TdxWidthsInfo CalculateCellWidths(TdxTableCell* ACell, int32_t APercentBaseWidth,
                                    bool ASimpleView);
  // A nested table's widths, measured cell by cell.
  TdxWidthsContentInfo CalculateTableWidths(TdxTable* ATable, int32_t APercentBaseWidth,
                                            bool ASimpleView);

  // The content and container widths the last measurement of a cell gave.
  // The layout's calculator keeps them in the cell's layout properties;
  // every other calculator keeps its own, so that it never writes a cell
  // the layout worker may be measuring.
  virtual TdxWidthsContentInfo GetCellContentWidths(TdxTableCell* ACell) const;
  virtual TdxWidthsContentInfo GetCellContainerWidths(TdxTableCell* ACell) const;

protected:
  // One cell's paragraphs and the tables nested in it, whose cells are
  // measured through CalculateCellContentWidths.
  virtual TdxWidthsContentInfo
  MeasureCellContentWidths(TdxTableCell* ACell, int32_t APercentBaseWidth, bool ASimpleView);
  virtual void StoreCellWidths(TdxTableCell* ACell, const TdxWidthsContentInfo& AContent,
                               const TdxWidthsContentInfo& AContainer);
  // Brings a floating object's shape up to date before its width counts;
  // only a calculator that measures can.
  virtual void
  UpdateFloatingObjectBox(IdxFloatingObjectAnchorBox* ABox,
                          std::unique_ptr<IdxFloatingObjectSizeController>& AController);
  int32_t ToLayoutUnits(int32_t AModelUnits) const;
  // The cell's preferred width in layout units; 0 without a width.
  int32_t PreferredWidthInLayoutUnits(const TdxTableCell* ACell, int32_t APercentBaseWidth) const;

private:
  TdxDocumentModelUnitToLayoutUnitConverter* FConverter;
  int32_t FPercentBaseWidth;
  std::unordered_map<const TdxTableCell*, std::pair<TdxWidthsContentInfo, TdxWidthsContentInfo>>
      FCellWidths;
  TdxCellContentWidthsCache* FContentWidths = nullptr;
};

// The layout's calculator: measures what is not measured yet and lets the
// grid be cached in the table.
class TdxTableWidthsCalculator : public TdxTableWidthsCalculatorBase {
public:
  TdxTableWidthsCalculator(TdxPieceTable* APieceTable, IdxBoxMeasurer* AMeasurer,
                           int32_t APercentBaseWidth);

  TdxWidthsContentInfo CalculateParagraphWidths(TdxParagraph* AParagraph) override;
  bool CanUseCachedTableLayoutInfo(const TdxTableLayoutInfo*) const override { return true; }
  std::unique_ptr<TdxTableLayoutInfo>
  CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>& ATableGrid, int32_t AMaxTableWidth,
                        bool AAllowTablesToExtendIntoMargins, bool ASimpleView,
                        int32_t APercentBaseWidth) const override;
  TdxWidthsContentInfo GetCellContentWidths(TdxTableCell* ACell) const override;
  TdxWidthsContentInfo GetCellContainerWidths(TdxTableCell* ACell) const override;

protected:
  void StoreCellWidths(TdxTableCell* ACell, const TdxWidthsContentInfo& AContent,
                       const TdxWidthsContentInfo& AContainer) override;
  void
  UpdateFloatingObjectBox(IdxFloatingObjectAnchorBox* ABox,
                          std::unique_ptr<IdxFloatingObjectSizeController>& AController) override;

private:
  TdxPieceTable* FPieceTable;
  IdxBoxMeasurer* FMeasurer;
};

// The readers' and writers' calculator: never measures; caches only in
// the cache it is given.
class TdxRtfTableWidthsCalculator : public TdxTableWidthsCalculatorBase {
public:
  // Percent base: 7200 model units.
  explicit TdxRtfTableWidthsCalculator(TdxDocumentModelUnitToLayoutUnitConverter* AConverter);
  TdxRtfTableWidthsCalculator(TdxDocumentModelUnitToLayoutUnitConverter* AConverter,
                              int32_t APercentBaseWidth);

  TdxWidthsContentInfo CalculateParagraphWidths(TdxParagraph* AParagraph) override;
  bool CanUseCachedTableLayoutInfo(const TdxTableLayoutInfo*) const override { return false; }
  std::unique_ptr<TdxTableLayoutInfo> CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>&, int32_t,
                                                            bool, bool, int32_t) const override;

protected:
  // A cell with no content counts its preferred width.
  TdxWidthsContentInfo MeasureCellContentWidths(TdxTableCell* ACell, int32_t APercentBaseWidth,
                                                bool ASimpleView) override;
};

// Joining tables: cells count their content alone.
class TdxJoinTableWidthsCalculator : public TdxRtfTableWidthsCalculator {
public:
  using TdxRtfTableWidthsCalculator::TdxRtfTableWidthsCalculator;

  int32_t CalculateCellMaxWidth(const TdxWidthsContentInfo& AContent, int32_t, int32_t,
                                int32_t) const override {
    return AContent.MaxWidth;
  }
  int32_t CalculateCellMinWidth(const TdxWidthsContentInfo& AContent, int32_t, int32_t,
                                int32_t) const override {
    return AContent.MinWidth;
  }
};

} // namespace zendrel
