// Drag and drop on the real editor window: the drag of the selection runs
// through the drag-loop seam, scripted here to send Qt's drag events back
// to the window as the window system would; drops from other programs are
// Qt's drag events with their MIME data.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragLeaveEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/control/mouse/MouseDefaultState.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/DragDrop.h"
#include "platform/desktop/MouseMetrics.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// Records the errors shown to the user.
class DragDropTestDialogs : public NonCountedObject, public IdxFileDialogService {
public:
  // The object installs itself for as long as it lives, so a test declares it before the first
  // drop that may report an error. It is not reference counted and can therefore stand on the
  // stack.
  DragDropTestDialogs() { SetFileDialogService(this); }
  ~DragDropTestDialogs() override { SetFileDialogService(nullptr); }
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return true; }
  // Keeps the message instead of opening a modal window, which would hold up the test until
  // somebody closed it.
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
  std::vector<String> Errors;
};

// Each test starts with "abcd efgh ijkl" in a visible window. The words lie at positions 0 to 4, 5
// to 9 and 10 to 14, and the numbers in the tests refer to these.
class DragDropTest : public ::testing::Test {
protected:
  // The window needs the application first, and reads the drag size
  // when it is made.
  static void SetUpTestSuite() {
    EnsureApplication();
    // The control is a member and is constructed before SetUp runs, so the metrics have to be set
    // here, for the whole suite. StartDrag depends on the drag size of 4.
    SetMouseMetrics(500, 4);
  }
  static void TearDownTestSuite() { ResetMouseMetrics(); }
  void SetUp() override {
    Clock::SetInstance(&Time);
    Control.resize(500, 300);
    LoadRtf(Control,
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs48 abcd efgh ijkl\\par}");
    Control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control));
    // PointAt takes its coordinates from the laid-out caret, so the pages must be showing before a
    // test begins.
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = Control.InnerControlObject()->ActiveView();
      return ShowsPages(Control, view);
    }));
    // With loading left out of the history, one Undo in a test takes back the drop alone, and
    // CanUndo tells whether a drag recorded anything.
    Control.DocumentModel()->History()->Clear();
  }
  void TearDown() override {
    // The scripted loop refers to local variables of the finished test, and the clock to a member
    // of this fixture, so neither may stay installed.
    SetDragLoop(nullptr);
    Clock::SetInstance(nullptr);
  }
  void Select(int32_t AStart, int32_t AEnd) {
    TdxDocumentModel* model = Control.DocumentModel();
    // Start and end are changed within one update, so that the selection goes from the old range
    // to the new one without a state in between. Equal values give a plain caret.
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    model->EndUpdate();
  }
  // Just right of where the caret at ALogPosition stands, halfway down.
  QPoint PointAt(int32_t ALogPosition) {
    // Moves the real selection, so tests work out all their points first and select the text to
    // drag afterwards. The two pixels put the point inside the letter that follows: PointAt(1)
    // hits the b, and PointAt(14) lies just behind the last letter.
    Select(ALogPosition, ALogPosition);
    Control.DrawCaret();
    const TRect caret = Control.Caret()->Bounds();
    return QPoint(caret.Left + 2, caret.Top + caret.Height() / 2);
  }
  String Text() {
    TdxPieceTable* main = Control.DocumentModel()->MainPieceTable();
    return main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, 0),
                              TdxDocumentModelPosition::FromDocumentEnd(main));
  }
  std::string Selected() {
    // Uses the normalized ends, so the answer is the same whichever way the text was selected.
    TdxSelection* selection = Control.DocumentModel()->Selection();
    return std::to_string(selection->NormalizedStart()) + "-" +
           std::to_string(selection->NormalizedEnd());
  }
  bool InDefaultState() {
    // The cast gives null for any other mouse state, so a drag state that lingers after the drop
    // shows as false.
    return dynamic_cast<TdxRichEditMouseDefaultState*>(Control.MouseController()->State());
  }
  // A drag that enters the window and moves to APoint; true when the
  // window accepted it there.
  bool Enter(const QMimeData* AData, QPoint APoint, Qt::KeyboardModifiers AKeys = {},
             Qt::DropActions AActions = Qt::CopyAction | Qt::MoveAction) {
    QDragEnterEvent enter(APoint, AActions, AData, Qt::LeftButton, AKeys);
    QApplication::sendEvent(&Control, &enter);
    QDragMoveEvent move(APoint, AActions, AData, Qt::LeftButton, AKeys);
    QApplication::sendEvent(&Control, &move);
    // The answer of the move counts, not that of the enter event. The data stays with the caller
    // and can be used for the drop as well.
    return move.isAccepted();
  }
  // The drop at APoint; the action the window took.
  Qt::DropAction Drop(const QMimeData* AData, QPoint APoint, Qt::KeyboardModifiers AKeys = {},
                      Qt::DropActions AActions = Qt::CopyAction | Qt::MoveAction) {
    QDropEvent drop(APoint, AActions, AData, Qt::LeftButton, AKeys);
    QApplication::sendEvent(&Control, &drop);
    // A drop event carries an action even when nobody accepted it, so a refused drop is reported
    // as IgnoreAction.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }
  // Presses inside the selection at AFrom and moves one pixel past the
  // drag size: the drag starts.
  void StartDrag(QPoint AFrom) {
    QTest::mousePress(&Control, Qt::LeftButton, {}, AFrom);
    // A move with the button held, as the window system sends it.
    const QPoint to = AFrom + QPoint(0, 5);
    // The button field is empty because no button changed during the move; the held one is in the
    // buttons field. The five pixels down exceed the drag size of 4 set for the suite.
    QMouseEvent move(QEvent::MouseMove, to, Control.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(&Control, &move);
  }

  ManualClock Time;
  TdxRichEditControlBase Control;
};

TEST_F(DragDropTest, DraggingTheSelectionOffersOnlyTheTableFormatsAndDropsBackAsAMove) {
  // Both points are taken before the selection is made, since PointAt would replace it.
  const QPoint b = PointAt(1);
  const QPoint end = PointAt(14);
  QStringList offered;
  Qt::DropActions allowed;
  SetDragLoop([&](QObject*, QMimeData* AData, Qt::DropActions AActions) {
    // The loop owns the data it is given and frees it on return. The list of formats is therefore
    // copied out for the checks that follow the drag.
    std::unique_ptr<QMimeData> data(AData);
    offered = data->formats();
    allowed = AActions;
    EXPECT_TRUE(Enter(data.get(), end));
    // The returned action tells the source how the drag ended: with a move, the dragged text must
    // also leave its old place.
    return Drop(data.get(), end);
  });
  Select(0, 4);
  StartDrag(b);
  QTest::mouseRelease(&Control, Qt::LeftButton, {}, end);
  // Taking out 0 to 4 leaves " efgh ijkl", so the drop place 14 becomes 10, the new end of the
  // text, and "abcd" lands there.
  EXPECT_EQ(Text(), u" efgh ijklabcd");
  EXPECT_TRUE(InDefaultState());
  EXPECT_TRUE(allowed & Qt::MoveAction);
  EXPECT_TRUE(offered.contains("text/rtf"));
  EXPECT_TRUE(offered.contains("text/plain;charset=utf-8"));
  for (const QString& format : offered)
    EXPECT_FALSE(format.startsWith("application/x-zendrel")) << format.toStdString();
  Control.Undo();
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "one undo step";
}

TEST_F(DragDropTest, EscDuringTheDragLeavesTheDocumentAsItWas) {
  const QPoint b = PointAt(1);
  const QPoint k = PointAt(12);
  // Qt's loop ends an Esc with a leave and no drop.
  bool dragged = false;
  SetDragLoop([&](QObject*, QMimeData* AData, Qt::DropActions) {
    std::unique_ptr<QMimeData> data(AData);
    dragged = true;
    // Checked before any drag event is sent, so the drop caret has to exist by the time the loop
    // starts.
    EXPECT_TRUE(Control.InnerControlObject()->DragCaret()) << "the drop position is shown";
    Enter(data.get(), k);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&Control, &leave);
    return Qt::IgnoreAction;
  });
  Select(0, 4);
  StartDrag(b);
  QTest::mouseRelease(&Control, Qt::LeftButton, {}, k);
  EXPECT_TRUE(dragged);
  EXPECT_EQ(Text(), u"abcd efgh ijkl");
  // Stricter than comparing the text: a removal that was made and then taken back would still
  // leave a step in the history.
  EXPECT_FALSE(Control.DocumentModel()->History()->CanUndo());
  EXPECT_TRUE(InDefaultState());
  EXPECT_FALSE(Control.InnerControlObject()->DragCaret());
}

TEST_F(DragDropTest, TextFromAnotherProgramIsInsertedAtTheDropAsASelectedCopy) {
  const QPoint e = PointAt(5);
  QMimeData data;
  data.setData("text/plain", "hello");
  EXPECT_TRUE(Enter(&data, e));
  // The drag offers both copy and move, and the window must choose copy by itself.
  EXPECT_EQ(Drop(&data, e), Qt::CopyAction) << "never a move";
  EXPECT_EQ(Text(), u"abcd helloefgh ijkl");
  // The five letters of "hello" dropped at 5 are selected afterwards, hence 5 to 10.
  EXPECT_EQ(Selected(), "5-10");
  EXPECT_TRUE(InDefaultState());

  Control.Undo();
  Control.DocumentModel()->BehaviorOptions()->SetDrop(TdxDocumentCapability::Disabled);
  EXPECT_FALSE(Enter(&data, e));
  // The drop is sent even though entering was refused, so the drop itself has to check the setting
  // too.
  Drop(&data, e);
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "dropping is not allowed";
  // Dropping is allowed again first, which leaves the disabled window as the only reason for the
  // next refusal.
  Control.DocumentModel()->BehaviorOptions()->SetDrop(TdxDocumentCapability::Enabled);
  Control.setEnabled(false);
  EXPECT_FALSE(Enter(&data, e));
  Drop(&data, e);
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "a disabled control";
}

TEST_F(DragDropTest, AUriListOfOneDocumentLoadsItAndAFileThatDoesNotReadShowsWhy) {
  DragDropTestDialogs dialogs;
  const std::string folder = ::testing::TempDir();
  const std::string good = folder + "zendrel-drop-good.rtf";
  const std::string bad = folder + "zendrel-drop-bad.rtf";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // dropped.
  std::ofstream(good) << "{\\rtf1\\ansi dropped\\par}";
  // Groups nested past the reader's limit.
  std::ofstream(bad) << "{\\rtf1 " << std::string(100000, '{');
  const QPoint e = PointAt(5);
  auto uris = [](const std::vector<std::string>& ANames) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // A name with a colon is taken as a complete address, any other as a path on this machine. The
    // device therefore arrives as a file address like the folder does, and has to be refused for
    // what it is.
    for (const std::string& name : ANames)
      urls.push_back(name.find(':') == std::string::npos
                         ? QUrl::fromLocalFile(QString::fromStdString(name))
                         : QUrl(QString::fromStdString(name)));
    data->setUrls(urls);
    return data;
  };
  // Only local regular files count: a folder, another scheme or a device
  // offers nothing to open.
  for (const std::string& name :
       {folder, std::string("http://example.com/a.rtf"), std::string("/dev/zero")}) {
    std::unique_ptr<QMimeData> data = uris({name});
    Enter(data.get(), e);
    Drop(data.get(), e);
    EXPECT_EQ(Text(), u"abcd efgh ijkl") << name;
  }
  std::unique_ptr<QMimeData> broken = uris({bad});
  Enter(broken.get(), e);
  Drop(broken.get(), e);
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "the document stays";
  // Exactly one message: the three refused names before it must have passed without an error.
  ASSERT_EQ(dialogs.Errors.size(), 1u) << "the error is shown";
  EXPECT_NE(dialogs.Errors[0].find(u"zendrel-drop-bad.rtf"), String::npos);
  std::unique_ptr<QMimeData> data = uris({good});
  EXPECT_TRUE(Enter(data.get(), e));
  Drop(data.get(), e);
  // The file replaces the whole document. Nothing of the old text is left around the drop place,
  // unlike with dropped text.
  EXPECT_EQ(Text(), u"dropped");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

} // namespace
} // namespace zendrel::test
