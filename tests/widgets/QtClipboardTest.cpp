// Copy and paste through the window system's clipboard (Qt's, offscreen):
// the formats travel under their MIME types, one set per copy.
#include "platform/desktop/QtClipboard.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/commands/Commands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// Runs editor commands through an installed clipboard object and checks both sides of the
// transfer: what a copy offers as MIME data and what a paste makes of it. The fixture installs its
// QtClipboard member as the system clipboard for one test and takes it out again in TearDown,
// before the member is destroyed. Two of the tests copy from a source control and paste into a
// fresh target, and one fills Qt's clipboard by hand instead. Results are read back through the
// target's document model.
class ClipboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    SetSystemClipboard(&Clipboard);
  }
  void TearDown() override { SetSystemClipboard(nullptr); }
  static void Run(TdxRichEditControlBase& AControl, TdxRichEditCommandId AId) {
    AControl.InnerControlObject()->CreateCommand(AId)->Execute();
  }
  static String Text(TdxRichEditControlBase& AControl) {
    TdxPieceTable* main = AControl.DocumentModel()->MainPieceTable();
    return main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, 0),
                              TdxDocumentModelPosition::FromDocumentEnd(main));
  }
  // Whether the character at ALogPosition is bold.
  static bool BoldAt(TdxRichEditControlBase& AControl, int32_t ALogPosition) {
    TdxPieceTable* main = AControl.DocumentModel()->MainPieceTable();
    const TdxDocumentModelPosition position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, ALogPosition);
    // A run that is not a TdxTextRunBase casts to null and counts as not bold.
    auto* run = dynamic_cast<TdxTextRunBase*>(main->Runs()->GetItem(position.RunIndex()));
    return run && run->FontBold();
  }

  QtClipboard Clipboard;
};

TEST_F(ClipboardTest, CopyOffersRtfAndTextAndPastePrefersRtf) {
  TdxRichEditControlBase source;
  LoadRtf(source, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ab{\\b cd}ef\\par}");
  Run(source, TdxRichEditCommandId::SelectAll);
  Run(source, TdxRichEditCommandId::CopySelection);
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(offered);
  EXPECT_TRUE(offered->hasFormat("text/rtf"));
  EXPECT_TRUE(offered->data("text/rtf").startsWith("{\\rtf"));
  // trimmed() drops the line break that a copied paragraph mark may add to the text.
  EXPECT_EQ(QString::fromUtf8(offered->data("text/plain;charset=utf-8")).trimmed(), "abcdef");
  for (const QString& format : offered->formats())
    EXPECT_FALSE(format.contains("SuppressStoreImageSize")) << format.toStdString();

  TdxRichEditControlBase target;
  Run(target, TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(Text(target).substr(0, 6), u"abcdef");
  // Position 2 is the c of ab{\b cd}ef and position 0 the a; plain text could not have carried
  // that difference.
  EXPECT_TRUE(BoldAt(target, 2)) << "the formatting came with the RTF";
  EXPECT_FALSE(BoldAt(target, 0));
}

TEST_F(ClipboardTest, PasteReadsWhatAnotherProgramOffers) {
  // The NUL case gives QByteArray its length, 8, since without it the array would end at the NUL
  // and never hold "there".
  struct TCase {
    const char* Name;
    const char* Mime;
    QByteArray Data;
    String Text;
  } cases[] = {
      {"RTF under its other name", "application/rtf", "{\\rtf1\\ansi x{\\b y}\\par}", u"xy"},
      {"plain text", "text/plain", "hello", u"hello"},
      {"plain text ends at its NUL", "text/plain;charset=utf-8", QByteArray("hi\0there", 8), u"hi"},
  };
  for (const TCase& c : cases) {
    auto* data = new QMimeData;
    data->setData(c.Mime, c.Data);
    // setMimeData takes ownership of data, so nothing here deletes it, and replaces what the
    // previous case left.
    QGuiApplication::clipboard()->setMimeData(data);
    TdxRichEditControlBase target;
    Run(target, TdxRichEditCommandId::PasteSelection);
    EXPECT_EQ(Text(target).substr(0, c.Text.size()), c.Text) << c.Name;
    // The prefix comparison stops after c.Text, so text pasted from beyond the NUL would show only
    // here.
    EXPECT_EQ(Text(target).find(u"there"), String::npos) << c.Name;
  }
}

TEST_F(ClipboardTest, CopyThenPasteOfAWholeDocumentGivesAnEqualModel) {
  // The first parent_path gives tests/widgets and the second tests; the letter is read from the
  // source tree, which must be there at run time.
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "formats" / "rtf" / "files" / "letter.rtf";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::stringstream content;
  content << in.rdbuf();
  TdxRichEditControlBase source;
  LoadRtf(source, content.str());
  // Everything up to the final paragraph mark, which the target has of
  // its own.
  TdxDocumentModel* model = source.DocumentModel();
  model->BeginUpdate();
  model->Selection()->SetStart(0);
  model->Selection()->SetEnd(model->MainPieceTable()->DocumentEndLogPosition());
  model->EndUpdate();
  Run(source, TdxRichEditCommandId::CopySelection);
  TdxRichEditControlBase target;
  Run(target, TdxRichEditCommandId::PasteSelection);
  // The dump without its last line, the selection.
  auto withoutSelection = [](TdxRichEditControlBase& AControl) {
    std::string dump = DumpModel(*AControl.DocumentModel());
    // The source still has its copied range selected, so the selection line is cut from both
    // dumps; rfind takes the last match, because an earlier one would cut off part of the model.
    return dump.substr(0, dump.rfind("selection:"));
  };
  EXPECT_EQ(withoutSelection(target), withoutSelection(source));
}

} // namespace
} // namespace zendrel::test
