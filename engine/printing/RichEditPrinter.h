// The printables a report link drives through one build: a copy of the
// document, made for printing (document units, pictures loaded), laid out
// into print pages and turned into bricks. The live document is never
// formatted for printing, so later edits leave a built report alone.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Interface.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxBrickDocumentPrinter;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxExplicitBoxMeasurerProvider;
class TdxInnerRichEditControl;
class TdxInnerRichEditDocumentServer;
class TdxPrintingDocumentExporter;
class TdxRichEditControlReportLink;

class TdxRichEditPrinterBase {
public:
  explicit TdxRichEditPrinterBase(TdxInnerRichEditDocumentServer* AServer);
  explicit TdxRichEditPrinterBase(TdxDocumentModel* ADocumentModel);
  TdxRichEditPrinterBase(const TdxRichEditPrinterBase&) = delete;
  TdxRichEditPrinterBase& operator=(const TdxRichEditPrinterBase&) = delete;
  virtual ~TdxRichEditPrinterBase();

  int32_t DocumentDPI() const { return FDocumentDPI; }
  double FontScaleFactor() const { return FFontScaleFactor; }
  TdxBoxMeasurer* Measurer() const { return FMeasurer.get(); }
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxDocumentModel* ExportDocumentModel() const { return FExportDocumentModel.get(); }

  // Copies and formats the document; the layout is the caller's.
  virtual std::unique_ptr<TdxDocumentLayout> CalculatePrintDocumentLayout();
  virtual void BeginRendering() {}
  virtual void EndRendering() {}
  virtual void InitializeExportDocumentModel(TdxDocumentModel*) {}
  virtual std::unique_ptr<TdxBrickDocumentPrinter>
  CreateDocumentPrinter(TdxDocumentModel* ADocumentModel) = 0;
  virtual void Initialize(TdxRichEditControlReportLink*) {}
  // Frees the measurer and the export copy.
  virtual void Finalize(TdxRichEditControlReportLink* ALink);

protected:
  TdxInnerRichEditDocumentServer* FServer = nullptr;
  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxDocumentModel> FExportDocumentModel;
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
  int32_t FDocumentDPI = 300;
  double FFontScaleFactor = 1.0;
};

class TdxRichEditPrinter : public TdxRichEditPrinterBase {
public:
  using TdxRichEditPrinterBase::TdxRichEditPrinterBase;
  ~TdxRichEditPrinter() override;

  bool CreatesIntersectedBricks() const { return true; }
  // 1 while nothing is formatted.
  int32_t PageCount() const;
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout.get(); }
  bool HasPropertyEditor() const { return false; }
  bool SupportsHelp() const { return false; }

  std::unique_ptr<TdxBrickDocumentPrinter>
  CreateDocumentPrinter(TdxDocumentModel* ADocumentModel) override;
  void Initialize(TdxRichEditControlReportLink* ALink) override;
  void Finalize(TdxRichEditControlReportLink* ALink) override;
  virtual std::unique_ptr<TdxPrintingDocumentExporter>
  CreateExporter(TdxDocumentModel* ADocumentModel);
  // The layout's pages as bricks of the link's report.
  void CreateArea(TdxRichEditControlReportLink* ALink);

private:
  std::unique_ptr<TdxDocumentLayout> FDocumentLayout;
};

// For an editor control: its views hold their background formatting while
// the copy is taken.
class TdxRichEditControlPrinter : public TdxRichEditPrinter {
public:
  explicit TdxRichEditControlPrinter(TdxInnerRichEditControl* AControl);
  TdxInnerRichEditControl* Control() const { return FControl; }
  static TdxDocumentModel* GetDocumentModel(TdxInnerRichEditControl* AControl);
  void BeginRendering() override;
  void EndRendering() override;

private:
  TdxInnerRichEditControl* FControl;
};

} // namespace zendrel
