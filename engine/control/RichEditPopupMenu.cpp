/*
 * Builds the editor's context menu out of commands and runs the one that is picked. Popup clears
 * the last menu, has PopulateMenu fill it again for the current selection, and shows it through
 * the adapter. Command items pass through AddCommandMenuItem, which stores the command in
 * FCommands and gives the adapter its index as a tag; ExecuteMenuCommand turns the tag back into
 * the command. The content menu chooses the groups and their order, while the UI state of a
 * command decides whether its item appears, so the table and floating-object groups make no check
 * of the selection themselves.
 */
#include "engine/control/RichEditPopupMenu.h"

#include <algorithm>
#include <array>

#include "engine/base/Messages.h"
#include "engine/commands/AIMenuCommands.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/FloatingObjectCommands.h"
#include "engine/commands/InsertTableRowCommands.h"
#include "engine/commands/SpellingCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/control/spelling/SpellCheckerCore.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "platform/desktop/AICommands.h"

namespace zendrel {

using TId = TdxRichEditCommandId;

namespace {

// The strip of the menu's images, in order.
constexpr std::array<TId, 48> GPopupMenuImages = {
    TId::UpdateField,
    TId::ToggleFieldCodes,
    TId::CutSelection,
    TId::CopySelection,
    TId::PasteSelection,
    TId::ToggleTableAutoFitContents,
    TId::ToggleTableAutoFitWindow,
    TId::ToggleTableFixedColumnWidth,
    TId::MergeTableElement,
    TId::ShowSplitTableCellsFormMenuItem,
    TId::ShowTablePropertiesFormMenuItem,
    TId::InsertTableColumnToTheLeft,
    TId::InsertTableColumnToTheRight,
    TId::InsertTableRowAbove,
    TId::InsertTableRowBelow,
    TId::ShowInsertTableCellsForm,
    TId::ToggleTableCellsTopLeftAlignment,
    TId::ToggleTableCellsTopCenterAlignment,
    TId::ToggleTableCellsTopRightAlignment,
    TId::ToggleTableCellsMiddleLeftAlignment,
    TId::ToggleTableCellsMiddleCenterAlignment,
    TId::ToggleTableCellsMiddleRightAlignment,
    TId::ToggleTableCellsBottomLeftAlignment,
    TId::ToggleTableCellsBottomCenterAlignment,
    TId::ToggleTableCellsBottomRightAlignment,
    TId::IncreaseIndent,
    TId::DecreaseIndent,
    TId::ShowFontForm,
    TId::ShowParagraphForm,
    TId::ShowNumberingListForm,
    TId::ShowFloatingObjectLayoutOptionsForm,
    TId::CreateBookmark,
    TId::CreateHyperlink,
    TId::EditHyperlink,
    TId::RemoveHyperlink,
    TId::SetFloatingObjectSquareTextWrapType,
    TId::SetFloatingObjectTightTextWrapType,
    TId::SetFloatingObjectThroughTextWrapType,
    TId::SetFloatingObjectTopAndBottomTextWrapType,
    TId::SetFloatingObjectBehindTextWrapType,
    TId::SetFloatingObjectInFrontOfTextWrapType,
    TId::FloatingObjectBringToFront,
    TId::FloatingObjectBringForward,
    TId::FloatingObjectBringInFrontOfText,
    TId::FloatingObjectSendToBack,
    TId::FloatingObjectSendBackward,
    TId::FloatingObjectSendBehindText,
    TId::AI,
};

} // namespace

// The heads of the floating-object submenus: the ribbon's drop-down heads,
// shown only while they are enabled.
#define ZENDREL_FLOATING_OBJECT_MENU_COMMAND(AClass, ABase)                                        \
  class AClass : public ABase {                                                                    \
  public:                                                                                          \
    explicit AClass(IdxRichEditControl* AControl) : ABase(AControl) { SetHideDisabled(true); }     \
  };
// When a head is disabled, AddCommandMenuItem finds it not visible and returns NoItem, and
// AddCommandSubMenu then leaves out the whole submenu instead of showing a grey head.
ZENDREL_FLOATING_OBJECT_MENU_COMMAND(TdxChangeFloatingObjectTextWrapTypeMenuCommand,
                                     TdxChangeFloatingObjectTextWrapTypeCommand)
ZENDREL_FLOATING_OBJECT_MENU_COMMAND(TdxFloatingObjectBringForwardMenuCommand,
                                     TdxFloatingObjectBringForwardPlaceholderCommand)
ZENDREL_FLOATING_OBJECT_MENU_COMMAND(TdxFloatingObjectSendBackwardMenuCommand,
                                     TdxFloatingObjectSendBackwardPlaceholderCommand)
#undef ZENDREL_FLOATING_OBJECT_MENU_COMMAND

// ---- Custom menu ----------------------------------------------------------------------------

TdxRichEditCustomPopupMenu::TdxRichEditCustomPopupMenu(
    TdxInnerRichEditControl* AControl, std::unique_ptr<IdxPopupMenuAdapter> AAdapter)
    : FControl(AControl), FAdapter(std::move(AAdapter)) {}

// The adapter goes first because its items hold tags that point into FCommands. Doing both steps
// here keeps that order whatever the order in which the members are declared.
TdxRichEditCustomPopupMenu::~TdxRichEditCustomPopupMenu() {
  FAdapter.reset();
  FCommands.clear();
}

// The index is the command's position in GPopupMenuImages, so UpdateField gives 0, CutSelection
// gives 2 and AI gives 47. An identifier that is not in the table, such as OpenHyperlink, gives
// -1. An entry added in the middle shifts the images of all that follow unless the strip changes
// with it.
int32_t TdxRichEditCustomPopupMenu::GetImageIndex(TdxRichEditCommandId AId) {
  auto found = std::find(GPopupMenuImages.begin(), GPopupMenuImages.end(), AId);
  return found == GPopupMenuImages.end() ? -1
                                         : static_cast<int32_t>(found - GPopupMenuImages.begin());
}

// The menu is built anew at each call, so captions and states match the moment it opens. The
// commands are kept after the adapter returns, so a tag that arrives later still finds its command
// until the next Initialize.
void TdxRichEditCustomPopupMenu::Popup(const TPoint& AScreenPoint) {
  Initialize();
  FAdapter->Popup(AScreenPoint);
}

// Items and commands are cleared together because tags start again at 0. An item left over from
// the last menu would run whichever new command had taken its index.
void TdxRichEditCustomPopupMenu::Initialize() {
  FAdapter->Clear();
  FCommands.clear();
  PopulateMenu();
}

// Tags outside the list are ignored: with 12 commands, 0 to 11 execute, while -1 and 12 do
// nothing.
void TdxRichEditCustomPopupMenu::ExecuteMenuCommand(int32_t ATag) {
  if (ATag >= 0 && ATag < static_cast<int32_t>(FCommands.size()))
    FCommands[ATag]->Execute();
}

TdxRichEditCustomPopupMenu::TItem TdxRichEditCustomPopupMenu::AddMenuItem(TdxRichEditCommandId AId,
                                                                          TItem AParent) {
  return AddCommandMenuItem(FControl->CreateCommand(AId), false, AParent, false);
}

TdxRichEditCustomPopupMenu::TItem
TdxRichEditCustomPopupMenu::AddMenuCheckItem(TdxRichEditCommandId AId, TItem AParent) {
  return AddCommandMenuItem(FControl->CreateCommand(AId), false, AParent, true);
}

TdxRichEditCustomPopupMenu::TItem TdxRichEditCustomPopupMenu::AddSubMenu(TdxRichEditCommandId AId,
                                                                         TItem AParent) {
  return AddCommandMenuItem(FControl->CreateCommand(AId), true, AParent, false);
}

TdxRichEditCustomPopupMenu::TItem
TdxRichEditCustomPopupMenu::AddCommandMenuItem(std::unique_ptr<TdxRichEditCommand> ACommand,
                                               bool AIsSubMenu, TItem AParent, bool AIsCheckItem) {
  // A null command is accepted and adds nothing, so callers can pass on the result of
  // CreateCommand without a test. NoItem stands for both this case and a hidden command, and a
  // caller that wants a submenu has to check for it before using the result as a parent.
  if (!ACommand)
    return NoItem;
  // The plain pointer outlives the move below, since the list then owns the same object, and
  // growth of the list moves the owning pointers but not the commands.
  TdxRichEditCommand* command = ACommand.get();
  // The tag is the index the command is about to receive, so it has to be read before push_back.
  const auto tag = static_cast<int32_t>(FCommands.size());
  FCommands.push_back(std::move(ACommand));
  std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
  command->UpdateUIState(state.get());
  // A hidden command stays in the list and keeps its tag. Tags therefore count commands and not
  // visible items: if the second of three is hidden, the two items shown carry 0 and 2.
  if (!state->Visible())
    return NoItem;
  const TItem item =
      FAdapter->AddItem(command->GetObjectMenuCaption(), GetImageIndex(command->GetId()),
                        state->Enabled(), tag, AParent, AIsSubMenu);
  // AddItem takes no check state, so the mark is set once the item exists.
  if (AIsCheckItem)
    FAdapter->SetChecked(item, state->Checked());
  return item;
}

void TdxRichEditCustomPopupMenu::AddCommandSubMenu(
    std::unique_ptr<TdxRichEditCommand> AHead, std::initializer_list<TdxRichEditCommandId> AItems) {
  const TItem head =
      AddCommandMenuItem(std::move(AHead), true, IdxPopupMenuAdapter::TopLevel, false);
  // Without a head there is no parent for the items, so their commands are not even created.
  if (head == NoItem)
    return;
  for (TdxRichEditCommandId id : AItems)
    AddMenuItem(id, head);
}

// ---- Content menu ---------------------------------------------------------------------------

TdxField* TdxRichEditContentPopupMenu::GetSelectedField(TdxInnerRichEditControl* AControl) {
  // Returns the single field that the selection stands for, or null if there is none or the choice
  // is unclear. It looks up a field index for the run at each end of the selection and then works
  // on the range of fields from i up to, but not including, j.
  TdxDocumentModel* model = AControl->DocumentModel();
  TdxSelection* selection = model->Selection();
  auto* pieceTable = static_cast<TdxPieceTable*>(selection->PieceTable());
  TdxFieldCollectionBase* fields = pieceTable->Fields();
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable,
                                                                     selection->NormalizedStart());
  const TdxDocumentModelPosition end =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable,
                                                                     selection->NormalizedEnd());
  int32_t i = pieceTable->FindFieldIndexByRunIndex(start.RunIndex());
  int32_t j = pieceTable->FindFieldIndexByRunIndex(end.RunIndex());
  // Both ends lie in the same field, which also covers a caret inside a field, where start and end
  // are equal.
  if (i == j && i >= 0)
    return fields->GetItem(i);
  // A negative result is the complement of the index where a field would be inserted, so -3
  // becomes 2. After this step i and j can be compared as plain positions in the collection.
  if (i < 0)
    i = ~i;
  if (j < 0)
    j = ~j;
  // The range is empty, so the one candidate left is a field hidden directly before the start.
  // That needs the start to be at the very beginning of its run, with at least one run before it.
  if (i == j) {
    // A field whose code the filter hides just before the position.
    if (start.LogPosition() != start.RunStartLogPosition() || start.RunIndex() == 0)
      return nullptr;
    TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
    int32_t run = start.RunIndex();
    // Steps back over the hidden runs. With the start in run 7, runs 5 and 6 hidden and run 4
    // visible, it stops at 5. Run 0 is not tested, because the loop ends at 1.
    while (run > 1 && !filter->IsRunVisible(run - 1))
      --run;
    if (run == start.RunIndex())
      return nullptr;
    // The hidden stretch counts only if a field begins exactly at its first run; hidden text that
    // starts in any other way gives null.
    for (int32_t k = 0; k < fields->Count(); ++k)
      if (fields->GetItem(k)->FirstRunIndex() == run)
        return fields->GetItem(k);
    return nullptr;
  }
  // Exactly one field in the range: i = 2 and j = 3 give field 2. The test against Count covers an
  // insertion index behind the last field.
  if (j == i + 1)
    return i < fields->Count() ? fields->GetItem(i) : nullptr;
  if (j < i + 1)
    return nullptr;
  // Several fields are accepted only if they nest in one outermost field, and that field is
  // returned. With i = 2 and j = 5, fields 2, 3 and 4 must share it; two separate fields side by
  // side give null.
  TdxField* top = nullptr;
  for (int32_t k = i; k < j && k < fields->Count(); ++k) {
    TdxField* field = fields->GetItem(k);
    // A field that has no top-level parent stands for itself, so an outer field and the fields
    // inside it compare as equal.
    TdxField* parent = field->GetTopLevelParent() ? field->GetTopLevelParent() : field;
    if (top && top != parent)
      return nullptr;
    top = parent;
  }
  return top;
}

bool TdxRichEditContentPopupMenu::AddFieldMenuItems() {
  TdxField* field = GetSelectedField(Control());
  // A field hidden by its parent is not what the user sees, so the items are offered for the
  // nearest ancestor that is not hidden in this way, or for the outermost one.
  while (field && field->HideByParent() && field->Parent())
    field = field->Parent();
  if (!field)
    return false;
  TdxPieceTable* pieceTable = Control()->DocumentModel()->ActivePieceTable();
  if (pieceTable->IsHyperlinkField(field)) {
    AddMenuItem(TId::EditHyperlink);
    AddMenuItem(TId::OpenHyperlink);
    AddMenuItem(TId::RemoveHyperlink);
  } else {
    AddMenuItem(TId::UpdateField);
    AddMenuItem(TId::ToggleFieldCodes);
  }
  // PopulateMenu uses the result for the separator after these items and for its choice between
  // the table-of-contents and hyperlink items.
  return true;
}

void TdxRichEditContentPopupMenu::AddSuggestionItems(const std::vector<String>& ASuggestions,
                                                     TItem AParent, bool AAutoCorrect) {
  IdxRichEditControl* control = Control()->InnerOwner()->GetRichEditControl();
  auto add = [&](const String& ASuggestion) {
    std::unique_ptr<TdxRichEditCommand> command =
        AAutoCorrect ? std::make_unique<TdxAutoCorrectMisspellingCommand>(control, ASuggestion)
                     : std::make_unique<TdxReplaceMisspellingCommand>(control, ASuggestion);
    AddCommandMenuItem(std::move(command), false, AParent, false);
  };
  // The plain list sits among other top-level items and is set apart from them; the AutoCorrect
  // list has a submenu to itself.
  if (!AAutoCorrect)
    Adapter()->AddSeparator(AParent);
  // Without a suggestion one item says there is none.
  if (ASuggestions.empty())
    add(String());
  for (const String& suggestion : ASuggestions)
    add(suggestion);
}

void TdxRichEditContentPopupMenu::AddSpellCheckerMenuItems() {
  TdxCustomSpellChecker* checker = RegisteredCustomSpellChecker();
  if (!checker)
    return;
  TdxDocumentModel* model = Control()->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxRichEditSpellCheckerManager* manager = pieceTable->SpellCheckerManager();
  if (!manager)
    return;
  int32_t errorStart = 0;
  int32_t errorEnd = 0;
  bool misspelling = false;
  {
    // The layout worker changes the intervals while it checks pages.
    TdxWorkThreadSuspension held(Control()->Formatter());
    // Only the start of the selection is looked up. The interval must not be used once the
    // suspension ends, so its bounds and its error type are copied into locals inside this block.
    TdxMisspelledInterval* interval =
        manager->MisspelledIntervals()->FindInterval(model->Selection()->NormalizedStart());
    if (!interval)
      return;
    errorStart = interval->Start();
    errorEnd = interval->End();
    misspelling = interval->ErrorType() == TdxSpellingError::seMisspelling;
  }
  // These flags say which items the checker wants offered. An item also needs its command to be
  // visible, so a set flag alone does not guarantee it.
  const TdxSpellCheckerPopupMenuItems items = checker->PopupMenuItems();
  std::vector<String> suggestions;
  if (misspelling) {
    TdxSpellCheckerRichEditControlTextController controller(Control());
    TdxSpellCheckerPositionRef start = controller.CreatePosition(errorStart);
    TdxSpellCheckerPositionRef end = controller.CreatePosition(errorEnd);
    suggestions = checker->GetSuggestions(controller.GetWord(start.get(), end.get()),
                                          checker->MaxSuggestionCount());
    // Cuts the list to the checker's limit: 8 suggestions with a limit of 5 leave 5. A negative
    // limit is raised to 0 first, since casting it to size_t directly would ask for an enormous
    // size.
    if (static_cast<int32_t>(suggestions.size()) > checker->MaxSuggestionCount())
      suggestions.resize(static_cast<size_t>(std::max(checker->MaxSuggestionCount(), 0)));
    if (items.Suggestions)
      AddSuggestionItems(suggestions, IdxPopupMenuAdapter::TopLevel, false);
    Adapter()->AddSeparator(IdxPopupMenuAdapter::TopLevel);
    if (items.Ignore)
      AddMenuItem(TId::IgnoreMisspelling);
    if (items.IgnoreAll)
      AddMenuItem(TId::IgnoreAllMisspellings);
    if (items.AddToDictionary)
      AddMenuItem(TId::AddWordToDictionary);
  } else {
    // Any other kind of error has no replacement words, so it gets no suggestions and no
    // dictionary items, only deletion and ignoring.
    if (items.Delete)
      AddMenuItem(TId::DeleteRepeatedWord);
    if (items.Ignore)
      AddMenuItem(TId::IgnoreMisspelling);
  }
  Adapter()->AddSeparator(IdxPopupMenuAdapter::TopLevel);
  // Reuses the suggestions fetched above, even when the flag for the plain list is off and they
  // were not shown there.
  if (misspelling && items.AutoCorrect) {
    const TItem autoCorrect =
        AddCommandMenuItem(std::make_unique<TdxAutoCorrectPlaceholderMenuCommand>(
                               Control()->InnerOwner()->GetRichEditControl()),
                           true, IdxPopupMenuAdapter::TopLevel, false);
    if (autoCorrect != NoItem)
      AddSuggestionItems(suggestions, autoCorrect, true);
  }
  if (items.Spelling) {
    AddMenuItem(TId::CheckSpelling);
    Adapter()->AddSeparator(IdxPopupMenuAdapter::TopLevel);
  }
}

void TdxRichEditContentPopupMenu::AddTableMenuItems() {
  AddCommandSubMenu(std::make_unique<TdxInsertTableElementMenuCommand>(
                        Control()->InnerOwner()->GetRichEditControl()),
                    {TId::InsertTableColumnToTheLeft, TId::InsertTableColumnToTheRight,
                     TId::InsertTableRowAbove, TId::InsertTableRowBelow,
                     TId::ShowInsertTableCellsForm});
  AddMenuItem(TId::DeleteTableRowsMenuItem);
  AddMenuItem(TId::DeleteTableColumnsMenuItem);
  AddMenuItem(TId::ShowDeleteTableCellsFormMenuItem);
  AddMenuItem(TId::MergeTableElement);
  AddMenuItem(TId::ShowSplitTableCellsFormMenuItem);
  const TItem alignment = AddSubMenu(TId::ChangeTableCellsContentAlignmentPlaceholder);
  // The nine alignments form three groups of three, top, middle and bottom, divided by separators
  // inside the submenu. They are check items, so the alignment in effect can be marked.
  if (alignment != NoItem) {
    AddMenuCheckItem(TId::ToggleTableCellsTopLeftAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsTopCenterAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsTopRightAlignment, alignment);
    Adapter()->AddSeparator(alignment);
    AddMenuCheckItem(TId::ToggleTableCellsMiddleLeftAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsMiddleCenterAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsMiddleRightAlignment, alignment);
    Adapter()->AddSeparator(alignment);
    AddMenuCheckItem(TId::ToggleTableCellsBottomLeftAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsBottomCenterAlignment, alignment);
    AddMenuCheckItem(TId::ToggleTableCellsBottomRightAlignment, alignment);
  }
  const TItem autoFit = AddSubMenu(TId::ToggleTableAutoFitMenuPlaceholder);
  if (autoFit != NoItem) {
    AddMenuItem(TId::ToggleTableAutoFitContents, autoFit);
    AddMenuItem(TId::ToggleTableAutoFitWindow, autoFit);
    AddMenuItem(TId::ToggleTableFixedColumnWidth, autoFit);
  }
  AddMenuItem(TId::ShowTablePropertiesFormMenuItem);
}

void TdxRichEditContentPopupMenu::AddFloatingObjectMenuItems() {
  IdxRichEditControl* control = Control()->InnerOwner()->GetRichEditControl();
  AddCommandSubMenu(
      std::make_unique<TdxChangeFloatingObjectTextWrapTypeMenuCommand>(control),
      {TId::SetFloatingObjectSquareTextWrapType, TId::SetFloatingObjectTightTextWrapType,
       TId::SetFloatingObjectThroughTextWrapType, TId::SetFloatingObjectTopAndBottomTextWrapType,
       TId::SetFloatingObjectBehindTextWrapType, TId::SetFloatingObjectInFrontOfTextWrapType});
  AddCommandSubMenu(std::make_unique<TdxFloatingObjectBringForwardMenuCommand>(control),
                    {TId::FloatingObjectBringToFront, TId::FloatingObjectBringForward,
                     TId::FloatingObjectBringInFrontOfText});
  AddCommandSubMenu(std::make_unique<TdxFloatingObjectSendBackwardMenuCommand>(control),
                    {TId::FloatingObjectSendToBack, TId::FloatingObjectSendBackward,
                     TId::FloatingObjectSendBehindText});
  AddMenuItem(TId::ShowFloatingObjectLayoutOptionsForm);
}

void TdxRichEditContentPopupMenu::PopulateMenu() {
  constexpr TItem Top = IdxPopupMenuAdapter::TopLevel;
  bool fieldFound = false;
  // With a custom menu the field items and the standard groups are left out, but the spelling
  // items stay and come before the custom ones.
  if (!HasCustomPopupMenu()) {
    fieldFound = AddFieldMenuItems();
    if (fieldFound)
      Adapter()->AddSeparator(Top);
  }
  AddSpellCheckerMenuItems();
  if (HasCustomPopupMenu()) {
    AddCustomPopupMenuItems();
    return;
  }
  AddMenuItem(TId::CutSelection);
  AddMenuItem(TId::CopySelection);
  AddMenuItem(TId::PasteSelection);
  Adapter()->AddSeparator(Top);
  AddTableMenuItems();
  Adapter()->AddSeparator(Top);
  AddMenuItem(TId::IncreaseIndent);
  AddMenuItem(TId::DecreaseIndent);
  Adapter()->AddSeparator(Top);
  AddMenuItem(TId::ShowFontForm);
  AddMenuItem(TId::ShowParagraphForm);
  AddMenuItem(TId::ShowNumberingListForm);
  Adapter()->AddSeparator(Top);
  AddMenuItem(TId::CreateBookmark);
  // The two commands share one place in the menu: if a field was found, its own items already lead
  // the menu, and the table-of-contents form takes the place of creating a hyperlink.
  AddMenuItem(fieldFound ? TId::ShowTOCForm : TId::CreateHyperlink);
  AddFloatingObjectMenuItems();
  AddAIMenuItems();
}

void TdxRichEditContentPopupMenu::AddAIMenuItems() {
  const std::vector<TdxAICommand*>& commands = TdxAIRegistry::Commands();
  // The group needs both a chat client and at least one registered command; otherwise not even the
  // root entry appears.
  if (!TdxAIRegistry::ChatClient() || commands.empty())
    return;
  IdxRichEditControl* control = Control()->InnerOwner()->GetRichEditControl();
  auto* textControl = dynamic_cast<IdxAITextControl*>(control);
  const TItem root =
      AddCommandMenuItem(TdxRichEditMenuAICommand::CreateMenuEntry(control, u"AI Assistant"), true,
                         IdxPopupMenuAdapter::TopLevel, false);
  if (root == NoItem)
    return;
  // Maps each category name to its submenu. Submenus appear in the order in which their categories
  // first occur: commands in categories A, B, A make two submenus, and the third command joins the
  // first.
  std::vector<std::pair<String, TItem>> categories;
  for (TdxAICommand* command : commands) {
    TItem parent = root;
    if (!command->Category().empty()) {
      auto found = std::find_if(categories.begin(), categories.end(), [command](const auto& AItem) {
        return AItem.first == command->Category();
      });
      if (found == categories.end()) {
        // The submenu is created when its first command turns up, so there are no empty
        // categories. A command with an empty category name goes directly under the root.
        categories.emplace_back(command->Category(),
                                AddCommandMenuItem(TdxRichEditMenuAICommand::CreateMenuEntry(
                                                       control, command->Category()),
                                                   true, root, false));
        // Adding to the vector may move its storage and makes the old end iterator invalid, so the
        // iterator is taken again from the new last entry.
        found = categories.end() - 1;
      }
      parent = found->second;
    }
    // Availability is asked once, while the menu is being built, and is passed to the command as a
    // fixed value.
    AddCommandMenuItem(std::make_unique<TdxRichEditMenuAITextCommand>(
                           control, command, command->IsAvailable(textControl)),
                       false, parent, false);
  }
}

} // namespace zendrel
