/*
 * Exercises text runs through hand-built piece tables: which runs may join, how formatting merges
 * and undoes, what text a run of each kind yields, and how runs are copied and exported.
 * TextRunTest lays runs over explicit buffer positions, while SimpleTextRunTest uses simple
 * paragraphs whose parent formatting a test can set. Undoable changes are checked twice, by the
 * number of items in the model's history and by the changes the test model records. Merged
 * formatting is calculated on demand and cached, so several tests read a value, change something
 * and read again, and the order of those steps matters.
 */
#include "engine/model/TextRun.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/fields/FieldRuns.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "tests/engine/formatting/CharacterTestSupport.h"
#include "tests/engine/model/SimpleParagraphTestSupport.h"

namespace zendrel::test {
namespace {

using TOption = TdxRichEditUsedCharacterFormattingOption;
using TFlag = TdxRowProcessingFlag;
using TAlign = TdxRichEditParagraphAlignment;

using K = TRunKind;

// A piece table of runs over the buffer "Hello{x}r" U+203A "|" CR: text
// buffer indexes are the run starts given.
struct TextRunTest : ::testing::Test {
  // Model comes before Table because members are initialised in declaration order and Table is
  // read from it. Table is a borrowed pointer that lives as long as the model.
  std::unique_ptr<TestCharacterDocumentModel> Model = Construct<TestCharacterDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();
  // Buffer positions used by the tests: "Hello" is 0..4, "{" 5, "x" 6, "}" 7, "r" 8, U+203A 9, "|"
  // 10 and CR 11. The buffer is handed to the text getters directly and is not attached to Table.
  TdxChunkedStringBuilder Buffer{u"Hello{x}r\u203A|\r"};

  // Appends a paragraph made of the runs; log positions follow the lengths.
  TdxCustomParagraph* AddParagraph(const std::vector<TRunLayout>& ARuns) {
    // Appends to whatever Table points at when called. The separator copy test relies on this to
    // fill a second model.
    return AppendParagraph<TestCustomParagraph>(Table, ARuns);
  }
  // The cast is unchecked, so it fits tables filled through AddParagraph above. TestPieceTable's
  // own AddParagraph makes TestRun objects, which derive from TdxRunBase directly.
  TdxTextRunBase* Run(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(Table->Runs()->GetItem(AIndex));
  }
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

// ---- Joining -----------------------------------------------------------------

TEST_F(TextRunTest, AdjacentRunsOfOneFormattingJoin) {
  // Next is laid out as run 1, right after a text run over buffer positions 0..2. Change, when
  // set, alters run 1 before the question is put.
  struct TCase {
    const char* Name;
    TRunLayout Next;
    std::function<void(TdxTextRunBase*)> Change;
    bool Joins;
  };
  // Run 0 ends at buffer position 2, so a joinable neighbour must start at 3. Starting at 4 skips
  // one character, and one joined run could not describe that text as a single start and length.
  // Apart from that row, the refused rows start at 3 as well, so their kind or formatting is what
  // stops the join.
  const TCase cases[] = {
      {"adjacent, equal", {K::Text, 3, 2}, {}, true},
      {"one-character gap in the buffer", {K::Text, 4, 1}, {}, false},
      {"other character style",
       {K::Text, 3, 2},
       [](TdxTextRunBase* R) { R->SetCharacterStyleIndexCore(1); },
       false},
      {"other character properties",
       {K::Text, 3, 2},
       [](TdxTextRunBase* R) { R->CharacterProperties()->SetFontBold(true); },
       false},
      {"field code start", {K::CodeStart, 3, 1}, {}, false},
      {"field code end", {K::CodeEnd, 3, 1}, {}, false},
      {"field result end", {K::ResultEnd, 3, 1}, {}, false},
      // A separator or a symbol joined to text would become text.
      {"separator", {K::Separator, 3, 1}, {}, false},
      {"symbol", {K::Symbol, 3, 1}, {}, false},
      {"paragraph mark", {K::Paragraph, 3, 1}, {}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing restarts the run numbering, so Run(0) and Run(1) below belong to the current case.
    Table->Clear();
    AddParagraph({{K::Text, 0, 3}, c.Next, {K::Paragraph, 20, 1}});
    if (c.Change)
      c.Change(Run(1));
    EXPECT_EQ(Run(0)->CanJoinWith(Run(1)), c.Joins);
  }

  // The same runs in two paragraphs.
  Table->Clear();
  AddParagraph({{K::Text, 0, 3}, {K::Paragraph, 3, 1}});
  AddParagraph({{K::Text, 4, 2}, {K::Paragraph, 6, 1}});
  // Run 0 now covers 0..3 and run 2 starts at 4, so the two touch in the buffer and are formatted
  // alike. Being in different paragraphs is what is left to keep them apart.
  Run(0)->SetLength(4);
  EXPECT_FALSE(Run(0)->CanJoinWith(Run(2)));

  EXPECT_EQ(RaisedMessage([&] { Run(0)->CanJoinWith(nullptr); }),
            u"'nil' is not a valid value for 'nextRun'");
}

TEST_F(TextRunTest, MarkRunsNeverJoin) {
  // Here the mark comes first and the text second, the reverse of the cases above. The text starts
  // at 1, directly after the mark, so a missing gap cannot be mistaken for the reason.
  for (K kind : {K::Separator, K::Paragraph, K::Section, K::LineNumber, K::CodeStart, K::CodeEnd,
                 K::ResultEnd}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Table->Clear();
    AddParagraph({{kind, 0, 1}, {K::Text, 1, 2}, {K::Paragraph, 3, 1}});
    EXPECT_FALSE(Run(0)->CanJoinWith(Run(1)));
  }
}

// ---- Formatting --------------------------------------------------------------

TEST_F(TextRunTest, MatchFormattingComparesStyleMaskAndUsedValues) {
  AddParagraph({{K::Text, 0, 5}, {K::Paragraph, 5, 1}});
  TdxTextRunBase* run = Run(0);
  run->CharacterProperties()->BeginUpdate();
  run->CharacterProperties()->SetFontBold(true);
  run->CharacterProperties()->SetFontName(u"Arial");
  run->CharacterProperties()->EndUpdate();

  // The info holds one value more than the mask names. A match must therefore look at the values
  // the mask selects and not at the whole info.
  TdxCharacterFormattingInfo typed;
  typed.SetFontBold(true);
  typed.SetFontName(u"Arial");
  typed.SetFontItalic(true); // not in the mask: not compared
  const TdxUsedCharacterFormattingOptions mask{TOption::UseFontBold, TOption::UseFontName};
  auto options = [](TdxUsedCharacterFormattingOptions AUsed) {
    return TdxCharacterFormattingOptions(AUsed);
  };
  // The mask has to equal the run's own used options: {bold, name} matches, while adding italic or
  // leaving out the name both fail. The last argument is compared with the run's character style
  // index, which is 0 here.
  EXPECT_TRUE(run->MatchFormatting(&typed, options(mask), 0));
  EXPECT_FALSE(run->MatchFormatting(
      &typed, options(mask + TdxUsedCharacterFormattingOptions{TOption::UseFontItalic}), 0))
      << "one more flag in the mask";
  EXPECT_FALSE(run->MatchFormatting(&typed, options({TOption::UseFontBold}), 0)) << "one flag less";
  EXPECT_FALSE(run->MatchFormatting(&typed, options(mask), 1)) << "other style";
  typed.SetFontBold(false);
  EXPECT_FALSE(run->MatchFormatting(&typed, options(mask), 0)) << "a used value differs";

  EXPECT_FALSE(Run(1)->MatchFormatting(&typed, options(mask), 0)) << "a paragraph mark";
}

TEST_F(TextRunTest, ASetterOnARunIsOneUndoItemThatFindsTheRunAgain) {
  AddParagraph({{K::Text, 0, 2}, {K::Text, 2, 3}, {K::Paragraph, 5, 1}});
  TdxTextRunBase* run = Run(1);
  // Reading the merged value before the change leaves it calculated. The read after the setter
  // then shows that the setter drops the old result; without this line a stale cache would go
  // unnoticed.
  EXPECT_EQ(run->MergedCharacterFormatting()->FontBold(), false);
  run->CharacterProperties()->SetFontBold(true);
  EXPECT_TRUE(run->MergedCharacterFormatting()->FontBold()) << "the merged value follows";
  ASSERT_EQ(HistoryCount(), 1);
  auto item =
      dynamic_cast<TdxRunCharacterPropertiesChangedHistoryItem*>(Model->History()->GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->RunIndex(), 1);
  // Changes and ChangeActions can be read with the same index here because the entry came through
  // ApplyChangesCore, which adds to both. TestDocumentModel's ApplyChanges adds to Changes alone.
  ASSERT_EQ(Model->Changes.size(), 1u);
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 1);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 1);
  EXPECT_EQ(Model->ChangeActions[0], TdxDocumentModelChangeActions::FromBits(0x3B));

  // The item reaches the run through its index, and run 1 is still at that index. Both undo and
  // redo must also drop the merged value, or the two reads below would give the previous state.
  Model->Undo();
  EXPECT_FALSE(run->MergedCharacterFormatting()->FontBold());
  Model->Redo();
  EXPECT_TRUE(run->MergedCharacterFormatting()->FontBold());
  EXPECT_EQ(run->MergedCharacterFormatting()->FontName(), u"Calibri") << "from the defaults";
}

// Undo items find their run by index: an index outside the run list is a
// broken invariant, not a list error.
TEST_F(TextRunTest, UndoItemsOfARunIndexOutsideTheListRaiseTheInternalError) {
  AddParagraph({{K::Text, 0, 5}, {K::Paragraph, 5, 1}});
  // With two runs the valid indexes are 0 and 1, so 2 is the first one past the end. -1 and MaxInt
  // cover the far sides of the range check.
  for (int32_t runIndex : {-1, 2, MaxInt}) {
    SCOPED_TRACE(runIndex);
    // The items are built directly and not put into the history, and their constructors accept any
    // index. The check comes when the run is looked up, in GetObject for this item and in Redo for
    // the style item.
    TdxRunCharacterPropertiesChangedHistoryItem properties(Table, runIndex);
    EXPECT_EQ(RaisedMessage([&] { properties.GetObject(); }), InternalErrorMessage);
    TdxChangeCharacterStyleIndexHistoryItem style(Table, runIndex, 0, 1);
    EXPECT_EQ(RaisedMessage([&] { style.Redo(); }), InternalErrorMessage);
  }
}

TEST_F(TextRunTest, CharacterStyleIndexChangesAreUndoable) {
  AddParagraph({{K::Text, 0, 5}, {K::Paragraph, 5, 1}});
  TdxTextRunBase* run = Run(0);
  // A new run already has style 0, so this assignment changes nothing and must leave the history
  // empty. The count of 1 after the next setter depends on it.
  run->SetCharacterStyleIndex(0);
  EXPECT_EQ(HistoryCount(), 0);
  run->SetCharacterStyleIndex(2);
  EXPECT_EQ(run->CharacterStyleIndex(), 2);
  EXPECT_EQ(HistoryCount(), 1);
  ASSERT_FALSE(Model->ChangeActions.empty());
  // These are the actions of a character property change, 0x3B, with bit 17 added: 0x3B | 0x20000
  // = 0x2003B.
  EXPECT_EQ(Model->ChangeActions.back(), TdxDocumentModelChangeActions::FromBits(0x2003B));
  Model->Undo();
  EXPECT_EQ(run->CharacterStyleIndex(), 0);
  // The undo above left the style at 0. A negative index is refused with the internal error.
  EXPECT_EQ(RaisedMessage([&] { run->SetCharacterStyleIndex(-1); }), InternalErrorMessage);
}

TEST_F(TextRunTest, RowProcessingFlagsFollowTheMergedFormatting) {
  AddParagraph({{K::Text, 0, 2}, {K::Special, 2, 3}, {K::Paragraph, 5, 1}});
  TdxTextRunBase* run = Run(0);
  struct TCase {
    const char* Name;
    std::function<void(TdxCharacterProperties&)> Set;
    TdxRowProcessingFlags Expected;
  };
  // A back colour asks for highlighting when its top byte is not 0: 0x00FFFFFF and 0 give no flag,
  // while 0xFFFFFF00 does. Underline and strikeout share one flag, so the flag alone does not tell
  // which line is drawn.
  const TCase cases[] = {
      {"nothing", [](TdxCharacterProperties&) {}, {}},
      {"underline",
       [](TdxCharacterProperties& P) { P.SetFontUnderlineType(TdxRichEditUnderlineType::Single); },
       {TFlag::ProcessCharacterLines}},
      {"strikeout",
       [](TdxCharacterProperties& P) { P.SetFontStrikeoutType(TdxRichEditStrikeoutType::Single); },
       {TFlag::ProcessCharacterLines}},
      {"hidden", [](TdxCharacterProperties& P) { P.SetHidden(true); }, {TFlag::ProcessHiddenText}},
      {"transparent back colour",
       [](TdxCharacterProperties& P) { P.SetBackColor(0x00FFFFFF); },
       {}},
      {"empty back colour", [](TdxCharacterProperties& P) { P.SetBackColor(0); }, {}},
      {"back colour",
       [](TdxCharacterProperties& P) { P.SetBackColor(0xFFFFFF00); },
       {TFlag::ProcessTextHighlight}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Resetting keeps the cases apart; otherwise the underline of one row would still set its flag
    // in the rows after it.
    run->CharacterProperties()->Reset();
    c.Set(*run->CharacterProperties());
    EXPECT_EQ(run->RowProcessingFlags(), TdxRowProcessingFlags()) << "dropped with the change";
    // Called for its side effect: calculating the merged formatting also fills in the row flags.
    // Until then they read as empty, as the line above shows, so code that needs the flags has to
    // have the formatting merged first.
    run->MergedCharacterFormatting();
    EXPECT_EQ(run->RowProcessingFlags(), c.Expected);
  }
  // Relies on the back colour row being the last in the table, since its value is still set on the
  // run. A row added after it would break this check.
  EXPECT_EQ(static_cast<TdxTextRun*>(run)->BackColor(), 0xFFFFFF00u);

  // The special run carries this flag by its kind: nothing has merged its formatting in this test.
  EXPECT_EQ(Run(1)->RowProcessingFlags(), TdxRowProcessingFlags{TFlag::ProcessSpecialTextBoxes});
  // Of the two flags set here only the hidden-text one reaches the paragraph mark.
  // Layout-dependent text describes the content of the source run and is not inherited.
  run->SetRowProcessingFlags({TFlag::ProcessLayoutDependentText, TFlag::ProcessHiddenText});
  Run(2)->InheritRowProcessingFlags(run);
  EXPECT_EQ(Run(2)->RowProcessingFlags(), TdxRowProcessingFlags{TFlag::ProcessHiddenText});
}

TEST_F(TextRunTest, SectionMarkGivesAParagraphMarkWithItsFormatting) {
  AddParagraph({{K::Text, 0, 5}, {K::Section, 5, 1}});
  auto* section = static_cast<TdxSectionRun*>(Run(1));
  section->CharacterProperties()->SetHidden(true);
  section->SetCharacterStyleIndex(3);
  // Taken after the two setters, which add items of their own, so the comparisons below measure
  // what creating and inheriting add: nothing.
  const int32_t history = HistoryCount();
  // The new mark belongs to the caller and is not in the piece table's run list. It keeps the
  // section's start index 5 and its paragraph.
  std::unique_ptr<TdxParagraphRun> mark = section->CreateParagraphRun();
  EXPECT_EQ(HistoryCount(), history);
  EXPECT_EQ(mark->StartIndex(), 5);
  EXPECT_EQ(mark->Paragraph(), section->Paragraph());
  EXPECT_EQ(mark->CharacterStyleIndex(), 3);
  // Equal indexes mean that both marks refer to the same formatting, with the hidden setting
  // included.
  EXPECT_EQ(mark->CharacterProperties()->Index(), section->CharacterProperties()->Index());

  // Forced visible: not hidden by its own properties any more.
  auto visible = std::make_unique<TdxParagraphRun>(section->Paragraph(), 5, 1);
  // The true argument forces visibility. It takes the hidden option out of the run's own
  // properties instead of storing Hidden as false, so the merged value then comes from the style,
  // the paragraph or the defaults.
  visible->InheritStyleAndFormattingFromCore(section, true);
  EXPECT_FALSE(visible->CharacterProperties()->UseHidden());
  EXPECT_FALSE(visible->MergedCharacterFormatting()->Hidden());
  EXPECT_EQ(HistoryCount(), history);

  // A run outside the run list reports the range 0..0.
  TdxObtainAffectedRangeEventArgs args;
  visible->NotifyObtainAffectedRange(args);
  EXPECT_EQ(args.Start(), 0);
  EXPECT_EQ(args.End(), 0);
}

// ---- Lengths and texts -------------------------------------------------------

TEST_F(TextRunTest, ValidLengths) {
  AddParagraph({{K::Text, 0, 5}, {K::Section, 5, 1}, {K::Paragraph, 6, 1}});
  // Runs 1 and 2 are the section and the paragraph mark, for which 1 is the one length accepted
  // among those tried.
  for (int32_t runIndex : {1, 2}) {
    for (int32_t length : {-1, 0, 2, 100})
      EXPECT_FALSE(Run(runIndex)->IsValidLength(length)) << runIndex << " " << length;
    EXPECT_TRUE(Run(runIndex)->IsValidLength(1));
  }
  EXPECT_TRUE(Run(0)->IsValidLength(0));
  // Validity does not depend on the current length: 7 passes for a run of 5, and so does 0.
  EXPECT_TRUE(Run(0)->IsValidLength(7));
  EXPECT_FALSE(Run(0)->IsValidLength(-1));

  // Splitting: a run over a bad part of the buffer is refused.
  auto* text = static_cast<TdxTextRun*>(Run(0));
  // The arguments after the paragraph are the start in the buffer and the length. This call has a
  // bad start and the next one a bad length, so each check is tested by itself.
  EXPECT_EQ(RaisedMessage([&] { text->CreateRun(text->Paragraph(), -1, 2); }),
            InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { text->CreateRun(text->Paragraph(), 2, -3); }),
            InternalErrorMessage);
  EXPECT_EQ(text->CreateRun(text->Paragraph(), 2, 3)->Length(), 3);
}

TEST_F(TextRunTest, TextsOfEachKind) {
  struct TCase {
    const char* Name;
    TRunLayout Layout;
    String WithMarks;
    String Fast;
    String Plain;
    // The result for the character range 0..0, whose ends are both included: "Hello" gives "H". A
    // paragraph or section mark ignores the range and still gives the whole "\r\n".
    String PlainFirst;
    String FieldCode;
    // The characters of the buffer exactly as stored. Comparing this column with the others shows
    // which getters translate a mark.
    String Raw;
  };
  // One buffer character can read differently in each getter. The result end at 9 is U+203A raw, a
  // space with marks and in field code, and nothing in plain text. A CR becomes "\r\n" in plain
  // text, and the braces become the control characters 0x13 and 0x15.
  const TCase cases[] = {
      {"text", {K::Text, 0, 5}, u"Hello", u"Hello", u"Hello", u"H", u"Hello", u"Hello"},
      {"separator", {K::Separator, 10, 1}, u"|", u"", u"", u"", u"|", u"|"},
      {"paragraph", {K::Paragraph, 11, 1}, u"\r", u"", u"\r\n", u"\r\n", u"\r", u"\r"},
      {"section", {K::Section, 11, 1}, u"\r", u"", u"\r\n", u"\r\n", u"\r", u"\r"},
      {"code start", {K::CodeStart, 5, 1}, u"{", u"", u"\u0013", u"\u0013", u"{", u"{"},
      {"code end", {K::CodeEnd, 7, 1}, u"}", u"", u"\u0015", u"\u0015", u"}", u"}"},
      {"result end", {K::ResultEnd, 9, 1}, u" ", u"", u"", u"", u" ", u"\u203A"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Table->Clear();
    AddParagraph({c.Layout, {K::Paragraph, 11, 1}});
    TdxTextRunBase* run = Run(0);
    EXPECT_EQ(run->GetTextWithMarks(Buffer), c.WithMarks);
    EXPECT_EQ(run->GetTextFast(Buffer), c.Fast);
    EXPECT_EQ(run->GetPlainText(Buffer), c.Plain);
    EXPECT_EQ(run->GetPlainText(Buffer, 0, 0), c.PlainFirst);
    EXPECT_EQ(run->GetFieldCodeText(Buffer), c.FieldCode);
    EXPECT_EQ(run->GetNonEmptyText(Buffer), c.Raw);
  }
}

TEST_F(TextRunTest, TextRangesStayInsideTheRun) {
  // The run starts at 10 with length 6, so it covers "abcdef". Digits before it and letters after
  // it would show up if a range were taken from the buffer instead of from the run.
  TdxChunkedStringBuilder buffer(u"0123456789abcdefghij");
  AddParagraph({{K::Text, 10, 6}, {K::Paragraph, 16, 1}});
  TdxTextRunBase* run = Run(0);
  // Both ends are relative to the run and included: 2..4 gives buffer positions 12..14, "cde".
  EXPECT_EQ(run->GetText(buffer, 2, 4), u"cde");
  // An end exactly one below the start means no characters. It is the one reversed range that is
  // accepted; 4..2 below is not.
  EXPECT_EQ(run->GetText(buffer, 2, 1), u"") << "the empty range";
  // With length 6 the last valid position is 5. The ranges start too low, end one too far, run
  // backwards by more than one, and lie wholly outside.
  for (std::pair<int32_t, int32_t> range : {std::pair{-1, 2}, {0, 6}, {4, 2}, {6, 7}}) {
    const int32_t from = range.first, to = range.second;
    SCOPED_TRACE(testing::Message() << from << ".." << to);
    EXPECT_EQ(RaisedMessage([&] { run->GetText(buffer, from, to); }), InternalErrorMessage);
  }
  run->CharacterProperties()->SetAllCaps(true);
  // Capitals are applied to the returned text, which is read from the lower-case "abc" in the
  // buffer.
  EXPECT_EQ(run->GetText(buffer, 0, 2), u"ABC");
}

TEST_F(TextRunTest, FieldMarksAreOnePositionLong) {
  // The code start is deliberately given length 3. The mark ignores it, and ignores SetLength(4)
  // later without raising anything.
  AddParagraph({{K::CodeStart, 5, 3}, {K::Symbol, 1, 1}, {K::Paragraph, 12, 1}});
  TdxTextRunBase* mark = Run(0);
  EXPECT_EQ(mark->Length(), 1);
  mark->SetLength(4);
  EXPECT_EQ(mark->Length(), 1);
  // Field marks and field symbols are separate groups: the code start answers yes to the first
  // question alone, the symbol to the second alone.
  EXPECT_TRUE(static_cast<TdxTextRun*>(mark)->IsFieldMarkRun());
  EXPECT_FALSE(static_cast<TdxTextRun*>(mark)->IsFieldSymbolRun());
  EXPECT_FALSE(static_cast<TdxTextRun*>(Run(1))->IsFieldMarkRun());
  EXPECT_TRUE(static_cast<TdxTextRun*>(Run(1))->IsFieldSymbolRun());
  EXPECT_TRUE(mark->CanPlaceCaretBefore());
}

// ---- Layout, copy and export ---------------------------------------------------

// Records the runs it is asked to export.
class TRecordingExporter : public NonCountedObject, public IdxSimpleDocumentModelExporter {
public:
  // Keeps borrowed pointers in call order; the runs stay owned by their piece table, which must
  // outlive the comparison.
  void DispatchRun(TdxTextRunBase* ARun) override { Runs.push_back(ARun); }
  std::vector<TdxTextRunBase*> Runs;
};

TEST_F(TextRunTest, RunsExportThemselvesExceptLineNumbers) {
  AddParagraph(
      {{K::Text, 0, 5}, {K::LineNumber, 0, 1}, {K::CodeStart, 5, 1}, {K::Paragraph, 12, 1}});
  TRecordingExporter exporter;
  for (int32_t i = 0; i < 4; ++i)
    Run(i)->Export(&exporter);
  // The vectors are compared in order, so this checks the sequence as well. Run 1, the line
  // number, is exported like the others in the loop but must not reach DispatchRun.
  EXPECT_EQ(exporter.Runs, (std::vector<TdxTextRunBase*>{Run(0), Run(2), Run(3)}));
}

TEST_F(TextRunTest, MarksThatAreNeverMeasuredOrCopiedAsRuns) {
  AddParagraph({{K::Paragraph, 12, 1}});
  AddParagraph({{K::ResultEnd, 9, 1}, {K::LineNumber, 0, 1}, {K::Section, 12, 1}});
  // The null arguments show that these runs refuse before using what they are given. Runs are
  // numbered across both paragraphs: 0 is the paragraph mark, 1 the result end, 2 the line number
  // and 3 the section mark.
  EXPECT_EQ(RaisedMessage([&] { Run(0)->Measure(nullptr, nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(0)->Copy(nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(1)->Measure(nullptr, nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(3)->Copy(nullptr); }), InternalErrorMessage);
  // RaisedMessage catches EdxRichEditException, while this error is caught as the general
  // Exception. ADD_FAILURE covers the case where Measure returns normally.
  try {
    Run(3)->Measure(nullptr, nullptr);
    ADD_FAILURE() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"TdxSectionRun.Measure");
  }
  EXPECT_THROW(Run(2)->Copy(nullptr), TdxNotImplementedException);
  // Measuring a line number does nothing with its arguments, so null is accepted and nothing may
  // be raised.
  Run(2)->Measure(nullptr, nullptr);
  for (int32_t i : {0, 1, 2, 3})
    EXPECT_FALSE(Run(i)->TryAdjustEndPositionToFit(nullptr, 100, nullptr)) << i;
  EXPECT_FALSE(Run(2)->CanPlaceCaretBefore());
}

// A separator whose content step puts a separator at the target position, as
// the target piece table's insertion will.
class TTestSeparatorRun : public TdxSeparatorTextRun {
public:
  using TdxSeparatorTextRun::TdxSeparatorTextRun;

  // The new separator takes its paragraph from the run now at the target index, so that index must
  // name an existing run and cannot be the end of the list. The inserted run has no formatting of
  // its own; any it ends up with must come from the caller, Copy.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override {
    TdxCustomPieceTable* target = ACopyManager->TargetPieceTable();
    const int32_t runIndex = ACopyManager->TargetPosition().RunIndex();
    target->Runs()->Insert(runIndex, std::make_unique<TdxSeparatorTextRun>(
                                         target->Runs()->GetItem(runIndex)->Paragraph()));
  }
};

// Copying a separator used to insert it and then stop with "Not
// implemented"; now it is copied with its formatting like any text.
TEST_F(TextRunTest, ACopiedSeparatorKeepsItsFormatting) {
  AddParagraph({{K::Separator, 11, 1}, {K::Paragraph, 12, 1}});
  // Replaces the plain separator with the test class at the same index. This has to come before
  // the reference is taken and the formatting is set, as both would otherwise belong to the run
  // being replaced.
  Table->Runs()->SetItem(0, std::make_unique<TTestSeparatorRun>(Table->Paragraph(0)));
  auto& separator = static_cast<TTestSeparatorRun&>(*Run(0));
  separator.CharacterProperties()->SetFontBold(true);
  separator.CharacterProperties()->SetForeColor(0xFF336699);

  auto targetModel = Construct<TestCharacterDocumentModel>();
  TestPieceTable* target = targetModel->MainPieceTable();
  // AddParagraph works on the member Table, so the pointers trade places while the target gets its
  // paragraph. The second swap puts them back; without it the manager below would have source and
  // target reversed.
  std::swap(Table, target);
  AddParagraph({{K::Text, 0, 3}, {K::Paragraph, 3, 1}});
  std::swap(Table, target);

  TdxCustomDocumentModelCopyManager manager(Table, target,
                                            TdxParagraphNumerationCopyOptions::CopyAlways,
                                            TdxFormattingCopyOptions::KeepSourceFormatting);
  // Index 1 is the target's paragraph mark. The copy goes in front of it, giving text, separator,
  // mark.
  manager.TargetPosition().SetRunIndex(1);
  TdxTextRunBase* copy = separator.Copy(&manager);
  ASSERT_NE(copy, nullptr);
  // Copy returns the run found at the target position, which is the one CopyContent inserted
  // there.
  EXPECT_EQ(copy, target->Runs()->GetItem(1));
  EXPECT_NE(dynamic_cast<TdxSeparatorTextRun*>(copy), nullptr);
  EXPECT_TRUE(copy->CharacterProperties()->FontBold());
  EXPECT_EQ(copy->CharacterProperties()->ForeColor(), 0xFF336699u);
  EXPECT_TRUE(copy->CharacterProperties()->UseForeColor());
}

// ---- Runs of simple paragraphs ---------------------------------------------------

using SimpleTextRunTest = SimpleParagraphTestBase;

// Every writer changes the run's own properties; every reader but
// StrikeoutColor gives the merged value.
TEST_F(SimpleTextRunTest, WritersSetOwnPropertiesAndReadersGiveTheMergedValue) {
  AddTextParagraph({5});
  TdxTextRunBase* run = Run(0);
  struct TCase {
    const char* Name;
    TOption Option;
    std::function<void(TdxTextRunBase&)> Write;
    // True when the matching reader gives the value Write stores. It is asked before and after the
    // write, so each value must differ from what the run reads as after a reset.
    std::function<bool(TdxTextRunBase&)> ReadsWritten;
  };
  using R = TdxTextRunBase;
  const TCase cases[] = {
      {"AllCaps", TOption::UseAllCaps, [](R& ARun) { ARun.SetAllCaps(true); },
       [](R& ARun) { return ARun.AllCaps(); }},
      {"BackColor", TOption::UseBackColor, [](R& ARun) { ARun.SetBackColor(0xFF112233); },
       [](R& ARun) { return ARun.BackColor() == 0xFF112233; }},
      {"DoubleFontSize", TOption::UseDoubleFontSize, [](R& ARun) { ARun.SetDoubleFontSize(31); },
       [](R& ARun) { return ARun.DoubleFontSize() == 31; }},
      {"FontBold", TOption::UseFontBold, [](R& ARun) { ARun.SetFontBold(true); },
       [](R& ARun) { return ARun.FontBold(); }},
      {"FontItalic", TOption::UseFontItalic, [](R& ARun) { ARun.SetFontItalic(true); },
       [](R& ARun) { return ARun.FontItalic(); }},
      {"FontName", TOption::UseFontName, [](R& ARun) { ARun.SetFontName(u"Arial"); },
       [](R& ARun) { return ARun.FontName() == u"Arial"; }},
      {"FontStrikeoutType", TOption::UseFontStrikeoutType,
       [](R& ARun) { ARun.SetFontStrikeoutType(TdxRichEditStrikeoutType::Double); },
       [](R& ARun) { return ARun.FontStrikeoutType() == TdxRichEditStrikeoutType::Double; }},
      {"FontUnderlineType", TOption::UseFontUnderlineType,
       [](R& ARun) { ARun.SetFontUnderlineType(TdxRichEditUnderlineType::Dotted); },
       [](R& ARun) { return ARun.FontUnderlineType() == TdxRichEditUnderlineType::Dotted; }},
      {"ForeColor", TOption::UseForeColor, [](R& ARun) { ARun.SetForeColor(0xFF445566); },
       [](R& ARun) { return ARun.ForeColor() == 0xFF445566; }},
      {"Hidden", TOption::UseHidden, [](R& ARun) { ARun.SetHidden(true); },
       [](R& ARun) { return ARun.Hidden(); }},
      {"NoProof", TOption::UseNoProof, [](R& ARun) { ARun.SetNoProof(true); },
       [](R& ARun) { return ARun.NoProof(); }},
      {"Script", TOption::UseScript,
       [](R& ARun) { ARun.SetScript(TdxCharacterFormattingScript::Superscript); },
       [](R& ARun) { return ARun.Script() == TdxCharacterFormattingScript::Superscript; }},
      {"StrikeoutColor", TOption::UseStrikeoutColor,
       [](R& ARun) { ARun.SetStrikeoutColor(0xFF778899); },
       [](R& ARun) { return ARun.StrikeoutColor() == 0xFF778899; }},
      {"StrikeoutWordsOnly", TOption::UseStrikeoutWordsOnly,
       [](R& ARun) { ARun.SetStrikeoutWordsOnly(true); },
       [](R& ARun) { return ARun.StrikeoutWordsOnly(); }},
      {"UnderlineColor", TOption::UseUnderlineColor,
       [](R& ARun) { ARun.SetUnderlineColor(0xFFAABBCC); },
       [](R& ARun) { return ARun.UnderlineColor() == 0xFFAABBCC; }},
      {"UnderlineWordsOnly", TOption::UseUnderlineWordsOnly,
       [](R& ARun) { ARun.SetUnderlineWordsOnly(true); },
       [](R& ARun) { return ARun.UnderlineWordsOnly(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the previous row wrote. The history count is taken after this, so that the reset
    // cannot disturb the expected difference of one.
    run->ResetCharacterProperties();
    EXPECT_FALSE(c.ReadsWritten(*run));
    const int32_t history = HistoryCount();
    c.Write(*run);
    EXPECT_EQ(HistoryCount(), history + 1) << "one undoable change";
    // The used option is looked up in the run's own properties, which shows that the value was
    // stored there and not merely picked up by the merge.
    EXPECT_TRUE(run->CharacterProperties()->Info()->Options().GetValue(c.Option));
    EXPECT_TRUE(c.ReadsWritten(*run));
  }
}

// The paragraph's merged character properties (a style's, say) lie between
// the run and the defaults; StrikeoutColor alone ignores them.
TEST_F(SimpleTextRunTest, RunsInheritThroughTheirParagraph) {
  TestSimpleParagraph* paragraph = AddTextParagraph({5});
  TdxCharacterFormattingInfo parentInfo;
  parentInfo.SetStrikeoutColor(0xFF0000FF);
  parentInfo.SetUnderlineColor(0xFF00FF00);
  parentInfo.SetFontBold(true);
  // The mask decides what the paragraph passes on. Only strikeout colour, underline colour and
  // bold are in it, so the font name of parentInfo is ignored and the defaults supply it.
  paragraph->ParentCharacterFormatting = std::make_unique<TdxMergedCharacterProperties>(
      &parentInfo,
      TdxCharacterFormattingOptions(TdxUsedCharacterFormattingOptions{
          TOption::UseStrikeoutColor, TOption::UseUnderlineColor, TOption::UseFontBold}));
  TdxTextRunBase* run = Run(0);
  EXPECT_EQ(run->UnderlineColor(), 0xFF00FF00u);
  EXPECT_NE(run->StrikeoutColor(), 0xFF0000FFu) << "the run's own value";
  EXPECT_TRUE(run->FontBold());
  EXPECT_EQ(run->FontName(), u"Calibri") << "the defaults fill the rest";
  // Storing false differs from leaving bold unset: the option becomes used, so the run's false
  // hides the paragraph's true.
  run->SetFontBold(false);
  EXPECT_FALSE(run->FontBold()) << "the run's own value wins";
}

// The character style lies in front of the paragraph; its strikeout colour
// still does not reach the run's StrikeoutColor, which reads the run's own.
TEST_F(SimpleTextRunTest, TheCharacterStyleWinsOverTheParagraph) {
  TestSimpleParagraph* paragraph = AddTextParagraph({5});
  TdxCharacterFormattingInfo parentInfo;
  parentInfo.SetFontBold(true);
  // Italic is set to false and named in the mask, so the paragraph really has a value for it. The
  // style's true must then override that value and not just fill a gap.
  parentInfo.SetFontItalic(false);
  paragraph->ParentCharacterFormatting = std::make_unique<TdxMergedCharacterProperties>(
      &parentInfo, TdxCharacterFormattingOptions(TdxUsedCharacterFormattingOptions{
                       TOption::UseFontBold, TOption::UseFontItalic}));
  TdxCharacterStyle* style = AddCharacterStyle(u"Emphasis");
  style->CharacterProperties()->SetFontItalic(true);
  style->CharacterProperties()->SetStrikeoutColor(0xFF0000FF);
  style->CharacterProperties()->SetUnderlineColor(0xFF00FF00);

  TdxTextRunBase* run = Run(0);
  run->SetCharacterStyleIndex(Model->CharacterStyles()->IndexOf(style));
  EXPECT_EQ(run->CharacterStyle(), style);
  EXPECT_TRUE(run->FontItalic()) << "the style's value";
  EXPECT_TRUE(run->FontBold()) << "the paragraph's value";
  EXPECT_EQ(run->UnderlineColor(), 0xFF00FF00u);
  EXPECT_NE(run->StrikeoutColor(), 0xFF0000FFu);
  EXPECT_EQ(run->StrikeoutColor(), run->CharacterProperties()->StrikeoutColor());

  // Without the style, italic falls back to the paragraph's explicit false. Setting index 0 once
  // more below must pass without an error.
  run->SetCharacterStyleIndex(0);
  EXPECT_FALSE(run->FontItalic()) << "the merged value follows the style change";
  EXPECT_EQ(RaisedMessage([&] { run->SetCharacterStyleIndex(0); }), u"<nothing raised>");
}

TEST_F(SimpleTextRunTest, CopyingCharacterPropertiesBringsTheStyleAlong) {
  AddTextParagraph({5});
  TdxCharacterStyle* style = AddCharacterStyle(u"Emphasis");
  style->CharacterProperties()->SetFontItalic(true);
  Run(0)->SetCharacterStyleIndex(Model->CharacterStyles()->IndexOf(style));
  Run(0)->SetFontBold(true);

  // The target lives in another model with its own style list, so a style index from the source
  // cannot simply be carried over. For that reason the copied style is checked by name.
  auto targetModel = Construct<TestSimpleDocumentModel>();
  TestSimpleParagraph* targetParagraph = AppendParagraph<TestSimpleParagraph>(
      targetModel->MainPieceTable(), {{K::Text, 0, 3}, {K::Paragraph, 3, 1}});
  auto* target = static_cast<TdxTextRunBase*>(targetModel->MainPieceTable()->Runs()->GetItem(0));
  ASSERT_EQ(target->Paragraph(), targetParagraph);
  TdxCustomDocumentModelCopyManager manager(Table, targetModel->MainPieceTable(),
                                            TdxParagraphNumerationCopyOptions::CopyAlways,
                                            TdxFormattingCopyOptions::KeepSourceFormatting);
  target->CopyCharacterPropertiesFrom(&manager, Run(0));
  EXPECT_TRUE(target->FontBold());
  EXPECT_TRUE(target->FontItalic()) << "through the copied style";
  ASSERT_NE(target->CharacterStyle(), nullptr);
  EXPECT_EQ(target->CharacterStyle()->StyleName(), u"Emphasis");
}

TEST_F(SimpleTextRunTest, ACachedMergeServesRunsWithTheSameKeys) {
  AddTextParagraph({2, 3, 4});
  Run(2)->SetFontItalic(true);
  // Holds one merge together with the indexes it was made for. A run with the same indexes gets
  // the same object back; any other run replaces the result, so pointers obtained earlier should
  // not be relied on after that.
  TdxRunMergedCharacterPropertiesCachedResult cached;
  TdxMergedCharacterProperties* first = Run(0)->GetMergedCharacterProperties(cached);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Run(1)->GetMergedCharacterProperties(cached), first) << "same keys: reused";
  TdxMergedCharacterProperties* italic = Run(2)->GetMergedCharacterProperties(cached);
  EXPECT_TRUE(italic->Info()->FontItalic()) << "other own properties: merged anew";
  EXPECT_EQ(cached.CharacterPropertiesIndex(), Run(2)->CharacterProperties()->Index());

  // Another paragraph style invalidates the result.
  const int32_t quote = Model->ParagraphStyles()->IndexOf(AddParagraphStyle(u"Quote"));
  // The paragraph style index is one of the keys. Run 2 has not changed, yet its cached merge no
  // longer fits.
  Paragraph(0)->SetParagraphStyleIndexCore(quote);
  TdxMergedCharacterProperties* again = Run(2)->GetMergedCharacterProperties(cached);
  EXPECT_EQ(cached.ParagraphStyleIndex(), quote);
  EXPECT_TRUE(again->Info()->FontItalic());

  // The parent merge fits while the character style is the run's.
  TdxRunMergedCharacterPropertiesCachedResult parent;
  // The answer is false for a fresh result, but the call also records the run's keys, so run 1
  // with the same style gets true. The own-properties index stays -1 because a parent merge does
  // not depend on it.
  EXPECT_FALSE(Run(0)->TryUseParentMergedCachedResult(parent));
  EXPECT_EQ(parent.CharacterPropertiesIndex(), -1);
  EXPECT_TRUE(Run(1)->TryUseParentMergedCachedResult(parent));
  const int32_t emphasis = Model->CharacterStyles()->IndexOf(AddCharacterStyle(u"Emphasis"));
  Run(1)->SetCharacterStyleIndexCore(emphasis);
  // The new style no longer fits the recorded one. As before, the refused call stores the new key,
  // which the next line reads.
  EXPECT_FALSE(Run(1)->TryUseParentMergedCachedResult(parent));
  EXPECT_EQ(parent.CharacterStyleIndex(), emphasis);

  // Computing the merged index through the cached result sets the flags too.
  Run(2)->SetHidden(true);
  Run(2)->EnsureMergedCharacterFormattingCacheIndexCalculated(cached);
  EXPECT_GE(Run(2)->MergedCharacterFormattingCacheIndex(), 0);
  EXPECT_EQ(Run(2)->RowProcessingFlags(), TdxRowProcessingFlags{TFlag::ProcessHiddenText});
}

// One parent merge serves the runs of a paragraph in turn: each run still
// gets its own properties over the parent of its own character style, the
// index and row flags a resolution of the run alone gives.
TEST_F(SimpleTextRunTest, RunsResolvedOverOneParentMergeMatchRunsResolvedAlone) {
  // The five runs differ on purpose: 0 is plain, 1 switches bold off, 2 has the style, 3 is
  // hidden, and 4 has the style but switches its italic off. Together they cover own values over
  // the paragraph and over the style.
  TestSimpleParagraph* paragraph = AddTextParagraph({2, 3, 4, 2, 3});
  TdxCharacterFormattingInfo parentInfo;
  parentInfo.SetFontBold(true);
  paragraph->ParentCharacterFormatting = std::make_unique<TdxMergedCharacterProperties>(
      &parentInfo,
      TdxCharacterFormattingOptions(TdxUsedCharacterFormattingOptions{TOption::UseFontBold}));
  TdxCharacterStyle* style = AddCharacterStyle(u"Emphasis");
  style->CharacterProperties()->SetFontItalic(true);
  style->CharacterProperties()->SetFontUnderlineType(TdxRichEditUnderlineType::Dotted);
  const int32_t emphasis = Model->CharacterStyles()->IndexOf(style);
  Run(1)->SetFontBold(false);
  Run(2)->SetCharacterStyleIndex(emphasis);
  Run(3)->SetHidden(true);
  Run(4)->SetCharacterStyleIndex(emphasis);
  Run(4)->SetFontItalic(false);
  const int32_t count = 5;
  std::vector<int32_t> alone;
  std::vector<TdxRowProcessingFlags> aloneFlags;
  for (int32_t i = 0; i < count; ++i) {
    // Drops any index already calculated, so that the next call really resolves the run.
    Run(i)->ResetMergedCharacterFormattingIndex();
    Run(i)->EnsureMergedCharacterFormattingCacheIndexCalculated();
    alone.push_back(Run(i)->MergedCharacterFormattingCacheIndex());
    aloneFlags.push_back(Run(i)->RowProcessingFlags());
  }
  // Shared by the whole loop. The character styles run 0, 0, emphasis, 0, emphasis, so run 1 can
  // use the parent of run 0, while runs 2, 3 and 4 each need a parent for a different style than
  // the run before.
  TdxRunMergedCharacterPropertiesCachedResult parent;
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    // Without this reset the run would keep the index from the first loop, and the comparison
    // below would hold no matter what the new path calculates.
    Run(i)->ResetMergedCharacterFormattingIndex();
    Run(i)->EnsureMergedCharacterFormattingCacheIndexCalculatedOverParent(parent);
    EXPECT_EQ(Run(i)->MergedCharacterFormattingCacheIndex(), alone[size_t(i)]);
    EXPECT_EQ(Run(i)->RowProcessingFlags(), aloneFlags[size_t(i)]);
  }
  EXPECT_FALSE(Run(1)->FontBold()) << "own properties over the parent";
  EXPECT_TRUE(Run(2)->FontItalic() && Run(2)->FontBold()) << "the style over the paragraph";
  EXPECT_FALSE(Run(4)->FontItalic());
  // Guards the comparison itself: if the runs resolved to one index, the loop above would pass
  // without proving anything.
  EXPECT_NE(alone[0], alone[2]) << "the cases differ";
  EXPECT_NE(alone[2], alone[4]);

  // A run already resolved keeps its index.
  const int32_t before = Run(2)->MergedCharacterFormattingCacheIndex();
  TdxRunMergedCharacterPropertiesCachedResult other;
  // The result passed in is empty, yet the index is unchanged, because a calculated index is kept
  // until it is reset.
  Run(2)->EnsureMergedCharacterFormattingCacheIndexCalculatedOverParent(other);
  EXPECT_EQ(Run(2)->MergedCharacterFormattingCacheIndex(), before);
}

TEST_F(SimpleTextRunTest, ApplyingFormattingWithForcedVisibility) {
  AddTextParagraph({5});
  TdxTextRunBase* run = Run(0);
  const int32_t style = Model->CharacterStyles()->IndexOf(AddCharacterStyle(u"Emphasis"));
  TdxCharacterFormattingInfo info;
  info.SetHidden(true);
  info.SetFontBold(true);
  const TdxCharacterFormattingOptions options(
      TdxUsedCharacterFormattingOptions{TOption::UseHidden, TOption::UseFontBold});

  // The last argument asks for forced visibility. With false, the hidden value in the info is
  // applied like any other.
  run->ApplyFormatting(&info, options, style, false);
  EXPECT_TRUE(run->Hidden());
  EXPECT_TRUE(run->FontBold());
  EXPECT_EQ(run->CharacterStyleIndex(), style);

  run->ResetCharacterProperties();
  const int32_t history = HistoryCount();
  // The style is still in place from the first call, so it adds no history item and the count
  // rises by one for the properties. Hidden is left out although the options ask for it, while
  // bold still goes in.
  run->ApplyFormatting(&info, options, style, true);
  EXPECT_FALSE(run->CharacterProperties()->UseHidden());
  EXPECT_FALSE(run->Hidden());
  EXPECT_TRUE(run->FontBold());
  EXPECT_EQ(HistoryCount(), history + 1) << "one change of the properties";

  EXPECT_THROW(run->ApplyFormatting(nullptr, options, 0, false), EArgumentNilException);
}

// A run's and a paragraph's own holders are made when first asked for, by
// whichever thread asks: the layout worker and the UI thread asking at once
// must get the one holder (the other made meanwhile is dropped, not leaked),
// which starts from the formatting read before it existed and keeps what is
// set through it.
TEST_F(SimpleTextRunTest, TwoThreadsAskingForAHolderAtOnceGetTheSameOne) {
  // AddTextParagraph({2, 3}) makes two text runs and a mark, so this gives 900 runs. That many
  // give the two threads a real chance to meet at a holder that does not exist yet.
  constexpr int32_t Paragraphs = 300;
  for (int32_t i = 0; i < Paragraphs; ++i)
    AddTextParagraph({2, 3});
  const int32_t runs = Table->Runs()->Count();
  Run(0)->SetFontBold(true);
  // The index is read without asking for the holder, so run 0 enters the race with formatting but
  // no holder requested here. Index 0 is the default formatting, and a nonzero index shows that
  // bold was stored.
  const int32_t bold = Run(0)->CharacterPropertiesIndex();
  EXPECT_NE(bold, 0);
  Paragraph(0)->SetAlignment(TAlign::Right);
  const int32_t right = Paragraph(0)->ParagraphPropertiesIndex();
  EXPECT_NE(right, 0);

  struct TSeen {
    std::vector<TdxCharacterProperties*> Runs;
    std::vector<TdxParagraphProperties*> Paragraphs;
  };
  // One thread walks up and the other down, so they approach each other and ask for the same
  // holders near the middle. Each fills its own TSeen, which keeps the vectors free of shared
  // writes.
  auto ask = [&](TSeen& ASeen, bool AFromTheEnd) {
    for (int32_t k = 0; k < runs; ++k)
      ASeen.Runs.push_back(Run(AFromTheEnd ? runs - 1 - k : k)->CharacterProperties());
    for (int32_t k = 0; k < Paragraphs; ++k)
      ASeen.Paragraphs.push_back(
          Paragraph(AFromTheEnd ? Paragraphs - 1 - k : k)->ParagraphProperties());
  };
  TSeen forward, backward;
  std::thread other([&] { ask(backward, true); });
  ask(forward, false);
  // The results of the other thread may be read only after it has finished.
  other.join();
  for (int32_t k = 0; k < runs; ++k) {
    ASSERT_NE(forward.Runs[k], nullptr);
    // The second list is in reverse order: entry 0 of backward is run 899, so run k is found at
    // runs - 1 - k.
    ASSERT_EQ(forward.Runs[k], backward.Runs[runs - 1 - k]) << "run " << k;
    EXPECT_EQ(forward.Runs[k], Run(k)->CharacterProperties()) << "run " << k;
  }
  for (int32_t k = 0; k < Paragraphs; ++k)
    ASSERT_EQ(forward.Paragraphs[k], backward.Paragraphs[Paragraphs - 1 - k]) << "paragraph " << k;
  // The holder must take over the index the run had before. Run 1 had no formatting of its own, so
  // its holder starts at 0.
  EXPECT_EQ(Run(0)->CharacterProperties()->Index(), bold);
  EXPECT_EQ(Run(1)->CharacterProperties()->Index(), 0);
  EXPECT_EQ(Paragraph(0)->ParagraphProperties()->Index(), right);
  EXPECT_EQ(Paragraph(1)->ParagraphProperties()->Index(), 0);

  // Set through the holder made by another thread, read without it.
  Run(4)->CharacterProperties()->SetFontItalic(true);
  EXPECT_TRUE(Run(4)->FontItalic());
  EXPECT_FALSE(Run(3)->FontItalic());
  Paragraph(2)->ParagraphProperties()->SetAlignment(TAlign::Center);
  EXPECT_EQ(Paragraph(2)->Alignment(), TAlign::Center);
  EXPECT_EQ(Paragraph(3)->Alignment(), TAlign::Left);
}

// A run or paragraph that inherits formatting, as each line of a loaded
// text does from the final paragraph and its mark, takes the holder only
// when the formatting differs; either way it answers the formatting it
// inherited, and a change made to it later is its alone.
TEST_F(SimpleTextRunTest, InheritedFormattingIsAnsweredWithOrWithoutAHolder) {
  AddTextParagraph({2});
  AddTextParagraph({3});
  AddTextParagraph({4});
  // Each paragraph has one text run and a mark, so the text runs are 0, 2 and 4.
  TdxTextRunBase* source = Run(0);
  TdxTextRunBase* plain = Run(2);
  TdxTextRunBase* target = Run(4);
  source->SetForeColor(0xFF336699);
  target->InheritStyleAndFormattingFromCore(plain, false);
  EXPECT_EQ(target->CharacterPropertiesIndex(), 0);
  EXPECT_NE(target->ForeColor(), 0xFF336699u);
  target->InheritStyleAndFormattingFromCore(source, false);
  EXPECT_EQ(target->CharacterPropertiesIndex(), source->CharacterPropertiesIndex());
  EXPECT_EQ(target->ForeColor(), 0xFF336699u);
  // After inheriting, source and target have the same index. Changing the target must give it
  // another one and leave the formatting the source refers to untouched.
  target->SetForeColor(0xFF000001);
  EXPECT_EQ(source->ForeColor(), 0xFF336699u);
  // The target now has a colour of its own. Inheriting from the plain run must bring the index
  // back to 0, not merely skip the step because the source has nothing set.
  target->InheritStyleAndFormattingFromCore(plain, false);
  EXPECT_EQ(target->CharacterPropertiesIndex(), 0);
  EXPECT_NE(target->ForeColor(), 0xFF000001u);

  Paragraph(0)->SetAlignment(TAlign::Justify);
  Paragraph(2)->InheritStyleAndFormattingFromCore(Paragraph(1));
  EXPECT_EQ(Paragraph(2)->ParagraphPropertiesIndex(), 0);
  EXPECT_EQ(Paragraph(2)->Alignment(), TAlign::Left);
  Paragraph(2)->InheritStyleAndFormattingFromCore(Paragraph(0));
  EXPECT_EQ(Paragraph(2)->ParagraphPropertiesIndex(), Paragraph(0)->ParagraphPropertiesIndex());
  EXPECT_EQ(Paragraph(2)->Alignment(), TAlign::Justify);
  Paragraph(2)->SetAlignment(TAlign::Center);
  EXPECT_EQ(Paragraph(0)->Alignment(), TAlign::Justify);
}

TEST_F(SimpleTextRunTest, TextComesFromThePieceTablesBuffer) {
  AddTextParagraph({5});
  // The test table's text buffer is null until a test sets one, and asking for text in that state
  // is an internal error, not an empty string.
  EXPECT_EQ(RaisedMessage([&] { Run(0)->Text(); }), InternalErrorMessage) << "no buffer";
  Table->Buffer = std::make_unique<TdxChunkedStringBuilder>(u"Hello\r");
  EXPECT_EQ(Run(0)->Text(), u"Hello");
  EXPECT_EQ(Run(1)->Text(), u"") << "a mark's text";
}

TEST(RowProcessingFlagsTest, EachFlagIsTheBitOfItsOrdinal) {
  TdxRowProcessingFlags flags{TdxRowProcessingFlag::ProcessHiddenText,
                              TdxRowProcessingFlag::ContainsEndNotes};
  // Hidden text has ordinal 1 and end notes ordinal 8, so the set is 0x102. Inserting or
  // reordering values of the enumeration would move the bits and fail here.
  EXPECT_EQ(flags.Bits(), (1u << 1) | (1u << 8));
  EXPECT_EQ(
      TdxRowProcessingFlags{TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable}.Bits(),
      1u << 9);
}

TEST(TextRunCollectionTest, TypedAccessKeepsOwnership) {
  auto model = Construct<TestSimpleDocumentModel>();
  // The paragraph belongs to the test, not to the piece table. It is declared before the
  // collection so that it is destroyed after the runs that were built with a pointer to it.
  auto paragraph = Construct<TestSimpleParagraph>(model->MainPieceTable());
  TdxTextRunCollection runs;
  runs.Add(std::make_unique<TdxTextRun>(paragraph.get(), 0, 2));
  // Inserting at 0 moves the text run to index 1, where Extract finds it below.
  runs.Insert(0, std::make_unique<TdxParagraphRun>(paragraph.get(), 2, 1));
  EXPECT_NE(dynamic_cast<TdxParagraphRun*>(runs.First()), nullptr);
  // Extract removes the run from the list and hands it to the caller, leaving the paragraph mark
  // as the one item.
  std::unique_ptr<TdxTextRunBase> extracted = runs.Extract(1);
  EXPECT_EQ(extracted->Length(), 2);
  EXPECT_EQ(runs.Count(), 1);
  // Puts the extracted run in the place of the paragraph mark and gives its ownership back to the
  // collection. The count stays 1, so Last is the text run of length 2.
  runs.SetItem(0, std::move(extracted));
  EXPECT_EQ(runs.Last()->Length(), 2);
}

} // namespace
} // namespace zendrel::test
