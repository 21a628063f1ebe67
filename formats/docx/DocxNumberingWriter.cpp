// The numbering part's content: one abstractNum per abstract list with its
// levels, one num per list instance with its level overrides.
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// Writes the numbering part by walking the document model's two list collections, abstract lists
// first and then the list instances, with each list identified by its position in its collection.
// A level goes out as w:lvl: attributes, list settings, then paragraph and run properties.
// ExportLevelOverride wraps the same w:lvl when a list instance replaces a level. FListIdentifiers
// is renewed before the first list, because the levels take their template codes from it.
void TdxWordProcessingMLBaseExporter::ExportNumberingContent() {
  TElement numbering(*this, u"numbering");
  FListIdentifiers = TdxWrittenListIdentifiers();
  TdxAbstractNumberingListCollection* abstractLists = DocumentModel()->AbstractNumberingLists();
  for (int32_t i = 0; i < abstractLists->Count(); ++i)
    ExportAbstractNumberingList(*(*abstractLists)[i], i);
  TdxNumberingListCollection* lists = DocumentModel()->NumberingLists();
  for (int32_t i = 0; i < lists->Count(); ++i)
    ExportNumberingList(*lists->GetItem(i), i);
}

// Turns zero-based level placeholders into the one-based ones of w:lvlText: "%0:s.%1:s)" becomes
// "%1.%2)". Indexes 0 to 8 are converted; a placeholder cut short at the end of the pattern is
// copied as plain text.
String TdxWordProcessingMLBaseExporter::ConvertDisplayFormatString(StringView AFormat) {
  String result;
  result.reserve(AFormat.size());
  for (size_t i = 0; i < AFormat.size(); ++i) {
    if (AFormat[i] == u'%' && i + 3 < AFormat.size() && AFormat[i + 1] >= u'0' &&
        AFormat[i + 1] <= u'8' && AFormat[i + 2] == u':' && AFormat[i + 3] == u's') {
      result += u'%';
      result += static_cast<Char>(AFormat[i + 1] + 1);
      i += 3;
    } else if (AFormat[i] == u'%' && i + 1 < AFormat.size() && AFormat[i + 1] == u'%') {
      // The pattern's "%%" is one percent sign of the level text.
      result += u'%';
      ++i;
    } else {
      result += AFormat[i];
    }
  }
  return result;
}

void TdxWordProcessingMLBaseExporter::ExportListLevel(TdxAbstractListLevel& ALevel,
                                                      int32_t AIndex) {
  TElement level(*this, u"lvl");
  WriteWpIntAttr(u"ilvl", AIndex);
  const int32_t templateCode =
      FListIdentifiers.TemplateCode(ALevel.ListLevelProperties()->TemplateCode());
  // Both attributes have to be written before the first child element. A code of 0 leaves tplc
  // out.
  if (templateCode != 0)
    WriteWpStringAttr(u"tplc", IntToHex(static_cast<uint32_t>(templateCode), 8));
  ExportListLevelProperties(ALevel, AIndex);
  {
    TElement properties(*this, u"pPr");
    ExportParagraphPropertiesCore(*ALevel.ParagraphProperties(), false, nullptr, nullptr, nullptr);
    ExportTabs(*ALevel.Tabs()->GetTabs());
  }
  // The braces above end pPr before rPr opens. This element lasts to the end of the method and is
  // destroyed before level, so the tags nest correctly.
  TElement properties(*this, u"rPr");
  ExportRunPropertiesCore(*ALevel.CharacterProperties());
}

void TdxWordProcessingMLBaseExporter::ExportListLevelProperties(TdxAbstractListLevel& ALevel,
                                                                int32_t AIndex) {
  const TdxListLevelProperties& p = *ALevel.ListLevelProperties();
  WriteWpIntValue(u"start", p.Start());
  ExportListLevelNumberFormat(ALevel);
  // Suppression writes 0 and wins over a relative level. Otherwise the distance is turned into a
  // level number: index 3 with a relative level of 1 writes 2. A relative level of 0 writes no
  // element.
  if (p.SuppressRestart())
    WriteWpIntValue(u"lvlRestart", 0);
  else if (p.RelativeRestartLevel() != 0)
    WriteWpIntValue(u"lvlRestart", AIndex - p.RelativeRestartLevel());
  if (auto* level = dynamic_cast<TdxListLevel*>(&ALevel)) {
    const int32_t style = level->ParagraphStyleIndex();
    // An index outside the style collection is dropped, since "P" plus that index would name no
    // style.
    if (style >= 0 && style < DocumentModel()->ParagraphStyles()->Count())
      WriteWpStringValue(u"pStyle", u"P" + IntToStr(style));
  }
  if (p.ConvertPreviousLevelNumberingToDecimal())
    WriteWpBoolValue(u"isLgl", true);
  TdxWordProcessingMLValue separator;
  // A separator without a table entry is written as the entry for the null character.
  if (!ListLevelSeparatorTable().TryGetValue(p.Separator(), separator))
    ListLevelSeparatorTable().TryGetValue(Char(0), separator);
  WriteWpStringValue(u"suff", GetWordProcessingMLValue(separator));
  WriteWpStringValue(u"lvlText",
                     RemoveInvalidXmlChars(ConvertDisplayFormatString(p.DisplayFormatString())));
  if (p.Legacy()) {
    TElement legacy(*this, u"legacy");
    WriteWpIntAttr(u"legacy", 1);
    WriteWpIntAttr(u"legacyIndent", ModelUnitsToTwips(p.LegacyIndent()));
    WriteWpIntAttr(u"legacySpace", ModelUnitsToTwips(p.LegacySpace()));
  }
  TdxWordProcessingMLValue alignment;
  if (!ListNumberAlignmentTable().TryGetValue(p.Alignment(), alignment))
    alignment = ListNumberAlignmentTable()[TdxListNumberAlignment::Left];
  WriteWpStringValue(u"lvlJc", GetWordProcessingMLValue(alignment));
}

void TdxWordProcessingMLBaseExporter::ExportLevelOverride(TdxAbstractListLevel& ALevel,
                                                          int32_t AIndex) {
  TElement element(*this, u"lvlOverride");
  WriteWpIntAttr(u"ilvl", AIndex);
  if (ALevel.OverrideStart())
    WriteWpIntValue(u"startOverride", ALevel.NewStart());
  // A level of another type contributes at most its start value; only an override level carries a
  // full definition.
  if (dynamic_cast<TdxOverrideListLevel*>(&ALevel))
    ExportListLevel(ALevel, AIndex);
}

} // namespace zendrel
