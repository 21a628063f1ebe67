/*
 * Interns strings, so that equal texts share one String. Slots hold a hash and a pointer and are
 * probed one after another from the hash's low bits, up to a match or a free slot; the strings lie
 * in a deque, whose elements stay put as it grows, so a returned reference lasts as long as the
 * table. Empty keys skip the slots and get the instance of EmptyXmlName.
 */
#include "formats/xml/XmlNameTable.h"

#include <chrono>
#include <cstring>

namespace zendrel {

TdxXmlNameTable::TdxXmlNameTable()
    : FSlots(64),
      FSeed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this))) {}

uint32_t TdxXmlNameTable::Hash(StringView AKey) const {
  // Four code units per step.
  uint64_t h = (FSeed | (uint64_t{FSeed} << 32)) ^ (AKey.size() * 0x9E3779B97F4A7C15ull);
  const Char* p = AKey.data();
  size_t left = AKey.size();
  for (; left >= 4; left -= 4, p += 4) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  for (size_t i = 0; i < left; ++i)
    tail |= uint64_t{p[i]} << (16 * i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

const String* TdxXmlNameTable::Find(StringView AKey) const {
  if (AKey.empty())
    return &EmptyXmlName();
  const uint32_t hash = Hash(AKey);
  const size_t mask = FSlots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const TEntry& slot = FSlots[i];
    if (!slot.Value)
      return nullptr;
    if (slot.Hash == hash && *slot.Value == AKey)
      return slot.Value;
  }
}

const String& TdxXmlNameTable::Get(StringView AKey) const {
  const String* found = Find(AKey);
  return found ? *found : EmptyXmlName();
}

const String& TdxXmlNameTable::Add(StringView AKey) {
  // Every empty name is one instance, whichever table it came from.
  if (AKey.empty())
    return EmptyXmlName();
  const uint32_t hash = Hash(AKey);
  size_t mask = FSlots.size() - 1;
  size_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const TEntry& slot = FSlots[i];
    if (!slot.Value)
      break;
    if (slot.Hash == hash && *slot.Value == AKey)
      return *slot.Value;
  }
  FEntries.emplace_back(AKey);
  const String* value = &FEntries.back();
  // At most half the slots are ever filled, so each probe meets a free one. With 64 slots the 33rd
  // entry (33 * 2 > 64) doubles them to 128, and the place found above must then be searched
  // again.
  if ((FEntries.size()) * 2 > FSlots.size()) {
    Grow();
    mask = FSlots.size() - 1;
    for (i = hash & mask; FSlots[i].Value; i = (i + 1) & mask) {
    }
  }
  FSlots[i] = {hash, value};
  return *value;
}

void TdxXmlNameTable::Grow() {
  std::vector<TEntry> old = std::move(FSlots);
  FSlots.assign(old.size() * 2, TEntry());
  const size_t mask = FSlots.size() - 1;
  for (const TEntry& entry : old) {
    if (!entry.Value)
      continue;
    // The stored hash is enough here: the entries are distinct, so no text is compared.
    size_t i = entry.Hash & mask;
    while (FSlots[i].Value)
      i = (i + 1) & mask;
    FSlots[i] = entry;
  }
}

} // namespace zendrel
