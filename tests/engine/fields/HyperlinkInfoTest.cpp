/*
 * Checks hyperlink records, their keyed collection and the address helpers by comparing results
 * with literal expected values. The instruction cases turn records into HYPERLINK field codes, and
 * the text cases derive a URL and a tooltip from the same four parts. The collection case is one
 * running scenario in which each step works on the keys left by the step before, so its statements
 * can't be reordered. The address cases are tables of independent inputs.
 */
#include "engine/fields/HyperlinkInfo.h"

#include <gtest/gtest.h>

#include "engine/fields/HyperlinkUri.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

std::unique_ptr<TdxHyperlinkInfo> Info(const String& AUri, const String& AAnchor,
                                       const String& AToolTip = String(),
                                       const String& ATarget = String()) {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->SetNavigateUri(AUri);
  result->SetAnchor(AAnchor);
  result->SetToolTip(AToolTip);
  result->SetTarget(ATarget);
  return result;
}

// A part that is empty leaves out its switch, so four empty parts give the bare word HYPERLINK.
// Inside quotes a backslash is doubled and a quote gets a backslash: C:\a becomes C:\\a.
TEST(HyperlinkInstructionBuilderTest, CodesQuoteAndEscapeTheirParts) {
  const struct {
    std::unique_ptr<TdxHyperlinkInfo> Value;
    String Code;
  } cases[] = {
      {Info(u"C:\\a\\b.doc", u"x", u"say \"hi\"", u"_blank"),
       u"HYPERLINK \"C:\\\\a\\\\b.doc\" \\l \"x\" \\o \"say \\\"hi\\\"\" \\t \"_blank\""},
      {Info(u"", u"top"), u"HYPERLINK \\l \"top\""},
      {Info(u"http://a", u""), u"HYPERLINK \"http://a\""},
      {Info(u"", u""), u"HYPERLINK"},
      {Info(u"http://a", u"", u"", u"f"), u"HYPERLINK \"http://a\" \\t \"f\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdxHyperlinkInstructionBuilder(c.Value.get()).GetFieldInstruction(), c.Code);
}

// An anchor without an address gives an empty URL, yet it still serves as tooltip text. An
// explicit tooltip wins over both, and _top is shown as words.
TEST(HyperlinkInfoTest, UrlAndToolTipText) {
  EXPECT_EQ(Info(u"a", u"b")->CreateUrl(), u"a#b");
  EXPECT_EQ(Info(u"a", u"")->CreateUrl(), u"a");
  EXPECT_EQ(Info(u"", u"b")->CreateUrl(), u"");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"", u"")), u"");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"", u"anchor")), u"anchor");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"", u"_top")), u"Current Document");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"a", u"")), u"a");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"a", u"b")), u"a#b");
  EXPECT_EQ(GetHyperlinkToolTipText(*Info(u"a", u"b", u"tip")), u"tip");
}

TEST(HyperlinkInfoCollectionTest, KeysMapSharedOwnedInfos) {
  TdxHyperlinkInfoCollection infos;
  TdxHyperlinkInfo* first = infos.Add(1, Info(u"a", u""));
  // Key 2 refers to the info that key 1 already holds, so Count stays 1: it counts owned infos,
  // not keys.
  infos.Add(2, first);
  EXPECT_EQ(infos.Count(), 1);
  EXPECT_EQ(infos.GetItem(2), first);
  EXPECT_THROW(infos.Add(1, Info(u"b", u"")), EListError);
  EXPECT_THROW(infos.GetItem(3), EListError);
  // An info the collection does not own cannot be mapped by reference.
  TdxHyperlinkInfo stranger;
  EXPECT_THROW(infos.SetItem(3, &stranger), Exception);
  // Keys from 2 upwards move by 5, so key 2 becomes 7 while key 1 stays.
  infos.RecalcKeys(2, 5);
  EXPECT_EQ(infos.FieldIndexes(), (std::vector<int32_t>{1, 7}));
  // A moved key replaces the key it meets.
  infos.SetItem(4, Info(u"c", u""));
  infos.RecalcKeys(7, -3);
  EXPECT_EQ(infos.GetItem(4), first);
  EXPECT_TRUE(infos.Remove(4));
  EXPECT_FALSE(infos.IsHyperlink(4));
  // Removing key 4 drops the mapping alone. The info for "c", which lost its key when 7 moved onto
  // 4, still counts beside the first one.
  EXPECT_EQ(infos.Count(), 2);
  // Moved down past keys they do not meet, the keys stay in order; a field
  // removed before them moves each down by one.
  infos.SetItem(5, first);
  infos.SetItem(9, first);
  infos.RecalcKeys(5, -5);
  EXPECT_EQ(infos.FieldIndexes(), (std::vector<int32_t>{0, 1, 4}));
  // Keys 1 and 4 move to 0 and 3. Key 1 lands on the existing 0, so three keys become two.
  infos.RecalcKeys(1, -1);
  EXPECT_EQ(infos.FieldIndexes(), (std::vector<int32_t>{0, 3}));
}

TEST(HyperlinkUriTest, NormalizesEachKindOfAddress) {
  const struct {
    const char16_t* Input;
    const char16_t* Expected;
  } cases[] = {
      {u"file:///C:/docs/a.doc", u"C:\\docs\\a.doc"},
      {u"file://server/share/a.doc", u"\\\\server\\share\\a.doc"},
      {u"http:\\\\www.example.com\\a\\b", u"http://www.example.com/a/b"},
      {u"https://example.com:8080/x", u"https://example.com:8080/x"},
      {u"HTTP:\\\\www.example.com", u"HTTP:\\\\www.example.com"},
      {u"C:/", u"C:\\"},
      {u"C:", u"C:"},
      {u"c://a//b", u"c:\\a\\b"},
      {u"\\\\\\server//share", u"\\\\server\\share"},
      {u"mailto:someone@example.com", u"mailto:someone@example.com"},
      {u".\\docs\\.\\a.doc", u"docs\\a.doc"},
      {u"a<b", u"a<b"},
      {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeHyperlinkUri(c.Input), c.Expected) << String(c.Input).size();
}

// The file name of the base is dropped before .. is applied: C:\x\y\d.doc gives C:\x\y, then C:\x,
// then C:\x\b\c.doc. A blank base leaves the path as it is. Doubled backslashes collapse pair by
// pair, so a run of three leaves two.
TEST(HyperlinkUriTest, ResolvesConvertsAndCollapses) {
  EXPECT_EQ(ResolveRelativeHyperlinkPath(u"..\\b\\c.doc", u"C:\\x\\y\\d.doc"), u"C:\\x\\b\\c.doc");
  EXPECT_EQ(ResolveRelativeHyperlinkPath(u"a\\..\\b.doc", u"C:\\x\\d.doc"), u"C:\\x\\b.doc");
  EXPECT_EQ(ResolveRelativeHyperlinkPath(u".\\a.doc", u"C:\\d.doc"), u"C:\\a.doc");
  EXPECT_EQ(ResolveRelativeHyperlinkPath(u"a.doc", u"  "), u"a.doc");
  EXPECT_TRUE(IsRelativePathUri(u"..\\a\\b.doc"));
  EXPECT_FALSE(IsRelativePathUri(u"C:\\a"));
  EXPECT_FALSE(IsRelativePathUri(u".hidden"));
  EXPECT_EQ(ConvertPathToFileUrl(u"C:\\a\\\\b.doc"), u"file:///C:/a/b.doc");
  EXPECT_EQ(ConvertPathToFileUrl(u"\\\\server\\share\\a.doc"), u"file://server/share/a.doc");
  EXPECT_EQ(ConvertPathToFileUrl(u"http://a\\b"), u"http://a\\b");
  EXPECT_EQ(CollapseDoubledBackslashes(u"C:\\\\a\\\\\\b"), u"C:\\a\\\\b");
}

} // namespace
} // namespace zendrel
