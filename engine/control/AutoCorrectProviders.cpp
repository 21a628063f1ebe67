/*
 * Finds the word in front of a just typed trigger character, gets a replacement for it and puts
 * that into the document later. The service asks its providers in list order and stops at the
 * first answer. Providers share one backward scan and differ in their hooks: what separates words,
 * when they apply and what GetReplacement returns. An answer is either plain text or a hyperlink,
 * and it travels with its positions and the original word. ApplyQueued runs from the UI-thread
 * queue, so it checks all of these against the document again before it edits.
 */
#include "engine/control/AutoCorrectProviders.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/control/InnerControl.h"
#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/control/spelling/SpellCheckerCore.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/server/DocumentServer.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/text/RegularExpression.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

namespace {

const RegularExpression& Pattern(const char16_t* APattern) {
  // Compiled once; matching is safe from several threads. Matches run
  // within the platform's backtracking limits, so a crafted address cannot
  // make them take long.
  RegularExpressionOptions options;
  // The web pattern spells its prefixes and letter ranges in lower case; this option lets
  // upper-case input match too.
  options.IgnoreCase = true;
  options.Unicode = true;
  // The object is never deleted, so the references kept in the callers' static locals stay valid
  // until the process ends.
  return *new RegularExpression(APattern, options);
}

const RegularExpression& WebPattern() {
  // An address starts with a scheme and colon, with www and a dot, with ftp and a dot, or with a
  // dotted name followed by a slash. The last group refuses closing punctuation: an address with a
  // full stop typed after it matches one character short, and MatchesWhole then turns it down.
  static const RegularExpression& pattern = Pattern(
      u"\\A(?:(?:[a-z][\\w-]+:(?:/{1,3}([^./]*:[^./"
      u"]*@){0,1})|www\\d{0,3}[.]|ftp[.]|[a-z0-9.\\-]+[.][a-z]{"
      u"2,4}/)(?:[^\\s()<>]+|\\([^\\s<>]*\\))+(?:\\([^\\s<>]*\\)|[^\\s`!()\\[\\]{};:'\".,<>?"
      u"\u00AB\u00BB\u201C\u201D\u2018\u2019]))");
  return pattern;
}

const RegularExpression& EmailPattern() {
  // The dotted domain parts may repeat zero times, so a bare host name after the @ is enough. Dots
  // before the @ must have characters on both sides.
  static const RegularExpression& pattern = Pattern(
      u"\\A(?:(mailto:)?[-\\w!#$%&'*+/=?^_`{|}~]+(?:\\.[-\\w!#$%&'*+/=?^_`{|}~]+)*@(?:\\w+([-"
      u"\\w]*\\w)?\\.)*[\\w]+)");
  return pattern;
}

// The pattern matches from the first character over the whole text. The
// patterns are anchored at the start: a search from every later position
// of a long word would cost its square and could not match the whole.
bool MatchesWhole(const RegularExpression& APattern, const String& AText) {
  const RegularExpressionMatch match = APattern.MatchFrom(AText, 0);
  return match.Success() && match.Index() == 0 &&
         match.Length() == static_cast<int32_t>(AText.size());
}

bool IsBreakCharacter(Char ACh) {
  return ACh == 10 || ACh == 12 || ACh == 13 || ACh == 14 || ACh == 160;
}

} // namespace

// ---- The service ------------------------------------------------------------------

TdxAutoCorrectService::TdxAutoCorrectService(TdxInnerRichEditDocumentServer* ADocumentServer)
    : FDocumentServer(ADocumentServer) {
  // The built-in providers are appended, so the order of these two lines is the order of asking:
  // the spell checker gets a word only if the address provider gave no answer.
  InnerRegisterProvider(new TdxUrlAutoCorrectProvider(ADocumentServer));
  InnerRegisterProvider(new TdxSpellCheckerAutoCorrectProvider(ADocumentServer));
}

TdxAutoCorrectService::~TdxAutoCorrectService() = default;

TdxDocumentModel* TdxAutoCorrectService::DocumentModel() const {
  return FDocumentServer->GetDocumentModel();
}

void TdxAutoCorrectService::RegisterProvider(IdxAutoCorrectProvider* AProvider) {
  // Goes to the front: a provider registered from outside is asked before the built-in ones, and
  // the latest registered is asked first.
  if (AProvider)
    FProviders.insert(FProviders.begin(), IntfPtr<IdxAutoCorrectProvider>(AProvider));
}

void TdxAutoCorrectService::UnregisterProvider(IdxAutoCorrectProvider* AProvider) {
  if (!AProvider)
    return;
  auto found = std::find_if(FProviders.begin(), FProviders.end(),
                            [&](const auto& AItem) { return AItem.Get() == AProvider; });
  if (found != FProviders.end())
    FProviders.erase(found);
}

void TdxAutoCorrectService::InnerRegisterProvider(IdxAutoCorrectProvider* AProvider) {
  if (AProvider)
    FProviders.emplace_back(AProvider);
}

TdxAutoCorrectInfo TdxAutoCorrectService::CalculateAutoCorrectInfo() {
  // A provider may unregister itself while asked.
  const std::vector<IntfPtr<IdxAutoCorrectProvider>> providers = FProviders;
  for (const IntfPtr<IdxAutoCorrectProvider>& provider : providers) {
    try {
      TdxAutoCorrectInfo info = provider->CalculateAutoCorrectInfo();
      if (!info.IsNull())
        return info;
    } catch (const Exception&) {
      // A provider that fails gives no correction; the next one is asked.
    }
  }
  return TdxAutoCorrectInfo();
}

void TdxAutoCorrectService::ApplyAutoCorrectInfo(TdxAutoCorrectInfo& AInfo) {
  if (AInfo.IsNull() || std::holds_alternative<std::monostate>(AInfo.ReplaceWith()))
    return;
  // An empty range holds no word to replace.
  if (AInfo.End().LogPosition() - AInfo.Start().LogPosition() <= 0)
    return;
  // The step reads the control and the piece table the word was typed in;
  // it goes with whichever goes first (a document read over this one frees
  // its piece tables, a control over a model it does not own may go first).
  // The guard is the piece table as it unsubscribes itself.
  TdxInnerRichEditDocumentServer* server = FDocumentServer;
  const auto* pieceTable = dynamic_cast<const TdxPieceTable*>(AInfo.End().PieceTable());
  // The info is captured by value because AInfo is only a reference to the caller's object, which
  // may be gone when the queue runs.
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(
      server, pieceTable, [server, info = AInfo] { ApplyQueued(server, info); });
}

void TdxAutoCorrectService::ApplyQueued(TdxInnerRichEditDocumentServer* AServer,
                                        const TdxAutoCorrectInfo& AInfo) {
  TdxDocumentModel* model = AServer->GetDocumentModel();
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(AInfo.End().PieceTable());
  // The model is compared as well, so an answer worked out for one document is dropped if the
  // server has since got another.
  if (!model || !pieceTable || model != AInfo.DocumentModel())
    return;
  const int32_t start = AInfo.Start().LogPosition();
  const int32_t length = AInfo.End().LogPosition() - start;
  if (start < 0 || start + length > pieceTable->DocumentEndLogPosition())
    return;
  // Only the logical offsets are carried over from the queued info. The full positions are built
  // again, since edits made in the meantime can change the runs and paragraphs they refer to.
  const TdxDocumentModelPosition from =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, start);
  const TdxDocumentModelPosition to =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, start + length);
  // Suppose the word was "teh" at 10 to 13 and two characters have been inserted before it: the
  // range now holds other text, so the replacement is dropped rather than put over the wrong
  // characters.
  if (pieceTable->GetPlainText(from, to) != AInfo.Text())
    return;
  AServer->BeginUpdate();
  ScopeClose endUpdate([AServer] { AServer->EndUpdate(); });
  if (const auto* text = std::get_if<String>(&AInfo.ReplaceWith()))
    pieceTable->ApplyAutoCorrect(start, length, *text, AInfo.Rule());
  else if (const auto* hyperlink =
               std::get_if<std::shared_ptr<TdxHyperlinkInfo>>(&AInfo.ReplaceWith())) {
    // CreateHyperlink takes a unique_ptr, while the queued info holds its hyperlink through a
    // shared_ptr; hence a new object that gets just the address.
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri((*hyperlink)->NavigateUri());
    pieceTable->CreateHyperlink(start, length, std::move(info), false);
  }
  // A server that is not an editor control has no caret to bring up to date.
  auto* control = dynamic_cast<TdxInnerRichEditControl*>(AServer);
  if (!control || !control->ActiveView())
    return;
  TdxCaretPosition* caret = control->ActiveView()->CaretPosition();
  // The replacement can be wider or narrower than the typed word, so the layout is brought up to
  // date first and the caret's X is then taken from it.
  caret->Update(TdxDocumentLayoutDetailsLevel::Character);
  if (caret->LayoutPosition() && caret->LayoutPosition()->Character())
    caret->SetX(caret->CalculateCaretBounds().Left);
}

// ---- Word scan --------------------------------------------------------------------

TdxConditionalWordReplaceAutoCorrectProvider::TdxConditionalWordReplaceAutoCorrectProvider(
    TdxInnerRichEditDocumentServer* ADocumentServer)
    : FDocumentServer(ADocumentServer) {}

TdxDocumentModel* TdxConditionalWordReplaceAutoCorrectProvider::DocumentModel() const {
  return FDocumentServer->GetDocumentModel();
}

// Refuses when the character before the trigger is a trigger itself, so the second of two spaces
// in a row starts no scan.
bool TdxConditionalWordReplaceAutoCorrectProvider::IsValidWordEnd(const String& AText) {
  return !AText.empty() && !IsTriggerCharacter(AText.front());
}

// Shifts the range one character to the left: a range of 3 to 4 holding just the typed space
// becomes 2 to 3, the last letter of the word. False means the start could not move, so nothing
// precedes the trigger.
bool TdxConditionalWordReplaceAutoCorrectProvider::ExcludeTriggerCharacter(
    TdxAutoCorrectInfo& AInfo) {
  AInfo.DecrementEndPosition();
  return AInfo.DecrementStartPosition();
}

bool TdxConditionalWordReplaceAutoCorrectProvider::IsSeparator(Char ACh) {
  return IsPunctuation(ACh) || ACh == 0x00AD || IsWhiteSpace(ACh) || IsBreakCharacter(ACh);
}

bool TdxConditionalWordReplaceAutoCorrectProvider::IsTriggerCharacter(Char ACh) {
  return IsWhiteSpace(ACh) || IsBreakCharacter(ACh);
}

// Works on one info whose range is first the typed character, then the character before it, and
// then grows leftwards until it spans the word. The checks run from cheap to costly, and
// GetReplacement is called only for a complete word. A null info is the answer wherever a check
// fails.
TdxAutoCorrectInfo TdxConditionalWordReplaceAutoCorrectProvider::CalculateAutoCorrectInfo() {
  TdxAutoCorrectInfo info = TdxAutoCorrectInfo::Create(DocumentModel());
  if (!CanApply(info))
    return TdxAutoCorrectInfo();
  if (info.Text().empty() || !IsTriggerCharacter(info.Text().back()))
    return TdxAutoCorrectInfo();
  if (!ExcludeTriggerCharacter(info))
    return TdxAutoCorrectInfo();
  if (!IsValidWordEnd(info.Text()))
    return TdxAutoCorrectInfo();
  // For "a teh " the range grows from "h" to "eh", "teh" and " teh"; the leading space is a
  // separator, so the start moves forward again and "teh" remains.
  for (;;) {
    if (!info.DecrementStartPosition())
      return TdxAutoCorrectInfo();
    if (IsSeparator(info.Text().front())) {
      info.IncrementStartPosition();
      break;
    }
    // At the start of the document no separator can follow, so the word ends here. This has to be
    // tested before the next round, where a start that cannot move means no answer.
    if (info.Start().LogPosition() == 0)
      break;
    // Comes after the separator test, so a word of exactly 2048 characters still passes: the range
    // reaches 2049 only by taking in the separator, and the loop has ended by then.
    if (static_cast<int32_t>(info.Text().size()) > MaxWordLength)
      return TdxAutoCorrectInfo();
  }
  TdxAutoCorrectInfo::TReplaceWith value = GetReplacement(info);
  if (std::holds_alternative<std::monostate>(value))
    return TdxAutoCorrectInfo();
  info.SetReplaceWith(std::move(value));
  return info;
}

// ---- Addresses --------------------------------------------------------------------

TdxAutoCorrectInfo TdxUrlAutoCorrectProvider::CalculateAutoCorrectInfo() {
  TdxDocumentModel* model = DocumentModel();
  // Tested before the scan, so that typing costs no walk through the text while address detection
  // is off.
  if (!model || !model->AutoCorrectOptions() || !model->AutoCorrectOptions()->DetectUrls())
    return TdxAutoCorrectInfo();
  return TdxConditionalWordReplaceAutoCorrectProvider::CalculateAutoCorrectInfo();
}

bool TdxUrlAutoCorrectProvider::CanApply(const TdxAutoCorrectInfo& AInfo) {
  TdxDocumentModel* model = DocumentModel();
  if (!model->DocumentCapabilities()->HyperlinksAllowed())
    return false;
  auto* pieceTable = static_cast<TdxSimplePieceTable*>(AInfo.End().PieceTable());
  return pieceTable->FindFieldByRunIndex(AInfo.End().RunIndex()) == nullptr;
}

bool TdxUrlAutoCorrectProvider::IsValidUrl(const String& AText) {
  return MatchesWhole(EmailPattern(), AText) || MatchesWhole(WebPattern(), AText);
}

TdxAutoCorrectInfo::TReplaceWith
TdxUrlAutoCorrectProvider::GetReplacement(const TdxAutoCorrectInfo& AInfo) {
  const String& text = AInfo.Text();
  if (!IsValidUrl(text))
    return {};
  auto hyperlink = std::make_shared<TdxHyperlinkInfo>();
  // An e-mail address typed without a scheme has an @ and no colon, and gets "mailto:" put in
  // front. One that already starts with "mailto:" has a colon and is kept, as is a web address
  // without an @.
  const bool isAddress = text.find(u':') != String::npos || text.find(u'@') == String::npos;
  hyperlink->SetNavigateUri(isAddress ? text : u"mailto:" + text);
  return hyperlink;
}

} // namespace zendrel

namespace zendrel {

// ---- Spell checker's replacements -----------------------------------------------------

TdxAutoCorrectInfo TdxSpellCheckerAutoCorrectProvider::CalculateAutoCorrectInfo() {
  TdxCustomSpellChecker* checker = RegisteredCustomSpellChecker();
  if (!checker || !checker->AutoCorrectActive())
    return TdxAutoCorrectInfo();
  // GetReplacement fills this field during the scan below. Clearing it first keeps the rule of an
  // earlier word from being attached to this answer.
  FRule = nullptr;
  TdxAutoCorrectInfo info =
      TdxConditionalWordReplaceAutoCorrectProvider::CalculateAutoCorrectInfo();
  if (!info.IsNull())
    info.SetRule(FRule.Get());
  return info;
}

TdxAutoCorrectInfo::TReplaceWith
TdxSpellCheckerAutoCorrectProvider::GetReplacement(const TdxAutoCorrectInfo& AInfo) {
  TdxCustomSpellChecker* checker = RegisteredCustomSpellChecker();
  auto* control = dynamic_cast<TdxInnerRichEditControl*>(FDocumentServer);
  if (!checker || !checker->AutoCorrectActive() || !control)
    return {};
  TdxAutoCorrectRichEditTextController controller(control);
  TdxCustomPieceTable* pieceTable = AInfo.End().PieceTable();
  TdxSpellCheckerAutoCorrectWordInfo word;
  word.DocumentEnd =
      std::make_shared<TdxDocumentPosition>(TdxDocumentModelPosition::FromDocumentEnd(pieceTable));
  word.DocumentStart = std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, 0));
  word.Word = AInfo.Text();
  word.WordStart = std::make_shared<TdxDocumentPosition>(AInfo.Start());
  word.WordEnd = std::make_shared<TdxDocumentPosition>(AInfo.End());
  void* owner = control->InnerOwner() ? control->InnerOwner()->GetControl() : nullptr;
  // The word info serves both ways: it goes in with the typed word and its positions, and after a
  // true result its Word and Rule are read back as the replacement and the rule behind it.
  if (!checker->AutoCorrect(owner, &controller, word))
    return {};
  FRule = word.Rule;
  return word.Word;
}

} // namespace zendrel
