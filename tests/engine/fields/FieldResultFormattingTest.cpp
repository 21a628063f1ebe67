#include "engine/fields/FieldResultFormatting.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

// A result the layout numbers 7; its implicit formatting shows what it was
// given, so that the tests see when it runs.
class TSevenFormatting : public TdxFieldResultFormatting {
public:
  using TdxFieldResultFormatting::TdxFieldResultFormatting;

  bool RecalculateOnSecondaryFormatting() const override { return false; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter*, TdxDocumentModel*) override { return 7; }
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override {
    return std::make_unique<TSevenFormatting>(*this);
  }
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter*, const String& AValue,
                                 int32_t AIntValue) override {
    return u"[" + AValue + u"|" + IntToStr(AIntValue) + u"]";
  }
};

class FieldResultFormattingTest : public ::testing::Test {
protected:
  // The text of a layout-dependent run with the switches, as the layout
  // asks for it.
  String ValueOf(std::optional<String> APicture, std::vector<String> AArguments) {
    TdxPieceTable* table = Model->MainPieceTable();
    TdxTextRunBase* run = table->InsertLayoutDependentTextRun(
        0, 0, std::make_unique<TSevenFormatting>(std::move(APicture), std::move(AArguments)));
    auto layoutDependent = static_cast<TdxLayoutDependentTextRun*>(run);
    return layoutDependent->FieldResultFormatting()->GetValue(nullptr, Model.get());
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(FieldResultFormattingTest, ThePictureThenEachKeywordFormatTheNumber) {
  using TArgs = std::vector<String>;
  struct Case {
    std::optional<String> Picture;
    TArgs Arguments;
    const char16_t* Text;
  } cases[] = {
      {std::nullopt, {}, u"[7|7]"}, // nothing formats it: implicit
      {String(u"00"), {}, u"07"},
      {String(u""), {}, u"[|7]"}, // an empty picture gives no text and counts as none
      {std::nullopt, {u"roman"}, u"vii"},
      {std::nullopt, {u"ROMAN"}, u"VII"},
      {String(u"0"), {u"arabic"}, u"7"},
      {std::nullopt, {u"CardText", u"Upper"}, u"SEVEN"}, // keywords in order
      {std::nullopt, {u"cardtext", u"FirstCap"}, u"Seven"},
      {String(u"00"), {u"ordinal"}, u"7th"},
      // Formatting options are no keywords.
      {std::nullopt, {u"MERGEFORMAT"}, u"[7|7]"},
      {std::nullopt, {u"roman", u"mergeformat", u"CHARFORMAT"}, u"vii"},
  };
  for (const Case& c : cases) {
    String arguments;
    for (const String& a : c.Arguments)
      arguments += u" \\* " + a;
    EXPECT_EQ(ValueOf(c.Picture, c.Arguments), c.Text)
        << ToUtf8(c.Picture.value_or(u"-")) << ToUtf8(arguments);
  }
}

// An unknown keyword shows the error's text by default (raising would stop
// the layout worker that asks); with the field option off the plain number
// is shown.
TEST_F(FieldResultFormattingTest, AnInvalidKeywordShowsTheErrorOrTheNumber) {
  EXPECT_EQ(ValueOf(std::nullopt, {u"Bogus"}), u"Error! Unknown switch argument.");
  Model->FieldOptions()->SetThrowExceptionOnInvalidFormatSwitch(false);
  EXPECT_EQ(ValueOf(String(u"00"), {u"Bogus"}), u"7");
}

TEST_F(FieldResultFormattingTest, FormattingOptionArguments) {
  for (const char16_t* argument : {u"MERGEFORMAT", u"MergeFormatInet", u"charformat"})
    EXPECT_TRUE(IsResultFormattingOptionArgument(argument)) << ToUtf8(argument);
  for (const char16_t* argument : {u"MERGE", u"Upper", u""})
    EXPECT_FALSE(IsResultFormattingOptionArgument(argument)) << ToUtf8(argument);
}

} // namespace
} // namespace zendrel
