// The field controller finds the field a hit test reached through the box
// it found, and none before the hit test reached a box.
#include <gtest/gtest.h>

#include <memory>

#include "engine/fields/Field.h"
#include "engine/fields/FieldController.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"

namespace zendrel::test {
namespace {

// The answer depends on both the detail level reached and the run index in the box's start
// position.
TEST(FieldHitTestTest, TheFieldIsTheOneOfTheRunTheHitBoxStartsWith) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"ab PAGE cd", false);
  // PAGE takes positions 3 to 6, after "ab" and a space.
  TdxField* field = main->CreateField(3, 4, false);
  ASSERT_TRUE(field);
  using TDetail = TdxDocumentLayoutDetailsLevel;
  // The first and third cases use the same run inside the field and differ only in level, so Row
  // alone must turn the answer to null. The second goes deeper than a box but starts in run 0,
  // before the field.
  const struct {
    const char* Name;
    TDetail Level;
    int32_t RunIndex;
    TdxField* Expected;
  } cases[] = {
      {"a box in the field", TDetail::Box, field->FirstRunIndex() + 1, field},
      {"a box before it", TDetail::Character, 0, nullptr},
      {"no box reached yet", TDetail::Row, field->FirstRunIndex() + 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxRichEditHitTestResultCore result(nullptr, main);
    RefPtr<TdxBox> box(new TdxTabSpaceBox());
    box->SetStartPos(TdxFormatterPosition::Create(c.RunIndex, 0, 0));
    result.SetBox(box.Get());
    result.IncreaseDetailsLevel(c.Level);
    EXPECT_EQ(TdxFieldController().FindFieldByHitTestResult(result), c.Expected);
  }
  // Here the level claims a box but none was set, so the lookup must cope with a null box.
  TdxRichEditHitTestResultCore nothing(nullptr, main);
  nothing.IncreaseDetailsLevel(TDetail::Box);
  EXPECT_EQ(TdxFieldController().FindFieldByHitTestResult(nothing), nullptr);
}

} // namespace
} // namespace zendrel::test
