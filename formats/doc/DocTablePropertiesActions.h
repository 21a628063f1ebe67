// The table property writers. A table has no record of its own: its cell
// paragraphs carry in-table marks, and each row's end mark carries the
// row's modifiers (cell widths, borders, margins, shadings, merges, height,
// indents) with the table's own. Each writer puts its modifiers in a fixed
// order; the widths calculator gives the column grid the row writer
// measures cell widths on.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/tables/TableWidthsCalculator.h"
#include "engine/units/UnitConverter.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class MemoryStream;
class TdxCustomDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxMergedTableProperties;
class TdxTableStyle;
class TdxWidthUnit;
class TdxWidthUnitInfo;
enum class TdxHorizontalAlignMode : uint8_t;
enum class TdxRichEditTableLayoutType : uint8_t;
enum class TdxVerticalAlignMode : uint8_t;

// The marks of a paragraph inside a cell.
class TdxDocTableCellActions {
public:
  TdxDocTableCellActions(MemoryStream& AOutput, TdxTableCell* ACell);
  ~TdxDocTableCellActions();

  void CreateTableCellPropertyModifiers(int32_t ATableDepth, bool AFinalParagraphInCell);

private:
  void InTableAction();
  void TableDepthAction(int32_t ATableDepth);
  void InnerTableCellAction(int32_t ATableDepth, bool AFinalParagraphInCell);
  void TableAnchorsAction();

  BinaryWriter FWriter;
  TdxTableCell* FCell;
};

// The modifiers of a row's end mark.
class TdxDocTableRowActions {
public:
  TdxDocTableRowActions(MemoryStream& AOutput, TdxTableRow* ARow, const TdxTableGrid& AGrid);

  void CreateTableRowPropertyModifiers(int32_t ATableDepth, int32_t ATableStyleIndex);

  // Widths in twips, measured on the grid.
  int32_t GetWidthBefore() const;
  int32_t GetCellWidth(int32_t ACellIndex) const;
  int32_t GetWidthAfter() const;
  // The table's own indent and spacing in twips; 0 unless set in model
  // units.
  int32_t GetTableIndent() const;
  int32_t GetCellSpacing() const;
  // Half of the table's own left and right margins, in twips.
  int32_t GetGapHalf() const;
  int32_t ConvertLayoutUnitsToTwips(int32_t AValue) const;

private:
  void TableDepthAction(int32_t ATableDepth);
  void TableLeftAction();
  void InsertCellsAction();
  void TableStyleAction(int32_t ATableStyleIndex);
  void PreferredCellWidthsAction();
  void CellBordersAction();
  void CellMarginsAction();
  void CellShadingsAction();
  void CellVerticalAlignmentAction();
  void CellVerticalMergingAction();
  void HideCellMarkAction();
  void RowHeightAction();
  void RowFlagsAction();
  void WidthBeforeAndAfterAction();
  void GapHalfAction();
  // The sum of ACount grid columns from AFirst on, in layout units.
  int32_t GridWidth(int32_t AFirst, int32_t ACount) const;
  int32_t OwnTableWidthInTwips(int32_t AMask, const TdxWidthUnit& AWidth) const;

  BinaryWriter FWriter;
  TdxTableRow* FRow;
  TdxCustomDocumentModel* FDocumentModel;
  TdxDocumentModelUnitConverter& FUnitConverter;
  TdxDocumentModelTwipsToLayoutTwipsConverter FLayoutConverter;
  const TdxTableGrid& FGrid;
};

// The table's own modifiers, written at a row's end mark and in a table
// style's table list.
class TdxDocTableActions {
public:
  // The properties of the row's table, or of its exception.
  // ATableProperties, when given, is the row's table merged with its style,
  // kept by a caller that writes the rows of one table; it is merged here
  // otherwise.
  TdxDocTableActions(MemoryStream& AOutput, TdxTableRow* ARow,
                     const TdxMergedTableProperties* ATableProperties = nullptr);
  TdxDocTableActions(MemoryStream& AOutput, const TdxTableStyle* ATableStyle);
  // Nothing set: the table writes its layout alone.
  TdxDocTableActions(MemoryStream& AOutput, TdxCustomDocumentModel* ADocumentModel);
  ~TdxDocTableActions();

  void CreateTablePropertyModifiers();

  static int16_t CalcTableHorizontalPositionTypeCode(TdxHorizontalAlignMode AAlign,
                                                     int32_t APositionInTwips);
  static int16_t CalcTableVerticalPositionTypeCode(TdxVerticalAlignMode AAlign,
                                                   int32_t APositionInTwips);

private:
  const TdxMergedTableProperties* Own(std::unique_ptr<TdxMergedTableProperties> AProperties);
  bool Uses(int32_t AMask) const;
  void PreferredWidthAction();
  void AutofitAction();
  void BordersAction();
  void CellMarginsAction();
  void AlignmentAction();
  void IndentAction();
  void CellSpacingAction();
  void BackgroundColorAction();
  void OverlapAction();
  void FloatingPositionAction();

  BinaryWriter FWriter;
  std::unique_ptr<TdxMergedTableProperties> FOwnProperties;
  const TdxMergedTableProperties* FProperties = nullptr;
  TdxCustomDocumentModel* FDocumentModel;
  TdxDocumentModelUnitConverter& FUnitConverter;
  TdxRichEditTableLayoutType FTableLayout;
  // Model units; none without a spacing.
  const TdxWidthUnitInfo* FCellSpacing = nullptr;
};

// The writer's column grid: no content is measured; a cell counts its
// preferred width, or a fixed width per spanned column.
class TdxDocTableWidthsCalculator : public TdxTableWidthsCalculatorBase {
public:
  explicit TdxDocTableWidthsCalculator(TdxDocumentModelUnitToLayoutUnitConverter* AConverter);

  TdxWidthsContentInfo CalculateCellContentWidths(TdxTableCell* ACell, int32_t APercentBaseWidth,
                                                  bool ASimpleView) override;
  bool CanUseCachedTableLayoutInfo(const TdxTableLayoutInfo*) const override { return false; }
  std::unique_ptr<TdxTableLayoutInfo> CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>&, int32_t,
                                                            bool, bool, int32_t) const override;
};

} // namespace zendrel
