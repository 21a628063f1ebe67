// A document opened over another one: the load reads into a model of its
// own and hands the content to the open document. Whatever the content
// points back to (its piece table, its model, its sections) must be the open
// document's afterwards, in every part of it: edits, undo, saving and the
// next load walk those pointers (the sanitizers catch one left on the
// reader's freed model).
#include <gtest/gtest.h>

#include "engine/base/EventArgs.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/TextBoxContentType.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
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

  // Every piece table (main text, headers and footers, notes, the text box)
  // belongs to the open document: each is edited through it, then undone.
  std::vector<TdxCustomPieceTable*> pieceTables = model->GetPieceTables(true);
  EXPECT_GE(pieceTables.size(), 6u);
  for (TdxCustomPieceTable* custom : pieceTables) {
    auto pieceTable = static_cast<TdxPieceTable*>(custom);
    EXPECT_EQ(pieceTable->DocumentModel(), model.get());
    // Typed at the end of the first paragraph, after its last run, and at
    // the start.
    pieceTable->InsertText(pieceTable->Paragraphs()->GetItem(0)->EndLogPosition(), u" tail", false);
    pieceTable->InsertText(0, u"edit ", false);
    pieceTable->InsertParagraph(0, false);
  }
  EXPECT_NE(DumpModel(*model, true), loaded);
  EXPECT_TRUE(model->History()->CanUndo());
  while (model->History()->CanUndo())
    model->History()->Undo();
  EXPECT_EQ(DumpModel(*model, true), loaded);
  while (model->History()->CanRedo())
    model->History()->Redo();
  while (model->History()->CanUndo())
    model->History()->Undo();

  // What is saved reads back the same, over the document it came from and
  // into a new one.
  const std::string saved = Save(*model);
  ASSERT_TRUE(Load(*model, saved));
  const std::string reloaded = DumpModel(*model, true);
  auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
  ASSERT_TRUE(Load(*fresh, saved));
  EXPECT_EQ(DumpModel(*fresh, true), reloaded);

  // A file the reader rejects leaves the loaded document whole and usable.
  int32_t rejected = 0;
  model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++rejected; });
  Load(*model, "{\\rtf1 \\bin-2 x}");
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(DumpModel(*model, true), reloaded);
  model->MainPieceTable()->InsertText(0, u"more ", false);
  model->History()->Undo();
  EXPECT_EQ(DumpModel(*model, true), reloaded);
}

} // namespace
} // namespace zendrel::test
