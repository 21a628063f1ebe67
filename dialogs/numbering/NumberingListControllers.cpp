/*
 * Applies a chosen numbering list to paragraphs and edits list levels on behalf of the numbering
 * dialogs. The gallery's controller reads the selected paragraphs at construction; its caller then
 * sets NewAbstractList, NewListType and ApplyScope, and ApplyChanges turns them into document
 * changes: it removes the numbering, moves paragraphs to another numbering list, rewrites the
 * levels of their present one or runs the insert command. The customize controllers copy the
 * source levels at construction, let getters and setters work on the level that EditedLevel picks,
 * and write to the source only in ApplyChanges.
 */
#include "dialogs/numbering/NumberingListControllers.h"

#include <cstdlib>

#include "engine/commands/NumberingListCommands.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHelper.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- The gallery's controller -----------------------------------------------

TdxNumberingListFormController::TdxNumberingListFormController(
    TdxNumberingListFormControllerParameters* AParameters)
    : NewListType(TdxRichEditNumberingType::Bullet), FControl(AParameters->Control()),
      FParagraphs(AParameters->Paragraphs()) {
  if (SelectionInList() && !SelectionInDifferentLists())
    FSelectedParagraphsListIndex = FirstListIndex();
  if (FSelectedParagraphsListIndex >= 0 && !FParagraphs.empty())
    FLevelIndex = FParagraphs.front()->GetListLevelIndex();
}

TdxNumberingListFormController::~TdxNumberingListFormController() = default;

// Null without a control or an inner control; ApplyChanges tests for that once, and the steps it
// calls rely on the test.
TdxDocumentModel* TdxNumberingListFormController::DocumentModel() const {
  IdxInnerControl* inner = FControl ? FControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

bool TdxNumberingListFormController::SelectionInList() const {
  for (TdxParagraph* paragraph : FParagraphs)
    if (paragraph->IsInList())
      return true;
  return false;
}

// Paragraphs outside a list are passed over: list indexes 3, none, 3 give false and 3, none, 5
// give true. A selection with no list at all also gives false, so callers ask SelectionInList too.
bool TdxNumberingListFormController::SelectionInDifferentLists() const {
  int32_t first = -1;
  for (TdxParagraph* paragraph : FParagraphs) {
    if (!paragraph->IsInList())
      continue;
    if (first < 0)
      first = paragraph->GetNumberingListIndex();
    else if (paragraph->GetNumberingListIndex() != first)
      return true;
  }
  return false;
}

int32_t TdxNumberingListFormController::FirstListIndex() const {
  for (TdxParagraph* paragraph : FParagraphs)
    if (paragraph->IsInList())
      return paragraph->GetNumberingListIndex();
  return -1;
}

// Callers recognize this list by its address, so the same object comes back on each call. The
// model is made first because the list is built on it, and as the earlier member it is destroyed
// after the list.
TdxAbstractNumberingList* TdxNumberingListFormController::NoneList() {
  if (!FNoneList) {
    FFakeDocumentModel = Construct<TdxDocumentModel>();
    FNoneList = std::make_unique<TdxAbstractNumberingList>(FFakeDocumentModel.get());
  }
  return FNoneList.get();
}

TdxAbstractNumberingList* TdxNumberingListFormController::GetSelectedAbstractNumberingList() {
  if (SelectionInDifferentLists())
    return nullptr;
  for (TdxParagraph* paragraph : FParagraphs)
    if (paragraph->IsInList())
      return DocumentModel()
          ->NumberingLists()
          ->GetItem(paragraph->GetNumberingListIndex())
          ->AbstractNumberingList();
  return NoneList();
}

TdxAbstractNumberingList*
TdxNumberingListFormController::CreateAbstractNumberingListCopy(TdxDocumentModel* ATarget,
                                                                TdxAbstractNumberingList* ASource) {
  // One update: the target's background layout reads its lists.
  ATarget->BeginUpdate();
  ScopeClose end([ATarget] { ATarget->EndUpdate(); });
  auto copy = std::make_unique<TdxAbstractNumberingList>(ATarget);
  copy->CopyFrom(ASource);
  // Taken before the move, which empties copy; the model owns the list from then on.
  TdxAbstractNumberingList* result = copy.get();
  ATarget->AddAbstractNumberingListUsingHistory(std::move(copy));
  return result;
}

void TdxNumberingListFormController::ApplyChanges() {
  TdxDocumentModel* model = DocumentModel();
  if (!FControl || !model)
    return;
  // The guards unwind in reverse order: the history transaction closes first, then the model's
  // update, then the control's.
  FControl->BeginUpdate();
  ScopeClose endControl([this] { FControl->EndUpdate(); });
  model->BeginUpdate();
  ScopeClose endModel([model] { model->EndUpdate(); });
  // One undo step, however many changes a scope makes.
  TdxHistoryTransaction transaction(model->History());
  ApplyChangesCore();
}

void TdxNumberingListFormController::ApplyChangesCore() {
  // Tested before the scope: "None" removes the numbering whatever ApplyScope says.
  if (NewAbstractList == NoneList()) {
    DeleteNumeration();
    return;
  }
  switch (ApplyScope) {
  case TdxNumberingListApplyScope::RestartNumbering:
    RestartNumbering();
    break;
  case TdxNumberingListApplyScope::ModifyCurrentList:
    ModifyCurrentList();
    break;
  case TdxNumberingListApplyScope::ContinuePreviousList:
    // Uses NewListIndex alone, not NewAbstractList; an index of -1 ends in MoveParagraphs without
    // a change.
    if (SelectionInList() && !SelectionInDifferentLists())
      MoveParagraphs(FirstListIndex(), NewListIndex);
    break;
  case TdxNumberingListApplyScope::ToSelectedText:
    ApplyToSelectedText();
    break;
  }
}

void TdxNumberingListFormController::DeleteNumeration() {
  TdxDeleteNumerationFromParagraphCommand command(FControl);
  command.Execute();
}

void TdxNumberingListFormController::RestartNumbering() {
  if (!SelectionInList() || SelectionInDifferentLists() || !NewAbstractList)
    return;
  TdxDocumentModel* model = DocumentModel();
  // The new numbering list has its own levels and start, so the old one stays as it is for the
  // paragraphs that remain in it.
  const int32_t newIndex =
      TdxNumberingListIndexCalculator(model, NewListType).CreateNewList(NewAbstractList);
  CopyLevels(newIndex, NewListType == TdxRichEditNumberingType::MultiLevel
                           ? NewAbstractList->Levels()->Count()
                           : 1);
  TdxNumberingList* list = model->NumberingLists()->GetItem(newIndex);
  // For a list that is not multilevel, CopyLevels was given a count of 1 and wrote level 0 only.
  // With level 2 being edited, its start would otherwise be lost, so it is set on its own here.
  if (FLevelIndex >= 0 && FLevelIndex < list->Levels()->Count() &&
      FLevelIndex < NewAbstractList->Levels()->Count())
    list->Levels()
        ->GetItem(FLevelIndex)
        ->ListLevelProperties()
        ->SetStart(NewAbstractList->Levels()->GetItem(FLevelIndex)->ListLevelProperties()->Start());
  MoveParagraphs(FirstListIndex(), newIndex);
}

void TdxNumberingListFormController::ModifyCurrentList() {
  if (!SelectionInList() || SelectionInDifferentLists() || !NewAbstractList)
    return;
  // Rewrites the numbering list in place: no paragraph moves, and those outside the selection that
  // use the list change with it.
  CopyLevels(FirstListIndex(), NewAbstractList->Levels()->Count());
}

// Source level i into level i of the numbering list: its character and
// paragraph formatting as the level uses them, and its list values.
void TdxNumberingListFormController::CopyLevels(int32_t ANumberingListIndex, int32_t ALevelCount) {
  TdxNumberingList* list = DocumentModel()->NumberingLists()->GetItem(ANumberingListIndex);
  const int32_t count =
      std::min({ALevelCount, list->Levels()->Count(), NewAbstractList->Levels()->Count()});
  for (int32_t i = 0; i < count; ++i) {
    // A source level of another class is skipped, and the target level keeps what it had.
    auto* source = dynamic_cast<TdxListLevel*>(NewAbstractList->Levels()->GetItem(i));
    if (!source)
      continue;
    TdxAbstractListLevel* target = list->Levels()->GetItem(i);
    target->CharacterProperties()->CopyFrom(*source->GetMergedCharacterProperties());
    target->ParagraphProperties()->CopyFrom(*source->GetMergedParagraphProperties());
    target->ListLevelProperties()->CopyFrom(source->ListLevelProperties()->Info());
  }
}

void TdxNumberingListFormController::MoveParagraphs(int32_t AOldIndex, int32_t ANewIndex) {
  if (FParagraphs.empty() || AOldIndex < 0 || ANewIndex < 0)
    return;
  TdxPieceTable* pieceTable = FParagraphs.front()->PieceTable();
  const int32_t count = pieceTable->Paragraphs()->Count();
  // Runs from the first selected paragraph to the end of the piece table, so paragraphs of the old
  // list after the selection move too; those before it stay.
  for (int32_t i = FParagraphs.front()->Index(); i < count; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(i));
    if (!paragraph->IsInList() || paragraph->GetNumberingListIndex() != AOldIndex)
      continue;
    // Read now, since the paragraph is out of its list by the time it is added to the new one.
    const int32_t ownLevel = paragraph->GetListLevelIndex();
    // A simple list restarts only at the edited level.
    if (NewListType == TdxRichEditNumberingType::Simple && ownLevel != FLevelIndex)
      continue;
    // Take paragraphs of the old list at levels 0, 1, 0 with FLevelIndex 0: multilevel moves all
    // three and keeps 0, 1, 0; simple moves the first and third; bullet moves all three to level
    // 0.
    const int32_t level =
        NewListType == TdxRichEditNumberingType::MultiLevel ? ownLevel : FLevelIndex;
    pieceTable->RemoveParagraphFromList(i);
    pieceTable->AddParagraphToList(i, ANewIndex, level);
  }
}

TdxInsertListMode TdxNumberingListFormController::InsertMode() {
  TdxAbstractNumberingList* current = GetSelectedAbstractNumberingList();
  // Mixed and unnumbered selections are treated alike, as neither has one list whose level could
  // be kept.
  if (!current || current == NoneList())
    return NewListType == TdxRichEditNumberingType::MultiLevel
               ? TdxInsertListMode::CalculateLevelIndexByIndent
               : TdxInsertListMode::ChangeLevelIndex;
  if (TdxNumberingListHelper::GetListType(current) == NewListType)
    return TdxInsertListMode::KeepLevelIndex;
  // Here the type changes: bullets turned into a simple list change the level, while a simple list
  // turned into bullets or multilevel keeps it.
  return NewListType == TdxRichEditNumberingType::Simple ? TdxInsertListMode::ChangeLevelIndex
                                                         : TdxInsertListMode::KeepLevelIndex;
}

void TdxNumberingListFormController::ApplyToSelectedText() {
  const TdxInsertListMode mode = InsertMode();
  if (NewAbstractList == NoneList()) {
    DeleteNumeration();
    return;
  }
  if (!NewAbstractList)
    return;
  TdxDocumentModel* model = DocumentModel();
  // The insert command gets a list of the document's own model: one from another model, such as
  // the template's, is copied in, and one already in the document is used without a second copy.
  TdxAbstractNumberingList* list = NewAbstractList->DocumentModel() == model
                                       ? NewAbstractList
                                       : CreateAbstractNumberingListCopy(model, NewAbstractList);
  TdxInsertListFormCommand command(FControl, list, FLevelIndex, mode);
  command.Execute();
}

// ---- The customize controllers ----------------------------------------------

TdxBulletedListFormController::TdxBulletedListFormController(
    TdxBaseNumberingListFormControllerParameters* AParameters)
    : FSourceLevels(AParameters->Levels()), FEditedLevelIndex(AParameters->LevelIndex()) {
  // Called from a constructor, so this class's version runs even if a derived class overrides it.
  CreateEditedLevels();
}

TdxBulletedListFormController::~TdxBulletedListFormController() = default;

void TdxBulletedListFormController::CreateEditedLevels() {
  FEditedLevels = std::make_unique<TdxListLevelCollection>();
  for (int32_t i = 0; i < FSourceLevels->Count(); ++i) {
    auto* source = dynamic_cast<TdxListLevel*>(FSourceLevels->GetItem(i));
    // Each source level gets a counterpart, left at its initial values if the source is of another
    // class, so an index means the same level in both collections.
    auto level = std::make_unique<TdxListLevel>(FSourceLevels->GetItem(i)->DocumentModel());
    if (source)
      level->CopyFrom(source);
    FEditedLevels->Add(std::move(level));
  }
}

// The cast holds because CreateEditedLevels adds only TdxListLevel objects. After
// SetEditedLevelIndex the getters and setters below work on the newly chosen level; the index must
// lie within the collection.
TdxListLevel* TdxBulletedListFormController::EditedLevel() const {
  return static_cast<TdxListLevel*>(FEditedLevels->GetItem(FEditedLevelIndex));
}

// Writes back all levels, not just the current one, since several may have been edited by changing
// the index. Without this call the source levels stay as they were.
void TdxBulletedListFormController::ApplyChanges() {
  for (int32_t i = 0; i < FEditedLevels->Count() && i < FSourceLevels->Count(); ++i)
    if (auto* target = dynamic_cast<TdxListLevel*>(FSourceLevels->GetItem(i)))
      target->CopyFrom(static_cast<TdxListLevel*>(FEditedLevels->GetItem(i)));
}

String TdxBulletedListFormController::DisplayFormat() const {
  return EditedLevel()->ListLevelProperties()->DisplayFormatString();
}

void TdxBulletedListFormController::SetDisplayFormat(const String& AValue) {
  EditedLevel()->ListLevelProperties()->SetDisplayFormatString(AValue);
}

// This is the edited level's own object: changes made through it need no setter, and after a
// change of level it has to be fetched again.
TdxCharacterProperties* TdxBulletedListFormController::CharacterProperties() const {
  return EditedLevel()->CharacterProperties();
}

int32_t TdxBulletedListFormController::LeftIndent() const {
  return EditedLevel()->ParagraphProperties()->LeftIndent();
}

void TdxBulletedListFormController::SetLeftIndent(int32_t AValue) {
  EditedLevel()->ParagraphProperties()->SetLeftIndent(AValue);
}

int32_t TdxBulletedListFormController::FirstLineIndent() const {
  return EditedLevel()->ParagraphProperties()->FirstLineIndent();
}

void TdxBulletedListFormController::SetFirstLineIndent(int32_t AValue) {
  EditedLevel()->ParagraphProperties()->SetFirstLineIndent(AValue);
}

TdxRichEditParagraphFirstLineIndent TdxBulletedListFormController::FirstLineIndentType() const {
  return EditedLevel()->ParagraphProperties()->FirstLineIndentType();
}

void TdxBulletedListFormController::SetFirstLineIndentType(
    TdxRichEditParagraphFirstLineIndent AValue) {
  EditedLevel()->ParagraphProperties()->SetFirstLineIndentType(AValue);
}

void TdxBulletedListFormController::AssignControllerIndentValues(std::optional<int32_t> AAlign,
                                                                 std::optional<int32_t> AIndent) {
  if (!AAlign || !AIndent)
    return;
  SetLeftIndent(*AIndent);
  // The sign picks the type. Align 360 and indent 720 give a left indent of 720 with a hanging
  // first line of 360; align 720 and indent 360 give a left indent of 360 with an indented first
  // line of 360.
  const int32_t difference = *AIndent - *AAlign;
  // The type first: setting it clears the indent.
  if (difference > 0) {
    SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
    SetFirstLineIndent(difference);
  } else if (difference < 0) {
    SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
    SetFirstLineIndent(-difference);
  } else {
    SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
    SetFirstLineIndent(0);
  }
}

TdxSimpleNumberingListController::TdxSimpleNumberingListController(
    TdxSimpleNumberingListFormControllerParameters* AParameters)
    : TdxBulletedListFormController(AParameters) {
  // Has to follow the base constructor, which makes the copy; the given number replaces the start
  // copied from the source.
  SetStart(AParameters->StartNumber());
}

TdxRichEditNumberingFormat TdxSimpleNumberingListController::Format() const {
  return EditedLevel()->ListLevelProperties()->Format();
}

void TdxSimpleNumberingListController::SetFormat(TdxRichEditNumberingFormat AValue) {
  EditedLevel()->ListLevelProperties()->SetFormat(AValue);
}

int32_t TdxSimpleNumberingListController::Start() const {
  return EditedLevel()->ListLevelProperties()->Start();
}

void TdxSimpleNumberingListController::SetStart(int32_t AValue) {
  EditedLevel()->ListLevelProperties()->SetStart(AValue);
}

TdxListNumberAlignment TdxSimpleNumberingListController::Alignment() const {
  return EditedLevel()->ListLevelProperties()->Alignment();
}

void TdxSimpleNumberingListController::SetAlignment(TdxListNumberAlignment AValue) {
  EditedLevel()->ListLevelProperties()->SetAlignment(AValue);
}

Char TdxMultiLevelNumberingListFormController::Separator() const {
  return EditedLevel()->ListLevelProperties()->Separator();
}

// Affects the edited level alone; the other levels keep their own separators.
void TdxMultiLevelNumberingListFormController::SetSeparator(Char AValue) {
  EditedLevel()->ListLevelProperties()->SetSeparator(AValue);
}

} // namespace zendrel
