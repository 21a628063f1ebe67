/*
 * Puts the model's numbering definitions, lists and levels behind the document API's interfaces.
 * The two collections at the end look lists up in the current document model and cache one API
 * object for a model list; those objects make level collections, which make level objects over
 * model levels. Objects hold raw pointers or indexes into the model, so they share a validity flag
 * with the collection they came from and check it before reaching the model. Invalidate turns that
 * flag false when the lists are replaced. Override levels not yet in a list are owned by the
 * numbering list collection until Add moves them out.
 */
#include "engine/api/NumberingLists.h"

#include <algorithm>
#include <memory>

#include "engine/api/ApiObject.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/StyleApi.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/server/DocumentServer.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

// Must run before a raw model pointer or a stored index is used: once the flag is false, the list
// or level behind it may be gone.
void TdxNativeNumberingObject::CheckValid() const {
  Validity().Check();
}

// Shares the flag rather than its present value, so a formatting object made now still raises when
// the document is replaced later.
TdxNativeValidity TdxNativeNumberingObject::Validity() const {
  return TdxNativeValidity(FIsValid, sdxRichEditExceptionUseInvalidDocument);
}

// ---- Levels ---------------------------------------------------------------------------

#define ZENDREL_API_LIST_LEVEL_VALUE(Type, Name, ModelName)                                        \
  Type TdxNativeListLevel::Name() {                                                                \
    CheckValid();                                                                                  \
    return FInnerListLevel->ListLevelProperties()->ModelName();                                    \
  }                                                                                                \
  void TdxNativeListLevel::Set##Name(Type AValue) {                                                \
    CheckValid();                                                                                  \
    FInnerListLevel->ListLevelProperties()->Set##ModelName(AValue);                                \
  }
// Expands to a getter and a setter for each value in the list. Both go through the level's
// ListLevelProperties, so a new value of this kind needs only an entry in the list macro and a
// model accessor pair.
ZENDREL_API_LIST_LEVEL_VALUES(ZENDREL_API_LIST_LEVEL_VALUE)
#undef ZENDREL_API_LIST_LEVEL_VALUE

bool TdxNativeListLevel::BulletLevel() {
  CheckValid();
  return FInnerListLevel->BulletLevel();
}

// Made on first use and kept, so repeated reads on one level object give the same formatting
// object. The check comes first because a cached object would otherwise be handed out for a
// replaced document.
IntfPtr<IdxRichEditCharacterPropertiesBase> TdxNativeListLevel::CharacterProperties() {
  CheckValid();
  if (!FCharacterProperties)
    FCharacterProperties = TdxNativeProperties::GetNativeSimpleCharacterProperties(
        FInnerListLevel->CharacterProperties(), Validity());
  return FCharacterProperties;
}

IntfPtr<IdxRichEditParagraphPropertiesBase> TdxNativeListLevel::ParagraphProperties() {
  CheckValid();
  if (!FParagraphProperties)
    FParagraphProperties = TdxNativeProperties::GetNativeSimpleParagraphProperties(
        FDocument, FInnerListLevel->ParagraphProperties(), Validity());
  return FParagraphProperties;
}

// A level is either complete in itself or a reference level, which is asked for the level it
// stands for. Writing through the result therefore changes the definition's level when this one is
// only a reference.
TdxListLevel* TdxNativeListLevel::OwnerLevel() const {
  if (auto* level = dynamic_cast<TdxListLevel*>(FInnerListLevel))
    return level;
  return dynamic_cast<TdxNumberingListReferenceLevel*>(FInnerListLevel)->OwnerLevel();
}

// A level of the template document has no style of this document.
IntfPtr<IdxRichEditParagraphStyle> TdxNativeListLevel::ParagraphStyle() {
  CheckValid();
  // The style must be found in this document's own style collection, since GetStyle below wraps
  // styles of this document only; no style and a foreign style both read as nil.
  TdxParagraphStyle* style = FInnerListLevel->ParagraphStyle();
  if (!style || FDocument->DocumentModel()->ParagraphStyles()->IndexOf(style) < 0)
    return nullptr;
  auto* styles =
      dynamic_cast<TdxNativeParagraphStyleCollection*>(FDocument->ParagraphStyles().Get());
  return styles->GetStyle(style);
}

// Stores the style as an index into the model's style collection, so both the style and the level
// must belong to this document: the same index in another model would mean another style. Nil
// raises too, so this setter cannot clear a style.
void TdxNativeListLevel::SetParagraphStyle(const IntfPtr<IdxRichEditParagraphStyle>& AValue) {
  CheckValid();
  TdxDocumentModel* model = FDocument->DocumentModel();
  auto* style = NativeObjectOf<TdxNativeParagraphStyle>(AValue);
  // Each failed condition, and a style no longer in the collection, ends as -1, which leaves a
  // single error path below. The document comparison comes before InnerStyle is used.
  const int32_t index =
      style && style->Document() == FDocument && FInnerListLevel->DocumentModel() == model
          ? model->ParagraphStyles()->IndexOf(style->InnerStyle())
          : -1;
  if (index < 0)
    RaiseInvalidArgument(u"AValue", AValue ? u"" : u"nil");
  OwnerLevel()->SetParagraphStyleIndex(index);
}

// Keeps a second view of the same model level: the base class works through the general level
// interface, this class through the one with the start override.
TdxNativeOverrideListLevel::TdxNativeOverrideListLevel(TdxNativeDocument* ADocument,
                                                       IdxListLevel* AInnerListLevel,
                                                       std::shared_ptr<const bool> AIsValid)
    : TdxNativeListLevel(ADocument, AInnerListLevel, std::move(AIsValid)),
      FModelOverrideListLevel(dynamic_cast<IdxOverrideListLevel*>(AInnerListLevel)) {}

int32_t TdxNativeOverrideListLevel::NewStart() {
  CheckValid();
  return FModelOverrideListLevel->NewStart();
}

bool TdxNativeOverrideListLevel::OverrideStart() {
  CheckValid();
  return FModelOverrideListLevel->OverrideStart();
}

// Passes on the number alone; OverrideStart is a separate value and is not touched here.
void TdxNativeOverrideListLevel::SetNewStart(int32_t AValue) {
  CheckValid();
  FModelOverrideListLevel->SetNewStart(AValue);
}

void TdxNativeOverrideListLevel::SetOverrideStart(bool AValue) {
  CheckValid();
  FModelOverrideListLevel->SetOverrideStart(AValue);
}

// Count makes the validity check, so no separate one is needed before the list is read. A negative
// index raises the index error before Count is reached.
IntfPtr<IdxRichEditListLevel> TdxNativeReadOnlyListLevelCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return IntfPtr<IdxRichEditListLevel>(
      new TdxNativeListLevel(FDocument, FList->Levels()->GetItem(AIndex), IsValidFlag()));
}

int32_t TdxNativeReadOnlyListLevelCollection::Count() {
  CheckValid();
  return FList->Levels()->Count();
}

// Reads the numbering list's own levels, unlike TdxNativeNumberingList::Levels, which goes to the
// definition.
IntfPtr<IdxRichEditOverrideListLevel>
TdxNativeOverrideListLevelCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return IntfPtr<IdxRichEditOverrideListLevel>(new TdxNativeOverrideListLevel(
      FDocument, FInnerNumberingList->Levels()->GetItem(AIndex), IsValidFlag()));
}

int32_t TdxNativeOverrideListLevelCollection::Count() {
  CheckValid();
  return FInnerNumberingList->Levels()->Count();
}

// The new model level is in no list yet, so the document's numbering list collection owns it; the
// API object only points to it. Dropping that object does not free the level.
IntfPtr<IdxRichEditOverrideListLevel> TdxNativeOverrideListLevelCollection::CreateNew() {
  CheckValid();
  TdxOverrideListLevel* level = FDocument->NativeNumberingLists()->KeepDetachedLevel(
      std::make_unique<TdxOverrideListLevel>(FDocument->DocumentModel()));
  return IntfPtr<IdxRichEditOverrideListLevel>(
      new TdxNativeOverrideListLevel(FDocument, level, IsValidFlag()));
}

// A level passes to the list once: it must be one CreateNew made and no
// list holds yet.
void TdxNativeOverrideListLevelCollection::Add(
    const IntfPtr<IdxRichEditOverrideListLevel>& ALevel) {
  CheckValid();
  auto* level = NativeObjectOf<TdxNativeOverrideListLevel>(ALevel);
  // Taking the level out of the detached ones proves it may be added and yields its ownership in
  // one step. A level read with GetItem, one added before or one made for another document is not
  // found there and raises.
  std::unique_ptr<TdxOverrideListLevel> owned =
      level ? FDocument->NativeNumberingLists()->TakeDetachedLevel(level->InnerListLevel())
            : nullptr;
  if (!owned)
    RaiseInvalidArgument(u"ALevel", ALevel ? u"" : u"nil");
  // Only the ownership moves: the caller's API object still points to the same model level and now
  // edits it inside the list.
  FInnerNumberingList->Levels()->Add(std::move(owned));
}

// The level is already in the list when it is returned, so the caller must not pass it to the
// other Add again.
IntfPtr<IdxRichEditOverrideListLevel> TdxNativeOverrideListLevelCollection::Add() {
  IntfPtr<IdxRichEditOverrideListLevel> level = CreateNew();
  Add(level);
  return level;
}

// ---- Lists ----------------------------------------------------------------------------

namespace {

// Setting the type a list already has leaves the model untouched.
void SetListType(TdxNumberingListBaseImpl* AList, TdxRichEditNumberingType AValue) {
  if (TdxNumberingListHelper::GetListType(AList) != AValue)
    TdxNumberingListHelper::SetListType(AList, AValue);
}

} // namespace

// Finds the definition by its index on every call instead of keeping a pointer. The check must
// come first, as an old index could otherwise pick an unrelated definition of the new document.
TdxAbstractNumberingList* TdxNativeAbstractNumberingList::InnerList() const {
  CheckValid();
  return (*FDocument->DocumentModel()->AbstractNumberingLists())[FInnerListIndex];
}

// InnerList makes the validity check for this and the other methods that go through it.
int32_t TdxNativeAbstractNumberingList::Id() {
  return InnerList()->Id();
}

void TdxNativeAbstractNumberingList::SetId(int32_t AValue) {
  InnerList()->SetId(AValue);
}

IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>
TdxNativeAbstractNumberingList::Levels() {
  return IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>(
      new TdxNativeReadOnlyListLevelCollection(FDocument, InnerList(), IsValidFlag()));
}

TdxRichEditNumberingType TdxNativeAbstractNumberingList::NumberingType() {
  return TdxNumberingListHelper::GetListType(InnerList());
}

void TdxNativeAbstractNumberingList::SetNumberingType(TdxRichEditNumberingType AValue) {
  SetListType(InnerList(), AValue);
}

// Returns the index the object was made with, without a search; the collection's GetItem compares
// it to notice that a definition has moved.
int32_t TdxNativeAbstractNumberingList::Index() {
  CheckValid();
  return FInnerListIndex;
}

// InnerList of this class returns the bare pointer unchecked, so the methods here call CheckValid
// themselves.
int32_t TdxNativeNumberingList::Id() {
  CheckValid();
  return FInnerNumberingList->Id();
}

void TdxNativeNumberingList::SetId(int32_t AValue) {
  CheckValid();
  FInnerNumberingList->SetId(AValue);
}

// The levels a list shows are those of its definition.
IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> TdxNativeNumberingList::Levels() {
  CheckValid();
  return IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>(
      new TdxNativeReadOnlyListLevelCollection(
          FDocument, FInnerNumberingList->AbstractNumberingList(), IsValidFlag()));
}

TdxRichEditNumberingType TdxNativeNumberingList::NumberingType() {
  CheckValid();
  return TdxNumberingListHelper::GetListType(FInnerNumberingList);
}

void TdxNativeNumberingList::SetNumberingType(TdxRichEditNumberingType AValue) {
  CheckValid();
  SetListType(FInnerNumberingList, AValue);
}

int32_t TdxNativeNumberingList::AbstractNumberingListIndex() {
  CheckValid();
  return FDocument->DocumentModel()->AbstractNumberingLists()->IndexOf(
      FInnerNumberingList->AbstractNumberingList());
}

// The index lookup makes the validity check, and going through the collection gives the caller the
// same cached object that GetItem would.
IntfPtr<IdxRichEditAbstractNumberingList> TdxNativeNumberingList::AbstractNumberingList() {
  return FDocument->AbstractNumberingLists()->GetItem(AbstractNumberingListIndex());
}

// Searched on each call, so it follows the list when its position changes; -1 when the model no
// longer holds it.
int32_t TdxNativeNumberingList::Index() {
  CheckValid();
  return FDocument->DocumentModel()->NumberingLists()->IndexOf(FInnerNumberingList);
}

IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>>
TdxNativeNumberingList::OverrideLevels() {
  CheckValid();
  if (!FOverrideLevels)
    FOverrideLevels = IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>>(
        new TdxNativeOverrideListLevelCollection(FDocument, FInnerNumberingList, IsValidFlag()));
  return FOverrideLevels;
}

// The template document's first definition of the type; a template without
// one raises the invalid-value error.
TdxAbstractNumberingList* TdxNativeTemplateAbstractNumberingList::InnerList() const {
  // Two checks: the flag tells whether this object is still current, the document's own check must
  // pass before its server is used.
  CheckValid();
  FDocument->CheckValid();
  return TdxNumberingListHelper::GetAbstractListByType(
      FDocument->Server()->DocumentModelTemplate()->AbstractNumberingLists(), FType);
}

int32_t TdxNativeTemplateAbstractNumberingList::Id() {
  return InnerList()->Id();
}

// Writes to the definition in the server's template document, not to one of this document's lists.
void TdxNativeTemplateAbstractNumberingList::SetId(int32_t AValue) {
  InnerList()->SetId(AValue);
}

// These levels carry this document but belong to the template's model, so their ParagraphStyle
// reads as nil and setting one raises.
IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>
TdxNativeTemplateAbstractNumberingList::Levels() {
  return IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>(
      new TdxNativeReadOnlyListLevelCollection(FDocument, InnerList(), IsValidFlag()));
}

TdxRichEditNumberingType TdxNativeTemplateAbstractNumberingList::NumberingType() {
  return TdxNumberingListHelper::GetListType(InnerList());
}

void TdxNativeTemplateAbstractNumberingList::SetNumberingType(TdxRichEditNumberingType AValue) {
  SetListType(InnerList(), AValue);
}

// Copies the template's definition into this document and returns the copy's API object. The
// calculator gets the type read from the source, and the update scope closes before the new index
// is looked up.
IntfPtr<IdxRichEditAbstractNumberingList> TdxNativeTemplateAbstractNumberingList::CreateNew() {
  TdxAbstractNumberingList* source = InnerList();
  TdxDocumentModel* model = FDocument->DocumentModel();
  TdxNumberingListIndexCalculator calculator(model, TdxNumberingListHelper::GetListType(source));
  int32_t index;
  {
    TdxModelUpdateScope update(model);
    index = calculator.CreateNewAbstractList(source);
  }
  return FDocument->AbstractNumberingLists()->GetItem(index);
}

// ---- Collections ----------------------------------------------------------------------

int32_t TdxNativeAbstractNumberingListCollection::Count() {
  // The collection has no flag of its own to check: it asks for the current model each time and so
  // goes on working after Invalidate.
  return FDocument->DocumentModel()->AbstractNumberingLists()->Count();
}

IntfPtr<IdxRichEditAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::GetItem(int32_t AIndex) {
  TdxAbstractNumberingListCollection* lists = FDocument->DocumentModel()->AbstractNumberingLists();
  if (AIndex < 0 || AIndex >= lists->Count())
    RaiseListIndexError(AIndex);
  // Keyed by the model list; an object made for another index is made anew.
  IntfPtr<TdxNativeAbstractNumberingList>& item = FCachedItems[(*lists)[AIndex]];
  // Example: a definition cached for index 2 that now stands at 1 is found by its key, but 2
  // differs from 1, so an object for index 1 replaces it. Index cannot raise here, because
  // Invalidate empties the cache whenever it changes the flag.
  if (!item || item->Index() != AIndex)
    item = IntfPtr<TdxNativeAbstractNumberingList>(
        new TdxNativeAbstractNumberingList(FDocument, AIndex, FIsValid));
  return IntfPtr<IdxRichEditAbstractNumberingList>(item.Get());
}

// The raw pointer is taken before ownership moves to the model; it serves to set the id and to
// find the index afterwards. Insertion and id share one update scope.
IntfPtr<IdxRichEditAbstractNumberingList> TdxNativeAbstractNumberingListCollection::Add() {
  TdxDocumentModel* model = FDocument->DocumentModel();
  auto list = std::make_unique<TdxAbstractNumberingList>(model);
  TdxAbstractNumberingList* added = list.get();
  {
    TdxModelUpdateScope update(model);
    model->AddAbstractNumberingListUsingHistory(std::move(list));
    added->SetId(added->GenerateNewId());
  }
  return GetItem(model->AbstractNumberingLists()->IndexOf(added));
}

// Adds nothing to the model, since an object of this document already stands for a list in it. The
// call checks the argument: Index raises for a replaced document, GetItem for an index out of
// range.
void TdxNativeAbstractNumberingListCollection::Add(
    const IntfPtr<IdxRichEditAbstractNumberingList>& AList) {
  auto* list = NativeObjectOf<TdxNativeAbstractNumberingList>(AList);
  if (!list || list->Document() != FDocument)
    RaiseInvalidArgument(u"AList", AList ? u"" : u"nil");
  GetItem(list->Index());
}

// ATemplate is the member that caches the object for AType. The template document is not searched
// here, so a missing definition raises on first use of the object, not on this call.
IntfPtr<IdxRichEditTemplateAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::Template(
    IntfPtr<IdxRichEditTemplateAbstractNumberingList>& ATemplate, TdxRichEditNumberingType AType) {
  if (!ATemplate)
    ATemplate = IntfPtr<IdxRichEditTemplateAbstractNumberingList>(
        new TdxNativeTemplateAbstractNumberingList(FDocument, AType, FIsValid));
  return ATemplate;
}

IntfPtr<IdxRichEditTemplateAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::BulletedListTemplate() {
  return Template(FBulletedListTemplate, TdxRichEditNumberingType::Bullet);
}

IntfPtr<IdxRichEditTemplateAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::MultiLevelListTemplate() {
  return Template(FMultiLevelListTemplate, TdxRichEditNumberingType::MultiLevel);
}

IntfPtr<IdxRichEditTemplateAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::NumberedListTemplate() {
  return Template(FNumberedListTemplate, TdxRichEditNumberingType::Simple);
}

void TdxNativeAbstractNumberingListCollection::Invalidate() {
  *FIsValid = false;
  // The old flag is set to false first, since objects already handed out share it; a fresh one
  // then serves those made later. Setting the old flag back to true would revive the outdated
  // objects.
  FIsValid = std::make_shared<bool>(true);
  FCachedItems.clear();
  FBulletedListTemplate = nullptr;
  FMultiLevelListTemplate = nullptr;
  FNumberedListTemplate = nullptr;
}

TdxNativeNumberingListCollection::TdxNativeNumberingListCollection(TdxNativeDocument* ADocument)
    : FDocument(ADocument) {}

// Defined here because the header only declares TdxOverrideListLevel, and destroying the detached
// levels needs the complete type.
TdxNativeNumberingListCollection::~TdxNativeNumberingListCollection() = default;

int32_t TdxNativeNumberingListCollection::Count() {
  return FDocument->DocumentModel()->NumberingLists()->Count();
}

// Unlike definitions, a cached list object needs no index comparison: it holds the model list
// itself and looks its position up when asked.
IntfPtr<IdxRichEditNumberingList> TdxNativeNumberingListCollection::GetItem(int32_t AIndex) {
  TdxNumberingListCollection* lists = FDocument->DocumentModel()->NumberingLists();
  if (AIndex < 0 || AIndex >= lists->Count())
    RaiseListIndexError(AIndex);
  TdxNumberingList* inner = lists->GetItem(AIndex);
  IntfPtr<TdxNativeNumberingList>& item = FCachedItems[inner];
  if (!item)
    item = IntfPtr<TdxNativeNumberingList>(new TdxNativeNumberingList(FDocument, inner, FIsValid));
  return IntfPtr<IdxRichEditNumberingList>(item.Get());
}

IntfPtr<IdxRichEditNumberingList>
TdxNativeNumberingListCollection::Add(int32_t AAbstractNumberingListIndex) {
  TdxDocumentModel* model = FDocument->DocumentModel();
  // Checked before a list is built on the index: with three definitions, 0 to 2 pass and 3 raises.
  if (AAbstractNumberingListIndex < 0 ||
      AAbstractNumberingListIndex >= model->AbstractNumberingLists()->Count())
    RaiseInvalidArgumentInt(u"abstractNumberingListIndex", AAbstractNumberingListIndex);
  auto list = std::make_unique<TdxNumberingList>(model, AAbstractNumberingListIndex);
  TdxNumberingList* added = list.get();
  {
    TdxModelUpdateScope update(model);
    model->AddNumberingListUsingHistory(std::move(list));
  }
  return GetItem(model->NumberingLists()->IndexOf(added));
}

// As with definitions, only checks that the list is one of this document's; the model does not
// change.
void TdxNativeNumberingListCollection::Add(const IntfPtr<IdxRichEditNumberingList>& AList) {
  const int32_t index = IndexOf(AList);
  if (index < 0)
    RaiseInvalidArgument(u"AList", AList ? u"" : u"nil");
  GetItem(index);
}

int32_t
TdxNativeNumberingListCollection::IndexOf(const IntfPtr<IdxRichEditNumberingList>& AList) const {
  // Nil and objects of another implementation both fail the cast and give -1, as does a list of
  // another document. A list from before a replacement of this document raises instead.
  auto* native = dynamic_cast<TdxNativeNumberingList*>(AList.Get());
  if (!native || native->Document() != FDocument)
    return -1;
  native->Index(); // raises for a list of a replaced document
  return FDocument->DocumentModel()->NumberingLists()->IndexOf(native->InnerList());
}

// The flag must turn false before the detached levels are freed, so that API objects still
// pointing to them raise instead of reading freed memory.
void TdxNativeNumberingListCollection::Invalidate() {
  *FIsValid = false;
  FIsValid = std::make_shared<bool>(true);
  FCachedItems.clear();
  FDetachedLevels.clear();
}

TdxOverrideListLevel*
TdxNativeNumberingListCollection::KeepDetachedLevel(std::unique_ptr<TdxOverrideListLevel> ALevel) {
  // The vector moves owning pointers when it grows, not the levels, so the returned address stays
  // valid until the level is freed.
  FDetachedLevels.push_back(std::move(ALevel));
  return FDetachedLevels.back().get();
}

std::unique_ptr<TdxOverrideListLevel>
TdxNativeNumberingListCollection::TakeDetachedLevel(const IdxListLevel* ALevel) {
  auto kept =
      std::find_if(FDetachedLevels.begin(), FDetachedLevels.end(), [&](const auto& ADetached) {
        // Compares addresses as the same interface type, the one API level objects hold.
        return static_cast<const IdxListLevel*>(ADetached.get()) == ALevel;
      });
  if (kept == FDetachedLevels.end())
    return nullptr;
  // Moved out before the erase, which would otherwise destroy the level along with its slot.
  std::unique_ptr<TdxOverrideListLevel> result = std::move(*kept);
  FDetachedLevels.erase(kept);
  return result;
}

} // namespace zendrel
