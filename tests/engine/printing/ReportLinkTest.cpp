#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/printing/RichEditPrinter.h"
#include "engine/server/BrickDocumentPrinter.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UIUnit.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/printing/PrintingTestSupport.h"

namespace zendrel::test {
namespace {

// A4 portrait, letter landscape and A5, a page each.
const char* const ThreePapersRtf =
    R"({\rtf1\paperw11906\paperh16838 First page\par\sect)"
    R"(\sectd\lndscpsxn\pgwsxn15840\pghsxn12240 Second page\par\sect)"
    R"(\sectd\pgwsxn8391\pghsxn11906 Third page\par})";

TEST(ReportLinkTest, EachPageKeepsItsOwnPaper) {
  PrintedRtf file(ThreePapersRtf);
  std::vector<int32_t> progress;
  file.Link->OnProgress = [&](int32_t APercent) { progress.push_back(APercent); };
  const std::string dump = file.Build();
  ASSERT_EQ(file.Link->PageCount(), 3) << dump;
  EXPECT_EQ(file.Link->DocumentPageCount(), 3);
  EXPECT_EQ(file.Link->DocumentDPI(), 300);
  // 100 % only once the last page is done, then once more for the build.
  EXPECT_EQ(progress, (std::vector<int32_t>{33, 66, 100, 100}));
  struct {
    int32_t Width, Height;
    bool Landscape;
  } expected[] = {{2480, 3508, false}, {2550, 3300, true}, {1748, 2480, false}};
  const auto& pages = file.Link->Pages();
  ASSERT_EQ(pages.size(), 3u);
  int32_t top = 0;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The upright sheet, turned by Landscape.
    EXPECT_NEAR(pages[i].Width, expected[i].Width, 1);
    EXPECT_NEAR(pages[i].Height, expected[i].Height, 1);
    EXPECT_EQ(pages[i].Landscape, expected[i].Landscape);
    // No header or footer areas: distances 0.
    EXPECT_EQ(pages[i].Header, 0);
    EXPECT_EQ(pages[i].Footer, 0);
    EXPECT_GT(pages[i].Margins.Left, 0);
    // Page bricks stacked without gaps, a delimiter at each edge.
    const TRect& brick = file.Link->Report()->Root()->Item(int32_t(i))->Bounds();
    EXPECT_EQ(brick.Top, top);
    EXPECT_EQ(file.Link->VerticalDelimiters()[2 * i], brick.Top);
    EXPECT_EQ(file.Link->VerticalDelimiters()[2 * i + 1], brick.Bottom);
    top = brick.Bottom;
  }
  EXPECT_NE(dump.find("\"Second\""), std::string::npos) << dump;
}

TEST(ReportLinkTest, APageInfoConvertsToThePrintersUnits) {
  TdxRichEditControlReportLinkPageInfo info;
  info.Width = 2550;
  info.Height = 3300;
  info.Margins = TRect{300, 150, 300, 150};
  info.Header = 60;
  info.Landscape = true;
  TdxPrinterPage millimetres;
  info.ApplyTo(millimetres);
  EXPECT_EQ(millimetres.PageSize, (TSize{215900, 279400}));
  EXPECT_EQ(millimetres.Margins, (TRect{25400, 12700, 25400, 12700}));
  EXPECT_EQ(millimetres.Header, 5080);
  EXPECT_TRUE(millimetres.Landscape);
  TdxPrinterPage inches;
  inches.InchUnits = true;
  info.ApplyTo(inches);
  EXPECT_EQ(inches.PageSize, (TSize{8500, 11000}));
  // Margins nearer the edges than the printer reaches move inside its
  // printable area; the others stay.
  TdxPrinterPage printer;
  printer.InchUnits = true;
  printer.MinMargins = TRect{250, 250, 1200, 250};
  info.ApplyTo(printer);
  EXPECT_EQ(printer.Margins, (TRect{1000, 500, 1200, 500}));
}

TEST(ReportLinkTest, MarksSpacesAndBookmarksLeaveNoBricks) {
  PrintedRtf file(
      R"({\rtf1 ab cd\tab ef{\*\bkmkstart mark}gh{\*\bkmkend mark}\line ij\page kl\par})");
  const std::string dump = file.Build();
  EXPECT_EQ(file.Link->PageCount(), 2);
  for (const char* kind : {"Rect", "Line", "SolidLine", "PatternLine", "WavyLine", "Image"})
    EXPECT_EQ(CountKind(dump, kind), 0) << kind << "\n" << dump;
  EXPECT_EQ(dump.find("\" \""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"ij\""), std::string::npos) << dump;
  EXPECT_GE(CountKind(dump, "Text"), 5) << dump;
}

TEST(ReportLinkTest, UnderlinesStrikeoutsAndHighlightsBecomeBricks) {
  PrintedRtf file(R"({\rtf1{\colortbl;\red255\green255\blue0;}\ul single\ul0  \ulth thick\ulnone  )"
                  R"(\strike struck\strike0  \highlight1 marked\highlight0\par})");
  const std::string dump = file.Build();
  // Single underline and strikeout one line each, the thick one two.
  EXPECT_EQ(CountKind(dump, "SolidLine"), 3) << dump;
  EXPECT_NE(dump.find("lines=2"), std::string::npos) << dump;
  EXPECT_EQ(CountKind(dump, "Rect"), 1) << dump;
  EXPECT_NE(dump.find("#FFFF00"), std::string::npos) << dump;
}

TEST(ReportLinkTest, AnEmptyCellLeavesAnEmptyUnclippedCellBrick) {
  PrintedRtf file(R"({\rtf1\trowd\cellx2000\cellx4000 text\cell\cell\row\pard after\par})");
  const std::string dump = file.Build();
  EXPECT_NE(dump.find("unclipped\n    Brick"), std::string::npos) << dump;
  // The filled cell clips its text brick, moved to the cell's corner.
  size_t cell = dump.find("\n  Brick [");
  ASSERT_NE(cell, std::string::npos) << dump;
  EXPECT_NE(dump.find("    Text [", cell), std::string::npos) << dump;
}

TEST(ReportLinkTest, TableBordersPrintAsTheirLines) {
  auto rects = [](const char* ABorder) {
    PrintedRtf file(std::string(R"({\rtf1\trowd\clbrdrt)") + ABorder +
                    R"(\brdrw30\cellx3000 x\cell\row\pard\par})");
    return CountKind(file.Build(), "Rect");
  };
  EXPECT_EQ(rects(R"(\brdrnone)"), 0);
  const int32_t single = rects(R"(\brdrs)");
  EXPECT_GE(single, 1);
  EXPECT_EQ(rects(R"(\brdrdb)"), 2 * single);
  EXPECT_EQ(rects(R"(\brdrtriple)"), 3 * single);
}

// A shaded paragraph and a shaded cell of a table nested in another
// table's cell both print their fill.
TEST(ReportLinkTest, ShadedParagraphsAndCellsOfNestedTablesPrintTheirFills) {
  PrintedRtf file(R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                  R"(\pard\cbpat1 Shaded\par)"
                  R"(\trowd\cellx6000\pard\intbl\itap2 Inner\nestcell)"
                  R"({\*\nesttableprops\trowd\clcbpat2\cellx5000\nestrow})"
                  R"(\pard\intbl\itap1 Outer\cell\row\pard\par})");
  file.Build();
  constexpr float Dpi = 96;
  auto image = Bitmap::CreateOpaque(816, 1056, 0xFFFFFF);
  image->SetResolution(Dpi, Dpi);
  {
    TdxGraphics graphics(image.get());
    file.Link->RenderPage(0, &graphics, Dpi);
  }
  const auto count = [&](uint32_t AColor) {
    int32_t result = 0;
    for (int32_t y = 0; y < image->Height(); ++y)
      for (int32_t x = 0; x < image->Width(); ++x)
        result += (image->Pixel(x, y) & 0xFFFFFF) == AColor;
    return result;
  };
  // Each fill spans most of a line of text across several inches.
  EXPECT_GT(count(0xFF0000), 2000) << "paragraph";
  EXPECT_GT(count(0x0000FF), 2000) << "nested cell";
}

TEST(ReportLinkTest, ThePageColourPrintsOnlyWhenAsked) {
  PrintedRtf file(R"({\rtf1 Coloured\par})");
  file.Model->DocumentSettings()->SetPageBackColor(0xFF00FF00);
  auto corner = [&] {
    file.Build();
    auto image = Bitmap::Create(60, 60, 0xFFFFFFFF);
    TdxGraphics graphics(image.get());
    file.Link->RenderPage(0, &graphics, 10);
    return image->Pixel(2, 2) & 0xFFFFFF;
  };
  EXPECT_EQ(corner(), 0xFFFFFFu);
  file.Control->Inner()->Options()->Printing()->SetEnablePageBackgroundOnPrint(true);
  EXPECT_EQ(corner(), 0x00FF00u);
}

TEST(ReportLinkTest, AnEditAfterABuildLeavesThatReportAlone) {
  PrintedRtf file(R"({\rtf1 Before\par})");
  const std::string first = file.Build();
  file.Model->MainPieceTable()->InsertText(0, u"Added ", false);
  EXPECT_EQ(file.Link->Report()->Dump(), first);
  const std::string second = file.Build();
  EXPECT_NE(second.find("\"Added\""), std::string::npos) << second;
}

// A printer that counts what the build asks of the control and can fail.
int GPrinterRendering = 0;
int GPrinterAlive = 0;
class CountingPrinter : public TdxRichEditControlPrinter {
public:
  CountingPrinter(TdxInnerRichEditControl* AControl, bool AFail)
      : TdxRichEditControlPrinter(AControl), FFail(AFail) {
    ++GPrinterAlive;
  }
  ~CountingPrinter() override { --GPrinterAlive; }
  void BeginRendering() override {
    ++GPrinterRendering;
    TdxRichEditControlPrinter::BeginRendering();
  }
  void EndRendering() override {
    --GPrinterRendering;
    TdxRichEditControlPrinter::EndRendering();
  }
  std::unique_ptr<TdxBrickDocumentPrinter>
  CreateDocumentPrinter(TdxDocumentModel* AModel) override {
    // The copy exists, the views hold still.
    EXPECT_NE(ExportDocumentModel(), nullptr);
    EXPECT_EQ(GPrinterRendering, 1);
    if (FFail)
      throw Exception(u"Cannot format");
    return TdxRichEditControlPrinter::CreateDocumentPrinter(AModel);
  }

private:
  bool FFail;
};

class CountingLink : public TdxRichEditControlReportLink {
public:
  using TdxRichEditControlReportLink::TdxRichEditControlReportLink;
  bool Fail = false;

protected:
  std::unique_ptr<TdxRichEditControlPrinter> CreatePrintable() override {
    return std::make_unique<CountingPrinter>(Control(), Fail);
  }
};

TEST(ReportLinkTest, ABuildHoldsTheViewsAndFreesItsPrinterAlsoWhenItFails) {
  PrintedRtf file(R"({\rtf1 Held\par})");
  CountingLink link(file.Control->Inner());
  link.RebuildReport();
  EXPECT_EQ(GPrinterRendering, 0);
  EXPECT_EQ(GPrinterAlive, 0);
  EXPECT_EQ(link.PageCount(), 1);
  link.Fail = true;
  EXPECT_THROW(link.RebuildReport(), Exception);
  EXPECT_EQ(GPrinterRendering, 0);
  EXPECT_EQ(GPrinterAlive, 0);
  EXPECT_EQ(link.Printable(), nullptr);
  // The views go on formatting.
  file.Model->MainPieceTable()->InsertText(0, u"More ", false);
  file.Control->FormatAll();
  EXPECT_EQ(file.Control->View()->DocumentLayout()->Pages()->Count(), 1);
}

TEST(ReportLinkTest, APrinterBeforeFormattingHasOnePage) {
  PrintedRtf file(R"({\rtf1 x\par})");
  TdxRichEditControlPrinter printer(file.Control->Inner());
  EXPECT_EQ(printer.PageCount(), 1);
  EXPECT_EQ(printer.DocumentDPI(), 300);
}

TEST(ReportLinkTest, ThePrintDialogOffersThePagesOfThePageView) {
  std::string rtf = R"({\rtf1 1)";
  for (int i = 2; i <= 12; ++i)
    rtf += R"(\page )" + std::to_string(i);
  PrintedRtf file(rtf + R"(\par})");
  const TdxRichEditPrintDialogData data = file.Link->PreparePrintDialog(false);
  EXPECT_EQ(data.PageRangeText, u"1-12");
  EXPECT_EQ(data.PageCount, 12);
  EXPECT_EQ(data.MaxPage, 12);
  EXPECT_EQ(data.CurrentPage, 1);
  EXPECT_TRUE(data.AllowPageRange);
  EXPECT_EQ(file.Link->PageCount(), 12);

  // The simple view: no range, page 1.
  RegisterPrintingTestFormats();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TestRichEditControl simple(model.get(), TSize{400, 300});
  TdxRichEditControlReportLink link(simple.Inner());
  const TdxRichEditPrintDialogData plain = link.PreparePrintDialog(false);
  EXPECT_TRUE(plain.PageRangeText.empty());
  EXPECT_FALSE(plain.AllowPageRange);
  EXPECT_FALSE(plain.AllowCurrentPage);
  EXPECT_EQ(plain.CurrentPage, 1);
}

TEST(ReportLinkTest, ThePreviewShowsTheControlsUnits) {
  using D = TdxRichEditDocumentUnit;
  using P = TdxPreviewMeasurementUnits;
  const std::pair<D, P> cases[] = {{D::Millimeter, P::Millimeters},
                                   {D::Centimeter, P::Centimeters},
                                   {D::Point, P::Points},
                                   {D::Document, P::Inches},
                                   {D::Inch, P::Inches}};
  for (const auto& [unit, expected] : cases)
    EXPECT_EQ(TdxRichEditControlReportLink::PreviewUnits(unit), expected) << int(unit);
  PrintedRtf file(R"({\rtf1 x\par})");
  file.Control->Inner()->SetMeasurementUnit(D::Centimeter);
  EXPECT_EQ(file.Link->PreviewUnits(), P::Centimeters);
}

// A page of the report drawn at 150 dpi against the same page of the copy
// painted as the editor paints its pages: the pixels inked by the painting,
// and how many of them the report draws in another colour. (Underlines print
// a pen offset lower than the screen draws them: not compared here.)
struct TInkComparison {
  int64_t Inked = 0;
  int64_t Differing = 0;
};

// AColours: a pixel differs when its colour does; otherwise only when one
// side inks it and the other leaves it white (the editor greys the header
// and footer while the body is edited; paper shows them in their colour).
TInkComparison CompareRenderedPageWithThePainting(const std::string& ARtf, bool AColours) {
  PrintedRtf file(ARtf);
  file.Build();
  constexpr float Dpi = 150;
  auto copy = file.Model->CreateDocumentModelForExport(nullptr);
  TdxBrickDocumentPrinter printer(copy.get());
  printer.Format();
  TdxPage* page = printer.Pages()->GetItem(0);
  const TRect& bounds = page->Bounds();
  const int32_t width = int32_t(bounds.Width() * Dpi / 300);
  const int32_t height = int32_t(bounds.Height() * Dpi / 300);
  auto painted = Bitmap::CreateOpaque(width, height, 0xFFFFFF);
  painted->SetResolution(Dpi, Dpi);
  {
    TdxGraphics graphics(painted.get());
    TdxGraphicsToLayoutUnitsModifier modifier(&graphics, copy->LayoutUnitConverter());
    TdxRichEditGdiPainter painter(&graphics, static_cast<TdxGdiBoxMeasurer*>(printer.Measurer()));
    TdxGraphicsDocumentLayoutExporter exporter(
        copy.get(), &painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        bounds, TdxTextColors::Default());
    exporter.ExportPage(page);
  }
  auto rendered = Bitmap::CreateOpaque(width, height, 0xFFFFFF);
  rendered->SetResolution(Dpi, Dpi);
  {
    TdxGraphics graphics(rendered.get());
    file.Link->RenderPage(0, &graphics, Dpi);
  }
  auto channel = [](uint32_t AColor, int AShift) { return int((AColor >> AShift) & 0xFF); };
  auto differ = [&](uint32_t A, uint32_t B) {
    int delta = 0;
    for (int shift : {0, 8, 16})
      delta = std::max(delta, std::abs(channel(A, shift) - channel(B, shift)));
    return delta > 96 && (AColours || (A == 0xFFFFFF) != (B == 0xFFFFFF));
  };
  TInkComparison result;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t a = painted->Pixel(x, y) & 0xFFFFFF;
      result.Inked += a != 0xFFFFFF;
      // Rounded to whole pixels, a word may print one pixel beside where
      // the editor paints it.
      bool matched = false;
      for (int32_t dx = -1; dx <= 1 && !matched; ++dx)
        if (x + dx >= 0 && x + dx < width)
          matched = !differ(a, rendered->Pixel(x + dx, y) & 0xFFFFFF);
      result.Differing += !matched;
    }
  return result;
}

// Each page prints as the editor paints it: text in several fonts and
// colours, table borders, the header and footer (once left out of every
// printed page), bullets drawn in a symbol font and characters of a face
// standing in for the font's.
TEST(ReportLinkTest, ARenderedPageMatchesTheEditorsPainting) {
  const struct {
    const char* Name;
    bool Colours;
    const char* Rtf;
  } cases[] = {
      {"text and a table", true,
       R"({\rtf1{\colortbl;\red200\green30\blue30;}\fs28 Printed text )"
       R"({\b bold} {\i italic} \cf1 red\cf0\par Plain\par)"
       R"(\trowd\clbrdrt\brdrs\clbrdrb\brdrs\clbrdrl\brdrs\clbrdrr\brdrs\cellx3000 )"
       R"(in a cell\cell\row\pard After\par})"},
      {"header and footer", false,
       R"({\rtf1\fs28{\header\pard Header words on every page\par})"
       R"({\footer\pard Footer words on every page\par}Body\par})"},
      {"symbol-font bullets", true,
       R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fnil\fcharset2 Symbol;}})"
       R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\leveljc0\levelstartat1)"
       R"({\leveltext\'01\'b7;}{\levelnumbers;}\f1\fs40\fi-360\li720}\listid7}})"
       R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})"
       R"(\pard\ls1\fi-360\li720 a\par\pard\ls1\fi-360\li720 b\par)"
       R"(\pard\ls1\fi-360\li720 c\par})"},
      // Characters the font's family lacks, drawn by another face (once
      // printed blank or as other letters).
      {"characters of another face", true,
       R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs40 Ticks \u10003?\u10007?\u10003? )"
       R"(arrows \u8594?\u8658?\u8596? shapes \u9650?\u9632?\u9679?\par})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TInkComparison ink = CompareRenderedPageWithThePainting(c.Rtf, c.Colours);
    ASSERT_GT(ink.Inked, 100);
    EXPECT_LT(ink.Differing, ink.Inked / 20) << ink.Differing << " of " << ink.Inked;
  }
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// A control laying out in pixels still prints in document units.
TEST(ReportLinkTest, AViewInPixelsPrintsInDocumentUnits) {
  PrintedRtf file(R"({\rtf1 Pixels\par})");
  file.Model->SetLayoutUnit(TdxDocumentLayoutUnit::Pixel);
  file.Control->FormatAll();
  file.Build();
  EXPECT_EQ(file.Link->DocumentDPI(), 300);
  ASSERT_EQ(file.Link->Pages().size(), 1u);
  EXPECT_NEAR(file.Link->Pages()[0].Width, 2550, 1);
}

// The window lays its rows out in whole pixels, print in 1/300 inch: a row
// of single-spaced text is the printed row to the nearest pixel, so a page
// of them breaks where the printed page does. Each font's ascent and
// descent rounded up on their own once made a 10-point Calibri row 17
// pixels where print has 16.3, and the window showed 12 pages of such rows
// where print has 11.
TEST(ReportLinkTest, TheWindowsRowsAreThePrintedRowsToTheNearestPixel) {
  const struct {
    const char* Font;
    int32_t DoubleFontSize;
  } cases[] = {{"Calibri", 20}, {"Cambria", 28}, {"Arial", 20}, {"Times New Roman", 24}};
  auto firstRowHeight = [](TdxPage* APage) {
    return APage->Areas()->First()->Columns()->First()->Rows()->First()->Bounds().Height();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Font);
    PrintedRtf file(std::string(R"({\rtf1{\fonttbl{\f0 )") + c.Font + R"(;}}\f0\fs)" +
                    std::to_string(c.DoubleFontSize) + R"( Window and paper\par})");
    file.Control->Inner()->SetLayoutUnit(TdxDocumentLayoutUnit::Pixel);
    file.Control->FormatAll();
    const int32_t window = firstRowHeight(file.Control->View()->DocumentLayout()->Pages()->First());
    auto copy = file.Model->CreateDocumentModelForExport(nullptr);
    TdxBrickDocumentPrinter printer(copy.get());
    printer.Format();
    const int32_t printed = firstRowHeight(printer.Pages()->First());
    EXPECT_EQ(window, std::lround(printed * 96.0 / 300)) << printed;
  }
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// A floating picture of AWidth x AHeight twips turned by ADegrees.
std::string RotatedPictureRtf(int32_t AWidth, int32_t AHeight, int32_t ADegrees) {
  std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(8, 4, 0x2040C0);
  std::string hex;
  for (uint8_t byte : picture->EncodeFastOpaquePng()) {
    char digits[3];
    std::snprintf(digits, sizeof(digits), "%02x", byte);
    hex += digits;
  }
  return R"({\rtf1 Text{\shp{\*\shpinst\shpleft1000\shptop1000\shpright)" +
         std::to_string(1000 + AWidth) + R"(\shpbottom)" + std::to_string(1000 + AHeight) +
         R"(\shpbxpage\shpbypage\shpwr3{\sp{\sn shapeType}{\sv 75}})"
         R"({\sp{\sn rotation}{\sv )" +
         std::to_string(ADegrees * 65536) + R"(}}{\sp{\sn pib}{\sv {\pict\pngblip )" + hex +
         R"(}}}}}\par})";
}

// The image bricks of the dump: their bounds' size and their pixels.
std::vector<std::array<int32_t, 4>> ImageBricks(const std::string& ADump) {
  std::vector<std::array<int32_t, 4>> result;
  size_t at = 0;
  while ((at = ADump.find("Image [", at)) != std::string::npos) {
    int32_t l, t, r, b, w, h;
    if (std::sscanf(ADump.c_str() + at, "Image [%d,%d,%d,%d] %*s %dx%dpx", &l, &t, &r, &b, &w,
                    &h) == 6 ||
        std::sscanf(ADump.c_str() + at, "Image [%d,%d,%d,%d] %dx%dpx", &l, &t, &r, &b, &w, &h) == 6)
      result.push_back({r - l, b - t, w, h});
    ++at;
  }
  return result;
}

TEST(ReportLinkTest, ARotatedPicturePrintsUprightOverItsBoundingBox) {
  // 300 x 150 units turned 45 degrees: about 318 units square, one pixel
  // a unit.
  PrintedRtf file(RotatedPictureRtf(1440, 720, 45));
  const std::string dump = file.Build();
  const auto images = ImageBricks(dump);
  ASSERT_EQ(images.size(), 1u) << dump;
  EXPECT_NEAR(images[0][0], 318, 3) << dump;
  EXPECT_NEAR(images[0][1], 318, 3) << dump;
  EXPECT_EQ(images[0][2], images[0][0]);
  EXPECT_EQ(images[0][3], images[0][1]);
  // Unturned, the picture itself over its bounds.
  PrintedRtf upright(RotatedPictureRtf(1440, 720, 0));
  const auto plain = ImageBricks(upright.Build());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0][2], 8);
  EXPECT_EQ(plain[0][3], 4);
}

TEST(ReportLinkTest, AHugeRotatedPictureIsDrawnNoLargerThanTheCap) {
  // 60 inches wide: 18 000 units turned, drawn 8 192 pixels wide.
  PrintedRtf file(RotatedPictureRtf(86400, 288, 1));
  const auto images = ImageBricks(file.Build());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_GT(images[0][0], 8192);
  EXPECT_EQ(images[0][2], 8192);
  EXPECT_LT(images[0][3], images[0][1]);
}

} // namespace
} // namespace zendrel::test
namespace zendrel::test {
namespace {

// A PAGE field in a text box on the second page shows 2, in the editor's
// pages and in print.
TEST(ReportLinkTest, APageFieldInATextBoxShowsItsPage) {
  PrintedRtf file(
      R"({\rtf1 First\page Second{\shp{\*\shpinst\shpleft0\shptop0\shpright3000\shpbottom1000)"
      R"(\shpwr3\shpbxcolumn\shpbypara{\sp{\sn shapeType}{\sv 202}})"
      R"({\shptxt No {\field{\*\fldinst PAGE}{\fldrslt 9}}\par}}}\par})");
  const std::string dump = file.Build();
  ASSERT_EQ(file.Link->PageCount(), 2) << dump;
  const size_t second = dump.find("\n  Brick [0,3300");
  ASSERT_NE(second, std::string::npos) << dump;
  EXPECT_NE(dump.find("\"No\"", second), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"2\"", second), std::string::npos) << dump;
}

} // namespace
} // namespace zendrel::test
