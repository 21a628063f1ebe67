// What a spell checker plugged into the editor offers and what the editor
// hands it. The editor registers no checker of its own: an application
// registers one with TdxSpellCheckerInstance, and the editor then checks as
// the user types, asks it for autocorrect replacements and offers its
// suggestions. The checker reads the document only through a text
// controller and positions, and reports each error through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/control/spelling/SpellCheckerPositions.h"
#include "engine/model/AutoCorrectHistoryItem.h"
#include "engine/spelling/SpellingError.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxSpellCheckTextController;

// Words and intervals the user chose to ignore, for one checked control.
class IdxSpellCheckerIgnoreList : public virtual IInterface {
public:
  virtual void Add(const String& AWord) = 0;
  virtual void Add(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                   const String& AWord) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const String& AWord) = 0;
  virtual bool Contains(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                        const String& AWord) = 0;
  virtual void Remove(const String& AWord) = 0;
  virtual void Remove(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                      const String& AWord) = 0;
};

// One error found while checking an interval; answers whether to go on.
using TdxSpellCheckerErrorCallback =
    std::function<bool(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                       const String& AWord, TdxSpellingError AErrorType)>;

// The word autocorrect asks about, with where it lies; a checker that has a
// replacement leaves it in Word and the rule that made it in Rule.
struct TdxSpellCheckerAutoCorrectWordInfo {
  TdxSpellCheckerPositionRef DocumentEnd;
  TdxSpellCheckerPositionRef DocumentStart;
  String Word;
  TdxSpellCheckerPositionRef WordStart;
  TdxSpellCheckerPositionRef WordEnd;
  IntfPtr<IdxSpellCheckerAutoCorrectCustomRule> Rule;
};

// The spelling items the context menu offers for an error.
struct TdxSpellCheckerPopupMenuItems {
  bool AddToDictionary = true;
  bool AutoCorrect = true;
  bool Delete = true;
  bool IgnoreAll = true;
  bool Spelling = true;
  bool Suggestions = true;
  bool Ignore = true;
};

// A spell checker as the editor control uses it. AControl is the checked
// control object (the window's control); a checker may keep state per
// control until told to reset it.
class TdxCustomSpellChecker : public virtual IdxSpellChecker3 {
public:
  // Whether checking as the user types is switched on.
  virtual bool CheckAsYouTypeActive() = 0;
  // Whether autocorrect replacements are switched on.
  virtual bool AutoCorrectActive() = 0;
  // True while the checker cannot serve (loading its dictionaries, say).
  virtual bool IsBlocked() = 0;
  // Checks the words from AStart to AEnd, reporting each error; false when
  // the check could not run.
  virtual bool CheckInterval(void* AControl, IdxSpellCheckTextController* AController,
                             IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                             const TdxSpellCheckerErrorCallback& ACallback, int32_t AFlags) = 0;
  // Forgets what the checker kept for the control.
  virtual void ResetControl(void* AControl) = 0;
  virtual void SetIgnoreList(void* AControl, IdxSpellCheckerIgnoreList* AIgnoreList) = 0;
  // True with a replacement in AInfo.Word (and its rule in AInfo.Rule).
  virtual bool AutoCorrect(void* AControl, IdxSpellCheckTextController* AController,
                           TdxSpellCheckerAutoCorrectWordInfo& AInfo) = 0;
  // At most AMaxCount suggestions for a misspelled word.
  virtual std::vector<String> GetSuggestions(const String& AWord, int32_t AMaxCount) = 0;
  // The spelling commands' calls, AControl the checked control object.
  // Opens the checker's spelling check of the control's document.
  virtual void CheckSpelling(void* AControl) = 0;
  // Whether a user dictionary takes new words, and adding one.
  virtual bool CanAddWord() = 0;
  virtual void AddWord(const String& AWord) = 0;
  // Ignores the word between the two positions, or everywhere.
  virtual void Ignore(void* AControl, const String& AWord, IdxSpellCheckerPosition* AStart,
                      IdxSpellCheckerPosition* AEnd) = 0;
  virtual void IgnoreAll(void* AControl, const String& AWord) = 0;
  // Adds the pair to the autocorrect replacements, or changes the
  // replacement the word has.
  virtual void SetAutoCorrectReplacement(const String& AWord, const String& AReplacement) = 0;
  // What the context menu offers for an error, and how many suggestions.
  virtual TdxSpellCheckerPopupMenuItems PopupMenuItems() { return {}; }
  virtual int32_t MaxSuggestionCount() { return 5; }

  // The dictionaries or the rules changed: everything must be checked again.
  Event<> OnRecheckRequest;
  // The check-as-you-type settings changed.
  Event<> OnCheckAsYouTypeOptionsChanged;
  // Results stay; only the drawing must be refreshed.
  Event<> OnRedrawRequest;
};

// How a checker reaches an editor it checks through its own dialog: the
// text, the window, the selection and the replacement of a word.
class IdxSpellCheckerAdapter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{77231A5B-7883-4119-B6E1-D8A9884036AB}");
  virtual IdxSpellCheckTextController* GetTextController() = 0;
  virtual void* GetEdit() = 0;
  // 0 until the window exists.
  virtual uintptr_t GetEditHandle() = 0;
  // Options of the checker's dialog for this editor; none.
  virtual int32_t GetOptions() = 0;
  virtual bool GetReadOnly() = 0;
  virtual void GetSelection(TdxSpellCheckerPositionRef& AStart,
                            TdxSpellCheckerPositionRef& AFinish) = 0;
  virtual void GetSpellingArea(TdxSpellCheckerPositionRef& AStart,
                               TdxSpellCheckerPositionRef& AFinish) = 0;
  // Brackets a run of the checker's dialog.
  virtual void BeginSpelling() = 0;
  // Replaces the word and moves AFrom and ATo by the change in length when
  // they lie after its start.
  virtual void Replace(TdxSpellCheckerPositionRef& AStart, TdxSpellCheckerPositionRef& AFinish,
                       const String& AWord, TdxSpellCheckerPositionRef& AFrom,
                       TdxSpellCheckerPositionRef& ATo) = 0;
  virtual void EndSpelling() = 0;
  virtual void SelectWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) = 0;
  // The checker's dialog closed.
  virtual void SpellingFinished() = 0;
};

// The adapter factories of the editors a checker can serve, by the
// editor's class.
class TdxSpellCheckerAdapters {
public:
  using TFactory = std::function<IntfPtr<IdxSpellCheckerAdapter>(void* AEdit)>;
  static void Register(const std::type_info& AEditClass, TFactory AFactory);
  static void Unregister(const std::type_info& AEditClass);
  // Nil for a class nobody registered.
  static IntfPtr<IdxSpellCheckerAdapter> CreateAdapter(const std::type_info& AEditClass,
                                                       void* AEdit);
};

// The registered checker as the editor uses it; nil when none is registered
// or it does not serve the editor.
TdxCustomSpellChecker* RegisteredCustomSpellChecker();

} // namespace zendrel
