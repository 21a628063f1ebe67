// Lays a whole model out into pages of its own, synchronously on the
// calling thread, with a measurer on a fresh surface: what printing and
// the server's layout service ask for when they need a finished layout.
#pragma once

#include <memory>

#include "platform/Interface.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxDocumentFormattingController;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxGraphics;
class TdxGraphicsToLayoutUnitsModifier;
class TdxExplicitBoxMeasurerProvider;
class TdxPageCollection;

// Makes the surface a printer measures on and frees it afterwards.
class TdxDocumentPrinterController {
public:
  virtual ~TdxDocumentPrinterController() = default;
  virtual TdxGraphics* BeginFormat(TdxDocumentModel* ADocumentModel) = 0;
  virtual void EndFormat() = 0;
};

// A surface in the model's layout unit.
class TdxPlatformDocumentPrinterController : public TdxDocumentPrinterController {
public:
  TdxPlatformDocumentPrinterController();
  ~TdxPlatformDocumentPrinterController() override;
  TdxGraphics* BeginFormat(TdxDocumentModel* ADocumentModel) override;
  void EndFormat() override;

private:
  std::unique_ptr<TdxGraphics> FGraphics;
  std::unique_ptr<TdxGraphicsToLayoutUnitsModifier> FModifier;
};

class TdxBrickDocumentPrinter {
public:
  // Guards against a formatter that never ends.
  static constexpr int64_t MaxFormattingSteps = 100000000;

  explicit TdxBrickDocumentPrinter(TdxDocumentModel* ADocumentModel);
  TdxBrickDocumentPrinter(const TdxBrickDocumentPrinter&) = delete;
  TdxBrickDocumentPrinter& operator=(const TdxBrickDocumentPrinter&) = delete;
  // Frees the controller; the layout and the measurer go with the printer
  // unless the caller took them.
  virtual ~TdxBrickDocumentPrinter();

  // Formats the whole main text.
  void Format();
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout.get(); }
  TdxBoxMeasurer* Measurer() const { return FMeasurer.get(); }
  // Null before formatting.
  TdxPageCollection* Pages() const;
  // The layout reads the measurer through the provider: a caller keeping
  // the layout takes all three.
  std::unique_ptr<TdxDocumentLayout> TakeDocumentLayout();
  std::unique_ptr<TdxBoxMeasurer> TakeMeasurer();
  IntfPtr<TdxExplicitBoxMeasurerProvider> TakeMeasurerProvider();

protected:
  virtual std::unique_ptr<TdxDocumentPrinterController> CreatePrinterController();
  virtual std::unique_ptr<TdxBoxMeasurer> CreateMeasurer(TdxGraphics* AGraphics);
  virtual std::unique_ptr<TdxDocumentFormattingController>
  CreateFormattingController(TdxDocumentLayout* ADocumentLayout);

private:
  void FormatCore(TdxGraphics* AGraphics);

  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
  std::unique_ptr<TdxDocumentLayout> FDocumentLayout;
  std::unique_ptr<TdxDocumentFormattingController> FController;
};

} // namespace zendrel
