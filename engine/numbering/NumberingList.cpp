/*
 * Implements the two kinds of numbering list and the styles that name them. An abstract list owns
 * full level definitions or borrows them through a numbering style, while a numbering list points
 * to an abstract list by index and holds levels that refer to it or override it. Lists, styles and
 * abstract lists find each other by index through the document model, so an index has meaning only
 * within its own model. Identifiers are made on first demand by providers, which ask the
 * collections what is taken; the collections keep that answer until SetId makes them forget it.
 */
#include "engine/numbering/NumberingList.h"

#include <chrono>
#include <mutex>
#include <random>
#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingListHelper.h"

namespace zendrel {

// Gives a value from 0 to AUpperBound - 1, so the bound must be at least 1. The generator is
// seeded once, on the first call, and shared by later callers; drawing changes its state, hence
// the lock.
int32_t RandomBelow(int32_t AUpperBound) {
  static std::mutex lock;
  static std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::lock_guard<std::mutex> guard(lock);
  return std::uniform_int_distribution<int32_t>(0, AUpperBound - 1)(generator);
}

namespace {

TdxDocumentModel* FullModelOf(TdxCustomDocumentModel* ADocumentModel) {
  // A null pointer fails the cast as well and raises the same error.
  auto result = dynamic_cast<TdxDocumentModel*>(ADocumentModel);
  if (!result)
    RaiseInternalError();
  return result;
}

} // namespace

// ---- TdxNumberingListBaseImpl ----------------------------------------------------

TdxNumberingListBaseImpl::TdxNumberingListBaseImpl(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel), FLevels(std::make_unique<TdxListLevelCollection>()) {
  // Called for its check alone: it raises for a model of another type, which is what lets
  // FullModel use an unchecked static_cast afterwards.
  FullModelOf(ADocumentModel);
}

TdxNumberingListBaseImpl::~TdxNumberingListBaseImpl() = default;

TdxDocumentModel* TdxNumberingListBaseImpl::FullModel() const {
  return static_cast<TdxDocumentModel*>(FDocumentModel);
}

int32_t TdxNumberingListBaseImpl::Id() {
  // -1 marks a list that has no identifier yet. The field is set directly rather than through
  // SetId, so the identifiers kept by the collection are not thrown away for a number the provider
  // has already reported with TakeId.
  if (FId == -1)
    FId = GenerateNewId();
  return FId;
}

// Calls the virtual CreateLevel, so the derived constructors call this and the base constructor
// must not: while the base is being built, the derived override is not yet in force.
void TdxNumberingListBaseImpl::InitLevels(int32_t ALevelCount) {
  for (int32_t i = 0; i < ALevelCount; ++i)
    FLevels->Add(CreateLevel(i));
}

void TdxNumberingListBaseImpl::CopyFrom(TdxNumberingListBaseImpl* AList) {
  // The copy ends up with the identifier of its source, not a new one. Asking for it may generate
  // it in the source, which is why AList is not const and the Clone methods cast their constness
  // away.
  SetId(AList->Id());
  CopyLevelsFrom(AList->FLevels.get());
}

void TdxNumberingListBaseImpl::SetLevel(int32_t ALevelIndex,
                                        std::unique_ptr<TdxAbstractListLevel> AValue) {
  Levels()->SetItem(ALevelIndex, std::move(AValue));
}

namespace {

// Compares level by level and stops at the first pair ACompare rejects. A level of ALevels that is
// not a TdxListLevel is passed over and cannot make the lists differ; two empty collections count
// as equal.
template <typename TCompare>
bool CompareLevels(const TdxListLevelCollection* ALevels, const TdxListLevelCollection* AOther,
                   TCompare ACompare) {
  // A list can carry more than the usual nine levels (an override added
  // through the document API); lists of different lengths differ.
  if (ALevels->Count() != AOther->Count())
    return false;
  for (int32_t i = 0; i < AOther->Count(); ++i) {
    auto level = dynamic_cast<TdxListLevel*>(ALevels->GetItem(i));
    if (!level)
      continue;
    if (!ACompare(level, dynamic_cast<TdxListLevel*>(AOther->GetItem(i))))
      return false;
  }
  return true;
}

} // namespace

bool TdxNumberingListBaseImpl::EqualsLevels(const TdxListLevelCollection* AListLevel) const {
  return CompareLevels(Levels(), AListLevel, [](TdxListLevel* ALevel, TdxListLevel* AOther) {
    return ALevel->Equals(AOther);
  });
}

bool TdxNumberingListBaseImpl::LooksLike(const TdxNumberingListBaseImpl* AList) const {
  return CompareLevels(
      Levels(), AList->FLevels.get(),
      [](TdxListLevel* ALevel, TdxListLevel* AOther) { return ALevel->LooksLike(AOther); });
}

// ---- TdxAbstractNumberingList ----------------------------------------------------

TdxAbstractNumberingList::TdxAbstractNumberingList(TdxCustomDocumentModel* ADocumentModel)
    : TdxAbstractNumberingList(ADocumentModel, ListLevelCount) {}

TdxAbstractNumberingList::TdxAbstractNumberingList(TdxCustomDocumentModel* ADocumentModel,
                                                   int32_t ALevelCount)
    : TdxNumberingListBaseImpl(ADocumentModel) {
  InitLevels(ALevelCount);
}

std::unique_ptr<TdxAbstractListLevel> TdxAbstractNumberingList::CreateLevel(int32_t) {
  return std::make_unique<TdxListLevel>(DocumentModel());
}

void TdxAbstractNumberingList::SetId(int32_t AId) {
  TdxNumberingListBaseImpl::SetId(AId);
  // Drops the kept set because the old identifier may now be free and the new one is missing from
  // it; the next HasId builds it again from the lists.
  if (TdxAbstractNumberingListCollection* lists = FullModel()->AbstractNumberingLists())
    lists->ForgetIds();
}

int32_t TdxAbstractNumberingList::GenerateNewId() {
  return FullModel()->AbstractNumberingListIdProvider()->GetNextId();
}

TdxNumberingListStyle* TdxAbstractNumberingList::StyleLink() const {
  // A negative index means that no style is linked.
  return FStyleLinkIndex < 0 ? nullptr
                             : FullModel()->NumberingListStyles()->GetItem(FStyleLinkIndex);
}

TdxNumberingListStyle* TdxAbstractNumberingList::NumberingStyleReference() const {
  return FNumberingStyleReferenceIndex < 0
             ? nullptr
             : FullModel()->NumberingListStyles()->GetItem(FNumberingStyleReferenceIndex);
}

// Follows the chain abstract list, style, numbering list, abstract list until it reaches one with
// levels of its own. An index out of range on the way makes it give back the list it started from,
// so the result is never null.
const TdxAbstractNumberingList* TdxAbstractNumberingList::StyleLevelsSource() const {
  TdxDocumentModel* model = FullModel();
  TdxNumberingListStyleCollection* styles = model->NumberingListStyles();
  std::unordered_set<const TdxAbstractNumberingList*> visited;
  const TdxAbstractNumberingList* current = this;
  while (current->UseStyleLevels()) {
    visited.insert(current);
    int32_t styleIndex = current->FNumberingStyleReferenceIndex;
    if (!styles || styleIndex >= styles->Count())
      return this;
    int32_t listIndex = styles->GetItem(styleIndex)->NumberingListIndex();
    if (listIndex < 0 || listIndex >= model->NumberingLists()->Count())
      return this;
    int32_t abstractIndex =
        model->NumberingLists()->GetItem(listIndex)->AbstractNumberingListIndex();
    if (abstractIndex < 0 || abstractIndex >= model->AbstractNumberingLists()->Count())
      return this;
    const TdxAbstractNumberingList* next = (*model->AbstractNumberingLists())[abstractIndex];
    // Stops styles that lead back to a list already passed: with A borrowing from B and B from A,
    // the walk goes from A to B, finds A in the set and returns A. Without the set it would never
    // end.
    if (visited.count(next))
      return this;
    current = next;
  }
  return current;
}

TdxListLevelCollection* TdxAbstractNumberingList::Levels() const {
  if (!UseStyleLevels())
    return TdxNumberingListBaseImpl::Levels();
  const TdxAbstractNumberingList* source = StyleLevelsSource();
  // The qualified call reads the source's own collection. StyleLevelsSource may return this very
  // list when the chain is broken, and a plain Levels() would then call itself without end.
  return source->TdxNumberingListBaseImpl::Levels();
}

// Makes new levels that belong to this list's model and fills them from the source, so the lists
// share no level objects. Levels at positions the source has are replaced and further ones are
// appended; a list longer than the source keeps its tail.
void TdxAbstractNumberingList::CopyLevelsFrom(const TdxListLevelCollection* ASourceLevels) {
  for (int32_t i = 0; i < ASourceLevels->Count(); ++i) {
    auto source = dynamic_cast<const TdxListLevel*>(ASourceLevels->GetItem(i));
    if (!source)
      RaiseInternalError();
    auto level = std::make_unique<TdxListLevel>(DocumentModel());
    level->CopyFrom(source);
    if (i < Levels()->Count())
      Levels()->SetItem(i, std::move(level));
    else
      Levels()->Add(std::move(level));
  }
}

std::unique_ptr<TdxAbstractNumberingList> TdxAbstractNumberingList::CreateNumberingList() const {
  return std::make_unique<TdxAbstractNumberingList>(DocumentModel());
}

std::unique_ptr<TdxAbstractNumberingList> TdxAbstractNumberingList::Clone() const {
  std::unique_ptr<TdxAbstractNumberingList> result = CreateNumberingList();
  result->CopyFrom(const_cast<TdxAbstractNumberingList*>(this));
  return result;
}

// ---- TdxNumberingList ------------------------------------------------------------

TdxNumberingList::TdxNumberingList(TdxCustomDocumentModel* ADocumentModel,
                                   int32_t AAbstractNumberingListIndex, int32_t ALevelCount)
    : TdxNumberingListBaseImpl(ADocumentModel) {
  InitLevels(ALevelCount);
  // Valid indexes run from 0 to Count() - 1, so the abstract list must be in the model before a
  // numbering list can be made for it.
  if (AAbstractNumberingListIndex < 0 ||
      AAbstractNumberingListIndex >= FullModel()->AbstractNumberingLists()->Count())
    RaiseInvalidArgumentInt(u"abstractNumberingListIndex", AAbstractNumberingListIndex);
  FAbstractNumberingListIndex = AAbstractNumberingListIndex;
}

TdxAbstractNumberingList* TdxNumberingList::AbstractNumberingList() const {
  // Looked up by index on every call, so the result follows whatever list now stands at that
  // position.
  return (*FullModel()->AbstractNumberingLists())[FAbstractNumberingListIndex];
}

std::unique_ptr<TdxAbstractListLevel> TdxNumberingList::CreateLevel(int32_t ALevelIndex) {
  // The level is given this list and its own position in it, so it cannot simply be handed over to
  // another list.
  return std::make_unique<TdxNumberingListReferenceLevel>(this, ALevelIndex);
}

void TdxNumberingList::SetId(int32_t AId) {
  TdxNumberingListBaseImpl::SetId(AId);
  if (TdxNumberingListCollection* lists = FullModel()->NumberingLists())
    lists->ForgetIds();
}

int32_t TdxNumberingList::GenerateNewId() {
  return FullModel()->NumberingListIdProvider()->GetNextId();
}

// A list may hold more levels than the ones every list starts with (the
// document API adds a list's own levels after them): a copy made with the
// usual levels takes the extra ones after its own, so that it equals its
// source.
void TdxNumberingList::CopyLevelsFrom(const TdxListLevelCollection* ASourceLevels) {
  for (int32_t i = 0; i < ASourceLevels->Count(); ++i) {
    TdxAbstractListLevel* source = ASourceLevels->GetItem(i);
    std::unique_ptr<TdxAbstractListLevel> level;
    // An override level carries its own formatting and is copied in full. Another kind is made
    // afresh for this list by CreateLevel, and only its start override and new start value are
    // carried over; taking the source level itself would leave it tied to the source list.
    if (auto overrideLevel = dynamic_cast<const TdxOverrideListLevel*>(source)) {
      auto own = std::make_unique<TdxOverrideListLevel>(DocumentModel());
      own->TdxListLevel::CopyFrom(overrideLevel);
      level = std::move(own);
    } else {
      level = CreateLevel(i);
      level->SetOverrideStart(source->OverrideStart());
      level->SetNewStart(source->NewStart());
    }
    if (i < Levels()->Count())
      SetLevel(i, std::move(level));
    else
      Levels()->Add(std::move(level));
  }
}

std::unique_ptr<TdxNumberingList> TdxNumberingList::Clone() const {
  // The same abstract index is used, so the clone belongs to the same model and refers to the same
  // abstract list. It begins with the usual levels, which CopyFrom then replaces.
  auto result = std::make_unique<TdxNumberingList>(DocumentModel(), FAbstractNumberingListIndex,
                                                   ListLevelCount);
  result->CopyFrom(const_cast<TdxNumberingList*>(this));
  return result;
}

// ---- Collections -----------------------------------------------------------------

bool TdxAbstractNumberingListCollection::HasListOfType(TdxRichEditNumberingType AListType) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (TdxNumberingListHelper::GetListType((*this)[i]) == AListType)
      return true;
  return false;
}

// Builds the set on the first question and answers from it until ForgetIds, so that repeated draws
// need no walk over the lists.
bool TdxAbstractNumberingListCollection::HasId(int32_t AId) {
  if (!FIdsKept) {
    FIds.clear();
    // GetId and not Id: for a list without an identifier Id would draw one, and the draw calls
    // HasId again in the middle of this walk.
    for (const TdxAbstractNumberingList* list : *this)
      FIds.insert(list->GetId());
    FIdsKept = true;
  }
  return FIds.count(AId) != 0;
}

int32_t TdxNumberingListCollection::LargestId() {
  if (!FLargestKept) {
    // The starting value is also the answer for an empty collection; GetNextId can add 1 to it
    // without overflow.
    FLargestId = -MaxInt;
    for (const TdxNumberingList* list : *this)
      FLargestId = std::max(FLargestId, list->GetId());
    FLargestKept = true;
  }
  return FLargestId;
}

void TdxAbstractNumberingListCollection::TakeId(int32_t AId) {
  // Does nothing while no set is kept, as HasId will fill it. In GetNextId the HasId call comes
  // first, so there the set exists and the new identifier goes in.
  if (FIdsKept)
    FIds.insert(AId);
}

// ---- Identifiers -----------------------------------------------------------------

int32_t TdxAbstractNumberingListIdProvider::GetNextId() {
  TdxAbstractNumberingListCollection* lists =
      FullModelOf(DocumentModel())->AbstractNumberingLists();
  int32_t result;
  do
    result = FDraw ? FDraw() : RandomBelow(MaxInt);
  while (lists->HasId(result));
  // The list it is drawn for takes it without a word to the collection
  // (TdxNumberingListBaseImpl::Id): the next draw must not hand it out again.
  lists->TakeId(result);
  return result;
}

// Goes past both the last number handed out and the largest in use: with FLastId 4 and a largest
// of 9 it gives 10, with a largest of 3 it gives 5.
int32_t TdxNumberingListIdProvider::GetNextId() {
  TdxNumberingListCollection* lists = FullModelOf(DocumentModel())->NumberingLists();
  const int32_t largest = lists->LargestId();
  // Identifiers read from a file may reach the top of the range: the next
  // one then stays there rather than wrapping to a negative value.
  FLastId = std::max(FLastId + (FLastId < MaxInt ? 1 : 0), largest < MaxInt ? largest + 1 : MaxInt);
  // The list takes it without a word to the collection, as an abstract list
  // does; a provider started afresh must still pass over it.
  lists->TakeId(FLastId);
  return FLastId;
}

// ---- Numbering styles ------------------------------------------------------------

TdxNumberingListStyle::TdxNumberingListStyle(TdxCustomDocumentModel* ADocumentModel,
                                             int32_t ANumberingListIndex, const String& AStyleName)
    : TdxStyleBase(ADocumentModel, nullptr, AStyleName) {
  // A negative index raises unless it is NoListIndex, the mark of a style without a list. The
  // upper end is not tested here; StyleLevelsSource tests it when it follows the style.
  if (ANumberingListIndex < 0 && ANumberingListIndex != NoListIndex)
    RaiseInvalidArgumentInt(u"ANumberingListIndex", ANumberingListIndex);
  FNumberingListIndex = ANumberingListIndex;
}

TdxNumberingList* TdxNumberingListStyle::NumberingList() const {
  return FullModelOf(DocumentModel())->NumberingLists()->GetItem(FNumberingListIndex);
}

TdxDocumentModelChangeActions TdxNumberingListStyle::GetChangeActions() const {
  return GetParagraphFormattingChangeActions(TdxParagraphFormattingChangeType::Style);
}

void TdxNumberingListStyle::CopyProperties(TdxStyleBase* ASource) {
  // The index is taken over unchanged, which holds only between styles of one model; CreateCopy
  // translates it for another. A source of another style type changes nothing.
  if (auto source = dynamic_cast<TdxNumberingListStyle*>(ASource))
    FNumberingListIndex = source->FNumberingListIndex;
}

// The name alone decides: a style of the same name in the target is used as it stands, whatever
// list it points to. Copying twice therefore gives the same index and adds no second style.
int32_t TdxNumberingListStyle::Copy(TdxCustomDocumentModel* ATargetModel) {
  TdxNumberingListStyleCollection* styles = FullModelOf(ATargetModel)->NumberingListStyles();
  for (int32_t i = 0; i < styles->Count(); ++i)
    if (styles->GetItem(i)->StyleName() == StyleName())
      return i;
  return styles->AddNewStyle(CreateCopy(ATargetModel));
}

std::unique_ptr<TdxNumberingListStyle>
TdxNumberingListStyle::CreateCopy(TdxCustomDocumentModel* ATargetModel) const {
  // The list stands at another position in the target model, so its index is translated.
  // NoListIndex has no list behind it and passes through as it is.
  int32_t index =
      FNumberingListIndex == NoListIndex
          ? NoListIndex
          : DocumentModel()->GetNumberingListIndex(ATargetModel, FNumberingListIndex, MaxInt);
  return std::make_unique<TdxNumberingListStyle>(ATargetModel, index, StyleName());
}

} // namespace zendrel
