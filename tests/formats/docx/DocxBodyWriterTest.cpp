// The body as the DOCX writer writes it: paragraphs, runs, text, breaks,
// fields, permissions, run and paragraph properties, and what the reader
// makes of it again.
#include <gtest/gtest.h>

#include "engine/fields/Field.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/Paragraph.h"
#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipUtils.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Puts text, fields and properties into a model, by reading a DOCX body or by editing, and
// compares the XML written from it character for character. Bodies that the reader can produce are
// read, written and, where nothing is lost, read again to compare the two models; the other tests
// set values directly on a model from ModelWithText. This constant is the section that closes a
// written body. BodyOf keeps it in the text to compare, while BodyContentOf leaves it out, so the
// expected strings differ by it.
const char* const DefaultSection =
    "<w:sectPr><w:type w:val=\"nextPage\" /><w:pgMar w:left=\"1700\" w:right=\"850\" "
    "w:top=\"1133\" w:bottom=\"1133\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\" "
    "/></w:sectPr>";

// A model with one paragraph of AText, through the editing operations.
std::unique_ptr<TdxDocumentModel> ModelWithText(const String& AText) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, AText, true);
  return model;
}

// Reaches the run that holds the inserted text. It relies on the model having been filled with
// text of one formatting, as ModelWithText does.
TdxTextRunBase* FirstRun(TdxDocumentModel& AModel) {
  return AModel.MainPieceTable()->Runs()->GetItem(0);
}

TEST(DocxBodyWriterTest, BodiesWriteAsTheReaderReadThem) {
  struct TCase {
    const char* Body;
    const char* Expected;
    // Cleared for a case whose output differs in value from its input, since the model read back
    // then cannot equal the first one.
    bool RoundTrip = true;
  };
  // The expected side shows what the writer settles by itself. Children of w:rPr and w:pPr come in
  // a fixed order whatever the input's, and tab stops by position. xml:space appears for a space
  // at either end or a double one, but not for "a b". A switch given as 0 is kept for bold and
  // strike, while pageBreakBefore with 0 disappears. One bottom border brings the other three
  // along as "none". A tab stop at 40000 is limited to 31680.
  const TCase cases[] = {
      {"<w:p><w:r><w:t>a b</w:t></w:r></w:p>", "<w:p><w:r><w:t>a b</w:t></w:r></w:p>"},
      {"<w:p><w:r><w:t xml:space='preserve'> a</w:t></w:r></w:p>",
       "<w:p><w:r><w:t xml:space=\"preserve\"> a</w:t></w:r></w:p>"},
      {"<w:p><w:r><w:t xml:space='preserve'>a </w:t></w:r></w:p>",
       "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r></w:p>"},
      {"<w:p><w:r><w:t xml:space='preserve'>a  b &amp; &lt;c&gt;</w:t></w:r></w:p>",
       "<w:p><w:r><w:t xml:space=\"preserve\">a  b &amp; &lt;c&gt;</w:t></w:r></w:p>"},
      {"<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>",
       "<w:p><w:r><w:t>a</w:t><w:tab /><w:t>b</w:t></w:r></w:p>"},
      {"<w:p><w:r><w:br w:type='page'/></w:r><w:r><w:rPr><w:b/></w:rPr><w:tab/></w:r></w:p>",
       "<w:p><w:r><w:br w:type=\"page\" /></w:r><w:r><w:rPr><w:b w:val=\"1\" /></w:rPr><w:tab "
       "/></w:r></w:p>"},
      {"<w:p><w:r><w:rPr><w:b w:val='0'/><w:i/><w:strike w:val='0'/><w:u w:val='words'/>"
       "<w:sz w:val='30'/><w:color w:val='FF0000'/><w:vertAlign w:val='subscript'/></w:rPr>"
       "<w:t>x</w:t></w:r></w:p>",
       "<w:p><w:r><w:rPr><w:b w:val=\"0\" /><w:i w:val=\"1\" /><w:strike w:val=\"0\" /><w:color "
       "w:val=\"FF0000\" /><w:sz w:val=\"30\" /><w:u w:val=\"words\" /><w:vertAlign "
       "w:val=\"subscript\" /></w:rPr><w:t>x</w:t></w:r></w:p>"},
      // Regression: hidden runs were left out of the file.
      {"<w:p><w:r><w:rPr><w:rFonts w:ascii='ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ'/>"
       "<w:dstrike/><w:caps/><w:vanish/><w:noProof/></w:rPr><w:t>x</w:t></w:r></w:p>",
       "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"ABCDEFGHIJABCDEFGHIJABCDEFGHIJA\" "
       "w:hAnsi=\"ABCDEFGHIJABCDEFGHIJABCDEFGHIJA\" /><w:caps w:val=\"1\" /><w:dstrike "
       "w:val=\"1\" /><w:noProof w:val=\"1\" /><w:vanish w:val=\"1\" "
       "/></w:rPr><w:t>x</w:t></w:r></w:p>",
       false}, // font names are cut to 31 characters
      {"<w:p><w:pPr><w:keepNext/><w:pageBreakBefore w:val='0'/><w:tabs><w:tab w:val='center' "
       "w:pos='40000' w:leader='dot'/><w:tab w:val='clear' w:pos='720'/></w:tabs>"
       "<w:spacing w:line='276' w:lineRule='auto'/><w:outlineLvl w:val='0'/><w:jc "
       "w:val='both'/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       "<w:p><w:pPr><w:keepNext w:val=\"1\" /><w:tabs><w:tab w:val=\"clear\" w:pos=\"720\" "
       "w:leader=\"none\" /><w:tab w:val=\"center\" w:pos=\"31680\" w:leader=\"dot\" "
       "/></w:tabs><w:spacing w:lineRule=\"auto\" w:line=\"276\" w:beforeAutospacing=\"0\" "
       "w:afterAutospacing=\"0\" /><w:jc w:val=\"both\" /><w:outlineLvl w:val=\"0\" "
       "/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       false}, // the tab stop is kept within the format's range
      {"<w:p><w:pPr><w:pBdr><w:bottom w:val='single' w:sz='6' w:space='1' "
       "w:color='FF0000'/></w:pBdr><w:shd w:val='clear' w:fill='00FF00'/><w:ind w:left='720' "
       "w:hanging='360'/><w:spacing w:line='360' w:lineRule='exact' "
       "w:before='120'/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       "<w:p><w:pPr><w:pBdr><w:top w:val=\"none\" w:sz=\"0\" w:space=\"0\" w:shadow=\"0\" "
       "w:frame=\"0\" w:color=\"auto\" /><w:left w:val=\"none\" w:sz=\"0\" w:space=\"0\" "
       "w:shadow=\"0\" w:frame=\"0\" w:color=\"auto\" /><w:bottom w:val=\"single\" w:sz=\"6\" "
       "w:space=\"1\" w:shadow=\"0\" w:frame=\"0\" w:color=\"FF0000\" /><w:right w:val=\"none\" "
       "w:sz=\"0\" w:space=\"0\" w:shadow=\"0\" w:frame=\"0\" w:color=\"auto\" /></w:pBdr><w:shd "
       "w:val=\"clear\" w:fill=\"00FF00\" /><w:spacing w:lineRule=\"exact\" w:line=\"360\" "
       "w:before=\"120\" w:beforeAutospacing=\"0\" w:afterAutospacing=\"0\" /><w:ind "
       "w:hanging=\"360\" w:left=\"720\" /></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"},
      // Regression: a frame placed at X was written with the default's
      // xAlign="left" and yAlign="inline" (the peer then drew it in the
      // text), and its distance from the text was dropped.
      {"<w:p><w:pPr><w:framePr w:hSpace='180' w:wrap='around' w:vAnchor='text' w:hAnchor='text' "
       "w:x='1440' w:y='1'/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       "<w:p><w:pPr><w:framePr w:hSpace=\"180\" w:wrap=\"around\" w:vAnchor=\"text\" "
       "w:hAnchor=\"text\" w:x=\"1440\" w:y=\"1\" /></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"},
      // Ids count from 0 in the order the starts are written; each end
      // repeats its start's id.
      {"<w:p><w:permStart w:id='7' w:edGrp='editors'/><w:r><w:t>a</w:t></w:r><w:permStart "
       "w:id='8' w:ed='bob'/><w:r><w:t>b</w:t></w:r><w:permEnd w:id='7'/><w:r><w:t>c</w:t></w:r>"
       "<w:permEnd w:id='8'/></w:p>",
       "<w:p><w:permStart w:id=\"0\" w:edGrp=\"editors\" /><w:r><w:t>a</w:t></w:r><w:permStart "
       "w:id=\"1\" w:ed=\"bob\" /><w:r><w:t>b</w:t></w:r><w:permEnd w:id=\"0\" "
       "/><w:r><w:t>c</w:t></w:r><w:permEnd w:id=\"1\" /></w:p>"},
  };
  for (const TCase& c : cases) {
    const TDocxDocument doc = ReadDocxBody(c.Body);
    // Ends the whole test and not just this case, since there would be no usable model to write.
    ASSERT_EQ(doc.Error, u"") << c.Body;
    const std::string xml = WriteDocumentXml(*doc.Model);
    EXPECT_EQ(BodyOf(xml), std::string(c.Expected) + DefaultSection) << c.Body;
    // Checks the whole part, of which the comparison above covered the body alone.
    ExpectWellFormed(xml);
    if (!c.RoundTrip)
      continue;
    const TDocxDocument back = ReadBack(xml);
    ASSERT_EQ(back.Error, u"") << c.Body;
    // Comparing dumps of the models catches a property that is written in the expected form but
    // read back differently.
    EXPECT_EQ(DumpModel(*back.Model, true), DumpModel(*doc.Model, true)) << c.Body;
  }
}

TEST(DocxBodyWriterTest, TextTheWriterWouldRefuseIsDropped) {
  // Regression: a control character, a lone surrogate or U+FFFF in the text
  // failed the whole save.
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(
      String(u"a\u0001b") + Char(0xD800) + u"c" + Char(0xDC00) + Char(0xFFFF) + u"\U0001F600");
  // The lone surrogates D800 and DC00 go, while the proper pair at the end stays and comes out as
  // the four UTF-8 bytes of U+1F600.
  EXPECT_EQ(BodyContentOf(WriteDocumentXml(*model)),
            "<w:p><w:r><w:t>abc\xF0\x9F\x98\x80</w:t></w:r></w:p>");
  // Dropping the whole text leaves the run itself in place, written as an empty element.
  model = ModelWithText(String(1, Char(0x0001)));
  EXPECT_EQ(BodyContentOf(WriteDocumentXml(*model)), "<w:p><w:r /></w:p>");
}

// Text with nothing to drop is written as it is, without a copy; anything
// else goes as the characters the writer keeps.
TEST(DocxBodyWriterTest, TextIsCopiedOnlyWhenSomethingIsDropped) {
  // Together they are the pair for U+1F600. The cases below also use them alone, doubled and in
  // the wrong order.
  const Char high = 0xD83D;
  const Char low = 0xDE00;
  // Nothing is dropped from the plain text, the proper pair, or U+E000 with U+FFFD, which lie on
  // the allowed side of the gaps. From a high, high, low sequence one unit goes: the first high
  // has no partner, and the other two form a pair.
  const String cases[] = {
      u"plain text",
      String(u"a") + high + low + u"b",
      String(u"a") + high,
      String(1, low) + u"a",
      String(u"a") + high + high + low,
      String(u"a") + low + high,
      String(u"\uE000\uFFFD"),
      String(u"a") + Char(0xFFFE),
      String(u"a") + Char(0xFFFF) + u"b",
      u"a\u001Fb",
  };
  for (const String& text : cases) {
    // The returned view may point into this string or into the text itself, so both have to live
    // as long as the view is used.
    String storage;
    const StringView valid = TdxWordProcessingMLBaseExporter::ValidXmlText(text, storage);
    EXPECT_EQ(String(valid), TdxWordProcessingMLBaseExporter::RemoveInvalidXmlChars(text));
    // Dropping shortens the text, so equal sizes mean that nothing was dropped, and exactly then
    // must the view point at the original. For "a" with a lone high surrogate the sizes are 1 and
    // 2, and the data has to lie elsewhere.
    EXPECT_EQ(valid.data() == text.data(), valid.size() == text.size());
  }
}

// Attributes without prefix or namespace, as the drawing parts write them.
TEST(DocxBodyWriterTest, PlainAttributesTakeNumbersAndSwitches) {
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
  const std::string xml =
      WritePart(*model, [](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
        // The attribute methods of the exporter take no writer; they write to the one set here, so
        // it must be the writer on which the element is opened.
        AExporter.SetDocumentContentWriter(&AWriter);
        AWriter.WriteStartElement(u"e");
        AExporter.WriteIntAttr(u"n", -12);
        AExporter.WriteBoolAttr(u"on", true);
        AExporter.WriteBoolAttr(u"off", false);
        AWriter.WriteEndElement();
      });
  // A false switch is written as "0" and not left out.
  EXPECT_NE(xml.find("<e n=\"-12\" on=\"1\" off=\"0\" />"), std::string::npos) << xml;
}

TEST(DocxBodyWriterTest, FontNamesAreCutAtWholeCodePoints) {
  // Regression: a name cut at 31 units inside a surrogate pair failed the
  // save.
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
  // The 30 letters put the emoji's two units at places 31 and 32, so the limit of 31 falls between
  // them. The cut has to step back to 30.
  String name(30, u'F');
  name += u"\U0001F600tail";
  FirstRun(*model)->CharacterProperties()->SetFontName(name);
  const std::string body = BodyContentOf(WriteDocumentXml(*model));
  // The closing quote is part of the search, which makes it fail if half a pair or a part of the
  // tail is left behind the letters.
  EXPECT_NE(body.find("w:ascii=\"" + std::string(30, 'F') + "\""), std::string::npos) << body;
}

TEST(DocxBodyWriterTest, RunPropertiesTheReaderCannotSet) {
  struct TCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture and must get at the
    // model through their argument.
    void (*Change)(TdxDocumentModel&);
    const char* RunProperties;
  };
  const TCase cases[] = {
      {"a character style alone",
       [](TdxDocumentModel& AModel) { FirstRun(AModel)->SetCharacterStyleIndex(2); },
       "<w:rPr><w:rStyle w:val=\"C2\" /></w:rPr>"},
      {"underline without a keyword",
       [](TdxDocumentModel& AModel) {
         // This underline type has no keyword of its own in the output and falls back to "single".
         FirstRun(AModel)->CharacterProperties()->SetFontUnderlineType(
             TdxRichEditUnderlineType::DashSmallGap);
       },
       "<w:rPr><w:u w:val=\"single\" /></w:rPr>"},
      {"empty background",
       [](TdxDocumentModel& AModel) { FirstRun(AModel)->CharacterProperties()->SetBackColor(0); },
       "<w:rPr><w:shd w:val=\"nil\" w:fill=\"auto\" /></w:rPr>"},
      {"transparent background",
       [](TdxDocumentModel& AModel) {
         // The same value has different effects: as a background it writes no w:shd, as a text
         // colour it writes "auto". A background of 0, in the case above, does write a w:shd, with
         // "nil".
         FirstRun(AModel)->CharacterProperties()->SetBackColor(0x00FFFFFF);
         FirstRun(AModel)->CharacterProperties()->SetForeColor(0x00FFFFFF);
       },
       "<w:rPr><w:color w:val=\"auto\" /></w:rPr>"},
      {"underline colour alone",
       [](TdxDocumentModel& AModel) {
         // The expected string is empty: a colour without an underline must not even leave an
         // empty w:rPr behind.
         FirstRun(AModel)->CharacterProperties()->SetUnderlineColor(0);
       },
       ""},
  };
  for (const TCase& c : cases) {
    // A new model for each case, with its change inside one update, so that no property carries
    // over to the next.
    std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
    model->BeginUpdate();
    c.Change(*model);
    model->EndUpdate();
    EXPECT_EQ(BodyContentOf(WriteDocumentXml(*model)),
              std::string("<w:p><w:r>") + c.RunProperties + "<w:t>x</w:t></w:r></w:p>")
        << c.Name;
  }
}

TEST(DocxBodyWriterTest, ParagraphPropertiesTheReaderCannotSet) {
  struct TCase {
    const char* Name;
    void (*Change)(TdxParagraph&);
    const char* ParagraphProperties;
  };
  // The element w:pPr is written as soon as the paragraph has a property of its own, even if that
  // property has no output: outline level 10 leaves it empty. First line None is written as an
  // explicit zero indent.
  const TCase cases[] = {
      {"multiple 1.15",
       [](TdxParagraph& AParagraph) {
         AParagraph.ParagraphProperties()->SetLineSpacingType(
             TdxRichEditParagraphLineSpacing::Multiple);
         // A multiple is written in 240ths of a line: 1.15 * 240 = 276. The float 1.15f lies
         // slightly below 1.15, so simply cutting off the exact product would give 275.
         AParagraph.ParagraphProperties()->SetLineSpacing(1.15f);
       },
       "<w:pPr><w:spacing w:lineRule=\"auto\" w:line=\"276\" /></w:pPr>"},
      {"outline level 10",
       [](TdxParagraph& AParagraph) { AParagraph.ParagraphProperties()->SetOutlineLevel(10); },
       "<w:pPr />"},
      {"first line None",
       [](TdxParagraph& AParagraph) {
         AParagraph.ParagraphProperties()->SetFirstLineIndentType(
             TdxRichEditParagraphFirstLineIndent::None);
       },
       "<w:pPr><w:ind w:firstLine=\"0\" /></w:pPr>"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
    model->BeginUpdate();
    // The cast is not checked at run time; it relies on paragraph 0 being a TdxParagraph.
    c.Change(*static_cast<TdxParagraph*>(model->MainPieceTable()->Paragraphs()->GetItem(0)));
    model->EndUpdate();
    EXPECT_EQ(BodyContentOf(WriteDocumentXml(*model)),
              std::string("<w:p>") + c.ParagraphProperties + "<w:r><w:t>x</w:t></w:r></w:p>")
        << c.Name;
  }
}

TEST(DocxBodyWriterTest, NumberingReferences) {
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
  auto* paragraph = static_cast<TdxParagraph*>(model->MainPieceTable()->Paragraphs()->GetItem(0));
  model->BeginUpdate();
  // This negative index refers to no list. It still has to be written, as level 0 of numId 0,
  // which in WordprocessingML takes a paragraph out of any numbering.
  paragraph->SetNumberingListIndex(-2);
  model->EndUpdate();
  const std::string xml =
      WritePart(*model, [&](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
        // Calls the numbering export alone inside a root element, which supplies the declaration
        // and the w namespace. That is why w:numPr stands directly in w:p here, without a w:pPr
        // around it.
        AExporter.WriteRootElement(AWriter, u"p",
                                   [&] { AExporter.ExportParagraphNumbering(paragraph); });
      });
  EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"utf-8\"?><w:p "
                 "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<w:numPr><w:ilvl w:val=\"0\" /><w:numId w:val=\"0\" /></w:numPr></w:p>");
}

TEST(DocxBodyWriterTest, FieldsWriteTheirCharacters) {
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"DATE today");
  // The ten characters are divided into the code "DATE " and the result "today", five each. The
  // code keeps its trailing space, so its w:instrText needs xml:space.
  TdxField* field = model->MainPieceTable()->CreateFieldWithResult(0, 5, 5, true);
  // Shows up on the begin character and not on the separate or end one.
  field->SetDisableUpdate(true);
  const std::string xml = WriteDocumentXml(*model);
  EXPECT_EQ(BodyContentOf(xml),
            "<w:p><w:r><w:fldChar w:fldCharType=\"begin\" w:disableUpdate=\"1\" /></w:r>"
            "<w:r><w:instrText xml:space=\"preserve\">DATE </w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\" /></w:r><w:r><w:t>today</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\" /></w:r></w:p>");
  ExpectWellFormed(xml);
}

TEST(DocxBodyWriterTest, CompressedContentNeedsAPackage) {
  std::unique_ptr<TdxDocumentModel> model = ModelWithText(u"x");
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  // The exporter is given plain pointers, so the model and the options are declared before it and
  // outlive it.
  TdxOpenXmlExporter exporter(model.get(), options.get());
  // Export has not run, so there is no package to take the part. The empty callback rules out the
  // content as the cause.
  EXPECT_THROW(exporter.CreateCompressedXmlContent([](TdxXmlWriter&) {}), Exception);
  // A failing part gives its error and leaves nothing behind.
  EXPECT_THROW(exporter.CreateXmlContent([](TdxXmlWriter& AWriter) {
    AWriter.WriteStartElement(u"a");
    AWriter.WriteString(u"\u0001");
  }),
               EdxXmlArgumentException);
}

} // namespace
} // namespace zendrel::test
