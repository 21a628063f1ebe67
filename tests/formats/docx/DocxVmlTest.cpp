// VML: the style parser of shapes, and w:pict and w:object with their
// pictures, text boxes, wrapping and locks.
#include <gtest/gtest.h>

#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/InlinePictureCssParser.h"
#include "platform/core/Construct.h"
#include "tests/formats/docx/DocxDrawingTestSupport.h"

namespace zendrel::test {
namespace {

// Checks how VML shapes are read, first through the style parser alone and then through whole
// documents with pictures and text boxes. The fixture gives the parser a model at 96 dpi, on which
// pixel sizes depend, and an original size that stays wherever the style sets none. The document
// tests wrap a shape in a run, load it and look at what came out: a floating anchor, an inline
// picture or neither. Lengths come back in twips, 20 to a point.
class DocxVmlStyleTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxInlinePictureCssParser> Parse(const String& AStyle,
                                                   TSize AOriginal = {4000, 2000}) {
    auto parser = std::make_unique<TdxInlinePictureCssParser>(FModel.get(), AOriginal);
    parser->ParseAttribute(AStyle);
    return parser;
  }
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

// At 96 dpi, 96px is one inch or 1440 twips, and a bare number counts as pixels. A percentage is
// taken of the original size, so 50% of 4000 is 2000. Fractions are cut off, not rounded: 2cm is
// 1133.86 twips and gives 1133. In the last row both declarations are dropped and the original
// 4000 by 2000 remains.
TEST_F(DocxVmlStyleTest, Sizes) {
  const struct {
    const char16_t* Style;
    TSize Size;
  } cases[] = {{u"width:100pt;height:50pt", {2000, 1000}},
               {u"width:96px", {1440, 2000}},
               {u"WIDTH:1in", {1440, 2000}},
               {u"width:96", {1440, 2000}},
               {u"width:50%", {2000, 2000}},
               {u"height:2cm;width:10mm", {566, 1133}},
               // An unknown unit or a number out of range is ignored.
               {u"width:3qq;height:40000pt", {4000, 2000}}};
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.Style)->FSize, c.Size) << ToUtf8(String(c.Style));
}

TEST_F(DocxVmlStyleTest, PlacementAndRelativeSizes) {
  // The two percent forms must meet in one unit, thousandths of a percent: 400 means tenths of a
  // percent, so 400 and 40% both give 40000. Alignment keywords are matched by exact case, which
  // is why "Bottom" gives None while "center" is found. An unknown relative-to keyword falls back
  // to Margin.
  auto p = Parse(u"position:absolute;margin-left:10pt;margin-top:20pt;z-index:-251658240;"
                 u"mso-position-horizontal:center;mso-position-vertical:Bottom;"
                 u"mso-position-horizontal-relative:page;v-text-anchor:middle;"
                 u"mso-width-percent:400;mso-height-percent:40%;mso-width-relative:page;"
                 u"mso-height-relative:nowhere;mso-wrap-style:none");
  EXPECT_EQ(p->FOffset, (TPoint{200, 400}));
  EXPECT_EQ(p->FZOrder, -251658240);
  EXPECT_EQ(p->FHorizontalPositionAlignment, TdxRichEditShapeHorizontalAlignment::Center);
  EXPECT_EQ(p->FVerticalPositionAlignment, TdxRichEditShapeVerticalAlignment::None);
  EXPECT_EQ(p->FHorizontalPositionType, u"page");
  EXPECT_EQ(p->FTextBoxVerticalAlignment, TdxVerticalAlignment::Center);
  EXPECT_EQ(p->FWidthPercent, 40000);
  EXPECT_EQ(p->FHeightPercent, 40000);
  EXPECT_EQ(p->FFromWidth, TdxDrawingObjectRelativeFromHorizontal::Page);
  EXPECT_EQ(p->FFromHeight, TdxDrawingObjectRelativeFromVertical::Margin);
  // The use flags tell a declared value from a default. FWrapText is false here because
  // mso-wrap-style:none was given, and FUseWrapText records that it was; an empty style leaves
  // that flag unset.
  EXPECT_TRUE(p->FUseRelativeWidth && p->FUseRelativeHeight);
  EXPECT_TRUE(p->FUseWrapText);
  EXPECT_FALSE(p->FWrapText);
  // A percentage that is not a number falls back to 100%, written as 100000.
  EXPECT_EQ(Parse(u"mso-width-percent:abc")->FWidthPercent, 100000);
  EXPECT_EQ(Parse(u"mso-position-horizontal:Center")->FHorizontalPositionAlignment,
            TdxRichEditShapeHorizontalAlignment::None);
  EXPECT_FALSE(Parse(u"")->FUseWrapText);
}

TEST_F(DocxVmlStyleTest, DistancesAndRotation) {
  // A bare number here counts in EMU, not in pixels as for width: 114300 / 635 is 180 twips, the
  // same as 9pt. That is also the default, so the empty style gives 180 too. Negative distances
  // keep their sign, -12700 giving -20.
  const struct {
    const char16_t* Style;
    int32_t Left;
  } distances[] = {{u"mso-wrap-distance-left:114300", 180},
                   {u"mso-wrap-distance-left:9pt", 180},
                   {u"", 180},
                   {u"mso-wrap-distance-left:-12700", -20}};
  for (const auto& c : distances)
    EXPECT_EQ(Parse(c.Style)->FLeftDistance, c.Left) << ToUtf8(String(c.Style));
  // A bare rotation is in degrees and is held in 60000ths of a degree, so 90 gives 5400000. The fd
  // suffix marks 65536ths of a degree, where 5898240 is 90 * 65536.
  EXPECT_EQ(Parse(u"rotation:90")->FRotation, 5400000);
  EXPECT_EQ(Parse(u"rotation:5898240fd")->FRotation,
            FModel->UnitConverter()->FDToModelUnits(5898240));
  // Regression: a rotation in an unknown unit ended the whole load; the
  // declaration is ignored instead.
  auto unknown = Parse(u"rotation:90deg;width:10pt");
  EXPECT_FALSE(unknown->FUseRotation);
  // The width after the bad rotation is still read, 10pt giving 200, so one ignored declaration
  // does not end the parsing of the style.
  EXPECT_EQ(unknown->FSize.cx, 200);
}

// The text "x" stands before the shape so that a document whose picture is dropped still has text
// to compare. AShapeAttributes must start with a space, as it is joined directly to the element
// name.
std::string Pict(const std::string& AShapeAttributes, const std::string& AChildren,
                 const char* AElement = "w:pict") {
  return std::string("<w:p><w:r><w:t>x</w:t><") + AElement + "><v:shape" + AShapeAttributes + ">" +
         AChildren + "</v:shape></" + AElement + "></w:r></w:p>";
}

const char* const ImageData = "<v:imagedata r:id='rImg'/>";

TEST(DocxVmlTest, AbsolutePicturesFloat) {
  const TDocxDocument doc = ReadDrawing(
      Pict(" id='p1' style='position:absolute;margin-left:10pt;margin-top:20pt;"
           "width:100pt;height:50pt' stroked='f' o:allowoverlap='f'",
           std::string(ImageData) + "<w10:wrap type='square' side='left'/><o:lock aspectratio='t'/>"
                                    "<w10:anchorlock/>"));
  const auto anchors = Anchors(doc);
  ASSERT_EQ(anchors.size(), 1u);
  TdxFloatingObjectProperties& p = *anchors[0]->FloatingObjectProperties();
  EXPECT_EQ(p.Offset(), (TPoint{200, 400}));
  EXPECT_EQ(p.ActualSize(), (TSize{2000, 1000}));
  // The style names no relative positions, so these two are the defaults, Column and Paragraph.
  // The left distance of 180 below is a default as well.
  EXPECT_EQ(p.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Column);
  EXPECT_EQ(p.VerticalPositionType(), TdxRichEditShapeRelativeVerticalPosition::Paragraph);
  EXPECT_TRUE(p.LayoutInTableCell());
  EXPECT_FALSE(p.AllowOverlap());
  // The flag must be set because o:allowoverlap was written out; the value alone could not tell a
  // given "f" from a default.
  EXPECT_TRUE(p.UseAllowOverlap());
  EXPECT_EQ(p.TextWrapType(), TdxDrawingObjectTextWrapType::Square);
  EXPECT_EQ(p.TextWrapSide(), TdxDrawingObjectTextWrapSide::Left);
  EXPECT_TRUE(p.LockAspectRatio());
  // Locked comes from w10:anchorlock, while o:lock sets only the aspect ratio.
  EXPECT_TRUE(p.Locked());
  EXPECT_EQ(p.LeftDistance(), 180);
  EXPECT_EQ(anchors[0]->Name(), u"p1");
  EXPECT_TRUE(Pictures(doc).empty());

  // With floating objects forbidden it disappears: there is no inline
  // fallback on this path.
  const TDocxDocument forbidden = ReadDrawing(
      Pict(" style='position:absolute;width:100pt;height:50pt'", ImageData), ForbidFloatingObjects);
  EXPECT_TRUE(Anchors(forbidden).empty());
  EXPECT_TRUE(Pictures(forbidden).empty());
}

TEST(DocxVmlTest, OtherPicturesGoInline) {
  // The picture is 72 × 36 pt.
  const struct {
    std::string Xml;
    float ScaleX, ScaleY;
  } cases[] = {
      {Pict(" style='position: absolute;width:36pt;height:36pt'", ImageData), 50, 100},
      {Pict("", ImageData), 100, 100},
      {Pict(" style='width:36pt;height:18pt'", ImageData), 50, 50},
      // The later shape's style replaces the earlier one's.
      {"<w:p><w:r><w:pict><v:shape style='position:absolute;width:10pt'/><v:shape>" +
           std::string(ImageData) + "</v:shape></w:pict></w:r></w:p>",
       100, 100},
      // A w:object's preview picture.
      {Pict(" style='width:144pt;height:36pt'",
            std::string(ImageData) + "<o:OLEObject Type='Embed' ProgID='x' r:id='rImg'/>",
            "w:object"),
       200, 100},
  };
  for (const auto& c : cases) {
    const TDocxDocument doc = ReadDrawing(c.Xml);
    const auto pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u) << c.Xml;
    EXPECT_FLOAT_EQ(pictures[0]->ScaleX(), c.ScaleX) << c.Xml;
    EXPECT_FLOAT_EQ(pictures[0]->ScaleY(), c.ScaleY) << c.Xml;
    EXPECT_TRUE(Anchors(doc).empty());
  }
  // Without filled or fillcolor the picture is filled white.
  const TDocxDocument white = ReadDrawing(Pict("", ImageData));
  EXPECT_EQ(Pictures(white)[0]->Properties()->FillColor(), 0xFFFFFFFFu);
  // The bracketed index after the colour is dropped, and the short form #f00 widens to FF0000 with
  // full opacity in front.
  const TDocxDocument red = ReadDrawing(Pict(" fillcolor='#f00 [3]'", ImageData));
  EXPECT_EQ(Pictures(red)[0]->Properties()->FillColor(), 0xFFFF0000u);
  const TDocxDocument unfilled = ReadDrawing(Pict(" filled='f'", ImageData));
  EXPECT_EQ(Pictures(unfilled)[0]->Properties()->FillColor(), 0u);
  // With inline pictures forbidden no picture is loaded at all.
  EXPECT_EQ(ReadDrawing(Pict("", ImageData), ForbidInlinePictures).Text(), u"x");
}

TEST(DocxVmlTest, ImageTargets) {
  const std::string png = PngPart(96, 48);
  // The same PNG bytes are stored under each name, so only the spelling of the target can change
  // the count. The load has to end without an error even where no picture results.
  auto read = [&](const std::string& ATarget, const std::string& AStyle) {
    DocxPackageBuilder builder;
    builder.Document(DrawingDocument(Pict(AStyle, "<v:imagedata r:id='rX'/>")))
        .Part("word/media/" + ATarget, png)
        .Relation("rX", DocxImageRelation, "media/" + ATarget);
    const TDocxDocument doc = ReadDocx(builder.Build());
    EXPECT_EQ(doc.Error, u"");
    return Pictures(doc).size();
  };
  // ".wmf" loads as a metafile, and only with a style; ".WMF" the ordinary
  // way.
  EXPECT_EQ(read("a.wmf", ""), 0u);
  EXPECT_EQ(read("a.WMF", ""), 1u);
  // Regression: a target with characters no file name may hold ended the
  // load; it gives no picture.
  EXPECT_EQ(read("a|b.png", ""), 0u);
}

TEST(DocxVmlTest, TextBoxes) {
  // Inset parts run left, top, right, bottom. An omitted part keeps its default, 144 at the sides
  // and 72 above and below; so does a negative one, and a fifth part is ignored. 2mm is 113.4
  // twips and gives 113. Left is -1 in rows that check only the resize flag, where a shape linked
  // to a next text box does not resize although its style asks for it.
  const struct {
    std::string Attributes;
    int32_t Left, Top, Right, Bottom;
    bool Resize;
  } cases[] = {
      {" inset='0.1in,0.05in,0.1in,0.05in'", 144, 72, 144, 72, false},
      {" inset='2mm,,4mm'", 113, 72, 226, 72, false},
      {" inset='-1pt,1pt,1pt,1pt,9pt'", 144, 20, 20, 20, false},
      {" style='layout-flow:horizontal;mso-fit-shape-to-text:t'", -1, 0, 0, 0, true},
      {" style='mso-fit-shape-to-text:t;mso-next-textbox:#s2'", -1, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const TDocxDocument doc =
        ReadDrawing(Pict(" style='width:100pt;height:50pt;v-text-anchor:bottom'",
                         "<v:textbox" + c.Attributes +
                             "><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p>"
                             "</w:txbxContent></v:textbox>"));
    const auto anchors = Anchors(doc);
    // The style has no position:absolute, yet the shape must float: unlike a picture, a text box
    // gets an anchor either way.
    ASSERT_EQ(anchors.size(), 1u) << c.Attributes;
    TdxTextBoxFloatingObjectContent* box = TextBoxOf(anchors[0]);
    ASSERT_NE(box, nullptr);
    TdxTextBoxProperties& p = *box->TextBoxProperties();
    if (c.Left >= 0) {
      EXPECT_EQ(p.LeftMargin(), c.Left) << c.Attributes;
      EXPECT_EQ(p.TopMargin(), c.Top) << c.Attributes;
      EXPECT_EQ(p.RightMargin(), c.Right) << c.Attributes;
      EXPECT_EQ(p.BottomMargin(), c.Bottom) << c.Attributes;
    } else {
      EXPECT_EQ(p.ResizeShapeToFitText(), c.Resize) << c.Attributes;
    }
    // The alignment is set on the v:shape style, not on v:textbox, and has to reach the properties
    // of the box.
    EXPECT_EQ(p.VerticalAlignment(), TdxVerticalAlignment::Bottom);
    EXPECT_EQ(anchors[0]->FloatingObjectProperties()->ActualSize(), (TSize{2000, 1000}));
  }
  const auto outline = [](const std::string& AAttributes) {
    const TDocxDocument doc = ReadDrawing(
        Pict(AAttributes, "<v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"));
    const auto anchors = Anchors(doc);
    EXPECT_EQ(anchors.size(), 1u);
    // EXPECT_EQ does not leave the lambda, so an empty list must be caught here before it is
    // indexed. The -1 then fails the caller's comparison as well.
    return anchors.empty() ? -1 : anchors[0]->Shape()->OutlineWidth();
  };
  // Without strokeweight the outline is 15 twips, or 0.75pt; 2pt gives 40.
  EXPECT_EQ(outline(""), 15);
  EXPECT_EQ(outline(" strokeweight='2pt'"), 40);
  const TDocxDocument forbidden =
      ReadDrawing(Pict("", "<v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"),
                  ForbidFloatingObjects);
  EXPECT_TRUE(Anchors(forbidden).empty());
}

} // namespace
} // namespace zendrel::test
