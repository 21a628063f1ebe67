/*
 * Keeps in one atomic the id of the thread that last took the token, and compares it with the
 * caller's id. Released clears it whoever calls, so the giver must call it before the taker calls
 * Acquired.
 */
#include "platform/threads/ThreadToken.h"

#include "platform/core/CoreExceptions.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

#ifndef NDEBUG
void ThreadToken::Acquired() {
  FHolder.store(std::this_thread::get_id());
}

void ThreadToken::Released() {
  // A default id matches no running thread, so CheckHeld throws everywhere until the next
  // Acquired.
  FHolder.store(std::thread::id());
}

bool ThreadToken::HeldByCurrentThread() const {
  return FHolder.load() == std::this_thread::get_id();
}

void ThreadToken::CheckHeld(const char16_t* AOperation) const {
  if (!HeldByCurrentThread())
    throw EInvalidOperation(String(AOperation) + u" runs without the formatting token");
}

void CheckThread(const char16_t* AOperation, bool AOnUIThread) {
  if (IsUIThread() != AOnUIThread)
    throw EInvalidOperation(String(AOperation) + (AOnUIThread ? u" must run on the UI thread"
                                                              : u" must run on the worker thread"));
}
#else
void ThreadToken::Acquired() {}

void ThreadToken::Released() {}

bool ThreadToken::HeldByCurrentThread() const {
  // No holder is recorded here, so true does not prove ownership.
  return true;
}

void ThreadToken::CheckHeld(const char16_t*) const {}

void CheckThread(const char16_t*, bool) {}
#endif

} // namespace zendrel
