/*
 * Keeps for each section the index of the header or footer object used on first, odd and even
 * pages. The objects sit in the model's collection, and sections with the same index share one
 * object, which is what a link is. Adding, removing and linking go through a history item that
 * finds its section, sets the index and asks for a new layout, while SetObjectIndex and the copy
 * from another container write indices directly. Link changes walk from section to section, so
 * that neighbours which shared an object go on sharing one.
 */
#include "engine/sections/SectionHeadersFooters.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SelectionBasedOperation.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

const TdxDocumentModelChangeActions SectionRelayoutActions{TChangeAction::Redraw,
                                                           TChangeAction::ResetPrimaryLayout,
                                                           TChangeAction::ResetSecondaryLayout,
                                                           TChangeAction::ResetSelectionLayout,
                                                           TChangeAction::ForceResize,
                                                           TChangeAction::ForceResetHorizontalRuler,
                                                           TChangeAction::ForceResetVerticalRuler};

} // namespace

// ---- TdxSectionHeadersFootersBase ------------------------------------------------

TdxSectionHeadersFootersBase::TdxSectionHeadersFootersBase(TdxSection* ASection)
    : FSection(ASection) {
  // Marks each type as having no object. The value has to be negative, as the tests for index < 0
  // rely on it; 0 would name the first object of the model.
  FIndices.fill(InvalidObjectIndex);
}

// The owning section detaches the events while the container is whole.
TdxSectionHeadersFootersBase::~TdxSectionHeadersFootersBase() = default;

TdxDocumentModel* TdxSectionHeadersFootersBase::DocumentModel() const {
  return FSection->FullModel();
}

// Null means that the section has no object of this type. An index of 0 or more is used as it is,
// so it has to be in the range of the model's collection.
TdxSectionHeaderFooterBase*
TdxSectionHeadersFootersBase::GetObjectCore(TdxRichEditHeaderFooterType AType) const {
  int32_t index = GetObjectIndex(AType);
  return index < 0 ? nullptr : ModelObjectCollection()->GetItem(index);
}

void TdxSectionHeadersFootersBase::SetObjectIndex(TdxRichEditHeaderFooterType AType,
                                                  int32_t AIndex) {
  // The handlers are removed while FIndices still names the old object. With the index written
  // first, the old object would keep a handler to a section that no longer uses it and would get
  // that section as an answer.
  DetachObjectEvents();
  FIndices[static_cast<size_t>(AType)] = AIndex;
  AttachObjectEvents();
}

// With First and Odd both at 2 and Even unset, object 2 gets one handler and Even is skipped.
void TdxSectionHeadersFootersBase::AttachObjectEvents() {
  TdxHeaderFooterCollectionBase* objects = ModelObjectCollection();
  std::vector<int32_t> used;
  for (int32_t index : FIndices) {
    // Once per object, and never for an object the model no longer has.
    if (index < 0 || !objects || index >= objects->Count() ||
        std::find(used.begin(), used.end(), index) != used.end())
      continue;
    used.push_back(index);
    objects->GetItem(index)->RequestSectionIndex().Add(
        this, &TdxSectionHeadersFootersBase::AnswerSectionIndexRequest);
  }
}

void TdxSectionHeadersFootersBase::DetachObjectEvents() {
  TdxHeaderFooterCollectionBase* objects = ModelObjectCollection();
  for (int32_t index : FIndices)
    if (index >= 0 && objects && index < objects->Count())
      objects->GetItem(index)->RequestSectionIndex().Remove(
          this, &TdxSectionHeadersFootersBase::AnswerSectionIndexRequest);
}

// A shared object can get an answer from several sections, and the smallest index wins: if 5 comes
// in and this is section 3, it becomes 3, and section 4 then leaves it at 3.
void TdxSectionHeadersFootersBase::AnswerSectionIndexRequest(
    void*, TdxRequestSectionIndexEventArgs& AArgs) {
  int32_t index = FSection->IndexInModel();
  // A negative index would win in the min below and be reported as the answer, so a section
  // outside the model is an error.
  if (index < 0)
    RaiseInternalError();
  AArgs.SetSectionIndex(std::min(AArgs.SectionIndex(), index));
}

// OwningSectionList returns the container of the same kind, so headers meet headers and footers
// meet footers. The first section gives null, which ends the walks below.
TdxSectionHeadersFootersBase* TdxSectionHeadersFootersBase::PreviousContainer() const {
  TdxSection* previous = FSection->Previous();
  return previous ? OwningSectionList(previous) : nullptr;
}

TdxSectionHeadersFootersBase* TdxSectionHeadersFootersBase::NextContainer() const {
  TdxSection* next = FSection->Next();
  return next ? OwningSectionList(next) : nullptr;
}

// Add, Remove and the link actions all end here. The item keeps the old index for undo and the new
// one for redo.
void TdxSectionHeadersFootersBase::ChangeObjectIndex(TdxRichEditHeaderFooterType AType,
                                                     int32_t AIndex) {
  TdxDocumentModel* model = DocumentModel();
  InBatchUpdate(*model, [&] {
    std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem> item =
        MakeIndexChangedHistoryItem();
    item->SetType(AType);
    // Read before the item runs, since running it overwrites the index that undo needs.
    item->SetPreviousIndex(GetObjectIndex(AType));
    item->SetNextIndex(AIndex);
    AddAndExecute(model->History(), std::move(item));
  });
}

// Changes just the model's collection; the section does not use the object until ChangeObjectIndex
// gets the returned index. Remove does not take the object out of the collection either, so an
// index kept in the history still names it.
int32_t TdxSectionHeadersFootersBase::CreateAndAddObject(TdxRichEditHeaderFooterType AType) {
  TdxSectionHeaderFooterBase* object = MakeHeaderFooterObject(AType);
  DocumentModel()->UnsafeEditor()->InsertFirstParagraph(
      static_cast<TdxSimplePieceTable*>(object->PieceTable()));
  TdxHeaderFooterCollectionBase* objects = ModelObjectCollection();
  // Taken before Add, while the count is still the position the new object will get.
  int32_t result = NewObjectIndex(objects->Count());
  objects->Add(object);
  return result;
}

void TdxSectionHeadersFootersBase::Add(TdxRichEditHeaderFooterType AType) {
  ChangeObjectIndex(AType, CreateAndAddObject(AType));
}

void TdxSectionHeadersFootersBase::Remove(TdxRichEditHeaderFooterType AType) {
  ChangeObjectIndex(AType, InvalidObjectIndex);
}

bool TdxSectionHeadersFootersBase::CanLinkToPrevious(TdxRichEditHeaderFooterType) const {
  return FSection->Previous() != nullptr;
}

// Linked means an equal index, and that includes two sections that both have no object. Linking
// such a pair does nothing; unlinking it creates a new object.
bool TdxSectionHeadersFootersBase::IsLinkedToPrevious(TdxRichEditHeaderFooterType AType) const {
  TdxSectionHeadersFootersBase* previous = PreviousContainer();
  return previous && previous->GetObjectIndex(AType) == GetObjectIndex(AType);
}

bool TdxSectionHeadersFootersBase::IsLinkedToNext(TdxRichEditHeaderFooterType AType) const {
  TdxSectionHeadersFootersBase* next = NextContainer();
  return next && next->GetObjectIndex(AType) == GetObjectIndex(AType);
}

void TdxSectionHeadersFootersBase::LinkAction(TdxRichEditHeaderFooterType AType,
                                              int32_t ANeighbourIndex) {
  ChangeObjectIndex(AType, ANeighbourIndex);
}

// Called while both sections share ANeighbourIndex. The section gets a copy of its own, so later
// edits no longer show in the neighbour; with no shared object there is nothing to copy and Add
// makes a new one.
void TdxSectionHeadersFootersBase::UnlinkFromObject(TdxRichEditHeaderFooterType AType,
                                                    int32_t ANeighbourIndex) {
  if (ANeighbourIndex < 0) {
    Add(AType);
    return;
  }
  ChangeObjectIndex(AType, AddCopyOfObject(ModelObjectCollection()->GetItem(ANeighbourIndex)));
}

// Take odd headers 1, 2, 2 in three sections. Linking the second to the first gives it index 1; if
// ShouldRelinkNextSection said yes, the next round links the third as well, and all hold 1.
// Unlinking the second in 1, 1, 1 gives it a copy, say 2, and the third follows to 2, so just the
// tie to the first section is cut.
void TdxSectionHeadersFootersBase::PerformLinkToPrevious(TdxRichEditHeaderFooterType AType,
                                                         bool ALink, TLinkAction AAction) {
  TdxSectionHeadersFootersBase* container = this;
  while (container) {
    TdxSectionHeadersFootersBase* previous = container->PreviousContainer();
    if (!previous)
      return;
    int32_t previousIndex = previous->GetObjectIndex(AType);
    // Stops when the pair is already as asked: to be linked and equal, or to be unlinked and
    // different.
    if (ALink == (previousIndex == container->GetObjectIndex(AType)))
      return;
    // Read before the change: the next section shared the old object.
    bool relinkNext = container->ShouldRelinkNextSection(AType);
    (container->*AAction)(AType, previousIndex);
    if (!relinkNext)
      return;
    container = container->NextContainer();
    // From the second round on the walk links, even if it began with an unlink; otherwise each
    // section that follows would get a copy of its own.
    ALink = true;
    AAction = &TdxSectionHeadersFootersBase::LinkAction;
  }
}

void TdxSectionHeadersFootersBase::PerformLinkToNext(TdxRichEditHeaderFooterType AType, bool ALink,
                                                     TLinkAction AAction) {
  TdxSectionHeadersFootersBase* container = this;
  while (container) {
    TdxSectionHeadersFootersBase* next = container->NextContainer();
    if (!next)
      return;
    int32_t nextIndex = next->GetObjectIndex(AType);
    if (ALink == (nextIndex == container->GetObjectIndex(AType)))
      return;
    // Read before the action, because afterwards this section's index no longer shows whether the
    // previous one shared the old object.
    bool relinkPrevious = container->ShouldRelinkPreviousSection(AType);
    (container->*AAction)(AType, nextIndex);
    if (!relinkPrevious)
      return;
    container = container->PreviousContainer();
    ALink = true;
    AAction = &TdxSectionHeadersFootersBase::LinkAction;
  }
}

// Each in one model update, so that the section and those that follow it
// change in one undo step.
void TdxSectionHeadersFootersBase::LinkToPrevious(TdxRichEditHeaderFooterType AType) {
  InBatchUpdate(*DocumentModel(), [&] {
    PerformLinkToPrevious(AType, true, &TdxSectionHeadersFootersBase::LinkAction);
  });
}

void TdxSectionHeadersFootersBase::UnlinkFromPrevious(TdxRichEditHeaderFooterType AType) {
  InBatchUpdate(*DocumentModel(), [&] {
    PerformLinkToPrevious(AType, false, &TdxSectionHeadersFootersBase::UnlinkFromObject);
  });
}

void TdxSectionHeadersFootersBase::LinkToNext(TdxRichEditHeaderFooterType AType) {
  InBatchUpdate(*DocumentModel(),
                [&] { PerformLinkToNext(AType, true, &TdxSectionHeadersFootersBase::LinkAction); });
}

// With index 1 in four sections, unlinking the second from the third gives the second a copy, say
// 2, and the first follows if it is to be relinked; the last two keep 1.
void TdxSectionHeadersFootersBase::UnlinkFromNext(TdxRichEditHeaderFooterType AType) {
  InBatchUpdate(*DocumentModel(), [&] {
    PerformLinkToNext(AType, false, &TdxSectionHeadersFootersBase::UnlinkFromObject);
  });
}

// The order decides: a section's first page that is also even takes First if DifferentFirstPage is
// set. Without the document setting, or with no settings object, even pages use Odd.
TdxRichEditHeaderFooterType
TdxSectionHeadersFootersBase::CalculateActualObjectType(bool AFirstPageOfSection,
                                                        bool AIsEvenPage) const {
  if (AFirstPageOfSection && FSection->GeneralSettings()->DifferentFirstPage())
    return TdxRichEditHeaderFooterType::First;
  TdxDocumentSettings* settings = DocumentModel()->DocumentSettings();
  if (AIsEvenPage && settings && settings->DifferentOddAndEvenPages())
    return TdxRichEditHeaderFooterType::Even;
  return TdxRichEditHeaderFooterType::Odd;
}

// There is no fallback to another type: if the chosen one has no object, the result is null even
// when an odd object exists.
TdxSectionHeaderFooterBase*
TdxSectionHeadersFootersBase::CalculateActualObjectCore(bool AFirstPageOfSection,
                                                        bool AIsEvenPage) const {
  return GetObjectCore(CalculateActualObjectType(AFirstPageOfSection, AIsEvenPage));
}

// Copies the indices, not the objects, so both containers then share them; the indices have a
// meaning only in the collection they came from. No undo step is made here.
void TdxSectionHeadersFootersBase::CopyFrom(const TdxSectionHeadersFootersBase& ASource) {
  DetachObjectEvents();
  FIndices = ASource.FIndices;
  AttachObjectEvents();
}

// Rebuilds links instead of copying indices. A type linked to the previous section in the source
// is linked here too, one with an object gets a new object with copied content, and one with
// neither is left as it is.
void TdxSectionHeadersFootersBase::CopyFrom(TdxSection* ASourceSection,
                                            bool ASuppressFieldsUpdate) {
  TdxSectionHeadersFootersBase* source = OwningSectionList(ASourceSection);
  for (auto type : {TdxRichEditHeaderFooterType::First, TdxRichEditHeaderFooterType::Odd,
                    TdxRichEditHeaderFooterType::Even}) {
    if (source->IsLinkedToPrevious(type))
      LinkToPrevious(type);
    else if (TdxSectionHeaderFooterBase* object = source->GetObjectCore(type)) {
      Add(type);
      CopyObjectContent(object, GetObjectCore(type), ASuppressFieldsUpdate);
    }
  }
}

int32_t TdxSectionHeadersFootersBase::AddCopyOfObject(TdxSectionHeaderFooterBase* ASourceObject) {
  int32_t result = CreateAndAddObject(ASourceObject->Type());
  CopyObjectContent(ASourceObject, ModelObjectCollection()->GetItem(result));
  return result;
}

void TdxSectionHeadersFootersBase::CopyObjectContent(TdxSectionHeaderFooterBase* ASourceObject,
                                                     TdxSectionHeaderFooterBase* ATargetObject,
                                                     bool ASuppressFieldsUpdate) {
  TdxCustomPieceTable* source = ASourceObject->PieceTable();
  TdxDocumentModelCopyManager copyManager(source, ATargetObject->PieceTable(),
                                          TdxParagraphNumerationCopyOptions::CopyAlways,
                                          TdxFormattingCopyOptions::UseDestinationStyles);
  std::unique_ptr<TdxCopySectionOperation> operation =
      ASourceObject->FullModel()->CreateCopySectionOperation(&copyManager);
  operation->SetFixLastParagraph(true);
  operation->SetSuppressFieldsUpdate(ASuppressFieldsUpdate);
  int32_t start = source->DocumentStartLogPosition();
  // The end position is part of the range, so the length is end - start + 1: from 0 to 9 that is
  // 10. Without the 1 the last position would be left out.
  operation->Execute(start, source->DocumentEndLogPosition() - start + 1, false);
}

// ---- Headers and footers ---------------------------------------------------------

TdxHeaderFooterCollectionBase* TdxSectionHeaders::ModelObjectCollection() const {
  return Section()->FullModel()->Headers();
}

TdxSectionHeaderFooterBase*
TdxSectionHeaders::MakeHeaderFooterObject(TdxRichEditHeaderFooterType AType) {
  return TdxContentTypeBase::Create<TdxSectionHeader>(DocumentModel(), AType);
}

std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem>
TdxSectionHeaders::MakeIndexChangedHistoryItem() {
  // The kind of item decides which container undo and redo write to, so headers and footers each
  // have their own.
  return std::make_unique<TdxSectionPageHeaderIndexChangedHistoryItem>(Section());
}

TdxSectionHeadersFootersBase* TdxSectionHeaders::OwningSectionList(TdxSection* ASection) const {
  return ASection->Headers();
}

TdxHeaderFooterCollectionBase* TdxSectionFooters::ModelObjectCollection() const {
  return Section()->FullModel()->Footers();
}

TdxSectionHeaderFooterBase*
TdxSectionFooters::MakeHeaderFooterObject(TdxRichEditHeaderFooterType AType) {
  return TdxContentTypeBase::Create<TdxSectionFooter>(DocumentModel(), AType);
}

std::unique_ptr<TdxSectionHeaderFooterIndexChangedHistoryItem>
TdxSectionFooters::MakeIndexChangedHistoryItem() {
  return std::make_unique<TdxSectionPageFooterIndexChangedHistoryItem>(Section());
}

TdxSectionHeadersFootersBase* TdxSectionFooters::OwningSectionList(TdxSection* ASection) const {
  return ASection->Footers();
}

// ---- History items ---------------------------------------------------------------

TdxSectionHeaderFooterIndexChangedHistoryItem::TdxSectionHeaderFooterIndexChangedHistoryItem(
    TdxSection* ASection)
    : TdxHistoryItem(ASection->FullModel()->MainPieceTable()),
      FSectionIndex(ASection->IndexInModel()) {}

// The section is looked up by its number each time, so the item does not depend on a pointer to a
// section object that might be replaced meanwhile. The index is set before the changes are
// applied, so that the new layout finds the new object.
void TdxSectionHeaderFooterIndexChangedHistoryItem::ApplyIndex(int32_t AIndex) {
  auto model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxSection* section = model->Sections()->GetItem(FSectionIndex);
  SetSectionObjectIndex(section, AIndex);
  ApplyChangesToSection(section);
}

void TdxSectionHeaderFooterIndexChangedHistoryItem::ApplyChangesToSection(TdxSection* ASection) {
  TdxObtainAffectedRangeEventArgs args;
  ASection->OnObtainAffectedRange(nullptr, args);
  // A start below 0 means that no range was reported for the section, and then no changes are
  // applied.
  if (args.Start() >= 0)
    PieceTable()->ApplyChangesCore(SectionRelayoutActions, args.Start(), args.End());
}

void TdxSectionPageHeaderIndexChangedHistoryItem::SetSectionObjectIndex(TdxSection* ASection,
                                                                        int32_t AIndex) {
  ASection->Headers()->SetObjectIndex(Type(), AIndex);
}

void TdxSectionPageFooterIndexChangedHistoryItem::SetSectionObjectIndex(TdxSection* ASection,
                                                                        int32_t AIndex) {
  ASection->Footers()->SetObjectIndex(Type(), AIndex);
}

} // namespace zendrel
