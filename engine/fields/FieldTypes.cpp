/*
 * Works out what the fields of a document show: dates, page numbers, conditions, variables,
 * pictures, symbols, links, merge data and page references. Field classes that take arguments or
 * switches read them in Initialize, after the base class has taken over the instructions, and
 * GetCalculatedValueCore or an override of Update uses them later. A result is either a plain
 * value or a separate result model filled with content, and its options say how it is to be
 * applied. Where a page number cannot be known yet, the result model holds a run whose number is
 * found during layout. GetAllowedUpdateFieldTypes and GetMailMergeType state which kinds of update
 * a field takes part in.
 */
#include "engine/fields/FieldTypes.h"

#include <algorithm>

#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/DocumentServerValue.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/PageFieldResultFormatting.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/ContentType.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Digits.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"
#include "platform/io/Files.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

TdxCalculatedFieldValuePtr NewValue(TValue AValue, TdxFieldResultOptions AOptions = {}) {
  return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(std::move(AValue), AOptions));
}

// Takes over the model, so the caller's pointer is empty afterwards and the model must be
// completely filled before this call.
TdxCalculatedFieldValuePtr NewValue(std::unique_ptr<TdxDocumentModel> AModel,
                                    TdxFieldResultOptions AOptions = {}) {
  return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(std::move(AModel), AOptions));
}

TdxCalculatedFieldValuePtr NullValue() {
  return TdxCalculatedFieldValuePtr(TdxCalculatedFieldValue::NullValue());
}

// The cast is unchecked: the table must belong to a TdxDocumentModel, not merely to one of its
// base classes.
TdxDocumentModel* ModelOfTable(TdxCustomPieceTable* APieceTable) {
  return static_cast<TdxDocumentModel*>(APieceTable->DocumentModel());
}

// An empty result model, the one an earlier update of the piece table gave
// back when there is one.
std::unique_ptr<TdxDocumentModel> NewResultModel(TdxCustomPieceTable* APieceTable) {
  // Only a TdxPieceTable is asked for its updater; a table of another class gets its result model
  // from the document model instead.
  if (auto* pieceTable = dynamic_cast<TdxPieceTable*>(APieceTable))
    return pieceTable->FieldUpdater()->TakeResultModel();
  return ModelOfTable(APieceTable)->GetFieldResultModel();
}

const TdxUpdateFieldOperationTypes AllUpdateTypes = {
    TdxUpdateFieldOperationType::Load, TdxUpdateFieldOperationType::Copy,
    TdxUpdateFieldOperationType::Normal, TdxUpdateFieldOperationType::PasteFromIE,
    TdxUpdateFieldOperationType::CreateModelForExport};

// Returned by fields that are updated outside a mail merge as well as during one. MERGEFIELD, by
// contrast, names MailMerge alone.
const TdxFieldMailMergeTypes BothMailMergeTypes = {TdxFieldMailMergeType::NonMailMerge,
                                                   TdxFieldMailMergeType::MailMerge};

// A result model holding one layout-dependent run with AFormatting.
TdxCalculatedFieldValuePtr
LayoutDependentResult(TdxCustomPieceTable* APieceTable,
                      std::unique_ptr<TdxFieldResultFormatting> AFormatting) {
  std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
  result->BeginUpdate();
  // EndUpdate has to match BeginUpdate on both ways out. Without the catch, a failing insert would
  // leave the model inside an open update while the exception travels on.
  try {
    result->MainPieceTable()->InsertLayoutDependentTextRun(0, 0, std::move(AFormatting));
  } catch (...) {
    result->EndUpdate();
    throw;
  }
  result->EndUpdate();
  return NewValue(std::move(result));
}

// The names keep their backslash: u"\\c" is the two characters \c. Lookups through Switches() pass
// the bare letter instead, so the two forms must not be mixed.
TdxSwitchSet SwitchSet(std::initializer_list<const char16_t*> ANames) {
  TdxSwitchSet result;
  for (const char16_t* name : ANames)
    result[name] = true;
  return result;
}

} // namespace

// Asks the layout service which page holds a position. The answer is -1 when there is no service
// or no layout, and PAGE and PAGEREF test for a negative number, so -1 must stay distinct from a
// real page.
int32_t GetLayoutPageOrdinal(TdxCustomPieceTable* APieceTable, int32_t ALogPosition) {
  IntfPtr<IdxDocumentLayoutService> service =
      ModelOfTable(APieceTable)->GetService<IdxDocumentLayoutService>();
  if (!service)
    return -1;
  TdxDocumentLayout* layout = service->CalculateDocumentLayout();
  if (!layout)
    return -1;
  return service->GetPageOrdinal(layout, APieceTable, ALogPosition);
}

// ---- DATE, TIME, CREATEDATE -------------------------------------------------

String TdxTimeFieldFormatter::FormatByDefault(double AValue) {
  // Without the culture setting, a time with no format of its own gets the fixed pattern, so a
  // quarter past two in the afternoon reads 2:15 pm whatever the culture's long time pattern is.
  return FormatCore(AValue, UseCurrentCultureDateTimeFormat() ? Culture().LongTimePattern()
                                                              : u"h:mm am/pm");
}

void TdxDateField::Initialize(TdxPieceTable* APieceTable,
                              std::unique_ptr<TdxInstructionCollection> AInstructions) {
  // The base class has to run first: it receives the instructions, and Switches() is read from
  // them in the lines below. The other Initialize methods here keep the same order.
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FUseLunarCalendar = Switches()->GetBool(u"h");
  FUseShakaEraCalendar = Switches()->GetBool(u"s");
  FUseLastFormat = Switches()->GetBool(u"l");
}

TdxUpdateFieldOperationTypes
TdxDateField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions* AOptions) const {
  TdxUpdateFieldOperationTypes result{TdxUpdateFieldOperationType::Normal};
  // AOptions may be null, and then the date is not refreshed on loading; it still is in a normal
  // update.
  if (AOptions && AOptions->UpdateDateField())
    result.Include(TdxUpdateFieldOperationType::Load);
  return result;
}

TdxCalculatedFieldValuePtr TdxDateField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                                                TdxMailMergeDataMode, TdxField*) {
  IntfPtr<IdxDateTimeService> service = ModelOfTable(APieceTable)->GetService<IdxDateTimeService>();
  // A registered service decides what the current moment is, which lets a host supply its own
  // clock; the system clock serves when there is none.
  const double now = service ? service->GetCurrentDateTime() : double(Now());
  // The DateTime tag tells this double apart from an ordinary number, so that it can be formatted
  // as a date.
  return NewValue(TValue(now, TValue::TFloatType::DateTime));
}

TdxUpdateFieldOperationTypes
TdxTimeField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions* AOptions) const {
  TdxUpdateFieldOperationTypes result{TdxUpdateFieldOperationType::Normal};
  if (AOptions && AOptions->UpdateTimeField())
    result.Include(TdxUpdateFieldOperationType::Load);
  return result;
}

TdxCalculatedFieldValuePtr TdxTimeField::GetCalculatedValueCore(TdxCustomPieceTable*,
                                                                TdxMailMergeDataMode, TdxField*) {
  return NewValue(TValue(double(Now()), TValue::TFloatType::DateTime));
}

// The culture setting has to be copied to the new formatter, because FormatByDefault chooses
// between its two patterns by the formatter's own flag and not by the field's.
std::unique_ptr<TdxDateTimeFieldFormatter> TdxTimeField::CreateDateTimeFormatter() const {
  auto result = std::make_unique<TdxTimeFieldFormatter>();
  result->SetUseCurrentCultureDateTimeFormat(UseCurrentCultureDateTimeFormat());
  return result;
}

void TdxCreateDateField::Initialize(TdxPieceTable* APieceTable,
                                    std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FUseLunarCalendar = Switches()->GetBool(u"h");
  FUseShakaEraCalendar = Switches()->GetBool(u"s");
}

TdxFieldMailMergeTypes TdxCreateDateField::GetMailMergeType() const {
  return BothMailMergeTypes;
}

TdxCalculatedFieldValuePtr
TdxCreateDateField::GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode, TdxField*) {
  return NewValue(TValue(double(Now()), TValue::TFloatType::DateTime));
}

// ---- PAGE, NUMPAGES ---------------------------------------------------------

int32_t TdxNumPagesFieldResultFormatting::GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                                                          TdxDocumentModel* ADocumentModel) {
  // The layout's count is the page's own: the model learns the count only
  // when an update of the layout ends, after headers and footers are drawn.
  if (AFormatter && AFormatter->PageCount() > 0)
    return AFormatter->PageCount();
  // Reached when there is no formatter or it has counted no pages yet. The count stored in the
  // model is used then, and 1 when there is no model either, so there is a number to show in each
  // case.
  return ADocumentModel ? ADocumentModel->ExtendedDocumentProperties().FPages : 1;
}

// The two formatting settings are all the state handed to the copy. The page count needs none,
// since GetIntegerValue takes it from its arguments at each call.
std::unique_ptr<TdxFieldResultFormatting> TdxNumPagesFieldResultFormatting::Clone() const {
  return std::make_unique<TdxNumPagesFieldResultFormatting>(NumericFormatting(),
                                                            GetGeneralFormatting());
}

TdxUpdateFieldOperationTypes
TdxPageField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  return AllUpdateTypes;
}

// Tries for a fixed number first and falls back to a layout-dependent run. The fallback serves
// tables other than the main one, such as a header that repeats with a different number on each
// page, and a main table for which no layout can be had.
TdxCalculatedFieldValuePtr TdxPageField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                                                TdxMailMergeDataMode,
                                                                TdxField* ADocumentField) {
  int32_t page = -1;
  if (APieceTable->IsMain()) {
    // The layout service is asked by log position, so the field's first run is turned into one.
    // The page is therefore the one where the field begins, even if the field runs on to the next.
    const int32_t position =
        TdxDocumentModelPosition::FromRunStart(APieceTable, ADocumentField->FirstRunIndex())
            .LogPosition();
    page = GetLayoutPageOrdinal(APieceTable, position);
  }
  if (page >= 0)
    return NewValue(TValue(IntToStr(page)));
  return LayoutDependentResult(APieceTable, std::make_unique<TdxPageFieldResultFormatting>(
                                                NumericFormatting(), GeneralFormatting()));
}

TdxUpdateFieldOperationTypes
TdxNumPagesField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  return AllUpdateTypes;
}

// A layout-dependent result was given the numeric and general formatting when its run was created,
// so the base class must not format it again. A plain page count still needs the base class to
// apply the switches.
void TdxNumPagesField::ApplyFieldFormatting(TdxCalculatedFieldValue* AValue,
                                            const TdxMailMergeCustomSeparators* ACustomSeparators) {
  if (!AValue->IsDocumentModelValue())
    TdxCalculatedFieldBase::ApplyFieldFormatting(AValue, ACustomSeparators);
}

TdxCalculatedFieldValuePtr
TdxNumPagesField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable, TdxMailMergeDataMode,
                                         TdxField*) {
  TdxCustomPieceTable* topLevel = APieceTable;
  // A text box has a piece table of its own, which does not tell where the box stands. The table
  // holding its anchor does, so a box anchored in a header is treated as part of that header.
  if (auto* textBox = dynamic_cast<TdxTextBoxContentType*>(APieceTable->ContentType()))
    if (textBox->AnchorRun())
      topLevel = textBox->AnchorRun()->PieceTable();
  // The run is inserted into a result made for APieceTable, the field's own table; topLevel serves
  // just to choose between the two kinds of result.
  if (topLevel->ContentType() && topLevel->ContentType()->IsHeaderFooter())
    return LayoutDependentResult(APieceTable, std::make_unique<TdxNumPagesFieldResultFormatting>(
                                                  NumericFormatting(), GeneralFormatting()));
  return NewValue(TValue(ModelOfTable(APieceTable)->ExtendedDocumentProperties().FPages));
}

// ---- IF ---------------------------------------------------------------------

void TdxIfField::Initialize(TdxPieceTable* APieceTable,
                            std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FExpression1 = Switches()->GetArgumentAsString(0);
  FCmpOperator = Switches()->GetArgumentAsString(1);
  FExpression2 = Switches()->GetArgumentAsString(2);
  // Both outcomes are kept as intervals of the document and not as strings, so that the chosen one
  // can be copied with its formatting and content. For IF 5 > 3 "yes" "no", arguments 0 to 2 are
  // 5, > and 3, and these two cover yes and no.
  FTrueResult = Switches()->GetArgumentAsDocumentInterval(3);
  FFalseResult = Switches()->GetArgumentAsDocumentInterval(4);
}

TdxFieldMailMergeTypes TdxIfField::GetMailMergeType() const {
  return BothMailMergeTypes;
}

TdxFieldResultOptions TdxIfField::GetResultOptions() const {
  TdxFieldResultOptions result = GetBaseResultOptions();
  // The option is added just when the base class found none. Options that come from the field's
  // own switches are passed on unchanged and so take precedence.
  if (result.Empty())
    result.Include(TdxFieldResultOption::DoNotApplyFieldCodeFormatting);
  return result;
}

namespace {

// Judges a comparison by the sign of a difference, which lets numbers and text share it: numbers
// pass first minus second, text passes -1, 0 or 1. An operator not listed here gives false, so IF
// then shows its false result.
bool ApplyOperator(const String& AOperator, double ADifference) {
  if (AOperator == u"=")
    return ADifference == 0;
  if (AOperator == u"<>")
    return ADifference != 0;
  if (AOperator == u">=")
    return ADifference >= 0;
  if (AOperator == u">")
    return ADifference > 0;
  if (AOperator == u"<")
    return ADifference < 0;
  if (AOperator == u"<=")
    return ADifference <= 0;
  return false;
}

} // namespace

// Two operands that both read as numbers are compared as numbers, others as text. With "10" and
// "9" the difference is 1, so > holds, although as text "10" sorts before "9". One operand that is
// no number is enough to send both to the text comparison.
bool TdxIfField::CalculateCondition() const {
  double first = 0;
  double second = 0;
  // Compared in double precision: single precision made 16777217 equal
  // 16777216.
  if (TryStrToFloat(FExpression1, first) && TryStrToFloat(FExpression2, second))
    return ApplyOperator(FCmpOperator, first - second);
  if ((FExpression2.find(u'*') != String::npos || FExpression2.find(u'?') != String::npos) &&
      (FCmpOperator == u"=" || FCmpOperator == u"<>")) {
    const bool equal = FExpression1 == FExpression2;
    return FCmpOperator == u"=" ? equal : !equal;
  }
  // The result of compare is reliable in its sign and not in its size, so it is reduced to -1, 0
  // or 1. "apple" against "pear" gives -1, which makes < and <> true.
  const int compare = FExpression1.compare(FExpression2);
  return ApplyOperator(FCmpOperator, compare < 0 ? -1 : compare > 0 ? 1 : 0);
}

TdxCalculatedFieldValuePtr TdxIfField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                                              TdxMailMergeDataMode, TdxField*) {
  TdxDocumentModel* model = ModelOfTable(APieceTable);
  std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
  const TdxDocumentLogInterval interval = CalculateCondition() ? FTrueResult : FFalseResult;
  // When the chosen argument gave no usable interval, for example because no false result was
  // written, nothing is copied and the field shows the empty model.
  if (interval.IsValid() && !interval.IsNull()) {
    TdxDocumentModelCopyOptions options(interval.Start, interval.Length);
    // A DOCVARIABLE field looks its name up in the variables of the model it is in. They are
    // copied along so that such a field inside the chosen text can still find its value in the
    // result model.
    options.SetCopyDocumentVariables(true);
    model
        ->CreateDocumentModelCopyCommand(static_cast<TdxPieceTable*>(APieceTable), result.get(),
                                         &options)
        ->Execute();
  }
  return NewValue(std::move(result));
}

// ---- DOCVARIABLE ------------------------------------------------------------

TdxDocVariableField::TdxDocVariableField() = default;
TdxDocVariableField::~TdxDocVariableField() = default;

void TdxDocVariableField::Initialize(TdxPieceTable* APieceTable,
                                     std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FVariableName = Switches()->GetArgumentAsString(0);
  // Cleared because Initialize appends: a second call on the same object would otherwise add the
  // new arguments behind the old ones.
  FArguments.clear();
  const TdxTokenList& arguments = Switches()->Arguments();
  // Argument 0 is the variable's name, so the list passed to the lookup begins at 1. For
  // DOCVARIABLE Total a b the name is Total and the arguments are a and b.
  for (size_t i = 1; i < arguments.size(); ++i)
    FArguments.emplace_back(new TdxArgument(arguments[i].Get()));
}

TdxFieldMailMergeTypes TdxDocVariableField::GetMailMergeType() const {
  return BothMailMergeTypes;
}

TdxUpdateFieldOperationTypes
TdxDocVariableField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  TdxUpdateFieldOperationTypes result{TdxUpdateFieldOperationType::Copy,
                                      TdxUpdateFieldOperationType::Normal,
                                      TdxUpdateFieldOperationType::CreateModelForExport};
  // The flag can change after Initialize: GetCalculatedValueCore clears it once the variable turns
  // out blank, and from then on this object no longer asks to be updated on loading.
  if (FIsUpdateFieldOperationTypeLoad)
    result.Include(TdxUpdateFieldOperationType::Load);
  return result;
}

TdxCalculatedFieldValuePtr
TdxDocVariableField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable, TdxMailMergeDataMode,
                                            TdxField*) {
  TdxDocumentModel* model = ModelOfTable(APieceTable);
  const TValue value = model->Variables()->GetVariableValue(FVariableName, FArguments);
  // A variable may hold a whole document instead of a simple value. Its content is then inserted
  // into a result model, while other values go back as they are at the end.
  if (TdxDocumentModel* document = DocumentServerValueModel(value)) {
    auto* pieceTable = dynamic_cast<TdxPieceTable*>(APieceTable);
    // The updater may refuse to show this document. The field then keeps the result it has, and
    // this has to be settled before a result model is taken and filled.
    if (pieceTable && !pieceTable->FieldUpdater()->BeginShowingDocument(document))
      return NewValue(TValue(), {TdxFieldResultOption::KeepOldResult});
    std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
    result->MainPieceTable()->InsertDocumentModelContent(document, 0);
    // The inserted document brings its own formatting, so the formatting of the field code is kept
    // off it.
    return NewValue(std::move(result), {TdxFieldResultOption::DoNotApplyFieldCodeFormatting,
                                        TdxFieldResultOption::SuppressMergeUseFirstParagraphStyle});
  }
  String text;
  // A blank value is still returned as the result; what changes is the flag that
  // GetAllowedUpdateFieldTypes reads. The text is tested only after TryAsString has succeeded,
  // since it is not filled otherwise.
  if (value.IsEmpty() || (value.TryAsString(text) && text.empty()))
    FIsUpdateFieldOperationTypeLoad = false;
  return NewValue(value);
}

// ---- INCLUDEPICTURE ---------------------------------------------------------

void TdxIncludePictureField::Initialize(TdxPieceTable* APieceTable,
                                        std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FDocumentName = Switches()->GetArgumentAsString(0);
  FGraphicsFilter = Switches()->GetString(u"c");
  FSuppressStoreGraphicsDataWithDocument = Switches()->GetBool(u"d");
}

const TdxSwitchSet& TdxIncludePictureField::GetSwitchesWithArgument() const {
  // Names the switches that are followed by a value, so that the word after \c is read as
  // belonging to it and not as an argument of the field. The set is built at the first call and
  // shared by all fields of this class.
  static const TdxSwitchSet switches = SwitchSet({u"\\c"});
  return switches;
}

TdxFieldMailMergeTypes TdxIncludePictureField::GetMailMergeType() const {
  return BothMailMergeTypes;
}

TdxUpdateFieldOperationTypes
TdxIncludePictureField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  // With \d the picture's data is not kept in the document, so it has to be fetched again at each
  // kind of update. Without it, a normal update is enough.
  if (FSuppressStoreGraphicsDataWithDocument)
    return AllUpdateTypes;
  return {TdxUpdateFieldOperationType::Normal};
}

TdxCalculatedFieldValuePtr
TdxIncludePictureField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                               TdxMailMergeDataMode AMailMergeDataMode, TdxField*) {
  TdxDocumentModel* model = ModelOfTable(APieceTable);
  // The places to look for the picture, in order: the name as written, the name with doubled
  // backslashes reduced, then both of them beside the document.
  std::vector<String> candidates{FDocumentName};
  String unescaped = FDocumentName;
  // Removes one backslash of each pair and goes on behind the one that stays: C:\\pics\\a.png
  // becomes C:\pics\a.png. Searching from at + 1 matters for longer rows: four backslashes become
  // two, whereas starting again at the same place would shrink them to one.
  for (size_t at = unescaped.find(u"\\\\"); at != String::npos;
       at = unescaped.find(u"\\\\", at + 1))
    unescaped.erase(at, 1);
  candidates.push_back(unescaped);
  // A relative name resolves beside the document only: without a file name
  // it resolves to nothing, never beside the program.
  const String base = model->DocumentSaveOptions()->CurrentFileName();
  if (!base.empty()) {
    // A name that cannot be joined to a folder, such as a web address, may raise an exception
    // here. It is dropped on purpose: the names collected so far are still worth trying, and the
    // field must not fail over the extra ones.
    try {
      const String folder = ExtractFileDir(base);
      candidates.push_back(CombinePath(folder, FDocumentName));
      candidates.push_back(CombinePath(folder, unescaped));
    } catch (const Exception&) {
    }
  }
  std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
  TdxUriOfficeImage image(result->ImageCache(), model, candidates, 0, 0, true, 0);
  image.SetSuppressStorePlaceholder(true);
  // With \d the document refers to the picture without holding its data. The final merge is the
  // exception: its output gets the data stored.
  image.SetSuppressStore(FSuppressStoreGraphicsDataWithDocument &&
                         AMailMergeDataMode != TdxMailMergeDataMode::FinalMerging);
  result->MainPieceTable()->InsertInlinePicture(0, &image, 100, 100, false);
  return NewValue(std::move(result));
}

// ---- SHAPE ------------------------------------------------------------------

TdxUpdateFieldOperationTypes
TdxShapeField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  return {TdxUpdateFieldOperationType::Load};
}

// Works on the existing result directly and then asks to keep it, so no new content is calculated.
// The table is cast with a check, and one of another class arrives as null and is left alone.
TdxCalculatedFieldValuePtr TdxShapeField::Update(TdxCustomPieceTable* ASourcePieceTable,
                                                 TdxMailMergeDataMode, TdxField* ADocumentField) {
  RemovePseudoInlinePicture(dynamic_cast<TdxSimplePieceTable*>(ASourcePieceTable), ADocumentField);
  return NewValue(TValue(), {TdxFieldResultOption::KeepOldResult});
}

void TdxShapeField::RemovePseudoInlinePicture(TdxSimplePieceTable* APieceTable,
                                              TdxField* ADocumentField) {
  if (!APieceTable || !ADocumentField)
    return;
  // The result is the anchor and the picture, then the result end mark.
  const int32_t start = ADocumentField->Result().Start();
  // The end index points at the end mark. With a start of 10, the anchor is run 10, the picture
  // run 11 and the mark run 12, so the difference is 2; a result of another length is not this
  // pair.
  if (ADocumentField->Result().End() - start != 2)
    return;
  TdxRunCollection* runs = APieceTable->Runs();
  auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(runs->GetItem(start));
  auto* picture = dynamic_cast<TdxInlinePictureRun*>(runs->GetItem(start + 1));
  // Both runs must be marked as pseudo-inline. Without the two checks, an ordinary picture that
  // happens to follow a floating object would be deleted from the document.
  if (!anchor || !picture || !anchor->FloatingObjectProperties()->PseudoInline() ||
      !picture->Properties()->PseudoInline())
    return;
  TdxSimpleDocumentModel* model = APieceTable->DocumentModel();
  model->BeginUpdate();
  // Ends the update when the method is left, also when DeleteRuns throws.
  ScopeClose update([model] { model->EndUpdate(); });
  // Removes the picture, the second run of the pair; the anchor with its floating object stays as
  // the field's result.
  model->UnsafeEditor()->DeleteRuns(APieceTable, start + 1, 1);
}

// Update above does not call this, so the null value merely fills the place of a result the field
// does not calculate.
TdxCalculatedFieldValuePtr TdxShapeField::GetCalculatedValueCore(TdxCustomPieceTable*,
                                                                 TdxMailMergeDataMode, TdxField*) {
  return NullValue();
}

// ---- SYMBOL -----------------------------------------------------------------

namespace {

// Hexadecimal after "0x", else decimal (or hexadecimal after "$"); -1 for
// text that is no number or one past the largest 32-bit number.
int64_t ReadCharacterCode(const String& AText) {
  if (AText.size() > 2 && AText[0] == u'0' && AText[1] == u'x') {
    const TdxDigitRun run = ReadDigitRun(StringView(AText).substr(2), 16, MaxInt);
    // The digits must reach the end of the text: "0x41" has two digits after the prefix and gives
    // 65, while "0x4G" stops after one of two characters and gives -1. A number too large for the
    // limit is reported through Overflow and gives -1 as well.
    return run.Length == AText.size() - 2 && !run.Overflow ? int64_t{run.Value} : -1;
  }
  int64_t result = 0;
  return TryStrToInt64(AText, result) ? result : -1;
}

} // namespace

void TdxSymbolField::Initialize(TdxPieceTable* APieceTable,
                                std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  const int64_t code = ReadCharacterCode(Switches()->GetArgumentAsString(0));
  // The decimal path can return negative numbers or ones beyond 32 bits. All of them become -1,
  // the one mark for a missing character, so the cast cannot cut a large number down to a wrong
  // but valid code.
  FCharacterCode = code < 0 || code > MaxInt ? -1 : static_cast<int32_t>(code);
  FIsAnsiCharacter = Switches()->GetBool(u"a");
  FIsUnicodeCharacter = Switches()->GetBool(u"u");
  FFontName = Switches()->GetString(u"f").value_or(String());
  // The size in 64 bits (doubling in 32 overflowed), kept to the sizes a
  // run can have.
  int64_t size = 0;
  const std::optional<String> sizeText = Switches()->GetString(u"s");
  // The size is stored doubled: 12 becomes 24, and 5000 becomes 10000, which is cut to 3276. A
  // missing, zero, negative or fractional size gives 0, which GetCalculatedValueCore takes as no
  // size to set.
  if (sizeText && TryStrToInt64(*sizeText, size) && size > 0)
    FDoubleFontSize = static_cast<int32_t>(std::clamp<int64_t>(size * 2, 2, 3276));
  else
    FDoubleFontSize = 0;
}

const TdxSwitchSet& TdxSymbolField::GetSwitchesWithArgument() const {
  static const TdxSwitchSet switches = SwitchSet({u"\\f", u"\\s"});
  return switches;
}

TdxUpdateFieldOperationTypes
TdxSymbolField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  return {TdxUpdateFieldOperationType::Load, TdxUpdateFieldOperationType::Copy,
          TdxUpdateFieldOperationType::Normal, TdxUpdateFieldOperationType::CreateModelForExport};
}

TdxFieldResultOptions TdxSymbolField::GetResultOptions() const {
  TdxFieldResultOptions result = GetBaseResultOptions();
  // Added whatever the base options are, since the font and size set on the symbol's run would
  // otherwise be open to change by the formatting of the field code.
  result.Include(TdxFieldResultOption::DoNotApplyFieldCodeFormatting);
  return result;
}

int32_t TdxSymbolField::GetUnicodeCharacterCode() const {
  if (FIsUnicodeCharacter)
    return FCharacterCode >= 0 && FCharacterCode <= 0xFFFF ? FCharacterCode : -1;
  if (FCharacterCode < 0 || FCharacterCode > 255)
    return -1;
  const uint8_t byte = static_cast<uint8_t>(FCharacterCode);
  const String text = TextEncoding::GetEncoding(CodePageWindows1252).GetString(&byte, 1);
  // Exactly one unit is required, because the symbol is inserted as one Char; a byte that decodes
  // to nothing or to more counts as having no character.
  return text.size() == 1 ? text[0] : -1;
}

TdxCalculatedFieldValuePtr TdxSymbolField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                                                  TdxMailMergeDataMode, TdxField*) {
  const int32_t code = GetUnicodeCharacterCode();
  if (code < 0)
    return NullValue();
  std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
  TdxPieceTable* pieceTable = result->MainPieceTable();
  result->BeginUpdate();
  try {
    pieceTable->InsertFieldSymbolResult(0, static_cast<Char>(code));
    // The result model was empty and the symbol went in at position 0, so run 0 is the symbol's
    // run. Inserting anything before it would put the font and size on the wrong run.
    auto* run = static_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(0));
    // Without \f or \s the run keeps the font name or size it received when it was inserted.
    if (!FFontName.empty())
      run->SetFontName(FFontName);
    if (FDoubleFontSize > 0)
      run->SetDoubleFontSize(FDoubleFontSize);
  } catch (...) {
    result->EndUpdate();
    throw;
  }
  result->EndUpdate();
  return NewValue(std::move(result));
}

// ---- HYPERLINK --------------------------------------------------------------

void TdxHyperlinkField::Initialize(TdxPieceTable* APieceTable,
                                   std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  // The scanner has already turned each escaped backslash of the quoted
  // argument into one: reducing doubled ones again would turn a network
  // path's leading pair into one.
  FLocation = Switches()->GetArgumentAsString(0);
  FLocationInFile = Switches()->GetString(u"l").value_or(String());
  FAppendCoordinates = Switches()->GetBool(u"m");
  FOpenInNewWindow = Switches()->GetBool(u"n");
  FScreenTip = Switches()->GetString(u"o").value_or(String());
  FTarget = Switches()->GetString(u"t").value_or(String());
}

const TdxSwitchSet& TdxHyperlinkField::GetSwitchesWithArgument() const {
  // \m and \n stand alone and are absent here, so a word that follows them is not swallowed as
  // their value.
  static const TdxSwitchSet switches = SwitchSet({u"\\l", u"\\o", u"\\t"});
  return switches;
}

TdxUpdateFieldOperationTypes
TdxHyperlinkField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  return AllUpdateTypes;
}

std::unique_ptr<TdxHyperlinkInfo> TdxHyperlinkField::CreateHyperlinkInfo() const {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->SetNavigateUri(FLocation);
  result->SetAnchor(FLocationInFile);
  result->SetTarget(FTarget);
  result->SetToolTip(FScreenTip);
  // Each call makes a fresh object, so updating the field also turns a visited link back into an
  // unvisited one.
  result->SetVisited(false);
  return result;
}

// Registers the link's target with the piece table under the field's index instead of calculating
// a result. The table must be a TdxPieceTable, as the cast below is unchecked.
TdxCalculatedFieldValuePtr TdxHyperlinkField::Update(TdxCustomPieceTable* APieceTable,
                                                     TdxMailMergeDataMode,
                                                     TdxField* ADocumentField) {
  TdxDocumentModel* model = ModelOfTable(APieceTable);
  // Checked before anything is touched: where links are not allowed, neither the link data nor the
  // visible text changes.
  if (!model->DocumentCapabilities()->HyperlinksAllowed())
    return NewValue(TValue(), {TdxFieldResultOption::KeepOldResult});
  auto* pieceTable = static_cast<TdxPieceTable*>(APieceTable);
  // A field already known as a link has its data replaced and its text left alone, so text typed
  // over the link survives an update. Text is filled in only when the link is first registered.
  if (pieceTable->IsHyperlinkField(ADocumentField)) {
    pieceTable->ReplaceHyperlinkInfo(ADocumentField->Index(), CreateHyperlinkInfo());
  } else {
    pieceTable->InsertHyperlinkInfo(ADocumentField->Index(), CreateHyperlinkInfo());
    // A link within the document may have no location, so its anchor is shown instead: HYPERLINK
    // \l "Chapter2" without a result reads Chapter2. A result that already has content is not
    // overwritten.
    const String text = FLocation.empty() ? FLocationInFile : FLocation;
    if (ADocumentField->Result().Start() == ADocumentField->Result().End() && !text.empty())
      pieceTable->ModifyHyperlinkResult(ADocumentField, text);
  }
  return NewValue(TValue(), {TdxFieldResultOption::HyperlinkField});
}

TdxCalculatedFieldValuePtr
TdxHyperlinkField::GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode, TdxField*) {
  return NullValue();
}

// ---- MERGEFIELD -------------------------------------------------------------

void TdxMergefieldField::Initialize(TdxPieceTable* APieceTable,
                                    std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FDataFieldName = Switches()->GetArgumentAsString(0);
  FTextBeforeIfFieldNotBlank = Switches()->GetString(u"b").value_or(String());
  FTextAfterIfFieldNotBlank = Switches()->GetString(u"f").value_or(String());
  FMappedField = Switches()->GetBool(u"m");
  FEnableConversionForVerticalFormatting = Switches()->GetBool(u"v");
}

const TdxSwitchSet& TdxMergefieldField::GetSwitchesWithArgument() const {
  static const TdxSwitchSet switches = SwitchSet({u"\\b", u"\\f"});
  return switches;
}

TdxFieldMailMergeTypes TdxMergefieldField::GetMailMergeType() const {
  return {TdxFieldMailMergeType::MailMerge};
}

TdxCalculatedFieldValuePtr TdxMergefieldField::GetCalculatedValueCore(
    TdxCustomPieceTable* APieceTable, TdxMailMergeDataMode AMailMergeDataMode, TdxField* AField) {
  TdxDocumentModel* model = ModelOfTable(APieceTable);
  IntfPtr<IdxFieldDataService> service = model->GetService<IdxFieldDataService>();
  const TValue value =
      service->GetFieldValue(model->MailMergeProperties(), FDataFieldName, FMappedField,
                             AMailMergeDataMode, static_cast<TdxPieceTable*>(APieceTable), AField);
  String text;
  // A blank value yields an empty string and drops the text of \b and \f too. With \b "Dear " the
  // string Ann gives Dear Ann, while a missing name leaves no stray Dear behind.
  if (value.IsEmpty() || value.IsNull() || (value.TryAsString(text) && text.empty()))
    return NewValue(TValue(String()));
  // With nothing to add around it, the value keeps its own type, so a number or date can still be
  // formatted as such.
  if (FTextBeforeIfFieldNotBlank.empty() && FTextAfterIfFieldNotBlank.empty())
    return NewValue(value);
  return NewValue(TValue(FTextBeforeIfFieldNotBlank + text + FTextAfterIfFieldNotBlank));
}

// ---- TC ---------------------------------------------------------------------

void TdxTocEntryField::Initialize(TdxPieceTable* APieceTable,
                                  std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FText = Switches()->GetArgumentAsString(0);
  // Stays optional, so an entry without \f can be told from one with an empty \f.
  FId = Switches()->GetString(u"f");
  const std::optional<String> level = Switches()->GetString(u"l");
  int32_t value = 0;
  // No \l means level 1, \l 3 means 3, and a level that is no number gives 0, which keeps it apart
  // from the default.
  FLevel = !level ? 1 : TryStrToInt(*level, value) ? value : 0;
  FOmitPageNumber = Switches()->GetBool(u"n");
}

const TdxSwitchSet& TdxTocEntryField::GetSwitchesWithArgument() const {
  static const TdxSwitchSet switches = SwitchSet({u"\\f", u"\\l"});
  return switches;
}

TdxCalculatedFieldValuePtr
TdxTocEntryField::GetCalculatedValueCore(TdxCustomPieceTable*, TdxMailMergeDataMode, TdxField*) {
  // The entry shows nothing at the place where it stands; its text is kept in FText.
  return NewValue(TValue(String()));
}

// ---- PAGEREF ----------------------------------------------------------------

TdxBookmark* TdxBookmarkResolutionService::FindBookmark(const String& AName) {
  return FPieceTable->Bookmarks()->FindByName(AName);
}

void TdxPageRefField::Initialize(TdxPieceTable* APieceTable,
                                 std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FCreateHyperlink = Switches()->GetBool(u"h");
  FRelativePosition = Switches()->GetBool(u"p");
  FBookmarkName = Switches()->GetArgumentAsString(0);
}

TdxBookmark* TdxPageRefField::FindBookmarkByName(TdxCustomPieceTable* ASourcePieceTable,
                                                 const String& ABookmarkName) const {
  IntfPtr<IdxBookmarkResolutionService> service =
      ModelOfTable(ASourcePieceTable)->GetService<IdxBookmarkResolutionService>();
  // A registered service has the last word: when it finds no bookmark, the table's own bookmarks
  // are not searched.
  if (service)
    return service->FindBookmark(ABookmarkName);
  return static_cast<TdxPieceTable*>(ASourcePieceTable)->Bookmarks()->FindByName(ABookmarkName);
}

// Finds the target page ahead of the calculation and keeps it in FTargetPageNumber, which
// GetCalculatedValueCore and GetHyperlinkText read. It therefore has to run before them.
void TdxPageRefField::BeforeCalculateFields(TdxCustomPieceTable* ASourcePieceTable, TdxField*) {
  // Reset first, so that a bookmark deleted since the last update, or a missing layout service,
  // leads to a blank result and not to the old page number.
  FTargetPageNumber = -1;
  if (!ModelOfTable(ASourcePieceTable)->GetService<IdxDocumentLayoutService>())
    return;
  // The page is looked up in the bookmark's own piece table, which may differ from the field's
  // when a service found the bookmark.
  if (TdxBookmark* bookmark = FindBookmarkByName(ASourcePieceTable, FBookmarkName))
    FTargetPageNumber = GetLayoutPageOrdinal(bookmark->PieceTable(), bookmark->NormalizedStart());
}

// For a bookmark named Intro this gives HYPERLINK \l "Intro", the code of the inner field that
// makes the page number a link.
String TdxPageRefField::GetHyperlinkCode() const {
  return Format(u"HYPERLINK \\l \"%s\"", {FBookmarkName});
}

String TdxPageRefField::GetHyperlinkText() const {
  return IntToStr(FTargetPageNumber);
}

TdxCalculatedFieldValuePtr
TdxPageRefField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable,
                                        TdxMailMergeDataMode AMailMergeDataMode, TdxField*) {
  // Covers a missing bookmark as well as a page that the layout could not give, since both leave
  // -1.
  if (FTargetPageNumber < 0)
    return NewValue(TValue(String()));
  if (!FCreateHyperlink)
    return NewValue(TValue(FTargetPageNumber));
  // With \h the result is itself a document holding a HYPERLINK field, built in steps: its code as
  // plain text, a field made around that text, the page number as its result, then an update of
  // the field.
  std::unique_ptr<TdxDocumentModel> result = NewResultModel(APieceTable);
  TdxPieceTable* pieceTable = result->MainPieceTable();
  const String code = GetHyperlinkCode();
  pieceTable->InsertText(0, code, false);
  TdxField* field = pieceTable->CreateField(0, static_cast<int32_t>(code.size()), false);
  // Creating the field puts a mark before the code and one after it, hence the 2. The code for
  // Intro has 20 characters, so it moves to positions 1 to 20, its end mark is at 21, and the page
  // number goes in at 22.
  pieceTable->InsertText(static_cast<int32_t>(code.size()) + 2, GetHyperlinkText(), false);
  // Must come after the page number is in place: a link updated for the first time with an empty
  // result fills in its own text, which here would be the bookmark's name.
  pieceTable->FieldUpdater()->UpdateField(field, AMailMergeDataMode);
  return NewValue(std::move(result));
}

} // namespace zendrel
