/*
 * Checks which field a text range resolves to, and how a calculated field value behaves as it
 * turns from text to date or from document model to text. The fixture builds two nested fields and
 * a sibling for each test, then passes ranges to the controller through one reused selection
 * object. The value test needs no fixture and ends with the shared null and invalid values.
 */
#include "engine/fields/FieldController.h"

#include <gtest/gtest.h>

#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldCollection.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

// Reports From and To as the normalized bounds, so a test can set a range without moving a real
// selection. Nothing reorders them, so From must not exceed To.
class TRangeSelection : public SimpleTestSelection {
public:
  using SimpleTestSelection::SimpleTestSelection;
  int32_t From = 0;
  int32_t To = 0;
  int32_t NormalizedStart() const override { return From; }
  int32_t NormalizedEnd() const override { return To; }
};

struct FieldControllerTest : ::testing::Test {
  // Declaration order matters: Table is read from Model, and Selection is built from Table.
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  TRangeSelection Selection{Table};
  TdxFieldController Controller;
  TdxField* Inner = nullptr;
  TdxField* Outer = nullptr;
  TdxField* Sibling = nullptr;

  // Positions: outer 1 { 2 0 3 { 4 1 5 } 6 > 7 } 8 > (inner from 3 to 6),
  // then 9 2 and the sibling 10 { 11 3 12 } 13 >, then 14 4 ...
  void SetUp() override {
    Table->AddParagraph({u"0123456789"});
    // Each field adds three marks, so creation order fixes the arguments. Inner wraps the 1 at
    // position 2 and then fills 2 to 5; outer therefore takes five positions from 1, which leaves
    // the 3 for the sibling at position 10.
    Inner = Table->CreateField(2, 1, false);
    Outer = Table->CreateField(1, 5, false);
    Sibling = Table->CreateField(10, 1, false);
  }
  TdxField* BySelection(int32_t AFrom, int32_t ATo) {
    Selection.From = AFrom;
    Selection.To = ATo;
    return Controller.FindFieldBySelection(&Selection);
  }
  TdxField* Topmost(int32_t AFrom, int32_t ATo) {
    Selection.From = AFrom;
    Selection.To = ATo;
    return Controller.FindTopmostFieldBySelection(&Selection);
  }
};

TEST_F(FieldControllerTest, SelectionsFindTheirField) {
  ASSERT_EQ(Table->GetRunNonEmptyText(Outer->LastRunIndex()), String(1, Char(0x203A)));
  EXPECT_EQ(BySelection(4, 4), Inner);
  // Ending just after the result end mark still counts.
  EXPECT_EQ(BySelection(2, 9), Outer);
  EXPECT_EQ(BySelection(4, 7), Inner);
  // The range starts in inner but ends past position 7, and this lookup does not fall back to
  // outer. The topmost lookup below does, for the same range.
  EXPECT_EQ(BySelection(4, 8), nullptr);
  // Ends in the sibling: no field.
  EXPECT_EQ(BySelection(2, 11), nullptr);
  EXPECT_EQ(BySelection(14, 15), nullptr);
  EXPECT_EQ(Topmost(4, 8), Outer);
  EXPECT_EQ(Topmost(4, 7), Inner);
  EXPECT_EQ(Topmost(2, 11), nullptr);
  EXPECT_EQ(Topmost(4, 500), nullptr);
}

TEST(CalculatedFieldValueTest, TextModelsAndSharedValues) {
  TdxCalculatedFieldValue value(TValue(u"abc"));
  EXPECT_EQ(value.Text(), u"abc");
  EXPECT_TRUE(value.ConvertedToString());
  value.SetRawValue(TValue(3.0, TValue::TFloatType::DateTime));
  EXPECT_TRUE(value.IsDateTimeValue());
  EXPECT_EQ(value.Text(), u"");
  // An empty text leaves the flag as it was.
  EXPECT_TRUE(value.ConvertedToString());

  TdxCalculatedFieldValue model(
      std::unique_ptr<TdxCustomDocumentModel>(Construct<SimpleTestModel>().release()));
  EXPECT_TRUE(model.IsDocumentModelValue());
  EXPECT_FALSE(model.ConvertedToString());
  model.SetValueConvertedToString(u"x");
  EXPECT_FALSE(model.IsDocumentModelValue());
  EXPECT_EQ(model.DocumentModel(), nullptr);
  EXPECT_EQ(model.Text(), u"x");
  EXPECT_TRUE(model.ConvertedToString());
  EXPECT_EQ(model.AddOptions({TdxFieldResultOption::MergeFormat}), &model);
  EXPECT_TRUE(model.Options().Contains(TdxFieldResultOption::MergeFormat));

  TdxCalculatedFieldValue* null = TdxCalculatedFieldValue::NullValue();
  EXPECT_TRUE(null->IsNull());
  EXPECT_FALSE(null->IsInvalid());
  EXPECT_TRUE(TdxCalculatedFieldValue::InvalidValue()->IsInvalid());
  EXPECT_FALSE(value.IsNull());
  // The shared values never change.
  EXPECT_THROW(null->AddOptions({TdxFieldResultOption::CharFormat}), EdxRichEditException);
  // The refused call must also leave no option behind, because every user of the shared null value
  // would see it.
  EXPECT_TRUE(null->Options().Empty());
}

} // namespace
} // namespace zendrel::test
