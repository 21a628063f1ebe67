/*
 * Works out which header or footer a step back or forward leads to, creates it if the page lacks
 * it, and makes it active. The go-to command picks a calculator by direction and by the kind being
 * edited, runs it and reads the jump it stored. The calculator finds the edited type in the
 * section's type order, looks for the neighbouring type on the pages of that section, and moves to
 * the next section over at either end of the order. Page pointers belong to the current layout, so
 * activation goes by page index. The nearest-page command uses the same page walks but compares
 * objects instead of types.
 */
#include "engine/commands/HeaderFooterNavigationCommands.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using THeaderFooterType = TdxRichEditHeaderFooterType;

namespace {

// The caller holds the layout still.
TdxSectionHeaderFooterBase* HeaderFooterShownOnPage(TdxPage* APage, TdxHeaderFooterKind AKind) {
  // The page's area comes first and may be missing; null means that the page shows no header or
  // footer of this kind.
  if (AKind == TdxHeaderFooterKind::Header)
    return APage->Header() ? APage->Header()->Header() : nullptr;
  return APage->Footer() ? APage->Footer()->Footer() : nullptr;
}

} // namespace

// ---- TdxPrevNextHeaderFooterInfoCalculator ----

TdxPage* TdxPrevNextHeaderFooterInfoCalculator::PageAt(int32_t AIndex) const {
  // Suspended so that the count and the page come from the same layout. An index out of range,
  // such as -1 or Count(), gives null, which the page walks take as their end.
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  TdxPageCollection* pages = ActiveView()->DocumentLayout()->Pages();
  return AIndex >= 0 && AIndex < pages->Count() ? pages->GetItem(AIndex) : nullptr;
}

int32_t TdxPrevNextHeaderFooterInfoCalculator::PageCount() const {
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  return ActiveView()->DocumentLayout()->Pages()->Count();
}

void TdxPrevNextHeaderFooterInfoCalculator::ExecuteCore() {
  TdxDocumentLayoutPosition* position = CaretPositionAtPageAreaOf(ActiveView());
  TdxSectionHeaderFooterBase* current = EditedHeaderFooter(ActivePieceTable());
  // Leaving here stores no info, and ExecuteCommands treats a null info as nowhere to go.
  if (!position || !current)
    return;
  FNextHeaderFooterInfo = std::make_unique<TdxNextHeaderFooterInfo>(
      CalculateNextHeaderFooterInfo(current, position->Page()));
}

void TdxPrevNextHeaderFooterInfoCalculator::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
  // This step can only narrow the state: what the capability has disabled stays disabled.
  if (AState->Enabled())
    AState->SetEnabled(IsEditingHeaderFooterInPrintLayout(*this));
}

TdxHeaderFooterTypeList
TdxPrevNextHeaderFooterInfoCalculator::GetHeaderFooterTypes(TdxSection* ASection) const {
  const bool firstPage = ASection->GeneralSettings()->DifferentFirstPage();
  const bool oddAndEven = DocumentModel()->DocumentSettings()->DifferentOddAndEvenPages();
  // In a section numbered from 1 the first page shows First, page 2 Even and page 3 Odd, so Even
  // precedes Odd here. Without a separate first page, page 1 is Odd and the order turns round.
  if (firstPage && oddAndEven)
    return {THeaderFooterType::First, THeaderFooterType::Even, THeaderFooterType::Odd};
  if (firstPage)
    return {THeaderFooterType::First, THeaderFooterType::Odd};
  if (oddAndEven)
    return {THeaderFooterType::Odd, THeaderFooterType::Even};
  // The list has at least one entry in each case; NewHeaderFooterType indexes it without checking.
  return {THeaderFooterType::Odd};
}

TdxNextHeaderFooterInfo TdxPrevNextHeaderFooterInfoCalculator::CalculateNextHeaderFooterInfo(
    TdxSectionHeaderFooterBase* AHeaderFooter, TdxPage* APage) {
  const TdxHeaderFooterTypeList types = GetHeaderFooterTypes(SectionOfPage(APage));
  // Stays -1 when the section's order lacks the edited type. The backward calculator then counts
  // it as a boundary, while the forward one goes on to types[0].
  int32_t index = -1;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == AHeaderFooter->Type())
      index = static_cast<int32_t>(i);
  // With First, Even, Odd and Even being edited, the index is 1: back leads to First, forward to
  // Odd. With Odd the index is 2, and forward, 2 + 1 >= 3, leaves the section.
  if (IsBoundary(index, static_cast<int32_t>(types.size())))
    return FindInAdjacentSection(AHeaderFooter, APage);
  return FindInSection(AHeaderFooter, APage, AdjacentType(types, index));
}

TdxNextHeaderFooterInfo
TdxPrevNextHeaderFooterInfoCalculator::FindInSection(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                     TdxPage* APage, THeaderFooterType AType) {
  TdxPage* page = GetAdjacentPage(APage);
  if (!page)
    return TdxNextHeaderFooterInfo::CreateNoJump();
  TdxSection* section = SectionOfPage(APage);
  // The section has no further page in this direction, so AType has no place in it. A one-page
  // section showing First has no page for Even, and the step goes on to the neighbour.
  if (SectionOfPage(page) != section)
    return FindInAdjacentSection(AHeaderFooter, APage);
  TdxSectionHeaderFooterBase* shown = HeaderFooterOfPage(page);
  // The adjacent page shows nothing yet, so the wanted type is to be created for it.
  if (!shown)
    return TdxNextHeaderFooterInfo::CreateJumpToNonExisting(page, section, AType);
  // Bounded by the pages of the section: each step moves one page on.
  for (;;) {
    if (shown->Type() == AType)
      return TdxNextHeaderFooterInfo::CreateJumpToExisting(shown, page, SectionOfPage(page));
    TdxPage* next = GetAdjacentPage(page);
    // The walk has reached the section's edge without meeting AType; the last page looked at
    // becomes the place to create it.
    if (!next || SectionOfPage(next) != SectionOfPage(page))
      return TdxNextHeaderFooterInfo::CreateJumpToNonExisting(page, SectionOfPage(page), AType);
    page = next;
    shown = HeaderFooterOfPage(page);
    if (!shown)
      return TdxNextHeaderFooterInfo::CreateNoJump();
  }
}

// Decides the jump once a walk has entered another section: whatever the page already shows wins,
// and a type is chosen only for a page that shows nothing.
TdxNextHeaderFooterInfo
TdxPrevNextHeaderFooterInfoCalculator::CalculateInfoForPage(TdxPage* APage) {
  TdxSection* section = SectionOfPage(APage);
  if (TdxSectionHeaderFooterBase* shown = HeaderFooterOfPage(APage))
    return TdxNextHeaderFooterInfo::CreateJumpToExisting(shown, APage, section);
  return TdxNextHeaderFooterInfo::CreateJumpToNonExisting(
      APage, section, NewHeaderFooterType(APage, GetHeaderFooterTypes(section)));
}

// A page can hold areas of several sections. If it starts in section 2 and ends in section 3, its
// header belongs to 2 and its footer to 3. Null when the page has no areas.
TdxSection* TdxPrevNextHeaderFooterInfoCalculator::SectionOfPage(TdxPage* APage) const {
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  TdxPageArea* area =
      FKind == TdxHeaderFooterKind::Header ? APage->Areas()->First() : APage->Areas()->Last();
  return area ? area->Section() : nullptr;
}

TdxSectionHeaderFooterBase*
TdxPrevNextHeaderFooterInfoCalculator::HeaderFooterOfPage(TdxPage* APage) const {
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  return HeaderFooterShownOnPage(APage, FKind);
}

TdxSectionHeaderFooterBase*
TdxPrevNextHeaderFooterInfoCalculator::CreateNewHeaderFooter(const TdxNextHeaderFooterInfo& AInfo) {
  std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase> insert =
      MakeInsertPageHeaderFooterCoreCommand(Control(), FKind, AInfo.Type());
  TdxDocumentModel* model = DocumentModel();
  TdxSectionHeaderFooterBase* created;
  {
    // The inner block closes the update before the visible area is formatted, so that formatting
    // sees the finished insertion.
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    // The section is looked up before the insertion starts, while the info's page still belongs to
    // the current layout.
    created = insert->InsertHeaderFooter(SectionOfPage(AInfo.Page()));
  }
  ActiveView()->EnforceFormattingCompleteForVisibleArea();
  return created;
}

// Compares the objects and not their types, since two sections can each have an Odd header.
TdxNextHeaderFooterInfo
TdxPrevNextHeaderFooterInfoCalculator::CalculateNextPageHeaderFooterInfoForHeaderFooter(
    TdxSectionHeaderFooterBase* AExpected, TdxPage* APage) {
  // Bounded by the page count: each step moves one page on.
  for (TdxPage* page = GetAdjacentPage(APage); page; page = GetAdjacentPage(page))
    if (HeaderFooterOfPage(page) == AExpected)
      return TdxNextHeaderFooterInfo::CreateJumpToExisting(AExpected, page, SectionOfPage(page));
  return TdxNextHeaderFooterInfo::CreateNoJump();
}

// ---- Directions ----

TdxPage* TdxPrevHeaderFooterInfoCalculator::GetAdjacentPage(TdxPage* APage) {
  // Page 0 has no page before it; null ends the walk.
  return APage->PageIndex() <= 0 ? nullptr : PageAt(APage->PageIndex() - 1);
}

TdxNextHeaderFooterInfo
TdxPrevHeaderFooterInfoCalculator::FindInAdjacentSection(TdxSectionHeaderFooterBase*,
                                                         TdxPage* APage) {
  TdxSection* section = SectionOfPage(APage);
  if (!section || !section->Previous())
    return TdxNextHeaderFooterInfo::CreateNoJump();
  // Walking back, the first page with a different section is the last page before this section,
  // which is where a backward step enters.
  for (int32_t i = APage->PageIndex() - 1; i >= 0; --i) {
    TdxPage* page = PageAt(i);
    if (page && SectionOfPage(page) != section)
      return CalculateInfoForPage(page);
  }
  return TdxNextHeaderFooterInfo::CreateNoJump();
}

THeaderFooterType
TdxPrevHeaderFooterInfoCalculator::NewHeaderFooterType(TdxPage* APage,
                                                       const TdxHeaderFooterTypeList& ATypes) {
  // A section is taken to end on the last type of its order once it has
  // as many pages as types.
  TdxSection* section = SectionOfPage(APage);
  // Counts APage itself, then the pages of its section before it, up to the number of types. With
  // First, Even, Odd, a section's second page gives k = 2 and Even; its fifth page stops at k = 3
  // and gives Odd.
  size_t k = 1;
  for (int32_t i = APage->PageIndex() - 1; i >= 0 && k < ATypes.size(); --i) {
    TdxPage* page = PageAt(i);
    if (!page || SectionOfPage(page) != section)
      break;
    ++k;
  }
  return ATypes[k - 1];
}

TdxPage* TdxNextHeaderFooterInfoCalculator::GetAdjacentPage(TdxPage* APage) {
  // The following page may not be laid out yet, and PageAt would then report it as missing. This
  // has to come before PageAt, which suspends formatting.
  ActiveView()->EnsureFormattingCompleteForPreferredPage(APage->PageIndex() + 1);
  return PageAt(APage->PageIndex() + 1);
}

TdxNextHeaderFooterInfo
TdxNextHeaderFooterInfoCalculator::FindInAdjacentSection(TdxSectionHeaderFooterBase*,
                                                         TdxPage* APage) {
  TdxSection* section = SectionOfPage(APage);
  if (!section || !section->Next())
    return TdxNextHeaderFooterInfo::CreateNoJump();
  for (TdxPage* page = GetAdjacentPage(APage); page; page = GetAdjacentPage(page))
    if (SectionOfPage(page) != section)
      return CalculateInfoForPage(page);
  // Reached when a following section exists but no later page belongs to it, for example when it
  // shares the document's last page and the header's section is the one above it.
  return TdxNextHeaderFooterInfo::CreateNoJump();
}

// ---- Show Previous / Show Next ----

void TdxGoToPrevNextPageHeaderFooterCommand::ExecuteCommands(IdxCommandUIState*) {
  TdxSectionHeaderFooterBase* current = EditedHeaderFooter(ActivePieceTable());
  if (!current)
    return;
  // The calculator owns the info read below, so it has to live until the target is found.
  std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator> calculator = CreateCalculator(
      current->IsHeader() ? TdxHeaderFooterKind::Header : TdxHeaderFooterKind::Footer);
  calculator->Execute();
  const TdxNextHeaderFooterInfo* info = calculator->NextHeaderFooterInfo();
  // Passes both kinds of jump; CanGo below tells the existing target from the one to create.
  if (!info || !info->CanGoOrCreate())
    return;
  // Creating a header/footer lays the pages out anew: the info's page is
  // gone afterwards, its index stays.
  const int32_t pageIndex = info->Page()->PageIndex();
  TdxSection* section = info->Section();
  TdxSectionHeaderFooterBase* target =
      info->CanGo() ? info->HeaderFooter() : calculator->CreateNewHeaderFooter(*info);
  if (target)
    MakeHeaderFooterActiveAt(target, pageIndex, section);
}

void TdxGoToPrevNextPageHeaderFooterCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxHeaderFooterRelatedMultiCommandBase::UpdateUIState(AState);
  // Comes after the inherited update so that nothing there can enable the command again inside a
  // comment.
  if (ActivePieceTable()->IsComment())
    AState->SetEnabled(false);
}

std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator>
TdxGoToPreviousPageHeaderFooterCommand::CreateCalculator(TdxHeaderFooterKind AKind) {
  if (AKind == TdxHeaderFooterKind::Header)
    return std::make_unique<TdxPrevHeaderInfoCalculator>(Control());
  return std::make_unique<TdxPrevFooterInfoCalculator>(Control());
}

std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator>
TdxGoToNextPageHeaderFooterCommand::CreateCalculator(TdxHeaderFooterKind AKind) {
  if (AKind == TdxHeaderFooterKind::Header)
    return std::make_unique<TdxNextHeaderInfoCalculator>(Control());
  return std::make_unique<TdxNextFooterInfoCalculator>(Control());
}

// ---- Make nearest header/footer active ----

void TdxMakeNearestHeaderFooterActiveCommand::Activate(TdxSection* ASection, int32_t APageIndex) {
  // One header can be shown on many pages, so the provider carries the section and page index
  // along with the piece table.
  TdxMakeHeaderFooterActiveCommand(
      Control(), std::make_shared<TdxExplicitPieceTableProvider>(
                     static_cast<TdxPieceTable*>(FTargetTable->PieceTable()), ASection, APageIndex))
      .Execute();
}

void TdxMakeNearestHeaderFooterActiveCommand::ExecuteCore() {
  TdxDocumentLayoutPosition* position = CaretPositionAtPageAreaOf(ActiveView());
  if (!position || !FTargetTable)
    return;
  TdxPage* page = position->Page();
  TdxSection* caretSection = position->PageArea()->Section();
  const bool header = FKind == TdxHeaderFooterKind::Header;
  TdxSectionHeaderFooterBase* shown;
  {
    // The guard covers this read alone; it is released before Activate runs.
    TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
    shown = HeaderFooterShownOnPage(page, FKind);
  }
  // The caret's page is checked here because the calculators begin with the page next to it.
  if (shown == FTargetTable) {
    Activate(caretSection, page->PageIndex());
    return;
  }
  std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator> calculators[2];
  if (header) {
    calculators[0] = std::make_unique<TdxPrevHeaderInfoCalculator>(Control());
    calculators[1] = std::make_unique<TdxNextHeaderInfoCalculator>(Control());
  } else {
    calculators[0] = std::make_unique<TdxPrevFooterInfoCalculator>(Control());
    calculators[1] = std::make_unique<TdxNextFooterInfoCalculator>(Control());
  }
  // Pages before the caret are searched first; the following pages are searched only if none of
  // those shows the target.
  for (const auto& calculator : calculators) {
    // Called directly, without Execute: the answer is returned by value and the calculator's
    // stored info stays null.
    const TdxNextHeaderFooterInfo info =
        calculator->CalculateNextPageHeaderFooterInfoForHeaderFooter(FTargetTable, page);
    if (info.CanGo()) {
      Activate(info.Section(), info.Page()->PageIndex());
      return;
    }
  }
}

void TdxMakeNearestHeaderFooterActiveCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
  // Unlike the stepping commands, this one does not require that a header or footer is being
  // edited, only the print layout view.
  if (AState->Enabled())
    AState->SetEnabled(ActiveViewType() == TdxRichEditViewType::PrintLayout);
}

} // namespace zendrel
