// The styles and numbering parts: model styles and lists, and what
// paragraphs get of them.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/CustomSection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// Builds small DOCX packages in memory from XML fragments, reads them with the importer and checks
// the styles, lists and paragraph values in the resulting model. The part builders wrap a fragment
// in its root element, ReadStyled packs the parts with a body and reports a load error, and the
// tests then examine the returned document. Paragraphs are looked up by their order in the body
// and characters by their text, so moving a paragraph means changing the indexes in the checks.
// Expected style and list indexes are positions in the model's collections, not the ids written in
// the XML.
std::string StylesPart(const std::string& AContent) {
  return std::string("<?xml version='1.0'?><w:styles ") + DocxWordNamespaces + ">" + AContent +
         "</w:styles>";
}

// Adds no more than the root and its namespaces, so the fragment brings its own abstractNum and
// num elements, and each num names its abstractNum by id.
std::string NumberingPart(const std::string& AContent) {
  return std::string("<?xml version='1.0'?><w:numbering ") + DocxWordNamespaces + ">" + AContent +
         "</w:numbering>";
}

// Empty arguments differ in effect: an empty AStyles still makes a styles part with an empty root,
// while an empty ANumbering leaves the numbering part out. AConfigure is a plain function pointer,
// so a lambda passed for it cannot capture anything.
TDocxDocument
ReadStyled(const std::string& AStyles, const std::string& ABody, const std::string& ANumbering = "",
           void (*AConfigure)(TdxDocumentModel&, TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  DocxPackageBuilder builder;
  builder.Body(ABody).Part("word/styles.xml", StylesPart(AStyles));
  if (!ANumbering.empty())
    builder.Part("word/numbering.xml", NumberingPart(ANumbering));
  TDocxDocument result = ReadDocx(builder.Build(), AConfigure);
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns a document. After a failed load the caller therefore still goes on with the
  // result.
  EXPECT_EQ(result.Error, u"");
  return result;
}

// AStyleId is matched with w:styleId, not with the style's name. Both arguments go into the XML
// unescaped, and a test that looks its character up by text has to pass a text of its own instead
// of the default.
std::string StyledParagraph(const std::string& AStyleId, const std::string& AText = "x") {
  return "<w:p><w:pPr><w:pStyle w:val='" + AStyleId + "'/></w:pPr><w:r><w:t>" + AText +
         "</w:t></w:r></w:p>";
}

// The cast is not checked at run time, so AIndex has to be an index into the paragraph styles,
// such as a paragraph's ParagraphStyleIndex.
TdxParagraphStyle* ParagraphStyleAt(const TDocxDocument& ADoc, int32_t AIndex) {
  return static_cast<TdxParagraphStyle*>(ADoc.Model->ParagraphStyles()->GetItem(AIndex));
}

TEST(DocxStylesTest, DefaultStylesNamesAndKinds) {
  // Each of the six styles has one paragraph that names it, in the same order, so paragraph 2
  // shows what became of Untyped and paragraph 3 what became of Dropped.
  const TDocxDocument doc = ReadStyled(
      "<w:style w:type='paragraph' w:default='1' w:styleId='N'><w:name w:val='Normal'/>"
      "<w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type='paragraph' w:default='1' w:styleId='D2'><w:name w:val='Second'/></w:style>"
      "<w:style w:styleId='Untyped'><w:name w:val='Untyped'/></w:style>"
      "<w:style w:type='Paragraph' w:styleId='Dropped'><w:name w:val='Dropped'/></w:style>"
      "<w:style w:type='paragraph' w:styleId='A'/><w:style w:type='paragraph' w:styleId='B'>"
      "<w:pPr><w:jc w:val='center'/></w:pPr></w:style>",
      StyledParagraph("N", "n") + StyledParagraph("D2") + StyledParagraph("Untyped") +
          StyledParagraph("Dropped") + StyledParagraph("A") + StyledParagraph("B"));
  TdxParagraphStyleCollection& styles = *doc.Model->ParagraphStyles();
  EXPECT_EQ(doc.Paragraph(0)->ParagraphStyleIndex(), 0);
  EXPECT_EQ(styles[0]->StyleName(), u"Normal");
  // Bold comes from the style's run properties alone, so this shows that the first default's
  // formatting, and not just its name, reached the style at index 0.
  EXPECT_TRUE(doc.Character(u"n").FontBold());
  // The second default is found by name like any other style.
  EXPECT_EQ(styles[doc.Paragraph(1)->ParagraphStyleIndex()]->StyleName(), u"Second");
  EXPECT_GT(doc.Paragraph(1)->ParagraphStyleIndex(), 0);
  // A style without a type is read as a paragraph style. The type is matched by case: "Paragraph"
  // is no known type, so that style is left out and the paragraph naming it falls back to index 0.
  EXPECT_EQ(styles[doc.Paragraph(2)->ParagraphStyleIndex()]->StyleName(), u"Untyped");
  EXPECT_EQ(doc.Paragraph(3)->ParagraphStyleIndex(), 0);
  EXPECT_EQ(styles.GetStyleIndexByName(u"Dropped"), -1);
  // Two styles without a name end in one, the later formatting winning.
  EXPECT_EQ(doc.Paragraph(4)->ParagraphStyleIndex(), doc.Paragraph(5)->ParagraphStyleIndex());
  // Paragraph 4 names A, which has no formatting; its centring comes from B, read later into the
  // same nameless style.
  EXPECT_EQ(doc.ParagraphValues(4)->Info()->Alignment(), TdxRichEditParagraphAlignment::Center);
}

TEST(DocxStylesTest, ParentsLinksAndNextStyles) {
  // Child names Later as its parent and next style before the part defines it, so the references
  // cannot be resolved from the styles read up to that point.
  const TDocxDocument doc = ReadStyled(
      "<w:style w:type='paragraph' w:styleId='Child'><w:name w:val='Child'/>"
      "<w:basedOn w:val='Later'/><w:next w:val='Later'/><w:link w:val='ParaLinkChar'/></w:style>"
      "<w:style w:type='paragraph' w:styleId='Later'><w:name w:val='Later'/>"
      "<w:rPr><w:i/></w:rPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='Self'><w:name w:val='Self'/>"
      "<w:basedOn w:val='Self'/></w:style>"
      "<w:style w:type='character' w:styleId='LinkedChar'><w:name w:val='Linked Char'/>"
      "<w:link w:val='Later'/></w:style>"
      "<w:style w:type='character' w:styleId='ParaLinkChar'><w:name w:val='Lonely Char'/>"
      "</w:style>",
      StyledParagraph("Child", "c") + StyledParagraph("Self"));
  TdxParagraphStyle* child = ParagraphStyleAt(doc, doc.Paragraph(0)->ParagraphStyleIndex());
  ASSERT_NE(child->Parent(), nullptr);
  EXPECT_EQ(child->Parent()->StyleName(), u"Later");
  // Child sets no run properties of its own; the italic is inherited from Later and shows that the
  // parent takes part in the character's formatting.
  EXPECT_TRUE(doc.Character(u"c").FontItalic());
  EXPECT_EQ(child->NextParagraphStyle(), child->Parent());
  // A paragraph style's own link makes none.
  EXPECT_FALSE(child->HasLinkedStyle());
  // This link was declared from the other side: LinkedChar is a character style whose link names
  // Later, and that is the direction that joins the two.
  ASSERT_TRUE(child->Parent()->HasLinkedStyle());
  EXPECT_EQ(static_cast<TdxParagraphStyle*>(child->Parent())->LinkedStyle()->StyleName(),
            u"Linked Char");
  // A style based on itself is left without a parent; with itself as parent, a walk up the chain
  // of parents would never end.
  EXPECT_EQ(ParagraphStyleAt(doc, doc.Paragraph(1)->ParagraphStyleIndex())->Parent(), nullptr);
}

TEST(DocxStylesTest, DocumentDefaults) {
  const TDocxDocument plain = ReadStyled("<w:docDefaults><w:rPrDefault><w:rPr/></w:rPrDefault>"
                                         "</w:docDefaults>",
                                         "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  // An rPrDefault that sets nothing still gives the format's own font and size. DoubleFontSize
  // counts half points, so 20 is 10 points.
  EXPECT_EQ(plain.Character(u"x").FontName(), u"Times New Roman");
  EXPECT_EQ(plain.Character(u"x").DoubleFontSize(), 20);
  const TDocxDocument set =
      ReadStyled("<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='24'/></w:rPr></w:rPrDefault>"
                 "<w:pPrDefault><w:pPr><w:spacing w:after='200'/></w:pPr></w:pPrDefault>"
                 "</w:docDefaults>",
                 "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  // The file's w:sz counts half points as well, so 24 arrives unchanged and means 12 points.
  EXPECT_EQ(set.Character(u"x").DoubleFontSize(), 24);
  // The file gives the spacing in twips, 200 being 10 points. The expected value goes through the
  // model's own converter, so the check holds whatever unit the model works in.
  EXPECT_EQ(set.ParagraphValues(0)->Info()->SpacingAfter(),
            set.Model->UnitConverter()->TwipsToModelUnits(200));
}

TEST(DocxStylesTest, AFileWithoutParagraphDefaultsGetsTheFormatsOwn) {
  // Single spacing and no space around a paragraph, not the model's own
  // defaults (space after, wider lines), whatever else the styles part says.
  const char* const cases[] = {
      nullptr, // no styles part at all
      "",
      "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
      "</w:style>",
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='24'/></w:rPr></w:rPrDefault>"
      "</w:docDefaults>",
  };
  const std::string body = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
  for (const char* styles : cases) {
    SCOPED_TRACE(styles ? styles : "no styles part");
    // The null case has to take the other reader, because ReadStyled adds a styles part even for
    // an empty fragment.
    const TDocxDocument doc = styles ? ReadStyled(styles, body) : ReadDocxBody(body);
    ASSERT_EQ(doc.Error, u"");
    const auto values = doc.ParagraphValues(0);
    EXPECT_EQ(values->Info()->LineSpacingType(), TdxRichEditParagraphLineSpacing::Single);
    EXPECT_EQ(values->Info()->SpacingBefore(), 0);
    EXPECT_EQ(values->Info()->SpacingAfter(), 0);
  }
}

// Shared by two tests. Level 1 of the first definition is missing on purpose of the checks on
// default levels, num 1 and num 2 share that definition with a start override on num 2 alone, and
// num 3 names an abstractNum that does not exist.
const char* const DocxStylesTestLists =
    "<w:abstractNum w:abstractNumId='1'><w:nsid w:val='FFFFFFFF'/>"
    "<w:multiLevelType w:val='multilevel'/>"
    "<w:lvl w:ilvl='0'><w:start w:val='-3'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/></w:lvl>"
    "<w:lvl w:ilvl='2'><w:lvlRestart w:val='1'/><w:lvlText w:val='%1.%2.%3'/></w:lvl>"
    "<w:lvl w:ilvl='3'><w:lvlRestart w:val='3'/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId='2'><w:multiLevelType w:val='singleLevel'/></w:abstractNum>"
    "<w:abstractNum w:abstractNumId='3'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/>"
    "<w:lvlText w:val='\xEF\x82\xB7'/></w:lvl></w:abstractNum>"
    "<w:num w:numId='1'><w:abstractNumId w:val='1'/></w:num>"
    "<w:num w:numId='2'><w:abstractNumId w:val='1'/>"
    "<w:lvlOverride w:ilvl='0'><w:startOverride w:val='5'/></w:lvlOverride></w:num>"
    "<w:num w:numId='3'><w:abstractNumId w:val='99'/></w:num>"
    "<w:num w:numId='4'><w:abstractNumId w:val='2'/></w:num>"
    "<w:num w:numId='5'><w:abstractNumId w:val='3'/></w:num>";

// Level and number are strings placed as they are, so a test can pass values out of range, such as
// level 12. An empty AStyle leaves the pStyle element out; otherwise it comes before numPr, the
// order the format's schema sets.
std::string NumberedParagraph(const std::string& ANumId, const std::string& ALevel,
                              const std::string& AStyle = "") {
  return "<w:p><w:pPr>" + (AStyle.empty() ? "" : "<w:pStyle w:val='" + AStyle + "'/>") +
         "<w:numPr><w:ilvl w:val='" + ALevel + "'/><w:numId w:val='" + ANumId +
         "'/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
}

TEST(DocxStylesTest, AbstractListsListsAndOverrides) {
  const TDocxDocument doc = ReadStyled(
      "", NumberedParagraph("1", "12") + NumberedParagraph("3", "0"), DocxStylesTestLists);
  TdxDocumentModel& model = *doc.Model;
  // Both counts are asserted because the checks below index into these collections.
  ASSERT_EQ(model.AbstractNumberingLists()->Count(), 3);
  // Two num over one abstractNum, the one over a missing abstractNum none.
  ASSERT_EQ(model.NumberingLists()->Count(), 4);
  EXPECT_EQ((*model.NumberingLists())[0]->AbstractNumberingListIndex(), 0);
  EXPECT_EQ((*model.NumberingLists())[1]->AbstractNumberingListIndex(), 0);
  TdxAbstractNumberingList& multi = *(*model.AbstractNumberingLists())[0];
  EXPECT_EQ(multi.Id(), 1);
  const auto levelOf = [](const TdxNumberingListBaseImpl& AList, int32_t ALevel) {
    return AList.Levels()->GetItem(ALevel);
  };
  // The file starts this level at -3; a negative start is raised to 0.
  EXPECT_EQ(levelOf(multi, 0)->ListLevelProperties()->Start(), 0);
  // Placeholders count levels from one in the file and from zero in the model, so %1 becomes %0:s
  // and the text around it stays.
  EXPECT_EQ(levelOf(multi, 0)->ListLevelProperties()->DisplayFormatString(), u"%0:s.");
  EXPECT_EQ(levelOf(multi, 2)->ListLevelProperties()->DisplayFormatString(), u"%0:s.%1:s.%2:s");
  // Restarted after the first level: one level above the one directly above.
  EXPECT_EQ(levelOf(multi, 2)->ListLevelProperties()->RelativeRestartLevel(), 1);
  // A restart at the level's own is the usual one, after the level above.
  EXPECT_EQ(levelOf(multi, 3)->ListLevelProperties()->RelativeRestartLevel(), 0);
  EXPECT_EQ(levelOf(multi, 1)->ListLevelProperties()->TemplateCode(), 0);
  // The single-level type gets generated template codes.
  EXPECT_NE(
      levelOf(*(*model.AbstractNumberingLists())[1], 4)->ListLevelProperties()->TemplateCode(), 0);
  TdxAbstractListLevel* restarted = levelOf(*(*model.NumberingLists())[1], 0);
  EXPECT_TRUE(restarted->OverrideStart());
  EXPECT_EQ(restarted->NewStart(), 5);
  // The other list over the same definition has no override, so the new start belongs to the list
  // and not to the shared abstract list.
  EXPECT_FALSE(levelOf(*(*model.NumberingLists())[0], 0)->OverrideStart());
  // Level 12 is level 8; a numId whose abstractNum is missing numbers
  // nothing.
  EXPECT_EQ(doc.Paragraph(0)->GetOwnNumberingListIndex(), 0);
  EXPECT_EQ(doc.Paragraph(0)->GetOwnListLevelIndex(), 8);
  EXPECT_LT(doc.Paragraph(1)->GetOwnNumberingListIndex(), 0);
}

// Regression: the paragraph whose properties end a section lost its list.
TEST(DocxStylesTest, AParagraphEndingASectionKeepsItsList) {
  const std::string numbered = NumberedParagraph("1", "2");
  // The section properties are spliced in just before the closing pPr tag, after numPr, so the
  // paragraph differs from the plain numbered one in nothing else.
  const std::string endsSection = numbered.substr(0, numbered.find("</w:pPr>")) + "<w:sectPr/>" +
                                  numbered.substr(numbered.find("</w:pPr>"));
  // An empty one too.
  const std::string emptyEndsSection =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val='2'/><w:numId w:val='1'/></w:numPr><w:sectPr/>"
      "</w:pPr></w:p>";
  const TDocxDocument doc =
      ReadStyled("", endsSection + emptyEndsSection + numbered + "<w:p/>", DocxStylesTestLists);
  // Two paragraphs end a section each, and the content after them forms the third.
  ASSERT_EQ(doc.Model->Sections()->Count(), 3);
  // Covers the paragraph with text, the empty one and the one that ends no section; the last,
  // plain paragraph carries no list and is left out.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(doc.Paragraph(i)->GetOwnNumberingListIndex(), 0) << i;
    EXPECT_EQ(doc.Paragraph(i)->GetOwnListLevelIndex(), 2) << i;
  }
}

TEST(DocxStylesTest, RestartBeyondTheFirstLevelAndBulletsForbidden) {
  // The levels stand in the order 2, 1, 0, so they have to be matched by w:ilvl and not by their
  // place in the XML.
  const TDocxDocument doc = ReadStyled(
      "", "<w:p/>",
      "<w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='2'><w:lvlRestart w:val='3'/></w:lvl>"
      "<w:lvl w:ilvl='1'><w:lvlRestart w:val='9'/></w:lvl>"
      "<w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/><w:lvlText w:val='o'/></w:lvl></w:abstractNum>",
      [](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
        AModel.DocumentCapabilities()->Numbering()->SetBulleted(TdxDocumentCapability::Disabled);
      });
  TdxAbstractNumberingList& list = *(*doc.Model->AbstractNumberingLists())[0];
  // 2 - 3 would give -1 here, and 1 - 9 would give -8 for level 1; both are held at 0.
  EXPECT_EQ(list.Levels()->GetItem(2)->ListLevelProperties()->RelativeRestartLevel(), 0);
  // Regression: a restart above the level's own made a negative restart
  // level, which the model refuses with an error that failed the load.
  EXPECT_EQ(list.Levels()->GetItem(1)->ListLevelProperties()->RelativeRestartLevel(), 0);
  // With bullets disabled the level turns into a decimal one, and its text has to change along
  // with the format: keeping "o" would mark every item alike, with no number in it.
  EXPECT_EQ(list.Levels()->GetItem(0)->ListLevelProperties()->DisplayFormatString(), u"%0:s.");
  EXPECT_EQ(list.Levels()->GetItem(0)->ListLevelProperties()->Format(),
            TdxRichEditNumberingFormat::Decimal);
}

TEST(DocxStylesTest, NumberingStylesAndStyleNumbering) {
  // The parts refer to each other: ListStyle uses num 1, while the second abstractNum links back
  // to ListStyle. Neither part can be fully resolved before the other has been read.
  const TDocxDocument doc = ReadStyled(
      "<w:style w:type='numbering' w:styleId='ListStyle'><w:name w:val='My List'/>"
      "<w:pPr><w:numPr><w:numId w:val='1'/></w:numPr></w:pPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='Numbered'><w:name w:val='Numbered'/>"
      "<w:pPr><w:numPr><w:ilvl w:val='1'/><w:numId w:val='1'/></w:numPr>"
      "<w:ind w:left='720' w:hanging='360'/></w:pPr></w:style>",
      NumberedParagraph("0", "0", "Numbered") +
          "<w:p><w:pPr><w:pStyle w:val='Numbered'/></w:pPr><w:r><w:t>y</w:t></w:r></w:p>",
      "<w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='0'><w:start w:val='2'/></w:lvl>"
      "</w:abstractNum>"
      "<w:abstractNum w:abstractNumId='2'><w:numStyleLink w:val='ListStyle'/>"
      "<w:lvl w:ilvl='0'><w:start w:val='7'/></w:lvl></w:abstractNum>"
      "<w:num w:numId='1'><w:abstractNumId w:val='1'/></w:num>");
  TdxDocumentModel& model = *doc.Model;
  // The linked definition keeps its default levels.
  TdxAbstractNumberingList& linked = *(*model.AbstractNumberingLists())[1];
  EXPECT_EQ(linked.NumberingStyleReferenceIndex(), 0);
  EXPECT_NE(linked.OwnLevels()->GetItem(0)->ListLevelProperties()->Start(), 7);
  EXPECT_EQ(model.NumberingListStyles()->GetItem(0)->NumberingListIndex(), 0);
  // Paragraph 1 has the style and no numPr, so its list comes from the style; paragraph 0 has the
  // same style with numId 0 on top.
  TdxParagraphStyle* numbered = ParagraphStyleAt(doc, doc.Paragraph(1)->ParagraphStyleIndex());
  EXPECT_EQ(numbered->GetNumberingListIndex(), 0);
  EXPECT_EQ(numbered->GetListLevelIndex(), 1);
  EXPECT_EQ(doc.Paragraph(1)->NumberingListIndex(), 0);
  // numId 0 takes the style's number away and its indents with it.
  EXPECT_LT(doc.Paragraph(0)->NumberingListIndex(), 0);
  // The style sets a left indent of 720 with 360 hanging, so a zero indent and no first line
  // indent show that both were cancelled.
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->LeftIndent(), 0);
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->FirstLineIndentType(),
            TdxRichEditParagraphFirstLineIndent::None);
}

} // namespace
} // namespace zendrel::test
