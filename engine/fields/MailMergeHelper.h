// One mail-merge run: for every record the template (the source model) is
// copied into a record model, its fields are updated with the record's
// values and the result is appended to the target model, separated by
// paragraphs or sections or joined into one table. The source's events let a
// handler watch or cancel the run.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxFieldCalculatorService;
class IdxInnerRichEditDocumentServerOwner;
class IdxMailMergeDataService;
class IdxMailMergeOptions;
class IdxProgressIndicationService;
class IdxUriStreamService;
class TdxDocumentModel;
class TdxDocumentModelPosition;
class TdxHeldStylesMemo;
class TdxMailMergeStartedEventArgs;
class TdxPieceTable;
class TdxSection;

class TdxMailMergeHelperBase {
public:
  // AProgressIndication nil: a progress indication over the source model's
  // services.
  TdxMailMergeHelperBase(IdxInnerRichEditDocumentServerOwner* ADocumentServerOwner,
                         TdxDocumentModel* ASourceModel, IdxMailMergeOptions* AOptions,
                         IdxProgressIndicationService* AProgressIndication);
  virtual ~TdxMailMergeHelperBase();
  TdxMailMergeHelperBase(const TdxMailMergeHelperBase&) = delete;
  TdxMailMergeHelperBase& operator=(const TdxMailMergeHelperBase&) = delete;

  // Runs the whole merge into ATargetModel, which the caller has emptied and
  // holds in a batch update. A record whose building fails ends the run with
  // that error; the records before it stay.
  void ExecuteMailMerge(TdxDocumentModel* ATargetModel);

  // Copies a whole piece table to the end of another, then the last section's
  // properties.
  void CopyPieceTable(TdxPieceTable* ASourcePieceTable, TdxPieceTable* ATargetPieceTable);
  static void CopyLastSectionProperties(TdxDocumentModel* ATargetModel,
                                        TdxDocumentModel* ASourceModel);
  void UpdateSectionHeadersFooters(TdxSection* ASourceSection, TdxSection* ATargetSection);

  static IntfPtr<IdxMailMergeDataService> GetMailMergeDataService(TdxDocumentModel* AModel);
  static IntfPtr<IdxFieldCalculatorService> GetFieldCalculatorService(TdxDocumentModel* AModel);
  static IntfPtr<IdxUriStreamService> GetUriStreamService(TdxDocumentModel* AModel);
  static void ReplaceFieldDataService(TdxDocumentModel* AModel, IdxMailMergeDataService* AService);
  static void ReplaceMailMergeDataService(TdxDocumentModel* AModel,
                                          IdxMailMergeDataService* AService);
  static void ReplaceFieldCalculatorService(TdxDocumentModel* AModel,
                                            IdxFieldCalculatorService* AService);
  static void ReplaceUriStreamService(TdxDocumentModel* AModel, IdxUriStreamService* AService);

  IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const {
    return FDocumentServerOwner.Get();
  }
  IdxProgressIndicationService* ProgressIndication() const { return FProgressIndication.Get(); }

protected:
  virtual String GetOperationDescription() = 0;
  virtual TdxDocumentModel* GetSourceModel() { return FSourceModel; }
  virtual IdxMailMergeOptions* GetOptions() { return FOptions; }
  virtual void MergeToTarget(TdxDocumentModel* ATargetModel, IdxMailMergeDataService* ARunService);
  virtual bool MergeRecord(TdxDocumentModel* ATargetModel, IdxMailMergeDataService* ARunService,
                           IdxFieldCalculatorService* ACalculatorService,
                           IdxUriStreamService* AUriStreamService, bool AIsFirstRecord);
  virtual bool AppendRecord(TdxDocumentModel* ATargetModel, TdxDocumentModel* ARecordModel,
                            IdxMailMergeDataService* ARunService, bool AIsFirstRecord);
  virtual void InsertRecordContent(TdxDocumentModel* ATargetModel, TdxDocumentModel* ARecordModel,
                                   IdxMailMergeDataService* ARunService, bool AIsFirstRecord);
  virtual void BeforeAppendRecord(TdxDocumentModel*, IdxMailMergeDataService*) {}
  virtual void UpdateRecordFields(TdxDocumentModel* ARecordModel,
                                  IdxMailMergeDataService* ARunService);
  virtual void InsertRecordSeparator(TdxDocumentModel*, bool, IdxMailMergeDataService*) {}
  virtual void UpdateHeadersFooters(TdxDocumentModel* ARecordModel, TdxDocumentModel* ATargetModel);
  virtual bool ShouldCopyHeadersFooters() { return false; }
  virtual TdxDocumentModelPosition GetInsertPosition(TdxPieceTable* ATargetPieceTable);
  virtual bool RaiseMailMergeStarted(IdxMailMergeDataService* ARunService,
                                     TdxDocumentModel* ATargetModel) = 0;
  virtual bool RaiseMailMergeRecordStarted(IdxMailMergeDataService* ARunService,
                                           TdxDocumentModel* ATargetModel,
                                           TdxDocumentModel* ARecordModel);
  virtual bool RaiseMailMergeRecordFinished(IdxMailMergeDataService* ARunService,
                                            TdxDocumentModel* ATargetModel,
                                            TdxDocumentModel* ARecordModel);
  virtual void RaiseMailMergeFinished(IdxMailMergeDataService* ARunService,
                                      TdxDocumentModel* ATargetModel);
  virtual void CopyTemplateStylesToTarget(TdxDocumentModel* ATargetModel,
                                          TdxDocumentModel* ASourceModel);
  virtual void RegisterRecordServices(TdxDocumentModel* ARecordModel,
                                      IdxMailMergeDataService* ARunService,
                                      IdxFieldCalculatorService* ACalculatorService,
                                      IdxUriStreamService* AUriStreamService);
  virtual void UpdateFieldsInBatch(TdxDocumentModel* AModel);
  virtual void UpdateAllPieceTableFields(TdxDocumentModel* AModel);
  virtual void UpdatePieceTableFields(TdxPieceTable* APieceTable);
  virtual bool ShouldFixRecordLastParagraph(TdxPieceTable*) { return true; }

private:
  // After the last record: the record model, emptied, to the source for
  // its next merge.
  void KeepRecordModelForNextMerge();

  IntfPtr<IdxInnerRichEditDocumentServerOwner> FDocumentServerOwner;
  IdxMailMergeOptions* FOptions;
  TdxDocumentModel* FSourceModel;
  IntfPtr<IdxProgressIndicationService> FProgressIndication;
  // The model each record is built in: the one the source kept from its
  // last merge, or made for the first record; refilled for each next one.
  std::unique_ptr<TdxDocumentModel> FRecordModel;
  // Which of the record model's new styles hold the letter's formatting:
  // the same for every record of the merge.
  std::unique_ptr<TdxHeldStylesMemo> FHeldStyles;
};

class TdxMailMergeHelper : public TdxMailMergeHelperBase {
public:
  using TdxMailMergeHelperBase::TdxMailMergeHelperBase;
  ~TdxMailMergeHelper() override;

  // What the document server's MailMerge does around a run: refuses a target
  // that is the source ("'%s' is not a valid value for '%s'") before anything
  // changes; then, with the target in a batch update, empties it, gives it
  // the source's file name, silences the controls of the options' data set,
  // runs the merge and undoes all of that again, also when the run fails.
  static void MailMerge(IdxInnerRichEditDocumentServerOwner* ADocumentServerOwner,
                        TdxDocumentModel* ASourceModel, IdxMailMergeOptions* AOptions,
                        TdxDocumentModel* ATargetModel);

protected:
  String GetOperationDescription() override;
  void InsertRecordSeparator(TdxDocumentModel* ATargetModel, bool AIsFirstRecord,
                             IdxMailMergeDataService* ARunService) override;
  bool ShouldCopyHeadersFooters() override;
  bool RaiseMailMergeStarted(IdxMailMergeDataService* ARunService,
                             TdxDocumentModel* ATargetModel) override;
  bool ShouldFixRecordLastParagraph(TdxPieceTable* APieceTable) override;

private:
  std::unique_ptr<TdxMailMergeStartedEventArgs> FStartedArgs;
};

} // namespace zendrel
