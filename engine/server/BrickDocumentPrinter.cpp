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
#include "platform/Graphics.h"
#include "platform/ScopeClose.h"

namespace zendrel {

TdxPlatformDocumentPrinterController::TdxPlatformDocumentPrinterController() = default;
TdxPlatformDocumentPrinterController::~TdxPlatformDocumentPrinterController() {
  EndFormat();
}

TdxGraphics* TdxPlatformDocumentPrinterController::BeginFormat(TdxDocumentModel* ADocumentModel) {
  FGraphics = std::make_unique<TdxGraphics>();
  FModifier = std::make_unique<TdxGraphicsToLayoutUnitsModifier>(
      FGraphics.get(), ADocumentModel->LayoutUnitConverter());
  return FGraphics.get();
}

void TdxPlatformDocumentPrinterController::EndFormat() {
  FModifier.reset();
  FGraphics.reset();
}

TdxBrickDocumentPrinter::TdxBrickDocumentPrinter(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxBrickDocumentPrinter::~TdxBrickDocumentPrinter() {
  FController.reset();
  FDocumentLayout.reset();
}

TdxPageCollection* TdxBrickDocumentPrinter::Pages() const {
  return FController ? FController->PageController()->Pages() : nullptr;
}

std::unique_ptr<TdxDocumentLayout> TdxBrickDocumentPrinter::TakeDocumentLayout() {
  FController.reset();
  return std::move(FDocumentLayout);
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

std::unique_ptr<TdxBoxMeasurer> TdxBrickDocumentPrinter::CreateMeasurer(TdxGraphics* AGraphics) {
  return std::make_unique<TdxGdiBoxMeasurer>(FDocumentModel, AGraphics);
}

std::unique_ptr<TdxDocumentFormattingController>
TdxBrickDocumentPrinter::CreateFormattingController(TdxDocumentLayout* ADocumentLayout) {
  return Construct<TdxPrintLayoutViewDocumentFormattingController>(
      ADocumentLayout, FDocumentModel->MainPieceTable());
}

void TdxBrickDocumentPrinter::Format() {
  std::unique_ptr<TdxDocumentPrinterController> printer = CreatePrinterController();
  TdxGraphics* graphics = printer->BeginFormat(FDocumentModel);
  ScopeClose end([&printer] { printer->EndFormat(); });
  FormatCore(graphics);
}

void TdxBrickDocumentPrinter::FormatCore(TdxGraphics* AGraphics) {
  FController.reset();
  FDocumentLayout.reset();
  FMeasurer = CreateMeasurer(AGraphics);
  TdxPieceTable* pieceTable = FDocumentModel->MainPieceTable();
  FMeasurer->SetPieceTable(pieceTable);
  FMeasurerProvider =
      IntfPtr<TdxExplicitBoxMeasurerProvider>(new TdxExplicitBoxMeasurerProvider(FMeasurer.get()));
  FDocumentLayout = std::make_unique<TdxDocumentLayout>(FDocumentModel, FMeasurerProvider.Get());
  FController = CreateFormattingController(FDocumentLayout.get());
  {
    auto formatter = Construct<TdxDocumentFormatter>(FController.get());
    int64_t steps = 0;
    while (formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
      if (++steps > MaxFormattingSteps)
        RaiseInternalError();
  }
  TdxParagraphFinalFormatter final(FDocumentLayout.get());
  final.SetPieceTable(pieceTable);
  final.FormatPages(FDocumentLayout->Pages());
}

} // namespace zendrel
