#include "engine/control/keyboard/KeyboardController.h"

#include <algorithm>

#include "engine/control/keyboard/KeyboardHandler.h"
#include "platform/core/Construct.h"
#include "platform/desktop/Keyboard.h"

namespace zendrel {

namespace {

constexpr uint16_t KeyboardRightAltKey = 165;
constexpr uint16_t KeyboardKeyMask = 0x1FFF;

} // namespace

TShortCut GetShortCut(uint16_t AKey, TShiftState AShift) {
  TShortCut result = static_cast<TShortCut>(AKey & KeyboardKeyMask);
  if (AShift.Contains(TShiftStateItem::Shift))
    result |= ShortCutShift;
  if (AShift.Contains(TShiftStateItem::Ctrl))
    result |= ShortCutCtrl;
  if (AShift.Contains(TShiftStateItem::Alt))
    result |= ShortCutAlt;
  return result;
}

bool TryGetCharKey(Char AChar, uint16_t& AKey) {
  if (AChar < 32) {
    AKey = AChar;
    return AChar == 8 || AChar == 9 || AChar == 13 || AChar == 27;
  }
  // A key named by one character is a letter, by its capital, or a digit.
  if (AChar >= u'a' && AChar <= u'z')
    AKey = static_cast<uint16_t>(AChar - u'a' + u'A');
  else if ((AChar >= u'A' && AChar <= u'Z') || (AChar >= u'0' && AChar <= u'9'))
    AKey = AChar;
  else
    AKey = 0;
  return AKey != 0;
}

TShortCut GetCharShortCut(Char AChar, TShiftState AShift) {
  uint16_t key = 0;
  return TryGetCharKey(AChar, key) ? GetShortCut(key, AShift) : 0;
}

bool IsKeyDown(uint16_t AVirtualKey) {
  return IsVirtualKeyDown(AVirtualKey);
}

TShortCut GetModifierKeys() {
  return GetShortCut(0, KeyboardModifiers());
}

uint16_t GetKeyData(TShortCut AShortCut) {
  return static_cast<uint16_t>(AShortCut & KeyboardKeyMask);
}

TShiftState ShortCutToShiftState(TShortCut AShortCut) {
  TShiftState result;
  if (AShortCut & ShortCutAlt)
    result.Include(TShiftStateItem::Alt);
  if (AShortCut & ShortCutShift)
    result.Include(TShiftStateItem::Shift);
  if (AShortCut & ShortCutCtrl)
    result.Include(TShiftStateItem::Ctrl);
  return result;
}

TdxKeyEventArgs::TdxKeyEventArgs(uint16_t AKey, TShiftState AShift)
    : Alt(AShift.Contains(TShiftStateItem::Alt)), AltGr(IsKeyDown(KeyboardRightAltKey)),
      Control(AShift.Contains(TShiftStateItem::Ctrl)), KeyData(AKey),
      Shift(AShift.Contains(TShiftStateItem::Shift)), ShiftState(AShift) {}

TdxKeyPressEventArgs::TdxKeyPressEventArgs(Char AKey, TShiftState AShift)
    : AltGr(IsKeyDown(KeyboardRightAltKey)), Key(AKey), Shift(AShift) {}

// ---- The controller ------------------------------------------------------------------

TdxCustomKeyboardController::TdxCustomKeyboardController() = default;
TdxCustomKeyboardController::~TdxCustomKeyboardController() = default;

IdxKeyboardHandlerService* TdxCustomKeyboardController::Handler() const {
  return FHandlers.empty() ? nullptr : FHandlers.back().Get();
}

void TdxCustomKeyboardController::AddHandler(IdxKeyboardHandlerService* AHandler) {
  FHandlers.emplace_back(AHandler);
}

void TdxCustomKeyboardController::RemoveHandler(IdxKeyboardHandlerService* AHandler) {
  auto found = std::find_if(FHandlers.begin(), FHandlers.end(),
                            [AHandler](const auto& AItem) { return AItem.Get() == AHandler; });
  if (found != FHandlers.end())
    FHandlers.erase(found);
}

bool TdxCustomKeyboardController::CanKeyDownModifyEdit(uint16_t& AKey, TShiftState AShift) {
  TdxKeyEventArgs args(AKey, AShift);
  // A handler may take itself off the stack while it is asked: walk a copy.
  const std::vector<IntfPtr<IdxKeyboardHandlerService>> handlers = FHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if ((*it)->CanKeyDownModifyEdit(args))
      return true;
  return false;
}

void TdxCustomKeyboardController::KeyDown(uint16_t& AKey, TShiftState AShift) {
  TdxKeyEventArgs args(AKey, AShift);
  const std::vector<IntfPtr<IdxKeyboardHandlerService>> handlers = FHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    args.Handled = (*it)->HandleKeyDown(args);
    if (args.Handled)
      break;
  }
  FSuppressKeyPressHandling = args.Handled;
}

void TdxCustomKeyboardController::KeyPress(Char& AKey) {
  if (FSuppressKeyPressHandling)
    return;
  TdxKeyPressEventArgs args(AKey, TShiftState());
  const std::vector<IntfPtr<IdxKeyboardHandlerService>> handlers = FHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    args.Handled = (*it)->HandleKeyPress(args);
    if (args.Handled)
      break;
  }
}

void TdxCustomKeyboardController::KeyUp(uint16_t& AKey, TShiftState AShift) {
  FSuppressKeyPressHandling = false;
  TdxKeyEventArgs args(AKey, AShift);
  const std::vector<IntfPtr<IdxKeyboardHandlerService>> handlers = FHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    args.Handled = (*it)->HandleKeyUp(args);
    if (args.Handled)
      break;
  }
}

TdxRichEditKeyboardController::TdxRichEditKeyboardController(ConstructKey,
                                                             TdxInnerRichEditControl* AInnerControl)
    : FInnerControl(AInnerControl) {}

void TdxRichEditKeyboardController::AfterConstruction() {
  FDefaultHandler = CreateDefaultHandler();
  AddHandler(FDefaultHandler.Get());
}

TdxRichEditKeyboardController::~TdxRichEditKeyboardController() {
  RemoveHandler(FDefaultHandler.Get());
}

IntfPtr<IdxKeyboardHandlerService> TdxRichEditKeyboardController::CreateDefaultHandler() {
  return IntfPtr<IdxKeyboardHandlerService>(
      Construct<TdxRichEditKeyboardDefaultHandler>(this).release());
}

// ---- The wrapper ---------------------------------------------------------------------

TdxKeyboardHandlerServiceWrapper::TdxKeyboardHandlerServiceWrapper(
    IdxKeyboardHandlerService* AService)
    : FService(AService) {}

TdxKeyboardHandlerServiceWrapper::~TdxKeyboardHandlerServiceWrapper() = default;

bool TdxKeyboardHandlerServiceWrapper::CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) {
  return FService->CanKeyDownModifyEdit(AArgs);
}

bool TdxKeyboardHandlerServiceWrapper::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  // The service's answer is the wrapper's: the arguments' flag alone
  // would drop a key the service consumed.
  AArgs.Handled = FService->HandleKeyDown(AArgs);
  return AArgs.Handled;
}

bool TdxKeyboardHandlerServiceWrapper::HandleKeyUp(TdxKeyEventArgs& AArgs) {
  // The service's answer is the wrapper's: the arguments' flag alone
  // would drop a key the service consumed.
  AArgs.Handled = FService->HandleKeyUp(AArgs);
  return AArgs.Handled;
}

bool TdxKeyboardHandlerServiceWrapper::HandleKeyPress(TdxKeyPressEventArgs& AArgs) {
  // The service's answer is the wrapper's: the arguments' flag alone
  // would drop a key the service consumed.
  AArgs.Handled = FService->HandleKeyPress(AArgs);
  return AArgs.Handled;
}

} // namespace zendrel
