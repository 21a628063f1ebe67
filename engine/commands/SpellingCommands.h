// The commands on the misspelled word at the caret (the caret right after
// it counts as on it): replace it by a suggestion, also as an autocorrect
// replacement, delete a repeated word, ignore it once or everywhere, add it
// to the dictionary; and the spelling check of the whole document. They
// reach the registered spell checker through the control; without one every
// command but the AutoCorrect submenu is disabled.
#pragma once

#include <optional>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"
#include "engine/spelling/SpellingError.h"

namespace zendrel {

class IdxControlSpellChecker;

class TdxSpellCheckerCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  // A misspelled interval as it was read: the layout worker changes the
  // intervals while it checks pages, so a command keeps none of them.
  struct TMisspelling {
    int32_t Start = 0;
    int32_t End = 0;
    TdxSpellingError ErrorType = TdxSpellingError::seUnknown;
    // The interval's visible text: hidden characters stay out of the word.
    String Word;

    bool IsMisspelling() const { return ErrorType == TdxSpellingError::seMisspelling; }
  };

  virtual bool IsSpellingCommandEnabled() = 0;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Nil without a registered checker.
  IdxControlSpellChecker* SpellChecker() const;
  // The active piece table's misspelled interval holding the selection
  // start or ending there; none when there is none. With AExtract the
  // interval also leaves the list.
  std::optional<TMisspelling> FindMisspelling(bool AExtract = false) const;
  bool CanEdit(const TMisspelling& AMisspelling) const;
  static bool IsMisspelling(const std::optional<TMisspelling>& AMisspelling) {
    return AMisspelling && AMisspelling->IsMisspelling();
  }
};

// The class operations of the two replace commands, which share the
// replace command's texts; the menu caption is the instance's suggestion.
#define ZENDREL_MISSPELLING_COMMAND_CLASS(AClass, AId)                                             \
public:                                                                                            \
  static TdxRichEditCommandId Id() {                                                               \
    return TdxRichEditCommandId::AId;                                                              \
  }                                                                                                \
  static const char16_t* ClassName() {                                                             \
    return u"" #AClass;                                                                            \
  }                                                                                                \
  static String GetMenuCaption() {                                                                 \
    return GetResString(sdxRichEditCommandReplaceMisspellingMenuCaption);                          \
  }                                                                                                \
  static String GetDescription() {                                                                 \
    return GetResString(sdxRichEditCommandReplaceMisspellingDescription);                          \
  }                                                                                                \
  static String GetImageName() {                                                                   \
    return String();                                                                               \
  }                                                                                                \
  TdxRichEditCommandId GetId() const override {                                                    \
    return Id();                                                                                   \
  }                                                                                                \
  String GetObjectDescription() override {                                                         \
    return GetDescription();                                                                       \
  }

// Replaces the word by its suggestion (the state's string value, else the
// checker's first suggestion) and leaves the caret after it.
class TdxReplaceMisspellingCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_MISSPELLING_COMMAND_CLASS(TdxReplaceMisspellingCommand, ReplaceMisspelling)

public:
  explicit TdxReplaceMisspellingCommand(IdxRichEditControl* AControl,
                                        const String& ASuggestion = String())
      : TdxSpellCheckerCommandBase(AControl), FSuggestion(ASuggestion) {}

  const String& Suggestion() const { return FSuggestion; }
  void SetSuggestion(const String& AValue) { FSuggestion = AValue; }
  // The suggestion, or "(no spelling suggestions)".
  String GetObjectMenuCaption() override;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  bool IsSpellingCommandEnabled() override;
  void ExecuteCore() override;
  // Replaces the word's text; the caret goes after the suggestion.
  void ReplaceMisspelling(const TMisspelling& AMisspelling);

private:
  String FSuggestion;
};

// Replace, and the replacement goes to the checker's autocorrect list.
class TdxAutoCorrectMisspellingCommand : public TdxReplaceMisspellingCommand {
  ZENDREL_MISSPELLING_COMMAND_CLASS(TdxAutoCorrectMisspellingCommand, AutoCorrectMisspelling)
  using TdxReplaceMisspellingCommand::TdxReplaceMisspellingCommand;

protected:
  void ExecuteCore() override;
};
#undef ZENDREL_MISSPELLING_COMMAND_CLASS

// The head of the AutoCorrect submenu: always there, does nothing.
class TdxAutoCorrectPlaceholderMenuCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxAutoCorrectPlaceholderMenuCommand, AutoCorrectPlaceholder,
                        AutoCorrectPlaceholderMenu, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState*) override {}
};

// Deletes the second of two equal words with the space before it.
class TdxDeleteRepeatedWordCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteRepeatedWordCommand, DeleteRepeatedWord, DeleteRepeatedWord, u"")
  using TdxSpellCheckerCommandBase::TdxSpellCheckerCommandBase;

protected:
  bool IsSpellingCommandEnabled() override;
  void ExecuteCore() override;
};

class TdxIgnoreMisspellingCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIgnoreMisspellingCommand, IgnoreMisspelling, IgnoreMisspelling, u"")
  using TdxSpellCheckerCommandBase::TdxSpellCheckerCommandBase;

protected:
  bool IsSpellingCommandEnabled() override;
  void ExecuteCore() override;
};

class TdxIgnoreAllMisspellingsCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIgnoreAllMisspellingsCommand, IgnoreAllMisspellings,
                        IgnoreAllMisspellings, u"")
  using TdxSpellCheckerCommandBase::TdxSpellCheckerCommandBase;

protected:
  bool IsSpellingCommandEnabled() override;
  void ExecuteCore() override;
};

class TdxAddWordToDictionaryCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_COMMAND_CLASS(TdxAddWordToDictionaryCommand, AddWordToDictionary, AddWordToDictionary,
                        u"")
  using TdxSpellCheckerCommandBase::TdxSpellCheckerCommandBase;

protected:
  bool IsSpellingCommandEnabled() override;
  void ExecuteCore() override;
};

class TdxCheckSpellingCommand : public TdxSpellCheckerCommandBase {
  ZENDREL_COMMAND_CLASS(TdxCheckSpellingCommand, CheckSpelling, CheckSpelling,
                        u"RichEdit\\SpellCheck.png")
  using TdxSpellCheckerCommandBase::TdxSpellCheckerCommandBase;

protected:
  bool IsSpellingCommandEnabled() override { return true; }
  void ExecuteCore() override;
};

} // namespace zendrel
