// The set of names a reader hands out: one shared instance per distinct
// string, so names can be compared by address as well as by value.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxXmlNameTable {
public:
  TdxXmlNameTable();
  // The shared instance, added when new.
  const String& Add(StringView AKey);
  const String& Add(const Char* AKey, int32_t AStart, int32_t ALen) {
    return Add(StringView(AKey + AStart, static_cast<size_t>(ALen)));
  }
  // The shared instance, or an empty string (not an instance of the table)
  // when the table does not hold AKey.
  const String& Get(StringView AKey) const;
  const String& Get(const Char* AKey, int32_t AStart, int32_t ALen) const {
    return Get(StringView(AKey + AStart, static_cast<size_t>(ALen)));
  }
  // The instance of AKey, or null.
  const String* Find(StringView AKey) const;

private:
  uint32_t Hash(StringView AKey) const;
  void Grow();

  struct TEntry {
    uint32_t Hash = 0;
    const String* Value = nullptr;
  };
  std::vector<TEntry> FSlots; // open addressing, a power of two
  std::deque<String> FEntries;
  // Seeded per table, so that colliding names cannot be prepared in a file.
  uint32_t FSeed;
};

// The empty string every absent name, prefix and namespace refers to;
// inline, as the reader's nodes ask for it at every node.
inline const String& EmptyXmlName() {
  static const String empty;
  return empty;
}

} // namespace zendrel
