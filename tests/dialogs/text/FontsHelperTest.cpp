// The font dialog's style list over a scripted face source, and the sizes
// typed in points, offscreen.
#include "dialogs/text/FontsHelper.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

using TFontsTestStyle = TdxFontDialogFontStyle;

// Tests the helpers behind the font dialog on bare widgets, without running the dialog. The
// fixture covers the style list and answers its question about a font's faces from a script, so
// those tests do not depend on installed fonts. TFontHelperTestForm then stands in for the dialog:
// the font helper writes values into it and hangs its hooks and checks on it, and the tests read
// those members or call them as a control would. The remaining tests cover the effect boxes, the
// font database, the name and size lists, and the conversion of typed points into half points.
struct FontsHelperTest : ::testing::Test {
  void SetUp() override {
    EnsureApplication();
    // The source captures the fixture. It knows two families, and no value for any other means
    // that the faces are unknown, which differs from a font with few faces.
    SetFontFacesSource([this](const String& AFamily) -> std::optional<TdxFontDialogFontStyles> {
      ++FaceQueries;
      if (AFamily == u"Four")
        return TdxFontDialogFontStyles{TFontsTestStyle::Regular, TFontsTestStyle::Bold,
                                       TFontsTestStyle::Italic, TFontsTestStyle::BoldItalic};
      if (AFamily == u"BoldOnly")
        return TdxFontDialogFontStyles{TFontsTestStyle::Bold};
      return std::nullopt;
    });
    Edit = std::make_unique<QLineEdit>();
    List = std::make_unique<QListWidget>();
    // The helper works on the edit and the list through plain pointers, so both have to outlive
    // it.
    Helper = std::make_unique<TdxFontStyleEditHelper>(Edit.get(), List.get());
  }
  void TearDown() override {
    // The helper is destroyed before its widgets, and the source is removed before the fixture it
    // captures goes away.
    Helper.reset();
    SetFontFacesSource(nullptr);
  }
  std::vector<String> Texts() const {
    std::vector<String> result;
    for (int i = 0; i < List->count(); ++i)
      result.push_back(List->item(i)->text().toStdU16String());
    return result;
  }

  int FaceQueries = 0;
  std::unique_ptr<QLineEdit> Edit;
  std::unique_ptr<QListWidget> List;
  std::unique_ptr<TdxFontStyleEditHelper> Helper;
};

// The list takes the faces in the order the source gives them, so Four has Bold before Italic. An
// unknown or empty family gets a fixed set of four with Italic first.
TEST_F(FontsHelperTest, TheListOffersTheFacesTheFontHas) {
  struct TCase {
    const char16_t* Family;
    std::vector<String> Texts;
  };
  const TCase cases[] = {
      {u"Four", {u"Regular", u"Bold", u"Italic", u"Bold Italic"}},
      {u"BoldOnly", {u"Regular"}},
      {u"Unknown", {u"Regular", u"Italic", u"Bold", u"Bold Italic"}},
      {u"", {u"Regular", u"Italic", u"Bold", u"Bold Italic"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.Family).toStdString());
    Helper->SetFontFamilyName(c.Family);
    EXPECT_EQ(Texts(), c.Texts);
  }
}

// The single row stands for Regular, so bold text matches no row and the style has no value.
TEST_F(FontsHelperTest, ABoldOnlyFontShowsNoStyleForBoldText) {
  Helper->SetFontFamilyName(u"BoldOnly");
  Helper->SetFontBold(true);
  Helper->SetFontItalic(false);
  EXPECT_EQ(Helper->ItemStyles(), std::vector<TFontsTestStyle>{TFontsTestStyle::Regular});
  EXPECT_EQ(Helper->FontStyles(), std::nullopt);
}

TEST_F(FontsHelperTest, BoldAndItalicChooseTheStyle) {
  Helper->SetFontFamilyName(u"Four");
  EXPECT_EQ(Helper->FontStyles(), std::nullopt) << "both undetermined select nothing";
  Helper->SetFontBold(false);
  Helper->SetFontItalic(false);
  EXPECT_EQ(Helper->FontStyles(), TFontsTestStyle::Regular);
  Helper->SetFontBold(true);
  Helper->SetFontItalic(true);
  EXPECT_EQ(Helper->FontStyles(), TFontsTestStyle::BoldItalic);
  EXPECT_EQ(Edit->text(), "Bold Italic");
  // An undetermined bold next to a set italic counts as not bold, so the choice moves from
  // BoldItalic to Italic. Both undetermined, as at the start, select nothing.
  Helper->SetFontBold(std::nullopt);
  EXPECT_EQ(Helper->FontStyles(), TFontsTestStyle::Italic);
}

TEST_F(FontsHelperTest, AClickSetsBoldAndItalicBeforeTheChangeIsRaised) {
  Helper->SetFontFamilyName(u"Four");
  // Stays empty until the handler runs, so the check below also proves that OnChange was raised.
  std::optional<bool> boldSeen;
  Helper->OnChange = [&] { boldSeen = Helper->FontBold(); };
  // Row 1 is Bold in the order given for Four. Selecting it is not yet a click, so itemClicked is
  // raised by hand.
  List->setCurrentRow(1);
  emit List->itemClicked(List->item(1));
  EXPECT_EQ(Helper->FontBold(), true);
  EXPECT_EQ(Helper->FontItalic(), false);
  EXPECT_EQ(boldSeen, true) << "OnChange reads the clicked style";
  EXPECT_EQ(Edit->text(), "Bold");
}

TEST_F(FontsHelperTest, ChoosingTheSameFontAgainKeepsTheList) {
  Helper->SetFontFamilyName(u"Four");
  // Rebuilding the list would replace its items, so the address of the first one tells whether it
  // was kept.
  QListWidgetItem* first = List->item(0);
  Helper->SetFontFamilyName(u"Four");
  EXPECT_EQ(List->item(0), first) << "not rebuilt";
}

// The font form as the font helper sees it, over real style and effect
// controls; it counts its enabling steps.
class TFontHelperTestForm : public IdxRichEditFontDialogForm {
public:
  // The effects helper takes the boxes by position, and tests refer to them by index: 0 is all
  // caps, 1 double strikeout, 3 strikeout, 4 subscript and 5 superscript.
  TFontHelperTestForm()
      : Style(&StyleEdit, &StyleList),
        Effects(&Boxes[0], &Boxes[1], &Boxes[2], &Boxes[3], &Boxes[4], &Boxes[5], &Boxes[6]) {}
  TdxRichEditFontEffectsHelper* FontEffectsEdit() override { return &Effects; }
  TdxFontStyleEditHelper* FontStyleEdit() override { return &Style; }
  String FontName() override { return Name; }
  bool FontNameAllowed() override { return NameAllowed; }
  std::optional<TdxAlphaColor> FontForeColor() override { return ForeColor; }
  std::optional<float> FontSize() override { return Size; }
  std::optional<TdxRichEditUnderlineType> FontUnderlineType() override { return Underline; }
  std::optional<TdxAlphaColor> FontUnderlineColor() override { return UnderlineColor; }
  void SetFontName(const String& AValue) override { Name = AValue; }
  void SetFontNameAllowed(bool AValue) override { NameAllowed = AValue; }
  void SetFontForeColor(std::optional<TdxAlphaColor> AValue) override { ForeColor = AValue; }
  void SetFontSize(std::optional<float> AValue) override { Size = AValue; }
  void SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue) override {
    Underline = AValue;
  }
  void SetFontUnderlineColor(std::optional<TdxAlphaColor> AValue) override {
    UnderlineColor = AValue;
  }
  // The hook is stored so that a test can call it in place of a control. An empty function means
  // that no hook is set.
  void SetControlsChangeEvent(std::function<void()> AHandler) override {
    ControlsChanged = std::move(AHandler);
  }
  void SetFontSizeValidateEvent(TdxEditValidateEvent AHandler) override {
    SizeValidate = std::move(AHandler);
  }
  void SetFontStyleValidateEvent(TdxEditValidateEvent AHandler) override {
    StyleValidate = std::move(AHandler);
  }
  TdxFontFormController* Controller() const override { return nullptr; }
  void UpdateControlsEnabled() override { ++EnablingSteps; }

  // These widgets are declared before Style and Effects, which take their addresses. Members are
  // constructed in this order and destroyed in reverse, so the helpers find live widgets at both
  // ends.
  QLineEdit StyleEdit;
  QListWidget StyleList;
  TdxTriStateCheckBox Boxes[7];
  TdxFontStyleEditHelper Style;
  TdxRichEditFontEffectsHelper Effects;
  String Name;
  bool NameAllowed = true;
  std::optional<TdxAlphaColor> ForeColor, UnderlineColor;
  std::optional<float> Size;
  std::optional<TdxRichEditUnderlineType> Underline;
  std::function<void()> ControlsChanged;
  TdxEditValidateEvent SizeValidate, StyleValidate;
  int EnablingSteps = 0;
};

// Four writes between BeginUpdate and EndUpdate have to give one notice and one enabling step,
// both at the end.
TEST(FontHelperTest, WritesInsideOneUpdateRaiseOneChange) {
  EnsureApplication();
  TFontHelperTestForm form;
  TdxRichEditFontHelper helper(&form);
  int changes = 0;
  helper.OnFontControlChanged = [&] { ++changes; };

  helper.BeginUpdate();
  helper.SetFontName(u"Liberation Sans");
  helper.SetFontSize(12.0f);
  helper.SetFontBold(true);
  helper.SetScript(TdxCharacterFormattingScript::Superscript);
  EXPECT_EQ(changes, 0) << "nothing raised inside the update";
  helper.EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form.EnablingSteps, 1);
  EXPECT_EQ(form.Size, 12.0f);
  EXPECT_EQ(form.Style.FontFamilyName(), u"Liberation Sans") << "the style list follows the font";
  EXPECT_EQ(helper.FontBold(), true);
  EXPECT_EQ(form.Boxes[5].Value(), true) << "superscript checked";

  helper.SetFontUnderlineType(TdxRichEditUnderlineType::Wave);
  EXPECT_EQ(changes, 2) << "a write outside an update raises its own change";
  helper.SetFontNameAllowed(false);
  EXPECT_EQ(changes, 2) << "enabling the name is no change";
  ASSERT_TRUE(form.ControlsChanged) << "the control hooks are back after the update";
  // Calls the stored hook the way a control would, which takes the count from 2 to 3.
  form.ControlsChanged();
  EXPECT_EQ(changes, 3) << "a control's change becomes one notice";
}

TEST(FontHelperTest, TheFormGetsTheSizeAndStyleChecksWhileTheHelperLives) {
  EnsureApplication();
  TFontHelperTestForm form;
  {
    // The inner block ends the helper while the form lives on, so the checks it set on the form
    // can be looked at afterwards.
    TdxRichEditFontHelper helper(&form);
    // With no family the list offers the four default styles, which is why Bold Italic passes
    // below and Heavy does not.
    form.Style.SetFontFamilyName(u"");
    ASSERT_TRUE(form.SizeValidate && form.StyleValidate);
    struct TCase {
      const TdxEditValidateEvent* Check;
      const Char* Text;
      // No value means accepted, a text is the message to show, and an empty text refuses the
      // input without a message.
      std::optional<String> Error;
    };
    const TCase cases[] = {
        {&form.SizeValidate, u"", std::nullopt},
        {&form.SizeValidate, u"1638", std::nullopt},
        {&form.SizeValidate, u"0", String(u"The number must be between 1 and 1638.")},
        {&form.SizeValidate, u"x", String(u"This is not a valid number.")},
        {&form.StyleValidate, u"", std::nullopt},
        {&form.StyleValidate, u"Bold Italic", std::nullopt},
        {&form.StyleValidate, u"Heavy", String()},
    };
    for (const TCase& c : cases)
      EXPECT_EQ((*c.Check)(c.Text), c.Error) << QString::fromStdU16String(c.Text).toStdString();
  }
  // Both functions have to be empty again, or the form would keep calling into a helper that is
  // gone.
  EXPECT_FALSE(form.SizeValidate || form.StyleValidate) << "the helper takes its checks along";
}

TEST(FontEffectsHelperTest, BoxesShareTheirValueAndShowUndeterminedOnesAsPartial) {
  EnsureApplication();
  TFontHelperTestForm form;
  TdxRichEditFontEffectsHelper& effects = form.Effects;
  int changes = 0;
  effects.OnEffectsChanged = [&] { ++changes; };
  TdxTriStateCheckBox& superscript = form.Boxes[5];
  TdxTriStateCheckBox& subscript = form.Boxes[4];
  // Each click raises one change, although the second one alters two boxes: both show the same
  // script value, so checking superscript clears subscript.
  subscript.click();
  EXPECT_EQ(effects.Script(), TdxCharacterFormattingScript::Subscript);
  superscript.click();
  EXPECT_EQ(effects.Script(), TdxCharacterFormattingScript::Superscript);
  EXPECT_EQ(subscript.Value(), false) << "checking superscript clears subscript";
  EXPECT_EQ(changes, 2);

  effects.SetStrikeout(std::nullopt);
  EXPECT_EQ(form.Boxes[3].Value(), std::nullopt);
  EXPECT_EQ(form.Boxes[1].Value(), std::nullopt);
  // One strikeout value feeds both boxes: Double checks box 1 and unchecks box 3, and no value
  // makes both undetermined.
  effects.SetStrikeout(TdxRichEditStrikeoutType::Double);
  EXPECT_EQ(form.Boxes[3].Value(), false);
  EXPECT_EQ(form.Boxes[1].Value(), true);
  effects.SetAllCaps(std::nullopt);
  EXPECT_EQ(form.Boxes[0].checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(changes, 2) << "values set by the dialog raise nothing";
}

// Reads the real font database, so Liberation Sans and C059 have to be installed where the test
// runs.
TEST(FontFacesTest, TheFontDatabaseGivesAnInstalledFamilysFaces) {
  EnsureApplication();
  EXPECT_EQ(InstalledFontFaces(u"Liberation Sans"),
            (TdxFontDialogFontStyles{TFontsTestStyle::Regular, TFontsTestStyle::Bold,
                                     TFontsTestStyle::Italic, TFontsTestStyle::BoldItalic}));
  // An unknown family gives no value rather than an empty set of faces.
  EXPECT_EQ(InstalledFontFaces(u"No Such Family 84"), std::nullopt);
  // A family the database lists once per foundry is found by its name.
  EXPECT_EQ(InstalledFontFaces(u"C059"),
            (TdxFontDialogFontStyles{TFontsTestStyle::Regular, TFontsTestStyle::Bold,
                                     TFontsTestStyle::Italic, TFontsTestStyle::BoldItalic}));
}

TEST(FontSizeHelperTest, AnEmptyListGetsThePredefinedSizesAndAFilledOneKeepsItsOwn) {
  EnsureApplication();
  QLineEdit edit;
  QListWidget list;
  TdxRichEditFontSizeHelper helper(&edit, &list);
  TdxSimpleRichEditControl editor;
  IdxRichEditControl* control = &editor;
  // Setting the control is what fills the list. The predefined sizes go in just when the list is
  // empty, so the one below keeps its single 5.
  helper.SetRichEditControl(control);
  ASSERT_EQ(list.count(), 16);
  EXPECT_EQ(list.item(0)->text(), "8");
  EXPECT_EQ(list.item(15)->text(), "72");
  QListWidget own;
  own.addItem("5");
  TdxRichEditFontSizeHelper ownHelper(&edit, &own);
  ownHelper.SetRichEditControl(control);
  EXPECT_EQ(own.count(), 1);
}

TEST(FontNameHelperTest, ListsTheInstalledFamiliesAndAcceptsAnyName) {
  EnsureApplication();
  // The second family begins with the full name of the first, so a match by prefix would not be
  // enough to tell them apart.
  SetFontFamiliesSource([] { return QStringList{"Liberation Sans", "Liberation Sans Narrow"}; });
  QLineEdit edit;
  QListWidget list;
  TdxRichEditFontNameHelper helper(&edit, &list);
  helper.PopulateItems();
  // The list is already filled, so the source can be removed here, before an ASSERT that could
  // leave the test early.
  SetFontFamiliesSource(nullptr);
  ASSERT_EQ(list.count(), 2);
  // The match ignores case but needs the whole name.
  edit.setText("LIBERATION SANS");
  EXPECT_EQ(list.currentRow(), 0) << "typing selects the exact match";
  edit.setText("Not Installed");
  // A name missing from the list is valid as well; the list is a help for typing, not a limit.
  EXPECT_TRUE(helper.Validate());
}

// The points are doubled and have to give a whole number: 10.5 becomes 21, while 10.25 would be
// 20.5 and is refused. Blanks around the number are ignored. The result of 1e12 is held at the
// largest int32_t, whereas 1e400 does not fit a double and is refused.
TEST(FontSizeHelperTest, SizesInPointsBecomeHalfPoints) {
  struct TCase {
    const char16_t* Text;
    bool Ok;
    int32_t HalfPoints;
  };
  const TCase cases[] = {
      {u"10", true, 20},    {u"10.5", true, 21},  {u"-3", true, -6},
      {u"10.25", false, 0}, {u"abc", false, 0},   {u"", false, 0},
      {u" 12 ", true, 24},  {u"1e400", false, 0}, {u"1e12", true, 2147483647},
  };
  for (const TCase& c : cases) {
    // Starts at a value that no case expects, so the 0 of a refused text proves that the function
    // wrote it.
    int32_t value = -1;
    EXPECT_EQ(TdxRichEditFontSizeHelper::TryGetHalfSizeValue(c.Text, value), c.Ok)
        << QString::fromStdU16String(c.Text).toStdString();
    EXPECT_EQ(value, c.HalfPoints) << QString::fromStdU16String(c.Text).toStdString();
  }
  // The range is a separate check, in points. The conversion above does not apply it, which is why
  // -3 gives -6 there.
  EXPECT_TRUE(TdxRichEditFontSizeHelper::IsValidFontSize(1));
  EXPECT_TRUE(TdxRichEditFontSizeHelper::IsValidFontSize(1638));
  EXPECT_FALSE(TdxRichEditFontSizeHelper::IsValidFontSize(0));
  EXPECT_FALSE(TdxRichEditFontSizeHelper::IsValidFontSize(1639));
}

TEST(FontSizeHelperTest, TheSizeCheckNamesItsRangeInPoints) {
  String text;
  int32_t halfPoints = 0;
  EXPECT_TRUE(TdxEditStyleHelper::IsFontSizeValid(u"12", text, halfPoints));
  // The size comes back in half points although the range in the message is in points.
  EXPECT_EQ(halfPoints, 24);
  EXPECT_EQ(text, u"");
  // The half points may be left out when just the verdict and the message are wanted.
  EXPECT_FALSE(TdxEditStyleHelper::IsFontSizeValid(u"0", text));
  EXPECT_EQ(text, u"The number must be between 1 and 1638.");
  EXPECT_FALSE(TdxEditStyleHelper::IsFontSizeValid(u"1639", text));
  EXPECT_EQ(text, u"The number must be between 1 and 1638.");
  EXPECT_FALSE(TdxEditStyleHelper::IsFontSizeValid(u"twelve", text));
  EXPECT_EQ(text, u"This is not a valid number.");
  EXPECT_TRUE(TdxEditStyleHelper::IsFontSizeValid(u"1638", text));
}

} // namespace
} // namespace zendrel::test
