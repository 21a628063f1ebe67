// Fuzz target for the DOCX reader: any bytes, read as a package into a new
// document with the DOCX, RTF and plain-text formats registered (chunks of
// a package load through them). A bad package may fail to load, but only
// with one of the readers' messages, within the zip budget and the XML
// limits; it must never crash, hang or take memory without bound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/zip/ZipUtils.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"
#include "tests/formats/ReaderMessages.h"

namespace zendrel::fuzz {
namespace {

// A reader's reason, the encrypted package's among them (an encrypted seed
// opens without a password), or the importer's refusal of an empty stream.
bool DocxFuzzKnownMessage(const String& AMessage) {
  return test::IsReaderMessage(AMessage) ||
         AMessage == u"'Stream' is not a valid value for 'stream'";
}

void Load(const uint8_t* AData, size_t ASize) {
  static const bool registered = [] {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocxFormat();
    return true;
  }();
  (void)registered;
  const TReusedDocument model(TFirstUse::Load);
  MemoryStream file(std::vector<uint8_t>(AData, AData + ASize));
  TdxOpenXmlImporter importer(model.get(), nullptr);
  try {
    importer.Import(&file);
  } catch (const EdxPackedStreamReader&) {
    // A damaged or hostile archive, refused by the zip reader.
  } catch (const EdxZIPUnsupportedCompressionMethod&) {
  } catch (const Exception& error) {
    // Any other failure, an internal error among them, is a fault.
    if (!DocxFuzzKnownMessage(error.Message()))
      std::abort();
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Load(AData, ASize);
  return 0;
}
