// Pages placed in a view: each shown page gets a page view info with its
// place on the view's surface, grouped into rows of pages side by side.
#pragma once

#include <cstdint>

#include "engine/base/ReferencedObject.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentLayout;
class TdxDocumentLayoutExporter;
class TdxPage;

// One page placed in a view, in the view's physical coordinates.
class TdxPageViewInfo : public TdxReferencedObject {
public:
  explicit TdxPageViewInfo(TdxPage* APage) : FPage(APage) {}
  TdxPageViewInfo(const TdxPageViewInfo&) = delete;
  TdxPageViewInfo& operator=(const TdxPageViewInfo&) = delete;

  // The page with its share of the page gaps, relative to the view.
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  // The page itself.
  const TRect& ClientBounds() const { return FClientBounds; }
  void SetClientBounds(const TRect& AValue) { FClientBounds = AValue; }
  // The comment area beside the page; nothing sets it yet.
  const TRect& CommentsBounds() const { return FCommentsBounds; }
  void SetCommentsBounds(const TRect& AValue) { FCommentsBounds = AValue; }
  // The page's index in the document layout.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue) { FIndex = AValue; }
  // Not owned.
  TdxPage* Page() const { return FPage; }

private:
  TRect FBounds;
  TRect FClientBounds;
  TRect FCommentsBounds;
  int32_t FIndex = 0;
  TdxPage* FPage;
};

// One counted reference per item.
class TdxPageViewInfoCollection {
public:
  TdxPageViewInfoCollection() = default;
  TdxPageViewInfoCollection(const TdxPageViewInfoCollection&) = delete;
  TdxPageViewInfoCollection& operator=(const TdxPageViewInfoCollection&) = delete;
  virtual ~TdxPageViewInfoCollection();

  int32_t Count() const { return FItems.Count(); }
  TdxPageViewInfo* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  TdxPageViewInfo* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  void SetItem(int32_t AIndex, TdxPageViewInfo* AValue);
  // Nil when empty.
  TdxPageViewInfo* First() const { return Count() ? FItems.First() : nullptr; }
  TdxPageViewInfo* Last() const { return Count() ? FItems.Last() : nullptr; }
  int32_t IndexOf(const TdxPageViewInfo* AItem) const;

  virtual void Add(TdxPageViewInfo* AItem);
  virtual void Delete(int32_t AIndex);
  virtual void Clear();
  // Hands the items over to ATarget and empties this list.
  void MoveTo(TdxPageViewInfoCollection& ATarget);
  // Exports each item's page in order.
  void ExportTo(TdxDocumentLayoutExporter* AExporter) const;

private:
  void Grow();
  TdxReferencedObjectList<TdxPageViewInfo> FItems;
};

// The view's visible pages: keeps the document layout's first and last
// visible page index in step with its items.
class TdxRichEditViewPageViewInfoCollection : public TdxPageViewInfoCollection {
public:
  explicit TdxRichEditViewPageViewInfoCollection(TdxDocumentLayout* ADocumentLayout)
      : FDocumentLayout(ADocumentLayout) {}
  ~TdxRichEditViewPageViewInfoCollection() override;

  void Add(TdxPageViewInfo* AItem) override;
  void Delete(int32_t AIndex) override;
  void Clear() override;

private:
  void UpdateVisiblePageIndexes();
  TdxDocumentLayout* FDocumentLayout;
  bool FIsClearing = false;
  bool FIsDestroying = false;
};

// Pages side by side.
class TdxPageViewInfoRow : public TdxReferencedObject {
public:
  TdxPageViewInfoRow() = default;
  TdxPageViewInfoRow(const TdxPageViewInfoRow&) = delete;
  TdxPageViewInfoRow& operator=(const TdxPageViewInfoRow&) = delete;

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  TdxPageViewInfoCollection& Items() { return FItems; }
  const TdxPageViewInfoCollection& Items() const { return FItems; }
  int32_t Count() const { return FItems.Count(); }
  TdxPageViewInfo* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  TdxPageViewInfo* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  void SetItem(int32_t AIndex, TdxPageViewInfo* AValue) { FItems.SetItem(AIndex, AValue); }
  TdxPageViewInfo* First() const { return FItems.First(); }
  TdxPageViewInfo* Last() const { return FItems.Last(); }
  int32_t IndexOf(const TdxPageViewInfo* AItem) const { return FItems.IndexOf(AItem); }
  void Add(TdxPageViewInfo* AItem) { FItems.Add(AItem); }
  void AddRange(const TdxPageViewInfoRow& ARow);
  void Clear() { FItems.Clear(); }
  // Top < AY <= Bottom.
  bool IntersectsWithHorizontalLine(int32_t AY) const;
  // Nil when none (strict) or when the row is empty.
  TdxPageViewInfo* GetPageAtPoint(const TPoint& APoint, bool AStrictSearch) const;

private:
  TRect FBounds;
  TdxPageViewInfoCollection FItems;
};

// Rows from top to bottom, one counted reference per row.
class TdxPageViewInfoRowCollection {
public:
  TdxPageViewInfoRowCollection() = default;
  TdxPageViewInfoRowCollection(const TdxPageViewInfoRowCollection&) = delete;
  TdxPageViewInfoRowCollection& operator=(const TdxPageViewInfoRowCollection&) = delete;

  int32_t Count() const { return FItems.Count(); }
  TdxPageViewInfoRow* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  TdxPageViewInfoRow* First() const { return Count() ? FItems.First() : nullptr; }
  TdxPageViewInfoRow* Last() const { return Count() ? FItems.Last() : nullptr; }
  void Add(TdxPageViewInfoRow* ARow) { FItems.Add(ARow); }
  void Delete(int32_t AIndex);
  void Clear();
  // Searched by Y: nil when empty or, strictly, in a gap; otherwise the row
  // below a gap, the first row above all rows and the last below them.
  TdxPageViewInfoRow* GetRowAtPoint(const TPoint& APoint, bool AStrictSearch) const;

private:
  TdxReferencedObjectList<TdxPageViewInfoRow> FItems;
};

} // namespace zendrel
