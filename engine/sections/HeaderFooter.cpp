/*
 * Maps edits, formatting and section lookups made inside a header or footer onto the main text of
 * the sections that show it. An object keeps no section pointer: GetSectionIndex raises an event
 * to ask the sections, and GetSection, the linked-chain search, ApplyChangesCore and
 * ApplySectionFormatting build on the answer. Header and footer classes differ here just in their
 * captions and in the container GetContainer picks, which lets the base class walk either kind of
 * chain. The collection at the end hands out indexes and releases its objects through the model.
 */
#include "engine/sections/HeaderFooter.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "platform/core/ObjectList.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {

// ---- TdxSectionHeaderFooterBase --------------------------------------------------

TdxSectionHeaderFooterBase::TdxSectionHeaderFooterBase(TdxCustomDocumentModel* ADocumentModel,
                                                       TdxRichEditHeaderFooterType AType)
    : TdxContentTypeBase(ADocumentModel), FType(AType) {}

// Raises an internal error when the model is another class or null, so callers here use the result
// without a check.
TdxDocumentModel* TdxSectionHeaderFooterBase::FullModel() const {
  auto result = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  if (!result)
    RaiseInternalError();
  return result;
}

// Asks by event on each call instead of caching, so the answer follows sections being inserted,
// removed or relinked.
int32_t TdxSectionHeaderFooterBase::GetSectionIndex() const {
  TdxDocumentModel* model = FullModel();
  TdxCustomDocumentModelDeferredChanges* deferred =
      model->TdxCustomDocumentModel::DeferredChanges();
  // While content is being set the event is not raised at all, and section 0 stands in.
  if (deferred && deferred->IsSetContentMode())
    return 0;
  TdxRequestSectionIndexEventArgs args;
  if (!FOnRequestSectionIndex.Empty())
    const_cast<TdxRequestSectionIndexEvent&>(FOnRequestSectionIndex)
        .Invoke(const_cast<TdxSectionHeaderFooterBase*>(this), args);
  // MaxInt counts as no answer. If sections 2 and 3 both show the object, the smaller position, 2,
  // comes back; with no answer MaxInt turns into -1 and then 0, so GetSection still has an index
  // to look up.
  int32_t result = args.SectionIndex() == MaxInt ? -1 : args.SectionIndex();
  return result < 0 ? 0 : result;
}

TdxSection* TdxSectionHeaderFooterBase::GetSection() const {
  return FullModel()->Sections()->GetItem(GetSectionIndex());
}

// Example: sections 1 and 2 are linked to their previous one, 0 and 3 are not, and the owner is 1.
// AFirst walks back from 1 to 0, ALast walks on to 2 and stops because 3 is not linked.
void TdxSectionHeaderFooterBase::GetLinkedSections(TdxSection*& AFirst, TdxSection*& ALast) const {
  TdxSection* section = GetSection();
  AFirst = section;
  // The Previous() test is needed as well as the link flag: a first section marked as linked has
  // nothing before it, and the walk must end there rather than on null.
  while (GetContainer(AFirst)->IsLinkedToPrevious(FType) && AFirst->Previous())
    AFirst = AFirst->Previous();
  ALast = section;
  while (TdxSection* next = ALast->Next()) {
    if (!GetContainer(next)->IsLinkedToPrevious(FType))
      break;
    ALast = next;
  }
}

void TdxSectionHeaderFooterBase::ApplyChanges(TdxDocumentModelChangeType AChangeType,
                                              int32_t AStartRunIndex, int32_t AEndRunIndex) {
  ApplyChangesCore(GetDocumentModelChangeActions(AChangeType), AStartRunIndex, AEndRunIndex);
}

void TdxSectionHeaderFooterBase::ApplyChangesCore(const TdxDocumentModelChangeActions& AActions,
                                                  int32_t AStartRunIndex, int32_t AEndRunIndex) {
  TdxDocumentModel* model = FullModel();
  TdxDocumentModelChangeActions actions = AActions;
  // The run indexes passed in belong to this object's piece table, so the split has to run here,
  // before they are swapped for main-text indexes.
  if (actions.Contains(TdxDocumentModelChangeAction::SplitRunByCharset)) {
    model->ApplyChangesCore(PieceTable(), {TdxDocumentModelChangeAction::SplitRunByCharset},
                            AStartRunIndex, AEndRunIndex);
    // Taken out of the local copy so that the main text's runs are not split as well.
    actions.Exclude(TdxDocumentModelChangeAction::SplitRunByCharset);
  }
  TdxSection* first = nullptr;
  TdxSection* last = nullptr;
  GetLinkedSections(first, last);
  TdxParagraphBaseCollection* paragraphs = model->MainPieceTable()->Paragraphs();
  // A negative index is handed on as -1; any other value is replaced, not translated. Runs 2..4 of
  // a header whose chain covers main-text runs 10..57 become 10..57.
  int32_t start = AStartRunIndex < 0
                      ? -1
                      : paragraphs->GetItemBase(first->FirstParagraphIndex())->FirstRunIndex();
  int32_t end =
      AEndRunIndex < 0 ? -1 : paragraphs->GetItemBase(last->LastParagraphIndex())->LastRunIndex();
  model->ApplyChangesCore(model->MainPieceTable(), actions, start, end);
}

// Both position arguments are ignored. Length 1 at the section's first paragraph is enough to
// address the section in the main piece table.
void TdxSectionHeaderFooterBase::ApplySectionFormatting(int32_t, int32_t,
                                                        TdxSectionPropertyModifierBase* AModifier) {
  TdxDocumentModel* model = FullModel();
  TdxSection* section = GetSection();
  int32_t logPosition = model->MainPieceTable()
                            ->Paragraphs()
                            ->GetItemBase(section->FirstParagraphIndex())
                            ->LogPosition();
  model->ApplySectionFormatting(logPosition, 1, AModifier);
}

int32_t TdxSectionHeaderFooterBase::LookupSectionIndexByParagraphIndex(int32_t) {
  TdxDocumentModel* model = FullModel();
  return model->MainPieceTable()->LookupSectionIndexByParagraphIndex(
      GetSection()->FirstParagraphIndex());
}

namespace {

// The First slot has its own caption whatever the settings are. Odd and Even are told apart only
// when the document distinguishes such pages; otherwise, or without settings, both get the plain
// page caption.
String CaptionOf(TdxSectionHeaderFooterBase* AObject, const ResourceString& AFirst,
                 const ResourceString& APage, const ResourceString& AOdd,
                 const ResourceString& AEven) {
  switch (AObject->Type()) {
  case TdxRichEditHeaderFooterType::First:
    return GetResString(AFirst);
  default: {
    TdxDocumentSettings* settings = AObject->FullModel()->DocumentSettings();
    if (!settings || !settings->DifferentOddAndEvenPages())
      return GetResString(APage);
    return GetResString(AObject->Type() == TdxRichEditHeaderFooterType::Odd ? AOdd : AEven);
  }
  }
}

} // namespace

String TdxSectionHeader::Caption() const {
  return CaptionOf(const_cast<TdxSectionHeader*>(this), sdxRichEditCaption_FirstPageHeader,
                   sdxRichEditCaption_PageHeader, sdxRichEditCaption_OddPageHeader,
                   sdxRichEditCaption_EvenPageHeader);
}

// ApplyChangesCore reaches this through GetLinkedSections, so link flags are read from the headers
// and never from the footers.
TdxSectionHeadersFootersBase* TdxSectionHeader::GetContainer(TdxSection* ASection) const {
  return ASection->Headers();
}

String TdxSectionFooter::Caption() const {
  return CaptionOf(const_cast<TdxSectionFooter*>(this), sdxRichEditCaption_FirstPageFooter,
                   sdxRichEditCaption_PageFooter, sdxRichEditCaption_OddPageFooter,
                   sdxRichEditCaption_EvenPageFooter);
}

TdxSectionHeadersFootersBase* TdxSectionFooter::GetContainer(TdxSection* ASection) const {
  return ASection->Footers();
}

// ---- TdxHeaderFooterCollectionBase -----------------------------------------------

TdxSectionHeaderFooterBase* TdxHeaderFooterCollectionBase::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

// The returned index is what sections store, so the order of FItems must not change while any
// section holds one.
int32_t TdxHeaderFooterCollectionBase::Add(TdxSectionHeaderFooterBase* AItem) {
  FItems.push_back(AItem);
  return Count() - 1;
}

void TdxHeaderFooterCollectionBase::Clear() {
  // The list is moved out first, so the collection is already empty while its objects are being
  // freed. The clear() is there because a moved-from vector has no guaranteed content.
  std::vector<TdxSectionHeaderFooterBase*> items = std::move(FItems);
  FItems.clear();
  // The model's content-type list owns them.
  for (TdxSectionHeaderFooterBase* item : items)
    if (TdxCustomDocumentModel* model = item->DocumentModel())
      model->ExtractContentType(item).reset();
}

} // namespace zendrel
