// What an object offers a debugger: a dump of its state in a file that a
// viewer opens, so that large structures need not be walked in the
// debugger itself.
#pragma once

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDebugVisualizer : public virtual IInterface {
public:
  // The name of a new file in the temporary folder that holds the dump;
  // empty when there is nothing to dump.
  virtual String CreateDebugVisualizerFile() = 0;
};

} // namespace zendrel
