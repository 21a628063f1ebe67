// The property-list walk and the character modifiers: lists as byte tables,
// walked into containers, and the modifiers written back.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/DocumentModel.h"
#include "formats/doc/DocCharacterCommands.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TOption = TdxRichEditUsedCharacterFormattingOption;
using TAction = TdxChangeActionType;

// Gives each test a model and a command factory. Most tests write a property list as bytes, walk
// it into a container and look at the records the walk made there.
class DocPropertyModifiersTest : public ::testing::Test {
protected:
  // Opcodes stand in the bytes low byte first: 0x35, 0x08 is opcode 0x0835, bold. The caller owns
  // the container.
  std::unique_ptr<TdxDocPropertyContainer> Walk(const Bytes& AGrpprl) {
    return CreatePropertyContainerFromGrpprl(AGrpprl, FFactory, nullptr);
  }
  // The reference points into the container. A temporary from Walk lasts to the end of the full
  // expression, so both may stand inside one EXPECT, but the reference must not be kept beyond it.
  const TdxDocCharacterFormattingInfo& Character(const TdxDocPropertyContainer& AContainer) {
    EXPECT_NE(AContainer.CharacterInfo, nullptr);
    return *AContainer.CharacterInfo->FormattingInfo;
  }
  // Tells a value the list set from one that merely equals the default. The container must have a
  // character record.
  static bool Uses(const TdxDocPropertyContainer& AContainer, TOption AOption) {
    return AContainer.CharacterInfo->FormattingOptions.GetValue(AOption);
  }
  // Covers the seven records only. Values held by the container itself, such as IsDeleted, may
  // still be set when this is true.
  static bool HasNoRecords(const TdxDocPropertyContainer& AContainer) {
    return !AContainer.CharacterInfo && !AContainer.ParagraphInfo && !AContainer.FrameInfo &&
           !AContainer.SectionInfo && !AContainer.TableInfo && !AContainer.TableRowInfo &&
           !AContainer.TableCellInfo;
  }
  // The bytes include the opcode and any length byte, so a result can go straight back into Walk.
  template <class TCommand>
  static Bytes WrittenCommand(const TCommand& ACommand) {
    return Written([&](BinaryWriter& AWriter) { ACommand.Write(AWriter); });
  }

  // Must stay declared before the factory, whose initializer takes its pointer; members are also
  // destroyed in reverse order, so the model outlives the factory.
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
};

TEST_F(DocPropertyModifiersTest, OperandLengthsComeFromTheOpcode) {
  // Each list ends with italic on: the walk reaches it only when every
  // operand before it had the right length.
  const Bytes italic = {0x36, 0x08, 0x01};
  // The top three bits of the opcode choose the operand size: 0x4A43 >> 13 is 2, for two bytes,
  // and 0x2999 >> 13 is 1, for one byte, which lets the walk pass a modifier it has no command
  // for. In the close tabs list 0xFF is no length: two closed tabs of 4 bytes, one added tab of 3
  // and the two counts make 13.
  const Bytes lists[] = {
      {0x43, 0x4A, 0x18, 0x00},                                  // spra 2
      {0x15, 0x68, 1, 2, 3, 4},                                  // spra 3
      {0x01, 0xE0, 1, 2, 3},                                     // spra 7
      {0x71, 0xCA, 10, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0},      // spra 6, length byte
      {0x15, 0xC6, 0xFF, 2, 1, 1, 2, 2, 3, 3, 4, 4, 1, 5, 5, 0}, // close tabs: 4 * 2 + 3 + 2 bytes
      {0x06, 0xD6, 0x03, 0x00, 0xAA, 0xBB},                      // table definition: L - 1 bytes
      {0x99, 0x29, 0x07}};                                       // unregistered: stepped over
  for (const Bytes& list : lists) {
    Bytes grpprl = list;
    grpprl.insert(grpprl.end(), italic.begin(), italic.end());
    auto container = Walk(grpprl);
    EXPECT_EQ(Character(*container).FontItalic, 0x01) << std::hex << U16(list, 0);
  }
}

TEST_F(DocPropertyModifiersTest, TheWalkEndsAtACutOrBrokenModifierAndKeepsTheEarlierOnes) {
  struct TCase {
    const char* Name;
    Bytes Grpprl;
  };
  // Every list starts with bold on, which must survive. The first two then run out of bytes, one
  // inside a two-byte size and one after a length of 20 with three bytes left. The other three go
  // on with a complete italic modifier that must not be reached. The length bytes 0x01, 0x80 give
  // 0x8001, negative as a signed 16-bit number.
  const TCase cases[] = {
      {"cut operand", {0x35, 0x08, 0x01, 0x43, 0x4A, 0x18}},
      {"cut length", {0x35, 0x08, 0x01, 0x71, 0xCA, 20, 0, 0, 0}},
      {"table definition of length 0", {0x35, 0x08, 0x01, 0x06, 0xD6, 0, 0, 0x36, 0x08, 0x01}},
      {"table definition of negative length",
       {0x35, 0x08, 0x01, 0x08, 0xD6, 0x01, 0x80, 0x36, 0x08, 0x01}},
      {"data-stream table properties",
       {0x35, 0x08, 0x01, 0x6B, 0x64, 0, 0, 0, 0, 0x36, 0x08, 0x01}}};
  for (const TCase& c : cases) {
    auto container = Walk(c.Grpprl);
    EXPECT_EQ(Character(*container).FontBold, 0x01) << c.Name;
    EXPECT_EQ(Character(*container).FontItalic, 0x00) << c.Name;
    // 24 is the default, 12 points in half-points: the cut size modifier must not leave a partly
    // read value behind.
    EXPECT_EQ(Character(*container).DoubleFontSize(), 24) << c.Name;
  }
}

TEST_F(DocPropertyModifiersTest, ListsWithoutEffectGiveContainersWithoutRecords) {
  // An empty list, half an opcode, an opcode without its operand, an unregistered modifier, and
  // two whole modifiers that touch no record. The sizes 0, 1, 2, 3 and 10 differ, so the message
  // names the failing list.
  const Bytes lists[] = {
      {}, {0x35}, {0x35, 0x08}, {0x99, 0x29, 0x01}, {0x15, 0x68, 1, 2, 3, 4, 0x50, 0x4A, 1, 0}};
  for (const Bytes& list : lists)
    EXPECT_TRUE(HasNoRecords(*Walk(list))) << list.size();
}

TEST_F(DocPropertyModifiersTest, ChangeKindsCreateTheirRecordsOnce) {
  // A table change also brings a frame record, while a row change brings its own record alone.
  auto table = FFactory.CreatePropertyContainer({TAction::Table});
  EXPECT_NE(table->TableInfo, nullptr);
  EXPECT_NE(table->FrameInfo, nullptr);
  EXPECT_EQ(table->TableRowInfo, nullptr);
  // Index records start at -1, which keeps "none" apart from index 0.
  EXPECT_EQ(table->TableInfo->TableStyleIndex, -1);
  auto row = FFactory.CreatePropertyContainer({TAction::TableRow});
  EXPECT_NE(row->TableRowInfo, nullptr);
  EXPECT_EQ(row->FrameInfo, nullptr);
  EXPECT_EQ(row->TableInfo, nullptr);
  auto all =
      FFactory.CreatePropertyContainer({TAction::Character, TAction::Paragraph, TAction::Section,
                                        TAction::TableCell, TAction::Frame});
  EXPECT_EQ(all->ParagraphInfo->ListInfoIndex, -1);
  EXPECT_NE(all->SectionInfo, nullptr);
  EXPECT_NE(all->TableCellInfo, nullptr);
  // The address is kept to prove identity. A list has many modifiers of one kind, and a fresh
  // record for each would lose what the earlier ones set.
  TdxCharacterInfo* character = all->CharacterInfo.get();
  all->Update({TAction::Character});
  EXPECT_EQ(all->CharacterInfo.get(), character) << "an existing record is kept";
  EXPECT_TRUE(HasNoRecords(*FFactory.CreatePropertyContainer({TAction::None})));
}

TEST_F(DocPropertyModifiersTest, TheOpcodeTableKnowsEachClassOnce) {
  EXPECT_EQ(TdxDocCommandFactory::GetOpcodeByType<TdxDocCommandBold>(), 0x0835);
  EXPECT_EQ(TdxDocCommandFactory::GetOpcodeByType<TdxDocCommandFontSizeNew>(), 0xCA49);
  // 0 is the answer both for the empty command and for a class that was never registered; the
  // fixture class serves as the latter.
  EXPECT_EQ(TdxDocCommandFactory::GetOpcodeByType<TdxDocCommandEmpty>(), 0);
  EXPECT_EQ(TdxDocCommandFactory::GetOpcodeByType<DocPropertyModifiersTest>(), 0);
  // An unknown opcode yields an empty command rather than null.
  EXPECT_NE(dynamic_cast<TdxDocCommandEmpty*>(FFactory.CreateCommand(0x1234).get()), nullptr);
  EXPECT_NE(dynamic_cast<TdxDocCommandBold*>(FFactory.CreateCommand(0x0835).get()), nullptr);
  // One opcode with two classes would leave CreateCommand without a single answer; one class with
  // two opcodes, tried next, would do the same to GetOpcodeByType. Both are refused.
  const TdxDocCommandRegistration twice[] = {RegisterDocCommand<TdxDocCommandBold>(0x0835),
                                             RegisterDocCommand<TdxDocCommandItalic>(0x0835)};
  EXPECT_THROW(TdxDocCommandFactory::CheckRegistrations(twice), TdxInternalException);
  const TdxDocCommandRegistration sameClass[] = {RegisterDocCommand<TdxDocCommandBold>(0x0835),
                                                 RegisterDocCommand<TdxDocCommandBold>(0x0836)};
  EXPECT_THROW(TdxDocCommandFactory::CheckRegistrations(sameClass), TdxInternalException);
  EXPECT_NO_THROW(TdxDocCommandFactory::CheckRegistrations(DocCharacterCommandRegistrations()));
}

TEST_F(DocPropertyModifiersTest, TogglesKeepTheirByteAndSetTheirUsedBit) {
  struct TCase {
    Bytes Grpprl;
    uint8_t Field;
    bool Used;
  };
  // 0x80 means "as the style" and 0x81 "the opposite of the style". After an explicit 1, 0x80 is
  // stored and the used bit is cleared again, whereas 0 is an explicit off and counts as used. A
  // byte such as 0x02 is none of these and changes nothing.
  const TCase cases[] = {{{0x35, 0x08, 0x01, 0x35, 0x08, 0x80}, 0x80, false},
                         {{0x35, 0x08, 0x81}, 0x81, true},
                         {{0x35, 0x08, 0x01, 0x35, 0x08, 0x00}, 0x00, true},
                         {{0x35, 0x08, 0x02}, 0x00, false}};
  for (const TCase& c : cases) {
    auto container = Walk(c.Grpprl);
    EXPECT_EQ(Character(*container).FontBold, c.Field);
    EXPECT_EQ(Uses(*container, TOption::UseFontBold), c.Used);
  }
  // Single and double strike keep a byte each, though one used option is checked for strikeout.
  // 0x81 is stored as it is, since it can only be resolved once the style is known.
  auto strikes = Walk({0x37, 0x08, 0x01, 0x53, 0x2A, 0x81, 0x3B, 0x08, 0x01, 0x3C, 0x08, 0x81});
  EXPECT_EQ(Character(*strikes).Strike, 0x01);
  EXPECT_EQ(Character(*strikes).DoubleStrike, 0x81);
  EXPECT_EQ(Character(*strikes).AllCaps, 0x01);
  EXPECT_EQ(Character(*strikes).Hidden, 0x81);
  EXPECT_TRUE(Uses(*strikes, TOption::UseFontStrikeoutType));
  EXPECT_TRUE(Uses(*strikes, TOption::UseHidden));
}

TEST_F(DocPropertyModifiersTest, TheDeletionMarkActsOnTheContainer) {
  // Two inversions cancel out. Unlike bold, 0x80 after 0x01 leaves the mark set, and the mark
  // creates no character record.
  EXPECT_FALSE(Walk({0x00, 0x08, 0x81, 0x00, 0x08, 0x81})->IsDeleted);
  EXPECT_TRUE(Walk({0x00, 0x08, 0x01})->IsDeleted);
  EXPECT_TRUE(Walk({0x00, 0x08, 0x01, 0x00, 0x08, 0x80})->IsDeleted);
  EXPECT_TRUE(HasNoRecords(*Walk({0x00, 0x08, 0x01})));
}

TEST_F(DocPropertyModifiersTest, UnderlinesReadTheirCodeTable) {
  using U = TdxRichEditUnderlineType;
  // Code 2 carries two facts, a single line and words only, so it sets two fields.
  auto words = Walk({0x3E, 0x2A, 2});
  EXPECT_EQ(Character(*words).FontUnderlineType, U::Single);
  EXPECT_TRUE(Character(*words).UnderlineWordsOnly);
  EXPECT_TRUE(Uses(*words, TOption::UseUnderlineWordsOnly));
  // Code 5 changes nothing, so the double line from code 3 stays, with its used bit.
  auto kept = Walk({0x3E, 0x2A, 3, 0x3E, 0x2A, 5});
  EXPECT_EQ(Character(*kept).FontUnderlineType, U::Double);
  EXPECT_TRUE(Uses(*kept, TOption::UseFontUnderlineType));
  EXPECT_EQ(Character(*Walk({0x3E, 0x2A, 55})).FontUnderlineType, U::ThickLongDashed);

  TdxDocCommandUnderline underline;
  // This type has no code to be written with, so 0 goes out. Words only turns the single line's
  // code 1 into 2, and clearing it gives 1 again.
  underline.SetFontUnderlineType(U::DashSmallGap);
  EXPECT_EQ(WrittenCommand(underline), (Bytes{0x3E, 0x2A, 0}));
  underline.SetFontUnderlineType(U::Single);
  underline.SetUnderlineWordsOnly(true);
  EXPECT_EQ(WrittenCommand(underline), (Bytes{0x3E, 0x2A, 2}));
  underline.SetUnderlineWordsOnly(false);
  EXPECT_EQ(underline.Kul(), 1);
}

TEST_F(DocPropertyModifiersTest, ValuesReadIntoTheRunsFormatting) {
  // Later modifiers win where two set one value: the palette red is replaced by the full colour
  // after it.
  auto container = Walk({0x09, 0x6A, 3,    0,    0x41, 0xF0,       // symbol in font 3
                         0x43, 0x4A, 0,    0,                      // size 0
                         0x4F, 0x4A, 7,    0,                      // font 7
                         0x50, 0x4A, 9,    0,    0x51, 0x4A, 9, 0, // other scripts' fonts
                         0x48, 0x2A, 3,                            // iss 3
                         0x42, 0x2A, 6,                            // red
                         0x0C, 0x2A, 40,                           // highlight past the palette
                         0x70, 0x68, 0x10, 0x20, 0x30, 0,          // underline-free fore colour
                         0x30, 0x4A, 12,   0,                      // character style 12
                         0x03, 0x6A, 0x00, 0x01, 0,    0});        // picture at 256
  const TdxCharacterInfo& info = *container->CharacterInfo;
  EXPECT_TRUE(info.Special);
  // Regression: the symbol was moved down to 'A' and read as a Latin letter.
  EXPECT_EQ(info.Symbol, u'\uF041');
  EXPECT_EQ(info.SpecialCharactersFontFamilyNameIndex, 3);
  // A size of 0 is raised to 1, as the record's setter throws on 0.
  EXPECT_EQ(info.FormattingInfo->DoubleFontSize(), 1);
  // The two modifiers for other scripts name font 9 and must not replace the 7.
  EXPECT_EQ(container->FontFamilyNameIndex, 7);
  // An iss outside the known values reads as normal script, yet still counts as used.
  EXPECT_EQ(info.FormattingInfo->Script, TdxCharacterFormattingScript::Normal);
  // Colour bytes come red first: 0x10, 0x20, 0x30 become 0xFF102030 with full alpha.
  EXPECT_EQ(info.FormattingInfo->ForeColor, 0xFF102030u);
  EXPECT_EQ(info.FormattingInfo->BackColor, 0u);
  EXPECT_EQ(info.FormattingInfo->StyleIndex, 12);
  EXPECT_EQ(container->DataStreamOffset, 256);
  EXPECT_TRUE(Uses(*container, TOption::UseScript));
  // The size is unsigned: 0xFF, 0xFF is 65535, not -1.
  EXPECT_EQ(Character(*Walk({0x43, 0x4A, 0xFF, 0xFF})).DoubleFontSize(), 65535);
  EXPECT_EQ(Character(*Walk({0x48, 0x2A, 2})).Script, TdxCharacterFormattingScript::Subscript);
  auto bullet = Walk({0x09, 0x6A, 0, 0, 0x22, 0x20});
  EXPECT_EQ(bullet->CharacterInfo->Symbol, u'\u2022');
}

// Each channel is mixed on its own and rounded down. With automatic colours, black over white, 25
// per cent gives 255 * 0.75 = 191, or 0xBF. Half red over white keeps red at 255 and gives 127, or
// 0x7F, for green and blue.
TEST_F(DocPropertyModifiersTest, CharacterShadingPercentagesMixTheirColours) {
  // An SHD: foreground and background colour references (0xFF in the last
  // byte for automatic), then the pattern code.
  const struct {
    uint8_t Fore[4], Back[4], Pattern;
    TdxAlphaColor Expected;
  } cases[] = {
      {{0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}, 5, 0xFFBFBFBF},       // 25 per cent, automatic
      {{0xFF, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}, 8, 0xFFFF7F7F}, // 50 per cent red over white
      {{0, 0, 0, 0}, {0, 0, 0xFF, 0}, 0, 0xFF0000FF},          // clear: the background
  };
  for (const auto& c : cases) {
    // The length byte 10 counts two colours of 4 bytes and a two-byte pattern code.
    Bytes shd = {0x71, 0xCA, 10};
    shd.insert(shd.end(), std::begin(c.Fore), std::end(c.Fore));
    shd.insert(shd.end(), std::begin(c.Back), std::end(c.Back));
    shd.insert(shd.end(), {c.Pattern, 0});
    EXPECT_EQ(Character(*Walk(shd)).BackColor, c.Expected) << int(c.Pattern);
  }
}

TEST_F(DocPropertyModifiersTest, OlderCharacterShadingGivesWayToTheNewer) {
  for (const TShd80Case& c : Shd80Cases) {
    // The shading word is split low byte first, as the file stores it.
    auto container =
        Walk({0x66, 0x48, static_cast<uint8_t>(c.Word), static_cast<uint8_t>(c.Word >> 8)});
    EXPECT_EQ(Character(*container).BackColor, c.Text) << c.Word;
    EXPECT_TRUE(Uses(*container, TOption::UseBackColor));
  }
  // The current shading (clear, blue background) comes first and stays.
  const Bytes both = {0x71, 0xCA, 10, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0x66, 0x48, 0xC0, 0x00};
  EXPECT_EQ(Character(*Walk(both)).BackColor, 0xFF0000FFu);
}

TEST_F(DocPropertyModifiersTest, CommandsWriteWholeModifiersThatReadBack) {
  TdxDocCommandBold bold;
  bold.SetValue(true);
  EXPECT_EQ(WrittenCommand(bold), (Bytes{0x35, 0x08, 0x01}));
  TdxDocCommandFontSizeNew size;
  size.DoubleFontSize = 24;
  // Opcode 0xCA49 is of the kind with a length byte, hence the 2 before the value. Bold and script
  // have fixed sizes and write none.
  EXPECT_EQ(WrittenCommand(size), (Bytes{0x49, 0xCA, 2, 24, 0}));
  TdxDocCommandScript script;
  script.SetScript(TdxCharacterFormattingScript::Subscript);
  EXPECT_EQ(WrittenCommand(script), (Bytes{0x48, 0x2A, 2}));
  TdxDocCommandPictureBulletCharacterPosition position;
  position.Value = 0x12345;
  EXPECT_EQ(WrittenCommand(position), (Bytes{0x87, 0x68, 0x45, 0x23, 0x01, 0}));
  TdxDocCommandSymbol symbol;
  symbol.FontFamilyNameIndex = 2;
  symbol.Symbol = u'A';
  EXPECT_EQ(WrittenCommand(symbol), (Bytes{0x09, 0x6A, 2, 0, 0x41, 0}));
  TdxDocCommandForeColorIco ico;
  ico.SetColor(0xFF123456);
  EXPECT_EQ(WrittenCommand(ico), (Bytes{0x42, 0x2A, 0})) << "not in the palette";

  TdxDocCommandBackColor back;
  back.ShadingDescriptor.SetBackgroundColor(0xFF0000FF);
  const Bytes shading = WrittenCommand(back);
  // Two opcode bytes, one length byte and ten of operand. The assertion stops the test before the
  // bytes are indexed.
  ASSERT_EQ(shading.size(), 13u);
  EXPECT_EQ(shading[2], 10);
  EXPECT_EQ(Character(*Walk(shading)).BackColor, 0xFF0000FFu);

  TdxDocCommandPictureBulletProperties flags;
  // Bit 0x0008 comes from the read and the default picture adds 0x0004, which gives 0x000C.
  flags.Read(Bytes{0x08, 0x00});
  flags.DefaultPicture = true;
  EXPECT_EQ(WrittenCommand(flags), (Bytes{0x88, 0x48, 0x0C, 0x00})) << "other bits pass through";
  // BuildSprm adds the length byte by itself for 0xCA71 and leaves it out for 0x0835.
  EXPECT_EQ(BuildSprm(0xCA71, {1, 2}), (Bytes{0x71, 0xCA, 2, 1, 2}));
  EXPECT_EQ(BuildSprm(0x0835, {1}), (Bytes{0x35, 0x08, 1}));
}

TEST(DocCharacterFormattingInfoTest, RecordsResolveAgainstTheirStyle) {
  auto info = TdxDocCharacterFormattingInfo::CreateDefault();
  EXPECT_EQ(info->Clone()->DoubleFontSize(), 24);
  // A refused size must leave the old one in place.
  EXPECT_THROW(info->SetDoubleFontSize(0), EdxRichEditException);
  EXPECT_EQ(info->DoubleFontSize(), 24);
  EXPECT_FALSE(TdxDocCharacterFormattingInfo().ContainsInvertedProperties());
  info->Hidden = 0x81;
  EXPECT_TRUE(info->ContainsInvertedProperties());
  EXPECT_TRUE(info->Equals(*info->Clone()));
  auto other = info->Clone();
  // Font names compare without regard to case.
  other->FontName = u"TIMES NEW ROMAN";
  EXPECT_TRUE(info->Equals(*other));

  TdxCharacterFormattingInfo boldStyle;
  boldStyle.SetFontBold(true);
  boldStyle.SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  info->Hidden = 0;
  // 0x81 flips what the style says: bold becomes not bold, and a single strikeout becomes none.
  // Size and font name come from the record itself.
  info->FontBold = 0x81;
  info->Strike = 0x81;
  auto merged = info->MergeWithBase(boldStyle, nullptr);
  EXPECT_FALSE(merged->FontBold());
  EXPECT_EQ(merged->FontStrikeoutType(), TdxRichEditStrikeoutType::None);
  EXPECT_EQ(merged->DoubleFontSize(), 24);
  EXPECT_EQ(merged->FontName(), u"Times New Roman");
  // 0x80 takes the style's value as it is, so the run is bold.
  info->FontBold = 0x80;
  EXPECT_TRUE(info->MergeWithBase(boldStyle, nullptr)->FontBold());
}

} // namespace
} // namespace zendrel::test
