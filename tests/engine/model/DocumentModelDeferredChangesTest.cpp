/*
 * Checks how changes made during a batch pile up in the model's deferred changes. ApplyChanges
 * adds the actions that belong to a change type, ApplyChangesCore adds a given set, and both pass
 * a first and last run. Layout resets in the main piece table also widen one range of positions,
 * while changed headers and footers are merely listed. The state lives only as long as the batch,
 * so the tests read it before EndUpdate.
 */
#include "engine/model/DocumentModelDeferredChanges.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelChangeType.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using A = TdxDocumentModelChangeAction;
using T = TdxDocumentModelChangeType;

// The main piece table: paragraph 0 is an empty mark (run 0), paragraph 1
// holds runs 1..6 and its mark 7, paragraph 2 runs 8..13 and its mark 14.
class DeferredChangesTest : public ::testing::Test {
protected:
  // Six letters and a mark make seven runs for each added paragraph, hence runs 1 to 7 and 8 to
  // 14. The run numbers used in the tests depend on this layout.
  void SetUp() override {
    Model = Construct<ChangesTestModel>();
    Model->MainTable()->AddParagraph({u"a", u"b", u"c", u"d", u"e", u"f"});
    Model->MainTable()->AddParagraph({u"g", u"h", u"i", u"j", u"k", u"l"});
  }

  TdxCustomPieceTable* Main() const { return Model->MainPieceTable(); }
  // Meant for use between BeginUpdate and EndUpdate. It asks the model on every call, so it
  // follows the current batch and keeps no pointer from an earlier one.
  TdxDocumentModelDeferredChanges* Changes() const { return Model->DeferredChanges(); }
  TdxDocumentModelPosition RunStart(int32_t ARunIndex) const {
    return TdxDocumentModelPosition::FromRunStart(Main(), ARunIndex);
  }
  TdxDocumentModelPosition RunEnd(int32_t ARunIndex) const {
    return TdxDocumentModelPosition::FromRunEnd(Main(), ARunIndex);
  }
  // Checks the parts separately, so a position with the right log position but a stale run index
  // or run start still fails.
  static void ExpectSamePosition(const TdxDocumentModelPosition& AActual,
                                 const TdxDocumentModelPosition& AExpected) {
    EXPECT_EQ(AActual.LogPosition(), AExpected.LogPosition());
    EXPECT_EQ(AActual.ParagraphIndex(), AExpected.ParagraphIndex());
    EXPECT_EQ(AActual.RunIndex(), AExpected.RunIndex());
    EXPECT_EQ(AActual.RunStartLogPosition(), AExpected.RunStartLogPosition());
  }

  std::unique_ptr<ChangesTestModel> Model;
};

// The mask holds one bit for each action of the set. The insert types share a single row value, so
// a change to one of them alone shows up here.
TEST(DocumentModelChangeActionsTest, EachChangeTypeMapsToItsActions) {
  const struct {
    T Type;
    uint64_t Mask;
  } cases[] = {
      {T::None, 0x0},
      {T::InsertParagraph, 0x4203B},
      {T::InsertText, 0x4203B},
      {T::InsertInlinePicture, 0x4203B},
      {T::InsertInlineCustomObject, 0x4203B},
      {T::InsertFloatingObjectAnchor, 0x4203B},
      {T::InsertSection, 0x4203B},
      {T::ModifySection, 0xC0209B},
      {T::CreateEmptyDocument, 0x8C023F5},
      {T::LoadNewDocument, 0x8C025F5},
      {T::DeleteContent, 0xC020FB},
      {T::JoinRun, 0x3B},
      {T::SplitRun, 0x3B},
      {T::ToggleFieldCodes, 0xA03B},
      {T::ToggleFieldLocked, 0x31},
      {T::Fields, 0x8000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDocumentModelChangeActions(c.Type).Bits(), c.Mask)
        << "change type " << int(c.Type);
  // A value outside the enumeration must not read past the table.
  EXPECT_EQ(MessageOf([] { GetDocumentModelChangeActions(static_cast<T>(16)); }),
            InternalErrorMessage);
  // The 16 above is the first value past Fields, which is 15; this one lies far beyond the end.
  EXPECT_EQ(MessageOf([] { GetDocumentModelChangeActions(static_cast<T>(255)); }),
            InternalErrorMessage);
}

// Tries each action by itself. The numbers 1, 2 and 3 are the layout resets that may move the
// range; the loop ends at 27, the bit that the Fields mask 0x8000000 uses.
TEST(DocumentModelChangeActionsTest, OnlyLayoutResetsUpdatePositions) {
  for (uint8_t bit = 0; bit < 28; ++bit) {
    TdxDocumentModelChangeActions actions{static_cast<A>(bit)};
    EXPECT_EQ(TdxDocumentModelDeferredChanges::ShouldUpdatePositions(actions), bit >= 1 && bit <= 3)
        << int(bit);
  }
}

// The start begins at the end of the text and the end at its beginning. Widening takes the smaller
// start and the larger end, so the first change sets both without a special case for a range that
// is still unset.
TEST_F(DeferredChangesTest, ANewBatchStartsWithAnEmptyInvertedRange) {
  Model->BeginUpdate();
  ASSERT_NE(Changes(), nullptr);
  EXPECT_TRUE(Changes()->ChangeActions().Empty());
  // The list is made on first need, so readers have to expect null.
  EXPECT_EQ(Changes()->AdditionalChangedPieceTables(), nullptr);
  EXPECT_FALSE(Changes()->IsSetContentMode());
  EXPECT_FALSE(Changes()->SelectionChanged());
  ExpectSamePosition(Changes()->ChangeStart(),
                     TdxDocumentModelPosition::FromParagraphEnd(Main(), 2));
  ExpectSamePosition(Changes()->ChangeEnd(),
                     TdxDocumentModelPosition::FromParagraphStart(Main(), 0));
  EXPECT_GT(Changes()->ChangeStart(), Changes()->ChangeEnd());
  Model->EndUpdate();
}

// Each type gets a batch of its own, because actions add up within a batch and an earlier type
// could hide a missing action.
TEST_F(DeferredChangesTest, EachChangeTypeAddsTheActionsOfItsRow) {
  for (uint8_t type = 0; type < 16; ++type) {
    Model->BeginUpdate();
    Main()->ApplyChanges(static_cast<T>(type), 1, 2);
    EXPECT_EQ(Changes()->ChangeActions(), GetDocumentModelChangeActions(static_cast<T>(type)))
        << int(type);
    Model->EndUpdate();
  }
}

// An empty set must return before anything is recorded. Otherwise the header would be listed as
// changed although nothing happened to it.
TEST_F(DeferredChangesTest, ANoneChangeOrAnEmptySetLeavesEverythingUntouched) {
  ChangesTestPieceTable* header = Model->AddHeader();
  Model->BeginUpdate();
  header->ApplyChanges(T::None, 3, 4);
  header->ApplyChangesCore({}, 3, 4);
  Main()->ApplyChangesCore({}, 3, 4);
  EXPECT_TRUE(Changes()->ChangeActions().Empty());
  EXPECT_EQ(Changes()->AdditionalChangedPieceTables(), nullptr);
  ExpectSamePosition(Changes()->ChangeStart(),
                     TdxDocumentModelPosition::FromParagraphEnd(Main(), 2));
  Model->EndUpdate();
}

// The start takes the smaller run and the end the larger: 10 to 12 joined with 3 to 4 gives 3 to
// 12, a range that also covers the untouched runs between them.
TEST_F(DeferredChangesTest, TheRangeWidensOverTheChangedRuns) {
  Model->BeginUpdate();
  Main()->ApplyChanges(T::InsertText, 10, 12);
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(10));
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(12));
  Main()->ApplyChanges(T::InsertText, 3, 4);
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(3));
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(12));
  // Inside the range nothing moves.
  Main()->ApplyChanges(T::SplitRun, 5, 6);
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(3));
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(12));
  Model->EndUpdate();
}

// Comparing run indexes alone would find 14 equal to 14 and leave the start behind the changed
// run.
TEST_F(DeferredChangesTest, AStartInsideItsRunMovesToTheRunStart) {
  Model->BeginUpdate();
  // The initial start lies at the end of the last run, not at its start.
  Main()->ApplyChanges(T::InsertText, 14, 14);
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(14));
  Model->EndUpdate();
}

// The last run is 14, so 100 and MaxInt both end there. The second call still moves the start,
// from run 12 to run 2.
TEST_F(DeferredChangesTest, AnEndBeyondTheLastRunIsClamped) {
  Model->BeginUpdate();
  Main()->ApplyChanges(T::InsertText, 12, 100);
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(14));
  Main()->ApplyChangesCore({A::ResetSecondaryLayout}, 2, MaxInt);
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(2));
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(14));
  Model->EndUpdate();
}

TEST_F(DeferredChangesTest, ActionsWithoutLayoutResetsMoveNoPosition) {
  Model->BeginUpdate();
  // The run indexes of -1 do no harm here, because without a layout reset no position is worked
  // out from them.
  Main()->ApplyChangesCore({A::RaiseContentChanged}, -1, -1);
  Main()->ApplyChanges(T::ToggleFieldLocked, 2, 3);
  // One action from the first call plus the three that ToggleFieldLocked brings.
  EXPECT_EQ(
      Changes()->ChangeActions(),
      (TdxDocumentModelChangeActions{A::RaiseContentChanged, A::Redraw, A::ResetSelectionLayout,
                                     A::ResetCaretInputPositionFormatting}));
  ExpectSamePosition(Changes()->ChangeStart(),
                     TdxDocumentModelPosition::FromParagraphEnd(Main(), 2));
  ExpectSamePosition(Changes()->ChangeEnd(),
                     TdxDocumentModelPosition::FromParagraphStart(Main(), 0));
  Model->EndUpdate();
}

// In this mode the given runs 10 to 12 are not used; the range jumps to runs 0 to 14 at once.
TEST_F(DeferredChangesTest, WhileContentIsSetAnyLayoutChangeCoversTheWholeMainText) {
  Model->BeginUpdate();
  Changes()->SetIsSetContentMode(true);
  Main()->ApplyChanges(T::InsertText, 10, 12);
  // As a change from the first run to the last would leave it.
  ExpectSamePosition(Changes()->ChangeStart(), RunStart(0));
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(14));
  // Carries no layout reset, so the range stays as it is.
  Main()->ApplyChanges(T::ToggleFieldLocked, 2, 3);
  ExpectSamePosition(Changes()->ChangeEnd(), RunEnd(14));
  Changes()->SetIsSetContentMode(false);
  Model->EndUpdate();
}

// InsertText brings seven actions, as its mask 0x4203B has seven bits set. The layout resets are
// taken out before the set is stored, which leaves the five below, and with no reset left the
// range keeps its initial ends.
TEST_F(DeferredChangesTest, SuppressedLayoutDropsTheLayoutResetsAndKeepsTheRange) {
  Model->BeginSuppressPerformLayout();
  Model->BeginUpdate();
  Main()->ApplyChanges(T::InsertText, 3, 4);
  EXPECT_EQ(Changes()->ChangeActions(),
            (TdxDocumentModelChangeActions{A::Redraw, A::ResetSelectionLayout,
                                           A::ResetCaretInputPositionFormatting,
                                           A::ResetIgnoredList, A::ResetRuler}));
  ExpectSamePosition(Changes()->ChangeStart(),
                     TdxDocumentModelPosition::FromParagraphEnd(Main(), 2));
  Model->EndUpdate();
  Model->EndSuppressPerformLayout();
}

// The header changes six times but is listed once, ahead of the footer because its first change
// came earlier. The main piece table is not listed, since the range already describes it.
TEST_F(DeferredChangesTest, AnotherPieceTableIsRecordedOnceInOrderOfItsFirstChange) {
  ChangesTestPieceTable* header = Model->AddHeader();
  ChangesTestPieceTable* footer = Model->AddHeader();
  Model->BeginUpdate();
  for (int i = 0; i < 5; ++i)
    header->ApplyChanges(T::InsertText, 1, 2);
  footer->ApplyChanges(T::InsertText, 1, 2);
  header->ApplyChanges(T::InsertText, 1, 2);
  Main()->ApplyChanges(T::InsertText, 1, 2);
  ASSERT_NE(Changes()->AdditionalChangedPieceTables(), nullptr);
  EXPECT_EQ(*Changes()->AdditionalChangedPieceTables(),
            (std::vector<TdxPieceTable*>{header, footer}));
  Model->EndUpdate();
}

// Only the first run of each call is queued: 5 from the pair 5 and 6, then 2. The collection sorts
// them, so they come out as 2, 5. The header gets no entry, as its first change asks for no split
// and its second comes while content is being set.
TEST_F(DeferredChangesTest, CharsetSplitQueuesTheStartRunOutsideSetContentMode) {
  ChangesTestPieceTable* header = Model->AddHeader();
  Model->BeginUpdate();
  Main()->ApplyChangesCore({A::SplitRunByCharset}, 5, 6);
  Main()->ApplyChangesCore({A::SplitRunByCharset}, 2, 2);
  header->ApplyChangesCore({A::Redraw}, 0, 0);
  Changes()->SetIsSetContentMode(true);
  header->ApplyChangesCore({A::SplitRunByCharset}, 0, 0);
  Changes()->SetIsSetContentMode(false);
  const auto& queued = Changes()->RunIndicesForSplit();
  ASSERT_EQ(queued.size(), 1u);
  TdxSortedRunIndexCollection* indexes = queued.at(Main()).get();
  ASSERT_EQ(indexes->Count(), 2);
  EXPECT_EQ((*indexes)[0], 2);
  EXPECT_EQ((*indexes)[1], 5);
  Model->EndUpdate();
}

// Paragraph 1 holds runs 1 to 7, so a range of runs 3 to 4 grows to the whole paragraph on both
// sides.
TEST_F(DeferredChangesTest, ParagraphWideningUsesWholeParagraphs) {
  Model->BeginUpdate();
  Main()->ApplyChanges(T::InsertText, 3, 4);
  Changes()->SetChangeParagraphStart(1);
  Changes()->SetChangeParagraphEnd(1);
  ExpectSamePosition(Changes()->ChangeStart(),
                     TdxDocumentModelPosition::FromParagraphStart(Main(), 1));
  ExpectSamePosition(Changes()->ChangeEnd(), TdxDocumentModelPosition::FromParagraphEnd(Main(), 1));
  Model->EndUpdate();
}

// The tests call the notification methods directly, without changing the piece tables, so just the
// stored positions and run indexes move.
TEST_F(DeferredChangesTest, StructureChangesMoveTheRangeOfTheMainPieceTableOnly) {
  ChangesTestPieceTable* header = Model->AddHeader();
  Model->BeginUpdate();
  Main()->ApplyChanges(T::InsertText, 3, 4);
  Main()->ApplyChangesCore({A::SplitRunByCharset}, 5, 5);
  // Kept as plain numbers, because the stored positions themselves shift below.
  const int32_t start = Changes()->ChangeStart().LogPosition();
  const int32_t end = Changes()->ChangeEnd().LogPosition();

  // A run of two characters inserted before the range, in paragraph 1.
  Changes()->OnRunInserted(Main(), 1, 1, 2, 0);
  EXPECT_EQ(Changes()->ChangeStart().LogPosition(), start + 2);
  // The range started at run 3, and one run inserted before it makes that run 4.
  EXPECT_EQ(Changes()->ChangeStart().RunIndex(), 4);
  EXPECT_EQ(Changes()->ChangeEnd().LogPosition(), end + 2);
  // The queued run 5 follows its text to index 6. Left at 5, it would name the run in front of it.
  EXPECT_EQ((*Changes()->RunIndicesForSplit().at(Main()))[0], 6);

  // The same report from the header leaves the main range alone but starts
  // the header's split queue.
  Changes()->OnRunInserted(header, 0, 0, 2, 0);
  EXPECT_EQ(Changes()->ChangeStart().LogPosition(), start + 2);
  EXPECT_EQ(Changes()->ChangeEnd().LogPosition(), end + 2);
  EXPECT_EQ(Changes()->RunIndicesForSplit().count(header), 1u);

  // Field and multiple-split reports do nothing.
  Changes()->OnFieldInserted(Main(), 0);
  Changes()->OnBeginMultipleRunSplit(Main());
  Changes()->OnEndMultipleRunSplit(Main());
  // One entry for the main piece table and one for the header.
  EXPECT_EQ(Changes()->RunIndicesForSplit().size(), 2u);
  EXPECT_EQ(Changes()->ChangeStart().LogPosition(), start + 2);
  Model->EndUpdate();
}

// Remembering the selection clears the flag while the batch is still open, so a later change has
// to be registered again.
TEST_F(DeferredChangesTest, RegisteredSelectionChangeLastsUntilTheSelectionIsRemembered) {
  Model->BeginUpdate();
  EXPECT_FALSE(Changes()->SelectionChanged());
  Changes()->RegisterSelectionChanged();
  EXPECT_TRUE(Changes()->SelectionChanged());
  Changes()->RememberOriginalSelection();
  EXPECT_FALSE(Changes()->SelectionChanged());
  Model->EndUpdate();
}

} // namespace
} // namespace zendrel
