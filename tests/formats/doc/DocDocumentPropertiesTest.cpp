// The document properties record: the default bytes, dates, the password
// hash and protection word, and records cut short.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/sections/SectionFormatting.h"
#include "formats/doc/DocDocumentProperties.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TProperties = TdxDocDocumentProperties;

// The record writes itself through a BinaryWriter and Written hands back the bytes, so index n of
// the result is offset n in the record. The offsets in the tests below rest on that.
Bytes WriteProperties(const TProperties& AProperties) {
  return Written([&](BinaryWriter& AWriter) { AProperties.Write(AWriter); });
}

// Reads a record that starts at the stream's first byte. The stream ends where AData ends, which
// is how the last test simulates a record cut short. The stream and the reader end with this call,
// so the returned record must not depend on them.
std::unique_ptr<TProperties> ReadProperties(const Bytes& AData) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  return TProperties::FromStream(reader, 0);
}

// Packs the parts into a DTTM code and lets ReadDTTM turn it into a date: the minute from bit 0,
// the hour from 6, the day from 11, the month from 16 and the years since 1900 from 20. Date(2001,
// 2, 3, 4, 5) gives 5 | 4 << 6 | 3 << 11 | 2 << 16 | 101 << 20 = 0x06521905. The parts are not
// range-checked here, so one too large for its field would spill into the next.
TDateTime Date(int AYear, unsigned AMonth, unsigned ADay, int AHour, int AMinute) {
  const uint32_t dttm = static_cast<uint32_t>(AMinute) | static_cast<uint32_t>(AHour) << 6 |
                        ADay << 11 | AMonth << 16 | static_cast<uint32_t>(AYear - 1900) << 20;
  return TProperties::ReadDTTM(dttm);
}

TEST(DocDocumentPropertiesTest, TheDefaultRecordWritesItsBytes) {
  const auto properties = TProperties::CreateDefault();
  const Bytes bytes = WriteProperties(*properties);
  // An ASSERT, because the checks below read as far as byte 599 and must not run on a shorter
  // buffer.
  ASSERT_EQ(bytes.size(), 616u);
  EXPECT_EQ(bytes[0], 0x42);
  // The restart code takes the low two bits and the first note number starts at bit 2, so code 0
  // with number 1 gives 1 << 2 = 4.
  EXPECT_EQ(U16(bytes, 2), 0x0004) << "continuous restart, first number 1";
  EXPECT_EQ(U16(bytes, 8), 0xF000);
  EXPECT_EQ(U16(bytes, 14), 360);
  // 0x0321 is 100 << 3 | 1: the zoom percentage sits above a three-bit view code.
  EXPECT_EQ(U16(bytes, 82), 0x0321);
  EXPECT_EQ(U32(bytes, 84), 0x0010F000u);
  EXPECT_EQ(U32(bytes, 508), 0x0010F000u);
  EXPECT_EQ(U32(bytes, 78), 0u) << "the default hash is one zero byte";
  EXPECT_EQ(U16(bytes, 598), 3 << 4);
  EXPECT_EQ(U32(bytes, 28), 0u) << "never printed";
}

// The exact bytes pin the layout and the second half pins what a reader gets from them. Two values
// do not return as they were set: the endnote restart and the password hash.
TEST(DocDocumentPropertiesTest, WrittenValuesReadBack) {
  auto properties = TProperties::CreateDefault();
  properties->FDifferentOddAndEvenPage = true;
  properties->FFootNotePosition = TdxFootNotePosition::BottomOfPage;
  properties->FFootNoteNumberingRestartType = TdxRichEditLineNumberingRestart::NewPage;
  properties->FFootnoteInitialNumber = 7;
  properties->FEndNoteNumberingRestartType = TdxRichEditLineNumberingRestart::NewPage;
  properties->FEndNotePosition = TdxFootNotePosition::EndOfDocument;
  properties->FFootNoteNumberingFormatCode = 4;
  properties->FEndNoteNumberingFormatCode = 2;
  properties->FDefaultTabWidth = 708;
  properties->FDateCreated = Date(2001, 2, 3, 4, 5);
  properties->FPasswordHash = {0x12, 0x34, 0x56, 0x78};
  properties->FEnforceProtection = true;
  properties->FDisplayBackgroundShape = true;
  // One character late in one array and one at the start of the other, so swapped arrays or a
  // shifted offset would show.
  properties->FTypography->FLeadingPuncts[50] = u'!';
  properties->FTypography->FFollowingPuncts[0] = u'?';
  const Bytes bytes = WriteProperties(*properties);
  EXPECT_EQ(U32(bytes, 20), 0x06521905u);
  EXPECT_EQ((Bytes{bytes[78], bytes[79], bytes[80], bytes[81]}), (Bytes{0x12, 0x34, 0x56, 0x78}));
  // Type 3 from bit 4 is the default 0x30; enforcement and the background shape add 0x08 and 0x80,
  // giving 0xB8.
  EXPECT_EQ(U16(bytes, 598), 0x08 | 0x30 | 0x80);
  EXPECT_TRUE(U16(bytes, 6) & 0x10) << "enforced protection locks annotations";
  // Regression: the note number formats were not written, so other readers
  // numbered lower-roman endnotes 1, 2, 3.
  EXPECT_EQ(U16(bytes, 54), 3 | 4 << 2 | 2 << 6 | 0x1000 | 0x8000);
  // The two number formats are stored twice: packed into the word at 54 as 4 << 2 and 2 << 6, and
  // here as whole words.
  EXPECT_EQ(U16(bytes, 492), 4);
  EXPECT_EQ(U16(bytes, 494), 2);
  const auto back = ReadProperties(bytes);
  EXPECT_TRUE(back->FDifferentOddAndEvenPage);
  EXPECT_TRUE(back->FWidowControl);
  EXPECT_EQ(back->FFootNotePosition, TdxFootNotePosition::BottomOfPage);
  EXPECT_EQ(back->FFootNoteNumberingRestartType, TdxRichEditLineNumberingRestart::NewPage);
  EXPECT_EQ(back->FFootnoteInitialNumber, 7);
  EXPECT_EQ(back->FEndNoteNumberingRestartType, TdxRichEditLineNumberingRestart::NewSection)
      << "the endnote code has no page restart";
  EXPECT_EQ(back->FEndNotePosition, TdxFootNotePosition::EndOfDocument);
  EXPECT_EQ(back->FFootNoteNumberingFormatCode, 4);
  EXPECT_EQ(back->FEndNoteNumberingFormatCode, 2);
  EXPECT_EQ(back->FDefaultTabWidth, 708);
  EXPECT_EQ(back->FDateCreated, properties->FDateCreated);
  // Never set above, so the zero code at offset 28 has to come back as the empty date and not as
  // some day in 1900.
  EXPECT_EQ(back->FDateLastPrinted, TProperties::EmptyDate());
  // The hash comes back in the model's byte order: the writer passes it reversed.
  EXPECT_EQ(back->FPasswordHash, (Bytes{0x78, 0x56, 0x34, 0x12}));
  EXPECT_TRUE(back->FEnforceProtection);
  EXPECT_EQ(back->FProtectionType, TdxDocumentProtectionType::ReadOnly);
  EXPECT_TRUE(back->FDisplayBackgroundShape);
  EXPECT_TRUE(back->HyphCapitals());
  EXPECT_TRUE(back->ShadeFormFields());
  EXPECT_EQ(back->FViewKind, TdxDocumentViewKind::OutlineView);
  EXPECT_EQ(back->FZoomPercentage, 100);
  EXPECT_EQ(back->FTypography->FLeadingPuncts[50], u'!');
  EXPECT_EQ(back->FTypography->FFollowingPuncts[0], u'?');
}

// The default record's flags, as written and as read back.
TEST(DocDocumentPropertiesTest, TheDefaultFlagsReadBackAsWritten) {
  const auto written = TProperties::CreateDefault();
  const auto back = ReadProperties(WriteProperties(*written));
  // Pointers to the getters let one loop check each flag by name; a new flag needs one more row.
  const struct {
    const char* Name;
    bool (TProperties::*Flag)() const;
    bool Expected;
  } cases[] = {
      {"only Mac pictures", &TProperties::OnlyMacPics, false},
      {"only Windows pictures", &TProperties::OnlyWinPics, false},
      {"label document", &TProperties::LabelDoc, false},
      {"hyphenate automatically", &TProperties::AutoHyphen, false},
      {"form without fields", &TProperties::FormNoFields, false},
      {"revision marking", &TProperties::RevisionMarking, false},
      {"backup", &TProperties::Backup, false},
      {"exact word count", &TProperties::ExactWordsCount, false},
      {"hidden content shown", &TProperties::DisplayHiddenContent, false},
      {"field results shown", &TProperties::DisplayFieldResults, true},
      {"annotations locked", &TProperties::LockAnnotations, false},
      {"mirror margins", &TProperties::MirrorMargins, false},
      {"TrueType fonts by default", &TProperties::TrueTypeFontsByDefault, true},
      {"protected from editing", &TProperties::ProtectedFromEditing, false},
      {"form field selection shown", &TProperties::DisplayFormFieldsSelection, false},
      {"revision marks shown", &TProperties::ShowRevisionMarkings, true},
      {"revision marks printed", &TProperties::PrintRevisionMarkings, true},
      {"revision marks locked", &TProperties::LockRevisionMarkings, false},
      {"embedded fonts", &TProperties::ContainsEmbeddedFonts, false},
      {"notes in the word count", &TProperties::IncludeFootnotesAndEndnotesInWordCount, true},
  };
  for (const auto& c : cases) {
    // Checking the record before it is written separates a wrong default from a bit lost or
    // misplaced on the way through the bytes.
    EXPECT_EQ(((*written).*c.Flag)(), c.Expected) << c.Name;
    EXPECT_EQ(((*back).*c.Flag)(), c.Expected) << c.Name;
  }
}

// The bad codes fit their bit fields, so the layout alone cannot refuse them: five bits of hour
// reach 31 and four bits of month reach 15. ReadDTTM has to check the calendar, and it answers
// with EmptyDate.
TEST(DocDocumentPropertiesTest, DatesReadAndWriteWithCalendarChecks) {
  struct TCase {
    uint32_t Dttm;
    bool Empty;
  };
  const TCase cases[] = {{0, true},
                         {0x06521905, false},
                         {0x06501905, true},                              // month 0
                         {0x06520105, true},                              // day 0
                         {0x065D1905, true},                              // month 13
                         {(101u << 20) | (2u << 16) | (30u << 11), true}, // 30 February
                         {(101u << 20) | (2u << 16) | (3u << 11) | (25u << 6), true}}; // hour 25
  for (const TCase& c : cases)
    EXPECT_EQ(TProperties::ReadDTTM(c.Dttm) == TProperties::EmptyDate(), c.Empty)
        << std::hex << c.Dttm;
  // Zero and the empty date stand for each other in both directions, so an unset date survives a
  // round trip.
  EXPECT_EQ(TProperties::DTTMFromDateTime(TProperties::EmptyDate()), 0u);
  EXPECT_EQ(TProperties::DTTMFromDateTime(TProperties::ReadDTTM(0x06521905)), 0x06521905u);
  // TDateTime counts days, so going back 200 * 365 = 73,000 of them from 2001 lands in 1801, 99
  // years below the field's base.
  EXPECT_EQ(TProperties::DTTMFromDateTime(Date(2001, 2, 3, 4, 5) - 200 * 365.0), 0u)
      << "a year before 1900 has no code";
}

TEST(DocDocumentPropertiesTest, ShortRecordsKeepTheirDefaultsOrAreInvalid) {
  const Bytes bytes = WriteProperties(*TProperties::CreateDefault());
  // The first 500 bytes end before the protection word at 598, so enforcement and the background
  // shape stay false. The hash at 78 lies inside the cut, but the default record holds zero there.
  const auto cut = ReadProperties(Bytes(bytes.begin(), bytes.begin() + 500));
  EXPECT_TRUE(cut->FPasswordHash.empty());
  EXPECT_FALSE(cut->FEnforceProtection);
  EXPECT_FALSE(cut->FDisplayBackgroundShape);
  // At 399 bytes the record is refused instead of filled up with defaults, so the shortest
  // accepted length lies above 399 and is at most 500.
  EXPECT_THROW(ReadProperties(Bytes(bytes.begin(), bytes.begin() + 399)),
               EdxRichEditArgumentException);
}

} // namespace
} // namespace zendrel::test
