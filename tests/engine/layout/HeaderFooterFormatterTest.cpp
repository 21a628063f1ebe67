// Headers and footers laid out into pages of their own areas.
#include "engine/layout/HeaderFooterFormatter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/FrameProperties.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/FormattingTestSupport.h"

namespace zendrel::test {
namespace {

// Each test works on the first page of a small document whose body is laid out before any header
// or footer exists. A test adds its content and margins to the model, then runs the header or
// footer formatter directly on that page. Results are read back from Page, Objects and Frames, and
// Client holds the body rectangle from before, as the baseline to compare with. Page points into
// Layout, so Layout has to live as long as it is used.
class HeaderFooterFormatterTest : public ::testing::Test {
protected:
  FormattingModel M;
  TdxFloatingObjectsLayout Objects;
  TdxParagraphFramesLayout Frames;
  std::unique_ptr<TdxDocumentLayout> Layout;
  TdxPage* Page = nullptr;
  TRect Client;

  void SetUp() override {
    M.PlainFirstParagraph();
    M.Add({u"body"});
    Layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
    auto controller = Construct<TestFormattingController>(Layout.get(), M.PieceTable());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    // A fatal failure here makes googletest skip the test body, so no test runs on a half-built
    // page.
    ASSERT_TRUE(FormatToEnd(*formatter));
    Page = Layout->Pages()->First();
    Client = Page->ClientBounds();
  }
  TdxSection* Section() const { return M.Model->Sections()->GetItem(0); }
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  // A header (footer) of ALines one-word paragraphs.
  TdxPieceTable* AddHeaderFooter(bool AFooter, int32_t ALines) {
    // The new header or footer, its text and its paragraph breaks reach the model as one update.
    M.Model->BeginUpdate();
    // The cast gives both branches of the conditional one base type, so the code below serves
    // headers and footers alike.
    TdxSectionHeadersFootersBase* list =
        AFooter ? static_cast<TdxSectionHeadersFootersBase*>(Section()->Footers())
                : Section()->Headers();
    list->Add(TdxRichEditHeaderFooterType::Odd);
    auto* table = static_cast<TdxPieceTable*>(
        list->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
    table->InsertText(0, u"word", false);
    // One paragraph is there already, so counting starts at 1: ALines of 200 inserts 199 breaks,
    // and 1 inserts none.
    for (int32_t i = 1; i < ALines; ++i)
      table->InsertParagraph(0, false);
    M.Model->EndUpdate();
    return table;
  }
  void FormatHeader() {
    // The formatter is a temporary made for each call, so a test can change the margins and format
    // the same page again.
    TdxPageHeaderFormatter(Layout.get(), &Objects, &Frames, Page, 0).Format(false);
  }
  void FormatFooter() {
    TdxPageFooterFormatter(Layout.get(), &Objects, &Frames, Page, 0).Format(false);
  }
};

TEST_F(HeaderFooterFormatterTest, APageWithoutAHeaderKeepsItsClientBounds) {
  FormatHeader();
  FormatFooter();
  EXPECT_EQ(Page->Header(), nullptr);
  EXPECT_EQ(Page->Footer(), nullptr);
  EXPECT_EQ(Page->ClientBounds(), Client);
}

TEST_F(HeaderFooterFormatterTest, TheBodyStartsBelowAHeaderUnlessTheTopMarginIsNegative) {
  AddHeaderFooter(false, 1);
  M.Model->BeginUpdate();
  Section()->Margins()->SetHeaderOffset(720);
  Section()->Margins()->SetTop(360);
  M.Model->EndUpdate();
  FormatHeader();
  ASSERT_NE(Page->Header(), nullptr);
  const TRect header = Page->Header()->Bounds();
  EXPECT_EQ(header.Top, ToLayout(720));
  EXPECT_GT(header.Height(), 0);
  // The lower of the two edges wins. With Client.Top at 1440, a header ending at 1000 leaves the
  // body at 1440, and one ending at 1700 moves it to 1700.
  EXPECT_EQ(Page->ClientBounds().Top, std::max(Client.Top, header.Bottom));
  EXPECT_EQ(Page->ClientBounds().Bottom, Client.Bottom);

  // The first pass may have moved the top down. Without this reset the second pass would start
  // from that moved top and the comparison with Client would mean nothing.
  Page->SetClientBounds(Client);
  M.Model->BeginUpdate();
  Section()->Margins()->SetTop(-360);
  M.Model->EndUpdate();
  FormatHeader();
  EXPECT_EQ(Page->ClientBounds(), Client);
}

TEST_F(HeaderFooterFormatterTest, AHeaderTallerThanHalfThePageIsCutAtTheRowCrossingIt) {
  AddHeaderFooter(false, 200);
  FormatHeader();
  ASSERT_NE(Page->Header(), nullptr);
  TdxHeaderPageArea* header = Page->Header();
  const int32_t half = Page->Bounds().Height() / 2;
  // The limit is half the page height measured from the header's top, not from the page's: a
  // height of 15840 and a top of 720 give 8640.
  const int32_t defaultBottom = header->Bounds().Top + half;
  ASSERT_FALSE(header->Columns()->Empty());
  const TdxRowCollection* rows = header->Columns()->First()->Rows();
  bool crossing = false;
  for (int32_t i = 0; i < rows->Count(); ++i) {
    const TRect& row = rows->GetItem(i)->Bounds();
    // A row starting exactly at the limit crosses it, a row ending there does not. For rows 8400
    // to 8640 and 8640 to 8880 with the limit at 8640, just the second matches.
    if (row.Top <= defaultBottom && defaultBottom < row.Bottom) {
      crossing = true;
      EXPECT_EQ(header->ContentBounds().Bottom, row.Bottom);
    }
  }
  // Without this check the test would pass with nothing compared if all rows ended above the
  // limit.
  EXPECT_TRUE(crossing);
  EXPECT_EQ(header->Columns()->Count(), 1);
}

TEST_F(HeaderFooterFormatterTest, AOneLineFooterEndsAtTheFooterOffsetAboveThePageBottom) {
  AddHeaderFooter(true, 1);
  M.Model->BeginUpdate();
  Section()->Margins()->SetFooterOffset(720);
  M.Model->EndUpdate();
  FormatFooter();
  ASSERT_NE(Page->Footer(), nullptr);
  const TRect footer = Page->Footer()->Bounds();
  // The offset is in model units and the bounds in layout units, hence the conversion.
  EXPECT_EQ(footer.Bottom, Page->Bounds().Height() - ToLayout(720));
  EXPECT_GT(footer.Height(), 0);
  // Mirror of the header case: the body ends at the higher of its old bottom and the footer's top.
  EXPECT_EQ(Page->ClientBounds().Bottom, std::min(Client.Bottom, footer.Top));
  EXPECT_EQ(Page->ClientBounds().Top, Client.Top);
}

// A footer's object placed by its line goes down with the footer's text,
// but no further than the page's bottom edge.
TEST_F(HeaderFooterFormatterTest, AFooterObjectMovesWithItsLineButStaysOnThePage) {
  TdxPieceTable* table = AddHeaderFooter(true, 1);
  M.Model->BeginUpdate();
  Section()->Margins()->SetFooterOffset(720);
  TdxFloatingObjectAnchorRun* run = table->InsertFloatingObjectAnchor(0);
  TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
  p->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
  // Taller than the footer offset and the footer's line together.
  p->SetActualSize(TSize{1000, 3000});
  p->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Page);
  p->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Line);
  p->SetOffset(TPoint{1000, 0});
  M.Model->EndUpdate();
  FormatFooter();
  ASSERT_NE(Page->Footer(), nullptr);
  std::unique_ptr<TdxFloatingObjectBoxList> boxes = Objects.GetFloatingObjects(table);
  ASSERT_EQ(boxes->Count(), 1);
  const TRect object = boxes->GetItem(0)->Bounds();
  // A zero offset from the line would put the object's bottom past the page, so it has to be
  // shifted up until the two edges meet.
  EXPECT_EQ(object.Bottom, Page->Bounds().Bottom);
  EXPECT_GT(object.Top, Page->Bounds().Height() / 2);
}

// A header's text runs under its frames: a word too long for the room
// beside one stays on its row instead of going on below the frame, which
// would make the header, and with it the body's top, that much lower.
TEST_F(HeaderFooterFormatterTest, AWordTooLongBesideAHeadersFrameStaysOnItsRow) {
  TdxPieceTable* table = AddHeaderFooter(false, 2);
  auto* framed = static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(0));
  // Client is in layout units while frame properties take model units, so both values are
  // converted back.
  const int32_t left = M.Model->ToDocumentLayoutUnitConverter()->ToModelUnits(Client.Left);
  const int32_t width = M.Model->ToDocumentLayoutUnitConverter()->ToModelUnits(Client.Width());
  M.Model->BeginUpdate();
  table->InsertText(framed->LogPosition(), u"frame", false);
  // The position is read after the insertion above, which has already pushed this paragraph along
  // by the five characters of "frame".
  table->InsertText(table->Paragraphs()->GetItem(1)->LogPosition(),
                    u"Supercalifragilisticexpialidocious", false);
  framed->CreateFrameProperties();
  TdxFrameProperties* frame = framed->FrameProperties();
  frame->SetTextWrapType(TdxParagraphFrameTextWrapType::Around);
  frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page);
  frame->SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Page);
  frame->SetX(left);
  frame->SetY(600);
  // Leaves 800 model units beside the frame, too little for the long word: a width of 9360 gives a
  // frame of 8560.
  frame->SetWidth(width - 800);
  frame->SetHeight(3000);
  frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Exact);
  M.Model->EndUpdate();
  FormatHeader();
  ASSERT_NE(Page->Header(), nullptr);
  ASSERT_FALSE(Frames.IsEmpty());
  const TRect bounds = Frames.Items().GetItem(0)->ExtendedBounds();
  const TdxRowCollection* rows = Page->Header()->Columns()->First()->Rows();
  ASSERT_FALSE(rows->Empty());
  // Had the word gone on below the frame, the last row's top would be at or past the frame's
  // bottom.
  EXPECT_LT(rows->Last()->Bounds().Top, bounds.Bottom);
  EXPECT_LT(Page->ClientBounds().Top, bounds.Bottom);
}

} // namespace
} // namespace zendrel::test
