#include "engine/control/keyboard/KeyboardHandler.h"

#include <algorithm>

#include "engine/base/EventArgs.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/control/CommandTable.h"
#include "engine/control/InnerControl.h"
#include "engine/model/RichEditControl.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/threads/Timer.h"

namespace zendrel {

namespace {

uint32_t KeyboardTickCount() {
  // The tick counter wraps like the system's 32-bit one.
  return static_cast<uint32_t>(Clock::Instance().TickCount());
}

constexpr TdxRichEditCommandId KeyboardModifyingCommands[] = {
#define ZENDREL_MODIFYING_COMMAND(Id) TdxRichEditCommandId::Id,
#include "engine/control/keyboard/ModifyingCommands.def"
#undef ZENDREL_MODIFYING_COMMAND
};

} // namespace

// ---- Shortcuts ------------------------------------------------------------------------

TdxRichEditKeyboardCustomHandler::TdxRichEditKeyboardCustomHandler(
    ConstructKey, TdxRichEditKeyboardController* AController)
    : FController(AController) {}

TdxRichEditKeyboardCustomHandler::~TdxRichEditKeyboardCustomHandler() = default;

void TdxRichEditKeyboardCustomHandler::AfterConstruction() {
  PopulateKeyHandlers();
}

void TdxRichEditKeyboardCustomHandler::RegisterKeyHandler(
    uint16_t AKey, TShiftState AShift, const TdxRichEditCommandClass& ACommandClass) {
  RegisterShortCutHandler(GetShortCut(AKey, AShift), ACommandClass);
}

void TdxRichEditKeyboardCustomHandler::RegisterCharKeyHandler(
    Char AChar, TShiftState AShift, const TdxRichEditCommandClass& ACommandClass) {
  RegisterShortCutHandler(GetCharShortCut(AChar, AShift), ACommandClass);
}

void TdxRichEditKeyboardCustomHandler::RegisterShortCutHandler(
    TShortCut AShortCut, const TdxRichEditCommandClass& ACommandClass) {
  if (!FKeyHandlerIdTable.emplace(AShortCut, ACommandClass.Id).second)
    throw EListError(u"Duplicates not allowed");
  FController->InnerControl()->RegisterCommand(ACommandClass);
}

TdxRichEditCommandId TdxRichEditKeyboardCustomHandler::GetKeyHandlerId(TShortCut AShortCut) const {
  auto found = FKeyHandlerIdTable.find(AShortCut);
  return found == FKeyHandlerIdTable.end() ? TdxRichEditCommandId::None : found->second;
}

bool TdxRichEditKeyboardCustomHandler::IsModifyingCommand(TdxRichEditCommandId AId) {
  return std::find(std::begin(KeyboardModifyingCommands), std::end(KeyboardModifyingCommands),
                   AId) != std::end(KeyboardModifyingCommands);
}

bool TdxRichEditKeyboardCustomHandler::CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) {
  return IsModifyingCommand(GetKeyHandlerId(AArgs.GetShortCut()));
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditKeyboardCustomHandler::CreateHandlerCommand(TdxRichEditCommandId AId) {
  return FController->InnerControl()->CreateCommand(AId);
}

bool TdxRichEditKeyboardCustomHandler::ExecuteHandlerCommand(TdxRichEditCommand* ACommand,
                                                             TShortCut AShortCut) {
  if (!ACommand)
    return false;
  ExecuteHandlerCommandCore(ACommand, AShortCut);
  return true;
}

void TdxRichEditKeyboardCustomHandler::ExecuteHandlerCommandCore(TdxRichEditCommand* ACommand,
                                                                 TShortCut) {
  ACommand->SetCommandSourceType(TdxCommandSourceType::Keyboard);
  ACommand->Execute();
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditKeyboardCustomHandler::GetKeyHandler(TShortCut AShortCut) {
  const TdxRichEditCommandId id = GetKeyHandlerId(AShortCut);
  if (id == TdxRichEditCommandId::None)
    return nullptr;
  return CreateHandlerCommand(id);
}

bool TdxRichEditKeyboardCustomHandler::HandleShortCut(TShortCut AShortCut) {
  std::unique_ptr<TdxRichEditCommand> command = GetKeyHandler(AShortCut);
  if (!command)
    return false;
  TdxRichEditShortCutEventArgs args(command->GetId(), GetKeyData(AShortCut), IsKeyDown(165),
                                    ShortCutToShiftState(AShortCut));
  FController->InnerControl()->DoShortCut(args);
  if (args.Allow() && !args.Handled())
    ExecuteHandlerCommand(command.get(), AShortCut);
  return args.Allow();
}

bool TdxRichEditKeyboardCustomHandler::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  return HandleShortCut(AArgs.GetShortCut());
}

bool TdxRichEditKeyboardCustomHandler::HandleKeyUp(TdxKeyEventArgs&) {
  return false;
}

bool TdxRichEditKeyboardCustomHandler::HandleKeyPress(Char AChar, TShiftState AShift) {
  uint16_t key = 0;
  if (!TryGetCharKey(AChar, key))
    return false;
  return HandleShortCut(GetShortCut(key, AShift));
}

bool TdxRichEditKeyboardCustomHandler::HandleKeyPress(TdxKeyPressEventArgs& AArgs) {
  return HandleKeyPress(AArgs.Key, AArgs.Shift);
}

// ---- The default handler --------------------------------------------------------------

TdxRichEditKeyboardDefaultHandler::TdxRichEditKeyboardDefaultHandler(
    ConstructKey AKey, TdxRichEditKeyboardController* AController)
    : TdxRichEditKeyboardCustomHandler(AKey, AController) {}

void TdxRichEditKeyboardDefaultHandler::AfterConstruction() {
  TdxRichEditKeyboardCustomHandler::AfterConstruction();
  FLastFlushTime = KeyboardTickCount();
}

void TdxRichEditKeyboardDefaultHandler::PopulateKeyHandlers() {
  TdxRichEditKeyboardCustomHandler::PopulateKeyHandlers();
  PopulateNavigationKeyHandlers();
  PopulateDialogKeyHandlers();
  PopulatePageBreakKeyHandler();
  PopulateEditingKeyHandlers();
}

void TdxRichEditKeyboardDefaultHandler::PopulateNavigationKeyHandlers() {
  RegisterDefaultShortCuts(TdxKeyboardShortCutGroup::Navigation);
}

void TdxRichEditKeyboardDefaultHandler::PopulatePageBreakKeyHandler() {
  RegisterDefaultShortCuts(TdxKeyboardShortCutGroup::PageBreak);
}

void TdxRichEditKeyboardDefaultHandler::PopulateEditingKeyHandlers() {
  RegisterDefaultShortCuts(TdxKeyboardShortCutGroup::Editing);
}

void TdxRichEditKeyboardCustomHandler::RegisterDefaultShortCuts(TdxKeyboardShortCutGroup AGroup) {
  struct TKeyboardShortCutRow {
    TdxKeyboardShortCutGroup Group;
    bool IsChar;
    uint16_t Key;
    TShortCut Modifiers;
    const char16_t* ClassName;
  };
  static const TKeyboardShortCutRow Rows[] = {
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class)                                     \
  {TdxKeyboardShortCutGroup::Group, false, Key, Modifiers, u"" #Class},
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class)                                   \
  {TdxKeyboardShortCutGroup::Group, true, Char, Modifiers, u"" #Class},
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT
  };
  for (const TKeyboardShortCutRow& row : Rows) {
    if (row.Group != AGroup)
      continue;
    const TdxRichEditCommandClass& commandClass = CommandClassByName(row.ClassName);
    if (row.IsChar)
      RegisterCharKeyHandler(row.Key, ShortCutToShiftState(row.Modifiers), commandClass);
    else
      RegisterKeyHandler(row.Key, ShortCutToShiftState(row.Modifiers), commandClass);
  }
}

void TdxRichEditKeyboardDefaultHandler::ExecuteHandlerCommandCore(TdxRichEditCommand* ACommand,
                                                                  TShortCut AShortCut) {
  // Text typed before the shortcut goes in before its command runs.
  FlushPendingTextInput();
  FInsideWord = false;
  TdxRichEditKeyboardCustomHandler::ExecuteHandlerCommandCore(ACommand, AShortCut);
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditKeyboardDefaultHandler::GetKeyHandler(TShortCut AShortCut) {
  std::unique_ptr<TdxRichEditCommand> command =
      TdxRichEditKeyboardCustomHandler::GetKeyHandler(AShortCut);
  if (command)
    FlushPendingTextInput();
  return command;
}

bool TdxRichEditKeyboardDefaultHandler::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  if (TdxRichEditKeyboardCustomHandler::HandleKeyDown(AArgs))
    return true;
  UpdateHyperlinkCursor();
  return false;
}

bool TdxRichEditKeyboardDefaultHandler::HandleKeyUp(TdxKeyEventArgs& AArgs) {
  RestoreCursor();
  return TdxRichEditKeyboardCustomHandler::HandleKeyUp(AArgs);
}

// ---- Typed text ------------------------------------------------------------------------

bool TdxRichEditKeyboardDefaultHandler::HandleKeyPress(Char AChar, TShiftState AShift) {
  if (TdxRichEditKeyboardCustomHandler::HandleKeyPress(AChar, AShift))
    return true;
  if (AChar < 32)
    return false;
  FText.push_back(AChar);
  FlushPendingTextInputIfNeeded();
  return true;
}

void TdxRichEditKeyboardDefaultHandler::BeginProcessMultipleKeyPress() {
  ++FBeginProcessMultipleKeyPressCount;
}

void TdxRichEditKeyboardDefaultHandler::EndProcessMultipleKeyPress() {
  if (FBeginProcessMultipleKeyPressCount > 0)
    --FBeginProcessMultipleKeyPressCount;
  if (FBeginProcessMultipleKeyPressCount == 0)
    FlushPendingTextInputIfNeeded();
}

void TdxRichEditKeyboardDefaultHandler::FlushPendingTextInputIfNeeded() {
  if (static_cast<uint32_t>(KeyboardTickCount() - FLastFlushTime) > FlushInterval &&
      FBeginProcessMultipleKeyPressCount == 0)
    FlushPendingTextInput();
}

void TdxRichEditKeyboardDefaultHandler::FlushPendingTextInput() {
  FLastFlushTime = KeyboardTickCount();
  if (FText.empty())
    return;
  // A character typed while the text goes in starts a new buffer.
  const String text = std::move(FText);
  FText.clear();
  InsertTypedText(text);
  FLastFlushTime = KeyboardTickCount();
}

void TdxRichEditKeyboardDefaultHandler::InsertTypedText(const String& AText) {
  if (AText.size() == 1)
    ExecuteInsertTextCommand(AText);
  else
    InsertTextPieces(AText);
}

void TdxRichEditKeyboardDefaultHandler::InsertTextPieces(const String& AText) {
  size_t start = 0;
  for (size_t i = 0; i < AText.size(); ++i)
    if (IsTextSeparator(AText[i])) {
      ExecuteInsertTextCommand(AText.substr(start, i + 1 - start));
      start = i + 1;
    }
  if (start < AText.size())
    ExecuteInsertTextCommand(AText.substr(start));
}

bool TdxRichEditKeyboardDefaultHandler::IsTextSeparator(Char AChar) {
  return IsWhiteSpace(AChar) || IsPunctuation(AChar) || AChar == 0x00AD;
}

std::unique_ptr<TdxRichEditCommand> TdxRichEditKeyboardDefaultHandler::CreateInsertTextCommand() {
  TdxInnerRichEditControl* inner = Controller()->InnerControl();
  return inner->CreateCommand(inner->Overtype() ? TdxRichEditCommandId::OvertypeText
                                                : TdxRichEditCommandId::InsertText);
}

void TdxRichEditKeyboardDefaultHandler::ExecuteInsertTextCommand(const String& AText) {
  std::unique_ptr<TdxRichEditCommand> command = CreateInsertTextCommand();
  auto* insert = dynamic_cast<TdxInsertTextCommand*>(command.get());
  if (!insert)
    return;
  insert->SetText(AText);
  insert->SetContinuesWord(FInsideWord);
  insert->SetCommandSourceType(TdxCommandSourceType::Keyboard);
  insert->Execute();
  FInsideWord = !AText.empty() && !IsTextSeparator(AText.back());
}

// ---- The hand over a hyperlink ---------------------------------------------------------

bool TdxRichEditKeyboardDefaultHandler::CanChangeCursor(TdxRichEditCursors ACursor) {
  IdxRichEditControl* control = Controller()->InnerControl()->InnerOwner()->GetRichEditControl();
  if (control->GetCursor() == ACursor)
    return false;
  return !(FPreviousCursor && *FPreviousCursor == ACursor);
}

void TdxRichEditKeyboardDefaultHandler::UpdateHyperlinkCursor() {
  IdxRichEditControl* control = Controller()->InnerControl()->InnerOwner()->GetRichEditControl();
  if (CanChangeCursor(TdxRichEditCursors::Hand) && control->IsHyperlinkActive()) {
    FPreviousCursor = control->GetCursor();
    control->SetCursor(TdxRichEditCursors::Hand);
  }
}

void TdxRichEditKeyboardDefaultHandler::RestoreCursor() {
  if (!FPreviousCursor)
    return;
  IdxRichEditControl* control = Controller()->InnerControl()->InnerOwner()->GetRichEditControl();
  control->SetCursor(*FPreviousCursor);
  FPreviousCursor.reset();
}

} // namespace zendrel
