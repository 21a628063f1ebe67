#include "engine/options/ImportOptions.h"

#include <initializer_list>

#include "engine/base/Exceptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {

// ---- TdxDocumentImporterOptions -----------------------------------------------

TdxDocumentImporterOptions::TdxDocumentImporterOptions(ConstructKey AKey)
    : TdxRichEditNotificationOptions(AKey) {}
TdxDocumentImporterOptions::~TdxDocumentImporterOptions() = default;

void TdxDocumentImporterOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  CopyFrom(ASource);
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxDocumentImporterOptions::SetActualEncoding(const TextEncoding& AValue) {
  SetOption(FActualEncoding, AValue, TdxRichEditOptionsAction::Encoding);
}

void TdxDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  auto source = dynamic_cast<const TdxDocumentImporterOptions*>(ASource);
  if (!source)
    return;
  SetActualEncoding(source->ActualEncoding());
  FLineBreakSubstitute = source->LineBreakSubstitute();
  FUpdateField->CopyFrom(source->UpdateField());
}

void TdxDocumentImporterOptions::SetUpdateField(const TdxUpdateFieldOptions* AValue) {
  FUpdateField->Assign(AValue);
}

TextEncoding TdxDocumentImporterOptions::AnsiEncodingFor(std::string_view ALocaleName) {
  return TextEncoding::AnsiForLocale(ALocaleName);
}

TextEncoding TdxDocumentImporterOptions::DefaultAnsiEncoding() {
  return TextEncoding::Ansi();
}

void TdxDocumentImporterOptions::CreateInnerOptions() {
  TdxRichEditNotificationOptions::CreateInnerOptions();
  if (!FUpdateField)
    FUpdateField = Construct<TdxUpdateFieldOptions>();
}

void TdxDocumentImporterOptions::SubscribeInnerOptions() {
  TdxRichEditNotificationOptions::SubscribeInnerOptions();
  SubscribeInner(FUpdateField.get());
}

void TdxDocumentImporterOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  FActualEncoding = TextEncoding::Default();
  FSourceUri.clear();
  FLineBreakSubstitute = TdxLineBreakSubstitute::None;
  FUpdateField->Reset();
}

// ---- TdxRtfDocumentImporterOptions --------------------------------------------

void TdxRtfDocumentImporterOptions::SetActualEncoding(const TextEncoding&) {}

void TdxRtfDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentImporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxRtfDocumentImporterOptions*>(ASource);
  if (!source)
    return;
  FSuppressLastParagraphDelete = source->SuppressLastParagraphDelete();
  FCopySingleCellAsText = source->CopySingleCellAsText();
  FPasteFromIe = source->PasteFromIE();
}

void TdxRtfDocumentImporterOptions::DoReset() {
  TdxDocumentImporterOptions::DoReset();
  SetIgnoreDeletedText(false);
  FCopySingleCellAsText = false;
  FPasteFromIe = false;
  FSuppressLastParagraphDelete = false;
}

// ---- TdxPlainTextDocumentImporterOptions --------------------------------------

void TdxPlainTextDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentImporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxPlainTextDocumentImporterOptions*>(ASource);
  if (!source)
    return;
  SetAutoDetectEncoding(source->AutoDetectEncoding());
  SetEncoding(source->Encoding());
}

bool TdxPlainTextDocumentImporterOptions::IsDefaultEncoding() const {
  return ActualEncoding() == TextEncoding::Default();
}

uint16_t TdxPlainTextDocumentImporterOptions::Encoding() const {
  // No encoding at all also reads as the default: readers fall back to it.
  return IsDefaultEncoding() ? 0 : ActualEncoding().CodePage();
}

void TdxPlainTextDocumentImporterOptions::SetEncoding(uint16_t AValue) {
  if (AValue == Encoding())
    return;
  SetActualEncoding(TextEncoding::GetEncoding(AValue));
}

void TdxPlainTextDocumentImporterOptions::DoReset() {
  TdxDocumentImporterOptions::DoReset();
  SetAutoDetectEncoding(true);
  SetActualEncoding(TextEncoding::Default());
}

// ---- XML-based formats ----------------------------------------------------------

void TdxXmlBasedDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentImporterOptions::CopyFrom(ASource);
  if (auto source = dynamic_cast<const TdxXmlBasedDocumentImporterOptions*>(ASource))
    SetIgnoreParseErrors(source->IgnoreParseErrors());
}

void TdxXmlBasedDocumentImporterOptions::DoReset() {
  TdxDocumentImporterOptions::DoReset();
  SetIgnoreParseErrors(false);
}

void TdxOpenXmlDocumentImporterOptions::DoReset() {
  TdxXmlBasedDocumentImporterOptions::DoReset();
  SetIgnoreDeletedText(true);
  SetIgnoreInsertedText(true);
}

TdxRichEditDocumentFormat TdxWordMLDocumentImporterOptions::Format() const {
  RaiseNotImplemented();
}

void TdxWordMLDocumentImporterOptions::DoReset() {
  TdxXmlBasedDocumentImporterOptions::DoReset();
  SetActualEncoding(TextEncoding::UTF8());
}

// ---- TdxHtmlDocumentImporterOptions -------------------------------------------

void TdxHtmlDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentImporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxHtmlDocumentImporterOptions*>(ASource);
  if (!source)
    return;
  FDefaultAsyncImageLoading = source->DefaultAsyncImageLoading();
  SetAsyncImageLoading(source->AsyncImageLoading());
  SetExternalResourceTimeout(source->ExternalResourceTimeout());
  SetAutoDetectEncoding(source->AutoDetectEncoding());
  SetIgnoreMetaCharset(source->IgnoreMetaCharset());
  SetDefaultTableCellSpacing(source->DefaultTableCellSpacing());
  SetDefaultTableCellMargin(source->DefaultTableCellMargin());
  SetReplaceSpaceWithNonBreakingSpaceInsidePre(source->ReplaceSpaceWithNonBreakingSpaceInsidePre());
  SetIgnoreFloatProperty(source->IgnoreFloatProperty());
}

bool TdxHtmlDocumentImporterOptions::IsDefaultEncoding() const {
  return ActualEncoding() == TextEncoding::UTF8();
}

void TdxHtmlDocumentImporterOptions::DoReset() {
  TdxDocumentImporterOptions::DoReset();
  SetEncoding(CodePageUTF8);
  SetAsyncImageLoading(true);
  SetExternalResourceTimeout(5000);
  SetAutoDetectEncoding(true);
  SetIgnoreFloatProperty(false);
  SetIgnoreMetaCharset(false);
  SetReplaceSpaceWithNonBreakingSpaceInsidePre(false);
  SetDefaultTableCellSpacing(15);
  FDefaultTableCellMargin = 15;
}

TdxRichEditDocumentFormat TdxMhtDocumentImporterOptions::Format() const {
  RaiseNotImplemented();
}

TdxRichEditDocumentFormat TdxOpenDocumentImporterOptions::Format() const {
  RaiseNotImplemented();
}

// ---- TdxDocDocumentImporterOptions --------------------------------------------

void TdxDocDocumentImporterOptions::CopyFrom(const IInterface* ASource) {
  TdxDocumentImporterOptions::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxDocDocumentImporterOptions*>(ASource);
  if (!source)
    return;
  SetIgnoreDeletedText(source->IgnoreDeletedText());
  SetKeepBookmarksForRemovedRanges(source->KeepBookmarksForRemovedRanges());
  SetKeepPermissionsForRemovedRanges(source->KeepPermissionsForRemovedRanges());
}

void TdxDocDocumentImporterOptions::DoReset() {
  TdxDocumentImporterOptions::DoReset();
  FIgnoreDeletedText = true;
  FKeepBookmarksForRemovedRanges = true;
  FKeepPermissionsForRemovedRanges = true;
}

// ---- TdxRichEditDocumentImportOptions -----------------------------------------

TdxRichEditDocumentImportOptions::TdxRichEditDocumentImportOptions(ConstructKey AKey)
    : TdxRichEditNotificationOptions(AKey) {}
TdxRichEditDocumentImportOptions::~TdxRichEditDocumentImportOptions() = default;

TdxDocumentImporterOptions*
TdxRichEditDocumentImportOptions::GetOptions(TdxRichEditDocumentFormat AFormat) const {
  auto index = static_cast<std::size_t>(AFormat);
  return index < FOptionsTable.size() ? FOptionsTable[index] : nullptr;
}

void TdxRichEditDocumentImportOptions::SetDoc(const TdxDocDocumentImporterOptions* AValue) {
  FDoc->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetHtml(const TdxHtmlDocumentImporterOptions* AValue) {
  FHtml->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetMht(const TdxMhtDocumentImporterOptions* AValue) {
  FMht->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetOpenDocument(
    const TdxOpenDocumentImporterOptions* AValue) {
  FOpenDocument->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetOpenXml(const TdxOpenXmlDocumentImporterOptions* AValue) {
  FOpenXml->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetPlainText(
    const TdxPlainTextDocumentImporterOptions* AValue) {
  FPlainText->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetRtf(const TdxRtfDocumentImporterOptions* AValue) {
  FRtf->Assign(AValue);
}
void TdxRichEditDocumentImportOptions::SetWordML(const TdxWordMLDocumentImporterOptions* AValue) {
  FWordML->Assign(AValue);
}

void TdxRichEditDocumentImportOptions::CreateInnerOptions() {
  TdxRichEditNotificationOptions::CreateInnerOptions();
  FDoc = Construct<TdxDocDocumentImporterOptions>();
  FRtf = Construct<TdxRtfDocumentImporterOptions>();
  FPlainText = Construct<TdxPlainTextDocumentImporterOptions>();
  FHtml = Construct<TdxHtmlDocumentImporterOptions>();
  FMht = Construct<TdxMhtDocumentImporterOptions>();
  FOpenXml = Construct<TdxOpenXmlDocumentImporterOptions>();
  FOpenDocument = Construct<TdxOpenDocumentImporterOptions>();
  FWordML = Construct<TdxWordMLDocumentImporterOptions>();
  // Mht, OpenDocument and WordML have no format: they are never looked up.
  for (TdxDocumentImporterOptions* options : std::initializer_list<TdxDocumentImporterOptions*>{
           FDoc.get(), FRtf.get(), FPlainText.get(), FHtml.get(), FOpenXml.get()})
    FOptionsTable[static_cast<std::size_t>(options->Format())] = options;
}

void TdxRichEditDocumentImportOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  for (TdxDocumentImporterOptions* options : FOptionsTable)
    if (options)
      options->Reset();
  SetFallbackFormat(TdxRichEditDocumentFormat::PlainText);
}

} // namespace zendrel
