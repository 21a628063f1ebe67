/*
 * Both methods rely on emplace leaving a known key alone: the argument, size plus one, is worked
 * out before insertion, so numbers start at 1.
 */
#include "formats/WrittenListIdentifiers.h"

namespace zendrel {

int32_t TdxWrittenListIdentifiers::ListId(const TdxAbstractNumberingList* AList) {
  return FListIds.emplace(AList, static_cast<int32_t>(FListIds.size()) + 1).first->second;
}

int32_t TdxWrittenListIdentifiers::TemplateCode(int32_t ACode) {
  if (ACode == 0)
    return 0;
  return FTemplateCodes.emplace(ACode, static_cast<int32_t>(FTemplateCodes.size()) + 1)
      .first->second;
}

} // namespace zendrel
