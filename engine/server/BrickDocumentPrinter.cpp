/*
 * Formats the entire document in one synchronous run, drawing its measurements from a surface
 * created for the purpose. The controller supplies that surface and a modifier built on it for the
 * model's layout units; the measurer is then built over the surface and handed on through a
 * provider. FormatContent pulls rows from the formatter until it reports Finish. The measurer and
 * provider stay with the printer until the Take methods move them out, after which the printer's
 * own pointers are null.
 */
#include "engine/server/BrickDocumentPrinter.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/views/PrintLayoutView.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

TdxPlatformDocumentPrinterController::TdxPlatformDocumentPrinterController() = default;
TdxPlatformDocumentPrinterController::~TdxPlatformDocumentPrinterController() {
  // A virtual call from a destructor runs this class's own EndFormat. After an earlier EndFormat
  // it does nothing, as both pointers are already null.
  EndFormat();
}

TdxGraphics* TdxPlatformDocumentPrinterController::BeginFormat(TdxDocumentModel* ADocumentModel) {
  FGraphics = std::make_unique<TdxGraphics>();
  FModifier = std::make_unique<TdxGraphicsToLayoutUnitsModifier>(
      FGraphics.get(), ADocumentModel->LayoutUnitConverter());
  return FGraphics.get();
}

void TdxPlatformDocumentPrinterController::EndFormat() {
  // The modifier was built on the surface's bare pointer, so it goes first.
  FModifier.reset();
  FGraphics.reset();
}

TdxBrickDocumentPrinter::TdxBrickDocumentPrinter(TdxDocumentModel* ADocumentModel)
    : TdxDocumentPrinter(ADocumentModel) {}

TdxBrickDocumentPrinter::~TdxBrickDocumentPrinter() {
  // The layout reads the measurer: both go before it.
  TakeDocumentLayout().reset();
}

std::unique_ptr<TdxBoxMeasurer> TdxBrickDocumentPrinter::TakeMeasurer() {
  return std::move(FMeasurer);
}

IntfPtr<TdxExplicitBoxMeasurerProvider> TdxBrickDocumentPrinter::TakeMeasurerProvider() {
  return std::move(FMeasurerProvider);
}

std::unique_ptr<TdxDocumentPrinterController> TdxBrickDocumentPrinter::CreatePrinterController() {
  return std::make_unique<TdxPlatformDocumentPrinterController>();
}

IdxBoxMeasurerProvider* TdxBrickDocumentPrinter::CreateMeasurer(TdxGraphics* AGraphics, int32_t) {
  FMeasurer = std::make_unique<TdxGdiBoxMeasurer>(FDocumentModel, AGraphics);
  FMeasurer->SetPieceTable(GetPieceTable());
  // The provider gets a bare pointer; ownership stays with FMeasurer.
  FMeasurerProvider =
      IntfPtr<TdxExplicitBoxMeasurerProvider>(new TdxExplicitBoxMeasurerProvider(FMeasurer.get()));
  return FMeasurerProvider.Get();
}

std::unique_ptr<TdxDocumentFormattingController>
TdxBrickDocumentPrinter::CreateFormattingController(TdxDocumentLayout* ADocumentLayout) {
  return Construct<TdxPrintLayoutViewDocumentFormattingController>(ADocumentLayout,
                                                                   GetPieceTable());
}

int32_t TdxBrickDocumentPrinter::FormatContent(int32_t AMaxHeight) {
  auto formatter = Construct<TdxDocumentFormatter>(Controller());
  // Counts the rows that do not finish: 100,000,000 pass, and one more raises the internal error.
  int64_t steps = 0;
  while (formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
    if (++steps > MaxFormattingSteps)
      RaiseInternalError();
  return AMaxHeight;
}

} // namespace zendrel
