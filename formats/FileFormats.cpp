#include "formats/FileFormats.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/PictureImporters.h"
#include "platform/core/ObjectList.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

template <class TFormat>
struct TdxFormatRegistry {
  std::unique_ptr<ObjectList<TFormat>> List;

  TFormat* Find(TdxRichEditDocumentFormat AFormat) const {
    if (!List)
      return nullptr;
    for (TFormat* format : *List)
      if (format->GetDocumentFormat() == AFormat)
        return format;
    return nullptr;
  }
  void Register(std::unique_ptr<TFormat> AFormat) {
    if (!AFormat)
      RaiseInvalidArgumentObject(u"AFileFormatClass", nullptr);
    if (!List)
      List = std::make_unique<ObjectList<TFormat>>();
    if (!Find(AFormat->GetDocumentFormat()))
      List->Add(std::move(AFormat));
  }
  void Unregister(TdxRichEditDocumentFormat AFormat) {
    TFormat* format = Find(AFormat);
    if (!format)
      return;
    List->Extract(format);
    if (List->Count() == 0)
      List.reset();
  }
};

TdxFormatRegistry<TdxImportFileFormat>& ImportRegistry() {
  static TdxFormatRegistry<TdxImportFileFormat> registry;
  return registry;
}

TdxFormatRegistry<TdxExportFileFormat>& ExportRegistry() {
  static TdxFormatRegistry<TdxExportFileFormat> registry;
  return registry;
}

IdxImportManagerService* ImportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxImportManagerService>(AModel.GetImportManagerService());
}

IdxExportManagerService* ExportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxExportManagerService>(AModel.GetExportManagerService());
}

// A reader that keeps no marks, handed to the model's importer factory.
class TdxRegisteredContentImporter : public IdxDocumentContentImporter {
public:
  explicit TdxRegisteredContentImporter(std::unique_ptr<TdxDocumentModelImporter> AImporter)
      : FImporter(std::move(AImporter)) {}
  void ImportFrom(Stream& AStream) override { FImporter->Import(&AStream); }
  void RegisterCommentMarksToCollectPositions(std::vector<String>) override {}
  int32_t GetMarkPosition(const String&) const override { return -1; }

private:
  std::unique_ptr<TdxDocumentModelImporter> FImporter;
};

// What the model asks of this layer, over the registries and the model's
// own helpers (which a model of another kind may replace).
class TdxDocumentFormats : public IdxDocumentFormats {
public:
  IntfPtr<IdxDocumentImportManagerService> CreateImportManagerService() override {
    return IntfPtr<IdxDocumentImportManagerService>(
        Construct<TdxDocumentImportManagerService>().release());
  }
  IntfPtr<IdxDocumentExportManagerService> CreateExportManagerService() override {
    return IntfPtr<IdxDocumentExportManagerService>(
        Construct<TdxDocumentExportManagerService>().release());
  }
  IntfPtr<IdxPictureFormatsManagerService> CreatePictureFormatsManagerService() override {
    return IntfPtr<IdxPictureFormatsManagerService>(new TdxPictureFormatsManagerService);
  }
  TdxDocumentImportHelper* CreateDocumentImportHelper(TdxDocumentModel& AModel) override {
    return new TdxDocumentImportHelper(&AModel);
  }
  TdxDocumentExportHelper* CreateDocumentExportHelper(TdxDocumentModel& AModel) override {
    return new TdxDocumentExportHelper(&AModel);
  }
  void DestroyDocumentImportHelper(TdxDocumentImportHelper* AHelper) override { delete AHelper; }
  void DestroyDocumentExportHelper(TdxDocumentExportHelper* AHelper) override { delete AHelper; }

  bool LoadDocument(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                    const String& ASourceUri, const TextEncoding* AEncoding) override {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    std::unique_ptr<TdxDocumentImportHelper> helper = AModel.CreateDocumentImportHelper();
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    IntfPtr<IdxImporter> importer = helper->GetImporter(AFormat, manager);
    std::unique_ptr<TdxDocumentImporterOptions> options =
        helper->CreateLoadOptions(*importer, AFormat, ASourceUri, AEncoding);
    return importer->LoadDocument(&AModel, AStream, options.get());
  }
  bool SaveDocument(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                    const String& ATargetUri, const TextEncoding* AEncoding) override {
    IdxExportManagerService* manager = ExportManagerOf(AModel);
    std::unique_ptr<TdxDocumentExportHelper> helper = AModel.CreateDocumentExportHelper(AFormat);
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    return helper->Export(AStream, AFormat, ATargetUri, manager, AEncoding);
  }
  TdxRichEditDocumentFormat AutodetectDocumentFormat(TdxDocumentModel& AModel,
                                                     const String& AFileName,
                                                     bool AUseFormatFallback) override {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    if (!manager)
      return TdxRichEditDocumentFormat::Undefined;
    IdxImporter* importer = AModel.CreateDocumentImportHelper()->AutodetectImporter(
        AFileName, manager, AUseFormatFallback);
    return importer ? importer->Format() : TdxRichEditDocumentFormat::Undefined;
  }

  bool LoadContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                   TdxDocumentImporterOptions* AOptions) override {
    IntfPtr<IdxImporter> importer = TdxImportFileFormats::GetDocumentImporter(AFormat);
    if (!importer) {
      AModel.RaiseBeforeImport(AFormat, AOptions);
      return false;
    }
    return importer->LoadDocument(&AModel, AStream, AOptions);
  }
  bool ImportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                     IdxImporterOptions* AOptions) override {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        TdxImportFileFormats::GetImporter(AFormat, &AModel, AOptions);
    if (!importer)
      return false;
    importer->Import(&AStream);
    return true;
  }
  std::unique_ptr<IdxDocumentContentImporter>
  CreateContentImporter(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                        IdxImporterOptions* AOptions) override {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        TdxImportFileFormats::GetImporter(AFormat, &AModel, AOptions);
    std::unique_ptr<IdxDocumentContentImporter> result;
    if (!importer)
      return result;
    // A reader that collects marks itself is handed out as it is.
    if (auto* own = dynamic_cast<IdxDocumentContentImporter*>(importer.get())) {
      importer.release();
      result.reset(own);
    } else {
      result = std::make_unique<TdxRegisteredContentImporter>(std::move(importer));
    }
    return result;
  }
  bool ExportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                     IdxExporterOptions* AOptions) override {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    exporter->Export(AStream);
    return true;
  }
  bool ExportContentText(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                         IdxExporterOptions* AOptions, bool ALastParagraphRunNotSelected,
                         bool AKeepFieldCodeViewState, String& AText) override {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    exporter->SetLastParagraphRunNotSelected(ALastParagraphRunNotSelected);
    exporter->SetKeepFieldCodeViewState(AKeepFieldCodeViewState);
    AText = exporter->ExportSaveMemory()->ToString();
    return true;
  }
};

// The model reaches this layer once its first format registers.
void RegisterWithTheModel() {
  static TdxDocumentFormats formats;
  if (!DocumentFormats())
    RegisterDocumentFormats(&formats);
}

} // namespace

void TdxImportFileFormats::RegisterFileFormat(std::unique_ptr<TdxImportFileFormat> AFileFormat) {
  RegisterWithTheModel();
  ImportRegistry().Register(std::move(AFileFormat));
}

void TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  ImportRegistry().Unregister(AFormat);
}

std::unique_ptr<TdxDocumentModelImporter>
TdxImportFileFormats::GetImporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions) {
  TdxImportFileFormat* format = ImportRegistry().Find(AFormat);
  std::unique_ptr<TdxDocumentModelImporter> importer =
      format ? format->GetImporter(ADocumentModel, AOptions) : nullptr;
  // Pasted content is read into an intermediate model; its fields are
  // updated as the paste option says.
  if (importer && ADocumentModel->IntermediateModel())
    importer->SetUpdateFields(ADocumentModel->FieldOptions()->UpdateFieldsOnPaste());
  return importer;
}

IntfPtr<IdxImporter> TdxImportFileFormats::GetDocumentImporter(TdxRichEditDocumentFormat AFormat) {
  TdxImportFileFormat* format = ImportRegistry().Find(AFormat);
  return format ? format->GetDocumentImporter() : nullptr;
}

bool TdxImportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return ImportRegistry().Find(AFormat) != nullptr;
}

void TdxImportFileFormats::RegisterDocumentImportFormats(
    TdxDocumentImportManagerService* AImportManager) {
  const auto& list = ImportRegistry().List;
  if (!list || !AImportManager)
    return;
  for (TdxImportFileFormat* format : *list)
    AImportManager->RegisterImporter(format->GetDocumentImporter().Get());
}

void TdxExportFileFormats::RegisterFileFormat(std::unique_ptr<TdxExportFileFormat> AFileFormat) {
  RegisterWithTheModel();
  ExportRegistry().Register(std::move(AFileFormat));
}

void TdxExportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  ExportRegistry().Unregister(AFormat);
}

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxExportFileFormats::GetExporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) {
  TdxExportFileFormat* format = ExportRegistry().Find(AFormat);
  return format ? format->GetExporter(ADocumentModel, AOptions) : nullptr;
}

bool TdxExportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return ExportRegistry().Find(AFormat) != nullptr;
}

void TdxExportFileFormats::SaveContent(TdxRichEditDocumentFormat AFormat,
                                       TdxDocumentModel* ADocumentModel, Stream& AStream,
                                       IdxExporterOptions* AOptions) {
  ADocumentModel->RaiseBeforeExport(AFormat, AOptions);
  if (std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
          GetExporter(AFormat, ADocumentModel, AOptions))
    exporter->Export(AStream);
  ADocumentModel->RaiseAfterExport();
}

void TdxExportFileFormats::RegisterDocumentExportFormats(
    TdxDocumentExportManagerService* AExportManager) {
  const auto& list = ExportRegistry().List;
  if (!list || !AExportManager)
    return;
  for (TdxExportFileFormat* format : *list)
    AExportManager->RegisterExporter(format->GetDocumentExporter().Get());
}

String TdxExportFileFormats::GetFileExtension(TdxRichEditDocumentFormat AFormat) {
  TdxExportFileFormat* format = ExportRegistry().Find(AFormat);
  if (!format)
    return {};
  IntfPtr<IdxExporter> exporter = format->GetDocumentExporter();
  const TdxFileDialogFilter* filter = exporter ? exporter->Filter() : nullptr;
  if (!filter || filter->Extensions().empty())
    return {};
  return filter->Extensions().front();
}

String TdxImportExportHelper::CreateFilterString(const TdxFileDialogFilterCollection& AFilters) {
  return AFilters.CreateFilterString();
}

// ---- The user interaction the helpers ask for ------------------------------------

namespace {

IntfPtr<IdxFileDialogService>& DialogServiceSlot() {
  static IntfPtr<IdxFileDialogService> service;
  return service;
}

} // namespace

void SetFileDialogService(IdxFileDialogService* AService) {
  DialogServiceSlot() = AService;
}

IdxFileDialogService* FileDialogService() {
  return DialogServiceSlot().Get();
}

} // namespace zendrel
