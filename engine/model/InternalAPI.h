// The internal content interface: the document API's view of a model. It
// follows every structure change of the model's piece tables (the model
// passes them on, after the deferred changes and before the selection) to
// keep the API objects it handed out in step. The API objects arrive with
// the document API; until then it follows the changes and keeps nothing.
#pragma once

#include "engine/model/StructureChangedListener.h"
#include "platform/Interface.h"

namespace zendrel {

class TdxDocumentModel;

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
};

} // namespace zendrel
