/*
 * Routes each piece of scanned RTF to a virtual core method and then records that the destination
 * received something. Keywords and control characters are looked up in the destination's own table
 * first and in a shared default table second. The handlers found there act on the importer, where
 * they can switch the code page or install another destination. The default tables are built once
 * and serve all destinations.
 */
#include "formats/rtf/RtfDestination.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/rtf/RtfFontTable.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfStringValueDestination.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

// Sets the current code page and, with ASetDefault, the document's default.
void SetCodePages(TdxRtfImporter& AImporter, int32_t ACodePage, bool ASetDefault) {
  // The range is tested before the cast, since 66788 would otherwise wrap to 1252 and pass as
  // supported. A page that fails the test leaves the document default alone but is still handed to
  // the importer below.
  if (ASetDefault && ACodePage > 0 && ACodePage <= 0xFFFF &&
      RtfCodePageSupported(static_cast<uint16_t>(ACodePage)))
    AImporter.DocumentProperties().SetDefaultCodePage(static_cast<uint16_t>(ACodePage));
  AImporter.SetCodePage(ACodePage);
}

TdxKeywordTranslatorTable CreateDefaultKeywordHT() {
  TdxKeywordTranslatorTable table;
  table.Add("bin", &TdxRtfImporter::BinKeywordHandler);
  table.Add("colortbl", [](TdxRtfImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxColorTableDestination>(AImporter));
  });
  table.Add("fonttbl", [](TdxRtfImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxFontTableDestination>(AImporter, false));
  });
  table.Add("protusertbl", [](TdxRtfImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxUserTableDestination>(AImporter));
  });
  // Unlike the three keywords after it, this one changes the current code page only and leaves the
  // document's default as it was.
  table.Add("ansi", [](TdxRtfImporter& AImporter, int32_t, bool) {
    AImporter.SetCodePage(TdxDocumentImporterOptions::DefaultAnsiEncoding().CodePage());
  });
  table.Add("mac",
            [](TdxRtfImporter& AImporter, int32_t, bool) { SetCodePages(AImporter, 10000, true); });
  table.Add("pc",
            [](TdxRtfImporter& AImporter, int32_t, bool) { SetCodePages(AImporter, 437, true); });
  table.Add("pca",
            [](TdxRtfImporter& AImporter, int32_t, bool) { SetCodePages(AImporter, 850, true); });
  // Without a number there is no page to select, so the keyword changes nothing.
  table.Add("ansicpg", [](TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (AHasParameter)
      SetCodePages(AImporter, AValue, true);
  });
  // The bare keyword and any non-zero number switch hyphenation on; only an explicit 0 switches it
  // off.
  table.Add("hyphauto", [](TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter) {
    AImporter.DocumentModel()->DocumentSettings()->SetHyphenateDocument(!AHasParameter ||
                                                                        AValue != 0);
  });
  return table;
}

TdxControlCharTranslatorTable CreateDefaultControlCharHT() {
  TdxControlCharTranslatorTable table;
  table.Add(u'\'', &TdxRtfImporter::HexCharHandler);
  table.Add(u'*', &TdxRtfImporter::OptionalGroupHandler);
  return table;
}

} // namespace

TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase(TdxRtfImporter& AImporter)
    : FImporter(AImporter), FPieceTable(AImporter.PieceTable()) {
  // Later changes to the formatting info go to the clone, so whoever still holds the previous
  // object keeps its values.
  TdxRtfInputPosition& position = AImporter.Position();
  position.SetRtfFormattingInfo(position.RtfFormattingInfo()->Clone());
}

TdxRichEditRtfDestinationBase::~TdxRichEditRtfDestinationBase() = default;

// As in the other entry points, the flag is set after the core has run, so a core can still see
// from NonEmpty whether this is the first content. It stays unset if the core throws on that first
// content.
void TdxRichEditRtfDestinationBase::ProcessBinChar(Char ACh) {
  ProcessBinCharCore(ACh);
  FNonEmpty = true;
}

void TdxRichEditRtfDestinationBase::ProcessChar(Char ACh) {
  ProcessCharCore(ACh);
  FNonEmpty = true;
}

void TdxRichEditRtfDestinationBase::ProcessEntryEnd() {
  ProcessEntryEndCore();
  FNonEmpty = true;
}

void TdxRichEditRtfDestinationBase::ProcessControlChar(Char ACh) {
  ProcessControlCharCore(ACh);
  FNonEmpty = true;
}

// Marks the destination non-empty for an unknown keyword too; the result only tells the caller
// whether a handler was found.
bool TdxRichEditRtfDestinationBase::ProcessKeyword(std::string_view AKeyword, int32_t AValue,
                                                   bool AHasParameter) {
  const bool result = ProcessKeywordCore(AKeyword, AValue, AHasParameter);
  FNonEmpty = true;
  return result;
}

void TdxRichEditRtfDestinationBase::ProcessText(const String& AText) {
  ProcessTextCore(AText);
  FNonEmpty = true;
}

// Even an empty nested group makes the outer destination non-empty.
void TdxRichEditRtfDestinationBase::BeforeNestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  BeforeNestedGroupFinishedCore(ANestedDestination);
  FNonEmpty = true;
}

void TdxRichEditRtfDestinationBase::NestedGroupFinished(TdxRichEditRtfDestinationBase&) {}

// A character found in neither table is dropped silently, as there is no result to report it.
void TdxRichEditRtfDestinationBase::ProcessControlCharCore(Char ACh) {
  TdxTranslateControlCharEvent handler = nullptr;
  if (const TdxControlCharTranslatorTable* own = GetControlCharHT())
    handler = own->Find(ACh);
  if (!handler)
    handler = DefaultControlCharHT().Find(ACh);
  if (handler)
    handler(FImporter, ACh);
}

bool TdxRichEditRtfDestinationBase::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                       bool AHasParameter) {
  TdxTranslateKeywordEvent handler = nullptr;
  if (const TdxKeywordTranslatorTable* own = GetKeywordHT())
    handler = own->Find(AKeyword);
  // The default is consulted only after a miss, so a destination can override a default keyword by
  // listing it in its own table.
  if (!handler)
    handler = DefaultKeywordHT().Find(AKeyword);
  if (!handler)
    return false;
  handler(FImporter, AValue, AHasParameter);
  return true;
}

// The local static is built on the first call, and its initialization is thread-safe by the
// language rules.
const TdxKeywordTranslatorTable& TdxRichEditRtfDestinationBase::DefaultKeywordHT() {
  static const TdxKeywordTranslatorTable table = CreateDefaultKeywordHT();
  return table;
}

const TdxControlCharTranslatorTable& TdxRichEditRtfDestinationBase::DefaultControlCharHT() {
  static const TdxControlCharTranslatorTable table = CreateDefaultControlCharHT();
  return table;
}

} // namespace zendrel
