// The selection collection: adding ranges (merged, cut at table rows and
// kept whole-celled), deleting and unselecting them, and refusals that
// leave the selection as it was.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/api/Positions.h"
#include "engine/base/Exceptions.h"
#include "engine/model/Selection.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// alpha 0..5, beta 6..10, gamma 11..16, delta 17..22.
constexpr const char* SelectionWords = R"({\rtf1\ansi alpha beta gamma delta\par})";

// "x", then A1 B1 / A2 B2 from 2, then "after".
constexpr const char* SelectionTable = R"({\rtf1\ansi\pard x\par)"
                                       R"(\trowd\cellx2000\cellx4000\intbl A1\cell B1\cell\row)"
                                       R"(\trowd\cellx2000\cellx4000\intbl A2\cell B2\cell\row)"
                                       R"(\pard after\par})";

using TSpans = std::vector<std::pair<int32_t, int32_t>>;

// Turns the selection into plain pairs of start and end, so that a test can compare all items and
// their order in one step.
TSpans Spans(IdxRichEditSelectionCollection* ASelections) {
  TSpans spans;
  for (int32_t i = 0; i < ASelections->Count(); ++i) {
    IntfPtr<IdxRichEditDocumentRange> range = ASelections->GetItem(i);
    spans.emplace_back(range->Start()->LogPosition(), range->End()->LogPosition());
  }
  return spans;
}

struct TSelectionDocument : TApiDocument {
  using TApiDocument::TApiDocument;
  // The base is constructed before this member, so the document is already loaded when its
  // selection is asked for.
  IntfPtr<IdxRichEditSelectionCollection> Selections = Document()->Selections();
  // Takes an end where CreateRange takes a length, to match the positions noted above the texts:
  // Range(6, 16) is ten characters from 6.
  IntfPtr<IdxRichEditDocumentRange> Range(int32_t AStart, int32_t AEnd) {
    return Document()->CreateRange(AStart, AEnd - AStart);
  }
};

TEST(SelectionsApiTest, AddingToACaretReplacesItAndTouchingRangesMerge) {
  TSelectionDocument doc(SelectionWords);
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{0, 0}}));
  // A caret is itself an item, so the new range takes its place at index 0 instead of becoming a
  // second one.
  EXPECT_EQ(doc.Selections->Add(doc.Range(6, 16)), 0);
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{6, 16}}));

  TSelectionDocument merged(SelectionWords);
  // The ranges are given out of order and meet at 8. They are sorted and joined to 5 to 12, as
  // touching is not intersecting.
  merged.Selections->Add(TdxDocumentRangeArray{merged.Range(8, 12), merged.Range(5, 8)});
  EXPECT_EQ(Spans(merged.Selections.Get()), (TSpans{{5, 12}}));
  // The document hands out the same collection object each time it is asked.
  EXPECT_EQ(merged.Document()->Selections(), merged.Selections);
}

TEST(SelectionsApiTest, RefusedAddsLeaveTheSelectionAsItWas) {
  TSelectionDocument doc(SelectionWords);
  doc.Selections->Add(doc.Range(6, 10));
  const TSpans before = Spans(doc.Selections.Get());
  ExpectApiError([&] { doc.Selections->Add(doc.Range(8, 12)); },
                 "Current selection and the specified selection intersect.");
  ExpectApiError(
      [&] {
        // Neither range reaches into the selected 6 to 10, but they overlap each other from 13 to
        // 16, which has its own message.
        doc.Selections->Add(TdxDocumentRangeArray{doc.Range(11, 16), doc.Range(13, 20)});
      },
      "Specified selections intersect.");
  ExpectApiError([&] { doc.Selections->Add(TdxDocumentRangeArray{}); },
                 "Cannot add an empty collection.");
  ExpectApiError(
      [&] {
        doc.Selections->Add(TdxDocumentRangeArray{doc.Range(1, 1), doc.Range(3, 3)});
      },
      "The selection should contain at least one character.");
  TApiDocument other(SelectionWords);
  // A range of another document is refused with a different exception type, although its positions
  // would fit this text as well.
  EXPECT_THROW(doc.Selections->Add(other.Document()->CreateRange(0, 2)), EdxDocumentRangeException);
  ExpectApiError([&] { doc.Selections->GetItem(1); },
                 "Index was out of range. Must be non-negative and less than the size of the "
                 "selection collection.");
  // One comparison at the end covers every refusal above, since any of them could have left a
  // half-made change.
  EXPECT_EQ(Spans(doc.Selections.Get()), before);
}

TEST(SelectionsApiTest, TableRangesTakeWholeCellsAndRowsBecomeOneBlock) {
  TSelectionDocument doc(SelectionTable);
  // A1 is 2..5, B1 5..8, A2 8..11, B2 11..14, "after" from 14.
  ExpectApiError([&] { doc.Selections->Add(doc.Range(3, 8)); },
                 "Partially selected cells are not allowed.");
  // B2 is taken whole here, but the range goes on into the text after the table. Then its row has
  // to be complete, and A2 is missing.
  ExpectApiError([&] { doc.Selections->Add(doc.Range(11, 17)); },
                 "The selection extends outside the table, so the entire row must be selected.");
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{0, 0}}));
  doc.Selections->Add(doc.Range(2, 14));
  // Two rows selected at once are kept as one item for each row, 2 to 8 and 8 to 14.
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{2, 8}, {8, 14}}));

  // A whole row with the text after the table is one row and the rest.
  TSelectionDocument rows(SelectionTable);
  rows.Selections->Add(rows.Range(8, 17));
  // The range is cut where the table ends, at 14. Outside the table it may stop in the middle of a
  // word, as 17 does in "after".
  EXPECT_EQ(Spans(rows.Selections.Get()), (TSpans{{8, 14}, {14, 17}}));
}

TEST(SelectionsApiTest, DeleteRemovesAnItemButNeverTheCaret) {
  TSelectionDocument doc(SelectionWords);
  ExpectApiError([&] { doc.Selections->Delete(0); }, "Cannot remove caret.");
  doc.Selections->Add(doc.Range(6, 10));
  doc.Selections->Add(doc.Range(17, 22));
  ExpectApiError([&] { doc.Selections->Delete(5); },
                 "Index was out of range. Must be non-negative and less than the size of the "
                 "selection collection.");
  doc.Selections->Delete(1);
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{6, 10}}));
  doc.Selections->Delete(0);
  // Removing the last item leaves a caret at its start, so the collection is never empty.
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{6, 6}}));
}

TEST(SelectionsApiTest, UnselectCutsTheRangeOutAndClearLeavesACaret) {
  TSelectionDocument doc(SelectionWords);
  doc.Selections->Add(doc.Range(0, 22));
  doc.Selections->Unselect(doc.Range(6, 10));
  // The cut falls inside the single item and splits it in two.
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{0, 6}, {10, 22}}));
  ExpectApiError([&] { doc.Selections->Unselect(doc.Range(3, 3)); }, "Range cannot be empty.");
  // The range also covers the gap from 6 to 10 that is no longer selected; that is no error. With
  // nothing left, the caret stands at 0.
  doc.Selections->Unselect(doc.Range(0, 22));
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{0, 0}}));

  // A space lies between each of these words, so the ranges do not touch and stay three items.
  doc.Selections->Add(
      TdxDocumentRangeArray{doc.Range(6, 10), doc.Range(11, 16), doc.Range(17, 22)});
  EXPECT_EQ(doc.Selections->Count(), 3);
  doc.Selections->Clear();
  // The caret goes to the start of the first item, not to the start of the document.
  EXPECT_EQ(Spans(doc.Selections.Get()), (TSpans{{6, 6}}));
}

TEST(SelectionsApiTest, RangesOfTheMainTextAreRefusedInAnActiveHeader) {
  TSelectionDocument doc(SelectionWords);
  TdxDocumentModel* model = doc.Model();
  auto* section = static_cast<TdxSection*>((*model->Sections())[0]);
  // The header is added within a model update, and the update is closed before the header becomes
  // the active text.
  model->BeginUpdate();
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  model->EndUpdate();
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  model->SetActivePieceTable(header, section);
  // The ranges come from the main text, so their positions mean nothing in the header, even where
  // the numbers would fit.
  EXPECT_THROW(doc.Selections->Add(doc.Range(0, 3)), EdxDocumentRangeException);
  EXPECT_THROW(doc.Selections->Unselect(doc.Range(0, 3)), EdxDocumentRangeException);
  // The selection itself has moved with the active text: its only item lies in the header.
  EXPECT_EQ(NativeRange(doc.Selections->GetItem(0).Get())->StoredStart()->Position().PieceTable(),
            header);
}

TEST(SelectionsApiTest, ALoadMakesTheCollectionAnew) {
  TSelectionDocument doc(SelectionWords);
  doc.Document()->SetText(u"new text");
  // The old collection is still held by the test, so the new one cannot have got its address by
  // chance, and the comparison is sound.
  EXPECT_NE(doc.Document()->Selections(), doc.Selections);
  // The new collection starts with one item.
  EXPECT_EQ(doc.Document()->Selections()->Count(), 1);
}

} // namespace
} // namespace zendrel::test
