// A document served by a window-less server with the document API
// registered, loaded from RTF.
#pragma once

#include "engine/api/SubDocument.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/StringUtils.h"

namespace zendrel::test {

inline bool RegisterApiTestFormats() {
  static const bool registered = [] {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocumentApi();
    return true;
  }();
  return registered;
}

struct TApiDocument {
  bool Registered = RegisterApiTestFormats();
  IntfPtr<TdxInternalRichEditDocumentServer> Container =
      TdxInternalRichEditDocumentServer::Create();
  TdxInnerRichEditDocumentServer* Server = Container->InnerServer();

  explicit TApiDocument(const char* ARtf = nullptr) {
    if (ARtf)
      Api()->SetRtfText(FromUtf8(ARtf));
  }
  TdxDocumentModel* Model() const { return Server->GetDocumentModel(); }
  TdxInternalAPI* Api() const { return dynamic_cast<TdxInternalAPI*>(Model()->InternalAPI()); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditDocument* Document() const {
    return dynamic_cast<IdxRichEditDocument*>(Server->NativeDocument());
  }
  TdxNativeDocument* Native() const {
    return dynamic_cast<TdxNativeDocument*>(Server->NativeDocument());
  }
};

} // namespace zendrel::test
