// A number that grows at every change of any document model: each batch
// update's start and end, each change a piece table reports, each clearing
// of a piece table and each switch of its text filter take the next one.
// A cache of how a model's text looks (the search's run visibility) keeps
// the number it was filled at and is stale once the number has grown: every
// edit runs in a batch update and reports its change.
#pragma once

#include <atomic>
#include <cstdint>

namespace zendrel {

inline std::atomic<uint64_t> ModelChangeSerialValue{1};

inline uint64_t ModelChangeSerial() {
  return ModelChangeSerialValue.load(std::memory_order_relaxed);
}

inline void NoteModelChange() {
  ModelChangeSerialValue.fetch_add(1, std::memory_order_relaxed);
}

} // namespace zendrel
