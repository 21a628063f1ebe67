// Pictures and drawings in the .docx package: pictures stored once per
// part, the frame of inline and floating objects, fills and text boxes.
#include <gtest/gtest.h>

#include <map>

#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "formats/zip/ZipUtils.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Saves with default options and unpacks the result from memory. Keys are the entry names as
// stored, without a leading slash, while the relations name the same parts with one:
// "media/image1.jpg" against "/media/image1.jpg".
std::map<std::string, std::string> SaveParts(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(&AModel, options.get());
  MemoryStream stream;
  exporter.Export(stream);
  std::map<std::string, std::string> parts;
  TdxZIPStreamReader reader(&stream, false);
  for (const TdxZIPFileEntry& entry : reader.Files()) {
    MemoryStream part;
    reader.Extract(entry, part);
    // Two entries of one name would end as the later one, so the map by itself cannot reveal a
    // duplicate entry.
    parts[ToUtf8(entry.Name)] = std::string(part.Data().begin(), part.Data().end());
  }
  return parts;
}

// The names come in the map's order, which is that of strings: "image10" would stand before
// "image2". Expected lists of ten or more pictures have to allow for that.
std::vector<std::string> MediaOf(const std::map<std::string, std::string>& AParts) {
  std::vector<std::string> result;
  for (const auto& [name, content] : AParts)
    if (name.rfind("media/", 0) == 0)
      result.push_back(name);
  return result;
}

// Each test gets a fixture, and with it a model, of its own. Sizes in the tests are given in twips
// and pass through Twips before they reach the model.
struct DocxDrawingWriterTest : ::testing::Test {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);

  // Text on both sides of position 1 matters: an object inserted there splits it, so "a" is run 0
  // and the object is run 1, which is where the tests look for it.
  DocxDrawingWriterTest() { Model->MainPieceTable()->InsertText(0, u"abcdef", false); }

  // The caller owns the reference and hands its raw pointer to each insertion, so that several
  // runs can share one picture.
  std::unique_ptr<TdxOfficeImageReference> Picture(ImageEncoding AEncoding) {
    MemoryStream stream(EncodedPicture(AEncoding, 2, 2));
    std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
    return Model->CreateImage(image);
  }
  TSize Twips(int32_t AWidth, int32_t AHeight) {
    return Model->UnitConverter()->TwipsToModelUnits(TSize{AWidth, AHeight});
  }
  // ASize is in model units. The anchor has to be inserted first because the content is
  // constructed with it; content and size then follow within the same update.
  TdxFloatingObjectAnchorRun* FloatingPicture(TdxOfficeImageReference* AImage, TSize ASize) {
    Model->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = Model->MainPieceTable()->InsertFloatingObjectAnchor(1);
    anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, AImage));
    anchor->FloatingObjectProperties()->SetActualSize(ASize);
    Model->EndUpdate();
    return anchor;
  }
};

TEST_F(DocxDrawingWriterTest, APictureIsStoredOncePerPart) {
  std::unique_ptr<TdxOfficeImageReference> jpeg = Picture(ImageEncoding::Jpeg);
  // One reference serves all three runs here and the header below, so the test can tell sharing
  // within a part from copying between parts.
  for (int32_t i = 0; i < 3; ++i)
    Model->MainPieceTable()->InsertInlinePicture(1, jpeg.get(), 100, 100, false);
  TdxSection* section = Model->Sections()->GetItem(0);
  // The header is added before InnerOddPageHeader is asked for it, since its piece table is used
  // at once.
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  header->InsertText(0, u"h", false);
  header->InsertInlinePicture(0, jpeg.get(), 100, 100, false);
  const std::map<std::string, std::string> parts = SaveParts(*Model);
  // Four runs give two files: one for the body's three pictures and one for the header's. A third
  // file would mean that sharing within the body was lost.
  EXPECT_EQ(MediaOf(parts), (std::vector<std::string>{"media/image1.jpg", "media/image2.jpg"}));
  EXPECT_EQ(AllMatches(parts.at("word/document.xml"), "r:embed=\"([^\"]+)\""),
            (std::vector<std::string>{"Relimage1", "Relimage1", "Relimage1"}));
  // The header part is written with the section's properties, after the
  // body: its copy of the picture comes second.
  EXPECT_EQ(AllMatches(parts.at("word/header1.xml"), "r:embed=\"([^\"]+)\""),
            std::vector<std::string>{"Relimage2"});
  // The pattern takes every target, so this also checks that the picture is the header's sole
  // relation.
  EXPECT_EQ(AllMatches(parts.at("word/_rels/header1.xml.rels"), "Target=\"([^\"]+)\""),
            std::vector<std::string>{"/media/image2.jpg"});
  // The document part may have relations of other kinds, so the pattern accepts targets under
  // /media alone.
  EXPECT_EQ(AllMatches(parts.at("word/_rels/document.xml.rels"), "Target=\"(/media[^\"]+)\""),
            std::vector<std::string>{"/media/image1.jpg"});
  // Two .jpg files must still give one entry for their extension, as a package may declare a
  // default type once for each extension.
  EXPECT_EQ(AllMatches(parts.at("[Content_Types].xml"), "Extension=\"([^\"]+)\""),
            (std::vector<std::string>{"rels", "jpg"}));
  EXPECT_NE(parts.at("[Content_Types].xml").find("ContentType=\"image/jpeg\""), std::string::npos);
  ExpectWellFormed(parts.at("word/document.xml"));
}

// Guards against a metafile's own entry being filled with PNG bytes.
TEST_F(DocxDrawingWriterTest, AMetafileKeepsItsOwnBytes) {
  const std::vector<uint8_t> wmf = HandmadeWmf(8, {100, 50});
  MemoryStream stream(wmf);
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  // The test stops here on a null image, which would otherwise be handed on to the model.
  ASSERT_NE(image, nullptr);
  std::unique_ptr<TdxOfficeImageReference> reference = Model->CreateImage(image);
  Model->MainPieceTable()->InsertInlinePicture(1, reference.get(), 100, 100, false);
  const std::map<std::string, std::string> parts = SaveParts(*Model);
  // This has to be an assertion that stops the test: at() below throws when the name is not in the
  // map.
  ASSERT_EQ(MediaOf(parts), std::vector<std::string>{"media/image1.wmf"});
  // The whole part is compared byte for byte, so a metafile that was converted or rewritten on the
  // way would fail even if it showed the same picture.
  EXPECT_EQ(parts.at("media/image1.wmf"), std::string(wmf.begin(), wmf.end()));
}

TEST_F(DocxDrawingWriterTest, AnInlinePictureHasItsExtentAndName) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
  Model->MainPieceTable()->InsertInlinePicture(1, png.get(), 100, 100, false);
  auto run = dynamic_cast<TdxInlinePictureRun*>(Model->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(run, nullptr);
  // A twip is 635 EMU, so 1440 × 2880 twips must be written as 914400 × 1828800. The sides differ
  // so that swapped axes would show.
  run->SetActualSize(Twips(1440, 2880));
  const std::string document = SaveParts(*Model).at("word/document.xml");
  EXPECT_NE(document.find("<wp:extent cx=\"914400\" cy=\"1828800\" />"), std::string::npos)
      << document;
  EXPECT_NE(document.find("<wp:docPr id=\"1\" name=\"Picture 1\" />"), std::string::npos);
  // These two checks are the reverse of their neighbours: npos is what is wanted, so neither name
  // may occur anywhere in the document part.
  EXPECT_EQ(document.find("effectExtent"), std::string::npos);
  EXPECT_EQ(document.find("cNvGraphicFramePr"), std::string::npos);
  EXPECT_NE(document.find("<a:noFill />"), std::string::npos);
}

// Guards against a picture's own run properties (no proofing, its font)
// being dropped by a save because a picture does not show them.
TEST_F(DocxDrawingWriterTest, AnInlinePictureKeepsItsRunProperties) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
  Model->MainPieceTable()->InsertInlinePicture(1, png.get(), 100, 100, false);
  auto run = dynamic_cast<TdxInlinePictureRun*>(Model->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(run, nullptr);
  run->SetNoProof(true);
  run->SetFontName(u"Arial");
  // The exporter is used directly rather than through SaveParts because the reader below needs the
  // whole package, not its separate parts.
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(Model.get(), options.get());
  MemoryStream stream;
  exporter.Export(stream);
  const TDocxDocument back = ReadDocx(stream.Data());
  ASSERT_EQ(back.Error, u"");
  // Both dumps are cut at their last "selection:", which keeps the tail from there on out of the
  // comparison. Without that word rfind gives npos and the whole dump is compared.
  const std::string dump = DumpModel(*Model, true);
  const std::string again = DumpModel(*back.Model, true);
  EXPECT_EQ(again.substr(0, again.rfind("selection:")), dump.substr(0, dump.rfind("selection:")));
  // The comparison above would also hold if the two setters had done nothing to the first model.
  // This check names the run, the object character U+FFFC, together with its font and its proofing
  // flag.
  EXPECT_NE(again.find("O0\"\\uFFFC\"{Arial 22 noproof}"), std::string::npos) << again;
}

TEST_F(DocxDrawingWriterTest, ARotatedObjectGetsItsEffectExtent) {
  // The effect extent is half of what the turned object's bounding box gains on each axis. A
  // square of 2880 twips is 1828800 EMU; at 45 degrees its box is √2 times as wide, 757513.8 more,
  // and half of that is cut to 378756. At 90 degrees 1828800 × 914400 becomes 914400 × 1828800:
  // the height gains 914400, so 457200 above and below, while the loss in width counts as 0. At
  // 180 degrees nothing grows, yet the element is still written.
  const struct {
    TSize Size;
    int32_t Degrees;
    const char* Expected;
  } cases[] = {
      {{2880, 2880}, 45, "<wp:effectExtent l=\"378756\" t=\"378756\" r=\"378756\" b=\"378756\" />"},
      {{2880, 1440}, 90, "<wp:effectExtent l=\"0\" t=\"457200\" r=\"0\" b=\"457200\" />"},
      {{2880, 1440}, 180, "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\" />"},
  };
  for (const auto& c : cases) {
    // Each case starts from a new model, so one object's rotation and picture numbers cannot reach
    // the next. The reference png belongs to the loop's body and is released before the model it
    // came from is replaced.
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Model->MainPieceTable()->InsertText(0, u"ab", false);
    std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
    TdxFloatingObjectAnchorRun* anchor = FloatingPicture(png.get(), Twips(c.Size.cx, c.Size.cy));
    Model->BeginUpdate();
    // Rotation is held in 60000ths of a degree, so 45 degrees is 2700000, and the same number is
    // expected in a:xfrm.
    anchor->Shape()->SetRotation(c.Degrees * 60000);
    Model->EndUpdate();
    const std::string document = SaveParts(*Model).at("word/document.xml");
    EXPECT_NE(document.find(c.Expected), std::string::npos) << c.Degrees << "\n" << document;
    EXPECT_NE(document.find("<a:xfrm rot=\"" + std::to_string(c.Degrees * 60000) + "\">"),
              std::string::npos);
  }
}

TEST_F(DocxDrawingWriterTest, PercentOffsetsAndTranslucentFills) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
  TdxFloatingObjectAnchorRun* anchor = FloatingPicture(png.get(), Twips(1440, 1440));
  anchor->SetName(u"Logo");
  Model->BeginUpdate();
  TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
  properties->SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::None);
  // The percentage is in thousandths: 25000 is 25 percent. The absolute offset set next is the
  // other way to say the position, and both must be written.
  properties->SetPercentOffset({25000, 0});
  properties->SetOffset({Model->UnitConverter()->TwipsToModelUnits(1440), 0});
  properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Tight);
  // The colour is ARGB. Its alpha 0x80 is 128 of 255, about half, and is expected as 50000, while
  // the remaining FF0000 goes into srgbClr without it.
  anchor->Shape()->SetFillColor(0x80FF0000);
  Model->EndUpdate();
  const std::string document = SaveParts(*Model).at("word/document.xml");
  // A consumer that knows wp14 takes the percentage from the choice; others take the fallback,
  // where 1440 twips have become 914400 EMU. Each branch holds a complete positionH, so whichever
  // is taken stands alone.
  EXPECT_NE(document.find("<mc:AlternateContent><mc:Choice Requires=\"wp14\"><wp:positionH "
                          "relativeFrom=\"page\"><wp14:pctPosHOffset>25000</wp14:pctPosHOffset>"
                          "</wp:positionH></mc:Choice><mc:Fallback><wp:positionH "
                          "relativeFrom=\"page\"><wp:posOffset>914400</wp:posOffset>"),
            std::string::npos)
      << document;
  // The name set on the anchor appears on the drawing's frame, while the picture inside keeps its
  // numbered name.
  EXPECT_NE(document.find("<wp:docPr id=\"1\" name=\"Logo\" />"), std::string::npos);
  EXPECT_NE(document.find("<pic:cNvPr id=\"1\" name=\"Picture 1\" />"), std::string::npos);
  EXPECT_NE(document.find("<a:solidFill><a:srgbClr val=\"FF0000\"><a:alpha val=\"50000\" />"),
            std::string::npos);
  EXPECT_NE(document.find("<wp:wrapTight wrapText=\"bothSides\"><wp:wrapPolygon><wp:start "
                          "x=\"0\" y=\"0\" />"),
            std::string::npos);
  ExpectWellFormed(document);
}

TEST_F(DocxDrawingWriterTest, ATextBoxHasItsVmlFallback) {
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(Model.get());
  auto boxTable = static_cast<TdxPieceTable*>(box->PieceTable());
  boxTable->InsertText(0, u"inside", false);
  std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
  // The picture goes into the box, not the main text, so that its relation is needed wherever the
  // box's content is written.
  boxTable->InsertInlinePicture(0, png.get(), 100, 100, false);
  Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor = Model->MainPieceTable()->InsertFloatingObjectAnchor(1);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  anchor->FloatingObjectProperties()->SetActualSize(Twips(2880, 1440));
  Model->EndUpdate();
  const std::map<std::string, std::string> parts = SaveParts(*Model);
  const std::string& document = parts.at("word/document.xml");
  EXPECT_NE(document.find("<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"),
            std::string::npos)
      << document;
  EXPECT_NE(document.find("name=\"Text Box 1\""), std::string::npos);
  EXPECT_NE(document.find("<mc:Fallback>"), std::string::npos);
  EXPECT_NE(document.find("id=\"Text Box 1\""), std::string::npos);
  // The content is written once in the DrawingML choice and once in the VML fallback, so a single
  // text run has to appear twice.
  EXPECT_EQ(AllMatches(document, "<w:t>(inside)</w:t>").size(), 2u);
  // Both forms must point to one relation, and the check after this one to one stored file. The
  // pattern accepts r:embed as well as r:id because the two forms may name the relation by
  // different attributes.
  EXPECT_EQ(AllMatches(document, "r:(?:embed|id)=\"(Relimage[0-9]+)\""),
            (std::vector<std::string>{"Relimage1", "Relimage1"}));
  EXPECT_EQ(MediaOf(parts), std::vector<std::string>{"media/image1.png"});
  ExpectWellFormed(document);
}

// Guards against a note's picture being related from the document part,
// where the note's r:embed would not find it.
TEST_F(DocxDrawingWriterTest, ANotesPictureIsRelatedFromTheNotesPart) {
  Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
  auto note = static_cast<TdxPieceTable*>(Model->FootNotes()->GetItem(0)->PieceTable());
  // The note's piece table is given its first paragraph before text and picture are inserted into
  // it.
  Model->UnsafeEditor()->InsertFirstParagraph(note);
  note->InsertText(0, u"note", false);
  std::unique_ptr<TdxOfficeImageReference> png = Picture(ImageEncoding::Png);
  note->InsertInlinePicture(0, png.get(), 100, 100, false);
  Model->MainPieceTable()->InsertFootNoteRun(0, 1, 0);
  const std::map<std::string, std::string> parts = SaveParts(*Model);
  EXPECT_EQ(AllMatches(parts.at("word/footnotes.xml"), "r:embed=\"([^\"]+)\""),
            std::vector<std::string>{"Relimage1"});
  // Stops the test when the notes part has no relations of its own, since at() would throw on the
  // missing name.
  ASSERT_TRUE(parts.count("word/_rels/footnotes.xml.rels"));
  EXPECT_EQ(AllMatches(parts.at("word/_rels/footnotes.xml.rels"), "Id=\"([^\"]+)\""),
            std::vector<std::string>{"Relimage1"});
  // Here npos is the wanted result: the document part must not carry the picture's relation as
  // well.
  EXPECT_EQ(parts.at("word/_rels/document.xml.rels").find("Relimage"), std::string::npos);
}

} // namespace
} // namespace zendrel::test
