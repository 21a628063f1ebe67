/*
 * Checks how a paragraph's runs are cut into layout boxes and how wide those boxes come out. Most
 * tests add paragraphs to the fixture's model, format them into a box collection and read back box
 * kinds, positions and widths; the others call a measurer directly on hand-made positions or text.
 * A position is a run index plus an offset inside that run, and end offsets are inclusive, so a
 * one-character box starts and ends at the same offset. Expected widths rest on the test font,
 * where a lower-case letter is 23 wide.
 */
#include "engine/layout/ParagraphCharacterFormatter.h"

#include <thread>

#include "engine/layout/BoxInfo.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/RunTypeChecks.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// GoogleTest builds a new fixture for each test, so paragraphs, hidden flags and cache counts
// never carry over from one test to the next. Within a test they do add up.
struct ParagraphCharacterFormatterTest : ::testing::Test {
  MeasuringModel Fixture;

  // Kind and characters of every box, the mark included.
  std::string Kinds(TdxSimpleParagraph* AParagraph) {
    TdxParagraphBoxCollection* boxes = Fixture.Format(AParagraph);
    std::string result;
    for (int32_t i = 0; i < boxes->Count(); ++i) {
      TdxBox* box = (*boxes)[i];
      // Only offsets are printed, not run indexes, and offsets restart in each run. The paragraph
      // mark has a run of its own, which is why it reads (0-0) whatever the length of the text
      // before it.
      result += BoxKind(box) + "(" + std::to_string(box->StartPos().Offset) + "-" +
                std::to_string(box->EndPos().Offset) + ") ";
    }
    return result;
  }
};

TEST_F(ParagraphCharacterFormatterTest, CharactersChooseTheBoxesTheyLandIn) {
  // The expected strings pin down what merges: ordinary letters share a box, a lone space gets
  // SingleSpace, and three spaces of different kinds share one SpaceBoxa(1-3). Tabs, breaks and
  // the two long dashes each get a box to themselves.
  struct {
    const char16_t* Text;
    const char* Expected;
  } cases[] = {
      // A row of dashes: its first dash alone, then the rest.
      {u"a--b", "Text(0-0) Text(1-1) Text(2-2) Text(3-3) ParagraphMark(0-0) "},
      {u"a---b", "Text(0-0) Text(1-1) Text(2-3) Text(4-4) ParagraphMark(0-0) "},
      {u"a b", "Text(0-0) SingleSpace(1-1) Text(2-2) ParagraphMark(0-0) "},
      {u"a \u2002\u2003b", "Text(0-0) SpaceBoxa(1-3) Text(4-4) ParagraphMark(0-0) "},
      {u"ab\tc", "Text(0-1) TabSpace(2-2) Text(3-3) ParagraphMark(0-0) "},
      {u"a\u000Bb", "Text(0-0) LineBreak(1-1) Text(2-2) ParagraphMark(0-0) "},
      {u"a\u000Cb", "Text(0-0) PageBreak(1-1) Text(2-2) ParagraphMark(0-0) "},
      {u"a\u000Eb", "Text(0-0) ColumnBreak(1-1) Text(2-2) ParagraphMark(0-0) "},
      // Outside a mark run a paragraph mark character is text.
      {u"a\u000Db", "Text(0-2) ParagraphMark(0-0) "},
      {u"x\u2013\u2014", "Text(0-0) Text(1-1) Text(2-2) ParagraphMark(0-0) "},
  };
  // All cases go into the same model one after another. Offsets count from the start of a run, so
  // earlier paragraphs don't shift the expected numbers.
  for (const auto& c : cases)
    EXPECT_EQ(Kinds(Fixture.AddParagraph({c.Text})), c.Expected) << ToUtf8(c.Text);
}

TEST_F(ParagraphCharacterFormatterTest, ARunChangeAlwaysEndsABox) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"ab", u"cd"});
  TdxParagraphBoxCollection* boxes = Fixture.Format(paragraph);
  // One box for each text run and one for the mark. This is an ASSERT because the lines below
  // index into the collection.
  ASSERT_EQ(boxes->Count(), 3);
  // Run indexes count through the whole piece table, so they are compared relative to the
  // paragraph's first run.
  const int32_t first = paragraph->FirstRunIndex();
  EXPECT_EQ((*boxes)[0]->StartPos().RunIndex, first);
  EXPECT_EQ((*boxes)[1]->StartPos().RunIndex, first + 1);
  EXPECT_EQ((*boxes)[1]->EndPos().Offset, 1);
  EXPECT_TRUE(boxes->IsValid());
  EXPECT_EQ(boxes->ParagraphStartRunIndex(), first);
}

TEST_F(ParagraphCharacterFormatterTest, LongWordsAreCutEvery3001Characters) {
  const String letters(7000, u'x');
  TdxParagraphBoxCollection* boxes = Fixture.Format(Fixture.AddParagraph({letters.c_str()}));
  ASSERT_EQ(boxes->Count(), 4);
  std::vector<int32_t> lengths;
  // Stops before the fourth box, which is the paragraph mark. The 1 is added because end offsets
  // are inclusive: 7000 letters give 3001 + 3001 + 998.
  for (int32_t i = 0; i < 3; ++i)
    lengths.push_back((*boxes)[i]->EndPos().Offset - (*boxes)[i]->StartPos().Offset + 1);
  EXPECT_EQ(lengths, (std::vector<int32_t>{3001, 3001, 998}));
  // Text is measured after the pass, each box on its own.
  EXPECT_EQ((*boxes)[2]->Bounds().Width(), 998 * 23);
}

// A long paragraph gets its first batch of boxes; the rest are made and
// measured alike as they are asked for. Boxes the layout is done with
// leave, the others keep their indexes in the paragraph, and the cache no
// longer serves a layout from the paragraph's start.
TEST_F(ParagraphCharacterFormatterTest, ALongParagraphIsMeasuredABatchAtATimeAsAskedFor) {
  // Each word yields a text box and a space box, so this many words makes twice the batch size in
  // boxes, plus the mark. The first batch therefore covers only half of the text. The fixed
  // indexes used further down need a batch of at least 750.
  const int32_t words = TdxParagraphBoxCollection::MeasuredBatch;
  String text;
  for (int32_t i = 0; i < words; ++i)
    text += u"word ";
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({text.c_str()});
  TdxParagraphBoxCollection* boxes = Fixture.Format(paragraph);
  // Has to be read before the HasBox and Count calls below, since those ask about boxes beyond the
  // first batch.
  EXPECT_EQ(boxes->InnerCollection()->Count(), TdxParagraphBoxCollection::MeasuredBatch);
  EXPECT_TRUE(boxes->IsValid());
  EXPECT_TRUE(boxes->HasBox(2 * words));
  EXPECT_FALSE(boxes->HasBox(2 * words + 1));
  ASSERT_EQ(boxes->Count(), 2 * words + 1);
  // Taken from the first batch and compared with every later space, so a batch measured
  // differently would show up.
  const int32_t spaceWidth = (*boxes)[1]->Bounds().Width();
  for (int32_t i = 0; i < 2 * words; ++i) {
    const TdxBox* box = (*boxes)[i];
    // Each word and its space take five characters. Box 6 is word 3 and covers 15 to 18; box 7 is
    // the space after it, at 19.
    const int32_t start = 5 * (i / 2) + (i % 2 == 0 ? 0 : 4);
    const int32_t end = i % 2 == 0 ? start + 3 : start;
    ASSERT_EQ(BoxKind(box), i % 2 == 0 ? "Text" : "SingleSpace") << i;
    ASSERT_EQ(box->StartPos().Offset, start) << i;
    ASSERT_EQ(box->EndPos().Offset, end) << i;
    ASSERT_EQ(box->Bounds().Width(), i % 2 == 0 ? 4 * 23 : spaceWidth) << i;
  }
  EXPECT_EQ(BoxKind((*boxes)[2 * words]), "ParagraphMark");

  TdxBox* kept = (*boxes)[1000];
  // Box 1500 is word 750, covering 3750 to 3753, so this is offset 3753. Looking up an end
  // position shows that FindBox matches positions inside a box, not just its start.
  const TdxFormatterPosition later = (*boxes)[1500]->EndPos();
  boxes->ReleaseBoxesBefore(kept->StartPos());
  EXPECT_EQ(boxes->FirstIndex(), 1000);
  // The same pointer is expected: releasing earlier boxes must not rebuild or replace the ones
  // that stay.
  EXPECT_EQ((*boxes)[1000], kept);
  EXPECT_FALSE(boxes->HasBox(999));
  EXPECT_EQ(boxes->FindBox(kept->StartPos()), 1000);
  EXPECT_EQ(boxes->FindBox(later), 1500);
  // Offset 10 starts the third word, which was box 4 and has been released, so the lookup finds
  // nothing.
  EXPECT_EQ(boxes->FindBox(TdxFormatterPosition::Create(kept->StartPos().RunIndex, 10, 0)), -1);
  // Count still includes the 1000 released boxes, so it is not the number of boxes held in memory.
  EXPECT_EQ(boxes->Count(), 2 * words + 1);
  EXPECT_FALSE(boxes->IsValid());
}

TEST_F(ParagraphCharacterFormatterTest, BreaksInsideATableCellOnlyTakeRoom) {
  for (const char16_t* text : {u"a\u000Cb", u"a\u000Eb"}) {
    TdxSimpleParagraph* paragraph = Fixture.AddParagraph({text});
    // Must come before formatting, which consults this set. The same two texts outside a cell give
    // PageBreak and ColumnBreak.
    Fixture.PieceTable()->CellParagraphs.insert(paragraph);
    EXPECT_EQ(Kinds(paragraph), "Text(0-0) SingleSpace(1-1) Text(2-2) ParagraphMark(0-0) ")
        << ToUtf8(text);
  }
}

TEST_F(ParagraphCharacterFormatterTest, AnAllHiddenParagraphIsClearedWithoutAPass) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"hidden"});
  Fixture.AddParagraph({u"shown"});
  // The first pass fills the collection, so the zero count later proves clearing. The pointer is
  // used again after the second Format, which relies on the paragraph keeping one collection.
  TdxParagraphBoxCollection* boxes = Fixture.Format(paragraph);
  ASSERT_GT(boxes->Count(), 0);
  auto* runs = Fixture.PieceTable()->Runs();
  // The upper bound is inclusive; one run left visible would mean the paragraph is no longer all
  // hidden.
  for (int32_t i = paragraph->FirstRunIndex(); i <= paragraph->LastRunIndex(); ++i)
    runs->GetItem(i)->SetHidden(true);
  // Hits plus misses is the number of cache lookups. If the sum is unchanged after the second
  // Format, no text was looked up for measuring.
  const int64_t measured =
      Fixture.Measurer.TextViewInfoCache().Misses() + Fixture.Measurer.TextViewInfoCache().Hits();
  Fixture.Format(paragraph);
  EXPECT_EQ(boxes->Count(), 0);
  EXPECT_FALSE(boxes->IsValid());
  EXPECT_EQ(Fixture.Measurer.TextViewInfoCache().Misses() +
                Fixture.Measurer.TextViewInfoCache().Hits(),
            measured);
}

TEST_F(ParagraphCharacterFormatterTest, HiddenRunsInsideAParagraphMakeNoBoxes) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"ab", u"XY", u"cd"});
  Fixture.PieceTable()->Runs()->GetItem(paragraph->FirstRunIndex() + 1)->SetHidden(true);
  // The two text boxes come from the first and third runs. A box for the hidden run would also
  // read Text(0-1), so it is the number of boxes that tells.
  EXPECT_EQ(Kinds(paragraph), "Text(0-1) Text(0-1) ParagraphMark(0-0) ");
}

TEST_F(ParagraphCharacterFormatterTest, FittingKeepsTheLongestPrefixAndNeverNothing) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"abcd"});
  const int32_t run = paragraph->FirstRunIndex();
  struct {
    int32_t MaxWidth;
    bool Fits;
    int32_t EndOffset;
  } cases[] = {
      {50, true, 1},  // two letters of 23
      {92, true, 3},  // all four
      {22, false, 3}, // the first letter is wider than the width
      {0, false, 3},
  };
  for (const auto& c : cases) {
    // A new box for each case, because a successful call moves the end position.
    TdxBoxInfo boxInfo;
    boxInfo.SetStartPos(TdxFormatterPosition::Create(run, 0, 0));
    boxInfo.SetEndPos(TdxFormatterPosition::Create(run, 3, 0));
    EXPECT_EQ(Fixture.Measurer.TryAdjustEndPositionToFit(&boxInfo, c.MaxWidth), c.Fits)
        << c.MaxWidth;
    EXPECT_EQ(boxInfo.EndPos().Offset, c.EndOffset) << c.MaxWidth;
  }
  // The measurer base fits nothing.
  TdxBoxMeasurer base(Fixture.Model.get());
  TdxBoxInfo boxInfo;
  boxInfo.SetStartPos(TdxFormatterPosition::Create(run, 0, 0));
  boxInfo.SetEndPos(TdxFormatterPosition::Create(run, 3, 0));
  EXPECT_FALSE(base.TryAdjustEndPositionToFit(&boxInfo, 50));
}

TEST_F(ParagraphCharacterFormatterTest, MarksAndSpacesMeasureFromTheFont) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"abc     d"});
  const int32_t run = paragraph->FirstRunIndex();
  TdxFontInfo* font = Fixture.Measurer.GetFontInfo(TdxFormatterPosition::Create(run, 0, 0));
  // Runs one measuring method over the given inclusive offsets and returns the width. It also
  // checks that each kind of box is one line high, even those with no width.
  auto measure = [&](void (TdxBoxMeasurer::*AMeasure)(TdxBoxInfo*), int32_t AFirst, int32_t ALast) {
    TdxBoxInfo boxInfo;
    boxInfo.SetStartPos(TdxFormatterPosition::Create(run, AFirst, 0));
    boxInfo.SetEndPos(TdxFormatterPosition::Create(run, ALast, 0));
    (Fixture.Measurer.*AMeasure)(&boxInfo);
    EXPECT_EQ(boxInfo.Size().cy, font->LineSpacing());
    return boxInfo.Size().cx;
  };
  // Offsets 3 to 7 are the five spaces. The calls below all reuse the space at offset 3: the
  // method called decides the width, not the character found there.
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasureSpaces, 3, 7), 5 * font->SpaceWidth());
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasureSingleSpace, 3, 3), font->SpaceWidth());
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasurePageBreakMark, 3, 3), 1);
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasureColumnBreakMark, 3, 3), 1);
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasureParagraphMark, 3, 3), font->PilcrowSignWidth());
  EXPECT_EQ(measure(&TdxBoxMeasurer::MeasureTab, 3, 3), 0);
  EXPECT_EQ(Fixture.Measurer.MeasureHyphen(TdxFormatterPosition::Create(run, 0, 0), nullptr).cx,
            font->DashWidth());
}

// The layout worker and the UI thread measure through one measurer; the
// faces behind it must never be used by both at once.
TEST_F(ParagraphCharacterFormatterTest, TheSharedMeasurerKeepsThreadsOffOneFace) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"shared words"});
  TdxGdiBoxMeasurerLockHdc measurer(Fixture.Model.get(), nullptr, nullptr);
  TdxFontInfo* font =
      measurer.GetFontInfo(TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 0, 0));
  // Comes from the fixture's own measurer, before any thread starts. One expected size serves all
  // ten texts, so the digits must have equal widths.
  const TSize expected = Fixture.Measurer.MeasureText(u"text 0", font);
  std::vector<std::thread> threads;
  std::atomic<int32_t> mismatches{0};
  for (int32_t t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // The texts cycle through ten digits, so the threads mix first-time measurements with
      // repeated ones.
      for (int32_t i = 0; i < 300; ++i) {
        const String text = u"text " + String(1, Char(u'0' + i % 10));
        if (measurer.MeasureText(text, font) != expected)
          ++mismatches;
        // The result is dropped; the call is there to put a second kind of measuring in
        // competition with MeasureText.
        measurer.MeasureCharactersBounds(text, font, TRect{0, 0, 100, 46});
      }
    });
  // The threads capture locals by reference, so all must be joined before the counts are read or
  // the test returns.
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(Fixture.Model->Backend->OverlappingUses(), 0);
}

// A word is measured where it lies in the piece table's text when that is
// the text shown: an all-caps run shows capitals, and a word the text keeps
// in two chunks is measured whole. Lower-case letters are 23 wide, capitals
// 27.
TEST_F(ParagraphCharacterFormatterTest, WordsMeasureAsTheyAreShownWhereverTheyLie) {
  TdxChunkedStringBuilder* text = Fixture.PieceTable()->TextBuffer();
  // The next paragraph's first word starts three characters before the
  // last chunk is full (the filler's mark takes one more).
  const TdxChunkedStringBuilder::TChunk* last = text->Chunks().Last();
  const int32_t room = last->Capacity() - last->Length();
  ASSERT_GT(room, 8);
  // With room for 100, the filler is 96 letters and its mark makes 97. That leaves three places,
  // so "abc" ends this chunk and "def" begins the next.
  const String filler(size_t(room - 1 - 3), u'x');
  Fixture.AddParagraph({filler.c_str()});
  TdxSimpleParagraph* across = Fixture.AddParagraph({u"abcdef gh"});
  const int32_t acrossStart =
      AsTextRun(Fixture.PieceTable()->Runs()->GetItem(across->FirstRunIndex()))->StartIndex();
  // An empty view means the six characters don't lie in one chunk. These two asserts confirm the
  // split before any width is trusted.
  ASSERT_TRUE(text->ViewInChunk(acrossStart, 6).empty());
  ASSERT_EQ(text->ViewInChunk(acrossStart, 3), u"abc");

  TdxSimpleParagraph* caps = Fixture.AddParagraph({u"ab cd", u"ef"});
  // Set on the first run only and before formatting, so "ef" in the next run keeps its lower-case
  // width of 46 while "ab" and "cd" take 54. The plain paragraph repeats the same letters to show
  // that the capital widths stay with the capital run.
  AsTextRun(Fixture.PieceTable()->Runs()->GetItem(caps->FirstRunIndex()))->SetAllCaps(true);
  TdxSimpleParagraph* plain = Fixture.AddParagraph({u"ab cd", u"ef"});
  struct {
    const char* Name;
    TdxSimpleParagraph* Paragraph;
    std::vector<int32_t> Widths;
  } cases[] = {
      {"across two chunks", across, {6 * 23, 2 * 23}},
      {"all caps", caps, {2 * 27, 2 * 27, 2 * 23}},
      {"plain", plain, {2 * 23, 2 * 23, 2 * 23}},
  };
  for (const auto& c : cases) {
    TdxParagraphBoxCollection* boxes = Fixture.Format(c.Paragraph);
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < boxes->Count(); ++i)
      if (BoxKind((*boxes)[i]) == "Text")
        widths.push_back((*boxes)[i]->Bounds().Width());
    EXPECT_EQ(widths, c.Widths) << c.Name;
  }
}

// A minimal strategy that supplies the measurer on request; the base class decides when to create
// and keep it.
class GdiStrategy : public TdxMeasurementAndDrawingStrategy {
public:
  using TdxMeasurementAndDrawingStrategy::TdxMeasurementAndDrawingStrategy;
  std::unique_ptr<TdxBoxMeasurer> CreateBoxMeasurer() override {
    return std::make_unique<TdxGdiBoxMeasurerLockHdc>(DocumentModel(), nullptr, nullptr);
  }
  // Painting comes with the views.
  std::unique_ptr<TdxPainter> CreateDocumentPainter(TdxGraphics*) override {
    throw ENotImplemented(u"CreateDocumentPainter");
  }
};

TEST_F(ParagraphCharacterFormatterTest, AStrategyMeasuresAfreshInANewLayoutUnit) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"abc"});
  GdiStrategy strategy(Fixture.Model.get());
  // There is no measurer until Initialize has run, so callers must initialize before asking for
  // one.
  EXPECT_EQ(strategy.Measurer(), nullptr);
  strategy.Initialize();
  TdxBoxMeasurer* measurer = strategy.Measurer();
  ASSERT_NE(dynamic_cast<TdxGdiBoxMeasurerLockHdc*>(measurer), nullptr);
  TdxExplicitBoxMeasurerProvider provider(measurer);
  EXPECT_EQ(provider.Measurer(), measurer);

  TdxFontInfo* font =
      measurer->GetFontInfo(TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 0, 0));
  measurer->MeasureText(u"abc", font);
  measurer->MeasureText(u"abc", font);
  EXPECT_EQ(measurer->TextViewInfoCache().Misses(), 1);
  // Empties the cache but keeps the measurer, since the same pointer is used afterwards. The miss
  // count goes on from 1 to 2: the repeated text was a hit before the change and has to be
  // measured again after it.
  strategy.OnLayoutUnitChanged();
  measurer->MeasureText(u"abc", font);
  EXPECT_EQ(measurer->TextViewInfoCache().Misses(), 2);
}

} // namespace
} // namespace zendrel::test
