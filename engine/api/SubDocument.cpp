/*
 * Presents a piece table of the document model, be it the main text or a header, footer or text
 * box, to API callers as paragraphs, fields, tables, positions and ranges. Edits go to the model,
 * whose events come back here to keep the paragraph, field, table and section lists at the model's
 * indexes. CheckDocumentPosition and CheckDocumentRange turn down positions of another piece
 * table, an older generation or outside the text. When the model's content is replaced, the main
 * document rebuilds its lists under a new generation, while the object of a header, footer or text
 * box is finalized.
 */
#include "engine/api/SubDocument.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/Bookmarks.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/ContentInserters.h"
#include "engine/api/Fields.h"
#include "engine/api/Hyperlinks.h"
#include "engine/api/Images.h"
#include "engine/api/MailMergeApi.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/NumberingLists.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/Paragraphs.h"
#include "engine/api/Positions.h"
#include "engine/api/RangePermissions.h"
#include "engine/api/SearchApi.h"
#include "engine/api/Sections.h"
#include "engine/api/Selections.h"
#include "engine/api/Shapes.h"
#include "engine/api/StyleApi.h"
#include "engine/api/TableApi.h"
#include "engine/api/Tables.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/HeaderFooterNavigationCommands.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SearchContext.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/search/RegexSearch.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/server/DocumentApiFactory.h"
#include "engine/server/DocumentServer.h"
#include "engine/tables/Table.h"
#include "formats/ExportManagerService.h"
#include "platform/core/Construct.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The API's lists of paragraphs, fields and sections mirror the model's: an
// item the model inserts goes in at its index, one it removes is
// invalidated (its holders get the invalid-object error) and dropped.
template <class TList, class TItem>
void InsertMirrored(TList* AList, int32_t AIndex, TItem* AItem) {
  // An index equal to the count means the item comes last. With 3 items, index 1 moves two items
  // up and index 3 appends.
  if (AIndex < AList->Count())
    AList->Insert(AIndex, AItem);
  else
    AList->Add(AItem);
}

// Drops the mirrored item at AIndex. A null list or an index outside it is ignored, so an event
// that arrives while the list is gone does no harm.
template <class TNative, class TList>
void RemoveMirrored(TList* AList, int32_t AIndex) {
  if (!AList || AIndex < 0 || AIndex >= AList->Count())
    return;
  // The flag is cleared while the list still holds the item: Delete gives up the list's reference,
  // which may be the last one.
  static_cast<TNative*>(AList->GetItem(AIndex).Get())->SetIsValid(false);
  AList->Delete(AIndex);
}

// Marks the items invalid but leaves them in the list; detaching or dropping the list is the
// caller's step. TNative must be the class the list was filled with, since the cast is not
// checked.
template <class TNative, class TList>
void InvalidateMirrored(TList* AList) {
  if (AList)
    for (int32_t i = 0; i < AList->Count(); ++i)
      static_cast<TNative*>(AList->GetItem(i).Get())->SetIsValid(false);
}

} // namespace

// ---- TdxNativeSubDocument ---------------------------------------------------------

TdxNativeSubDocument::TdxNativeSubDocument(TdxPieceTable* APieceTable,
                                           TdxInnerRichEditDocumentServer* AServer)
    : TdxNativeSubDocumentBase(APieceTable, AServer) {}

// Runs BeforeDestruction while the object is still a TdxNativeSubDocument. In a destructor virtual
// calls reach no further down than the class being destroyed, so a derived class with overrides of
// its own makes the same call in its own destructor.
TdxNativeSubDocument::~TdxNativeSubDocument() {
  BeforeDestruction();
}

// Builds the object in steps, because virtual calls made inside a constructor would not reach a
// derived class. The converters are fetched last; the unit methods use them without a null test,
// so the object is not handed out before UnitsChanged has run.
IntfPtr<TdxNativeSubDocument>
TdxNativeSubDocument::Create(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer) {
  // The pointer takes its reference before AfterConstruction runs, so references taken and
  // released during set-up cannot bring the count to zero.
  IntfPtr<TdxNativeSubDocument> result(new TdxNativeSubDocument(APieceTable, AServer));
  result->AfterConstruction();
  result->UnitsChanged();
  return result;
}

// Gate of the public methods: raises the invalid-document error once the object has been
// finalized.
void TdxNativeSubDocument::CheckValid() const {
  if (!IsValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseInvalidDocument));
}

// The main document the server currently holds, or null without a server or when the server's
// object is not a TdxNativeDocument.
TdxNativeDocument* TdxNativeSubDocument::GetOwnerDocument() const {
  return Server() ? NativeObjectOf<TdxNativeDocument>(Server()->NativeDocument()) : nullptr;
}

// The unit belongs to the server, so the documents of one server share it. Without a server it is
// Document, the same fallback UnitsChanged uses to pick the converter.
TdxRichEditDocumentUnit TdxNativeSubDocument::Unit() const {
  CheckValid();
  return Server() ? Server()->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
}

// Without a server there is nowhere to keep the unit, and the call has no effect.
void TdxNativeSubDocument::SetUnitValue(TdxRichEditDocumentUnit AValue) {
  CheckValid();
  if (Server())
    Server()->SetMeasurementUnit(AValue);
}

// Fetches the converters again for the server's current unit. It must run after each change of
// that unit, or lengths would go on being converted by the old one; the factory's UnitsChanged
// forwards the server's notice here. The points converter does not depend on the unit.
void TdxNativeSubDocument::UnitsChanged() {
  TdxInternalAPI* api = InternalAPI();
  TdxRichEditDocumentUnit unit =
      Server() ? Server()->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
  FUnitConverter = api->GetConverter(unit);
  FPointsConverter = api->GetConverter(TdxRichEditDocumentUnit::Point);
}

// Converts an API length to whole model units. The value is checked before the conversion, and the
// result is checked and rounded after it, since a value that was acceptable in API units may not
// be so in model units. AName names the property for the error.
int32_t TdxNativeSubDocument::UnitsToModelUnits(float AValue, StringView AName) const {
  return RoundApiValue(FUnitConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

// As UnitsToModelUnits, but keeps the fraction: the result is checked again and not rounded.
float TdxNativeSubDocument::UnitsToModelUnitsF(float AValue, StringView AName) const {
  return CheckApiValue(FUnitConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

float TdxNativeSubDocument::ModelUnitsToUnits(int32_t AValue) const {
  return FUnitConverter->FromUnits(static_cast<float>(AValue));
}

float TdxNativeSubDocument::ModelUnitsToUnitsF(float AValue) const {
  return FUnitConverter->FromUnits(AValue);
}

// An absent value stays absent instead of turning into 0, so a caller can tell the two apart.
std::optional<float> TdxNativeSubDocument::ModelUnitsToUnits(std::optional<int32_t> AValue) const {
  return AValue ? std::optional<float>(ModelUnitsToUnits(*AValue)) : std::nullopt;
}

std::optional<float> TdxNativeSubDocument::ModelUnitsToUnitsF(std::optional<float> AValue) const {
  return AValue ? std::optional<float>(ModelUnitsToUnitsF(*AValue)) : std::nullopt;
}

float TdxNativeSubDocument::ModelUnitsToPointsF(float AValue) const {
  return FPointsConverter->FromUnits(AValue);
}

// Goes through the points converter whatever unit the server has set, with the value checked on
// both sides of the conversion.
float TdxNativeSubDocument::PointsToModelUnitsF(float AValue, StringView AName) const {
  return CheckApiValue(FPointsConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

// Reads a width as a fixed length. A unit of another type has no such length and gives 0, whereas
// GetWidthValue returns its bare number.
float TdxNativeSubDocument::GetWidthUnitFixedValue(const TdxWidthUnit& AUnitValue) const {
  return AUnitValue.Type() == TdxWidthUnitType::ModelUnits ? ModelUnitsToUnits(AUnitValue.Value())
                                                           : 0.0f;
}

// Turns the unit into a fixed width, whatever type it had before.
void TdxNativeSubDocument::SetWidthUnitFixedValue(TdxWidthUnit& AUnitValue, float AValue,
                                                  StringView AName) const {
  // Converted before the unit is touched: if the value is refused by an exception, the unit keeps
  // its old type and value.
  int32_t value = UnitsToModelUnits(AValue, AName);
  AUnitValue.SetType(TdxWidthUnitType::ModelUnits);
  AUnitValue.SetValue(value);
}

// Reads the number in the sense of the unit's own type: a ModelUnits width is converted to API
// units, and a value of another type comes back as stored. A stored 50 of such a type reads as
// 50.0.
float TdxNativeSubDocument::GetWidthValue(const TdxWidthUnit& AUnitValue) const {
  return AUnitValue.Type() == TdxWidthUnitType::ModelUnits ? ModelUnitsToUnits(AUnitValue.Value())
                                                           : static_cast<float>(AUnitValue.Value());
}

// Counterpart of GetWidthValue: the type stays and decides whether the number is converted or just
// rounded. A caller that wants another type has to set it first, or the number is stored in the
// wrong scale.
void TdxNativeSubDocument::SetWidthValue(TdxWidthUnit& AUnitValue, float AValue,
                                         StringView AName) const {
  AUnitValue.SetValue(AUnitValue.Type() == TdxWidthUnitType::ModelUnits
                          ? UnitsToModelUnits(AValue, AName)
                          : RoundApiValue(AValue, AName));
}

// Opens an update of the whole model, not just of this piece table. It must be matched by one
// EndUpdate.
void TdxNativeSubDocument::BeginUpdate() {
  CheckValid();
  DocumentModel()->BeginUpdate();
}

void TdxNativeSubDocument::EndUpdate() {
  CheckValid();
  DocumentModel()->EndUpdate();
}

// Returns a properties object for the span and leaves the model in an update. The caller changes
// the object and passes it to EndUpdateCharacters, which writes the changes and closes the update.
IntfPtr<IdxRichEditCharacterProperties>
TdxNativeSubDocument::BeginUpdateCharacters(int32_t AStart, int32_t ALength) {
  CheckValid();
  // The span is kept inside the text: from the normalized start to the
  // final paragraph mark at most.
  int32_t from = NormalizeLogPosition(AStart);
  // The sum is made in 64 bits, so a huge length cannot wrap round. With the final mark at 9, a
  // start of 7 and a length of 10 give min(17, 10) = 10, so the span is 3 positions long: 7, 8 and
  // the mark.
  int32_t end = std::min(static_cast<int64_t>(AStart) + ALength,
                         static_cast<int64_t>(PieceTable()->DocumentEndLogPosition()) + 1);
  IntfPtr<IdxRichEditCharacterProperties> result =
      TdxNativeProperties::GetNativeCharacterProperties(this, from,
                                                        static_cast<int32_t>(end - from));
  // Opened after the properties object exists: if creating that object throws, no update is left
  // open without a matching end.
  DocumentModel()->BeginUpdate();
  return result;
}

namespace {

// Writes a batch's changes and closes the model's update the begin call
// opened, also when writing fails.
template <class TApply>
void EndUpdateBatch(TdxDocumentModel* AModel, TApply AApply) {
  // The model's update has to be closed on both paths, since the caller has no second chance to do
  // it; the exception then goes on to the caller.
  try {
    AApply();
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
  AModel->EndUpdate();
}

} // namespace

// Takes the object a BeginUpdateCharacters call returned. It closes the update that call opened,
// so it must run once for each begin.
void TdxNativeSubDocument::EndUpdateCharacters(
    const IntfPtr<IdxRichEditCharacterProperties>& AProperties) {
  EndUpdateBatch(DocumentModel(),
                 [&] { TdxNativeProperties::ApplyRichEditCharacterProperties(AProperties.Get()); });
}

// Works from the normalized ends, so a range taken backwards gives the same span as one taken
// forwards.
IntfPtr<IdxRichEditCharacterProperties>
TdxNativeSubDocument::BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeDocumentRange* range = CheckDocumentRange(ARange.Get());
  const int32_t start = range->NormalizedStart()->LogPosition();
  return BeginUpdateCharacters(start, range->NormalizedEnd()->LogPosition() - start);
}

IntfPtr<IdxRichEditCharacterProperties>
TdxNativeSubDocument::BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                            int32_t ALength) {
  return BeginUpdateCharacters(CheckDocumentPosition(AStart.Get())->LogPosition(), ALength);
}

// Brings a position to one where text can stand: 0 up to the final paragraph mark. The position
// just after that mark, which CheckDocumentPosition accepts, becomes the mark's own.
int32_t TdxNativeSubDocument::NormalizeLogPosition(int32_t ALogPosition) const {
  return std::clamp(ALogPosition, 0, PieceTable()->DocumentEndLogPosition());
}

// Widens a span to the whole paragraphs it touches. With paragraphs at 0 to 9 and 10 to 19, start
// 3 and length 7 give end 10; the last position covered is 9, so the result is from 0 with length
// 10.
void TdxNativeSubDocument::CalculateParagraphsRange(int32_t AStart, int32_t ALength, int32_t& AFrom,
                                                    int32_t& ALengthOut) const {
  TdxPieceTable* pieceTable = PieceTable();
  int32_t start = NormalizeLogPosition(AStart);
  // A negative length counts as 0, and the 64-bit sum is limited to the 32-bit range before it is
  // narrowed, so that a huge length ends at the document's end.
  int32_t end = NormalizeLogPosition(static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(AStart) + std::max(ALength, 0), INT32_MIN, INT32_MAX)));
  int32_t first = pieceTable->FindParagraphIndex(start);
  // One less than the end, since the end is exclusive: a span stopping where a paragraph starts
  // does not take in that paragraph. For an empty span the maximum falls back to the start, which
  // picks the paragraph there.
  int32_t last = pieceTable->FindParagraphIndex(std::max(start, end - 1));
  if (first < 0 || last < 0)
    RaiseInternalError();
  AFrom = pieceTable->Paragraphs()->GetItemBase(first)->LogPosition();
  // EndLogPosition is the position of the paragraph's own mark, so one is added to count the mark
  // in.
  ALengthOut = pieceTable->Paragraphs()->GetItemBase(last)->EndLogPosition() - AFrom + 1;
}

// Paragraph counterpart of BeginUpdateCharacters. The span is first widened to whole paragraphs,
// and the update stays open until EndUpdateParagraphs.
IntfPtr<IdxRichEditParagraphProperties>
TdxNativeSubDocument::BeginUpdateParagraphs(int32_t AStart, int32_t ALength) {
  CheckValid();
  int32_t from = 0;
  int32_t length = 0;
  CalculateParagraphsRange(AStart, ALength, from, length);
  IntfPtr<IdxRichEditParagraphProperties> result =
      TdxNativeProperties::GetNativeParagraphProperties(this, from, length);
  // As for characters, the update is opened once nothing before it can throw any more.
  DocumentModel()->BeginUpdate();
  return result;
}

// Writes the changed paragraph properties and closes the update its begin call opened, also when
// writing them throws.
void TdxNativeSubDocument::EndUpdateParagraphs(
    const IntfPtr<IdxRichEditParagraphProperties>& AProperties) {
  EndUpdateBatch(DocumentModel(),
                 [&] { TdxNativeProperties::ApplyRichEditParagraphProperties(AProperties.Get()); });
}

// Uses the range overload of CalculateParagraphsRange, which also checks the range, and then turns
// the paragraph indexes back into log positions.
IntfPtr<IdxRichEditParagraphProperties>
TdxNativeSubDocument::BeginUpdateParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  const TdxParagraphRange paragraphs = CalculateParagraphsRange(ARange.Get());
  TdxParagraphBaseCollection* items = PieceTable()->Paragraphs();
  const int32_t from = items->GetItemBase(paragraphs.Start)->LogPosition();
  // One past the last paragraph's mark, so that to - from includes the mark.
  const int32_t to = items->GetItemBase(paragraphs.End)->EndLogPosition() + 1;
  IntfPtr<IdxRichEditParagraphProperties> result =
      TdxNativeProperties::GetNativeParagraphProperties(this, from, to - from);
  DocumentModel()->BeginUpdate();
  return result;
}

// The kinds are tried in turn; a piece table of none of these kinds ends in the not-implemented
// exception.
TdxRichEditSubDocumentType TdxNativeSubDocument::GetSubDocumentType() {
  TdxPieceTable* pieceTable = PieceTable();
  if (pieceTable->IsMain())
    return TdxRichEditSubDocumentType::Main;
  if (pieceTable->IsHeader())
    return TdxRichEditSubDocumentType::Header;
  if (pieceTable->IsFooter())
    return TdxRichEditSubDocumentType::Footer;
  if (pieceTable->IsTextBox())
    return TdxRichEditSubDocumentType::TextBox;
  throw TdxNotImplementedException();
}

// ---- API objects kept in step with the piece table -----------------------------------

void TdxNativeSubDocument::CreateApiObjects() {
  // Creates the collections empty. InitializeCore then fills the paragraphs, fields and tables
  // from the model, so the objects must exist before it runs.
  FParagraphs = RefPtr<TdxNativeParagraphCollection>(new TdxNativeParagraphCollection(this, false));
  FBookmarks = RefPtr<TdxNativeBookmarkCollection>(new TdxNativeBookmarkCollection(this));
  FFields = RefPtr<TdxNativeFieldCollection>(new TdxNativeFieldCollection(this, false));
  FHyperlinks = RefPtr<TdxNativeHyperlinkCollection>(new TdxNativeHyperlinkCollection(this));
  FTables = RefPtr<TdxNativeTableCollection>(new TdxNativeTableCollection(this, false));
  FShapes = RefPtr<TdxNativeShapeCollection>(new TdxNativeShapeCollection(this, nullptr, false));
  FImages = RefPtr<TdxNativeDocumentImageCollection>(
      new TdxNativeDocumentImageCollection(this, nullptr, false));
}

void TdxNativeSubDocument::ReleaseApiObjects() {
  // A collection kept by a caller outlives the sub-document that lets it
  // go here: detached, it raises instead of reaching back.
  InvalidateMirrored<TdxNativeParagraph>(FParagraphs.Get());
  // Items are invalidated first, then the collection is detached, then this object's reference
  // goes. The null tests let the method run again after the collections have been released.
  if (FParagraphs)
    FParagraphs->Detach();
  FParagraphs.Reset();
  if (FHyperlinks) {
    FHyperlinks->Invalidate();
    FHyperlinks->Detach();
  }
  FHyperlinks.Reset();
  if (FBookmarks) {
    FBookmarks->Invalidate();
    FBookmarks->Detach();
  }
  FBookmarks.Reset();
  InvalidateMirrored<TdxNativeField>(FFields.Get());
  if (FFields)
    FFields->Detach();
  FFields.Reset();
  if (FTables) {
    FTables->Invalidate();
    FTables->Detach();
  }
  FTables.Reset();
  if (FShapes)
    FShapes->Detach();
  FShapes.Reset();
  if (FImages)
    FImages->Detach();
  FImages.Reset();
}

// Fills the lists in the model's order, so that an item's place in the list equals its index in
// the model. The event handlers rely on this when they insert or remove by the index an event
// carries.
void TdxNativeSubDocument::InitializeCore() {
  TdxParagraphBaseCollection* paragraphs = PieceTable()->Paragraphs();
  // Emptied first, so that a repeated initialization does not list a paragraph twice.
  FParagraphs->Clear();
  for (int32_t i = 0; i < paragraphs->Count(); ++i)
    FParagraphs->Add(
        new TdxNativeParagraph(this, static_cast<TdxParagraph*>(paragraphs->GetItemBase(i))));
  TdxFieldCollectionBase* fields = PieceTable()->Fields();
  FFields->Clear();
  for (int32_t i = 0; i < fields->Count(); ++i)
    FFields->Add(new TdxNativeField(this, fields->GetItem(i)));
  FTables->PopulateTables();
}

void TdxNativeSubDocument::SubscribeInternalAPIEventsCore() {
  // Remembered rather than asked again later: when the handlers are removed, the piece table that
  // gives the answer may already be freed.
  FFollowsReplacement = !PieceTable()->IsMain();
  // Just the sub-documents outside the main text end with the old content. TdxNativeDocument
  // handles the same events itself and rebuilds.
  if (FFollowsReplacement)
    DocumentModel()->InnerDocumentCleared().Add(this, &TdxNativeSubDocument::OnContentReplaced);
  if (TdxInternalAPI* api = InternalAPI()) {
    api->ParagraphInserted().Add(this, &TdxNativeSubDocument::OnParagraphInserted);
    api->ParagraphRemoved().Add(this, &TdxNativeSubDocument::OnParagraphRemoved);
    // A merge takes a paragraph out of the model's list just as a removal does, so the same
    // handler serves both.
    api->ParagraphMerged().Add(this, &TdxNativeSubDocument::OnParagraphRemoved);
    api->FieldInserted().Add(this, &TdxNativeSubDocument::OnFieldInserted);
    api->FieldRemoved().Add(this, &TdxNativeSubDocument::OnFieldRemoved);
    api->TablesChanged().Add(this, &TdxNativeSubDocument::OnTablesChanged);
    if (FFollowsReplacement)
      api->DocumentReplaced().Add(this, &TdxNativeSubDocument::OnContentReplaced);
  }
}

void TdxNativeSubDocument::UnsubscribeInternalAPIEventsCore() {
  // No piece table is read here: a header's may be gone already.
  if (FFollowsReplacement)
    DocumentModel()->InnerDocumentCleared().Remove(this, &TdxNativeSubDocument::OnContentReplaced);
  // Mirrors the subscription handler by handler. One left behind would be called on an object that
  // no longer follows the model, or is gone.
  if (TdxInternalAPI* api = InternalAPI()) {
    api->ParagraphInserted().Remove(this, &TdxNativeSubDocument::OnParagraphInserted);
    api->ParagraphRemoved().Remove(this, &TdxNativeSubDocument::OnParagraphRemoved);
    api->ParagraphMerged().Remove(this, &TdxNativeSubDocument::OnParagraphRemoved);
    api->FieldInserted().Remove(this, &TdxNativeSubDocument::OnFieldInserted);
    api->FieldRemoved().Remove(this, &TdxNativeSubDocument::OnFieldRemoved);
    api->TablesChanged().Remove(this, &TdxNativeSubDocument::OnTablesChanged);
    if (FFollowsReplacement)
      api->DocumentReplaced().Remove(this, &TdxNativeSubDocument::OnContentReplaced);
  }
}

// The event comes from the model's internal API, which serves all piece tables, so those of other
// piece tables are passed over. The same test opens the other handlers for fields, paragraphs and
// tables.
void TdxNativeSubDocument::OnFieldInserted(void*, TdxFieldEventArgs& AArgs) {
  if (AArgs.PieceTable() != PieceTable() || !FFields)
    return;
  const int32_t index = AArgs.FieldIndex();
  // Held by a pointer of its own until the list has taken its reference.
  IntfPtr<IdxRichEditField> field(new TdxNativeField(this, PieceTable()->Fields()->GetItem(index)));
  InsertMirrored(FFields.Get(), index, field.Get());
}

// The null list and an index out of range are dealt with in RemoveMirrored.
void TdxNativeSubDocument::OnFieldRemoved(void*, TdxFieldEventArgs& AArgs) {
  if (AArgs.PieceTable() == PieceTable())
    RemoveMirrored<TdxNativeField>(FFields.Get(), AArgs.FieldIndex());
}

// ---- Tables -------------------------------------------------------------------------

void TdxNativeSubDocument::OnTablesChanged(TdxCustomPieceTable* APieceTable, TdxTable* ATable,
                                           TdxTableCollectionChange AChange) {
  // The table collection does its own bookkeeping from the table and the kind of change; there is
  // no index to mirror by here.
  if (APieceTable == PieceTable() && FTables)
    FTables->TablesCollectionChanged(ATable, AChange);
}

// Hands out the live collection, not a copy. A caller may keep it beyond this object, in which
// case it has been detached and raises when used.
IntfPtr<IdxRichEditTableCollection> TdxNativeSubDocument::Tables() {
  CheckValid();
  return IntfPtr<IdxRichEditTableCollection>(FTables.Get());
}

// A shortcut to the collection's Add. The validity check happens in Tables(), as it does in
// Shapes() for the shape shortcuts below.
IntfPtr<IdxRichEditTable> TdxNativeSubDocument::InsertTable(
    const IntfPtr<IdxRichEditDocumentPosition>& APos, int32_t ARowCount, int32_t AColumnCount,
    TdxRichEditAutoFitBehaviorType AAutoFitBehavior, int32_t AFixedColumnWidths) {
  return Tables()->Add(APos, ARowCount, AColumnCount, AAutoFitBehavior, AFixedColumnWidths);
}

// ---- Shapes ---------------------------------------------------------------------------

IntfPtr<IdxRichEditShapeCollection> TdxNativeSubDocument::Shapes() {
  CheckValid();
  return IntfPtr<IdxRichEditShapeCollection>(FShapes.Get());
}

IntfPtr<IdxRichEditReadOnlyShapeCollection>
TdxNativeSubDocument::GetShapes(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  return Shapes()->Get(ARange);
}

IntfPtr<IdxRichEditShape>
TdxNativeSubDocument::InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                    const Bitmap& AImage) {
  return Shapes()->InsertPicture(APos, AImage);
}

IntfPtr<IdxRichEditShape>
TdxNativeSubDocument::InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  return Shapes()->InsertTextBox(APos);
}

IntfPtr<IdxRichEditHyperlinkCollection> TdxNativeSubDocument::Hyperlinks() {
  CheckValid();
  return IntfPtr<IdxRichEditHyperlinkCollection>(FHyperlinks.Get());
}

// CreateRange checks the validity and the bounds, so a start and length outside the text are
// refused before the hyperlink collection is asked.
IntfPtr<IdxRichEditHyperlink> TdxNativeSubDocument::CreateHyperlink(int32_t AStart,
                                                                    int32_t ALength) {
  return CreateHyperlink(CreateRange(AStart, ALength));
}

IntfPtr<IdxRichEditHyperlink>
TdxNativeSubDocument::CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckValid();
  return FHyperlinks->CreateHyperlink(ARange);
}

void TdxNativeSubDocument::RemoveHyperlink(const IntfPtr<IdxRichEditHyperlink>& AHyperlink) {
  CheckValid();
  FHyperlinks->RemoveHyperlink(AHyperlink);
}

// This setting and the background shape flag live in the model's document settings, so a change
// made through a header's object applies to the whole document.
TdxAlphaColor TdxNativeSubDocument::PageBackColor() {
  CheckValid();
  return DocumentModel()->DocumentSettings()->PageBackColor();
}

void TdxNativeSubDocument::SetPageBackColor(TdxAlphaColor AValue) {
  CheckValid();
  DocumentModel()->DocumentSettings()->SetPageBackColor(AValue);
}

bool TdxNativeSubDocument::DisplayBackgroundShape() {
  CheckValid();
  return DocumentModel()->DocumentSettings()->DisplayBackgroundShape();
}

void TdxNativeSubDocument::SetDisplayBackgroundShape(bool AValue) {
  CheckValid();
  DocumentModel()->DocumentSettings()->SetDisplayBackgroundShape(AValue);
}

IntfPtr<IdxRichEditDocumentImageCollection> TdxNativeSubDocument::Images() {
  CheckValid();
  return IntfPtr<IdxRichEditDocumentImageCollection>(FImages.Get());
}

// The position is checked here, which includes the check that this object is valid; FImages is not
// reached with a position of another document.
IntfPtr<IdxRichEditDocumentImage>
TdxNativeSubDocument::InsertImage(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                  const Bitmap& AImage) {
  CheckDocumentPosition(APos.Get());
  return FImages->Insert(APos, AImage);
}

// EndPosition lies just after the final paragraph mark, the last position CheckDocumentPosition
// accepts.
IntfPtr<IdxRichEditDocumentImage> TdxNativeSubDocument::AppendImage(const Bitmap& AImage) {
  CheckValid();
  return InsertImage(EndPosition(), AImage);
}

IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
TdxNativeSubDocument::GetImages(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckDocumentRange(ARange.Get());
  return FImages->Get(ARange);
}

IntfPtr<IdxRichEditFieldCollection> TdxNativeSubDocument::Fields() {
  CheckValid();
  return IntfPtr<IdxRichEditFieldCollection>(FFields.Get());
}

void TdxNativeSubDocument::OnContentReplaced(void*, TdxEventArgs&) {
  // The piece table of a header, footer or text box went with the old
  // content: the object is no longer valid.
  Finalize();
}

// Runs after the model has inserted the paragraph, so the event's index already names the new
// paragraph in the model's list.
void TdxNativeSubDocument::OnParagraphInserted(void*, TdxParagraphEventArgs& AArgs) {
  if (AArgs.PieceTable() != PieceTable() || !FParagraphs)
    return;
  const int32_t index = AArgs.ParagraphIndex();
  IntfPtr<IdxRichEditParagraph> paragraph(new TdxNativeParagraph(
      this, static_cast<TdxParagraph*>(PieceTable()->Paragraphs()->GetItemBase(index))));
  // Everything from this index on moves up by one, as it did in the model.
  InsertMirrored(FParagraphs.Get(), index, paragraph.Get());
}

// Invalidates and drops the API paragraph. A caller still holding it gets the invalid-object error
// instead of reaching a paragraph that has left the model.
void TdxNativeSubDocument::OnParagraphRemoved(void*, TdxParagraphEventArgs& AArgs) {
  if (AArgs.PieceTable() == PieceTable())
    RemoveMirrored<TdxNativeParagraph>(FParagraphs.Get(), AArgs.ParagraphIndex());
}

// ---- Positions and ranges ----------------------------------------------------------

TdxNativeDocumentPosition*
TdxNativeSubDocument::CheckDocumentPosition(IdxRichEditDocumentPosition* APosition) const {
  // The checks run from the cheap and general to the specific: this object, the pointer, the piece
  // table, the age, then the bounds. Those that read the position's content come after the ones
  // that show it belongs here.
  CheckValid();
  if (!APosition)
    RaiseDocumentRangeError(u"Error: no document position was given");
  TdxNativeDocumentPosition* position = NativePosition(APosition);
  // A position of a header must not be used in the main text, although its number might well fit
  // there.
  if (position->Position().PieceTable() != PieceTable())
    RaiseDocumentRangeError(GetResString(sdxRichEditExceptionDocumentPositionDoesntMatchDocument));
  // The age is measured against the document object that created the position, not this one, as
  // two objects may stand for the same piece table. Reinitialize moves the generation on, which
  // makes older positions fail here even though their piece table may still match.
  if (position->Generation() != position->Document()->Generation() ||
      !position->Document()->IsValid())
    RaiseDocumentRangeError(
        u"Error: the document position was taken before the document was replaced");
  // One past the final mark is allowed, since it is the exclusive end of a range over the whole
  // text. With the mark at 9, position 10 passes and 11 raises.
  const int32_t logPosition = position->LogPosition();
  if (logPosition < 0 || logPosition > PieceTable()->DocumentEndLogPosition() + 1)
    RaiseDocumentRangeError(u"Error: the document position lies outside the document");
  return position;
}

// A range is as good as its ends: both stored positions go through CheckDocumentPosition, so one
// stale or foreign end is enough to refuse it. The order of the ends is not tested, and callers
// use the normalized ones where it matters.
TdxNativeDocumentRange*
TdxNativeSubDocument::CheckDocumentRange(IdxRichEditDocumentRange* ARange) const {
  CheckValid();
  if (!ARange)
    RaiseDocumentRangeError(u"Error: no document range was given");
  TdxNativeDocumentRange* range = NativeRange(ARange);
  CheckDocumentPosition(range->StoredStart());
  CheckDocumentPosition(range->StoredEnd());
  return range;
}

// Makes a position without checking its bounds; the public CreatePosition does that first. It is
// meant for numbers this code has worked out itself.
IntfPtr<IdxRichEditDocumentPosition> TdxNativeSubDocument::CreatePositionCore(int32_t APos) {
  TdxRunInfo info(PieceTable());
  PieceTable()->CalculateRunInfoStart(std::clamp(APos, 0, PieceTable()->DocumentEndLogPosition()),
                                      info);
  TdxDocumentModelPosition position = info.Start();
  // The run is looked up at a clamped position, because no run lies beyond the final mark, but the
  // number asked for is kept. With the mark at 3, position 4 gets the run found at 3 and still
  // reads 4.
  position.SetLogPosition(APos);
  return IntfPtr<IdxRichEditDocumentPosition>(new TdxNativeDocumentPosition(this, position));
}

// Unchecked like CreatePositionCore: the caller must see to it that the start plus the length fits
// and lies in the text.
IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::CreateRangeCore(int32_t AStart,
                                                                        int32_t ALength) {
  return IntfPtr<IdxRichEditDocumentRange>(
      new TdxNativeDocumentRange(CreatePositionCore(AStart), CreatePositionCore(AStart + ALength)));
}

// Accepts 0 to Length() inclusive, so the position after the final mark can be created.
IntfPtr<IdxRichEditDocumentPosition> TdxNativeSubDocument::CreatePosition(int32_t AStart) {
  CheckValid();
  if (AStart < 0 || AStart > Length())
    RaiseDocumentRangeError(u"Error: the document position lies outside the document");
  return CreatePositionCore(AStart);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::CreateRange(int32_t AStart,
                                                                    int32_t ALength) {
  CheckValid();
  if (ALength < 0)
    RaiseDocumentRangeError(u"Error: the length of a document range cannot be negative");
  // Added in 64 bits: a start of 2147483000 and a length of 2000 would overflow a 32-bit sum, and
  // with it the comparison that should refuse them.
  if (AStart < 0 || static_cast<int64_t>(AStart) + ALength > Length())
    RaiseDocumentRangeError(u"Error: the document range lies outside the document");
  return CreateRangeCore(AStart, ALength);
}

// The position is checked against this sub-document first; the length is then checked by the
// numeric overload.
IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::CreateRange(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                  int32_t ALength) {
  return CreateRange(CheckDocumentPosition(AStart.Get())->LogPosition(), ALength);
}

// Spans from the start of the first paragraph to the end of the last. It relies on a piece table
// having at least one paragraph. The searches use it when no range is given.
IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::Range() {
  CheckValid();
  TdxParagraphBaseCollection* paragraphs = PieceTable()->Paragraphs();
  return IntfPtr<IdxRichEditDocumentRange>(new TdxNativeDocumentRange(
      this, TdxDocumentModelPosition::FromParagraphStart(PieceTable(), 0),
      TdxDocumentModelPosition::FromParagraphEnd(PieceTable(), paragraphs->Count() - 1)));
}

// The final paragraph mark counts too, so a text without content, holding just its mark, has
// length 1.
int32_t TdxNativeSubDocument::Length() {
  CheckValid();
  return PieceTable()->DocumentEndLogPosition() + 1;
}

// The position after the final mark. Insertions bring it back to the mark through
// NormalizeLogPosition, so that content never lands behind it.
IntfPtr<IdxRichEditDocumentPosition> TdxNativeSubDocument::EndPosition() {
  return CreatePositionCore(Length());
}

// The paragraphs a range touches, as first and last index, both inclusive. An empty range still
// gives the paragraph it stands in.
TdxParagraphRange
TdxNativeSubDocument::CalculateParagraphsRange(IdxRichEditDocumentRange* ARange) const {
  TdxNativeDocumentRange* range = CheckDocumentRange(ARange);
  const int32_t start = NormalizeLogPosition(range->NormalizedStart()->LogPosition());
  const int32_t end = NormalizeLogPosition(range->NormalizedEnd()->LogPosition());
  const int32_t first = PieceTable()->FindParagraphIndex(start);
  int32_t last = PieceTable()->FindParagraphIndex(end);
  // A range ending exactly where a paragraph starts does not include it: with paragraphs at 0 to 9
  // and 10 to 19, range 3 to 10 gives just the first. The last condition spares the final
  // paragraph: if its lone mark is at 20, a range to 21 is clamped to 20, yet it does contain that
  // mark.
  if (last > first && PieceTable()->Paragraphs()->GetItemBase(last)->LogPosition() == end &&
      range->NormalizedEnd()->LogPosition() <= PieceTable()->DocumentEndLogPosition())
    --last;
  return TdxParagraphRange::Create(first, last);
}

// Wraps a range for the copy manager as a single selection range. Null means there is nothing to
// read, and callers answer with an empty result.
std::unique_ptr<TdxSelectionRangeCollection>
TdxNativeSubDocument::GetSelectionRanges(TdxNativeDocumentRange* ARange) const {
  if (ARange->Length() == 0)
    return nullptr;
  const int32_t from = NormalizeLogPosition(ARange->NormalizedStart()->LogPosition());
  // The end may go one past the final mark, unlike the start, so that the mark itself can be part
  // of what is copied.
  const int32_t to =
      std::min(ARange->NormalizedEnd()->LogPosition(), PieceTable()->DocumentEndLogPosition() + 1);
  if (to - from <= 0)
    return nullptr;
  return std::make_unique<TdxSelectionRangeCollection>(from, to - from);
}

// ---- Content -----------------------------------------------------------------------

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertContentCore(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                        TdxDocumentContentInserter& AInserter) {
  // Shared path of the insertions. The inserter is given a plain number, while the position object
  // stays anchored in the text and afterwards tells how far the new content reached.
  TdxNativeDocumentPosition* position = CheckDocumentPosition(APos.Get());
  const int32_t a = NormalizeLogPosition(position->LogPosition());
  // An inserter that reports nothing inserted gives an empty range at the place asked for, not a
  // null result.
  if (!AInserter.InsertContent(PieceTable(), a))
    return CreateRangeCore(a, 0);
  // An append's auxiliary mark is gone again when the inserter returns, so
  // its content too starts at a.
  const int32_t b = NormalizeLogPosition(position->LogPosition());
  // The length is how far the position moved. With the final mark at 3, appending two characters
  // starts at a = 3; the position goes from 4 to 6 and is clamped to the mark's new place, 5, so b
  // - a = 2. The maximum rules out a negative length.
  return CreateRangeCore(a, std::max(b - a, 0));
}

// The inserter has to be told that this is an append before it runs, as the place alone does not
// say so: after clamping it is the same as that of an insertion right before the final mark.
IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::Append(TdxDocumentContentInserter& AInserter) {
  CheckValid();
  AInserter.SetAppend(true);
  return InsertContentCore(EndPosition(), AInserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                 const String& AText) {
  TdxDocumentTextContentInserter inserter(AText);
  return InsertContentCore(APos, inserter);
}

// The inserter is told of the append in its constructor here, and Append sets the same flag again.
IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::AppendText(const String& AText) {
  TdxDocumentTextContentInserter inserter(AText, true);
  return Append(inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertSingleLineText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                           const String& AText) {
  TdxDocumentSingleLineTextContentInserter inserter(AText);
  return InsertContentCore(APos, inserter);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::AppendSingleLineText(const String& AText) {
  TdxDocumentSingleLineTextContentInserter inserter(AText);
  return Append(inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertRtfText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                    const String& ARtfText,
                                    TdxRichEditInsertOptions AInsertOptions) {
  TdxDocumentRtfTextContentInserter inserter(ARtfText, AInsertOptions);
  return InsertContentCore(APos, inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::AppendRtfText(const String& ARtfText,
                                    TdxRichEditInsertOptions AInsertOptions) {
  TdxDocumentRtfTextContentInserter inserter(ARtfText, AInsertOptions);
  return Append(inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                            Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                            const String& ASourceUri,
                                            TdxRichEditInsertOptions AInsertOptions) {
  TdxDocumentStreamContentInserter inserter(AStream, AFormat, ASourceUri, AInsertOptions);
  return InsertContentCore(APos, inserter);
}

namespace {

// The whole file, read before anything is inserted.
MemoryStream ReadContentFile(TdxDocumentModel* AModel, const String& AFileName,
                             TdxRichEditDocumentFormat& AFormat) {
  // AFormat goes both ways: Undefined is replaced by the detected format, which the caller then
  // passes on with the stream. A format that was given is used without looking at the file.
  if (AFormat == TdxRichEditDocumentFormat::Undefined)
    AFormat = AModel->AutodetectDocumentFormat(AFileName, true);
  std::vector<uint8_t> bytes;
  // No size limit is set. A file that cannot be read raises here, before the document has been
  // changed.
  if (!ReadRegularFile(AFileName, INT64_MAX, bytes))
    throw EFileStreamError(u"Cannot open file \"" + AFileName + u"\"");
  return MemoryStream(std::move(bytes));
}

} // namespace

// A stream without a source address passes an empty one on.
IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                            Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                            TdxRichEditInsertOptions AInsertOptions) {
  return InsertDocumentContent(APos, AStream, AFormat, String(), AInsertOptions);
}

// The file name doubles as the source address, and the formatting follows the destination.
IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                            const String& AFileName,
                                            TdxRichEditDocumentFormat AFormat) {
  return InsertDocumentContent(APos, AFileName, AFormat, AFileName,
                               TdxRichEditInsertOptions::MatchDestinationFormatting);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::InsertDocumentContent(
    const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
    TdxRichEditDocumentFormat AFormat, TdxRichEditInsertOptions AInsertOptions) {
  return InsertDocumentContent(APos, AFileName, AFormat, AFileName, AInsertOptions);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::InsertDocumentContent(
    const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
    TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
    TdxRichEditInsertOptions AInsertOptions) {
  // The position is checked before the file is read, so a wrong one costs no file access. The
  // stream overload checks it again on its way through InsertContentCore.
  CheckDocumentPosition(APos.Get());
  MemoryStream stream = ReadContentFile(DocumentModel(), AFileName, AFormat);
  return InsertDocumentContent(APos, stream, AFormat, ASourceUri, AInsertOptions);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                            const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                            TdxRichEditInsertOptions AInsertOptions) {
  // The source range may be another document's: it is checked there.
  TdxNativeDocumentRange* source = NativeRange(ARange.Get());
  // The range's own document does the check, because this one would refuse a range whose piece
  // table is not its own. The destination position is checked separately in InsertContentCore.
  source->StoredStart()->Document()->CheckDocumentRange(source);
  TdxDocumentRangeContentInserter inserter(ARange, AInsertOptions);
  return InsertContentCore(APos, inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::AppendDocumentContent(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                            const String& ASourceUri,
                                            TdxRichEditInsertOptions AInsertOptions) {
  TdxDocumentStreamContentInserter inserter(AStream, AFormat, ASourceUri, AInsertOptions);
  return Append(inserter);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::AppendDocumentContent(const String& AFileName,
                                            TdxRichEditDocumentFormat AFormat) {
  return AppendDocumentContent(AFileName, AFormat, AFileName,
                               TdxRichEditInsertOptions::MatchDestinationFormatting);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeSubDocument::AppendDocumentContent(
    const String& AFileName, TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
    TdxRichEditInsertOptions AInsertOptions) {
  // There is no position to check when appending, so the object itself is checked before the file
  // is read.
  CheckValid();
  MemoryStream stream = ReadContentFile(DocumentModel(), AFileName, AFormat);
  return AppendDocumentContent(stream, AFormat, ASourceUri, AInsertOptions);
}

IntfPtr<IdxRichEditDocumentRange>
TdxNativeSubDocument::AppendDocumentContent(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                            TdxRichEditInsertOptions AInsertOptions) {
  TdxNativeDocumentRange* source = NativeRange(ARange.Get());
  // As in InsertDocumentContent, the source is checked by the document it came from, which need
  // not be this one.
  source->StoredStart()->Document()->CheckDocumentRange(source);
  TdxDocumentRangeContentInserter inserter(ARange, AInsertOptions);
  return Append(inserter);
}

// The collection inserts through the model and returns the API paragraph; the list itself is
// brought up to date by OnParagraphInserted.
IntfPtr<IdxRichEditParagraph>
TdxNativeSubDocument::InsertParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                      TdxRichEditInsertOptions AInsertOptions) {
  CheckValid();
  return FParagraphs->Insert(APos, AInsertOptions);
}

IntfPtr<IdxRichEditParagraph> TdxNativeSubDocument::AppendParagraph() {
  CheckValid();
  return FParagraphs->Append();
}

// Deletes the range except for the final paragraph mark, which a piece table cannot do without.
void TdxNativeSubDocument::Delete(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeDocumentRange* range = CheckDocumentRange(ARange.Get());
  const int32_t start = range->NormalizedStart()->LogPosition();
  int32_t length = range->NormalizedEnd()->LogPosition() - start;
  const int32_t documentEnd = PieceTable()->DocumentEndLogPosition();
  bool lastParagraphSelected = false;
  // With the final mark at 9, a range from 5 to 10 is cut to 4 positions, 5 to 8, and the flag
  // tells DeleteContent that the mark was in the range as well.
  if (start + length > documentEnd) {
    length = documentEnd - start;
    lastParagraphSelected = true;
  }
  // A range holding just the final mark comes down to length 0, and nothing is deleted.
  if (length > 0)
    PieceTable()->DeleteContent(start, length, lastParagraphSelected);
}

// Replaces the range's text and returns by how much the text grew: putting "ab" in place of five
// characters gives -3.
int32_t TdxNativeSubDocument::Replace(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                      const String& AText) {
  TdxNativeDocumentRange* range = CheckDocumentRange(ARange.Get());
  // Normalized ends; the final paragraph mark survives.
  const int32_t start = range->NormalizedStart()->LogPosition();
  const int32_t end =
      std::min(range->NormalizedEnd()->LogPosition(), PieceTable()->DocumentEndLogPosition());
  const int32_t before = PieceTable()->DocumentEndLogPosition();
  // Nothing happens when there is neither text to remove nor text to insert. A range that starts
  // after the final mark has its end clamped to the mark, one below its start; the minimum then
  // picks the mark's position and the maximum makes the length 0.
  if (end - start > 0 || !AText.empty())
    PieceTable()->ReplaceText(std::min(start, end), std::max(end - start, 0), AText);
  return PieceTable()->DocumentEndLogPosition() - before;
}

namespace {

// The copy manager the reading operations export a range through.
void SetUpReadingCopyManager(TdxCopySelectionManager& AManager) {
  // The readers share these settings, so that plain text, RTF and Open XML of one range come from
  // a copy made in the same way.
  AManager.SetFixLastParagraph(true);
  AManager.SetAllowCopyWholeFieldResult(true);
  AManager.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
}

// The plain-text export of a copy of [AFrom, ATo) when the range holds
// nothing but visible, unchanged text of paragraphs outside lists and
// fields, all outside tables or all in one cell short of its end: the text
// with "\r\n" for each paragraph mark, less the final line break. Copying builds a whole document
// model (about 100 µs, most of reading a paragraph); for such a range no copy, option or fragment
// option changes the text, so it is read in place. Nothing for any other
// range.
std::optional<String> GetPlainRangeText(TdxPieceTable* APieceTable, int32_t AFrom, int32_t ATo) {
  // Walks the runs from AFrom to ATo and gives up with nullopt at the first thing the copy's
  // export might treat in its own way. Giving up costs little: GetText then takes the longer path.
  TdxRunInfo info(APieceTable);
  APieceTable->CalculateRunInfoStart(AFrom, info);
  int32_t runIndex = info.Start().RunIndex();
  // AFrom may fall inside a run. If that run starts at 10 and AFrom is 12, reading begins at
  // offset 2; later runs are read from 0, which the loop header sees to.
  int32_t offset = AFrom - info.Start().RunStartLogPosition();
  TdxFieldCollectionBase* fields = APieceTable->Fields();
  const int32_t field = APieceTable->FirstFieldEndingFrom(runIndex);
  TdxRunCollection* runs = APieceTable->Runs();
  const TdxChunkedStringBuilder& buffer = *APieceTable->TextBuffer();
  String result;
  // A range across cells is copied as the table it crosses, whose export
  // lays its cells out: only a cell's own text reads in place.
  const TdxTableCell* cell = nullptr;
  for (int32_t position = AFrom; position < ATo; ++runIndex, offset = 0) {
    if (runIndex >= runs->Count())
      return std::nullopt;
    TdxRunBase* run = runs->GetItem(runIndex);
    // Compares the exact dynamic type, not the base class: a run class derived from TdxTextRun may
    // export differently and must take the copy path.
    const bool isText = typeid(*run) == typeid(TdxTextRun);
    if (!isText && typeid(*run) != typeid(TdxParagraphRun))
      return std::nullopt;
    if (field < fields->Count() && fields->GetItem(field)->FirstRunIndex() <= runIndex)
      return std::nullopt;
    auto* textRun = static_cast<TdxTextRunBase*>(run);
    auto* paragraph = dynamic_cast<TdxParagraph*>(run->Paragraph());
    // Hidden and all-caps text would not come out of the export as stored, and a list paragraph
    // brings its number text with it. This is tested again for each run, since formatting can
    // change within a paragraph.
    if (!paragraph || textRun->Hidden() || textRun->AllCaps() || paragraph->IsInList())
      return std::nullopt;
    // The first run settles which cell the text belongs to, null standing for outside tables. A
    // later run in another cell, or going in or out of a table, ends the reading in place.
    if (position == AFrom)
      cell = paragraph->GetCell();
    else if (paragraph->GetCell() != cell)
      return std::nullopt;
    // What is left of this run or of the range, whichever is shorter. For a run of 5 read from
    // offset 2 with plenty of range left it is 3, and GetPlainText gets 2 and 4, as its end index
    // is inclusive.
    const int32_t length = std::min(run->Length() - offset, ATo - position);
    if (isText) {
      const String text = textRun->GetPlainText(buffer, offset, offset + length - 1);
      // Text with break characters of its own is left to the export. The line breaks in the result
      // thus come from paragraph marks alone, which the trimming at the end depends on.
      if (text.find_first_of(u"\v\r\n") != String::npos)
        return std::nullopt;
      result += text;
    } else {
      // The end of a cell makes the copy a table of its own, whose export
      // keeps the final line break.
      if (cell && APieceTable->Paragraphs()->GetItem(cell->EndParagraphIndex()) == paragraph)
        return std::nullopt;
      result += u"\r\n";
    }
    position += length;
  }
  // Removes one line break, not all of them: a range over "A" and two paragraph marks is built as
  // "A" with two breaks and returns with one. A range over a single mark gives an empty string.
  if (result.size() >= 2 && result.compare(result.size() - 2, 2, u"\r\n") == 0)
    result.resize(result.size() - 2);
  return result;
}

} // namespace

String TdxNativeSubDocument::GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  return GetText(ARange, TdxRichEditTextFragmentOptions::Create());
}

String TdxNativeSubDocument::GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                     const TdxRichEditTextFragmentOptions& AOptions) {
  // An empty range returns an empty string without raising the export events.
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      GetSelectionRanges(CheckDocumentRange(ARange.Get()));
  if (!ranges)
    return String();
  // The export events are raised as the copy's export would raise them.
  const TdxSelectionRange* range = (*ranges)[0];
  if (std::optional<String> text =
          GetPlainRangeText(PieceTable(), range->Start(), range->Start() + range->Length())) {
    // The text has been read already, so the options exist for the event handlers to see; changing
    // them does not alter the result. The fragment options play no part either, as a plain range
    // has nothing they apply to.
    TdxDocumentModel* model = DocumentModel();
    std::unique_ptr<TdxPlainTextDocumentExporterOptions> options =
        Construct<TdxPlainTextDocumentExporterOptions>();
    // A handler that throws a standard exception ends the call with an empty string instead of
    // passing the exception on to the caller.
    try {
      model->RaiseBeforeExport(TdxRichEditDocumentFormat::PlainText, options.get());
      model->RaiseAfterExport();
    } catch (const std::exception&) {
      return String();
    }
    return *text;
  }
  // The range holds something that cannot be read in place, so it is copied into a model of its
  // own and exported from there. This path applies the caller's fragment options.
  TdxCopySelectionManager manager(Server());
  SetUpReadingCopyManager(manager);
  return manager.GetPlainText(PieceTable(), ranges.get(), nullptr, &AOptions);
}

// RTF has no shortcut like that of GetText: the range goes through the copy manager whatever it
// contains.
String TdxNativeSubDocument::GetRtfText(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      GetSelectionRanges(CheckDocumentRange(ARange.Get()));
  if (!ranges)
    return String();
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  // Keeps the exporter from adding the mark that ends the copied document, which would show up as
  // an extra paragraph wherever the RTF is inserted.
  options->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Never);
  TdxCopySelectionManager manager(Server());
  SetUpReadingCopyManager(manager);
  return manager.GetRtfText(PieceTable(), ranges.get(), options.get(), true, true);
}

// An empty range gives an empty array, not the bytes of an empty document, so a caller should test
// for that before writing a file.
std::vector<uint8_t>
TdxNativeSubDocument::GetOpenXmlBytes(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      GetSelectionRanges(CheckDocumentRange(ARange.Get()));
  if (!ranges)
    return {};
  TdxCopySelectionManager manager(Server());
  SetUpReadingCopyManager(manager);
  return manager.GetOpenXmlBytes(PieceTable(), ranges.get(), nullptr);
}

void TdxNativeSubDocument::SelectAll() {
  CheckValid();
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  TdxSelection* selection = model->Selection();
  selection->ClearMultiSelection(0);
  selection->SetStart(PieceTable()->DocumentStartLogPosition());
  // One past the final mark, so that the mark is part of the selection. The start and end are set
  // inside one model update.
  selection->SetEnd(PieceTable()->DocumentEndLogPosition() + 1);
  model->EndUpdate();
}

// Sets a single selection from two log positions, which may come in either order. Equal positions
// place the caret. Out-of-range numbers are clamped, not refused, so callers check their ranges
// beforehand.
void TdxNativeSubDocument::SetSelectionCore(int32_t AStart, int32_t AEnd,
                                            bool AForceUpdateTableSelection) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  TdxSelection* selection = model->Selection();
  selection->BeginUpdate();
  // The limits come from the piece table the selection is in, not from this object's:
  // TdxNativeDocument calls this on itself while a header or text box may be the active text.
  auto* pieceTable = static_cast<TdxPieceTable*>(selection->PieceTable());
  // The start has to be a place in the text, the final mark at most, while the end may lie one
  // past it to include the mark. With the mark at 9 the largest selection start is 9 and the
  // largest end 10.
  const int32_t start = std::clamp(AStart, 0, pieceTable->DocumentEndLogPosition());
  const int32_t end = std::clamp(AEnd, 0, pieceTable->DocumentEndLogPosition() + 1);
  selection->ClearMultiSelection(0);
  selection->SetStart(start);
  selection->SetEnd(end);
  selection->SetStartCell(start);
  // Cells are matched to the selection just for one that covers something; a bare caret has no
  // cells to extend over.
  if (AForceUpdateTableSelection && start != end) {
    selection->UpdateTableSelectionEnd(end);
    selection->UpdateTableSelectionStart(start);
  }
  selection->EndUpdate();
  model->EndUpdate();
}

// ---- Paragraphs ----------------------------------------------------------------------

IntfPtr<IdxRichEditParagraphCollection> TdxNativeSubDocument::Paragraphs() {
  CheckValid();
  return IntfPtr<IdxRichEditParagraphCollection>(FParagraphs.Get());
}

IntfPtr<IdxRichEditParagraph>
TdxNativeSubDocument::GetParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  return FParagraphs->Get(APos);
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeSubDocument::GetParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckValid();
  return FParagraphs->Get(ARange);
}

// ---- Lists ---------------------------------------------------------------------------

void TdxNativeSubDocument::AddParagraphsToList(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                               const IntfPtr<IdxRichEditNumberingList>& AList,
                                               int32_t ALevelIndex) {
  // The range is checked here, and with it this object's validity, before the paragraph collection
  // changes the numbering.
  CheckDocumentRange(ARange.Get());
  FParagraphs->AddParagraphsToList(ARange, AList, ALevelIndex);
}

void TdxNativeSubDocument::AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                                              const IntfPtr<IdxRichEditNumberingList>& AList,
                                              int32_t ALevelIndex) {
  CheckValid();
  FParagraphs->AddParagraphToList(AParagraph, AList, ALevelIndex);
}

void TdxNativeSubDocument::AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                                              int32_t ANumberingListIndex, int32_t ALevelIndex) {
  CheckValid();
  FParagraphs->AddParagraphToList(AParagraph, ANumberingListIndex, ALevelIndex);
}

void TdxNativeSubDocument::RemoveNumberingFromParagraphs(
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckDocumentRange(ARange.Get());
  FParagraphs->RemoveNumberingFromParagraphs(ARange);
}

void TdxNativeSubDocument::RemoveNumberingFromParagraph(
    const IntfPtr<IdxRichEditParagraph>& AParagraph) {
  CheckValid();
  FParagraphs->RemoveNumberingFromParagraph(AParagraph);
}

// ---- Range permissions ---------------------------------------------------------------

IntfPtr<IdxRichEditRangePermissionCollection> TdxNativeSubDocument::BeginUpdateRangePermissions() {
  // Returns a detached snapshot. Changes to it do not reach the document until
  // EndUpdateRangePermissions gets it back, and no model update is held open in between, so a
  // caller may also just drop it.
  CheckValid();
  IntfPtr<TdxNativeRangePermissionCollection> result(new TdxNativeRangePermissionCollection());
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  for (int32_t i = 0; i < permissions->Count(); ++i) {
    TdxRangePermission* permission = permissions->Item(i);
    const int32_t length = permission->End() - permission->Start();
    // Uses the unchecked range constructor, as the positions come from the model itself. A
    // permission whose end lies before its start is shown as empty at its start.
    IntfPtr<IdxRichEditRangePermission> item =
        result->CreateRangePermission(CreateRangeCore(permission->Start(), std::max(length, 0)));
    item->SetUserName(permission->UserName());
    item->SetGroup(permission->Group());
    result->Add(item.Get());
  }
  return IntfPtr<IdxRichEditRangePermissionCollection>(result.Get());
}

// Every range is checked before the document's permissions go, so a wrong
// one leaves them as they were.
void TdxNativeSubDocument::EndUpdateRangePermissions(
    const IntfPtr<IdxRichEditRangePermissionCollection>& APermissions) {
  CheckValid();
  struct TNewPermission {
    int32_t Start;
    int32_t End;
    String UserName;
    String Group;
  };
  // First pass: the new permissions are gathered as plain numbers and strings. CheckDocumentRange
  // may raise here, with the model still untouched.
  std::vector<TNewPermission> applied;
  // A null collection counts as an empty one, so passing it removes the document's permissions.
  for (int32_t i = 0; APermissions && i < APermissions->Count(); ++i) {
    IntfPtr<IdxRichEditRangePermission> permission = APermissions->GetItem(i);
    // A permission that names neither a user nor a group applies to nobody and is left out.
    if (!permission || (permission->UserName().empty() && permission->Group().empty()))
      continue;
    TdxNativeDocumentRange* range = CheckDocumentRange(permission->Range().Get());
    applied.push_back({NormalizeLogPosition(range->NormalizedStart()->LogPosition()),
                       NormalizeLogPosition(range->NormalizedEnd()->LogPosition()),
                       permission->UserName(), permission->Group()});
  }
  // Second pass, inside one update: the old permissions go and the gathered ones take their place.
  // The scope closes the update also if a step throws.
  TdxModelUpdateScope update(DocumentModel());
  TdxPieceTable* pieceTable = PieceTable();
  TdxRangePermissionCollection* permissions = pieceTable->RangePermissions();
  // From the last to the first, since a deletion shifts the indexes of the items after it;
  // counting upwards would pass over some of them.
  for (int32_t i = permissions->Count() - 1; i >= 0; --i)
    pieceTable->DeleteRangePermission(permissions->Item(i));
  for (const TNewPermission& item : applied) {
    TdxRangePermissionInfo info;
    info.SetUserName(item.UserName);
    info.SetGroup(item.Group);
    pieceTable->ApplyDocumentPermission(item.Start, item.End, &info);
  }
}

// ---- Bookmarks -----------------------------------------------------------------------

IntfPtr<IdxRichEditBookmarkCollection> TdxNativeSubDocument::Bookmarks() {
  CheckValid();
  return IntfPtr<IdxRichEditBookmarkCollection>(FBookmarks.Get());
}

IntfPtr<IdxRichEditBookmark>
TdxNativeSubDocument::CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                     const String& AName) {
  CheckValid();
  return FBookmarks->CreateBookmark(ARange, AName);
}

// The bounds are checked by CreateRange before the bookmark collection sees the name.
IntfPtr<IdxRichEditBookmark> TdxNativeSubDocument::CreateBookmark(int32_t AStart, int32_t ALength,
                                                                  const String& AName) {
  return CreateBookmark(CreateRange(AStart, ALength), AName);
}

void TdxNativeSubDocument::SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) {
  CheckValid();
  FBookmarks->SelectBookmark(ABookmark);
}

void TdxNativeSubDocument::RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) {
  CheckValid();
  FBookmarks->RemoveBookmark(ABookmark);
}

// ---- Find and replace ----------------------------------------------------------------

IntfPtr<IdxRichEditSearchResult>
TdxNativeSubDocument::StartSearch(const String& ATextToFind, TdxRichEditSearchOptions AOptions,
                                  TdxRichEditSearchDirection ADirection,
                                  const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // No range means the whole sub-document. The check also covers the range made here, at no harm,
  // and refuses one from another document before the search is set up.
  IntfPtr<IdxRichEditDocumentRange> range = ARange ? ARange : Range();
  CheckDocumentRange(range.Get());
  return ADirection == TdxRichEditSearchDirection::Backward
             ? TdxNativeSearchResultBase::CreateNativeSearchResultBackward(this, ATextToFind,
                                                                           AOptions, range)
             : TdxNativeSearchResultBase::CreateNativeSearchResultForward(this, ATextToFind,
                                                                          AOptions, range);
}

// Collects the matches in the order the forward search finds them. The text is not changed
// meanwhile, so the ranges remain usable when the call returns.
TdxDocumentRangeArray
TdxNativeSubDocument::FindAll(const String& ATextToFind, TdxRichEditSearchOptions AOptions,
                              const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<IdxRichEditSearchResult> search =
      StartSearch(ATextToFind, AOptions, TdxRichEditSearchDirection::Forward, ARange);
  TdxDocumentRangeArray result;
  while (search->FindNext())
    result.push_back(search->CurrentResult());
  return result;
}

// Searches forwards through the range and returns the number of replacements made. The plain-text
// and regular-expression overloads share ReplaceAllCore, differing in the kind of search they
// start.
int32_t TdxNativeSubDocument::ReplaceAll(const String& ATextToFind, const String& AReplaceWith,
                                         TdxRichEditSearchOptions AOptions,
                                         const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<IdxRichEditSearchResult> search =
      StartSearch(ATextToFind, AOptions, TdxRichEditSearchDirection::Forward, ARange);
  return ReplaceAllCore(search.Get(), AReplaceWith);
}

int32_t TdxNativeSubDocument::ReplaceAllCore(IdxRichEditSearchResult* ASearch,
                                             const String& AReplaceWith) {
  int32_t count = 0;
  // Declared before the transaction and so destroyed after it: the undo step is completed while
  // the model is still in its update. Both end properly when a replacement throws.
  TdxModelUpdateScope update(DocumentModel());
  // One undo step for all replacements.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  // Search and replacement alternate on one search object, so FindNext carries on from the text as
  // the last replacement left it.
  while (ASearch->FindNext()) {
    ASearch->Replace(AReplaceWith);
    ++count;
  }
  return count;
}

// The expression is shared, so the result object keeps it alive for as long as the caller goes on
// searching.
IntfPtr<IdxRichEditRegexSearchResult>
TdxNativeSubDocument::StartSearch(std::shared_ptr<const RegularExpression> ARegex,
                                  const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<IdxRichEditDocumentRange> range = ARange ? ARange : Range();
  CheckDocumentRange(range.Get());
  // The longest match the buffered search must be able to find comes from the model's search
  // options, or from the search class's default when the model has none.
  TdxDocumentSearchOptions* options = DocumentModel()->SearchOptions();
  return IntfPtr<IdxRichEditRegexSearchResult>(new TdxNativeRegexSearchResult(
      this, std::move(ARegex), range,
      options ? options->RegExResultMaxGuaranteedLength()
              : TdxBufferedRegexSearchBase::DefaultMaxGuaranteedSearchResultLength));
}

TdxDocumentRangeArray
TdxNativeSubDocument::FindAll(std::shared_ptr<const RegularExpression> ARegex,
                              const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<IdxRichEditRegexSearchResult> search = StartSearch(std::move(ARegex), ARange);
  TdxDocumentRangeArray result;
  while (search->FindNext())
    result.push_back(search->CurrentResult());
  return result;
}

// The replacement string is handed to the search result's own Replace, so what it may contain is
// decided there and not in the loop.
int32_t TdxNativeSubDocument::ReplaceAll(std::shared_ptr<const RegularExpression> ARegex,
                                         const String& AReplaceWith,
                                         const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<IdxRichEditRegexSearchResult> search = StartSearch(std::move(ARegex), ARange);
  return ReplaceAllCore(search.Get(), AReplaceWith);
}

// ---- TdxNativeDocument ------------------------------------------------------------

TdxNativeDocument::TdxNativeDocument(TdxPieceTable* APieceTable,
                                     TdxInnerRichEditDocumentServer* AServer)
    : TdxNativeSubDocument(APieceTable, AServer) {}

// Called here as well as in the base destructor: at this point overrides of this class still take
// part in virtual calls, and in the base destructor they no longer do. BeforeDestruction therefore
// runs twice for a main document and has to allow for that.
TdxNativeDocument::~TdxNativeDocument() {
  BeforeDestruction();
}

// The same steps as TdxNativeSubDocument::Create, repeated because the constructed class differs;
// UnitsChanged again comes last.
IntfPtr<TdxNativeDocument> TdxNativeDocument::Create(TdxPieceTable* APieceTable,
                                                     TdxInnerRichEditDocumentServer* AServer) {
  IntfPtr<TdxNativeDocument> result(new TdxNativeDocument(APieceTable, AServer));
  result->AfterConstruction();
  result->UnitsChanged();
  return result;
}

void TdxNativeDocument::CreateApiObjects() {
  // The base collections come first, then those a main document has in addition: sections,
  // numbering lists, variables, styles and default properties. FSections stays empty until
  // InitializeCore.
  TdxNativeSubDocument::CreateApiObjects();
  FSections = RefPtr<TdxNativeSectionCollection>(new TdxNativeSectionCollection());
  FAbstractNumberingLists = RefPtr<TdxNativeAbstractNumberingListCollection>(
      new TdxNativeAbstractNumberingListCollection(this));
  FNumberingLists =
      RefPtr<TdxNativeNumberingListCollection>(new TdxNativeNumberingListCollection(this));
  FVariables =
      RefPtr<TdxNativeDocumentVariableCollection>(new TdxNativeDocumentVariableCollection(this));
  TdxDocumentModel* model = DocumentModel();
  FCharacterStyles =
      IntfPtr<IdxRichEditCharacterStyleCollection>(new TdxNativeCharacterStyleCollection(this));
  FParagraphStyles =
      IntfPtr<IdxRichEditParagraphStyleCollection>(new TdxNativeParagraphStyleCollection(this));
  FTableStyles = IntfPtr<IdxRichEditTableStyleCollection>(new TdxNativeTableStyleCollection(this));
  // A load frees the model's defaults with its styles.
  const TdxNativeValidity defaults(FStylesValid, sdxRichEditExceptionUseInvalidDocument);
  // The defaults are bound to the current FStylesValid flag. Once ReleaseApiObjects clears it, a
  // properties object kept by a caller raises instead of reading defaults the model has freed.
  FDefaultParagraphProperties = TdxNativeProperties::GetDefaultParagraphProperties(
      this, model->DefaultParagraphProperties(), defaults);
  FDefaultCharacterProperties = TdxNativeProperties::GetDefaultCharacterProperties(
      model->DefaultCharacterProperties(), defaults);
  FDefaultTableProperties = TdxNativeProperties::GetDefaultTableProperties(
      this, model->DefaultTableProperties(), defaults);
}

void TdxNativeDocument::ReleaseApiObjects() {
  // The active header's or text box's sub-document may hold a piece table
  // the new content frees.
  if (FActiveSubDocument) {
    // Finalized before the reference goes, because a caller or a position may still hold the
    // object and must find it invalid.
    FActiveSubDocument->Finalize();
    FActiveSubDocument.Reset();
  }
  FSelections.Reset();
  FVariables.Reset();
  FParagraphStyles.Reset();
  FDefaultTableProperties.Reset();
  FDefaultParagraphProperties.Reset();
  FDefaultCharacterProperties.Reset();
  FCharacterStyles.Reset();
  FTableStyles.Reset();
  *FStylesValid = false;
  // A new flag instead of setting the old one back to true: objects sharing the old one go on
  // reading false, while those made by the next CreateApiObjects share the new one.
  FStylesValid = std::make_shared<bool>(true);
  if (FSections)
    FSections->Invalidate();
  FSections.Reset();
  if (FNumberingLists)
    FNumberingLists->Invalidate();
  FNumberingLists.Reset();
  if (FAbstractNumberingLists)
    FAbstractNumberingLists->Invalidate();
  FAbstractNumberingLists.Reset();
  // The base part is released last, the reverse of the order in CreateApiObjects.
  TdxNativeSubDocument::ReleaseApiObjects();
}

// Fills the section list in the model's order after the base lists, so that a list index equals
// the model's section index, as the section handlers and GetSection assume.
void TdxNativeDocument::InitializeCore() {
  TdxNativeSubDocument::InitializeCore();
  TdxSectionCollection* sections = DocumentModel()->Sections();
  FSections->Invalidate();
  for (int32_t i = 0; i < sections->Count(); ++i)
    FSections->Add(new TdxNativeSection(this, sections->GetItem(i)));
}

// Sections belong to the model as a whole, so unlike the paragraph and field handlers this one has
// no piece table to compare.
void TdxNativeDocument::OnSectionInserted(void*, TdxSectionEventArgs& AArgs) {
  if (!FSections)
    return;
  const int32_t index = AArgs.SectionIndex();
  IntfPtr<IdxRichEditSection> section(
      new TdxNativeSection(this, DocumentModel()->Sections()->GetItem(index)));
  InsertMirrored(FSections.Get(), index, section.Get());
}

// The API section is invalidated before it leaves the list; RemoveMirrored copes with a list
// already released.
void TdxNativeDocument::OnSectionRemoved(void*, TdxSectionEventArgs& AArgs) {
  RemoveMirrored<TdxNativeSection>(FSections.Get(), AArgs.SectionIndex());
}

IntfPtr<IdxRichEditAbstractNumberingListCollection> TdxNativeDocument::AbstractNumberingLists() {
  CheckValid();
  return IntfPtr<IdxRichEditAbstractNumberingListCollection>(FAbstractNumberingLists.Get());
}

IntfPtr<IdxRichEditNumberingListCollection> TdxNativeDocument::NumberingLists() {
  CheckValid();
  return IntfPtr<IdxRichEditNumberingListCollection>(FNumberingLists.Get());
}

IntfPtr<IdxRichEditDocumentVariableCollection> TdxNativeDocument::Variables() {
  CheckValid();
  return IntfPtr<IdxRichEditDocumentVariableCollection>(FVariables.Get());
}

IntfPtr<IdxRichEditSectionCollection> TdxNativeDocument::Sections() {
  CheckValid();
  return IntfPtr<IdxRichEditSectionCollection>(FSections.Get());
}

// Splits a section at the position and returns the API object for it. An insertion returns the
// section at the index found beforehand, an append the last one.
IntfPtr<IdxRichEditSection> TdxNativeDocument::InsertSectionCore(int32_t ALogPosition,
                                                                 bool AAppend) {
  TdxDocumentModel* model = DocumentModel();
  // Looked up before the insertion, as the new section changes what the same position belongs to.
  // The index itself stays good: splitting section 1 of two leaves 1 as the first half and makes
  // the second half 2.
  const int32_t index = model->FindSectionIndex(ALogPosition, true);
  {
    // The block ends the update before FSections is read below. By then OnSectionInserted has put
    // the new section into the list.
    TdxModelUpdateScope update(model);
    model->InsertSection(ALogPosition, false);
  }
  if (AAppend && FSections->Count() > 0)
    return FSections->GetItem(FSections->Count() - 1);
  return index < 0 ? nullptr : FSections->GetItem(index);
}

// The position after the final mark is accepted and brought back to the mark before the model is
// asked.
IntfPtr<IdxRichEditSection>
TdxNativeDocument::InsertSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  TdxNativeDocumentPosition* position = CheckDocumentPosition(APos.Get());
  return InsertSectionCore(NormalizeLogPosition(position->LogPosition()), false);
}

// Takes the end of the whole range and clamps it to the final mark, then asks for the last section
// instead of the one that was split.
IntfPtr<IdxRichEditSection> TdxNativeDocument::AppendSection() {
  CheckValid();
  return InsertSectionCore(NormalizeLogPosition(Range()->End()->LogPosition()), true);
}

// The section a position belongs to, or null if the model finds none. A position in a header or
// footer is accepted too, although its piece table is not this document's.
IntfPtr<IdxRichEditSection>
TdxNativeDocument::GetSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  CheckValid();
  TdxNativeDocumentPosition* native = NativeObjectOf<TdxNativeDocumentPosition>(APos);
  int32_t index = -1;
  TdxCustomPieceTable* pieceTable = native ? native->Position().PieceTable() : nullptr;
  // Header and footer positions are tested first, since CheckDocumentPosition would refuse them
  // for their piece table. They are resolved through the section that owns the header or footer,
  // not by their number, which counts within that header or footer.
  if (pieceTable && pieceTable != PieceTable() && pieceTable->ContentType()->IsHeaderFooter()) {
    TdxSection* owner =
        static_cast<TdxSectionHeaderFooterBase*>(pieceTable->ContentType())->GetSection();
    index = owner ? owner->IndexInModel() : -1;
  } else {
    TdxNativeDocumentPosition* position = CheckDocumentPosition(APos.Get());
    index = DocumentModel()->FindSectionIndex(position->LogPosition(), false);
  }
  // The index comes from the model and the item from the mirrored list, so it is held against the
  // list's own count before use.
  return index < 0 || index >= FSections->Count() ? nullptr : FSections->GetItem(index);
}

// Adds the handlers a main document needs on top of the base ones. For the main piece table the
// base does not listen for replaced content, so OnDocumentReplaced alone answers it.
void TdxNativeDocument::SubscribeInternalAPIEventsCore() {
  TdxNativeSubDocument::SubscribeInternalAPIEventsCore();
  DocumentModel()->InnerDocumentCleared().Add(this, &TdxNativeDocument::OnDocumentReplaced);
  if (TdxInternalAPI* api = InternalAPI()) {
    api->DocumentReplaced().Add(this, &TdxNativeDocument::OnDocumentReplaced);
    api->SectionInserted().Add(this, &TdxNativeDocument::OnSectionInserted);
    api->SectionRemoved().Add(this, &TdxNativeDocument::OnSectionRemoved);
  }
}

// Takes off what SubscribeInternalAPIEventsCore added, base part first. A handler added there
// needs its removal here.
void TdxNativeDocument::UnsubscribeInternalAPIEventsCore() {
  TdxNativeSubDocument::UnsubscribeInternalAPIEventsCore();
  DocumentModel()->InnerDocumentCleared().Remove(this, &TdxNativeDocument::OnDocumentReplaced);
  if (TdxInternalAPI* api = InternalAPI()) {
    api->DocumentReplaced().Remove(this, &TdxNativeDocument::OnDocumentReplaced);
    api->SectionInserted().Remove(this, &TdxNativeDocument::OnSectionInserted);
    api->SectionRemoved().Remove(this, &TdxNativeDocument::OnSectionRemoved);
  }
}

// Serves both the cleared and the replaced event, so one load may bring it here more than once;
// each time it rebuilds from what the model holds at that moment.
void TdxNativeDocument::OnDocumentReplaced(void*, TdxEventArgs&) {
  Reinitialize();
}

// Starts the same object afresh on new content, so a caller's document reference survives a load
// while the paragraphs, sections and positions taken from it do not. The steps depend on their
// order: the old objects are let go before new ones are created, and the lists are filled last.
void TdxNativeDocument::Reinitialize() {
  Finalize();
  ReleaseApiObjects();
  // Positions of the old content are stale from now on.
  NextGeneration();
  // Comes after the release, which has put a new validity flag in place for the default properties
  // created here.
  CreateApiObjects();
  Initialize();
}

// ---- Content of the whole document --------------------------------------------------

String TdxNativeDocument::Text() {
  CheckValid();
  return InternalAPI()->Text();
}

// Replaces the content of the whole document, not a range; the same holds for the RTF, Open XML
// and Doc setters. InsertText and Replace change part of it.
void TdxNativeDocument::SetText(const String& AValue) {
  CheckValid();
  InternalAPI()->SetText(AValue);
}

String TdxNativeDocument::RtfText() {
  CheckValid();
  return InternalAPI()->RtfText();
}

void TdxNativeDocument::SetRtfText(const String& AValue) {
  CheckValid();
  InternalAPI()->SetRtfText(AValue);
}

std::vector<uint8_t> TdxNativeDocument::OpenXmlBytes() {
  CheckValid();
  return InternalAPI()->OpenXmlBytes();
}

void TdxNativeDocument::SetOpenXmlBytes(const std::vector<uint8_t>& AValue) {
  CheckValid();
  InternalAPI()->SetOpenXmlBytes(AValue);
}

namespace {

// The format needs its writer and reader registered.
void CheckFormatRegistered(TdxDocumentModel* AModel, TdxRichEditDocumentFormat AFormat) {
  IntfPtr<IdxDocumentExportManagerService> exporters =
      AModel->GetService<IdxDocumentExportManagerService>();
  // Raises the unsupported-format error when there is no export manager or it has no exporter for
  // the format. DocBytes and SetDocBytes call this first, so that a missing format leaves the
  // document as it was.
  auto* manager = Supports<IdxExportManagerService>(exporters.Get());
  if (!manager || !manager->GetExporter(AFormat))
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUnsupportedFormatException));
}

} // namespace

std::vector<uint8_t> TdxNativeDocument::DocBytes() {
  CheckValid();
  CheckFormatRegistered(DocumentModel(), TdxRichEditDocumentFormat::Doc);
  return InternalAPI()->DocBytes();
}

void TdxNativeDocument::SetDocBytes(const std::vector<uint8_t>& AValue) {
  CheckValid();
  CheckFormatRegistered(DocumentModel(), TdxRichEditDocumentFormat::Doc);
  InternalAPI()->SetDocBytes(AValue);
}

bool TdxNativeDocument::IsEmpty() {
  CheckValid();
  return DocumentModel()->IsEmpty();
}

void TdxNativeDocument::CreateNewDocument() {
  CheckValid();
  InternalAPI()->CreateNewDocument();
}

// Loading is the server's work; this object checks its validity and passes the arguments on, as in
// the overloads below and in SaveDocument. They need a server, which is used without a test.
void TdxNativeDocument::LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) {
  CheckValid();
  Server()->LoadDocument(AFileName, AFormat);
}

void TdxNativeDocument::LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                                     const String& ASourceUri) {
  CheckValid();
  Server()->LoadDocument(AFileName, AFormat, ASourceUri);
}

void TdxNativeDocument::LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  CheckValid();
  Server()->LoadDocument(AStream, AFormat);
}

void TdxNativeDocument::LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                     const String& ASourceUri) {
  CheckValid();
  Server()->LoadDocument(AStream, AFormat, ASourceUri);
}

void TdxNativeDocument::SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) {
  CheckValid();
  // Through a temporary file: a failed write leaves the old file whole.
  Server()->SaveDocument(AFileName, AFormat);
}

void TdxNativeDocument::SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  CheckValid();
  Server()->SaveDocument(AStream, AFormat);
}

// ---- Selection and caret ----------------------------------------------------------------

IntfPtr<TdxNativeSubDocument> TdxNativeDocument::CreateSubDocument(TdxPieceTable* APieceTable) {
  // A text box gets a class of its own. The object is new on each call; ActiveNativeSubDocument is
  // the one that keeps it for reuse.
  return APieceTable->IsTextBox() ? TdxNativeTextBoxSubDocument::Create(APieceTable, Server())
                                  : TdxNativeSubDocument::Create(APieceTable, Server());
}

// The object for the text the user is editing: this document, or a cached one for the active
// header, footer or text box. The pointer returned owns nothing and is good until the active text
// changes or the document is released, so it should be used at once and not stored.
TdxNativeSubDocument* TdxNativeDocument::ActiveNativeSubDocument() {
  CheckValid();
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  if (!active || active == PieceTable())
    return this;
  // The cached object serves as long as it stands for the active piece table and is still valid.
  // Otherwise it is finalized, so that holders of its positions get an error, and a new one takes
  // its place.
  if (!FActiveSubDocument || FActiveSubDocument->PieceTable() != active ||
      !FActiveSubDocument->IsValid()) {
    if (FActiveSubDocument)
      FActiveSubDocument->Finalize();
    // The temporary pointer from CreateSubDocument lives to the end of this statement, by which
    // time the cache has taken its own reference.
    FActiveSubDocument = RefPtr<TdxNativeSubDocument>(CreateSubDocument(active).Get());
  }
  return FActiveSubDocument.Get();
}

IntfPtr<IdxRichEditSubDocument> TdxNativeDocument::ActiveSubDocument() {
  CheckValid();
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  // A comment's text is edited as part of the document.
  if (!active || active == PieceTable() || active->IsComment())
    return IntfPtr<IdxRichEditSubDocument>(this);
  // A new object on each call, apart from the cached one used for selections, so two calls return
  // different objects for the same text. Positions of one are accepted by the other, since they
  // are compared by piece table.
  return IntfPtr<IdxRichEditSubDocument>(CreateSubDocument(active).Get());
}

namespace {

// The server's editor control; nil for a server without one.
IdxRichEditControl* ControlOf(TdxInnerRichEditDocumentServer* AServer) {
  // A document server may run without an editor. The methods for caret commands and clipboard then
  // do nothing instead of raising.
  return AServer ? dynamic_cast<IdxRichEditControl*>(AServer->Owner()) : nullptr;
}

// Runs the command whatever its state says.
void ForceExecute(TdxCommand& ACommand) {
  // The command gets a fresh default state, and ForceExecute skips the question whether the
  // command is enabled, which a menu or key would ask first.
  std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
  ACommand.ForceExecute(state.get());
}

} // namespace

// Moves editing to another text of the same document. Arguments are checked first and raise with
// or without an editor; a valid request without an editor, or for the text already active, has no
// effect.
void TdxNativeDocument::ChangeActiveDocument(const IntfPtr<IdxRichEditSubDocument>& ADocument) {
  CheckValid();
  auto* document = NativeObjectOf<TdxNativeSubDocument>(ADocument);
  if (!document)
    RaiseInvalidArgument(u"ADocument", u"nil");
  document->CheckValid();
  TdxPieceTable* pieceTable = document->PieceTable();
  // Another document's text can never become this one's active text.
  if (document->DocumentModel() != DocumentModel())
    RaiseDocumentRangeError(GetResString(sdxRichEditExceptionDocumentPositionDoesntMatchDocument));
  IdxRichEditControl* control = ControlOf(Server());
  if (!control || pieceTable == DocumentModel()->ActivePieceTable())
    return;
  // A header or footer is reached through its section's nearest page, so it needs a command of its
  // own; the other kinds are activated by their piece table directly. The casts below hold because
  // IsHeader or IsFooter has just been tested.
  if (pieceTable->IsMain() || pieceTable->IsTextBox() || pieceTable->IsComment()) {
    TdxChangeActivePieceTableCommand command(control, pieceTable, nullptr, -1);
    ForceExecute(command);
  } else if (pieceTable->IsHeader()) {
    TdxMakeNearestHeaderActiveCommand command(
        control, static_cast<TdxSectionHeader*>(pieceTable->ContentType()));
    ForceExecute(command);
  } else if (pieceTable->IsFooter()) {
    TdxMakeNearestFooterActiveCommand command(
        control, static_cast<TdxSectionFooter*>(pieceTable->ContentType()));
    ForceExecute(command);
  }
}

// ---- Clipboard -------------------------------------------------------------------------

void TdxNativeDocument::Copy(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // An empty range ends the call before the clipboard is touched, so its earlier content stays.
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      GetSelectionRanges(CheckDocumentRange(ARange.Get()));
  if (!ranges)
    return;
  TdxCopySelectionManager manager(Server());
  manager.CopyDocumentRange(PieceTable(), ranges.get());
}

// Copies before deleting, within one update, as the content is gone afterwards. Delete spares the
// final paragraph mark, so cutting the whole text leaves an empty paragraph.
void TdxNativeDocument::Cut(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckDocumentRange(ARange.Get());
  TdxModelUpdateScope update(DocumentModel());
  Copy(ARange);
  Delete(ARange);
}

// Copies what is selected in the editor, whereas the overload with a range works without an editor
// and leaves the selection alone.
void TdxNativeDocument::Copy() {
  if (IdxRichEditControl* control = ControlOf(Server())) {
    TdxCopySelectionCommand command(control);
    ForceExecute(command);
  }
}

void TdxNativeDocument::Cut() {
  if (IdxRichEditControl* control = ControlOf(Server())) {
    TdxCutSelectionCommand command(control);
    ForceExecute(command);
  }
}

void TdxNativeDocument::Paste() {
  if (IdxRichEditControl* control = ControlOf(Server())) {
    TdxPasteSelectionCommand command(control);
    ForceExecute(command);
  }
}

// Pastes the clipboard content in the given format instead of leaving the choice to the command;
// the format must be set before the command runs.
void TdxNativeDocument::Paste(TdxRichEditDocumentFormat AFormat) {
  if (IdxRichEditControl* control = ControlOf(Server())) {
    TdxPasteSelectionCommand command(control);
    command.SetFormat(AFormat);
    ForceExecute(command);
  }
}

// ---- Protection and encryption ---------------------------------------------------------

bool TdxNativeDocument::IsDocumentProtected() {
  // Reports whether protection is being enforced, as set by Protect and lifted by Unprotect. It is
  // independent of the encryption password below.
  CheckValid();
  return DocumentModel()->ProtectionProperties()->EnforceProtection();
}

void TdxNativeDocument::Protect(const String& APassword) {
  CheckValid();
  DocumentModel()->EnforceDocumentProtection(APassword);
}

// Lifts the protection without asking for the password given to Protect.
void TdxNativeDocument::Unprotect() {
  CheckValid();
  DocumentModel()->ForceRemoveDocumentProtection();
}

void TdxNativeDocument::SetEncryptionPassword(const String& APassword) {
  CheckValid();
  DocumentModel()->GetEncryptionProperties()->SetPassword(APassword);
}

bool TdxNativeDocument::HasEncryptionPassword() {
  CheckValid();
  return DocumentModel()->GetEncryptionProperties()->IsEncrypted();
}

// Created on first use, unlike the other collections, and dropped by ReleaseApiObjects, so the
// next call after a load makes a new one.
IntfPtr<IdxRichEditSelectionCollection> TdxNativeDocument::Selections() {
  CheckValid();
  if (!FSelections)
    FSelections = RefPtr<TdxNativeSelectionCollection>(new TdxNativeSelectionCollection(this));
  return IntfPtr<IdxRichEditSelectionCollection>(FSelections.Get());
}

// The range belongs to the active sub-document, which need not be the main text, so its positions
// are checked against that text later. It runs from the lower to the higher end and does not tell
// on which side the caret is.
IntfPtr<IdxRichEditDocumentRange> TdxNativeDocument::Selection() {
  TdxNativeSubDocument* active = ActiveNativeSubDocument();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t start = selection->NormalizedStart();
  return active->CreateRangeCore(start, selection->NormalizedEnd() - start);
}

// The range is checked against the active text, so one from the main text is refused while a
// header is being edited. The stored ends are passed on in their own order: a range stored from 8
// to 3 selects backwards and leaves the caret at 3.
void TdxNativeDocument::SetSelection(const IntfPtr<IdxRichEditDocumentRange>& AValue) {
  TdxNativeDocumentRange* range = ActiveNativeSubDocument()->CheckDocumentRange(AValue.Get());
  SetSelectionCore(range->StoredStart()->LogPosition(), range->StoredEnd()->LogPosition(), true);
}

// The caret stands at the selection's end as set, not at its normalized end.
IntfPtr<IdxRichEditDocumentPosition> TdxNativeDocument::CaretPosition() {
  TdxNativeSubDocument* active = ActiveNativeSubDocument();
  return active->CreatePositionCore(DocumentModel()->Selection()->End());
}

void TdxNativeDocument::SetCaretPosition(const IntfPtr<IdxRichEditDocumentPosition>& AValue) {
  TdxNativeSubDocument* active = ActiveNativeSubDocument();
  TdxNativeDocumentPosition* position = active->CheckDocumentPosition(AValue.Get());
  // The caret cannot stand behind the final paragraph mark: with the mark at 5, position 6 passes
  // the check and is then lowered to 5. Equal start and end make an empty selection.
  const int32_t logPosition =
      std::min(position->LogPosition(), active->PieceTable()->DocumentEndLogPosition());
  SetSelectionCore(logPosition, logPosition, true);
}

IntfPtr<IdxRichEditCharacterStyleCollection> TdxNativeDocument::CharacterStyles() {
  CheckValid();
  return FCharacterStyles;
}

IntfPtr<IdxRichEditParagraphStyleCollection> TdxNativeDocument::ParagraphStyles() {
  CheckValid();
  return FParagraphStyles;
}

IntfPtr<IdxRichEditTableStyleCollection> TdxNativeDocument::TableStyles() {
  return FTableStyles;
}

IntfPtr<IdxRichEditCharacterPropertiesBase> TdxNativeDocument::DefaultCharacterProperties() {
  CheckValid();
  return FDefaultCharacterProperties;
}

IntfPtr<IdxRichEditParagraphPropertiesBase> TdxNativeDocument::DefaultParagraphProperties() {
  CheckValid();
  return FDefaultParagraphProperties;
}

IntfPtr<IdxRichEditTablePropertiesBase> TdxNativeDocument::DefaultTableProperties() {
  CheckValid();
  return FDefaultTableProperties;
}

// The options come from the server as a bare interface and are queried for the API's options
// interface. The result is null without a server or when the object does not support it.
IntfPtr<IdxRichEditMailMergeOptions> TdxNativeDocument::CreateMailMergeOptions() {
  IntfPtr<IInterface> options = Server() ? Server()->CreateMailMergeOptions() : nullptr;
  return IntfPtr<IdxRichEditMailMergeOptions>(
      dynamic_cast<IdxRichEditMailMergeOptions*>(options.Get()));
}

void TdxNativeDocument::MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(AFileName, AFormat);
}

void TdxNativeDocument::MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(AStream, AFormat);
}

void TdxNativeDocument::MailMerge(IdxRichEditDocument* ATargetDocument) {
  Server()->MailMerge(ATargetDocument);
}

// The API options are translated into the server's internal form first. The translated object is a
// temporary that lives until the whole statement is done, so its raw pointer is good during the
// merge but must not be kept by it.
void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                                  TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(Server()->GetInternalMailMergeOptions(AOptions).get(), AFileName, AFormat);
}

void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                                  TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(Server()->GetInternalMailMergeOptions(AOptions).get(), AStream, AFormat);
}

// Hands the API options over untranslated, which is why null is refused here; the overload without
// options is the one for default settings.
void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions,
                                  IdxRichEditDocument* ATargetDocument) {
  if (!AOptions)
    RaiseInvalidArgument(u"AOptions", u"nil");
  Server()->MailMerge(AOptions, ATargetDocument);
}

// ---- The factory the document server asks -----------------------------------------

namespace {

// Lets the server create and steer the API's documents through interfaces, without depending on
// these classes. The methods taking an interface look up the native object behind it and do
// nothing, or return null, when it is of another class.
class TdxDocumentApiFactory : public IdxDocumentApiFactory {
public:
  IntfPtr<IInterface> CreateNativeDocument(TdxInnerRichEditDocumentServer* AServer) override {
    // The API document is built over the main piece table; objects for headers, footers and text
    // boxes are made on demand by CreateSubDocument.
    IntfPtr<TdxNativeDocument> document =
        TdxNativeDocument::Create(AServer->GetDocumentModel()->MainPieceTable(), AServer);
    return IntfPtr<IInterface>(static_cast<IdxRichEditDocument*>(document.Get()));
  }
  // Tells the document that the server is done with it. Callers may still hold references, so the
  // object is made invalid here, not destroyed.
  void FinalizeNativeDocument(IInterface* ADocument) override {
    if (auto* document = NativeObjectOf<TdxNativeSubDocumentBase>(ADocument))
      document->Finalize();
  }
  void UnitsChanged(IInterface* ADocument) override {
    if (auto* document = NativeObjectOf<TdxNativeSubDocumentBase>(ADocument))
      document->UnitsChanged();
  }
  IntfPtr<IInterface> CreateMailMergeOptions() override {
    return IntfPtr<IInterface>(
        static_cast<IdxRichEditMailMergeOptions*>(new TdxNativeMailMergeOptions()));
  }
  // Null for options that are missing or of another class. The caller owns the object returned.
  std::unique_ptr<IdxMailMergeOptions> GetInternalMailMergeOptions(IInterface* AOptions) override {
    auto* options = NativeObjectOf<TdxNativeMailMergeOptions>(AOptions);
    return options ? options->GetInternalMailMergeOptions() : nullptr;
  }
  TdxDocumentModel* GetDocumentModel(IInterface* ADocument) override {
    auto* document = NativeObjectOf<TdxNativeDocument>(ADocument);
    return document ? document->DocumentModel() : nullptr;
  }
};

} // namespace

// Has to run before a server asks for its API document, since the server reaches these classes
// through the registered factory. It also registers the service for merging records.
void RegisterDocumentApi() {
  // Registered by address, so it must outlive this call: being static, it is built once and
  // repeated calls register the same object. It has no state, so one factory can serve several
  // servers.
  static TdxDocumentApiFactory factory;
  RegisterDocumentApiFactory(&factory);
  RegisterApiMergeRecordsService();
}

} // namespace zendrel
