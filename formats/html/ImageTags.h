// The picture tag of the HTML reader: an inline picture, or a floating one
// wrapped by the text when it floats left or right, loaded by address
// through the document's URI services.
#pragma once

#include "formats/html/TagBase.h"

namespace zendrel {

class TdxOfficeImageReference;

class TdxImageTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool CanAppendToTagStack() const override { return false; }
  // The picture at the position.
  void FunctionalTagProcess() override;
  // The address of src: a data address as it is, any other unescaped and
  // resolved against the document's base address.
  String GetUri() const;

private:
  void AppendFloatingImage(const TdxOfficeImageReference& AImage, bool ARight, int32_t AWidth,
                           int32_t AHeight);
};

} // namespace zendrel
