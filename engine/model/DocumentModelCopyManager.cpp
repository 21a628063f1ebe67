/*
 * Tracks one copy between two piece tables: source styles and formatting are turned into target
 * indexes, the insert position moves over what went in, and copied source runs can be freed on the
 * way. The base class holds the shared state, which is the target position and the maps from
 * source to target. The classes derived from it move that position, write resolved formatting and
 * handle section marks. An insertion has to be reported right after it happens and in document
 * order, because each report shifts the position from where the last one left it. The copy options
 * at the end forward range values to a selection collection.
 */
#include "engine/model/DocumentModelCopyManager.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TableCopyHelper.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

// The manager keeps both piece tables as plain pointers and does not delete them, so they must
// outlive it.
TdxCustomDocumentModelCopyManager::TdxCustomDocumentModelCopyManager(
    TdxCustomPieceTable* ASourcePieceTable, TdxCustomPieceTable* ATargetPieceTable,
    TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
    TdxFormattingCopyOptions AFormattingCopyOptions)
    : FSourcePieceTable(ASourcePieceTable), FTargetPieceTable(ATargetPieceTable),
      FParagraphNumerationCopyOptions(AParagraphNumerationCopyOptions),
      FFormattingCopyOptions(AFormattingCopyOptions), FTargetPosition(ATargetPieceTable) {
  if (!ASourcePieceTable)
    RaiseArgumentNil(u"ASourcePieceTable");
  if (!ATargetPieceTable)
    RaiseArgumentNil(u"ATargetPieceTable");
}

TdxCustomDocumentModelCopyManager::~TdxCustomDocumentModelCopyManager() = default;

TdxCustomDocumentModel* TdxCustomDocumentModelCopyManager::SourceModel() const {
  return FSourcePieceTable->DocumentModel();
}

TdxCustomDocumentModel* TdxCustomDocumentModelCopyManager::TargetModel() const {
  return FTargetPieceTable->DocumentModel();
}

// The map is keyed by the style's address, so source styles must stay alive and in place for as
// long as the manager is used.
int32_t TdxCustomDocumentModelCopyManager::CopiedStyleIndex(TdxStyleBase* AStyle) {
  if (!AStyle)
    RaiseArgumentNil(u"AStyle");
  // One lookup both finds the entry and reserves it; -1 stands in until Copy has returned the real
  // index.
  auto [found, added] = FCopiedStyles.try_emplace(AStyle, -1);
  if (added) {
    try {
      found->second = AStyle->Copy(TargetModel());
    } catch (...) {
      // Without this the -1 would stay in the map, and the next request for the same style would
      // return it as if it were an index.
      FCopiedStyles.erase(found);
      throw;
    }
  }
  return found->second;
}

namespace {

// Cache items never change and neither cache drops one while a copy runs,
// so a source index once copied always lands on the same target index. A
// holder inside a batch edits its working copy instead: it copies by value.
template <class THolder>
void CopyFormattingThrough(std::unordered_map<int32_t, int32_t>& AMap, const THolder& ASource,
                           THolder& ATarget) {
  // The map is neither read nor filled here, because while a batch is open the index of a holder
  // need not match the value it is working on.
  if (ASource.IsUpdateLocked() || ATarget.IsUpdateLocked()) {
    ATarget.CopyFrom(ASource.Info());
    return;
  }
  const auto found = AMap.find(ASource.GetIndex());
  // Say source index 7 lands on target index 3. The first copy goes by value and records 7 -> 3; a
  // later target standing at 0 is then moved straight to 3 by ChangeIndex. A target already at 3
  // takes the by-value path instead, so ChangeIndex is not called with the index the target
  // already has.
  if (found == AMap.end() || found->second == ATarget.GetIndex()) {
    ATarget.CopyFrom(ASource.Info());
    // The target's index is read after CopyFrom, since it is CopyFrom that moves the target to the
    // index worth remembering.
    AMap[ASource.GetIndex()] = ATarget.GetIndex();
    return;
  }
  ATarget.ChangeIndex(found->second, ATarget.BatchUpdateChangeActions());
}

} // namespace

void TdxCustomDocumentModelCopyManager::CopyFormatting(const TdxCharacterProperties& ASource,
                                                       TdxCharacterProperties& ATarget) {
  CopyFormattingThrough(FCopiedCharacterFormatting, ASource, ATarget);
}

// Copies made while either holder was in a batch leave no entry, so formatting met only that way
// still gives -1. Callers must test for -1 before using the result as a cache index.
int32_t
TdxCustomDocumentModelCopyManager::CopiedCharacterFormattingIndex(int32_t ASourceIndex) const {
  const auto found = FCopiedCharacterFormatting.find(ASourceIndex);
  return found == FCopiedCharacterFormatting.end() ? -1 : found->second;
}

// Paragraph formatting has its own map because its indexes come from a different cache: the same
// number can stand for a character item in one and a paragraph item in the other.
void TdxCustomDocumentModelCopyManager::CopyFormatting(const TdxParagraphProperties& ASource,
                                                       TdxParagraphProperties& ATarget) {
  CopyFormattingThrough(FCopiedParagraphFormatting, ASource, ATarget);
}

// ---- TdxSimpleDocumentModelCopyManager -----------------------------------------

void TdxSimpleDocumentModelCopyManager::OnTargetRunInserted(TdxTextRunBase* ASourceRun,
                                                            TdxTextRunBase* ATargetRun) {
  TdxDocumentModelPosition& position = TargetPosition();
  // The step is the length of the source run. With the position at 10 in run 2, a run of 5
  // characters moves both log positions to 15 and the run index to 3; the three must move together
  // or the next insertion goes to the wrong place.
  const int32_t length = ASourceRun->Length();
  position.SetRunStartLogPosition(position.RunStartLogPosition() + length);
  position.SetLogPosition(position.LogPosition() + length);
  position.SetRunIndex(position.RunIndex() + 1);
  if (FormattingCopyOptions() == TdxFormattingCopyOptions::KeepSourceFormatting)
    ApplySourceCharacterFormatting(ASourceRun, ATargetRun);
}

void TdxSimpleDocumentModelCopyManager::OnTargetParagraphInserted(TdxParagraph* ASourceParagraph,
                                                                  TdxParagraph* ATargetParagraph,
                                                                  TdxTextRunBase* ASourceRun,
                                                                  TdxTextRunBase* ATargetRun) {
  // A paragraph's mark is itself a run, so the paragraph index moves here and the call below moves
  // the log positions and run index. Reporting the mark's run separately as well would count it
  // twice.
  TargetPosition().SetParagraphIndex(TargetPosition().ParagraphIndex() + 1);
  OnTargetRunInserted(ASourceRun, ATargetRun);
  if (FormattingCopyOptions() == TdxFormattingCopyOptions::KeepSourceFormatting)
    ApplySourceParagraphFormatting(ASourceParagraph, ATargetParagraph);
}

void TdxSimpleDocumentModelCopyManager::ApplySourceCharacterFormatting(TdxTextRunBase* ASource,
                                                                       TdxTextRunBase* ATarget) {
  // The key is built from source indexes and the stored value from target indexes. The two must
  // not be mixed, as they refer to different models.
  const TdxRunCharacterFormatting key{ASource->CharacterStyleIndex(),
                                      ASource->CharacterProperties()->Index()};
  TdxCharacterProperties* properties = ATarget->CharacterProperties();
  auto found = FMapSourceToTargetCharacterFormatting.find(key);
  if (found != FMapSourceToTargetCharacterFormatting.end()) {
    ATarget->SetCharacterStyleIndex(found->second.FCharacterStyleIndex);
    // The remembered index belongs to the target's cache, so the item is fetched from there and no
    // values need comparing again.
    properties->CopyFrom(SimpleDocumentCacheOf(TargetModel())
                             .CharacterFormattingCache()
                             ->GetItem(found->second.FCharacterPropertiesIndex));
    return;
  }
  // The source's resolved look becomes the copy's own formatting, so that a
  // differing style of the same name in the target cannot change it.
  properties->BeginUpdate();
  try {
// Compares resolved values, so a setting the target already shows through its style is not written
// as the run's own formatting. If the source is bold and the target's style is bold too, FontBold
// stays inherited.
#define ZENDREL_COPY_VALUE(Name)                                                                   \
  if (ASource->Name() != ATarget->Name())                                                          \
    ATarget->Set##Name(ASource->Name());
    ZENDREL_COPY_VALUE(FontName)
    ZENDREL_COPY_VALUE(DoubleFontSize)
    ZENDREL_COPY_VALUE(FontBold)
    ZENDREL_COPY_VALUE(FontItalic)
    ZENDREL_COPY_VALUE(FontStrikeoutType)
    ZENDREL_COPY_VALUE(FontUnderlineType)
    ZENDREL_COPY_VALUE(AllCaps)
    ZENDREL_COPY_VALUE(UnderlineWordsOnly)
    ZENDREL_COPY_VALUE(StrikeoutWordsOnly)
    ZENDREL_COPY_VALUE(ForeColor)
    ZENDREL_COPY_VALUE(BackColor)
    ZENDREL_COPY_VALUE(UnderlineColor)
    ZENDREL_COPY_VALUE(StrikeoutColor)
    ZENDREL_COPY_VALUE(Script)
    ZENDREL_COPY_VALUE(Hidden)
#undef ZENDREL_COPY_VALUE
  } catch (...) {
    // The batch is closed on failure too, or the properties would stay locked. The map is not
    // filled in that case, so a half-written result is not reused for later runs.
    properties->EndUpdate();
    throw;
  }
  properties->EndUpdate();
  // Recorded after EndUpdate, because the index stands for the finished formatting only once the
  // batch has closed.
  FMapSourceToTargetCharacterFormatting[key] =
      TdxRunCharacterFormatting{ATarget->CharacterStyleIndex(), properties->Index()};
}

void TdxSimpleDocumentModelCopyManager::ApplySourceParagraphFormatting(TdxParagraph* ASource,
                                                                       TdxParagraph* ATarget) {
  // List and level are part of the key but not of the stored value. Paragraphs that differ only in
  // numbering are resolved separately, and this method does not set the numbering itself.
  const TdxRunParagraphFormattingKey key{
      ASource->ParagraphStyleIndex(), ASource->ParagraphProperties()->Index(),
      ASource->GetOwnNumberingListIndex(), ASource->GetOwnListLevelIndex()};
  TdxParagraphProperties* properties = ATarget->ParagraphProperties();
  auto found = FMapSourceToTargetParagraphFormatting.find(key);
  if (found != FMapSourceToTargetParagraphFormatting.end()) {
    ATarget->SetParagraphStyleIndex(found->second.FParagraphStyleIndex);
    properties->CopyFrom(SimpleDocumentCacheOf(TargetModel())
                             .ParagraphFormattingCache()
                             ->GetItem(found->second.FParagraphPropertiesIndex));
    return;
  }
  properties->BeginUpdate();
  try {
#define ZENDREL_COPY_VALUE(Name)                                                                   \
  if (ASource->Name() != ATarget->Name())                                                          \
    ATarget->Set##Name(ASource->Name());
    ZENDREL_COPY_VALUE(Alignment)
    ZENDREL_COPY_VALUE(LeftIndent)
    ZENDREL_COPY_VALUE(RightIndent)
    ZENDREL_COPY_VALUE(SpacingBefore)
    ZENDREL_COPY_VALUE(SpacingAfter)
    ZENDREL_COPY_VALUE(LineSpacingType) {
      // This block follows the macro's complete if statement, so it runs whether or not the line
      // spacing type differed. Two paragraphs of the same type can still have different spacing
      // values.
      const float source = ASource->LineSpacing();
      const float target = ATarget->LineSpacing();
      // The floats are compared exactly, without a tolerance. NaN is unequal even to itself, so a
      // NaN on either side leads to a write.
      if (source != target || std::isnan(source) || std::isnan(target))
        ATarget->SetLineSpacing(source);
    }
    ZENDREL_COPY_VALUE(FirstLineIndentType)
    ZENDREL_COPY_VALUE(FirstLineIndent)
    ZENDREL_COPY_VALUE(SuppressHyphenation)
    ZENDREL_COPY_VALUE(SuppressLineNumbers)
    ZENDREL_COPY_VALUE(ContextualSpacing)
    ZENDREL_COPY_VALUE(PageBreakBefore)
    ZENDREL_COPY_VALUE(BeforeAutoSpacing)
    ZENDREL_COPY_VALUE(AfterAutoSpacing)
    ZENDREL_COPY_VALUE(KeepWithNext)
    ZENDREL_COPY_VALUE(KeepLinesTogether)
    ZENDREL_COPY_VALUE(WidowOrphanControl)
    ZENDREL_COPY_VALUE(OutlineLevel)
    ZENDREL_COPY_VALUE(BackColor)
#undef ZENDREL_COPY_VALUE
  } catch (...) {
    properties->EndUpdate();
    throw;
  }
  properties->EndUpdate();
  // As with runs, the index is taken after the batch has closed, and an exception above skips this
  // entry.
  FMapSourceToTargetParagraphFormatting[key] =
      TdxRunParagraphFormatting{ATarget->ParagraphStyleIndex(), properties->Index()};
}

// ---- TdxDocumentModelCopyManager -----------------------------------------------

TdxDocumentModelCopyManager::TdxDocumentModelCopyManager(
    TdxCustomPieceTable* ASourcePieceTable, TdxCustomPieceTable* ATargetPieceTable,
    TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
    TdxFormattingCopyOptions AFormattingCopyOptions)
    : TdxSimpleDocumentModelCopyManager(ASourcePieceTable, ATargetPieceTable,
                                        AParagraphNumerationCopyOptions, AFormattingCopyOptions) {
  // The static casts in the accessors below rely on this check. Null pointers have already been
  // turned away by the base constructor.
  if (!dynamic_cast<TdxPieceTable*>(ASourcePieceTable) ||
      !dynamic_cast<TdxPieceTable*>(ATargetPieceTable))
    RaiseInternalError();
  FTableCopyHelper = std::make_unique<TdxTableCopyHelper>(this);
}

// Defined here, where the table helper is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TdxDocumentModelCopyManager::~TdxDocumentModelCopyManager() = default;

TdxPieceTable* TdxDocumentModelCopyManager::SourcePieceTable() const {
  // The base class must be named explicitly, since an unqualified call would find this method
  // again and recurse without end. The accessors are not virtual: they hide the base versions and
  // return the narrower type.
  return static_cast<TdxPieceTable*>(TdxCustomDocumentModelCopyManager::SourcePieceTable());
}

TdxPieceTable* TdxDocumentModelCopyManager::TargetPieceTable() const {
  return static_cast<TdxPieceTable*>(TdxCustomDocumentModelCopyManager::TargetPieceTable());
}

TdxDocumentModel* TdxDocumentModelCopyManager::SourceModel() const {
  return SourcePieceTable()->DocumentModel();
}

TdxDocumentModel* TdxDocumentModelCopyManager::TargetModel() const {
  return TargetPieceTable()->DocumentModel();
}

void TdxDocumentModelCopyManager::OnTargetSectionInserted(TdxSection* ASourceSection, TdxSection*) {
  // The mark stands at the target position, the section's text before it;
  // in a table cell it is a paragraph mark inside the section around the
  // table, so the mark is found by the position, not by that section.
  const int32_t markIndex = TargetPosition().ParagraphIndex();
  // The old index is kept in markIndex, because the code below still needs the mark's paragraph
  // after the position has moved past it.
  TargetPosition().SetParagraphIndex(markIndex + 1);
  TdxPieceTable* source = SourcePieceTable();
  TdxPieceTable* target = TargetPieceTable();
  // The mark's paragraph takes the source's formatting and numbering only
  // now, after the section's text went in before it: a paragraph inserted
  // in front of an empty numbered paragraph ends its list (as Enter in an
  // empty list item does), which took the number of an empty numbered
  // paragraph ending a section.
  auto sourceLast = static_cast<TdxParagraph*>(
      source->Paragraphs()->GetItem(ASourceSection->LastParagraphIndex()));
  auto targetMark = static_cast<TdxParagraph*>(target->Paragraphs()->GetItem(markIndex));
  // The source paragraph is the one called, and it writes onto the target's mark.
  sourceLast->CopyFrom(this, targetMark);
  // The mark keeps its own character formatting, as a paragraph's mark does.
  TdxTextRunBase* sourceRun = source->Runs()->GetItem(sourceLast->LastRunIndex());
  TdxTextRunBase* targetRun = target->Runs()->GetItem(targetMark->LastRunIndex());
  TdxDocumentCapabilitiesOptions* capabilities = target->DocumentModel()->DocumentCapabilities();
  if (capabilities->CharacterFormattingAllowed())
    CopyFormatting(*sourceRun->CharacterProperties(), *targetRun->CharacterProperties());
  // CopiedStyleIndex can add a style to the target model, so it is called only when the target
  // allows character styles.
  if (capabilities->CharacterStyleAllowed())
    targetRun->SetCharacterStyleIndex(CopiedStyleIndex(sourceRun->CharacterStyle()));
  // Comes last because, when source formatting is kept, it compares the resolved look with the
  // target run, whose style and properties must be set by then. The paragraph index was already
  // moved above, so only the run is reported here.
  OnTargetRunInserted(sourceRun, targetRun);
}

// ---- Freeing the copied source ------------------------------------------------

namespace {

// The chunks of ABuffer that run ARun's text lies in, [AFirst, ALast]; false
// for a run without text there.
bool RunChunks(const TdxRunBase* ARun, const TdxChunkedStringBuilder& ABuffer, int32_t& AFirst,
               int32_t& ALast) {
  const int32_t start = ARun->StartIndex();
  const int32_t length = ARun->Length();
  // Written as a subtraction so that start + length cannot overflow before the range has been
  // checked.
  if (length <= 0 || start < 0 || start > ABuffer.Length() - length)
    return false;
  AFirst = start / ABuffer.MaxChunkSize();
  // The -1 takes the last character rather than the one after it. With chunks of 1000, a run at
  // 990 of length 10 ends at 999 and stays in chunk 0, while one of length 20 ends at 1009 and
  // covers chunks 0 and 1.
  ALast = (start + length - 1) / ABuffer.MaxChunkSize();
  return true;
}

} // namespace

// Call it once per paragraph, after everything needed from its runs has been read. The counts go
// down with each call, and the runs cannot be used afterwards.
void TdxDocumentModelCopyManager::ReleaseCopiedSourceParagraph(int32_t AParagraphIndex) {
  TdxPieceTable* source = SourcePieceTable();
  TdxRunCollection* runs = source->Runs();
  TdxChunkedStringBuilder& text = *source->TextBuffer();
  // A separate flag is needed because the vector also stays empty when the text cannot be indexed
  // by division; testing for emptiness would repeat that check at every paragraph.
  if (!FSourceChunkReadersCounted) {
    FSourceChunkReadersCounted = true;
    if (text.IndexesByDivision()) {
      FSourceChunkReaders.assign(size_t(text.Chunks().Count()), 0);
      int32_t first, last;
      // One pass over the whole source, made before the first run is freed. A run that spans
      // several chunks counts as a reader of each of them.
      for (int32_t i = 0; i < runs->Count(); ++i)
        if (RunChunks(runs->GetItem(i), text, first, last))
          for (int32_t chunk = first; chunk <= last; ++chunk)
            ++FSourceChunkReaders[size_t(chunk)];
    }
  }
  const TdxSimpleParagraph* paragraph = source->Paragraphs()->GetItem(AParagraphIndex);
  // The last chunk stays: it is the only one text could still be added to.
  const int32_t lastChunk = int32_t(FSourceChunkReaders.size()) - 1;
  for (int32_t i = paragraph->FirstRunIndex(); i <= paragraph->LastRunIndex(); ++i) {
    int32_t first, last;
    // Uses the same range as the counting pass, so the counts match up. A chunk read by three runs
    // starts at 3 and is freed when the third of them goes. Without counts the runs are still
    // freed, but the text stays.
    if (!FSourceChunkReaders.empty() && RunChunks(runs->GetItem(i), text, first, last))
      for (int32_t chunk = first; chunk <= last; ++chunk)
        if (--FSourceChunkReaders[size_t(chunk)] == 0 && chunk < lastChunk)
          text.ReleaseChunk(chunk);
    // Released after its chunk range has been read from it. The loop relies on the remaining runs
    // keeping their indexes.
    runs->Release(i);
  }
}

// ---- TdxDocumentModelCopyOptions -------------------------------------------------

TdxDocumentModelCopyOptions::TdxDocumentModelCopyOptions(
    TdxSelectionRangeCollection* ASelectionRanges)
    : FSelectionRanges(ASelectionRanges) {}

TdxDocumentModelCopyOptions::TdxDocumentModelCopyOptions(int32_t AFrom, int32_t ALength)
    : FSelectionRanges(nullptr),
      FOwnSelectionRanges(std::make_unique<TdxSelectionRangeCollection>(AFrom, ALength)) {
  // Set in the body because FSelectionRanges is declared before the owning pointer and so is
  // initialized first, when there is no collection to point to yet.
  FSelectionRanges = FOwnSelectionRanges.get();
}

TdxDocumentModelCopyOptions::~TdxDocumentModelCopyOptions() = default;

// Needs a collection with at least one range, as do the three methods below.
int32_t TdxDocumentModelCopyOptions::From() const {
  return FSelectionRanges->First()->From();
}

// Writes into the collection itself, so when the ranges belong to the caller, the caller's first
// range changes.
void TdxDocumentModelCopyOptions::SetFrom(int32_t AValue) {
  FSelectionRanges->First()->SetFrom(AValue);
}

// Later ranges are not added up: for ranges of 5, 10 and 20 characters this gives 5.
int32_t TdxDocumentModelCopyOptions::Length() const {
  return FSelectionRanges->First()->Length();
}

void TdxDocumentModelCopyOptions::SetLength(int32_t AValue) {
  FSelectionRanges->First()->SetLength(AValue);
}

} // namespace zendrel
