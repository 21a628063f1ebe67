/*
 * Pins down how importer options start out, report changes, reset and copy from one another.
 * Objects come from Construct; where notifications matter, a ChangeRecorder is attached before the
 * step under test, so its list holds just what that step reported. Two kinds of object take part:
 * the options of a single format, and an aggregate that owns one such object per format and looks
 * some of them up by format. Single setters run through the shared case table, while Reset, Assign
 * and CopyFrom have tests of their own because they change several values at once. Several
 * expectations fix exceptions to the general pattern, such as values that are restored or copied
 * without a report.
 */
#include "engine/options/ImportOptions.h"

#include <gtest/gtest.h>

#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "tests/engine/options/FormatOptionsTestSupport.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;

using Format = TdxRichEditDocumentFormat;

// A new aggregate falls back to plain text; the reset test further down relies on the same value
// as its restored default.
TEST(ImportOptionsTest, AggregateLooksUpTheObjectOfEachFormat) {
  auto options = Construct<TdxRichEditDocumentImportOptions>();
  ExpectFormatLookup(*options);
  EXPECT_EQ(options->FallbackFormat(), Format::PlainText);
}

// Checks a freshly built aggregate, before any setter has run. The reset and copy tests depend on
// these values, because they tell a restored or uncopied setting from a changed one only by its
// difference from the default.
TEST(ImportOptionsTest, DefaultsPerFormat) {
  auto options = Construct<TdxRichEditDocumentImportOptions>();
  ExpectEncodingDefaults(*options, TextEncoding::UTF8(), TextEncoding::Default());
  // The list type is spelled out because the eight getters return pointers to different derived
  // classes; a plain braced list has no common element type to deduce, while here each pointer
  // converts to the shared base.
  for (TdxDocumentImporterOptions* o : std::initializer_list<TdxDocumentImporterOptions*>{
           options->Rtf(), options->PlainText(), options->Html(), options->Mht(),
           options->OpenXml(), options->WordML(), options->OpenDocument(), options->Doc()}) {
    EXPECT_EQ(o->SourceUri(), u"");
    EXPECT_EQ(o->LineBreakSubstitute(), TdxLineBreakSubstitute::None);
    EXPECT_TRUE(o->UpdateField()->Date());
    EXPECT_TRUE(o->UpdateField()->Time());
  }

  EXPECT_FALSE(options->Rtf()->IgnoreDeletedText());
  EXPECT_FALSE(options->Rtf()->SuppressLastParagraphDelete());
  EXPECT_TRUE(options->PlainText()->AutoDetectEncoding());
  // Zero is the stored code page of an object that follows the default encoding, so Encoding() and
  // ActualEncoding() differ in what they tell: the first gives 0, the second a usable encoding.
  EXPECT_EQ(options->PlainText()->Encoding(), 0);
  EXPECT_FALSE(options->OpenXml()->IgnoreParseErrors());
  EXPECT_TRUE(options->OpenXml()->IgnoreDeletedText());
  EXPECT_TRUE(options->OpenXml()->IgnoreInsertedText());
  auto* html = options->Html();
  // HTML states its default as a real code page, unlike plain text with its 0, and still counts as
  // being at its default encoding.
  EXPECT_EQ(html->Encoding(), CodePageUTF8);
  EXPECT_TRUE(html->AsyncImageLoading());
  // The two image-loading flags are independent and start with opposite values, so one cannot be
  // derived from the other.
  EXPECT_FALSE(html->DefaultAsyncImageLoading());
  EXPECT_EQ(html->ExternalResourceTimeout(), 5000u);
  EXPECT_EQ(html->DefaultTableCellSpacing(), 15);
  EXPECT_EQ(html->DefaultTableCellMargin(), 15);
  EXPECT_TRUE(options->Doc()->IgnoreDeletedText());
  EXPECT_TRUE(options->Doc()->KeepBookmarksForRemovedRanges());
  EXPECT_TRUE(options->Doc()->KeepPermissionsForRemovedRanges());
}

// Each entry must write a value that differs from the default, or the first write would be no
// change and its action would be missing. So IgnoreInsertedText, which starts true, is set to
// false, and DefaultTableCellMargin goes from 15 to 0. An entry with an empty set asserts silence:
// giving such a setter a notification later makes its case fail.
TEST(ImportOptionsTest, SettersReportTheirActionOnlyOnARealChange) {
  using Rtf = TdxRtfDocumentImporterOptions;
  using PlainText = TdxPlainTextDocumentImporterOptions;
  using Html = TdxHtmlDocumentImporterOptions;
  using OpenXml = TdxOpenXmlDocumentImporterOptions;
  using Doc = TdxDocDocumentImporterOptions;
  RunSetterCases({
      MakeSetterCase<Rtf>("Rtf.IgnoreDeletedText", [](Rtf& o) { o.SetIgnoreDeletedText(true); },
                          {Action::IgnoreDeletedText}),
      MakeSetterCase<Rtf>("Rtf.CopySingleCellAsText",
                          [](Rtf& o) { o.SetCopySingleCellAsText(true); }, {}),
      MakeSetterCase<Rtf>("Rtf.PasteFromIE", [](Rtf& o) { o.SetPasteFromIE(true); }, {}),
      MakeSetterCase<Rtf>("Rtf.SuppressLastParagraphDelete",
                          [](Rtf& o) { o.SetSuppressLastParagraphDelete(true); }, {}),
      // RTF documents carry their own encodings.
      MakeSetterCase<Rtf>("Rtf.ActualEncoding",
                          [](Rtf& o) {
                            // The write is ignored rather than rejected: no exception, no report,
                            // and the encoding read back is still the default. Both runs of the
                            // lambda check this.
                            o.SetActualEncoding(TextEncoding::GetEncoding(1251));
                            EXPECT_EQ(o.ActualEncoding(), TextEncoding::Default());
                          },
                          {}),
      MakeSetterCase<Rtf>("SourceUri", [](Rtf& o) { o.SetSourceUri(u"file:///a/b.rtf"); }, {}),
      MakeSetterCase<Rtf>("LineBreakSubstitute",
                          [](Rtf& o) { o.SetLineBreakSubstitute(TdxLineBreakSubstitute::Space); },
                          {}),
      MakeSetterCase<Rtf>("UpdateField.Date", [](Rtf& o) { o.UpdateField()->SetDate(false); },
                          {Action::Date}),
      MakeSetterCase<PlainText>("PlainText.AutoDetectEncoding",
                                [](PlainText& o) { o.SetAutoDetectEncoding(false); },
                                {Action::AutoDetectEncoding}),
      MakeSetterCase<PlainText>("PlainText.Encoding",
                                [](PlainText& o) {
                                  // The table runs this lambda twice on the same object, so the
                                  // expectations inside it must also hold after the repeated
                                  // write, not just after the first.
                                  o.SetEncoding(1251);
                                  EXPECT_EQ(o.Encoding(), 1251);
                                  EXPECT_FALSE(o.IsDefaultEncoding());
                                },
                                {Action::Encoding}),
      MakeSetterCase<Html>("Html.Encoding",
                           [](Html& o) {
                             // Checked by name to show that the code page number was resolved to
                             // an actual encoding and not merely stored.
                             o.SetEncoding(1252);
                             EXPECT_EQ(o.ActualEncoding().Name(), u"windows-1252");
                           },
                           {Action::Encoding}),
      MakeSetterCase<Html>("Html.AsyncImageLoading", [](Html& o) { o.SetAsyncImageLoading(false); },
                           {Action::AsyncImageLoading}),
      MakeSetterCase<Html>("Html.ExternalResourceTimeout",
                           [](Html& o) { o.SetExternalResourceTimeout(100); },
                           {Action::ExternalResourceTimeout}),
      MakeSetterCase<Html>("Html.IgnoreMetaCharset", [](Html& o) { o.SetIgnoreMetaCharset(true); },
                           {Action::IgnoreMetaCharset}),
      MakeSetterCase<Html>("Html.DefaultTableCellMargin",
                           [](Html& o) { o.SetDefaultTableCellMargin(0); },
                           {Action::DefaultTableCellMargin}),
      MakeSetterCase<Html>("Html.ReplaceSpaceWithNonBreakingSpaceInsidePre",
                           [](Html& o) { o.SetReplaceSpaceWithNonBreakingSpaceInsidePre(true); },
                           {Action::ReplaceSpaceWithNonBreakingSpaceInsidePre}),
      MakeSetterCase<Html>("Html.DefaultAsyncImageLoading",
                           [](Html& o) { o.SetDefaultAsyncImageLoading(true); }, {}),
      MakeSetterCase<OpenXml>("OpenXml.IgnoreParseErrors",
                              [](OpenXml& o) { o.SetIgnoreParseErrors(true); },
                              {Action::IgnoreParseErrors}),
      MakeSetterCase<OpenXml>("OpenXml.IgnoreInsertedText",
                              [](OpenXml& o) { o.SetIgnoreInsertedText(false); },
                              {Action::IgnoreInsertedText}),
      MakeSetterCase<Doc>("Doc.KeepPermissionsForRemovedRanges",
                          [](Doc& o) { o.SetKeepPermissionsForRemovedRanges(false); },
                          {Action::KeepPermissionsForRemovedRanges}),
  });
}

// Follows one object through the writes 1251, 0 and the default's own code page. The first two
// change the encoding and give a report each; the third finds it already at the default and adds
// none, which leaves exactly two reports.
TEST(ImportOptionsTest, PlainTextEncodingZeroMeansTheDefaultEncoding) {
  auto options = Construct<TdxPlainTextDocumentImporterOptions>();
  ChangeRecorder recorder(*options);
  options->SetEncoding(1251);
  options->SetEncoding(0);
  EXPECT_EQ(options->Encoding(), 0);
  EXPECT_EQ(options->ActualEncoding(), TextEncoding::Default());
  EXPECT_TRUE(options->IsDefaultEncoding());
  // Writing the default's own code page is the same as writing 0.
  options->SetEncoding(TextEncoding::Default().CodePage());
  EXPECT_EQ(recorder.Reports, (std::vector<Actions>{{Action::Encoding}, {Action::Encoding}}));
  // No encoding at all reads as the default one.
  options->SetActualEncoding(TextEncoding());
  // The empty encoding maps back to the stored 0, not to the code page number of the default
  // encoding. The reports were compared before this write, so the test says nothing about whether
  // it notifies.
  EXPECT_EQ(options->Encoding(), 0);
}

// Moves settings of several kinds off their defaults and then resets them together: reported ones,
// silent ones, one in the nested update-field object, and one that Reset leaves alone.
TEST(ImportOptionsTest, ResetRestoresDefaultsInOneNotification) {
  auto html = Construct<TdxHtmlDocumentImporterOptions>();
  html->SetEncoding(1251);
  html->SetIgnoreFloatProperty(true);
  html->SetDefaultTableCellSpacing(0);
  html->SetDefaultTableCellMargin(0);
  html->SetDefaultAsyncImageLoading(true);
  html->SetSourceUri(u"http://example.test/");
  html->UpdateField()->SetTime(false);
  // Attached after the setup writes so that the list starts empty. Those writes had no subscriber
  // and do not linger as pending actions, so the report compared below holds only what Reset
  // added.
  ChangeRecorder recorder(*html);
  html->Reset();
  EXPECT_EQ(html->Encoding(), CodePageUTF8);
  EXPECT_TRUE(html->IsDefaultEncoding());
  EXPECT_FALSE(html->IgnoreFloatProperty());
  EXPECT_EQ(html->DefaultTableCellSpacing(), 15);
  EXPECT_EQ(html->DefaultTableCellMargin(), 15);
  EXPECT_TRUE(html->DefaultAsyncImageLoading()) << "not a reset value";
  EXPECT_EQ(html->SourceUri(), u"");
  // The nested object is reset along with its owner, and its Time action joins the owner's single
  // report instead of arriving as a second one.
  EXPECT_TRUE(html->UpdateField()->Time());
  // The encoding and the margin are restored without a report of their own.
  EXPECT_EQ(recorder.Reports,
            (std::vector<Actions>{
                {Action::IgnoreFloatProperty, Action::DefaultTableCellSpacing, Action::Time}}));
}

TEST(ImportOptionsTest, AggregateResetCoversTheFormatsItLooksUp) {
  auto options = Construct<TdxRichEditDocumentImportOptions>();
  ChangeRecorder aggregate(*options);
  ChangeRecorder rtf(*options->Rtf());
  options->Rtf()->SetIgnoreDeletedText(true);
  options->OpenXml()->SetIgnoreParseErrors(true);
  options->Mht()->SetIgnoreMetaCharset(true);
  options->SetFallbackFormat(Format::Rtf);
  // Four setters ran, three of them on format objects, and only the fallback format shows up here.
  // The comparison comes before Reset, so it does not cover what the reset itself reports.
  EXPECT_EQ(aggregate.Reports, (std::vector<Actions>{{Action::FallbackFormat}}))
      << "changes inside a format's options are reported by that object alone";
  EXPECT_EQ(rtf.Reports, (std::vector<Actions>{{Action::IgnoreDeletedText}}));

  // Reset reaches the RTF and OpenXml objects and the fallback format, while the flag set on Mht
  // survives. A caller who wants a fully default aggregate has to reset such an object separately.
  options->Reset();
  EXPECT_FALSE(options->Rtf()->IgnoreDeletedText());
  EXPECT_FALSE(options->OpenXml()->IgnoreParseErrors());
  EXPECT_EQ(options->FallbackFormat(), Format::PlainText);
  EXPECT_TRUE(options->Mht()->IgnoreMetaCharset()) << "Mht is not in the lookup table";
}

// The source has each setting moved off its default, so a value still at its default in the target
// shows that it was not copied. The target is recorded from the start to count the notifications.
TEST(ImportOptionsTest, AssignCopiesWhatEachClassTakesInOneNotification) {
  auto source = Construct<TdxRtfDocumentImporterOptions>();
  source->SetIgnoreDeletedText(true);
  source->SetSuppressLastParagraphDelete(true);
  source->SetCopySingleCellAsText(true);
  source->SetPasteFromIE(true);
  source->SetSourceUri(u"file:///source.rtf");
  source->SetLineBreakSubstitute(TdxLineBreakSubstitute::Paragraph);
  source->UpdateField()->SetDate(false);
  source->UpdateField()->SetTime(false);

  auto target = Construct<TdxRtfDocumentImporterOptions>();
  ChangeRecorder recorder(*target);
  target->Assign(source.get());
  EXPECT_TRUE(target->SuppressLastParagraphDelete());
  EXPECT_TRUE(target->CopySingleCellAsText());
  EXPECT_TRUE(target->PasteFromIE());
  EXPECT_EQ(target->LineBreakSubstitute(), TdxLineBreakSubstitute::Paragraph);
  EXPECT_FALSE(target->UpdateField()->Date());
  EXPECT_FALSE(target->UpdateField()->Time());
  EXPECT_FALSE(target->IgnoreDeletedText()) << "IgnoreDeletedText is not copied";
  EXPECT_EQ(target->SourceUri(), u"") << "SourceUri is never copied";
  // Only the two update-field flags have actions here. The other copied settings change silently,
  // just as their own setters do in the case table, so a listener cannot rely on this report to
  // learn of them.
  EXPECT_EQ(recorder.Reports, (std::vector<Actions>{{Action::Date, Action::Time}}));

  // A null source resets, also in one notification.
  target->Assign(nullptr);
  EXPECT_FALSE(target->SuppressLastParagraphDelete());
  EXPECT_TRUE(target->UpdateField()->Date());
  // One report came from the copy and one from the reset, so two separate notifications for Date
  // and Time would have made the count three.
  EXPECT_EQ(recorder.Reports.size(), 2u);
}

// Uses CopyFrom between equal and different classes. What gets across depends on the source's
// class as well as the target's, and some settings stay behind even between two objects of the
// same class.
TEST(ImportOptionsTest, CopyFromTakesOnlyWhatTheSourceClassShares) {
  auto html = Construct<TdxHtmlDocumentImporterOptions>();
  html->SetIgnoreMetaCharset(true);
  html->SetDefaultTableCellMargin(40);
  html->SetDefaultAsyncImageLoading(true);
  html->SetLineBreakSubstitute(TdxLineBreakSubstitute::Space);

  // Another HTML object takes every HTML setting.
  auto otherHtml = Construct<TdxHtmlDocumentImporterOptions>();
  // Set to a value the source does not have, so that the UTF-8 read back below proves the encoding
  // was overwritten by the copy and was not simply the target's own default.
  otherHtml->SetEncoding(1251);
  otherHtml->CopyFrom(html.get());
  EXPECT_TRUE(otherHtml->IgnoreMetaCharset());
  EXPECT_EQ(otherHtml->DefaultTableCellMargin(), 40);
  EXPECT_TRUE(otherHtml->DefaultAsyncImageLoading());
  EXPECT_EQ(otherHtml->Encoding(), CodePageUTF8);

  // Plain text takes only the common part.
  auto plain = Construct<TdxPlainTextDocumentImporterOptions>();
  plain->CopyFrom(html.get());
  EXPECT_EQ(plain->LineBreakSubstitute(), TdxLineBreakSubstitute::Space);
  // The encoding belongs to the common part, so plain text ends up with the HTML object's UTF-8 in
  // place of the default encoding it started with.
  EXPECT_EQ(plain->ActualEncoding(), TextEncoding::UTF8());

  // OpenXml's revision switches stay.
  auto openXmlSource = Construct<TdxOpenXmlDocumentImporterOptions>();
  // Both switches differ from their defaults in the source. Afterwards IgnoreParseErrors has
  // arrived, but IgnoreDeletedText still reads true in the target, its own default.
  openXmlSource->SetIgnoreDeletedText(false);
  openXmlSource->SetIgnoreParseErrors(true);
  auto openXml = Construct<TdxOpenXmlDocumentImporterOptions>();
  openXml->CopyFrom(openXmlSource.get());
  EXPECT_TRUE(openXml->IgnoreParseErrors());
  EXPECT_TRUE(openXml->IgnoreDeletedText());

  auto docSource = Construct<TdxDocDocumentImporterOptions>();
  docSource->SetKeepBookmarksForRemovedRanges(false);
  auto doc = Construct<TdxDocDocumentImporterOptions>();
  doc->CopyFrom(docSource.get());
  EXPECT_FALSE(doc->KeepBookmarksForRemovedRanges());
}

// Since the two interfaces have the same identifier, a query by identifier cannot tell an exporter
// from an importer. Copying must decide by something else, or the exporter's 1251 would turn up
// here.
TEST(ImportOptionsTest, ExporterOptionsShareTheIdentifierButAreNotCopied) {
  static_assert(IdxImporterOptions::IID == IdxExporterOptions::IID);
  auto exporter = Construct<TdxPlainTextDocumentExporterOptions>();
  exporter->SetEncoding(1251);
  auto importer = Construct<TdxPlainTextDocumentImporterOptions>();
  ChangeRecorder recorder(*importer);
  importer->CopyFrom(exporter.get());
  // A source of the wrong kind is not treated like null: Assign leaves the target as it is and
  // does not reset it.
  importer->Assign(exporter.get());
  EXPECT_EQ(importer->Encoding(), 0);
  EXPECT_TRUE(recorder.Reports.empty());
}

// The setter does not behave like the aggregate's setters, which copy from their argument. Here a
// source with Date off leaves Date on, and only null has an effect: it puts Time back to true. To
// change a flag, write to the object that UpdateField() returns.
TEST(ImportOptionsTest, UpdateFieldSetterResetsOnNullAndOtherwiseCopiesNothing) {
  auto options = Construct<TdxRtfDocumentImporterOptions>();
  auto value = Construct<TdxUpdateFieldOptions>();
  value->SetDate(false);
  options->SetUpdateField(value.get());
  EXPECT_TRUE(options->UpdateField()->Date());
  options->UpdateField()->SetTime(false);
  options->SetUpdateField(nullptr);
  EXPECT_TRUE(options->UpdateField()->Time());
}

// The pointer taken before the call must stay valid and current afterwards, since callers may hold
// it. The setter therefore copies values and neither replaces the owned object nor adopts the
// argument, which stays with its unique_ptr.
TEST(ImportOptionsTest, AggregateSettersAssignIntoTheOwnedObjects) {
  auto options = Construct<TdxRichEditDocumentImportOptions>();
  auto* owned = options->PlainText();
  auto value = Construct<TdxPlainTextDocumentImporterOptions>();
  value->SetAutoDetectEncoding(false);
  options->SetPlainText(value.get());
  EXPECT_EQ(options->PlainText(), owned);
  EXPECT_FALSE(owned->AutoDetectEncoding());
}

// The line-break rule is what every format's CopyFrom takes: a setter
// copies it into the object it owns, and nil resets that object.
template <class T>
void ExpectAssignedIntoTheOwnedObject(TdxRichEditDocumentImportOptions& AOptions,
                                      T* (TdxRichEditDocumentImportOptions::*AGetter)() const,
                                      void (TdxRichEditDocumentImportOptions::*ASetter)(const T*),
                                      const char* AName) {
  // The template is shared by eight formats, so the trace names the one that failed.
  SCOPED_TRACE(AName);
  T* owned = (AOptions.*AGetter)();
  auto value = Construct<T>();
  value->SetLineBreakSubstitute(TdxLineBreakSubstitute::Space);
  (AOptions.*ASetter)(value.get());
  // Comparing pointers rules out a setter that swaps in the passed object; the value check after
  // it rules out one that does nothing.
  EXPECT_EQ((AOptions.*AGetter)(), owned);
  EXPECT_EQ(owned->LineBreakSubstitute(), TdxLineBreakSubstitute::Space);
  (AOptions.*ASetter)(nullptr);
  EXPECT_EQ(owned->LineBreakSubstitute(), TdxLineBreakSubstitute::None);
}

// Includes Mht, OpenDocument and WordML, which GetOptions does not find, so their setters work
// independently of the lookup.
TEST(ImportOptionsTest, EveryFormatsSetterAssignsIntoItsOwnedObject) {
  using O = TdxRichEditDocumentImportOptions;
  auto options = Construct<O>();
  ExpectAssignedIntoTheOwnedObject(*options, &O::Doc, &O::SetDoc, "Doc");
  ExpectAssignedIntoTheOwnedObject(*options, &O::Html, &O::SetHtml, "Html");
  ExpectAssignedIntoTheOwnedObject(*options, &O::Mht, &O::SetMht, "Mht");
  ExpectAssignedIntoTheOwnedObject(*options, &O::OpenDocument, &O::SetOpenDocument, "OpenDocument");
  ExpectAssignedIntoTheOwnedObject(*options, &O::OpenXml, &O::SetOpenXml, "OpenXml");
  ExpectAssignedIntoTheOwnedObject(*options, &O::PlainText, &O::SetPlainText, "PlainText");
  ExpectAssignedIntoTheOwnedObject(*options, &O::Rtf, &O::SetRtf, "Rtf");
  ExpectAssignedIntoTheOwnedObject(*options, &O::WordML, &O::SetWordML, "WordML");
}

// The rows cover both separators, underscore and hyphen, and a trailing charset that must not
// matter: pl_PL.UTF-8 still gives 1250. Chinese is the case where the language alone is not
// enough, with 936 for zh_CN and 950 for zh_TW. An empty name and the C locale end at 1252, as
// English and German do.
TEST(ImportOptionsTest, AnsiEncodingFollowsTheLocaleLanguage) {
  const struct {
    const char* Locale;
    uint16_t Expected;
  } rows[] = {{"ru_RU", 1251}, {"uk-UA", 1251}, {"pl_PL.UTF-8", 1250},
              {"el_GR", 1253}, {"tr_TR", 1254}, {"ja_JP", 932},
              {"zh_CN", 936},  {"zh_TW", 950},  {"en_US", 1252},
              {"de-DE", 1252}, {"", 1252},      {"C", 1252}};
  for (const auto& row : rows)
    EXPECT_EQ(TdxDocumentImporterOptions::AnsiEncodingFor(row.Locale).CodePage(), row.Expected)
        << row.Locale;
}

} // namespace
} // namespace zendrel
