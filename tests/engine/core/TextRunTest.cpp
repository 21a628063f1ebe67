#include "engine/core/TextRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ChunkedStringBuilder.h"
#include "engine/editing/DocumentModelCopyManager.h"
#include "engine/fields/FieldRuns.h"
#include "tests/engine/formatting/CharacterTestSupport.h"

namespace zendrel::test {
namespace {

using TOption = TdxRichEditUsedCharacterFormattingOption;
using TFlag = TdxRowProcessingFlag;

enum class K {
  Text,
  Special,
  Separator,
  Paragraph,
  Section,
  LineNumber,
  CodeStart,
  CodeEnd,
  ResultEnd,
  Symbol
};

std::unique_ptr<TdxTextRunBase> MakeRun(K AKind, TdxParagraphBase* AParagraph, int32_t AStart,
                                        int32_t ALength) {
  switch (AKind) {
  case K::Text:
    return std::make_unique<TdxTextRun>(AParagraph, AStart, ALength);
  case K::Special:
    return std::make_unique<TdxSpecialTextRun>(AParagraph, AStart, ALength);
  case K::Separator: {
    auto run = std::make_unique<TdxSeparatorTextRun>(AParagraph);
    run->SetStartIndex(AStart);
    return run;
  }
  case K::Paragraph:
    return std::make_unique<TdxParagraphRun>(AParagraph, AStart, ALength);
  case K::Section:
    return std::make_unique<TdxSectionRun>(AParagraph, AStart, ALength);
  case K::LineNumber:
    return std::make_unique<TdxLineNumberCommonRun>(AParagraph, AStart, ALength);
  case K::CodeStart:
    return std::make_unique<TdxFieldCodeStartRun>(AParagraph, AStart, ALength);
  case K::CodeEnd:
    return std::make_unique<TdxFieldCodeEndRun>(AParagraph, AStart, ALength);
  case K::ResultEnd:
    return std::make_unique<TdxFieldResultEndRun>(AParagraph, AStart, ALength);
  case K::Symbol:
    return std::make_unique<TdxFieldSymbolRun>(AParagraph, AStart, ALength);
  }
  return nullptr;
}

struct TRunSpec {
  K Kind;
  int32_t Start;
  int32_t Length;
};

// A piece table of runs over the buffer "Hello{x}r" U+203A "|" CR: text
// buffer indexes are the run starts given.
struct TextRunTest : ::testing::Test {
  std::unique_ptr<TestCharacterDocumentModel> Model = Construct<TestCharacterDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();
  TdxChunkedStringBuilder Buffer{u"Hello{x}r\u203A|\r"};

  // Appends a paragraph made of the runs; log positions follow the lengths.
  TdxCustomParagraph* AddParagraph(std::vector<TRunSpec> ARuns) {
    int32_t logPosition =
        Table->Paragraphs()->Count() == 0 ? 0 : Table->DocumentEndLogPosition() + 1;
    auto owned = std::make_unique<TestCustomParagraph>(Table);
    TdxCustomParagraph* paragraph = owned.get();
    Table->ParagraphTree()->Add(std::move(owned));
    const int32_t firstRun = Table->Runs()->Count();
    int32_t length = 0;
    for (const TRunSpec& spec : ARuns) {
      Table->Runs()->Add(MakeRun(spec.Kind, paragraph, spec.Start, spec.Length));
      length += spec.Length;
    }
    paragraph->SetRelativeLogPosition(logPosition);
    paragraph->SetRelativeFirstRunIndex(firstRun);
    paragraph->SetRelativeLastRunIndex(Table->Runs()->Count() - 1);
    paragraph->SetLength(length);
    return paragraph;
  }
  TdxTextRunBase* Run(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(Table->Runs()->GetItem(AIndex));
  }
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

// ---- Joining -----------------------------------------------------------------

TEST_F(TextRunTest, AdjacentRunsOfOneFormattingJoin) {
  struct TCase {
    const char* Name;
    TRunSpec Next;
    std::function<void(TdxTextRunBase*)> Change;
    bool Joins;
  };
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
  Run(0)->SetLength(4);
  EXPECT_FALSE(Run(0)->CanJoinWith(Run(2)));

  EXPECT_EQ(RaisedMessage([&] { Run(0)->CanJoinWith(nullptr); }),
            u"'nil' is not a valid value for 'nextRun'");
}

TEST_F(TextRunTest, MarkRunsNeverJoin) {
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

  TdxCharacterFormattingInfo typed;
  typed.SetFontBold(true);
  typed.SetFontName(u"Arial");
  typed.SetFontItalic(true); // not in the mask: not compared
  const TdxUsedCharacterFormattingOptions mask{TOption::UseFontBold, TOption::UseFontName};
  auto options = [](TdxUsedCharacterFormattingOptions AUsed) {
    return TdxCharacterFormattingOptions(AUsed);
  };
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
  EXPECT_EQ(run->MergedCharacterFormatting()->FontBold(), false);
  run->CharacterProperties()->SetFontBold(true);
  EXPECT_TRUE(run->MergedCharacterFormatting()->FontBold()) << "the merged value follows";
  ASSERT_EQ(HistoryCount(), 1);
  auto item =
      dynamic_cast<TdxRunCharacterPropertiesChangedHistoryItem*>(Model->History()->GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->RunIndex(), 1);
  ASSERT_EQ(Model->Changes.size(), 1u);
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 1);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 1);
  EXPECT_EQ(Model->ChangeActions[0], TdxDocumentModelChangeActions::FromBits(0x3B));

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
  for (int32_t runIndex : {-1, 2, MaxInt}) {
    SCOPED_TRACE(runIndex);
    TdxRunCharacterPropertiesChangedHistoryItem properties(Table, runIndex);
    EXPECT_EQ(RaisedMessage([&] { properties.GetObject(); }), InternalErrorMessage);
    TdxChangeCharacterStyleIndexHistoryItem style(Table, runIndex, 0, 1);
    EXPECT_EQ(RaisedMessage([&] { style.Redo(); }), InternalErrorMessage);
  }
}

TEST_F(TextRunTest, CharacterStyleIndexChangesAreUndoable) {
  AddParagraph({{K::Text, 0, 5}, {K::Paragraph, 5, 1}});
  TdxTextRunBase* run = Run(0);
  run->SetCharacterStyleIndex(0);
  EXPECT_EQ(HistoryCount(), 0);
  run->SetCharacterStyleIndex(2);
  EXPECT_EQ(run->CharacterStyleIndex(), 2);
  EXPECT_EQ(HistoryCount(), 1);
  ASSERT_FALSE(Model->ChangeActions.empty());
  EXPECT_EQ(Model->ChangeActions.back(), TdxDocumentModelChangeActions::FromBits(0x2003B));
  Model->Undo();
  EXPECT_EQ(run->CharacterStyleIndex(), 0);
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
    run->CharacterProperties()->Reset();
    c.Set(*run->CharacterProperties());
    EXPECT_EQ(run->RowProcessingFlags(), TdxRowProcessingFlags()) << "dropped with the change";
    run->MergedCharacterFormatting();
    EXPECT_EQ(run->RowProcessingFlags(), c.Expected);
  }
  EXPECT_EQ(static_cast<TdxTextRun*>(run)->BackColor(), 0xFFFFFF00u);

  EXPECT_EQ(Run(1)->RowProcessingFlags(), TdxRowProcessingFlags{TFlag::ProcessSpecialTextBoxes});
  run->SetRowProcessingFlags({TFlag::ProcessLayoutDependentText, TFlag::ProcessHiddenText});
  Run(2)->InheritRowProcessingFlags(run);
  EXPECT_EQ(Run(2)->RowProcessingFlags(), TdxRowProcessingFlags{TFlag::ProcessHiddenText});
}

TEST_F(TextRunTest, SectionMarkGivesAParagraphMarkWithItsFormatting) {
  AddParagraph({{K::Text, 0, 5}, {K::Section, 5, 1}});
  auto* section = static_cast<TdxSectionRun*>(Run(1));
  section->CharacterProperties()->SetHidden(true);
  section->SetCharacterStyleIndex(3);
  const int32_t history = HistoryCount();
  std::unique_ptr<TdxParagraphRun> mark = section->CreateParagraphRun();
  EXPECT_EQ(HistoryCount(), history);
  EXPECT_EQ(mark->StartIndex(), 5);
  EXPECT_EQ(mark->Paragraph(), section->Paragraph());
  EXPECT_EQ(mark->CharacterStyleIndex(), 3);
  EXPECT_EQ(mark->CharacterProperties()->Index(), section->CharacterProperties()->Index());

  // Forced visible: not hidden by its own properties any more.
  auto visible = std::make_unique<TdxParagraphRun>(section->Paragraph(), 5, 1);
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
  for (int32_t runIndex : {1, 2}) {
    for (int32_t length : {-1, 0, 2, 100})
      EXPECT_FALSE(Run(runIndex)->IsValidLength(length)) << runIndex << " " << length;
    EXPECT_TRUE(Run(runIndex)->IsValidLength(1));
  }
  EXPECT_TRUE(Run(0)->IsValidLength(0));
  EXPECT_TRUE(Run(0)->IsValidLength(7));
  EXPECT_FALSE(Run(0)->IsValidLength(-1));

  // Splitting: a run over a bad part of the buffer is refused.
  auto* text = static_cast<TdxTextRun*>(Run(0));
  EXPECT_EQ(RaisedMessage([&] { text->CreateRun(text->Paragraph(), -1, 2); }),
            InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { text->CreateRun(text->Paragraph(), 2, -3); }),
            InternalErrorMessage);
  EXPECT_EQ(text->CreateRun(text->Paragraph(), 2, 3)->Length(), 3);
}

TEST_F(TextRunTest, TextsOfEachKind) {
  struct TCase {
    const char* Name;
    TRunSpec Spec;
    String WithMarks;
    String Fast;
    String Plain;
    String PlainFirst;
    String FieldCode;
    String Raw;
  };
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
    AddParagraph({c.Spec, {K::Paragraph, 11, 1}});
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
  TdxChunkedStringBuilder buffer(u"0123456789abcdefghij");
  AddParagraph({{K::Text, 10, 6}, {K::Paragraph, 16, 1}});
  TdxTextRunBase* run = Run(0);
  EXPECT_EQ(run->GetText(buffer, 2, 4), u"cde");
  EXPECT_EQ(run->GetText(buffer, 2, 1), u"") << "the empty range";
  for (auto [from, to] : {std::pair{-1, 2}, {0, 6}, {4, 2}, {6, 7}}) {
    SCOPED_TRACE(testing::Message() << from << ".." << to);
    EXPECT_EQ(RaisedMessage([&] { run->GetText(buffer, from, to); }), InternalErrorMessage);
  }
  run->CharacterProperties()->SetAllCaps(true);
  EXPECT_EQ(run->GetText(buffer, 0, 2), u"ABC");
}

TEST_F(TextRunTest, FieldMarksAreOnePositionLong) {
  AddParagraph({{K::CodeStart, 5, 3}, {K::Symbol, 1, 1}, {K::Paragraph, 12, 1}});
  TdxTextRunBase* mark = Run(0);
  EXPECT_EQ(mark->Length(), 1);
  mark->SetLength(4);
  EXPECT_EQ(mark->Length(), 1);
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
  void DispatchRun(TdxTextRunBase* ARun) override { Runs.push_back(ARun); }
  std::vector<TdxTextRunBase*> Runs;
};

TEST_F(TextRunTest, RunsExportThemselvesExceptLineNumbers) {
  AddParagraph(
      {{K::Text, 0, 5}, {K::LineNumber, 0, 1}, {K::CodeStart, 5, 1}, {K::Paragraph, 12, 1}});
  TRecordingExporter exporter;
  for (int32_t i = 0; i < 4; ++i)
    Run(i)->Export(&exporter);
  EXPECT_EQ(exporter.Runs, (std::vector<TdxTextRunBase*>{Run(0), Run(2), Run(3)}));
}

TEST_F(TextRunTest, MarksThatAreNeverMeasuredOrCopiedAsRuns) {
  AddParagraph({{K::Paragraph, 12, 1}});
  AddParagraph({{K::ResultEnd, 9, 1}, {K::LineNumber, 0, 1}, {K::Section, 12, 1}});
  EXPECT_EQ(RaisedMessage([&] { Run(0)->Measure(nullptr, nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(0)->Copy(nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(1)->Measure(nullptr, nullptr); }), InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { Run(3)->Copy(nullptr); }), InternalErrorMessage);
  try {
    Run(3)->Measure(nullptr, nullptr);
    ADD_FAILURE() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"TdxSectionRun.Measure");
  }
  EXPECT_THROW(Run(2)->Copy(nullptr), TdxNotImplementedException);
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
  Table->Runs()->SetItem(0, std::make_unique<TTestSeparatorRun>(Table->Paragraph(0)));
  auto& separator = static_cast<TTestSeparatorRun&>(*Run(0));
  separator.CharacterProperties()->SetFontBold(true);
  separator.CharacterProperties()->SetForeColor(0xFF336699);

  auto targetModel = Construct<TestCharacterDocumentModel>();
  TestPieceTable* target = targetModel->MainPieceTable();
  std::swap(Table, target);
  AddParagraph({{K::Text, 0, 3}, {K::Paragraph, 3, 1}});
  std::swap(Table, target);

  TdxCustomDocumentModelCopyManager manager(Table, target,
                                            TdxParagraphNumerationCopyOptions::CopyAlways,
                                            TdxFormattingCopyOptions::KeepSourceFormatting);
  manager.TargetPosition().SetRunIndex(1);
  TdxTextRunBase* copy = separator.Copy(&manager);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy, target->Runs()->GetItem(1));
  EXPECT_NE(dynamic_cast<TdxSeparatorTextRun*>(copy), nullptr);
  EXPECT_TRUE(copy->CharacterProperties()->FontBold());
  EXPECT_EQ(copy->CharacterProperties()->ForeColor(), 0xFF336699u);
  EXPECT_TRUE(copy->CharacterProperties()->UseForeColor());
}

} // namespace
} // namespace zendrel::test
