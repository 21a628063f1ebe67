// How far below a row separator the text of the following cells starts:
// borders, margins and, in tables with cell spacing, the spacing.
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class TdxHorizontalCellBordersInfo;
class TdxHorizontalCellBordersInfoList;
class TdxTable;
class TdxTablesControllerTableState;

class TdxBottomTextIndentCalculatorBase {
public:
  // Separator 0 lies above the first row, the row count below the last.
  TdxBottomTextIndentCalculatorBase(TdxTablesControllerTableState* AState, TdxTable* ATable,
                                    int32_t ARowSeparatorIndex);
  virtual ~TdxBottomTextIndentCalculatorBase() = default;

  // The kind the separator's row needs.
  static std::unique_ptr<TdxBottomTextIndentCalculatorBase>
  CreateCalculator(TdxTablesControllerTableState* AState, TdxTable* ATable,
                   int32_t ARowSeparatorIndex);

  // Layout units. The calculators without spacing hand out the border
  // segments they measured; the one with spacing gives nil. AExactIndent,
  // when given, gets the indent as print rounds it, in layout units.
  int32_t CalculateBottomTextIndent(std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders,
                                    double* AExactIndent = nullptr);

protected:
  // Model units.
  virtual int32_t
  CalculateBottomTextIndentCore(std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders) = 0;

  int32_t FRowIndex;
  int32_t FRowSeparatorIndex;
  TdxTablesControllerTableState* FState;
  TdxTable* FTable;
};

class TdxSpacingBottomTextIndentCalculator : public TdxBottomTextIndentCalculatorBase {
public:
  using TdxBottomTextIndentCalculatorBase::TdxBottomTextIndentCalculatorBase;

protected:
  int32_t CalculateBottomTextIndentCore(
      std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders) override;
  // Above the first row, the table's top border.
  virtual int32_t CalculateBottomBorderWidth(int32_t ARowIndex);
  // Below the last row, the table's bottom border.
  virtual int32_t CalculateTopBorderIndent(int32_t ARowIndex);
};

class TdxNoSpacingBottomTextIndentCalculator : public TdxBottomTextIndentCalculatorBase {
public:
  using TdxBottomTextIndentCalculatorBase::TdxBottomTextIndentCalculatorBase;

protected:
  int32_t CalculateBottomTextIndentCore(
      std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders) override;
  virtual std::unique_ptr<TdxHorizontalCellBordersInfoList> GetBordersInfo();
  // The border's width plus the top margin of the cell below it.
  virtual int32_t CalculateBorderIndent(const TdxHorizontalCellBordersInfo& AInfo, int32_t AIndex);
};

// Below the last row: the bottom borders, without a margin.
class TdxNoSpacingLastAnchorBottomTextIndentCalculator
    : public TdxNoSpacingBottomTextIndentCalculator {
public:
  using TdxNoSpacingBottomTextIndentCalculator::TdxNoSpacingBottomTextIndentCalculator;

protected:
  std::unique_ptr<TdxHorizontalCellBordersInfoList> GetBordersInfo() override;
  int32_t CalculateBorderIndent(const TdxHorizontalCellBordersInfo& AInfo, int32_t AIndex) override;
};

} // namespace zendrel
