// Fuzz target for the RTF reader and writer together: any bytes, read into a
// new document; a document that loads is written and read back, twice: the
// second and the third reading must give equal dumps (the first save may
// round values the model holds finer than RTF, such as line spacing
// factors). Slower than the rtf target, which reads and writes once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzDocument.h"
#include "fuzz/rtf/RtfReadWrite.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::CreateRtfTablesOnce();
  // Each reading goes over the document before it, once that is written,
  // as a user opens a file over the open one: the reader's own clearing
  // then stands for the clearing of a model of its own.
  const fuzz::TReusedDocument model(fuzz::TFirstUse::Load);
  if (!fuzz::ReadRtf(*model, std::vector<uint8_t>(AData, AData + ASize)))
    return 0;
  if (!fuzz::ReadRtf(*model, fuzz::WriteRtf(*model)))
    std::abort();
  const std::string secondDump = test::DumpModel(*model, true);
  if (!fuzz::ReadRtf(*model, fuzz::WriteRtf(*model)))
    std::abort();
  const std::string thirdDump = test::DumpModel(*model, true);
  if (secondDump != thirdDump) {
    // The two readings, to see where they part.
    std::fprintf(stderr, "second reading:\n%s\nthird reading:\n%s\n", secondDump.c_str(),
                 thirdDump.c_str());
    std::abort();
  }
  return 0;
}
