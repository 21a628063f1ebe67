// The kind of a change to a piece table; it selects the change actions the
// change asks of the views and the control.
#pragma once

#include <cstdint>

namespace zendrel {

enum class TdxDocumentModelChangeType : uint8_t {
  None,
  InsertParagraph,
  InsertText,
  InsertInlinePicture,
  InsertInlineCustomObject,
  InsertFloatingObjectAnchor,
  InsertSection,
  ModifySection,
  CreateEmptyDocument,
  LoadNewDocument,
  DeleteContent,
  JoinRun,
  SplitRun,
  ToggleFieldCodes,
  ToggleFieldLocked,
  Fields
};

} // namespace zendrel
