// CSS selectors and their specificity.
#include <gtest/gtest.h>

#include "formats/css/CssSelector.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel::test {
namespace {

// A selector as text: elements joined by their combinators (" ", ">", "+"),
// each as NAME.class:pseudo#ID[NAME=value].
std::string Describe(const TdxSelector& ASelector) {
  std::string result;
  for (const TdxSelectorElement& element : ASelector.Elements()) {
    // A combinator is kept on the element to its right, so it is printed before that element's
    // name; the first element of a selector has None.
    switch (element.Combinator) {
    case TdxCombinator::None:
      break;
    case TdxCombinator::WhiteSpace:
      result += " ";
      break;
    case TdxCombinator::RightAngle:
      result += ">";
      break;
    case TdxCombinator::PlusSign:
      result += "+";
      break;
    }
    // The parts are printed in a fixed order, classes before the identifier, whatever their order
    // in the text.
    const TdxSimpleSelector& simple = element.SimpleSelector;
    result += ToUtf8(simple.Name);
    for (const String& name : simple.Classes)
      result += "." + ToUtf8(name);
    for (const String& name : simple.PseudoClasses)
      result += ":" + ToUtf8(name);
    if (!simple.Id.empty())
      result += "#" + ToUtf8(simple.Id);
    for (const TdxSelectorAttribute& attribute : simple.SelectorAttributes)
      result += "[" + ToUtf8(attribute.AttributeName) + ToUtf8(attribute.AttributeConnector) +
                ToUtf8(attribute.AttributeValue) + "]";
  }
  return result;
}

std::vector<std::string> Parse(const String& AText) {
  TdxSelectorParser parser(AText);
  std::vector<std::string> result;
  for (const auto& selector : parser.Parse())
    result.push_back(Describe(*selector));
  return result;
}

TEST(CssSelectorTest, SelectorTexts) {
  using TList = std::vector<std::string>;
  // Element names, identifiers and attribute names are expected in upper case; classes,
  // pseudo-classes and attribute values are not. Because classes print before identifiers, A#X.B
  // stands for the single identifier X.B and not for a class.
  const struct {
    const char16_t* Text;
    TList Expected;
  } cases[] = {
      {u"div p", {"DIV P"}},
      {u"ul > li", {"UL>LI"}},
      {u"ul>li", {"UL>LI"}},
      {u"h1 + p", {"H1+P"}},
      {u"h1, h2", {"H1", "H2"}},
      {u"a.x.y", {"A.x.y"}},
      {u"#Main", {"#MAIN"}},
      {u"a#x.b", {"A#X.B"}},
      {u"input[type=\"text\"]", {"INPUT[TYPE=text]"}},
      {u"a[href]", {"A[HREF]"}},
      {u"a[lang|='en']", {"A[LANG|=en]"}},
      {u"a:hover:focus", {"A:hover:focus"}},
      {u"a::before", {"A:before"}},
      {u"a.b:hover", {"A.b:hover"}},
      {u"*", {"*"}},
      {u"p.x, div", {"P.x", "DIV"}},
      // What is left unfinished is dropped.
      {u"h1,", {"H1"}},
      {u"a >", {}},
      {u"a > b >", {}},
      // Nothing or a digit: one selector of one element with no conditions.
      {u"", {""}},
      {u"  ", {""}},
      {u"1x", {""}},
  };
  // A combinator with nothing after it drops its whole selector, so "a > b >" gives an empty list,
  // while "h1," loses only the empty part after the comma.
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.Text), c.Expected) << ToUtf8(c.Text);
}

TEST(CssSelectorTest, Specificity) {
  auto specificity = [](const String& AText) {
    TdxSelectorParser parser(AText);
    const TdxSelectorList selectors = parser.Parse();
    // Only the first selector is measured; -1 says that there was none.
    return selectors.empty() ? -1 : selectors[0]->Specificity();
  };
  // An identifier counts 65536, a class, attribute or pseudo-class 256, and a name 1.
  EXPECT_EQ(specificity(u"#i p.c"), 65536 + 256 + 1);
  EXPECT_EQ(specificity(u"*"), 1);
  // One attribute, one class and one pseudo-class make 3 * 256; the names a and b add 2, which
  // gives 770.
  EXPECT_EQ(specificity(u"a[x].c b:hover"), 3 * 256 + 2);
  TdxSelector many;
  for (int i = 0; i < 300; ++i) {
    TdxSelectorElement element;
    element.SimpleSelector.Name = u"P";
    element.SimpleSelector.Id = u"X";
    many.Elements().push_back(element);
  }
  // Each of the two counts stops at 255 although there are 300 elements, so the names cannot run
  // over into the part that counts classes.
  EXPECT_EQ(many.Specificity(), 255 * 65536 + 255);
}

TEST(CssSelectorTest, TooManySimpleSelectorsEndTheReading) {
  String text;
  for (int i = 0; i < ReaderLimits::CssSimpleSelectors; ++i)
    text += u"a ";
  // The text holds exactly as many elements as allowed; the blank at its end does not count as one
  // more.
  TdxSelectorParser fits(text);
  EXPECT_EQ(fits.Parse().size(), 1u);
  EXPECT_FALSE(fits.LimitExceeded());
  TdxSelectorParser tooLong(text + u"b");
  // One element too many empties the whole result instead of cutting it short, and the flag tells
  // this from a text that merely held no finished selector.
  EXPECT_TRUE(tooLong.Parse().empty());
  EXPECT_TRUE(tooLong.LimitExceeded());
}

} // namespace
} // namespace zendrel::test
