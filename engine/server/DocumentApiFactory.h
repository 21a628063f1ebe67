// What the document server asks of the document API above it: the API's
// document object over its model, the API's merge options, and the model
// objects behind API objects a caller passes in. The API registers its
// factory at start-up; until then the server has no API document and no
// merge options of its own.
#pragma once

#include <memory>

#include "platform/core/Interface.h"

namespace zendrel {

class IdxMailMergeOptions;
class TdxDocumentModel;
class TdxInnerRichEditDocumentServer;

class IdxDocumentApiFactory {
public:
  virtual ~IdxDocumentApiFactory() = default;
  // The API document over the server's main piece table.
  virtual IntfPtr<IInterface> CreateNativeDocument(TdxInnerRichEditDocumentServer* AServer) = 0;
  // The document stops following its model: the server is going away.
  virtual void FinalizeNativeDocument(IInterface* ADocument) = 0;
  // The server's measurement unit changed.
  virtual void UnitsChanged(IInterface* ADocument) = 0;
  // New API merge options with their initial values.
  virtual IntfPtr<IInterface> CreateMailMergeOptions() = 0;
  // New model options with the values of API options; nil when AOptions is
  // not an options object of the API.
  virtual std::unique_ptr<IdxMailMergeOptions>
  GetInternalMailMergeOptions(IInterface* AOptions) = 0;
  // The model behind an API document; nil for any other object.
  virtual TdxDocumentModel* GetDocumentModel(IInterface* ADocument) = 0;
};

// The registered factory (not owned; it lives as long as the program), or nil.
IdxDocumentApiFactory* DocumentApiFactory();
void RegisterDocumentApiFactory(IdxDocumentApiFactory* AFactory);

} // namespace zendrel
