#include "engine/formatting/StyleBase.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {

namespace {

// A random (version 4) GUID: the identity of a new style.
Guid NewStyleId() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator();
  const uint64_t low = generator();
  Guid id;
  id.D1 = static_cast<uint32_t>(high >> 32);
  id.D2 = static_cast<uint16_t>(high >> 16);
  id.D3 = static_cast<uint16_t>((high & 0x0FFF) | 0x4000);
  for (int k = 0; k < 8; ++k)
    id.D4[k] = static_cast<uint8_t>(low >> (8 * k));
  id.D4[0] = static_cast<uint8_t>((id.D4[0] & 0x3F) | 0x80);
  return id;
}

Char StyleAsciiUpper(Char ACh) {
  return ACh >= u'a' && ACh <= u'z' ? static_cast<Char>(ACh - (u'a' - u'A')) : ACh;
}

String StyleAsciiUpper(const String& AText) {
  String result = AText;
  for (Char& ch : result)
    ch = StyleAsciiUpper(ch);
  return result;
}

} // namespace

TdxDocumentModelChangeActions GetStyleFormattingChangeActions() {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
          A::ResetRuler};
}

IdxStylesContainer& StylesContainerOf(TdxCustomDocumentModel* ADocumentModel) {
  IdxStylesContainer* container = ADocumentModel ? ADocumentModel->StylesContainer() : nullptr;
  if (!container)
    RaiseInternalError();
  return *container;
}

// ---- TdxCustomStyleObject -------------------------------------------------------

TdxCustomStyleObject::TdxCustomStyleObject(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxCustomStyleObject::~TdxCustomStyleObject() = default;

TdxCustomPieceTable* TdxCustomStyleObject::MainPieceTable() const {
  return FDocumentModel->MainPart();
}

// ---- TdxStyleBase ---------------------------------------------------------------

TdxStyleBase::TdxStyleBase(TdxCustomDocumentModel* ADocumentModel, TdxStyleBase* AParentStyle,
                           const String& AStyleName)
    : TdxCustomStyleObject(ADocumentModel), FId(NewStyleId()),
      FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(
          this, TdxBatchUpdateHelper::TLifetimeStrategy::Persistent)),
      FParentStyle(AParentStyle) {
  SetStyleNameCore(AStyleName);
}

TdxStyleBase::~TdxStyleBase() = default;

void TdxStyleBase::SetStyleName(const String& AValue) {
  if (AValue == FStyleName)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  auto item =
      std::make_unique<TdxChangeStyleNameHistoryItem>(MainPieceTable(), this, FStyleName, AValue);
  InBatchUpdate(*model, [&] { model->AddHistoryItem(std::move(item))->Execute(); });
}

void TdxStyleBase::SetStyleNameCore(const String& AValue) {
  String oldName = std::exchange(FStyleName, AValue);
  FLocalizedStyleName = AValue;
  if (FOwner)
    FOwner->StyleRenamed(this, oldName);
}

void TdxStyleBase::SetParent(TdxStyleBase* AValue) {
  if (AValue == FParentStyle)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  // The typed parents of the concrete styles rely on a parent of the same
  // kind and model.
  if (AValue && (AValue->StyleType() != StyleType() || AValue->DocumentModel() != model))
    RaiseInvalidArgument(u"Parent", AValue->StyleName());
  if (!IsParentValid(AValue)) {
    TdxCustomDocumentModelDeferredChanges* deferred = model->DeferredChanges();
    if (deferred && deferred->IsSetContentMode())
      return;
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionInvalidParentStyle));
  }
  auto item = std::make_unique<TdxChangeParentStyleHistoryItem>(MainPieceTable(), this,
                                                                FParentStyle, AValue);
  InBatchUpdate(*model, [&] { model->AddHistoryItem(std::move(item))->Execute(); });
}

void TdxStyleBase::SetParentStyleCore(TdxStyleBase* ANewStyle) {
  if (IsUpdateLocked()) {
    FParentStyle = ANewStyle;
    return;
  }
  InBatchUpdate(*DocumentModel(), [&] {
    FParentStyle = ANewStyle;
    NotifyStyleChanged();
  });
}

bool TdxStyleBase::IsParentValid(const TdxStyleBase* AParent) const {
  for (const TdxStyleBase* style = AParent; style; style = style->Parent())
    if (style == this)
      return false;
  return true;
}

bool TdxStyleBase::IsUpdateLocked() {
  return FBatchUpdateHelper->IsUpdateLocked();
}

void TdxStyleBase::BeginUpdate() {
  FBatchUpdateHelper->BeginUpdate();
}

void TdxStyleBase::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}

void TdxStyleBase::CancelUpdate() {
  FBatchUpdateHelper->CancelUpdate();
}

void TdxStyleBase::OnFirstBeginUpdate() {
  DocumentModel()->BeginUpdate();
}

void TdxStyleBase::OnLastEndUpdate() {
  // The model update opened by the first begin closes also when the
  // notification raises.
  try {
    NotifyStyleChanged();
  } catch (...) {
    DocumentModel()->EndUpdate();
    throw;
  }
  DocumentModel()->EndUpdate();
}

void TdxStyleBase::OnLastCancelUpdate() {
  OnLastEndUpdate();
}

void TdxStyleBase::NotifyStyleChanged() {
  if (IsUpdateLocked())
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  model->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::All);
  TdxCustomPieceTable* pieceTable = MainPieceTable();
  if (!pieceTable)
    return;
  const int32_t runCount = pieceTable->Runs()->Count();
  if (runCount > 0)
    model->ApplyChangesCore(pieceTable, GetChangeActions(), 0, runCount - 1);
}

void TdxStyleBase::ParentStyleDeleting() {
  InBatchUpdate(*this, [&] {
    MergePropertiesWithParent();
    SetParent(FParentStyle ? FParentStyle->Parent() : nullptr);
  });
}

// ---- TdxStyleCollectionBase -------------------------------------------------------

class TdxStyleCollectionBase::TNameIndex {
public:
  explicit TNameIndex(const ObjectList<TdxStyleBase>& AItems) : FExact(AItems) {}

  void Add(const String& AName, int32_t AIndex) {
    FExact.Add(AName, AIndex);
    if (FIgnoringCaseMade)
      Insert(FIgnoringCase[StyleAsciiUpper(AName)], AIndex);
  }
  void Remove(const String& AName, int32_t AIndex) {
    FExact.Remove(AName, AIndex);
    if (FIgnoringCaseMade)
      Erase(FIgnoringCase, StyleAsciiUpper(AName), AIndex);
  }
  int32_t Find(const String& AName, bool AIgnoreCase) const {
    if (!AIgnoreCase)
      return FExact.Find(AName);
    std::lock_guard<std::mutex> lock(FIgnoringCaseLock);
    if (!FIgnoringCaseMade) {
      FExact.ForEach(
          [this](const String& AExactName, int32_t AFirst, const std::vector<int32_t>* ALater) {
            TIndexes& upper = FIgnoringCase[StyleAsciiUpper(AExactName)];
            Insert(upper, AFirst);
            if (ALater)
              for (int32_t index : *ALater)
                Insert(upper, index);
          });
      FIgnoringCaseMade = true;
    }
    auto found = FIgnoringCase.find(StyleAsciiUpper(AName));
    return found == FIgnoringCase.end() ? -1 : found->second.First;
  }
  void Clear() {
    FExact.Clear();
    FIgnoringCase.clear();
  }

private:
  // Ascending. Nearly every name belongs to one style, which needs no list.
  struct TIndexes {
    int32_t First = -1;
    std::vector<int32_t> Later;
  };
  using TMap = std::unordered_map<String, TIndexes>;

  // The exact names: an open table of a name's hash and the indexes of its
  // styles, the name itself read from its first style, so that a style
  // costs the index no allocation of its own (a file may hold tens of
  // thousands). Linear probing; a removal moves the entries behind it back.
  class TExact {
  public:
    explicit TExact(const ObjectList<TdxStyleBase>& AItems) : FItems(AItems) {}

    int32_t Find(const String& AName) const {
      if (FSlots.empty())
        return -1;
      const size_t hash = std::hash<String>{}(AName);
      for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
        const TSlot& slot = FSlots[i];
        if (slot.First < 0)
          return -1;
        if (slot.Hash == hash && FItems[slot.First]->StyleName() == AName)
          return slot.First;
      }
    }
    // The style at AIndex is not in the list yet, or no longer bears its
    // old name: neither reads it.
    void Add(const String& AName, int32_t AIndex) {
      if ((FCount + 1) * 2 > FSlots.size())
        Grow();
      const size_t hash = std::hash<String>{}(AName);
      for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
        TSlot& slot = FSlots[i];
        if (slot.First < 0) {
          slot = {hash, AIndex, -1};
          ++FCount;
          return;
        }
        if (slot.Hash == hash && FItems[slot.First]->StyleName() == AName) {
          InsertIndex(slot, AIndex);
          return;
        }
      }
    }
    // Finds the entry by the name's hash and the index it holds.
    void Remove(const String& AName, int32_t AIndex) {
      if (FSlots.empty())
        RaiseInternalError();
      const size_t hash = std::hash<String>{}(AName);
      for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
        TSlot& slot = FSlots[i];
        if (slot.First < 0)
          RaiseInternalError();
        if (slot.Hash == hash && EraseIndex(slot, AIndex)) {
          if (slot.First < 0)
            Vacate(i);
          return;
        }
      }
    }
    template <class F>
    void ForEach(F AVisit) const {
      for (const TSlot& slot : FSlots)
        if (slot.First >= 0)
          AVisit(FItems[slot.First]->StyleName(), slot.First,
                 slot.Later >= 0 ? &FLater[static_cast<size_t>(slot.Later)] : nullptr);
    }
    void Clear() {
      FSlots.clear();
      FLater.clear();
      FFreeLater.clear();
      FCount = 0;
    }

  private:
    struct TSlot {
      size_t Hash = 0;
      int32_t First = -1; // -1: empty
      int32_t Later = -1; // the list in FLater of the indexes after First
    };

    size_t Mask() const { return FSlots.size() - 1; }
    void Grow() {
      std::vector<TSlot> old = std::move(FSlots);
      FSlots.assign(std::max<size_t>(16, old.size() * 2), TSlot());
      for (const TSlot& slot : old)
        if (slot.First >= 0) {
          size_t i = slot.Hash & Mask();
          while (FSlots[i].First >= 0)
            i = (i + 1) & Mask();
          FSlots[i] = slot;
        }
    }
    void InsertIndex(TSlot& ASlot, int32_t AIndex) {
      if (AIndex < ASlot.First)
        std::swap(AIndex, ASlot.First);
      if (ASlot.Later < 0) {
        if (FFreeLater.empty()) {
          ASlot.Later = static_cast<int32_t>(FLater.size());
          FLater.emplace_back();
        } else {
          ASlot.Later = FFreeLater.back();
          FFreeLater.pop_back();
        }
      }
      std::vector<int32_t>& later = FLater[static_cast<size_t>(ASlot.Later)];
      later.insert(std::lower_bound(later.begin(), later.end(), AIndex), AIndex);
    }
    // False when the entry does not hold AIndex; First is -1 once it holds
    // none.
    bool EraseIndex(TSlot& ASlot, int32_t AIndex) {
      std::vector<int32_t>* later =
          ASlot.Later >= 0 ? &FLater[static_cast<size_t>(ASlot.Later)] : nullptr;
      if (ASlot.First == AIndex) {
        if (later && !later->empty()) {
          ASlot.First = later->front();
          later->erase(later->begin());
        } else
          ASlot.First = -1;
      } else {
        if (!later)
          return false;
        auto at = std::lower_bound(later->begin(), later->end(), AIndex);
        if (at == later->end() || *at != AIndex)
          return false;
        later->erase(at);
      }
      if (later && later->empty()) {
        FFreeLater.push_back(ASlot.Later);
        ASlot.Later = -1;
      }
      return true;
    }
    void Vacate(size_t AAt) {
      --FCount;
      size_t hole = AAt;
      FSlots[hole] = TSlot();
      for (size_t i = (hole + 1) & Mask(); FSlots[i].First >= 0; i = (i + 1) & Mask()) {
        const size_t home = FSlots[i].Hash & Mask();
        // The entry stays unless its home lies cyclically outside (hole, i].
        const bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (stays)
          continue;
        FSlots[hole] = FSlots[i];
        FSlots[i] = TSlot();
        hole = i;
      }
    }

    const ObjectList<TdxStyleBase>& FItems;
    std::vector<TSlot> FSlots;
    std::vector<std::vector<int32_t>> FLater;
    std::vector<int32_t> FFreeLater;
    size_t FCount = 0;
  };

  static void Insert(TIndexes& AIndexes, int32_t AIndex) {
    if (AIndexes.First < 0) {
      AIndexes.First = AIndex;
      return;
    }
    if (AIndex < AIndexes.First)
      std::swap(AIndex, AIndexes.First);
    std::vector<int32_t>& later = AIndexes.Later;
    later.insert(std::lower_bound(later.begin(), later.end(), AIndex), AIndex);
  }
  static void Erase(TMap& AMap, const String& AName, int32_t AIndex) {
    auto found = AMap.find(AName);
    if (found == AMap.end())
      RaiseInternalError();
    TIndexes& indexes = found->second;
    std::vector<int32_t>& later = indexes.Later;
    if (indexes.First == AIndex) {
      if (later.empty()) {
        AMap.erase(found);
        return;
      }
      indexes.First = later.front();
      later.erase(later.begin());
      return;
    }
    auto at = std::lower_bound(later.begin(), later.end(), AIndex);
    if (at == later.end() || *at != AIndex)
      RaiseInternalError();
    later.erase(at);
  }

  TExact FExact;
  // Made by the first search that ignores case (a table of contents looks
  // its levels' styles up so) and kept in step from then on; the layout's
  // worker may search while the UI thread does.
  mutable TMap FIgnoringCase;
  mutable bool FIgnoringCaseMade = false;
  mutable std::mutex FIgnoringCaseLock;
};

TdxStyleCollectionBase::TdxStyleCollectionBase(ConstructKey, TdxCustomDocumentModel* ADocumentModel)
    : TdxCustomStyleObject(ADocumentModel), FNameIndex(std::make_unique<TNameIndex>(FItems)) {}

TdxStyleCollectionBase::~TdxStyleCollectionBase() = default;

void TdxStyleCollectionBase::AfterConstruction() {
  if (std::unique_ptr<TdxStyleBase> item = CreateDefaultItem())
    AppendItem(std::move(item));
}

void TdxStyleCollectionBase::AppendItem(std::unique_ptr<TdxStyleBase> AItem) {
  if (AItem->FOwner)
    RaiseInternalError();
  const int32_t index = Count();
  FNameIndex->Add(AItem->StyleName(), index);
  AItem->FOwner = this;
  AItem->FOwnerIndex = index;
  FItems.Add(std::move(AItem));
}

std::unique_ptr<TdxStyleBase> TdxStyleCollectionBase::ExtractLastItem() {
  const int32_t index = Count() - 1;
  std::unique_ptr<TdxStyleBase> item = FItems.Extract(index);
  FNameIndex->Remove(item->StyleName(), index);
  item->FOwner = nullptr;
  item->FOwnerIndex = -1;
  return item;
}

void TdxStyleCollectionBase::StyleRenamed(TdxStyleBase* AStyle, const String& AOldName) {
  FNameIndex->Remove(AOldName, AStyle->FOwnerIndex);
  FNameIndex->Add(AStyle->StyleName(), AStyle->FOwnerIndex);
}

int32_t TdxStyleCollectionBase::IndexOf(const TdxStyleBase* AItem) const {
  return AItem && AItem->FOwner == this ? AItem->FOwnerIndex : -1;
}

bool TdxStyleCollectionBase::StyleDeletable(const TdxStyleBase* AStyle) const {
  return Count() == 0 || AStyle != DefaultItem();
}

int32_t TdxStyleCollectionBase::Add(std::unique_ptr<TdxStyleBase> AItem) {
  if (!AItem)
    RaiseArgumentNil(u"AItem");
  if (IndexOf(AItem.get()) >= 0)
    RaiseInternalError();
  TdxStyleBase* parent = AItem->Parent();
  if (parent && IndexOf(parent) < 0)
    RaiseInvalidArgument(u"Parent", parent->StyleName());
  TdxHistoryTransaction transaction(DocumentModel()->History());
  if (parent && parent->Deleted())
    Add(parent);
  return AddNewStyle(std::move(AItem));
}

int32_t TdxStyleCollectionBase::Add(TdxStyleBase* AItem) {
  if (!AItem)
    RaiseArgumentNil(u"AItem");
  const int32_t index = IndexOf(AItem);
  if (index < 0)
    RaiseInvalidArgument(u"AItem", AItem->StyleName());
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxStyleBase* parent = AItem->Parent();
  if (parent && (IndexOf(parent) < 0 || parent->Deleted()))
    Add(parent);
  if (AItem->Deleted()) {
    auto item = std::make_unique<TdxAddDeletedStyleHistoryItem>(MainPieceTable(), AItem, this);
    DocumentModel()->AddHistoryItem(std::move(item))->Execute();
  }
  return index;
}

int32_t TdxStyleCollectionBase::AddNewStyle(std::unique_ptr<TdxStyleBase> AItem) {
  if (!AItem)
    RaiseArgumentNil(u"AItem");
  auto item = std::make_unique<TdxAddStyleHistoryItem>(MainPieceTable(), std::move(AItem), this);
  DocumentModel()->AddHistoryItem(std::move(item))->Execute();
  return Count() - 1;
}

void TdxStyleCollectionBase::Delete(TdxStyleBase* AStyle) {
  if (IndexOf(AStyle) < 0)
    return;
  TdxHistoryTransaction transaction(DocumentModel()->History());
  auto item = std::make_unique<TdxDeleteStyleHistoryItem>(MainPieceTable(), AStyle, this);
  DocumentModel()->AddHistoryItem(std::move(item))->Execute();
}

std::unique_ptr<TdxStyleBase> TdxStyleCollectionBase::RemoveLastStyle() {
  if (Count() == 0)
    RaiseInternalError();
  std::unique_ptr<TdxStyleBase> style = ExtractLastItem();
  RaiseCollectionChanged();
  return style;
}

void TdxStyleCollectionBase::Clear() {
  for (TdxStyleBase* style : FItems)
    style->FOwner = nullptr;
  FNameIndex->Clear();
  FItems.Clear();
}

TdxStyleBase* TdxStyleCollectionBase::GetStyleById(const Guid& AId) const {
  const int32_t index = GetStyleIndexById(AId);
  return index < 0 ? nullptr : GetItem(index);
}

int32_t TdxStyleCollectionBase::GetStyleIndexById(const Guid& AId) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (GetItem(i)->Id() == AId)
      return i;
  return -1;
}

TdxStyleBase* TdxStyleCollectionBase::GetStyleByName(const String& AStyleName) const {
  const int32_t index = GetStyleIndexByName(AStyleName);
  return index < 0 ? nullptr : GetItem(index);
}

int32_t TdxStyleCollectionBase::GetStyleIndexByName(const String& AStyleName,
                                                    bool AIgnoreCase) const {
  return FNameIndex->Find(AStyleName, AIgnoreCase);
}

void TdxStyleCollectionBase::ResetCachedIndices(
    TdxResetFormattingCacheType AResetFormattingCacheType) {
  for (TdxStyleBase* style : FItems)
    style->ResetCachedIndices(AResetFormattingCacheType);
}

void TdxStyleCollectionBase::DeleteStyleCore(TdxStyleBase* AStyle) {
  DetachChildStyles(AStyle);
  RemoveStyleFromPieceTables(AStyle);
  AStyle->SetDeleted(true);
  RaiseCollectionChanged();
}

void TdxStyleCollectionBase::AppendStyleCore(std::unique_ptr<TdxStyleBase> AItem) {
  if (!AItem)
    RaiseArgumentNil(u"AItem");
  AppendItem(std::move(AItem));
}

void TdxStyleCollectionBase::RaiseCollectionChanged() {
  if (FOnCollectionChanged.Empty())
    return;
  TdxEventArgs args;
  FOnCollectionChanged.Invoke(this, args);
}

void TdxStyleCollectionBase::DetachChildStyles(TdxStyleBase* AStyle) {
  // By index: a child's re-parenting never adds or removes styles.
  for (int32_t i = 0; i < Count(); ++i) {
    TdxStyleBase* style = GetItem(i);
    if (style->Parent() == AStyle)
      style->ParentStyleDeleting();
  }
}

void TdxStyleCollectionBase::RemoveStyleFromPieceTables(TdxStyleBase* AStyle) {
  for (TdxCustomPieceTable* pieceTable : DocumentModel()->GetPieceTables(true))
    RemoveStyleFromPieceTable(pieceTable, AStyle);
}

// ---- Undo items -----------------------------------------------------------------

TdxChangeStyleNameHistoryItem::TdxChangeStyleNameHistoryItem(TdxCustomPieceTable* APieceTable,
                                                             TdxStyleBase* AStyle,
                                                             const String& AOldStyleName,
                                                             const String& ANewStyleName)
    : TdxHistoryItem(APieceTable), FStyle(AStyle), FOldStyleName(AOldStyleName),
      FNewStyleName(ANewStyleName) {}

void TdxChangeStyleNameHistoryItem::UndoCore() {
  FStyle->SetStyleNameCore(FOldStyleName);
}

void TdxChangeStyleNameHistoryItem::RedoCore() {
  FStyle->SetStyleNameCore(FNewStyleName);
}

TdxChangeParentStyleHistoryItem::TdxChangeParentStyleHistoryItem(TdxCustomPieceTable* APieceTable,
                                                                 TdxStyleBase* AStyle,
                                                                 TdxStyleBase* AOldParentStyle,
                                                                 TdxStyleBase* ANewParentStyle)
    : TdxHistoryItem(APieceTable), FStyle(AStyle), FOldParentStyle(AOldParentStyle),
      FNewParentStyle(ANewParentStyle) {}

void TdxChangeParentStyleHistoryItem::UndoCore() {
  FStyle->SetParentStyleCore(FOldParentStyle);
}

void TdxChangeParentStyleHistoryItem::RedoCore() {
  FStyle->SetParentStyleCore(FNewParentStyle);
}

TdxAddStyleHistoryItem::TdxAddStyleHistoryItem(TdxCustomPieceTable* APieceTable,
                                               std::unique_ptr<TdxStyleBase> AStyle,
                                               TdxStyleCollectionBase* AOwner)
    : TdxStyleHistoryItem(APieceTable, AStyle.get(), AOwner), FOwnedStyle(std::move(AStyle)) {}

TdxAddStyleHistoryItem::~TdxAddStyleHistoryItem() = default;

void TdxAddStyleHistoryItem::RedoCore() {
  if (!FOwnedStyle)
    RaiseInternalError();
  FOldDeleted = Style()->Deleted();
  Owner()->AppendStyleCore(std::move(FOwnedStyle));
  Owner()->RaiseCollectionChanged();
  Style()->SetDeleted(false);
}

void TdxAddStyleHistoryItem::UndoCore() {
  // Undo runs in reverse order: the style is the collection's last one.
  if (FOwnedStyle || Owner()->Count() == 0 || Owner()->GetItem(Owner()->Count() - 1) != Style())
    RaiseInternalError();
  FOwnedStyle = Owner()->RemoveLastStyle();
  Style()->SetDeleted(FOldDeleted);
}

void TdxDeleteStyleHistoryItem::RedoCore() {
  Owner()->DeleteStyleCore(Style());
}

void TdxDeleteStyleHistoryItem::UndoCore() {
  Style()->SetDeleted(false);
}

void TdxAddDeletedStyleHistoryItem::RedoCore() {
  Style()->SetDeleted(false);
  Owner()->RaiseCollectionChanged();
}

void TdxAddDeletedStyleHistoryItem::UndoCore() {
  Owner()->DeleteStyleCore(Style());
}

} // namespace zendrel
