// Border holders of tables, rows and cells (one class per side) and the cache
// of border values.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/PropertiesContainer.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;

// Item 0: style Nil (not set), opaque black, zero width and offset.
class TdxBorderInfoCache : public TdxUniqueItemsCache<TdxBorderInfo> {
public:
  TdxBorderInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                     TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxBorderInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The kind of a border change; the ordinals index the change-action table.
enum class TdxBorderChangeType : uint8_t {
  None,
  Style,
  Color,
  Width,
  Offset,
  Frame,
  Shadow,
  BatchUpdate
};

// A colour alone does not reset the primary layout.
TdxDocumentModelChangeActions GetBorderChangeActions(TdxBorderChangeType AChangeType);

// One border of a table, row or cell. The owner may be nil; then changes
// reach no runs and ResetBorder does nothing.
class TdxBorderBase : public TdxPropertiesContainerItem<TdxBorderInfo> {
public:
  TdxBorderBase(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxPropertiesContainerItem(APieceTable, AOwner) {}

  // The side, as the owner knows it.
  virtual TdxProperties Property() const = 0;

  TdxBorderLineStyle Style() const;
  TdxAlphaColor Color() const;
  int32_t Width() const;
  int32_t Offset() const;
  bool Frame() const;
  bool Shadow() const;
  // Each setter is one undo item; assigning the current value only announces
  // the change to the owner. Negative widths and offsets raise "'%s' is not
  // a valid value for '%s'" and change nothing.
  void SetStyle(TdxBorderLineStyle AValue);
  void SetColor(TdxAlphaColor AValue);
  void SetWidth(int32_t AValue);
  void SetOffset(int32_t AValue);
  void SetFrame(bool AValue);
  void SetShadow(bool AValue);

  // Clears the owner's use flag of this side; the value stays.
  void ResetBorder();

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxBorderInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void OnIndexChanging() override;

private:
  template <class TValue>
  void SetBorderValue(TValue (TdxBorderInfo::*AGetter)() const,
                      void (TdxBorderInfo::*ASetter)(TValue), TValue AValue,
                      TdxBorderChangeType AChangeType);
};

// The sides. Each only names its property.
template <TdxProperties AProperty>
class TdxBorderSide : public TdxBorderBase {
public:
  using TdxBorderBase::TdxBorderBase;
  TdxProperties Property() const override { return AProperty; }
};

class TdxLeftBorder : public TdxBorderSide<TdxProperties::LeftBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxRightBorder : public TdxBorderSide<TdxProperties::RightBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxTopBorder : public TdxBorderSide<TdxProperties::TopBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxBottomBorder : public TdxBorderSide<TdxProperties::BottomBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxInsideHorizontalBorder : public TdxBorderSide<TdxProperties::InsideHorizontalBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxInsideVerticalBorder : public TdxBorderSide<TdxProperties::InsideVerticalBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxTopLeftDiagonalBorder : public TdxBorderSide<TdxProperties::TopLeftDiagonalBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};
class TdxTopRightDiagonalBorder : public TdxBorderSide<TdxProperties::TopRightDiagonalBorder> {
public:
  using TdxBorderSide::TdxBorderSide;
};

using TdxBorderBaseList = ObjectList<TdxBorderBase>;

} // namespace zendrel
