// What both HTML targets do with a page's bytes: read them, as raw bytes
// the way a file without a byte-order mark is read, into a document (no URI
// service). Markup never fails an import: any error is a fault, so nothing
// is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "formats/html/HtmlImporter.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {

inline void ReadHtml(TdxDocumentModel& AModel, Stream& AFile) {
  TdxHtmlImporter importer(&AModel, nullptr);
  importer.Import(&AFile);
}

inline void ReadHtml(TdxDocumentModel& AModel, const uint8_t* AData, size_t ASize) {
  MemoryStream file(std::vector<uint8_t>(AData, AData + ASize));
  ReadHtml(AModel, file);
}

} // namespace zendrel::fuzz
