// Character formatting commands: font name, size and colours, the toggles
// (bold, italic, underlines, strikeouts, scripts), the four size steps and
// the case changes. A selected range takes the property; a bare caret
// inside a word formats the word, and elsewhere the caret's input
// formatting (and a paragraph mark right after the caret) takes it.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxRunPropertyModifierBase;
class TdxRunChangeCaseModifierBase;
template <class T>
class TdxRunPropertyModifier;
enum class TdxRichEditUnderlineType : uint8_t;
enum class TdxRichEditStrikeoutType : uint8_t;
enum class TdxCharacterFormattingScript : uint8_t;

class TdxChangeCharacterPropertiesCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // A range takes the modifier and asks for the input formatting to be
  // reset; an empty one changes the input position (and a mark right at
  // it) and asks for nothing.
  TdxDocumentModelChangeActions ApplyCharacterModifier(int32_t AStart, int32_t AEnd,
                                                       TdxRunPropertyModifierBase* AModifier);
  virtual void ModifyCaretInputPosition(TdxRunPropertyModifierBase* AModifier) = 0;
};

// Defined for String, float, bool, int32_t, TdxAlphaColor and the
// underline, strikeout and script types.
template <class T>
class TdxChangeCharacterFormattingCommandBase : public TdxChangeCharacterPropertiesCommandBase {
public:
  using TdxChangeCharacterPropertiesCommandBase::TdxChangeCharacterPropertiesCommandBase;

protected:
  virtual std::unique_ptr<TdxRunPropertyModifier<T>> CreateModifier(IdxCommandUIState* AState) = 0;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  void ModifyCaretInputPosition(TdxRunPropertyModifierBase* AModifier) override;
  // True when every run of the range has the value of its first run.
  bool ObtainRangePropertyValue(int32_t AStart, int32_t ALength,
                                TdxRunPropertyModifier<T>* AModifier, T& AValue);
  // The value the whole selection shares (the input formatting's for a
  // bare caret); false when it is mixed, AValue then holds the first
  // range's first value.
  bool GetCurrentPropertyValue(T& AValue);
};

// A value command: the state carries the value to set and shows the
// selection's.
template <class T>
class TdxChangeCharacterValueCommandBase : public TdxChangeCharacterFormattingCommandBase<T> {
public:
  using TdxChangeCharacterFormattingCommandBase<T>::TdxChangeCharacterFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;

protected:
  // The state's value; a state without one raises the internal error.
  T StateValue(IdxCommandUIState* AState);
};

template <class T>
class TdxToggleChangeCharacterFormattingCommandBase
    : public TdxChangeCharacterFormattingCommandBase<T> {
public:
  using TdxChangeCharacterFormattingCommandBase<T>::TdxChangeCharacterFormattingCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual bool IsCheckedValue(const T& AValue) = 0;
  // A mixed selection is never checked.
  bool IsChecked();
};

class TdxToggleCharacterFormattingBoolPropertyCommand
    : public TdxToggleChangeCharacterFormattingCommandBase<bool> {
public:
  using TdxToggleChangeCharacterFormattingCommandBase::
      TdxToggleChangeCharacterFormattingCommandBase;

protected:
  bool IsCheckedValue(const bool& AValue) override { return AValue; }
};

class TdxToggleFontBoldCommand : public TdxToggleCharacterFormattingBoolPropertyCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleFontBoldCommand, ToggleFontBold, ToggleFontBold,
                        u"Format\\Bold.png")
  using TdxToggleCharacterFormattingBoolPropertyCommand::
      TdxToggleCharacterFormattingBoolPropertyCommand;

protected:
  std::unique_ptr<TdxRunPropertyModifier<bool>> CreateModifier(IdxCommandUIState* AState) override;
};

class TdxToggleFontItalicCommand : public TdxToggleCharacterFormattingBoolPropertyCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleFontItalicCommand, ToggleFontItalic, ToggleFontItalic,
                        u"Format\\Italic.png")
  using TdxToggleCharacterFormattingBoolPropertyCommand::
      TdxToggleCharacterFormattingBoolPropertyCommand;

protected:
  std::unique_ptr<TdxRunPropertyModifier<bool>> CreateModifier(IdxCommandUIState* AState) override;
};

// Checked only for its own type; running it sets its type or none.
class TdxToggleFontUnderlineCommandBase
    : public TdxToggleChangeCharacterFormattingCommandBase<TdxRichEditUnderlineType> {
public:
  using TdxToggleChangeCharacterFormattingCommandBase::
      TdxToggleChangeCharacterFormattingCommandBase;

protected:
  virtual TdxRichEditUnderlineType UnderlineTypeToApply() const = 0;
  bool IsCheckedValue(const TdxRichEditUnderlineType& AValue) override;
  std::unique_ptr<TdxRunPropertyModifier<TdxRichEditUnderlineType>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxToggleFontUnderlineCommand : public TdxToggleFontUnderlineCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontUnderlineCommand, ToggleFontUnderline, ToggleFontUnderline,
                        u"Format\\Underline.png")
  using TdxToggleFontUnderlineCommandBase::TdxToggleFontUnderlineCommandBase;

protected:
  TdxRichEditUnderlineType UnderlineTypeToApply() const override;
};

class TdxToggleFontDoubleUnderlineCommand : public TdxToggleFontUnderlineCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontDoubleUnderlineCommand, ToggleFontDoubleUnderline,
                        ToggleFontDoubleUnderline, u"Format\\UnderlineDouble.png")
  using TdxToggleFontUnderlineCommandBase::TdxToggleFontUnderlineCommandBase;

protected:
  TdxRichEditUnderlineType UnderlineTypeToApply() const override;
};

class TdxToggleFontStrikeoutCommandBase
    : public TdxToggleChangeCharacterFormattingCommandBase<TdxRichEditStrikeoutType> {
public:
  using TdxToggleChangeCharacterFormattingCommandBase::
      TdxToggleChangeCharacterFormattingCommandBase;

protected:
  virtual TdxRichEditStrikeoutType StrikeoutTypeToApply() const = 0;
  bool IsCheckedValue(const TdxRichEditStrikeoutType& AValue) override;
  std::unique_ptr<TdxRunPropertyModifier<TdxRichEditStrikeoutType>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxToggleFontStrikeoutCommand : public TdxToggleFontStrikeoutCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontStrikeoutCommand, ToggleFontStrikeout, ToggleFontStrikeout,
                        u"Format\\Strikeout.png")
  using TdxToggleFontStrikeoutCommandBase::TdxToggleFontStrikeoutCommandBase;

protected:
  TdxRichEditStrikeoutType StrikeoutTypeToApply() const override;
};

class TdxToggleFontDoubleStrikeoutCommand : public TdxToggleFontStrikeoutCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontDoubleStrikeoutCommand, ToggleFontDoubleStrikeout,
                        ToggleFontDoubleStrikeout, u"Format\\StrikeoutDouble.png")
  using TdxToggleFontStrikeoutCommandBase::TdxToggleFontStrikeoutCommandBase;

protected:
  TdxRichEditStrikeoutType StrikeoutTypeToApply() const override;
};

class TdxToggleFontScriptCommandBase
    : public TdxToggleChangeCharacterFormattingCommandBase<TdxCharacterFormattingScript> {
public:
  using TdxToggleChangeCharacterFormattingCommandBase::
      TdxToggleChangeCharacterFormattingCommandBase;

protected:
  virtual TdxCharacterFormattingScript ScriptToApply() const = 0;
  bool IsCheckedValue(const TdxCharacterFormattingScript& AValue) override;
  std::unique_ptr<TdxRunPropertyModifier<TdxCharacterFormattingScript>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxToggleFontSuperscriptCommand : public TdxToggleFontScriptCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontSuperscriptCommand, ToggleFontSuperscript,
                        ToggleFontSuperscript, u"Format\\Superscript.png")
  using TdxToggleFontScriptCommandBase::TdxToggleFontScriptCommandBase;

protected:
  TdxCharacterFormattingScript ScriptToApply() const override;
};

class TdxToggleFontSubscriptCommand : public TdxToggleFontScriptCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleFontSubscriptCommand, ToggleFontSubscript, ToggleFontSubscript,
                        u"Format\\Subscript.png")
  using TdxToggleFontScriptCommandBase::TdxToggleFontScriptCommandBase;

protected:
  TdxCharacterFormattingScript ScriptToApply() const override;
};

// ---- Values --------------------------------------------------------------------

// Shows the common name, or "" for mixed fonts.
class TdxChangeFontNameCommand : public TdxChangeCharacterValueCommandBase<String> {
  ZENDREL_COMMAND_CLASS(TdxChangeFontNameCommand, ChangeFontName, ChangeFontName,
                        u"Format\\ChangeFontStyle.png")
  using TdxChangeCharacterValueCommandBase::TdxChangeCharacterValueCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxRunPropertyModifier<String>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// Shows the common size in points, or -1 for mixed sizes.
class TdxChangeFontSizeCommand : public TdxChangeCharacterValueCommandBase<float> {
  ZENDREL_COMMAND_CLASS(TdxChangeFontSizeCommand, ChangeFontSize, ChangeFontSize,
                        u"Format\\FontSize.png")
  using TdxChangeCharacterValueCommandBase::TdxChangeCharacterValueCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxRunPropertyModifier<float>> CreateModifier(IdxCommandUIState* AState) override;
};

// Both colours show the first run's colour when the selection is mixed.
class TdxChangeFontColorCommand : public TdxChangeCharacterValueCommandBase<TdxAlphaColor> {
  ZENDREL_COMMAND_CLASS(TdxChangeFontColorCommand, ChangeFontForeColor, ChangeFontColor,
                        u"RichEdit\\FontColor.png")
  using TdxChangeCharacterValueCommandBase::TdxChangeCharacterValueCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxRunPropertyModifier<TdxAlphaColor>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxChangeFontBackColorCommand : public TdxChangeCharacterValueCommandBase<TdxAlphaColor> {
  ZENDREL_COMMAND_CLASS(TdxChangeFontBackColorCommand, ChangeFontBackColor, ChangeFontBackColor,
                        u"RichEdit\\Highlight.png")
  using TdxChangeCharacterValueCommandBase::TdxChangeCharacterValueCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxRunPropertyModifier<TdxAlphaColor>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// ---- Size steps (half points, kept within 1 to 1638 points) --------------------

class TdxIncreaseFontSizeCommand : public TdxChangeCharacterFormattingCommandBase<int32_t> {
  ZENDREL_COMMAND_CLASS(TdxIncreaseFontSizeCommand, IncreaseFontSize, IncreaseFontSize,
                        u"Format\\FontSizeIncrease.png")
  using TdxChangeCharacterFormattingCommandBase::TdxChangeCharacterFormattingCommandBase;

protected:
  std::unique_ptr<TdxRunPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxDecreaseFontSizeCommand : public TdxChangeCharacterFormattingCommandBase<int32_t> {
  ZENDREL_COMMAND_CLASS(TdxDecreaseFontSizeCommand, DecreaseFontSize, DecreaseFontSize,
                        u"Format\\FontSizeDecrease.png")
  using TdxChangeCharacterFormattingCommandBase::TdxChangeCharacterFormattingCommandBase;

protected:
  std::unique_ptr<TdxRunPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxIncrementFontSizeCommand : public TdxChangeCharacterFormattingCommandBase<int32_t> {
  ZENDREL_COMMAND_CLASS(TdxIncrementFontSizeCommand, IncrementFontSize, IncrementFontSize, u"")
  using TdxChangeCharacterFormattingCommandBase::TdxChangeCharacterFormattingCommandBase;

protected:
  std::unique_ptr<TdxRunPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxDecrementFontSizeCommand : public TdxChangeCharacterFormattingCommandBase<int32_t> {
  ZENDREL_COMMAND_CLASS(TdxDecrementFontSizeCommand, DecrementFontSize, DecrementFontSize, u"")
  using TdxChangeCharacterFormattingCommandBase::TdxChangeCharacterFormattingCommandBase;

protected:
  std::unique_ptr<TdxRunPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// ---- Case ------------------------------------------------------------------------

// Rewrites the letters of the displayed text; the input position stays.
class TdxChangeCaseCommandBase : public TdxChangeCharacterPropertiesCommandBase {
public:
  using TdxChangeCharacterPropertiesCommandBase::TdxChangeCharacterPropertiesCommandBase;

protected:
  virtual std::unique_ptr<TdxRunChangeCaseModifierBase>
  CreateModifier(IdxCommandUIState* AState) = 0;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  void ModifyCaretInputPosition(TdxRunPropertyModifierBase*) override {}
};

class TdxMakeTextUpperCaseCommand : public TdxChangeCaseCommandBase {
  ZENDREL_COMMAND_CLASS(TdxMakeTextUpperCaseCommand, MakeTextUpperCase, MakeTextUpperCase, u"")
  using TdxChangeCaseCommandBase::TdxChangeCaseCommandBase;

protected:
  std::unique_ptr<TdxRunChangeCaseModifierBase> CreateModifier(IdxCommandUIState*) override;
};

class TdxMakeTextLowerCaseCommand : public TdxChangeCaseCommandBase {
  ZENDREL_COMMAND_CLASS(TdxMakeTextLowerCaseCommand, MakeTextLowerCase, MakeTextLowerCase, u"")
  using TdxChangeCaseCommandBase::TdxChangeCaseCommandBase;

protected:
  std::unique_ptr<TdxRunChangeCaseModifierBase> CreateModifier(IdxCommandUIState*) override;
};

class TdxToggleTextCaseCommand : public TdxChangeCaseCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleTextCaseCommand, ToggleTextCase, ToggleTextCase, u"")
  using TdxChangeCaseCommandBase::TdxChangeCaseCommandBase;

protected:
  std::unique_ptr<TdxRunChangeCaseModifierBase> CreateModifier(IdxCommandUIState*) override;
};

// Stands for the drop-down of the three case commands: it has their state
// and does nothing itself.
class TdxChangeTextCasePlaceholderCommand : public TdxChangeCaseCommandBase {
  ZENDREL_COMMAND_CLASS(TdxChangeTextCasePlaceholderCommand, ChangeTextCasePlaceholder,
                        ChangeTextCasePlaceholder, u"")
  using TdxChangeCaseCommandBase::TdxChangeCaseCommandBase;
  void ForceExecute(IdxCommandUIState*) override {}

protected:
  std::unique_ptr<TdxRunChangeCaseModifierBase> CreateModifier(IdxCommandUIState*) override;
};

// The highlight a mouse selection would apply: it has the highlight
// command's state, and IsChangeByMouse answers false, so it never changes
// the document. No user sees it, so it has no texts to translate.
class TdxChangeFontBackColorByMouseCommand : public TdxRichEditCommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::None; }
  static const char16_t* ClassName() { return u"TdxChangeFontBackColorByMouseCommand"; }
  static String GetMenuCaption() { return String(); }
  static String GetDescription() { return String(); }
  static String GetImageName() { return String(); }
  String GetObjectMenuCaption() override { return String(); }
  String GetObjectDescription() override { return String(); }
  explicit TdxChangeFontBackColorByMouseCommand(IdxRichEditControl* AControl);
  ~TdxChangeFontBackColorByMouseCommand() override;
  static bool IsChangeByMouse() { return false; }
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

private:
  std::unique_ptr<TdxChangeFontBackColorCommand> FInternalCommand;
};

} // namespace zendrel
