// Fuzz target for the HTML reader and writer together: any bytes are a page,
// read into a new document; what was read writes back as a page that holds
// no markup of the document's own (no script, one style element), and that
// page reads again. Slower than the html target, which only reads.
// Never a crash, a hang or a leak.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/options/ExportOptions.h"
#include "formats/html/HtmlExporter.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/html/HtmlRead.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  const fuzz::TReusedDocument model(fuzz::TFirstUse::Load);
  fuzz::ReadHtml(*model, AData, ASize);
  // The page as a save writes it: the bytes are checked and read back as
  // they are, without a text copy of the page and a second encoding.
  MemoryStream written;
  {
    const auto options = Construct<TdxHtmlDocumentExporterOptions>();
    TdxHtmlExporter exporter(model.get(), options.get());
    exporter.Export(written);
  }
  const std::string_view page(reinterpret_cast<const char*>(written.Data().data()),
                              written.Data().size());
  if (page.find("<script") != std::string_view::npos ||
      page.find("</style") != page.rfind("</style"))
    std::abort();
  // Read over the document it came from, as a user opens a file over the
  // open one: the reader's own clearing then stands for one of the two
  // clearings a second model would cost.
  written.SetPosition(0);
  fuzz::ReadHtml(*model, written);
  return 0;
}
