// The base of every field type: it keeps the parsed instructions of one
// field code, reads the switches every field may carry (\@, \#, \*, \$) and
// turns the raw value a type computes into the shown text or document, with
// the options that tell the updater how to treat the old result's
// formatting.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/fields/Field.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDateTimeFieldFormatter;
class TdxDocumentModel;
class TdxInstructionCollection;
class TdxMailMergeCustomSeparators;
class TdxPieceTable;
class TValue;

enum class TdxFieldMailMergeType : uint8_t { NonMailMerge, MailMerge };
using TdxFieldMailMergeTypes = EnumSet<TdxFieldMailMergeType, 2>;

// Switches keyed with their backslash ("\f").
using TdxSwitchSet = std::map<String, bool>;

class TdxCalculatedFieldBase : public TdxCustomCalculatedField {
public:
  TdxCalculatedFieldBase();
  ~TdxCalculatedFieldBase() override;

  TdxCalculatedFieldValuePtr Update(TdxCustomPieceTable* ASourcePieceTable,
                                    TdxMailMergeDataMode AMailMergeDataMode,
                                    TdxField* ADocumentField) override;
  virtual String GetFieldTypeName() const = 0;
  // The type's own switches that take an argument.
  virtual const TdxSwitchSet& GetSwitchesWithArgument() const;
  // The prepare pass calls BeforeCalculateFields of such a type.
  virtual bool CanPrepare() const { return false; }
  virtual TdxFieldMailMergeTypes GetMailMergeType() const;
  virtual bool ShouldUsePlaceholder(TdxCustomPieceTable* ASourcePieceTable,
                                    TdxMailMergeDataMode AMailMergeDataMode,
                                    TdxField* ADocumentField) const;
  virtual TdxFieldResultOptions GetResultOptions() const;
  virtual bool CanUseSwitchWithoutArgument(const String&) const { return false; }
  bool IsSwitchWithArgument(const String& ASwitch) const;
  // The switch names of the field type, and those a change of the type
  // keeps; no type has any yet.
  virtual std::vector<String> GetNativeSwitches() const { return {}; }
  virtual std::vector<String> GetInvariableSwitches() const { return {}; }
  // Keeps AInstructions; types that read their own switches call this
  // first.
  virtual void Initialize(TdxPieceTable* APieceTable,
                          std::unique_ptr<TdxInstructionCollection> AInstructions);
  virtual void BeforeCalculateFields(TdxCustomPieceTable*, TdxField*) {}
  virtual void ApplyFieldFormatting(TdxCalculatedFieldValue* AValue,
                                    const TdxMailMergeCustomSeparators* ACustomSeparators);

  TdxInstructionCollection* Switches() const { return FSwitches.get(); }
  const std::optional<String>& DateAndTimeFormatting() const { return FDateAndTimeFormatting; }
  const std::optional<String>& NumericFormatting() const { return FNumericFormatting; }
  const std::vector<String>& GeneralFormatting() const { return FGeneralFormatting; }
  const std::optional<String>& FrameworkStringFormat() const { return FCommonStringFormat; }
  bool UseCurrentCultureDateTimeFormat() const { return FUseCurrentCultureDateTimeFormat; }

  // The plain text of a result document.
  static String GetDocumentModelValueText(TdxCustomDocumentModel* ADocumentModel);

protected:
  virtual TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                            TdxMailMergeDataMode AMailMergeDataMode,
                                                            TdxField* ADocumentField) = 0;
  virtual std::unique_ptr<TdxDateTimeFieldFormatter> CreateDateTimeFormatter() const;
  bool TryApplyFormatting(TdxCalculatedFieldValue* AValue,
                          const TdxMailMergeCustomSeparators* ACustomSeparators);
  virtual bool TryApplyDateTimeFormatting(TdxCalculatedFieldValue* AValue);
  virtual bool TryApplyNumericFormatting(TdxCalculatedFieldValue* AValue,
                                         const TdxMailMergeCustomSeparators* ACustomSeparators);
  virtual bool TryGetDateTimeValue(const TdxCalculatedFieldValue* AValue, double& ADateTime) const;
  virtual bool TryGetNumericValue(const TdxCalculatedFieldValue* AValue, double& ANumber) const;
  // The options of the \* arguments alone.
  TdxFieldResultOptions GetBaseResultOptions() const;
  static TdxDocumentModel* ModelOf(TdxCustomPieceTable* APieceTable);

private:
  TdxCalculatedFieldValuePtr Placeholder() const;

  std::optional<String> FCommonStringFormat;
  std::optional<String> FDateAndTimeFormatting;
  std::vector<String> FGeneralFormatting;
  std::optional<String> FNumericFormatting;
  std::unique_ptr<TdxInstructionCollection> FSwitches;
  bool FUseCurrentCultureDateTimeFormat = false;
};

} // namespace zendrel
