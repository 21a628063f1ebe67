// Regular expressions over UTF-16 text (Perl syntax, named groups). The
// engine keeps its compiled patterns for the life of the program, so a
// pattern is compiled once and matched many times, also from several threads.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

class RegularExpressionMatch;

class RegularExpression {
public:
  enum TOption : uint32_t {
    None = 0,
    CaseInsensitive = 1,
    // \w, \d, \s and case folding by Unicode properties; code units that
    // are not valid UTF-16 (lone surrogates) are tolerated and match nothing.
    Unicode = 2,
  };

  // A pattern that does not compile leaves the expression invalid.
  explicit RegularExpression(StringView APattern, uint32_t AOptions = None);
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;
  ~RegularExpression();

  bool IsValid() const { return FCode != nullptr; }
  // The number of the named group, or -1 when the pattern has no such group.
  int32_t GroupNumber(StringView AName) const;
  // Matches AText from its start; an invalid expression matches nothing.
  RegularExpressionMatch Match(StringView AText) const;
  // Bounds the work of each match (backtracking steps and nesting depth),
  // for patterns that hostile text could make run for a long time; a match
  // that hits a bound fails and says so (LimitHit). 0 keeps the library's
  // default.
  void SetLimits(uint32_t AMatchLimit, uint32_t ADepthLimit);

private:
  friend class RegularExpressionMatch;
  void* FCode;
  void* FContext = nullptr;
};

// The outcome of one match: whether it succeeded and what each group took.
// It refers to the text matched, which must outlive it.
class RegularExpressionMatch {
public:
  RegularExpressionMatch(const RegularExpressionMatch&) = delete;
  RegularExpressionMatch& operator=(const RegularExpressionMatch&) = delete;
  RegularExpressionMatch(RegularExpressionMatch&& AOther) noexcept;
  RegularExpressionMatch& operator=(RegularExpressionMatch&&) = delete;
  ~RegularExpressionMatch();

  // False also for an empty match: an empty match says nothing of a text.
  bool Success() const { return FSuccess; }
  // The match was given up at a bound of SetLimits: neither a match nor a
  // proof that there is none.
  bool LimitHit() const { return FLimitHit; }
  // Where the whole match starts and ends in the text; -1 without a match.
  int32_t Start() const;
  int32_t End() const;
  // Empty when the group took no part in the match or does not exist.
  String Group(int32_t ANumber) const;

private:
  friend class RegularExpression;
  RegularExpressionMatch(const RegularExpression& AExpression, StringView AText);

  StringView FText;
  void* FData = nullptr;
  int32_t FGroupCount = 0;
  bool FSuccess = false;
  bool FLimitHit = false;
};

} // namespace zendrel
