// How each document format is written: one exporter-options class per format,
// and the aggregate a document model keeps with one object per format.
// Writers take a fresh object of their format and fill it from the
// aggregate's with CopyFrom before writing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/options/ExporterOptions.h"
#include "engine/options/NotificationOptions.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// Whether the paragraph mark that ends the document is written.
enum class TdxExportFinalParagraphMark : uint8_t { Always, Never, SelectedOnly };
enum class TdxRtfNumberingListExportFormat : uint8_t { PlainTextFormat, RtfFormat };
// How the background colour of a run is written to RTF.
enum class TdxRtfRunBackColorExportMode : uint8_t { Chcbpat, Highlight, Both };
// Where HTML output puts its style sheet: a style element, a linked file or
// inline style attributes.
enum class TdxCssPropertiesExportType : uint8_t { Style, Link, Inline };
enum class TdxExportImageSize : uint8_t { Auto, Always };
enum class TdxExportRootTag : uint8_t { Html, Body };
enum class TdxHtmlFontUnit : uint8_t { Point, Pixel };
enum class TdxHtmlNumberingListExportFormat : uint8_t { PlainTextFormat, HtmlFormat };
enum class TdxUriExportType : uint8_t { Relative, Absolute };

class TdxDocumentExporterOptions : public TdxRichEditNotificationOptions,
                                   public IdxExporterOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Copies from any object that offers IdxExporterOptions, in one
  // notification. A null source changes nothing (there is no reset here).
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TextEncoding ActualEncoding() const override { return FActualEncoding; }
  void SetActualEncoding(const TextEncoding& AValue) override;
  String TargetUri() const override { return FTargetUri; }
  void SetTargetUri(const String& AValue) override { FTargetUri = AValue; }
  // Takes the actual encoding from any IdxExporterOptions source; each class
  // adds its own settings when the source derives from it. TargetUri is
  // never copied.
  void CopyFrom(const IInterface* ASource) override;
  virtual TdxRichEditDocumentFormat Format() const = 0;
  virtual bool IsDefaultEncoding() const { return false; }

protected:
  // Stored without a report.
  void DoReset() override;
  // What DoReset stores: the platform's default encoding.
  virtual TextEncoding DefaultActualEncoding() const { return TextEncoding::Default(); }

private:
  TextEncoding FActualEncoding;
  String FTargetUri;
};

// Compatibility switches of the RTF writer. Copied by CopyFrom only; Assign
// is the base one (a null source resets, anything else copies nothing).
class TdxRtfDocumentExporterCompatibilityOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void CopyFrom(const TdxRtfDocumentExporterCompatibilityOptions* ASource);

  TdxRtfRunBackColorExportMode BackColorExportMode() const { return FBackColorExportMode; }
  void SetBackColorExportMode(TdxRtfRunBackColorExportMode AValue) {
    SetOption(FBackColorExportMode, AValue, TdxRichEditOptionsAction::BackColorExportMode);
  }
  bool DuplicateObjectAsMetafile() const { return FDuplicateObjectAsMetafile; }
  void SetDuplicateObjectAsMetafile(bool AValue) {
    SetOption(FDuplicateObjectAsMetafile, AValue,
              TdxRichEditOptionsAction::DuplicateObjectAsMetafile);
  }
  // Whether the text of each run is written with kerning switched on. No
  // action names it: a plain store.
  bool Kerning() const { return FKerning; }
  void SetKerning(bool AValue) { FKerning = AValue; }

protected:
  void DoReset() override;

private:
  TdxRtfRunBackColorExportMode FBackColorExportMode = TdxRtfRunBackColorExportMode::Chcbpat;
  bool FDuplicateObjectAsMetafile = false;
  bool FKerning = false;
};

// Compatibility switches of the .doc writer.
class TdxDocDocumentExporterCompatibilityOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void CopyFrom(const TdxDocDocumentExporterCompatibilityOptions* ASource);

  bool AllowNonLinkedListDefinitions() const { return FAllowNonLinkedListDefinitions; }
  void SetAllowNonLinkedListDefinitions(bool AValue) {
    SetOption(FAllowNonLinkedListDefinitions, AValue,
              TdxRichEditOptionsAction::AllowNonLinkedListDefinitions);
  }

protected:
  void DoReset() override;
  virtual void ResetAllowNonLinkedListDefinitions();

private:
  bool FAllowNonLinkedListDefinitions = false;
};

// The compatibility object is not subscribed: its changes are reported by it
// alone.
class TdxRtfDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Rtf; }

  bool WrapContentInGroup() const { return FWrapContentInGroup; }
  void SetWrapContentInGroup(bool AValue) {
    SetOption(FWrapContentInGroup, AValue, TdxRichEditOptionsAction::WrapContentInGroup);
  }
  TdxRtfDocumentExporterCompatibilityOptions* Compatibility() const { return FCompatibility.get(); }
  // Copies the value with the compatibility object's CopyFrom.
  void SetCompatibility(const TdxRtfDocumentExporterCompatibilityOptions* AValue);
  TdxExportFinalParagraphMark ExportFinalParagraphMark() const { return FExportFinalParagraphMark; }
  void SetExportFinalParagraphMark(TdxExportFinalParagraphMark AValue) {
    SetOption(FExportFinalParagraphMark, AValue,
              TdxRichEditOptionsAction::ExportFinalParagraphMark);
  }
  TdxRtfNumberingListExportFormat ListExportFormat() const { return FListExportFormat; }
  void SetListExportFormat(TdxRtfNumberingListExportFormat AValue) {
    SetOption(FListExportFormat, AValue, TdxRichEditOptionsAction::ListExportFormat);
  }

protected:
  void CreateInnerOptions() override;
  void DoReset() override;
  // RTF is bytes of an ANSI code page, never UTF-8: the system's one.
  TextEncoding DefaultActualEncoding() const override;

private:
  bool FWrapContentInGroup = false;
  std::unique_ptr<TdxRtfDocumentExporterCompatibilityOptions> FCompatibility;
  TdxExportFinalParagraphMark FExportFinalParagraphMark = TdxExportFinalParagraphMark::Always;
  TdxRtfNumberingListExportFormat FListExportFormat = TdxRtfNumberingListExportFormat::RtfFormat;
};

class TdxPlainTextDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::PlainText; }
  bool IsDefaultEncoding() const override;

  bool ExportBulletsAndNumbering() const { return FExportBulletsAndNumbering; }
  void SetExportBulletsAndNumbering(bool AValue) {
    SetOption(FExportBulletsAndNumbering, AValue,
              TdxRichEditOptionsAction::ExportBulletsAndNumbering);
  }
  TdxExportFinalParagraphMark ExportFinalParagraphMark() const { return FExportFinalParagraphMark; }
  void SetExportFinalParagraphMark(TdxExportFinalParagraphMark AValue) {
    SetOption(FExportFinalParagraphMark, AValue,
              TdxRichEditOptionsAction::ExportFinalParagraphMark);
  }
  bool ExportHiddenText() const { return FExportHiddenText; }
  void SetExportHiddenText(bool AValue) {
    SetOption(FExportHiddenText, AValue, TdxRichEditOptionsAction::ExportHiddenText);
  }
  const String& FieldCodeStartMarker() const { return FFieldCodeStartMarker; }
  void SetFieldCodeStartMarker(const String& AValue) {
    SetOption(FFieldCodeStartMarker, AValue, TdxRichEditOptionsAction::FieldCodeStartMarker);
  }
  const String& FieldCodeEndMarker() const { return FFieldCodeEndMarker; }
  void SetFieldCodeEndMarker(const String& AValue) {
    SetOption(FFieldCodeEndMarker, AValue, TdxRichEditOptionsAction::FieldCodeEndMarker);
  }
  const String& FieldResultEndMarker() const { return FFieldResultEndMarker; }
  void SetFieldResultEndMarker(const String& AValue) {
    SetOption(FFieldResultEndMarker, AValue, TdxRichEditOptionsAction::FieldResultEndMarker);
  }
  const String& FootNoteNumberStringFormat() const { return FFootNoteNumberStringFormat; }
  void SetFootNoteNumberStringFormat(const String& AValue) {
    SetOption(FFootNoteNumberStringFormat, AValue,
              TdxRichEditOptionsAction::FootNoteNumberStringFormat);
  }
  const String& EndNoteNumberStringFormat() const { return FEndNoteNumberStringFormat; }
  void SetEndNoteNumberStringFormat(const String& AValue) {
    SetOption(FEndNoteNumberStringFormat, AValue,
              TdxRichEditOptionsAction::EndNoteNumberStringFormat);
  }
  const String& FootNoteSeparator() const { return FFootNoteSeparator; }
  void SetFootNoteSeparator(const String& AValue) {
    SetOption(FFootNoteSeparator, AValue, TdxRichEditOptionsAction::FootNoteSeparator);
  }
  const String& EndNoteSeparator() const { return FEndNoteSeparator; }
  void SetEndNoteSeparator(const String& AValue) { FEndNoteSeparator = AValue; }
  bool WriteEncodingPreamble() const { return FWriteEncodingPreamble; }
  void SetWriteEncodingPreamble(bool AValue) { FWriteEncodingPreamble = AValue; }
  // 0 stands for the platform's default encoding, any other value for the
  // encoding of that code page.
  uint16_t Encoding() const;
  void SetEncoding(uint16_t AValue);

  // The format, or "[%0:s]" when it is empty.
  String ActualFootNoteNumberStringFormat() const;
  String ActualEndNoteNumberStringFormat() const;
  // The separator, or a line of 60 hyphen-minus characters when it is empty.
  String ActualFootNoteSeparator() const;
  String ActualEndNoteSeparator() const;

protected:
  void DoReset() override;

private:
  bool FExportBulletsAndNumbering = true;
  TdxExportFinalParagraphMark FExportFinalParagraphMark = TdxExportFinalParagraphMark::Never;
  bool FExportHiddenText = false;
  String FFieldCodeStartMarker;
  String FFieldCodeEndMarker;
  String FFieldResultEndMarker;
  String FFootNoteNumberStringFormat;
  String FEndNoteNumberStringFormat;
  String FFootNoteSeparator;
  String FEndNoteSeparator;
  bool FWriteEncodingPreamble = true;
};

class TdxHtmlDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Html; }
  bool IsDefaultEncoding() const override;

  TdxCssPropertiesExportType CssPropertiesExportType() const { return FCssPropertiesExportType; }
  void SetCssPropertiesExportType(TdxCssPropertiesExportType AValue) {
    SetOption(FCssPropertiesExportType, AValue, TdxRichEditOptionsAction::CssPropertiesExportType);
  }
  bool DefaultCharacterPropertiesExportToCss() const {
    return FDefaultCharacterPropertiesExportToCss;
  }
  void SetDefaultCharacterPropertiesExportToCss(bool AValue) {
    SetOption(FDefaultCharacterPropertiesExportToCss, AValue,
              TdxRichEditOptionsAction::DefaultCharacterPropertiesExportToCss);
  }
  // No action names this switch; it reports EmbedImages, the option that
  // decides how converted images leave the writer.
  bool DisposeConvertedImagesImmediately() const { return FDisposeConvertedImagesImmediately; }
  void SetDisposeConvertedImagesImmediately(bool AValue) {
    SetOption(FDisposeConvertedImagesImmediately, AValue, TdxRichEditOptionsAction::EmbedImages);
  }
  bool EmbedImages() const { return FEmbedImages; }
  void SetEmbedImages(bool AValue) {
    SetOption(FEmbedImages, AValue, TdxRichEditOptionsAction::EmbedImages);
  }
  // Kept by Reset.
  const String& EndNoteNamePrefix() const { return FEndNoteNamePrefix; }
  void SetEndNoteNamePrefix(const String& AValue) {
    SetOption(FEndNoteNamePrefix, AValue, TdxRichEditOptionsAction::EndNoteNamePrefix);
  }
  const String& EndNoteNumberStringFormat() const { return FEndNoteNumberStringFormat; }
  void SetEndNoteNumberStringFormat(const String& AValue) {
    SetOption(FEndNoteNumberStringFormat, AValue,
              TdxRichEditOptionsAction::EndNoteNumberStringFormat);
  }
  TdxExportImageSize ExportImageSize() const { return FExportImageSize; }
  void SetExportImageSize(TdxExportImageSize AValue) {
    SetOption(FExportImageSize, AValue, TdxRichEditOptionsAction::ExportImageSize);
  }
  TdxExportRootTag ExportRootTag() const { return FExportRootTag; }
  void SetExportRootTag(TdxExportRootTag AValue) {
    SetOption(FExportRootTag, AValue, TdxRichEditOptionsAction::ExportRootTag);
  }
  TdxHtmlFontUnit FontUnit() const { return FFontUnit; }
  void SetFontUnit(TdxHtmlFontUnit AValue) {
    SetOption(FFontUnit, AValue, TdxRichEditOptionsAction::FontUnit);
  }
  // Kept by Reset.
  const String& FootNoteNamePrefix() const { return FFootNoteNamePrefix; }
  void SetFootNoteNamePrefix(const String& AValue) {
    SetOption(FFootNoteNamePrefix, AValue, TdxRichEditOptionsAction::FootNoteNamePrefix);
  }
  const String& FootNoteNumberStringFormat() const { return FFootNoteNumberStringFormat; }
  void SetFootNoteNumberStringFormat(const String& AValue) {
    SetOption(FFootNoteNumberStringFormat, AValue,
              TdxRichEditOptionsAction::FootNoteNumberStringFormat);
  }
  TdxHtmlNumberingListExportFormat HtmlNumberingListExportFormat() const {
    return FHtmlNumberingListExportFormat;
  }
  void SetHtmlNumberingListExportFormat(TdxHtmlNumberingListExportFormat AValue) {
    SetOption(FHtmlNumberingListExportFormat, AValue,
              TdxRichEditOptionsAction::HtmlNumberingListExportFormat);
  }
  bool IgnoreParagraphOutlineLevel() const { return FIgnoreParagraphOutlineLevel; }
  void SetIgnoreParagraphOutlineLevel(bool AValue) {
    SetOption(FIgnoreParagraphOutlineLevel, AValue,
              TdxRichEditOptionsAction::IgnoreParagraphOutlineLevel);
  }
  bool KeepExternalImageSize() const { return FKeepExternalImageSize; }
  void SetKeepExternalImageSize(bool AValue) {
    SetOption(FKeepExternalImageSize, AValue, TdxRichEditOptionsAction::KeepExternalImageSize);
  }
  // Dots per inch.
  int32_t OverrideImageResolution() const { return FOverrideImageResolution; }
  void SetOverrideImageResolution(int32_t AValue) {
    SetOption(FOverrideImageResolution, AValue, TdxRichEditOptionsAction::OverrideImageResolution);
  }
  bool ScaleEmbeddedImages() const { return FScaleEmbeddedImages; }
  void SetScaleEmbeddedImages(bool AValue) { FScaleEmbeddedImages = AValue; }
  const String& TabMarker() const { return FTabMarker; }
  void SetTabMarker(const String& AValue) {
    SetOption(FTabMarker, AValue, TdxRichEditOptionsAction::TabMarker);
  }
  bool UnderlineTocHyperlinks() const { return FUnderlineTocHyperlinks; }
  void SetUnderlineTocHyperlinks(bool AValue) {
    SetOption(FUnderlineTocHyperlinks, AValue, TdxRichEditOptionsAction::UnderlineTocHyperlinks);
  }
  TdxUriExportType UriExportType() const { return FUriExportType; }
  void SetUriExportType(TdxUriExportType AValue) {
    SetOption(FUriExportType, AValue, TdxRichEditOptionsAction::UriExportType);
  }
  bool UseHtml5() const { return FUseHtml5; }
  void SetUseHtml5(bool AValue) {
    SetOption(FUseHtml5, AValue, TdxRichEditOptionsAction::UseHtml5);
  }
  // The code page of the actual encoding; setting it selects that encoding.
  uint16_t Encoding() const { return ActualEncoding().CodePage(); }
  void SetEncoding(uint16_t AValue) { SetActualEncoding(TextEncoding::GetEncoding(AValue)); }

  // The value, or the default when it is empty: "[%0:s]" for the formats,
  // "_ftn" and "_endn" for the prefixes.
  String ActualFootNoteNumberStringFormat() const;
  String ActualEndNoteNumberStringFormat() const;
  String ActualFootNoteNamePrefix() const;
  String ActualEndNoteNamePrefix() const;

protected:
  void DoReset() override;

private:
  TdxCssPropertiesExportType FCssPropertiesExportType = TdxCssPropertiesExportType::Style;
  bool FDefaultCharacterPropertiesExportToCss = true;
  bool FDisposeConvertedImagesImmediately = true;
  bool FEmbedImages = false;
  String FEndNoteNamePrefix;
  String FEndNoteNumberStringFormat;
  TdxExportImageSize FExportImageSize = TdxExportImageSize::Auto;
  TdxExportRootTag FExportRootTag = TdxExportRootTag::Html;
  TdxHtmlFontUnit FFontUnit = TdxHtmlFontUnit::Point;
  String FFootNoteNamePrefix;
  String FFootNoteNumberStringFormat;
  TdxHtmlNumberingListExportFormat FHtmlNumberingListExportFormat =
      TdxHtmlNumberingListExportFormat::HtmlFormat;
  bool FIgnoreParagraphOutlineLevel = false;
  bool FKeepExternalImageSize = false;
  int32_t FOverrideImageResolution = 96;
  bool FScaleEmbeddedImages = false;
  String FTabMarker = u"\t";
  bool FUnderlineTocHyperlinks = true;
  TdxUriExportType FUriExportType = TdxUriExportType::Relative;
  bool FUseHtml5 = false;
};

// A format without a writer of its own: Format raises "Not implemented".
class TdxMhtDocumentExporterOptions : public TdxHtmlDocumentExporterOptions {
public:
  using TdxHtmlDocumentExporterOptions::TdxHtmlDocumentExporterOptions;

  TdxRichEditDocumentFormat Format() const override;
};

class TdxOpenXmlDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::OpenXml; }

  bool AlternateImageFolder() const { return FAlternateImageFolder; }
  void SetAlternateImageFolder(bool AValue) {
    SetOption(FAlternateImageFolder, AValue, TdxRichEditOptionsAction::AlternateImageFolder);
  }
  bool LimitBookmarkNameTo40Chars() const { return FLimitBookmarkNameTo40Chars; }
  void SetLimitBookmarkNameTo40Chars(bool AValue) {
    SetOption(FLimitBookmarkNameTo40Chars, AValue,
              TdxRichEditOptionsAction::LimitBookmarkNameTo40Chars);
  }
  bool LimitStyleNameTo253Chars() const { return FLimitStyleNameTo253Chars; }
  void SetLimitStyleNameTo253Chars(bool AValue) {
    SetOption(FLimitStyleNameTo253Chars, AValue,
              TdxRichEditOptionsAction::LimitStyleNameTo253Chars);
  }
  bool LimitFontNameTo31Chars() const { return FLimitFontNameTo31Chars; }
  void SetLimitFontNameTo31Chars(bool AValue) {
    SetOption(FLimitFontNameTo31Chars, AValue, TdxRichEditOptionsAction::LimitFontNameTo31Chars);
  }
  bool AllowAlternateStyleNames() const { return FAllowAlternateStyleNames; }
  void SetAllowAlternateStyleNames(bool AValue) {
    SetOption(FAllowAlternateStyleNames, AValue,
              TdxRichEditOptionsAction::AllowAlternateStyleNames);
  }

protected:
  void DoReset() override;

private:
  bool FAlternateImageFolder = false;
  bool FLimitBookmarkNameTo40Chars = true;
  bool FLimitStyleNameTo253Chars = true;
  bool FLimitFontNameTo31Chars = true;
  bool FAllowAlternateStyleNames = true;
};

// A format without a writer of its own: Format raises "Not implemented".
class TdxOpenDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  TdxRichEditDocumentFormat Format() const override;
};

// A format without a writer of its own: Format raises "Not implemented".
class TdxWordMLDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  TdxRichEditDocumentFormat Format() const override;
};

// The compatibility object is not subscribed: its changes are reported by it
// alone.
class TdxDocDocumentExporterOptions : public TdxDocumentExporterOptions {
public:
  using TdxDocumentExporterOptions::TdxDocumentExporterOptions;

  void CopyFrom(const IInterface* ASource) override;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Doc; }

  TdxDocDocumentExporterCompatibilityOptions* Compatibility() const { return FCompatibility.get(); }
  // Copies the value with the compatibility object's CopyFrom.
  void SetCompatibility(const TdxDocDocumentExporterCompatibilityOptions* AValue);

protected:
  void CreateInnerOptions() override;
  void DoReset() override;

private:
  std::unique_ptr<TdxDocDocumentExporterCompatibilityOptions> FCompatibility;
};

// The exporter options of a document model, one object per format. Changes
// inside a format's object are reported by that object alone.
class TdxRichEditDocumentExportOptions : public TdxRichEditNotificationOptions {
public:
  explicit TdxRichEditDocumentExportOptions(ConstructKey AKey);
  ~TdxRichEditDocumentExportOptions() override;

  // Copies every format's object of the source into this one's, each as its
  // Assign does. A null source copies nothing.
  void CopyFrom(const TdxRichEditDocumentExportOptions* ASource);

  // The options of a format, or null for Undefined and for a format without
  // a writer (and for any value outside the enumeration).
  virtual TdxDocumentExporterOptions* GetOptions(TdxRichEditDocumentFormat AFormat) const;

  // The setters copy the value into the owned object with its Assign.
  TdxDocDocumentExporterOptions* Doc() const { return FDoc.get(); }
  void SetDoc(const TdxDocDocumentExporterOptions* AValue);
  TdxHtmlDocumentExporterOptions* Html() const { return FHtml.get(); }
  void SetHtml(const TdxHtmlDocumentExporterOptions* AValue);
  TdxMhtDocumentExporterOptions* Mht() const { return FMht.get(); }
  void SetMht(const TdxMhtDocumentExporterOptions* AValue);
  TdxOpenDocumentExporterOptions* OpenDocument() const { return FOpenDocument.get(); }
  void SetOpenDocument(const TdxOpenDocumentExporterOptions* AValue);
  TdxOpenXmlDocumentExporterOptions* OpenXml() const { return FOpenXml.get(); }
  void SetOpenXml(const TdxOpenXmlDocumentExporterOptions* AValue);
  TdxPlainTextDocumentExporterOptions* PlainText() const { return FPlainText.get(); }
  void SetPlainText(const TdxPlainTextDocumentExporterOptions* AValue);
  TdxRtfDocumentExporterOptions* Rtf() const { return FRtf.get(); }
  void SetRtf(const TdxRtfDocumentExporterOptions* AValue);
  TdxWordMLDocumentExporterOptions* WordML() const { return FWordML.get(); }
  void SetWordML(const TdxWordMLDocumentExporterOptions* AValue);

protected:
  void CreateInnerOptions() override;
  void DoReset() override;

private:
  std::unique_ptr<TdxRtfDocumentExporterOptions> FRtf;
  std::unique_ptr<TdxPlainTextDocumentExporterOptions> FPlainText;
  std::unique_ptr<TdxHtmlDocumentExporterOptions> FHtml;
  std::unique_ptr<TdxMhtDocumentExporterOptions> FMht;
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> FOpenXml;
  std::unique_ptr<TdxOpenDocumentExporterOptions> FOpenDocument;
  std::unique_ptr<TdxWordMLDocumentExporterOptions> FWordML;
  std::unique_ptr<TdxDocDocumentExporterOptions> FDoc;
  // Indexed by format, Undefined to Doc; not owning.
  std::array<TdxDocumentExporterOptions*, 6> FOptionsTable{};
};

} // namespace zendrel
