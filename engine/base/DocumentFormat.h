// The document formats the import and export services know. Stored and
// compared as one byte.
#pragma once

#include <cstdint>

namespace zendrel {

enum class TdxRichEditDocumentFormat : uint8_t {
  Undefined = 0,
  PlainText = 1,
  Rtf = 2,
  Html = 3,
  OpenXml = 4,
  Doc = 5,
};

} // namespace zendrel
