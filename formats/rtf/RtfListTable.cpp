#include "formats/rtf/RtfListTable.h"

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/ListLevelDisplayFormat.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfNumberingFormats.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;
using F = TdxRichEditNumberingFormat;

template <class T>
T* Current(TImporter& AImporter) {
  return dynamic_cast<T*>(AImporter.Destination());
}

TdxRtfListLevel* CurrentLevel(TImporter& AImporter) {
  auto destination = Current<TdxListLevelDestination>(AImporter);
  return destination ? destination->Level() : nullptr;
}

TdxListLevelProperties* CurrentLevelProperties(TImporter& AImporter) {
  TdxRtfListLevel* level = CurrentLevel(AImporter);
  return level ? level->ListLevelProperties() : nullptr;
}

// A handler that acts only when the keyword came with a number.
template <void (*Apply)(TImporter&, TdxListLevelProperties&, int32_t)>
void WithParameter(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  if (!AHasParameter)
    return;
  if (TdxListLevelProperties* properties = CurrentLevelProperties(AImporter))
    Apply(AImporter, *properties, AValue);
}

// A negative start is no number a level can show: it is passed over.
void SetStart(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  if (AValue >= 0)
    AProperties.SetStart(AValue);
}

// Numbers outside the format map change nothing.
void SetFormat(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  if (AValue >= 0 && AValue < RtfNumberingFormatCount)
    AProperties.SetFormat(RtfNumberingFormat(AValue));
}

void SetAlignment(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  if (AValue >= 0 && AValue <= 2)
    AProperties.SetAlignment(static_cast<TdxListNumberAlignment>(AValue));
}

void SetLegacyIndent(TImporter& AImporter, TdxListLevelProperties& AProperties, int32_t AValue) {
  AProperties.SetLegacyIndent(
      AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue));
}

void SetLegacySpace(TImporter& AImporter, TdxListLevelProperties& AProperties, int32_t AValue) {
  AProperties.SetLegacySpace(AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue));
}

void SetSeparator(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  AProperties.SetSeparator(AValue == 0 ? u'\t' : AValue == 1 ? u' ' : u'\0');
}

void SetLegal(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  AProperties.SetConvertPreviousLevelNumberingToDecimal(AValue != 0);
}

void SetNoRestart(TImporter&, TdxListLevelProperties& AProperties, int32_t AValue) {
  AProperties.SetSuppressRestart(AValue != 0);
}

void Ignore(TImporter&, int32_t, bool) {}

TdxRtfNumberingList* CurrentList(TImporter& AImporter) {
  auto destination = Current<TdxListTableDestination>(AImporter);
  return destination ? destination->FCurrentList : nullptr;
}

TdxRtfNumberingListOverride* CurrentOverride(TImporter& AImporter) {
  auto destination = Current<TdxListOverrideTableDestination>(AImporter);
  return destination ? destination->FCurrentOverride : nullptr;
}

void OpenListLevel(TImporter& AImporter) {
  TdxCharacterFormattingBase& formatting = *AImporter.Position().CharacterFormatting();
  formatting.BeginUpdate();
  formatting.SetOptions(TdxCharacterFormattingOptions());
  formatting.EndUpdate();
  AImporter.SetDestination(std::make_unique<TdxListLevelDestination>(AImporter));
}

} // namespace

// ---- TdxRtfListLevel ---------------------------------------------------------------------

TdxRtfListLevel::TdxRtfListLevel(TdxCustomDocumentModel* ADocumentModel)
    : TdxListLevel(ADocumentModel) {
  TdxListLevelProperties& properties = *ListLevelProperties();
  properties.BeginInit();
  properties.SetStart(1);
  properties.SetSeparator(u'\t');
  properties.SetDisplayFormatString(u"%0:s.");
  properties.SetRelativeRestartLevel(0);
  properties.EndInit();
}

void TdxRtfListLevel::CopyFrom(const TdxListLevel* AListLevel) {
  TdxListLevel::CopyFrom(AListLevel);
  if (auto source = dynamic_cast<const TdxRtfListLevel*>(AListLevel)) {
    FNumber = source->FNumber;
    FText = source->FText;
  }
}

std::vector<int32_t> TdxRtfListLevel::CreatePlaceholderIndices() const {
  std::vector<int32_t> result{0};
  const size_t count = std::min<size_t>(FNumber.size(), 9);
  for (size_t i = 0; i < count; ++i)
    if (FNumber[i] <= FText.size())
      result.push_back(FNumber[i]);
  result.push_back(static_cast<int32_t>(FText.size()));
  return result;
}

String TdxRtfListLevel::CreateDisplayFormatString() const {
  if (FText.empty())
    return String();
  return CreateListLevelDisplayFormatString(CreatePlaceholderIndices(), FText);
}

Char TdxRtfListLevel::LabelCharacter() const {
  for (size_t i = 1; i < FText.size(); ++i)
    if (FNumber.find(static_cast<Char>(i)) == String::npos)
      return FText[i];
  return u'0';
}

// ---- List table ----------------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxListTableDestination::CreateClone() {
  auto clone = std::make_unique<TdxListTableDestination>(Importer());
  clone->FCurrentList = FCurrentList;
  return clone;
}

const TdxKeywordTranslatorTable* TdxListTableDestination::GetKeywordHT() const {
  return &ListTableKeywordHT();
}

void TdxListTableDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  if (!FCurrentList)
    return;
  if (auto name = dynamic_cast<TdxListNameDestination*>(&ANestedDestination))
    FCurrentList->FName = name->GetValue();
  if (auto styleName = dynamic_cast<TdxListStyleNameDestination*>(&ANestedDestination))
    FCurrentList->FStyleName = styleName->GetValue();
  if (auto level = dynamic_cast<TdxListLevelDestination*>(&ANestedDestination))
    FCurrentList->FLevels.push_back(level->Level());
}

const TdxKeywordTranslatorTable& TdxListTableDestination::ListTableKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("list", [](TImporter& AImporter, int32_t, bool) {
      auto destination = Current<TdxListTableDestination>(AImporter);
      if (!destination)
        return;
      auto& lists = AImporter.DocumentProperties().ListTable();
      lists.push_back(std::make_unique<TdxRtfNumberingList>());
      destination->FCurrentList = lists.back().get();
    });
    result.Add("listid", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxRtfNumberingList* list = CurrentList(AImporter); list && AHasParameter)
        list->FID = AValue;
    });
    result.Add("listtemplateid", &Ignore);
    result.Add("liststyleid", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxRtfNumberingList* list = CurrentList(AImporter); list && AHasParameter)
        list->FParentStyleID = AValue;
    });
    result.Add("liststylename", [](TImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxListStyleNameDestination>(AImporter));
    });
    result.Add("listname", [](TImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxListNameDestination>(AImporter));
    });
    result.Add("listhybrid", [](TImporter& AImporter, int32_t, bool) {
      if (TdxRtfNumberingList* list = CurrentList(AImporter))
        list->FNumberingListType = TdxRtfNumberingListType::Hybrid;
    });
    result.Add("listrestarthdn", &Ignore);
    result.Add("listsimple", &Ignore);
    result.Add("listlevel", [](TImporter& AImporter, int32_t, bool) { OpenListLevel(AImporter); });
    return result;
  }();
  return table;
}

std::unique_ptr<TdxStringValueDestination> TdxListNameDestination::CreateEmptyClone() {
  return std::make_unique<TdxListNameDestination>(Importer());
}

std::unique_ptr<TdxStringValueDestination> TdxListStyleNameDestination::CreateEmptyClone() {
  return std::make_unique<TdxListStyleNameDestination>(Importer());
}

// ---- List override table -------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxListOverrideTableDestination::CreateClone() {
  auto clone = std::make_unique<TdxListOverrideTableDestination>(Importer());
  clone->FCurrentOverride = FCurrentOverride;
  return clone;
}

const TdxKeywordTranslatorTable* TdxListOverrideTableDestination::GetKeywordHT() const {
  return &ListOverrideTableKeywordHT();
}

const TdxKeywordTranslatorTable& TdxListOverrideTableDestination::ListOverrideTableKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("listoverride", [](TImporter& AImporter, int32_t, bool) {
      auto destination = Current<TdxListOverrideTableDestination>(AImporter);
      if (!destination)
        return;
      auto& overrides = AImporter.DocumentProperties().ListOverrideTable();
      overrides.push_back(std::make_unique<TdxRtfNumberingListOverride>());
      destination->FCurrentOverride = overrides.back().get();
    });
    result.Add("listid", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxRtfNumberingListOverride* item = CurrentOverride(AImporter); item && AHasParameter)
        item->FListId = AValue;
    });
    result.Add("listoverridecount", &Ignore);
    result.Add("ls", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxRtfNumberingListOverride* item = CurrentOverride(AImporter); item && AHasParameter)
        item->FID = AValue;
    });
    result.Add("lfolevel", [](TImporter& AImporter, int32_t, bool) {
      TdxRtfNumberingListOverride* item = CurrentOverride(AImporter);
      auto destination = std::make_unique<TdxListOverrideLevelDestination>(AImporter);
      if (item)
        item->FLevels.push_back(destination->TakeOverrideLevel());
      AImporter.SetDestination(std::move(destination));
    });
    return result;
  }();
  return table;
}

// ---- List levels -----------------------------------------------------------------------

TdxListLevelDestination::TdxListLevelDestination(TdxRtfImporter& AImporter)
    : TdxRichEditRtfDestinationBase(AImporter) {
  auto& levels = AImporter.RtfLevels();
  levels.push_back(std::make_unique<TdxRtfListLevel>(AImporter.DocumentModel()));
  FLevel = levels.back().get();
}

TdxListLevelDestination::TdxListLevelDestination(TdxRtfImporter& AImporter, TdxRtfListLevel* ALevel)
    : TdxRichEditRtfDestinationBase(AImporter), FLevel(ALevel) {}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxListLevelDestination::CreateClone() {
  return std::make_unique<TdxListLevelDestination>(Importer(), FLevel);
}

const TdxKeywordTranslatorTable* TdxListLevelDestination::GetKeywordHT() const {
  return &ListLevelKeywordHT();
}

bool TdxListLevelDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                 bool AHasParameter) {
  TdxTranslateKeywordEvent handler = ListLevelKeywordHT().Find(AKeyword);
  if (!handler)
    return false;
  handler(Importer(), AValue, AHasParameter);
  return true;
}

void TdxListLevelDestination::BeforePopRtfState() {
  TdxRtfImporter& importer = Importer();
  TdxRtfInputPosition& position = importer.Position();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  importer.ApplyLineSpacing(info);
  const TdxMergedParagraphProperties defaults(*model->DefaultParagraphProperties());
  importer.ApplyParagraphProperties(*FLevel->ParagraphProperties(), info, defaults, true);
  TdxCharacterProperties& characters = *FLevel->CharacterProperties();
  characters.ReplaceInfo(position.CharacterFormatting(), characters.BatchUpdateChangeActions());
  // A label whose font is given only as an associated one (a Symbol bullet
  // under \loch\af3) is drawn in it, as text of that class is.
  if (const String* font = position.AssociatedFontNameFor(FLevel->LabelCharacter()))
    characters.SetFontName(*font);
}

void TdxListLevelDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  if (auto text = dynamic_cast<TdxListLevelTextDestination*>(&ANestedDestination)) {
    FLevel->FText = text->GetValue();
    FLevel->ListLevelProperties()->SetTemplateCode(text->FLevelTemplateId);
  } else if (auto numbers = dynamic_cast<TdxListLevelNumbersDestination*>(&ANestedDestination)) {
    FLevel->FNumber = numbers->GetValue();
  }
}

const TdxKeywordTranslatorTable& TdxListLevelDestination::ListLevelKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("levelstartat", &WithParameter<&SetStart>);
    result.Add("lvltentative", &Ignore);
    result.Add("levelnfc", &WithParameter<&SetFormat>);
    result.Add("levelnfcn", &WithParameter<&SetFormat>);
    result.Add("leveljc", &WithParameter<&SetAlignment>);
    result.Add("leveljcn", &WithParameter<&SetAlignment>);
    result.Add("levelold", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxListLevelProperties* properties = CurrentLevelProperties(AImporter))
        properties->SetLegacy(!AHasParameter || AValue != 0);
    });
    result.Add("levelprev", &Ignore);
    result.Add("levelprevspace", &Ignore);
    result.Add("levelindent", &WithParameter<&SetLegacyIndent>);
    result.Add("levelspace", &WithParameter<&SetLegacySpace>);
    result.Add("leveltext", [](TImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxListLevelTextDestination>(AImporter));
    });
    result.Add("levelnumbers", [](TImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxListLevelNumbersDestination>(AImporter));
    });
    result.Add("levelfollow", &WithParameter<&SetSeparator>);
    result.Add("levellegal", &WithParameter<&SetLegal>);
    result.Add("levelnorestart", &WithParameter<&SetNoRestart>);
    result.Add("levelpicture", &Ignore);
    result.Add("levelpicturenosize", [](TImporter& AImporter, int32_t, bool) {
      if (TdxListLevelProperties* properties = CurrentLevelProperties(AImporter))
        properties->SetSuppressBulletResize(true);
    });
    result.Add("s", [](TImporter& AImporter, int32_t AValue, bool) {
      TdxRtfListLevel* level = CurrentLevel(AImporter);
      auto& styles = AImporter.ParagraphStyleCollectionIndex();
      auto found = styles.find(AValue);
      if (level && found != styles.end())
        level->SetParagraphStyleIndex(found->second);
    });
    TdxDestinationPieceTable::AddParagraphPropertiesKeywords(result);
    TdxDestinationPieceTable::AddCharacterPropertiesKeywords(result);
    return result;
  }();
  return table;
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxListLevelTextDestination::CreateClone() {
  std::unique_ptr<TdxRichEditRtfDestinationBase> clone = TdxStringValueDestination::CreateClone();
  static_cast<TdxListLevelTextDestination&>(*clone).FLevelTemplateId = FLevelTemplateId;
  return clone;
}

std::unique_ptr<TdxStringValueDestination> TdxListLevelTextDestination::CreateEmptyClone() {
  return std::make_unique<TdxListLevelTextDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxListLevelTextDestination::GetKeywordHT() const {
  return &LevelTextKeywordHT();
}

const TdxKeywordTranslatorTable& TdxListLevelTextDestination::LevelTextKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("u", &TdxRtfImporter::UnicodeKeywordHandler);
    result.Add("leveltemplateid", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (auto text = Current<TdxListLevelTextDestination>(AImporter))
        text->FLevelTemplateId = AHasParameter ? AValue : 0;
    });
    return result;
  }();
  return table;
}

std::unique_ptr<TdxStringValueDestination> TdxListLevelNumbersDestination::CreateEmptyClone() {
  return std::make_unique<TdxListLevelNumbersDestination>(Importer());
}

// ---- Override levels -------------------------------------------------------------------

TdxListOverrideLevelDestination::TdxListOverrideLevelDestination(TdxRtfImporter& AImporter)
    : TdxRichEditRtfDestinationBase(AImporter), FOverrideLevel(nullptr),
      FOwnedLevel(std::make_unique<TdxRtfListOverrideLevel>()) {
  FOverrideLevel = FOwnedLevel.get();
}

TdxListOverrideLevelDestination::TdxListOverrideLevelDestination(
    TdxRtfImporter& AImporter, TdxRtfListOverrideLevel* AOverrideLevel)
    : TdxRichEditRtfDestinationBase(AImporter), FOverrideLevel(AOverrideLevel) {}

TdxListOverrideLevelDestination::~TdxListOverrideLevelDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxListOverrideLevelDestination::CreateClone() {
  return std::make_unique<TdxListOverrideLevelDestination>(Importer(), FOverrideLevel);
}

const TdxKeywordTranslatorTable* TdxListOverrideLevelDestination::GetKeywordHT() const {
  return &OverrideLevelKeywordHT();
}

const TdxKeywordTranslatorTable& TdxListOverrideLevelDestination::OverrideLevelKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("listoverrideformat", [](TImporter& AImporter, int32_t, bool) {
      if (auto destination = Current<TdxListOverrideLevelDestination>(AImporter))
        destination->FOverrideLevel->FOverrideFormat = true;
    });
    result.Add("listoverridestartat", [](TImporter& AImporter, int32_t, bool) {
      if (auto destination = Current<TdxListOverrideLevelDestination>(AImporter))
        destination->FOverrideLevel->FOverrideStartAt = true;
    });
    result.Add("levelstartat", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      auto destination = Current<TdxListOverrideLevelDestination>(AImporter);
      if (destination && AHasParameter)
        destination->FOverrideLevel->FStartAt = AValue;
    });
    result.Add("listlevel", [](TImporter& AImporter, int32_t, bool) {
      auto destination = Current<TdxListOverrideLevelDestination>(AImporter);
      if (!destination)
        return;
      TdxRtfListOverrideLevel* overrideLevel = destination->FOverrideLevel;
      OpenListLevel(AImporter);
      overrideLevel->FLevel = CurrentLevel(AImporter);
    });
    return result;
  }();
  return table;
}

// ---- Document properties -----------------------------------------------------------------

TdxRtfDocumentProperties::TdxRtfDocumentProperties(uint16_t ADefaultCodePage)
    : FDefaultCodePage(ADefaultCodePage) {}

TdxRtfDocumentProperties::~TdxRtfDocumentProperties() = default;

} // namespace zendrel
