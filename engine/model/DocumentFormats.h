// The one seam between the model and the document formats, which sit above
// it: everything the model asks of a format (its managers, loading, saving
// and detecting a document, reading and writing content by format) goes
// through the one object the formats layer registers here. Until a format
// registers, there is none: a model then registers no manager, and loading
// or saving reports "File format is not supported".
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentModelServices.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentContentImporter;
class IdxExporterOptions;
class IdxImporterOptions;
class Stream;
class TdxDocumentExportHelper;
class TdxDocumentImportHelper;
class TdxDocumentImporterOptions;
class TdxDocumentModel;
class TextEncoding;

class IdxDocumentFormats {
public:
  virtual ~IdxDocumentFormats() = default;

  // The managers a new model registers.
  virtual IntfPtr<IdxDocumentImportManagerService> CreateImportManagerService() = 0;
  virtual IntfPtr<IdxDocumentExportManagerService> CreateExportManagerService() = 0;
  virtual IntfPtr<IdxPictureFormatsManagerService> CreatePictureFormatsManagerService() = 0;
  // The helpers that load, save and detect a document of the model, and
  // what frees them.
  virtual TdxDocumentImportHelper* CreateDocumentImportHelper(TdxDocumentModel& AModel) = 0;
  virtual TdxDocumentExportHelper* CreateDocumentExportHelper(TdxDocumentModel& AModel) = 0;
  virtual void DestroyDocumentImportHelper(TdxDocumentImportHelper* AHelper) = 0;
  virtual void DestroyDocumentExportHelper(TdxDocumentExportHelper* AHelper) = 0;

  // The whole document through the importer or exporter of the model's
  // managers, with the model's stored options of the format.
  virtual bool LoadDocument(TdxDocumentModel& AModel, Stream& AStream,
                            TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                            const TextEncoding* AEncoding) = 0;
  virtual bool SaveDocument(TdxDocumentModel& AModel, Stream& AStream,
                            TdxRichEditDocumentFormat AFormat, const String& ATargetUri,
                            const TextEncoding* AEncoding) = 0;
  // The format a file name says (with AUseFormatFallback, plain text for a
  // name that says none); Undefined without a manager.
  virtual TdxRichEditDocumentFormat AutodetectDocumentFormat(TdxDocumentModel& AModel,
                                                             const String& AFileName,
                                                             bool AUseFormatFallback) = 0;

  // The content of the stream replaces the document's, read by the format's
  // reader with the options given: a reader that rejects the content leaves
  // the document as it was and answers false.
  virtual bool LoadContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                           Stream& AStream, TdxDocumentImporterOptions* AOptions) = 0;
  // The registered reader of the format run on the stream into the model;
  // false when the format has none.
  virtual bool ImportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                             Stream& AStream, IdxImporterOptions* AOptions) = 0;
  // A new registered reader of the format for the model; null when the
  // format has none.
  virtual std::unique_ptr<IdxDocumentContentImporter>
  CreateContentImporter(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                        IdxImporterOptions* AOptions) = 0;
  // The registered writer of the format run into the stream; false when the
  // format has none.
  virtual bool ExportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                             Stream& AStream, IdxExporterOptions* AOptions) = 0;
  // The registered writer's text in memory; false when the format has none.
  virtual bool ExportContentText(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                                 IdxExporterOptions* AOptions, bool ALastParagraphRunNotSelected,
                                 bool AKeepFieldCodeViewState, String& AText) = 0;
};

// The formats layer registers its one implementation, which lives as long as
// the program; null before.
void RegisterDocumentFormats(IdxDocumentFormats* AFormats);
IdxDocumentFormats* DocumentFormats();

} // namespace zendrel
