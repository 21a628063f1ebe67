// The editor control's autocorrect as the document model sees it: at the end
// of a batch that asked for it, the model asks the registered service what
// to correct and hands the answer back to be applied.
#pragma once

#include "platform/Interface.h"

namespace zendrel {

// What autocorrect would replace, or nothing (null).
class TdxAutoCorrectInfo {
public:
  explicit TdxAutoCorrectInfo(bool AIsNull = true) : FIsNull(AIsNull) {}

  bool IsNull() const { return FIsNull; }

private:
  bool FIsNull;
};

class IdxAutoCorrectService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A978C701-8162-4110-8F01-0E360A761359}");

  virtual TdxAutoCorrectInfo CalculateAutoCorrectInfo() = 0;
  virtual void ApplyAutoCorrectInfo(TdxAutoCorrectInfo& AInfo) = 0;
};

} // namespace zendrel
