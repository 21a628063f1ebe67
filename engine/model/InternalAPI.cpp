/*
 * Sits between one model and the users of its content. Structure reports arrive through the On
 * methods, move the registered anchors and then, for paragraphs, raise this object's own events;
 * field reports go straight to events. Content is exported through DocumentFormats() and cached
 * per format until the model reports a change. The cached setters go through ReplaceContent, which
 * swaps the usual model handlers for a smaller pair during the set and puts them back afterwards.
 */
#include "engine/model/InternalAPI.h"

#include <atomic>
#include <cstddef>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UIUnit.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {

using F = TdxRichEditDocumentFormat;

namespace {

// A list's number in the upper half of its keys; the lower half counts its
// clears and starts at 1, so no key is 0.
uint64_t NewAnchorListKey() {
  // The third list made gets number 2 and so the key 0x0000000200000001. Relaxed order is enough,
  // since the counter just has to give distinct numbers and guards no other data.
  static std::atomic<uint32_t> lists{0};
  return (static_cast<uint64_t>(lists.fetch_add(1, std::memory_order_relaxed)) << 32) | 1;
}

} // namespace

TdxInternalAPI::TdxInternalAPI(TdxDocumentModel* ADocumentModel)
    : TdxCustomInternalAPI(ADocumentModel), FAnchorListKey(NewAnchorListKey()) {
  // The model keeps pointers to this object from here on, so the destructor has to take the
  // handlers off again.
  SubscribeDocumentModelEvents();
}

TdxInternalAPI::~TdxInternalAPI() {
  UnsubscribeDocumentModelEvents();
}

TdxUnitConverter* TdxInternalAPI::GetConverter(TdxRichEditDocumentUnit AUnit) const {
  auto index = static_cast<size_t>(AUnit);
  // The unit indexes the array directly, so a value without a slot is refused here.
  if (index >= FUnitConverters.size())
    RaiseInvalidArgumentInt(u"AUnit", static_cast<int32_t>(AUnit));
  std::unique_ptr<TdxUnitConverter>& converter = FUnitConverters[index];
  // Made on the first request for the unit and then reused. The pointer returned stays owned by
  // FUnitConverters.
  if (!converter) {
    TdxDocumentModelUnitConverter* model = DocumentModel()->UnitConverter();
    switch (AUnit) {
    case TdxRichEditDocumentUnit::Document:
      converter = std::make_unique<TdxDocumentsToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Inch:
      converter = std::make_unique<TdxInchesToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Millimeter:
      converter = std::make_unique<TdxMillimetersToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Centimeter:
      converter = std::make_unique<TdxCentimetersToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Point:
      converter = std::make_unique<TdxPointsToModelUnitsConverter>(model);
      break;
    }
  }
  return converter.get();
}

// ---- Events of the model ---------------------------------------------------

void TdxInternalAPI::SubscribeDocumentModelEvents() {
  TdxDocumentModel* model = DocumentModel();
  model->InnerContentChanged().Add(this, &TdxInternalAPI::OnDocumentModelContentChanged);
  // One handler serves both ends of an update, so it has to bear being called twice for the same
  // update.
  model->BeforeEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->AfterEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->SectionInserted().Add(this, &TdxInternalAPI::OnSectionInserted);
  model->SectionRemoved().Add(this, &TdxInternalAPI::OnSectionRemoved);
  model->HyperlinkInfoInserted().Add(this, &TdxInternalAPI::OnHyperlinkInfoInserted);
  model->HyperlinkInfoDeleted().Add(this, &TdxInternalAPI::OnHyperlinkInfoDeleted);
}

void TdxInternalAPI::UnsubscribeDocumentModelEvents() {
  // Must take off exactly what SubscribeDocumentModelEvents adds. ReplaceContent runs the pair on
  // each set, so a handler missing here would be added once more every time.
  TdxDocumentModel* model = DocumentModel();
  model->InnerContentChanged().Remove(this, &TdxInternalAPI::OnDocumentModelContentChanged);
  model->BeforeEndDocumentUpdate().Remove(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->AfterEndDocumentUpdate().Remove(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->SectionInserted().Remove(this, &TdxInternalAPI::OnSectionInserted);
  model->SectionRemoved().Remove(this, &TdxInternalAPI::OnSectionRemoved);
  model->HyperlinkInfoInserted().Remove(this, &TdxInternalAPI::OnHyperlinkInfoInserted);
  model->HyperlinkInfoDeleted().Remove(this, &TdxInternalAPI::OnHyperlinkInfoDeleted);
}

// This handler and the three below pass the model's events on with this object as the sender in
// place of the model.
void TdxInternalAPI::OnSectionInserted(void*, TdxSectionEventArgs& AArgs) {
  FOnSectionInserted.Invoke(this, AArgs);
}

void TdxInternalAPI::OnSectionRemoved(void*, TdxSectionEventArgs& AArgs) {
  FOnSectionRemoved.Invoke(this, AArgs);
}

void TdxInternalAPI::OnHyperlinkInfoInserted(void*, TdxHyperlinkInfoEventArgs& AArgs) {
  FOnHyperlinkInfoInserted.Invoke(this, AArgs);
}

void TdxInternalAPI::OnHyperlinkInfoDeleted(void*, TdxHyperlinkInfoEventArgs& AArgs) {
  FOnHyperlinkInfoDeleted.Invoke(this, AArgs);
}

// ---- Anchors and structure reports --------------------------------------------

void TdxInternalAPI::ClearAnchors() {
  // The hole count and the base describe the list's slots, so they start again together with it.
  FDocumentPositions.clear();
  FAnchorHoles = 0;
  FAnchorBase = 0;
  // The anchors keep the slots they had: a new key makes them stale, so
  // the anchors, which may be gone by now, are not touched.
  const uint64_t clears = (FAnchorListKey + 1) & 0xFFFFFFFFu;
  // Only the lower half moves: 0x0000000500000001 becomes 0x0000000500000002. When the lower half
  // wraps to 0 it is set to 1, so the list number above it is not disturbed.
  FAnchorListKey = (FAnchorListKey & ~uint64_t{0xFFFFFFFFu}) | (clears == 0 ? 1 : clears);
}

void TdxInternalAPI::RegisterAnchor(TdxDocumentModelPositionAnchor* AAnchor) {
  if (!AAnchor)
    return;
  // Slot numbers count from FAnchorBase, not from the start of the vector: with a base of 3 and 5
  // entries the new anchor gets slot 8 and stands at index 5. An anchor may be registered more
  // than once and then has a slot for each time.
  AAnchor->ListSlots().Add(FAnchorListKey, FAnchorBase + FDocumentPositions.size());
  FDocumentPositions.push_back(AAnchor);
}

// Takes back one registration of the anchor, the last one. Its entry becomes a hole, and the list
// is closed up only when holes outnumber anchors, so a single call seldom has to touch other
// anchors.
void TdxInternalAPI::UnregisterAnchor(TdxDocumentModelPositionAnchor* AAnchor) {
  size_t slot = 0;
  // An anchor with no slot under the current key, for example one registered before ClearAnchors,
  // is ignored.
  if (!AAnchor || !AAnchor->ListSlots().TakeLast(FAnchorListKey, slot))
    return;
  // A key is never reused, so the slot is the anchor's.
  if (slot < FAnchorBase || slot - FAnchorBase >= FDocumentPositions.size() ||
      FDocumentPositions[slot - FAnchorBase] != AAnchor)
    return;
  // Erasing the entry would shift those behind it and make their slot numbers wrong, so it is only
  // emptied.
  FDocumentPositions[slot - FAnchorBase] = nullptr;
  ++FAnchorHoles;
  // Holes at the end go at once (the newest released first).
  while (!FDocumentPositions.empty() && !FDocumentPositions.back()) {
    FDocumentPositions.pop_back();
    --FAnchorHoles;
  }
  // With 10 entries, 5 holes are left and 6 are closed up. An empty list returns here too, so the
  // code below has at least one anchor to find.
  if (FAnchorHoles * 2 <= FDocumentPositions.size())
    return;
  // Holes at the front go with the slot number moved on; only the anchors
  // behind a hole further on are told their new slots. The anchors keep
  // their order, so an anchor's slots stay in the order of its
  // registrations.
  size_t front = 0;
  // Needs no bound: the loop above has removed the holes at the end, so the last entry is an
  // anchor.
  while (!FDocumentPositions[front])
    ++front;
  FAnchorHoles -= front;
  FAnchorBase += front;
  size_t kept = 0;
  // All holes were at the front. In a list of three holes, A and B with base 0, A has slot 3; the
  // base becomes 3 and A moves to index 0, so its slot is still 3 and no anchor has to be told.
  if (FAnchorHoles == 0) {
    FDocumentPositions.erase(FDocumentPositions.begin(),
                             FDocumentPositions.begin() + static_cast<std::ptrdiff_t>(front));
    return;
  }
  // Take base 0 and the entries hole, A, hole, hole, B. The front hole makes the base 1, and A
  // keeps slot 1. B stands 3 behind the front while kept is 1, so its slot moves from 4 to 2.
  for (size_t i = front; i < FDocumentPositions.size(); ++i)
    if (TdxDocumentModelPositionAnchor* anchor = FDocumentPositions[i]) {
      if (kept != i - front)
        anchor->ListSlots().Move(FAnchorListKey, FAnchorBase + i - front, FAnchorBase + kept);
      FDocumentPositions[kept++] = anchor;
    }
  FDocumentPositions.resize(kept);
  FAnchorHoles = 0;
}

template <class TReport>
void TdxInternalAPI::PassToAnchors(TReport AReport) {
  // Moves on with each report passed here, even when no anchor is registered.
  ++FStructureVersion;
  // The last registered anchor is told first; holes are skipped.
  for (size_t i = FDocumentPositions.size(); i-- > 0;)
    if (TdxDocumentModelPositionAnchor* anchor = FDocumentPositions[i])
      AReport(anchor);
}

void TdxInternalAPI::RaiseParagraphEvent(TdxParagraphEvent& AEvent,
                                         TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                         int32_t AParagraphIndex) {
  // Without subscribers the arguments are not even built, which keeps frequent edits cheap.
  if (AEvent.Empty())
    return;
  TdxParagraphEventArgs args(APieceTable, ASectionIndex, AParagraphIndex);
  AEvent.Invoke(this, args);
}

void TdxInternalAPI::RaiseFieldEvent(TdxFieldEvent& AEvent, TdxCustomPieceTable* APieceTable,
                                     int32_t AFieldIndex) {
  if (AEvent.Empty())
    return;
  TdxFieldEventArgs args(APieceTable, AFieldIndex);
  AEvent.Invoke(this, args);
}

// Uses the name APieceTable from the method around it, so it works only where a parameter has that
// name. Capturing by reference is fine because PassToAnchors runs the lambda before it returns.
#define ZENDREL_PASS_TO_ANCHORS(Name, ...)                                                         \
  PassToAnchors([&](TdxDocumentModelPositionAnchor* AAnchor) {                                     \
    AAnchor->On##Name(APieceTable, __VA_ARGS__);                                                   \
  })

void TdxInternalAPI::OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                         int32_t AParagraphIndex, int32_t ARunIndex,
                                         TdxTableCell* ACell, bool AIsParagraphMerged,
                                         int32_t AActualParagraphIndex,
                                         int32_t AHistoryNotificationId) {
  // Anchors are moved before the event is raised, so a subscriber that reads an anchor finds it at
  // its new place. The other paragraph reports keep this order.
  ZENDREL_PASS_TO_ANCHORS(ParagraphInserted, ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                          AIsParagraphMerged, AActualParagraphIndex, AHistoryNotificationId);
  // The event carries the actual paragraph index, while the anchors get both indexes.
  RaiseParagraphEvent(FOnParagraphInserted, APieceTable, ASectionIndex, AActualParagraphIndex);
}

void TdxInternalAPI::OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                        int32_t AParagraphIndex, int32_t ARunIndex,
                                        int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(ParagraphRemoved, ASectionIndex, AParagraphIndex, ARunIndex,
                          AHistoryNotificationId);
  RaiseParagraphEvent(FOnParagraphRemoved, APieceTable, ASectionIndex, AParagraphIndex);
}

void TdxInternalAPI::OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                       int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(ParagraphMerged, ASectionIndex, AParagraphIndex, ARunIndex,
                          AHistoryNotificationId);
  RaiseParagraphEvent(FOnParagraphMerged, APieceTable, ASectionIndex, AParagraphIndex);
}

// The run reports only move the anchors.
void TdxInternalAPI::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t ANewRunIndex, int32_t ALength,
                                   int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(RunInserted, AParagraphIndex, ANewRunIndex, ALength,
                          AHistoryNotificationId);
}

void TdxInternalAPI::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                  int32_t ARunIndex, int32_t ALength,
                                  int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(RunRemoved, AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
}

void TdxInternalAPI::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                int32_t ARunIndex, int32_t ASplitOffset) {
  ZENDREL_PASS_TO_ANCHORS(RunSplit, AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxInternalAPI::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                 int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                 int32_t ATailRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunJoined, AParagraphIndex, AJoinedRunIndex, ASplitOffset,
                          ATailRunLength);
}

void TdxInternalAPI::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                 int32_t ARunIndex, int32_t ADeltaRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunMerged, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxInternalAPI::OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t ARunIndex, int32_t ADeltaRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunUnmerged, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

#undef ZENDREL_PASS_TO_ANCHORS

// Field reports move no anchors and leave FStructureVersion as it is.
void TdxInternalAPI::OnFieldInserted(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  RaiseFieldEvent(FOnFieldInserted, APieceTable, AFieldIndex);
}

void TdxInternalAPI::OnFieldRemoved(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  RaiseFieldEvent(FOnFieldRemoved, APieceTable, AFieldIndex);
}

// Nothing is gathered over a multiple split: OnRunSplit passes on each report as it comes.
void TdxInternalAPI::OnBeginMultipleRunSplit(TdxCustomPieceTable*) {}

void TdxInternalAPI::OnEndMultipleRunSplit(TdxCustomPieceTable*) {}

void TdxInternalAPI::OnDocumentModelContentChanged(void*, TdxEventArgs&) {
  ResetCachedContent();
}

namespace {

// A new empty document and a loaded one both count as a replacement; an ordinary content change
// does not.
bool ReplacesDocument(const TdxDocumentUpdateCompleteEventArgs& AArgs) {
  using TReplaceAction = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions actions = AArgs.DeferredChanges()->ChangeActions();
  return actions.Contains(TReplaceAction::RaiseEmptyDocumentCreated) ||
         actions.Contains(TReplaceAction::RaiseDocumentLoaded);
}

} // namespace

// A change of content drops the caches, and a replaced document drops the anchors as well. A
// second call for the same update finds the caches and the anchor list already empty.
void TdxInternalAPI::OnEndDocumentUpdate(void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  const bool replaced = ReplacesDocument(AArgs);
  if (replaced || AArgs.DeferredChanges()->ChangeActions().Contains(
                      TdxDocumentModelChangeAction::RaiseContentChanged))
    ResetCachedContent();
  // Done after the caches are dropped, so a subscriber that asks for Text() here doesn't get the
  // old document's text.
  if (replaced)
    OnDocumentReplaced();
}

// Stands in for OnEndDocumentUpdate while ReplaceContent runs. It leaves the caches alone, as
// ReplaceContent has emptied them before subscribing it.
void TdxInternalAPI::OnEndDocumentUpdateSetContentMode(void*,
                                                       TdxDocumentUpdateCompleteEventArgs& AArgs) {
  if (ReplacesDocument(AArgs))
    OnDocumentReplaced();
}

void TdxInternalAPI::OnDocumentReplaced() {
  // Comes before the event, so anchors that subscribers register for the new document are kept.
  ClearAnchors();
  if (FOnDocumentReplaced.Empty())
    return;
  TdxEventArgs args;
  FOnDocumentReplaced.Invoke(this, args);
}

// All five are forms of the same content, so they go out of date together.
void TdxInternalAPI::ResetCachedContent() {
  FCachedHtmlContent.reset();
  FCachedOpenXmlContent.reset();
  FCachedDocContent.reset();
  FCachedPlainTextContent.reset();
  FCachedRtfContent.reset();
}

template <class TSet>
void TdxInternalAPI::ReplaceContent(TSet ASet) {
  TdxDocumentModel* model = DocumentModel();
  ResetCachedContent();
  // With the usual handlers off, sections and hyperlinks made while the content is built are not
  // passed on one by one; subscribers hear of the replacement as a whole.
  UnsubscribeDocumentModelEvents();
  model->BeforeEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
  model->AfterEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
  IntfPtr<IdxRichEditProgressIndicationService> progress =
      model->GetService<IdxRichEditProgressIndicationService>();
  if (progress)
    progress->SuspendProgressIndication();
  // Runs when ASet throws as well; otherwise this object would stay cut off from its model's
  // events and progress indication would stay suspended. The lambda holds its own reference to the
  // service until then.
  ScopeClose restore([this, model, progress] {
    if (progress)
      progress->ResumeProgressIndication();
    model->BeforeEndDocumentUpdate().Remove(this,
                                            &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
    model->AfterEndDocumentUpdate().Remove(this,
                                           &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
    SubscribeDocumentModelEvents();
  });
  // The content is set here, inside the guard, so the usual handlers return only after ASet has
  // finished.
  ASet();
}

// ---- Cached content ----------------------------------------------------------

template <class TContent>
TContent TdxInternalAPI::CachedContent(F AFormat, std::optional<TContent>& ACache) {
  // The first call after a change exports and later calls return the stored copy. Nil options make
  // the export use a copy of the model's options and raise the model's export events, which a
  // cached answer does not do.
  if (!ACache) {
    if constexpr (std::is_same_v<TContent, String>)
      ACache = GetDocumentContentText(AFormat, nullptr);
    else
      ACache = GetDocumentContentBytes(AFormat, nullptr);
  }
  return *ACache;
}

template <class TContent, class TSet>
void TdxInternalAPI::SetCachedContent(const std::optional<TContent>& ACache, const TContent& AValue,
                                      TSet ASet) {
  // Compared only with content already cached: a setter never exports the document just to find
  // out whether the value is new.
  if (ACache && *ACache == AValue)
    return;
  // An empty value holds nothing to parse in the given format, so it is set as empty plain text,
  // and the format's import is not run.
  if (AValue.empty())
    return SetText(String());
  ReplaceContent(ASet);
}

String TdxInternalAPI::Text() {
  return CachedContent(F::PlainText, FCachedPlainTextContent);
}

void TdxInternalAPI::SetText(const String& AValue) {
  // Equal text is not enough when it is empty: a document can have no plain text and still hold
  // other content, so the model is asked whether it is really empty.
  if (FCachedPlainTextContent && *FCachedPlainTextContent == AValue &&
      (!AValue.empty() || DocumentModel()->IsEmpty()))
    return;
  // The lambda keeps a reference to AValue, which holds because ReplaceContent calls it before
  // returning.
  ReplaceContent([this, &AValue] { SetDocumentPlainTextContent(AValue); });
}

String TdxInternalAPI::RtfText() {
  return CachedContent(F::Rtf, FCachedRtfContent);
}

void TdxInternalAPI::SetRtfText(const String& AValue) {
  SetCachedContent(FCachedRtfContent, AValue, [&] { SetDocumentRtfContent(AValue); });
}

String TdxInternalAPI::HtmlText() {
  return CachedContent(F::Html, FCachedHtmlContent);
}

void TdxInternalAPI::SetHtmlText(const String& AValue) {
  SetCachedContent(FCachedHtmlContent, AValue, [&] { SetDocumentHtmlContent(AValue); });
}

TdxBytes TdxInternalAPI::OpenXmlBytes() {
  return CachedContent(F::OpenXml, FCachedOpenXmlContent);
}

void TdxInternalAPI::SetOpenXmlBytes(const TdxBytes& AValue) {
  SetCachedContent(FCachedOpenXmlContent, AValue, [&] { SetDocumentOpenXmlContent(AValue); });
}

TdxBytes TdxInternalAPI::DocBytes() {
  return CachedContent(F::Doc, FCachedDocContent);
}

void TdxInternalAPI::SetDocBytes(const TdxBytes& AValue) {
  SetCachedContent(FCachedDocContent, AValue, [&] { SetDocumentDocContent(AValue); });
}

bool TdxInternalAPI::Modified() const {
  return DocumentModel()->Modified();
}

void TdxInternalAPI::SetModified(bool AValue) {
  DocumentModel()->SetModified(AValue);
}

void TdxInternalAPI::CreateNewDocument() {
  TdxDocumentModel* model = DocumentModel();
  // CreateEmptyContent opens an update of its own inside this one, so the new name, the format and
  // the empty content end in one outer update.
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  model->SetDocumentFileName(String());
  model->SetDocumentFormat(F::Rtf);
  // The save options keep a current name and format of their own, which would otherwise still be
  // those of the previous document.
  model->DocumentSaveOptions()->ResetCurrentFileName();
  model->DocumentSaveOptions()->ResetCurrentFormat();
  CreateEmptyContent();
}

void TdxInternalAPI::CreateEmptyContent() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // Calls the core method directly, so no import event is raised, and the CreateEmptyDocument type
  // leaves the plain text paragraph settings unused.
  SetDocumentPlainTextContentCore(String(), TdxDocumentModelChangeType::CreateEmptyDocument);
  // Another piece table may have been active before, so the main one is made active again.
  model->SetActivePieceTable(model->MainPieceTable(), nullptr);
}

// ---- Getting content ---------------------------------------------------------

namespace {

// The options a Get without options uses: a copy of the model's own.
template <class TOptions>
std::unique_ptr<TOptions> CopyOfModelOptions(TdxDocumentModel* AModel, F AFormat) {
  // Handlers of the export event can change this copy without touching the model's own options. If
  // the model has none for the format, the freshly constructed values stand.
  std::unique_ptr<TOptions> result = Construct<TOptions>();
  if (TdxDocumentExporterOptions* own = AModel->DocumentExportOptions()->GetOptions(AFormat))
    result->CopyFrom(static_cast<IdxExporterOptions*>(own));
  return result;
}

// The same for the format's options class; HTML got without options keeps
// its CSS in style attributes.
std::unique_ptr<TdxDocumentExporterOptions> CopyOfModelExportOptions(TdxDocumentModel* AModel,
                                                                     F AFormat) {
  switch (AFormat) {
  case F::PlainText:
    return CopyOfModelOptions<TdxPlainTextDocumentExporterOptions>(AModel, AFormat);
  case F::Rtf:
    return CopyOfModelOptions<TdxRtfDocumentExporterOptions>(AModel, AFormat);
  case F::Html: {
    std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
        CopyOfModelOptions<TdxHtmlDocumentExporterOptions>(AModel, AFormat);
    options->SetCssPropertiesExportType(TdxCssPropertiesExportType::Style);
    return options;
  }
  case F::OpenXml:
    return CopyOfModelOptions<TdxOpenXmlDocumentExporterOptions>(AModel, AFormat);
  case F::Doc:
    return CopyOfModelOptions<TdxDocDocumentExporterOptions>(AModel, AFormat);
  // Without options given, a format other than the five above is an internal error; a caller who
  // brings options never gets here.
  default:
    RaiseInternalError();
  }
}

template <class TOptions>
std::unique_ptr<TOptions> CopyOfModelImportOptions(TdxDocumentModel* AModel, F AFormat) {
  // The import side of CopyOfModelOptions, with the same fallback to freshly constructed values.
  std::unique_ptr<TOptions> result = Construct<TOptions>();
  if (TdxDocumentImporterOptions* own = AModel->DocumentImportOptions()->GetOptions(AFormat))
    result->CopyFrom(static_cast<IdxImporterOptions*>(own));
  return result;
}

} // namespace

String TdxInternalAPI::ExportText(F AFormat, TdxDocumentExporterOptions* AOptions,
                                  bool ALastParagraphRunNotSelected, bool AKeepFieldCodeViewState) {
  String text;
  // Without registered formats the text stays empty and no error is raised.
  if (IdxDocumentFormats* formats = DocumentFormats())
    formats->ExportContentText(*DocumentModel(), AFormat, AOptions, ALastParagraphRunNotSelected,
                               AKeepFieldCodeViewState, text);
  return text;
}

String TdxInternalAPI::GetDocumentContentText(F AFormat, TdxDocumentExporterOptions* AOptions,
                                              TdxContentRequest ARequest) {
  TdxDocumentModel* model = DocumentModel();
  // Options are copied only when the caller gave none; own then also records that fact for the
  // event checks below.
  std::unique_ptr<TdxDocumentExporterOptions> own =
      AOptions ? nullptr : CopyOfModelExportOptions(model, AFormat);
  TdxDocumentExporterOptions* options = own ? own.get() : AOptions;
  // A caller who passes options gets the export events only by asking for them in ARequest;
  // without options they are raised in any case. Handlers may change the options before the export
  // reads them.
  if (ARequest.ForceRaiseBeforeExport || own)
    model->RaiseBeforeExport(AFormat, options);
  String result;
  // HTML is written as bytes in the encoding of its options and decoded with the same one, so the
  // text comes back as it was written. The two view flags of ARequest are not used on this path.
  if (AFormat == F::Html) {
    const TdxBytes bytes = GetContentBytes(F::Html, options);
    result = options->ActualEncoding().OrDefault().GetString(bytes.data(), bytes.size());
  } else {
    result = ExportText(AFormat, options, ARequest.LastParagraphRunNotSelected,
                        ARequest.KeepFieldCodeViewState);
  }
  if (ARequest.ForceRaiseAfterExport || own)
    model->RaiseAfterExport();
  return result;
}

TdxBytes TdxInternalAPI::GetContentBytes(F AFormat, TdxDocumentExporterOptions* AOptions) {
  MemoryStream stream;
  IdxDocumentFormats* formats = DocumentFormats();
  // A failed export gives an empty result; whatever it had already written to the stream is
  // dropped.
  if (!formats || !formats->ExportContent(*DocumentModel(), AFormat, stream, AOptions))
    return {};
  return stream.Data();
}

TdxBytes TdxInternalAPI::GetDocumentContentBytes(F AFormat, TdxDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  // The same rule as in GetDocumentContentText, but without a request that could force the events
  // when options are given.
  std::unique_ptr<TdxDocumentExporterOptions> own =
      AOptions ? nullptr : CopyOfModelExportOptions(model, AFormat);
  TdxDocumentExporterOptions* options = own ? own.get() : AOptions;
  if (own)
    model->RaiseBeforeExport(AFormat, options);
  TdxBytes result = GetContentBytes(AFormat, options);
  if (own)
    model->RaiseAfterExport();
  return result;
}

namespace {

// The registry's writer of a format reached through the formats' seam.
class TdxRegisteredContentExporter : public IdxDocumentContentExporter {
public:
  // Keeps plain pointers, so the model and the options must outlive the exporter.
  TdxRegisteredContentExporter(TdxDocumentModel* AModel, F AFormat,
                               TdxDocumentExporterOptions* AOptions)
      : FModel(AModel), FFormat(AFormat), FOptions(AOptions) {}

  bool Export(Stream& AStream) override {
    // Looked up at each export and not in the constructor, so an exporter made before the formats
    // are registered works once they are.
    IdxDocumentFormats* formats = DocumentFormats();
    return formats && formats->ExportContent(*FModel, FFormat, AStream, FOptions);
  }
  String ExportSaveMemory() override {
    String text;
    // Gives the empty string without registered formats, where Export returns false.
    if (IdxDocumentFormats* formats = DocumentFormats())
      formats->ExportContentText(*FModel, FFormat, FOptions, false, false, text);
    return text;
  }

private:
  TdxDocumentModel* FModel;
  F FFormat;
  TdxDocumentExporterOptions* FOptions;
};

} // namespace

std::unique_ptr<IdxDocumentContentExporter>
TdxInternalAPI::CreateExporter(TdxDocumentModel* ADocumentModel, F AFormat,
                               TdxDocumentExporterOptions* AOptions) {
  return std::make_unique<TdxRegisteredContentExporter>(ADocumentModel, AFormat, AOptions);
}

std::unique_ptr<IdxDocumentContentImporter>
TdxInternalAPI::CreateImporter(TdxDocumentModel* ADocumentModel, F AFormat,
                               IdxImporterOptions* AOptions) {
  IdxDocumentFormats* formats = DocumentFormats();
  // Nil when no formats are registered, so the caller has to check the result; CreateExporter
  // always gives an object.
  return formats ? formats->CreateContentImporter(*ADocumentModel, AFormat, AOptions) : nullptr;
}

// ---- Setting content -------------------------------------------------------------

void TdxInternalAPI::SetDocumentPlainTextContent(const String& AText) {
  // Plain text has no import options here, so handlers get nil.
  DocumentModel()->RaiseBeforeImport(F::PlainText, nullptr);
  SetDocumentPlainTextContentCore(AText, TdxDocumentModelChangeType::LoadNewDocument);
}

void TdxInternalAPI::SetDocumentPlainTextContentCore(const String& AText,
                                                     TdxDocumentModelChangeType AChangeType) {
  // Wraps the text in a fill function, so whole strings and callers that append piece by piece
  // share the code below.
  SetDocumentPlainTextContentCore(
      [&AText](TdxPlainTextAppender& AAppender) { AAppender.Append(AText); }, AChangeType);
}

void TdxInternalAPI::SetDocumentPlainTextContentCore(
    const std::function<void(TdxPlainTextAppender&)>& AFill,
    TdxDocumentModelChangeType AChangeType) {
  TdxDocumentModel* model = DocumentModel();
  const bool load = AChangeType == TdxDocumentModelChangeType::LoadNewDocument;
  // The setting is static and so not tied to this model; it is changed for a load only and has to
  // be put back on every way out.
  if (load)
    TdxParagraphFormattingInfo::SetPlainTextParagraphSettings();
  // Declared before BeginSetContent, so the defaults return only after EndSetContent has run, on
  // success and on failure.
  ScopeClose restoreSettings([load] {
    if (load)
      TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings();
  });
  model->BeginSetContent();
  try {
    model->BeginUpdate();
    // Closes the update when the try block is left, which puts EndUpdate before EndSetContent on
    // both paths.
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    TdxPlainTextAppender appender(model->MainPieceTable(),
                                  model->DocumentCapabilities()->ParagraphsAllowed());
    AFill(appender);
    // Reached only when AFill has not thrown, so a failed fill is not finished.
    appender.Finish();
  } catch (...) {
    // BeginSetContent needs its counterpart after a failure too; the exception then goes on to the
    // caller.
    model->EndSetContent(AChangeType, false, nullptr);
    throw;
  }
  model->EndSetContent(AChangeType, false, nullptr);
}

String TdxInternalAPI::RemoveLineBreaks(const String& AText) {
  String result;
  // Each character gives at most one in the result, so the text's own size is enough.
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c == u'\n' || c == u'\r') {
      // A break of two different characters counts once, in either order: "a\r\nb" becomes "a b".
      // Two equal ones are two breaks, so "a\n\nb" gets two spaces.
      const Char pair = c == u'\n' ? u'\r' : u'\n';
      if (i + 1 < AText.size() && AText[i + 1] == pair)
        ++i;
      result += u' ';
    } else {
      // Only here can a carriage return get into the result; those in the text have become spaces
      // above.
      result += c == u'\u001D' ? u'\r' : c;
    }
  }
  return result;
}

void TdxInternalAPI::SetContentFromStream(F AFormat, Stream& AStream,
                                          TdxDocumentImporterOptions* AOptions) {
  // Without registered formats nothing is loaded and the document stays as it is.
  if (IdxDocumentFormats* formats = DocumentFormats())
    formats->LoadContent(*DocumentModel(), AFormat, AStream, AOptions);
}

template <class TOptions, class TBytesOf, class TPrepare>
void TdxInternalAPI::SetDocumentContent(F AFormat, TOptions* AOptions, TBytesOf ABytesOf,
                                        TPrepare APrepare) {
  std::unique_ptr<TOptions> own;
  // Options from the caller are used as they are: they are not prepared, and no import event is
  // raised for them.
  if (!AOptions) {
    own = CopyOfModelImportOptions<TOptions>(DocumentModel(), AFormat);
    // Prepared before the event, so a handler sees the final defaults and can still overrule them.
    APrepare(*own);
    DocumentModel()->RaiseBeforeImport(AFormat, own.get());
  }
  TOptions* options = own ? own.get() : AOptions;
  // The bytes are made after the event because they can depend on the options: a handler that
  // changes the encoding changes both the bytes and how they are read.
  MemoryStream stream(ABytesOf(*options));
  SetContentFromStream(AFormat, stream, options);
}

void TdxInternalAPI::SetDocumentRtfContent(const String& AText,
                                           TdxRtfDocumentImporterOptions* AOptions) {
  SetDocumentContent(
      F::Rtf, AOptions,
      [&AText](TdxRtfDocumentImporterOptions&) {
        // The text is encoded with the default ANSI encoding whatever the options say, unlike HTML
        // below.
        return TdxDocumentImporterOptions::DefaultAnsiEncoding().GetBytes(AText);
      },
      [](TdxRtfDocumentImporterOptions&) {});
}

void TdxInternalAPI::SetDocumentHtmlContent(const String& AText,
                                            TdxHtmlDocumentImporterOptions* AOptions) {
  SetDocumentContent(
      F::Html, AOptions,
      [&AText](TdxHtmlDocumentImporterOptions& AUsed) {
        // Encoded with the encoding of the very options the import gets, so writing and reading
        // agree.
        return AUsed.ActualEncoding().OrDefault().GetBytes(AText);
      },
      [](TdxHtmlDocumentImporterOptions& AOwn) {
        // The text is already decoded and is encoded anew above, so a charset named in its meta
        // tag need not match the bytes the import reads. Detection is turned off for the same
        // reason.
        AOwn.SetIgnoreMetaCharset(true);
        AOwn.SetAutoDetectEncoding(false);
      });
}

void TdxInternalAPI::SetDocumentOpenXmlContent(const TdxBytes& ABytes,
                                               TdxOpenXmlDocumentImporterOptions* AOptions) {
  // The bytes go in unchanged and no option has to be prepared, so the second function is empty.
  // The first returns a copy, which leaves the caller's array alone.
  SetDocumentContent(
      F::OpenXml, AOptions, [&ABytes](TdxOpenXmlDocumentImporterOptions&) { return ABytes; },
      [](TdxOpenXmlDocumentImporterOptions&) {});
}

void TdxInternalAPI::SetDocumentDocContent(const TdxBytes& ABytes,
                                           TdxDocDocumentImporterOptions* AOptions) {
  // Works like the OpenXml setter: the bytes do not depend on the options, so an import handler
  // can affect how they are read but not what is read.
  SetDocumentContent(
      F::Doc, AOptions, [&ABytes](TdxDocDocumentImporterOptions&) { return ABytes; },
      [](TdxDocDocumentImporterOptions&) {});
}

} // namespace zendrel
