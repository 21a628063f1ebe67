// Run and paragraph properties read from w:rPr and w:pPr.
#include <gtest/gtest.h>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/Paragraph.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// The text looked up here is the "x" that ReadRun writes into its only run, so the two must change
// together. The result is a reference, so the document it is taken from has to be kept in a
// variable for as long as the formatting is read.
const TdxCharacterFormattingInfo& RunOf(const TDocxDocument& ADoc) {
  return ADoc.Character(u"x");
}

// Places the markup unchanged inside the w:rPr of a one-run paragraph. An empty string gives an
// empty w:rPr, which is how the baseline document is made. Attribute values are in single quotes
// so that the C++ literals need no escaping.
TDocxDocument ReadRun(const std::string& ARunProperties) {
  return ReadDocxBody("<w:p><w:r><w:rPr>" + ARunProperties + "</w:rPr><w:t>x</w:t></w:r></w:p>");
}

// Each case loads a document of its own, so nothing carries over between cases. Where an element
// is repeated the later one decides: a w:color of "auto" after "FF0000" leaves 0. Colours are
// expected with the alpha byte on top, so "00FF00" becomes 0xFF00FF00. Patterns are mixed per
// channel and rounded down: pct25 of black over white is 255 * 0.75 = 191.25, or BF, and pct50 of
// red over white leaves green and blue at 127.5, or 7F.
TEST(DocxPropertiesTest, RunPropertiesSetTheCharacterFormatting) {
  // Kept in a named variable because the defaults below are a reference obtained from it and are
  // used until the loop ends.
  const TDocxDocument plain = ReadRun("");
  const TdxCharacterFormattingInfo& defaults = RunOf(plain);
  // Check is a plain function pointer, so the lambdas in the table can't capture anything. That is
  // why the default formatting is passed as a second argument, which most cases leave unnamed.
  struct TCase {
    const char* Properties;
    void (*Check)(const TdxCharacterFormattingInfo&, const TdxCharacterFormattingInfo&);
  };
  // Sizes are compared in half points, the unit of a bare w:sz number: 21 is 10.5 points. A value
  // with a unit is converted first, so 12pt gives 24, 0.25in is 18 points and gives 36, and 1pc is
  // 12 points and gives 24. A size past the upper limit is held at 65535.
  for (const TCase& c : {
           TCase{"<w:i/><w:caps/><w:vanish/><w:noProof/>",
                 [](const auto&AInfo, const auto&) {
                   // An element without w:val counts as switched on. The four flags share one
                   // assertion, so a failure doesn't tell which of them is off.
                   EXPECT_TRUE(AInfo.FontItalic() && AInfo.AllCaps() && AInfo.Hidden() &&
                               AInfo.NoProof());
                 }},
           TCase{"<w:sz w:val='21'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.DoubleFontSize(), 21); }},
           TCase{"<w:sz w:val='0'/>",
                 [](const auto&AInfo, const auto&ADefault) {
                   // A size of zero is ignored rather than stored, so the run keeps the size that
                   // the baseline document has.
                   EXPECT_EQ(AInfo.DoubleFontSize(), ADefault.DoubleFontSize());
                 }},
           TCase{"<w:sz w:val='-4'/>",
                 [](const auto&AInfo, const auto&ADefault) {
                   EXPECT_EQ(AInfo.DoubleFontSize(), ADefault.DoubleFontSize());
                 }},
           // Regression: a size above the model's limit failed the load.
           TCase{"<w:sz w:val='100000'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.DoubleFontSize(), 65535); }},
           // Regression: a universal measure was read as twips and taken for
           // half points, "12pt" for 120 points.
           TCase{"<w:sz w:val='12pt'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.DoubleFontSize(), 24); }},
           TCase{"<w:sz w:val='0.25in'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.DoubleFontSize(), 36); }},
           TCase{"<w:sz w:val='1pc'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.DoubleFontSize(), 24); }},
           TCase{"<w:color w:val='FF0000'/><w:color w:val='auto'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.ForeColor(), 0u); }},
           TCase{"<w:color w:val='00FF00'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.ForeColor(), 0xFF00FF00u); }},
           TCase{"<w:u w:val='words'/>",
                 [](const auto&AInfo, const auto&) {
                   // The one value "words" sets two properties: the line type becomes a plain
                   // single line, and the limit to words is a separate flag.
                   EXPECT_EQ(AInfo.FontUnderlineType(), TdxRichEditUnderlineType::Single);
                   EXPECT_TRUE(AInfo.UnderlineWordsOnly());
                 }},
           TCase{"<w:u w:val='wave' w:color='0000FF'/>",
                 [](const auto&AInfo, const auto&) {
                   EXPECT_EQ(AInfo.FontUnderlineType(), TdxRichEditUnderlineType::Wave);
                   EXPECT_EQ(AInfo.UnderlineColor(), 0xFF0000FFu);
                 }},
           TCase{"<w:u w:val='strange'/>",
                 [](const auto&AInfo, const auto&) {
                   // An unknown underline name doesn't fail the load or drop the underline; it
                   // falls back to a single line.
                   EXPECT_EQ(AInfo.FontUnderlineType(), TdxRichEditUnderlineType::Single);
                 }},
           TCase{"<w:u w:val='single'/><w:u/>",
                 [](const auto&AInfo, const auto&) {
                   // The second w:u has no w:val and still replaces the first one, so a missing
                   // value here means no underline, unlike the on/off elements, where it means on.
                   EXPECT_EQ(AInfo.FontUnderlineType(), TdxRichEditUnderlineType::None);
                 }},
           TCase{"<w:strike/>",
                 [](const auto&AInfo, const auto&) {
                   EXPECT_EQ(AInfo.FontStrikeoutType(), TdxRichEditStrikeoutType::Single);
                 }},
           TCase{"<w:dstrike/><w:strike w:val='0'/>",
                 [](const auto&AInfo, const auto&) {
                   // Single and double strikeout share one property, so switching off w:strike
                   // also clears the double line set just before it.
                   EXPECT_EQ(AInfo.FontStrikeoutType(), TdxRichEditStrikeoutType::None);
                 }},
           TCase{"<w:highlight w:val='yellow'/><w:shd w:val='clear' w:fill='FF0000'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFFFFF00u); }},
           TCase{"<w:shd w:val='clear' w:fill='FF0000'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFFF0000u); }},
           // A pattern mixes its colour (automatic: black) over the fill.
           TCase{"<w:shd w:val='solid' w:fill='FF0000'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFF000000u); }},
           TCase{"<w:shd w:val='pct25' w:color='auto' w:fill='auto'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFBFBFBFu); }},
           TCase{"<w:shd w:val='pct50' w:color='FF0000' w:fill='FFFFFF'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFFF7F7Fu); }},
           TCase{"<w:highlight w:val='yellow'/><w:shd w:val='pct50' w:color='FF0000'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFFFFF00u); }},
           TCase{"<w:vertAlign w:val='superscript'/><w:vertAlign w:val='baseline'/>",
                 [](const auto&AInfo, const auto&) {
                   // "baseline" is an explicit reset: it undoes the superscript set by the element
                   // before it.
                   EXPECT_EQ(AInfo.Script(), TdxCharacterFormattingScript::Normal);
                 }},
           TCase{"<w:vertAlign w:val='subscript'/>",
                 [](const auto&AInfo,
                    const auto
                        &) { EXPECT_EQ(AInfo.Script(), TdxCharacterFormattingScript::Subscript); }},
           TCase{
               "<w:rFonts w:hAnsi='Courier New'/>",
               [](const auto&AInfo, const auto&) { EXPECT_EQ(AInfo.FontName(), u"Courier New"); }},
           TCase{"<w:rFonts w:eastAsia='MS Mincho'/>",
                 [](const auto&AInfo,
                    const auto&ADefault) { EXPECT_EQ(AInfo.FontName(), ADefault.FontName()); }},
           TCase{"<w:b w:val='0'/><w:rStyle w:val='Missing'/>",
                 [](const auto&AInfo, const auto&) { EXPECT_FALSE(AInfo.FontBold()); }},
       }) {
    const TDocxDocument doc = ReadRun(c.Properties);
    // Stops the whole test at the first document that fails to load, before its run is looked up.
    // The markup is added to the message here because the trace below isn't active yet.
    ASSERT_EQ(doc.Error, u"") << c.Properties;
    // Attaches the markup to failures raised inside Check, where nothing else says which case is
    // running. It lasts until the end of this iteration.
    SCOPED_TRACE(c.Properties);
    c.Check(RunOf(doc), defaults);
  }
}

// The counterpart of ReadRun for w:pPr: the markup goes in unchanged, and the run with "x" gives
// the paragraph some text.
TDocxDocument ReadParagraph(const std::string& AProperties) {
  return ReadDocxBody("<w:p><w:pPr>" + AProperties + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>");
}

// Outline levels are shifted by one between file and model: w:outlineLvl 0 becomes 1, and 9
// becomes 0 instead of 10, since it stands for body text.
TEST(DocxPropertiesTest, ParagraphPropertiesSetTheParagraphFormatting) {
  using S = TdxRichEditParagraphLineSpacing;
  using F = TdxRichEditParagraphFirstLineIndent;
  // Check receives the loaded document's own unit converter, so expected lengths are written in
  // the file's twips or points and don't depend on the unit the model uses.
  struct TCase {
    const char* Properties;
    void (*Check)(const TdxParagraphFormattingInfo&, TdxDocumentModelUnitConverter&);
  };
  for (const TCase& c : {
           TCase{"<w:ind w:firstLine='360' w:hanging='720'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   // When both attributes are present w:hanging wins, so the indent is 720 and the
                   // 360 of w:firstLine is dropped.
                   EXPECT_EQ(AInfo.FirstLineIndentType(), F::Hanging);
                   EXPECT_EQ(AInfo.FirstLineIndent(), AUnits.TwipsToModelUnits(720));
                 }},
           TCase{"<w:ind w:left='1440' w:right='720' w:firstLine='-360'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   EXPECT_EQ(AInfo.LeftIndent(), AUnits.TwipsToModelUnits(1440));
                   EXPECT_EQ(AInfo.RightIndent(), AUnits.TwipsToModelUnits(720));
                   // A negative first-line indent is turned into a hanging one.
                   EXPECT_EQ(AInfo.FirstLineIndentType(), F::Hanging);
                 }},
           TCase{"<w:spacing w:line='360'/>",
                 [](const auto&AInfo, auto&) {
                   // Without w:lineRule the value counts in 240ths of a line: 360 / 240 = 1.5,
                   // which has a type of its own instead of being a Multiple.
                   EXPECT_EQ(AInfo.LineSpacingType(), S::Sesquialteral);
                 }},
           TCase{"<w:spacing w:line='300' w:lineRule='auto'/>",
                 [](const auto&AInfo, auto&) {
                   EXPECT_EQ(AInfo.LineSpacingType(), S::Multiple);
                   // 300 / 240 = 1.25, which a float holds exactly, so a plain equality check is
                   // enough.
                   EXPECT_EQ(AInfo.LineSpacing(), 1.25f);
                 }},
           TCase{"<w:spacing w:line='300' w:lineRule='exact'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   // The same 300 is now a length in twips and not a share of a line, because
                   // w:lineRule is "exact".
                   EXPECT_EQ(AInfo.LineSpacingType(), S::Exactly);
                   EXPECT_EQ(AInfo.LineSpacing(), float(AUnits.TwipsToModelUnits(300)));
                 }},
           TCase{"<w:spacing w:line='0'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.LineSpacingType(), S::Single); }},
           TCase{"<w:spacing w:before='240' w:after='120' w:beforeAutospacing='1'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   // Automatic spacing doesn't discard the explicit number: both are kept, and the
                   // flag is set only for the side that names it.
                   EXPECT_EQ(AInfo.SpacingBefore(), AUnits.TwipsToModelUnits(240));
                   EXPECT_EQ(AInfo.SpacingAfter(), AUnits.TwipsToModelUnits(120));
                   EXPECT_TRUE(AInfo.BeforeAutoSpacing());
                   EXPECT_FALSE(AInfo.AfterAutoSpacing());
                 }},
           // Regression: negative spacing failed the model's setter and the load.
           TCase{"<w:spacing w:before='-240' w:after='-1'/>",
                 [](const auto&AInfo, auto&) {
                   // Negative spacing is raised to 0, on both sides and even for -1.
                   EXPECT_EQ(AInfo.SpacingBefore(), 0);
                   EXPECT_EQ(AInfo.SpacingAfter(), 0);
                 }},
           TCase{"<w:outlineLvl w:val='9'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.OutlineLevel(), 0); }},
           TCase{"<w:outlineLvl w:val='0'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.OutlineLevel(), 1); }},
           // The Strict form names the sides "start" and "end".
           TCase{"<w:ind w:start='1440' w:end='720'/><w:jc w:val='end'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   EXPECT_EQ(AInfo.LeftIndent(), AUnits.TwipsToModelUnits(1440));
                   EXPECT_EQ(AInfo.RightIndent(), AUnits.TwipsToModelUnits(720));
                   EXPECT_EQ(AInfo.Alignment(), TdxRichEditParagraphAlignment::Right);
                 }},
           TCase{"<w:pBdr><w:start w:val='single'/><w:end w:val='double'/></w:pBdr>",
                 [](const auto&AInfo, auto&) {
                   EXPECT_EQ(AInfo.LeftBorder().Style(), TdxBorderLineStyle::Single);
                   EXPECT_EQ(AInfo.RightBorder().Style(), TdxBorderLineStyle::Double);
                 }},
           TCase{"<w:ind w:left='100' w:start='1440'/><w:jc w:val='start'/>",
                 [](const auto&AInfo, auto&AUnits) {
                   // With both names present w:left wins over w:start, although w:start comes
                   // later in the markup.
                   EXPECT_EQ(AInfo.LeftIndent(), AUnits.TwipsToModelUnits(100));
                   EXPECT_EQ(AInfo.Alignment(), TdxRichEditParagraphAlignment::Left);
                 }},
           TCase{"<w:jc w:val='both'/>",
                 [](const auto&AInfo, auto&) {
                   EXPECT_EQ(AInfo.Alignment(), TdxRichEditParagraphAlignment::Justify);
                 }},
           TCase{"<w:keepNext/><w:keepLines/><w:pageBreakBefore/><w:widowControl w:val='0'/>"
                 "<w:contextualSpacing/><w:suppressAutoHyphens/><w:supressLineNumbers/>",
                 [](const auto&AInfo, auto&) {
                   EXPECT_TRUE(AInfo.KeepWithNext() && AInfo.KeepLinesTogether() &&
                               AInfo.PageBreakBefore() && AInfo.ContextualSpacing() &&
                               AInfo.SuppressHyphenation() && AInfo.SuppressLineNumbers());
                   EXPECT_FALSE(AInfo.WidowOrphanControl());
                 }},
           TCase{"<w:shd w:val='clear' w:fill='auto'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.BackColor(), 0x00FFFFFFu); }},
           TCase{"<w:shd w:val='clear' w:fill='FF0000'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFFF0000u); }},
           // A percentage pattern in automatic colours is the grey of that density.
           TCase{"<w:shd w:val='pct25' w:color='auto' w:fill='auto'/>",
                 [](const auto&AInfo, auto&) { EXPECT_EQ(AInfo.BackColor(), 0xFFBFBFBFu); }},
           TCase{"<w:pBdr><w:top w:val='double' w:sz='8' w:space='4' w:color='FF0000'/></w:pBdr>",
                 [](const auto&AInfo, auto&AUnits) {
                   EXPECT_EQ(AInfo.TopBorder().Style(), TdxBorderLineStyle::Double);
                   EXPECT_EQ(AInfo.TopBorder().Color(), 0xFFFF0000u);
                   EXPECT_EQ(AInfo.TopBorder().Offset(), AUnits.PointsToModelUnits(4));
                   // w:sz counts eighths of a point, so 8 is 1 point, while w:space above is in
                   // whole points. The cast drops any fraction left by the float conversion.
                   EXPECT_EQ(AInfo.TopBorder().Width(), int32_t(AUnits.PointsToModelUnitsF(1)));
                   // Sides that w:pBdr doesn't mention stay without a border.
                   EXPECT_EQ(AInfo.LeftBorder().Style(), TdxBorderLineStyle::None);
                   EXPECT_EQ(AInfo.BottomBorder().Style(), TdxBorderLineStyle::None);
                 }},
       }) {
    const TDocxDocument doc = ReadParagraph(c.Properties);
    ASSERT_EQ(doc.Error, u"") << c.Properties;
    SCOPED_TRACE(c.Properties);
    c.Check(*doc.ParagraphValues(0)->Info(), *doc.Model->UnitConverter());
  }
}

// The first paragraph has an alignment and a style, the second is a bare w:p. Reading them in this
// order shows that nothing from one paragraph leaks into the next.
TEST(DocxPropertiesTest, AnEmptyParagraphHasDefaultFormatting) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:pPr><w:jc w:val='center'/><w:pStyle w:val='Heading1'/></w:pPr></w:p><w:p/>");
  ASSERT_EQ(doc.Error, u"");
  // Must hold before the paragraphs are indexed below. It also shows that paragraphs without runs
  // are kept and no extra one is added.
  ASSERT_EQ(doc.ParagraphCount(), 2);
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->Alignment(), TdxRichEditParagraphAlignment::Center);
  EXPECT_EQ(doc.ParagraphValues(1)->Info()->Alignment(), TdxRichEditParagraphAlignment::Left);
  EXPECT_EQ(doc.Paragraph(1)->ParagraphStyleIndex(), 0);
}

TEST(DocxPropertiesTest, TabsAreAddedAndClearedStops) {
  const TDocxDocument doc =
      ReadParagraph("<w:tabs><w:tab w:val='clear' w:pos='720'/><w:tab w:val='right' w:leader='dot' "
                    "w:pos='1440'/><w:tab w:val='center'/><w:tab w:val='end' w:pos='2880'/>"
                    "</w:tabs>");
  ASSERT_EQ(doc.Error, u"");
  TdxDocumentModelUnitConverter& units = *doc.Model->UnitConverter();
  const std::unique_ptr<TdxTabFormattingInfo> tabs = doc.Paragraph(0)->GetOwnTabs();
  // Four w:tab elements give three stops: the centred one has no w:pos and is skipped.
  ASSERT_EQ(tabs->Count(), 3);
  // A cleared stop isn't left out of the list. It is stored at its position with the fourth
  // argument set to true, and with left alignment and no leader.
  EXPECT_EQ(tabs->GetItem(0),
            TdxTabInfo(units.TwipsToModelUnits(720), TdxRichEditTabAlignmentType::Left,
                       TdxRichEditTabLeaderType::None, true, false));
  EXPECT_EQ(tabs->GetItem(1),
            TdxTabInfo(units.TwipsToModelUnits(1440), TdxRichEditTabAlignmentType::Right,
                       TdxRichEditTabLeaderType::Dots, false, false));
  // The Strict form's "end" is the right.
  EXPECT_EQ(tabs->GetItem(2),
            TdxTabInfo(units.TwipsToModelUnits(2880), TdxRichEditTabAlignmentType::Right,
                       TdxRichEditTabLeaderType::None, false, false));
}

TEST(DocxPropertiesTest, AFrameGoesToItsParagraphOnly) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:pPr><w:framePr w:w='2880' w:h='720' w:wrap='around' w:hAnchor='page' "
      "w:vAnchor='text' w:x='1440' w:yAlign='top'/></w:pPr><w:r><w:t>framed</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>free</w:t></w:r></w:p>");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_TRUE(doc.Paragraph(0)->HasFrameProperties());
  EXPECT_FALSE(doc.Paragraph(1)->HasFrameProperties());
  const std::unique_ptr<TdxMergedFrameProperties> frame =
      doc.Paragraph(0)->GetMergedFrameProperties();
  TdxDocumentModelUnitConverter& units = *doc.Model->UnitConverter();
  EXPECT_EQ(frame->Info()->Width(), units.TwipsToModelUnits(2880));
  EXPECT_EQ(frame->Info()->Height(), units.TwipsToModelUnits(720));
  // The markup gives w:h without a height rule, and the height is then taken as a minimum.
  EXPECT_EQ(frame->Info()->HorizontalRule(), TdxParagraphFrameHorizontalRule::AtLeast);
  EXPECT_EQ(frame->Info()->TextWrapType(), TdxParagraphFrameTextWrapType::Around);
  EXPECT_EQ(frame->Info()->HorizontalPositionType(), TdxParagraphFrameHorizontalPositionType::Page);
  // The vertical anchor "text" corresponds to the paragraph in the model.
  EXPECT_EQ(frame->Info()->VerticalPositionType(),
            TdxParagraphFrameVerticalPositionType::Paragraph);
  EXPECT_EQ(frame->Info()->X(), units.TwipsToModelUnits(1440));
  EXPECT_EQ(frame->Info()->VerticalPositionAlignment(),
            TdxParagraphFrameVerticalPositionAlignment::Top);
}

// The w:rPr inside w:pPr formats the paragraph mark, not the text, so bold must reach the mark's
// run and leave "x" alone.
TEST(DocxPropertiesTest, TheParagraphMarkTakesItsOwnRunProperties) {
  const TDocxDocument doc =
      ReadDocxBody("<w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_FALSE(doc.Character(u"x").FontBold());
  TdxPieceTable& main = doc.Main();
  // The paragraph mark is the last run of its paragraph, after the run that holds "x".
  const int32_t mark = doc.Paragraph(0)->LastRunIndex();
  EXPECT_TRUE(main.Runs()->GetItem(mark)->MergedCharacterFormatting()->FontBold());
}

} // namespace
} // namespace zendrel::test
