/*
 * Small RTF strings are read into a document model, and the runs, sizes, warnings and page colour
 * that come out are compared with expected values. Rtf, Png, Property and PictureShape build the
 * input as text. ReadRtf reads it, or ReadWith where a document capability must be switched off
 * before the import. Pictures and Anchor then find the resulting runs by their dynamic type in the
 * main text. Expected sizes go through the document's own unit converter, so the tests can state
 * them in twips or EMU. Run pointers taken from a document are good only while that document
 * lives.
 */
#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/ReaderWarnings.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfShapeDestination.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Two lower-case digits for each byte, high half first, as RTF picture data is written: 0x89 gives
// "89". Empty input gives an empty string.
std::string Hex(const std::vector<uint8_t>& ABytes) {
  static const char* digits = "0123456789abcdef";
  std::string result;
  for (uint8_t b : ABytes) {
    result += digits[b >> 4];
    result += digits[b & 15];
  }
  return result;
}

// A PNG of AWidth × AHeight pixels at 96 dots per inch, as hexadecimal text.
std::string Png(int32_t AWidth, int32_t AHeight, uint32_t AArgb = 0xFF336699) {
  // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, the factor behind the picture sizes
  // expected below.
  return Hex(Bitmap::Create(AWidth, AHeight, AArgb)->Encode(ImageEncoding::Png));
}

// The space ends the control word \ansi and gives no text itself. Without it, content that starts
// with a letter would run into the keyword: "a{" would make it \ansia.
std::string Rtf(const std::string& AContent) {
  return "{\\rtf1\\ansi " + AContent + "}";
}

// Keeps document order and looks at the main text alone: a picture inside a text box is not found
// here, since a text box has a piece table of its own.
std::vector<TdxInlinePictureRun*> Pictures(const TRtfDocument& ADocument) {
  std::vector<TdxInlinePictureRun*> result;
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto run = dynamic_cast<TdxInlinePictureRun*>(ADocument.Run(i)))
      result.push_back(run);
  return result;
}

// The first floating anchor of the main text, or null when there is none; some tests expect the
// null, to show that no floating object was made.
TdxFloatingObjectAnchorRun* Anchor(const TRtfDocument& ADocument) {
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto run = dynamic_cast<TdxFloatingObjectAnchorRun*>(ADocument.Run(i)))
      return run;
  return nullptr;
}

// Model units depend on the model, so expected values are converted by the same document that is
// being checked.
int32_t Twips(const TRtfDocument& ADocument, int32_t AValue) {
  return ADocument.Model->UnitConverter()->TwipsToModelUnits(AValue);
}

// Like ReadRtf, but ASetUp changes the capabilities of the still empty model first, so they hold
// for everything the importer then reads. ASetUp is a plain function pointer, so a lambda passed
// here must capture nothing. Error is not filled in, and callers judge by the content.
TRtfDocument ReadWith(const std::string& ARtf, void (*ASetUp)(TdxDocumentCapabilitiesOptions&)) {
  TRtfDocument document;
  document.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASetUp(*document.Model->DocumentCapabilities());
  MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
  TdxRtfImporter importer(document.Model.get(), nullptr);
  importer.Import(&stream);
  return document;
}

// ---- Pictures ------------------------------------------------------------------------------

TEST(RtfPictureTest, SizeAndScale) {
  const std::string png = Png(200, 100); // 3000 × 1500 twips
  // The goal size is turned into a scale. Across, 1500 of 3000 twips is 50 %. Down, 1500 of 1500
  // is 100 %, which \picscaley50 halves to 50 %. The second picture names a scale of 0 and no
  // goal.
  const TRtfDocument document =
      ReadRtf(Rtf("{\\pict\\pngblip\\picwgoal1500\\pichgoal1500\\picscaley50 " + png + "}" +
                  "{\\pict\\pngblip\\picscalex0 " + png + "}"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const std::vector<TdxInlinePictureRun*> pictures = Pictures(document);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->ScaleX(), 50.0f);
  EXPECT_EQ(pictures[0]->ScaleY(), 50.0f);
  const TSize twips = pictures[0]->Image()->SizeInTwips();
  // PNG states its resolution in whole pixels per metre, and 96 dots per inch is about 3779.5 of
  // them, so the width may land a twip beside 3000.
  EXPECT_NEAR(twips.cx, 3000, 1);
  // The original size stays that of the image: the goal of 1500 changes the scale, not this.
  EXPECT_EQ(pictures[0]->OriginalSize(),
            (TSize{Twips(document, twips.cx), Twips(document, twips.cy)}));
  // A scale of 0 would leave nothing to show, so it counts as not given.
  EXPECT_EQ(pictures[1]->ScaleX(), 100.0f);
  EXPECT_EQ(document.Model->ImageCache()->Count(), 1) << "equal bytes share one picture";
  EXPECT_EQ(pictures[0]->Image()->Image(), pictures[1]->Image()->Image());
}

// The picture's address: its group closes after the picture's own
// destination was replaced, and the address is kept in what the picture
// and its nested groups share (the address destination used to reach the
// replaced destination, gone or half gone by then).
TEST(RtfPictureTest, TheAddressOfAPictureIsKept) {
  const std::string png = Png(2, 2);
  struct TCase {
    const char* Name;
    std::string Group; // the picture group's content, before the data
    // Checked only where a picture was read; with no run there is nothing to hold an address.
    const char16_t* Uri;
    size_t Pictures;
  };
  const TCase cases[] = {
      {"Starred", "{\\*\\dximageuri http://host/a.png}", u"http://host/a.png", 1},
      {"Plain", "{\\dximageuri b.png}", u"b.png", 1},
      // A group nested in the address reads into a clone of its own, which
      // the address's own text then replaces.
      {"NestedDeeper", "{\\*\\dximageuri c{d}e}", u"ce", 1},
      {"None", "", u"", 1},
      // Without a group of its own the address takes the picture's place:
      // no picture, and nothing read after the group is gone.
      {"InThePicturesOwnGroup", "\\dximageuri f.png ", u"", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The space after the group matters when the group is empty: the data starts with the digits
    // 89, which would otherwise be read as the parameter of \pngblip. After a nested group the
    // same space falls among the hexadecimal digits and is skipped.
    const TRtfDocument document = ReadRtf(Rtf("a{\\pict\\pngblip" + c.Group + " " + png + "}b"));
    ASSERT_EQ(ToUtf8(document.Error), "");
    const std::vector<TdxInlinePictureRun*> pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), c.Pictures);
    if (!pictures.empty())
      EXPECT_EQ(ToUtf8(pictures[0]->Image()->Uri()), ToUtf8(c.Uri));
  }
}

// The first picture gives no size in the file, so its size is the measure for the second, which
// holds the same bytes but odd \picw and \pich values.
TEST(RtfPictureTest, MetafileSizes) {
  const std::vector<uint8_t> bitmap =
      Bitmap::Create(10, 10, 0xFF000000)->Encode(ImageEncoding::Bmp);
  const std::string wmf = Hex(CreateWmfFromBitmapFile(bitmap, 10, 10));
  const TRtfDocument document = ReadRtf(
      Rtf("{\\pict\\wmetafile8 " + wmf + "}{\\pict\\wmetafile8\\picw-1\\pich-200 " + wmf + "}"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const std::vector<TdxInlinePictureRun*> pictures = Pictures(document);
  ASSERT_EQ(pictures.size(), 2u);
  const TSize measured = pictures[0]->OriginalSize();
  // More than 1 in each direction shows that a real size was found, not a zero or a token one.
  EXPECT_GT(measured.cx, 1) << "the records give the size";
  EXPECT_GT(measured.cy, 1);
  // -1 reads as 65535; -200 is no size, so the records give the height.
  TdxDocumentModelUnitConverter& units = *document.Model->UnitConverter();
  // For this metafile \picw counts hundredths of a millimetre, so -1, taken as an unsigned 16-bit
  // number, makes a width of 655.35 mm.
  EXPECT_EQ(pictures[1]->OriginalSize(),
            (TSize{units.HundredthsOfMillimeterToModelUnitsRound(65535), measured.cy}));
}

// One row of the table below. Name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. Rtf is the content without the outer group. When Error is
// not empty, the later fields are not looked at. A row with no error and 0 pictures must put its
// picture between "a" and "b", because the test then expects the text "a b".
struct TPictureCase {
  const char* Name;
  std::string Rtf;
  const char16_t* Error;
  int32_t Pictures;
  // Picture data that gives no picture is left out with a warning.
  bool LeftOut = false;
};

class RtfPictureCaseTest : public testing::TestWithParam<TPictureCase> {};

// Pictures that are read, refused or become a space.
TEST_P(RtfPictureCaseTest, ReadsOrRefuses) {
  const TRtfDocument document = ReadRtf(Rtf(GetParam().Rtf));
  EXPECT_EQ(ToUtf8(document.Error), ToUtf8(GetParam().Error));
  // A refused file has no content worth checking, so the error text is the whole result.
  if (!document.Error.empty())
    return;
  EXPECT_EQ(static_cast<int32_t>(Pictures(document).size()), GetParam().Pictures);
  if (GetParam().Pictures == 0) {
    EXPECT_EQ(ToUtf8(document.Text()), "a b");
  }
  // Checked for pictures that were read too, which must leave no warning. The Empty row gets its
  // space without one: no data was there to lose.
  EXPECT_EQ(ToUtf8(document.Model->InternalAPI()->LoadWarning()),
            GetParam().LeftOut ? ToUtf8(PictureLeftOutWarning()) : "");
}

// The first four rows reject the whole file over a bad keyword value; in NoWidth the space ends
// \picw before any number. The next four lose only the picture. ShortBitmap, for example, needs 4
// rows of 4 bytes, 16 in all, and holds 2. Alternatives offers the same place two pictures, and
// one of them may be read.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RtfPictureCaseTest,
    testing::Values(
        TPictureCase{"BitsPerPixel", "a{\\pict\\wbitmap0\\wbmbitspixel2 00}b", u"Invalid RTF file",
                     0},
        TPictureCase{"Planes", "a{\\pict\\wbitmap0\\wbmplanes2 00}b", u"Invalid RTF file", 0},
        TPictureCase{"Dib", "a{\\pict\\dibitmap1 00}b", u"Invalid RTF file", 0},
        TPictureCase{"NoWidth", "a{\\pict\\pngblip\\picw 00}b", u"Invalid RTF file", 0},
        TPictureCase{"HugeBitmap",
                     "a{\\pict\\wbitmap0\\wbmbitspixel24\\wbmwidthbytes6\\picw2147483647"
                     "\\pich2147483647 00112233445566778899}b",
                     u"", 0, true},
        TPictureCase{"ShortBitmap",
                     "a{\\pict\\wbitmap0\\wbmbitspixel8\\wbmwidthbytes4\\picw4\\pich4 0011}b", u"",
                     0, true},
        TPictureCase{"Damaged", "a{\\pict\\pngblip 89504e470d0a1a0a0000}b", u"", 0, true},
        TPictureCase{"NoPicture", "a{\\pict\\pngblip 00112233445566}b", u"", 0, true},
        TPictureCase{"Empty", "a{\\pict\\pngblip}b", u"", 0},
        TPictureCase{"Alternatives",
                     "{\\*\\shppict{\\pict\\pngblip " + Png(2, 2) +
                         "}}{\\nonshppict{\\pict\\pngblip " + Png(3, 3) + "}}",
                     u"", 1},
        TPictureCase{"Binary",
                     "{\\pict\\pngblip\\bin" +
                         std::to_string(
                             Bitmap::Create(2, 2, 0xFF000000)->Encode(ImageEncoding::Png).size()) +
                         " " +
                         [] {
                           // Encoded again from the same bitmap, so that the length agrees with
                           // the count written after \bin; a wrong count would make the reader
                           // stop inside the data or swallow the closing brace.
                           std::vector<uint8_t> bytes =
                               Bitmap::Create(2, 2, 0xFF000000)->Encode(ImageEncoding::Png);
                           // Built from the range of bytes, since a PNG contains zero bytes that
                           // would end a C string early.
                           return std::string(bytes.begin(), bytes.end());
                         }() +
                         "}",
                     u"", 1}),
    [](const testing::TestParamInfo<TPictureCase>& AInfo) { return AInfo.param.Name; });

// A picture whose pixels the reader refuses is kept with its bytes and size,
// drawn as a placeholder, and the load says so; a save writes the same
// bytes back, where it used to leave the picture out for good.
TEST(RtfPictureTest, APictureTooLargeToDecodeIsKeptAndSaved) {
  const std::vector<TPictureKeptUnread> cases = PicturesKeptUnread();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The goal is one inch by half an inch, so the size checked below comes from the document and
    // not from the pixels, which are not decoded.
    const TRtfDocument document =
        ReadRtf(Rtf("a{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " + Hex(c.Png) + "}b"));
    ASSERT_EQ(document.Error, u"");
    EXPECT_EQ(document.Model->InternalAPI()->LoadWarning(), PictureKeptUnreadWarning());
    // The size the document gives the picture comes back as it was.
    const TSize read = CheckPictureKeptUnread(Pictures(document), c.Png, c.Side);
    // The exporter receives plain pointers to the model and to these options, so both must outlive
    // it.
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    TdxRtfExporter exporter(document.Model.get(), options.get());
    // The saved text is read into a new model, so bytes and size can have arrived only through the
    // RTF itself.
    const TRtfDocument back = ReadRtf(ToUtf8(exporter.Export()));
    ASSERT_EQ(back.Error, u"");
    EXPECT_EQ(CheckPictureKeptUnread(Pictures(back), c.Png, c.Side), read);
  }
}

// The picture is sound and would normally be read. With the capability off, a space takes its
// place, as for a picture that is left out, and the text on either side does not join.
TEST(RtfPictureTest, WithoutInlinePicturesAPictureIsASpace) {
  const TRtfDocument document = ReadWith(
      Rtf("a{\\pict\\pngblip " + Png(4, 4) + "}b"), [](TdxDocumentCapabilitiesOptions& AOptions) {
        AOptions.SetInlinePictures(TdxDocumentCapability::Disabled);
      });
  EXPECT_TRUE(Pictures(document).empty());
  EXPECT_EQ(ToUtf8(document.Text()), "a b");
}

// ---- Shapes ---------------------------------------------------------------------------------

std::string Property(const std::string& AName, const std::string& AValue) {
  // One shape property as a name and value pair. The value is text in the file even where it is a
  // number, so both "255" and "0x10" can be passed.
  return "{\\sp{\\sn " + AName + "}{\\sv " + AValue + "}}";
}

// The box is 2000 twips wide (3000 - 1000) and 1000 high. AInstance follows \shpbottom1000
// directly, so it must be empty or start with a backslash or a brace: a digit would lengthen that
// number. APictures goes in as the value of the pib property.
std::string PictureShape(const std::string& AInstance, const std::string& APictures) {
  return "{\\shp{\\*\\shpinst\\shpleft1000\\shptop0\\shpright3000\\shpbottom1000" + AInstance +
         "{\\sp{\\sn pib}{\\sv " + APictures + "}}}}";
}

TEST(RtfShapeTest, RotatedPictureShape) {
  // Rotation is given in 65536ths of a degree: 5898240 / 65536 = 90 degrees.
  const TRtfDocument document = ReadRtf(Rtf(
      "a" +
      PictureShape(Property("rotation", "5898240") + Property("posrelh", "3") + "\\shpwr2\\shpwrk7",
                   "{\\pict\\pngblip " + Png(4, 4) + "}{\\pict\\pngblip " + Png(8, 2) + "}") +
      "b"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxFloatingObjectAnchorRun* anchor = Anchor(document);
  ASSERT_NE(anchor, nullptr);
  const TdxFloatingObjectProperties& properties = *anchor->FloatingObjectProperties();
  EXPECT_EQ(properties.ActualSize(), (TSize{Twips(document, 1000), Twips(document, 2000)}));
  // The quarter turn swaps the sides and keeps the centre. The box from (1000, 0) to (3000, 1000)
  // has its centre at (2000, 500); a box 1000 wide and 2000 high around it starts at 2000 - 500 =
  // 1500 and 500 - 1000 = -500.
  EXPECT_EQ(properties.Offset(), (TPoint{Twips(document, 1500), Twips(document, -500)}));
  EXPECT_EQ(properties.HorizontalPositionType(),
            TdxRichEditShapeRelativeHorizontalPosition::Character);
  EXPECT_EQ(properties.TextWrapType(), TdxDrawingObjectTextWrapType::Square);
  // \shpwrk7 names no side, and the wrapping stays on both.
  EXPECT_EQ(properties.TextWrapSide(), TdxDrawingObjectTextWrapSide::Both);
  // The shape gives no distance to the text, so this is the default.
  EXPECT_EQ(properties.LeftDistance(), document.Model->UnitConverter()->EmuToModelUnits(114305));
  auto content = dynamic_cast<TdxPictureFloatingObjectContent*>(anchor->Content());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Image()->SizeInPixels(), (TSize{8, 2})) << "the last picture stays";
  EXPECT_EQ(ToUtf8(document.Text()).find('\r'), std::string::npos) << "no paragraph mark";
}

TEST(RtfShapeTest, ValuesOutsideTheirRangeChangeNothing) {
  const std::string picture = "{\\pict\\pngblip " + Png(4, 4) + "}";
  const TRtfDocument plain = ReadRtf(Rtf(PictureShape("", picture)));
  // The same shape as the plain one but for the odd values, so whatever the defaults are, both
  // must agree on them.
  const TRtfDocument odd = ReadRtf(
      Rtf(PictureShape(Property("posrelh", "9") + Property("posrelv", "-1") +
                           Property("posh", "6") + Property("pctHoriz", "2147483647") + "\\shpwr9",
                       picture)));
  ASSERT_EQ(ToUtf8(odd.Error), "");
  const TdxFloatingObjectProperties& a = *Anchor(plain)->FloatingObjectProperties();
  const TdxFloatingObjectProperties& b = *Anchor(odd)->FloatingObjectProperties();
  EXPECT_EQ(a.HorizontalPositionType(), b.HorizontalPositionType());
  EXPECT_EQ(a.VerticalPositionType(), b.VerticalPositionType());
  EXPECT_EQ(a.HorizontalPositionAlignment(), b.HorizontalPositionAlignment());
  EXPECT_EQ(a.TextWrapType(), b.TextWrapType());
  // This value is taken, not ignored, and must stop at the largest integer instead of wrapping to
  // a negative size.
  EXPECT_EQ(b.RelativeHorizontalSize().FWidth, MaxInt) << "percentages saturate";
}

TEST(RtfShapeTest, ShouldSwapSize) {
  // In degrees the rows are 90, -90, 45, just under 45, 0, 135, 225, 315 and -32768. Sides swap
  // from 45 up to but not including 135, and from 225 up to but not including 315. -90 counts as
  // 270 and swaps; -32768 leaves -8 after whole turns, so 352, and does not. The lowest integer is
  // there because it has no positive counterpart.
  for (const auto& [angle, swap] : std::vector<std::pair<int32_t, bool>>{{5898240, true},
                                                                         {-5898240, true},
                                                                         {2949120, true},
                                                                         {2949119, false},
                                                                         {0, false},
                                                                         {8847360, false},
                                                                         {14745600, true},
                                                                         {20643840, false},
                                                                         {MinInt, false}})
    EXPECT_EQ(TdxShapeInstanceDestination::ShouldSwapSize(angle), swap) << angle;
}

TEST(RtfShapeTest, TextBoxesAndOtherShapes) {
  // The shape type comes after the text here, so text already read as a text box has to be given
  // up again.
  const TRtfDocument replaced =
      ReadRtf(Rtf("a{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\shptxt Inside\\par}" +
                  Property("shapeType", "1") + "}}b"));
  ASSERT_EQ(ToUtf8(replaced.Error), "");
  EXPECT_EQ(Anchor(replaced), nullptr) << "shape type 1 is no text box";
  const TRtfDocument box =
      ReadRtf(Rtf("a{\\shp{\\*\\shpinst\\shpleft0\\shpright100" + Property("dxTextLeft", "0x10") +
                  "{\\shptxt Inside\\par}}}b"));
  ASSERT_EQ(ToUtf8(box.Error), "");
  TdxFloatingObjectAnchorRun* anchor = Anchor(box);
  ASSERT_NE(anchor, nullptr);
  auto content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content());
  ASSERT_NE(content, nullptr);
  // The value "0x10" is hexadecimal: 16 EMU, not 10 and not 0.
  EXPECT_EQ(content->TextBoxProperties()->LeftMargin(),
            box.Model->UnitConverter()->EmuToModelUnits(16));
}

TEST(RtfShapeTest, WithoutFloatingObjectsAPictureGoesInline) {
  const TRtfDocument document =
      ReadWith(Rtf("a" + PictureShape("", "{\\pict\\pngblip " + Png(4, 4) + "}") + "b"),
               [](TdxDocumentCapabilitiesOptions& AOptions) {
                 AOptions.SetFloatingObjects(TdxDocumentCapability::Disabled);
               });
  EXPECT_EQ(Anchor(document), nullptr);
  EXPECT_EQ(Pictures(document).size(), 1u);
  // The mark divides the text: "a" and the picture stand in the first paragraph, "b" in the
  // second. As a floating object the same shape adds no mark.
  EXPECT_EQ(document.ParagraphCount(), 2) << "a paragraph mark follows the picture";
}

// Regression: a picture shape inside a text box ended the load with an
// internal error (a text box holds no floating objects); it goes inline.
TEST(RtfShapeTest, APictureShapeInATextBoxGoesInline) {
  const TRtfDocument document =
      ReadRtf(Rtf("a{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\shptxt Inside" +
                  PictureShape("", "{\\pict\\pngblip " + Png(4, 4) + "}") + "\\par}}}b"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxFloatingObjectAnchorRun* anchor = Anchor(document);
  ASSERT_NE(anchor, nullptr);
  auto content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content());
  ASSERT_NE(content, nullptr);
  // The text box itself still floats in the main text, but its content lies in this piece table,
  // which Pictures does not search; hence the loop over its own runs.
  auto& box = *static_cast<TdxPieceTable*>(content->TextBox()->PieceTable());
  int32_t pictures = 0;
  int32_t anchors = 0;
  for (int32_t i = 0; i < box.Runs()->Count(); ++i) {
    pictures += dynamic_cast<TdxInlinePictureRun*>(box.Runs()->GetItem(i)) != nullptr;
    anchors += dynamic_cast<TdxFloatingObjectAnchorRun*>(box.Runs()->GetItem(i)) != nullptr;
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(anchors, 0);
}

TEST(RtfShapeTest, PageBackground) {
  const TRtfDocument coloured = ReadRtf(
      Rtf("{\\*\\background{\\shp{\\*\\shpinst" + Property("fillColor", "255") + "}}}Text"));
  ASSERT_EQ(ToUtf8(coloured.Error), "");
  // Shape colours hold red in the lowest byte, so 255 is pure red, and the model's colour puts
  // alpha first and red next: 0xFFFF0000.
  EXPECT_EQ(coloured.Model->DocumentSettings()->PageBackColor(), 0xFFFF0000u);
  const TRtfDocument plain =
      ReadRtf(Rtf("{\\*\\background{\\shp{\\*\\shpinst" + Property("fFilled", "0") + "}}}Text"));
  // The fill is switched off, so the page gets no colour at all; black would still carry its
  // alpha, 0xFF000000.
  EXPECT_EQ(plain.Model->DocumentSettings()->PageBackColor(), 0u);
}

} // namespace
} // namespace zendrel::test
