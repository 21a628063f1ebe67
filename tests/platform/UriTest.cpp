/*
 * Checks how a URI text is split into scheme, local path and query, rebuilt with escapes,
 * unescaped, and resolved against a base. Tables of texts drive the splitting and resolving.
 * Splitting goes through a Uri object, while Unescape and Resolve are static and work on plain
 * text.
 */
#include "platform/text/Uri.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

// An empty Scheme stands for a relative reference, and an empty LocalPath for a text that names no
// local file.
struct UriCase {
  String Text;
  String Scheme;
  String LocalPath;
  String Rebuilt;
};

TEST(UriTest, TakesTextsApart) {
  // Rebuilding escapes a bare space as %20 but leaves an existing %20 alone instead of making it
  // %2520. The scheme is lowered to "https" while the host keeps its capital.
  const UriCase cases[] = {
      {u"http://example.test/a b/ä.png?x=1#f", u"http", u"",
       u"http://example.test/a%20b/%C3%A4.png?x=1#f"},
      {u"HTTPS://Host/p", u"https", u"", u"https://Host/p"},
      {u"file:///home/u/a%20b.png", u"file", u"/home/u/a b.png", u"file:///home/u/a%20b.png"},
      {u"file://localhost/x.png", u"file", u"/x.png", u"file://localhost/x.png"},
      // Only this machine's files are local.
      {u"file://server/share/x.png", u"file", u"", u"file://server/share/x.png"},
      // Relative references are paths as they stand, "?" included.
      {u"pics/a b?.png", u"", u"pics/a b?.png", u"pics/a%20b?.png"},
      {u"/abs/a.png", u"", u"/abs/a.png", u"/abs/a.png"},
      // A drive letter is no scheme.
      {u"C:\\pics\\a.png", u"", u"C:\\pics\\a.png", u"C:%5Cpics%5Ca.png"},
      {u"data:image/png;base64,AAA=", u"data", u"", u"data:image/png;base64,AAA="},
  };
  for (const UriCase& c : cases) {
    Uri uri(c.Text);
    SCOPED_TRACE(ToUtf8(c.Text));
    EXPECT_EQ(uri.Scheme(), c.Scheme);
    EXPECT_EQ(uri.IsAbsolute(), !c.Scheme.empty());
    EXPECT_EQ(uri.LocalPath(), c.LocalPath);
    EXPECT_EQ(uri.ToString(), c.Rebuilt);
  }
  EXPECT_TRUE(Uri(u"file:///a.png?x").HasQuery());
  EXPECT_FALSE(Uri(u"file:///a.png").HasQuery());
}

TEST(UriTest, UnescapesUtf8AndLeavesBrokenEscapes) {
  // The two escapes C3 and A4 are one character in UTF-8, so neighbouring bytes must be decoded
  // together.
  EXPECT_EQ(Uri::Unescape(u"a%20b%C3%A4"), u"a bä");
  EXPECT_EQ(Uri::Unescape(u"100%"), u"100%");
  EXPECT_EQ(Uri::Unescape(u"%zz%4"), u"%zz%4");
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

TEST(UriTest, ResolvesReferencesAgainstABase) {
  struct Case {
    const char16_t* Base;
    const char16_t* Relative;
    const char16_t* Result;
  };
  // The base loses what follows its last slash: "dir/page.htm" with "p.png" gives "dir/p.png".
  // Surplus ".." steps stop at the root, and "//other.test" takes only the scheme from the base. A
  // space stays unescaped, and a base without a scheme adds nothing, so "dir/" leaves "p.png" as
  // it was.
  const Case cases[] = {
      {u"http://example.test/dir/page.htm", u"p.png", u"http://example.test/dir/p.png"},
      {u"http://example.test/dir/", u"p.png", u"http://example.test/dir/p.png"},
      {u"http://example.test/dir/a/", u"../p.png?x=1", u"http://example.test/dir/p.png?x=1"},
      {u"http://example.test/dir/", u"./sub/./p.png", u"http://example.test/dir/sub/p.png"},
      {u"http://example.test/dir/", u"/root.png", u"http://example.test/root.png"},
      {u"http://example.test/dir/", u"//other.test/p.png", u"http://other.test/p.png"},
      {u"http://example.test", u"p.png", u"http://example.test/p.png"},
      {u"http://example.test/a/b", u"../../../p.png", u"http://example.test/p.png"},
      {u"file:///home/user/doc/", u"pic one.png", u"file:///home/user/doc/pic one.png"},
      {u"http://example.test/dir/", u"https://x.test/p.png", u"https://x.test/p.png"},
      {u"dir/", u"p.png", u"p.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Uri::Resolve(c.Base, c.Relative), c.Result) << ToUtf8(c.Relative);
}

} // namespace
} // namespace zendrel
