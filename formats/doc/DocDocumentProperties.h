// The document properties record of a .doc file: facing pages, note
// defaults, the default tab width, hyphenation, statistics, view and zoom,
// typography and document protection.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/DateTime.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
enum class TdxDocumentProtectionType : uint8_t;
enum class TdxFootNotePosition : uint8_t;
enum class TdxRichEditLineNumberingRestart : uint8_t;

enum class TdxDocumentViewKind : uint8_t { NormalView, OutlineView, PageView };
enum class TdxAutoformatDocumentType : uint8_t { Normal, Letter, Email };

// The 310-byte typography block: flags, the two lengths and the characters
// that may not begin or end a line.
class TdxDocumentTypographyInfo {
public:
  static constexpr int32_t Size = 310;

  static std::unique_ptr<TdxDocumentTypographyInfo> FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;

  int16_t FFlags = 0;
  int16_t FFollowingPunctsLength = 0;
  int16_t FLeadingPunctsLength = 0;
  std::array<char16_t, 101> FFollowingPuncts{};
  std::array<char16_t, 51> FLeadingPuncts{};
};

class TdxDocDocumentProperties {
public:
  // The length Write produces.
  static constexpr int32_t Size = 616;

  // The record at AOffset of the table stream. A stream that ends inside the
  // typography block is "Invalid Doc file"; one that ends before the
  // protection word leaves the password hash, protection and background
  // settings at their defaults.
  static std::unique_ptr<TdxDocDocumentProperties> FromStream(BinaryReader& AReader,
                                                              int64_t AOffset);
  static std::unique_ptr<TdxDocDocumentProperties> CreateDefault();
  // The 616 bytes from the writer's position; leaves the writer at their end.
  void Write(BinaryWriter& AWriter) const;

  // 1601-01-01 00:00, the empty date.
  static TDateTime EmptyDate();
  // A zero value, a zero month or day and an impossible date or time all
  // read as the empty date.
  static TDateTime ReadDTTM(uint32_t AValue);
  // The empty date, and dates the record's years (1900 to 2411) cannot hold,
  // write 0.
  static uint32_t DTTMFromDateTime(TDateTime AValue);
  static void WriteDTTM(BinaryWriter& AWriter, TDateTime AValue);

  bool OnlyMacPics() const { return FFlags4 & 0x0100; }
  bool OnlyWinPics() const { return FFlags4 & 0x0200; }
  bool LabelDoc() const { return FFlags4 & 0x0400; }
  bool HyphCapitals() const { return FFlags4 & 0x0800; }
  bool AutoHyphen() const { return FFlags4 & 0x1000; }
  bool FormNoFields() const { return FFlags4 & 0x2000; }
  bool LinkStyles() const { return FFlags4 & 0x4000; }
  bool RevisionMarking() const { return FFlags4 & 0x8000; }
  bool Backup() const { return FFlags6 & 0x0001; }
  bool ExactWordsCount() const { return FFlags6 & 0x0002; }
  bool DisplayHiddenContent() const { return FFlags6 & 0x0004; }
  bool DisplayFieldResults() const { return FFlags6 & 0x0008; }
  bool LockAnnotations() const { return FFlags6 & 0x0010; }
  bool MirrorMargins() const { return FFlags6 & 0x0020; }
  bool TrueTypeFontsByDefault() const { return FFlags6 & 0x0080; }
  bool ProtectedFromEditing() const { return FFlags6 & 0x0200; }
  bool DisplayFormFieldsSelection() const { return FFlags6 & 0x0400; }
  bool ShowRevisionMarkings() const { return FFlags6 & 0x0800; }
  bool PrintRevisionMarkings() const { return FFlags6 & 0x1000; }
  bool LockRevisionMarkings() const { return FFlags6 & 0x4000; }
  bool ContainsEmbeddedFonts() const { return FFlags6 & 0x8000; }
  bool ShadeFormFields() const { return FFlags54 & 0x1000; }
  bool IncludeFootnotesAndEndnotesInWordCount() const { return FFlags54 & 0x8000; }

  std::vector<uint8_t> FPasswordHash;
  TdxDocumentProtectionType FProtectionType{};
  bool FEnforceProtection = false;
  int16_t FDefaultTabWidth = 0;
  bool FDifferentOddAndEvenPage = false;
  bool FDisplayBackgroundShape = false;
  bool FWidowControl = false;
  TdxFootNotePosition FFootNotePosition{};
  TdxRichEditLineNumberingRestart FFootNoteNumberingRestartType{};
  int32_t FFootnoteInitialNumber = 0;
  // The flag words at 4 and 6 and the endnote word's flag bits, each flag
  // held as its bit.
  uint16_t FFlags4 = 0;
  uint16_t FFlags6 = 0;
  uint16_t FFlags54 = 0;
  int16_t FHyphenationHotZone = 0;
  int16_t FHyphenationConsecutiveLimit = 0;
  TDateTime FDateCreated = 0;
  TDateTime FDateRevised = 0;
  TDateTime FDateLastPrinted = 0;
  uint16_t FRevisionNumber = 0;
  int32_t FTimeEdited = 0;
  int32_t FCharactersCount = 0;
  int32_t FWordsCount = 0;
  int32_t FParagraphsCount = 0;
  uint16_t FPagesCount = 0;
  TdxRichEditLineNumberingRestart FEndNoteNumberingRestartType{};
  int32_t FEndnoteInitialNumber = 0;
  TdxFootNotePosition FEndNotePosition{};
  // The note number formats (number format codes) of the first section,
  // which the file keeps beside the sections' own: other readers take them
  // from here.
  uint8_t FFootNoteNumberingFormatCode = 0;
  uint8_t FEndNoteNumberingFormatCode = 0;
  int32_t FLinesCount = 0;
  int32_t FWordsCountInNotes = 0;
  int32_t FCharactersCountInNotes = 0;
  uint16_t FPagesCountInNotes = 0;
  int32_t FParagraphsCountInNotes = 0;
  int32_t FLinesCountInNotes = 0;
  int32_t FDocumentProtectionPasswordKey = 0;
  TdxDocumentViewKind FViewKind = TdxDocumentViewKind::NormalView;
  uint16_t FZoomPercentage = 0;
  // Held as their bits of the view word: 0x3000 and 0x8000.
  uint16_t FZoomType = 0;
  uint16_t FGutterPosition = 0;
  TdxAutoformatDocumentType FDocumentType = TdxAutoformatDocumentType::Normal;
  std::unique_ptr<TdxDocumentTypographyInfo> FTypography =
      std::make_unique<TdxDocumentTypographyInfo>();
};

} // namespace zendrel
