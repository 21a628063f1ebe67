// The registered spell checker as the spelling commands use it on one inner
// control: the checker's calls with the control object it keeps its state
// under, and the word edits of the control's text controller.
#pragma once

#include "engine/model/RichEditControl.h"

namespace zendrel {

class TdxCustomSpellChecker;
class TdxInnerRichEditControl;

class TdxControlSpellChecker : public NonCountedObject, public IdxControlSpellChecker {
public:
  explicit TdxControlSpellChecker(TdxInnerRichEditControl* AControl) : FControl(AControl) {}

  std::vector<String> GetSuggestions(const String& AWord) override;
  bool CanAddWord() override;
  void AddWord(const String& AWord) override;
  void Ignore(const String& AWord, int32_t AStart, int32_t AEnd) override;
  void IgnoreAll(const String& AWord) override;
  void SetAutoCorrectReplacement(const String& AWord, const String& AReplacement) override;
  void CheckSpelling() override;
  String GetWord(int32_t AStart, int32_t AEnd) override;
  void ReplaceWord(int32_t AStart, int32_t AEnd, const String& AWord) override;
  void PreparePositionsForDelete(int32_t& AStart, int32_t& AEnd) override;

private:
  // The registered checker; the control asks for this object only while
  // there is one.
  TdxCustomSpellChecker* Checker() const;
  void* CheckedControl() const;

  TdxInnerRichEditControl* FControl;
};

} // namespace zendrel
