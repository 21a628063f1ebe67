/*
 * Finds the formatting of a file position in steps: the bin table gives the offset of a page, the
 * page gives the offset of an entry inside it, and the entry's property bytes go to the command
 * helper, which turns them into container properties. Pages are read on first use and kept by
 * offset. Page reads and entry reads share the main stream's position, so each lookup sets it
 * again after fetching its page. An entry that runs out of its page is noted as damage and gives
 * no properties.
 */
#include "formats/doc/FormattedDiskPageHelper.h"

#include <algorithm>

#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/FormattedDiskPage.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Entries end before the page's last byte, which holds the entry count.
constexpr int64_t PageBodyEnd = TdxFormattedDiskPageBase::PageSize - 1;

// Sorting comes first because std::unique drops only equal neighbours: 0, 40, 90, 40 becomes 0,
// 40, 90.
std::vector<int32_t> SortedUnique(std::vector<int32_t> APositions) {
  std::sort(APositions.begin(), APositions.end());
  APositions.erase(std::unique(APositions.begin(), APositions.end()), APositions.end());
  return APositions;
}

} // namespace

TdxFormattedDiskPageHelper::TdxFormattedDiskPageHelper(
    BinaryReader& AMainStreamReader, BinaryReader* ADataStreamReader,
    std::unique_ptr<TdxBinTable> AParagraphsBinTable,
    std::unique_ptr<TdxBinTable> ACharactersBinTable, TdxDocAllocationBudget* ABudget,
    TdxDocLoadDamage* ADamage)
    : FMainStreamReader(AMainStreamReader), FDataStreamReader(ADataStreamReader), FBudget(ABudget),
      FDamage(ADamage), FParagraphsBinTable(std::move(AParagraphsBinTable)),
      FCharactersBinTable(std::move(ACharactersBinTable)) {}

TdxFormattedDiskPageHelper::~TdxFormattedDiskPageHelper() = default;

bool TdxFormattedDiskPageHelper::Covers(const TdxBinTable& ATable, int32_t AFc) {
  const std::vector<int32_t>& positions = ATable.Positions();
  // The empty test guards front(). Callers ask here before GetFKPOffset, which rejects a position
  // before the first page.
  if (!ATable.SectorsOffsets().empty() && AFc >= positions.front())
    return true;
  NoteDamage();
  return false;
}

void TdxFormattedDiskPageHelper::NoteDamage() {
  if (FDamage)
    FDamage->Note(TdxDocDamagedPart::RunProperties);
}

void TdxFormattedDiskPageHelper::Spend(int64_t ABytes) {
  if (FBudget)
    FBudget->Spend(ABytes);
}

TdxCHPXFormattedDiskPage& TdxFormattedDiskPageHelper::CharacterPage(int64_t AOffset) {
  auto& page = FCharacterFKPs[AOffset];
  // A page is charged and checked for damage only when it is first read. The map holds pointers,
  // so the returned reference stays valid while other pages are added.
  if (!page) {
    Spend(TdxFormattedDiskPageBase::PageSize);
    page = TdxCHPXFormattedDiskPage::FromStream(FMainStreamReader, AOffset);
    if (page->Damaged())
      NoteDamage();
  }
  return *page;
}

TdxPAPXFormattedDiskPage& TdxFormattedDiskPageHelper::ParagraphPage(int64_t AOffset) {
  auto& page = FParagraphsFKPs[AOffset];
  if (!page) {
    Spend(TdxFormattedDiskPageBase::PageSize);
    page = TdxPAPXFormattedDiskPage::FromStream(FMainStreamReader, AOffset);
    if (page->Damaged())
      NoteDamage();
  }
  return *page;
}

TdxDocPropertyContainer*
TdxFormattedDiskPageHelper::UpdateCharacterProperties(int32_t AFc,
                                                      TdxDocCommandFactoryBase& AFactory) {
  std::vector<uint8_t> grpprl;
  if (Covers(*FCharactersBinTable, AFc)) {
    const int64_t pageOffset = FCharactersBinTable->GetFKPOffset(AFc);
    const uint8_t offset = CharacterPage(pageOffset).GetInnerOffset(AFc);
    if (offset != 0) {
      Stream& stream = FMainStreamReader.BaseStream();
      // The entry offset counts 2-byte units, so 250 means byte 500 of the page.
      stream.SetPosition(pageOffset + 2 * offset);
      const uint8_t length = FMainStreamReader.ReadByte();
      // With offset 250, a length of 10 ends at 500 + 1 + 10 = 511 and is kept; 11 would run into
      // the entry count.
      if (2 * offset + 1 + length > PageBodyEnd)
        NoteDamage();
      else
        grpprl = FMainStreamReader.ReadBytes(length);
    }
  }
  // Every kept container costs at least itself, and its character record
  // most of the rest; a file can ask for one per run.
  Spend(static_cast<int64_t>(sizeof(TdxDocPropertyContainer)) +
        (grpprl.empty() ? 0
                        : static_cast<int64_t>(sizeof(TdxCharacterInfo) +
                                               sizeof(TdxDocCharacterFormattingInfo))));
  // An empty list gets a container too. Growth of the vector moves only the owning pointers, so
  // containers handed out earlier stay where they are.
  FObjectsToDelete.push_back(
      CreatePropertyContainerFromGrpprl(grpprl, AFactory, FDataStreamReader));
  return FObjectsToDelete.back().get();
}

void TdxFormattedDiskPageHelper::UpdateParagraphProperties(int32_t AFc,
                                                           TdxDocPropertyContainer& AContainer) {
  if (!Covers(*FParagraphsBinTable, AFc))
    return;
  const int64_t pageOffset = FParagraphsBinTable->GetFKPOffset(AFc);
  const uint8_t offset = ParagraphPage(pageOffset).GetInnerOffset(AFc);
  if (offset == 0)
    return;
  Stream& stream = FMainStreamReader.BaseStream();
  stream.SetPosition(pageOffset + 2 * offset);
  int64_t length = 0;
  int64_t entryEnd = 0;
  const uint8_t cb = FMainStreamReader.ReadByte();
  if (cb != 0) {
    // After cb come 2 * cb - 1 bytes, 2 of them the style index: cb = 10 leaves 17 bytes of
    // properties.
    length = 2 * cb - 3;
    entryEnd = 2 * offset + 2 * cb;
  } else {
    const uint8_t cbPrime = FMainStreamReader.ReadByte();
    // A zero first byte moves the count to the second, and 2 * cbPrime bytes follow that: 10
    // leaves 18 after the style index.
    length = 2 * cbPrime - 2;
    entryEnd = 2 * offset + 2 + 2 * cbPrime;
  }
  if (entryEnd > PageBodyEnd) {
    NoteDamage();
    return;
  }
  AContainer.Update({TdxChangeActionType::Paragraph});
  // Read before the length is tested, so an entry with cbPrime = 1, which has no property bytes,
  // still sets the style.
  AContainer.ParagraphInfo->ParagraphStyleIndex = FMainStreamReader.ReadUInt16();
  if (length <= 0 || length > stream.Size() - stream.Position())
    return;
  const std::vector<uint8_t> grpprl = FMainStreamReader.ReadBytes(length);
  UpdatePropertyContainerFromGrpprl(grpprl, AContainer, FDataStreamReader);
}

TdxTextRunBorderList TdxFormattedDiskPageHelper::GetTextRunBorders() {
  const std::vector<int32_t> runs =
      SortedUnique(FCharactersBinTable->GetBorders(FMainStreamReader));
  TdxTextRunBorderList result;
  result.reserve(runs.size());
  for (int32_t position : runs)
    result.emplace_back(position, TdxTextRunStartReasons{TdxTextRunStartReason::TextRunMark});
  return result;
}

} // namespace zendrel
