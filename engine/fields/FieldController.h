// Finds the field the editor's selection is on, for the field commands.
#pragma once

namespace zendrel {

class TdxField;
class TdxSimpleSelection;

class TdxFieldController {
public:
  // The field that holds the selection's start, when the selection ends in
  // it or just after its result end mark; else nil.
  TdxField* FindFieldBySelection(const TdxSimpleSelection* ASelection) const;
  // Like FindFieldBySelection, but when start and end lie in different
  // fields, the one that contains the other; nil for two unrelated fields.
  TdxField* FindTopmostFieldBySelection(const TdxSimpleSelection* ASelection) const;
};

} // namespace zendrel
