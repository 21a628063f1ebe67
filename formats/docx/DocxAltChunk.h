// What an alternative-format chunk (w:altChunk) is read as: the format of
// its part's content type, and the HTML body of an MHT (MIME) chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxAltChunkKind : uint8_t {
  // No reader takes it: the chunk is left out.
  Unknown,
  // A WordprocessingML package, or its main part alone.
  WordProcessingML,
  Html,
  // A MIME archive whose HTML body is read.
  Mht,
  Rtf,
  PlainText,
  Doc,
};

// By the content type (its parameters ignored, case ignored).
TdxAltChunkKind AltChunkKindOfContentType(StringView AContentType);

// The HTML part of a MIME archive (the first text/html part, its transfer
// encoding undone), with its charset declared in front when the header names
// one; nothing when the archive holds none.
std::optional<std::vector<uint8_t>> ExtractMhtHtml(const std::vector<uint8_t>& AData);

} // namespace zendrel
