// The range-against-field tests the copy and delete operations use.
#include "engine/fields/FieldsOperation.h"

#include <gtest/gtest.h>

#include "engine/fields/Field.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"

namespace zendrel {
namespace {

using TOp = TdxFieldsOperation;
using TPosition = TdxDocumentModelPosition;

// "a{cd>rs}b|" by runs: a 0, code start 1, "cd" 2, code end 3, "rs" 4,
// result end 5, "b" 6, final mark 7.
class FieldsOperationTest : public ::testing::Test {
protected:
  void SetUp() override {
    Main()->InsertText(0, u"acdrsb", false);
    // A new field shows its code until it is first updated.
    Field = Main()->CreateFieldWithResult(1, 3, 2, false);
    Field->SetIsCodeView(false);
  }
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  // From the start of run AFrom to the start of run ATo.
  std::unique_ptr<TdxRunInfo> Range(int32_t AFrom, int32_t ATo) const {
    auto result = std::make_unique<TdxRunInfo>(Main());
    result->Start().CopyFrom(TPosition::FromRunStart(Main(), AFrom));
    result->End().CopyFrom(TPosition::FromRunStart(Main(), ATo));
    return result;
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxField* Field = nullptr;
};

TEST_F(FieldsOperationTest, RangesAgainstTheField) {
  struct TCase {
    int32_t From, To;
    bool Entire, CodeOnly, ResultOnly, EntireResult;
  };
  const TCase cases[] = {
      {0, 7, true, false, false, false},  // around the field
      {1, 5, true, false, false, false},  // exactly the field
      {2, 2, false, true, false, false},  // code text
      {1, 2, false, false, false, false}, // code start mark and text
      {4, 4, false, false, true, true},   // exactly the result
      {4, 5, false, false, false, false}, // result and its end mark
      {3, 4, false, false, false, false}, // code end mark into the result
      {6, 6, false, false, false, false}, // after the field
  };
  ASSERT_EQ(Field->Result().Start(), 4);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << ".." << c.To);
    std::unique_ptr<TdxRunInfo> range = Range(c.From, c.To);
    EXPECT_EQ(TOp::IsEntireFieldAffected(*range, Field), c.Entire);
    EXPECT_EQ(TOp::IsFieldCodeTextAffectedOnly(*range, Field), c.CodeOnly);
    EXPECT_EQ(TOp::IsFieldResultTextAffectedOnly(*range, Field), c.ResultOnly);
    EXPECT_EQ(TOp::IsEntireFieldResultAffected(*range, Field), c.EntireResult);
  }
}

TEST_F(FieldsOperationTest, AFieldShowingItsCodeOrWithoutResultHasNoWholeResult) {
  Field->SetIsCodeView(true);
  EXPECT_FALSE(TOp::IsEntireFieldResultAffected(*Range(4, 4), Field));

  Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  Main()->InsertText(0, u"acdb", false);
  TdxField* empty = Main()->CreateFieldWithResult(1, 3, 0, false);
  empty->SetIsCodeView(false);
  ASSERT_EQ(empty->Result().Start(), empty->Result().End());
  // The empty result lies between the code end mark and the result end mark.
  EXPECT_FALSE(TOp::IsEntireFieldResultAffected(*Range(3, 3), empty));
  EXPECT_FALSE(TOp::IsEntireFieldResultAffected(*Range(4, 3), empty));
}

TEST_F(FieldsOperationTest, WideningTakesTheWholeFieldEndingOnItsResultEndMark) {
  struct TCase {
    int32_t From, To, WidenedFrom, WidenedTo;
  };
  const TCase cases[] = {
      {0, 2, 0, 5}, // into the code: the end moves on to the result end mark
      {4, 4, 1, 5}, // the result: both ends move
      {0, 7, 0, 7}, // around it: nothing moves
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << ".." << c.To);
    std::unique_ptr<TdxRunInfo> range = Range(c.From, c.To);
    TOp::EnsureIntervalContainsField(*range, Field);
    EXPECT_EQ(range->Start(), TPosition::FromRunStart(Main(), c.WidenedFrom));
    EXPECT_EQ(range->Start().RunIndex(), c.WidenedFrom);
    EXPECT_EQ(range->End().RunIndex(), c.WidenedTo);
    EXPECT_EQ(range->End(), TPosition::FromRunStart(Main(), c.WidenedTo));
  }
}

} // namespace
} // namespace zendrel
