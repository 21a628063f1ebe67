// A batch update for the length of a scope: BeginUpdate when the scope
// opens, EndUpdate when it closes, however it closes.
#pragma once

#include <exception>

namespace zendrel {

// The end of a batch update raises what its notifications raise (a model's
// end lays out paragraphs again and tells every listener). While another
// exception unwinds the scope, a second one would end the program, so the
// end's error is then dropped: the error already passing is the one to
// report, and the update is closed either way.
template <class TOwner>
class UpdateScope {
public:
  explicit UpdateScope(TOwner* AOwner)
      : FOwner(AOwner), FUncaughtExceptions(std::uncaught_exceptions()) {
    FOwner->BeginUpdate();
  }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;
  ~UpdateScope() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaughtExceptions) {
      FOwner->EndUpdate();
      return;
    }
    try {
      FOwner->EndUpdate();
    } catch (...) {
    }
  }

private:
  TOwner* FOwner;
  int FUncaughtExceptions;
};

} // namespace zendrel
