// Who holds a token two threads hand to each other (the right to touch
// shared state, passed through an event). Debug builds check that work
// meant for the holder runs on the holder's thread and that work meant for
// the UI thread runs there; release builds record and check nothing.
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
  // thread does not hold the token.
  void CheckHeld(const char16_t* AOperation) const;

private:
  std::atomic<std::thread::id> FHolder{};
};

// Debug builds raise EInvalidOperation naming AOperation when whether the
// calling thread is the UI thread differs from AOnUIThread.
void CheckThread(const char16_t* AOperation, bool AOnUIThread);

} // namespace zendrel
