/*
 * Tells watchers that a component is being destroyed. A watch is kept on both sides, in the
 * notificator's FSenders and in the component's event, and the two are added and removed together,
 * so either side may be destroyed first.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <utility>

namespace zendrel {

Component::~Component() {
  FOnDestroying.Invoke(this);
}

FreeNotificator::FreeNotificator(Handler AOnFreeNotification)
    : FOnFreeNotification(std::move(AOnFreeNotification)) {}

FreeNotificator::~FreeNotificator() {
  for (Component* component : FSenders)
    component->Destroying().Remove(this, &FreeNotificator::ComponentDestroying);
}

void FreeNotificator::AddSender(Component* AComponent) {
  // Null and repeats are ignored, so one destruction gives one call.
  if (!AComponent || std::find(FSenders.begin(), FSenders.end(), AComponent) != FSenders.end())
    return;
  FSenders.push_back(AComponent);
  AComponent->Destroying().Add(this, &FreeNotificator::ComponentDestroying);
}

void FreeNotificator::RemoveSender(Component* AComponent) {
  auto it = std::find(FSenders.begin(), FSenders.end(), AComponent);
  if (it == FSenders.end())
    return;
  FSenders.erase(it);
  AComponent->Destroying().Remove(this, &FreeNotificator::ComponentDestroying);
}

void FreeNotificator::ComponentDestroying(Component* AComponent) {
  // Forgotten before the handler runs, so the notificator's destructor will not reach for a
  // component that is gone.
  RemoveSender(AComponent);
  if (!FOnFreeNotification)
    return;
  // This runs inside the component's destructor: an exception would end the
  // program there, and would keep the other watchers from forgetting it.
  try {
    FOnFreeNotification(AComponent);
  } catch (...) {
  }
}

} // namespace zendrel
