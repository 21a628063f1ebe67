/*
 * Works out the effective formatting of a paragraph from its own values, its style and the model's
 * defaults, and keeps costly results until an input changes. Property getters read a merged record
 * found by a cached index, while setters write to the paragraph's own properties. A style change
 * travels through a history item, which comes back to SetParagraphStyleIndexCore to store the
 * index, drop the caches and report the run range for new layout. Tabs and layout boxes are made
 * on first use behind atomic pointers. The collection marks boxes as outdated with a stamp and a
 * start index rather than a visit to each paragraph, so insertions and removals must keep those
 * start indices in step.
 */
#include "engine/model/SimpleParagraph.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/ContentType.h"
#include "engine/model/CustomTable.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/MadeOnFirstUse.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

// The item of the paragraph formatting cache that uses every option with the
// default values: the default paragraph properties of a model without
// styles.
constexpr int32_t DefaultParagraphFormattingIndex = 1;
// The frame item that MakeDefault selects: own frame values there mean "no
// frame", whatever the style says.
constexpr int32_t DefaultFrameFormattingIndex = 2;

TdxParagraphFormattingInfoCache* MergedParagraphCache(TdxCustomDocumentModel* ADocumentModel) {
  return SimpleDocumentCacheOf(ADocumentModel).MergedParagraphFormattingInfoCache();
}

// Used in the constructor's initializer list, so a null piece table raises before the base class
// is built with it.
TdxCustomPieceTable* RequiredPieceTable(TdxCustomPieceTable* APieceTable) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  return APieceTable;
}

// Lets both inherit methods stop on a null source before they have changed anything in the target.
TdxSimpleParagraph* RequiredParagraph(TdxSimpleParagraph* AParagraph) {
  if (!AParagraph)
    RaiseInvalidArgumentObject(u"paragraph", nullptr);
  return AParagraph;
}

} // namespace

// ---- TdxSimpleParagraph -------------------------------------------------------------

TdxSimpleParagraph::TdxSimpleParagraph(ConstructKey, TdxCustomPieceTable* APieceTable)
    : TdxCustomParagraph(RequiredPieceTable(APieceTable)) {}

void TdxSimpleParagraph::AfterConstruction() {}

TdxSimpleParagraph::~TdxSimpleParagraph() {
  // Both pointers are owned here but held in atomics, which free nothing themselves. They stay
  // null if the object was never asked for, and deleting null does nothing.
  delete FBoxCollection.load(std::memory_order_acquire);
  delete FTabs.load(std::memory_order_acquire);
}

// Creates the holder on the first call, even from a const reader. Code that only wants to look
// uses ExistingTabs, so a paragraph without tabs of its own stays without a holder.
TdxTabProperties* TdxSimpleParagraph::Tabs() const {
  return MadeOnFirstUse(FTabs, [this] {
    return std::make_unique<TdxTabProperties>(const_cast<TdxSimpleParagraph*>(this));
  });
}

// Readers on several threads may arrive here together. Each may build a collection, but one gets
// installed and all of them return that one.
TdxSimpleParagraphBoxCollection* TdxSimpleParagraph::BoxCollection() const {
  if (TdxSimpleParagraphBoxCollection* boxes = ExistingBoxCollection())
    return boxes;
  std::unique_ptr<TdxSimpleParagraphBoxCollection> made =
      const_cast<TdxSimpleParagraph*>(this)->CreateBoxCollection();
  // The owner is set before the exchange publishes the pointer, so another thread cannot pick up a
  // collection that has no owner yet.
  made->SetOwner(this);
  TdxSimpleParagraphBoxCollection* expected = nullptr;
  // On success the atomic takes over ownership, hence release(). On failure the exchange writes
  // the winner's pointer into expected, and made deletes the losing collection on return.
  if (FBoxCollection.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
    return made.release();
  // Another thread installed its cache first: that one serves both.
  return expected;
}

void TdxSimpleParagraph::ReleaseBoxCollection() {
  // The pointer is swapped for null before the delete, so two calls cannot free the same object.
  // Pointers handed out earlier by BoxCollection dangle from here on; the next call to it makes a
  // new collection.
  delete FBoxCollection.exchange(nullptr, std::memory_order_acq_rel);
}

void TdxSimpleParagraph::SetParagraphStyleIndex(int32_t AValue) {
  if (AValue < 0)
    RaiseInternalError();
  // Setting the same index again adds no history item and triggers no layout reset.
  if (AValue == FParagraphStyleIndex)
    return;
  TdxCustomDocumentModel* model = PieceTable()->DocumentModel();
  // The field is not written here. The item carries the paragraph's position with the old and the
  // new index, and its ApplyStyleIndex ends in SetParagraphStyleIndexCore.
  InBatchUpdate(*model, [&] {
    model
        ->AddHistoryItem(std::make_unique<TdxChangeParagraphStyleIndexHistoryItem>(
            PieceTable(), Index(), FParagraphStyleIndex, AValue))
        ->Execute();
  });
}

// Stores the index without recording history. Callers that want the change to be undoable go
// through SetParagraphStyleIndex.
void TdxSimpleParagraph::SetParagraphStyleIndexCore(int32_t ANewStyleIndex) {
  if (ANewStyleIndex < 0)
    RaiseInternalError();
  FParagraphStyleIndex = ANewStyleIndex;
  // A style can affect paragraph values, runs and measured boxes alike, so the reset covers all
  // three; anything kept would still reflect the old style.
  ResetCachedIndices(TdxResetFormattingCacheType::All);
  // A paragraph outside the tree has no run range to report. Its index and own caches are already
  // updated at this point.
  if (Parent() == nullptr)
    return;
  using TAction = TdxDocumentModelChangeAction;
  PieceTable()->ApplyChangesCore({TAction::Redraw, TAction::ResetPrimaryLayout,
                                  TAction::ResetSecondaryLayout, TAction::ResetSelectionLayout,
                                  TAction::ResetRuler},
                                 FirstRunIndex(), LastRunIndex());
}

// ---- Formatting ------------------------------------------------------------------

#define ZENDREL_PARAGRAPH_PROPERTY(TType, TName)                                                   \
  TType TdxSimpleParagraph::TName() {                                                              \
    return GetMergedParagraphFormatting()->TName();                                                \
  }                                                                                                \
  void TdxSimpleParagraph::Set##TName(TType AValue) {                                              \
    ParagraphProperties()->Set##TName(AValue);                                                     \
  }

// Each line defines a getter and setter that work on different data: the getter returns the merged
// value, which may come from the defaults, while the setter changes the paragraph's own
// properties. The merged index must be reset after a change for the getter to see it, which
// OnParagraphPropertiesChanged does.
ZENDREL_PARAGRAPH_PROPERTY(TdxRichEditParagraphAlignment, Alignment)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, LeftIndent)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, RightIndent)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, FirstLineIndent)
ZENDREL_PARAGRAPH_PROPERTY(TdxRichEditParagraphFirstLineIndent, FirstLineIndentType)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, SpacingBefore)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, SpacingAfter)
ZENDREL_PARAGRAPH_PROPERTY(bool, BeforeAutoSpacing)
ZENDREL_PARAGRAPH_PROPERTY(bool, AfterAutoSpacing)
ZENDREL_PARAGRAPH_PROPERTY(float, LineSpacing)
ZENDREL_PARAGRAPH_PROPERTY(TdxRichEditParagraphLineSpacing, LineSpacingType)
ZENDREL_PARAGRAPH_PROPERTY(bool, SuppressHyphenation)
ZENDREL_PARAGRAPH_PROPERTY(bool, SuppressLineNumbers)
ZENDREL_PARAGRAPH_PROPERTY(bool, ContextualSpacing)
ZENDREL_PARAGRAPH_PROPERTY(bool, PageBreakBefore)
ZENDREL_PARAGRAPH_PROPERTY(bool, KeepWithNext)
ZENDREL_PARAGRAPH_PROPERTY(bool, KeepLinesTogether)
ZENDREL_PARAGRAPH_PROPERTY(bool, WidowOrphanControl)
ZENDREL_PARAGRAPH_PROPERTY(int32_t, OutlineLevel)
ZENDREL_PARAGRAPH_PROPERTY(TdxAlphaColor, BackColor)
ZENDREL_PARAGRAPH_PROPERTY(const TdxBorderInfo&, TopBorder)
ZENDREL_PARAGRAPH_PROPERTY(const TdxBorderInfo&, BottomBorder)
ZENDREL_PARAGRAPH_PROPERTY(const TdxBorderInfo&, LeftBorder)
ZENDREL_PARAGRAPH_PROPERTY(const TdxBorderInfo&, RightBorder)

#undef ZENDREL_PARAGRAPH_PROPERTY

// ---- Merged formatting -----------------------------------------------------------

std::unique_ptr<TdxMergedParagraphProperties>
TdxSimpleParagraph::GetMergedParagraphProperties() const {
  // Order matters: the result starts from the paragraph's own values and options, and the parent's
  // values are merged into it afterwards, so that own values take precedence.
  const TdxParagraphFormattingBase* own = OwnParagraphFormatting();
  auto result = std::make_unique<TdxMergedParagraphProperties>(own->Info(), own->Options());
  result->Merge(*GetParentMergedParagraphProperties());
  return result;
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxSimpleParagraph::GetParentMergedParagraphProperties() const {
  TdxCustomDocumentModel* model = PieceTable()->DocumentModel();
  // With a styles container its default paragraph properties are the parent; otherwise the default
  // item of the formatting cache stands in, so the caller can dereference the result without a
  // check.
  if (IdxStylesContainer* styles = model ? model->StylesContainer() : nullptr)
    return std::make_unique<TdxMergedParagraphProperties>(*styles->DefaultParagraphProperties());
  const TdxParagraphFormattingBase* defaults =
      SimpleDocumentCacheOf(model).ParagraphFormattingCache()->GetItem(
          DefaultParagraphFormattingIndex);
  return std::make_unique<TdxMergedParagraphProperties>(defaults->Info(), defaults->Options());
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxSimpleParagraph::GetMergedCharacterProperties() const {
  return DefaultMergedCharacterProperties(PieceTable()->DocumentModel());
}

// Null when the model has no styles container. Callers must check, as the tab, frame and run
// methods here do.
TdxParagraphStyle* TdxSimpleParagraph::ParagraphStyle() const {
  TdxCustomDocumentModel* model = PieceTable()->DocumentModel();
  IdxStylesContainer* styles = model ? model->StylesContainer() : nullptr;
  return styles ? styles->ParagraphStyles()->GetItem(FParagraphStyleIndex) : nullptr;
}

// Clears a run's own use of each listed option that the style sets, so the style's value shows
// through. For example, if the style sets bold but no text colour, a run with its own bold and red
// text loses its bold and keeps the red.
void TdxSimpleParagraph::ResetRunsCharacterFormatting() {
  TdxParagraphStyle* style = ParagraphStyle();
  if (!style)
    return;
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  // NoProof is a run's own matter: the style's value never clears it.
  static constexpr TOption Options[] = {TOption::UseAllCaps,
                                        TOption::UseHidden,
                                        TOption::UseFontBold,
                                        TOption::UseFontItalic,
                                        TOption::UseFontName,
                                        TOption::UseDoubleFontSize,
                                        TOption::UseFontUnderlineType,
                                        TOption::UseForeColor,
                                        TOption::UseBackColor,
                                        TOption::UseScript,
                                        TOption::UseStrikeoutColor,
                                        TOption::UseFontStrikeoutType,
                                        TOption::UseStrikeoutWordsOnly,
                                        TOption::UseUnderlineColor,
                                        TOption::UseUnderlineWordsOnly};
  // Merged once and kept by value, so the style's properties are not merged again for each run.
  const TdxCharacterFormattingOptions used = style->GetMergedCharacterProperties()->Options();
  TdxRunCollection* runs = PieceTable()->Runs();
  const int32_t last = LastRunIndex();
  for (int32_t i = FirstRunIndex(); i <= last; ++i) {
    auto run = AsTextRun(runs->GetItem(i));
    if (!run)
      continue;
    for (TOption option : Options)
      if (used.GetValue(option))
        run->CharacterProperties()->ResetUse(option);
  }
}

// The record belongs to the document cache and is found by index; the paragraph keeps just that
// index.
const TdxParagraphFormattingInfo* TdxSimpleParagraph::GetMergedParagraphFormatting() {
  return MergedParagraphCache(PieceTable()->DocumentModel())
      ->GetItem(GetMergedParagraphFormattingIndex());
}

int32_t TdxSimpleParagraph::GetMergedParagraphFormattingIndex() {
  // The merge runs only while no index is stored. Any change to a value that feeds the merge must
  // therefore reset the index, or the getters go on returning the old record.
  return FMergedParagraphFormattingCacheIndex.GetOrCalculate([this] {
    return MergedParagraphCache(PieceTable()->DocumentModel())
        ->GetItemIndex(GetMergedParagraphProperties()->Info());
  });
}

// A cell's formatting and its table's style come between the paragraph's
// style and the runs: a result merged for one cell serves only that cell.
// A cell that is not a full table's is never stored, so its paragraphs
// merge afresh every time.
bool TdxSimpleParagraph::MatchesCachedStyle(
    const TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const {
  // Both keys must agree, the style index and the cell.
  if (ACachedResult.ParagraphStyleIndex() != FParagraphStyleIndex)
    return false;
  // Outside a table both sides are null and compare equal, so paragraphs of the same style there
  // can share one result.
  return static_cast<TdxCustomTableCell*>(ACachedResult.TableCell()) == GetCellCore();
}

void TdxSimpleParagraph::StoreCachedStyle(
    TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const {
  ACachedResult.SetParagraphStyleIndex(FParagraphStyleIndex);
  TdxCustomTableCell* cell = GetCellCore();
  TdxTableCell* fullCell = cell ? RememberedCast<TdxTableCell>(cell) : nullptr;
  // A cell of another kind leaves a style index no paragraph has.
  if (cell && !fullCell)
    ACachedResult.SetParagraphStyleIndex(-1);
  // Null both outside a table and for a cell of another kind. The style index -1 set above tells
  // them apart: without it, a result merged in such a cell with style 3 would also match a
  // paragraph of style 3 outside any table.
  ACachedResult.SetTableCell(fullCell);
}

// On a miss the keys are already overwritten when this returns false, so the caller must then fill
// in the matching properties. Otherwise the next call would match the new keys and use the
// previous result.
bool TdxSimpleParagraph::TryUseMergedCharacterCachedResult(
    TdxParagraphMergedCharacterPropertiesCachedResult& ACachedResult) const {
  const bool result = MatchesCachedStyle(ACachedResult);
  if (!result)
    StoreCachedStyle(ACachedResult);
  return result;
}

// The type selects what is dropped: Character leaves the merged paragraph index alone, and
// Paragraph leaves the runs alone. Existing boxes are invalidated for any type, since either kind
// of formatting can change measurements.
void TdxSimpleParagraph::ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType) {
  if (AResetFormattingCacheType != TdxResetFormattingCacheType::Character)
    ResetMergedParagraphFormattingIndex();
  if (TdxSimpleParagraphBoxCollection* boxes = ExistingBoxCollection())
    boxes->InvalidateBoxes();
  if (Parent() == nullptr || AResetFormattingCacheType == TdxResetFormattingCacheType::Paragraph)
    return;
  TdxRunCollection* runs = PieceTable()->Runs();
  // The range is clamped to runs that exist. With first -1, last 5 and 3 runs in the collection,
  // the loop visits 0 to 2.
  const int32_t last = std::min(LastRunIndex(), runs->Count() - 1);
  for (int32_t i = std::max(FirstRunIndex(), 0); i <= last; ++i)
    if (auto run = AsTextRun(runs->GetItem(i)))
      run->ResetCachedIndices(AResetFormattingCacheType);
}

// True only if each run in the range is a hidden text run; one run of another kind is enough to
// make the paragraph visible. An empty range counts as hidden.
bool TdxSimpleParagraph::IsHidden() const {
  TdxRunCollection* runs = PieceTable()->Runs();
  const int32_t last = LastRunIndex();
  for (int32_t i = FirstRunIndex(); i <= last; ++i) {
    auto run = AsTextRun(runs->GetItem(i));
    if (!run || !run->Hidden())
      return false;
  }
  return true;
}

// ---- Tabs ------------------------------------------------------------------------

std::unique_ptr<TdxTabFormattingInfo> TdxSimpleParagraph::GetOwnTabs() const {
  // Looks without creating a holder, and returns an empty list rather than null, so GetTabs can
  // merge at once.
  if (TdxTabProperties* tabs = ExistingTabs())
    return tabs->GetTabs();
  return std::make_unique<TdxTabFormattingInfo>();
}

void TdxSimpleParagraph::SetOwnTabs(const TdxTabFormattingInfo& ATabs) {
  // An empty list needs no holder if there is none, but an existing holder must still receive it,
  // or the old tabs would remain.
  if (ExistingTabs() || ATabs.Count() > 0)
    Tabs()->SetTabs(ATabs);
}

std::unique_ptr<TdxTabFormattingInfo> TdxSimpleParagraph::GetTabs() const {
  std::unique_ptr<TdxTabFormattingInfo> own = GetOwnTabs();
  TdxParagraphStyle* style = ParagraphStyle();
  if (!style)
    return own;
  return own->Merge(*style->GetTabs());
}

// ---- Frame -----------------------------------------------------------------------

void TdxSimpleParagraph::SetFrameProperties(const TdxFrameProperties* AValue) {
  // Null removes the paragraph's own frame values, which lets a frame from the style apply again.
  // SetDefaultFrameProperties does the opposite and blocks the style's frame.
  if (!AValue) {
    FFrameProperties.reset();
    return;
  }
  if (!FFrameProperties)
    FFrameProperties = std::make_unique<TdxFrameProperties>(this);
  FFrameProperties->CopyFrom(*AValue);
}

void TdxSimpleParagraph::CreateFrameProperties() {
  // Any former holder is destroyed before the new one is built, so nothing of its values carries
  // over.
  FFrameProperties.reset();
  FFrameProperties = std::make_unique<TdxFrameProperties>(this);
}

void TdxSimpleParagraph::SetDefaultFrameProperties() {
  if (!FFrameProperties)
    FFrameProperties = std::make_unique<TdxFrameProperties>(this);
  // Moves the holder to the default item, which GetMergedFrameProperties reads as an explicit "no
  // frame".
  FFrameProperties->MakeDefault();
}

// Null means no frame. Own values come first with the style's merged in after them; without a
// holder the style's frame is returned alone. The floating table test below concerns only that
// last case, so a paragraph's own frame passes it.
std::unique_ptr<TdxMergedFrameProperties> TdxSimpleParagraph::GetMergedFrameProperties() const {
  TdxParagraphStyle* style = ParagraphStyle();
  std::unique_ptr<TdxMergedFrameProperties> styleFrame =
      style ? style->GetMergedFrameProperties() : nullptr;
  if (FFrameProperties) {
    // Own values at the default item mean "no frame", whatever the style
    // says.
    if (FFrameProperties->Index() == DefaultFrameFormattingIndex)
      return nullptr;
    auto result = std::make_unique<TdxMergedFrameProperties>(*FFrameProperties);
    if (styleFrame)
      result->Merge(*styleFrame);
    return result;
  }
  // The style's frame does not apply in a cell of a floating table.
  if (styleFrame && styleFrame->IsParagraphFrame() && IsInFloatingTable())
    return nullptr;
  return styleFrame;
}

TdxCustomTableCell* TdxSimpleParagraph::GetCellCore() const {
  return PieceTable()->GetParagraphCell(this);
}

bool TdxSimpleParagraph::IsInCell() const {
  return PieceTable()->IsParagraphInCell(this);
}

bool TdxSimpleParagraph::IsInFloatingTable() const {
  TdxCustomTableCell* cell = GetCellCore();
  TdxCustomTable* table = cell ? cell->GetTableCore() : nullptr;
  return table && table->UseFloatingPosition();
}

// A paragraph in a text box has no frame here. In a floating table even its own frame is
// suppressed unless the flag is set; with the flag, a paragraph frame that comes from the style
// alone is still dropped by GetMergedFrameProperties.
std::unique_ptr<TdxMergedFrameProperties>
TdxSimpleParagraph::GetActualFrameProperties(bool AIgnoreTableFloatingPosition) const {
  TdxContentTypeBase* contentType = PieceTable()->ContentType();
  if (contentType && contentType->IsTextBox())
    return nullptr;
  if (!AIgnoreTableFloatingPosition && IsInFloatingTable())
    return nullptr;
  return GetMergedFrameProperties();
}

bool TdxSimpleParagraph::HasMergedFrameProperties() const {
  // The merged frame is not cached, so each call does the whole merge. Code that needs the values
  // as well should call GetMergedFrameProperties once and test for null.
  return GetMergedFrameProperties() != nullptr;
}

bool TdxSimpleParagraph::HasParagraphFrame() const {
  std::unique_ptr<TdxMergedFrameProperties> merged = GetMergedFrameProperties();
  return merged && merged->IsParagraphFrame();
}

// ---- Style and formatting of another paragraph -------------------------------------

void TdxSimpleParagraph::InheritStyleAndFormattingFrom(TdxSimpleParagraph* AParagraph) {
  RequiredParagraph(AParagraph);
  SetParagraphStyleIndex(AParagraph->ParagraphStyleIndex());
  ParagraphProperties()->CopyFrom(*AParagraph->ParagraphProperties());
  // Copied after the style and the own properties, because changing those resets this index and
  // would discard it. The number is looked up in this paragraph's model, so both paragraphs must
  // share one document cache.
  FMergedParagraphFormattingCacheIndex.Set(AParagraph->MergedParagraphFormattingCacheIndex());
  SetOwnTabs(*AParagraph->GetOwnTabs());
}

void TdxSimpleParagraph::InheritStyleAndFormattingFromCore(TdxSimpleParagraph* AParagraph) {
  RequiredParagraph(AParagraph);
  // The style still goes through history here; the Core copies below apply to the own properties
  // and tabs.
  SetParagraphStyleIndex(AParagraph->ParagraphStyleIndex());
  // The holder's copy does nothing when the index is the same, so a
  // paragraph that inherits the index it has needs no holder.
  if (AParagraph->ParagraphPropertiesIndex() != ParagraphPropertiesIndex())
    ParagraphProperties()->CopyFromCore(*AParagraph->ParagraphProperties());
  // Without a holder on either side both hold the empty list (item 0).
  if (TdxTabProperties* source = AParagraph->ExistingTabs())
    Tabs()->CopyFromCore(*source);
  else if (TdxTabProperties* own = ExistingTabs(); own && own->Index() != 0)
    own->SetIndex(0, own->BatchUpdateChangeActions());
  // Comes last so that the resets caused by the steps above cannot clear the index just taken
  // over.
  FMergedParagraphFormattingCacheIndex.Set(AParagraph->MergedParagraphFormattingCacheIndex());
}

// ---- Kind-specific answers ---------------------------------------------------------

std::unique_ptr<TdxSimpleParagraphBoxCollection> TdxSimpleParagraph::CreateBoxCollection() {
  return TdxSimpleParagraphBoxCollection::Create();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxSimpleParagraph::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxParagraphParagraphPropertiesChangedHistoryItem>(PieceTable(), Index());
}

void TdxSimpleParagraph::OnParagraphPropertiesChanged() {
  // Drops only the merged index. Boxes and run caches are not touched here; ResetCachedIndices
  // handles those.
  ResetMergedParagraphFormattingIndex();
}

void TdxSimpleParagraph::NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
  // Both ends are inclusive, as in the loops over runs above.
  AArgs.SetStart(FirstRunIndex());
  AArgs.SetEnd(LastRunIndex());
}

// ---- TdxSimpleParagraphCollection -------------------------------------------------

namespace {

// With more resets than this kept, the oldest is carried out by a walk.
constexpr size_t MaxBoxesResets = 8;

} // namespace

// Marks the boxes of the paragraph at AIndex and those after it as outdated by adding one record
// instead of visiting them. BoxesOutdated later compares a paragraph's stamp and index with the
// records.
void TdxSimpleParagraphCollection::InvalidateBoxesFrom(int32_t AIndex) {
  AIndex = std::max(AIndex, 0);
  // The new reset is later and starts no further on, so it covers these. With resets from 10 and
  // 20, a new one from 15 replaces the second and leaves 10 and 15. The list thus stays in order
  // of both age and start index.
  std::erase_if(FBoxesResets, [&](const TdxBoxesReset& AReset) { return AReset.From >= AIndex; });
  if (FBoxesResets.size() >= MaxBoxesResets) {
    // Copied before the erase, which would leave a reference pointing at another element.
    const TdxBoxesReset oldest = FBoxesResets.front();
    FBoxesResets.erase(FBoxesResets.begin());
    if (oldest.From < Count())
      for (TdxCustomParagraph* item : GetRange(oldest.From, Count() - oldest.From)) {
        TdxSimpleParagraphBoxCollection* boxes =
            static_cast<TdxSimpleParagraph*>(item)->ExistingBoxCollection();
        // Boxes measured after the oldest reset are already up to date for it and keep their
        // measurements.
        if (boxes && boxes->MeasuredStamp() < oldest.Stamp)
          boxes->InvalidateBoxes();
      }
  }
  // The stamp is taken at the time of the reset and appended last; BoxesOutdated relies on the
  // last entry having the newest stamp.
  FBoxesResets.push_back({TdxSimpleParagraphBoxCollection::NewStamp(), AIndex});
}

bool TdxSimpleParagraphCollection::BoxesOutdated(const TdxSimpleParagraph* AParagraph,
                                                 uint64_t AMeasuredStamp) const {
  // Measured after the last reset: the common case costs one comparison.
  if (FBoxesResets.empty() || AMeasuredStamp >= FBoxesResets.back().Stamp)
    return false;
  // A paragraph out of the tree (kept by the history) was not reset.
  if (!AParagraph->Parent())
    return false;
  // The index is fetched only once the cheap tests have failed to settle the answer.
  const int32_t index = AParagraph->Index();
  // Take resets with stamp 5 from index 10 and stamp 8 from index 20. Paragraph 15 measured at
  // stamp 6 is newer than the first and lies before the second, so it is current; measured at
  // stamp 3 it is outdated through the first.
  for (const TdxBoxesReset& reset : FBoxesResets)
    if (AMeasuredStamp < reset.Stamp && index >= reset.From)
      return true;
  return false;
}

void TdxSimpleParagraphCollection::ItemInserted(int32_t AIndex) {
  // Keeps each start on the same paragraph as before. With a reset from 10, inserting at 10 moves
  // the start to 11, so the newcomer is not covered; inserting at 11 leaves it at 10.
  for (TdxBoxesReset& reset : FBoxesResets)
    if (AIndex <= reset.From)
      ++reset.From;
}

// Must run before the paragraph leaves the tree, since BoxesOutdated needs its parent and its
// index.
void TdxSimpleParagraphCollection::ItemRemoved(int32_t AIndex) {
  // Still in the tree: a paragraph leaving it takes along, as a plain
  // invalid cache, a reset it is marked for, wherever it comes back.
  if (!FBoxesResets.empty()) {
    TdxSimpleParagraph* paragraph = GetItem(AIndex);
    if (TdxSimpleParagraphBoxCollection* boxes = paragraph->ExistingBoxCollection())
      if (BoxesOutdated(paragraph, boxes->MeasuredStamp()))
        boxes->InvalidateBoxes();
  }
  // Shifted only after the check above, which needs the old starts. With a reset from 10, removing
  // 4 moves the start to 9; removing 10 leaves it, and the next paragraph moves into that place.
  for (TdxBoxesReset& reset : FBoxesResets)
    if (AIndex < reset.From)
      --reset.From;
}

// ---- TdxChangeParagraphStyleIndexHistoryItem ----------------------------------------

void TdxChangeParagraphStyleIndexHistoryItem::ApplyStyleIndex(int32_t AStyleIndex) {
  // The paragraph is found by position, not by pointer, so the item must be applied while the
  // paragraph stands at the index it had when the item was made.
  TdxParagraphBaseCollection* paragraphs = PieceTable()->Paragraphs();
  if (FParagraphIndex < 0 || FParagraphIndex >= paragraphs->Count())
    RaiseInternalError();
  // A position outside the collection or a paragraph of another class raises an internal error
  // before any style index is changed.
  auto paragraph = dynamic_cast<TdxSimpleParagraph*>(paragraphs->GetItemBase(FParagraphIndex));
  if (!paragraph)
    RaiseInternalError();
  paragraph->SetParagraphStyleIndexCore(AStyleIndex);
}

} // namespace zendrel
