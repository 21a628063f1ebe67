/*
 * Gives access to a document's option groups by two routes. The rulers and the hyperlink group are
 * created and owned here, while the other groups are looked up through the server and its model on
 * each call and may be null. One macro list, redefined before each use, generates the getters, the
 * setters, the copying in Assign and the subscriptions, so a group added to the list takes part in
 * them all. Subscriptions are made at the end of construction and dropped in the destructor.
 */
#include "engine/model/ControlOptions.h"

#include <type_traits>

#include "engine/model/DocumentModel.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"

namespace zendrel {

namespace {

// A group as the class the list names; the model keeps its formatting-mark
// group under the simple level's class.
template <class T, class U>
T* AsGroup(U* AGroup) {
  // With equal classes the pointer passes through without a run-time check. Otherwise the result
  // is null when the object is not a T, so a caller sees a wrong class just like a missing group.
  if constexpr (std::is_same_v<T, U>)
    return AGroup;
  else
    return dynamic_cast<T*>(AGroup);
}

} // namespace

TdxRichEditControlOptionsBase::TdxRichEditControlOptionsBase(
    ConstructKey AKey, IdxRichEditDocumentServer* ADocumentServer)
    : TdxRichEditNotificationOptions(AKey), FDocumentServer(ADocumentServer) {}

TdxRichEditControlOptionsBase::~TdxRichEditControlOptionsBase() {
  // The own groups are members and are destroyed only after this body, so their subscriptions can
  // still be removed here.
  UnsubscribeOptions();
}

void TdxRichEditControlOptionsBase::AfterConstruction() {
  // The inherited step comes first because SubscribeOptions skips a group that is still null.
  TdxRichEditNotificationOptions::AfterConstruction();
  SubscribeOptions();
}

void TdxRichEditControlOptionsBase::CreateInnerOptions() {
  FVerticalRuler = Construct<TdxVerticalRulerOptions>();
  FHorizontalRuler = Construct<TdxHorizontalRulerOptions>();
  FHyperlinks = Construct<TdxHyperlinkOptions>();
}

TdxDocumentModel* TdxRichEditControlOptionsBase::Model() const {
  return FDocumentServer ? FDocumentServer->DocumentModel() : nullptr;
}

#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported)                          \
  Type* TdxRichEditControlOptionsBase::Name() const {                                              \
    TdxDocumentModel* model = Model();                                                             \
    return model ? AsGroup<Type>(model->ModelGetter()) : nullptr;                                  \
  }
ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
#undef ZENDREL_CONTROL_OPTION_GROUP

TdxHorizontalRulerOptions* TdxRichEditControlOptionsBase::HorizontalRuler() const {
  return FHorizontalRuler.get();
}
TdxHyperlinkOptions* TdxRichEditControlOptionsBase::Hyperlinks() const {
  return FHyperlinks.get();
}
TdxVerticalRulerOptions* TdxRichEditControlOptionsBase::VerticalRuler() const {
  return FVerticalRuler.get();
}

// Without a current group the value is dropped silently. The three own groups pass an empty
// ModelGetter, which this expansion does not use.
#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported)                          \
  void TdxRichEditControlOptionsBase::Set##Name(const Type* AValue) {                              \
    if (Type* current = Name())                                                                    \
      current->Assign(AValue);                                                                     \
  }
ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
ZENDREL_CONTROL_OPTION_GROUP(HorizontalRuler, TdxHorizontalRulerOptions, , true)
ZENDREL_CONTROL_OPTION_GROUP(Hyperlinks, TdxHyperlinkOptions, , true)
ZENDREL_CONTROL_OPTION_GROUP(VerticalRuler, TdxVerticalRulerOptions, , true)
#undef ZENDREL_CONTROL_OPTION_GROUP

bool TdxRichEditControlOptionsBase::ShowHiddenText() const {
  TdxFormattingMarkVisibilityOptions* marks = FormattingMarkVisibility();
  return marks && marks->ShowHiddenText();
}

void TdxRichEditControlOptionsBase::SetShowHiddenText(bool AValue) {
  TdxFormattingMarkVisibilityOptions* marks = FormattingMarkVisibility();
  // An unchanged value ends here, so setting the same value twice reports one change.
  if (!marks || marks->ShowHiddenText() == AValue)
    return;
  marks->SetShowHiddenText(AValue);
  DoChanged(TdxRichEditOptionsAction::ShowHiddenText);
}

void TdxRichEditControlOptionsBase::Assign(const TdxRichEditNotificationOptions* ASource) {
  // Null and any other options class both fail this cast and get the inherited Assign alone.
  auto source = dynamic_cast<const TdxRichEditControlOptionsBase*>(ASource);
  if (!source) {
    TdxRichEditNotificationOptions::Assign(ASource);
    return;
  }
  // Keeps one update open on this object across all the setters below.
  TdxOptionsUpdateScope scope(*this);
  SetShowHiddenText(source->ShowHiddenText());
#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported) Set##Name(source->Name());
  ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
  ZENDREL_CONTROL_OPTION_GROUP(HorizontalRuler, , , )
  ZENDREL_CONTROL_OPTION_GROUP(Hyperlinks, , , )
  ZENDREL_CONTROL_OPTION_GROUP(VerticalRuler, , , )
#undef ZENDREL_CONTROL_OPTION_GROUP
}

void TdxRichEditControlOptionsBase::SubscribeOptions() {
// The flag is a literal from the list: AutoCorrect has false and gets no subscription, Bookmarks
// has true and gets one.
#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported)                          \
  if (Rereported)                                                                                  \
    if (TdxRichEditNotificationOptions* group = Name())                                            \
      SubscribeInner(group);
  ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
  ZENDREL_CONTROL_OPTION_GROUP(HorizontalRuler, , , true)
  ZENDREL_CONTROL_OPTION_GROUP(Hyperlinks, , , true)
  ZENDREL_CONTROL_OPTION_GROUP(VerticalRuler, , , true)
#undef ZENDREL_CONTROL_OPTION_GROUP
}

void TdxRichEditControlOptionsBase::UnsubscribeOptions() {
// The flag is ignored here, so each group that exists is asked to drop this object's handlers. The
// model's groups are not owned here and may outlive this object; a handler left behind would call
// into freed memory.
#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported)                          \
  if (TdxRichEditNotificationOptions* group = Name())                                              \
    group->Changed().RemoveAll(this);
  ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
  ZENDREL_CONTROL_OPTION_GROUP(HorizontalRuler, , , )
  ZENDREL_CONTROL_OPTION_GROUP(Hyperlinks, , , )
  ZENDREL_CONTROL_OPTION_GROUP(VerticalRuler, , , )
#undef ZENDREL_CONTROL_OPTION_GROUP
}

} // namespace zendrel
