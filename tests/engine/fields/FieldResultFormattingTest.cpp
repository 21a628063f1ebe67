// The text a layout-dependent run shows: the number the layout supplies
// through the field's \# and \* switches, or its implicit text.
#include "engine/fields/FieldResultFormatting.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "platform/Construct.h"
#include "platform/Culture.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "tests/engine/TestErrors.h"

namespace zendrel::test {
namespace {

// Page 7, shown implicitly in brackets.
class SevenFormatting : public TdxFieldResultFormatting {
public:
  using TdxFieldResultFormatting::TdxFieldResultFormatting;
  bool RecalculateOnSecondaryFormatting() const override { return true; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter*, TdxDocumentModel*) override { return 7; }
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override {
    return std::make_unique<SevenFormatting>(*this);
  }
  // Like the note numbers, from the number: an empty picture leaves no text.
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter*, const String&,
                                 int32_t AIntValue) override {
    return u"[" + IntToStr(AIntValue) + u"]";
  }
};

struct FieldResultFormattingTest : ::testing::Test {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  void SetUp() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
};

TEST_F(FieldResultFormattingTest, SwitchesFormatTheNumberAndOtherwiseItsImplicitText) {
  const struct {
    std::optional<String> Numeric;
    std::vector<String> General;
    const Char* Expected;
  } cases[] = {
      {std::nullopt, {}, u"[7]"},
      {std::nullopt, {u"MERGEFORMAT"}, u"[7]"}, // keeps formatting only
      {String(), {}, u"[7]"},                   // an empty picture counts as none
      {String(u"00"), {}, u"07"},
      {std::nullopt, {u"roman"}, u"vii"},
      {std::nullopt, {u"Roman", u"CHARFORMAT"}, u"VII"},
      {String(u"0"), {u"arabic", u"mergeformat"}, u"7"},
  };
  for (const auto& c : cases) {
    SevenFormatting formatting(c.Numeric, c.General);
    EXPECT_EQ(formatting.GetValue(nullptr, Model.get()), c.Expected) << (&c - cases);
  }
}

TEST_F(FieldResultFormattingTest, ABadSwitchRaisesOnlyWhenTheOptionsSaySo) {
  SevenFormatting formatting(std::nullopt, {u"NoSuchKeyword"});
  EXPECT_EQ(MessageOf<Exception>([&] { formatting.GetValue(nullptr, Model.get()); }),
            u"Error! Unknown switch argument.");
  Model->FieldOptions()->SetThrowExceptionOnInvalidFormatSwitch(false);
  EXPECT_EQ(formatting.GetValue(nullptr, Model.get()), u"7");
}

} // namespace
} // namespace zendrel::test
