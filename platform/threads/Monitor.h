// A lock the thread that holds it may take again (each Enter needs its
// Exit), and the guard that holds it for a scope.
#pragma once

#include <mutex>

namespace zendrel {

class Monitor {
public:
  Monitor() = default;
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  void Enter() { FLock.lock(); }
  bool TryEnter() { return FLock.try_lock(); }
  void Exit() { FLock.unlock(); }

private:
  std::recursive_mutex FLock;
};

class MonitorLock {
public:
  explicit MonitorLock(Monitor& AMonitor) : FMonitor(AMonitor) { FMonitor.Enter(); }
  MonitorLock(const MonitorLock&) = delete;
  MonitorLock& operator=(const MonitorLock&) = delete;
  ~MonitorLock() { FMonitor.Exit(); }

private:
  Monitor& FMonitor;
};

} // namespace zendrel
