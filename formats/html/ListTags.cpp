#include "formats/html/ListTags.h"

#include <algorithm>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlNames.h"

namespace zendrel {

namespace {

constexpr int32_t MaxListLevelIndex = 8;

// A whole number with an optional sign, saturated; false for anything else.
bool ReadInteger(StringView AText, int32_t& AValue) {
  size_t i = 0;
  while (i < AText.size() && AText[i] == u' ')
    ++i;
  const bool negative = i < AText.size() && AText[i] == u'-';
  if (i < AText.size() && (AText[i] == u'-' || AText[i] == u'+'))
    ++i;
  const size_t first = i;
  int64_t value = 0;
  for (; i < AText.size() && AText[i] >= u'0' && AText[i] <= u'9'; ++i)
    value = std::min<int64_t>(value * 10 + (AText[i] - u'0'), INT32_MAX);
  while (i < AText.size() && AText[i] == u' ')
    ++i;
  if (i == first || i != AText.size())
    return false;
  AValue = static_cast<int32_t>(negative ? -value : value);
  return true;
}

// "1", "A", "I", "a", "i" name numbering formats, case kept.
bool ReadNumberingFormat(StringView AValue, TdxHtmlListLevelProperties& AProperties) {
  if (AValue.size() != 1)
    return false;
  switch (AValue[0]) {
  case u'1':
    AProperties.SetFormat(TdxRichEditNumberingFormat::Decimal);
    return true;
  case u'A':
    AProperties.SetFormat(TdxRichEditNumberingFormat::UpperLetter);
    return true;
  case u'I':
    AProperties.SetFormat(TdxRichEditNumberingFormat::UpperRoman);
    return true;
  case u'a':
    AProperties.SetFormat(TdxRichEditNumberingFormat::LowerLetter);
    return true;
  case u'i':
    AProperties.SetFormat(TdxRichEditNumberingFormat::LowerRoman);
    return true;
  default:
    return false;
  }
}

// "disc", "circle" and "square", in any case, are bullets in Symbol,
// Courier New and Wingdings.
bool ReadBulletStyle(StringView AValue, TdxHtmlListLevelProperties& AProperties) {
  const String word = AsciiLowerCase(AValue);
  const char16_t* font = word == u"disc"     ? u"Symbol"
                         : word == u"circle" ? u"Courier New"
                         : word == u"square" ? u"Wingdings"
                                             : nullptr;
  if (!font)
    return false;
  AProperties.SetFormat(TdxRichEditNumberingFormat::Bullet);
  AProperties.SetBulletFontName(font);
  return true;
}

// A start below zero is no start: the list keeps its default.
void ReadStart(const TdxAttribute* AAttribute, TdxHtmlListLevelProperties& AProperties) {
  int32_t start = 0;
  if (AAttribute && ReadInteger(AAttribute->Value, start) && start >= 0)
    AProperties.SetStart(start);
}

TdxHtmlListLevelProperties WithoutBulletFont(const TdxHtmlListLevelProperties& AProperties) {
  TdxHtmlListLevelProperties result;
  if (AProperties.UseFormat())
    result.SetFormat(AProperties.Format());
  if (AProperties.UseStart())
    result.SetStart(AProperties.Start());
  if (AProperties.UseLevelPositionIsOutside())
    result.SetLevelPositionIsOutside(AProperties.LevelPositionIsOutside());
  return result;
}

int32_t DefaultTabWidth(TdxDocumentModel* AModel) {
  return AModel->DocumentSettings()->DefaultTabWidth();
}

TdxAbstractNumberingList* LastAbstractList(TdxDocumentModel* AModel) {
  TdxAbstractNumberingListCollection* lists = AModel->AbstractNumberingLists();
  return lists->Count() > 0 ? (*lists)[lists->Count() - 1] : nullptr;
}

IdxListLevel* LevelOf(TdxAbstractNumberingList* AList, int32_t AIndex) {
  if (!AList || AIndex < 0 || AIndex >= AList->Levels()->Count())
    return nullptr;
  return dynamic_cast<IdxListLevel*>(AList->Levels()->GetItem(AIndex));
}

// The values written inside the level's batch initialisation: no history.
template <class TAction>
void ChangeLevel(IdxListLevel* ALevel, TAction AAction) {
  TdxListLevelProperties* properties = ALevel->ListLevelProperties();
  TdxCharacterProperties* character = ALevel->CharacterProperties();
  properties->BeginInit();
  character->BeginInit();
  AAction(properties, character);
  character->EndInit();
  properties->EndInit();
}

} // namespace

void TdxNumberingListTagBase::InsertDefaultSimpleNumberingList() {
  TdxDocumentModel* model = DocumentModel();
  TdxDefaultNumberingListHelper::InsertDefaultSimpleNumberingList(model, model->UnitConverter(),
                                                                  DefaultTabWidth(model));
}

void TdxNumberingListTagBase::InsertDefaultBulletNumberingList() {
  TdxDocumentModel* model = DocumentModel();
  TdxDefaultNumberingListHelper::InsertDefaultBulletNumberingList(model, model->UnitConverter(),
                                                                  DefaultTabWidth(model));
}

void TdxNumberingListTagBase::ApplyCssProperties(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  if (!ImportAllowsNumbering(model))
    return;
  TdxTagBase::ApplyCssProperties(AState);
  if (ImportAllowsMultiLevelNumbering(model)) {
    AState.FirstLineIndent = -DefaultTabWidth(model) / 2;
    AState.LeftIndent += DefaultTabWidth(model);
  }
}

void TdxNumberingListTagBase::StateReady(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  if (!ImportAllowsNumbering(model))
    return;
  if (AState.LevelIndex < 0)
    CreateNumberingList();
  if (!ImportAllowsMultiLevelNumbering(model))
    AState.LevelIndex = 0;
  else if (AState.LevelIndex < MaxListLevelIndex)
    ++AState.LevelIndex;
  if (IdxListLevel* level = LevelOf(LastAbstractList(model), AState.LevelIndex))
    ChangeLevel(
        level, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties* ACharacter) {
          const bool wasBullet = AProperties->Format() == TdxRichEditNumberingFormat::Bullet;
          AState.ListProperties.ApplyPropertiesToListLevel(level);
          // A bulleted level turned numbered (an ol inside a ul) drops its bullet
          // font: the number takes the paragraph's.
          if (wasBullet && AProperties->Format() != TdxRichEditNumberingFormat::Bullet)
            ACharacter->ResetUse(TdxCharacterProperties::TOption::UseFontName);
        });
}

void TdxNumberingListTagBase::CloseOpenListItem() {
  const auto& stack = Importer()->TagsStack();
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::NumberingList || name == TdxHtmlTagNameID::BulletList)
      return;
    if (name == TdxHtmlTagNameID::LI) {
      Importer()->CloseUnClosedTag(*stack[i].Tag, i);
      return;
    }
  }
}

void TdxNumberingListTagBase::DeleteOldOpenTag() {
  if (ElementType() != TdxHtmlElementType::OpenTag)
    CloseOpenListItem();
}

void TdxNumberingListTag::ApplyListAttributes(TdxHtmlFormattingState& AState) {
  TdxHtmlListLevelProperties own;
  if (const TdxAttribute* type = FindAttribute(u"TYPE"))
    ReadNumberingFormat(type->Value, own);
  ReadStart(FindAttribute(u"START"), own);
  // An ol without a type numbers in decimal, as browsers show it; left unset, a
  // numbered list nested in a bulleted one took the outer list's bullets.
  if (!own.UseFormat())
    own.SetFormat(TdxRichEditNumberingFormat::Decimal);
  AState.ListProperties = own;
}

void TdxNumberingListTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  if (ImportAllowsNumbering(DocumentModel()))
    ApplyListAttributes(AState);
}

void TdxBulletListTag::ApplyListAttributes(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  TdxHtmlListLevelProperties own;
  if (const TdxAttribute* type = FindAttribute(u"TYPE"))
    ReadBulletStyle(type->Value, own);
  if (ImportReplacesBulletedWithSimple(model)) {
    own.SetBulletFontName(model->DefaultCharacterProperties()->FontName());
    own.SetFormat(TdxRichEditNumberingFormat::Decimal);
  } else if (ImportAllowsBulletedNumbering(model)) {
    if (!own.UseFormat() || own.Format() != TdxRichEditNumberingFormat::Bullet) {
      own.SetFormat(TdxRichEditNumberingFormat::Bullet);
      own.SetBulletFontName(u"Symbol");
    }
  } else {
    own.SetFormat(TdxRichEditNumberingFormat::None);
  }
  AState.ListProperties = *own.MergeWith(AState.ListProperties);
}

void TdxBulletListTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  if (ImportAllowsNumbering(DocumentModel()))
    ApplyListAttributes(AState);
}

void TdxLevelTag::ApplyListAttributes(TdxHtmlFormattingState& AState) {
  TdxHtmlListLevelProperties own;
  if (AState.LevelIndex >= 0 && AState.ListProperties.UseFormat() &&
      AState.ListProperties.Format() == TdxRichEditNumberingFormat::Bullet) {
    AState.ListProperties = WithoutBulletFont(AState.ListProperties);
    static constexpr const char16_t* LevelStyles[] = {u"disc", u"circle", u"square"};
    ReadBulletStyle(LevelStyles[AState.LevelIndex % 3], own);
  }
  if (const TdxAttribute* type = FindAttribute(u"TYPE"))
    if (!ReadNumberingFormat(type->Value, own))
      ReadBulletStyle(type->Value, own);
  ReadStart(FindAttribute(u"VALUE"), own);
  AState.ListProperties = *AState.ListProperties.MergeWith(own);
}

void TdxLevelTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.SpacingBefore = 0;
  AState.SpacingAfter = 0;
  ApplyListAttributes(AState);
}

void TdxLevelTag::ApplyCssProperties(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  if (!ImportAllowsMultiLevelNumbering(model))
    return;
  const int32_t left = AState.LeftIndent;
  TdxTagBase::ApplyCssProperties(AState);
  if (AState.LevelIndex >= 0 && AState.LeftIndent != left) {
    AState.FirstLineIndent = -DefaultTabWidth(model) / 2;
    AState.LeftIndent += left;
  }
}

void TdxLevelTag::CreateNumberingList() {
  if (FBulletList)
    InsertDefaultBulletNumberingList();
  else
    InsertDefaultSimpleNumberingList();
}

void TdxLevelTag::FinishLevel(IdxListLevel* ALevel, const TdxHtmlFormattingState& AState) const {
  TdxDocumentModel* model = DocumentModel();
  const bool bullet = ImportReplacesSimpleWithBulleted(model) ||
                      (AState.ListProperties.UseFormat() &&
                       AState.ListProperties.Format() == TdxRichEditNumberingFormat::Bullet);
  ChangeLevel(ALevel, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties* ACharacter) {
    if (!bullet) {
      AProperties->SetDisplayFormatString(u"%" + IntToStr(AState.LevelIndex) + u":s.");
      return;
    }
    if (ImportReplacesSimpleWithBulleted(model))
      ACharacter->SetFontName(u"Symbol");
    else if (AState.ListProperties.UseBulletFontName())
      ACharacter->SetFontName(AState.ListProperties.BulletFontName());
    const String font = AsciiUpperCase(ACharacter->FontName());
    AProperties->SetDisplayFormatString(font == u"COURIER NEW" ? String(u"o")
                                        : font == u"WINGDINGS" ? String(1, Char(0x00A7))
                                                               : String(1, Char(0x00B7)));
  });
}

void TdxLevelTag::StateReady(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  if (AState.Hidden || AState.LevelIndex < 0 || !ImportAllowsNumbering(model))
    return;
  IdxListLevel* existing = LevelOf(LastAbstractList(model), AState.LevelIndex);
  if (!existing)
    return;
  const TdxHtmlListLevelProperties& wanted = AState.ListProperties;
  const TdxListLevelProperties* values = existing->ListLevelProperties();
  const bool same = (!wanted.UseFormat() || wanted.Format() == values->Format()) &&
                    (!wanted.UseStart() || wanted.Start() == values->Start());
  IdxListLevel* level = existing;
  if (!same) {
    // A level paragraphs already show keeps its values: a fresh list
    // takes the new ones.
    const int32_t lastList = model->NumberingLists()->Count() - 1;
    if (Importer()->UsedListLevels().contains(
            TdxHtmlImporter::ListLevelKey(lastList, AState.LevelIndex))) {
      FBulletList = wanted.UseFormat() && wanted.Format() == TdxRichEditNumberingFormat::Bullet;
      CreateNumberingList();
    }
    level = LevelOf(LastAbstractList(model), AState.LevelIndex);
    if (!level)
      return;
    ChangeLevel(level, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties*) {
      if (wanted.UseFormat())
        AProperties->SetFormat(wanted.Format());
      if (wanted.UseStart())
        AProperties->SetStart(wanted.Start());
    });
  }
  FinishLevel(level, AState);
  AState.NumberingListIndex = model->NumberingLists()->Count() - 1;
  AState.ListLevel = ImportAllowsMultiLevelNumbering(model) ? AState.LevelIndex : 0;
  if (!ImportAllowsMultiLevelNumbering(model))
    AState.LevelIndex = 0;
  Importer()->UsedListLevels().insert(
      TdxHtmlImporter::ListLevelKey(AState.NumberingListIndex, AState.LevelIndex));
}

void TdxLevelTag::OpenTagProcessCore() {
  const TdxHtmlFormattingState& state = Importer()->Current();
  if (state.Hidden)
    return;
  if (state.LevelIndex < 0 || !ImportAllowsNumbering(DocumentModel())) {
    Importer()->AppendText(u"\u2022  ");
    return;
  }
  // An empty item still makes its numbered paragraph.
  Importer()->StartListItem();
}

void TdxLevelTag::DeleteOldOpenTag() {
  CloseOpenListItem();
}

int32_t TdxLevelTag::GetStartIndexAllowedSearchScope() const {
  const auto& stack = Importer()->TagsStack();
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::NumberingList || name == TdxHtmlTagNameID::BulletList)
      return static_cast<int32_t>(i);
  }
  return 0;
}

void TdxLevelTag::AppendTextContent(const String& AText) {
  // Only the item's first text loses its spaces: a space after an inline
  // element of the item separates words.
  const size_t first = Importer()->EmptyListItem() ? AText.find_first_not_of(u' ') : 0;
  if (first != String::npos)
    Importer()->AppendText(AText.substr(first));
}

} // namespace zendrel
