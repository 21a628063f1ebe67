// The RTF writer: the builder's escaping, the helper's numbering, the
// property words of small values, whole documents compared byte for byte,
// and documents written and read back through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PasteSource.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfListTableExporter.h"
#include "formats/rtf/RtfPropertiesExporter.h"
#include "formats/rtf/RtfTablePropertiesExporter.h"
#include "platform/desktop/Clipboard.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Decodes the bytes into an image that the caller owns. The picture test checks the result for
// null before using it, so that bad picture data fails there by name.
std::unique_ptr<TdxOfficeImage> ImageOf(const std::vector<uint8_t>& ABytes) {
  MemoryStream stream(ABytes);
  return TdxOfficeImage::CreateImage(stream);
}

std::string Content(const TdxRtfBuilder& ABuilder) {
  return ToUtf8(ABuilder.RtfContent().ToString());
}

// The whole RTF text of the model, written in code page 1252.
std::string WriteRtf(TdxDocumentModel& AModel,
                     void (*AConfigure)(TdxRtfDocumentExporterOptions&) = nullptr) {
  // AConfigure runs after the encoding is set and before the exporter is made, so a test can
  // change any option, the encoding included. It is a plain function pointer, so a lambda passed
  // here cannot capture.
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  if (AConfigure)
    AConfigure(*options);
  TdxRtfExporter exporter(&AModel, options.get());
  return ToUtf8(exporter.Export());
}

// What follows the header: the body from the document-level words on.
std::string Body(const std::string& ARtf) {
  // The fonts, colours, styles, lists and the info group stand before this word and are cut off,
  // so a search in the result cannot hit the header by mistake. If the word is missing, the whole
  // text comes back and shows in the failure message.
  const size_t start = ARtf.find("\\nouicompat");
  return start == std::string::npos ? ARtf : ARtf.substr(start);
}

TEST(RtfBuilderTest, EscapesTextAndSeparatesControlWords) {
  // A character outside ASCII goes out as its signed 16-bit number and then a fallback: U+FFFD is
  // 65533, written as 65533 - 65536 = -3. The fallback is the character's byte in the code page,
  // \'1a where the code page lacks it, or a question mark in the double-byte page 936. PCData
  // spells braces and backslashes as hexadecimal bytes rather than with a backslash, and it keeps
  // \x1f, which running text drops.
  const struct {
    const char16_t* Text;
    bool PCData;
    uint16_t CodePage;
    const char* Expected;
  } cases[] = {
      {u"a{b}\\c", false, 1252, "a\\{b\\}\\\\c"},
      {u"a{b}\\c", true, 1252, "a\\'7bb\\'7d\\'5cc"},
      {u"\u00e9", false, 1252, "\\u233\\'e9"},
      {u"\ufffd", false, 1252, "\\u-3\\'1a"},
      {u"\u4e2d", false, 936, "\\u20013?"},
      {u"\u00e9", false, 936, "\\u233?"},
      {u"\u00e9", false, 1251, "\\u233\\'1a"},
      {u"x\ty\vz\f\x1f", false, 1252, "x\\tab y\\line z\\page "},
      {u"\x1f", true, 1252, "\x1f"},
      {u"\x01", true, 1252, "\\'01"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TdxRtfBuilder> builder =
        CreateRtfBuilderFor(TextEncoding::GetEncoding(c.CodePage));
    if (c.PCData)
      builder->WritePCData(c.Text);
    else
      builder->WriteText(c.Text);
    EXPECT_EQ(Content(*builder), c.Expected) << ToUtf8(String(c.Text));
  }
}

// A space is put in just where text follows a control word: "\b x" needs it, or the word would
// read as \bx, while a backslash or a brace ends the word by itself. The shape colour swaps red
// and blue: 0xFF102030 becomes 0x302010, which is 3153936.
TEST(RtfBuilderTest, DelimitsOnlyWhereAControlWordNeedsIt) {
  TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
  builder.WriteCommand(u"\\b");
  builder.WriteText(u"x");
  builder.WriteCommand(u"\\fs", 24);
  builder.WriteCommand(u"\\b");
  builder.OpenGroup();
  builder.WriteText(u"y");
  builder.CloseGroup();
  builder.WriteShapeColorProperty(u"fillColor", 0xFF102030);
  EXPECT_EQ(Content(builder), "\\b x\\fs24\\b{y}{\\sp{\\sn fillColor}{\\sv 3153936}}");
}

// The 300 raw characters already exceed the row limit, so the data begins with a line break. The
// next break is found at 202: the 2 characters of the first break plus 200 digits. Text after the
// data is set off by a space, since a letter such as "a" would otherwise read as one more digit.
TEST(RtfBuilderTest, BreaksHexadecimalDataIntoLinesOf200Digits) {
  TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
  builder.WriteRawText(std::u16string(300, u'a'));
  std::vector<uint8_t> bytes(250, 0xAB);
  builder.WriteByteArrayAsHex(bytes.data(), static_cast<int32_t>(bytes.size()));
  builder.WriteText(u"t");
  const std::string text = Content(builder);
  const std::string data = text.substr(300);
  EXPECT_EQ(data.substr(0, 2), "\r\n");
  EXPECT_EQ(data.find("\r\n", 2), 202u);
  EXPECT_EQ(data.substr(data.size() - 2), " t");
}

// Control words written again leave what writing them once more leaves:
// the same text, a space before the next text, and the same count toward
// the breaks of hexadecimal data after them.
TEST(RtfBuilderTest, CommandsWrittenAgainAreAsIfWrittenOnceMore) {
  // One go writes 32 characters: 6 for \trowd, 12 for \cellx123456 and 14 for the pair of border
  // words. Eight goes make 256.
  const auto commands = [](TdxRtfBuilder& ABuilder) {
    ABuilder.WriteCommand(u"\\trowd");
    ABuilder.WriteCommand(u"\\cellx", 123456);
    ABuilder.WriteCommand(u"\\clbrdrb", u"\\brdrs");
  };
  // The text shows whether the builder still knows that a control word came last and needs a
  // space. The 300 digits after it show whether the row count is the same, since the place of
  // their line breaks depends on it.
  const auto data = [](TdxRtfBuilder& ABuilder) {
    ABuilder.WriteText(u"t");
    std::vector<uint8_t> bytes(150, 0xAB);
    ABuilder.WriteByteArrayAsHex(bytes.data(), static_cast<int32_t>(bytes.size()));
  };
  TdxRtfBuilder twice(TextEncoding::GetEncoding(1252));
  for (int i = 0; i < 8; ++i)
    commands(twice);
  data(twice);
  // The text and the row length of a single go are taken as differences from the state before it,
  // since the builder does not report what one call added.
  TdxRtfBuilder again(TextEncoding::GetEncoding(1252));
  const int32_t start = again.RtfContent().Length();
  const int32_t rowLength = again.RowLength();
  commands(again);
  const String written = again.RtfContent().ToString(start, again.RtfContent().Length() - start);
  const int32_t added = again.RowLength() - rowLength;
  // Starts at 1 because the first of the eight goes was written by the commands themselves. Both
  // the text and its share of the row count are handed over; without the count the breaks in the
  // data would move.
  for (int i = 1; i < 8; ++i)
    again.WriteCommandsAgain(written, added);
  data(again);
  EXPECT_EQ(Content(again), Content(twice));
  // Makes sure that the data does contain a break. Without one, the two texts could be equal even
  // if the row counts differed.
  EXPECT_NE(Content(twice).find("\r\n"), std::string::npos);
}

TEST(RtfExportHelperTest, NumbersColoursFontsAndUsers) {
  // Index 0 is the automatic colour, which both an empty and a fully transparent colour get. Other
  // colours are numbered from 1 as they are first asked for, and asking again gives the same
  // number, so red stays 1 after green has taken 2. A colour that lets its background through is
  // first mixed with white: black with alpha 128 leaves 255 - 128 = 127, or 7F, in each channel.
  TdxRtfExportHelper helper;
  EXPECT_EQ(helper.GetColorIndex(0), 0);
  EXPECT_EQ(helper.GetColorIndex(0x00FFFFFF), 0);
  EXPECT_EQ(helper.GetColorIndex(0xFFFF0000), 1);
  EXPECT_EQ(helper.GetColorIndex(0xFF00FF00), 2);
  EXPECT_EQ(helper.GetColorIndex(0xFFFF0000), 1);
  EXPECT_EQ(TdxRtfExportHelper::BlendColor(0x80000000), 0xFF7F7F7Fu);
  EXPECT_EQ(TdxRtfExportHelper::BlendColor(0xFF123456), 0xFF123456u);
  // The default font is in the list from the start, which is why both an empty name and Calibri
  // give 0 and Arial is the first to get a new number.
  EXPECT_EQ(helper.GetFontNameIndex(u""), 0);
  EXPECT_EQ(helper.GetFontNameIndex(u"Calibri"), 0);
  EXPECT_EQ(helper.GetFontNameIndex(u"Arial"), 1);

  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // Users are numbered from 1, since 0 means that there is nobody to name; bob, the second, is 2.
  // A user who is not in the list falls back on the group, whose name is compared with its case:
  // "Everyone" gives 0xFFFF but "everyone" gives 0.
  helper.GetUserCollection() = {u"ann", u"bob"};
  const struct {
    const char16_t* User;
    const char16_t* Group;
    int32_t Expected;
  } users[] = {{u"bob", u"", 2}, {u"eve", u"Everyone", 0xFFFF}, {u"eve", u"everyone", 0}};
  for (const auto& u : users) {
    TdxRangePermission permission(model->MainPieceTable(), 0, 0);
    permission.SetUserName(u.User);
    permission.SetGroup(u.Group);
    EXPECT_EQ(helper.GetUserIndex(permission), u.Expected) << ToUtf8(String(u.User));
  }
}

TEST(RtfPropertiesExporterTest, BordersLineSpacingAndIndents) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxRtfExportHelper helper;
  // A width up to 255 is written as it is. A wider one is halved and marked with \brdrth, so 300
  // becomes 150, and 600 would become 300 and is held at 255. Opaque black is left out, as is a
  // width of 0, and a nil border is written without its width or its colour.
  const struct {
    TdxBorderLineStyle Style;
    int32_t Width;
    TdxAlphaColor Color;
    const char* Expected;
  } borders[] = {
      {TdxBorderLineStyle::Single, 255, 0xFF000000, "\\brdrs\\brdrw255"},
      {TdxBorderLineStyle::Single, 300, 0xFF000000, "\\brdrs\\brdrw150\\brdrth"},
      {TdxBorderLineStyle::Single, 600, 0xFFFF0000, "\\brdrs\\brdrw255\\brdrth\\brdrcf1"},
      {TdxBorderLineStyle::Thick, 20, 0xFF000000, "\\brdrw20"},
      {TdxBorderLineStyle::Nil, 20, 0xFFFF0000, "\\brdrnil"},
      {TdxBorderLineStyle::Apples, 0, 0xFF000000, "\\brdrart1"},
  };
  // The helper is shared by the rows while the builder is new for each. Colour numbers therefore
  // carry over from row to row; the expected \brdrcf1 holds because no earlier row registers a
  // colour.
  for (const auto& b : borders) {
    TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
    TdxRtfPropertiesExporter exporter(model.get(), &helper, &builder);
    TdxBorderInfo border;
    border.SetStyle(b.Style);
    border.SetWidth(b.Width);
    border.SetColor(b.Color);
    exporter.WriteBorderProperties(border);
    EXPECT_EQ(Content(builder), b.Expected);
  }
  using L = TdxRichEditParagraphLineSpacing;
  // A multiple counts in 240ths of a line: 1.15 times 240 is 276, and double is 480. An exact
  // height is written as a negative number, which is how RTF tells it from a minimum height.
  // Single spacing with a value of 0 counts as not set and writes nothing, while a value of 1 is
  // written out as 240.
  const struct {
    L Type;
    float Value;
    const char* Expected;
  } spacings[] = {{L::Multiple, 1.15f, "\\sl276\\slmult1"},
                  {L::Exactly, 240.0f, "\\sl-240\\slmult0"},
                  {L::AtLeast, 300.0f, "\\sl300\\slmult0"},
                  {L::Double, 0.0f, "\\sl480\\slmult1"},
                  {L::Single, 0.0f, ""},
                  {L::Single, 1.0f, "\\sl240\\slmult1"}};
  for (const auto& s : spacings) {
    TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
    TdxRtfParagraphPropertiesExporter exporter(model.get(), &helper, &builder);
    exporter.WriteParagraphLineSpacing(s.Type, s.Value);
    EXPECT_EQ(Content(builder), s.Expected);
  }
}

TEST(RtfTablePropertiesExporterTest, FloatingPositionAndBandSizes) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxRtfExportHelper helper;
  using H = TdxHorizontalAnchorTypes;
  using V = TdxVerticalAnchorTypes;
  // Without text wrapped around it, a table does not float, so the first row writes nothing
  // although it has a position. A negative position takes the \tposnegx word in place of \tposx,
  // and an alignment is written as well as the position, not instead of it. In the third row 0
  // goes out as 1, the nearest value that readers do not take for unset.
  const struct {
    TdxTextWrapping Wrapping;
    H Horizontal;
    V Vertical;
    int32_t X;
    int32_t Y;
    TdxHorizontalAlignMode XAlign;
    TdxVerticalAlignMode YAlign;
    int32_t Left;
    int32_t Top;
    const char* Expected;
  } positions[] = {
      {TdxTextWrapping::Never, H::Margin, V::Paragraph, 1440, 720, TdxHorizontalAlignMode::None,
       TdxVerticalAlignMode::None, 0, 0, ""},
      {TdxTextWrapping::Around, H::Margin, V::Paragraph, 1440, 720, TdxHorizontalAlignMode::None,
       TdxVerticalAlignMode::None, 100, 50,
       "\\tphmrg\\tposx1440\\tpvpara\\tposy720\\tdfrmtxtLeft100\\tdfrmtxtTop50"},
      // The column and the margin are what readers assume; 0 is not "unset".
      {TdxTextWrapping::Around, H::Column, V::Margin, 0, 0, TdxHorizontalAlignMode::None,
       TdxVerticalAlignMode::None, 0, 0, "\\tposx1\\tposy1"},
      {TdxTextWrapping::Around, H::Page, V::Page, -200, 0, TdxHorizontalAlignMode::Center,
       TdxVerticalAlignMode::Top, 0, 0, "\\tphpg\\tposnegx-200\\tposxc\\tpvpg\\tposy1\\tposyt"},
  };
  for (const auto& p : positions) {
    TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
    TdxRtfTablePropertiesExporter exporter(model.get(), &helper, &builder, false);
    TdxTableFloatingPositionInfo position;
    position.SetTextWrapping(p.Wrapping);
    position.SetHorizontalAnchor(p.Horizontal);
    position.SetVerticalAnchor(p.Vertical);
    position.SetTableHorizontalPosition(p.X);
    position.SetTableVerticalPosition(p.Y);
    position.SetHorizontalAlign(p.XAlign);
    position.SetVerticalAlign(p.YAlign);
    position.SetLeftFromText(p.Left);
    position.SetTopFromText(p.Top);
    exporter.WriteTableFloatingPosition(position);
    EXPECT_EQ(Content(builder), p.Expected);
  }
  // A band size of 1 is what readers assume, so it is written just when banding is on. A size of 0
  // is not written even then.
  const struct {
    int32_t Rows;
    int32_t Columns;
    bool RowBanding;
    bool ColumnBanding;
    const char* Expected;
  } bands[] = {{1, 1, false, false, ""},
               {2, 3, false, false, "\\tscbandsh2\\tscbandsv3"},
               {1, 1, true, true, "\\tscbandsh1\\tscbandsv1"},
               {0, 0, true, true, ""}};
  for (const auto& b : bands) {
    TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
    TdxRtfTablePropertiesExporter exporter(model.get(), &helper, &builder, false);
    exporter.WriteBandSizes(b.Rows, b.Columns, b.RowBanding, b.ColumnBanding);
    EXPECT_EQ(Content(builder), b.Expected);
  }
}

TEST(RtfTablePropertiesExporterTest, TableStylesUseTheirOwnCellKeywords) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxRtfExportHelper helper;
  // The nil borders and the unset margins are where the two keyword sets differ in more than
  // spelling. A cell writes \brdrnil for each nil side, so that it hides the table's border, while
  // a style leaves those sides out. Unset margins are left out by both.
  TdxBorderInfo border;
  border.SetStyle(TdxBorderLineStyle::Single);
  border.SetWidth(10);
  border.SetColor(0xFF000000);
  TdxBorderInfo none;
  none.SetStyle(TdxBorderLineStyle::Nil);
  none.SetColor(0xFF000000);
  const TdxRtfWidth margin{TdxWidthUnitType::ModelUnits, 108};
  const TdxRtfWidth unset{TdxWidthUnitType::Nil, 0};
  const struct {
    bool ForStyle;
    const char* Expected;
  } cases[] = {
      {false, "\\clvertalc\\clcbpat1\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrnil"
              "\\clbrdrb\\brdrnil\\clbrdrr\\brdrnil\\clNoWrap\\trpaddfl3\\trpaddl108"},
      {true, "\\tsvertalc\\tscellcbpat1\\tsbrdrt\\brdrs\\brdrw10\\tsnowrap"
             "\\tscellpaddfl3\\tscellpaddl108"},
  };
  // Both passes use the same helper and the same yellow, so the background gets colour number 1 in
  // each.
  for (const auto& c : cases) {
    TdxRtfBuilder builder(TextEncoding::GetEncoding(1252));
    TdxRtfTablePropertiesExporter exporter(model.get(), &helper, &builder, c.ForStyle);
    exporter.WriteCellVerticalAlignment(TdxVerticalAlignment::Center);
    exporter.WriteCellBackgroundColor(0, 0xFFFFFF00);
    exporter.WriteCellBasicBorders(border, none, none, none);
    exporter.WriteCellNoWrap(true);
    exporter.WriteTableCellMargins(margin, unset, unset, unset);
    EXPECT_EQ(Content(builder), c.Expected);
  }
}

TEST(RtfListTableExporterTest, LevelTextsCountTheirCharactersAndPlaceholders) {
  // The first byte of \leveltext counts characters, a placeholder being one: "%0:s." is the
  // placeholder \'00 and a full stop, so the count is 02. \levelnumbers then lists where the
  // placeholders stand, counting from 1, so "%0:s.%1:s." has four characters with placeholders at
  // 1 and 3. A doubled percent sign is one literal percent. U+F080 is 61568, which as a signed
  // 16-bit number is -3968.
  const struct {
    String Format;
    std::string Expected;
    bool SymbolFont = false;
  } cases[] = {
      {u"%0:s.", "{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}"},
      {u"%0:s.%1:s.", "{\\leveltext \\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}"},
      {u"%%{}\\", "{\\leveltext \\'04\\'25\\'7b\\'7d\\'5c;}{\\levelnumbers;}"},
      {u"\u00b7", "{\\leveltext \\'01\\u183\\'b7;}{\\levelnumbers;}"},
      // Regression: a symbol font's bullet went out as a Unicode escape, a
      // private-use character other readers draw as a box; it is the font's
      // byte, whether the level holds the byte or the glyph number.
      {u"\u00b7", "{\\leveltext \\'01\\'b7;}{\\levelnumbers;}", true},
      {u"\uF0B7", "{\\leveltext \\'01\\'b7;}{\\levelnumbers;}", true},
      {u"\uF0A7\u00FC", "{\\leveltext \\'02\\'a7\\'fc;}{\\levelnumbers;}", true},
      {u"\uF06C", "{\\leveltext \\'01\\'6c;}{\\levelnumbers;}", true},
      // A code unit the export code page spells otherwise keeps its escape:
      // the level's text reads back in that code page.
      {u"\u0080", "{\\leveltext \\'01\\u128\\'1a;}{\\levelnumbers;}", true},
      {u"\uF080", "{\\leveltext \\'01\\u-3968\\'1a;}{\\levelnumbers;}", true},
      // Placeholders of levels that do not exist are text.
      {u"%12:s", "{\\leveltext \\'05\\'2512:s;}{\\levelnumbers;}"},
      {u"%", "{\\leveltext \\'01\\'25;}{\\levelnumbers;}"},
      // The length is one byte: longer texts are cut at 255 characters.
      {String(300, u'a'), "{\\leveltext \\'ff" + std::string(255, 'a') + ";}{\\levelnumbers;}"},
  };
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  TdxRtfExportHelper helper;
  TdxRtfContentExporter content(model.get(), options.get(), &helper);
  // Each case gets a list exporter of its own, because the builder inside it collects text and the
  // next case would otherwise begin with the output of the last.
  for (const auto& c : cases) {
    TdxRtfNumberingListExporter lists(&content);
    lists.ExportLevelText(c.Format, 0, c.SymbolFont);
    EXPECT_EQ(Content(lists.RtfBuilder()), c.Expected) << ToUtf8(c.Format);
  }
}

// Registers the RTF format for the length of one test. It is taken back afterwards, so that no
// test leans on what an earlier one left registered.
class RtfExporterTest : public testing::Test {
protected:
  void SetUp() override { RegisterRtfFormat(); }
  void TearDown() override { UnregisterRtfFormat(); }
};

TEST_F(RtfExporterTest, AnEmptyDocumentHasTheWholeHeader) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // The whole text is compared, so a change to the built-in styles, to the defaults or to the
  // order of words shows up here. Styles of all kinds share one run of numbers: the paragraph
  // style Normal has 0 and is written without it, the character styles take 1 to 3 and the table
  // styles 4 and 5. The only entry in the colour table is the blue of the Hyperlink style, hence
  // its \cf1. Sizes are in half-points, so \fs22 is 11 pt.
  EXPECT_EQ(
      WriteRtf(*model),
      "{\\rtf1\\deff0{\\fonttbl{\\f0 Calibri;}}{\\colortbl ;\\red0\\green0\\blue255 ;}"
      "{\\*\\defchp \\fs22}{\\*\\defpap \\sl276\\slmult1\\sa200}"
      "{\\stylesheet {\\ql\\sl276\\slmult1\\sa200\\fs22 Normal;}"
      "{\\*\\cs1\\fs22 Default Paragraph Font;}{\\*\\cs2\\sbasedon1\\fs22 Line Number;}"
      "{\\*\\cs3\\ul\\fs22\\cf1 Hyperlink;}"
      "{\\*\\ts4\\tsrowd\\fs22\\ql\\sl276\\slmult1\\sa200\\tscellpaddfl3\\tscellpaddl108"
      "\\tscellpaddfb3\\tscellpaddfr3\\tscellpaddr108\\tscellpaddft3\\tsvertalt\\cltxlrtb"
      " Normal Table;}"
      "{\\*\\ts5\\tsrowd\\sbasedon4\\fs22\\ql\\sl276\\slmult1\\sa200\\trbrdrt\\brdrs\\brdrw10"
      "\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10"
      "\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10\\tscellpaddfl3\\tscellpaddl108"
      "\\tscellpaddfr3\\tscellpaddr108\\tsvertalt\\cltxlrtb Table Simple 1;}}"
      "{\\*\\listoverridetable}"
      "\\nouicompat\\splytwnine\\htmautsp\\sectd\\pard\\plain\\ql\\sl276\\slmult1\\sa200\\fs22"
      "\\par}");
}

// The default size reads back as written, 12 pt too: a reader starts the
// default properties at 10 pt, not at the 12 pt the other groups leave out.
// Old-style bullets are written as bullet levels (not as numbers whose text
// is a bullet), which the reader and other programs read back as bullets.
// Lists made in the model (by the user, or by the reader for old-style
// numbering) take identifiers and template codes drawn at random, which the
// file carried: the same document wrote another file each time, its list
// table in another order.
TEST_F(RtfExporterTest, TheSameDocumentWritesTheSameFile) {
  // Builds the model from nothing at each call, so that the two texts compared below come from
  // models with separately drawn identifiers. Writing one model twice would not show the
  // difference.
  const auto madeAlike = [] {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxDefaultNumberingListHelper::InsertNumberingLists(model.get(), model->UnitConverter(), 720);
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertPlainText(0, u"one\rtwo\rthree", false);
    // The paragraphs take the lists in reverse, 2, 1 and 0. If the writer reordered the lists
    // without renumbering the references to them, the check after reading back would notice.
    for (int32_t i = 0; i < 3; ++i)
      main->AddNumberingListToParagraph(main->Paragraphs()->GetItem(i), 2 - i, 0);
    return WriteRtf(*model);
  };
  const std::string made = madeAlike();
  EXPECT_EQ(made, madeAlike());
  const std::string oldStyle =
      "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1 Symbol;}}"
      "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
      "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}b\\par}";
  // Each call reads the source again, so the two models draw their own identifiers for the lists
  // made from old-style numbering.
  const std::string written = WriteRtf(*ReadRtf(oldStyle).Model);
  EXPECT_EQ(written, WriteRtf(*ReadRtf(oldStyle).Model));
  // Read back, the paragraphs are in the lists they were in.
  const TRtfDocument back = ReadRtf(made);
  ASSERT_EQ(ToUtf8(back.Error), "");
  // Paragraph i was put in list 2 - i. The kinds of list are compared rather than the indexes,
  // because a list may have another index after reading.
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t list = back.Paragraph(i)->GetOwnNumberingListIndex();
    // An index below zero means that the paragraph has no list of its own, so it must not be used
    // to look one up.
    ASSERT_GE(list, 0);
    EXPECT_EQ(TdxNumberingListHelper::GetListType(
                  (*back.Model->NumberingLists())[list]->AbstractNumberingList()),
              TdxNumberingListHelper::GetListType((*back.Model->AbstractNumberingLists())[2 - i]))
        << i;
  }
}

TEST_F(RtfExporterTest, OldStyleBulletsAreWrittenAsBulletLevels) {
  const TRtfDocument read = ReadRtf(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Symbol;}}"
      "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}\\fi-360\\li720 one\\par"
      "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}\\fi-360\\li720 two\\par}");
  ASSERT_EQ(ToUtf8(read.Error), "");
  const std::string written = WriteRtf(*read.Model);
  // Number format 23 is a bullet and 0 is decimal. The absence of \levelnfc0 shows that no level
  // of the list was left as a number with a bullet for its text.
  EXPECT_NE(written.find("\\levelnfc23"), std::string::npos) << written;
  EXPECT_EQ(written.find("\\levelnfc0"), std::string::npos) << written;
  const TRtfDocument back = ReadRtf(written);
  ASSERT_EQ(ToUtf8(back.Error), "");
  // Both paragraphs carry the same old-style bullet, so after reading back they must share one
  // list and not have a list each.
  const int32_t list = back.Paragraph(1)->GetOwnNumberingListIndex();
  ASSERT_GE(list, 0);
  EXPECT_EQ(list, back.Paragraph(0)->GetOwnNumberingListIndex());
  EXPECT_EQ(
      (*back.Model->NumberingLists())[list]->Levels()->GetItem(0)->ListLevelProperties()->Format(),
      TdxRichEditNumberingFormat::Bullet);
}

// Regression: a paragraph whose numbering was taken off over its style's
// list went out with the style alone, so other readers numbered it in the
// style's list. It says "\ls0"; a paragraph in a list, or with no list to
// take off, says nothing of the kind.
TEST_F(RtfExporterTest, NumberingTakenOffOverAStylesListIsWrittenAsNoList) {
  // Style 1 brings list 1 with it. "kiwi" names the list itself, while "figs" has the style but no
  // \ls of its own, which is the case under test. The other three have a style without a list, a
  // list without that style, and neither.
  const TRtfDocument read =
      ReadRtf("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\ls1 Listed;}{\\s2 Plain;}}"
              "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
              "{\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
              "\\pard\\s1\\ls1 kiwi\\par\\pard\\s1 figs\\par\\pard\\s2 lime\\par"
              "\\pard\\ls1 pear\\par\\pard plum\\par}");
  ASSERT_EQ(ToUtf8(read.Error), "");
  // Checks the ground for the test: -2 is the index of a paragraph whose numbering has been taken
  // off. If the reader gave another value, the search for \ls0 below would prove nothing.
  ASSERT_EQ(read.Paragraph(1)->GetOwnNumberingListIndex(), -2);
  const std::string written = WriteRtf(*read.Model);
  const struct {
    const char* Text;
    bool NoList;
  } cases[] = {
      {"kiwi", false}, {"figs", true}, {"lime", false}, {"pear", false}, {"plum", false},
  };
  // Starts past the header, because the list table and the stylesheet hold list words of their
  // own. After each word the start moves to that word, so the piece examined for "figs" begins at
  // "kiwi" and holds just what was written between the two.
  size_t from = written.find("\\nouicompat");
  for (const auto& c : cases) {
    const size_t at = written.find(c.Text, from);
    ASSERT_NE(at, std::string::npos) << c.Text << "\n" << written;
    const std::string properties = written.substr(from, at - from);
    EXPECT_EQ(properties.find("\\ls0") != std::string::npos, c.NoList)
        << c.Text << ": " << properties;
    from = at;
  }
  const TRtfDocument back = ReadRtf(written);
  ASSERT_EQ(ToUtf8(back.Error), "");
  EXPECT_EQ(DumpModel(*back.Model, true), DumpModel(*read.Model, true)) << written;
}

// Regression: a superscript paragraph mark went out as "\super\par" outside
// any group, at which other readers join the paragraph to the next. Its
// end goes in a group of its own; other marks' ends do not.
TEST_F(RtfExporterTest, ASuperscriptParagraphMarkEndsInAGroup) {
  const struct {
    const char* Mark;
    bool Grouped;
  } cases[] = {{"\\super", true}, {"\\sub", false}, {"\\b", false}};
  for (const auto& c : cases) {
    const TRtfDocument read =
        ReadRtf(std::string("{\\rtf1\\pard one") + c.Mark + "\\par\\pard\\plain two\\par}");
    ASSERT_EQ(ToUtf8(read.Error), "") << c.Mark;
    const std::string written = WriteRtf(*read.Model);
    // Finds the start of the body, then the text "one" in it, then the first paragraph end after
    // that. Searching from the beginning of the file could stop at a match in the header.
    const size_t mark = written.find("\\par", written.find("one", written.find("\\nouicompat")));
    ASSERT_NE(mark, std::string::npos) << written;
    // Steps back over spaces to the last character before the mark. It is an opening brace when
    // the mark is the first thing in a group, and otherwise the end of whatever control word or
    // group came before.
    const size_t before = written.find_last_not_of(' ', mark - 1);
    EXPECT_EQ(written[before] == '{', c.Grouped) << c.Mark << ": " << written;
    const TRtfDocument back = ReadRtf(written);
    ASSERT_EQ(ToUtf8(back.Error), "") << c.Mark;
    EXPECT_EQ(DumpModel(*back.Model, true), DumpModel(*read.Model, true)) << written;
  }
}

// A style that states no spacing is written with none: the value its holder
// keeps unused is the model's default, and writing it gave every paragraph of
// the style 10 pt after once read back.
TEST_F(RtfExporterTest, AStyleWithoutSpacingIsWrittenWithout) {
  // Neither Normal nor style-2 says anything about spacing, and the indents and the list are there
  // to give the style other properties to write. The last paragraph uses no style of its own, to
  // show that plain paragraphs stay at 0 too.
  const TRtfDocument read = ReadRtf(
      "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}"
      "{\\stylesheet{\\s0\\f0\\fs24 Normal;}"
      "{\\s15\\fi-360\\li360\\widctlpar\\jclisttab\\tx360\\ls1\\f0\\fs24 style-2;}}"
      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1"
      "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
      "\\pard\\s15\\fi-360\\li360\\widctlpar\\jclisttab\\tx360\\ls1 one\\par"
      "\\pard\\s15\\fi-360\\li360\\widctlpar\\jclisttab\\tx360\\ls1 two\\par"
      "\\pard plain\\par}");
  ASSERT_EQ(ToUtf8(read.Error), "");
  const std::string written = WriteRtf(*read.Model);
  const size_t entry = written.find(" style-2;");
  ASSERT_NE(entry, std::string::npos) << written;
  // Cuts out the style's entry, from the last opening brace before its name to the name itself.
  // This relies on the entry having no inner group.
  const size_t start = written.rfind('{', entry);
  const std::string style = written.substr(start, entry - start);
  // The pattern matches \sa or \sb followed by a digit, which covers spacing after and before
  // while letting other words that begin with \s pass.
  EXPECT_FALSE(std::regex_search(style, std::regex("\\\\s[ab][0-9]"))) << style;
  const TRtfDocument back = ReadRtf(written);
  ASSERT_EQ(ToUtf8(back.Error), "");
  for (int32_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(back.ParagraphValues(p)->Info()->SpacingAfter(),
              read.ParagraphValues(p)->Info()->SpacingAfter());
    // The comparison above would also hold if both readings gave the same wrong value, so the
    // value itself is checked as well.
    EXPECT_EQ(back.ParagraphValues(p)->Info()->SpacingAfter(), 0);
  }
}

TEST_F(RtfExporterTest, TheDefaultFontSizeReadsBackAsWritten) {
  // The sizes are in half-points: 12, 10 and 16 pt. The first two are the values that a reader
  // might assume when none is written, and the third is neither of them.
  for (const int32_t size : {24, 20, 32}) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->DefaultCharacterProperties()->SetDoubleFontSize(size);
    const std::string written = WriteRtf(*model);
    const TRtfDocument back = ReadRtf(written);
    ASSERT_EQ(ToUtf8(back.Error), "") << written;
    EXPECT_EQ(back.Model->DefaultCharacterProperties()->DoubleFontSize(), size) << written;
    // Writing the model that was read back must give the same text, so the size and everything
    // else in the file settle after one save and do not drift.
    EXPECT_EQ(WriteRtf(*back.Model), written);
  }
}

// Read, written and read again, a document gives the same dump.
TEST_F(RtfExporterTest, WhatIsWrittenReadsBackTheSame) {
  // Each entry is a small document for one area of the format, so that a failure points to the
  // area. The files stay close to what other programs write, for example \nonesttables groups for
  // readers that do not know nested tables.
  const char* documents[] = {
      "{\\rtf1\\ansi plain text\\par second paragraph}",
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240 {\\b bold}{\\i\\ul italic}{\\f1\\fs32\\cf1 "
      "big}"
      "\\par\\pard\\qj\\keepn\\sl-300\\slmult0{\\strike x}{\\super 2}{\\caps\\v hidden}\\par}",
      "{\\rtf1 tabs\\tab and\\line breaks, braces \\{ \\} and \\\\ back\\par\\u233\\'e9 "
      "\\u1046?\\par}",
      "{\\rtf1\\pard\\tx720\\tqr\\tldot\\tx4320 a\\tab b\\par}",
      "{\\rtf1\\pard\\brdrb\\brdrs\\brdrw15 bordered\\par}",
      // Tables, a nested one too.
      "{\\rtf1\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
      "\\trowd\\cellx1000\\cellx3000\\pard\\intbl c\\cell d\\par e\\cell\\row\\pard after\\par}",
      "{\\rtf1\\trowd\\cellx4000\\pard\\intbl outer\\par"
      "\\pard\\intbl\\itap2 in\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
      "{\\nonesttables\\par}\\pard\\intbl\\cell\\row\\pard after\\par}",
      // Two tables nested side by side in one cell, the second nesting a
      // third before its own text; a nested table in the next row's cell.
      "{\\rtf1\\trowd\\cellx4000\\pard\\intbl one\\par"
      "\\pard\\intbl\\itap2 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
      "{\\nonesttables\\par}\\pard\\intbl two\\par"
      "\\pard\\intbl\\itap3 deep\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
      "{\\nonesttables\\par}\\pard\\intbl\\itap2 b\\nestcell"
      "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl three\\cell\\row"
      "\\trowd\\cellx4000\\pard\\intbl\\itap2 y\\nestcell"
      "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl x\\cell\\row\\pard after\\par}",
      // Fields and bookmarks.
      "{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}b{\\*\\bkmkstart mark}c{\\*\\bkmkend "
      "mark}d\\par}",
      // Sections with their own page set-up.
      "{\\rtf1\\sectd\\margl1000\\marglsxn1000\\pgwsxn12000\\titlepg one\\sect"
      "\\sectd\\sbknone\\cols2 two\\par}",
  };
  for (const char* source : documents) {
    const TRtfDocument first = ReadRtf(source);
    ASSERT_EQ(ToUtf8(first.Error), "") << source;
    const std::string written = WriteRtf(*first.Model);
    const TRtfDocument second = ReadRtf(written);
    ASSERT_EQ(ToUtf8(second.Error), "") << written;
    // The expected side is the dump of the first reading, not a text kept here. The test therefore
    // shows that writing loses nothing the reader understood; it does not show that the first
    // reading was right.
    EXPECT_EQ(DumpModel(*second.Model, true), DumpModel(*first.Model, true)) << written;
  }
}

// Regression: a symbol font's characters went out as Unicode escapes of
// private-use characters (with a control character as the fallback), which
// other readers show as boxes. A run's glyph numbers, a list's bullet and its
// level's text go out as the font's bytes in a font of the symbol character
// set, and read back as they were.
TEST_F(RtfExporterTest, SymbolFontCharactersGoOutAsTheFontsBytes) {
  // The same two symbol fonts are used in three places: the bullets of two list levels, the
  // old-style list text before each paragraph, and runs in the last paragraph, one of which mixes
  // a glyph with the letters "ab".
  const std::string source =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Symbol;}"
      "{\\f2\\fnil\\fcharset2 Wingdings;}}{\\*\\listtable{\\list\\listtemplateid1"
      "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f1"
      "\\fi-360\\li720}{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\'a7;}"
      "{\\levelnumbers;}\\f2\\fi-360\\li1440}\\listid1}}{\\*\\listoverridetable{\\listoverride"
      "\\listid1\\listoverridecount0\\ls1}}"
      "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\ls1\\fi-360\\li720 one\\par"
      "{\\listtext\\pard\\plain\\f2 \\'a7\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 two\\par"
      "\\pard plain {\\f1 \\'b7ab} and {\\f2 \\'fc\\'a7} end\\par}";
  const TRtfDocument first = ReadRtf(source);
  ASSERT_EQ(ToUtf8(first.Error), "");
  const std::string written = WriteRtf(*first.Model);
  EXPECT_EQ(written.find("\\u-"), std::string::npos) << written;
  // 183 and 167 are the bytes b7 and a7 in decimal. These two checks catch the other wrong form,
  // where a glyph is escaped as if it were the Latin character with that number.
  EXPECT_EQ(written.find("\\u183"), std::string::npos) << written;
  EXPECT_EQ(written.find("\\u167"), std::string::npos) << written;
  // The leading spaces end the control word before the data. In the run that mixes a glyph with
  // letters, the letters go out as the bytes 61 and 62 too, so that the whole run is spelled one
  // way.
  for (const char* expected :
       {"\\fcharset2 Symbol;", "\\fcharset2 Wingdings;", "{\\leveltext \\'01\\'b7;}",
        "{\\leveltext \\'01\\'a7;}", " \\'b7\\tab }", " \\'a7\\tab }", " \\'b7\\'61\\'62}",
        " \\'fc\\'a7}"})
    EXPECT_NE(written.find(expected), std::string::npos) << expected << " in " << written;
  const TRtfDocument second = ReadRtf(written);
  ASSERT_EQ(ToUtf8(second.Error), "") << written;
  EXPECT_EQ(DumpModel(*second.Model, true), DumpModel(*first.Model, true)) << written;
}

// A nesting built in code deeper than the reader keeps: written whole (each
// table's grid measures the tables nested in it, from widths measured once
// for the nesting), read back 64 deep with the innermost text.
TEST_F(RtfExporterTest, ADeepNestingIsWrittenWhole) {
  // Well above the 64 levels that the reader keeps, so the writer and the reader are tested on
  // different depths.
  constexpr int32_t depth = 200;
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable& main = *model->MainPieceTable();
  // Each table is inserted at position 0, which by then lies in the first cell of the table before
  // it, so every pass goes one level deeper.
  for (int32_t i = 0; i < depth; ++i)
    main.InsertTable(0, 1, 1);
  main.InsertText(0, u"Deep", true);
  const std::string written = WriteRtf(*model);
  size_t rows = 0;
  for (size_t at = written.find("\\nestrow"); at != std::string::npos;
       at = written.find("\\nestrow", at + 1))
    ++rows;
  // A nested row ends with \nestrow and the row of the outermost table with \row, which leaves 199
  // for 200 tables of one row each.
  EXPECT_EQ(rows, static_cast<size_t>(depth - 1));
  const TRtfDocument back = ReadRtf(written);
  ASSERT_EQ(ToUtf8(back.Error), "");
  // The reader stops making tables at 64 deep, but the text of the innermost cell must still
  // arrive at the start of the document.
  EXPECT_EQ(back.Main().Tables()->Count(), 64);
  EXPECT_EQ(ToUtf8(back.Text()).substr(0, 4), "Deep");
}

TEST_F(RtfExporterTest, TheFinalParagraphMarkFollowsTheOption) {
  using M = TdxExportFinalParagraphMark;
  // Always and Never disregard whether the mark was selected, and each is tested with the flag
  // that would suggest the opposite. SelectedOnly follows the flag.
  const struct {
    M Mark;
    bool NotSelected;
    bool Expected;
  } cases[] = {{M::Always, true, true},
               {M::Never, false, false},
               {M::SelectedOnly, false, true},
               {M::SelectedOnly, true, false}};
  for (const auto& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"ab", false);
    // Splits "ab" into two paragraphs, so there is a mark in the middle that is written in any
    // case and a last one that depends on the option.
    model->MainPieceTable()->InsertParagraph(1, false);
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
    options->SetExportFinalParagraphMark(c.Mark);
    TdxRtfExporter exporter(model.get(), options.get());
    // The flag belongs to the exporter, not to the options, and has to be set before Export runs.
    exporter.SetLastParagraphRunNotSelected(c.NotSelected);
    const std::string body = Body(ToUtf8(exporter.Export()));
    EXPECT_EQ(body.substr(body.size() - 5) == "\\par}", c.Expected) << body;
  }
}

// Every section but the last ends with \\sect; a header's last paragraph
// keeps its mark when the main text's last one drops it.
TEST_F(RtfExporterTest, SectionsAndHeadersEndTheirParagraphs) {
  const TRtfDocument document = ReadRtf("{\\rtf1 one\\sect two}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  // The header goes to the first section only, so the main text still ends in a section without
  // one.
  TdxSection* first = document.Model->Sections()->GetItem(0);
  first->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  static_cast<TdxPieceTable*>(first->InnerOddPageHeader()->PieceTable())
      ->InsertText(0, u"head", false);
  const std::string body = Body(WriteRtf(*document.Model, [](TdxRtfDocumentExporterOptions& A) {
    A.SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Never);
  }));
  EXPECT_NE(body.find("{\\headerr\\pard\\plain"), std::string::npos) << body;
  // The option is Never, yet the header keeps its \par: it applies to the last paragraph of the
  // main text and not to those of other parts.
  EXPECT_NE(body.find("head}\\f1\\par}"), std::string::npos) << body;
  // The paragraph that ends a section is closed by \sect in place of \par, and the next section's
  // properties follow at once. The last section has neither word, as the check below shows.
  EXPECT_NE(body.find("one}\\f1\\sect\\sectd"), std::string::npos) << body;
  EXPECT_EQ(body.substr(body.size() - 8), "two}\\f1}") << body;
}

TEST_F(RtfExporterTest, ReadOnlyProtectionWritesTheHashFirst) {
  // The protection is set on the model directly, with short made-up bytes in place of a real hash,
  // so that the places of the hash and of the prefix can be seen in the output.
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocumentProtectionProperties* protection = model->ProtectionProperties();
  protection->SetEnforceProtection(true);
  protection->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  protection->SetHashAlgorithmType(static_cast<TdxHashAlgorithmType>(4));
  protection->SetHashIterationCount(2);
  protection->SetPasswordHash({0xAA, 0xBB});
  protection->SetPasswordPrefix({0xCC});
  const std::string rtf = WriteRtf(*model);
  const std::string body = Body(rtf);
  // Searched in the whole text and not in the body, because the info group stands before
  // \nouicompat. The bytes of the hash, aabb, come ahead of the prefix byte, cc.
  EXPECT_NE(rtf.find("{\\info{\\*\\passwordhash 010000002b0000000100000004800000"
                     "020000000200000001000000000000000000000000000000aabbcc}}\\nouicompat"),
            std::string::npos)
      << rtf;
  EXPECT_NE(body.find("\\enforceprot1\\annotprot\\readprot\\protlevel3"), std::string::npos);
  // A legacy hash of the wrong length is written as no hash.
  protection->SetPasswordHash({});
  protection->SetWord2003PasswordHash({1, 2, 3});
  EXPECT_NE(WriteRtf(*model).find("{\\info{\\*\\password 00000000}}"), std::string::npos);
  protection->SetWord2003PasswordHash({1, 2, 3, 4});
  // The four bytes are written last one first: 1, 2, 3, 4 becomes 04030201.
  EXPECT_NE(WriteRtf(*model).find("{\\info{\\*\\password 04030201}}"), std::string::npos);
}

TEST_F(RtfExporterTest, StylesAreNumberedParentsFirstAndKeepTheirParagraphFlags) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  TdxParagraphStyle* normal = styles->DefaultItem();
  // The child stands before its parent in the collection.
  auto child = std::make_unique<TdxParagraphStyle>(model.get(), nullptr, u"Child {x}");
  // The collection takes over the style, so a plain pointer is kept for the changes made after the
  // move. The same goes for the heading and the deleted style below.
  TdxParagraphStyle* childStyle = child.get();
  styles->Add(std::move(child));
  auto heading = std::make_unique<TdxParagraphStyle>(model.get(), normal, u"Heading 1");
  TdxParagraphStyle* headingStyle = heading.get();
  styles->Add(std::move(heading));
  // The parent is set after both styles are in the collection, which is what puts the child at a
  // lower index than its parent.
  childStyle->SetParent(headingStyle);
  headingStyle->ParagraphProperties()->SetKeepWithNext(true);
  headingStyle->ParagraphProperties()->SetWidowOrphanControl(false);
  // A second style with a name already in use. It is written neither as an entry nor as a number,
  // as the search for a second "Heading 1;" and the \cs3 below show.
  auto repeated = std::make_unique<TdxParagraphStyle>(model.get(), normal, u"Heading 1");
  styles->Add(std::move(repeated));
  auto deleted = std::make_unique<TdxParagraphStyle>(model.get(), normal, u"Gone");
  TdxParagraphStyle* deletedStyle = deleted.get();
  styles->Add(std::move(deleted));
  // Deleting marks a style that is already in the collection, and a deleted one must leave no
  // trace in the stylesheet.
  styles->Delete(deletedStyle);
  const std::string rtf = WriteRtf(*model);
  // Normal has number 0, so the heading becomes 1 and its child 2, although the child comes first
  // in the collection. With the parent written first, \sbasedon refers back to an entry that a
  // reader has already seen.
  const size_t headingAt = rtf.find("{\\s1\\sbasedon0");
  const size_t childAt = rtf.find("{\\s2\\sbasedon1");
  ASSERT_NE(headingAt, std::string::npos) << rtf;
  ASSERT_NE(childAt, std::string::npos) << rtf;
  EXPECT_LT(headingAt, childAt);
  EXPECT_NE(rtf.find("\\keepn1\\nowidctlpar", headingAt), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("Child \\{x\\};}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("Gone"), std::string::npos);
  EXPECT_EQ(rtf.find("Heading 1;", rtf.find("Heading 1;") + 1), std::string::npos) << rtf;
  // The character styles go on from the paragraph styles. With 0, 1 and 2 taken, the first gets 3;
  // a number spent on the repeated or the deleted style would push it further.
  EXPECT_NE(rtf.find("{\\*\\cs3\\fs22 Default Paragraph Font;}"), std::string::npos) << rtf;
}

// A table at paragraph 0 of ARows rows whose cells are one paragraph each,
// with the cells' preferred widths in twips and no cell margins.
TdxTable* AddTable(TdxDocumentModel& AModel, int32_t ARows, std::vector<int32_t> AWidths) {
  TdxPieceTable* main = AModel.MainPieceTable();
  const auto cells = static_cast<int32_t>(AWidths.size());
  // Everything is inserted at position 0, so the last cell goes in first and the letters come out
  // in reading order. For 2 rows of 3 cells the first pass inserts "f" and the last "a". Past 26
  // cells the letters start again.
  for (int32_t i = 0; i < ARows * cells; ++i) {
    main->InsertText(0, String(1, static_cast<Char>(u'a' + (ARows * cells - 1 - i) % 26)), false);
    main->InsertParagraph(1, false);
  }
  // Takes over the paragraphs that were just made, one per cell. The paragraph the document began
  // with is left after the table.
  TdxTable* table = main->TableCellsManager()->CreateTableCore(0, ARows, cells);
  const auto set = [](TdxWidthUnit* AUnit, int32_t AValue) {
    AUnit->SetType(TdxWidthUnitType::ModelUnits);
    AUnit->SetValue(AValue);
  };
  set(table->TableProperties()->CellMargins()->Left(), 0);
  set(table->TableProperties()->CellMargins()->Right(), 0);
  // The same widths are given to each row, so the cell edges line up and are the running sums of
  // the widths.
  for (int32_t r = 0; r < ARows; ++r)
    for (int32_t c = 0; c < cells; ++c)
      set(table->Rows()[r]->Cells()[c]->Properties()->PreferredWidth(), AWidths[c]);
  return table;
}

TEST_F(RtfExporterTest, TablesRepeatTheRowDefinitionAndTakeCellEdgesFromTheGrid) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  AddTable(*model, 2, {1000, 2000, 1500});
  const std::string body = Body(WriteRtf(*model));
  // Each row: definition, three cells, definition again, \row.
  size_t rows = 0;
  // Counts the words that end a row. The two definitions of a row begin with \trowd, which this
  // search does not match because of the letter after the backslash.
  for (size_t at = body.find("\\row"); at != std::string::npos; at = body.find("\\row", at + 1))
    if (body.compare(at, 5, "\\rowd") != 0)
      ++rows;
  EXPECT_EQ(rows, 2u) << body;
  const size_t firstRow = body.find("\\trowd\\irow0\\irowband0");
  const size_t secondRow = body.find("\\trowd\\irow1\\irowband1\\lastrow");
  ASSERT_NE(firstRow, std::string::npos) << body;
  ASSERT_NE(secondRow, std::string::npos) << body;
  // The same definition is found a second time, for the copy written after the last cell.
  EXPECT_NE(body.find("\\trowd\\irow0", firstRow + 1), std::string::npos);
  // The edges are sums of the widths from the left: 1000, then 1000 + 2000 = 3000, then 3000 +
  // 1500 = 4500. The cell margins were set to 0, so nothing is added to them.
  EXPECT_NE(body.find("\\cellx1000"), std::string::npos) << body;
  EXPECT_NE(body.find("\\cellx3000"), std::string::npos) << body;
  EXPECT_NE(body.find("\\cellx4500"), std::string::npos) << body;
  EXPECT_NE(body.find("\\intbl"), std::string::npos) << body;
  // The nesting depth is written just for tables inside other tables; a table of the outermost
  // level is told by \intbl alone.
  EXPECT_EQ(body.find("\\itap"), std::string::npos) << body;
  // "c" is the last cell of the first row, so its \cell is followed directly by the second copy of
  // that row's definition.
  EXPECT_NE(body.find("{\\fs22\\cf0 c}\\fs22\\cell\\trowd\\irow0"), std::string::npos) << body;
}

// The outermost table's row definitions: each from \\trowd to the edge of
// its last \\cellx, in the order written.
std::vector<std::string> RowDefinitions(const std::string& ARtf) {
  std::vector<std::string> result;
  for (size_t at = ARtf.find("\\trowd"); at != std::string::npos;
       at = ARtf.find("\\trowd", at + 1)) {
    const std::string_view nested = "\\*\\nesttableprops";
    // A nested table's definition follows this group word with nothing in between, so looking at
    // the characters just before \trowd is enough to skip it.
    if (at >= nested.size() && ARtf.compare(at - nested.size(), nested.size(), nested) == 0)
      continue;
    // The definition is over before the paragraph properties or the end of the row, whichever
    // comes first. If one of them is missing, its position is the largest possible value, and the
    // minimum picks the other.
    const size_t bound = std::min(ARtf.find("\\pard", at), ARtf.find("\\row", at));
    // Searches backwards for the last edge before that point. The search can run past the start of
    // the definition and find an edge of an earlier row, which is why a result before the start is
    // thrown away.
    const size_t last = ARtf.rfind("\\cellx", bound);
    if (last == std::string::npos || last < at)
      continue;
    // Skips the six characters of \cellx and then its number, which may be negative, so the piece
    // ends right after the last edge.
    const size_t end = ARtf.find_first_not_of("-0123456789", last + 6);
    result.push_back(ARtf.substr(at, end - at));
  }
  return result;
}

// A row defines itself before its first cell, after its last and after each
// table nested in it: every time with the same words, and each row with its
// own (its index, its cells' edges, its borders).
TEST_F(RtfExporterTest, EachRowsDefinitionsAreAlikeAndItsOwn) {
  // Source is read and saved, and Counts says how many times each row is expected to define itself
  // in what is written.
  struct TCase {
    const char* Name;
    const char* Source;
    // The definitions each row writes, row by row.
    std::vector<size_t> Counts;
  };
  // A row without nested tables defines itself twice, before its first cell and after its last.
  // The first row of the second case has one nested table and so a third copy, making 5
  // definitions in all.
  const TCase cases[] = {
      {"TwoRows",
       "{\\rtf1\\trowd\\cellx1000\\clbrdrb\\brdrs\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
       "\\trowd\\cellx1500\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
       {2, 2}},
      {"ANestedTableInTheFirstRow",
       "{\\rtf1\\trowd\\cellx4000\\pard\\intbl outer\\par"
       "\\pard\\intbl\\itap2 in\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
       "{\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell\\row"
       "\\trowd\\cellx3000\\pard\\intbl x\\cell\\row\\pard after\\par}",
       {3, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRtfDocument doc = ReadRtf(c.Source);
    ASSERT_EQ(ToUtf8(doc.Error), "");
    const std::string body = Body(WriteRtf(*doc.Model));
    const std::vector<std::string> definitions = RowDefinitions(body);
    size_t total = 0;
    for (size_t count : c.Counts)
      total += count;
    // The loop below indexes the definitions by the expected counts, so a different total has to
    // stop the test here.
    ASSERT_EQ(definitions.size(), total) << body;
    size_t first = 0;
    for (size_t row = 0; row < c.Counts.size(); ++row) {
      const std::string& own = definitions[first];
      // The index after \irow shows that this group of definitions belongs to this row, which
      // equal copies alone would not.
      EXPECT_NE(own.find("\\irow" + std::to_string(row)), std::string::npos) << own;
      for (size_t i = 1; i < c.Counts[row]; ++i)
        EXPECT_EQ(definitions[first + i], own) << "row " << row << ", definition " << i;
      if (row > 0)
        EXPECT_NE(own, definitions[0]);
      // Moves on to the first definition of the next row. In the second case row 0 covers
      // definitions 0 to 2 and row 1 begins at 3.
      first += c.Counts[row];
    }
  }
}

// A floating table's place goes into every row definition, between the
// table borders and \\trleft, and reads back the same.
TEST_F(RtfExporterTest, AFloatingTableKeepsItsPlace) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTable* table = AddTable(*model, 1, {1000});
  TdxTableFloatingPosition* position = table->TableProperties()->FloatingPosition();
  // The other settings of the position matter only with this one: a table that text does not wrap
  // around writes no position at all.
  position->SetTextWrapping(TdxTextWrapping::Around);
  position->SetHorizontalAnchor(TdxHorizontalAnchorTypes::Margin);
  position->SetVerticalAnchor(TdxVerticalAnchorTypes::Paragraph);
  position->SetTableHorizontalPosition(1440);
  position->SetTableVerticalPosition(720);
  position->SetRightFromText(180);
  // Not part of the position, but written in the same row definition, between it and the cell
  // properties. Its size of 2 differs from the assumed 1, so it has to appear.
  table->SetTableStyleRowBandSize(2);
  const std::string body = Body(WriteRtf(*model));
  EXPECT_NE(body.find("\\tphmrg\\tposx1440\\tpvpara\\tposy720\\tdfrmtxtRight180\\trleft"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\\tscbandsh2\\clvertalt"), std::string::npos) << body;
  const TRtfDocument back = ReadRtf(WriteRtf(*model));
  ASSERT_EQ(ToUtf8(back.Error), "");
  TdxTable* read = back.Main().Tables()->First();
  // Compares the whole position and not just the values set above, so a value that the reader adds
  // by itself is noticed too.
  EXPECT_TRUE(read->TableProperties()->FloatingPosition()->Info()->Equals(position->Info()));
  EXPECT_EQ(read->TableProperties()->FloatingPosition()->Info()->RightFromText(), 180);
  EXPECT_EQ(read->TableStyleRowBandSize(), 2);
}

// The text of a text box: its paragraphs, then "{rows / cells}" per table
// with the text of each cell.
std::string DescribeTextBox(const TRtfDocument& ADocument) {
  // Takes the first anchor whose content is a text box and passes over anchors that hold something
  // else, such as a picture. A document without one gives a text that no test expects, so the
  // failure message says what is missing.
  TdxPieceTable& main = ADocument.Main();
  TdxPieceTable* box = nullptr;
  for (int32_t i = 0; i < main.Runs()->Count() && !box; ++i)
    if (auto anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(main.Runs()->GetItem(i)))
      if (auto content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()))
        box = static_cast<TdxPieceTable*>(content->TextBox()->PieceTable());
  if (!box)
    return "no text box";
  using P = TdxDocumentModelPosition;
  // Gives one paragraph by its index in the box, without its paragraph mark. Positions are
  // converted with the box's own piece table, since the main text counts its positions separately.
  const auto text = [box](int32_t AParagraph) {
    TdxSimpleParagraph* paragraph = box->Paragraphs()->GetItem(AParagraph);
    return ToUtf8(box->GetPlainText(
        P::DocumentModelPositionFromLogPosition(box, paragraph->LogPosition()),
        P::DocumentModelPositionFromLogPosition(box, paragraph->EndLogPosition())));
  };
  std::string result;
  for (int32_t i = 0; i < box->Paragraphs()->Count(); ++i)
    result += (i > 0 ? "|" : "") + text(i);
  // The text of a cell appears twice in the result, once among the paragraphs and once inside its
  // table. That shows both that no text is lost and that it sits in the right cell.
  box->Tables()->ForEach([&](TdxTable* ATable) {
    result += " {";
    for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
      TdxTableRow* row = ATable->Rows()[r];
      result += r > 0 ? " / " : "";
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells()[c];
        result += c > 0 ? " " : "";
        // The paragraphs of one cell are joined without a mark between them, which is enough here
        // because each cell holds one.
        for (int32_t p = cell->StartParagraphIndex(); p <= cell->EndParagraphIndex(); ++p)
          result += text(p);
      }
    }
    result += "}";
  });
  return result;
}

// Regression: the shape text read no table keywords, so a table in a text
// box came back from a save as one paragraph of run-together cell text. The
// box's table is its own: one around the box's anchor stays in the body.
TEST_F(RtfExporterTest, ATableInATextBoxKeepsItsRowsAndCells) {
  // A box with a table of two rows between two plain paragraphs, so that text before and after the
  // table is checked as well.
  const std::string box = "{\\shp{\\*\\shpinst\\shpleft0\\shpright3000\\shptop0\\shpbottom2000"
                          "{\\shptxt before\\par"
                          "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A1\\cell B1\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A2\\cell B2\\cell\\row"
                          "\\pard after\\par}}}";
  // BodyTables counts the tables in the main text. The box's table must not be among them: 0 for
  // the box in running text, and 1 when the anchor sits in a cell of a body table.
  const struct {
    const char* Name;
    std::string Body;
    int32_t BodyTables;
  } cases[] = {
      {"in running text", "a" + box + "b\\par", 0},
      {"anchored in a table cell",
       "\\trowd\\cellx3000\\pard\\intbl a" + box + "b\\cell\\row\\pard c\\par", 1},
  };
  constexpr const char* Expected = "before|A1|B1|A2|B2|after {A1 B1 / A2 B2}";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRtfDocument read = ReadRtf("{\\rtf1\\ansi " + c.Body + "}");
    ASSERT_EQ(ToUtf8(read.Error), "");
    EXPECT_EQ(DescribeTextBox(read), Expected);
    EXPECT_EQ(read.Main().Tables()->Count(), c.BodyTables);

    const std::string rtf = WriteRtf(*read.Model);
    // The table words are looked for after the start of the box's text, since in the second case
    // the body has a table of its own that is written before it.
    const size_t text = rtf.find("\\shptxt");
    ASSERT_NE(text, std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\trowd", text), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\row", text), std::string::npos) << rtf;
    const TRtfDocument back = ReadRtf(rtf);
    ASSERT_EQ(ToUtf8(back.Error), "");
    EXPECT_EQ(DescribeTextBox(back), Expected);
    EXPECT_EQ(DumpModel(*back.Model), DumpModel(*read.Model));
  }
}

// A side the cell itself sets to nil is written as no border, so that the
// table's or the style's border does not show through after a reload.
TEST_F(RtfExporterTest, ACellsOwnNilBorderIsWrittenAsNone) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTable* table = AddTable(*model, 1, {1000, 1000});
  table->Rows()[0]->Cells()[0]->Properties()->Borders()->LeftBorder()->SetStyle(
      TdxBorderLineStyle::Nil);
  const std::string body = Body(WriteRtf(*model));
  // The properties of a cell stand before its \cellx, so the words up to the first edge include
  // the first cell's and those between the two edges are the second's.
  const size_t firstEdge = body.find("\\cellx");
  const size_t secondEdge = body.find("\\cellx", firstEdge + 1);
  ASSERT_NE(secondEdge, std::string::npos) << body;
  const std::string firstCell = body.substr(0, firstEdge);
  const std::string secondCell = body.substr(firstEdge, secondEdge - firstEdge);
  EXPECT_NE(firstCell.find("\\clbrdrl\\brdrnone"), std::string::npos) << body;
  // The second cell sets nothing, so it must not claim a nil border of its own. Doing so would
  // hide a border that the table gives it.
  EXPECT_EQ(secondCell.find("\\brdrnone"), std::string::npos) << body;
}

// Table styles carry their table, row and cell formatting, and each area
// of the style an entry of its own under the same number and name; the
// paragraphs of a styled table name the style and their areas.
TEST_F(RtfExporterTest, TableStylesWriteTheirAreas) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTableStyleCollection* styles = model->TableStyles();
  auto created = std::make_unique<TdxTableStyle>(model.get(), styles->GetItem(0), u"Grid");
  TdxTableStyle* grid = created.get();
  // Add returns the index by which the table below refers to the style.
  const int32_t gridIndex = styles->Add(std::move(created));
  grid->TableCellProperties()->SetBackgroundColor(0xFF00FF00);
  grid->TableRowProperties()->SetCantSplit(true);
  // The bold type and the bottom alignment are set on the area for the first row alone, so finding
  // them elsewhere would show that the areas were mixed up.
  TdxTableConditionalStyle* firstRow =
      grid->ConditionalStyleProperties()->GetStyleSafe(TdxConditionalTableArea::FirstRow);
  firstRow->CharacterProperties()->SetFontBold(true);
  firstRow->TableCellProperties()->SetVerticalAlignment(TdxVerticalAlignment::Bottom);
  TdxTable* table = AddTable(*model, 2, {1000});
  table->SetStyleIndex(gridIndex);
  TdxRichEditTableLookTypes look;
  // A table uses an area of its style just when its look asks for it, so without this the
  // paragraphs would not name the first row.
  look.Include(TdxRichEditTableLookType::ApplyFirstRow);
  table->SetTableLook(look);
  const std::string rtf = WriteRtf(*model);
  // The two built-in table styles have 4 and 5, so the new one gets 6 and is based on 4. The area
  // repeats the number 6, but it has no \sbasedon and starts with the bold that it adds.
  const size_t entry = rtf.find("{\\*\\ts6\\tsrowd\\sbasedon4");
  ASSERT_NE(entry, std::string::npos) << rtf;
  const size_t area = rtf.find("{\\*\\ts6\\tsrowd\\b", entry);
  ASSERT_NE(area, std::string::npos) << rtf;
  // The green is colour 2, because the blue of the Hyperlink style already has 1.
  EXPECT_NE(rtf.find("\\trkeep\\tsvertalt\\tscellcbpat2", entry), std::string::npos) << rtf;
  EXPECT_LT(rtf.find("Grid;}", entry), area);
  EXPECT_NE(rtf.find("\\tsvertalb", area), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\tscfirstrow Grid;}", area), std::string::npos) << rtf;
  // Both words are on a paragraph in the table's first row: the area it lies in and the style it
  // comes from.
  EXPECT_NE(rtf.find("\\tscfirstrow\\yts6"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\ts6"), std::string::npos);

  const TRtfDocument back = ReadRtf(rtf);
  ASSERT_EQ(ToUtf8(back.Error), "");
  // Looked up by name, because the index in the new model need not be the one the style had
  // before.
  const int32_t read = back.Model->TableStyles()->GetStyleIndexByName(u"Grid", false);
  ASSERT_GE(read, 0);
  TdxTableStyle* readStyle = back.Model->TableStyles()->GetItem(read);
  EXPECT_TRUE(readStyle->TableRowProperties()->CantSplit());
  EXPECT_EQ(readStyle->TableCellProperties()->BackgroundColor(), 0xFF00FF00u);
  // The area is looked up without being created, and the null check below fails the test if the
  // reader did not bring it back.
  TdxTableConditionalStyle* readArea =
      readStyle->ConditionalStyleProperties()->GetItem(TdxConditionalTableArea::FirstRow);
  ASSERT_NE(readArea, nullptr);
  EXPECT_TRUE(readArea->GetMergedCharacterProperties()->Info()->FontBold());
  EXPECT_EQ(readArea->TableCellProperties()->VerticalAlignment(), TdxVerticalAlignment::Bottom);
  EXPECT_EQ(back.Main().Tables()->First()->StyleIndex(), read);
}

// A paragraph frame is written with the values the paragraph sets, in
// twips as they are, and reads back the same.
TEST_F(RtfExporterTest, AParagraphFrameKeepsItsPlaceAndSize) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"framed", false);
  TdxSimpleParagraph* paragraph = model->MainPieceTable()->Paragraphs()->GetItem(0);
  // A paragraph has no frame properties until they are created, so this has to come before they
  // are fetched.
  paragraph->CreateFrameProperties();
  TdxFrameProperties* frame = paragraph->FrameProperties();
  frame->SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Paragraph);
  frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Margin);
  frame->SetHorizontalPosition(1440);
  frame->SetVerticalPosition(720);
  frame->SetHeight(1000);
  frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Exact);
  frame->SetWidth(2000);
  frame->SetTextWrapType(TdxParagraphFrameTextWrapType::Around);
  const std::string body = Body(WriteRtf(*model));
  // The height goes out as -1000 because the rule is Exact: RTF writes an exact height as a
  // negative number and a minimum height as a positive one. The frame words stand between \plain
  // and the alignment.
  EXPECT_NE(body.find("\\pard\\plain\\pvpara\\phmrg\\posx1440\\posy720\\absh-1000"
                      "\\absw2000\\wraparound\\ql"),
            std::string::npos)
      << body;
  const TRtfDocument back = ReadRtf(WriteRtf(*model));
  ASSERT_EQ(ToUtf8(back.Error), "");
  TdxFrameProperties* read = back.Paragraph(0)->FrameProperties();
  // Without the frame words the reader would make no frame, so the pointer is checked before the
  // values are read through it.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->HorizontalPosition(), 1440);
  EXPECT_EQ(read->VerticalPosition(), 720);
  EXPECT_EQ(read->Height(), 1000);
  EXPECT_EQ(read->HorizontalRule(), TdxParagraphFrameHorizontalRule::Exact);
  EXPECT_EQ(read->Width(), 2000);
  EXPECT_EQ(read->TextWrapType(), TdxParagraphFrameTextWrapType::Around);
  EXPECT_EQ(read->HorizontalPositionType(), TdxParagraphFrameHorizontalPositionType::Margin);
  EXPECT_EQ(read->VerticalPositionType(), TdxParagraphFrameVerticalPositionType::Paragraph);
}

// A frame placed by its X and Y alone, or aligned instead, as the other
// readers place one, is written so and reads back there rather than at the
// page's corner.
TEST_F(RtfExporterTest, AFramePlacedByXAndYOrAlignedKeepsItsPlace) {
  using HA = TdxParagraphFrameHorizontalPositionAlignment;
  using VA = TdxParagraphFrameVerticalPositionAlignment;
  // An empty X or Y means that the frame is not given that coordinate at all, which differs from
  // 0. The first row has both coordinates, the second a mix of a coordinate and an alignment, the
  // third alignments alone.
  const struct {
    std::optional<int32_t> X, Y;
    HA Horizontal;
    VA Vertical;
    const char* Written;
  } cases[] = {
      {2881, 10081, HA::None, VA::None, "\\pvpg\\phpg\\posx2881\\posy10081\\ql"},
      {std::nullopt, 10081, HA::Center, VA::None, "\\pvpg\\phpg\\posy10081\\posxc\\ql"},
      {std::nullopt, std::nullopt, HA::Right, VA::Bottom, "\\pvpg\\phpg\\posxr\\posyb\\ql"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Written);
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"framed", false);
    TdxSimpleParagraph* paragraph = model->MainPieceTable()->Paragraphs()->GetItem(0);
    paragraph->CreateFrameProperties();
    TdxFrameProperties* frame = paragraph->FrameProperties();
    frame->SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Page);
    frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page);
    // X and Y are kept in the units of the model and the table above is in twips, so the values
    // are converted here and the writer has to turn them back into the same numbers.
    TdxDocumentModelUnitConverter* units = model->UnitConverter();
    if (c.X)
      frame->SetX(units->TwipsToModelUnits(*c.X));
    if (c.Y)
      frame->SetY(units->TwipsToModelUnits(*c.Y));
    // None is not set explicitly, so that the frame stays as it is when nobody has chosen an
    // alignment.
    if (c.Horizontal != HA::None)
      frame->SetHorizontalPositionAlignment(c.Horizontal);
    if (c.Vertical != VA::None)
      frame->SetVerticalPositionAlignment(c.Vertical);
    const std::string body = Body(WriteRtf(*model));
    EXPECT_NE(body.find(c.Written), std::string::npos) << body;
    const TRtfDocument back = ReadRtf(WriteRtf(*model));
    ASSERT_EQ(ToUtf8(back.Error), "");
    TdxFrameProperties* read = back.Paragraph(0)->FrameProperties();
    ASSERT_NE(read, nullptr);
    // Compared with the frame that was written and not with the table above, so both sides are in
    // the units of the model and an unset value has to come back unset.
    EXPECT_EQ(read->X(), frame->X());
    EXPECT_EQ(read->Y(), frame->Y());
    EXPECT_EQ(read->HorizontalPositionAlignment(), frame->HorizontalPositionAlignment());
    EXPECT_EQ(read->VerticalPositionAlignment(), frame->VerticalPositionAlignment());
  }
}

TEST_F(RtfExporterTest, KerningWrapsTheTextOfEachRun) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"ab", false);
  // The option is off unless a caller turns it on, and then no kerning word is written at all.
  EXPECT_EQ(Body(WriteRtf(*model)).find("\\kerning"), std::string::npos);
  const std::string body = Body(WriteRtf(
      *model, [](TdxRtfDocumentExporterOptions& A) { A.Compatibility()->SetKerning(true); }));
  // Kerning is switched on before the run's text and off after it, inside the run's group, so it
  // does not reach the text that follows.
  EXPECT_NE(body.find("\\kerning1 ab\\kerning0}"), std::string::npos) << body;
}

TEST_F(RtfExporterTest, PicturesGoOutAsPngUnlessTheyAreMetafilesOrJpeg) {
  // PNG, GIF and BMP all go out as PNG, while JPEG and WMF keep their own format. Duplicate turns
  // on the option for an extra metafile, and Copy says whether one is expected. The WMF row has
  // the option on and still expects no copy, because the picture is a metafile already.
  const struct {
    const char* Name;
    TdxOfficeImageFormat Format;
    std::vector<uint8_t> Bytes;
    bool Duplicate;
    const char* Start;
    bool Copy;
  } cases[] = {
      {"png", TdxOfficeImageFormat::Png, EncodedPicture(ImageEncoding::Png, 2, 2), false,
       "{\\*\\shppict{\\pict\\pngblip\\picw", false},
      {"gif", TdxOfficeImageFormat::Gif, HandmadeGif(), false,
       "{\\*\\shppict{\\pict\\pngblip\\picw", false},
      {"bmp", TdxOfficeImageFormat::Bmp, EncodedPicture(ImageEncoding::Bmp, 2, 2), false,
       "{\\*\\shppict{\\pict\\pngblip\\picw", false},
      {"jpeg", TdxOfficeImageFormat::Jpeg, EncodedPicture(ImageEncoding::Jpeg, 2, 2), false,
       "{\\*\\shppict{\\pict\\jpegblip\\picw", false},
      {"wmf", TdxOfficeImageFormat::Wmf, HandmadeWmf(8, {100, 50}), true, "{\\pict\\wmetafile8",
       false},
      {"png with a copy", TdxOfficeImageFormat::Png, EncodedPicture(ImageEncoding::Png, 2, 2), true,
       "{\\*\\shppict{\\pict\\pngblip\\picw", true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"ab", false);
    std::unique_ptr<TdxOfficeImage> image = ImageOf(c.Bytes);
    ASSERT_NE(image, nullptr) << c.Name;
    std::unique_ptr<TdxOfficeImageReference> reference = model->CreateImage(image);
    model->MainPieceTable()->InsertInlinePicture(1, reference.get(), 100, 100, false);
    const bool duplicate = c.Duplicate;
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
    options->Compatibility()->SetDuplicateObjectAsMetafile(duplicate);
    const std::string rtf = ToUtf8(TdxRtfExporter(model.get(), options.get()).Export());
    const std::string body = Body(rtf);
    EXPECT_NE(body.find(c.Start), std::string::npos) << c.Name << "\n" << body.substr(0, 400);
    // The picture is inserted at a scale of 100 in both directions, and the format it is written
    // in must not change that.
    EXPECT_NE(body.find("\\picscalex100\\picscaley100"), std::string::npos) << c.Name;
    EXPECT_EQ(body.find("{\\nonshppict{\\pict\\wmetafile8") != std::string::npos, c.Copy) << c.Name;
    // A metafile is written without the \shppict group, so the word is expected for each format
    // except WMF. The search begins with the backslash and therefore does not match \nonshppict.
    EXPECT_EQ(body.find("\\shppict") != std::string::npos, c.Format != TdxOfficeImageFormat::Wmf)
        << c.Name;
  }
}

TEST_F(RtfExporterTest, AWideGoalIsHalvedWithTheScaleDoubled) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"ab", false);
  // 2700 pixels at 3780 per metre: 40494 twips, so the goal is halved and
  // the scale of 50 doubled.
  std::unique_ptr<TdxOfficeImage> image = ImageOf(EncodedPicture(ImageEncoding::Png, 2700, 1));
  std::unique_ptr<TdxOfficeImageReference> reference = model->CreateImage(image);
  model->MainPieceTable()->InsertInlinePicture(1, reference.get(), 50, 50, false);
  const std::string body = Body(WriteRtf(*model));
  // The goal of 40494 twips is halved to 20247, and the height goes the same way: 14 whole twips
  // for one pixel become 7. Since both sizes are halved, both scales are doubled from 50 to 100
  // and the picture is shown as large as before.
  EXPECT_NE(body.find("\\picw35714\\pich13\\picwgoal20247\\pichgoal7\\picscalex100\\picscaley100"),
            std::string::npos)
      << body.substr(0, 300);
}

TEST_F(RtfExporterTest, AFloatingPictureKeepsItsCentreWhenTurned) {
  // The box is 2880 by 1440 with its corner at 1440, 720, so its centre is at 2880, 1440. After a
  // quarter turn the written box is 1440 wide and 2880 high around the same centre: left 2880 -
  // 720 = 2160, top 1440 - 1440 = 0, right 3600 and bottom 2880. The rotation is given in 60000ths
  // of a degree.
  const struct {
    int32_t Rotation;
    const char* Expected;
  } cases[] = {
      {0, "\\shpleft1440\\shptop720\\shpright4320\\shpbottom2160\\shpwr3\\shpfblwtxt0"},
      {90 * 60000, "\\shpleft2160\\shptop0\\shpright3600\\shpbottom2880\\shpwr3"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"ab", false);
    std::unique_ptr<TdxOfficeImage> image = ImageOf(EncodedPicture(ImageEncoding::Png, 2, 2));
    std::unique_ptr<TdxOfficeImageReference> reference = model->CreateImage(image);
    // The anchor is inserted without any content and is completed in the steps below. Keeping them
    // in one update means that the model is not brought up to date with a half-made object.
    model->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = model->MainPieceTable()->InsertFloatingObjectAnchor(1);
    anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, reference.get()));
    TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
    properties->SetOffset({1440, 720});
    properties->SetActualSize({2880, 1440});
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
    // Set just for the turned case, so the first one also covers a shape whose rotation was never
    // touched.
    if (c.Rotation != 0)
      anchor->Shape()->SetRotation(c.Rotation);
    model->EndUpdate();
    const std::string body = Body(WriteRtf(*model));
    EXPECT_NE(body.find(std::string("{\\shp{\\*\\shpinst") + c.Expected), std::string::npos)
        << body.substr(0, 600);
    // The place in front of the text is stated twice, by \shpfblwtxt0 and by this shape property.
    // The picture's data is in turn a property of the shape, named pib.
    EXPECT_NE(body.find("{\\sp{\\sn fBehindDocument}{\\sv 0}}"), std::string::npos);
    EXPECT_NE(body.find("{\\sp{\\sn pib}{\\sv{\\pict\\pngblip"), std::string::npos);
  }
}

// Copying out as RTF goes through the registered writer: the selected part,
// and with SelectedOnly no final mark when the selection stops before it.
TEST_F(RtfExporterTest, ACopiedSelectionIsWrittenAsRtf) {
  const TRtfDocument source = ReadRtf("{\\rtf1 ab{\\b cd}ef\\par gh}");
  ASSERT_EQ(ToUtf8(source.Error), "");
  // A start of 1 and a length of 3 pick "bcd" from "abcdef", so the copy begins in a plain run and
  // ends inside the paragraph, before its mark.
  TdxSelectionRangeCollection ranges(1, 3);
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::SelectedOnly);
  const std::string copied = ToUtf8(TdxCopySelectionManager(nullptr).GetRtfText(
      &source.Main(), &ranges, options.get(), false, false));
  ASSERT_EQ(copied.substr(0, 6), "{\\rtf1") << copied;
  const TRtfDocument pasted = ReadRtf(copied);
  ASSERT_EQ(ToUtf8(pasted.Error), "") << copied;
  // No line break follows the text, so pasting would not add a paragraph, and the bold is still on
  // the two letters that had it.
  EXPECT_EQ(ToUtf8(pasted.Text()), "bcd");
  EXPECT_TRUE(pasted.Character(u"cd").FontBold());
  // The text ends with the character properties of the paragraph mark but without \par, since the
  // selection stops before the mark.
  EXPECT_EQ(copied.substr(copied.size() - 9), "cd}\\fs22}") << copied;
}

// Copy-out writes the last copied paragraph's mark only when the selection
// takes it, so that pasting a part of a paragraph adds no paragraph.
TEST_F(RtfExporterTest, CopyOutWritesTheFinalMarkOnlyWhenItIsSelected) {
  // In "ab" and its mark, a length of 2 stops before the mark and a length of 3 takes it in.
  const struct {
    int32_t Length;
    bool Mark;
  } cases[] = {{2, false}, {3, true}};
  for (const auto& c : cases) {
    const TRtfDocument source = ReadRtf("{\\rtf1 ab\\par cd}");
    ASSERT_EQ(ToUtf8(source.Error), "");
    // The clipboard lives in this pass of the loop and the system holds a plain pointer to it. It
    // is therefore taken back right after the copy, before any check can leave the test and
    // destroy it.
    MemoryClipboard clipboard;
    SetSystemClipboard(&clipboard);
    TdxSelectionRangeCollection ranges(0, c.Length);
    TdxCopySelectionManager(nullptr).CopyDocumentRange(&source.Main(), &ranges);
    SetSystemClipboard(nullptr);
    const ClipboardBytes bytes = clipboard.GetData(ClipboardFormat::Rtf);
    const std::string rtf(bytes.begin(), bytes.end());
    ASSERT_EQ(rtf.substr(0, 6), "{\\rtf1") << rtf;
    EXPECT_EQ(rtf.ends_with("\\par}"), c.Mark) << rtf;
  }
}

TEST_F(RtfExporterTest, RangePermissionsAreNumberedByUserOrGroup) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"abcdef", false);
  // Start and end are positions in the main text. An empty user or group means that the permission
  // does not name one.
  const auto permit = [&](int32_t AStart, int32_t AEnd, const String& AUser, const String& AGroup) {
    TdxRangePermissionInfo info;
    info.SetUserName(AUser);
    info.SetGroup(AGroup);
    model->MainPieceTable()->ApplyDocumentPermission(AStart, AEnd, &info);
  };
  permit(0, 1, u"", u"Everyone");
  permit(2, 3, u"ann", u"");
  permit(4, 5, u"", u"nobody");
  const std::string rtf = WriteRtf(*model);
  // The users table holds ann alone. Everyone is a group with a fixed number and is not listed
  // there.
  EXPECT_NE(rtf.find("{\\*\\protusertbl{ann}}"), std::string::npos) << rtf;
  // The same digits are needed at the start and at the end, because they are how a reader pairs
  // the two marks. They begin with the number of the user or group, low byte first: FFFF for
  // Everyone, and 0100 for ann, who is user 1.
  EXPECT_NE(rtf.find("{\\*\\protstart FFFF010000000000}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\*\\protend FFFF010000000000}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\*\\protstart 0100010001000000}"), std::string::npos) << rtf;
  // No user and an unknown group: nothing to write.
  EXPECT_EQ(rtf.find("0200000"), std::string::npos) << rtf;
  const TRtfDocument back = ReadRtf(rtf);
  ASSERT_EQ(ToUtf8(back.Error), "");
  // Three permissions were set and two come back, because the one for the unknown group had
  // nothing to name it by.
  EXPECT_EQ(back.Main().RangePermissions()->Count(), 2);
}

// Values another reader may leave that RTF cannot hold are left out rather
// than failing the save: Auto and percent cell margins, justified vertical
// alignment (written as top).
TEST_F(RtfExporterTest, CellPaddingTakesTopUnderLAndWhatRtfCannotHoldIsLeftOut) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTable* table = AddTable(*model, 1, {1000, 1000});
  const auto set = [](TdxWidthUnit* AUnit, TdxWidthUnitType AType, int32_t AValue) {
    AUnit->SetType(AType);
    AUnit->SetValue(AValue);
  };
  TdxTableCell* first = table->Rows()[0]->Cells()[0];
  set(first->Properties()->CellMargins()->Top(), TdxWidthUnitType::ModelUnits, 50);
  set(first->Properties()->CellMargins()->Left(), TdxWidthUnitType::ModelUnits, 100);
  // The second cell gets what RTF has no words for: an automatic margin, a margin in percent and a
  // vertical alignment that spreads the lines.
  TdxTableCell* second = table->Rows()[0]->Cells()[1];
  set(second->Properties()->CellMargins()->Top(), TdxWidthUnitType::Auto, 0);
  set(second->Properties()->CellMargins()->Left(), TdxWidthUnitType::FiftiethsOfPercent, 500);
  second->Properties()->SetVerticalAlignment(TdxVerticalAlignment::Both);
  const std::string body = Body(WriteRtf(*model));
  // The grid makes room for the margins; the rows start the first cell's
  // left margin further left.
  EXPECT_NE(body.find("\\clpadfl3\\clpadl50\\clpadfr3\\clpadft3\\clpadt100\\cellx1100"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\\trleft-100"), std::string::npos) << body;
  // The searches below start after the first cell's edge, since the properties of the second cell
  // are written from there on. The position is that of the edge plus 1, so the same edge is not
  // found again.
  const size_t secondCell = body.find("\\cellx1100") + 1;
  EXPECT_NE(body.find("\\clvertalt", secondCell), std::string::npos) << body;
  // These two would be the units of the automatic and the percent margin. Leaving the unit out
  // along with the value makes the reader fall back on the table's margins.
  EXPECT_EQ(body.find("\\clpadfl1", secondCell), std::string::npos) << body;
  EXPECT_EQ(body.find("\\clpadft2", secondCell), std::string::npos) << body;
}

TEST_F(RtfExporterTest, TheNotesTypeSaysWhichNotesAreReferenced) {
  // Endnotes alone give \fet1, while footnotes give \fet2 whether or not there are endnotes as
  // well.
  const struct {
    bool FootNote;
    bool EndNote;
    const char* Expected;
  } cases[] = {{true, false, "\\fet2"}, {false, true, "\\fet1"}, {true, true, "\\fet2"}};
  for (const auto& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertText(0, u"ab", false);
    // Works for both kinds of note through its auto parameters. The note gets its first paragraph
    // before its text, and its reference is put between "a" and "b". With both kinds the endnote
    // is added second at the same position, so its reference comes first.
    const auto addNote = [&](auto* ANotes, auto* ANote, bool AEnd) {
      ANotes->Add(ANote);
      auto note = static_cast<TdxPieceTable*>(ANote->PieceTable());
      model->UnsafeEditor()->InsertFirstParagraph(note);
      note->InsertText(0, u"note", false);
      if (AEnd)
        main->InsertEndNoteRun(0, 1, 0);
      else
        main->InsertFootNoteRun(0, 1, 0);
    };
    if (c.FootNote)
      addNote(model->FootNotes(), TdxContentTypeBase::Create<TdxFootNote>(model.get()), false);
    if (c.EndNote)
      addNote(model->EndNotes(), TdxContentTypeBase::Create<TdxEndNote>(model.get()), true);
    const std::string body = Body(WriteRtf(*model));
    EXPECT_NE(body.find(c.Expected), std::string::npos) << body;
    // An endnote is written as a footnote with \ftnalt. Where both kinds are present this looks
    // for the endnote's form, since the plain one would match that as well.
    EXPECT_NE(body.find(c.EndNote ? "\\chftn{\\footnote\\ftnalt" : "\\chftn{\\footnote"),
              std::string::npos)
        << body;
  }
}

TEST_F(RtfExporterTest, FontNamesAreEscapedAndSpelledInACodePageThatHasThem) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"abc", false);
  main->InsertText(1, u"x", false);
  main->InsertText(3, u"y", false);
  // Runs: "a" "x" "b" "y" "c"; the second and fourth get fonts of their own.
  main->Runs()->GetItem(1)->CharacterProperties()->SetFontName(u"Semi;Colon");
  main->Runs()->GetItem(3)->CharacterProperties()->SetFontName(u"\u0428\u0440\u0438\u0444\u0442");
  const std::string rtf = WriteRtf(*model);
  // The second name has no letters in code page 1252. It is written in bytes of 1251, and the
  // character set 204 in the entry tells the reader to take them as Cyrillic.
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0 Calibri;}{\\f1 Semi\\'3bColon;}"
                     "{\\f2\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}}"),
            std::string::npos)
      << rtf;
  const TRtfDocument back = ReadRtf(rtf);
  ASSERT_EQ(ToUtf8(back.Error), "");
  EXPECT_EQ(back.Character(u"x").FontName(), u"Semi;Colon");
  EXPECT_EQ(back.Character(u"y").FontName(), u"\u0428\u0440\u0438\u0444\u0442");
}

// A font whose file gave it a character set keeps it: a CJK font named in
// ASCII came back with another family standing in for it.
TEST_F(RtfExporterTest, AFontKeepsTheCharacterSetItsFileGaveIt) {
  // The name is plain ASCII and fits code page 1252, so nothing in its letters asks for the
  // character set. It can be written again only if the model kept the 134 it was read with.
  const TRtfDocument read =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Times;}{\\f7\\fnil\\fcharset134 Zendrel Test Song;}}"
              "\\f0 a{\\f7 b}\\par}");
  ASSERT_EQ(ToUtf8(read.Error), "");
  const std::string rtf = WriteRtf(*read.Model);
  EXPECT_NE(rtf.find("\\fcharset134 Zendrel Test Song;}"), std::string::npos) << rtf;
}

// A name whose bytes came before the entry's character set: written in one
// code page under the character set of another, it read back as other
// letters and lost some on each save.
TEST_F(RtfExporterTest, AFontNameReadsBackAsItWasWrittenWhateverItsCharacterSet) {
  // KeepsName says whether the name is the same after the first save. Either way, the second save
  // must not change it further.
  const struct {
    const char* Source;
    bool KeepsName;
  } cases[] = {
      // Latin bytes, then the Greek character set: the name is kept.
      {"{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1 A\\'ff\\'c1\\fcharset161 ;}}\\f0 a{\\f1 b}\\par}",
       true},
      // Latin and Greek letters no one code page has: the Greek ones are
      // lost on the first save, and no more on the next.
      {"{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1 \\'ff\\'c1\\fcharset161 \\'c1\\'e2;}}"
       "\\f0 a{\\f1 b}\\par}",
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Source);
    const TRtfDocument read = ReadRtf(test.Source);
    ASSERT_EQ(ToUtf8(read.Error), "");
    const std::string rtf = WriteRtf(*read.Model);
    const TRtfDocument back = ReadRtf(rtf);
    ASSERT_EQ(ToUtf8(back.Error), "");
    // Compares whether the names match with whether they should, so a name that unexpectedly
    // survives the mixed case fails as well.
    EXPECT_EQ(back.Character(u"b").FontName() == read.Character(u"b").FontName(), test.KeepsName)
        << rtf;
    const std::string again = WriteRtf(*back.Model);
    // The second file equals the first to the letter, which shows that what was lost on the first
    // save is the end of it.
    EXPECT_EQ(again, rtf);
    EXPECT_EQ(ReadRtf(again).Character(u"b").FontName(), back.Character(u"b").FontName());
  }
}

// The dump with what it leaves out and a round trip must keep: the style
// names of paragraphs and runs, picture scales and section page set-up.
std::string RoundTripDump(TdxDocumentModel& AModel) {
  std::string result = DumpModel(AModel, true);
  // Where the caret is belongs to the editing session, not to the document.
  if (const size_t selection = result.find("selection:"); selection != std::string::npos)
    result.erase(selection);
  TdxPieceTable* main = AModel.MainPieceTable();
  for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i)
    result += "paragraph style " +
              ToUtf8(main->Paragraphs()->GetItem(i)->ParagraphStyle()->StyleName()) + "\n";
  // Each run gives a line with its character style, and a picture adds its two scales to that
  // line. The line numbers of two dumps therefore match as long as the runs do.
  for (int32_t i = 0; i < main->Runs()->Count(); ++i) {
    TdxTextRunBase* run = main->Runs()->GetItem(i);
    result += "run style " + ToUtf8(run->CharacterStyle()->StyleName());
    if (auto picture = dynamic_cast<TdxInlinePictureRun*>(run))
      result +=
          " picture " + std::to_string(picture->ScaleX()) + "," + std::to_string(picture->ScaleY());
    result += "\n";
  }
  // The collection hands out the base type, so each section is cast to the type that has the page,
  // margin and column settings.
  for (TdxCustomSection* custom : *AModel.Sections()) {
    auto section = static_cast<TdxSection*>(custom);
    result += "section " + std::to_string(section->Page()->Width()) + " " +
              std::to_string(section->Margins()->Left()) + " " +
              std::to_string(section->Columns()->ColumnCount()) + "\n";
  }
  return result;
}

// Small documents built in code, written and read back, give the same dump.
TEST_F(RtfExporterTest, DocumentsBuiltInCodeReadBackTheSame) {
  // Build fills an empty model. It is a plain function pointer, so the lambdas take what they need
  // from the model and capture nothing.
  const struct {
    const char* Name;
    void (*Build)(TdxDocumentModel&);
  } cases[] = {
      {"character and paragraph formatting",
       [](TdxDocumentModel& AModel) {
         TdxPieceTable* main = AModel.MainPieceTable();
         // Built by three separate insertions so that "axbyc" consists of five runs, which can be
         // formatted one by one. The text is then 5 characters long, so the paragraph mark goes to
         // position 5 and "second" starts at 6.
         main->InsertText(0, u"abc", false);
         main->InsertText(1, u"x", false);
         main->InsertText(3, u"y", false);
         main->InsertParagraph(5, false);
         main->InsertText(6, u"second", false);
         // Runs: "a" "x" "b" "y" "c".
         TdxCharacterProperties* x = main->Runs()->GetItem(1)->CharacterProperties();
         x->SetFontBold(true);
         x->SetDoubleFontSize(32);
         x->SetForeColor(0xFFFF0000);
         main->Runs()->GetItem(3)->CharacterProperties()->SetFontItalic(true);
         TdxParagraphProperties* first = main->Paragraphs()->GetItem(0)->ParagraphProperties();
         first->SetAlignment(TdxRichEditParagraphAlignment::Center);
         first->SetLeftIndent(720);
         first->SetSpacingAfter(240);
         TdxParagraphProperties* second = main->Paragraphs()->GetItem(1)->ParagraphProperties();
         second->SetLineSpacingType(TdxRichEditParagraphLineSpacing::AtLeast);
         second->SetLineSpacing(300);
       }},
      {"styles",
       [](TdxDocumentModel& AModel) {
         TdxPieceTable* main = AModel.MainPieceTable();
         main->InsertText(0, u"headbody", false);
         main->InsertParagraph(4, false);
         TdxParagraphStyleCollection* paragraphs = AModel.ParagraphStyles();
         auto heading =
             std::make_unique<TdxParagraphStyle>(&AModel, paragraphs->DefaultItem(), u"Heading 1");
         heading->ParagraphProperties()->SetSpacingBefore(240);
         heading->ParagraphProperties()->SetKeepWithNext(true);
         // The index is taken from Add, since the built-in styles already fill the first places.
         const int32_t headingIndex = paragraphs->Add(std::move(heading));
         auto emphasis = std::make_unique<TdxCharacterStyle>(&AModel, nullptr, u"Emphasis");
         emphasis->CharacterProperties()->SetFontItalic(true);
         const int32_t emphasisIndex = AModel.CharacterStyles()->Add(std::move(emphasis));
         main->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(headingIndex);
         // The first run of the second paragraph, found through the paragraph because inserting
         // the mark in the middle of the text changed the count of runs before it.
         main->Runs()
             ->GetItem(main->Paragraphs()->GetItem(1)->FirstRunIndex())
             ->SetCharacterStyleIndex(emphasisIndex);
       }},
      {"lists",
       [](TdxDocumentModel& AModel) {
         // The abstract list comes first, since the numbering list made after it refers to it by
         // its index, 0.
         AModel.AddAbstractNumberingListUsingHistory(
             std::make_unique<TdxAbstractNumberingList>(&AModel));
         AModel.AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(&AModel, 0));
         TdxListLevelProperties* level =
             (*AModel.AbstractNumberingLists())[0]->Levels()->GetItem(0)->ListLevelProperties();
         level->SetFormat(TdxRichEditNumberingFormat::Decimal);
         level->SetDisplayFormatString(u"%0:s.");
         TdxPieceTable* main = AModel.MainPieceTable();
         main->InsertPlainText(0, u"one\rtwo\rafter", false);
         // The third paragraph is left out of the list, so the test also shows that numbering does
         // not spread to the paragraph after it.
         for (int32_t i = 0; i < 2; ++i)
           main->AddNumberingListToParagraph(main->Paragraphs()->GetItem(i), 0, 0);
       }},
      {"tables, merged and nested",
       [](TdxDocumentModel& AModel) {
         TdxTable* table = AddTable(AModel, 2, {1000, 2000});
         // The second column is merged over both rows: the upper cell starts the merge and the
         // lower one continues it. The merged text stays in the two cells, so both must come back.
         table->Rows()[0]->Cells()[1]->Properties()->SetVerticalMerging(TdxMergingState::Restart);
         table->Rows()[1]->Cells()[1]->Properties()->SetVerticalMerging(TdxMergingState::Continue);
         TdxPieceTable* main = AModel.MainPieceTable();
         // Adds an empty paragraph at the front of the first cell, and the nested table is made
         // from it. The cell's own paragraph stays behind the nested table, so the cell still ends
         // with a paragraph that is not in it.
         main->InsertParagraph(0, false);
         TdxTable* nested = main->TableCellsManager()->CreateTableCore(0, 1, 1);
         // A cell without a width of its own takes the width of its edges
         // when read: a limit of the format.
         TdxWidthUnit* width = nested->Rows()[0]->Cells()[0]->Properties()->PreferredWidth();
         width->SetType(TdxWidthUnitType::ModelUnits);
         width->SetValue(500);
       }},
      {"pictures",
       [](TdxDocumentModel& AModel) {
         // A picture's character formatting is written only when it shows
         // (underline, strikeout, hidden, background), so the picture takes
         // the reader's plain size: here the document's default is that size.
         AModel.DefaultCharacterProperties()->SetDoubleFontSize(24);
         AModel.MainPieceTable()->InsertText(0, u"ab", false);
         std::unique_ptr<TdxOfficeImage> image = ImageOf(EncodedPicture(ImageEncoding::Png, 4, 2));
         std::unique_ptr<TdxOfficeImageReference> reference = AModel.CreateImage(image);
         // The two scales differ, so exchanging width and height on the way would show in the
         // dump.
         AModel.MainPieceTable()->InsertInlinePicture(1, reference.get(), 50, 75, false);
       }},
      {"fields and bookmarks",
       [](TdxDocumentModel& AModel) {
         TdxPieceTable* main = AModel.MainPieceTable();
         main->InsertText(0, u"xcode", false);
         // Makes "code" the code of a field. The field marks shift what follows: x is at 0, the
         // start mark at 1, the code at 2 to 5 and its end mark at 6, which leaves 7 for the text
         // of the result.
         main->CreateField(1, 4, false);
         main->InsertText(7, u"after", false);
         // Covers the first 3 characters of the result, "aft", so the bookmark begins and ends
         // inside the field.
         main->CreateBookmark(7, 3, u"mark");
       }},
      {"notes",
       [](TdxDocumentModel& AModel) {
         TdxPieceTable* main = AModel.MainPieceTable();
         main->InsertText(0, u"ab", false);
         AModel.FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(&AModel));
         auto note = static_cast<TdxPieceTable*>(AModel.FootNotes()->GetItem(0)->PieceTable());
         AModel.UnsafeEditor()->InsertFirstParagraph(note);
         note->InsertText(0, u"note", false);
         main->InsertFootNoteRun(0, 1, 0);
       }},
      {"sections",
       [](TdxDocumentModel& AModel) {
         TdxPieceTable* main = AModel.MainPieceTable();
         main->InsertText(0, u"onetwo", false);
         AModel.BeginUpdate();
         // Puts a paragraph that ends a section after "one". The history item below then creates
         // the section itself, and both belong to one update because the text alone would leave
         // the section list behind.
         main->InsertSectionParagraphCore(0, 3, false);
         auto item = std::make_unique<TdxSectionInsertedHistoryItem>(&AModel);
         item->SetParagraphIndex(0);
         AddAndExecute(AModel.History(), std::move(item));
         AModel.EndUpdate();
         auto first = static_cast<TdxSection*>(AModel.Sections()->GetItem(0));
         first->Margins()->SetLeft(1000);
         first->Page()->SetWidth(12000);
         auto second = static_cast<TdxSection*>(AModel.Sections()->GetItem(1));
         second->Columns()->SetColumnCount(2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    c.Build(*model);
    const std::string written = WriteRtf(*model);
    const TRtfDocument back = ReadRtf(written);
    ASSERT_EQ(ToUtf8(back.Error), "") << c.Name;
    // Compares with the model that was built and not with a first reading, so anything the writer
    // leaves out shows up here even if the reader would not miss it.
    EXPECT_EQ(RoundTripDump(*back.Model), RoundTripDump(*model)) << c.Name << "\n" << written;
  }
}

// Small files that lost something on a save: read, written, read again,
// they give the dump they gave first.
TEST_F(RtfExporterTest, SmallFilesReadBackTheSame) {
  // Fault tells what went wrong with the file and serves as the failure message. In the first case
  // \sl276 stands for 276 / 240 = 1.15 lines, whereas 1.14583 is 275 / 240, one unit less.
  const struct {
    const char* Fault;
    const char* Rtf;
  } cases[] = {
      {"multiple line spacing was truncated to 1.14583", "{\\rtf1 \\sl276\\slmult1 a\\par}"},
      {"the paragraph after a field spanning paragraphs took the field's properties",
       "{\\rtf1 \\pard\\qc{\\field{\\*\\fldinst SEQ x}{\\fldrslt a\\par}}\\pard\\ql b\\par}"},
      {"a list whose identifier is the model's none marker lost its paragraphs",
       "{\\rtf1 {\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext"
       "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid-2}}{\\*\\listoverridetable{\\listoverride"
       "\\listid-2\\listoverridecount0\\ls1}}\\pard\\ls1 a\\par}"},
      {"old-style numbered paragraphs of separate lists were joined",
       "{\\rtf1 {\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
       "\\pard b\\par"
       "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart1{\\pntxta .}}c\\par}"},
      {"a symbol font's glyph numbers came back as letters of another font",
       "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}\\f0 x{\\f1 \\'b7 a}\\par}"},
      {"the cells of a row with grid columns before it moved left by their width",
       "{\\rtf1 \\trowd\\trleft1000\\cellx3000\\cellx5000\\pard\\intbl a\\cell b\\cell\\row"
       "\\trowd\\trleft0\\cellx1000\\cellx5000\\pard\\intbl c\\cell d\\cell\\row"
       "\\trowd\\trleft0\\cellx3000\\cellx6000\\pard\\intbl e\\cell f\\cell\\row\\pard g\\par}"},
      {"a table's grid-before and cell spans were lost",
       "{\\rtf1 \\trowd\\trgaph108\\trwWidthB1000\\trftsWidthB3\\clmgf\\cellx2000\\clmrg"
       "\\cellx4000\\cellx6000\\pard\\intbl a\\cell\\cell b\\cell\\row"
       "\\trowd\\trgaph108\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl c\\cell d\\cell e"
       "\\cell\\row\\pard f\\par}"},
      {"two grid edges closer than the reader's grid step made one, losing a span",
       "{\\rtf1 \\trowd\\trleft1080\\clwWidth9591\\clftsWidth3\\cellx11040\\pard\\intbl a\\cell"
       "\\row\\trowd\\trleft0\\clwWidth968\\clftsWidth3\\cellx960\\clwWidth847\\clftsWidth3"
       "\\cellx1800\\pard\\intbl b\\cell c\\cell\\row\\pard d\\par}"},
      {"single spacing written as \\sl240\\slmult1 came back without its factor",
       "{\\rtf1 \\sl240\\slmult1 a\\par}"},
      {"a highlighted paragraph's mark lost its highlight",
       "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}\\highlight1\\ulc1 a\\par}"},
      {"a style based on one defined after it moved the styles after it",
       "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\b A;}{\\s2\\sbasedon3\\i B;}"
       "{\\s3\\sbasedon0 C;}}\\pard\\s1 a\\par\\pard\\s2 b\\par\\pard\\s3 c\\par}"},
      {"a paragraph mark lost its character style (and its field marks their associated font)",
       "{\\rtf1{\\fonttbl{\\f0 Main;}{\\f1 Low;}}{\\stylesheet{\\s0 Normal;}{\\*\\cs5 Quote;}}"
       "\\f0\\loch\\af1{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}{\\cs5 \\par}b\\par}"},
      {"a picture in the plain font and size lost its other formatting",
       "{\\rtf1{\\fonttbl{\\f0 Calibri;}}{\\colortbl;\\red255\\green0\\blue0;}a{\\b\\i\\cf1"
       "{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 "
       "89504e470d0a1a0a0000000d4948445200000004000000020802000000f0caea340000001049444154789c63382"
       "12707470c"
       "c81c006f0a082106a5d2760000000049454e44ae426082}}}b\\par}"},
      {"a shape's Windows metafile was written outside its picture property and lost",
       "{\\rtf1 a{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright150\\shpbottom150\\shpwr2"
       "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\picw0\\pich0\\wmetafile8 "
       "0100090000030c0000000000030000000000030000000000}}}}}b\\par}"},
  };
  for (const auto& c : cases) {
    const TRtfDocument first = ReadRtf(c.Rtf);
    ASSERT_EQ(ToUtf8(first.Error), "") << c.Fault;
    const std::string written = WriteRtf(*first.Model);
    const TRtfDocument second = ReadRtf(written);
    ASSERT_EQ(ToUtf8(second.Error), "") << c.Fault;
    // The expected dump comes from the first reading of the small file, so each case depends on
    // the reader getting the feature right to begin with.
    EXPECT_EQ(DumpModel(*second.Model, true), DumpModel(*first.Model, true)) << c.Fault << "\n"
                                                                             << written;
  }
}

// The letters of a symbol font stay letters, and its glyph numbers glyph
// numbers, over two saves, however the file declared the font: a bullet
// in the font makes the writer declare it of the symbol character set,
// which must not turn the font's letters into glyphs on the next reading.
TEST_F(RtfExporterTest, SymbolFontTextReadsBackTheSameOverTwoSaves) {
  // The list's bullet is in font 1, the same font as the text in each case. It is what leads the
  // writer to declare that font with the symbol character set.
  const char* const list = "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext"
                           "\\'01\\'b7;}{\\levelnumbers;}\\f1}\\listid1}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
  const struct {
    const char* Case;
    const char* FontTable;
    const char* Text;
  } cases[] = {
      {"two fonts of one number, the symbol one last",
       "{\\fonttbl{\\f0 Main;}{\\f1 Main;}{\\f1 Symbol;}}", "\\f1 Abc\\par\\ls1 Item\\par"},
      {"a symbol font without its character set", "{\\fonttbl{\\f0 Main;}{\\f1 Symbol;}}",
       "\\f1 Abc 1\\par\\ls1 Item\\par"},
      {"a symbol font of the symbol character set, letters as escapes",
       "{\\fonttbl{\\f0 Main;}{\\f1\\fcharset2 Symbol;}}",
       "\\f1 \\u65?\\u98?c\\par\\ls1 Item\\par"},
      {"glyph number escapes beside letters in a symbol font",
       "{\\fonttbl{\\f0 Main;}{\\f1 Symbol;}}", "\\f1 \\u61505?bc\\par\\ls1 Item\\par"},
  };
  for (const auto& c : cases) {
    const std::string rtf = std::string("{\\rtf1\\ansi\\deff0") + c.FontTable + list + c.Text + "}";
    const TRtfDocument first = ReadRtf(rtf);
    ASSERT_EQ(ToUtf8(first.Error), "") << c.Case;
    // Taken once, before any save, and used for both rounds. Comparing each save with the one
    // before would let a small change at each step go unnoticed as a sum.
    const std::string expected = DumpModel(*first.Model, true);
    std::string written = WriteRtf(*first.Model);
    for (int save = 1; save <= 2; ++save) {
      const TRtfDocument again = ReadRtf(written);
      ASSERT_EQ(ToUtf8(again.Error), "") << c.Case;
      EXPECT_EQ(DumpModel(*again.Model, true), expected) << c.Case << ", save " << save << "\n"
                                                         << written;
      // The next round starts from the model just read and not from the first one, so the second
      // save builds on whatever the first made of the text.
      written = WriteRtf(*again.Model);
    }
  }
}

// Every file of the reader's fixture folder, saved and read again, gives
// the dump it gave first.
TEST_F(RtfExporterTest, TheReaderFixturesReadBackTheSame) {
  // The folder is found from the path of this source file as the compiler recorded it, so the
  // sources must still be there when the test runs.
  const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "files";
  int32_t files = 0;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf")
      continue;
    // Counted so that the check at the end can fail when no fixture is found; without it an empty
    // folder would pass with nothing tested.
    ++files;
    const std::string name = entry.path().filename().string();
    // Opened in binary, since pictures and line ends in a fixture must reach the reader byte for
    // byte.
    std::ifstream stream(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(stream)),
                            std::istreambuf_iterator<char>());
    const TRtfDocument first = ReadRtf(bytes);
    ASSERT_EQ(ToUtf8(first.Error), "") << name;
    const std::string written = WriteRtf(*first.Model);
    const TRtfDocument second = ReadRtf(written);
    ASSERT_EQ(ToUtf8(second.Error), "") << name;
    EXPECT_EQ(DumpModel(*second.Model, true), DumpModel(*first.Model, true)) << name << "\n"
                                                                             << written;
  }
  EXPECT_GT(files, 0) << folder;
}

} // namespace
} // namespace zendrel::test
