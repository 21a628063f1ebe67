/*
 * Checks layout boxes from the single box up to the lists and the cache that hold them. The first
 * tests need no document: they ask boxes about their kind, their exporter call and their bounds.
 * Tests over a small model then resolve a box's run index and offsets into text, log positions,
 * colours and fonts. The rest cover list growth and shared ownership, searches by position and by
 * point, and a paragraph cache whose boxes are renumbered when the paragraph's first run moves.
 * Offsets are inclusive at both ends throughout, and run 0 of a model is the mark of its first
 * paragraph.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/TextRun.h"
#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// Each simple box kind: its four answers, the exporter operation it asks
// for, and CreateBox making the same class.
struct SimpleBoxCase {
  // Used as the trace label, so a failure in the shared loop names the box kind it belongs to.
  const char* Name;
  std::function<RefPtr<TdxBox>()> Make;
  bool LineBreak, Space, NotWhiteSpace, Visible, HasSpace;
  const char* ExportOperation;
};

template <class T>
std::function<RefPtr<TdxBox>()> Maker() {
  // The lambda makes a new box at each call, so a case never hands out a box that another check
  // has changed.
  return [] { return RefPtr<TdxBox>(new T()); };
}

TEST(SimpleBoxesTest, AnswerTheirKindAndDispatchToTheirOwnExporterOperation) {
  // The answers are independent of each other: line breaks and paragraph marks count as space
  // boxes and also as not white space, yet HasSpaceBox is false for them. A separator answers no
  // to all five questions.
  const SimpleBoxCase cases[] = {
      {"text", Maker<TdxTextBox>(), false, false, true, true, false, "ExportTextBox"},
      {"special", Maker<TdxSpecialTextBox>(), false, false, true, true, false,
       "ExportSpecialTextBox"},
      {"hyphen", Maker<TdxHyphenBox>(), false, false, true, true, false, "ExportHyphenBox"},
      {"picture", Maker<TdxInlinePictureBox>(), false, false, true, true, false,
       "ExportInlinePictureBox"},
      {"line break", Maker<TdxLineBreakBox>(), true, true, true, false, false,
       "ExportLineBreakBox"},
      {"separator", Maker<TdxSeparatorBox>(), false, false, false, false, false,
       "ExportSeparatorBox"},
      {"paragraph mark", Maker<TdxParagraphMarkBox>(), true, true, true, false, false,
       "ExportParagraphMarkBox"},
      {"single space", Maker<TdxSingleSpaceBox>(), false, true, false, false, true,
       "ExportSpaceBox"},
      {"spaces", Maker<TdxSpaceBoxa>(), false, true, false, false, true, "ExportSpaceBox"},
  };
  for (const SimpleBoxCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RefPtr<TdxBox> box = c.Make();
    EXPECT_EQ(box->IsLineBreak(), c.LineBreak);
    EXPECT_EQ(box->IsSpaceBox(), c.Space);
    EXPECT_EQ(box->IsNotWhiteSpaceBox(), c.NotWhiteSpace);
    EXPECT_EQ(box->IsVisible(), c.Visible);
    EXPECT_EQ(box->HasSpaceBox(), c.HasSpace);
    EXPECT_EQ(box->GetDetailsLevel(), TdxDocumentLayoutDetailsLevel::Box);
    RecordingExporter exporter;
    box->ExportTo(&exporter);
    // Comparing the whole list of calls also catches a box that exports itself twice or through a
    // second operation.
    EXPECT_EQ(exporter.Calls, std::vector<std::string>{c.ExportOperation});
    RefPtr<TdxBox> created = box->CreateBox();
    ASSERT_TRUE(created);
    // Applied to a reference to a polymorphic class, typeid gives the class of the object itself,
    // so this compares the concrete box classes and not TdxBox with TdxBox.
    const TdxBox& made = *created;
    const TdxBox& original = *box;
    EXPECT_EQ(typeid(made), typeid(original));
    // The caller holds the only reference. A count of 2 would mean that CreateBox kept one, and
    // the box would never be freed.
    EXPECT_EQ(created->ReferenceCount(), 1);
  }
}

TEST(SimpleBoxesTest, OnlySpaceBoxesKeepAMinimumWidth) {
  RefPtr<TdxBox> spaces(new TdxSpaceBoxa());
  RefPtr<TdxBox> text(new TdxTextBox());
  spaces->SetMinWidth(7);
  text->SetMinWidth(7);
  EXPECT_EQ(spaces->GetMinWidth(), 7);
  // Setting a minimum width on a text box is accepted without effect, and reading it gives 0.
  EXPECT_EQ(text->GetMinWidth(), 0);
}

TEST(SimpleBoxesTest, MovingKeepsTightBoundsWithTheBox) {
  RefPtr<TdxCharacterBox> character = MakeBox<TdxCharacterBox>(1, 2, 2, 5, 9);
  character->SetTightBounds(TRect{6, 1, 8, 9});
  // Both rectangles move by the same 10: the bounds go from 0..10 to 10..20 and the tight bounds
  // from 1..9 to 11..19, while the x values stay.
  character->MoveVertically(10);
  EXPECT_EQ(character->Bounds(), (TRect{5, 10, 9, 20}));
  EXPECT_EQ(character->TightBounds(), (TRect{6, 11, 8, 19}));

  RefPtr<TdxCharacterBox> clone = TdxCharacterBox::Clone(character.Get());
  EXPECT_EQ(clone->Bounds(), character->Bounds());
  EXPECT_EQ(clone->TightBounds(), character->TightBounds());
  EXPECT_EQ(clone->StartPos(), character->StartPos());
  // Cloning null is allowed and gives an empty pointer.
  EXPECT_FALSE(TdxCharacterBox::Clone(nullptr));
}

// ---- Boxes over a model ------------------------------------------------------------

class BoxModelTest : public ::testing::Test {
protected:
  LayoutTestModel Doc;
  // In log positions the first paragraph's mark is 0, "Hello" is 1..5, "world" 6..10 and this
  // paragraph's mark 11.
  TdxSimpleParagraph* Paragraph = Doc.AddParagraph({u"Hello", u"world"});
  // Runs: 0 the first paragraph's mark, 1 "Hello", 2 "world", 3 the mark.
};

TEST_F(BoxModelTest, TextBoxShowsItsCharactersOfOneRun) {
  RefPtr<TdxTextBox> box = MakeBox<TdxTextBox>(2, 2, 4);
  EXPECT_EQ(box->GetText(Doc.PieceTable()), u"rld");
  // Capitals are applied when the text is read: the same box gives "RLD" once its run has the
  // property, without being made again.
  static_cast<TdxTextRunBase*>(box->GetRun(Doc.PieceTable()))->SetAllCaps(true);
  EXPECT_EQ(box->GetText(Doc.PieceTable()), u"RLD");
  // A hyphen box ignores the characters it spans; even over all of "world" its text is "-".
  EXPECT_EQ(MakeBox<TdxHyphenBox>(2, 0, 4)->GetText(Doc.PieceTable()), u"-");
}

TEST_F(BoxModelTest, ModelPositionsCountTheRunsBeforeInTheParagraph) {
  RefPtr<TdxTextBox> box = MakeBox<TdxTextBox>(2, 1, 3);
  // The position is the paragraph's start plus the lengths of the runs before plus the offset: 1 +
  // 5 + 1 = 7 for the first character and 1 + 5 + 3 = 9 for the last. The run itself starts at 6.
  const TdxDocumentModelPosition first = box->GetFirstPosition(Doc.PieceTable());
  const TdxDocumentModelPosition last = box->GetLastPosition(Doc.PieceTable());
  // The first paragraph is its mark alone: "Hello" starts at 1.
  EXPECT_EQ(first.LogPosition(), 1 + 5 + 1);
  EXPECT_EQ(last.LogPosition(), 1 + 5 + 3);
  EXPECT_EQ(first.ParagraphIndex(), 1);
  EXPECT_EQ(first.RunIndex(), 2);
  EXPECT_EQ(first.RunStartLogPosition(), 1 + 5);
}

TEST_F(BoxModelTest, AutomaticTextTakesItsColourFromThePageWhenTheRunHasNoBackground) {
  const TdxTextColors colors = TdxTextColors::FromSkinColors(0xFFFFFFFF, 0xFF000000);
  auto* run = static_cast<TdxTextRunBase*>(Doc.PieceTable()->Runs()->GetItem(1));
  RefPtr<TdxTextBox> box = MakeBox<TdxTextBox>(1, 0, 4);
  struct Case {
    TdxAlphaColor RunBack, PageBack, Expected;
  };
  const Case cases[] = {
      {0x00FFFFFF, 0xFF000000, 0xFFFFFFFF}, // transparent run back: the page's
      {0, 0xFF000000, 0xFFFFFFFF},          // empty run back: the page's
      {0xFFFFFFFF, 0xFF000000, 0xFF000000}, // the run's own back wins
  };
  for (const Case& c : cases) {
    // The run keeps its own colour automatic throughout; only the back changes. On a black back
    // the text comes out white, on a white one black.
    run->SetBackColor(c.RunBack);
    EXPECT_EQ(box->GetActualForeColor(Doc.PieceTable(), colors, c.PageBack), c.Expected)
        << std::hex << c.RunBack;
  }
  run->SetUnderlineColor(0xFF00FF00);
  EXPECT_EQ(box->GetActualUnderlineColor(Doc.PieceTable(), colors, 0), 0xFF00FF00u);
  // The last case left the run with a white back, so the strikeout, which has no colour of its
  // own, comes out black, while the underline keeps the green it was given.
  EXPECT_EQ(box->GetActualStrikeoutColor(Doc.PieceTable(), colors, 0), 0xFF000000u);
}

// A formatting mark in a font that cannot draw its glyph (a face without it,
// a symbol font drawing its own symbol there) is drawn in the document's
// default font; the text of the run keeps the run's font.
TEST(MarkBoxesTest, DrawTheirGlyphInTheDefaultFontWhenTheRunsFontCannot) {
  MeasuringModel M;
  // The family covers U+0020 to U+007E only. The text "a b" fits in that range, but the glyphs
  // that stand for formatting marks do not.
  M.Model->Backend->AddFamily(u"Markless", {{0x0020, 0x007E}});
  M.AddParagraph({u"a b"});
  TdxSimplePieceTable* table = M.PieceTable();
  // Runs: 0 the first paragraph's mark, 1 "a b", 2 the mark.
  const String defaultFont = M.Model->DefaultCharacterProperties()->Info()->FontName();
  struct TCase {
    const char16_t* Font;
    bool Fallback;
  };
  for (const TCase& c :
       {TCase{u"Carlito", false}, TCase{u"Markless", true}, TCase{u"Symbol", true}}) {
    SCOPED_TRACE(ToUtf8(String(c.Font)));
    // Both runs need the font: the paragraph mark box reads it from run 2, the space boxes from
    // run 1.
    for (int32_t run : {1, 2})
      static_cast<TdxTextRunBase*>(table->Runs()->GetItem(run))->SetFontName(c.Font);
    RefPtr<TdxBox> marks[] = {MakeBox<TdxParagraphMarkBox>(2, 0, 0),
                              MakeBox<TdxSingleSpaceBox>(1, 1, 1), MakeBox<TdxSpaceBoxa>(1, 1, 1)};
    for (const RefPtr<TdxBox>& mark : marks)
      EXPECT_EQ(mark->GetFontInfo(table)->Name(), c.Fallback ? defaultFont : String(c.Font));
    EXPECT_EQ(MakeBox<TdxTextBox>(1, 0, 0)->GetFontInfo(table)->Name(), String(c.Font));
  }
}

// ---- Lists -------------------------------------------------------------------------

TEST(BoxListTest, GrowsInSmallStepsThenByAQuarter) {
  TdxBoxList list;
  std::vector<int32_t> capacities;
  RefPtr<TdxBox> box(new TdxTextBox());
  // A capacity is recorded only when it differs from the last one, so the loop adds the same box
  // until six different capacities have been seen. A list takes the same box many times.
  while (capacities.size() < 6) {
    list.Add(box.Get());
    if (capacities.empty() || capacities.back() != list.Capacity())
      capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{2, 4, 6, 8, 10, 14}));
  // The steps traced: 64 still grows by 4, 65 to 256 by 8, and from 257 on by a quarter, as 257 +
  // 257 / 4 = 321.
  const std::pair<int32_t, int32_t> steps[] = {{64, 68}, {65, 73}, {256, 264}, {257, 321}};
  for (auto [from, to] : steps)
    EXPECT_EQ(TdxBoxList::GrowCapacity(from), to) << from;
}

TEST(BoxListTest, ABoxInTwoListsLivesUntilTheLastLetsItGo) {
  TdxBoxList first;
  TdxBoxList second;
  // The test holds no reference, only a raw pointer. The count is therefore that of the lists
  // alone, and the pointer must not be used after the second Delete.
  TdxBox* box = new TdxTextBox();
  first.Add(box);
  second.Add(box);
  first.Delete(0);
  EXPECT_EQ(box->ReferenceCount(), 1);
  EXPECT_EQ(second.GetItem(0), box);
  second.Delete(0); // frees it; the sanitizer reports a leak or a double free
  EXPECT_EQ(second.Count(), 0);
}

// Boxes of run 1 at offsets [0..2], [3..5], [6..8], at x 0..10, 10..20,
// 20..30.
class BoxSearchTest : public ::testing::Test {
protected:
  TdxBoxCollection Boxes;
  void SetUp() override {
    for (int32_t i = 0; i < 3; ++i)
      Boxes.Add(MakeBox<TdxTextBox>(1, 3 * i, 3 * i + 2, 10 * i, 10 * i + 10).Get());
  }
};

TEST_F(BoxSearchTest, FindsTheBoxOfAFormatterPositionOrWhereItWouldGo) {
  // The answer is the index of the box holding the position, or else the index where such a box
  // would be inserted. It can equal the count, here 3, so a caller must check it before indexing.
  const std::pair<TdxFormatterPosition, int32_t> cases[] = {
      {TdxFormatterPosition::Create(0, 50, 0), 0}, // an earlier run
      {TdxFormatterPosition::Create(1, 0, 0), 0},  // a box's first offset
      {TdxFormatterPosition::Create(1, 5, 0), 1},  // a box's last offset
      {TdxFormatterPosition::Create(1, 6, 0), 2},  //
      {TdxFormatterPosition::Create(1, 9, 0), 3},  // after the last box
      {TdxFormatterPosition::Create(2, 0, 0), 3},  // a later run
      {TdxFormatterPosition::MaxValue(), 3},       //
  };
  for (const auto& [pos, index] : cases)
    EXPECT_EQ(Boxes.BinarySearchBoxIndex(pos), index) << pos.RunIndex << ":" << pos.Offset;
  EXPECT_EQ(TdxBoxCollection().BinarySearchBoxIndex(TdxFormatterPosition::Create(1, 0, 0)), 0);
}

TEST_F(BoxSearchTest, APointOnARightEdgeBelongsToTheNextBox) {
  // The left edge belongs to a box and the right one does not: x = 10 is in the box 10..20. A
  // point left of the first box gives 0, one at or past the last right edge gives the count.
  const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {0, 0}, {9, 0}, {10, 1}, {29, 2}, {30, 3}};
  for (auto [x, index] : cases)
    EXPECT_EQ(Boxes.BinarySearchBoxIndexByX(x), index) << x;
  // The sign tells where the box lies: -1 when it ends at or before the point, 1 when it begins
  // after it.
  EXPECT_EQ(TdxBoxAndPointXComparable(10).CompareTo(Boxes[0]), -1);
  EXPECT_EQ(TdxBoxAndPointYComparable(10).CompareTo(Boxes[0]), -1);
  EXPECT_EQ(TdxBoxAndPointYComparable(-1).CompareTo(Boxes[0]), 1);
}

TEST_F(BoxModelTest, FindsTheBoxOfALogPosition) {
  TdxBoxCollection boxes;
  boxes.Add(MakeBox<TdxTextBox>(1, 0, 4).Get());
  boxes.Add(MakeBox<TdxTextBox>(2, 0, 4).Get());
  // "Hello" occupies 1..5 and "world" 6..10.
  EXPECT_EQ(boxes.BinarySearchBox(Doc.PieceTable(), 5), boxes[0]);
  EXPECT_EQ(boxes.BinarySearchBox(Doc.PieceTable(), 6), boxes[1]);
  // Position 11 is the paragraph mark, which has no box in this collection. BinarySearchBox then
  // gives null, while BinarySearchBoxIndex gives an insertion index, as for position 0 below.
  EXPECT_EQ(boxes.BinarySearchBox(Doc.PieceTable(), 11), nullptr);
  EXPECT_EQ(boxes.BinarySearchBoxIndex(Doc.PieceTable(), 0), 0);
  EXPECT_EQ(TdxBoxCollection().BinarySearchBox(Doc.PieceTable(), 1), nullptr);
  EXPECT_EQ(TdxBoxCollection().First(), nullptr);
  EXPECT_EQ(TdxBoxCollection().Last(), nullptr);
}

// ---- The paragraph cache -----------------------------------------------------------

TEST(ParagraphBoxCollectionTest, CachedBoxesFollowTheParagraphOnlyWhileValid) {
  TdxParagraphBoxCollection cache;
  cache.Add(MakeBox<TdxTextBox>(5, 0, 2).Get());
  cache.Add(MakeBox<TdxSingleSpaceBox>(6, 0, 0).Get());
  EXPECT_FALSE(cache.IsValid());
  cache.SetParagraphStartRunIndex(3); // invalid: only stored
  EXPECT_EQ(cache[0]->StartPos().RunIndex, 5);
  cache.InvalidateBoxes();
  // The first call after an invalidation stores the index as the base and leaves the boxes alone.
  // Later calls shift the boxes by the difference to it.
  cache.SetParagraphStartRunIndex(5);
  cache.SetParagraphStartRunIndex(5); // valid now, but unchanged
  EXPECT_EQ(cache[0]->StartPos().RunIndex, 5);
  // From 5 to 7 is a shift of 2, applied to both ends of each box: run 5 becomes 7 and run 6
  // becomes 8.
  cache.SetParagraphStartRunIndex(7);
  EXPECT_EQ(cache[0]->StartPos().RunIndex, 7);
  EXPECT_EQ(cache[0]->EndPos().RunIndex, 7);
  EXPECT_EQ(cache[1]->StartPos().RunIndex, 8);
  cache.InvalidateBoxes();
  cache.SetParagraphStartRunIndex(9);
  EXPECT_EQ(cache[0]->StartPos().RunIndex, 7);
  // Invalidating leaves the boxes in the cache; Clear is what removes them, and it makes the cache
  // invalid as well.
  EXPECT_EQ(cache.Count(), 2);
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_FALSE(cache.IsValid());
}

TEST(ParagraphBoxCollectionTest, FindsTheBoxOfExactlyTheMeasuredCharacters) {
  TdxParagraphBoxCollection cache;
  cache.Add(MakeBox<TdxTextBox>(1, 0, 2).Get());
  cache.Add(MakeBox<TdxTextBox>(1, 3, 5).Get());
  TdxBoxInfo info;
  info.SetStartPos(TdxFormatterPosition::Create(1, 3, 9)); // the box index does not count
  info.SetEndPos(TdxFormatterPosition::Create(1, 5, 0));
  EXPECT_EQ(cache.GetBox(info), cache[1]);
  // The start still matches the second box, but the end falls inside it. A box that covers more
  // than the measured characters is not reused.
  info.SetEndPos(TdxFormatterPosition::Create(1, 4, 0));
  EXPECT_EQ(cache.GetBox(info), nullptr);
}

TEST(ParagraphBoxCollectionTest, NewParagraphsGetTheLayoutsCacheOnceRegistered) {
  TdxParagraphBoxCollection::Register();
  LayoutTestModel doc;
  TdxSimpleParagraph* paragraph = doc.AddParagraph({u"a"});
  // The cast fails for a null collection as well as for one of another class, so one check covers
  // both.
  EXPECT_NE(dynamic_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection()), nullptr);
}

} // namespace
} // namespace zendrel::test
