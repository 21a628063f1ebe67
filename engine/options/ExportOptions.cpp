#include "engine/options/ExportOptions.h"

#include <initializer_list>

#include "engine/base/Exceptions.h"
#include "engine/options/ImportOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

const String DefaultNoteNumberStringFormat = u"[%0:s]";
const String DefaultNoteSeparator(60, u'-');

const String& ValueOrDefault(const String& AValue, const String& ADefault) {
  return AValue.empty() ? ADefault : AValue;
}

} // namespace

// ---- TdxDocumentExporterOptions -----------------------------------------------

void TdxDocumentExporterOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = Supports<const IdxExporterOptions>(ASource))
    CopyFrom(source);
}

void TdxDocumentExporterOptions::SetActualEncoding(const TextEncoding& AValue) {
  SetOption(FActualEncoding, AValue, TdxRichEditOptionsAction::Encoding);
}

void TdxDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  if (auto source = Supports<const IdxExporterOptions>(ASource))
    SetActualEncoding(source->ActualEncoding());
}

void TdxDocumentExporterOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  FActualEncoding = DefaultActualEncoding();
  FTargetUri.clear();
}

// ---- Compatibility options ------------------------------------------------------

void TdxRtfDocumentExporterCompatibilityOptions::CopyFrom(
    const TdxRtfDocumentExporterCompatibilityOptions* ASource) {
  if (!ASource)
    return;
  SetDuplicateObjectAsMetafile(ASource->DuplicateObjectAsMetafile());
  SetBackColorExportMode(ASource->BackColorExportMode());
  SetKerning(ASource->Kerning());
}

void TdxRtfDocumentExporterCompatibilityOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetBackColorExportMode(TdxRtfRunBackColorExportMode::Chcbpat);
  SetDuplicateObjectAsMetafile(false);
  SetKerning(false);
}

void TdxDocDocumentExporterCompatibilityOptions::CopyFrom(
    const TdxDocDocumentExporterCompatibilityOptions* ASource) {
  if (ASource)
    SetAllowNonLinkedListDefinitions(ASource->AllowNonLinkedListDefinitions());
}

void TdxDocDocumentExporterCompatibilityOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  ResetAllowNonLinkedListDefinitions();
}

void TdxDocDocumentExporterCompatibilityOptions::ResetAllowNonLinkedListDefinitions() {
  SetAllowNonLinkedListDefinitions(false);
}

// ---- TdxRtfDocumentExporterOptions --------------------------------------------

void TdxRtfDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentExporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxRtfDocumentExporterOptions*>(ASource);
  if (!source)
    return;
  SetWrapContentInGroup(source->WrapContentInGroup());
  SetListExportFormat(source->ListExportFormat());
  FCompatibility->CopyFrom(source->Compatibility());
  SetExportFinalParagraphMark(source->ExportFinalParagraphMark());
}

TextEncoding TdxRtfDocumentExporterOptions::DefaultActualEncoding() const {
  return TdxDocumentImporterOptions::DefaultAnsiEncoding();
}

void TdxRtfDocumentExporterOptions::SetCompatibility(
    const TdxRtfDocumentExporterCompatibilityOptions* AValue) {
  FCompatibility->CopyFrom(AValue);
}

void TdxRtfDocumentExporterOptions::CreateInnerOptions() {
  TdxDocumentExporterOptions::CreateInnerOptions();
  FCompatibility = Construct<TdxRtfDocumentExporterCompatibilityOptions>();
}

void TdxRtfDocumentExporterOptions::DoReset() {
  TdxDocumentExporterOptions::DoReset();
  SetWrapContentInGroup(false);
  SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Always);
  SetListExportFormat(TdxRtfNumberingListExportFormat::RtfFormat);
  if (FCompatibility)
    FCompatibility->Reset();
}

// ---- TdxPlainTextDocumentExporterOptions --------------------------------------

void TdxPlainTextDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentExporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxPlainTextDocumentExporterOptions*>(ASource);
  if (!source)
    return;
  FWriteEncodingPreamble = source->WriteEncodingPreamble();
  SetExportBulletsAndNumbering(source->ExportBulletsAndNumbering());
  SetExportFinalParagraphMark(source->ExportFinalParagraphMark());
  SetExportHiddenText(source->ExportHiddenText());
  SetFieldCodeStartMarker(source->FieldCodeStartMarker());
  SetFieldCodeEndMarker(source->FieldCodeEndMarker());
  SetFieldResultEndMarker(source->FieldResultEndMarker());
  SetFootNoteNumberStringFormat(source->FootNoteNumberStringFormat());
  SetEndNoteNumberStringFormat(source->EndNoteNumberStringFormat());
  SetFootNoteSeparator(source->FootNoteSeparator());
  SetEndNoteSeparator(source->EndNoteSeparator());
}

bool TdxPlainTextDocumentExporterOptions::IsDefaultEncoding() const {
  return ActualEncoding() == TextEncoding::Default();
}

uint16_t TdxPlainTextDocumentExporterOptions::Encoding() const {
  // No encoding at all also reads as the default: writers fall back to it.
  return IsDefaultEncoding() ? 0 : ActualEncoding().CodePage();
}

void TdxPlainTextDocumentExporterOptions::SetEncoding(uint16_t AValue) {
  if (AValue == Encoding())
    return;
  SetActualEncoding(TextEncoding::GetEncoding(AValue));
}

String TdxPlainTextDocumentExporterOptions::ActualFootNoteNumberStringFormat() const {
  return ValueOrDefault(FFootNoteNumberStringFormat, DefaultNoteNumberStringFormat);
}

String TdxPlainTextDocumentExporterOptions::ActualEndNoteNumberStringFormat() const {
  return ValueOrDefault(FEndNoteNumberStringFormat, DefaultNoteNumberStringFormat);
}

String TdxPlainTextDocumentExporterOptions::ActualFootNoteSeparator() const {
  return ValueOrDefault(FFootNoteSeparator, DefaultNoteSeparator);
}

String TdxPlainTextDocumentExporterOptions::ActualEndNoteSeparator() const {
  return ValueOrDefault(FEndNoteSeparator, DefaultNoteSeparator);
}

void TdxPlainTextDocumentExporterOptions::DoReset() {
  TdxDocumentExporterOptions::DoReset();
  SetExportBulletsAndNumbering(true);
  SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Never);
  SetExportHiddenText(false);
  SetFieldCodeStartMarker({});
  SetFieldCodeEndMarker({});
  SetFieldResultEndMarker({});
  SetFootNoteNumberStringFormat({});
  SetEndNoteNumberStringFormat({});
  SetFootNoteSeparator({});
  FEndNoteSeparator.clear();
  FWriteEncodingPreamble = true;
  SetActualEncoding(TextEncoding::Default());
}

// ---- TdxHtmlDocumentExporterOptions -------------------------------------------

void TdxHtmlDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentExporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxHtmlDocumentExporterOptions*>(ASource);
  if (!source)
    return;
  SetCssPropertiesExportType(source->CssPropertiesExportType());
  SetDefaultCharacterPropertiesExportToCss(source->DefaultCharacterPropertiesExportToCss());
  SetDisposeConvertedImagesImmediately(source->DisposeConvertedImagesImmediately());
  SetEmbedImages(source->EmbedImages());
  SetEndNoteNumberStringFormat(source->EndNoteNumberStringFormat());
  SetExportImageSize(source->ExportImageSize());
  SetExportRootTag(source->ExportRootTag());
  SetFontUnit(source->FontUnit());
  SetFootNoteNumberStringFormat(source->FootNoteNumberStringFormat());
  SetHtmlNumberingListExportFormat(source->HtmlNumberingListExportFormat());
  SetIgnoreParagraphOutlineLevel(source->IgnoreParagraphOutlineLevel());
  SetKeepExternalImageSize(source->KeepExternalImageSize());
  SetOverrideImageResolution(source->OverrideImageResolution());
  FScaleEmbeddedImages = source->ScaleEmbeddedImages();
  SetTabMarker(source->TabMarker());
  SetUnderlineTocHyperlinks(source->UnderlineTocHyperlinks());
  SetUriExportType(source->UriExportType());
  SetUseHtml5(source->UseHtml5());
}

bool TdxHtmlDocumentExporterOptions::IsDefaultEncoding() const {
  return ActualEncoding() == TextEncoding::UTF8();
}

String TdxHtmlDocumentExporterOptions::ActualFootNoteNumberStringFormat() const {
  return ValueOrDefault(FFootNoteNumberStringFormat, DefaultNoteNumberStringFormat);
}

String TdxHtmlDocumentExporterOptions::ActualEndNoteNumberStringFormat() const {
  return ValueOrDefault(FEndNoteNumberStringFormat, DefaultNoteNumberStringFormat);
}

String TdxHtmlDocumentExporterOptions::ActualFootNoteNamePrefix() const {
  return FFootNoteNamePrefix.empty() ? u"_ftn" : FFootNoteNamePrefix;
}

String TdxHtmlDocumentExporterOptions::ActualEndNoteNamePrefix() const {
  return FEndNoteNamePrefix.empty() ? u"_endn" : FEndNoteNamePrefix;
}

void TdxHtmlDocumentExporterOptions::DoReset() {
  TdxDocumentExporterOptions::DoReset();
  SetCssPropertiesExportType(TdxCssPropertiesExportType::Style);
  SetDefaultCharacterPropertiesExportToCss(true);
  SetDisposeConvertedImagesImmediately(true);
  SetEmbedImages(false);
  SetEndNoteNumberStringFormat({});
  SetExportImageSize(TdxExportImageSize::Auto);
  SetExportRootTag(TdxExportRootTag::Html);
  SetFontUnit(TdxHtmlFontUnit::Point);
  SetFootNoteNumberStringFormat({});
  SetHtmlNumberingListExportFormat(TdxHtmlNumberingListExportFormat::HtmlFormat);
  SetIgnoreParagraphOutlineLevel(false);
  SetKeepExternalImageSize(false);
  SetOverrideImageResolution(96);
  FScaleEmbeddedImages = false;
  SetTabMarker(u"\t");
  SetUnderlineTocHyperlinks(true);
  SetUriExportType(TdxUriExportType::Relative);
  SetUseHtml5(false);
  SetEncoding(CodePageUTF8);
}

TdxRichEditDocumentFormat TdxMhtDocumentExporterOptions::Format() const {
  RaiseNotImplemented();
}

// ---- TdxOpenXmlDocumentExporterOptions ----------------------------------------

void TdxOpenXmlDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentExporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxOpenXmlDocumentExporterOptions*>(ASource);
  if (!source)
    return;
  SetAlternateImageFolder(source->AlternateImageFolder());
  SetLimitBookmarkNameTo40Chars(source->LimitBookmarkNameTo40Chars());
  SetLimitStyleNameTo253Chars(source->LimitStyleNameTo253Chars());
  SetLimitFontNameTo31Chars(source->LimitFontNameTo31Chars());
  SetAllowAlternateStyleNames(source->AllowAlternateStyleNames());
}

void TdxOpenXmlDocumentExporterOptions::DoReset() {
  TdxDocumentExporterOptions::DoReset();
  SetAlternateImageFolder(false);
  SetLimitBookmarkNameTo40Chars(true);
  SetLimitStyleNameTo253Chars(true);
  SetLimitFontNameTo31Chars(true);
  SetAllowAlternateStyleNames(true);
}

TdxRichEditDocumentFormat TdxOpenDocumentExporterOptions::Format() const {
  RaiseNotImplemented();
}

TdxRichEditDocumentFormat TdxWordMLDocumentExporterOptions::Format() const {
  RaiseNotImplemented();
}

// ---- TdxDocDocumentExporterOptions --------------------------------------------

void TdxDocDocumentExporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentExporterOptions::CopyFrom(ASource);
  if (auto source = dynamic_cast<const TdxDocDocumentExporterOptions*>(ASource))
    FCompatibility->CopyFrom(source->Compatibility());
}

void TdxDocDocumentExporterOptions::SetCompatibility(
    const TdxDocDocumentExporterCompatibilityOptions* AValue) {
  FCompatibility->CopyFrom(AValue);
}

void TdxDocDocumentExporterOptions::CreateInnerOptions() {
  TdxDocumentExporterOptions::CreateInnerOptions();
  FCompatibility = Construct<TdxDocDocumentExporterCompatibilityOptions>();
}

void TdxDocDocumentExporterOptions::DoReset() {
  TdxDocumentExporterOptions::DoReset();
  if (FCompatibility)
    FCompatibility->Reset();
}

// ---- TdxRichEditDocumentExportOptions -----------------------------------------

TdxRichEditDocumentExportOptions::TdxRichEditDocumentExportOptions(ConstructKey AKey)
    : TdxRichEditNotificationOptions(AKey) {}
TdxRichEditDocumentExportOptions::~TdxRichEditDocumentExportOptions() = default;

void TdxRichEditDocumentExportOptions::CopyFrom(const TdxRichEditDocumentExportOptions* ASource) {
  if (!ASource)
    return;
  for (std::size_t i = 0; i < FOptionsTable.size(); ++i)
    if (ASource->FOptionsTable[i] && FOptionsTable[i])
      FOptionsTable[i]->Assign(ASource->FOptionsTable[i]);
}

TdxDocumentExporterOptions*
TdxRichEditDocumentExportOptions::GetOptions(TdxRichEditDocumentFormat AFormat) const {
  auto index = static_cast<std::size_t>(AFormat);
  return index < FOptionsTable.size() ? FOptionsTable[index] : nullptr;
}

void TdxRichEditDocumentExportOptions::SetDoc(const TdxDocDocumentExporterOptions* AValue) {
  FDoc->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetHtml(const TdxHtmlDocumentExporterOptions* AValue) {
  FHtml->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetMht(const TdxMhtDocumentExporterOptions* AValue) {
  FMht->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetOpenDocument(
    const TdxOpenDocumentExporterOptions* AValue) {
  FOpenDocument->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetOpenXml(const TdxOpenXmlDocumentExporterOptions* AValue) {
  FOpenXml->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetPlainText(
    const TdxPlainTextDocumentExporterOptions* AValue) {
  FPlainText->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetRtf(const TdxRtfDocumentExporterOptions* AValue) {
  FRtf->Assign(AValue);
}
void TdxRichEditDocumentExportOptions::SetWordML(const TdxWordMLDocumentExporterOptions* AValue) {
  FWordML->Assign(AValue);
}

void TdxRichEditDocumentExportOptions::CreateInnerOptions() {
  TdxRichEditNotificationOptions::CreateInnerOptions();
  FRtf = Construct<TdxRtfDocumentExporterOptions>();
  FPlainText = Construct<TdxPlainTextDocumentExporterOptions>();
  FHtml = Construct<TdxHtmlDocumentExporterOptions>();
  FMht = Construct<TdxMhtDocumentExporterOptions>();
  FOpenXml = Construct<TdxOpenXmlDocumentExporterOptions>();
  FOpenDocument = Construct<TdxOpenDocumentExporterOptions>();
  FWordML = Construct<TdxWordMLDocumentExporterOptions>();
  FDoc = Construct<TdxDocDocumentExporterOptions>();
  // Mht, OpenDocument and WordML have no format: they are never looked up.
  for (TdxDocumentExporterOptions* options : std::initializer_list<TdxDocumentExporterOptions*>{
           FDoc.get(), FRtf.get(), FPlainText.get(), FHtml.get(), FOpenXml.get()})
    FOptionsTable[static_cast<std::size_t>(options->Format())] = options;
}

void TdxRichEditDocumentExportOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  for (TdxDocumentExporterOptions* options : FOptionsTable)
    if (options)
      options->Reset();
}

} // namespace zendrel
