/*
 * Implements the text runs of a document: reading their text, resolving and caching their merged
 * formatting, joining, copying, and changing style with undo. The characters lie in a shared
 * buffer that is passed to the text reads; a run knows its start and length in it. Formatting is
 * resolved lazily: the first request merges the run's properties with its parent's, puts the
 * result in the document's cache and keeps its index together with the row processing flags. A
 * change of style or properties drops both, and the next request rebuilds them. Undoable style
 * changes go through a history item that finds the run by index.
 */
#include "engine/core/TextRun.h"

#include <typeinfo>

#include "engine/core/CapabilitiesOptions.h"
#include "engine/core/ChunkedStringBuilder.h"
#include "engine/core/DocumentModelBase.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ParagraphTree.h"
#include "engine/core/PieceTableBase.h"
#include "engine/editing/DocumentModelCopyManager.h"
#include "engine/formatting/DocumentCache.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

using TFlag = TdxRowProcessingFlag;

// The mark is one character among text with marks, but a two-character line break in plain text.
const String ParagraphMarkText = u"\r";
const String ParagraphPlainText = u"\r\n";

// Whether two values agree on every property the mask uses.
bool UsedValuesEqual(const TdxCharacterFormattingInfo& A, const TdxCharacterFormattingInfo& B,
                     const TdxCharacterFormattingOptions& AMask) {
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  using TInfo = TdxCharacterFormattingInfo;
  // Stays false after the first difference, so later getters are not called. With a mask that uses
  // FontBold alone, two values with different font names but the same boldness are equal.
  bool result = true;
  auto check = [&](TOption AOption, auto AGetter) {
    if (result && AMask.GetValue(AOption))
      result = (A.*AGetter)() == (B.*AGetter)();
  };
  check(TOption::UseFontName, &TInfo::FontName);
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
  return result;
}

// The formatted run at ARunIndex; an index outside the run list or a run of
// another kind is a broken invariant.
TdxTextRunBase* TextRunAt(TdxCustomPieceTable* APieceTable, int32_t ARunIndex) {
  TdxRunCollection* runs = APieceTable->Runs();
  if (ARunIndex < 0 || ARunIndex >= runs->Count())
    RaiseInternalError();
  auto run = dynamic_cast<TdxTextRunBase*>(runs->GetItem(ARunIndex));
  if (!run)
    RaiseInternalError();
  return run;
}

} // namespace

// ---- TdxTextRunBase --------------------------------------------------------------

TdxTextRunBase::TdxTextRunBase(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength)
    : TdxRunBase(AParagraph, AStartIndex, ALength) {
  if (!AParagraph)
    RaiseArgumentNil(u"AParagraph");
  FCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
}

TdxTextRunBase::~TdxTextRunBase() = default;

TdxCustomDocumentModel* TdxTextRunBase::DocumentModel() const {
  return PieceTable()->DocumentModel();
}

// Changes the style with undo. The history item records the old and the new index, and its
// RedoCore and UndoCore do the work through SetCharacterStyleIndexCore, so the field is not
// touched here. Setting the current value returns before anything enters the history.
void TdxTextRunBase::SetCharacterStyleIndex(int32_t AValue) {
  if (AValue < 0)
    RaiseInternalError();
  if (AValue == FCharacterStyleIndex)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  try {
    auto item = std::make_unique<TdxChangeCharacterStyleIndexHistoryItem>(
        PieceTable(), GetRunIndex(), FCharacterStyleIndex, AValue);
    model->AddHistoryItem(std::move(item))->Execute();
  } catch (...) {
    // EndUpdate has to match BeginUpdate on the failing path too, or the model would stay inside
    // the update.
    model->EndUpdate();
    throw;
  }
  model->EndUpdate();
}

// Sets the style without history, for the history item and for formatting inheritance. The cached
// indices are dropped before the change is reported, so that a reader reacting to the report
// cannot get formatting resolved under the old style.
void TdxTextRunBase::SetCharacterStyleIndexCore(int32_t AValue) {
  if (AValue < 0)
    RaiseInternalError();
  if (AValue == FCharacterStyleIndex)
    return;
  FCharacterStyleIndex = AValue;
  InvalidateCachedIndices();
  // A negative index means that the paragraph does not find this run, as with one that is still
  // being built. The style is set all the same, but there is no position to report changes for.
  const int32_t runIndex = Paragraph()->GetRunIndex(this);
  if (runIndex >= 0)
    PieceTable()->ApplyChangesCore(
        GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType::CharacterStyle),
        runIndex, runIndex);
}

// The order matters: the run's own properties are the base and the parent's are merged into them,
// not the other way round.
std::unique_ptr<TdxMergedCharacterProperties> TdxTextRunBase::GetMergedCharacterProperties() const {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*FCharacterProperties);
  result->Merge(*GetParentMergedCharacterProperties());
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxTextRunBase::GetParentMergedCharacterProperties() const {
  // Character and paragraph styles resolve their chains in front of the
  // document defaults; without them the parent is the defaults.
  const TdxCharacterFormattingBase* defaults =
      SimpleDocumentCacheOf(DocumentModel())
          .CharacterFormattingCache()
          ->GetItem(TdxCharacterFormattingCache::DefaultCharacterFormattingIndex);
  return std::make_unique<TdxMergedCharacterProperties>(defaults->Info(), defaults->Options());
}

// Does the merge on the first call after a reset; later calls keep the index already there. The
// merged info goes into the document's cache, so the run holds an index instead of a copy of its
// own.
void TdxTextRunBase::EnsureMergedCharacterFormattingCacheIndexCalculated() {
  FMergedCharacterFormattingCacheIndex.GetOrCalculate([this] {
    std::unique_ptr<TdxMergedCharacterProperties> merged = GetMergedCharacterProperties();
    const int32_t index = SimpleDocumentCacheOf(DocumentModel())
                              .MergedCharacterFormattingInfoCache()
                              ->GetItemIndex(merged->Info());
    // The flags come from the same merged info as the index. One calculation fills both and one
    // reset drops both, which keeps them in step.
    FRowProcessingFlags.store(CalculateRowProcessingFlagsOf(*merged->Info()).Bits(),
                              std::memory_order_relaxed);
    return index;
  });
}

// The returned info belongs to the document's cache, not to the run or the caller. The index has
// to be ensured first, because after a reset there is none to look up.
const TdxCharacterFormattingInfo* TdxTextRunBase::MergedCharacterFormatting() {
  EnsureMergedCharacterFormattingCacheIndexCalculated();
  return SimpleDocumentCacheOf(DocumentModel())
      .MergedCharacterFormattingInfoCache()
      ->GetItem(FMergedCharacterFormattingCacheIndex.Get());
}

// Index and flags must go together. Flags left over from the old formatting would still report,
// say, an underline that the run no longer has.
void TdxTextRunBase::ResetMergedCharacterFormattingIndex() {
  FMergedCharacterFormattingCacheIndex.Reset();
  FRowProcessingFlags.store(0, std::memory_order_relaxed);
}

void TdxTextRunBase::InvalidateCachedIndices() {
  TdxRunBase::InvalidateCachedIndices();
  ResetMergedCharacterFormattingIndex();
}

// A reset limited to paragraph formatting leaves the character indices as they are; every other
// kind drops them.
void TdxTextRunBase::ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType) {
  if (AResetFormattingCacheType != TdxResetFormattingCacheType::Paragraph)
    InvalidateCachedIndices();
}

// Reads what was stored last and calculates nothing. After a reset the set is empty until the
// merged formatting is resolved or a setter fills it, so resolve the formatting first where the
// flags matter.
TdxRowProcessingFlags TdxTextRunBase::RowProcessingFlags() {
  return TdxRowProcessingFlags::FromBits(FRowProcessingFlags.load(std::memory_order_relaxed));
}

void TdxTextRunBase::SetRowProcessingFlags(TdxRowProcessingFlags AValue) {
  FRowProcessingFlags.store(AValue.Bits(), std::memory_order_relaxed);
}

// Derives the flags anew from the merged formatting, whatever SetRowProcessingFlags or inheritance
// stored before.
TdxRowProcessingFlags TdxTextRunBase::CalculateRowProcessingFlags() {
  return CalculateRowProcessingFlagsOf(*MergedCharacterFormatting());
}

// Looks at merged formatting, so an underline that comes from the parent counts like the run's
// own. An underlined, visible info with a BackColor of 0 gives ProcessCharacterLines and nothing
// else.
TdxRowProcessingFlags
TdxTextRunBase::CalculateRowProcessingFlagsOf(const TdxCharacterFormattingInfo& AMerged) {
  TdxRowProcessingFlags result;
  if (AMerged.FontUnderlineType() != TdxRichEditUnderlineType::None ||
      AMerged.FontStrikeoutType() != TdxRichEditStrikeoutType::None)
    result.Include(TFlag::ProcessCharacterLines);
  if (AMerged.Hidden())
    result.Include(TFlag::ProcessHiddenText);
  // Both 0 and 0x00FFFFFF count as no highlight; any other value asks for highlight processing.
  if (AMerged.BackColor() != 0 && AMerged.BackColor() != 0x00FFFFFF)
    result.Include(TFlag::ProcessTextHighlight);
  return result;
}

// Takes over the flags of ARun except ProcessLayoutDependentText, which is not passed on with the
// formatting.
void TdxTextRunBase::InheritRowProcessingFlags(TdxTextRunBase* ARun) {
  SetRowProcessingFlags(ARun->RowProcessingFlags() -
                        TdxRowProcessingFlags{TFlag::ProcessLayoutDependentText});
}

String TdxTextRunBase::GetTextFast(const TdxChunkedStringBuilder& ABuffer) const {
  return ABuffer.ToString(StartIndex(), Length());
}

// AFrom and ATo are offsets within the run, both inclusive. In a run that starts at 10 with length
// 5, the range 1 to 3 reads 3 characters from 11, while an ATo of 5 raises. An ATo of AFrom - 1 is
// allowed and means an empty range, with a count of 0.
String TdxTextRunBase::GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                               int32_t ATo) const {
  // An offset outside the run would read the text of its neighbours.
  if (AFrom < 0 || ATo >= Length() || ATo < AFrom - 1)
    RaiseInternalError();
  return ABuffer.ToString(StartIndex() + AFrom, ATo - AFrom + 1);
}

String TdxTextRunBase::GetPlainText(const TdxChunkedStringBuilder& ABuffer) const {
  return GetTextFast(ABuffer);
}

String TdxTextRunBase::GetPlainText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                                    int32_t ATo) const {
  return GetText(ABuffer, AFrom, ATo);
}

String TdxTextRunBase::GetTextWithMarks(const TdxChunkedStringBuilder& ABuffer) const {
  return GetTextFast(ABuffer);
}

String TdxTextRunBase::GetFieldCodeText(const TdxChunkedStringBuilder& ABuffer) const {
  return GetNonEmptyText(ABuffer);
}

String TdxTextRunBase::GetNonEmptyText(const TdxChunkedStringBuilder& ABuffer) const {
  return ABuffer.ToString(StartIndex(), Length());
}

void TdxTextRunBase::Export(IdxSimpleDocumentModelExporter* AExporter) {
  if (!AExporter)
    RaiseArgumentNil(u"AExporter");
  AExporter->DispatchRun(this);
}

// The base kind matches nothing; TdxTextRun makes the real comparison.
bool TdxTextRunBase::MatchFormatting(const TdxCharacterFormattingInfo*,
                                     const TdxCharacterFormattingOptions&, int32_t) {
  return false;
}

IdxRectangularObject* TdxTextRunBase::GetRectangularObject() {
  return Supports<IdxRectangularObject>(this);
}

// Gives this run the style and formatting of ARun without history. The order is needed: the style
// setter drops the cached index and flags, so the values copied from ARun have to be stored after
// it or they would be wiped again.
void TdxTextRunBase::InheritStyleAndFormattingFromCore(TdxTextRunBase* ARun, bool AForceVisible) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
  SetCharacterStyleIndexCore(ARun->CharacterStyleIndex());
  FCharacterProperties->CopyFromCore(*ARun->CharacterProperties());
  // Takes over the result ARun has already cached, which spares this run a merge of its own.
  FMergedCharacterFormattingCacheIndex.Set(ARun->FMergedCharacterFormattingCacheIndex.Get());
  InheritRowProcessingFlags(ARun);
  // Acts when the run's own properties turn hiding on. Hiding that comes from the parent is not
  // touched here.
  if (AForceVisible && FCharacterProperties->UseHidden() && FCharacterProperties->Hidden()) {
    // Without history, like the rest of the inheritance.
    auto value = CloneOf(FCharacterProperties->Info());
    value->ResetUse({TdxRichEditUsedCharacterFormattingOption::UseHidden});
    FCharacterProperties->SetIndexInitial(SimpleDocumentCacheOf(DocumentModel())
                                              .CharacterFormattingCache()
                                              ->GetItemIndex(value.get()));
    // The index and flags copied from ARun still describe hidden text, so the next request has to
    // merge again.
    ResetMergedCharacterFormattingIndex();
  }
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTextRunBase::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxRunCharacterPropertiesChangedHistoryItem>(PieceTable(), GetRunIndex());
}

void TdxTextRunBase::OnCharacterPropertiesChanged() {
  InvalidateCachedIndices();
}

// A change of the run's properties affects this run alone, so the range starts and ends at the
// same index.
void TdxTextRunBase::NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
  const int32_t runIndex = PieceTable()->CalculateRunIndex(this, 0);
  AArgs.SetStart(runIndex);
  AArgs.SetEnd(runIndex);
}

int32_t TdxTextRunBase::CalculateFontIndex() {
  // The font cache cannot look fonts up by name, size and style yet.
  RaiseNotImplemented(u"TdxTextRunBase.CalculateFontIndex");
}

// ---- TdxTextRun ------------------------------------------------------------------

String TdxTextRun::GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                           int32_t ATo) const {
  String result = TdxTextRunBase::GetText(ABuffer, AFrom, ATo);
  // Capitals are applied to the returned string, and the buffer keeps the text as it was entered.
  // The const_cast is there because asking for the merged formatting may fill the run's cache.
  if (const_cast<TdxTextRun*>(this)->MergedCharacterFormatting()->AllCaps())
    return UpperCase(result);
  return result;
}

// Joins neighbours in one direction only: ANextRun has to begin exactly where this run ends, in
// the same paragraph, with the same kind, style and properties. A run at 10 with length 5 can join
// one that starts at 15, but not one at 16.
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
  // The end is computed in 64 bits, so a start near the int32_t limit cannot overflow. Properties
  // are compared by their index, not value by value.
  return next->Paragraph() == Paragraph() &&
         static_cast<int64_t>(StartIndex()) + Length() == next->StartIndex() &&
         next->CharacterStyleIndex() == CharacterStyleIndex() &&
         next->CharacterProperties()->Index() == CharacterProperties()->Index();
}

TdxTextRunBase* TdxTextRun::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  // Noted before the content is inserted, because the copy is looked up at this index afterwards.
  // An override of CopyContent therefore has to put its run there.
  const int32_t runIndex = ACopyManager->TargetPosition().RunIndex();
  CopyContent(ACopyManager);
  TdxTextRunBase* result = TextRunAt(ACopyManager->TargetPieceTable(), runIndex);
  CopyFormattingTo(result, ACopyManager);
  return result;
}

void TdxTextRun::CopyContent(TdxCustomDocumentModelCopyManager*) {
  // Inserting text comes with the piece table's text editing.
  RaiseNotImplemented(u"TdxTextRun.CopyContent");
}

// Copies the run's own properties and leaves the style index of the target alone. Where the target
// model has no capabilities, or they forbid character formatting, the target keeps what it has.
void TdxTextRun::CopyFormattingTo(TdxTextRunBase* ATarget,
                                  TdxCustomDocumentModelCopyManager* ACopyManager) {
  TdxCustomDocumentCapabilitiesOptions* capabilities =
      ACopyManager->TargetModel()->DocumentCapabilities();
  if (capabilities && capabilities->CharacterFormattingAllowed())
    ATarget->CharacterProperties()->CopyFrom(CharacterProperties()->Info());
}

void TdxTextRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  RaiseNotImplemented(u"TdxTextRun.Measure");
}

bool TdxTextRun::TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, TdxBoxMeasurer*) {
  RaiseNotImplemented(u"TdxTextRun.TryAdjustEndPositionToFit");
}

// The cheap tests come first: style index, then the set of used options. Values are compared last,
// and a difference in an unused property does not prevent a match.
bool TdxTextRun::MatchFormatting(const TdxCharacterFormattingInfo* AFormatting,
                                 const TdxCharacterFormattingOptions& AOptions,
                                 int32_t AStyleIndex) {
  if (!AFormatting)
    RaiseArgumentNil(u"AFormatting");
  if (AStyleIndex != CharacterStyleIndex())
    return false;
  const TdxCharacterFormattingBase* own = CharacterProperties()->Info();
  if (own->Options() != AOptions)
    return false;
  // The run's own options were just found equal to AOptions, so one mask serves both sides.
  return UsedValuesEqual(*own->Info(), *AFormatting, AOptions);
}

// Rejects a negative start or an invalid length before anything is built. The caller owns the new
// run, which this method adds to no run list.
std::unique_ptr<TdxTextRun> TdxTextRun::CreateRun(TdxParagraphBase* AParagraph, int32_t AStartIndex,
                                                  int32_t ALength) {
  if (AStartIndex < 0 || !IsValidLength(ALength))
    RaiseInternalError();
  return std::make_unique<TdxTextRun>(AParagraph, AStartIndex, ALength);
}

TdxAlphaColor TdxTextRun::BackColor() {
  return MergedCharacterFormatting()->BackColor();
}

// ---- TdxSpecialTextRun -----------------------------------------------------------

TdxRowProcessingFlags TdxSpecialTextRun::RowProcessingFlags() {
  // The special-box flag is added on each read instead of being stored, so neither a reset nor a
  // recalculation can lose it.
  return TdxTextRun::RowProcessingFlags() + TdxRowProcessingFlags{TFlag::ProcessSpecialTextBoxes};
}

// ---- TdxSeparatorTextRun ---------------------------------------------------------

TdxSeparatorTextRun::TdxSeparatorTextRun(TdxParagraphBase* AParagraph)
    : TdxTextRun(AParagraph, 0, 1) {}

// A separator has length 1 but contributes nothing to plain text; it becomes visible as "|" in
// GetTextWithMarks.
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

// Even two neighbouring separators stay apart, since each stands for one position of its own.
bool TdxSeparatorTextRun::CanJoinWith(TdxTextRunBase*) {
  return false;
}

void TdxSeparatorTextRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  RaiseNotImplemented(u"TdxSeparatorTextRun.Measure");
}

void TdxSeparatorTextRun::CopyContent(TdxCustomDocumentModelCopyManager*) {
  // Inserting a separator comes with the piece table's text editing.
  RaiseNotImplemented(u"TdxSeparatorTextRun.CopyContent");
}

// ---- TdxParagraphRun, TdxSectionRun ----------------------------------------------

String TdxParagraphRun::GetTextFast(const TdxChunkedStringBuilder&) const {
  return String();
}

String TdxParagraphRun::GetPlainText(const TdxChunkedStringBuilder&) const {
  return ParagraphPlainText;
}

// The range is ignored and the whole line break comes back. Offsets in plain text therefore do not
// map one to one to positions in the run.
String TdxParagraphRun::GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const {
  return ParagraphPlainText;
}

String TdxParagraphRun::GetTextWithMarks(const TdxChunkedStringBuilder&) const {
  return ParagraphMarkText;
}

// A paragraph mark must not be copied through this path; a call raises instead of returning nil.
TdxTextRunBase* TdxParagraphRun::Copy(TdxCustomDocumentModelCopyManager*) {
  RaiseInternalError();
}

void TdxParagraphRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  RaiseInternalError();
}

void TdxSectionRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  throw Exception(u"TdxSectionRun.Measure");
}

// Builds a paragraph mark to match this section mark, with the same paragraph, start and length.
// Visibility is not forced, so a hidden section mark gives a hidden paragraph mark. The caller
// owns the result.
std::unique_ptr<TdxParagraphRun> TdxSectionRun::CreateParagraphRun() {
  auto result = std::make_unique<TdxParagraphRun>(Paragraph(), StartIndex(), Length());
  result->InheritStyleAndFormattingFromCore(this, false);
  return result;
}

// ---- TdxLineNumberCommonRun ------------------------------------------------------

TdxTextRunBase* TdxLineNumberCommonRun::Copy(TdxCustomDocumentModelCopyManager*) {
  throw TdxNotImplementedException();
}

// ---- History items ---------------------------------------------------------------

TdxIndexBasedObject* TdxRunPropertiesChangedHistoryItemBase::GetObject() const {
  // The run is looked up by index on each call, not kept as a pointer, so the item still works
  // when the run object has been replaced. The index has to mean the same run as when the item was
  // made.
  return GetRunProperties(TextRunAt(PieceTable(), FRunIndex));
}

TdxTextRunBase* TdxChangeCharacterStyleIndexHistoryItem::Run() const {
  return TextRunAt(PieceTable(), FRunIndex);
}

// Undo and redo use the Core setter; SetCharacterStyleIndex would add another history item while
// the history is being replayed.
void TdxChangeCharacterStyleIndexHistoryItem::UndoCore() {
  Run()->SetCharacterStyleIndexCore(FOldIndex);
}

void TdxChangeCharacterStyleIndexHistoryItem::RedoCore() {
  Run()->SetCharacterStyleIndexCore(FNewIndex);
}

} // namespace zendrel
