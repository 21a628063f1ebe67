// A model without a control lays itself out for the fields that show page
// numbers.
#include "engine/layout/DocumentLayoutService.h"

#include <gtest/gtest.h>

#include "engine/fields/FieldScanner.h"
#include "engine/model/Paragraph.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

TEST(DocumentLayoutServiceTest, PageNumbersOfTheBodyComeFromTheLayout) {
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  ASSERT_TRUE(model->GetService<IdxDocumentLayoutService>());
  // Three pages: the second and third paragraphs start new pages.
  int32_t position = WriteFields(main, 0, u"one");
  main->InsertParagraph(position++, false);
  position = WriteFields(main, position, u"two");
  main->InsertParagraph(position++, false);
  const int32_t target = position;
  WriteFields(main, position,
              u"x{PAGE \\* roman}-{PAGEREF target}-{PAGEREF target \\h}-{PAGEREF nothing|old}");
  model->BeginUpdate();
  for (int32_t i = 1; i < 3; ++i)
    main->Paragraphs()->GetItem(i)->SetPageBreakBefore(true);
  main->CreateBookmark(target, 1, u"target");
  model->EndUpdate();
  const int32_t fields = main->Fields()->Count();
  main->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
  EXPECT_EQ(Shown(main), "one|two|x3-3-3-|");
  // The hyperlink result is a HYPERLINK field to the bookmark.
  EXPECT_EQ(main->Fields()->Count(), fields + 1);
  EXPECT_EQ(main->GetFieldToken(main->Fields()->GetItem(fields - 2))->Value(), u"HYPERLINK");
}

} // namespace
} // namespace zendrel::test
