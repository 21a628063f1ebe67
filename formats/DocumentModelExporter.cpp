/*
 * Walks a document model in reading order and hands its parts to export hooks. Export runs a piece
 * table through PerformExportPieceTable, which gives each walk its own boundary iterator, list
 * counters and paragraph place, then restores the caller's; headers and footers go through the
 * same call. Inside a walk, control passes from sections to paragraphs or whole tables, then to
 * runs, with interval boundaries emitted between runs and inside text runs. Field level, note
 * numbers, the current section and the cell colour stack are state shared by the hooks, so the
 * order of calls matters. Two helpers serve the walk: one keeps a counter calculator per numbering
 * list, the other works out vertical cell merges.
 */
#include "formats/DocumentModelExporter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/base/ProgressIndication.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlineCustomObjectRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// ---- TdxPieceTableNumberingListCountersManager --------------------------------

TdxPieceTableNumberingListCountersManager::TdxPieceTableNumberingListCountersManager() = default;
TdxPieceTableNumberingListCountersManager::~TdxPieceTableNumberingListCountersManager() = default;

// Starts from an empty map, dropping calculators of an earlier pass without ending them. They are
// made later, one at a time, when a paragraph of their list first turns up.
void TdxPieceTableNumberingListCountersManager::BeginCalculateCounters() {
  FCalculators = std::make_unique<
      std::map<TdxAbstractNumberingList*, std::unique_ptr<TdxNumberingListCountersCalculator>>>();
}

// Calculators are kept between calls, one per abstract list, so paragraphs of two interleaved
// lists each go to their own calculator. Pass paragraphs in the order they are to be numbered.
std::vector<int32_t>
TdxPieceTableNumberingListCountersManager::CalculateNextCounters(TdxParagraph* AParagraph) {
  TdxAbstractNumberingList* list = AParagraph->GetAbstractNumberingList();
  // A paragraph outside any list gives an empty result and leaves every calculator untouched.
  if (!list)
    return {};
  // Covers a caller that never began a pass, and a call made after EndCalculateCounters has
  // dropped the map.
  if (!FCalculators)
    BeginCalculateCounters();
  auto& calculator = (*FCalculators)[list];
  // operator[] has just put a null entry in the map for a list seen for the first time; it must be
  // filled and begun before the call below uses it.
  if (!calculator) {
    calculator = std::make_unique<TdxNumberingListCountersCalculator>(list);
    calculator->BeginCalculateCounters();
  }
  return calculator->CalculateNextCounters(AParagraph);
}

// Ends each calculator that was made, then drops the map. A second call, or one without a pass
// begun, finds no map and does nothing.
void TdxPieceTableNumberingListCountersManager::EndCalculateCounters() {
  if (FCalculators)
    for (auto& [list, calculator] : *FCalculators)
      calculator->EndCalculateCounters();
  FCalculators.reset();
}

// ---- TdxTableInfo -------------------------------------------------------------

namespace {

// Counts the tables around ATable by climbing from parent cell to parent cell: 0 for a table
// outside any cell, 2 for a table in a cell of a table that is itself in a cell.
int32_t TableInfoNestedLevelOf(const TdxTable* ATable) {
  int32_t result = 0;
  for (TdxTableCell* parent = ATable->ParentCell(); parent; parent = parent->Table()->ParentCell())
    ++result;
  return result;
}

} // namespace

TdxTableInfo::TdxTableInfo(TdxTable* ATable)
    : TdxTableInfo(ATable, TableInfoNestedLevelOf(ATable)) {}

// Works out the vertical merges once, up front, so later lookups by cell are a map search. Takes
// the level from the caller, which spares the climb when the walk already knows it. The map is not
// updated if the table changes afterwards.
TdxTableInfo::TdxTableInfo(TdxTable* ATable, int32_t ANestedLevel)
    : FTable(ATable), FNestedLevel(ANestedLevel) {
  const auto& rows = ATable->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    const auto& cells = rows[r]->Cells();
    for (int32_t c = 0; c < cells.Count(); ++c) {
      TdxTableCell* cell = cells[c];
      const TdxMergingState merging = cell->VerticalMerging();
      if (merging == TdxMergingState::Continue) {
        // A continued cell is covered by the one above it, and its span of 0 tells it apart from a
        // cell that starts a merge.
        FVerticalMergedCellsInTable[cell] = {0, nullptr};
      } else if (merging == TdxMergingState::Restart) {
        // The span runs down the rows whose cell in the same grid column
        // continues the merge (cells before it may span several columns).
        int32_t span = 1;
        // With a restart in row 1, continued cells of the same column in rows 2 and 3 and an
        // ordinary cell in row 4, the loop stops at row 4 and leaves span 3 and last set to the
        // cell of row 3. A restart with nothing to continue it keeps span 1 and is its own last
        // cell.
        TdxTableCell* last = cell;
        const int32_t column = cell->GetStartColumnIndexConsiderRowGrid();
        for (int32_t next = r + 1; next < rows.Count(); ++next) {
          TdxTableRow* row = rows[next];
          if (row->Cells().Count() == 0)
            break;
          // Cells are matched by grid column, not by their index in the row: rows may hold
          // different numbers of cells, so the same index can lie in another column.
          const int32_t index = ATable->GetAbsoluteCellIndexInRow(row, column, false);
          if (index >= row->Cells().Count())
            break;
          TdxTableCell* below = row->Cells()[index];
          // The cell found may merely cover the column while starting at another one, so its own
          // start is compared too before it counts as part of the merge.
          if (below->GetStartColumnIndexConsiderRowGrid() != column ||
              below->VerticalMerging() != TdxMergingState::Continue)
            break;
          last = below;
          ++span;
        }
        FVerticalMergedCellsInTable[cell] = {span, last};
      }
    }
  }
}

TdxTableInfo::~TdxTableInfo() = default;

// Climbs one parent per level from this table's level down to ANestingLevel. From level 3, asking
// for 1 climbs twice; asking for 3 or more returns the table itself. The climb also stops at a
// table without a parent cell, so the result is never null for a table that isn't.
TdxTable* TdxTableInfo::GetParentTable(int32_t ANestingLevel) const {
  TdxTable* table = FTable;
  for (int32_t level = FNestedLevel; level > ANestingLevel && table->ParentCell(); --level)
    table = table->ParentCell()->Table();
  return table;
}

// Cells that take no part in a vertical merge are not in the map and get a default-constructed
// value.
TdxVerticalMergeCellProperties TdxTableInfo::GetMergedCellProperties(TdxTableCell* ACell) const {
  auto found = FVerticalMergedCellsInTable.find(ACell);
  return found == FVerticalMergedCellsInTable.end() ? TdxVerticalMergeCellProperties{}
                                                    : found->second;
}

int32_t TdxTableInfo::GetRowSpan(TdxTableCell* ACell) const {
  return GetMergedCellProperties(ACell).RowSpan;
}

// ---- TdxDocumentModelExporter ---------------------------------------------------

// The nested tables of each cell, by their first paragraphs.
struct TdxDocumentModelExporter::TNestedTables {
  // Piece tables already scanned, including those found to hold no nested table, so that none is
  // scanned twice.
  std::unordered_set<const TdxPieceTable*> Indexed;
  // Keyed by the parent cell's address, so the index holds only while the model keeps its cells;
  // Export drops it at the start.
  std::unordered_map<const TdxTableCell*, std::vector<TdxTable*>> InCell;
};

// FPieceTable starts at the main piece table, so helpers that read it have one before the first
// walk.
TdxDocumentModelExporter::TdxDocumentModelExporter(TdxDocumentModel* ADocumentModel,
                                                   IdxExporterOptions* AOptions)
    : TdxCustomDocumentModelExporter(ADocumentModel, AOptions),
      FPieceTable(ADocumentModel->MainPieceTable()) {}

TdxDocumentModelExporter::~TdxDocumentModelExporter() = default;

TdxDocumentModel* TdxDocumentModelExporter::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(DocumentModelCore());
}

// The two scope guards run in reverse order of declaration: progress ends first, then the layout
// is let go, also when a hook throws. The total is computed before the walk and uses the same
// units as the count that ReportProgress sends.
void TdxDocumentModelExporter::Export() {
  // The model may have changed since an earlier walk of this exporter.
  FNestedTables.reset();
  ForgetLayout();
  ScopeClose forgetLayout([this] { ForgetLayout(); });
  ProgressIndication()->Begin(GetResString(sdxRichEditMsg_Saving), 0, GetTotalProgressCount(), 0);
  ScopeClose endProgress([this] { ProgressIndication()->End(); });
  PerformExportPieceTable(DocumentModel()->MainPieceTable(),
                          &TdxDocumentModelExporter::ExportDocument);
}

// Makes and begins the manager on first use, so callers never get null.
TdxPieceTableNumberingListCountersManager*
TdxDocumentModelExporter::GetPieceTableNumberingListCounters() {
  if (!FPieceTableNumberingListCounters) {
    FPieceTableNumberingListCounters =
        std::make_unique<TdxPieceTableNumberingListCountersManager>();
    FPieceTableNumberingListCounters->BeginCalculateCounters();
  }
  return FPieceTableNumberingListCounters.get();
}

// The iterator belongs to the stack; the pointer is good until the matching pop. Null means no
// walk is under way.
TdxVisitableDocumentIntervalBoundaryIterator* TdxDocumentModelExporter::CurrentIterator() const {
  return FVisitableDocumentIntervalsIteratorStack.empty()
             ? nullptr
             : FVisitableDocumentIntervalsIteratorStack.back().get();
}

// Can be called in the middle of another walk, as for a header inside a section: the outer piece
// table, paragraph place, counters and iterator are set aside and come back when it returns.
// Numbering therefore starts afresh in each piece table and the outer lists go on where they were.
// The field level, note numbers and colour stack are not set aside.
void TdxDocumentModelExporter::PerformExportPieceTable(
    TdxPieceTable* APieceTable, void (TdxDocumentModelExporter::*AAction)()) {
  TdxPieceTable* savedPieceTable = FPieceTable;
  const TParagraphPlace savedPlace = std::exchange(FPlace, {});
  // Makes sure a manager exists, so that what is moved aside here and put back later is not null.
  GetPieceTableNumberingListCounters();
  std::unique_ptr<TdxPieceTableNumberingListCountersManager> savedCounters =
      std::move(FPieceTableNumberingListCounters);
  FPieceTable = APieceTable;
  FPieceTableNumberingListCounters = std::make_unique<TdxPieceTableNumberingListCountersManager>();
  FPieceTableNumberingListCounters->BeginCalculateCounters();
  // Runs on an exception as well. The inner counters are ended before the outer manager replaces
  // them, since the assignment destroys the inner one.
  ScopeClose restore([&] {
    if (!FVisitableDocumentIntervalsIteratorStack.empty())
      PopVisitableDocumentIntervalBoundaryIterator();
    FPieceTableNumberingListCounters->EndCalculateCounters();
    FPieceTableNumberingListCounters = std::move(savedCounters);
    FPieceTable = savedPieceTable ? savedPieceTable : DocumentModel()->MainPieceTable();
    FPlace = savedPlace;
  });
  // FPieceTable must already be set: the new iterator is built over it.
  PushVisitableDocumentIntervalBoundaryIterator();
  (this->*AAction)();
  // The walk emits boundaries only at places it passes. What is still pending when it ends comes
  // out here, before the guard pops the iterator.
  if (HasVisitableDocumentIntervals())
    ExportRemainingBoundaries();
}

// Takes no account of positions: everything from the current boundary to the end is written, in
// the iterator's order.
void TdxDocumentModelExporter::ExportRemainingBoundaries() {
  TdxVisitableDocumentIntervalBoundaryIterator* iterator = CurrentIterator();
  while (iterator && !iterator->IsDone()) {
    iterator->Current()->Export(this);
    iterator->MoveNext();
  }
}

std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
TdxDocumentModelExporter::CreateVisitableDocumentIntervalBoundaryIterator() {
  return Construct<TdxVisitableDocumentIntervalBasedObjectBoundaryIterator>(FPieceTable, true);
}

void TdxDocumentModelExporter::PushVisitableDocumentIntervalBoundaryIterator() {
  FVisitableDocumentIntervalsIteratorStack.push_back(
      CreateVisitableDocumentIntervalBoundaryIterator());
}

void TdxDocumentModelExporter::PopVisitableDocumentIntervalBoundaryIterator() {
  FVisitableDocumentIntervalsIteratorStack.pop_back();
}

bool TdxDocumentModelExporter::HasVisitableDocumentIntervals() {
  TdxVisitableDocumentIntervalBoundaryIterator* iterator = CurrentIterator();
  return iterator && iterator->Boundaries()->Count() > 0;
}

// Emits the boundaries lying exactly AOffset characters into the given run, several if they share
// the place, and stops at the first one elsewhere. The iterator only moves forward, so calls must
// come in document order.
void TdxDocumentModelExporter::ExportBoundariesAt(int32_t ARunIndex, int32_t AOffset) {
  TdxVisitableDocumentIntervalBoundaryIterator* iterator = CurrentIterator();
  while (iterator && !iterator->IsDone()) {
    TdxVisitableDocumentIntervalBoundary* boundary = iterator->Current();
    const TdxDocumentModelPosition position = boundary->Position();
    // A boundary's offset is its distance from the start of its run: log position 57 in a run
    // starting at 50 gives 7.
    if (position.RunIndex() != ARunIndex ||
        position.LogPosition() - position.RunStartLogPosition() != AOffset)
      break;
    boundary->Export(this);
    iterator->MoveNext();
    iterator->PrefetchAhead(8);
  }
}

uint32_t TdxDocumentModelExporter::GetCurrentTableBackgroundColor() const {
  return FTableBackgroundColorStack.empty() ? 0 : FTableBackgroundColorStack.back();
}

// A colour of 0 stands for no colour of its own and repeats the enclosing one. If a cell pushes a
// colour and its nested table pushes 0, an uncoloured cell in there still reads the outer cell's
// colour. Each push adds an entry, so it needs its own pop.
void TdxDocumentModelExporter::PushTableBackgroundColor(uint32_t AColor) {
  FTableBackgroundColorStack.push_back(AColor == 0 ? GetCurrentTableBackgroundColor() : AColor);
}

void TdxDocumentModelExporter::PopTableBackgroundColor() {
  if (!FTableBackgroundColorStack.empty())
    FTableBackgroundColorStack.pop_back();
}

// A field level above 0 means the walk is between a field's code start and code end. Those runs
// are held back unless the writer wants codes; the result follows the code end, at the lower
// level, and passes. Both conditions must hold: a hidden run inside an exported code is still held
// back.
bool TdxDocumentModelExporter::ShouldExportRun(TdxTextRunBase* ARun) {
  if (FFieldLevel > 0 && !ShouldExportFieldCodes())
    return false;
  return ShouldExportHiddenText() || !ARun->Hidden();
}

bool TdxDocumentModelExporter::ShouldExportParagraph(TdxParagraph* AParagraph) {
  return ShouldExportHiddenText() || !AParagraph->IsHidden();
}

bool TdxDocumentModelExporter::ShouldExportSection(TdxSection* ASection) {
  return ShouldExportHiddenText() || !ASection->IsHidden();
}

bool TdxDocumentModelExporter::ShouldExportInlinePicture(TdxInlinePictureRun* ARun) {
  return ShouldExportRun(ARun);
}

// Sorts a run by its class and passes it to the matching hook after the export test. A run of a
// kind not listed is passed over silently, so a new run class needs its own branch, placed before
// that of any class it derives from.
void TdxDocumentModelExporter::DispatchRun(TdxTextRunBase* ARun) {
  // Most runs are plain text or a paragraph's mark: their exact type answers
  // without a cast (no class below derives from either).
  if (IsPlainTextRun(ARun)) {
    auto text = static_cast<TdxTextRun*>(ARun);
    if (ShouldExportRun(text))
      ExportTextRun(text, 0, text->Length());
    return;
  }
  if (IsParagraphRun(ARun)) {
    auto paragraphRun = static_cast<TdxParagraphRun*>(ARun);
    if (ShouldExportRun(paragraphRun))
      ExportParagraphRun(paragraphRun);
    return;
  }
  // The first matching kind wins: several run classes derive from others.
  // Field marks always reach their hooks, so the field level stays balanced.
  if (auto fieldStart = RememberedCast<TdxFieldCodeStartRun>(ARun))
    ExportFieldCodeStartRun(fieldStart);
  else if (auto fieldEnd = RememberedCast<TdxFieldCodeEndRun>(ARun))
    ExportFieldCodeEndRun(fieldEnd);
  else if (auto resultEnd = RememberedCast<TdxFieldResultEndRun>(ARun))
    ExportFieldResultEndRun(resultEnd);
  else if (auto footNote = RememberedCast<TdxFootNoteRun>(ARun)) {
    if (ShouldExportRun(footNote))
      ExportFootNoteRun(footNote);
  } else if (auto endNote = RememberedCast<TdxEndNoteRun>(ARun)) {
    if (ShouldExportRun(endNote))
      ExportEndNoteRun(endNote);
  } else if (auto separator = RememberedCast<TdxSeparatorTextRun>(ARun)) {
    if (ShouldExportRun(separator))
      ExportSeparatorTextRun(separator);
  } else if (auto text = RememberedCast<TdxTextRun>(ARun)) {
    if (ShouldExportRun(text))
      ExportTextRun(text, 0, text->Length());
  } else if (auto sectionRun = RememberedCast<TdxSectionRun>(ARun)) {
    if (ShouldExportRun(sectionRun))
      ExportSectionRun(sectionRun);
  } else if (auto paragraphRun = RememberedCast<TdxParagraphRun>(ARun)) {
    if (ShouldExportRun(paragraphRun))
      ExportParagraphRun(paragraphRun);
  } else if (auto anchor = RememberedCast<TdxFloatingObjectAnchorRun>(ARun)) {
    if (ShouldExportRun(anchor))
      ExportFloatingObjectAnchorRun(anchor);
  } else if (auto picture = RememberedCast<TdxInlinePictureRun>(ARun)) {
    if (ShouldExportInlinePicture(picture))
      ExportInlinePictureRun(picture);
  } else if (auto object = RememberedCast<TdxInlineCustomObjectRun>(ARun)) {
    if (ShouldExportRun(object))
      ExportInlineObjectRun(object);
  }
}

// The number is raised before it is used: a writer that overrides this must let the increment
// happen before it calls CreateFootNoteExportInfo, which reads the current number. End notes work
// the same way with their own counter.
void TdxDocumentModelExporter::ExportFootNoteRun(TdxFootNoteRun*) {
  ++FFootNoteNumber;
}

void TdxDocumentModelExporter::ExportEndNoteRun(TdxEndNoteRun*) {
  ++FEndNoteNumber;
}

namespace {

// The number becomes text in the section's own format; without section properties it is written as
// a plain decimal.
TdxFootNoteExportInfo CreateNoteExportInfo(TdxFootNoteRunBase* ARun, int32_t ANumber,
                                           const TdxSectionFootNote* AProperties) {
  TdxFootNoteExportInfo info;
  info.FNote = static_cast<TdxPieceTable*>(ARun->Note()->PieceTable());
  info.FNumber = ANumber;
  info.FNumberText = AProperties ? AProperties->FormatCounterValue(ANumber) : IntToStr(ANumber);
  return info;
}

} // namespace

TdxFootNoteExportInfo TdxDocumentModelExporter::CreateFootNoteExportInfo(TdxFootNoteRun* ARun) {
  return CreateNoteExportInfo(ARun, FFootNoteNumber,
                              FCurrentSection ? FCurrentSection->FootNote() : nullptr);
}

TdxFootNoteExportInfo TdxDocumentModelExporter::CreateEndNoteExportInfo(TdxEndNoteRun* ARun) {
  return CreateNoteExportInfo(ARun, FEndNoteNumber,
                              FCurrentSection ? FCurrentSection->EndNote() : nullptr);
}

// Finds a note by the identity of its piece table. The result points into AInfos, so it lasts no
// longer than that list's element; null when the note was not collected.
const TdxFootNoteExportInfo*
TdxDocumentModelExporter::FindNoteExportInfo(const TdxFootNoteExportInfoList& AInfos,
                                             const TdxPieceTable* ANotePieceTable) {
  for (const TdxFootNoteExportInfo& info : AInfos)
    if (info.FNote == ANotePieceTable)
      return &info;
  return nullptr;
}

// A counter rather than a flag, because fields nest: after two starts and one end the level is 1,
// and the walk is still in the outer field's code. An override has to keep this count in step with
// the one for the code end.
void TdxDocumentModelExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun*) {
  ++FFieldLevel;
}

void TdxDocumentModelExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun*) {
  --FFieldLevel;
}

void TdxDocumentModelExporter::ReportProgress() {
  ProgressIndication()->SetProgress(FExportedParagraphCount);
}

void TdxDocumentModelExporter::ExportDocument() {
  TdxSectionCollection* sections = DocumentModel()->Sections();
  for (int32_t i = 0; i < sections->Count(); ++i) {
    TdxSection* section = sections->GetItem(i);
    if (ShouldExportSection(section)) {
      ExportSection(section);
    } else {
      // A skipped section still adds its full share, headers and footers included, because the
      // total counted it.
      FExportedParagraphCount += GetSectionProgressCount(section);
      ReportProgress();
    }
  }
  // The walk asks for boundaries at the start of each run and strictly inside text runs. One lying
  // after the closing one-character run matches neither, so it is asked for separately.
  ExportBoundariesAt(FPieceTable->Runs()->Count() - 1, 1);
}

// The body of a walk over a piece table without sections, such as a header: every paragraph, then
// the boundaries at the very end.
void TdxDocumentModelExporter::ExportPieceTableContent() {
  ExportParagraphs(0, FPieceTable->Paragraphs()->Count() - 1);
  ExportBoundariesAt(FPieceTable->Runs()->Count() - 1, 1);
}

void TdxDocumentModelExporter::CalculateFootNoteStartNumber(TdxSection* ASection) {
  FFootNoteNumber = CalculateNoteStartNumber(*ASection->FootNote(), FFootNoteNumber);
}

void TdxDocumentModelExporter::CalculateEndNoteStartNumber(TdxSection* ASection) {
  FEndNoteNumber = CalculateNoteStartNumber(*ASection->EndNote(), FEndNoteNumber);
}

int32_t TdxDocumentModelExporter::CalculateNoteStartNumber(const TdxSectionFootNote& AProperties,
                                                           int32_t ACurrentNumber) {
  // One less than the starting number, since the note hook adds one before the number is read: a
  // section starting at 5 stores 4 and its first note gets 5. With any other restart kind the
  // count runs on from the previous section.
  return AProperties.NumberingRestartType() == TdxRichEditLineNumberingRestart::NewSection
             ? AProperties.StartingNumber() - 1
             : ACurrentNumber;
}

// The section is set first because the note information takes its number format from it. Headers
// and footers come before the body paragraphs.
void TdxDocumentModelExporter::ExportSection(TdxSection* ASection) {
  FCurrentSection = ASection;
  // The numbers a writer prints for the notes are those the document
  // shows: a section that restarts them starts them again.
  CalculateFootNoteStartNumber(ASection);
  CalculateEndNoteStartNumber(ASection);
  ExportSectionHeadersFooters(ASection);
  ExportParagraphs(ASection->FirstParagraphIndex(), ASection->LastParagraphIndex());
}

void TdxDocumentModelExporter::ExportSectionHeadersFooters(TdxSection* ASection) {
  ExportSectionHeadersFootersCore(ASection);
}

// Visits only the headers and footers the section has, headers first, each in the order first,
// odd, even. Without a capabilities object they count as allowed. The flag tells a hook whether
// the part is linked to the previous section; the default hooks ignore it and walk the content
// either way.
void TdxDocumentModelExporter::ExportSectionHeadersFootersCore(TdxSection* ASection) {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  if (capabilities && !capabilities->HeadersFootersAllowed())
    return;
  using T = TdxRichEditHeaderFooterType;
  TdxSectionHeaders* headers = ASection->Headers();
  TdxSectionFooters* footers = ASection->Footers();
  if (TdxSectionHeader* header = ASection->InnerFirstPageHeader())
    ExportFirstPageHeader(header, headers->IsLinkedToPrevious(T::First));
  if (TdxSectionHeader* header = ASection->InnerOddPageHeader())
    ExportOddPageHeader(header, headers->IsLinkedToPrevious(T::Odd));
  if (TdxSectionHeader* header = ASection->InnerEvenPageHeader())
    ExportEvenPageHeader(header, headers->IsLinkedToPrevious(T::Even));
  if (TdxSectionFooter* footer = ASection->InnerFirstPageFooter())
    ExportFirstPageFooter(footer, footers->IsLinkedToPrevious(T::First));
  if (TdxSectionFooter* footer = ASection->InnerOddPageFooter())
    ExportOddPageFooter(footer, footers->IsLinkedToPrevious(T::Odd));
  if (TdxSectionFooter* footer = ASection->InnerEvenPageFooter())
    ExportEvenPageFooter(footer, footers->IsLinkedToPrevious(T::Even));
}

namespace {

TdxPieceTable* PieceTableOf(TdxSectionHeaderFooterBase* AHeaderFooter) {
  return static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable());
}

} // namespace

void TdxDocumentModelExporter::ExportFirstPageHeader(TdxSectionHeader* AHeader, bool) {
  PerformExportPieceTable(PieceTableOf(AHeader),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxDocumentModelExporter::ExportOddPageHeader(TdxSectionHeader* AHeader, bool) {
  PerformExportPieceTable(PieceTableOf(AHeader),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxDocumentModelExporter::ExportEvenPageHeader(TdxSectionHeader* AHeader, bool) {
  PerformExportPieceTable(PieceTableOf(AHeader),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxDocumentModelExporter::ExportFirstPageFooter(TdxSectionFooter* AFooter, bool) {
  PerformExportPieceTable(PieceTableOf(AFooter),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxDocumentModelExporter::ExportOddPageFooter(TdxSectionFooter* AFooter, bool) {
  PerformExportPieceTable(PieceTableOf(AFooter),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxDocumentModelExporter::ExportEvenPageFooter(TdxSectionFooter* AFooter, bool) {
  PerformExportPieceTable(PieceTableOf(AFooter),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

// Walks an inclusive range; ATo below AFrom, as for an empty piece table, exports nothing. A table
// uses up several paragraphs in one step: if paragraph 4 leads to a table ending at 9, the next
// step is 10.
void TdxDocumentModelExporter::ExportParagraphs(int32_t AFrom, int32_t ATo) {
  // A cursor steps from one paragraph to the next and knows where each lies:
  // a lookup by index for each, and a climb to the tree's root for each of
  // its numbers, grew with the document.
  TdxParagraphTreeCursor cursor(*FPieceTable->Paragraphs(), std::max(AFrom, 0));
  // Each step moves on, also when a damaged file left a table that ends
  // before the paragraph that led to it: the walk would export that table
  // again and again, growing its output without end.
  for (int32_t i = AFrom; i <= ATo;) {
    // After a table the cursor is still at the table's first paragraph and catches up here.
    while (!cursor.IsDone() && cursor.Index() < i)
      cursor.MoveNext();
    auto paragraph = static_cast<TdxParagraph*>(cursor.Current());
    // If the cursor cannot reach i, the paragraph is looked up by index. FPlace then still
    // describes an earlier paragraph, which does no harm: PlaceOf compares pointers before using
    // it.
    if (!paragraph || cursor.Index() != i)
      paragraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(i));
    else
      FPlace = {paragraph, i, cursor.FirstRunIndex(), cursor.LastRunIndex()};
    i = std::max(i, ExportParagraphOrTable(paragraph)) + 1;
  }
}

// Uses the place the walk noted last when it is for this very paragraph; otherwise asks the
// paragraph, which costs the lookups the note avoids.
TdxDocumentModelExporter::TParagraphPlace
TdxDocumentModelExporter::PlaceOf(const TdxParagraph* AParagraph) const {
  if (AParagraph == FPlace.Paragraph)
    return FPlace;
  return {AParagraph, AParagraph->Index(), AParagraph->FirstRunIndex(), AParagraph->LastRunIndex()};
}

namespace {

TdxTableCell* CellOf(TdxParagraph* AParagraph) {
  return dynamic_cast<TdxTableCell*>(AParagraph->GetCellCore());
}

} // namespace

// Returns the index of the last paragraph it dealt with, from which ExportParagraphs goes on. A
// skipped hidden paragraph returns its own index, and a table the index of its last paragraph.
int32_t TdxDocumentModelExporter::ExportParagraphOrTable(TdxParagraph* AParagraph) {
  ++FExportedParagraphCount;
  ReportProgress();
  if (!ShouldExportParagraph(AParagraph))
    return PlaceOf(AParagraph).Index;
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  TdxTableCell* cell = CellOf(AParagraph);
  // Where tables are not allowed, or the writer handles them from the paragraph, cell content goes
  // out as ordinary paragraphs.
  if (cell && !IsTableExportedByParagraph() && (!capabilities || capabilities->TablesAllowed()))
    return ExportRootTable(cell->Table(), AParagraph);
  return ExportParagraph(AParagraph);
}

// The paragraph may sit in a nested table, but export begins at the outermost one; nested tables
// are then reached through their cells.
int32_t TdxDocumentModelExporter::ExportRootTable(TdxTable* ATable, TdxParagraph* AParagraph) {
  TdxTableInfo info(ATable);
  TdxTableInfo root(info.GetRootTable());
  // A damaged file can leave a nested table wider than its parent: a
  // paragraph of it outside the parent's rows is written as a paragraph.
  const int32_t index = AParagraph->Index();
  if (index < root.Table()->StartParagraphIndex() || index > root.Table()->EndParagraphIndex())
    return ExportParagraph(AParagraph);
  return ExportTable(root);
}

int32_t TdxDocumentModelExporter::ExportParagraph(TdxParagraph* AParagraph) {
  // Copied before the runs are exported: a hook may start another walk or otherwise change FPlace.
  const TParagraphPlace place = PlaceOf(AParagraph);
  // The runs are read one after the other, each an object of its own, and
  // each run's properties holder another: asking for both some runs ahead
  // keeps a large save from waiting for them one by one.
  const TdxTextRunCollection& runs = *FPieceTable->Runs();
  for (int32_t run = place.FirstRunIndex; run <= place.LastRunIndex; ++run) {
    runs.Prefetch(run + 16);
    if (run + 8 < runs.Count())
      if (const TdxTextRunBase* ahead = runs.GetItem(run + 8))
        ahead->PrefetchCharacterProperties();
    // Boundaries at the start of a run go out before it; those inside it are left to ExportRun.
    ExportBoundariesAt(run, 0);
    ExportRun(run);
  }
  return place.Index;
}

// Looks at the next pending boundary without moving the iterator. Gives -1 unless it lies strictly
// inside the run: in a run of 10 characters, offsets 1 to 9 count, while 0 and 10 do not.
int32_t TdxDocumentModelExporter::NextBoundaryOffsetInside(int32_t ARunIndex,
                                                           int32_t ARunLength) const {
  TdxVisitableDocumentIntervalBoundaryIterator* iterator = CurrentIterator();
  if (!iterator || iterator->IsDone())
    return -1;
  const TdxDocumentModelPosition position = iterator->Current()->Position();
  const int32_t offset = position.LogPosition() - position.RunStartLogPosition();
  return position.RunIndex() == ARunIndex && offset > 0 && offset < ARunLength ? offset : -1;
}

// A text run of 10 characters with boundaries at 3 and 7 comes out as parts (0, 3), (3, 4) and (7,
// 3), with the boundaries between them. Other runs, and text runs with nothing inside, go out
// whole through their own Export.
void TdxDocumentModelExporter::ExportRun(int32_t ARunIndex) {
  TdxTextRunBase* run = FPieceTable->Runs()->GetItem(ARunIndex);
  auto* textRun = dynamic_cast<TdxTextRun*>(run);
  int32_t boundary = textRun ? NextBoundaryOffsetInside(ARunIndex, run->Length()) : -1;
  if (boundary < 0) {
    run->Export(this);
    return;
  }
  // Boundaries inside the run come out between its parts. Each part is the
  // run itself with the part's characters: the model is never split, so
  // walking it costs nothing in reports, history or layout, and no part is
  // made for the walk either.
  int32_t from = 0;
  for (; boundary > 0; boundary = NextBoundaryOffsetInside(ARunIndex, run->Length())) {
    ExportRunPart(textRun, from, boundary - from);
    // Moves the iterator past all boundaries at this offset. The loop depends on it: the next
    // offset is then a later one, and two boundaries at one place make no empty part between them.
    ExportBoundariesAt(ARunIndex, boundary);
    from = boundary;
  }
  ExportRunPart(textRun, from, run->Length() - from);
}

void TdxDocumentModelExporter::ExportRunPart(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) {
  if (ShouldExportRun(ARun))
    ExportTextRun(ARun, AOffset, ALength);
}

// The service is told to reset while its pointer is still held. Clearing FLayoutAsked lets the
// next export look for the service again.
void TdxDocumentModelExporter::ForgetLayout() {
  if (FLayoutService)
    FLayoutService->ResetLayout();
  FLayoutService = nullptr;
  FLayout = nullptr;
  FLayoutAsked = false;
}

// The layout is calculated on first need and shared by the rest of the export, so a document
// without such runs never pays for it.
String TdxDocumentModelExporter::LayoutDependentText(TdxTextRun* ARun) const {
  if (!FLayoutAsked) {
    // Set before the lookup, so a missing service or layout is asked for once and not again for
    // each run.
    FLayoutAsked = true;
    FLayoutService = DocumentModel()->GetService<IdxDocumentLayoutService>();
    // A layout kept from before the last change could lack the run.
    if (FLayoutService) {
      FLayoutService->ResetLayout();
      FLayout = FLayoutService->CalculateDocumentLayout();
    }
  }
  if (!FLayout)
    return String();
  // The current piece table goes with the run index, since an index alone does not tell a header's
  // run from one in the body.
  return FLayoutService->GetLayoutDependentText(FLayout, FPieceTable, ARun->GetRunIndex());
}

String TdxDocumentModelExporter::TextRunText(TdxTextRun* ARun, int32_t AOffset,
                                             int32_t ALength) const {
  // The "#" a page number or count holds in the model means nothing to a
  // reader that does not lay the document out: the layout's text goes in.
  if (RunAs<TdxLayoutDependentTextRun>(ARun) && !RunAs<TdxFootNoteRunBase>(ARun))
    return LayoutDependentText(ARun);
  const TdxChunkedStringBuilder& buffer = *FPieceTable->TextBuffer();
  if (AOffset == 0 && ALength == ARun->Length())
    return ARun->GetPlainText(buffer);
  // Offsets in the run are turned into positions in the piece table's buffer: for a run starting
  // at 100, offset 3 and length 4 read characters 103 to 106.
  return buffer.ToString(ARun->StartIndex() + AOffset, ALength);
}

// Pushing 0 repeats the colour of the cell around a nested table, or 0 for an outer one. The
// returned index lets the caller continue after the table.
int32_t TdxDocumentModelExporter::ExportTable(TdxTableInfo& ATableInfo) {
  TdxTable* table = ATableInfo.Table();
  PushTableBackgroundColor(0);
  const auto& rows = table->Rows();
  for (int32_t i = 0; i < rows.Count(); ++i)
    ExportTableRow(rows[i], ATableInfo);
  PopTableBackgroundColor();
  return table->EndParagraphIndex();
}

void TdxDocumentModelExporter::ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) {
  const auto& cells = ARow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i)
    ExportTableCell(cells[i], ATableInfo);
}

// Returns the table directly inside ACell that starts at exactly this paragraph, or null. The
// first question about a piece table indexes all its nested tables at once, so the cell walk need
// not search the table collection for each paragraph.
TdxTable* TdxDocumentModelExporter::GetNestedTable(const TdxTableCell* ACell,
                                                   int32_t AParagraphIndex) {
  if (!FNestedTables)
    FNestedTables = std::make_unique<TNestedTables>();
  const TdxPieceTable* pieceTable = ACell->Table()->PieceTable();
  if (FNestedTables->Indexed.insert(pieceTable).second) {
    // Collects each list once, when it gets its first table. The pointers stay good while more
    // cells are added, because unordered_map does not move its elements when it grows.
    std::vector<std::vector<TdxTable*>*> filled;
    const TdxTableCollection* tables = pieceTable->Tables();
    for (int32_t i = 0; i < tables->Count(); ++i)
      if (TdxTable* table = (*tables)[i]; table->ParentCell() && table->Rows().Count() > 0) {
        std::vector<TdxTable*>& nested = FNestedTables->InCell[table->ParentCell()];
        if (nested.empty())
          filled.push_back(&nested);
        nested.push_back(table);
      }
    // The binary search below needs this order. Being stable, the sort keeps tables with the same
    // first paragraph in collection order, and the search finds the first of them.
    for (std::vector<TdxTable*>* nested : filled)
      std::stable_sort(nested->begin(), nested->end(),
                       [](const TdxTable* ALeft, const TdxTable* ARight) {
                         return ALeft->StartParagraphIndex() < ARight->StartParagraphIndex();
                       });
  }
  const auto found = FNestedTables->InCell.find(ACell);
  if (found == FNestedTables->InCell.end())
    return nullptr;
  const std::vector<TdxTable*>& nested = found->second;
  const auto table = std::lower_bound(nested.begin(), nested.end(), AParagraphIndex,
                                      [](const TdxTable* ATable, int32_t AIndex) {
                                        return ATable->StartParagraphIndex() < AIndex;
                                      });
  // The search gives the first table starting at or after the index. With tables starting at 5 and
  // 9, paragraph 6 leads to the one at 9, which the comparison turns down.
  return table != nested.end() && (*table)->StartParagraphIndex() == AParagraphIndex ? *table
                                                                                     : nullptr;
}

// In a cell of paragraphs 4 to 7 with a nested table over 5 and 6, paragraph 4 goes out, then the
// table, then 7. If 7 is empty and the writer asks for it, 7 is left out.
void TdxDocumentModelExporter::ExportTableCell(TdxTableCell* ACell, TdxTableInfo& ATableInfo) {
  PushTableBackgroundColor(ACell->Properties()->BackgroundColor());
  bool nestedTableExported = false;
  for (int32_t i = ACell->StartParagraphIndex(); i <= ACell->EndParagraphIndex(); ++i) {
    if (TdxTable* nested = GetNestedTable(ACell, i)) {
      TdxTableInfo child(nested, ATableInfo.NestedLevel() + 1);
      // Never steps back: a nested table that ends before i still uses up this paragraph, so the
      // loop comes to an end.
      i = std::max(i, ExportTable(child));
      nestedTableExported = true;
      continue;
    }
    auto paragraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(i));
    // Noted here since cells are not walked by the cursor of ExportParagraphs; ExportParagraph
    // then takes the run range from it.
    FPlace = {paragraph, i, paragraph->FirstRunIndex(), paragraph->LastRunIndex()};
    if (!(nestedTableExported && ShouldSkipEmptyParagraphAfterNestedTable() &&
          i == ACell->EndParagraphIndex() && paragraph->IsEmpty()))
      ExportParagraph(paragraph);
    // Only the paragraph right after a nested table may be left out, so any other paragraph clears
    // the flag.
    nestedTableExported = false;
  }
  PopTableBackgroundColor();
}

// Passes the paragraph to the counters of the current walk, which are kept from one call to the
// next, so the order of calls is the order of numbering.
String TdxDocumentModelExporter::GetNumberingListText(TdxParagraph* AParagraph) {
  const std::vector<int32_t> counters =
      GetPieceTableNumberingListCounters()->CalculateNextCounters(AParagraph);
  return AParagraph->GetNumberingListText(counters);
}

int32_t TdxDocumentModelExporter::GetTotalProgressCount() {
  int32_t result = 0;
  TdxSectionCollection* sections = DocumentModel()->Sections();
  for (int32_t i = 0; i < sections->Count(); ++i)
    result += GetSectionProgressCount(sections->GetItem(i));
  return result;
}

// The paragraph range is inclusive, hence the + 1: 10 to 14 counts 5. Header and footer paragraphs
// are added because their walks raise the same exported count.
int32_t TdxDocumentModelExporter::GetSectionProgressCount(TdxSection* ASection) {
  return ASection->LastParagraphIndex() - ASection->FirstParagraphIndex() + 1 +
         GetPieceTableParagraphCount(ASection->InnerFirstPageHeader()) +
         GetPieceTableParagraphCount(ASection->InnerOddPageHeader()) +
         GetPieceTableParagraphCount(ASection->InnerEvenPageHeader()) +
         GetPieceTableParagraphCount(ASection->InnerFirstPageFooter()) +
         GetPieceTableParagraphCount(ASection->InnerOddPageFooter()) +
         GetPieceTableParagraphCount(ASection->InnerEvenPageFooter());
}

int32_t
TdxDocumentModelExporter::GetPieceTableParagraphCount(TdxSectionHeaderFooterBase* AHeaderFooter) {
  // A header or footer the section does not have counts as 0.
  return AHeaderFooter ? PieceTableOf(AHeaderFooter)->Paragraphs()->Count() : 0;
}

} // namespace zendrel
