// Our own print preview: every page at its own size and orientation, drawn
// at the zoom into pictures kept only for the pages near the view, with
// Print and PDF buttons and the page size in the control's units.
#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Types.h"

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
  TdxPrintPreviewForm(TdxRichEditControlReportLink* ALink, QWidget* AParent);
  ~TdxPrintPreviewForm() override;

  TdxPrintPreviewPages* Pages() const { return FPages; }
  QScrollArea* ScrollArea() const { return FScrollArea; }
  QPushButton* PrintButton() const { return FPrintButton; }
  QPushButton* PdfButton() const { return FPdfButton; }
  QLabel* StatusLabel() const { return FStatus; }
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

private:
  void ExportPdf();

  TdxRichEditControlReportLink* FLink;
  TdxPrintPreviewPages* FPages;
  QScrollArea* FScrollArea;
  QPushButton* FPrintButton;
  QPushButton* FPdfButton;
  QLabel* FStatus;
};

} // namespace zendrel
