/*
 * Shows a built report as a scrolling column of page pictures and lets the user turn pages, zoom,
 * print and export to PDF. The pages widget derives page positions from the report's root cell and
 * the zoom, and renders a page when a paint event first needs it. The form owns the current page
 * and the fit mode, and it moves the scroll bar from them. Both classes read the same report link
 * without owning it, so the link must outlive them, and a rebuilt report has to be announced
 * through ReportChanged before the old pictures and sizes are dropped.
 */
#include "app/printing/PrintPreviewForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPageLayout>
#include <QtGui/QPaintEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/printing/PrintingService.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/printing/PrintingBricks.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/WindowSurface.h"
#include "widgets/FileDialogService.h"

namespace zendrel {

namespace {

// The screen resolution pages are shown at, at zoom 1.
constexpr double PreviewScreenDpi = 96;

// Converts from inches and fixes the decimals by unit; units without a case of their own are shown
// in inches. A width of 8.5 inches gives 216 mm, 21.6 cm, 612 pt or 8.50".
QString PreviewLength(qreal AInches, TdxPreviewMeasurementUnits AUnits) {
  const qreal inches = AInches;
  switch (AUnits) {
  case TdxPreviewMeasurementUnits::Millimeters:
    return QString::number(inches * 25.4, 'f', 0) + QStringLiteral(" mm");
  case TdxPreviewMeasurementUnits::Centimeters:
    return QString::number(inches * 2.54, 'f', 1) + QStringLiteral(" cm");
  case TdxPreviewMeasurementUnits::Points:
    return QString::number(inches * 72, 'f', 0) + QStringLiteral(" pt");
  default:
    return QString::number(inches, 'f', 2) + QStringLiteral("\"");
  }
}

} // namespace

// ---- The pages ---------------------------------------------------------------------

TdxPrintPreviewPages::TdxPrintPreviewPages(const TdxRichEditControlReportLink* ALink,
                                           QWidget* AParent)
    : QWidget(AParent), FLink(ALink) {
  // paintEvent fills the whole dirty area itself, so Qt can skip erasing it first, which would
  // cause flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  UpdateSize();
}

// Defined here because the picture cache holds unique_ptr<Bitmap>, and the header only declares
// Bitmap; destroying the map needs the complete type.
TdxPrintPreviewPages::~TdxPrintPreviewPages() = default;

void TdxPrintPreviewPages::SetZoom(double AValue) {
  const double zoom = std::clamp(AValue, 0.1, 5.0);
  if (zoom == FZoom)
    return;
  // Pictures are rendered for one zoom and keyed by page index alone, so they must go whenever the
  // zoom changes.
  FZoom = zoom;
  FCache.clear();
  UpdateSize();
  update();
}

void TdxPrintPreviewPages::ReportChanged() {
  FCache.clear();
  UpdateSize();
  update();
}

// Walks the pages from the top, adding up heights until it reaches AIndex; an index outside the
// report gives a null rectangle. With a document DPI of 300 and zoom 1 the scale is 0.32, so a
// 2550 x 3300 page takes 816 x 1056 pixels: the first page starts at 16 and the second at 16 +
// 1056 + 16 = 1088.
QRect TdxPrintPreviewPages::PageRect(int32_t AIndex) const {
  const TdxReportCell* root = FLink->Report()->Root();
  const double scale = FZoom * PreviewScreenDpi / FLink->DocumentDPI();
  int32_t top = PageGap;
  int32_t widest = 0;
  for (int32_t i = 0; i < root->Count(); ++i)
    widest = std::max(widest, int32_t(std::lround(root->Item(i)->Bounds().Width() * scale)));
  for (int32_t i = 0; i < root->Count(); ++i) {
    const TRect& bounds = root->Item(i)->Bounds();
    const int32_t width = std::max(1, int32_t(std::lround(bounds.Width() * scale)));
    const int32_t height = std::max(1, int32_t(std::lround(bounds.Height() * scale)));
    // Narrower pages are centred on the widest one. An 816-pixel page beside a 1056-pixel one
    // starts at 16 + 120 = 136.
    if (i == AIndex)
      return QRect(PageGap + (widest - width) / 2, top, width, height);
    top += height + PageGap;
  }
  return QRect();
}

// Width and height are maximised separately, so the result may match no single page: a portrait
// and a landscape Letter give 1056 x 1056. Fitting that box fits both orientations.
QSizeF TdxPrintPreviewPages::LargestPageSize() const {
  const TdxReportCell* root = FLink->Report()->Root();
  const double scale = PreviewScreenDpi / FLink->DocumentDPI();
  QSizeF result;
  for (int32_t i = 0; i < root->Count(); ++i) {
    const TRect& bounds = root->Item(i)->Bounds();
    result = result.expandedTo(QSizeF(bounds.Width() * scale, bounds.Height() * scale));
  }
  return result;
}

// Must run after a change of zoom or report, since the scroll range follows this widget's fixed
// size. QRect::right() and bottom() name the last pixel inside, hence the + 1 before the gap. An
// empty report leaves a 32 x 16 widget.
void TdxPrintPreviewPages::UpdateSize() {
  const int32_t count = FLink->PageCount();
  int32_t width = 0;
  int32_t bottom = PageGap;
  for (int32_t i = 0; i < count; ++i) {
    const QRect rect = PageRect(i);
    width = std::max(width, rect.right() + 1 + PageGap);
    bottom = rect.bottom() + 1 + PageGap;
  }
  setFixedSize(std::max(width, 2 * PageGap), bottom);
}

// Returns the cached picture or renders it at the current zoom; null means that no bitmap could be
// created. The cache keeps ownership, so the pointer holds only until that entry is erased or the
// cache is cleared.
const Bitmap* TdxPrintPreviewPages::PagePicture(int32_t AIndex) {
  auto found = FCache.find(AIndex);
  if (found != FCache.end())
    return found->second.get();
  const QRect rect = PageRect(AIndex);
  std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(rect.width(), rect.height(), 0xFFFFFF);
  if (!picture)
    return nullptr;
  {
    // The inner scope ends the graphics object before the bitmap moves into the cache and is
    // presented.
    TdxGraphics graphics(picture.get());
    FLink->RenderPage(AIndex, &graphics, float(FZoom * PreviewScreenDpi));
  }
  return FCache.emplace(AIndex, std::move(picture)).first->second.get();
}

// Paints grey over the dirty area, then the pages that touch it. Pages in view but outside the
// dirty area are not rendered here; they only widen the range of pictures to keep.
void TdxPrintPreviewPages::paintEvent(QPaintEvent* AEvent) {
  const QRect area = AEvent->rect();
  std::unique_ptr<Bitmap> background =
      Bitmap::CreateOpaque(std::max(1, area.width()), std::max(1, area.height()), 0x808080);
  PresentBitmap(*this, *background, area.left(), area.top());
  // Pictures are kept for the pages on view and one either side.
  const QRect visible = visibleRegion().boundingRect().united(area);
  int32_t first = -1, last = -1;
  for (int32_t i = 0; i < FLink->PageCount(); ++i) {
    const QRect rect = PageRect(i);
    if (!rect.intersects(visible))
      continue;
    if (first < 0)
      first = i;
    last = i;
    if (rect.intersects(area))
      if (const Bitmap* picture = PagePicture(i))
        PresentBitmap(*this, *picture, rect.left(), rect.top());
  }
  // With pages 3 to 4 in view, pictures 2 to 5 stay and the others are freed, which bounds memory
  // in long reports. Neighbours are kept if already rendered, not rendered ahead. Trimming comes
  // after the drawing loop, so no picture is freed while being presented.
  for (auto it = FCache.begin(); it != FCache.end();)
    if (it->first < first - 1 || it->first > last + 1)
      it = FCache.erase(it);
    else
      ++it;
}

// ---- The form ----------------------------------------------------------------------

TdxPrintPreviewForm::TdxPrintPreviewForm(TdxRichEditControlReportLink* ALink, QWidget* AParent)
    : QDialog(AParent), FLink(ALink) {
  setWindowTitle(QStringLiteral("Print Preview"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  FPrintButton = new QPushButton(QStringLiteral("&Print..."), this);
  FPdfButton = new QPushButton(QStringLiteral("Export to P&DF..."), this);
  auto* zoomOut = new QPushButton(QStringLiteral("Zoom &Out"), this);
  auto* zoomIn = new QPushButton(QStringLiteral("Zoom &In"), this);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  FStatus = new QLabel(this);
  for (QPushButton* button : {FPrintButton, FPdfButton, zoomOut, zoomIn})
    bar->addWidget(button);
  // Each page button with the keys that do the same.
  struct TPageTurn {
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Keys;
  };
  // The row order must match TPageButton and the targets array below, because the row index
  // selects the target and UpdateStatus finds the buttons by enum value.
  static const TPageTurn turns[] = {
      {"btnFirstPage", "First", "First Page", "Home; Ctrl+Home"},
      {"btnPreviousPage", "Previous", "Previous Page", "PgUp"},
      {"btnNextPage", "Next", "Next Page", "PgDown"},
      {"btnLastPage", "Last", "Last Page", "End; Ctrl+End"},
  };
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QLatin1String(turns[i].Caption), this);
    button->setObjectName(QLatin1String(turns[i].Name));
    button->setAutoDefault(false);
    const QList<QKeySequence> keys =
        QKeySequence::listFromString(QLatin1String(turns[i].Keys), QKeySequence::PortableText);
    const auto turn = [this, i] {
      // The targets are worked out at each click or key press, as the report and the current page
      // change over the form's life. Previous on page 0 gives -1 and Next on the last page gives
      // the page count; GoToPage clamps both.
      const int32_t last = std::max(0, FLink->PageCount() - 1);
      const int32_t targets[] = {0, FCurrentPage - 1, FCurrentPage + 1, last};
      GoToPage(targets[i]);
    };
    connect(button, &QPushButton::clicked, this, turn);
    // The keys turn the pages wherever the focus is in the form, as the
    // scroll area would otherwise scroll a screen, not a page.
    QStringList names;
    for (const QKeySequence& key : keys) {
      auto* shortcut = new QShortcut(key, this);
      connect(shortcut, &QShortcut::activated, this, turn);
      names << key.toString(QKeySequence::NativeText);
    }
    button->setToolTip(QStringLiteral("%1 (%2)").arg(QLatin1String(turns[i].Hint),
                                                     names.join(QStringLiteral(", "))));
    FPageButtons[i] = button;
    bar->addWidget(button);
  }
  bar->addWidget(FStatus, 1);
  bar->addWidget(close);
  layout->addLayout(bar);
  FScrollArea = new QScrollArea(this);
  FScrollArea->setAlignment(Qt::AlignHCenter);
  FScrollArea->setBackgroundRole(QPalette::Dark);
  FPages = new TdxPrintPreviewPages(ALink, FScrollArea);
  FScrollArea->setWidget(FPages);
  // Installed once FPages exists, because a resize reaches ApplyFit, which uses it.
  FScrollArea->installEventFilter(this);
  layout->addWidget(FScrollArea, 1);
  connect(FPrintButton, &QPushButton::clicked, this, [this] {
    if (OnPrint)
      OnPrint();
  });
  connect(FPdfButton, &QPushButton::clicked, this, [this] { ExportPdf(); });
  connect(zoomIn, &QPushButton::clicked, this, [this] { Zoom(1.25); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { Zoom(1 / 1.25); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Only the user's own scrolling (bar, wheel, arrow keys) names another
  // page: a zoom or a resize moves the bar too and keeps the page.
  QScrollBar* scrollBar = FScrollArea->verticalScrollBar();
  // Qt emits actionTriggered after moving the slider position but before updating the value, so
  // the position is what tells where the view is going. GoToPage uses setValue, which does not
  // emit this signal and so cannot overwrite the page it has just set.
  connect(scrollBar, &QScrollBar::actionTriggered, this, [this, scrollBar] {
    FCurrentPage = PageOnView(scrollBar->sliderPosition());
    UpdateStatus();
  });
  resize(900, 700);
  UpdateStatus();
}

TdxPrintPreviewForm::~TdxPrintPreviewForm() = default;

// Refits while the fit mode is on and then passes the event along, so the scroll area still
// handles its own resize.
bool TdxPrintPreviewForm::eventFilter(QObject* AObject, QEvent* AEvent) {
  if (AObject == FScrollArea && AEvent->type() == QEvent::Resize && FFitWholePage)
    ApplyFit();
  return QDialog::eventFilter(AObject, AEvent);
}

void TdxPrintPreviewForm::FitWholePage() {
  FFitWholePage = true;
  ApplyFit();
}

// Picks the smaller of the two ratios after taking off the gaps. A room of 848 x 732 and one 816 x
// 1056 page give min(816 / 816, 700 / 1056), about 0.66. SetZoom still applies its limits.
void TdxPrintPreviewForm::ApplyFit() {
  const QSizeF page = FPages->LargestPageSize();
  if (page.isEmpty())
    return;
  // The room the scroll area has without its bars; with more than one page
  // the vertical bar shows and takes its width.
  QSize room = FScrollArea->maximumViewportSize();
  if (FLink->PageCount() > 1)
    room.rwidth() -= FScrollArea->verticalScrollBar()->sizeHint().width();
  const double gaps = 2.0 * TdxPrintPreviewPages::PageGap;
  const double zoom =
      std::min((room.width() - gaps) / page.width(), (room.height() - gaps) / page.height());
  // A window smaller than the gaps yields zero or less; the previous zoom is then kept.
  if (zoom > 0)
    FPages->SetZoom(zoom);
  GoToPage(FCurrentPage);
}

// The fit mode is switched off first, otherwise the next resize would undo the user's zoom. The
// page positions move with the zoom, so the current page is scrolled to again.
void TdxPrintPreviewForm::Zoom(double AFactor) {
  FFitWholePage = false;
  FPages->SetZoom(FPages->Zoom() * AFactor);
  GoToPage(FCurrentPage);
}

// The page is stored directly and not read back from the bar. Near the end of the report the bar
// may stop short of the last page's top, and the status still names the page asked for.
void TdxPrintPreviewForm::GoToPage(int32_t AIndex) {
  FCurrentPage = std::clamp(AIndex, 0, std::max(0, FLink->PageCount() - 1));
  FScrollArea->verticalScrollBar()->setValue(FPages->PageRect(FCurrentPage).top() -
                                             TdxPrintPreviewPages::PageGap);
  UpdateStatus();
}

// With the first page on pixels 16 to 1071, a top of 1071 still gives page 0 and 1072 gives page
// 1. The search stops at the last page, and an empty report gives 0.
int32_t TdxPrintPreviewForm::PageOnView(int32_t ATop) const {
  int32_t page = 0;
  while (page + 1 < FLink->PageCount() && FPages->PageRect(page).bottom() < ATop)
    ++page;
  return page;
}

// The pages widget must go first, since both branches scroll by its new page positions. GoToPage
// also pulls the current page back when the report has become shorter.
void TdxPrintPreviewForm::ReportChanged() {
  FPages->ReportChanged();
  if (FFitWholePage)
    ApplyFit();
  else
    GoToPage(FCurrentPage);
}

void TdxPrintPreviewForm::UpdateStatus() {
  const int32_t count = FLink->PageCount();
  FPageButtons[int(TPageButton::First)]->setEnabled(FCurrentPage > 0);
  FPageButtons[int(TPageButton::Previous)]->setEnabled(FCurrentPage > 0);
  FPageButtons[int(TPageButton::Next)]->setEnabled(FCurrentPage + 1 < count);
  FPageButtons[int(TPageButton::Last)]->setEnabled(FCurrentPage + 1 < count);
  // With no pages the tests above have already disabled the four buttons, and there is no sheet to
  // measure.
  if (count == 0) {
    FStatus->clear();
    return;
  }
  const int32_t page = std::min(FCurrentPage, count - 1);
  // The sheet as the page prints: its page info applied to its printer page.
  const QRectF sheet = ReportPageLayout(*FLink, page).fullRect(QPageLayout::Inch);
  const TdxPreviewMeasurementUnits units = FLink->PreviewUnits();
  const auto status = [&](int32_t APage) {
    return QStringLiteral("Page %1 of %2    %3 x %4")
        .arg(APage)
        .arg(count)
        .arg(PreviewLength(sheet.width(), units))
        .arg(PreviewLength(sheet.height(), units));
  };
  FStatus->setText(status(page + 1));
  // The text takes the room of its widest form from the start and never
  // gives room back, so the bar and the form keep their size as the pages
  // turn.
  QString widest = status(count);
  // Each digit is measured as an 8, so with 12 pages the reserved text begins "Page 88 of 88" and
  // one-digit page numbers fit too.
  for (QChar& c : widest)
    if (c.isDigit())
      c = QLatin1Char('8');
  FStatus->setMinimumWidth(
      std::max(FStatus->minimumWidth(), FStatus->fontMetrics().horizontalAdvance(widest) + 4));
}

// A missing control, model or options object is treated like a document without a file name. Only
// the last extension is replaced: "report.v2.docx" suggests "report.v2.pdf".
QString TdxPrintPreviewForm::SuggestedPdfFileName() const {
  TdxDocumentModel* model = FLink->Control() ? FLink->Control()->DocumentModel() : nullptr;
  TdxDocumentSaveOptions* options = model ? model->DocumentSaveOptions() : nullptr;
  // A named string, so that the reference below has something to bind to that lives until the
  // function returns.
  const String empty;
  const String& current = options ? options->CurrentFileName() : empty;
  const QString document = QString::fromUtf16(current.data(), qsizetype(current.size()));
  if (document.isEmpty())
    return {};
  const QFileInfo file(document);
  return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

void TdxPrintPreviewForm::ExportPdf() {
  QString name;
  // A set callback replaces the dialog altogether, and its empty result takes the same way out as
  // a cancelled dialog.
  if (AskPdfFileName) {
    name = AskPdfFileName();
  } else {
    // The PDF goes beside the document under its name; a document never
    // saved starts where the user chose a file last, else in the documents
    // folder.
    QFileDialog dialog(this, QStringLiteral("Export to PDF"), TdxQtFileDialogService::StartFolder(),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgExportPdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The suggestion is an absolute path, so selecting it also moves the dialog from the start
    // folder to the document's folder.
    if (const QString suggested = SuggestedPdfFileName(); !suggested.isEmpty())
      dialog.selectFile(suggested);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      name = dialog.selectedFiles().first();
  }
  if (name.isEmpty())
    return;
  TdxQtFileDialogService::RememberFolderOf(name);
  if (!ExportReportToPdf(*FLink, name))
    QMessageBox::warning(this, QStringLiteral("Export to PDF"),
                         QStringLiteral("Cannot write the file %1.").arg(name));
}

} // namespace zendrel
