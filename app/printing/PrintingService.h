// What the print and print preview actions call: one report link per editor
// control, made on first use and built anew for each print; the print
// dialog, our own preview and PDF. Every page goes out on its own paper,
// orientation and margins.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <QtCore/QMargins>
#include <QtCore/QPointer>

#include "widgets/RichEditActions.h"

class QPageLayout;
class QPagedPaintDevice;
class QPrintDialog;
class QString;

namespace zendrel {

class TdxPrintPreviewForm;
class TdxRichEditControlReportLink;

// Report page AIndex's own size, orientation and margins: its page info
// applied to a printer page whose printable area keeps APrintableMargins
// (millimetres) from the sheet's edges.
QPageLayout ReportPageLayout(const TdxRichEditControlReportLink& ALink, int32_t AIndex,
                             const QMarginsF& APrintableMargins = QMarginsF());
// Report pages AFrom..ATo (1-based) onto the device, each page's layout set
// before the page begins.
void PrintReportPages(const TdxRichEditControlReportLink& ALink, QPagedPaintDevice& ADevice,
                      int32_t AFrom, int32_t ATo);
// The whole report as a PDF at 300 dpi; false when the file cannot be
// written.
bool ExportReportToPdf(const TdxRichEditControlReportLink& ALink, const QString& AFileName);

class TdxRichEditPrintingService : public IdxRichEditPrintingService {
public:
  TdxRichEditPrintingService();
  ~TdxRichEditPrintingService() override;

  bool CanBuildReport(TdxRichEditControlBase* AControl) override;
  void Print(TdxRichEditControlBase* AControl) override;
  void Preview(TdxRichEditControlBase* AControl) override;

  // The control's link, made on first use.
  TdxRichEditControlReportLink* Link(TdxRichEditControlBase* AControl);
  // The preview open now; nil when none is.
  TdxPrintPreviewForm* PreviewForm() const;
  // Shows the dialog; answers whether the user chose to print. Tests
  // answer it themselves.
  std::function<bool(QPrintDialog&)> ExecPrintDialog;

private:
  // Ends the service's connections to the controls when it goes.
  std::unique_ptr<QObject> FContext;
  std::map<TdxRichEditControlBase*, std::unique_ptr<TdxRichEditControlReportLink>> FLinks;
  // Owned by the control's window, which may go first.
  QPointer<TdxPrintPreviewForm> FPreviewForm;
  TdxRichEditControlReportLink* FPreviewLink = nullptr;
};

// Registers the program's printing service with the editor's actions.
void RegisterRichEditPrintingService();

} // namespace zendrel
