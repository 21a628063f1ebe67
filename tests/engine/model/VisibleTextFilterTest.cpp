#include "engine/model/VisibleTextFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/fields/Field.h"
#include "engine/options/DisplayOptions.h"
#include "tests/engine/model/SimpleParagraphTestSupport.h"

namespace zendrel::test {
namespace {

using TFilterKind = TRunKind;
using TVisibility = TdxRichEditFormattingMarkVisibility;

// The fields and options that the piece table and the model give a filter.
struct TFilterWorld {
  std::vector<std::unique_ptr<TdxField>> Fields;
  std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions> Options =
      Construct<TdxSimpleFormattingMarkVisibilityOptions>();

  TdxField* AddField(int32_t ACodeStart, int32_t ACodeEnd, int32_t AResultEnd,
                     TdxField* AParent = nullptr) {
    auto field = std::make_unique<TdxField>();
    field->Code().SetInterval(ACodeStart, ACodeEnd);
    field->Result().SetInterval(ACodeEnd + 1, AResultEnd);
    field->SetParent(AParent);
    Fields.push_back(std::move(field));
    return Fields.back().get();
  }
  // The innermost field holding the run.
  TdxField* Innermost(int32_t ARunIndex) const {
    TdxField* result = nullptr;
    for (const auto& field : Fields)
      if (field->FirstRunIndex() <= ARunIndex && ARunIndex <= field->LastRunIndex() &&
          (!result || field->LastRunIndex() - field->FirstRunIndex() <
                          result->LastRunIndex() - result->FirstRunIndex()))
        result = field.get();
    return result;
  }
};

template <class TFilter>
class TTestFilter : public TFilter {
public:
  TTestFilter(TdxCustomPieceTable* APieceTable, const TFilterWorld& AWorld)
      : TFilter(APieceTable), FWorld(AWorld) {}

protected:
  TdxField* FindFieldByRunIndex(int32_t ARunIndex) const override {
    return FWorld.Innermost(ARunIndex);
  }
  const TdxSimpleFormattingMarkVisibilityOptions* FormattingMarkVisibilityOptions() const override {
    return FWorld.Options.get();
  }

private:
  const TFilterWorld& FWorld;
};

using TFilterFactory =
    std::function<std::unique_ptr<TdxVisibleTextFilterBase>(TdxCustomPieceTable*, TFilterWorld&)>;

template <class TFilter>
TFilterFactory FilterOf() {
  return [](TdxCustomPieceTable* APieceTable, TFilterWorld& AWorld) {
    return std::make_unique<TTestFilter<TFilter>>(APieceTable, AWorld);
  };
}

struct VisibleTextFilterTest : SimpleParagraphTestBase {
  TFilterWorld World;

  template <class TFilter>
  std::unique_ptr<TdxVisibleTextFilterBase> Make() {
    return FilterOf<TFilter>()(Table, World);
  }
  // '1' for each visible run, '0' for each hidden one.
  static std::string VisibleRuns(const TdxVisibleTextFilterBase& AFilter) {
    std::string result;
    for (int32_t i = 0; i < AFilter.PieceTable()->Runs()->Count(); ++i)
      result += AFilter.IsRunVisible(i) ? '1' : '0';
    return result;
  }
  TdxDocumentModelPosition Position(int32_t ALogPosition) const {
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Table, ALogPosition);
  }
};

TEST_F(VisibleTextFilterTest, HiddenTextPerFilterAndOption) {
  AddTextParagraph({2, 3, 1}); // ab CDE f, then the mark
  Run(1)->SetHidden(true);
  struct TCase {
    const char* Name;
    TFilterFactory Make;
    TVisibility Option;
    bool HiddenRunVisible;
  };
  const TCase cases[] = {
      {"visible, auto", FilterOf<TdxVisibleTextFilter>(), TVisibility::Auto, false},
      {"visible, hidden", FilterOf<TdxVisibleTextFilter>(), TVisibility::Hidden, false},
      {"visible, shown", FilterOf<TdxVisibleTextFilter>(), TVisibility::Visible, true},
      {"visible only, shown", FilterOf<TdxVisibleOnlyTextFilter>(), TVisibility::Visible, false},
      {"empty", FilterOf<TdxEmptyTextFilter>(), TVisibility::Auto, true},
      {"simple", FilterOf<TdxSimpleVisibleTextFilter>(), TVisibility::Auto, true},
      {"navigation, shown", FilterOf<TdxVisibleTextFilterSkipFloatingObjects>(),
       TVisibility::Visible, true},
      {"navigation, auto", FilterOf<TdxVisibleTextFilterSkipFloatingObjects>(), TVisibility::Auto,
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    World.Options->SetHiddenText(c.Option);
    std::unique_ptr<TdxVisibleTextFilterBase> filter = c.Make(Table, World);
    EXPECT_EQ(filter->IsRunVisible(1), c.HiddenRunVisible);
    EXPECT_TRUE(filter->IsRunVisible(0));
  }
}

TEST_F(VisibleTextFilterTest, TheLastRunIsAlwaysVisible) {
  AddTextParagraph({2});
  AddTextParagraph({2});
  for (int32_t i = 0; i < 4; ++i)
    Run(i)->SetHidden(true);
  for (const TFilterFactory& make :
       {FilterOf<TdxVisibleTextFilter>(), FilterOf<TdxVisibleOnlyTextFilter>()}) {
    std::unique_ptr<TdxVisibleTextFilterBase> filter = make(Table, World);
    EXPECT_EQ(VisibleRuns(*filter), "0001");
    EXPECT_EQ(filter->IsRunVisibleCore(3), TdxRunVisibility::Hidden) << "only the answer differs";
  }
}

// { A-code } A-result { B-code } B-result |B A-result |A mark, one position
// each: B lies in A's result.
TEST_F(VisibleTextFilterTest, FieldPartsAreVisibleOnlyWhenEveryEnclosingFieldShowsThem) {
  AddParagraph({{TFilterKind::Text, 0, 1},
                {TFilterKind::CodeStart, 1, 1},
                {TFilterKind::Text, 2, 1},
                {TFilterKind::CodeEnd, 3, 1},
                {TFilterKind::Text, 4, 1},
                {TFilterKind::CodeStart, 5, 1},
                {TFilterKind::Text, 6, 1},
                {TFilterKind::CodeEnd, 7, 1},
                {TFilterKind::Text, 8, 1},
                {TFilterKind::ResultEnd, 9, 1},
                {TFilterKind::Text, 10, 1},
                {TFilterKind::ResultEnd, 11, 1},
                {TFilterKind::Paragraph, 12, 1}});
  TdxField* a = World.AddField(1, 3, 11);
  TdxField* b = World.AddField(5, 7, 9, a);
  struct TCase {
    bool ACode;
    bool BCode;
    std::string Visible;
  };
  for (const TCase& c : {TCase{false, false, "1000100010101"}, TCase{false, true, "1000111100101"},
                         TCase{true, false, "1111000000001"}, TCase{true, true, "1111000000001"}}) {
    SCOPED_TRACE(testing::Message() << c.ACode << c.BCode);
    a->SetIsCodeView(c.ACode);
    b->SetIsCodeView(c.BCode);
    EXPECT_EQ(VisibleRuns(*Make<TdxEmptyTextFilter>()), c.Visible);
    // B's start is in the part of A that A shows exactly in result view.
    EXPECT_EQ(Make<TdxEmptyTextFilter>()->IsPositionVisible(5), !c.ACode);
  }

  // Right after A's code end the caret goes back in front of the field.
  a->SetIsCodeView(false);
  b->SetIsCodeView(false);
  std::unique_ptr<TdxVisibleTextFilterBase> filter = Make<TdxEmptyTextFilter>();
  EXPECT_TRUE(filter->IsPositionAfterFieldCodeEndRun(Position(4)));
  EXPECT_EQ(filter->GetVisibleLogPosition(Position(4), true), 1);
  EXPECT_EQ(filter->GetVisibleLogPosition(Position(4), false), 4);
  EXPECT_TRUE(filter->IsPositionBeforeFieldResultEndRun(Position(9)));
  EXPECT_TRUE(filter->IsPositionBeforeFieldResultEndRun(Position(11)));
}

TEST_F(VisibleTextFilterTest, MarksThatAreNeverShown) {
  AddParagraph({{TFilterKind::Text, 0, 1},
                {TFilterKind::Separator, 1, 1},
                {TFilterKind::Separator, 2, 1},
                {TFilterKind::ResultEnd, 3, 1},
                {TFilterKind::Anchor, 4, 1},
                {TFilterKind::Paragraph, 5, 1}});
  Run(2)->SetHidden(true);
  EXPECT_EQ(VisibleRuns(*Make<TdxEmptyTextFilter>()), "110011");
  EXPECT_EQ(VisibleRuns(*Make<TdxEmptyTextFilterSkipFloatingObjects>()), "110001");
  EXPECT_EQ(VisibleRuns(*Make<TdxVisibleTextFilterSkipFloatingObjects>()), "110001");
}

TEST_F(VisibleTextFilterTest, ParagraphMarksAtTableCells) {
  TestTableCell cell;
  cell.EndParagraphIndex = 2;
  TestTableCell merged;
  merged.ContinueMerging = true;
  AddTextParagraph({1});
  AddTextParagraph({1})->Cell = &cell;
  AddTextParagraph({1})->Cell = &cell;
  AddTextParagraph({})->Cell = &merged;
  AddTextParagraph({1})->Cell = &merged;
  AddTextParagraph({1});
  std::unique_ptr<TdxVisibleTextFilterBase> filter = Make<TdxVisibleTextFilter>();
  EXPECT_EQ(filter->IsRunVisibleCore(1), TdxRunVisibility::ForceVisible) << "before the table";
  EXPECT_EQ(filter->IsRunVisibleCore(3), TdxRunVisibility::Visible) << "inside the cell";
  EXPECT_EQ(filter->IsRunVisibleCore(5), TdxRunVisibility::ForceVisible) << "the cell's last";
  EXPECT_EQ(filter->IsRunVisibleCore(6), TdxRunVisibility::Hidden) << "a merged cell's";
  // The layout never shows a continuing cell, so neither its text.
  EXPECT_EQ(filter->IsRunVisibleCore(7), TdxRunVisibility::Hidden) << "a merged cell's text";
  EXPECT_EQ(filter->IsRunVisibleCore(8), TdxRunVisibility::Hidden);
  EXPECT_EQ(filter->IsRunVisibleCore(10), TdxRunVisibility::Visible);
}

TEST_F(VisibleTextFilterTest, RunIndexSearchesStopAtTheEnds) {
  AddTextParagraph({1, 1, 1});
  AddTextParagraph({1});
  Run(0)->SetHidden(true);
  Run(2)->SetHidden(true);
  Run(3)->SetHidden(true);
  std::unique_ptr<TdxVisibleTextFilterBase> filter = Make<TdxVisibleTextFilter>();
  EXPECT_EQ(VisibleRuns(*filter), "010011");
  EXPECT_EQ(filter->GetPrevVisibleRunIndex(0), 0);
  EXPECT_EQ(filter->GetPrevVisibleRunIndex(1), 0) << "nothing visible before";
  EXPECT_EQ(filter->GetPrevVisibleRunIndex(4), 1);
  EXPECT_EQ(filter->GetNextVisibleRunIndex(1), 4);
  EXPECT_EQ(filter->GetNextVisibleRunIndex(5), 5);
  EXPECT_EQ(filter->FindVisibleRunForward(2), 4);
  EXPECT_EQ(filter->FindVisibleRunForward(1), 1);
  EXPECT_EQ(filter->FindVisibleParagraphRunForward(0), 5) << "the first mark is hidden";
}

TEST_F(VisibleTextFilterTest, MovingOverHiddenText) {
  AddTextParagraph({2, 3, 1}); // ab CDE f, mark at 6
  Run(1)->SetHidden(true);
  std::unique_ptr<TdxVisibleTextFilterBase> filter = Make<TdxVisibleTextFilter>();
  EXPECT_EQ(filter->GetNextVisibleLogPosition(1, false), 2);
  EXPECT_EQ(filter->GetNextVisibleLogPosition(2, false), 5) << "over the hidden run";
  EXPECT_EQ(filter->GetNextVisibleLogPosition(2, true), 6) << "and over one visible character";
  EXPECT_EQ(filter->GetNextVisibleLogPosition(Position(3), false, true), 5);
  EXPECT_EQ(filter->GetPrevVisibleLogPosition(5, false), 2);
  EXPECT_EQ(filter->GetPrevVisibleLogPosition(5, true), 1);
  EXPECT_EQ(filter->GetPrevVisibleLogPosition(0, true), 0) << "the start stays";
  EXPECT_EQ(filter->GetVisibleLogPosition(Position(3)), 5);
  EXPECT_EQ(filter->GetVisibleLogPosition(Position(1)), 1);
}

// Moving forward used to run on past the end when the last run was
// invisible: the step left the position's run start behind its log position,
// so the step after it started over from there.
TEST_F(VisibleTextFilterTest, MovingForwardStopsAtTheEndWhenNothingVisibleFollows) {
  TestTableCell merged;
  merged.ContinueMerging = true;
  AddTextParagraph({3});
  AddTextParagraph({})->Cell = &merged;
  std::unique_ptr<TdxVisibleTextFilterBase> filter = Make<TdxEmptyTextFilter>();
  ASSERT_FALSE(filter->IsRunVisible(2));
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    EXPECT_EQ(filter->GetNextVisibleLogPosition(3, skip), 5);
    EXPECT_EQ(filter->GetNextVisibleLogPosition(4, skip), 5);
    EXPECT_EQ(filter->GetNextVisibleLogPosition(4, skip, true), 5);
  }
  TdxDocumentModelPosition position = Position(4);
  bool skipped = true;
  filter->GetNextVisibleLogPositionCore(position, true, skipped);
  EXPECT_FALSE(skipped);
  EXPECT_EQ(position.LogPosition(), 5);
  EXPECT_EQ(position.RunIndex(), 2);
  EXPECT_EQ(position.RunStartLogPosition(), 4) << "the start of the last run";
}

TEST_F(VisibleTextFilterTest, ClonesAreOfTheSameClass) {
  AddTextParagraph({1});
  auto model = Construct<TestSimpleDocumentModel>();
  TestPieceTable* other = model->MainPieceTable();
  const std::vector<std::unique_ptr<TdxVisibleTextFilterBase>> filters = [&] {
    std::vector<std::unique_ptr<TdxVisibleTextFilterBase>> result;
    result.push_back(std::make_unique<TdxSimpleVisibleTextFilter>(Table));
    result.push_back(std::make_unique<TdxEmptyTextFilter>(Table));
    result.push_back(std::make_unique<TdxVisibleTextFilter>(Table));
    result.push_back(std::make_unique<TdxVisibleOnlyTextFilter>(Table));
    result.push_back(std::make_unique<TdxEmptyTextFilterSkipFloatingObjects>(Table));
    result.push_back(std::make_unique<TdxVisibleTextFilterSkipFloatingObjects>(Table));
    return result;
  }();
  for (const auto& filter : filters) {
    std::unique_ptr<IdxVisibleTextFilter> clone = filter->Clone(other);
    auto& base = dynamic_cast<TdxVisibleTextFilterBase&>(*clone);
    const IdxVisibleTextFilter& original = *filter;
    EXPECT_EQ(typeid(base), typeid(original));
    EXPECT_EQ(base.PieceTable(), other);
  }
  EXPECT_THROW(TdxEmptyTextFilter(nullptr), EArgumentNilException);
}

} // namespace
} // namespace zendrel::test
