#include <gtest/gtest.h>

#include <optional>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/CharacterSupportMemo.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String CharsetCR(1, Char(0x000D));

// Every font shows ASCII; Cyrillic needs "Cyr", Greek needs "Greek", the
// letters U+00C0 to U+00FF need "Latin1".
class FontCacheDouble : public TdxFontCache {
public:
  FontCacheDouble() : TdxFontCache(TdxDocumentLayoutUnit::Pixel, 96) {}

  static bool IsCyrillic(Char c) { return c >= 0x0400 && c <= 0x04FF; }
  static bool IsGreek(Char c) { return c >= 0x0370 && c <= 0x03FF; }
  static bool IsLatin1Letter(Char c) { return c >= 0x00C0 && c <= 0x00FF; }
  bool CanShowCharacter(const String& AFontName, Char c) override {
    return c < 0x80 || (AFontName == u"Cyr" && IsCyrillic(c)) ||
           (AFontName == u"Greek" && IsGreek(c)) || (AFontName == u"Latin1" && IsLatin1Letter(c));
  }
  String GetSubstituteFontName(const String& AFontName, Char c) override {
    return IsCyrillic(c)       ? u"Cyr"
           : IsGreek(c)        ? u"Greek"
           : IsLatin1Letter(c) ? u"Latin1"
                               : AFontName;
  }
};

class CharsetSubstitutingModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  bool Substitute = true;
  FontCacheDouble Fonts;
  bool UseFontSubstitution() const override { return Substitute; }
  TdxFontCache* FontCache() override { return &Fonts; }
};

struct SplitRunByCharsetTest : ::testing::Test {
  std::unique_ptr<CharsetSubstitutingModel> Model = Construct<CharsetSubstitutingModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  // Run 1 holds ARunText; the runs before and after it stay untouched.
  void SetUpRun(const char16_t* ARunText) { Table->AddParagraph({u"x", ARunText, u"y"}); }

  // Text and font of every run between "x" and "y".
  std::vector<std::pair<String, String>> Middle() const {
    std::vector<std::pair<String, String>> result;
    for (int32_t i = 2; i < Table->Runs()->Count() - 2; ++i) {
      TdxTextRunBase* run = Table->Runs()->GetItem(i);
      result.emplace_back(Table->GetRunText(i), run->FontName());
    }
    return result;
  }
};

TEST_F(SplitRunByCharsetTest, OneRunPerFontAndOneUndoRestoresTheRun) {
  using TRuns = std::vector<std::pair<String, String>>;
  struct TCase {
    const char16_t* Text;
    TRuns Expected; // u"" stands for the run's own font
  };
  const TCase cases[] = {
      {u"ab\u0416\u0417cd", {{u"ab", u""}, {u"\u0416\u0417", u"Cyr"}, {u"cd", u""}}},
      {u"\u0416a", {{u"\u0416", u"Cyr"}, {u"a", u""}}},
      {u"a\u0416\u03A9", {{u"a", u""}, {u"\u0416", u"Cyr"}, {u"\u03A9", u"Greek"}}},
      {u"\u03A9\u03A9", {{u"\u03A9\u03A9", u"Greek"}}},
      {u"plain", {{u"plain", u""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)));
    Model = Construct<CharsetSubstitutingModel>();
    Table = Model->MainTable();
    SetUpRun(c.Text);
    const String ownFont = Table->Runs()->GetItem(2)->FontName();
    TRuns expected = c.Expected;
    for (auto& run : expected)
      if (run.second.empty())
        run.second = ownFont;
    Model->History()->BeginTransaction();
    Table->SplitTextRunByCharset(2);
    Model->History()->EndTransaction();
    EXPECT_EQ(Middle(), expected);
    EXPECT_EQ(Table->Paragraphs()->GetItem(1)->LastRunIndex(), Table->Runs()->Count() - 1);
    // A run its own font shows leaves no trace in the history.
    if (expected == TRuns{{c.Text, ownFont}}) {
      EXPECT_FALSE(Model->History()->CanUndo());
      continue;
    }
    ASSERT_TRUE(Model->History()->CanUndo());
    Model->History()->Undo();
    EXPECT_EQ(Middle(), (TRuns{{c.Text, ownFont}}));
    Model->History()->Redo();
    EXPECT_EQ(Middle(), expected);
  }
}

// Guards against a memo of the font answers that mixes up fonts: while it is
// open, a character one run's font shows must still split another run
// whose font does not.
TEST_F(SplitRunByCharsetTest, AMemoOfFontAnswersKeepsFontsApart) {
  Table->AddParagraph({u"x", u"\u0416b", u"\u0416c", u"y"});
  Table->Runs()->GetItem(3)->SetFontName(u"Cyr");
  const String ownFont = Table->Runs()->GetItem(2)->FontName();
  {
    TdxCharacterSupportMemo memo(Model->FontCache());
    Table->SplitTextRunByCharset(3);
    Table->SplitTextRunByCharset(2);
  }
  EXPECT_EQ(Middle(), (std::vector<std::pair<String, String>>{
                          {u"\u0416", u"Cyr"}, {u"b", ownFont}, {u"\u0416c", u"Cyr"}}));
}

// Guards against the in-place read of a run's text and the memo's inline
// table: a run that straddles two chunks of the text buffer, read after the
// memo has learnt some of its characters, splits as it does without a memo.
TEST_F(SplitRunByCharsetTest, ARunAcrossTwoChunksSplitsAlikeWithAndWithoutAMemo) {
  for (const bool withMemo : {false, true}) {
    SCOPED_TRACE(withMemo ? "memo" : "no memo");
    Model = Construct<CharsetSubstitutingModel>();
    Table = Model->MainTable();
    // The padding run ends two units before the first chunk does.
    const int32_t pad = TdxChunkedStringBuilder::ChunkSize - Table->TextBuffer()->Length() - 2;
    const String padding(size_t(pad), u'a');
    Table->AddParagraph({padding.c_str(), u"ab\u0416\u0417cd", u"y"});
    TdxTextRunBase* run = Table->Runs()->GetItem(2);
    ASSERT_EQ(run->StartIndex(), TdxChunkedStringBuilder::ChunkSize - 2);
    const String ownFont = run->FontName();
    {
      std::optional<TdxCharacterSupportMemo> memo;
      if (withMemo)
        memo.emplace(Model->FontCache());
      Table->SplitTextRunByCharset(1);
      Table->SplitTextRunByCharset(2);
    }
    EXPECT_EQ(Middle(), (std::vector<std::pair<String, String>>{
                            {u"ab", ownFont}, {u"\u0416\u0417", u"Cyr"}, {u"cd", ownFont}}));
  }
}

// Guards against the memo's two tables of answers: what it learnt about
// characters up to U+00FF before the first character above them still
// holds after it, so that the runs split as they do without a memo.
TEST_F(SplitRunByCharsetTest, AnswersLearntBeforeACharacterAboveU00FFHoldAfterIt) {
  for (const bool withMemo : {false, true}) {
    SCOPED_TRACE(withMemo ? "memo" : "no memo");
    Model = Construct<CharsetSubstitutingModel>();
    Table = Model->MainTable();
    Table->AddParagraph({u"x", u"a\u00E9b", u"\u0416\u00E9", u"\u00E9a", u"y"});
    const String ownFont = Table->Runs()->GetItem(2)->FontName();
    {
      std::optional<TdxCharacterSupportMemo> memo;
      if (withMemo)
        memo.emplace(Model->FontCache());
      // The last run first: "\u00E9a" is learnt, then "\u0416" needs the
      // table of every character, then "a\u00E9b" reads it.
      Table->SplitTextRunByCharset(4);
      Table->SplitTextRunByCharset(3);
      Table->SplitTextRunByCharset(2);
    }
    EXPECT_EQ(Middle(), (std::vector<std::pair<String, String>>{{u"a", ownFont},
                                                                {u"\u00E9", u"Latin1"},
                                                                {u"b", ownFont},
                                                                {u"\u0416", u"Cyr"},
                                                                {u"\u00E9", u"Latin1"},
                                                                {u"\u00E9", u"Latin1"},
                                                                {u"a", ownFont}}));
  }
}

// Paragraphs whose styles bring character formatting: those of the full
// model.
class FullSubstitutingModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;

  bool Substitute = false;
  FontCacheDouble Fonts;
  bool UseFontSubstitution() const override { return Substitute; }
  TdxFontCache* FontCache() override { return &Fonts; }
};

// Guards against the memo's merged formatting of one run serving a run of
// another paragraph style: the same run in a paragraph whose style's font
// shows its text stays whole.
TEST(SplitRunByCharsetMemoTest, AMemoTellsParagraphStylesApart) {
  auto model = Construct<FullSubstitutingModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  // Typed without substitution: each paragraph is one run and its mark.
  main->InsertPlainText(0, u"\u0416b\r\u0416b", false);
  auto style = std::make_unique<TdxParagraphStyle>(
      model.get(), model->ParagraphStyles()->DefaultItem(), u"Cyrillic");
  style->CharacterProperties()->SetFontName(u"Cyr");
  main->Paragraphs()->GetItem(1)->SetParagraphStyleIndex(
      model->ParagraphStyles()->Add(std::move(style)));
  const String ownFont = main->Runs()->GetItem(0)->FontName();
  ASSERT_EQ(main->Runs()->GetItem(2)->FontName(), u"Cyr");
  model->Substitute = true;
  {
    TdxCharacterSupportMemo memo(model->FontCache());
    // The styled run first: a memo that ignored the style would then keep
    // the plain run whole as well.
    model->BeginUpdate();
    main->SplitTextRunByCharset(2);
    main->SplitTextRunByCharset(0);
    model->EndUpdate();
  }
  std::vector<std::pair<String, String>> runs;
  for (int32_t i = 0; i < main->Runs()->Count(); ++i)
    if (!main->GetRunText(i).empty()) // not a mark
      runs.emplace_back(main->GetRunText(i), main->Runs()->GetItem(i)->FontName());
  EXPECT_EQ(runs, (std::vector<std::pair<String, String>>{
                      {u"\u0416", u"Cyr"}, {u"b", ownFont}, {u"\u0416b", u"Cyr"}}));
}

// Text and font of every run of the main text that has text but a mark.
std::vector<std::pair<String, String>> TextRunsAndFonts(TdxPieceTable* AMain) {
  std::vector<std::pair<String, String>> runs;
  for (int32_t i = 0; i < AMain->Runs()->Count(); ++i)
    if (const String text = AMain->GetRunText(i); !text.empty() && text != CharsetCR)
      runs.emplace_back(text, AMain->Runs()->GetItem(i)->FontName());
  return runs;
}

// Guards the end of a batch against losing its place among the runs it
// queued: runs of mixed scripts inserted one by one, some before runs
// already waiting, then cut, joined and partly deleted within the batch,
// end in one run per font, each with the font of its script.
TEST(SplitRunByCharsetBatchTest, RunsEditedWithinTheBatchSplitByScriptAtItsEnd) {
  auto model = Construct<FullSubstitutingModel>(96.0f, 96.0f);
  model->Substitute = true;
  TdxPieceTable* main = model->MainPieceTable();
  const String ownFont = main->Runs()->GetItem(0)->FontName();
  model->BeginUpdate();
  int32_t end = 0;
  for (const char16_t* text : {u"ab\u0416\u0417", u"c\u03A9d", u"xy\u00E9"}) {
    main->InsertTextCore(0, end, text, false);
    model->ResetMerging();
    end += int32_t(std::char_traits<char16_t>::length(text));
  }
  for (const char16_t* text : {u"\u03A9e", u"\u0416\u00E9f"}) {
    main->InsertTextCore(0, 0, text, false);
    model->ResetMerging();
  }
  // \u0416\u00E9f | \u03A9e | ab\u0416\u0417 | c\u03A9d | xy\u00E9
  main->SplitTextRun(0, 2, 3);
  // ... | ab\u0416 | \u0417 | c\u03A9d | ...
  main->JoinTextRuns(0, 3);
  // ... | ab\u0416 | \u0417c\u03A9d | xy\u00E9
  main->DeleteContent(1, 1, false);
  model->EndUpdate();
  EXPECT_EQ(TextRunsAndFonts(main), (std::vector<std::pair<String, String>>{
                                        {u"\u0416", u"Cyr"},
                                        {u"f", ownFont},
                                        {u"\u03A9", u"Greek"},
                                        {u"e", ownFont},
                                        {u"ab", ownFont},
                                        {u"\u0416", u"Cyr"},
                                        {u"\u0417", u"Cyr"},
                                        {u"c", ownFont},
                                        {u"\u03A9", u"Greek"},
                                        {u"d", ownFont},
                                        {u"xy", ownFont},
                                        {u"\u00E9", u"Latin1"},
                                    }));
  // One undo puts back the text as it was before the batch.
  model->History()->Undo();
  EXPECT_TRUE(TextRunsAndFonts(main).empty());
}

// Guards against the quadratic end of a batch: the pass's own splits and
// font changes are not queued again behind it.
TEST(SplitRunByCharsetBatchTest, TheSplitPassQueuesNothingOfItsOwn) {
  auto model = Construct<FullSubstitutingModel>(96.0f, 96.0f);
  model->Substitute = true;
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  for (const char16_t* text : {u"a\u0416b", u"\u03A9c\u0417"}) {
    main->InsertTextCore(0, 0, text, false);
    model->ResetMerging();
  }
  TdxSortedRunIndexCollection* queued = model->DeferredChanges()->GetRunIndicesForSplit(main);
  ASSERT_EQ(queued->Count(), 2);
  main->PerformTextRunSplit(queued);
  EXPECT_EQ(queued->Count(), 0);
  model->EndUpdate();
  EXPECT_EQ(main->Runs()->Count(), 7);
}

// Guards the range the batch re-lays-out: it starts at the first run the
// split changes, not at a queued run it leaves as it is.
TEST(SplitRunByCharsetBatchTest, TheChangedRangeStartsAtTheFirstRunTheSplitChanges) {
  auto model = Construct<FullSubstitutingModel>(96.0f, 96.0f);
  model->Substitute = true;
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  int32_t end = 0;
  for (const char16_t* text : {u"plain", u"a\u0416", u"more", u"\u03A9b"}) {
    main->InsertTextCore(0, end, text, false);
    model->ResetMerging();
    end += int32_t(std::char_traits<char16_t>::length(text));
  }
  main->PerformTextRunSplit(model->DeferredChanges()->GetRunIndicesForSplit(main));
  EXPECT_EQ(model->DeferredChanges()->ChangeStart().RunIndex(), 1);
  EXPECT_EQ(model->DeferredChanges()->ChangeStart().LogPosition(), 5);
  model->EndUpdate();
}

TEST_F(SplitRunByCharsetTest, NothingHappensWithoutFontSubstitution) {
  Model->Substitute = false;
  SetUpRun(u"a\u0416");
  Table->SplitTextRunByCharset(2);
  EXPECT_EQ(Middle().size(), 1u);
  EXPECT_FALSE(Model->History()->CanUndo());
}

TEST_F(SplitRunByCharsetTest, FontsChangeEvenWhereTheUserMayNotFormatAndTheBanStays) {
  auto* capabilities =
      static_cast<TdxSimpleDocumentCapabilitiesOptions*>(Model->DocumentCapabilities());
  capabilities->SetCharacterFormatting(TdxDocumentCapability::Disabled);
  SetUpRun(u"a\u0416");
  Table->SplitTextRunByCharset(2);
  EXPECT_EQ(Middle().back().second, u"Cyr");
  EXPECT_EQ(capabilities->CharacterFormatting(), TdxDocumentCapability::Disabled);
}

// Closing the split's transaction and putting the capability back call
// handlers; one that raises reaches the caller instead of ending the
// program, and what it closes is closed all the same.
TEST_F(SplitRunByCharsetTest, RaisingHandlersOfTheClosingStepsReachTheCaller) {
  SetUpRun(u"ab");
  TdxDocumentHistory* history = Model->History();
  bool raiseOnCommit = true;
  history->OperationCompleted().Add([&](void*, TdxEventArgs&) {
    if (raiseOnCommit)
      RaiseInternalError();
  });
  EXPECT_THROW(Table->SplitTextRun(1, 2, 1), EdxRichEditException);
  EXPECT_EQ(history->TransactionLevel(), 0);
  EXPECT_EQ(Table->GetRunText(3), u"b");
  raiseOnCommit = false;

  auto* capabilities =
      static_cast<TdxSimpleDocumentCapabilitiesOptions*>(Model->DocumentCapabilities());
  capabilities->SetCharacterFormatting(TdxDocumentCapability::Disabled);
  capabilities->Changed().Add([&](void*, const TdxRichEditNotificationOptionsChangedArgs&) {
    if (capabilities->CharacterFormatting() == TdxDocumentCapability::Disabled)
      RaiseInternalError();
  });
  SetUpRun(u"a\u0416");
  const int32_t run = Table->Runs()->Count() - 3;
  EXPECT_THROW(Table->SplitTextRunByCharset(run), EdxRichEditException);
  EXPECT_EQ(capabilities->CharacterFormatting(), TdxDocumentCapability::Disabled);
  EXPECT_EQ(Table->Runs()->GetItem(run + 1)->FontName(), u"Cyr");
}

TEST_F(SplitRunByCharsetTest, ARunOutsideThePieceTableRaisesTheInternalError) {
  SetUpRun(u"a");
  EXPECT_THROW(Table->SplitTextRunByCharset(Table->Runs()->Count()), EdxRichEditException);
  EXPECT_THROW(Table->SplitTextRunByCharset(-1), EdxRichEditException);
}

// Typed text is split at once, unless content is being replaced.
TEST_F(SplitRunByCharsetTest, TypingSplitsAtOnceOutsideSetContent) {
  SetUpRun(u"m"); // 0 mark | 1 "x" 2 "m" 3 "y" 4 mark
  TdxInputPosition caret(Table);
  caret.SetParagraphIndex(1);
  caret.SetLogPosition(3);
  Table->InsertTextCore(caret, u"a\u0416", false);
  EXPECT_EQ(Table->GetRunText(3), u"a");
  EXPECT_EQ(Table->GetRunText(4), u"\u0416");
  EXPECT_EQ(Table->Runs()->GetItem(4)->FontName(), u"Cyr");
  EXPECT_EQ(caret.LogPosition(), 5);

  Model->BeginUpdate();
  Model->DeferredChanges()->SetIsSetContentMode(true);
  Table->InsertTextCore(caret, u"b\u0417", false);
  Model->EndUpdate();
  EXPECT_EQ(Table->GetRunText(5), u"b\u0417");
}

} // namespace
} // namespace zendrel::test
