#include "formats/css/CssParser.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/TextReader.h"

namespace zendrel {

String NormalizeCssKeyword(StringView AText) {
  String result(AText);
  for (Char& ch : result)
    if (ch >= u'a' && ch <= u'z')
      ch = static_cast<Char>(ch - u'a' + u'A');
  return result;
}

// ---- Units ------------------------------------------------------------------

float TdxCssUnitConverter::ToPoints(const TdxUnit& ALength,
                                    const TdxCssConversionParameters& AContext) const {
  const double value = ALength.Value();
  double points = value;
  switch (ALength.Type()) {
  case TdxUnitType::Pixel:
    points = AContext.Dpi == 0 ? 0 : value * 72 / AContext.Dpi;
    break;
  case TdxUnitType::Point:
    break;
  case TdxUnitType::Pica:
    points = value * 12;
    break;
  case TdxUnitType::Inch:
    points = value * 72;
    break;
  case TdxUnitType::Millimeter:
    points = value * 72 / 25.4;
    break;
  case TdxUnitType::Centimeter:
    points = (value * 10) * 72 / 25.4;
    break;
  case TdxUnitType::Percent:
    points = AContext.ReferenceSize * value / 100;
    break;
  case TdxUnitType::Em:
    points = AContext.ReferenceSize * value * AContext.EmRatio;
    break;
  case TdxUnitType::Ex:
    points = AContext.ReferenceSize * value * AContext.ExRatio;
    break;
  default:
    break;
  }
  return static_cast<float>(points);
}

int32_t
TdxCssUnitConverter::ToModelUnitsInContext(const TdxUnit& ALength,
                                           const TdxCssConversionParameters& AContext) const {
  const float points = ToPoints(ALength, AContext);
  return TdxDocumentModelUnitConverter::ToInt(
      std::trunc(static_cast<double>(FUnitConverter->PointsToModelUnitsF(points))));
}

int32_t TdxCssUnitConverter::ToModelUnits(const TdxUnit& ALength) const {
  return ToModelUnitsInContext(ALength, TdxCssConversionParameters::Default());
}

int32_t TdxCssUnitConverter::DegreesToModelUnits(const TdxRotationUnit& ARotation) const {
  return FUnitConverter->DegreeToModelUnits(std::trunc(ARotation.Value()));
}

int32_t TdxCssUnitConverter::FixedDegreesToModelUnits(const TdxRotationUnit& ARotation) const {
  return FUnitConverter->FDToModelUnits(
      TdxDocumentModelUnitConverter::ToInt(std::trunc(static_cast<double>(ARotation.Value()))));
}

// ---- Properties and keyword tables ------------------------------------------

void TdxCssKeywordTranslatorTable::Add(StringView AName,
                                       TdxCssPropertiesTranslateHandler AHandler) {
  FHandlers[NormalizeCssKeyword(AName)] = std::move(AHandler);
}

const TdxCssPropertiesTranslateHandler* TdxCssKeywordTranslatorTable::Find(StringView AName) const {
  return FindNormalized(NormalizeCssKeyword(AName));
}

const TdxCssPropertiesTranslateHandler*
TdxCssKeywordTranslatorTable::FindNormalized(const String& AName) const {
  const auto found = FHandlers.find(AName);
  return found == FHandlers.end() ? nullptr : &found->second;
}

// ---- The declaration reader -------------------------------------------------

TdxCustomCssParser::TdxCustomCssParser(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel),
      FCssProperties(std::make_unique<TdxCssProperties>(ADocumentModel->MainPieceTable())) {}

TdxCustomCssParser::~TdxCustomCssParser() = default;

void TdxCustomCssParser::ParseAttribute(StringView AText) {
  if (AText.empty())
    return;
  ChangeState(TdxCssParserState::ReadPropertiesName);
  for (size_t i = 0; i < AText.size();) {
    if (const size_t run = TakePlainRun(AText.substr(i))) {
      i += run;
      continue;
    }
    ProcessCharacter(AText[i++]);
  }
  EndProperty();
  EndDeclarations();
  AddCssElement(std::make_unique<TdxSelector>());
}

TdxCssElementList TdxCustomCssParser::Parse(TextReader& AReader) {
  if (AReader.Peek() < 0)
    return {};
  FParsingSheet = true;
  ScopeClose sheetEnd([this] { FParsingSheet = false; });
  for (;;) {
    if (!FLimitExceeded) {
      if (const size_t run = TakePlainRun(AReader.Available())) {
        AReader.Skip(run);
        continue;
      }
    }
    const int32_t ch = AReader.Read();
    if (ch < 0 || FLimitExceeded)
      break;
    ProcessCharacter(static_cast<Char>(ch));
  }
  // A rule the sheet's end cuts off.
  EndDeclarations();
  if (!FCssProperties) {
    // The declarations stay readable after the sheet, as the last rule
    // left them.
    FCssProperties = std::make_unique<TdxCssProperties>(FDocumentModel->MainPieceTable());
    FCssProperties->CopyFrom(FCssElementCollection.back()->Properties());
  }
  return std::move(FCssElementCollection);
}

void TdxCustomCssParser::AddCssElement(std::unique_ptr<TdxSelector> ASelector,
                                       bool ATakeProperties) {
  if (FCssProperties->IsDefaultProperties())
    return;
  if (static_cast<int32_t>(FCssElementCollection.size()) >= MaxCssElementCount()) {
    FLimitExceeded = true;
    return;
  }
  const auto index = static_cast<int32_t>(FCssElementCollection.size());
  // Building a bundle and copying every property into it costs more than
  // the rule's reading; the last selector of a sheet's rule takes the
  // parser's, which the next rule would reset anyway.
  auto element = ATakeProperties
                     ? std::make_unique<TdxCssElement>(index, std::move(FCssProperties))
                     : std::make_unique<TdxCssElement>(FDocumentModel->MainPieceTable(), index);
  element->SetSelector(std::move(ASelector));
  if (!ATakeProperties)
    element->Properties().CopyFrom(*FCssProperties);
  FCssElementCollection.push_back(std::move(element));
}

void TdxCustomCssParser::ChangeState(TdxCssParserState ANewState) {
  FParentState = FState;
  FState = ANewState;
}

void TdxCustomCssParser::ClearDeclaration() {
  FProperties.clear();
  FPropertiesValue.clear();
  FPropertiesValues.clear();
  FPropertiesKeyword.clear();
}

void TdxCustomCssParser::EndProperty() {
  if (!FPropertiesValue.empty())
    FPropertiesValues.push_back(Trim(FPropertiesValue));
  if (!FPropertiesValues.empty()) {
    // One change of the bundle for all the declarations of a rule or a
    // style attribute: a change per declaration stored each step's
    // formatting in the document's caches.
    if (!FDeclarationsInUpdate) {
      FCssProperties->BeginUpdate();
      FDeclarationsInUpdate = true;
    }
    try {
      ApplyProperty();
    } catch (...) {
      EndDeclarations();
      throw;
    }
  }
  ClearDeclaration();
}

void TdxCustomCssParser::EndDeclarations() {
  if (!FDeclarationsInUpdate)
    return;
  FDeclarationsInUpdate = false;
  FCssProperties->EndUpdate();
}

void TdxCustomCssParser::ApplyProperty() {
  const String name = NormalizeCssKeyword(FProperties);
  if (name.empty())
    return;
  if (const TdxCssPropertiesTranslateHandler* handler = GetCssKeywordTable().FindNormalized(name))
    (*handler)(*FCssProperties, FPropertiesValues);
}

void TdxCustomCssParser::StartRule() {
  TdxSelectorParser selectors(FSelectorsText);
  FSelectors = selectors.Parse();
  FSelectorsText.clear();
  if (selectors.LimitExceeded())
    FLimitExceeded = true;
  // A new bundle after one given away, made in the state Reset leaves the
  // kept one in, whatever came before.
  EndDeclarations();
  if (FCssProperties)
    FCssProperties->Reset();
  else
    FCssProperties = std::make_unique<TdxCssProperties>(FDocumentModel->MainPieceTable(),
                                                        TdxCssProperties::TResetState());
  ChangeState(TdxCssParserState::ReadPropertiesName);
}

void TdxCustomCssParser::EndRule() {
  EndProperty();
  EndDeclarations();
  size_t last = FSelectors.size();
  for (size_t i = 0; i < FSelectors.size(); ++i)
    if (!FSelectors[i]->Elements().empty())
      last = i;
  for (size_t i = 0; i < FSelectors.size(); ++i)
    if (!FSelectors[i]->Elements().empty())
      AddCssElement(std::move(FSelectors[i]), FParsingSheet && i == last);
  FSelectors.clear();
  ChangeState(TdxCssParserState::ReadSelector);
}

bool TdxCustomCssParser::ProcessSpecialCharacter(Char ACh) {
  switch (ACh) {
  case u'/':
    ChangeState(TdxCssParserState::WaitStartComment);
    return true;
  case u';':
    EndProperty();
    ChangeState(TdxCssParserState::ReadPropertiesName);
    return true;
  case u'{':
    ChangeState(TdxCssParserState::SkipNestedProperties);
    return true;
  case u'}':
    EndRule();
    return true;
  default:
    return false;
  }
}

void TdxCustomCssParser::ReadPropertiesValueCharacter(Char ACh) {
  if (ProcessSpecialCharacter(ACh))
    return;
  switch (ACh) {
  case u'!':
    ChangeState(TdxCssParserState::WaitPropertiesKeyword);
    break;
  case u'(':
    FPropertiesValue += ACh;
    ChangeState(TdxCssParserState::ReadPropertiesValueInParentheses);
    break;
  case u',':
    FPropertiesValues.push_back(FPropertiesValue);
    FPropertiesValue.clear();
    ChangeState(TdxCssParserState::WaitPropertiesValue);
    break;
  default:
    FPropertiesValue += ACh;
    break;
  }
}

namespace {

// For each state that takes runs, the ASCII characters it only appends (or
// passes over); other characters count as plain where the state appends
// them too.
struct TCssPlainCharacters {
  std::array<bool, 0x80> Selector{}, Name{}, Value{}, InQuotes{}, InApostrophe{}, Comment{};
  TCssPlainCharacters() {
    const std::u16string_view special = u"/;{}";
    for (Char ch = 0; ch < 0x80; ++ch) {
      const bool isSpecial = special.find(ch) != std::u16string_view::npos;
      Selector[ch] = ch != u'{' && ch != u'/';
      // No control characters or spaces: white space ends a name.
      Name[ch] = ch > u' ' && ch < 0x7F && !isSpecial && ch != u':';
      Value[ch] = !isSpecial && ch != u'!' && ch != u'(' && ch != u',';
      InQuotes[ch] = ch != u'"';
      InApostrophe[ch] = ch != u'\'';
      Comment[ch] = ch != u'*';
    }
  }
};

} // namespace

size_t TdxCustomCssParser::TakePlainRun(StringView AText) {
  using S = TdxCssParserState;
  static const TCssPlainCharacters tables;
  const std::array<bool, 0x80>* plain = nullptr;
  String* to = nullptr;
  // A name's run stops at the first character past ASCII, which may be
  // white space.
  bool otherPlain = true;
  switch (FState) {
  case S::ReadSelector:
    plain = &tables.Selector;
    to = &FSelectorsText;
    break;
  case S::ReadPropertiesName:
    plain = &tables.Name;
    to = &FProperties;
    otherPlain = false;
    break;
  case S::ReadPropertiesValue:
    plain = &tables.Value;
    to = &FPropertiesValue;
    break;
  case S::ReadPropertiesValueInQuotes:
    plain = &tables.InQuotes;
    to = &FPropertiesValue;
    break;
  case S::ReadPropertiesValueInApostrophe:
    plain = &tables.InApostrophe;
    to = &FPropertiesValue;
    break;
  case S::ReadComment:
    plain = &tables.Comment;
    break;
  default:
    return 0;
  }
  const Char* const start = AText.data();
  const Char* const end = start + AText.size();
  const Char* at = start;
  while (at != end && (*at < 0x80 ? (*plain)[*at] : otherPlain))
    ++at;
  const auto count = static_cast<size_t>(at - start);
  if (to && count > 0)
    to->append(start, count);
  return count;
}

void TdxCustomCssParser::ProcessCharacter(Char ACh) {
  using S = TdxCssParserState;
  switch (FState) {
  case S::ReadSelector:
    if (ACh == u'{')
      StartRule();
    else if (ACh == u'/')
      ChangeState(S::WaitStartComment);
    else
      FSelectorsText += ACh;
    break;
  case S::ReadPropertiesName:
    if (ProcessSpecialCharacter(ACh))
      break;
    if (ACh == u':')
      ChangeState(S::WaitPropertiesValue);
    else if (IsWhiteSpace(ACh)) {
      if (!FProperties.empty())
        ChangeState(S::WaitColonSymbol);
    } else
      FProperties += ACh;
    break;
  case S::WaitColonSymbol:
    if (ACh == u':')
      ChangeState(S::WaitPropertiesValue);
    else
      ProcessSpecialCharacter(ACh);
    break;
  case S::SkipProperties:
    break;
  case S::WaitPropertiesValue:
    if (ProcessSpecialCharacter(ACh) || IsWhiteSpace(ACh))
      break;
    if (ACh == u'"')
      ChangeState(S::ReadPropertiesValueInQuotes);
    else if (ACh == u'\'')
      ChangeState(S::ReadPropertiesValueInApostrophe);
    else {
      FPropertiesValue += ACh;
      ChangeState(S::ReadPropertiesValue);
    }
    break;
  case S::ReadPropertiesValueInQuotes:
    if (ACh == u'"')
      ChangeState(S::ReadPropertiesValue);
    else
      FPropertiesValue += ACh;
    break;
  case S::ReadPropertiesValueInApostrophe:
    if (ACh == u'\'')
      ChangeState(S::ReadPropertiesValue);
    else
      FPropertiesValue += ACh;
    break;
  case S::ReadPropertiesValueInParentheses:
    FPropertiesValue += ACh;
    if (ACh == u')')
      ChangeState(S::ReadPropertiesValue);
    break;
  case S::ReadPropertiesValue:
    ReadPropertiesValueCharacter(ACh);
    break;
  case S::WaitPropertiesKeyword:
    if (ProcessSpecialCharacter(ACh) || IsWhiteSpace(ACh))
      break;
    FPropertiesKeyword.clear();
    ChangeState(S::ReadPropertiesKeyword);
    FPropertiesKeyword += ACh;
    break;
  case S::ReadPropertiesKeyword:
    if (!ProcessSpecialCharacter(ACh))
      FPropertiesKeyword += ACh;
    break;
  case S::WaitStartComment:
    if (ACh == u'*') {
      FState = S::ReadComment;
    } else {
      const bool inValue = FParentState == S::ReadPropertiesValue;
      ChangeState(FParentState);
      // A "/" outside a comment belongs to a value ("12pt/14pt"); elsewhere
      // it and the character after it are dropped.
      if (inValue) {
        FPropertiesValue += u'/';
        ReadPropertiesValueCharacter(ACh);
      }
    }
    break;
  case S::ReadComment:
    if (ACh == u'*')
      FState = S::WaitEndComment;
    break;
  case S::WaitEndComment:
    if (ACh == u'/')
      ChangeState(FParentState);
    else if (ACh != u'*')
      FState = S::ReadComment;
    break;
  case S::SkipNestedProperties:
    if (ACh == u'}') {
      if (FBracketCount > 0)
        --FBracketCount;
      else {
        ClearDeclaration();
        ChangeState(S::ReadPropertiesName);
      }
    } else if (ACh == u'{') {
      ++FBracketCount;
    }
    break;
  }
}

} // namespace zendrel
