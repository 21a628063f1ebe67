/*
 * Gives runs of text their formatting, text, copying and measuring. A run holds a start and a
 * length into the piece table's shared buffer, a character style index and, once needed, a holder
 * with character properties of its own. Formatting is merged from the run, its style and its
 * paragraph, interned in the document cache and remembered as an index together with the row
 * processing flags. Whatever changes one of those layers has to reset that index, so that the next
 * read merges again. Undoable changes go through history items that find the run by its index,
 * while the methods ending in Core write without history.
 */
#include "engine/model/TextRun.h"

#include <algorithm>

#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/base/RememberedManyCast.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InputPosition.h"
#include "engine/model/MadeOnFirstUse.h"
#include "engine/model/ObjectMeasurer.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/objects/RectangularObject.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/core/TypeName.h"
#include "platform/drawing/FontCache.h"
#include "platform/io/ObjectStream.h"

namespace zendrel {

namespace {

using TFlag = TdxRowProcessingFlag;

// Text with marks shows the end of a paragraph as one character, plain text as two, so an offset
// in plain text need not match a position in the buffer.
const String ParagraphMarkText = u"\r";
const String ParagraphPlainText = u"\r\n";

// A value's font name is one entry shared by every live value whose name
// equals it ignoring case, and the entry keeps the spelling it was made
// with: two values have the same name exactly when they share the entry.
// Equals compares the entry; a copy of A with B's entry tells whether they
// share it without copying either name (a long name would be allocated
// twice for every run a reader adds).
bool SameFontName(const TdxCharacterFormattingInfo& A, const TdxCharacterFormattingInfo& B) {
  TdxCharacterFormattingInfo probe;
  probe.CopyFrom(&A);
  probe.AssignFontName(B);
  return probe.Equals(&A);
}

// Whether two values agree on every property the mask uses.
bool UsedValuesEqual(const TdxCharacterFormattingInfo& A, const TdxCharacterFormattingInfo& B,
                     const TdxCharacterFormattingOptions& AMask) {
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  using TInfo = TdxCharacterFormattingInfo;
  // Turns false at the first difference, after which the remaining checks compare nothing. A
  // property outside the mask may differ: a bold and a regular value still agree when UseFontBold
  // is off.
  bool result = true;
  auto check = [&](TOption AOption, auto AGetter) {
    if (result && AMask.GetValue(AOption))
      result = (A.*AGetter)() == (B.*AGetter)();
  };
  check(TOption::UseDoubleFontSize, &TInfo::DoubleFontSize);
  check(TOption::UseFontBold, &TInfo::FontBold);
  check(TOption::UseFontItalic, &TInfo::FontItalic);
  check(TOption::UseFontStrikeoutType, &TInfo::FontStrikeoutType);
  check(TOption::UseFontUnderlineType, &TInfo::FontUnderlineType);
  check(TOption::UseAllCaps, &TInfo::AllCaps);
  check(TOption::UseForeColor, &TInfo::ForeColor);
  check(TOption::UseBackColor, &TInfo::BackColor);
  check(TOption::UseUnderlineColor, &TInfo::UnderlineColor);
  check(TOption::UseStrikeoutColor, &TInfo::StrikeoutColor);
  check(TOption::UseUnderlineWordsOnly, &TInfo::UnderlineWordsOnly);
  check(TOption::UseStrikeoutWordsOnly, &TInfo::StrikeoutWordsOnly);
  check(TOption::UseScript, &TInfo::Script);
  check(TOption::UseHidden, &TInfo::Hidden);
  check(TOption::UseNoProof, &TInfo::NoProof);
  // The name comes last because comparing it builds a copy of A, which the plain comparisons above
  // may have made needless.
  return result && (!AMask.GetValue(TOption::UseFontName) || SameFontName(A, B));
}

// The formatted run at ARunIndex; an index outside the run list or a run of
// another kind is a broken invariant. Most runs are plain text runs, whose
// exact type answers without the cast's walk over the class hierarchy.
TdxTextRunBase* TextRunAt(TdxCustomPieceTable* APieceTable, int32_t ARunIndex) {
  TdxRunCollection* runs = APieceTable->Runs();
  // With five runs the indexes 0 to 4 pass, while -1 and 5 raise before the list is read.
  if (ARunIndex < 0 || ARunIndex >= runs->Count())
    RaiseInternalError();
  TdxRunBase* item = runs->GetItem(ARunIndex);
  // The copies of a letter's fields meet the three field marks in turn.
  TdxTextRunBase* run = IsPlainTextRun(item) || IsParagraphRun(item)
                            ? AsTextRun(item)
                            : RememberedManyCast<TdxTextRunBase>(item);
  if (!run)
    RaiseInternalError();
  return run;
}

} // namespace

// Uses the defaults of the model's style container where it has one, otherwise the default entry
// of the character formatting cache. The result is a new object owned by the caller, who may merge
// into it or hand it on.
std::unique_ptr<TdxMergedCharacterProperties>
DefaultMergedCharacterProperties(TdxCustomDocumentModel* ADocumentModel) {
  if (IdxStylesContainer* styles = ADocumentModel ? ADocumentModel->StylesContainer() : nullptr)
    return std::make_unique<TdxMergedCharacterProperties>(*styles->DefaultCharacterProperties());
  const TdxCharacterFormattingBase* defaults =
      SimpleDocumentCacheOf(ADocumentModel)
          .CharacterFormattingCache()
          ->GetItem(TdxCharacterFormattingCache::DefaultCharacterFormattingIndex);
  return std::make_unique<TdxMergedCharacterProperties>(defaults->Info(), defaults->Options());
}

// ---- TdxTextRunBase --------------------------------------------------------------

namespace {

// The holder asks the run for its piece table while the run is made: the
// paragraph is checked first.
TdxParagraphBase* RequiredParagraph(TdxParagraphBase* AParagraph) {
  if (!AParagraph)
    RaiseArgumentNil(u"AParagraph");
  return AParagraph;
}

} // namespace

TdxTextRunBase::TdxTextRunBase(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength)
    : TdxRunBase(RequiredParagraph(AParagraph), AStartIndex, ALength) {
  // The holder asks the run for its piece table when it is made: a run
  // without one is refused here, as it was when every run made its holder.
  if (!PieceTable())
    RaiseArgumentNil(u"DocumentModelPart");
}

TdxTextRunBase::~TdxTextRunBase() {
  // The run owns its holder through a bare atomic pointer, so it must be deleted by hand. The
  // pointer is null for a run that never needed a holder, and deleting null does nothing.
  delete FCharacterProperties.load(std::memory_order_acquire);
}

// Makes the holder on the first call. CharacterPropertiesIndex and OwnCharacterFormatting answer
// without making one, so prefer them where a value is only read. The const_cast is there because
// the holder takes a run it can change, while this method is const.
TdxCharacterProperties* TdxTextRunBase::CharacterProperties() const {
  return MadeOnFirstUse(FCharacterProperties, [this] {
    return std::make_unique<TdxCharacterProperties>(const_cast<TdxTextRunBase*>(this));
  });
}

// A run without a holder answers 0, the same as a holder at index 0, so CanJoinWith and the cached
// results treat the two alike.
int32_t TdxTextRunBase::CharacterPropertiesIndex() const {
  const TdxCharacterProperties* holder = FCharacterProperties.load(std::memory_order_acquire);
  return holder ? holder->GetIndex() : 0;
}

// The counterpart of CharacterPropertiesIndex: a run without a holder answers with the cache's
// default item. That item is shared by every such run, so a caller who wants a changed value must
// clone it first, as InheritStyleAndFormattingFromCore does.
const TdxCharacterFormattingBase* TdxTextRunBase::OwnCharacterFormatting() const {
  if (const TdxCharacterProperties* holder = FCharacterProperties.load(std::memory_order_acquire))
    return holder->Info();
  return SimpleDocumentCacheOf(DocumentModel()).CharacterFormattingCache()->DefaultItem();
}

TdxCustomDocumentModel* TdxTextRunBase::DocumentModel() const {
  // Needs no null check of the piece table, since the constructor refuses a run without one.
  return PieceTable()->DocumentModel();
}

// The undoable way to change the style. The history item gets the old and the new index, say 0 and
// 3, and its ApplyStyleIndex ends in SetCharacterStyleIndexCore, which writes the field.
void TdxTextRunBase::SetCharacterStyleIndex(int32_t AValue) {
  if (AValue < 0)
    RaiseInternalError();
  // Leaves before the batch is opened, so that setting the same style adds no history item.
  if (AValue == FCharacterStyleIndex)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  InBatchUpdate(*model, [&] {
    model
        ->AddHistoryItem(std::make_unique<TdxChangeCharacterStyleIndexHistoryItem>(
            PieceTable(), GetRunIndex(), FCharacterStyleIndex, AValue))
        ->Execute();
  });
}

// Writes the style without history. It serves both the history item and a run that inherits its
// formatting, so it must not add an item itself.
void TdxTextRunBase::SetCharacterStyleIndexCore(int32_t AValue) {
  if (AValue < 0)
    RaiseInternalError();
  if (AValue == FCharacterStyleIndex)
    return;
  FCharacterStyleIndex = AValue;
  // The merged index was made with the old style. It has to go before the changes are applied, or
  // code reading the run from there on would still get the old formatting.
  InvalidateCachedIndices();
  const int32_t runIndex = Paragraph()->GetRunIndex(this);
  // A negative index means the paragraph does not list this run, as may be the case for one still
  // being made. The style is set all the same, but there is no range to apply changes to.
  if (runIndex >= 0)
    PieceTable()->ApplyChangesCore(
        GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType::CharacterStyle),
        runIndex, runIndex);
}

// Null when the paragraph is of another kind. Callers take that as a paragraph that adds no
// formatting of its own, not as an error.
TdxSimpleParagraph* TdxTextRunBase::SimpleParagraph() const {
  return RememberedCast<TdxSimpleParagraph>(Paragraph());
}

// ---- Formatting ------------------------------------------------------------------

bool TdxTextRunBase::AllCaps() {
  // This getter and its neighbours that read the merged formatting are not const, because the
  // first read after a reset merges the layers and stores the index.
  return MergedCharacterFormatting()->AllCaps();
}

void TdxTextRunBase::SetAllCaps(bool AValue) {
  // Setters write to the run's own properties, making the holder if there is none yet. The value
  // is read back through the merged formatting, whose index OnCharacterPropertiesChanged drops.
  CharacterProperties()->SetAllCaps(AValue);
}

TdxAlphaColor TdxTextRunBase::BackColor() {
  return MergedCharacterFormatting()->BackColor();
}

void TdxTextRunBase::SetBackColor(TdxAlphaColor AValue) {
  CharacterProperties()->SetBackColor(AValue);
}

int32_t TdxTextRunBase::DoubleFontSize() {
  return MergedCharacterFormatting()->DoubleFontSize();
}

void TdxTextRunBase::SetDoubleFontSize(int32_t AValue) {
  CharacterProperties()->SetDoubleFontSize(AValue);
}

bool TdxTextRunBase::FontBold() {
  return MergedCharacterFormatting()->FontBold();
}

void TdxTextRunBase::SetFontBold(bool AValue) {
  CharacterProperties()->SetFontBold(AValue);
}

bool TdxTextRunBase::FontItalic() {
  return MergedCharacterFormatting()->FontItalic();
}

void TdxTextRunBase::SetFontItalic(bool AValue) {
  CharacterProperties()->SetFontItalic(AValue);
}

String TdxTextRunBase::FontName() {
  return MergedCharacterFormatting()->FontName();
}

void TdxTextRunBase::SetFontName(const String& AValue) {
  CharacterProperties()->SetFontName(AValue);
}

TdxRichEditStrikeoutType TdxTextRunBase::FontStrikeoutType() {
  return MergedCharacterFormatting()->FontStrikeoutType();
}

void TdxTextRunBase::SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) {
  CharacterProperties()->SetFontStrikeoutType(AValue);
}

TdxRichEditUnderlineType TdxTextRunBase::FontUnderlineType() {
  return MergedCharacterFormatting()->FontUnderlineType();
}

void TdxTextRunBase::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  CharacterProperties()->SetFontUnderlineType(AValue);
}

TdxAlphaColor TdxTextRunBase::ForeColor() {
  return MergedCharacterFormatting()->ForeColor();
}

void TdxTextRunBase::SetForeColor(TdxAlphaColor AValue) {
  CharacterProperties()->SetForeColor(AValue);
}

bool TdxTextRunBase::Hidden() {
  return MergedCharacterFormatting()->Hidden();
}

void TdxTextRunBase::SetHidden(bool AValue) {
  CharacterProperties()->SetHidden(AValue);
}

bool TdxTextRunBase::NoProof() {
  return MergedCharacterFormatting()->NoProof();
}

void TdxTextRunBase::SetNoProof(bool AValue) {
  CharacterProperties()->SetNoProof(AValue);
}

TdxCharacterFormattingScript TdxTextRunBase::Script() {
  return MergedCharacterFormatting()->Script();
}

void TdxTextRunBase::SetScript(TdxCharacterFormattingScript AValue) {
  CharacterProperties()->SetScript(AValue);
}

TdxAlphaColor TdxTextRunBase::StrikeoutColor() const {
  // Answers from the run's own formatting alone, unlike the neighbouring getters. Nothing has to
  // be merged for it, which is why this getter can be const.
  return OwnCharacterFormatting()->Info()->StrikeoutColor();
}

void TdxTextRunBase::SetStrikeoutColor(TdxAlphaColor AValue) {
  CharacterProperties()->SetStrikeoutColor(AValue);
}

bool TdxTextRunBase::StrikeoutWordsOnly() {
  return MergedCharacterFormatting()->StrikeoutWordsOnly();
}

void TdxTextRunBase::SetStrikeoutWordsOnly(bool AValue) {
  CharacterProperties()->SetStrikeoutWordsOnly(AValue);
}

TdxAlphaColor TdxTextRunBase::UnderlineColor() {
  return MergedCharacterFormatting()->UnderlineColor();
}

void TdxTextRunBase::SetUnderlineColor(TdxAlphaColor AValue) {
  CharacterProperties()->SetUnderlineColor(AValue);
}

bool TdxTextRunBase::UnderlineWordsOnly() {
  return MergedCharacterFormatting()->UnderlineWordsOnly();
}

void TdxTextRunBase::SetUnderlineWordsOnly(bool AValue) {
  CharacterProperties()->SetUnderlineWordsOnly(AValue);
}

String TdxTextRunBase::Text() const {
  TdxCustomPieceTable* pieceTable = PieceTable();
  TdxChunkedStringBuilder* buffer = pieceTable ? pieceTable->TextBuffer() : nullptr;
  if (!buffer)
    RaiseInternalError();
  // Goes through GetTextFast, so a separator or a paragraph run, whose GetTextFast is empty, gives
  // no text here either.
  return GetTextFast(*buffer);
}

void TdxTextRunBase::ApplyFormatting(const TdxCharacterFormattingInfo* AInfo,
                                     const TdxCharacterFormattingOptions& AOptions,
                                     int32_t AStyleIndex, bool AForceVisible) {
  if (!AInfo)
    RaiseArgumentNil(u"AInfo");
  // Wraps the bare info and its options into a formatting value, so that both overloads share
  // ApplyFormattingCore. The value lives only for this call.
  const TdxCharacterFormattingBase formatting(PieceTable(), DocumentModel(), AInfo, AOptions);
  ApplyFormattingCore(formatting, AStyleIndex, AForceVisible);
}

void TdxTextRunBase::ApplyFormatting(const TdxInputPosition& APos, bool AForceVisible) {
  ApplyFormattingCore(*APos.CharacterFormatting(), APos.CharacterStyleIndex(), AForceVisible);
}

void TdxTextRunBase::ApplyFormattingCore(const TdxCharacterFormattingBase& AFormatting,
                                         int32_t AStyleIndex, bool AForceVisible) {
  // Visibility has something to undo only when the formatting both uses Hidden and sets it.
  // Formatting that leaves Hidden unused, or uses it with false, takes the ordinary path even with
  // AForceVisible set.
  const bool forced =
      AForceVisible &&
      AFormatting.Options().GetValue(TdxRichEditUsedCharacterFormattingOption::UseHidden) &&
      AFormatting.Info()->Hidden();
  TdxCharacterProperties& properties = *CharacterProperties();
  // With nothing to take out and no update open, the whole value is replaced in one step.
  // Otherwise the change goes through the BeginUpdate and EndUpdate pair below.
  if (!forced && !properties.IsUpdateLocked()) {
    properties.ReplaceInfo(&AFormatting, properties.BatchUpdateChangeActions());
    SetCharacterStyleIndex(AStyleIndex);
    return;
  }
  // One change of the properties, also when the forced visibility takes
  // Hidden out again.
  properties.BeginUpdate();
  try {
    properties.CopyFrom(&AFormatting);
    SetCharacterStyleIndex(AStyleIndex);
    // Has to follow CopyFrom, which would bring the use of Hidden back. Only the use is reset, so
    // Hidden then comes from the style or the paragraph.
    if (forced)
      properties.ResetUse(TdxRichEditUsedCharacterFormattingOption::UseHidden);
  } catch (...) {
    // BeginUpdate must be matched on the failing path too, or the properties would stay locked and
    // later changes would wait for an end that never comes.
    properties.EndUpdate();
    throw;
  }
  properties.EndUpdate();
}

void TdxTextRunBase::ResetCharacterProperties() {
  CharacterProperties()->Reset();
}

// ---- Merged formatting -----------------------------------------------------------

std::unique_ptr<TdxMergedCharacterProperties> TdxTextRunBase::GetMergedCharacterProperties() const {
  // Builds the merge from the nearest layer outwards: the run's own properties, then the style,
  // then the paragraph down to the document defaults. A run that sets only bold thus keeps its
  // bold and takes italic from its style and the font name from further down.
  const TdxCharacterFormattingBase* own = OwnCharacterFormatting();
  auto result = std::make_unique<TdxMergedCharacterProperties>(own->Info(), own->Options());
  // TdxLineNumberCommonRun has its own version of the parent layers, one that leaves out the
  // paragraph.
  result->Merge(*GetParentMergedCharacterProperties());
  return result;
}

namespace {

// A paragraph without a style (one that is not a simple paragraph) accepts
// every cached result.
bool ParagraphAcceptsCachedResult(const TdxTextRunBase& ARun,
                                  TdxParagraphMergedCharacterPropertiesCachedResult& AResult) {
  TdxSimpleParagraph* paragraph = ARun.SimpleParagraph();
  return !paragraph || paragraph->TryUseMergedCharacterCachedResult(AResult);
}

} // namespace

// Lets a pass over many runs merge once for neighbours that are alike: two runs in one paragraph,
// both with style 2 and properties 7, get the same object. It belongs to ACachedResult and lasts
// only until that is filled again, so the caller must neither delete nor keep it.
TdxMergedCharacterProperties* TdxTextRunBase::GetMergedCharacterProperties(
    TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) const {
  const int32_t propertiesIndex = CharacterPropertiesIndex();
  // The paragraph has to stand first in this chain. Behind a comparison that fails it would not be
  // asked, and its key in the cached result would stay that of an earlier paragraph.
  const bool fits = ParagraphAcceptsCachedResult(*this, ACachedResult) &&
                    ACachedResult.CharacterStyleIndex() == FCharacterStyleIndex &&
                    ACachedResult.CharacterPropertiesIndex() == propertiesIndex &&
                    ACachedResult.MergedCharacterProperties();
  if (fits)
    return ACachedResult.MergedCharacterProperties();
  // All the keys have to be written along with the new value, because the next run is compared
  // with them to decide whether it may share the result.
  ACachedResult.SetCharacterStyleIndex(FCharacterStyleIndex);
  ACachedResult.SetCharacterPropertiesIndex(propertiesIndex);
  ACachedResult.SetMergedCharacterProperties(GetMergedCharacterProperties());
  return ACachedResult.MergedCharacterProperties();
}

// Tells whether ACachedResult already holds the layers below the run's own properties. A
// properties index of -1 marks such a parent result. A full result carries the index of real
// properties, or 0 without a holder, so one filled for index 7 is refused here rather than taken
// for a parent.
bool TdxTextRunBase::TryUseParentMergedCachedResult(
    TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) const {
  // The paragraph is asked first: it keeps its key in step either way.
  if (ParagraphAcceptsCachedResult(*this, ACachedResult) &&
      ACachedResult.CharacterStyleIndex() == FCharacterStyleIndex &&
      ACachedResult.CharacterPropertiesIndex() < 0)
    return true;
  // On false the keys already describe this run while the value is still the old one: the caller
  // has to store the matching parent properties next.
  ACachedResult.SetCharacterStyleIndex(FCharacterStyleIndex);
  ACachedResult.SetCharacterPropertiesIndex(-1);
  return false;
}

// Collects all that lies below the run's own properties: the character style first, with the
// paragraph merged into it.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTextRunBase::GetParentMergedCharacterProperties() const {
  // The paragraph's merged character properties end in the document
  // defaults; a run outside a simple paragraph inherits the defaults alone.
  std::unique_ptr<TdxMergedCharacterProperties> paragraphProperties;
  if (TdxSimpleParagraph* paragraph = SimpleParagraph())
    paragraphProperties = paragraph->GetMergedCharacterProperties();
  else
    paragraphProperties = DefaultMergedCharacterProperties(DocumentModel());
  TdxCharacterStyle* style = CharacterStyle();
  // Without a style the paragraph's properties are the whole parent, and they are handed on
  // without another merge.
  if (!style)
    return paragraphProperties;
  std::unique_ptr<TdxMergedCharacterProperties> result = style->GetMergedCharacterProperties();
  result->Merge(*paragraphProperties);
  return result;
}

// Null when the model has no style container. Merging then simply leaves the style out, while
// CopyCharacterPropertiesFrom raises an error.
TdxCharacterStyle* TdxTextRunBase::CharacterStyle() const {
  TdxCustomDocumentModel* model = DocumentModel();
  IdxStylesContainer* styles = model ? model->StylesContainer() : nullptr;
  return styles ? styles->CharacterStyles()->GetItem(FCharacterStyleIndex) : nullptr;
}

void TdxTextRunBase::CopyCharacterPropertiesFrom(TdxCustomDocumentModelCopyManager* ACopyManager,
                                                 TdxTextRunBase* ASourceRun) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  if (!ASourceRun)
    RaiseArgumentNil(u"ASourceRun");
  // By value: the source may belong to another model, whose cache indexes
  // mean nothing here.
  CharacterProperties()->CopyFrom(ASourceRun->OwnCharacterFormatting());
  TdxCharacterStyle* style = ASourceRun->CharacterStyle();
  if (!style)
    RaiseInternalError();
  // A style index means as little in another model as a cache index does. The copy manager
  // translates the source style into the index its copy has in the target.
  SetCharacterStyleIndex(ACopyManager->CopiedStyleIndex(style));
}

// Stores the merged value in the document's cache and returns its index, setting the row
// processing flags on the way. Both come from the same value, so a run whose index is known also
// has flags that match it.
int32_t
TdxTextRunBase::InternMergedCharacterFormatting(const TdxMergedCharacterProperties& AMerged) {
  const int32_t index = SimpleDocumentCacheOf(DocumentModel())
                            .MergedCharacterFormattingInfoCache()
                            ->GetItemIndex(AMerged.Info());
  // The flags go first: readers that see the index read the flags after it.
  FRowProcessingFlags.store(
      static_cast<uint32_t>(CalculateRowProcessingFlagsOf(*AMerged.Info()).Bits()),
      std::memory_order_relaxed);
  return index;
}

// Does nothing while the index is known. The three variants store the same kind of index and
// differ only in how much of the merge they can reuse: nothing, the full result of an earlier run,
// or just its parent layers.
void TdxTextRunBase::EnsureMergedCharacterFormattingCacheIndexCalculated() {
  FMergedCharacterFormattingCacheIndex.GetOrCalculate(
      [this] { return InternMergedCharacterFormatting(*GetMergedCharacterProperties()); });
}

void TdxTextRunBase::EnsureMergedCharacterFormattingCacheIndexCalculated(
    TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) {
  FMergedCharacterFormattingCacheIndex.GetOrCalculate([&] {
    return InternMergedCharacterFormatting(*GetMergedCharacterProperties(ACachedResult));
  });
}

// Suits runs that share a paragraph and a style but differ in their own properties. With 100 such
// runs in a row the parent layers are merged once, and only the last step is repeated for each
// run.
void TdxTextRunBase::EnsureMergedCharacterFormattingCacheIndexCalculatedOverParent(
    TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) {
  FMergedCharacterFormattingCacheIndex.GetOrCalculate([&] {
    // A result whose keys fit but which holds no properties yet has to be filled too.
    if (!TryUseParentMergedCachedResult(ACachedResult) ||
        !ACachedResult.MergedCharacterProperties())
      ACachedResult.SetMergedCharacterProperties(GetParentMergedCharacterProperties());
    const TdxCharacterFormattingBase* own = OwnCharacterFormatting();
    // The run's own layer is merged in a local object, so the parent result in ACachedResult stays
    // unchanged for the next run.
    TdxMergedCharacterProperties merged(own->Info(), own->Options());
    merged.Merge(*ACachedResult.MergedCharacterProperties());
    return InternMergedCharacterFormatting(merged);
  });
}

const TdxCharacterFormattingInfo* TdxTextRunBase::MergedCharacterFormatting() {
  return MergedCharacterFormatting(DocumentModel());
}

// ADocumentModel spares looking the model up again, but it must be the run's own: the index was
// made in the cache of DocumentModel() and would name another entry elsewhere. The returned value
// belongs to the cache.
const TdxCharacterFormattingInfo*
TdxTextRunBase::MergedCharacterFormatting(const TdxCustomDocumentModel* ADocumentModel) {
  EnsureMergedCharacterFormattingCacheIndexCalculated();
  return SimpleDocumentCacheOf(ADocumentModel)
      .MergedCharacterFormattingInfoCache()
      ->GetItem(FMergedCharacterFormattingCacheIndex.Get());
}

// Index and flags are reset together because both derive from the same merged value. The flags
// then read as 0 until the index is calculated again.
void TdxTextRunBase::ResetMergedCharacterFormattingIndex() {
  FMergedCharacterFormattingCacheIndex.Reset();
  FRowProcessingFlags.store(0, std::memory_order_relaxed);
}

void TdxTextRunBase::InvalidateCachedIndices() {
  // The base class drops its own cached indices first; the merged index and the flags are known
  // only to this class.
  TdxRunBase::InvalidateCachedIndices();
  ResetMergedCharacterFormattingIndex();
}

void TdxTextRunBase::ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType) {
  // A reset for the paragraph alone leaves the character caches in place; any other kind drops
  // them.
  if (AResetFormattingCacheType != TdxResetFormattingCacheType::Paragraph)
    InvalidateCachedIndices();
}

TdxRowProcessingFlags TdxTextRunBase::RowProcessingFlags() {
  // Reads the stored bits and calculates nothing. After a reset they are 0, so a caller who needs
  // them must have the merged index calculated first.
  return TdxRowProcessingFlags::FromBits(FRowProcessingFlags.load(std::memory_order_relaxed));
}

void TdxTextRunBase::SetRowProcessingFlags(TdxRowProcessingFlags AValue) {
  FRowProcessingFlags.store(static_cast<uint32_t>(AValue.Bits()), std::memory_order_relaxed);
}

TdxRowProcessingFlags TdxTextRunBase::CalculateRowProcessingFlags() {
  // Works the flags out from the merged formatting and returns them. It does not store this
  // result; calculating a missing index stores the flags as part of that.
  return CalculateRowProcessingFlagsOf(*MergedCharacterFormatting());
}

TdxRowProcessingFlags
TdxTextRunBase::CalculateRowProcessingFlagsOf(const TdxCharacterFormattingInfo& AMerged) {
  TdxRowProcessingFlags result;
  // Underline and strikeout share one flag, so either of them alone is enough to set it.
  if (AMerged.FontUnderlineType() != TdxRichEditUnderlineType::None ||
      AMerged.FontStrikeoutType() != TdxRichEditStrikeoutType::None)
    result.Include(TFlag::ProcessCharacterLines);
  if (AMerged.Hidden())
    result.Include(TFlag::ProcessHiddenText);
  // The two values left out both have a zero top byte, the part DebugColorText prints as A, and
  // count as no highlight. 0xFFFFFFFF differs from both and does set the flag.
  if (AMerged.BackColor() != 0 && AMerged.BackColor() != 0x00FFFFFF)
    result.Include(TFlag::ProcessTextHighlight);
  return result;
}

// ProcessLayoutDependentText is taken out because it does not come from the formatting:
// CalculateRowProcessingFlagsOf does not set it, so it must not spread to a run that merely
// inherits formatting.
void TdxTextRunBase::InheritRowProcessingFlags(TdxTextRunBase* ARun) {
  SetRowProcessingFlags(ARun->RowProcessingFlags() -
                        TdxRowProcessingFlags{TFlag::ProcessLayoutDependentText});
}

String TdxTextRunBase::GetTextFast(const TdxChunkedStringBuilder& ABuffer) const {
  return ABuffer.ToString(StartIndex(), Length());
}

// Both offsets count from the start of the run, and ATo is included. For a run at 10 with length
// 5, offsets 2 to 4 read three characters from position 12. ATo may be one less than AFrom, which
// gives an empty text.
String TdxTextRunBase::GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                               int32_t ATo) const {
  // An offset outside the run would read the text of its neighbours.
  if (AFrom < 0 || ATo >= Length() || ATo < AFrom - 1)
    RaiseInternalError();
  return ABuffer.ToString(StartIndex() + AFrom, ATo - AFrom + 1);
}

namespace {

// For example, 0xFF0080C0 becomes "A:255;R:0;G:128;B:192".
String DebugColorText(TdxAlphaColor AColor) {
  return Format(u"A:%d;R:%d;G:%d;B:%d", {(AColor >> 24) & 0xFF, (AColor >> 16) & 0xFF,
                                         (AColor >> 8) & 0xFF, AColor & 0xFF});
}

} // namespace

void TdxTextRunBase::WriteDebugVisualizerData(ObjectWriter& AWriter) {
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(PieceTable());
  if (!pieceTable)
    RaiseInternalError();
  // The values are written in a fixed order and without names, so whoever reads them must follow
  // the same order. The getters used here may calculate the merged formatting, so writing the data
  // can fill that cache.
  AWriter.WriteString(ClassNameOf(typeid(*this)));
  AWriter.WriteInteger(StartIndex());
  AWriter.WriteInteger(Length());
  AWriter.WriteString(FontName());
  AWriter.WriteString(DebugColorText(ForeColor()));
  AWriter.WriteString(DebugColorText(BackColor()));
  AWriter.WriteBoolean(Hidden());
  AWriter.WriteString(GetPlainText(*pieceTable->TextBuffer()));
}

String TdxTextRunBase::GetPlainText(const TdxChunkedStringBuilder& ABuffer) const {
  return GetTextFast(ABuffer);
}

String TdxTextRunBase::GetPlainText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                                    int32_t ATo) const {
  // Goes through GetText and therefore keeps its check of the offsets.
  return GetText(ABuffer, AFrom, ATo);
}

String TdxTextRunBase::GetTextWithMarks(const TdxChunkedStringBuilder& ABuffer) const {
  return GetTextFast(ABuffer);
}

String TdxTextRunBase::GetFieldCodeText(const TdxChunkedStringBuilder& ABuffer) const {
  // Takes the buffer's characters even for kinds of run that otherwise show no text.
  return GetNonEmptyText(ABuffer);
}

String TdxTextRunBase::GetNonEmptyText(const TdxChunkedStringBuilder& ABuffer) const {
  // Reads the buffer directly instead of calling GetTextFast, which separator and paragraph runs
  // answer with an empty text. This way their character in the buffer is still returned.
  return ABuffer.ToString(StartIndex(), Length());
}

void TdxTextRunBase::Export(IdxSimpleDocumentModelExporter* AExporter) {
  if (!AExporter)
    RaiseArgumentNil(u"AExporter");
  AExporter->DispatchRun(this);
}

bool TdxTextRunBase::MatchFormatting(const TdxCharacterFormattingInfo*,
                                     const TdxCharacterFormattingOptions&, int32_t) {
  // The base class matches nothing, so a kind of run that does not compare formatting itself is
  // treated as different.
  return false;
}

IdxRectangularObject* TdxTextRunBase::GetRectangularObject() {
  return Supports<IdxRectangularObject>(this);
}

// Gives a run the style and formatting of another one without adding history. Cache indexes are
// taken over as they are, so both runs must use the same document cache.
void TdxTextRunBase::InheritStyleAndFormattingFromCore(TdxTextRunBase* ARun, bool AForceVisible) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
  SetCharacterStyleIndexCore(ARun->CharacterStyleIndex());
  // The holder's copy does nothing when the index is the same, so a run
  // that inherits the index it has needs no holder.
  if (ARun->CharacterPropertiesIndex() != CharacterPropertiesIndex())
    CharacterProperties()->CopyFromCore(*ARun->CharacterProperties());
  // Must come after the style and the properties are set, since setting a style resets the merged
  // index. Taking it over saves merging layers that are the same for both runs.
  FMergedCharacterFormattingCacheIndex.Set(ARun->FMergedCharacterFormattingCacheIndex.Get());
  InheritRowProcessingFlags(ARun);
  // Only a forced visibility reads the value: a load inherits line by line.
  const TdxCharacterFormattingBase* own = AForceVisible ? OwnCharacterFormatting() : nullptr;
  if (own && own->Options().GetValue(TdxRichEditUsedCharacterFormattingOption::UseHidden) &&
      own->Info()->Hidden()) {
    // Without history, like the rest of the inheritance.
    auto value = CloneOf(own);
    // The change is made on a clone because the formatting in the cache may be shared by other
    // runs. GetItemIndex then gives the index for the changed value.
    value->ResetUse({TdxRichEditUsedCharacterFormattingOption::UseHidden});
    CharacterProperties()->SetIndexInitial(SimpleDocumentCacheOf(DocumentModel())
                                               .CharacterFormattingCache()
                                               ->GetItemIndex(value.get()));
    // The merged index and the flags taken over above still include the hidden state. They are
    // dropped so that the next read merges without it.
    ResetMergedCharacterFormattingIndex();
  }
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTextRunBase::CreateCharacterPropertiesChangedHistoryItem() {
  // Near the run last looked up first: the character-set split changes the
  // font of the run it has just cut, in a paragraph that may hold thousands.
  int32_t runIndex = Paragraph() ? PieceTable()->CalculateRunIndex(this, -1) : -1;
  // The index is still negative when the run has no paragraph or the nearby search did not find
  // it. GetRunIndex is then asked instead.
  if (runIndex < 0)
    runIndex = GetRunIndex();
  // The item keeps the piece table and an index rather than a pointer to the run, and finds the
  // run again through TextRunAt.
  return std::make_unique<TdxRunCharacterPropertiesChangedHistoryItem>(PieceTable(), runIndex);
}

void TdxTextRunBase::OnCharacterPropertiesChanged() {
  // Only drops what was derived from the old properties. Nothing is merged here, so several
  // changes in a row cost one merge at the next read.
  InvalidateCachedIndices();
}

void TdxTextRunBase::NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
  // The affected range is this run alone, so start and end get the same index.
  const int32_t runIndex = PieceTable()->CalculateRunIndex(this, 0);
  AArgs.SetStart(runIndex);
  AArgs.SetEnd(runIndex);
}

int32_t TdxTextRunBase::CalculateFontIndex() {
  return CalculateFontIndexCore(FontName());
}

// Kept apart from CalculateFontIndex so that an index can be had for another font name, with the
// rest of the merged formatting unchanged.
int32_t TdxTextRunBase::CalculateFontIndexCore(const String& AFontName) {
  TdxCustomPieceTable* pieceTable = PieceTable();
  if (!pieceTable)
    RaiseInternalError();
  return CalcFontCacheIndex(pieceTable->DocumentModel()->FontCache(), AFontName,
                            *MergedCharacterFormatting());
}

// ---- TdxTextRun ------------------------------------------------------------------

String TdxTextRun::GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                           int32_t ATo) const {
  // Cuts first and changes case afterwards, so the offsets always refer to the stored characters.
  // The buffer itself is left as it is, and GetTextFast still gives the text as stored.
  String result = TdxTextRunBase::GetText(ABuffer, AFrom, ATo);
  if (const_cast<TdxTextRun*>(this)->MergedCharacterFormatting()->AllCaps())
    return UpperCase(result);
  return result;
}

// Tells whether ANextRun can be appended to this run without changing text or formatting. The
// order matters: the argument has to be the run that follows this one.
bool TdxTextRun::CanJoinWith(TdxTextRunBase* ANextRun) {
  if (!ANextRun)
    RaiseInvalidArgumentObject(u"nextRun", nullptr);
  auto next = dynamic_cast<TdxTextRun*>(ANextRun);
  if (!next || next->IsFieldMarkRun())
    return false;
  // Runs of different kinds stay apart: a separator or a symbol joined to
  // plain text would turn into plain text.
  if (typeid(*next) != typeid(*this))
    return false;
  // The texts must touch in the buffer: a run at 10 with length 5 joins only one that starts at
  // 15. The sum is made in 64 bits, so it cannot overflow near the top of the 32-bit range.
  // Comparing the indexes of style and properties is enough, without looking at the values.
  return next->Paragraph() == Paragraph() &&
         static_cast<int64_t>(StartIndex()) + Length() == next->StartIndex() &&
         next->CharacterStyleIndex() == CharacterStyleIndex() &&
         next->CharacterPropertiesIndex() == CharacterPropertiesIndex();
}

TdxTextRunBase* TdxTextRun::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  // Read before the content is inserted, as the insertion may move the target position. The new
  // run is then looked up at this remembered index.
  const int32_t runIndex = ACopyManager->TargetPosition().RunIndex();
  CopyContent(ACopyManager);
  TdxTextRunBase* result = TextRunAt(ACopyManager->TargetPieceTable(), runIndex);
  CopyFormattingTo(result, ACopyManager);
  return result;
}

void TdxTextRun::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  // The text is read from the copy manager's source piece table, so this run must belong to it. It
  // is taken as stored: all caps travels as formatting, not as changed letters.
  String text = GetTextFast(*ACopyManager->SourcePieceTable()->TextBuffer());
  TdxCustomPieceTable* target = ACopyManager->TargetPieceTable();
  // A page break means nothing outside the main text: it becomes a line
  // break there.
  if (!target->IsMain())
    std::replace(text.begin(), text.end(), Char(0x000C), Char(0x000B));
  auto simpleTarget = RememberedCast<TdxSimplePieceTable>(target);
  if (!simpleTarget)
    RaiseInternalError();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  simpleTarget->InsertTextCore(position.ParagraphIndex(), position.LogPosition(), text, false);
}

void TdxTextRun::CopyFormattingTo(TdxTextRunBase* ATarget,
                                  TdxCustomDocumentModelCopyManager* ACopyManager) {
  TdxCustomDocumentCapabilitiesOptions* capabilities =
      ACopyManager->TargetModel()->DocumentCapabilities();
  // Without capabilities neither part is copied, and the new run keeps the formatting it was given
  // on insertion. Otherwise properties and style are each copied only if the target model allows
  // them.
  if (!capabilities)
    return;
  if (capabilities->CharacterFormattingAllowed())
    ACopyManager->CopyFormatting(*CharacterProperties(), *ATarget->CharacterProperties());
  if (capabilities->CharacterStyleAllowed())
    if (TdxCharacterStyle* style = CharacterStyle())
      ATarget->SetCharacterStyleIndex(ACopyManager->CopiedStyleIndex(style));
}

String TdxTextRun::GetMeasuredText(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) const {
  auto pieceTable = RememberedCast<TdxSimplePieceTable>(PieceTable());
  if (!pieceTable || !AMeasurer)
    RaiseInternalError();
  // Start and end come from the box and have to lie in one run, as the name of the piece table's
  // method says.
  return pieceTable->GetTextFromSingleRun(AMeasurer->BoxInfoStartPos(ABoxInfo),
                                          AMeasurer->BoxInfoEndPos(ABoxInfo));
}

TdxFontInfo* TdxTextRun::MeasuringFont() {
  return DocumentModel()->FontCache()->GetItem(FontCacheIndex());
}

namespace {

// The text GetMeasuredText gives, viewed in the piece table's buffer; empty
// where it must be copied: upper-cased, across two chunks, or a kind of run
// that may give text of its own.
StringView MeasuredTextInPlace(TdxTextRun* ARun, TdxBoxInfo* ABoxInfo,
                               IdxObjectMeasurer* AMeasurer) {
  // An empty view tells Measure to fall back to GetMeasuredText. It cannot be mistaken for real
  // text, because an accepted range holds at least one character.
  if (!IsPlainTextRun(ARun) || !AMeasurer)
    return {};
  const TdxFormatterPosition start = AMeasurer->BoxInfoStartPos(ABoxInfo);
  const TdxFormatterPosition end = AMeasurer->BoxInfoEndPos(ABoxInfo);
  // Anything GetMeasuredText would refuse goes that way, to be refused.
  if (start.RunIndex != end.RunIndex || start.Offset < 0 || end.Offset >= ARun->Length() ||
      end.Offset < start.Offset)
    return {};
  auto pieceTable = RememberedCast<TdxSimplePieceTable>(ARun->PieceTable());
  if (!pieceTable || ARun->MergedCharacterFormatting()->AllCaps())
    return {};
  // Offsets in the box count from the start of the run: for a run at 100, offsets 3 to 7 view five
  // characters from 103. The view points into the buffer and must not outlive a change of it.
  return pieceTable->TextBuffer()->ViewInChunk(ARun->StartIndex() + start.Offset,
                                               end.Offset - start.Offset + 1);
}

} // namespace

void TdxTextRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  // Every word of a paragraph is measured: most are looked up where they
  // lie in the buffer, without a copy.
  const StringView inPlace = MeasuredTextInPlace(this, ABoxInfo, AMeasurer);
  if (!inPlace.empty()) {
    AMeasurer->MeasureTextView(ABoxInfo, inPlace, MeasuringFont());
    return;
  }
  // The fallback for text that cannot be viewed in place, and the path on which a missing measurer
  // raises.
  AMeasurer->MeasureText(ABoxInfo, GetMeasuredText(ABoxInfo, AMeasurer), MeasuringFont());
}

bool TdxTextRun::TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth,
                                           IdxObjectMeasurer* AMeasurer) {
  return AMeasurer->TryAdjustEndPositionToFit(ABoxInfo, GetMeasuredText(ABoxInfo, AMeasurer),
                                              MeasuringFont(), AMaxWidth);
}

bool TdxTextRun::MatchFormatting(const TdxCharacterFormattingInfo* AFormatting,
                                 const TdxCharacterFormattingOptions& AOptions,
                                 int32_t AStyleIndex) {
  if (!AFormatting)
    RaiseArgumentNil(u"AFormatting");
  // The checks go from cheap to costly: an index, then the option mask, and the values last.
  if (AStyleIndex != CharacterStyleIndex())
    return false;
  const TdxCharacterFormattingBase* own = OwnCharacterFormatting();
  // The masks must be equal, not just overlap. A run that sets only bold does not match formatting
  // that sets bold and italic, even if italic is false in both, because the run would still
  // inherit its italic.
  if (own->Options() != AOptions)
    return false;
  return UsedValuesEqual(*own->Info(), *AFormatting, AOptions);
}

std::unique_ptr<TdxTextRun> TdxTextRun::CreateRun(TdxParagraphBase* AParagraph, int32_t AStartIndex,
                                                  int32_t ALength) {
  // A start of 0 is allowed, a negative one is not. The run is checked before it is made, so a
  // refused call leaves nothing behind.
  if (AStartIndex < 0 || !IsValidLength(ALength))
    RaiseInternalError();
  return std::make_unique<TdxTextRun>(AParagraph, AStartIndex, ALength);
}

// ---- TdxSpecialTextRun -----------------------------------------------------------

TdxRowProcessingFlags TdxSpecialTextRun::RowProcessingFlags() {
  // The flag is added on each read instead of being stored, so it survives a reset of the stored
  // flags to 0.
  return TdxTextRun::RowProcessingFlags() + TdxRowProcessingFlags{TFlag::ProcessSpecialTextBoxes};
}

// ---- TdxSeparatorTextRun ---------------------------------------------------------

TdxSeparatorTextRun::TdxSeparatorTextRun(TdxParagraphBase* AParagraph)
    : TdxTextRun(AParagraph, 0, 1) {}

// The separator takes one position in the buffer but adds nothing to the text. Only
// GetTextWithMarks shows it.
String TdxSeparatorTextRun::GetTextFast(const TdxChunkedStringBuilder&) const {
  return String();
}

String TdxSeparatorTextRun::GetPlainText(const TdxChunkedStringBuilder&) const {
  return String();
}

String TdxSeparatorTextRun::GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const {
  return String();
}

String TdxSeparatorTextRun::GetTextWithMarks(const TdxChunkedStringBuilder&) const {
  return u"|";
}

bool TdxSeparatorTextRun::CanJoinWith(TdxTextRunBase*) {
  // Not even two separators in a row are joined, so each keeps a run of its own.
  return false;
}

void TdxSeparatorTextRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  // Only the width is cleared. The size is read first so that the box keeps the height it already
  // has.
  TSize size = AMeasurer->BoxInfoSize(ABoxInfo);
  size.cx = 0;
  AMeasurer->SetBoxInfoSize(ABoxInfo, size);
}

// A separator is copied as a separator: its text "|" is only the mark's
// stand-in in the buffer, so copying it as text would turn it into a bar.
void TdxSeparatorTextRun::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  auto target = RememberedCast<TdxSimplePieceTable>(ACopyManager->TargetPieceTable());
  if (!target)
    RaiseInternalError();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  // Replaces only the insertion step of Copy, which afterwards looks for the new run at the
  // remembered index and copies the formatting to it.
  target->InsertSeparatorTextRunCore(position.ParagraphIndex(), position.LogPosition());
}

// ---- TdxParagraphRun, TdxSectionRun ----------------------------------------------

String TdxParagraphRun::GetTextFast(const TdxChunkedStringBuilder&) const {
  return String();
}

String TdxParagraphRun::GetPlainText(const TdxChunkedStringBuilder&) const {
  return ParagraphPlainText;
}

String TdxParagraphRun::GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const {
  // The offsets are ignored: whatever part is asked for, the answer is the whole line end.
  return ParagraphPlainText;
}

String TdxParagraphRun::GetTextWithMarks(const TdxChunkedStringBuilder&) const {
  return ParagraphMarkText;
}

TdxTextRunBase* TdxParagraphRun::Copy(TdxCustomDocumentModelCopyManager*) {
  // A paragraph run is not to be copied through this method. There is no return value, so the code
  // relies on RaiseInternalError not returning.
  RaiseInternalError();
}

void TdxParagraphRun::Measure(TdxBoxInfo*, IdxObjectMeasurer*) {
  RaiseInternalError();
}

void TdxSectionRun::Measure(TdxBoxInfo*, IdxObjectMeasurer*) {
  throw Exception(u"TdxSectionRun.Measure");
}

// Makes a paragraph run at the same place in the buffer and with the same formatting, without
// history. The section run stays as it is, and the caller owns the new run and has to put it into
// the run list.
std::unique_ptr<TdxParagraphRun> TdxSectionRun::CreateParagraphRun() {
  auto result = std::make_unique<TdxParagraphRun>(Paragraph(), StartIndex(), Length());
  result->InheritStyleAndFormattingFromCore(this, false);
  return result;
}

// ---- TdxLineNumberCommonRun ------------------------------------------------------

std::unique_ptr<TdxMergedCharacterProperties>
TdxLineNumberCommonRun::GetParentMergedCharacterProperties() const {
  // As in the base class, but the paragraph is left out: the document defaults lie directly below
  // the style. Bold set on a paragraph thus does not make its line number bold.
  std::unique_ptr<TdxMergedCharacterProperties> defaults =
      DefaultMergedCharacterProperties(DocumentModel());
  TdxCharacterStyle* style = CharacterStyle();
  if (!style)
    return defaults;
  std::unique_ptr<TdxMergedCharacterProperties> result = style->GetMergedCharacterProperties();
  result->Merge(*defaults);
  return result;
}

TdxTextRunBase* TdxLineNumberCommonRun::Copy(TdxCustomDocumentModelCopyManager*) {
  throw TdxNotImplementedException();
}

// ---- TdxTextRunCollection -------------------------------------------------------

int32_t TdxTextRunCollection::Add(std::unique_ptr<TdxTextRunBase> AItem) {
  // Add, Insert and SetItem narrow the base collection to text runs and pass ownership on. Extract
  // relies on that for its cast.
  return TdxRunCollection::Add(std::move(AItem));
}

void TdxTextRunCollection::Insert(int32_t AIndex, std::unique_ptr<TdxTextRunBase> AItem) {
  TdxRunCollection::Insert(AIndex, std::move(AItem));
}

void TdxTextRunCollection::SetItem(int32_t AIndex, std::unique_ptr<TdxTextRunBase> AValue) {
  TdxRunCollection::SetItem(AIndex, std::move(AValue));
}

std::unique_ptr<TdxTextRunBase> TdxTextRunCollection::Extract(int32_t AIndex) {
  // Ownership moves from the base pointer to the typed one. The cast is unchecked, so it holds
  // only while every run in the list is a text run.
  return std::unique_ptr<TdxTextRunBase>(
      static_cast<TdxTextRunBase*>(TdxRunCollection::Extract(AIndex).release()));
}

// ---- History items ---------------------------------------------------------------

TdxIndexBasedObject* TdxRunPropertiesChangedHistoryItemBase::GetObject() const {
  // The run is looked up again on every call instead of being remembered. The index must therefore
  // name the same run as when the item was made, which holds when history is undone and redone in
  // order.
  return GetRunProperties(TextRunAt(PieceTable(), FRunIndex));
}

void TdxChangeCharacterStyleIndexHistoryItem::ApplyStyleIndex(int32_t AStyleIndex) {
  // Uses the Core setter because the undoable one would add a new history item while this one is
  // being applied.
  TextRunAt(PieceTable(), FRunIndex)->SetCharacterStyleIndexCore(AStyleIndex);
}

} // namespace zendrel
