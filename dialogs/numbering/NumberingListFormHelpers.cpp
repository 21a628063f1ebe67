/*
 * Decides how a chosen list is applied to the selected paragraphs and which bullets the bullet
 * form offers. The numbering helper combines the state of the owner form with the list membership
 * of the selection and of the nearest earlier list paragraph, derives a scope, and passes it to
 * the controller. The customize path also computes a start number beforehand and compares it with
 * the edited level afterwards. The bullet helper works on a symbol table shared by the whole
 * process.
 */
#include "dialogs/numbering/NumberingListFormHelpers.h"

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"

namespace zendrel {

TdxNumberingListFormHelper::TdxNumberingListFormHelper(IdxRichEditNumberingListForm* AOwner)
    : FOwner(AOwner), FController(AOwner->Controller()) {}

void TdxNumberingListFormHelper::ApplyChanges(TdxAbstractNumberingList* ANewList,
                                              TdxNumberingListApplyScope AScope,
                                              TdxRichEditNumberingType AListType,
                                              int32_t ANewListIndex) {
  // The controller takes its input from these four fields, so all are set before its ApplyChanges
  // runs; a value left out would carry over from an earlier call.
  FController->NewAbstractList = ANewList;
  FController->ApplyScope = AScope;
  FController->NewListType = AListType;
  FController->NewListIndex = ANewListIndex;
  FController->ApplyChanges();
}

void TdxNumberingListFormHelper::ApplyChanges(TdxAbstractNumberingList* ANewList) {
  // Applies to the selected text with no list index, -1.
  ApplyChanges(ANewList, TdxNumberingListApplyScope::ToSelectedText,
               TdxRichEditNumberingType::Bullet, -1);
}

const std::vector<TdxParagraph*>& TdxNumberingListFormHelper::Paragraphs() const {
  return FController->Paragraphs();
}

TdxParagraph* TdxNumberingListFormHelper::GetFirstParagraphInList() const {
  // The result need not be the first selected paragraph, as leading ones outside a list are
  // skipped.
  for (TdxParagraph* paragraph : Paragraphs())
    if (paragraph->IsInList())
      return paragraph;
  return nullptr;
}

bool TdxNumberingListFormHelper::AreThereParagraphsInList() const {
  return GetFirstParagraphInList() != nullptr;
}

bool TdxNumberingListFormHelper::DoSelectedParagraphsHaveDifferentNumberingLists() const {
  if (Paragraphs().empty())
    return false;
  // The first paragraph seeds the index; a negative seed is replaced by that of the first
  // paragraph in a list. Indices -1, 3, 3 therefore count as one list, while 3, 5 count as
  // different.
  int32_t index = Paragraphs().front()->GetNumberingListIndex();
  for (TdxParagraph* paragraph : Paragraphs()) {
    if (!paragraph->IsInList())
      continue;
    if (index < 0)
      index = paragraph->GetNumberingListIndex();
    else if (paragraph->GetNumberingListIndex() != index)
      return true;
  }
  return false;
}

TdxParagraph* TdxNumberingListFormHelper::ParagraphAt(int32_t AIndex) const {
  // The index counts paragraphs of the whole piece table, not of the selection. The selection must
  // not be empty, because its first paragraph supplies the table.
  TdxPieceTable* pieceTable = Paragraphs().front()->PieceTable();
  return static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(AIndex));
}

int32_t TdxNumberingListFormHelper::GetIndexOfParagraphInListBeforeCurrent() const {
  // Besides answering for a selection without lists, this ensures that front() below has an
  // element.
  if (!AreThereParagraphsInList())
    return -1;
  // Walks backwards from the paragraph before the selection, so the nearest one wins: with a
  // selection starting at 5 and list paragraphs at 2 and 3, the result is 3.
  for (int32_t i = Paragraphs().front()->Index() - 1; i >= 0; --i)
    if (ParagraphAt(i)->IsInList())
      return i;
  return -1;
}

bool TdxNumberingListFormHelper::IsParagraphInDifferentListFromCurrent(
    int32_t AParagraphIndex) const {
  TdxParagraph* first = GetFirstParagraphInList();
  // Accepts the -1 of a failed search, which counts as no difference and never reaches
  // ParagraphAt.
  if (AParagraphIndex < 0 || !first)
    return false;
  return ParagraphAt(AParagraphIndex)->GetNumberingListIndex() != first->GetNumberingListIndex();
}

bool TdxNumberingListFormHelper::IsSelectedParagraphsBulletedLists() const {
  TdxAbstractNumberingList* list = FController->GetSelectedAbstractNumberingList();
  return list && list != FController->NoneList() &&
         TdxNumberingListHelper::GetListType(list) == TdxRichEditNumberingType::Bullet;
}

void TdxNumberingListFormHelper::ApplyChangesWithoutCustomization() {
  TdxAbstractNumberingList* list = FOwner->ActiveGallerySelectedList();
  // In these cases there is no single numbered list to continue or restart, so the choice of the
  // radio buttons is ignored.
  if (FOwner->IsBulletedTabActive() || DoSelectedParagraphsHaveDifferentNumberingLists() ||
      !AreThereParagraphsInList()) {
    ApplyChanges(list);
    return;
  }
  const int32_t previous = GetIndexOfParagraphInListBeforeCurrent();
  const bool previousInOtherList = IsParagraphInDifferentListFromCurrent(previous);
  TdxNumberingListApplyScope scope = TdxNumberingListApplyScope::ModifyCurrentList;
  // The order of the tests matters: Restart wins over everything, and the neighbour counts only
  // under Continue. If the paragraph before is in list 2 and the selection in list 4, Continue
  // yields ContinuePreviousList with list index 2; if both are in list 2, it yields
  // ModifyCurrentList, or ToSelectedText when the present list is bulleted.
  if (FOwner->RestartNumbering())
    scope = TdxNumberingListApplyScope::RestartNumbering;
  else if (!FOwner->ContinuePreviousList())
    scope = TdxNumberingListApplyScope::ToSelectedText;
  else if (previousInOtherList)
    scope = TdxNumberingListApplyScope::ContinuePreviousList;
  else if (IsSelectedParagraphsBulletedLists())
    scope = TdxNumberingListApplyScope::ToSelectedText;
  ApplyChanges(list, scope,
               FOwner->IsOutlineNumberedTabActive() ? TdxRichEditNumberingType::MultiLevel
                                                    : TdxRichEditNumberingType::Simple,
               previous >= 0 ? ParagraphAt(previous)->GetNumberingListIndex() : -1);
}

std::vector<int32_t> TdxNumberingListFormHelper::CountersAt(TdxParagraph* AParagraph) const {
  if (!AParagraph)
    return {1};
  return AParagraph->PieceTable()->GetRangeListCounters(AParagraph);
}

// Picks the counter of the controller's level, or of level 0 when no selected paragraph is in a
// list. Counters 2, 3 give 3 at level 1 and fall back to 1 at level 2.
int32_t TdxNumberingListFormHelper::CounterOfLevel(const std::vector<int32_t>& ACounters) const {
  // A short or empty array (a list of a file) counts as 1.
  const int32_t level = AreThereParagraphsInList() ? FController->LevelIndex() : 0;
  if (level < 0 || level >= static_cast<int32_t>(ACounters.size()))
    return 1;
  return ACounters[static_cast<size_t>(level)];
}

int32_t TdxNumberingListFormHelper::CalculateStartNumber() {
  if (FOwner->RestartNumbering() || DoSelectedParagraphsHaveDifferentNumberingLists() ||
      !AreThereParagraphsInList())
    return 1;
  const std::vector<int32_t> counters = CountersAt(GetFirstParagraphInList());
  int32_t start = CounterOfLevel(counters);
  const int32_t previous = GetIndexOfParagraphInListBeforeCurrent();
  // Continuing another list starts one past its counter: a previous counter of 4 gives 5. Counters
  // of different length leave the selection's own number in place.
  if (IsParagraphInDifferentListFromCurrent(previous)) {
    const std::vector<int32_t> previousCounters = CountersAt(ParagraphAt(previous));
    if (previousCounters.size() == counters.size())
      start = CounterOfLevel(previousCounters) + 1;
  }
  return start;
}

bool TdxNumberingListFormHelper::ShowNumberingListFormCore(TdxAbstractNumberingList* ASourceList,
                                                           TdxListLevelCollection* ALevels,
                                                           bool AOutline) {
  // Taken before the form opens, both to seed it and to tell afterwards whether the start was
  // edited.
  const int32_t start = CalculateStartNumber();
  std::unique_ptr<TdxRichEditDialogFormBase> form =
      FOwner->CreateCustomizeForm(ALevels, start, AOutline);
  if (!form || form->ShowModal() != mrOk)
    return false;
  form.reset();
  TdxNumberingListApplyScope scope = TdxNumberingListApplyScope::ToSelectedText;
  const TdxRichEditNumberingType type =
      AOutline ? TdxRichEditNumberingType::MultiLevel : TdxRichEditNumberingType::Simple;
  const int32_t previous = GetIndexOfParagraphInListBeforeCurrent();
  const bool previousInOtherList = IsParagraphInDifferentListFromCurrent(previous);
  if (AreThereParagraphsInList() && !DoSelectedParagraphsHaveDifferentNumberingLists()) {
    const int32_t level = FController->LevelIndex();
    // Read after OK, so it reflects the levels as the form left them; a level out of range counts
    // as 1.
    const int32_t sourceStart =
        level >= 0 && level < ASourceList->Levels()->Count()
            ? ASourceList->Levels()->GetItem(level)->ListLevelProperties()->Start()
            : 1;
    // Normally the edited start is compared with the selection's own counter; when continuing
    // another list, it is compared with the number offered to the form. With 5 offered, a level
    // that starts at 5 keeps ContinuePreviousList, while 7 turns into RestartNumbering. Without
    // Continue checked, the result is RestartNumbering either way.
    bool unchanged = CounterOfLevel(CountersAt(GetFirstParagraphInList())) == sourceStart;
    if (FOwner->ContinuePreviousList() && previousInOtherList)
      unchanged = start == sourceStart;
    if (FOwner->ContinuePreviousList() && unchanged)
      scope = previousInOtherList ? TdxNumberingListApplyScope::ContinuePreviousList
                                  : TdxNumberingListApplyScope::ModifyCurrentList;
    else
      scope = TdxNumberingListApplyScope::RestartNumbering;
  }
  ApplyChanges(ASourceList, scope, type,
               previous >= 0 ? ParagraphAt(previous)->GetNumberingListIndex() : -1);
  return true;
}

// ---- Bullets ----------------------------------------------------------------

std::array<TdxSymbolProperties, 6>& BulletSymbolSlots() {
  // Created on first use and returned by mutable reference, so changes to a slot last until the
  // process ends and appear in later bullet forms.
  static std::array<TdxSymbolProperties, 6> table{
      TdxSymbolProperties(u'\u00B7', u"Symbol"),    TdxSymbolProperties(u'\u044C', u"Wingdings"),
      TdxSymbolProperties(u'\u0428', u"Wingdings"), TdxSymbolProperties(u'v', u"Wingdings"),
      TdxSymbolProperties(u'o', u"Courier New"),    TdxSymbolProperties(u'\u00A7', u"Wingdings")};
  return table;
}

int32_t TdxBulletedListFormHelper::GetActiveSymbolIndex(const TdxSymbolProperties& ASymbol) {
  const auto& table = BulletSymbolSlots();
  // Searches from the end, so of two equal slots the higher index is returned.
  for (int32_t i = static_cast<int32_t>(table.size()) - 1; i >= 0; --i)
    if (table[static_cast<size_t>(i)] == ASymbol)
      return i;
  return -1;
}

void TdxBulletedListFormHelper::CreateBulletCharacters() {
  TdxBulletedListFormController* controller = Controller();
  const String format = controller->DisplayFormat();
  std::optional<TdxSymbolProperties> active;
  if (!format.empty())
    active = TdxSymbolProperties(format.front(), controller->CharacterProperties()->FontName());
  int32_t slot = active ? GetActiveSymbolIndex(*active) : -1;
  // An unknown bullet overwrites slot 0 of the shared table, so that the form can show it as
  // selected. An empty format selects slot 0 and leaves the table as it is.
  if (slot < 0) {
    // An empty format has no bullet to keep.
    if (active)
      BulletSymbolSlots()[0] = *active;
    slot = 0;
  }
  FOwner->SetBulletSymbols(BulletSymbolSlots());
  FOwner->SetSelectedIndex(slot);
}

} // namespace zendrel
