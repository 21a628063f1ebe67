// Fuzz target for the RTF reader: any bytes, read into a new document. A
// bad file may fail to load, but only with one of the reader's messages; it
// must never crash, hang or take memory without bound. A document that loads
// is written again. The rtfroundtrip target reads what was written back and
// checks that a second and third reading give equal dumps.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzDocument.h"
#include "fuzz/rtf/RtfReadWrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::CreateRtfTablesOnce();
  const fuzz::TReusedDocument model(fuzz::TFirstUse::Load);
  if (fuzz::ReadRtf(*model, std::vector<uint8_t>(AData, AData + ASize)))
    (void)fuzz::ExportRtf(*model);
  return 0;
}
