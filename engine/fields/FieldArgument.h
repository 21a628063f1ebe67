// One argument of a field code, as a variable field hands it to the host.
#pragma once

#include <cstdint>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

// A text or quoted-text token of a field code.
class IdxArgument : public virtual IInterface {
public:
  virtual String Value() const = 0;
  virtual int32_t StartPosition() const = 0;
  virtual int32_t Length() const = 0;
};

} // namespace zendrel
