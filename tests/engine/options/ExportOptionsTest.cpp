#include "engine/options/ExportOptions.h"

#include <gtest/gtest.h>

#include "engine/options/ImportOptions.h"
#include "tests/engine/options/FormatOptionsTestSupport.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;

using Format = TdxRichEditDocumentFormat;
const String SixtyHyphens(60, u'-');

TEST(ExportOptionsTest, AggregateLooksUpTheObjectOfEachFormat) {
  auto options = Construct<TdxRichEditDocumentExportOptions>();
  ExpectFormatLookup(*options);
}

TEST(ExportOptionsTest, DefaultsPerFormat) {
  auto options = Construct<TdxRichEditDocumentExportOptions>();
  ExpectEncodingDefaults(*options, TextEncoding::Default(),
                         TdxDocumentImporterOptions::DefaultAnsiEncoding());
  for (TdxDocumentExporterOptions* o : std::initializer_list<TdxDocumentExporterOptions*>{
           options->Rtf(), options->PlainText(), options->Html(), options->Mht(),
           options->OpenXml(), options->WordML(), options->OpenDocument(), options->Doc()})
    EXPECT_EQ(o->TargetUri(), u"");

  auto* rtf = options->Rtf();
  EXPECT_EQ(rtf->ExportFinalParagraphMark(), TdxExportFinalParagraphMark::Always);
  EXPECT_EQ(rtf->ListExportFormat(), TdxRtfNumberingListExportFormat::RtfFormat);
  EXPECT_FALSE(rtf->WrapContentInGroup());
  EXPECT_EQ(rtf->Compatibility()->BackColorExportMode(), TdxRtfRunBackColorExportMode::Chcbpat);
  EXPECT_FALSE(rtf->Compatibility()->DuplicateObjectAsMetafile());
  EXPECT_FALSE(rtf->Compatibility()->Kerning());

  auto* plain = options->PlainText();
  EXPECT_EQ(plain->ExportFinalParagraphMark(), TdxExportFinalParagraphMark::Never);
  EXPECT_TRUE(plain->ExportBulletsAndNumbering());
  EXPECT_TRUE(plain->WriteEncodingPreamble());
  EXPECT_EQ(plain->Encoding(), 0);
  EXPECT_EQ(plain->ActualFootNoteSeparator(), SixtyHyphens);
  EXPECT_EQ(plain->ActualEndNoteSeparator(), SixtyHyphens);
  EXPECT_EQ(plain->ActualFootNoteNumberStringFormat(), u"[%0:s]");
  EXPECT_EQ(plain->ActualEndNoteNumberStringFormat(), u"[%0:s]");

  auto* html = options->Html();
  EXPECT_EQ(html->Encoding(), CodePageUTF8);
  EXPECT_EQ(html->TabMarker(), u"\t");
  EXPECT_EQ(html->ActualFootNoteNamePrefix(), u"_ftn");
  EXPECT_EQ(html->ActualEndNoteNamePrefix(), u"_endn");
  EXPECT_EQ(html->ActualFootNoteNumberStringFormat(), u"[%0:s]");
  EXPECT_EQ(html->OverrideImageResolution(), 96);
  EXPECT_EQ(html->HtmlNumberingListExportFormat(), TdxHtmlNumberingListExportFormat::HtmlFormat);
  EXPECT_TRUE(html->DisposeConvertedImagesImmediately());
  EXPECT_TRUE(html->UnderlineTocHyperlinks());

  auto* openXml = options->OpenXml();
  EXPECT_FALSE(openXml->AlternateImageFolder());
  EXPECT_TRUE(openXml->LimitBookmarkNameTo40Chars());
  EXPECT_TRUE(openXml->LimitStyleNameTo253Chars());
  EXPECT_TRUE(openXml->LimitFontNameTo31Chars());
  EXPECT_TRUE(openXml->AllowAlternateStyleNames());

  EXPECT_FALSE(options->Doc()->Compatibility()->AllowNonLinkedListDefinitions());
}

TEST(ExportOptionsTest, ActualValuesFollowWhatIsSet) {
  auto plain = Construct<TdxPlainTextDocumentExporterOptions>();
  plain->SetFootNoteSeparator(u"***");
  plain->SetEndNoteNumberStringFormat(u"(%0:s)");
  EXPECT_EQ(plain->ActualFootNoteSeparator(), u"***");
  EXPECT_EQ(plain->ActualEndNoteNumberStringFormat(), u"(%0:s)");
  EXPECT_EQ(plain->ActualEndNoteSeparator(), SixtyHyphens);

  auto html = Construct<TdxHtmlDocumentExporterOptions>();
  html->SetEndNoteNamePrefix(u"en");
  EXPECT_EQ(html->ActualEndNoteNamePrefix(), u"en");
  EXPECT_EQ(html->ActualFootNoteNamePrefix(), u"_ftn");
}

TEST(ExportOptionsTest, SettersReportTheirActionOnlyOnARealChange) {
  using Rtf = TdxRtfDocumentExporterOptions;
  using PlainText = TdxPlainTextDocumentExporterOptions;
  using Html = TdxHtmlDocumentExporterOptions;
  using OpenXml = TdxOpenXmlDocumentExporterOptions;
  using RtfCompatibility = TdxRtfDocumentExporterCompatibilityOptions;
  using DocCompatibility = TdxDocDocumentExporterCompatibilityOptions;
  RunSetterCases({
      MakeSetterCase<Rtf>("Rtf.WrapContentInGroup", [](Rtf& o) { o.SetWrapContentInGroup(true); },
                          {Action::WrapContentInGroup}),
      MakeSetterCase<Rtf>(
          "Rtf.ListExportFormat",
          [](Rtf& o) { o.SetListExportFormat(TdxRtfNumberingListExportFormat::PlainTextFormat); },
          {Action::ListExportFormat}),
      MakeSetterCase<Rtf>("ActualEncoding",
                          [](Rtf& o) { o.SetActualEncoding(TextEncoding::GetEncoding(1250)); },
                          {Action::Encoding}),
      MakeSetterCase<Rtf>("TargetUri", [](Rtf& o) { o.SetTargetUri(u"file:///out.rtf"); }, {}),
      // The RTF options do not pass on changes of their compatibility object.
      MakeSetterCase<Rtf>("Rtf.Compatibility.BackColorExportMode",
                          [](Rtf& o) {
                            o.Compatibility()->SetBackColorExportMode(
                                TdxRtfRunBackColorExportMode::Both);
                          },
                          {}),
      MakeSetterCase<RtfCompatibility>("RtfCompatibility.BackColorExportMode",
                                       [](RtfCompatibility& o) {
                                         o.SetBackColorExportMode(
                                             TdxRtfRunBackColorExportMode::Highlight);
                                       },
                                       {Action::BackColorExportMode}),
      MakeSetterCase<DocCompatibility>(
          "DocCompatibility.AllowNonLinkedListDefinitions",
          [](DocCompatibility& o) { o.SetAllowNonLinkedListDefinitions(true); },
          {Action::AllowNonLinkedListDefinitions}),
      MakeSetterCase<PlainText>("PlainText.FieldCodeStartMarker",
                                [](PlainText& o) { o.SetFieldCodeStartMarker(u"{"); },
                                {Action::FieldCodeStartMarker}),
      MakeSetterCase<PlainText>("PlainText.FootNoteSeparator",
                                [](PlainText& o) { o.SetFootNoteSeparator(u"--"); },
                                {Action::FootNoteSeparator}),
      MakeSetterCase<PlainText>("PlainText.EndNoteSeparator",
                                [](PlainText& o) { o.SetEndNoteSeparator(u"--"); }, {}),
      MakeSetterCase<PlainText>("PlainText.WriteEncodingPreamble",
                                [](PlainText& o) { o.SetWriteEncodingPreamble(false); }, {}),
      MakeSetterCase<PlainText>("PlainText.Encoding",
                                [](PlainText& o) {
                                  o.SetEncoding(1251);
                                  EXPECT_EQ(o.Encoding(), 1251);
                                },
                                {Action::Encoding}),
      MakeSetterCase<Html>(
          "Html.CssPropertiesExportType",
          [](Html& o) { o.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline); },
          {Action::CssPropertiesExportType}),
      MakeSetterCase<Html>("Html.FootNoteNamePrefix",
                           [](Html& o) { o.SetFootNoteNamePrefix(u"fn"); },
                           {Action::FootNoteNamePrefix}),
      MakeSetterCase<Html>("Html.TabMarker", [](Html& o) { o.SetTabMarker(u"    "); },
                           {Action::TabMarker}),
      MakeSetterCase<Html>("Html.OverrideImageResolution",
                           [](Html& o) { o.SetOverrideImageResolution(300); },
                           {Action::OverrideImageResolution}),
      MakeSetterCase<Html>("Html.DisposeConvertedImagesImmediately",
                           [](Html& o) { o.SetDisposeConvertedImagesImmediately(false); },
                           {Action::EmbedImages}),
      MakeSetterCase<Html>("Html.ScaleEmbeddedImages",
                           [](Html& o) { o.SetScaleEmbeddedImages(true); }, {}),
      MakeSetterCase<Html>("Html.Encoding", [](Html& o) { o.SetEncoding(1252); },
                           {Action::Encoding}),
      MakeSetterCase<OpenXml>("OpenXml.LimitFontNameTo31Chars",
                              [](OpenXml& o) { o.SetLimitFontNameTo31Chars(false); },
                              {Action::LimitFontNameTo31Chars}),
  });
}

TEST(ExportOptionsTest, ResetKeepsTheNamePrefixesAndResetsTheCompatibilityObject) {
  auto html = Construct<TdxHtmlDocumentExporterOptions>();
  html->SetFootNoteNamePrefix(u"fn");
  html->SetUseHtml5(true);
  html->SetEncoding(1251);
  html->Reset();
  EXPECT_EQ(html->FootNoteNamePrefix(), u"fn");
  EXPECT_FALSE(html->UseHtml5());
  EXPECT_EQ(html->Encoding(), CodePageUTF8);
  EXPECT_TRUE(html->IsDefaultEncoding());

  auto rtf = Construct<TdxRtfDocumentExporterOptions>();
  rtf->Compatibility()->SetDuplicateObjectAsMetafile(true);
  rtf->Compatibility()->SetKerning(true);
  rtf->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::SelectedOnly);
  rtf->SetActualEncoding(TextEncoding::UTF8());
  ChangeRecorder recorder(*rtf);
  rtf->Reset();
  EXPECT_FALSE(rtf->Compatibility()->DuplicateObjectAsMetafile());
  EXPECT_FALSE(rtf->Compatibility()->Kerning());
  EXPECT_EQ(rtf->ActualEncoding(), TdxDocumentImporterOptions::DefaultAnsiEncoding());
  EXPECT_EQ(recorder.Reports, (std::vector<Actions>{{Action::ExportFinalParagraphMark}}));
}

TEST(ExportOptionsTest, AssignCopiesEverySettingInOneNotification) {
  auto source = Construct<TdxPlainTextDocumentExporterOptions>();
  source->SetEncoding(1251);
  source->SetTargetUri(u"file:///out.txt");
  source->SetExportHiddenText(true);
  source->SetFieldResultEndMarker(u"]");
  source->SetEndNoteNumberStringFormat(u"<%0:s>");
  source->SetEndNoteSeparator(u"==");
  source->SetWriteEncodingPreamble(false);

  auto target = Construct<TdxPlainTextDocumentExporterOptions>();
  ChangeRecorder recorder(*target);
  target->Assign(source.get());
  EXPECT_EQ(target->Encoding(), 1251);
  EXPECT_TRUE(target->ExportHiddenText());
  EXPECT_EQ(target->FieldResultEndMarker(), u"]");
  EXPECT_EQ(target->EndNoteNumberStringFormat(), u"<%0:s>");
  EXPECT_EQ(target->EndNoteSeparator(), u"==");
  EXPECT_FALSE(target->WriteEncodingPreamble());
  EXPECT_EQ(target->TargetUri(), u"") << "TargetUri is never copied";
  // EndNoteSeparator and WriteEncodingPreamble are plain stores.
  EXPECT_EQ(recorder.Reports, (std::vector<Actions>{{Action::Encoding, Action::ExportHiddenText,
                                                     Action::FieldResultEndMarker,
                                                     Action::EndNoteNumberStringFormat}}));
}

TEST(ExportOptionsTest, AssignFromNullChangesNothing) {
  auto html = Construct<TdxHtmlDocumentExporterOptions>();
  html->SetEmbedImages(true);
  html->SetEncoding(1250);
  ChangeRecorder recorder(*html);
  html->Assign(nullptr);
  EXPECT_TRUE(html->EmbedImages());
  EXPECT_EQ(html->Encoding(), 1250);
  EXPECT_TRUE(recorder.Reports.empty());
}

TEST(ExportOptionsTest, CopyTakesWhatTheSourceClassShares) {
  // Html to Html: everything but the two name prefixes.
  auto html = Construct<TdxHtmlDocumentExporterOptions>();
  html->SetEncoding(1250);
  html->SetFootNoteNamePrefix(u"fn");
  html->SetEndNoteNamePrefix(u"en");
  html->SetExportRootTag(TdxExportRootTag::Body);
  html->SetScaleEmbeddedImages(true);
  html->SetDisposeConvertedImagesImmediately(false);
  auto mht = Construct<TdxMhtDocumentExporterOptions>();
  mht->Assign(html.get());
  EXPECT_EQ(mht->Encoding(), 1250);
  EXPECT_EQ(mht->ExportRootTag(), TdxExportRootTag::Body);
  EXPECT_TRUE(mht->ScaleEmbeddedImages());
  EXPECT_FALSE(mht->DisposeConvertedImagesImmediately());
  EXPECT_EQ(mht->FootNoteNamePrefix(), u"");
  EXPECT_EQ(mht->EndNoteNamePrefix(), u"");

  // Any other exporter options give only the encoding.
  auto openXml = Construct<TdxOpenXmlDocumentExporterOptions>();
  openXml->Assign(html.get());
  EXPECT_EQ(openXml->ActualEncoding().CodePage(), 1250);
  EXPECT_TRUE(openXml->LimitBookmarkNameTo40Chars());

  // Rtf and Doc carry their compatibility settings along.
  auto rtfSource = Construct<TdxRtfDocumentExporterOptions>();
  rtfSource->Compatibility()->SetBackColorExportMode(TdxRtfRunBackColorExportMode::Both);
  rtfSource->Compatibility()->SetKerning(true);
  rtfSource->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Never);
  auto rtf = Construct<TdxRtfDocumentExporterOptions>();
  ChangeRecorder compatibilityChanges(*rtf->Compatibility());
  rtf->Assign(rtfSource.get());
  EXPECT_EQ(rtf->Compatibility()->BackColorExportMode(), TdxRtfRunBackColorExportMode::Both);
  EXPECT_TRUE(rtf->Compatibility()->Kerning());
  EXPECT_EQ(rtf->ExportFinalParagraphMark(), TdxExportFinalParagraphMark::Never);
  EXPECT_EQ(compatibilityChanges.Reports, (std::vector<Actions>{{Action::BackColorExportMode}}));

  auto docSource = Construct<TdxDocDocumentExporterOptions>();
  docSource->Compatibility()->SetAllowNonLinkedListDefinitions(true);
  auto doc = Construct<TdxDocDocumentExporterOptions>();
  doc->Assign(docSource.get());
  EXPECT_TRUE(doc->Compatibility()->AllowNonLinkedListDefinitions());
  auto docCompatibility = Construct<TdxDocDocumentExporterCompatibilityOptions>();
  doc->SetCompatibility(docCompatibility.get());
  EXPECT_FALSE(doc->Compatibility()->AllowNonLinkedListDefinitions());
}

TEST(ExportOptionsTest, ImporterOptionsShareTheIdentifierButAreNotCopied) {
  auto importer = Construct<TdxHtmlDocumentImporterOptions>();
  importer->SetEncoding(1251);
  auto exporter = Construct<TdxHtmlDocumentExporterOptions>();
  ChangeRecorder recorder(*exporter);
  exporter->Assign(importer.get());
  exporter->CopyFrom(importer.get());
  EXPECT_EQ(exporter->Encoding(), CodePageUTF8);
  EXPECT_TRUE(recorder.Reports.empty());
}

TEST(ExportOptionsTest, AggregateCopyAndReset) {
  auto source = Construct<TdxRichEditDocumentExportOptions>();
  source->Rtf()->SetWrapContentInGroup(true);
  source->PlainText()->SetEncoding(1251);
  source->Doc()->Compatibility()->SetAllowNonLinkedListDefinitions(true);
  source->Mht()->SetUseHtml5(true);

  auto target = Construct<TdxRichEditDocumentExportOptions>();
  ChangeRecorder aggregate(*target);
  ChangeRecorder rtf(*target->Rtf());
  target->CopyFrom(source.get());
  EXPECT_TRUE(target->Rtf()->WrapContentInGroup());
  EXPECT_EQ(target->PlainText()->Encoding(), 1251);
  EXPECT_TRUE(target->Doc()->Compatibility()->AllowNonLinkedListDefinitions());
  EXPECT_FALSE(target->Mht()->UseHtml5()) << "Mht is not in the lookup table";
  EXPECT_EQ(rtf.Reports, (std::vector<Actions>{{Action::WrapContentInGroup}}));
  EXPECT_TRUE(aggregate.Reports.empty())
      << "changes inside a format's options are reported by that object alone";

  // The aggregate's own Assign copies nothing from another aggregate.
  auto fresh = Construct<TdxRichEditDocumentExportOptions>();
  fresh->Assign(source.get());
  EXPECT_FALSE(fresh->Rtf()->WrapContentInGroup());

  target->Reset();
  EXPECT_FALSE(target->Rtf()->WrapContentInGroup());
  EXPECT_EQ(target->PlainText()->Encoding(), 0);
  EXPECT_FALSE(target->Doc()->Compatibility()->AllowNonLinkedListDefinitions());

  // The setters assign into the owned objects.
  auto* owned = target->OpenXml();
  auto value = Construct<TdxOpenXmlDocumentExporterOptions>();
  value->SetAlternateImageFolder(true);
  target->SetOpenXml(value.get());
  EXPECT_EQ(target->OpenXml(), owned);
  EXPECT_TRUE(owned->AlternateImageFolder());
}

} // namespace
} // namespace zendrel
