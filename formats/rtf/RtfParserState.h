// What an RTF group changes and its closing brace undoes: the stack of
// groups with their destinations and saved input positions, the input
// position of each piece table being filled with the formatting collected so
// far, the per-group code page with its byte decoder, and the document-level
// tables that do not follow groups.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/model/InputPosition.h"
#include "formats/ImportInfos.h"
#include "formats/rtf/RtfFontTable.h"
#include "platform/core/Types.h"

namespace zendrel {

class CodePageDecoder;
class TdxCharacterFormattingBase;
class TdxField;
class TdxParagraphFrameFormattingBase;
class TdxPieceTable;
class TdxRichEditRtfDestinationBase;
class TdxRtfImporter;
class TdxRtfOldListLevelInfo;
class TdxRtfOldListLevelInfoCollection;
class TdxRtfParagraphFormattingInfo;
class TdxRtfSectionFormattingInfo;
class TdxRtfTableReader;

enum class TdxRichEditRtfParsingState : uint8_t { Normal, BinData, HexData };

// Which font the next font keyword names.
enum class TdxRtfFontType : uint8_t {
  Undefined,
  DoubleByteCharactersFont,
  LowAnsiCharactersFont,
  HighAnsiCharactersFont
};

// ---- Decoders ------------------------------------------------------------------

// CodePageDecoder::IsSupported, remembered for the last few code pages
// asked: every font switch and \plain asks again, and the answers never
// change.
bool RtfCodePageSupported(uint16_t ACodePage);

class TdxCharacterDecoder {
public:
  explicit TdxCharacterDecoder(uint16_t ACodePage) : FCodePage(ACodePage) {}
  virtual ~TdxCharacterDecoder() = default;

  uint16_t CodePage() const { return FCodePage; }
  virtual void ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) = 0;
  // Takes bytes of text in a row, as ProcessChar would one by one, and
  // answers how many it took: none when it first flushed a full buffer (the
  // flush may replace this decoder, so the caller asks for it again).
  virtual size_t TakeChars(TdxRtfImporter& AImporter, const uint8_t* ABytes, size_t ACount);
  // Hands what was collected to the importer's current destination.
  virtual void Flush(TdxRtfImporter& AImporter) = 0;

private:
  uint16_t FCodePage;
};

// Collects bytes and decodes them together, so that the bytes of one
// double-byte character written as two escapes make one character.
class TdxCodePageCharacterDecoder : public TdxCharacterDecoder {
public:
  static constexpr int32_t Capacity = 4096;

  explicit TdxCodePageCharacterDecoder(uint16_t ACodePage);
  ~TdxCodePageCharacterDecoder() override;

  void ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) override;
  size_t TakeChars(TdxRtfImporter& AImporter, const uint8_t* ABytes, size_t ACount) override;
  // The text goes as one string when the destination takes text, otherwise
  // character by character. The destination may replace this decoder while
  // it receives the text: nothing of the decoder is touched after delivery.
  void Flush(TdxRtfImporter& AImporter) override;

private:
  std::vector<uint8_t> FBytes;
};

// The code page of text in a symbol font, whose bytes are glyph numbers:
// byte b is kept as U+F000 + b, where symbol fonts map their glyphs.
constexpr uint16_t RtfSymbolCodePage = 42;

class TdxSymbolCharacterDecoder : public TdxCharacterDecoder {
public:
  TdxSymbolCharacterDecoder() : TdxCharacterDecoder(RtfSymbolCodePage) {}

  void ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) override;
  void Flush(TdxRtfImporter& AImporter) override;

private:
  String FText;
};

// Passes each byte on as the character of that value, undecoded.
class TdxEmptyCharacterDecoder : public TdxCodePageCharacterDecoder {
public:
  using TdxCodePageCharacterDecoder::TdxCodePageCharacterDecoder;
  void ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) override;
  size_t TakeChars(TdxRtfImporter& AImporter, const uint8_t* ABytes, size_t ACount) override {
    return TdxCharacterDecoder::TakeChars(AImporter, ABytes, ACount);
  }
  void Flush(TdxRtfImporter&) override {}
};

// ---- Formatting info -------------------------------------------------------------

// The part of the group state that destinations copy for themselves: code
// page with its decoder, Unicode skip count, deleted flag. Shared by a
// position and the snapshots taken of it.
class TdxRtfFormattingInfo {
public:
  explicit TdxRtfFormattingInfo(uint16_t ACodePage);
  ~TdxRtfFormattingInfo();

  uint16_t CodePage() const { return FCodePage; }
  // A different code page replaces the decoder (freeing the old one); the
  // same one keeps it with its collected bytes.
  void SetCodePage(uint16_t AValue);
  // Made for the code page when first asked for: most infos are copies made
  // for a group or a destination that never see text of their own.
  TdxCharacterDecoder* Decoder() const;
  // What the decoder collected goes to the importer's destination; nothing
  // without a decoder yet.
  void FlushDecoder(TdxRtfImporter& AImporter) const;
  // Installs another decoder and hands back the one it replaces.
  std::unique_ptr<TdxCharacterDecoder> SetDecoder(std::unique_ptr<TdxCharacterDecoder> AValue);
  bool Deleted() const { return FDeleted; }
  void SetDeleted(bool AValue) { FDeleted = AValue; }
  int32_t ParentStyleIndex() const { return FParentStyleIndex; }
  void SetParentStyleIndex(int32_t AValue) { FParentStyleIndex = AValue; }
  int32_t UnicodeCharacterByteCount() const { return FUnicodeCharacterByteCount; }
  // A negative count raises "Invalid RTF file".
  void SetUnicodeCharacterByteCount(TdxRtfImporter& AImporter, int32_t AValue);

  void CopyFrom(const TdxRtfFormattingInfo& ASource);
  // With a decoder of its own for the code page, empty.
  std::shared_ptr<TdxRtfFormattingInfo> Clone() const;
  // Becomes what Clone would give of ASource, decoder and all.
  void CloneFrom(const TdxRtfFormattingInfo& ASource);

private:
  uint16_t FCodePage;
  mutable std::unique_ptr<TdxCharacterDecoder> FDecoder;
  bool FDeleted = false;
  int32_t FParentStyleIndex = -1;
  int32_t FUnicodeCharacterByteCount = 1;
};

// ---- Fields ----------------------------------------------------------------------

// A field being read; its model field, once made, belongs to the piece
// table.
class TdxRtfFieldInfo {
public:
  TdxField* Field() const { return FField; }
  void SetField(TdxField* AValue) { FField = AValue; }
  bool FIsCodeView = false;
  bool FIsLock = false;
  bool FIsHyperlink = false;
  // A result part came: code after it goes before the code end mark, and
  // the result goes on after that code.
  bool FResultRead = false;
  // The file ended inside the result: the result is not the field's alone
  // (it may hold the rest of the document) and stays as ordinary text.
  bool FResultCut = false;
  // The number of groups open inside the field group: the field ends when
  // fewer are.
  int32_t FGroupDepth = 0;

private:
  TdxField* FField = nullptr;
};

// ---- Input position ----------------------------------------------------------------

class TdxRtfFontInfo;
class TdxRtfInputPositionState;

class TdxRtfInputPosition : public TdxInputPosition {
public:
  TdxRtfInputPosition(TdxPieceTable* APieceTable, TdxRtfImporter& AImporter);
  ~TdxRtfInputPosition() override;

  TdxPieceTable* PieceTable() const;

  const std::shared_ptr<TdxRtfFormattingInfo>& RtfFormattingInfo() const {
    return FRtfFormattingInfo;
  }
  void SetRtfFormattingInfo(std::shared_ptr<TdxRtfFormattingInfo> AValue) {
    FRtfFormattingInfo = std::move(AValue);
  }
  TdxRtfParagraphFormattingInfo& ParagraphFormattingInfo() const {
    return *FParagraphFormattingInfo;
  }
  // Copies AValue into the position's own info.
  void SetParagraphFormattingInfo(const TdxRtfParagraphFormattingInfo& AValue);
  // Null until a frame keyword is read.
  TdxParagraphFrameFormattingBase* ParagraphFrameFormattingInfo() const {
    return FParagraphFrameFormattingInfo.get();
  }
  void SetParagraphFrameFormattingInfo(std::unique_ptr<TdxParagraphFrameFormattingBase> AValue);
  // The frame the next frame keyword writes to, made on first use.
  TdxParagraphFrameFormattingBase& EnsureParagraphFrameFormattingInfo();

  TdxRtfFontType FontType() const { return FFontType; }
  void SetFontType(TdxRtfFontType AValue) { FFontType = AValue; }
  const String& DoubleByteCharactersFontName() const { return FDoubleByteCharactersFontName; }
  const String& LowAnsiCharactersFontName() const { return FLowAnsiCharactersFontName; }
  const String& HighAnsiCharactersFontName() const { return FHighAnsiCharactersFontName; }
  bool UseDoubleByteCharactersFontName() const { return FUseDoubleByteCharactersFontName; }
  bool UseLowAnsiCharactersFontName() const { return FUseLowAnsiCharactersFontName; }
  bool UseHighAnsiCharactersFontName() const { return FUseHighAnsiCharactersFontName; }
  bool UsesAssociatedFont() const {
    return FUseDoubleByteCharactersFontName || FUseLowAnsiCharactersFontName ||
           FUseHighAnsiCharactersFontName;
  }
  // The associated font in use for ACh's class (low ANSI, high ANSI or
  // double byte); null when that class takes the position's own font.
  const String* AssociatedFontNameFor(Char ACh) const;
  // The code page of the associated font of AType in use; 0 when none is.
  uint16_t AssociatedCodePage(TdxRtfFontType AType) const;
  void SetAssociatedCodePage(TdxRtfFontType AType, uint16_t ACodePage);
  int32_t TableStyleIndex() const { return FTableStyleIndex; }
  void SetTableStyleIndex(int32_t AValue) { FTableStyleIndex = AValue; }
  int32_t CurrentOldMultiLevelListIndex() const { return FCurrentOldMultiLevelListIndex; }
  int32_t CurrentOldSimpleListIndex() const { return FCurrentOldSimpleListIndex; }
  bool CurrentOldListSkipNumbering() const { return FCurrentOldListSkipNumbering; }
  // Both old-style list indexes; -2 after numbering was switched off.
  void SetCurrentOldListIndexes(int32_t AValue) {
    FCurrentOldMultiLevelListIndex = AValue;
    FCurrentOldSimpleListIndex = AValue;
  }
  void SetCurrentOldMultiLevelListIndex(int32_t AValue) { FCurrentOldMultiLevelListIndex = AValue; }
  void SetCurrentOldSimpleListIndex(int32_t AValue) { FCurrentOldSimpleListIndex = AValue; }
  bool CurrentOldSimpleList() const { return FCurrentOldSimpleList; }
  void SetCurrentOldSimpleList(bool AValue) { FCurrentOldSimpleList = AValue; }
  void SetCurrentOldListSkipNumbering(bool AValue) { FCurrentOldListSkipNumbering = AValue; }
  int32_t CurrentOldListLevelNumber() const { return FCurrentOldListLevelNumber; }
  // The old-style level being read; null until a numbering group needs one.
  TdxRtfOldListLevelInfo* OldListLevelInfo() const { return FOldListLevelInfo.get(); }
  void SetOldListLevelInfo(std::unique_ptr<TdxRtfOldListLevelInfo> AValue);
  // Made on first use.
  TdxRtfOldListLevelInfoCollection& OldListLevelInfoCollection();

  // Routes a font name by the pending font type.
  void SetFontName(const String& AName);
  void SetFont(const TdxRtfFontInfo& AFont);
  void ResetUseAssociatedProperties();
  void UpdateUseAssociatedProperties();

  // The section being read; made on first use by the section keywords.
  std::shared_ptr<TdxRtfSectionFormattingInfo>& SectionFormattingInfo() {
    return FSectionFormattingInfo;
  }

  // Saves the position into AState, made here the first time; a state
  // saved before keeps its objects and takes the values again, so that a
  // group costs no allocations.
  void SaveState(std::unique_ptr<TdxRtfInputPositionState>& AState) const;
  // Takes the saved formatting info itself and leaves the current one in
  // AState for its next save.
  void SetState(TdxRtfInputPositionState& AState);

private:
  std::shared_ptr<TdxRtfFormattingInfo> FRtfFormattingInfo;
  std::unique_ptr<TdxRtfParagraphFormattingInfo> FParagraphFormattingInfo;
  std::unique_ptr<TdxParagraphFrameFormattingBase> FParagraphFrameFormattingInfo;
  TdxRtfFontType FFontType = TdxRtfFontType::Undefined;
  String FDoubleByteCharactersFontName;
  String FLowAnsiCharactersFontName;
  String FHighAnsiCharactersFontName;
  bool FUseDoubleByteCharactersFontName = false;
  bool FUseLowAnsiCharactersFontName = false;
  bool FUseHighAnsiCharactersFontName = false;
  // By font type less one: double byte, low ANSI, high ANSI.
  std::array<uint16_t, 3> FAssociatedCodePages{};
  int32_t FTableStyleIndex = 0;
  int32_t FCurrentOldMultiLevelListIndex = -1;
  int32_t FCurrentOldSimpleListIndex = -1;
  bool FCurrentOldSimpleList = false;
  int32_t FCurrentOldListLevelNumber = 0;
  bool FCurrentOldListSkipNumbering = false;
  std::shared_ptr<TdxRtfSectionFormattingInfo> FSectionFormattingInfo;
  std::unique_ptr<TdxRtfOldListLevelInfo> FOldListLevelInfo;
  std::unique_ptr<TdxRtfOldListLevelInfoCollection> FOldListLevelInfoCollection;

  friend class TdxRtfInputPositionState;
};

// The snapshot a group saves at its opening brace: what the closing brace
// restores. The paragraph index, log position and field info do not follow
// groups and are not saved.
class TdxRtfInputPositionState {
public:
  explicit TdxRtfInputPositionState(const TdxRtfInputPosition& APosition);
  ~TdxRtfInputPositionState();

private:
  // The same values as a state made from APosition.
  void Assign(const TdxRtfInputPosition& APosition);
  // The values a position and its saved state hold alike (the old list
  // numbering, the table style and the associated fonts), from AFrom to ATo:
  // the one list of them for saving a group's state and restoring it.
  template <class TTo, class TFrom>
  static void CopyValues(TTo& ATo, const TFrom& AFrom) {
    ATo.FCurrentOldMultiLevelListIndex = AFrom.FCurrentOldMultiLevelListIndex;
    ATo.FCurrentOldSimpleListIndex = AFrom.FCurrentOldSimpleListIndex;
    ATo.FCurrentOldSimpleList = AFrom.FCurrentOldSimpleList;
    ATo.FCurrentOldListLevelNumber = AFrom.FCurrentOldListLevelNumber;
    ATo.FCurrentOldListSkipNumbering = AFrom.FCurrentOldListSkipNumbering;
    ATo.FOldListLevelInfo = AFrom.FOldListLevelInfo ? AFrom.FOldListLevelInfo->Clone() : nullptr;
    ATo.FTableStyleIndex = AFrom.FTableStyleIndex;
    ATo.FFontType = AFrom.FFontType;
    ATo.FDoubleByteCharactersFontName = AFrom.FDoubleByteCharactersFontName;
    ATo.FLowAnsiCharactersFontName = AFrom.FLowAnsiCharactersFontName;
    ATo.FHighAnsiCharactersFontName = AFrom.FHighAnsiCharactersFontName;
    ATo.FAssociatedCodePages = AFrom.FAssociatedCodePages;
  }

  std::unique_ptr<TdxCharacterFormattingBase> FCharacterFormatting;
  int32_t FCharacterStyleIndex;
  std::unique_ptr<TdxRtfParagraphFormattingInfo> FParagraphFormattingInfo;
  std::unique_ptr<TdxParagraphFrameFormattingBase> FParagraphFrameFormattingInfo;
  std::shared_ptr<TdxRtfFormattingInfo> FRtfFormattingInfo;
  int32_t FCurrentOldMultiLevelListIndex;
  int32_t FCurrentOldSimpleListIndex;
  bool FCurrentOldSimpleList;
  int32_t FCurrentOldListLevelNumber;
  bool FCurrentOldListSkipNumbering;
  std::unique_ptr<TdxRtfOldListLevelInfo> FOldListLevelInfo;
  int32_t FTableStyleIndex;
  TdxRtfFontType FFontType;
  String FDoubleByteCharactersFontName;
  String FLowAnsiCharactersFontName;
  String FHighAnsiCharactersFontName;
  std::array<uint16_t, 3> FAssociatedCodePages;

  friend class TdxRtfInputPosition;
};

// ---- Piece tables and groups -------------------------------------------------------

// What the reader keeps per piece table it fills: the input position, the
// fields being read, the table reader and the table styles rows and cells
// named for paragraphs.
class TdxRichEditRtfPieceTableInfo : public TdxImportPieceTableInfoBase {
public:
  TdxRichEditRtfPieceTableInfo(TdxRtfImporter& AImporter, TdxPieceTable* APieceTable);
  ~TdxRichEditRtfPieceTableInfo() override;

  TdxPieceTable* PieceTable() const;
  TdxRtfInputPosition& Position() const { return *FPosition; }
  std::vector<std::unique_ptr<TdxRtfFieldInfo>>& Fields() { return FFields; }
  TdxRtfTableReader& TableReader() const { return *FTableReader; }
  std::map<int32_t, int32_t>& ParagraphTableStyles() { return FParagraphTableStyles; }

private:
  std::unique_ptr<TdxRtfInputPosition> FPosition;
  std::vector<std::unique_ptr<TdxRtfFieldInfo>> FFields;
  std::unique_ptr<TdxRtfTableReader> FTableReader;
  std::map<int32_t, int32_t> FParagraphTableStyles;
};

class TdxRichEditRtfParserStateItem {
public:
  TdxRichEditRtfParserStateItem(std::unique_ptr<TdxRtfInputPositionState> AInputPositionState,
                                std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination);
  ~TdxRichEditRtfParserStateItem();

  std::unique_ptr<TdxRtfInputPositionState> FInputPositionState;
  std::unique_ptr<TdxRichEditRtfDestinationBase> FDestination;
  // Destinations a handler replaced while this group was the innermost:
  // freed with the group, so that memory does not grow with the number of
  // groups a document has.
  std::vector<std::unique_ptr<TdxRichEditRtfDestinationBase>> FReplacedDestinations;
};

class TdxRichEditRtfParserStateManager {
public:
  explicit TdxRichEditRtfParserStateManager(TdxRtfImporter& AImporter);
  ~TdxRichEditRtfParserStateManager();

  // One piece-table info for the main piece table, the default destination
  // and the outermost group's state item, which saves no position.
  void Initialize();
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateDefaultDestination();

  TdxRichEditRtfDestinationBase* Destination() const { return FDestination.get(); }
  // Makes ADestination current; the replaced one lives until the innermost
  // group closes.
  void SetDestination(std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination);
  TdxRichEditRtfParsingState ParsingState() const { return FParsingState; }
  void SetParsingState(TdxRichEditRtfParsingState AValue) { FParsingState = AValue; }
  TdxRichEditRtfPieceTableInfo* PieceTableInfo() const { return FPieceTables.back(); }
  int32_t StateCount() const { return static_cast<int32_t>(FStates.size()); }
  // The destinations alive: the current one, those the open groups saved
  // and those handlers replaced.
  int32_t HeldDestinationCount() const;

  void PushState();
  // Answers the nested group's destination, which the caller frees after
  // its last hook.
  std::unique_ptr<TdxRichEditRtfDestinationBase> PopState();

private:
  void ChangeDestination(std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination,
                         bool AReplaceInfo);
  void PushPieceTableInfo(TdxRichEditRtfPieceTableInfo* AInfo);
  void PopPieceTableInfo();

  TdxRtfImporter& FImporter;
  std::unique_ptr<TdxRichEditRtfDestinationBase> FDestination;
  // The destination reading starts with, which the outermost group's
  // closing brace makes current again.
  TdxRichEditRtfDestinationBase* FInitialDestination = nullptr;
  std::vector<std::unique_ptr<TdxRichEditRtfDestinationBase>> FSuperfluousDestinations;
  TdxRichEditRtfParsingState FParsingState = TdxRichEditRtfParsingState::Normal;
  // The same info stands once per group level that writes to its piece
  // table; the counts say when the last of them goes.
  std::vector<TdxRichEditRtfPieceTableInfo*> FPieceTables;
  std::map<TdxRichEditRtfPieceTableInfo*, int32_t> FPieceTableCounts;
  std::vector<std::unique_ptr<TdxRichEditRtfParserStateItem>> FStates;
  // Items of closed groups, for the next ones to open (no more than the
  // deepest nesting read).
  std::vector<std::unique_ptr<TdxRichEditRtfParserStateItem>> FSpareStates;
};

// ---- Document ----------------------------------------------------------------------

class TdxRtfNumberingList;
class TdxRtfNumberingListOverride;

class TdxRtfDocumentProperties {
public:
  explicit TdxRtfDocumentProperties(uint16_t ADefaultCodePage);
  ~TdxRtfDocumentProperties();

  // The list tables in document order; a conversion runs each time both
  // groups have closed since the last one.
  std::vector<std::unique_ptr<TdxRtfNumberingList>>& ListTable() { return FListTable; }
  std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& ListOverrideTable() {
    return FListOverrideTable;
  }
  bool FListTableComplete = false;
  bool FListOverrideTableComplete = false;

  TdxRtfColorCollection& Colors() { return FColors; }
  TdxRtfFontInfoCollection& Fonts() { return FFonts; }
  uint16_t DefaultCodePage() const { return FDefaultCodePage; }
  void SetDefaultCodePage(uint16_t AValue) { FDefaultCodePage = AValue; }
  int32_t DefaultFontNumber() const { return FDefaultFontNumber; }
  void SetDefaultFontNumber(int32_t AValue) { FDefaultFontNumber = AValue; }
  std::vector<String>& UserNames() { return FUserNames; }
  // The document's default section formatting; made on first use.
  std::shared_ptr<TdxRtfSectionFormattingInfo>& DefaultSectionProperties() {
    return FDefaultSectionProperties;
  }

private:
  TdxRtfColorCollection FColors;
  uint16_t FDefaultCodePage;
  int32_t FDefaultFontNumber = 0;
  TdxRtfFontInfoCollection FFonts;
  std::vector<String> FUserNames;
  std::shared_ptr<TdxRtfSectionFormattingInfo> FDefaultSectionProperties;
  std::vector<std::unique_ptr<TdxRtfNumberingList>> FListTable;
  std::vector<std::unique_ptr<TdxRtfNumberingListOverride>> FListOverrideTable;
};

} // namespace zendrel
