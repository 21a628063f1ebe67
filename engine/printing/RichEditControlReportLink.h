// The report of an editor control's document: one page brick per document
// page, stacked from the top, each keeping the paper size, orientation and
// margins of its own page. A build copies and formats the document through
// a control printer and turns its pages into bricks; RenderPage draws one
// report page on a drawing surface at any resolution.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxGraphics;
class TdxInnerRichEditControl;
class TdxOfficeBrick;
class TdxPage;
class TdxReport;
class TdxReportCell;
class TdxRichEditControlPrinter;
enum class TdxRichEditDocumentUnit;

// What the printer is told about one sheet: its size, turn, margins and
// header and footer distances, in thousandths of an inch or of a millimetre.
struct TdxPrinterPage {
  bool InchUnits = false;
  TSize PageSize;
  // The paper-kind code of the sheet; 0 for a size of its own.
  int32_t PaperKind = 0;
  bool Landscape = false;
  // Left, top, right and bottom distances.
  TRect Margins;
  int32_t Header = 0;
  int32_t Footer = 0;
  // How far the printable area keeps from each edge of the sheet as turned
  // (left, top, right, bottom); 0 where the printer reaches the edge.
  TRect MinMargins;

  // Moves the margins that lie outside the printable area back inside.
  void FixMarginsOutsidePrintableArea();
};

// One document page as printed, in units of DPI. Width and Height describe
// the sheet upright; Landscape turns it.
struct TdxRichEditControlReportLinkPageInfo {
  int32_t Footer = 0;
  int32_t Header = 0;
  int32_t Height = 0;
  bool Landscape = false;
  TRect Margins;
  int32_t DPI = 300;
  int32_t Width = 0;
  // The section's paper-kind code; 0 for a size of its own.
  int32_t PaperKind = 0;

  static TdxRichEditControlReportLinkPageInfo Create(TdxPage* APage, int32_t ADPI);
  void ApplyTo(TdxPrinterPage& APrinterPage) const;
};

// What the print dialog offers.
struct TdxRichEditPrintDialogData {
  int32_t MaxPage = -1;
  int32_t PageCount = 0;
  bool AllowPageRange = false;
  bool AllowCurrentPage = false;
  bool AllowSelection = false;
  String PageRangeText;
  int32_t CurrentPage = 1;
};

// The units the preview shows lengths in.
enum class TdxPreviewMeasurementUnits : uint8_t {
  Default,
  Inches,
  Millimeters,
  Centimeters,
  Points
};

class TdxRichEditControlReportLink {
public:
  explicit TdxRichEditControlReportLink(TdxInnerRichEditControl* AControl);
  TdxRichEditControlReportLink(const TdxRichEditControlReportLink&) = delete;
  TdxRichEditControlReportLink& operator=(const TdxRichEditControlReportLink&) = delete;
  virtual ~TdxRichEditControlReportLink();

  TdxInnerRichEditControl* Control() const { return FControl; }
  TdxReport* Report() const { return FReport.get(); }
  // Copies, formats and exports the document anew. An error leaves no
  // printer behind and passes on.
  void RebuildReport();

  // ---- What the exporter asks ----
  TdxOfficeBrick* AddPage(TdxPage* APage);
  void AddVerticalDelimiter(int32_t APosition) { FVerticalDelimiters.push_back(APosition); }
  bool IsApplyBackgroundToEntirePage() const;
  // Brush mode with the colour, or no background.
  void SetPageBackground(bool AEnabled, TdxAlphaColor AColor);
  bool PageBackgroundEnabled() const { return FPageBackgroundEnabled; }
  TdxAlphaColor PageBackColor() const { return FPageBackColor; }
  void ReportProgress(int32_t APercent);
  std::function<void(int32_t)> OnProgress;
  double FontScaleFactor() const;
  static TRect GetCellsBounds(const TdxReportCell* ACell);

  // ---- The last build ----
  int32_t DocumentDPI() const { return FDocumentDPI; }
  int32_t DocumentPageCount() const { return FDocumentPageCount; }
  // Report pages: one per document page.
  int32_t PageCount() const;
  const std::vector<TdxRichEditControlReportLinkPageInfo>& Pages() const { return FPages; }
  const std::vector<int32_t>& VerticalDelimiters() const { return FVerticalDelimiters; }
  TdxRichEditControlPrinter* Printable() const { return FPrintable.get(); }
  // Report page AIndex with its top-left corner at the surface's origin, at
  // ADpi device pixels per inch; its background first when the page colour
  // prints.
  void RenderPage(int32_t AIndex, TdxGraphics* ASurface, float ADpi) const;

  // The report, built when not yet; what the print dialog offers.
  TdxRichEditPrintDialogData PreparePrintDialog(bool APreviewOpen);
  static TdxPreviewMeasurementUnits PreviewUnits(TdxRichEditDocumentUnit AUnit);
  TdxPreviewMeasurementUnits PreviewUnits() const;
  bool HasReport() const { return FBuilt; }

protected:
  virtual void BeginBuild();
  virtual void BuildBricks();
  virtual void EndBuild();
  virtual std::unique_ptr<TdxRichEditControlPrinter> CreatePrintable();

private:
  TdxInnerRichEditControl* FControl;
  std::unique_ptr<TdxReport> FReport;
  int32_t FDocumentDPI = 300;
  int32_t FDocumentPageCount = 0;
  std::vector<TdxRichEditControlReportLinkPageInfo> FPages;
  std::unique_ptr<TdxRichEditControlPrinter> FPrintable;
  std::vector<int32_t> FVerticalDelimiters;
  bool FPageBackgroundEnabled = false;
  TdxAlphaColor FPageBackColor = 0xFFFFFFFF;
  bool FBuilt = false;
};

} // namespace zendrel
