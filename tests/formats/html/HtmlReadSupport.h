// An HTML text read into a fresh document, with the reader's options set
// by the test.
#pragma once

#include <string_view>
#include <vector>

#include "engine/options/ImportOptions.h"
#include "formats/html/HtmlImporter.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {

inline TReadDocument ReadHtml(std::string_view ABytes,
                              void (*AConfigure)(TdxHtmlDocumentImporterOptions&) = nullptr,
                              void (*AConfigureModel)(TdxDocumentModel&) = nullptr) {
  MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
  return ReadDocumentWith<TdxHtmlImporter, TdxHtmlDocumentImporterOptions>(
      stream, [&](TdxDocumentModel& AModel, TdxHtmlDocumentImporterOptions& AOptions) {
        if (AConfigure)
          AConfigure(AOptions);
        if (AConfigureModel)
          AConfigureModel(AModel);
      });
}

} // namespace zendrel::test
