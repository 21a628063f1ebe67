// How a document server measures text and paints pages: its owner picks a
// strategy, which makes the box measurer the layout uses and the painter
// pages are drawn with. This is the measuring half every strategy shares.
#pragma once

#include <memory>

namespace zendrel {

class TdxBoxMeasurer;
class TdxCustomDocumentModel;
class TdxGraphics;
class TdxPainter;

class TdxMeasurementAndDrawingStrategy {
public:
  explicit TdxMeasurementAndDrawingStrategy(TdxCustomDocumentModel* ADocumentModel);
  TdxMeasurementAndDrawingStrategy(const TdxMeasurementAndDrawingStrategy&) = delete;
  TdxMeasurementAndDrawingStrategy& operator=(const TdxMeasurementAndDrawingStrategy&) = delete;
  // Frees the measurer.
  virtual ~TdxMeasurementAndDrawingStrategy();

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Nil until Initialize.
  TdxBoxMeasurer* Measurer() const { return FMeasurer.get(); }

  // Makes the measurer.
  virtual void Initialize();
  virtual std::unique_ptr<TdxBoxMeasurer> CreateBoxMeasurer() = 0;
  virtual std::unique_ptr<TdxPainter> CreateDocumentPainter(TdxGraphics* AGraphics) = 0;
  // Sizes measured in the old unit no longer hold.
  virtual void OnLayoutUnitChanged();

private:
  TdxCustomDocumentModel* FDocumentModel;
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
};

} // namespace zendrel
