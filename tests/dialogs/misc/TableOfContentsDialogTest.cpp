// The Table of Contents dialog on a real editor control, opened through the
// show-TOC command over a TOC field and run by the scripted runner: what it
// reads from the field's switches and what OK writes back.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <ostream>
#include <vector>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/TableOfContentsForm.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/DialogCommands.h"
// clang-format on
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Builds a TOC field in a live editor, lets a script work the modal dialog, then compares the
// field's code with the expected switches. Toc inserts the field, puts the caret in it and clears
// the history; Open runs the command at that caret and returns once the dialog has closed. A
// history count taken afterwards therefore covers what the dialog recorded. Code and Result read
// field 0, so a test keeps one field in the document at a time. Preview reads another model, the
// one inside the dialog, and has to be called from a script while the form exists.
class TableOfContentsDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override { RegisterMiscDialogForms(); }
  void TearDown() override { UnregisterMiscDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  // A TOC field of the code with the result "entries", the caret in it.
  void Toc(const String& ACode) {
    Model()->BeginUpdate();
    Main()->InsertText(0, ACode + u"entries", false);
    // The code's length is where the result begins. For "TOC \h ", which has 7 characters, the
    // inserted text holds the code at 0-6 and "entries" at 7-13.
    const int32_t resultStart = static_cast<int32_t>(ACode.size());
    // The 7 is the length of "entries" and has to change along with that text.
    Main()->CreateFieldWithResult(0, resultStart, 7, false);
    Model()->Selection()->SetStart(resultStart + 3);
    Model()->Selection()->SetEnd(resultStart + 3);
    Model()->EndUpdate();
    // Drops the undo items of the setup, so that a count of 0 or 1 later speaks for the dialog
    // alone.
    Model()->History()->Clear();
  }
  String Code() const {
    TdxField* field = Main()->Fields()->GetItem(0);
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), field->Code().Start()),
        TdxDocumentModelPosition::FromRunStart(Main(), field->Code().End()));
  }
  // Starts after the run that closes the code and stops before the run that ends the result, so
  // neither mark is in the text.
  String Result() const {
    TdxField* field = Main()->Fields()->GetItem(0);
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), field->Code().End()),
        TdxDocumentModelPosition::FromRunStart(Main(), field->Result().End()));
  }
  void Open(const std::function<void(TdxRichEditTableOfContentsForm&)>& AScript) {
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditTableOfContentsForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    TdxShowTOCFormCommand(&Control).Execute();
    // Catches a command that opened no dialog, in which case the script and its checks would have
    // been skipped silently.
    EXPECT_EQ(runner.RunCount(), 1);
  }
  // Sets the value and then calls the change handler by hand, so the form reacts as it would to an
  // edit; an unset handler is skipped.
  static void Levels(TdxRichEditTableOfContentsForm& AForm, int32_t ALevels) {
    AForm.spEditShowLevels->SetValue(ALevels);
    if (AForm.spEditShowLevels->OnChange)
      AForm.spEditShowLevels->OnChange();
  }

  TdxRichEditControl Control;
  test::RecordingMessages Messages;
};

TEST_F(TableOfContentsDialogTest, HyperlinksOpenAsTheyAreAndOkWithoutChangesLeavesTheField) {
  Toc(u"TOC \\h ");
  Open([](TdxRichEditTableOfContentsForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Table of Contents");
    EXPECT_TRUE(AForm.cbUseHyperlinks->isChecked());
    EXPECT_TRUE(AForm.cbShowPageNumbers->isChecked());
    EXPECT_TRUE(AForm.cbRightAlignPageNumbers->isChecked());
    // The code has no \o switch, and the dialog shows that as 9 levels.
    EXPECT_EQ(AForm.spEditShowLevels->Value(), std::optional<int32_t>(9));
    test::SaveScreenshot(AForm, "table-of-contents.png");
    // Two clicks bring the box back to where it was. OK then finds nothing to change, although the
    // controls were touched, and records no undo item.
    AForm.cbShowPageNumbers->click();
    EXPECT_FALSE(AForm.cbRightAlignPageNumbers->isEnabled());
    AForm.cbShowPageNumbers->click();
    AForm.OkButton()->click();
  });
  EXPECT_EQ(Code(), u"TOC \\h ");
  EXPECT_EQ(Result(), u"entries");
  EXPECT_EQ(Model()->History()->Count(), 0);
}

TEST_F(TableOfContentsDialogTest, LevelsAreWrittenAsAnUnquotedRangeAndNineRemoveIt) {
  Toc(u"TOC \\h ");
  Open([](TdxRichEditTableOfContentsForm& AForm) {
    Levels(AForm, 3);
    AForm.OkButton()->click();
  });
  // The new switch goes after the existing \h, and the rewritten code no longer ends in a space.
  EXPECT_EQ(Code(), u"TOC \\h \\o 1-3");
  EXPECT_EQ(Model()->History()->Count(), 1);
  Open([](TdxRichEditTableOfContentsForm& AForm) {
    EXPECT_EQ(AForm.spEditShowLevels->Value(), std::optional<int32_t>(3));
    // 9 is also what a field without \o shows, so choosing it takes the switch out instead of
    // writing 1-9.
    Levels(AForm, 9);
    EXPECT_EQ(AForm.TocController()->ShowLevels(), 9);
    AForm.OkButton()->click();
  });
  // Still one field: the dialog rewrote the existing one and did not insert another.
  EXPECT_EQ(Main()->Fields()->Count(), 1);
  EXPECT_EQ(Code(), u"TOC \\h");
}

TEST_F(TableOfContentsDialogTest, TheFieldsOwnSwitchesAreReadAndRewritten) {
  // Levels and PageNumbers are what the dialog must show on opening, Written is the code after OK.
  // Edit may be null, which means OK is pressed with nothing touched; as a plain function pointer
  // it takes lambdas without captures.
  struct TCase {
    const char16_t* Code;
    int32_t Levels;
    bool PageNumbers;
    void (*Edit)(TdxRichEditTableOfContentsForm&);
    const char16_t* Written;
  };
  // The range 2-4 spans three levels (4 - 2 + 1) and is written back as 1-3. An upper bound of
  // 1000000 is held to 9, which needs no switch, so TOC alone remains. \n 1-2 turns page numbers
  // off and loses its range. Turning right alignment off writes \p with a single space as the
  // separator.
  const TCase cases[] = {
      {u"TOC \\o \"2-4\" ", 3, true, nullptr, u"TOC \\o 1-3"},
      {u"TOC \\o 1-1000000 ", 9, true, nullptr, u"TOC"},
      {u"TOC \\n 1-2 ", 9, false, nullptr, u"TOC \\n"},
      {u"TOC ", 9, true,
       [](TdxRichEditTableOfContentsForm& AForm) { AForm.cbRightAlignPageNumbers->click(); },
       u"TOC \\p \" \""},
  };
  for (const TCase& c : cases) {
    // Names the field code in a failure message, since the cases share the same checks.
    SCOPED_TRACE(QString::fromStdU16String(c.Code).toStdString());
    Main()->DocumentModel()->BeginUpdate();
    // Empties the document between cases. Without it the field of the previous case would stay
    // behind and field 0 might not be the one under test.
    Main()->DeleteContent(0, Main()->DocumentEndLogPosition(), true);
    Main()->DocumentModel()->EndUpdate();
    Toc(c.Code);
    Open([&](TdxRichEditTableOfContentsForm& AForm) {
      EXPECT_EQ(AForm.spEditShowLevels->Value(), std::optional<int32_t>(c.Levels));
      EXPECT_EQ(AForm.cbShowPageNumbers->isChecked(), c.PageNumbers);
      if (c.Edit)
        c.Edit(AForm);
      AForm.OkButton()->click();
    });
    // Three cases change the code without any edit, as their switches are not in the form the
    // dialog writes; compare "TOC \h ", which OK leaves as it is.
    EXPECT_EQ(Code(), c.Written);
  }
}

// What the preview shows of each level: its text, style and indent, and
// its own tab stops.
struct TPreviewParagraph {
  String Text;
  String Style;
  // In the preview model's units, as are the expected values, which are converted with that
  // model's converter.
  int32_t LeftIndent;
  std::vector<TdxTabInfo> Tabs;
  // Compares all the members, tabs included, so that whole vectors of paragraphs can be matched in
  // one check.
  bool operator==(const TPreviewParagraph&) const = default;
};

// Lets the test framework print readable paragraphs when a comparison fails; tabs appear as
// position, alignment and leader numbers.
std::ostream& operator<<(std::ostream& AStream, const TPreviewParagraph& AValue) {
  AStream << QString::fromStdU16String(AValue.Text).toStdString() << " / "
          << QString::fromStdU16String(AValue.Style).toStdString() << " / " << AValue.LeftIndent;
  for (const TdxTabInfo& tab : AValue.Tabs)
    AStream << " / tab " << tab.Position() << " " << static_cast<int>(tab.Alignment()) << " "
            << static_cast<int>(tab.Leader());
  return AStream;
}

// Takes a fresh snapshot on each call, so a script can compare again after each click. The form's
// preview control owns the model that is read here.
std::vector<TPreviewParagraph> Preview(TdxRichEditTableOfContentsForm& AForm) {
  TdxDocumentModel* model = AForm.PreviewRichEditControl->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  std::vector<TPreviewParagraph> result;
  for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i) {
    TdxSimpleParagraph* paragraph = main->Paragraphs()->GetItem(i);
    TPreviewParagraph item;
    // The end position is one short of the paragraph's length, which leaves out the paragraph
    // mark. "Heading1\t\t1" is 11 characters in a paragraph of 12.
    item.Text = main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, i),
                                   TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                       main, paragraph->LogPosition() + paragraph->Length() - 1));
    item.Style = paragraph->ParagraphStyle()->StyleName();
    item.LeftIndent = paragraph->LeftIndent();
    // The caller owns the returned tab list; its entries are copied into the item before it goes
    // away.
    std::unique_ptr<TdxTabFormattingInfo> tabs = paragraph->GetOwnTabs();
    for (int32_t k = 0; k < tabs->Count(); ++k)
      item.Tabs.push_back(tabs->GetItem(k));
    result.push_back(item);
  }
  return result;
}

TEST_F(TableOfContentsDialogTest, ThePreviewShowsEachLevelInItsTocStyleIndentedAndTabbed) {
  Toc(u"TOC \\o 1-3 ");
  Open([](TdxRichEditTableOfContentsForm& AForm) {
    TdxSimpleRichEditControl* preview = AForm.PreviewRichEditControl;
    TdxDocumentModelUnitConverter* units = preview->DocumentModel()->UnitConverter();
    // The TOC styles indent by 221 twips a level; the preview adds 20 px.
    auto indent = [&](int32_t ALevel) {
      // Level 1 has the 20 pixels alone; level 3 adds (3 - 1) * 221 = 442 twips to them.
      return units->TwipsToModelUnits((ALevel - 1) * 221) + units->PixelsToModelUnits(20, 96.0f);
    };
    // One right-aligned, dotted stop 50 pixels short of the preview's width. The width is taken
    // before the form is shown, as is the one comparison that uses the stop.
    const std::vector<TdxTabInfo> dotted = {TdxTabInfo(
        units->PixelsToModelUnits(preview->width() - 50, 96.0f), TdxRichEditTabAlignmentType::Right,
        TdxRichEditTabLeaderType::Dots, false, false)};
    // Builds the paragraphs from their texts: index 0 becomes level 1 with style "TOC 1", and so
    // on. ATabbed says whether the dotted stop is expected on them.
    auto expected = [&](std::vector<String> ATexts, bool ATabbed) {
      std::vector<TPreviewParagraph> result;
      for (size_t i = 0; i < ATexts.size(); ++i) {
        const auto level = static_cast<int32_t>(i + 1);
        result.push_back({ATexts[i], u"TOC " + IntToStr(level), indent(level),
                          ATabbed ? dotted : std::vector<TdxTabInfo>{}});
      }
      return result;
    };
    // Right-aligned page numbers stand at the dotted stop.
    EXPECT_EQ(Preview(AForm),
              expected({u"Heading1\t\t1", u"Heading2\t\t3", u"Heading3\t\t5"}, true));
    AForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    // The picture needs finished layout, so the script waits for the window, then for the
    // formatter, and lets pending events run before it grabs the form.
    preview->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
    test::SaveScreenshot(AForm, "table-of-contents-preview.png");
    AForm.cbRightAlignPageNumbers->click();
    // Without right alignment one of the two tabs and the dotted stop go, and the number follows
    // the heading after a single tab.
    EXPECT_EQ(Preview(AForm), expected({u"Heading1\t1", u"Heading2\t3", u"Heading3\t5"}, false));
    AForm.cbShowPageNumbers->click();
    // Hiding the numbers removes the digit but leaves the tab in the text.
    EXPECT_EQ(Preview(AForm), expected({u"Heading1\t", u"Heading2\t", u"Heading3\t"}, false));
    Levels(AForm, 1);
    EXPECT_EQ(Preview(AForm), expected({u"Heading1\t"}, false));

    // Shown only: read-only with the caret at the start, and typing
    // changes nothing.
    EXPECT_TRUE(preview->InnerControlObject()->ReadOnly());
    EXPECT_FALSE(preview->ShowCaretInReadOnly());
    EXPECT_FALSE(preview->WantTabs());
    // Start and end are both 0, so the selection is empty as well as at the start.
    EXPECT_EQ(preview->DocumentModel()->Selection()->Start(), 0);
    EXPECT_EQ(preview->DocumentModel()->Selection()->End(), 0);
    // A disabled widget would ignore the keys anyway. Enabling it first makes the unchanged text
    // below evidence of the read-only state.
    preview->setEnabled(true);
    QTest::keyClicks(preview, "xyz");
    EXPECT_EQ(Preview(AForm), expected({u"Heading1\t"}, false));
    AForm.CancelButton()->click();
  });
}

TEST_F(TableOfContentsDialogTest, CancelChangesNothing) {
  Toc(u"TOC \\h ");
  Open([](TdxRichEditTableOfContentsForm& AForm) {
    // Leaves a real change pending, one that OK would have to write, so the unchanged code and
    // empty history are due to Cancel.
    AForm.cbUseHyperlinks->click();
    AForm.CancelButton()->click();
  });
  EXPECT_EQ(Code(), u"TOC \\h ");
  EXPECT_EQ(Model()->History()->Count(), 0);
}

} // namespace
} // namespace zendrel
