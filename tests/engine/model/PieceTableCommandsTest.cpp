/*
 * Runs the editing commands of a piece table (text, plain text, paragraphs, inline objects,
 * replacing and deleting) and checks what each leaves behind. The test model records the change
 * reports and creates tables whose delete operation works on whole runs and notes its arguments.
 * Tests compare run texts before and after, then undo and redo the edit to show it was one step.
 * The rest feed in bad arguments and failing edits, after which no update, transaction, undo step
 * or stray text may remain.
 */
#include "engine/model/PieceTableCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlineCustomObjectRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

// The text a paragraph mark run gives, used to write expected run lists.
const String CommandsCR(1, Char(0x000D));

// Deletes inside one paragraph, the way the full piece table's operation
// does for plain text, and remembers what it was asked.
class TestDeleteOperation : public TdxCustomDeleteContentOperation {
public:
  using TdxCustomDeleteContentOperation::TdxCustomDeleteContentOperation;
  // These flags are static because the table creates the operation itself and the test never holds
  // the object. They keep their values between tests and show the last Execute, so a test that
  // sets one has to set it back.
  inline static bool LastParagraphSelected = false;
  inline static bool LeaveField = false;
  // What the deletion answers: whether a section mark went.
  inline static bool SectionBreakDeleted = false;

  bool Execute(int32_t AStart, int32_t ALength, bool ADocumentLastParagraphSelected) override {
    LastParagraphSelected = ADocumentLastParagraphSelected;
    LeaveField = LeaveFieldIfResultIsRemoved();
    // The test document never loses its last paragraph mark.
    if (ALength > 0 && !ADocumentLastParagraphSelected) {
      // The cast relies on this operation being created by DeletingTestPieceTable, which passes
      // itself as the piece table.
      auto* table = static_cast<TdxSimplePieceTable*>(PieceTable());
      // Runs are split at both ends of the range first, so that whole runs can be removed. For
      // "bc" in "ab", "cd" this gives a, b, c, d, and the two middle runs go.
      std::unique_ptr<TdxRunInfo> info = table->ObtainAffectedRunInfo(AStart, ALength);
      // The end run is included in the range, hence the +1 in the count.
      table->DocumentModel()->UnsafeEditor()->DeleteRuns(
          table, info->Start().RunIndex(), info->End().RunIndex() - info->Start().RunIndex() + 1);
    }
    // The answer is whatever the test has set, independent of what was really deleted.
    return SectionBreakDeleted;
  }
};

class DeletingTestPieceTable : public SimpleTestPieceTable {
public:
  using SimpleTestPieceTable::SimpleTestPieceTable;
  // Replaces only the factory, so the commands run unchanged and meet the test's operation when
  // they ask the table for one.
  std::unique_ptr<TdxCustomDeleteContentOperation> CreateDeleteContentOperation() override {
    return std::make_unique<TestDeleteOperation>(this);
  }
};

using TReport = std::tuple<TdxDocumentModelChangeType, int32_t, int32_t>;

class ReportingTestModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  std::vector<TReport> Reports;

  // Records the kind and the run range in order of arrival and does nothing else with the report.
  void ApplyChanges(TdxCustomPieceTable*, TdxDocumentModelChangeType AChangeType, int32_t AStart,
                    int32_t AEnd) override {
    Reports.emplace_back(AChangeType, AStart, AEnd);
  }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    auto result = Construct<DeletingTestPieceTable>(this, AContentType);
    // The model creates its table through this override, so MainTable already has the working
    // delete operation. The table writes to the model's Log through a plain pointer.
    result->Log = &Log;
    return result;
  }
};

class TestCustomObject : public InterfacedObject, public IdxInlineCustomObject {};

struct PieceTableCommandsTest : ::testing::Test {
  std::unique_ptr<ReportingTestModel> Model = Construct<ReportingTestModel>();
  // The new document already has a paragraph with its mark at position 0. The one added in SetUp
  // is therefore paragraph 1, with runs 1..3 and positions 1..5. Model has to be declared first,
  // as Table is initialised from it.
  SimpleTestPieceTable* Table = Model->MainTable();

  // 0 mark | 1 "ab" 3 "cd" 5 mark
  void SetUp() override { Table->AddParagraph({u"ab", u"cd"}); }

  // Keeps one string for each run, so a comparison also catches a wrong split: "ab", "cd" is not
  // equal to "abcd".
  std::vector<String> RunTexts() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.push_back(Table->GetRunNonEmptyText(i));
    return result;
  }
  TdxTextRunBase* Run(int32_t AIndex) const { return Table->Runs()->GetItem(AIndex); }
  // Every edit is one undo step that undoes and redoes exactly.
  void ExpectOneUndoStep(const std::vector<String>& ABefore) {
    // Taken when the edit is already done, so call this straight after it. The history must hold
    // nothing but that edit, which is why tests with several edits clear it in between. The
    // document is left in the redone state.
    const std::vector<String> after = RunTexts();
    EXPECT_EQ(Model->History()->Count(), 1);
    Model->History()->Undo();
    EXPECT_EQ(RunTexts(), ABefore);
    Model->History()->Redo();
    EXPECT_EQ(RunTexts(), after);
  }
};

TEST_F(PieceTableCommandsTest, TextAtALogPositionIsReportedAroundTheEdit) {
  // Position 2 lies between "a" at 1 and "b" at 2, so the run has to be split first.
  Table->InsertText(2, u"xy", false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"a", u"xy", u"b", u"cd", CommandsCR}));
  // Before the edit up to one past the paragraph, the split, then the
  // paragraph as it is afterwards.
  EXPECT_EQ(Model->Reports, (std::vector<TReport>{{TdxDocumentModelChangeType::InsertText, 1, 4},
                                                  {TdxDocumentModelChangeType::SplitRun, 1, 2},
                                                  {TdxDocumentModelChangeType::InsertText, 1, 5}}));
  EXPECT_FALSE(Model->IsUpdateLocked());
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
}

TEST_F(PieceTableCommandsTest, BadArgumentsChangeNothing) {
  TdxInputPosition caret(Table);
  TestCustomObject* object = new TestCustomObject;
  // Holds a reference for the whole test, because the cases pass the object on as a raw pointer.
  IntfPtr<IdxInlineCustomObject> keep(object);
  const std::vector<std::pair<std::function<void()>, String>> cases = {
      {[&] { Table->InsertText(-1, u"x", false); }, u"'-1' is not a valid value for 'logPosition'"},
      {[&] { Table->InsertText(1, u"", false); }, u"'' is not a valid value for 'text'"},
      {[&] { Table->InsertText(caret, u"", false); }, u"'' is not a valid value for 'text'"},
      {[&] { Table->InsertPlainText(1, u"", false); }, u"'' is not a valid value for 'text'"},
      {[&] { Table->InsertPlainText(caret, u""); }, u"'' is not a valid value for 'text'"},
      {[&] { Table->InsertParagraph(-2, false); }, u"'-2' is not a valid value for 'logPosition'"},
      {[&] { Table->InsertInlineCustomObject(-1, object, 100, 100, false); },
       u"'-1' is not a valid value for 'logPosition'"},
  };
  for (const auto& [action, message] : cases) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_EQ(MessageOf(action), message);
  }
  // One check after all the cases is enough: a change made by any of them would still be there.
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"ab", u"cd", CommandsCR}));
  // A refused call must not leave an empty undo step either.
  EXPECT_FALSE(Model->History()->CanUndo());
  EXPECT_FALSE(Model->IsUpdateLocked());
}

// A failure inside the edit still closes the update and the transaction.
TEST_F(PieceTableCommandsTest, AFailingEditLeavesNoOpenUpdate) {
  // The document ends at position 5, so 99 passes the check for negative values and is refused
  // later.
  EXPECT_THROW(Table->InsertText(99, u"x", false), EdxRichEditException);
  EXPECT_FALSE(Model->IsUpdateLocked());
  EXPECT_EQ(Model->History()->TransactionLevel(), 0);
  // A further edit shows that the model still works after the failure, beyond having its counters
  // back at zero.
  Table->InsertText(1, u"x", false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"x", u"ab", u"cd", CommandsCR}));
}

// An edit that fails after changing the document.
class FailingInsertCommand : public TdxPieceTableInsertTextAtLogPositionCommand {
public:
  using TdxPieceTableInsertTextAtLogPositionCommand::TdxPieceTableInsertTextAtLogPositionCommand;
  bool RanInTransaction = false;

protected:
  void ExecuteCore() override {
    // Noted during the edit, since the transaction is gone again by the time Execute has thrown.
    RanInTransaction = Transaction() != nullptr;
    TdxPieceTableInsertTextAtLogPositionCommand::ExecuteCore();
    // Thrown after the inherited insertion, so "xy" is already in the document when the command
    // has to clean up.
    throw EInvalidOperation(u"fails");
  }
};

TEST_F(PieceTableCommandsTest, AFailingEditIsStillReportedAndClosed) {
  FailingInsertCommand command(Table, 2, u"xy", false);
  EXPECT_THROW(command.Execute(), EInvalidOperation);
  EXPECT_TRUE(command.RanInTransaction);
  EXPECT_EQ(command.Transaction(), nullptr);
  // The same three reports as for a successful insertion: the closing one, with the runs as they
  // are after the edit, is sent although the edit threw.
  EXPECT_EQ(Model->Reports, (std::vector<TReport>{{TdxDocumentModelChangeType::InsertText, 1, 4},
                                                  {TdxDocumentModelChangeType::SplitRun, 1, 2},
                                                  {TdxDocumentModelChangeType::InsertText, 1, 5}}));
  EXPECT_FALSE(Model->IsUpdateLocked());
  EXPECT_EQ(Model->History()->TransactionLevel(), 0);
  // What the edit did stays, as one undo step.
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
}

TEST_F(PieceTableCommandsTest, PlainTextBreaksLinesAtCrLfAndCrLf) {
  struct TCase {
    String Text;
    std::vector<String> Runs;
  };
  // CR followed by LF is one break, but LF followed by CR is two, which leaves an empty paragraph
  // between "a" and "b". A break at the end of the text adds a mark and no empty run after it.
  const std::vector<TCase> cases = {
      {u"a\r\nb", {CommandsCR, u"a", CommandsCR, u"b", u"ab", u"cd", CommandsCR}},
      {u"a\n\rb", {CommandsCR, u"a", CommandsCR, CommandsCR, u"b", u"ab", u"cd", CommandsCR}},
      {u"\r\n", {CommandsCR, CommandsCR, u"ab", u"cd", CommandsCR}},
      {u"a\r", {CommandsCR, u"a", CommandsCR, u"ab", u"cd", CommandsCR}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Text));
    Table->InsertPlainText(1, c.Text, false);
    EXPECT_EQ(RunTexts(), c.Runs);
    ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
    // The check above leaves the edit redone. Undoing it restores the starting text, and clearing
    // drops the step that could be redone, so the next case again counts exactly one.
    Model->History()->Undo();
    Model->History()->Clear();
  }
}

// The second line would take "cd"'s formatting from its neighbour; it takes
// the first line's instead.
TEST_F(PieceTableCommandsTest, LaterLinesLookLikeTheFirst) {
  Run(2)->SetFontItalic(true);
  // Setting the italic font is an edit of its own and would otherwise be counted in the history.
  Model->History()->Clear();
  Table->InsertPlainText(3, u"x\ny", false);
  EXPECT_EQ(RunTexts(),
            (std::vector<String>{CommandsCR, u"ab", u"x", CommandsCR, u"y", u"cd", CommandsCR}));
  // Position 3 is the border between "ab" and the italic "cd". "x" looks like "ab" before it, "y"
  // follows "x", and "cd", now run 5, stays italic.
  EXPECT_FALSE(Run(2)->FontItalic());
  EXPECT_FALSE(Run(4)->FontItalic());
  EXPECT_TRUE(Run(5)->FontItalic());
}

TEST_F(PieceTableCommandsTest, PlainTextAtTheCaretFollowsIt) {
  TdxInputPosition caret(Table);
  // Position and paragraph index are set separately and must agree: position 3 lies in paragraph
  // 1, which covers 1..5.
  caret.SetLogPosition(3);
  caret.SetParagraphIndex(1);
  caret.CharacterFormatting()->SetFontBold(true);
  Table->InsertPlainText(caret, u"x\r\ny");
  EXPECT_EQ(RunTexts(),
            (std::vector<String>{CommandsCR, u"ab", u"x", CommandsCR, u"y", u"cd", CommandsCR}));
  // The inserted text takes the caret's own formatting, not that of the runs beside it, which are
  // not bold.
  EXPECT_TRUE(Run(2)->FontBold());
  EXPECT_TRUE(Run(4)->FontBold());
  // The caret moves by three, for "x", the mark and "y": CR and LF take one position together. The
  // mark also moves it on by one paragraph.
  EXPECT_EQ(caret.LogPosition(), 6);
  EXPECT_EQ(caret.ParagraphIndex(), 2);
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
}

TEST_F(PieceTableCommandsTest, AParagraphCommandAnswersTheParagraphEndingWithTheMark) {
  TdxSimpleParagraph* tail = Table->Paragraphs()->GetItem(1);
  // Splitting puts a new paragraph object in front, while the existing object keeps the rest of
  // the text and moves to index 2. Its length of 2 is "a" and the new mark.
  TdxSimpleParagraph* head = Table->InsertParagraph(2, false);
  EXPECT_EQ(head, Table->Paragraphs()->GetItem(1));
  EXPECT_EQ(tail, Table->Paragraphs()->GetItem(2));
  EXPECT_EQ(head->Length(), 2);
  EXPECT_EQ(std::get<0>(Model->Reports.front()), TdxDocumentModelChangeType::InsertParagraph);
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});

  TdxInputPosition caret(Table);
  caret.CharacterFormatting()->SetFontBold(true);
  // The document is now mark, a, mark, b, cd, mark, so position 4 lies between "b" and "cd" and
  // the new mark becomes run 4.
  Table->InsertParagraph(caret, 4, false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"a", CommandsCR, u"b", CommandsCR, u"cd",
                                             CommandsCR}));
  EXPECT_TRUE(Run(4)->FontBold());
  // With an explicit position the caret lends only its formatting. It is neither read for the
  // place nor moved, so it still stands at 0.
  EXPECT_EQ(caret.LogPosition(), 0);
}

TEST_F(PieceTableCommandsTest, InlineObjectsGoThroughOneCommandEach) {
  TdxImageCache foreign;
  TdxOfficeImage* image =
      foreign.AddImage(std::make_unique<TdxOfficeImage>(
                           TdxOfficeImageFormat::Png,
                           std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                       7);
  // Declared after the cache it refers to, so it is destroyed before it.
  TdxOfficeImageReference reference(&foreign, image);
  // The scales belong to the new run, also when it is redone.
  TdxTextRunBase* picture = Table->InsertInlinePicture(3, &reference, 50, 200, false);
  // Position 3 is a run border, so nothing is split and the picture becomes run 2.
  EXPECT_EQ(picture, Run(2));
  auto* pictureRun = dynamic_cast<TdxInlinePictureRun*>(picture);
  ASSERT_NE(pictureRun, nullptr);
  EXPECT_EQ(pictureRun->ScaleX(), 50.0f);
  EXPECT_EQ(pictureRun->ScaleY(), 200.0f);
  EXPECT_EQ(std::get<0>(Model->Reports.back()), TdxDocumentModelChangeType::InsertInlinePicture);
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
  // Looked up again on purpose: undo took the run out of the document, so the earlier pointer is
  // not used after it.
  EXPECT_EQ(dynamic_cast<TdxInlinePictureRun*>(Run(2))->ScaleY(), 200.0f);
  Model->History()->Clear();

  TestCustomObject* object = new TestCustomObject;
  IntfPtr<IdxInlineCustomObject> keep(object);
  // The picture is still in the document here, so the text to return to is not the one from SetUp.
  const std::vector<String> before = RunTexts();
  // The picture takes position 3 and moves "cd" to 4..5. Inserting at 4 therefore lands right
  // after the picture, as run 3.
  Table->InsertInlineCustomObject(4, object, 150, 200, false);
  auto* run = dynamic_cast<TdxInlineCustomObjectRun*>(Run(3));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->CustomObject(), object);
  EXPECT_EQ(run->ScaleX(), 150.0f);
  EXPECT_EQ(run->ScaleY(), 200.0f);
  EXPECT_EQ(std::get<0>(Model->Reports.back()),
            TdxDocumentModelChangeType::InsertInlineCustomObject);
  ExpectOneUndoStep(before);
}

TEST_F(PieceTableCommandsTest, ReplaceTextInsertsAfterTheRangeThenDeletesIt) {
  // "XY" goes in at 2+2 = 4 first, between "c" and "d", then positions 2..3 are deleted. Inserting
  // behind the range leaves its start and length valid for the deletion.
  Table->ReplaceText(2, 2, u"XY"); // "bc" becomes "XY"
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"a", u"XY", u"d", CommandsCR}));
  EXPECT_TRUE(TestDeleteOperation::LeaveField);
  EXPECT_FALSE(TestDeleteOperation::LastParagraphSelected);
  EXPECT_EQ(std::get<0>(Model->Reports.back()), TdxDocumentModelChangeType::DeleteContent);
  ExpectOneUndoStep({CommandsCR, u"ab", u"cd", CommandsCR});
  Model->History()->Clear();

  Table->ReplaceText(1, 1, u""); // only deletes
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"XY", u"d", CommandsCR}));
  // "d" stands at 3 and the last mark at 4, so this range reaches the end of the document. The
  // test operation then only notes the flag and deletes nothing, which is why "d" is still there
  // in the final check.
  Table->ReplaceText(3, 2, u"");
  EXPECT_TRUE(TestDeleteOperation::LastParagraphSelected);

  EXPECT_EQ(MessageOf<Exception>([&] { Table->ReplaceText(-1, 1, u"z"); }), u"position -1");
  // Guards against text landing in front of the range or an overflowing end.
  EXPECT_EQ(MessageOf([&] { Table->ReplaceText(1, -1, u"z"); }),
            u"'-1' is not a valid value for 'length'");
  // 2 plus MaxInt does not fit into 32 bits, so the end of the range can't be had by plain
  // addition.
  EXPECT_THROW(Table->ReplaceText(2, MaxInt, u"z"), EdxRichEditException);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CommandsCR, u"XY", u"d", CommandsCR}));
  EXPECT_FALSE(Model->IsUpdateLocked());
}

// A deletion that takes a section mark reports from the first paragraph of
// the section; any other from the paragraph of its start.
TEST_F(PieceTableCommandsTest, ADeletedSectionMarkReportsFromTheSectionStart) {
  for (bool sectionBreak : {false, true}) {
    SCOPED_TRACE(sectionBreak);
    // Both rounds use the same model, and the reports of the first would otherwise mix with those
    // of the second.
    Model->Reports.clear();
    TestDeleteOperation::SectionBreakDeleted = sectionBreak;
    // The first round removes "b" and the second "c", which has moved up to position 2. Both lie
    // in paragraph 1, so the start run expected without a section mark is 1 each time.
    TdxPieceTableDeleteTextCommand command(Table, 2, 1);
    command.Execute();
    // Set back at once, since the flag is static and would change the reports of later tests.
    TestDeleteOperation::SectionBreakDeleted = false;
    ASSERT_FALSE(Model->Reports.empty());
    // With a section mark gone the report starts at run 0, the first paragraph of the section. In
    // both cases it is open-ended, up to MaxInt.
    EXPECT_EQ(Model->Reports.back(),
              TReport(TdxDocumentModelChangeType::DeleteContent, sectionBreak ? 0 : 1, MaxInt));
  }
}

// Guards against the new text staying in when the piece table cannot delete
// the range it replaces.
TEST(PieceTableReplaceTextTest, APieceTableThatCannotDeleteChangesNothing) {
  // Uses the plain test model, whose table has no delete operation of its own here, unlike that of
  // the other tests.
  std::unique_ptr<SimpleTestModel> model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* table = model->MainTable();
  table->AddParagraph({u"ab", u"cd"});
  // The buffer is compared rather than the runs, because inserted characters could remain in it
  // even if no run showed them.
  const String before = table->TextBuffer()->ToString();
  EXPECT_THROW(table->ReplaceText(1, 2, u"XY"), ENotImplemented);
  EXPECT_EQ(table->TextBuffer()->ToString(), before);
  EXPECT_EQ(model->History()->Count(), 0);
  EXPECT_FALSE(model->IsUpdateLocked());
}

// Guards against refused insertions that left their characters in the text
// buffer behind the run typing continues: the next keystroke showed them
// ("defx") or put a paragraph mark inside the run. Every entry point
// refuses a position outside the document, or outside the paragraph it
// names, before anything changes.
TEST(PieceTableRefusedInsertionTest, PositionsAreCheckedBeforeAnyChange) {
  TdxImageCache foreign;
  TdxOfficeImage* image =
      foreign.AddImage(std::make_unique<TdxOfficeImage>(
                           TdxOfficeImageFormat::Png,
                           std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                       7);
  TdxOfficeImageReference reference(&foreign, image);
  TestCustomObject* object = new TestCustomObject;
  IntfPtr<IdxInlineCustomObject> keep(object);
  using T = SimpleTestPieceTable;
  // Joins the runs into one string, as these cases are about the characters and not about where
  // the runs are divided.
  auto textOf = [](T* ATable) {
    String result;
    for (int32_t i = 0; i < ATable->Runs()->Count(); ++i)
      result += ATable->GetRunNonEmptyText(i);
    return result;
  };
  // Sets paragraph and position without matching them, so a caret can name a paragraph that does
  // not hold its position. With "abc" and its mark at 0..3 and "def" and its mark at 4..7,
  // paragraph 1 with position 2 is such a mismatch, and 8 is the first position outside the
  // document.
  auto at = [](T* ATable, int32_t AParagraphIndex, int32_t ALogPosition) {
    auto result = std::make_unique<TdxInputPosition>(ATable);
    result->SetParagraphIndex(AParagraphIndex);
    result->SetLogPosition(ALogPosition);
    return result;
  };
  // "abc¶def¶", "def" typed last: positions 0..7.
  const std::vector<std::pair<std::function<void(T*)>, String>> cases = {
      {[](T* t) { t->InsertText(8, u"x", false); }, u"'8' is not a valid value for 'logPosition'"},
      // An input position knows the piece table's bounds, not whether its
      // paragraph holds its log position.
      {[&](T* t) { t->InsertText(*at(t, 1, 2), u"x", false); },
       u"'2' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertPlainText(8, u"x\ry", false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[&](T* t) { t->InsertPlainText(*at(t, 0, 7), u"x"); },
       u"'7' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertParagraph(50, false); }, u"'50' is not a valid value for 'logPosition'"},
      {[&](T* t) { t->InsertParagraph(*at(t, 1, 7), 50, false); },
       u"'50' is not a valid value for 'logPosition'"},
      {[&](T* t) { t->InsertInlinePicture(8, &reference, 100, 100, false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[&](T* t) { t->InsertInlineCustomObject(8, object, 100, 100, false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[](T* t) { t->ReplaceText(8, 0, u"x"); }, u"'8' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertTextCore(1, 8, u"x", false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertTextCore(0, 5, u"x", false); },
       u"'5' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertParagraphCore(1, 50, false); },
       u"'50' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertFieldCodeStartRunCore(1, 8, false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[](T* t) { t->InsertSeparatorTextRunCore(2, 4); },
       u"'2' is not a valid value for 'paragraphIndex'"},
      {[&](T* t) { t->InsertInlineImageCore(1, 8, &reference, false); },
       u"'8' is not a valid value for 'logPosition'"},
      {[&](T* t) { t->InsertInlineCustomObjectCore(-1, 4, object, 100, 100, false); },
       u"'-1' is not a valid value for 'paragraphIndex'"},
      {[](T* t) { t->ObtainAffectedRunInfo(8, 1); }, u"'8' is not a valid value for 'logPosition'"},
      {[](T* t) { t->ObtainAffectedRunInfo(4, -1); }, u"'-1' is not a valid value for 'length'"},
  };
  for (const auto& [action, message] : cases) {
    SCOPED_TRACE(ToUtf8(message));
    // Each case gets its own model, so one refused call can't influence the next.
    std::unique_ptr<ReportingTestModel> model = Construct<ReportingTestModel>();
    T* table = model->MainTable();
    // The text ends in a break, so the mark the new document already had now closes the second,
    // still empty paragraph.
    table->InsertPlainText(0, u"abc" + CommandsCR, false);
    std::unique_ptr<TdxInputPosition> caret = at(table, 1, 4);
    // Typed key by key through one caret, which moves along, so that the last run is one that
    // typing can continue.
    for (const char16_t* key : {u"d", u"e", u"f"})
      table->InsertText(*caret, key, false);
    const String text = textOf(table);
    const int32_t bufferLength = table->TextBuffer()->Length();
    const int32_t steps = model->History()->Count();
    // The refused call runs inside an open update. After the matching EndUpdate the lock must be
    // gone, which would fail if the call had left an update of its own open.
    model->BeginUpdate();
    // The new name in the capture is needed because lambdas can't capture a structured binding
    // directly before C++20.
    EXPECT_EQ(MessageOf([&, &run = action] { run(table); }), message);
    model->EndUpdate();
    EXPECT_EQ(textOf(table), text);
    // Characters left in the buffer belong to no run yet, so the text comparison above would miss
    // them; the length does not.
    EXPECT_EQ(table->TextBuffer()->Length(), bufferLength);
    EXPECT_EQ(model->History()->Count(), steps);
    EXPECT_FALSE(model->IsUpdateLocked());
    // One more key must extend "def" to "def!". Anything left behind in the buffer would show up
    // between the two.
    table->InsertText(*caret, u"!", false);
    EXPECT_EQ(textOf(table), u"abc" + CommandsCR + u"def!" + CommandsCR);
  }
}

} // namespace
} // namespace zendrel::test
