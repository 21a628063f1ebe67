#include "formats/rtf/RtfListConverter.h"

#include <algorithm>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfListTable.h"
#include "formats/rtf/RtfParserState.h"

namespace zendrel {

namespace {

TdxListLevel& ListLevelAt(const TdxNumberingListBaseImpl& AList, int32_t AIndex) {
  return *static_cast<TdxListLevel*>(AList.Levels()->GetItem(AIndex));
}

} // namespace

TdxDocumentModel* TdxRtfListConverter::DocumentModel() const {
  return FImporter.DocumentModel();
}

void TdxRtfListConverter::Convert(
    const std::vector<std::unique_ptr<TdxRtfNumberingList>>& AListTable,
    const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable) {
  ConvertRtfLists(AListTable);
  // Overrides find their lists by identifier, the first list of an
  // identifier winning: one look-up table instead of a walk per override.
  const TdxAbstractNumberingListCollection& lists = *DocumentModel()->AbstractNumberingLists();
  FAbstractListIndexById.clear();
  for (int32_t i = 0; i < lists.Count(); ++i)
    FAbstractListIndexById.emplace(lists[i]->GetId(), i);
  ConvertStyleLinkedOverrides(AListOverrideTable);
  CreateNumberingListsForListStyles();
  ConvertOverrides(AListOverrideTable);
}

void TdxRtfListConverter::ConvertRtfLists(
    const std::vector<std::unique_ptr<TdxRtfNumberingList>>& AListTable) {
  TdxDocumentModel* model = DocumentModel();
  TdxNumberingListStyleCollection* styles = model->NumberingListStyles();
  std::vector<TdxAbstractNumberingList*> converted;
  for (const auto& list : AListTable) {
    std::unique_ptr<TdxAbstractNumberingList> abstract = ConvertRtfList(*list);
    TdxAbstractNumberingList* added = abstract.get();
    model->AddAbstractNumberingListUsingHistory(std::move(abstract));
    converted.push_back(added);
    if (list->FStyleName.empty() || styles->GetStyleIndexByName(list->FStyleName, false) >= 0)
      continue;
    const int32_t index = styles->Add(
        std::unique_ptr<TdxStyleBase>(new TdxNumberingListStyle(model, list->FStyleName)));
    added->SetStyleLinkIndex(index);
    // A second list with the identifier keeps the first one's style.
    FStyleCrossTable.emplace(list->FID, index);
  }
  for (size_t i = 0; i < AListTable.size(); ++i) {
    const int32_t parent = AListTable[i]->FParentStyleID;
    auto found = FStyleCrossTable.find(parent);
    if (parent != 0 && found != FStyleCrossTable.end())
      converted[i]->SetNumberingStyleReferenceIndex(found->second);
  }
}

std::unique_ptr<TdxAbstractNumberingList>
TdxRtfListConverter::ConvertRtfList(const TdxRtfNumberingList& AList) {
  auto result = std::make_unique<TdxAbstractNumberingList>(DocumentModel());
  // Lists hold nine levels: further levels are passed over.
  const size_t count = std::min<size_t>(AList.FLevels.size(), ListLevelCount);
  bool hybrid = AList.FNumberingListType != TdxRtfNumberingListType::Unknown;
  for (size_t i = 0; i < count; ++i) {
    const TdxRtfListLevel& source = *AList.FLevels[i];
    TdxListLevel& target = ListLevelAt(*result, static_cast<int32_t>(i));
    target.ParagraphProperties()->CopyFrom(*source.ParagraphProperties());
    target.CharacterProperties()->CopyFrom(*source.CharacterProperties());
    target.SetParagraphStyleIndex(source.ParagraphStyleIndex());
    CopyListLevelProperties(source, *target.ListLevelProperties(), true, true);
    hybrid = hybrid || source.ListLevelProperties()->TemplateCode() != 0;
  }
  if (hybrid)
    TdxNumberingListHelper::SetHybridListType(result.get());
  result->SetId(AList.FID);
  return result;
}

void TdxRtfListConverter::CopyListLevelProperties(const TdxRtfListLevel& ASource,
                                                  TdxListLevelProperties& ATarget, bool ACopyStart,
                                                  bool ACopyFormat) {
  const TdxListLevelProperties& source = *ASource.ListLevelProperties();
  ATarget.BeginInit();
  if (ACopyStart)
    ATarget.SetStart(source.Start());
  if (ACopyFormat) {
    ATarget.SetFormat(source.Format());
    ATarget.SetAlignment(source.Alignment());
    ATarget.SetSuppressBulletResize(source.SuppressBulletResize());
    ATarget.SetSuppressRestart(source.SuppressRestart());
    ATarget.SetSeparator(source.Separator());
    ATarget.SetConvertPreviousLevelNumberingToDecimal(
        source.ConvertPreviousLevelNumberingToDecimal());
    ATarget.SetDisplayFormatString(ASource.CreateDisplayFormatString());
    ATarget.SetTemplateCode(source.TemplateCode());
  }
  if (source.Legacy()) {
    ATarget.SetLegacy(source.Legacy());
    ATarget.SetLegacySpace(source.LegacySpace());
    ATarget.SetLegacyIndent(source.LegacyIndent());
  }
  ATarget.EndInit();
}

int32_t TdxRtfListConverter::FindAbstractListIndexById(int32_t AId) const {
  auto found = FAbstractListIndexById.find(AId);
  return found == FAbstractListIndexById.end() ? -1 : found->second;
}

void TdxRtfListConverter::ConvertStyleLinkedOverrides(
    const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable) {
  TdxDocumentModel* model = DocumentModel();
  for (const auto& item : AListOverrideTable) {
    const int32_t index = FindAbstractListIndexById(item->FListId);
    if (index < 0)
      continue;
    TdxAbstractNumberingList* abstract = (*model->AbstractNumberingLists())[index];
    if (abstract->StyleLinkIndex() < 0)
      continue;
    auto list = std::make_unique<TdxNumberingList>(model, index);
    TdxNumberingList* added = list.get();
    model->AddNumberingListUsingHistory(std::move(list));
    const int32_t count = model->NumberingLists()->Count();
    added->SetId(count);
    FImporter.ListOverrideIndexToNumberingListIndexMap()[item->FID] = count - 1;
    model->NumberingListStyles()
        ->GetItem(abstract->StyleLinkIndex())
        ->SetNumberingListIndex(count - 1);
  }
}

void TdxRtfListConverter::CreateNumberingListsForListStyles() {
  TdxDocumentModel* model = DocumentModel();
  TdxNumberingListStyleCollection* styles = model->NumberingListStyles();
  const TdxAbstractNumberingListCollection& lists = *model->AbstractNumberingLists();
  // The first abstract list linked to each style.
  std::map<int32_t, int32_t> linked;
  for (int32_t i = 0; i < lists.Count(); ++i)
    if (lists[i]->StyleLinkIndex() >= 0)
      linked.emplace(lists[i]->StyleLinkIndex(), i);
  for (int32_t s = 0; s < styles->Count(); ++s) {
    TdxNumberingListStyle* style = styles->GetItem(s);
    auto list = linked.find(s);
    if (style->NumberingListIndex() >= 0 || list == linked.end())
      continue;
    model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(model, list->second));
    style->SetNumberingListIndex(model->NumberingLists()->Count() - 1);
  }
}

void TdxRtfListConverter::ConvertOverrides(
    const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable) {
  TdxDocumentModel* model = DocumentModel();
  for (const auto& item : AListOverrideTable) {
    const int32_t index = FindAbstractListIndexById(item->FListId);
    if (index < 0 || (*model->AbstractNumberingLists())[index]->StyleLinkIndex() >= 0)
      continue;
    auto list = std::make_unique<TdxNumberingList>(model, index);
    TdxNumberingList* added = list.get();
    model->AddNumberingListUsingHistory(std::move(list));
    ConvertRtfOverrideToNumbering(*added, *item);
    const int32_t count = model->NumberingLists()->Count();
    FImporter.ListOverrideIndexToNumberingListIndexMap()[item->FID] = count - 1;
    added->SetId(count);
  }
}

void TdxRtfListConverter::ConvertRtfOverrideToNumbering(
    TdxNumberingList& AList, const TdxRtfNumberingListOverride& ARtfOverride) {
  // The i-th override level applies to level i; lists hold nine.
  const size_t count = std::min<size_t>(ARtfOverride.FLevels.size(), ListLevelCount);
  for (size_t n = 0; n < count; ++n) {
    const int32_t i = static_cast<int32_t>(n);
    const TdxRtfListOverrideLevel& overrideLevel = *ARtfOverride.FLevels[n];
    // A format override without a level of its own can only restart.
    if (overrideLevel.FOverrideFormat && overrideLevel.FLevel) {
      auto level = std::make_unique<TdxOverrideListLevel>(DocumentModel());
      TdxListLevelProperties& properties = *level->ListLevelProperties();
      properties.CopyFrom(*AList.Levels()->GetItem(i)->ListLevelProperties());
      level->CharacterProperties()->CopyFrom(*overrideLevel.FLevel->CharacterProperties());
      level->ParagraphProperties()->CopyFrom(*overrideLevel.FLevel->ParagraphProperties());
      CopyListLevelProperties(*overrideLevel.FLevel, properties, overrideLevel.FOverrideStartAt,
                              true);
      TdxOverrideListLevel* added = level.get();
      AList.SetLevel(i, std::move(level));
      if (overrideLevel.FOverrideStartAt)
        added->SetOverrideStart(true);
    } else if (overrideLevel.FOverrideStartAt) {
      TdxAbstractListLevel* level = AList.Levels()->GetItem(i);
      level->SetOverrideStart(true);
      // A start not given, or below 0, restarts at 0.
      level->SetNewStart(std::max(0, overrideLevel.FStartAt));
    }
  }
}

// ---- The importer's list services -------------------------------------------------------

void TdxRtfImporter::LinkParagraphStylesWithNumberingLists() {
  TdxDocumentModel* model = DocumentModel();
  const int32_t listCount = model->NumberingLists()->Count();
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  for (int32_t i = 0; i < styles->Count(); ++i) {
    auto style = static_cast<TdxParagraphStyle*>(styles->GetItem(i));
    auto info = FParagraphStyleListOverrideIndexMap.find(style);
    if (info == FParagraphStyleListOverrideIndexMap.end())
      continue;
    auto list = FListOverrideIndexToNumberingListIndexMap.find(info->second.FRtfNumberingListIndex);
    if (list == FListOverrideIndexToNumberingListIndexMap.end() || list->second < 0 ||
        list->second >= listCount)
      continue;
    const int32_t level = info->second.FListLevelIndex;
    style->SetNumberingListIndex(list->second);
    style->SetNumberingListLevelIndex(level >= 0 && level < ListLevelCount ? level : 0);
  }
}

void TdxRtfImporter::AddNumberingListToParagraph(TdxSimpleParagraph* AParagraph, int32_t AListIndex,
                                                 int32_t ALevelIndex) {
  TdxDocumentModel* model = DocumentModel();
  if (AListIndex >= 0)
    ConvertListToAllowedType(AListIndex);
  const bool multiLevel = model->DocumentCapabilities()->Numbering()->MultiLevelAllowed();
  PieceTable()->AddNumberingListToParagraph(AParagraph, AListIndex, multiLevel ? ALevelIndex : 0);
}

void TdxRtfImporter::ConvertListToAllowedType(int32_t AListIndex) {
  TdxDocumentModel* model = DocumentModel();
  if (AListIndex < 0 || AListIndex >= model->NumberingLists()->Count())
    return;
  TdxNumberingList* list = (*model->NumberingLists())[AListIndex];
  const TdxNumberingOptions& numbering = *model->DocumentCapabilities()->Numbering();
  const TdxRichEditNumberingType type = TdxNumberingListHelper::GetListType(list);
  String pattern;
  String fontName;
  TdxRichEditNumberingFormat format;
  if (numbering.BulletedAllowed() && !numbering.SimpleAllowed() &&
      type == TdxRichEditNumberingType::Simple) {
    pattern = u"\u00B7";
    fontName = u"Symbol";
    format = TdxRichEditNumberingFormat::Bullet;
  } else if (numbering.SimpleAllowed() && !numbering.BulletedAllowed() &&
             type == TdxRichEditNumberingType::Bullet) {
    pattern = u"%0:s.";
    fontName = model->DefaultCharacterProperties()->FontName();
    format = TdxRichEditNumberingFormat::Decimal;
  } else {
    return;
  }
  for (int32_t i = 0; i < list->Levels()->Count(); ++i) {
    TdxAbstractListLevel* level = list->Levels()->GetItem(i);
    level->ListLevelProperties()->SetDisplayFormatString(pattern);
    level->CharacterProperties()->SetFontName(fontName);
    level->ListLevelProperties()->SetFormat(format);
  }
}

} // namespace zendrel
