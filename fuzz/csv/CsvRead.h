// What the csv and mailmerge targets do with their bytes: byte 0 picks the
// delimiter, the rest is the file, read into a data set. A bad file raises
// the data-set error and leaves the data set as it was; a good one holds
// text in every cell.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/io/DataSet.h"

namespace zendrel::fuzz {

// False when the data set refused the file.
inline bool ReadCsv(CsvDataSet& ATable, const uint8_t* AData, size_t ASize) {
  static constexpr Char Delimiters[] = {u',', u';', u'\t', u'|'};
  if (ASize == 0)
    return false;
  ATable.SetDelimiter(Delimiters[AData[0] % std::size(Delimiters)]);
  ATable.SetMaxSize(1 << 20);
  try {
    ATable.LoadFromBytes(AData + 1, ASize - 1);
  } catch (const EDataSetError&) {
    if (ATable.Active() || ATable.FieldCount() != 0)
      std::abort();
    return false;
  }
  for (ATable.First(); !ATable.Eof(); ATable.Next())
    for (int32_t i = 0; i < ATable.FieldCount(); ++i)
      if (ATable.FieldValue(i).IsNull())
        std::abort(); // every cell of a CSV record is text, maybe empty
  return true;
}

} // namespace zendrel::fuzz
