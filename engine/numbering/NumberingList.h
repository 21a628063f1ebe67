// Numbering lists. An abstract list is the definition (nine complete
// levels); a numbering list is an instance that paragraphs use: it names an
// abstract list by index and either shows its levels or overrides them. Two
// numbering lists over one abstract list share formatting and count
// together. The full model owns both collections and the numbering styles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

#include "engine/formatting/StyleBase.h"
#include "engine/numbering/ListLevel.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxDocumentModel;
class TdxNumberingListStyle;

// How a list looks: read off its levels, never stored.
enum class TdxRichEditNumberingType : uint8_t { MultiLevel, Simple, Bullet };

constexpr int32_t ListLevelCount = 9;

class TdxNumberingListBaseImpl : public NonCountedObject {
public:
  // The model must be a TdxDocumentModel.
  TdxNumberingListBaseImpl(TdxCustomDocumentModel* ADocumentModel);
  TdxNumberingListBaseImpl(const TdxNumberingListBaseImpl&) = delete;
  TdxNumberingListBaseImpl& operator=(const TdxNumberingListBaseImpl&) = delete;
  ~TdxNumberingListBaseImpl() override;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxDocumentModel* FullModel() const;
  virtual TdxListLevelCollection* Levels() const { return FLevels.get(); }
  // The identifier, drawn on first read.
  int32_t Id();
  // -1 while not drawn.
  int32_t GetId() const { return FId; }
  virtual void SetId(int32_t AId) { FId = AId; }

  virtual std::unique_ptr<TdxAbstractListLevel> CreateLevel(int32_t ALevelIndex) = 0;
  virtual int32_t GenerateNewId() = 0;
  // The source's identifier (drawn first when it has none) and its own
  // levels.
  virtual void CopyFrom(TdxNumberingListBaseImpl* AList);
  virtual void CopyLevelsFrom(const TdxListLevelCollection* ASourceLevels) = 0;
  virtual void SetLevel(int32_t ALevelIndex, std::unique_ptr<TdxAbstractListLevel> AValue);

  // Complete levels equal the levels at the same index; reference levels
  // are not compared.
  bool EqualsLevels(const TdxListLevelCollection* AListLevel) const;
  bool IsEqual(const TdxNumberingListBaseImpl* AList) const {
    return EqualsLevels(AList->FLevels.get());
  }
  // Every complete level looks like the level at the same index
  // (TdxListLevel::LooksLike): the list is drawn as AList is.
  bool LooksLike(const TdxNumberingListBaseImpl* AList) const;
  const TdxListLevelCollection* OwnLevels() const { return FLevels.get(); }

protected:
  // Adds CreateLevel(i) for every level; call from the constructor of the
  // concrete list.
  void InitLevels(int32_t ALevelCount);

private:
  int32_t FId = -1;
  TdxCustomDocumentModel* FDocumentModel;
  std::unique_ptr<TdxListLevelCollection> FLevels;
};

class TdxAbstractNumberingList : public TdxNumberingListBaseImpl {
public:
  static constexpr int32_t DefaultTemplateCode = 0x0409001D;

  // Nine default levels, no numbering style.
  explicit TdxAbstractNumberingList(TdxCustomDocumentModel* ADocumentModel);
  // ALevelCount default levels: a new list that copies another's levels
  // starts with none instead of making nine only to replace them.
  TdxAbstractNumberingList(TdxCustomDocumentModel* ADocumentModel, int32_t ALevelCount);

  bool Deleted() const { return FDeleted; }
  void SetDeleted(bool AValue) { FDeleted = AValue; }
  int32_t NumberingStyleReferenceIndex() const { return FNumberingStyleReferenceIndex; }
  void SetNumberingStyleReferenceIndex(int32_t AValue) { FNumberingStyleReferenceIndex = AValue; }
  int32_t StyleLinkIndex() const { return FStyleLinkIndex; }
  void SetStyleLinkIndex(int32_t AValue) { FStyleLinkIndex = AValue; }
  TdxNumberingListStyle* StyleLink() const;
  TdxNumberingListStyle* NumberingStyleReference() const;
  int32_t TemplateCode() const { return DefaultTemplateCode; }
  // The list only refers to a numbering style and shows its levels.
  bool UseStyleLevels() const { return FStyleLinkIndex < 0 && FNumberingStyleReferenceIndex >= 0; }

  // The style's list's levels when the list uses style levels, following
  // the chain of styles to a list with levels of its own. A chain that
  // meets a cycle, a style without a list or an index that does not exist
  // leaves the list with its own levels.
  TdxListLevelCollection* Levels() const override;

  // A new identifier of a list the model holds makes its lists' kept
  // identifiers out of date.
  void SetId(int32_t AId) override;
  std::unique_ptr<TdxAbstractListLevel> CreateLevel(int32_t ALevelIndex) override;
  int32_t GenerateNewId() override;
  // Complete copies of the source levels (the invalid-cast error for any
  // other level), after the list's own when it has fewer.
  void CopyLevelsFrom(const TdxListLevelCollection* ASourceLevels) override;
  virtual std::unique_ptr<TdxAbstractNumberingList> CreateNumberingList() const;
  std::unique_ptr<TdxAbstractNumberingList> Clone() const;

private:
  // The abstract list whose own levels the chain of style references ends
  // at; this list when the chain does not end at another one.
  const TdxAbstractNumberingList* StyleLevelsSource() const;

  bool FDeleted = false;
  int32_t FNumberingStyleReferenceIndex = -1;
  int32_t FStyleLinkIndex = -1;
};

class TdxNumberingList : public TdxNumberingListBaseImpl {
public:
  // An index outside the model's abstract lists raises the invalid-value
  // error ("abstractNumberingListIndex").
  TdxNumberingList(TdxCustomDocumentModel* ADocumentModel, int32_t AAbstractNumberingListIndex,
                   int32_t ALevelCount = ListLevelCount);

  int32_t AbstractNumberingListIndex() const { return FAbstractNumberingListIndex; }
  TdxAbstractNumberingList* AbstractNumberingList() const;

  bool CanRemove() const { return FReferringParagraphsCount <= 0; }
  void OnParagraphAdded() { ++FReferringParagraphsCount; }
  void OnParagraphRemoved() { --FReferringParagraphsCount; }
  int32_t ReferringParagraphsCount() const { return FReferringParagraphsCount; }

  std::unique_ptr<TdxAbstractListLevel> CreateLevel(int32_t ALevelIndex) override;
  void SetId(int32_t AId) override;
  int32_t GenerateNewId() override;
  // Override levels are copied as override levels (without their override
  // flag), reference levels keep their restart values.
  void CopyLevelsFrom(const TdxListLevelCollection* ASourceLevels) override;
  std::unique_ptr<TdxNumberingList> Clone() const;

private:
  int32_t FReferringParagraphsCount = 0;
  int32_t FAbstractNumberingListIndex = -1;
};

// A collection of lists that keeps what it knows of their identifiers, so
// that drawing a new one does not walk every list: a writer draws one for
// each list without one, and a document may hold thousands. Every change of
// the lists (each of the list's own changes below, the undo and redo of an
// added list among them) and every new identifier of a list calls TSelf's
// ForgetIds; the next look-up gathers them again.
template <class TList, class TSelf>
class TdxIdKeepingListCollection : public ObjectList<TList> {
  using Base = ObjectList<TList>;

public:
  TList* Add(std::unique_ptr<TList> AItem) {
    Forget();
    return Base::Add(std::move(AItem));
  }
  TList* Insert(int32_t AIndex, std::unique_ptr<TList> AItem) {
    Forget();
    return Base::Insert(AIndex, std::move(AItem));
  }
  void Delete(int32_t AIndex) {
    Forget();
    Base::Delete(AIndex);
  }
  std::unique_ptr<TList> Extract(int32_t AIndex) {
    Forget();
    return Base::Extract(AIndex);
  }
  std::unique_ptr<TList> Extract(const TList* AItem) {
    Forget();
    return Base::Extract(AItem);
  }
  int32_t Remove(const TList* AItem) {
    Forget();
    return Base::Remove(AItem);
  }
  void Move(int32_t AFrom, int32_t ATo) {
    Forget();
    Base::Move(AFrom, ATo);
  }
  void Clear() {
    Forget();
    Base::Clear();
  }

private:
  void Forget() { static_cast<TSelf*>(this)->ForgetIds(); }
};

class TdxAbstractNumberingListCollection
    : public TdxIdKeepingListCollection<TdxAbstractNumberingList,
                                        TdxAbstractNumberingListCollection> {
public:
  // From the last list to the first.
  bool HasListOfType(TdxRichEditNumberingType AListType) const;

  // Whether a list holds AId (GetId: a list without one holds -1).
  bool HasId(int32_t AId);
  // AId was handed out for a list: it counts as held until the lists change.
  void TakeId(int32_t AId);
  void ForgetIds() {
    if (!FIdsKept)
      return;
    FIds.clear();
    FIdsKept = false;
  }

private:
  std::unordered_set<int32_t> FIds;
  bool FIdsKept = false;
};

class TdxNumberingListCollection
    : public TdxIdKeepingListCollection<TdxNumberingList, TdxNumberingListCollection> {
public:
  TdxNumberingList* GetItem(int32_t AIndex) const { return (*this)[AIndex]; }

  // The largest identifier a list holds, -MaxInt without one.
  int32_t LargestId();
  // AId was handed out for a list: it counts as held until the lists change.
  void TakeId(int32_t AId) {
    if (FLargestKept)
      FLargestId = std::max(FLargestId, AId);
  }
  void ForgetIds() { FLargestKept = false; }

private:
  int32_t FLargestId = 0;
  bool FLargestKept = false;
};

// ---- Identifiers ----

class TdxListIdProviderBase {
public:
  explicit TdxListIdProviderBase(TdxCustomDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxListIdProviderBase(const TdxListIdProviderBase&) = delete;
  TdxListIdProviderBase& operator=(const TdxListIdProviderBase&) = delete;
  virtual ~TdxListIdProviderBase() = default;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  virtual int32_t GetNextId() = 0;
  virtual void Reset() = 0;

private:
  TdxCustomDocumentModel* FDocumentModel;
};

// Random identifiers in 0..2147483646 that no abstract list of the model
// has.
class TdxAbstractNumberingListIdProvider : public TdxListIdProviderBase {
public:
  // ADraw gives the candidates, RandomBelow(MaxInt) when empty; the tests
  // pass their own to choose the collisions.
  explicit TdxAbstractNumberingListIdProvider(TdxCustomDocumentModel* ADocumentModel,
                                              std::function<int32_t()> ADraw = {})
      : TdxListIdProviderBase(ADocumentModel), FDraw(std::move(ADraw)) {}

  int32_t GetNextId() override;
  void Reset() override {}

private:
  std::function<int32_t()> FDraw;
};

// 1, 2, 3...: always above every identifier in use, never the same twice.
class TdxNumberingListIdProvider : public TdxListIdProviderBase {
public:
  explicit TdxNumberingListIdProvider(TdxCustomDocumentModel* ADocumentModel)
      : TdxListIdProviderBase(ADocumentModel) {
    Reset();
  }

  int32_t GetNextId() override;
  void Reset() override { FLastId = 0; }

private:
  int32_t FLastId = 0;
};

// ---- Numbering styles ----

// A style whose only content is a numbering list: -2 for none yet.
class TdxNumberingListStyle : public TdxStyleBase {
public:
  static constexpr int32_t NoListIndex = -2;

  // An index below 0 other than -2 raises the invalid-value error
  // ("ANumberingListIndex").
  TdxNumberingListStyle(TdxCustomDocumentModel* ADocumentModel, int32_t ANumberingListIndex,
                        const String& AStyleName);
  TdxNumberingListStyle(TdxCustomDocumentModel* ADocumentModel, const String& AStyleName)
      : TdxNumberingListStyle(ADocumentModel, NoListIndex, AStyleName) {}

  int32_t NumberingListIndex() const { return FNumberingListIndex; }
  void SetNumberingListIndex(int32_t AValue) { FNumberingListIndex = AValue; }
  // The list at the index; -2 or a stale index raises the list index error.
  TdxNumberingList* NumberingList() const;

  TdxDocumentModelChangeActions GetChangeActions() const override;
  void MergePropertiesWithParent() override {}
  TdxStyleType StyleType() const override { return TdxStyleType::NumberingListStyle; }
  int32_t Copy(TdxCustomDocumentModel* ATargetModel) override;
  void CopyProperties(TdxStyleBase* ASource) override;
  virtual std::unique_ptr<TdxNumberingListStyle>
  CreateCopy(TdxCustomDocumentModel* ATargetModel) const;

private:
  int32_t FNumberingListIndex;
};

// No default style; numbering styles cannot be deleted.
class TdxNumberingListStyleCollection : public TdxStyleCollectionBase {
public:
  using TdxStyleCollectionBase::TdxStyleCollectionBase;

  TdxNumberingListStyle* GetItem(int32_t AIndex) const {
    return static_cast<TdxNumberingListStyle*>(TdxStyleCollectionBase::GetItem(AIndex));
  }
  TdxNumberingListStyle* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  bool StyleDeletable(const TdxStyleBase*) const override { return false; }

protected:
  std::unique_ptr<TdxStyleBase> CreateDefaultItem() override { return nullptr; }
  void RemoveStyleFromPieceTable(TdxCustomPieceTable*, TdxStyleBase*) override {}
};

} // namespace zendrel

namespace zendrel {

// A uniform draw in 0..AUpperBound-1 from the generator behind list
// identifiers and template codes, seeded from the clock once; draws from
// two threads are serialised.
int32_t RandomBelow(int32_t AUpperBound);

} // namespace zendrel
