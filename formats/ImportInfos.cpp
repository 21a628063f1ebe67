/*
 * Checks and stores what a reader gathers before it goes into the model: bookmarks, range
 * permissions, fields and the formatting at the input position, and it computes shading colours.
 * Bookmark infos live in blocks that do not move, listed in reading order, with their keys joined
 * in one text and an open-addressed index of slots leading from a key to its entry. The Validate
 * methods both judge an info and correct its positions, so they belong before the positions are
 * used.
 */
#include "formats/ImportInfos.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/fields/Field.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/tables/TableCellProperties.h"

namespace zendrel {

// Corrects the bounds in place and refuses only negative ones. With a document end of 99 the limit
// is 100, so a bookmark from 250 to 40 is first swapped to 40 to 250 and then cut to 40 to 100.
bool TdxImportBookmarkInfoCore::Validate(TdxPieceTable* APieceTable) {
  if (FStart < 0 || FEnd < 0)
    return false;
  if (FEnd < FStart)
    std::swap(FStart, FEnd);
  const int32_t limit = APieceTable->DocumentEndLogPosition() + 1;
  FStart = std::min(FStart, limit);
  FEnd = std::min(FEnd, limit);
  return true;
}

// A name already present in the piece table is refused, so the bookmark that got there first
// stays. The base check comes last, which leaves the positions of a refused name untouched.
bool TdxImportBookmarkInfo::Validate(TdxPieceTable* APieceTable) {
  return !FName.empty() && !APieceTable->Bookmarks()->FindByName(FName) &&
         TdxImportBookmarkInfoCore::Validate(APieceTable);
}

TdxImportRangePermissionInfo::TdxImportRangePermissionInfo()
    : FPermissionInfo(std::make_unique<TdxRangePermissionInfo>()) {}

TdxImportRangePermissionInfo::~TdxImportRangePermissionInfo() = default;

bool TdxImportRangePermissionInfo::Validate(TdxPieceTable* APieceTable) {
  if (FPermissionInfo->UserName().empty() && FPermissionInfo->Group().empty())
    return false;
  // Tested before the base class can swap the bounds: a reversed or empty range is dropped here,
  // whereas a bookmark may be either.
  if (End() - Start() <= 0)
    return false;
  return TdxImportBookmarkInfoCore::Validate(APieceTable);
}

TdxImportFieldInfo::TdxImportFieldInfo(TdxPieceTable* APieceTable)
    : FOwnedField(std::make_unique<TdxField>(APieceTable, -1)), FField(FOwnedField.get()) {}

TdxImportFieldInfo::~TdxImportFieldInfo() = default;

// Switches to a field that is owned elsewhere. AValue must not be the field this info still owns,
// since that one is deleted first; call TakeField before passing it back in.
void TdxImportFieldInfo::SetField(TdxField* AValue) {
  FOwnedField.reset();
  FField = AValue;
}

std::unique_ptr<TdxField> TdxImportFieldInfo::TakeField() {
  // FField keeps pointing at the field after ownership has left, so the info can still be used to
  // reach it. A second call, or one after SetField, gives null.
  return std::move(FOwnedField);
}

TdxImportPieceTableInfoBase::TdxImportPieceTableInfoBase(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

TdxImportPieceTableInfoBase::~TdxImportPieceTableInfoBase() = default;

namespace {

// A slot holds the entry number plus one in its low 32 bits and the upper half of the hash above
// them. The plus one makes the slot of entry 0 nonzero, because zero marks a free slot.
constexpr uint64_t SlotEntryMask = 0xFFFFFFFFu;

// The high half of a key's hash: kept in its slot, it also says where the
// key's slots start, so that a larger index is made from the slots alone.
uint64_t SlotHash(size_t AHash) {
  return static_cast<uint64_t>(AHash) >> 32 << 32;
}

// The mask is the slot count less one. With 64 slots, a hash half of 0x12345678 starts at
// 0x12345678 & 63 = 56.
size_t FirstSlot(uint64_t ASlotHash, size_t AMask) {
  return static_cast<size_t>(ASlotHash >> 32) & AMask;
}

// The infos' blocks grow from a few infos, for the many files with few
// bookmarks, to a size that keeps each block out of the model's heap.
constexpr size_t FirstBookmarkBlockSize = 16;
// Blocks hold 16, 32, 64 infos and so on, up to this limit.
constexpr size_t LargestBookmarkBlockSize = 4096;

} // namespace

// Walks from the key's first slot to the next ones, wrapping at the end, until it meets the key or
// a free slot. On a miss ASlot is the free slot where the key can be entered, except with an empty
// index, which leaves ASlot alone. The walk ends because Bookmark keeps at least half of the slots
// free.
int32_t TdxImportPieceTableInfoBase::FindBookmarkEntry(StringView AKey, size_t AHash,
                                                       size_t& ASlot) const {
  if (FBookmarkSlots.empty())
    return -1;
  const size_t mask = FBookmarkSlots.size() - 1;
  const uint64_t hash = SlotHash(AHash);
  const StringView keys(FBookmarkKeys.data(), FBookmarkKeys.size());
  for (ASlot = FirstSlot(hash, mask);; ASlot = (ASlot + 1) & mask) {
    const uint64_t slot = FBookmarkSlots[ASlot];
    if (slot == 0)
      return -1;
    const auto entry = static_cast<int32_t>((slot & SlotEntryMask) - 1);
    // The stored hash half rules out most other keys without reading their text.
    if ((slot & ~SlotEntryMask) != hash)
      continue;
    // A key ends where the next one starts. For the keys "a1" and "b22" the starts are 0 and 2, so
    // entry 1 covers 2 up to the text's end at 5.
    const size_t start = FBookmarkKeyStarts[size_t(entry)];
    const size_t end = size_t(entry) + 1 < FBookmarkKeyStarts.size()
                           ? FBookmarkKeyStarts[size_t(entry) + 1]
                           : keys.size();
    if (keys.substr(start, end - start) == AKey)
      return entry;
  }
}

void TdxImportPieceTableInfoBase::GrowBookmarkSlots() {
  // Starts at 64 and doubles, which keeps the size a power of two; masking with size less one
  // depends on that.
  std::vector<uint64_t> slots(std::max<size_t>(64, FBookmarkSlots.size() * 2));
  const size_t mask = slots.size() - 1;
  for (const uint64_t taken : FBookmarkSlots) {
    if (taken == 0)
      continue;
    size_t slot = FirstSlot(taken, mask);
    while (slots[slot] != 0)
      slot = (slot + 1) & mask;
    slots[slot] = taken;
  }
  FBookmarkSlots = std::move(slots);
}

// A full block is followed by a new one and is not enlarged, so the addresses kept in
// FBookmarkOrder and the references already handed out stay valid.
TdxImportBookmarkInfo& TdxImportPieceTableInfoBase::AddBookmarkInfo() {
  if (FLastBlockUsed == FLastBlockSize) {
    const size_t size = FBookmarkBlocks.empty()
                            ? FirstBookmarkBlockSize
                            : std::min(FLastBlockSize * 2, LargestBookmarkBlockSize);
    FBookmarkBlocks.push_back(std::make_unique<TdxImportBookmarkInfo[]>(size));
    FLastBlockSize = size;
    FLastBlockUsed = 0;
  }
  return FBookmarkBlocks.back()[FLastBlockUsed++];
}

// Finds the info of AKey or makes one, and AAdded tells which. The returned reference survives
// later additions.
TdxImportBookmarkInfo& TdxImportPieceTableInfoBase::Bookmark(const String& AKey, bool& AAdded) {
  // Most bookmarks end soon after they start, with no other one started
  // in between: the last key read is compared before the index, whose
  // slots a long document has pushed out of the cache by then.
  if (!FBookmarkKeyStarts.empty() &&
      StringView(FBookmarkKeys.data(), FBookmarkKeys.size()).substr(FBookmarkKeyStarts.back()) ==
          AKey) {
    AAdded = false;
    return *FBookmarkOrder.back();
  }
  const size_t hash = std::hash<StringView>()(AKey);
  size_t slot = 0;
  if (const int32_t entry = FindBookmarkEntry(AKey, hash, slot); entry >= 0) {
    AAdded = false;
    return *FBookmarkOrder[size_t(entry)];
  }
  // At most half the slots taken: a look-up then ends after a slot or two.
  if ((FBookmarkOrder.size() + 1) * 2 > FBookmarkSlots.size()) {
    GrowBookmarkSlots();
    // Growing moved the entries, so the free slot found before no longer applies. With 64 slots
    // this happens at the 33rd key, as 33 * 2 = 66 exceeds 64.
    FindBookmarkEntry(AKey, hash, slot);
  }
  // Room first: nothing fails after the entry is made.
  if (FBookmarkOrder.size() == FBookmarkOrder.capacity()) {
    const size_t capacity = std::max<size_t>(16, FBookmarkOrder.size() * 2);
    FBookmarkOrder.reserve(capacity);
    FBookmarkKeyStarts.reserve(capacity);
  }
  if (FBookmarkKeys.size() + AKey.size() > FBookmarkKeys.capacity())
    FBookmarkKeys.reserve(std::max<size_t>(256, (FBookmarkKeys.size() + AKey.size()) * 2));
  TdxImportBookmarkInfo& added = AddBookmarkInfo();
  // The start is the text's length before the key is appended, so the order of these two lines
  // matters.
  FBookmarkKeyStarts.push_back(FBookmarkKeys.size());
  FBookmarkKeys.insert(FBookmarkKeys.end(), AKey.begin(), AKey.end());
  FBookmarkOrder.push_back(&added);
  // The size already counts the new entry, which makes it the entry number plus one that
  // FindBookmarkEntry expects.
  FBookmarkSlots[slot] = SlotHash(hash) | FBookmarkOrder.size();
  AAdded = true;
  return added;
}

// Unlike Bookmark, an unknown key gives null and adds nothing.
TdxImportBookmarkInfo* TdxImportPieceTableInfoBase::FindBookmark(const String& AKey) {
  size_t slot = 0;
  const int32_t entry = FindBookmarkEntry(AKey, std::hash<StringView>()(AKey), slot);
  return entry < 0 ? nullptr : FBookmarkOrder[size_t(entry)];
}

TdxImportInputPosition::TdxImportInputPosition(TdxSimplePieceTable* APieceTable)
    : TdxInputPosition(APieceTable) {
  TdxSimpleDocumentModel* model = DocumentModel();
  FParagraphMarkCharacterFormatting = model->CreateEmptyCharacterFormatting();
  FParagraphFormatting = model->CreateEmptyParagraphFormatting();
  // Made over the main piece table even when the position itself is in another one.
  FParagraphFrameFormatting = std::make_unique<TdxParagraphFrameFormattingBase>(
      model->MainPieceTable(), model,
      model->Cache()->ParagraphFrameFormattingCache()->EmptyParagraphFrameFormattingInfo(),
      TdxParagraphFrameFormattingOptions::EmptyOptions());
  FParagraphTabs = std::make_unique<TdxTabFormattingInfo>();
}

TdxImportInputPosition::~TdxImportInputPosition() = default;

TdxImportPieceTableInfo::TdxImportPieceTableInfo(TdxSimplePieceTable* APieceTable)
    : TdxImportPieceTableInfoBase(APieceTable),
      FPosition(std::make_unique<TdxImportInputPosition>(APieceTable)) {}

TdxImportPieceTableInfo::~TdxImportPieceTableInfo() = default;

namespace {

// Per mille; the stripe and cross patterns have none.
int32_t ShadingDensity(TdxShadingPattern APattern) {
  using P = TdxShadingPattern;
  // The names drop the half per cent that per mille can carry: Pct12 is 125, Pct37 is 375, Pct62
  // is 625 and Pct87 is 875.
  switch (APattern) {
  case P::Clear:
    return 0;
  case P::Pct5:
    return 50;
  case P::Pct10:
    return 100;
  case P::Pct12:
    return 125;
  case P::Pct15:
    return 150;
  case P::Pct20:
    return 200;
  case P::Pct25:
    return 250;
  case P::Pct30:
    return 300;
  case P::Pct35:
    return 350;
  case P::Pct37:
    return 375;
  case P::Pct40:
    return 400;
  case P::Pct45:
    return 450;
  case P::Pct50:
    return 500;
  case P::Pct55:
    return 550;
  case P::Pct60:
    return 600;
  case P::Pct62:
    return 625;
  case P::Pct65:
    return 650;
  case P::Pct70:
    return 700;
  case P::Pct75:
    return 750;
  case P::Pct80:
    return 800;
  case P::Pct85:
    return 850;
  case P::Pct87:
    return 875;
  case P::Pct90:
    return 900;
  case P::Pct95:
    return 950;
  case P::Solid:
    return 1000;
  default:
    // Negative because 0 is a real density; the caller falls back to the fill on it.
    return -1;
  }
}

} // namespace

// Blends the two colours channel by channel and returns an opaque result. Black over white at
// density 250 gives 255 * 750 / 1000 = 191 per channel, thus 0xFFBFBFBF.
uint32_t ShadingMix(uint32_t AFill, uint32_t APatternColor, int32_t ADensity) {
  // The transparent colour is what a reader gives a colour the file leaves
  // automatic ("auto" in a paragraph's shading): it counts as no colour.
  const auto automatic = [](uint32_t AColor) { return AColor == 0 || AColor == 0x00FFFFFFu; };
  const uint32_t back = automatic(AFill) ? 0xFFFFFFu : AFill;
  const uint32_t fore = automatic(APatternColor) ? 0u : APatternColor;
  // The clamp keeps 1000 - density from wrapping around in unsigned arithmetic.
  const uint32_t density = static_cast<uint32_t>(std::clamp(ADensity, 0, 1000));
  uint32_t result = 0xFF000000u;
  for (const int shift : {16, 8, 0}) {
    const uint32_t mixed =
        (((fore >> shift) & 0xFF) * density + ((back >> shift) & 0xFF) * (1000 - density)) / 1000;
    result |= mixed << shift;
  }
  return result;
}

uint32_t GetShadingBackgroundColor(uint32_t AFill, uint32_t APatternColor,
                                   TdxShadingPattern APattern) {
  // Returned as it came, so an automatic fill stays automatic here, while a mixed colour comes out
  // opaque.
  if (APattern == TdxShadingPattern::Clear || APattern == TdxShadingPattern::Nil)
    return AFill;
  const int32_t density = ShadingDensity(APattern);
  return density >= 0 ? ShadingMix(AFill, APatternColor, density) : AFill;
}

} // namespace zendrel
