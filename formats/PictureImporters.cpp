/*
 * Reads pictures into a document model and keeps the importers, one per format, in a list searched
 * by format. The manager's constructor runs the entries of PictureImporters.def through a macro
 * that registers an instance of each class, so the order of that list is the order GetImporters
 * answers in. LoadDocument passes the stream to the model's CreateImage and returns the reference
 * it gets.
 */
#include "formats/PictureImporters.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/ImageCache.h"
#include "formats/FileDialogFilter.h"

namespace zendrel {

std::unique_ptr<TdxPictureImporterOptions> TdxPictureImporter::SetupLoading() {
  return std::make_unique<TdxPictureImporterOptions>();
}

std::unique_ptr<TdxOfficeImageReference>
TdxPictureImporter::LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                 IdxImporterOptions*) {
  if (!ADocumentModel)
    RaiseInvalidArgumentObject(u"ADocumentModel", nullptr);
  return ADocumentModel->CreateImage(AStream);
}

// The list expanded here for the constructors is expanded again in RegisterNativeFormats, so an
// entry added to it gets both.
#define ZENDREL_PICTURE_IMPORTER(AClass, AFormat, AFilter)                                         \
  AClass::AClass()                                                                                 \
      : TdxPictureImporter(TdxOfficeImageFormat::AFormat, TdxFileDialogFilter::AFilter()) {}
#include "formats/PictureImporters.def"
#undef ZENDREL_PICTURE_IMPORTER

// ---- TdxPictureFormatsManagerService ------------------------------------------

TdxPictureFormatsManagerService::TdxPictureFormatsManagerService() {
  // A virtual call in a constructor runs this class's own version; an override in a derived class
  // is not reached.
  RegisterNativeFormats();
}

void TdxPictureFormatsManagerService::RegisterNativeFormats() {
#define ZENDREL_PICTURE_IMPORTER(AClass, AFormat, AFilter)                                         \
  RegisterImporter(IntfPtr<IdxPictureImporter>(new AClass).Get());
#include "formats/PictureImporters.def"
#undef ZENDREL_PICTURE_IMPORTER
}

IdxPictureImporter* TdxPictureFormatsManagerService::GetImporter(TdxOfficeImageFormat AFormat) {
  for (const IntfPtr<IdxPictureImporter>& importer : FImporters)
    if (importer->Format() == AFormat)
      return importer.Get();
  return nullptr;
}

std::vector<IntfPtr<IdxPictureImporter>> TdxPictureFormatsManagerService::GetImporters() {
  return FImporters;
}

void TdxPictureFormatsManagerService::RegisterImporter(IdxPictureImporter* AImporter) {
  if (!AImporter)
    RaiseInvalidArgumentObject(u"AImporter", nullptr);
  // Held before the format check, so that a new importer with no other owner is released when the
  // throw unwinds.
  IntfPtr<IdxPictureImporter> keep(AImporter);
  if (GetImporter(AImporter->Format()))
    throw EListError(u"Duplicates not allowed");
  FImporters.push_back(keep);
}

void TdxPictureFormatsManagerService::UnregisterAllImporters() {
  FImporters.clear();
}

void TdxPictureFormatsManagerService::UnregisterImporter(IdxPictureImporter* AImporter) {
  if (!AImporter)
    return;
  // Read before erasing, which may release the last reference to AImporter. Matching is by format,
  // so another instance of that format removes the registered one.
  const TdxOfficeImageFormat format = AImporter->Format();
  std::erase_if(FImporters, [format](const IntfPtr<IdxPictureImporter>& AItem) {
    return AItem->Format() == format;
  });
}

IdxPictureImportManagerService* PictureImportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxPictureImportManagerService>(
      AModel.GetService<IdxPictureFormatsManagerService>().Get());
}

} // namespace zendrel
