/*
 * Turns the selector text of a CSS rule into selectors made of elements, and works out how
 * selectors rank. Parse feeds the trimmed text one character at a time to ProcessCharacter, whose
 * action depends on FState. Characters gather in a buffer for each part, the buffers go into
 * FElement, that into FSelector, and that into FSelectors. The order matters, because a finished
 * element or selector is moved out and replaced by a fresh one. Passing the element limit sets a
 * flag that stops the parse and empties the result.
 */
#include "formats/css/CssSelector.h"

#include <algorithm>

#include "formats/css/CssParser.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

namespace {

// Digits, '-' and '_' do not count as letters, so a word that begins with one is skipped from
// StartState.
bool IsSelectorLetter(Char ACh) {
  return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z') ||
         (ACh > 0x7F && IsLetter(ACh));
}

bool IsBlank(Char ACh) {
  return ACh == u' ' || (ACh >= u'\t' && ACh <= u'\r') || (ACh > 0x7F && IsWhiteSpace(ACh));
}

} // namespace

// ---- Selectors --------------------------------------------------------------

int32_t TdxSelector::Specificity() const {
  // A negative value marks the cache as empty; after a change through Elements(),
  // InvalidateSpecificity must be called or the old number is returned.
  if (FSpecificity < 0)
    FSpecificity = CalculateSpecificity();
  return FSpecificity;
}

int32_t TdxSelector::CalculateSpecificity() const {
  size_t ids = 0, others = 0, names = 0;
  for (const TdxSelectorElement& element : FElements) {
    const TdxSimpleSelector& simple = element.SimpleSelector;
    ids += simple.Id.empty() ? 0 : 1;
    others +=
        simple.SelectorAttributes.size() + simple.PseudoClasses.size() + simple.Classes.size();
    names += simple.Name.empty() ? 0 : 1;
  }
  // The cap keeps a count from spilling into the next weight: 255 × 256 + 255 = 65535, one less
  // than a single id. One id, two classes and one name give 65536 + 512 + 1 = 66049.
  auto capped = [](size_t ACount) { return static_cast<int32_t>(std::min<size_t>(255, ACount)); };
  return capped(ids) * 65536 + capped(others) * 256 + capped(names);
}

// Built once, on the first call. With ExplicitCapture the outer optional group captures nothing.
// The text href^="doc" gives attrName href, attrEq ^= and attrValue doc; href alone still matches,
// with attrEq unset.
const RegularExpression& SelectorAttributeRegex() {
  static const RegularExpression expression = [] {
    const String space = u"\\s*";
    const String name = u"(?<attrName>\\w*)";
    const String op = u"(?<attrEq>=|\\^=|\\$=|~=|\\*=|\\|=)";
    const String value = u"\"?'?(?<attrValue>[^\"']*)\"?'?";
    RegularExpressionOptions options;
    options.ExplicitCapture = true;
    options.Unicode = true;
    return RegularExpression(space + name + space + u"(" + op + space + value + space + u")?",
                             options);
  }();
  return expression;
}

String GetNamedGroupValue(const RegularExpression& AExpression,
                          const RegularExpressionMatch& AMatch, StringView AGroupName) {
  const int32_t number = AExpression.GroupNumber(AGroupName);
  return number < 0 ? String() : AMatch.Group(number);
}

// ---- The parser ---------------------------------------------------------------

TdxSelectorParser::TdxSelectorParser(StringView ARawText)
    : FRawText(ARawText), FSelector(std::make_unique<TdxSelector>()) {}

TdxSelectorParser::~TdxSelectorParser() = default;

// Empty text yields one selector holding a single empty element, not an empty list. The result is
// moved out of the member, so a parser serves one call.
TdxSelectorList TdxSelectorParser::Parse() {
  const String text = Trim(FRawText);
  if (text.empty()) {
    FinishSelector();
    return std::move(FSelectors);
  }
  for (const Char ch : text) {
    ProcessCharacter(ch);
    if (FLimitExceeded)
      return {};
  }
  // A selector still waiting for its element (after "," or a combinator)
  // is dropped.
  if (FState != TdxSelectorParserState::StartState)
    FinishSelector();
  if (FLimitExceeded)
    return {};
  return std::move(FSelectors);
}

// The limit is tested before the push, so a selector holds at most CssSimpleSelectors elements.
// Resetting FElement also puts its Combinator back to None.
void TdxSelectorParser::FinishElement() {
  FElement.SimpleSelector.Name = NormalizeCssKeyword(FName);
  FName.clear();
  if (static_cast<int32_t>(FSelector->Elements().size()) >= ReaderLimits::CssSimpleSelectors) {
    FLimitExceeded = true;
    return;
  }
  FSelector->Elements().push_back(std::move(FElement));
  FElement = {};
}

// Pending class, pseudo-class and id text must reach FElement before FinishElement moves it away.
// A new FSelector follows at once, since later characters write through that pointer.
void TdxSelectorParser::FinishSelector() {
  AddClass(false);
  AddPseudoClass(false);
  if (!FId.empty()) {
    FElement.SimpleSelector.Id = NormalizeCssKeyword(FId);
    FId.clear();
  }
  FinishElement();
  FSelectors.push_back(std::move(FSelector));
  FSelector = std::make_unique<TdxSelector>();
}

// With AEvenEmpty a dot followed by a blank stores an empty class, while two dots in a row store
// nothing for the gap. Unlike names and ids, the text does not pass through NormalizeCssKeyword.
void TdxSelectorParser::AddClass(bool AEvenEmpty) {
  if (AEvenEmpty || !FClassName.empty())
    FElement.SimpleSelector.Classes.push_back(FClassName);
  FClassName.clear();
}

void TdxSelectorParser::AddPseudoClass(bool AEvenEmpty) {
  if (AEvenEmpty || !FPseudoClassName.empty())
    FElement.SimpleSelector.PseudoClasses.push_back(FPseudoClassName);
  FPseudoClassName.clear();
}

void TdxSelectorParser::AddAttribute() {
  const RegularExpression& expression = SelectorAttributeRegex();
  const RegularExpressionMatch match = expression.Match(FAttribute);
  TdxSelectorAttribute attribute;
  attribute.AttributeName = NormalizeCssKeyword(GetNamedGroupValue(expression, match, u"attrName"));
  const int32_t op = expression.GroupNumber(u"attrEq");
  if (op >= 0 && match.GroupIndex(op) >= 0) {
    attribute.AttributeConnector = match.Group(op);
    attribute.AttributeValue = GetNamedGroupValue(expression, match, u"attrValue");
  }
  FElement.SimpleSelector.SelectorAttributes.push_back(std::move(attribute));
  FAttribute.clear();
}

void TdxSelectorParser::StartCombinator(TdxCombinator ACombinator) {
  // Must come first: FinishElement resets FElement, and the combinator belongs to the element on
  // its right.
  FinishElement();
  FElement.Combinator = ACombinator;
  FState = TdxSelectorParserState::StartState;
}

bool TdxSelectorParser::SwitchState(Char ACh) {
  using S = TdxSelectorParserState;
  switch (ACh) {
  case u'#':
    FState = S::ReadId;
    return true;
  case u'.':
    FState = S::ReadClassName;
    return true;
  case u':':
    FState = S::ReadPseudoClass;
    return true;
  case u'[':
    FState = S::ReadAttribute;
    return true;
  default:
    return false;
  }
}

bool TdxSelectorParser::ProcessCombinator(Char ACh) {
  switch (ACh) {
  case u'+':
    StartCombinator(TdxCombinator::PlusSign);
    return true;
  case u'>':
    StartCombinator(TdxCombinator::RightAngle);
    return true;
  case u',':
    FinishSelector();
    FState = TdxSelectorParserState::StartState;
    return true;
  default:
    return false;
  }
}

void TdxSelectorParser::ReadSelectorNameCharacter(Char ACh) {
  if (IsBlank(ACh))
    FState = TdxSelectorParserState::AutoSpace;
  else if (!SwitchState(ACh) && !ProcessCombinator(ACh))
    FName += ACh;
}

void TdxSelectorParser::ProcessCharacter(Char ACh) {
  using S = TdxSelectorParserState;
  switch (FState) {
  case S::StartState:
    if (IsBlank(ACh) || SwitchState(ACh))
      break;
    if (IsSelectorLetter(ACh) || ACh == u'*' || ACh == u'@') {
      FName += ACh;
      FState = S::ReadSelectorName;
    } else {
      FState = S::SkipWord;
    }
    break;
  case S::ReadSelectorName:
    ReadSelectorNameCharacter(ACh);
    break;
  case S::ReadClassName:
    if (IsBlank(ACh)) {
      AddClass(true);
      FState = S::AutoSpace;
    } else if (ACh == u',') {
      FinishSelector();
      FState = S::StartState;
    } else if (ACh == u'.') {
      AddClass(false);
    } else {
      FClassName += ACh;
    }
    break;
  case S::ReadId:
    if (IsBlank(ACh)) {
      FElement.SimpleSelector.Id = NormalizeCssKeyword(FId);
      FId.clear();
      FState = S::AutoSpace;
    } else if (ACh == u',') {
      FinishSelector();
      FState = S::StartState;
    } else {
      FId += ACh;
    }
    break;
  case S::SkipWord:
    if (IsBlank(ACh) || ACh == u',')
      FState = S::StartState;
    break;
  case S::AutoSpace:
    if (IsBlank(ACh) || ProcessCombinator(ACh))
      break;
    // A blank counts as the combinator only once the next character is neither blank nor a
    // combinator itself: in "a > b" the '>' is taken above, in "a b" the b arrives here and is
    // then read as the start of the new element.
    StartCombinator(TdxCombinator::WhiteSpace);
    if (FLimitExceeded)
      break;
    FState = S::ReadSelectorName;
    ReadSelectorNameCharacter(ACh);
    break;
  case S::ReadAttribute:
    if (ACh == u']') {
      AddAttribute();
      FState = S::ReadSelectorName;
    } else {
      FAttribute += ACh;
    }
    break;
  case S::ReadPseudoClass:
    if (IsBlank(ACh)) {
      AddPseudoClass(true);
      FState = S::AutoSpace;
    } else if (ACh == u':') {
      // The second colon of ::before finds an empty buffer and stores nothing, so ::before and
      // :before both give "before".
      AddPseudoClass(false);
    } else if (ACh == u',') {
      FinishSelector();
      FState = S::StartState;
    } else {
      FPseudoClassName += ACh;
    }
    break;
  case S::ReadChildElement:
    break;
  }
}

} // namespace zendrel
