#include "engine/formatting/ParagraphStyle.h"

#include <algorithm>

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/StyleHistoryItems.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// The TOC style of a level, among the live or the deleted styles; letter
// case of A to Z ignored.
int32_t FindTocStyle(const TdxParagraphStyleCollection& AStyles, int32_t ALevel, bool ADeleted) {
  const String name = Format(u"TOC %d", {ALevel});
  auto upper = [](Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c; };
  for (int32_t i = 0; i < AStyles.Count(); ++i) {
    const TdxStyleBase* style = AStyles.GetItem(i);
    const String& styleName = style->StyleName();
    if (style->Deleted() == ADeleted && styleName.size() == name.size() &&
        std::equal(name.begin(), name.end(), styleName.begin(),
                   [&](Char a, Char b) { return upper(a) == upper(b); }))
      return i;
  }
  return -1;
}

// The target collection's style at AIndex, re-added first when it is marked
// deleted: a copy must not hand out a style that raises on the next read.
template <class TCollection>
void ReviveStyle(TCollection* ACollection, int32_t AIndex) {
  if (ACollection->GetItem(AIndex)->Deleted())
    ACollection->Add(ACollection->GetItem(AIndex));
}

} // namespace

// ---- TdxParagraphPropertiesBasedStyle ---------------------------------------------

TdxParagraphPropertiesBasedStyle::TdxParagraphPropertiesBasedStyle(
    TdxCustomDocumentModel* ADocumentModel, TdxParagraphPropertiesBasedStyle* AParent,
    const String& AStyleName)
    : TdxStyleBase(ADocumentModel, AParent, AStyleName),
      FContainer(&StylesContainerOf(ADocumentModel)),
      FParagraphProperties(std::make_unique<TdxParagraphProperties>(this)),
      FTabs(std::make_unique<TdxTabProperties>(this)) {}

TdxParagraphPropertiesBasedStyle::~TdxParagraphPropertiesBasedStyle() = default;

void TdxParagraphPropertiesBasedStyle::SetFrameProperties(
    std::unique_ptr<TdxFrameProperties> AValue) {
  FFrameProperties = std::move(AValue);
}

void TdxParagraphPropertiesBasedStyle::CreateFrameProperties() {
  if (!FFrameProperties)
    FFrameProperties = std::make_unique<TdxFrameProperties>(this);
}

TdxDocumentModelChangeActions TdxParagraphPropertiesBasedStyle::GetChangeActions() const {
  return GetStyleFormattingChangeActions();
}

void TdxParagraphPropertiesBasedStyle::CheckNotDeleted() const {
  if (Deleted())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedStyleError));
}

TdxParagraphProperties* TdxParagraphPropertiesBasedStyle::GetParagraphProperties(
    TdxRichEditUsedParagraphFormattingOption AMask) const {
  CheckNotDeleted();
  if (FParagraphProperties->UseVal(AMask))
    return FParagraphProperties.get();
  return Parent() ? Parent()->GetParagraphProperties(AMask) : nullptr;
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxParagraphPropertiesBasedStyle::GetMergedParagraphProperties() const {
  auto result = std::make_unique<TdxMergedParagraphProperties>(*FParagraphProperties);
  for (const TdxParagraphPropertiesBasedStyle* style = Parent(); style; style = style->Parent())
    result->Merge(*style->ParagraphProperties());
  return result;
}

std::unique_ptr<TdxMergedFrameProperties>
TdxParagraphPropertiesBasedStyle::GetMergedFrameProperties() const {
  CheckNotDeleted();
  if (!FFrameProperties)
    return nullptr;
  auto result = std::make_unique<TdxMergedFrameProperties>(*FFrameProperties);
  if (Parent())
    if (std::unique_ptr<TdxMergedFrameProperties> parent = Parent()->GetMergedFrameProperties())
      result->Merge(*parent);
  return result;
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxParagraphPropertiesBasedStyle::GetMergedWithDefaultParagraphProperties() const {
  std::unique_ptr<TdxMergedParagraphProperties> result = GetMergedParagraphProperties();
  if (const TdxParagraphProperties* defaults = FContainer->DefaultParagraphProperties())
    result->Merge(*defaults);
  return result;
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxParagraphPropertiesBasedStyle::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(), FParagraphProperties.get());
}

void TdxParagraphPropertiesBasedStyle::OnParagraphPropertiesChanged() {
  InBatchUpdate(*this, [&] { NotifyStyleChanged(); });
}

// ---- TdxParagraphStyle ------------------------------------------------------------

TdxParagraphStyle::TdxParagraphStyle(TdxCustomDocumentModel* ADocumentModel,
                                     TdxParagraphStyle* AParentStyle, const String& AStyleName)
    : TdxParagraphPropertiesBasedStyle(ADocumentModel, AParentStyle, AStyleName),
      FCharacterProperties(std::make_unique<TdxCharacterProperties>(this)) {
  // The holders' changes re-lay-out the whole main piece table.
  FCharacterProperties->SetAffectsWholeDocument();
  ParagraphProperties()->SetAffectsWholeDocument();
}

TdxParagraphStyle::~TdxParagraphStyle() = default;

void TdxParagraphStyle::SetAutoUpdate(bool AValue) {
  if (AValue == FAutoUpdate)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  auto item = std::make_unique<TdxParagraphStyleChangeAutoUpdatePropertyHistoryItem>(
      MainPieceTable(), this);
  InBatchUpdate(*model, [&] { model->AddHistoryItem(std::move(item))->Execute(); });
}

void TdxParagraphStyle::SetNextParagraphStyle(TdxParagraphStyle* AValue) {
  if (AValue == FNextParagraphStyle)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  auto item = std::make_unique<TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem>(
      MainPieceTable(), this, FNextParagraphStyle, AValue);
  InBatchUpdate(*model, [&] { model->AddHistoryItem(std::move(item))->Execute(); });
}

bool TdxParagraphStyle::HasLinkedStyle() const {
  return LinkedStyle() != nullptr;
}

TdxCharacterStyle* TdxParagraphStyle::LinkedStyle() const {
  TdxStyleLinkManager* links = Container()->StyleLinkManager();
  return links ? links->GetLinkedCharacterStyle(this) : nullptr;
}

void TdxParagraphStyle::MergePropertiesWithParent() {
  if (TdxParagraphStyle* parent = Parent())
    ParagraphProperties()->Merge(*parent->ParagraphProperties());
}

int32_t TdxParagraphStyle::Copy(TdxCustomDocumentModel* ATargetModel) {
  TdxParagraphStyleCollection* target = StylesContainerOf(ATargetModel).ParagraphStyles();
  int32_t index = target->GetStyleIndexByName(StyleName());
  if (index >= 0) {
    ReviveStyle(target, index);
    return index;
  }
  // One undo step: the new style's set-up is recorded before its addition.
  InBatchUpdate(*ATargetModel, [&] {
    std::unique_ptr<TdxParagraphStyle> copy = CreateCopy(ATargetModel);
    TdxParagraphStyle* item = copy.get();
    item->CopyProperties(this);
    index = target->AddNewStyle(std::move(copy));
    if (TdxParagraphStyle* next = NextParagraphStyle())
      item->SetNextParagraphStyle(target->GetItem(next->Copy(ATargetModel)));
  });
  return index;
}

void TdxParagraphStyle::CopyProperties(TdxStyleBase* ASource) {
  auto source = dynamic_cast<TdxParagraphStyle*>(ASource);
  if (!source)
    RaiseInvalidArgument(u"ASource", ASource ? ASource->StyleName() : String(u"nil"));
  FCharacterProperties->CopyFrom(source->CharacterProperties()->Info());
  ParagraphProperties()->CopyFrom(source->ParagraphProperties()->Info());
}

std::unique_ptr<TdxParagraphStyle>
TdxParagraphStyle::CreateCopy(TdxCustomDocumentModel* ADocumentModel) {
  auto result = std::make_unique<TdxParagraphStyle>(ADocumentModel, nullptr);
  CopyTo(result.get());
  return result;
}

void TdxParagraphStyle::CopyTo(TdxParagraphStyle* AStyle) {
  TdxCustomDocumentModel* targetModel = AStyle->DocumentModel();
  AStyle->ParagraphProperties()->CopyFrom(ParagraphProperties()->Info());
  if (TdxFrameProperties* frame = FrameProperties()) {
    AStyle->CreateFrameProperties();
    AStyle->FrameProperties()->CopyFrom(frame->Info());
  }
  AStyle->CharacterProperties()->CopyFrom(FCharacterProperties->Info());
  AStyle->SetAutoUpdate(AutoUpdate());
  AStyle->Tabs()->SetTabs(*Tabs()->GetTabs());
  AStyle->SetStyleName(StyleName());
  if (FNumberingListIndex >= 0)
    AStyle->SetNumberingListIndex(
        DocumentModel()->GetNumberingListIndex(targetModel, FNumberingListIndex, MaxInt));
  if (FListLevelIndex >= 0)
    AStyle->SetNumberingListLevelIndex(FListLevelIndex);
  if (TdxParagraphStyle* parent = Parent())
    AStyle->SetParent(
        StylesContainerOf(targetModel).ParagraphStyles()->GetItem(parent->Copy(targetModel)));
  TdxParagraphProperties::ApplyPropertiesDiff(
      *AStyle->ParagraphProperties(), *AStyle->GetMergedWithDefaultParagraphProperties()->Info(),
      *GetMergedWithDefaultParagraphProperties()->Info());
  TdxCharacterProperties::ApplyPropertiesDiff(
      *AStyle->CharacterProperties(), *AStyle->GetMergedWithDefaultCharacterProperties()->Info(),
      *GetMergedWithDefaultCharacterProperties()->Info());
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxParagraphStyle::GetMergedCharacterProperties() const {
  return MergeStyleChainCharacterProperties(*this);
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxParagraphStyle::GetMergedWithDefaultCharacterProperties() const {
  return MergeDefaultCharacterProperties(GetMergedCharacterProperties(), *Container());
}

std::unique_ptr<TdxTabFormattingInfo> TdxParagraphStyle::GetTabs() const {
  std::unique_ptr<TdxTabFormattingInfo> own = Tabs()->GetTabs();
  if (!Parent())
    return own;
  return own->Merge(*Parent()->GetTabs());
}

int32_t TdxParagraphStyle::GetNumberingListIndex() const {
  if (FNumberingListIndex >= 0 || FNumberingListIndex == -2 || !Parent())
    return FNumberingListIndex;
  return Parent()->GetNumberingListIndex();
}

int32_t TdxParagraphStyle::GetListLevelIndex() const {
  if (FNumberingListIndex >= 0)
    return FListLevelIndex;
  if (FNumberingListIndex == -2 || !Parent())
    return 0;
  if (FListLevelIndex > 0 && Parent()->GetNumberingListIndex() >= 0)
    return FListLevelIndex;
  return Parent()->GetListLevelIndex();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxParagraphStyle::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(), FCharacterProperties.get());
}

void TdxParagraphStyle::OnCharacterPropertiesChanged() {
  TdxCharacterStyle* linked = LinkedStyle();
  StyleCharacterPropertiesChanged(*this, *FCharacterProperties,
                                  linked ? linked->CharacterProperties() : nullptr);
}

// ---- TdxParagraphStyleCollection -----------------------------------------------

std::unique_ptr<TdxStyleBase> TdxParagraphStyleCollection::CreateDefaultItem() {
  return std::make_unique<TdxParagraphStyle>(DocumentModel(), nullptr, NormalStyleName);
}

namespace {

struct THeadingFormat {
  int32_t DoubleFontSize; // 0: not set
  bool Bold;
  bool Italic;
  TdxAlphaColor ForeColor;
};

constexpr TdxAlphaColor OpaqueRgb(uint32_t R, uint32_t G, uint32_t B) {
  return 0xFF000000u | (R << 16) | (G << 8) | B;
}

// Levels 1 to 9.
constexpr THeadingFormat HeadingFormats[9] = {
    {28, true, false, OpaqueRgb(54, 95, 145)}, {26, true, false, OpaqueRgb(79, 129, 189)},
    {0, true, false, OpaqueRgb(79, 129, 189)}, {0, true, true, OpaqueRgb(79, 129, 189)},
    {0, false, false, OpaqueRgb(36, 63, 96)},  {0, false, true, OpaqueRgb(36, 63, 96)},
    {0, false, true, OpaqueRgb(64, 64, 64)},   {20, false, false, OpaqueRgb(64, 64, 64)},
    {20, false, true, OpaqueRgb(64, 64, 64)}};

} // namespace

std::unique_ptr<TdxParagraphStyle> TdxParagraphStyleCollection::CreateHeadingStyle(int32_t ALevel) {
  TdxCustomDocumentModel* model = DocumentModel();
  auto style =
      std::make_unique<TdxParagraphStyle>(model, DefaultItem(), Format(u"Heading %d", {ALevel}));
  style->SetNextParagraphStyle(DefaultItem());
  TdxParagraphProperties* paragraph = style->ParagraphProperties();
  paragraph->SetOutlineLevel(ALevel);
  paragraph->SetSpacingAfter(0);
  paragraph->SetSpacingBefore(model->UnitConverter()->PointsToModelUnits(ALevel == 1 ? 24 : 10));
  if (ALevel >= 1 && ALevel <= 9) {
    const THeadingFormat& format = HeadingFormats[ALevel - 1];
    TdxCharacterProperties* character = style->CharacterProperties();
    if (format.DoubleFontSize != 0)
      character->SetDoubleFontSize(format.DoubleFontSize);
    if (format.Bold)
      character->SetFontBold(true);
    if (format.Italic)
      character->SetFontItalic(true);
    character->SetForeColor(format.ForeColor);
  }
  return style;
}

int32_t TdxParagraphStyleCollection::GetHeadingParagraphStyle(int32_t ALevel) {
  TdxCustomDocumentModel* model = DocumentModel();
  IdxStylesContainer& container = StylesContainerOf(model);
  TdxCharacterStyleCollection* characterStyles = container.CharacterStyles();
  int32_t index = -1;
  InBatchUpdate(*model, [&] {
    index = GetStyleIndexByName(Format(u"Heading %d", {ALevel}));
    if (index >= 0)
      ReviveStyle(this, index);
    else
      index = Add(CreateHeadingStyle(ALevel));
    TdxParagraphStyle* paragraphStyle = GetItem(index);

    const String characterStyleName = Format(u"Heading %d Char", {ALevel});
    int32_t characterIndex = characterStyles->GetStyleIndexByName(characterStyleName);
    if (characterIndex >= 0)
      ReviveStyle(characterStyles, characterIndex);
    else {
      auto characterStyle = std::make_unique<TdxCharacterStyle>(
          model, characterStyles->DefaultItem(), characterStyleName);
      characterStyle->SetHidden(true);
      characterIndex = characterStyles->Add(std::move(characterStyle));
    }
    TdxCharacterStyle* characterStyle = characterStyles->GetItem(characterIndex);

    TdxStyleLinkManager* links = container.StyleLinkManager();
    if (!links->HasLinkedCharacterStyle(paragraphStyle) &&
        !links->HasLinkedParagraphStyle(characterStyle))
      links->CreateLink(paragraphStyle, characterStyle);
  });
  return index;
}

int32_t TdxParagraphStyleCollection::CreateTocStyle(int32_t ALevel) {
  TdxCustomDocumentModel* model = DocumentModel();
  // A deleted style of that name comes back (undoably) rather than a second
  // style of the same name.
  const int32_t deleted = FindTocStyle(*this, ALevel, true);
  if (deleted >= 0)
    return Add(static_cast<TdxStyleBase*>(GetItem(deleted)));
  const int64_t indent = (static_cast<int64_t>(ALevel) - 1) * 221;
  if (indent < MinInt || indent > MaxInt)
    RaiseInvalidArgumentInt(u"ALevel", ALevel);
  int32_t index = -1;
  InBatchUpdate(*model, [&] {
    index =
        Add(std::make_unique<TdxParagraphStyle>(model, DefaultItem(), Format(u"TOC %d", {ALevel})));
    TdxParagraphProperties* paragraph = GetItem(index)->ParagraphProperties();
    TdxDocumentModelUnitConverter* converter = model->UnitConverter();
    paragraph->SetOutlineLevel(0);
    paragraph->SetSpacingAfter(converter->PointsToModelUnits(5));
    paragraph->SetLeftIndent(converter->TwipsToModelUnits(static_cast<int32_t>(indent)));
  });
  return index;
}

int32_t TdxParagraphStyleCollection::GetTocStyle(int32_t ALevel) const {
  // A deleted style is no style: entries in it would make the layout fail.
  return FindTocStyle(*this, ALevel, false);
}

void TdxParagraphStyleCollection::RemoveStyleFromPieceTables(TdxStyleBase* AStyle) {
  TdxStyleCollectionBase::RemoveStyleFromPieceTables(AStyle);
  for (int32_t i = 0; i < Count(); ++i) {
    TdxParagraphStyle* style = GetItem(i);
    if (style->NextParagraphStyle() == AStyle)
      style->SetNextParagraphStyle(nullptr);
  }
}

void TdxParagraphStyleCollection::RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable,
                                                            TdxStyleBase* AStyle) {
  const int32_t styleIndex = IndexOf(AStyle);
  if (styleIndex < 0)
    return;
  TdxParagraphBaseCollection* paragraphs = APieceTable->Paragraphs();
  for (int32_t i = 0; i < paragraphs->Count(); ++i) {
    auto paragraph = dynamic_cast<TdxSimpleParagraph*>(paragraphs->GetItemBase(i));
    if (paragraph && paragraph->ParagraphStyleIndex() == styleIndex)
      paragraph->SetParagraphStyleIndex(DefaultItemIndex());
  }
}

// ---- TdxStyleLinkManager --------------------------------------------------------

TdxStyleLinkManager::TdxStyleLinkManager(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxStyleLinkManager::~TdxStyleLinkManager() = default;

void TdxStyleLinkManager::CreateLink(TdxParagraphStyle* AParagraphStyle,
                                     TdxCharacterStyle* ACharacterStyle) {
  if (!AParagraphStyle)
    RaiseArgumentNil(u"AParagraphStyle");
  if (!ACharacterStyle)
    RaiseArgumentNil(u"ACharacterStyle");
  if (HasLinkedCharacterStyle(AParagraphStyle) || HasLinkedParagraphStyle(ACharacterStyle))
    return;
  if (AParagraphStyle->Deleted() || ACharacterStyle->Deleted())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionErrorLinkDeletedStyle));
  InBatchUpdate(*FDocumentModel, [&] {
    ACharacterStyle->CharacterProperties()->CopyFrom(*AParagraphStyle->CharacterProperties());
    auto item = std::make_unique<TdxCreateStyleLinkHistoryItem>(FDocumentModel->MainPart(),
                                                                &StylesContainerOf(FDocumentModel),
                                                                AParagraphStyle, ACharacterStyle);
    FDocumentModel->AddHistoryItem(std::move(item))->Execute();
  });
}

void TdxStyleLinkManager::CreateLinkCore(TdxParagraphStyle* AParagraphStyle,
                                         TdxCharacterStyle* ACharacterStyle) {
  FParagraphStyleToCharacterStyleLinks[AParagraphStyle] = ACharacterStyle;
  FCharacterStyleToParagraphStyleLinks[ACharacterStyle] = AParagraphStyle;
}

void TdxStyleLinkManager::DeleteLinkCore(TdxParagraphStyle* AParagraphStyle,
                                         TdxCharacterStyle* ACharacterStyle) {
  FParagraphStyleToCharacterStyleLinks.erase(AParagraphStyle);
  FCharacterStyleToParagraphStyleLinks.erase(ACharacterStyle);
}

void TdxStyleLinkManager::DeleteLink(TdxCharacterStyle* ACharacterStyle) {
  TdxParagraphStyle* linked = GetLinkedParagraphStyle(ACharacterStyle);
  if (!linked)
    RaiseInvalidArgument(u"CharacterStyle",
                         ACharacterStyle ? ACharacterStyle->StyleName() : String(u"nil"));
  DeleteLinkCore(linked, ACharacterStyle);
}

void TdxStyleLinkManager::DeleteLink(TdxParagraphStyle* AParagraphStyle) {
  TdxCharacterStyle* linked = GetLinkedCharacterStyle(AParagraphStyle);
  if (!linked)
    RaiseInvalidArgument(u"ParagraphStyle",
                         AParagraphStyle ? AParagraphStyle->StyleName() : String(u"nil"));
  DeleteLinkCore(AParagraphStyle, linked);
}

TdxParagraphStyle*
TdxStyleLinkManager::GetLinkedParagraphStyle(const TdxCharacterStyle* ACharacterStyle) const {
  auto found = FCharacterStyleToParagraphStyleLinks.find(ACharacterStyle);
  return found == FCharacterStyleToParagraphStyleLinks.end() ? nullptr : found->second;
}

TdxCharacterStyle*
TdxStyleLinkManager::GetLinkedCharacterStyle(const TdxParagraphStyle* AParagraphStyle) const {
  auto found = FParagraphStyleToCharacterStyleLinks.find(AParagraphStyle);
  return found == FParagraphStyleToCharacterStyleLinks.end() ? nullptr : found->second;
}

void TdxCreateStyleLinkHistoryItem::UndoCore() {
  Container()->StyleLinkManager()->DeleteLinkCore(ParagraphStyle(), CharacterStyle());
}

void TdxCreateStyleLinkHistoryItem::RedoCore() {
  Container()->StyleLinkManager()->CreateLinkCore(ParagraphStyle(), CharacterStyle());
}

} // namespace zendrel
