#include "platform/RegularExpression.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <new>

namespace zendrel {

namespace {

pcre2_code* CodeOf(void* ACode) {
  return static_cast<pcre2_code*>(ACode);
}

pcre2_match_data* DataOf(void* AData) {
  return static_cast<pcre2_match_data*>(AData);
}

} // namespace

RegularExpression::RegularExpression(StringView APattern, uint32_t AOptions) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  uint32_t options = 0;
  if (AOptions & CaseInsensitive)
    options |= PCRE2_CASELESS;
  if (AOptions & Unicode)
    options |= PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.data()), APattern.size(), options,
                        &error, &offset, nullptr);
}

RegularExpression::~RegularExpression() {
  pcre2_match_context_free(static_cast<pcre2_match_context*>(FContext));
  pcre2_code_free(CodeOf(FCode));
}

void RegularExpression::SetLimits(uint32_t AMatchLimit, uint32_t ADepthLimit) {
  if (!FContext) {
    FContext = pcre2_match_context_create(nullptr);
    if (!FContext)
      throw std::bad_alloc();
  }
  auto* context = static_cast<pcre2_match_context*>(FContext);
  if (AMatchLimit)
    pcre2_set_match_limit(context, AMatchLimit);
  if (ADepthLimit)
    pcre2_set_depth_limit(context, ADepthLimit);
}

int32_t RegularExpression::GroupNumber(StringView AName) const {
  if (!FCode)
    return -1;
  // The name must be zero-terminated.
  const String name(AName);
  const int number =
      pcre2_substring_number_from_name(CodeOf(FCode), reinterpret_cast<PCRE2_SPTR>(name.c_str()));
  return number < 0 ? -1 : number;
}

RegularExpressionMatch RegularExpression::Match(StringView AText) const {
  return RegularExpressionMatch(*this, AText);
}

RegularExpressionMatch::RegularExpressionMatch(const RegularExpression& AExpression,
                                               StringView AText)
    : FText(AText) {
  if (!AExpression.FCode)
    return;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(CodeOf(AExpression.FCode), nullptr);
  if (!data)
    throw std::bad_alloc();
  FData = data;
  const int rc = pcre2_match(CodeOf(AExpression.FCode), reinterpret_cast<PCRE2_SPTR>(AText.data()),
                             AText.size(), 0, 0, data,
                             static_cast<pcre2_match_context*>(AExpression.FContext));
  FLimitHit =
      rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
  FGroupCount = static_cast<int32_t>(pcre2_get_ovector_count(data));
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  FSuccess = rc > 0 && ovector[1] > ovector[0];
}

RegularExpressionMatch::RegularExpressionMatch(RegularExpressionMatch&& AOther) noexcept
    : FText(AOther.FText), FData(AOther.FData), FGroupCount(AOther.FGroupCount),
      FSuccess(AOther.FSuccess), FLimitHit(AOther.FLimitHit) {
  AOther.FData = nullptr;
}

RegularExpressionMatch::~RegularExpressionMatch() {
  pcre2_match_data_free(DataOf(FData));
}

int32_t RegularExpressionMatch::Start() const {
  return FSuccess ? static_cast<int32_t>(pcre2_get_ovector_pointer(DataOf(FData))[0]) : -1;
}

int32_t RegularExpressionMatch::End() const {
  return FSuccess ? static_cast<int32_t>(pcre2_get_ovector_pointer(DataOf(FData))[1]) : -1;
}

String RegularExpressionMatch::Group(int32_t ANumber) const {
  if (!FSuccess || ANumber < 0 || ANumber >= FGroupCount)
    return String();
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(DataOf(FData));
  const PCRE2_SIZE start = ovector[2 * ANumber];
  const PCRE2_SIZE end = ovector[2 * ANumber + 1];
  if (start == PCRE2_UNSET || end < start)
    return String();
  return String(FText.substr(start, end - start));
}

} // namespace zendrel
