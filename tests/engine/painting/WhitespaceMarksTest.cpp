/*
 * Checks what the screen exporter draws for formatting marks, page and section breaks, unreadably
 * low rows, spelling errors and line numbers. Each test fills a MarksPage with text and rows
 * placed by hand, exports it to a painter that writes its calls to a text log, and searches that
 * log. The exporter is made after the page is filled, and making it clears the log, so what is
 * searched comes from the export alone. Some tests call the method for a single box directly
 * instead of exporting the page.
 */
#include "engine/painting/WhitespaceStrategy.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/options/DisplayOptions.h"
#include "engine/painting/RecordingPainter.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/painting/PageExportTestSupport.h"

namespace zendrel {
namespace {

using V = TdxRichEditFormattingMarkVisibility;

struct MarksPage : test::PageExportFixture {
  TdxRecordingPainter Painter;
  // Declared after Painter because it is given the painter's address: members are destroyed in
  // reverse order, so the exporter goes first.
  std::unique_ptr<TdxScreenOptimizedGraphicsDocumentLayoutExporter> Exporter;
  TdxColumn* Column = AddMainArea(TRect{0, 0, 800, 1000});

  MarksPage() { Painter.SetClipBounds(TdxRectF{0, 0, 800, 1000}); }
  // Replaces the exporter of an earlier call, so a pointer returned before is no longer valid. The
  // log is cleared last, which drops whatever the set-up wrote.
  TdxScreenOptimizedGraphicsDocumentLayoutExporter* Make(bool AShowWhitespace) {
    Exporter = std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporter>(
        Model(), &Painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        TRect{0, 0, 800, 1000}, TdxTextColors::Default(), 1.0f);
    Exporter->SetShowWhitespace(AShowWhitespace);
    Painter.ClearLog();
    return Exporter.get();
  }
  TdxFormattingMarkVisibilityOptions* Marks() const {
    return static_cast<TdxFormattingMarkVisibilityOptions*>(
        Model()->FormattingMarkVisibilityOptions());
  }
  // Returns a copy, so the text outlives the next clearing of the log.
  std::string Export(bool AShowWhitespace) {
    Make(AShowWhitespace)->ExportPage(Page);
    return Painter.Log();
  }
};

// A plain substring search. Several callers end the text at a comma after the first coordinates,
// which leaves the remaining ones unchecked.
bool Has(const std::string& ALog, const std::string& AText) {
  return ALog.find(AText) != std::string::npos;
}

TEST(WhitespaceMarksTest, SpacesAndParagraphMarksFollowTheStrategyAndTheVisibilityOptions) {
  struct TCase {
    bool Show;
    V Space;
    V ParagraphMark;
    bool Dots;
    bool Pilcrow;
  };
  // Auto follows the exporter's whitespace flag. With the flag off, Visible still draws a mark;
  // the last two rows swap Visible and Hidden to show that spaces and paragraph marks are decided
  // separately.
  for (const TCase& c :
       {TCase{true, V::Auto, V::Auto, true, true}, TCase{false, V::Auto, V::Auto, false, false},
        TCase{false, V::Visible, V::Hidden, true, false},
        TCase{false, V::Hidden, V::Visible, false, true}}) {
    MarksPage page;
    page.Main()->InsertText(0, u"a   b", false);
    page.AddRow(page.Column, page.Main(), 0, 0, 0);
    page.Marks()->SetSpace(c.Space);
    page.Marks()->SetParagraphMark(c.ParagraphMark);
    const std::string log = page.Export(c.Show);
    SCOPED_TRACE(log);
    // Three spaces draw three middle dots spread over their box.
    EXPECT_EQ(Has(log, "DrawSpacesString \"\u00B7\u00B7\u00B7\" FF000000 23,0,56,"), c.Dots);
    EXPECT_EQ(Has(log, "DrawString \"\u00B6\""), c.Pilcrow);
  }
}

TEST(WhitespaceMarksTest, TheMarkEndingACellIsTheCurrencySign) {
  MarksPage page;
  page.Main()->InsertPlainText(0, u"a\rb", false);
  // Only the first paragraph goes into the one-cell table. The second stays outside, so its mark
  // at y 50 is still the pilcrow.
  page.Main()->TableCellsManager()->CreateTableCore(0, 1, 1);
  page.AddRow(page.Column, page.Main(), 0, 0, 0);
  page.AddRow(page.Column, page.Main(), 1, 0, 50);
  const std::string log = page.Export(true);
  EXPECT_TRUE(Has(log, "DrawString \"\u00A4\" FF000000 23,0,")) << log;
  EXPECT_TRUE(Has(log, "DrawString \"\u00B6\" FF000000 23,50,")) << log;
}

// The y of every DrawLine of the log.
std::set<float> LineHeights(const std::string& ALog) {
  // A set, so a line drawn in two pieces at one height, as on both sides of a label, counts once.
  std::set<float> result;
  std::istringstream lines(ALog);
  // The space after the word in the prefix keeps DrawLines entries out.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("DrawLine ", 0) == 0) {
      // Skips past the pen's closing bracket first, so commas inside the pen's text do no harm. In
      // "DrawLine pen(...) 10,106,50" the comma found follows 10, and stof reads 106 and stops at
      // the next one.
      const size_t comma = line.find(',', line.find(") ") + 2);
      result.insert(std::stof(line.substr(comma + 1)));
    }
  return result;
}

TEST(WhitespaceMarksTest, BreakMarksShowTheirLabelOnlyWhenItFits) {
  struct TCase {
    bool Section;
    int32_t Width;
    bool Label;
  };
  for (const TCase& c :
       {TCase{false, 400, true}, TCase{false, 20, false}, TCase{true, 400, true}}) {
    MarksPage page;
    page.Main()->InsertText(0, u"ab", false);
    TdxRow* row = page.AddRow(page.Column, page.Main(), 0, 0, 100);
    TdxGraphicsDocumentLayoutExporter* exporter = page.Make(true);
    // The box is exported directly, not through ExportPage, so the test names the current row
    // itself and clears it afterwards.
    exporter->SetCurrentRow(row);
    if (c.Section)
      exporter->ExportSectionMarkBox(
          test::MakeBox<TdxSectionMarkBox>(0, 0, 0, 100, 100 + c.Width).Get());
    else
      exporter->ExportPageBreakBox(
          test::MakeBox<TdxPageBreakBox>(0, 0, 0, 100, 100 + c.Width).Get());
    exporter->SetCurrentRow(nullptr);
    const std::string& log = page.Painter.Log();
    SCOPED_TRACE(log);
    const std::string label = c.Section ? "Section Break" : "Page Break";
    EXPECT_EQ(Has(log, "DrawString \"" + label + "\""), c.Label);
    const std::set<float> heights = LineHeights(log);
    // Must stop the test here: the iterators below may not be dereferenced on an empty set.
    ASSERT_FALSE(heights.empty());
    // "Section Break" is a double dotted line 6 units apart.
    if (c.Section)
      EXPECT_EQ(*heights.rbegin() - *heights.begin(), 6.0f);
    else
      EXPECT_EQ(heights.size(), 1u);
  }
}

TEST(ScreenOptimizedExporterTest, RowsTooLowToReadBecomeHatchedBarsWithoutMarks) {
  MarksPage page;
  page.Main()->InsertText(0, u"ab cd", false);
  page.AddRow(page.Column, page.Main(), 0, 0, 0);
  TdxScreenOptimizedGraphicsDocumentLayoutExporter* exporter = page.Make(true);
  // Far above the height of the row, so its text counts as unreadable. Whitespace is switched on,
  // which gives the missing marks below their meaning.
  exporter->SetMinReadableTextHeight(1000);
  exporter->ExportPage(page.Page);
  const std::string& log = page.Painter.Log();
  // Two pixels are 6.25 units at 300 units an inch: 6 as an integer.
  EXPECT_EQ(exporter->Pixel(), 6);
  // The bar is 46 long because "ab" takes 23 for each letter.
  EXPECT_TRUE(Has(log, "FillRectangle hatch(FF000000 00000000) 0,6,46,")) << log;
  EXPECT_FALSE(Has(log, "DrawString")) << log;
  EXPECT_FALSE(Has(log, "DrawSpacesString")) << log;
}

TEST(ScreenOptimizedExporterTest, ASpellingErrorWithoutACheckerIsARedWave) {
  MarksPage page;
  TdxScreenOptimizedGraphicsDocumentLayoutExporter* exporter = page.Make(false);
  RefPtr<TdxErrorBox> error(new TdxErrorBox());
  error->SetClipBounds(TRect{10, 40, 110, 48});
  exporter->ExportErrorBox(error.Get());
  const std::string& log = page.Painter.Log();
  // Searching backwards from position 0 matches only at the start, so the wave has to be the first
  // thing drawn.
  EXPECT_EQ(log.rfind("DrawLines pen(FFFF0000", 0), 0u) << log;
}

// The views that show no line numbers paint with the variant that draws
// none; the numbers stay in the layout.
TEST(ScreenOptimizedExporterTest, OnlyTheExporterWithLineNumbersDrawsThem) {
  MarksPage page;
  page.Main()->InsertText(0, u"ab", false);
  TdxRow* row = page.AddRow(page.Column, page.Main(), 0, 100, 0);
  RefPtr<TdxLineNumberBox> number(new TdxLineNumberBox(page.Model()->LineNumberRun(), row, u"7"));
  number->SetBounds(TRect{40, row->Bounds().Top, 80, row->Bounds().Bottom});
  page.Page->Areas()->First()->LineNumbers()->Add(number.Get());
  EXPECT_TRUE(Has(page.Export(false), "DrawString \"7\"")) << page.Painter.Log();
  // Make builds only the exporter that draws numbers, so its steps are repeated here by hand.
  // Without ClearLog the "7" of the first export would still be in the log and fail the last
  // check.
  page.Exporter = std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporterNoLineNumbers>(
      page.Model(), &page.Painter,
      std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(), TRect{0, 0, 800, 1000},
      TdxTextColors::Default(), 1.0f);
  page.Exporter->SetShowWhitespace(false);
  page.Painter.ClearLog();
  page.Exporter->ExportPage(page.Page);
  // Shows that the row itself was drawn, so the missing "7" is not just an empty page.
  EXPECT_TRUE(Has(page.Painter.Log(), "DrawString \"ab\"")) << page.Painter.Log();
  EXPECT_FALSE(Has(page.Painter.Log(), "DrawString \"7\"")) << page.Painter.Log();
}

TEST(ScreenOptimizedExporterTest, ExportingEndsByFinishingThePaint) {
  MarksPage page;
  page.Make(false)->FinishExport();
  EXPECT_EQ(page.Painter.Log(), "FinishPaint\n");
}

} // namespace
} // namespace zendrel
