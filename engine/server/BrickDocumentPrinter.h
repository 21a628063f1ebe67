// Lays a whole model out into pages of its own, synchronously on the
// calling thread, with a measurer on a fresh surface: what printing and
// the server's layout service ask for when they need a finished layout.
#pragma once

#include <memory>

#include "engine/layout/DocumentPrinter.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxExplicitBoxMeasurerProvider;
class TdxGraphicsToLayoutUnitsModifier;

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

class TdxBrickDocumentPrinter : public TdxDocumentPrinter {
public:
  // Guards against a formatter that never ends.
  static constexpr int64_t MaxFormattingSteps = 100000000;

  explicit TdxBrickDocumentPrinter(TdxDocumentModel* ADocumentModel);
  // The layout and the measurer go with the printer unless the caller took
  // them.
  ~TdxBrickDocumentPrinter() override;

  TdxBoxMeasurer* Measurer() const { return FMeasurer.get(); }
  // The layout reads the measurer through the provider: a caller keeping
  // the layout takes all three.
  std::unique_ptr<TdxBoxMeasurer> TakeMeasurer();
  IntfPtr<TdxExplicitBoxMeasurerProvider> TakeMeasurerProvider();

protected:
  std::unique_ptr<TdxDocumentPrinterController> CreatePrinterController() override;
  IdxBoxMeasurerProvider* CreateMeasurer(TdxGraphics* AGraphics, int32_t AMaxHeight) override;
  std::unique_ptr<TdxDocumentFormattingController>
  CreateFormattingController(TdxDocumentLayout* ADocumentLayout) override;
  // The whole document, page after page: page numbers come from its own
  // pages.
  int32_t FormatContent(int32_t AMaxHeight) override;

private:
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
};

} // namespace zendrel
