/*
 * Builds a character style's effective values by merging its own values with its parents' and then
 * the model's defaults, and creates the built-in styles of the collection. When a style's values
 * change, the call-back notifies the style and passes the values on to its linked paragraph style.
 * Copying into another model goes by style name and climbs the parent chain, so a parent is in the
 * target before its child is attached to it.
 */
#include "engine/formatting/CharacterStyle.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/TextRun.h"

namespace zendrel {

// ---- TdxCharacterStyle ----------------------------------------------------------

TdxCharacterStyle::TdxCharacterStyle(TdxCustomDocumentModel* ADocumentModel,
                                     TdxCharacterStyle* AParentStyle, const String& AStyleName)
    : TdxStyleBase(ADocumentModel, AParentStyle, AStyleName),
      FContainer(&StylesContainerOf(ADocumentModel)),
      FCharacterProperties(std::make_unique<TdxCharacterProperties>(this)) {}

TdxCharacterStyle::~TdxCharacterStyle() = default;

bool TdxCharacterStyle::HasLinkedStyle() const {
  return LinkedStyle() != nullptr;
}

// The link is not stored in the style: it is looked up on each call, and a container without a
// link manager counts as no link.
TdxParagraphStyle* TdxCharacterStyle::LinkedStyle() const {
  TdxStyleLinkManager* links = FContainer->StyleLinkManager();
  return links ? links->GetLinkedParagraphStyle(this) : nullptr;
}

TdxDocumentModelChangeActions TdxCharacterStyle::GetChangeActions() const {
  return GetStyleFormattingChangeActions();
}

// Writes into the style's own values and takes in the direct parent only; the GetMerged methods
// walk the whole chain and leave the style as it is.
void TdxCharacterStyle::MergePropertiesWithParent() {
  if (TdxCharacterStyle* parent = Parent())
    FCharacterProperties->Merge(*parent->CharacterProperties());
}

// A style of the same name in the target wins, and this style's values are not passed to it. The
// result is an index in the target's collection, not in this one.
int32_t TdxCharacterStyle::Copy(TdxCustomDocumentModel* ATargetModel) {
  TdxCharacterStyleCollection* target = StylesContainerOf(ATargetModel).CharacterStyles();
  int32_t index = -1;
  // CreateCopy may copy parents into the target too, so they fall into the same batch.
  InBatchUpdate(*ATargetModel, [&] {
    index = target->GetStyleIndexByName(StyleName());
    if (index >= 0)
      target->Add(target->GetItem(index));
    else
      index = target->AddNewStyle(CreateCopy(ATargetModel));
  });
  return index;
}

// Takes the character values only; name and parent stay. A nil source and a style of another kind
// both fail the cast and raise, with "nil" standing in for the name a nil source cannot give.
void TdxCharacterStyle::CopyProperties(TdxStyleBase* ASource) {
  auto source = dynamic_cast<TdxCharacterStyle*>(ASource);
  if (!source)
    RaiseInvalidArgument(u"ASource", ASource ? ASource->StyleName() : String(u"nil"));
  FCharacterProperties->CopyFrom(source->CharacterProperties()->Info());
}

std::unique_ptr<TdxCharacterStyle>
TdxCharacterStyle::CreateCopy(TdxCustomDocumentModel* ADocumentModel) {
  auto result = std::make_unique<TdxCharacterStyle>(ADocumentModel, nullptr);
  CopyTo(result.get());
  return result;
}

// With C based on B and B based on A, copying C into a model that has none of them adds A, then B,
// then C: each parent->Copy finishes before SetParent needs its index.
void TdxCharacterStyle::CopyTo(TdxCharacterStyle* AStyle) {
  AStyle->CharacterProperties()->CopyFrom(FCharacterProperties->Info());
  AStyle->SetStyleName(StyleName());
  if (TdxCharacterStyle* parent = Parent()) {
    TdxCustomDocumentModel* targetModel = AStyle->DocumentModel();
    AStyle->SetParent(
        StylesContainerOf(targetModel).CharacterStyles()->GetItem(parent->Copy(targetModel)));
  }
  // Has to follow SetParent, because the merged values of AStyle include its new parent chain.
  // That parent may be a style the target already had, with other values than here. The merged
  // temporaries live until the end of the whole call, so both Info() results stay usable in it.
  TdxCharacterProperties::ApplyPropertiesDiff(
      *AStyle->CharacterProperties(), *AStyle->GetMergedWithDefaultCharacterProperties()->Info(),
      *GetMergedWithDefaultCharacterProperties()->Info());
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxCharacterStyle::GetMergedCharacterProperties() const {
  return MergeStyleChainCharacterProperties(*this);
}

// The defaults go in last, after the whole parent chain, to complete what the styles leave open.
std::unique_ptr<TdxMergedCharacterProperties>
TdxCharacterStyle::GetMergedWithDefaultCharacterProperties() const {
  return MergeDefaultCharacterProperties(GetMergedCharacterProperties(), *FContainer);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxCharacterStyle::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(), FCharacterProperties.get());
}

void TdxCharacterStyle::OnCharacterPropertiesChanged() {
  TdxParagraphStyle* linked = LinkedStyle();
  StyleCharacterPropertiesChanged(*this, *FCharacterProperties,
                                  linked ? linked->CharacterProperties() : nullptr);
}

std::unique_ptr<TdxMergedCharacterProperties>
MergeDefaultCharacterProperties(std::unique_ptr<TdxMergedCharacterProperties> AMerged,
                                const IdxStylesContainer& AContainer) {
  // A container without default properties gives the merged values back unchanged.
  if (const TdxCharacterProperties* defaults = AContainer.DefaultCharacterProperties())
    AMerged->Merge(*defaults);
  return AMerged;
}

void StyleCharacterPropertiesChanged(TdxStyleBase& AStyle, const TdxCharacterProperties& AOwn,
                                     TdxCharacterProperties* ALinked) {
  // Both styles use the caches of one model, so comparing indexes is enough to compare values.
  // With index 7 in AOwn and 4 in ALinked the partner copies; its own call-back then finds equal
  // indexes and stops. Without the test the two would keep calling each other.
  InBatchUpdate(AStyle, [&] {
    AStyle.NotifyStyleChanged();
    if (ALinked && ALinked->Index() != AOwn.Index())
      ALinked->CopyFrom(AOwn);
  });
}

// ---- TdxCharacterStyleCollection -----------------------------------------------

void TdxCharacterStyleCollection::AfterConstruction() {
  // Must come first: the line number style takes the default item as its parent. The order of the
  // two appends gives them items 1 and 2.
  TdxStyleCollectionBase::AfterConstruction();
  AppendStyleCore(CreateLineNumberStyle());
  AppendStyleCore(CreateHyperlinkStyle());
}

std::unique_ptr<TdxStyleBase> TdxCharacterStyleCollection::CreateDefaultItem() {
  auto style =
      std::make_unique<TdxCharacterStyle>(DocumentModel(), nullptr, DefaultParagraphFontName);
  style->SetSemihidden(true);
  return style;
}

std::unique_ptr<TdxCharacterStyle> TdxCharacterStyleCollection::CreateLineNumberStyle() {
  auto style =
      std::make_unique<TdxCharacterStyle>(DocumentModel(), DefaultItem(), LineNumberStyleName);
  style->SetSemihidden(true);
  return style;
}

// Has no parent, unlike the line number style, so only its own two values and the model's defaults
// shape it.
std::unique_ptr<TdxCharacterStyle> TdxCharacterStyleCollection::CreateHyperlinkStyle() {
  auto style = std::make_unique<TdxCharacterStyle>(DocumentModel(), nullptr, HyperlinkStyleName);
  TdxCharacterProperties* properties = style->CharacterProperties();
  properties->BeginInit();
  try {
    properties->SetForeColor(0xFF0000FF);
    properties->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  } catch (...) {
    // Closes the open BeginInit before the exception leaves; the unfinished style is freed by its
    // unique_ptr.
    properties->CancelInit();
    throw;
  }
  properties->EndInit();
  return style;
}

// Runs refer to styles by index, so AStyle must still be in the collection at its index when this
// is called; for a style not found there no run is touched.
void TdxCharacterStyleCollection::RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable,
                                                            TdxStyleBase* AStyle) {
  const int32_t styleIndex = IndexOf(AStyle);
  if (styleIndex < 0)
    return;
  TdxRunCollection* runs = APieceTable->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    // Items that are not TdxTextRunBase carry no character style index here and are skipped.
    auto run = dynamic_cast<TdxTextRunBase*>(runs->GetItem(i));
    if (run && run->CharacterStyleIndex() == styleIndex)
      run->SetCharacterStyleIndex(DefaultItemIndex());
  }
}

} // namespace zendrel
