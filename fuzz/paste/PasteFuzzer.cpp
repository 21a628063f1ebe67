// Fuzz target for dropped and pasted data into a control that edits the
// model only (no views, no layout): the drop of PasteDrop.h, fast enough to
// reach deep into the readers. The pastelayout target makes the same drops
// into a control with its views, laid out and painted.
#include <cstdint>

#include "fuzz/paste/PasteDrop.h"
#include "tests/engine/control/ControlTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::RegisterPasteFormats();
  static test::HeadlessControl control(nullptr, false);
  control.Owner.Log.clear();
  fuzz::DropAndCheck(&control.Owner, control.Control.get(), AData, ASize, [] {});
  return 0;
}
