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

TdxAbstractListLevel* LevelOf(TdxNumberingListBaseImpl* AList, int32_t AIndex) {
  if (!AList || AIndex < 0 || AIndex >= AList->Levels()->Count())
    return nullptr;
  return AList->Levels()->GetItem(AIndex);
}

// Whether items already show what level ALevel of list AList shows: its
// own level, or its definition's, which every list over that definition
// without a level of its own there shows too.
bool LevelShown(TdxHtmlImporter* AImporter, TdxDocumentModel* AModel, int32_t AList,
                int32_t ALevel) {
  TdxNumberingList* list = (*AModel->NumberingLists())[AList];
  if (dynamic_cast<TdxNumberingListReferenceLevel*>(LevelOf(list, ALevel)))
    return AImporter->UsedDefinitionLevels().contains(
        TdxHtmlImporter::ListLevelKey(list->AbstractNumberingListIndex(), ALevel));
  return AImporter->UsedListLevels().contains(TdxHtmlImporter::ListLevelKey(AList, ALevel));
}

void MarkLevelShown(TdxHtmlImporter* AImporter, TdxDocumentModel* AModel, int32_t AList,
                    int32_t ALevel) {
  AImporter->UsedListLevels().insert(TdxHtmlImporter::ListLevelKey(AList, ALevel));
  TdxNumberingList* list = (*AModel->NumberingLists())[AList];
  if (dynamic_cast<TdxNumberingListReferenceLevel*>(LevelOf(list, ALevel)))
    AImporter->UsedDefinitionLevels().insert(
        TdxHtmlImporter::ListLevelKey(list->AbstractNumberingListIndex(), ALevel));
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
  // A level that items already show, through any list over the
  // definition, is not changed under them: the items of this list take
  // their values in a list of their own.
  TdxAbstractNumberingList* definition = LastAbstractList(model);
  if (!definition || Importer()->UsedDefinitionLevels().contains(TdxHtmlImporter::ListLevelKey(
                         model->AbstractNumberingLists()->Count() - 1, AState.LevelIndex)))
    return;
  if (IdxListLevel* level = LevelOf(definition, AState.LevelIndex))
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
  // Nor does it go on from another list's start: it counts from 1.
  if (!own.UseStart())
    own.SetStart(1);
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
  // A list a style numbers counts from 1 as an ol does, not on from the
  // start of the list it is in.
  own.SetStart(1);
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
  FOwnValue = own.UseStart();
  AState.ListProperties = *AState.ListProperties.MergeWith(own);
  // The item's own number stands over the list's start, as a browser
  // numbers it.
  if (FOwnValue)
    AState.ListProperties.SetStart(own.Start());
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
  const TdxHtmlListLevelProperties& list = Importer()->Current().ListProperties;
  if (list.UseFormat() && list.Format() == TdxRichEditNumberingFormat::Bullet)
    InsertDefaultBulletNumberingList();
  else
    InsertDefaultSimpleNumberingList();
}

bool TdxLevelTag::ShowsBullet(const TdxHtmlFormattingState& AState) const {
  return ImportReplacesSimpleWithBulleted(DocumentModel()) ||
         (AState.ListProperties.UseFormat() &&
          AState.ListProperties.Format() == TdxRichEditNumberingFormat::Bullet);
}

const String* TdxLevelTag::BulletFont(const TdxHtmlFormattingState& AState) const {
  static const String Symbol = u"Symbol";
  if (ImportReplacesSimpleWithBulleted(DocumentModel()))
    return &Symbol;
  return AState.ListProperties.UseBulletFontName() ? &AState.ListProperties.BulletFontName()
                                                   : nullptr;
}

void TdxLevelTag::FinishLevel(IdxListLevel* ALevel, const TdxHtmlFormattingState& AState) const {
  const bool bullet = ShowsBullet(AState);
  const String* font = BulletFont(AState);
  ChangeLevel(ALevel, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties* ACharacter) {
    if (!bullet) {
      AProperties->SetDisplayFormatString(u"%" + IntToStr(AState.LevelIndex) + u":s.");
      // A number takes the paragraph's font: a bullet font the level took
      // from a bulleted level it was copied or changed from would draw the
      // number in its symbols.
      ACharacter->ResetUse(TdxCharacterProperties::TOption::UseFontName);
      return;
    }
    if (font)
      ACharacter->SetFontName(*font);
    const String shown = AsciiUpperCase(ACharacter->FontName());
    AProperties->SetDisplayFormatString(shown == u"COURIER NEW" ? String(u"o")
                                        : shown == u"WINGDINGS" ? String(1, Char(0x00A7))
                                                                : String(1, Char(0x00B7)));
  });
}

void TdxLevelTag::StateReady(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  if (AState.Hidden || AState.LevelIndex < 0 || !ImportAllowsNumbering(model))
    return;
  TdxNumberingListTagBase* owner = nullptr;
  const auto& stack = Importer()->TagsStack();
  for (size_t i = stack.size(); i-- > 0 && !owner;)
    if (stack[i].Tag->Name() == TdxHtmlTagNameID::NumberingList ||
        stack[i].Tag->Name() == TdxHtmlTagNameID::BulletList)
      owner = static_cast<TdxNumberingListTagBase*>(stack[i].Tag.get());
  // An item after the first of its list goes on in the list of the one
  // before; the first, in the document's last list. The list's start is
  // its first item's.
  const int32_t count = model->NumberingLists()->Count();
  const bool first = !owner || owner->ItemsList() < 0 || owner->ItemsList() >= count;
  const int32_t list = first ? count - 1 : owner->ItemsList();
  if (list < 0)
    return;
  // The level the list's items show: its definition's, or one the list
  // puts in its place.
  TdxAbstractListLevel* existing = LevelOf((*model->NumberingLists())[list], AState.LevelIndex);
  if (!existing)
    return;
  const TdxHtmlListLevelProperties& wanted = AState.ListProperties;
  const TdxListLevelProperties* values = existing->ListLevelProperties();
  const int32_t start = existing->OverrideStart() ? existing->NewStart() : values->Start();
  // A bullet in another font is another label: a level others show keeps
  // its font.
  const String* font = ShowsBullet(AState) ? BulletFont(AState) : nullptr;
  const bool sameFormat =
      (!wanted.UseFormat() || wanted.Format() == values->Format()) &&
      (!font ||
       AsciiUpperCase(*font) == AsciiUpperCase(existing->CharacterProperties()->FontName()));
  const bool startAsked = first ? wanted.UseStart() : FOwnValue;
  // Where an earlier item's count goes on at this level, an item that says
  // its number (a list element's first one, or one with a value) starts it
  // again, whatever the level's start.
  const bool shown = LevelShown(Importer(), model, list, AState.LevelIndex);
  const auto last = Importer()->LastItemLevels().find(
      (*model->NumberingLists())[list]->AbstractNumberingListIndex());
  const bool goesOn = shown && !ShowsBullet(AState) && last != Importer()->LastItemLevels().end() &&
                      last->second >= AState.LevelIndex;
  const bool same = sameFormat && (!startAsked || (wanted.Start() == start && !goesOn));
  TdxAbstractListLevel* level = existing;
  int32_t joined = list;
  if (!same && shown) {
    level = RestartLevel(AState, list, !sameFormat);
    joined = model->NumberingLists()->Count() - 1;
  } else if (!same)
    ChangeLevel(level, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties*) {
      if (wanted.UseFormat())
        AProperties->SetFormat(wanted.Format());
      if (wanted.UseStart())
        AProperties->SetStart(wanted.Start());
    });
  if (!level)
    return;
  FinishLevel(level, AState);
  AState.NumberingListIndex = joined;
  if (owner)
    owner->SetItemsList(joined);
  AState.ListLevel = ImportAllowsMultiLevelNumbering(model) ? AState.LevelIndex : 0;
  if (!ImportAllowsMultiLevelNumbering(model))
    AState.LevelIndex = 0;
  MarkLevelShown(Importer(), model, AState.NumberingListIndex, AState.LevelIndex);
  Importer()->LastItemLevels()[(*model->NumberingLists())[joined]->AbstractNumberingListIndex()] =
      AState.LevelIndex;
}

// Items already show the level: it takes its new values in a list over the
// same definition, which counts on where the first list's items left the
// other levels. A new start restarts the level; a new kind of number puts a
// level of the list's own in its place, counted from its start.
TdxAbstractListLevel* TdxLevelTag::RestartLevel(const TdxHtmlFormattingState& AState, int32_t AList,
                                                bool AOwnLevel) const {
  TdxDocumentModel* model = DocumentModel();
  TdxNumberingList* previous = (*model->NumberingLists())[AList];
  TdxListLevel* definition = nullptr;
  // A level the list has of its own is not its definition's: the new list
  // takes a copy of it, since a reference would show the definition's.
  bool ownLevel = AOwnLevel;
  if (auto* shown = dynamic_cast<TdxListLevel*>(LevelOf(previous, AState.LevelIndex))) {
    definition = shown;
    ownLevel = true;
  } else if (auto* reference = dynamic_cast<TdxNumberingListReferenceLevel*>(
                 LevelOf(previous, AState.LevelIndex)))
    definition = reference->OwnerLevel();
  model->AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(model, previous->AbstractNumberingListIndex()));
  const int32_t restarted = model->NumberingLists()->Count() - 1;
  TdxNumberingList* list = (*model->NumberingLists())[restarted];
  const TdxHtmlListLevelProperties& wanted = AState.ListProperties;
  if (ownLevel && definition) {
    auto own = std::make_unique<TdxOverrideListLevel>(model);
    own->CopyFrom(definition);
    TdxOverrideListLevel* placed = own.get();
    list->SetLevel(AState.LevelIndex, std::move(own));
    ChangeLevel(placed, [&](TdxListLevelProperties* AProperties, TdxCharacterProperties*) {
      if (wanted.UseFormat())
        AProperties->SetFormat(wanted.Format());
      if (wanted.UseStart())
        AProperties->SetStart(wanted.Start());
    });
    placed->SetOverrideStart(true);
  } else if (TdxAbstractListLevel* reference = LevelOf(list, AState.LevelIndex)) {
    reference->SetOverrideStart(true);
    reference->SetNewStart(wanted.UseStart() ? wanted.Start() : 1);
  }
  // The levels the first list's items show are shown in this one too.
  for (int32_t i = 0; i <= MaxListLevelIndex; ++i)
    if (LevelShown(Importer(), model, AList, i))
      MarkLevelShown(Importer(), model, restarted, i);
  return LevelOf(list, AState.LevelIndex);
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
