// The inner control's key handlers: shortcuts mapped to command
// identifiers, the default table of editing and navigation keys, typed
// characters collected and inserted word by word, and the hand cursor over
// a hyperlink while its modifier keys are held.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/base/RichEditCommandId.h"
#include "engine/control/keyboard/KeyboardController.h"

namespace zendrel {

class TdxRichEditCommand;
struct TdxRichEditCommandClass;
enum class TdxRichEditCursors : uint8_t;

// The groups of the default shortcut list, in registration order.
enum class TdxKeyboardShortCutGroup : uint8_t { Navigation, Dialog, PageBreak, Editing };

class TdxRichEditKeyboardCustomHandler : public InterfacedObject, public IdxKeyboardHandlerService {
public:
  // Create with Construct: the table is filled by the descendant.
  TdxRichEditKeyboardCustomHandler(ConstructKey AKey, TdxRichEditKeyboardController* AController);
  ~TdxRichEditKeyboardCustomHandler() override;
  void AfterConstruction();

  TdxRichEditKeyboardController* Controller() const { return FController; }

  void RegisterKeyHandler(uint16_t AKey, TShiftState AShift,
                          const TdxRichEditCommandClass& ACommandClass);
  void RegisterCharKeyHandler(Char AChar, TShiftState AShift,
                              const TdxRichEditCommandClass& ACommandClass);
  // A shortcut registered twice raises the list error.
  void RegisterShortCutHandler(TShortCut AShortCut, const TdxRichEditCommandClass& ACommandClass);
  TdxRichEditCommandId GetKeyHandlerId(TShortCut AShortCut) const;

  // ---- IdxKeyboardHandlerService ----
  bool CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyUp(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyPress(TdxKeyPressEventArgs& AArgs) override;

  // Whether a command of the identifier may change the document.
  static bool IsModifyingCommand(TdxRichEditCommandId AId);

protected:
  virtual void PopulateKeyHandlers() {}
  virtual std::unique_ptr<TdxRichEditCommand> CreateHandlerCommand(TdxRichEditCommandId AId);
  // False when there is no command.
  virtual bool ExecuteHandlerCommand(TdxRichEditCommand* ACommand, TShortCut AShortCut);
  virtual void ExecuteHandlerCommandCore(TdxRichEditCommand* ACommand, TShortCut AShortCut);
  virtual std::unique_ptr<TdxRichEditCommand> GetKeyHandler(TShortCut AShortCut);
  virtual bool HandleKeyPress(Char AChar, TShiftState AShift);
  // Runs the shortcut's command unless a shortcut handler takes or refuses
  // it; True when the key is consumed.
  bool HandleShortCut(TShortCut AShortCut);
  // Registers the default shortcuts of one group, in their order.
  void RegisterDefaultShortCuts(TdxKeyboardShortCutGroup AGroup);

private:
  TdxRichEditKeyboardController* FController;
  std::unordered_map<TShortCut, TdxRichEditCommandId> FKeyHandlerIdTable;
};

class TdxRichEditKeyboardDefaultHandler : public TdxRichEditKeyboardCustomHandler {
public:
  // Inserts no text by time within this many milliseconds of the last flush.
  static constexpr uint32_t FlushInterval = 100;

  TdxRichEditKeyboardDefaultHandler(ConstructKey AKey, TdxRichEditKeyboardController* AController);
  void AfterConstruction();

  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyUp(TdxKeyEventArgs& AArgs) override;
  using TdxRichEditKeyboardCustomHandler::HandleKeyPress;

  // ---- Typed text ----
  const String& PendingText() const { return FText; }
  uint32_t LastFlushTime() const { return FLastFlushTime; }
  virtual void BeginProcessMultipleKeyPress();
  virtual void EndProcessMultipleKeyPress();
  // Inserts what was typed and not inserted yet.
  virtual void FlushPendingTextInput();
  void FlushPendingTextInputIfNeeded();
  virtual bool IsTextSeparator(Char AChar);

protected:
  void PopulateKeyHandlers() override;
  virtual void PopulateNavigationKeyHandlers();
  virtual void PopulateDialogKeyHandlers() {}
  virtual void PopulatePageBreakKeyHandler();
  virtual void PopulateEditingKeyHandlers();
  void ExecuteHandlerCommandCore(TdxRichEditCommand* ACommand, TShortCut AShortCut) override;
  std::unique_ptr<TdxRichEditCommand> GetKeyHandler(TShortCut AShortCut) override;
  bool HandleKeyPress(Char AChar, TShiftState AShift) override;

  virtual void InsertTextPieces(const String& AText);
  void InsertTypedText(const String& AText);
  void ExecuteInsertTextCommand(const String& AText);
  std::unique_ptr<TdxRichEditCommand> CreateInsertTextCommand();

  // ---- The hand over a hyperlink ----
  virtual void RestoreCursor();
  virtual void UpdateHyperlinkCursor();
  virtual bool CanChangeCursor(TdxRichEditCursors ACursor);

private:
  int32_t FBeginProcessMultipleKeyPressCount = 0;
  uint32_t FLastFlushTime = 0;
  // The last typed text ended inside a word: text typed on continues it.
  bool FInsideWord = false;
  std::optional<TdxRichEditCursors> FPreviousCursor;
  String FText;
};

} // namespace zendrel
