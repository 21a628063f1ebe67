// What the document root offers beside the main text's content: the
// clipboard, protection and the encryption password, the document's
// variables, the active sub-document, loads and insertions from a source
// URI, and the sub-document's pictures, hyperlinks and fields through its
// own operations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/Fields.h"
#include "engine/api/Hyperlinks.h"
#include "engine/api/Shapes.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/PasteSource.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/plaintext/PlainTextImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/desktop/Clipboard.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/api/ApiTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// The document API of an editor control without a window.
struct TEditorDocument {
  // Members are built in declaration order, so the formats are registered before the control below
  // is constructed. Keep this one first.
  bool Registered = RegisterApiTestFormats();
  HeadlessControl Editor;
  IdxRichEditDocument* Document() const {
    // The cast gives null when the control's native document does not implement the interface, so
    // a test should assert the result before using it.
    return dynamic_cast<IdxRichEditDocument*>(Editor.Control->NativeDocument());
  }
  TdxDocumentModel* Model() const { return Editor.Control->DocumentModel(); }
};

// A value that does not convert to a string comes back as "(none)", so a failed comparison shows a
// missing or wrongly typed value apart from an empty text.
String StringOf(const TValue& AValue) {
  String result;
  return AValue.TryAsString(result) ? result : u"(none)";
}

// The clipboard is shared state that outlasts a document, so each test first puts a known text
// there and compares with that.
String ClipboardText() {
  return SystemClipboard().GetText(ClipboardFormat::UnicodeText);
}

// True when the bytes hold the text as UTF-8 or UTF-16.
bool HoldsInTheClear(const std::vector<uint8_t>& ABytes, const String& AText) {
  const std::string narrow = ToUtf8(AText);
  std::string wide;
  // Each character goes in low byte first, which is UTF-16 little-endian: 's' becomes the bytes 73
  // 00.
  for (Char c : AText) {
    wide += static_cast<char>(c & 0xFF);
    wide += static_cast<char>(c >> 8);
  }
  const std::string bytes(ABytes.begin(), ABytes.end());
  // An empty text would be found in any bytes and give true, so the check means something only for
  // a text with characters in it.
  return bytes.find(narrow) != std::string::npos || bytes.find(wide) != std::string::npos;
}

// The steps build on one another: every expected text below is the result of the edits before it,
// so a step that is moved or dropped changes the numbers that follow.
TEST(DocumentRootTest, AProgramProtectsUnprotectsCopiesAndPastesThroughTheApi) {
  TEditorDocument editor;
  IdxRichEditDocument* doc = editor.Document();
  ASSERT_TRUE(doc);
  doc->SetText(u"first second");

  doc->Protect(u"s3cret");
  EXPECT_TRUE(doc->IsDocumentProtected());
  const TdxDocumentProtectionProperties* protection = editor.Model()->ProtectionProperties();
  EXPECT_FALSE(protection->PasswordHash().empty());
  // Neither the model nor the saved file holds the password itself.
  EXPECT_FALSE(HoldsInTheClear(protection->PasswordHash(), u"s3cret"));
  EXPECT_EQ(ToUtf8(doc->RtfText()).find("s3cret"), std::string::npos);
  doc->Unprotect();
  EXPECT_FALSE(doc->IsDocumentProtected());

  // A range through the copy manager, the selection through the editor's
  // commands.
  doc->Copy(doc->CreateRange(0, 5));
  EXPECT_EQ(ClipboardText(), u"first");
  // "first second" has 12 characters, so position 12 is the end of the text and the pasted word
  // lands directly behind "second".
  doc->SetCaretPosition(doc->CreatePosition(12));
  doc->Paste();
  EXPECT_EQ(doc->Text(), u"first secondfirst");
  // A range is a start and a length, not a start and an end: 6 and 6 cover positions 6 to 11, the
  // word "second". Cutting it leaves "first " followed by the pasted "first".
  doc->SetSelection(doc->CreateRange(6, 6));
  doc->Cut();
  EXPECT_EQ(ClipboardText(), u"second");
  EXPECT_EQ(doc->Text(), u"first first");
  doc->SetSelection(doc->CreateRange(0, 5));
  doc->Copy();
  EXPECT_EQ(ClipboardText(), u"first");
  // The copy above left "first" selected. Moving the caret to 0 makes the paste an insertion in
  // front of the text, so "first first" becomes "firstfirst first".
  doc->SetCaretPosition(doc->CreatePosition(0));
  doc->Paste(TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(doc->Text(), u"firstfirst first");
  // The cut takes positions 5 to 10, the second "first" and the space behind it. The range is
  // given outright, so the caret left by the paste plays no part.
  doc->Cut(doc->CreateRange(5, 6));
  EXPECT_EQ(ClipboardText(), u"first ");
  EXPECT_EQ(doc->Text(), u"firstfirst");
}

// The forms without a range rely on an editor and do nothing here, without raising. The forms with
// a range work on the document alone.
TEST(DocumentRootTest, WithoutAnEditorOnlyTheRangeFormsUseTheClipboard) {
  TApiDocument server("{\\rtf1 abc def\\par}");
  IdxRichEditDocument* doc = server.Document();
  doc->Copy(doc->CreateRange(4, 3));
  EXPECT_EQ(ClipboardText(), u"def");
  // With everything selected, a call that did act would show: Cut would empty the text and Copy
  // would replace "def" on the clipboard with "abc def".
  doc->SelectAll();
  doc->Cut();
  doc->Copy();
  doc->Paste();
  doc->Paste(TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(ClipboardText(), u"def");
  EXPECT_EQ(doc->Text(), u"abc def");
  // An empty range copies nothing; a range of another document raises.
  doc->Copy(doc->CreateRange(1, 0));
  EXPECT_EQ(ClipboardText(), u"def");
  TApiDocument other("{\\rtf1 xyz\\par}");
  // The range belongs to the other document, so the check runs against the document that is
  // called. The other text is compared as well, to show that nothing was cut there before the
  // error.
  EXPECT_THROW(doc->Cut(other.Document()->CreateRange(0, 1)), EdxDocumentRangeException);
  EXPECT_EQ(other.Document()->Text(), u"xyz");
  doc->Cut(doc->CreateRange(0, 4));
  EXPECT_EQ(ClipboardText(), u"abc ");
  EXPECT_EQ(doc->Text(), u"def");
}

TEST(DocumentRootTest, ProtectionKeepsOnlyHashesAndTheEncryptionPasswordStaysInMemory) {
  // Hashed serves twice: it tells whether Protect leaves a password hash in the model, and whether
  // the document reports an encryption password after the same text is set. Being protected does
  // not depend on it, since both cases expect protection to be on.
  struct TCase {
    const char16_t* Password;
    bool Hashed;
  };
  for (const TCase& c : {TCase{u"", false}, TCase{u"open sesame", true}}) {
    TApiDocument server("{\\rtf1 text\\par}");
    IdxRichEditDocument* doc = server.Document();
    EXPECT_FALSE(doc->IsDocumentProtected());
    doc->Protect(c.Password);
    EXPECT_TRUE(doc->IsDocumentProtected());
    EXPECT_EQ(!server.Model()->ProtectionProperties()->PasswordHash().empty(), c.Hashed);
    EXPECT_EQ(ToUtf8(doc->RtfText()).find("open sesame"), std::string::npos);
    // Lifting protection asks for no password.
    doc->Unprotect();
    EXPECT_FALSE(doc->IsDocumentProtected());
    EXPECT_EQ(doc->Text(), u"text");

    // The encryption password is a setting apart from protection: it is set here after protection
    // was lifted and has its own query.
    doc->SetEncryptionPassword(c.Password);
    EXPECT_EQ(doc->HasEncryptionPassword(), c.Hashed);
    doc->SetEncryptionPassword(u"");
    EXPECT_FALSE(doc->HasEncryptionPassword());
  }
}

// The writer encrypts with the password; a reader given a wrong one fails
// with the container's message and keeps the open document.
TEST(DocumentRootTest, TheEncryptionPasswordSealsTheOpenXmlSave) {
  RegisterDocxFormat();
  TApiDocument source("{\\rtf1 confidential words\\par}");
  // The password is a property of the document, not an argument of the save, so it has to be set
  // before the bytes are asked for. Reading works the same way: the target's own password is the
  // one tried on the sealed bytes.
  source.Document()->SetEncryptionPassword(u"open sesame");
  const std::vector<uint8_t> sealed = source.Document()->OpenXmlBytes();
  ASSERT_FALSE(sealed.empty());
  EXPECT_FALSE(HoldsInTheClear(sealed, u"confidential"));
  EXPECT_FALSE(HoldsInTheClear(sealed, u"open sesame"));

  TApiDocument target("{\\rtf1 kept\\par}");
  IdxRichEditDocument* doc = target.Document();
  doc->SetEncryptionPassword(u"wrong");
  ExpectApiError([&] { doc->SetOpenXmlBytes(sealed); },
                 "The password you supplied is not correct.");
  EXPECT_EQ(doc->Text(), u"kept");
  // The same bytes are loaded again into the same document, so the failed attempt must leave both
  // of them usable. Only the password differs between the two tries.
  doc->SetEncryptionPassword(u"open sesame");
  doc->SetOpenXmlBytes(sealed);
  EXPECT_EQ(doc->Text(), u"confidential words");
}

// The API collection is a view of the model's variables: what is added or set through it is read
// back from the model, and repeated calls to Variables give the same object.
TEST(DocumentRootTest, VariablesAreTheModelsOwnAndOneObject) {
  TApiDocument server("{\\rtf1 text\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditDocumentVariableCollection> variables = doc->Variables();
  EXPECT_EQ(doc->Variables().Get(), variables.Get());
  variables->Add(u"Name", TValue(String(u"Ann")));
  variables->Add(u"City", TValue(String(u"Oslo")));
  EXPECT_EQ(server.Model()->Variables()->Count(), 2);
  EXPECT_EQ(StringOf(variables->GetItem(u"Name")), u"Ann");
  EXPECT_EQ(StringOf(variables->GetVariableValue(u"City")), u"Oslo");
  variables->SetItem(u"Name", TValue(String(u"Bob")));
  EXPECT_EQ(StringOf(server.Model()->Variables()->GetItem(u"Name")), u"Bob");
  // Names are case-sensitive, so "name" does not match "Name". SetItem changes an existing
  // variable and raises for an unknown one; a new variable has to go through Add.
  EXPECT_THROW(variables->SetItem(u"name", TValue(String(u"x"))), EInvalidOperation);
  // Reading is more lenient than writing: an unknown name gives an empty value and no error.
  EXPECT_TRUE(variables->GetItem(u"Nobody").IsEmpty());
  // Just the number of names is checked, so no order of the names is relied on here.
  const std::vector<String> names = variables->GetVariableNames();
  EXPECT_EQ(names.size(), 2u);
  variables->Remove(u"City");
  EXPECT_EQ(variables->Count(), 1);
  variables->Clear();
  EXPECT_EQ(variables->Count(), 0);
}

// The footer of the first section, made in the model.
TdxPieceTable* AddFooter(TdxDocumentModel* AModel) {
  auto* section = static_cast<TdxSection*>((*AModel->Sections())[0]);
  // The footer is added between BeginUpdate and EndUpdate, and its text is fetched after the
  // update has closed. The two calls must stay paired.
  AModel->BeginUpdate();
  section->Footers()->Add(TdxRichEditHeaderFooterType::Odd);
  AModel->EndUpdate();
  // The result is a plain pointer to the footer's text inside the model. The caller does not own
  // it and may use it only while its document lives.
  return static_cast<TdxPieceTable*>(
      section->Footers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
}

TEST(DocumentRootTest, TheActiveSubDocumentIsTheRootOrANewOneOverTheActiveText) {
  TApiDocument server("{\\rtf1 main\\par}");
  IdxRichEditDocument* doc = server.Document();
  // Casting the root to the sub-document interface makes both sides pointers to the same base
  // type, so the comparison is one of identity.
  EXPECT_EQ(doc->ActiveSubDocument().Get(), static_cast<IdxRichEditSubDocument*>(doc));
  TdxPieceTable* footer = AddFooter(server.Model());
  server.Model()->SetActivePieceTable(footer,
                                      static_cast<TdxSection*>((*server.Model()->Sections())[0]));
  IntfPtr<IdxRichEditSubDocument> first = doc->ActiveSubDocument();
  IntfPtr<IdxRichEditSubDocument> second = doc->ActiveSubDocument();
  // Both wrappers are held at the same time, so different addresses prove two objects. For any
  // text but the main one, compare the piece tables and not the wrappers, as the two checks below
  // do.
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(first->GetSubDocumentType(), TdxRichEditSubDocumentType::Footer);
  EXPECT_EQ(NativeObjectOf<TdxNativeSubDocument>(first)->PieceTable(), footer);
  EXPECT_EQ(NativeObjectOf<TdxNativeSubDocument>(second)->PieceTable(), footer);
  // Without an editor control the active text stays.
  doc->ChangeActiveDocument(IntfPtr<IdxRichEditSubDocument>(doc));
  EXPECT_EQ(server.Model()->ActivePieceTable(), footer);
  TApiDocument other;
  // The foreign sub-document raises even here, where a change to one of the document's own texts
  // has no effect. The ownership check therefore does not depend on an editor being present.
  EXPECT_THROW(doc->ChangeActiveDocument(IntfPtr<IdxRichEditSubDocument>(other.Document())),
               EdxDocumentRangeException);
}

// Adding a footer does not make it active. ChangeActiveDocument does that when the document
// belongs to an editor, and passing the root itself leads back to the main text.
TEST(DocumentRootTest, ChangeActiveDocumentMovesTheEditorIntoTheText) {
  TEditorDocument editor;
  IdxRichEditDocument* doc = editor.Document();
  doc->SetText(u"main");
  TdxPieceTable* footer = AddFooter(editor.Model());
  IntfPtr<IdxRichEditSubDocument> footerDocument(
      TdxNativeSubDocument::Create(footer, editor.Editor.Control.get()).Get());
  doc->ChangeActiveDocument(footerDocument);
  EXPECT_EQ(editor.Model()->ActivePieceTable(), footer);
  EXPECT_EQ(doc->ActiveSubDocument()->GetSubDocumentType(), TdxRichEditSubDocumentType::Footer);
  doc->ChangeActiveDocument(IntfPtr<IdxRichEditSubDocument>(doc));
  EXPECT_EQ(editor.Model()->ActivePieceTable(), editor.Model()->MainPieceTable());
}

// An HTML reader that reads the content as plain text and notes the
// source URI it was given.
String SeenSourceUri;

// LoadDocument leaves the URI in the global SeenSourceUri, so a test can read it after the load
// without holding the importer. Format and Filter present the reader as one for HTML, though the
// bytes are read as plain text.
class TUriNotingImporter : public InterfacedObject, public IdxImporter {
public:
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::Html; }
  const TdxFileDialogFilter* Filter() override { return &TdxFileDialogFilter::HtmlFiles(); }
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override {
    // These options must stay of the plain-text type, because LoadDocument casts the options it is
    // given to that type without a check.
    return Construct<TdxPlainTextDocumentImporterOptions>();
  }
  bool LoadDocument(TdxDocumentModel* AModel, Stream& AStream,
                    IdxImporterOptions* AOptions) override {
    // The URI is noted before the content is read, so it is recorded even if the reading then
    // fails.
    SeenSourceUri = AOptions->SourceUri();
    return LoadPlainTextContent(*AModel, AStream,
                                static_cast<TdxPlainTextDocumentImporterOptions*>(AOptions));
  }
};

// Registered under the HTML format, this class is what leads a load of that format to the noting
// importer. It offers its reader through GetDocumentImporter; GetImporter has none to give and
// returns null.
class TUriNotingFormat : public InterfacedObject, public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Html;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel*,
                                                        IdxImporterOptions*) override {
    return nullptr;
  }
  IntfPtr<IdxImporter> GetDocumentImporter() override {
    // Each call makes a new importer, which the returned interface pointer keeps alive.
    return IntfPtr<IdxImporter>(new TUriNotingImporter);
  }
};

TEST(DocumentRootTest, EveryLoadAndInsertionHandsTheReaderItsSourceUri) {
  TdxImportFileFormats::RegisterFileFormat<TUriNotingFormat>();
  // The registration is made through static functions and would outlast this test. The guard
  // removes it on every way out of the scope, a thrown exception included, so later tests do not
  // meet this reader.
  ScopeClose unregister(
      [] { TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat::Html); });
  TTestFolder folder;
  const String file = folder.Write("part.htm", "part");
  const String uri = u"https://example.org/docs/";
  constexpr auto Html = TdxRichEditDocumentFormat::Html;
  constexpr auto Keep = TdxRichEditInsertOptions::KeepSourceFormatting;
  using TStep = std::function<void(IdxRichEditDocument*)>;
  // Expected is the URI the reader should see: an explicit one wins, a file without one gives its
  // own path, and a stream without one gives an empty string.
  struct TCase {
    const char* Name;
    TStep Step;
    String Expected;
    // The text shows where the paragraph break falls. Inserted content brings its break behind it,
    // so position 0 gives "part\r\nold" and position 3, the end of "old", gives "oldpart\r\n".
    // Appending puts the break in front: "old\r\npart".
    const char* Text;
  };
  // The steps capture the file name and the URI by reference and run in the loop below, while
  // those locals are still alive.
  const std::vector<TCase> cases = {
      {"file", [&](auto* d) { d->LoadDocument(file, Html); }, file, "part"},
      {"file, URI", [&](auto* d) { d->LoadDocument(file, Html, uri); }, uri, "part"},
      {"stream",
       [&](auto* d) {
         // The stream lives only as long as this step, so the load has to have finished reading
         // when the call returns.
         MemoryStream stream(std::vector<uint8_t>{'s'});
         d->LoadDocument(stream, Html);
       },
       String(), "s"},
      {"stream, URI",
       [&](auto* d) {
         MemoryStream stream(std::vector<uint8_t>{'s'});
         d->LoadDocument(stream, Html, uri);
       },
       uri, "s"},
      {"insert file, options",
       [&](auto* d) { d->InsertDocumentContent(d->CreatePosition(0), file, Html, Keep); }, file,
       "part\r\nold"},
      {"insert file, URI",
       [&](auto* d) { d->InsertDocumentContent(d->CreatePosition(0), file, Html, uri); }, uri,
       "part\r\nold"},
      {"insert file, URI, options",
       [&](auto* d) { d->InsertDocumentContent(d->CreatePosition(3), file, Html, uri, Keep); }, uri,
       "oldpart\r\n"},
      {"insert stream, options",
       [&](auto* d) {
         MemoryStream stream(std::vector<uint8_t>{'s'});
         d->InsertDocumentContent(d->CreatePosition(0), stream, Html, Keep);
       },
       String(), "s\r\nold"},
      {"append file, URI", [&](auto* d) { d->AppendDocumentContent(file, Html, uri); }, uri,
       "old\r\npart"},
      {"append file, URI, options",
       [&](auto* d) { d->AppendDocumentContent(file, Html, uri, Keep); }, uri, "old\r\npart"},
  };
  for (const TCase& c : cases) {
    TApiDocument server("{\\rtf1 old\\par}");
    // The marker is set anew for each case. Without it, a reader that was not called would leave
    // the URI of the previous case, or an empty string that looks like the result expected for a
    // plain stream.
    SeenSourceUri = u"none";
    c.Step(server.Document());
    EXPECT_EQ(ToUtf8(SeenSourceUri), ToUtf8(c.Expected)) << c.Name;
    EXPECT_EQ(ToUtf8(server.Document()->Text()), c.Text) << c.Name;
  }
}

TEST(DocumentRootTest, ASubDocumentInsertsAndFindsPicturesAndKeepsItsCollections) {
  TApiDocument server("{\\rtf1 abcdef\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditDocumentImageCollection> images = doc->Images();
  IntfPtr<IdxRichEditShapeCollection> shapes = doc->Shapes();
  // As long as the content is not replaced, repeated calls hand out the same collection object.
  EXPECT_EQ(doc->Images().Get(), images.Get());
  EXPECT_EQ(doc->Shapes().Get(), shapes.Get());
  std::unique_ptr<Bitmap> picture = Bitmap::Create(8, 8, 0xFF00FF00);
  IntfPtr<IdxRichEditDocumentImage> last = doc->AppendImage(*picture);
  ASSERT_TRUE(last);
  // "abcdef" fills positions 0 to 5, so the appended picture stands at 6.
  EXPECT_EQ(last->Range()->Start()->LogPosition(), 6);
  IntfPtr<IdxRichEditDocumentImage> first = doc->InsertImage(doc->CreatePosition(1), *picture);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Range()->Start()->LogPosition(), 1);
  EXPECT_EQ(images->Count(), 2);
  // The picture inserted at 1 moves the appended one from 6 to 7. The range from 0 with length 3
  // covers positions 0 to 2 and holds the first; the one from 3 with length 5 covers 3 to 7 and
  // just reaches the second.
  EXPECT_EQ(doc->GetImages(doc->CreateRange(0, 3))->Count(), 1);
  EXPECT_EQ(doc->GetImages(doc->CreateRange(3, 5))->Count(), 1);
  TApiDocument other;
  EXPECT_THROW(doc->GetImages(other.Document()->Range()), EdxDocumentRangeException);
  EXPECT_THROW(doc->InsertImage(other.Document()->CreatePosition(0), *picture),
               EdxDocumentRangeException);
  // A new content gives new collections; the old ones raise, also once
  // their sub-document is gone.
  doc->SetText(u"new");
  // The old collections are still held by the variables above, so their addresses cannot be reused
  // and a different pointer does mean a new object.
  EXPECT_NE(doc->Images().Get(), images.Get());
  EXPECT_NE(doc->Shapes().Get(), shapes.Get());
  EXPECT_EQ(doc->Images()->Count(), 0);
  ExpectApiError([&] { images->Count(); }, "Error: this document is no longer valid");
  ExpectApiError([&] { shapes->Count(); }, "Error: this document is no longer valid");
  IntfPtr<IdxRichEditDocumentImageCollection> orphanImages;
  IntfPtr<IdxRichEditShapeCollection> orphanShapes;
  {
    // The sub-document is held by this block alone and is released at its end, while the two
    // collections taken from it live on outside.
    IntfPtr<TdxNativeSubDocument> sub = TdxNativeSubDocument::Create(server.Main(), server.Server);
    orphanImages = sub->Images();
    orphanShapes = sub->Shapes();
  }
  // Adding a picture and looking up a shape by name are tried here, not just counting, so the
  // validity check has to sit in these calls too. The text compared at the end shows that the
  // failed Append changed nothing.
  ExpectApiError([&] { orphanImages->Append(*picture); },
                 "Error: this document is no longer valid");
  ExpectApiError([&] { orphanShapes->GetItem(u"none"); },
                 "Error: this document is no longer valid");
  EXPECT_EQ(doc->Text(), u"new");
}

// Guards against collections that outlive the temporary sub-document of
// the active footer: they read the freed sub-document.
TEST(DocumentRootTest, CollectionsKeptPastTheirTemporarySubDocumentRaiseInsteadOfReachingBack) {
  TApiDocument server("{\\rtf1 main\\par}");
  IdxRichEditDocument* doc = server.Document();
  TdxPieceTable* footer = AddFooter(server.Model());
  server.Model()->SetActivePieceTable(footer,
                                      static_cast<TdxSection*>((*server.Model()->Sections())[0]));
  footer->InsertText(0, u"foot", false);
  // ActiveSubDocument makes a new wrapper on each call while the footer is active. Each of these
  // collections comes from a wrapper of its own, which is gone at the end of its statement.
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc->ActiveSubDocument()->Paragraphs();
  IntfPtr<IdxRichEditFieldCollection> fields = doc->ActiveSubDocument()->Fields();
  IntfPtr<IdxRichEditBookmarkCollection> bookmarks = doc->ActiveSubDocument()->Bookmarks();
  IntfPtr<IdxRichEditHyperlinkCollection> hyperlinks = doc->ActiveSubDocument()->Hyperlinks();
  IntfPtr<IdxRichEditTableCollection> tables = doc->ActiveSubDocument()->Tables();
  IntfPtr<IdxRichEditDocumentImageCollection> images = doc->ActiveSubDocument()->Images();
  IntfPtr<IdxRichEditShapeCollection> shapes = doc->ActiveSubDocument()->Shapes();
  // What a range's collection was made from it keeps alive.
  IntfPtr<IdxRichEditReadOnlyParagraphCollection> someParagraphs;
  IntfPtr<IdxRichEditReadOnlyBookmarkCollection> someBookmarks;
  IntfPtr<IdxRichEditReadOnlyTableCollection> someTables;
  IntfPtr<IdxRichEditReadOnlyDocumentImageCollection> someImages;
  {
    // This wrapper is held while the bookmark is made and the read-only collections are filled,
    // then released with the block. The bookmark covers "fo", the first two characters of "foot",
    // so that the bookmark list has one entry to keep.
    IntfPtr<IdxRichEditSubDocument> sub = doc->ActiveSubDocument();
    sub->CreateBookmark(sub->CreateRange(0, 2), u"fo");
    someParagraphs = sub->Paragraphs()->Get(sub->Range());
    someBookmarks = sub->Bookmarks()->Get(sub->Range());
    someTables = sub->Tables()->Get(sub->Range());
    someImages = sub->Images()->Get(sub->Range());
  }
  // The range comes from the root, which stays alive, so the arguments below are valid objects. It
  // covers the main text and not the footer, yet the expected error is the one for a lost
  // document: that check has to come before any check of the range.
  const IntfPtr<IdxRichEditDocumentRange> range = doc->Range();
  const struct {
    const char* Name;
    std::function<void()> Use;
  } uses[] = {
      {"paragraph at", [&] { paragraphs->Get(range->Start()); }},
      {"paragraphs of", [&] { paragraphs->Get(range); }},
      {"fields of", [&] { fields->Get(range); }},
      {"fields update", [&] { fields->Update(); }},
      {"bookmarks", [&] { bookmarks->Count(); }},
      {"bookmark by name", [&] { bookmarks->FindByName(u"fo"); }},
      {"hyperlinks", [&] { hyperlinks->Count(); }},
      {"hyperlink made", [&] { hyperlinks->CreateHyperlink(range); }},
      {"tables", [&] { tables->Count(); }},
      {"table cell", [&] { tables->GetTableCell(range->Start()); }},
      {"images", [&] { images->Count(); }},
      {"shapes", [&] { shapes->Count(); }},
  };
  // The trace names the use that failed, since all of them go through the same expectation and
  // message.
  for (const auto& use : uses) {
    SCOPED_TRACE(use.Name);
    ExpectApiError(use.Use, "Error: this document is no longer valid");
  }
  // The footer is a single paragraph with one bookmark and no table or picture. These results stay
  // readable because each was made for a range while its sub-document was alive, unlike the full
  // collections above.
  EXPECT_EQ(someParagraphs->Count(), 1);
  EXPECT_EQ(someParagraphs->GetItem(0)->Index(), 0);
  ASSERT_EQ(someBookmarks->Count(), 1);
  EXPECT_EQ(someBookmarks->GetItem(0)->Name(), u"fo");
  EXPECT_EQ(someTables->Count(), 0);
  EXPECT_EQ(someImages->Count(), 0);
  EXPECT_EQ(doc->Text(), u"main");
}

// A hyperlink is a field whose result is the linked text. FindByFieldIndex counts every field of
// the text in order, not just the links, so its index and the number of links differ as soon as
// another kind of field is present.
TEST(DocumentRootTest, HyperlinksAreMadeFoundByFieldIndexAndRemovedThroughTheSubDocument) {
  TApiDocument server("{\\rtf1 see the site {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditHyperlinkCollection> hyperlinks = doc->Hyperlinks();
  const std::string before = ToUtf8(doc->Text());
  // In "see the site " position 8 is the 's' of "site", and a length of 4 takes the whole word.
  IntfPtr<IdxRichEditHyperlink> link = doc->CreateHyperlink(8, 4);
  ASSERT_TRUE(link);
  EXPECT_EQ(doc->GetText(doc->Fields()->GetItem(0)->ResultRange()), u"site");
  EXPECT_EQ(hyperlinks->Count(), 1);
  // The link field is field 0, the PAGE field 1.
  IntfPtr<IdxRichEditHyperlink> found;
  EXPECT_TRUE(hyperlinks->FindByFieldIndex(0, found));
  EXPECT_EQ(found.Get(), link.Get());
  // The PAGE field exists but is no hyperlink, so the search fails. It also clears the output,
  // which still held the link from the search before.
  EXPECT_FALSE(hyperlinks->FindByFieldIndex(1, found));
  EXPECT_FALSE(found);

  // The collection's position form, in front of the first link.
  const IntfPtr<IdxRichEditHyperlink> see = hyperlinks->CreateHyperlink(doc->CreatePosition(0), 3);
  ASSERT_TRUE(see);
  EXPECT_EQ(hyperlinks->Count(), 2);
  // The link over "see" stands first and takes field index 0, which moves the earlier link to 1
  // and the PAGE field to 2. Field indexes shift with each insertion and should not be kept across
  // edits.
  EXPECT_TRUE(hyperlinks->FindByFieldIndex(0, found));
  EXPECT_EQ(found.Get(), see.Get());
  EXPECT_TRUE(hyperlinks->FindByFieldIndex(1, found));
  EXPECT_EQ(found.Get(), link.Get());
  EXPECT_FALSE(hyperlinks->FindByFieldIndex(2, found));
  // A negative length and one that runs past the end of the text raise the same range error, and
  // the count below shows that neither left a half-made link behind.
  EXPECT_THROW(hyperlinks->CreateHyperlink(doc->CreatePosition(0), -1), EdxDocumentRangeException);
  EXPECT_THROW(doc->CreateHyperlink(0, 1000), EdxDocumentRangeException);
  EXPECT_EQ(hyperlinks->Count(), 2);

  doc->RemoveHyperlink(link);
  doc->RemoveHyperlink(see);
  EXPECT_EQ(hyperlinks->Count(), 0);
  // With both links removed the PAGE field is field 0 again, so the index is valid but does not
  // lead to a hyperlink.
  EXPECT_FALSE(hyperlinks->FindByFieldIndex(0, found));
  // Removing a link takes away its field and leaves the linked words, so the text is the same as
  // before the first link was made.
  EXPECT_EQ(ToUtf8(doc->Text()), before);
  // The link object can outlive its link in the document. Asking it for its URI then raises.
  EXPECT_THROW(link->NavigateUri(), EInvalidOperation);
}

// Add has two forms: one turns the text of a range into the code of a new field, the other inserts
// a new field with the given code at a position.
TEST(DocumentRootTest, TheFieldCollectionAddsAsItCreates) {
  TApiDocument server("{\\rtf1 PAGE then\\par}");
  IdxRichEditDocument* doc = server.Document();
  TdxNativeFieldCollection* fields = server.Native()->NativeFields();
  IntfPtr<IdxRichEditField> page = fields->Add(doc->CreateRange(0, 4));
  ASSERT_TRUE(page);
  EXPECT_EQ(doc->GetText(page->CodeRange()), u"PAGE");
  // The position is worked out after the first Add, because making a field changes the document's
  // length. It lies behind the PAGE field, which makes DATE the second field, index 1.
  IntfPtr<IdxRichEditField> date = fields->Add(doc->CreatePosition(doc->Length() - 1), u"DATE");
  ASSERT_TRUE(date);
  EXPECT_EQ(doc->GetText(date->CodeRange()), u"DATE");
  EXPECT_EQ(fields->Count(), 2);
  // The lookup gives back the very object that Add returned, not a second wrapper for the same
  // field.
  EXPECT_EQ(fields->GetItem(1).Get(), date.Get());
}

} // namespace
} // namespace zendrel::test
