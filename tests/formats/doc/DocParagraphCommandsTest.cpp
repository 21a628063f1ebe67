// The paragraph, frame and table-mark modifiers: lists as byte tables walked
// into containers, and the modifiers written back.
#include <gtest/gtest.h>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocParagraphCommands.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TLineSpacing = TdxRichEditParagraphLineSpacing;

// Checks paragraph, frame and table-mark modifiers in both directions. Most tests hand a
// little-endian byte list to Walk, which runs it through the command factory into a property
// container, and then compare the container's values and its option bits. The option bits matter
// as much as the values, because they tell a property that was given from one left out. The last
// test goes the other way: it writes single commands to bytes, then parses short lists and writes
// them back unchanged.
class DocParagraphCommandsTest : public ::testing::Test {
protected:
  // AData stands for the data stream that some modifiers point into; tests that don't need one
  // leave it null.
  std::unique_ptr<TdxDocPropertyContainer> Walk(const Bytes& AGrpprl,
                                                BinaryReader* AData = nullptr) {
    return CreatePropertyContainerFromGrpprl(AGrpprl, FFactory, AData);
  }
  // The result refers into the container, so the container must outlive it.
  // Paragraph(*Walk(...)).X() is fine because the temporary lives to the end of the full
  // expression, but a reference kept from it would dangle. Neither pointer is checked, so the list
  // must be one that fills the paragraph.
  static const TdxParagraphFormattingInfo& Paragraph(const TdxDocPropertyContainer& AContainer) {
    return *AContainer.ParagraphInfo->FormattingInfo;
  }
  static const TdxParagraphFrameFormattingInfo& Frame(const TdxDocPropertyContainer& AContainer) {
    return *AContainer.FrameInfo->FormattingInfo;
  }
  // Converts with the test model's own converter, so expected sizes don't depend on which unit the
  // model uses.
  int32_t Twips(int32_t AValue) { return FModel->UnitConverter()->TwipsToModelUnits(AValue); }
  // Takes any command type that has a Write(BinaryWriter&) member and returns the bytes it
  // produced, opcode included.
  template <class TCommand>
  static Bytes WrittenCommand(const TCommand& ACommand) {
    return Written([&](BinaryWriter& AWriter) { ACommand.Write(AWriter); });
  }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // Initialised from FModel, so it must stay declared after it: members are built in declaration
  // order.
  TdxDocCommandFactory FFactory{FModel.get()};
};

TEST_F(DocParagraphCommandsTest, LineSpacingReadsItsRuleAndHeight) {
  struct TCase {
    uint16_t DyaLine;
    uint16_t Multiple;
    TLineSpacing Type;
    float Spacing; // lines, or twips for the height rules
  };
  // With a multiple of 0 the word is a height in twips, and its sign picks the rule: -300 is
  // exactly 300, +300 is at least 300. With 1 it counts 240ths of a line: 240, 360 and 480 get
  // named types with a spacing of 0, while 300 gives 300 / 240 = 1.25. 0xFFF0 is -16 as a signed
  // word and still reads as a positive 16 / 240.
  const TCase cases[] = {{static_cast<uint16_t>(-300), 0, TLineSpacing::Exactly, 300},
                         {300, 0, TLineSpacing::AtLeast, 300},
                         {240, 1, TLineSpacing::Single, 0},
                         {360, 1, TLineSpacing::Sesquialteral, 0},
                         {480, 1, TLineSpacing::Double, 0},
                         {300, 1, TLineSpacing::Multiple, 1.25f},
                         {0xFFF0, 1, TLineSpacing::Multiple, 16 / 240.0f}};
  for (const TCase& c : cases) {
    auto container =
        Walk({0x12, 0x64, static_cast<uint8_t>(c.DyaLine), static_cast<uint8_t>(c.DyaLine >> 8),
              static_cast<uint8_t>(c.Multiple), 0});
    // Only the height rules carry a length to convert; a line multiple is a plain ratio and is
    // compared as it stands.
    const float expected =
        c.Multiple == 0 ? static_cast<float>(Twips(static_cast<int32_t>(c.Spacing))) : c.Spacing;
    EXPECT_EQ(Paragraph(*container).LineSpacingType(), c.Type) << c.DyaLine;
    EXPECT_FLOAT_EQ(Paragraph(*container).LineSpacing(), expected) << c.DyaLine;
    EXPECT_TRUE(
        container->ParagraphInfo->FormattingOptions.GetValue(TParagraphOption::UseLineSpacing));
  }
}

TEST_F(DocParagraphCommandsTest, IndentsSpacingsAndFlagsReadIntoTheParagraph) {
  using F = TdxRichEditParagraphFirstLineIndent;
  // 0xFD30 is -720 as a signed word. The sign becomes the Hanging type and the stored indent is
  // the positive 720; a zero operand, as in the next list, means no first-line indent at all.
  auto hanging = Walk({0x11, 0x84, 0x30, 0xFD});
  EXPECT_EQ(Paragraph(*hanging).FirstLineIndentType(), F::Hanging);
  EXPECT_EQ(Paragraph(*hanging).FirstLineIndent(), 720);
  auto none = Walk({0x60, 0x84, 0, 0});
  EXPECT_EQ(Paragraph(*none).FirstLineIndentType(), F::None);

  auto container = Walk({0x5E, 0x84, 0x38, 0xFF,   // left -200
                         0x0E, 0x84, 0x64, 0x00,   // right 100
                         0x13, 0xA4, 0x00, 0x80,   // before reads negative: 0
                         0x14, 0xA4, 0x78, 0x00,   // after 120
                         0x61, 0x24, 0x01,         // centred
                         0x40, 0x26, 0x02,         // heading 3
                         0x06, 0x24, 0x01,         // keep with next
                         0x31, 0x24, 0x00,         // widow control off
                         0x0A, 0x26, 0x03,         // list level
                         0x00, 0x46, 0x05, 0x00}); // paragraph style 5
  const TdxParagraphInfo& info = *container->ParagraphInfo;
  EXPECT_EQ(Paragraph(*container).LeftIndent(), -200);
  EXPECT_EQ(Paragraph(*container).RightIndent(), 100);
  EXPECT_EQ(Paragraph(*container).SpacingBefore(), 0);
  // The negative operand 0x8000 is brought to 0, yet the option is still set: the paragraph states
  // a spacing of 0 rather than leaving it to be inherited.
  EXPECT_TRUE(info.FormattingOptions.GetValue(TParagraphOption::UseSpacingBefore));
  EXPECT_EQ(Paragraph(*container).SpacingAfter(), 120);
  EXPECT_EQ(Paragraph(*container).Alignment(), TdxRichEditParagraphAlignment::Center);
  EXPECT_EQ(Paragraph(*container).OutlineLevel(), 3);
  EXPECT_TRUE(Paragraph(*container).KeepWithNext());
  // An explicit "off" sets the option and leaves the value false. Keep-lines-together isn't in the
  // list, so its option stays unset.
  EXPECT_TRUE(info.FormattingOptions.GetValue(TParagraphOption::UseWidowOrphanControl));
  EXPECT_FALSE(Paragraph(*container).WidowOrphanControl());
  EXPECT_FALSE(info.FormattingOptions.GetValue(TParagraphOption::UseKeepLinesTogether));
  // The list level is stored as given, 3 for 3, unlike the outline level, where the byte 2 reads
  // as 3.
  EXPECT_EQ(info.ListLevel, 3);
  EXPECT_EQ(info.ParagraphStyleIndex, 5);

  EXPECT_EQ(Paragraph(*Walk({0x40, 0x26, 9})).OutlineLevel(), 0) << "body text";
  // 0x07FF is 2047. Alone it leaves the index at its initial -1, and after a modifier that set 4
  // it leaves the 4 in place, so it must not be stored as an index.
  EXPECT_EQ(Walk({0x0B, 0x46, 0xFF, 0x07})->ParagraphInfo->ListInfoIndex, -1) << "2047 keeps";
  EXPECT_EQ(Walk({0x0B, 0x46, 4, 0, 0x0B, 0x46, 0xFF, 0x07})->ParagraphInfo->ListInfoIndex, 4);
}

TEST_F(DocParagraphCommandsTest, OlderShadingGivesWayToTheNewer) {
  const Bytes shd = {0x4D, 0xC6, 10, 0, 0, 0, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0, 0}; // red back
  Bytes both = shd;
  // 0x00E0 is 7 << 5, so the background index sits just above the five lowest bits. The older
  // modifier comes last here on purpose: if the last one simply won, the colour would change.
  both.insert(both.end(), {0x2D, 0x44, 0xE0, 0x00}); // SHD80: background index 7
  EXPECT_EQ(Paragraph(*Walk(both)).BackColor(), Paragraph(*Walk(shd)).BackColor());
  // Without this check the comparison above would also pass if both lists gave the empty colour.
  EXPECT_NE(Paragraph(*Walk(both)).BackColor(), 0u);
  // 0x0400 sets only bit 10, the lowest bit of the pattern, and leaves both colour indexes 0. The
  // result is opaque black, while the all-zero word below gives colour 0 with the option still
  // set.
  EXPECT_EQ(Paragraph(*Walk({0x2D, 0x44, 0x00, 0x04})).BackColor(), 0xFF000000u)
      << "empty colour with a pattern";
  auto plain = Walk({0x2D, 0x44, 0x00, 0x00});
  EXPECT_EQ(Paragraph(*plain).BackColor(), 0u);
  EXPECT_TRUE(plain->ParagraphInfo->FormattingOptions.GetValue(TParagraphOption::UseBackColor));
}

TEST_F(DocParagraphCommandsTest, PercentageShadingMixesItsColours) {
  // Colour references: red, green, blue, then 0xFF for automatic.
  const uint8_t black[] = {0, 0, 0, 0}, white[] = {0xFF, 0xFF, 0xFF, 0};
  const uint8_t automatic[] = {0, 0, 0, 0xFF}, red[] = {0xFF, 0, 0, 0};
  // Each channel is fore × density + back × (1 - density), with the fraction dropped. Black over
  // white at 35 per cent gives 255 × 0.65 = 165.75, so 165 or 0xA5; red over white at 50 per cent
  // keeps red at 0xFF and takes green and blue to 127, 0x7F. An automatic foreground counts as
  // black and an automatic background as white.
  const struct {
    const uint8_t *Fore, *Back;
    uint8_t Pattern;
    TdxAlphaColor Expected;
  } cases[] = {
      {black, white, 43, 0xFFA5A5A5},        // 35 per cent
      {automatic, automatic, 5, 0xFFBFBFBF}, // 25 per cent
      {black, white, 1, 0xFF000000},         // solid
      {black, white, 0, 0xFFFFFFFF},         // clear: the background
      {black, white, 14, 0xFFFFFFFF},        // a stripe has no density
      {red, white, 8, 0xFFFF7F7F},           // 50 per cent red over white
      {black, red, 5, 0xFFBF0000},           // 25 per cent black over red
      {automatic, red, 1, 0xFF000000},       // solid automatic: black
  };
  for (const auto& c : cases) {
    // The length byte 10 covers what follows: four bytes for each colour and two for the pattern.
    Bytes shd = {0x4D, 0xC6, 10};
    shd.insert(shd.end(), c.Fore, c.Fore + 4);
    shd.insert(shd.end(), c.Back, c.Back + 4);
    shd.insert(shd.end(), {c.Pattern, 0});
    // The cast makes a failure print the pattern as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(Paragraph(*Walk(shd)).BackColor(), c.Expected) << int(c.Pattern);
  }
}

TEST_F(DocParagraphCommandsTest, OlderShadingPercentagesMixTheirColours) {
  // The cases come from the shared test support. Each word goes into the list low byte first.
  for (const TShd80Case& c : Shd80Cases)
    EXPECT_EQ(Paragraph(*Walk({0x2D, 0x44, static_cast<uint8_t>(c.Word),
                               static_cast<uint8_t>(c.Word >> 8)}))
                  .BackColor(),
              c.Text)
        << c.Word;
}

TEST_F(DocParagraphCommandsTest, BordersSetTheirSideWhateverTheMarker) {
  auto container = Walk({0x24, 0x64, 6,    1,    0,    0,    // BRC80 top, 6 eighths
                         0x27, 0x64, 0xFF, 0xFF, 0xFF, 0xFF, // the no-border marker
                         0x50, 0xC6, 8,    0,    0,    0xFF, 0, 12, 3, 4, 0}); // BRC bottom
  const TdxParagraphInfo& info = *container->ParagraphInfo;
  // Border widths count eighths of a point: 6 / 8 of a point is 0.75, or 15 twips. The 12 in the
  // bottom border gives 1.5 points, 30 twips.
  EXPECT_EQ(Paragraph(*container).TopBorder().Width(), Twips(15));
  EXPECT_TRUE(info.FormattingOptions.GetValue(TParagraphOption::UseTopBorder));
  // The marker also sets the option for its side, so "no border here" differs from the left side,
  // which no modifier names and whose option stays unset.
  EXPECT_TRUE(info.FormattingOptions.GetValue(TParagraphOption::UseRightBorder));
  EXPECT_EQ(Paragraph(*container).BottomBorder().Width(), Twips(30));
  EXPECT_EQ(Paragraph(*container).BottomBorder().Offset(), 4);
  EXPECT_FALSE(info.FormattingOptions.GetValue(TParagraphOption::UseLeftBorder));
}

TEST_F(DocParagraphCommandsTest, TableMarksAndDepth) {
  auto marks = Walk({0x16, 0x24, 1, 0x4B, 0x24, 1, 0x4C, 0x24, 1, 0x17, 0x24, 1});
  EXPECT_TRUE(marks->ParagraphInfo->InTable);
  EXPECT_TRUE(marks->ParagraphInfo->InnerTableCell);
  EXPECT_TRUE(marks->ParagraphInfo->NestedTableTrailer);
  EXPECT_TRUE(marks->ParagraphInfo->TableTrailer);
  EXPECT_EQ(Walk({0x49, 0x66, 3, 0, 0, 0})->ParagraphInfo->TableDepth(), 3);
  // In a table the depth reads at least 1, whatever is stored.
  auto down = Walk({0x16, 0x24, 1, 0x4A, 0x66, 0xFF, 0xFF, 0, 0});
  // FF FF 00 00 would be 65535 as a 32-bit number; the expected 1 shows that it isn't added as
  // such.
  EXPECT_EQ(down->ParagraphInfo->TableDepth(), 1);
  // Without the in-table mark an increment of 2 counts up from depth 0.
  EXPECT_EQ(Walk({0x4A, 0x66, 2, 0, 0, 0})->ParagraphInfo->TableDepth(), 2);
}

TEST_F(DocParagraphCommandsTest, FrameModifiersFillTheFrame) {
  using R = TdxParagraphFrameHorizontalRule;
  struct THeight {
    uint16_t Word;
    int32_t Height;
    bool RuleSet;
    R Rule;
  };
  // The top bit of the word selects the rule and the other 15 hold the height: 0x82D0 is 0x8000
  // plus 720, so at least 720, and 0x02D0 is exactly 720. A height of 0 sets no rule, even with
  // the top bit on.
  for (const THeight& c :
       {THeight{0x82D0, 720, true, R::AtLeast}, THeight{0x02D0, 720, true, R::Exact},
        THeight{0x8000, 0, false, R::Auto}}) {
    auto container =
        Walk({0x2B, 0x44, static_cast<uint8_t>(c.Word), static_cast<uint8_t>(c.Word >> 8)});
    EXPECT_EQ(Frame(*container).Height(), c.Height) << c.Word;
    EXPECT_EQ(container->FrameInfo->FormattingOptions.GetValue(
                  TdxParagraphFrameFormattingMask::UseHorizontalRule),
              c.RuleSet)
        << c.Word;
    // The Auto in the last case is only a filler, since no rule was set there to compare.
    if (c.RuleSet)
      EXPECT_EQ(Frame(*container).HorizontalRule(), c.Rule) << c.Word;
  }
  using T = TdxParagraphFrameTextWrapType;
  // 9 lies outside the known values 0 to 5 and falls back to None.
  const std::pair<uint8_t, T> wraps[] = {{0, T::Auto}, {1, T::NotBeside}, {2, T::Around},
                                         {3, T::None}, {4, T::Tight},     {5, T::Through},
                                         {9, T::None}};
  for (const auto& [wr, type] : wraps)
    EXPECT_EQ(Frame(*Walk({0x23, 0x24, wr})).TextWrapType(), type) << int{wr};
  // The operands are signed words: 0x1F40 is 8000 and 0xFFEF is -17. The Y of -17 isn't an
  // alignment code, so it stays a position.
  auto placed = Walk({0x1A, 0x84, 0x40, 0x1F, 0x18, 0x84, 0x10, 0x00, 0x19, 0x84, 0xEF, 0xFF});
  EXPECT_EQ(Frame(*placed).Width(), 8000);
  EXPECT_EQ(Frame(*placed).X(), 16);
  EXPECT_EQ(Frame(*placed).Y(), -17);
}

// A few negative positions are codes for an alignment: the frame is at 0 and
// aligned. Other values, negative ones too, are positions in twips; 0 is one.
TEST_F(DocParagraphCommandsTest, FramePositionCodesAlignTheFrame) {
  using TMask = TdxParagraphFrameFormattingMask;
  using HA = TdxParagraphFrameHorizontalPositionAlignment;
  using VA = TdxParagraphFrameVerticalPositionAlignment;
  struct TCase {
    int16_t Value;
    HA Horizontal; // None: placed at Value
    VA Vertical;
  };
  // The same number means different things on the two axes: -4 centres horizontally but aligns to
  // the top vertically, and -20 is a code only vertically. -6 and -24 show that neither every
  // negative value nor every multiple of 4 is a code.
  const TCase cases[] = {
      {-4, HA::Center, VA::Top},      {-8, HA::Right, VA::Center},  {-12, HA::Inside, VA::Bottom},
      {-16, HA::Outside, VA::Inside}, {-20, HA::None, VA::Outside}, {0, HA::None, VA::None},
      {-6, HA::None, VA::None},       {-24, HA::None, VA::None},    {1440, HA::None, VA::None}};
  for (const TCase& c : cases) {
    const auto lo = static_cast<uint8_t>(c.Value);
    // Going through uint16_t first makes the shift work on the 16-bit pattern: -4 is 0xFFFC,
    // giving 0xFC and 0xFF.
    const auto hi = static_cast<uint8_t>(static_cast<uint16_t>(c.Value) >> 8);
    auto container = Walk({0x18, 0x84, lo, hi, 0x19, 0x84, lo, hi});
    const TdxParagraphFrameFormattingInfo& frame = Frame(*container);
    const TdxParagraphFrameFormattingOptions& options = container->FrameInfo->FormattingOptions;
    // A code sets the position option as well as the alignment option, because the position is
    // then given as 0.
    EXPECT_TRUE(options.GetValue(TMask::UseX)) << c.Value;
    EXPECT_TRUE(options.GetValue(TMask::UseY)) << c.Value;
    EXPECT_EQ(frame.X(), c.Horizontal == HA::None ? c.Value : 0) << c.Value;
    EXPECT_EQ(frame.Y(), c.Vertical == VA::None ? c.Value : 0) << c.Value;
    EXPECT_EQ(options.GetValue(TMask::UseHorizontalPositionAlignment), c.Horizontal != HA::None)
        << c.Value;
    EXPECT_EQ(options.GetValue(TMask::UseVerticalPositionAlignment), c.Vertical != VA::None)
        << c.Value;
    if (c.Horizontal != HA::None)
      EXPECT_EQ(frame.HorizontalPositionAlignment(), c.Horizontal) << c.Value;
    if (c.Vertical != VA::None)
      EXPECT_EQ(frame.VerticalPositionAlignment(), c.Vertical) << c.Value;
  }
}

TEST_F(DocParagraphCommandsTest, FramePositionAnchorsTheFrameAndTheTable) {
  // The vertical anchor is in bits 4 and 5 and the horizontal one in bits 6 and 7. 0x20 is
  // therefore vertical 2, the paragraph, and horizontal 0, the column. This one modifier fills
  // both the table's floating position and the frame.
  auto container = Walk({0x1B, 0x26, 0x20});
  const TdxTableFloatingPosition& position =
      *container->TableInfo->TableProperties->FloatingPosition();
  EXPECT_EQ(position.TextWrapping(), TdxTextWrapping::Around);
  EXPECT_EQ(position.VerticalAnchor(), TdxVerticalAnchorTypes::Paragraph);
  EXPECT_EQ(position.HorizontalAnchor(), TdxHorizontalAnchorTypes::Column);
  EXPECT_EQ(Frame(*container).VerticalPositionType(),
            TdxParagraphFrameVerticalPositionType::Paragraph);
  EXPECT_EQ(Frame(*container).HorizontalPositionType(),
            TdxParagraphFrameHorizontalPositionType::Column);
  auto page = Walk({0x1B, 0x26, 0x90}); // vertical 1, horizontal 2
  EXPECT_EQ(Frame(*page).VerticalPositionType(), TdxParagraphFrameVerticalPositionType::Page);
  EXPECT_EQ(Frame(*page).HorizontalPositionType(), TdxParagraphFrameHorizontalPositionType::Page);
}

TEST_F(DocParagraphCommandsTest, TabChangesAddToTheParagraphsTabs) {
  // Delete 720, add 1440 centred.
  auto container = Walk({0x0D, 0xC6, 7, 1, 0xD0, 0x02, 1, 0xA0, 0x05, 0x01});
  const TdxTabFormattingInfo& tabs = *container->ParagraphInfo->Tabs;
  // A deleted tab stays in the collection as an entry marked Deleted, so the count is 2 and not 1.
  ASSERT_EQ(tabs.Count(), 2);
  EXPECT_TRUE(tabs.GetItem(0).Deleted());
  EXPECT_EQ(tabs.GetItem(1).Alignment(), TdxRichEditTabAlignmentType::Center);
}

// A data-stream list is followed once; the same modifier inside it, here
// pointing back at its own list, is skipped.
TEST_F(DocParagraphCommandsTest, DataStreamListsAreFollowedOneLevelDeep) {
  // The length 9 counts the two modifiers, 3 + 6 bytes, and not its own two bytes. If the inner
  // pointer were followed, the walk would come back to this list without end.
  const Bytes data = {0xAA, 0xAA,              // two bytes before the list
                      9,    0,                 // its length
                      0x16, 0x24, 1,           // in table
                      0x46, 0x66, 2, 0, 0, 0}; // itself again, at offset 2
  for (const uint16_t opcode : {0x646B, 0x6645, 0x6646}) {
    // Each opcode gets a fresh stream and reader, so no read position carries over from the walk
    // before.
    MemoryStream stream(data);
    BinaryReader reader(stream);
    auto container = Walk(
        {static_cast<uint8_t>(opcode), static_cast<uint8_t>(opcode >> 8), 2, 0, 0, 0}, &reader);
    ASSERT_NE(container->ParagraphInfo, nullptr) << opcode;
    EXPECT_TRUE(container->ParagraphInfo->InTable) << opcode;
  }
  struct TCase {
    const char* Name;
    Bytes Data;
  };
  // The walk below uses offset 0 for all three: one byte can't hold the two-byte length, 0xFFFF
  // promises 65535 bytes where 3 follow, and the empty stream has nothing to read. Only the
  // absence of an exception is checked.
  const TCase cut[] = {{"offset past the end", {1}},
                       {"length past the end", {0xFF, 0xFF, 0x16, 0x24, 1}},
                       {"empty", {}}};
  for (const TCase& c : cut) {
    MemoryStream stream(c.Data);
    BinaryReader reader(stream);
    EXPECT_NO_THROW(Walk({0x45, 0x66, 0, 0, 0, 0}, &reader)) << c.Name;
  }
}

TEST_F(DocParagraphCommandsTest, CommandsWriteWholeModifiersThatReadBack) {
  TdxDocCommandLineSpacing spacing;
  // -300 is 0xFED4, written D4 FE; the multiple stays 0, which makes it an exact height.
  spacing.LineSpacing = -300;
  EXPECT_EQ(WrittenCommand(spacing), (Bytes{0x12, 0x64, 0xD4, 0xFE, 0, 0}));
  TdxDocCommandOutlineLevel level;
  // A fresh command stands for body text and writes 9. Headings are written one lower than the
  // model's level, so 3 becomes 2.
  EXPECT_EQ(WrittenCommand(level), (Bytes{0x40, 0x26, 9})) << "body text";
  level.Value = 3;
  EXPECT_EQ(WrittenCommand(level), (Bytes{0x40, 0x26, 2}));
  TdxDocCommandAlignmentNew alignment;
  alignment.SetAlignment(TdxRichEditParagraphAlignment::Justify);
  EXPECT_EQ(WrittenCommand(alignment), (Bytes{0x61, 0x24, 3}));
  TdxDocCommandFramePosition position;
  position.VerticalAnchor = TdxVerticalAnchorTypes::Paragraph;
  position.HorizontalAnchor = TdxHorizontalAnchorTypes::Column;
  // The reverse of the reading test: 2 << 4 is 0x20 for paragraph and column, and (1 << 4) + (2 <<
  // 6) is 0x90 for the page on both axes.
  EXPECT_EQ(WrittenCommand(position), (Bytes{0x1B, 0x26, 0x20}));
  position.VerticalAnchor = TdxVerticalAnchorTypes::Page;
  position.HorizontalAnchor = TdxHorizontalAnchorTypes::Page;
  EXPECT_EQ(WrittenCommand(position), (Bytes{0x1B, 0x26, 0x90}));
  TdxDocCommandFrameWrapType wrap;
  wrap.SetTextWrapType(TdxParagraphFrameTextWrapType::None);
  EXPECT_EQ(WrittenCommand(wrap), (Bytes{0x23, 0x24, 3}));
  TdxDocCommandFrameHeight height;
  height.Value = 720;
  height.MinHeight = true;
  // MinHeight adds the top bit: 720 is 0x02D0, which becomes 0x82D0 and is written D0 82.
  EXPECT_EQ(WrittenCommand(height), (Bytes{0x2B, 0x44, 0xD0, 0x82}));
  TdxDocCommandParagraphRightBorderNew border;
  border.CurrentBorder.Width = 6;
  const Bytes brc = WrittenCommand(border);
  // Only the opcode and the length are compared as bytes; the width is checked by reading the
  // written border back.
  EXPECT_EQ(Bytes(brc.begin(), brc.begin() + 3), (Bytes{0x51, 0xC6, 8}));
  EXPECT_EQ(Paragraph(*Walk(brc)).RightBorder().Width(), Twips(15));
  TdxDocCommandTableDepthIncrement depth;
  depth.Value = -1;
  EXPECT_EQ(WrittenCommand(depth), (Bytes{0x4A, 0x66, 0xFF, 0xFF, 0xFF, 0xFF}));
  TdxDocCommandChangeParagraphTabsClose close;
  // This command leaves no bytes at all, not even an opcode.
  EXPECT_TRUE(WrittenCommand(close).empty());

  // Every list of these modifiers reads back to the same bytes.
  const Bytes lists[] = {{0x11, 0x84, 0x30, 0xFD},
                         {0x0B, 0x46, 0xFF, 0x07},
                         {0x2B, 0x44, 0xD0, 0x02},
                         {0x24, 0x64, 6, 1, 0, 0},
                         {0x0D, 0xC6, 7, 1, 0xD0, 0x02, 1, 0xA0, 0x05, 0x01},
                         {0x46, 0x66, 2, 0, 0, 0}};
  for (const Bytes& list : lists) {
    TdxDocCommandList commands;
    ParseGrpprl(list, FFactory, commands);
    // Stops here if the list didn't parse to exactly one command, since the next line indexes it.
    ASSERT_EQ(commands.Count(), 1u);
    EXPECT_EQ(WrittenCommand(commands[0]), list) << std::hex << U16(list, 0);
  }
}

} // namespace
} // namespace zendrel::test
