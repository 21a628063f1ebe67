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
  // A pattern that does not compile leaves the expression invalid.
  explicit RegularExpression(StringView APattern);
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;
  ~RegularExpression();

  bool IsValid() const { return FCode != nullptr; }
  // The number of the named group, or -1 when the pattern has no such group.
  int32_t GroupNumber(StringView AName) const;
  // Matches AText from its start; an invalid expression matches nothing.
  RegularExpressionMatch Match(StringView AText) const;

private:
  friend class RegularExpressionMatch;
  void* FCode;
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
  // Empty when the group took no part in the match or does not exist.
  String Group(int32_t ANumber) const;

private:
  friend class RegularExpression;
  RegularExpressionMatch(const RegularExpression& AExpression, StringView AText);

  StringView FText;
  void* FData = nullptr;
  int32_t FGroupCount = 0;
  bool FSuccess = false;
};

} // namespace zendrel
