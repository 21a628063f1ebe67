/*
 * Builds the numbering lists of the document model from the list records that were read.
 * InitializeAbstractLists makes one abstract list for each list identifier and notes its index in
 * FAbstractListMapping. InitializeLists looks up that map to make a numbering list for each
 * override, so it has to run afterwards; with an empty map it would add none.
 * LinkNumberingListStyles then ties abstract lists to numbering styles by index, which needs both
 * the lists and the styles in the model. Abstract levels and overriding levels are filled by the
 * same InitializeListLevel.
 */
#include "formats/doc/DocListsImportHelper.h"

#include <algorithm>
#include <set>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocStylesImportHelper.h"
#include "formats/doc/DocumentFileRecords.h"

namespace zendrel {

TdxDocListsImportHelper::TdxDocListsImportHelper(TdxDocContentBuilder& AContentBuilder,
                                                 TdxDocumentModel& AModel)
    : FContentBuilder(AContentBuilder), FDocumentModel(AModel) {}

void TdxDocListsImportHelper::InitializeAbstractLists() {
  FAbstractListMapping.clear();
  for (TdxDocListData* data : FContentBuilder.ListFormatInfo().ListData) {
    const int32_t identifier = data->ListFormatting->ListIdentifier;
    // When two records share an identifier, the first one wins and the later one adds no list.
    if (FAbstractListMapping.count(identifier) != 0)
      continue;
    auto list = std::make_unique<TdxAbstractNumberingList>(&FDocumentModel);
    list->SetId(identifier);
    // The pointer is taken before the list is moved into the model, because its levels are filled
    // only after that.
    TdxAbstractNumberingList* added = list.get();
    // The count before adding is the index the new list will have.
    FAbstractListMapping[identifier] = FDocumentModel.AbstractNumberingLists()->Count();
    FDocumentModel.AddAbstractNumberingListUsingHistory(std::move(list));
    // A simple list brings only one level; the remaining levels of the model's list keep the
    // values they were created with.
    const int32_t count = std::min(data->LevelsFormatting.Count(), added->Levels()->Count());
    for (int32_t i = 0; i < count; ++i)
      InitializeListLevel(*added->Levels()->GetItem(i), *data->LevelsFormatting[i], i);
  }
}

// The index is that of the level within its list. It is needed only to turn the restart limit into
// a relative one.
void TdxDocListsImportHelper::InitializeListLevel(TdxAbstractListLevel& AListLevel,
                                                  const TdxDocListLevel& ADocListLevel,
                                                  int32_t AListLevelIndex) {
  SetListLevelFormatting(AListLevel, ADocListLevel);
  SetListLevelProperties(AListLevel, ADocListLevel, AListLevelIndex);
}

void TdxDocListsImportHelper::SetListLevelFormatting(TdxAbstractListLevel& AListLevel,
                                                     const TdxDocListLevel& ADocListLevel) {
  // Both modifier lists go into one container: the character modifiers create it and the paragraph
  // modifiers are added to it. Either info may be absent afterwards, and that side of the level is
  // then left alone.
  std::unique_ptr<TdxDocPropertyContainer> container = CreatePropertyContainerFromGrpprl(
      ADocListLevel.CharacterUPX, FContentBuilder.Factory(), FContentBuilder.DataStreamReader());
  UpdatePropertyContainerFromGrpprl(ADocListLevel.ParagraphUPX, *container,
                                    FContentBuilder.DataStreamReader());
  FContentBuilder.FontManager().SetFontName(*container);
  if (TdxCharacterInfo* character = container->CharacterInfo.get()) {
    // The level's character values are merged with the document's default character properties
    // before they are copied. The options passed along with them are still the level's own.
    TdxMergedCharacterProperties base(*FDocumentModel.DefaultCharacterProperties());
    std::unique_ptr<TdxCharacterFormattingInfo> info =
        character->FormattingInfo->MergeWithBase(*base.Info(), &FDocumentModel);
    TdxMergedCharacterProperties merged(info.get(), character->FormattingOptions);
    TdxCharacterProperties* properties = AListLevel.CharacterProperties();
    properties->BeginInit();
    properties->CopyFrom(merged);
    properties->EndInit();
    AListLevel.ListLevelProperties()->SetSuppressBulletResize(
        character->PictureBulletInformation.SuppressBulletResize);
  }
  // Paragraph values are copied without a merge with defaults, unlike the character values above.
  // The level's tabs are replaced only when the record brings at least one.
  if (TdxParagraphInfo* paragraph = container->ParagraphInfo.get()) {
    TdxMergedParagraphProperties merged(paragraph->FormattingInfo.get(),
                                        paragraph->FormattingOptions);
    AListLevel.ParagraphProperties()->CopyFrom(merged);
    if (paragraph->Tabs && paragraph->Tabs->Count() > 0)
      AListLevel.Tabs()->SetTabs(*paragraph->Tabs);
  }
}

void TdxDocListsImportHelper::SetListLevelProperties(TdxAbstractListLevel& AListLevel,
                                                     const TdxDocListLevel& ADocListLevel,
                                                     int32_t AListLevelIndex) {
  const TdxDocListLevelProperties& source = *ADocListLevel.ListLevelProperties;
  TdxListLevelProperties& target = *AListLevel.ListLevelProperties();
  target.SetAlignment(source.Alignment);
  target.SetConvertPreviousLevelNumberingToDecimal(source.ConvertPreviousLevelNumberingToDecimal);
  target.SetDisplayFormatString(ADocListLevel.GetDisplayFormatString());
  target.SetFormat(source.NumberingFormat);
  target.SetLegacy(source.Legacy);
  target.SetLegacyIndent(source.LegacyIndent);
  target.SetLegacySpace(source.LegacySpace);
  // The file gives a level limit, the model a distance back from this level. Level 3 with a limit
  // of 1 gives 2; a limit above the level's own index, or no restart flag, gives 0.
  target.SetRelativeRestartLevel(
      source.RestartAfterLevelLimit ? std::max(0, AListLevelIndex - source.RestartLevelLimit) : 0);
  target.SetSeparator(source.Separator);
  target.SetStart(std::max(0, source.Start));
  // Has to follow the SetFormat call above, as it replaces the format set there. Only bulleted
  // levels get a newly generated template code.
  if (source.BulletedList) {
    target.SetFormat(TdxRichEditNumberingFormat::Bullet);
    target.SetTemplateCode(TdxNumberingListHelper::GenerateNewTemplateCode(&FDocumentModel));
  }
}

namespace {

// An identifier no abstract list of the model has, the first after ASource.
int32_t UnusedListIdentifier(const TdxAbstractNumberingListCollection& ALists, int32_t ASource) {
  std::set<int32_t> used;
  for (int32_t i = 0; i < ALists.Count(); ++i)
    used.insert(ALists[i]->GetId());
  // Unsigned, so that counting past the largest identifier wraps instead of overflowing. With 5, 6
  // and 8 in use and a source of 5, the result is 7.
  auto next = static_cast<uint32_t>(ASource);
  do
    ++next;
  while (used.count(static_cast<int32_t>(next)) != 0);
  return static_cast<int32_t>(next);
}

} // namespace

int32_t
TdxDocListsImportHelper::ListOfItsOwn(int32_t AAbstractIndex,
                                      const ObjectList<TdxDocListOverrideLevelFormat>& ALevels,
                                      int32_t ACount) {
  // Clones the abstract list, puts the overridden starts into the clone and returns its index.
  // ACount must not exceed the number of levels in ALevels.
  TdxAbstractNumberingListCollection& lists = *FDocumentModel.AbstractNumberingLists();
  std::unique_ptr<TdxAbstractNumberingList> copy = lists[AAbstractIndex]->Clone();
  // The clone would otherwise share its source's identifier, so it gets a free one before it is
  // added.
  copy->SetId(UnusedListIdentifier(lists, lists[AAbstractIndex]->GetId()));
  // Only the starts are applied here; overridden formatting is placed later, on the numbering
  // list, by InitializeLists. Levels the list does not have are skipped.
  for (int32_t i = 0; i < ACount; ++i) {
    const TdxDocListOverrideLevelFormat& level = *ALevels[i];
    if (level.OverrideStart && level.OverriddenLevel < copy->Levels()->Count())
      copy->Levels()
          ->GetItem(level.OverriddenLevel)
          ->ListLevelProperties()
          ->SetStart(std::max(0, level.StartAt));
  }
  FDocumentModel.AddAbstractNumberingListUsingHistory(std::move(copy));
  // The copy is the last list in the model, so the indices already held in FAbstractListMapping
  // stay valid. The map is not changed, and later overrides of the same identifier still find the
  // source list.
  return lists.Count() - 1;
}

void TdxDocListsImportHelper::InitializeLists() {
  const TdxDocListOverrideFormatInformation& overrides = FContentBuilder.ListFormatOverrideInfo();
  // Counts the overrides that name each list identifier. This has to be complete before the main
  // loop, since even the first override must know whether others share its list.
  std::map<int32_t, int32_t> users;
  for (const TdxDocListOverrideFormat* format : overrides.FormatOverride)
    ++users[format->ListIdentifier];
  for (int32_t k = 0; k < overrides.FormatOverride.Count(); ++k) {
    const TdxDocListOverrideFormat& format = *overrides.FormatOverride[k];
    // An override whose identifier has no abstract list is passed over and adds no numbering list.
    const auto abstract = FAbstractListMapping.find(format.ListIdentifier);
    if (abstract == FAbstractListMapping.end())
      continue;
    // Stands in when an override has no level data, so that the reference always has a list to
    // bind to; the count below is then 0.
    static const ObjectList<TdxDocListOverrideLevelFormat> NoLevels;
    const ObjectList<TdxDocListOverrideLevelFormat>& levels =
        k < overrides.FormatOverrideData.Count()
            ? overrides.FormatOverrideData[k]->LevelFormatOverrideData
            : NoLevels;
    // Takes the smaller of the stated and the actual number of levels, so the loops below stay
    // within the list.
    const int32_t count = std::min<int32_t>(format.LevelsCount, levels.Count());
    // An override that restarts levels of a list other overrides use too
    // numbers on counters of its own, from its starts, and the others go on
    // where they were: it gets a copy of the list.
    bool restarts = false;
    for (int32_t i = 0; i < count; ++i)
      restarts = restarts || levels[i]->OverrideStart;
    int32_t abstractIndex = abstract->second;
    // If two overrides of one list both restart levels, each gets its own copy. An override that
    // is alone on its list needs none, as the starts set below on its numbering list are enough.
    if (restarts && users[format.ListIdentifier] > 1)
      abstractIndex = ListOfItsOwn(abstractIndex, levels, count);
    auto list = std::make_unique<TdxNumberingList>(&FDocumentModel, abstractIndex);
    TdxNumberingList* added = list.get();
    FDocumentModel.AddNumberingListUsingHistory(std::move(list));
    // Set after the list is added, so the identifier is its place counted from 1: the third
    // numbering list in the model gets 3.
    added->SetId(FDocumentModel.NumberingLists()->Count());
    for (int32_t i = 0; i < count; ++i) {
      const TdxDocListOverrideLevelFormat& level = *levels[i];
      const int32_t index = level.OverriddenLevel;
      // The record can name levels up to 15, more than the list may have.
      if (index >= added->Levels()->Count())
        continue;
      // Overridden formatting replaces the whole level. Its start is then the one in the
      // replacement's own properties, and StartAt is not used.
      if (level.OverrideFormatting && level.OverrideLevelFormatting) {
        auto replacement = std::make_unique<TdxOverrideListLevel>(&FDocumentModel);
        InitializeListLevel(*replacement, *level.OverrideLevelFormatting, index);
        // The pointer is kept because ownership passes to the numbering list on the next line,
        // while the start flag is still to be set.
        TdxOverrideListLevel* placed = replacement.get();
        added->SetLevel(index, std::move(replacement));
        placed->SetOverrideStart(level.OverrideStart);
      } else if (level.OverrideStart) {
        // With only the start overridden, the level keeps its formatting and just receives the new
        // start, with negative values raised to 0.
        TdxAbstractListLevel* target = added->Levels()->GetItem(index);
        target->SetOverrideStart(true);
        target->SetNewStart(std::max(0, level.StartAt));
      }
    }
  }
}

void TdxDocListsImportHelper::LinkNumberingListStyles(const TdxDocStylesImportHelper& AHelper) {
  TdxAbstractNumberingListCollection& lists = *FDocumentModel.AbstractNumberingLists();
  const int32_t styles = FDocumentModel.NumberingListStyles()->Count();
  for (const TdxListStylesRecordItem& item : FContentBuilder.DocFileRecords().FListStyles) {
    // FListIndex is a position among the model's abstract lists, not a list identifier, so the map
    // is not used. Positions out of range are skipped.
    if (item.FListIndex < 0 || item.FListIndex >= lists.Count())
      continue;
    // The file's style index is translated to an index in the model first, and an entry whose
    // result is out of range is skipped.
    const int32_t style = AHelper.GetNumberingStyleIndex(item.FStyleIndex);
    if (style < 0 || style >= styles)
      continue;
    // An entry marked as the definition links the list to the style; any other entry makes the
    // list refer to it.
    if (item.FStyleDefinition)
      lists[item.FListIndex]->SetStyleLinkIndex(style);
    else
      lists[item.FListIndex]->SetNumberingStyleReferenceIndex(style);
  }
}

} // namespace zendrel
