// Where a floating table is placed: the interned value, its cache and the
// undoable holder that a table's properties own. Text flows around such a
// table; its position is relative to the page, the margin, the column or the
// paragraph.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/PropertiesContainer.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

// The ordinals are stored in documents; only append.
enum class TdxHorizontalAlignMode : uint8_t { None, Center, Inside, Left, Outside, Right };
enum class TdxVerticalAlignMode : uint8_t { None, Bottom, Center, Inline, Inside, Outside, Top };
enum class TdxHorizontalAnchorTypes : uint8_t { Margin, Page, Column };
enum class TdxVerticalAnchorTypes : uint8_t { Margin, Page, Paragraph };
enum class TdxTextWrapping : uint8_t { Never, Around };

// The kinds of change; the ordinals index the change-action table.
enum class TdxTableFloatingPositionChangeType : uint8_t {
  None,
  LeftFromText,
  RightFromText,
  TopFromText,
  BottomFromText,
  TableHorizontalPosition,
  TableVerticalPosition,
  HorizontalAlign,
  VerticalAlign,
  HorizontalAnchor,
  VerticalAnchor,
  TextWrapping,
  BatchUpdate
};

// Every kind but None lays the table out again.
TdxDocumentModelChangeActions
GetTableFloatingPositionChangeActions(TdxTableFloatingPositionChangeType AChangeType);

// Distances and positions in model units. A fresh value: zeros, no
// alignment, both anchors Page, no wrapping.
class TdxTableFloatingPositionInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // All eleven values (and the class).
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  // Positioned by the absolute position while the alignment is None.
  bool IsHorizontalAbsolutePositionUse() const;
  bool IsVerticalAbsolutePositionUse() const;

#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/tables/TableFloatingPositionFields.def"

private:
  int32_t FBottomFromText = 0;
  int32_t FLeftFromText = 0;
  int32_t FTopFromText = 0;
  int32_t FRightFromText = 0;
  int32_t FTableHorizontalPosition = 0;
  int32_t FTableVerticalPosition = 0;
  TdxHorizontalAlignMode FHorizontalAlign = TdxHorizontalAlignMode::None;
  TdxVerticalAlignMode FVerticalAlign = TdxVerticalAlignMode::None;
  TdxHorizontalAnchorTypes FHorizontalAnchor = TdxHorizontalAnchorTypes::Page;
  TdxVerticalAnchorTypes FVerticalAnchor = TdxVerticalAnchorTypes::Page;
  TdxTextWrapping FTextWrapping = TdxTextWrapping::Never;
};

// Item 0 is a fresh value.
class TdxTableFloatingPositionInfoCache : public TdxUniqueItemsCache<TdxTableFloatingPositionInfo> {
public:
  TdxTableFloatingPositionInfoCache(ConstructKey AKey,
                                    TdxDocumentModelUnitConverter* AUnitConverter,
                                    TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTableFloatingPositionInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The floating position of a table's properties. Every index change (and an
// assignment of the current value) marks UseFloatingPosition in the owner,
// in the owner's transaction; the owner applies the change actions over the
// table, as it does for its general settings. Without an owner a change
// touches no mask and reaches no runs.
class TdxTableFloatingPosition : public TdxPropertiesContainerItem<TdxTableFloatingPositionInfo> {
public:
  TdxTableFloatingPosition(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxPropertiesContainerItem(APieceTable, AOwner) {}

#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/tables/TableFloatingPositionFields.def"

  bool IsHorizontalRelativePositionUse() const;
  bool IsVerticalRelativePositionUse() const;
  // The same placement: false for anything but a floating position; the
  // right distance and the wrapping do not count.
  bool CompareTo(const TdxIndexBasedObject* AObj) const;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxTableFloatingPositionInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void OnIndexChanging() override;
};

} // namespace zendrel
