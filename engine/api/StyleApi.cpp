/*
 * Puts the document API's style objects over the model's character, paragraph and table styles,
 * and the style collections over the model's collections. A call on a style object goes through
 * its validity check to the model style and acts there; a related style (parent, link, next) comes
 * back in a new wrapper. Style arguments take the opposite way: they are unwrapped to their model
 * style before anything is changed. The wrappers and the formatting objects they hand out share
 * one validity, taken from the document, so a load that frees the styles stops them together. A
 * style from CreateNew belongs to its wrapper until Add moves it into the model collection.
 */
#include "engine/api/StyleApi.h"

#include <utility>

#include "engine/api/NativeProperties.h"
#include "engine/api/SubDocument.h"
#include "engine/api/TableApi.h"
#include "engine/base/Messages.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableStyle.h"

namespace zendrel {

namespace {

// The model style behind an API style of the wrapper's class; nil for nil,
// the invalid-argument error for any other object.
template <class TWrapper, class I>
auto* InnerStyleOf(I* AStyle, StringView AName) {
  // Nil is a legal value for the setters that use this (no parent, no link, no next style), so it
  // passes through. The cast gives it the pointer type of InnerStyle(), because both returns must
  // deduce the same type.
  if (!AStyle)
    return static_cast<decltype(std::declval<TWrapper>().InnerStyle())>(nullptr);
  auto* style = NativeObjectOf<TWrapper>(AStyle);
  if (!style)
    RaiseInvalidArgument(AName, u"");
  // InnerStyle() checks the argument's own validity, so passing a style that a load has freed
  // raises here, before the receiving style is touched.
  return style->InnerStyle();
}

} // namespace

// ---- TdxNativeStyleObject -------------------------------------------------------------

namespace {

// A style's paragraph formatting, checked as the style is.
IntfPtr<IdxRichEditParagraphProperties>
CheckedParagraphProperties(TdxNativeDocument* ADocument, TdxParagraphProperties* AProperties,
                           TdxTabProperties* ATabs, const TdxNativeValidity& AValidity) {
  // The class pointer is kept for SetValidity, while the result takes its reference first, so the
  // object already has an owner when SetValidity runs.
  auto* properties = new TdxNativeStyleParagraphProperties(ADocument, AProperties, ATabs);
  IntfPtr<IdxRichEditParagraphProperties> result(properties);
  properties->SetValidity(AValidity);
  return result;
}

} // namespace

// AInnerStyle is the style to work on and AOwnedStyle says who frees it: nil for a style the model
// owns, otherwise the same style as AInnerStyle. FInnerStyle stays usable after ownership moves to
// the collection, since only the unique_ptr is emptied.
TdxNativeStyleObject::TdxNativeStyleObject(TdxNativeDocument* ADocument, TdxStyleBase* AInnerStyle,
                                           std::unique_ptr<TdxStyleBase> AOwnedStyle)
    : FDocument(ADocument), FInnerStyle(AInnerStyle), FOwnedStyle(std::move(AOwnedStyle)) {
  // This runs before the member initializers of the derived classes, which dereference AInnerStyle
  // to build their formatting objects, so nil ends in this error and not in a bad read there.
  if (!AInnerStyle)
    RaiseArgumentNil(u"AInnerStyle");
  // The flag is taken once, at construction: a wrapper follows the set of styles that was current
  // when it was made. Without a document FValidity keeps its default state.
  if (ADocument)
    FValidity =
        TdxNativeValidity(ADocument->StylesValidFlag(), sdxRichEditExceptionUseDeletedStyleError);
}

// A style from CreateNew that was never added is freed here with its wrapper; for any other style
// FOwnedStyle is nil and the model style stays.
TdxNativeStyleObject::~TdxNativeStyleObject() = default;

// Reads FInnerStyle directly, since InnerStyleBase() would raise after a load, and this question
// is to be answered with true instead. The validity test must stay first: once it fails,
// FInnerStyle points to freed memory and Deleted() must not be called.
bool TdxNativeStyleObject::IsDeletedCore() const {
  return !FValidity.IsValid() || FInnerStyle->Deleted();
}

String TdxNativeStyleObject::NameCore() const {
  return InnerStyleBase()->StyleName();
}

void TdxNativeStyleObject::SetNameCore(const String& AValue) {
  InnerStyleBase()->SetStyleName(AValue);
}

// Takes a model style, so the derived setters unwrap and check the kind with InnerStyleOf first.
// Nil is handed on as it is.
void TdxNativeStyleObject::SetParentCore(TdxStyleBase* AParent) {
  InnerStyleBase()->SetParent(AParent);
}

// ---- Character styles -------------------------------------------------------------------

TdxNativeCharacterStyle::TdxNativeCharacterStyle(TdxNativeDocument* ADocument,
                                                 TdxCharacterStyle* AInnerStyle,
                                                 std::unique_ptr<TdxStyleBase> AOwnedStyle)
    : TdxNativeStyleObject(ADocument, AInnerStyle, std::move(AOwnedStyle)),
      FCharacterProperties(TdxNativeProperties::GetNativeSimpleCharacterProperties(
          AInnerStyle->CharacterProperties(), Validity())) {}

// The cast holds because the constructor takes only a TdxCharacterStyle. Going through
// InnerStyleBase() keeps the validity check in front of each use.
TdxCharacterStyle* TdxNativeCharacterStyle::InnerStyle() const {
  return static_cast<TdxCharacterStyle*>(InnerStyleBase());
}

// The new wrapper gets no owned style, so dropping it leaves the linked model style alone. Compare
// model styles, not wrappers, to tell whether two results are the same style.
IntfPtr<IdxRichEditParagraphStyle> TdxNativeCharacterStyle::LinkedStyle() {
  TdxParagraphStyle* linked = InnerStyle()->LinkedStyle();
  return linked ? IntfPtr<IdxRichEditParagraphStyle>(new TdxNativeParagraphStyle(FDocument, linked))
                : nullptr;
}

IntfPtr<IdxRichEditCharacterStyle> TdxNativeCharacterStyle::Parent() {
  TdxCharacterStyle* parent = InnerStyle()->Parent();
  return parent ? IntfPtr<IdxRichEditCharacterStyle>(new TdxNativeCharacterStyle(FDocument, parent))
                : nullptr;
}

bool TdxNativeCharacterStyle::Primary() {
  return InnerStyleBase()->Primary();
}

void TdxNativeCharacterStyle::SetPrimary(bool AValue) {
  InnerStyleBase()->SetPrimary(AValue);
}

void TdxNativeCharacterStyle::SetParent(IdxRichEditCharacterStyle* AValue) {
  SetParentCore(InnerStyleOf<TdxNativeCharacterStyle>(AValue, u"AValue"));
}

// A link joins one paragraph and one character style and is kept by the model's link manager, not
// by this object. With P1 linked, setting P2 deletes the link to P1 and creates one to P2; setting
// nil only deletes; setting P1 again changes nothing.
void TdxNativeCharacterStyle::SetLinkedStyle(IdxRichEditParagraphStyle* AValue) {
  TdxParagraphStyle* paragraphStyle = InnerStyleOf<TdxNativeParagraphStyle>(AValue, u"AValue");
  if (paragraphStyle == InnerStyle()->LinkedStyle())
    return;
  TdxStyleLinkManager* links =
      StylesContainerOf(InnerStyleBase()->DocumentModel()).StyleLinkManager();
  // The old link goes before the new one is made, so this style is not in two links at once.
  if (InnerStyle()->HasLinkedStyle())
    links->DeleteLink(InnerStyle());
  // CreateLink takes the paragraph style first and the character style second, here as in the
  // paragraph style's setter, where the receiver is the first argument.
  if (paragraphStyle)
    links->CreateLink(paragraphStyle, InnerStyle());
}

// ---- Paragraph styles -------------------------------------------------------------------

TdxNativeParagraphStyle::TdxNativeParagraphStyle(TdxNativeDocument* ADocument,
                                                 TdxParagraphStyle* AInnerStyle,
                                                 std::unique_ptr<TdxStyleBase> AOwnedStyle)
    : TdxNativeStyleObject(ADocument, AInnerStyle, std::move(AOwnedStyle)),
      FParagraphProperties(CheckedParagraphProperties(ADocument, AInnerStyle->ParagraphProperties(),
                                                      AInnerStyle->Tabs(), Validity())),
      FCharacterProperties(TdxNativeProperties::GetNativeSimpleCharacterProperties(
          AInnerStyle->CharacterProperties(), Validity())) {}

TdxParagraphStyle* TdxNativeParagraphStyle::InnerStyle() const {
  return static_cast<TdxParagraphStyle*>(InnerStyleBase());
}

IntfPtr<IdxRichEditCharacterStyle> TdxNativeParagraphStyle::LinkedStyle() {
  TdxCharacterStyle* linked = InnerStyle()->LinkedStyle();
  return linked ? IntfPtr<IdxRichEditCharacterStyle>(new TdxNativeCharacterStyle(FDocument, linked))
                : nullptr;
}

// The mirror of the character style's setter: same early return, same delete before create, with
// this style as the paragraph side of the link.
void TdxNativeParagraphStyle::SetLinkedStyle(IdxRichEditCharacterStyle* AValue) {
  TdxCharacterStyle* characterStyle = InnerStyleOf<TdxNativeCharacterStyle>(AValue, u"AValue");
  if (characterStyle == InnerStyle()->LinkedStyle())
    return;
  TdxStyleLinkManager* links =
      StylesContainerOf(InnerStyleBase()->DocumentModel()).StyleLinkManager();
  if (InnerStyle()->HasLinkedStyle())
    links->DeleteLink(InnerStyle());
  if (characterStyle)
    links->CreateLink(InnerStyle(), characterStyle);
}

int32_t TdxNativeParagraphStyle::ListLevelIndex() {
  return InnerStyle()->GetOwnListLevelIndex();
}

// The model is reached through FDocument, so a document is required here. InnerStyle() is called
// inside the batch, so the error for a freed style is raised from within the update.
void TdxNativeParagraphStyle::SetListLevelIndex(int32_t AValue) {
  TdxDocumentModel* model = FDocument->DocumentModel();
  InBatchUpdate(*model, [&] { InnerStyle()->SetNumberingListLevelIndex(AValue); });
}

IntfPtr<IdxRichEditParagraphStyle> TdxNativeParagraphStyle::NextStyle() {
  TdxParagraphStyle* next = InnerStyle()->NextParagraphStyle();
  return next ? IntfPtr<IdxRichEditParagraphStyle>(new TdxNativeParagraphStyle(FDocument, next))
              : nullptr;
}

void TdxNativeParagraphStyle::SetNextStyle(IdxRichEditParagraphStyle* AValue) {
  InnerStyle()->SetNextParagraphStyle(InnerStyleOf<TdxNativeParagraphStyle>(AValue, u"AValue"));
}

int32_t TdxNativeParagraphStyle::NumberingListIndex() {
  return InnerStyle()->GetNumberingListIndex();
}

// The index is checked at once only for a live style that is in the document's collection. A style
// from CreateNew may take an index whose list does not exist yet; Add checks it later through
// ValidateStyleProperties.
void TdxNativeParagraphStyle::SetNumberingListIndex(int32_t AValue) {
  TdxDocumentModel* model = FDocument->DocumentModel();
  // IsDeletedCore() comes first because it does not raise. For a style freed by a load the check
  // is skipped and the error comes from InnerStyle() below.
  if (!IsDeletedCore() && model->ParagraphStyles()->IndexOf(InnerStyleBase()) >= 0)
    ValidateNumberingListIndex(AValue);
  InBatchUpdate(*model, [&] { InnerStyle()->SetNumberingListIndex(AValue); });
}

// Tests the upper end only. With 3 lists, 0 to 2 pass and 3 raises; with no lists 0 already
// raises; a negative index such as -1 passes.
void TdxNativeParagraphStyle::ValidateNumberingListIndex(int32_t AValue) const {
  if (AValue >= FDocument->DocumentModel()->NumberingLists()->Count())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionInvalidNumberingListIndex));
}

// Add calls this before it takes the owned style, so when it raises, the style is still with its
// wrapper, and Add can be repeated once the index is put right.
void TdxNativeParagraphStyle::ValidateStyleProperties() {
  ValidateNumberingListIndex(NumberingListIndex());
}

IntfPtr<IdxRichEditParagraphStyle> TdxNativeParagraphStyle::Parent() {
  TdxParagraphStyle* parent = InnerStyle()->Parent();
  return parent ? IntfPtr<IdxRichEditParagraphStyle>(new TdxNativeParagraphStyle(FDocument, parent))
                : nullptr;
}

bool TdxNativeParagraphStyle::Primary() {
  return InnerStyleBase()->Primary();
}

void TdxNativeParagraphStyle::SetPrimary(bool AValue) {
  InnerStyleBase()->SetPrimary(AValue);
}

void TdxNativeParagraphStyle::SetParent(IdxRichEditParagraphStyle* AValue) {
  SetParentCore(InnerStyleOf<TdxNativeParagraphStyle>(AValue, u"AValue"));
}

// ---- Table styles ---------------------------------------------------------------------

TdxNativeTableStyle::TdxNativeTableStyle(TdxNativeDocument* ADocument, TdxTableStyle* AInnerStyle,
                                         std::unique_ptr<TdxStyleBase> AOwnedStyle)
    : TdxNativeStyleObject(ADocument, AInnerStyle, std::move(AOwnedStyle)),
      FCharacterProperties(TdxNativeProperties::GetNativeSimpleCharacterProperties(
          AInnerStyle->CharacterProperties(), Validity())),
      FConditionalStyleProperties(new TdxNativeTableConditionalStyleProperties(this)),
      FParagraphProperties(CheckedParagraphProperties(ADocument, AInnerStyle->ParagraphProperties(),
                                                      AInnerStyle->Tabs(), Validity())),
      FTableCellProperties(new TdxNativeStyleTableCellProperties(
          ADocument, AInnerStyle->TableCellProperties(), Validity())),
      FTableProperties(new TdxNativeStyleTableProperties(ADocument, AInnerStyle->TableProperties(),
                                                         Validity())) {}

TdxTableStyle* TdxNativeTableStyle::InnerStyle() const {
  return static_cast<TdxTableStyle*>(InnerStyleBase());
}

IntfPtr<IdxRichEditTableStyle> TdxNativeTableStyle::Parent() {
  TdxTableStyle* parent = InnerStyle()->Parent();
  return parent ? IntfPtr<IdxRichEditTableStyle>(new TdxNativeTableStyle(FDocument, parent))
                : nullptr;
}

// A table style takes only another table style as its parent, or nil; InnerStyleOf turns down
// other objects.
void TdxNativeTableStyle::SetParent(IdxRichEditTableStyle* AValue) {
  SetParentCore(InnerStyleOf<TdxNativeTableStyle>(AValue, u"AValue"));
}

// ---- Conditional table styles ----------------------------------------------------------

TdxNativeTableConditionalStyle::TdxNativeTableConditionalStyle(
    TdxNativeDocument* ADocument, TdxTableConditionalStyle* AInnerStyle,
    TdxNativeValidity AValidity)
    : FDocument(ADocument), FInnerStyle(AInnerStyle), FValidity(std::move(AValidity)) {}

// InnerStyle() checks validity only when the object is first made. Later reads return the kept
// object even after a load, and that object then makes the check itself through the FValidity it
// was given.
IntfPtr<IdxRichEditCharacterPropertiesBase> TdxNativeTableConditionalStyle::CharacterProperties() {
  if (!FCharacterProperties)
    FCharacterProperties = TdxNativeProperties::GetNativeSimpleCharacterProperties(
        InnerStyle()->CharacterProperties(), FValidity);
  return FCharacterProperties;
}

// The tab list is passed along with the properties, so BeginUpdateTabs and EndUpdateTabs on the
// result work on this area's tabs.
IntfPtr<IdxRichEditParagraphProperties> TdxNativeTableConditionalStyle::ParagraphProperties() {
  if (!FParagraphProperties)
    FParagraphProperties = CheckedParagraphProperties(
        FDocument, InnerStyle()->ParagraphProperties(), InnerStyle()->Tabs(), FValidity);
  return FParagraphProperties;
}

IntfPtr<IdxRichEditTableCellPropertiesBase> TdxNativeTableConditionalStyle::TableCellProperties() {
  if (!FTableCellProperties)
    FTableCellProperties =
        IntfPtr<IdxRichEditTableCellPropertiesBase>(new TdxNativeStyleTableCellProperties(
            FDocument, InnerStyle()->TableCellProperties(), FValidity));
  return FTableCellProperties;
}

IntfPtr<IdxRichEditTablePropertiesBase> TdxNativeTableConditionalStyle::TableProperties() {
  if (!FTableProperties)
    FTableProperties = IntfPtr<IdxRichEditTablePropertiesBase>(
        new TdxNativeStyleTableProperties(FDocument, InnerStyle()->TableProperties(), FValidity));
  return FTableProperties;
}

// A plain lookup that makes nothing. FItems has 13 slots, so areas 0 to 12 are looked up and a
// value of 13 or more gives nil, where CreateConditionalStyle raises.
IntfPtr<IdxRichEditTableConditionalStyle> TdxNativeTableConditionalStyleProperties::Items(
    TdxRichEditConditionalTableStyleFormattingType AArea) {
  auto index = static_cast<size_t>(AArea);
  return index < std::size(FItems) ? FItems[index] : nullptr;
}

// Turns the plain back pointer into a counted reference for the caller. FOwner itself must stay
// uncounted: the owner holds this object, and two counted references would keep each other alive.
IntfPtr<IdxRichEditTableStyle> TdxNativeTableConditionalStyleProperties::Owner() {
  return IntfPtr<IdxRichEditTableStyle>(FOwner);
}

IntfPtr<IdxRichEditTableConditionalStyle>
TdxNativeTableConditionalStyleProperties::CreateConditionalStyle(
    TdxRichEditConditionalTableStyleFormattingType AArea) {
  auto index = static_cast<size_t>(AArea);
  if (index >= std::size(FItems))
    RaiseInvalidArgumentInt(u"AArea", static_cast<int32_t>(AArea));
  // Each area gets one wrapper, so a second call returns the same object, and Items finds it from
  // then on.
  if (!FItems[index]) {
    // FOwner->InnerStyle() raises for a freed table style before the slot is filled, so a failed
    // call leaves the area reading nil.
    TdxTableConditionalStyle* style =
        FOwner->InnerStyle()->ConditionalStyleProperties()->GetStyleSafe(AArea);
    // The area's style is given the table style's validity, as it is reached through that style
    // and must stop working with it.
    FItems[index] = IntfPtr<IdxRichEditTableConditionalStyle>(
        new TdxNativeTableConditionalStyle(FOwner->Document(), style, FOwner->Validity()));
  }
  return FItems[index];
}

// ---- A style's paragraph properties -----------------------------------------------------

TdxNativeStyleParagraphProperties::TdxNativeStyleParagraphProperties(
    TdxNativeSubDocument* ADocument, TdxParagraphProperties* AProperties, TdxTabProperties* ATabs)
    : TdxNativeSimpleParagraphProperties(ADocument, AProperties), FTabs(ATabs) {}

// The flag is unnamed because it has no effect here. The result is built from the list read at
// this moment; EndUpdateTabs is the call that writes a list back to the style.
IntfPtr<IdxRichEditTabInfoCollection> TdxNativeStyleParagraphProperties::BeginUpdateTabs(bool) {
  // Must come before FTabs is used: it is a plain pointer into the style, which a load frees.
  FValidity.Check();
  std::unique_ptr<TdxTabFormattingInfo> tabs = FTabs ? FTabs->GetTabs() : nullptr;
  return tabs ? TdxNativeProperties::CreateTabInfoCollection(FDocument, *tabs) : nullptr;
}

void TdxNativeStyleParagraphProperties::EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) {
  FValidity.Check();
  // Nil leaves the tabs as they are, so a nil from BeginUpdateTabs can be passed straight back.
  if (!ATabs || !FTabs)
    return;
  FTabs->SetTabs(*TdxNativeProperties::CreateModelTabInfoCollection(FDocument, ATabs));
}

// ---- Collections ------------------------------------------------------------------------

IntfPtr<IdxRichEditCharacterStyle>
TdxNativeCharacterStyleCollection::CreateNativeStyle(TdxStyleBase* AStyle,
                                                     std::unique_ptr<TdxStyleBase> AOwned) {
  // The cast relies on the callers in the base class: AStyle comes either from
  // GetInnerCollection() or from CreateInnerStyle(), and both give this kind here. The three
  // overrides of a collection must therefore agree on the kind.
  return IntfPtr<IdxRichEditCharacterStyle>(new TdxNativeCharacterStyle(
      FDocument, static_cast<TdxCharacterStyle*>(AStyle), std::move(AOwned)));
}

// Asked from the model on each call, so no pointer to the model's collection is kept in this
// object.
TdxStyleCollectionBase* TdxNativeCharacterStyleCollection::GetInnerCollection() {
  return FDocument->DocumentModel()->CharacterStyles();
}

// The nil is the parent. The style knows its model but is not in the model's collection; CreateNew
// gives it to the wrapper, which frees it if Add never comes.
std::unique_ptr<TdxStyleBase> TdxNativeCharacterStyleCollection::CreateInnerStyle() {
  return std::make_unique<TdxCharacterStyle>(FDocument->DocumentModel(), nullptr);
}

IntfPtr<IdxRichEditParagraphStyle>
TdxNativeParagraphStyleCollection::CreateNativeStyle(TdxStyleBase* AStyle,
                                                     std::unique_ptr<TdxStyleBase> AOwned) {
  return IntfPtr<IdxRichEditParagraphStyle>(new TdxNativeParagraphStyle(
      FDocument, static_cast<TdxParagraphStyle*>(AStyle), std::move(AOwned)));
}

TdxStyleCollectionBase* TdxNativeParagraphStyleCollection::GetInnerCollection() {
  return FDocument->DocumentModel()->ParagraphStyles();
}

std::unique_ptr<TdxStyleBase> TdxNativeParagraphStyleCollection::CreateInnerStyle() {
  return std::make_unique<TdxParagraphStyle>(FDocument->DocumentModel(), nullptr);
}

// Add calls this only for a style not yet in the collection, and before ownership moves, so
// raising here leaves the collection unchanged. Only paragraph styles have such a check; the other
// two collections use the empty one of the base class.
void TdxNativeParagraphStyleCollection::ValidateStyleProperties(IdxRichEditParagraphStyle* AStyle) {
  if (auto* style = NativeObjectOf<TdxNativeParagraphStyle>(AStyle))
    style->ValidateStyleProperties();
}

IntfPtr<IdxRichEditTableStyle>
TdxNativeTableStyleCollection::CreateNativeStyle(TdxStyleBase* AStyle,
                                                 std::unique_ptr<TdxStyleBase> AOwned) {
  // AOwned is nil when the style was read from the collection; from CreateNew it is AStyle itself,
  // which the new wrapper then owns.
  return IntfPtr<IdxRichEditTableStyle>(
      new TdxNativeTableStyle(FDocument, static_cast<TdxTableStyle*>(AStyle), std::move(AOwned)));
}

TdxStyleCollectionBase* TdxNativeTableStyleCollection::GetInnerCollection() {
  return FDocument->DocumentModel()->TableStyles();
}

std::unique_ptr<TdxStyleBase> TdxNativeTableStyleCollection::CreateInnerStyle() {
  return std::make_unique<TdxTableStyle>(FDocument->DocumentModel(), nullptr);
}

} // namespace zendrel
