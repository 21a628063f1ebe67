// How each document format is read: one importer-options class per format,
// and the aggregate a document model keeps with one object per format.
// Readers take a fresh object of their format and fill it from the
// aggregate's with CopyFrom before reading.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/DocumentFormat.h"
#include "engine/options/BehaviorOptions.h" // TdxLineBreakSubstitute
#include "engine/options/ImporterOptions.h"
#include "engine/options/LineBreakSubstitute.h"
#include "engine/options/NotificationOptions.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class TdxUpdateFieldOptions;

class TdxDocumentImporterOptions : public TdxRichEditNotificationOptions,
                                   public IdxImporterOptions {
public:
  explicit TdxDocumentImporterOptions(ConstructKey AKey);
  ~TdxDocumentImporterOptions() override;

  // Copies what CopyFrom takes in one notification; a null source resets.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  virtual TextEncoding ActualEncoding() const { return FActualEncoding; }
  virtual void SetActualEncoding(const TextEncoding& AValue);
  String SourceUri() const override { return FSourceUri; }
  void SetSourceUri(const String& AValue) override { FSourceUri = AValue; }
  // Copies from importer options whose class derives from this object's;
  // anything else (exporter options included) is ignored. SourceUri is
  // never copied.
  void CopyFrom(const IInterface* ASource) override;
  virtual TdxRichEditDocumentFormat Format() const = 0;
  virtual bool IsDefaultEncoding() const { return false; }

  TdxLineBreakSubstitute LineBreakSubstitute() const { return FLineBreakSubstitute; }
  void SetLineBreakSubstitute(TdxLineBreakSubstitute AValue) { FLineBreakSubstitute = AValue; }
  TdxUpdateFieldOptions* UpdateField() const { return FUpdateField.get(); }
  // Hands the value to the owned object's Assign.
  void SetUpdateField(const TdxUpdateFieldOptions* AValue);

  // The 8-bit encoding readers start from: the code page paired with the
  // user's locale, Windows-1252 for a locale without one.
  static TextEncoding DefaultAnsiEncoding();
  // The rule above, for a given locale name ("ru_RU", "de-DE").
  static TextEncoding AnsiEncodingFor(std::string_view ALocaleName);

protected:
  void CreateInnerOptions() override;
  void SubscribeInnerOptions() override;
  void DoReset() override;

private:
  TextEncoding FActualEncoding;
  String FSourceUri;
  TdxLineBreakSubstitute FLineBreakSubstitute = TdxLineBreakSubstitute::None;
  std::unique_ptr<TdxUpdateFieldOptions> FUpdateField;
};

class TdxRtfDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  // RTF documents name their own encodings: the value set here is ignored.
  void SetActualEncoding(const TextEncoding& AValue) override;
  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Rtf; }

  bool CopySingleCellAsText() const { return FCopySingleCellAsText; }
  void SetCopySingleCellAsText(bool AValue) { FCopySingleCellAsText = AValue; }
  bool IgnoreDeletedText() const { return FIgnoreDeletedText; }
  void SetIgnoreDeletedText(bool AValue) {
    SetOption(FIgnoreDeletedText, AValue, TdxRichEditOptionsAction::IgnoreDeletedText);
  }
  bool PasteFromIE() const { return FPasteFromIe; }
  void SetPasteFromIE(bool AValue) { FPasteFromIe = AValue; }
  bool SuppressLastParagraphDelete() const { return FSuppressLastParagraphDelete; }
  void SetSuppressLastParagraphDelete(bool AValue) { FSuppressLastParagraphDelete = AValue; }

protected:
  void DoReset() override;

private:
  bool FCopySingleCellAsText = false;
  bool FIgnoreDeletedText = false;
  bool FPasteFromIe = false;
  bool FSuppressLastParagraphDelete = false;
};

class TdxPlainTextDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::PlainText; }
  bool IsDefaultEncoding() const override;

  bool AutoDetectEncoding() const { return FAutoDetectEncoding; }
  void SetAutoDetectEncoding(bool AValue) {
    SetOption(FAutoDetectEncoding, AValue, TdxRichEditOptionsAction::AutoDetectEncoding);
  }
  // 0 stands for the platform's default encoding, any other value for the
  // encoding of that code page.
  uint16_t Encoding() const;
  void SetEncoding(uint16_t AValue);

protected:
  void DoReset() override;

private:
  bool FAutoDetectEncoding = true;
};

class TdxXmlBasedDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  void CopyFrom(const IInterface* ASource) override;

  bool IgnoreParseErrors() const { return FIgnoreParseErrors; }
  void SetIgnoreParseErrors(bool AValue) {
    SetOption(FIgnoreParseErrors, AValue, TdxRichEditOptionsAction::IgnoreParseErrors);
  }

protected:
  void DoReset() override;

private:
  bool FIgnoreParseErrors = false;
};

class TdxOpenXmlDocumentImporterOptions : public TdxXmlBasedDocumentImporterOptions {
public:
  using TdxXmlBasedDocumentImporterOptions::TdxXmlBasedDocumentImporterOptions;

  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::OpenXml; }

  bool IgnoreDeletedText() const { return FIgnoreDeletedText; }
  void SetIgnoreDeletedText(bool AValue) {
    SetOption(FIgnoreDeletedText, AValue, TdxRichEditOptionsAction::IgnoreDeletedText);
  }
  bool IgnoreInsertedText() const { return FIgnoreInsertedText; }
  void SetIgnoreInsertedText(bool AValue) {
    SetOption(FIgnoreInsertedText, AValue, TdxRichEditOptionsAction::IgnoreInsertedText);
  }

protected:
  void DoReset() override;

private:
  bool FIgnoreDeletedText = true;
  bool FIgnoreInsertedText = true;
};

// A format without a reader of its own: Format raises "Not implemented".
class TdxWordMLDocumentImporterOptions : public TdxXmlBasedDocumentImporterOptions {
public:
  using TdxXmlBasedDocumentImporterOptions::TdxXmlBasedDocumentImporterOptions;

  TdxRichEditDocumentFormat Format() const override;

protected:
  void DoReset() override;
};

class TdxHtmlDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Html; }
  bool IsDefaultEncoding() const override;

  // Pictures named by a URI load on a background task.
  bool AsyncImageLoading() const { return FAsyncImageLoading; }
  void SetAsyncImageLoading(bool AValue) {
    SetOption(FAsyncImageLoading, AValue, TdxRichEditOptionsAction::AsyncImageLoading);
  }
  bool AutoDetectEncoding() const { return FAutoDetectEncoding; }
  void SetAutoDetectEncoding(bool AValue) {
    SetOption(FAutoDetectEncoding, AValue, TdxRichEditOptionsAction::AutoDetectEncoding);
  }
  // Kept by Reset.
  bool DefaultAsyncImageLoading() const { return FDefaultAsyncImageLoading; }
  void SetDefaultAsyncImageLoading(bool AValue) { FDefaultAsyncImageLoading = AValue; }
  // Twips; applied to tables only when greater than 0.
  int32_t DefaultTableCellMargin() const { return FDefaultTableCellMargin; }
  void SetDefaultTableCellMargin(int32_t AValue) {
    SetOption(FDefaultTableCellMargin, AValue, TdxRichEditOptionsAction::DefaultTableCellMargin);
  }
  int32_t DefaultTableCellSpacing() const { return FDefaultTableCellSpacing; }
  void SetDefaultTableCellSpacing(int32_t AValue) {
    SetOption(FDefaultTableCellSpacing, AValue, TdxRichEditOptionsAction::DefaultTableCellSpacing);
  }
  // The code page of the actual encoding; setting it selects that encoding.
  uint16_t Encoding() const { return ActualEncoding().CodePage(); }
  void SetEncoding(uint16_t AValue) { SetActualEncoding(TextEncoding::GetEncoding(AValue)); }
  // The time-out for loading pictures named by a URI.
  uint32_t ExternalResourceTimeout() const { return FExternalResourceTimeout; }
  void SetExternalResourceTimeout(uint32_t AValue) {
    SetOption(FExternalResourceTimeout, AValue, TdxRichEditOptionsAction::ExternalResourceTimeout);
  }
  bool IgnoreFloatProperty() const { return FIgnoreFloatProperty; }
  void SetIgnoreFloatProperty(bool AValue) {
    SetOption(FIgnoreFloatProperty, AValue, TdxRichEditOptionsAction::IgnoreFloatProperty);
  }
  bool IgnoreMetaCharset() const { return FIgnoreMetaCharset; }
  void SetIgnoreMetaCharset(bool AValue) {
    SetOption(FIgnoreMetaCharset, AValue, TdxRichEditOptionsAction::IgnoreMetaCharset);
  }
  bool ReplaceSpaceWithNonBreakingSpaceInsidePre() const {
    return FReplaceSpaceWithNonBreakingSpaceInsidePre;
  }
  void SetReplaceSpaceWithNonBreakingSpaceInsidePre(bool AValue) {
    SetOption(FReplaceSpaceWithNonBreakingSpaceInsidePre, AValue,
              TdxRichEditOptionsAction::ReplaceSpaceWithNonBreakingSpaceInsidePre);
  }

protected:
  void DoReset() override;

private:
  bool FAsyncImageLoading = true;
  bool FAutoDetectEncoding = true;
  bool FDefaultAsyncImageLoading = false;
  int32_t FDefaultTableCellMargin = 15;
  int32_t FDefaultTableCellSpacing = 15;
  bool FIgnoreFloatProperty = false;
  bool FIgnoreMetaCharset = false;
  uint32_t FExternalResourceTimeout = 5000;
  bool FReplaceSpaceWithNonBreakingSpaceInsidePre = false;
};

// A format without a reader of its own: Format raises "Not implemented".
class TdxMhtDocumentImporterOptions : public TdxHtmlDocumentImporterOptions {
public:
  using TdxHtmlDocumentImporterOptions::TdxHtmlDocumentImporterOptions;

  TdxRichEditDocumentFormat Format() const override;
};

// A format without a reader of its own: Format raises "Not implemented".
class TdxOpenDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  TdxRichEditDocumentFormat Format() const override;
};

class TdxDocDocumentImporterOptions : public TdxDocumentImporterOptions {
public:
  using TdxDocumentImporterOptions::TdxDocumentImporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Doc; }

  bool IgnoreDeletedText() const { return FIgnoreDeletedText; }
  void SetIgnoreDeletedText(bool AValue) {
    SetOption(FIgnoreDeletedText, AValue, TdxRichEditOptionsAction::IgnoreDeletedText);
  }
  bool KeepBookmarksForRemovedRanges() const { return FKeepBookmarksForRemovedRanges; }
  void SetKeepBookmarksForRemovedRanges(bool AValue) {
    SetOption(FKeepBookmarksForRemovedRanges, AValue,
              TdxRichEditOptionsAction::KeepBookmarksForRemovedRanges);
  }
  bool KeepPermissionsForRemovedRanges() const { return FKeepPermissionsForRemovedRanges; }
  void SetKeepPermissionsForRemovedRanges(bool AValue) {
    SetOption(FKeepPermissionsForRemovedRanges, AValue,
              TdxRichEditOptionsAction::KeepPermissionsForRemovedRanges);
  }

protected:
  void DoReset() override;

private:
  bool FIgnoreDeletedText = true;
  bool FKeepBookmarksForRemovedRanges = true;
  bool FKeepPermissionsForRemovedRanges = true;
};

// The importer options of a document model, one object per format. Changes
// inside a format's object are reported by that object alone.
class TdxRichEditDocumentImportOptions : public TdxRichEditNotificationOptions {
public:
  explicit TdxRichEditDocumentImportOptions(ConstructKey AKey);
  ~TdxRichEditDocumentImportOptions() override;

  // The options of a format, or null for Undefined and for a format without
  // a reader (and for any value outside the enumeration).
  virtual TdxDocumentImporterOptions* GetOptions(TdxRichEditDocumentFormat AFormat) const;

  // The setters copy the value into the owned object with its Assign.
  TdxDocDocumentImporterOptions* Doc() const { return FDoc.get(); }
  void SetDoc(const TdxDocDocumentImporterOptions* AValue);
  TdxHtmlDocumentImporterOptions* Html() const { return FHtml.get(); }
  void SetHtml(const TdxHtmlDocumentImporterOptions* AValue);
  TdxMhtDocumentImporterOptions* Mht() const { return FMht.get(); }
  void SetMht(const TdxMhtDocumentImporterOptions* AValue);
  TdxOpenDocumentImporterOptions* OpenDocument() const { return FOpenDocument.get(); }
  void SetOpenDocument(const TdxOpenDocumentImporterOptions* AValue);
  TdxOpenXmlDocumentImporterOptions* OpenXml() const { return FOpenXml.get(); }
  void SetOpenXml(const TdxOpenXmlDocumentImporterOptions* AValue);
  TdxPlainTextDocumentImporterOptions* PlainText() const { return FPlainText.get(); }
  void SetPlainText(const TdxPlainTextDocumentImporterOptions* AValue);
  TdxRtfDocumentImporterOptions* Rtf() const { return FRtf.get(); }
  void SetRtf(const TdxRtfDocumentImporterOptions* AValue);
  TdxWordMLDocumentImporterOptions* WordML() const { return FWordML.get(); }
  void SetWordML(const TdxWordMLDocumentImporterOptions* AValue);

  TdxRichEditDocumentFormat FallbackFormat() const { return FFallbackFormat; }
  void SetFallbackFormat(TdxRichEditDocumentFormat AValue) {
    SetOption(FFallbackFormat, AValue, TdxRichEditOptionsAction::FallbackFormat);
  }

protected:
  void CreateInnerOptions() override;
  void DoReset() override;

private:
  std::unique_ptr<TdxRtfDocumentImporterOptions> FRtf;
  std::unique_ptr<TdxPlainTextDocumentImporterOptions> FPlainText;
  std::unique_ptr<TdxHtmlDocumentImporterOptions> FHtml;
  std::unique_ptr<TdxDocDocumentImporterOptions> FDoc;
  std::unique_ptr<TdxMhtDocumentImporterOptions> FMht;
  std::unique_ptr<TdxOpenXmlDocumentImporterOptions> FOpenXml;
  std::unique_ptr<TdxOpenDocumentImporterOptions> FOpenDocument;
  std::unique_ptr<TdxWordMLDocumentImporterOptions> FWordML;
  TdxRichEditDocumentFormat FFallbackFormat = TdxRichEditDocumentFormat::PlainText;
  // Indexed by format, Undefined to Doc; not owning.
  std::array<TdxDocumentImporterOptions*, 6> FOptionsTable{};
};

} // namespace zendrel
