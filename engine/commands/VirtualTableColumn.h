// A dragged vertical cell border moves a whole line of edges: the same
// border in the rows above and below, as far as they line up. The line is a
// virtual table column: one accessor per row for what lies left of the
// border there (a cell, the empty grid before the first cell or the grid
// after the last), with the leftmost and rightmost positions the border may
// take. Positions are layout units on the page of the table view info.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/UnitInfo.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxSelectedCellsCollection;
class TdxTableCell;
class TdxTableRow;
class TdxTableViewInfo;

class TdxTableElementAccessorBase;
using TdxTableElementAccessorBaseList = ObjectList<TdxTableElementAccessorBase>;

// The two far limits stay 1000 units inside the integer range, so limits
// narrowed by a few twips never overflow.
inline constexpr int32_t TableElementMinPosition = INT32_MIN + 1000;
inline constexpr int32_t TableElementMaxPosition = INT32_MAX - 1000;

class TdxTableElementAccessorBase {
public:
  TdxTableElementAccessorBase() = default;
  TdxTableElementAccessorBase(const TdxTableElementAccessorBase&) = delete;
  TdxTableElementAccessorBase& operator=(const TdxTableElementAccessorBase&) = delete;
  virtual ~TdxTableElementAccessorBase() = default;

  virtual TdxTableRow* OwnerRow() const = 0;
  // Spans in layout and model grid columns.
  virtual int32_t LayoutSpan() const = 0;
  virtual int32_t ModelSpan() const = 0;
  virtual void SetModelSpan(int32_t AValue) = 0;
  virtual TdxWidthUnitInfo PreferredWidth() const = 0;
  // Stores the normalised width of AValue.
  void SetPreferredWidth(const TdxWidthUnitInfo& AValue) {
    SetPreferredWidthCore(NormalizedWidth(AValue));
  }
  virtual bool IsSelectedIn(const TdxSelectedCellsCollection* ACells) const = 0;
  // Nil 0 for an element without grid columns, else model units, at least 1.
  TdxWidthUnitInfo NormalizedWidth(const TdxWidthUnitInfo& AValue) const;
  bool IsNextElementSelectedIn(const TdxSelectedCellsCollection* ACells) const;
  // The element to the right; nil after the grid after.
  virtual std::unique_ptr<TdxTableElementAccessorBase> GetNextElement() const = 0;
  virtual int32_t GetStartColumnIndex() const = 0;
  // The accessors of the cells merged vertically with this element (a row
  // element stands alone); new objects.
  virtual TdxTableElementAccessorBaseList GetVerticalSpanElements() const = 0;
  int32_t GetEndColumnIndex() const { return GetStartColumnIndex() + ModelSpan(); }
  bool IsRightBoundarySelected(const TdxSelectedCellsCollection* ACells) const {
    return IsSelectedIn(ACells) || IsNextElementSelectedIn(ACells);
  }
  virtual int32_t GetMinContentWidth() const = 0;
  virtual int32_t GetMinRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const = 0;
  virtual int32_t GetMaxRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const = 0;
  virtual int32_t GetRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const = 0;

  // The same class over the same cell or row.
  bool Equals(const TdxTableElementAccessorBase& AOther) const;
  size_t GetHashCode() const;
  virtual std::unique_ptr<TdxTableElementAccessorBase> Clone() const = 0;

protected:
  virtual void SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) = 0;
  virtual const void* Wrapped() const = 0;
};

class TdxTableCellAccessor : public TdxTableElementAccessorBase {
public:
  explicit TdxTableCellAccessor(TdxTableCell* ACell) : FCell(ACell) {}
  TdxTableCell* Cell() const { return FCell; }

  TdxTableRow* OwnerRow() const override;
  int32_t LayoutSpan() const override;
  int32_t ModelSpan() const override;
  void SetModelSpan(int32_t AValue) override;
  TdxWidthUnitInfo PreferredWidth() const override;
  bool IsSelectedIn(const TdxSelectedCellsCollection* ACells) const override;
  std::unique_ptr<TdxTableElementAccessorBase> GetNextElement() const override;
  int32_t GetStartColumnIndex() const override;
  TdxTableElementAccessorBaseList GetVerticalSpanElements() const override;
  int32_t GetMinContentWidth() const override;
  int32_t GetMinRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  int32_t GetMaxRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  int32_t GetRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  std::unique_ptr<TdxTableElementAccessorBase> Clone() const override {
    return std::make_unique<TdxTableCellAccessor>(FCell);
  }

protected:
  void SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) override;
  const void* Wrapped() const override { return FCell; }

private:
  int32_t LayoutStartColumnIndex() const;

  TdxTableCell* FCell;
};

class TdxTableRowAccessorBase : public TdxTableElementAccessorBase {
public:
  explicit TdxTableRowAccessorBase(TdxTableRow* ARow) : FRow(ARow) {}
  TdxTableRow* Row() const { return FRow; }
  TdxTableRow* OwnerRow() const override { return FRow; }
  bool IsSelectedIn(const TdxSelectedCellsCollection*) const override { return false; }
  TdxTableElementAccessorBaseList GetVerticalSpanElements() const override;
  int32_t GetMinContentWidth() const override { return 0; }

protected:
  const void* Wrapped() const override { return FRow; }

private:
  TdxTableRow* FRow;
};

// The empty grid area before a row's first cell.
class TdxTableRowBeforeAccessor : public TdxTableRowAccessorBase {
public:
  using TdxTableRowAccessorBase::TdxTableRowAccessorBase;
  int32_t LayoutSpan() const override;
  int32_t ModelSpan() const override;
  void SetModelSpan(int32_t AValue) override;
  TdxWidthUnitInfo PreferredWidth() const override;
  std::unique_ptr<TdxTableElementAccessorBase> GetNextElement() const override;
  int32_t GetStartColumnIndex() const override { return 0; }
  int32_t GetMinRightBorderPosition(const TdxTableViewInfo*) const override {
    return TableElementMinPosition;
  }
  int32_t GetMaxRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  int32_t GetRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  std::unique_ptr<TdxTableElementAccessorBase> Clone() const override {
    return std::make_unique<TdxTableRowBeforeAccessor>(Row());
  }

protected:
  void SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) override;
};

// The empty grid area after a row's last cell.
class TdxTableRowAfterAccessor : public TdxTableRowAccessorBase {
public:
  using TdxTableRowAccessorBase::TdxTableRowAccessorBase;
  int32_t LayoutSpan() const override;
  int32_t ModelSpan() const override;
  void SetModelSpan(int32_t AValue) override;
  TdxWidthUnitInfo PreferredWidth() const override;
  std::unique_ptr<TdxTableElementAccessorBase> GetNextElement() const override { return nullptr; }
  int32_t GetStartColumnIndex() const override;
  int32_t GetMinRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const override;
  int32_t GetMaxRightBorderPosition(const TdxTableViewInfo*) const override {
    return TableElementMaxPosition;
  }
  int32_t GetRightBorderPosition(const TdxTableViewInfo*) const override {
    return TableElementMaxPosition;
  }
  std::unique_ptr<TdxTableElementAccessorBase> Clone() const override {
    return std::make_unique<TdxTableRowAfterAccessor>(Row());
  }

protected:
  void SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) override;
};

// The line of edges a drag moves, kept while the user drags. It holds a
// reference to the table view info for that time.
class TdxVirtualTableColumn {
public:
  TdxVirtualTableColumn() = default;
  TdxVirtualTableColumn(const TdxVirtualTableColumn&) = delete;
  TdxVirtualTableColumn& operator=(const TdxVirtualTableColumn&) = delete;
  ~TdxVirtualTableColumn();

  TdxTableElementAccessorBaseList& Elements() { return FElements; }
  const TdxTableElementAccessorBaseList& Elements() const { return FElements; }
  int32_t MaxLeftBorder() const { return FMaxLeftBorder; }
  void SetMaxLeftBorder(int32_t AValue) { FMaxLeftBorder = AValue; }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t AValue) { FPosition = AValue; }
  int32_t MaxRightBorder() const { return FMaxRightBorder; }
  void SetMaxRightBorder(int32_t AValue) { FMaxRightBorder = AValue; }
  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo; }
  // Releases the old view info and references the new one; nil allowed.
  void SetTableViewInfo(TdxTableViewInfo* AValue);

private:
  TdxTableElementAccessorBaseList FElements;
  int32_t FMaxLeftBorder = INT32_MIN;
  int32_t FPosition = 0;
  int32_t FMaxRightBorder = INT32_MAX;
  TdxTableViewInfo* FTableViewInfo = nullptr;
};

} // namespace zendrel
