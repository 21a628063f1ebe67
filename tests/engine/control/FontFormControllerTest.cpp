// The font dialog's controller without its form: what it loads from the
// selection's merged properties, the underline and words-only coupling,
// and what OK writes back.
#include "engine/control/dialogs/FontFormController.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"

namespace zendrel {
namespace {

using TFontFormOption = TdxRichEditUsedCharacterFormattingOption;
using TFontFormUnderline = TdxRichEditUnderlineType;

struct FontFormControllerTest : ::testing::Test {
  // Properties whose given options are shared by the selection.
  void Use(std::initializer_list<TFontFormOption> AOptions) {
    TdxCharacterFormattingOptions options = Properties.Options();
    for (TFontFormOption option : AOptions)
      options.SetValue(option, true);
    Properties.SetOptions(options);
  }
  bool Used(TFontFormOption AOption) const { return Properties.Options().GetValue(AOption); }
  std::unique_ptr<TdxFontFormController> Open() {
    return std::make_unique<TdxFontFormController>(&Parameters);
  }

  TdxMergedCharacterProperties Properties;
  TdxFontFormControllerParameters Parameters{nullptr, &Properties};
};

TEST_F(FontFormControllerTest, OnlySharedValuesLoadAndAStyleNeedsBoldAndItalic) {
  Properties.Info()->SetFontName(u"Liberation Sans");
  Properties.Info()->SetFontItalic(true);
  Properties.Info()->SetDoubleFontSize(24);
  Use({TFontFormOption::UseFontItalic, TFontFormOption::UseDoubleFontSize});
  auto controller = Open();
  EXPECT_EQ(controller->FontName(), u""); // the names differ
  EXPECT_EQ(controller->FontBold(), std::nullopt);
  EXPECT_EQ(controller->FontItalic(), std::nullopt); // bold is mixed
  EXPECT_EQ(controller->DoubleFontSize(), 24);
  EXPECT_EQ(controller->ForeColor(), std::nullopt);
  // OK without a change writes nothing, not even the shared italic.
  controller->ApplyChanges();
  EXPECT_EQ(Properties.Options(), TdxCharacterFormattingOptions());
}

TEST_F(FontFormControllerTest, OkWritesWhatDiffersOrWasMixedAndKeepsTheOtherBits) {
  Properties.Info()->SetDoubleFontSize(24);
  Properties.Info()->SetBackColor(0xFF00FF00);
  Use({TFontFormOption::UseDoubleFontSize, TFontFormOption::UseBackColor,
       TFontFormOption::UseFontName});
  Properties.Info()->SetFontName(u"Carlito");
  auto controller = Open();
  controller->SetDoubleFontSize(24); // as it was
  controller->SetFontName(u"Caladea");
  controller->SetFontBold(true); // was mixed
  controller->SetForeColor(std::nullopt);
  controller->ApplyChanges();
  EXPECT_FALSE(Used(TFontFormOption::UseDoubleFontSize));
  EXPECT_TRUE(Used(TFontFormOption::UseFontName));
  EXPECT_EQ(Properties.Info()->FontName(), u"Caladea");
  EXPECT_TRUE(Used(TFontFormOption::UseFontBold));
  EXPECT_TRUE(Properties.Info()->FontBold());
  EXPECT_FALSE(Used(TFontFormOption::UseForeColor));
  // The background is not the dialog's: its bit stays as received.
  EXPECT_TRUE(Used(TFontFormOption::UseBackColor));
  // The size written is at least one half point.
  controller->SetDoubleFontSize(0);
  controller->ApplyChanges();
  EXPECT_EQ(Properties.Info()->DoubleFontSize(), 1);
}

TEST_F(FontFormControllerTest, WordsOnlyShowsSingleAndRemembersTheStyleItReplaced) {
  Properties.Info()->SetFontUnderlineType(TFontFormUnderline::Double);
  Properties.Info()->SetUnderlineWordsOnly(true);
  Use({TFontFormOption::UseFontUnderlineType, TFontFormOption::UseUnderlineWordsOnly});
  {
    // OK without a change writes Single.
    auto controller = Open();
    EXPECT_EQ(controller->FontUnderlineType(), TFontFormUnderline::Single);
    EXPECT_EQ(controller->UnderlineWordsOnly(), true);
    controller->ApplyChanges();
    EXPECT_TRUE(Used(TFontFormOption::UseFontUnderlineType));
    EXPECT_EQ(Properties.Info()->FontUnderlineType(), TFontFormUnderline::Single);
    EXPECT_FALSE(Used(TFontFormOption::UseUnderlineWordsOnly));
  }
  Properties.Info()->SetFontUnderlineType(TFontFormUnderline::Double);
  Use({TFontFormOption::UseFontUnderlineType, TFontFormOption::UseUnderlineWordsOnly});
  auto controller = Open();
  // Unchecking the flag as the dialog opened gives None.
  controller->SetFontUnderline(TFontFormUnderline::Single, false);
  EXPECT_EQ(controller->FontUnderlineType(), TFontFormUnderline::None);
  // Picking Dotted, then checking the flag, then unchecking restores Dotted.
  controller->SetFontUnderline(TFontFormUnderline::Dotted, false);
  controller->SetFontUnderline(TFontFormUnderline::Dotted, true);
  EXPECT_EQ(controller->FontUnderlineType(), TFontFormUnderline::Single);
  controller->SetFontUnderline(TFontFormUnderline::Single, false);
  EXPECT_EQ(controller->FontUnderlineType(), TFontFormUnderline::Dotted);
  // Another style while the flag is on turns the flag off.
  controller->SetFontUnderline(TFontFormUnderline::Dotted, true);
  controller->SetFontUnderline(TFontFormUnderline::Wave, true);
  EXPECT_EQ(controller->UnderlineWordsOnly(), false);
  EXPECT_EQ(controller->FontUnderlineType(), TFontFormUnderline::Wave);
}

} // namespace
} // namespace zendrel
