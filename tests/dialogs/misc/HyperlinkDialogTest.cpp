// The Hyperlink dialog on a real editor control, opened through the
// show-hyperlink command and run by the scripted runner: the mode and
// address it opens with, what OK writes into the link, and the text it may
// or may not replace.
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <filesystem>
#include <functional>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/HyperlinkDialogForm.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/HyperlinkCommands.h"
// clang-format on
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Opens the dialog through its command, lets a script fill in the form and then reads the link
// from the document's first field. Edit, Fill and Select prepare the document, while Link, Info
// and ResultOf give the field, its data and its visible text. One test uses the form controller
// without a form, to check how an address is split. The private base brings up the application
// before Control, a widget, is constructed.
class HyperlinkDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override { RegisterMiscDialogForms(); }
  void TearDown() override { UnregisterMiscDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  // Runs a change to the document in one update and drops its history, so a later count covers
  // only what the dialog did.
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  void Fill(const String& AText) {
    Edit([&] { Main()->InsertText(0, AText, false); });
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // Opens the dialog through its command; AScript acts on the form.
  void Open(const std::function<void(TdxRichEditHyperlinkDialogForm&)>& AScript) {
    // Must be in place before the command executes, as it runs the form instead of a modal loop.
    // The count below shows that AScript really had a form to work on.
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditHyperlinkDialogForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    TdxShowHyperlinkFormCommand(&Control).Execute();
    EXPECT_EQ(runner.RunCount(), 1);
  }
  // Looks at the first field only and gives null when the document has none. Info and ResultOf
  // need a field, so a test that inserts one first asserts that it exists.
  TdxField* Link() const {
    return Main()->Fields()->Count() ? Main()->Fields()->GetItem(0) : nullptr;
  }
  const TdxHyperlinkInfo* Info() const { return Main()->GetHyperlinkInfo(Link()); }
  // Starts behind the run that ends the field code and stops before the run that ends the result,
  // so neither of these marks gets into the text.
  String ResultOf(const TdxField* AField) const {
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), AField->Code().End()),
        TdxDocumentModelPosition::FromRunStart(Main(), AField->Result().End()));
  }

  TdxRichEditControl Control;
  test::RecordingMessages Messages;
};

TEST_F(HyperlinkDialogTest, AnEmptySelectionOpensOnHttpWithOkEnabled) {
  Fill(u"text ");
  // The caret stands at the end with nothing selected, so the text edit starts empty and the
  // command inserts a new link.
  Select(5, 5);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Insert Hyperlink");
    EXPECT_TRUE(AForm.rbLinkToWebPage->isChecked());
    EXPECT_EQ(AForm.edtEditAddress->text(), "http://");
    EXPECT_EQ(AForm.edtText->text(), "");
    EXPECT_TRUE(AForm.OkButton()->isEnabled());
    EXPECT_TRUE(AForm.edtEditAddress->isVisibleTo(&AForm));
    EXPECT_FALSE(AForm.cmblBookmark->isVisibleTo(&AForm));
    EXPECT_EQ(AForm.cmbTargetFrame->currentText(), ""); // no target: none shown
    EXPECT_EQ(AForm.cmbTargetFrame->itemText(0), "New window");
    test::SaveScreenshot(AForm, "hyperlink.png");
    // The part behind the hash ends up as the anchor, and the address is stored without it.
    AForm.edtEditAddress->setText("http://example.org/a#part");
    AForm.edtText->setText("Example");
    // The box shows descriptions, while the link stores frame names: this text has to come back as
    // _top.
    AForm.cmbTargetFrame->setEditText("Whole page");
    AForm.edtTooltip->setText("tip");
    AForm.OkButton()->click();
  });
  ASSERT_NE(Link(), nullptr);
  EXPECT_EQ(Info()->NavigateUri(), u"http://example.org/a");
  EXPECT_EQ(Info()->Anchor(), u"part");
  EXPECT_EQ(Info()->Target(), u"_top");
  EXPECT_EQ(Info()->ToolTip(), u"tip");
  EXPECT_EQ(ResultOf(Link()), u"Example");
  // Text and link data together make one step, so a single undo takes the whole link away.
  EXPECT_EQ(Model()->History()->Count(), 1);
}

// A network path typed in the dialog keeps its leading pair of backslashes
// when the link's code is read again, as an update or a load reads it.
TEST_F(HyperlinkDialogTest, ATypedNetworkPathKeepsItsBackslashesWhenItsCodeIsReadAgain) {
  Fill(u"text ");
  Select(0, 4);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    // With the C++ escapes resolved, the text is \\server\share\f.htm.
    AForm.edtEditAddress->setText("\\\\server\\share\\f.htm");
    AForm.OkButton()->click();
  });
  ASSERT_NE(Link(), nullptr);
  EXPECT_EQ(ToUtf8(Info()->NavigateUri()), "\\\\server\\share\\f.htm");
  // Parses the field's code anew instead of using the data the dialog stored. A backslash is an
  // escape character in field codes, so a path written there unescaped would come back changed.
  TdxFieldCalculatorService calculator;
  std::unique_ptr<TdxCalculatedFieldBase> parsed = calculator.ParseField(Main(), Link());
  auto* link = dynamic_cast<TdxHyperlinkField*>(parsed.get());
  ASSERT_NE(link, nullptr);
  // Update writes what was parsed into the link's data, which the next check then reads. The
  // parsed object owns link and has to live until here.
  Edit([&] { link->Update(Main(), TdxMailMergeDataMode::None, Link()); });
  EXPECT_EQ(ToUtf8(Info()->NavigateUri()), "\\\\server\\share\\f.htm");
  EXPECT_EQ(ResultOf(Link()), u"text");
}

TEST_F(HyperlinkDialogTest, TheAddressIsSplitAtItsLastHashUnlessItStandsAtAnEnd) {
  struct TCase {
    const char16_t* Typed;
    const char16_t* Uri;
    const char16_t* Anchor;
  };
  // Of two hashes the last one splits: b#c stays in the address and d becomes the anchor. A hash
  // at the very start or end splits nothing, and blanks around the address are dropped.
  const TCase cases[] = {
      {u"http://a/b#c#d", u"http://a/b#c", u"d"},
      {u"#top", u"#top", u""},
      {u"http://a/b#", u"http://a/b#", u""},
      {u"  http://a/  ", u"http://a/", u""},
  };
  for (const TCase& c : cases) {
    // Each case gets a new info, so no anchor from the case before can remain in it.
    TdxHyperlinkInfo info;
    TdxHyperlinkFormControllerParameters parameters(&Control, &info, nullptr);
    TdxRichEditHyperlinkFormController controller(&parameters);
    controller.SetNavigateUri(c.Typed);
    controller.ApplyChanges();
    EXPECT_EQ(info.NavigateUri(), c.Uri);
    EXPECT_EQ(info.Anchor(), c.Anchor);
    EXPECT_FALSE(info.Visited());
  }
}

TEST_F(HyperlinkDialogTest, AnAnchorNamingABookmarkOpensOnItAndNoneDisablesOk) {
  Fill(u"one two three");
  // The bookmarks are set on "one" and "three" before "two" becomes a link, because the field code
  // inserted with the link shifts the positions behind it.
  Edit([&] {
    Main()->CreateBookmarkCore(0, 3, u"start", false);
    Main()->CreateBookmarkCore(8, 5, u"end", false);
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetAnchor(u"end");
    info->SetTarget(u"_parent");
    Main()->CreateHyperlink(4, 3, std::move(info), false);
  });
  // The link starts at 4, so this caret is inside it, and the command edits that link instead of
  // inserting one.
  Select(5, 5);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Edit Hyperlink");
    EXPECT_TRUE(AForm.rbLinkToDocument->isChecked());
    EXPECT_EQ(AForm.cmblBookmark->currentText(), "end");
    EXPECT_EQ(AForm.cmblBookmark->itemText(0), "<None>");
    EXPECT_EQ(AForm.cmbTargetFrame->currentText(), "Parent frame");
    EXPECT_TRUE(AForm.OkButton()->isEnabled());
    // A link into the document needs a bookmark as its target. Neither the entry for none nor a
    // text that names no bookmark provides one, so OK goes off in both cases.
    AForm.cmblBookmark->setCurrentIndex(0);
    EXPECT_FALSE(AForm.OkButton()->isEnabled());
    AForm.cmblBookmark->setEditText("nothing");
    EXPECT_FALSE(AForm.OkButton()->isEnabled());
    AForm.cmblBookmark->setCurrentIndex(2); // sorted: end, start
    EXPECT_EQ(AForm.cmblBookmark->currentText(), "start");
    AForm.OkButton()->click();
  });
  EXPECT_EQ(Info()->Anchor(), u"start");
  EXPECT_EQ(Info()->NavigateUri(), u"");
  // The target was not touched in the dialog and must survive the way from _parent to its
  // description and back.
  EXPECT_EQ(Info()->Target(), u"_parent");
}

TEST_F(HyperlinkDialogTest, AClearedTextBecomesTheAddressAndCancelChangesNothing) {
  Fill(u"one two three");
  Select(4, 7);
  const std::string before = DumpDocumentModel(*Model(), true);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    EXPECT_EQ(AForm.edtText->text(), "two");
    AForm.edtEditAddress->setText("http://x/");
    AForm.CancelButton()->click();
  });
  // Cancel must leave the document as it was, which also lets the second opening start from the
  // same state.
  EXPECT_EQ(DumpDocumentModel(*Model(), true), before);
  EXPECT_EQ(Model()->History()->Count(), 0);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    AForm.edtEditAddress->setText("http://x/");
    // A link without text could not be seen or clicked, so the address takes its place.
    AForm.edtText->clear();
    AForm.OkButton()->click();
  });
  ASSERT_NE(Link(), nullptr);
  EXPECT_EQ(ResultOf(Link()), u"http://x/");
}

TEST_F(HyperlinkDialogTest, ASelectionOverTwoParagraphsIsWrappedUntouched) {
  // "first" takes 0 to 5, the paragraph mark stands at 5 and "second" starts at 6. The selection
  // from 2 to 9 thus covers "rst", the mark and "sec".
  Edit([&] {
    Main()->InsertText(0, u"first", false);
    Main()->InsertParagraph(5, false);
    Main()->InsertText(6, u"second", false);
  });
  Select(2, 9);
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    // This is a notice and not the selected text. The edit is disabled, and OK must not write the
    // notice into the document.
    EXPECT_EQ(AForm.edtText->text(), "Selection in document");
    EXPECT_FALSE(AForm.edtText->isEnabled());
    AForm.edtEditAddress->setText("http://x/");
    AForm.OkButton()->click();
  });
  ASSERT_NE(Link(), nullptr);
  // The paragraph mark is still inside the link and reads as \r\n in plain text.
  EXPECT_EQ(ResultOf(Link()), u"rst\r\nsec");
}

TEST_F(HyperlinkDialogTest, ItsCaptionsAreTheDialogsOwnAndFollowATranslation) {
  // Set before the dialog opens, so that the form is created with it, and reset at the end because
  // other dialogs use the same text.
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  Fill(u"x");
  Open([](TdxRichEditHyperlinkDialogForm& AForm) {
    EXPECT_EQ(AForm.OkButton()->text(), "&Jawohl");
    EXPECT_EQ(AForm.rbLinkToWebPage->text(), "Existing file or web page");
    EXPECT_EQ(AForm.rbLinkToDocument->text(), "Place in this document");
    EXPECT_EQ(AForm.liAddress->text(), "Address:");
  });
  ResetResString(sdxRichEditDialogButtonOK);
}

} // namespace
} // namespace zendrel
