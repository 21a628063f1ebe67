// The paragraph property writer: which modifiers a paragraph writes, in
// which order, and that the lists read back.
#include <gtest/gtest.h>

#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TParaOption = TdxRichEditUsedParagraphFormattingOption;

// Runs the paragraph property writer into a memory stream and compares the bytes, or feeds them to
// the reader and compares the values. Tests fill the shared FInfo and then call Modifiers with the
// options that count as used. Since FInfo keeps its values between calls within a test, it is the
// option list that decides which formatting properties are written. Tabs and the list index come
// in as separate arguments.
class DocParagraphPropertiesActionsTest : public ::testing::Test {
protected:
  // The defaults mean no tabs and no list, so a call with an empty option list writes nothing. The
  // list index and level are set on the writer before the modifiers are created, because that call
  // does all the writing.
  Bytes Modifiers(std::initializer_list<TParaOption> AUsed,
                  const TdxTabFormattingInfo* ATabs = nullptr,
                  int32_t AList = TdxDocParagraphPropertiesActions::NoList, int32_t ALevel = 0) {
    TdxParagraphFormattingOptions options;
    for (TParaOption option : AUsed)
      options.SetValue(option, true);
    MemoryStream output;
    TdxDocParagraphPropertiesActions actions(output, &FInfo, options, ATabs, Converter());
    actions.NumberingListIndex = AList;
    actions.ListLevelIndex = ALevel;
    actions.CreateParagraphPropertyModifiers();
    return output.Data();
  }
  TdxDocumentModelUnitConverter& Converter() { return *FModel->UnitConverter(); }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // Needs FModel already built, so it must stay declared after it.
  TdxDocCommandFactory FFactory{FModel.get()};
  TdxParagraphFormattingInfo FInfo;
};

TEST_F(DocParagraphPropertiesActionsTest, IndentsAndLineSpacingsWriteTheirOperands) {
  FInfo.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  FInfo.SetFirstLineIndent(360);
  // Hanging by 360 is written as -360, 0xFE98. It goes out twice with the same operand, under
  // 0x8411 and 0x8460, both of which the reader takes as the first-line indent.
  EXPECT_EQ(Modifiers({TParaOption::UseFirstLineIndent}),
            (Bytes{0x11, 0x84, 0x98, 0xFE, 0x60, 0x84, 0x98, 0xFE}));
  using L = TdxRichEditParagraphLineSpacing;
  struct TCase {
    L Type;
    float Value;
    Bytes Operand;
  };
  // Multiples are stored in 240ths of a line: 1.15 × 240 is 276, 0x0114, and 2.0 × 240 is 480,
  // 0x01E0. Heights go back to twips with a multiple word of 0, and an exact one is negated: -300
  // is 0xFED4.
  const TCase cases[] = {
      // Regression: 1.15 lines were truncated to 275/240 and read back as
      // 1.1458 after every save; they round to 276.
      {L::Multiple, 1.15f, {0x14, 0x01, 1, 0}},
      {L::Exactly, static_cast<float>(Converter().TwipsToModelUnits(300)), {0xD4, 0xFE, 0, 0}},
      {L::AtLeast, static_cast<float>(Converter().TwipsToModelUnits(300)), {0x2C, 0x01, 0, 0}},
      {L::Double, 2.0f, {0xE0, 0x01, 1, 0}}};
  for (const TCase& c : cases) {
    FInfo.SetLineSpacingType(c.Type);
    FInfo.SetLineSpacing(c.Value);
    Bytes expected = {0x12, 0x64};
    expected.insert(expected.end(), c.Operand.begin(), c.Operand.end());
    EXPECT_EQ(Modifiers({TParaOption::UseLineSpacing}), expected) << static_cast<int>(c.Type);
  }
}

TEST_F(DocParagraphPropertiesActionsTest, TheListComesBeforeTabsAndAlignment) {
  TdxTabFormattingInfo tabs;
  tabs.Add(TdxTabInfo(Converter().TwipsToModelUnits(720)));
  FInfo.SetAlignment(TdxRichEditParagraphAlignment::Center);
  // List index 0 is written as 1, because the file's 0 is taken by "explicitly no list".
  const Bytes list = Modifiers({TParaOption::UseAlignment}, &tabs, 0, 2);
  // Guards the slices below, which take seven bytes from the front and three from the end.
  ASSERT_GE(list.size(), 10u);
  // Regression: with the list before its level, other readers numbered the
  // paragraph at the level it had before (its style's, or the first).
  EXPECT_EQ(Bytes(list.begin(), list.begin() + 7), (Bytes{0x0A, 0x26, 2, 0x0B, 0x46, 1, 0}));
  EXPECT_EQ(U16(list, 7), 0xC60D);
  EXPECT_EQ(Bytes(list.end() - 3, list.end()), (Bytes{0x61, 0x24, 1}));
  // Asking for no list writes a 0 index, while the default NoList writes no list modifier at all,
  // as the last check shows.
  EXPECT_EQ(Modifiers({}, nullptr, TdxDocParagraphPropertiesActions::ExplicitlyNoList),
            (Bytes{0x0B, 0x46, 0, 0}));
  EXPECT_TRUE(Modifiers({}).empty());
}

TEST_F(DocParagraphPropertiesActionsTest, TabStopsStopAtTheFormatsLimit) {
  TdxTabFormattingInfo tabs;
  for (int32_t i = 1; i <= 70; ++i)
    tabs.Add(TdxTabInfo(Converter().TwipsToModelUnits(100 * i)));
  const Bytes list = Modifiers({}, &tabs);
  // Opcode 2, length 1, the two counts 2, then three bytes for each tab: two of position and one
  // of alignment. The length byte comes to 2 + 64 × 3 = 194, which still fits in one byte.
  ASSERT_EQ(list.size(), 2u + 1 + 2 + 64 * 3);
  EXPECT_EQ(list[2], 2 + 64 * 3);
  // Byte 3 is the count of deleted tabs, so the count of added ones is at byte 4.
  EXPECT_EQ(list[4], 64);
  auto container = CreatePropertyContainerFromGrpprl(list, FFactory, nullptr);
  EXPECT_EQ(container->ParagraphInfo->Tabs->Count(), 64);
}

TEST_F(DocParagraphPropertiesActionsTest, BackColoursAndWrittenListsReadBack) {
  FInfo.SetBackColor(0);
  // 13 is the opcode, the length byte and a ten-byte shading operand. Colour 0 and 0x00FFFFFF both
  // have zero alpha, yet only the first is written.
  EXPECT_EQ(Modifiers({TParaOption::UseBackColor}).size(), 13u) << "the empty colour is written";
  FInfo.SetBackColor(0x00FFFFFF);
  EXPECT_TRUE(Modifiers({TParaOption::UseBackColor}).empty()) << "transparent";

  FInfo.SetLeftIndent(720);
  FInfo.SetSpacingAfter(120);
  FInfo.SetKeepWithNext(true);
  FInfo.SetOutlineLevel(2);
  // The back colour set above isn't in this option list, so it doesn't reach the bytes read here.
  auto container = CreatePropertyContainerFromGrpprl(
      Modifiers({TParaOption::UseLeftIndent, TParaOption::UseSpacingAfter,
                 TParaOption::UseKeepWithNext, TParaOption::UseOutlineLevel}),
      FFactory, nullptr);
  const TdxParagraphFormattingInfo& read = *container->ParagraphInfo->FormattingInfo;
  EXPECT_EQ(read.LeftIndent(), 720);
  EXPECT_EQ(read.SpacingAfter(), 120);
  EXPECT_TRUE(read.KeepWithNext());
  EXPECT_EQ(read.OutlineLevel(), 2);
}

TEST_F(DocParagraphPropertiesActionsTest, TableParagraphsStartWithTheirDepth) {
  MemoryStream output;
  // This constructor takes no formatting, options or tabs, just the stream and the converter.
  TdxDocParagraphPropertiesActions actions(output, Converter());
  actions.CreateTableParagraphPropertyModifiers(2);
  // The in-table mark comes first, then the depth as a four-byte number.
  EXPECT_EQ(output.Data(), (Bytes{0x16, 0x24, 1, 0x49, 0x66, 2, 0, 0, 0}));
}

} // namespace
} // namespace zendrel::test
