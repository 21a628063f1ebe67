// The paragraphs of a piece table and the indexed tree that holds them.
//
// Every tree node stores its first paragraph index, first and last run index
// and log position relative to its parent, and every paragraph relative to
// its leaf; absolute values are sums along the path to the root. Lookups by
// index or log position therefore walk one path, and shifting all following
// paragraphs after an edit changes one path plus the partly covered nodes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/ModelObjectPool.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxIndexedTreeNodeLeafLevel;
class TdxRunBase;
class TdxIndexedTreeNodeMiddleLevel;

// ---- Paragraphs -----------------------------------------------------------

class TdxParagraphBase {
public:
  explicit TdxParagraphBase(TdxCustomPieceTable* APieceTable);
  virtual ~TdxParagraphBase();
  TdxParagraphBase(const TdxParagraphBase&) = delete;
  TdxParagraphBase& operator=(const TdxParagraphBase&) = delete;

  virtual int32_t FirstRunIndex() const = 0;
  // The log position of the paragraph mark.
  virtual int32_t EndLogPosition() const = 0;
  virtual int32_t Index() const = 0;
  virtual int32_t LastRunIndex() const = 0;
  virtual int32_t LogPosition() const = 0;
  virtual int32_t GetListLevelIndex() const;
  virtual bool IsInList() const;

  // Characters including the paragraph mark; -1 until the paragraph is set up.
  int32_t Length() const { return FLength; }
  void SetLength(int32_t AValue) { FLength = AValue; }
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  // At most the paragraph mark.
  bool IsEmpty() const { return FLength < 2; }
  // The last paragraph of its piece table.
  bool IsLast() const;
  // The index of ARun among the piece table's runs this paragraph covers, or
  // -1.
  int32_t GetRunIndex(const TdxRunBase* ARun) const;

private:
  int32_t FLength = -1;

  TdxCustomPieceTable* FPieceTable;
};

// A paragraph that lives in the indexed tree. Positions are written as
// absolute values and stored relative to the leaf. It owns the holder of its
// own paragraph formatting and serves as that holder's container; the undo
// item and the reaction to a change come from the concrete paragraph.
class TdxCustomParagraph : public TdxParagraphBase,
                           public NonCountedObject,
                           public IdxParagraphPropertiesContainer {
public:
  // Without a piece table (a paragraph used by the tree alone) there is no
  // formatting holder.
  explicit TdxCustomParagraph(TdxCustomPieceTable* APieceTable);
  ~TdxCustomParagraph() override;
  static void* operator new(size_t ASize) { return TdxModelObjectPool::Allocate(ASize); }
  static void operator delete(void* AObject) noexcept { TdxModelObjectPool::Free(AObject); }

  // The paragraph's own holder, made on first use (by whichever thread asks
  // first): most paragraphs of a large text never need one. Nil without a
  // piece table.
  TdxParagraphProperties* ParagraphProperties() const;
  // The index of the paragraph's own formatting in the model's cache, and
  // that value (inside a batch of the holder its working copy; nil without
  // a piece table); neither makes the holder.
  int32_t ParagraphPropertiesIndex() const;
  const TdxParagraphFormattingBase* OwnParagraphFormatting() const;

  // IdxParagraphPropertiesContainer.
  TdxCustomPieceTable* PieceTable() const override { return TdxParagraphBase::PieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override = 0;
  void OnParagraphPropertiesChanged() override = 0;

  // A detached paragraph has no log position (-1); its run indexes and index
  // raise the internal error.
  int32_t FirstRunIndex() const override;
  int32_t EndLogPosition() const override;
  int32_t Index() const override;
  int32_t LastRunIndex() const override;
  int32_t LogPosition() const override;

  // The stored values, relative to the leaf.
  int32_t RelativeIndex() const { return FRelativeIndex; }
  int32_t RelativeFirstRunIndex() const { return FRelativeFirstRunIndex; }
  int32_t RelativeLastRunIndex() const { return FRelativeLastRunIndex; }
  int32_t RelativeLogPosition() const { return FRelativeLogPosition; }
  // The setters take absolute values.
  void SetRelativeFirstRunIndex(int32_t AValue);
  void SetRelativeLastRunIndex(int32_t AValue);
  void SetRelativeLastRunIndexWithoutCheck(int32_t ARunIndex);
  void SetRelativeLogPosition(int32_t AValue);
  // The three setters at once, with one walk to the root (a load sets every
  // paragraph's); every value is checked before any is set.
  void SetRelativePositions(int32_t AFirstRunIndex, int32_t ALastRunIndex, int32_t ALogPosition);

  void ShiftRelativePosition(int32_t ADeltaLength, int32_t ADeltaFirstRunIndex,
                             int32_t ADeltaLastRunIndex);
  void ShiftLogPosition(int32_t ADeltaLength);
  void ShiftRelativeIndex(int32_t ADelta);
  // Moves the last run index alone, without a walk to the root: a run put
  // into or taken out of the paragraph.
  void ShiftLastRunIndex(int32_t ADelta);

  // A removed paragraph keeps its absolute positions while it waits for undo;
  // AfterUndoRemove writes them back once it is in the tree again.
  void AfterRemove(int32_t AFirstRunIndex, int32_t ALastRunIndex, int32_t ALogPosition);
  void AfterUndoRemove();

  // The leaf holding the paragraph; nullptr while detached.
  TdxIndexedTreeNodeLeafLevel* Parent() const { return FParent; }

private:
  friend class TdxIndexedTreeNodeBase;
  friend class TdxIndexedTreeNodeLeafLevel;

  TdxIndexedTreeNodeLeafLevel* AttachedParent() const;

  int32_t FRelativeIndex = 0;
  int32_t FRelativeFirstRunIndex = 0;
  int32_t FRelativeLastRunIndex = 0;
  int32_t FRelativeLogPosition = 0;
  // Made by the first ParagraphProperties call, from then on the index's
  // keeper; until then the paragraph has the cache's default formatting
  // (index 0). Handed out from const paragraphs.
  mutable std::atomic<TdxParagraphProperties*> FParagraphProperties{nullptr};
  TdxIndexedTreeNodeLeafLevel* FParent = nullptr;
};

using TdxCustomParagraphList = ObjectList<TdxCustomParagraph>;

// ---- Tree nodes -----------------------------------------------------------

class TdxIndexedTreeNodeBase {
public:
  explicit TdxIndexedTreeNodeBase(int32_t AMaxChildrenCount);
  virtual ~TdxIndexedTreeNodeBase();
  TdxIndexedTreeNodeBase(const TdxIndexedTreeNodeBase&) = delete;
  TdxIndexedTreeNodeBase& operator=(const TdxIndexedTreeNodeBase&) = delete;

  // Takes the paragraph; returns the new right sibling when the node split.
  virtual std::unique_ptr<TdxIndexedTreeNodeBase>
  Insert(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph> AItem) = 0;
  // Hands the paragraph to ARemoved; true when the node is empty afterwards.
  virtual bool RemoveAt(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph>& ARemoved) = 0;
  virtual TdxCustomParagraph* FindItemByIndex(int32_t ARelativeIndex) const = 0;
  virtual TdxCustomParagraph* First() const = 0;
  virtual TdxCustomParagraph* Last() const = 0;
  virtual void RecalcParagraphsPositionsCore(int32_t ARelativeFrom, int32_t ARelativeTo,
                                             int32_t ATotalDescendantCount, int32_t ADeltaLength,
                                             int32_t ADeltaRunIndex) = 0;
  virtual void OnEndMultipleRunSplit() = 0;
  // The last paragraph whose start is at or before ARemaining (relative to
  // this node); passing over a later entry clears AIsLastPath. nullptr when
  // none fits.
  virtual TdxCustomParagraph* SearchByLogPosition(int64_t ARemaining, bool& AIsLastPath) const = 0;
  virtual void ForEach(const std::function<void(TdxCustomParagraph*)>& AAction) const = 0;
  // Paragraphs (leaf) or child nodes (middle level).
  virtual int32_t EntryCount() const = 0;

  // Move the node's offset by ADelta and its entries' by -ADelta, so that no
  // absolute value changes; the parent follows when the node's offset became
  // negative or it is the parent's first child with a positive offset.
  void ShiftRelativeFirstRunIndex(int32_t ADelta);
  void ShiftRelativeLogPosition(int32_t ADelta);

  int32_t MaxChildrenCount() const { return FMaxChildrenCount; }
  int32_t FirstRelativeIndex() const { return FFirstRelativeIndex; }
  TdxIndexedTreeNodeMiddleLevel* Parent() const { return FParent; }
  int32_t RelativeFirstRunIndex() const { return FRelativeFirstRunIndex; }
  int32_t RelativeLastRunIndex() const { return FRelativeLastRunIndex; }
  int32_t RelativeLogPosition() const { return FRelativeLogPosition; }

protected:
  friend class TdxIndexedTreeNodeMiddleLevel;
  friend class TdxIndexedTree;

  virtual void ShiftEntriesFirstRunIndex(int32_t ADelta) = 0;
  virtual void ShiftEntriesLogPosition(int32_t ADelta) = 0;
  void CheckRelativeFirstRunIndex();
  void CheckRelativeLogPosition();
  bool IsParentsFirstChild() const;
  // Adds the deltas to the node's own offsets; the parent follows an offset
  // that became negative.
  void ShiftOwnPosition(int32_t ADeltaLength, int32_t ADeltaRunIndex);
  // Where a full node splits when an entry is to go in at AInsertAt: its
  // middle, or its last entry when the insertion is at the end of the tree.
  int32_t SplitPosition(int32_t AInsertAt) const;
  // Splits a full node at the entry APivot: a new TNode takes the entries
  // from the pivot on and the pivot's offsets (relative to this node) as its
  // own, and the moved entries are rebased onto it. AIndex is the entry's
  // relative index field; AAdd appends an entry to the new node. Defined and
  // used in the .cpp only.
  template <class TNode, class TEntry, class TAdd>
  std::unique_ptr<TNode> SplitOff(ObjectList<TEntry>& AEntries, int32_t APivot,
                                  int32_t TEntry::*AIndex, TAdd AAdd);

  int32_t FMaxChildrenCount;
  int32_t FFirstRelativeIndex = 0;
  TdxIndexedTreeNodeMiddleLevel* FParent = nullptr;
  int32_t FRelativeLastRunIndex = 0;
  int32_t FRelativeLogPosition = 0;
  int32_t FRunIndexCount = 0;
  int32_t FRelativeFirstRunIndex = 0;
};

using TdxIndexedTreeNodeBaseList = ObjectList<TdxIndexedTreeNodeBase>;

class TdxIndexedTreeNodeMiddleLevel : public TdxIndexedTreeNodeBase {
public:
  explicit TdxIndexedTreeNodeMiddleLevel(int32_t AMaxChildrenCount);
  ~TdxIndexedTreeNodeMiddleLevel() override;

  std::unique_ptr<TdxIndexedTreeNodeBase>
  Insert(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph> AItem) override;
  bool RemoveAt(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph>& ARemoved) override;
  TdxCustomParagraph* FindItemByIndex(int32_t ARelativeIndex) const override;
  TdxCustomParagraph* First() const override;
  TdxCustomParagraph* Last() const override;
  void RecalcParagraphsPositionsCore(int32_t ARelativeFrom, int32_t ARelativeTo,
                                     int32_t ATotalDescendantCount, int32_t ADeltaLength,
                                     int32_t ADeltaRunIndex) override;
  void OnEndMultipleRunSplit() override;
  TdxCustomParagraph* SearchByLogPosition(int64_t ARemaining, bool& AIsLastPath) const override;
  void ForEach(const std::function<void(TdxCustomParagraph*)>& AAction) const override;
  int32_t EntryCount() const override { return FChildren.Count(); }

  const TdxIndexedTreeNodeBaseList& Children() const { return FChildren; }
  void AddChild(std::unique_ptr<TdxIndexedTreeNodeBase> AChild);

protected:
  void ShiftEntriesFirstRunIndex(int32_t ADelta) override;
  void ShiftEntriesLogPosition(int32_t ADelta) override;

private:
  void InsertChild(int32_t APosition, std::unique_ptr<TdxIndexedTreeNodeBase> AChild);
  // The child holding the paragraph at ARelativeIndex, by position.
  int32_t ChildPositionOf(int32_t ARelativeIndex) const;
  std::unique_ptr<TdxIndexedTreeNodeMiddleLevel> Split(int32_t APivot);

  TdxIndexedTreeNodeBaseList FChildren;
};

class TdxIndexedTreeNodeLeafLevel : public TdxIndexedTreeNodeBase {
public:
  explicit TdxIndexedTreeNodeLeafLevel(int32_t AMaxChildrenCount);
  ~TdxIndexedTreeNodeLeafLevel() override;

  std::unique_ptr<TdxIndexedTreeNodeBase>
  Insert(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph> AItem) override;
  bool RemoveAt(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph>& ARemoved) override;
  TdxCustomParagraph* FindItemByIndex(int32_t ARelativeIndex) const override;
  TdxCustomParagraph* First() const override;
  TdxCustomParagraph* Last() const override;
  void RecalcParagraphsPositionsCore(int32_t ARelativeFrom, int32_t ARelativeTo,
                                     int32_t ATotalDescendantCount, int32_t ADeltaLength,
                                     int32_t ADeltaRunIndex) override;
  void OnEndMultipleRunSplit() override;
  TdxCustomParagraph* SearchByLogPosition(int64_t ARemaining, bool& AIsLastPath) const override;
  void ForEach(const std::function<void(TdxCustomParagraph*)>& AAction) const override;
  int32_t EntryCount() const override { return FItems.Count(); }

  const TdxCustomParagraphList& Items() const { return FItems; }
  // Normalise the leaf when the paragraph's offset is negative, or positive
  // while it is the leaf's first paragraph.
  void EnsureValidRelativeFirstRunIndex(TdxCustomParagraph* AParagraph);
  void EnsureValidRelativeLogPosition(TdxCustomParagraph* AParagraph);

protected:
  void ShiftEntriesFirstRunIndex(int32_t ADelta) override;
  void ShiftEntriesLogPosition(int32_t ADelta) override;

private:
  void InsertCore(int32_t ARelativeIndex, std::unique_ptr<TdxCustomParagraph> AItem);
  std::unique_ptr<TdxIndexedTreeNodeLeafLevel> Split(int32_t APivot);

  TdxCustomParagraphList FItems;
};

// ---- Collections ----------------------------------------------------------

// The paragraphs of a piece table as the piece table sees them.
class TdxParagraphBaseCollection {
public:
  virtual ~TdxParagraphBaseCollection();
  virtual int32_t Count() const = 0;
  virtual TdxParagraphBase* GetItemBase(int32_t AIndex) const = 0;
  virtual void Clear() = 0;
  // The index of the paragraph containing the position, or the bitwise
  // complement of the index where one would be inserted.
  virtual int32_t SearchByLogPosition(int32_t ALogPosition) const = 0;
  virtual TdxParagraphBase* GetFirstCore() const = 0;
  virtual TdxParagraphBase* GetLastCore() const = 0;
};

class TdxIndexedTree : public TdxParagraphBaseCollection {
public:
  // AMaxChildrenCount is the fan-out of every node (at least 2).
  explicit TdxIndexedTree(int32_t AMaxChildrenCount);
  ~TdxIndexedTree() override;
  TdxIndexedTree(const TdxIndexedTree&) = delete;
  TdxIndexedTree& operator=(const TdxIndexedTree&) = delete;

  int32_t Count() const override { return FCount; }
  // Indexes outside 0 .. Count-1 raise the invalid-argument error "Index".
  TdxCustomParagraph* GetItem(int32_t AIndex) const { return FindItemByIndex(AIndex); }
  TdxCustomParagraph* operator[](int32_t AIndex) const { return FindItemByIndex(AIndex); }
  TdxParagraphBase* GetItemBase(int32_t AIndex) const override;
  TdxCustomParagraph* FindItemByIndex(int32_t AIndex) const;

  // The tree owns the paragraphs it holds; RemoveAt hands one back.
  void Insert(int32_t AIndex, std::unique_ptr<TdxCustomParagraph> AItem);
  void Add(std::unique_ptr<TdxCustomParagraph> AItem);
  void AddRange(std::vector<std::unique_ptr<TdxCustomParagraph>> AItems);
  std::unique_ptr<TdxCustomParagraph> RemoveAt(int32_t AIndex);
  void Clear() override;

  int32_t IndexOf(const TdxCustomParagraph* AItem) const;
  void ForEach(const std::function<void(TdxCustomParagraph*)>& AAction) const;
  // The paragraphs AIndex .. AIndex+ACount-1 (still owned by the tree).
  std::vector<TdxCustomParagraph*> GetRange(int32_t AIndex, int32_t ACount) const;

  TdxCustomParagraph* First() const;
  TdxCustomParagraph* Last() const;
  TdxParagraphBase* GetFirstCore() const override;
  TdxParagraphBase* GetLastCore() const override;

  int32_t MaxChildrenCount() const { return FMaxChildrenCount; }
  TdxIndexedTreeNodeBase* Root() const { return FRoot.get(); }

protected:
  // Called once a paragraph entered the tree at AIndex, and while the one
  // at AIndex is about to leave it.
  virtual void ItemInserted(int32_t) {}
  virtual void ItemRemoved(int32_t) {}

  int32_t FMaxChildrenCount;
  std::unique_ptr<TdxIndexedTreeNodeBase> FRoot;
  int32_t FCount = 0;
  // The last paragraph (nullptr when empty), kept by Insert, RemoveAt and
  // Clear: a reader fills the document at its end, and every insertion
  // looks up the paragraph it goes into, which is then found without a
  // descent from the root.
  TdxCustomParagraph* FLast = nullptr;
};

// Walks the paragraphs of a tree in order, one step at a time: a step moves
// to the next paragraph of the leaf or, past its last, up to the nearest
// node with a next child and down to that child's first leaf, so a walk
// over all paragraphs costs each node once. The paragraph's index, run
// indexes and log position come from the offsets the cursor carries down
// the path instead of a climb to the root for each. Valid while the tree
// is not changed.
class TdxParagraphTreeCursor {
public:
  // At paragraph AIndex; past the last paragraph (AIndex >= Count) the
  // cursor is done. A negative index raises the invalid-argument error
  // "Index".
  TdxParagraphTreeCursor(const TdxIndexedTree& ATree, int32_t AIndex);

  bool IsDone() const { return FLeaf == nullptr; }
  // Nil when done; so are the numbers below meaningless then.
  TdxCustomParagraph* Current() const;
  int32_t Index() const;
  int32_t FirstRunIndex() const;
  int32_t LastRunIndex() const;
  int32_t LogPosition() const;
  void MoveNext();

private:
  // A node's offsets summed over it and its ancestors.
  struct TOffsets {
    int32_t Index = 0;
    int32_t FirstRunIndex = 0;
    int32_t LastRunIndex = 0;
    int32_t LogPosition = 0;
  };
  struct TLevel {
    const TdxIndexedTreeNodeMiddleLevel* Node;
    TOffsets Offsets;
    // Of the child the path goes through.
    int32_t Position;
  };

  static TOffsets Add(const TOffsets& AParent, const TdxIndexedTreeNodeBase& ANode);
  // Down from ANode (with its summed offsets) to the leaf holding relative
  // index ARelativeIndex, or to its first leaf for index 0.
  void Descend(const TdxIndexedTreeNodeBase* ANode, const TOffsets& AOffsets,
               int32_t ARelativeIndex);
  // On to the first paragraph of the next leaf that has one; done when none.
  void MoveToNextLeaf();

  std::vector<TLevel> FPath;
  const TdxIndexedTreeNodeLeafLevel* FLeaf = nullptr;
  TOffsets FLeafOffsets;
  int32_t FPosition = 0;
};

class TdxParagraphIndexedTree : public TdxIndexedTree {
public:
  using TdxIndexedTree::TdxIndexedTree;

  int32_t SearchByLogPosition(int32_t ALogPosition) const override;
  // Moves the log positions of the paragraphs AFrom .. ATo by ADeltaLength
  // and their run indexes by ADeltaRunIndex.
  void RecalcParagraphsPositionsCore(int32_t AFrom, int32_t ATo, int32_t ADeltaLength,
                                     int32_t ADeltaRunIndex);
};

class TdxCustomParagraphCollection : public TdxParagraphIndexedTree {
public:
  using TdxParagraphIndexedTree::TdxParagraphIndexedTree;

  void OnBeginMultipleRunSplit() {}
  // Restores the normal form of every node after a run of partial shifts.
  void OnEndMultipleRunSplit();
};

} // namespace zendrel
