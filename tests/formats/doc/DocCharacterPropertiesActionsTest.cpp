// The character property writer: which modifiers a formatting writes, in
// which order, and that the lists read back.
#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocCommand.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TCharOption = TdxRichEditUsedCharacterFormattingOption;

// Tests set values in FInfo and call Modifiers for the bytes. The test framework builds a new
// fixture for each test, but within one test FInfo keeps what earlier steps have set.
class DocCharacterPropertiesActionsTest : public ::testing::Test {
protected:
  // AUsed decides what is written: a value set in FInfo without its option leaves no bytes. The
  // default styles 10 and 1 add none either, so the result holds just the modifiers asked for.
  Bytes Modifiers(std::initializer_list<TCharOption> AUsed, int32_t AStyle = 10,
                  int32_t AParagraphStyle = 1) {
    TdxCharacterFormattingOptions options;
    for (TCharOption option : AUsed)
      options.SetValue(option, true);
    MemoryStream output;
    // The 7 is the font index that comes back as the operand of the font name modifiers.
    TdxDocCharacterPropertiesActions actions(output, &FInfo, options, FModel.get(), 7);
    actions.CreateCharacterPropertiesModifiers(AStyle, AParagraphStyle);
    return output.Data();
  }
  // The opcodes of a list, in order.
  std::vector<uint16_t> Opcodes(const Bytes& AList) {
    // Operands differ in length, so the list can't be stepped through by a fixed size. It is
    // parsed into commands, and each is written again on its own to take the opcode from its first
    // two bytes.
    TdxDocCommandList commands;
    ParseGrpprl(AList, FFactory, commands);
    std::vector<uint16_t> result;
    for (size_t i = 0; i < commands.Count(); ++i) {
      const Bytes written = Written([&](BinaryWriter& AWriter) { commands[i].Write(AWriter); });
      result.push_back(U16(written, 0));
    }
    return result;
  }

  // Must stay declared before FFactory, whose initializer uses the model; members are initialized
  // in the order of their declaration.
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
  TdxCharacterFormattingInfo FInfo;
};

TEST_F(DocCharacterPropertiesActionsTest, TheStyleStepComesFirst) {
  const Bytes styled = Modifiers({TCharOption::UseFontBold}, 12);
  // The opcode 0x4A30, low byte first, then the style index 12 in two bytes, ahead of the bold
  // modifier.
  EXPECT_EQ(Bytes(styled.begin(), styled.begin() + 4), (Bytes{0x30, 0x4A, 12, 0}));
  // Paragraph style 0 makes the writer add 0x4A43, the font size modifier, although no option is
  // used; with paragraph style 1 the same call writes nothing.
  const std::vector<uint16_t> normal = Opcodes(Modifiers({}, 10, 0));
  EXPECT_EQ(normal, (std::vector<uint16_t>{0x4A43})) << "the default style in a Normal paragraph";
  EXPECT_TRUE(Modifiers({}, 10, 1).empty());
}

TEST_F(DocCharacterPropertiesActionsTest, ModifiersFollowTheFixedOrder) {
  // A strikeout type always sets two flags here: double writes 0x0837 with 0 and then 0x2A53 with
  // 1, so a single line from a style would be switched off.
  FInfo.SetFontStrikeoutType(TdxRichEditStrikeoutType::Double);
  EXPECT_EQ(Modifiers({TCharOption::UseFontStrikeoutType}),
            (Bytes{0x37, 0x08, 0x00, 0x53, 0x2A, 0x01}));
  // One font name gives three modifiers, 0x4A4F to 0x4A51, all with the same font index.
  const Bytes fonts = Modifiers({TCharOption::UseFontName});
  EXPECT_EQ(fonts, (Bytes{0x4F, 0x4A, 7, 0, 0x50, 0x4A, 7, 0, 0x51, 0x4A, 7, 0}));
  FInfo.SetBackColor(0x00FFFFFF);
  EXPECT_TRUE(Modifiers({TCharOption::UseBackColor}).empty()) << "transparent";
  FInfo.SetBackColor(0xFF0000FF);
  FInfo.SetFontBold(true);
  FInfo.SetDoubleFontSize(28);
  // The options are passed in a mixed order, yet the list comes out as caps, back colour, bold,
  // size, hidden, script. The double strikeout set above is still in FInfo but is missing from the
  // list, as its option is not used.
  const std::vector<uint16_t> order = Opcodes(
      Modifiers({TCharOption::UseScript, TCharOption::UseDoubleFontSize, TCharOption::UseFontBold,
                 TCharOption::UseBackColor, TCharOption::UseAllCaps, TCharOption::UseHidden}));
  EXPECT_EQ(order, (std::vector<uint16_t>{0x083B, 0xCA71, 0x0835, 0x4A43, 0x083C, 0x2A48}));
}

TEST_F(DocCharacterPropertiesActionsTest, WrittenListsReadBackIntoTheRun) {
  FInfo.SetFontBold(true);
  FInfo.SetDoubleFontSize(28);
  FInfo.SetFontUnderlineType(TdxRichEditUnderlineType::Double);
  auto container = CreatePropertyContainerFromGrpprl(
      Modifiers({TCharOption::UseFontBold, TCharOption::UseDoubleFontSize,
                 TCharOption::UseFontUnderlineType}),
      FFactory, nullptr);
  EXPECT_EQ(container->CharacterInfo->FormattingInfo->FontBold, 0x01);
  EXPECT_EQ(container->CharacterInfo->FormattingInfo->DoubleFontSize(), 28);
  EXPECT_EQ(container->CharacterInfo->FormattingInfo->FontUnderlineType,
            TdxRichEditUnderlineType::Double);
}

TEST_F(DocCharacterPropertiesActionsTest, ListLevelsAndPicturesEndWithTheirRecords) {
  MemoryStream output;
  // With no option used the level still writes its two closing records, and the style 12 passed
  // below leaves no 0x4A30, unlike in a run.
  TdxDocListCharacterPropertiesActions level(output, &FInfo, {}, FModel.get(), 0, true);
  level.CreateCharacterPropertiesModifiers(12);
  EXPECT_EQ(Opcodes(output.Data()), (std::vector<uint16_t>{0x6887, 0x4888})) << "no style";
  // 0x4888 is the last record, so the last two bytes of the list are its operand.
  EXPECT_EQ(U16(output.Data(), output.Data().size() - 2), 0x0002) << "suppress resize";

  MemoryStream picture;
  TdxDocCharacterPropertiesActions inline_(picture, 0);
  // The flag 0x0855 comes first, then 0x6A03 with the data position 0x1234 as four bytes, low byte
  // first.
  inline_.CreateInlinePicturePropertiesModifiers(10, 0, 0x1234, false);
  EXPECT_EQ(picture.Data(), (Bytes{0x55, 0x08, 1, 0x03, 0x6A, 0x34, 0x12, 0, 0}));
  // A field's data character says the data is a field's.
  MemoryStream data;
  // Same bytes as for a picture up to the position, then 0x0806 with 1 added at the end by the
  // last argument.
  TdxDocCharacterPropertiesActions(data, 0).CreateInlinePicturePropertiesModifiers(10, 0, 0x68,
                                                                                   true);
  EXPECT_EQ(data.Data(), (Bytes{0x55, 0x08, 1, 0x03, 0x6A, 0x68, 0, 0, 0, 0x06, 0x08, 1}));
}

} // namespace
} // namespace zendrel::test
