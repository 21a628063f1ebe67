// A section's headers (or footers): per slot the index of an object in the
// model's collection, -1 for none. A section that holds the same index as
// the section before it is linked to it and shows the same object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/sections/HeaderFooter.h"

namespace zendrel {

class TdxHeaderFooterCollectionBase;
class TdxSectionHeaderFooterIndexChangedHistoryItem;

class TdxSectionHeadersFootersBase {
public:
  static constexpr int32_t InvalidObjectIndex = -1;

  explicit TdxSectionHeadersFootersBase(TdxSection* ASection);
  TdxSectionHeadersFootersBase(const TdxSectionHeadersFootersBase&) = delete;
  TdxSectionHeadersFootersBase& operator=(const TdxSectionHeadersFootersBase&) = delete;
  virtual ~TdxSectionHeadersFootersBase();

  TdxSection* Section() const { return FSection; }
  TdxDocumentModel* DocumentModel() const;

  int32_t GetObjectIndex(TdxRichEditHeaderFooterType AType) const {
    return FIndices[static_cast<size_t>(AType)];
  }
  // Without history: unsubscribes, stores and subscribes again.
  void SetObjectIndex(TdxRichEditHeaderFooterType AType, int32_t AIndex);
  // Nil for no object.
  TdxSectionHeaderFooterBase* GetObjectCore(TdxRichEditHeaderFooterType AType) const;

  // A new object with one empty paragraph in the slot, undoably.
  void Add(TdxRichEditHeaderFooterType AType);
  // Empties the slot undoably; the object stays in the model.
  void Remove(TdxRichEditHeaderFooterType AType);
  bool CanLinkToPrevious(TdxRichEditHeaderFooterType AType) const;
  // Also when both slots are empty.
  bool IsLinkedToPrevious(TdxRichEditHeaderFooterType AType) const;
  bool IsLinkedToNext(TdxRichEditHeaderFooterType AType) const;
  bool ShouldRelinkPreviousSection(TdxRichEditHeaderFooterType AType) const {
    return IsLinkedToPrevious(AType);
  }
  bool ShouldRelinkNextSection(TdxRichEditHeaderFooterType AType) const {
    return IsLinkedToNext(AType);
  }
  // Linking shares the neighbour's object; unlinking gives the section a
  // copy of it (or a new empty one). The sections that were linked on the
  // far side follow this one. Nothing when the state is already as asked.
  void LinkToPrevious(TdxRichEditHeaderFooterType AType);
  void UnlinkFromPrevious(TdxRichEditHeaderFooterType AType);
  void LinkToNext(TdxRichEditHeaderFooterType AType);
  void UnlinkFromNext(TdxRichEditHeaderFooterType AType);

  // Which slot a page shows.
  TdxRichEditHeaderFooterType CalculateActualObjectType(bool AFirstPageOfSection,
                                                        bool AIsEvenPage) const;
  TdxSectionHeaderFooterBase* CalculateActualObjectCore(bool AFirstPageOfSection,
                                                        bool AIsEvenPage) const;

  // Same model: the source's indices (the objects become shared).
  void CopyFrom(const TdxSectionHeadersFootersBase& ASource);
  // Any model: per slot, linked as the source is, or a copy of the
  // source's object. A load's copy keeps the field results as read
  // (ASuppressFieldsUpdate), as the copy of the main text does.
  void CopyFrom(TdxSection* ASourceSection, bool ASuppressFieldsUpdate = false);

  void AttachObjectEvents();
  void DetachObjectEvents();

  // Undoable change of one slot.
  void ChangeObjectIndex(TdxRichEditHeaderFooterType AType, int32_t AIndex);

  virtual TdxHeaderFooterCollectionBase* ModelObjectCollection() const = 0;
  virtual TdxSectionHeaderFooterBase* MakeHeaderFooterObject(TdxRichEditHeaderFooterType AType) = 0;
  virtual std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem>
  MakeIndexChangedHistoryItem() = 0;
  virtual TdxSectionHeadersFootersBase* OwningSectionList(TdxSection* ASection) const = 0;
  int32_t NewObjectIndex(int32_t ACount) const { return ACount; }

protected:
  using TLinkAction = void (TdxSectionHeadersFootersBase::*)(TdxRichEditHeaderFooterType, int32_t);

  int32_t CreateAndAddObject(TdxRichEditHeaderFooterType AType);
  int32_t AddCopyOfObject(TdxSectionHeaderFooterBase* ASourceObject);
  void CopyObjectContent(TdxSectionHeaderFooterBase* ASourceObject,
                         TdxSectionHeaderFooterBase* ATargetObject,
                         bool ASuppressFieldsUpdate = false);
  void LinkAction(TdxRichEditHeaderFooterType AType, int32_t ANeighbourIndex);
  void UnlinkFromObject(TdxRichEditHeaderFooterType AType, int32_t ANeighbourIndex);
  // Walks the chain of sections iteratively: a document may have thousands
  // of linked sections.
  void PerformLinkToPrevious(TdxRichEditHeaderFooterType AType, bool ALink, TLinkAction AAction);
  void PerformLinkToNext(TdxRichEditHeaderFooterType AType, bool ALink, TLinkAction AAction);

private:
  void AnswerSectionIndexRequest(void* ASender, TdxRequestSectionIndexEventArgs& AArgs);
  TdxSectionHeadersFootersBase* PreviousContainer() const;
  TdxSectionHeadersFootersBase* NextContainer() const;

  TdxSection* FSection;
  std::array<int32_t, HeaderFooterTypeCount> FIndices;
};

class TdxSectionHeaders : public TdxSectionHeadersFootersBase {
public:
  using TdxSectionHeadersFootersBase::TdxSectionHeadersFootersBase;

  TdxSectionHeader* GetObject(TdxRichEditHeaderFooterType AType) const {
    return static_cast<TdxSectionHeader*>(GetObjectCore(AType));
  }
  TdxSectionHeader* CalculateActualObject(bool AFirstPageOfSection, bool AIsEvenPage) const {
    return static_cast<TdxSectionHeader*>(
        CalculateActualObjectCore(AFirstPageOfSection, AIsEvenPage));
  }

  TdxHeaderFooterCollectionBase* ModelObjectCollection() const override;
  TdxSectionHeaderFooterBase* MakeHeaderFooterObject(TdxRichEditHeaderFooterType AType) override;
  std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem>
  MakeIndexChangedHistoryItem() override;
  TdxSectionHeadersFootersBase* OwningSectionList(TdxSection* ASection) const override;
};

class TdxSectionFooters : public TdxSectionHeadersFootersBase {
public:
  using TdxSectionHeadersFootersBase::TdxSectionHeadersFootersBase;

  TdxSectionFooter* GetObject(TdxRichEditHeaderFooterType AType) const {
    return static_cast<TdxSectionFooter*>(GetObjectCore(AType));
  }
  TdxSectionFooter* CalculateActualObject(bool AFirstPageOfSection, bool AIsEvenPage) const {
    return static_cast<TdxSectionFooter*>(
        CalculateActualObjectCore(AFirstPageOfSection, AIsEvenPage));
  }

  TdxHeaderFooterCollectionBase* ModelObjectCollection() const override;
  TdxSectionHeaderFooterBase* MakeHeaderFooterObject(TdxRichEditHeaderFooterType AType) override;
  std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem>
  MakeIndexChangedHistoryItem() override;
  TdxSectionHeadersFootersBase* OwningSectionList(TdxSection* ASection) const override;
};

// The undoable change of one slot of a section: redo applies NextIndex,
// undo PreviousIndex, each followed by a relayout of the section.
class TdxSectionHeaderFooterIndexChangedHistoryItem : public TdxHistoryItem {
public:
  // On the model's main piece table; the section's position is taken now.
  explicit TdxSectionHeaderFooterIndexChangedHistoryItem(TdxSection* ASection);

  int32_t SectionIndex() const { return FSectionIndex; }
  TdxRichEditHeaderFooterType Type() const { return FType; }
  void SetType(TdxRichEditHeaderFooterType AValue) { FType = AValue; }
  int32_t PreviousIndex() const { return FPreviousIndex; }
  void SetPreviousIndex(int32_t AValue) { FPreviousIndex = AValue; }
  int32_t NextIndex() const { return FNextIndex; }
  void SetNextIndex(int32_t AValue) { FNextIndex = AValue; }

protected:
  void UndoCore() override { ApplyIndex(FPreviousIndex); }
  void RedoCore() override { ApplyIndex(FNextIndex); }
  virtual void ApplyIndex(int32_t AIndex);
  virtual void ApplyChangesToSection(TdxSection* ASection);
  virtual void SetSectionObjectIndex(TdxSection* ASection, int32_t AIndex) = 0;

private:
  int32_t FSectionIndex;
  TdxRichEditHeaderFooterType FType = TdxRichEditHeaderFooterType::Odd;
  int32_t FPreviousIndex = -1;
  int32_t FNextIndex = -1;
};

class TdxSectionPageHeaderIndexChangedHistoryItem
    : public TdxSectionHeaderFooterIndexChangedHistoryItem {
public:
  using TdxSectionHeaderFooterIndexChangedHistoryItem::
      TdxSectionHeaderFooterIndexChangedHistoryItem;

protected:
  void SetSectionObjectIndex(TdxSection* ASection, int32_t AIndex) override;
};

class TdxSectionPageFooterIndexChangedHistoryItem
    : public TdxSectionHeaderFooterIndexChangedHistoryItem {
public:
  using TdxSectionHeaderFooterIndexChangedHistoryItem::
      TdxSectionHeaderFooterIndexChangedHistoryItem;

protected:
  void SetSectionObjectIndex(TdxSection* ASection, int32_t AIndex) override;
};

} // namespace zendrel
