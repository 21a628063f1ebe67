/*
 * Debug builds record the holder's thread id in one atomic and throw when work runs on the wrong
 * thread or without the token; release builds do nothing and answer that it is held.
 */
#include "platform/ThreadToken.h"

#include "platform/Exceptions.h"
#include "platform/UIThread.h"

namespace zendrel {

#ifndef NDEBUG
void ThreadToken::Acquired() {
  FHolder.store(std::this_thread::get_id());
}

void ThreadToken::Released() {
  // A default id equals that of no running thread, so nobody holds the token after this.
  FHolder.store(std::thread::id());
}

bool ThreadToken::HeldByCurrentThread() const {
  return FHolder.load() == std::this_thread::get_id();
}

void ThreadToken::Check(const char16_t* AOperation, bool AOnUIThread) const {
  if (IsUIThread() != AOnUIThread)
    throw EInvalidOperation(String(AOperation) + (AOnUIThread ? u" must run on the UI thread"
                                                              : u" must run on the worker thread"));
  if (!HeldByCurrentThread())
    throw EInvalidOperation(String(AOperation) + u" runs without the formatting token");
}
#else
void ThreadToken::Acquired() {}

void ThreadToken::Released() {}

bool ThreadToken::HeldByCurrentThread() const {
  return true;
}

void ThreadToken::Check(const char16_t*, bool) const {}
#endif

} // namespace zendrel
