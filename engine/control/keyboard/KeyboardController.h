// Keys on their way to the editor: the arguments of a key-down, key-up and
// character, the shortcut encoding (key code in the low 13 bits, Shift
// 0x2000, Ctrl 0x4000, Alt 0x8000), the handler services a controller asks
// from the top of its stack down, and the wrapper that passes a service on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Construct.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/desktop/ShiftState.h"

namespace zendrel {

class TdxInnerRichEditControl;

using TShortCut = uint16_t;

constexpr TShortCut ShortCutShift = 0x2000;
constexpr TShortCut ShortCutCtrl = 0x4000;
constexpr TShortCut ShortCutAlt = 0x8000;

TShortCut GetShortCut(uint16_t AKey, TShiftState AShift);
// Backspace, Tab, Enter and Escape among the control characters; letters
// (as their capitals) and digits among the rest.
bool TryGetCharKey(Char AChar, uint16_t& AKey);
// 0 when the character has no key.
TShortCut GetCharShortCut(Char AChar, TShiftState AShift);
bool IsKeyDown(uint16_t AVirtualKey);
// The modifiers held now, as a shortcut without a key.
TShortCut GetModifierKeys();
uint16_t GetKeyData(TShortCut AShortCut);
TShiftState ShortCutToShiftState(TShortCut AShortCut);

struct TdxKeyEventArgs {
  TdxKeyEventArgs(uint16_t AKey, TShiftState AShift);
  TShortCut GetShortCut() const { return zendrel::GetShortCut(KeyData, ShiftState); }

  bool Alt = false;
  // The right Alt key is down as the arguments are made.
  bool AltGr = false;
  bool Control = false;
  bool Handled = false;
  uint16_t KeyData = 0;
  bool Modifiers = false;
  bool Shift = false;
  TShiftState ShiftState;
  bool SuppressKeyPress = false;
};

struct TdxKeyPressEventArgs {
  TdxKeyPressEventArgs(Char AKey, TShiftState AShift);

  bool AltGr = false;
  Char Key = 0;
  bool Handled = false;
  TShiftState Shift;
};

class IdxKeyboardHandlerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0B1F6E52-6C1D-4C1B-9A70-3E5C1E9D4B21}");
  virtual bool CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) = 0;
  virtual bool HandleKeyDown(TdxKeyEventArgs& AArgs) = 0;
  virtual bool HandleKeyUp(TdxKeyEventArgs& AArgs) = 0;
  virtual bool HandleKeyPress(TdxKeyPressEventArgs& AArgs) = 0;
};

// A stack of handler services, asked from the top down; the first that
// answers True ends the walk. A consumed key-down swallows the character
// that follows it, until the key-up.
class TdxCustomKeyboardController : public InterfacedObject {
public:
  TdxCustomKeyboardController();
  ~TdxCustomKeyboardController() override;

  virtual bool CanKeyDownModifyEdit(uint16_t& AKey, TShiftState AShift);
  virtual void KeyDown(uint16_t& AKey, TShiftState AShift);
  virtual void KeyPress(Char& AKey);
  virtual void KeyUp(uint16_t& AKey, TShiftState AShift);

  // The top service; nil when there is none.
  IdxKeyboardHandlerService* Handler() const;
  void AddHandler(IdxKeyboardHandlerService* AHandler);
  void RemoveHandler(IdxKeyboardHandlerService* AHandler);
  // The last key-down was consumed: its character is not handled.
  bool SuppressKeyPressHandling() const { return FSuppressKeyPressHandling; }

private:
  std::vector<IntfPtr<IdxKeyboardHandlerService>> FHandlers;
  bool FSuppressKeyPressHandling = false;
};

// The inner control's controller: its default handler sits at the bottom
// of the stack for the controller's life.
class TdxRichEditKeyboardController : public TdxCustomKeyboardController {
public:
  // Create with Construct: the default handler comes from the descendant.
  TdxRichEditKeyboardController(ConstructKey AKey, TdxInnerRichEditControl* AInnerControl);
  ~TdxRichEditKeyboardController() override;
  void AfterConstruction();

  TdxInnerRichEditControl* InnerControl() const { return FInnerControl; }
  IdxKeyboardHandlerService* DefaultHandler() const { return FDefaultHandler.Get(); }

protected:
  virtual IntfPtr<IdxKeyboardHandlerService> CreateDefaultHandler();

private:
  TdxInnerRichEditControl* FInnerControl;
  IntfPtr<IdxKeyboardHandlerService> FDefaultHandler;
};

// Passes every key to the service it wraps; a descendant takes over what
// it needs.
class TdxKeyboardHandlerServiceWrapper : public InterfacedObject, public IdxKeyboardHandlerService {
public:
  explicit TdxKeyboardHandlerServiceWrapper(IdxKeyboardHandlerService* AService);
  ~TdxKeyboardHandlerServiceWrapper() override;

  IdxKeyboardHandlerService* Service() const { return FService.Get(); }
  bool CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) final;
  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyUp(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyPress(TdxKeyPressEventArgs& AArgs) override;

private:
  IntfPtr<IdxKeyboardHandlerService> FService;
};

} // namespace zendrel
