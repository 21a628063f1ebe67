/*
 * Turns a table style group of the RTF style sheet into a table style of the document model, or
 * into one conditional part of such a style. While the group is read, keyword handlers and
 * characters only gather state: the area, the quick-format flag, the name, and the formatting held
 * by the importer's position and table reader. The model is changed in BeforePopRtfState, while
 * that position still belongs to the group. The importer's map from RTF style numbers to
 * collection indexes ties the groups together: a whole-table entry adds its number, and later
 * conditional parts and derived styles look it up.
 */
#include "formats/rtf/RtfTableStyleDestination.h"

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "formats/rtf/RtfTableReader.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;
using TArea = TdxRichEditConditionalTableStyleFormattingType;

// The area is a template argument, so each instance is a plain function without captures that the
// keyword table can hold. When the current destination is of another type, the keyword has no
// effect; when a group holds several area keywords, the last one counts.
template <TArea Area>
void AreaKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (auto destination = dynamic_cast<TdxDestinationTableStyle*>(AImporter.Destination()))
    destination->FConditionalTableStyleFormattingType = Area;
}

void SetCharacterOptions(TdxRtfInputPosition& APosition,
                         const TdxCharacterFormattingOptions& AOptions) {
  TdxCharacterFormattingBase& formatting = *APosition.CharacterFormatting();
  formatting.SetOptions(AOptions);
}

String Trimmed(const String& AText) {
  // Strips blanks and control characters from both ends and keeps those inside: " Table Grid " has
  // 12 characters, first stops at 1 and last at 11, which leaves the 10 of "Table Grid". Text made
  // only of blanks gives an empty string.
  size_t first = 0;
  size_t last = AText.size();
  while (first < last && AText[first] <= u' ')
    ++first;
  while (last > first && AText[last - 1] <= u' ')
    --last;
  return AText.substr(first, last - first);
}

} // namespace

TdxDestinationTableStyle::TdxDestinationTableStyle(TdxRtfImporter& AImporter,
                                                   int32_t ARtfStyleIndex)
    : TdxDestinationPieceTable(AImporter, AImporter.PieceTable()), FRtfStyleIndex(ARtfStyleIndex) {
  SetCharacterOptions(AImporter.Position(), TdxCharacterFormattingOptions());
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxDestinationTableStyle::CreateClone() {
  return std::make_unique<TdxDestinationTableStyle>(Importer(),
                                                    Importer().Position().CharacterStyleIndex());
}

void TdxDestinationTableStyle::ProcessCharCore(Char ACh) {
  // Blanks are kept here, because a trailing one can't be told from one inside the name until the
  // group ends; BeforePopRtfState trims the finished name.
  AppendStyleNameCharacter(FStyleName, ACh);
}

const TdxKeywordTranslatorTable* TdxDestinationTableStyle::GetKeywordHT() const {
  return &TableStyleKeywordHT();
}

void TdxDestinationTableStyle::BeforePopRtfState() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfInputPosition& position = importer.Position();
  const String name = Trimmed(FStyleName);
  const int32_t parentNumber = position.RtfFormattingInfo()->ParentStyleIndex();
  TdxTableStyleCollection* styles = model->TableStyles();
  std::map<int32_t, int32_t>& indexes = importer.TableStyleCollectionIndex();
  // Without an area keyword the group describes the whole style, and only such a group may create
  // a style or set its parent.
  const bool wholeTable = FConditionalTableStyleFormattingType == TArea::WholeTable;
  auto mapped = indexes.find(FRtfStyleIndex);
  TdxTableStyle* style = nullptr;
  IdxTableStyle* target = nullptr;
  if (wholeTable) {
    // The constructor cleared these options so that only keywords of the group count. A
    // whole-table entry has to state every character property, so all of them are switched on
    // before the comparison with the parent; a conditional part keeps just what its keywords set.
    SetCharacterOptions(position, TdxCharacterFormattingOptions::AllOptions());
    // The first whole-table entry for a number wins. For a repeated number style and target stay
    // null, and nothing below touches the model.
    if (mapped == indexes.end()) {
      // A style of that name already in the collection is reused and gets the formatting of this
      // entry, so two RTF numbers may lead to one style.
      int32_t index = styles->GetStyleIndexByName(name, false);
      if (index < 0) {
        auto created = std::make_unique<TdxTableStyle>(model);
        created->SetStyleNameCore(name);
        index = styles->Add(std::unique_ptr<TdxStyleBase>(created.release()));
      }
      indexes.emplace(FRtfStyleIndex, index);
      style = static_cast<TdxTableStyle*>(styles->GetItem(index));
      target = style;
      style->SetPrimary(FQFormat);
    }
  } else if (mapped != indexes.end()) {
    // A conditional part depends on its whole-table entry having been read before; when the number
    // is not mapped yet, target stays null and the part is dropped.
    style = static_cast<TdxTableStyle*>(styles->GetItem(mapped->second));
    target =
        style->ConditionalStyleProperties()->GetStyleSafe(FConditionalTableStyleFormattingType);
  }
  // "Normal Table" keeps the formatting it has in the model, though its number is still mapped
  // above so that other styles can be based on it.
  if (target && name != u"Normal Table") {
    TdxStyleBase* parentStyle = nullptr;
    // This parent serves only as the base for the comparison; the link itself is set at the end. A
    // conditional part ignores its own \sbasedon and goes by the parent its style was given by the
    // whole-table entry.
    if (wholeTable)
      parentStyle = styles->GetItem(importer.GetTableStyleIndex(parentNumber, 0));
    else
      parentStyle =
          style->Parent() ? style->Parent() : styles->GetItem(importer.GetTableStyleIndex(-1, 0));
    auto parent = static_cast<TdxTableStyle*>(parentStyle);
    std::unique_ptr<TdxMergedParagraphProperties> paragraphParent;
    std::unique_ptr<TdxMergedTableRowProperties> rowParent;
    std::unique_ptr<TdxMergedTableCellProperties> cellParent;
    if (wholeTable) {
      std::unique_ptr<TdxMergedCharacterProperties> characterParent =
          parent->GetMergedCharacterProperties();
      // The document defaults are merged in after the parent's own values, so the style is
      // compared with what a table would show without it.
      characterParent->Merge(*model->DefaultCharacterProperties());
      importer.ApplyCharacterProperties(*target->CharacterProperties(),
                                        *position.CharacterFormatting()->Info(), *characterParent,
                                        true);
      paragraphParent = parent->GetMergedParagraphProperties();
      paragraphParent->Merge(*model->DefaultParagraphProperties());
      rowParent = parent->GetMergedWithDefaultTableRowProperties();
      cellParent = parent->GetMergedWithDefaultTableCellProperties();
    } else {
      TdxCharacterProperties& properties = *target->CharacterProperties();
      // The formatting is stored whole together with its option flags, without a comparison with
      // the parent, since the flags already mark what the group's keywords set.
      properties.ReplaceInfo(position.CharacterFormatting(), properties.BatchUpdateChangeActions());
      paragraphParent = parent->GetMergedParagraphProperties(FConditionalTableStyleFormattingType);
      rowParent = parent->GetMergedTableRowProperties(FConditionalTableStyleFormattingType);
      cellParent = parent->GetMergedTableCellProperties(FConditionalTableStyleFormattingType);
    }
    TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
    // Line spacing has to be settled in info first, because the next call compares info with the
    // parent and writes the result to the style.
    importer.ApplyLineSpacing(info);
    importer.ApplyParagraphProperties(*target->ParagraphProperties(), info, *paragraphParent, true);
    // The row definition the group's table keywords wrote keeps only what
    // differs from the parent, and the style takes that.
    TdxRtfTableReader& reader = importer.TableReader();
    importer.ApplyTableProperties(reader.TableProperties(),
                                  *parent->GetMergedWithDefaultTableProperties());
    target->TableProperties()->CopyFrom(reader.TableProperties());
    importer.ApplyTableRowProperties(reader.RowProperties(), *rowParent);
    target->TableRowProperties()->CopyFrom(reader.RowProperties());
    importer.ApplyTableCellProperties(reader.CellProperties(), *cellParent);
    target->TableCellProperties()->CopyFrom(reader.CellProperties());
  }
  if (wholeTable && style) {
    // The parent is looked up by number among the entries read so far, this one included, so a
    // base style defined later in the file is not linked. The inequality check matters when
    // numbers share a style: if 11 and 12 carry the same name and 12 is based on 11, both lead to
    // one style, which must not become its own parent.
    auto parent = indexes.find(parentNumber);
    if (parent != indexes.end()) {
      TdxStyleBase* parentStyle = styles->GetItem(parent->second);
      if (parentStyle != style && style->IsParentValid(parentStyle))
        style->SetParentStyleCore(parentStyle);
    }
  }
}

const TdxKeywordTranslatorTable& TdxDestinationTableStyle::TableStyleKeywordHT() {
  // Built on first use and shared by all destinations of this type, so the handlers hold no state
  // and find the current destination or position through the importer.
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("sbasedon", [](TImporter& AImporter, int32_t AValue, bool) {
      // Kept in the formatting info of the current position, from which BeforePopRtfState reads it
      // back.
      AImporter.Position().RtfFormattingInfo()->SetParentStyleIndex(AValue);
    });
    result.Add("sqformat", [](TImporter& AImporter, int32_t, bool) {
      if (auto destination = dynamic_cast<TdxDestinationTableStyle*>(AImporter.Destination()))
        destination->FQFormat = true;
    });
    result.Add("tscfirstrow", &AreaKeywordHandler<TArea::FirstRow>);
    result.Add("tsclastrow", &AreaKeywordHandler<TArea::LastRow>);
    result.Add("tscfirstcol", &AreaKeywordHandler<TArea::FirstColumn>);
    result.Add("tsclastcol", &AreaKeywordHandler<TArea::LastColumn>);
    result.Add("tscbandhorzodd", &AreaKeywordHandler<TArea::OddRowBanding>);
    result.Add("tscbandhorzeven", &AreaKeywordHandler<TArea::EvenRowBanding>);
    result.Add("tscbandvertodd", &AreaKeywordHandler<TArea::OddColumnBanding>);
    result.Add("tscbandverteven", &AreaKeywordHandler<TArea::EvenColumnBanding>);
    result.Add("tscnwcell", &AreaKeywordHandler<TArea::TopLeftCell>);
    result.Add("tscnecell", &AreaKeywordHandler<TArea::TopRightCell>);
    result.Add("tscswcell", &AreaKeywordHandler<TArea::BottomLeftCell>);
    result.Add("tscsecell", &AreaKeywordHandler<TArea::BottomRightCell>);
    AddCharacterPropertiesKeywords(result);
    AddParagraphPropertiesKeywords(result);
    AppendTablePropertiesKeywords(result);
    return result;
  }();
  return table;
}

} // namespace zendrel
