#include "engine/printing/RichEditPrinter.h"

#include <cmath>

#include "engine/control/InnerControl.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/model/DocumentModel.h"
#include "engine/printing/PrintingDocumentExporter.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "engine/server/BrickDocumentPrinter.h"
#include "engine/server/DocumentServer.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

TdxRichEditPrinterBase::TdxRichEditPrinterBase(TdxInnerRichEditDocumentServer* AServer)
    : FServer(AServer), FDocumentModel(AServer->DocumentModel()) {}

TdxRichEditPrinterBase::TdxRichEditPrinterBase(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxRichEditPrinterBase::~TdxRichEditPrinterBase() = default;

std::unique_ptr<TdxDocumentLayout> TdxRichEditPrinterBase::CalculatePrintDocumentLayout() {
  BeginRendering();
  auto end = ScopeClose([&] { EndRendering(); });
  FExportDocumentModel = FDocumentModel->CreateDocumentModelForExport(
      [this](TdxDocumentModel* AModel) { InitializeExportDocumentModel(AModel); });
  FExportDocumentModel->EnsureImagesLoadComplete();
  const TdxDocumentLayoutUnitConverter* converter = FExportDocumentModel->LayoutUnitConverter();
  // Layout units per inch: 300 for document units.
  FDocumentDPI = int32_t(std::lround(converter->PixelsToLayoutUnitsF(96, 96)));
  // Fonts are sized in the layout unit already: they print as measured.
  FFontScaleFactor = 1.0;
  std::unique_ptr<TdxBrickDocumentPrinter> printer =
      CreateDocumentPrinter(FExportDocumentModel.get());
  printer->Format();
  FMeasurer = printer->TakeMeasurer();
  FMeasurerProvider = printer->TakeMeasurerProvider();
  return printer->TakeDocumentLayout();
}

void TdxRichEditPrinterBase::Finalize(TdxRichEditControlReportLink*) {
  FMeasurerProvider = nullptr;
  FMeasurer.reset();
  FExportDocumentModel.reset();
}

TdxRichEditPrinter::~TdxRichEditPrinter() {
  // The layout reads the export copy: it goes first.
  FDocumentLayout.reset();
}

int32_t TdxRichEditPrinter::PageCount() const {
  return FDocumentLayout ? FDocumentLayout->Pages()->Count() : 1;
}

std::unique_ptr<TdxBrickDocumentPrinter>
TdxRichEditPrinter::CreateDocumentPrinter(TdxDocumentModel* ADocumentModel) {
  return std::make_unique<TdxBrickDocumentPrinter>(ADocumentModel);
}

void TdxRichEditPrinter::Initialize(TdxRichEditControlReportLink* ALink) {
  TdxRichEditPrinterBase::Initialize(ALink);
  FDocumentLayout = CalculatePrintDocumentLayout();
}

void TdxRichEditPrinter::Finalize(TdxRichEditControlReportLink* ALink) {
  FDocumentLayout.reset();
  TdxRichEditPrinterBase::Finalize(ALink);
}

std::unique_ptr<TdxPrintingDocumentExporter>
TdxRichEditPrinter::CreateExporter(TdxDocumentModel* ADocumentModel) {
  return std::make_unique<TdxPrintingDocumentExporter>(ADocumentModel, TdxTextColors::Default());
}

void TdxRichEditPrinter::CreateArea(TdxRichEditControlReportLink* ALink) {
  std::unique_ptr<TdxPrintingDocumentExporter> exporter =
      CreateExporter(FExportDocumentModel.get());
  exporter->Export(FDocumentLayout.get(), ALink);
}

TdxRichEditControlPrinter::TdxRichEditControlPrinter(TdxInnerRichEditControl* AControl)
    : TdxRichEditPrinter(static_cast<TdxInnerRichEditDocumentServer*>(AControl)),
      FControl(AControl) {}

TdxDocumentModel* TdxRichEditControlPrinter::GetDocumentModel(TdxInnerRichEditControl* AControl) {
  return AControl->DocumentModel();
}

void TdxRichEditControlPrinter::BeginRendering() {
  FControl->BeginDocumentRendering();
}

void TdxRichEditControlPrinter::EndRendering() {
  FControl->EndDocumentRendering();
}

} // namespace zendrel
