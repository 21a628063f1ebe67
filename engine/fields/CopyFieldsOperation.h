// The field part of a copy: the range is widened so that it cuts no field
// the target could not hold, and after the runs are copied the fields lying
// wholly inside it are re-created in the target, nested and linked as in
// the source, and finally updated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fields/FieldsOperation.h"

namespace zendrel {

class TdxDocumentModel;
class TdxField;
class TdxPieceTable;
enum class TdxUpdateFieldOperationType : uint8_t;

class TdxCopyFieldsOperation : public TdxFieldsOperation {
public:
  // The copied fields of one copy: kept until they are updated.
  class TdxUpdateFieldsParameters {
  public:
    TdxUpdateFieldsParameters(std::vector<TdxField*> AFields,
                              std::vector<TdxField*> AFieldsToDelete, TdxField* AParent)
        : FFields(std::move(AFields)), FFieldsToDelete(std::move(AFieldsToDelete)),
          FParent(AParent) {}

    std::vector<TdxField*>& Fields() { return FFields; }
    std::vector<TdxField*>& FieldsToDelete() { return FFieldsToDelete; }
    TdxField* Parent() const { return FParent; }

  private:
    std::vector<TdxField*> FFields;
    std::vector<TdxField*> FFieldsToDelete;
    TdxField* FParent;
  };

  TdxCopyFieldsOperation(TdxPieceTable* ASourcePieceTable, TdxPieceTable* ATargetPieceTable);
  ~TdxCopyFieldsOperation() override;

  bool AllowCopyWholeFieldResult() const { return FAllowCopyWholeFieldResult; }
  void SetAllowCopyWholeFieldResult(bool AValue) { FAllowCopyWholeFieldResult = AValue; }
  bool SuppressFieldsUpdate() const { return FSuppressFieldsUpdate; }
  void SetSuppressFieldsUpdate(bool AValue) { FSuppressFieldsUpdate = AValue; }
  TdxUpdateFieldOperationType UpdateFieldOperationType() const { return FUpdateFieldOperationType; }
  void SetUpdateFieldOperationType(TdxUpdateFieldOperationType AValue) {
    FUpdateFieldOperationType = AValue;
  }
  TdxPieceTable* SourcePieceTable() const { return FSourcePieceTable; }
  TdxPieceTable* TargetPieceTable() const { return FTargetPieceTable; }
  TdxDocumentModel* SourceModel() const;
  TdxDocumentModel* TargetModel() const;

  bool ShouldIncludeWholeField(const TdxRunInfo& ARunInfo, const TdxField* AField) override;
  // Widens the range over the fields its ends cut, and their parents.
  void RecalculateRunInfo(TdxRunInfo& ARunInfo);
  // The runs of ARunInfo were copied to the target from ARunIndex on.
  void Execute(const TdxRunInfo& ARunInfo, int32_t ARunIndex);
  // Hyperlinks the target may not hold become their result text; the other
  // copies are updated unless updates are suppressed.
  void UpdateCopiedFields();

private:
  void IncludeField(TdxRunInfo& ARunInfo, TdxField* AField);

  bool FAllowCopyWholeFieldResult = false;
  TdxPieceTable* FSourcePieceTable;
  bool FSuppressFieldsUpdate = false;
  TdxPieceTable* FTargetPieceTable;
  std::unique_ptr<TdxUpdateFieldsParameters> FUpdateFieldsParameters;
  TdxUpdateFieldOperationType FUpdateFieldOperationType;
};

} // namespace zendrel
