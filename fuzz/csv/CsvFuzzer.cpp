// Fuzz target for CSV data sets: byte 0 picks the delimiter, the rest is the
// file. A bad file raises the data-set error and leaves the data set as it
// was; a good one holds text in every cell. Never a crash, a hang or a leak.
// The mailmerge target merges what reads into a letter, much more slowly.
#include <cstdint>

#include "fuzz/csv/CsvRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::CsvDataSet table;
  (void)zendrel::fuzz::ReadCsv(table, AData, ASize);
  return 0;
}
