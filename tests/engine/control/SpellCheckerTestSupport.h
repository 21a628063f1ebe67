// A small word-list spell checker for tests: a word is right when the list
// holds it (case ignored); suggestions are the listed words of the same
// first letter; autocorrect replaces the words of its table; ignored words go
// to the control's ignore list. It registers itself for the life of the
// object and records what it was asked.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/control/spelling/SpellCheckerCore.h"
#include "platform/core/StringUtils.h"

namespace zendrel::test {

// Answers the control's calls from plain public members: a test sets switches such as Blocked,
// FailChecks or CanAdd, runs the control and then reads what was recorded. A check goes through
// CheckInterval, which walks the words and reports the wrong ones to the callback. Ignored words
// affect that walk once SetIgnoreList has handed over a list; until then they are merely recorded.
// Replacements made by AutoCorrect share one WordListRule, so its counter sums their undos.
class WordListRule : public InterfacedObject, public IdxSpellCheckerAutoCorrectCustomRule {
public:
  void Undo(IdxSpellChecker3*) override { ++Undone; }
  int Undone = 0;
};

class WordListSpellChecker : public NonCountedObject, public TdxCustomSpellChecker {
public:
  // The words are in place before the body registers the object, so a checker asked at once can
  // answer. With ARegister false the checker already registered stays in force.
  explicit WordListSpellChecker(std::vector<String> AWords, bool ARegister = true)
      : FWords(std::move(AWords)) {
    for (String& word : FWords)
      FLowerWords.insert(LowerCase(word));
    if (ARegister)
      TdxSpellCheckerInstance::SetSpellChecker(this);
  }
  ~WordListSpellChecker() override {
    // Another checker may have registered since; the slot is cleared only while it still holds
    // this object.
    if (TdxSpellCheckerInstance::SpellChecker() == this)
      TdxSpellCheckerInstance::SetSpellChecker(nullptr);
  }

  bool IsRight(const String& AWord) const { return FLowerWords.count(LowerCase(AWord)) > 0; }
  bool IsIgnored(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                 const String& AWord) const {
    return IgnoreList && (IgnoreList->Contains(AWord) || IgnoreList->Contains(AStart, AEnd, AWord));
  }

  bool CheckAsYouTypeActive() override { return CheckAsYouType; }
  bool AutoCorrectActive() override { return AutoCorrectOn; }
  bool IsBlocked() override { return Blocked; }
  bool CheckInterval(void*, IdxSpellCheckTextController* AController,
                     IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                     const TdxSpellCheckerErrorCallback& ACallback, int32_t) override {
    ++Checks;
    if (WhileChecking)
      WhileChecking();
    // Comes after the count and the hook, so a failed check is still counted but adds nothing to
    // CheckedWords.
    if (FailChecks)
      return false;
    auto* controller = static_cast<TdxRichEditTextController*>(AController);
    TdxSpellCheckerPositionRef start = controller->CreatePosition(AStart->ToInteger());
    TdxSpellCheckerPositionRef end = controller->CreatePosition(AEnd->ToInteger());
    TdxSpellCheckerPositionRef finish = end;
    while (AController->GetNextWord(start, finish)) {
      const String word = AController->GetWord(start.get(), finish.get());
      CheckedWords.push_back(word);
      // A false from the callback ends the walk early, which still counts as a successful check.
      // Empty words are recorded but not judged.
      if (!word.empty() && !IsRight(word) && !IsIgnored(start.get(), finish.get(), word) &&
          !ACallback(start.get(), finish.get(), word, TdxSpellingError::seMisspelling))
        return true;
      // The next search begins where this word ended and may again reach the end of the interval;
      // keeping finish would leave an empty range.
      start = finish;
      finish = end;
    }
    return true;
  }
  void ResetControl(void*) override { ++Resets; }
  void SetIgnoreList(void*, IdxSpellCheckerIgnoreList* AIgnoreList) override {
    IgnoreList = AIgnoreList;
  }
  bool AutoCorrect(void*, IdxSpellCheckTextController*,
                   TdxSpellCheckerAutoCorrectWordInfo& AInfo) override {
    // The lookup is exact, case included, unlike IsRight: an entry for "teh" does not catch "Teh".
    auto found = Replacements.find(AInfo.Word);
    if (found == Replacements.end())
      return false;
    AInfo.Word = found->second;
    AInfo.Rule = Rule.Get();
    return true;
  }
  void CheckSpelling(void* AControl) override { SpellingChecks.push_back(AControl); }
  bool CanAddWord() override { return CanAdd; }
  void AddWord(const String& AWord) override {
    AddedWords.push_back(AWord);
    // Both lists must grow together: FLowerWords makes the word right, FWords makes it a
    // suggestion.
    FWords.push_back(AWord);
    FLowerWords.insert(LowerCase(AWord));
  }
  // Through the ignore list the control handed over, as a checker does.
  void Ignore(void*, const String& AWord, IdxSpellCheckerPosition* AStart,
              IdxSpellCheckerPosition* AEnd) override {
    Ignored.push_back(AWord);
    if (IgnoreList)
      IgnoreList->Add(AStart, AEnd, AWord);
  }
  void IgnoreAll(void*, const String& AWord) override {
    IgnoredEverywhere.push_back(AWord);
    if (IgnoreList)
      IgnoreList->Add(AWord);
  }
  void SetAutoCorrectReplacement(const String& AWord, const String& AReplacement) override {
    Replacements[AWord] = AReplacement;
  }
  TdxSpellCheckerPopupMenuItems PopupMenuItems() override { return MenuItems; }
  int32_t MaxSuggestionCount() override { return MaxSuggestions; }
  std::vector<String> GetSuggestions(const String& AWord, int32_t AMaxCount) override {
    std::vector<String> result;
    // Suggestions keep the list's order: for "zork" the list tail, zebra, zoo gives zebra, then
    // zoo, and with AMaxCount 1 just zebra. A limit of zero or an empty word gives none.
    for (const String& word : FWords)
      if (static_cast<int32_t>(result.size()) < AMaxCount && !AWord.empty() && !word.empty() &&
          LowerCase(word.substr(0, 1)) == LowerCase(AWord.substr(0, 1)))
        result.push_back(word);
    return result;
  }

  TdxSpellCheckerPopupMenuItems MenuItems;
  int32_t MaxSuggestions = 5;
  bool CheckAsYouType = true;
  bool AutoCorrectOn = true;
  bool Blocked = false;
  bool FailChecks = false;
  // Called at the start of every check, on the thread that checks.
  std::function<void()> WhileChecking;
  int Checks = 0;
  int Resets = 0;
  std::vector<String> CheckedWords;
  std::vector<void*> SpellingChecks;
  bool CanAdd = true;
  std::vector<String> AddedWords;
  std::vector<String> Ignored;
  std::vector<String> IgnoredEverywhere;
  // Not deleted here; null until SetIgnoreList is called.
  IdxSpellCheckerIgnoreList* IgnoreList = nullptr;
  std::map<String, String> Replacements;
  IntfPtr<WordListRule> Rule{new WordListRule()};

private:
  std::vector<String> FWords;
  std::set<String> FLowerWords;
};

} // namespace zendrel::test
