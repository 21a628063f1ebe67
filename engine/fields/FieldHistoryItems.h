// The undo items of fields and of hyperlink data: a field object entering
// or leaving the piece table's field collection (its runs are recorded by
// the run items), a field's view, lock and update flags, and the hyperlink
// info kept for a field index.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/StructuralHistoryItems.h"

namespace zendrel {

class TdxHyperlinkInfo;

// Shared steps of the items that put a field into the collection.
class TdxRichEditFieldHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;

protected:
  // Remembers the fields inside AField; those whose parent is AField's
  // parent get AField as parent.
  void AdoptChildren(TdxField* AField);
  // The remembered fields whose parent is AField get AParent back.
  void ReleaseChildren(TdxField* AField, TdxField* AParent);
  const std::vector<int32_t>& ChildFieldIndices() const { return FChildFieldIndices; }

private:
  std::vector<int32_t> FChildFieldIndices;
};

// A field object made by its creator goes into the collection at a known
// index. The item owns the field while it is out of the collection.
class TdxInsertFieldHistoryItem : public TdxRichEditFieldHistoryItem {
public:
  using TdxRichEditFieldHistoryItem::TdxRichEditFieldHistoryItem;
  ~TdxInsertFieldHistoryItem() override;

  TdxField* InsertedField() const { return FInsertedField; }
  void SetInsertedField(std::unique_ptr<TdxField> AValue);
  int32_t InsertedFieldIndex() const { return FInsertedFieldIndex; }
  void SetInsertedFieldIndex(int32_t AValue) { FInsertedFieldIndex = AValue; }

  // Inserts the field as it is, without looking for parent and children.
  void Execute() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxField* FInsertedField = nullptr;
  std::unique_ptr<TdxField> FOwnedField;
  int32_t FInsertedFieldIndex = -1;
  bool FDisableUpdate = false;
};

// A field over mark runs that already exist: the redo makes the field
// object, finds its parent and children and inserts it in order.
class TdxAddFieldHistoryItem : public TdxRichEditFieldHistoryItem {
public:
  using TdxRichEditFieldHistoryItem::TdxRichEditFieldHistoryItem;

  int32_t CodeStartRunIndex() const { return FCodeStartRunIndex; }
  void SetCodeStartRunIndex(int32_t AValue) { FCodeStartRunIndex = AValue; }
  int32_t CodeEndRunIndex() const { return FCodeEndRunIndex; }
  void SetCodeEndRunIndex(int32_t AValue) { FCodeEndRunIndex = AValue; }
  int32_t ResultEndRunIndex() const { return FResultEndRunIndex; }
  void SetResultEndRunIndex(int32_t AValue) { FResultEndRunIndex = AValue; }
  int32_t InsertedFieldIndex() const { return FInsertedFieldIndex; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FCodeStartRunIndex = -1;
  int32_t FResultEndRunIndex = -1;
  int32_t FCodeEndRunIndex = -1;
  int32_t FInsertedFieldIndex = -1;
};

// The base of the items that flip one flag of the field at FieldIndex; undo
// and redo do the same.
class TdxFieldFlagHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;

  int32_t FieldIndex() const { return FFieldIndex; }
  void SetFieldIndex(int32_t AValue) { FFieldIndex = AValue; }

protected:
  void UndoCore() override { RedoCore(); }
  TdxField* Field() const;

private:
  int32_t FFieldIndex = -1;
};

// Code view against result view; no modification of the document.
class TdxToggleFieldCodesHistoryItem : public TdxFieldFlagHistoryItem {
public:
  using TdxFieldFlagHistoryItem::TdxFieldFlagHistoryItem;
  bool ChangeModified() const override { return false; }

protected:
  void RedoCore() override;
};

class TdxToggleFieldLockedHistoryItem : public TdxFieldFlagHistoryItem {
public:
  using TdxFieldFlagHistoryItem::TdxFieldFlagHistoryItem;
  bool ChangeModified() const override { return false; }

protected:
  void RedoCore() override;
};

// No change is reported: the flag matters only to the next update.
class TdxDisableUpdateChangedHistoryItem : public TdxFieldFlagHistoryItem {
public:
  using TdxFieldFlagHistoryItem::TdxFieldFlagHistoryItem;

protected:
  void RedoCore() override;
};

// Takes the field object out of the collection; its runs stay. The item
// owns the field while it is out.
class TdxRemoveFieldHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxRemoveFieldHistoryItem() override;

  int32_t RemovedFieldIndex() const { return FRemovedFieldIndex; }
  void SetRemovedFieldIndex(int32_t AValue) { FRemovedFieldIndex = AValue; }
  TdxField* DeletedField() const { return FDeletedField.get(); }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  std::unique_ptr<TdxField> FDeletedField;
  int32_t FRemovedFieldIndex = -1;
  TdxFieldList FChildFields;
};

// The field index stops mapping to its info, so that the re-keying of a
// later field removal cannot hand the info to another field; undo maps it
// again. The info stays owned by the collection throughout.
class TdxDeleteHyperlinkInfoHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;

  int32_t FieldIndex() const { return FFieldIndex; }
  void SetFieldIndex(int32_t AValue) { FFieldIndex = AValue; }
  TdxHyperlinkInfo* DeletedHyperlinkInfo() const { return FDeletedHyperlinkInfo; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxHyperlinkInfo* FDeletedHyperlinkInfo = nullptr;
  int32_t FFieldIndex = -1;
};

// Stores a new info under the field index; undo stores the old one (or
// unmaps the index when there was none). No event is raised.
class TdxReplaceHyperlinkInfoHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxReplaceHyperlinkInfoHistoryItem() override;

  int32_t FieldIndex() const { return FFieldIndex; }
  void SetFieldIndex(int32_t AValue) { FFieldIndex = AValue; }
  TdxHyperlinkInfo* OldInfo() const { return FOldInfo; }
  TdxHyperlinkInfo* NewInfo() const { return FNewInfo; }
  // The collection owns the info from the first redo on.
  void SetNewInfo(std::unique_ptr<TdxHyperlinkInfo> AValue);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FFieldIndex = -1;
  TdxHyperlinkInfo* FOldInfo = nullptr;
  TdxHyperlinkInfo* FNewInfo = nullptr;
  std::unique_ptr<TdxHyperlinkInfo> FOwnedNewInfo;
};

// The one character of a symbol field's result, as a symbol run.
class TdxFieldSymbolResultInsertedHistoryItem : public TdxTextRunInsertedHistoryItem {
public:
  using TdxTextRunInsertedHistoryItem::TdxTextRunInsertedHistoryItem;

  std::unique_ptr<TdxTextRunBase> CreateTextRun(TdxSimpleParagraph* AParagraph) override;
};

} // namespace zendrel
