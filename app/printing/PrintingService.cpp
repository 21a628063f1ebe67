/*
 * Builds reports from rich-edit controls and sends them to a printer, a PDF file or the preview
 * form. The service keeps one report link per control, rebuilds its report on each Print or
 * Preview call, and reuses a single preview form while the link stays the same. Printer and PDF
 * output share PrintReportPages, which sets the layout page by page and draws in sheet
 * coordinates. ReportPageLayout supplies that layout and also gives the preview its sheet size.
 * Links must outlive the preview form that points to them, which sets the order of the clean-up.
 */
#include "app/printing/PrintingService.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMessageBox>
#include <algorithm>
#include <cmath>

#include "app/printing/PaperKinds.h"
#include "app/printing/PrintPreviewForm.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

namespace {

// The resolution PDFs are written at.
constexpr int PdfResolution = 300;

QString ToQtString(const String& AText) {
  return QString::fromUtf16(AText.data(), qsizetype(AText.size()));
}

} // namespace

// Starts from a printer page holding the device's minimum margins, lets the report page apply its
// settings, and converts the outcome to a Qt layout. An index outside the report, such as 0 for an
// empty one, gives portrait A4 without margins.
QPageLayout ReportPageLayout(const TdxRichEditControlReportLink& ALink, int32_t AIndex,
                             const QMarginsF& APrintableMargins) {
  const auto& pages = ALink.Pages();
  if (AIndex < 0 || AIndex >= int32_t(pages.size()))
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  // The printer page in thousandths of a millimetre, as the page's own
  // settings leave it.
  auto toThousandths = [](qreal AMillimetres) { return int32_t(std::lround(AMillimetres * 1000)); };
  TdxPrinterPage printerPage;
  printerPage.MinMargins =
      TRect{toThousandths(APrintableMargins.left()), toThousandths(APrintableMargins.top()),
            toThousandths(APrintableMargins.right()), toThousandths(APrintableMargins.bottom())};
  pages[size_t(AIndex)].ApplyTo(printerPage);
  // There are 25400 thousandths of a millimetre in an inch, so a Letter width of 215900 becomes
  // 2550, the 1/300 inch unit PageSizeOfPaperKind expects.
  auto toSheet = [](int32_t AValue) { return int32_t(std::lround(AValue * 300.0 / 25400)); };
  auto toMillimetres = [](int32_t AValue) { return AValue / 1000.0; };
  const QPageSize size = PageSizeOfPaperKind(
      printerPage.PaperKind, toSheet(printerPage.PageSize.cx), toSheet(printerPage.PageSize.cy));
  const TRect& margins = printerPage.Margins;
  QPageLayout result(size, printerPage.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(), QPageLayout::Millimeter, APrintableMargins);
  // In this mode the layout's paint rectangle leaves out the margins; PrintReportPages measures
  // that offset and takes it back.
  result.setMode(QPageLayout::StandardMode);
  result.setMargins(QMarginsF(toMillimetres(margins.Left), toMillimetres(margins.Top),
                              toMillimetres(margins.Right), toMillimetres(margins.Bottom)));
  return result;
}

namespace {

// Sets report page AIndex's layout on the device, its margins kept within
// what the device prints on that sheet (a printer refuses margins outside
// its printable area and would keep the last page's).
void SetReportPageLayout(const TdxRichEditControlReportLink& ALink, int32_t AIndex,
                         QPagedPaintDevice& ADevice) {
  // The sheet is set first because a device's minimum margins can depend on it. They are then read
  // back and, unless they are all zero, the layout is worked out again with them.
  ADevice.setPageLayout(ReportPageLayout(ALink, AIndex));
  QPageLayout device = ADevice.pageLayout();
  // ReportPageLayout takes its printable margins in millimetres, whatever unit the device reports.
  device.setUnits(QPageLayout::Millimeter);
  if (!device.minimumMargins().isNull())
    ADevice.setPageLayout(ReportPageLayout(ALink, AIndex, device.minimumMargins()));
}

} // namespace

// Pages are 1-based and inclusive. A request for 0 to 99 of a 5-page report prints 1 to 5; a range
// left empty returns before the device is touched.
void PrintReportPages(const TdxRichEditControlReportLink& ALink, QPagedPaintDevice& ADevice,
                      int32_t AFrom, int32_t ATo) {
  const int32_t from = std::max(1, AFrom);
  const int32_t to = std::min(ALink.PageCount(), ATo);
  if (from > to)
    return;
  // Qt applies a layout when painting begins or at the next newPage(), so the first one is set
  // before the graphics object opens the device, and later ones just before newPage().
  SetReportPageLayout(ALink, from - 1, ADevice);
  TdxGraphics graphics(&ADevice);
  const int dpi = ADevice.logicalDpiX();
  for (int32_t page = from; page <= to; ++page) {
    if (page > from) {
      SetReportPageLayout(ALink, page - 1, ADevice);
      ADevice.newPage();
    }
    // The device draws from the corner of its printable area; the report
    // page from the corner of the sheet.
    const QPageLayout layout = ADevice.pageLayout();
    // Margins of one inch at 300 dpi give an origin of (300, 300); shifting by (-300, -300) puts
    // the report page's corner on the sheet's corner.
    const QPoint origin =
        layout.paintRectPixels(dpi).topLeft() - layout.fullRectPixels(dpi).topLeft();
    // Saved and restored around each page so that the shifts do not add up.
    graphics.SaveWorldTransform();
    graphics.ResetTransform();
    graphics.TranslateWorldTransform(float(-origin.x()), float(-origin.y()));
    ALink.RenderPage(page - 1, &graphics, float(dpi));
    graphics.RestoreWorldTransform();
  }
}

bool ExportReportToPdf(const TdxRichEditControlReportLink& ALink, const QString& AFileName) {
  {
    // Tests that the file can be written before the PDF writer takes the name. Opening creates the
    // file or empties an existing one, and the scope closes it again before the writer opens it.
    QFile probe(AFileName);
    if (!probe.open(QIODevice::WriteOnly))
      return false;
  }
  QPdfWriter writer(AFileName);
  writer.setResolution(PdfResolution);
  writer.setCreator(QStringLiteral("Zendrel"));
  PrintReportPages(ALink, writer, 1, ALink.PageCount());
  return true;
}

// ---- The service -------------------------------------------------------------------

TdxRichEditPrintingService::TdxRichEditPrintingService()
    : ExecPrintDialog([](QPrintDialog& ADialog) { return ADialog.exec() == QDialog::Accepted; }),
      FContext(std::make_unique<QObject>()) {}

// Dropping the context first disconnects the destroyed handlers made in Link, so they cannot run
// on a service being torn down. The form goes before the links because it holds a plain pointer to
// one.
TdxRichEditPrintingService::~TdxRichEditPrintingService() {
  FContext.reset();
  delete FPreviewForm.data();
  FLinks.clear();
}

TdxPrintPreviewForm* TdxRichEditPrintingService::PreviewForm() const {
  return FPreviewForm.data();
}

bool TdxRichEditPrintingService::CanBuildReport(TdxRichEditControlBase* AControl) {
  return AControl && AControl->InnerControlObject();
}

// Creates the link on first use and returns the same pointer afterwards, which Preview relies on
// to recognise its form. Callers check CanBuildReport first, as the inner control is used here
// unchecked.
TdxRichEditControlReportLink* TdxRichEditPrintingService::Link(TdxRichEditControlBase* AControl) {
  auto found = FLinks.find(AControl);
  if (found != FLinks.end())
    return found->second.get();
  auto link = std::make_unique<TdxRichEditControlReportLink>(AControl->InnerControlObject());
  TdxRichEditControlReportLink* result = link.get();
  FLinks.emplace(AControl, std::move(link));
  // The link goes with its control, and the preview of it.
  QObject::connect(AControl, &QObject::destroyed, FContext.get(), [this, AControl] {
    // The control is already being destroyed here, so its address serves only as a map key. The
    // preview is deleted before the link it points to.
    if (FPreviewLink == FLinks[AControl].get()) {
      delete FPreviewForm.data();
      FPreviewLink = nullptr;
    }
    FLinks.erase(AControl);
  });
  return result;
}

namespace {

// Builds the report; an error is shown and answers false.
bool BuildReport(TdxRichEditControlReportLink* ALink, QWidget* AParent) {
  try {
    ALink->RebuildReport();
    return true;
  } catch (const Exception& E) {
    QMessageBox::warning(AParent, QStringLiteral("Print"), ToQtString(E.Message()));
    return false;
  }
}

} // namespace

void TdxRichEditPrintingService::Print(TdxRichEditControlBase* AControl) {
  if (!CanBuildReport(AControl))
    return;
  TdxRichEditControlReportLink* link = Link(AControl);
  if (!BuildReport(link, AControl))
    return;
  const TdxRichEditPrintDialogData data = link->PreparePrintDialog(false);
  const int32_t count = link->PageCount();
  QPrinter printer(QPrinter::HighResolution);
  // Gives the dialog the first page's sheet to start from; the layouts are set again page by page
  // when printing.
  printer.setPageLayout(ReportPageLayout(*link, 0));
  QPrintDialog dialog(&printer, AControl);
  QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
  if (data.AllowPageRange)
    options |= QAbstractPrintDialog::PrintPageRange;
  if (data.AllowCurrentPage)
    options |= QAbstractPrintDialog::PrintCurrentPage;
  dialog.setOptions(options);
  dialog.setMinMax(1, std::max(1, count));
  if (data.PageCount > 0)
    printer.setFromTo(1, std::min(data.PageCount, count));
  if (!ExecPrintDialog(dialog))
    return;
  // Without a narrower choice in the dialog the whole report is printed. PrintReportPages clamps
  // whatever range results.
  int32_t from = 1, to = count;
  switch (printer.printRange()) {
  case QPrinter::PageRange:
    from = printer.fromPage();
    to = printer.toPage();
    break;
  case QPrinter::CurrentPage:
    from = to = data.CurrentPage;
    break;
  default:
    break;
  }
  printer.setFullPage(true);
  PrintReportPages(*link, printer, from, to);
}

void TdxRichEditPrintingService::Preview(TdxRichEditControlBase* AControl) {
  if (!CanBuildReport(AControl))
    return;
  TdxRichEditControlReportLink* link = Link(AControl);
  if (!BuildReport(link, AControl))
    return;
  // A form is tied to one link for life, so previewing another control replaces it.
  if (!FPreviewForm || FPreviewLink != link) {
    delete FPreviewForm.data();
    FPreviewForm = new TdxPrintPreviewForm(link, AControl->window());
    FPreviewLink = link;
    FPreviewForm->OnPrint = [this, AControl] { Print(AControl); };
  }
  // Read before show(), which would make it true. A form already open keeps its page and zoom and
  // only takes up the rebuilt report.
  const bool opening = !FPreviewForm->isVisible();
  FPreviewForm->ReportChanged();
  // Each opening starts on the whole first page, whatever the last one left.
  if (opening) {
    FPreviewForm->FitWholePage();
    FPreviewForm->GoToPage(0);
  }
  FPreviewForm->show();
  FPreviewForm->raise();
}

void RegisterRichEditPrintingService() {
  // Registered by address, so it must outlive this call; a second call registers the same object
  // again.
  static TdxRichEditPrintingService service;
  SetRichEditPrintingService(&service);
}

} // namespace zendrel
