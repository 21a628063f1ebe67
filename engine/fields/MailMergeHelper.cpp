/*
 * Merges a source document with data records: each record is built as a copy of the source in a
 * record model, has its fields updated there and is appended to the target. Control runs from
 * MailMerge, which prepares target and data set, through ExecuteMailMerge, which opens and closes
 * the run, to the loop in MergeToTarget. The base class fixes the order of the steps, and
 * TdxMailMergeHelper makes the choices that depend on the merge mode. The records of a run share
 * one record model and one styles memo; the emptied model can wait among the source model's
 * services for the next merge.
 */
#include "engine/fields/MailMergeHelper.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/DocumentVariableForwarder.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/TableStyle.h"
#include "engine/uri/UriStreamService.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/DataSet.h"

namespace zendrel {

namespace {

// A null model gives an empty pointer, so the service getters below can be called without a model.
template <class T>
IntfPtr<T> ServiceOf(TdxDocumentModel* AModel) {
  return AModel ? AModel->GetService<T>() : IntfPtr<T>();
}

// The old service is removed before the new one is added, so one service at a time is registered
// under the id. A null AService only removes, which is how KeepRecordModelForNextMerge strips the
// record model.
void ReplaceService(TdxDocumentModel* AModel, const Guid& AType, IInterface* AService) {
  if (AModel->GetService(AType))
    AModel->RemoveService(AType);
  if (AService)
    AModel->AddService(AType, AService);
}

// The model a merge from a letter built its records in, emptied, kept among
// the letter's services for the letter's next merge: making a model and
// freeing it again cost more than the records of a short merge. It goes
// with the letter.
class IdxKeptRecordModel : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5B0E7C21-9F4A-4D83-B6E2-3A71C8D94F05}");
  // Returned by reference so that the model can be moved out and back in while the holder itself
  // stays registered.
  virtual std::unique_ptr<TdxDocumentModel>& Model() = 0;
};

class TdxKeptRecordModel : public InterfacedObject, public IdxKeptRecordModel {
public:
  std::unique_ptr<TdxDocumentModel>& Model() override { return FModel; }

private:
  std::unique_ptr<TdxDocumentModel> FModel;
};

// Taking the model leaves the holder empty. A second merge from the same source that starts while
// the first is running therefore gets null and makes a model of its own.
std::unique_ptr<TdxDocumentModel> TakeKeptRecordModel(TdxDocumentModel* ASourceModel) {
  IntfPtr<IdxKeptRecordModel> kept = ServiceOf<IdxKeptRecordModel>(ASourceModel);
  return kept ? std::move(kept->Model()) : nullptr;
}

void KeepRecordModel(TdxDocumentModel* ASourceModel, std::unique_ptr<TdxDocumentModel> AModel) {
  IntfPtr<IdxKeptRecordModel> kept = ServiceOf<IdxKeptRecordModel>(ASourceModel);
  // The holder is registered once, on the first merge that keeps a model; later merges put their
  // model into the same holder, and a model still in it is freed by the assignment.
  if (!kept) {
    kept = IntfPtr<IdxKeptRecordModel>(new TdxKeptRecordModel);
    ASourceModel->AddService(IdxKeptRecordModel::IID, kept.Get());
  }
  kept->Model() = std::move(AModel);
}

} // namespace

// ---- TdxMailMergeHelperBase ---------------------------------------------------

TdxMailMergeHelperBase::TdxMailMergeHelperBase(
    IdxInnerRichEditDocumentServerOwner* ADocumentServerOwner, TdxDocumentModel* ASourceModel,
    IdxMailMergeOptions* AOptions, IdxProgressIndicationService* AProgressIndication)
    : FDocumentServerOwner(ADocumentServerOwner), FOptions(AOptions), FSourceModel(ASourceModel),
      FProgressIndication(AProgressIndication) {
  // MailMerge passes null here, so its runs report through an indication built over the source
  // model's services.
  if (!FProgressIndication)
    FProgressIndication = IntfPtr<IdxProgressIndicationService>(
        new TdxProgressIndication(static_cast<IdxServiceProvider*>(ASourceModel)));
}

TdxMailMergeHelperBase::~TdxMailMergeHelperBase() = default;

IntfPtr<IdxMailMergeDataService>
TdxMailMergeHelperBase::GetMailMergeDataService(TdxDocumentModel* AModel) {
  return ServiceOf<IdxMailMergeDataService>(AModel);
}

IntfPtr<IdxFieldCalculatorService>
TdxMailMergeHelperBase::GetFieldCalculatorService(TdxDocumentModel* AModel) {
  return ServiceOf<IdxFieldCalculatorService>(AModel);
}

IntfPtr<IdxUriStreamService> TdxMailMergeHelperBase::GetUriStreamService(TdxDocumentModel* AModel) {
  return ServiceOf<IdxUriStreamService>(AModel);
}

// The run's data service is registered under two ids, this one and the one in
// ReplaceMailMergeDataService, so that a lookup by either id reaches the same object and the same
// current record.
void TdxMailMergeHelperBase::ReplaceFieldDataService(TdxDocumentModel* AModel,
                                                     IdxMailMergeDataService* AService) {
  ReplaceService(AModel, IdxFieldDataService::IID, static_cast<IdxFieldDataService*>(AService));
}

void TdxMailMergeHelperBase::ReplaceMailMergeDataService(TdxDocumentModel* AModel,
                                                         IdxMailMergeDataService* AService) {
  ReplaceService(AModel, IdxMailMergeDataService::IID, AService);
}

void TdxMailMergeHelperBase::ReplaceFieldCalculatorService(TdxDocumentModel* AModel,
                                                           IdxFieldCalculatorService* AService) {
  ReplaceService(AModel, IdxFieldCalculatorService::IID, AService);
}

void TdxMailMergeHelperBase::ReplaceUriStreamService(TdxDocumentModel* AModel,
                                                     IdxUriStreamService* AService) {
  ReplaceService(AModel, IdxUriStreamService::IID, AService);
}

void TdxMailMergeHelperBase::ExecuteMailMerge(TdxDocumentModel* ATargetModel) {
  IntfPtr<IdxMailMergeDataService> service = GetMailMergeDataService(GetSourceModel());
  // A service in bound mode can do without a data source in the options; otherwise the options
  // must name one. With neither, the merge ends quietly and no started or finished event is
  // raised.
  if (!service || (!service->BoundMode() && !GetOptions()->DataSource()))
    return;
  IntfPtr<IdxMailMergeDataService> runService = service->StartMailMerge(GetOptions());
  if (!runService)
    return;
  // Placed right after the run was opened, so the run is closed on every way out of here, an
  // exception included.
  ScopeClose end([&] { runService->EndMailMerge(runService.Get()); });
  MergeToTarget(ATargetModel, runService.Get());
}

void TdxMailMergeHelperBase::MergeToTarget(TdxDocumentModel* ATargetModel,
                                           IdxMailMergeDataService* ARunService) {
  TdxDocumentModel* source = GetSourceModel();
  // Settings, default properties and default styles go over before the first record, because
  // CopyPieceTable inserts content with the destination's styles. Copied later, they would come
  // after content that already relies on them.
  ATargetModel->DocumentSettings()->CopyFrom(source->DocumentSettings()->Info());
  TdxDocumentModelCopyCommand::ReplaceDefaultProperties(ATargetModel, source);
  TdxDocumentModelCopyCommand::ReplaceDefaultStyles(ATargetModel, source);
  if (GetOptions()->CopyTemplateStyles())
    CopyTemplateStylesToTarget(ATargetModel, source);
  // A handler that refuses ends the merge here. The target keeps the settings and styles copied
  // above but gets no content, and the finished event is not raised.
  if (!RaiseMailMergeStarted(ARunService, ATargetModel))
    return;
  // Must follow the started event, since TdxMailMergeHelper takes the description from that
  // event's arguments.
  FProgressIndication->Begin(GetOperationDescription(), 0, ARunService->RecordCount(), 0);
  {
    // Runs on failure as well. After a normal end the record model may already have moved to the
    // source's services, and the reset then has nothing to free.
    ScopeClose endProgress([this] {
      FRecordModel.reset();
      FHeldStyles.reset();
      FProgressIndication->End();
    });
    IntfPtr<IdxFieldCalculatorService> calculator = GetFieldCalculatorService(source);
    IntfPtr<IdxUriStreamService> uriStreams = GetUriStreamService(source);
    bool first = true;
    // The first record is merged before any move, so the run service has to stand on it when
    // StartMailMerge returns. A false from MergeRecord ends the whole merge; it does not skip to
    // the next record. With 3 records the body merges three times and moves on twice, and the
    // third request to move ends the loop.
    while (MergeRecord(ATargetModel, ARunService, calculator.Get(), uriStreams.Get(), first)) {
      first = false;
      if (!ARunService->MoveNextRecord())
        break;
      FProgressIndication->SetProgress(ARunService->ActiveRecord());
    }
    KeepRecordModelForNextMerge();
    ATargetModel->MainPieceTable()->FixLastParagraph();
    // The selection is collapsed to the start of the document, wherever the insertions left it.
    ATargetModel->Selection()->SetStart(0);
    ATargetModel->Selection()->SetEnd(0);
  }
  // Raised once the progress is closed, also when a record handler stopped the loop early; an
  // exception bypasses it.
  RaiseMailMergeFinished(ARunService, ATargetModel);
}

bool TdxMailMergeHelperBase::MergeRecord(TdxDocumentModel* ATargetModel,
                                         IdxMailMergeDataService* ARunService,
                                         IdxFieldCalculatorService* ACalculatorService,
                                         IdxUriStreamService* AUriStreamService,
                                         bool AIsFirstRecord) {
  TdxDocumentModel* source = GetSourceModel();
  // One model serves every record: building a model cost more than the
  // content of a short record, and the set-content bracket below empties it.
  if (!FRecordModel) {
    FRecordModel = TakeKeptRecordModel(source);
    if (!FRecordModel) {
      FRecordModel = ATargetModel->CreateNew();
      // A new model is as empty as a cleared one: the first record's
      // set-content bracket need not empty it again.
      TakeNextContentAsCleared(*FRecordModel);
      // A kept model still has both flags from the merge that made it, so they are set on a new
      // one only.
      FRecordModel->SetModelForExport(true);
      FRecordModel->SetIntermediateModel(true);
    }
    // Copied for a kept model too, since the source's options may have changed since the merge
    // that left it.
    FRecordModel->FieldOptions()->CopyFrom(source->FieldOptions());
  }
  TdxDocumentModel* record = FRecordModel.get();
  TdxDocumentVariableForwarder forwarder(ATargetModel);
  forwarder.Attach(record);
  // Declared after the forwarder, so it runs before the forwarder is destroyed. The record model
  // outlives this call and would otherwise stay attached to a forwarder that is gone.
  ScopeClose detach([&] { forwarder.Detach(record); });
  {
    record->BeginSetContent();
    // The inner block closes this bracket before AppendRecord runs, so the record events and the
    // field update work on a model whose content is complete.
    ScopeClose endSetContent([&] {
      record->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
    });
    TdxPieceTable* sourceMain = source->MainPieceTable();
    const int32_t start = sourceMain->DocumentStartLogPosition();
    // The end position is itself part of the copy, hence the + 1: a start of 0 and an end of 9
    // copy 10 positions.
    TdxDocumentModelCopyOptions options(start, sourceMain->DocumentEndLogPosition() - start + 1);
    options.SetCopyDocumentVariables(true);
    // Made with the first record and handed to the copy of every later one; it is dropped when the
    // run ends.
    if (!FHeldStyles)
      FHeldStyles = std::make_unique<TdxHeldStylesMemo>();
    options.SetHeldStylesMemo(FHeldStyles.get());
    std::unique_ptr<TdxDocumentModelCopyCommand> command =
        source->CreateDocumentModelCopyCommand(sourceMain, record, &options);
    command->SetFixLastParagraph(ShouldFixRecordLastParagraph(sourceMain));
    // The services that supply this record's data are registered only after the copy. Fields wait
    // for UpdateRecordFields, which runs after the record-started event.
    command->SetSuppressFieldsUpdate(true);
    command->Execute();
    // ExecuteMailMerge tested the source model's service; this tests the one opened for the run,
    // which must be bound whatever the first one was.
    if (!ARunService->BoundMode())
      RaiseInternalError();
    record->DocumentSaveOptions()->SetCurrentFileName(
        source->DocumentSaveOptions()->CurrentFileName());
    RegisterRecordServices(record, ARunService, ACalculatorService, AUriStreamService);
  }
  // A record whose building failed never reaches the target: the error
  // above leaves before this, with the set-content bracket closed.
  return AppendRecord(ATargetModel, record, ARunService, AIsFirstRecord);
}

// Called only after the loop has ended normally. After an exception the model may be half built,
// and the cleanup in MergeToTarget frees it instead of keeping it.
void TdxMailMergeHelperBase::KeepRecordModelForNextMerge() {
  TdxDocumentModel* source = GetSourceModel();
  // A handler of the record events was handed the record model and may
  // have changed it or held on to it: the next merge makes its own.
  if (!FRecordModel || !source->MailMergeRecordStarted().Empty() ||
      !source->MailMergeRecordFinished().Empty())
    return;
  TdxDocumentModel* record = FRecordModel.get();
  // The services of this run go with it; the content goes now rather than
  // with the next merge's first record, which then takes the model as it
  // is, as it takes a new one.
  ReplaceFieldDataService(record, nullptr);
  ReplaceMailMergeDataService(record, nullptr);
  ReplaceFieldCalculatorService(record, nullptr);
  ReplaceUriStreamService(record, nullptr);
  // The history first: its items may point at what the clearing frees.
  record->History()->Clear();
  record->ClearDocument();
  TakeNextContentAsCleared(*record);
  // The move leaves FRecordModel null, so the cleanup in MergeToTarget does not free the model
  // just handed over.
  KeepRecordModel(source, std::move(FRecordModel));
}

void TdxMailMergeHelperBase::RegisterRecordServices(TdxDocumentModel* ARecordModel,
                                                    IdxMailMergeDataService* ARunService,
                                                    IdxFieldCalculatorService* ACalculatorService,
                                                    IdxUriStreamService* AUriStreamService) {
  ReplaceFieldDataService(ARecordModel, ARunService);
  ReplaceMailMergeDataService(ARecordModel, ARunService);
  ReplaceFieldCalculatorService(ARecordModel, ACalculatorService);
  ReplaceUriStreamService(ARecordModel, AUriStreamService);
}

// The order matters to the handlers: the started event shows the record before its fields are
// updated, the finished event shows it after. A refusal from either returns false before anything
// is inserted, so the target never holds part of a refused record.
bool TdxMailMergeHelperBase::AppendRecord(TdxDocumentModel* ATargetModel,
                                          TdxDocumentModel* ARecordModel,
                                          IdxMailMergeDataService* ARunService,
                                          bool AIsFirstRecord) {
  BeforeAppendRecord(ARecordModel, ARunService);
  if (!RaiseMailMergeRecordStarted(ARunService, ATargetModel, ARecordModel))
    return false;
  ARecordModel->MailMergeOptions()->SetCustomSeparators(
      GetSourceModel()->MailMergeOptions()->CustomSeparators());
  UpdateRecordFields(ARecordModel, ARunService);
  if (!RaiseMailMergeRecordFinished(ARunService, ATargetModel, ARecordModel))
    return false;
  InsertRecordContent(ATargetModel, ARecordModel, ARunService, AIsFirstRecord);
  return true;
}

void TdxMailMergeHelperBase::InsertRecordContent(TdxDocumentModel* ATargetModel,
                                                 TdxDocumentModel* ARecordModel,
                                                 IdxMailMergeDataService* ARunService,
                                                 bool AIsFirstRecord) {
  // The separator comes first because it may open a new section. The content then goes to the end
  // of the target, and the headers and footers go to its last section, which is the one just
  // opened.
  InsertRecordSeparator(ATargetModel, AIsFirstRecord, ARunService);
  CopyPieceTable(ARecordModel->MainPieceTable(), ATargetModel->MainPieceTable());
  UpdateHeadersFooters(ARecordModel, ATargetModel);
}

void TdxMailMergeHelperBase::UpdateRecordFields(TdxDocumentModel* ARecordModel,
                                                IdxMailMergeDataService*) {
  UpdateFieldsInBatch(ARecordModel);
}

// The bracket gathers the changes in all the piece tables into one model update instead of one for
// each field.
void TdxMailMergeHelperBase::UpdateFieldsInBatch(TdxDocumentModel* AModel) {
  AModel->BeginUpdate();
  ScopeClose endUpdate([AModel] { AModel->EndUpdate(); });
  UpdateAllPieceTableFields(AModel);
}

void TdxMailMergeHelperBase::UpdateAllPieceTableFields(TdxDocumentModel* AModel) {
  for (TdxCustomPieceTable* pieceTable : AModel->GetPieceTables(false))
    UpdatePieceTableFields(static_cast<TdxPieceTable*>(pieceTable));
}

void TdxMailMergeHelperBase::UpdatePieceTableFields(TdxPieceTable* APieceTable) {
  // Every field is prepared before any is updated: the update's own prepare
  // pass takes each outermost field after the fields nested in it, which is
  // the collection's order, before it updates the first. A pass of our own
  // before it would prepare each field twice over the same content (a table
  // of contents built twice) for the same result.
  TdxMailMergeFieldUpdater updater(APieceTable);
  updater.UpdateFields(TdxUpdateFieldOperationType::Normal);
}

void TdxMailMergeHelperBase::UpdateHeadersFooters(TdxDocumentModel* ARecordModel,
                                                  TdxDocumentModel* ATargetModel) {
  // Both last sections are meant: in the target that is the section the record has just been
  // inserted into. When the options link headers and footers to the previous section, no copies
  // are made.
  if (ShouldCopyHeadersFooters() && !GetOptions()->HeaderFooterLinkToPrevious())
    UpdateSectionHeadersFooters(ARecordModel->Sections()->Last(), ATargetModel->Sections()->Last());
}

// The end of the given piece table, so records follow one another in the main text; headers and
// footers, copied by the same CopyPieceTable, are filled the same way.
TdxDocumentModelPosition
TdxMailMergeHelperBase::GetInsertPosition(TdxPieceTable* ATargetPieceTable) {
  return TdxDocumentModelPosition::FromDocumentEnd(ATargetPieceTable);
}

// The record events are raised on the source model, where KeepRecordModelForNextMerge also looks
// for handlers; the arguments carry the target and the record model. The result says whether the
// merge goes on.
bool TdxMailMergeHelperBase::RaiseMailMergeRecordStarted(IdxMailMergeDataService*,
                                                         TdxDocumentModel* ATargetModel,
                                                         TdxDocumentModel* ARecordModel) {
  TdxMailMergeRecordStartedEventArgs args(FDocumentServerOwner.Get(), ATargetModel, ARecordModel);
  return GetSourceModel()->RaiseMailMergeRecordStarted(args);
}

bool TdxMailMergeHelperBase::RaiseMailMergeRecordFinished(IdxMailMergeDataService*,
                                                          TdxDocumentModel* ATargetModel,
                                                          TdxDocumentModel* ARecordModel) {
  TdxMailMergeRecordFinishedEventArgs args(FDocumentServerOwner.Get(), ATargetModel, ARecordModel);
  return GetSourceModel()->RaiseMailMergeRecordFinished(args);
}

void TdxMailMergeHelperBase::RaiseMailMergeFinished(IdxMailMergeDataService*,
                                                    TdxDocumentModel* ATargetModel) {
  TdxMailMergeFinishedEventArgs args(FDocumentServerOwner.Get(), ATargetModel);
  GetSourceModel()->RaiseMailMergeFinished(args);
}

void TdxMailMergeHelperBase::CopyTemplateStylesToTarget(TdxDocumentModel* ATargetModel,
                                                        TdxDocumentModel* ASourceModel) {
  TdxDocumentCapabilitiesOptions* capabilities = ATargetModel->DocumentCapabilities();
  // Each kind of style is copied only where the target's capabilities allow that kind. The loops
  // take the source's whole collections, whether or not the text uses a style.
  if (capabilities->CharacterStyleAllowed())
    for (int32_t i = 0; i < ASourceModel->CharacterStyles()->Count(); ++i)
      ASourceModel->CharacterStyles()->GetItem(i)->Copy(ATargetModel);
  if (capabilities->ParagraphStyleAllowed())
    for (int32_t i = 0; i < ASourceModel->ParagraphStyles()->Count(); ++i)
      ASourceModel->ParagraphStyles()->GetItem(i)->Copy(ATargetModel);
  if (capabilities->TableStyleAllowed())
    for (int32_t i = 0; i < ASourceModel->TableStyles()->Count(); ++i)
      ASourceModel->TableStyles()->GetItem(i)->Copy(ATargetModel);
}

void TdxMailMergeHelperBase::CopyPieceTable(TdxPieceTable* ASourcePieceTable,
                                            TdxPieceTable* ATargetPieceTable) {
  TdxDocumentModelCopyManager manager(ASourcePieceTable, ATargetPieceTable,
                                      TdxParagraphNumerationCopyOptions::CopyAlways,
                                      TdxFormattingCopyOptions::UseDestinationStyles);
  manager.TargetPosition() = GetInsertPosition(ATargetPieceTable);
  std::unique_ptr<TdxCopySectionOperation> operation =
      static_cast<TdxDocumentModel*>(ASourcePieceTable->DocumentModel())
          ->CreateCopySectionOperation(&manager);
  operation->SetFixLastParagraph(true);
  const int32_t start = ASourcePieceTable->DocumentStartLogPosition();
  operation->Execute(start, ASourcePieceTable->DocumentEndLogPosition() - start + 1, false);
  // Reaches the last section through the models that own the piece tables, so the section
  // properties are brought over whichever piece table was copied.
  CopyLastSectionProperties(static_cast<TdxDocumentModel*>(ATargetPieceTable->DocumentModel()),
                            static_cast<TdxDocumentModel*>(ASourcePieceTable->DocumentModel()));
}

void TdxMailMergeHelperBase::CopyLastSectionProperties(TdxDocumentModel* ATargetModel,
                                                       TdxDocumentModel* ASourceModel) {
  ATargetModel->Sections()->Last()->CopyFromCore(ASourceModel->Sections()->Last());
}

void TdxMailMergeHelperBase::UpdateSectionHeadersFooters(TdxSection* ASourceSection,
                                                         TdxSection* ATargetSection) {
  using T = TdxRichEditHeaderFooterType;
  auto copy = [this](TdxSectionHeadersFootersBase* ASource, TdxSectionHeadersFootersBase* ATarget,
                     T AType) {
    TdxSectionHeaderFooterBase* from = ASource->GetObjectCore(AType);
    // A type the source section lacks is passed over, and the target gets no empty header or
    // footer for it.
    if (!from)
      return;
    // Add has to come before the lookup, which fetches the target's object of this type so that
    // its piece table can be filled.
    ATarget->Add(AType);
    TdxSectionHeaderFooterBase* to = ATarget->GetObjectCore(AType);
    CopyPieceTable(static_cast<TdxPieceTable*>(from->PieceTable()),
                   static_cast<TdxPieceTable*>(to->PieceTable()));
  };
  for (T type : {T::Odd, T::Even, T::First})
    copy(ASourceSection->Headers(), ATargetSection->Headers(), type);
  for (T type : {T::Odd, T::Even, T::First})
    copy(ASourceSection->Footers(), ATargetSection->Footers(), type);
}

// ---- TdxMailMergeHelper -------------------------------------------------------

TdxMailMergeHelper::~TdxMailMergeHelper() = default;

String TdxMailMergeHelper::GetOperationDescription() {
  // Empty until RaiseMailMergeStarted has stored the arguments.
  return FStartedArgs ? FStartedArgs->OperationDescription() : String();
}

void TdxMailMergeHelper::InsertRecordSeparator(TdxDocumentModel* ATargetModel, bool AIsFirstRecord,
                                               IdxMailMergeDataService*) {
  // The first record uses the section the target already has. Three records therefore get two
  // separators, before the second and the third; in the other merge modes nothing is inserted
  // between records.
  if (GetOptions()->MergeMode() != TdxRichEditMergeMode::NewSection || AIsFirstRecord)
    return;
  ATargetModel->Sections()->Last()->GeneralSettings()->SetStartType(
      TdxRichEditSectionStartType::NextPage);
  ATargetModel->InsertSection(ATargetModel->MainPieceTable()->DocumentEndLogPosition(), true);
}

bool TdxMailMergeHelper::ShouldCopyHeadersFooters() {
  // Only this mode opens a section for each record. In the others, copies made for successive
  // records could be added one after another to the same section's headers and footers.
  return GetOptions()->MergeMode() == TdxRichEditMergeMode::NewSection;
}

bool TdxMailMergeHelper::RaiseMailMergeStarted(IdxMailMergeDataService*,
                                               TdxDocumentModel* ATargetModel) {
  // Kept in a member rather than a local, because the operation description is read from it after
  // the handlers have returned.
  FStartedArgs =
      std::make_unique<TdxMailMergeStartedEventArgs>(DocumentServerOwner(), ATargetModel);
  return GetSourceModel()->RaiseMailMergeStarted(*FStartedArgs);
}

bool TdxMailMergeHelper::ShouldFixRecordLastParagraph(TdxPieceTable* APieceTable) {
  if (GetOptions()->MergeMode() != TdxRichEditMergeMode::JoinTables)
    return false;
  const int32_t count = APieceTable->Paragraphs()->Count();
  // True when the text ends with a table and the empty paragraph after it, a paragraph that would
  // otherwise stand between the tables of two records. A table of 4 one-paragraph cells plus that
  // paragraph counts 5: item 4 is empty and item 3 is in a cell. The count test comes first, so
  // that count - 2 is never negative.
  return count > 1 && APieceTable->Paragraphs()->GetItem(count - 1)->IsEmpty() &&
         APieceTable->Paragraphs()->GetItem(count - 2)->IsInCell();
}

void TdxMailMergeHelper::MailMerge(IdxInnerRichEditDocumentServerOwner* ADocumentServerOwner,
                                   TdxDocumentModel* ASourceModel, IdxMailMergeOptions* AOptions,
                                   TdxDocumentModel* ATargetModel) {
  // The target is emptied below, so merging a model into itself would destroy the source before it
  // is read.
  if (!ATargetModel || ATargetModel == ASourceModel)
    RaiseInvalidArgument(u"targetDocument", u"document");
  // The guards from here on are undone in reverse order: the controls are enabled, the file name
  // is cleared, and the target's update ends last, with the merge complete.
  ATargetModel->BeginUpdate();
  ScopeClose endUpdate([ATargetModel] { ATargetModel->EndUpdate(); });
  // Whatever the target held is discarded here, even if ExecuteMailMerge then finds no data and
  // returns at once.
  ATargetModel->InternalAPI()->CreateNewDocument();
  ATargetModel->DocumentSaveOptions()->SetCurrentFileName(
      ASourceModel->DocumentSaveOptions()->CurrentFileName());
  ScopeClose clearFileName(
      [ATargetModel] { ATargetModel->DocumentSaveOptions()->SetCurrentFileName(String()); });
  // A missing data source, or a component that is not a DataSource, gives null; the merge then
  // goes on with no controls to disable.
  auto* source = dynamic_cast<DataSource*>(AOptions->DataSource());
  DataSet* dataSet = source ? source->GetDataSet() : nullptr;
  if (dataSet)
    dataSet->DisableControls();
  // Captures the data set itself, so the same one is enabled again even if a handler gives the
  // source another data set during the merge.
  ScopeClose enableControls([dataSet] {
    if (dataSet)
      dataSet->EnableControls();
  });
  TdxMailMergeHelper helper(ADocumentServerOwner, ASourceModel, AOptions, nullptr);
  helper.ExecuteMailMerge(ATargetModel);
}

} // namespace zendrel
