/*
 * Checks the content popup menu by comparing text lines: a recording adapter turns each item and
 * separator the menu adds into one string, and the tests compare those strings with expected
 * lists. Recording commands stand in for a fixed set of editor commands, so the captions are
 * identifiers and a run leaves only a log entry. The log and the set of hidden commands are static
 * and outlive a single test, so the fixture empties both before each one. A test places the
 * selection first and then builds the menu, because the items depend on what is selected. Clicking
 * is tested by handing the menu an index into its own command list.
 */
#include "engine/control/RichEditPopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/commands/Command.h"
#include "engine/commands/FloatingObjectCommands.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "platform/desktop/AICommands.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"

namespace zendrel {
namespace {

using TId = TdxRichEditCommandId;

// Kept as a function-local static because the commands are made through a plain function pointer,
// which has no room for a per-test log.
std::vector<std::string>& MenuRunLog() {
  static std::vector<std::string> log;
  return log;
}
std::set<TId>& MenuHiddenCommands() {
  static std::set<TId> hidden;
  return hidden;
}

// Stands for a command that has not landed: visible (unless listed as
// hidden) and enabled, captioned with its identifier's name, logging runs.
class MenuRecordingCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  // Keeps the address of the record, not a copy, so the record must outlive the command; the
  // entries of GMenuRecords have static storage and do.
  MenuRecordingCommand(IdxRichEditControl* AControl, const TdxRichEditCommandClass& AClass)
      : TdxRichEditMenuItemSimpleCommand(AControl), FClass(&AClass) {}
  TdxRichEditCommandId GetId() const override { return FClass->Id; }
  String GetObjectMenuCaption() override { return FClass->ClassName; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    // Read each time the state is updated, so a test may fill the hidden set at any point before
    // it builds the menu. Enabled is always set, so a "*" in the expected lines never comes from
    // one of these commands.
    AState->SetVisible(!MenuHiddenCommands().count(FClass->Id));
    AState->SetEnabled(true);
  }
  void ExecuteCore() override { MenuRunLog().push_back(ToUtf8(FClass->ClassName)); }

private:
  const TdxRichEditCommandClass* FClass;
};

std::unique_ptr<TdxRichEditCommand>
CreateMenuRecordingCommand(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl) {
  return std::make_unique<MenuRecordingCommand>(AControl, AClass);
}

// One name supplies both the identifier and the caption: CutSelection becomes TId::CutSelection
// and u"CutSelection", the empty u"" making the joined literal UTF-16. Menu lines and log entries
// therefore match the enumerator's spelling.
#define ZENDREL_MENU_RECORD(Name)                                                                  \
  { TId::Name, u"" #Name, &CreateMenuRecordingCommand }
const TdxRichEditCommandClass GMenuRecords[] = {
    ZENDREL_MENU_RECORD(EditHyperlink),         ZENDREL_MENU_RECORD(OpenHyperlink),
    ZENDREL_MENU_RECORD(RemoveHyperlink),       ZENDREL_MENU_RECORD(UpdateField),
    ZENDREL_MENU_RECORD(ToggleFieldCodes),      ZENDREL_MENU_RECORD(CutSelection),
    ZENDREL_MENU_RECORD(CopySelection),         ZENDREL_MENU_RECORD(PasteSelection),
    ZENDREL_MENU_RECORD(IncreaseIndent),        ZENDREL_MENU_RECORD(DecreaseIndent),
    ZENDREL_MENU_RECORD(ShowFontForm),          ZENDREL_MENU_RECORD(ShowParagraphForm),
    ZENDREL_MENU_RECORD(CreateBookmark),        ZENDREL_MENU_RECORD(CreateHyperlink),
    ZENDREL_MENU_RECORD(ShowTOCForm),           ZENDREL_MENU_RECORD(IgnoreMisspelling),
    ZENDREL_MENU_RECORD(IgnoreAllMisspellings), ZENDREL_MENU_RECORD(AddWordToDictionary),
    ZENDREL_MENU_RECORD(CheckSpelling),
};
#undef ZENDREL_MENU_RECORD

// Lists what the menu would show: an item by its caption ("*" when
// disabled), "-" a separator, a submenu's items indented under it.
class RecordingMenuAdapter : public IdxPopupMenuAdapter {
public:
  explicit RecordingMenuAdapter(std::vector<std::string>& ALines) : FLines(ALines) {}
  void Clear() override {
    FLines.clear();
    FDepth.clear();
  }
  // An item's handle is its index in FDepth, which is how a child finds its parent's depth. A
  // top-level item has depth 0 and no indent; its child has depth 1 and two spaces, a grandchild
  // depth 2 and four. The handle is taken after the push, hence the minus one.
  TItem AddItem(const String& ACaption, int32_t, bool AEnabled, int32_t, TItem AParent,
                bool) override {
    const int depth = AParent == TopLevel ? 0 : FDepth[AParent] + 1;
    FLines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + ToUtf8(ACaption) +
                     (AEnabled ? "" : "*"));
    FDepth.push_back(depth);
    return static_cast<TItem>(FDepth.size()) - 1;
  }
  void SetChecked(TItem, bool) override {}
  // A separator gets no entry in FDepth, so it never shifts the handles of later items. Its indent
  // is two spaces under any parent, whatever the depth.
  void AddSeparator(TItem AParent) override { FLines.push_back(AParent == TopLevel ? "-" : "  -"); }
  void Popup(const TPoint&) override {}

private:
  std::vector<std::string>& FLines;
  std::vector<int> FDepth;
};

// Opens the protected custom-menu hooks to a test through a flag. It is off by default, so the
// other tests get the built-in items.
class CustomContentMenu : public TdxRichEditContentPopupMenu {
public:
  using TdxRichEditContentPopupMenu::TdxRichEditContentPopupMenu;
  bool Custom = false;

protected:
  bool HasCustomPopupMenu() override { return Custom; }
  void AddCustomPopupMenuItems() override {
    Adapter()->AddItem(u"Own item", -1, true, -1, IdxPopupMenuAdapter::TopLevel, false);
  }
};

struct RichEditPopupMenuTest : ::testing::Test {
  test::HeadlessControl Control;
  // Declared before Menu because the menu's adapter holds a reference to it: members are destroyed
  // in reverse order, so the menu goes first.
  std::vector<std::string> Lines;
  std::unique_ptr<CustomContentMenu> Menu;

  RichEditPopupMenuTest() {
    for (const TdxRichEditCommandClass& record : GMenuRecords)
      Control.Control->RegisterCommand(record);
    Menu = std::make_unique<CustomContentMenu>(Control.Control.get(),
                                               std::make_unique<RecordingMenuAdapter>(Lines));
    MenuHiddenCommands().clear();
    MenuRunLog().clear();
    // "one two three four": hyperlinks over "two" and "four".
    Main()->InsertText(0, u"one two three four", false);
    // The later range is linked first: a field adds characters of its own, so linking "two" at 4
    // first would move "four" away from 14.
    Main()->CreateHyperlink(14, 4, Link(u"http://b"), false);
    Main()->CreateHyperlink(4, 3, Link(u"http://a"), false);
  }
  static std::unique_ptr<TdxHyperlinkInfo> Link(const String& AUri) {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(AUri);
    return info;
  }
  TdxPieceTable* Main() const { return Control.Control->DocumentModel()->MainPieceTable(); }
  // Equal ends give a caret, different ends a range. Both are set inside one update, so the model
  // is not left to react to a half-changed selection.
  void Select(int32_t AStart, int32_t AEnd) {
    TdxDocumentModel* model = Control.Control->DocumentModel();
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    model->EndUpdate();
  }
  // The log position of a text in the main piece table's plain text.
  int32_t Find(const String& AText) const {
    const String text =
        Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
                             TdxDocumentModelPosition::FromDocumentEnd(Main()));
    return static_cast<int32_t>(text.find(AText));
  }
  // Returns a copy, so a list kept from one build stays as it was when the menu is built again
  // over the same Lines.
  std::vector<std::string> Build() {
    Menu->Initialize();
    return Lines;
  }
};

using TLines = std::vector<std::string>;

// The lines shared by the plain and the hyperlink menus, up to the last item, which differs and is
// added by each test. The two separators in a row are expected: separators are listed even when no
// item stands between them.
const TLines GMenuTail = {"CutSelection",
                          "CopySelection",
                          "PasteSelection",
                          "-",
                          "-",
                          "IncreaseIndent",
                          "DecreaseIndent",
                          "-",
                          "ShowFontForm",
                          "ShowParagraphForm",
                          "-",
                          "CreateBookmark"};

TEST_F(RichEditPopupMenuTest, PlainTextGivesTheEditingItemsAndCreateHyperlink) {
  Select(0, 0);
  TLines expected = GMenuTail;
  expected.push_back("CreateHyperlink");
  EXPECT_EQ(Build(), expected);
}

TEST_F(RichEditPopupMenuTest, AHyperlinkBringsItsItemsFirstAndShowTocFormForCreateHyperlink) {
  // "wo" occurs only in "two", so the caret lands one character into that word, within the
  // hyperlink. The assertion also stops the test if the text is not found.
  const int32_t inside = Find(u"wo");
  ASSERT_GT(inside, 0);
  Select(inside, inside);
  TLines expected = {"EditHyperlink", "OpenHyperlink", "RemoveHyperlink", "-"};
  expected.insert(expected.end(), GMenuTail.begin(), GMenuTail.end());
  expected.push_back("ShowTOCForm");
  EXPECT_EQ(Build(), expected);
}

TEST_F(RichEditPopupMenuTest, ASelectionOverTwoUnrelatedFieldsGivesNoFieldItems) {
  // The whole document takes in both hyperlinks, and neither contains the other, so there is no
  // single field to choose.
  Select(0, Main()->DocumentEndLogPosition());
  EXPECT_EQ(TdxRichEditContentPopupMenu::GetSelectedField(Control.Control.get()), nullptr);
  EXPECT_EQ(Build().front(), "CutSelection");
}

TEST_F(RichEditPopupMenuTest, AFieldWhoseCodeHidesJustBeforeTheCaretIsTheSelectedField) {
  // "ab {PAGE} cd": the field's code shows nothing and its result is empty.
  Main()->InsertText(0, u"ab PAGE cd", false);
  TdxField* field = Main()->CreateField(3, 4, false);
  // Looked up after the field is made, since creating it moves the text behind it.
  const int32_t after = Find(u" cd");
  Select(after, after);
  EXPECT_EQ(TdxRichEditContentPopupMenu::GetSelectedField(Control.Control.get()), field);
  const TLines lines = Build();
  EXPECT_EQ(TLines(lines.begin(), lines.begin() + 3),
            (TLines{"UpdateField", "ToggleFieldCodes", "-"}));
}

TEST_F(RichEditPopupMenuTest, AnInvisibleCommandLeavesNoItemButTheSeparatorsAround) {
  Select(0, 0);
  MenuHiddenCommands() = {TId::IncreaseIndent, TId::DecreaseIndent, TId::CopySelection};
  // With both indent commands hidden, the separator after them joins the two before them, giving
  // three in a row.
  EXPECT_EQ(Build(), (TLines{"CutSelection", "PasteSelection", "-", "-", "-", "ShowFontForm",
                             "ShowParagraphForm", "-", "CreateBookmark", "CreateHyperlink"}));
}

TEST_F(RichEditPopupMenuTest, ClickingAnItemRunsItsCommand) {
  Select(0, 0);
  Build();
  const auto& commands = Menu->Commands();
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i]->GetId() == TId::PasteSelection)
      Menu->ExecuteMenuCommand(static_cast<int32_t>(i));
  // The log holds exactly one entry, which also shows that building the menu runs none of the
  // recording commands.
  EXPECT_EQ(MenuRunLog(), (std::vector<std::string>{"PasteSelection"}));
  EXPECT_EQ(TdxRichEditCustomPopupMenu::GetImageIndex(TId::PasteSelection), 4);
  EXPECT_EQ(TdxRichEditCustomPopupMenu::GetImageIndex(TId::AI), 47);
  EXPECT_EQ(TdxRichEditCustomPopupMenu::GetImageIndex(TId::ShowTOCForm), -1);
}

TEST_F(RichEditPopupMenuTest, ACustomMenuKeepsOnlyTheSpellingAndItsOwnItems) {
  const int32_t inside = Find(u"wo");
  Select(inside, inside);
  Menu->Custom = true;
  EXPECT_EQ(Build(), (TLines{"Own item"}));
}

TEST_F(RichEditPopupMenuTest, AMisspelledWordOffersItsSuggestionsThenTheAskedItems) {
  test::WordListSpellChecker checker{{u"one", u"two", u"three", u"four", u"zebra", u"zoo"}};
  Main()->InsertText(0, u"zork xqq ", false);
  Select(0, 0);
  // A rendering pass comes before the lookup, and the assertion confirms that "zork" is marked
  // before any menu is built from it.
  Control.Control->BeginDocumentRendering();
  Control.Control->EndDocumentRendering();
  ASSERT_NE(Main()->SpellCheckerManager()->MisspelledIntervals()->FindInterval(1), nullptr);
  Select(1, 1);
  TLines lines = Build();
  EXPECT_EQ(
      TLines(lines.begin(), lines.begin() + 12),
      (TLines{"-", "zebra", "zoo", "-", "IgnoreMisspelling", "IgnoreAllMisspellings",
              "AddWordToDictionary", "-", "AutoCorrect", "  zebra", "  zoo", "CheckSpelling"}));

  // Position 6 is inside "xqq", which fills 5 to 7. Having no suggestions yields a disabled
  // placeholder, hence the "*".
  Select(6, 6);
  lines = Build();
  EXPECT_EQ(TLines(lines.begin(), lines.begin() + 3),
            (TLines{"-", "(no spelling suggestions)*", "-"}));

  // At most the checker's number of suggestions, and only the items its
  // options ask for.
  checker.MaxSuggestions = 1;
  checker.MenuItems.IgnoreAll = false;
  checker.MenuItems.AddToDictionary = false;
  checker.MenuItems.Spelling = false;
  Select(1, 1);
  lines = Build();
  // The limit of one drops "zoo" from both the top list and the AutoCorrect submenu. With
  // CheckSpelling off, CutSelection follows the submenu directly, with no separator between.
  EXPECT_EQ(TLines(lines.begin(), lines.begin() + 8),
            (TLines{"-", "zebra", "-", "IgnoreMisspelling", "-", "AutoCorrect", "  zebra",
                    "CutSelection"}));

  // The AutoCorrect item replaces the word and remembers the replacement.
  const auto& commands = Menu->Commands();
  // Only one suggestion is left, so the first AutoCorrect command found is the one for "zebra".
  // Its distance from the beginning is the index that ExecuteMenuCommand expects.
  auto autoCorrect = std::find_if(commands.begin(), commands.end(), [](const auto& ACommand) {
    return ACommand->GetId() == TId::AutoCorrectMisspelling;
  });
  ASSERT_NE(autoCorrect, commands.end());
  Menu->ExecuteMenuCommand(static_cast<int32_t>(autoCorrect - commands.begin()));
  EXPECT_EQ(checker.Replacements[u"zork"], u"zebra");
  EXPECT_EQ(Find(u"zebra xqq"), 0);
}

TEST_F(RichEditPopupMenuTest, ASelectedFloatingObjectBringsItsSubmenusWhileEditable) {
  Select(0, 0);
  TdxInsertTextBoxCommand(&Control.Owner).Execute();
  Select(0, 1);
  // Compares whole lines, so "  Square" matches only an item one level down, not a top-level one.
  auto has = [](const TLines& ALines, const char* AItem) {
    return std::find(ALines.begin(), ALines.end(), AItem) != ALines.end();
  };
  TLines lines = Build();
  EXPECT_TRUE(has(lines, "Wrap Text"));
  EXPECT_TRUE(has(lines, "  Square"));
  EXPECT_TRUE(has(lines, "Send to Back"));
  // Read-only: the heads are off, so they do not show at all.
  Control.Control->SetReadOnly(true);
  lines = Build();
  EXPECT_FALSE(has(lines, "Wrap Text"));
  EXPECT_FALSE(has(lines, "  Square"));
}

class MenuChatClient : public IdxAIChatClient {
public:
  String Ask(const String&, const String& AText, const TdxAIChatOptions*) override { return AText; }
};

TEST_F(RichEditPopupMenuTest, TheAIAssistantAppearsOnlyWithAChatClientAndItsCommands) {
  TdxAICommand fix(u"fix", u"Fix Spelling");
  TdxAICommand shorter(u"shorten", u"Make Shorter", u"Rewrite");
  TdxAICommand longer(u"expand", u"Make Longer", u"Rewrite");
  // The registry is static, so its contents would reach later tests. A destructor does the cleanup
  // because a failed ASSERT returns early. It is declared after the three commands, so they still
  // exist when it unregisters them, and it walks a copy because unregistering changes the
  // registry.
  struct TUnregister {
    ~TUnregister() {
      for (TdxAICommand* command : std::vector<TdxAICommand*>(TdxAIRegistry::Commands()))
        TdxAIRegistry::UnregisterCommand(command);
      TdxAIRegistry::SetChatClient(nullptr);
    }
  } unregister;
  const TLines plain = Build();
  for (TdxAICommand* command : {&fix, &shorter, &longer})
    TdxAIRegistry::RegisterCommand(command);
  EXPECT_EQ(Build(), plain) << "no chat client, no entry";

  MenuChatClient client;
  TdxAIRegistry::SetChatClient(&client);
  TLines lines = Build();
  ASSERT_GE(lines.size(), plain.size() + 5);
  // The two commands with the category "Rewrite" share one submenu and sit at depth 2, while "Fix
  // Spelling", which has none, stays directly under the entry. The size assertion above keeps
  // end() - 5 within the list.
  EXPECT_EQ(TLines(lines.end() - 5, lines.end()),
            (TLines{"AI Assistant", "  Fix Spelling", "  Rewrite", "    Make Shorter",
                    "    Make Longer"}));
}

} // namespace
} // namespace zendrel
