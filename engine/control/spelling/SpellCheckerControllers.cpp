/*
 * Checks the visible pages for spelling or syntax errors, places error boxes in the layout and
 * maintains the ignore list. CheckPages passes each unfinished page on, and its header, footer,
 * text boxes and main text become the current piece table in turn before CheckInterval runs. The
 * spelling controller has the checker fill the misspelled intervals of that piece table and then
 * turns them into boxes, while the syntax controller makes boxes straight from the service's
 * answer. The current piece table and layout are shared state that the helpers read, so they must
 * be set before a check and put back after it.
 */
#include "engine/control/spelling/SpellCheckerControllers.h"

#include <algorithm>

#include "engine/control/InnerControl.h"
#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/control/spelling/SpellCheckerErrorBoxCalculator.h"
#include "engine/formatting/StyleBase.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxCustomSpellChecker* RegisteredCustomSpellChecker() {
  // The cast gives null both when no checker is registered and when it is of another kind. The
  // spelling controller then exists but checks nothing.
  return dynamic_cast<TdxCustomSpellChecker*>(TdxSpellCheckerInstance::SpellChecker());
}

namespace {

// The model position of a spell checker's document position; invalid for
// anything else.
bool SpellModelPosition(IdxSpellCheckerPosition* APos, TdxDocumentModelPosition& AResult) {
  auto* position = dynamic_cast<TdxDocumentPosition*>(APos);
  if (!position)
    return false;
  AResult = position->Position();
  return true;
}

// Accepts null, so callers need to test just the resulting manager.
TdxRichEditSpellCheckerManager* SpellManagerOf(TdxPieceTable* APieceTable) {
  return APieceTable ? APieceTable->SpellCheckerManager() : nullptr;
}

// The checker changes the ignore list from the UI thread while the layout
// worker may be checking pages with the same intervals: the change runs in a
// model update, which holds the worker until it is done.
template <class F>
void WhileWorkerHeld(TdxDocumentModel* AModel, F&& AChange) {
  InBatchUpdate(*AModel, std::forward<F>(AChange));
}

} // namespace

// ---- Ignore list ----------------------------------------------------------------------------

TdxIgnoreListManager::TdxIgnoreListManager(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

// The ignore list follows the active piece table of the model, not the piece table that a page
// check has made current.
TdxPieceTable* TdxIgnoreListManager::PieceTable() const {
  return FDocumentModel->ActivePieceTable();
}

TdxIgnoredList* TdxIgnoreListManager::IgnoredList() const {
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(PieceTable());
  return manager ? manager->IgnoredList() : nullptr;
}

TdxMisspelledIntervalCollection* TdxIgnoreListManager::MisspelledIntervals() const {
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(PieceTable());
  return manager ? manager->MisspelledIntervals() : nullptr;
}

void TdxIgnoreListManager::AddIgnoredInterval(const TdxDocumentModelPosition& AStart,
                                              const TdxDocumentModelPosition& AEnd) {
  WhileWorkerHeld(FDocumentModel, [&] {
    TdxIgnoredList* ignored = IgnoredList();
    TdxMisspelledIntervalCollection* misspelled = MisspelledIntervals();
    if (!ignored || !misspelled)
      return;
    // An interval already marked as an error is moved out of the misspelled list, so that it does
    // not stay in both lists. Without one, a new ignored interval is made from the two positions.
    if (TdxMisspelledInterval* interval =
            misspelled->FindInterval(AStart.LogPosition(), AEnd.LogPosition()))
      ignored->Add(misspelled->Extract(interval));
    else
      ignored->Add(AStart, AEnd);
  });
}

void TdxIgnoreListManager::RemoveIgnoredInterval(const TdxDocumentModelPosition& AStart,
                                                 const TdxDocumentModelPosition& AEnd) {
  WhileWorkerHeld(FDocumentModel, [&] {
    TdxIgnoredList* ignored = IgnoredList();
    TdxMisspelledIntervalCollection* misspelled = MisspelledIntervals();
    if (!ignored || !misspelled)
      return;
    // The reverse move: the interval goes back among the errors without asking the checker again.
    // If no ignored interval matches the bounds, nothing changes.
    if (TdxMisspelledInterval* interval =
            ignored->FindInterval(AStart.LogPosition(), AEnd.LogPosition()))
      misspelled->Add(ignored->Extract(interval));
  });
}

void TdxIgnoreListManager::Add(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                               const String&) {
  TdxDocumentModelPosition start, end;
  // The bounds alone decide what is ignored, the word is not looked at. If either position is not
  // one of the document's own, the call does nothing.
  if (SpellModelPosition(AStart, start) && SpellModelPosition(AEnd, end))
    AddIgnoredInterval(start, end);
}

void TdxIgnoreListManager::Remove(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                                  const String&) {
  TdxDocumentModelPosition start, end;
  if (SpellModelPosition(AStart, start) && SpellModelPosition(AEnd, end))
    RemoveIgnoredInterval(start, end);
}

bool TdxIgnoreListManager::Contains(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                                    const String& AWord) {
  TdxDocumentModelPosition start, end;
  TdxIgnoredList* ignored = IgnoredList();
  if (!ignored || !SpellModelPosition(AStart, start) || !SpellModelPosition(AEnd, end))
    return false;
  // Bounds and word are both passed on, unlike the overload below, which asks for the word
  // wherever it stands.
  return ignored->Contains(start.LogPosition(), end.LogPosition(), AWord);
}

void TdxIgnoreListManager::Add(const String& AWord) {
  WhileWorkerHeld(FDocumentModel, [&] {
    TdxIgnoredList* ignored = IgnoredList();
    // A word already in the list returns early, which spares the text another check.
    if (!ignored || ignored->Contains(AWord))
      return;
    ignored->Add(AWord);
    // Errors found earlier for this word are still in the misspelled list, so the text has to be
    // checked again for them to go. The manager needs no null test here: the ignore list came from
    // it.
    SpellManagerOf(PieceTable())->InitializeUncheckedInterval();
  });
}

void TdxIgnoreListManager::Remove(const String& AWord) {
  WhileWorkerHeld(FDocumentModel, [&] {
    TdxIgnoredList* ignored = IgnoredList();
    // The text is checked again only if the list reports a removal, since occurrences skipped
    // until now have to be reported as errors.
    if (ignored && ignored->Remove(AWord))
      SpellManagerOf(PieceTable())->InitializeUncheckedInterval();
  });
}

bool TdxIgnoreListManager::Contains(const String& AWord) {
  TdxIgnoredList* ignored = IgnoredList();
  return ignored && ignored->Contains(AWord);
}

void TdxIgnoreListManager::Clear() {
  WhileWorkerHeld(FDocumentModel, [&] {
    if (TdxIgnoredList* ignored = IgnoredList())
      ignored->Clear();
  });
}

// ---- Custom controller ----------------------------------------------------------------------

TdxSpellCheckerCustomController::TdxSpellCheckerCustomController(IdxInnerControl* AControl)
    : FDocumentLayout(AControl->ActiveView() ? AControl->ActiveView()->DocumentLayout() : nullptr),
      FControl(AControl), FPieceTable(AControl->DocumentModel()->MainPieceTable()) {}

void TdxSpellCheckerCustomController::SetPieceTable(TdxPieceTable* AValue) {
  // Setting the same piece table again does not run the change hook, through which the spelling
  // controller passes the new piece table to its text controller.
  if (FPieceTable == AValue)
    return;
  FPieceTable = AValue;
  OnPieceTableChanged();
}

std::unique_ptr<TdxSpellCheckerErrorBoxCalculator>
TdxSpellCheckerCustomController::CreateErrorBoxCalculator() {
  // A new calculator is made for each use because it is given the layout and piece table current
  // at that moment, and both change while text boxes are checked. Without a drawing strategy it
  // gets a null measurer.
  TdxMeasurementAndDrawingStrategy* strategy = FControl->MeasurementAndDrawingStrategy();
  return std::make_unique<TdxSpellCheckerErrorBoxCalculator>(
      FDocumentLayout, strategy ? strategy->Measurer() : nullptr, GetPieceTable());
}

bool TdxSpellCheckerCustomController::CanCheck() {
  return FDocumentLayout && FControl->IsEditable();
}

void TdxSpellCheckerCustomController::CheckPages(int32_t) {
  if (!CanCheck())
    return;
  const int32_t first = FDocumentLayout->FirstVisiblePageIndex();
  const int32_t last = FDocumentLayout->LastVisiblePageIndex();
  // A negative last index means that no page is visible.
  if (last < 0 || last < first)
    return;
  TdxPageCollection* pages = FDocumentLayout->Pages();
  // Both ends are limited to existing pages: a visible range of -1 to 2 in a layout of two pages
  // checks pages 0 and 1.
  for (int32_t i = std::max(first, 0); i <= last && i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    // A finished page is skipped until its flag is cleared, so repeated calls cost little. The
    // flag is set after CheckPage even if the check stopped early, for instance on too many
    // errors.
    if (page->CheckSpellingComplete())
      continue;
    CheckPage(page, i);
    page->SetCheckSpellingComplete(true);
  }
}

void TdxSpellCheckerCustomController::CheckPageArea(TdxPageArea* AArea, int32_t APageIndex) {
  TdxPieceTable* pieceTable = GetPieceTable();
  // Without columns the area has no laid out text from which to take a first and last position.
  if (AArea->Columns()->Empty())
    return;
  CheckInterval(AArea->GetFirstPosition(pieceTable), AArea->GetLastPosition(pieceTable),
                APageIndex);
}

void TdxSpellCheckerCustomController::CheckPage(TdxPage* APage, int32_t APageIndex) {
  if (TdxPageArea* header = APage->Header()) {
    // The piece table must be switched before CheckPageArea, which resolves the area's positions
    // against the current one.
    SetPieceTable(static_cast<TdxPieceTable*>(header->PieceTable()));
    CheckPageArea(header, APageIndex);
  }
  if (TdxPageArea* footer = APage->Footer()) {
    SetPieceTable(static_cast<TdxPieceTable*>(footer->PieceTable()));
    CheckPageArea(footer, APageIndex);
  }
  CheckTextBoxes(APage);
  // Back to the main text after header and footer, and before the test for empty areas, so that
  // the main piece table is current when the method returns.
  SetPieceTable(FControl->DocumentModel()->MainPieceTable());
  if (APage->Areas()->Empty())
    return;
  TdxPieceTable* main = GetPieceTable();
  CheckInterval(APage->GetFirstPosition(main), APage->GetLastPosition(main), APageIndex);
}

void TdxSpellCheckerCustomController::CheckTextBoxes(TdxPage* APage) {
  // Text boxes anchored in the main text are checked on a page with a
  // header or a footer too: they belong to the main piece table, whatever
  // area was checked last.
  TdxPieceTable* owner = FControl->DocumentModel()->MainPieceTable();
  std::vector<TdxFloatingObjectBox*> boxes;
  if (TdxFloatingObjectBoxList* background = APage->InnerBackgroundFloatingObjects())
    for (int32_t i = 0; i < background->Count(); ++i)
      boxes.push_back(static_cast<TdxFloatingObjectBox*>(background->GetItem(i)));
  // The list is created for this call and is held to the end of the method, while boxes keeps
  // plain pointers.
  std::unique_ptr<TdxFloatingObjectBoxList> others = APage->GetSortedNonBackgroundFloatingObjects();
  if (others)
    for (int32_t i = 0; i < others->Count(); ++i)
      boxes.push_back(others->GetItem(i));
  for (TdxFloatingObjectBox* box : boxes) {
    // Leaves out boxes anchored elsewhere, such as in a header, and boxes that have no layout of
    // their own to hold error boxes.
    if (box->PieceTable() != owner || !box->DocumentLayout())
      continue;
    TdxFloatingObjectAnchorRun* run = box->GetFloatingObjectRun();
    // Other floating content fails the cast and is skipped, as there is no text to check in it.
    auto* content = run ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()) : nullptr;
    if (!content || !content->TextBox() || !content->TextBox()->IsTextBox())
      continue;
    auto* textPieceTable = static_cast<TdxPieceTable*>(content->TextBox()->PieceTable());
    TdxDocumentLayout* savedLayout = FDocumentLayout;
    TdxPieceTable* savedPieceTable = GetPieceTable();
    // Runs at the end of each pass, so the next box and the caller find the page's layout and
    // piece table again.
    ScopeClose restore([&] {
      FDocumentLayout = savedLayout;
      SetPieceTable(savedPieceTable);
    });
    // The layout has to be swapped together with the piece table: the error box calculator takes
    // both, and the boxes belong in the layout of the text box.
    FDocumentLayout = box->DocumentLayout();
    SetPieceTable(textPieceTable);
    // The whole text of the box is checked at once, and page index 0 refers to the box's own
    // layout, not to the page it floats on.
    CheckInterval(TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(textPieceTable, 0),
                  TdxDocumentModelPosition::FromDocumentEnd(textPieceTable), 0);
  }
}

// ---- Spell checker controller ---------------------------------------------------------------

TdxSpellCheckerController::TdxSpellCheckerController(IdxInnerControl* AControl)
    : TdxSpellCheckerCustomController(AControl), FSpellChecker(RegisteredCustomSpellChecker()) {
  FIgnoreListManager = std::make_unique<TdxIgnoreListManager>(AControl->DocumentModel());
  FTextController = std::make_unique<TdxCheckAsYouTypeTextController>(AControl, FSpellChecker);
  if (FSpellChecker) {
    FSpellChecker->ResetControl(SpellCheckedControl());
    // The checker gets a plain pointer to a list that this controller owns. The destructor
    // therefore resets the control at the checker while the list still exists.
    FSpellChecker->SetIgnoreList(SpellCheckedControl(), FIgnoreListManager.get());
  }
  SubscribeToEvents();
}

TdxSpellCheckerController::~TdxSpellCheckerController() {
  if (FSpellChecker) {
    // Handlers go first, so that no event of the checker can reach a controller that is being
    // destroyed. Without a checker nothing was subscribed.
    UnsubscribeToEvents();
    FSpellChecker->ResetControl(SpellCheckedControl());
    FSpellChecker = nullptr;
  }
}

void* TdxSpellCheckerController::SpellCheckedControl() const {
  // The checker tells controls apart by this pointer, so registering, checking and resetting must
  // all use the same one. It is null for an inner control without an owner.
  auto* inner = dynamic_cast<TdxInnerRichEditControl*>(Control());
  return inner && inner->InnerOwner() ? inner->InnerOwner()->GetControl() : nullptr;
}

void TdxSpellCheckerController::OnPieceTableChanged() {
  // Keeps the words the checker reads in step with the piece table whose intervals are being
  // checked.
  FTextController->SetPieceTable(GetPieceTable());
}

bool TdxSpellCheckerController::CanCheck() {
  return TdxSpellCheckerCustomController::CanCheck() && FSpellChecker &&
         !FSpellChecker->IsBlocked();
}

void TdxSpellCheckerController::CheckInterval(const TdxDocumentModelPosition& AStart,
                                              const TdxDocumentModelPosition& AEnd,
                                              int32_t APageIndex) {
  TdxPieceTable* pieceTable = GetPieceTable();
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(pieceTable);
  // A text with more errors than this limit is left alone: no further check and no change to its
  // boxes.
  if (!manager || manager->MisspelledIntervals()->Count() > MaxCheckedErrorCount)
    return;
  TdxSpellCheckerWordIterator iterator(pieceTable);
  const TdxDocumentModelPosition documentEnd =
      TdxDocumentModelPosition::FromDocumentEnd(pieceTable);
  // A page can begin in the middle of a word, which would be reported as an error if checked in
  // part, so the start moves back to the beginning of the word. Position 0 needs no move.
  TdxDocumentModelPosition start =
      AStart.LogPosition() == 0 ? AStart : iterator.MoveToWordStart(AStart, false);
  TdxDocumentModelPosition end = AEnd;
  if (AEnd.LogPosition() < documentEnd.LogPosition()) {
    end = iterator.MoveToWordEnd(AEnd);
    // The end must lie beyond the last position of the page. If that is 40 and the word end is
    // also 40, the check runs to 41; a word that ends at 46 on the next page takes it to 46.
    const TdxDocumentModelPosition next = TdxDocumentModelPosition::MoveForward(AEnd);
    if (next.LogPosition() > end.LogPosition())
      end = next;
  }
  // The check covers the widened range, but boxes are made for the page's own part. If the check
  // was broken off, the boxes from the start of the piece table up to the end of this page are
  // cleared.
  if (CheckUncheckedIntervals(start, end))
    CalculateErrorBoxes(AStart, AEnd, APageIndex);
  else
    ClearErrorBoxes(0, AEnd.LogPosition());
}

bool TdxSpellCheckerController::CheckUncheckedIntervals(const TdxDocumentModelPosition& AStart,
                                                        const TdxDocumentModelPosition& AEnd) {
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(GetPieceTable());
  // Popping takes the intervals out of the manager, so the same text is not checked again for the
  // next page.
  std::vector<std::unique_ptr<TdxSpellCheckerInterval>> intervals =
      manager->PopUncheckedIntervals(AStart, AEnd);
  // Nothing left to check counts as success: the errors found earlier are still stored, and the
  // caller makes boxes from them.
  if (intervals.empty())
    return true;
  FTextController->Reset();
  for (std::unique_ptr<TdxSpellCheckerInterval>& interval : intervals) {
    // Old errors of the interval go before the check, otherwise each one found again would be
    // stored twice.
    manager->RemoveMisspelledIntervals(interval->Start(), interval->End());
    if (!CheckIntervalCore(interval.get()))
      return false;
  }
  return true;
}

bool TdxSpellCheckerController::CheckIntervalCore(TdxSpellCheckerInterval* AInterval) {
  // The checker gets plain pointers to these positions, so both objects are held here until its
  // call returns.
  auto start = std::make_shared<TdxDocumentPosition>(AInterval->Interval()->Start());
  auto end = std::make_shared<TdxDocumentPosition>(AInterval->Interval()->End());
  TdxPieceTable* pieceTable = GetPieceTable();
  return FSpellChecker->CheckInterval(
      SpellCheckedControl(), FTextController.get(), start.get(), end.get(),
      [this, pieceTable](IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                         const String& AWord, TdxSpellingError AErrorType) {
        TdxDocumentModelPosition errorStart, errorEnd;
        // Errors are kept only where the user may edit the text.
        if (SpellModelPosition(AStart, errorStart) && SpellModelPosition(AEnd, errorEnd) &&
            pieceTable->CanEditRange(errorStart.LogPosition(), errorEnd.LogPosition()))
          AddMisspelledInterval(errorStart, errorEnd, AWord, AErrorType);
        // The test follows the addition and asks for more than the limit, so a list that starts
        // below it can reach MaxErrorCount + 1 before the callback returns false.
        return !IsTooManyErrors();
      },
      0);
}

bool TdxSpellCheckerController::IsTooManyErrors() {
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(GetPieceTable());
  return manager && manager->MisspelledIntervals()->Count() > MaxErrorCount;
}

void TdxSpellCheckerController::AddMisspelledInterval(const TdxDocumentModelPosition& AStart,
                                                      const TdxDocumentModelPosition& AEnd,
                                                      const String& AWord,
                                                      TdxSpellingError AErrorType) {
  TdxRichEditSpellCheckerManager* manager = SpellManagerOf(GetPieceTable());
  // The manager is not tested because CheckInterval has already returned if there is none. An
  // error is dropped when the ignore list covers it by its bounds or its word.
  if (!manager->IgnoredList()->Contains(AStart.LogPosition(), AEnd.LogPosition(), AWord))
    manager->CreateMisspelledInterval(AStart, AEnd, AErrorType);
}

void TdxSpellCheckerController::CalculateErrorBoxes(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    int32_t APageIndex) {
  TdxPieceTable* pieceTable = GetPieceTable();
  std::vector<TdxMisspelledInterval*> intervals =
      SpellManagerOf(pieceTable)
          ->MisspelledIntervals()
          ->GetIntervals(AStart.LogPosition(), AEnd.LogPosition());
  if (intervals.empty())
    return;
  std::unique_ptr<TdxSpellCheckerErrorBoxCalculator> calculator = CreateErrorBoxCalculator();
  for (TdxMisspelledInterval* interval : intervals) {
    // The end of an interval lies behind its last character, while the calculator takes the last
    // character itself. An error from 95 to 105 has its last character at 104: a page covering 40
    // to 99 gets a box for 95 to 99, and the next one, from 100, a box for 100 to 104.
    const TdxDocumentModelPosition& intervalStart = interval->Interval()->Start();
    const TdxDocumentModelPosition lastCharacter =
        TdxDocumentModelPosition::MoveBackward(interval->Interval()->End());
    calculator->Calculate(
        APageIndex, intervalStart.LogPosition() > AStart.LogPosition() ? intervalStart : AStart,
        lastCharacter.LogPosition() < AEnd.LogPosition() ? lastCharacter : AEnd,
        interval->ErrorType());
  }
}

void TdxSpellCheckerController::ClearErrorBoxes(int32_t AStart, int32_t AEnd) {
  CreateErrorBoxCalculator()->ClearErrorBoxes(AStart, AEnd);
}

void TdxSpellCheckerController::SubscribeToEvents() {
  // The flag keeps a repeated call from adding the handlers twice, which would run each request
  // twice.
  if (FSpellChecker && !FSubscribed) {
    SubscribeSpellCheckerEvents();
    FSubscribed = true;
  }
}

void TdxSpellCheckerController::UnsubscribeToEvents() {
  if (FSpellChecker && FSubscribed) {
    UnsubscribeSpellCheckerEvents();
    FSubscribed = false;
  }
}

void TdxSpellCheckerController::SubscribeSpellCheckerEvents() {
  FSpellChecker->OnRecheckRequest.Add(this, &TdxSpellCheckerController::OnRecheckRequest);
  // A change of the options can alter which words count as errors, so it is handled like a request
  // to check again.
  FSpellChecker->OnCheckAsYouTypeOptionsChanged.Add(this,
                                                    &TdxSpellCheckerController::OnRecheckRequest);
  FSpellChecker->OnRedrawRequest.Add(this, &TdxSpellCheckerController::OnRedrawRequest);
}

void TdxSpellCheckerController::UnsubscribeSpellCheckerEvents() {
  FSpellChecker->OnRecheckRequest.RemoveAll(this);
  FSpellChecker->OnCheckAsYouTypeOptionsChanged.RemoveAll(this);
  FSpellChecker->OnRedrawRequest.RemoveAll(this);
}

void TdxSpellCheckerController::OnRedrawRequest() {
  // Differs from a recheck in the last argument, and the text controller keeps its state because
  // the words have not changed.
  Control()->DocumentModel()->ResetSpellCheck(0, MaxInt, true);
}

void TdxSpellCheckerController::OnRecheckRequest() {
  ResetSpellCheckRange(0, MaxInt);
}

void TdxSpellCheckerController::ResetSpellCheckRange(int32_t AFromRun, int32_t AToRun) {
  // A blocked checker leaves the model's check state as it is, but the text controller below is
  // reset in either case.
  if (!FSpellChecker || !FSpellChecker->IsBlocked())
    Control()->DocumentModel()->ResetSpellCheck(AFromRun, AToRun, false);
  // The worker reads words through the text controller while it checks
  // pages; a recheck request of the checker comes outside any model update.
  TdxWorkThreadSuspension held(Control()->Formatter());
  FTextController->ResetSpellCheck(AFromRun, AToRun);
}

void TdxSpellCheckerController::ResetCore() {
  FTextController->Reset();
}

void TdxSpellCheckerController::Reset() {
  TdxSpellCheckerCustomController::Reset();
  // The text controller starts over before the whole range is marked, so that a check that follows
  // does not read from its old state.
  ResetCore();
  ResetSpellCheckRange(0, MaxInt);
}

// ---- Syntax check controller ----------------------------------------------------------------

TdxSyntaxCheckController::TdxSyntaxCheckController(IdxInnerControl* AControl,
                                                   IdxSyntaxCheckService* ASyntaxChecker)
    : TdxSpellCheckerCustomController(AControl), FSyntaxChecker(ASyntaxChecker) {}

void TdxSyntaxCheckController::CheckInterval(const TdxDocumentModelPosition& AStart,
                                             const TdxDocumentModelPosition& AEnd,
                                             int32_t APageIndex) {
  // Errors are not stored between calls: the service is asked about the page's own range each
  // time, with no widening to whole words and no limit on their number.
  std::vector<TdxRunInfo> errors = FSyntaxChecker->CheckSyntax(AStart, AEnd);
  if (errors.empty())
    return;
  std::unique_ptr<TdxSpellCheckerErrorBoxCalculator> calculator = CreateErrorBoxCalculator();
  for (const TdxRunInfo& error : errors)
    calculator->Calculate(APageIndex, error.Start(), error.End(), TdxSpellingError::seSyntax);
}

} // namespace zendrel
