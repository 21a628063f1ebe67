// Components that others refer to without owning them. A holder asks to be
// told when such a component is destroyed (a free notification) and forgets
// its reference then, so no reference outlives the component.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Event.h"

namespace zendrel {

class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Tells every watcher; by then only the identity of the component is valid.
  virtual ~Component();

  Event<Component*>& Destroying() { return FOnDestroying; }

private:
  Event<Component*> FOnDestroying;
};

// Watches components for their holder and calls the holder's handler when one
// of them is destroyed (an exception from the handler goes no further, since
// it is raised inside the component's destructor). Destroying the
// notificator stops every watch.
class FreeNotificator {
public:
  using Handler = std::function<void(Component*)>;

  explicit FreeNotificator(Handler AOnFreeNotification);
  ~FreeNotificator();
  FreeNotificator(const FreeNotificator&) = delete;
  FreeNotificator& operator=(const FreeNotificator&) = delete;

  void AddSender(Component* AComponent);
  void RemoveSender(Component* AComponent);

private:
  void ComponentDestroying(Component* AComponent);

  Handler FOnFreeNotification;
  std::vector<Component*> FSenders;
};

} // namespace zendrel
