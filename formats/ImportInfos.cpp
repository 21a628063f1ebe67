#include "formats/ImportInfos.h"

#include <algorithm>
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
  if (End() - Start() <= 0)
    return false;
  return TdxImportBookmarkInfoCore::Validate(APieceTable);
}

TdxImportFieldInfo::TdxImportFieldInfo(TdxPieceTable* APieceTable)
    : FOwnedField(std::make_unique<TdxField>(APieceTable, -1)), FField(FOwnedField.get()) {}

TdxImportFieldInfo::~TdxImportFieldInfo() = default;

void TdxImportFieldInfo::SetField(TdxField* AValue) {
  FOwnedField.reset();
  FField = AValue;
}

std::unique_ptr<TdxField> TdxImportFieldInfo::TakeField() {
  return std::move(FOwnedField);
}

TdxImportPieceTableInfoBase::TdxImportPieceTableInfoBase(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

TdxImportPieceTableInfoBase::~TdxImportPieceTableInfoBase() = default;

TdxImportBookmarkInfo& TdxImportPieceTableInfoBase::Bookmark(const String& AKey, bool& AAdded) {
  const auto [entry, added] = FBookmarks.try_emplace(AKey);
  AAdded = added;
  if (added) {
    try {
      FBookmarkOrder.push_back(&entry->second);
    } catch (...) {
      FBookmarks.erase(entry);
      throw;
    }
  }
  return entry->second;
}

TdxImportBookmarkInfo* TdxImportPieceTableInfoBase::FindBookmark(const String& AKey) {
  const auto found = FBookmarks.find(AKey);
  return found == FBookmarks.end() ? nullptr : &found->second;
}

TdxImportInputPosition::TdxImportInputPosition(TdxSimplePieceTable* APieceTable)
    : TdxInputPosition(APieceTable) {
  TdxSimpleDocumentModel* model = DocumentModel();
  FParagraphMarkCharacterFormatting = model->CreateEmptyCharacterFormatting();
  FParagraphFormatting = model->CreateEmptyParagraphFormatting();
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
    return -1;
  }
}

} // namespace

uint32_t ShadingMix(uint32_t AFill, uint32_t APatternColor, int32_t ADensity) {
  // The transparent colour is what a reader gives a colour the file leaves
  // automatic ("auto" in a paragraph's shading): it counts as no colour.
  const auto automatic = [](uint32_t AColor) { return AColor == 0 || AColor == 0x00FFFFFFu; };
  const uint32_t back = automatic(AFill) ? 0xFFFFFFu : AFill;
  const uint32_t fore = automatic(APatternColor) ? 0u : APatternColor;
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
  if (APattern == TdxShadingPattern::Clear || APattern == TdxShadingPattern::Nil)
    return AFill;
  const int32_t density = ShadingDensity(APattern);
  return density >= 0 ? ShadingMix(AFill, APatternColor, density) : AFill;
}

} // namespace zendrel
