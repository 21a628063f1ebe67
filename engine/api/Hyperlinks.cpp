/*
 * Wraps each hyperlink field of a sub-document in one API object and keeps the list of them in
 * step with the piece table. Getters go through Info, which checks validity and asks the piece
 * table afresh, so no link data is cached here; setters go through Modify, which rewrites the
 * field's code. The collection rebuilds its list from the field collection on every GetItem and
 * Count, reusing the objects kept in FByField, so a caller's reference stays the same object
 * across rebuilds. Collections returned by Get share those objects but keep a fixed selection.
 */
#include "engine/api/Hyperlinks.h"

#include <memory>

#include "engine/api/Fields.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

TdxNativeHyperlink::TdxNativeHyperlink(TdxNativeSubDocument* ADocument,
                                       IntfPtr<IdxRichEditField> AField)
    : FDocument(ADocument), FField(std::move(AField)) {}

// The unchecked cast relies on FField being an object of the native field collection, which is
// where PopulateHyperlinks takes it from.
TdxNativeField* TdxNativeHyperlink::NativeField() const {
  return static_cast<TdxNativeField*>(FField.Get());
}

// The order matters: the piece table is asked about the model field only after the flags of this
// object, the document and the field object have all passed, so a field already marked invalid is
// not handed on.
bool TdxNativeHyperlink::IsValid() const {
  return FIsValid && FDocument->IsValid() && NativeField()->IsValid() &&
         FDocument->PieceTable()->IsHyperlinkField(NativeField()->Field());
}

const TdxHyperlinkInfo& TdxNativeHyperlink::Info() const {
  if (!IsValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedHyperlinkError));
  return *FDocument->PieceTable()->GetHyperlinkInfo(NativeField()->Field());
}

template <class TChange>
void TdxNativeHyperlink::Modify(TChange AChange) {
  // The change is applied to a clone, so the piece table's own information stays as it was until
  // ModifyHyperlinkCode takes the clone over. Info also raises here for a deleted hyperlink,
  // before anything is written.
  std::unique_ptr<TdxHyperlinkInfo> info = Info().Clone();
  AChange(*info);
  FDocument->PieceTable()->ModifyHyperlinkCode(NativeField()->Field(), std::move(info));
}

String TdxNativeHyperlink::Anchor() {
  return Info().Anchor();
}
String TdxNativeHyperlink::NavigateUri() {
  return Info().NavigateUri();
}
String TdxNativeHyperlink::Target() {
  return Info().Target();
}
String TdxNativeHyperlink::ToolTip() {
  return Info().ToolTip();
}
bool TdxNativeHyperlink::Visited() {
  return Info().Visited();
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeHyperlink::Range() {
  // Called for its check alone: a deleted hyperlink raises its own error instead of the field's.
  Info();
  return FField->Range();
}

void TdxNativeHyperlink::SetAnchor(const String& AValue) {
  Modify([&](TdxHyperlinkInfo& AInfo) { AInfo.SetAnchor(AValue); });
}
void TdxNativeHyperlink::SetNavigateUri(const String& AValue) {
  Modify([&](TdxHyperlinkInfo& AInfo) { AInfo.SetNavigateUri(AValue); });
}
void TdxNativeHyperlink::SetTarget(const String& AValue) {
  Modify([&](TdxHyperlinkInfo& AInfo) { AInfo.SetTarget(AValue); });
}
void TdxNativeHyperlink::SetToolTip(const String& AValue) {
  Modify([&](TdxHyperlinkInfo& AInfo) { AInfo.SetToolTip(AValue); });
}
void TdxNativeHyperlink::SetVisited(bool AValue) {
  Modify([&](TdxHyperlinkInfo& AInfo) { AInfo.SetVisited(AValue); });
}

// ---- The collection ------------------------------------------------------------------

void TdxNativeHyperlinkCollection::PopulateHyperlinks() {
  // A collection made by Get keeps the items it was given; rebuilding it would replace the
  // selection with every hyperlink.
  if (!FFollowsPieceTable)
    return;
  // The old map is kept aside so its objects can be reused. Each hyperlink holds its field object,
  // so a raw key stays valid for as long as its entry exists.
  std::map<IdxRichEditField*, IntfPtr<IdxRichEditHyperlink>> previous;
  previous.swap(FByField);
  Clear();
  TdxNativeFieldCollection* fields = FDocument->NativeFields();
  for (int32_t i = 0; i < fields->Count(); ++i) {
    IntfPtr<IdxRichEditField> field = fields->GetItem(i);
    if (!FDocument->PieceTable()->IsHyperlinkField(
            static_cast<TdxNativeField*>(field.Get())->Field()))
      continue;
    auto found = previous.find(field.Get());
    IntfPtr<IdxRichEditHyperlink> hyperlink =
        found != previous.end()
            ? found->second
            : IntfPtr<IdxRichEditHyperlink>(new TdxNativeHyperlink(FDocument.Get(), field));
    // Taking the reused entry out leaves in previous just those whose field is gone or no longer a
    // hyperlink.
    if (found != previous.end())
      previous.erase(found);
    FByField.emplace(field.Get(), hyperlink);
    Add(hyperlink.Get());
  }
  // Callers may still hold these objects; the flag makes their next use raise the
  // deleted-hyperlink error.
  for (auto& [field, hyperlink] : previous)
    static_cast<TdxNativeHyperlink*>(hyperlink.Get())->SetIsValid(false);
}

// Marks the known objects invalid before dropping them, since references held by callers outlive
// the list.
void TdxNativeHyperlinkCollection::Invalidate() {
  for (auto& [field, hyperlink] : FByField)
    static_cast<TdxNativeHyperlink*>(hyperlink.Get())->SetIsValid(false);
  FByField.clear();
  Clear();
}

IntfPtr<IdxRichEditHyperlink> TdxNativeHyperlinkCollection::GetItem(int32_t AIndex) {
  FDocument->CheckValid();
  PopulateHyperlinks();
  return TdxIUnknownList::GetItem(AIndex);
}

int32_t TdxNativeHyperlinkCollection::Count() {
  FDocument->CheckValid();
  PopulateHyperlinks();
  return Size();
}

IntfPtr<IdxRichEditReadOnlyHyperlinkCollection>
TdxNativeHyperlinkCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  IntfPtr<TdxNativeHyperlinkCollection> result(
      new TdxNativeHyperlinkCollection(FDocument.Get(), false));
  // A hyperlink is selected by its start alone: one that begins before the range and runs into it
  // is left out.
  for (int32_t i = 0; i < Count(); ++i) {
    IntfPtr<IdxRichEditHyperlink> item = TdxIUnknownList::GetItem(i);
    if (range->Contains(item->Range()->Start().Get()))
      result->Add(item.Get());
  }
  return IntfPtr<IdxRichEditReadOnlyHyperlinkCollection>(result.Get());
}

IntfPtr<IdxRichEditHyperlink>
TdxNativeHyperlinkCollection::CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // The range's own text: its normalized start and its length.
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  const int32_t start = FDocument->NormalizeLogPosition(range->NormalizedStart()->LogPosition());
  // The end is cut to the document's last position and the length kept from going negative. With
  // start 8, range end 12 and document end 10, the length is 2; an end before start gives 0.
  const int32_t end = std::min(range->NormalizedEnd()->LogPosition(),
                               FDocument->PieceTable()->DocumentEndLogPosition());
  FDocument->PieceTable()->CreateHyperlink(start, std::max(end - start, 0),
                                           std::make_unique<TdxHyperlinkInfo>(), false);
  // The new field gets its API object here, and the loop below then uses Size, which does not
  // rebuild again. The new hyperlink is recognized by its start position; nil comes back if none
  // begins there.
  PopulateHyperlinks();
  for (int32_t i = 0; i < Size(); ++i) {
    IntfPtr<IdxRichEditHyperlink> item = TdxIUnknownList::GetItem(i);
    if (item->Range()->Start()->LogPosition() == start)
      return item;
  }
  return nullptr;
}

IntfPtr<IdxRichEditHyperlink>
TdxNativeHyperlinkCollection::CreateHyperlink(const IntfPtr<IdxRichEditDocumentPosition>& APosition,
                                              int32_t ALength) {
  // A length outside the text raises the range error before anything
  // changes.
  return CreateHyperlink(FDocument->CreateRange(APosition, ALength));
}

// Matches the model field's index, not the position in this list. On a miss AHyperlink is set to
// nil, so an earlier value does not survive.
bool TdxNativeHyperlinkCollection::FindByFieldIndex(int32_t AFieldIndex,
                                                    IntfPtr<IdxRichEditHyperlink>& AHyperlink) {
  for (int32_t i = 0; i < Count(); ++i) {
    IntfPtr<IdxRichEditHyperlink> item = TdxIUnknownList::GetItem(i);
    if (static_cast<TdxNativeHyperlink*>(item.Get())->NativeField()->Field()->Index() ==
        AFieldIndex) {
      AHyperlink = item;
      return true;
    }
  }
  AHyperlink = nullptr;
  return false;
}

void TdxNativeHyperlinkCollection::RemoveHyperlink(
    const IntfPtr<IdxRichEditHyperlink>& AHyperlink) {
  FDocument->CheckValid();
  // The cast also yields null for a nil argument, so both nil and a foreign implementation end in
  // the invalid-argument error, told apart by its text.
  auto* hyperlink = dynamic_cast<TdxNativeHyperlink*>(AHyperlink.Get());
  if (!hyperlink)
    RaiseInvalidArgument(u"AHyperlink", AHyperlink ? u"" : u"nil");
  if (!hyperlink->IsValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedHyperlinkError));
  FDocument->PieceTable()->DeleteHyperlink(hyperlink->NativeField()->Field());
  // Set directly rather than left to the rebuild, because PopulateHyperlinks does nothing on a
  // collection made by Get.
  hyperlink->SetIsValid(false);
  PopulateHyperlinks();
}

} // namespace zendrel
