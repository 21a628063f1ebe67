/*
 * Adapts the layout's box measurer to the interfaces the table widths calculators work with. The
 * iterator made here does no iterating of its own: it carries the paragraph and piece table to the
 * formatter, which hands both to the layout's character formatter together with the wrapped
 * measurer. The strategy wrapper offers such an adapter once it has been initialised.
 */
#include "engine/layout/TableWidthsMeasurer.h"

#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/ParagraphCharacterFormatter.h"
#include "engine/model/Paragraph.h"

namespace zendrel {

namespace {

// The character pass finds the first visible run itself.
struct TIterator : NonCountedObject, IdxParagraphCharacterIterator {
  TIterator(TdxParagraph* AParagraph, TdxPieceTable* APieceTable)
      : Paragraph(AParagraph), Table(APieceTable) {}
  int32_t RunIndex() const override { return Paragraph->FirstRunIndex(); }
  TdxParagraph* Paragraph;
  TdxPieceTable* Table;
};

struct TFormatter : NonCountedObject, IdxParagraphCharacterFormatter {
  explicit TFormatter(TdxBoxMeasurer* AMeasurer) : Measurer(AMeasurer) {}
  void Format(std::unique_ptr<IdxParagraphCharacterIterator> AIterator) override {
    // The cast is unchecked, so the iterator must be one that CreateParagraphCharacterIterator
    // made.
    auto* iterator = static_cast<TIterator*>(AIterator.get());
    TdxParagraphCharacterFormatter::FormatParagraph(iterator->Paragraph, iterator->Table, Measurer);
  }
  TdxBoxMeasurer* Measurer;
};

} // namespace

std::unique_ptr<IdxParagraphCharacterIterator>
TdxTableWidthsBoxMeasurer::CreateParagraphCharacterIterator(TdxParagraph* AParagraph,
                                                            TdxPieceTable* APieceTable,
                                                            TdxVisibleTextFilterBase*) {
  return std::make_unique<TIterator>(AParagraph, APieceTable);
}

std::unique_ptr<IdxParagraphCharacterFormatter>
TdxTableWidthsBoxMeasurer::CreateParagraphCharacterFormatter(TdxPieceTable*) {
  return std::make_unique<TFormatter>(FMeasurer);
}

std::unique_ptr<IdxFloatingObjectSizeController>
TdxTableWidthsBoxMeasurer::CreateFloatingObjectSizeController(TdxPieceTable*) {
  return nullptr;
}

TdxTableWidthsMeasurementStrategy::TdxTableWidthsMeasurementStrategy(
    std::unique_ptr<TdxMeasurementAndDrawingStrategy> AStrategy)
    : FStrategy(std::move(AStrategy)) {}

// Defined here, where the strategy's type is complete, as its unique_ptr needs for deletion.
TdxTableWidthsMeasurementStrategy::~TdxTableWidthsMeasurementStrategy() = default;

// The strategy is initialised before its measurer is asked for; the adapter borrows that measurer,
// which stays the strategy's.
void TdxTableWidthsMeasurementStrategy::Initialize() {
  FStrategy->Initialize();
  FMeasurer = std::make_unique<TdxTableWidthsBoxMeasurer>(FStrategy->Measurer());
}

} // namespace zendrel
