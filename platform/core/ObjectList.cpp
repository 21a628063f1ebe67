/*
 * Throws the index error shared by the ObjectList template's range checks.
 */
#include "platform/core/ObjectList.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

void RaiseListIndexError(int64_t AIndex) {
  throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
}

} // namespace zendrel
