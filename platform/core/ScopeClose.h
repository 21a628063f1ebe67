// Runs a closing step when a scope ends, also when an exception passes: the
// C++ form of a finally block whose step may itself raise (a handler called
// while a batch or a transaction closes). The step's exception goes on to
// the caller, unless another one is unwinding already: a second exception
// would end the program, so the step's is dropped and the first one is
// reported.
#pragma once

#include <exception>
#include <utility>

namespace zendrel {

template <class TClose>
class ScopeClose {
public:
  explicit ScopeClose(TClose AClose)
      : FClose(std::move(AClose)), FUncaughtExceptions(std::uncaught_exceptions()) {}
  ScopeClose(const ScopeClose&) = delete;
  ScopeClose& operator=(const ScopeClose&) = delete;
  ~ScopeClose() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaughtExceptions) {
      FClose();
      return;
    }
    try {
      FClose();
    } catch (...) {
    }
  }

private:
  TClose FClose;
  int FUncaughtExceptions;
};

} // namespace zendrel
