// The border groups of table and cell formatting: six sides (left, right,
// top, bottom and the inside lines between cells), plus the two diagonals
// of a cell. A group keeps no flags of its own: whether a side is set at
// this level is a bit of the owner's use mask, and the bit of a side differs
// between a table's and a cell's mask.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/Borders.h"
#include "engine/tables/TablePropertiesBase.h"

namespace zendrel {

class TdxCombinedCellBordersInfo;

class TdxBordersBase : public NonCountedObject {
public:
  // The sides report to AOwner, which also answers their flags.
  TdxBordersBase(TdxCustomPieceTable* APieceTable, IdxPropertiesContainerWithMask* AOwner);
  TdxBordersBase(const TdxBordersBase&) = delete;
  TdxBordersBase& operator=(const TdxBordersBase&) = delete;
  ~TdxBordersBase() override;

  IdxPropertiesContainerWithMask* Owner() const { return FOwner; }
  TdxBorderBase* TopBorder() const { return FTopBorder.get(); }
  TdxBorderBase* LeftBorder() const { return FLeftBorder.get(); }
  TdxBorderBase* RightBorder() const { return FRightBorder.get(); }
  TdxBorderBase* BottomBorder() const { return FBottomBorder.get(); }
  TdxBorderBase* InsideHorizontalBorder() const { return FInsideHorizontalBorder.get(); }
  TdxBorderBase* InsideVerticalBorder() const { return FInsideVerticalBorder.get(); }

  bool UseLeftBorder() const { return FOwner->GetUse(GetLeftBorderMask()); }
  bool UseRightBorder() const { return FOwner->GetUse(GetRightBorderMask()); }
  bool UseTopBorder() const { return FOwner->GetUse(GetTopBorderMask()); }
  bool UseBottomBorder() const { return FOwner->GetUse(GetBottomBorderMask()); }
  bool UseInsideHorizontalBorder() const { return FOwner->GetUse(GetInsideHorizontalBorderMask()); }
  bool UseInsideVerticalBorder() const { return FOwner->GetUse(GetInsideVerticalBorderMask()); }

  // Each side the source sets, in one properties batch of the owner: by
  // index within one model, by value from another; the other sides stay.
  void CopyFrom(const TdxBordersBase& ABorders);
  // Each side this group does not set and the other does.
  virtual void Merge(const TdxBordersBase& ABorders);

  // The side's bit in the owner's mask.
  virtual int32_t GetLeftBorderMask() const = 0;
  virtual int32_t GetRightBorderMask() const = 0;
  virtual int32_t GetTopBorderMask() const = 0;
  virtual int32_t GetBottomBorderMask() const = 0;
  virtual int32_t GetInsideHorizontalBorderMask() const = 0;
  virtual int32_t GetInsideVerticalBorderMask() const = 0;

protected:
  virtual void CopyFromCore(const TdxBordersBase& ABorders);
  // ATarget takes ASource's value when the source group sets it (ACopy
  // true) or when this group does not and the other does (ACopy false).
  void TakeSide(TdxBorderBase* ATarget, const TdxBordersBase& ASourceGroup,
                const TdxBorderBase* ASource, int32_t ATargetMask, int32_t ASourceMask, bool ACopy);

private:
  IdxPropertiesContainerWithMask* FOwner;
  // Created in this order and freed in the reverse one.
  std::unique_ptr<TdxTopBorder> FTopBorder;
  std::unique_ptr<TdxLeftBorder> FLeftBorder;
  std::unique_ptr<TdxRightBorder> FRightBorder;
  std::unique_ptr<TdxBottomBorder> FBottomBorder;
  std::unique_ptr<TdxInsideHorizontalBorder> FInsideHorizontalBorder;
  std::unique_ptr<TdxInsideVerticalBorder> FInsideVerticalBorder;
};

class TdxTableBorders : public TdxBordersBase {
public:
  TdxTableBorders(TdxCustomPieceTable* APieceTable, IdxTablePropertiesContainer* AOwner)
      : TdxBordersBase(APieceTable, AOwner) {}

  // The same cache index on every side (both groups of one model).
  bool AreSame(const TdxTableBorders& ABorders) const;

  int32_t GetLeftBorderMask() const override;
  int32_t GetRightBorderMask() const override;
  int32_t GetTopBorderMask() const override;
  int32_t GetBottomBorderMask() const override;
  int32_t GetInsideHorizontalBorderMask() const override;
  int32_t GetInsideVerticalBorderMask() const override;
};

// The four outer sides of a cell, as the cell border commands compute them
// too.
class IdxTableCellBorders : public virtual IInterface {
public:
  virtual TdxBorderBase* GetTopBorder() = 0;
  virtual TdxBorderBase* GetBottomBorder() = 0;
  virtual TdxBorderBase* GetLeftBorder() = 0;
  virtual TdxBorderBase* GetRightBorder() = 0;
};

// The diagonals pass only between two cell groups.
class TdxTableCellBorders : public TdxBordersBase, public IdxTableCellBorders {
public:
  TdxTableCellBorders(TdxCustomPieceTable* APieceTable, IdxCellPropertiesContainer* AOwner);
  ~TdxTableCellBorders() override;

  TdxBorderBase* TopLeftDiagonalBorder() const { return FTopLeftDiagonalBorder.get(); }
  TdxBorderBase* TopRightDiagonalBorder() const { return FTopRightDiagonalBorder.get(); }
  bool UseTopLeftDiagonalBorder() const;
  bool UseTopRightDiagonalBorder() const;

  using TdxBordersBase::CopyFrom;
  // Every one of the eight sides takes the combined value's border,
  // whatever its flags, in one properties batch of the owner.
  void CopyFrom(const TdxCombinedCellBordersInfo& ABorders);
  void Merge(const TdxBordersBase& ABorders) override;

  TdxBorderBase* GetTopBorder() override { return TopBorder(); }
  TdxBorderBase* GetBottomBorder() override { return BottomBorder(); }
  TdxBorderBase* GetLeftBorder() override { return LeftBorder(); }
  TdxBorderBase* GetRightBorder() override { return RightBorder(); }

  int32_t GetLeftBorderMask() const override;
  int32_t GetRightBorderMask() const override;
  int32_t GetTopBorderMask() const override;
  int32_t GetBottomBorderMask() const override;
  int32_t GetInsideHorizontalBorderMask() const override;
  int32_t GetInsideVerticalBorderMask() const override;

protected:
  void CopyFromCore(const TdxBordersBase& ABorders) override;

private:
  std::unique_ptr<TdxTopLeftDiagonalBorder> FTopLeftDiagonalBorder;
  std::unique_ptr<TdxTopRightDiagonalBorder> FTopRightDiagonalBorder;
};

} // namespace zendrel
