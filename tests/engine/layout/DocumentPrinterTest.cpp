/*
 * Checks how text of a box is laid out into columns at a given place and size, and when that
 * formatting is kept or thrown away. The printer tests fill a text box's piece table, set the
 * column's location and size, and only then call Format with a lower limit for the bottom it
 * returns. The last test drives the formatting controller directly and counts rows to see whether
 * a setter reset it. Coordinates are absolute, so a column placed at y 200 has its rows' bottoms
 * measured from the same zero.
 */
#include <gtest/gtest.h>

#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/TextBoxContentPrinter.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "tests/engine/layout/FormattingTestSupport.h"

namespace zendrel::test {
namespace {

// A text box's piece table of ALines paragraphs of text.
TdxTextBoxContentType* PrintedTextBox(FormattingModel& AModel, int32_t ALines) {
  // The new piece table already has one paragraph, so 30 lines need 29 insertions, and a count of
  // 0 leaves that one paragraph empty.
  TdxTextBoxContentType* result = TdxTextBoxContentType::Create(AModel.Model.get());
  auto* table = static_cast<TdxPieceTable*>(result->PieceTable());
  for (int32_t i = 1; i < ALines; ++i)
    table->InsertParagraph(0, false);
  // Each start is looked up inside the loop because every "Line" inserted moves the later
  // paragraphs by four positions.
  if (ALines > 0)
    for (int32_t i = 0; i < ALines; ++i)
      table->InsertText(table->Paragraphs()->GetItem(i)->LogPosition(), u"Line", false);
  return result;
}

TEST(DocumentPrinterTest, OneEmptyParagraphHasNoHeight) {
  FormattingModel M;
  TdxTextBoxFloatingObjectContentPrinter printer(PrintedTextBox(M, 0), nullptr, M.Provider.Get());
  printer.FColumnLocation = TPoint{100, 200};
  printer.FColumnSize = TSize{1000, 300};
  const int32_t bottom = printer.Format(500);
  EXPECT_LE(bottom, 500);
  // The height is 0 even though the column starts at y 200, so an empty box is told apart from one
  // whose text ends at some coordinate.
  EXPECT_EQ(printer.GetEffectiveHeight(), 0);
  // The measurer is the box's no longer.
  EXPECT_EQ(M.Measurer.PieceTable(), M.PieceTable());
}

TEST(DocumentPrinterTest, TextTallerThanTheBoxGoesOnInColumnsBelowOnOnePage) {
  FormattingModel M;
  TdxTextBoxFloatingObjectContentPrinter printer(PrintedTextBox(M, 30), nullptr, M.Provider.Get());
  printer.FColumnLocation = TPoint{100, 200};
  printer.FColumnSize = TSize{1000, 200};
  // The limit is far below the text, so the returned bottom is not capped by it.
  const int32_t bottom = printer.Format(100000);
  ASSERT_NE(printer.Columns(), nullptr);
  ASSERT_GT(printer.Columns()->Count(), 1);
  EXPECT_EQ(printer.Pages()->Count(), 1);
  TdxColumnCollection* columns = printer.Columns();
  EXPECT_EQ(columns->First()->Bounds().Top, 200);
  // An overflow column keeps the left edge and width of the first and starts at the bottom of the
  // last row before it, not at the bottom of the column, so no gap opens between them.
  for (int32_t i = 1; i < columns->Count(); ++i) {
    const TRect& column = columns->GetItem(i)->Bounds();
    EXPECT_EQ(column.Left, 100);
    EXPECT_EQ(column.Width(), 1000);
    EXPECT_EQ(column.Top, columns->GetItem(i - 1)->Rows()->Last()->Bounds().Bottom) << i;
  }
  EXPECT_GT(bottom, 200 + 200);
  // For a box with text this is the bottom coordinate of the last row, with the column's top of
  // 200 included.
  EXPECT_EQ(printer.GetEffectiveHeight(), columns->Last()->Rows()->Last()->Bounds().Bottom);
  // A lower limit caps the answer.
  TdxTextBoxFloatingObjectContentPrinter capped(PrintedTextBox(M, 30), nullptr, M.Provider.Get());
  capped.FColumnLocation = TPoint{100, 200};
  capped.FColumnSize = TSize{1000, 200};
  // The first column ends at 200 + 200 = 400, so 450 cuts into the overflow rather than the box
  // itself.
  EXPECT_EQ(capped.Format(450), 450);
}

TEST(DocumentPrinterTest, AnEqualColumnLocationOrSizeKeepsTheFormatting) {
  FormattingModel M;
  M.Add({u"Some text"});
  auto controller =
      Construct<TdxDocumentPrinterFormattingController>(M.Layout.get(), M.PieceTable());
  controller->SetColumnLocation(TPoint{10, 20});
  controller->SetColumnSize(TSize{1000, 2000});
  auto formatter = Construct<TdxDocumentFormatter>(controller.get());
  // Formatting must be complete first, or there would be no rows whose survival could be checked.
  ASSERT_TRUE(FormatToEnd(*formatter));
  // The rows laid out so far.
  auto rows = [&] {
    int32_t result = 0;
    TdxPageCollection* pages = controller->PageController()->Pages();
    for (int32_t p = 0; p < pages->Count(); ++p)
      for (int32_t a = 0; a < pages->GetItem(p)->Areas()->Count(); ++a) {
        TdxColumnCollection* columns = pages->GetItem(p)->Areas()->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c)
          result += columns->GetItem(c)->Rows()->Count();
      }
    return result;
  };
  const int32_t laidOut = rows();
  ASSERT_GT(laidOut, 0);
  controller->SetColumnLocation(TPoint{10, 20});
  controller->SetColumnSize(TSize{1000, 2000});
  EXPECT_EQ(rows(), laidOut);
  EXPECT_EQ(controller->ColumnLocation(), (TPoint{10, 20}));
  // Another value starts over.
  controller->SetColumnLocation(TPoint{30, 20});
  // A changed x alone is enough to drop rows already laid out.
  EXPECT_LT(rows(), laidOut);
}

} // namespace
} // namespace zendrel::test
