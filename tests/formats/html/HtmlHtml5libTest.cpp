// The visible text the reader takes from awkward pages (misnesting,
// unterminated tags, late charsets, byte-order marks, NULs, bad UTF-8,
// references, tables) against html5lib, an independent parser that follows
// the browsers' algorithm. White space is left out of the comparison: where
// line ends and spaces fall is not the point here, which characters arrive
// is. Where the reader reads a page differently on purpose, the divergence
// list says why; an entry that starts matching fails, so the list only
// shrinks on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/StringUtils.h"
#include "tests/formats/html/HtmlReadSupport.h"

namespace zendrel::test {
namespace {

// Feeds the same set of awkward pages to the reader and to html5lib and compares the text each one
// finds. Hand-written and generated pages are joined in one vector, whose index gives a page its
// file name in a temporary directory. One Python process reads that directory and answers with a
// line per file, so the file name is the key that joins the two results. The page's name is a
// second key: it looks up the divergence list and labels failures, so a renamed page must be
// renamed in the list too.
struct TPage {
  std::string Name;
  std::string Bytes;
};

// The mark goes out as FF FE and each code unit low byte first: U+0416 becomes 16 04. A surrogate
// pair would pass through as its two units.
std::string Utf16Le(const std::u16string& AText) {
  std::string result = "\xFF\xFE";
  for (const char16_t ch : AText) {
    result += static_cast<char>(ch & 0xFF);
    result += static_cast<char>(ch >> 8);
  }
  return result;
}

std::string Repeat(const std::string& AText, int ACount) {
  std::string result;
  for (int i = 0; i < ACount; ++i)
    result += AText;
  return result;
}

// The "nul" page gives its length, 10, because a string built from the bare literal would end at
// the NUL. The "bad utf-8" literal is split after \xFF because the b that follows would otherwise
// be read as another hex digit of the escape.
std::vector<TPage> HandWrittenPages() {
  // 1200 letters push the "late charset" page's meta past the first 1024 bytes, the stretch
  // html5lib searches for a charset before it parses.
  const std::string filler(1200, 'f');
  return {
      {"plain", "<p>Hello <b>world</b></p>"},
      {"misnested inline", "<b><i>x</b>y</i>z"},
      {"misnested blocks", "<p>a<div>b</p>c</div>d"},
      {"stray close", "a</p>b</div>c</span>"},
      {"unterminated tag", "<p>abc<b"},
      {"unterminated attribute", "<p>ab<span title='x>cd"},
      {"unterminated comment", "<p>a</p><!-- b"},
      {"unterminated style", "<p>a</p><style>p{color:red}"},
      {"unterminated script", "<p>a</p><script>var x"},
      {"head text", "<html><head><title>T</title><script>s</script></head><body>x</body></html>"},
      {"noscript", "<p>a<noscript>n</noscript>b"},
      {"meta charset 1251",
       "<html><head><meta charset=\"windows-1251\"></head><body>\xC0\xC1</body></html>"},
      {"late charset", "<html><body><p>" + filler +
                           "</p><meta charset=\"windows-1251\"><p>\xC0\xC1</p></body></html>"},
      {"utf-8 mark", "\xEF\xBB\xBF<p>\xC3\xA9</p>"},
      {"utf-8 mark beats meta", "\xEF\xBB\xBF<meta charset=windows-1251><p>\xC3\xA9</p>"},
      {"utf-16 mark", Utf16Le(u"<p>\u00e9\u0416</p>")},
      {"nul", std::string("<p>a\0b</p>", 10)},
      {"bad utf-8", "<meta charset=utf-8><p>a\xFF"
                    "b\xC3</p>"},
      {"references", "a&amp;b &#65;&#x42; &#150; x&lt;y &AElig;&aelig; a&&b"},
      {"reference without semicolon", "a&ampb"},
      {"unknown reference", "&foo; x"},
      {"capital reference", "&AMP;"},
      {"lone ampersand at the end", "x&"},
      {"soft hyphen", "a&shy;b"},
      {"out of range references", "a&#x110000;b&#xD800;c&#0;d"},
      {"simple table", "<table><tr><td>a<td>b<tr><td>c</table>"},
      {"text between table tags", "<table>x<tr><td>a</td></tr></table>y"},
      {"preformatted", "<pre>  a\n  b</pre>"},
      {"deep misnesting", Repeat("<b><i>", 200) + "x" + Repeat("</b>", 200) + "y"},
  };
}

// Inline and block tags, text and references in a seeded order: any
// misnesting the generator makes must read as html5lib reads it.
std::vector<TPage> GeneratedPages() {
  // The order of this table is part of the test data: adding, removing or moving a piece changes
  // what the seeds generate.
  static const char* const pieces[] = {"<b>",
                                       "</b>",
                                       "<i>",
                                       "</i>",
                                       "<u>",
                                       "</u>",
                                       "<p>",
                                       "</p>",
                                       "<div>",
                                       "</div>",
                                       "<span class=a>",
                                       "</span>",
                                       "<h1>",
                                       "</h1>",
                                       "<br>",
                                       "<font size=4>",
                                       "</font>",
                                       "<blockquote>",
                                       "</blockquote>",
                                       "<!-- c -->",
                                       "&amp;",
                                       "&lt;",
                                       "&#x263A;",
                                       "&eacute;",
                                       "word",
                                       "two words",
                                       "x",
                                       "\xC3\xA9t\xC3\xA9"};
  std::vector<TPage> pages;
  // The standard fixes the numbers mt19937 gives for a seed, and a plain remainder, unlike a
  // library distribution, keeps the pages equal on every platform. With 28 pieces a draw of 57
  // leaves 1, the "</b>".
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    // The declared charset keeps html5lib from guessing an encoding for the raw UTF-8 bytes among
    // the pieces.
    std::string page = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 0; i < 60; ++i)
      page += pieces[random() % std::size(pieces)];
    page += "</body></html>";
    pages.push_back({"generated " + std::to_string(seed), page});
  }
  return pages;
}

// Why the reader differs from html5lib, per page.
const std::map<std::string, std::string>& Divergences() {
  // One static map serves all calls. The test compares an iterator from one call with end() from
  // another, which is valid only because both refer to the same map.
  static const std::map<std::string, std::string> list = {
      {"unterminated tag", "a tag cut off by the end of the file stays as its text"},
      {"unterminated attribute", "a tag cut off by the end of the file stays as its text"},
      {"bad utf-8", "text that is not UTF-8 throughout is read a byte per character "
                    "(code page 1252), so a mislabelled single-byte page keeps its letters"},
      {"references", "a lone & goes"},
      {"lone ampersand at the end", "a lone & goes"},
      {"reference without semicolon",
       "a name without ; is a reference only before a character that cannot be in a name"},
      {"unknown reference", "an unknown name with ; reads as the bare name"},
      {"capital reference", "names are case-sensitive and AMP is none: it reads as the bare name"},
      {"soft hyphen", "soft hyphens are dropped: the model has no optional hyphen character"},
  };
  return list;
}

// Must drop the same characters as the filter in the Python script, or pages would differ by white
// space alone. Working on bytes is enough in UTF-8: an ASCII byte never occurs inside a longer
// sequence, and C2 A0 is only ever U+00A0.
std::string WithoutWhiteSpace(const std::string& AText) {
  std::string result;
  for (size_t i = 0; i < AText.size(); ++i) {
    const char ch = AText[i];
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f')
      continue;
    // A no-break space counts as white space too.
    if (ch == '\xC2' && i + 1 < AText.size() && AText[i + 1] == '\xA0') {
      // Steps over the A0 as well; otherwise it would stay behind as a stray byte.
      ++i;
      continue;
    }
    result += ch;
  }
  return result;
}

// html5lib's visible text of each file: the body's text without scripts
// and styles, white space dropped, one "name<TAB>text" line per file.
std::map<std::string, std::string> Html5libTexts(const std::filesystem::path& ADirectory) {
  // The script passes through C++, then the shell's double quotes, then Python: four backslashes
  // here become two, then one, so Python sees \t. A double quote, dollar sign or backtick in the
  // script would be taken by the shell. Comments have a tag that is not a string, so their own
  // text is skipped, but the tail, the text after them, is kept, as it is after scripts and
  // styles.
  const std::string command =
      "/usr/bin/python3 -c \"\n"
      "import html5lib, os, sys\n"
      "skip = {'script', 'style', 'template'}\n"
      "def text(e):\n"
      "  out = [e.text or ''] if e.tag not in skip else []\n"
      "  for c in e:\n"
      "    if isinstance(c.tag, str):\n"
      "      out.append(text(c))\n"
      "    out.append(c.tail or '')\n"
      "  return ''.join(out)\n"
      "for name in sorted(os.listdir(sys.argv[1])):\n"
      "  data = open(os.path.join(sys.argv[1], name), 'rb').read()\n"
      "  doc = html5lib.parse(data, namespaceHTMLElements=False)\n"
      "  body = doc.find('body')\n"
      "  t = text(body) if body is not None else ''\n"
      "  t = ''.join(ch for ch in t if ch not in ' \\\\t\\\\n\\\\r\\\\f\\\\v\\\\xa0')\n"
      "  sys.stdout.buffer.write(name.encode() + b'\\\\t' + t.encode('utf-8', 'surrogatepass') "
      "+ b'\\\\n')\n"
      "\" " +
      ADirectory.string();
  std::map<std::string, std::string> result;
  // If the pipe cannot be opened the map stays empty, and the caller's size check fails.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return result;
  std::string output;
  char buffer[4096];
  while (const size_t read = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, read);
  // The output is read to its end before pclose waits for the exit status. This is an EXPECT
  // because a fatal ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(pclose(pipe), 0) << "html5lib did not run: is python3-html5lib installed?";
  size_t start = 0;
  while (start < output.size()) {
    // The script has already removed tabs and line ends from the text, so the first tab and the
    // next line end can only be separators. A page without text still gives "0005.html", a tab and
    // nothing more, and so still counts as an entry.
    const size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      result[line.substr(0, tab)] = line.substr(tab + 1);
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return result;
}

TEST(HtmlHtml5libTest, TheVisibleTextMatchesHtml5libButForTheListedDivergences) {
  std::vector<TPage> pages = HandWrittenPages();
  for (TPage& page : GeneratedPages())
    pages.push_back(std::move(page));
  // mkdtemp writes the name it chose over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/zendrel-html5lib-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path directory(pattern);
  // Files are numbered: page names need not be file names.
  const auto fileName = [](size_t AIndex) {
    char name[16];
    std::snprintf(name, sizeof name, "%04zu.html", AIndex);
    return std::string(name);
  };
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Python opens them. Binary mode keeps the bytes as written.
  for (size_t i = 0; i < pages.size(); ++i)
    std::ofstream(directory / fileName(i), std::ios::binary) << pages[i].Bytes;
  const std::map<std::string, std::string> theirs = Html5libTexts(directory);
  // Removed before the size check, which leaves the test when it fails and would leave the
  // directory behind.
  std::filesystem::remove_all(directory);
  ASSERT_EQ(theirs.size(), pages.size());

  for (size_t i = 0; i < pages.size(); ++i) {
    const TPage& page = pages[i];
    const TReadDocument read = ReadHtml(page.Bytes);
    ASSERT_EQ(ToUtf8(read.Error), "") << page.Name;
    const std::string ours = WithoutWhiteSpace(ToUtf8(read.Text()));
    const std::string& expected = theirs.at(fileName(i));
    // For example, "x&" reads as "x" here and as "x&" in html5lib; its page is listed, so the two
    // must differ.
    const auto listed = Divergences().find(page.Name);
    if (listed == Divergences().end())
      EXPECT_EQ(ours, expected) << page.Name;
    else
      EXPECT_NE(ours, expected) << page.Name << " now matches html5lib: take it off the list ("
                                << listed->second << ")";
  }
}

} // namespace
} // namespace zendrel::test
