// Records every Changed report of an option object, for the option tests.
#pragma once

#include <vector>

#include "engine/options/NotificationOptions.h"

namespace zendrel {

struct OptionsRecorder {
  explicit OptionsRecorder(TdxRichEditNotificationOptions& AOptions) {
    AOptions.Changed().Add(
        [this](void* ASender, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
          Senders.push_back(ASender);
          Reports.push_back(AArgs.Actions());
        });
  }

  // The one report there must be, or an empty set when there is not exactly one.
  TdxRichEditOptionsActions Single() const {
    return Reports.size() == 1 ? Reports[0] : TdxRichEditOptionsActions{};
  }

  std::vector<void*> Senders;
  std::vector<TdxRichEditOptionsActions> Reports;
};

} // namespace zendrel
