/*
 * Turns the find and replace dialog's settings into document searches. A controller decides
 * whether to stay in the selection, copies its texts and options into the document model's search
 * parameters and hands over to its search helper, which picks a forward or backward command,
 * checks a regular expression and runs the command. The inner control's search-complete notice
 * comes back to the helper, which either lets the search continue or reports the result and stops
 * it. Parameters have to be copied before the command runs, because the helper reads the pattern
 * from the model and not from the controller. Messages go through one replaceable function shared
 * by all helpers.
 */
#include "dialogs/search/FindReplaceHelpers.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include "engine/base/Messages.h"
#include "engine/commands/FindReplaceCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

namespace {

// Holds the one message function for the whole program. As a local static it is built on first
// use, so it is ready whenever a caller first asks for it.
TdxSearchMessageBox& SearchMessageBoxSlot() {
  static TdxSearchMessageBox box;
  return box;
}

// An installed box takes over completely and no window appears. Otherwise the Qt dialogs are modal
// to the active window, and only the confirmation can answer false for a listed kind.
bool ShowSearchMessage(TdxSearchMessageKind AKind, const String& AText) {
  if (const TdxSearchMessageBox& box = SearchMessageBoxSlot())
    return box(AKind, AText);
  const QString title = QApplication::applicationDisplayName();
  const QString text = QString::fromStdU16String(AText);
  QWidget* parent = QApplication::activeWindow();
  switch (AKind) {
  case TdxSearchMessageKind::Information:
    QMessageBox::information(parent, title, text);
    return true;
  case TdxSearchMessageKind::Confirmation:
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  case TdxSearchMessageKind::Error:
    QMessageBox::critical(parent, title, text);
    return true;
  }
  return false;
}

// Null when there is no control or it has no inner control, so callers test the result before
// using the model.
TdxDocumentModel* ControlDocumentModel(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

// The pattern that stands for "^": the start of the text or of a paragraph.
constexpr const char16_t* ParagraphStartPattern = u"(?:(?<=^])|(?<=[\\r\\n])())";

} // namespace

// The slot is read again for each message, so a new box takes effect from the next message, also
// for helpers that already exist.
void SetSearchMessageBox(TdxSearchMessageBox ABox) {
  SearchMessageBoxSlot() = std::move(ABox);
}

// ---- The search helper ----------------------------------------------------

TdxDocumentModel* TdxSearchHelperBase::DocumentModel() const {
  return ControlDocumentModel(FControl);
}

std::unique_ptr<TdxCommand> TdxSearchHelperBase::CreateFindCommand() {
  // Only Up searches backward; All and Down both start forward and differ later, in
  // SearchComplete, in whether the user is asked before the search goes on.
  if (FDirection == TdxTextSearchDirection::Up)
    return std::make_unique<TdxFindAndSelectBackwardCommand>(FControl);
  return std::make_unique<TdxFindAndSelectForwardCommand>(FControl);
}

std::unique_ptr<TdxCommand> TdxSearchHelperBase::CreateReplaceCommand() {
  if (FDirection == TdxTextSearchDirection::Up)
    return std::make_unique<TdxReplaceBackwardCommand>(FControl);
  return std::make_unique<TdxReplaceForwardCommand>(FControl);
}

std::unique_ptr<TdxCommand> TdxSearchHelperBase::CreateReplaceAllCommand() {
  if (FDirection == TdxTextSearchDirection::Up)
    return std::make_unique<TdxReplaceAllBackwardCommand>(FControl);
  return std::make_unique<TdxReplaceAllForwardCommand>(FControl);
}

void TdxSearchHelperBase::ExecuteFindCommand() {
  Execute(CreateFindCommand());
}

void TdxSearchHelperBase::ExecuteReplaceCommand() {
  Execute(CreateReplaceCommand());
}

void TdxSearchHelperBase::ExecuteReplaceAllCommand() {
  Execute(CreateReplaceAllCommand());
}

// Takes ownership of the command, which is destroyed on return whether or not it ran.
void TdxSearchHelperBase::Execute(std::unique_ptr<TdxCommand> ACommand) {
  TdxDocumentModel* model = DocumentModel();
  const bool regex = model && model->SearchParameters()->UseRegularExpression();
  if (regex) {
    RegularExpressionOptions options;
    options.Unicode = true;
    // Tests the string already stored in the model, in which the controller has replaced "^" and
    // "$", so the check covers the pattern the search will use and not the text as typed.
    if (!zendrel::RegularExpression(model->SearchParameters()->SearchString(), options).IsValid()) {
      ShowIncorrectPatternError();
      return;
    }
  }
  try {
    ACommand->Execute();
  } catch (const Exception&) {
    // In a plain search the exception has nothing to do with a pattern and goes on to the caller.
    // With a regular expression, an Exception raised while the command runs is reported as an
    // incorrect pattern and ends here.
    if (!regex)
      throw;
    ShowIncorrectPatternError();
  }
}

void TdxSearchHelperBase::ShowIncorrectPatternError() {
  ShowError(GetResString(sdxRichEditExceptionIncorrectPattern));
}

// Chooses between continuing and stopping after one pass. A cancelled search returns at once, with
// no message and Continue untouched.
void TdxSearchHelperBase::SearchComplete(TdxSearchCompleteEventArgs& AArgs) {
  if (AArgs.Cancel())
    return;
  const bool forward = AArgs.Direction() == TdxRichEditSearchDirection::Forward;
  String first;
  String second;
  // The scope just finished and the direction of the pass select the two halves of the question:
  // what has been searched, and where the search would go next.
  switch (AArgs.SearchScope()) {
  case TdxSearchScope::SelectedText:
    first = GetResString(sdxRichEditExceptionSearchInSelectionComplete);
    second = GetResString(sdxRichEditExceptionContinueSearchInRemainderQuestion);
    break;
  case TdxSearchScope::BelowSelectedText:
    if (forward) {
      first = GetResString(sdxRichEditExceptionSearchInForwardDirectionComplete);
      second = GetResString(sdxRichEditExceptionContinueSearchFromBeginningQuestion);
    }
    break;
  case TdxSearchScope::AboveSelectedText:
    if (!forward) {
      first = GetResString(sdxRichEditExceptionSearchInBackwardDirectionComplete);
      second = GetResString(sdxRichEditExceptionContinueSearchFromEndQuestion);
    }
    break;
  case TdxSearchScope::None:
    break;
  }
  String result;
  // Result stays empty when a find or single replace had matches, since there is nothing to count.
  // No match gives the not-found text, and a replace-all with 3 matches gives the replacements
  // text with "3" filled in.
  if (AArgs.MatchCount() <= 0)
    result = GetResString(sdxRichEditExceptionSearchItemNotFound);
  else if (AArgs.Action() == TdxSearchAction::ReplaceAll)
    result = SafeFormat(GetResString(sdxRichEditExceptionReplacementsCount),
                        {IntToStr(AArgs.MatchCount())});
  // The parts are joined before the result fills the format, as a
  // translation may move the placeholder.
  const String question = SafeFormat(first + u" %s " + second, {result});
  const String final =
      SafeFormat(GetResString(sdxRichEditExceptionSearchComplete) + u" %s", {result});
  TdxSearchContext* context = DocumentModel() ? DocumentModel()->SearchContext() : nullptr;
  // Tells the user first and then ends the search in the context. Continue is not set on this
  // path.
  auto stop = [&] {
    ShowInformation(final);
    if (context)
      context->StopSearching();
  };
  // The whole document has been covered, so there is no remainder to ask about.
  if (AArgs.EntireDocument()) {
    stop();
    return;
  }
  // With All, the search passes from the part below the selection to the rest without a question,
  // and asks only after the part above it. With Down or Up it asks after each pass that leaves
  // something unsearched, as going on would leave the chosen direction.
  const bool ask = FDirection != TdxTextSearchDirection::All ||
                   AArgs.SearchScope() == TdxSearchScope::AboveSelectedText;
  if (!ask || AskQuestion(question))
    AArgs.SetContinue(true);
  else
    stop();
}

// Subscribes only when the inner control is a TdxInnerRichEditControl; the cast yields null for
// other kinds and for a null inner control, and the helper then gets no notices.
TdxSearchHelper::TdxSearchHelper(IdxRichEditControl* AControl) : TdxSearchHelperBase(AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  if (auto* control = dynamic_cast<TdxInnerRichEditControl*>(inner)) {
    FSubscription = control->SearchComplete().Add(
        [this](void*, TdxSearchCompleteEventArgs& AArgs) { SearchComplete(AArgs); });
    FSubscribed = true;
  }
}

// The handler holds a pointer to this helper, so it has to be removed before the helper goes. The
// control is used here again and must therefore still exist.
TdxSearchHelper::~TdxSearchHelper() {
  if (!FSubscribed)
    return;
  if (auto* control = dynamic_cast<TdxInnerRichEditControl*>(Control()->InnerControl()))
    control->SearchComplete().Remove(FSubscription);
}

void TdxSearchHelper::ShowInformation(const String& AText) {
  ShowSearchMessage(TdxSearchMessageKind::Information, AText);
}

bool TdxSearchHelper::AskQuestion(const String& AText) {
  return ShowSearchMessage(TdxSearchMessageKind::Confirmation, AText);
}

void TdxSearchHelper::ShowError(const String& AText) {
  ShowSearchMessage(TdxSearchMessageKind::Error, AText);
}

// ---- The controllers --------------------------------------------------------

TdxSearchFormControllerBase::TdxSearchFormControllerBase(
    TdxSearchFormControllerParameters* AParameters)
    : FControl(AParameters->Control()) {}

TdxSearchFormControllerBase::~TdxSearchFormControllerBase() = default;

bool TdxSearchFormControllerBase::ContainsWhiteSpace(const String& AText) const {
  for (Char ch : AText)
    if (IsWhiteSpace(ch))
      return true;
  return false;
}

// Returns the plain text of the selection and tells through ATextOnly whether it consists of text
// and paragraph runs alone. An empty selection or a missing model gives an empty string and false;
// with other runs the text is still returned, but the flag is false.
String TdxSearchFormControllerBase::SelectedText(bool& ATextOnly) const {
  ATextOnly = false;
  TdxDocumentModel* model = ControlDocumentModel(FControl);
  if (!model)
    return String();
  TdxSelection* selection = model->Selection();
  auto* pieceTable = static_cast<TdxPieceTable*>(selection->PieceTable());
  const int32_t start = selection->NormalizedStart();
  const int32_t end = selection->NormalizedEnd();
  if (end <= start)
    return String();
  const TdxDocumentModelPosition from =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, start);
  const TdxDocumentModelPosition to =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, end);
  ATextOnly = true;
  // An end position at the very start of a run takes nothing from that run, so the run is left
  // out. If the end is at the start of run 5, the check stops at run 4; if it is inside run 5, run
  // 5 is checked too.
  const int32_t lastRun = to.RunIndex() - (to.LogPosition() == to.RunStartLogPosition() ? 1 : 0);
  for (int32_t i = from.RunIndex(); i <= lastRun && ATextOnly; ++i) {
    TdxTextRunBase* run = pieceTable->Runs()->GetItem(i);
    ATextOnly = dynamic_cast<TdxTextRun*>(run) || dynamic_cast<TdxParagraphRun*>(run);
  }
  return pieceTable->GetPlainText(from, to);
}

// Trimming comes before the white-space test, so a selected " word " gives "word", while "two
// words" is refused. AResult is empty whenever the answer is false.
bool TdxSearchFormControllerBase::TryGetSearchStringFromSelection(String& AResult) const {
  AResult.clear();
  bool textOnly = false;
  const String text = Trim(SelectedText(textOnly));
  if (!textOnly || text.empty() || ContainsWhiteSpace(text))
    return false;
  AResult = text;
  return true;
}

// Decides at the start of a search whether it stays inside the selection: a selection with inner
// white space, such as "two words", is taken as a range to search, a single word is not. During a
// running search the earlier decision is kept. The text-only flag is ignored here.
void TdxSearchFormControllerBase::PrepareSearch() {
  TdxDocumentModel* model = ControlDocumentModel(FControl);
  if (!model || !model->SearchContext()->StartOfSearch())
    return;
  bool textOnly = false;
  model->SearchParameters()->SetFindInSelection(ContainsWhiteSpace(Trim(SelectedText(textOnly))));
}

String TdxSearchFormControllerBase::GetRegexSearchString() const {
  // Handled before the loop, which would end the pattern with "[\r\n]"; here it ends with a
  // carriage return alone.
  if (FSearchString == u"^$")
    return String(ParagraphStartPattern) + u'\r';
  String result;
  // Replaces character by character. "a$" becomes "a[\r\n]", so the match takes in the break
  // character itself. A "^" directly after "[" negates a character class and is kept, so "[^a]"
  // passes through unchanged.
  for (size_t i = 0; i < FSearchString.size(); ++i) {
    const Char ch = FSearchString[i];
    if (ch == u'$')
      result += u"[\\r\\n]";
    else if (ch == u'^' && !(i > 0 && FSearchString[i - 1] == u'['))
      result += ParagraphStartPattern;
    else
      result += ch;
  }
  return result;
}

// Overwrites the model's parameters on each command, so changes made in the dialog between two
// searches take effect. Find-in-selection is not touched, as PrepareSearch owns it. The string is
// adapted only for a regular expression; in a plain search "^" and "$" stay literal.
void TdxSearchFormControllerBase::CopySearchParameters() {
  TdxDocumentModel* model = ControlDocumentModel(FControl);
  if (!model)
    return;
  TdxSearchParameters* parameters = model->SearchParameters();
  parameters->SetSearchString(FRegularExpression ? GetRegexSearchString() : FSearchString);
  parameters->SetUseRegularExpression(FRegularExpression);
  parameters->SetCaseSensitive(FCaseSensitive);
  parameters->SetFindWholeWord(FFindWholeWord);
  parameters->SetReplaceString(FReplaceString);
}

void TdxSearchFormControllerBase::Find() {
  PrepareSearch();
  CopySearchParameters();
  FSearchHelper->ExecuteFindCommand();
}

void TdxSearchFormControllerBase::Replace() {
  PrepareSearch();
  CopySearchParameters();
  FSearchHelper->ExecuteReplaceCommand();
}

void TdxSearchFormControllerBase::ReplaceAll() {
  PrepareSearch();
  CopySearchParameters();
  FSearchHelper->ExecuteReplaceAllCommand();
}

TdxFindAndReplaceFormController::TdxFindAndReplaceFormController(
    TdxSearchFormControllerParameters* AParameters)
    : TdxSearchFormControllerBase(AParameters) {
  // Has to be called from this constructor: CreateSearchHelper is virtual, and during the base
  // constructor the override would not be reached. Until this call the helper is null, and the
  // direction, which is stored in the helper, cannot be read or set.
  CreateHelper();
}

std::unique_ptr<TdxSearchHelperBase> TdxFindAndReplaceFormController::CreateSearchHelper() {
  return std::make_unique<TdxSearchHelper>(Control());
}

// ---- The menu commands --------------------------------------------------------

TdxInsertRegexItemCommand::TdxInsertRegexItemCommand(IdxRichEditControl* ARichEditControl,
                                                     QComboBox* AEditor, const String& AMenuCaption,
                                                     const String& AInsertStr, bool AShowInsertStr)
    : TdxControlCommand(ARichEditControl), FEditor(AEditor),
      FMenuCaption(AShowInsertStr ? SafeFormat(u"%s\t%s", {AMenuCaption, AInsertStr})
                                  : AMenuCaption),
      FInsertStr(AInsertStr) {}

// Adds the fragment after the existing text, wherever the cursor stands, and then moves the cursor
// behind it so that typing goes on there: "ab" with ".*" gives "ab.*" and position 4. A combo box
// that is not editable has no line edit, hence the test.
void TdxInsertRegexItemCommand::ForceExecute(IdxCommandUIState*) {
  if (!FEditor)
    return;
  const QString text = FEditor->currentText() + QString::fromStdU16String(FInsertStr);
  FEditor->setEditText(text);
  if (QLineEdit* line = FEditor->lineEdit())
    line->setCursorPosition(static_cast<int>(text.size()));
}

} // namespace zendrel
