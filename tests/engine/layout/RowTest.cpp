/*
 * Tests a layout row by itself, with no controller or formatter to fill it: the tests build rows
 * and boxes by hand and read the state back. Several of them turn on a pair of getters: the plain
 * one makes a decoration list on first use, the Inner one reports what is there, so an Inner check
 * has to come before a plain call for the same list. Further tests cover how a vertical move
 * spreads to the row's contents, which values the row refuses, the reference it holds on its
 * numbering box, and the positions it derives from its first and last boxes.
 */
#include <gtest/gtest.h>

#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

TEST(RowTest, DecorationListsExistOnlyOnceWritten) {
  RefPtr<TdxRow> row(new TdxRow());
  EXPECT_EQ(row->InnerUnderlines(), nullptr);
  EXPECT_EQ(row->InnerHighlightAreas(), nullptr);
  EXPECT_EQ(row->InnerFieldHighlightAreas(), nullptr);
  EXPECT_EQ(row->InnerExtendedBoxes(), nullptr) << "an Inner getter made the extended boxes";
  // The first write access makes two things at once, the extended boxes and the underline list in
  // them. The strikeouts stay null below because each list is made separately.
  ASSERT_NE(row->Underlines(), nullptr);
  EXPECT_NE(row->InnerExtendedBoxes(), nullptr);
  EXPECT_EQ(row->Underlines()->Count(), 0);
  EXPECT_EQ(row->InnerStrikeouts(), nullptr);
  row->ClearUnderlines();
  EXPECT_EQ(row->InnerUnderlines(), nullptr);
  row->ClearStrikeouts(); // clearing a list that was never made
  EXPECT_NE(dynamic_cast<TdxRowExtendedBoxes*>(row->InnerExtendedBoxes()), nullptr);
}

// Clearing a row's comment lists drops what they held; the next write
// starts an empty list.
TEST(RowTest, ClearingTheCommentListsDropsWhatTheyHeld) {
  RefPtr<TdxRow> row(new TdxRow());
  auto* boxes = static_cast<TdxRowExtendedBoxes*>(row->ExtendedBoxes());
  boxes->CommentBoxes()->Add(std::make_unique<TdxBookmarkStartBox>());
  boxes->CommentHighlightAreas()->push_back(TdxHighlightArea::Create(1, TRect{0, 0, 30, 20}));
  boxes->ClearCommentBoxes();
  boxes->ClearCommentHighlightAreas();
  // Read before the plain getters below, which would make a new list and hide whether the old one
  // was dropped.
  EXPECT_EQ(boxes->InnerCommentHighlightAreas(), nullptr);
  EXPECT_EQ(boxes->CommentBoxes()->Count(), 0);
  EXPECT_TRUE(boxes->CommentHighlightAreas()->empty());
}

TEST(RowTest, MovingARowMovesWhatItHoldsButCommentHighlights) {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{0, 0, 100, 20});
  row->Boxes()->Add(MakeBox<TdxTextBox>(1, 0, 2, 0, 30).Get());
  // An underline carries two rectangles, its line and its clip area, and both have to follow the
  // row: 15..16 becomes 25..26 and 0..20 becomes 10..30.
  TdxUnderlineBox* underline = row->Underlines()->Add(new TdxUnderlineBox(0, 1));
  underline->SetUnderlineBounds(TRect{0, 15, 30, 16});
  underline->SetClipBounds(TRect{0, 0, 30, 20});
  TdxUnderlineBox* strikeout = row->Strikeouts()->Add(new TdxUnderlineBox(0, 1));
  strikeout->SetUnderlineBounds(TRect{0, 8, 30, 9});
  row->HighlightAreas()->push_back(TdxHighlightArea::Create(0xFFFFFF00, TRect{0, 0, 30, 20}));
  row->FieldHighlightAreas()->push_back(TdxHighlightArea::Create(1, TRect{0, 0, 30, 20}));
  row->RangePermissionHighlightAreas()->push_back(TdxHighlightArea::Create(1, TRect{0, 0, 5, 20}));
  row->CommentHighlightAreas()->push_back(TdxHighlightArea::Create(1, TRect{0, 0, 30, 20}));
  RefPtr<TdxNumberingListBox> number(new TdxNumberingListBox());
  number->SetBounds(TRect{-20, 0, -5, 20});
  row->SetNumberingListBox(number.Get());

  row->MoveVertically(10);

  EXPECT_EQ(row->Bounds(), (TRect{0, 10, 100, 30}));
  EXPECT_EQ(row->Boxes()->First()->Bounds().Top, 10);
  EXPECT_EQ(underline->UnderlineBounds(), (TRect{0, 25, 30, 26}));
  EXPECT_EQ(underline->ClipBounds(), (TRect{0, 10, 30, 30}));
  EXPECT_EQ(strikeout->UnderlineBounds().Top, 18);
  EXPECT_EQ((*row->InnerHighlightAreas())[0].FBounds.Top, 10);
  EXPECT_EQ((*row->InnerFieldHighlightAreas())[0].FBounds.Top, 10);
  EXPECT_EQ((*row->InnerRangePermissionHighlightAreas())[0].FBounds.Top, 10);
  // The comment highlights keep their top of 0. Code that moves a row must not expect them to have
  // followed it.
  EXPECT_EQ((*row->InnerCommentHighlightAreas())[0].FBounds.Top, 0);
  EXPECT_EQ(number->Bounds().Top, 10);
}

TEST(RowTest, RejectsANegativeHeightAndAMissingParagraph) {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{0, 5, 10, 15});
  // Zero is still a legal height: the top stays at 5 and the bottom comes up from 15 to meet it.
  row->SetHeight(0);
  EXPECT_EQ(row->Bounds().Bottom, 5);
  try {
    row->SetHeight(-1);
    FAIL() << "a negative height was taken";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Height < 0!");
  }
  // The refused height changed nothing; the 0 set earlier is still there.
  EXPECT_EQ(row->Height(), 0);
  try {
    row->SetParagraph(nullptr);
    FAIL() << "a row took no paragraph";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Bad Paragraph");
  }
}

TEST(RowTest, HoldsOneReferenceOnItsNumberingListBox) {
  RefPtr<TdxRow> row(new TdxRow());
  RefPtr<TdxNumberingListBox> number(new TdxNumberingListBox());
  row->SetNumberingListBox(number.Get());
  // Setting the same box again must not count twice: the test's own pointer is one reference and
  // the row's is the other, so 2 is expected and not 3.
  row->SetNumberingListBox(number.Get());
  EXPECT_EQ(number->ReferenceCount(), 2);
  row->SetNumberingListBox(nullptr);
  EXPECT_EQ(number->ReferenceCount(), 1);
  row->SetNumberingListBox(number.Get());
  row.Reset(); // the row lets it go
  EXPECT_EQ(number->ReferenceCount(), 1);
}

// The search gives the index of the last box at or after Start that is neither a space nor a
// paragraph mark, or Start - 1 when there is none. So "tsp" from 1 gives 0, and "ss" from 3,
// already past the end, gives 2. A negative start is accepted: "tss" from -4 still finds the text
// at 0.
TEST(RowTest, FindsTheLastBoxThatIsNotASpace) {
  struct Case {
    const char* Boxes; // t text, s space, p paragraph mark
    int32_t Start;
    int32_t Expected;
  };
  const Case cases[] = {
      {"tst", 0, 2},  {"tss", 0, 0}, {"ssp", 0, -1}, {"ss", 3, 2},
      {"tss", -4, 0}, {"tts", 1, 1}, {"", 0, -1},    {"tsp", 1, 0},
  };
  for (const Case& c : cases) {
    TdxBoxCollection boxes;
    for (const char* kind = c.Boxes; *kind; ++kind) {
      if (*kind == 't')
        boxes.Add(new TdxTextBox());
      else if (*kind == 's')
        boxes.Add(new TdxSpaceBoxa());
      else
        boxes.Add(new TdxParagraphMarkBox());
    }
    EXPECT_EQ(TdxSimpleRow::FindLastNonSpaceBoxIndex(boxes, c.Start), c.Expected)
        << c.Boxes << " from " << c.Start;
  }
}

// A row without boxes used to read a first and a last box that are not
// there; it answers the position after every other instead.
TEST(RowTest, ARowWithoutBoxesAnswersMaxValuePositions) {
  LayoutTestModel doc;
  RefPtr<TdxRow> row(new TdxRow());
  EXPECT_EQ(row->GetFirstFormatterPosition(), TdxFormatterPosition::MaxValue());
  EXPECT_EQ(row->GetLastFormatterPosition(), TdxFormatterPosition::MaxValue());
  EXPECT_EQ(row->GetFirstPosition(doc.PieceTable()).LogPosition(), MaxInt);
  EXPECT_EQ(row->GetLastPosition(doc.PieceTable()).LogPosition(), MaxInt);

  doc.AddParagraph({u"Hello"});
  row->Boxes()->Add(MakeBox<TdxTextBox>(1, 0, 1).Get());
  row->Boxes()->Add(MakeBox<TdxTextBox>(1, 2, 4).Get());
  EXPECT_EQ(row->GetFirstFormatterPosition(), TdxFormatterPosition::Create(1, 0, 0));
  // The last position comes from the end of the last box, offset 4, not from its start at offset
  // 2.
  EXPECT_EQ(row->GetLastFormatterPosition(), TdxFormatterPosition::Create(1, 4, 0));
  EXPECT_EQ(row->GetLastPosition(doc.PieceTable()).LogPosition(), 5);
}

// A row overrides the export of the simple row, so each type must reach its own exporter
// operation. As a row is also a box, it inherits questions about text, run and visibility that it
// answers with an exception; callers have to go by the details level first.
TEST(RowTest, ExportsThroughItsOwnOperationAndRaisesForTextOfItsOwn) {
  RecordingExporter exporter;
  RefPtr<TdxRow> row(new TdxRow());
  row->ExportTo(&exporter);
  RefPtr<TdxSimpleRow> simple(new TdxSimpleRow());
  simple->ExportTo(&exporter);
  EXPECT_EQ(exporter.Calls, (std::vector<std::string>{"ExportRow", "ExportSimpleRow"}));
  EXPECT_EQ(row->GetDetailsLevel(), TdxDocumentLayoutDetailsLevel::Row);
  EXPECT_THROW(row->GetText(nullptr), Exception);
  EXPECT_THROW(row->GetRun(nullptr), Exception);
  EXPECT_THROW(row->IsVisible(), ENotImplemented);
  EXPECT_THROW(row->CreateBox(), EdxRichEditException);
}

TEST(RowDecorationsTest, UnderlinesCountTheirBoxesAndErrorsStartAsMisspellings) {
  TdxUnderlineBox underline(2, 3);
  // The arguments are a start index and a count: 2 and 3 cover boxes 2, 3 and 4, and the end index
  // 5 is exclusive.
  EXPECT_EQ(underline.EndAnchorIndex(), 5);
  EXPECT_EQ(TdxErrorBox().ErrorType(), TdxSpellingError::seMisspelling);
  TdxHighlightArea none;
  EXPECT_TRUE(none.FIsNull);
  // Create marks the area as set even when its rectangle is empty, so FIsNull tells "never set"
  // from "set to nothing".
  EXPECT_FALSE(TdxHighlightArea::Create(1, {}).FIsNull);
}

} // namespace
} // namespace zendrel::test
