/*
 * Supplies the .docx side of the inherited content writer: it wraps the main XML parts and answers
 * the hooks called while their content is written. A part method points FDocumentContentWriter at
 * its own XML writer, runs the inherited walk and then puts the previous writer back, so the hooks
 * write to whichever part is current and must run inside one. List references tie the parts
 * together: paragraphs and styles write a list's index plus one, and ExportNumberingList has to
 * number the lists in the same way.
 */
#include "formats/docx/OpenXmlExporter.h"

#include <algorithm>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/Section.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Base64.h"

namespace zendrel {

TdxOpenXmlExporter::TdxOpenXmlExporter(TdxDocumentModel* ADocumentModel,
                                       IdxExporterOptions* AOptions)
    : TdxWordProcessingMLBaseExporter(ADocumentModel, AOptions) {}

TdxOpenXmlExporter::~TdxOpenXmlExporter() = default;

String TdxOpenXmlExporter::GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) {
  return AValue.FOpenXmlValue;
}

String TdxOpenXmlExporter::PrepareFontName(const String& AName) {
  // Forbidden characters go first so that they do not count towards the limit. A name of 31 UTF-16
  // units stays whole and one of 32 is cut; if a surrogate pair straddles the cut, 30 units
  // remain.
  String name = RemoveInvalidXmlChars(AName);
  if (DocumentModel()->DocumentExportOptions()->OpenXml()->LimitFontNameTo31Chars() &&
      name.size() >= 32)
    name = TruncateAtCodePoint(name, 31);
  return name;
}

void TdxOpenXmlExporter::ExportParagraphNumbering(TdxParagraph* AParagraph) {
  TElement numbering(*this, u"numPr");
  // The paragraph's own level: with "no list" over a style's list the
  // style's level is not the paragraph's.
  WriteWpIntValue(u"ilvl", std::max(0, AParagraph->GetOwnListLevelIndex()));
  const int32_t list = AParagraph->GetOwnNumberingListIndex();
  // Index -2 means "no list" and is written as 0, the id that switches numbering off. Real lists
  // are shifted by one to keep 0 free, so list 0 becomes numId 1.
  WriteWpIntValue(u"numId", list == -2 ? 0 : list + 1);
}

// Writes attributes only, so the caller must have an element's start tag open with no content in
// it yet. Without a hash nothing at all is written.
void TdxOpenXmlExporter::ExportDocumentProtectionPassword() {
  TdxDocumentProtectionProperties* protection = DocumentModel()->ProtectionProperties();
  const std::vector<uint8_t>& hash = protection->PasswordHash();
  if (hash.empty())
    return;
  WriteWpStringAttr(u"cryptProviderType", u"rsaFull");
  WriteWpStringAttr(u"cryptAlgorithmClass", u"hash");
  WriteWpStringAttr(u"cryptAlgorithmType", u"typeAny");
  // The enumeration's numeric value goes into the file as it is, so its members must keep the
  // numbers the format uses for the algorithms.
  WriteWpIntAttr(u"cryptAlgorithmSid", static_cast<int64_t>(protection->HashAlgorithmType()));
  WriteWpIntAttr(u"cryptSpinCount", std::max(protection->HashIterationCount(), 1));
  WriteWpStringAttr(u"hash", Base64Encode(hash));
  if (!protection->PasswordPrefix().empty())
    WriteWpStringAttr(u"salt", Base64Encode(protection->PasswordPrefix()));
}

void TdxOpenXmlExporter::WriteFootNoteReference(TdxFootNoteRun* ARun) {
  TElement reference(*this, u"footnoteReference");
  // The id has to equal the one the footnotes part gives this note, because it is the only link
  // between the two.
  WriteWpIntAttr(u"id", ARun->NoteIndex());
}

void TdxOpenXmlExporter::WriteEndNoteReference(TdxEndNoteRun* ARun) {
  TElement reference(*this, u"endnoteReference");
  WriteWpIntAttr(u"id", ARun->NoteIndex());
}

void TdxOpenXmlExporter::WriteRootElement(TdxXmlWriter& AWriter, StringView ATag,
                                          const std::function<void()>& AContent) {
  TdxXmlWriter* previous = FDocumentContentWriter;
  FDocumentContentWriter = &AWriter;
  // Restores the writer on an exception too, so a failed part does not leave the member pointing
  // at a writer that may be gone.
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  AWriter.WriteStartElement(u"w", ATag, WordProcessingNamespace);
  AWriter.WriteAttributeString(u"xmlns", u"w", u"", WordProcessingNamespace);
  // AContent must close every element it opens, since the end call below closes whichever element
  // is innermost.
  AContent();
  AWriter.WriteEndElement();
}

void TdxOpenXmlExporter::ExportDocumentContent(TdxXmlWriter& AWriter) {
  TdxXmlWriter* previous = FDocumentContentWriter;
  FDocumentContentWriter = &AWriter;
  // Declared before the document element and so destroyed after it: the closing tag still goes to
  // AWriter, and only then does the previous writer return.
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  TElement document(*this, u"document");
  // Must directly follow the start of the root element, as namespace declarations are attributes
  // and cannot be added once there is content.
  RegisterNamespaces();
  const TdxAlphaColor background = DocumentModel()->DocumentSettings()->PageBackColor();
  // A zero colour stands for no page background. The element has its own block so that it is
  // closed before the body starts.
  if (background != 0) {
    TElement element(*this, u"background");
    WriteWpStringAttr(u"color", ConvertColorToString(background));
  }
  {
    TElement body(*this, u"body");
    Export();
    // In WordprocessingML the final section's properties are a direct child at the end of the
    // body, so they are written after the walk and before the body closes.
    TdxSectionCollection* sections = DocumentModel()->Sections();
    if (DocumentModel()->DocumentCapabilities()->SectionsAllowed() && sections->Count() > 0) {
      TdxSection* last = sections->Last();
      if (ShouldExportSection(last))
        ExportSectionProperties(last);
    }
  }
}

void TdxOpenXmlExporter::ExportStylesPart(TdxXmlWriter& AWriter) {
  // The root element is the content writer's own; the writer declares the
  // "w" namespace on it.
  TdxXmlWriter* previous = FDocumentContentWriter;
  FDocumentContentWriter = &AWriter;
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  ExportStylesContent();
}

void TdxOpenXmlExporter::ExportNumberingPart(TdxXmlWriter& AWriter) {
  TdxXmlWriter* previous = FDocumentContentWriter;
  FDocumentContentWriter = &AWriter;
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  ExportNumberingContent();
}

void TdxOpenXmlExporter::ExportDocumentDefaults() {
  TElement defaults(*this, u"docDefaults");
  {
    TElement runDefault(*this, u"rPrDefault");
    TElement properties(*this, u"rPr");
    ExportRunPropertiesCore(*DocumentModel()->DefaultCharacterProperties());
  }
  TElement paragraphDefault(*this, u"pPrDefault");
  TElement properties(*this, u"pPr");
  ExportParagraphPropertiesCore(*DocumentModel()->DefaultParagraphProperties(), true, nullptr,
                                nullptr, nullptr);
}

void TdxOpenXmlExporter::ExportStyleName(TdxStyleBase& AStyle) {
  TdxOpenXmlDocumentExporterOptions* options = DocumentModel()->DocumentExportOptions()->OpenXml();
  String name = RemoveInvalidXmlChars(AStyle.StyleName());
  // With neither option the name is written whole, commas included. Either option alone is enough
  // to reach the comma split further down.
  if (!options->AllowAlternateStyleNames() && !options->LimitStyleNameTo253Chars()) {
    WriteWpStringValue(u"name", name);
    return;
  }
  constexpr size_t MaxLength = 253;
  if (options->LimitStyleNameTo253Chars() && name.size() > MaxLength) {
    const String full = name;
    String candidate = TruncateAtCodePoint(full, MaxLength);
    // Each attempt cuts the full name afresh, so numbers do not pile up: the first clash gives 252
    // characters and "2", the tenth try 251 and "10". The set lasts between calls, so exporting
    // the same long name twice gives two different names.
    for (int64_t k = 2; FShortenedStyleNames.count(candidate) != 0; ++k) {
      const String number = IntToStr(k);
      candidate = TruncateAtCodePoint(full, MaxLength - number.size()) + number;
    }
    FShortenedStyleNames.insert(candidate);
    name = candidate;
  }
  if (name.find(u',') == String::npos) {
    WriteWpStringValue(u"name", name);
    return;
  }
  // Outer commas are dropped so that the first piece is not empty: ",Heading 1,H1,h," gives the
  // name "Heading 1" and the aliases "H1,h". A name made only of commas writes neither element.
  size_t first = 0;
  size_t last = name.size();
  while (first < last && name[first] == u',')
    ++first;
  while (last > first && name[last - 1] == u',')
    --last;
  const String trimmed = name.substr(first, last - first);
  const size_t comma = trimmed.find(u',');
  const String head = trimmed.substr(0, comma);
  if (!head.empty())
    WriteWpStringValue(u"name", head);
  if (comma != String::npos)
    WriteWpStringValue(u"aliases", trimmed.substr(comma + 1));
}

void TdxOpenXmlExporter::ExportStyleParagraphNumbering(int32_t AOwnListIndex, int32_t ALevelIndex) {
  // An index of -1 means the style has no list of its own. Thus (-1, 0) writes nothing, (-1, 2)
  // only the level, (3, 0) only numId 4, and (-2, 0) numId 0, which turns numbering off.
  const bool ownList = AOwnListIndex >= 0 || AOwnListIndex == -2;
  if (!ownList && ALevelIndex <= 0)
    return;
  TElement numbering(*this, u"numPr");
  if (ALevelIndex > 0)
    WriteWpIntValue(u"ilvl", ALevelIndex);
  if (ownList)
    WriteWpIntValue(u"numId", AOwnListIndex == -2 ? 0 : AOwnListIndex + 1);
}

void TdxOpenXmlExporter::ExportAbstractNumberingList(TdxAbstractNumberingList& AList,
                                                     int32_t AIndex) {
  TElement list(*this, u"abstractNum");
  WriteWpIntAttr(u"abstractNumId", AIndex);
  // The cast to unsigned keeps the bit pattern, so a negative identifier still gives eight
  // hexadecimal digits: -1 becomes FFFFFFFF.
  WriteWpStringValue(u"nsid", IntToHex(static_cast<uint32_t>(FListIdentifiers.ListId(&AList)), 8));
  TdxWordProcessingMLValue type;
  if (!NumberingListTypeTable().TryGetValue(TdxNumberingListHelper::GetListType(&AList), type))
    type = NumberingListTypeTable()[TdxRichEditNumberingType::Bullet];
  WriteWpStringValue(u"multiLevelType", GetWordProcessingMLValue(type));
  // A list that defines a numbering style takes precedence over one that refers to a style. The
  // "N" plus index must match the id under which the styles part writes that numbering style.
  if (AList.StyleLinkIndex() >= 0) {
    WriteWpStringValue(
        u"tmpl",
        IntToHex(static_cast<uint32_t>(FListIdentifiers.TemplateCode(AList.TemplateCode())), 8));
    WriteWpStringValue(u"styleLink", u"N" + IntToStr(AList.StyleLinkIndex()));
  } else if (AList.NumberingStyleReferenceIndex() >= 0) {
    WriteWpStringValue(
        u"tmpl",
        IntToHex(static_cast<uint32_t>(FListIdentifiers.TemplateCode(AList.TemplateCode())), 8));
    WriteWpStringValue(u"numStyleLink", u"N" + IntToStr(AList.NumberingStyleReferenceIndex()));
  }
  // A list that merely refers to a numbering style omits its levels, as they come from the list
  // that defines the style.
  if (AList.StyleLinkIndex() >= 0 || AList.NumberingStyleReferenceIndex() < 0) {
    TdxListLevelCollection* levels = AList.Levels();
    for (int32_t i = 0; i < levels->Count(); ++i)
      ExportListLevel(*levels->GetItem(i), i);
  }
}

void TdxOpenXmlExporter::ExportNumberingList(TdxNumberingList& AList, int32_t AIndex) {
  TElement list(*this, u"num");
  WriteWpIntAttr(u"numId", AIndex + 1);
  WriteWpIntValue(u"abstractNumId", AList.AbstractNumberingListIndex());
  TdxListLevelCollection* levels = AList.Levels();
  for (int32_t i = 0; i < levels->Count(); ++i) {
    TdxAbstractListLevel& level = *levels->GetItem(i);
    // Only levels that differ from the abstract list are written: those with a new start value and
    // those of the override type. The rest are inherited through abstractNumId.
    if (level.OverrideStart() || dynamic_cast<TdxOverrideListLevel*>(&level))
      ExportLevelOverride(level, i);
  }
}

void TdxOpenXmlExporter::ExportListLevelNumberFormat(TdxAbstractListLevel& ALevel) {
  TdxWordProcessingMLValue format;
  // A format without an entry in the table is written as decimal, so the level still gets a numFmt
  // element.
  if (!NumberingFormatTable().TryGetValue(ALevel.ListLevelProperties()->Format(), format))
    format = NumberingFormatTable()[TdxRichEditNumberingFormat::Decimal];
  WriteWpStringValue(u"numFmt", GetWordProcessingMLValue(format));
}

void TdxOpenXmlExporter::ExportSettingsPart(TdxXmlWriter& AWriter) {
  // The settings content has no root of its own, unlike the styles and numbering content, so the
  // root is added here.
  WriteRootElement(AWriter, u"settings", [this] { ExportSettingsContent(); });
}

} // namespace zendrel
