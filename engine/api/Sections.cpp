#include "engine/api/Sections.h"

#include "engine/api/ApiObject.h"
#include "engine/api/Paragraphs.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

void TdxNativeSectionPart::CheckValid() const {
  if (!*FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedSectionError));
}

// ---- Margins --------------------------------------------------------------------------

#define ZENDREL_API_SECTION_MARGIN(Name)                                                           \
  float TdxNativeSectionMargins::Name() {                                                          \
    CheckValid();                                                                                  \
    return FDocument->ModelUnitsToUnits(FMargins->Name());                                         \
  }                                                                                                \
  void TdxNativeSectionMargins::Set##Name(float AValue) {                                          \
    CheckValid();                                                                                  \
    FMargins->Set##Name(FDocument->UnitsToModelUnits(AValue, u"" #Name));                          \
  }
ZENDREL_API_SECTION_MARGINS(ZENDREL_API_SECTION_MARGIN)
#undef ZENDREL_API_SECTION_MARGIN

// ---- Page -----------------------------------------------------------------------------

float TdxNativeSectionPage::GetActualWidth() {
  return FDocument->ModelUnitsToUnits(FPage->Width());
}

float TdxNativeSectionPage::GetActualHeight() {
  return FDocument->ModelUnitsToUnits(FPage->Height());
}

float TdxNativeSectionPage::Width() {
  CheckValid();
  return FPage->Landscape() ? GetActualHeight() : GetActualWidth();
}

float TdxNativeSectionPage::Height() {
  CheckValid();
  return FPage->Landscape() ? GetActualWidth() : GetActualHeight();
}

void TdxNativeSectionPage::SetWidth(float AValue) {
  CheckValid();
  if (FPage->Landscape())
    SetActualHeight(AValue);
  else
    SetActualWidth(AValue);
}

void TdxNativeSectionPage::SetHeight(float AValue) {
  CheckValid();
  if (FPage->Landscape())
    SetActualWidth(AValue);
  else
    SetActualHeight(AValue);
}

template <class TChange>
void TdxNativeSectionPage::ChangeProperty(TChange AChange) {
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FPage->BeginUpdate();
  try {
    AChange();
  } catch (...) {
    FPage->EndUpdate();
    throw;
  }
  FPage->EndUpdate();
}

// A changed side is no longer the size of a named paper.
void TdxNativeSectionPage::SetActualWidth(float AValue) {
  const int32_t value = FDocument->UnitsToModelUnits(AValue, u"Width");
  if (value == FPage->Width())
    return;
  ChangeProperty([&] {
    FPage->SetWidth(value);
    FPage->SetPaperKind(TdxRichEditPaperKind::Custom);
  });
}

void TdxNativeSectionPage::SetActualHeight(float AValue) {
  const int32_t value = FDocument->UnitsToModelUnits(AValue, u"Height");
  if (value == FPage->Height())
    return;
  ChangeProperty([&] {
    FPage->SetHeight(value);
    FPage->SetPaperKind(TdxRichEditPaperKind::Custom);
  });
}

bool TdxNativeSectionPage::Landscape() {
  CheckValid();
  return FPage->Landscape();
}

void TdxNativeSectionPage::SetLandscape(bool AValue) {
  CheckValid();
  if (AValue == FPage->Landscape())
    return;
  ChangeProperty([&] {
    const int32_t width = FPage->Width();
    const int32_t height = FPage->Height();
    FPage->SetLandscape(AValue);
    FPage->SetWidth(height);
    FPage->SetHeight(width);
  });
}

TdxRichEditPaperKind TdxNativeSectionPage::PaperKind() {
  CheckValid();
  return FPage->PaperKind();
}

void TdxNativeSectionPage::SetPaperKind(TdxRichEditPaperKind AValue) {
  CheckValid();
  if (AValue == FPage->PaperKind())
    return;
  ChangeProperty([&] {
    if (AValue != TdxRichEditPaperKind::Custom) {
      const TSize size = FDocument->DocumentModel()->UnitConverter()->TwipsToModelUnits(
          TdxPaperSizeCalculator::CalculatePaperSize(AValue));
      SetWidth(FDocument->ModelUnitsToUnits(size.cx));
      SetHeight(FDocument->ModelUnitsToUnits(size.cy));
    }
    FPage->SetPaperKind(AValue);
  });
}

// ---- Line and page numbering ----------------------------------------------------------

int32_t TdxNativeSectionLineNumbering::CountBy() {
  CheckValid();
  return FLineNumbering->Step();
}

void TdxNativeSectionLineNumbering::SetCountBy(int32_t AValue) {
  CheckValid();
  FLineNumbering->SetStep(AValue);
}

float TdxNativeSectionLineNumbering::Distance() {
  CheckValid();
  return FDocument->ModelUnitsToUnits(FLineNumbering->Distance());
}

void TdxNativeSectionLineNumbering::SetDistance(float AValue) {
  CheckValid();
  FLineNumbering->SetDistance(FDocument->UnitsToModelUnits(AValue, u"Distance"));
}

TdxRichEditLineNumberingRestart TdxNativeSectionLineNumbering::RestartType() {
  CheckValid();
  return FLineNumbering->NumberingRestartType();
}

void TdxNativeSectionLineNumbering::SetRestartType(TdxRichEditLineNumberingRestart AValue) {
  CheckValid();
  FLineNumbering->SetNumberingRestartType(AValue);
}

int32_t TdxNativeSectionLineNumbering::Start() {
  CheckValid();
  return FLineNumbering->StartingLineNumber();
}

void TdxNativeSectionLineNumbering::SetStart(int32_t AValue) {
  CheckValid();
  FLineNumbering->SetStartingLineNumber(AValue);
}

bool TdxNativeSectionPageNumbering::ContinueNumbering() {
  CheckValid();
  return FPageNumbering->ContinueNumbering();
}

void TdxNativeSectionPageNumbering::SetContinueNumbering(bool AValue) {
  CheckValid();
  FPageNumbering->SetContinueNumbering(AValue);
}

int32_t TdxNativeSectionPageNumbering::FirstPageNumber() {
  CheckValid();
  return FPageNumbering->FirstPageNumber();
}

void TdxNativeSectionPageNumbering::SetFirstPageNumber(int32_t AValue) {
  CheckValid();
  FPageNumbering->SetFirstPageNumber(AValue);
}

TdxRichEditNumberingFormat TdxNativeSectionPageNumbering::NumberingFormat() {
  CheckValid();
  return FPageNumbering->NumberingFormat();
}

void TdxNativeSectionPageNumbering::SetNumberingFormat(TdxRichEditNumberingFormat AValue) {
  CheckValid();
  FPageNumbering->SetNumberingFormat(AValue);
}

int32_t TdxNativeSectionPageNumbering::Start() {
  CheckValid();
  const int32_t first = FPageNumbering->FirstPageNumber();
  if (!FPageNumbering->ContinueNumbering())
    return first;
  return first >= 0 ? 0 : first;
}

void TdxNativeSectionPageNumbering::SetStart(int32_t AValue) {
  CheckValid();
  FPageNumbering->SetFirstPageNumber(AValue);
  FPageNumbering->SetContinueNumbering(AValue <= 0);
}

// ---- Paragraphs of a section ----------------------------------------------------------

int32_t TdxNativeSectionParagraphCollection::Count() {
  CheckValid();
  return FInnerSection->LastParagraphIndex() - FInnerSection->FirstParagraphIndex() + 1;
}

IntfPtr<IdxRichEditParagraph> TdxNativeSectionParagraphCollection::GetItem(int32_t AIndex) {
  CheckValid();
  if (AIndex < 0 || AIndex >= Count())
    RaiseInvalidArgument(u"Index", IntToStr(AIndex));
  return FDocument->Paragraphs()->GetItem(AIndex + FInnerSection->FirstParagraphIndex());
}

IntfPtr<IdxRichEditParagraph>
TdxNativeSectionParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  CheckValid();
  IntfPtr<IdxRichEditParagraph> paragraph = FDocument->Paragraphs()->Get(APos);
  if (!paragraph)
    return nullptr;
  const int32_t index = paragraph->Index();
  if (index < FInnerSection->FirstParagraphIndex() || index > FInnerSection->LastParagraphIndex())
    return nullptr;
  return paragraph;
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeSectionParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  CheckValid();
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  const int32_t start = range->NormalizedStart()->LogPosition();
  const int32_t end = range->NormalizedEnd()->LogPosition();
  IntfPtr<IdxRichEditParagraphCollection> all = FDocument->Paragraphs();
  IntfPtr<TdxNativeReadOnlyParagraphCollection> result(new TdxNativeReadOnlyParagraphCollection());
  for (int32_t i = 0; i < all->Count(); ++i) {
    IntfPtr<IdxRichEditParagraph> paragraph = all->GetItem(i);
    IntfPtr<IdxRichEditDocumentRange> own = paragraph->Range();
    if (own->Start()->LogPosition() >= start && own->End()->LogPosition() <= end)
      result->Add(paragraph.Get());
  }
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

// ---- The section ----------------------------------------------------------------------

TdxNativeSection::TdxNativeSection(TdxNativeDocument* ADocument, TdxSection* AInnerSection)
    : FDocument(ADocument), FInnerSection(AInnerSection) {
  FParagraphs = IntfPtr<IdxRichEditReadOnlyParagraphCollection>(
      new TdxNativeSectionParagraphCollection(ADocument, AInnerSection, FIsValid));
  FMargins = IntfPtr<IdxRichEditSectionMargins>(
      new TdxNativeSectionMargins(ADocument, AInnerSection->Margins(), FIsValid));
  FPage = IntfPtr<IdxRichEditSectionPage>(
      new TdxNativeSectionPage(ADocument, AInnerSection->Page(), FIsValid));
  FLineNumbering = IntfPtr<IdxRichEditSectionLineNumbering>(
      new TdxNativeSectionLineNumbering(ADocument, AInnerSection->LineNumbering(), FIsValid));
  FPageNumbering = IntfPtr<IdxRichEditSectionPageNumbering>(
      new TdxNativeSectionPageNumbering(AInnerSection->PageNumbering(), FIsValid));
}

void TdxNativeSection::CheckValid() const {
  if (!*FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedSectionError));
}

IntfPtr<IdxRichEditSectionLineNumbering> TdxNativeSection::LineNumbering() {
  CheckValid();
  return FLineNumbering;
}

IntfPtr<IdxRichEditSectionMargins> TdxNativeSection::Margins() {
  CheckValid();
  return FMargins;
}

IntfPtr<IdxRichEditSectionPage> TdxNativeSection::Page() {
  CheckValid();
  return FPage;
}

IntfPtr<IdxRichEditSectionPageNumbering> TdxNativeSection::PageNumbering() {
  CheckValid();
  return FPageNumbering;
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection> TdxNativeSection::Paragraphs() {
  CheckValid();
  return FParagraphs;
}

#define ZENDREL_API_SECTION_SETTINGS(X)                                                            \
  X(bool, DifferentFirstPage)                                                                      \
  X(int32_t, FirstPagePaperSource)                                                                 \
  X(int32_t, OtherPagePaperSource)                                                                 \
  X(TdxRichEditSectionStartType, StartType)
#define ZENDREL_API_SECTION_SETTING(Type, Name)                                                    \
  Type TdxNativeSection::Name() {                                                                  \
    CheckValid();                                                                                  \
    return FInnerSection->GeneralSettings()->Name();                                               \
  }                                                                                                \
  void TdxNativeSection::Set##Name(Type AValue) {                                                  \
    CheckValid();                                                                                  \
    FInnerSection->GeneralSettings()->Set##Name(AValue);                                           \
  }
ZENDREL_API_SECTION_SETTINGS(ZENDREL_API_SECTION_SETTING)
#undef ZENDREL_API_SECTION_SETTING
#undef ZENDREL_API_SECTION_SETTINGS

// The model update opened here stays open until the matching EndUpdate
// call, so the edits through the sub-document form one update.
IntfPtr<IdxRichEditSubDocument> TdxNativeSection::BeginUpdate(TdxSectionHeadersFootersBase* AItems,
                                                              TdxRichEditHeaderFooterType AType) {
  CheckValid();
  TdxDocumentModel* model = FDocument->DocumentModel();
  model->BeginUpdate();
  try {
    if (!AItems->GetObjectCore(AType))
      AItems->Add(AType);
    auto* pieceTable = static_cast<TdxPieceTable*>(AItems->GetObjectCore(AType)->PieceTable());
    return IntfPtr<IdxRichEditSubDocument>(
        TdxNativeSubDocument::Create(pieceTable, FDocument->Server()).Get());
  } catch (...) {
    model->EndUpdate();
    throw;
  }
}

IntfPtr<IdxRichEditSubDocument>
TdxNativeSection::BeginUpdateHeader(TdxRichEditHeaderFooterType AType) {
  return BeginUpdate(FInnerSection->Headers(), AType);
}

IntfPtr<IdxRichEditSubDocument>
TdxNativeSection::BeginUpdateFooter(TdxRichEditHeaderFooterType AType) {
  return BeginUpdate(FInnerSection->Footers(), AType);
}

// Closes the update before it reports a removed section: the caller's
// update never stays open.
void TdxNativeSection::EndUpdateHeader(const IntfPtr<IdxRichEditSubDocument>&) {
  FDocument->DocumentModel()->EndUpdate();
  CheckValid();
}

void TdxNativeSection::EndUpdateFooter(const IntfPtr<IdxRichEditSubDocument>&) {
  FDocument->DocumentModel()->EndUpdate();
}

bool TdxNativeSection::HasHeader(TdxRichEditHeaderFooterType AType) {
  return FInnerSection->Headers()->GetObjectCore(AType) != nullptr;
}

bool TdxNativeSection::HasFooter(TdxRichEditHeaderFooterType AType) {
  return FInnerSection->Footers()->GetObjectCore(AType) != nullptr;
}

bool TdxNativeSection::IsLinked(TdxSectionHeadersFootersBase* AItems,
                                TdxRichEditHeaderFooterType AType, bool AToPrevious) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  if (!AItems->GetObjectCore(AType))
    return false;
  return AToPrevious ? AItems->IsLinkedToPrevious(AType) : AItems->IsLinkedToNext(AType);
}

void TdxNativeSection::SetLinked(TdxSectionHeadersFootersBase* AItems,
                                 TdxRichEditHeaderFooterType AType, bool AToPrevious,
                                 bool ALinked) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  if (!AItems->GetObjectCore(AType))
    AItems->Add(AType);
  const bool linked =
      AToPrevious ? AItems->IsLinkedToPrevious(AType) : AItems->IsLinkedToNext(AType);
  if (linked == ALinked)
    return;
  if (AToPrevious)
    ALinked ? AItems->LinkToPrevious(AType) : AItems->UnlinkFromPrevious(AType);
  else
    ALinked ? AItems->LinkToNext(AType) : AItems->UnlinkFromNext(AType);
}

#define ZENDREL_API_SECTION_LINK(Kind, Side, AToPrevious)                                          \
  bool TdxNativeSection::Is##Kind##LinkedTo##Side(TdxRichEditHeaderFooterType AType) {             \
    return IsLinked(FInnerSection->Kind##s(), AType, AToPrevious);                                 \
  }                                                                                                \
  void TdxNativeSection::Link##Kind##To##Side(TdxRichEditHeaderFooterType AType) {                 \
    SetLinked(FInnerSection->Kind##s(), AType, AToPrevious, true);                                 \
  }                                                                                                \
  void TdxNativeSection::Unlink##Kind##From##Side(TdxRichEditHeaderFooterType AType) {             \
    SetLinked(FInnerSection->Kind##s(), AType, AToPrevious, false);                                \
  }
ZENDREL_API_SECTION_LINKS(ZENDREL_API_SECTION_LINK)
#undef ZENDREL_API_SECTION_LINK

void TdxNativeSectionCollection::Invalidate() {
  for (int32_t i = 0; i < Count(); ++i)
    static_cast<TdxNativeSection*>(GetItem(i).Get())->SetIsValid(false);
  Clear();
}

} // namespace zendrel
