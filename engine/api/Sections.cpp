/*
 * Wraps one section of the document model as API objects for margins, page, columns, numbering and
 * paragraphs, plus access to its headers and footers. The wrappers keep no copy of the settings: a
 * getter reads the model section at the moment of the call and a setter writes to it, with lengths
 * converted between the document's units and whole model units on the way. The section and its
 * parts look at one shared validity flag, which is cleared when the collection is invalidated, so
 * a wrapper a caller still holds raises an error instead of reading a removed section. Changes
 * made of several steps run inside a model update. Header and footer editing is the exception in
 * form: the update is opened by one call and closed by another, and the caller must pair them.
 */
#include "engine/api/Sections.h"

#include <memory>
#include <vector>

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
#include "platform/core/StringUtils.h"

namespace zendrel {

// The flag is reached through a pointer that the section passes to its parts when it makes them,
// so marking the section invalid disables the parts as well. A method that touches the model
// section calls this before the first access, as the inner object may be gone by then.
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
// Expands to one getter and one setter for each margin in the list. The margin's own name is
// turned into a string and passed to the conversion, so a name in the list must match the accessor
// names of the model's margins.
ZENDREL_API_SECTION_MARGINS(ZENDREL_API_SECTION_MARGIN)
#undef ZENDREL_API_SECTION_MARGIN

// ---- Page -----------------------------------------------------------------------------

float TdxNativeSectionPage::GetActualWidth() {
  // The side as the model stores it, with the orientation not taken into account. Width and Height
  // check the flag before they come here.
  return FDocument->ModelUnitsToUnits(FPage->Width());
}

float TdxNativeSectionPage::GetActualHeight() {
  return FDocument->ModelUnitsToUnits(FPage->Height());
}

float TdxNativeSectionPage::Width() {
  CheckValid();
  // The model stores the sides already turned, while the API reports them as for upright paper. A
  // landscape page stored as 300 wide and 200 high therefore reads as Width 200 and Height 300,
  // the same as before it was turned.
  return FPage->Landscape() ? GetActualHeight() : GetActualWidth();
}

float TdxNativeSectionPage::Height() {
  CheckValid();
  return FPage->Landscape() ? GetActualWidth() : GetActualHeight();
}

void TdxNativeSectionPage::SetWidth(float AValue) {
  CheckValid();
  // Mirrors the getter, so a value written is read back from the same side: on a landscape page
  // Width goes to the model's height. Changing the choice here without changing it in Width would
  // make the two disagree.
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

// Runs a change of several page properties as one update. The page's own update closes on both
// paths, before the model's update scope is left, because the scope was opened first. Calls may
// nest: SetPaperKind reaches this again through SetWidth and SetHeight.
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
  // Compared after the conversion to whole model units, so a difference too small to survive it
  // changes nothing and the page keeps its named paper kind.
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
  // Both sides are read before either is written, or the second write would copy the first. A page
  // of 200 by 300 becomes 300 by 200 in the model. The sides are set directly on the model, not
  // through SetActualWidth, which would turn the paper kind into Custom.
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
    // Custom has no size of its own, so the page keeps its present sides and just the kind is
    // stored.
    if (AValue != TdxRichEditPaperKind::Custom) {
      const TSize size = FDocument->DocumentModel()->UnitConverter()->TwipsToModelUnits(
          TdxPaperSizeCalculator::CalculatePaperSize(AValue));
      // The size is converted back to document units because SetWidth and SetHeight expect them.
      // They also choose the side by orientation: a paper of 200 by 300 set on a landscape page
      // ends up as model width 300 and height 200.
      SetWidth(FDocument->ModelUnitsToUnits(size.cx));
      SetHeight(FDocument->ModelUnitsToUnits(size.cy));
    }
    // Must come last: the two setters above store Custom whenever they change a side, and this
    // overwrites it with the kind asked for.
    FPage->SetPaperKind(AValue);
  });
}

// ---- Columns --------------------------------------------------------------------------

int32_t TdxNativeSectionColumns::Count() {
  CheckValid();
  // With equal columns the model holds just a number; otherwise the number is the length of the
  // column list.
  if (FColumns->EqualWidthColumns())
    return FColumns->ColumnCount();
  return FColumns->GetColumns()->Count();
}

IntfPtr<IdxRichEditSectionColumnCollection> TdxNativeSectionColumns::GetColumns() {
  CheckValid();
  // The result is built anew on each call from plain widths and spacings. Changing it does not
  // touch the section until it is passed to SetColumns.
  if (FColumns->EqualWidthColumns())
    return CreateUniformColumns(FPage, FDocument->ModelUnitsToUnits(FColumns->Space()),
                                FColumns->ColumnCount());
  return GetNonUniformColumns();
}

IntfPtr<IdxRichEditSectionColumnCollection> TdxNativeSectionColumns::GetNonUniformColumns() {
  IntfPtr<TdxNativeSectionColumnCollection> result(new TdxNativeSectionColumnCollection());
  // The list is owned by this local so that it lives through the loop below; iterating over the
  // call's result directly could leave the loop with a destroyed list.
  const std::unique_ptr<TdxColumnInfoCollection> columns = FColumns->GetColumns();
  for (const TdxColumnInfo* column : *columns)
    result->Add(new TdxNativeSectionColumn(FDocument->ModelUnitsToUnitsF(column->Width()),
                                           FDocument->ModelUnitsToUnitsF(column->Space())));
  return IntfPtr<IdxRichEditSectionColumnCollection>(result.Get());
}

IntfPtr<IdxRichEditSectionColumnCollection>
TdxNativeSectionColumns::CreateUniformColumns(float AColumnWidth, float AColumnSpacing,
                                              int32_t AColumnCount) {
  IntfPtr<TdxNativeSectionColumnCollection> result(new TdxNativeSectionColumnCollection());
  for (int32_t i = 0; i < AColumnCount; ++i)
    result->Add(new TdxNativeSectionColumn(AColumnWidth, AColumnSpacing));
  return IntfPtr<IdxRichEditSectionColumnCollection>(result.Get());
}

IntfPtr<IdxRichEditSectionColumnCollection>
TdxNativeSectionColumns::CreateUniformColumns(const IntfPtr<IdxRichEditSectionPage>& APage,
                                              float AColumnSpacing, int32_t AColumnCount) {
  // A count of zero or less gives an empty collection. This is tested before the page, so no page
  // is needed in that case, and it keeps the division below from a zero divisor.
  if (AColumnCount <= 0)
    return CreateUniformColumns(0, AColumnSpacing, 0);
  if (!APage)
    RaiseInvalidArgumentObject(u"APage", nullptr);
  // N columns have N - 1 gaps between them. A page width of 600 with spacing 30 and 3 columns
  // gives (600 - 60) / 3 = 180 for each column. The sum is done in double and narrowed once at the
  // end.
  const double width =
      (double(APage->Width()) - double(AColumnSpacing) * (AColumnCount - 1)) / AColumnCount;
  return CreateUniformColumns(static_cast<float>(width), AColumnSpacing, AColumnCount);
}

bool TdxNativeSectionColumns::IsUniformColumns(IdxRichEditSectionColumnCollection* AColumns) {
  const int32_t count = AColumns->Count();
  if (count <= 0)
    return false;
  IntfPtr<IdxRichEditSectionColumn> first = AColumns->GetItem(0);
  const float width = first->Width();
  const float spacing = first->Spacing();
  // Starts at minus the last spacing because the loop adds a spacing behind every column, the last
  // included, where no gap follows. Three columns of 180 with spacing 30 give -30 + 3 * 210 = 600.
  double total = -double(AColumns->GetItem(count - 1)->Spacing());
  for (int32_t i = 0; i < count; ++i) {
    IntfPtr<IdxRichEditSectionColumn> column = AColumns->GetItem(i);
    if (column->Width() != width || column->Spacing() != spacing)
      return false;
    total += double(column->Width()) + column->Spacing();
  }
  // Equal columns are not enough: they must also fill the model's page width exactly. Otherwise
  // the caller stores them as a list, which keeps the widths given.
  return total == double(FPage->Width());
}

void TdxNativeSectionColumns::SetColumns(
    const IntfPtr<IdxRichEditSectionColumnCollection>& AColumns) {
  CheckValid();
  // No collection or an empty one leaves the section as it is, so the code below can rely on at
  // least one column.
  if (!AColumns || AColumns->Count() == 0)
    return;
  // The uniform form passes on just the spacing and the count; the width is not stored, as
  // GetColumns works it out again from the page.
  if (IsUniformColumns(AColumns.Get()))
    SetUniformColumns(AColumns->GetItem(0)->Spacing(), AColumns->Count());
  else
    SetNonUniformColumns(AColumns.Get());
}

// The values are checked before the section changes: a check of the model
// on the way would leave a half-changed section.
void TdxNativeSectionColumns::SetUniformColumns(float ASpacing, int32_t ACount) {
  const int32_t space = FDocument->UnitsToModelUnits(ASpacing, u"Spacing");
  if (ACount < 1 || ACount > MaxSectionColumnCount)
    RaiseInvalidArgumentInt(u"ColumnCount", ACount);
  // The sign is tested on the converted value, the one that is stored, while the error reports the
  // value the caller gave.
  if (space < 0)
    RaiseInvalidArgument(u"Spacing", FloatToStr(ASpacing));
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FColumns->BeginUpdate();
  try {
    FColumns->SetEqualWidthColumns(true);
    FColumns->SetColumnCount(ACount);
    FColumns->SetSpace(space);
  } catch (...) {
    FColumns->EndUpdate();
    throw;
  }
  FColumns->EndUpdate();
}

// The layout takes as many columns as the readers accept, none of them of
// a negative size; every value is checked before the section changes.
void TdxNativeSectionColumns::SetNonUniformColumns(IdxRichEditSectionColumnCollection* AColumns) {
  const int32_t count = AColumns->Count();
  // There is no lower bound to check here, because SetColumns has already returned on an empty
  // collection.
  if (count > MaxSectionColumnCount)
    RaiseInvalidArgumentInt(u"ColumnCount", count);
  // The columns stay owned here while the checks run, so an error on a later column frees those
  // already made and leaves the section untouched. Ownership is let go after the last check has
  // passed.
  std::vector<std::unique_ptr<TdxColumnInfo>> columns;
  for (int32_t i = 0; i < count; ++i) {
    IntfPtr<IdxRichEditSectionColumn> item = AColumns->GetItem(i);
    if (!item)
      RaiseInvalidArgumentObject(u"AColumns", nullptr);
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(FDocument->UnitsToModelUnits(item->Width(), u"Width"));
    column->SetSpace(FDocument->UnitsToModelUnits(item->Spacing(), u"Spacing"));
    if (column->Width() < 0)
      RaiseInvalidArgument(u"Width", FloatToStr(item->Width()));
    if (column->Space() < 0)
      RaiseInvalidArgument(u"Spacing", FloatToStr(item->Spacing()));
    columns.push_back(std::move(column));
  }
  // The model's list does not own its columns: they pass to the section.
  TdxColumnInfoCollection handed(false);
  for (std::unique_ptr<TdxColumnInfo>& column : columns)
    handed.Add(column.release());
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FColumns->BeginUpdate();
  try {
    // The section leaves equal-width mode together with taking the list, within one update, since
    // Count and GetColumns use the list just in that mode.
    FColumns->SetEqualWidthColumns(false);
    FColumns->SetColumns(handed);
  } catch (...) {
    FColumns->EndUpdate();
    throw;
  }
  FColumns->EndUpdate();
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
  // The distance is a length and so is converted; the step and the starting number are plain
  // counts and go to the model as they are.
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
  // With continued numbering a stored first page number above zero has no effect and reads as 0,
  // while a negative one is returned as stored. A stored 5 gives 5 when numbering restarts and 0
  // when it continues.
  if (!FPageNumbering->ContinueNumbering())
    return first;
  return first >= 0 ? 0 : first;
}

void TdxNativeSectionPageNumbering::SetStart(int32_t AValue) {
  CheckValid();
  // One value sets both model properties: a positive start restarts the numbering there, zero or
  // less continues it. SetStart(5) stores 5 and turns continuing off, so Start returns 5;
  // SetStart(0) stores 0 and turns it on, so Start returns 0.
  FPageNumbering->SetFirstPageNumber(AValue);
  FPageNumbering->SetContinueNumbering(AValue <= 0);
}

// ---- Paragraphs of a section ----------------------------------------------------------

int32_t TdxNativeSectionParagraphCollection::Count() {
  CheckValid();
  // Both indexes are inclusive, hence the + 1: paragraphs 4 to 6 count as 3. They are read from
  // the section on each call, so the number follows edits of the text.
  return FInnerSection->LastParagraphIndex() - FInnerSection->FirstParagraphIndex() + 1;
}

IntfPtr<IdxRichEditParagraph> TdxNativeSectionParagraphCollection::GetItem(int32_t AIndex) {
  CheckValid();
  if (AIndex < 0 || AIndex >= Count())
    RaiseInvalidArgument(u"Index", IntToStr(AIndex));
  // The caller's index counts from the section's first paragraph, the document's from its own. In
  // a section that starts at paragraph 4, item 2 is the document's paragraph 6.
  return FDocument->Paragraphs()->GetItem(AIndex + FInnerSection->FirstParagraphIndex());
}

IntfPtr<IdxRichEditParagraph>
TdxNativeSectionParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  CheckValid();
  IntfPtr<IdxRichEditParagraph> paragraph = FDocument->Paragraphs()->Get(APos);
  if (!paragraph)
    return nullptr;
  // The lookup runs over the whole document, so a position in another section finds a paragraph
  // too; the index test turns that into nil rather than an error.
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
    // A paragraph must lie wholly inside the range; one that merely overlaps it is left out. For a
    // range from 10 to 30, a paragraph from 10 to 20 is taken and one from 20 to 35 is not.
    if (own->Start()->LogPosition() >= start && own->End()->LogPosition() <= end)
      result->Add(paragraph.Get());
  }
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

// ---- The section ----------------------------------------------------------------------

TdxNativeSection::TdxNativeSection(TdxNativeDocument* ADocument, TdxSection* AInnerSection)
    : FDocument(ADocument), FInnerSection(AInnerSection) {
  // The parts are made once here and handed out by the getters from then on, so repeated calls
  // return the same objects. Each receives the section's validity flag.
  FParagraphs = IntfPtr<IdxRichEditReadOnlyParagraphCollection>(
      new TdxNativeSectionParagraphCollection(ADocument, AInnerSection, FIsValid));
  FMargins = IntfPtr<IdxRichEditSectionMargins>(
      new TdxNativeSectionMargins(ADocument, AInnerSection->Margins(), FIsValid));
  FPage = IntfPtr<IdxRichEditSectionPage>(
      new TdxNativeSectionPage(ADocument, AInnerSection->Page(), FIsValid));
  // Takes the page wrapper made just above, which the columns need to work out equal widths, so
  // FPage has to be set first.
  FColumns = IntfPtr<IdxRichEditSectionColumns>(
      new TdxNativeSectionColumns(ADocument, AInnerSection->Columns(), FPage, FIsValid));
  FLineNumbering = IntfPtr<IdxRichEditSectionLineNumbering>(
      new TdxNativeSectionLineNumbering(ADocument, AInnerSection->LineNumbering(), FIsValid));
  FPageNumbering = IntfPtr<IdxRichEditSectionPageNumbering>(
      new TdxNativeSectionPageNumbering(AInnerSection->PageNumbering(), FIsValid));
}

void TdxNativeSection::CheckValid() const {
  if (!*FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedSectionError));
}

IntfPtr<IdxRichEditSectionColumns> TdxNativeSection::Columns() {
  CheckValid();
  return FColumns;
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

// The settings that pass straight through to the model's general settings, by type and name. A new
// one needs a line here, a matching declaration in the class and accessors of the same name in the
// model.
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
    // A section without a header or footer of this type gets one, so the caller always has a text
    // to edit. It is added after the update was opened and so belongs to the same update as the
    // edits.
    if (!AItems->GetObjectCore(AType))
      AItems->Add(AType);
    auto* pieceTable = static_cast<TdxPieceTable*>(AItems->GetObjectCore(AType)->PieceTable());
    return IntfPtr<IdxRichEditSubDocument>(
        TdxNativeSubDocument::Create(pieceTable, FDocument->Server()).Get());
  } catch (...) {
    // On failure the caller receives no sub-document and will not call the matching end method, so
    // the update has to be closed here.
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
  // The sub-document passed in is not looked at: what matters is one end call for each successful
  // begin call, as both kinds of end call close an update of the same model.
  FDocument->DocumentModel()->EndUpdate();
  CheckValid();
}

void TdxNativeSection::EndUpdateFooter(const IntfPtr<IdxRichEditSubDocument>&) {
  FDocument->DocumentModel()->EndUpdate();
}

bool TdxNativeSection::HasHeader(TdxRichEditHeaderFooterType AType) {
  // Asks without creating anything, unlike BeginUpdateHeader, which adds a missing header.
  return FInnerSection->Headers()->GetObjectCore(AType) != nullptr;
}

bool TdxNativeSection::HasFooter(TdxRichEditHeaderFooterType AType) {
  return FInnerSection->Footers()->GetObjectCore(AType) != nullptr;
}

bool TdxNativeSection::IsLinked(TdxSectionHeadersFootersBase* AItems,
                                TdxRichEditHeaderFooterType AType, bool AToPrevious) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  // A header or footer that does not exist counts as not linked, and none is added for the
  // question.
  if (!AItems->GetObjectCore(AType))
    return false;
  return AToPrevious ? AItems->IsLinkedToPrevious(AType) : AItems->IsLinkedToNext(AType);
}

void TdxNativeSection::SetLinked(TdxSectionHeadersFootersBase* AItems,
                                 TdxRichEditHeaderFooterType AType, bool AToPrevious,
                                 bool ALinked) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  // A missing object is added even when the call is to unlink, since the link state below is read
  // from an existing one.
  if (!AItems->GetObjectCore(AType))
    AItems->Add(AType);
  const bool linked =
      AToPrevious ? AItems->IsLinkedToPrevious(AType) : AItems->IsLinkedToNext(AType);
  // Linking what is linked, or unlinking what is not, ends here, so the model's link methods run
  // just for a real change.
  if (linked == ALinked)
    return;
  if (AToPrevious)
    ALinked ? AItems->LinkToPrevious(AType) : AItems->UnlinkFromPrevious(AType);
  else
    ALinked ? AItems->LinkToNext(AType) : AItems->UnlinkFromNext(AType);
}

// Builds the query, link and unlink methods for one kind and one side. Header with Previous gives
// IsHeaderLinkedToPrevious, LinkHeaderToPrevious and UnlinkHeaderFromPrevious; the pasted s turns
// Header into the model's Headers. AToPrevious must agree with Side, as nothing else tells the
// helpers the direction.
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
  // Callers may still hold these sections, so each is marked before the collection lets go of it.
  // The cast relies on the collection holding nothing but TdxNativeSection objects.
  for (int32_t i = 0; i < Count(); ++i)
    static_cast<TdxNativeSection*>(GetItem(i).Get())->SetIsValid(false);
  // Last, because after it the sections can no longer be reached from here to be marked.
  Clear();
}

} // namespace zendrel
