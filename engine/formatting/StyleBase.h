// What every named style of a document shares (identity, name, parent with
// the refusal of cycles, soft deletion, visibility flags, a style-level batch
// update and the re-layout after a change), the collection base with its
// undoable add, delete, rename and re-parent, and their undo items.
//
// A deleted style stays in its collection, so the style indexes stored in
// paragraphs and runs keep their meaning; only the undo of an addition takes
// the last style out of its collection again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCharacterProperties;
class TdxCharacterStyleCollection;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxParagraphProperties;
class TdxParagraphStyleCollection;
class TdxStyleCollectionBase;
class TdxStyleLinkManager;
enum class TdxResetFormattingCacheType : uint8_t;

enum class TdxStyleType : uint8_t {
  ParagraphStyle,
  CharacterStyle,
  TableStyle,
  NumberingListStyle,
  TableCellStyle
};

// What the paragraph and character styles need of the document model that
// owns them: the two collections, the document defaults their merged values
// end on, and the links between paragraph and character styles.
class IdxStylesContainer : public virtual IInterface {
public:
  virtual TdxCharacterStyleCollection* CharacterStyles() const = 0;
  virtual TdxCharacterProperties* DefaultCharacterProperties() const = 0;
  virtual TdxParagraphProperties* DefaultParagraphProperties() const = 0;
  virtual TdxParagraphStyleCollection* ParagraphStyles() const = 0;
  virtual TdxStyleLinkManager* StyleLinkManager() const = 0;
};

// What a change of a paragraph or character style re-lays-out: Redraw,
// ResetPrimaryLayout, ResetSecondaryLayout, ResetSelectionLayout, ResetRuler.
TdxDocumentModelChangeActions GetStyleFormattingChangeActions();

// ABody inside a batch update of AObject (of a model: one history
// transaction; of a style: one change notification at its end). The update is
// closed also when an exception passes.
template <class F>
void InBatchUpdate(IdxBatchUpdatable& AObject, F&& ABody) {
  AObject.BeginUpdate();
  try {
    ABody();
  } catch (...) {
    AObject.EndUpdate();
    throw;
  }
  AObject.EndUpdate();
}

// The model as IdxStylesContainer; a model that is not one raises the
// internal error.
IdxStylesContainer& StylesContainerOf(TdxCustomDocumentModel* ADocumentModel);

class IdxStyle : public virtual IInterface {
public:
  virtual const String& StyleName() const = 0;
  virtual TdxStyleType StyleType() const = 0;
  virtual bool Deleted() const = 0;
  virtual bool Hidden() const = 0;
  virtual bool Semihidden() const = 0;
  virtual void ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType) = 0;
};

// A style or style collection of one document model (not owned). Its
// history items and property holders work on the model's main piece table.
class TdxCustomStyleObject : public NonCountedObject {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  explicit TdxCustomStyleObject(TdxCustomDocumentModel* ADocumentModel);
  TdxCustomStyleObject(const TdxCustomStyleObject&) = delete;
  TdxCustomStyleObject& operator=(const TdxCustomStyleObject&) = delete;
  ~TdxCustomStyleObject() override;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxCustomPieceTable* MainPieceTable() const;

private:
  TdxCustomDocumentModel* FDocumentModel;
};

class TdxStyleBase : public TdxCustomStyleObject,
                     public IdxBatchUpdateHandler,
                     public IdxBatchUpdatable,
                     public IdxStyle {
public:
  // The parent is stored as it is (no cycle test, no history); the style
  // gets a new Id.
  TdxStyleBase(TdxCustomDocumentModel* ADocumentModel, TdxStyleBase* AParentStyle,
               const String& AStyleName);
  ~TdxStyleBase() override;

  const String& StyleName() const override { return FStyleName; }
  // Undoable; nothing when the name is the same (letter case counts).
  void SetStyleName(const String& AValue);
  // The name and the localized name, without history; the collection that
  // holds the style finds it under the new name.
  void SetStyleNameCore(const String& AValue);
  const String& LocalizedStyleName() const { return FLocalizedStyleName; }
  TdxStyleBase* Parent() const { return FParentStyle; }
  // Undoable; nothing when it is the parent already. A parent whose chain
  // leads back to this style raises "Error: invalid parent style assignment
  // caused circular reference" and changes nothing, except while the model
  // sets content (loading), where the assignment is ignored. A style of
  // another kind or model raises the invalid-argument error ("Parent").
  void SetParent(TdxStyleBase* AValue);
  // Without history or cycle test: inside the style's batch only stored,
  // otherwise stored in a model update that notifies the style as changed.
  void SetParentStyleCore(TdxStyleBase* ANewStyle);
  // False when AParent is this style or has it in its chain; nil is valid.
  bool IsParentValid(const TdxStyleBase* AParent) const;

  const Guid& Id() const { return FId; }
  void SetId(const Guid& AValue) { FId = AValue; }
  bool Deleted() const override { return FDeleted; }
  // Plain flags: writing them records no history.
  bool Hidden() const override { return FHidden; }
  void SetHidden(bool AValue) { FHidden = AValue; }
  bool Semihidden() const override { return FSemihidden; }
  void SetSemihidden(bool AValue) { FSemihidden = AValue; }
  bool SemihiddenCore() const { return FSemihidden; }
  void SetSemihiddenCore(bool AValue) { FSemihidden = AValue; }
  bool Primary() const { return FPrimary; }
  void SetPrimary(bool AValue) { FPrimary = AValue; }

  // ---- Style batch: the first begin opens a model update, the last end (or
  // cancel) notifies the style as changed once and closes it ----
  bool IsUpdateLocked() override;
  TdxBatchUpdateHelper* BatchUpdateHelper() override { return FBatchUpdateHelper.get(); }
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate() override;

  // After a change of the style's formatting or parent: inside the style's
  // batch nothing now (its end notifies); otherwise the model drops all its
  // merged formatting and re-lays-out the whole main piece table with
  // GetChangeActions.
  void NotifyStyleChanged();

  // ---- Virtual operations ----
  virtual TdxDocumentModelChangeActions GetChangeActions() const = 0;
  // The parent's used values fill what this style does not use itself.
  virtual void MergePropertiesWithParent() = 0;
  // In one style batch: MergePropertiesWithParent, then the grandparent
  // becomes the parent.
  virtual void ParentStyleDeleting();
  TdxStyleType StyleType() const override = 0;
  // Styles that cache merged values drop them.
  void ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType) override {
    (void)AResetFormattingCacheType;
  }
  // The index of an equivalent style in ATargetModel's collection, created
  // there when needed.
  virtual int32_t Copy(TdxCustomDocumentModel* ATargetModel) = 0;
  // Takes the formatting of another style of the same kind.
  virtual void CopyProperties(TdxStyleBase* ASource) = 0;

protected:
  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override;
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override;

private:
  friend class TdxStyleCollectionBase;
  friend class TdxAddStyleHistoryItem;
  friend class TdxDeleteStyleHistoryItem;
  friend class TdxAddDeletedStyleHistoryItem;
  void SetDeleted(bool AValue) { FDeleted = AValue; }

  bool FDeleted = false;
  bool FHidden = false;
  Guid FId;
  String FLocalizedStyleName;
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  TdxStyleBase* FParentStyle;
  bool FPrimary = false;
  bool FSemihidden = false;
  String FStyleName;
  // The collection that holds the style and its index there: set while the
  // style is in a collection, so that IndexOf and the name index need no
  // scan.
  TdxStyleCollectionBase* FOwner = nullptr;
  int32_t FOwnerIndex = -1;
};

// The styles of one kind of a model; item 0 is the default style. Create a
// collection with Construct<T>(ADocumentModel): the default style is made by
// the virtual CreateDefaultItem.
class TdxStyleCollectionBase : public TdxCustomStyleObject {
public:
  TdxStyleCollectionBase(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);
  ~TdxStyleCollectionBase() override;

  // Appends CreateDefaultItem when there is one.
  virtual void AfterConstruction();

  int32_t Count() const { return FItems.Count(); }
  // An index outside 0..Count-1 raises the list index error.
  TdxStyleBase* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  TdxStyleBase* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  int32_t DefaultItemIndex() const { return 0; }
  TdxStyleBase* DefaultItem() const { return GetItem(0); }
  // Raised with the collection as sender after a style is appended, taken
  // from the end, deleted or re-added (not when the undo of a deletion
  // clears Deleted).
  TdxEvent& OnCollectionChanged() { return FOnCollectionChanged; }

  virtual bool StyleDeletable(const TdxStyleBase* AStyle) const;

  // One history transaction: a parent that is not a live member of this
  // collection is added (or re-added) first, root first; then the new style
  // is appended undoably. Answers its index. A parent that belongs to no
  // collection cannot be taken over here (its owner is elsewhere): add the
  // ancestry root first. A nil style raises EArgumentNilException.
  int32_t Add(std::unique_ptr<TdxStyleBase> AItem);
  // The same for a style of this collection: a deleted one is re-added (its
  // detached children and users stay detached). A style that is not in the
  // collection raises the invalid-argument error ("AItem").
  int32_t Add(TdxStyleBase* AItem);
  // Appends undoably; answers Count - 1.
  int32_t AddNewStyle(std::unique_ptr<TdxStyleBase> AItem);
  // In one history transaction: the children take the style's values and
  // its parent, its users move to the default style, and it is marked
  // Deleted. Nothing when it is not in the collection; StyleDeletable is
  // the caller's test.
  void Delete(TdxStyleBase* AStyle);
  // Takes the last style out (the undo of an addition) and hands it over.
  std::unique_ptr<TdxStyleBase> RemoveLastStyle();
  // Frees every style, without history.
  void Clear();

  // Deleted styles are found too. -1 or nil when absent. IndexOf and the
  // name lookups take constant time; the identity lookup is a linear search.
  int32_t IndexOf(const TdxStyleBase* AItem) const;
  TdxStyleBase* GetStyleById(const Guid& AId) const;
  int32_t GetStyleIndexById(const Guid& AId) const;
  // Exact name; of several styles with one name, the first.
  TdxStyleBase* GetStyleByName(const String& AStyleName) const;
  // With AIgnoreCase, ASCII letters match regardless of case.
  int32_t GetStyleIndexByName(const String& AStyleName, bool AIgnoreCase = false) const;
  void ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType);

  // The deletion itself (the redo of a deletion): children detached, users
  // moved to the default style, Deleted set, OnCollectionChanged.
  void DeleteStyleCore(TdxStyleBase* AStyle);
  // Without history (the undo items and the built-in styles).
  void AppendStyleCore(std::unique_ptr<TdxStyleBase> AItem);
  void RaiseCollectionChanged();

protected:
  virtual std::unique_ptr<TdxStyleBase> CreateDefaultItem() = 0;
  // Every style whose parent is AStyle, in index order, gets
  // ParentStyleDeleting.
  virtual void DetachChildStyles(TdxStyleBase* AStyle);
  // RemoveStyleFromPieceTable for every piece table of the model, the
  // unreferenced ones included.
  virtual void RemoveStyleFromPieceTables(TdxStyleBase* AStyle);
  // Points every user of AStyle in the piece table to the default style,
  // undoably.
  virtual void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable,
                                         TdxStyleBase* AStyle) = 0;

private:
  friend class TdxStyleBase;
  class TNameIndex;

  // Every addition and removal of FItems goes through these two, which keep
  // the styles' owner fields and the name index in step.
  void AppendItem(std::unique_ptr<TdxStyleBase> AItem);
  std::unique_ptr<TdxStyleBase> ExtractLastItem();
  void StyleRenamed(TdxStyleBase* AStyle, const String& AOldName);

  ObjectList<TdxStyleBase> FItems;
  // Style names (exact and with ASCII letters upper-cased) to the indexes
  // of the styles that carry them, in ascending order.
  std::unique_ptr<TNameIndex> FNameIndex;
  TdxEvent FOnCollectionChanged;
};

// Orders a style after its parent: 1 when ARight is ALeft's parent, -1 when
// ALeft is ARight's parent, 0 otherwise. It relates only direct neighbours, so
// it is not an ordering for a comparison sort; a writer that must put every
// parent before its children sorts topologically with it.
template <class TStyle>
class TdxStyleTopologicalComparer {
public:
  static int32_t Compare(const TStyle* ALeft, const TStyle* ARight) {
    if (ALeft && ARight && ALeft->Parent() == ARight)
      return 1;
    if (ALeft && ARight && ARight->Parent() == ALeft)
      return -1;
    return 0;
  }
};

// ---- Undo items (all on the model's main piece table) ----

class TdxChangeStyleNameHistoryItem : public TdxHistoryItem {
public:
  TdxChangeStyleNameHistoryItem(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle,
                                const String& AOldStyleName, const String& ANewStyleName);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxStyleBase* FStyle;
  String FOldStyleName;
  String FNewStyleName;
};

class TdxChangeParentStyleHistoryItem : public TdxHistoryItem {
public:
  TdxChangeParentStyleHistoryItem(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle,
                                  TdxStyleBase* AOldParentStyle, TdxStyleBase* ANewParentStyle);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxStyleBase* FStyle;
  TdxStyleBase* FOldParentStyle;
  TdxStyleBase* FNewParentStyle;
};

// A change of a style in its collection.
class TdxStyleHistoryItem : public TdxHistoryItem {
public:
  TdxStyleHistoryItem(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle,
                      TdxStyleCollectionBase* AOwner)
      : TdxHistoryItem(APieceTable), FStyle(AStyle), FOwner(AOwner) {}

  TdxStyleBase* Style() const { return FStyle; }
  TdxStyleCollectionBase* Owner() const { return FOwner; }

private:
  TdxStyleBase* FStyle;
  TdxStyleCollectionBase* FOwner;
};

// Redo appends the style (Deleted cleared); undo takes it from the end of
// the collection again. The item owns the style while it is out of the
// collection and frees it when it is discarded then.
class TdxAddStyleHistoryItem : public TdxStyleHistoryItem {
public:
  TdxAddStyleHistoryItem(TdxCustomPieceTable* APieceTable, std::unique_ptr<TdxStyleBase> AStyle,
                         TdxStyleCollectionBase* AOwner);
  ~TdxAddStyleHistoryItem() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  std::unique_ptr<TdxStyleBase> FOwnedStyle;
  bool FOldDeleted = false;
};

// Redo runs the deletion; undo clears Deleted (what the deletion changed in
// children and users was recorded by its own items in the same step).
class TdxDeleteStyleHistoryItem : public TdxStyleHistoryItem {
public:
  using TdxStyleHistoryItem::TdxStyleHistoryItem;

protected:
  void UndoCore() override;
  void RedoCore() override;
};

// Re-adding a deleted style: redo clears Deleted, undo deletes it again.
class TdxAddDeletedStyleHistoryItem : public TdxStyleHistoryItem {
public:
  using TdxStyleHistoryItem::TdxStyleHistoryItem;

protected:
  void UndoCore() override;
  void RedoCore() override;
};

} // namespace zendrel
