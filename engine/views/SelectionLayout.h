// The model's selection turned into layout items a view draws page by page:
// partial rows, entire rows, table cells and selected objects with their
// handles. Built lazily, dropped on every selection change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/layout/HotZones.h"
#include "engine/layout/SelectionLayoutItems.h"

namespace zendrel {

class TdxBox;
class TdxDocumentLayout;
class TdxDocumentLayoutPosition;
class TdxFloatingObjectBox;
class TdxPage;
class TdxPieceTable;
class TdxRectangularObjectSelectionLayout;
class TdxRichEditHitTestResultCore;
class TdxRichEditView;
class TdxRunBase;
class TdxSelection;
class TdxSelectionLayout;
class TdxTableCellViewInfo;

// One highlighted table cell.
class TdxTableCellSelectionLayout : public TdxRowSelectionLayoutBase {
public:
  TdxTableCellSelectionLayout(TdxTableCellViewInfo* ACell, TdxPage* APage);
  ~TdxTableCellSelectionLayout() override;
  TdxTableCellViewInfo* Cell() const { return FCell; }
  // The cell's bounds in its table.
  bool Update() override;

private:
  TdxTableCellViewInfo* FCell;
};

// The items of one selection item, by page index.
class TdxDocumentSelectionLayout : public InterfacedObject, public IdxSelectionLayoutItem {
public:
  // Owns AStart and AEnd: the normalized start (with the item's left offset)
  // and end (with its right offset).
  TdxDocumentSelectionLayout(TdxSelectionLayout* ASelectionLayout,
                             std::unique_ptr<TdxDocumentLayoutPosition> AStart,
                             std::unique_ptr<TdxDocumentLayoutPosition> AEnd,
                             TdxPieceTable* APieceTable);
  ~TdxDocumentSelectionLayout() override;

  TdxDocumentLayoutPosition* Start() const { return FStart.get(); }
  TdxDocumentLayoutPosition* End() const { return FEnd.get(); }
  TdxHotZoneCollection* HotZones() { return &FHotZones; }
  bool UpdatedSuccessfully() const { return FUpdatedSuccessfully; }
  // The items on the page of that index; nil for none.
  const TdxSelectionLayoutItemList* GetItems(int32_t APageIndex) const;

  virtual std::unique_ptr<TdxDocumentLayoutPosition> CreateLayoutPosition(int32_t ALogPosition);
  // True when every item was found and laid out.
  virtual bool UpdateItems();
  // A caret alone: no items, and nothing to redo.
  virtual void ForceUpdateForEmptySelection();
  virtual void AddToPageSelection(TdxPage* APage, TdxSelectionLayoutItemList& ATarget);

  // As an item: it is a container, never drawn itself.
  void Draw(IdxSelectionPainter* ASelectionPainter) override;
  bool Update() override;
  // Start <= ALogPosition < end.
  bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) override;
  const std::type_info& GetItemType() const override { return typeid(*this); }

protected:
  void AddItem(int32_t APageIndex, IdxSelectionLayoutItem* AItem);
  TdxRichEditView* View() const;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  void SetUpdatedSuccessfully(bool AValue) { FUpdatedSuccessfully = AValue; }
  // Lays out every collected item: true when each one succeeded.
  bool UpdateNestedItems();
  // The box of the floating object anchored at ARun of APieceTable on the
  // page, behind the text, with it or in front of it; nil for none.
  static TdxFloatingObjectBox* FindFloatingObjectBox(TdxPage* APage, const TdxRunBase* ARun,
                                                     const TdxPieceTable* APieceTable);
  // The item of a floating object box spanning the character at AStart,
  // hit-tested in the object's unrotated frame.
  IntfPtr<TdxRectangularObjectSelectionLayout> CreateFloatingObjectItem(TdxFloatingObjectBox* ABox,
                                                                        int32_t AStart,
                                                                        TdxPieceTable* APieceTable,
                                                                        bool AResizable) const;

private:
  enum class TStep : uint8_t { Continue, Stop, Failed };
  // A selection of one character, or one starting in a framed paragraph
  // outside tables, is the object it starts at when there is one; else a
  // field selected whole whose result is one picture is that picture.
  bool TryAddRectangularObject();
  bool StartsInFramedParagraph(TdxSelection* ASelection) const;
  // The floating object anchored (AFloatingObjects) or the inline picture at
  // ALogPosition becomes the only item.
  bool TryAddRectangularObjectAt(int32_t ALogPosition, bool AFloatingObjects);
  void AddFloatingObjectAnchors();
  TStep MakeStep(std::unique_ptr<TdxDocumentLayoutPosition>& APosition);
  // The first laid-out log position after APosition's, or -1 when nothing
  // after it is laid out yet.
  int32_t NextLaidOutLogPosition(const TdxDocumentLayoutPosition* APosition) const;
  std::unique_ptr<TdxDocumentLayoutPosition> PositionAt(int32_t ALogPosition);

  // The main text's rows are placed page by page, when a page is first
  // asked for: a paint after select-all places the visible pages' rows only.
  bool CollectsByPage() const;
  bool CollectPage(TdxPage* APage);

  bool FUpdatedSuccessfully = false;
  bool FByPage = false;
  std::set<int32_t> FCollectedPages;
  TdxHotZoneCollection FHotZones;
  std::map<int32_t, std::unique_ptr<TdxSelectionLayoutItemList>> FNestedItems;
  TdxSelectionLayout* FSelectionLayout;
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxDocumentLayoutPosition> FStart;
  std::unique_ptr<TdxDocumentLayoutPosition> FEnd;
  TdxDocumentLayout* FDocumentLayout;
};

class TdxSelectionLayout {
public:
  TdxSelectionLayout(TdxRichEditView* AView, int32_t APreferredPageIndex);
  TdxSelectionLayout(const TdxSelectionLayout&) = delete;
  TdxSelectionLayout& operator=(const TdxSelectionLayout&) = delete;
  virtual ~TdxSelectionLayout();

  TdxRichEditView* View() const { return FView; }
  int32_t PreferredPageIndex() const { return FPreferredPageIndex; }
  void SetPreferredPageIndex(int32_t AValue) { FPreferredPageIndex = AValue; }

  virtual std::unique_ptr<TdxDocumentSelectionLayout>
  CreateDocumentSelectionLayout(std::unique_ptr<TdxDocumentLayoutPosition> AStart,
                                std::unique_ptr<TdxDocumentLayoutPosition> AEnd);
  // The first handle of the last document selection layout the point of
  // the result hits at the screen DPI and the view's scale; nil for none.
  virtual TdxHotZone* CalculateHotZone(TdxRichEditHitTestResultCore* AResult,
                                       TdxRichEditView* AView);
  // The next query rebuilds.
  virtual void Invalidate();
  virtual bool IsSelectionStartFromBeginRow();
  // Rebuilds unless the last build succeeded.
  virtual void Update();
  virtual std::unique_ptr<TdxDocumentLayoutPosition>
  CreateDocumentLayoutPosition(int32_t ALogPosition);
  // A new list of the page's items in layout order; nil when there are
  // none. Raises the internal error before the first update.
  virtual std::unique_ptr<TdxSelectionLayoutItemList> GetPageSelection(TdxPage* APage);
  // Some selection item holds the log position.
  bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint);

  TdxDocumentLayoutPosition* StartLayoutPosition();
  TdxDocumentLayoutPosition* EndLayoutPosition();
  TdxDocumentSelectionLayout* LastDocumentSelectionLayout();

private:
  TdxRichEditView* FView;
  int32_t FPreferredPageIndex;
  std::unique_ptr<std::vector<IntfPtr<TdxDocumentSelectionLayout>>> FDocumentSelectionLayouts;
};

// The view owns one through this deleter.
void FreeSelectionLayout(TdxSelectionLayout* ALayout);

} // namespace zendrel
