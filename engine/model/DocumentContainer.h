// What the mail-merge events ask of the editor side that owns document
// servers: a container (a document server) over a model that already
// exists, so a handler can look at the merged document through it.
#pragma once

#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomDocumentModel;

// A document server over a model.
class IdxRichEditDocumentContainer : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{7F27E5B3-961C-4863-84BC-C6D8CFCFB66D}");
  // The document API's document over the contained model (nil while no API
  // is registered); the container keeps it.
  virtual IInterface* Document() = 0;
};

class IdxInnerRichEditDocumentContainerOwner : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5147D9F0-1517-4E21-96EA-D98D6A2E4083}");
  // A new container over ADocumentModel, which stays the caller's.
  virtual IntfPtr<IdxRichEditDocumentContainer>
  CreateDocumentContainer(TdxCustomDocumentModel* ADocumentModel) = 0;
};

} // namespace zendrel
