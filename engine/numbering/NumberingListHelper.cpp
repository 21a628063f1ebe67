/*
 * Reads the kind of a list from its levels, rewrites the levels to change that kind, and builds
 * the default lists. The kind is not stored here: it follows from the bullet flag of level 0 and
 * from the levels' template codes, where 0 means no code. The setters share one loop that edits
 * level values in batches, and the default lists get the codes and patterns that the reading
 * methods look at. New codes are checked against the model's cache of level values.
 */
#include "engine/numbering/NumberingListHelper.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

using TNumberingType = TdxRichEditNumberingType;

// ---- TdxNumberingListHelper ------------------------------------------------------

TdxRichEditNumberingType
TdxNumberingListHelper::GetListType(const TdxNumberingListBaseImpl* AList) {
  // Level 0 alone decides, by its own flag. The pattern test of IsBulletLevel is not applied, so a
  // list whose first pattern is plain text can still come out as Simple or MultiLevel.
  if (AList->Levels()->GetItem(0)->BulletLevel())
    return TNumberingType::Bullet;
  return IsHybridList(AList) ? TNumberingType::Simple : TNumberingType::MultiLevel;
}

bool TdxNumberingListHelper::IsHybridList(const TdxNumberingListBaseImpl* AList) {
  TdxListLevelCollection* levels = AList->Levels();
  for (int32_t i = 0; i < levels->Count(); ++i)
    if (levels->GetItem(i)->ListLevelProperties()->TemplateCode() != 0)
      return true;
  return false;
}

bool TdxNumberingListHelper::IsBulletLevel(const IdxListLevel* ALevel) {
  if (ALevel->BulletLevel())
    return true;
  const String& pattern = ALevel->ListLevelProperties()->DisplayFormatString();
  try {
    // Ten arguments cover the placeholders 0 to 9, so a pattern that comes back unchanged has
    // nothing to fill in. "o" yields "o" and counts as a bullet, "%0:s." yields "0." and does not;
    // an empty pattern counts as a bullet too.
    return Format(pattern, {u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"}) == pattern;
  } catch (const EConvertError&) {
    return false;
  }
}

TdxRichEditNumberingType TdxNumberingListHelper::GetLevelType(const TdxNumberingList* AList,
                                                              int32_t ALevelIndex) {
  return IsBulletLevel(AList->Levels()->GetItem(ALevelIndex)) ? TNumberingType::Bullet
                                                              : TNumberingType::Simple;
}

void TdxNumberingListHelper::ModifyLevels(
    const TdxNumberingListBaseImpl* AList,
    const std::function<bool(TdxListLevelProperties*)>& ACondition,
    const std::function<void(TdxListLevelProperties*)>& AAction) {
  TdxListLevelCollection* levels = AList->Levels();
  for (int32_t i = 0; i < levels->Count(); ++i) {
    TdxListLevelProperties* properties = levels->GetItem(i)->ListLevelProperties();
    // The batch opens before the condition is read and closes for levels that fail it as well, so
    // BeginInit and EndInit stay paired.
    properties->BeginInit();
    try {
      if (ACondition(properties))
        AAction(properties);
    } catch (...) {
      // A throwing condition or action must not leave the level in its batch; levels handled
      // earlier keep their changes.
      properties->EndInit();
      throw;
    }
    properties->EndInit();
  }
}

// Clears the codes, after which GetListType reports MultiLevel, or Bullet if level 0 is a bullet
// level. The Simple kind comes from SetHybridListType.
void TdxNumberingListHelper::SetSimpleListType(const TdxNumberingListBaseImpl* AList) {
  ModifyLevels(
      AList, [](TdxListLevelProperties* AProperties) { return AProperties->TemplateCode() != 0; },
      [](TdxListLevelProperties* AProperties) { AProperties->SetTemplateCode(0); });
}

void TdxNumberingListHelper::SetHybridListType(const TdxNumberingListBaseImpl* AList) {
  TdxCustomDocumentModel* model = AList->DocumentModel();
  ModifyLevels(
      AList, [](TdxListLevelProperties* AProperties) { return AProperties->TemplateCode() == 0; },
      [model](TdxListLevelProperties* AProperties) {
        // Levels lacking a code each draw their own, and present codes stay: 300, 0, 0 keeps the
        // 300 and gains two new ones.
        AProperties->SetTemplateCode(GenerateNewTemplateCode(model));
      });
}

void TdxNumberingListHelper::SetListLevelsFormat(const TdxNumberingListBaseImpl* AList,
                                                 TdxRichEditNumberingFormat AFormat) {
  ModifyLevels(
      AList, [](TdxListLevelProperties*) { return true; },
      [AFormat](TdxListLevelProperties* AProperties) { AProperties->SetFormat(AFormat); });
}

void TdxNumberingListHelper::SetListType(const TdxNumberingListBaseImpl* AList,
                                         TdxRichEditNumberingType AType) {
  // Taken before any level changes, because the codes rewritten below feed GetListType and the
  // last test needs the former kind.
  const TNumberingType current = GetListType(AList);
  if (AType == TNumberingType::MultiLevel && current != TNumberingType::MultiLevel)
    SetSimpleListType(AList);
  else if (AType != TNumberingType::MultiLevel)
    SetHybridListType(AList);
  if (AType == TNumberingType::Bullet)
    SetListLevelsFormat(AList, TdxRichEditNumberingFormat::Bullet);
  // Just a former bullet list gets Decimal; a list turned from MultiLevel to Simple keeps the
  // number formats of its levels.
  if (AType == TNumberingType::Simple && current == TNumberingType::Bullet)
    SetListLevelsFormat(AList, TdxRichEditNumberingFormat::Decimal);
}

int32_t TdxNumberingListHelper::GenerateNewTemplateCode(TdxCustomDocumentModel* ADocumentModel) {
  int32_t result;
  // The offset of 256 keeps out 0, which stands for no code, and the largest draw, 2147483390,
  // plus 256 still fits int32_t.
  do
    result = RandomBelow(0x7FFFFEFF) + 256;
  while (!IsNewTemplateCode(ADocumentModel, result));
  return result;
}

bool TdxNumberingListHelper::IsNewTemplateCode(TdxCustomDocumentModel* ADocumentModel,
                                               int32_t ATemplateCode) {
  return !DocumentCacheOf(ADocumentModel).ListLevelInfoCache()->HasTemplateCode(ATemplateCode);
}

int32_t
TdxNumberingListHelper::GetAbstractListIndexByType(const TdxAbstractNumberingListCollection* ALists,
                                                   TdxRichEditNumberingType AType) {
  for (int32_t i = 0; i < ALists->Count(); ++i)
    if (GetListType((*ALists)[i]) == AType)
      return i;
  // Does not return, so a caller gets a valid index or the error, never -1.
  RaiseInvalidArgumentInt(u"type", static_cast<int32_t>(AType));
}

TdxAbstractNumberingList*
TdxNumberingListHelper::GetAbstractListByType(const TdxAbstractNumberingListCollection* ALists,
                                              TdxRichEditNumberingType AType) {
  return (*ALists)[GetAbstractListIndexByType(ALists, AType)];
}

// ---- TdxDefaultNumberingListHelper -----------------------------------------------

namespace {

void SetHangingIndent(TdxListLevel* ALevel, int32_t ALeftIndent, int32_t AFirstLineIndent) {
  TdxParagraphProperties* properties = ALevel->ParagraphProperties();
  properties->BeginInit();
  properties->SetLeftIndent(ALeftIndent);
  properties->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  properties->SetFirstLineIndent(AFirstLineIndent);
  properties->EndInit();
}

void InitListLevel(TdxListLevelProperties* AProperties,
                   const std::function<void(TdxListLevelProperties*)>& AAction) {
  AProperties->BeginInit();
  AAction(AProperties);
  AProperties->EndInit();
}

// Fills level i of a new abstract list with AFill, then adds the list and a
// numbering list over it.
void InsertList(TdxCustomDocumentModel* ADocumentModel,
                const std::function<void(TdxListLevel*, int32_t)>& AFill) {
  auto model = dynamic_cast<TdxDocumentModel*>(ADocumentModel);
  if (!model)
    RaiseInternalError();
  auto list = std::make_unique<TdxAbstractNumberingList>(model);
  for (int32_t i = 0; i < ListLevelCount; ++i) {
    auto level = std::make_unique<TdxListLevel>(model);
    TdxListLevel* filled = level.get();
    // The list takes ownership first, and the raw pointer stays valid. If AFill throws, the
    // unfinished list is freed and never reaches the model.
    list->SetLevel(i, std::move(level));
    AFill(filled, i);
  }
  // The abstract list has to go in first, because the numbering list refers to it by index: with
  // two present, the new one lands at 2, which is Count() - 1 after the add.
  model->AddAbstractNumberingListUsingHistory(std::move(list));
  model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(
      model, model->AbstractNumberingLists()->Count() - 1, ListLevelCount));
}

} // namespace

void TdxDefaultNumberingListHelper::InsertNumberingLists(
    TdxCustomDocumentModel* ADocumentModel, TdxDocumentModelUnitConverter* AUnitConverter,
    int32_t ADefaultTabWidth) {
  InsertDefaultSimpleNumberingList(ADocumentModel, AUnitConverter, ADefaultTabWidth);
  InsertDefaultBulletNumberingList(ADocumentModel, AUnitConverter, ADefaultTabWidth);
  InsertDefaultMultilevelNumberingList(ADocumentModel, AUnitConverter, ADefaultTabWidth);
}

void TdxDefaultNumberingListHelper::InsertDefaultSimpleNumberingList(
    TdxCustomDocumentModel* ADocumentModel, TdxDocumentModelUnitConverter* AUnitConverter,
    int32_t ADefaultTabWidth) {
  InsertList(ADocumentModel, [&](TdxListLevel* ALevel, int32_t AIndex) {
    // Levels are evenly spaced, at 150, 300 and 450 document units for levels 0 to 2. The tab
    // width is halved without conversion, so it has to arrive in model units.
    SetHangingIndent(ALevel, AUnitConverter->DocumentsToModelUnits(150) * (AIndex + 1),
                     ADefaultTabWidth / 2);
    // One batch of the level's values: each batch interns a value in the
    // model's cache, and a list is made for every list a page opens.
    InitListLevel(ALevel->ListLevelProperties(), [&](TdxListLevelProperties* AProperties) {
      AProperties->SetDisplayFormatString(u"%" + IntToStr(AIndex) + u":s.");
      // A non-zero code is what makes GetListType report Simple instead of MultiLevel.
      AProperties->SetTemplateCode(TdxNumberingListHelper::GenerateNewTemplateCode(ADocumentModel));
    });
  });
}

void TdxDefaultNumberingListHelper::InsertDefaultBulletNumberingList(
    TdxCustomDocumentModel* ADocumentModel, TdxDocumentModelUnitConverter* AUnitConverter,
    int32_t ADefaultTabWidth) {
  InsertList(ADocumentModel, [&](TdxListLevel* ALevel, int32_t AIndex) {
    SetHangingIndent(ALevel, AUnitConverter->DocumentsToModelUnits(150) * (AIndex + 1),
                     ADefaultTabWidth / 2);
    InitListLevel(ALevel->ListLevelProperties(), [&](TdxListLevelProperties* AProperties) {
      // Neither text holds a placeholder, so IsBulletLevel accepts these levels by their pattern
      // alone. Even levels get the dot, odd ones the letter.
      AProperties->SetDisplayFormatString(AIndex % 2 == 0 ? String(1, Char(0x00B7)) : u"o");
      AProperties->SetTemplateCode(TdxNumberingListHelper::GenerateNewTemplateCode(ADocumentModel));
      AProperties->SetFormat(TdxRichEditNumberingFormat::Bullet);
    });
    TdxCharacterProperties* character = ALevel->CharacterProperties();
    character->BeginInit();
    character->SetFontName(u"Symbol");
    character->EndInit();
  });
}

void TdxDefaultNumberingListHelper::InsertDefaultMultilevelNumberingList(
    TdxCustomDocumentModel* ADocumentModel, TdxDocumentModelUnitConverter* AUnitConverter,
    int32_t) {
  static constexpr int32_t LeftIndents[ListLevelCount] = {75,  165, 255, 360, 465,
                                                          570, 675, 780, 900};
  InsertList(ADocumentModel, [&](TdxListLevel* ALevel, int32_t AIndex) {
    int32_t leftIndent = AUnitConverter->DocumentsToModelUnits(LeftIndents[AIndex]);
    // Numbers start at 75 units times the level, and the hanging part fills the gap up to the
    // text. Level 3 has 360 - 225 = 135, so its number starts at 225 and its text at 360.
    SetHangingIndent(ALevel, leftIndent,
                     leftIndent - AUnitConverter->DocumentsToModelUnits(75) * AIndex);
    String pattern;
    // Level 2 gets "%0:s.%1:s.%2:s.", so its number carries those of the levels above it.
    for (int32_t i = 0; i <= AIndex; ++i)
      pattern += u"%" + IntToStr(i) + u":s.";
    InitListLevel(ALevel->ListLevelProperties(), [&](TdxListLevelProperties* AProperties) {
      // No template code is set, unlike in the simple list: GetListType reports MultiLevel while
      // the codes stay 0.
      AProperties->SetDisplayFormatString(pattern);
    });
  });
}

} // namespace zendrel
