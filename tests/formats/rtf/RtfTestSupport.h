// Reading inline RTF into a new document for the reader's tests (the
// document, or the reader's message when it failed; see ReadDocument.h).
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/rtf/RtfImporter.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {

using TRtfDocument = TReadDocument;

// Reads ABytes; AConfigure may set options first.
inline TRtfDocument ReadRtf(std::string_view ABytes,
                            void (*AConfigure)(TdxRtfDocumentImporterOptions&) = nullptr) {
  MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
  return ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
      stream, [&](TdxDocumentModel&, TdxRtfDocumentImporterOptions& AOptions) {
        if (AConfigure)
          AConfigure(AOptions);
      });
}

} // namespace zendrel::test
