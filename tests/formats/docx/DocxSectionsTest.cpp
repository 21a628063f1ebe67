// Section properties, the header and footer parts they name, and the
// notes parts with their references and properties.
#include <gtest/gtest.h>

#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// Reads small DOCX packages built in memory and checks what the importer puts into the model for
// sections, headers, footers and notes. ReadSection covers properties of a single section, and the
// header and note tests assemble whole packages in which relation ids tie references in the body
// to their parts. The results are read back through the section's holders and through the piece
// table that each header, footer or note has for its own text. Measurements are compared in model
// units, converted by the document under test.
const std::string DocxHeaderType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
const std::string DocxFooterType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

// The cast is unchecked, so the argument has to be a TdxPieceTable. The range ends at the story's
// last paragraph mark, which is therefore not in the result: a single paragraph gives "odd", and
// two give "ab\r\nc".
String StoryText(TdxCustomPieceTable* APieceTable) {
  auto* pieceTable = static_cast<TdxPieceTable*>(APieceTable);
  using P = TdxDocumentModelPosition;
  return pieceTable->GetPlainText(
      P::DocumentModelPositionFromLogPosition(pieceTable, 0),
      P::DocumentModelPositionFromLogPosition(pieceTable, pieceTable->DocumentEndLogPosition()));
}

// Uses EXPECT because the ASSERT macros need a function that returns void. The reference points
// into the document's model, so callers keep the document in a local variable for as long as they
// use the section.
TdxSection& OnlySection(const TDocxDocument& ADoc) {
  EXPECT_EQ(ADoc.Error, u"");
  EXPECT_EQ(ADoc.Model->Sections()->Count(), 1);
  return *ADoc.Model->Sections()->First();
}

// The properties stand at the end of the body, after the one paragraph, so they describe the last
// section, which here is the only one.
TDocxDocument ReadSection(const std::string& ASectionProperties) {
  return ReadDocxBody("<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr>" + ASectionProperties +
                      "</w:sectPr>");
}

// Converts with the document's own converter, so the expected values hold whatever unit the model
// counts in.
int32_t SectionTwips(const TDocxDocument& ADoc, int32_t AValue) {
  return ADoc.Model->UnitConverter()->TwipsToModelUnits(AValue);
}

TEST(DocxSectionsTest, PageAndMargins) {
  // No paper code is given, so the kind has to come from the size: 12240 by 15840 twips is 8.5 by
  // 11 inches at 1440 to the inch. The negative top margin has to keep its sign.
  const TDocxDocument letter =
      ReadSection("<w:pgSz w:w='12240' w:h='15840'/><w:pgMar w:left='1000' w:top='-720'/>");
  TdxSection& section = OnlySection(letter);
  EXPECT_EQ(section.Page()->PaperKind(), TdxRichEditPaperKind::Letter);
  EXPECT_FALSE(section.Page()->Landscape());
  EXPECT_EQ(section.Page()->Width(), SectionTwips(letter, 12240));
  EXPECT_EQ(section.Margins()->Left(), SectionTwips(letter, 1000));
  EXPECT_EQ(section.Margins()->Top(), SectionTwips(letter, -720));
  // The reverse case has a code and an orientation but no size. The dimensions have to follow from
  // the A4 kind and be turned for landscape, which is why the width must exceed the height.
  const TDocxDocument a4 = ReadSection("<w:pgSz w:orient='landscape' w:code='9'/>");
  TdxSection& turned = OnlySection(a4);
  EXPECT_EQ(turned.Page()->PaperKind(), TdxRichEditPaperKind::A4);
  EXPECT_TRUE(turned.Page()->Landscape());
  EXPECT_GT(turned.Page()->Width(), turned.Page()->Height());
}

TEST(DocxSectionsTest, NumberingColumnsAndFirstPage) {
  // The second page numbering element replaces the first as a whole instead of adding to it: it
  // names no format, so upperRoman is lost and the format is Decimal again. Its start of 3 also
  // turns continued numbering off.
  const TDocxDocument doc =
      ReadSection("<w:pgNumType w:fmt='upperRoman'/><w:pgNumType w:start='3'/>"
                  "<w:lnNumType w:countBy='5'/><w:titlePg/>"
                  "<w:cols w:num='2' w:equalWidth='0'><w:col w:w='4000' w:space='720'/>"
                  "<w:col w:w='0'/><w:col w:w='5000'/></w:cols>");
  TdxSection& section = OnlySection(doc);
  EXPECT_EQ(section.PageNumbering()->NumberingFormat(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(section.PageNumbering()->FirstPageNumber(), 3);
  EXPECT_FALSE(section.PageNumbering()->ContinueNumbering());
  // Only countBy is in the file, so the start of 1, the distance of 0 and the restart on a new
  // page are the values used for absent attributes.
  EXPECT_EQ(section.LineNumbering()->StartingLineNumber(), 1);
  EXPECT_EQ(section.LineNumbering()->Step(), 5);
  EXPECT_EQ(section.LineNumbering()->Distance(), 0);
  EXPECT_EQ(section.LineNumbering()->NumberingRestartType(),
            TdxRichEditLineNumberingRestart::NewPage);
  EXPECT_TRUE(section.GeneralSettings()->DifferentFirstPage());
  EXPECT_FALSE(section.Columns()->EqualWidthColumns());
  const std::unique_ptr<TdxColumnInfoCollection> columns = section.Columns()->GetColumns();
  // Three columns are listed, but the one with zero width is skipped, so the 5000 twip column
  // moves up to index 1. It has no space attribute, and its space reads as 0.
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ((*columns)[0]->Width(), SectionTwips(doc, 4000));
  EXPECT_EQ((*columns)[0]->Space(), SectionTwips(doc, 720));
  EXPECT_EQ((*columns)[1]->Width(), SectionTwips(doc, 5000));
  EXPECT_EQ((*columns)[1]->Space(), 0);
  // Without an equalWidth attribute the columns count as equally wide. A title page element with
  // the value 0 switches the flag off, whereas the bare element above switches it on.
  const TDocxDocument three = ReadSection("<w:cols w:num='3'/><w:titlePg w:val='0'/>");
  EXPECT_TRUE(OnlySection(three).Columns()->EqualWidthColumns());
  EXPECT_EQ(OnlySection(three).Columns()->ColumnCount(), 3);
  EXPECT_FALSE(OnlySection(three).GeneralSettings()->DifferentFirstPage());
  // Regression: a column count layout cannot hold failed the load.
  const TDocxDocument huge = ReadSection("<w:cols w:num='2147483647'/>");
  // The oversized count is not cut down to some maximum; the section falls back to a single
  // column.
  EXPECT_EQ(OnlySection(huge).Columns()->ColumnCount(), 1);
}

TEST(DocxSectionsTest, SectionBreaksEndSections) {
  // Properties inside a paragraph describe the section which that paragraph ends, and those at the
  // end of the body describe the last section. So 500 belongs to "one" and 900 to "two". The type
  // follows the margins here and is still read.
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:pPr><w:sectPr><w:pgMar w:left='500'/><w:type w:val='continuous'/></w:sectPr>"
      "</w:pPr><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>"
      "<w:sectPr><w:pgMar w:left='900'/></w:sectPr>");
  ASSERT_EQ(doc.Model->Sections()->Count(), 2);
  EXPECT_EQ(doc.Model->Sections()->First()->Margins()->Left(), SectionTwips(doc, 500));
  EXPECT_EQ(doc.Model->Sections()->First()->GeneralSettings()->StartType(),
            TdxRichEditSectionStartType::Continuous);
  EXPECT_EQ(doc.Model->Sections()->Last()->Margins()->Left(), SectionTwips(doc, 900));
}

// The root name is a parameter so that the same helper can build headers, footers and a header
// part with the wrong root.
std::string DocxHeaderPart(const std::string& ARoot, const std::string& AContent) {
  return "<w:" + ARoot + " " + DocxWordNamespaces + ">" + AContent + "</w:" + ARoot + ">";
}

TEST(DocxSectionsTest, HeadersAndFootersOfEachKind) {
  // A header reference without a type means the default kind, which the model keeps as the odd
  // page header. The footer spells the default type out and ends up in the odd page footer.
  const std::string references =
      "<w:headerReference r:id='h1'/><w:headerReference w:type='first' r:id='h2'/>"
      "<w:headerReference w:type='even' r:id='h3'/><w:footerReference w:type='default' "
      "r:id='f1'/>";
  // The paragraph "one" closes the first section with all four references. The second section
  // names h1 again, so one part is used by two sections.
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p><w:pPr><w:sectPr>" + references +
                "</w:sectPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p><w:p/><w:sectPr>"
                "<w:headerReference r:id='h1'/></w:sectPr>")
          .Relation("h1", DocxHeaderType, "header1.xml")
          .Relation("h2", DocxHeaderType, "header2.xml")
          .Relation("h3", DocxHeaderType, "header3.xml")
          .Relation("f1", DocxFooterType, "footer1.xml")
          .Part("word/header1.xml",
                DocxHeaderPart("hdr", "<w:p><w:bookmarkStart w:id='1' w:name='inHeader'/><w:r>"
                                      "<w:t>odd</w:t></w:r><w:bookmarkEnd w:id='1'/></w:p>"))
          .Part("word/header2.xml", DocxHeaderPart("hdr", "<w:p><w:r><w:t>first</w:t></w:r></w:p>"))
          .Part("word/header3.xml", DocxHeaderPart("hdr", "<w:p><w:r><w:t>even</w:t></w:r></w:p>"))
          .Part("word/footer1.xml", DocxHeaderPart("ftr", "<w:p><w:r><w:t>foot</w:t></w:r></w:p>"))
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Model->Sections()->Count(), 2);
  TdxSection& first = *doc.Model->Sections()->First();
  // These stop the test before the lines below dereference a header or footer that was not
  // created.
  ASSERT_NE(first.InnerOddPageHeader(), nullptr);
  ASSERT_NE(first.InnerFirstPageHeader(), nullptr);
  ASSERT_NE(first.InnerEvenPageHeader(), nullptr);
  ASSERT_NE(first.InnerOddPageFooter(), nullptr);
  EXPECT_EQ(StoryText(first.InnerOddPageHeader()->PieceTable()), u"odd");
  EXPECT_EQ(StoryText(first.InnerFirstPageHeader()->PieceTable()), u"first");
  EXPECT_EQ(StoryText(first.InnerEvenPageHeader()->PieceTable()), u"even");
  EXPECT_EQ(StoryText(first.InnerOddPageFooter()->PieceTable()), u"foot");
  // The header's bookmark joins the header's piece table.
  auto* header = static_cast<TdxPieceTable*>(first.InnerOddPageHeader()->PieceTable());
  EXPECT_EQ(header->GetBookmarks(true).size(), 1u);
  EXPECT_TRUE(doc.Main().GetBookmarks(true).empty());
  // A second section on the same part gets a header of its own.
  TdxSectionHeader* second = doc.Model->Sections()->Last()->InnerOddPageHeader();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.InnerOddPageHeader());
  EXPECT_EQ(StoryText(second->PieceTable()), u"odd");
}

// A deleted paragraph mark joins paragraphs inside a header's story too, and
// neither the body's last one nor the header's last one reaches past its
// story's end.
TEST(DocxSectionsTest, DeletedParagraphMarksJoinWithinAHeader) {
  // A deletion mark in the paragraph's own run properties concerns the paragraph mark, not the
  // text, so "one", "a", "b" and "c" all have to survive.
  const std::string del = "<w:pPr><w:rPr><w:del w:id='9'/></w:rPr></w:pPr>";
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p>" + del +
                "<w:r><w:t>one</w:t></w:r></w:p><w:sectPr>"
                "<w:headerReference r:id='h1'/></w:sectPr>")
          .Relation("h1", DocxHeaderType, "header1.xml")
          .Part("word/header1.xml",
                DocxHeaderPart("hdr", "<w:p>" + del +
                                          "<w:r><w:t>a</w:t></w:r></w:p><w:p><w:r>"
                                          "<w:t>b</w:t></w:r></w:p><w:p>" +
                                          del + "<w:r><w:t>c</w:t></w:r></w:p>"))
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  // The body's single paragraph is also its last, so its deleted mark has nothing to join with and
  // the text stays as it is.
  EXPECT_EQ(doc.Text(), u"one");
  TdxSection& section = OnlySection(doc);
  ASSERT_NE(section.InnerOddPageHeader(), nullptr);
  // The mark after "a" is deleted, so "a" runs on into "b". The mark after "b" is kept and gives
  // the line break. The mark after "c" is deleted too, but it ends the story and therefore stays.
  EXPECT_EQ(StoryText(section.InnerOddPageHeader()->PieceTable()), u"ab\r\nc");
}

// A header has to end in a paragraph: one that ends in a table (or a cell
// that ends in a nested table) gets one the file did not have, which adds
// next to no height (a hidden mark of the smallest size without spacing);
// a paragraph the file has keeps its formatting.
TEST(DocxSectionsTest, AParagraphAddedAfterATableTakesNoRoom) {
  const auto table = [](const std::string& ACell) {
    return "<w:tbl><w:tr><w:tc>" + ACell + "</w:tc></w:tr></w:tbl>";
  };
  const std::string cell = "<w:p><w:r><w:t>c</w:t></w:r></w:p>";
  const std::string spaced = "<w:p><w:pPr><w:spacing w:after='400'/></w:pPr></w:p>";
  struct TCase {
    std::string Header;
    // The paragraph looked at, counted from the story's end.
    int32_t FromEnd;
    bool Hidden;
  };
  // In the nested rows the header holds four paragraphs: the outer cell's "c", the nested cell's
  // "c", the one that closes the outer cell and the one after the outer table. Counting 2 from the
  // end thus picks the paragraph closing the outer cell, which is added in the third row and comes
  // from the file in the fourth.
  const TCase cases[] = {
      {table(cell), 1, true},
      {table(cell) + spaced, 1, false},
      {table(cell + table(cell)), 2, true},
      {table(cell + table(cell) + spaced), 2, false},
  };
  for (const TCase& test : cases) {
    const TDocxDocument doc = ReadDocx(
        DocxPackageBuilder()
            .Body("<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:headerReference r:id='h1'/>"
                  "</w:sectPr>")
            .Relation("h1", DocxHeaderType, "header1.xml")
            .Part("word/header1.xml", DocxHeaderPart("hdr", test.Header))
            .Build());
    ASSERT_EQ(doc.Error, u"") << test.Header;
    auto* header = static_cast<TdxPieceTable*>(OnlySection(doc).InnerOddPageHeader()->PieceTable());
    TdxSimpleParagraph* paragraph =
        header->Paragraphs()->GetItem(header->Paragraphs()->Count() - test.FromEnd);
    // The last run of a paragraph is its mark, and the mark's formatting decides how much height
    // an empty paragraph takes.
    auto* mark = static_cast<TdxTextRun*>(header->Runs()->GetItem(paragraph->LastRunIndex()));
    // Each of the three checks compares a condition with the flag, so the rows with false demand
    // the opposite as well: a visible mark, a size other than the smallest, and the file's 400
    // twips of spacing still in place.
    EXPECT_EQ(mark->Hidden(), test.Hidden) << test.Header;
    EXPECT_EQ(mark->DoubleFontSize() == 2, test.Hidden) << test.Header;
    EXPECT_EQ(paragraph->SpacingAfter() == 0, test.Hidden) << test.Header;
  }
}

TEST(DocxSectionsTest, BrokenAndForbiddenHeaders) {
  // The relation h1 and its part are present in every package built here, so a case differs just
  // in the reference and in the content of the part.
  const auto withHeader = [](const std::string& AReference, const std::string& APart) {
    return DocxPackageBuilder()
        .Body("<w:p/><w:sectPr>" + AReference + "</w:sectPr>")
        .Relation("h1", DocxHeaderType, "header1.xml")
        .Part("word/header1.xml", APart)
        .Build();
  };
  const std::string header = DocxHeaderPart("hdr", "<w:p><w:r><w:t>h</w:t></w:r></w:p>");
  // Regression: a kind the format does not name refused the whole file;
  // it gives no page a header, and the rest of the document loads.
  const TDocxDocument odd = ReadDocx(withHeader("<w:headerReference w:type='odd' r:id='h1'/>"
                                                "<w:headerReference w:type='first' r:id='h1'/>",
                                                header));
  ASSERT_EQ(odd.Error, u"");
  // Both references lead to the same readable part, so the missing odd page header is due to the
  // unknown type alone, and the first page header shows that reading went on after it.
  EXPECT_EQ(odd.Model->Sections()->First()->InnerOddPageHeader(), nullptr);
  EXPECT_NE(odd.Model->Sections()->First()->InnerFirstPageHeader(), nullptr);
  // A reference to no part, or to a part that is no header, fails naming
  // the part and the element.
  const String unreadable =
      u"Invalid OpenXml file: word/document.xml is damaged (w:headerReference cannot be read)";
  // The first package uses an id with no relation behind it. The second finds its part, but the
  // root element there is a footer's. Both must give the same message.
  EXPECT_EQ(ReadDocx(withHeader("<w:headerReference r:id='missing'/>", header)).Error, unreadable);
  EXPECT_EQ(ReadDocx(withHeader("<w:headerReference r:id='h1'/>", DocxHeaderPart("ftr", ""))).Error,
            unreadable);
  // Forbidden headers: the part is not even opened.
  const TDocxDocument forbidden =
      ReadDocx(withHeader("<w:headerReference r:id='missing'/>", header),
               [](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
                 // The same missing id fails the load a few lines up. With headers disabled before
                 // reading starts, the reference is skipped and no error is reported.
                 AModel.DocumentCapabilities()->SetHeadersFooters(TdxDocumentCapability::Disabled);
               });
  EXPECT_EQ(forbidden.Error, u"");
  EXPECT_EQ(forbidden.Model->Sections()->First()->InnerOddPageHeader(), nullptr);
  // Regression: a header naming itself through a section break of its own
  // was read again without end; only the main text ends sections.
  const TDocxDocument selfReferencing = ReadDocx(withHeader(
      "<w:headerReference r:id='h1'/>",
      DocxHeaderPart("hdr", "<w:p><w:pPr><w:sectPr><w:headerReference r:id='h1'/></w:sectPr>"
                            "</w:pPr><w:r><w:t>h</w:t></w:r></w:p>")));
  // The section properties inside the header's paragraph are ignored: the text "h" is still read,
  // and the document keeps one section.
  EXPECT_EQ(selfReferencing.Error, u"");
  EXPECT_EQ(selfReferencing.Model->Sections()->Count(), 1);
  EXPECT_EQ(
      StoryText(selfReferencing.Model->Sections()->First()->InnerOddPageHeader()->PieceTable()),
      u"h");
}

// Builds four notes with the ids -1, 0, 1 and 2, which land at the indexes 0 to 3 in that order.
// The note with id 0 holds a reference to another note, and the one with id 2 holds the mark that
// stands for its own number. The item name also forms the names of those elements, so the helper
// serves footnotes and endnotes alike.
std::string DocxNotesPart(const std::string& ARoot, const std::string& AItem) {
  return "<w:" + ARoot + " " + DocxWordNamespaces + "><w:" + AItem +
         " w:type='separator' w:id='-1'><w:p><w:r><w:separator/></w:r></w:p></w:" + AItem +
         "><w:" + AItem + " w:type='continuationSeparator' w:id='0'><w:p><w:r><w:" + AItem +
         "Reference w:id='-1'/></w:r></w:p></w:" + AItem + "><w:" + AItem +
         " w:id='1'><w:p><w:r><w:t>first note</w:t></w:r></w:p></w:" + AItem + "><w:" + AItem +
         " w:id='2'><w:p><w:r><w:" + AItem +
         "Ref/></w:r><w:r><w:t>second note</w:t></w:r></w:p></w:" + AItem + "></w:" + ARoot + ">";
}

TEST(DocxSectionsTest, NotesAndTheirReferences) {
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p><w:r><w:t>a</w:t></w:r><w:r><w:footnoteReference w:id='2'/></w:r>"
                "<w:r><w:footnoteReference w:id='7'/></w:r><w:r><w:endnoteReference "
                "w:id='1'/></w:r><w:commentRangeStart w:id='0'/><w:r><w:t>b</w:t></w:r>"
                "<w:commentRangeEnd w:id='0'/><w:r><w:commentReference w:id='0'/></w:r></w:p>")
          .Part("word/footnotes.xml", DocxNotesPart("footnotes", "footnote"))
          .Part("word/endnotes.xml", DocxNotesPart("endnotes", "endnote"))
          .Part("word/comments.xml",
                "<w:comments " + std::string(DocxWordNamespaces) +
                    "><w:comment w:id='0'><w:p><w:r><w:t>remark</w:t></w:r></w:p></w:comment>"
                    "</w:comments>")
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  // The two separator notes are counted as well, so a note's index is not its id: id 2 is at index
  // 3 and id 1 at index 2.
  ASSERT_EQ(doc.Model->FootNotes()->Count(), 4);
  ASSERT_EQ(doc.Model->EndNotes()->Count(), 4);
  // Run 0 is "a", run 1 the footnote reference, run 2 the endnote reference, run 3 "b" and run 4
  // the paragraph mark. The footnote reference with id 7 would otherwise have come between runs 1
  // and 2.
  auto* reference = dynamic_cast<TdxFootNoteRunBase*>(doc.Run(1));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->NoteIndex(), 3);
  auto* endReference = dynamic_cast<TdxFootNoteRunBase*>(doc.Run(2));
  ASSERT_NE(endReference, nullptr);
  EXPECT_EQ(endReference->NoteIndex(), 2);
  // The unknown id inserts nothing; the comment leaves its text alone.
  EXPECT_EQ(doc.Main().Runs()->Count(), 5);
  EXPECT_EQ(StoryText(doc.Model->FootNotes()->GetItem(2)->PieceTable()), u"first note");
  // Regression: a reference inside a note put a note run outside the main
  // text; notes hang off the main text only.
  EXPECT_EQ(doc.Model->FootNotes()->GetItem(1)->PieceTable()->Runs()->Count(), 1);
  // The second note starts with the mark for its own number, which becomes a note run that carries
  // the index of the note it stands in.
  auto* note = static_cast<TdxPieceTable*>(doc.Model->FootNotes()->GetItem(3)->PieceTable());
  auto* self = dynamic_cast<TdxFootNoteRunBase*>(note->Runs()->GetItem(0));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->NoteIndex(), 3);
}

TEST(DocxSectionsTest, NoteProperties) {
  // Number format elements without a value come last in both groups, which shows that an empty
  // element sets the default instead of leaving the earlier value alone.
  const TDocxDocument doc = ReadSection(
      "<w:footnotePr><w:numFmt w:val='upperLetter'/><w:numFmt/><w:numRestart "
      "w:val='newSection'/><w:numStart w:val='4'/><w:pos w:val='beneathText'/></w:footnotePr>"
      "<w:endnotePr><w:numFmt/><w:pos/><w:numRestart w:val='eachPage'/></w:endnotePr>");
  TdxSection& section = OnlySection(doc);
  // The default format differs by kind: upperLetter gives way to Decimal for footnotes, while
  // endnotes get LowerRoman.
  EXPECT_EQ(section.FootNote()->NumberingFormat(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(section.FootNote()->NumberingRestartType(),
            TdxRichEditLineNumberingRestart::NewSection);
  EXPECT_EQ(section.FootNote()->StartingNumber(), 4);
  EXPECT_EQ(section.FootNote()->Position(), TdxFootNotePosition::BelowText);
  EXPECT_EQ(section.EndNote()->NumberingFormat(), TdxRichEditNumberingFormat::LowerRoman);
  EXPECT_EQ(section.EndNote()->Position(), TdxFootNotePosition::EndOfDocument);
  // A restart on each page is not taken over for endnotes; their numbering stays continuous.
  EXPECT_EQ(section.EndNote()->NumberingRestartType(), TdxRichEditLineNumberingRestart::Continuous);
}

} // namespace
} // namespace zendrel::test
