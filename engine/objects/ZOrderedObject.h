// Objects stacked in front of or behind the text.
#pragma once

#include <cstdint>

#include "platform/core/Interface.h"

namespace zendrel {

class IdxZOrderedObject : public virtual IInterface {
public:
  virtual bool IsBehindDoc() = 0;
  virtual void SetIsBehindDoc(bool AValue) = 0;
  virtual int32_t ZOrder() = 0;
  virtual void SetZOrder(int32_t AValue) = 0;
};

} // namespace zendrel
