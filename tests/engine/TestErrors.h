// The message of the exception an action raises, for tests that check the
// text users would see.
#pragma once

#include "engine/base/Exceptions.h"

namespace zendrel {

// The message of the E that AAction raises, or "<nothing raised>" (which no
// expected message equals, so the test fails).
template <class E = EdxRichEditException, class F>
String MessageOf(F&& AAction) {
  try {
    AAction();
  } catch (const E& e) {
    return e.Message();
  }
  return u"<nothing raised>";
}

} // namespace zendrel
