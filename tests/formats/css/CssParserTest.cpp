// The CSS declaration reader and the unit converter.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/css/CssParser.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/TextReader.h"

namespace zendrel::test {
namespace {

using TDeclarations = std::vector<std::pair<String, std::vector<String>>>;

// Records the declarations of the names in its table.
class TRecordingCssParser : public TdxCustomCssParser {
public:
  explicit TRecordingCssParser(TdxDocumentModel* AModel) : TdxCustomCssParser(AModel) {
    for (const char16_t* name : {u"a", u"b", u"font", u"width"})
      FTable.Add(name, [this, name](TdxCssProperties&, const std::vector<String>& AValues) {
        FSeen.emplace_back(name, AValues);
      });
  }
  TDeclarations FSeen;

protected:
  const TdxCssKeywordTranslatorTable& GetCssKeywordTable() const override { return FTable; }

private:
  TdxCssKeywordTranslatorTable FTable;
};

class CssParserTest : public ::testing::Test {
protected:
  TDeclarations Parse(const String& AText) {
    TRecordingCssParser parser(FModel.get());
    parser.ParseAttribute(AText);
    return parser.FSeen;
  }
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

struct TDeclarationCase {
  const char16_t* Text;
  TDeclarations Expected;
};

const TDeclarationCase DeclarationCases[] = {
    {u"a:1;b:2", {{u"a", {u"1"}}, {u"b", {u"2"}}}},
    // Names match without case; unknown names and empty values are ignored.
    {u"A:1; unknown:2; b: ;WIDTH:3", {{u"a", {u"1"}}, {u"width", {u"3"}}}},
    // Commas split values; a blank before a comma stays, the last is trimmed.
    {u"font: x , y ,z ", {{u"font", {u"x ", u"y ", u"z"}}}},
    // Quotes keep ";", braces and commas; the quotes go.
    {u"font:\"a;b{c},d\";a:'q'", {{u"font", {u"a;b{c},d"}}, {u"a", {u"q"}}}},
    {u"a:rgb(1,2,3)", {{u"a", {u"rgb(1,2,3)"}}}},
    // The importance marker is read and has no effect.
    {u"a:1 !important;b:2", {{u"a", {u"1"}}, {u"b", {u"2"}}}},
    // Comments between declarations and inside values end where they began.
    {u"a:1/* x; b:9 **/;b:2", {{u"a", {u"1"}}, {u"b", {u"2"}}}},
    {u"/* c */a:1", {{u"a", {u"1"}}}},
    {u"font:12pt/14pt", {{u"font", {u"12pt/14pt"}}}},
    // A nested block is skipped with what it holds.
    {u"a:1;{b:2;{c:3}}b:4", {{u"a", {u"1"}}, {u"b", {u"4"}}}},
    // A name with a blank before its colon.
    {u"a :1", {{u"a", {u"1"}}}},
    // A declaration without colon sets nothing.
    {u"a;b:2", {{u"b", {u"2"}}}},
    // Letters past ASCII belong to values; a no-break space ends a name as
    // a blank does.
    {u"font:caf\u00e9 \u4e2d;a\u00a0:1", {{u"font", {u"caf\u00e9 \u4e2d"}}, {u"a", {u"1"}}}},
    {u"a:'\u00e9;x',\"y\u00e9\"", {{u"a", {u"\u00e9;x", u"y\u00e9"}}}},
};

TEST_F(CssParserTest, DeclarationLists) {
  for (const auto& c : DeclarationCases)
    EXPECT_EQ(Parse(c.Text), c.Expected) << ToUtf8(String(c.Text));
}

TEST_F(CssParserTest, ASheetsRulesReadAcrossTheReadersRefillsAsAttributesDo) {
  // The reader refills every 256 bytes: a comment of each length before the
  // rule moves every part of the declarations across a refill.
  for (const auto& c : DeclarationCases) {
    for (size_t pad = 0; pad < 300; pad += 7) {
      const String sheet = u"/*" + String(pad, u'c') + u"*/p, q{" + c.Text + u"}";
      const std::string bytes = ToUtf8(sheet);
      MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
      StreamTextReader reader(stream, TextEncoding::UTF8());
      TRecordingCssParser parser(FModel.get());
      (void)parser.Parse(reader);
      EXPECT_EQ(parser.FSeen, c.Expected) << bytes;
    }
  }
}

TEST_F(CssParserTest, AClosingBraceEndsTheDeclarations) {
  EXPECT_EQ(Parse(u"a:1}b:2"), (TDeclarations{{u"a", {u"1"}}}));
  EXPECT_EQ(Parse(u""), TDeclarations{});
}

TEST_F(CssParserTest, KeywordsAreUpperCasedAsciiOnly) {
  EXPECT_EQ(NormalizeCssKeyword(u"mso-Width-percent"), u"MSO-WIDTH-PERCENT");
  EXPECT_EQ(NormalizeCssKeyword(u"\u00e9a"), u"\u00e9A");
}

TEST_F(CssParserTest, UnitConverterGivesPointsAndModelUnits) {
  TdxCssUnitConverter converter(FModel->UnitConverter());
  TdxCssConversionParameters context;
  context.ReferenceSize = 200;
  const struct {
    const char16_t* Text;
    float DefaultPoints;
    float ContextPoints;
  } cases[] = {{u"96px", 72, 72}, {u"10pt", 10, 10},   {u"2pc", 24, 24},
               {u"1in", 72, 72},  {u"25.4mm", 72, 72}, {u"2.54cm", 72, 72},
               {u"50%", 0, 100},  {u"2em", 0, 400},    {u"2ex", 0, 200}};
  for (const auto& c : cases) {
    const TdxUnit unit(c.Text);
    EXPECT_NEAR(converter.ToPoints(unit, TdxCssConversionParameters::Default()), c.DefaultPoints,
                1e-3)
        << ToUtf8(String(c.Text));
    EXPECT_NEAR(converter.ToPoints(unit, context), c.ContextPoints, 1e-3) << ToUtf8(String(c.Text));
  }
  // Twips, truncated toward zero.
  EXPECT_EQ(converter.ToModelUnits(TdxUnit(u"1in")), 1440);
  EXPECT_EQ(converter.ToModelUnits(TdxUnit(u"2mm")), 113);
  EXPECT_EQ(converter.ToModelUnits(TdxUnit(u"-2mm")), -113);
  EXPECT_EQ(converter.ToModelUnits(TdxUnit(u"50%")), 0);
  EXPECT_EQ(converter.DegreesToModelUnits(TdxRotationUnit(u"90.7")), 5400000);
  EXPECT_EQ(converter.FixedDegreesToModelUnits(TdxRotationUnit(u"5898240fd")),
            FModel->UnitConverter()->FDToModelUnits(5898240));
}

} // namespace
} // namespace zendrel::test
