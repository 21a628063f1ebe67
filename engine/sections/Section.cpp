/*
 * Implements a section of the main text: its page, margin, column, numbering and note settings,
 * its headers and footers, and its place among its neighbours. Eight property holders carry the
 * settings, and when one needs the text range it affects, OnObtainAffectedRange answers with the
 * section's runs. Headers and footers sit in two containers whose events are attached separately
 * from those of the holders. TdxSectionProperties is a detached snapshot of page size, margins and
 * columns that can be changed freely and then written to a section with CopyToSection.
 */
#include "engine/sections/Section.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"

namespace zendrel {

using THF = TdxRichEditHeaderFooterType;

TdxSection::TdxSection(TdxCustomDocumentModel* ADocumentModel) : TdxSimpleSection(ADocumentModel) {
  // Checked once here so that FullModel can use a plain static_cast. A null model fails the test
  // too.
  if (!dynamic_cast<TdxDocumentModel*>(ADocumentModel))
    RaiseInternalError();
  FMargins = std::make_unique<TdxSectionMargins>(ADocumentModel);
  FColumns = std::make_unique<TdxSectionColumns>(ADocumentModel);
  FPage = std::make_unique<TdxSectionPage>(ADocumentModel);
  FGeneralSettings = std::make_unique<TdxSectionGeneralSettings>(ADocumentModel);
  FPageNumbering = std::make_unique<TdxSectionPageNumbering>(ADocumentModel);
  FLineNumbering = std::make_unique<TdxSectionLineNumbering>(ADocumentModel);
  FFootNote = std::make_unique<TdxSectionFootNote>(ADocumentModel);
  FEndNote = std::make_unique<TdxSectionFootNote>(ADocumentModel);
  // Footnotes and endnotes share one class and one cache, so the endnote holder has to be pointed
  // at its own default entry. This happens before the holders' events are subscribed.
  FEndNote->SetIndexInitial(TdxFootNoteInfoCache::DefaultEndNoteItemIndex());
  FHeaders = std::make_unique<TdxSectionHeaders>(this);
  FFooters = std::make_unique<TdxSectionFooters>(this);
  // Covers just the eight property holders. Header and footer events need a separate call to
  // SubscribeHeadersFootersEvents.
  SubscribeInnerObjectsEvents();
}

// The destructor body runs before the members are destroyed, so the containers and holders still
// exist while their handlers are removed.
TdxSection::~TdxSection() {
  UnsubscribeHeadersFootersEvents();
  UnsubscribeInnerObjectsEvents();
}

TdxDocumentModel* TdxSection::FullModel() const {
  return static_cast<TdxDocumentModel*>(DocumentModel());
}

void TdxSection::CopyFrom(const TdxCustomSection* ASection) {
  // Null and any section of another class are rejected before anything is changed.
  auto source = dynamic_cast<const TdxSection*>(ASection);
  if (!source)
    RaiseInvalidArgumentObject(u"ASection", nullptr);
  CopyFromCore(source);
  FHeaders->CopyFrom(*source->Headers());
  FFooters->CopyFrom(*source->Footers());
  TdxSimpleSection::CopyFrom(ASection);
}

// Copies the settings without headers, footers or the base part, which CopyFrom adds. A new
// property holder has to be added here and also in the constructor, Reset and both inner
// subscription methods, which go through the same eight.
void TdxSection::CopyFromCore(const TdxSection* ASection) {
  FMargins->CopyFrom(ASection->Margins()->Info());
  FColumns->CopyFrom(ASection->Columns()->Info());
  FPage->CopyFrom(ASection->Page()->Info());
  FGeneralSettings->CopyFrom(ASection->GeneralSettings()->Info());
  FPageNumbering->CopyFrom(ASection->PageNumbering()->Info());
  FLineNumbering->CopyFrom(ASection->LineNumbering()->Info());
  FFootNote->CopyFrom(ASection->FootNote()->Info());
  FEndNote->CopyFrom(ASection->EndNote()->Info());
}

// Resets settings only; headers, footers and the paragraph range stay as they are.
void TdxSection::Reset() {
  TdxDocumentCache& cache = DocumentCacheOf(DocumentModel());
  FPage->CopyFrom(cache.PageInfoCache()->DefaultItem());
  FMargins->CopyFrom(cache.MarginsInfoCache()->DefaultItem());
  FPageNumbering->CopyFrom(cache.PageNumberingInfoCache()->DefaultItem());
  FGeneralSettings->CopyFrom(cache.GeneralSectionInfoCache()->DefaultItem());
  FLineNumbering->CopyFrom(cache.LineNumberingInfoCache()->DefaultItem());
  FColumns->CopyFrom(cache.ColumnsInfoCache()->DefaultItem());
  // Both note kinds live in one cache, so each default is fetched by its own index instead of
  // through DefaultItem().
  FFootNote->CopyFrom(
      cache.FootNoteInfoCache()->GetItem(TdxFootNoteInfoCache::DefaultFootNoteItemIndex()));
  FEndNote->CopyFrom(
      cache.FootNoteInfoCache()->GetItem(TdxFootNoteInfoCache::DefaultEndNoteItemIndex()));
}

// The stored count holds only for equal widths; otherwise the explicit column list decides. With a
// stored count of 3 and a list of 2 columns, the result is 3 when widths are equal and 2 when they
// are not.
int32_t TdxSection::GetActualColumnsCount() const {
  if (FColumns->EqualWidthColumns())
    return FColumns->ColumnCount();
  return FColumns->Info()->Columns()->Count();
}

bool TdxSection::IsHidden() const {
  // A section with no paragraphs, its last index below its first, counts as hidden.
  if (LastParagraphIndex() < FirstParagraphIndex())
    return true;
  TdxSimplePieceTable* pieceTable = FullModel()->MainPieceTable();
  // Both ends are included, and the first visible paragraph settles the answer.
  for (int32_t i = FirstParagraphIndex(); i <= LastParagraphIndex(); ++i)
    if (!pieceTable->Paragraphs()->GetItem(i)->IsHidden())
      return false;
  return true;
}

// Looks at all six slots whatever the page settings say, so text in an even-page header counts
// even while EvenPageHeader() gives the odd one. Empty slots are skipped.
bool TdxSection::HasNonEmptyHeadersOrFooters() const {
  for (TdxSectionHeadersFootersBase* container :
       {static_cast<TdxSectionHeadersFootersBase*>(FHeaders.get()),
        static_cast<TdxSectionHeadersFootersBase*>(FFooters.get())})
    for (THF type : {THF::First, THF::Odd, THF::Even})
      if (TdxSectionHeaderFooterBase* object = container->GetObjectCore(type))
        if (!object->PieceTable()->IsEmpty())
          return true;
  return false;
}

// Goes through the headers first, then the footers, each in the order first, odd, even. Each
// object's piece table adds to AResult itself.
void TdxSection::AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                                bool AIncludeUnreferenced) const {
  for (TdxSectionHeadersFootersBase* container :
       {static_cast<TdxSectionHeadersFootersBase*>(FHeaders.get()),
        static_cast<TdxSectionHeadersFootersBase*>(FFooters.get())})
    for (THF type : {THF::First, THF::Odd, THF::Even})
      if (TdxSectionHeaderFooterBase* object = container->GetObjectCore(type))
        object->PieceTable()->AddPieceTables(AResult, AIncludeUnreferenced);
}

// Gives -1 when the model has no section list. The position is looked up on each call rather than
// stored, so it cannot go stale when sections move.
int32_t TdxSection::IndexInModel() const {
  TdxSectionCollection* sections = FullModel()->Sections();
  return sections ? sections->IndexOf(this) : -1;
}

TdxSection* TdxSection::Previous() const {
  int32_t index = IndexInModel();
  // The one test covers both the first section (0) and a section outside the list (-1).
  return index > 0 ? FullModel()->Sections()->GetItem(index - 1) : nullptr;
}

TdxSection* TdxSection::Next() const {
  int32_t index = IndexInModel();
  TdxSectionCollection* sections = FullModel()->Sections();
  // The index test must stay first: when the model has no section list the index is -1, and
  // sections is then not dereferenced. In a list of 3, index 1 gives section 2 and index 2 gives
  // null.
  return index >= 0 && index + 1 < sections->Count() ? sections->GetItem(index + 1) : nullptr;
}

// The Inner getters read the slot directly and ignore the page settings; the getters without that
// prefix further down apply them.
TdxSectionHeader* TdxSection::InnerFirstPageHeader() const {
  return FHeaders->GetObject(THF::First);
}
TdxSectionHeader* TdxSection::InnerOddPageHeader() const {
  return FHeaders->GetObject(THF::Odd);
}
TdxSectionHeader* TdxSection::InnerEvenPageHeader() const {
  return FHeaders->GetObject(THF::Even);
}
TdxSectionFooter* TdxSection::InnerFirstPageFooter() const {
  return FFooters->GetObject(THF::First);
}
TdxSectionFooter* TdxSection::InnerOddPageFooter() const {
  return FFooters->GetObject(THF::Odd);
}
TdxSectionFooter* TdxSection::InnerEvenPageFooter() const {
  return FFooters->GetObject(THF::Even);
}

namespace {

// Missing document settings count as the option being off.
bool DifferentOddAndEvenPages(TdxDocumentModel* AModel) {
  TdxDocumentSettings* settings = AModel->DocumentSettings();
  return settings && settings->DifferentOddAndEvenPages();
}

} // namespace

// Null when the section has no separate first page, even if the slot holds an object. There is no
// fallback to the odd header here, so callers must handle null.
TdxSectionHeader* TdxSection::FirstPageHeader() const {
  return FGeneralSettings->DifferentFirstPage() ? InnerFirstPageHeader() : nullptr;
}

// With the option off, even pages share the odd header, and an object left in the even slot is not
// shown through this getter.
TdxSectionHeader* TdxSection::EvenPageHeader() const {
  return DifferentOddAndEvenPages(FullModel()) ? InnerEvenPageHeader() : OddPageHeader();
}

TdxSectionFooter* TdxSection::FirstPageFooter() const {
  return FGeneralSettings->DifferentFirstPage() ? InnerFirstPageFooter() : nullptr;
}

TdxSectionFooter* TdxSection::EvenPageFooter() const {
  return DifferentOddAndEvenPages(FullModel()) ? InnerEvenPageFooter() : OddPageFooter();
}

// Pairs the two by slot: an even header gives the even footer. Page settings are not consulted,
// and AHeader must not be null.
TdxSectionFooter* TdxSection::GetCorrespondingFooter(TdxSectionHeader* AHeader) const {
  return FFooters->GetObject(AHeader->Type());
}

TdxSectionHeader* TdxSection::GetCorrespondingHeader(TdxSectionFooter* AFooter) const {
  return FHeaders->GetObject(AFooter->Type());
}

void TdxSection::SubscribeInnerObjectsEvents() {
  FMargins->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FColumns->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FPage->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FGeneralSettings->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FPageNumbering->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FLineNumbering->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FFootNote->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
  FEndNote->OnObtainAffectedRange().Add(this, &TdxSection::OnObtainAffectedRange);
}

// Each Remove must name the same object and method as its Add above, so the two lists have to stay
// in step.
void TdxSection::UnsubscribeInnerObjectsEvents() {
  FMargins->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FColumns->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FPage->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FGeneralSettings->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FPageNumbering->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FLineNumbering->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FFootNote->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
  FEndNote->OnObtainAffectedRange().Remove(this, &TdxSection::OnObtainAffectedRange);
}

void TdxSection::SubscribeHeadersFootersEvents() {
  FHeaders->AttachObjectEvents();
  FFooters->AttachObjectEvents();
}

void TdxSection::UnsubscribeHeadersFootersEvents() {
  FHeaders->DetachObjectEvents();
  FFooters->DetachObjectEvents();
}

// Lets a holder that knows nothing about paragraphs learn which main-text runs its change touches.
// If paragraphs 4..6 hold runs 9..20, the range becomes 9..20.
void TdxSection::OnObtainAffectedRange(void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  // A section not yet tied to paragraphs leaves the arguments as they came.
  if (FirstParagraphIndex() < 0)
    return;
  TdxParagraphBaseCollection* paragraphs = FullModel()->MainPieceTable()->Paragraphs();
  AArgs.SetStart(paragraphs->GetItemBase(FirstParagraphIndex())->FirstRunIndex());
  AArgs.SetEnd(paragraphs->GetItemBase(LastParagraphIndex())->LastRunIndex());
}

// ---- TdxSectionProperties --------------------------------------------------------

TdxSectionProperties::TdxSectionProperties(TdxSection* ASection)
    : PageWidth(ASection->Page()->Width()), PageHeight(ASection->Page()->Height()),
      LeftMargin(ASection->Margins()->Left()), RightMargin(ASection->Margins()->Right()),
      TopMargin(ASection->Margins()->Top()), BottomMargin(ASection->Margins()->Bottom()),
      EqualWidthColumns(ASection->Columns()->EqualWidthColumns()), Section(ASection),
      Space(ASection->Columns()->Space()) {
  // Fills ColumnCount and ColumnInfoCollection, the two fields missing from the initializer list.
  CopyColumnsFrom(ASection);
}

TdxSectionProperties::TdxSectionProperties(const TdxSectionProperties& ASectionProperties)
    : PageWidth(ASectionProperties.PageWidth), PageHeight(ASectionProperties.PageHeight),
      LeftMargin(ASectionProperties.LeftMargin), RightMargin(ASectionProperties.RightMargin),
      TopMargin(ASectionProperties.TopMargin), BottomMargin(ASectionProperties.BottomMargin),
      EqualWidthColumns(ASectionProperties.EqualWidthColumns),
      ColumnCount(ASectionProperties.ColumnCount), Section(ASectionProperties.Section),
      Space(ASectionProperties.Space) {
  // A ruler drag builds each step on the last one's snapshot, so the
  // columns come from the snapshot too, not from the section.
  ColumnInfoCollection = std::make_unique<TdxColumnInfoCollection>(true);
  // Each column is cloned, so changing a width in one snapshot leaves the other untouched.
  for (TdxColumnInfo* column : *ASectionProperties.ColumnInfoCollection)
    ColumnInfoCollection->Add(CloneOf(column));
}

TdxSectionProperties::~TdxSectionProperties() = default;

void TdxSectionProperties::CopyColumnsFrom(TdxSection* ASection) {
  ColumnInfoCollection = std::make_unique<TdxColumnInfoCollection>(true);
  // The local variable keeps the collection returned by GetColumns alive for the whole loop; the
  // clones outlast it.
  std::unique_ptr<TdxColumnInfoCollection> columns = ASection->Columns()->GetColumns();
  for (TdxColumnInfo* column : *columns)
    ColumnInfoCollection->Add(CloneOf(column));
  ColumnCount = ASection->Columns()->ColumnCount();
}

// Writes to the section passed in, which need not be the one in the Section field. The snapshot
// itself is unchanged and can be applied again.
void TdxSectionProperties::CopyToSection(TdxSection* ASection) const {
  TdxSectionMargins* margins = ASection->Margins();
  margins->SetLeft(LeftMargin);
  margins->SetRight(RightMargin);
  margins->SetTop(TopMargin);
  margins->SetBottom(BottomMargin);
  TdxSectionColumns* columns = ASection->Columns();
  // The four column settings depend on each other, so they are set as one update: count, list and
  // equal-width flag change together.
  columns->BeginUpdate();
  try {
    TdxColumnInfoCollection clones(false);
    for (TdxColumnInfo* column : *ColumnInfoCollection)
      clones.Add(CloneOf(column).release());
    columns->SetColumns(clones);
    columns->SetColumnCount(ColumnCount);
    columns->SetEqualWidthColumns(EqualWidthColumns);
    columns->SetSpace(Space);
  } catch (...) {
    // Closes the update on failure too, then passes the exception on; page size is not written in
    // that case.
    columns->CancelUpdate();
    throw;
  }
  columns->EndUpdate();
  ASection->Page()->SetWidth(PageWidth);
  ASection->Page()->SetHeight(PageHeight);
}

} // namespace zendrel
