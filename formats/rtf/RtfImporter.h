// The RTF reader: it reads the bytes of a stream, scans keywords, control
// symbols, text, binary data and hexadecimal escapes, keeps the group stack
// and hands everything to the current destination, whose keyword handlers
// collect formatting in the input position. The importer then turns what
// was collected into paragraphs, runs and their formatting.
//
// A hostile file gets "Invalid RTF file" or "Unexpected end of file" rather
// than a crash, a hang or memory without bound: groups nest at most
// ReaderLimits::RtfGroupDepth deep (the group stack lives on the heap),
// keywords have at most RtfKeywordLength letters and parameters at most
// RtfParameterDigits digits. A parameter that does not
// fit 32 bits drops its keyword, as other out-of-range values do.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/ImportFieldHelper.h"
#include "formats/ImportManagerService.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/Types.h"

namespace zendrel {

class CodePageDecoder;
class Stream;
class TdxCharacterFormattingInfo;
class TdxCharacterProperties;
class TdxDocumentModel;
class TdxFrameProperties;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxMergedTableCellProperties;
class TdxMergedTableProperties;
class TdxMergedTableRowProperties;
class TdxParagraphFormattingInfo;
class TdxParagraphFrameFormattingBase;
class TdxParagraphProperties;
class TdxParagraphStyle;
class TdxPieceTable;
class TdxRichEditRtfDestinationBase;
class TdxRichEditRtfParserStateManager;
class TdxRichEditRtfPieceTableInfo;
class TdxRtfDocumentImporterOptions;
class TdxRtfDocumentProperties;
class TdxRtfFontInfo;
class TdxRtfInputPosition;
class TdxRtfListLevel;
class TdxRtfOldListLevelInfo;
class TdxRtfParagraphFormattingInfo;
class TdxRtfSectionFormattingInfo;
class TdxRtfTableReader;
class TdxSimpleParagraph;
class TdxTabFormattingInfo;
class TdxTabProperties;
class TdxTableCellProperties;
class TdxTableProperties;
class TdxTableRowProperties;
enum class TdxRtfFontType : uint8_t;

extern const ResourceString sdxRichEditExceptionInvalidRtfFile;
// The load warnings of a table that cannot be made sound: it is left out
// as a table, its text kept; a vertical merge with nothing to continue
// leaves an ordinary cell.
extern const ResourceString sdxRichEditRtfTableLeftOut;

// The list a paragraph style uses: an RTF list override number and a level.
struct TdxRtfNumberingListInfo {
  int32_t FRtfNumberingListIndex = -1;
  int32_t FListLevelIndex = 0;
};

class TdxRtfImporter : public TdxDocumentModelImporter {
public:
  TdxRtfImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxRtfImporter() override;

  TdxDocumentModel* DocumentModel() const;
  // Null when the importer was given none (or options of another format).
  TdxRtfDocumentImporterOptions* Options() const { return FRtfOptions; }
  TdxPieceTable* PieceTable() const;
  TdxRichEditRtfPieceTableInfo* PieceTableInfo() const;
  TdxRtfInputPosition& Position() const;
  TdxRtfTableReader& TableReader() const;
  // A continuing cell of the piece table's tables that does not lie exactly
  // under one whole cell of the row above taking part in a merge becomes an
  // ordinary cell; true when one below the first row did (the load warns).
  static bool CheckTablesCellMerging(TdxPieceTable& APieceTable);
  TdxRichEditRtfDestinationBase* Destination() const;
  // Makes ADestination current; the one it replaces lives until the
  // innermost group closes.
  void SetDestination(std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination);
  TdxRichEditRtfParserStateManager& StateManager() const { return *FStateManager; }
  TdxRtfDocumentProperties& DocumentProperties() const { return *FDocumentProperties; }
  int32_t BinCharCount() const { return FBinCharCount; }
  // The file ended with groups open: they are closing now.
  bool EndedEarly() const { return FEndedEarly; }
  // The fields whose result ran to the end of the file.
  TdxCutFields& CutFields() { return FCutFields; }
  // A count of 0 or less raises the invalid-value error for "BinCharCount".
  void SetBinCharCount(int32_t AValue);

  // "Invalid RTF file".
  [[noreturn]] void ThrowInvalidRtfFile();

  // Character entry points of the handlers.
  void ParseUnicodeChar(Char ACh);
  void ParseCharWithoutDecoding(Char ACh);
  void FlushDecoder();
  // The converter of a code page, one for the whole reading: each group's
  // text would otherwise open one of its own. Raises EEncodingError for a
  // code page the converters do not know.
  CodePageDecoder& TextDecoder(uint16_t ACodePage);
  // An unknown code page means the document's default one.
  void SetCodePage(int32_t ACodePage);
  // ACodePage when the reader decodes it, else the document's default one.
  uint16_t SupportedCodePage(int32_t ACodePage) const;
  void SetFont(const TdxRtfFontInfo& AFontInfo);
  // \loch, \hich or \dbch: the next font keyword names that associated
  // font, and the text that follows is in the code page of the one in use.
  void SetFontType(TdxRtfFontType AType);
  String GetUserNameById(int32_t AId) const;

  static void BinKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter);
  static void UnicodeKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter);
  static void HexCharHandler(TdxRtfImporter& AImporter, Char& ACh);
  static void OptionalGroupHandler(TdxRtfImporter& AImporter, Char& ACh);
  static void EscapedCharHandler(TdxRtfImporter& AImporter, Char& ACh);

  // ---- Formatting application ----
  // The model style of an RTF style number; 0 (or the given index for table
  // styles) when the style sheet did not define it.
  int32_t GetParagraphStyleIndex(int32_t ARtfIndex) const;
  int32_t GetCharacterStyleIndex(int32_t ARtfIndex) const;
  int32_t GetTableStyleIndex(int32_t ARtfIndex, int32_t AIndexForUnknown) const;

  // Each writes into the holder only the values that differ from the
  // parent's merged values, so that what equals the styles stays theirs.
  void ApplyCharacterProperties(TdxCharacterProperties& ACharacterProperties,
                                const TdxCharacterFormattingInfo& AInfo,
                                const TdxMergedCharacterProperties& AParent, bool AResetUse);
  void ApplyParagraphProperties(TdxParagraphProperties& AParagraphProperties,
                                const TdxParagraphFormattingInfo& AInfo,
                                const TdxMergedParagraphProperties& AParent, bool AResetUse);
  void ApplyParagraphProperties(TdxParagraphProperties& AParagraphProperties,
                                int32_t ARtfParentStyleIndex, TdxRtfParagraphFormattingInfo& AInfo);
  void ApplyLineSpacing(TdxRtfParagraphFormattingInfo& AInfo);
  // The holder keeps its values but uses exactly those that differ from
  // the parent's merged ones (borders, widths and positions compared as
  // whole values).
  void ApplyTableProperties(TdxTableProperties& ATableProperties,
                            const TdxMergedTableProperties& AParent);
  void ApplyTableRowProperties(TdxTableRowProperties& ARowProperties,
                               const TdxMergedTableRowProperties& AParent);
  void ApplyTableCellProperties(TdxTableCellProperties& ACellProperties,
                                const TdxMergedTableCellProperties& AParent);
  void ApplyTabs(TdxTabProperties& ATabProperties, int32_t ARtfParentStyleIndex,
                 const TdxTabFormattingInfo& ATabs);

  // ---- Styles and lists of the document's tables ----
  // RTF style numbers to model style indexes.
  std::map<int32_t, int32_t>& ParagraphStyleCollectionIndex() {
    return FParagraphStyleCollectionIndex;
  }
  std::map<int32_t, int32_t>& CharacterStyleCollectionIndex() {
    return FCharacterStyleCollectionIndex;
  }
  std::map<int32_t, int32_t>& TableStyleCollectionIndex() { return FTableStyleCollectionIndex; }
  // RTF paragraph style number to the RTF number of its linked character
  // style (the first entry stays) and of its next style (the last stays).
  std::map<int32_t, int32_t>& LinkParagraphStyleIndexToCharacterStyleIndex() {
    return FLinkParagraphStyleIndexToCharacterStyleIndex;
  }
  std::map<int32_t, int32_t>& NextParagraphStyleIndexTable() {
    return FNextParagraphStyleIndexTable;
  }
  std::map<TdxParagraphStyle*, TdxRtfNumberingListInfo>& ParagraphStyleListOverrideIndexMap() {
    return FParagraphStyleListOverrideIndexMap;
  }
  // RTF list override number (\ls) to model numbering list index.
  std::map<int32_t, int32_t>& ListOverrideIndexToNumberingListIndexMap() {
    return FListOverrideIndexToNumberingListIndexMap;
  }
  // Every list level read, whoever refers to it.
  std::vector<std::unique_ptr<TdxRtfListLevel>>& RtfLevels() { return FRtfLevels; }
  // Numbering list index to the old-style level that created a simple list.
  std::map<int32_t, std::unique_ptr<TdxRtfOldListLevelInfo>>& NumberingListToOldListLevelInfoMap() {
    return FNumberingListToOldListLevelInfoMap;
  }
  // The lists old-style bullets made, by a hash of their bullet: old-style
  // bullets of one kind share a list wherever they stand.
  struct TOldBulletList {
    // The texts, the character formatting of the bullet and its indent.
    std::unique_ptr<TdxRtfOldListLevelInfo> Bullet;
    int32_t ListIndex;
  };
  std::unordered_multimap<size_t, TOldBulletList>& OldBulletLists() { return FOldBulletLists; }
  // New merged values the caller owns: the character style of an RTF number
  // (or the paragraph style's character values over the character
  // style's), merged with the document defaults.
  std::unique_ptr<TdxMergedCharacterProperties>
  GetStyleMergedCharacterProperties(int32_t ARtfCharacterStyleIndex);
  std::unique_ptr<TdxMergedCharacterProperties>
  GetStyleMergedParagraphCharacterProperties(int32_t ARtfCharacterStyleIndex,
                                             int32_t ARtfParagraphStyleIndex);
  // Links and next styles once the style sheet has closed.
  void ApplyStyleLinks();
  // Paragraph styles take the lists their entries named.
  void LinkParagraphStylesWithNumberingLists();
  void AddNumberingListToParagraph(TdxSimpleParagraph* AParagraph, int32_t AListIndex,
                                   int32_t ALevelIndex);
  // A list of a kind the document capabilities forbid becomes one they
  // allow (simple to bullets, bullets to simple).
  void ConvertListToAllowedType(int32_t AListIndex);

  // A paragraph mark at the input position with the collected formatting.
  void InsertParagraph();
  // The last paragraph takes the collected formatting, its mark the
  // position's character formatting.
  void ApplyFormattingToLastParagraph();
  // A paragraph frame was applied: the completion checks the tables' frames.
  bool IsContainsParagraphFrame() const { return FIsContainsParagraphFrame; }
  // The holder takes the collected frame values; a run of equal frames
  // reuses the last one's item without a new lookup.
  void ApplyParagraphFrameFormatting(TdxFrameProperties& AProperties,
                                     const TdxParagraphFrameFormattingBase& AFrame);
  // The collected paragraph formatting goes to the paragraph at
  // AParagraphIndex, which the caller has in hand.
  void ApplyParagraphFormatting(TdxSimpleParagraph& AParagraph, int32_t AParagraphIndex,
                                bool ASectionBreak);
  // The section being read goes to the model's last section.
  void ApplySectionFormatting(bool ASkipNumbering);
  // A section mark at the input position opens a new section after it.
  void InsertSection();
  // The section formatting of the input position and the document's
  // defaults, made from the model's defaults on first use.
  TdxRtfSectionFormattingInfo& SectionFormattingInfo();
  TdxRtfSectionFormattingInfo& DefaultSectionProperties();

protected:
  void ImportCore(Stream& AStream) override;
  [[noreturn]] void ThrowInvalidFile() override;

private:
  class TByteReader;

  void ImportRtfStream(Stream& AStream);
  void CheckRtfSignature(Stream& AStream);
  // Answers the character after the keyword when the loop has to process
  // it, or -1.
  int32_t ParseRtfKeyword(TByteReader& AReader);
  // The bytes a keyword can take with its parameter and the character
  // after it: with this many in the buffer it is read straight from there.
  static constexpr size_t MaxBufferedKeyword =
      ReaderLimits::RtfKeywordLength + ReaderLimits::RtfParameterDigits + 4;
  int32_t ParseBufferedKeyword(TByteReader& AReader, const uint8_t* ABytes);
  // FKeyword with the parameter scanned (ten digits at most in AMagnitude);
  // one out of the 32-bit range drops the keyword.
  void TranslateScannedKeyword(bool ANegative, int32_t ADigits, int64_t AMagnitude);
  void TranslateKeyword(const std::string& AKeyword, int32_t AValue, bool AHasParameter);
  void TranslateControlChar(Char ACh);
  void ParseChar(uint8_t AByte);
  // AFirst and the ordinary text bytes that follow it in the reader's
  // buffer, with no fallback to skip; answers how many followed.
  size_t ParseText(TByteReader& AReader, uint8_t AFirst);
  void TakeText(const uint8_t* ABytes, size_t ACount);
  // A literal ";" where the destination separates entries by it.
  void ParseEntryEnd();
  void ParseHexChar(TByteReader& AReader, uint8_t AFirstDigit);
  void ParseBinChar(uint8_t AByte);
  void DecreaseSkipCount();
  // A high surrogate from "\u" waits for its low half in the next "\u";
  // anything else makes it U+FFFD.
  void FlushPendingSurrogate();
  void PushRtfState();
  bool PopRtfState();
  void EndFieldsTakenOver();

  void SetParagraphFormatting(TdxSimpleParagraph& AParagraph,
                              const TdxRtfParagraphFormattingInfo& AInfo);
  void ApplyFrameFormatting(TdxSimpleParagraph& AParagraph);
  // The paragraph a mark just inserted at the input position ends: its mark
  // run's own, found without looking the paragraph up by index.
  TdxSimpleParagraph& ParagraphEndedBy(int32_t AMarkRunIndex);
  // The paragraph joins the collected list at the collected level (a level
  // a list cannot hold means the first).
  void AddCollectedListToParagraph(TdxSimpleParagraph& AParagraph, bool ASectionBreak);
  // The paragraph gets frame values of its own from AFrame.
  void SetParagraphFrameFormatting(TdxSimpleParagraph& AParagraph,
                                   const TdxParagraphFrameFormattingBase& AFrame);

  TdxRtfDocumentImporterOptions* FRtfOptions;
  int32_t FBinCharCount = 0;
  bool FEndedEarly = false;
  TdxCutFields FCutFields;
  std::map<int32_t, int32_t> FCharacterStyleCollectionIndex;
  std::unique_ptr<TdxRtfDocumentProperties> FDocumentProperties;
  // Before the state manager: its destinations may still hand text over
  // while they go.
  std::vector<std::unique_ptr<CodePageDecoder>> FTextDecoders;
  std::string FKeyword;
  bool FIsContainsParagraphFrame = false;
  std::unique_ptr<TdxRtfParagraphFormattingInfo> FLastParagraphFormatting;
  int32_t FLastParagraphPropertiesCacheIndex = -1;
  int32_t FLastParagraphFrameFormattingCacheIndex = -1;
  int32_t FLastParagraphFramePropertiesCacheIndex = -1;
  int32_t FOptionalGroupLevel = MaxInt;
  std::map<int32_t, int32_t> FParagraphStyleCollectionIndex;
  int32_t FSkipCount = 0;
  Char FPendingHighSurrogate = 0;
  std::unique_ptr<TdxRichEditRtfParserStateManager> FStateManager;
  std::map<int32_t, int32_t> FTableStyleCollectionIndex;
  std::map<int32_t, int32_t> FLinkParagraphStyleIndexToCharacterStyleIndex;
  std::map<int32_t, int32_t> FNextParagraphStyleIndexTable;
  std::map<TdxParagraphStyle*, TdxRtfNumberingListInfo> FParagraphStyleListOverrideIndexMap;
  std::map<int32_t, int32_t> FListOverrideIndexToNumberingListIndexMap;
  std::vector<std::unique_ptr<TdxRtfListLevel>> FRtfLevels;
  std::map<int32_t, std::unique_ptr<TdxRtfOldListLevelInfo>> FNumberingListToOldListLevelInfoMap;
  std::unordered_multimap<size_t, TOldBulletList> FOldBulletLists;
};

// The earliest the reader's keyword tables are built: registering the
// format builds them, and a keyword given twice fails there.
void CreateRtfKeywordTables();

} // namespace zendrel
