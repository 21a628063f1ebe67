// Fuzz target for CSV data sets: byte 0 picks the delimiter, the rest is the
// file. A bad file raises the data-set error and leaves the data set as it
// was; a good one holds text in every cell. Never a crash, a hang or a leak.
// The mailmerge target merges what reads into a letter, much more slowly.
#include <cstdint>
#include <cstdlib>

#include "platform/DataSet.h"

namespace zendrel::fuzz {
namespace {

constexpr Char Delimiters[] = {u',', u';', u'\t', u'|'};

void Read(const uint8_t* AData, size_t ASize) {
  if (ASize == 0)
    return;
  CsvDataSet table;
  table.SetDelimiter(Delimiters[AData[0] % std::size(Delimiters)]);
  table.SetMaxSize(1 << 20);
  try {
    table.LoadFromBytes(AData + 1, ASize - 1);
  } catch (const EDataSetError&) {
    if (table.Active() || table.FieldCount() != 0)
      std::abort();
    return;
  }
  for (table.First(); !table.Eof(); table.Next())
    for (int32_t i = 0; i < table.FieldCount(); ++i)
      if (table.FieldValue(i).IsNull())
        std::abort(); // every cell of a CSV record is text, maybe empty
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Read(AData, ASize);
  return 0;
}
