/*
 * Turns the code of a field into a field-type object and that object into a value. Each entry
 * point scans the first token through WithFirstToken; its text picks the type from the registry,
 * and ParseInstructions reads the rest of the code for that type. PrepareField may leave a ready
 * object on the field, which the next CalculateField takes instead of parsing again.
 * CalculateFieldCore then passes a row of refusals before it lets the object compute. The load
 * options set by BeginUpdateFieldsOnLoad influence which operations a type allows, and are null
 * outside a load.
 */
#include "engine/fields/FieldCalculatorService.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/base/RememberedCast.h"
#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldScanner.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/SequenceField.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

// ---- TdxCalculateFieldResult ------------------------------------------------

TdxCalculateFieldResult::TdxCalculateFieldResult(TdxCalculatedFieldValuePtr AValue,
                                                 TdxUpdateFieldOperationTypes AUpdateType)
    : FValue(std::move(AValue)), FUpdateType(AUpdateType) {}

TdxCalculateFieldResult::~TdxCalculateFieldResult() = default;

TdxFieldResultOptions TdxCalculateFieldResult::Options() const {
  // Without a value the set is empty, so KeepOldResult() is false but ApplyFieldCodeFormatting()
  // is true.
  return FValue ? FValue->Options() : TdxFieldResultOptions();
}

// ---- the registry -----------------------------------------------------------

namespace {

// The return type is the base, not T, so that the address of every instance fits
// TdxCreateFieldDelegate.
template <class T>
std::unique_ptr<TdxCalculatedFieldBase> Create() {
  return std::make_unique<T>();
}

// Filled once, in the order of the keywords' introduction.
const std::unordered_map<String, TdxCreateFieldDelegate>& FieldTypes() {
  // An entry here is enough to make a type known to both CreateField and TypePrepares.
  static const std::unordered_map<String, TdxCreateFieldDelegate> types = {
      {u"MERGEFIELD", &Create<TdxMergefieldField>},
      {u"DATE", &Create<TdxDateField>},
      {u"TIME", &Create<TdxTimeField>},
      {u"CREATEDATE", &Create<TdxCreateDateField>},
      {u"INCLUDEPICTURE", &Create<TdxIncludePictureField>},
      {u"IF", &Create<TdxIfField>},
      {u"HYPERLINK", &Create<TdxHyperlinkField>},
      {u"PAGE", &Create<TdxPageField>},
      {u"NUMPAGES", &Create<TdxNumPagesField>},
      {u"TC", &Create<TdxTocEntryField>},
      {u"PAGEREF", &Create<TdxPageRefField>},
      {u"DOCVARIABLE", &Create<TdxDocVariableField>},
      {u"SEQ", &Create<TdxSequenceField>},
      {u"SHAPE", &Create<TdxShapeField>},
      {u"SYMBOL", &Create<TdxSymbolField>},
      {u"TOC", &Create<TdxTocField>},
  };
  return types;
}

// The field types that prepare: whether one does hangs on its type alone,
// so each type is asked once, not a field of it made for every field the
// prepare pass meets (nearly every field a merge updates does not prepare).
bool TypePrepares(const String& AFieldType) {
  // The objects asked here are never initialized, so CanPrepare must answer without a piece table
  // or instructions.
  static const std::unordered_set<String> preparing = [] {
    std::unordered_set<String> result;
    for (const auto& [name, create] : FieldTypes())
      if (create()->CanPrepare())
        result.insert(name);
    return result;
  }();
  return preparing.count(AFieldType) != 0;
}

// The cast is unchecked: the piece table must belong to a TdxDocumentModel.
TdxDocumentModel* ModelOf(TdxPieceTable* APieceTable) {
  return static_cast<TdxDocumentModel*>(APieceTable->DocumentModel());
}

} // namespace

bool IsNotCalculatedFieldToken(const IdxToken* AToken) {
  return AToken->Kind() == TdxTokenKind::OpEQ || AToken->Kind() == TdxTokenKind::EqKeyword;
}

std::unique_ptr<TdxCalculatedFieldBase>
TdxFieldCalculatorService::CreateField(const String& AFieldType) {
  auto found = FieldTypes().find(AFieldType);
  return found == FieldTypes().end() ? nullptr : found->second();
}

// ---- parsing ----------------------------------------------------------------

std::unique_ptr<TdxInstructionCollection>
TdxFieldCalculatorService::ParseInstructions(TdxFieldScanner& AScanner,
                                             const TdxCalculatedFieldBase* AField) {
  auto result = std::make_unique<TdxInstructionCollection>();
  // The keyword has already been taken by WithFirstToken, so the loop starts at the token after
  // it.
  for (;;) {
    IdxToken* token = AScanner.Scan();
    if (token->Kind() == TdxTokenKind::Eof)
      break;
    if (token->Kind() == TdxTokenKind::Text || token->Kind() == TdxTokenKind::QuotedText) {
      result->AddArgument(token);
      continue;
    }
    const TdxTokenKind kind = token->Kind();
    // These four kinds may take an argument in every field type, so the type is not asked about
    // them.
    const bool generic =
        kind == TdxTokenKind::DateTimeFormatSwitch || kind == TdxTokenKind::GeneralFormatSwitch ||
        kind == TdxTokenKind::NumericFormatSwitch || kind == TdxTokenKind::CommonStringFormatSwitch;
    if (!generic && !AField->IsSwitchWithArgument(token->Value())) {
      // Peek leaves the next token for the following round. It only marks where the switch ends: a
      // switch at 10 with the next token at 14 gets the interval (10, 4), any gap between them
      // included.
      IdxToken* next = AScanner.Peek();
      result->AddSwitch(
          token->Value(),
          TdxDocumentLogInterval::Create(token->Position(), next->Position() - token->Position()));
      continue;
    }
    IdxToken* next = AScanner.Peek();
    if (next->Kind() == TdxTokenKind::Text || next->Kind() == TdxTokenKind::QuotedText) {
      // The argument must be consumed here, or the next round would add it again as a plain
      // argument of the field.
      IdxToken* argument = AScanner.Scan();
      // The interval stops where the argument begins: a switch at 10 with its argument at 13 gets
      // (10, 3), and the argument is passed separately.
      result->AddSwitch(token->Value(),
                        TdxDocumentLogInterval::Create(token->Position(),
                                                       argument->Position() - token->Position()),
                        argument);
    } else if (AField->CanUseSwitchWithoutArgument(token->Value())) {
      // The token that follows is no argument, and stays unread for the next round.
      result->AddSwitch(
          token->Value(),
          TdxDocumentLogInterval::Create(token->Position(), next->Position() - token->Position()));
    }
    // Otherwise the switch is dropped and the next token read as it comes.
  }
  return result;
}

template <class R>
R TdxFieldCalculatorService::WithFirstToken(
    TdxPieceTable* APieceTable, TdxField* AField,
    const std::function<R(IdxToken*, TdxFieldScanner&)>& AAction) {
  // Iterator and scanner live only as long as this call, so AAction must not return anything that
  // depends on them. What scanning raises passes through: ParseField and GetFirstToken turn an
  // Exception into nil, while CalculateField and PrepareField let it reach their caller.
  TdxDocumentFieldIterator iterator(APieceTable, AField);
  TdxFieldScanner scanner(&iterator, APieceTable);
  IdxToken* first = scanner.Scan();
  return AAction(first, scanner);
}

std::unique_ptr<TdxCalculatedFieldBase>
TdxFieldCalculatorService::CreateCalculatedField(TdxPieceTable* APieceTable, IdxToken* AFirstToken,
                                                 TdxFieldScanner& AScanner) {
  // The object has to exist before its instructions, because ParseInstructions asks it which
  // switches take an argument. For an unknown keyword the rest of the code is not read.
  std::unique_ptr<TdxCalculatedFieldBase> result = CreateField(AFirstToken->Value());
  if (result)
    result->Initialize(APieceTable, ParseInstructions(AScanner, result.get()));
  return result;
}

std::unique_ptr<TdxCalculatedFieldBase>
TdxFieldCalculatorService::ParseField(TdxPieceTable* APieceTable, TdxField* AField) {
  try {
    // The result type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    return WithFirstToken<std::unique_ptr<TdxCalculatedFieldBase>>(
        APieceTable, AField,
        [&](IdxToken* AToken,
            TdxFieldScanner& AScanner) -> std::unique_ptr<TdxCalculatedFieldBase> {
          if (IsNotCalculatedFieldToken(AToken))
            return nullptr;
          return CreateCalculatedField(APieceTable, AToken, AScanner);
        });
  } catch (const Exception&) {
    return nullptr;
  }
}

IntfPtr<IdxToken> TdxFieldCalculatorService::GetFirstToken(TdxPieceTable* APieceTable,
                                                           TdxField* AField) {
  try {
    return WithFirstToken<IntfPtr<IdxToken>>(
        APieceTable, AField,
        [](IdxToken* AToken, TdxFieldScanner&) { return IntfPtr<IdxToken>(AToken); });
  } catch (const Exception&) {
    return nullptr;
  }
}

// ---- calculating ------------------------------------------------------------

namespace {

// Compares only the paragraphs of the first run and of the end mark. An empty result starts at its
// end mark, so both are the same run and the answer is false.
bool ResultSpansParagraphs(TdxPieceTable* APieceTable, const TdxField* AField) {
  TdxTextRunCollection* runs = APieceTable->Runs();
  return runs->GetItem(AField->Result().Start())->Paragraph() !=
         runs->GetItem(AField->Result().End())->Paragraph();
}

} // namespace

std::unique_ptr<TdxCalculateFieldResult>
TdxFieldCalculatorService::CalculateField(TdxPieceTable* APieceTable, TdxField* AField,
                                          TdxMailMergeDataMode AMailMergeDataMode,
                                          TdxUpdateFieldOperationType AUpdateType) {
  return WithFirstToken<std::unique_ptr<TdxCalculateFieldResult>>(
      APieceTable, AField,
      [&](IdxToken* AToken, TdxFieldScanner& AScanner) -> std::unique_ptr<TdxCalculateFieldResult> {
        // A formula or EQ field keeps its result: nothing here can compute
        // it again, and an explicit update would otherwise empty it.
        if (IsNotCalculatedFieldToken(AToken)) {
          // Drops an object still waiting on the field, as this path does not reach
          // CalculateFieldCore, which would take it.
          AField->SetPreparedCalculatedField(nullptr);
          return nullptr;
        }
        return CalculateFieldCore(APieceTable, AToken, AScanner, AMailMergeDataMode, AField,
                                  AUpdateType);
      });
}

std::unique_ptr<TdxCalculateFieldResult> TdxFieldCalculatorService::CalculateFieldCore(
    TdxPieceTable* APieceTable, IdxToken* AFirstToken, TdxFieldScanner& AScanner,
    TdxMailMergeDataMode AMailMergeDataMode, TdxField* AField,
    TdxUpdateFieldOperationType AUpdateType) {
  // The field stores the wider base class, so this cast holds only while whoever sets a prepared
  // object passes a TdxCalculatedFieldBase, as PrepareField does.
  std::unique_ptr<TdxCalculatedFieldBase> field(
      static_cast<TdxCalculatedFieldBase*>(AField->ExtractPreparedCalculatedField().release()));
  // A prepared object already has its instructions, and the scanner is then not read past the
  // first token.
  if (!field)
    field = CreateCalculatedField(APieceTable, AFirstToken, AScanner);
  // Comes after the object is made because a shape field is calculated even when locked. It also
  // comes before the test of allowed operations, so a locked DATE field answers KeepOldResult in a
  // load too, not nil.
  if (AField->Locked() && !RememberedCast<TdxShapeField>(field.get()))
    return std::make_unique<TdxCalculateFieldResult>(
        TdxCalculatedFieldValuePtr(
            new TdxCalculatedFieldValue(TValue(), {TdxFieldResultOption::KeepOldResult})),
        TdxUpdateFieldOperationTypes{TdxUpdateFieldOperationType::Normal});
  if (!field)
    return nullptr;
  const TdxUpdateFieldOperationTypes allowed =
      field->GetAllowedUpdateFieldTypes(FUpdateOnLoadOptions);
  // A type that keeps the default set of Normal alone ends here during a load, copy or export.
  if (!allowed.Contains(AUpdateType))
    return nullptr;
  // A load refreshes a field's value unasked: a result that runs over a
  // paragraph or section mark (a damaged file's field that never closed
  // holds the rest of the document) keeps its text, which the new value
  // would replace whole.
  if (AUpdateType == TdxUpdateFieldOperationType::Load &&
      ResultSpansParagraphs(APieceTable, AField))
    return nullptr;
  TdxDocumentModel* model = ModelOf(APieceTable);
  if (AUpdateType == TdxUpdateFieldOperationType::Copy &&
      !model->FieldOptions()->UpdateFieldsOnPaste())
    return nullptr;
  if (RememberedCast<TdxDocVariableField>(field.get())) {
    if (!ShouldUpdateDocVariable(model, AUpdateType))
      return nullptr;
    // Needed besides ShouldUpdateDocVariable, which answers true for a copy when the document
    // setting is Always, or when it is Auto and the field option for printing is on.
    if (!model->FieldOptions()->UpdateDocVariablesBeforeCopy() &&
        AUpdateType == TdxUpdateFieldOperationType::Copy)
      return nullptr;
  }
  TdxCalculatedFieldValuePtr value = field->Update(APieceTable, AMailMergeDataMode, AField);
  // The allowed set is asked for again after Update, so the answer carries what the object reports
  // then, not the set tested above.
  return std::make_unique<TdxCalculateFieldResult>(
      std::move(value), field->GetAllowedUpdateFieldTypes(FUpdateOnLoadOptions));
}

bool TdxFieldCalculatorService::ShouldUpdateDocVariable(TdxDocumentModel* AModel,
                                                        TdxUpdateFieldOperationType AUpdateType) {
  // Always and Never in the document decide for every operation; the options of the model count
  // only under Auto.
  switch (AModel->DocumentSettings()->UpdateDocVariablesBeforePrint()) {
  case TdxUpdateDocVariablesBeforePrint::Always:
    return true;
  case TdxUpdateDocVariablesBeforePrint::Never:
    return false;
  case TdxUpdateDocVariablesBeforePrint::Auto:
    break;
  }
  if (!AModel->PrintingOptions()->UpdateDocVariablesBeforePrint() &&
      AUpdateType == TdxUpdateFieldOperationType::CreateModelForExport)
    return false;
  // Reached by an export only if the printing option is on. From here the field option admits
  // every operation, Copy included.
  if (AModel->FieldOptions()->UpdateDocVariablesBeforePrint())
    return true;
  // With the field option off, Normal, Load and PasteFromIE still update; Copy and
  // CreateModelForExport do not.
  return AUpdateType != TdxUpdateFieldOperationType::Copy &&
         AUpdateType != TdxUpdateFieldOperationType::CreateModelForExport;
}

// ---- preparing --------------------------------------------------------------

void TdxFieldCalculatorService::PrepareField(TdxPieceTable* APieceTable, TdxField* AField,
                                             TdxUpdateFieldOperationType AUpdateType) {
  // The bool only gives WithFirstToken a result type; nobody reads it.
  WithFirstToken<bool>(APieceTable, AField, [&](IdxToken* AToken, TdxFieldScanner& AScanner) {
    // Whether a kind of field prepares does not hang on its switches: the
    // instructions of one that does not (nearly every field a merge
    // updates) are read only when it is calculated, not twice.
    if (IsNotCalculatedFieldToken(AToken) || !TypePrepares(AToken->Value()))
      return false;
    // TypePrepares is true only for registered keywords, so CreateField finds a type here and the
    // result needs no test.
    std::unique_ptr<TdxCalculatedFieldBase> field = CreateField(AToken->Value());
    field->Initialize(APieceTable, ParseInstructions(AScanner, field.get()));
    // On refusal the new object is freed and whatever the field already holds stays in place.
    if (!field->GetAllowedUpdateFieldTypes(FUpdateOnLoadOptions).Contains(AUpdateType))
      return false;
    // Runs before the object is handed to the field: if it raises, the field does not keep a
    // half-prepared object that CalculateFieldCore would take as ready.
    field->BeforeCalculateFields(APieceTable, AField);
    AField->SetPreparedCalculatedField(std::move(field));
    return true;
  });
}

} // namespace zendrel
