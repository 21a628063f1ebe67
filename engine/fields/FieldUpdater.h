// Updating fields: calculate a field, replace the runs of its old result
// with the new value (keeping the old result's formatting under
// MERGEFORMAT), then do the same for the fields nested in it, code first,
// new result after. Every piece table owns one updater.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class TdxCalculateFieldResult;
class TdxDocumentModel;
class TdxInlinePictureRun;
class TdxPieceTable;
class TdxTextRunBase;

enum class TdxUpdateFieldResult : uint8_t {
  FieldNotUpdated,
  FieldUpdated,
  FieldUpdatedAndCodeDeleted
};

class TdxUpdateFieldOperationResult {
public:
  TdxUpdateFieldOperationResult(TdxUpdateFieldResult AUpdateFieldResult,
                                bool ASuppressUpdateInnerCodeFields)
      : FUpdateFieldResult(AUpdateFieldResult),
        FSuppressUpdateInnerCodeFields(ASuppressUpdateInnerCodeFields) {}
  TdxUpdateFieldResult UpdateFieldResult() const { return FUpdateFieldResult; }
  bool SuppressUpdateInnerCodeFields() const { return FSuppressUpdateInnerCodeFields; }
  // (FieldNotUpdated, true): the answer for a field whose update is
  // disabled.
  static const TdxUpdateFieldOperationResult& DisabledUpdate();

private:
  TdxUpdateFieldResult FUpdateFieldResult;
  bool FSuppressUpdateInnerCodeFields;
};

class TdxFieldUpdater {
public:
  // Nesting and re-entry into new results stop here: deeper fields keep
  // their results (a damaged file would otherwise expand without end).
  static constexpr int32_t MaxUpdateDepth = 64;
  // Updates of one call: UpdatesPerField per field it started with, plus
  // UpdateAllowance. Nested fields copied into new results are updated
  // again, which deep nesting would multiply beyond any bound of depth
  // alone.
  static constexpr int32_t UpdatesPerField = 4;
  static constexpr int32_t UpdateAllowance = 64;
  // And the text may grow to this many times its length at the start, plus
  // GrowthAllowance characters: nested fields that copy their nested
  // fields into their results double the text with every level.
  static constexpr int32_t GrowthFactor = 64;
  static constexpr int32_t GrowthAllowance = 65536;

  explicit TdxFieldUpdater(TdxPieceTable* APieceTable);
  TdxFieldUpdater(const TdxFieldUpdater&) = delete;
  TdxFieldUpdater& operator=(const TdxFieldUpdater&) = delete;
  virtual ~TdxFieldUpdater();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // The top-level fields.
  virtual void UpdateFields(TdxUpdateFieldOperationType AUpdateType);
  // The fields of the list whose parent is AParent (nil: the top level).
  virtual void UpdateFields(const TdxFieldList& AFields, TdxField* AParent,
                            TdxUpdateFieldOperationType AUpdateType);
  // Prepares, then updates each field of the list and what it holds.
  void UpdateFields(const TdxFieldList& AFieldsToUpdate, TdxUpdateFieldOperationType AUpdateType);
  void UpdateFieldAndNestedFields(TdxField* AField);
  TdxUpdateFieldOperationResult
  UpdateField(TdxField* AField, TdxMailMergeDataMode AMailMergeDataMode,
              TdxUpdateFieldOperationType AUpdateType = TdxUpdateFieldOperationType::Normal);
  // Fields update at once: nothing calls this, and it does nothing.
  void UpdateFieldsAsync() {}

  // The fields of the collection whose parent is AParent, in order.
  TdxFieldList GetFieldsToUpdate(TdxField* AParent) const;
  static TdxFieldList GetFieldsToUpdate(const TdxFieldList& AFields, TdxField* AParent);

  // An empty field result model of the document, owned by the caller: the
  // one the last update gave back, or a new one. Building a model cost more
  // than copying a short result into it, and a field whose result is a
  // document (a variable's, IF's branch, one nested in itself) makes one
  // for every update.
  std::unique_ptr<TdxDocumentModel> TakeResultModel();
  // AModel, a field result model an update is done with, is emptied and
  // kept for the next TakeResultModel: one at a time, until the outermost
  // update of this updater ends.
  void KeepResultModel(std::unique_ptr<TdxDocumentModel> AModel);

  // A field updated here is about to show ADocument's content (a variable's
  // document): false when a field around it on this update's path already
  // shows that document, whose copy would then show it again without end
  // (a document that shows itself, or two that show each other); the field
  // keeps its result. Otherwise ADocument counts as shown until the update
  // of that field and of what its result holds ends.
  bool BeginShowingDocument(const TdxDocumentModel* ADocument);

protected:
  virtual TdxMailMergeDataMode GetMailMergeDataMode() const;
  virtual void PrepareFieldUpdate(TdxField* AField, TdxUpdateFieldOperationType AUpdateType);
  // AParentField's children in its code.
  virtual TdxFieldList GetInnerCodeFields(TdxField* AParentField) const;
  // AParentField's children in its result that are updated with it.
  TdxFieldList GetInnerResultFields(TdxField* AParentField) const;
  void UpdateFieldRecursive(TdxField* AField, TdxUpdateFieldOperationType AUpdateType);
  void UpdateFieldsCore(const TdxFieldList& AFields, TdxUpdateFieldOperationType AUpdateType);
  void PrepareFieldsCore(const TdxFieldList& AFields, TdxUpdateFieldOperationType AUpdateType);
  void PrepareFieldAndNestedFields(TdxField* AField, TdxUpdateFieldOperationType AUpdateType);
  void PrepareNestedFieldsUpdate(TdxField* AField, TdxUpdateFieldOperationType AUpdateType);

private:
  // The index of the first field nested in AField (AField's own index when
  // none is).
  int32_t FirstNestedFieldIndex(const TdxField* AField) const;
  TdxDocumentModel* DocumentModel() const;

  TdxPieceTable* FPieceTable;
  // Opens the outermost update: the layout and the budget start anew.
  void BeginOutermostUpdate();
  void EndUpdateLevel();

  int32_t FDepth = 0;
  int32_t FUpdateLevel = 0;
  // The documents the fields of the current update path show, outermost
  // first; each field's update ends with the list as it found it.
  std::vector<const TdxDocumentModel*> FShownDocuments;
  std::unique_ptr<TdxDocumentModel> FSpareResultModel;
  int64_t FUpdateBudget = 0;
  int64_t FLengthLimit = 0;
};

// The updater of the final merge: merge fields leave only their values.
class TdxMailMergeFieldUpdater : public TdxFieldUpdater {
public:
  using TdxFieldUpdater::TdxFieldUpdater;

protected:
  TdxMailMergeDataMode GetMailMergeDataMode() const override {
    return TdxMailMergeDataMode::FinalMerging;
  }
};

// Updates one field inside one history transaction.
class TdxUpdateFieldOperation {
public:
  TdxUpdateFieldOperation(TdxPieceTable* APieceTable, TdxMailMergeDataMode AMailMergeDataMode);
  TdxUpdateFieldOperation(const TdxUpdateFieldOperation&) = delete;
  TdxUpdateFieldOperation& operator=(const TdxUpdateFieldOperation&) = delete;
  virtual ~TdxUpdateFieldOperation();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* DocumentModel() const;
  TdxMailMergeDataMode MailMergeDataMode() const { return FMailMergeDataMode; }

  // A failure while calculating or inserting leaves the field as it was and
  // answers (FieldNotUpdated, false).
  TdxUpdateFieldOperationResult Execute(TdxField* AField, TdxUpdateFieldOperationType AUpdateType);
  TdxUpdateFieldOperationResult InsertResult(TdxField* AField, TdxCalculateFieldResult* AResult,
                                             TdxUpdateFieldOperationType AUpdateType);

protected:
  virtual void BeginFieldUpdate(TdxField* AField);
  // Ends the transaction; with ARollBack its changes are undone first.
  virtual void EndFieldUpdate(bool ARollBack);
  virtual TdxUpdateFieldOperationResult UpdateFieldResult(TdxCalculateFieldResult* AResult,
                                                          TdxUpdateFieldOperationType AUpdateType);
  virtual int32_t DeleteFieldContent(int32_t AStart, int32_t AEnd,
                                     bool ASuppressMergeUseFirstParagraphStyle);
  virtual int32_t GetStartPosition(bool ADeleteCode) const;
  virtual int32_t GetEndPosition(bool ADeleteCode) const;
  virtual void ApplyMergeFormatCharacterFormatting(TdxDocumentModel* AResultModel);
  virtual void ApplyMergeFormatParagraphFormatting(TdxDocumentModel* AResultModel);
  virtual void ApplyFieldCodeFormattingToModel(TdxDocumentModel* AResultModel,
                                               const TdxDocumentModelPosition& APosition);
  virtual void ApplyFieldCodeFormattingToRange(TdxPieceTable* APieceTable, TdxTextRunBase* ARun,
                                               int32_t AStart, int32_t ALength);
  virtual TdxTextRunBase* GetFieldCodeFormattingRun() const;
  virtual void ApplyLastParagraphFormatting(TdxDocumentModel* AResultModel, int32_t AStart);
  bool SelectionCoversRange(int32_t AStart, int32_t AEnd) const;
  // The old result's one run when it is an inline picture.
  TdxInlinePictureRun* GetSinglePicture() const;

private:
  TdxPieceTable* FPieceTable;
  TdxMailMergeDataMode FMailMergeDataMode;
  TdxField* FField = nullptr;
  TdxDocumentModelPosition FStartResultPos;
  int32_t FEndResultLogPos = -1;
  // The open transaction's item count when the field's update began.
  int32_t FTransactionStart = -1;
};

} // namespace zendrel
