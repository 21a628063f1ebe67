/*
 * Turns a document walk into plain text by appending to one buffer, FSb, from the handlers that
 * the base exporter calls. Note references met in the main text write their number and queue the
 * note. Once the body is done, ExportDocument walks the queued footnotes and then the endnotes
 * into the same buffer. ExportText clears the buffer, runs the walk and trims the last line break,
 * so handlers can end each paragraph the same way.
 */
#include "formats/plaintext/PlainTextExporter.h"

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FontSubstitution.h"

namespace zendrel {

void RemoveFinalLineBreak(String& AText) {
  const size_t n = AText.size();
  const auto isBreak = [](Char c) { return c == u'\r' || c == u'\n'; };
  if (n == 0)
    return;
  // The two-character pairs are tested first, since otherwise "a\r\n" would keep its CR. Just one
  // break goes: "a\r\n\r\n" becomes "a\r\n", so an empty last paragraph still shows.
  if (n >= 2 && ((AText[n - 2] == u'\r' && AText[n - 1] == u'\n') ||
                 (AText[n - 2] == u'\n' && AText[n - 1] == u'\r'))) {
    AText.resize(n - 2);
    return;
  }
  if (isBreak(AText[n - 1]))
    AText.resize(n - 1);
}

TdxPlainTextExporter::TdxPlainTextExporter(TdxDocumentModel* ADocumentModel,
                                           IdxExporterOptions* AOptions)
    : TdxDocumentModelExporter(ADocumentModel, AOptions),
      FOptions(dynamic_cast<TdxPlainTextDocumentExporterOptions*>(AOptions)) {
  // The cast gives null for options of another class and for a null pointer, so both raise here
  // and the other methods use FOptions unchecked.
  if (!FOptions)
    throw EInvalidOperation(u"Invalid class typecast");
}

TdxPlainTextExporter::~TdxPlainTextExporter() = default;

String TdxPlainTextExporter::ExportText() {
  FSb.clear();
  TdxDocumentModelExporter::Export();
  RemoveFinalLineBreak(FSb);
  // The buffer is moved out, not copied. Its content is unspecified afterwards, which the clear at
  // the start of the next call takes care of.
  return std::move(FSb);
}

std::unique_ptr<TdxChunkedStringBuilder> TdxPlainTextExporter::ExportSaveMemory() {
  return std::make_unique<TdxChunkedStringBuilder>(ExportText());
}

void TdxPlainTextExporter::ExportDocument() {
  // The body has to come first, because its walk fills the two note lists read below.
  TdxDocumentModelExporter::ExportDocument();
  ExportNotes(FootNoteExportInfos(), FOptions->ActualFootNoteSeparator());
  ExportNotes(EndNoteExportInfos(), FOptions->ActualEndNoteSeparator());
}

void TdxPlainTextExporter::ExportNotes(const TdxFootNoteExportInfoList& AInfos,
                                       const String& ASeparator) {
  if (AInfos.empty())
    return;
  FSb += ASeparator;
  AppendLineBreak();
  // The list must not grow during this loop. It doesn't, because the reference handlers add
  // entries only while the main piece table is current; elsewhere they only look up.
  for (const TdxFootNoteExportInfo& info : AInfos)
    PerformExportPieceTable(info.FNote, &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxPlainTextExporter::ExportFootNoteRunReference(const TdxFootNoteExportInfo& AInfo,
                                                      const String& AFormat) {
  // The order of the arguments is what the format string in the options relies on: number text,
  // number, then id.
  FSb += Format(AFormat, {AInfo.FNumberText, AInfo.FNumber, AInfo.FId});
}

void TdxPlainTextExporter::ExportFootNoteRun(TdxFootNoteRun* ARun) {
  if (!DocumentModel()->DocumentCapabilities()->FootNotesAllowed())
    return;
  const String format = FOptions->ActualFootNoteNumberStringFormat();
  if (PieceTable()->IsMain()) {
    TdxDocumentModelExporter::ExportFootNoteRun(ARun);
    TdxFootNoteExportInfo info = CreateFootNoteExportInfo(ARun);
    // The id is the list size before the note is added, so the first footnote gets 0 and the
    // second 1. Endnotes count separately in their own list.
    info.FId = static_cast<int32_t>(FootNoteExportInfos().size());
    FootNoteExportInfos().push_back(info);
    ExportFootNoteRunReference(info, format);
  } else if (const TdxFootNoteExportInfo* info =
                 FindNoteExportInfo(FootNoteExportInfos(), PieceTable())) {
    ExportFootNoteRunReference(*info, format);
  }
}

void TdxPlainTextExporter::ExportEndNoteRun(TdxEndNoteRun* ARun) {
  if (!DocumentModel()->DocumentCapabilities()->EndNotesAllowed())
    return;
  const String format = FOptions->ActualEndNoteNumberStringFormat();
  if (PieceTable()->IsMain()) {
    TdxDocumentModelExporter::ExportEndNoteRun(ARun);
    TdxFootNoteExportInfo info = CreateEndNoteExportInfo(ARun);
    info.FId = static_cast<int32_t>(EndNoteExportInfos().size());
    EndNoteExportInfos().push_back(info);
    ExportFootNoteRunReference(info, format);
  } else if (const TdxFootNoteExportInfo* info =
                 FindNoteExportInfo(EndNoteExportInfos(), PieceTable())) {
    ExportFootNoteRunReference(*info, format);
  }
}

// Text has no fonts: a label drawn in a symbol font (the usual bullet is
// the symbol font's 0xB7) is written as the characters that font draws,
// not as the letters of its code points ("\u00B7" would read as a middle
// dot).
String TdxPlainTextExporter::ListLabelText(TdxParagraph* AParagraph) {
  String text = GetNumberingListText(AParagraph);
  // The properties must outlive the loop below, because font may refer to a string inside them.
  const std::unique_ptr<TdxMergedCharacterProperties> properties =
      AParagraph->GetNumerationCharacterProperties();
  if (!properties)
    return text;
  const String& font = properties->Info()->FontName();
  if (!IsSymbolFont(font))
    return text;
  // A zero result means the font has no mapping for the character, which then stays as it is.
  for (Char& c : text)
    if (const Char drawn = SymbolCharacterToUnicode(font, c))
      c = drawn;
  return text;
}

int32_t TdxPlainTextExporter::ExportParagraph(TdxParagraph* AParagraph) {
  if (FOptions->ExportBulletsAndNumbering() && AParagraph->IsInList() &&
      AParagraph->ShouldExportNumbering()) {
    // The label keeps what its level puts after it (a tab, a space or
    // nothing), as an editor shows it, so "1." and the text stay apart.
    FSb += ListLabelText(AParagraph);
    FSb += AParagraph->GetListLevelSeparator();
  }
  return TdxDocumentModelExporter::ExportParagraph(AParagraph);
}

void TdxPlainTextExporter::ExportParagraphRun(TdxParagraphRun*) {
  AppendLineBreak();
}

void TdxPlainTextExporter::ExportSectionRun(TdxSectionRun*) {
  AppendLineBreak();
}

void TdxPlainTextExporter::ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) {
  // This is a local copy, so raising the case below leaves the run in the model unchanged.
  String text = TextRunText(ARun, AOffset, ALength);
  if (ARun->AllCaps())
    for (Char& c : text)
      if (c >= u'a' && c <= u'z')
        c = static_cast<Char>(c - u'a' + u'A');
  // Each vertical tab becomes a line break, and the text between is appended in pieces. For
  // "ab\vcd", i = 2 appends "ab" and a break and sets start to 3, and the final append adds "cd".
  // With a tab at the very end, start equals the size and that append adds nothing.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\v') {
      FSb.append(text, start, i - start);
      AppendLineBreak();
      start = i + 1;
    }
  FSb.append(text, start, String::npos);
}

bool TdxPlainTextExporter::ShouldExportHiddenText() {
  return FOptions->ExportHiddenText();
}

void TdxPlainTextExporter::AppendMarker(const String& AMarker) {
  // Markers depend on the same option as hidden text, so setting a marker string alone writes
  // nothing.
  if (FOptions->ExportHiddenText() && !AMarker.empty())
    FSb += AMarker;
}

void TdxPlainTextExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeStartRun(ARun);
  AppendMarker(FOptions->FieldCodeStartMarker());
}

void TdxPlainTextExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeEndRun(ARun);
  AppendMarker(FOptions->FieldCodeEndMarker());
}

void TdxPlainTextExporter::ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldResultEndRun(ARun);
  AppendMarker(FOptions->FieldResultEndMarker());
}

} // namespace zendrel
