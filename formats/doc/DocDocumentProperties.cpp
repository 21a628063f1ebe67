/*
 * Converts the document properties record of a .doc file to and from TdxDocDocumentProperties. The
 * record has a fixed layout, so each value is found by its offset from the record's start.
 * FromStream seeks to the values it wants and masks the flag words; Write emits the fields in
 * sequence and then goes back to fill in those that lie at known offsets. Dates pass through a
 * packed 32-bit form, with one special date standing for "none". CreateDefault builds the record
 * for a document that has none to read.
 */
#include "formats/doc/DocDocumentProperties.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/formatting/DocumentProtection.h"
#include "engine/sections/SectionFormatting.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using namespace std::chrono;

// Offsets are in bytes from the start of the record, not of the stream. The typography block
// directly follows the 16-bit document type at 88.
constexpr int32_t TypographyOffset = 90;
constexpr int32_t PasswordOffset = 78;
constexpr int32_t ProtectionOffset = 598;
// The footnote and endnote number format codes, 16 bits each.
constexpr int32_t NoteFormatsOffset = 492;
// Day 0 of TDateTime, whose whole part counts days and whose fraction is the time of day.
constexpr sys_days DateTimeEpoch = sys_days{year{1899} / 12 / 30};

// 1 January 1900 at 18:00 is two days after the epoch plus 1080 of 1440 minutes, giving 2.75.
TDateTime ToDateTime(const year_month_day& ADate, int32_t AHour, int32_t AMinute) {
  const int32_t days = (sys_days{ADate} - DateTimeEpoch).count();
  return days + (AHour * 60 + AMinute) / 1440.0;
}

// Endnotes distinguish only two cases when written: continuous numbering is 0 and every other
// restart kind is 1. Footnotes use NumberingRestartToCode instead.
uint8_t EndnoteRestartCode(TdxRichEditLineNumberingRestart AValue) {
  return AValue == TdxRichEditLineNumberingRestart::Continuous ? 0 : 1;
}

} // namespace

// ---- Typography -------------------------------------------------------------------

std::unique_ptr<TdxDocumentTypographyInfo>
TdxDocumentTypographyInfo::FromStream(BinaryReader& AReader) {
  // Reads in exactly the order Write uses. Both character arrays are read in full whatever the two
  // lengths say, which keeps the block at a fixed size and the fields after it in place.
  auto result = std::make_unique<TdxDocumentTypographyInfo>();
  result->FFlags = static_cast<int16_t>(AReader.ReadUInt16());
  result->FFollowingPunctsLength = static_cast<int16_t>(AReader.ReadUInt16());
  result->FLeadingPunctsLength = static_cast<int16_t>(AReader.ReadUInt16());
  for (char16_t& character : result->FFollowingPuncts)
    character = AReader.ReadUInt16();
  for (char16_t& character : result->FLeadingPuncts)
    character = AReader.ReadUInt16();
  return result;
}

void TdxDocumentTypographyInfo::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(static_cast<uint16_t>(FFlags));
  AWriter.WriteUInt16(static_cast<uint16_t>(FFollowingPunctsLength));
  AWriter.WriteUInt16(static_cast<uint16_t>(FLeadingPunctsLength));
  for (char16_t character : FFollowingPuncts)
    AWriter.WriteUInt16(character);
  for (char16_t character : FLeadingPuncts)
    AWriter.WriteUInt16(character);
}

// ---- Dates ------------------------------------------------------------------------

TDateTime TdxDocDocumentProperties::EmptyDate() {
  // Stands for a missing date. ReadDTTM returns it for a zero or malformed value, and
  // DTTMFromDateTime turns it back into 0.
  return ToDateTime(year{1601} / 1 / 1, 0, 0);
}

TDateTime TdxDocDocumentProperties::ReadDTTM(uint32_t AValue) {
  // From the lowest bit up: 6 bits of minutes, 5 of hours, 5 of day, 4 of month and 9 of years
  // since 1900; the top three bits are ignored. 0x07C37A9E reads as minute 30, hour 10, day 15,
  // month 3 and year 1900 + 124, that is 15 March 2024, 10:30.
  const int32_t minute = AValue & 0x3F;
  const int32_t hour = (AValue >> 6) & 0x1F;
  const unsigned dayOfMonth = (AValue >> 11) & 0x1F;
  const unsigned monthOfYear = (AValue >> 16) & 0x0F;
  const int32_t yearValue = 1900 + static_cast<int32_t>((AValue >> 20) & 0x1FF);
  const year_month_day date{year{yearValue}, month{monthOfYear}, day{dayOfMonth}};
  // The bit fields can hold impossible values such as month 0, 30 February or hour 31. These yield
  // the empty date rather than an error, so a bad date does not stop the import.
  if (AValue == 0 || !date.ok() || hour > 23 || minute > 59)
    return EmptyDate();
  return ToDateTime(date, hour, minute);
}

uint32_t TdxDocDocumentProperties::DTTMFromDateTime(TDateTime AValue) {
  if (!std::isfinite(AValue) || AValue == EmptyDate())
    return 0;
  const double whole = std::floor(AValue);
  const year_month_day date{DateTimeEpoch + days{static_cast<int64_t>(whole)}};
  const int32_t yearValue = static_cast<int32_t>(date.year());
  // Nine bits hold 0 to 511, so only the years 1900 to 2411 can be stored; any other year is
  // written as no date.
  if (yearValue < 1900 || yearValue > 1900 + 0x1FF)
    return 0;
  // Rounds to the nearest minute, since the fraction is rarely exact. The cap matters just before
  // midnight: 23:59:40 rounds to 1440, which would give hour 24, and is kept at 1439, or 23:59.
  const auto minutes = std::min<int64_t>(std::llround((AValue - whole) * 1440.0), 1439);
  return static_cast<uint32_t>(minutes % 60) | static_cast<uint32_t>(minutes / 60) << 6 |
         static_cast<unsigned>(date.day()) << 11 | static_cast<unsigned>(date.month()) << 16 |
         static_cast<uint32_t>(yearValue - 1900) << 20;
}

void TdxDocDocumentProperties::WriteDTTM(BinaryWriter& AWriter, TDateTime AValue) {
  AWriter.WriteUInt32(DTTMFromDateTime(AValue));
}

// ---- The record -------------------------------------------------------------------

std::unique_ptr<TdxDocDocumentProperties> TdxDocDocumentProperties::CreateDefault() {
  auto result = std::make_unique<TdxDocDocumentProperties>();
  result->FWidowControl = true;
  result->FFootNotePosition = TdxFootNotePosition::BelowText;
  result->FFootNoteNumberingRestartType = TdxRichEditLineNumberingRestart::Continuous;
  result->FFootnoteInitialNumber = 1;
  // All bits set in these three flag words lie inside the masks FromStream applies, so they
  // survive being written and read back.
  result->FFlags4 = 0x0001 | 0x0800;
  result->FFlags6 = 0x0008 | 0x0080 | 0x0800 | 0x1000;
  result->FFlags54 = 0x1000 | 0x8000;
  result->FHyphenationHotZone = 360;
  result->FDateCreated = Now();
  // Copied rather than taken from a second Now(), so a new document has equal creation and
  // revision dates.
  result->FDateRevised = result->FDateCreated;
  result->FDateLastPrinted = EmptyDate();
  result->FPagesCount = 1;
  result->FParagraphsCount = 1;
  result->FEndNoteNumberingRestartType = TdxRichEditLineNumberingRestart::NewPage;
  result->FEndNotePosition = TdxFootNotePosition::EndOfSection;
  result->FViewKind = TdxDocumentViewKind::OutlineView;
  result->FZoomPercentage = 100;
  result->FProtectionType = TdxDocumentProtectionType::ReadOnly;
  result->FPasswordHash = {0};
  return result;
}

std::unique_ptr<TdxDocDocumentProperties>
TdxDocDocumentProperties::FromStream(BinaryReader& AReader, int64_t AOffset) {
  Stream& stream = AReader.BaseStream();
  // The record must reach at least to the end of the typography block; anything shorter is
  // reported as an invalid file before a field is read. Later fields are optional and checked
  // separately below.
  if (AOffset < 0 || stream.Size() - AOffset < TypographyOffset + TdxDocumentTypographyInfo::Size)
    TdxDocImporter::ThrowInvalidDocFile();
  auto result = std::make_unique<TdxDocDocumentProperties>();
  TdxDocDocumentProperties& p = *result;
  // Seeks relative to the record, which lets the reads below jump over words that are not kept.
  const auto at = [&](int32_t AAt) { stream.SetPosition(AOffset + AAt); };
  const auto i16 = [&] { return static_cast<int16_t>(AReader.ReadUInt16()); };
  at(0);
  const uint8_t first = AReader.ReadByte();
  p.FDifferentOddAndEvenPage = first & 0x01;
  p.FWidowControl = first & 0x02;
  p.FFootNotePosition = FootNotePositionFromCode((first >> 5) & 0x03);
  at(2);
  const uint16_t footnotes = AReader.ReadUInt16();
  // The low two bits are the restart code and the other 14 the first number: 0x0005 means code 1
  // and a start at 1. The endnote word below is split the same way.
  p.FFootNoteNumberingRestartType = NumberingRestartFromCode(footnotes & 0x03);
  p.FFootnoteInitialNumber = footnotes >> 2;
  // The masks drop bits that are not carried over; what remains is written back unchanged by
  // Write.
  p.FFlags4 = AReader.ReadUInt16() & 0xFF01;
  p.FFlags6 = AReader.ReadUInt16() & 0xDEBF;
  at(10);
  p.FDefaultTabWidth = i16();
  at(14);
  p.FHyphenationHotZone = i16();
  p.FHyphenationConsecutiveLimit = i16();
  at(20);
  p.FDateCreated = ReadDTTM(AReader.ReadUInt32());
  p.FDateRevised = ReadDTTM(AReader.ReadUInt32());
  p.FDateLastPrinted = ReadDTTM(AReader.ReadUInt32());
  p.FRevisionNumber = AReader.ReadUInt16();
  p.FTimeEdited = AReader.ReadInt32();
  p.FWordsCount = AReader.ReadInt32();
  p.FCharactersCount = AReader.ReadInt32();
  p.FPagesCount = AReader.ReadUInt16();
  p.FParagraphsCount = AReader.ReadInt32();
  const uint16_t endnotes = AReader.ReadUInt16();
  p.FEndNoteNumberingRestartType = NumberingRestartFromCode(endnotes & 0x03);
  p.FEndnoteInitialNumber = endnotes >> 2;
  // One word packs four things: bits 0-1 the endnote position, bits 2-5 the footnote number
  // format, bits 6-9 the endnote number format, and two flags kept as they are in FFlags54.
  const uint16_t endnoteFlags = AReader.ReadUInt16();
  p.FEndNotePosition = FootNotePositionFromCode(endnoteFlags & 0x03);
  p.FFootNoteNumberingFormatCode = (endnoteFlags >> 2) & 0x0F;
  p.FEndNoteNumberingFormatCode = (endnoteFlags >> 6) & 0x0F;
  p.FFlags54 = endnoteFlags & 0x9000;
  p.FLinesCount = AReader.ReadInt32();
  p.FWordsCountInNotes = AReader.ReadInt32();
  p.FCharactersCountInNotes = AReader.ReadInt32();
  p.FPagesCountInNotes = AReader.ReadUInt16();
  p.FParagraphsCountInNotes = AReader.ReadInt32();
  p.FLinesCountInNotes = AReader.ReadInt32();
  // The same four bytes, at offset 78, are read again below as the password hash if the record is
  // long enough.
  p.FDocumentProtectionPasswordKey = AReader.ReadInt32();
  const uint16_t view = AReader.ReadUInt16();
  // Three bits can hold up to 7; larger codes are cut to 2 so that the cast stays within the
  // values handled here.
  p.FViewKind = static_cast<TdxDocumentViewKind>(std::min(view & 0x07, 2));
  // The zoom takes nine bits above the view kind: 100 percent is stored as 100 << 3, or 0x0320.
  p.FZoomPercentage = (view >> 3) & 0x1FF;
  p.FZoomType = view & 0x3000;
  p.FGutterPosition = view & 0x8000;
  at(88);
  p.FDocumentType =
      static_cast<TdxAutoformatDocumentType>(std::min<uint16_t>(AReader.ReadUInt16(), 2));
  p.FTypography = TdxDocumentTypographyInfo::FromStream(AReader);
  // Older or shorter records may end before the protection word. At least 600 bytes are needed to
  // read it; otherwise the hash and the protection fields keep their initial values.
  if (stream.Size() - AOffset >= ProtectionOffset + 2) {
    at(PasswordOffset);
    const uint32_t hash = AReader.ReadUInt32();
    // Zero means no password, so the hash is left as it was.
    if (hash != 0)
      p.FPasswordHash = {static_cast<uint8_t>(hash >> 24), static_cast<uint8_t>(hash >> 16),
                         static_cast<uint8_t>(hash >> 8), static_cast<uint8_t>(hash)};
    at(ProtectionOffset);
    // 0x08 is the enforcement bit, bits 4-6 the protection type and 0x80 the background shape:
    // 0x0038 is an enforced protection of code 3.
    const uint16_t protection = AReader.ReadUInt16();
    p.FEnforceProtection = protection & 0x08;
    p.FProtectionType = ProtectionTypeFromDopCode((protection >> 4) & 0x07);
    p.FDisplayBackgroundShape = protection & 0x80;
  }
  return result;
}

void TdxDocDocumentProperties::Write(BinaryWriter& AWriter) const {
  Stream& stream = AWriter.BaseStream();
  // Remembered because the record may start anywhere in the stream; the seeks further down are
  // relative to it.
  const int64_t start = stream.Position();
  AWriter.WriteByte(static_cast<uint8_t>((FDifferentOddAndEvenPage ? 0x01 : 0) |
                                         (FWidowControl ? 0x02 : 0) |
                                         (FootNotePositionToDopCode(FFootNotePosition) << 5)));
  AWriter.Skip(1);
  AWriter.WriteUInt16(static_cast<uint16_t>(NumberingRestartToCode(FFootNoteNumberingRestartType) |
                                            (FFootnoteInitialNumber << 2)));
  AWriter.WriteUInt16(FFlags4);
  // Enforcement is stored twice, here as 0x0010 and in the protection word as 0x08; FromStream
  // takes it from the latter.
  AWriter.WriteUInt16(static_cast<uint16_t>(FFlags6 | (FEnforceProtection ? 0x0010 : 0)));
  AWriter.WriteUInt16(0xF000);
  AWriter.WriteUInt16(static_cast<uint16_t>(FDefaultTabWidth));
  AWriter.Skip(2);
  AWriter.WriteUInt16(static_cast<uint16_t>(FHyphenationHotZone));
  AWriter.WriteUInt16(static_cast<uint16_t>(FHyphenationConsecutiveLimit));
  AWriter.Skip(2);
  WriteDTTM(AWriter, FDateCreated);
  WriteDTTM(AWriter, FDateRevised);
  WriteDTTM(AWriter, FDateLastPrinted);
  AWriter.WriteUInt16(FRevisionNumber);
  AWriter.WriteInt32(FTimeEdited);
  AWriter.WriteInt32(FWordsCount);
  AWriter.WriteInt32(FCharactersCount);
  AWriter.WriteUInt16(FPagesCount);
  AWriter.WriteInt32(FParagraphsCount);
  AWriter.WriteUInt16(static_cast<uint16_t>((FEndnoteInitialNumber << 2) |
                                            EndnoteRestartCode(FEndNoteNumberingRestartType)));
  AWriter.WriteUInt16(static_cast<uint16_t>(FootNotePositionToCode(FEndNotePosition) |
                                            (FFootNoteNumberingFormatCode & 0x0F) << 2 |
                                            (FEndNoteNumberingFormatCode & 0x0F) << 6 | FFlags54));
  AWriter.WriteInt32(FLinesCount);
  AWriter.WriteInt32(FWordsCountInNotes);
  AWriter.WriteInt32(FCharactersCountInNotes);
  AWriter.WriteUInt16(FPagesCountInNotes);
  AWriter.WriteInt32(FParagraphsCountInNotes);
  AWriter.WriteInt32(FLinesCountInNotes);
  // Lands at PasswordOffset, so the hash written below replaces it. A hash shorter than four bytes
  // replaces only the leading ones.
  AWriter.WriteInt32(FDocumentProtectionPasswordKey);
  AWriter.WriteUInt16(static_cast<uint16_t>(static_cast<uint16_t>(FViewKind) |
                                            ((FZoomPercentage & 0x1FF) << 3) |
                                            (FZoomType & 0x3000) | (FGutterPosition & 0x8000)));
  AWriter.WriteUInt32(0x0010F000);
  AWriter.WriteUInt16(static_cast<uint16_t>(FDocumentType));
  FTypography->Write(AWriter);
  AWriter.Skip(108);
  AWriter.WriteUInt32(0x0010F000);
  AWriter.Skip(104);
  // The hash has four bytes at most; more would overwrite the view word.
  stream.SetPosition(start + PasswordOffset);
  AWriter.WriteBytes(FPasswordHash.data(),
                     std::min<int64_t>(static_cast<int64_t>(FPasswordHash.size()), 4));
  // Here the format codes get 16 bits each, so a code above 15 is kept whole, while the four-bit
  // fields written earlier hold only its low part: 22 becomes 6 there.
  stream.SetPosition(start + NoteFormatsOffset);
  AWriter.WriteUInt16(FFootNoteNumberingFormatCode);
  AWriter.WriteUInt16(FEndNoteNumberingFormatCode);
  stream.SetPosition(start + ProtectionOffset);
  AWriter.WriteUInt16(static_cast<uint16_t>((FEnforceProtection ? 0x08 : 0) |
                                            (ProtectionTypeToDopCode(FProtectionType) << 4) |
                                            (FDisplayBackgroundShape ? 0x80 : 0)));
  // The seeks above leave the position in the middle of the record; this puts it at the end, ready
  // for whatever the caller writes next.
  stream.SetPosition(start + Size);
}

} // namespace zendrel
