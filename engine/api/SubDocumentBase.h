// The base of the document API's objects over one piece table: the piece
// table and the server whose document it presents, the validity flag, the
// life cycle that makes, fills and subscribes the API objects and undoes it
// again, and the position anchors that keep API positions on their text.
#pragma once

#include "platform/core/Interface.h"

namespace zendrel {

class TdxDocumentModel;
class TdxDocumentModelPositionAnchor;
class TdxInnerRichEditDocumentServer;
class TdxInternalAPI;
class TdxPieceTable;

class TdxNativeSubDocumentBase : public InterfacedObject {
public:
  TdxNativeSubDocumentBase(const TdxNativeSubDocumentBase&) = delete;
  TdxNativeSubDocumentBase& operator=(const TdxNativeSubDocumentBase&) = delete;
  ~TdxNativeSubDocumentBase() override;

  // Makes the API objects, then initialises; called once by the creating
  // factory, since it runs the hooks of the final class.
  void AfterConstruction();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxInnerRichEditDocumentServer* Server() const { return FServer; }
  TdxInnerRichEditDocumentServer* DocumentServer() const { return FServer; }
  // Kept from the start: a header's piece table may go before its object.
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxInternalAPI* InternalAPI() const;
  bool IsValid() const { return FIsValid; }

  void Initialize();
  // Unsubscribes while valid, finalises, and is no longer valid. Safe to run
  // again: a second run only repeats the core finalisation.
  void Finalize();
  void SubscribeInternalAPIEvents();
  void UnsubscribeInternalAPIEvents();
  // Skipped while the model is being destroyed; removal also once the
  // object is no longer valid.
  void RegisterAnchor(TdxDocumentModelPositionAnchor* APos);
  void UnregisterAnchor(TdxDocumentModelPositionAnchor* APos);
  // The document's measurement unit changed.
  virtual void UnitsChanged() {}

protected:
  TdxNativeSubDocumentBase(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer);

  virtual void CreateApiObjects() {}
  virtual void ReleaseApiObjects() {}
  virtual void InitializeCore() {}
  virtual void FinalizeCore() {}
  virtual void SubscribeInternalAPIEventsCore() {}
  virtual void UnsubscribeInternalAPIEventsCore() {}

  // Finalises and releases the API objects once; the destructor of every
  // final class calls it, while its hooks are still its own.
  void BeforeDestruction();

private:
  TdxPieceTable* FPieceTable;
  TdxDocumentModel* FDocumentModel = nullptr;
  TdxInnerRichEditDocumentServer* FServer;
  bool FIsValid = false;
  bool FDestroyed = false;
};

} // namespace zendrel
