#include "formats/rtf/RtfContentExporter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableConditionalStyle.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfListTableExporter.h"
#include "formats/rtf/RtfPictureExporter.h"
#include "formats/rtf/RtfPropertiesExporter.h"
#include "formats/rtf/RtfSectionExporter.h"
#include "formats/rtf/RtfShapeExporter.h"
#include "formats/rtf/RtfStyleExporter.h"
#include "formats/rtf/RtfTableExporter.h"
#include "formats/rtf/RtfTablePropertiesExporter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/FontSubstitution.h"

namespace zendrel {

namespace {

TdxRtfDocumentExporterOptions* RtfOptionsOf(IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxRtfDocumentExporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  return options;
}

void ContentAppendHexByte(String& AOut, uint32_t AByte, bool AUpper) {
  const char* digits = AUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  AOut.push_back(static_cast<Char>(digits[(AByte >> 4) & 0xF]));
  AOut.push_back(static_cast<Char>(digits[AByte & 0xF]));
}

// A 16-bit number as its low byte, then its high byte.
void AppendLowHigh(String& AOut, uint32_t AValue) {
  ContentAppendHexByte(AOut, AValue & 0xFF, true);
  ContentAppendHexByte(AOut, (AValue >> 8) & 0xFF, true);
}

void AppendInt32LittleEndian(std::vector<uint8_t>& AOut, uint32_t AValue) {
  for (int shift = 0; shift < 32; shift += 8)
    AOut.push_back(static_cast<uint8_t>((AValue >> shift) & 0xFF));
}

} // namespace

TdxRtfContentExporter::TdxRtfContentExporter(TdxDocumentModel* ADocumentModel,
                                             IdxExporterOptions* AOptions,
                                             TdxRtfExportHelper* AHelper)
    : TdxDocumentModelExporter(ADocumentModel, AOptions), FRtfExportHelper(AHelper),
      FOptions(RtfOptionsOf(AOptions)) {
  FRtfBuilder = CreateRtfBuilder();
  FParagraphPropertiesExporter = std::make_unique<TdxRtfParagraphPropertiesExporter>(
      ADocumentModel, AHelper, FRtfBuilder.get());
  FCharacterPropertiesExporter = std::make_unique<TdxRtfCharacterPropertiesExporter>(
      ADocumentModel, AHelper, FRtfBuilder.get(), FOptions);
}

TdxRtfContentExporter::~TdxRtfContentExporter() = default;

std::unique_ptr<TdxRtfBuilder> TdxRtfContentExporter::CreateRtfBuilder() const {
  return CreateRtfBuilderFor(FOptions->ActualEncoding());
}

// ---- The whole body -------------------------------------------------------------

void TdxRtfContentExporter::Export() {
  ExportDefaultProperties();
  TdxRtfStyleExporter(DocumentModel(), CreateRtfBuilder(), FRtfExportHelper, FOptions)
      .ExportStyleSheet();
  if (FOptions->ListExportFormat() == TdxRtfNumberingListExportFormat::RtfFormat)
    ExportNumberingLists();
  CollectRangePermissionUsers();
  FRtfBuilder->Clear();
  ExportDocumentProperties();
  if (FOptions->WrapContentInGroup())
    FRtfBuilder->OpenGroup();
  TdxDocumentModelExporter::Export();
  if (FOptions->WrapContentInGroup())
    FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportDefaultProperties() {
  TdxDocumentModel* model = DocumentModel();
  if (!FRtfExportHelper->HasDefaultCharacterProperties()) {
    FRtfBuilder->Clear();
    TdxMergedCharacterProperties defaults(*model->DefaultCharacterProperties());
    const TdxAlphaColor foreColor = defaults.Info()->ForeColor();
    if (foreColor != 0 && foreColor != 0x00FFFFFF && foreColor != 0xFF000000)
      FRtfExportHelper->GetColorIndex(0xFF000000);
    FCharacterPropertiesExporter->ExportCharacterProperties(defaults, true, false, false);
    // Every other group leaves out 12 pt, the size a reader starts it at; a
    // reader starts the default properties at 10 pt instead, so a 12 pt
    // default is written. Read as 10 pt, it would become the base every
    // style and run is measured against, and a run at 12 pt in a larger
    // style's paragraph would lose its size to that style.
    if (defaults.Info()->DoubleFontSize() == 24)
      FRtfBuilder->WriteCommand(u"\\fs", 24);
    FRtfExportHelper->SetDefaultCharacterProperties(FRtfBuilder->RtfContent().ToString());
    FRtfExportHelper->MarkDefaultCharacterProperties();
  }
  if (!FRtfExportHelper->HasDefaultParagraphProperties()) {
    FRtfBuilder->Clear();
    TdxMergedParagraphProperties defaults(*model->DefaultParagraphProperties());
    FParagraphPropertiesExporter->ExportParagraphPropertiesCore(defaults, true);
    FRtfExportHelper->SetDefaultParagraphProperties(FRtfBuilder->RtfContent().ToString());
    FRtfExportHelper->MarkDefaultParagraphProperties();
  }
}

void TdxRtfContentExporter::ExportNumberingLists() {
  // Every list, unused ones too: a paragraph names its list by its place
  // in the collection, and a file read back must give each list its place.
  const auto count = static_cast<int32_t>(DocumentModel()->NumberingLists()->Count());
  TdxRtfNumberingListExporter(this).Export(0, count);
}

void TdxRtfContentExporter::CollectRangePermissionUsers() {
  std::vector<String>& users = FRtfExportHelper->GetUserCollection();
  users.clear();
  for (TdxCustomPieceTable* custom : DocumentModel()->GetPieceTables(false)) {
    auto pieceTable = static_cast<TdxPieceTable*>(custom);
    TdxRangePermissionCollection* permissions = pieceTable->RangePermissions();
    for (int32_t i = 0; i < permissions->Count(); ++i) {
      const String& name = permissions->Item(i)->UserName();
      if (!name.empty() && std::find(users.begin(), users.end(), name) == users.end())
        users.push_back(name);
    }
  }
}

// ---- The document-level block ---------------------------------------------------

void TdxRtfContentExporter::ExportDocumentProperties() {
  TdxDocumentModel* model = DocumentModel();
  TdxDocumentProtectionProperties* protection = model->ProtectionProperties();
  const bool hasHash = !protection->PasswordHash().empty() &&
                       protection->HashAlgorithmType() != static_cast<TdxHashAlgorithmType>(0);
  if (protection->EnforceProtection() && (hasHash || !protection->Word2003PasswordHash().empty())) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\info");
    ExportDocumentProtectionPassword();
    FRtfBuilder->CloseGroup();
  }
  FRtfBuilder->WriteCommand(u"\\nouicompat");
  FRtfBuilder->WriteCommand(u"\\splytwnine");
  FRtfBuilder->WriteCommand(u"\\htmautsp");
  TdxDocumentSettings* settings = model->DocumentSettings();
  if (settings->DefaultTabWidth() !=
      model->Cache()->DocumentInfoCache()->DefaultItem()->DefaultTabWidth())
    FRtfBuilder->WriteCommand(u"\\deftab",
                              FParagraphPropertiesExporter->ToTwips(settings->DefaultTabWidth()));
  if (settings->HyphenateDocument())
    FRtfBuilder->WriteCommand(u"\\hyphauto", 1);
  if (settings->DifferentOddAndEvenPages() !=
      model->Cache()->DocumentInfoCache()->DefaultItem()->DifferentOddAndEvenPages())
    FRtfBuilder->WriteCommand(u"\\facingp");
  if (settings->DisplayBackgroundShape())
    FRtfBuilder->WriteCommand(u"\\viewbksp", 1);
  const TdxAlphaColor back = settings->PageBackColor();
  if (back != 0 && back != 0x00FFFFFF) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\background");
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\shp");
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\shpinst");
    FRtfBuilder->WriteShapeColorProperty(u"fillColor", back);
    FRtfBuilder->CloseGroup();
    FRtfBuilder->CloseGroup();
    FRtfBuilder->CloseGroup();
  }
  if (protection->EnforceProtection()) {
    FRtfBuilder->WriteCommand(u"\\enforceprot", 1);
    if (protection->ProtectionType() == TdxDocumentProtectionType::ReadOnly) {
      FRtfBuilder->WriteCommand(u"\\annotprot");
      FRtfBuilder->WriteCommand(u"\\readprot");
      FRtfBuilder->WriteCommand(u"\\protlevel", 3);
    }
  }
  TdxDocumentCapabilitiesOptions* capabilities = model->DocumentCapabilities();
  if (capabilities->FootNotesAllowed() && capabilities->EndNotesAllowed()) {
    const auto anyReferenced = [](const auto* ANotes) {
      for (int32_t i = 0; i < ANotes->Count(); ++i)
        if (ANotes->GetItem(i)->IsReferenced())
          return true;
      return false;
    };
    const bool footNotes = anyReferenced(model->FootNotes());
    const bool endNotes = anyReferenced(model->EndNotes());
    if (footNotes || endNotes)
      FRtfBuilder->WriteCommand(endNotes && !footNotes ? u"\\fet1" : u"\\fet2");
  }
  ExportDocumentNoteProperties(*this, model);
}

void TdxRtfContentExporter::ExportDocumentProtectionPassword() {
  TdxDocumentProtectionProperties* protection = DocumentModel()->ProtectionProperties();
  FRtfBuilder->OpenGroup();
  const std::vector<uint8_t>& hash = protection->PasswordHash();
  if (!hash.empty() && protection->HashAlgorithmType() != static_cast<TdxHashAlgorithmType>(0)) {
    const std::vector<uint8_t>& salt = protection->PasswordPrefix();
    std::vector<uint8_t> data;
    const auto hashLength = static_cast<uint32_t>(hash.size());
    const auto saltLength = static_cast<uint32_t>(salt.size());
    for (uint32_t value : {1u, hashLength + saltLength + 40, 1u,
                           static_cast<uint32_t>(protection->HashAlgorithmType()) + 0x8000u,
                           static_cast<uint32_t>(protection->HashIterationCount()), hashLength,
                           saltLength, 0u, 0u, 0u})
      AppendInt32LittleEndian(data, value);
    data.insert(data.end(), hash.begin(), hash.end());
    data.insert(data.end(), salt.begin(), salt.end());
    FRtfBuilder->WriteCommand(u"\\*\\passwordhash");
    FRtfBuilder->WriteByteArrayAsHex(data.data(), static_cast<int32_t>(data.size()));
  } else {
    // A legacy hash is four bytes; one of another length (other readers
    // leave such values) is written as no hash instead of failing the save.
    const std::vector<uint8_t>& legacy = protection->Word2003PasswordHash();
    String digits = u"00000000";
    if (legacy.size() == 4) {
      digits.clear();
      for (int i = 3; i >= 0; --i)
        ContentAppendHexByte(digits, legacy[static_cast<size_t>(i)], false);
    }
    FRtfBuilder->WriteCommand(u"\\*\\password");
    FRtfBuilder->WriteRawText(digits);
  }
  FRtfBuilder->CloseGroup();
}

// ---- Sections, headers and footers ----------------------------------------------

void TdxRtfContentExporter::ExportSection(TdxSection* ASection) {
  if (DocumentModel()->DocumentCapabilities()->SectionsAllowed()) {
    FRtfBuilder->WriteCommand(u"\\sectd");
    zendrel::ExportSectionProperties(*this, ASection);
  }
  TdxDocumentModelExporter::ExportSection(ASection);
}

void TdxRtfContentExporter::ExportHeaderFooter(TdxSectionHeaderFooterBase* AHeaderFooter,
                                               bool ALinkedToPrevious, StringView AKeyword) {
  if (ALinkedToPrevious || !DocumentModel()->DocumentCapabilities()->HeadersFootersAllowed())
    return;
  FRtfBuilder->OpenGroup();
  ScopeClose close([this] { FRtfBuilder->CloseGroup(); });
  FRtfBuilder->WriteCommand(AKeyword);
  PerformExportPieceTable(static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable()),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxRtfContentExporter::ExportFirstPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  ExportHeaderFooter(AHeader, ALinked, u"\\headerf");
}
void TdxRtfContentExporter::ExportOddPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  ExportHeaderFooter(AHeader, ALinked, u"\\headerr");
}
void TdxRtfContentExporter::ExportEvenPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  ExportHeaderFooter(AHeader, ALinked, u"\\headerl");
}
void TdxRtfContentExporter::ExportFirstPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  ExportHeaderFooter(AFooter, ALinked, u"\\footerf");
}
void TdxRtfContentExporter::ExportOddPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  ExportHeaderFooter(AFooter, ALinked, u"\\footerr");
}
void TdxRtfContentExporter::ExportEvenPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  ExportHeaderFooter(AFooter, ALinked, u"\\footerl");
}

// ---- Paragraphs and runs --------------------------------------------------------

int32_t TdxRtfContentExporter::ExportParagraph(TdxParagraph* AParagraph) {
  if (DocumentModel()->DocumentCapabilities()->TablesAllowed())
    if (TdxTableCell* cell = AParagraph->GetCell())
      return TdxRtfTableExporter(this).Export(cell->Table());
  ExportParagraphCore(AParagraph, 0, {}, -1);
  WriteEndMark(AParagraph);
  return AParagraph->Index();
}

void TdxRtfContentExporter::WriteEndMark(TdxParagraph* AParagraph) {
  TdxPieceTable* pieceTable = PieceTable();
  const bool last = AParagraph->Index() == pieceTable->Paragraphs()->Count() - 1;
  if (last && pieceTable->IsMain()) {
    const TdxExportFinalParagraphMark rule = FOptions->ExportFinalParagraphMark();
    if (rule == TdxExportFinalParagraphMark::Never ||
        (rule == TdxExportFinalParagraphMark::SelectedOnly && LastParagraphRunNotSelected()))
      return;
  }
  TdxTextRunBase* mark = pieceTable->Runs()->GetItem(AParagraph->LastRunIndex());
  // A character style of the mark goes in a group of its own: "\\plain"
  // at the next paragraph would not end it. So does a superscript mark:
  // other readers join its paragraph to the next at an ungrouped
  // "\\super\\par".
  const bool styled = RunCharacterStyle(mark) != nullptr;
  const bool grouped = styled || mark->GetMergedCharacterProperties()->Info()->Script() ==
                                     TdxCharacterFormattingScript::Superscript;
  if (grouped)
    FRtfBuilder->OpenGroup();
  if (styled)
    WriteRunCharacterStyle(mark);
  if (dynamic_cast<TdxSectionRun*>(mark) &&
      DocumentModel()->DocumentCapabilities()->SectionsAllowed())
    FRtfBuilder->WriteCommand(u"\\sect");
  else
    FRtfBuilder->WriteCommand(u"\\par");
  if (grouped)
    FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportParagraphCore(
    TdxParagraph* AParagraph, int32_t ANestingLevel,
    TdxRichEditConditionalTableStyleFormattingTypes AConditions, int32_t ATableStyleIndex) {
  if (AParagraph->IsInList()) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\listtext");
    FRtfBuilder->WriteCommand(u"\\pard");
    bool symbolFont = false;
    if (std::unique_ptr<TdxMergedCharacterProperties> numeration =
            AParagraph->GetNumerationCharacterProperties()) {
      FCharacterPropertiesExporter->ExportCharacterPropertiesCore(*numeration, true, true);
      // A bullet of a symbol font goes out as the font's byte, in the font
      // declared of the symbol character set, as the level's text does.
      const String& font = numeration->Info()->FontName();
      symbolFont = IsSymbolFont(font);
      if (symbolFont)
        FRtfExportHelper->FontCharsetTable()[FRtfExportHelper->GetFontNameIndex(font)] =
            SymbolCharset;
    }
    if (symbolFont)
      FRtfBuilder->WriteSymbolFontText(GetNumberingListText(AParagraph), true);
    else
      FRtfBuilder->WriteText(GetNumberingListText(AParagraph));
    const String separator = AParagraph->GetListLevelSeparator();
    if (!separator.empty())
      FRtfBuilder->WriteText(separator);
    FRtfBuilder->CloseGroup();
  }
  FParagraphStart = {AParagraph, ANestingLevel, AConditions, ATableStyleIndex};
  WriteParagraphStart();
  TdxDocumentModelExporter::ExportParagraph(AParagraph);
  TdxTextRunBase* last = PieceTable()->Runs()->GetItem(AParagraph->LastRunIndex());
  FCharacterPropertiesExporter->ExportParagraphMarkCharacterProperties(
      *last->GetMergedCharacterProperties());
}

void TdxRtfContentExporter::WriteParagraphStart() {
  const TParagraphStart& start = FParagraphStart;
  FRtfBuilder->WriteCommand(u"\\pard");
  FRtfBuilder->WriteCommand(u"\\plain");
  FParagraphPropertiesExporter->ExportParagraphProperties(start.Paragraph, start.NestingLevel);
  if (start.TableStyleIndex >= 0) {
    for (int32_t i = 0; i < ConditionalTableAreaCount; ++i) {
      const auto area = static_cast<TdxConditionalTableArea>(i);
      if (start.Conditions.Contains(area))
        if (const char16_t* keyword = ConditionalTableStyleKeyword(area))
          FRtfBuilder->WriteCommand(keyword);
    }
    FRtfBuilder->WriteCommand(u"\\yts", start.TableStyleIndex);
  }
}

void TdxRtfContentExporter::WriteCharacterStyle(TdxCharacterStyle* AStyle) {
  auto& styles = FRtfExportHelper->CharacterStylesCollectionIndex();
  if (const auto found = styles.find(AStyle->StyleName()); found != styles.end())
    FRtfBuilder->WriteCommand(u"\\cs", found->second);
}

TdxCharacterStyle* TdxRtfContentExporter::RunCharacterStyle(TdxTextRunBase* ARun) {
  if (ARun->CharacterStyleIndex() == 0)
    return nullptr;
  TdxParagraph* paragraph = static_cast<TdxParagraph*>(ARun->Paragraph());
  if (paragraph->ParagraphStyleIndex() != 0) {
    TdxParagraphStyle* style = paragraph->ParagraphStyle();
    if (style->HasLinkedStyle() && style->LinkedStyle() == ARun->CharacterStyle())
      return nullptr;
  }
  return ARun->CharacterStyle();
}

void TdxRtfContentExporter::WriteRunCharacterStyle(TdxTextRunBase* ARun) {
  if (TdxCharacterStyle* style = RunCharacterStyle(ARun))
    WriteCharacterStyle(style);
}

void TdxRtfContentExporter::OpenRunGroup(TdxTextRunBase* ARun) {
  FRtfBuilder->OpenGroup();
  FCharacterPropertiesExporter->ExportCharacterProperties(*ARun->GetMergedCharacterProperties(),
                                                          false, false, false);
  WriteRunCharacterStyle(ARun);
}

void TdxRtfContentExporter::ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) {
  OpenRunGroup(ARun);
  if (!ARun->IsFieldSymbolRun()) {
    const bool kerning = FOptions->Compatibility()->Kerning();
    if (kerning)
      FRtfBuilder->WriteCommand(u"\\kerning", 1);
    const String text = TextRunText(ARun, AOffset, ALength);
    // Glyph numbers of a symbol font (U+F000 + byte) read back as such only
    // in a font of the symbol character set. The text of a symbol font
    // keeps its letters whether or not the font ends up declared so.
    const String& font = ARun->GetMergedCharacterProperties()->Info()->FontName();
    const bool glyphs =
        std::any_of(text.begin(), text.end(), [](Char c) { return c >= 0xF020 && c <= 0xF0FF; });
    if (glyphs)
      FRtfExportHelper->FontCharsetTable()[FRtfExportHelper->GetFontNameIndex(font)] =
          SymbolCharset;
    if (glyphs || IsSymbolFont(font)) {
      FRtfBuilder->WriteSymbolFontText(text, false);
    } else {
      FRtfBuilder->WriteText(text);
    }
    if (kerning)
      FRtfBuilder->WriteCommand(u"\\kerning", 0);
  }
  FRtfBuilder->CloseGroup();
}

// A picture or a shape keeps its run's formatting in a group as text does:
// outside one it took the plain formatting on reading, so a bold or coloured
// picture came back plain.
void TdxRtfContentExporter::ExportInlinePictureRun(TdxInlinePictureRun* ARun) {
  OpenRunGroup(ARun);
  ExportRtfPicture(*FRtfBuilder, *DocumentModel(), *ARun, TdxRtfPicturePlace::Inline,
                   FOptions->Compatibility()->DuplicateObjectAsMetafile());
  FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) {
  OpenRunGroup(ARun);
  ExportRtfShape(*this, *ARun);
  FRtfBuilder->CloseGroup();
}

// ---- Fields, bookmarks, permissions and notes -----------------------------------

void TdxRtfContentExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeStartRun(ARun);
  FOpenFields.push_back(static_cast<TdxParagraph*>(ARun->Paragraph()));
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\field");
  TdxField* field = PieceTable()->FindFieldByRunIndex(ARun->GetRunIndex());
  // A locked result is the user's text: without the mark the next load would update it.
  if (field && field->Locked())
    FRtfBuilder->WriteCommand(u"\\fldlock");
  if (!DocumentModel()->FieldOptions()->UpdateFieldsOnPaste() && KeepFieldCodeViewState()) {
    if (field && field->IsCodeView())
      FRtfBuilder->WriteCommand(u"\\dxfldcodeview");
  }
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\fldinst");
}

void TdxRtfContentExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeEndRun(ARun);
  FRtfBuilder->CloseGroup();
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\fldrslt");
}

void TdxRtfContentExporter::ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldResultEndRun(ARun);
  FRtfBuilder->CloseGroup();
  FRtfBuilder->CloseGroup();
  TdxParagraph* started = nullptr;
  if (!FOpenFields.empty()) {
    started = FOpenFields.back();
    FOpenFields.pop_back();
  }
  // The reader restores the properties the field group opened with.
  if (started != ARun->Paragraph() && FParagraphStart.Paragraph == ARun->Paragraph())
    WriteParagraphStart();
}

void TdxRtfContentExporter::ExportBookmarkStart(TdxBookmark* ABookmark) {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\bkmkstart");
  FRtfBuilder->WriteText(ABookmark->Name());
  FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportBookmarkEnd(TdxBookmark* ABookmark) {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\bkmkend");
  FRtfBuilder->WriteText(ABookmark->Name());
  FRtfBuilder->CloseGroup();
}

String TdxRtfContentExporter::GetRangePermissionId(TdxRangePermission* APermission) const {
  const int32_t user = FRtfExportHelper->GetUserIndex(*APermission);
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  int32_t position = -1;
  for (int32_t i = 0; i < permissions->Count() && position < 0; ++i)
    if (permissions->Item(i) == APermission)
      position = i;
  if (user == 0 || position < 0)
    return String();
  String id;
  AppendLowHigh(id, static_cast<uint32_t>(user));
  AppendLowHigh(id, 1);
  AppendLowHigh(id, static_cast<uint32_t>(position));
  AppendLowHigh(id, 0);
  return id;
}

void TdxRtfContentExporter::ExportRangePermissionStart(TdxRangePermission* APermission) {
  const String id = GetRangePermissionId(APermission);
  if (id.empty())
    return;
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\protstart");
  FRtfBuilder->WriteRawText(id);
  FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportRangePermissionEnd(TdxRangePermission* APermission) {
  const String id = GetRangePermissionId(APermission);
  if (id.empty())
    return;
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\protend");
  FRtfBuilder->WriteRawText(id);
  FRtfBuilder->CloseGroup();
}

void TdxRtfContentExporter::ExportFootNoteRun(TdxFootNoteRun* ARun) {
  TdxDocumentModelExporter::ExportFootNoteRun(ARun);
  ExportNote(ARun, false);
}

void TdxRtfContentExporter::ExportEndNoteRun(TdxEndNoteRun* ARun) {
  TdxDocumentModelExporter::ExportEndNoteRun(ARun);
  ExportNote(ARun, true);
}

void TdxRtfContentExporter::ExportNote(TdxTextRunBase* ARun, bool AEndNote) {
  FRtfBuilder->OpenGroup();
  FCharacterPropertiesExporter->ExportCharacterProperties(*ARun->GetMergedCharacterProperties(),
                                                          false, false, false);
  WriteRunCharacterStyle(ARun);
  FRtfBuilder->WriteCommand(u"\\chftn");
  if (!PieceTable()->IsMain()) {
    FRtfBuilder->CloseGroup();
    return;
  }
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\footnote");
  if (AEndNote)
    FRtfBuilder->WriteCommand(u"\\ftnalt");
  auto note = static_cast<TdxFootNoteRunBase*>(ARun)->Note();
  PerformExportPieceTable(static_cast<TdxPieceTable*>(note->PieceTable()),
                          &TdxDocumentModelExporter::ExportPieceTableContent);
  FRtfBuilder->CloseGroup();
  FRtfBuilder->CloseGroup();
}

} // namespace zendrel
