// The value tables as the writer and the reader meet them: exact keywords,
// the row a keyword shared by several rows gives, and the WordML spelling.
#include <gtest/gtest.h>

#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "formats/docx/WordProcessingMLValueTables.h"

namespace zendrel {
namespace {

// Checks the lookup tables that translate between document keywords and enum values, in both
// directions. Reading goes from a keyword to an enum value, with a caller's default for keywords
// without a row; writing goes from an enum value to a row that holds the Open XML and the WordML
// spelling side by side. The two spellings are looked up through separate methods and do not stand
// in for each other.
TEST(DocxValueTablesTest, EveryTableBuilds) {
  EXPECT_NO_THROW(CreateWordProcessingMLValueTables());
}

// The default passed to a lookup differs from the row expected, so a lookup that misses cannot
// pass by luck. Where a miss is expected, the default itself comes back: "Left" with a capital
// gives Right here, as does an empty keyword.
TEST(DocxValueTablesTest, KeywordsGiveTheirRows) {
  using A = TdxRichEditParagraphAlignment;
  EXPECT_EQ(ParagraphAlignmentTable().GetKeyByStringDef(u"Left", A::Right), A::Right);
  EXPECT_EQ(ParagraphAlignmentTable().GetKeyByStringDef(u"", A::Right), A::Right);
  using N = TdxRichEditNumberingType;
  // The numbering table takes either case of the first letter, unlike the alignment table above,
  // and the hybrid keyword gives Bullet rather than another kind of list.
  EXPECT_EQ(NumberingListTypeTable().GetKeyByStringDef(u"hybridMultilevel", N::MultiLevel),
            N::Bullet);
  EXPECT_EQ(NumberingListTypeTable().GetKeyByStringDef(u"HybridMultilevel", N::MultiLevel),
            N::Bullet);
  EXPECT_EQ(NumberingListTypeTable().GetKeyByStringDef(u"Multilevel", N::Simple), N::MultiLevel);
  using V = TdxRichEditShapeRelativeVerticalPosition;
  const auto& vertical = ShapeRelativeVerticalPositionTable();
  EXPECT_EQ(vertical.GetKeyByStringDef(u"margin", V::Line), V::Margin);
  EXPECT_EQ(vertical.GetKeyByStringDef(u"page", V::Line), V::Page);
  EXPECT_EQ(vertical.GetKeyByStringDef(u"text", V::Line), V::Paragraph);
  using H = TdxRichEditShapeRelativeHorizontalPosition;
  EXPECT_EQ(ShapeRelativeHorizontalPositionTable().GetKeyByStringDef(u"char", H::Page),
            H::Character);
  EXPECT_EQ(UnderlineTable().GetKeyByStringDef(u"dot-dash", TdxRichEditUnderlineType::None),
            TdxRichEditUnderlineType::DashDotted);
  using W = TdxDrawingObjectTextWrapType;
  // Starts at a value other than the expected one, so that Square can only have come from the
  // lookup.
  W wrap = W::Inline;
  EXPECT_TRUE(TextWrapTypeTable().TryGetKeyByWordMLString(u"square", wrap));
  EXPECT_EQ(wrap, W::Square);
  // "wrapSquare" is the Open XML spelling, so the WordML lookup must refuse it, while
  // GetKeyByStringDef below accepts it.
  EXPECT_FALSE(TextWrapTypeTable().TryGetKeyByWordMLString(u"wrapSquare", wrap));
  EXPECT_EQ(TextWrapTypeTable().GetKeyByWordMLStringDef(u"square", W::Inline), W::Square);
  EXPECT_EQ(TextWrapTypeTable().GetKeyByWordMLStringDef(u"wrapSquare", W::Inline), W::Inline);
  EXPECT_EQ(TextWrapTypeTable().GetKeyByStringDef(u"wrapSquare", W::Inline), W::Square);
  EXPECT_EQ(TextBoxVerticalAlignmentTable().GetKeyByStringDef(u"middle", TdxVerticalAlignment::Top),
            TdxVerticalAlignment::Center);
}

TEST(DocxValueTablesTest, WriterFindsBothSpellingsOfARow) {
  TdxWordProcessingMLValue value;
  // Asserted rather than expected, since the fields of the row are read next and mean nothing
  // after a failed lookup.
  ASSERT_TRUE(BorderLineStyleTable().TryGetValue(TdxBorderLineStyle::Balloons3Colors, value));
  EXPECT_EQ(value.FOpenXmlValue, u"balloons3Colors");
  EXPECT_EQ(value.FWordMLValue, u"balloons3-colors");
  // Some enum values have no row. TryGetValue then returns false, so a caller has to check the
  // result before writing a keyword.
  EXPECT_FALSE(UnderlineTable().TryGetValue(TdxRichEditUnderlineType::DashSmallGap, value));
  EXPECT_FALSE(MergingStateTable().TryGetValue(TdxMergingState::None, value));
  ASSERT_TRUE(VmlRelativeSizeHorizontalTable().TryGetValue(
      TdxDrawingObjectRelativeFromHorizontal::InsideMargin, value));
  EXPECT_EQ(value.FWordMLValue, u"inner-margin-area");
  ASSERT_TRUE(TextWrapSideTable().TryGetValue(TdxDrawingObjectTextWrapSide::Both, value));
  EXPECT_EQ(value.FWordMLValue, u"both-sides");
}

} // namespace
} // namespace zendrel
