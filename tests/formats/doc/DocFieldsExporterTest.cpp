// Field descriptors as the .doc writer makes them: type codes by the first
// word of a field's code, and a field table's bytes.
#include <gtest/gtest.h>

#include "formats/doc/DocFieldDescriptors.h"
#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

TEST(DocFieldsExporterTest, FirstWordsGiveTheFormatsTypeCodes) {
  // The rows from "page" on cover how the first word is cut out and matched. Case does not matter,
  // and leading spaces and tabs are skipped. A quote or a backslash ends the word just as a space
  // does, so SEQ\* still gives 12. An empty code gets 1, the same type as a word that is not
  // known.
  const std::pair<StringView, int> cases[] = {{u"REF", 3},
                                              {u"TOC", 13},
                                              {u"INFO", 14},
                                              {u"PAGE", 33},
                                              {u"=", 34},
                                              {u"PAGEREF", 37},
                                              {u"MERGEFIELD", 59},
                                              {u"NOTEREF", 72},
                                              {u"MACRO", 76},
                                              {u"DATABASE", 78},
                                              {u"DOCPROPERTY", 85},
                                              {u"HYPERLINK", 88},
                                              {u"SHAPE", 95},
                                              // A peer reads a phonetic guide
                                              // only from an EQ field of its
                                              // own code.
                                              {u"EQ", 49},
                                              {u"NOSUCHFIELD", 1},
                                              {u"page", 33},
                                              {u"", 1},
                                              {u" \tHYPERLINK\"x\"", 88},
                                              {u"  = 2+2", 34},
                                              {u"SEQ\\* ARABIC", 12}};
  for (const auto& [code, type] : cases)
    EXPECT_EQ(TdxDocFieldBeginDescriptor::FromFieldCode(code)->FieldType, type)
        << ToUtf8(String(code));
}

TEST(DocFieldsExporterTest, ATableWritesPositionsThenDescriptors) {
  TdxDocFieldTable table;
  MemoryStream empty;
  BinaryWriter emptyWriter(empty);
  // Written before any entry or Finish, and the same table is filled afterwards, so an empty write
  // must leave it usable.
  table.Write(emptyWriter);
  EXPECT_TRUE(empty.Data().empty()) << "no positions, no table";
  table.AddEntry(0, std::make_unique<TdxDocFieldBeginDescriptor>(33));
  table.AddEntry(6, std::make_unique<TdxDocFieldSeparatorDescriptor>());
  table.AddEntry(8, std::make_unique<TdxDocFieldEndDescriptor>(0xD0));
  // Closes the last entry's range: three descriptors need four positions, and 9 has no descriptor
  // of its own.
  table.Finish(9);
  MemoryStream stream;
  BinaryWriter writer(stream);
  table.Write(writer);
  // 22 bytes: four little-endian 32-bit positions (0, 6, 8, 9), then three two-byte descriptors in
  // entry order. The type 33 and the end's 0xD0 come out unchanged as second bytes; the separator,
  // built without arguments, supplies both of its own.
  EXPECT_EQ(stream.Data(), (std::vector<uint8_t>{0, 0, 0, 0, 6, 0,    0,  0,    8,    0,    0,
                                                 0, 9, 0, 0, 0, 0x13, 33, 0x14, 0xFF, 0x95, 0xD0}));
}

} // namespace
} // namespace zendrel::test
