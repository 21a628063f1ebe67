// What a find or replace is asked to do; the find and replace commands read
// it.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

namespace zendrel {

// The set below is sized 2, the number of enumerators here; keep the two in step when an option is
// added.
enum class TdxRichEditSearchOption : uint8_t { CaseSensitive, WholeWord };
using TdxSearchOptions = EnumSet<TdxRichEditSearchOption, 2>;

// Searching within the selection and searching by regular expression are plain flags outside the
// option set, so SearchOptions alone does not describe the whole request.
class TdxSearchParameters {
public:
  TdxSearchOptions SearchOptions() const { return FSearchOptions; }
  bool CaseSensitive() const {
    return FSearchOptions.Contains(TdxRichEditSearchOption::CaseSensitive);
  }
  void SetCaseSensitive(bool AValue) { SetOption(TdxRichEditSearchOption::CaseSensitive, AValue); }
  bool FindWholeWord() const { return FSearchOptions.Contains(TdxRichEditSearchOption::WholeWord); }
  void SetFindWholeWord(bool AValue) { SetOption(TdxRichEditSearchOption::WholeWord, AValue); }
  bool FindInSelection() const { return FFindInSelection; }
  void SetFindInSelection(bool AValue) { FFindInSelection = AValue; }
  bool UseRegularExpression() const { return FUseRegularExpression; }
  void SetUseRegularExpression(bool AValue) { FUseRegularExpression = AValue; }
  // Returns a reference to the member, so a later SetSearchString changes what a holder of that
  // reference sees.
  const String& SearchString() const { return FSearchString; }
  void SetSearchString(const String& AValue) { FSearchString = AValue; }
  const String& ReplaceString() const { return FReplaceString; }
  void SetReplaceString(const String& AValue) { FReplaceString = AValue; }

private:
  // Touches one flag and leaves the other alone: with both options set, SetCaseSensitive(false)
  // leaves WholeWord in the set.
  void SetOption(TdxRichEditSearchOption AOption, bool AValue) {
    if (AValue)
      FSearchOptions.Include(AOption);
    else
      FSearchOptions.Exclude(AOption);
  }

  TdxSearchOptions FSearchOptions;
  bool FFindInSelection = false;
  bool FUseRegularExpression = false;
  String FSearchString;
  String FReplaceString;
};

} // namespace zendrel
