// How a document model finds its readers: the importer interfaces, the
// document import manager that keeps one importer per format and rates an
// unknown stream, and the base of the model-level readers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/options/ImporterOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxImporterOptions;
class Stream;
class TdxCustomDocumentModel;
class TdxDocumentImporterOptions;
class TdxDocumentModel;
class TdxFileDialogFilter;
class TdxProgressIndication;

class IdxCustomImporter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A7CCAA40-ECB6-4458-90A0-177BDA968607}");

  // The importer's shared filter; the importer keeps it.
  virtual const TdxFileDialogFilter* Filter() = 0;
  // A new options object of the format, with its reset values.
  virtual std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() = 0;
};

// A document-level importer: reads a stream into a model and answers whether
// it loaded.
class IdxImporter : public virtual IdxCustomImporter {
public:
  virtual TdxRichEditDocumentFormat Format() = 0;
  virtual bool LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                            IdxImporterOptions* AOptions) = 0;
};

// How strongly a stream's content looks like the importer's format; 0: not.
class IdxFormatRatingCalculator : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{46E080DD-3431-4500-9B76-B9D779E5267A}");

  virtual int32_t Calculate(Stream& AStream) = 0;

  // The rating of content that only decodes as text: any format that
  // recognises the content by its own signature rates it higher.
  static constexpr int32_t TextGuessRating = 1;
};

struct TdxRichEditDocumentFormatRating {
  TdxRichEditDocumentFormat FDocumentFormat = TdxRichEditDocumentFormat::Undefined;
  int32_t FRating = 0;

  friend bool operator==(const TdxRichEditDocumentFormatRating&,
                         const TdxRichEditDocumentFormatRating&) = default;
};

class IdxFormatDetector : public virtual IInterface {
public:
  virtual TdxRichEditDocumentFormat DetectFormat(Stream* AStream) = 0;
};

class IdxDocumentFormatRating : public virtual IdxFormatDetector {
public:
  static constexpr Guid IID = Guid::Parse("{56592D7B-DA2D-4144-BCAA-15905323FAED}");

  virtual std::vector<TdxRichEditDocumentFormatRating>
  GetFormatRatings(Stream* AStream, TdxRichEditDocumentFormat AExcludedFormat) = 0;
};

class IdxImportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{E445F984-12E2-486C-A60A-3E02F0F8C875}");

  virtual IdxImporter* GetImporter(TdxRichEditDocumentFormat AFormat) = 0;
  // Every importer, in format order.
  virtual std::vector<IntfPtr<IdxImporter>> GetImporters() = 0;
  // A second importer for a format raises "Duplicates not allowed".
  virtual void RegisterImporter(IdxImporter* AImporter) = 0;
  virtual void UnregisterAllImporters() = 0;
  virtual void UnregisterImporter(IdxImporter* AImporter) = 0;
};

class TdxDocumentImportManagerService : public InterfacedObject,
                                        public IdxImportManagerService,
                                        public IdxDocumentFormatRating,
                                        public IdxDocumentImportManagerService {
public:
  explicit TdxDocumentImportManagerService(ConstructKey AKey);
  // Registers the importers of every registered import format.
  virtual void AfterConstruction();

  IdxImporter* GetImporter(TdxRichEditDocumentFormat AFormat) override;
  std::vector<IntfPtr<IdxImporter>> GetImporters() override;
  void RegisterImporter(IdxImporter* AImporter) override;
  void UnregisterAllImporters() override;
  void UnregisterImporter(IdxImporter* AImporter) override;

  TdxRichEditDocumentFormat DetectFormat(Stream* AStream) override;
  // Best first; an empty or missing stream rates (Undefined, 0), a stream no
  // importer rates (PlainText, 0). The stream's position is restored after
  // every importer.
  std::vector<TdxRichEditDocumentFormatRating>
  GetFormatRatings(Stream* AStream, TdxRichEditDocumentFormat AExcludedFormat) override;

protected:
  virtual void RegisterNativeFormats();

private:
  std::map<TdxRichEditDocumentFormat, IntfPtr<IdxImporter>> FImporters;
};

// Looks at the first bytes of a stream and puts the position back.
class TdxStreamSignatureHelper {
public:
  explicit TdxStreamSignatureHelper(Stream* AStream);

  bool HasData() const;
  void RestorePosition();
  // Whether the bytes at the current position start with ASignature (at most
  // 8 bytes; bytes beyond the end compare as 0). The position stays.
  bool CheckSignature(const std::vector<uint8_t>& ASignature);
  // Whether the content is a document of the 2003 XML word-processing
  // vocabulary (its processing instruction or its root element in the first
  // kilobytes): no reader here takes that format, and neither the web page
  // reader nor the text reader may take it for theirs. The position stays.
  bool IsXmlWordProcessingDocument();

private:
  Stream* FStream;
  int64_t FPosition = 0;
};

// Base of the model-level readers: wraps their work in "Loading..."
// progress.
class TdxDocumentModelImporter {
public:
  TdxDocumentModelImporter(TdxCustomDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  TdxDocumentModelImporter(const TdxDocumentModelImporter&) = delete;
  TdxDocumentModelImporter& operator=(const TdxDocumentModelImporter&) = delete;
  virtual ~TdxDocumentModelImporter();

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  IdxImporterOptions* Options() const { return FOptions.Get(); }
  bool UpdateFields() const { return FUpdateFields; }
  void SetUpdateFields(bool AValue) { FUpdateFields = AValue; }

  // A null stream raises the invalid-argument error; the progress ends also
  // when the reader raises. A reader's failure is its own reason (its
  // invalid-file message or another malformed-input error), a declined
  // prompt or a wrong password, whatever raised it.
  virtual void Import(Stream* AStream);
  // Reads the whole file first.
  virtual void Import(const String& AFileName);

protected:
  TdxProgressIndication* ProgressIndication() const { return FProgressIndication.Get(); }
  virtual void ImportCore(Stream& AStream) = 0;
  // Raises the reader's own message for an invalid file.
  virtual void ThrowInvalidFile() = 0;

private:
  // Whether AMessage is the one ThrowInvalidFile raises.
  bool IsOwnInvalidFileMessage(const String& AMessage);

  TdxCustomDocumentModel* FDocumentModel;
  IntfPtr<IdxImporterOptions> FOptions;
  bool FUpdateFields = false;
  IntfPtr<TdxProgressIndication> FProgressIndication;
};

} // namespace zendrel
