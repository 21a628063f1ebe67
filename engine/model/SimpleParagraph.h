// The paragraph of a simple piece table and the base of the full model's
// paragraph: its style, tab stops, optional frame values, numbering indexes,
// the layout's box cache, a cached index of its merged paragraph formatting
// and the formatting readers the rest of the engine uses. Also the typed
// paragraph tree of a simple piece table and the undo item of a paragraph's
// style change.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/TabProperties.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/ParagraphTree.h"
#include "platform/core/Construct.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCustomTableCell;
class TdxFrameProperties;
class TdxMergedCharacterProperties;
class TdxMergedFrameProperties;
class TdxMergedParagraphProperties;
class TdxParagraphStyle;
class TdxParagraphMergedCharacterPropertiesCachedResult;
class TdxSimpleParagraphBoxCollection;
class TdxTabFormattingInfo;
enum class TdxResetFormattingCacheType : uint8_t;

class TdxSimpleParagraph : public TdxCustomParagraph, public IdxObtainAffectedRangeListener {
public:
  // The paragraph's formatting lives in the piece table's model: a nil
  // piece table raises EArgumentNilException. Created with Construct.
  TdxSimpleParagraph(ConstructKey AKey, TdxCustomPieceTable* APieceTable);
  ~TdxSimpleParagraph() override;
  void AfterConstruction();

  // The layout's box cache, made by the virtual CreateBoxCollection when it
  // is first asked for: a large file's paragraphs are read without one, and
  // most of them are laid out only when shown. The layout worker may be the
  // first to ask, so the cache is installed by an atomic exchange.
  TdxSimpleParagraphBoxCollection* BoxCollection() const;
  // The cache when it was made, else nil: what invalidates boxes asks this
  // (a paragraph without a cache has no boxes to invalidate).
  TdxSimpleParagraphBoxCollection* ExistingBoxCollection() const {
    return FBoxCollection.load(std::memory_order_acquire);
  }
  // Frees the cache with its boxes: the next BoxCollection() makes a new
  // one, which must measure again. For the layout, under its token, for a
  // paragraph it is done with and nobody holds the cache of: a long document
  // has hundreds of thousands of paragraphs laid out far from the screen.
  void ReleaseBoxCollection();
  // The holder of the paragraph's own tab stops, made on first call: nearly
  // every paragraph has none, and a large file has millions of paragraphs.
  // Installed by an atomic exchange, as the layout worker may be first.
  TdxTabProperties* Tabs() const;
  // The holder when it was made, else nil (no tab stops of its own).
  TdxTabProperties* ExistingTabs() const { return FTabs.load(std::memory_order_acquire); }

  // ---- Paragraph style ----
  int32_t ParagraphStyleIndex() const { return FParagraphStyleIndex; }
  // Undoable (one history item inside a batch update of the model); nothing
  // when the index is the current one. A negative index raises the internal
  // error.
  void SetParagraphStyleIndex(int32_t AValue);
  // Without history: stores the index, drops every cached index and reports
  // the change for the paragraph's runs when it is in the tree.
  void SetParagraphStyleIndexCore(int32_t ANewStyleIndex);
  // The model's paragraph style at the index; nil for a model without
  // styles. An index outside the styles raises the list index error.
  TdxParagraphStyle* ParagraphStyle() const;
  // Clears, undoably, from every run's own character properties each option
  // the paragraph style's merged character properties use (NoProof stays).
  void ResetRunsCharacterFormatting();

  // ---- Formatting ----
  // Readers give the merged value; writers set the paragraph's own
  // properties (undoable).
  TdxRichEditParagraphAlignment Alignment();
  void SetAlignment(TdxRichEditParagraphAlignment AValue);
  int32_t LeftIndent();
  void SetLeftIndent(int32_t AValue);
  int32_t RightIndent();
  void SetRightIndent(int32_t AValue);
  int32_t FirstLineIndent();
  void SetFirstLineIndent(int32_t AValue);
  TdxRichEditParagraphFirstLineIndent FirstLineIndentType();
  void SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent AValue);
  int32_t SpacingBefore();
  void SetSpacingBefore(int32_t AValue);
  int32_t SpacingAfter();
  void SetSpacingAfter(int32_t AValue);
  bool BeforeAutoSpacing();
  void SetBeforeAutoSpacing(bool AValue);
  bool AfterAutoSpacing();
  void SetAfterAutoSpacing(bool AValue);
  float LineSpacing();
  void SetLineSpacing(float AValue);
  TdxRichEditParagraphLineSpacing LineSpacingType();
  void SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue);
  bool SuppressHyphenation();
  void SetSuppressHyphenation(bool AValue);
  bool SuppressLineNumbers();
  void SetSuppressLineNumbers(bool AValue);
  bool ContextualSpacing();
  void SetContextualSpacing(bool AValue);
  bool PageBreakBefore();
  void SetPageBreakBefore(bool AValue);
  bool KeepWithNext();
  void SetKeepWithNext(bool AValue);
  bool KeepLinesTogether();
  void SetKeepLinesTogether(bool AValue);
  bool WidowOrphanControl();
  void SetWidowOrphanControl(bool AValue);
  int32_t OutlineLevel();
  void SetOutlineLevel(int32_t AValue);
  TdxAlphaColor BackColor();
  void SetBackColor(TdxAlphaColor AValue);
  const TdxBorderInfo& TopBorder();
  void SetTopBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& BottomBorder();
  void SetBottomBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& LeftBorder();
  void SetLeftBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& RightBorder();
  void SetRightBorder(const TdxBorderInfo& AValue);

  // ---- Merged formatting ----
  // A new merge of the own properties over the parent's.
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  // The model's merged cache item at GetMergedParagraphFormattingIndex.
  const TdxParagraphFormattingInfo* GetMergedParagraphFormatting();
  // Computed and interned on first use (possibly by the layout worker).
  int32_t GetMergedParagraphFormattingIndex();
  // -1 while it is not computed.
  int32_t MergedParagraphFormattingCacheIndex() const {
    return FMergedParagraphFormattingCacheIndex.Get();
  }
  void ResetMergedParagraphFormattingIndex() { FMergedParagraphFormattingCacheIndex.Reset(); }
  // Whether the cached result was made for this paragraph's style; when it
  // was not, it is marked for this style.
  bool TryUseMergedCharacterCachedResult(
      TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const;
  // Paragraph and All drop the merged index; every type invalidates the
  // boxes; Character and All reach the runs while the paragraph is in the
  // tree.
  void ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType);

  // Every run, the mark included, is hidden (also when there are no runs).
  bool IsHidden() const;

  // ---- Tabs ----
  std::unique_ptr<TdxTabFormattingInfo> GetOwnTabs() const;
  // Undoable.
  void SetOwnTabs(const TdxTabFormattingInfo& ATabs);

  // ---- Frame ----
  // Nil while the paragraph has no frame values of its own.
  TdxFrameProperties* FrameProperties() const { return FFrameProperties.get(); }
  // Nil drops the own frame values; otherwise they take AValue's.
  void SetFrameProperties(const TdxFrameProperties* AValue);
  // New empty own frame values in place of the old ones.
  void CreateFrameProperties();
  // Own frame values at the default item, which stands for "no frame".
  void SetDefaultFrameProperties();
  // The own frame values over the style's. Nil for a paragraph whose own
  // frame values are the default item, and for a style's paragraph frame in
  // a cell of a floating table.
  std::unique_ptr<TdxMergedFrameProperties> GetMergedFrameProperties() const;
  // Nil in a text box and, unless AIgnoreTableFloatingPosition, in a cell of
  // a floating table.
  std::unique_ptr<TdxMergedFrameProperties>
  GetActualFrameProperties(bool AIgnoreTableFloatingPosition) const;
  bool HasFrameProperties() const { return FFrameProperties != nullptr; }
  bool HasMergedFrameProperties() const;
  bool HasParagraphFrame() const;

  // ---- Numbering ----
  int32_t ListLevelIndex() const { return FListLevelIndex; }
  int32_t NumberingListIndex() const { return GetNumberingListIndex(); }
  int32_t GetOwnNumberingListIndex() const { return FNumberingListIndex; }
  int32_t GetOwnListLevelIndex() const { return FListLevelIndex; }
  bool IsInNonStyleList() const { return FNumberingListIndex >= 0; }
  int32_t GetListLevelIndex() const override { return FListLevelIndex; }

  // ---- Style and formatting of another paragraph ----
  // Undoable. A nil paragraph raises the invalid-argument error "paragraph".
  void InheritStyleAndFormattingFrom(TdxSimpleParagraph* AParagraph);
  // The style through its undoable writer; properties and tabs without
  // history. A nil paragraph raises the invalid-argument error "paragraph".
  virtual void InheritStyleAndFormattingFromCore(TdxSimpleParagraph* AParagraph);

  // ---- Kind-specific answers (the full paragraph answers its own) ----
  virtual std::unique_ptr<TdxSimpleParagraphBoxCollection> CreateBoxCollection();
  virtual bool
  MatchesCachedStyle(const TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const;
  virtual void
  StoreCachedStyle(TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const;
  // The table cell holding the paragraph, as its piece table knows it.
  virtual TdxCustomTableCell* GetCellCore() const;
  virtual bool IsInCell() const;
  // The own tab stops merged over the style's (a new value).
  virtual std::unique_ptr<TdxTabFormattingInfo> GetTabs() const;
  virtual int32_t GetAbstractNumberingListIndex() const { return -1; }
  virtual int32_t GetNumberingListIndex() const { return FNumberingListIndex; }
  virtual String GetNumberingListText() { return String(); }
  // The formatting the own properties inherit: the model's defaults (the
  // full paragraph puts its style in front).
  virtual std::unique_ptr<TdxMergedParagraphProperties> GetParentMergedParagraphProperties() const;
  // What the runs' own character properties inherit: the model's defaults.
  virtual std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;

  // ---- IdxParagraphPropertiesContainer, IdxObtainAffectedRangeListener ----
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override;
  void OnParagraphPropertiesChanged() override;
  // From the paragraph's first to its last run, the mark included.
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override;

protected:
  // The numbering indexes as stored; the full paragraph reports the change.
  void SetOwnNumberingListIndex(int32_t AValue) { FNumberingListIndex = AValue; }
  void SetOwnListLevelIndex(int32_t AValue) { FListLevelIndex = AValue; }

private:
  bool IsInFloatingTable() const;

  mutable std::atomic<TdxSimpleParagraphBoxCollection*> FBoxCollection{nullptr};
  std::unique_ptr<TdxFrameProperties> FFrameProperties;
  int32_t FParagraphStyleIndex = 0;
  int32_t FListLevelIndex = 0;
  TdxLazyCacheIndex FMergedParagraphFormattingCacheIndex;
  int32_t FNumberingListIndex = -1;
  mutable std::atomic<TdxTabProperties*> FTabs{nullptr};
};

// The paragraph tree of a simple piece table, which holds only simple
// paragraphs.
class TdxSimpleParagraphCollection : public TdxCustomParagraphCollection {
public:
  using TdxCustomParagraphCollection::TdxCustomParagraphCollection;

  TdxSimpleParagraph* First() const {
    return static_cast<TdxSimpleParagraph*>(TdxCustomParagraphCollection::First());
  }
  TdxSimpleParagraph* Last() const {
    return static_cast<TdxSimpleParagraph*>(TdxCustomParagraphCollection::Last());
  }
  // Indexes outside 0 .. Count-1 raise the invalid-argument error "Index".
  TdxSimpleParagraph* GetItem(int32_t AIndex) const {
    return static_cast<TdxSimpleParagraph*>(FindItemByIndex(AIndex));
  }
  TdxSimpleParagraph* operator[](int32_t AIndex) const { return GetItem(AIndex); }

  // Invalidates the measured boxes of every paragraph from AIndex to the end
  // without visiting them: an edit's report often reaches the end of the
  // document while only a few paragraphs changed, and a walk over the tail
  // on every keystroke made editing grow with the document. Boxes measured
  // before this call of a paragraph found at AIndex or later (the index
  // follows later insertions and removals) count as not measured.
  void InvalidateBoxesFrom(int32_t AIndex);
  // Whether boxes of AParagraph measured at AMeasuredStamp (see
  // TdxSimpleParagraphBoxCollection::CurrentStamp) are outdated by
  // InvalidateBoxesFrom.
  bool BoxesOutdated(const TdxSimpleParagraph* AParagraph, uint64_t AMeasuredStamp) const;

protected:
  void ItemInserted(int32_t AIndex) override;
  void ItemRemoved(int32_t AIndex) override;

private:
  // Boxes measured before Stamp of paragraphs from From on are outdated.
  struct TdxBoxesReset {
    uint64_t Stamp;
    int32_t From;
  };
  // Oldest first; a newer reset from an earlier paragraph replaces the
  // older ones it covers, and a few are kept at most.
  std::vector<TdxBoxesReset> FBoxesResets;
};

// The undo item of a paragraph's style change.
class TdxChangeParagraphStyleIndexHistoryItem : public TdxChangeStyleIndexHistoryItemBase {
public:
  TdxChangeParagraphStyleIndexHistoryItem(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                          int32_t AOldIndex, int32_t ANewIndex)
      : TdxChangeStyleIndexHistoryItemBase(APieceTable, AOldIndex, ANewIndex),
        FParagraphIndex(AParagraphIndex) {}

  int32_t ParagraphIndex() const { return FParagraphIndex; }

protected:
  // No simple paragraph at the index is the internal error.
  void ApplyStyleIndex(int32_t AStyleIndex) override;

private:
  int32_t FParagraphIndex;
};

} // namespace zendrel
