// Field descriptors of the .doc writer: type codes by the field's first
// word, and the flags of a field's end.
#include <gtest/gtest.h>

#include "formats/doc/DocFieldsExporter.h"

namespace zendrel::test {
namespace {

TEST(DocFieldsExporterTest, FirstWordsGiveTheFormatsTypeCodes) {
  const std::pair<StringView, int> cases[] = {
      {u"REF", 3},    {u"TOC", 13},        {u"INFO", 14},       {u"PAGE", 33},
      {u"=", 34},     {u"PAGEREF", 37},    {u"MERGEFIELD", 59}, {u"NOTEREF", 72},
      {u"MACRO", 76}, {u"DATABASE", 78},   {u"HYPERLINK", 88},  {u"SHAPE", 95},
      {u"EQ", 1},     {u"NOSUCHFIELD", 1}, {u"page", 1}};
  for (const auto& [word, code] : cases)
    EXPECT_EQ(TdxDocFieldsExporter::FieldTypeCode(word), code) << String(word).size();
  EXPECT_EQ(TdxDocFieldsExporter::EndDescriptor(false, false),
            (TdxDocFieldDescriptorBytes{0x95, 0x80}));
  EXPECT_EQ(TdxDocFieldsExporter::EndDescriptor(true, true),
            (TdxDocFieldDescriptorBytes{0x95, 0xD0}));
}

} // namespace
} // namespace zendrel::test
