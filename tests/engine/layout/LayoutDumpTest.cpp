/*
 * Builds a one-page layout by hand, from the page through area, column and row down to boxes and
 * an underline, and compares DumpLayout's text with a literal. No formatter runs, so the printed
 * rectangles, positions and texts come from values set here or from defaults. Each level is
 * indented by two more spaces, and the row's number is printed ahead of its boxes and underline.
 */
#include <gtest/gtest.h>

#include "tests/engine/layout/LayoutDumpTestSupport.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

// The dump walks pages down to decorations in tree order, so a golden diff
// shows which box moved or changed.
TEST(LayoutDumpTest, ShowsTheTreeLevelByLevel) {
  LayoutTestModel doc;
  doc.AddParagraph({u"Hello world"});
  TdxDocumentLayout layout(doc.Model.get(), nullptr);
  auto* page = static_cast<TdxPage*>(layout.Pages()->Add(new TdxPage()));
  page->SetPageOrdinal(1);
  page->SetBounds(TRect{0, 0, 800, 1000});
  auto* area = static_cast<TdxPageArea*>(
      page->Areas()->Add(new TdxPageArea(doc.PieceTable()->ContentType(), nullptr)));
  auto* column = static_cast<TdxColumn*>(area->Columns()->Add(new TdxColumn()));
  auto* row = static_cast<TdxRow*>(column->Rows()->Add(new TdxRow()));
  row->SetBounds(TRect{10, 20, 400, 40});
  row->SetBaseLineOffset(16);
  RefPtr<TdxNumberingListBox> number = MakeBox<TdxNumberingListBox>(1, 0, 0, -10, 5);
  number->SetNumberingListText(u"1.");
  row->SetNumberingListBox(number.Get());
  // Run 1 holds "Hello world": characters 0..4, the space at 5, then 6..10, both ends included;
  // the mark is run 2. MakeBox fixes the vertical bounds at 0..10, so the dump shows those and not
  // the row's 20..40.
  row->Boxes()->Add(MakeBox<TdxTextBox>(1, 0, 4, 10, 40).Get());
  row->Boxes()->Add(MakeBox<TdxSingleSpaceBox>(1, 5, 5, 40, 45).Get());
  row->Boxes()->Add(MakeBox<TdxTextBox>(1, 6, 10, 45, 80).Get());
  row->Boxes()->Add(MakeBox<TdxParagraphMarkBox>(2, 0, 0, 80, 85).Get());
  // The indices 0..3 cover the four boxes added above. The number is set on the row separately and
  // takes no index.
  TdxUnderlineBox* underline = row->Underlines()->Add(new TdxUnderlineBox(0, 3));
  underline->SetUnderlineBounds(TRect{10, 37, 80, 38});

  EXPECT_EQ(DumpLayout(layout, doc.PieceTable()), "Page 1 [0,0,800,1000]\n"
                                                  "  PageArea [0,0,0,0]\n"
                                                  "    Column [0,0,0,0]\n"
                                                  "      Row [10,20,400,40] baseline 16\n"
                                                  "        NumberingList [-10,0,5,10] \"1.\"\n"
                                                  "        Text [10,0,40,10] 1:0..1:4 \"Hello\"\n"
                                                  "        SingleSpace [40,0,45,10] 1:5..1:5\n"
                                                  "        Text [45,0,80,10] 1:6..1:10 \"world\"\n"
                                                  "        ParagraphMark [80,0,85,10] 2:0..2:0\n"
                                                  "        Underline [10,37,80,38] boxes 0..3\n");
}

} // namespace
} // namespace zendrel::test
