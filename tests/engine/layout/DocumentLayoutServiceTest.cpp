// A model without a control lays itself out for the fields that show page
// numbers.
#include "engine/layout/DocumentLayoutService.h"

#include <gtest/gtest.h>

#include "engine/fields/FieldScanner.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Paragraph.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// Three one-line paragraphs put the third on page 3, so the resolved fields all show 3. Shown
// writes each paragraph mark as a bar, and the reference to a bookmark that does not exist loses
// its old result and shows nothing.
TEST(DocumentLayoutServiceTest, PageNumbersOfTheBodyComeFromTheLayout) {
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  ASSERT_TRUE(model->GetService<IdxDocumentLayoutService>());
  // Three pages: the second and third paragraphs start new pages.
  int32_t position = WriteFields(main, 0, u"one");
  main->InsertParagraph(position++, false);
  position = WriteFields(main, position, u"two");
  main->InsertParagraph(position++, false);
  // The texts fill 0 to 2 and 4 to 6 with their marks at 3 and 7, so the third paragraph starts at
  // 8.
  const int32_t target = position;
  WriteFields(main, position,
              u"x{PAGE \\* roman}-{PAGEREF target}-{PAGEREF target \\h}-{PAGEREF nothing|old}");
  model->BeginUpdate();
  for (int32_t i = 1; i < 3; ++i)
    main->Paragraphs()->GetItem(i)->SetPageBreakBefore(true);
  // The bookmark is made after the text is written, so no later insertion shifts it; it covers
  // just the x.
  main->CreateBookmark(target, 1, u"target");
  model->EndUpdate();
  const int32_t fields = main->Fields()->Count();
  main->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
  EXPECT_EQ(Shown(main), "one|two|x3-3-3-|");
  // The hyperlink result is a HYPERLINK field to the bookmark.
  EXPECT_EQ(main->Fields()->Count(), fields + 1);
  // Four fields become five. The nested HYPERLINK comes before the PAGEREF that holds it, so it
  // takes index 2, which is 4 - 2.
  EXPECT_EQ(main->GetFieldToken(main->Fields()->GetItem(fields - 2))->Value(), u"HYPERLINK");
}

TEST(DocumentLayoutServiceTest, TableOfContentsEntriesShowTheirHeadingsPages) {
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  const int32_t heading =
      styles->Add(std::make_unique<TdxParagraphStyle>(model.get(), styles->GetItem(0), u"H1"));
  styles->GetItem(heading)->ParagraphProperties()->SetOutlineLevel(1);
  int32_t position = WriteFields(main, 0, u"{TOC \\h}");
  for (const char16_t* text : {u"Intro", u"Part"}) {
    main->InsertParagraph(position++, false);
    position = WriteFields(main, position, text);
  }
  model->BeginUpdate();
  // Paragraph 0 holds the contents on page 1, which leaves the headings on pages 2 and 3.
  for (int32_t i = 1; i < 3; ++i) {
    main->Paragraphs()->GetItem(i)->SetParagraphStyleIndex(heading);
    main->Paragraphs()->GetItem(i)->SetPageBreakBefore(true);
  }
  model->EndUpdate();
  // The second pass must replace the entries of the first, not add to them, and find the same
  // pages although the headings have moved down in the text.
  for (int update = 0; update < 2; ++update) {
    main->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
    EXPECT_EQ(Shown(main), "Intro\t2|Part\t3||Intro|Part|") << update;
  }
}

} // namespace
} // namespace zendrel::test
