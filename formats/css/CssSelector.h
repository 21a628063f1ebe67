// CSS selectors: the parsed form (elements joined by combinators, each with
// its name, classes, pseudo-classes, id and attribute conditions), the
// character state machine that reads the selector text of one rule, and the
// specificity that orders rules.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class RegularExpression;
class RegularExpressionMatch;

struct TdxSelectorAttribute {
  String AttributeName; // upper case
  // Empty (a presence test), "=", "^=", "$=", "*=", "~=" or "|=".
  String AttributeConnector;
  String AttributeValue; // without its quotes
};

struct TdxSimpleSelector {
  String Name; // upper case; "*" for any element; empty when none is given
  std::vector<String> Classes;
  std::vector<String> PseudoClasses;
  String Id; // upper case
  std::vector<TdxSelectorAttribute> SelectorAttributes;
};

enum class TdxCombinator : uint8_t { None, WhiteSpace, RightAngle, PlusSign };

struct TdxSelectorElement {
  TdxSimpleSelector SimpleSelector;
  // Between this element and the one to its left; None for the first.
  TdxCombinator Combinator = TdxCombinator::None;
};
using TdxSelectorElementList = std::vector<TdxSelectorElement>;

class TdxSelector {
public:
  TdxSelector() = default;
  virtual ~TdxSelector() = default;

  TdxSelectorElementList& Elements() { return FElements; }
  const TdxSelectorElementList& Elements() const { return FElements; }
  // Ids × 65536 + classes, pseudo-classes and attribute conditions × 256 +
  // names, each count at most 255; computed once.
  int32_t Specificity() const;
  void InvalidateSpecificity() { FSpecificity = -1; }

protected:
  virtual int32_t CalculateSpecificity() const;

private:
  TdxSelectorElementList FElements;
  mutable int32_t FSpecificity = -1;
};

using TdxSelectorList = std::vector<std::unique_ptr<TdxSelector>>;

enum class TdxSelectorParserState : uint8_t {
  StartState,
  ReadSelectorName,
  ReadClassName,
  ReadId,
  SkipWord,
  AutoSpace,
  ReadChildElement,
  ReadAttribute,
  ReadPseudoClass
};

// The pattern that splits an attribute condition into name, operator and
// value; shared with the reading of a charset out of a meta tag's content.
const RegularExpression& SelectorAttributeRegex();
// The named group's text, or empty when the match has no such group.
String GetNamedGroupValue(const RegularExpression& AExpression,
                          const RegularExpressionMatch& AMatch, StringView AGroupName);

class TdxSelectorParser {
public:
  explicit TdxSelectorParser(StringView ARawText);
  TdxSelectorParser(const TdxSelectorParser&) = delete;
  TdxSelectorParser& operator=(const TdxSelectorParser&) = delete;
  ~TdxSelectorParser();

  // The selectors of the text, handed to the caller.
  TdxSelectorList Parse();
  bool LimitExceeded() const { return FLimitExceeded; }

private:
  void ProcessCharacter(Char ACh);
  void ReadSelectorNameCharacter(Char ACh);
  bool SwitchState(Char ACh);
  bool ProcessCombinator(Char ACh);
  void StartCombinator(TdxCombinator ACombinator);
  void FinishElement();
  void FinishSelector();
  void AddClass(bool AEvenEmpty);
  void AddPseudoClass(bool AEvenEmpty);
  void AddAttribute();

  String FRawText;
  String FClassName;
  String FPseudoClassName;
  String FAttribute;
  String FId;
  String FName;
  TdxSelectorElement FElement;
  std::unique_ptr<TdxSelector> FSelector;
  TdxSelectorList FSelectors;
  TdxSelectorParserState FState = TdxSelectorParserState::StartState;
  bool FLimitExceeded = false;
};

} // namespace zendrel
