/*
 * Renders a model's numbering lists as RTF text, one string per abstract list and one per
 * numbering list, and leaves the strings with the export helper. Export collects the abstract
 * lists in use, writes a \list group for each, then a \listoverride group for each numbering list.
 * Both kinds of group name the abstract list through the same FIdentifiers, which ties an override
 * to its list. All text passes through one builder, shared with the character and paragraph
 * exporters, so it is cleared before each group and its content is stored before the next one
 * starts.
 */
#include "formats/rtf/RtfListTableExporter.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfNumberingFormats.h"
#include "formats/rtf/RtfPropertiesExporter.h"
#include "platform/drawing/FontSubstitution.h"

namespace zendrel {

namespace {

constexpr char ListHexDigits[] = "0123456789abcdef";

// Appends AValue as an RTF hex escape with two lowercase digits: 1 becomes \'01 and 0x5C becomes
// \'5c. Only the low eight bits are written, so a value above 255 would lose its upper part.
void AppendHexEscape(String& AOut, uint32_t AValue) {
  AOut += u"\\'";
  AOut.push_back(static_cast<Char>(ListHexDigits[(AValue >> 4) & 0xF]));
  AOut.push_back(static_cast<Char>(ListHexDigits[AValue & 0xF]));
}

// A level text holds at most this many characters: its length is one byte.
constexpr int32_t MaxLevelTextLength = 255;

} // namespace

// Both property exporters get a bare pointer to the builder, so what they write lands in the same
// buffer, between the list commands around the call. FRtfBuilder is declared before them in the
// class and is therefore destroyed after them.
TdxRtfNumberingListExporter::TdxRtfNumberingListExporter(TdxRtfContentExporter* AExporter)
    : FRtfExporter(AExporter), FRtfBuilder(AExporter->CreateRtfBuilder()) {
  FCharacterPropertiesExporter = std::make_unique<TdxRtfCharacterPropertiesExporter>(
      AExporter->DocumentModel(), AExporter->RtfExportHelper(), FRtfBuilder.get(),
      AExporter->RtfOptions());
  FParagraphPropertiesExporter = std::make_unique<TdxRtfParagraphPropertiesExporter>(
      AExporter->DocumentModel(), AExporter->RtfExportHelper(), FRtfBuilder.get());
}

// Defined here because the header only forward-declares the builder and the property exporters,
// and unique_ptr needs complete types to delete them.
TdxRtfNumberingListExporter::~TdxRtfNumberingListExporter() = default;

int32_t TdxRtfNumberingListExporter::GetLevelNumberingFormat(TdxRichEditNumberingFormat AFormat) {
  return RtfNumberingFormatNumber(AFormat);
}

// The range is cut off at the end of the collection: with 5 lists, a start of 3 and a count of 10
// cover lists 3 and 4. Without lists, or with a count below 1, the helper's collections stay as
// they are.
void TdxRtfNumberingListExporter::Export(int32_t AStartIndex, int32_t ACount) {
  TdxNumberingListCollection* lists = FRtfExporter->DocumentModel()->NumberingLists();
  if (lists->Count() == 0 || ACount < 1)
    return;
  const int32_t end = std::min(AStartIndex + ACount, static_cast<int32_t>(lists->Count()));
  std::vector<TdxAbstractNumberingList*> abstracts;
  // Numbering lists can share an abstract list, which must get only one \list group. The set
  // filters the repeats while the vector keeps the order of first use: lists over the abstracts A,
  // B, A give A, B.
  std::unordered_set<TdxAbstractNumberingList*> seen;
  for (int32_t i = AStartIndex; i < end; ++i)
    if (TdxAbstractNumberingList* abstract = lists->GetItem(i)->AbstractNumberingList();
        abstract && seen.insert(abstract).second)
      abstracts.push_back(abstract);
  for (TdxAbstractNumberingList* abstract : abstracts) {
    FRtfBuilder->Clear();
    ExportAbstractNumberingList(abstract);
  }
  for (int32_t i = AStartIndex; i < end; ++i) {
    FRtfBuilder->Clear();
    ExportListOverride(lists->GetItem(i));
  }
}

// Writes the levels, an empty list name, the identifier and at most one style entry, then files
// the finished text in the helper under the identifier.
void TdxRtfNumberingListExporter::ExportAbstractNumberingList(TdxAbstractNumberingList* AList) {
  const int32_t id = FIdentifiers.ListId(AList);
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\list");
  FRtfBuilder->WriteCommand(u"\\listtemplateid", -1);
  if (TdxNumberingListHelper::IsHybridList(AList))
    FRtfBuilder->WriteCommand(u"\\listhybrid");
  TdxListLevelCollection* levels = AList->Levels();
  for (int32_t i = 0; i < levels->Count(); ++i)
    ExportListLevel(levels->GetItem(i));
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\listname ;");
  FRtfBuilder->CloseGroup();
  FRtfBuilder->WriteCommand(u"\\listid", id);
  // The style link takes precedence. Only a list without one can refer to another list, and
  // \liststyleid then carries the identifier of the abstract list behind the referenced style; a
  // style without a numbering list writes nothing.
  if (TdxNumberingListStyle* link = AList->StyleLink()) {
    FRtfBuilder->OpenGroup();
    String name = u"\\*\\liststylename ";
    for (Char c : link->StyleName()) {
      // Symbols the builder counts as special get a backslash, so that they are read as part of
      // the name and not as RTF syntax.
      if (TdxRtfBuilder::IsSpecialSymbol(c))
        name.push_back(u'\\');
      name.push_back(c);
    }
    FRtfBuilder->WriteCommand(name);
    FRtfBuilder->CloseGroup();
  } else if (TdxNumberingListStyle* reference = AList->NumberingStyleReference()) {
    if (TdxNumberingList* list = reference->NumberingList())
      FRtfBuilder->WriteCommand(u"\\liststyleid",
                                FIdentifiers.ListId(list->AbstractNumberingList()));
  }
  FRtfBuilder->CloseGroup();
  FRtfExporter->RtfExportHelper()->GetListCollection().emplace(
      id, FRtfBuilder->RtfContent().ToString());
}

// Writes one \listlevel group. It serves the levels of an abstract list and, through
// ExportListOverride, the override levels that bring a definition of their own.
void TdxRtfNumberingListExporter::ExportListLevel(TdxAbstractListLevel* ALevel) {
  const TdxListLevelProperties& properties = *ALevel->ListLevelProperties();
  TdxDocumentModel* model = FRtfExporter->DocumentModel();
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\listlevel");
  const int32_t format = GetLevelNumberingFormat(properties.Format());
  FRtfBuilder->WriteCommand(u"\\levelnfc", format);
  FRtfBuilder->WriteCommand(u"\\levelnfcn", format);
  // The enumeration's numeric value goes into the file unchanged, so renumbering its members would
  // change the output.
  const auto alignment = static_cast<int32_t>(properties.Alignment());
  FRtfBuilder->WriteCommand(u"\\leveljc", alignment);
  FRtfBuilder->WriteCommand(u"\\leveljcn", alignment);
  const Char separator = properties.Separator();
  // 0 means a tab after the number, 1 a space and 2 nothing; a separator other than tab or space
  // also ends up as 2.
  FRtfBuilder->WriteCommand(u"\\levelfollow", separator == u'\t' ? 0 : separator == u' ' ? 1 : 2);
  FRtfBuilder->WriteCommand(u"\\levelstartat", properties.Start());
  if (properties.Legacy()) {
    FRtfBuilder->WriteCommand(u"\\levelold");
    FRtfBuilder->WriteCommand(u"\\levelspace",
                              model->UnitConverter()->ModelUnitsToTwips(properties.LegacySpace()));
    FRtfBuilder->WriteCommand(u"\\levelindent",
                              model->UnitConverter()->ModelUnitsToTwips(properties.LegacyIndent()));
  }
  // The level's own formatting: font and size only where the level sets them.
  TdxMergedCharacterProperties characters(*ALevel->CharacterProperties());
  // The merge has to come before the level text, because the resulting font name decides whether
  // the characters are written as symbol font bytes.
  characters.Merge(*model->DefaultCharacterProperties());
  ExportLevelText(properties.DisplayFormatString(), properties.TemplateCode(),
                  IsSymbolFont(characters.Info()->FontName()));
  FRtfBuilder->WriteCommand(u"\\levellegal",
                            properties.ConvertPreviousLevelNumberingToDecimal() ? 1 : 0);
  FRtfBuilder->WriteCommand(u"\\levelnorestart", properties.SuppressRestart() ? 1 : 0);

  FCharacterPropertiesExporter->ExportCharacterProperties(characters, true, true, true);
  if (auto level = dynamic_cast<TdxListLevel*>(ALevel)) {
    const int32_t style = level->ParagraphStyleIndex();
    if (style >= 0 && style < model->ParagraphStyles()->Count()) {
      auto& numbers = FRtfExporter->RtfExportHelper()->ParagraphStylesCollectionIndex();
      // \s needs the number recorded for the style in the helper, found by style name. A style
      // without an entry there leaves the level without \s.
      const auto found = numbers.find(model->ParagraphStyles()->GetItem(style)->StyleName());
      if (found != numbers.end())
        FRtfBuilder->WriteCommand(u"\\s", found->second);
    }
  }
  TdxMergedParagraphProperties paragraph(*ALevel->ParagraphProperties());
  paragraph.Merge(*model->DefaultParagraphProperties());
  FParagraphPropertiesExporter->WriteParagraphIndents(*paragraph.Info());
  FRtfBuilder->CloseGroup();
}

// Builds a text that starts with its own length and holds each placeholder as a byte with the
// level's index, and beside it the list of placeholder positions. "%0:s." gives the text \'02\'00.
// and the numbers \'01: two characters, of which the first stands for level 0.
void TdxRtfNumberingListExporter::ExportLevelText(const String& ADisplayFormat,
                                                  int32_t ATemplateCode, bool ASymbolFont) {
  String doubled;
  // Doubling the braces lets the pair test below treat them like a literal "%%": one "{" in the
  // format becomes "{{" here and comes out as one escaped brace.
  for (Char c : ADisplayFormat) {
    doubled.push_back(c);
    if (c == u'{' || c == u'}')
      doubled.push_back(c);
  }
  String text;
  String numbers;
  int32_t length = 0;
  const size_t size = doubled.size();
  // length counts characters of the level text, not of its escapes, so \'00 counts as one. The
  // loop ends at the limit and drops the rest of a longer format, which keeps the length and the
  // positions within one byte.
  for (size_t i = 0; i < size && length < MaxLevelTextLength;) {
    const Char c = doubled[i];
    const bool pair = i + 1 < size && doubled[i + 1] == c;
    if ((c == u'%' || c == u'{' || c == u'}') && pair) {
      AppendHexEscape(text, c);
      ++length;
      i += 2;
      continue;
    }
    // A raw backslash would begin a control word in the output, so it is escaped, yet still counts
    // as one character.
    if (c == u'\\') {
      AppendHexEscape(text, c);
      ++length;
      ++i;
      continue;
    }
    if (c == u'%') {
      // A placeholder: digits up to "s" or ":s". Only levels 0..8 exist;
      // anything else is written as the text it is.
      size_t end = i + 1;
      // For "%1:s" the scan stops at the colon. If the format ends first, end reaches size, digits
      // becomes false and the "%" is written literally.
      while (end < size && doubled[end] != u's' && doubled[end] != u':')
        ++end;
      int32_t level = -1;
      bool digits = end > i + 1 && end < size;
      for (size_t k = i + 1; k < end && digits; ++k)
        digits = doubled[k] >= u'0' && doubled[k] <= u'9';
      // The two-digit limit keeps stoi from overflowing. "%10:s" is parsed as 10, fails the range
      // test below and goes out as plain text, character by character.
      if (digits && end - i - 1 <= 2)
        level = std::stoi(std::string(doubled.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      doubled.begin() + static_cast<std::ptrdiff_t>(end)));
      if (level >= 0 && level <= 8) {
        AppendHexEscape(text, static_cast<uint32_t>(level));
        ++length;
        // length already includes this placeholder, so positions start at 1, the length byte being
        // character 0. In "%0:s.%1:s" the placeholders get positions 1 and 3.
        AppendHexEscape(numbers, static_cast<uint32_t>(length));
        i = doubled[end] == u':' ? end + 2 : end + 1;
        continue;
      }
      AppendHexEscape(text, c);
      ++length;
      ++i;
      continue;
    }
    // A negative byte means the builder has no symbol font byte for the character, which is then
    // written as itself.
    if (const int32_t byte = ASymbolFont ? FRtfBuilder->SymbolFontByte(c, true) : -1; byte >= 0)
      AppendHexEscape(text, static_cast<uint32_t>(byte));
    else
      text.push_back(c);
    ++length;
    ++i;
  }
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\leveltext");
  if (ATemplateCode != 0)
    FRtfBuilder->WriteCommand(u"\\leveltemplateid", FIdentifiers.TemplateCode(ATemplateCode));
  String lengthText;
  AppendHexEscape(lengthText, static_cast<uint32_t>(length));
  FRtfBuilder->WriteRawText(lengthText);
  FRtfBuilder->WriteRawText(text, true);
  FRtfBuilder->WriteChar(u';');
  FRtfBuilder->CloseGroup();
  FRtfBuilder->OpenGroup();
  // A level without placeholders still gets this group, holding just the semicolon.
  FRtfBuilder->WriteCommand(u"\\levelnumbers", numbers + u";");
  FRtfBuilder->CloseGroup();
}

// Writes the \listoverride group of one numbering list: the abstract list it is based on, its own
// \ls number and the levels in which it differs.
void TdxRtfNumberingListExporter::ExportListOverride(TdxNumberingList* AList) {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\listoverride");
  FRtfBuilder->WriteCommand(u"\\listid", FIdentifiers.ListId(AList->AbstractNumberingList()));
  TdxListLevelCollection* levels = AList->Levels();
  std::vector<TdxAbstractListLevel*> overrides;
  // A level counts as overridden if it has its own definition or replaces the start number. These
  // levels are gathered first because \listoverridecount is written ahead of the groups it counts.
  for (int32_t i = 0; i < levels->Count(); ++i) {
    TdxAbstractListLevel* level = levels->GetItem(i);
    auto overrideLevel = dynamic_cast<IdxOverrideListLevel*>(level);
    if (dynamic_cast<TdxOverrideListLevel*>(level) ||
        (overrideLevel && overrideLevel->OverrideStart()))
      overrides.push_back(level);
  }
  FRtfBuilder->WriteCommand(u"\\listoverridecount", static_cast<int32_t>(overrides.size()));
  FRtfBuilder->WriteCommand(u"\\ls", AList->Id());
  for (TdxAbstractListLevel* level : overrides) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\lfolevel");
    auto overrideLevel = dynamic_cast<IdxOverrideListLevel*>(level);
    if (overrideLevel && overrideLevel->OverrideStart())
      FRtfBuilder->WriteCommand(u"\\listoverridestartat");
    // A full definition brings its start number inside the \listlevel group, so \levelstartat is
    // written directly only for a level that replaces just the start. Starting at 5, such a level
    // gives {\lfolevel\listoverridestartat\levelstartat5}.
    if (dynamic_cast<TdxOverrideListLevel*>(level)) {
      FRtfBuilder->WriteCommand(u"\\listoverrideformat");
      ExportListLevel(level);
    } else if (overrideLevel) {
      FRtfBuilder->WriteCommand(u"\\levelstartat", overrideLevel->NewStart());
    }
    FRtfBuilder->CloseGroup();
  }
  FRtfBuilder->CloseGroup();
  FRtfExporter->RtfExportHelper()->ListOverrideCollection().push_back(
      FRtfBuilder->RtfContent().ToString());
}

} // namespace zendrel
