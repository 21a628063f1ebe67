// Fuzz target for list display formats as the numbering dialogs read them
// from a document: the format editor's parse and its round trip. Any text
// must parse without raising, crashing or hanging, and a format built from
// the parts must parse to the same parts.
//
// Input: the format, two bytes a UTF-16 unit (little-endian).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dialogs/numbering/DisplayFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  String format;
  for (size_t i = 0; i + 1 < ASize; i += 2)
    format += static_cast<Char>(AData[i] | (AData[i + 1] << 8));
  const std::vector<TdxDisplayFormatPart> parts = ParseDisplayFormat(format);
  if (parts.empty())
    std::abort();
  const String built = BuildDisplayFormat(parts);
  if (BuildDisplayFormat(ParseDisplayFormat(built)) != built)
    std::abort();
  return 0;
}
