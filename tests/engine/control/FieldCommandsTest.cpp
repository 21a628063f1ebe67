// The field commands on a real inner control: the code Create Field makes
// and where it leaves the caret, which fields Update Fields reaches, the
// page fields' place in headers, merge-field codes, and Show All Field
// Codes over every piece table; opening and removing a hyperlink field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/RichEditView.h"
#include "platform/io/UrlOpener.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel {
namespace {

// Text is given in a small markup in which "{code|result}" becomes a field whose opening mark,
// separator and closing mark take one position each. The history is cleared once the text is
// written, so a Count() of 1 later in a test means that the command under test made exactly one
// undo step.
struct FieldCommandsFixture {
  explicit FieldCommandsFixture(const String& AText) {
    Edit([&] { test::WriteFields(Main(), 0, AText); });
    Model()->History()->Clear();
  }
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  // The main text's field AIndex becomes a hyperlink to an address.
  void MakeHyperlink(int32_t AIndex) const {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(u"http://example.org/");
    Main()->HyperlinkInfos()->Add(AIndex, std::move(info));
  }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  void Select(int32_t AStart, int32_t AEnd) {
    Edit([&] {
      Selection()->SetStart(AStart);
      Selection()->SetEnd(AEnd);
    });
  }
  // A fresh state is filled by the command and turned into letters: a capital V means visible and
  // a capital E enabled. "VEc" is thus a usable command, "Vec" one that is shown but off, and
  // "vec" one that is hidden.
  static std::string State(TdxCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  TdxSection* FirstSection() const { return static_cast<TdxSection*>((*Model()->Sections())[0]); }
  TdxPieceTable* AddHeader(const String& AText) {
    TdxSection* section = FirstSection();
    Edit([&] { section->Headers()->Add(TdxRichEditHeaderFooterType::Odd); });
    auto* header = static_cast<TdxPieceTable*>(
        section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
    Edit([&] { test::WriteFields(header, 0, AText); });
    return header;
  }
  // The view is switched first because the draft view edits no header. The check at the end
  // matters to what follows, as commands act on the active piece table; being an ASSERT inside a
  // helper, it leaves the helper but not the calling test.
  void EnterHeader(TdxPieceTable* AHeader) {
    Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    TdxChangeActivePieceTableCommand(Rich(), AHeader, FirstSection(), 0).Execute();
    ASSERT_EQ(Model()->ActivePieceTable(), AHeader);
  }

  test::HeadlessControl Control;
};

// The text between the field's code marks.
String CodeOf(TdxPieceTable* APieceTable, const TdxField* AField) {
  // The bounds of Code() are run indices of the marks themselves. Reading from the end of the
  // opening mark's run to the start of the separator's run leaves both marks out of the text.
  return APieceTable->GetPlainText(
      TdxDocumentModelPosition::FromRunEnd(APieceTable, AField->Code().Start()),
      TdxDocumentModelPosition::FromRunStart(APieceTable, AField->Code().End()));
}

TEST(FieldCommandsTest, CreateFieldTakesTwoSpacesOrTheSelectionAsItsCode) {
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    String Code;
    int32_t Caret;
  };
  // With nothing selected the field's mark lands at 10 and the two spaces at 11 and 12, so a caret
  // at 12 stands between the spaces, ready for typing. With "DATE" selected the caret goes to 11,
  // right behind the opening mark. Drawing the selection backward changes nothing.
  const TCase cases[] = {
      {"an empty selection", 10, 10, u"  ", 12},
      {"a selection", 10, 14, u"DATE", 11},
      {"a backward selection", 14, 10, u"DATE", 11},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FieldCommandsFixture f(u"0123456789DATE tail");
    f.Select(c.Start, c.End);
    const std::string before = test::DumpModel(*f.Model());
    TdxCreateFieldCommand command(f.Rich());
    EXPECT_EQ(f.State(command), "VEc");
    command.Execute();
    ASSERT_EQ(f.Main()->Fields()->Count(), 1);
    EXPECT_EQ(CodeOf(f.Main(), f.Main()->Fields()->GetItem(0)), c.Code);
    EXPECT_EQ(f.Selection()->Start(), c.Caret);
    EXPECT_EQ(f.Selection()->End(), c.Caret);
    EXPECT_EQ(f.Model()->History()->Count(), 1);
    f.Control.Control->Undo();
    EXPECT_EQ(test::DumpModel(*f.Model()), before);
  }
}

TEST(FieldCommandsTest, CreateFieldIsOffOverPartOfAFieldAndInProtectedText) {
  // "ab{X|res}cd": the field runs from 2 to 8.
  FieldCommandsFixture f(u"ab{X|res}cd");
  // Position 4 is the separator, so this selection takes in the opening mark and the code but not
  // the rest of the field. The one from 0 to 10 further down ends behind c and holds the field
  // entirely.
  f.Select(1, 4);
  TdxCreateFieldCommand command(f.Rich());
  EXPECT_EQ(f.State(command), "Vec") << "the selection cuts the field";
  f.Select(0, 10);
  EXPECT_EQ(f.State(command), "VEc") << "the whole field can nest in a new one";
  f.Control.Control->SetReadOnly(true);
  EXPECT_EQ(f.State(command), "Vec");
}

TEST(FieldCommandsTest, CreateFieldIsOffOverASelectionFromOneCellIntoAnother) {
  // Two empty cells (their marks at 0 and 1), then "ab" at 2..3.
  FieldCommandsFixture f(u"ab");
  f.Edit([&] { f.Main()->InsertTable(0, 1, 2); });
  TdxCreateFieldCommand command(f.Rich());
  // What turns the command off is an end in another cell or outside the table. Even 0 to 1, which
  // covers just the first cell's mark, ends where the second cell starts. One command object is
  // asked throughout, so it has to read the selection at the time of the question.
  const struct {
    const char* Name;
    int32_t Start;
    int32_t End;
    const char* State;
  } cases[] = {
      {"the first cell's mark", 0, 1, "Vec"},
      {"both cells", 0, 2, "Vec"},
      {"from the second cell out of the table", 1, 3, "Vec"},
      {"in the first cell", 0, 0, "VEc"},
      {"after the table", 2, 4, "VEc"},
  };
  for (const auto& c : cases) {
    f.Select(c.Start, c.End);
    EXPECT_EQ(f.State(command), c.State) << c.Name;
  }
}

TEST(FieldCommandsTest, UpdateFieldsUpdatesEachTopLevelFieldOfTheSelectionOnce) {
  // The outer field is named by the inner one's result; "far" stands apart.
  const String text = u"{DOCVARIABLE {DOCVARIABLE n|}|} mid {DOCVARIABLE far|}";
  // The outer field runs 0..30, " mid " 31..35, the far field 36..53.
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    std::vector<String> Asked;
    std::string Shown;
  };
  // The list of names asked for shows both order and repetition. The inner field is updated first
  // and yields "m", which completes the outer field's code, and the outer one then yields "done";
  // a caret at 26 in the inner field therefore updates its outermost field. The selection from 31
  // to 36 ends where the far field begins and does not touch it. The command stays enabled even
  // then, and simply updates nothing.
  const TCase cases[] = {
      {"the caret in a nested field", 26, 26, {u"n", u"m"}, "done mid |"},
      {"a selection holding no field", 31, 36, {}, " mid |"},
      {"a selection from plain text into a field", 33, 38, {u"far"}, " mid FAR|"},
      {"a selection over both", 0, 54, {u"n", u"m", u"far"}, "done mid FAR|"},
      {"a selection ending in a field's code", 20, 50, {u"n", u"m", u"far"}, "done mid FAR|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FieldCommandsFixture f(text);
    std::vector<String> asked;
    f.Model()->CalculateDocumentVariable().Add(
        [&](void*, TdxCalculateDocumentVariableEventArgs& A) {
          asked.push_back(A.VariableName());
          const String value = A.VariableName() == u"n"   ? u"m"
                               : A.VariableName() == u"m" ? u"done"
                                                          : u"FAR";
          A.SetValue(TValue(value));
          A.SetHandled(true);
        });
    f.Select(c.Start, c.End);
    TdxUpdateFieldsCommand command(f.Rich());
    EXPECT_EQ(f.State(command), "VEc");
    command.Execute();
    EXPECT_EQ(asked, c.Asked);
    EXPECT_EQ(test::Shown(f.Main()), c.Shown);
  }
}

TEST(FieldCommandsTest, FieldAtTheCaretIsToggledAndUpdatedOrNothingHappens) {
  FieldCommandsFixture f(u"ab{DOCVARIABLE v|old}cd");
  f.Model()->CalculateDocumentVariable().Add([](void*, TdxCalculateDocumentVariableEventArgs& A) {
    A.SetValue(TValue(u"new"));
    A.SetHandled(true);
  });
  TdxField* field = f.Main()->Fields()->GetItem(0);
  f.Select(5, 5);
  // The view state is read first and compared with its opposite, so the test does not depend on
  // whether new fields start out showing codes or results.
  const bool codes = field->IsCodeView();
  TdxToggleFieldCodesCommand(f.Rich()).Execute();
  EXPECT_EQ(field->IsCodeView(), !codes);
  TdxUpdateFieldCommand(f.Rich()).Execute();
  EXPECT_EQ(test::Shown(f.Main()), "abnewcd|");
  f.Select(1, 1);
  // The dump is taken after the caret has moved, so an equal dump afterwards speaks for the
  // command alone.
  const std::string before = test::DumpModel(*f.Model());
  TdxToggleFieldCodesCommand(f.Rich()).Execute();
  EXPECT_EQ(test::DumpModel(*f.Model()), before) << "no field at the caret";
}

// An edit in front of a field moves it by the runs it adds. The batch leaves
// the move recorded, and whichever reader comes first folds it in: the
// layout worker hiding the field's code, a read of the model on the UI
// thread (while the worker may be reading the same field), or the update of
// the field at the caret. Each reader then finds the field where it is.
TEST(FieldCommandsTest, AnEditInFrontOfAFieldMovesItForEveryReaderWhicheverReadsFirst) {
  enum class TReader { Layout, Model, Update };
  // Each reader gets one run in which it comes first after the edit, on a new document, because
  // folding in the recorded move happens once. The other two then read in list order and must
  // agree with it.
  const TReader readers[] = {TReader::Layout, TReader::Model, TReader::Update};
  for (TReader first : readers) {
    SCOPED_TRACE(int(first));
    FieldCommandsFixture f(u"ab{DOCVARIABLE v|old}cd");
    f.Model()->CalculateDocumentVariable().Add([](void*, TdxCalculateDocumentVariableEventArgs& A) {
      A.SetValue(TValue(u"new"));
      A.SetHandled(true);
    });
    TdxField* field = f.Main()->Fields()->GetItem(0);
    const int32_t codeStart = field->Code().Start();
    // The layout is finished before the edit, so the worker has already seen the field at its old
    // place and would show it wrongly if the move were missed.
    f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    // Two paragraphs in front: two runs more before the field.
    f.Edit([&] {
      f.Main()->InsertParagraph(0, false);
      f.Main()->InsertParagraph(0, false);
    });
    // The lambda below captures this by reference. Once the update reader has run it becomes
    // "new", so readers that come later expect the updated text and earlier ones the old.
    String result = u"old";
    auto read = [&](TReader AReader) {
      switch (AReader) {
      case TReader::Layout: {
        // A field in code view shows its code, in braces.
        f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
        TdxRichEditDocumentLayout* layout = f.Control.Control->DocumentLayout();
        ASSERT_GT(layout->GetPageCount(), 0);
        EXPECT_EQ(TdxRichEditDocumentLayout::GetText(layout->GetPage(0).get()),
                  u"\r\rab" + (field->IsCodeView() ? String(u"{DOCVARIABLE v}") : result) +
                      u"cd\r");
        break;
      }
      case TReader::Model:
        EXPECT_EQ(field->Code().Start(), codeStart + 2);
        EXPECT_EQ(CodeOf(f.Main(), field), u"DOCVARIABLE v");
        EXPECT_EQ(test::Shown(f.Main()), "||ab" + ToUtf8(result) + "cd|");
        break;
      case TReader::Update:
        // The caret inside the code: "\n\nab{" lies before it.
        f.Select(7, 7);
        TdxUpdateFieldCommand(f.Rich()).Execute();
        result = u"new";
        EXPECT_EQ(test::Shown(f.Main()), "||abnewcd|");
        break;
      }
    };
    read(first);
    for (TReader reader : readers)
      if (reader != first)
        read(reader);
  }
}

TEST(FieldCommandsTest, ShowAllFieldCodesSwitchesHeadersAndTextBoxesToo) {
  FieldCommandsFixture f(u"a{PAGE|1}b");
  TdxPieceTable* header = f.AddHeader(u"{PAGE|1}");
  TdxTextBoxContentType* textBox = nullptr;
  f.Edit([&] {
    textBox = TdxTextBoxContentType::Create(f.Model());
    test::WriteFields(static_cast<TdxPieceTable*>(textBox->PieceTable()), 0, u"{PAGE|1}");
    TdxFloatingObjectAnchorRun* anchor = f.Main()->InsertFloatingObjectAnchor(0);
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox));
  });
  auto* box = static_cast<TdxPieceTable*>(textBox->PieceTable());
  const std::vector<TdxPieceTable*> tables{f.Main(), header, box};
  // Results come first and codes second, so the second pass has to switch the three piece tables
  // over, whatever view the fields began in.
  for (bool codes : {false, true}) {
    SCOPED_TRACE(codes ? "codes" : "results");
    std::unique_ptr<TdxRichEditCommand> command;
    if (codes)
      command = std::make_unique<TdxShowAllFieldCodesCommand>(f.Rich());
    else
      command = std::make_unique<TdxShowAllFieldResultsCommand>(f.Rich());
    EXPECT_EQ(f.State(*command), "VEc");
    command->Execute();
    for (TdxPieceTable* table : tables)
      EXPECT_EQ(table->Fields()->GetItem(0)->IsCodeView(), codes);
  }
}

TEST(FieldCommandsTest, PageFieldsBelongInHeadersOfThePrintLayout) {
  FieldCommandsFixture f(u"main");
  TdxPieceTable* header = f.AddHeader(u"");
  // The print layout is set before the first question, so the refusal is due to the main text
  // being active and not to the view. The last check changes the view alone and finds the command
  // off again.
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  TdxInsertPageNumberFieldCommand number(f.Rich());
  EXPECT_EQ(f.State(number), "Vec") << "the main text";
  f.EnterHeader(header);
  EXPECT_EQ(f.State(number), "VEc") << "a header";
  TdxInsertPageCountFieldCommand count(f.Rich());
  EXPECT_EQ(f.State(count), "VEc");
  f.Model()->History()->Clear();
  number.Execute();
  ASSERT_EQ(header->Fields()->Count(), 1);
  EXPECT_EQ(CodeOf(header, header->Fields()->GetItem(0)), u" PAGE ");
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::Draft);
  EXPECT_EQ(f.State(count), "Vec") << "the draft view edits no header";
}

TEST(FieldCommandsTest, AMergeFieldCodeNamesTheColumnExactly) {
  // A plain word goes in as it is. A space, a quote or a backslash puts the name in quotes, and
  // inside them quotes and backslashes get a backslash in front. The name a\b has no space but is
  // quoted all the same, so that its backslash can be doubled.
  const std::pair<String, String> cases[] = {
      {u"City", u"MERGEFIELD City"},
      {u"First Name", u"MERGEFIELD \"First Name\""},
      {u"Say \"hi\"", u"MERGEFIELD \"Say \\\"hi\\\"\""},
      {u"a\\b", u"MERGEFIELD \"a\\\\b\""},
  };
  for (const auto& [name, code] : cases)
    EXPECT_EQ(MergeFieldCode(name), code) << std::string(name.begin(), name.end());
}

TEST(FieldCommandsTest, InsertMergeFieldTakesTheChosenNameAndIsOneUndoStep) {
  FieldCommandsFixture f(u"ab");
  f.Select(1, 1);
  TdxInsertMergeFieldCommand command(f.Rich(), u"City");
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  auto* value = dynamic_cast<IdxValueBasedCommandUIState<String>*>(state.get());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Value(), u"City");
  command.UpdateUIState(state.get());
  EXPECT_TRUE(state->Enabled());
  // The state starts with the name given to the constructor, and a user's choice replaces it
  // there. ForceExecute must take the name from the state: the field made below holds "First Name"
  // and not "City".
  value->SetValue(u"First Name");
  command.ForceExecute(state.get());
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(CodeOf(f.Main(), f.Main()->Fields()->GetItem(0)), u" MERGEFIELD \"First Name\" ");
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(FieldCommandsTest, MailMergeEntriesWaitForADataSource) {
  FieldCommandsFixture f(u"ab");
  TdxShowInsertMergeFieldFormCommand form(f.Rich());
  TdxToggleViewMergedDataCommand view(f.Rich());
  EXPECT_EQ(f.State(form), "Vec");
  EXPECT_EQ(f.State(view), "Vec");
}

TEST(FieldCommandsTest, RemoveHyperlinkNeedsAnEditableDocumentOpenDoesNot) {
  // "ab{HYPERLINK x|link}cd": the result "link" at 15..18.
  FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd");
  f.Edit([&] { f.MakeHyperlink(0); });
  f.Model()->History()->Clear();
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    bool ReadOnly;
    std::string Open;
    std::string Remove;
  };
  // The link can be reached by a caret in it or by a selection that covers it. Read-only turns off
  // just the removal, since opening a link is no edit of the text.
  const TCase cases[] = {
      {"the caret in the link", 16, 16, false, "VEc", "VEc"},
      {"a selection over the link", 0, 21, false, "VEc", "VEc"},
      {"outside the link", 1, 1, false, "Vec", "Vec"},
      {"a read-only document", 16, 16, true, "VEc", "Vec"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    f.Control.Control->SetReadOnly(c.ReadOnly);
    f.Select(c.Start, c.End);
    TdxOpenHyperlinkCommand open(f.Rich());
    TdxRemoveHyperlinkFieldCommand remove(f.Rich());
    EXPECT_EQ(f.State(open), c.Open);
    EXPECT_EQ(f.State(remove), c.Remove);
  }
  // The last case left the document read-only, which would keep the removal from running.
  f.Control.Control->SetReadOnly(false);
  f.Select(16, 16);
  TdxRemoveHyperlinkFieldCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Main()->Fields()->Count(), 0);
  EXPECT_EQ(test::Shown(f.Main()), "ablinkcd|");
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

// Guards against "Not implemented" from Remove Hyperlink on a link whose
// code holds a paragraph mark.
TEST(FieldCommandsTest, RemoveHyperlinkJoinsTheParagraphsOfItsCodeInOneStep) {
  // "ab{HYPERLINK x|link}cd", then a paragraph mark after the code's "x".
  FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd");
  f.Edit([&] {
    f.MakeHyperlink(0);
    // The mark goes in at 14, behind the x at 13, and pushes the separator to 15 and "link" to 16
    // to 19. The caret set below at 17 is thus again one letter into the link. The code now starts
    // in one paragraph and ends in the next, as the check on the two runs confirms, so removing
    // the field has to join them.
    f.Main()->InsertParagraph(14, false);
  });
  f.Model()->History()->Clear();
  ASSERT_EQ(f.Main()->Paragraphs()->Count(), 2);
  const TdxField* field = f.Main()->Fields()->GetItem(0);
  ASSERT_NE(f.Main()->Runs()->GetItem(field->Code().Start())->Paragraph(),
            f.Main()->Runs()->GetItem(field->Code().End())->Paragraph());
  const std::string withLink = test::Shown(f.Main());
  f.Select(17, 17);
  TdxRemoveHyperlinkFieldCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Main()->Fields()->Count(), 0);
  EXPECT_EQ(f.Main()->Paragraphs()->Count(), 1);
  EXPECT_EQ(test::Shown(f.Main()), "ablinkcd|");
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Main()->Paragraphs()->Count(), 2);
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  // Undo has to bring back more than the text: the field must be tied to its hyperlink info again
  // to count as a hyperlink.
  EXPECT_TRUE(f.Main()->IsHyperlinkField(f.Main()->Fields()->GetItem(0)));
  EXPECT_EQ(test::Shown(f.Main()), withLink);
}

TEST(FieldCommandsTest, AHyperlinkCommandRefusesAFieldThatIsNoHyperlink) {
  FieldCommandsFixture f(u"{PAGE|1}");
  try {
    // The field is handed over directly, not looked up at the caret, and the constructor itself
    // refuses it. The command is never executed here, so reaching the next statement already means
    // failure.
    TdxOpenHyperlinkCommand command(f.Rich(), f.Main()->Fields()->GetItem(0));
    ADD_FAILURE() << "a PAGE field was taken";
  } catch (const Exception& AError) {
    EXPECT_EQ(AError.Message(), u"'field' is not a valid value for 'field'");
  }
}

TEST(FieldCommandsTest, AFileLinkResolvesToOneCanonicalPath) {
  struct TCase {
    String Address;
    String Document;
    String Path;
  };
  // A relative address is taken from the document's folder and its dot segments are resolved:
  // ..\a.rtf seen from C:\x\y.rtf is C:\a.rtf. Four steps up from /home/u reach the root after two
  // and stay there, so the result is /etc/passwd with no dots left over. A file URL becomes a
  // plain path, with backslashes when it names a drive.
  const TCase cases[] = {
      {u"docs\\a.rtf", u"C:\\x\\y.rtf", u"C:\\x\\docs\\a.rtf"},
      {u"..\\a.rtf", u"C:\\x\\y.rtf", u"C:\\a.rtf"},
      {u"./docs/../b.txt", u"/home/u/y.rtf", u"/home/u/b.txt"},
      {u"../../../../etc/passwd", u"/home/u/y.rtf", u"/etc/passwd"},
      {u"/srv/a/../b.pdf", u"", u"/srv/b.pdf"},
      {u"file:///C:/x/./a.doc", u"", u"C:\\x\\a.doc"},
      {u"file:///tmp/a.txt", u"", u"/tmp/a.txt"},
      {u"\\\\server\\share\\a.doc", u"", u"\\\\server\\share\\a.doc"},
      {u"docs/a.rtf", u"", u""},
      {u"javascript:alert(1)", u"/home/u/y.rtf", u""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ResolveHyperlinkFilePath(c.Address, c.Document), c.Path)
        << std::string(c.Address.begin(), c.Address.end());
}

TEST(FieldCommandsTest, FollowingALinkOpensWebAddressesAndAsksBeforeAFile) {
  struct TCase {
    const char* Name;
    String Address;
    bool Agree;
    std::vector<String> Opened;
    bool Asked;
    bool Told;
  };
  // Web and mail addresses open without a question, with the anchor appended behind "#"; the mail
  // case shows that the scheme's case does not matter. A file is resolved against the document's
  // folder, so docs/a.pdf becomes /home/u/docs/a.pdf, and it opens only if the user agrees. For a
  // program or another scheme the user is told and not asked: Agree is true in both cases and
  // still nothing opens.
  const TCase cases[] = {
      {"a web address", u"http://example.org/", false, {u"http://example.org/#top"}, false, false},
      {"a mail address",
       u"MAILTO:a@example.org",
       false,
       {u"MAILTO:a@example.org#top"},
       false,
       false},
      {"a file the user agrees to",
       u"docs/a.pdf",
       true,
       {u"file:///home/u/docs/a.pdf"},
       true,
       false},
      {"a file the user refuses", u"docs/a.pdf", false, {}, true, false},
      {"a program", u"../bin/tool.sh", true, {}, false, true},
      {"another scheme", u"javascript:alert(1)", true, {}, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd");
    f.Model()->SetDocumentFileName(u"/home/u/y.rtf");
    TdxHyperlinkInfo* info = nullptr;
    f.Edit([&] {
      auto owned = std::make_unique<TdxHyperlinkInfo>();
      owned->SetNavigateUri(c.Address);
      owned->SetAnchor(u"top");
      info = f.Main()->HyperlinkInfos()->Add(0, std::move(owned));
    });
    std::vector<String> opened;
    bool asked = false;
    bool told = false;
    // The handlers in order open an address, ask for consent and tell the user something. They are
    // set outside the control and capture locals by reference, so they are cleared right after the
    // command, before those locals go out of scope.
    SetUrlOpenerHandlers({[&](const String& AUrl) {
                            opened.push_back(AUrl);
                            return true;
                          },
                          [&](const String&) {
                            asked = true;
                            return c.Agree;
                          },
                          [&](const String&) { told = true; }});
    f.Select(16, 16);
    TdxOpenHyperlinkCommand(f.Rich()).Execute();
    SetUrlOpenerHandlers({});
    EXPECT_EQ(opened, c.Opened);
    EXPECT_EQ(asked, c.Asked);
    EXPECT_EQ(told, c.Told);
    // The link counts as visited in every case, also when the user refused or nothing was opened.
    EXPECT_TRUE(info->Visited());
  }
}

TEST(FieldCommandsTest, WithoutAConfirmationALocalFileNeverOpens) {
  FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd");
  f.Model()->SetDocumentFileName(u"/home/u/y.rtf");
  f.Edit([&] {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(u"docs/a.pdf");
    f.Main()->HyperlinkInfos()->Add(0, std::move(info));
  });
  std::vector<String> opened;
  // The opener is present, so an opened link would be recorded. The second handler, the one that
  // asks, is missing, and its absence must count as a refusal.
  SetUrlOpenerHandlers({[&](const String& AUrl) {
                          opened.push_back(AUrl);
                          return true;
                        },
                        nullptr, nullptr});
  f.Select(16, 16);
  TdxOpenHyperlinkCommand(f.Rich()).Execute();
  SetUrlOpenerHandlers({});
  EXPECT_TRUE(opened.empty());
}

TEST(FieldCommandsTest, FollowingAnAnchorIntoAFooterOpensItOnTheNearestPage) {
  FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd");
  auto* section = static_cast<TdxSection*>((*f.Model()->Sections())[0]);
  TdxPieceTable* footer = nullptr;
  f.Edit([&] {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetAnchor(u"END");
    f.Main()->HyperlinkInfos()->Add(0, std::move(info));
    section->Footers()->Add(TdxRichEditHeaderFooterType::Odd);
    footer = static_cast<TdxPieceTable*>(
        section->Footers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
    footer->InsertText(0, u"the end", false);
    // The bookmark covers "end", positions 4 to 7 of the footer's own text, and its name differs
    // from the anchor in case. The link has an anchor but no address, so it leads to a place in
    // this document. Following it has to make the footer the active piece table before selecting,
    // because 4 and 7 mean something else in the main text.
    footer->CreateBookmark(4, 3, u"End");
  });
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  // A footer is opened on a page, so the pages have to be laid out before one can be chosen.
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  f.Select(16, 16);
  TdxOpenHyperlinkCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Model()->ActivePieceTable(), footer);
  EXPECT_EQ(f.Model()->GetActiveSection(), section);
  EXPECT_EQ(f.Selection()->NormalizedStart(), 4);
  EXPECT_EQ(f.Selection()->NormalizedEnd(), 7);
}

TEST(FieldCommandsTest, FollowingAnAnchorSelectsItsBookmarkIgnoringCase) {
  for (const String& anchor : {String(u"PLACE"), String(u"nowhere")}) {
    FieldCommandsFixture f(u"ab{HYPERLINK x|link}cd place");
    f.Edit([&] {
      auto info = std::make_unique<TdxHyperlinkInfo>();
      info->SetAnchor(anchor);
      f.Main()->HyperlinkInfos()->Add(0, std::move(info));
      // The three marks of the field count as positions, so "place" starts at 23 and ends at 28.
      // An anchor with no matching bookmark sends the caret to the start of the document and does
      // not leave it in the link.
      f.Main()->CreateBookmark(23, 5, u"Place");
    });
    f.Select(16, 16);
    TdxOpenHyperlinkCommand(f.Rich()).Execute();
    const bool found = anchor == u"PLACE";
    EXPECT_EQ(f.Selection()->NormalizedStart(), found ? 23 : 0);
    EXPECT_EQ(f.Selection()->NormalizedEnd(), found ? 28 : 0);
  }
}

TEST(FieldCommandsTest, ABookmarkSpansTheMultiSelectionAndIsDeletedOnce) {
  FieldCommandsFixture f(u"0123456789abcdef");
  f.Edit([&] {
    f.Selection()->SetInterval(2, 4);
    // The three selected pieces are 2 to 4, 7 to 9 and 11 to 13. A bookmark is one unbroken range,
    // so it runs from the lowest start to the highest end, 2 to 13, taking in the gaps. Selecting
    // it afterwards gives a single item in place of the three.
    for (int32_t start : {7, 11}) {
      auto item = std::make_unique<TdxSelectionItem>(f.Main());
      item->SetStart(start);
      item->SetEnd(start + 2);
      f.Selection()->AddSelection(std::move(item));
    }
  });
  ASSERT_EQ(f.Selection()->Items()->Count(), 3);
  TdxCreateBookmarkCommand create(f.Rich(), u"Mark");
  EXPECT_EQ(f.State(create), "VEc");
  create.Execute();
  TdxBookmark* bookmark = f.Main()->Bookmarks()->FindByName(u"Mark");
  ASSERT_NE(bookmark, nullptr);
  EXPECT_EQ(bookmark->Start(), 2);
  EXPECT_EQ(bookmark->End(), 13);

  TdxSelectBookmarkCommand(f.Rich(), bookmark).Execute();
  EXPECT_EQ(f.Selection()->Items()->Count(), 1);
  EXPECT_EQ(f.Selection()->NormalizedStart(), 2);
  EXPECT_EQ(f.Selection()->NormalizedEnd(), 13);

  TdxDeleteBookmarkCommand(f.Rich(), bookmark).Execute();
  EXPECT_EQ(f.Main()->Bookmarks()->FindByName(u"Mark"), nullptr);
  try {
    // A bookmark that is no longer in the document is refused with an exception carrying its name,
    // so a stale pointer is reported and not silently ignored.
    TdxDeleteBookmarkCommand(f.Rich(), bookmark).Execute();
    ADD_FAILURE() << "a deleted bookmark was deleted again";
  } catch (const Exception& AError) {
    EXPECT_EQ(AError.Message(), u"'Mark' is not a valid value for 'Bookmark'");
  }
}

TEST(FieldCommandsTest, HiddenBookmarksKeepTheSelectCommandVisible) {
  FieldCommandsFixture f(u"abc");
  TdxBookmark* bookmark = nullptr;
  f.Edit([&] { bookmark = f.Main()->CreateBookmark(1, 0, u"Empty"); });
  // Hiding the capability acts differently on the two commands: selecting a bookmark is switched
  // off but stays visible, while the form's entry disappears. After the capability is set back,
  // the same select object runs, so it reads the options when used. The bookmark has no length,
  // and selecting it leaves a caret at 1.
  f.Control.Control->Options()->DocumentCapabilities()->SetBookmarks(TdxDocumentCapability::Hidden);
  TdxSelectBookmarkCommand select(f.Rich(), bookmark);
  TdxShowBookmarkFormCommand form(f.Rich());
  EXPECT_EQ(f.State(select), "Vec");
  EXPECT_EQ(f.State(form), "vec");
  f.Control.Control->Options()->DocumentCapabilities()->SetBookmarks(
      TdxDocumentCapability::Default);
  select.Execute();
  EXPECT_EQ(f.Selection()->Start(), 1);
  EXPECT_EQ(f.Selection()->End(), 1);
}

} // namespace
} // namespace zendrel
