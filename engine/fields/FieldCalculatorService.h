// The one place where a field's code becomes a field-type object and a
// value: the registry of field keywords, the parsing of a code into
// instructions, and the decision whether the operation in progress may
// update a field at all.
#pragma once

#include <functional>
#include <memory>

#include "engine/fields/Field.h"
#include "engine/model/DocumentModelServices.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxToken;
class TdxCalculatedFieldBase;
class TdxDocumentModel;
class TdxFieldScanner;
class TdxInstructionCollection;
class TdxPieceTable;

// The answer of a calculation: the value and the operations in which the
// field may be updated.
class TdxCalculateFieldResult {
public:
  TdxCalculateFieldResult(TdxCalculatedFieldValuePtr AValue,
                          TdxUpdateFieldOperationTypes AUpdateType);
  TdxCalculateFieldResult(const TdxCalculateFieldResult&) = delete;
  TdxCalculateFieldResult& operator=(const TdxCalculateFieldResult&) = delete;
  ~TdxCalculateFieldResult();

  TdxCalculatedFieldValue* Value() const { return FValue.get(); }
  TdxUpdateFieldOperationTypes UpdateType() const { return FUpdateType; }
  TdxFieldResultOptions Options() const;
  bool MergeFormat() const { return Options().Contains(TdxFieldResultOption::MergeFormat); }
  bool CharFormat() const { return Options().Contains(TdxFieldResultOption::CharFormat); }
  bool MailMergeField() const { return Options().Contains(TdxFieldResultOption::MailMergeField); }
  bool KeepOldResult() const { return Options().Contains(TdxFieldResultOption::KeepOldResult); }
  bool SuppressMergeUseFirstParagraphStyle() const {
    return Options().Contains(TdxFieldResultOption::SuppressMergeUseFirstParagraphStyle);
  }
  bool ApplyFieldCodeFormatting() const {
    return !Options().Contains(TdxFieldResultOption::DoNotApplyFieldCodeFormatting);
  }

private:
  TdxCalculatedFieldValuePtr FValue;
  TdxUpdateFieldOperationTypes FUpdateType;
};

using TdxCreateFieldDelegate = std::unique_ptr<TdxCalculatedFieldBase> (*)();

class TdxFieldCalculatorService : public InterfacedObject, public IdxFieldCalculatorService {
public:
  std::unique_ptr<TdxCalculateFieldResult>
  CalculateField(TdxPieceTable* APieceTable, TdxField* AField,
                 TdxMailMergeDataMode AMailMergeDataMode,
                 TdxUpdateFieldOperationType AUpdateType) override;
  void PrepareField(TdxPieceTable* APieceTable, TdxField* AField,
                    TdxUpdateFieldOperationType AUpdateType) override;
  void BeginUpdateFieldsOnLoad(TdxFieldUpdateOnLoadOptions* AOptions) override {
    FUpdateOnLoadOptions = AOptions;
  }
  void EndUpdateFieldsOnLoad() override { FUpdateOnLoadOptions = nullptr; }

  // The field-type object of AField with its instructions, or nil (no
  // type, a formula or EQ field, or a code that does not scan).
  virtual std::unique_ptr<TdxCalculatedFieldBase> ParseField(TdxPieceTable* APieceTable,
                                                             TdxField* AField);
  // The first token of the code; nil when scanning raised.
  virtual IntfPtr<IdxToken> GetFirstToken(TdxPieceTable* APieceTable, TdxField* AField);

  // The registry: a new, uninitialized object of the keyword's type, or nil.
  // Keywords compare exactly; the scanner upper-cases a code's first word.
  static std::unique_ptr<TdxCalculatedFieldBase> CreateField(const String& AFieldType);
  static std::unique_ptr<TdxInstructionCollection>
  ParseInstructions(TdxFieldScanner& AScanner, const TdxCalculatedFieldBase* AField);
  // Whether a variable field may be updated in the operation.
  static bool ShouldUpdateDocVariable(TdxDocumentModel* AModel,
                                      TdxUpdateFieldOperationType AUpdateType);

protected:
  virtual std::unique_ptr<TdxCalculatedFieldBase> CreateCalculatedField(TdxPieceTable* APieceTable,
                                                                        IdxToken* AFirstToken,
                                                                        TdxFieldScanner& AScanner);
  virtual std::unique_ptr<TdxCalculateFieldResult>
  CalculateFieldCore(TdxPieceTable* APieceTable, IdxToken* AFirstToken, TdxFieldScanner& AScanner,
                     TdxMailMergeDataMode AMailMergeDataMode, TdxField* AField,
                     TdxUpdateFieldOperationType AUpdateType);

private:
  // Scans the first token of AField's code and hands it with the scanner
  // to AAction.
  template <class R>
  static R WithFirstToken(TdxPieceTable* APieceTable, TdxField* AField,
                          const std::function<R(IdxToken*, TdxFieldScanner&)>& AAction);

  TdxFieldUpdateOnLoadOptions* FUpdateOnLoadOptions = nullptr;
};

// A formula ({ = ... }) or an EQ field: no field type computes them.
bool IsNotCalculatedFieldToken(const IdxToken* AToken);

} // namespace zendrel
