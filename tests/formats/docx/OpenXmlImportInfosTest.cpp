#include "formats/docx/OpenXmlImportInfos.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

TdxOpenXmlStyleInfo StyleRecord(const String& AId, int32_t AIndex) {
  TdxOpenXmlStyleInfo info;
  info.StyleId = AId;
  info.StyleIndex = AIndex;
  return info;
}

// Thousands of ids (the table grows many times while it fills), ids that
// differ only in case or by a character, a repeated id (its first record
// answers), and ids that are empty or unknown (no record).
TEST(OpenXmlStyleInfoCollectionTest, EachIdFindsItsFirstRecordWhileTheTableGrows) {
  TdxOpenXmlStyleInfoCollection infos;
  constexpr int32_t Count = 5000;
  for (int32_t i = 0; i < Count; ++i)
    infos.Add(StyleRecord(u"s" + IntToStr(i), i));
  infos.Add(StyleRecord(u"s17", 9001));
  infos.Add(StyleRecord(u"S17", 9002));
  infos.Add(StyleRecord(u"", 9003));
  EXPECT_EQ(infos.Count(), Count + 3);
  for (int32_t i = 0; i < Count; ++i) {
    const String id = u"s" + IntToStr(i);
    const TdxOpenXmlStyleInfo* info = infos.LookupStyleById(id);
    ASSERT_NE(info, nullptr) << i;
    EXPECT_EQ(info->StyleId, id);
    EXPECT_EQ(infos.GetStyleIndexByStyleId(id), i);
  }
  struct TCase {
    const char16_t* Id;
    int32_t Index;
  };
  for (const TCase& c : {TCase{u"s17", 17}, TCase{u"S17", 9002}, TCase{u"s170", 170},
                         TCase{u"s", -1}, TCase{u"", -1}, TCase{u"s5000", -1}, TCase{u"x1", -1}})
    EXPECT_EQ(infos.GetStyleIndexByStyleId(c.Id), c.Index) << ToUtf8(c.Id);
  EXPECT_EQ(infos.LookupStyleById(u""), nullptr);
  EXPECT_EQ(infos[Count].StyleIndex, 9001) << "a repeated id's record is kept in its place";
}

// A collection with nothing in it answers every id with no record.
TEST(OpenXmlStyleInfoCollectionTest, AnEmptyCollectionHasNoRecords) {
  TdxOpenXmlStyleInfoCollection infos;
  EXPECT_EQ(infos.LookupStyleById(u"Normal"), nullptr);
  EXPECT_EQ(infos.GetStyleIndexByStyleId(u"Normal"), -1);
}

} // namespace
} // namespace zendrel
