/*
 * Puts selected paragraphs into numbering lists, takes them out, changes their level and shifts a
 * list's indents. The selection becomes paragraph intervals, which ChangeModel hands to
 * ModifyParagraphIntervals; that walks them range by range or, in the insert commands, treats them
 * together. An insert keeps a fixed order: old numbering off, list chosen, text starts measured on
 * the layout, levels derived from them, leading white space deleted, numbering added. FTextStarts
 * and FParagraphsLevelIndex carry results between these steps, keyed by paragraph index. The
 * toggles choose between deleting and inserting by the state's Checked flag.
 */
#include "engine/commands/NumberingListCommands.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CustomMark.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/server/DocumentServer.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- TdxNumberingListCommandBase --------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxNumberingListCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::PageArea;
}

TdxParagraph* TdxNumberingListCommandBase::ParagraphAt(int32_t AIndex) const {
  return static_cast<TdxParagraph*>(ActivePieceTable()->Paragraphs()->GetItem(AIndex));
}

// Gives one interval of paragraph indexes, both ends included, for each selection item. Intervals
// are not merged, so two items inside one paragraph give the same interval twice.
TdxParagraphIntervalList TdxNumberingListCommandBase::SelectedIntervals() {
  TdxParagraphIntervalList result;
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelectionItems* items = DocumentModel()->Selection()->Items();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = (*items)[i];
    const int32_t start = item->NormalizedStart();
    // The end is cut to the document's end before the paragraph lookup, which needs a position
    // inside the text.
    int32_t end = std::min(item->NormalizedEnd(), pieceTable->DocumentEndLogPosition());
    const int32_t first = pieceTable->FindParagraphIndex(start);
    int32_t last = pieceTable->FindParagraphIndex(end);
    // A selection ending at a paragraph's start leaves that paragraph out.
    if (end > start && last > first && ParagraphAt(last)->LogPosition() == end)
      --last;
    // With paragraphs starting at 0, 10 and 20, a selection from 4 to 20 gives the interval 0 to
    // 1. A bare caret at 10 still gives paragraph 1, because the exclusion above needs a selection
    // that is not empty.
    result.push_back({first, last});
  }
  // ObtainListIndex takes the first interval's start and the last one's end as the bounds of the
  // whole selection, so the order by start matters.
  std::sort(result.begin(), result.end(),
            [](const TdxParagraphInterval& A, const TdxParagraphInterval& B) {
              return A.FStart < B.FStart;
            });
  return result;
}

void TdxNumberingListCommandBase::ChangeModel() {
  // Cleared on every way out, an exception included: level indexes left over from one run would
  // number the wrong paragraphs when the same command object runs again.
  ScopeClose clear([this] { FParagraphsLevelIndex.clear(); });
  ModifyParagraphIntervals(SelectedIntervals());
}

// The default treats each interval on its own. The insert commands override it because one list
// and one set of levels must be chosen for all intervals together.
void TdxNumberingListCommandBase::ModifyParagraphIntervals(
    const TdxParagraphIntervalList& AIntervals) {
  for (const TdxParagraphInterval& interval : AIntervals)
    ModifyParagraphRange(interval.FStart, interval.FEnd);
}

void TdxNumberingListCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  // A control that can't be edited only disables the command; it stays visible.
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// ---- Delete and level commands -----------------------------------------------------

void TdxDeleteNumerationFromParagraphCommand::ModifyParagraphRange(int32_t AFirst, int32_t ALast) {
  for (int32_t i = AFirst; i <= ALast; ++i)
    if (ParagraphAt(i)->IsInList())
      ActivePieceTable()->DeleteNumerationFromParagraph(ParagraphAt(i));
}

void TdxChangeNumerationLevelCommandBase::ModifyParagraphRange(int32_t AFirst, int32_t ALast) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  for (int32_t i = AFirst; i <= ALast; ++i) {
    TdxParagraph* paragraph = ParagraphAt(i);
    if (!paragraph->IsInList())
      continue;
    // The new level is checked before anything is touched, so a paragraph already at the edge
    // keeps its numbering as it is: level 0 with a delta of -1 gives -1 and is passed over.
    const int32_t level = paragraph->GetListLevelIndex() + LevelDelta();
    if (level < 0 || level >= ListLevelCount)
      continue;
    // Read the list index before the numbering is removed; the paragraph is put back into the same
    // list, only at another level.
    const int32_t list = paragraph->GetNumberingListIndex();
    pieceTable->RemoveNumberingFromParagraph(paragraph);
    // The paragraph's own left and first line indents are dropped, so that the indents of its new
    // list level show instead.
    paragraph->ParagraphProperties()->ResetUse(TdxUsedParagraphFormattingOptions{
        TdxRichEditUsedParagraphFormattingOption::UseLeftIndent,
        TdxRichEditUsedParagraphFormattingOption::UseFirstLineIndent});
    pieceTable->AddNumberingListToParagraph(paragraph, list, level);
  }
}

// ---- Insert commands -------------------------------------------------------------

TdxRichEditNumberingType TdxInsertMultiLevelListCommand::GetListType() const {
  return TdxRichEditNumberingType::MultiLevel;
}

TdxRichEditNumberingType TdxInsertSimpleListCommand::GetListType() const {
  return TdxRichEditNumberingType::Simple;
}

TdxRichEditNumberingType TdxInsertBulletListCommand::GetListType() const {
  return TdxRichEditNumberingType::Bullet;
}

// Templates come from the server's template model when the inner control is such a server and has
// one, otherwise from the document itself. The index found by type is kept in FTemplateListIndex,
// so later calls skip the search; an index past the end of the collection raises.
TdxAbstractNumberingList* TdxInsertMultiLevelListCommand::TemplateList() {
  auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(InnerControl());
  TdxDocumentModel* templates = server ? server->DocumentModelTemplate() : DocumentModel();
  if (!templates)
    templates = DocumentModel();
  TdxAbstractNumberingListCollection* lists = templates->AbstractNumberingLists();
  if (FTemplateListIndex < 0)
    FTemplateListIndex = TdxNumberingListHelper::GetAbstractListIndexByType(lists, GetListType());
  if (FTemplateListIndex >= lists->Count())
    RaiseInvalidArgumentInt(u"ATemplateListIndex", FTemplateListIndex);
  return (*lists)[FTemplateListIndex];
}

void TdxInsertMultiLevelListCommand::ForceExecute(IdxCommandUIState* AState) {
  // A missing template raises before anything changes; the old numbering
  // and the new one are one undo step.
  TemplateList();
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxNumberingListCommandBase::ForceExecute(AState);
}

void TdxInsertMultiLevelListCommand::BeforeUpdate() {
  // The old numbering goes in its own model update, so that the levels are
  // measured on the paragraphs' own indents.
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([model] { model->EndUpdate(); });
  FFormerLevels.clear();
  for (const TdxParagraphInterval& interval : SelectedIntervals())
    for (int32_t i = interval.FStart; i <= interval.FEnd; ++i)
      if (ParagraphAt(i)->IsInList()) {
        // The level is noted before the numbering goes, since it can't be read afterwards.
        // TdxInsertListFormCommand looks it up again when it has to keep the levels.
        FFormerLevels[i] = ParagraphAt(i)->GetListLevelIndex();
        ActivePieceTable()->DeleteNumerationFromParagraph(ParagraphAt(i));
      }
}

// Measures, on the paragraph's first laid-out row, how far the text stands from the left edge of
// its column or cell and how many white space characters precede it. Without a view, a row, a
// column or boxes it returns the default result. The indent is in layout units.
TdxInsertMultiLevelListCommand::TTextStart
TdxInsertMultiLevelListCommand::FindTextStart(TdxParagraph* AParagraph) {
  TTextStart result;
  TdxRichEditView* view = ActiveView();
  if (!view)
    return result;
  std::unique_ptr<TdxDocumentLayoutPosition> position =
      view->DocumentLayout()->CreateLayoutPosition(ActivePieceTable(), AParagraph->LogPosition(),
                                                   -1);
  if (!position->Update(view->DocumentLayout()->Pages(), TdxDocumentLayoutDetailsLevel::Row) ||
      !position->Row() || !position->Column())
    return result;
  TdxRow* row = position->Row();
  const TdxBoxCollection* boxes = row->Boxes();
  if (boxes->Count() == 0)
    return result;
  int32_t index = 0;
  while (index < boxes->Count() && !boxes->GetItem(index)->IsNotWhiteSpaceBox())
    ++index;
  // A row with no other box than white space is measured from its first box: the indent is then
  // that of the row itself, and no leading white space is counted.
  if (index == boxes->Count())
    index = 0;
  TdxBox* first = boxes->GetItem(0);
  TdxBox* text = boxes->GetItem(index);
  result.Found = true;
  result.OnlyWhiteSpace = dynamic_cast<TdxParagraphMarkBox*>(text) != nullptr;
  // In a table cell the text starts from the cell's text area, wherever the
  // cell sits in the column.
  const TdxTableCellViewInfo* cell = row->GetCellViewInfo();
  const int32_t columnLeft = cell ? cell->TextLeft() : position->Column()->Bounds().Left;
  // The row's offset in the column plus the text's offset in the row. With the column at 100, the
  // row and its first box at 120 and the text box at 150, the indent is 20 + 30 = 50.
  result.Indent = row->Bounds().Left - columnLeft + text->Bounds().Left - first->Bounds().Left;
  // The white space before the text, as characters from the paragraph
  // start (the boxes lie on the paragraph's first row).
  if (!result.OnlyWhiteSpace && index > 0) {
    // The box knows its start as a run and an offset in it, so it is turned into a document
    // position first. In a paragraph starting at 40, text at offset 3 of a run that also starts at
    // 40 has 3 characters of white space before it.
    const TdxFormatterPosition start = text->StartPos();
    result.LeadingWhiteSpace =
        TdxDocumentModelPosition::FromRunStart(ActivePieceTable(), start.RunIndex).LogPosition() +
        start.Offset - AParagraph->LogPosition();
  }
  return result;
}

std::unique_ptr<TdxNumberingListIndexCalculator>
TdxInsertMultiLevelListCommand::CreateListIndexCalculator() {
  TdxDocumentModel* model = DocumentModel();
  return model->CommandsCreationStrategy()->CreateNumberingListIndexCalculator(model,
                                                                               GetListType());
}

// Decides once for the whole selection whether an existing list goes on or a new one is made from
// the template. AIntervals must not be empty and must be sorted. A negative index from the
// calculator means there is no list to continue; the nesting level is only asked for when there is
// one.
void TdxInsertMultiLevelListCommand::ObtainListIndex(const TdxParagraphIntervalList& AIntervals) {
  std::unique_ptr<TdxNumberingListIndexCalculator> calculator = CreateListIndexCalculator();
  FListIndex = calculator->GetListIndex(AIntervals.front().FStart, AIntervals.back().FEnd);
  FContinueList = FListIndex >= 0;
  FNestingLevel = FContinueList ? calculator->NestingLevel() : 0;
  if (!FContinueList)
    FListIndex = calculator->CreateNewList(TemplateList());
}

// Picks the first level whose first line starts at or beyond AIndent, which is in model units.
// With levels at left 720 and 1440, both hanging by 360, the first lines start at 360 and 1080, so
// an indent of 500 gives level 1. An indent beyond all levels gets the last one.
int32_t TdxInsertMultiLevelListCommand::FindLevelIndexByIndent(int32_t AIndent,
                                                               int32_t AListIndex) {
  TdxNumberingList* list = DocumentModel()->NumberingLists()->GetItem(AListIndex);
  TdxListLevelCollection* levels = list->Levels();
  for (int32_t i = 0; i < levels->Count(); ++i) {
    TdxParagraphProperties* properties = levels->GetItem(i)->ParagraphProperties();
    int32_t position = properties->LeftIndent();
    if (properties->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
      position -= properties->FirstLineIndent();
    if (position >= AIndent)
      return i;
  }
  return levels->Count() - 1;
}

// A nesting level other than 0, found with the list being continued, goes for every paragraph
// whatever its indent. Otherwise the measured indent decides, converted from layout to model units
// because the list levels store theirs in model units.
int32_t TdxInsertMultiLevelListCommand::CalculateLevelIndex(TdxParagraph*, int32_t AIndent) {
  if (FNestingLevel != 0)
    return FNestingLevel;
  return FindLevelIndexByIndent(
      DocumentModel()->ToDocumentLayoutUnitConverter()->ToModelUnits(AIndent), FListIndex);
}

// Reads FTextStarts, so the paragraphs must have been measured before.
bool TdxInsertMultiLevelListCommand::IsListed(const TdxParagraphInterval& AInterval,
                                              int32_t AIndex) {
  // Only white space: listed only alone, or first and not empty.
  return !FTextStarts[AIndex].OnlyWhiteSpace || AInterval.FStart == AInterval.FEnd ||
         (AIndex == AInterval.FStart && ParagraphAt(AIndex)->Length() > 1);
}

void TdxInsertMultiLevelListCommand::CalculateLevelIndexes(
    const TdxParagraphIntervalList& AIntervals) {
  for (const TdxParagraphInterval& interval : AIntervals)
    for (int32_t i = interval.FStart; i <= interval.FEnd; ++i) {
      if (!IsListed(interval, i))
        continue;
      // A paragraph that isn't listed gets no entry at all, and without an entry it is neither
      // numbered nor stripped of its leading white space.
      FParagraphsLevelIndex[i] = CalculateLevelIndex(ParagraphAt(i), FTextStarts[i].Indent);
    }
}

// Gives all paragraphs level 0 unless their indents differ by at least one level step, in which
// case each gets a level by its indent. A new list whose level 0 isn't already at the paragraphs'
// indent also has its levels moved.
void TdxInsertSimpleListCommand::CalculateLevelIndexes(const TdxParagraphIntervalList& AIntervals) {
  TdxNumberingList* list = DocumentModel()->NumberingLists()->GetItem(FListIndex);
  TdxListLevelCollection* levels = list->Levels();
  const int32_t levelStep = levels->GetItem(1)->ParagraphProperties()->LeftIndent() -
                            levels->GetItem(0)->ParagraphProperties()->LeftIndent();
  int32_t smallest = MaxInt, largest = MinInt, count = 0;
  for (const TdxParagraphInterval& interval : AIntervals)
    for (int32_t i = interval.FStart; i <= interval.FEnd; ++i) {
      if (!IsListed(interval, i))
        continue;
      smallest = std::min(smallest, FTextStarts[i].Indent);
      largest = std::max(largest, FTextStarts[i].Indent);
      ++count;
    }
  // With fewer than two listed paragraphs there is nothing to compare, and with none the two
  // extremes still hold their starting values, whose difference would overflow.
  const int32_t spread =
      count > 1 ? DocumentModel()->ToDocumentLayoutUnitConverter()->ToModelUnits(largest - smallest)
                : 0;
  // With levels at 720 and 1440 the step is 720: indents of 0 and 800 spread by 800 and are taken
  // as separate levels, while 0 and 300 all go to level 0.
  if (spread >= levelStep) {
    TdxInsertMultiLevelListCommand::CalculateLevelIndexes(AIntervals);
    return;
  }
  for (const TdxParagraphInterval& interval : AIntervals) {
    for (int32_t i = interval.FStart; i <= interval.FEnd; ++i)
      if (IsListed(interval, i))
        FParagraphsLevelIndex[i] = 0;
    // A continued list already has paragraphs elsewhere in the document, so its indents are left
    // alone.
    if (FContinueList)
      continue;
    // The list moves to the paragraphs' own indent.
    const int32_t indent = ParagraphAt(interval.FStart)->LeftIndent();
    if (levels->GetItem(0)->ParagraphProperties()->LeftIndent() == indent)
      continue;
    TdxAbstractNumberingList* abstract = list->AbstractNumberingList();
    for (int32_t level = 0; level < abstract->Levels()->Count(); ++level) {
      TdxAbstractListLevel* item = abstract->Levels()->GetItem(level);
      const int32_t left = item->ParagraphProperties()->LeftIndent();
      // The old left indent is stored before it is overwritten. Every level grows by the same
      // amount, which keeps the distances between them: with an indent of 300, levels at 720 and
      // 1440 move to 1020 and 1740.
      item->ListLevelProperties()->SetOriginalLeftIndent(left);
      item->ParagraphProperties()->SetLeftIndent(left + indent);
    }
  }
}

void TdxInsertMultiLevelListCommand::ModifyParagraphIntervals(
    const TdxParagraphIntervalList& AIntervals) {
  if (AIntervals.empty())
    return;
  // The text starts are read from the laid-out rows, so the layout of the selection has to be
  // complete before they are measured.
  if (TdxRichEditView* view = ActiveView())
    view->EnsureFormattingCompleteForSelection();
  ObtainListIndex(AIntervals);
  FTextStarts.clear();
  {
    TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
    // All paragraphs are measured before any of them changes, because deleting white space or
    // adding numbering would move the text that is still to be measured.
    for (const TdxParagraphInterval& interval : AIntervals)
      for (int32_t i = interval.FStart; i <= interval.FEnd; ++i)
        FTextStarts[i] = FindTextStart(ParagraphAt(i));
  }
  CalculateLevelIndexes(AIntervals);
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Leading white space goes first, from the last paragraph back, so the
  // indexes before stay valid.
  for (auto it = FTextStarts.rbegin(); it != FTextStarts.rend(); ++it)
    if (it->second.LeadingWhiteSpace > 0 && FParagraphsLevelIndex.count(it->first))
      pieceTable->DeleteContent(ParagraphAt(it->first)->LogPosition(), it->second.LeadingWhiteSpace,
                                false);
  for (const auto& [index, level] : FParagraphsLevelIndex) {
    TdxParagraph* paragraph = ParagraphAt(index);
    // Paragraphs in a cell that merely continues a vertical merge stay without numbering.
    if (TdxTableCell* cell = paragraph->GetCell())
      if (cell->VerticalMerging() == TdxMergingState::Continue)
        continue;
    pieceTable->AddNumberingListToParagraph(paragraph, FListIndex, level);
    paragraph->ParagraphProperties()->ResetUse(TdxUsedParagraphFormattingOptions{
        TdxRichEditUsedParagraphFormattingOption::UseLeftIndent,
        TdxRichEditUsedParagraphFormattingOption::UseFirstLineIndent});
  }
  FTextStarts.clear();
}

// True when every paragraph touched by the selection is in a list and its level's type is this
// command's own; one plain paragraph is enough for false. As in SelectedIntervals, a paragraph at
// whose start the selection ends doesn't count. The toggles take the result as the sign to remove
// the numbering.
bool TdxInsertMultiLevelListCommand::IsChecked() {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t start = pieceTable->FindParagraphIndex(selection->NormalizedStart());
  const int32_t endPosition =
      std::min(selection->NormalizedEnd(), pieceTable->DocumentEndLogPosition());
  int32_t end = pieceTable->FindParagraphIndex(endPosition);
  if (selection->Length() > 0 && end > start && ParagraphAt(end)->LogPosition() == endPosition)
    --end;
  for (int32_t i = start; i <= end; ++i) {
    TdxParagraph* paragraph = ParagraphAt(i);
    if (!paragraph->IsInList())
      return false;
    TdxNumberingList* list =
        DocumentModel()->NumberingLists()->GetItem(paragraph->GetNumberingListIndex());
    const bool bullet = TdxNumberingListHelper::IsBulletLevel(
        list->Levels()->GetItem(paragraph->GetListLevelIndex()));
    const TdxRichEditNumberingType type =
        bullet ? TdxRichEditNumberingType::Bullet : TdxRichEditNumberingType::Simple;
    if (type != GetListType())
      return false;
  }
  return true;
}

void TdxInsertMultiLevelListCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxNumberingListCommandBase::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->Numbering()->MultiLevel(), AState->Enabled());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
  AState->SetChecked(IsChecked());
}

// The restrictions add up along the class chain: the inherited call applies the multilevel
// capability first, then the simple one is applied here, and the bullet command adds its own after
// both.
void TdxInsertSimpleListCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertMultiLevelListCommand::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->Numbering()->Simple());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxInsertBulletListCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertSimpleListCommand::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->Numbering()->Bulleted());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// ---- The numbering dialog's list -----------------------------------------------------

TdxAbstractNumberingList* TdxInsertListFormCommand::TemplateList() {
  if (!FList)
    RaiseInvalidArgumentObject(u"AList", nullptr);
  return FList;
}

// The list chosen in the dialog always makes a new list and never continues one. The nesting level
// is set to 0 so that the inherited CalculateLevelIndex goes by indent.
void TdxInsertListFormCommand::ObtainListIndex(const TdxParagraphIntervalList&) {
  FListIndex = CreateListIndexCalculator()->CreateNewList(TemplateList());
  FContinueList = false;
  FNestingLevel = 0;
}

// ChangeLevelIndex gives every paragraph the same level, forced into the valid range, so -1
// becomes 0. KeepLevelIndex uses the level noted in BeforeUpdate; a paragraph that had no
// numbering then falls through to the choice by indent.
int32_t TdxInsertListFormCommand::CalculateLevelIndex(TdxParagraph* AParagraph, int32_t AIndent) {
  switch (FMode) {
  case TdxInsertListMode::ChangeLevelIndex:
    return std::clamp(FLevelIndex, 0, ListLevelCount - 1);
  case TdxInsertListMode::KeepLevelIndex: {
    const auto former = FFormerLevels.find(AParagraph->Index());
    if (former != FFormerLevels.end())
      return former->second;
    break;
  }
  case TdxInsertListMode::CalculateLevelIndexByIndent:
    break;
  }
  return TdxInsertMultiLevelListCommand::CalculateLevelIndex(AParagraph, AIndent);
}

// ---- Toggles ------------------------------------------------------------------------

TdxToggleListCommandBase::TdxToggleListCommandBase(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl),
      FDeleteNumerationCommand(
          std::make_unique<TdxDeleteNumerationFromParagraphCommand>(AControl)) {}

TdxToggleListCommandBase::~TdxToggleListCommandBase() = default;

// The insert command sets the state, so its Checked flag tells whether the selection already has
// this kind of list.
void TdxToggleListCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  GetInsertNumerationCommand()->UpdateUIState(AState);
}

// Relies on AState having been through UpdateUIState for the current selection, as Checked alone
// decides between removing and inserting.
void TdxToggleListCommandBase::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  ScopeClose notifyEnd([&] { NotifyEndCommandExecution(AState); });
  if (AState->Checked())
    FDeleteNumerationCommand->ForceExecute(AState);
  else
    GetInsertNumerationCommand()->ForceExecute(AState);
}

// ---- List indents ----------------------------------------------------------------

int32_t TdxNumerationParagraphIndentCommandBase::GetFirstLinePosition(
    int32_t ALeft, int32_t AFirstLine, TdxRichEditParagraphFirstLineIndent AType) {
  // Only a hanging indent moves the first line away from the left indent: left 720 with hanging
  // 360 gives 360. Any other type gives the left indent itself.
  return AType == TdxRichEditParagraphFirstLineIndent::Hanging ? ALeft - AFirstLine : ALeft;
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxNumerationParagraphIndentCommandBase::CreateModifier(IdxCommandUIState*) {
  // These commands shift the list's levels in ModifyDocumentCore instead of changing a paragraph
  // property, so there is no modifier to give.
  RaiseInternalError();
}

// Finds the next or previous stop from where level 0 of the start paragraph's list begins, and
// moves the whole list by that distance. If the start paragraph is in no list, no indent changes.
void TdxNumerationParagraphIndentCommandBase::ModifyDocumentCore(IdxCommandUIState*) {
  TdxParagraph* start = StartParagraph();
  if (Increments() && start->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
    FTabsList.push_back(start->LeftIndent() + start->FirstLineIndent());
  FillTabsList();
  if (!start->IsInList())
    return;
  TdxNumberingList* list =
      DocumentModel()->NumberingLists()->GetItem(start->GetNumberingListIndex());
  TdxParagraphProperties* level = list->Levels()->GetItem(0)->ParagraphProperties();
  const int32_t position = GetFirstLinePosition(level->LeftIndent(), level->FirstLineIndent(),
                                                level->FirstLineIndentType());
  int32_t newPosition = position;
  if (Increments()) {
    const int32_t step = NextTabStep(position);
    const int32_t stop = NextStop(position);
    // The nearer of the two wins, and a stop equal to the position counts as none. From 360, a
    // default step at 720 and a tab stop at 500 give 500; with the tab stop at 900 the result is
    // 720.
    newPosition = step < stop || stop == position ? step : stop;
  } else {
    const int32_t step = PrevTabStep(position);
    const int32_t stop = PrevStop(position);
    // The mirror case takes the larger value, the nearer one on the way left: from 1000, a step at
    // 720 and a stop at 850 give 850.
    newPosition = stop < step || stop == position ? step : stop;
  }
  ShiftListLevels(list, position, newPosition);
}

// Moves the levels of the abstract list by the distance between the two positions, from level 0
// on, and may stop early.
void TdxNumerationParagraphIndentCommandBase::ShiftListLevels(TdxNumberingList* AList,
                                                              int32_t AOldPosition,
                                                              int32_t ANewPosition) {
  const int32_t delta = ANewPosition - AOldPosition;
  TdxListLevelCollection* levels = AList->AbstractNumberingList()->Levels();
  for (int32_t i = 0; i < levels->Count(); ++i) {
    TdxParagraphProperties* properties = levels->GetItem(i)->ParagraphProperties();
    int32_t value = delta + properties->LeftIndent();
    // A left indent can't go below zero, so the shift ends at the first level where it would: left
    // 300 moved by -360 gives -60. Levels after it stay where they are.
    if (value < 0)
      break;
    // A hanging first line must not start left of zero, so the left indent stays at least as large
    // as the hang: left 720 with hanging 360, moved by -500, gives 220 and is raised to 360.
    if (properties->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
      value = std::max(value, properties->FirstLineIndent());
    // When level 0 can't move, the deeper levels must not move either, or they would close up on
    // it. Left 360 with hanging 360, moved by -100, is raised back to 360 and ends the loop here.
    if (i == 0 && value == properties->LeftIndent())
      break;
    properties->SetLeftIndent(value);
  }
}

} // namespace zendrel
