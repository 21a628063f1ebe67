// Fuzz target for the RTF reader and writer: any bytes, read into a new
// document. A bad file may fail to load, but only with one of the reader's
// messages; it must never crash, hang or take memory without bound. A
// document that loads is written and read back, twice: the second and the
// third reading must give equal dumps (the first save may round values the
// model holds finer than RTF, such as line spacing factors).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::fuzz {
namespace {

// The document read from the bytes; none when the reader rejected them.
std::unique_ptr<TdxDocumentModel> Read(const std::vector<uint8_t>& ABytes) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream file(ABytes);
  TdxRtfImporter importer(model.get(), nullptr);
  try {
    importer.Import(&file);
  } catch (const EdxRichEditException& error) {
    const String& message = error.Message();
    if (message != u"Invalid RTF file" && message != u"Unexpected end of file" &&
        message.find(u"is not a valid value for 'BinCharCount'") == String::npos)
      std::abort();
    return nullptr;
  } catch (const EArgumentOutOfRangeException& error) {
    // A password record whose hash or salt length is out of range.
    if (error.Message() != u"PasswordHashLength" && error.Message() != u"PasswordPrefixLength")
      std::abort();
    return nullptr;
  } catch (const EReadError&) {
    // A password record shorter than its fields.
    return nullptr;
  }
  return model;
}

std::vector<uint8_t> Write(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  const std::string text = ToUtf8(TdxRtfExporter(&AModel, options.get()).Export());
  return std::vector<uint8_t>(text.begin(), text.end());
}

void Load(const uint8_t* AData, size_t ASize) {
  static const bool tables = (CreateRtfKeywordTables(), true);
  (void)tables;
  std::unique_ptr<TdxDocumentModel> first = Read(std::vector<uint8_t>(AData, AData + ASize));
  if (!first)
    return;
  // What the writer writes, the reader reads.
  std::unique_ptr<TdxDocumentModel> second = Read(Write(*first));
  if (!second)
    std::abort();
  std::unique_ptr<TdxDocumentModel> third = Read(Write(*second));
  if (!third || test::DumpModel(*second, true) != test::DumpModel(*third, true))
    std::abort();
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Load(AData, ASize);
  return 0;
}
