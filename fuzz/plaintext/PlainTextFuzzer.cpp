// Fuzz target for the plain-text reader and writer: any bytes, read with the
// encoding byte 0 picks (detected, UTF-8, UTF-16 either way, Windows-1251 or
// 1252), then written again. A bad file may fail to load; it must never
// crash, hang or leak, and a failed load leaves the document as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "fuzz/FuzzDocument.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel::fuzz {
namespace {

constexpr uint16_t CodePages[] = {0,    CodePageUTF8, CodePageUTF16, CodePageUTF16BigEndian,
                                  1251, 1252};

void LoadAndSave(const uint8_t* AData, size_t ASize) {
  static const bool registered = (RegisterPlainTextFormat(), true);
  (void)registered;
  if (ASize == 0)
    return;
  const uint16_t codePage = CodePages[AData[0] % std::size(CodePages)];
  const TReusedDocument model;
  model->DocumentImportOptions()->PlainText()->SetAutoDetectEncoding(codePage == 0);
  MemoryStream file(std::vector<uint8_t>(AData + 1, AData + ASize));
  const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
  const bool loaded = model->LoadDocument(file, TdxRichEditDocumentFormat::PlainText, u"",
                                          codePage ? &encoding : nullptr);
  MemoryStream saved;
  model->SaveDocument(saved, TdxRichEditDocumentFormat::PlainText, u"",
                      codePage ? &encoding : nullptr);
  // A document that did not load is the new, empty one: it saves as at most
  // a byte-order mark.
  if (!loaded && saved.Size() > 3)
    std::abort();
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::LoadAndSave(AData, ASize);
  return 0;
}
