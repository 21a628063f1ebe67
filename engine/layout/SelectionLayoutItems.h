// What a view draws the selection from, page by page: a highlighted part of
// a row, a whole row, a table cell, the frame of a selected object. Each
// item knows its bounds on one page, recomputes them from the layout,
// hit-tests a point and hands itself to the painter of its kind. The
// rectangular object items live with the views that own their hot zones.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/base/ReferencedObject.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentLayoutPosition;
class TdxFloatingObjectAnchorSelectionLayout;
class TdxPage;
class TdxRectangularObjectSelectionLayout;
class TdxRowSelectionLayoutBase;

class IdxSelectionPainter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{3E8C1F42-7A9D-4B65-8D1E-2F4A6C9B0E73}");
  virtual void Draw(TdxRectangularObjectSelectionLayout* AItem) = 0;
  virtual void Draw(TdxRowSelectionLayoutBase* AItem) = 0;
  virtual void Draw(TdxFloatingObjectAnchorSelectionLayout* AItem) = 0;
};

class IdxSelectionLayoutItem : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{B71D0C5E-4F28-4A93-9C6B-8E2D1F7A3C54}");
  virtual void Draw(IdxSelectionPainter* ASelectionPainter) = 0;
  // Recomputes the bounds; false when the item cannot be laid out.
  virtual bool Update() = 0;
  virtual bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) = 0;
  // The painter registry picks the painter by it.
  virtual const std::type_info& GetItemType() const = 0;
};

// Items held as counted interfaces: the last list to drop one frees it.
class TdxSelectionLayoutItemList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  IdxSelectionLayoutItem* GetItem(int32_t AIndex) const { return FItems.at(AIndex).Get(); }
  IdxSelectionLayoutItem* First() const { return Empty() ? nullptr : FItems.front().Get(); }
  IdxSelectionLayoutItem* Last() const { return Empty() ? nullptr : FItems.back().Get(); }
  void Add(IdxSelectionLayoutItem* AItem) { FItems.emplace_back(AItem); }
  void AddRange(const TdxSelectionLayoutItemList& ARange);
  void Clear() { FItems.clear(); }

private:
  std::vector<IntfPtr<IdxSelectionLayoutItem>> FItems;
};

// A highlighted rectangle of one page, in layout units.
class TdxRowSelectionLayoutBase : public InterfacedObject, public IdxSelectionLayoutItem {
public:
  explicit TdxRowSelectionLayoutBase(TdxPage* APage) : FPage(APage) {}

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  TdxPage* Page() const { return FPage; }

  void Draw(IdxSelectionPainter* ASelectionPainter) override { ASelectionPainter->Draw(this); }
  // Inside the bounds (right and bottom excluded); the log position is not
  // used.
  bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) override;
  const std::type_info& GetItemType() const override { return typeid(*this); }

private:
  TRect FBounds;
  TdxPage* FPage;
};

// Owns copies of the positions it spans.
class TdxRowSelectionLayoutWithPositions : public TdxRowSelectionLayoutBase {
public:
  TdxRowSelectionLayoutWithPositions(const TdxDocumentLayoutPosition* AStart,
                                     const TdxDocumentLayoutPosition* AEnd, TdxPage* APage);
  ~TdxRowSelectionLayoutWithPositions() override;
  TdxDocumentLayoutPosition* Start() const { return FStart.get(); }
  TdxDocumentLayoutPosition* End() const { return FEnd.get(); }

private:
  std::unique_ptr<TdxDocumentLayoutPosition> FEnd;
  std::unique_ptr<TdxDocumentLayoutPosition> FStart;
};

// From the start character's left and top to the end character's right and
// bottom (both positions found to their characters).
class TdxRowSelectionLayout : public TdxRowSelectionLayoutWithPositions {
public:
  using TdxRowSelectionLayoutWithPositions::TdxRowSelectionLayoutWithPositions;
  bool Update() override;
};

// The start position's row, from its first box to its last.
class TdxEntireRowSelectionLayout : public TdxRowSelectionLayoutWithPositions {
public:
  using TdxRowSelectionLayoutWithPositions::TdxRowSelectionLayoutWithPositions;
  bool Update() override;
};

} // namespace zendrel
