// The styles part's content: the document defaults and one style element
// per paragraph, character, table and numbering style. Styles are named by
// their index in their collection ("P3", "C0", "T1", "N2"), so deleted
// styles leave gaps and no reference ever shifts.
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableStyle.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Looks at the set of options that record which paragraph properties are given, not at their
// values. A property given with a value equal to the default still counts, and an empty set lets
// the table style writers below leave out pPr altogether.
bool UsesAny(const TdxParagraphProperties& AProperties) {
  return !AProperties.Info()->Options().Value().Empty();
}

bool UsesAny(const TdxCharacterProperties& AProperties) {
  return !AProperties.Info()->Options().Value().Empty();
}

} // namespace

// The four loops pass plain collection indexes, and each callee returns before opening an element
// when its style is deleted. The defaults come first, and the styles element stays open until the
// method returns because its TElement lives that long.
void TdxWordProcessingMLBaseExporter::ExportStylesContent() {
  TElement styles(*this, u"styles");
  ExportDocumentDefaults();
  TdxDocumentModel* model = DocumentModel();
  for (int32_t i = 0; i < model->ParagraphStyles()->Count(); ++i)
    ExportParagraphStyle(i);
  for (int32_t i = 0; i < model->CharacterStyles()->Count(); ++i)
    ExportCharacterStyle(i);
  for (int32_t i = 0; i < model->TableStyles()->Count(); ++i)
    ExportTableStyle(i);
  for (int32_t i = 0; i < model->NumberingListStyles()->Count(); ++i)
    ExportNumberingStyle(i);
}

// Attributes belong to the start tag, so the attribute calls must stay above ExportStyleName,
// which writes the first child. From there on the calls follow the child order that the
// WordprocessingML schema lays down for a style: name, basedOn, next, link and so on, with pPr and
// rPr at the end.
void TdxWordProcessingMLBaseExporter::ExportParagraphStyle(int32_t AIndex) {
  TdxParagraphStyleCollection* styles = DocumentModel()->ParagraphStyles();
  TdxParagraphStyle* style = styles->GetItem(AIndex);
  if (style->Deleted())
    return;
  TElement element(*this, u"style");
  WriteWpStringAttr(u"type", u"paragraph");
  WriteWpStringAttr(u"styleId", u"P" + IntToStr(AIndex));
  if (AIndex == 0)
    WriteWpBoolAttr(u"default", true);
  ExportStyleName(*style);
  // The reference is the parent's index in the same collection, so a parent at index 4 becomes
  // "P4". When the search gives a negative index, basedOn is left out instead of naming an id such
  // as "P-1".
  if (TdxParagraphStyle* parent = style->Parent())
    if (const int32_t index = styles->IndexOf(parent); index >= 0)
      WriteWpStringValue(u"basedOn", u"P" + IntToStr(index));
  if (TdxParagraphStyle* next = style->NextParagraphStyle())
    if (const int32_t index = styles->IndexOf(next); index >= 0)
      WriteWpStringValue(u"next", u"P" + IntToStr(index));
  // A link crosses collections: the partner of a paragraph style is a character style, so its
  // index is searched in CharacterStyles and gets the prefix "C". ExportCharacterStyle writes the
  // opposite direction with "P".
  if (style->HasLinkedStyle())
    if (const int32_t index = DocumentModel()->CharacterStyles()->IndexOf(style->LinkedStyle());
        index >= 0)
      WriteWpStringValue(u"link", u"C" + IntToStr(index));
  if (style->AutoUpdate())
    WriteWpBoolValue(u"autoRedefine", true);
  WriteWpEmptyElementIfTrue(u"hidden", style->Hidden());
  WriteWpEmptyElementIfTrue(u"semiHidden", style->Semihidden());
  WriteWpEmptyElementIfTrue(u"qFormat", style->Primary());
  ExportStyleParagraphProperties(*style->ParagraphProperties(), *style->Tabs()->GetTabs(),
                                 style->GetOwnNumberingListIndex(), style->GetOwnListLevelIndex(),
                                 style->GetNumberingListIndex());
  ExportStyleRunProperties(*style->CharacterProperties());
}

void TdxWordProcessingMLBaseExporter::ExportCharacterStyle(int32_t AIndex) {
  TdxCharacterStyleCollection* styles = DocumentModel()->CharacterStyles();
  TdxCharacterStyle* style = styles->GetItem(AIndex);
  if (style->Deleted())
    return;
  TElement element(*this, u"style");
  WriteWpStringAttr(u"type", u"character");
  WriteWpStringAttr(u"styleId", u"C" + IntToStr(AIndex));
  if (AIndex == 0)
    WriteWpBoolAttr(u"default", true);
  ExportStyleName(*style);
  if (TdxCharacterStyle* parent = style->Parent())
    if (const int32_t index = styles->IndexOf(parent); index >= 0)
      WriteWpStringValue(u"basedOn", u"C" + IntToStr(index));
  if (style->HasLinkedStyle())
    if (const int32_t index = DocumentModel()->ParagraphStyles()->IndexOf(style->LinkedStyle());
        index >= 0)
      WriteWpStringValue(u"link", u"P" + IntToStr(index));
  WriteWpEmptyElementIfTrue(u"hidden", style->Hidden());
  WriteWpEmptyElementIfTrue(u"semiHidden", style->Semihidden());
  WriteWpEmptyElementIfTrue(u"qFormat", style->Primary());
  ExportStyleRunProperties(*style->CharacterProperties());
}

// Unlike in the paragraph writer, pPr and rPr depend on UsesAny here, while tblPr and tcPr are
// opened unconditionally. The -1, 0, -1 passed for numbering keep the numbering callback empty, so
// a table style carries no list.
void TdxWordProcessingMLBaseExporter::ExportTableStyle(int32_t AIndex) {
  TdxTableStyleCollection* styles = DocumentModel()->TableStyles();
  TdxTableStyle* style = styles->GetItem(AIndex);
  if (style->Deleted())
    return;
  TElement element(*this, u"style");
  WriteWpStringAttr(u"type", u"table");
  WriteWpStringAttr(u"styleId", u"T" + IntToStr(AIndex));
  if (AIndex == 0)
    WriteWpBoolAttr(u"default", true);
  ExportStyleName(*style);
  if (TdxTableStyle* parent = style->Parent())
    if (const int32_t index = styles->IndexOf(parent); index >= 0)
      WriteWpStringValue(u"basedOn", u"T" + IntToStr(index));
  WriteWpEmptyElementIfTrue(u"hidden", style->Hidden());
  WriteWpEmptyElementIfTrue(u"semiHidden", style->Semihidden());
  WriteWpEmptyElementIfTrue(u"qFormat", style->Primary());
  if (UsesAny(*style->ParagraphProperties()))
    ExportStyleParagraphProperties(*style->ParagraphProperties(), *style->Tabs()->GetTabs(), -1, 0,
                                   -1);
  if (UsesAny(*style->CharacterProperties()))
    ExportStyleRunProperties(*style->CharacterProperties());
  {
    TElement properties(*this, u"tblPr");
    ExportTablePropertiesCore(*style->TableProperties(), false);
  }
  ExportTableRowProperties(*style->TableRowProperties(), true);
  {
    TElement properties(*this, u"tcPr");
    ExportTableCellPropertiesCore(*style->TableCellProperties(), false);
  }
  if (style->HasConditionalStyleProperties()) {
    TdxTableConditionalStyleProperties* conditional = style->ConditionalStyleProperties();
    for (int32_t type = 0; type < ConditionalTableAreaCount; ++type)
      if (TdxTableConditionalStyle* item =
              conditional->GetItem(static_cast<TdxConditionalTableArea>(type)))
        ExportTableConditionalStyle(type, *item);
  }
}

// AType is a TdxConditionalTableArea number in the caller and is cast to
// TdxRichEditConditionalTableStyleFormattingType here, so both enumerations must number the areas
// alike. A number missing from the value table is written under the WholeTable name.
void TdxWordProcessingMLBaseExporter::ExportTableConditionalStyle(int32_t AType,
                                                                  TdxTableConditionalStyle& AS) {
  TElement element(*this, u"tblStylePr");
  TdxWordProcessingMLValue type;
  if (!ConditionalTableStyleTypeTable().TryGetValue(
          static_cast<TdxRichEditConditionalTableStyleFormattingType>(AType), type))
    type = ConditionalTableStyleTypeTable()
        [TdxRichEditConditionalTableStyleFormattingType::WholeTable];
  WriteWpStringAttr(u"type", GetWordProcessingMLValue(type));
  if (UsesAny(*AS.ParagraphProperties()))
    ExportStyleParagraphProperties(*AS.ParagraphProperties(), *AS.Tabs()->GetTabs(), -1, 0, -1);
  if (UsesAny(*AS.CharacterProperties()))
    ExportStyleRunProperties(*AS.CharacterProperties());
  {
    TElement properties(*this, u"tblPr");
    ExportTablePropertiesCore(*AS.TableProperties(), true);
  }
  ExportTableRowProperties(*AS.TableRowProperties(), false);
  // Needs no scope of its own: locals are destroyed in reverse order, so tcPr closes before
  // tblStylePr does.
  TElement properties(*this, u"tcPr");
  ExportTableCellPropertiesCore(*AS.TableCellProperties(), true);
}

void TdxWordProcessingMLBaseExporter::ExportNumberingStyle(int32_t AIndex) {
  TdxNumberingListStyle* style = DocumentModel()->NumberingListStyles()->GetItem(AIndex);
  if (style->Deleted())
    return;
  TElement element(*this, u"style");
  WriteWpStringAttr(u"type", u"numbering");
  WriteWpStringAttr(u"styleId", u"N" + IntToStr(AIndex));
  ExportStyleName(*style);
  WriteWpEmptyElementIfTrue(u"hidden", style->Hidden());
  WriteWpEmptyElementIfTrue(u"semiHidden", style->Semihidden());
  WriteWpEmptyElementIfTrue(u"qFormat", style->Primary());
  // The model counts lists from 0, while a numId of 0 means no numbering in WordprocessingML,
  // hence the shift: list index 0 is written as numId 1 and index 4 as 5. A negative index writes
  // no pPr.
  if (style->NumberingListIndex() >= 0) {
    TElement properties(*this, u"pPr");
    TElement numbering(*this, u"numPr");
    WriteWpIntValue(u"numId", style->NumberingListIndex() + 1);
  }
}

// A style name is free text, so characters that XML cannot carry are dropped first; a single one
// would make the whole part unreadable to a parser.
void TdxWordProcessingMLBaseExporter::ExportStyleName(TdxStyleBase& AStyle) {
  WriteWpStringValue(u"name", RemoveInvalidXmlChars(AStyle.StyleName()));
}

// A numbering callback is passed when either index names a list (0 or more) or holds -2. With an
// own index of -1 and a list index of 3 the callback exists, and it hands the own index -1 on to
// ExportStyleParagraphNumbering. With both at -1, as table styles pass, it stays empty.
void TdxWordProcessingMLBaseExporter::ExportStyleParagraphProperties(
    const TdxParagraphProperties& AProperties, const TdxTabFormattingInfo& ATabs,
    int32_t AOwnListIndex, int32_t AOwnLevelIndex, int32_t AListIndex) {
  TElement element(*this, u"pPr");
  TdxElementCallback numbering;
  if (AOwnListIndex >= 0 || AOwnListIndex == -2 || AListIndex >= 0 || AListIndex == -2)
    numbering = [this, AOwnListIndex, AOwnLevelIndex] {
      ExportStyleParagraphNumbering(AOwnListIndex, AOwnLevelIndex);
    };
  ExportParagraphPropertiesCore(AProperties, false, nullptr, numbering,
                                [this, &ATabs] { ExportTabs(ATabs); });
}

} // namespace zendrel
