// Fuzz target for the RTF reader: any bytes, read into a new document. A bad
// file may fail to load, but only with one of the reader's messages; it
// must never crash, hang or take memory without bound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

namespace zendrel::fuzz {
namespace {

void Load(const uint8_t* AData, size_t ASize) {
  static const bool tables = (CreateRtfKeywordTables(), true);
  (void)tables;
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream file(std::vector<uint8_t>(AData, AData + ASize));
  TdxRtfImporter importer(model.get(), nullptr);
  try {
    importer.Import(&file);
  } catch (const EdxRichEditException& error) {
    const String& message = error.Message();
    if (message != u"Invalid RTF file" && message != u"Unexpected end of file" &&
        message.find(u"is not a valid value for 'BinCharCount'") == String::npos)
      std::abort();
  } catch (const EArgumentOutOfRangeException& error) {
    // A password record whose hash or salt length is out of range.
    if (error.Message() != u"PasswordHashLength" && error.Message() != u"PasswordPrefixLength")
      std::abort();
  } catch (const EReadError&) {
    // A password record shorter than its fields.
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Load(AData, ASize);
  return 0;
}
