/*
 * Turns the model's fonts, styles and numbering lists into the tables of a Doc file, along with
 * the property-modifier bytes that refer to them. The styles exporter first fills the sheet slot
 * by slot, keeping the model style behind each slot in a parallel array, and then resolves base,
 * next and linked styles through a map from style name to slot. The same map turns model indexes
 * into slot numbers, so CreateStyleSheet has to run before the index getters give useful answers.
 * The lists exporter comes after it, because it asks the styles exporter for slots, font indexes
 * and modifier bytes.
 */
#include "formats/doc/DocStylesExporter.h"

#include <algorithm>
#include <numeric>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "engine/tables/TableStyle.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "formats/doc/DocStyleSheet.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Registered by the font helper's constructor before any other name, so it takes the first index.
// It also supplies the font where modifiers are built without a run.
constexpr StringView DefaultFontName = u"Times New Roman";

// The fixed slots of the sheet after the headings.
constexpr int32_t DefaultParagraphFontIdentifier = 65;
constexpr int32_t TableNormalIdentifier = 105;
constexpr int32_t NoListIdentifier = 107;

} // namespace

// ---- Fonts ----------------------------------------------------------------------

TdxFontsExportHelper::TdxFontsExportHelper()
    : FDefaultFontIndex(GetFontIndexByName(String(DefaultFontName))) {}

// Looks a font up and registers it when it is new, so asking for an index can grow the table; the
// table is complete only after the last caller has asked. The key is case-folded while the stored
// name is not: "Arial" followed by "ARIAL" gives one index and keeps the spelling "Arial".
int32_t TdxFontsExportHelper::GetFontIndexByName(const String& AName) {
  // The count is read before the name is appended, so a new font gets the position it is about to
  // take in the name list. For a known font try_emplace changes nothing and hands back the old
  // index.
  const auto [it, added] = FIndexes.try_emplace(FoldCase(AName), Count());
  if (added)
    FFontNamesCollection.push_back(AName);
  return it->second;
}

// An index outside the table gives an empty name instead of failing.
String TdxFontsExportHelper::GetFontNameByIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    return {};
  return FFontNamesCollection[static_cast<size_t>(AIndex)];
}

// ---- Styles ---------------------------------------------------------------------

TdxDocStylesExporter::TdxDocStylesExporter(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxDocStylesExporter::~TdxDocStylesExporter() = default;

// Builds the sheet afresh; calling it again drops the earlier slots and names. Linking has to wait
// until the slots are filled, since a style may name a base or next style that lands in a later
// slot, and the count is taken last so that it includes the empty slots.
void TdxDocStylesExporter::CreateStyleSheet() {
  FStyleSheet = TdxDocStyleSheet::CreateDefault();
  // The name map and the model style array describe the slots of the old sheet and must be emptied
  // together with it, or names would resolve to stale slots and the array would no longer line up.
  FStyleNamesCollection.clear();
  FSheetStyles.clear();
  SetStyleSheetInformation();
  AddDefaultStyles();
  AddStyles();
  LinkStyles();
  FStyleSheet->StyleSheetInformation->StylesCount = FStyleSheet->Styles.Count();
}

// Needs the sheet made by CreateStyleSheet; the pointer is used without a check.
void TdxDocStylesExporter::WriteStyleSheet(BinaryWriter& AWriter) {
  FStyleSheet->Write(AWriter);
}

// When the document defaults set no font name, the default ASCII font stays as the new sheet has
// it.
void TdxDocStylesExporter::SetStyleSheetInformation() {
  const TdxCharacterProperties* defaults = FDocumentModel->DefaultCharacterProperties();
  if (defaults->UseFontName())
    FStyleSheet->StyleSheetInformation->DefaultASCIIFont = GetFontIndexByName(defaults->FontName());
}

// Appends a description and keeps three things in step: the sheet, the name map and the model
// style array, whose position i belongs to slot i. With a null model style the caller must have
// set the name beforehand, as is done for "No List", because the name is registered either way.
void TdxDocStylesExporter::AddStyle(std::unique_ptr<TdxStyleDescriptionBase> ADescription,
                                    const TdxStyleBase* AStyle) {
  const int32_t index = FStyleSheet->Styles.Count();
  ADescription->StyleIndex = index;
  if (AStyle) {
    ADescription->StyleName = AStyle->StyleName();
    ADescription->Hidden = AStyle->Hidden();
    ADescription->QFormat = AStyle->Primary();
  }
  // The first style to claim a name keeps it; a later one with the same name would still get a
  // slot, but lookups by name would go on finding the earlier slot.
  FStyleNamesCollection.try_emplace(ADescription->StyleName, index);
  FStyleSheet->Styles.Add(std::move(ADescription));
  FSheetStyles.push_back(AStyle);
}

// Takes up a slot without a style so that those after it keep their fixed positions. The null
// pushed to the array keeps it aligned with the sheet, and no name is registered.
void TdxDocStylesExporter::AddEmptySlot() {
  FStyleSheet->Styles.Add(std::unique_ptr<TdxStyleDescriptionBase>());
  FSheetStyles.push_back(nullptr);
}

namespace {

// A style with a parent goes over as it stands, with the font of its own character properties. A
// root style has no base entry to supply what it leaves unset, so its values are merged with the
// document defaults first, and its font index comes from the merged name.
std::unique_ptr<TdxDocParagraphStyleInfo> ParagraphStyleInfo(const TdxParagraphStyle& AStyle,
                                                             TdxDocStylesExporter& AExporter) {
  if (AStyle.Parent())
    return std::make_unique<TdxDocParagraphStyleInfo>(
        AStyle, AExporter.GetFontIndexByName(AStyle.CharacterProperties()->FontName()));
  // A root style carries the document defaults in the file.
  const auto character = AStyle.GetMergedWithDefaultCharacterProperties();
  const auto paragraph = AStyle.GetMergedWithDefaultParagraphProperties();
  const std::unique_ptr<TdxTabFormattingInfo> tabs = AStyle.GetTabs();
  auto result = std::make_unique<TdxDocParagraphStyleInfo>(
      character->Info(), character->Options(), paragraph->Info(), paragraph->Options(), tabs.get(),
      AStyle.GetNumberingListIndex(), AStyle.GetListLevelIndex(),
      AExporter.GetFontIndexByName(character->Info()->FontName()), AStyle.DocumentModel());
  // No indent is what the file assumes: written out, a zero indent would
  // beat the indents of a list the style's paragraphs are numbered by.
  using TOption = TdxRichEditUsedParagraphFormattingOption;
  // These references point into the bundle that is returned, so clearing a flag below changes the
  // result. The indent values stay as they are and only their use flags go: a left indent of 0
  // loses its flag, while one of 720 keeps it.
  const TdxParagraphFormattingInfo& values = *result->ParagraphFormattingInfo;
  TdxParagraphFormattingOptions& used = result->ParagraphFormattingOptions;
  if (values.LeftIndent() == 0)
    used.SetValue(TOption::UseLeftIndent, false);
  if (values.RightIndent() == 0)
    used.SetValue(TOption::UseRightIndent, false);
  // Either condition is enough: a type of None makes the indent meaningless whatever number is
  // stored beside it, and a zero amount indents nothing.
  if (values.FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::None ||
      values.FirstLineIndent() == 0)
    used.SetValue(TOption::UseFirstLineIndent, false);
  return result;
}

} // namespace

// Adds fifteen entries whatever the model holds: Normal, nine headings, the default character
// style, the normal table style, "No List" and two empty ones. Later code relies on these
// positions, for instance slots 1 to 9 being headings, so an entry may be left empty but not left
// out or moved.
void TdxDocStylesExporter::AddDefaultStyles() {
  TdxParagraphStyleCollection& paragraphStyles = *FDocumentModel->ParagraphStyles();
  auto paragraphStyle = [&](StringView AName) -> TdxParagraphStyle* {
    const int32_t index = paragraphStyles.GetStyleIndexByName(String(AName));
    return index >= 0 ? paragraphStyles[index] : nullptr;
  };
  TdxParagraphStyle* normal = paragraphStyle(u"Normal");
  // Slot 0 must hold a paragraph style, as failed paragraph lookups and headings without a base
  // point there. When no style is called "Normal", the collection's default item fills the slot
  // under its own name.
  if (!normal)
    normal = paragraphStyles.DefaultItem();
  auto normalDescription =
      std::make_unique<TdxParagraphStyleDescription>(*ParagraphStyleInfo(*normal, *this));
  normalDescription->StyleIdentifier = 0;
  AddStyle(std::move(normalDescription), normal);
  for (int32_t level = 1; level <= 9; ++level) {
    const String name = u"Heading " + IntToStr(level);
    TdxParagraphStyle* heading = paragraphStyle(name);
    // Without "Heading 4", slot 4 is empty and "Heading 5" still lands in slot 5 with identifier
    // 5.
    if (!heading) {
      AddEmptySlot();
      continue;
    }
    auto description =
        std::make_unique<TdxParagraphStyleDescription>(*ParagraphStyleInfo(*heading, *this));
    description->StyleIdentifier = level;
    AddStyle(std::move(description), heading);
  }
  TdxCharacterStyleCollection& characterStyles = *FDocumentModel->CharacterStyles();
  // The name search may fail, in which case the collection's default character style stands in, so
  // this slot is filled either way.
  const int32_t defaultFont = characterStyles.GetStyleIndexByName(u"Default Paragraph Font");
  TdxCharacterStyle* defaultParagraphFont =
      characterStyles[defaultFont >= 0 ? defaultFont : characterStyles.DefaultItemIndex()];
  auto fontDescription = std::make_unique<TdxCharacterStyleDescription>(
      *defaultParagraphFont, DefaultCharacterStyleIndex,
      GetFontIndexByName(defaultParagraphFont->CharacterProperties()->FontName()));
  fontDescription->StyleIdentifier = DefaultParagraphFontIdentifier;
  AddStyle(std::move(fontDescription), defaultParagraphFont);
  TdxTableStyleCollection& tableStyles = *FDocumentModel->TableStyles();
  const int32_t tableNormal = tableStyles.GetStyleIndexByName(u"Table Normal");
  if (tableNormal >= 0) {
    TdxTableStyle* style = tableStyles[tableNormal];
    auto description = std::make_unique<TdxTableStyleDescription>(
        *style, GetFontIndexByName(style->CharacterProperties()->FontName()));
    description->StyleIdentifier = TableNormalIdentifier;
    AddStyle(std::move(description), style);
  } else {
    AddEmptySlot();
  }
  // No model style stands behind this entry, so its name is set by hand and LinkStyles passes over
  // it. Registering the name also keeps AddStyles from exporting a model style called "No List" a
  // second time.
  auto noList = std::make_unique<TdxListStyleDescription>();
  noList->StyleIdentifier = NoListIdentifier;
  noList->StyleName = u"No List";
  AddStyle(std::move(noList), nullptr);
  AddEmptySlot();
  AddEmptySlot();
}

// Adds what the fixed slots have not covered, in the order paragraph, character, list and table
// styles. The test for a new name runs right before each addition, so it also sees names added
// moments ago: one name gets one slot across the kinds, and the kind that comes first wins.
void TdxDocStylesExporter::AddStyles() {
  auto isNew = [this](const TdxStyleBase& AStyle) {
    return !AStyle.Deleted() && !FStyleNamesCollection.contains(AStyle.StyleName());
  };
  const TdxParagraphStyleCollection& paragraphStyles = *FDocumentModel->ParagraphStyles();
  for (int32_t i = 0; i < paragraphStyles.Count(); ++i)
    if (const TdxParagraphStyle* style = paragraphStyles[i]; isNew(*style))
      AddStyle(std::make_unique<TdxParagraphStyleDescription>(*ParagraphStyleInfo(*style, *this)),
               style);
  const TdxCharacterStyleCollection& characterStyles = *FDocumentModel->CharacterStyles();
  // A character style's description needs its own slot number when it is built. The current slot
  // count is that number, because AddStyle appends next; adding anything in between would make the
  // two disagree.
  for (int32_t i = 0; i < characterStyles.Count(); ++i)
    if (const TdxCharacterStyle* style = characterStyles[i]; isNew(*style))
      AddStyle(std::make_unique<TdxCharacterStyleDescription>(
                   *style, FStyleSheet->Styles.Count(),
                   GetFontIndexByName(style->CharacterProperties()->FontName())),
               style);
  const TdxNumberingListStyleCollection& listStyles = *FDocumentModel->NumberingListStyles();
  for (int32_t i = 0; i < listStyles.Count(); ++i) {
    const auto* style = static_cast<const TdxNumberingListStyle*>(listStyles.GetItem(i));
    // A list style that has no numbering list is left out, so a later lookup of its name gives -1.
    if (style->NumberingListIndex() >= 0 && isNew(*style))
      AddStyle(std::make_unique<TdxListStyleDescription>(*style), style);
  }
  const TdxTableStyleCollection& tableStyles = *FDocumentModel->TableStyles();
  for (int32_t i = 0; i < tableStyles.Count(); ++i)
    if (const TdxTableStyle* style = tableStyles[i]; isNew(*style))
      AddStyle(std::make_unique<TdxTableStyleDescription>(
                   *style, GetFontIndexByName(style->CharacterProperties()->FontName())),
               style);
}

// Gives -1 both for a null style and for one whose name is not in the sheet, such as a deleted
// parent.
int32_t TdxDocStylesExporter::IndexOfStyle(const TdxStyleBase* AStyle) const {
  return AStyle ? GetStyleIndexByName(AStyle->StyleName()) : -1;
}

// Fills in base, next and linked slots once every style has its place. Empty slots and "No List"
// are skipped, and fixed slots other than the headings keep the base they were created with.
void TdxDocStylesExporter::LinkStyles() {
  auto orNoStyle = [](int32_t AIndex) {
    return AIndex >= 0 ? AIndex : TdxStyleDescriptionBase::NoStyle;
  };
  for (int32_t i = 0; i < FStyleSheet->Styles.Count(); ++i) {
    TdxStyleDescriptionBase* description = FStyleSheet->Styles[i];
    const TdxStyleBase* style = FSheetStyles[static_cast<size_t>(i)];
    if (!description || !style)
      continue;
    if (i < FixedIndexStylesCount && i >= 1 && i <= 9) {
      // A heading keeps its own base, whose formatting its list leaves out;
      // one without a base takes Normal.
      const int32_t base = IndexOfStyle(style->Parent());
      description->BaseStyleIndex = base >= 0 ? base : 0;
      description->NextStyleIndex = 0;
    } else if (i >= FixedIndexStylesCount) {
      // Beyond the fixed slots a base that cannot be found becomes "none", not Normal. The next
      // style starts out as the style itself, which holds for character, list and table styles;
      // paragraph styles replace it below.
      description->BaseStyleIndex = orNoStyle(IndexOfStyle(style->Parent()));
      description->NextStyleIndex = i;
    }
    if (const auto* paragraph = dynamic_cast<const TdxParagraphStyle*>(style)) {
      if (paragraph->HasLinkedStyle())
        description->LinkedStyleIndex = orNoStyle(IndexOfStyle(paragraph->LinkedStyle()));
      // A paragraph style in slot 20 that names a next style in slot 3 gets 3; if that style is
      // not in the sheet it gets 4095. If it names none at all it gets 0, so Normal follows it.
      if (paragraph->NextParagraphStyle())
        description->NextStyleIndex = orNoStyle(IndexOfStyle(paragraph->NextParagraphStyle()));
      else if (i >= FixedIndexStylesCount)
        description->NextStyleIndex = 0;
    } else if (const auto* character = dynamic_cast<const TdxCharacterStyle*>(style)) {
      if (character->HasLinkedStyle())
        description->LinkedStyleIndex = orNoStyle(IndexOfStyle(character->LinkedStyle()));
    }
  }
}

int32_t TdxDocStylesExporter::GetStyleIndexByName(const String& AName) const {
  const auto it = FStyleNamesCollection.find(AName);
  return it == FStyleNamesCollection.end() ? -1 : it->second;
}

// Paragraph text must point at some style, so an index out of range and a style missing from the
// sheet both fall back to slot 0.
int32_t TdxDocStylesExporter::GetParagraphStyleIndex(int32_t AModelIndex) const {
  const TdxParagraphStyleCollection& styles = *FDocumentModel->ParagraphStyles();
  if (AModelIndex < 0 || AModelIndex >= styles.Count())
    return 0;
  return std::max(0, GetStyleIndexByName(styles[AModelIndex]->StyleName()));
}

// The fallback is the default character style's slot and not 0, because slot 0 holds a paragraph
// style.
int32_t TdxDocStylesExporter::GetCharacterStyleIndex(int32_t AModelIndex) const {
  const TdxCharacterStyleCollection& styles = *FDocumentModel->CharacterStyles();
  if (AModelIndex < 0 || AModelIndex >= styles.Count())
    return DefaultCharacterStyleIndex;
  const int32_t index = GetStyleIndexByName(styles[AModelIndex]->StyleName());
  return index >= 0 ? index : DefaultCharacterStyleIndex;
}

// Unlike the paragraph and character versions this one has no fallback: -1 tells CreateListInfo to
// record no link for the list.
int32_t TdxDocStylesExporter::GetNumberingStyleIndex(int32_t AModelIndex) const {
  const TdxNumberingListStyleCollection& styles = *FDocumentModel->NumberingListStyles();
  if (AModelIndex < 0 || AModelIndex >= styles.Count())
    return -1;
  return GetStyleIndexByName(styles.GetItem(AModelIndex)->StyleName());
}

std::vector<uint8_t>
TdxDocStylesExporter::GetCharacterGroupPropertyModifiers(const TdxTextRunBase* ARun,
                                                         bool ASpecialSymbol) {
  MemoryStream output;
  // Without a run there is nothing to read from, so the modifiers are built from the default font,
  // the default character style and paragraph style slot 0.
  if (!ARun) {
    TdxDocCharacterPropertiesActions(output, GetFontIndexByName(String(DefaultFontName)))
        .CreateCharacterPropertiesModifiers(DefaultCharacterStyleIndex, 0, ASpecialSymbol);
    return std::move(output.Data());
  }
  auto* run = const_cast<TdxTextRunBase*>(ARun);
  const int32_t characterStyle = GetCharacterStyleIndex(run->CharacterStyleIndex());
  const int32_t paragraphStyle =
      GetParagraphStyleIndex(run->SimpleParagraph()->ParagraphStyleIndex());
  TdxDocCharacterPropertiesActions(output, run->CharacterProperties(),
                                   GetFontIndexByName(run->FontName()))
      .CreateCharacterPropertiesModifiers(characterStyle, paragraphStyle, ASpecialSymbol);
  return std::move(output.Data());
}

// A list level's number belongs to no particular paragraph here, so slot 0 stands in for the
// paragraph style.
std::vector<uint8_t>
TdxDocStylesExporter::GetCharacterGroupPropertyModifiers(const TdxListLevel& ALevel,
                                                         int32_t ACharacterStyleIndex) {
  MemoryStream output;
  TdxDocListCharacterPropertiesActions(output, ALevel, GetFontIndexByName(ALevel.FontName()))
      .CreateCharacterPropertiesModifiers(ACharacterStyleIndex, 0, false);
  return std::move(output.Data());
}

std::vector<uint8_t> TdxDocStylesExporter::GetInlinePicturePropertyModifiers(
    const TdxTextRunBase& ARun, int32_t ADataStreamOffset, bool AFieldData) {
  MemoryStream output;
  auto& run = const_cast<TdxTextRunBase&>(ARun);
  // The paragraph's style too: without it the character took the default
  // size in place of its style's.
  TdxDocCharacterPropertiesActions(output, run.CharacterProperties(),
                                   GetFontIndexByName(run.FontName()))
      .CreateInlinePicturePropertiesModifiers(
          GetCharacterStyleIndex(run.CharacterStyleIndex()),
          GetParagraphStyleIndex(run.SimpleParagraph()->ParagraphStyleIndex()), ADataStreamOffset,
          AFieldData);
  return std::move(output.Data());
}

std::vector<uint8_t>
TdxDocStylesExporter::GetParagraphGroupPropertyModifiers(const TdxParagraph& AParagraph) {
  MemoryStream output;
  TdxDocParagraphPropertiesActions(output, AParagraph).CreateParagraphPropertyModifiers();
  return std::move(output.Data());
}

std::vector<uint8_t>
TdxDocStylesExporter::GetParagraphGroupPropertyModifiers(const TdxListLevel& ALevel) {
  MemoryStream output;
  TdxDocParagraphPropertiesActions(output, ALevel).CreateParagraphPropertyModifiers();
  return std::move(output.Data());
}

std::vector<uint8_t>
TdxDocStylesExporter::GetTableParagraphPropertyModifiers(const TdxParagraph& AParagraph,
                                                         int32_t ATableDepth) {
  MemoryStream output;
  TdxDocParagraphPropertiesActions(output, AParagraph)
      .CreateTableParagraphPropertyModifiers(ATableDepth);
  return std::move(output.Data());
}

// ---- Lists ----------------------------------------------------------------------

TdxDocListsExporter::TdxDocListsExporter(TdxDocumentModel* ADocumentModel,
                                         const TdxDocDocumentExporterOptions* AOptions)
    : FDocumentModel(ADocumentModel), FOptions(AOptions) {}

TdxDocListsExporter::~TdxDocListsExporter() = default;

// The styles exporter is kept as a plain pointer and must outlive its use here. Its sheet must
// already be built: otherwise style names are not found, style links are dropped and level styles
// fall back to slot 0. The two write methods need the tables made here.
void TdxDocListsExporter::CreateLists(TdxDocStylesExporter& AStylesExporter) {
  FStylesExportHelper = &AStylesExporter;
  FListInfo = CreateListInfo();
  FListOverrideInfo = CreateListOverrideInfo();
}

void TdxDocListsExporter::WriteListFormatInformation(BinaryWriter& AWriter) const {
  FListInfo->Write(AWriter);
}

void TdxDocListsExporter::WriteListOverrideFormatInformation(BinaryWriter& AWriter) const {
  // Without export options the answer is no.
  const bool allow = FOptions && FOptions->Compatibility()->AllowNonLinkedListDefinitions();
  FListOverrideInfo->Write(AWriter, allow);
}

// List definitions and their overrides both take the identifier from here, which is how an
// override names the list it belongs to.
int32_t TdxDocListsExporter::ListId(const TdxAbstractNumberingList& AList) const {
  return FListIdentifiers.ListId(&AList);
}

std::unique_ptr<TdxDocListFormatInformation> TdxDocListsExporter::CreateListInfo() {
  auto result = std::make_unique<TdxDocListFormatInformation>();
  FListStyles.clear();
  const TdxAbstractNumberingListCollection& lists = *FDocumentModel->AbstractNumberingLists();
  // In ascending identifiers, which the lists take in the model's order.
  std::vector<int32_t> order(static_cast<size_t>(lists.Count()));
  // The order is simply 0, 1, 2 and so on, so a list's position in the written table equals its
  // index in the model. Identifiers are handed out in a pass of their own, before any list data is
  // built.
  std::iota(order.begin(), order.end(), 0);
  for (int32_t index : order)
    ListId(*lists[index]);
  for (size_t position = 0; position < order.size(); ++position) {
    const TdxAbstractNumberingList& list = *lists[order[position]];
    result->ListData.Add(CreateDocListData(list));
    const auto listIndex = static_cast<int32_t>(position);
    // A list is recorded against at most one style. Its own style link comes first and is marked
    // true; only when there is none, or its style is not in the sheet, is the style it refers to
    // tried and marked false. The list data itself is written in every case.
    if (list.StyleLinkIndex() >= 0) {
      const int32_t style = FStylesExportHelper->GetNumberingStyleIndex(list.StyleLinkIndex());
      if (style >= 0) {
        FListStyles.emplace_back(listIndex, style, true);
        continue;
      }
    }
    if (list.NumberingStyleReferenceIndex() >= 0) {
      const int32_t style =
          FStylesExportHelper->GetNumberingStyleIndex(list.NumberingStyleReferenceIndex());
      if (style >= 0)
        FListStyles.emplace_back(listIndex, style, false);
    }
  }
  return result;
}

// At most nine levels are taken, and an entry that is not a full list level is passed over.
std::unique_ptr<TdxDocListData>
TdxDocListsExporter::CreateDocListData(const TdxAbstractNumberingList& AList) const {
  auto result = std::make_unique<TdxDocListData>();
  result->ListFormatting = CreateListFormatting(AList);
  const TdxListLevelCollection& levels = *AList.Levels();
  for (int32_t i = 0; i < 9 && i < levels.Count(); ++i)
    if (const auto* level = dynamic_cast<const TdxListLevel*>(levels[i]))
      result->LevelsFormatting.Add(CreateDocListLevel(*level, i));
  return result;
}

// For a list without style ties the code is computed in unsigned arithmetic that wraps at 32 bits:
// identifier 1 gives B33779B1 and identifier 2 gives 116EF362, both in hex. The multiplier is odd,
// so different identifiers cannot give the same code; an even one would lose that.
std::unique_ptr<TdxDocListFormatting>
TdxDocListsExporter::CreateListFormatting(const TdxAbstractNumberingList& AList) const {
  auto result = std::make_unique<TdxDocListFormatting>();
  result->ListIdentifier = ListId(AList);
  // A list of its own gets a code of its own; made from its identifier so
  // that saving the same document twice gives the same file.
  result->TemplateCode =
      AList.StyleLinkIndex() >= 0 || AList.NumberingStyleReferenceIndex() >= 0
          ? FListIdentifiers.TemplateCode(AList.TemplateCode())
          : static_cast<int32_t>(0x2D000000u ^
                                 (static_cast<uint32_t>(ListId(AList)) * 0x9E3779B1u));
  result->SimpleList = false;
  const TdxListLevelCollection& levels = *AList.Levels();
  // All nine places are set even when the list has fewer levels. A level that is missing or has no
  // paragraph style gets 4095, which fits the 16-bit field.
  for (int32_t i = 0; i < 9; ++i) {
    int32_t identifier = TdxStyleDescriptionBase::NoStyle;
    if (i < levels.Count())
      if (const auto* level = dynamic_cast<const TdxListLevel*>(levels[i]);
          level && level->ParagraphStyleIndex() >= 0)
        identifier = FStylesExportHelper->GetParagraphStyleIndex(level->ParagraphStyleIndex());
    result->LevelStyleIdentifiers[static_cast<size_t>(i)] = static_cast<int16_t>(identifier);
  }
  return result;
}

std::unique_ptr<TdxDocListLevel> TdxDocListsExporter::CreateDocListLevel(const TdxListLevel& ALevel,
                                                                         int32_t AIndex) const {
  auto result = std::make_unique<TdxDocListLevel>();
  result->ListLevelProperties = CreateListLevelProperties(*ALevel.ListLevelProperties(), AIndex);
  result->CharacterUPX = FStylesExportHelper->GetCharacterGroupPropertyModifiers(
      ALevel, TdxDocStylesExporter::DefaultCharacterStyleIndex);
  result->ParagraphUPX = FStylesExportHelper->GetParagraphGroupPropertyModifiers(ALevel);
  result->SetDisplayFormatString(ALevel.ListLevelProperties()->DisplayFormatString());
  return result;
}

std::unique_ptr<TdxDocListLevelProperties>
TdxDocListsExporter::CreateListLevelProperties(const TdxListLevelProperties& AProperties,
                                               int32_t AIndex) const {
  auto result = std::make_unique<TdxDocListLevelProperties>();
  result->Alignment = AProperties.Alignment();
  result->ConvertPreviousLevelNumberingToDecimal =
      AProperties.ConvertPreviousLevelNumberingToDecimal();
  result->Legacy = AProperties.Legacy();
  result->LegacyIndent = AProperties.LegacyIndent();
  result->LegacySpace = AProperties.LegacySpace();
  result->NumberingFormat = AProperties.Format();
  result->Separator = AProperties.Separator();
  result->Start = AProperties.Start();
  // Suppressing restarts wins over a relative restart level. Otherwise the limit is the level's
  // index less the relative value, not below 0: index 3 with 1 gives 2, and index 3 with 5 gives
  // 0. When neither applies, both fields keep their defaults.
  if (AProperties.SuppressRestart()) {
    result->RestartLevelLimit = 0;
    result->RestartAfterLevelLimit = true;
  } else if (AProperties.RelativeRestartLevel() != 0) {
    result->RestartLevelLimit =
        static_cast<uint8_t>(std::max(0, AIndex - AProperties.RelativeRestartLevel()));
    result->RestartAfterLevelLimit = true;
  }
  return result;
}

// Every numbering list gets an entry, even one that overrides nothing, so positions here match the
// model's numbering list indexes that list styles refer to. The two collections are filled side by
// side and entry i of one belongs to entry i of the other.
std::unique_ptr<TdxDocListOverrideFormatInformation> TdxDocListsExporter::CreateListOverrideInfo() {
  auto result = std::make_unique<TdxDocListOverrideFormatInformation>();
  const TdxNumberingListCollection& lists = *FDocumentModel->NumberingLists();
  for (int32_t i = 0; i < lists.Count(); ++i) {
    const TdxNumberingList& list = *lists[i];
    std::unique_ptr<TdxDocListOverrideLevelInformation> data = CreateDocListOverrideData(list);
    auto format = std::make_unique<TdxDocListOverrideFormat>();
    format->ListIdentifier = ListId(*list.AbstractNumberingList());
    // The count has to be read before the level data is moved into the result, after which the
    // pointer is empty.
    format->LevelsCount = static_cast<uint8_t>(data->LevelFormatOverrideData.Count());
    result->FormatOverrideData.Add(std::move(data));
    result->FormatOverride.Add(std::move(format));
  }
  return result;
}

std::unique_ptr<TdxDocListOverrideLevelInformation>
TdxDocListsExporter::CreateDocListOverrideData(const TdxNumberingList& AList) const {
  auto result = std::make_unique<TdxDocListOverrideLevelInformation>();
  result->CharacterPosition = -1;
  const TdxListLevelCollection& levels = *AList.Levels();
  for (int32_t i = 0; i < levels.Count(); ++i)
    if (std::unique_ptr<TdxDocListOverrideLevelFormat> level = CreateOverrideLevel(*levels[i], i))
      result->LevelFormatOverrideData.Add(std::move(level));
  return result;
}

// Three outcomes: a level with formatting of its own is written in full, one that only changes the
// start value carries just that, and one that does neither gives null, which the caller leaves
// out. Since levels can be left out, the entry records which level it stands for.
std::unique_ptr<TdxDocListOverrideLevelFormat>
TdxDocListsExporter::CreateOverrideLevel(const TdxAbstractListLevel& ALevel, int32_t AIndex) const {
  const auto* own = dynamic_cast<const TdxOverrideListLevel*>(&ALevel);
  if (!own && !ALevel.OverrideStart())
    return nullptr;
  auto result = std::make_unique<TdxDocListOverrideLevelFormat>();
  result->StartAt = ALevel.NewStart();
  result->OverriddenLevel = static_cast<uint8_t>(AIndex);
  result->OverrideStart = ALevel.OverrideStart();
  if (own) {
    result->OverrideFormatting = true;
    result->OverrideLevelFormatting = CreateDocListLevel(*own, AIndex);
  }
  return result;
}

} // namespace zendrel
