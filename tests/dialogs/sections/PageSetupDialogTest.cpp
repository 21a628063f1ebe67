// The Page Setup dialog opened through its commands on a real editor
// control, played by the scripted runner.
#include "dialogs/sections/PageSetupDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "engine/commands/ShowFormCommands.h"
#include "tests/dialogs/sections/SectionDialogTestSupport.h"

namespace zendrel::test {
namespace {

// Letter size, 8.5 by 11 inches, with margins of 1 inch at top and bottom and 1.25 inches at the
// sides.
constexpr const char* LetterPortrait =
    "\\pgwsxn12240\\pghsxn15840\\margtsxn1440\\margbsxn1440\\marglsxn1800\\margrsxn1800";
// The same page turned: width and height change places, and so do the two pairs of margins. The
// tests turn each page into the other, so an edit to one constant needs the matching edit here.
constexpr const char* LetterLandscape = "\\lndscpsxn\\pgwsxn15840\\pghsxn12240\\margtsxn1800"
                                        "\\margbsxn1800\\marglsxn1440\\margrsxn1440";

// One paragraph per section, each with its own section keywords.
std::string SectionsRtf(std::initializer_list<std::string> ASections) {
  // The font table is the same for every document built here, so two dumps differ by their
  // sections alone.
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
  int number = 0;
  for (const std::string& section : ASections) {
    if (number > 0)
      rtf += "\\sect";
    // The number goes up inside this expression, after the \sect test has used it, so the first
    // section gets no \sect before it and reads "Section 1".
    rtf += "\\sectd" + section + "\\pard Section " + std::to_string(++number) + "\\par";
  }
  return rtf + "}";
}

// Ties the page setup form to the commands that open it. The form's tabs repeat some controls
// under different names, such as the three "apply to" boxes, so tests address each control by its
// full object name.
class PageSetupDialogTest : public SectionDialogTest {
protected:
  using TForm = TdxRichEditPageSetupDialogForm;
  // Two commands open the same form on different tabs. The default is the plain one, which starts
  // on tab 0; the paper command is named explicitly and starts on tab 1.
  template <class TCommand = TdxShowPageSetupFormCommand>
  TModalResult Show(const std::function<void(TForm&)>& AScript) {
    return Run<TCommand, TForm>(AScript);
  }
  static QRadioButton* Radio(QWidget& AForm, const char* AName) {
    return AForm.findChild<QRadioButton*>(AName);
  }
  static std::vector<QString> Margins(QWidget& AForm) {
    // The order is top, bottom, left, right, and the expected lists must follow it. An empty text
    // stands for a margin the sections do not share.
    return {Text(AForm, "edtMarginTop"), Text(AForm, "edtMarginBottom"),
            Text(AForm, "edtMarginLeft"), Text(AForm, "edtMarginRight")};
  }
};

TEST_F(PageSetupDialogTest, LandscapeTurnsThePageWithItsMarginsInOneUndoStep) {
  Load(SectionsRtf({LetterPortrait}));
  // The expected document is given in landscape keywords, so the dump checks the orientation flag
  // and the stored twips as well as the texts in the boxes. The script leaves the closing to the
  // helper.
  ExpectOneUndoStepAndCancelWithoutHistory<TdxShowPageSetupFormCommand, TForm>(
      [](TForm& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Page Setup");
        EXPECT_EQ(Margins(AForm), (std::vector<QString>{"1\"", "1\"", "1.25\"", "1.25\""}));
        EXPECT_TRUE(Radio(AForm, "rbPortrait")->isChecked());
        Radio(AForm, "rbLandscape")->click();
        // The boxes change as soon as the radio button is clicked, before OK: 1800 twips, 1.25
        // inches, move from the sides to top and bottom.
        EXPECT_EQ(Margins(AForm), (std::vector<QString>{"1.25\"", "1.25\"", "1\"", "1\""}));
        EXPECT_EQ(Text(AForm, "edtPaperWidth"), "11\"");
        EXPECT_EQ(Text(AForm, "edtPaperHeight"), "8.5\"");
      },
      DumpOf(SectionsRtf({LetterLandscape})));
  // And back again.
  Load(SectionsRtf({LetterLandscape}));
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_TRUE(Radio(AForm, "rbLandscape")->isChecked());
              Radio(AForm, "rbPortrait")->click();
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_EQ(Dump(), DumpOf(SectionsRtf({LetterPortrait})));
}

TEST_F(PageSetupDialogTest, ANegativeTopMarginTurnsIntoAPositiveLeftOne) {
  // Only the top margin is negative. Its -1440 twips must arrive at a side as 1440, while the
  // positive bottom margin just moves across.
  Load(SectionsRtf({"\\pgwsxn12240\\pghsxn15840\\margtsxn-1440\\margbsxn1440\\marglsxn1800"
                    "\\margrsxn1800"}));
  Show([](TForm& AForm) {
    EXPECT_EQ(Text(AForm, "edtMarginTop"), "-1\"");
    Radio(AForm, "rbLandscape")->click();
    EXPECT_EQ(Text(AForm, "edtMarginLeft"), "1\"");
    EXPECT_EQ(Text(AForm, "edtMarginRight"), "1\"");
    PressCancel(AForm);
  });
}

TEST_F(PageSetupDialogTest, SectionsThatDifferShowEmptyBoxesAndOkStillCloses) {
  // Different margins, orientation and paper size in the two sections.
  Load(SectionsRtf({LetterPortrait, "\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\margtsxn720"
                                    "\\margbsxn1440\\marglsxn1800\\margrsxn1800"}));
  const std::string before = Dump();
  EXPECT_EQ(Show([](TForm& AForm) {
              // Only the top margin differs, 1440 against 720 twips, so only its box is empty. The
              // other three are equal in both sections and keep their texts.
              EXPECT_EQ(Margins(AForm), (std::vector<QString>{"", "1\"", "1.25\"", "1.25\""}));
              EXPECT_FALSE(Radio(AForm, "rbPortrait")->isChecked());
              EXPECT_FALSE(Radio(AForm, "rbLandscape")->isChecked());
              EXPECT_EQ(Text(AForm, "edtPaperWidth"), "");
              // No item is selected, not even "Custom", which would claim a size for both
              // sections.
              EXPECT_EQ(Combo(AForm, "cmbPaperSize")->currentIndex(), -1);
              Screenshot(AForm, "page-setup-dialog-mixed");
              // Nothing is checked against a size the sections do not share.
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_TRUE(Messages.Warnings.empty());
  // Empty boxes mean "leave as it is": OK must not write them back as zeros, nor carry one
  // section's values to the other.
  EXPECT_EQ(Dump(), before);
}

TEST_F(PageSetupDialogTest, ATypedLetterSizeIsLetterAtTheNextOpening) {
  // 12000 by 15000 twips fits no named kind, so the dialog starts at "Custom".
  Load(SectionsRtf({"\\pgwsxn12000\\pghsxn15000"}));
  EXPECT_EQ(Show<TdxShowPagePaperSetupFormCommand>([](TForm& AForm) {
              EXPECT_EQ(AForm.findChild<QTabWidget*>("lcgTabControl")->currentIndex(), 1);
              EXPECT_EQ(Combo(AForm, "cmbPaperSize")->currentText(), "Custom");
              Type(AForm, "edtPaperWidth", "8.5\"");
              Type(AForm, "edtPaperHeight", "11\"");
              Screenshot(AForm, "page-setup-dialog-paper");
              PressOk(AForm);
            }),
            mrOk);
  // Opened on the document the first dialog changed, without loading again. The typed 8.5 by 11
  // inches are 12240 by 15840 twips, and the kind must now be found from that size.
  Show([](TForm& AForm) {
    // Starts at -1 so that a kind which was not filled in cannot pass for the expected 1.
    int32_t kind = -1;
    EXPECT_TRUE(Combo(AForm, "cmbPaperSize")->TryGetItemValue(kind));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(Combo(AForm, "cmbPaperSize")->currentText(), "Letter");
    // A named kind in landscape: its size turned.
    Radio(AForm, "rbLandscape")->click();
    Choose(AForm, "cmbPaperSize", "A4");
    // A4 is 11906 by 16838 twips upright. Turned, the width is 16838 / 1440 = 11.69 inches and the
    // height 11906 / 1440 = 8.27.
    EXPECT_EQ(Text(AForm, "edtPaperWidth"), "11.69\"");
    EXPECT_EQ(Text(AForm, "edtPaperHeight"), "8.27\"");
    // Custom: the size typed last, turned with the page.
    Choose(AForm, "cmbPaperSize", "Custom");
    EXPECT_EQ(Text(AForm, "edtPaperWidth"), "11\"");
    EXPECT_EQ(Text(AForm, "edtPaperHeight"), "8.5\"");
    PressCancel(AForm);
  });
}

TEST_F(PageSetupDialogTest, OneSectionOffersOnlyTheWholeDocumentAndEveryPaperKind) {
  Load(SectionsRtf({LetterPortrait}));
  Show([](TForm& AForm) {
    EXPECT_EQ(AForm.findChild<QTabWidget*>("lcgTabControl")->currentIndex(), 0);
    for (const char* name : {"cmbMarginsApplyTo", "cmbPaperApplyTo", "cmbLayoutApplyTo"}) {
      TdxValueComboBox* combo = Combo(AForm, name);
      // A failed ASSERT returns from the script at once, so the item text is not read from a box
      // of the wrong length.
      ASSERT_EQ(combo->count(), 1) << name;
      EXPECT_EQ(combo->currentText(), "Whole document");
    }
    TdxValueComboBox* paper = Combo(AForm, "cmbPaperSize");
    // 116 named kinds and "Custom" at the end. The positions checked below are spread over the
    // list, so an item missing or added in between shifts at least one of them.
    ASSERT_EQ(paper->count(), 117);
    EXPECT_EQ(paper->itemText(0), "Letter");
    EXPECT_EQ(paper->itemText(18), "Number 9 Envelope");
    EXPECT_EQ(paper->itemText(37), "Personal Envelope (6 3/4)");
    EXPECT_EQ(paper->itemText(54), "SuperA/SuperA/A4");
    EXPECT_EQ(paper->itemText(115), "Prc Envelope Number 10 Rotated");
    EXPECT_EQ(paper->itemText(116), "Custom");
    EXPECT_EQ(paper->currentText(), "Letter");
    EXPECT_EQ(Combo(AForm, "cmbSectionStart")->itemText(0), "Continuous");
    Screenshot(AForm, "page-setup-dialog");
    PressCancel(AForm);
  });
}

TEST_F(PageSetupDialogTest, LayoutTabWritesTheStartAndTheFirstPageSwitch) {
  Load(SectionsRtf({LetterPortrait}));
  ExpectOneUndoStepAndCancelWithoutHistory<TdxShowPageSetupFormCommand, TForm>(
      [](TForm& AForm) {
        // These two changes must reach the section as \sbkodd and \titlepg and leave the size and
        // margins untouched.
        Choose(AForm, "cmbSectionStart", "Odd page");
        AForm.findChild<QCheckBox*>("cbDifferentFirstPage")->click();
      },
      DumpOf(SectionsRtf({std::string(LetterPortrait) + "\\sbkodd\\titlepg"})));
}

TEST_F(PageSetupDialogTest, MarginsTooLargeForThePageKeepTheDialogOpen) {
  struct TCase {
    const char* Edit1;
    const char* Edit2;
    const char16_t* Message;
  };
  const TCase cases[] = {
      {"edtMarginTop", "edtMarginBottom",
       u"The top/bottom margins are too large for the page height in some sections."},
      {"edtMarginLeft", "edtMarginRight",
       u"The left/right margins are too large for the page height in some sections."},
  };
  Load(SectionsRtf({LetterPortrait}));
  const std::string before = Dump();
  for (const TCase& c : cases) {
    // Warnings pile up over several dialogs, so each case starts with an empty list to make the
    // count of one its own.
    Messages.Warnings.clear();
    EXPECT_EQ(Show([&](TForm& AForm) {
                // Top and bottom add up to 5.5 + 5.5 = 11 inches, exactly the page height, so
                // margins that leave no room at all are refused too. Left and right, also 11
                // inches, exceed the 8.5 inch width. Each case opens a new dialog, so the first
                // pair of margins is gone by the second.
                Type(AForm, c.Edit1, "5.5\"");
                Type(AForm, c.Edit2, "5.5\"");
                PressOk(AForm);
              }),
              mrCancel);
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(Messages.Warnings.front(), c.Message);
  }
  // Compared once after both cases: neither refused OK may have written its margins.
  EXPECT_EQ(Dump(), before);
}

} // namespace
} // namespace zendrel::test
