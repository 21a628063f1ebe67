// A document opened over another one: the load reads into a model of its
// own and hands the content to the open document. Whatever the content
// points back to (its piece table, its model, its sections) must be the open
// document's afterwards, in every part of it: edits, undo, saving and the
// next load walk those pointers (the sanitizers catch one left on the
// reader's freed model). A new document is read into directly, and must end
// the same.
#include <gtest/gtest.h>

#include "engine/base/EventArgs.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/TextBoxContentType.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Two sections, a header and a footer, a footnote and an endnote, a text
// box, a numbered list, a table, fields and a bookmark. Every part has runs
// whose formatting came before in the file, which the load appends without
// the editing path.
constexpr std::string_view RichRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\f1 Heading;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "{\\header head {\\b one} mid {\\b two}}{\\footer foot {\\field{\\*\\fldinst PAGE}{\\fldrslt "
    "1}}}"
    "\\pard\\s1 Title\\par"
    "\\pard\\ls1\\ilvl0 one\\par\\pard\\ls1\\ilvl0 two\\par"
    "\\pard note here{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} a {\\i foot}note{\\i !}}"
    " and{\\footnote\\ftnalt\\chftn an endnote}\\par"
    "\\pard a{\\shp{\\*\\shpinst\\shpleft0\\shpright1000\\shptop0\\shpbottom500"
    "{\\shptxt boxed {\\b in} box {\\b !}\\par}}}b\\par"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c1\\cell c{\\b 2} and {\\b 2}\\cell\\row"
    "\\pard x{\\*\\bkmkstart mark}y{\\*\\bkmkend mark}z "
    "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt link}}\\sect"
    "\\sectd{\\header second head}last\\par}";

bool Load(TdxDocumentModel& AModel, std::string_view ABytes) {
  MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
  return AModel.LoadDocument(stream, TdxRichEditDocumentFormat::Rtf, u"");
}

std::string Save(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  TdxRtfExporter exporter(&AModel, options.get());
  return ToUtf8(exporter.Export());
}

// Every piece table (main text, headers and footers, notes, the text box)
// belongs to AModel: each is edited through it, then undone to ALoaded and
// redone.
void ExpectEveryPartEditable(TdxDocumentModel& AModel, const std::string& ALoaded) {
  std::vector<TdxCustomPieceTable*> pieceTables = AModel.GetPieceTables(true);
  EXPECT_GE(pieceTables.size(), 6u);
  for (TdxCustomPieceTable* custom : pieceTables) {
    auto pieceTable = static_cast<TdxPieceTable*>(custom);
    EXPECT_EQ(pieceTable->DocumentModel(), &AModel);
    // Typed at the end of the first paragraph, after its last run, and at
    // the start.
    pieceTable->InsertText(pieceTable->Paragraphs()->GetItem(0)->EndLogPosition(), u" tail", false);
    pieceTable->InsertText(0, u"edit ", false);
    pieceTable->InsertParagraph(0, false);
  }
  EXPECT_NE(DumpModel(AModel, true), ALoaded);
  EXPECT_TRUE(AModel.History()->CanUndo());
  while (AModel.History()->CanUndo())
    AModel.History()->Undo();
  EXPECT_EQ(DumpModel(AModel, true), ALoaded);
  while (AModel.History()->CanRedo())
    AModel.History()->Redo();
  while (AModel.History()->CanUndo())
    AModel.History()->Undo();
}

int32_t CountRejections(TdxDocumentModel& AModel, std::string_view ABytes) {
  int32_t rejected = 0;
  const auto handler = AModel.InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++rejected; });
  // The rejection is reported through the event.
  Load(AModel, ABytes);
  AModel.InvalidFormatException().Remove(handler);
  return rejected;
}

// Read some way before it fails.
constexpr std::string_view RejectedRtf = "{\\rtf1 read {\\b so} far\\par then \\bin-2 x}";

class RtfReloadTest : public testing::Test {
protected:
  void SetUp() override { RegisterRtfFormat(); }
  void TearDown() override { UnregisterRtfFormat(); }
};

TEST_F(RtfReloadTest, ALoadedDocumentIsTheOpenDocumentsInEveryPart) {
  const TRtfDocument read = ReadRtf(RichRtf);
  ASSERT_EQ(ToUtf8(read.Error), "");
  ASSERT_EQ(read.Model->FootNotes()->Count(), 1);
  ASSERT_EQ(read.Model->EndNotes()->Count(), 1);

  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"unsaved work", false);
  ASSERT_TRUE(Load(*model, RichRtf));
  const std::string loaded = DumpModel(*model, true);
  EXPECT_EQ(loaded, DumpModel(*read.Model, true)) << "the content arrives as the reader built it";

  ExpectEveryPartEditable(*model, loaded);

  // What is saved reads back the same, over the document it came from and
  // into a new one.
  const std::string saved = Save(*model);
  ASSERT_TRUE(Load(*model, saved));
  const std::string reloaded = DumpModel(*model, true);
  auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*fresh, saved));
  EXPECT_EQ(DumpModel(*fresh, true), reloaded);

  // A file the reader rejects leaves the loaded document whole and usable.
  EXPECT_EQ(CountRejections(*model, RejectedRtf), 1);
  EXPECT_EQ(DumpModel(*model, true), reloaded);
  model->MainPieceTable()->InsertText(0, u"more ", false);
  model->History()->Undo();
  EXPECT_EQ(DumpModel(*model, true), reloaded);
}

TEST_F(RtfReloadTest, ANewDocumentTakesTheFileAsTheReaderBuildsIt) {
  const TRtfDocument read = ReadRtf(RichRtf);
  ASSERT_EQ(ToUtf8(read.Error), "");
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*model, RichRtf));
  const std::string loaded = DumpModel(*model, true);
  EXPECT_EQ(loaded, DumpModel(*read.Model, true));
  EXPECT_FALSE(model->Modified());
  EXPECT_FALSE(model->History()->CanUndo()) << "the reading is no step to undo";
  ExpectEveryPartEditable(*model, loaded);

  // The same file over open work ends the same.
  auto open = Construct<TdxDocumentModel>(96.0f, 96.0f);
  open->MainPieceTable()->InsertText(0, u"unsaved work", false);
  ASSERT_TRUE(Load(*open, RichRtf));
  EXPECT_EQ(DumpModel(*open, true), loaded);
  EXPECT_EQ(Save(*open), Save(*model));
}

// An opened document's unused list before the used one was left out of the
// save, and its paragraphs came back in another list.
TEST_F(RtfReloadTest, ASavedDocumentKeepsEveryListInItsPlace) {
  constexpr std::string_view lists =
      "{\\rtf1 {\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext"
      "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid7}{\\list\\listtemplateid2{\\listlevel"
      "\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}\\listid8}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
      "{\\listoverride\\listid8\\listoverridecount0\\ls2}}\\pard\\ls2 a\\par}";
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*model, lists));
  const std::string saved = Save(*model);
  auto back = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*back, saved));
  EXPECT_EQ(DumpModel(*back, true), DumpModel(*model, true)) << saved;
}

// A rejected file leaves a new document new, and any other document as it
// was: one with something to redo, or with a file behind it, keeps it.
TEST_F(RtfReloadTest, ARejectedFileLeavesTheDocumentAsItWas) {
  const std::string asNew = DumpModel(*Construct<TdxDocumentModel>(96.0f, 96.0f), true);
  struct TCase {
    const char* Name;
    void (*Prepare)(TdxDocumentModel&);
    bool CanRedo;
    const char16_t* FileName;
  };
  const TCase cases[] = {
      {"new", [](TdxDocumentModel&) {}, false, u""},
      {"typed then undone",
       [](TdxDocumentModel& AModel) {
         AModel.MainPieceTable()->InsertText(0, u"typed", false);
         AModel.History()->Undo();
       },
       true, u""},
      {"with a file",
       [](TdxDocumentModel& AModel) { AModel.SetDocumentFileName(u"/tmp/empty.rtf"); }, false,
       u"/tmp/empty.rtf"},
      {"read, then rejected",
       [](TdxDocumentModel& AModel) { ASSERT_EQ(CountRejections(AModel, RejectedRtf), 1); }, false,
       u""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    test.Prepare(*model);
    const std::string before = DumpModel(*model, true);
    EXPECT_EQ(CountRejections(*model, RejectedRtf), 1);
    EXPECT_EQ(DumpModel(*model, true), before);
    EXPECT_EQ(before, asNew);
    EXPECT_FALSE(model->Modified());
    EXPECT_FALSE(model->History()->CanUndo());
    EXPECT_EQ(model->History()->CanRedo(), test.CanRedo);
    EXPECT_EQ(model->DocumentFileName(), test.FileName);
    if (test.CanRedo) {
      model->History()->Redo();
      EXPECT_FALSE(model->MainPieceTable()->IsEmpty());
    }
    // Still a document to work in.
    const std::string working = DumpModel(*model, true);
    model->MainPieceTable()->InsertText(0, u"more", false);
    model->History()->Undo();
    EXPECT_EQ(DumpModel(*model, true), working);
  }
}

// A file the reader gives up on half-way through leaves open work as it
// was: its text, every step to undo and redo, and whether it is modified.
TEST_F(RtfReloadTest, AFileRejectedHalfWayLeavesTheOpenWorkAndItsHistory) {
  struct TCase {
    const char* Name;
    bool Saved;
  };
  for (const TCase& test : {TCase{"unsaved", false}, TCase{"saved, then undone to", true}}) {
    SCOPED_TRACE(test.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*model, RichRtf));
    const std::string loaded = DumpModel(*model, true);
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertText(0, u"first ", false);
    main->InsertText(0, u"second ", false);
    main->InsertParagraph(0, false);
    model->History()->Undo();
    if (test.Saved)
      model->SetModified(false);
    const std::string before = DumpModel(*model, true);
    const bool modified = model->Modified();
    EXPECT_EQ(modified, !test.Saved);

    EXPECT_EQ(CountRejections(*model, RejectedRtf), 1);
    EXPECT_EQ(DumpModel(*model, true), before);
    EXPECT_EQ(model->Modified(), modified);
    ASSERT_TRUE(model->History()->CanRedo());
    model->History()->Redo();
    EXPECT_NE(DumpModel(*model, true), before);
    model->History()->Undo();
    EXPECT_EQ(DumpModel(*model, true), before);
    model->History()->Undo();
    model->History()->Undo();
    EXPECT_EQ(DumpModel(*model, true), loaded);
    EXPECT_FALSE(model->History()->CanUndo());
  }
}

// Paragraphs of about 300 characters up to ACharacters in all, each with a
// bold word and a coloured one: runs of the same formatting come back over
// and over, and the text fills several chunks of the text buffer.
std::string LongRtfText(int32_t ACharacters) {
  std::string text;
  for (int32_t paragraph = 0; int32_t(text.size()) < ACharacters; ++paragraph) {
    text += "\\pard ";
    for (int32_t word = 0; word < 50; ++word)
      text += word == 7    ? "{\\b bold} "
              : word == 31 ? "{\\cf1 red} "
                           : "w" + std::to_string((paragraph * 50 + word) % 997) + " ";
    text += "\\par\n";
  }
  return text;
}

// The read model hands its content over paragraph by paragraph and lets
// each copied part go: whatever comes later (tables, fields, bookmarks, the
// next section, the text of runs copied last) must still be there when it
// is copied. Over open work the document ends as a new document does.
TEST_F(RtfReloadTest, ALongFileOverOpenWorkArrivesAsInANewDocument) {
  std::string rich(RichRtf);
  rich.insert(rich.find("\\pard\\s1 Title"), LongRtfText(70000));
  std::string longParagraph = "{\\rtf1\\ansi\\pard ";
  for (int32_t word = 0; word < 16000; ++word)
    longParagraph += word % 11 == 0 ? "{\\i slanted} " : "word ";
  longParagraph += "\\par tail\\par}";
  const std::string colours = "{\\rtf1\\ansi{\\colortbl;\\red192\\green0\\blue0;}";
  struct TCase {
    const char* Name;
    std::string Rtf;
  };
  const TCase cases[] = {
      {"paragraphs over several chunks of text", colours + LongRtfText(100000) + "}"},
      {"a paragraph longer than a chunk", longParagraph},
      {"sections, notes, a text box, a table and fields after long text", rich},
      {"a bookmark and a field result over long text, then a table",
       colours + "\\pard x{\\*\\bkmkstart span}" + LongRtfText(40000) +
           "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt " +
           LongRtfText(40000) + "}}{\\*\\bkmkend span} after\\par" +
           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl " + LongRtfText(40000) +
           "\\cell c{\\b 2}\\cell\\row\\pard last\\sect\\sectd " + LongRtfText(40000) + "}"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*fresh, test.Rtf));
    const std::string expected = DumpModel(*fresh, true);

    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"unsaved work", false);
    ASSERT_TRUE(Load(*model, test.Rtf));
    EXPECT_EQ(DumpModel(*model, true), expected);
    EXPECT_EQ(Save(*model), Save(*fresh));
    EXPECT_FALSE(model->History()->CanUndo());

    // The document's own text is whole: typed into at both ends and undone.
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertText(main->DocumentEndLogPosition(), u" end", false);
    main->InsertText(0, u"start ", false);
    model->History()->Undo();
    model->History()->Undo();
    EXPECT_EQ(DumpModel(*model, true), expected);
  }
}

// The styles, defaults and fonts of a file arrive over open work as they do
// in a new document: the copy once mapped the file's styles onto the open
// document's of the same name and left runs in the file's Normal with the
// document's font and size, and a note's reference a plain run.
TEST_F(RtfReloadTest, AFilesStylesOverOpenWorkArriveAsInANewDocument) {
  constexpr std::string_view fonts = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}"
                                     "{\\f1 Liberation Sans;}}";
  struct TCase {
    const char* Name;
    std::string Rtf;
  };
  const TCase cases[] = {
      {"a Normal style with its own font and size",
       std::string(fonts) +
           "{\\stylesheet{\\s0\\f1\\fs22 Normal;}}\\pard\\plain\\s0\\f1\\fs22 a\\par}"},
      {"default character properties",
       std::string(fonts) +
           "{\\*\\defchp\\f1\\fs22}{\\*\\defpap\\sa200}{\\stylesheet{\\s0 Normal;}}"
           "\\pard\\plain text\\par}"},
      {"a footnote with its reference and text styles",
       std::string(fonts) +
           "{\\*\\defchp\\f1\\fs22}{\\stylesheet{\\s0 Normal;}{\\s15\\sbasedon0\\fs20 footnote "
           "text;}"
           "{\\*\\cs16\\super footnote reference;}}"
           "\\pard\\plain note{\\cs16\\super\\chftn}{\\footnote\\pard\\plain\\s15\\fs20"
           "{\\cs16\\super\\chftn} the note}\\par}"},
      {"styles in another order than the document's",
       std::string(fonts) + "{\\stylesheet{\\s0 Normal;}{\\s3\\b\\fs32 heading 3;}{\\s1\\b\\fs40 "
                            "heading 1;}{\\*\\cs10 Default Paragraph Font;}}"
                            "\\pard\\s1\\b\\fs40 one\\par\\pard\\s3\\b\\fs32 three\\par}"},
      {"a style based on one that comes after it, and one no text uses",
       std::string(fonts) +
           "{\\stylesheet{\\s0 Normal;}{\\s2\\sbasedon5\\i quote;}"
           "{\\s7\\fs18 unused;}{\\s5\\f1\\fs28 body;}{\\*\\cs9\\b strong;}}"
           "\\pard\\s2\\i\\f1\\fs28 q {\\cs9\\b s}\\par\\pard\\s5\\f1\\fs28 b\\par}"},
      {"a list no paragraph uses before the one used",
       "{\\rtf1 {\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext"
       "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid7}{\\list\\listtemplateid2{\\listlevel"
       "\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}\\listid8}}"
       "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
       "{\\listoverride\\listid8\\listoverridecount0\\ls2}}\\pard\\ls2 a\\par}"},
      {"two lists alike over one list definition, each numbered on its own",
       "{\\rtf1 {\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext"
       "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable{\\listoverride"
       "\\listid7\\listoverridecount0\\ls1}{\\listoverride\\listid7\\listoverridecount0\\ls2}}"
       "{\\stylesheet{\\s0 Normal;}{\\s3\\ls2 second;}}"
       "\\pard\\ls1 a\\par\\pard\\ls2 b\\par\\pard\\s3\\ls2 c\\par}"},
      {"a footnote and two lists alike after a text box",
       "{\\rtf1 {\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext"
       "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable{\\listoverride"
       "\\listid7\\listoverridecount0\\ls1}{\\listoverride\\listid7\\listoverridecount0\\ls2}}"
       "\\pard a{\\shp{\\*\\shpinst\\shpleft0\\shpright1000\\shptop0\\shpbottom500{\\shptxt "
       "box\\par}}}b{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note}\\par"
       "\\pard\\ls1 one\\par\\pard\\ls2 two\\par}"},
      {"a list whose level's style numbers with a later list",
       "{\\rtf1 {\\stylesheet{\\s0 Normal;}{\\s3\\ls2\\ilvl0 numbered;}}{\\*\\listtable{\\list"
       "\\listtemplateid1{\\listlevel\\levelnfc0\\s3{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"
       "}"
       "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
       "{\\listoverride\\listid7\\listoverridecount1{"
       "\\lfolevel\\listoverridestartat\\levelstartat5}"
       "\\ls2}}\\pard\\ls1 a\\par\\pard\\s3\\ls2 b\\par\\pard\\ls1 c\\par}"},
      {"a style whose next style comes after one it skips",
       std::string(fonts) + "{\\stylesheet{\\s0 Normal;}{\\s1\\snext3\\b first;}{\\s2\\i second;}"
                            "{\\s3\\fs30 third;}}\\pard\\s1\\b a\\par\\pard\\s2\\i b\\par"
                            "\\pard\\s3\\fs30 c\\par}"},
      {"a first paragraph style under another name than Normal's",
       std::string(fonts) + "{\\stylesheet{\\s0\\f1\\fs20 Standard;}{\\s1\\sbasedon0\\b Other;}}"
                            "\\pard\\s0\\f1\\fs20 a\\par\\pard\\s1\\b\\f1\\fs20 b\\par}"},
      {"a floating object's anchor in a character style and its own formatting",
       std::string(fonts) +
           "{\\stylesheet{\\s0 Normal;}{\\*\\cs9\\i slant;}}\\pard a{\\cs9\\b\\i\\f1\\fs30"
           "{\\shp{\\*\\shpinst\\shpleft0\\shpright1000\\shptop0\\shpbottom500{\\shptxt "
           "box\\par}}}}"
           "b\\par}"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*fresh, test.Rtf));
    const std::string expected = DumpModel(*fresh, true);

    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"unsaved work", false);
    ASSERT_TRUE(Load(*model, test.Rtf));
    EXPECT_EQ(DumpModel(*model, true), expected);
    EXPECT_EQ(Save(*model), Save(*fresh));
  }
}

// The notes and text boxes of a document stayed in the model after the next
// load replaced it: a window that opened many files grew with each.
TEST_F(RtfReloadTest, ALoadFreesTheNotesAndTextBoxesOfTheDocumentBefore) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"unsaved work", false);
  ASSERT_TRUE(Load(*model, RichRtf));
  const int32_t loaded = model->ContentTypes()->Count();
  // The main text, two headers, a footer, two notes and the text box.
  EXPECT_EQ(loaded, 7);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Load(*model, RichRtf));
    EXPECT_EQ(model->ContentTypes()->Count(), loaded);
  }
  ASSERT_TRUE(Load(*model, "{\\rtf1 plain\\par}"));
  EXPECT_EQ(model->ContentTypes()->Count(), 1);
}

// A file the reader rejects is no load, into a new document or over open
// work: the reader's reason is reported once and the load answers false
// (it answered true, so the caller took what the document held for the
// file), and the document stays as it was. A file that reads as empty is a
// load, and leaves an empty document over open work too.
TEST_F(RtfReloadTest, ARejectedFileIsNoLoadAndAnEmptyOneIs) {
  struct TCase {
    const char* Name;
    std::string_view Rtf;
    bool Reads;
  };
  const TCase cases[] = {
      {"a keyword without the file's group", "\\foobar\n", false},
      {"the group's start alone", "{\\rt", false},
      {"text read before a bad binary length", RejectedRtf, false},
      {"a group with no content", "{\\rtf1}", true},
      {"an empty paragraph", "{\\rtf1\\ansi\\pard\\par}", true},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const std::string asNew = DumpModel(*fresh, true);
    int32_t rejected = 0;
    fresh->InvalidFormatException().Add(
        [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++rejected; });
    EXPECT_EQ(Load(*fresh, test.Rtf), test.Reads);
    EXPECT_EQ(rejected, test.Reads ? 0 : 1);
    if (!test.Reads)
      EXPECT_EQ(DumpModel(*fresh, true), asNew);

    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"unsaved work", false);
    const std::string open = DumpModel(*model, true);
    rejected = 0;
    model->InvalidFormatException().Add(
        [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++rejected; });
    EXPECT_EQ(Load(*model, test.Rtf), test.Reads);
    EXPECT_EQ(rejected, test.Reads ? 0 : 1);
    EXPECT_EQ(DumpModel(*model, true), test.Reads ? DumpModel(*fresh, true) : open);
    EXPECT_EQ(model->History()->CanUndo(), !test.Reads);
  }
}

String MainText(TdxDocumentModel& AModel) {
  TdxPieceTable& main = *AModel.MainPieceTable();
  using P = TdxDocumentModelPosition;
  return main.GetPlainText(
      P::DocumentModelPositionFromLogPosition(&main, 0),
      P::DocumentModelPositionFromLogPosition(&main, main.DocumentEndLogPosition()));
}

// A file cut short loads what it holds and says it ended early, where it
// used to load part of itself as if it were whole; a save of it is a whole
// file again.
TEST_F(RtfReloadTest, AFileCutShortLoadsItsTextSoFarAndSaysItEndedEarly) {
  const std::string whole =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard First.\\par"
      "\\pard Then {\\b bold words} here\\par"
      "\\pard Picture {\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a0000000d49484452"
      "00000001000000010802000000907753de0000000c49444154789c63f8cfc0"
      "000003010100c9fe92ef0000000049454e44ae426082}\\par"
      "\\pard Binary {\\*\\blob\\bin6 xyz{\\}}\\par\\pard The end.\\par}";
  const auto cut = [&](const char* AAfter) {
    return whole.substr(0, whole.find(AAfter) + std::string_view(AAfter).size());
  };
  const struct {
    const char* Name;
    std::string Rtf;
    const char* Text;
    // What the load says after the file's early end.
    const char* AlsoSaid = "";
  } cases[] = {
      {"inside a group", cut("{\\b bold wo"), "First.\r\nThen bold wo"},
      {"inside a control word", cut("here\\pa"), "First.\r\nThen bold words here"},
      {"inside a picture's data", cut("0d0a"), "First.\r\nThen bold words here\r\nPicture ",
       " A picture could not be read and was left out."},
      {"inside binary data", cut("\\bin6 xy"),
       "First.\r\nThen bold words here\r\nPicture \r\nBinary "},
      {"inside binary data longer than the file", "{\\rtf1 a\\bin2147483647 abcdefghij}", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*model, c.Rtf));
    const std::string text = ToUtf8(MainText(*model));
    EXPECT_EQ(text.substr(0, std::string_view(c.Text).size()), c.Text);
    EXPECT_LT(text.size(), std::string_view(c.Text).size() + 8) << text;
    EXPECT_EQ(ToUtf8(model->InternalAPI()->LoadWarning()),
              "The file ended early and may be incomplete: what it held up to there was loaded." +
                  std::string(c.AlsoSaid));
    auto back = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*back, Save(*model)));
    EXPECT_EQ(ToUtf8(back->InternalAPI()->LoadWarning()), "") << "the save is whole";
    EXPECT_EQ(ToUtf8(MainText(*back)), text);
    // Over open work, and a whole file after it says nothing.
    auto open = Construct<TdxDocumentModel>(96.0f, 96.0f);
    open->MainPieceTable()->InsertText(0, u"unsaved work", false);
    ASSERT_TRUE(Load(*open, c.Rtf));
    EXPECT_NE(ToUtf8(open->InternalAPI()->LoadWarning()), "");
    ASSERT_TRUE(Load(*open, whole));
    EXPECT_EQ(ToUtf8(open->InternalAPI()->LoadWarning()), "");
  }
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*model, whole));
  EXPECT_EQ(ToUtf8(model->InternalAPI()->LoadWarning()), "");
  EXPECT_NE(ToUtf8(MainText(*model)).find("The end."), std::string::npos);
}

// The text of the main piece table's first bookmark.
std::string FirstBookmarkText(TdxDocumentModel& AModel) {
  TdxPieceTable& main = *AModel.MainPieceTable();
  if (main.Bookmarks()->Count() == 0)
    return "";
  TdxBookmark* bookmark = main.Bookmarks()->Item(0);
  using P = TdxDocumentModelPosition;
  return ToUtf8(main.GetPlainText(P::DocumentModelPositionFromLogPosition(&main, bookmark->Start()),
                                  P::DocumentModelPositionFromLogPosition(&main, bookmark->End())));
}

// Regression: a field whose result a file cut short left open held the
// rest of the document as its result; saved, the field was whole, and its
// update at the next load replaced all that text with its value (a page
// number). Such a result now stays as ordinary text, the field going; a
// field cut in its code stays a field. A whole file's field whose result
// runs over paragraph or section marks keeps its result at load. Either
// way the text survives saving and loading again. (A cut after a paragraph
// mark leaves the paragraph that held the field's end mark, empty.)
TEST_F(RtfReloadTest, TheTextOfAFieldLeftOpenOrOverParagraphsSurvivesSaves) {
  const struct {
    const char* Name;
    const char* Rtf;
    const char* Text;
    int32_t Fields;
    const char* Marked;
  } cases[] = {
      {"cut in a result over paragraphs",
       "{\\rtf1 Before {\\field{\\*\\fldinst PAGE}{\\fldrslt 7\\par After one\\par After two",
       "Before 7|After one|After two|", 0, ""},
      {"cut in a result, a field in its code",
       "{\\rtf1 Before {\\field{\\*\\fldinst IF {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 2}} = 2 "
       "\"two\"}{\\fldrslt two and more\\par After",
       "Before two and more|After|", 0, ""},
      {"cut in a result within its paragraph",
       "{\\rtf1 Before {\\field{\\*\\fldinst PAGE}{\\fldrslt 7 and more", "Before 7 and more|", 0,
       ""},
      {"cut in a locked result that holds a field and a bookmark",
       "{\\rtf1 Before {\\field\\fldlock{\\*\\fldinst PAGE}{\\fldrslt "
       "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt link}} here\\par "
       "{\\*\\bkmkstart m}Marked{\\*\\bkmkend m} text\\par",
       "Before link here|Marked text||", 1, "Marked"},
      {"whole, a result over a paragraph mark",
       "{\\rtf1 Before {\\field{\\*\\fldinst PAGE}{\\fldrslt 7\\par After}} tail\\par}",
       "Before 7|After tail|", 1, ""},
      {"whole, a result over a section mark",
       "{\\rtf1 Before {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7\\sect After}} tail\\par}",
       "Before 7\x1D"
       "After tail|",
       1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*model, c.Rtf));
    EXPECT_EQ(Shown(model->MainPieceTable()), c.Text);
    EXPECT_EQ(model->MainPieceTable()->Fields()->Count(), c.Fields);
    EXPECT_EQ(FirstBookmarkText(*model), c.Marked);
    for (int32_t round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      auto back = Construct<TdxDocumentModel>(96.0f, 96.0f);
      ASSERT_TRUE(Load(*back, Save(*model)));
      EXPECT_EQ(Shown(back->MainPieceTable()), c.Text);
      EXPECT_EQ(back->MainPieceTable()->Fields()->Count(), c.Fields);
      EXPECT_EQ(FirstBookmarkText(*back), c.Marked);
      model = std::move(back);
    }
  }
}

// A locked field's result is what the user left there: a save writes the
// lock, so the next load does not update the field over it.
TEST_F(RtfReloadTest, ALockedFieldStaysLockedWithItsResult) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*model, "{\\rtf1 Page {\\field\\fldlock{\\*\\fldinst PAGE}{\\fldrslt 42}} "
                           "and {\\field{\\*\\fldinst PAGE}{\\fldrslt 42}}\\par}"));
  ASSERT_EQ(Shown(model->MainPieceTable()), "Page 42 and #|");
  for (int32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    auto back = Construct<TdxDocumentModel>(96.0f, 96.0f);
    ASSERT_TRUE(Load(*back, Save(*model)));
    EXPECT_EQ(Shown(back->MainPieceTable()), "Page 42 and #|");
    ASSERT_EQ(back->MainPieceTable()->Fields()->Count(), 2);
    EXPECT_TRUE(back->MainPieceTable()->Fields()->GetItem(0)->Locked());
    EXPECT_FALSE(back->MainPieceTable()->Fields()->GetItem(1)->Locked());
    model = std::move(back);
  }
}

} // namespace
} // namespace zendrel::test
