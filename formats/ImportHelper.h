// The one road by which a document or picture file is loaded: given a format
// the helper finds the format's importer in the model's import manager (or
// picture formats manager), prepares its options from the model's stored
// import options, the source address and an optional encoding, and runs it;
// given only a file name it chooses the importer by the file's extension;
// and it runs the open dialog.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentHelpers.h"
#include "engine/objects/OfficeImage.h"
#include "formats/FileFormats.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxImporter;
class IdxImporterOptions;
class IdxImportManagerService;
class IdxPictureImportManagerService;
class IdxPictureImporter;
class TdxOfficeImageReference;
class Stream;
class TdxFileDialogFilterCollection;
class TdxDocumentImporterOptions;
class TextEncoding;
struct TdxFileDialog;

// A file the user chose in the open dialog and the importer for it: a
// document importer (TdxImportSource) or a picture importer
// (TdxPictureImportSource).
template <class TImporter>
class TdxImportSourceOf {
public:
  TdxImportSourceOf(const String& AFileName, TImporter* AImporter);
  ~TdxImportSourceOf();

  const String& FileName() const { return FFileName; }
  TImporter* Importer() const { return FImporter.Get(); }
  // The whole file in memory; EFileStreamError when it cannot be read.
  std::unique_ptr<Stream> GetStream() const;

private:
  String FFileName;
  IntfPtr<TImporter> FImporter;
};
extern template class TdxImportSourceOf<IdxImporter>;
extern template class TdxImportSourceOf<IdxPictureImporter>;
using TdxImportSource = TdxImportSourceOf<IdxImporter>;
using TdxPictureImportSource = TdxImportSourceOf<IdxPictureImporter>;

// What the document and picture helpers share: the open dialog offering
// every importer's filter.
class TdxImportHelper : public TdxImportExportHelper {
public:
  using TdxImportExportHelper::TdxImportExportHelper;

  TdxDocumentModel* DocumentModel() const;

  // The filters of the open dialog: all files, then one that collects every
  // importer extension, then a copy of each importer's filter. The dialog's
  // filter index counts these two first entries, so the importer of a chosen
  // filter sits OpenDialogFixedFilterCount places earlier in the importers.
  static constexpr int32_t OpenDialogFixedFilterCount = 2;
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateImportFilters(const TdxFileDialogFilterCollection& AImportersFilters);
  TdxFileDialog CreateOpenFileDialog(const TdxFileDialogFilterCollection& AFilters);

protected:
  // Runs the open dialog over the importers' filters; false when there is no
  // dialog service or the user cancels. Repaints the parent after a choice.
  bool ExecuteImportDialog(void* AParent, const TdxFileDialogFilterCollection& AImportersFilters,
                           TdxFileDialog& ADialog);
};

class TdxDocumentImportHelper : public TdxImportHelper {
public:
  explicit TdxDocumentImportHelper(TdxDocumentModel* ADocumentModel);

  // The importer's answer; a format without importer ("Undefined" too) or a
  // missing manager raises "File format is not supported".
  bool Import(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
              IdxImportManagerService* AImportManagerService,
              const TextEncoding* AEncoding = nullptr);
  // What Import reads with: the manager's importer of the format (a format
  // without importer or a missing manager raises "File format is not
  // supported"), and its new options with the model's stored options of the
  // format, the source and the encoding.
  IntfPtr<IdxImporter> GetImporter(TdxRichEditDocumentFormat AFormat,
                                   IdxImportManagerService* AImportManagerService);
  std::unique_ptr<TdxDocumentImporterOptions> CreateLoadOptions(IdxImporter& AImporter,
                                                                TdxRichEditDocumentFormat AFormat,
                                                                const String& ASourceUri,
                                                                const TextEncoding* AEncoding);
  // The importer the file name's extension names; otherwise, with
  // AUseFormatFallback, the plain-text importer; otherwise null.
  IdxImporter* AutodetectImporter(const String& AFileName,
                                  IdxImportManagerService* AImportManagerService,
                                  bool AUseFormatFallback);
  // False when no importer is chosen.
  bool ImportFromFileAutodetectFormat(const String& AFileName,
                                      IdxImportManagerService* AImportManagerService);
  // Null when the user cancels.
  std::unique_ptr<TdxImportSource>
  InvokeImportDialog(void* AParent, IdxImportManagerService* AImportManagerService);
  // By extension, else the importer at AFilterIndex of the list, else the
  // fallback format's importer.
  IdxImporter* ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                              const std::vector<IntfPtr<IdxImporter>>& AImporters,
                              bool AUseFormatFallback);

  [[noreturn]] void ThrowUnsupportedFormatException() override;

  // The shared filters of the service's importers, not owned.
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateImportersFilters(const std::vector<IntfPtr<IdxImporter>>& AImporters);

protected:
  virtual void ApplyEncoding(IdxImporterOptions* AOptions, const TextEncoding& AEncoding);
  virtual TdxRichEditDocumentFormat GetFallbackFormat() const;
  virtual TdxRichEditDocumentFormat GetUndefinedFormat() const;
  virtual IdxImporterOptions* GetPredefinedOptions(TdxRichEditDocumentFormat AFormat);
};

// The picture flavour: Import gives the loaded picture, there is no
// fallback format (a file of an unknown extension chooses no importer), and
// pictures have neither stored options nor an encoding.
class TdxImageImportHelper : public TdxImportHelper {
public:
  explicit TdxImageImportHelper(TdxDocumentModel* ADocumentModel);

  // The importer's picture; a format without importer (None too) or a
  // missing manager raises the unsupported-format error.
  std::unique_ptr<TdxOfficeImageReference>
  Import(Stream& AStream, TdxOfficeImageFormat AFormat, const String& ASourceUri,
         IdxPictureImportManagerService* AImportManagerService);
  IdxPictureImporter* AutodetectImporter(const String& AFileName,
                                         IdxPictureImportManagerService* AImportManagerService);
  // Null when no importer is chosen.
  std::unique_ptr<TdxOfficeImageReference>
  ImportFromFileAutodetectFormat(const String& AFileName,
                                 IdxPictureImportManagerService* AImportManagerService);
  // Null when the user cancels.
  std::unique_ptr<TdxPictureImportSource>
  InvokeImportDialog(void* AParent, IdxPictureImportManagerService* AImportManagerService);
  IdxPictureImporter* ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                                     const std::vector<IntfPtr<IdxPictureImporter>>& AImporters);
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateImportersFilters(const std::vector<IntfPtr<IdxPictureImporter>>& AImporters);
};

class TdxRichEditImageImportHelper : public TdxImageImportHelper {
public:
  using TdxImageImportHelper::TdxImageImportHelper;
  // "File format is not supported".
  [[noreturn]] void ThrowUnsupportedFormatException() override;
};

// The extension of a file name after its last dot, lower-cased, without the
// dot; empty when there is none.
String ExtractLowerCaseExtension(const String& AFileName);

} // namespace zendrel
