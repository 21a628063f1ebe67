/*
 * Recognizes a check box field by the first word of its code and reads its state by searching the
 * result's text.
 */
#include "engine/fields/FormCheckBox.h"

#include "engine/fields/Field.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

bool IsFormCheckBoxCode(StringView ACode) {
  const String code = TrimLeft(ACode);
  size_t end = 0;
  // A backslash also ends the word, so a switch written without a space before it still leaves
  // FORMCHECKBOX to compare.
  while (end < code.size() && code[end] > u' ' && code[end] != u'\\')
    ++end;
  return SameText(StringView(code).substr(0, end), u"FORMCHECKBOX");
}

bool IsFormCheckBoxField(const TdxCustomPieceTable& APieceTable, const TdxField& AField) {
  return IsFormCheckBoxCode(AField.Code().GetText(&APieceTable));
}

bool FormCheckBoxChecked(const TdxCustomPieceTable& APieceTable, const TdxField& AField) {
  return AField.Result().GetText(&APieceTable).find(CheckedBox) != String::npos;
}

} // namespace zendrel
