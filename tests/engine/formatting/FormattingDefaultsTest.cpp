/*
 * Checks that the shared default font reaches newly created character formatting.
 */
#include "engine/formatting/FormattingDefaults.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"

namespace zendrel {
namespace {

TEST(FormattingDefaultsTest, TheDefaultFontCanBeChanged) {
  EXPECT_EQ(TdxRichEditControlCompatibility::DefaultFontSize(), 11.0f);
  EXPECT_EQ(TdxRichEditControlCompatibility::DefaultDoubleFontSize(), 22);
  TdxRichEditControlCompatibility::SetDefaultFontName(u"Arial");
  TdxRichEditControlCompatibility::SetDefaultFontSize(10.75f);
  EXPECT_EQ(TdxRichEditControlCompatibility::DefaultFontSize(), 10.75f);
  auto item = TdxCharacterFormattingInfo::CreateDefaultItem();
  // The defaults are static, so they are put back before the checks on the item, which keeps the
  // values it was created with. Its doubled size is 10.75 * 2 = 21.5, stored as 21.
  TdxRichEditControlCompatibility::SetDefaultFontName(u"Calibri");
  TdxRichEditControlCompatibility::SetDefaultFontSize(11.0f);
  EXPECT_EQ(item->FontName(), u"Arial");
  EXPECT_EQ(item->DoubleFontSize(), 21);
}

} // namespace
} // namespace zendrel
