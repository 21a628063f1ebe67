// A check box form field (FORMCHECKBOX) shows its state as its result: an
// empty or a crossed box. Files keep the state in the field's form-field
// data and leave the result empty; the readers make the box from the data
// and the writers the data from the box.
#pragma once

#include "platform/core/Types.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxField;

constexpr char16_t UncheckedBox = u'\u2610';
constexpr char16_t CheckedBox = u'\u2612';

// Whether the code's first word is FORMCHECKBOX, in any letter case.
bool IsFormCheckBoxCode(StringView ACode);
bool IsFormCheckBoxField(const TdxCustomPieceTable& APieceTable, const TdxField& AField);
// Whether the field's result shows the crossed box.
bool FormCheckBoxChecked(const TdxCustomPieceTable& APieceTable, const TdxField& AField);

} // namespace zendrel
