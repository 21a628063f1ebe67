#include "formats/rtf/RtfImporter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/Field.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfListTable.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPictureDestination.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfShapeDestination.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "formats/rtf/RtfTableStyleDestination.h"
#include "platform/core/Digits.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/io/Stream.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Encoding.h"

namespace zendrel {

const ResourceString sdxRichEditExceptionInvalidRtfFile{"sdxRichEditExceptionInvalidRtfFile",
                                                        u"Invalid RTF file"};
const ResourceString sdxRichEditRtfFileEndedEarly{
    "sdxRichEditRtfFileEndedEarly",
    u"The file ended early and may be incomplete: what it held up to there was loaded."};
const ResourceString sdxRichEditRtfTableLeftOut{
    "sdxRichEditRtfTableLeftOut",
    u"A table could not be read and was left out: its text is kept as ordinary paragraphs."};

// Reads the stream through a buffer of its own, one byte at a time for the
// scanner; the position it reports is that of the next byte.
class TdxRtfImporter::TByteReader {
public:
  explicit TByteReader(Stream& AStream) : FStream(AStream) {}

  // False at the end of the stream.
  bool Read(uint8_t& AByte) {
    // The buffer is refilled only when it is used up, so a pointer from TakeText or Available
    // holds until a later Read has to fill it again.
    if (FNext == FEnd && !Fill())
      return false;
    AByte = FBuffer[FNext++];
    return true;
  }
  // The byte, or 0 when none can be read.
  uint8_t ReadOrZero() {
    uint8_t b = 0;
    Read(b);
    return b;
  }
  // The bytes from the next one on that are ordinary text, up to the end of
  // the buffer; they count as read.
  size_t TakeText(const uint8_t*& AStart) {
    // No refill happens here: a run that crosses the end of the buffer comes in two parts, and the
    // count is 0 when the next byte is a special one or the buffer is used up.
    size_t end = FNext;
    while (end < FEnd && IsTextByte(FBuffer[end]))
      ++end;
    AStart = FBuffer.data() + FNext;
    const size_t count = end - FNext;
    FNext = end;
    return count;
  }
  // The bytes from the next one on that the buffer holds, unread.
  size_t Available(const uint8_t*& AStart) const {
    AStart = FBuffer.data() + FNext;
    return FEnd - FNext;
  }
  // ACount of the available bytes count as read.
  void Skip(size_t ACount) { FNext += ACount; }
  // FStreamPosition counts whole fills, so the unread rest is taken off: after a first fill of
  // 65536 bytes with 10 of them read, 65536 - 65526 gives 10.
  int64_t Position() const { return FStreamPosition - static_cast<int64_t>(FEnd - FNext); }
  // Nothing more is read: what follows the outermost group is ignored.
  void MoveToEnd() {
    // Both steps are needed: the first drops what the buffer still holds, the second keeps Fill
    // from going back to the stream.
    FNext = FEnd;
    FAtEnd = true;
  }

private:
  // None of the bytes the scanner treats apart: a keyword's backslash, the
  // braces, line ends (dropped) and the semicolon that ends a table entry.
  static bool IsTextByte(uint8_t AByte) {
    static constexpr std::array<bool, 256> Table = [] {
      std::array<bool, 256> table{};
      table.fill(true);
      for (const uint8_t special : {'\\', '{', '}', '\r', '\n', ';'})
        table[special] = false;
      return table;
    }();
    return Table[AByte];
  }

  // Overwrites the buffer from its start. A short read is fine, as FEnd follows the count that
  // came; a count of 0 or less is remembered, and the stream is not asked again.
  bool Fill() {
    if (FAtEnd)
      return false;
    const int64_t read = FStream.Read(FBuffer.data(), static_cast<int64_t>(FBuffer.size()));
    if (read <= 0) {
      FAtEnd = true;
      return false;
    }
    FStreamPosition += read;
    FNext = 0;
    FEnd = static_cast<size_t>(read);
    return true;
  }

  Stream& FStream;
  std::array<uint8_t, 65536> FBuffer{};
  size_t FNext = 0;
  size_t FEnd = 0;
  int64_t FStreamPosition = 0;
  bool FAtEnd = false;
};

namespace {

bool IsLetter(uint8_t AByte) {
  return (AByte >= 'a' && AByte <= 'z') || (AByte >= 'A' && AByte <= 'Z');
}

bool IsDigit(uint8_t AByte) {
  return AByte >= '0' && AByte <= '9';
}

// A letter past 'f' counts on from 15, and any other character as 0, as
// the files other writers made are read.
int32_t HexDigitToInt(uint8_t AByte) {
  return std::max(DigitValue(AByte, 36), 0);
}

// The reader's default code page: the system's 8-bit one, 1252 when that
// is a Unicode encoding.
uint16_t DefaultReaderCodePage() {
  const uint16_t codePage = TdxDocumentImporterOptions::DefaultAnsiEncoding().CodePage();
  switch (codePage) {
  case CodePageUTF7:
  case CodePageUTF8:
  case CodePageUTF16:
  case CodePageUTF16BigEndian:
    return CodePageWindows1252;
  default:
    // A system code page the decoder cannot handle also falls back to 1252, so the document's
    // default starts out as one that can be decoded.
    return CodePageDecoder::IsSupported(codePage) ? codePage : CodePageWindows1252;
  }
}

} // namespace

// The cast leaves FRtfOptions null for missing options and for those of another format, so users
// of Options() have to test it.
TdxRtfImporter::TdxRtfImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions)
    : TdxDocumentModelImporter(ADocumentModel, AOptions),
      FRtfOptions(dynamic_cast<TdxRtfDocumentImporterOptions*>(AOptions)),
      FDocumentProperties(std::make_unique<TdxRtfDocumentProperties>(DefaultReaderCodePage())) {
  SetUpdateFields(true);
  FKeyword.reserve(ReaderLimits::RtfKeywordLength);
  // RTF style 0 stands for model style 0 from the start, so paragraphs resolve it even when the
  // file has no style sheet.
  FParagraphStyleCollectionIndex.emplace(0, 0);
}

// Defined here, where the types the members own are complete; the header only declares most of
// them.
TdxRtfImporter::~TdxRtfImporter() = default;

TdxDocumentModel* TdxRtfImporter::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(TdxDocumentModelImporter::DocumentModel());
}

TdxPieceTable* TdxRtfImporter::PieceTable() const {
  return PieceTableInfo()->PieceTable();
}

// PieceTable, Position and TableReader come through here, so they can be used only once ImportCore
// has created the state manager, and what they answer follows the group being read.
TdxRichEditRtfPieceTableInfo* TdxRtfImporter::PieceTableInfo() const {
  return FStateManager->PieceTableInfo();
}

TdxRtfInputPosition& TdxRtfImporter::Position() const {
  return PieceTableInfo()->Position();
}

TdxRtfTableReader& TdxRtfImporter::TableReader() const {
  return PieceTableInfo()->TableReader();
}

TdxRichEditRtfDestinationBase* TdxRtfImporter::Destination() const {
  return FStateManager->Destination();
}

void TdxRtfImporter::SetDestination(std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination) {
  FStateManager->SetDestination(std::move(ADestination));
}

void TdxRtfImporter::SetBinCharCount(int32_t AValue) {
  if (AValue <= 0)
    RaiseInvalidArgumentInt(u"BinCharCount", AValue);
  FBinCharCount = AValue;
}

void TdxRtfImporter::ThrowInvalidRtfFile() {
  throw EdxRichEditArgumentException(GetResString(sdxRichEditExceptionInvalidRtfFile));
}

void TdxRtfImporter::ThrowInvalidFile() {
  ThrowInvalidRtfFile();
}

// ---- Import --------------------------------------------------------------------

void TdxRtfImporter::ImportCore(Stream& AStream) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginSetContent();
  // Set up before any reading, so that BeginSetContent gets its matching end when the scope is
  // left. The options are looked up at that time; updateOptions stays alive through the
  // EndSetContent call, which gets only its raw pointer, null when there are none.
  ScopeClose endSetContent([this, model] {
    TdxRtfDocumentImporterOptions* options = Options();
    std::unique_ptr<TdxFieldUpdateOnLoadOptions> updateOptions =
        options && options->UpdateField() ? options->UpdateField()->GetNativeOptions() : nullptr;
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, UpdateFields(),
                         options && options->PasteFromIE(), updateOptions.get(), [this, model] {
                           // The load says already that the file ended early.
                           FCutFields.Drop(*model);
                         });
  });
  FStateManager = std::make_unique<TdxRichEditRtfParserStateManager>(*this);
  FStateManager->Initialize();
  ImportRtfStream(AStream);
}

// Reads from the very start of the stream, wherever it stood, and goes back by what it read, so
// that the byte reader begins at the opening brace. Fewer than five bytes fail like a wrong
// signature.
void TdxRtfImporter::CheckRtfSignature(Stream& AStream) {
  AStream.SetPosition(0);
  std::array<uint8_t, 5> bytes{};
  const int64_t read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (read > 0)
    AStream.Seek(-read, SeekOrigin::Current);
  static constexpr std::array<uint8_t, 5> Signature{'{', '\\', 'r', 't', 'f'};
  if (read != 5 || bytes != Signature)
    ThrowInvalidRtfFile();
}

void TdxRtfImporter::ImportRtfStream(Stream& AStream) {
  TdxDocumentModel* model = DocumentModel();
  model->DefaultCharacterProperties()->SetFontName(u"Times New Roman");
  // The size is given doubled: 24 means 12 points.
  model->DefaultCharacterProperties()->SetDoubleFontSize(24);
  CheckRtfSignature(AStream);
  TByteReader reader(AStream);
  // Takes the signature's opening brace without pushing a state: the one Initialize set up stands
  // for the outermost group.
  reader.ReadOrZero();
  // The byte that ended a keyword and still has to be processed, or -1. In "\b{" the brace comes
  // back from ParseRtfKeyword and opens its group on the next turn.
  int32_t pending = -1;
  uint32_t count = 0;
  for (;;) {
    uint8_t ch;
    if (pending >= 0) {
      ch = static_cast<uint8_t>(pending);
      pending = -1;
    } else if (!reader.Read(ch)) {
      break;
    }
    uint32_t counted = count + 1;
    // Tested before the character is looked at, because braces and backslashes inside binary data
    // are plain data. A pending byte that ended "\bin3" without a space is the first of the three.
    if (FStateManager->ParsingState() == TdxRichEditRtfParsingState::BinData) {
      count = counted;
      ParseBinChar(ch);
      continue;
    }
    switch (ch) {
    case '\\':
      pending = ParseRtfKeyword(reader);
      break;
    case '{':
      // Bytes the decoder still holds belong to the group being left, so they go out before the
      // state changes; the closing brace needs the same.
      FlushDecoder();
      PushRtfState();
      break;
    case '}':
      FlushDecoder();
      if (PopRtfState())
        reader.MoveToEnd();
      break;
    case '\r':
    case '\n':
      break;
    default:
      // The order matters. A hexadecimal digit is taken before anything else. Bytes go one at a
      // time while a fallback is being skipped or a surrogate waits, since ParseText looks at
      // neither. A ";" that separates no entries is ordinary text and reaches ParseText as its
      // first byte.
      if (FStateManager->ParsingState() == TdxRichEditRtfParsingState::HexData)
        ParseHexChar(reader, ch);
      else if (ch == ';' && Destination()->SeparatesEntriesBySemicolon())
        ParseEntryEnd();
      else if (FSkipCount != 0 || FPendingHighSurrogate != 0)
        ParseChar(ch);
      else
        counted += static_cast<uint32_t>(ParseText(reader, ch));
      break;
    }
    // A text run can add thousands at once, so the quotients are compared instead of testing for a
    // multiple: from 1000 to 1030 they go from 0 to 1 and progress is reported.
    if (counted / 1024 != count / 1024)
      ProgressIndication()->SetProgress(
          static_cast<int32_t>(std::min<int64_t>(reader.Position(), MaxInt)));
    // Between two characters no model edit is under way: what the load's
    // history kept of the edits so far can go.
    if (counted / 16384 != count / 16384)
      model->ReleaseSetContentHistoryItems();
    count = counted;
  }
  // A file cut short (inside its groups, a keyword, binary data or a
  // picture) keeps what it holds, and the user hears that it ended early.
  if (FStateManager->StateCount() > 0 || FBinCharCount != 0) {
    model->InternalAPI()->AddLoadWarning(GetResString(sdxRichEditRtfFileEndedEarly));
    // Set before the groups are closed below, so that destinations asking EndedEarly while they
    // close get the right answer.
    FEndedEarly = true;
  }
  // An unfinished "\bin" or hexadecimal escape ends here, before the closing braces the file lacks
  // are made up for.
  FBinCharCount = 0;
  FStateManager->SetParsingState(TdxRichEditRtfParsingState::Normal);
  while (FStateManager->StateCount() > 0) {
    FlushDecoder();
    PopRtfState();
  }
  // With every group closed the default destination has to be the current one; it alone can finish
  // the main piece table.
  auto destination = dynamic_cast<TdxDefaultDestination*>(Destination());
  if (!destination)
    RaiseInternalError();
  destination->FinalizePieceTableCreation();
}

// Called with the backslash already read. The path below, byte by byte, serves keywords near the
// end of the buffer; it and ParseBufferedKeyword have to accept the same input and answer alike,
// so a change to one belongs in both.
int32_t TdxRtfImporter::ParseRtfKeyword(TByteReader& AReader) {
  const uint8_t* buffered = nullptr;
  if (AReader.Available(buffered) >= MaxBufferedKeyword && IsLetter(buffered[0]))
    return ParseBufferedKeyword(AReader, buffered);
  uint8_t ch;
  if (!AReader.Read(ch))
    return -1;
  if (!IsLetter(ch)) {
    // The decoder is not flushed here: two escapes can be the two bytes of one character, as
    // "\'82\'a0" in code page 932. Handlers that need a flush do it themselves. A control symbol
    // has no delimiter either, so a space after it is text.
    TranslateControlChar(static_cast<Char>(ch));
    return -1;
  }
  FlushDecoder();
  FKeyword.clear();
  bool atEnd = false;
  while (IsLetter(ch)) {
    // Tested before the letter is added: a keyword of exactly the greatest length passes, and one
    // more letter fails.
    if (FKeyword.size() >= static_cast<size_t>(ReaderLimits::RtfKeywordLength))
      ThrowInvalidRtfFile();
    FKeyword += static_cast<char>(ch);
    if (!AReader.Read(ch)) {
      atEnd = true;
      break;
    }
  }
  bool negative = false;
  if (!atEnd && ch == '-') {
    if (!AReader.Read(ch))
      atEnd = true;
    // A minus without digits is dropped.
    negative = !atEnd && IsDigit(ch);
  }
  int32_t digits = 0;
  // Ten digits are exact in 64 bits; more cannot fit 32.
  int64_t magnitude = 0;
  while (!atEnd && IsDigit(ch)) {
    if (++digits > ReaderLimits::RtfParameterDigits)
      ThrowInvalidRtfFile();
    if (digits <= 10)
      magnitude = magnitude * 10 + (ch - '0');
    if (!AReader.Read(ch))
      atEnd = true;
  }
  // The keyword takes effect before the character after it is handed back, so that character is
  // already read under the new formatting or parsing state.
  TranslateScannedKeyword(negative, digits, magnitude);
  // The end of the stream ends the keyword: no character follows it.
  if (atEnd || ch == ' ')
    return -1;
  return ch;
}

// As ParseRtfKeyword, over bytes the buffer holds: the longest keyword the
// scanner takes, its parameter and the character after them fit.
int32_t TdxRtfImporter::ParseBufferedKeyword(TByteReader& AReader, const uint8_t* ABytes) {
  // No bounds are tested below because the caller made sure of MaxBufferedKeyword bytes: the
  // letters, a minus, the digits and the character after them need two more than both limits
  // together, and four are allowed for.
  FlushDecoder();
  size_t at = 0;
  while (IsLetter(ABytes[at])) {
    if (at >= static_cast<size_t>(ReaderLimits::RtfKeywordLength))
      ThrowInvalidRtfFile();
    ++at;
  }
  FKeyword.assign(reinterpret_cast<const char*>(ABytes), at);
  uint8_t ch = ABytes[at++];
  bool negative = false;
  if (ch == '-') {
    ch = ABytes[at++];
    negative = IsDigit(ch);
  }
  int32_t digits = 0;
  int64_t magnitude = 0;
  while (IsDigit(ch)) {
    if (++digits > ReaderLimits::RtfParameterDigits)
      ThrowInvalidRtfFile();
    if (digits <= 10)
      magnitude = magnitude * 10 + (ch - '0');
    ch = ABytes[at++];
  }
  // The character that ended the keyword counts as read too: it is either a delimiting space,
  // which is dropped, or handed back to the loop.
  AReader.Skip(at);
  TranslateScannedKeyword(negative, digits, magnitude);
  return ch == ' ' ? -1 : ch;
}

void TdxRtfImporter::TranslateScannedKeyword(bool ANegative, int32_t ADigits, int64_t AMagnitude) {
  const bool hasParameter = ADigits > 0;
  // Widened before the sign changes, as -MinInt does not fit 32 bits. So "\li-2147483648" is
  // accepted while "\li2147483648" is dropped.
  const int64_t limit = ANegative ? -int64_t(MinInt) : int64_t(MaxInt);
  // More than ten digits are out of range whatever their value, leading zeros included, since the
  // scan stopped adding them up after the tenth.
  const bool inRange = !hasParameter || (ADigits <= 10 && AMagnitude <= limit);
  const int32_t value = inRange ? static_cast<int32_t>(ANegative ? -AMagnitude : AMagnitude) : 0;
  if (inRange)
    TranslateKeyword(FKeyword, value, hasParameter);
  else if (FSkipCount != 0)
    DecreaseSkipCount();
}

void TdxRtfImporter::TranslateKeyword(const std::string& AKeyword, int32_t AValue,
                                      bool AHasParameter) {
  // A keyword counts as one fallback character. "\bin" has to get through all the same, or its
  // data would be read as RTF; the count goes down once the data has ended.
  if (FSkipCount != 0 && AKeyword != "bin") {
    DecreaseSkipCount();
    return;
  }
  // "\uc" between the halves of a pair (as "\uc0\u55349\uc1\u56390?")
  // writes no text: the pair stays whole.
  if (FPendingHighSurrogate != 0 && FSkipCount == 0 && AKeyword != "u" && AKeyword != "uc")
    FlushPendingSurrogate();
  // Decides what "\*" announced. A keyword the destination knows clears the level, so the group is
  // read normally; an unknown one turns the group over to a skip destination. What a skip
  // destination accepts does not clear the level, so the skipping goes on.
  if (Destination()->ProcessKeyword(AKeyword, AValue, AHasParameter)) {
    if (!RememberedCast<TdxSkipDestination>(Destination()))
      FOptionalGroupLevel = MaxInt;
  } else if (FOptionalGroupLevel != MaxInt) {
    SetDestination(std::make_unique<TdxSkipDestination>(*this));
  }
}

void TdxRtfImporter::TranslateControlChar(Char ACh) {
  // The quote is let through while skipping because its two digits must be consumed as well;
  // ParseChar then counts the whole escape as one.
  if (FSkipCount != 0 && ACh != u'\'') {
    DecreaseSkipCount();
    return;
  }
  // A hexadecimal escape counted as the fallback of a "\u" keeps the pair.
  if (FPendingHighSurrogate != 0 && FSkipCount == 0)
    FlushPendingSurrogate();
  Destination()->ProcessControlChar(ACh);
}

void TdxRtfImporter::ParseChar(uint8_t AByte) {
  if (FSkipCount != 0) {
    DecreaseSkipCount();
    return;
  }
  if (FPendingHighSurrogate != 0)
    FlushPendingSurrogate();
  Position().RtfFormattingInfo()->Decoder()->ProcessChar(*this, AByte);
}

// AFirst has already left the buffer, so it is handed over by itself, ahead of the run that
// follows it.
size_t TdxRtfImporter::ParseText(TByteReader& AReader, uint8_t AFirst) {
  TakeText(&AFirst, 1);
  const uint8_t* bytes = nullptr;
  const size_t count = AReader.TakeText(bytes);
  TakeText(bytes, count);
  return count;
}

void TdxRtfImporter::TakeText(const uint8_t* ABytes, size_t ACount) {
  // TakeChars may take fewer bytes than offered, so the rest is offered again, with the decoder
  // looked up anew each time.
  for (size_t done = 0; done < ACount;)
    done +=
        Position().RtfFormattingInfo()->Decoder()->TakeChars(*this, ABytes + done, ACount - done);
}

void TdxRtfImporter::ParseEntryEnd() {
  if (FSkipCount != 0) {
    DecreaseSkipCount();
    return;
  }
  // The entry's last characters have to reach the destination before it is told that the entry
  // ended.
  FlushDecoder();
  Destination()->ProcessEntryEnd();
}

// Turns "\'e9" into 14 * 16 + 9 = 233. Only the low eight bits are kept: in "\'g1" the g counts as
// 16, and 257 becomes 1. When the stream ends after the first digit, the second counts as 0.
void TdxRtfImporter::ParseHexChar(TByteReader& AReader, uint8_t AFirstDigit) {
  const int32_t high = HexDigitToInt(AFirstDigit);
  const int32_t low = HexDigitToInt(AReader.ReadOrZero());
  FStateManager->SetParsingState(TdxRichEditRtfParsingState::Normal);
  ParseChar(static_cast<uint8_t>((high * 16 + low) & 0xFF));
}

// The byte goes to the destination undecoded. With "\bin3" the third byte brings the count to 0,
// which ends the binary state and counts the whole block as one fallback character.
void TdxRtfImporter::ParseBinChar(uint8_t AByte) {
  Destination()->ProcessBinChar(static_cast<Char>(AByte));
  --FBinCharCount;
  if (FBinCharCount <= 0) {
    FStateManager->SetParsingState(TdxRichEditRtfParsingState::Normal);
    DecreaseSkipCount();
  }
}

void TdxRtfImporter::ParseCharWithoutDecoding(Char ACh) {
  FlushDecoder();
  if (FSkipCount == 0)
    Destination()->ProcessChar(ACh);
  DecreaseSkipCount();
}

void TdxRtfImporter::ParseUnicodeChar(Char ACh) {
  FlushDecoder();
  const bool high = ACh >= 0xD800 && ACh <= 0xDBFF;
  const bool low = ACh >= 0xDC00 && ACh <= 0xDFFF;
  if (FPendingHighSurrogate != 0 && low) {
    Destination()->ProcessChar(FPendingHighSurrogate);
    FPendingHighSurrogate = 0;
    Destination()->ProcessChar(ACh);
  } else {
    FlushPendingSurrogate();
    if (high)
      FPendingHighSurrogate = ACh;
    else
      Destination()->ProcessChar(low ? Char(0xFFFD) : ACh);
  }
  FSkipCount = Position().RtfFormattingInfo()->UnicodeCharacterByteCount();
}

void TdxRtfImporter::FlushPendingSurrogate() {
  if (FPendingHighSurrogate == 0)
    return;
  // Cleared before the character is sent, so that nothing called from there finds it still
  // waiting.
  FPendingHighSurrogate = 0;
  Destination()->ProcessChar(Char(0xFFFD));
}

void TdxRtfImporter::FlushDecoder() {
  Position().RtfFormattingInfo()->FlushDecoder(*this);
}

// The reference stays good when other code pages are added, since the vector holds pointers and
// not the decoders themselves.
CodePageDecoder& TdxRtfImporter::TextDecoder(uint16_t ACodePage) {
  for (const std::unique_ptr<CodePageDecoder>& decoder : FTextDecoders)
    if (decoder->CodePage() == ACodePage)
      return *decoder;
  return *FTextDecoders.emplace_back(std::make_unique<CodePageDecoder>(ACodePage));
}

// Stops at 0, so callers need not test whether anything is being skipped.
void TdxRtfImporter::DecreaseSkipCount() {
  FSkipCount = std::max(0, FSkipCount - 1);
}

void TdxRtfImporter::PushRtfState() {
  // The lone half belongs to the group it was written in, so it is sent before the new state
  // exists.
  FlushPendingSurrogate();
  if (FStateManager->StateCount() >= ReaderLimits::RtfGroupDepth)
    ThrowInvalidRtfFile();
  FStateManager->PushState();
}

// A field group whose destination another one replaced (a destination
// keyword written straight into it) closes without ending its field: the
// field ends with it all the same, and what follows goes behind its marks.
void TdxRtfImporter::EndFieldsTakenOver() {
  auto& fields = PieceTableInfo()->Fields();
  // The innermost field is last, so the loop can stop at the first one whose group is still open.
  // A field opened at depth 4 is taken off once the count is 3; an entry without a field yet just
  // goes.
  while (!fields.empty() && fields.back()->FGroupDepth > FStateManager->StateCount()) {
    if (TdxField* field = fields.back()->Field())
      Position().SetLogPosition(PieceTable()->GetRunLogPosition(field->Result().End()) + 1);
    fields.pop_back();
  }
}

// The order matters. With "\*" seen at level 3, closing a group at level 4 leaves 3 open and
// skipping is set again, while closing level 3 itself clears the mark before the pop. The popped
// destination finishes its work with the outer state already current. True means the outermost
// group has closed.
bool TdxRtfImporter::PopRtfState() {
  FlushPendingSurrogate();
  if (FStateManager->StateCount() == FOptionalGroupLevel)
    FOptionalGroupLevel = MaxInt;
  std::unique_ptr<TdxRichEditRtfDestinationBase> nested = FStateManager->PopState();
  if (FStateManager->StateCount() >= FOptionalGroupLevel)
    SetDestination(std::make_unique<TdxSkipDestination>(*this));
  if (nested)
    nested->AfterPopRtfState();
  EndFieldsTakenOver();
  FSkipCount = 0;
  return FStateManager->StateCount() == 0;
}

uint16_t TdxRtfImporter::SupportedCodePage(int32_t ACodePage) const {
  // The range is tested before narrowing: 66788 would otherwise turn into 1252 instead of giving
  // the default.
  const uint16_t codePage =
      ACodePage > 0 && ACodePage <= 0xFFFF ? static_cast<uint16_t>(ACodePage) : 0;
  return RtfCodePageSupported(codePage) ? codePage : FDocumentProperties->DefaultCodePage();
}

void TdxRtfImporter::SetCodePage(int32_t ACodePage) {
  Position().RtfFormattingInfo()->SetCodePage(SupportedCodePage(ACodePage));
}

void TdxRtfImporter::SetFont(const TdxRtfFontInfo& AFontInfo) {
  const uint16_t codePage =
      AFontInfo.IsSymbol() ? RtfSymbolCodePage : SupportedCodePage(AFontInfo.CodePage());
  // An associated font keeps its code page for the text its font type
  // announces later ("\loch\f6\dbch\af8\loch": f6's bytes).
  Position().SetAssociatedCodePage(Position().FontType(), codePage);
  Position().SetFont(AFontInfo);
  Position().RtfFormattingInfo()->SetCodePage(codePage);
}

void TdxRtfImporter::SetFontType(TdxRtfFontType AType) {
  TdxRtfInputPosition& position = Position();
  position.SetFontType(AType);
  // A font type with no code page remembered yet answers 0, and the current code page stays.
  if (const uint16_t codePage = position.AssociatedCodePage(AType))
    position.RtfFormattingInfo()->SetCodePage(codePage);
}

// The ids count from 1: id 1 is the first name, and 0, a negative id or one past the end gives an
// empty string.
String TdxRtfImporter::GetUserNameById(int32_t AId) const {
  const std::vector<String>& names = FDocumentProperties->UserNames();
  if (AId < 1 || AId > static_cast<int32_t>(names.size()))
    return {};
  return names[static_cast<size_t>(AId - 1)];
}

// ---- Handlers ---------------------------------------------------------------------

void TdxRtfImporter::BinKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue,
                                       bool AHasParameter) {
  // Without data to come, no ParseBinChar call will count the keyword as a fallback character, so
  // it is counted here. A negative length raises the error of SetBinCharCount before the parsing
  // state changes.
  if (AHasParameter && AValue != 0) {
    AImporter.SetBinCharCount(AValue);
    AImporter.FStateManager->SetParsingState(TdxRichEditRtfParsingState::BinData);
  } else {
    AImporter.DecreaseSkipCount();
  }
}

void TdxRtfImporter::UnicodeKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue, bool) {
  // RTF writes the parameter as a signed 16-bit number, so the low 16 bits are the character:
  // -4055 gives 0xF029, which the step below turns into ")" outside symbol fonts.
  Char ch = static_cast<Char>(static_cast<uint32_t>(AValue) & 0xFFFF);
  // Symbol glyphs written as private-use characters: kept as such in a
  // symbol font, where they draw; elsewhere the byte they stand for. The
  // font is the one the character is drawn in, which need not be the one
  // that set the code page last: "\loch\f6\dbch\af8" leaves f8's code
  // page on text that f6 draws.
  if (ch >= 0xF020 && ch <= 0xF0FF &&
      AImporter.Position().RtfFormattingInfo()->CodePage() != RtfSymbolCodePage) {
    const TdxRtfInputPosition& position = AImporter.Position();
    const String* associated = position.AssociatedFontNameFor(ch);
    if (!IsSymbolFont(associated ? *associated : position.CharacterFormatting()->FontName()))
      ch = static_cast<Char>(ch - 0xF000);
  }
  AImporter.ParseUnicodeChar(ch);
}

void TdxRtfImporter::HexCharHandler(TdxRtfImporter& AImporter, Char&) {
  // The digits are not read here: the state makes the loop pass the next byte to ParseHexChar,
  // which reads the second one itself.
  AImporter.FStateManager->SetParsingState(TdxRichEditRtfParsingState::HexData);
}

void TdxRtfImporter::OptionalGroupHandler(TdxRtfImporter& AImporter, Char&) {
  // "\*" has a meaning only at the start of a group; once the destination has taken something in,
  // it is ignored.
  if (AImporter.Destination()->NonEmpty())
    return;
  AImporter.FlushDecoder();
  // The level is remembered until the next keyword shows whether the destination knows it, or
  // until this group closes.
  AImporter.FOptionalGroupLevel = AImporter.FStateManager->StateCount();
}

void TdxRtfImporter::EscapedCharHandler(TdxRtfImporter& AImporter, Char& ACh) {
  // The escaped character bypasses the decoder, so text still held there goes first to keep the
  // order.
  AImporter.FlushDecoder();
  AImporter.Destination()->ProcessChar(ACh);
}

// The tables returned are not used: the calls are there to have them built. A destination with a
// keyword table of its own needs a line here, or a keyword given twice in it shows up only when a
// file first uses it.
void CreateRtfKeywordTables() {
  TdxRichEditRtfDestinationBase::DefaultKeywordHT();
  TdxRichEditRtfDestinationBase::DefaultControlCharHT();
  TdxDestinationPieceTable::KeywordHT();
  TdxDestinationPieceTable::ControlCharHT();
  TdxDefaultDestination::DefaultDestinationKeywordHT();
  TdxSkipDestination::SkipKeywordHT();
  TdxSkipNestedTableDestination::SkipNestedTableKeywordHT();
  // Styles, lists and old-style numbering.
  TdxStyleSheetDestination::StyleSheetKeywordHT();
  TdxDestinationCharacterStyle::CharacterStyleKeywordHT();
  TdxDestinationTableStyle::TableStyleKeywordHT();
  TdxDefaultCharacterPropertiesDestination::DefaultCharacterKeywordHT();
  TdxDefaultParagraphPropertiesDestination::DefaultParagraphKeywordHT();
  TdxListTableDestination::ListTableKeywordHT();
  TdxListOverrideTableDestination::ListOverrideTableKeywordHT();
  TdxListLevelDestination::ListLevelKeywordHT();
  TdxListLevelTextDestination::LevelTextKeywordHT();
  TdxListOverrideLevelDestination::OverrideLevelKeywordHT();
  TdxDestinationOldParagraphNumbering::OldParagraphNumberingKeywordHT();
  TdxDestinationOldSectionNumberingLevel::OldSectionNumberingKeywordHT();
  // Pictures, shapes and the page background.
  TdxPictureDestination::PictureKeywordHT();
  TdxShapeInstanceDestination::ShapeInstanceKeywordHT();
  TdxShapeDestination::ShapeKeywordHT();
  TdxShapePropertyDestination::ShapePropertyKeywordHT();
  TdxShapeTextDestination::ShapeTextKeywordHT();
  TdxPageBackgroundDestination::PageBackgroundKeywordHT();
}

} // namespace zendrel
