// Width and height holders of tables, rows and cells (preferred widths, the
// four cell margins, row heights), the caches of their values, and the cell
// margins object.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/PropertiesContainer.h"
#include "engine/formatting/UnitInfo.h"
#include "platform/core/Construct.h"

namespace zendrel {

class TdxCellMargins;
class TdxDocumentModelUnitConverter;

// Item 0: Nil, 0.
class TdxWidthUnitInfoCache : public TdxUniqueItemsCache<TdxWidthUnitInfo> {
public:
  TdxWidthUnitInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                        TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxWidthUnitInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// Item 0: Auto, 0 (a fresh TdxHeightUnitInfo reads Minimum, 0).
class TdxHeightUnitInfoCache : public TdxUniqueItemsCache<TdxHeightUnitInfo> {
public:
  TdxHeightUnitInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                         TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxHeightUnitInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// A width of a table element. The plain class announces no property and has
// no change actions; the subclasses name their property and their actions.
// Values of any sign are accepted.
class TdxWidthUnit : public TdxPropertiesContainerItem<TdxWidthUnitInfo> {
public:
  TdxWidthUnit(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxPropertiesContainerItem(APieceTable, AOwner) {}

  TdxWidthUnitType Type() const;
  void SetType(TdxWidthUnitType AValue);
  int32_t Value() const;
  void SetValue(int32_t AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override { return {}; }

protected:
  TdxUniqueItemsCache<TdxWidthUnitInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  // Write the field into AInfo and return the actions of the change.
  virtual TdxDocumentModelChangeActions SetTypeCore(TdxWidthUnitInfo* AInfo,
                                                    TdxWidthUnitType AValue);
  virtual TdxDocumentModelChangeActions SetValueCore(TdxWidthUnitInfo* AInfo, int32_t AValue);
};

// The layout actions of a change of a margin or a preferred width.
TdxDocumentModelChangeActions GetTableWidthChangeActions();

// One of the four margins of a table or a cell.
class TdxMarginUnitBase : public TdxWidthUnit {
public:
  using TdxWidthUnit::TdxWidthUnit;

  // Selects one margin side: its bits in the use masks of the cell and the
  // table properties, and its unit in a TdxCellMargins.
  class TdxMarginPropertyAccessorBase {
  public:
    virtual ~TdxMarginPropertyAccessorBase() = default;
    virtual int32_t CellPropertiesMask() const = 0;
    virtual int32_t TablePropertiesMask() const = 0;
    virtual TdxMarginUnitBase* GetValue(const TdxCellMargins* AMargins) const = 0;
  };

  virtual TdxProperties Property() const = 0;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override {
    return GetTableWidthChangeActions();
  }

protected:
  // The unit of the margin side AProperty names.
  static TdxMarginUnitBase* MarginOf(const TdxCellMargins* AMargins, TdxProperties AProperty);

  TdxDocumentModelChangeActions SetTypeCore(TdxWidthUnitInfo* AInfo,
                                            TdxWidthUnitType AValue) override;
  TdxDocumentModelChangeActions SetValueCore(TdxWidthUnitInfo* AInfo, int32_t AValue) override;
  void OnIndexChanging() override;
};

// One margin side: its property, its bits in the use masks and its unit in
// TdxCellMargins. The accessor is one instance shared by all documents.
template <TdxProperties AProperty, int32_t ACellMask, int32_t ATableMask>
class TdxMarginUnitSide : public TdxMarginUnitBase {
public:
  using TdxMarginUnitBase::TdxMarginUnitBase;

  class TdxSidePropertyAccessor : public TdxMarginPropertyAccessorBase {
  public:
    int32_t CellPropertiesMask() const override { return ACellMask; }
    int32_t TablePropertiesMask() const override { return ATableMask; }
    TdxMarginUnitBase* GetValue(const TdxCellMargins* AMargins) const override {
      return MarginOf(AMargins, AProperty);
    }
  };

  static const TdxMarginPropertyAccessorBase& PropertyAccessor() {
    static const TdxSidePropertyAccessor accessor;
    return accessor;
  }
  TdxProperties Property() const override { return AProperty; }
};

class TdxLeftMarginUnit : public TdxMarginUnitSide<TdxProperties::LeftMargin, 16, 1> {
public:
  using TdxMarginUnitSide::TdxMarginUnitSide;
  using TdxLeftPropertyAccessor = TdxSidePropertyAccessor;
};
class TdxRightMarginUnit : public TdxMarginUnitSide<TdxProperties::RightMargin, 32, 2> {
public:
  using TdxMarginUnitSide::TdxMarginUnitSide;
  using TdxRightPropertyAccessor = TdxSidePropertyAccessor;
};
class TdxTopMarginUnit : public TdxMarginUnitSide<TdxProperties::TopMargin, 64, 4> {
public:
  using TdxMarginUnitSide::TdxMarginUnitSide;
  using TdxTopPropertyAccessor = TdxSidePropertyAccessor;
};
class TdxBottomMarginUnit : public TdxMarginUnitSide<TdxProperties::BottomMargin, 128, 8> {
public:
  using TdxMarginUnitSide::TdxMarginUnitSide;
  using TdxBottomPropertyAccessor = TdxSidePropertyAccessor;
};

// The preferred width of a table or a cell.
class TdxPreferredWidth : public TdxWidthUnit {
public:
  using TdxWidthUnit::TdxWidthUnit;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override {
    return GetTableWidthChangeActions();
  }

protected:
  TdxDocumentModelChangeActions SetTypeCore(TdxWidthUnitInfo* AInfo,
                                            TdxWidthUnitType AValue) override;
  TdxDocumentModelChangeActions SetValueCore(TdxWidthUnitInfo* AInfo, int32_t AValue) override;
  void OnIndexChanging() override;
};

// A height of a table element (row heights derive from it). Every setter
// uses BatchUpdateChangeActions, none for the plain class. Negative values
// raise "'%s' is not a valid value for 'Value'" and change nothing.
class TdxHeightUnit : public TdxPropertiesContainerItem<TdxHeightUnitInfo> {
public:
  TdxHeightUnit(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxPropertiesContainerItem(APieceTable, AOwner) {}

  TdxHeightUnitType Type() const;
  void SetType(TdxHeightUnitType AValue);
  int32_t Value() const;
  void SetValue(int32_t AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override { return {}; }

protected:
  TdxUniqueItemsCache<TdxHeightUnitInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
};

// The four margins of a table or a cell. The margin units report to the
// owner of the margins. Create with Construct<T>(APieceTable, AOwner): the
// units are made after construction.
class TdxCellMargins {
public:
  TdxCellMargins(ConstructKey AKey, TdxCustomPieceTable* APieceTable,
                 IdxCellMarginsContainer* AOwner);
  TdxCellMargins(const TdxCellMargins&) = delete;
  TdxCellMargins& operator=(const TdxCellMargins&) = delete;
  virtual ~TdxCellMargins();

  // Top, Left, Right, Bottom, in this order.
  void AfterConstruction();

  IdxCellMarginsContainer* Owner() const { return FOwner.Get(); }
  TdxMarginUnitBase* Top() const { return FTop.get(); }
  TdxMarginUnitBase* Left() const { return FLeft.get(); }
  TdxMarginUnitBase* Right() const { return FRight.get(); }
  TdxMarginUnitBase* Bottom() const { return FBottom.get(); }
  // The owner's use flags (false without an owner).
  bool UseLeftMargin() const;
  bool UseRightMargin() const;
  bool UseTopMargin() const;
  bool UseBottomMargin() const;

  // The same cache indexes side by side (both of one model).
  bool AreSame(const TdxCellMargins* AOther) const;
  // In one properties batch of the owner (closed also when a copy raises).
  // Margins of the same model give their indexes, margins of another model
  // their values.
  void CopyFrom(const TdxCellMargins* ASource);
  void CopyFrom(const TdxCombinedCellMarginsInfo* ASource);
  // Takes each side the other uses and this one does not.
  void Merge(const TdxCellMargins* AOther);

protected:
  virtual std::unique_ptr<TdxMarginUnitBase> MakeTopMargin(TdxCustomPieceTable* APieceTable);
  virtual std::unique_ptr<TdxMarginUnitBase> MakeBottomMargin(TdxCustomPieceTable* APieceTable);
  virtual std::unique_ptr<TdxMarginUnitBase> MakeLeftMargin(TdxCustomPieceTable* APieceTable);
  virtual std::unique_ptr<TdxMarginUnitBase> MakeRightMargin(TdxCustomPieceTable* APieceTable);

private:
  TdxCustomPieceTable* FPieceTable;
  IntfPtr<IdxCellMarginsContainer> FOwner;
  // Freed in reverse order: Bottom, Right, Left, Top.
  std::unique_ptr<TdxMarginUnitBase> FTop;
  std::unique_ptr<TdxMarginUnitBase> FLeft;
  std::unique_ptr<TdxMarginUnitBase> FRight;
  std::unique_ptr<TdxMarginUnitBase> FBottom;
};

} // namespace zendrel
