// Groups that carry names and settings rather than content: bookmarks,
// range permissions with their user table, document variables and the
// mail-merge settings.
#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/RangePermission.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Wraps the body in a bare RTF group, so positions in the tests below count from the first
// character of the body. A read error is recorded with EXPECT, not ASSERT, because a function that
// returns a value cannot use ASSERT; the document is returned either way.
TRtfDocument Read(const std::string& ABody) {
  TRtfDocument document = ReadRtf("{\\rtf1 " + ABody + "}");
  EXPECT_EQ(ToUtf8(document.Error), "");
  return document;
}

// "name:start-end" per bookmark.
std::string DescribeBookmarks(const TRtfDocument& ADocument) {
  // The collection is walked in its own order and nothing is sorted here, so the order of the
  // names in the result is itself under test.
  std::string result;
  TdxBookmarkCollection& bookmarks = *ADocument.Main().Bookmarks();
  for (int32_t i = 0; i < bookmarks.Count(); ++i) {
    TdxBookmark* bookmark = bookmarks.Item(i);
    result += (i > 0 ? " " : "") + ToUtf8(bookmark->Name()) + ":" +
              std::to_string(bookmark->Start()) + "-" + std::to_string(bookmark->End());
  }
  return result;
}

TEST(RtfDocumentGroupsTest, BookmarksMeetByTrimmedName) {
  // A takes position 0, so a mark after it stands at 1, and one after BC at 3. Names meet once the
  // spaces around them are trimmed and the part from the semicolon is dropped: " one " and
  // "one;more" both give "one:1-3". An end mark that comes before its start still gives 1-3, while
  // a blank name or a start without an end gives no bookmark.
  for (const auto& [body, bookmarks] : std::initializer_list<std::pair<const char*, const char*>>{
           {"A{\\*\\bkmkstart  one }BC{\\*\\bkmkend one;more}D", "one:1-3"},
           {"A{\\*\\bkmkend two}BC{\\*\\bkmkstart two}D", "two:1-3"},
           {"A{\\*\\bkmkstart   }B{\\*\\bkmkend   }C", ""},
           {"A{\\*\\bkmkstart open}B", ""},
           {"A{\\*\\bkmkstart x\\u228?}B{\\*\\bkmkend x\\u228?}C", "x\xC3\xA4:1-2"},
           // A symbol font in force gave the name its glyph numbers.
           {"{\\fonttbl{\\f1\\fcharset2 Symbol;}}A{\\f1{\\*\\bkmkstart s}B{\\*\\bkmkend s}}C",
            "s:1-2"}})
    EXPECT_EQ(DescribeBookmarks(Read(body)), bookmarks) << body;
}

// Bookmarks are added in document order whatever order their names or
// marks came in; equal ranges go in the order of their names.
TEST(RtfDocumentGroupsTest, BookmarksGoInDocumentOrderAndEqualRangesByName) {
  // The m2, m10, m1 row tells the two orders apart: by name m1 would come first, by position it
  // comes last. Names decide only in the second row, where both ranges are 1-2.
  for (const auto& [body, bookmarks] : std::initializer_list<std::pair<const char*, const char*>>{
           {"{\\*\\bkmkstart zeta}A{\\*\\bkmkstart alpha}B{\\*\\bkmkend alpha}{\\*\\bkmkend zeta}C",
            "zeta:0-2 alpha:1-2"},
           {"A{\\*\\bkmkstart zeta}{\\*\\bkmkstart alpha}B{\\*\\bkmkend zeta}{\\*\\bkmkend alpha}C",
            "alpha:1-2 zeta:1-2"},
           {"{\\*\\bkmkend b}A{\\*\\bkmkstart a}B{\\*\\bkmkend a}C{\\*\\bkmkstart b}D",
            "b:0-3 a:1-2"},
           {"A{\\*\\bkmkstart m2}B{\\*\\bkmkend m2}C{\\*\\bkmkstart m10}D{\\*\\bkmkend m10}E"
            "{\\*\\bkmkstart m1}F{\\*\\bkmkend m1}",
            "m2:1-2 m10:3-4 m1:5-6"}})
    EXPECT_EQ(DescribeBookmarks(Read(body)), bookmarks) << body;
}

// "user/group:start-end" per permission.
std::string DescribePermissions(const TRtfDocument& ADocument) {
  // One side of the slash is empty when a permission names just a user or just a group: "Ann/:1-3"
  // or "/Everyone:1-2".
  std::string result;
  TdxRangePermissionCollection& permissions = *ADocument.Main().RangePermissions();
  for (int32_t i = 0; i < permissions.Count(); ++i) {
    TdxRangePermission* permission = permissions.Item(i);
    result += (i > 0 ? " " : "") + ToUtf8(permission->UserName()) + "/" +
              ToUtf8(permission->Group()) + ":" + std::to_string(permission->Start()) + "-" +
              std::to_string(permission->End());
  }
  return result;
}

TEST(RtfDocumentGroupsTest, RangePermissionsNameTheirUserOrGroup) {
  // The table gives Ann number 1 and Bob, trimmed of his spaces, number 2. The first four digits
  // of a mark hold that number with the low byte first, so 0100 is Ann and 0200 is Bob, while FFFF
  // and FAFF stand for groups. Number 3 has no entry, marks of 15 or 17 digits are not the
  // expected 16, and a start without an end has no range: each of these leaves no permission.
  const std::string users = "{\\*\\protusertbl{Ann;}{ Bob ;}}";
  for (const auto& [body, permissions] : std::initializer_list<std::pair<const char*, const char*>>{
           {"A{\\*\\protstart 0100000000000000}BC{\\*\\protend 0100000000000000}D", "Ann/:1-3"},
           {"A{\\*\\protstart 0200000000000000}B{\\*\\protend 0200000000000000}C", "Bob/:1-2"},
           {"A{\\*\\protstart FFFF000000000000}B{\\*\\protend FFFF000000000000}C", "/Everyone:1-2"},
           {"A{\\*\\protstart FAFF000000000000}B{\\*\\protend FAFF000000000000}C",
            "/Current User:1-2"},
           {"A{\\*\\protstart 0300000000000000}B{\\*\\protend 0300000000000000}C", ""},
           {"A{\\*\\protstart 010000000000000}B{\\*\\protend 010000000000000}C", ""},
           {"A{\\*\\protstart 01000000000000000}B{\\*\\protend 01000000000000000}C", ""},
           {"A{\\*\\protstart 0100000000000000}B", ""}})
    EXPECT_EQ(DescribePermissions(Read(users + body)), permissions) << body;
}

TEST(RtfDocumentGroupsTest, DocumentVariablesKeepTheirWholeValue) {
  // Three groups with three fates: a value whose semicolons must not cut it, an empty value, and a
  // name that is a setting of the document.
  const TRtfDocument document = Read("{\\*\\docvar {name}{a;b;c}}{\\*\\docvar {empty}{}}"
                                     "{\\*\\docvar {__dx_updateDocVarBeforePrint}{never}}A");
  TdxDocumentVariableCollection& variables = *document.Model->Variables();
  String value;
  ASSERT_NE(variables.GetValue(u"name"), nullptr);
  ASSERT_TRUE(variables.GetValue(u"name")->TryAsString(value));
  EXPECT_EQ(ToUtf8(value), "a;b;c");
  // Just "name" is stored. The variable with an empty value is dropped, and the third one goes to
  // the document settings checked below.
  EXPECT_EQ(variables.Count(), 1);
  EXPECT_EQ(document.Model->DocumentSettings()->UpdateDocVariablesBeforePrint(),
            TdxUpdateDocVariablesBeforePrint::Never);
}

TEST(RtfDocumentGroupsTest, MailMergeSettingsAndFieldMap) {
  // The connection string is written with quotes and inner spaces, both of which are stripped. The
  // field map comes in two groups, the second holding nothing but a mapped name.
  const TRtfDocument document =
      Read("{\\*\\mailmerge{\\*\\mmconnectstr \" Provider=x;Data Source=y \"}"
           "{\\*\\mmquery SELECT * FROM t}{\\*\\mmdatasource data.csv}"
           "{\\*\\mmodsofldmpdata\\mmfttypedbcolumn{\\*\\mmodsoname First}\\mmodsofmcolumn"
           "\\mmodsodynaddr0\\mmodsolid-5}{\\*\\mmodsofldmpdata{\\*\\mmodsomappedname Name}}}A");
  TdxMailMergeProperties& mailMerge = *document.Model->MailMergeProperties();
  EXPECT_EQ(ToUtf8(mailMerge.ConnectionString()), "Provider=x;Data Source=y");
  EXPECT_EQ(ToUtf8(mailMerge.Query()), "SELECT * FROM t");
  EXPECT_EQ(ToUtf8(mailMerge.DataSource()), "data.csv");
  ObjectList<TdxFieldMapData>& map = mailMerge.DataSourceObjectProperties()->FieldsMapData();
  // Both groups fill one entry: the first gives the type and the column name, the second the
  // mapped name. An entry per group would make the count 2.
  ASSERT_EQ(map.Count(), 1);
  EXPECT_EQ(map[0]->FieldType(), TdxMailMergeFieldType::DbColumn);
  EXPECT_EQ(ToUtf8(map[0]->ColumnName()), "First");
  EXPECT_EQ(ToUtf8(map[0]->MappedName()), "Name");
  // The column word has no number here, which leaves the index at -1, and the language of -5 is
  // read as 0.
  EXPECT_EQ(map[0]->ColumnIndex(), -1);
  EXPECT_FALSE(map[0]->DynamicAddress());
  EXPECT_EQ(map[0]->MergeFieldNameLanguageId(), 0);
  // The settings are consumed whole, so none of their text ends up in the body.
  EXPECT_EQ(ToUtf8(document.Text()), "A");
}

} // namespace
} // namespace zendrel::test
