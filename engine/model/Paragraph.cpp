/*
 * Answers numbering, spacing, tab and formatting questions for a paragraph by combining its own
 * settings with those of its style, list level, table cell and table. The numbering methods build
 * on each other: the list index gives the list, the level index picks a level in it, and the
 * number's text and font come from that level. The merges go from the strongest source to the
 * weakest, because a value already set is kept. Little is stored here, so most answers are worked
 * out anew on each call.
 */
#include "engine/model/Paragraph.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/NumberingListCalculatorCache.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberConverters.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// List numbers are always written with the U.S. English converters.
constexpr uint16_t NumberingLanguageId = 1033;

} // namespace

TdxPieceTable* TdxParagraph::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxSimpleParagraph::PieceTable());
}

TdxDocumentModel* TdxParagraph::DocumentModel() const {
  return PieceTable()->DocumentModel();
}

// ---- Numbering --------------------------------------------------------------------

int32_t TdxParagraph::GetNumberingListIndex() const {
  // An own index of -1 defers to the style, while -2 stops the search: with the style in list 4,
  // own -1 gives 4, own -2 gives -2 and own 7 gives 7.
  const int32_t own = GetOwnNumberingListIndex();
  if (own >= 0 || own == -2)
    return own;
  TdxParagraphStyle* style = ParagraphStyle();
  return style ? style->GetNumberingListIndex() : own;
}

int32_t TdxParagraph::GetListLevelIndex() const {
  if (GetOwnNumberingListIndex() >= 0)
    return GetOwnListLevelIndex();
  TdxParagraphStyle* style = ParagraphStyle();
  return style ? style->GetListLevelIndex() : GetOwnListLevelIndex();
}

TdxNumberingList* TdxParagraph::GetNumberingList() const {
  const int32_t index = GetNumberingListIndex();
  TdxNumberingListCollection* lists = DocumentModel()->NumberingLists();
  // Both negative indices, -1 and -2, end here as no list, so callers need only test for null.
  if (index < 0 || index >= lists->Count())
    return nullptr;
  return lists->GetItem(index);
}

IdxListLevel* TdxParagraph::GetListLevel() const {
  TdxNumberingList* list = GetNumberingList();
  if (!list)
    return nullptr;
  const int32_t level = GetListLevelIndex();
  TdxListLevelCollection* levels = list->Levels();
  if (level < 0 || level >= levels->Count())
    return nullptr;
  return levels->GetItem(level);
}

bool TdxParagraph::IsInList() const {
  // A level whose format is None still comes back from GetListLevel, so a non-null level does not
  // by itself mean that the paragraph is in a list.
  IdxListLevel* level = GetListLevel();
  return level && level->ListLevelProperties()->Format() != TdxRichEditNumberingFormat::None;
}

TdxAbstractNumberingList* TdxParagraph::GetAbstractNumberingList() const {
  TdxNumberingList* list = GetNumberingList();
  return list ? list->AbstractNumberingList() : nullptr;
}

int32_t TdxParagraph::GetAbstractNumberingListIndex() const {
  TdxNumberingList* list = GetNumberingList();
  return list ? list->AbstractNumberingListIndex() : -1;
}

void TdxParagraph::ApplyNumberingChanges() {
  // The range runs from this paragraph's first run to the end of the piece table, not just over
  // the paragraph: its list membership also feeds the counters of the paragraphs after it.
  PieceTable()->ApplyChangesCore(
      GetParagraphFormattingChangeActions(TdxParagraphFormattingChangeType::NumberingListIndex),
      FirstRunIndex(), MaxInt);
}

void TdxParagraph::SetNumberingListIndex(int32_t ANumberingListIndex) {
  SetOwnNumberingListIndex(ANumberingListIndex);
  // The list level takes part in the merged formatting, so indices cached under the old list are
  // dropped before the change is reported.
  ResetCachedIndices(TdxResetFormattingCacheType::All);
  if (Parent())
    ApplyNumberingChanges();
}

void TdxParagraph::SetListLevelIndex(int32_t AListLevelIndex) {
  SetOwnListLevelIndex(AListLevelIndex);
  if (DocumentModel()->IsUpdateLocked() && Parent() && FirstRunIndex() >= 0)
    ApplyNumberingChanges();
}

String TdxParagraph::GetListLevelSeparator() const {
  IdxListLevel* level = GetListLevel();
  const Char separator = level ? level->ListLevelProperties()->Separator() : Char(0);
  return separator == 0 ? String() : String(1, separator);
}

TdxParagraphProperties* TdxParagraph::GetListLevelParagraphProperties() const {
  return IsInList() ? GetListLevel()->ParagraphProperties() : nullptr;
}

TdxParagraphProperties* TdxParagraph::GetOwnListLevelParagraphProperties() const {
  return IsInList() && IsInNonStyleList() ? GetListLevel()->ParagraphProperties() : nullptr;
}

int32_t TdxParagraph::GetOwnListLevelParagraphPropertiesIndex() const {
  TdxParagraphProperties* properties = GetOwnListLevelParagraphProperties();
  return properties ? properties->Index() : -1;
}

String TdxParagraph::GetNumberingListText() {
  // The counters are fetched before the pre-calculated texts are looked at, so the walk over the
  // piece table takes place even when a ready text is then returned.
  std::vector<int32_t> counters = PieceTable()->GetRangeListCounters(this);
  return GetNumberingListText(counters);
}

String TdxParagraph::GetNumberingListText(std::span<const int32_t> ACounters) {
  // A pre-calculated text wins over the counters, and is returned before the level is looked up,
  // so it does not depend on the paragraph's present list.
  if (auto texts = PieceTable()->PreCalculatedNumberingListTexts()) {
    auto found = texts->find(this);
    if (found != texts->end())
      return found->second;
  }
  IdxListLevel* level = GetListLevel();
  if (!level)
    return String();
  return GetNumberingListText(ACounters, level->ListLevelProperties()->DisplayFormatString());
}

String TdxParagraph::GetNumberingListText(std::span<const int32_t> ACounters,
                                          StringView AFormatString) {
  IdxListLevel* level = GetListLevel();
  if (!level)
    return String();
  TdxListLevelProperties* properties = level->ListLevelProperties();
  String result = Format(AFormatString, ACounters, GetNumberingList()->Levels(),
                         NumberingLanguageId, properties->ConvertPreviousLevelNumberingToDecimal());
  // A bullet is one character, which above U+FFFF takes a surrogate pair:
  // half of one would draw and export as garbage.
  if (level->BulletLevel() && result.size() > 1) {
    // For U+1F600 the units are 0xD83D and 0xDE00, a high and a low surrogate, so both stay; a
    // text of two ordinary characters is cut to the first.
    const bool pair =
        result[0] >= 0xD800 && result[0] <= 0xDBFF && result[1] >= 0xDC00 && result[1] <= 0xDFFF;
    result.resize(pair ? 2 : 1);
  }
  return result;
}

String TdxParagraph::Format(StringView AFormatString, std::span<const int32_t> AArgs,
                            const TdxListLevelCollection* ALevels, uint16_t ALanguageId,
                            bool ADisplayAllLevelsUsingArabicNumerals) {
  std::vector<String> texts;
  texts.reserve(AArgs.size());
  for (size_t i = 0; i < AArgs.size(); ++i) {
    const int32_t levelIndex = static_cast<int32_t>(i);
    // There may be more counters than the list has levels; the extra ones are written as decimals
    // instead of reading past the collection.
    TdxRichEditNumberingFormat format =
        levelIndex < ALevels->Count()
            ? ALevels->GetItem(levelIndex)->ListLevelProperties()->Format()
            : TdxRichEditNumberingFormat::Decimal;
    // DecimalZero is left as it is because its digits are Arabic already. A level in any other
    // format, such as Roman, has its counter 2 written as 2 instead of II.
    if (ADisplayAllLevelsUsingArabicNumerals && format != TdxRichEditNumberingFormat::Decimal &&
        format != TdxRichEditNumberingFormat::DecimalZero)
      format = TdxRichEditNumberingFormat::Decimal;
    texts.push_back(TdxOrdinalBasedNumberConverter::CreateConverter(format, ALanguageId)
                        ->ConvertNumber(AArgs[i]));
  }
  std::vector<FormatArg> args(texts.begin(), texts.end());
  // Patterns come from documents: one that cannot be formatted falls back
  // to the first number.
  try {
    return zendrel::Format(AFormatString, std::span<const FormatArg>(args));
  } catch (const Exception&) {
    return texts.empty() ? String() : texts.front();
  }
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxParagraph::GetNumerationCharacterProperties() const {
  IdxListLevel* level = GetListLevel();
  if (!level)
    return nullptr;
  // The level's formatting goes in first, so what it sets stays; the paragraph mark's only fills
  // in what the level leaves open.
  auto result = std::make_unique<TdxMergedCharacterProperties>(*level->CharacterProperties());
  auto mark = dynamic_cast<TdxTextRunBase*>(PieceTable()->Runs()->GetItem(LastRunIndex()));
  if (!mark)
    return result;
  std::unique_ptr<TdxMergedCharacterProperties> markProperties =
      mark->GetMergedCharacterProperties();
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  // Clearing an option makes the mark's value count as not set, so the merge passes over it. The
  // changes are made to a local set of options, and an underline, bold or italic set by the level
  // itself still applies.
  TdxCharacterFormattingOptions options = markProperties->Options();
  options.SetValue(TOption::UseFontUnderlineType, false);
  if (level->BulletLevel()) {
    options.SetValue(TOption::UseFontBold, false);
    options.SetValue(TOption::UseFontItalic, false);
  }
  result->Merge(TdxMergedCharacterProperties(markProperties->Info(), options));
  return result;
}

int32_t TdxParagraph::GetNumerationFontCacheIndex() const {
  std::unique_ptr<TdxMergedCharacterProperties> properties = GetNumerationCharacterProperties();
  // Null means that no level was found. A level with format None passes this test, so a font can
  // be asked for even where IsInList is false.
  if (!properties)
    RaiseInternalError();
  const TdxCharacterFormattingInfo& info = *properties->Info();
  return CalcFontCacheIndex(DocumentModel()->FontCache(), info.FontName(), info);
}

TdxFontInfo* TdxParagraph::GetNumerationFontInfo() const {
  return DocumentModel()->FontCache()->GetItem(GetNumerationFontCacheIndex());
}

bool TdxParagraph::ShouldExportNumbering() const {
  int32_t index = GetNumberingListIndex();
  if (index == -2)
    if (TdxParagraphStyle* style = ParagraphStyle())
      index = style->GetNumberingListIndex();
  TdxNumberingListCollection* lists = DocumentModel()->NumberingLists();
  if (index < 0 || index >= lists->Count())
    return false;
  TdxNumberingOptions* options = DocumentModel()->DocumentCapabilities()->Numbering();
  switch (TdxNumberingListHelper::GetListType(lists->GetItem(index))) {
  case TdxRichEditNumberingType::Simple:
    return options->SimpleAllowed();
  case TdxRichEditNumberingType::Bullet:
    return options->BulletedAllowed();
  // Whatever is neither simple nor bulleted is governed by the multilevel option.
  default:
    return options->MultiLevelAllowed();
  }
}

void TdxParagraph::CreateNumberingList(TdxDocumentModel*, int32_t) {
  RaiseNotImplemented(u"TdxParagraph.CreateNumberingList");
}

// ---- Spacing ----------------------------------------------------------------------

int32_t TdxParagraph::ContextualSpacingBefore() {
  const int32_t index = Index();
  // The index test must come first, as the first paragraph has no neighbour before it. Only this
  // paragraph's own flag counts: if 3 and 4 share a style and only 4 has the flag on, the space
  // before 4 is 0 but the space after 3 remains.
  if (index > 0 && ContextualSpacing() &&
      PieceTable()->Paragraphs()->GetItem(index - 1)->ParagraphStyleIndex() ==
          ParagraphStyleIndex())
    return 0;
  return SpacingBefore();
}

int32_t TdxParagraph::ContextualSpacingAfter() {
  const int32_t index = Index();
  TdxSimpleParagraphCollection* paragraphs = PieceTable()->Paragraphs();
  if (index + 1 < paragraphs->Count() && ContextualSpacing() &&
      paragraphs->GetItem(index + 1)->ParagraphStyleIndex() == ParagraphStyleIndex())
    return 0;
  return SpacingAfter();
}

// ---- Tabs and merged formatting -----------------------------------------------------

std::unique_ptr<TdxTabFormattingInfo> TdxParagraph::GetTabs() const {
  // The paragraph's own tabs are the base and the inherited ones are merged into them, the same
  // strongest-first order as in GetParentTabs.
  return GetOwnTabs()->Merge(*GetParentTabs());
}

std::unique_ptr<TdxTabFormattingInfo> TdxParagraph::GetParentTabs() const {
  TdxParagraphStyle* style = ParagraphStyle();
  std::unique_ptr<TdxTabFormattingInfo> styleTabs =
      style ? style->GetTabs() : std::make_unique<TdxTabFormattingInfo>();
  std::unique_ptr<TdxTabFormattingInfo> levelTabs = GetListLevelTabs();
  // Outside lists levelTabs is null, and a level without stops has an empty set; in both cases the
  // style's tabs are the whole answer.
  if (levelTabs && levelTabs->Count() > 0)
    return levelTabs->Merge(*styleTabs);
  return styleTabs;
}

std::unique_ptr<TdxTabFormattingInfo> TdxParagraph::GetListLevelTabs() const {
  if (!IsInList())
    return nullptr;
  return GetListLevel()->Tabs()->GetTabs();
}

namespace {

// Adds AProperties under what AResult already holds (set values stay).
template <class TMerged>
void MergeInto(std::unique_ptr<TMerged>& AResult, std::unique_ptr<TMerged> AProperties) {
  // The order of the calls is the order of priority: the first source that is not null becomes the
  // result, and each later one fills only the gaps. A null source is skipped, so AResult may still
  // be null afterwards.
  if (!AProperties)
    return;
  if (AResult)
    AResult->Merge(*AProperties);
  else
    AResult = std::move(AProperties);
}

} // namespace

std::unique_ptr<TdxMergedParagraphProperties>
TdxParagraph::GetParentMergedParagraphProperties() const {
  return GetParentMergedWithTableStyleParagraphProperties(false, nullptr);
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxParagraph::GetParentMergedWithTableStyleParagraphProperties(
    bool AUseSpecialTableStyle, const TdxTableStyle* ATableStyle) const {
  TdxParagraphStyle* style = ParagraphStyle();
  std::unique_ptr<TdxMergedParagraphProperties> result;
  // Suppose the style sets an indent of 10 and the level one of 20. Under a list of the
  // paragraph's own the level is merged first and the result is 20; under the style's list the
  // style is merged first and it is 10.
  if (TdxParagraphProperties* own = GetOwnListLevelParagraphProperties()) {
    result = std::make_unique<TdxMergedParagraphProperties>(*own);
    if (style)
      result->Merge(*style->GetMergedParagraphProperties());
  } else {
    if (style)
      result = style->GetMergedParagraphProperties();
    if (TdxParagraphProperties* level = GetListLevelParagraphProperties())
      MergeInto(result, std::make_unique<TdxMergedParagraphProperties>(*level));
  }
  if (TdxTableCell* cell = GetCell()) {
    MergeInto(result, cell->GetMergedParagraphProperties());
    // With AUseSpecialTableStyle set and ATableStyle null, neither branch runs and the table adds
    // nothing, though the cell's own properties have been merged already.
    if (!AUseSpecialTableStyle)
      MergeInto(result, cell->Table()->GetMergedParagraphProperties(cell));
    else if (ATableStyle)
      MergeInto(result, cell->Table()->GetMergedParagraphProperties(ATableStyle, cell));
  }
  // The base class's properties must come last: merged any earlier, the values they set would
  // block those of the cell and the table.
  MergeInto(result, TdxSimpleParagraph::GetParentMergedParagraphProperties());
  return result;
}

TdxTableCell* TdxParagraph::GetCell() const {
  // The full piece table's cells manager makes only full cells.
  return static_cast<TdxTableCell*>(GetCellCore());
}

int32_t TdxParagraph::GetTableStyleIndex() const {
  TdxTableCell* cell = GetCell();
  return cell ? cell->Table()->StyleIndex() : -1;
}

int32_t TdxParagraph::GetTableStyleCharacterPropertiesIndex() const {
  TdxTableCell* cell = GetCell();
  if (!cell)
    return -1;
  TdxTableStyle* style = cell->Table()->TableStyle();
  return style ? style->CharacterProperties()->Index() : -1;
}

bool TdxParagraph::TryUseParentMergedCachedResult(
    TdxParagraphMergedParagraphPropertiesCachedResult& ACachedResult,
    int32_t ATableStyleIndex) const {
  return TryUseParentMergedCachedResultCore(
      ACachedResult, GetOwnListLevelParagraphPropertiesIndex(), ATableStyleIndex);
}

bool TdxParagraph::TryUseParentMergedCachedResultCore(
    TdxParagraphMergedParagraphPropertiesCachedResult& ACachedResult,
    int32_t AOwnListLevelParagraphPropertiesIndex,
    int32_t ATableStyleParagraphPropertiesIndex) const {
  // A negative paragraph properties index marks an entry that holds the parent merge alone; an
  // entry with an index of 0 or more is not taken, even if the other three keys match.
  if (ACachedResult.ParagraphPropertiesIndex() < 0 &&
      ACachedResult.ParagraphStyleIndex() == ParagraphStyleIndex() &&
      ACachedResult.OwnListLevelParagraphPropertiesIndex() ==
          AOwnListLevelParagraphPropertiesIndex &&
      ACachedResult.TableStyleParagraphPropertiesIndex() == ATableStyleParagraphPropertiesIndex)
    return true;
  // The keys are rewritten before the new merge exists. After false the caller has to store a
  // fresh merge in ACachedResult, or the next call with the same keys would answer true for the
  // old one.
  ACachedResult.SetParagraphPropertiesIndex(-1);
  ACachedResult.SetParagraphStyleIndex(ParagraphStyleIndex());
  ACachedResult.SetOwnListLevelParagraphPropertiesIndex(AOwnListLevelParagraphPropertiesIndex);
  ACachedResult.SetTableStyleParagraphPropertiesIndex(ATableStyleParagraphPropertiesIndex);
  return false;
}

std::unique_ptr<TdxMergedCharacterProperties> TdxParagraph::GetMergedCharacterProperties() const {
  return GetMergedCharacterProperties(false, nullptr);
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxParagraph::GetMergedCharacterProperties(bool AUseSpecialTableStyle,
                                           const TdxTableStyle* ATableStyle) const {
  TdxTableCell* cell = GetCell();
  TdxParagraphStyle* style = ParagraphStyle();
  // Outside a table nothing lies between the style and the model's defaults, so the style's merge
  // that already includes the defaults will do.
  if (!cell)
    return style ? style->GetMergedWithDefaultCharacterProperties()
                 : TdxSimpleParagraph::GetMergedCharacterProperties();
  std::unique_ptr<TdxMergedCharacterProperties> result;
  // Here the style's merge without the defaults is needed, because defaults filled in now would
  // keep the cell's and the table's values out. They are added at the end instead.
  if (style)
    result = style->GetMergedCharacterProperties();
  MergeInto(result, cell->GetMergedCharacterProperties());
  if (!AUseSpecialTableStyle)
    MergeInto(result, cell->Table()->GetMergedCharacterProperties(cell));
  else if (ATableStyle)
    MergeInto(result, cell->Table()->GetMergedCharacterProperties(cell, ATableStyle));
  MergeInto(result, TdxSimpleParagraph::GetMergedCharacterProperties());
  return result;
}

} // namespace zendrel
