// The internal content interface: the document API's view of a model. It
// follows every structure change of the model's piece tables (the model
// passes them on, after the deferred changes and before the selection) to
// keep the API objects it handed out in step. The API objects arrive with
// the document API; until then it follows the changes and keeps nothing.
#pragma once

#include "engine/model/StructureChangedListener.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxPlainTextDocumentImporterOptions;

class TdxCustomInternalAPI : public NonCountedObject,
                             public IdxDocumentModelStructureChangedListener {
public:
  explicit TdxCustomInternalAPI(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxCustomInternalAPI(const TdxCustomInternalAPI&) = delete;
  TdxCustomInternalAPI& operator=(const TdxCustomInternalAPI&) = delete;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }

  // Every report does nothing here.
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
  }
#include "engine/model/StructureReports.def"

private:
  TdxDocumentModel* FDocumentModel;
};

class TdxInternalAPI : public TdxCustomInternalAPI {
public:
  using TdxCustomInternalAPI::TdxCustomInternalAPI;

  // Reads the whole stream as text in the options' encoding (detected from
  // the bytes when AutoDetectEncoding is on and no encoding was chosen), skips
  // a byte-order mark and makes the text the document. Bytes that cannot be
  // read raise the model's invalid-format event once and answer false; the
  // document is then left as it was, since the text is decoded before
  // anything is replaced.
  bool LoadDocumentPlainTextContent(Stream& AStream, TdxPlainTextDocumentImporterOptions* AOptions);
  // The text becomes a newly loaded document: one paragraph per line of the
  // main piece table, an empty history, not modified, the caret at 0.
  void SetDocumentPlainTextContent(const String& AText);
};

} // namespace zendrel
