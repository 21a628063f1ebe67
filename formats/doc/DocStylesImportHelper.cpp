/*
 * Builds the model's styles from the style descriptions of a .doc file and answers later lookups
 * by the file's style numbers. InitializeStyles drives it: the number-to-name mapping comes first,
 * then each style is created or reused in base-first order and filled from its property bytes, and
 * last come the passes that connect styles with each other. The mapping is the shared state:
 * lookups go from file number to name and from name to a model style, so they give nothing useful
 * before InitializeStyles has run. The property bytes travel through a TdxDocPropertyContainer,
 * which the Apply methods copy into the style. Numbering lists have to be in the model beforehand,
 * because list numbers are checked against their count.
 */
#include "formats/doc/DocStylesImportHelper.h"

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocStyleSheet.h"

namespace zendrel {

namespace {

using StyleKind = TdxStyleType;
// Marks a description without a base or next style. It is tested before any lookup, since
// SetParent treats a base number missing from the mapping as a damaged file.
constexpr int32_t NoStyle = TdxStyleDescriptionBase::NoStyle;

} // namespace

TdxDocStylesImportHelper::TdxDocStylesImportHelper(TdxDocContentBuilder& AContentBuilder,
                                                   TdxDocumentModel& AModel)
    : FContentBuilder(AContentBuilder), FDocumentModel(AModel) {}

TdxDocStylesImportHelper::~TdxDocStylesImportHelper() = default;

// ApplyCharacterProperties merges styles without a parent over these default properties, so the
// font has to be set before InitializeStyles for that merge to see it.
void TdxDocStylesImportHelper::SetDocumentDefaults() {
  TdxCharacterProperties* properties = FDocumentModel.DefaultCharacterProperties();
  properties->BeginUpdate();
  properties->SetFontName(FContentBuilder.FontManager().GetFontName(
      FContentBuilder.StyleSheet().StyleSheetInformation->DefaultASCIIFont));
  properties->EndUpdate();
}

// Gives null for a type without a collection. The two general lookups check for that; FindOrCreate
// does not, as it is called only for paragraph, character and table styles.
TdxStyleCollectionBase* TdxDocStylesImportHelper::Collection(StyleKind AStyleType) const {
  switch (AStyleType) {
  case StyleKind::ParagraphStyle:
    return FDocumentModel.ParagraphStyles();
  case StyleKind::CharacterStyle:
    return FDocumentModel.CharacterStyles();
  case StyleKind::TableStyle:
    return FDocumentModel.TableStyles();
  case StyleKind::NumberingListStyle:
    return FDocumentModel.NumberingListStyles();
  default:
    return nullptr;
  }
}

// Null when the number is unknown, the type has no collection, or the collection of that type has
// no style of the mapped name. A number that belongs to a character style therefore normally finds
// nothing when asked for as a paragraph style, and callers use this to drop links across types.
TdxStyleBase* TdxDocStylesImportHelper::StyleByDocIndex(int32_t ADocStyleIndex,
                                                        StyleKind AStyleType) const {
  const auto name = FStyleMapping.find(ADocStyleIndex);
  TdxStyleCollectionBase* styles = Collection(AStyleType);
  if (name == FStyleMapping.end() || !styles)
    return nullptr;
  const int32_t index = styles->GetStyleIndexByName(name->second);
  return index >= 0 ? styles->GetItem(index) : nullptr;
}

int32_t TdxDocStylesImportHelper::GetStyleIndex(int32_t ADocStyleIndex,
                                                StyleKind AStyleType) const {
  const auto name = FStyleMapping.find(ADocStyleIndex);
  TdxStyleCollectionBase* styles = Collection(AStyleType);
  if (name == FStyleMapping.end() || !styles)
    return 0;
  // A mapped name the collection lacks gives a negative index, which is raised to 0 like an
  // unknown number, so callers can pass the result straight to GetItem.
  return std::max(0, styles->GetStyleIndexByName(name->second));
}

int32_t TdxDocStylesImportHelper::GetNumberingStyleIndex(int32_t ADocStyleIndex) const {
  const auto name = FStyleMapping.find(ADocStyleIndex);
  if (name == FStyleMapping.end())
    return -1;
  // Negative here also for a mapped number: AddListStyle creates no style when the description
  // names no list of the model. Unlike GetStyleIndex, the result is not raised to 0, so callers
  // must test it.
  return FDocumentModel.NumberingListStyles()->GetStyleIndexByName(name->second);
}

std::unique_ptr<TdxCharacterFormattingInfo> TdxDocStylesImportHelper::GetCharacterFormattingInfo(
    const TdxDocCharacterFormattingInfo& AInfo) const {
  // An unknown style number ends up at index 0, so the run is then merged over the first character
  // style instead of failing.
  auto* style = static_cast<TdxCharacterStyle*>(FDocumentModel.CharacterStyles()->GetItem(
      GetStyleIndex(AInfo.StyleIndex, StyleKind::CharacterStyle)));
  std::unique_ptr<TdxMergedCharacterProperties> base =
      style->GetMergedWithDefaultCharacterProperties();
  return AInfo.MergeWithBase(*base->Info(), &FDocumentModel);
}

// Has to run before any style is added, because SetParent looks base numbers up in the mapping and
// throws for those it does not find.
void TdxDocStylesImportHelper::GenerateStyleMapping() {
  FStyleMapping.clear();
  const ObjectList<TdxStyleDescriptionBase>& styles = FContentBuilder.StyleSheet().Styles;
  // Only a paragraph style in slot 0 supplies the default style's name. Without one the name is
  // not set here, and UpdateDefaultFontSize does nothing while it is empty.
  if (!styles.Empty() && styles[0] && styles[0]->StyleType == StyleKind::ParagraphStyle)
    FDefaultStyleName = styles[0]->StyleName;
  // Null entries are empty slots and are skipped. emplace reports false when the number is already
  // taken, which rejects the file instead of letting one style hide another.
  for (TdxStyleDescriptionBase* description : styles)
    if (description &&
        !FStyleMapping.emplace(description->StyleIndex, description->StyleName).second)
      TdxDocImporter::ThrowInvalidDocFile();
}

void TdxDocStylesImportHelper::InitializeStyles() {
  GenerateStyleMapping();
  // Links the model already has are removed first. CreateStyleLinks passes over styles that are
  // linked, so a link left here would keep the file's own link out.
  for (int32_t i = 0; i < FDocumentModel.CharacterStyles()->Count(); ++i) {
    auto* style = static_cast<TdxCharacterStyle*>(FDocumentModel.CharacterStyles()->GetItem(i));
    if (style->HasLinkedStyle())
      FDocumentModel.StyleLinkManager()->DeleteLink(style);
  }
  const ObjectList<TdxStyleDescriptionBase>& styles = FContentBuilder.StyleSheet().Styles;
  // The order matters because ApplyCharacterProperties merges over the parent's formatting as it
  // is at that moment; a parent filled later would pass on nothing. The slots are dereferenced
  // unchecked, so Order must return filled ones only.
  for (int32_t slot : TdxStyleDescriptionTopologicalComparer::Order(styles)) {
    const TdxStyleDescriptionBase& description = *styles[slot];
    switch (description.StyleType) {
    case StyleKind::ParagraphStyle:
      AddParagraphStyle(description);
      break;
    case StyleKind::CharacterStyle:
      AddCharacterStyle(description);
      break;
    case StyleKind::TableStyle:
      AddTableStyle(description);
      break;
    case StyleKind::NumberingListStyle:
      AddListStyle(description);
      break;
    default:
      break;
    }
  }
  // These passes wait until the loop is done: a next or linked style may be created later than the
  // style that names it, and the size check needs the default style's own properties in place.
  UpdateDefaultFontSize();
  SetNextParagraphStyles();
  CreateStyleLinks();
}

// A style of the same name already in the model is reused, so the file's formatting lands on it
// and no second style of that name appears. The hidden flag is set only on a new style; a reused
// one keeps its own.
TdxStyleBase* TdxDocStylesImportHelper::FindOrCreate(const TdxStyleDescriptionBase& ADescription) {
  TdxStyleCollectionBase* styles = Collection(ADescription.StyleType);
  const int32_t found = styles->GetStyleIndexByName(ADescription.StyleName);
  if (found >= 0)
    return styles->GetItem(found);
  std::unique_ptr<TdxStyleBase> style;
  switch (ADescription.StyleType) {
  case StyleKind::ParagraphStyle:
    style = std::make_unique<TdxParagraphStyle>(&FDocumentModel, nullptr);
    break;
  case StyleKind::CharacterStyle:
    style = std::make_unique<TdxCharacterStyle>(&FDocumentModel, nullptr);
    break;
  // Stands for table styles alone, since the only callers are the three Add methods for paragraph,
  // character and table styles. AddListStyle creates its styles itself.
  default:
    style = std::make_unique<TdxTableStyle>(&FDocumentModel, nullptr);
    break;
  }
  style->SetStyleNameCore(ADescription.StyleName);
  style->SetHidden(ADescription.Hidden);
  // The collection takes ownership here; the returned pointer is borrowed from it.
  return styles->GetItem(styles->Add(std::move(style)));
}

void TdxDocStylesImportHelper::SetParent(TdxStyleBase& AStyle,
                                         const TdxStyleDescriptionBase& ADescription) {
  // Set before the early return, so a style without a base gets the flag too.
  AStyle.SetPrimary(ADescription.QFormat);
  if (ADescription.BaseStyleIndex == NoStyle)
    return;
  if (FStyleMapping.find(ADescription.BaseStyleIndex) == FStyleMapping.end())
    TdxDocImporter::ThrowInvalidDocFile();
  // A base number that exists but belongs to a style of another type gives null here. The style
  // then keeps the parent it had, while a number that no entry carries has already thrown above.
  TdxStyleBase* parent = StyleByDocIndex(ADescription.BaseStyleIndex, ADescription.StyleType);
  // A base that would close a cycle is left out.
  if (parent && parent != AStyle.Parent() && AStyle.IsParentValid(parent))
    AStyle.SetParentStyleCore(parent);
}

std::unique_ptr<TdxDocPropertyContainer>
TdxDocStylesImportHelper::ReadContainer(const std::vector<uint8_t>& AFirst,
                                        const std::vector<uint8_t>& ASecond,
                                        const std::vector<uint8_t>& AThird) {
  std::unique_ptr<TdxDocPropertyContainer> container = CreatePropertyContainerFromGrpprl(
      AFirst, FContentBuilder.Factory(), FContentBuilder.DataStreamReader());
  // The first list always creates the container, even when it is empty, so callers never get null
  // from an empty style. Later lists are applied to the same container and win where they set the
  // same property.
  for (const std::vector<uint8_t>* more : {&ASecond, &AThird})
    if (!more->empty())
      UpdatePropertyContainerFromGrpprl(*more, *container, FContentBuilder.DataStreamReader());
  // Done once, after the last list, so that the font name follows from the values left by all the
  // lists together.
  FContentBuilder.FontManager().SetFontName(*container);
  return container;
}

namespace {

// Any style that is neither a character nor a table style is taken for a paragraph style without a
// check, so no other kind may be passed in.
TdxCharacterProperties* CharacterPropertiesOf(TdxStyleBase& AStyle) {
  if (auto* character = dynamic_cast<TdxCharacterStyle*>(&AStyle))
    return character->CharacterProperties();
  if (auto* table = dynamic_cast<TdxTableStyle*>(&AStyle))
    return table->CharacterProperties();
  return static_cast<TdxParagraphStyle&>(AStyle).CharacterProperties();
}

} // namespace

// Fills a complete set of character values from the base and the container, then copies it into
// the style. A null parent, or one that is neither a paragraph nor a character style, means the
// document defaults serve as the base.
void TdxDocStylesImportHelper::ApplyCharacterProperties(TdxStyleBase& AStyle, TdxStyleBase* AParent,
                                                        TdxDocPropertyContainer& AContainer) {
  if (!AContainer.CharacterInfo)
    return;
  std::unique_ptr<TdxMergedCharacterProperties> base;
  if (auto* paragraph = dynamic_cast<TdxParagraphStyle*>(AParent))
    base = paragraph->GetMergedWithDefaultCharacterProperties();
  else if (auto* character = dynamic_cast<TdxCharacterStyle*>(AParent))
    base = character->GetMergedWithDefaultCharacterProperties();
  else
    base = std::make_unique<TdxMergedCharacterProperties>(
        *FDocumentModel.DefaultCharacterProperties());
  std::unique_ptr<TdxCharacterFormattingInfo> info =
      AContainer.CharacterInfo->FormattingInfo->MergeWithBase(*base->Info(), &FDocumentModel);
  // Only the container's options go along with the merged values. Values that came from the base
  // fill the gaps but are not marked as the style's own.
  TdxMergedCharacterProperties merged(info.get(), AContainer.CharacterInfo->FormattingOptions);
  CharacterPropertiesOf(AStyle)->CopyFrom(merged);
}

void TdxDocStylesImportHelper::ApplyParagraphProperties(TdxStyleBase& AStyle,
                                                        TdxDocPropertyContainer& AContainer,
                                                        bool AWithLists) {
  if (!AContainer.ParagraphInfo)
    return;
  TdxParagraphInfo& info = *AContainer.ParagraphInfo;
  // Paragraph and table styles share this base class; these are the only kinds that get here.
  auto& style = static_cast<TdxParagraphPropertiesBasedStyle&>(AStyle);
  TdxMergedParagraphProperties merged(info.FormattingInfo.get(), info.FormattingOptions);
  style.ParagraphProperties()->CopyFrom(merged);
  if (info.Tabs)
    style.Tabs()->SetTabs(*info.Tabs);
  auto* paragraphStyle = dynamic_cast<TdxParagraphStyle*>(&AStyle);
  if (!AWithLists || !paragraphStyle)
    return;
  // List levels run from 0 to 8; a larger number falls back to the first level.
  paragraphStyle->SetNumberingListLevelIndex(info.ListLevel <= 8 ? info.ListLevel : 0);
  // The file counts lists from 1 and the model from 0: 3 selects list 2. A 0 stores -2, which
  // cannot be mistaken for a list position. A negative number or one past the last list leaves the
  // style's list as it was.
  const int32_t list = info.ListInfoIndex;
  if (list == 0)
    paragraphStyle->SetNumberingListIndex(-2);
  else if (list > 0 && list - 1 < FDocumentModel.NumberingLists()->Count())
    paragraphStyle->SetNumberingListIndex(list - 1);
}

void TdxDocStylesImportHelper::AddParagraphStyle(const TdxStyleDescriptionBase& ADescription) {
  TdxStyleBase* style = FindOrCreate(ADescription);
  SetParent(*style, ADescription);
  std::unique_ptr<TdxDocPropertyContainer> container =
      ReadContainer(ADescription.ParagraphUPX, ADescription.CharacterUPX);
  // Styles numbered 1 to 9 get their number as outline level, so style 3 has level 3 whatever its
  // bytes say. The option is set as well, so that the level counts as given by the style. A style
  // without paragraph properties is left out.
  if (container->ParagraphInfo && ADescription.StyleIndex >= 1 && ADescription.StyleIndex <= 9) {
    container->ParagraphInfo->FormattingInfo->SetOutlineLevel(ADescription.StyleIndex);
    container->ParagraphInfo->FormattingOptions.SetValue(
        TdxRichEditUsedParagraphFormattingOption::UseOutlineLevel, true);
  }
  ApplyCharacterProperties(*style, style->Parent(), *container);
  ApplyParagraphProperties(*style, *container, true);
  const TdxFrameInfo* frame = container->FrameInfo.get();
  // Frames are taken over only when the document's capabilities allow them. The flag records that
  // at least one style has a frame and is not reset in this class. A reused style may already own
  // frame properties, so they are created only when absent.
  if (frame && frame->IsFrame() &&
      FDocumentModel.DocumentCapabilities()->ParagraphFramesAllowed()) {
    FIsContainsParagraphFrame = true;
    auto& paragraphStyle = static_cast<TdxParagraphStyle&>(*style);
    if (!paragraphStyle.FrameProperties())
      paragraphStyle.CreateFrameProperties();
    frame->ApplyTo(*paragraphStyle.FrameProperties(), FDocumentModel);
  }
}

void TdxDocStylesImportHelper::AddCharacterStyle(const TdxStyleDescriptionBase& ADescription) {
  TdxStyleBase* style = FindOrCreate(ADescription);
  SetParent(*style, ADescription);
  std::unique_ptr<TdxDocPropertyContainer> container = ReadContainer(ADescription.CharacterUPX);
  ApplyCharacterProperties(*style, style->Parent(), *container);
}

void TdxDocStylesImportHelper::AddTableStyle(const TdxStyleDescriptionBase& ADescription) {
  TdxStyleBase* style = FindOrCreate(ADescription);
  SetParent(*style, ADescription);
  std::unique_ptr<TdxDocPropertyContainer> container =
      ReadContainer(ADescription.CharacterUPX, ADescription.ParagraphUPX, ADescription.TableUPX);
  // The null parent is deliberate input: a table style's character values are merged over the
  // document defaults, even if SetParent has just given the style a base.
  ApplyCharacterProperties(*style, nullptr, *container);
  ApplyParagraphProperties(*style, *container, false);
  // The table, row and cell formatting the style's table bytes give.
  auto& tableStyle = static_cast<TdxTableStyle&>(*style);
  // Each of the three parts exists only if the style's bytes set something in it; a missing part
  // leaves the style's formatting untouched.
  if (container->TableInfo && container->TableInfo->TableProperties)
    tableStyle.TableProperties()->CopyFrom(*container->TableInfo->TableProperties);
  if (container->TableRowInfo && container->TableRowInfo->TableRowProperties)
    tableStyle.TableRowProperties()->CopyFrom(*container->TableRowInfo->TableRowProperties);
  if (container->TableCellInfo && container->TableCellInfo->TableCellProperties)
    tableStyle.TableCellProperties()->CopyFrom(*container->TableCellInfo->TableCellProperties);
}

// Works without FindOrCreate and SetParent: a numbering style points to a list, and its base
// number is not used.
void TdxDocStylesImportHelper::AddListStyle(const TdxStyleDescriptionBase& ADescription) {
  std::unique_ptr<TdxDocPropertyContainer> container = ReadContainer(ADescription.ParagraphUPX);
  if (!container->ParagraphInfo)
    return;
  const int32_t list = container->ParagraphInfo->ListInfoIndex;
  // Valid numbers run from 1 to the count of lists. With 4 lists, 4 selects index 3, while 0 and 5
  // create no style at all.
  if (list <= 0 || list - 1 >= FDocumentModel.NumberingLists()->Count())
    return;
  TdxNumberingListStyleCollection* styles = FDocumentModel.NumberingListStyles();
  int32_t index = styles->GetStyleIndexByName(ADescription.StyleName);
  if (index < 0) {
    auto style = std::make_unique<TdxNumberingListStyle>(&FDocumentModel, ADescription.StyleName);
    style->SetHidden(ADescription.Hidden);
    index = styles->Add(std::move(style));
  }
  TdxNumberingListStyle* style = styles->GetItem(index);
  style->SetNumberingListIndex(list - 1);
  style->SetPrimary(ADescription.QFormat);
}

void TdxDocStylesImportHelper::UpdateDefaultFontSize() {
  if (FDefaultStyleName.empty())
    return;
  TdxParagraphStyleCollection* styles = FDocumentModel.ParagraphStyles();
  const int32_t index = styles->GetStyleIndexByName(FDefaultStyleName);
  if (index < 0)
    return;
  TdxCharacterProperties* properties = styles->GetItem(index)->CharacterProperties();
  // Sizes are kept doubled, so 20 means 10 points. It is set only when the default style brings no
  // size of its own.
  if (!properties->UseDoubleFontSize())
    properties->SetDoubleFontSize(20);
}

void TdxDocStylesImportHelper::SetNextParagraphStyles() {
  for (TdxStyleDescriptionBase* description : FContentBuilder.StyleSheet().Styles) {
    // Only paragraph styles have a follower here. A number that does not lead to a paragraph style
    // is ignored, and the style keeps the next style it has.
    if (!description || description->StyleType != StyleKind::ParagraphStyle ||
        description->NextStyleIndex == NoStyle)
      continue;
    auto* style = static_cast<TdxParagraphStyle*>(
        StyleByDocIndex(description->StyleIndex, StyleKind::ParagraphStyle));
    auto* next = static_cast<TdxParagraphStyle*>(
        StyleByDocIndex(description->NextStyleIndex, StyleKind::ParagraphStyle));
    if (style && next)
      style->SetNextParagraphStyleCore(next);
  }
}

void TdxDocStylesImportHelper::CreateStyleLinks() {
  for (TdxStyleDescriptionBase* description : FContentBuilder.StyleSheet().Styles) {
    // 0 means no link, so the style numbered 0 cannot be the target of one.
    if (!description || description->LinkedStyleIndex == 0)
      continue;
    TdxParagraphStyle* paragraph = nullptr;
    TdxCharacterStyle* character = nullptr;
    if (description->StyleType == StyleKind::ParagraphStyle) {
      paragraph = static_cast<TdxParagraphStyle*>(
          StyleByDocIndex(description->StyleIndex, StyleKind::ParagraphStyle));
      character = static_cast<TdxCharacterStyle*>(
          StyleByDocIndex(description->LinkedStyleIndex, StyleKind::CharacterStyle));
    } else if (description->StyleType == StyleKind::CharacterStyle) {
      character = static_cast<TdxCharacterStyle*>(
          StyleByDocIndex(description->StyleIndex, StyleKind::CharacterStyle));
      paragraph = static_cast<TdxParagraphStyle*>(
          StyleByDocIndex(description->LinkedStyleIndex, StyleKind::ParagraphStyle));
    }
    // Both partners may name each other. If paragraph style 1 names character style 15 and 15
    // names 1, the first entry creates the link and the second finds both linked and is skipped.
    // Table and list entries leave both pointers null.
    if (paragraph && character && !paragraph->HasLinkedStyle() && !character->HasLinkedStyle())
      FDocumentModel.StyleLinkManager()->CreateLink(paragraph, character);
  }
}

} // namespace zendrel
