/*
 * Answers the layout API's questions from the document server that Server() returns. That method
 * is virtual and asked anew on each call, so a derived provider can name a server that is created
 * later than the provider itself. Event handlers are added to and removed from the server's own
 * events, and page formatting goes to its background formatter inside a document update.
 * ModelDocumentLayout and LayoutWorker accept a missing server; the other calls need one.
 */
#include "engine/server/ServerLayoutProvider.h"

#include "engine/base/EventArgs.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/server/DocumentServer.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

IInterface* TdxServerLayoutProvider::Document() {
  return Server()->NativeDocument();
}

TdxCalculationModeType TdxServerLayoutProvider::LayoutCalculationMode() {
  return Server()->LayoutCalculationMode();
}

// Null means no server or no layout yet; DocumentLayout gives the same answer, as it calls this
// method.
TdxDocumentLayout* TdxServerLayoutProvider::ModelDocumentLayout() {
  TdxInnerRichEditDocumentServer* server = Server();
  return server ? server->ModelDocumentLayout() : nullptr;
}

// Keep the returned id: it is what the matching Remove method needs.
IdxRichEditDocumentLayoutProvider::THandlerId
TdxServerLayoutProvider::AddDocumentLayoutInvalidatedHandler(TPageHandler AHandler) {
  return Server()->DocumentLayoutInvalidated().Add(std::move(AHandler));
}

IdxRichEditDocumentLayoutProvider::THandlerId
TdxServerLayoutProvider::AddPageFormattedHandler(TPageHandler AHandler) {
  // The server raises the page's own arguments.
  return Server()->PageFormatted().Add(
      [AHandler = std::move(AHandler)](void* ASender, TdxEventArgs& AArgs) {
        // The cast is unchecked, so PageFormatted must be raised with TdxPageFormattedEventArgs
        // and no other argument type.
        AHandler(ASender, static_cast<TdxPageFormattedEventArgs&>(AArgs));
      });
}

IdxRichEditDocumentLayoutProvider::THandlerId
TdxServerLayoutProvider::AddDocumentFormattedHandler(TNotifyHandler AHandler) {
  return Server()->DocumentFormatted().Add(std::move(AHandler));
}

// The id must come from this event's own Add method, as the three events keep their handlers
// separately.
void TdxServerLayoutProvider::RemoveDocumentLayoutInvalidatedHandler(THandlerId AId) {
  Server()->DocumentLayoutInvalidated().Remove(AId);
}

void TdxServerLayoutProvider::RemovePageFormattedHandler(THandlerId AId) {
  Server()->PageFormatted().Remove(AId);
}

void TdxServerLayoutProvider::RemoveDocumentFormattedHandler(THandlerId AId) {
  Server()->DocumentFormatted().Remove(AId);
}

void TdxServerLayoutProvider::PerformPageSecondaryFormatting(TdxPage* APage) {
  TdxBackgroundFormatter* formatter = Server()->BackgroundFormatter();
  if (!formatter)
    return;
  // The page is formatted between the begin and end of a document update, and an early return in
  // between would leave the update open.
  formatter->BeginDocumentUpdate();
  formatter->PerformPageSecondaryFormatting(APage);
  formatter->EndDocumentUpdate();
}

bool TdxServerLayoutProvider::IsDocumentUpdateOpen() {
  TdxDocumentModel* model = Server()->GetDocumentModel();
  // False on any thread other than the UI thread, even while the model is locked.
  return IsUIThread() && model && model->IsUpdateLocked();
}

TdxBackgroundFormatter* TdxServerLayoutProvider::LayoutWorker() {
  TdxInnerRichEditDocumentServer* server = Server();
  return server ? server->BackgroundFormatter() : nullptr;
}

void TdxServerLayoutProvider::FormatToEnd() {
  TdxBackgroundFormatter* formatter = Server()->BackgroundFormatter();
  if (!formatter)
    return;
  // The wait comes before the layout is read, so that the loop meets the pages which the primary
  // pass has produced.
  formatter->WaitForPrimaryLayoutComplete();
  formatter->BeginDocumentUpdate();
  TdxDocumentLayout* layout = ModelDocumentLayout();
  // A null layout ends the loop at once. Finished pages are skipped: of three pages with the
  // second complete, pages 0 and 2 are formatted.
  for (int32_t i = 0; layout && i < layout->Pages()->Count(); ++i)
    if (!layout->Pages()->GetItem(i)->SecondaryFormattingComplete())
      formatter->PerformPageSecondaryFormatting(layout->Pages()->GetItem(i));
  formatter->EndDocumentUpdate();
}

} // namespace zendrel
