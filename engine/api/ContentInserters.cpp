#include "engine/api/ContentInserters.h"

#include "engine/api/ApiObject.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/InsertContentCommand.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/server/DocumentServer.h"
#include "engine/uri/UriStreamService.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"

namespace zendrel {

bool TdxDocumentContentInserter::InsertContent(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  if (!CanInsertContent())
    return false;
  TdxModelUpdateScope update(APieceTable->DocumentModel());
  if (!FAppend) {
    if (FResetMerging)
      APieceTable->DocumentModel()->ResetMerging();
    return InsertContentCore(APieceTable, ALogPosition);
  }
  APieceTable->InsertParagraph(APieceTable->DocumentEndLogPosition(), false);
  const bool result = InsertContentCore(APieceTable, ALogPosition + 1);
  CopyFormatting(APieceTable);
  TdxParagraphBaseCollection* paragraphs = APieceTable->Paragraphs();
  const int32_t last = paragraphs->GetItemBase(paragraphs->Count() - 1)->LogPosition();
  APieceTable->DeleteContent(last - 1, 1, false);
  return result;
}

void TdxDocumentContentInserter::CopyFormatting(TdxPieceTable* APieceTable) {
  TdxRunCollection* runs = APieceTable->Runs();
  const int32_t count = runs->Count();
  if (count < 2)
    return;
  auto* mark = dynamic_cast<TdxTextRunBase*>(runs->GetItem(count - 1));
  auto* before = dynamic_cast<TdxTextRunBase*>(runs->GetItem(count - 2));
  if (mark && before) {
    mark->CharacterProperties()->CopyFrom(before->CharacterProperties()->Info());
    mark->SetCharacterStyleIndex(before->CharacterStyleIndex());
  }
  TdxParagraphBaseCollection* paragraphs = APieceTable->Paragraphs();
  const int32_t last = paragraphs->Count() - 1;
  if (last < 1)
    return;
  auto* paragraph = dynamic_cast<TdxParagraph*>(paragraphs->GetItemBase(last));
  auto* previous = dynamic_cast<TdxParagraph*>(paragraphs->GetItemBase(last - 1));
  if (paragraph && previous)
    paragraph->InheritStyleAndFormattingFrom(previous);
}

bool TdxDocumentTextContentInserter::InsertContentCore(TdxPieceTable* APieceTable,
                                                       int32_t ALogPosition) {
  APieceTable->InsertPlainText(ALogPosition, FText, false);
  return true;
}

bool TdxDocumentSingleLineTextContentInserter::InsertContentCore(TdxPieceTable* APieceTable,
                                                                 int32_t ALogPosition) {
  APieceTable->InsertText(ALogPosition, FText, false);
  return true;
}

bool TdxDocumentRtfTextContentInserter::InsertContentCore(TdxPieceTable* APieceTable,
                                                          int32_t ALogPosition) {
  TdxModelUpdateScope update(APieceTable->DocumentModel());
  TdxPieceTablePasteRtfTextCommand command(APieceTable, FInsertOptions);
  TdxClipboardStringContent content(FText);
  command.PasteContentFromText(&content, ALogPosition, String());
  return true;
}

bool TdxDocumentModelContentInserter::InsertContentCore(TdxPieceTable* APieceTable,
                                                        int32_t ALogPosition) {
  std::unique_ptr<TdxDocumentModel> source = CreateSourceModel(APieceTable->DocumentModel());
  if (!source)
    return false;
  source->SetIntermediateModel(true);
  TdxPieceTableInsertContentConvertedToDocumentModelCommand command(
      APieceTable, source.get(), ALogPosition, FInsertOptions, false);
  command.SetCopyLastParagraph(GetCopyLastParagraph());
  command.Execute();
  return true;
}

std::unique_ptr<TdxDocumentModel>
TdxDocumentStreamContentInserter::CreateSourceModel(TdxDocumentModel* ATargetModel) {
  std::unique_ptr<TdxDocumentModel> result = ATargetModel->CreateNew();
  result->SetIntermediateModel(true);
  IntfPtr<IdxUriStreamService> uris = ATargetModel->GetService<IdxUriStreamService>();
  if (uris)
    result->AddService(IdxUriStreamService::IID, uris.Get());
  // The target's listeners hear the import as their own.
  result->BeforeImport().Add([ATargetModel](void*, TdxBeforeImportEventArgs& AArgs) {
    ATargetModel->RaiseBeforeImport(AArgs.Format(), AArgs.Options());
  });
  struct TCleanUp {
    TdxDocumentModel* Model;
    bool Uris;
    ~TCleanUp() {
      Model->BeforeImport().Clear();
      if (Uris)
        Model->RemoveService(IdxUriStreamService::IID);
    }
  } cleanUp{result.get(), static_cast<bool>(uris)};
  IntfPtr<IdxDocumentImportManagerService> service =
      ATargetModel->GetService<IdxDocumentImportManagerService>();
  auto* manager = Supports<IdxImportManagerService>(service.Get());
  if (!manager)
    RaiseInternalError();
  TdxRichEditDocumentFormat format = FFormat;
  if (format == TdxRichEditDocumentFormat::Undefined)
    if (auto* rating = Supports<IdxDocumentFormatRating>(service.Get())) {
      const std::vector<TdxRichEditDocumentFormatRating> ratings =
          rating->GetFormatRatings(&FStream, TdxRichEditDocumentFormat::Undefined);
      if (!ratings.empty() && ratings.front().FRating > 0)
        format = ratings.front().FDocumentFormat;
    }
  TdxDocumentImportHelper helper(result.get());
  helper.Import(FStream, format, FSourceUri, manager);
  return result;
}

std::unique_ptr<TdxDocumentModel>
TdxDocumentRangeContentInserter::CreateSourceModel(TdxDocumentModel*) {
  TdxNativeDocumentRange* range = NativeRange(FSourceRange.Get());
  TdxNativeSubDocument* source = range->StoredStart()->Document();
  std::unique_ptr<TdxSelectionRangeCollection> ranges = source->GetSelectionRanges(range);
  if (!ranges)
    return nullptr;
  TdxCopySelectionManager manager(source->Server());
  const TdxRichEditTextFragmentOptions options;
  return manager.CreateDocumentModel(TdxParagraphNumerationCopyOptions::CopyIfWholeSelected,
                                     InsertOptions() ==
                                             TdxRichEditInsertOptions::MatchDestinationFormatting
                                         ? TdxFormattingCopyOptions::UseDestinationStyles
                                         : TdxFormattingCopyOptions::KeepSourceFormatting,
                                     source->PieceTable(), ranges.get(), false, &options);
}

} // namespace zendrel
