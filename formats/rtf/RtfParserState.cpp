/*
 * Keeps the reader's state while RTF groups open and close: bytes waiting to be decoded, the
 * formatting at the current position and the destination that receives text. PushState saves the
 * position, sets the outer destination aside and goes on with its clone; PopState lets both
 * destinations finish and then puts the saved values back. Text runs through the decoder of the
 * current formatting info, which gathers bytes and hands characters to the importer's destination.
 * A decoder that is dropped takes its waiting bytes with it, so a flush has to come before a code
 * page change or the end of a group.
 */
#include "formats/rtf/RtfParserState.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfFontTable.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// ---- Decoders ------------------------------------------------------------------

bool RtfCodePageSupported(uint16_t ACodePage) {
  // Known tells an unfilled slot from a stored answer; without it a question about code page 0
  // would match the zeroed slots.
  struct TAnswer {
    uint16_t CodePage = 0;
    bool Known = false;
    bool Supported = false;
  };
  // One small cache per thread, so no lock is needed.
  thread_local std::array<TAnswer, 4> answers{};
  thread_local size_t next = 0;
  for (const TAnswer& answer : answers)
    if (answer.Known && answer.CodePage == ACodePage)
      return answer.Supported;
  const bool supported = CodePageDecoder::IsSupported(ACodePage);
  // Slots are refilled in turn, whatever their use: a fifth code page overwrites the first one's
  // answer.
  answers[next] = {ACodePage, true, supported};
  next = (next + 1) % answers.size();
  return supported;
}

// Takes one byte whatever the count, so ABytes must hold at least one. The result is the number of
// bytes consumed, and the caller offers the rest again.
size_t TdxCharacterDecoder::TakeChars(TdxRtfImporter& AImporter, const uint8_t* ABytes, size_t) {
  ProcessChar(AImporter, ABytes[0]);
  return 1;
}

TdxCodePageCharacterDecoder::TdxCodePageCharacterDecoder(uint16_t ACodePage)
    : TdxCharacterDecoder(ACodePage) {}

TdxCodePageCharacterDecoder::~TdxCodePageCharacterDecoder() = default;

namespace {

// The buffer grows with what it collects, up to the capacity: most groups
// hold a few bytes of text (a name, a word), and a full buffer made for
// each of them was a large block, whose allocation makes the allocator sort
// out every small block freed since the last one, all over the heap.
constexpr size_t FirstBytes = 32;

} // namespace

void TdxCodePageCharacterDecoder::ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) {
  if (FBytes.size() >= static_cast<size_t>(Capacity))
    Flush(AImporter);
  if (FBytes.capacity() == 0)
    FBytes.reserve(FirstBytes);
  FBytes.push_back(AByte);
}

size_t TdxCodePageCharacterDecoder::TakeChars(TdxRtfImporter& AImporter, const uint8_t* ABytes,
                                              size_t ACount) {
  // The flush can free this decoder, so no member is touched after it. The result 0 says that none
  // of the bytes were consumed; they have to be offered again to the decoder that is current by
  // then.
  if (FBytes.size() >= static_cast<size_t>(Capacity)) {
    Flush(AImporter);
    return 0;
  }
  // Takes what still fits: with room for 3 bytes and 10 offered, 3 are taken and the other 7 are
  // left to the next call, which starts with a flush.
  const size_t taken = std::min(ACount, static_cast<size_t>(Capacity) - FBytes.size());
  // A first run longer than FirstBytes gets its full size at once: 100 bytes reserve 100, while 5
  // bytes reserve 32.
  if (FBytes.capacity() == 0)
    FBytes.reserve(std::max(taken, FirstBytes));
  FBytes.insert(FBytes.end(), ABytes, ABytes + taken);
  return taken;
}

void TdxCodePageCharacterDecoder::Flush(TdxRtfImporter& AImporter) {
  if (FBytes.empty())
    return;
  // The bytes are decoded as one run, not one by one, because a character of a double-byte code
  // page can take two of them.
  const String text = AImporter.TextDecoder(CodePage()).Decode(FBytes.data(), FBytes.size());
  // Emptied before the text is delivered: if the destination causes another flush meanwhile, that
  // one finds nothing and the text is not sent twice.
  FBytes.clear();
  // From here on this decoder may be freed by the destination (a code-page
  // change while it receives the text): only locals are used.
  TdxRichEditRtfDestinationBase* destination = AImporter.Destination();
  if (destination->CanAppendText() && text.size() > 1) {
    destination->ProcessText(text);
    return;
  }
  // The destination is asked for again at each character, since handling one may make another
  // destination current; the rest of the text then goes there.
  for (Char c : text)
    AImporter.Destination()->ProcessChar(c);
}

void TdxSymbolCharacterDecoder::ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) {
  if (FText.size() >= static_cast<size_t>(TdxCodePageCharacterDecoder::Capacity))
    Flush(AImporter);
  // Symbol bytes are moved to the private use area without a code page: 0x41 becomes U+F041.
  FText += static_cast<Char>(0xF000 + AByte);
}

void TdxSymbolCharacterDecoder::Flush(TdxRtfImporter& AImporter) {
  if (FText.empty())
    return;
  String text;
  // The swap leaves FText empty before delivery, so a nested flush cannot send the same characters
  // again.
  text.swap(FText);
  // As above: the destination may replace this decoder.
  TdxRichEditRtfDestinationBase* destination = AImporter.Destination();
  if (destination->CanAppendText() && text.size() > 1) {
    destination->ProcessText(text);
    return;
  }
  for (Char c : text)
    AImporter.Destination()->ProcessChar(c);
}

void TdxEmptyCharacterDecoder::ProcessChar(TdxRtfImporter& AImporter, uint8_t AByte) {
  // No buffer and no code page: the byte value is the character code, so 0xE9 arrives as U+00E9 at
  // once.
  AImporter.Destination()->ProcessChar(static_cast<Char>(AByte));
}

// ---- TdxRtfFormattingInfo --------------------------------------------------------

namespace {

std::unique_ptr<TdxCharacterDecoder> CreateDecoder(uint16_t ACodePage) {
  if (ACodePage == RtfSymbolCodePage)
    return std::make_unique<TdxSymbolCharacterDecoder>();
  return std::make_unique<TdxCodePageCharacterDecoder>(ACodePage);
}

} // namespace

TdxRtfFormattingInfo::TdxRtfFormattingInfo(uint16_t ACodePage) : FCodePage(ACodePage) {}

TdxRtfFormattingInfo::~TdxRtfFormattingInfo() = default;

// Setting the same code page keeps the decoder and the bytes waiting in it. A different one drops
// the decoder, and undelivered bytes with it, so FlushDecoder has to run first.
void TdxRtfFormattingInfo::SetCodePage(uint16_t AValue) {
  if (AValue == FCodePage)
    return;
  FCodePage = AValue;
  FDecoder.reset();
}

// The decoder is made on first use, so a formatting info that never meets text does not pay for
// one.
TdxCharacterDecoder* TdxRtfFormattingInfo::Decoder() const {
  if (!FDecoder)
    FDecoder = CreateDecoder(FCodePage);
  return FDecoder.get();
}

void TdxRtfFormattingInfo::FlushDecoder(TdxRtfImporter& AImporter) const {
  // The flush may free the decoder (a code-page change while the
  // destination receives the text): nothing is read after it.
  if (FDecoder)
    FDecoder->Flush(AImporter);
}

std::unique_ptr<TdxCharacterDecoder>
TdxRtfFormattingInfo::SetDecoder(std::unique_ptr<TdxCharacterDecoder> AValue) {
  // The replaced decoder comes back to be installed again later: it exists.
  Decoder();
  // Ownership moves both ways: the info owns the new decoder and the caller owns the returned one.
  // After a null AValue the next call to Decoder builds one for the current code page.
  std::swap(FDecoder, AValue);
  return AValue;
}

void TdxRtfFormattingInfo::SetUnicodeCharacterByteCount(TdxRtfImporter& AImporter, int32_t AValue) {
  // Zero is a valid count; a negative one makes the file invalid.
  if (AValue < 0)
    AImporter.ThrowInvalidRtfFile();
  FUnicodeCharacterByteCount = AValue;
}

// The decoder is not copied, so waiting bytes stay with the source. When the code pages are equal,
// the target also keeps its own decoder.
void TdxRtfFormattingInfo::CopyFrom(const TdxRtfFormattingInfo& ASource) {
  FUnicodeCharacterByteCount = ASource.FUnicodeCharacterByteCount;
  SetCodePage(ASource.FCodePage);
  FParentStyleIndex = ASource.FParentStyleIndex;
  FDeleted = ASource.FDeleted;
}

std::shared_ptr<TdxRtfFormattingInfo> TdxRtfFormattingInfo::Clone() const {
  auto result = std::make_shared<TdxRtfFormattingInfo>(FCodePage);
  result->CopyFrom(*this);
  return result;
}

void TdxRtfFormattingInfo::CloneFrom(const TdxRtfFormattingInfo& ASource) {
  // CopyFrom alone would keep the old decoder when the code pages match, and bytes left from an
  // earlier group could then appear in the next one.
  FDecoder.reset();
  CopyFrom(ASource);
}

// ---- TdxRtfInputPosition -----------------------------------------------------------

namespace {

std::unique_ptr<TdxParagraphFrameFormattingBase>
CloneFrame(const TdxParagraphFrameFormattingBase* AFrame) {
  // A null frame means that the paragraph has no frame formatting, and it has to stay null in the
  // copy.
  if (!AFrame)
    return nullptr;
  auto clone = std::unique_ptr<TdxParagraphFrameFormattingBase>(
      static_cast<TdxParagraphFrameFormattingBase*>(AFrame->Clone().release()));
  return clone;
}

std::unique_ptr<TdxCharacterFormattingBase>
CloneCharacterFormatting(const TdxCharacterFormattingBase* AFormatting) {
  return std::unique_ptr<TdxCharacterFormattingBase>(
      static_cast<TdxCharacterFormattingBase*>(AFormatting->Clone().release()));
}

} // namespace

TdxRtfInputPosition::TdxRtfInputPosition(TdxPieceTable* APieceTable, TdxRtfImporter& AImporter)
    : TdxInputPosition(APieceTable), FRtfFormattingInfo(std::make_shared<TdxRtfFormattingInfo>(
                                         AImporter.DocumentProperties().DefaultCodePage())),
      FParagraphFormattingInfo(std::make_unique<TdxRtfParagraphFormattingInfo>()) {
  TdxCharacterFormattingBase* formatting = CharacterFormatting();
  formatting->BeginUpdate();
  formatting->SetFontName(u"Times New Roman");
  formatting->SetDoubleFontSize(24);
  // Comes after the two setters, so that the font name and the 12-point size (24 half points) are
  // present without counting as explicitly set.
  formatting->ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
  formatting->EndUpdate();
}

TdxRtfInputPosition::~TdxRtfInputPosition() = default;

TdxPieceTable* TdxRtfInputPosition::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxInputPosition::PieceTable());
}

void TdxRtfInputPosition::SetParagraphFormattingInfo(const TdxRtfParagraphFormattingInfo& AValue) {
  FParagraphFormattingInfo->CopyFrom(&AValue);
}

void TdxRtfInputPosition::SetParagraphFrameFormattingInfo(
    std::unique_ptr<TdxParagraphFrameFormattingBase> AValue) {
  FParagraphFrameFormattingInfo = std::move(AValue);
}

// Creates the frame formatting on first request, from default values with empty options. The call
// itself gives the paragraph a frame, so code that just wants to know whether there is one should
// test the field for null.
TdxParagraphFrameFormattingBase& TdxRtfInputPosition::EnsureParagraphFrameFormattingInfo() {
  if (!FParagraphFrameFormattingInfo) {
    TdxPieceTable* pieceTable = PieceTable();
    const std::unique_ptr<TdxParagraphFrameFormattingInfo> info =
        TdxParagraphFrameFormattingInfo::CreateDefaultInfo();
    FParagraphFrameFormattingInfo = std::make_unique<TdxParagraphFrameFormattingBase>(
        pieceTable, pieceTable->DocumentModel(), info.get(), TdxParagraphFrameFormattingOptions());
  }
  return *FParagraphFrameFormattingInfo;
}

// FFontType says which font the next name is for, and one name uses it up. With
// LowAnsiCharactersFont pending, the first name goes to the low ANSI slot and a second one to the
// character formatting itself.
void TdxRtfInputPosition::SetFontName(const String& AName) {
  switch (FFontType) {
  case TdxRtfFontType::Undefined:
    CharacterFormatting()->SetFontName(AName);
    ResetUseAssociatedProperties();
    return;
  case TdxRtfFontType::DoubleByteCharactersFont:
    FDoubleByteCharactersFontName = AName;
    break;
  case TdxRtfFontType::LowAnsiCharactersFont:
    FLowAnsiCharactersFontName = AName;
    break;
  case TdxRtfFontType::HighAnsiCharactersFont:
    FHighAnsiCharactersFontName = AName;
    break;
  }
  UpdateUseAssociatedProperties();
  FFontType = TdxRtfFontType::Undefined;
}

// Picks the slot by character range; null means that the slot is not in use and the main font
// applies. 'A' asks the low ANSI slot, U+00E9 and U+2030 the high ANSI one, and U+4E2D the
// double-byte one. The pointer refers to a member and shows later changes of the name.
const String* TdxRtfInputPosition::AssociatedFontNameFor(Char ACh) const {
  if (ACh < 0x80)
    return FUseLowAnsiCharactersFontName ? &FLowAnsiCharactersFontName : nullptr;
  const bool highAnsi = ACh <= 0x1EF9 || (ACh >= 0x2000 && ACh <= 0x206F) ||
                        (ACh >= 0x20A0 && ACh <= 0x20AF) || (ACh >= 0x2100 && ACh <= 0x213A) ||
                        (ACh >= 0x2153 && ACh <= 0x2183) || (ACh >= 0x2200 && ACh <= 0x22F1);
  if (highAnsi)
    return FUseHighAnsiCharactersFontName ? &FHighAnsiCharactersFontName : nullptr;
  return FUseDoubleByteCharactersFontName ? &FDoubleByteCharactersFontName : nullptr;
}

uint16_t TdxRtfInputPosition::AssociatedCodePage(TdxRtfFontType AType) const {
  using T = TdxRtfFontType;
  const bool used = AType == T::DoubleByteCharactersFont ? FUseDoubleByteCharactersFontName
                    : AType == T::LowAnsiCharactersFont  ? FUseLowAnsiCharactersFontName
                    : AType == T::HighAnsiCharactersFont ? FUseHighAnsiCharactersFontName
                                                         : false;
  // The array has no entry for Undefined, hence the - 1. Undefined is never in use and returns 0
  // before the index is formed, as does a slot that is switched off.
  return used ? FAssociatedCodePages[static_cast<size_t>(AType) - 1] : 0;
}

void TdxRtfInputPosition::SetAssociatedCodePage(TdxRtfFontType AType, uint16_t ACodePage) {
  // Undefined would give an index below the array's start, so it is ignored.
  if (AType != TdxRtfFontType::Undefined)
    FAssociatedCodePages[static_cast<size_t>(AType) - 1] = ACodePage;
}

void TdxRtfInputPosition::SetFont(const TdxRtfFontInfo& AFont) {
  // While an associated font is pending, just the name is taken from the font and the main
  // character formatting stays untouched.
  if (FFontType != TdxRtfFontType::Undefined) {
    SetFontName(AFont.Name());
    return;
  }
  AFont.ApplyName(*CharacterFormatting());
  ResetUseAssociatedProperties();
}

// Clears the flags but not the names: a later UpdateUseAssociatedProperties puts each slot with a
// non-empty name back in use.
void TdxRtfInputPosition::ResetUseAssociatedProperties() {
  FUseDoubleByteCharactersFontName = false;
  FUseLowAnsiCharactersFontName = false;
  FUseHighAnsiCharactersFontName = false;
}

void TdxRtfInputPosition::UpdateUseAssociatedProperties() {
  FUseDoubleByteCharactersFontName = !FDoubleByteCharactersFontName.empty();
  FUseLowAnsiCharactersFontName = !FLowAnsiCharactersFontName.empty();
  FUseHighAnsiCharactersFontName = !FHighAnsiCharactersFontName.empty();
}

// Fills an existing state in place, so that a state object taken from the manager's spares does
// not have to be built again.
void TdxRtfInputPosition::SaveState(std::unique_ptr<TdxRtfInputPositionState>& AState) const {
  if (AState)
    AState->Assign(*this);
  else
    AState = std::make_unique<TdxRtfInputPositionState>(*this);
}

// Uses up part of the state: afterwards AState holds the formatting info of the group that ended,
// so the same state cannot be restored a second time without a new SaveState.
void TdxRtfInputPosition::SetState(TdxRtfInputPositionState& AState) {
  CharacterFormatting()->CopyFrom(AState.FCharacterFormatting.get());
  SetCharacterStyleIndex(AState.FCharacterStyleIndex);
  FParagraphFormattingInfo->CopyFrom(AState.FParagraphFormattingInfo.get());
  FParagraphFrameFormattingInfo = CloneFrame(AState.FParagraphFrameFormattingInfo.get());
  // A swap: the info the group used goes to the state, which gives it the
  // next group's values instead of making another.
  std::swap(FRtfFormattingInfo, AState.FRtfFormattingInfo);
  TdxRtfInputPositionState::CopyValues(*this, AState);
  UpdateUseAssociatedProperties();
}

// The state gets a clone of the formatting info, while the position keeps its own, decoder
// included, for the nested group.
TdxRtfInputPositionState::TdxRtfInputPositionState(const TdxRtfInputPosition& APosition)
    : FCharacterFormatting(CloneCharacterFormatting(APosition.CharacterFormatting())),
      FCharacterStyleIndex(APosition.CharacterStyleIndex()),
      FParagraphFormattingInfo(APosition.FParagraphFormattingInfo->CloneInfo()),
      FParagraphFrameFormattingInfo(CloneFrame(APosition.FParagraphFrameFormattingInfo.get())),
      FRtfFormattingInfo(APosition.FRtfFormattingInfo->Clone()) {
  CopyValues(*this, APosition);
}

TdxRtfInputPositionState::~TdxRtfInputPositionState() = default;

// Overwrites the objects made by the constructor, so each has to exist already; the frame is
// cloned anew because it may be null on either side.
void TdxRtfInputPositionState::Assign(const TdxRtfInputPosition& APosition) {
  FCharacterFormatting->CopyFrom(APosition.CharacterFormatting());
  FCharacterStyleIndex = APosition.CharacterStyleIndex();
  FParagraphFormattingInfo->CopyFrom(APosition.FParagraphFormattingInfo.get());
  FParagraphFrameFormattingInfo = CloneFrame(APosition.FParagraphFrameFormattingInfo.get());
  // Another holder of the info would see it change: it gets a copy instead.
  if (FRtfFormattingInfo && FRtfFormattingInfo.use_count() == 1)
    FRtfFormattingInfo->CloneFrom(*APosition.FRtfFormattingInfo);
  else
    FRtfFormattingInfo = APosition.FRtfFormattingInfo->Clone();
  CopyValues(*this, APosition);
}

// ---- TdxRichEditRtfPieceTableInfo --------------------------------------------------

TdxRichEditRtfPieceTableInfo::TdxRichEditRtfPieceTableInfo(TdxRtfImporter& AImporter,
                                                           TdxPieceTable* APieceTable)
    : TdxImportPieceTableInfoBase(APieceTable),
      FPosition(std::make_unique<TdxRtfInputPosition>(APieceTable, AImporter)),
      FTableReader(std::make_unique<TdxRtfTableReader>(AImporter, APieceTable)) {
  TdxCharacterFormattingBase* formatting = FPosition->CharacterFormatting();
  const TdxCharacterFormattingBase* defaults =
      SimpleDocumentCacheOf(AImporter.DocumentModel()).CharacterFormattingCache()->DefaultItem();
  // Replaces all the values set by the position's constructor with the model's defaults, so the
  // font name and size have to be set again after it.
  formatting->CopyFrom(defaults->Info(), TdxCharacterFormattingOptions::AllOptions());
  formatting->BeginUpdate();
  formatting->SetDoubleFontSize(24);
  formatting->SetFontName(u"Times New Roman");
  formatting->EndUpdate();
}

TdxRichEditRtfPieceTableInfo::~TdxRichEditRtfPieceTableInfo() = default;

TdxPieceTable* TdxRichEditRtfPieceTableInfo::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxImportPieceTableInfoBase::PieceTable());
}

// ---- State manager ------------------------------------------------------------------

TdxRichEditRtfParserStateItem::TdxRichEditRtfParserStateItem(
    std::unique_ptr<TdxRtfInputPositionState> AInputPositionState,
    std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination)
    : FInputPositionState(std::move(AInputPositionState)), FDestination(std::move(ADestination)) {}

TdxRichEditRtfParserStateItem::~TdxRichEditRtfParserStateItem() = default;

TdxRichEditRtfParserStateManager::TdxRichEditRtfParserStateManager(TdxRtfImporter& AImporter)
    : FImporter(AImporter) {}

TdxRichEditRtfParserStateManager::~TdxRichEditRtfParserStateManager() {
  // Destinations first: a skip destination gives its decoder back to the
  // formatting info of a position the infos own.
  FDestination.reset();
  FStates.clear();
  FSpareStates.clear();
  FSuperfluousDestinations.clear();
  // FPieceTables can hold the same info several times, but the map has one entry for each, so
  // deleting through the map frees each once.
  for (auto& [info, count] : FPieceTableCounts)
    delete info;
}

void TdxRichEditRtfParserStateManager::Initialize() {
  // Has to come first: the default destination made next asks the importer for its piece table.
  PushPieceTableInfo(
      new TdxRichEditRtfPieceTableInfo(FImporter, FImporter.DocumentModel()->MainPieceTable()));
  ChangeDestination(CreateDefaultDestination(), false);
  FInitialDestination = FDestination.get();
  // This bottom state has neither a destination nor a saved position. PopState knows the outermost
  // level by the missing destination, and SetDestination can store replaced destinations here
  // before any group opens.
  FStates.push_back(std::make_unique<TdxRichEditRtfParserStateItem>(nullptr, nullptr));
}

std::unique_ptr<TdxRichEditRtfDestinationBase>
TdxRichEditRtfParserStateManager::CreateDefaultDestination() {
  return std::make_unique<TdxDefaultDestination>(FImporter, FImporter.PieceTable());
}

void TdxRichEditRtfParserStateManager::SetDestination(
    std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination) {
  if (ADestination.get() == FDestination.get())
    return;
  // The replaced destination is kept alive until its group closes, so pointers to it stay valid
  // until then. FSuperfluousDestinations takes it when the bottom state is gone too, and holds it
  // until the manager is destroyed.
  if (FDestination) {
    if (FStates.empty())
      FSuperfluousDestinations.push_back(std::move(FDestination));
    else
      FStates.back()->FReplacedDestinations.push_back(std::move(FDestination));
  }
  ChangeDestination(std::move(ADestination), true);
}

void TdxRichEditRtfParserStateManager::ChangeDestination(
    std::unique_ptr<TdxRichEditRtfDestinationBase> ADestination, bool AReplaceInfo) {
  // A destination for another piece table needs its own position and table reader, so the top info
  // is exchanged for a fresh one. With AReplaceInfo set, ADestination must not be null.
  if (AReplaceInfo && !FPieceTables.empty() &&
      ADestination->PieceTable() != PieceTableInfo()->PieceTable()) {
    // Inside a group the top entry is normally the outer group's info pushed a second time: its
    // count falls from 2 to 1, and the outer group keeps it.
    PopPieceTableInfo();
    PushPieceTableInfo(new TdxRichEditRtfPieceTableInfo(FImporter, ADestination->PieceTable()));
  }
  FDestination = std::move(ADestination);
}

// Takes over ownership of AInfo. The count is the number of its entries in FPieceTables, and
// PopPieceTableInfo deletes the info when the last one goes.
void TdxRichEditRtfParserStateManager::PushPieceTableInfo(TdxRichEditRtfPieceTableInfo* AInfo) {
  FPieceTables.push_back(AInfo);
  ++FPieceTableCounts[AInfo];
}

void TdxRichEditRtfParserStateManager::PopPieceTableInfo() {
  TdxRichEditRtfPieceTableInfo* info = FPieceTables.back();
  FPieceTables.pop_back();
  auto found = FPieceTableCounts.find(info);
  if (--found->second == 0) {
    FPieceTableCounts.erase(found);
    delete info;
  }
}

// Counts the current destination, those set aside by open groups and the replaced ones still kept.
// Two open groups without replacements give 3, since the bottom state has no destination of its
// own.
int32_t TdxRichEditRtfParserStateManager::HeldDestinationCount() const {
  size_t count = (FDestination ? 1 : 0) + FSuperfluousDestinations.size();
  for (const auto& state : FStates)
    count += (state->FDestination ? 1 : 0) + state->FReplacedDestinations.size();
  return static_cast<int32_t>(count);
}

void TdxRichEditRtfParserStateManager::PushState() {
  std::unique_ptr<TdxRichEditRtfParserStateItem> item;
  if (FSpareStates.empty()) {
    item = std::make_unique<TdxRichEditRtfParserStateItem>(nullptr, nullptr);
  } else {
    item = std::move(FSpareStates.back());
    FSpareStates.pop_back();
  }
  FImporter.Position().SaveState(item->FInputPositionState);
  // The clone is made while the outer destination is still current: its
  // constructor copies the current formatting info.
  std::unique_ptr<TdxRichEditRtfDestinationBase> clone = FDestination->CreateClone();
  item->FDestination = std::move(FDestination);
  FStates.push_back(std::move(item));
  // The group starts on the same info, and so the same position, as its parent. If the clone
  // writes to another piece table, ChangeDestination exchanges this second entry and leaves the
  // parent's alone.
  PushPieceTableInfo(PieceTableInfo());
  ChangeDestination(std::move(clone), true);
  FDestination->IncreaseGroupLevel();
}

// Closes the current group and returns its destination, still alive, for the caller to finish
// with. Null means that the outermost level closed while the initial destination was current.
std::unique_ptr<TdxRichEditRtfDestinationBase> TdxRichEditRtfParserStateManager::PopState() {
  std::unique_ptr<TdxRichEditRtfParserStateItem> item = std::move(FStates.back());
  FStates.pop_back();
  if (!item->FDestination) {
    // The outermost group closed: the destination reading starts with is
    // current again, unless it never stopped being so.
    if (FDestination.get() == FInitialDestination)
      return nullptr;
    auto& replaced = item->FReplacedDestinations;
    auto initial = std::find_if(replaced.begin(), replaced.end(), [this](const auto& ADestination) {
      return ADestination.get() == FInitialDestination;
    });
    // At the outermost level a replaced initial destination can only have gone to this state's
    // list, so its absence means that the stack is inconsistent.
    if (initial == replaced.end())
      RaiseInternalError();
    item->FDestination = std::move(*initial);
  }
  std::unique_ptr<TdxRichEditRtfDestinationBase> nested = std::move(FDestination);
  TdxRichEditRtfDestinationBase* outer = item->FDestination.get();
  // Both calls run while the nested destination is current and the position still holds the
  // group's formatting.
  outer->BeforeNestedGroupFinished(*nested);
  nested->BeforePopRtfState();
  TdxPieceTable* nestedPieceTable = nested->PieceTable();
  TdxPieceTable* outerPieceTable = outer->PieceTable();
  TdxRichEditRtfPieceTableInfo* top = FPieceTables.back();
  FPieceTables.pop_back();
  FDestination = std::move(item->FDestination);
  FPieceTables.push_back(top);
  // The outer destination is current again, but the position is not restored yet, so it can still
  // read the formatting the group ended with. Moving SetState above this call would take that
  // away.
  FDestination->NestedGroupFinished(*nested);
  // With different piece tables the group worked on a position of its own, which goes with its
  // info below, and there is nothing to put back. The bottom state has no saved position, hence
  // the null test.
  if (nestedPieceTable == outerPieceTable && item->FInputPositionState)
    FImporter.Position().SetState(*item->FInputPositionState);
  // The last info stays, so the importer still has a position after the outermost group.
  if (FPieceTables.size() > 1)
    PopPieceTableInfo();
  // Kept for the next group, its saved state with it: most groups are
  // small, and making a state costs more than reading them.
  item->FReplacedDestinations.clear();
  FSpareStates.push_back(std::move(item));
  return nested;
}

} // namespace zendrel
