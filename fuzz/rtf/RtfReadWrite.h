// What both RTF targets do with their bytes: read them into a new document,
// where a bad file may fail only with one of the reader's messages, and
// write a document back as RTF.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {

// Reads the bytes into the document; false when the reader rejected them.
inline bool ReadRtf(TdxDocumentModel& AModel, const std::vector<uint8_t>& ABytes) {
  MemoryStream file(ABytes);
  TdxRtfImporter importer(&AModel, nullptr);
  try {
    importer.Import(&file);
  } catch (const EdxRichEditException& error) {
    const String& message = error.Message();
    if (message != u"Invalid RTF file" && message != u"Unexpected end of file" &&
        message.find(u"is not a valid value for 'BinCharCount'") == String::npos)
      std::abort();
    return false;
  } catch (const EArgumentOutOfRangeException& error) {
    // A password record whose hash or salt length is out of range.
    if (error.Message() != u"PasswordHashLength" && error.Message() != u"PasswordPrefixLength")
      std::abort();
    return false;
  } catch (const EReadError&) {
    // A password record shorter than its fields.
    return false;
  }
  return true;
}

// The writer's whole work, as text: what the rtf target checks of the
// writer (that it ends), without the bytes only a second reading needs.
inline String ExportRtf(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  return TdxRtfExporter(&AModel, options.get()).Export();
}

inline std::vector<uint8_t> WriteRtf(TdxDocumentModel& AModel) {
  const std::string text = ToUtf8(ExportRtf(AModel));
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline void CreateRtfTablesOnce() {
  static const bool tables = (CreateRtfKeywordTables(), true);
  (void)tables;
}

} // namespace zendrel::fuzz
