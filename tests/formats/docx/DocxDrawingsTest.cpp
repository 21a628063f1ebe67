// DrawingML drawings: inline and anchored pictures and text boxes, their
// placement, shape properties and colours, and the text boxes' content.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/fields/FieldCollection.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "platform/text/Base64.h"
#include "tests/formats/docx/DocxDrawingTestSupport.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// The uri is not the one the standard gives for pictures, and other tests leave it out altogether;
// the pictures are still expected, so reading must go by the elements inside. ABlip can be
// replaced to test linked pictures and missing relations.
std::string Picture(const std::string& AShapeProperties = "",
                    const std::string& ABlip = "<a:blip r:embed='rImg'/>") {
  return "<a:graphic><a:graphicData uri='picture'><pic:pic><pic:blipFill>" + ABlip +
         "</pic:blipFill>" + AShapeProperties + "</pic:pic></a:graphicData></a:graphic>";
}

// The default arguments give the smallest box that still has text. The word "boxed" also lets a
// test check that a box's content did not end up in the main text.
std::string TextBoxShape(const std::string& AShapeProperties = "",
                         const std::string& ABodyProperties = "<wps:bodyPr/>",
                         const std::string& AContent = "<w:p><w:r><w:t>boxed</w:t></w:r></w:p>") {
  return "<a:graphic><a:graphicData uri='shape'><wps:wsp>" + AShapeProperties +
         "<wps:txbx><w:txbxContent>" + AContent + "</w:txbxContent></wps:txbx>" + ABodyProperties +
         "</wps:wsp></a:graphicData></a:graphic>";
}

// The paragraph holds nothing but the drawing, so whatever a dropped drawing leaves behind shows
// in the document's text.
std::string Inline(const std::string& AInner) {
  return "<w:p><w:r><w:drawing><wp:inline>" + AInner + "</wp:inline></w:drawing></w:r></w:p>";
}

// AAttributes must begin with a space, as it follows the element's name directly. The result ends
// in "</w:p>", which BookmarkIdsCountInEachPieceTable cuts off to go on with the same paragraph.
std::string Anchor(const std::string& AInner, const std::string& AAttributes = "") {
  return "<w:p><w:r><w:t>x</w:t><w:drawing><wp:anchor" + AAttributes + ">" + AInner +
         "</wp:anchor></w:drawing></w:r></w:p>";
}

// Both sides are in EMU: 914400 to the inch, 635 to the twip.
std::string Extent(int64_t ACx, int64_t ACy) {
  return "<wp:extent cx='" + std::to_string(ACx) + "' cy='" + std::to_string(ACy) + "'/>";
}

// Any count but one is recorded as a failure without stopping the test. The result is null when
// there are no anchors; with several it is the first.
TdxFloatingObjectAnchorRun* OnlyAnchor(const TDocxDocument& ADoc) {
  const auto anchors = Anchors(ADoc);
  EXPECT_EQ(anchors.size(), 1u);
  return anchors.empty() ? nullptr : anchors.front();
}

// A value the reader cannot take inside a drawing leaves that drawing out,
// never the document: the text around it and after it is read, in the
// body and in a header, and the warning names the part and the element.
TEST(DocxDrawingsTest, AnUnreadableValueInADrawingLeavesOutTheDrawingOnly) {
  // Both drawings are bare runs without a paragraph, unlike what Inline and Anchor give, so that
  // they can stand between the two texts of one paragraph.
  const std::string extent = "<w:r><w:drawing><wp:inline><wp:extent cx='abc' cy='10'/>"
                             "<wp:docPr id='1' name='x'/></wp:inline></w:drawing></w:r>";
  // The offset "1in2" begins like a valid measure, so a reader that stopped at the first part it
  // understood would wrongly accept it. The rest of the anchor is ordinary, which leaves the
  // offset as the sole reason to drop it.
  const std::string offset =
      "<w:r><w:drawing><wp:anchor behindDoc='0' distT='0' distB='0' distL='0' distR='0' "
      "simplePos='0' relativeHeight='1' locked='0' layoutInCell='1' allowOverlap='1'>"
      "<wp:simplePos x='0' y='0'/><wp:positionH relativeFrom='column'><wp:posOffset>1in2"
      "</wp:posOffset></wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0"
      "</wp:posOffset></wp:positionV><wp:extent cx='100' cy='100'/><wp:wrapNone/>"
      "<wp:docPr id='2' name='y'/></wp:anchor></w:drawing></w:r>";
  // The last case joins both drawings: the opening sentence is given once, and the entries follow
  // in document order, separated by a semicolon.
  const struct {
    const char* Name;
    std::string Drawing;
    const char16_t* Warning;
  } cases[] = {
      {"an extent that is no number", extent,
       u"Part of the file could not be read and was left out: a drawing in word/document.xml "
       u"(wp:extent cannot be read)."},
      {"an anchor's offset that is no number", offset,
       u"Part of the file could not be read and was left out: a drawing in word/document.xml "
       u"(the text of posOffset cannot be read)."},
      {"two of them", extent + offset,
       u"Part of the file could not be read and was left out: a drawing in word/document.xml "
       u"(wp:extent cannot be read); a drawing in word/document.xml (the text of "
       u"posOffset cannot be read)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDocxDocument doc = ReadDrawing("<w:p><w:r><w:t>Before.</w:t></w:r>" + c.Drawing +
                                          "<w:r><w:t>After.</w:t></w:r></w:p>"
                                          "<w:p><w:r><w:t>Second.</w:t></w:r></w:p>");
    // The text around the drawing must meet without a gap or an object character, and the second
    // paragraph shows that reading went on after the failure.
    EXPECT_EQ(doc.Text(), u"Before.After.\r\nSecond.");
    EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning(), c.Warning);
  }
  // A whole file has no warning.
  EXPECT_EQ(
      ReadDrawing("<w:p><w:r><w:t>whole</w:t></w:r></w:p>").Model->InternalAPI()->LoadWarning(),
      u"");
}

TEST(DocxDrawingsTest, InlinePicturesScaleByTheirExtent) {
  // The picture is 914400 × 457200 EMU at its natural size.
  const struct {
    std::string Extent;
    // Scales are percentages of the natural size: 2 × 914400 over 914400 is 200. A side that is
    // missing or zero counts as 100. An extent of 914 would be 0.1 percent and is raised to 1, the
    // smallest scale expected here.
    float ScaleX, ScaleY;
  } cases[] = {{"", 100, 100},
               {Extent(0, 457200), 100, 100},
               {Extent(2 * 914400, 457200), 200, 100},
               {Extent(914, 457200 / 2), 1, 50}};
  for (const auto& c : cases) {
    const TDocxDocument doc = ReadDrawing(Inline(c.Extent + Picture()));
    const auto pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u) << c.Extent;
    EXPECT_FLOAT_EQ(pictures[0]->ScaleX(), c.ScaleX) << c.Extent;
    EXPECT_FLOAT_EQ(pictures[0]->ScaleY(), c.ScaleY) << c.Extent;
    // The extent changes the scale alone; the original size stays that of the 96 × 48 pixels at 15
    // twips each.
    EXPECT_EQ(pictures[0]->OriginalSize(), (TSize{1440, 720}));
  }
}

TEST(DocxDrawingsTest, AnchorPlacement) {
  const std::string simple = "<wp:simplePos x='914400' y='457200'/>";
  // Each value here differs from what simple positioning gives, so any of them that got through
  // would be noticed in the checks below.
  const std::string positions = "<wp:positionH relativeFrom='margin'><wp:posOffset>100"
                                "</wp:posOffset></wp:positionH><wp:positionV "
                                "relativeFrom='line'><wp:align>bottom</wp:align></wp:positionV>";
  {
    // Simple positioning wins over positionH and positionV.
    const TDocxDocument doc =
        ReadDrawing(Anchor(simple + positions + Extent(0, 0) + Picture(), " simplePos='1'"));
    // The reference points into the document, which is why each block keeps its own document alive
    // until its checks are done.
    TdxFloatingObjectProperties& p = *OnlyAnchor(doc)->FloatingObjectProperties();
    // 914400 and 457200 EMU divided by 635 are 1440 and 720 twips.
    EXPECT_EQ(p.Offset(), (TPoint{1440, 720}));
    EXPECT_EQ(p.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Page);
    EXPECT_EQ(p.VerticalPositionType(), TdxRichEditShapeRelativeVerticalPosition::Page);
    EXPECT_EQ(p.HorizontalPositionAlignment(), TdxRichEditShapeHorizontalAlignment::Left);
    EXPECT_EQ(p.VerticalPositionAlignment(), TdxRichEditShapeVerticalAlignment::Top);
    // A 0 × 0 extent gives a picture its natural size.
    EXPECT_EQ(p.ActualSize(), (TSize{1440, 720}));
  }
  {
    // Simple positioning without the element sets no position at all;
    // allowOverlap off stays unset.
    const TDocxDocument doc =
        ReadDrawing(Anchor(positions + Picture(), " simplePos='1' allowOverlap='0'"));
    TdxFloatingObjectProperties& p = *OnlyAnchor(doc)->FloatingObjectProperties();
    EXPECT_FALSE(p.UseOffset());
    EXPECT_FALSE(p.UseHorizontalPositionType());
    EXPECT_FALSE(p.UseVerticalPositionAlignment());
    EXPECT_FALSE(p.UseAllowOverlap());
    // Without an extent the reader assigns no size.
    EXPECT_FALSE(p.UseActualSize()) << p.ActualSize().cx << " " << p.ActualSize().cy;
  }
  {
    // The two axes are placed in different ways, the horizontal by an offset and the vertical by
    // an alignment, so each can be checked for traces of the other. The positionV element has no
    // relativeFrom, and its alignment must be read nevertheless.
    const TDocxDocument doc =
        ReadDrawing(Anchor("<wp:positionH relativeFrom='column'><wp:posOffset>914400</wp:posOffset>"
                           "</wp:positionH><wp:positionV><wp:align>center</wp:align></wp:positionV>"
                           "<wp:wrapSquare wrapText='left'/><wp:docPr id='1' name='Logo'/>"
                           "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect='1'/>"
                           "</wp:cNvGraphicFramePr>" +
                               Picture(),
                           " distT='12700' relativeHeight='7' behindDoc='1' allowOverlap='1'"));
    TdxFloatingObjectAnchorRun* anchor = OnlyAnchor(doc);
    TdxFloatingObjectProperties& p = *anchor->FloatingObjectProperties();
    EXPECT_EQ(p.Offset().X, 1440);
    EXPECT_EQ(p.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Column);
    // An offset must not leave an alignment marked as set.
    EXPECT_FALSE(p.UseHorizontalPositionAlignment());
    EXPECT_EQ(p.VerticalPositionAlignment(), TdxRichEditShapeVerticalAlignment::Center);
    EXPECT_EQ(p.Offset().Y, 0);
    EXPECT_EQ(p.TextWrapType(), TdxDrawingObjectTextWrapType::Square);
    EXPECT_EQ(p.TextWrapSide(), TdxDrawingObjectTextWrapSide::Left);
    // 12700 EMU is one point, which is 20 twips.
    EXPECT_EQ(p.TopDistance(), 20);
    EXPECT_TRUE(p.IsBehindDoc());
    EXPECT_TRUE(p.AllowOverlap());
    EXPECT_TRUE(p.LockAspectRatio());
    EXPECT_EQ(anchor->Name(), u"Logo");
  }
}

// Regression: a universal measure in an attribute of EMU was read as twips
// and then taken for EMU, so "1in" placed and sized a picture at two twips.
TEST(DocxDrawingsTest, UniversalMeasuresInCoordinatesConvertToTheirLength) {
  // A plain number is EMU, and the others are lengths with a unit. A pica, written pc or pi, is 12
  // points: 6pc is 72 points or 1440 twips, and 3pi is 36 points or 720.
  const struct {
    const char* Value;
    int32_t Twips;
  } cases[] = {{"914400", 1440}, {"1in", 1440},    {"0.5in", 720}, {"72pt", 1440},
               {"2.54cm", 1440}, {"25.4mm", 1440}, {"6pc", 1440},  {"3pi", 720}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    const std::string v = c.Value;
    // One document takes the value in seven attributes at once: both coordinates of the simple
    // position, both sides of the extent and the top distance are each read from their own
    // attribute.
    const TDocxDocument doc =
        ReadDrawing(Anchor("<wp:simplePos x='" + v + "' y='" + v + "'/><wp:extent cx='" + v +
                               "' cy='" + v + "'/>" + Picture(),
                           " simplePos='1' distT='" + v + "'"));
    TdxFloatingObjectProperties& p = *OnlyAnchor(doc)->FloatingObjectProperties();
    EXPECT_EQ(p.Offset(), (TPoint{c.Twips, c.Twips}));
    EXPECT_EQ(p.ActualSize(), (TSize{c.Twips, c.Twips}));
    EXPECT_EQ(p.TopDistance(), c.Twips);
    // The offset is the text of an element, not an attribute, so it is checked in a second
    // document where simple positioning does not hide it.
    const TDocxDocument offset =
        ReadDrawing(Anchor("<wp:positionH relativeFrom='column'><wp:posOffset>" + v +
                           "</wp:posOffset></wp:positionH>" + Extent(0, 0) + Picture()));
    EXPECT_EQ(OnlyAnchor(offset)->FloatingObjectProperties()->Offset().X, c.Twips);
  }
}

TEST(DocxDrawingsTest, AlternateContentInPositionsAndRelativeSizes) {
  // The branch stands in for its parent without reopening it: the fallback
  // offset is read and the margin stays.
  const TDocxDocument doc = ReadDrawing(Anchor(
      "<wp:positionH relativeFrom='margin'><mc:AlternateContent><mc:Choice Requires='wp14'>"
      "<wp14:pctPosHOffset>40000</wp14:pctPosHOffset></mc:Choice><mc:Fallback>"
      "<wp:posOffset>914400</wp:posOffset></mc:Fallback></mc:AlternateContent></wp:positionH>"
      "<mc:AlternateContent><mc:Choice Requires='wp14'><wp14:sizeRelH relativeFrom='page'/>"
      "</mc:Choice></mc:AlternateContent><wp14:sizeRelV relativeFrom='margin'>"
      "<wp14:pctHeight>50000</wp14:pctHeight></wp14:sizeRelV>" +
      Picture()));
  TdxFloatingObjectProperties& p = *OnlyAnchor(doc)->FloatingObjectProperties();
  EXPECT_EQ(p.Offset().X, 1440);
  // The choice's 40000 must not be read in addition to the fallback, or the object would have two
  // horizontal offsets.
  EXPECT_FALSE(p.UsePercentOffset());
  EXPECT_EQ(p.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Margin);
  // Directly under the anchor it is the choice that is read, though the one inside positionH was
  // passed over. Its sizeRelH has no percentage within, so it counts as 100000, the full width of
  // the page.
  EXPECT_EQ(p.RelativeHorizontalSize(), TdxDrawingObjectRelativeHorizontalSize::Create(
                                            TdxDrawingObjectRelativeFromHorizontal::Page, 100000));
  // This element stands outside any alternate content and states its own percentage, 50000 or half
  // the margin's height.
  EXPECT_EQ(p.RelativeVerticalSize(), TdxDrawingObjectRelativeVerticalSize::Create(
                                          TdxDrawingObjectRelativeFromVertical::Margin, 50000));
}

TEST(DocxDrawingsTest, CapabilitiesDecideWhatAnAnchorBecomes) {
  // The extent is half the picture's natural width and its full height, so the scale shows whether
  // the size survives when the anchor turns into an inline picture.
  const std::string anchoredPicture = Anchor(Extent(914400 / 2, 457200) + Picture());
  const std::string anchoredBox = Anchor(TextBoxShape());
  {
    // With floating objects disabled the picture is kept as an inline one at 457200 / 914400 = 50
    // percent, but the text box has no such form and is dropped with its text.
    const TDocxDocument doc = ReadDrawing(anchoredPicture + anchoredBox, ForbidFloatingObjects);
    EXPECT_TRUE(Anchors(doc).empty());
    const auto pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FLOAT_EQ(pictures[0]->ScaleX(), 50);
    EXPECT_EQ(doc.Text().find(u"boxed"), String::npos);
  }
  {
    const TDocxDocument doc = ReadDrawing(Inline(Picture()), ForbidInlinePictures);
    EXPECT_TRUE(Pictures(doc).empty());
    // A picture that may not be inserted leaves a space in its place, not an empty paragraph.
    EXPECT_EQ(doc.Text(), u" ");
  }
  {
    // A 0 × 0 text box is 1 × 1.
    const TDocxDocument doc = ReadDrawing(Anchor(Extent(0, 0) + TextBoxShape()));
    EXPECT_EQ(OnlyAnchor(doc)->FloatingObjectProperties()->ActualSize(), (TSize{1, 1}));
  }
}

TEST(DocxDrawingsTest, GraphicsGivePicturesAndShapeProperties) {
  // The embed names a relation that does not exist while the link is a good one. No picture may
  // come of it: the link does not step in for an embed that fails.
  const std::string link = "<a:blip r:embed='rMissing' r:link='rLink'/>";
  DocxPackageBuilder builder = DrawingPackage(
      Inline(Picture("", link)) +
      Inline("<a:graphic><a:graphicData uri='chart'><c:chart xmlns:c='urn:c' r:id='rImg'/>"
             "</a:graphicData></a:graphic>") +
      Inline("<a:graphic><a:graphicData><pic:pic><mc:AlternateContent><mc:Choice "
             "Requires='wps'><pic:blipFill><a:blip r:embed='rImg'/></pic:blipFill></mc:Choice>"
             "</mc:AlternateContent></pic:pic></a:graphicData></a:graphic>") +
      Anchor("<a:graphic><a:graphicData><wps:wsp><wps:spPr/><wps:bodyPr/></wps:wsp>"
             "</a:graphicData></a:graphic>"));
  // The target closes its own attribute and adds TargetMode, since Relation has no parameter for
  // it. This relies on the builder writing the target unescaped between single quotes.
  builder.Relation("rLink", DocxImageRelation, "http://localhost/none.png' TargetMode='External");
  const TDocxDocument doc = ReadDocx(builder.Build());
  // Graphics that give no object are no error, so the read itself must still succeed.
  ASSERT_EQ(doc.Error, u"");
  // Only the embedded picture is looked up; a chart, a picture only in a
  // choice and a shape without text box give nothing.
  EXPECT_TRUE(Pictures(doc).empty());
  EXPECT_TRUE(Anchors(doc).empty());

  // The counterpart to the picture found only in a choice: with the same picture in the fallback
  // it is read.
  const TDocxDocument fallback = ReadDrawing(
      Inline("<a:graphic><a:graphicData><pic:pic><mc:AlternateContent><mc:Choice Requires='wps'/>"
             "<mc:Fallback><pic:blipFill><a:blip r:embed='rImg'/></pic:blipFill></mc:Fallback>"
             "</mc:AlternateContent></pic:pic></a:graphicData></a:graphic>"));
  EXPECT_EQ(Pictures(fallback).size(), 1u);

  const TDocxDocument shaped = ReadDrawing(
      Anchor(Picture("<pic:spPr><a:xfrm rot='5400000'/><a:noFill/><a:ln w='12700'><a:solidFill>"
                     "<a:srgbClr val='00FF00'/></a:solidFill></a:ln></pic:spPr>")) +
      Inline(Picture("<pic:spPr><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>"
                     "</pic:spPr>")));
  TdxShape& shape = *OnlyAnchor(shaped)->Shape();
  // The angle is in 60000ths of a degree, so this is 90 degrees.
  EXPECT_EQ(shape.Rotation(), 5400000);
  // 12700 EMU is one point, 20 twips.
  EXPECT_EQ(shape.OutlineWidth(), 20);
  EXPECT_EQ(shape.OutlineColor(), 0xFF00FF00u);
  // With a:noFill the fill counts as set and its colour is 0, wholly transparent. That is not the
  // same as a shape that says nothing about its fill, where UseFillColor would be false.
  EXPECT_TRUE(shape.UseFillColor());
  EXPECT_EQ(shape.FillColor(), 0u);
  ASSERT_EQ(Pictures(shaped).size(), 1u);
  // A colour without an alpha is opaque: FF0000 gains FF in the top byte.
  EXPECT_EQ(Pictures(shaped)[0]->Properties()->FillColor(), 0xFFFF0000u);
}

TEST(DocxDrawingsTest, ALinkedPictureLoadsThroughTheUriServices) {
  const std::string png = PngPart(8, 4);
  // A data URI carries the picture within itself, so the link can be loaded without a file or a
  // network.
  const std::string uri =
      "data:image/png;base64," + ToUtf8(Base64Encode(std::vector<uint8_t>(png.begin(), png.end())));
  DocxPackageBuilder builder =
      DrawingPackage(Inline(Picture("", "<a:blip r:link='rLink'/>")) +
                     // A link to a relation that is not external names no picture.
                     Inline(Picture("", "<a:blip r:link='rImg'/>")));
  // As the target goes in unescaped, its end can close the attribute and mark the relation as
  // external.
  builder.Relation("rLink", DocxImageRelation, uri + "' TargetMode='External");
  const TDocxDocument doc = ReadDocx(builder.Build());
  ASSERT_EQ(doc.Error, u"");
  const auto pictures = Pictures(doc);
  // Two links were written and one picture is expected: rImg leads to a part of the package, which
  // a link may not use, though the same id works as an embed.
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(ToUtf8(pictures[0]->Image()->Uri()), uri);
}

// A header's pictures are found through the header's own relationships.
TEST(DocxDrawingsTest, HeaderPicturesUseTheHeadersRelations) {
  // The same XML, with the same id rImg, goes into the body and into the header. Only the
  // relations of the part it stands in can tell the two pictures apart.
  const std::string picture = Inline(Picture());
  const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // The header reference has no type, which makes it the default header, found below as the odd
  // page header.
  DocxPackageBuilder builder =
      DrawingPackage(picture + "<w:sectPr><w:headerReference r:id='h1'/></w:sectPr>");
  builder.Relation("h1", rels + "header", "header1.xml")
      .Part("word/header1.xml", "<w:hdr " + std::string(DocxWordNamespaces) +
                                    DocxDrawingNamespaces + ">" + picture + "</w:hdr>")
      .Part("word/_rels/header1.xml.rels",
            "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/"
            "relationships'><Relationship Id='rImg' Type='" +
                std::string(DocxImageRelation) + "' Target='media/small.png'/></Relationships>")
      .Part("word/media/small.png", PngPart(2, 2));
  const TDocxDocument doc = ReadDocx(builder.Build());
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(Pictures(doc).size(), 1u);
  // The body's picture must still be the 96 × 48 one after a header has bound the same id to
  // another file.
  EXPECT_EQ(Pictures(doc)[0]->OriginalSize(), (TSize{1440, 720}));
  TdxSectionHeader* header = doc.Model->Sections()->First()->InnerOddPageHeader();
  ASSERT_NE(header, nullptr);
  const auto headerPictures =
      RunsOf<TdxInlinePictureRun>(*static_cast<TdxPieceTable*>(header->PieceTable()));
  ASSERT_EQ(headerPictures.size(), 1u);
  // Two pixels at 15 twips each are 30 twips; 1440 × 720 here would mean that the id was looked up
  // in the document's relations.
  EXPECT_EQ(headerPictures[0]->OriginalSize(), (TSize{30, 30}));
}

// The fill a colour element gives a text box's shape; nullopt: none set.
std::optional<TdxAlphaColor> FillOf(const std::string& AColor) {
  const TDocxDocument doc = ReadDrawing(
      Anchor(TextBoxShape("<wps:spPr><a:solidFill>" + AColor + "</a:solidFill></wps:spPr>")));
  TdxFloatingObjectAnchorRun* anchor = OnlyAnchor(doc);
  // Without an anchor the answer is also nullopt, but OnlyAnchor has by then recorded a failure,
  // so a lost box cannot pass for a colour that sets no fill.
  if (!anchor || !anchor->Shape()->UseFillColor())
    return std::nullopt;
  return anchor->Shape()->FillColor();
}

TEST(DocxDrawingsTest, Colours) {
  // The expected fills are ARGB. An alpha of 50000 is half of 255, 127.5, and becomes 0x7F. For
  // tx1, 50 percent less 20 leaves 30 percent, 76.5, which becomes 0x4C. Adding 50000 to an opaque
  // colour leaves it at 0xFF, and lumMod has no effect on the colour.
  const struct {
    const char* Xml;
    // nullopt stands for a colour that sets no fill, as unknown names and sysClr do, even with its
    // lastClr. It differs from 0x00FF0000, a fill that is set but wholly transparent.
    std::optional<TdxAlphaColor> Fill;
  } cases[] = {
      {"<a:schemeClr val='accent1'/>", 0xFF4F81BDu},
      {"<a:schemeClr val='accent1'><a:alpha val='50000'/></a:schemeClr>", 0x7F4F81BDu},
      {"<a:schemeClr val='accent2'><a:alphaMod val='50000'/></a:schemeClr>", 0x7FC0504Du},
      {"<a:schemeClr val='tx1'><a:alpha val='50000'/><a:alphaOff val='-20000'/></a:schemeClr>",
       0x4C000000u},
      {"<a:schemeClr val='accent1'><a:alphaOff val='50000'/></a:schemeClr>", 0xFF4F81BDu},
      {"<a:schemeClr val='accent1'><a:lumMod val='75000'/></a:schemeClr>", 0xFF4F81BDu},
      {"<a:schemeClr val='bg2'/>", 0xFFFFFFFFu},
      {"<a:schemeClr val='tx2'/>", 0xFF000000u},
      {"<a:schemeClr val='nothing'/>", std::nullopt},
      {"<a:srgbClr val='FF0000'><a:alpha val='100000'/></a:srgbClr>", 0xFFFF0000u},
      {"<a:srgbClr val='FF0000'><a:alpha val='0'/></a:srgbClr>", 0x00FF0000u},
      // An alpha without value changes nothing.
      {"<a:srgbClr val='FF0000'><a:alpha/></a:srgbClr>", 0xFFFF0000u},
      // val × 255 wraps at 32 bits (2550000000 - 2^32 = -1744967296), is
      // scaled and rounded to -17450, whose low byte is 0xD6.
      {"<a:srgbClr val='FF0000'><a:alpha val='10000000'/></a:srgbClr>", 0xD6FF0000u},
      // The Strict form's percentages.
      {"<a:schemeClr val='accent1'><a:alpha val='50%'/></a:schemeClr>", 0x7F4F81BDu},
      {"<a:schemeClr val='accent2'><a:alphaMod val='50.0%'/></a:schemeClr>", 0x7FC0504Du},
      {"<a:srgbClr val='FF0000'><a:alpha val='100%'/></a:srgbClr>", 0xFFFF0000u},
      {"<a:srgbClr val='FF0000'><a:alpha val='0%'/></a:srgbClr>", 0x00FF0000u},
      {"<a:prstClr val='red'/>", 0xFFFF0000u},
      {"<a:prstClr val='notAColour'/>", std::nullopt},
      {"<a:sysClr val='windowText' lastClr='000000'/>", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FillOf(c.Xml), c.Fill) << c.Xml;
}

// A bookmark's id is its place among its piece table's bookmarks, the
// starts written in that order: a text box written inside a paragraph
// counts its own, the same each of the two times it is written (once for
// each form of drawing), and the body's ids go on after it, for bookmarks
// that nest and overlap too.
TEST(DocxDrawingsTest, BookmarkIdsCountInEachPieceTable) {
  // The two bookmarks overlap: in1 covers "bc" and in2 covers "cd". The ids in the source, 7 and 8
  // here and 1 to 3 in the body, are not those expected, so copying them through would fail.
  const std::string boxed =
      "<w:p><w:bookmarkStart w:id='7' w:name='in1'/><w:r><w:t>b</w:t></w:r>"
      "<w:bookmarkStart w:id='8' w:name='in2'/><w:r><w:t>c</w:t></w:r><w:bookmarkEnd w:id='7'/>"
      "<w:r><w:t>d</w:t></w:r><w:bookmarkEnd w:id='8'/></w:p>";
  const std::string anchored = Anchor(TextBoxShape("", "<wps:bodyPr/>", boxed));
  // Cutting six characters takes "</w:p>" off the anchor's paragraph, so that inner begins in the
  // same paragraph, after the box. The bookmark outer opens before the box and closes after it,
  // which makes the body's count span the box.
  const TDocxDocument doc = ReadDrawing(
      "<w:p><w:bookmarkStart w:id='1' w:name='outer'/><w:r><w:t>a</w:t></w:r></w:p>" +
      anchored.substr(0, anchored.size() - 6) +
      "<w:bookmarkStart w:id='2' w:name='inner'/><w:r><w:t>e</w:t></w:r>"
      "<w:bookmarkEnd w:id='2'/></w:p><w:p><w:r><w:t>f</w:t></w:r><w:bookmarkEnd w:id='1'/>"
      "<w:bookmarkStart w:id='3' w:name='last'/><w:r><w:t>g</w:t></w:r>"
      "<w:bookmarkEnd w:id='3'/></w:p>");
  const std::string xml = WriteDocumentXml(*doc.Model);
  // The name is optional because an end has none. The id may contain a minus sign so that a
  // negative one would show up in the result instead of going unmatched.
  const std::regex boundary("<w:bookmark(Start|End) w:id=\"([0-9-]+)\"(?: w:name=\"([^\"]*)\")?");
  std::string written;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), boundary);
       it != std::sregex_iterator(); ++it)
    written += (written.empty() ? "" : " ") + (*it)[1].str() + (*it)[2].str() +
               ((*it)[3].matched ? ":" + (*it)[3].str() : "");
  // Reading along: outer takes 0 in the body, the box counts in1 as 0 and in2 as 1 in each of its
  // two copies, and the body then goes on with inner as 1 and last as 2. End0 after End1 is outer
  // closing behind inner.
  EXPECT_EQ(written, "Start0:outer Start0:in1 Start1:in2 End0 End1 Start0:in1 Start1:in2 End0 "
                     "End1 Start1:inner End1 End0 Start2:last End2");
}

TEST(DocxDrawingsTest, TextBoxesHoldTheirOwnContent) {
  // One bookmark, one field and one table, so that each count below is 1 if the box keeps them and
  // 0 in the main text. The empty paragraph at the end follows the table, as a text must not end
  // with one.
  const std::string content =
      "<w:p><w:bookmarkStart w:id='5' w:name='inside'/><w:r><w:t>boxed</w:t></w:r>"
      "<w:bookmarkEnd w:id='5'/><w:fldSimple w:instr='DOCVARIABLE v'><w:r><w:t>f</w:t></w:r>"
      "</w:fldSimple></w:p><w:tbl><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr><w:tc>"
      "<w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";
  const TDocxDocument doc = ReadDrawing(
      Anchor(TextBoxShape("",
                          "<wps:bodyPr lIns='91440' tIns='45720' wrap='none' upright='1' "
                          "anchor='ctr'><a:spAutoFit/></wps:bodyPr>",
                          content)) +
      Anchor(TextBoxShape("", "<wps:bodyPr anchor='dist' upright='0'/>")));
  const auto anchors = Anchors(doc);
  ASSERT_EQ(anchors.size(), 2u);
  TdxTextBoxFloatingObjectContent* box = TextBoxOf(anchors[0]);
  ASSERT_NE(box, nullptr);
  auto* pieceTable = static_cast<TdxPieceTable*>(box->TextBox()->PieceTable());
  EXPECT_EQ(pieceTable->Tables()->Count(), 1);
  EXPECT_EQ(pieceTable->Fields()->Count(), 1);
  EXPECT_EQ(pieceTable->Bookmarks()->Count(), 1);
  // These counts would be 1 if the box's bookmark or field had been registered with the text
  // around the drawing.
  EXPECT_EQ(doc.Main().Bookmarks()->Count(), 0);
  EXPECT_EQ(doc.Main().Fields()->Count(), 0);
  EXPECT_EQ(doc.Text().find(u"boxed"), String::npos);
  TdxTextBoxProperties& p = *box->TextBoxProperties();
  // Insets are in EMU: 91440 / 635 is 144 twips and 45720 / 635 is 72. The right inset was not
  // given and must stay unset instead of receiving a default.
  EXPECT_EQ(p.LeftMargin(), 144);
  EXPECT_EQ(p.TopMargin(), 72);
  EXPECT_FALSE(p.UseRightMargin());
  // Both checks are needed: no wrapping has to be stated by the file, not merely be the value of a
  // property that was never set.
  EXPECT_FALSE(p.WrapText());
  EXPECT_TRUE(p.UseWrapText());
  EXPECT_TRUE(p.Upright());
  EXPECT_EQ(p.VerticalAlignment(), TdxVerticalAlignment::Center);
  EXPECT_TRUE(p.ResizeShapeToFitText());
  TdxTextBoxProperties& other = *TextBoxOf(anchors[1])->TextBoxProperties();
  // The value "dist" sets no alignment, and upright='0' leaves its property unset, just as
  // allowOverlap='0' does for an anchor.
  EXPECT_FALSE(other.UseVerticalAlignment());
  EXPECT_FALSE(other.UseUpright());
}

// Regression: an inline drawing's text box was left behind in the model.
TEST(DocxDrawingsTest, ATextBoxInAnInlineDrawingLeavesNothing) {
  // An empty document gives the number of content types to compare with, so the test does not
  // depend on how many a new model starts with.
  const TDocxDocument plain = ReadDrawing("<w:p/>");
  const TDocxDocument doc = ReadDrawing(Inline(TextBoxShape()));
  EXPECT_TRUE(Anchors(doc).empty());
  EXPECT_EQ(doc.Text(), u"");
  EXPECT_EQ(doc.Model->ContentTypes()->Count(), plain.Model->ContentTypes()->Count());
  // Boxes dropped between runs of one paragraph: the runs around them are
  // the enclosing text's.
  std::string body = "<w:p>";
  // Twenty boxes in one paragraph, each after a digit in the same run. The digits show both that
  // no text was lost and that its order held while the reader went in and out of the boxes.
  for (int i = 0; i < 20; ++i)
    body += "<w:r><w:t>" + std::to_string(i % 10) + "</w:t><w:drawing><wp:inline>" +
            TextBoxShape() + "</wp:inline></w:drawing></w:r>";
  body += "</w:p>";
  const TDocxDocument many = ReadDrawing(body);
  EXPECT_EQ(many.Text(), u"01234567890123456789");
  // The count must be that of the empty document again; a box left behind each time would add
  // twenty.
  EXPECT_EQ(many.Model->ContentTypes()->Count(), plain.Model->ContentTypes()->Count());
}

} // namespace
} // namespace zendrel::test
