// The picture readers behind Insert Picture: one importer per picture file
// format with its open-dialog filter, and the manager a document model keeps
// them in. An importer only hands the file's bytes to the model's image
// cache, which decodes them (and refuses what it cannot read or what is past
// the decoders' pixel cap).
#pragma once

#include <memory>
#include <vector>

#include "engine/model/DocumentModelServices.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/ImporterOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxFileDialogFilter;
class TdxOfficeImageReference;

// What a picture importer is told: only where the file came from.
class TdxPictureImporterOptions : public NonCountedObject, public IdxImporterOptions {
public:
  String SourceUri() const override { return FSourceUri; }
  void SetSourceUri(const String& AValue) override { FSourceUri = AValue; }
  // Pictures have no stored options to copy.
  void CopyFrom(const IInterface*) override {}

private:
  String FSourceUri;
};

class IdxPictureImporter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5B0D7C61-3E0A-4D7B-9C2E-8A14F6B2D935}");

  // The importer's shared filter; the importer keeps it.
  virtual const TdxFileDialogFilter* Filter() = 0;
  virtual TdxOfficeImageFormat Format() = 0;
  virtual std::unique_ptr<TdxPictureImporterOptions> SetupLoading() = 0;
  // The model's picture read from the stream; bytes the image cache cannot
  // decode raise "File format is not supported".
  virtual std::unique_ptr<TdxOfficeImageReference>
  LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream, IdxImporterOptions* AOptions) = 0;
};

class IdxPictureImportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0F3E9A52-71C4-4B8D-A6E3-2D95C7B1F048}");

  virtual IdxPictureImporter* GetImporter(TdxOfficeImageFormat AFormat) = 0;
  // Every importer, in registration order.
  virtual std::vector<IntfPtr<IdxPictureImporter>> GetImporters() = 0;
  // A second importer for a format raises "Duplicates not allowed".
  virtual void RegisterImporter(IdxPictureImporter* AImporter) = 0;
  virtual void UnregisterAllImporters() = 0;
  virtual void UnregisterImporter(IdxPictureImporter* AImporter) = 0;
};

// The importers of the bitmap, JPEG, PNG, GIF, TIFF, EMF and WMF formats, in
// that order.
class TdxPictureFormatsManagerService : public InterfacedObject,
                                        public IdxPictureImportManagerService,
                                        public IdxPictureFormatsManagerService {
public:
  TdxPictureFormatsManagerService();

  IdxPictureImporter* GetImporter(TdxOfficeImageFormat AFormat) override;
  std::vector<IntfPtr<IdxPictureImporter>> GetImporters() override;
  void RegisterImporter(IdxPictureImporter* AImporter) override;
  void UnregisterAllImporters() override;
  void UnregisterImporter(IdxPictureImporter* AImporter) override;

protected:
  virtual void RegisterNativeFormats();

private:
  std::vector<IntfPtr<IdxPictureImporter>> FImporters;
};

// The model's picture formats manager as the importers' interface; null
// when the model registers none.
IdxPictureImportManagerService* PictureImportManagerOf(TdxDocumentModel& AModel);

class TdxPictureImporter : public InterfacedObject, public IdxPictureImporter {
public:
  TdxPictureImporter(TdxOfficeImageFormat AFormat, const TdxFileDialogFilter& AFilter)
      : FFormat(AFormat), FFilter(&AFilter) {}
  const TdxFileDialogFilter* Filter() override { return FFilter; }
  TdxOfficeImageFormat Format() override { return FFormat; }
  std::unique_ptr<TdxPictureImporterOptions> SetupLoading() override;
  // The options are ignored.
  std::unique_ptr<TdxOfficeImageReference> LoadDocument(TdxDocumentModel* ADocumentModel,
                                                        Stream& AStream,
                                                        IdxImporterOptions* AOptions) override;

private:
  TdxOfficeImageFormat FFormat;
  const TdxFileDialogFilter* FFilter;
};

// One class a format, so a caller can name the importer it wants.
#define ZENDREL_PICTURE_IMPORTER(AClass, AFormat, AFilter)                                         \
  class AClass : public TdxPictureImporter {                                                       \
  public:                                                                                          \
    AClass();                                                                                      \
  };
#include "formats/PictureImporters.def"
#undef ZENDREL_PICTURE_IMPORTER

} // namespace zendrel
