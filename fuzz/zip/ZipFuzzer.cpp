// Fuzz target for the zip reader: any bytes, listed, every entry looked up
// by name and extracted. A damaged archive may fail, but only with the
// reader's errors; nothing may crash, hang, or hand out more than the limits
// allow.
#include <cstdint>
#include <cstdlib>

#include "formats/zip/ZipUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void Read(const uint8_t* AData, size_t ASize) {
  MemoryStream stream(std::vector<uint8_t>(AData, AData + ASize));
  TdxZIPReaderLimits limits;
  std::unique_ptr<TdxZIPStreamReader> reader;
  try {
    reader = std::make_unique<TdxZIPStreamReader>(&stream, false, limits);
  } catch (const EdxPackedStreamReader&) {
    return;
  }
  int64_t total = 0;
  for (const TdxZIPFileEntry& entry : reader->Files()) {
    // A lookup drops one leading "/" and folds "/../" segments of the name it
    // is given, while the list keeps the names as stored: an entry named so
    // is listed but not found by its own name.
    const bool folded =
        (!entry.Name.empty() && entry.Name[0] == u'/') || entry.Name.find(u"/../") != String::npos;
    if (!folded && !reader->FindFileEntry(entry.Name))
      std::abort();
    MemoryStream target;
    try {
      reader->Extract(entry, target);
      if (target.Size() != entry.OriginalSize)
        std::abort(); // a shortened or lengthened entry handed out as whole
    } catch (const EdxPackedStreamReader&) {
    } catch (const EdxZIPUnsupportedCompressionMethod&) {
    }
    total += target.Size();
  }
  if (total > limits.MaxTotalSize)
    std::abort();
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Read(AData, ASize);
  return 0;
}
