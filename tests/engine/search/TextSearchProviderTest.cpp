#include "engine/search/TextSearchProvider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "platform/text/RegularExpression.h"
#include "tests/engine/search/SearchTestSupport.h"

namespace zendrel::test {
namespace {

using State = TdxSearchState;
using Scope = TdxSearchScope;
using Action = TdxSearchAction;
using Direction = TdxRichEditSearchDirection;

const char* NameOf(State AState) {
  const char* names[] = {"start", "in", "after", "before", "afterCaret", "beforeCaret", "finish"};
  return names[int(AState)];
}

const char* NameOf(Scope AScope) {
  const char* names[] = {"none", "selected", "above", "below"};
  return names[int(AScope)];
}

struct TSearch {
  const char16_t* Pattern = u"";
  bool Regex = false;
  bool InSelection = false;
  const char16_t* Replacement = nullptr; // replace (all) when set
  bool All = false;
  Direction Way = Direction::Forward;
};

// Runs find or replace steps as the commands do: one provider per step,
// the state kept in the model's search context. Replacing puts the
// replacement in place of every non-empty match. Each step logs its match
// (or "-") and, after "@", the context: state, next start, count, scope.
struct ProviderRun {
  SearchDocument Document;
  explicit ProviderRun(const String& ANotation, int32_t ASelectionStart = 0,
                       int32_t ASelectionEnd = 0)
      : Document(ANotation) {
    Document.Model->Selection()->SetInterval(ASelectionStart, ASelectionEnd);
  }

  TdxSearchContext* Context() const { return Document.Model->SearchContext(); }

  std::string Steps(const TSearch& ASearch, int32_t ACount) {
    TdxSearchParameters* parameters = Document.Model->SearchParameters();
    parameters->SetSearchString(ASearch.Pattern);
    parameters->SetUseRegularExpression(ASearch.Regex);
    parameters->SetFindInSelection(ASearch.InSelection);
    parameters->SetReplaceString(ASearch.Replacement ? ASearch.Replacement : u"");
    const Action action = !ASearch.Replacement ? Action::Find
                          : ASearch.All        ? Action::ReplaceAll
                                               : Action::Replace;
    std::ostringstream log;
    for (int32_t i = 0; i < ACount; ++i) {
      Context()->BeginSearch(action, ASearch.Way);
      std::unique_ptr<TdxTextSearchProvider> provider =
          ASearch.Way == Direction::Forward
              ? TdxTextSearchProvider::CreateForwardProvider(Document.Main(), parameters, Context())
              : TdxTextSearchProvider::CreateBackwardProvider(Document.Main(), parameters,
                                                              Context());
      std::unique_ptr<TdxRunInfo> match = provider->FindNextPosition();
      if (i)
        log << " ";
      if (match) {
        const int32_t start = match->Start().LogPosition();
        const int32_t end = match->End().LogPosition();
        log << start << "-" << end;
        if (ASearch.Replacement && start < end) {
          const String replacement = ASearch.Regex && Context()->MatchInfo()
                                         ? Context()->MatchInfo()->Expand(ASearch.Replacement)
                                         : String(ASearch.Replacement);
          Document.Main()->DeleteContent(start, end - start, false);
          if (!replacement.empty())
            Document.Main()->InsertText(start, replacement, false);
        }
      } else {
        log << "-";
      }
      log << "@" << NameOf(Context()->SearchState()) << "," << Context()->StartAt() << ","
          << Context()->MatchCount() << "," << NameOf(Context()->SearchScope());
      // A finished sequence clears the context when the step ends; a replace
      // pass ends at its first miss.
      const bool finished = Context()->EndOfSearch() || (!match && action != Action::Find);
      Context()->EndSearch();
      if (finished)
        break;
    }
    return log.str();
  }

  std::string Text() const { return ToUtf8(Document.Flat().Text); }
};

TEST(TextSearchProviderTest, StepsThroughTheFindStates) {
  struct TCase {
    const char* Name;
    const char16_t* Document;
    int32_t SelectionStart, SelectionEnd;
    TSearch Search;
    int32_t Steps;
    const char* Expected;
  };
  const TCase cases[] = {
      {"from the document start: after the caret, then finished",
       u"ab ab",
       0,
       0,
       {u"ab"},
       4,
       "0-2@afterCaret,1,1,below 3-5@afterCaret,4,2,below -@finish,4,2,below"},
      {"plain matches overlap",
       u"aaaa",
       0,
       0,
       {u"aa"},
       5,
       "0-2@afterCaret,1,1,below 1-3@afterCaret,2,2,below 2-4@afterCaret,3,3,below "
       "-@finish,3,3,below"},
      {"a match straddling the selection end is found after it",
       u"abcdef",
       0,
       3,
       {u"cd", false, true},
       3,
       "-@after,0,0,selected 2-4@after,3,1,below -@finish,3,1,below"},
      {"a match in the selection", u"xabcx", 1, 4, {u"b", false, true}, 1, "2-3@in,3,1,selected"},
      {"after the caret, then before it",
       u"ab ab ab",
       4,
       4,
       {u"ab"},
       5,
       "6-8@afterCaret,7,1,below -@beforeCaret,7,1,below 0-2@beforeCaret,1,2,above "
       "3-5@beforeCaret,4,3,above -@finish,4,3,above"},
      {"before the caret reaches over it",
       u"abcd",
       2,
       2,
       {u"bc"},
       3,
       "-@beforeCaret,0,0,below 1-3@beforeCaret,2,1,above -@finish,2,1,above"},
      {"backward, plain matches overlap",
       u"aaa",
       3,
       3,
       {u"aa", false, false, nullptr, false, Direction::Backward},
       4,
       "1-3@afterCaret,2,1,above 0-2@afterCaret,1,2,above -@finish,1,2,above"},
      {"the next start steps over a field's code, not its result",
       u"b{c:bb}",
       0,
       0,
       {u"b"},
       4,
       "0-4@afterCaret,4,1,below 4-5@afterCaret,5,2,below 5-7@afterCaret,7,3,below "
       "-@finish,7,3,below"},
      {"backward, the next end steps over a field's code, not its result",
       u"b{c:bb}",
       7,
       7,
       {u"b", false, false, nullptr, false, Direction::Backward},
       4,
       "5-7@afterCaret,5,1,above 4-5@afterCaret,4,2,above 0-4@afterCaret,0,3,above "
       "-@finish,0,3,above"},
      {"empty regular-expression matches move one position on",
       u"ab",
       0,
       0,
       {u"x*", true},
       4,
       "0-0@afterCaret,1,1,below 1-1@afterCaret,2,2,below -@finish,2,2,below"},
      {"an empty match replaced by nothing resumes one on",
       u"ab",
       0,
       0,
       {u"x*", true, false, u""},
       1,
       "0-0@afterCaret,1,1,below"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ProviderRun run(c.Document, c.SelectionStart, c.SelectionEnd);
    EXPECT_EQ(run.Steps(c.Search, c.Steps), c.Expected);
  }
}

TEST(TextSearchProviderTest, AFinishedSequenceAnswersNothingAndChangesNothing) {
  ProviderRun run(u"ab ab");
  TdxSearchContext* context = run.Context();
  context->BeginSearch(Action::Find, Direction::Forward);
  context->SetSearchState(State::FindFinish);
  context->SetStartAt(3);
  context->SetMatchCount(2);
  context->SetSearchScope(Scope::AboveSelectedText);
  TdxSearchParameters* parameters = run.Document.Model->SearchParameters();
  parameters->SetSearchString(u"ab");
  auto provider =
      TdxTextSearchProvider::CreateForwardProvider(run.Document.Main(), parameters, context);
  EXPECT_EQ(provider->FindNextPosition(), nullptr);
  EXPECT_EQ(context->StartAt(), 3);
  EXPECT_EQ(context->MatchCount(), 2);
  EXPECT_EQ(context->SearchScope(), Scope::AboveSelectedText);
  context->EndSearch();
}

// A step leaves the next start's model position to the next step; an edit
// in between moves the text under it, so the next step must look it up
// again: with the first word shortened by one character, the second "ab"
// is at 5, where the remembered run offset would resume one on and report 6.
TEST(TextSearchProviderTest, AnEditBetweenStepsMovesTheNextStart) {
  for (const bool regex : {false, true}) {
    SCOPED_TRACE(regex ? "regex" : "string");
    ProviderRun run(u"aa|ab ab");
    TdxSearchContext* context = run.Context();
    TdxSearchParameters* parameters = run.Document.Model->SearchParameters();
    parameters->SetSearchString(regex ? u"a\\w" : u"ab");
    parameters->SetUseRegularExpression(regex);
    auto step = [&] {
      std::unique_ptr<TdxRunInfo> match =
          TdxTextSearchProvider::CreateForwardProvider(run.Document.Main(), parameters, context)
              ->FindNextPosition();
      return match ? std::to_string(match->Start().LogPosition()) + "-" +
                         std::to_string(match->End().LogPosition())
                   : std::string("-");
    };
    context->BeginSearch(Action::Find, Direction::Forward);
    EXPECT_EQ(step(), regex ? "0-2" : "3-5");
    if (regex)
      EXPECT_EQ(step(), "3-5");
    run.Document.Main()->DeleteContent(1, 1, false);
    EXPECT_EQ(step(), "5-7");
    context->EndSearch();
  }
}

// The searches keep what they learnt of the runs' visibility from one step
// to the next: an edit between steps that hides or shows text without
// moving any (formatting over a whole run, a field's codes, the hidden-text
// option) is seen by the next step, whether it ends a batch update of its
// own or the steps and the edit run inside one.
TEST(TextSearchProviderTest, AVisibilityEditBetweenStepsIsSeenByTheNextStep) {
  struct TCase {
    const char* Name;
    const char16_t* Document;
    void (*Edit)(SearchDocument&);
    // The matches of "ab" from the document start, string and expression.
    const char* Steps;
  };
  const TCase cases[] = {
      {"a whole run hidden", u"ab|ab|ab",
       [](SearchDocument& ADocument) {
         ADocument.Main()->ApplyCharacterFormatting(3, 2, Construct<THiddenModifier>(true).get());
       },
       "0-2 6-8 -"},
      {"a hidden run shown", u"ab|[ab]|ab",
       [](SearchDocument& ADocument) {
         ADocument.Main()->ApplyCharacterFormatting(3, 2, Construct<THiddenModifier>(false).get());
       },
       // The mark after the run stays hidden: the match ends after it.
       "0-2 3-6 6-8 -"},
      {"hidden text shown", u"ab|[ab]|ab",
       [](SearchDocument& ADocument) { ADocument.Main()->SetShowHiddenText(true); },
       "0-2 3-5 6-8 -"},
      {"a field's codes shown", u"ab|{ab:cd}",
       [](SearchDocument& ADocument) {
         ADocument.Main()->ToggleFieldCodesFromCommandOrApi(ADocument.Main()->Fields()->GetItem(0));
       },
       "0-2 4-6 -"},
  };
  for (const TCase& c : cases) {
    for (const bool regex : {false, true}) {
      for (const bool oneBatch : {false, true}) {
        SCOPED_TRACE(std::string(c.Name) + (regex ? ", expression" : ", string") +
                     (oneBatch ? ", in one batch" : ""));
        ProviderRun run(c.Document);
        TdxDocumentModel* model = run.Document.Model;
        TdxSearchContext* context = run.Context();
        TdxSearchParameters* parameters = model->SearchParameters();
        parameters->SetSearchString(u"ab");
        parameters->SetUseRegularExpression(regex);
        if (oneBatch)
          model->BeginUpdate();
        context->BeginSearch(Action::Find, Direction::Forward);
        std::string log;
        for (int32_t step = 0; step < 5; ++step) {
          std::unique_ptr<TdxRunInfo> match =
              TdxTextSearchProvider::CreateForwardProvider(run.Document.Main(), parameters, context)
                  ->FindNextPosition();
          log += (step ? " " : "") + (match ? std::to_string(match->Start().LogPosition()) + "-" +
                                                  std::to_string(match->End().LogPosition())
                                            : std::string("-"));
          if (!match)
            break;
          if (step == 0) {
            if (!oneBatch)
              model->BeginUpdate();
            c.Edit(run.Document);
            if (!oneBatch)
              model->EndUpdate();
          }
        }
        context->EndSearch();
        if (oneBatch)
          model->EndUpdate();
        EXPECT_EQ(log, c.Steps);
      }
    }
  }
}

TEST(TextSearchProviderTest, ReplaceAllEnds) {
  struct TCase {
    const char* Name;
    const char16_t* Document;
    int32_t Caret;
    TSearch Search;
    const char* Text;
  };
  const TCase cases[] = {
      // Each search resumes after the replacement, so "aa" is never
      // searched again.
      {"a by aa", u"a ba", 0, {u"a", false, false, u"aa", true}, "aa baa"},
      {"a by aa, regular expression", u"a ba", 0, {u"a", true, false, u"$0$0", true}, "aa baa"},
      // Guards against an empty match at the document start being found
      // for ever backwards (the command replaces no empty match).
      {"backward, an empty match at the start",
       u"ab|cd",
       5,
       {u"^", true, false, u"x", true, Direction::Backward},
       "ab\rcd"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ProviderRun run(c.Document, c.Caret, c.Caret);
    const std::string log = run.Steps(c.Search, 50);
    EXPECT_EQ(log.rfind("-@"), log.rfind(' ') + 1) << log;
    EXPECT_EQ(run.Text(), c.Text);
  }
}

TEST(TextSearchProviderTest, ReplacingContinuesAfterTheExpandedReplacement) {
  ProviderRun run(u"ab cd");
  EXPECT_EQ(run.Steps({u"(\\w)(\\w)", true, false, u"$2$1$1"}, 2),
            "0-2@afterCaret,3,1,below 4-6@afterCaret,7,2,below");
  EXPECT_EQ(run.Text(), "baa dcc");
}

// The matches a backward replace all replaces, last first.
std::vector<std::pair<int32_t, int32_t>> ReplacedSpans(const std::string& ALog) {
  std::vector<std::pair<int32_t, int32_t>> result;
  std::istringstream steps(ALog);
  for (std::string step; steps >> step;) {
    int32_t start = 0;
    int32_t end = 0;
    if (std::sscanf(step.c_str(), "%d-%d@", &start, &end) == 2)
      result.emplace_back(start, end);
  }
  return result;
}

// A backward replace all over a text that one search buffer holds, with a
// replacement no pattern matches, replaces the matches an expression finds
// from the document start, last first: each search ends before the match
// replaced last, and what the matches before it read lies before it too.
// (A match that ends where the next one starts is not replaced: the next
// search ends one character before the replacement.)
TEST(TextSearchProviderTest, BackwardReplaceAllTakesTheForwardMatchesInReverse) {
  struct TCase {
    const char16_t* Document;
    const char16_t* Pattern;
  };
  const TCase cases[] = {
      {u"ab xab ab", u"ab"},
      {u"aa b aaa b a", u"a+"},
      {u"12 x 345 6|78", u"[0-9]+"},
      {u"one two|three four", u"\\w+"},
      {u"ab b cb|b", u"b\\b"},
      {u"a bc xa bc", u"a|bc"},
      {u"ab a ab ab", u"(a)(b)?"},
      {u"xy y xxy", u"x*y"},
      {u"a[hidden a]b a b", u"a\\s?b"},
      {u"cat Cat CAT", u"cat"},
      {u"a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15 a16 a17 a18 a19 a20", u"a\\d+"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Document) + " / " + ToUtf8(c.Pattern));
    const SearchDocument reference(c.Document);
    const TFlatText flat = reference.Flat();
    RegularExpressionOptions options;
    options.IgnoreCase = true;
    options.Unicode = true;
    const RegularExpression expression(c.Pattern, options);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (RegularExpressionMatch m = expression.MatchFrom(flat.Text, 0); m.Found();
         m = expression.NextMatch(m))
      if (m.Length() > 0)
        expected.emplace(expected.begin(), flat.Positions[size_t(m.Index())],
                         flat.Positions[size_t(m.Index() + m.Length() - 1)] + 1);
    ASSERT_FALSE(expected.empty());
    ProviderRun run(c.Document, reference.End(), reference.End());
    const std::string log =
        run.Steps({c.Pattern, true, false, u"#", true, Direction::Backward}, 100);
    EXPECT_EQ(ReplacedSpans(log), expected) << log;
  }
}

// Where a match's search reads past the end of the next search, a backward
// replace all takes it as the shorter text shows it.
TEST(TextSearchProviderTest, BackwardReplaceAllSearchesOnlyTheTextBeforeTheLastReplacement) {
  struct TCase {
    const char16_t* Document;
    const char16_t* Pattern;
    const char* Text;
  };
  const TCase cases[] = {
      // The first "a" sees the "c" only while the second one is there.
      {u"a a c", u"a(?=.*c)", "a # c"},
      // Greedy: "aa" before the replacement, "a" and "a" once it is gone.
      {u"x aab", u"a+b?", "x #"},
      {u"ab ab", u"ab(?= ab)|b", "a# a#"},
      // "ab b" holds only while the "c" is there; without it both of the
      // "b" in it are matches.
      {u"ab b x bc", u"ab b(?=.*c)|b", "a# # x #c"},
      // The last word ends at the interval's end once its successor is
      // replaced.
      {u"ab abc abd", u"ab\\b|abd", "# abc #"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Document) + " / " + ToUtf8(c.Pattern));
    const SearchDocument reference(c.Document);
    ProviderRun run(c.Document, reference.End(), reference.End());
    const std::string log =
        run.Steps({c.Pattern, true, false, u"#", true, Direction::Backward}, 100);
    EXPECT_EQ(run.Text(), c.Text) << log;
  }
}

} // namespace
} // namespace zendrel::test
