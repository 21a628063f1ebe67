// Fuzz target for text search: a pattern, its options and a small document
// with hidden text, fields and pictures go to the text search provider.
// Find steps through the find states one press at a time until the sequence
// finishes; replace all asks one provider until it finds no more and
// replaces each match, as the editor's command does. Every input must end
// with matches, no match or the incorrect-expression error, within a bounded
// number of steps; never a crash, a hang or a leak.
//
// Input: byte 0 holds the options (bit 0 regular expression, 1 case-
// sensitive, 2 whole word, 3 backward, 4 find in selection, 5 replace all,
// bits 6 and 7 where the selection starts); the pattern follows up to a zero
// byte, then the document in the search tests' notation ("|" a paragraph,
// "[...]" hidden text, "*" a picture, "{code:result}" a field), one byte a
// character.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/search/RegexSearch.h"
#include "engine/search/SearchResult.h"
#include "engine/search/SearchText.h"
#include "engine/search/StringSearch.h"
#include "engine/search/TextSearchProvider.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/ScopeClose.h"
#include "tests/engine/search/SearchTestSupport.h"

namespace zendrel::fuzz {
namespace {

constexpr size_t MaxDocument = 600;
constexpr int32_t MaxSteps = 20000;

// Brackets and braces that do not close become plain characters.
String Sanitize(String AText) {
  auto closes = [&](size_t AFrom, StringView AClosers) {
    for (size_t i = AFrom + 1; i < AText.size(); ++i) {
      const Char c = AText[i];
      if (AClosers.find(c) != StringView::npos)
        return true;
      if (c == u'[' || c == u'{' || c == u'|' || c == u'*' || c == u']' || c == u'}')
        return false;
    }
    return false;
  };
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == u'[' && !closes(i, u"]"))
      AText[i] = u'x';
    if (AText[i] == u'{') {
      const size_t colon = AText.find(u':', i);
      if (colon == String::npos || !closes(i, u":") || !closes(colon, u"}"))
        AText[i] = u'x';
    }
  }
  return AText;
}

std::unique_ptr<TdxTextSearchProvider> CreateProvider(test::SearchDocument& ADocument,
                                                      TdxRichEditSearchDirection ADirection) {
  TdxDocumentModel* model = ADocument.Model;
  return ADirection == TdxRichEditSearchDirection::Forward
             ? TdxTextSearchProvider::CreateForwardProvider(
                   ADocument.Main(), model->SearchParameters(), model->SearchContext())
             : TdxTextSearchProvider::CreateBackwardProvider(
                   ADocument.Main(), model->SearchParameters(), model->SearchContext());
}

// The provider's next match, checked to lie in the document; nil when the
// search has no more, or when the pattern is refused (a bad expression, or
// an empty pattern).
std::unique_ptr<TdxRunInfo> NextMatch(TdxTextSearchProvider& AProvider,
                                      test::SearchDocument& ADocument, bool& ARefused) {
  std::unique_ptr<TdxRunInfo> match;
  try {
    match = AProvider.FindNextPosition();
  } catch (const EIncorrectRegularExpressionException&) {
    ARefused = true;
    return nullptr;
  } catch (const Exception& e) {
    if (!ADocument.Model->SearchParameters()->SearchString().empty() || e.Message() != u"pattern")
      throw;
    ARefused = true;
    return nullptr;
  }
  if (match) {
    const int32_t start = match->Start().LogPosition();
    const int32_t stop = match->End().LogPosition();
    if (start > stop || start < 0 || stop > ADocument.End() + 1)
      std::abort(); // a match outside the document
  }
  return match;
}

// Find next, as the editor runs it at each press: every step begins the
// sequence again in the search context and asks a new provider.
void FindSteps(test::SearchDocument& ADocument, TdxRichEditSearchDirection ADirection) {
  TdxSearchContext* context = ADocument.Model->SearchContext();
  for (int32_t step = 0;; ++step) {
    if (step > MaxSteps)
      std::abort(); // the search does not end
    context->BeginSearch(TdxSearchAction::Find, ADirection);
    const ScopeClose end([context] { context->EndSearch(); });
    bool refused = false;
    NextMatch(*CreateProvider(ADocument, ADirection), ADocument, refused);
    if (refused || context->EndOfSearch())
      return;
  }
}

// Replace all, as the editor's command runs it: one sequence and one
// provider asked until it finds no more, each match replaced inside one
// update of the model and one undo step.
void ReplaceAll(test::SearchDocument& ADocument, TdxRichEditSearchDirection ADirection) {
  TdxDocumentModel* model = ADocument.Model;
  TdxSearchParameters* parameters = model->SearchParameters();
  TdxSearchContext* context = model->SearchContext();
  context->BeginSearch(TdxSearchAction::ReplaceAll, ADirection);
  const ScopeClose end([context] { context->EndSearch(); });
  model->BeginUpdate();
  const ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  const std::unique_ptr<TdxTextSearchProvider> provider = CreateProvider(ADocument, ADirection);
  bool refused = false;
  for (int32_t step = 0;; ++step) {
    if (step > MaxSteps)
      std::abort(); // the search does not end
    const std::unique_ptr<TdxRunInfo> match = NextMatch(*provider, ADocument, refused);
    if (!match)
      return;
    const int32_t start = match->Start().LogPosition();
    const int32_t length = match->End().LogPosition() - start;
    if (length == 0)
      continue;
    const String replacement = parameters->UseRegularExpression() && context->MatchInfo()
                                   ? context->MatchInfo()->Expand(parameters->ReplaceString())
                                   : parameters->ReplaceString();
    ADocument.Main()->ReplaceText(start, length, replacement);
  }
}

// What a search leaves behind for the next one, put back as the first input
// found it when an input ends: the reused model's find sequence and
// patterns, and the expression and skip tables the searches keep for a
// sequence's next step (here holding one fixed pattern between inputs), the
// matches a backward expression search keeps for its next step, and the
// visibility of runs the searches keep until the model changes.
// Each input then starts from the same search state, as on a new model, and
// frees every block it allocated: libFuzzer runs an input that allocates
// more than it frees a second time and scans the heap for leaks, which cost
// more than a quarter of the target's time, and now does so only for a real
// leak (or a cache's first answer). An input also no longer goes on with a
// find sequence an earlier input's refused pattern left open.
class TSearchStateReset {
public:
  explicit TSearchStateReset(TdxDocumentModel& AModel) : FModel(AModel) {}
  ~TSearchStateReset() {
    FModel.SearchContext()->Clear();
    TdxSearchParameters* parameters = FModel.SearchParameters();
    parameters->SetSearchString(String());
    parameters->SetReplaceString(String());
    static const String fixedPattern = u"x";
    TKeptExpression::Keep(fixedPattern);
    TdxBMTextSearchForward(FModel.MainPieceTable(), fixedPattern, false);
    TdxBufferedRegexSearchBackward::ForgetKeptMatches();
    ForgetSearchRunVisibility();
  }
  TSearchStateReset(const TSearchStateReset&) = delete;
  TSearchStateReset& operator=(const TSearchStateReset&) = delete;

private:
  // Reaches the expression the regular-expression searches keep.
  struct TKeptExpression : TdxTextSearchByRegexForwardStrategy {
    static void Keep(const String& APattern) { Compile(APattern, true, true); }
  };

  TdxDocumentModel& FModel;
};

void Run(const uint8_t* AData, size_t ASize) {
  if (ASize < 1)
    return;
  const uint8_t flags = AData[0];
  size_t i = 1;
  String pattern;
  while (i < ASize && AData[i] != 0)
    pattern += Char(AData[i++]);
  ++i;
  String notation;
  for (; i < ASize && notation.size() < MaxDocument; ++i)
    notation += Char(AData[i]);
  const TReusedDocument model;
  // The target's model substitutes no fonts for characters its font lacks:
  // where typed text splits off for another font depends on the fonts this
  // machine has, and an input's runs should not (a found input then replays
  // the same anywhere). The searches read the runs' text and visibility,
  // never their fonts; the split, asked of the font cache at the end of every
  // document's update, took a twentieth of the target's time.
  static const bool fontsKept = (model->BehaviorOptions()->SetUseFontSubstitution(false), true);
  (void)fontsKept;
  const TSearchStateReset searchReset(*model);
  test::SearchDocument document(*model, Sanitize(notation));
  const int32_t end = document.End();
  const int32_t selectionStart = ((flags >> 6) & 3) * end / 4;
  document.Model->Selection()->SetInterval(selectionStart, end / 2 + selectionStart / 2);

  TdxSearchParameters* parameters = document.Model->SearchParameters();
  parameters->SetSearchString(pattern);
  parameters->SetUseRegularExpression(flags & 1);
  parameters->SetCaseSensitive(flags & 2);
  parameters->SetFindWholeWord(flags & 4);
  parameters->SetFindInSelection(flags & 16);
  parameters->SetReplaceString(u"R$1");
  const auto direction =
      flags & 8 ? TdxRichEditSearchDirection::Backward : TdxRichEditSearchDirection::Forward;
  if (flags & 32)
    ReplaceAll(document, direction);
  else
    FindSteps(document, direction);
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Run(AData, ASize);
  return 0;
}
