// Regular expressions over UTF-16 text (Perl syntax, named groups). The
// engine keeps its compiled patterns for the life of the program, so a
// pattern is compiled once and matched many times, also from several threads.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class RegularExpressionMatch;

// How a pattern is compiled. Unicode makes the text UTF-16 with Unicode
// character classes and case folding; code units that do not form valid
// UTF-16 (half of a surrogate pair cut off at a buffer's edge) never match
// but do not fail the match either.
struct RegularExpressionOptions {
  bool IgnoreCase = false;
  // "^" and "$" also match after and before each line break.
  bool MultiLine = false;
  bool Unicode = false;
  // Only named groups capture; "(...)" only groups.
  bool ExplicitCapture = false;
};

enum class RegularExpressionStatus : uint8_t {
  Matched,
  NoMatch,
  // The match gave up: the expression backtracked more than the limits
  // allow, so whether it matches is unknown.
  LimitExceeded,
  // Asked for only: no match, but one may start at PartialStart and go on
  // past the subject's end.
  Partial
};

class RegularExpression {
public:
  // A pattern that does not compile leaves the expression invalid.
  explicit RegularExpression(StringView APattern);
  RegularExpression(StringView APattern, const RegularExpressionOptions& AOptions);
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;
  ~RegularExpression();

  bool IsValid() const { return FCode != nullptr; }
  // Why the pattern did not compile; empty for a valid expression.
  const String& ErrorMessage() const { return FErrorMessage; }
  // The number of the named group, or -1 when the pattern has no such group.
  int32_t GroupNumber(StringView AName) const;
  // Matches AText from its start; an invalid expression matches nothing.
  RegularExpressionMatch Match(StringView AText) const;
  // The first match at or after AStartIndex in ASubject, within the match
  // limits. The text before AStartIndex is context: look-behind and "\b"
  // see it. To match inside a window, pass the subject cut at the window's
  // end. With AReportPartial, a subject whose only matches would need text
  // past its end gives the Partial status: no match can start before
  // PartialStart, however the subject goes on.
  RegularExpressionMatch MatchFrom(StringView ASubject, int32_t AStartIndex,
                                   bool AReportPartial = false) const;
  // The match after AMatch in the same subject: it starts at AMatch's end
  // and, when AMatch was empty, is not empty there.
  RegularExpressionMatch NextMatch(const RegularExpressionMatch& AMatch) const;
  // The match NextMatch finds after a match that ended at AStartIndex (an
  // empty one when AAfterEmpty), or MatchFrom when neither, without that
  // match at hand.
  RegularExpressionMatch MatchAfter(StringView ASubject, int32_t AStartIndex,
                                    bool AAfterEmpty) const;
  // As MatchAfter in a text of which ASubject is only the start: the status
  // is Partial whenever text after ASubject's end could change the outcome,
  // so that a match found is the match of every text that begins with
  // ASubject, however it goes on.
  RegularExpressionMatch MatchAfterInTextStart(StringView ASubject, int32_t AStartIndex,
                                               bool AAfterEmpty) const;
  // AReplacement with "$n", "${n}" and "${name}" replaced by the groups of
  // AMatch and "$$" by "$"; other text, and references to groups the
  // pattern lacks, stay as they are.
  String Expand(const RegularExpressionMatch& AMatch, StringView AReplacement) const;

private:
  friend class RegularExpressionMatch;
  // Soft: a complete match anywhere still wins; hard: the subject's end is
  // not the text's end.
  enum class TPartial : uint8_t { None, Soft, Hard };
  RegularExpressionMatch MatchCore(StringView ASubject, int32_t AStartIndex, bool ANotEmptyAtStart,
                                   bool ALimited, int8_t ASubjectValid,
                                   TPartial APartial = TPartial::None) const;

  // A Unicode pattern is compiled twice: FCode for valid UTF-16, matched
  // without checking the subject again, and FTolerantCode for text with
  // half surrogate pairs. The tolerant matcher checks the whole rest of the
  // subject on every call, which makes finding every match in a long text
  // quadratic, so it is used only where the text needs it.
  void* FCode;
  void* FTolerantCode = nullptr;
  String FErrorMessage;
};

// The outcome of one match: whether it succeeded and what each group took.
// It refers to the text matched, which must outlive it.
class RegularExpressionMatch {
public:
  // A failed match of nothing.
  RegularExpressionMatch() = default;
  RegularExpressionMatch(const RegularExpressionMatch&) = delete;
  RegularExpressionMatch& operator=(const RegularExpressionMatch&) = delete;
  RegularExpressionMatch(RegularExpressionMatch&& AOther) noexcept;
  RegularExpressionMatch& operator=(RegularExpressionMatch&& AOther) noexcept;
  ~RegularExpressionMatch();

  // False also for an empty match: an empty match says nothing of a text.
  bool Success() const { return FSuccess; }
  // Matched also for an empty match.
  RegularExpressionStatus Status() const { return FStatus; }
  bool Found() const { return FStatus == RegularExpressionStatus::Matched; }
  // The whole match (group 0): its 0-based index in the subject and length.
  int32_t Index() const { return GroupIndex(0); }
  int32_t Length() const { return GroupLength(0); }
  // Where the partial match starts (the earliest character it looked at);
  // -1 unless the status is Partial.
  int32_t PartialStart() const;
  String Value() const { return Group(0); }
  // Groups 0 (the whole match) to GroupCount() - 1.
  int32_t GroupCount() const { return FGroupCount; }
  // -1 (length 0) when the group took no part in the match.
  int32_t GroupIndex(int32_t ANumber) const;
  int32_t GroupLength(int32_t ANumber) const;
  // Empty when the group took no part in the match or does not exist.
  String Group(int32_t ANumber) const;
  StringView Subject() const { return FText; }
  // Makes the match refer to AText, a copy of the text it was made over
  // (the offsets stay as they are).
  void Rebind(StringView AText) { FText = AText; }

private:
  friend class RegularExpression;

  StringView FText;
  void* FData = nullptr;
  int32_t FGroupCount = 0;
  // Whether FText is valid UTF-16 (1), is not (0) or was not checked (-1):
  // the next match in the same text need not check it again.
  int8_t FSubjectValid = -1;
  bool FSuccess = false;
  RegularExpressionStatus FStatus = RegularExpressionStatus::NoMatch;
};

} // namespace zendrel
