/*
 * Checks the inserting methods of the full document model: typed text, pictures, paragraph marks,
 * sections, note numbers, field symbols and separators. The fixture's model has its own font
 * cache, in which Cyrillic shows in one font only, so that splitting by font does not depend on
 * the machine. Tests insert at a log position or through an input position, which the insert moves
 * forward, and then read runs, paragraphs and the number of undo steps. Loops over several cases
 * reuse one model and undo the former case before the next starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fields/FieldRuns.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCommands.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Construct.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/TestErrors.h"

namespace zendrel::test {
namespace {

const String InsertingCR(1, Char(0x000D));

// Latin in every font; Cyrillic only in "Cyr", which substitutes for it.
class CyrillicFontCache : public TdxFontCache {
public:
  CyrillicFontCache() : TdxFontCache(TdxDocumentLayoutUnit::Pixel, 96) {}

  // The bounds are inclusive: U+0416, used below, counts as Cyrillic, while "a" does not and keeps
  // whatever font it has.
  static bool IsCyrillic(Char c) { return c >= 0x0400 && c <= 0x04FF; }
  bool CanShowCharacter(const String& AFontName, Char c) override {
    return !IsCyrillic(c) || AFontName == u"Cyr";
  }
  String GetSubstituteFontName(const String& AFontName, Char c) override {
    return IsCyrillic(c) ? u"Cyr" : AFontName;
  }
};

class SubstitutingModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;

  // The cache lives inside the model, so the pointer FontCache returns is good as long as the
  // model is. While the base constructor runs, this member does not exist yet and the override is
  // not in effect.
  CyrillicFontCache Fonts;
  bool UseFontSubstitution() const override { return true; }
  TdxFontCache* FontCache() override { return &Fonts; }
};

struct InsertingTest : ::testing::Test {
  std::unique_ptr<SubstitutingModel> Model = Construct<SubstitutingModel>(96.0f, 96.0f);
  // The order of these members matters: they are destroyed in reverse, so the reference goes
  // before the cache it points into.
  TdxImageCache ForeignCache;
  std::unique_ptr<TdxOfficeImageReference> Image;

  void SetUp() override {
    TdxOfficeImage* image = ForeignCache.AddImage(
        std::make_unique<TdxOfficeImage>(
            TdxOfficeImageFormat::Png,
            std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
        7);
    // The image belongs to a cache other than the model's, so inserting it has to bring it into
    // the model's cache first.
    Image = std::make_unique<TdxOfficeImageReference>(&ForeignCache, image);
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxTextRunBase* Run(int32_t AIndex) const { return Main()->Runs()->GetItem(AIndex); }
  std::vector<String> RunTexts() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
      result.push_back(Main()->GetRunNonEmptyText(i));
    return result;
  }
  void UndoAll() {
    while (Model->History()->CanUndo())
      Model->History()->Undo();
  }
  // An input position keeps paragraph and log position as separate values, so both are set here
  // and made to agree: the paragraph is looked up from the log position.
  std::unique_ptr<TdxInputPosition> PositionAt(int32_t ALogPosition) const {
    auto result = std::make_unique<TdxInputPosition>(Main());
    result->SetParagraphIndex(Main()->FindParagraphIndex(ALogPosition));
    result->SetLogPosition(ALogPosition);
    return result;
  }
};

TEST_F(InsertingTest, TypingAtOnePlaceGrowsOneRunInOneUndoStep) {
  Main()->InsertText(0, u"a", false);
  Main()->InsertText(1, u"b", false);
  Main()->InsertText(2, u"c", false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{u"abc", InsertingCR}));
  // The two append items joined the first insertion's undo step.
  EXPECT_EQ(Model->History()->Count(), 1);
  // One undo takes out the whole "abc", and one redo brings it back as a single run.
  Model->History()->Undo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{InsertingCR}));
  Model->History()->Redo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{u"abc", InsertingCR}));
}

// Guards against typing at the merge position after a page number went in
// there: the page number's run grew over the typed text.
TEST_F(InsertingTest, TypingNeverContinuesALayoutDependentRun) {
  // Position 2 is both the end of "ab" and the place of the page number, position 3 is right
  // behind the number. In either place "x" must be a run of its own, so at 2 it does not join "ab"
  // either.
  for (int32_t position : {2, 3}) {
    SCOPED_TRACE(position);
    UndoAll();
    Main()->InsertText(0, u"ab", false);
    // The run gets a clone, so it does not share the Default() object with other runs.
    Main()->InsertLayoutDependentTextRun(0, 2,
                                         TdxFootNoteNumberResultFormatting::Default().Clone());
    Main()->InsertText(position, u"x", false);
    const std::vector<String> expected = position == 2
                                             ? std::vector<String>{u"ab", u"x", u"#", InsertingCR}
                                             : std::vector<String>{u"ab", u"#", u"x", InsertingCR};
    EXPECT_EQ(RunTexts(), expected);
  }
}

// Also the values a new run starts with (scales of 100, the empty fill), and
// also for a picture of the model's own cache, which the insert uses as it
// is; undone and redone, the run has them again, the screen resolution too.
TEST_F(InsertingTest, APictureTakesExactlyItsScalesFillAndResolution) {
  struct TCase {
    float ScaleX;
    float ScaleY;
    TdxAlphaColor Fill;
    bool ScreenDpi;
  };
  const TCase cases[] = {{50, 200, 0xFF102030, true},
                         {100, 100, 0, true},
                         {100, 100, 0xFF102030, false},
                         {50, 200, 0, false},
                         {100, 30, 0, true}};
  // The same picture, held in the model's own cache. Its image is also the one expected for the
  // foreign picture, since the insert must end up with the image in that cache.
  std::unique_ptr<TdxOfficeImageReference> own = Image->Clone(Model->ImageCache());
  for (const TdxOfficeImageReference* picture : {Image.get(), own.get()})
    for (const TCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.ScaleX << " " << c.ScaleY << " " << c.Fill << " " << c.ScreenDpi << " "
                   << (picture == own.get() ? "own" : "foreign"));
      Main()->InsertText(0, u"ab", false);
      std::unique_ptr<TdxInputPosition> position = PositionAt(1);
      // Readers insert inside a batch update.
      Model->BeginUpdate();
      Main()->AppendImage(*position, picture, c.ScaleX, c.ScaleY, c.Fill, c.ScreenDpi);
      Model->EndUpdate();
      // A picture takes one position, so the insert moves the input position from 1 to 2 and
      // splits "ab" around the picture's character.
      EXPECT_EQ(position->LogPosition(), 2);
      EXPECT_EQ(RunTexts(),
                (std::vector<String>{u"a", String(1, Char(0xFFFC)), u"b", InsertingCR}));
      // The first pass looks at the run as inserted, then undoes and redoes; the second looks at
      // the run the redo gave. The run is fetched anew in each pass and not held across the undo.
      for (bool redone : {false, true}) {
        auto* run = dynamic_cast<TdxInlinePictureRun*>(Run(1));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->PictureProperties()->ScaleX(), c.ScaleX);
        EXPECT_EQ(run->PictureProperties()->ScaleY(), c.ScaleY);
        EXPECT_EQ(run->PictureProperties()->FillColor(), c.Fill);
        EXPECT_EQ(run->Image()->Owner(), Model->ImageCache());
        EXPECT_EQ(run->Image()->Image(), own->Image());
        EXPECT_EQ(run->ImageContent()->IsScreenDpiUsed(), c.ScreenDpi);
        if (!redone) {
          Model->History()->Undo();
          // A single undo removes the picture and also joins "a" and "b" again.
          EXPECT_EQ(RunTexts(), (std::vector<String>{u"ab", InsertingCR}));
          Model->History()->Redo();
        }
      }
      UndoAll();
      EXPECT_EQ(RunTexts(), (std::vector<String>{InsertingCR}));
      // UndoAll leaves steps that could be redone; clearing them gives the next case an empty
      // history.
      Model->History()->Clear();
    }
}

TEST_F(InsertingTest, AMarkInACellLeavesBothHalvesInTheCell) {
  // The paragraphs are 0 "a", 1 "bc", 2 "d" and the last mark closes the text after "d"; paragraph
  // 1 goes into the cell.
  Main()->InsertPlainText(0, u"a\rbc\rd", false);
  TdxTable* table = Main()->TableCellsManager()->CreateTableCore(1, 1, 1);
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  // Position 3 lies between "b" and "c". The paragraph returned is the front half at index 1, the
  // rest moves to index 2, and "d", outside the table, to index 3.
  TdxParagraph* split = Main()->InsertParagraph(3, false);
  EXPECT_EQ(split->Index(), 1);
  for (int32_t i : {1, 2})
    EXPECT_EQ(Main()->GetParagraphCell(Main()->Paragraphs()->GetItem(i)), cell) << i;
  EXPECT_EQ(Main()->GetParagraphCell(Main()->Paragraphs()->GetItem(3)), nullptr);
}

TEST_F(InsertingTest, InsertParagraphsPutsCountMarksInARow) {
  // Counts of -1 and 0 insert nothing. A count of 3 gives three paragraphs of length 1, the mark
  // alone, and pushes "abc" with its mark, length 4, to index 3.
  for (int32_t count : {-1, 0, 3}) {
    SCOPED_TRACE(count);
    UndoAll();
    Main()->InsertText(0, u"abc", false);
    Main()->InsertParagraphs(0, count, false);
    const int32_t inserted = std::max(count, 0);
    EXPECT_EQ(Main()->Paragraphs()->Count(), inserted + 1);
    for (int32_t i = 0; i < inserted; ++i)
      EXPECT_EQ(Main()->Paragraphs()->GetItem(i)->Length(), 1) << i;
    EXPECT_EQ(Main()->Paragraphs()->GetItem(inserted)->Length(), 4);
  }
}

TEST_F(InsertingTest, MarksAtAnInputPositionTakeItsFormattingAndMoveIt) {
  using TInsert = int32_t (*)(TdxPieceTable*, TdxInputPosition&);
  // The flag says whether the new mark must come out bold, as the input position asks; the last
  // method does not pass that formatting on.
  const std::vector<std::pair<TInsert, bool>> cases = {
      {[](TdxPieceTable* t, TdxInputPosition& p) { return t->InsertParagraphCore(p); }, true},
      {[](TdxPieceTable* t, TdxInputPosition& p) { return t->InsertSectionParagraphCore(p); },
       true},
      {[](TdxPieceTable* t, TdxInputPosition& p) {
         return t->InsertParagraphCoreNoInheritParagraphRunStyle(p);
       },
       false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    UndoAll();
    Main()->InsertText(0, u"ab", false);
    std::unique_ptr<TdxInputPosition> position = PositionAt(1);
    position->CharacterFormatting()->SetFontBold(true);
    Model->BeginUpdate();
    const int32_t runIndex = cases[i].first(Main(), *position);
    Model->EndUpdate();
    // Inserting at 1 splits "ab", so "a" is run 0 and the mark run 1. The input position then
    // stands at the start of the new paragraph, at log position 2 in paragraph 1.
    EXPECT_EQ(runIndex, 1);
    EXPECT_NE(dynamic_cast<TdxParagraphRun*>(Run(runIndex)), nullptr);
    EXPECT_EQ(Run(runIndex)->FontBold(), cases[i].second);
    EXPECT_EQ(position->LogPosition(), 2);
    EXPECT_EQ(position->ParagraphIndex(), 1);
  }
}

TEST_F(InsertingTest, EachNoteReferenceOwnsItsNumberFormatting) {
  // The note has to exist first, as both references below are inserted with index 0.
  Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
  Main()->InsertText(0, u"ab", false);
  auto* first = dynamic_cast<TdxLayoutDependentTextRun*>(Main()->InsertFootNoteRun(0, 1, 0));
  auto* second = dynamic_cast<TdxLayoutDependentTextRun*>(Main()->InsertFootNoteRun(0, 3, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // These compare pointers. If the references shared one object, or used the default one, changing
  // the number format through one would change it for the other.
  EXPECT_NE(first->FieldResultFormatting(), second->FieldResultFormatting());
  EXPECT_NE(first->FieldResultFormatting(), &TdxFootNoteNumberResultFormatting::Default());
  EXPECT_EQ(RunTexts(), (std::vector<String>{u"a", u"#", u"b", u"#", InsertingCR}));
}

// Inserted text is split where its font lacks characters; loaded text
// keeps the font its file names, whichever faces the machine has.
TEST_F(InsertingTest, CharsetSplittingSplitsInsertedTextAndALoadKeepsItsFonts) {
  for (bool loading : {false, true}) {
    SCOPED_TRACE(loading);
    UndoAll();
    Model->BeginUpdate();
    Model->DeferredChanges()->SetIsSetContentMode(loading);
    std::unique_ptr<TdxInputPosition> position = PositionAt(0);
    // The run's font cannot show U+0416. Typed text is therefore cut after "a" and the rest moved
    // to "Cyr", while loaded text stays in one run.
    Main()->InsertTextCoreNoResetMergeNoApplyFormatting(*position, u"a\u0416", false);
    EXPECT_EQ(position->LogPosition(), 2);
    // Counted before the batch ends, so the split must come with the insert and not at EndUpdate.
    // With the final mark that makes three runs, or two when loading.
    EXPECT_EQ(Main()->Runs()->Count(), loading ? 2 : 3);
    // The end of loading is announced while the mode is still on; the checks below show that this
    // does not split the text later either.
    if (loading)
      Main()->OnEndSetContent();
    Model->DeferredChanges()->SetIsSetContentMode(false);
    Model->EndUpdate();
    if (loading) {
      EXPECT_EQ(RunTexts(), (std::vector<String>{u"a\u0416", InsertingCR}));
      EXPECT_EQ(Run(0)->FontName(), u"Calibri");
    } else {
      EXPECT_EQ(RunTexts(), (std::vector<String>{u"a", u"\u0416", InsertingCR}));
      EXPECT_EQ(Run(1)->FontName(), u"Cyr");
    }
  }
}

TEST_F(InsertingTest, SymbolResultsAndSeparatorsAreOneUndoStepEach) {
  Main()->InsertText(0, u"ab", false);
  const int32_t before = Model->History()->Count();
  Main()->InsertFieldSymbolResult(1, u'X');
  Main()->InsertSeparator(3);
  EXPECT_EQ(RunTexts(), (std::vector<String>{u"a", u"X", u"b", u"|", InsertingCR}));
  EXPECT_NE(dynamic_cast<TdxFieldSymbolRun*>(Run(1)), nullptr);
  EXPECT_NE(dynamic_cast<TdxSeparatorTextRun*>(Run(3)), nullptr);
  // The symbol also had to split "ab", yet it counts as one step, and the separator as the other.
  EXPECT_EQ(Model->History()->Count(), before + 2);
  // A symbol is never continued by typing.
  Main()->InsertText(2, u"y", false);
  EXPECT_EQ(Main()->GetRunText(1), u"X");
  EXPECT_EQ(MessageOf([&] { Main()->InsertSeparator(-1); }),
            u"'-1' is not a valid value for 'logPosition'");
}

TEST_F(InsertingTest, ReplacingAnEmptyRangeOnlyInserts) {
  Main()->InsertText(0, u"ab", false);
  const int32_t before = Model->History()->Count();
  // With length 0 nothing is removed: the picture goes between "a" and "b", and the text below
  // goes in front of "a", its line feed becoming a paragraph mark.
  Main()->ReplaceTextWithPicture(1, 0, Image.get());
  Main()->ReplaceTextWithMultilineText(0, 0, u"x\ny");
  EXPECT_EQ(RunTexts(), (std::vector<String>{u"x", InsertingCR, u"y", u"a", String(1, Char(0xFFFC)),
                                             u"b", InsertingCR}));
  // One step for each call, although the multiline text consists of two texts and a mark.
  EXPECT_EQ(Model->History()->Count(), before + 2);
  // Batch updates opened by the two calls must be closed again, or the model would stay locked.
  EXPECT_FALSE(Model->IsUpdateLocked());
}

// A section command splits the section where sections are allowed and
// only the paragraph where they are not; either way one undo step.
TEST_F(InsertingTest, TheSectionCommandFollowsTheSectionCapability) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    UndoAll();
    Model->DocumentCapabilities()->SetSections(allowed ? TdxDocumentCapability::Enabled
                                                       : TdxDocumentCapability::Disabled);
    Main()->InsertText(0, u"abcd", false);
    const int32_t steps = Model->History()->Count();
    TdxDocumentModelInsertSectionAtLogPositionCommand command(Model.get(), 2, false);
    command.Execute();
    // The command must not hold on to its transaction after Execute; a step still open would not
    // be counted in the history.
    EXPECT_EQ(command.Transaction(), nullptr);
    EXPECT_EQ(Model->History()->Count(), steps + 1);
    EXPECT_EQ(Main()->Paragraphs()->Count(), 2);
    EXPECT_EQ(dynamic_cast<TdxSectionRun*>(Run(1)) != nullptr, allowed);
    EXPECT_EQ(Model->Sections()->Count(), allowed ? 2 : 1);
    // A single undo takes back the section, the mark and the split of "abcd".
    Model->History()->Undo();
    EXPECT_EQ(Model->Sections()->Count(), 1);
    EXPECT_EQ(RunTexts(), (std::vector<String>{u"abcd", InsertingCR}));
  }
  // The command is built but not executed, so it is the constructor that refuses the negative
  // position.
  EXPECT_EQ(
      MessageOf([&] { TdxDocumentModelInsertSectionAtLogPositionCommand(Model.get(), -1, false); }),
      u"'-1' is not a valid value for 'logPosition'");
}

// Typing checks only the characters it adds against the run's font: the
// runs must come out as if every run were checked whole after each
// keystroke, for text typed at the end, in the middle of a run, through
// the caret and several keystrokes in one batch.
TEST_F(InsertingTest, TypedTextSplitsAsAFullCheckAfterEachKeystrokeWould) {
  auto incremental = Construct<SubstitutingModel>(96.0f, 96.0f);
  auto checkedWhole = Construct<SubstitutingModel>(96.0f, 96.0f);
  // Texts and font names are compared together, because equal texts could still hide a run left in
  // the wrong font.
  auto runs = [](TdxDocumentModel* AModel) {
    std::vector<std::pair<String, String>> result;
    TdxPieceTable* table = AModel->MainPieceTable();
    for (int32_t i = 0; i < table->Runs()->Count(); ++i)
      result.emplace_back(table->GetRunNonEmptyText(i), table->Runs()->GetItem(i)->FontName());
    return result;
  };
  // Each keystroke: a log position (-1: at the caret) and the text.
  const std::vector<std::pair<int32_t, const char16_t*>> keystrokes = {
      {0, u"a"},  {1, u"b"},      {2, u"\u0416"},  {3, u"\u0417"}, {4, u"c"},
      {5, u"d"},  {2, u"x"},      {3, u"\u0418y"}, {-1, u"e"},     {-1, u"\u0419"},
      {-1, u"f"}, {0, u"\u041A"}, {-1, u"g"},      {1, u"h"}};
  for (TdxDocumentModel* model : {incremental.get(), checkedWhole.get()}) {
    TdxPieceTable* table = model->MainPieceTable();
    TdxInputPosition caret(table);
    caret.SetParagraphIndex(0);
    caret.SetLogPosition(0);
    for (size_t i = 0; i < keystrokes.size(); ++i) {
      const auto& [position, text] = keystrokes[i];
      // The last three keystrokes share one batch.
      if (i == keystrokes.size() - 3)
        model->BeginUpdate();
      // Typing through the caret moves it. After typing at a given position it is placed behind
      // the new text by hand: after two characters at 3 it stands at 5, where "e" goes next. No
      // marks are typed, so its paragraph stays 0.
      if (position < 0)
        table->InsertText(caret, text, false);
      else {
        table->InsertText(position, text, false);
        caret.SetLogPosition(position + int32_t(String(text).size()));
      }
      // The full check is left out inside the last batch and made once after it, since the batch
      // is to be compared as a whole.
      if (model == checkedWhole.get() && i < keystrokes.size() - 3) {
        model->BeginUpdate();
        table->SplitTextRunsByCharset();
        model->EndUpdate();
      }
    }
    // Closes the batch opened in the loop before the third keystroke from the end.
    model->EndUpdate();
    if (model == checkedWhole.get()) {
      model->BeginUpdate();
      table->SplitTextRunsByCharset();
      model->EndUpdate();
    }
  }
  EXPECT_EQ(runs(incremental.get()), runs(checkedWhole.get()));
  // Makes sure that splits took place at all; two models that never split would also be equal.
  EXPECT_GT(incremental->MainPieceTable()->Runs()->Count(), 5);
}

// The model's own entry runs the section command on the main text.
TEST_F(InsertingTest, TheModelInsertsASectionAtALogPosition) {
  Main()->InsertText(0, u"abcd", false);
  const int32_t steps = Model->History()->Count();
  // Position 2 splits "abcd", so the runs are "ab", the section mark and "cd", and the call is a
  // single undo step.
  Model->InsertSection(2, false);
  EXPECT_EQ(Model->History()->Count(), steps + 1);
  EXPECT_EQ(Model->Sections()->Count(), 2);
  EXPECT_NE(dynamic_cast<TdxSectionRun*>(Run(1)), nullptr);
  EXPECT_EQ(Main()->GetRunNonEmptyText(2), u"cd");
  EXPECT_EQ(MessageOf([&] { Model->InsertSection(-1, false); }),
            u"'-1' is not a valid value for 'logPosition'");
  // The refused call must not have added a section.
  EXPECT_EQ(Model->Sections()->Count(), 2);
}

} // namespace
} // namespace zendrel::test
