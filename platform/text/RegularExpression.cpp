/*
 * Wraps PCRE2's 16-bit library: the constructors compile a pattern, and the public match methods
 * all end in MatchCore, which picks the compiled form and options, runs the match and turns the
 * return code into a status. Each result owns a PCRE2 match data block whose offsets point into
 * the caller's text. When a result is destroyed or overwritten, its block goes to a one-entry,
 * per-thread spare slot, from which the next match may take it. Compiled code and the limit
 * context are only read while matching.
 */
#include "platform/text/RegularExpression.h"

// Must come before the include: it makes the generic pcre2_ names stand for the 16-bit functions
// and types.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <new>

#include "platform/core/NoCoverageHooks.h"

namespace zendrel {

namespace {

// Enough for any sensible expression over the short texts the editor
// matches; an expression that backtracks exponentially stops here instead
// of hanging the editor.
constexpr uint32_t MatchLimit = 2000000;
constexpr uint32_t DepthLimit = 10000;

pcre2_code* CodeOf(void* ACode) {
  return static_cast<pcre2_code*>(ACode);
}

pcre2_match_data* DataOf(void* AData) {
  return static_cast<pcre2_match_data*>(AData);
}

// One match context with the limits, shared by every limited match.
pcre2_match_context* LimitedContext() {
  // Built once, even when several threads arrive together; if creation throws, the next call tries
  // again.
  static pcre2_match_context* context = [] {
    pcre2_match_context* result = pcre2_match_context_create(nullptr);
    if (!result)
      throw std::bad_alloc();
    pcre2_set_match_limit(result, MatchLimit);
    pcre2_set_depth_limit(result, DepthLimit);
    return result;
  }();
  return context;
}

// The match data of the last match a thread let go, kept for its next match
// with as many groups: finding every match of a long text, or a search
// matching buffer after buffer, then allocates neither the groups nor the
// matcher's backtracking frames (about 20 KB) again on every call. The
// holder frees it when the thread ends; a match freed after that frees its
// own.
thread_local pcre2_match_data* SpareMatchData = nullptr;
// Has no destructor of its own, so ReleaseMatchData can still read it after the holder is gone.
thread_local bool SpareMatchDataGone = false;

struct TSpareMatchDataHolder {
  ~TSpareMatchDataHolder() {
    pcre2_match_data_free(SpareMatchData);
    SpareMatchData = nullptr;
    SpareMatchDataGone = true;
  }
};
thread_local TSpareMatchDataHolder SpareMatchDataHolder;

pcre2_match_data* TakeMatchData(const pcre2_code* ACode) {
  uint32_t captures = 0;
  pcre2_pattern_info(ACode, PCRE2_INFO_CAPTURECOUNT, &captures);
  // The count must be equal, not just large enough, since MatchCore reports it as the group count.
  // A pattern with two captures needs three offset pairs, the first for the whole match.
  if (pcre2_match_data* spare = SpareMatchData;
      spare && pcre2_get_ovector_count(spare) == captures + 1) {
    // Emptying the slot hands over ownership; otherwise a second match alive on this thread would
    // write into the same block.
    SpareMatchData = nullptr;
    return spare;
  }
  pcre2_match_data* result = pcre2_match_data_create_from_pattern(ACode, nullptr);
  if (!result)
    throw std::bad_alloc();
  return result;
}

void ReleaseMatchData(void* AData) {
  if (!AData)
    return;
  // The slot holds one block, so with several matches alive the first released is kept and the
  // others are freed until a match takes the spare.
  if (SpareMatchDataGone || SpareMatchData) {
    pcre2_match_data_free(DataOf(AData));
    return;
  }
  // Makes sure the holder exists, so that the thread's end frees the spare.
  (void)&SpareMatchDataHolder;
  SpareMatchData = DataOf(AData);
}

// Whether AText is valid UTF-16: every surrogate is half of a pair. A scan
// over every character of each buffer a search matches, left without the
// fuzz build's hooks (their cost was most of the scan's).
ZENDREL_NO_COVERAGE_HOOKS bool IsValidUtf16(StringView AText) {
  const Char* text = AText.data();
  const size_t n = AText.size();
  size_t i = 0;
  // Most text has no surrogate at all: look for one a block at a time, in
  // a loop the compiler can vectorise.
  constexpr size_t Block = 32;
  for (; i + Block <= n; i += Block) {
    unsigned any = 0;
    for (size_t j = 0; j < Block; ++j)
      any |= (text[i + j] & 0xF800u) == 0xD800u ? 1u : 0u;
    // Leaves i at the start of this block, so the loop below judges its surrogates one by one.
    // That loop also covers the last units that do not fill a block.
    if (any)
      break;
  }
  for (; i < n; ++i) {
    const Char c = text[i];
    if ((c & 0xF800u) != 0xD800u)
      continue;
    // Fails on a low half with no high half before it, a high half at the very end, or one not
    // followed by a low half. D83D DE00 passes; DE00 alone or D83D 0041 does not.
    if (c >= 0xDC00u || i + 1 >= n || (text[i + 1] & 0xFC00u) != 0xDC00u)
      return false;
    ++i;
  }
  return true;
}

String ErrorText(int ACode) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(ACode, buffer, 256);
  // A negative result means an unknown code or a message too long for the buffer.
  if (length < 0)
    return String(u"Invalid regular expression");
  return String(reinterpret_cast<const Char*>(buffer), static_cast<size_t>(length));
}

} // namespace

RegularExpression::RegularExpression(StringView APattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // Compiled without UTF mode, so each code unit is a character of its own. FTolerantCode stays
  // null, which tells MatchCore to skip the validity check.
  FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.data()), APattern.size(), 0, &error,
                        &offset, nullptr);
  if (!FCode)
    FErrorMessage = ErrorText(error);
}

RegularExpression::RegularExpression(StringView APattern,
                                     const RegularExpressionOptions& AOptions) {
  uint32_t flags = 0;
  if (AOptions.IgnoreCase)
    flags |= PCRE2_CASELESS;
  if (AOptions.MultiLine)
    flags |= PCRE2_MULTILINE;
  if (AOptions.ExplicitCapture)
    flags |= PCRE2_NO_AUTO_CAPTURE;
  if (AOptions.Unicode)
    flags |= PCRE2_UTF | PCRE2_UCP;
  // Documents end their paragraphs with a carriage return: any of CR, LF
  // and CR LF ends a line for the anchors.
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  if (!context)
    throw std::bad_alloc();
  pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
  int error = 0;
  PCRE2_SIZE offset = 0;
  FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.data()), APattern.size(), flags,
                        &error, &offset, context);
  if (FCode && AOptions.Unicode) {
    // The same pattern and flags give the same group numbers, so GroupNumber needs to ask only
    // FCode.
    FTolerantCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.data()), APattern.size(),
                                  flags | PCRE2_MATCH_INVALID_UTF, &error, &offset, context);
    // Both forms or neither: IsValid looks at FCode alone, and MatchCore relies on the second form
    // for text with broken pairs.
    if (!FTolerantCode) {
      pcre2_code_free(CodeOf(FCode));
      FCode = nullptr;
    }
  }
  pcre2_compile_context_free(context);
  // error comes from whichever compile ran last, which is the one that failed.
  if (!FCode)
    FErrorMessage = ErrorText(error);
}

RegularExpression::~RegularExpression() {
  pcre2_code_free(CodeOf(FTolerantCode));
  pcre2_code_free(CodeOf(FCode));
}

int32_t RegularExpression::GroupNumber(StringView AName) const {
  if (!FCode)
    return -1;
  // The name must be zero-terminated.
  const String name(AName);
  const int number =
      pcre2_substring_number_from_name(CodeOf(FCode), reinterpret_cast<PCRE2_SPTR>(name.c_str()));
  // PCRE2 answers with a negative code for an unknown name and also for a name that several groups
  // share.
  return number < 0 ? -1 : number;
}

RegularExpressionMatch RegularExpression::Match(StringView AText) const {
  // The one entry point that runs without LimitedContext, so PCRE2's own default limits apply.
  return MatchCore(AText, 0, false, false, -1);
}

RegularExpressionMatch RegularExpression::MatchFrom(StringView ASubject, int32_t AStartIndex,
                                                    bool AReportPartial) const {
  return MatchCore(ASubject, AStartIndex, false, true, -1,
                   AReportPartial ? TPartial::Soft : TPartial::None);
}

RegularExpressionMatch RegularExpression::MatchAfter(StringView ASubject, int32_t AStartIndex,
                                                     bool AAfterEmpty) const {
  return MatchCore(ASubject, AStartIndex, AAfterEmpty, true, -1);
}

RegularExpressionMatch RegularExpression::MatchAfterInTextStart(StringView ASubject,
                                                                int32_t AStartIndex,
                                                                bool AAfterEmpty) const {
  return MatchCore(ASubject, AStartIndex, AAfterEmpty, true, -1, TPartial::Hard);
}

RegularExpressionMatch RegularExpression::NextMatch(const RegularExpressionMatch& AMatch) const {
  if (!AMatch.Found())
    return RegularExpressionMatch();
  // Going on from an empty match must rule out the same empty match, or a loop would never
  // advance. "a*" over "baac" gives an empty match at 0, then "aa" at 1, then empty matches at 3
  // and 4, then none. The validity found earlier is passed on to save a scan of the text.
  return MatchCore(AMatch.FText, AMatch.Index() + AMatch.Length(), AMatch.Length() == 0, true,
                   AMatch.FSubjectValid);
}

RegularExpressionMatch RegularExpression::MatchCore(StringView ASubject, int32_t AStartIndex,
                                                    bool ANotEmptyAtStart, bool ALimited,
                                                    int8_t ASubjectValid, TPartial APartial) const {
  RegularExpressionMatch result;
  result.FText = ASubject;
  // A start equal to the size is allowed, since an empty match can lie at the very end. The result
  // returned here has no match data and a group count of 0.
  if (!FCode || AStartIndex < 0 || static_cast<size_t>(AStartIndex) > ASubject.size())
    return result;
  pcre2_code* code = CodeOf(FCode);
  uint32_t options = ANotEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0;
  if (APartial == TPartial::Soft)
    options |= PCRE2_PARTIAL_SOFT;
  else if (APartial == TPartial::Hard)
    options |= PCRE2_PARTIAL_HARD;
  if (FTolerantCode) {
    if (ASubjectValid < 0)
      ASubjectValid = IsValidUtf16(ASubject) ? 1 : 0;
    result.FSubjectValid = ASubjectValid;
    // Spares PCRE2 its own check of the subject on each call. In exchange, AStartIndex must not
    // fall between the two halves of a surrogate pair.
    if (ASubjectValid)
      options |= PCRE2_NO_UTF_CHECK;
    else
      code = CodeOf(FTolerantCode);
  }
  pcre2_match_data* data = TakeMatchData(code);
  // Owned by the result before the match runs, so its destructor releases the block whatever the
  // outcome.
  result.FData = data;
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(ASubject.data()), ASubject.size(),
                             static_cast<PCRE2_SIZE>(AStartIndex), options, data,
                             ALimited ? LimitedContext() : nullptr);
  result.FGroupCount = static_cast<int32_t>(pcre2_get_ovector_count(data));
  // Zero would mean too few offset pairs, which cannot happen with a block sized for this pattern.
  if (rc > 0) {
    result.FStatus = RegularExpressionStatus::Matched;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    result.FSuccess = ovector[1] > ovector[0];
  } else if (rc == PCRE2_ERROR_PARTIAL) {
    result.FStatus = RegularExpressionStatus::Partial;
  } else if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
             rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_NOMEMORY) {
    // Running out of heap or memory leaves the answer just as unknown as reaching a limit. Other
    // negative codes keep the default NoMatch.
    result.FStatus = RegularExpressionStatus::LimitExceeded;
  }
  return result;
}

String RegularExpression::Expand(const RegularExpressionMatch& AMatch,
                                 StringView AReplacement) const {
  String result;
  const size_t n = AReplacement.size();
  size_t i = 0;
  while (i < n) {
    const Char c = AReplacement[i];
    if (c != u'$' || i + 1 >= n) {
      result += c;
      ++i;
      continue;
    }
    const Char next = AReplacement[i + 1];
    if (next == u'$') {
      result += u'$';
      i += 2;
      continue;
    }
    if (next >= u'0' && next <= u'9') {
      size_t j = i + 1;
      int32_t number = 0;
      // Takes all the digits it can, so "$12" means group 12 and never group 1 followed by "2".
      // The bound keeps number at 999999 or less, well within int32_t.
      while (j < n && AReplacement[j] >= u'0' && AReplacement[j] <= u'9' && number < 100000) {
        number = number * 10 + (AReplacement[j] - u'0');
        ++j;
      }
      if (number < AMatch.GroupCount()) {
        result += AMatch.Group(number);
        i = j;
        continue;
      }
    } else if (next == u'{') {
      const size_t close = AReplacement.find(u'}', i + 2);
      // Refuses "${}" and a brace that is never closed; both are copied as they stand.
      if (close != StringView::npos && close > i + 2) {
        const StringView name = AReplacement.substr(i + 2, close - i - 2);
        int32_t number = -1;
        if (name.find_first_not_of(u"0123456789") == StringView::npos) {
          // Six digits cannot overflow; a longer number stays -1 and counts as a group that does
          // not exist.
          if (name.size() <= 6) {
            number = 0;
            for (Char d : name)
              number = number * 10 + (d - u'0');
          }
        } else {
          // Looks the name up in this expression, so AMatch has to be one of its matches for the
          // number to fit.
          number = GroupNumber(name);
        }
        if (number >= 0 && number < AMatch.GroupCount()) {
          result += AMatch.Group(number);
          i = close + 1;
          continue;
        }
      }
    }
    // An unresolved reference loses nothing: only the "$" is copied here and the rest follows as
    // plain text. With three groups, "$12" comes out as "$12".
    result += c;
    ++i;
  }
  return result;
}

RegularExpressionMatch::RegularExpressionMatch(RegularExpressionMatch&& AOther) noexcept
    : FText(AOther.FText), FData(AOther.FData), FGroupCount(AOther.FGroupCount),
      FSubjectValid(AOther.FSubjectValid), FSuccess(AOther.FSuccess), FStatus(AOther.FStatus) {
  // Ownership has moved, and a second release would put the same block in use twice. The source
  // keeps its status without data, so it may only be assigned to or destroyed.
  AOther.FData = nullptr;
}

RegularExpressionMatch&
RegularExpressionMatch::operator=(RegularExpressionMatch&& AOther) noexcept {
  if (this != &AOther) {
    // In a loop that assigns NextMatch to its own argument, the new match already holds its block
    // here, so the old one becomes the spare for the following round.
    ReleaseMatchData(FData);
    FText = AOther.FText;
    FData = AOther.FData;
    FGroupCount = AOther.FGroupCount;
    FSuccess = AOther.FSuccess;
    FStatus = AOther.FStatus;
    FSubjectValid = AOther.FSubjectValid;
    AOther.FData = nullptr;
  }
  return *this;
}

RegularExpressionMatch::~RegularExpressionMatch() {
  ReleaseMatchData(FData);
}

int32_t RegularExpressionMatch::GroupIndex(int32_t ANumber) const {
  if (!Found() || ANumber < 0 || ANumber >= FGroupCount)
    return -1;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(DataOf(FData));
  const PCRE2_SIZE start = ovector[2 * ANumber];
  const PCRE2_SIZE end = ovector[2 * ANumber + 1];
  // "(a)|(b)" over "b" leaves group 1 unset, while group 2 has the pair 0 and 1. An end before the
  // start, which "\K" in a lookahead can produce, is treated as no group.
  if (start == PCRE2_UNSET || end < start)
    return -1;
  return static_cast<int32_t>(start);
}

int32_t RegularExpressionMatch::PartialStart() const {
  if (FStatus != RegularExpressionStatus::Partial)
    return -1;
  return static_cast<int32_t>(pcre2_get_ovector_pointer(DataOf(FData))[0]);
}

int32_t RegularExpressionMatch::GroupLength(int32_t ANumber) const {
  const int32_t index = GroupIndex(ANumber);
  if (index < 0)
    return 0;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(DataOf(FData));
  // Cannot go negative, because GroupIndex has already turned away an end before the start.
  return static_cast<int32_t>(ovector[2 * ANumber + 1]) - index;
}

String RegularExpressionMatch::Group(int32_t ANumber) const {
  if (!Found())
    return String();
  const int32_t index = GroupIndex(ANumber);
  if (index < 0)
    return String();
  // Copies the characters, so the returned string does not depend on the subject staying alive.
  return String(
      FText.substr(static_cast<size_t>(index), static_cast<size_t>(GroupLength(ANumber))));
}

} // namespace zendrel
