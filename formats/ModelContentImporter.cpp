#include "formats/ModelContentImporter.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/MemoryLimit.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The content a reader put into ASource becomes AModel's, as a load would
// leave it: the whole main text with its sections, tables, fields, notes,
// headers and footers, the default properties, styles and document
// variables, then what the reader set on the model itself.
void TakeContentFrom(TdxDocumentModel* AModel, TdxDocumentModel* ASource) {
  TdxPieceTable* source = ASource->MainPieceTable();
  const int32_t start = source->DocumentStartLogPosition();
  TdxDocumentModelCopyOptions options(start, source->DocumentEndLogPosition() - start + 1);
  options.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
  options.SetCopyDocumentVariables(true);
  options.SetReleaseLoadHistory(true);
  options.SetReleaseCopiedSource(true);
  options.SetCopyAllStylesInOrder(true);
  AModel->BeginSetContent();
  try {
    std::unique_ptr<TdxDocumentModelCopyCommand> command =
        ASource->CreateDocumentModelCopyCommand(source, AModel, &options);
    // The reader already updated what it was told to.
    command->SetSuppressFieldsUpdate(true);
    command->SetUpdateIntervals(true);
    {
      // Every list level and style the copy brings asks for a reset of the
      // formatting cached in all runs; one at the end serves them all.
      TdxFormattingCacheResetScope resets(AModel);
      command->Execute();
    }
    AModel->MainPieceTable()->FixLastParagraph();
    AModel->ExtendedDocumentProperties() = ASource->ExtendedDocumentProperties();
    AModel->ProtectionProperties()->CopyFrom(ASource->ProtectionProperties()->Info());
    AModel->GetEncryptionProperties()->SetPassword(ASource->GetEncryptionProperties()->Password());
  } catch (...) {
    AModel->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
    throw;
  }
  AModel->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
}

// Whether the document is as a new one: empty, unmodified, with nothing to
// undo or redo and no file behind it.
bool IsAsNewDocument(TdxDocumentModel& AModel) {
  const TdxDocumentHistory* history = AModel.History();
  return AModel.DocumentFileName().empty() && !AModel.Modified() &&
         (!history || (!history->CanUndo() && !history->CanRedo())) && AModel.IsEmpty();
}

// A new model to read into, as the document would read: its capabilities,
// its password prompt. Runs are split by character set once, when the
// document takes the content, by the document's own option: the read
// model's default would split them even where the document does not
// substitute fonts.
std::unique_ptr<TdxDocumentModel> CreateTrialModel(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxDocumentModel> trial = AModel.CreateNew();
  trial->DocumentCapabilities()->Assign(AModel.DocumentCapabilities());
  if (TdxRichEditBehaviorOptions* behavior = trial->BehaviorOptions())
    behavior->SetUseFontSubstitution(false);
  TdxDocumentModel* model = &AModel;
  trial->SetOnEncryptionPasswordQuery(
      [model](void*, String& APassword) { return model->QueryEncryptionPassword(APassword); });
  return trial;
}

String StreamFileName(Stream& AStream) {
  auto file = dynamic_cast<FileStream*>(&AStream);
  return file ? FromUtf8(file->FileName()) : String();
}

} // namespace

void CheckFileFitsMemory(Stream& AStream, int64_t ANeeded) {
  const int64_t limit = MemoryLimit();
  if (ANeeded > limit)
    throw EdxRichEditException(
        Format(GetResString(sdxRichEditExceptionFileTooLarge),
               {StreamFileName(AStream), IntToStr(ANeeded), IntToStr(limit)}));
}

bool TdxModelContentImporter::LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                           IdxImporterOptions* AOptions) {
  if (!AcceptsOptions(AOptions))
    throw EInvalidOperation(u"Invalid class typecast");
  TdxDocumentModel& model = *ADocumentModel;
  const TdxRichEditDocumentFormat format = Format();
  const TdxLoadRules rules = LoadRules();
  model.InternalAPI()->SetLoadWarning(String());
  model.RaiseBeforeImport(format, AOptions);
  try {
    const int64_t size = AStream.Size();
    CheckFileFitsMemory(AStream, size > MemoryLimit() ? size : size * ReadModelBytesPerFileByte);
  } catch (const std::exception& error) {
    model.RaiseInvalidFormatException(error);
    return false;
  }
  // The reader fills a document as new directly, and a failure leaves it
  // empty again, with the name and format the caller gave it for the load.
  // Any other document is read into a trial model; the takeover frees the
  // trial's runs and text as it copies them, so the two never stand whole
  // side by side and the bytes are read once.
  std::unique_ptr<TdxDocumentModel> trial =
      IsAsNewDocument(model) ? nullptr : CreateTrialModel(model);
  TdxDocumentModel& target = trial ? *trial : model;
  // The trial reads without a batch: the document takes the content in one.
  const bool batch = !trial && rules.BatchAroundImport;
  bool imported = false;
  try {
    if (batch)
      target.BeginUpdate();
    ScopeClose endUpdate([&target, batch] {
      if (batch)
        target.EndUpdate();
    });
    if (std::unique_ptr<TdxDocumentModelImporter> importer = CreateImporter(&target, AOptions)) {
      importer->Import(&AStream);
      imported = true;
    }
  } catch (const EdxOLECryptoContainerError& error) {
    if (!trial)
      model.InternalAPI()->CreateEmptyContent();
    if (rules.EncryptionErrorPassesOn)
      throw;
    model.RaiseInvalidFormatException(error);
  } catch (const EAbort& error) {
    if (!trial)
      model.InternalAPI()->CreateEmptyContent();
    if (!rules.AbortIsQuiet)
      model.RaiseInvalidFormatException(error);
  } catch (const std::exception& error) {
    if (!trial)
      model.InternalAPI()->CreateEmptyContent();
    model.RaiseInvalidFormatException(error);
  }
  if (trial)
    return imported && TakeOverTrial(model, *trial, rules);
  // A reader that declined may still have started on the document.
  if (!imported && !IsAsNewDocument(model))
    model.InternalAPI()->CreateEmptyContent();
  return imported;
}

bool TdxModelContentImporter::TakeOverTrial(TdxDocumentModel& AModel, TdxDocumentModel& ATrial,
                                            TdxLoadRules ARules) {
  try {
    if (ARules.BatchAroundImport) {
      AModel.BeginUpdate();
      ScopeClose endUpdate([&AModel] { AModel.EndUpdate(); });
      TakeContentFrom(&AModel, &ATrial);
    } else {
      TakeContentFrom(&AModel, &ATrial);
    }
    AModel.InternalAPI()->SetLoadWarning(ATrial.InternalAPI()->LoadWarning());
  } catch (const std::exception& error) {
    // The document was emptied for the new content; what is left of it
    // cannot be trusted.
    AModel.RaiseInvalidFormatException(error);
    AModel.InternalAPI()->CreateNewDocument();
    return false;
  }
  return true;
}

} // namespace zendrel
