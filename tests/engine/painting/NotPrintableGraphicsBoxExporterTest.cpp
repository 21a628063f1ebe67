/*
 * Exports hand-built rows through the exporter for bookmark brackets, hidden-text underlines and
 * similar marks, and reads the lines it draws from a recording painter's log. Rows and boxes are
 * placed in layout units, 300 to the inch, while the log holds pixels, 96 to the inch.
 */
#include "engine/painting/NotPrintableGraphicsBoxExporter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/Bookmark.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/CustomMarkExporter.h"
#include "engine/painting/RecordingPainter.h"
#include "tests/engine/painting/PageExportTestSupport.h"

namespace zendrel {
namespace {

struct NotPrintablePage : test::PageExportFixture {
  TdxRecordingPainter Painter;
  TdxColumn* Column;
  TdxRow* Row;

  NotPrintablePage() {
    Main()->InsertText(0, u"abcd", false);
    Column = AddMainArea(TRect{0, 0, 800, 1000});
    Row = AddRow(Column, Main(), 0, 0, 300);
  }
  // Makes a new exporter for each call and clears the log first, so the result holds that one
  // export alone. No collector of custom marks is passed.
  std::string Export(float AScaleFactor) {
    TdxWinFormsNotPrintableGraphicsBoxExporter exporter(Model(), &Painter, AScaleFactor);
    Painter.ClearLog();
    exporter.ExportPage(Page);
    return Painter.Log();
  }
};

// The x of each point of the first DrawLines of the log.
std::vector<float> PointsX(const std::string& ALog) {
  std::vector<float> result;
  // The first closing bracket and space after DrawLines end the pen's description, and the points
  // follow two characters on.
  const size_t start = ALog.find(") ", ALog.find("DrawLines")) + 2;
  const std::string points = ALog.substr(start, ALog.find('\n', start) - start);
  for (size_t at = 0; at < points.size();) {
    // The conversion stops at the comma, so of a point such as 23,96 only the x of 23 is read; the
    // next point starts after the next space.
    result.push_back(std::stof(points.substr(at)));
    at = points.find(' ', at);
    at = at == std::string::npos ? points.size() : at + 1;
  }
  return result;
}

TEST(NotPrintableGraphicsBoxExporterTest, BookmarkBracketsAreFourPixelsWideAtAnyZoom) {
  for (const float zoom : {1.0f, 2.5f}) {
    NotPrintablePage page;
    TdxBookmark* bookmark = page.Main()->CreateBookmark(1, 2, u"b");
    for (const bool start : {true, false}) {
      std::unique_ptr<TdxVisitableDocumentIntervalBox> box;
      if (start)
        box = std::make_unique<TdxBookmarkStartBox>();
      else
        box = std::make_unique<TdxBookmarkEndBox>();
      box->SetInterval(bookmark);
      box->SetColor(0xFF808080);
      // At 23 a character, the interval of two characters from position 1 runs from 23 to 69.
      box->SetHorizontalPosition(start ? 23 : 69);
      page.Row->BookmarkBoxes()->Add(std::move(box));
    }
    const std::string log = page.Export(zoom);
    SCOPED_TRACE(log);
    ASSERT_EQ(log.rfind("DrawLines pen(FF808080 2) ", 0), 0u);
    const std::vector<float> x = PointsX(log);
    ASSERT_EQ(x.size(), 4u);
    // The outer points lie 4 to the right of the inner two at either zoom; on the end bracket, the
    // log's second line, they lie 4 to the left.
    EXPECT_EQ(x[0] - x[1], 4.0f);
    EXPECT_EQ(x[3] - x[2], 4.0f);
    const std::string end = log.substr(log.find('\n') + 1);
    const std::vector<float> endX = PointsX(end);
    ASSERT_EQ(endX.size(), 4u);
    EXPECT_EQ(endX[0] - endX[1], -4.0f);
  }
}

TEST(NotPrintableGraphicsBoxExporterTest, HiddenTextIsUnderlinedByHalfPixelDotsEveryThreePixels) {
  NotPrintablePage page;
  // The y of 96 in the log is the row's top of 300 units in pixels: 300 / 300 * 96.
  page.Row->HiddenTextBoxes()->Add(std::make_unique<TdxHiddenTextUnderlineBox>(0, 30, 0));
  const std::string log = page.Export(1);
  // 30 units at 300 an inch are 9.6 pixels: dots at 0, 3, 6 and 9.
  EXPECT_EQ(log.substr(0, log.find("DrawLine pen(FF000000 1) 9,")),
            "DrawLine pen(FF000000 1) 0,96 0.5,96\n"
            "DrawLine pen(FF000000 1) 3,96 3.5,96\n"
            "DrawLine pen(FF000000 1) 6,96 6.5,96\n")
      << log;
}

// Rows without marks are passed over; a row with any kind of mark among
// them is exported whole: its custom mark reported, its special text framed.
TEST(NotPrintableGraphicsBoxExporterTest, EachKindOfMarkIsExportedAmongRowsWithout) {
  struct TCase {
    const char* Name;
    void (*Mark)(TdxRow*);
    size_t CustomMarks;
    bool Drawn;
  };
  const TCase cases[] = {
      {"nothing", [](TdxRow*) {}, 0, false},
      {"custom mark", [](TdxRow* ARow) { ARow->CustomMarkBoxes()->Add(new TdxCustomMarkBox()); }, 1,
       false},
      {"hidden text",
       [](TdxRow* ARow) {
         ARow->HiddenTextBoxes()->Add(std::make_unique<TdxHiddenTextUnderlineBox>(0, 30, 0));
       },
       0, true},
      {"special text",
       [](TdxRow* ARow) {
         auto* box = new TdxSpecialTextBox();
         box->SetBounds(TRect{0, 500, 30, 540});
         ARow->SpecialTextBoxes()->Add(box);
       },
       0, true},
  };
  for (const TCase& c : cases) {
    NotPrintablePage page;
    page.Model()->FormattingMarkVisibilityOptions()->SetShowHiddenText(true);
    TdxRow* marked = nullptr;
    // Row 700 takes the mark, with unmarked rows above and below it, so a search that stops at the
    // first plain row would miss it.
    for (int32_t top = 400; top <= 900; top += 100) {
      TdxRow* row = page.AddRow(page.Column, page.Main(), 0, 0, top);
      if (top == 700)
        marked = row;
    }
    c.Mark(marked);
    TdxCustomMarkExporter marks;
    TdxWinFormsNotPrintableGraphicsBoxExporter exporter(page.Model(), &page.Painter, 1, &marks);
    page.Painter.ClearLog();
    exporter.ExportPage(page.Page);
    EXPECT_EQ(size_t(marks.CustomMarkVisualInfoCollection()->Count()), c.CustomMarks) << c.Name;
    // The search also finds DrawLines, so lines drawn by either call count.
    EXPECT_EQ(page.Painter.Log().find("DrawLine") != std::string::npos, c.Drawn)
        << c.Name << "\n"
        << page.Painter.Log();
  }
}

} // namespace
} // namespace zendrel
