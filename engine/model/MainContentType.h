// The main text of the full model: removing its last paragraph also fixes
// the last section, and the page count it hears goes into the document's
// properties.
#pragma once

#include "engine/model/SimpleSection.h"

namespace zendrel {

class TdxMainContentType : public TdxSimpleMainContentType {
public:
  using TdxSimpleMainContentType::TdxSimpleMainContentType;

  // One undoable step over the main piece table.
  void FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount) override;
  void SetPageCount(int32_t APageCount) override;
};

} // namespace zendrel
