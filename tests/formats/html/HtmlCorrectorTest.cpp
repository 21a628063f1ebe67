// The table-structure corrector.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "formats/html/HtmlCorrector.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/html/HtmlTestSupport.h"

namespace zendrel::test {
namespace {

using T = TdxHtmlTagNameID;

// Only the tags that the expected strings use have a name here. Any other tag prints as its
// numeric id, so a tag such as col that slips through still shows up in a failed comparison.
std::string Name(T AId) {
  switch (AId) {
  case T::Table:
    return "table";
  case T::TR:
    return "tr";
  case T::TD:
    return "td";
  case T::TH:
    return "th";
  case T::Caption:
    return "caption";
  case T::Thead:
    return "thead";
  case T::Tbody:
    return "tbody";
  case T::Tfoot:
    return "tfoot";
  case T::Paragraph:
    return "p";
  case T::Bold:
    return "b";
  case T::Html:
    return "html";
  default:
    return std::to_string(static_cast<int>(AId));
  }
}

// The elements as markup again: tags by name without attributes.
std::string Render(const TdxHtmlElementList& AElements) {
  // An empty tag is written with its slash, unlike an open and close pair. That lets a case such
  // as <td/> prove that it came out as <td></td>.
  std::string result;
  for (const TdxHtmlElementRef& element : AElements) {
    switch (element->ElementType()) {
    case TdxHtmlElementType::Content:
      result += ToUtf8(static_cast<const TdxContent&>(*element).ContentText());
      break;
    case TdxHtmlElementType::Comment:
      result += "<!--" + ToUtf8(static_cast<const TdxHtmlComment&>(*element).CommentText()) + "-->";
      break;
    case TdxHtmlElementType::OpenTag:
      result += "<" + Name(static_cast<const TdxTag&>(*element).NameID()) + ">";
      break;
    case TdxHtmlElementType::CloseTag:
      result += "</" + Name(static_cast<const TdxTag&>(*element).NameID()) + ">";
      break;
    case TdxHtmlElementType::EmptyTag:
      result += "<" + Name(static_cast<const TdxTag&>(*element).NameID()) + "/>";
      break;
    }
  }
  return result;
}

// Each call uses a new corrector, so no state passes from one input to the next. The flag is
// copied out only when the caller gave a pointer. The other overload leaves it out because it
// compares markup alone.
TdxHtmlElementList Correct(const TdxHtmlElementList& AElements, bool* AHtml = nullptr) {
  TdxHtmlCorrector corrector;
  bool html = false;
  TdxHtmlElementList result = corrector.GetCorrectedHtmlElements(AElements, html);
  if (AHtml)
    *AHtml = html;
  return result;
}

std::string Correct(const String& AText) {
  return Render(Correct(Tokenize(AText)));
}

// The cases fix where loose text goes. Between two cells, b joins the cell before it (ab); ahead
// of the first row, it opens the first cell (ba). Sections come out as caption, thead, tbody,
// tfoot whatever their input order. Of two empty rows, only the first is given a cell.
TEST(HtmlCorrectorTest, RepairsTableStructure) {
  const struct {
    const char16_t* Text;
    const char* Expected;
  } cases[] = {
      {u"<td>x</td>", "x"},
      {u"<p>a</tr></table>b</p>", "<p>ab</p>"},
      {u"<table>x</table>", "<table><tr><td>x</td></tr></table>"},
      {u"<table><tr><td>a</td>b<td>c</td></tr></table>",
       "<table><tr><td>ab</td><td>c</td></tr></table>"},
      {u"<table>b<tr><td>a</td></tr></table>", "<table><tr><td>ba</td></tr></table>"},
      {u"<table><tr></tr><tr></tr></table>", "<table><tr><td></td></tr><tr></tr></table>"},
      {u"<table><tfoot><tr><td>f</td></tr></tfoot><tbody><tr><td>b</td></tr></tbody>"
       u"<thead><tr><td>h</td></tr></thead><caption>c</caption></table>",
       "<table><caption>c</caption><thead><tr><td>h</td></tr></thead><tbody><tr><td>b</td></tr>"
       "</tbody><tfoot><tr><td>f</td></tr></tfoot></table>"},
      {u"<table><caption></caption><tr><td>x</td></tr></table>",
       "<table><tr><td>x</td></tr></table>"},
      {u"<table><tr><td>a<table><tr><td>b</td></tr></table>c</td></tr></table>",
       "<table><tr><td>a<table><tr><td>b</td></tr></table>c</td></tr></table>"},
      {u"<table><tr><td>a", "<table><tr><td>a</td></tr></table>"},
      {u"<table><colgroup><col><col/></colgroup><tr><td>a</td></tr></table>",
       "<table><tr><td>a</td></tr></table>"},
      // th is a cell; an empty cell tag opens and closes.
      {u"<table><tr><th>a</th><td/></tr></table>", "<table><tr><th>a</th><td></td></tr></table>"},
      // A cell or row opens what it needs.
      {u"<table><td>a</table>", "<table><tr><td>a</td></tr></table>"},
      {u"<table><tr><td>a<tr><td>b</table>",
       "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>"},
      // A table directly in a table follows it.
      {u"<table><table><tr><td>b</td></tr></table>",
       "<table><tr><td></td></tr></table><table><tr><td>b</td></tr></table>"},
      // A table directly in a row moves into its cell.
      {u"<table><tr><td>a</td><table><tr><td>b</td></tr></table></tr></table>",
       "<table><tr><td>a<table><tr><td>b</td></tr></table></td></tr></table>"},
      // A caption holding a table keeps it.
      {u"<table><caption><table><tr><td>c</td></tr></table></caption></table>",
       "<table><caption><table><tr><td>c</td></tr></table></caption></table>"},
      // Comments go, text around them stays.
      {u"<!--x--><p>", "<p>"},
      {u"<p>a</p><!--StartFragment--><p>b</p><!--EndFragment-->",
       "<p>a</p><!--StartFragment--><p>b</p><!--EndFragment-->"},
  };
  // The input is printed with a mismatch, since the loop gives every case the same source line.
  for (const auto& c : cases)
    EXPECT_EQ(Correct(c.Text), c.Expected) << ToUtf8(c.Text);
}

// The fragment marks are comment elements, which are dropped when they hold anything else, as
// <!--x--> is. A mark has to keep its place relative to the text even when its neighbour
// disappears: in the first case col goes, so the end mark lands directly before <p>.
TEST(HtmlCorrectorTest, FragmentMarksStayBeforeWhatTheCorrectorKeeps) {
  const struct {
    const char16_t* Text;
    const char* Expected;
  } cases[] = {
      // The element after the end mark is dropped: the mark goes before
      // the next kept one, or to the end.
      {u"<!--StartFragment-->a<!--EndFragment--><col><p>b",
       "<!--StartFragment-->a<!--EndFragment--><p>b"},
      {u"<!--StartFragment-->a<!--EndFragment--></td>", "<!--StartFragment-->a<!--EndFragment-->"},
      // Before the start mark: a dropped element, so the start goes before
      // the next kept one.
      {u"x<col><!--StartFragment--><p>a<!--EndFragment-->",
       "x<!--StartFragment--><p>a<!--EndFragment-->"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Correct(c.Text), c.Expected) << ToUtf8(c.Text);
}

TEST(HtmlCorrectorTest, ReportsAnHtmlTag) {
  bool html = false;
  Correct(Tokenize(u"<p>x"), &html);
  EXPECT_FALSE(html);
  Correct(Tokenize(u"<html><p>x"), &html);
  EXPECT_TRUE(html);
}

// Table structure in the output: balanced, each element at most once, and
// everything else in its input order.
void ExpectSound(const TdxHtmlElementList& AInput, const TdxHtmlElementList& AOutput) {
  // The open structural tags act as a stack: a close must match the last entry, and nothing may be
  // left at the end.
  std::vector<T> open;
  std::set<const TdxHtmlElement*> seen;
  for (const TdxHtmlElementRef& element : AOutput) {
    // Identity is the element's address, so a tag used twice fails here even if the markup would
    // look right. An ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(seen.insert(element.Get()).second) << "an element twice";
    // The cast gives null for text and comments, which have no part in the nesting check.
    const auto* tag = dynamic_cast<const TdxTag*>(element.Get());
    if (!tag)
      continue;
    const T id = tag->NameID();
    // Only table structure has to balance. A tag such as p may stay unclosed, as the expected
    // string "<p>" shows in the repair cases.
    const bool structure = id == T::Table || id == T::TR || id == T::TD || id == T::TH ||
                           id == T::Caption || id == T::Thead || id == T::Tbody || id == T::Tfoot;
    if (!structure)
      continue;
    // This must come before the branch below, which treats whatever is not an open tag as a close.
    ASSERT_NE(tag->ElementType(), TdxHtmlElementType::EmptyTag);
    if (tag->ElementType() == TdxHtmlElementType::OpenTag) {
      open.push_back(id);
    } else {
      // Calling back() on an empty vector is undefined, so a surplus close has to stop the helper
      // before the comparison.
      ASSERT_FALSE(open.empty());
      ASSERT_EQ(open.back(), id);
      open.pop_back();
    }
  }
  EXPECT_TRUE(open.empty());
  // Elements outside tables keep their order.
  std::vector<const TdxHtmlElement*> inputOrder, outputOrder;
  // The set is complete only now, after the whole output has been walked. Filtering the input by
  // it leaves out the elements that the corrector dropped.
  std::set<const TdxHtmlElement*> output(seen);
  for (const TdxHtmlElementRef& element : AInput)
    if (output.count(element.Get()))
      inputOrder.push_back(element.Get());
  // Depth counts the tables around an element. Table tags themselves only move the counter and are
  // never recorded as outside, so text that follows </table> at depth 0 is recorded again.
  int depth = 0;
  std::set<const TdxHtmlElement*> outside;
  for (const TdxHtmlElementRef& element : AOutput) {
    const auto* tag = dynamic_cast<const TdxTag*>(element.Get());
    if (tag && tag->NameID() == T::Table)
      depth += tag->ElementType() == TdxHtmlElementType::OpenTag ? 1 : -1;
    else if (depth == 0)
      outside.insert(element.Get());
  }
  // The input list can hold only elements that came from the input, while the output list takes
  // everything outside a table. The lists are therefore equal only if the order is kept and
  // nothing new was put in outside the tables.
  std::vector<const TdxHtmlElement*> inputOutside, outputOutside;
  for (const auto* element : inputOrder)
    if (outside.count(element))
      inputOutside.push_back(element);
  for (const TdxHtmlElementRef& element : AOutput)
    if (outside.count(element.Get()))
      outputOutside.push_back(element.Get());
  EXPECT_EQ(inputOutside, outputOutside);
}

TEST(HtmlCorrectorTest, TagSoupComesOutSound) {
  const char16_t* pieces[] = {u"<table>",  u"</table>", u"<tr>",      u"</tr>",      u"<td>",
                              u"</td>",    u"<th/>",    u"<caption>", u"</caption>", u"<thead>",
                              u"</tbody>", u"<tfoot>",  u"<col>",     u"x",          u"<p>",
                              u"</p>",     u" ",        u"<!--c-->",  u"<td/>",      u"<tbody>"};
  // The fixed seed gives the same 300 texts on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    String text;
    // Lengths run from 0 to 39 pieces, so empty input can occur too.
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i)
      text += pieces[random() % std::size(pieces)];
    const TdxHtmlElementList input = Tokenize(text);
    const TdxHtmlElementList output = Correct(input);
    // The trace has to be set before the helper runs, because its failures would otherwise not say
    // which text caused them.
    SCOPED_TRACE(ToUtf8(text));
    ExpectSound(input, output);
    // Every text survives (blanks of an empty caption go with it).
    auto isText = [](const TdxHtmlElementRef& AElement) {
      // Text that is only blanks is not counted on either side, so losing it cannot fail the
      // comparison.
      return AElement->ElementType() == TdxHtmlElementType::Content &&
             Trim(AElement->RawText()) != u"";
    };
    // Whole elements are counted, so the corrector may move a text but not drop, split or join it.
    size_t texts = 0, kept = 0;
    for (const auto& element : input)
      texts += isText(element);
    for (const auto& element : output)
      kept += isText(element);
    EXPECT_EQ(kept, texts);
  }
}

TEST(HtmlCorrectorTest, ContentBetweenManyRowsMovesInOnePass) {
  // Each text goes into the first cell, while rows keep coming after it.
  String text = u"<table><tr><td>a</td></tr>";
  for (int i = 0; i < 100000; ++i)
    text += u"x<tr></tr>";
  text += u"</table>";
  const TdxHtmlElementList input = Tokenize(text);
  const TdxHtmlElementList output = Correct(input);
  ExpectSound(input, output);
  // The cells' 100,000 x texts plus table, tr, td and a make 100,004 elements, and the closing
  // tags must come on top. The check also guards the step of six elements below.
  ASSERT_GT(output.size(), 100004u);
  // Six elements are enough: three tags, a, and the first two x texts, which stood before
  // different rows in the input.
  EXPECT_EQ(Render({output.begin(), output.begin() + 6}), "<table><tr><td>axx");
}

TEST(HtmlCorrectorTest, DeepNestingIsCutAndClosedWithoutRecursion) {
  // 100,000 tables deep, never closed, and closes out of order.
  String text;
  // None of these tables is closed by its own tag, so the corrector has to close whatever is still
  // open at the end of the input.
  for (int i = 0; i < 100000; ++i)
    text += u"<table><tr><td>x";
  text += u"</tr></caption></td></table></tbody>{";
  const TdxHtmlElementList input = Tokenize(text);
  const TdxHtmlElementList output = Correct(input);
  ExpectSound(input, output);
  int tables = 0;
  size_t texts = 0;
  for (const auto& element : output) {
    const auto* tag = dynamic_cast<const TdxTag*>(element.Get());
    // The condition adds 0 or 1, so this counts opening table tags only.
    tables += tag && tag->NameID() == T::Table && tag->ElementType() == TdxHtmlElementType::OpenTag;
    texts += element->ElementType() == TdxHtmlElementType::Content;
  }
  // Tables beyond the depth limit lose their tags but not their text: the 100,000 x texts and the
  // final brace make 100,001.
  EXPECT_EQ(tables, ReaderLimits::TableDepth);
  EXPECT_EQ(texts, 100001u);
}

} // namespace
} // namespace zendrel::test
