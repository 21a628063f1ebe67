// The CSS declaration reader both the HTML reader and the DOCX reader's VML
// style reader use: a state machine that splits a declaration list into
// property names and values (commas, quotes, parentheses, "!" keywords,
// comments, nested blocks skipped) and hands each declaration to the
// handler a subclass's keyword table names; the unit converter that turns a
// CSS length into model units; and the property bundle the handlers fill.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "formats/css/CssProperties.h"
#include "formats/css/CssSelector.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxRotationUnit;
class TextReader;
class TdxUnit;

// Upper case (ASCII letters only): the form every keyword table key and
// every looked-up property name takes.
String NormalizeCssKeyword(StringView AText);

// What %, em and ex are relative to, and the resolution of px.
struct TdxCssConversionParameters {
  int32_t ReferenceSize = 0;
  float EmRatio = 1.0f;
  float ExRatio = 0.5f;
  float Dpi = 96.0f;

  static TdxCssConversionParameters Default() { return {}; }
};

class TdxCssUnitConverter {
public:
  explicit TdxCssUnitConverter(TdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}

  float ToPoints(const TdxUnit& ALength, const TdxCssConversionParameters& AContext) const;
  // Truncated toward zero (saturating at the 32-bit bounds).
  int32_t ToModelUnitsInContext(const TdxUnit& ALength,
                                const TdxCssConversionParameters& AContext) const;
  // In the default context, where %, em and ex give 0.
  int32_t ToModelUnits(const TdxUnit& ALength) const;
  int32_t DegreesToModelUnits(const TdxRotationUnit& ARotation) const;
  int32_t FixedDegreesToModelUnits(const TdxRotationUnit& ARotation) const;

private:
  TdxDocumentModelUnitConverter* FUnitConverter;
};

using TdxCssPropertiesTranslateHandler =
    std::function<void(TdxCssProperties& AProperties, const std::vector<String>& AValues)>;

// Property name to handler; names are kept and looked up upper-cased.
class TdxCssKeywordTranslatorTable {
public:
  void Add(StringView AName, TdxCssPropertiesTranslateHandler AHandler);
  // Null when the table has no such name.
  const TdxCssPropertiesTranslateHandler* Find(StringView AName) const;
  // Find of a name NormalizeCssKeyword gave.
  const TdxCssPropertiesTranslateHandler* FindNormalized(const String& AName) const;
  int32_t Count() const { return static_cast<int32_t>(FHandlers.size()); }

private:
  std::unordered_map<String, TdxCssPropertiesTranslateHandler> FHandlers;
};

enum class TdxCssParserState : uint8_t {
  ReadSelector,
  ReadPropertiesName,
  WaitColonSymbol,
  SkipProperties,
  WaitPropertiesValue,
  ReadPropertiesValueInQuotes,
  ReadPropertiesValueInApostrophe,
  ReadPropertiesValueInParentheses,
  ReadPropertiesValue,
  WaitPropertiesKeyword,
  ReadPropertiesKeyword,
  WaitStartComment,
  ReadComment,
  WaitEndComment,
  SkipNestedProperties
};

using TdxCssElementList = std::vector<std::unique_ptr<TdxCssElement>>;

// One parser reads one text. Handlers' exceptions pass to the caller.
class TdxCustomCssParser {
public:
  explicit TdxCustomCssParser(TdxDocumentModel* ADocumentModel);
  TdxCustomCssParser(const TdxCustomCssParser&) = delete;
  TdxCustomCssParser& operator=(const TdxCustomCssParser&) = delete;
  virtual ~TdxCustomCssParser();

  // The declarations of one style attribute: every declaration with at
  // least one value reaches the handler of its (upper-cased) name; the
  // others are ignored.
  // An element with an empty selector joins CssElements() when a
  // declaration took effect.
  virtual void ParseAttribute(StringView AText);
  // A style sheet: one element per selector of every rule that sets
  // something, in order. Past ReaderLimits::CssElements elements or a selector of more
  // than ReaderLimits::CssSimpleSelectors simple selectors, the rest of the sheet is
  // skipped; what came before stays.
  virtual TdxCssElementList Parse(TextReader& AReader);

  TdxCssElementList& CssElements() { return FCssElementCollection; }
  bool LimitExceeded() const { return FLimitExceeded; }

  TdxCssProperties& CssProperties() { return *FCssProperties; }
  TdxCssParserState State() const { return FState; }

protected:
  virtual const TdxCssKeywordTranslatorTable& GetCssKeywordTable() const = 0;
  // The budget of elements of one sheet.
  virtual int32_t MaxCssElementCount() const { return ReaderLimits::CssElements; }
  virtual void ChangeState(TdxCssParserState ANewState);
  virtual void EndProperty();
  virtual void ApplyProperty();

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }

private:
  void ProcessCharacter(Char ACh);
  // How many of AText's first characters the state only appends to what it
  // reads (or, in a comment, passes over): they are taken in one step. 0
  // when the first one needs ProcessCharacter.
  size_t TakePlainRun(StringView AText);
  // ";", "{", "}" and "/" in the states that read declarations; true when
  // ACh was one of them.
  bool ProcessSpecialCharacter(Char ACh);
  void ReadPropertiesValueCharacter(Char ACh);
  // A selector's "{": the rule's declarations follow.
  void StartRule();
  // The rule's "}".
  void EndRule();
  void ClearDeclaration();
  // Ends the change of the bundle the rule's or the attribute's first
  // declaration began.
  void EndDeclarations();
  // An element of ASelector with what the declarations set: a copy of them,
  // or, with ATakeProperties, the parser's own, which the next rule's start
  // then makes again.
  void AddCssElement(std::unique_ptr<TdxSelector> ASelector, bool ATakeProperties = false);

  TdxDocumentModel* FDocumentModel;
  String FSelectorsText;
  TdxCssParserState FState = TdxCssParserState::ReadSelector;
  TdxCssParserState FParentState = TdxCssParserState::ReadSelector;
  String FProperties;
  String FPropertiesValue;
  String FPropertiesKeyword;
  std::vector<String> FPropertiesValues;
  // Null between a rule that gave its properties to its element and the
  // next rule's start.
  std::unique_ptr<TdxCssProperties> FCssProperties;
  // In a style sheet, where nothing reads the declarations between a rule's
  // end and the next one's start.
  bool FParsingSheet = false;
  // Between a rule's (or attribute's) first declaration and its end.
  bool FDeclarationsInUpdate = false;
  int32_t FBracketCount = 0;
  TdxSelectorList FSelectors;
  TdxCssElementList FCssElementCollection;
  bool FLimitExceeded = false;
};

} // namespace zendrel
