#include "formats/ImportInfos.h"

#include <gtest/gtest.h>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/TableCellProperties.h"
#include "formats/ImportFieldHelper.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

class ImportInfosTest : public ::testing::Test {
protected:
  void SetUp() override { Main()->InsertText(0, u"0123456789", false); }
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(ImportInfosTest, BookmarkAndPermissionValidation) {
  // The document end (the final mark) is at 10.
  const struct {
    int32_t Start, End;
    bool Valid;
    int32_t ValidStart, ValidEnd;
  } rows[] = {
      {10, 4, true, 4, 10}, {2, 50, true, 2, 11}, {-1, 3, false, -1, 3}, {3, 3, true, 3, 3}};
  for (const auto& row : rows) {
    TdxImportBookmarkInfo bookmark;
    bookmark.SetName(u"b");
    bookmark.SetStart(row.Start);
    bookmark.SetEnd(row.End);
    EXPECT_EQ(bookmark.Validate(Main()), row.Valid) << row.Start << ".." << row.End;
    EXPECT_EQ(bookmark.Start(), row.ValidStart);
    EXPECT_EQ(bookmark.End(), row.ValidEnd);
  }
  TdxImportBookmarkInfo unnamed;
  unnamed.SetStart(1);
  unnamed.SetEnd(2);
  EXPECT_FALSE(unnamed.Validate(Main()));
  // A second bookmark of a name the piece table has already.
  Main()->CreateBookmark(0, 1, u"taken");
  TdxImportBookmarkInfo duplicate;
  duplicate.SetName(u"taken");
  duplicate.SetStart(1);
  duplicate.SetEnd(2);
  EXPECT_FALSE(duplicate.Validate(Main()));

  TdxImportRangePermissionInfo permission;
  permission.SetStart(1);
  permission.SetEnd(4);
  EXPECT_FALSE(permission.Validate(Main()));
  permission.PermissionInfo()->SetGroup(u"Everyone");
  EXPECT_TRUE(permission.Validate(Main()));
  permission.SetStart(4);
  permission.SetEnd(1);
  EXPECT_FALSE(permission.Validate(Main())); // given end first
}

// The keys' look-ups: a key is found only whole (never as the start or
// the extension of another, the last one read included), its info stays
// where it was made while thousands more are read, and the infos keep the
// order first met.
TEST_F(ImportInfosTest, BookmarkKeysFoundWholeAndInfosStay) {
  TdxImportPieceTableInfoBase info(Main());
  std::vector<String> keys = {u"ab", u"a", u"abc", u"b", u"abcd"};
  for (int32_t i = 0; i < 5000; ++i)
    keys.push_back(u"mark" + IntToStr(i));
  std::vector<TdxImportBookmarkInfo*> made;
  for (const String& key : keys) {
    bool added = false;
    made.push_back(&info.Bookmark(key, added));
    EXPECT_TRUE(added) << ToUtf8(key);
    made.back()->SetName(key);
  }
  const struct {
    StringView Key;
    int32_t Index; // -1: not read
  } rows[] = {{u"ab", 0},         {u"a", 1},    {u"abc", 2},         {u"abcd", 4},
              {u"abcde", -1},     {u"", -1},    {u"mark4999", 5004}, {u"mark499", 504},
              {u"mark49999", -1}, {u"mark", -1}};
  for (const auto& row : rows) {
    const String key(row.Key);
    TdxImportBookmarkInfo* found = info.FindBookmark(key);
    EXPECT_EQ(found, row.Index < 0 ? nullptr : made[size_t(row.Index)]) << ToUtf8(key);
    if (row.Index < 0)
      continue;
    bool added = true;
    EXPECT_EQ(&info.Bookmark(key, added), made[size_t(row.Index)]) << ToUtf8(key);
    EXPECT_FALSE(added);
    EXPECT_EQ(found->Name(), key);
  }
  EXPECT_EQ(info.Bookmarks(), made);
  // After the last key read, a key that starts it or extends it is another
  // bookmark.
  for (const StringView key : {StringView(u"mark"), StringView(u"mark49990")}) {
    TdxImportBookmarkInfo* last = info.Bookmarks().back();
    bool added = false;
    EXPECT_NE(&info.Bookmark(String(key), added), last) << ToUtf8(key);
    EXPECT_TRUE(added);
  }
}

TEST(ImportShadingTest, ShadingColors) {
  using P = TdxShadingPattern;
  const struct {
    uint32_t Fill, PatternColor;
    P Pattern;
    uint32_t Expected;
  } rows[] = {
      {0, 0, P::Pct25, 0xFFBFBFBF},
      {0xFFFFFFFF, 0, P::Pct50, 0xFF7F7F7F},
      {0, 0, P::Solid, 0xFF000000},
      {0, 0xFFFF0000, P::Solid, 0xFFFF0000},
      // A pattern colour mixes over the fill at the pattern's density, an
      // automatic fill counting as white and an automatic pattern colour as
      // black.
      {0xFF0000FF, 0, P::Pct25, 0xFF0000BF},
      {0xFFFFFFFF, 0xFF000000, P::Pct20, 0xFFCCCCCC},
      {0xFFFFFFFF, 0xFFFF0000, P::Pct50, 0xFFFF7F7F},
      {0xFFFFFF00, 0xFF0000FF, P::Pct25, 0xFFBFBF3F},
      {0xFF00FF00, 0xFF000080, P::Pct37, 0xFF009F30},
      {0x00FFFFFF, 0xFF000000, P::Pct10, 0xFFE5E5E5},
      {0xFFFF0000, 0x00FFFFFF, P::Solid, 0xFF000000},
      {0xFFFFFF00, 0xFF000000, P::HorzStripe, 0xFFFFFF00},
      {0xFF00FF00, 0xFFFF0000, P::Clear, 0xFF00FF00},
      {0, 0, P::HorzStripe, 0},
      // A paragraph's "auto" colours arrive as the transparent colour.
      {0x00FFFFFF, 0x00FFFFFF, P::Pct25, 0xFFBFBFBF},
      {0x00FFFFFF, 0x00FFFFFF, P::Solid, 0xFF000000},
      {0x00FFFFFF, 0x00FFFFFF, P::Clear, 0x00FFFFFF},
  };
  for (const auto& row : rows)
    EXPECT_EQ(GetShadingBackgroundColor(row.Fill, row.PatternColor, row.Pattern), row.Expected);
}

TEST_F(ImportInfosTest, AFieldWithoutSeparatorGetsAnEmptyResult) {
  TdxImportFieldHelper helper(Main());
  TdxImportFieldInfo info(Main());
  Model->BeginUpdate();
  TdxInputPosition position(Main());
  position.SetLogPosition(10);
  position.SetParagraphIndex(0);
  helper.ProcessFieldBegin(info, position);
  Main()->InsertTextCore(position, u"PAGE", false);
  TdxField* field = helper.ProcessFieldEnd(info, position);
  Model->EndUpdate();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(Main()->Fields()->Count(), 1);
  EXPECT_EQ(field->Index(), 0);
  EXPECT_EQ(field->Code().End() + 1, field->Result().Start());
  EXPECT_EQ(field->Result().Start(), field->Result().End());
  EXPECT_EQ(RemoveControlCharacters(u"a\tb\u000Bc\r\n"), u"abc");
}

TEST_F(ImportInfosTest, APieceTableInfoStartsAtTheStartWithNothingRead) {
  TdxImportPieceTableInfo info(Main());
  EXPECT_EQ(info.Position()->PieceTable(), Main());
  EXPECT_EQ(info.Position()->LogPosition(), 0);
  EXPECT_EQ(info.Position()->ParagraphStyleIndex(), 0);
  EXPECT_FALSE(info.Position()->IsContainsParagraphFrame());
  EXPECT_TRUE(info.FieldInfoStack().empty());
  EXPECT_TRUE(info.TableStack().empty());
}

} // namespace
} // namespace zendrel
