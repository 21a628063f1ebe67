// Who holds a token two threads hand to each other (the right to touch
// shared state, passed through an event). Debug builds check that work
// meant for the holder runs on the holder's thread; release builds record
// nothing and check nothing.
#pragma once

#include <atomic>
#include <thread>

namespace zendrel {

class ThreadToken {
public:
  // The calling thread now holds the token.
  void Acquired();
  // The calling thread gives the token away.
  void Released();
  bool HeldByCurrentThread() const;
  // Debug builds raise EInvalidOperation naming AOperation when the calling
  // thread does not hold the token, or when AOnUIThread differs from whether
  // it is the UI thread.
  void Check(const char16_t* AOperation, bool AOnUIThread) const;

private:
  std::atomic<std::thread::id> FHolder{};
};

} // namespace zendrel
