// The reader's access to the formatting in formatted disk pages: the
// character or paragraph properties of a file position, and every position
// at which a character run starts.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/doc/DocColorRecords.h"

namespace zendrel {

class BinaryReader;
class TdxBinTable;
class TdxCHPXFormattedDiskPage;
class TdxDocAllocationBudget;
class TdxDocCommandFactoryBase;
class TdxDocLoadDamage;
class TdxDocPropertyContainer;
class TdxPAPXFormattedDiskPage;

class TdxFormattedDiskPageHelper {
public:
  // The readers, the load's budget and its damage notes stay the caller's;
  // the bin tables become the helper's. The pages and containers the
  // helper keeps are charged to the budget, when there is one. A position
  // no page covers, or a page entry running out of its page, gives no
  // properties, noted in ADamage.
  TdxFormattedDiskPageHelper(BinaryReader& AMainStreamReader, BinaryReader* ADataStreamReader,
                             std::unique_ptr<TdxBinTable> AParagraphsBinTable,
                             std::unique_ptr<TdxBinTable> ACharactersBinTable,
                             TdxDocAllocationBudget* ABudget = nullptr,
                             TdxDocLoadDamage* ADamage = nullptr);
  ~TdxFormattedDiskPageHelper();

  // The character properties of the entry that covers the position; the
  // helper keeps the container as long as it lives.
  TdxDocPropertyContainer* UpdateCharacterProperties(int32_t AFc,
                                                     TdxDocCommandFactoryBase& AFactory);
  // Adds the paragraph style and properties of the entry that covers the
  // position. An entry whose list runs past the stream keeps its style
  // index only.
  void UpdateParagraphProperties(int32_t AFc, TdxDocPropertyContainer& AContainer);
  // Every distinct position at which a character page entry starts or
  // ends, in ascending order. Paragraph pages give none: a paragraph ends
  // at its mark, and their entries only say which properties the
  // characters they cover take.
  TdxTextRunBorderList GetTextRunBorders();

  // Pages read so far; each is read once.
  int32_t CachedPageCount() const {
    return static_cast<int32_t>(FCharacterFKPs.size() + FParagraphsFKPs.size());
  }

private:
  TdxCHPXFormattedDiskPage& CharacterPage(int64_t AOffset);
  TdxPAPXFormattedDiskPage& ParagraphPage(int64_t AOffset);
  void Spend(int64_t ABytes);
  // False, noted as damage, for a position before the table's first page.
  bool Covers(const TdxBinTable& ATable, int32_t AFc);
  void NoteDamage();

  BinaryReader& FMainStreamReader;
  BinaryReader* FDataStreamReader;
  TdxDocAllocationBudget* FBudget;
  TdxDocLoadDamage* FDamage;
  std::unique_ptr<TdxBinTable> FParagraphsBinTable;
  std::unique_ptr<TdxBinTable> FCharactersBinTable;
  std::unordered_map<int64_t, std::unique_ptr<TdxCHPXFormattedDiskPage>> FCharacterFKPs;
  std::unordered_map<int64_t, std::unique_ptr<TdxPAPXFormattedDiskPage>> FParagraphsFKPs;
  std::vector<std::unique_ptr<TdxDocPropertyContainer>> FObjectsToDelete;
};

} // namespace zendrel
