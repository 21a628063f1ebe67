/*
 * Implements copying, resetting and creation for the scroll bar options, and the HTML image
 * defaults of a window-less server. The control's options own two scroll bar objects, which are
 * created first, then subscribed to, and afterwards changed by copying into them.
 */
#include "engine/server/ServerOptions.h"

#include "engine/options/ImportOptions.h"

namespace zendrel {

// The cast yields null for a null source or another kind of options, and the visibility then stays
// as it is. A horizontal source fits a vertical target, as the test is for their common base.
void TdxRichEditScrollbarOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  if (auto source = dynamic_cast<const TdxRichEditScrollbarOptions*>(ASource))
    SetVisibility(source->Visibility());
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxRichEditScrollbarOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  // Goes through the setter rather than the field, so a reset takes the same SetOption path as any
  // other change.
  SetVisibility(TdxRichEditScrollbarVisibility::Auto);
}

void TdxRichEditDocumentServerOptions::AfterConstruction() {
  // The base runs first, and Import() is asked for after that. Both the default and the current
  // value are switched off, since setting one says nothing about the other.
  TdxRichEditControlOptionsBase::AfterConstruction();
  if (TdxRichEditDocumentImportOptions* import = Import()) {
    import->Html()->SetDefaultAsyncImageLoading(false);
    import->Html()->SetAsyncImageLoading(false);
  }
}

// Releases the two objects in reverse order of creation, before the base destructor runs.
TdxRichEditControlCustomOptions::~TdxRichEditControlCustomOptions() {
  FHorizontalScrollbar.reset();
  FVerticalScrollbar.reset();
}

void TdxRichEditControlCustomOptions::CreateInnerOptions() {
  TdxRichEditControlOptionsBase::CreateInnerOptions();
  FVerticalScrollbar = Construct<TdxVerticalScrollbarOptions>();
  FHorizontalScrollbar = Construct<TdxHorizontalScrollbarOptions>();
}

void TdxRichEditControlCustomOptions::SubscribeInnerOptions() {
  TdxRichEditControlOptionsBase::SubscribeInnerOptions();
  // Needs the objects made by CreateInnerOptions; before that both pointers are null.
  SubscribeInner(FVerticalScrollbar.get());
  SubscribeInner(FHorizontalScrollbar.get());
}

void TdxRichEditControlCustomOptions::SetVerticalScrollbar(
    const TdxVerticalScrollbarOptions* AValue) {
  // Copying keeps the object in place, so pointers handed out earlier and the subscription to it
  // stay valid.
  FVerticalScrollbar->Assign(AValue);
}

void TdxRichEditControlCustomOptions::SetHorizontalScrollbar(
    const TdxHorizontalScrollbarOptions* AValue) {
  FHorizontalScrollbar->Assign(AValue);
}

void TdxRichEditControlCustomOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  // The scope lasts to the end of the method, so the base options and both scroll bars are copied
  // within one update.
  TdxOptionsUpdateScope scope(*this);
  TdxRichEditControlOptionsBase::Assign(ASource);
  // A source without scroll bars, such as the server options, leaves the two visibilities
  // unchanged.
  if (auto source = dynamic_cast<const TdxRichEditControlCustomOptions*>(ASource)) {
    SetVerticalScrollbar(source->VerticalScrollbar());
    SetHorizontalScrollbar(source->HorizontalScrollbar());
  }
}

} // namespace zendrel
