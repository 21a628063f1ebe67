// Our own print preview: every page at its own size and orientation, drawn
// at the zoom into pictures kept only for the pages near the view, with
// Print and PDF buttons, buttons and keys that turn the pages, and the page
// size in the control's units. It opens with a whole page in the window.
#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Types.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zendrel {

class Bitmap;
class TdxRichEditControlReportLink;

// The pages stacked from the top, each centred.
class TdxPrintPreviewPages : public QWidget {
public:
  static constexpr int32_t PageGap = 16;

  TdxPrintPreviewPages(const TdxRichEditControlReportLink* ALink, QWidget* AParent);
  ~TdxPrintPreviewPages() override;

  // 1 shows pages at their size on a 96-dpi screen.
  double Zoom() const { return FZoom; }
  void SetZoom(double AValue);
  // Where page AIndex is drawn, in this widget's pixels.
  QRect PageRect(int32_t AIndex) const;
  // The widest page's width and the tallest page's height at zoom 1.
  QSizeF LargestPageSize() const;
  int32_t CachedPageCount() const { return int32_t(FCache.size()); }
  // The report was built anew: its pictures go.
  void ReportChanged();

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  void UpdateSize();
  const Bitmap* PagePicture(int32_t AIndex);

  const TdxRichEditControlReportLink* FLink;
  double FZoom = 1.0;
  std::map<int32_t, std::unique_ptr<Bitmap>> FCache;
};

class TdxPrintPreviewForm : public QDialog {
public:
  // The page buttons, in the order they sit on the bar.
  enum class TPageButton { First, Previous, Next, Last };

  TdxPrintPreviewForm(TdxRichEditControlReportLink* ALink, QWidget* AParent);
  ~TdxPrintPreviewForm() override;

  TdxPrintPreviewPages* Pages() const { return FPages; }
  QScrollArea* ScrollArea() const { return FScrollArea; }
  QPushButton* PrintButton() const { return FPrintButton; }
  QPushButton* PdfButton() const { return FPdfButton; }
  QPushButton* PageButton(TPageButton AButton) const { return FPageButtons[int(AButton)]; }
  QLabel* StatusLabel() const { return FStatus; }
  // The page the status names and the page keys turn from, 0-based.
  int32_t CurrentPage() const { return FCurrentPage; }
  // Scrolls page AIndex (clamped to the report) to the top of the view.
  void GoToPage(int32_t AIndex);
  // Zooms so that every page fits the window whole, and keeps it so as the
  // window is resized, until the user zooms.
  void FitWholePage();
  // What Print does: the service's print dialog.
  std::function<void()> OnPrint;
  // The file the PDF goes to; empty cancels. By default a save dialog asks.
  std::function<QString()> AskPdfFileName;
  // The size of the first page shown, in the control's units.
  void UpdateStatus();
  void ReportChanged();

  // Where the PDF dialog starts: the document's folder and name with the
  // ".pdf" extension; empty for a document never saved.
  QString SuggestedPdfFileName() const;

protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

private:
  void ExportPdf();
  void Zoom(double AFactor);
  void ApplyFit();
  // The page a view scrolled to ATop shows: the first whose bottom is on
  // view.
  int32_t PageOnView(int32_t ATop) const;

  TdxRichEditControlReportLink* FLink;
  TdxPrintPreviewPages* FPages;
  QScrollArea* FScrollArea;
  QPushButton* FPrintButton;
  QPushButton* FPdfButton;
  QPushButton* FPageButtons[4];
  QLabel* FStatus;
  int32_t FCurrentPage = 0;
  bool FFitWholePage = true;
};

} // namespace zendrel
