#include "formats/rtf/RtfExporter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/options/ExportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"
#include "formats/rtf/RtfExportHelper.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

// The Windows character set of a code page; 0 for a page without one.
int32_t CharsetFromCodePage(uint16_t ACodePage) {
  static constexpr std::array<std::pair<uint16_t, int32_t>, 17> Charsets{{{1252, 0},
                                                                          {10000, 77},
                                                                          {932, 128},
                                                                          {949, 129},
                                                                          {936, 134},
                                                                          {950, 136},
                                                                          {1253, 161},
                                                                          {1254, 162},
                                                                          {1258, 163},
                                                                          {1255, 177},
                                                                          {1256, 178},
                                                                          {1257, 186},
                                                                          {1251, 204},
                                                                          {874, 222},
                                                                          {1250, 238},
                                                                          {437, 254},
                                                                          {850, 255}}};
  for (const auto& [codePage, charset] : Charsets)
    if (codePage == ACodePage)
      return charset;
  return 0;
}

// The code pages tried last for a font name no other encoding spells.
constexpr uint16_t FallbackCodePages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                          1257, 1258, 874,  932,  936,  949,  950};

// Unicode encodings name no character set.
bool IsCodePageEncoding(TextEncoding AEncoding) {
  const uint16_t codePage = AEncoding.CodePage();
  return codePage != 0 && codePage != CodePageUTF7 && codePage != CodePageUTF8 &&
         codePage != CodePageUTF16 && codePage != CodePageUTF16BigEndian;
}

bool IsAscii(StringView AText) {
  for (Char c : AText)
    if (c >= 0x80)
      return false;
  return true;
}

// The code page a reader decodes a font name in after the character set
// (none written below 2): the set's own, the ANSI one for none and for a
// symbol font, whose name keeps the current one.
uint16_t NameCodePage(int32_t ACharset) {
  if (ACharset <= 1 || ACharset == SymbolCharset)
    return CodePageWindows1252;
  const uint16_t codePage = CodePageFromCharset(ACharset);
  return codePage != 0 && CodePageDecoder::IsSupported(codePage) ? codePage : CodePageWindows1252;
}

// Whether the encoding gives the text back unchanged; any failure counts
// as no.
bool CanRepresent(TextEncoding AEncoding, const String& AText) {
  try {
    const std::vector<uint8_t> bytes = AEncoding.GetBytes(AText);
    return AEncoding.GetString(bytes.data(), bytes.size()) == AText;
  } catch (const Exception&) {
    return false;
  }
}

} // namespace

// ---- The registry's side --------------------------------------------------------

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxRtfDocumentExporter::GetExporter(TdxDocumentModel* ADocumentModel,
                                    IdxExporterOptions* AOptions) {
  return std::make_unique<TdxRtfExporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxRtfDocumentExporter::Filter() {
  return &TdxFileDialogFilter::RtfFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxRtfDocumentExporter::SetupSaving() {
  return Construct<TdxRtfDocumentExporterOptions>();
}

bool TdxRtfDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                          IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxRtfDocumentExporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  const String text = ADocumentModel->InternalAPI()->GetDocumentContentText(
      TdxRichEditDocumentFormat::Rtf, options, {false, false, true, true});
  const std::vector<uint8_t> bytes = options->ActualEncoding().OrDefault().GetBytes(text);
  AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return true;
}

// ---- TdxRtfExporter -------------------------------------------------------------

TdxRtfExporter::TdxRtfExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions)
    : TdxCustomDocumentModelExporter(ADocumentModel, AOptions), FDocumentModel(ADocumentModel),
      FOptions(dynamic_cast<TdxRtfDocumentExporterOptions*>(AOptions)) {
  if (!FOptions)
    throw EInvalidOperation(u"Invalid class typecast");
  FRtfExportHelper = std::make_unique<TdxRtfExportHelper>();
  FContentExporter =
      std::make_unique<TdxRtfContentExporter>(ADocumentModel, AOptions, FRtfExportHelper.get());
  FRtfBuilder = FContentExporter->CreateRtfBuilder();
}

TdxRtfExporter::~TdxRtfExporter() = default;

std::unique_ptr<TdxChunkedStringBuilder> TdxRtfExporter::ExportSaveMemory() {
  ExportCore();
  return FRtfBuilder->ExtractRtfContent();
}

String TdxRtfExporter::Export() {
  return ExportSaveMemory()->ToString();
}

void TdxRtfExporter::ExportCore() {
  FContentExporter->SetLastParagraphRunNotSelected(LastParagraphRunNotSelected());
  FContentExporter->SetKeepFieldCodeViewState(KeepFieldCodeViewState());
  FContentExporter->Export();
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\rtf1");
  FRtfBuilder->WriteCommand(u"\\deff", FRtfExportHelper->GetDefaultFontIndex());
  WriteFontTable();
  WriteColorTable();
  WriteDefaultProperties();
  WriteStyleSheet();
  WriteListTables();
  WriteUsersTable();
  WriteDocumentVariables();
  std::unique_ptr<TdxChunkedStringBuilder> body =
      FContentExporter->RtfBuilder()->ExtractRtfContent();
  FRtfBuilder->WriteRtfContent(*body);
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteFontTable() {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\fonttbl");
  const std::vector<String>& names = FRtfExportHelper->GetFontNamesCollection();
  for (size_t i = 0; i < names.size(); ++i) {
    const String& name = names[i];
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\f", static_cast<int32_t>(i));
    // The encoding that spells the name: ASCII, the code page of the
    // character set the font asked for, the export encoding, then any.
    TextEncoding encoding;
    bool found = IsAscii(name);
    if (found) {
      encoding = TextEncoding::GetEncoding(CodePageWindows1252);
    } else {
      const auto charset = FRtfExportHelper->FontCharsetTable().find(static_cast<int32_t>(i));
      if (charset != FRtfExportHelper->FontCharsetTable().end()) {
        const uint16_t codePage = CodePageFromCharset(charset->second);
        if (codePage != 0 && CanRepresent(TextEncoding::GetEncoding(codePage), name)) {
          encoding = TextEncoding::GetEncoding(codePage);
          found = true;
        }
      }
      if (!found && IsCodePageEncoding(FOptions->ActualEncoding()) &&
          CanRepresent(FOptions->ActualEncoding(), name)) {
        encoding = FOptions->ActualEncoding();
        found = true;
      }
      for (uint16_t codePage : FallbackCodePages) {
        if (found)
          break;
        if (CanRepresent(TextEncoding::GetEncoding(codePage), name)) {
          encoding = TextEncoding::GetEncoding(codePage);
          found = true;
        }
      }
    }
    int32_t charset = 0;
    if (found) {
      charset = CharsetFromCodePage(encoding.CodePage());
      if (charset == 0) {
        const auto entry = FRtfExportHelper->FontCharsetTable().find(static_cast<int32_t>(i));
        charset = entry == FRtfExportHelper->FontCharsetTable().end() ? 0 : entry->second;
      }
      // The character set the document's own file gave the font: without
      // it a reader stands another family in for a missing font whose
      // characters its name does not tell.
      if (charset == 0)
        charset = std::max(0, FindFontDescription(name).Charset);
    } else {
      encoding = IsCodePageEncoding(FOptions->ActualEncoding())
                     ? FOptions->ActualEncoding()
                     : TextEncoding::GetEncoding(CodePageWindows1252);
      charset = CharsetFromCodePage(encoding.CodePage());
    }
    // A reader decodes the name's bytes in the code page of the character
    // set written before it, so the two must agree: a file may have given
    // the font a character set its name is not spelled in (its bytes came
    // before the character set), and such a name read back as other
    // letters, losing some on each save. It is then spelled in the
    // character set's code page where that has its letters, else the
    // character set of its own spelling is written (or, where that cannot
    // be, the letters the code page lacks are lost once, the same way on
    // each later save).
    if (!IsAscii(name)) {
      const uint16_t readCodePage = NameCodePage(charset);
      if (encoding.CodePage() != readCodePage) {
        const TextEncoding read = TextEncoding::GetEncoding(readCodePage);
        // A symbol font keeps its set: its text is glyph numbers.
        if (charset == SymbolCharset || CanRepresent(read, name) ||
            NameCodePage(CharsetFromCodePage(encoding.CodePage())) != encoding.CodePage())
          encoding = read;
        else
          charset = CharsetFromCodePage(encoding.CodePage());
      }
    }
    if (charset > 1)
      FRtfBuilder->WriteCommand(u"\\fcharset", charset);
    static constexpr char Hex[] = "0123456789abcdef";
    const auto appendByte = [](String& AOut, uint8_t AByte) {
      AOut += u"\\'";
      AOut.push_back(static_cast<Char>(Hex[AByte >> 4]));
      AOut.push_back(static_cast<Char>(Hex[AByte & 0xF]));
    };
    String escaped;
    if (IsAscii(name)) {
      for (Char c : name)
        if (c == u';' || c == u'\\' || c == u'{' || c == u'}')
          appendByte(escaped, static_cast<uint8_t>(c));
        else
          escaped.push_back(c);
    } else {
      // A letter the code page lacks is a question mark, as the reader
      // would keep it (the encoder's own stand-in is a control character
      // the reader drops).
      for (Char c : name) {
        const String letter(1, c);
        if (CanRepresent(encoding, letter))
          for (uint8_t byte : encoding.GetBytes(letter))
            appendByte(escaped, byte);
        else
          appendByte(escaped, static_cast<uint8_t>('?'));
      }
    }
    FRtfBuilder->WriteRawText(escaped);
    FRtfBuilder->WriteRawText(u";");
    FRtfBuilder->CloseGroup();
  }
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteColorTable() {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\colortbl");
  for (TdxAlphaColor color : FRtfExportHelper->GetColorCollection()) {
    if (color != 0) {
      FRtfBuilder->WriteCommand(u"\\red", static_cast<int32_t>((color >> 16) & 0xFF));
      FRtfBuilder->WriteCommand(u"\\green", static_cast<int32_t>((color >> 8) & 0xFF));
      FRtfBuilder->WriteCommand(u"\\blue", static_cast<int32_t>(color & 0xFF));
    }
    FRtfBuilder->WriteRawText(u";");
  }
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteDefaultProperties() {
  const struct {
    const char16_t* Keyword;
    const String& Text;
  } defaults[] = {{u"\\*\\defchp", FRtfExportHelper->GetDefaultCharacterProperties()},
                  {u"\\*\\defpap", FRtfExportHelper->GetDefaultParagraphProperties()}};
  for (const auto& entry : defaults) {
    if (entry.Text.empty())
      continue;
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(entry.Keyword);
    FRtfBuilder->WriteRawText(entry.Text);
    FRtfBuilder->CloseGroup();
  }
}

void TdxRtfExporter::WriteStyleSheet() {
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\stylesheet");
  for (const String& entry : FRtfExportHelper->StylesCollection())
    FRtfBuilder->WriteRawText(entry);
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteListTables() {
  if (!FRtfExportHelper->GetListCollection().empty()) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\listtable");
    for (const auto& [id, text] : FRtfExportHelper->GetListCollection())
      FRtfBuilder->WriteRawText(text);
    FRtfBuilder->CloseGroup();
  }
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\listoverridetable");
  for (const String& entry : FRtfExportHelper->ListOverrideCollection())
    FRtfBuilder->WriteRawText(entry);
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteUsersTable() {
  const std::vector<String>& users = FRtfExportHelper->GetUserCollection();
  if (users.empty())
    return;
  FRtfBuilder->OpenGroup();
  FRtfBuilder->WriteCommand(u"\\*\\protusertbl");
  for (const String& user : users) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteText(user);
    FRtfBuilder->CloseGroup();
  }
  FRtfBuilder->CloseGroup();
}

void TdxRtfExporter::WriteDocumentVariables() {
  TdxDocumentVariableCollection* variables = FDocumentModel->Variables();
  TdxDocumentSettings* settings = FDocumentModel->DocumentSettings();
  const bool updateBeforePrint =
      settings->UpdateDocVariablesBeforePrint() != TdxUpdateDocVariablesBeforePrint::Auto;
  const auto writeVariable = [this](const String& AName, const String& AValue) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\docvar");
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteText(AName);
    FRtfBuilder->CloseGroup();
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WritePCData(AValue);
    FRtfBuilder->CloseGroup();
    FRtfBuilder->CloseGroup();
  };
  for (const auto& [name, value] : variables->Items()) {
    String text;
    if (!value.TryAsString(text))
      text.clear();
    writeVariable(name, text);
  }
  if (updateBeforePrint)
    writeVariable(String(TdxDocumentSettings::UpdateFieldsBeforePrintDocVarName),
                  settings->GetUpdateFieldsBeforePrintDocVarValue());
}

} // namespace zendrel
