/*
 * Checks the dialog text table at three levels: its contents and order, its registration under the
 * product key, and the helpers that turn an entry into text for display. The first test walks the
 * table, registers it, looks one entry up by name and then finalizes, after which the same lookup
 * has to give null. The other tests use the entries directly, without registering them. Entries
 * are compared by address, so a copy with an equal name and text would not pass. Translations set
 * on an entry are shared state, and the test that sets them also resets them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "dialogs/framework/DialogStrings.h"
#include "engine/base/Messages.h"
#include "engine/sections/PaperSize.h"

namespace zendrel {
namespace {

TEST(DialogStringsTest, TableHoldsEveryEntryOnceInRegistrationOrder) {
  auto table = DialogStrings();
  ASSERT_EQ(table.size(), 636u);
  std::set<std::string> names;
  for (const ResourceString* entry : table) {
    EXPECT_TRUE(std::string(entry->Name).starts_with("sdx")) << entry->Name;
    EXPECT_NE(String(entry->DefaultText), String()) << entry->Name;
    names.insert(entry->Name);
  }
  EXPECT_EQ(names.size(), table.size());
  EXPECT_EQ(table.front(), &sdxRichEditTabForm_All);
  EXPECT_EQ(table[1], &sdxRichEditDialogButtonOK);
  EXPECT_EQ(table[2], &sdxRichEditDialogButtonCancel);
  EXPECT_EQ(table.back(), &sdxQueryNewPasswordInvalidPasswordConfirmation);

  InitializeDialogStrings();
  auto registered = RegisteredResStrings(dxRichEditProductKey);
  // Counts how far the table has been matched inside the registered list. It advances when the
  // entry is the one expected next, so foreign entries under the same key may stand between ours.
  // A missing or swapped entry stops it for good and leaves it below 636.
  size_t next = 0;
  for (const ResourceString* entry : registered)
    if (next < table.size() && entry == table[next])
      ++next;
  EXPECT_EQ(next, table.size()); // all of them, in the table's order
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditInvalidNumber"),
            &sdxRichEditInvalidNumber);
  FinalizeDialogStrings();
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditInvalidNumber"), nullptr);
}

TEST(DialogStringsTest, SharedEntriesHaveTheirTexts) {
  struct TCase {
    const ResourceString& Id;
    const Char* Text;
  };
  const TCase cases[] = {
      {sdxRichEditDialogButtonOK, u"OK"},
      {sdxRichEditDialogButtonCancel, u"Cancel"},
      {sdxRichEditTabForm_All, u"All"},
      {sdxRichEditInvalidSize, u"The number must be between %d and %d."},
      {sdxRichEditInvalidMeasurementValue, u"The measurement must be between %s and %s."},
      {sdxRichEditInvalidNumber, u"This is not a valid number."},
      {sdxRichEditInvalidMeasurement, u"This is not a valid measurement"},
      {sdxSectionPropertiesApplyToWholeDocument, u"Whole document"},
      {sdxSectionPropertiesApplyToCurrentSection, u"Current section"},
      {sdxSectionPropertiesApplyToSelectedSections, u"Selected sections"},
      {sdxSectionPropertiesApplyThisPointForward, u"This point forward"},
      {sdxRichEditFontDialogButtonColorAuto, u"Auto"},
      {sdxRichEditBookmarkDialogButtonCancel, u"Close"},
      {sdxRichEditInsertMergeFieldButtonCancel, u"Close"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GetResString(c.Id), String(c.Text)) << c.Id.Name;
}

TEST(DialogStringsTest, PaperKindsHaveTextsExceptTheReservedOnes) {
  auto kinds = PaperKindStrings();
  EXPECT_EQ(kinds.size(), 117u);
  EXPECT_EQ(kinds.front(), &sdxRichEditPaperKindCustom);
  EXPECT_EQ(kinds.back(), &sdxRichEditPaperKindPrcEnvelopeNumber10Rotated);
  EXPECT_EQ(FindPaperKindString(TdxRichEditPaperKind::A4), &sdxRichEditPaperKindA4);
  EXPECT_EQ(FindPaperKindString(TdxRichEditPaperKind::LetterExtra),
            &sdxRichEditPaperKindLetterExtra);
  // The two reserved kinds are values of the enum but have no text, so callers of the lookup must
  // be ready for null.
  EXPECT_EQ(FindPaperKindString(TdxRichEditPaperKind::Reserved_48), nullptr);
  EXPECT_EQ(FindPaperKindString(TdxRichEditPaperKind::Reserved_49), nullptr);
}

TEST(DialogStringsTest, ACaptionWithoutItsMnemonicKeepsADoubledAmpersand) {
  // A single ampersand marks the mnemonic and is dropped, while a doubled one stands for a literal
  // ampersand and becomes one.
  const std::pair<const Char*, const Char*> cases[] = {
      {u"Number f&ormat", u"Number format"},
      {u"&Bold", u"Bold"},
      {u"Fish && Chips", u"Fish & Chips"},
      {u"Plain", u"Plain"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(WithoutMnemonic(text), String(expected));
}

TEST(DialogStringsTest, TranslationWithAWrongPlaceholderShowsItInsteadOfRaising) {
  EXPECT_EQ(FormatDialogString(sdxRichEditInvalidSize, {1, 63}),
            u"The number must be between 1 and 63.");
  SetResString(sdxRichEditInvalidSize, u"Zwischen %s und %d.");
  // The %s does not fit the integer 1, so it stays visible, yet it still uses up that argument: %d
  // receives 63, not 1.
  EXPECT_EQ(FormatDialogString(sdxRichEditInvalidSize, {1, 63}), u"Zwischen %s und 63.");
  SetResString(sdxRichEditInvalidMeasurementValue, u"Von %s bis %s, %s");
  // The two arguments fill the first two placeholders; the third has none left and stays as
  // written.
  EXPECT_EQ(FormatDialogString(sdxRichEditInvalidMeasurementValue, {u"0\"", u"22\""}),
            u"Von 0\" bis 22\", %s");
  // SharedEntriesHaveTheirTexts reads these same two entries and expects their default texts, so a
  // translation left in place could break it in the same process.
  ResetResString(sdxRichEditInvalidSize);
  ResetResString(sdxRichEditInvalidMeasurementValue);
}

} // namespace
} // namespace zendrel
