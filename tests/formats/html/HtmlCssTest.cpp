// The HTML reader's CSS: lengths, value readers, the property table and the
// rules of style sheets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/HtmlCssParser.h"
#include "formats/html/TagBase.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontCache.h"
#include "platform/io/TextReader.h"

namespace zendrel::test {
namespace {

// The installed families are the fake back end's: "Carlito", "Liberation
// Sans", "Liberation Serif", "DejaVu Sans".
const bool FakeFonts = [] {
  // The lambda is called for its effect, and the constant only gives it a place to run. As a
  // namespace-scope initialiser it sets the factory before the tests build their document models.
  TdxFontCacheManager::SetBackendFactory([] { return std::make_unique<FakeFontBackend>(); });
  return true;
}();

// GoogleTest builds a new fixture for each test, so a test may change the model's default cell
// without touching the others. The model is declared before the parser that points to it, so the
// parser is destroyed first.
class HtmlCssTest : public ::testing::Test {
protected:
  // The bundle one style attribute fills; null when it sets nothing.
  TdxCssProperties* Apply(const String& ADeclarations) {
    // Each call replaces the parser, and the returned pointer leads into that parser's elements.
    // Finish reading one result before calling Apply again.
    FParser = std::make_unique<TdxCssParser>(FModel.get());
    FParser->ParseAttribute(ADeclarations);
    return FParser->CssElements().empty() ? nullptr : &FParser->CssElements()[0]->Properties();
  }
  // The parser and the reader end with this call, so the elements live on through the returned
  // list. Unlike with Apply, several results can be held side by side.
  TdxCssElementList Sheet(const String& AText) {
    TdxCssParser parser(FModel.get());
    StringTextReader reader(AText);
    return parser.Parse(reader);
  }
  TdxDocumentModelUnitConverter* Units() { return FModel->UnitConverter(); }
  // A point has 20 twips, the model unit these tests expect: 1px at 96 dpi is 0.75pt, so
  // Twips(0.75) is 15.
  int32_t Twips(double APoints) { return static_cast<int32_t>(std::lround(APoints * 20)); }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxCssParser> FParser;
};

TEST_F(HtmlCssTest, Lengths) {
  const struct {
    const char16_t* Text;
    // Relative lengths are held as hundredths of the unit: 1.5em gives 150 and 3rem gives 300. An
    // ex counts as half an em, so 2ex gives 100. A percentage keeps its own number.
    float Points;
    const char16_t* RelativeUnit;
  } cases[] = {{u"1.5em", 150, u"em"},  {u"2ex", 100, u"ex"}, {u"50%", 50, u"%"},
               {u"12", 12, u""},        {u"1in", 72, u""},    {u"10mm", 28.3465f, u""},
               {u"1pc", 12, u""},       {u"96px", 72, u""},   {u"3rem", 300, u"rem"},
               {u"3REMS", 300, u"rem"}, {u"12qq", 12, u""},   {u"-2cm", -56.693f, u""}};
  for (const auto& c : cases) {
    // The second argument is the dpi that pixels are resolved with: 96px * 72 / 96 = 72 points. An
    // unknown unit is ignored, so 12qq reads as 12 points.
    const TdxLengthValueParser length(c.Text, 96);
    EXPECT_TRUE(length.Success()) << ToUtf8(c.Text);
    // The tolerance is for metric units, which have no exact value in points: 10mm is 10 / 25.4 *
    // 72 = 28.3465.
    EXPECT_NEAR(length.PointsValue(), c.Points, 1e-3) << ToUtf8(c.Text);
    EXPECT_EQ(length.RelativeUnit(), c.RelativeUnit) << ToUtf8(c.Text);
    EXPECT_EQ(length.IsRelativeUnit(), String(c.RelativeUnit) != u"") << ToUtf8(c.Text);
  }
  // The word auto is accepted although it carries no number, so a caller has to test IsValidNumber
  // before using the 0. Empty text, by contrast, does not succeed at all.
  const TdxLengthValueParser automatic(u"auto", 96);
  EXPECT_TRUE(automatic.Success());
  EXPECT_FALSE(automatic.IsValidNumber());
  EXPECT_EQ(automatic.PointsValue(), 0);
  EXPECT_FALSE(TdxLengthValueParser(u"", 96).Success());
  TdxCssUnitConverter converter(Units());
  // A percentage has no absolute size without something to relate it to, so the converter yields
  // 0.
  EXPECT_EQ(converter.ToModelUnits(TdxUnit(u"50%")), 0);
  // Lengths from files saturate instead of overflowing.
  EXPECT_EQ(CssPointsToModelUnits(*Units(), 1e30), INT32_MAX);
  // In C++, converting a floating value outside the range of int32_t is undefined, so the limit
  // has to be applied before the cast.
  EXPECT_EQ(CssPointsToModelUnits(*Units(), -1e38), INT32_MIN);
}

TEST_F(HtmlCssTest, ColourValues) {
  const struct {
    const char16_t* Text;
    // Colours are ARGB with an opaque alpha, so 0 can stand for "no colour". A short form doubles
    // each digit: #f80 becomes FF8800. In rgb(300, 0, 0) the low byte of the channel counts: 300 -
    // 256 = 44, which is 2C. A wrong number of digits or channels gives 0.
    TdxAlphaColor Color;
  } cases[] = {{u"#f80", 0xFFFF8800},
               {u"#FF8800", 0xFFFF8800},
               {u"ff8800", 0xFFFF8800},
               {u"red", 0xFFFF0000},
               {u"rgb(300, 0, 0)", 0xFF2C0000},
               {u"RGB(1,2,3)", 0xFF010203},
               {u"rgb(1,2)", 0},
               {u"#12345", 0},
               {u"#ggg", 0},
               {u"nonsense", 0},
               {u"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TdxTagBase::GetColorValue(c.Text), c.Color) << ToUtf8(c.Text);
  // The property table's names, then the engine's colour forms.
  EXPECT_EQ(TdxCssParser::GetColor(u"DarkSeaGreen"), 0xFF8FBC8Bu);
  EXPECT_EQ(TdxCssParser::GetColor(u"REBECCAPURPLE"), 0xFF663399u);
  EXPECT_EQ(TdxCssParser::GetColor(u"#0000ff"), 0xFF0000FFu);
  EXPECT_EQ(TdxCssParser::GetColor(u"nocolour"), 0u);
}

TEST_F(HtmlCssTest, WidthsAlignmentsAndFontSizes) {
  const TdxHtmlWidthUnit ten = TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"10");
  EXPECT_EQ(ten, TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"10px"));
  // A bare number means pixels, the same as with px: 10 pixels are 7.5 points, or 150 twips.
  EXPECT_EQ(ten, (TdxHtmlWidthUnit{TdxWidthUnitType::ModelUnits, Twips(7.5)}));
  // Percentages are stored in fiftieths, so 50% becomes 50 * 50 = 2500.
  EXPECT_EQ(TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"50%"),
            (TdxHtmlWidthUnit{TdxWidthUnitType::FiftiethsOfPercent, 2500}));
  EXPECT_EQ(TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"abc").Type,
            TdxWidthUnitType::Nil);
  // A width such as 1e30 saturates.
  EXPECT_EQ(TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"1e30").Value, INT32_MAX);
  // The percentage is scaled on a path of its own, so it needs the same limit as the pixel value
  // above.
  EXPECT_EQ(TdxTagBase::ConvertPixelsValueToWidthUnitInfo(Units(), u"1e30%").Value, INT32_MAX);

  TdxRichEditParagraphAlignment alignment = TdxRichEditParagraphAlignment::Left;
  EXPECT_TRUE(TdxTagBase::ReadParagraphAlignment(u"JUSTIFY", alignment));
  EXPECT_EQ(alignment, TdxRichEditParagraphAlignment::Justify);
  // The result tells whether the word was known. Here middle is not a paragraph alignment,
  // although ReadVerticalAlignment below accepts it.
  EXPECT_FALSE(TdxTagBase::ReadParagraphAlignment(u"middle", alignment));
  TdxRichEditTableRowAlignment rowAlignment = TdxRichEditTableRowAlignment::Left;
  // The same word maps differently by target: justify gives Justify for a paragraph but Distribute
  // for a table row.
  EXPECT_TRUE(TdxTagBase::ImportAlignment(u"justify", rowAlignment));
  EXPECT_EQ(rowAlignment, TdxRichEditTableRowAlignment::Distribute);
  EXPECT_EQ(TdxTagBase::ReadVerticalAlignment(u"Middle"), TdxVerticalAlignment::Center);
  EXPECT_EQ(TdxTagBase::ReadVerticalAlignment(u"baseline"), TdxVerticalAlignment::Top);
  // Empty entries between separators are dropped, and a name ends where its letters end, so print2
  // is read as print.
  EXPECT_EQ(TdxTagBase::ParseMediaAttribute(u"screen, print2,,  ;"),
            (std::vector<String>{u"screen", u"print"}));

  // Sizes are in half points, so 15 means 7.5pt. Numbers outside 1 to 7 take the nearest end: 0
  // reads as 1, and 9 as 7, which is 72 or 36pt.
  EXPECT_EQ(TdxHtmlFontSize::GetDoubleFontSize(0), 15);
  EXPECT_EQ(TdxHtmlFontSize::GetDoubleFontSize(1), 15);
  EXPECT_EQ(TdxHtmlFontSize::GetDoubleFontSize(4), 27);
  EXPECT_EQ(TdxHtmlFontSize::GetDoubleFontSize(9), 72);
  TdxHtmlFontSize size;
  // Five steps up run into the top size and stay at 7. One step down from there is 48, or 24pt.
  for (int i = 0; i < 5; ++i)
    size.GetLargerFontSize();
  EXPECT_EQ(size.FontSize(), 7);
  EXPECT_EQ(size.GetSmallerDoubleFontSize(), 48);
}

TEST_F(HtmlCssTest, BorderShorthands) {
  using S = TdxBorderLineStyle;
  const struct {
    const char16_t* Text;
    // The sides follow the CSS order. One value serves all four; two serve top and bottom, then
    // right and left; with three, the left side repeats the right one. The doubled blank in one
    // case must not count as an empty value.
    S Top, Right, Bottom, Left;
  } cases[] = {{u"dotted", S::Dotted, S::Dotted, S::Dotted, S::Dotted},
               {u"none", S::Nil, S::Nil, S::Nil, S::Nil},
               {u"solid dashed", S::Single, S::Dashed, S::Single, S::Dashed},
               {u"solid  dashed double", S::Single, S::Dashed, S::Double, S::Dashed},
               {u"solid dashed double inset", S::Single, S::Dashed, S::Double, S::Inset}};
  for (const auto& c : cases) {
    TdxHtmlBordersProperties borders;
    TdxTagBase::ImportBordersLineStyles(Units(), c.Text, borders);
    EXPECT_EQ(borders.TopBorder.LineStyle(), c.Top) << ToUtf8(c.Text);
    EXPECT_EQ(borders.RightBorder.LineStyle(), c.Right) << ToUtf8(c.Text);
    EXPECT_EQ(borders.BottomBorder.LineStyle(), c.Bottom) << ToUtf8(c.Text);
    EXPECT_EQ(borders.LeftBorder.LineStyle(), c.Left) << ToUtf8(c.Text);
  }
  // The table names a style by its first word, or by the default's.
  const TdxTranslationTable<S>& words = HtmlBorderLineStyleTable();
  EXPECT_EQ(ToUtf8(words.GetStringValue(S::Dotted, S::Single)), "dotted");
  // Triple has no word of its own, so the default decides: Single gives solid, while Thick has no
  // word either and leaves the string empty.
  EXPECT_EQ(ToUtf8(words.GetStringValue(S::Triple, S::Single)), "solid");
  EXPECT_EQ(ToUtf8(words.GetStringValue(S::Triple, S::Thick)), "");
  // Five values, an unknown word and empty text must each leave all the borders unset, not just
  // some of the sides.
  for (const char16_t* nothing : {u"solid dashed solid dashed solid", u"wavy", u""}) {
    TdxHtmlBordersProperties borders;
    TdxTagBase::ImportBordersLineStyles(Units(), nothing, borders);
    EXPECT_TRUE(borders.IsDefaultProperties()) << ToUtf8(nothing);
  }
  TdxHtmlBordersProperties borders;
  TdxTagBase::ImportBordersWidths(Units(), u"thin 8px", borders);
  // One pixel is 0.75pt, so thin stands for 2px here, and 8px make 6pt. With two values the left
  // side takes the second.
  EXPECT_EQ(borders.TopBorder.Width(), Twips(1.5));
  EXPECT_EQ(borders.LeftBorder.Width(), Twips(6));
  TdxTagBase::ImportBordersColors(Units(), u"#f00 nocolour", borders);
  // A bad value costs only the sides it stands for: top takes the red, while right and left would
  // take nocolour and so stay unset.
  EXPECT_EQ(borders.TopBorder.Color(), 0xFFFF0000u);
  EXPECT_FALSE(borders.LeftBorder.UseColor());
}

TEST_F(HtmlCssTest, FontProperties) {
  // One shorthand fills two kinds of formatting: weight, size and family go to the characters, and
  // the part after the slash becomes the paragraph's line spacing.
  TdxCssProperties* font = Apply(u"font: bold 12px/1.5 Arial");
  ASSERT_TRUE(font);
  const TdxCharacterFormattingBase& character = *font->CssCharacterProperties();
  EXPECT_TRUE(character.FontBold());
  // 12 px are 9 pt at 96 dpi.
  EXPECT_EQ(character.DoubleFontSize(), 18);
  EXPECT_EQ(character.FontName(), u"Arial");
  EXPECT_FLOAT_EQ(font->CssParagraphProperties()->LineSpacing(), 1.5f);
  // The size comes before the family: a family alone stops the shorthand.
  EXPECT_EQ(Apply(u"font: Arial"), nullptr);
  // The words before the size may come in a row, and small-caps must not stop the ones after it.
  // The weight 600 already counts as bold, and 10pt is stored as 20 half points.
  TdxCssProperties* italic = Apply(u"font: italic small-caps 600 10pt 'Liberation Serif', x");
  ASSERT_TRUE(italic);
  EXPECT_TRUE(italic->CssCharacterProperties()->FontItalic());
  EXPECT_TRUE(italic->CssCharacterProperties()->FontBold());
  EXPECT_EQ(italic->CssCharacterProperties()->DoubleFontSize(), 20);

  // Families: the first installed one wins, else the last.
  EXPECT_EQ(Apply(u"font-family: 'No Such', \"Liberation Serif\", Carlito")
                ->CssCharacterProperties()
                ->FontName(),
            u"Liberation Serif");
  // Neither family is installed in the fake back end, so the last name is kept as written.
  EXPECT_EQ(Apply(u"font-family: monospace, Nothing")->CssCharacterProperties()->FontName(),
            u"Nothing");
  const struct {
    const char16_t* Text;
    // Sizes are in half points, with 0xFFFF as the upper limit. A relative size is held as
    // hundredths and doubled like the rest: 1.5em is 150 * 2 = 300.
    int32_t DoubleSize;
  } sizes[] = {{u"font-size: x-small", 20}, {u"font-size: XX-LARGE", 72},
               {u"font-size: larger", 27},  {u"font-size: smaller", 20},
               {u"font-size: 1.5em", 300},  {u"font-size: 1e30px", 0xFFFF}};
  for (const auto& c : sizes) {
    TdxCssProperties* properties = Apply(c.Text);
    ASSERT_TRUE(properties) << ToUtf8(c.Text);
    EXPECT_EQ(properties->CssCharacterProperties()->DoubleFontSize(), c.DoubleSize)
        << ToUtf8(c.Text);
  }
  // The 300 alone would read as 150pt. The unit kept here is what marks it as relative.
  EXPECT_EQ(Apply(u"font-size: 1.5em")->RelativeProperties()->FUnitRelativeFontSize, u"em");
  // A size of zero sets nothing, so the attribute yields no element and Apply returns null.
  EXPECT_EQ(Apply(u"font-size: 0"), nullptr);
  const struct {
    const char16_t* Text;
    bool Bold;
  } weights[] = {{u"font-weight: 700", true},
                 {u"font-weight: 400", false},
                 {u"font-weight: bolder", true},
                 {u"font-weight: Normal", false}};
  for (const auto& c : weights)
    EXPECT_EQ(Apply(c.Text)->CssCharacterProperties()->FontBold(), c.Bold) << ToUtf8(c.Text);
  // A weight between the hundreds is rejected rather than rounded, even though 600 and 700 are
  // both bold.
  EXPECT_EQ(Apply(u"font-weight: 650"), nullptr);
}

TEST_F(HtmlCssTest, ParagraphProperties) {
  // With three values the order is top, both sides, bottom, so the 2px has to reach the left and
  // the right indent alike.
  TdxCssProperties* margins = Apply(u"margin: 1px 2px 3px");
  ASSERT_TRUE(margins);
  const TdxParagraphFormattingBase& paragraph = *margins->CssParagraphProperties();
  EXPECT_EQ(paragraph.SpacingBefore(), Twips(0.75));
  EXPECT_EQ(paragraph.LeftIndent(), Twips(1.5));
  EXPECT_EQ(paragraph.RightIndent(), Twips(1.5));
  EXPECT_EQ(paragraph.SpacingAfter(), Twips(2.25));
  // The side margin is also written to the table's indent, because the same declaration may apply
  // to a table instead of a paragraph.
  EXPECT_EQ(margins->TableProperties().Indent().Value, Twips(1.5));

  TdxCssProperties* automatic = Apply(u"margin-top: auto");
  ASSERT_TRUE(automatic);
  // The flag matters here, not the number: auto marks the spacing as set with the value 0, so the
  // two checks together tell it from a margin that was never given.
  EXPECT_TRUE(automatic->CssParagraphProperties()->Options().GetValue(
      TdxRichEditUsedParagraphFormattingOption::UseSpacingBefore));
  EXPECT_EQ(automatic->CssParagraphProperties()->SpacingBefore(), 0);
  // Spacing cannot be negative and is cut to 0, whereas an indent may be: -5pt stays as -100
  // twips.
  EXPECT_EQ(Apply(u"margin-top: -5pt")->CssParagraphProperties()->SpacingBefore(), 0);
  EXPECT_EQ(Apply(u"margin-left: -5pt")->CssParagraphProperties()->LeftIndent(), -100);
  EXPECT_EQ(Apply(u"margin-left: 2em")->RelativeProperties()->FUnitRelativeLeftIndent, u"em");

  // A percentage and a plain number are both multiples of the line, so 150% and 1.5 must give the
  // same 1.5.
  for (const char16_t* text : {u"line-height: 150%", u"line-height: 1.5"}) {
    TdxCssProperties* properties = Apply(text);
    ASSERT_TRUE(properties) << ToUtf8(text);
    EXPECT_FLOAT_EQ(properties->CssParagraphProperties()->LineSpacing(), 1.5f) << ToUtf8(text);
  }
  // An absolute height is a minimum rather than a multiple, and the same field then holds model
  // units: 14 * 20 = 280. Read the type before the value.
  TdxCssProperties* atLeast = Apply(u"line-height: 14pt");
  EXPECT_EQ(atLeast->CssParagraphProperties()->LineSpacingType(),
            TdxRichEditParagraphLineSpacing::AtLeast);
  EXPECT_FLOAT_EQ(atLeast->CssParagraphProperties()->LineSpacing(), 280);

  // The sign moves into the type: a negative indent becomes Hanging with a positive size, so -20px
  // gives 15pt and not -15pt.
  TdxCssProperties* hanging = Apply(u"text-indent: -20px");
  EXPECT_EQ(hanging->CssParagraphProperties()->FirstLineIndentType(),
            TdxRichEditParagraphFirstLineIndent::Hanging);
  EXPECT_EQ(hanging->CssParagraphProperties()->FirstLineIndent(), Twips(15));

  EXPECT_EQ(Apply(u"text-align: Center")->CssParagraphProperties()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
  EXPECT_TRUE(Apply(u"page-break-before: ALWAYS")->CssParagraphProperties()->PageBreakBefore());
  EXPECT_TRUE(Apply(u"page-break-inside: avoid")->CssParagraphProperties()->KeepLinesTogether());
  EXPECT_TRUE(Apply(u"mso-margin-top-alt: auto")->CssParagraphProperties()->BeforeAutoSpacing());
}

TEST_F(HtmlCssTest, CharacterTableAndListProperties) {
  // One attribute carries several declarations, and the two literals join without a blank after
  // the semicolon. The reference leads into the current parser, so it must not be used after the
  // next Apply.
  const TdxCharacterFormattingBase& decorated =
      *Apply(u"text-decoration: underline line-through; color: navy; display: NONE;"
             u"text-transform: uppercase")
           ->CssCharacterProperties();
  EXPECT_EQ(decorated.FontUnderlineType(), TdxRichEditUnderlineType::Single);
  EXPECT_EQ(decorated.FontStrikeoutType(), TdxRichEditStrikeoutType::Single);
  EXPECT_EQ(decorated.ForeColor(), 0xFF000080u);
  EXPECT_TRUE(decorated.Hidden());
  EXPECT_TRUE(decorated.AllCaps());
  // A colour that is no colour is written as the empty one.
  EXPECT_TRUE(Apply(u"color: nonsense")
                  ->CssCharacterProperties()
                  ->Options()
                  .GetValue(TdxRichEditUsedCharacterFormattingOption::UseForeColor));

  // The shorthand picks the colour out from between other words. It is written to characters, cell
  // and table, since the declaration does not say which of them it will be applied to.
  TdxCssProperties* background = Apply(u"background: url(x) red none");
  EXPECT_EQ(background->CssCharacterProperties()->BackColor(), 0xFFFF0000u);
  EXPECT_EQ(background->CellProperties()->BackgroundColor(), 0xFFFF0000u);
  EXPECT_EQ(background->TableProperties().BackgroundColor(), 0xFFFF0000u);

  // A percentage needs its container's width, so it is kept as a relative value and the table's
  // own width stays unset.
  TdxCssProperties* relative = Apply(u"width: 50%");
  EXPECT_EQ(relative->RelativeProperties()->FRelativeWidth, 50);
  EXPECT_EQ(relative->RelativeProperties()->FUnitRelativeWidth, u"%");
  EXPECT_FALSE(relative->TableProperties().UseWidth());
  // The !important mark must not spoil the value before it. The width goes to the table and the
  // cell: 30px are 22.5pt, or 450 twips.
  TdxCssProperties* width = Apply(u"width: 30px !important");
  EXPECT_EQ(width->TableProperties().Width().Value, Twips(22.5));
  EXPECT_EQ(width->CellProperties()->PreferredWidth()->Value(), Twips(22.5));
  EXPECT_EQ(Apply(u"height: 1e30px")->RowProperties().Height().Value, INT32_MAX);

  // The blanks inside rgb() must not split the colour into separate words of the shorthand.
  TdxCssProperties* border = Apply(u"border: 2px solid rgb(0, 0, 255)");
  for (const TdxHtmlBorderProperty* side :
       {&border->BordersProperties().TopBorder, &border->BordersProperties().LeftBorder,
        &border->BordersProperties().BottomBorder, &border->BordersProperties().RightBorder}) {
    EXPECT_EQ(side->Width(), Twips(1.5));
    EXPECT_EQ(side->LineStyle(), TdxBorderLineStyle::Single);
    EXPECT_EQ(side->Color(), 0xFF0000FFu);
  }
  // Properties for one side must leave the others alone, which the check of the top border
  // confirms.
  TdxCssProperties* left = Apply(u"border-left-color: #0f0; border-left-style: dashed");
  EXPECT_EQ(left->BordersProperties().LeftBorder.Color(), 0xFF00FF00u);
  EXPECT_EQ(left->BordersProperties().LeftBorder.LineStyle(), TdxBorderLineStyle::Dashed);
  EXPECT_FALSE(left->BordersProperties().TopBorder.UseColor());

  TdxCssProperties* cell = Apply(u"vertical-align: baseline; white-space: nowrap; padding: 4px");
  EXPECT_EQ(cell->CellProperties()->VerticalAlignment(), TdxVerticalAlignment::Top);
  // Vertical alignment is stored for the cell and for the row, and baseline counts as top in both.
  EXPECT_EQ(cell->RowProperties().VerticalAlignment(), TdxVerticalAlignment::Top);
  EXPECT_TRUE(cell->CellProperties()->NoWrap());
  EXPECT_EQ(cell->CellProperties()->CellMargins()->Left()->Value(), Twips(3));

  TdxCssProperties* square = Apply(u"list-style-type: square");
  EXPECT_EQ(square->ListLevelProperties().Format(), TdxRichEditNumberingFormat::Bullet);
  EXPECT_EQ(square->ListLevelProperties().BulletFontName(), u"Wingdings");
  // The list-style shorthand and the type none set nothing, so both give null instead of an empty
  // bundle.
  EXPECT_EQ(Apply(u"list-style: square"), nullptr);
  EXPECT_EQ(Apply(u"list-style-type: none"), nullptr);
  EXPECT_EQ(Apply(u"float: right")->ImageProperties().CssFloat(), TdxHtmlCssFloat::Right);
  // This property is kept as raw text under its name.
  EXPECT_EQ(Apply(u"mso-spacerun: yes")->RawProperties()[u"mso-spacerun"], u"yes");
}

TEST_F(HtmlCssTest, ASheetRulesCellPropertiesStartFromTheDocumentsDefaults) {
  // A rule's bundle starts as the document's default cell, a style
  // attribute's as a new cell: whichever rule first touches the cell, and
  // whether its selector is a copy or the last one.
  TdxCellMargins* defaults = FModel->DefaultTableCellProperties()->CellMargins();
  // Seven points make the default recognisable in the results. They must be set before the sheet
  // is parsed, because its rules take their starting values from the model.
  defaults->Left()->SetType(TdxWidthUnitType::ModelUnits);
  defaults->Left()->SetValue(Twips(7));
  const TdxCssElementList elements =
      Sheet(u"p { color: red } td, th { padding-top: 4px } b { color: blue; padding-right: 2px }");
  // One element per selector: p is 0, td and th are 1 and 2, b is 3. The index tests below depend
  // on this order.
  ASSERT_EQ(elements.size(), 4u);
  for (size_t i = 0; i < elements.size(); ++i) {
    // The p rule declares nothing about cells, yet asking for its cell properties must still give
    // the document's defaults.
    TdxCellMargins* margins = elements[i]->Properties().CellProperties()->CellMargins();
    EXPECT_EQ(margins->Left()->Value(), Twips(7)) << i;
    EXPECT_EQ(margins->Top()->Value(), i == 1 || i == 2 ? Twips(3) : defaults->Top()->Value()) << i;
    EXPECT_EQ(margins->Right()->Value(), i == 3 ? Twips(1.5) : defaults->Right()->Value()) << i;
  }
  EXPECT_NE(Apply(u"color: red")->CellProperties()->CellMargins()->Left()->Value(), Twips(7));
  // A copy of a bundle that never touched its cell takes the copy's start.
  TdxCssElementList sheet = Sheet(u"td { padding-top: 4px } p { color: red }");
  ASSERT_EQ(sheet.size(), 2u);
  sheet[0]->Properties().CopyFrom(sheet[1]->Properties());
  EXPECT_EQ(sheet[0]->Properties().CssCharacterProperties()->ForeColor(), 0xFFFF0000u);
  // The copy replaces the cell state instead of merging it: the 4px padding that td had is gone,
  // although p had no padding to put in its place.
  EXPECT_EQ(sheet[0]->Properties().CellProperties()->CellMargins()->Top()->Value(),
            defaults->Top()->Value());
  EXPECT_EQ(sheet[0]->Properties().CellProperties()->CellMargins()->Left()->Value(), Twips(7));
}

TEST_F(HtmlCssTest, ARulesBackgroundReachesItsCellsAsTheirOtherDeclarationsDo) {
  // A background is the cell's too; the cell properties it sets start from
  // the document's defaults whichever declaration of the rule comes first,
  // in the copy the first selector gets and in the last selector's own.
  TdxCellMargins* defaults = FModel->DefaultTableCellProperties()->CellMargins();
  defaults->Left()->SetType(TdxWidthUnitType::ModelUnits);
  defaults->Left()->SetValue(Twips(7));
  // Background is the colour declared last, so red followed by blue expects blue. Padding tells
  // whether the rule sets padding-top, which must survive on either side of the background.
  const struct {
    const char16_t* Declarations;
    TdxAlphaColor Background;
    bool Padding;
  } cases[] = {
      {u"background: red", 0xFFFF0000u, false},
      {u"background-color: red; padding-top: 2px", 0xFFFF0000u, true},
      {u"padding-top: 2px; background: red", 0xFFFF0000u, true},
      {u"background: red; background-color: blue", 0xFF0000FFu, false},
      {u"background: red; vertical-align: top; background-color: lime", 0xFF00FF00u, false},
  };
  for (const auto& c : cases) {
    TdxCssElementList rules = Sheet(String(u"td, th { ") + c.Declarations + u" }");
    ASSERT_EQ(rules.size(), 2u) << ToUtf8(c.Declarations);
    // Copied into a bundle that had cell properties of its own.
    TdxCssElementList target = Sheet(u"td { padding-bottom: 5px }");
    ASSERT_EQ(target.size(), 1u);
    target[0]->Properties().CopyFrom(rules[0]->Properties());
    for (TdxCssProperties* properties :
         {&rules[0]->Properties(), &rules[1]->Properties(), &target[0]->Properties()}) {
      EXPECT_FALSE(properties->IsDefaultProperties()) << ToUtf8(c.Declarations);
      // This lookup can return null, whereas CellProperties() also works on a bundle that never
      // set any. It therefore comes first, so that it tests what the rule itself left behind.
      const TdxTableCellProperties* cell = properties->FindCellProperties();
      ASSERT_NE(cell, nullptr) << ToUtf8(c.Declarations);
      EXPECT_TRUE(cell->GetUse(TdxTableCellPropertiesOptions::MaskUseBackgroundColor));
      EXPECT_EQ(cell->BackgroundColor(), c.Background) << ToUtf8(c.Declarations);
      EXPECT_EQ(properties->CssCharacterProperties()->BackColor(), c.Background);
      TdxCellMargins* margins = properties->CellProperties()->CellMargins();
      EXPECT_EQ(margins->Left()->Value(), Twips(7)) << ToUtf8(c.Declarations);
      // Two pixels are 1.5pt, or 30 twips. Without a padding declaration the document's default
      // must show through.
      EXPECT_EQ(margins->Top()->Value(), c.Padding ? Twips(1.5) : defaults->Top()->Value())
          << ToUtf8(c.Declarations);
      // For the third bundle this proves the replacement: the 5px bottom padding it had before the
      // copy must not remain.
      EXPECT_EQ(margins->Bottom()->Value(), defaults->Bottom()->Value()) << ToUtf8(c.Declarations);
    }
  }
  // A bundle that had a background and takes a copy of one without cell
  // properties keeps none.
  TdxCssElementList sheet = Sheet(u"td { background: red } p { color: red }");
  ASSERT_EQ(sheet.size(), 2u);
  sheet[0]->Properties().CopyFrom(sheet[1]->Properties());
  EXPECT_EQ(sheet[0]->Properties().FindCellProperties(), nullptr);
  // A reset bundle forgets the background it had.
  sheet[1]->Properties().CopyFrom(Sheet(u"td { background: red }")[0]->Properties());
  // The source of the copy was a temporary that ended with the statement above, so the bundle has
  // to hold its own values by now.
  sheet[1]->Properties().Reset();
  EXPECT_TRUE(sheet[1]->Properties().IsDefaultProperties());
  EXPECT_EQ(sheet[1]->Properties().FindCellProperties(), nullptr);
}

TEST_F(HtmlCssTest, SheetsGiveOneElementPerSelectorOfARuleThatSetsSomething) {
  const TdxCssElementList elements =
      Sheet(u"p { color: red } h1, h2 { font-weight: bold } div { unknown: 1; cursor: x }");
  // The div rule has only declarations that set nothing and gives no element, which leaves p, h1
  // and h2.
  ASSERT_EQ(elements.size(), 3u);
  // Indexes run on across rules and selectors without a gap, in sheet order.
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(elements[static_cast<size_t>(i)]->Index(), i);
  // Element names are stored in upper case, so they have to be compared in that form.
  EXPECT_EQ(elements[1]->Selector()->Elements()[0].SimpleSelector.Name, u"H1");
  EXPECT_EQ(elements[2]->Selector()->Elements()[0].SimpleSelector.Name, u"H2");
  // The last selector must have the declarations just like the ones before it.
  EXPECT_TRUE(elements[2]->Properties().CssCharacterProperties()->FontBold());
  // Each rule starts from nothing.
  EXPECT_FALSE(elements[1]->Properties().CssCharacterProperties()->Options().GetValue(
      TdxRichEditUsedCharacterFormattingOption::UseForeColor));

  const struct {
    const char16_t* Text;
    // Only complete rules that set something count. A media block goes with everything in it, a
    // rule cut off by the end of the text is lost, and braces or semicolons inside quotes do not
    // end the declaration.
    size_t Count;
  } cases[] = {
      {u"p { color: red /* x **/ } /** c **/ b { color: blue }", 2},
      {u"@media print { p { color: red } }", 0},
      {u"p { color: red", 0},
      {u"", 0},
      {u"p { font: 12pt/14pt serif; color: \"red;}{,\" }", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sheet(c.Text).size(), c.Count) << ToUtf8(c.Text);
  // A statement ending in ";" joins the next rule's selector.
  const TdxCssElementList imported = Sheet(u"@import url(x);\np { color: red }");
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(imported[0]->Selector()->Elements()[0].SimpleSelector.Name, u"@IMPORT");
  // A quoted family keeps what the quotes hold.
  EXPECT_EQ(
      Sheet(u"p { font-family: \"a;b{c}\" }")[0]->Properties().CssCharacterProperties()->FontName(),
      u"a;b{c}");
}

// The element budget, small enough for a quick test.
class TSmallBudgetCssParser : public TdxCssParser {
public:
  using TdxCssParser::TdxCssParser;

protected:
  // The parser reads its limit through this virtual method, so the test can lower it without a
  // huge sheet.
  int32_t MaxCssElementCount() const override { return 50; }
};

TEST_F(HtmlCssTest, SheetBudgets) {
  // Past the element budget the rest of the sheet goes; the rules before stay.
  String many;
  // Each round adds three elements, p, h1 and h2, so 60 rounds would give 180 without the limit.
  for (int32_t i = 0; i < 60; ++i)
    many += u"p{color:red} h1, h2 {color:blue}";
  // The parser is built here because Sheet uses the normal budget and does not hand out its
  // parser, whose limit flag is read below.
  TSmallBudgetCssParser parser(FModel.get());
  StringTextReader reader(many);
  const TdxCssElementList elements = parser.Parse(reader);
  // Sixteen rounds make 48 elements, then p and h1 bring it to 50. The cut thus falls between the
  // two selectors of one rule, and h1 stays without h2.
  ASSERT_EQ(elements.size(), 50u);
  EXPECT_EQ(elements[49]->Index(), 49);
  EXPECT_TRUE(parser.LimitExceeded());
  // A selector of too many simple selectors ends the sheet there.
  String deep = u"a{color:red} ";
  // The selector is a chain of 300 names, and the rules on both sides show where parsing stops.
  for (int i = 0; i < 300; ++i)
    deep += u"b ";
  deep += u"{color:red} c{color:red}";
  // Only the rule for a remains: the one for c is valid by itself but comes after the point where
  // the sheet ended.
  EXPECT_EQ(Sheet(deep).size(), 1u);
  // Nested blocks are skipped by counting, whatever their depth.
  EXPECT_EQ(Sheet(u"p{color:red;" + String(100000, u'{') + u"} q{color:red}").size(), 0u);
}

} // namespace
} // namespace zendrel::test
