// The layout's measurer as the table widths calculators see it: they
// measure the cells' paragraphs before their rows are formatted, and the
// table structure commands measure a whole table through the editor's
// measuring strategy.
#pragma once

#include <memory>

#include "engine/tables/CellContentMeasurement.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxMeasurementAndDrawingStrategy;

class TdxTableWidthsBoxMeasurer : public NonCountedObject, public IdxBoxMeasurer {
public:
  // AMeasurer stays the caller's.
  explicit TdxTableWidthsBoxMeasurer(TdxBoxMeasurer* AMeasurer) : FMeasurer(AMeasurer) {}

  TdxPieceTable* PieceTable() const override { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue) override { FPieceTable = AValue; }
  std::unique_ptr<IdxParagraphCharacterIterator>
  CreateParagraphCharacterIterator(TdxParagraph* AParagraph, TdxPieceTable* APieceTable,
                                   TdxVisibleTextFilterBase* AVisibleTextFilter) override;
  std::unique_ptr<IdxParagraphCharacterFormatter>
  CreateParagraphCharacterFormatter(TdxPieceTable* APieceTable) override;
  std::unique_ptr<IdxFloatingObjectSizeController>
  CreateFloatingObjectSizeController(TdxPieceTable* APieceTable) override;

private:
  TdxBoxMeasurer* FMeasurer;
  TdxPieceTable* FPieceTable = nullptr;
};

// An editor's measuring strategy handed to the table commands: it owns the
// strategy and, once initialised, offers its measurer.
class TdxTableWidthsMeasurementStrategy : public NonCountedObject,
                                          public IdxMeasurementAndDrawingStrategy {
public:
  explicit TdxTableWidthsMeasurementStrategy(
      std::unique_ptr<TdxMeasurementAndDrawingStrategy> AStrategy);
  ~TdxTableWidthsMeasurementStrategy() override;

  void Initialize() override;
  // Nil before Initialize.
  IdxBoxMeasurer* Measurer() override { return FMeasurer.get(); }

private:
  std::unique_ptr<TdxMeasurementAndDrawingStrategy> FStrategy;
  std::unique_ptr<TdxTableWidthsBoxMeasurer> FMeasurer;
};

} // namespace zendrel
