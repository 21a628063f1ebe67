// The underlines and strikeouts of a finished row. Drawing them comes with
// the painters; until then the calculators clear what a row had and make
// no lines.
#pragma once

namespace zendrel {

class TdxPieceTable;
class TdxRow;

class TdxUnderlineCalculator {
public:
  explicit TdxUnderlineCalculator(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  virtual ~TdxUnderlineCalculator() = default;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue) { FPieceTable = AValue; }
  void Calculate(TdxRow* ARow);

private:
  TdxPieceTable* FPieceTable;
};

class TdxStrikeoutCalculator {
public:
  explicit TdxStrikeoutCalculator(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  virtual ~TdxStrikeoutCalculator() = default;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue) { FPieceTable = AValue; }
  void Calculate(TdxRow* ARow);

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
