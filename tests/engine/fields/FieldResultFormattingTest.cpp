#include "engine/fields/FieldResultFormatting.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "platform/Construct.h"
#include "platform/Culture.h"
#include "platform/Exceptions.h"

namespace zendrel::test {
namespace {

// A number the layout supplies, written as "<n>" when no switch applies.
class NumberFormatting : public TdxFieldResultFormatting {
public:
  using TdxFieldResultFormatting::TdxFieldResultFormatting;
  bool RecalculateOnSecondaryFormatting() const override { return true; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter*, TdxDocumentModel*) override { return 7; }
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter*, const String& AValue,
                                 int32_t) override {
    return u"<" + AValue + u">";
  }
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override {
    return std::make_unique<NumberFormatting>(*this);
  }
};

TEST(FieldResultFormattingTest, SwitchesOrImplicitFormatting) {
  SetCurrentCulture(TdxCultureInfo::Create("en_US"));
  const struct {
    const char* Name;
    std::optional<String> Numeric;
    std::vector<String> General;
    String Expected;
  } cases[] = {
      {"no switch: implicit", std::nullopt, {}, u"<7>"},
      {"keeping keywords do not count", std::nullopt, {u"MERGEFORMAT", u"charformat"}, u"<7>"},
      {"a picture", u"00", {}, u"07"},
      // An empty picture, as note numbers carry, counts as none.
      {"an empty picture", u"", {}, u"<>"},
      {"a keyword", std::nullopt, {u"roman"}, u"vii"},
      {"a keyword after a keeping one", std::nullopt, {u"MERGEFORMAT", u"ROMAN"}, u"VII"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NumberFormatting formatting(c.Numeric, c.General);
    EXPECT_EQ(formatting.GetValue(nullptr, nullptr), c.Expected);
  }
}

TEST(FieldResultFormattingTest, BadSwitchRaisesOrShowsTheNumber) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  NumberFormatting formatting(std::nullopt, {u"NoSuchKeyword"});
  EXPECT_THROW(formatting.GetValue(nullptr, model.get()), Exception);
  model->FieldOptions()->SetThrowExceptionOnInvalidFormatSwitch(false);
  EXPECT_EQ(formatting.GetValue(nullptr, model.get()), u"7");
}

} // namespace
} // namespace zendrel::test
