/*
 * Takes the merge field list by value and moves it into the arguments object, so a handler's
 * replacement discards the list held before.
 */
#include "engine/base/EventArgs.h"

#include <utility>

namespace zendrel {

TdxCustomizeMergeFieldsEventArgs::TdxCustomizeMergeFieldsEventArgs(
    TMergeFieldNames AMergeFieldsNames)
    : FMergeFieldsNames(std::move(AMergeFieldsNames)) {}

TdxCustomizeMergeFieldsEventArgs::~TdxCustomizeMergeFieldsEventArgs() = default;

void TdxCustomizeMergeFieldsEventArgs::SetMergeFieldsNames(TMergeFieldNames AValue) {
  FMergeFieldsNames = std::move(AValue);
}

} // namespace zendrel
