// List display formats as the format editor reads and writes them: any text
// of a file parses, and what the editor writes back reads the same.
#include "dialogs/numbering/DisplayFormat.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

using TParts = std::vector<TdxDisplayFormatPart>;

TEST(DisplayFormatTest, FormatsParseIntoLevelsAndTextAndReadBack) {
  struct TCase {
    const Char* Format;
    TParts Parts;
    const Char* ReadBack;
  };
  const TCase cases[] = {
      {u"%0:s.", {{0, u""}, {-1, u"."}}, u"%0:s."},
      {u"%0:s.%1:s.", {{0, u""}, {-1, u"."}, {1, u""}, {-1, u"."}}, u"%0:s.%1:s."},
      // No placeholder: the level-0 number in front.
      {u"Item", {{0, u""}, {-1, u"Item"}}, u"%0:sItem"},
      {u"", {{0, u""}}, u"%0:s"},
      // A doubled "%" is one; a typed one is written doubled.
      {u"%0:s%%", {{0, u""}, {-1, u"%"}}, u"%0:s%%"},
      // What names no level, and a lone "%", stay literal.
      {u"%0:s %9:s", {{0, u""}, {-1, u" %9:s"}}, u"%0:s %%9:s"},
      {u"%1:s%", {{1, u""}, {-1, u"%"}}, u"%1:s%%"},
      // Regression: a specifier whose precision hides its level left a
      // format that read back with a level-0 number it did not have.
      {u"a%.s.", {{0, u""}, {-1, u"a."}}, u"%0:sa."},
      {u"a%.1s.", {{0, u""}, {-1, u"a."}}, u"%0:sa."},
      {u"%1:s%.s", {{1, u""}}, u"%1:s"},
  };
  for (const TCase& c : cases) {
    const TParts parts = ParseDisplayFormat(c.Format);
    EXPECT_EQ(parts, c.Parts) << ToUtf8(c.Format);
    EXPECT_EQ(BuildDisplayFormat(parts), c.ReadBack) << ToUtf8(c.Format);
  }
  // A mark of the format's own is no placeholder.
  EXPECT_EQ(BuildDisplayFormat(ParseDisplayFormat(String(1, Char(0)) + u"1")), u"%0:s 1");
}

} // namespace
} // namespace zendrel
