/*
 * Exercises foot and end note references on a real document model: inserting their runs, undo,
 * redo and deletion, and the numbers they show. The fixture starts with the text "abc" and one
 * note of each kind, so note index 0 exists and index 1 does not. Inserting a run links it to its
 * note, and the history takes that link away and restores it together with the run. For numbers a
 * stub formatter passes table, run index, section and counters to a run's field formatting, so no
 * layout has to run.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/LayoutCounters.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/Section.h"
#include "platform/core/Construct.h"
#include "tests/engine/TestErrors.h"

namespace zendrel::test {
namespace {

// The layout's counters as the layout starts a document: both note counters
// registered and reset, so the first reference gets 1.
struct TestCounters : TdxCounters {
  TestCounters() {
    RegisterCounter(u"_counter_footnotes");
    RegisterCounter(u"_counter_endnotes");
    Reset();
  }
};

// Gives the note formattings what they ask of a layout. A test sets Table, Run and Section itself;
// the two pointers are borrowed and stay null until then, while the offset and the page are fixed.
class TestFormatter : public IdxParagraphBoxFormatter {
public:
  TdxPieceTable* Table = nullptr;
  int32_t Run = 0;
  TdxSection* Section = nullptr;
  TestCounters Numbers;

  TdxPieceTable* PieceTable() const override { return Table; }
  int32_t RunIndex() const override { return Run; }
  int32_t Offset() const override { return 0; }
  // The override is const, yet the counters must advance when a reference is numbered. Casting the
  // const away is allowed because the tests never declare the formatter itself const.
  TdxCounters* Counters() const override { return const_cast<TestCounters*>(&Numbers); }
  TdxSection* CurrentSection() const override { return Section; }
  int32_t CurrentPageOrdinal() const override { return 1; }
};

struct NotesTest : ::testing::Test {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }

  // "abc" and one foot note and one end note, not yet referenced.
  void SetUp() override {
    Main()->InsertText(0, u"abc", false);
    Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
    Model->EndNotes()->Add(TdxContentTypeBase::Create<TdxEndNote>(Model.get()));
  }
  TdxFootNoteRunBase* InsertFootNote(int32_t ALogPosition) {
    // The last argument is the note's index in the model, here the one foot note that SetUp adds.
    // Several runs may refer to it.
    return static_cast<TdxFootNoteRunBase*>(Main()->InsertFootNoteRun(0, ALogPosition, 0));
  }
};

TEST_F(NotesTest, AReferenceHoldsAHashNeverJoinsAndIsMadeOnlyByItsInserter) {
  TdxFootNoteRunBase* run = InsertFootNote(1);
  // Inserting at 1 splits "abc" into "a", "#" and "bc", so the reference is run 1 and index + 1 is
  // "bc".
  const int32_t index = Main()->Runs()->IndexOf(run);
  EXPECT_EQ(Main()->GetRunText(index), u"#");
  EXPECT_EQ(run->NoteIndex(), 0);
  EXPECT_EQ(run->Note(), Model->FootNotes()->GetItem(0));
  EXPECT_FALSE(run->CanJoinWith(Main()->Runs()->GetItem(index + 1)));
  EXPECT_TRUE(run->RowProcessingFlags().Contains(TdxRowProcessingFlag::ProcessLayoutDependentText));
  // Calling CreateRun on an existing reference must raise an error, since a run made that way
  // would have no inserter to tie it to a note.
  EXPECT_EQ(MessageOf([&] { run->CreateRun(run->Paragraph(), 0, 1); }),
            u"An internal error occurred");
  // Typing right after the reference starts a run of its own.
  Main()->InsertText(2, u"z", false);
  EXPECT_EQ(Main()->GetRunText(index), u"#");
}

TEST_F(NotesTest, ANoteIsReferencedExactlyWhileItsRunIsInTheText) {
  TdxFootNoteBase* note = Model->FootNotes()->GetItem(0);
  EXPECT_FALSE(note->IsReferenced());
  // The note sits in the model's collection all along; only the presence of the run decides
  // whether it counts as referenced.
  TdxFootNoteRunBase* run = InsertFootNote(1);
  EXPECT_EQ(note->ReferenceRun(), run);
  Model->History()->Undo();
  EXPECT_FALSE(note->IsReferenced());
  Model->History()->Redo();
  // An assertion that stops the test, because the next line uses the reference run. That run is
  // read from the note, not from the pointer taken before the undo.
  ASSERT_TRUE(note->IsReferenced());
  EXPECT_EQ(Main()->GetRunText(Main()->Runs()->IndexOf(note->ReferenceRun())), u"#");
  // Deleting the run with its neighbours unreferences the note too.
  Model->BeginUpdate();
  // Runs 0 to 2 are "a", "#" and "bc"; the paragraph mark stays.
  Model->UnsafeEditor()->DeleteRuns(Main(), 0, 3);
  Model->EndUpdate();
  EXPECT_FALSE(note->IsReferenced());
  Model->History()->Undo();
  EXPECT_EQ(Main()->Runs()->IndexOf(note->ReferenceRun()), 1);
}

// At an input position the reference is one undo step and typing goes on
// after it.
TEST_F(NotesTest, AReferenceAtAnInputPositionMovesThePositionOn) {
  TdxInputPosition position(Main());
  position.SetParagraphIndex(0);
  position.SetLogPosition(1);
  const int32_t steps = Model->History()->Count();
  TdxTextRunBase* run = Main()->InsertEndNoteRun(position, 0);
  // The reference takes one character, so the position goes from 1 to 2.
  EXPECT_EQ(position.LogPosition(), 2);
  EXPECT_EQ(Model->History()->Count(), steps + 1);
  EXPECT_EQ(Model->EndNotes()->GetItem(0)->ReferenceRun(), run);
  Model->History()->Undo();
  // One undo also rejoins the split text: "abc" and the paragraph mark are left.
  EXPECT_EQ(Main()->Runs()->Count(), 2);
}

// The text of a number is written in the section's note numbering format.
TEST_F(NotesTest, ANumbersTextFollowsTheSectionsNoteFormat) {
  TestFormatter formatter;
  const TdxFootNoteNumberResultFormatting& foot = TdxFootNoteNumberResultFormatting::Default();
  const TdxEndNoteNumberResultFormatting& end = TdxEndNoteNumberResultFormatting::Default();
  // Default() answers a const object, so the test formats through clones of its own.
  std::unique_ptr<TdxFieldResultFormatting> footCopy = foot.Clone();
  std::unique_ptr<TdxFieldResultFormatting> endCopy = end.Clone();
  // With no section there is no format to follow, and the text comes back as it was given.
  EXPECT_EQ(footCopy->ApplyImplicitFormatting(&formatter, u"3", 3), u"3");
  formatter.Section = Model->Sections()->GetItem(0);
  EXPECT_EQ(footCopy->ApplyImplicitFormatting(&formatter, u"3", 3), u"3");
  // The same 3 in the same section differs by kind: a new section writes foot notes in decimal and
  // end notes in lower roman.
  EXPECT_EQ(endCopy->ApplyImplicitFormatting(&formatter, u"3", 3), u"iii");
}

TEST_F(NotesTest, ANoteIndexTheModelLacksIsRefusedBeforeAnythingChanges) {
  const int32_t runs = Main()->Runs()->Count();
  const int32_t steps = Model->History()->Count();
  // The expected text comes from raising the same error, so the test does not depend on its
  // wording.
  EXPECT_EQ(MessageOf([&] { Main()->InsertEndNoteRun(0, 1, 1); }),
            MessageOf([] { RaiseInvalidArgumentInt(u"noteIndex", 1); }));
  // An unchanged run count shows that "abc" was not split before the index was checked.
  EXPECT_EQ(Main()->Runs()->Count(), runs);
  EXPECT_EQ(Model->History()->Count(), steps);
}

// Each position keeps its number; foot and end notes count apart.
TEST_F(NotesTest, TheLayoutsCountersNumberReferencesByPositionAndKind) {
  TdxFootNoteRunBase* first = InsertFootNote(1);
  TdxFootNoteRunBase* second = InsertFootNote(3);
  // Put in at position 0, the end note moves both foot note runs, giving "#a#b#c". That is why the
  // lambda below looks up the run index at each call.
  auto endNote = static_cast<TdxFootNoteRunBase*>(Main()->InsertEndNoteRun(0, 0, 0));
  TestFormatter formatter;
  formatter.Table = Main();
  auto number = [&](TdxFootNoteRunBase* ARun) {
    formatter.Run = Main()->Runs()->IndexOf(ARun);
    return ARun->FieldResultFormatting()->GetIntegerValue(&formatter, Model.get());
  };
  // Numbers go by the order of asking, not by place in the text: the later reference is asked
  // first and gets 1, the earlier one then gets 2. Asking again must not count further.
  EXPECT_EQ(number(second), 1);
  EXPECT_EQ(number(first), 2);
  EXPECT_EQ(number(second), 1);
  EXPECT_EQ(number(endNote), 1);
  EXPECT_FALSE(first->FieldResultFormatting()->RecalculateOnSecondaryFormatting());
  // Both runs refer to foot note 0 but must not share one formatting object.
  EXPECT_NE(first->FieldResultFormatting(), second->FieldResultFormatting());
}

} // namespace
} // namespace zendrel::test
