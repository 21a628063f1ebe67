/*
 * Turns a field's instructions and calculated value into the result shown in the document.
 * Initialize has to come first: it takes over the parsed switches and reads the format strings
 * that later steps use. Update then decides between a placeholder and the value from
 * GetCalculatedValueCore, formats that value and adds the result options. Formatting runs in a
 * fixed order, date-time or else numeric first and the general switches after it, with each step
 * rewriting the same value object.
 */
#include "engine/fields/CalculatedFieldBase.h"

#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/DateTimeFieldFormatter.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/fields/NumericFieldFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"

namespace zendrel {

TdxCalculatedFieldBase::TdxCalculatedFieldBase() = default;
TdxCalculatedFieldBase::~TdxCalculatedFieldBase() = default;

// The cast is unchecked: the piece table must not be nil and has to belong to a TdxDocumentModel.
TdxDocumentModel* TdxCalculatedFieldBase::ModelOf(TdxCustomPieceTable* APieceTable) {
  return static_cast<TdxDocumentModel*>(APieceTable->DocumentModel());
}

const TdxSwitchSet& TdxCalculatedFieldBase::GetSwitchesWithArgument() const {
  // Static because the method returns a reference; the one empty set serves all fields that
  // declare no such switches.
  static const TdxSwitchSet none;
  return none;
}

bool TdxCalculatedFieldBase::IsSwitchWithArgument(const String& ASwitch) const {
  return GetSwitchesWithArgument().count(ASwitch) != 0;
}

TdxFieldMailMergeTypes TdxCalculatedFieldBase::GetMailMergeType() const {
  return {TdxFieldMailMergeType::NonMailMerge};
}

// Takes ownership of the instructions, which must not be nil. The piece table may be nil: the
// common format is then not read and the current culture's date format is off.
void TdxCalculatedFieldBase::Initialize(TdxPieceTable* APieceTable,
                                        std::unique_ptr<TdxInstructionCollection> AInstructions) {
  FSwitches = std::move(AInstructions);
  FDateAndTimeFormatting = FSwitches->GetString(u"@");
  FNumericFormatting = FSwitches->GetString(u"#");
  FGeneralFormatting = FSwitches->GetStringArray(u"*");
  if (APieceTable && APieceTable->SupportFieldCommonStringFormat())
    FCommonStringFormat = FSwitches->GetString(u"$");
  const TdxDocumentModel* model = APieceTable ? ModelOf(APieceTable) : nullptr;
  FUseCurrentCultureDateTimeFormat =
      model && model->FieldOptions() && model->FieldOptions()->UseCurrentCultureDateTimeFormat();
}

// Shows the field's type name in double angle brackets, so a type name of PAGE gives <<PAGE>>. It
// carries the result options like a real value.
TdxCalculatedFieldValuePtr TdxCalculatedFieldBase::Placeholder() const {
  return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(
      TValue(Format(u"<<%s>>", {GetFieldTypeName()})), GetResultOptions()));
}

// Fields outside mail merge always calculate. The others need a data service in bound mode;
// without the service, or unbound, they show the placeholder.
bool TdxCalculatedFieldBase::ShouldUsePlaceholder(TdxCustomPieceTable* ASourcePieceTable,
                                                  TdxMailMergeDataMode, TdxField*) const {
  if (GetMailMergeType().Contains(TdxFieldMailMergeType::NonMailMerge))
    return false;
  IntfPtr<IdxFieldDataService> service =
      ModelOf(ASourcePieceTable)->GetService<IdxFieldDataService>();
  return !service || !service->BoundMode();
}

TdxCalculatedFieldValuePtr TdxCalculatedFieldBase::Update(TdxCustomPieceTable* ASourcePieceTable,
                                                          TdxMailMergeDataMode AMailMergeDataMode,
                                                          TdxField* ADocumentField) {
  if (ShouldUsePlaceholder(ASourcePieceTable, AMailMergeDataMode, ADocumentField))
    return Placeholder();
  TdxCalculatedFieldValuePtr value =
      GetCalculatedValueCore(ASourcePieceTable, AMailMergeDataMode, ADocumentField);
  if (value->IsInvalid())
    return Placeholder();
  // A null value goes back as it is, without formatting and without result options.
  if (value->IsNull())
    return value;
  const TdxRichEditMailMergeOptions* mailMerge = ModelOf(ASourcePieceTable)->MailMergeOptions();
  ApplyFieldFormatting(value.get(), mailMerge ? mailMerge->CustomSeparators() : nullptr);
  TdxFieldResultOptions options = GetResultOptions();
  // Marks the result as coming from a mail merge field, on top of the options that the switches
  // ask for.
  if (GetMailMergeType().Contains(TdxFieldMailMergeType::MailMerge))
    options.Include(TdxFieldResultOption::MailMergeField);
  value->AddOptions(options);
  return value;
}

// Searches from the back, so the last matching argument wins: MERGEFORMAT followed by CHARFORMAT
// gives CharFormat. Case does not matter, and other arguments are passed over.
TdxFieldResultOptions TdxCalculatedFieldBase::GetBaseResultOptions() const {
  for (auto it = FGeneralFormatting.rbegin(); it != FGeneralFormatting.rend(); ++it) {
    const String argument = UpperCase(*it);
    if (argument == u"MERGEFORMAT" || argument == u"MERGEFORMATINET")
      return {TdxFieldResultOption::MergeFormat};
    if (argument == u"CHARFORMAT")
      return {TdxFieldResultOption::CharFormat};
  }
  return {};
}

TdxFieldResultOptions TdxCalculatedFieldBase::GetResultOptions() const {
  return GetBaseResultOptions();
}

std::unique_ptr<TdxDateTimeFieldFormatter> TdxCalculatedFieldBase::CreateDateTimeFormatter() const {
  auto result = std::make_unique<TdxDateTimeFieldFormatter>();
  result->SetUseCurrentCultureDateTimeFormat(FUseCurrentCultureDateTimeFormat);
  return result;
}

String TdxCalculatedFieldBase::GetDocumentModelValueText(TdxCustomDocumentModel* ADocumentModel) {
  auto* model = static_cast<TdxDocumentModel*>(ADocumentModel);
  TdxPieceTable* pieceTable = model->MainPieceTable();
  // An empty range returns here, before any positions are built.
  const int32_t end = pieceTable->DocumentEndLogPosition();
  if (end <= pieceTable->DocumentStartLogPosition())
    return String();
  // The last paragraph mark is no part of the text.
  return pieceTable->GetPlainText(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, pieceTable->DocumentStartLogPosition()),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, end));
}

// Applies the picture formats first and then the general arguments in the order written, each to
// the outcome of the one before. A value that is not a document always leaves as text, even when
// no format applied.
void TdxCalculatedFieldBase::ApplyFieldFormatting(
    TdxCalculatedFieldValue* AValue, const TdxMailMergeCustomSeparators* ACustomSeparators) {
  TryApplyFormatting(AValue, ACustomSeparators);
  if (!FGeneralFormatting.empty()) {
    TdxGeneralFieldFormatter formatter;
    for (const String& argument : FGeneralFormatting) {
      // These arguments choose result options and do not change the text.
      if (IsResultFormattingOptionArgument(argument))
        continue;
      // Plain values are turned into text once, and later arguments work on that text. A document
      // value that an earlier argument flattened to text also takes this branch.
      if (AValue->ConvertedToString() || !AValue->IsDocumentModelValue()) {
        if (!AValue->ConvertedToString()) {
          String text;
          AValue->RawValue().TryAsString(text);
          AValue->SetValueConvertedToString(text);
        }
        const String text = AValue->Text();
        AValue->SetValueConvertedToString(formatter.Format(TValue(text), text, argument));
      } else if (formatter.IsGeneralDocumentModelStringFormatter(argument)) {
        // Formats the result document in place, so it stays a document and keeps its content
        // structure for later arguments.
        formatter.FormatPieceTable(
            static_cast<TdxDocumentModel*>(AValue->DocumentModel())->MainPieceTable(), argument);
      } else {
        const String text = GetDocumentModelValueText(AValue->DocumentModel());
        // This formatter works on strings, so the document's text replaces the document as the
        // value.
        AValue->SetValueConvertedToString(formatter.Format(TValue(text), text, argument));
      }
    }
  }
  if (!AValue->IsDocumentModelValue() && !AValue->ConvertedToString()) {
    String text;
    AValue->RawValue().TryAsString(text);
    AValue->SetValueConvertedToString(text);
  }
}

bool TdxCalculatedFieldBase::TryApplyFormatting(
    TdxCalculatedFieldValue* AValue, const TdxMailMergeCustomSeparators* ACustomSeparators) {
  // The \$ format never applies: no piece table of this system supports it.
  if (TryApplyDateTimeFormatting(AValue))
    return true;
  return TryApplyNumericFormatting(AValue, ACustomSeparators);
}

// Applies when there is a date picture or the value is a date-time by itself. A picture on a value
// that is no date-time returns false, and the numeric format gets its turn.
bool TdxCalculatedFieldBase::TryApplyDateTimeFormatting(TdxCalculatedFieldValue* AValue) {
  const bool hasPicture = FDateAndTimeFormatting.has_value();
  double dateTime = 0;
  if (!(hasPicture || AValue->IsDateTimeValue()) || !TryGetDateTimeValue(AValue, dateTime))
    return false;
  AValue->SetValueConvertedToString(CreateDateTimeFormatter()->Format(
      dateTime, FDateAndTimeFormatting.value_or(String()), hasPicture));
  return true;
}

bool TdxCalculatedFieldBase::TryGetDateTimeValue(const TdxCalculatedFieldValue* AValue,
                                                 double& ADateTime) const {
  ADateTime = -657434.0;
  // Text, also a result document's, is never a date-time.
  if (AValue->IsDocumentModelValue())
    return false;
  const TValue& raw = AValue->RawValue();
  if (raw.IsEmpty() || !IsDateTimeValue(raw))
    return false;
  ADateTime = raw.AsDouble();
  return true;
}

// Acts only when the # switch is present. Without it a number gets its plain text at the end of
// ApplyFieldFormatting.
bool TdxCalculatedFieldBase::TryApplyNumericFormatting(
    TdxCalculatedFieldValue* AValue, const TdxMailMergeCustomSeparators* ACustomSeparators) {
  if (!FNumericFormatting)
    return false;
  double number = 0;
  if (!TryGetNumericValue(AValue, number))
    return false;
  TdxNumericFieldFormatter formatter;
  if (ACustomSeparators)
    formatter.CustomSeparators().Assign(ACustomSeparators);
  AValue->SetValueConvertedToString(formatter.Format(number, *FNumericFormatting, true));
  return true;
}

// Accepts numbers and text that parses as one, including the text of a result document. Empty text
// and other kinds of value return false, and the value then stays as it was.
bool TdxCalculatedFieldBase::TryGetNumericValue(const TdxCalculatedFieldValue* AValue,
                                                double& ANumber) const {
  ANumber = 0;
  try {
    if (AValue->IsDocumentModelValue()) {
      const String text = GetDocumentModelValueText(AValue->DocumentModel());
      return !text.empty() && TryStrToFloat(text, ANumber);
    }
    const TValue& raw = AValue->RawValue();
    if (raw.Kind() == TValue::TKind::Text || raw.Kind() == TValue::TKind::Character) {
      String text;
      raw.TryAsString(text);
      return !text.empty() && TryStrToFloat(text, ANumber);
    }
    if (raw.Kind() == TValue::TKind::Float || raw.Kind() == TValue::TKind::Integer ||
        raw.Kind() == TValue::TKind::Int64) {
      ANumber = raw.AsDouble();
      return true;
    }
  } catch (const Exception&) {
    // A failed conversion counts as not numeric instead of breaking off the field update; the
    // number is cleared so that no partial result remains.
    ANumber = 0;
  }
  return false;
}

} // namespace zendrel
