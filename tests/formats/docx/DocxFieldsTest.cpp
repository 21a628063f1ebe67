// Simple and complex fields and hyperlinks become the model's fields.
#include <gtest/gtest.h>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/formats/docx/DocxTestSupport.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Shared by the relation ReadFields adds and the one written by hand into the header's .rels part,
// so both links are of the same type.
const std::string DocxLinkType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// Both ends are inclusive. When ALast is below AFirst the loop does not run and the text is empty,
// which is how a field without a result reads as u"".
String RunsText(TdxPieceTable& APieceTable, int32_t AFirst, int32_t ALast) {
  String result;
  for (int32_t i = AFirst; i <= ALast; ++i)
    result += APieceTable.GetRunText(i);
  return result;
}

// The code interval starts at the run of the begin mark and ends at the run of the separator, so
// one run is dropped at either side. For begin, instruction, separate, "shown", end as runs 0 to
// 4, the interval is 0 to 2 and only run 1 is read.
String FieldCode(TdxPieceTable& APieceTable, int32_t AIndex) {
  TdxField* field = APieceTable.Fields()->GetItem(AIndex);
  return RunsText(APieceTable, field->Code().Start() + 1, field->Code().End() - 1);
}

// The result starts right after the separator, and its end is the run of the end mark, so only the
// last run is dropped. In the five-run example above it goes from 3 to 4 and run 3 is read.
String FieldResult(TdxPieceTable& APieceTable, int32_t AIndex) {
  TdxField* field = APieceTable.Fields()->GetItem(AIndex);
  return RunsText(APieceTable, field->Result().Start(), field->Result().End() - 1);
}

// Puts the content into a single paragraph. The package has the relation "link" whether or not the
// content uses it, so a test can write r:id='link' without building a package of its own. The
// space in the target is there to show that it reaches the field code unchanged.
TDocxDocument ReadFields(const std::string& AParagraphContent) {
  TDocxDocument doc = ReadDocx(DocxPackageBuilder()
                                   .Body("<w:p>" + AParagraphContent + "</w:p>")
                                   .Relation("link", DocxLinkType, "http://example.test/a b")
                                   .Build());
  // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and cannot
  // stand in a function that returns one. A test goes on with the document even when this fails.
  EXPECT_EQ(doc.Error, u"");
  return doc;
}

std::string DocxRun(const std::string& AContent) {
  return "<w:r>" + AContent + "</w:r>";
}

// AMore lands inside the tag right after the type's closing quote, so it must begin with a space,
// as " w:disableUpdate='1'" does.
std::string DocxFieldChar(const std::string& AType, const std::string& AMore = "") {
  return DocxRun("<w:fldChar w:fldCharType='" + AType + "'" + AMore + "/>");
}

TEST(DocxFieldsTest, SimpleAndComplexFields) {
  const TDocxDocument simple =
      ReadFields("<w:fldSimple w:instr=' SEQ x '><w:r><w:t>7</w:t></w:r></w:fldSimple>");
  ASSERT_EQ(simple.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(simple.Main(), 0), u" SEQ x ");
  const TDocxDocument complex =
      ReadFields(DocxFieldChar("begin", " w:disableUpdate='1'") +
                 DocxRun("<w:instrText xml:space='preserve'> DOCVARIABLE v </w:instrText>") +
                 DocxFieldChar("separate") + DocxRun("<w:t>shown</w:t>") + DocxFieldChar("end"));
  ASSERT_EQ(complex.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(complex.Main(), 0), u" DOCVARIABLE v ");
  EXPECT_EQ(FieldResult(complex.Main(), 0), u"shown");
  EXPECT_TRUE(complex.Main().Fields()->GetItem(0)->DisableUpdate());
  // With no separate character, everything up to the end is code. The field still counts as one,
  // and its result reads as empty.
  const TDocxDocument unseparated =
      ReadFields(DocxFieldChar("begin") + DocxRun("<w:instrText>DOCVARIABLE v</w:instrText>") +
                 DocxFieldChar("end"));
  ASSERT_EQ(unseparated.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(unseparated.Main(), 0), u"DOCVARIABLE v");
  EXPECT_EQ(FieldResult(unseparated.Main(), 0), u"");
}

// Regression: a result that keeps its formatting word by word (MERGEFORMAT)
// was left one run per word after the update, so that a date read as one
// run was saved as five and read back so; the update keeps the runs it read.
TEST(DocxFieldsTest, AnUpdatedResultKeepsTheRunsItWasReadIn) {
  // The whole date stands in one bold run, so the field's result is a single run before any
  // update.
  const TDocxDocument doc =
      ReadFields(DocxRun("<w:t xml:space='preserve'>Date: </w:t>") + DocxFieldChar("begin") +
                 DocxRun("<w:instrText xml:space='preserve'> DATE \\@ \"M/d/yyyy\" \\* MERGEFORMAT "
                         "</w:instrText>") +
                 DocxFieldChar("separate") + DocxRun("<w:rPr><w:b/></w:rPr><w:t>1/1/2014</w:t>") +
                 DocxFieldChar("end"));
  ASSERT_EQ(doc.Main().Fields()->Count(), 1);
  TdxField* field = doc.Main().Fields()->GetItem(0);
  // The end of the interval is exclusive, so a difference of 1 means one run. Only the number of
  // runs is checked: a DATE field that is updated takes the current date, so its text cannot be
  // fixed here. The text is printed on failure to show how it was split.
  EXPECT_EQ(field->Result().End() - field->Result().Start(), 1)
      << ToUtf8(FieldResult(doc.Main(), 0));
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(doc.Model.get(), options.get());
  MemoryStream package;
  exporter.Export(package);
  // The saved package is read again and the two models are compared as dumps, so a run split on
  // either way shows up as a difference.
  const TDocxDocument back = ReadDocx(package.Data());
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(DumpModel(*back.Model, true), DumpModel(*doc.Model, true));
}

TEST(DocxFieldsTest, HyperlinksAndNesting) {
  // The first link takes its target from the relation and encloses a simple field; the second has
  // only an anchor and a tooltip, which become the \l and \o switches. The unknown attribute must
  // not make the reading fail, as ReadFields expects an empty error.
  const TDocxDocument doc = ReadFields(
      "<w:hyperlink r:id='link' w:history='1' w:unknown='x'><w:r><w:t>out</w:t></w:r>"
      "<w:fldSimple w:instr='DOCVARIABLE v'><w:r><w:t>in</w:t></w:r></w:fldSimple>"
      "</w:hyperlink><w:hyperlink w:anchor='bm' w:tooltip='tip'><w:r><w:t>here</w:t></w:r>"
      "</w:hyperlink>");
  TdxPieceTable& main = doc.Main();
  ASSERT_EQ(main.Fields()->Count(), 3);
  // The inner field ends first.
  EXPECT_EQ(FieldCode(main, 1), u"HYPERLINK \"http://example.test/a b\"");
  // Fields are indexed in the order they end: the inner DOCVARIABLE is 0, the link around it 1 and
  // the second link 2. The link that encloses another field must be that field's parent.
  EXPECT_EQ(main.Fields()->GetItem(0)->Parent(), main.Fields()->GetItem(1));
  EXPECT_EQ(FieldCode(main, 2), u"HYPERLINK \\l \"bm\" \\o \"tip\"");
  EXPECT_EQ(FieldResult(main, 2), u"here");
  // With the hyperlink capability disabled through the callback, the element makes no field, but
  // the text inside it is still read.
  const TDocxDocument plain =
      ReadDocxBody("<w:p><w:hyperlink w:anchor='bm'><w:r><w:t>text</w:t></w:r></w:hyperlink></w:p>",
                   [](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
                     AModel.DocumentCapabilities()->SetHyperlinks(TdxDocumentCapability::Disabled);
                   });
  EXPECT_EQ(plain.Main().Fields()->Count(), 0);
  EXPECT_EQ(plain.Text(), u"text");
}

// Regressions: strays took the top of an empty stack, an unended begin
// left marks without a field.
TEST(DocxFieldsTest, StraysUnendedAndTooDeepFields) {
  // The leading separate and end have no open field to act on and are passed over. The begin after
  // them never ends, yet it becomes a field because no separator came: all that follows is its
  // code. A field left open after its separator is dropped instead, as the test of open fields
  // below shows.
  const TDocxDocument strays =
      ReadFields(DocxFieldChar("separate") + DocxFieldChar("end") + DocxRun("<w:t>a</w:t>") +
                 DocxFieldChar("begin") + DocxRun("<w:instrText>DOCVARIABLE v</w:instrText>"));
  ASSERT_EQ(strays.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(strays.Main(), 0), u"DOCVARIABLE v");
  // An instruction outside any field, alone or left over by a field whose
  // marks are tracked deletions, is code nothing runs: it is not text.
  const std::string deletedField =
      "<w:del w:id='1'>" + DocxFieldChar("begin") +
      DocxRun("<w:delInstrText> NOTEREF r </w:delInstrText>") + "</w:del>" +
      DocxRun("<w:instrText> \\* MERGEFORMAT </w:instrText>") + "<w:del w:id='2'>" +
      DocxFieldChar("separate") + DocxRun("<w:delText>1</w:delText>") + DocxFieldChar("end") +
      "</w:del>";
  for (const std::string& content : {DocxRun("<w:instrText> PAGE </w:instrText>"), deletedField}) {
    // The "a" and "b" around the content prove that ordinary text is still read on both sides of
    // the stray instruction.
    const TDocxDocument left =
        ReadFields(DocxRun("<w:t>a</w:t>") + content + DocxRun("<w:t>b</w:t>"));
    EXPECT_EQ(left.Text(), u"ab") << content;
    EXPECT_EQ(left.Main().Fields()->Count(), 0);
  }
  // Regression: too deep a field named only the field character it stood in.
  std::string deep;
  // The bound is inclusive, so the string holds one begin more than the limit: with a limit of 3
  // it would hold 4.
  for (size_t i = 0; i <= ReaderLimits::DocxFieldDepth; ++i)
    deep += DocxFieldChar("begin");
  // Read through ReadDocxBody, since ReadFields expects that there is no error.
  EXPECT_EQ(ReadDocxBody("<w:p>" + deep + "</w:p>").Error,
            u"Invalid OpenXml file: word/document.xml is damaged (fields are nested more than " +
                IntToStr(static_cast<int64_t>(ReaderLimits::DocxFieldDepth)) + u" levels deep)");
}

// Regression: a field whose end never came held the rest of its story as
// its result, and its update at load replaced all that text with its value
// (a page number). Its result now stays as ordinary text, the field going,
// and the user hears of it; the paragraph that held the field's end mark
// after the story's last one stays, empty. A field whose result runs over paragraphs to
// its end keeps its result at load. Either way the text survives saving
// and reading again.
TEST(DocxFieldsTest, TheTextOfAFieldLeftOpenOrOverParagraphsSurvivesSaves) {
  // Deliberately has no end mark. A case either leaves it open or adds the end character later in
  // its body.
  const std::string page = DocxFieldChar("begin") + DocxRun("<w:instrText>PAGE</w:instrText>") +
                           DocxFieldChar("separate") + DocxRun("<w:t>7</w:t>");
  const auto paragraph = [](const std::string& AContent) { return "<w:p>" + AContent + "</w:p>"; };
  const std::string before = DocxRun("<w:t xml:space='preserve'>Before </w:t>");
  // Text is what Shown gives, with a bar after each paragraph. Two paragraphs with an ended field
  // give two bars, as in "Before 7|After tail|"; a field left open adds one more bar for the empty
  // paragraph that is kept.
  const struct {
    const char* Name;
    std::string Body;
    const char* Text;
    int32_t Fields;
    bool Warned;
  } cases[] = {
      {"never ended, over paragraphs",
       paragraph(before + page) + paragraph(DocxRun("<w:t>After one</w:t>")) +
           paragraph(DocxRun("<w:t>After two</w:t>")),
       "Before 7|After one|After two||", 0, true},
      {"never ended, within its paragraph",
       paragraph(before + page + DocxRun("<w:t xml:space='preserve'> and more</w:t>")),
       "Before 7 and more||", 0, true},
      {"ended, over paragraphs",
       paragraph(before + page) + paragraph(DocxRun("<w:t>After</w:t>") + DocxFieldChar("end") +
                                            DocxRun("<w:t xml:space='preserve'> tail</w:t>")),
       "Before 7|After tail|", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocxDocument doc = ReadDocxBody(c.Body);
    ASSERT_EQ(doc.Error, u"");
    EXPECT_EQ(Shown(&doc.Main()), c.Text);
    EXPECT_EQ(doc.Main().Fields()->Count(), c.Fields);
    // The outcome of the comparison is itself compared with Warned, so one check serves the cases
    // with the warning and the one without.
    EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning() ==
                  u"A field that was never closed was left out: the text of its result is kept.",
              c.Warned)
        << ToUtf8(doc.Model->InternalAPI()->LoadWarning());
    // The second round saves what the first one read back, so a loss or an extra paragraph that
    // appears only on a repeated save is found too. No warning may come back, since the saved
    // package no longer holds an open field.
    for (int32_t round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
          Construct<TdxOpenXmlDocumentExporterOptions>();
      TdxOpenXmlExporter exporter(doc.Model.get(), options.get());
      MemoryStream package;
      exporter.Export(package);
      TDocxDocument back = ReadDocx(package.Data());
      ASSERT_EQ(back.Error, u"");
      EXPECT_EQ(Shown(&back.Main()), c.Text);
      EXPECT_EQ(back.Main().Fields()->Count(), c.Fields);
      EXPECT_EQ(back.Model->InternalAPI()->LoadWarning(), u"");
      // The document just read becomes the source of the next round, which is why doc is not
      // const.
      doc = std::move(back);
    }
  }
}

TEST(DocxFieldsTest, CheckBoxesShowTheirStateAndAreWrittenAsTheirData) {
  // AState is placed inside the w:checkBox element, so a case can give a default, a checked
  // element, both or neither. No result text is written, so a box found in the result was put
  // there by the reader.
  const auto checkBox = [](const std::string& AState, bool ASeparate = true) {
    return DocxRun("<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Check1'/>"
                   "<w:enabled/><w:checkBox><w:sizeAuto/>" +
                   AState + "</w:checkBox></w:ffData></w:fldChar>") +
           DocxRun("<w:instrText xml:space='preserve'> FORMCHECKBOX </w:instrText>") +
           (ASeparate ? DocxFieldChar("separate") : "") + DocxFieldChar("end");
  };
  // U+2610 is the empty box and U+2612 the crossed one. A w:checked element wins over w:default,
  // so default 1 with checked 0 is unchecked; w:checked without a value means checked; with
  // neither, the box is unchecked.
  const struct {
    const char* Name;
    std::string Content;
    const char16_t* Result;
  } cases[] = {
      {"unchecked", checkBox("<w:default w:val='0'/>"), u"\u2610"},
      {"checked by default", checkBox("<w:default w:val='1'/>"), u"\u2612"},
      {"unchecked over the default", checkBox("<w:default w:val='1'/><w:checked w:val='0'/>"),
       u"\u2610"},
      {"checked without a value", checkBox("<w:default w:val='0'/><w:checked/>"), u"\u2612"},
      {"no state, no separator", checkBox("", false), u"\u2610"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocxDocument doc = ReadFields(c.Content);
    ASSERT_EQ(doc.Main().Fields()->Count(), 1);
    EXPECT_EQ(FieldCode(doc.Main(), 0), u" FORMCHECKBOX ");
    EXPECT_EQ(FieldResult(doc.Main(), 0), c.Result);
    // Written back as the data's default, with an empty result.
    const std::string xml = WriteDocumentXml(*doc.Model);
    // Comparing with a string_view compares the characters; two plain pointers would be compared
    // as addresses.
    const bool checked = c.Result == std::u16string_view(u"\u2612");
    // The state shown is what gets written, whichever element it came from: the case with default
    // 1 and checked 0 is saved with a default of 0. The search relies on the writer's exact form,
    // with double quotes and a space before the slash.
    EXPECT_NE(xml.find(std::string("<w:default w:val=\"") + (checked ? "1" : "0") + "\" />"),
              std::string::npos);
    EXPECT_EQ(xml.find(checked ? "\u2612" : "\u2610"), std::string::npos);
  }
  // The same empty result in a field that is not FORMCHECKBOX must stay empty.
  const TDocxDocument plain =
      ReadFields(DocxFieldChar("begin") + DocxRun("<w:instrText> FORMTEXT </w:instrText>") +
                 DocxFieldChar("separate") + DocxFieldChar("end"));
  EXPECT_EQ(FieldResult(plain.Main(), 0), u"") << "only a check box shows a box";
}

TEST(DocxFieldsTest, AHeaderHyperlinkUsesTheHeaderRelationships) {
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p/><w:sectPr><w:headerReference r:id='h'/></w:sectPr>")
          .Relation("h",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header",
                    "header1.xml")
          .Relation("link", DocxLinkType, "http://document.test/")
          .Part("word/header1.xml", std::string("<w:hdr ") + DocxWordNamespaces +
                                        "><w:p><w:hyperlink r:id='link'><w:r><w:t>h</w:t></w:r>"
                                        "</w:hyperlink></w:p></w:hdr>")
          .Part("word/_rels/header1.xml.rels",
                "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/"
                "relationships'><Relationship Id='link' Type='" +
                    DocxLinkType +
                    "' Target='http://header.test/' TargetMode='External'/>"
                    "</Relationships>")
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  // The header reference has no w:type, and the header is expected as the one for odd pages. The
  // pointer belongs to the model, so doc must outlive it.
  auto* header = static_cast<TdxPieceTable*>(
      doc.Model->Sections()->First()->InnerOddPageHeader()->PieceTable());
  ASSERT_EQ(header->Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(*header, 0), u"HYPERLINK \"http://header.test/\"");
}

} // namespace
} // namespace zendrel::test
