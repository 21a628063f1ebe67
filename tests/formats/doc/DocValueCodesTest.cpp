// The code tables of .doc values, the toggles and the file positions of a
// formatted disk page.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "formats/doc/DocValueCodes.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

TEST(DocValueCodesTest, CodesReadWithTheirDefaultsAndWriteTheirOwnCode) {
  using A = TdxRichEditParagraphAlignment;
  EXPECT_EQ(ParagraphAlignmentFromJc(3), A::Justify);
  EXPECT_EQ(ParagraphAlignmentFromJc(7), A::Justify);
  EXPECT_EQ(ParagraphAlignmentFromJc(1), A::Center);
  EXPECT_EQ(ParagraphAlignmentToJc(A::Right), 2);
  EXPECT_EQ(ListNumberAlignmentFromJc(9), TdxListNumberAlignment::Left);
  EXPECT_EQ(VerticalAlignmentFromCode(5), TdxVerticalAlignment::Both);
  EXPECT_EQ(VerticalAlignmentToCode(TdxVerticalAlignment::Both), 0);

  using W = TdxWidthUnitType;
  EXPECT_EQ(WidthUnitTypeFromFts(19), W::ModelUnits);
  EXPECT_EQ(WidthUnitTypeToFts(WidthUnitTypeFromFts(19)), 3);
  EXPECT_EQ(WidthUnitTypeFromFts(7), W::Nil);

  using M = TdxMergingState;
  EXPECT_EQ(VerticalMergingToCode(M::Restart), 3);
  EXPECT_EQ(VerticalMergingFromCode(2), M::Restart);
  EXPECT_EQ(VerticalMergingFromCode(1), M::Continue);
  EXPECT_EQ(HorizontalMergingFromCode(1), M::Restart);
  EXPECT_EQ(HorizontalMergingFromCode(3), M::Continue);
  EXPECT_EQ(TextDirectionFromCode(4), TdxTextDirection::LeftToRightTopToBottomRotated);

  using P = TdxFootNotePosition;
  EXPECT_EQ(FootNotePositionFromCode(0), P::EndOfSection);
  EXPECT_EQ(FootNotePositionFromCode(9), P::BottomOfPage);
  EXPECT_EQ(FootNotePositionToDopCode(P::EndOfDocument), 0);
  using R = TdxRichEditLineNumberingRestart;
  EXPECT_EQ(NumberingRestartFromCode(2), R::NewPage);
  EXPECT_EQ(NumberingRestartFromCode(3), R::Continuous);

  EXPECT_EQ(TextWrapTypeFromCode(3), NoWrapMarker);
  EXPECT_EQ(TextWrapTypeToCode(NoWrapMarker), 3);
  EXPECT_EQ(ProtectionTypeToDopCode(TdxDocumentProtectionType::None), 7);
  EXPECT_EQ(ProtectionTypeFromRangeCode(4), TdxDocumentProtectionType::ReadOnly);
  EXPECT_EQ(ProtectionTypeToRangeCode(TdxDocumentProtectionType::None), 1);
}

TEST(DocValueCodesTest, NumberFormatsAreTheExactInverseOfEachOther) {
  using F = TdxRichEditNumberingFormat;
  EXPECT_EQ(NumberingFormatFromNfc(40), F::Decimal);
  EXPECT_EQ(NumberingFormatFromNfc(200), F::Decimal);
  EXPECT_EQ(NumberingFormatToNfc(F::None), 255);
  EXPECT_EQ(NumberingFormatFromNfc(255), F::None);
  for (int i = 0; i <= static_cast<int>(F::VietnameseDescriptive); ++i)
    EXPECT_EQ(NumberingFormatFromNfc(NumberingFormatToNfc(static_cast<F>(i))), static_cast<F>(i))
        << i;
}

TEST(DocValueCodesTest, TogglesResolveAgainstTheStyle) {
  struct TCase {
    bool Base;
    uint8_t Toggle;
    bool Expected;
  };
  const TCase cases[] = {{false, 0x01, true},  {true, 0x00, false}, {true, 0x80, true},
                         {false, 0x80, false}, {true, 0x81, false}, {false, 0x81, true},
                         {true, 0x02, false}};
  for (const TCase& c : cases)
    EXPECT_EQ(ApplyToggle(c.Base, c.Toggle), c.Expected) << int(c.Toggle);

  using S = TdxRichEditStrikeoutType;
  struct TStrike {
    uint8_t Strike;
    uint8_t DoubleStrike;
    S Base;
    S Expected;
  };
  const TStrike strikes[] = {{0x81, 0x00, S::Single, S::None}, {0x00, 0x80, S::Double, S::Double},
                             {0x01, 0x01, S::None, S::Double}, {0x01, 0x00, S::Double, S::Single},
                             {0x81, 0x00, S::None, S::Single}, {0x00, 0x81, S::None, S::Double},
                             {0x00, 0x00, S::Double, S::None}};
  for (const TStrike& c : strikes)
    EXPECT_EQ(ResolveStrikeoutType(c.Strike, c.DoubleStrike, c.Base), c.Expected)
        << int(c.Strike) << " " << int(c.DoubleStrike);
}

TEST(DocValueCodesTest, PageFilePositionsComeFromAWholePageOnly) {
  Bytes page(512 + 512, 0);
  Put32(page, 512, 2048);
  Put32(page, 516, 2060);
  Put32(page, 520, 2070);
  page[512 + 511] = 2;
  MemoryStream stream(page);
  BinaryReader reader(stream);
  EXPECT_EQ(ReadFkpFileOffsets(reader, 512), (std::vector<int32_t>{2048, 2060, 2070}));
  // One byte short of a page: no entries.
  MemoryStream shortStream(Bytes(page.begin(), page.end() - 1));
  BinaryReader shortReader(shortStream);
  EXPECT_EQ(ReadFkpFileOffsets(shortReader, 512), (std::vector<int32_t>{0}));
  // More entries than a page holds: a damaged page, read as none.
  page[512 + 511] = 102;
  MemoryStream bad(page);
  BinaryReader badReader(bad);
  EXPECT_EQ(ReadFkpFileOffsets(badReader, 512), std::nullopt);
}

} // namespace
} // namespace zendrel::test
