// The field types: DATE, TIME, CREATEDATE, PAGE, NUMPAGES, IF, DOCVARIABLE,
// INCLUDEPICTURE, SHAPE, SYMBOL, HYPERLINK, MERGEFIELD, TC and PAGEREF. Each
// reads its arguments and own switches in Initialize and computes its raw
// value in GetCalculatedValueCore; the base formats it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/DateTimeFieldFormatter.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldResultFormatting.h"

namespace zendrel {

// Forward declarations are enough here, because this header only names these types as pointers, as
// reference parameters or in a returned smart pointer. Code that creates or destroys one needs the
// full definition.
class IdxArgument;
class TdxBookmark;
class TdxHyperlinkInfo;
class TdxSimplePieceTable;

// The default text of a TIME field: "h:mm am/pm", or the culture's time.
class TdxTimeFieldFormatter : public TdxDateTimeFieldFormatter {
public:
  // Overrides only the default text, so whatever else the base formatter does stays shared with
  // DATE.
  String FormatByDefault(double AValue) override;
};

// Has an Initialize of its own because DATE carries calendar and format switches. TIME, PAGE and
// NUMPAGES declare none and keep the base's.
class TdxDateField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"DATE"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  // The updater compares the set stored in a calculated result with the kind of the running
  // update, and leaves the old text in place when that kind is not in the set.
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions* AOptions) const override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  // Read and not used.
  bool FUseLunarCalendar = false;
  bool FUseShakaEraCalendar = false;
  bool FUseLastFormat = false;
};

// Differs from DATE in the formatter it creates, which gives it another default text, and has no
// switches to read.
class TdxTimeField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"TIME"; }
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions* AOptions) const override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;
  // The caller gets a new formatter and owns it. It comes back as the base type, so code that
  // formats dates need not know which field it serves.
  std::unique_ptr<TdxDateTimeFieldFormatter> CreateDateTimeFormatter() const override;
};

// Does not override the allowed update types, so the base's answer holds for CREATEDATE, unlike
// for DATE and TIME.
class TdxCreateDateField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"CREATEDATE"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  TdxFieldMailMergeTypes GetMailMergeType() const override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  bool FUseLunarCalendar = false;
  bool FUseShakaEraCalendar = false;
};

// The page count of the document, known only to the layout.
class TdxNumPagesFieldResultFormatting : public TdxFieldResultFormatting {
public:
  using TdxFieldResultFormatting::TdxFieldResultFormatting;
  // True for every instance: the count can change whenever the document is laid out again, so a
  // number from an earlier pass cannot be relied on.
  bool RecalculateOnSecondaryFormatting() const override { return true; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                          TdxDocumentModel* ADocumentModel) override;
  // The copy must be of this class. A copy of the base class would lose the two overrides above
  // and with them the page count.
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override;
};

class TdxPageField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"PAGE"; }
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;
  // The decimal ordinal is shown as it is; the layout-dependent run formats
  // itself.
  void ApplyFieldFormatting(TdxCalculatedFieldValue*,
                            const TdxMailMergeCustomSeparators*) override {}

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;
};

// Formats its value in ApplyFieldFormatting, where PAGE has an empty override. Moving code between
// the two classes therefore changes which of them formats the number.
class TdxNumPagesField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"NUMPAGES"; }
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;
  void ApplyFieldFormatting(TdxCalculatedFieldValue* AValue,
                            const TdxMailMergeCustomSeparators* ACustomSeparators) override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;
};

class TdxIfField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"IF"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  TdxFieldMailMergeTypes GetMailMergeType() const override;
  TdxFieldResultOptions GetResultOptions() const override;
  // Numbers compare in double precision, other texts ordinally.
  bool CalculateCondition() const;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  // CalculateCondition works from these three texts. The kind of comparison decides the outcome:
  // as numbers 10 is greater than 9, but ordinally "10" comes before "9", because '1' sorts before
  // '9'.
  String FExpression1;
  String FCmpOperator;
  String FExpression2;
  // Both branches are kept as intervals of the document and not as text, so they mean something
  // only together with the piece table they were read from, and only while its positions have not
  // moved. They stay null until they are set.
  TdxDocumentLogInterval FTrueResult = TdxDocumentLogInterval::Null();
  TdxDocumentLogInterval FFalseResult = TdxDocumentLogInterval::Null();
};

class TdxDocVariableField : public TdxCalculatedFieldBase {
public:
  // The constructor and destructor are declared here and defined elsewhere, because FArguments
  // holds pointers to IdxArgument, which is only forward declared in this header. Releasing them
  // needs the complete type.
  TdxDocVariableField();
  ~TdxDocVariableField() override;
  String GetFieldTypeName() const override { return u"DOCVARIABLE"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  TdxFieldMailMergeTypes GetMailMergeType() const override;
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  // Each pointer holds a reference of its own, so the arguments stay alive for as long as the
  // field does.
  std::vector<IntfPtr<IdxArgument>> FArguments;
  // Starts as true, while the other flags of the classes in this header start as false.
  bool FIsUpdateFieldOperationTypeLoad = true;
  String FVariableName;
};

class TdxIncludePictureField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"INCLUDEPICTURE"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  // Returned by reference, so an override must hand out a set that outlives the call, not a local
  // one.
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  TdxFieldMailMergeTypes GetMailMergeType() const override;
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  String FDocumentName;
  // Optional, so that a switch that was not given can be told from one given with empty text.
  std::optional<String> FGraphicsFilter;
  bool FSuppressStoreGraphicsDataWithDocument = false;
};

// Keeps its result; only drops the pseudo-inline picture a reader left
// beside the shape's anchor.
class TdxShapeField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"SHAPE"; }
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;
  // Overrides the whole update step and not just the raw value, because the picture is removed by
  // editing the result of ADocumentField in the piece table.
  TdxCalculatedFieldValuePtr Update(TdxCustomPieceTable* ASourcePieceTable,
                                    TdxMailMergeDataMode AMailMergeDataMode,
                                    TdxField* ADocumentField) override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode,
                                                    TdxField*) override;

private:
  // A result of exactly a pseudo-inline anchor and a pseudo-inline picture
  // loses the picture, in one batch update.
  static void RemovePseudoInlinePicture(TdxSimplePieceTable* APieceTable, TdxField* ADocumentField);
};

class TdxSymbolField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"SYMBOL"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;
  TdxFieldResultOptions GetResultOptions() const override;
  // The character of the code; -1 when there is none.
  int32_t GetUnicodeCharacterCode() const;
  // Half-points; 0 leaves the size.
  int32_t DoubleFontSize() const { return FDoubleFontSize; }

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  // -1 stands for no code. Zero could not serve, since it is itself a number that a field can
  // name.
  int32_t FCharacterCode = -1;
  // Two separate flags, so a field that sets neither is a case of its own and must not be treated
  // as one of the other two.
  bool FIsAnsiCharacter = false;
  bool FIsUnicodeCharacter = false;
  String FFontName;
  // Counting in half-points keeps half sizes whole: 10.5 points are stored as 21.
  int32_t FDoubleFontSize = 0;
};

class TdxHyperlinkField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"HYPERLINK"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  // In field code syntax some switches are followed by a text of their own, such as \o of
  // HYPERLINK with its screen tip. The parser has to know them, or it would take that text for a
  // positional argument.
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const override;
  // When a result carries the HyperlinkField option, the updater's InsertResult does not replace
  // the text. It only turns a field shown as code back to its result and reports it as updated.
  TdxCalculatedFieldValuePtr Update(TdxCustomPieceTable* ASourcePieceTable,
                                    TdxMailMergeDataMode AMailMergeDataMode,
                                    TdxField* ADocumentField) override;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode,
                                                    TdxField*) override;

private:
  // Builds a new object from the parsed switches and passes it to the caller. Being const, it
  // leaves the field as Initialize set it.
  std::unique_ptr<TdxHyperlinkInfo> CreateHyperlinkInfo() const;

  String FLocation;
  String FLocationInFile;
  bool FAppendCoordinates = false;
  bool FOpenInNewWindow = false;
  String FScreenTip;
  String FTarget;
};

// The column a merge field reads.
class IdxDataFieldNameOwner : public virtual IInterface {
public:
  virtual String GetDataFieldName() const = 0;
};

// The updater holds parsed fields in a unique_ptr, so it is that owner, not a reference count,
// which ends their life. A pointer to IdxDataFieldNameOwner must not be kept longer than the
// field.
class TdxMergefieldField : public TdxCalculatedFieldBase,
                           public NonCountedObject,
                           public IdxDataFieldNameOwner {
public:
  String GetFieldTypeName() const override { return u"MERGEFIELD"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  // In a final merge the updater replaces a field flagged as a mail merge field by its value, code
  // included. Fields without that flag keep their code and only get a new result.
  TdxFieldMailMergeTypes GetMailMergeType() const override;
  String GetDataFieldName() const override { return FDataFieldName; }
  String DataFieldName() const { return FDataFieldName; }

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  String FDataFieldName;
  String FTextBeforeIfFieldNotBlank;
  String FTextAfterIfFieldNotBlank;
  bool FMappedField = false;
  bool FEnableConversionForVerticalFormatting = false;
};

class TdxTocEntryField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"TC"; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  // The reference points into the field, so a caller that outlives the parsed field has to copy
  // the text.
  const String& Text() const { return FText; }
  // An entry without an identifier gives an empty optional, which differs from an identifier of
  // empty text.
  const std::optional<String>& Id() const { return FId; }
  int32_t Level() const { return FLevel; }
  bool OmitPageNumber() const { return FOmitPageNumber; }

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode,
                                                    TdxField*) override;

private:
  String FText;
  std::optional<String> FId;
  // Levels count from 1, so an entry that names no level stands at the top one.
  int32_t FLevel = 1;
  bool FOmitPageNumber = false;
};

// Resolves a bookmark name for the PAGEREF fields of a model whose
// bookmarks live in another one.
class IdxBookmarkResolutionService : public virtual IInterface {
public:
  // Identifies the interface when it is asked for at run time. It has to stay unique and
  // unchanged, or lookups would miss the service or find another one.
  static constexpr Guid IID = Guid::Parse("{6C1E9F0B-3D7A-4B25-8E64-A9F2C5D0B713}");
  // Hands out a plain pointer: the caller does not own the bookmark and must not delete it.
  virtual TdxBookmark* FindBookmark(const String& AName) = 0;
};

// Holds a plain pointer to the piece table while the service itself is reference counted. The
// piece table must therefore outlive the last reference to the service.
class TdxBookmarkResolutionService : public InterfacedObject, public IdxBookmarkResolutionService {
public:
  explicit TdxBookmarkResolutionService(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxBookmark* FindBookmark(const String& AName) override;

private:
  TdxPieceTable* FPieceTable;
};

class TdxPageRefField : public TdxCalculatedFieldBase {
public:
  String GetFieldTypeName() const override { return u"PAGEREF"; }
  // The updater runs its preparation over all fields of a batch before it replaces the first
  // result. A page number found at that stage belongs to the text as it stood before the update
  // moved anything.
  bool CanPrepare() const override { return true; }
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  void BeforeCalculateFields(TdxCustomPieceTable* ASourcePieceTable,
                             TdxField* ADocumentField) override;
  int32_t TargetPageNumber() const { return FTargetPageNumber; }
  String GetHyperlinkText() const;
  String GetHyperlinkCode() const;

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  // Takes the name as an argument and is const, so a search does not change the field.
  TdxBookmark* FindBookmarkByName(TdxCustomPieceTable* ASourcePieceTable,
                                  const String& ABookmarkName) const;

  bool FCreateHyperlink = false;
  bool FRelativePosition = false;
  String FBookmarkName;
  // -1 is also what GetLayoutPageOrdinal returns without a page, so a target not yet looked up and
  // one without a layout read the same.
  int32_t FTargetPageNumber = -1;
};

// The page ordinal of a log position through the model's layout service;
// -1 without a service or a laid-out page.
int32_t GetLayoutPageOrdinal(TdxCustomPieceTable* APieceTable, int32_t ALogPosition);

} // namespace zendrel
