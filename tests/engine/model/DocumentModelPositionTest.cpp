/*
 * Checks document positions that carry a log position together with the paragraph, run and run
 * start it falls in. The fixture lays out twelve characters in three paragraphs, and the tests
 * compare builders and single steps with numbers worked out from that layout or with a fresh
 * lookup by log position. The later tests cover how positions, formatter positions and run ranges
 * compare, copy and normalise. Since equality looks at the log position alone, the cached run data
 * is checked field by field.
 */
#include "engine/model/DocumentModelPosition.h"

#include <gtest/gtest.h>

#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

// Paragraph 0: runs 0 (0..2), 1 (3..4), 2 mark (5); paragraph 1: run 3 mark
// (6); paragraph 2: runs 4 (7..10), 5 mark (11).
class PositionTest : public ::testing::Test {
protected:
  // Each list gives run lengths, the last one being the paragraph mark. Starts are running sums:
  // 3+2+1 puts paragraph 1 at 6, its lone mark puts paragraph 2 at 7, and 7+4 puts the last mark
  // at 11. The literals in the tests depend on these lengths.
  void SetUp() override {
    Table->AddParagraph({3, 2, 1});
    Table->AddParagraph({1});
    Table->AddParagraph({4, 1});
  }

  // Log position, paragraph, run, run start.
  static void ExpectAt(const TdxDocumentModelPosition& APos, int32_t ALogPosition,
                       int32_t AParagraphIndex, int32_t ARunIndex, int32_t ARunStart) {
    EXPECT_EQ(APos.LogPosition(), ALogPosition);
    EXPECT_EQ(APos.ParagraphIndex(), AParagraphIndex);
    EXPECT_EQ(APos.RunIndex(), ARunIndex);
    EXPECT_EQ(APos.RunStartLogPosition(), ARunStart);
  }

  std::unique_ptr<TestDocumentModel> Model = Construct<TestDocumentModel>();
  // Initialised from Model, so it must stay declared after it.
  TestPieceTable* Table = Model->MainPieceTable();
};

using Pos = TdxDocumentModelPosition;

TEST_F(PositionTest, Builders) {
  ExpectAt(Pos::FromParagraphStart(Table, 2), 7, 2, 4, 7);
  // One past the mark, still in the paragraph and its mark run.
  ExpectAt(Pos::FromParagraphEnd(Table, 0), 6, 0, 2, 5);
  // Equal although one is in paragraph 0 and the other in paragraph 1: both have log position 6.
  EXPECT_EQ(Pos::FromParagraphEnd(Table, 0), Pos::FromParagraphStart(Table, 1));
  ExpectAt(Pos::FromRunStart(Table, 1), 3, 0, 1, 3);
  // Run 1 covers 3..4, so its end is 5, which is already the start of run 2.
  ExpectAt(Pos::FromRunEnd(Table, 1), 5, 0, 2, 5);
  // After the last run of a paragraph: the next paragraph.
  ExpectAt(Pos::FromRunEnd(Table, 2), 6, 1, 3, 6);
  // The document end is the position of the last mark, 11, not one past it.
  ExpectAt(Pos::FromDocumentEnd(Table), 11, 2, 5, 11);
  ExpectAt(Pos::DocumentModelPositionFromLogPosition(Table, 9), 9, 2, 4, 7);
  EXPECT_EQ(Pos::FromRunStart(Table, 4).PieceTable(), Table);
}

TEST_F(PositionTest, BuildersRejectIndexesOutsideThePieceTable) {
  // The table has runs 0..5 and paragraphs 0..2, so 6 and 3 are the first indexes too high.
  const String runError = u"'6' is not a valid value for 'runIndex'";
  EXPECT_EQ(RaisedMessage([&] { Pos::FromRunStart(Table, 6); }), runError);
  EXPECT_EQ(RaisedMessage([&] { Pos::FromRunEnd(Table, 6); }), runError);
  EXPECT_EQ(RaisedMessage([&] { Pos::FromParagraphStart(Table, 3); }),
            u"'3' is not a valid value for 'paragraphIndex'");
  EXPECT_EQ(RaisedMessage([&] { Pos::FromParagraphEnd(Table, -1); }),
            u"'-1' is not a valid value for 'paragraphIndex'");
  EXPECT_EQ(RaisedMessage([&] { Pos::DocumentModelPositionFromLogPosition(Table, -5); }),
            u"'-5' is not a valid value for 'logPosition'");
  EXPECT_EQ(RaisedMessage([] { Pos().Update(); }), InternalErrorMessage) << "no piece table";
}

TEST_F(PositionTest, MovesCrossRunsAndStopAtTheStart) {
  Pos p = Pos::FromRunStart(Table, 0);
  // At log position 0 a backward step changes nothing and raises no error.
  Pos back = Pos::MoveBackward(p);
  ExpectAt(back, 0, 0, 0, 0);

  // Walk every character forward, then back again, against the lookup.
  for (int32_t logPosition = 1; logPosition <= 11; ++logPosition) {
    SCOPED_TRACE(logPosition);
    p = Pos::MoveForward(p);
    Pos expected = Pos::DocumentModelPositionFromLogPosition(Table, logPosition);
    // The step has to keep the cached run in line with the lookup. From 2 to 3 it enters run 1
    // with run start 3; from 5 to 6 it also enters paragraph 1.
    ExpectAt(p, logPosition, expected.ParagraphIndex(), expected.RunIndex(),
             expected.RunStartLogPosition());
  }
  for (int32_t logPosition = 10; logPosition >= 0; --logPosition) {
    SCOPED_TRACE(logPosition);
    // Moves p itself, where MoveForward above returned a new position. Going from 3 to 2 must
    // bring the run start back to 0.
    p.MoveBackwardCore();
    Pos expected = Pos::DocumentModelPositionFromLogPosition(Table, logPosition);
    ExpectAt(p, logPosition, expected.ParagraphIndex(), expected.RunIndex(),
             expected.RunStartLogPosition());
  }

  // Past the last run there is nothing to move to; the position stays.
  Pos last = Pos::FromDocumentEnd(Table);
  EXPECT_EQ(RaisedMessage([&] { last.MoveForwardCore(); }),
            u"'6' is not a valid value for 'runIndex'");
  // The failed step must leave all four values as they were.
  ExpectAt(last, 11, 2, 5, 11);
}

TEST_F(PositionTest, RunEndAndOffset) {
  Pos p = Pos::DocumentModelPositionFromLogPosition(Table, 9);
  // The run end here is the last position inside the run, 7+4-1 = 10, while FromRunEnd gives the
  // position after it. The offset is 9-7 = 2.
  EXPECT_EQ(p.GetRunEndLogPosition(), 10);
  EXPECT_EQ(p.GetRunOffset(), 2);
  EXPECT_EQ(Pos::MaxValue().GetRunEndLogPosition(), MaxInt);
  TdxFormatterPosition f = FormatterPositionFromModelPosition(p);
  EXPECT_EQ(f.RunIndex, 4);
  EXPECT_EQ(f.Offset, 2);
  EXPECT_EQ(f.BoxIndex, 0);
}

TEST(DocumentModelPositionValueTest, ComparisonsUseTheLogPositionOnly) {
  Pos a;
  a.SetLogPosition(5);
  a.SetRunIndex(1);
  Pos b;
  b.SetLogPosition(5);
  b.SetRunIndex(9);
  b.SetPieceTable(reinterpret_cast<TdxCustomPieceTable*>(&b));
  EXPECT_EQ(a, b);
  b.SetLogPosition(6);
  EXPECT_LT(a, b);
  EXPECT_GE(b, a);
  EXPECT_NE(a, b);
  // The hash is the log position itself, so positions that compare equal also hash alike.
  EXPECT_EQ(a.GetHashCode(), 5);

  EXPECT_FALSE(Pos::Null().IsValid());
  EXPECT_EQ(Pos::Null().LogPosition(), MinInt);
  EXPECT_TRUE(a.IsValid());
  a.Invalidate();
  EXPECT_FALSE(a.IsValid());
  EXPECT_LT(b, Pos::MaxValue());
  EXPECT_EQ(Pos::MaxValue().PieceTable(), nullptr);

  // CopyFrom takes the numbers, not the piece table.
  Pos c;
  c.CopyFrom(b);
  EXPECT_EQ(c.LogPosition(), 6);
  EXPECT_EQ(c.RunIndex(), 9);
  EXPECT_EQ(c.PieceTable(), nullptr);
}

TEST(FormatterPositionTest, OrderIgnoresTheBox) {
  using F = TdxFormatterPosition;
  EXPECT_EQ(F::Create(3, 2, 0), F::Create(3, 2, 5));
  // The run index decides first and the offset only breaks ties: offset 9 in run 3 still comes
  // before offset 0 in run 4.
  EXPECT_LT(F::Create(3, 9, 0), F::Create(4, 0, 0));
  EXPECT_LT(F::Create(3, 1, 7), F::Create(3, 2, 0));
  EXPECT_NE(F::Create(3, 1, 0), F::Create(3, 2, 0));
  EXPECT_LT(F::Create(MaxInt - 1, MaxInt, 0), F::MaxValue());
  F f = F::Create(MaxInt, 0, 0);
  f.OffsetRunIndex(1);
  EXPECT_EQ(f.RunIndex, MinInt) << "wraps around";
}

TEST_F(PositionTest, RunInfo) {
  TdxRunInfo info(Table);
  // Start is deliberately placed after End. The normalised accessors pick the smaller and the
  // larger position.
  info.Start() = Pos::DocumentModelPositionFromLogPosition(Table, 8);
  info.End() = Pos::DocumentModelPositionFromLogPosition(Table, 3);
  EXPECT_EQ(info.NormalizedStart().LogPosition(), 3);
  EXPECT_EQ(info.NormalizedEnd().LogPosition(), 8);
  EXPECT_EQ(info.GetHashCode(), 8 & 3);

  info.End() = info.Start();
  // With equal ends both accessors return the Start object itself, which is why addresses are
  // compared.
  EXPECT_EQ(&info.NormalizedStart(), &info.Start());
  EXPECT_EQ(&info.NormalizedEnd(), &info.Start());

  std::unique_ptr<TdxRunInfo> copy = info.Clone();
  EXPECT_TRUE(copy->Equals(&info));
  EXPECT_EQ(copy->Start().PieceTable(), Table);
  EXPECT_EQ(copy->End().RunIndex(), 4);
  // Moving the copy's end to 9 must leave the original at 8, so the clone shares no positions with
  // it.
  copy->End().SetLogPosition(9);
  EXPECT_FALSE(copy->Equals(&info));
  EXPECT_FALSE(copy->Equals(nullptr));
}

} // namespace
} // namespace zendrel
