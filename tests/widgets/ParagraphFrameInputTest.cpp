// The text of a paragraph frame is laid out in the frame's own layout, away
// from the body's rows: a click on it, the arrow keys and Ctrl+A reach it,
// the selection is drawn over it and typing into it lays it out again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/sections/Section.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "formats/docx/OpenXmlFormat.h"
#include "platform/threads/Timer.h"
#include "tests/support/DocxPackageBuilder.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// Opens RTF and DOCX texts with a paragraph frame in a shown window, sends clicks and keys, and
// checks the selection, the caret and the drawn pixels against the frame's inner layout. Open
// loads and lays out a document, Frame and FrameRows walk from the first page into the frame, and
// Physical turns layout bounds into client coordinates for clicks and comparisons. Typing lays the
// text out again, so rows are fetched anew after it. The table of FrameCases feeds the click and
// arrow tests with the same text in different frames.
class ParagraphFrameInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // The format must be known before Open loads a DOCX case; it is taken out again after the
    // control is gone.
    RegisterDocxFormat();
    Clock::SetInstance(&Time);
  }
  void TearDown() override {
    // The control is destroyed while the clock it runs on and the format it was loaded with are
    // still there.
    FControl.reset();
    Clock::SetInstance(nullptr);
    UnregisterDocxFormat();
  }

  // A new window showing ARtf laid out.
  void Open(TdxRichEditDocumentFormat AFormat, const std::string& AData) {
    // Replaces the control of the case before, so pointers into that one's model or layout are
    // dead after this call.
    FControl = std::make_unique<TdxRichEditControlBase>();
    FControl->resize(700, 500);
    // The string is a carrier of bytes: a DOCX package contains zero bytes, and copying from begin
    // to end keeps them.
    MemoryStream stream(std::vector<uint8_t>(AData.begin(), AData.end()));
    FControl->InnerControlObject()->LoadDocument(stream, AFormat);
    ShowLaidOut(*FControl);
  }
  // Typed text goes in when the flush timer fires; then it is laid out.
  void Type(const char* AText) {
    QTest::keyClicks(FControl.get(), AText);
    // The manual clock moves only when told to, so without this step the flush timer would not
    // fire and the typed text would stay pending.
    Time.Advance(101);
    FControl->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
  }

  TdxRichEditView* View() { return FControl->InnerControlObject()->ActiveView(); }

  // The first frame of the first page.
  TdxParagraphFrameBox* Frame() {
    TdxPage* page = View()->DocumentLayout()->Pages()->First();
    TdxParagraphFrameBoxList* frames = page->InnerParagraphFrames();
    return frames && frames->Count() > 0 ? frames->GetItem(0) : nullptr;
  }
  // The rows the frame's text is laid out in.
  TdxRowCollection* FrameRows() {
    TdxParagraphFrameBox* frame = Frame();
    if (!frame || !frame->DocumentLayout() || frame->DocumentLayout()->Pages()->Empty())
      return nullptr;
    TdxPage* inner = frame->DocumentLayout()->Pages()->First();
    return inner->Areas()->First()->Columns()->First()->Rows();
  }
  // The client rectangle of a layout rectangle on the first page.
  QRect Physical(const TRect& ABounds) {
    // Keeps formatting from changing the page view infos while the first one is read.
    TdxRichEditView::TSuspendFormattingGuard held(View());
    const TRect r = View()->CreatePhysicalRectangle(View()->PageViewInfos()->GetItem(0), ABounds);
    return QRect(r.Left, r.Top, r.Width(), r.Height());
  }

  ManualClock Time;
  std::unique_ptr<TdxRichEditControlBase> FControl;
};

// "Body one" is 0-8; the frame's paragraph starts at 9; "Body two" follows.
struct TFrameCase {
  const char* Name;
  TdxRichEditDocumentFormat Format;
  std::string Data;
};

const char* const BodyTwo =
    "Body two is longer and wraps around a frame beside it, on and on and on and on and on.";

// AFrame holds the frame's control words and its text together, and must begin with a backslash
// because it is joined straight to \pard. The \pard after it clears the frame settings, so "Body
// two" is plain body text again.
std::string FrameRtf(const char* AFrame) {
  return std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                     "Body one\\par\\pard") +
         AFrame + "\\par\\pard " + BodyTwo + "\\par}";
}

// Builds the same three paragraphs as FrameRtf. The size of 24 is in half-points, 12 points, like
// \fs24 there. The text goes into the XML as it is, so it must not contain characters that need
// escaping.
std::string FrameDocx(const char* AFrameProperties) {
  auto paragraph = [](const std::string& AProperties, const std::string& AText) {
    return "<w:p><w:pPr>" + AProperties +
           "</w:pPr><w:r><w:rPr><w:rFonts w:ascii='Arial' w:hAnsi='Arial'/><w:sz w:val='24'/>"
           "</w:rPr><w:t xml:space='preserve'>" +
           AText + "</w:t></w:r></w:p>";
  };
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body(paragraph("", "Body one") + paragraph(AFrameProperties, "Frame text") +
                paragraph("", BodyTwo))
          .Build();
  // Built from a range and not from a C string, which would stop at the first zero byte of the
  // package.
  return std::string(package.begin(), package.end());
}

const std::vector<TFrameCase>& FrameCases() {
  using F = TdxRichEditDocumentFormat;
  // Built on the first call and then shared. The entries start with "Body one", since the tests
  // count on the frame's text starting at position 9, and the select-all test takes entry 0, so
  // new ones belong after it. The width of 1100 twips, about 0.76 inch, is there to make the text
  // wrap over several lines.
  static const std::vector<TFrameCase> cases = {
      {"fixed width", F::Rtf, FrameRtf("\\posx4000\\posy1500\\absw2000 Frame text")},
      {"automatic width", F::Rtf, FrameRtf("\\posx4000\\posy1500 Frame text")},
      {"fixed width, automatic height, several lines", F::Rtf,
       FrameRtf("\\posx4000\\posy1500\\absw1100 Frame text that wraps")},
      {"beside the body text", F::Rtf, FrameRtf("\\posxr\\posy0\\absw1800 Frame text")},
      {"in a table cell", F::Rtf,
       std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 Body one\\par"
                   "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\posx4000\\posy1500\\absw2000 "
                   "Frame text\\cell\\pard\\intbl Plain\\cell\\row\\pard ") +
           BodyTwo + "\\par}"},
      {"docx, fixed width", F::OpenXml,
       FrameDocx("<w:framePr w:w='2000' w:x='4000' w:y='1500' w:wrap='around'/>")},
  };
  return cases;
}

TEST_F(ParagraphFrameInputTest, AClickPutsTheCaretAtTheClickedCharacterAndTypingGoesIn) {
  for (const TFrameCase& c : FrameCases()) {
    SCOPED_TRACE(c.Name);
    Open(c.Format, c.Data);
    ASSERT_NE(FrameRows(), nullptr);
    TdxRow* row = FrameRows()->First();
    TdxPieceTable* pieceTable = FControl->DocumentModel()->MainPieceTable();
    const int32_t rowStart = row->GetFirstPosition(pieceTable).LogPosition();
    // "Body one" has 8 letters and a paragraph mark, positions 0 to 8, so the frame starts at 9.
    ASSERT_EQ(rowStart, 9);
    std::unique_ptr<TdxDetailRow> detail = View()->DocumentLayout()->CreateDetailRow(row);
    ASSERT_GT(detail->Characters()->Count(), 3);
    // The left part of the third character.
    const QRect third = Physical(detail->Characters()->GetItem(2)->Bounds());
    // One pixel in from the left edge is nearer to the front of the letter than to its end, so the
    // caret goes before it: in "Frame" that is the a, at 9 + 2 = 11.
    QTest::mouseClick(FControl.get(), Qt::LeftButton, {},
                      QPoint(third.left() + 1, third.center().y()));
    TdxSelection* selection = FControl->DocumentModel()->Selection();
    EXPECT_EQ(selection->Start(), rowStart + 2);
    EXPECT_EQ(selection->End(), rowStart + 2);
    // Brings the caret's bounds up to date with the new selection before they are read.
    FControl->DrawCaret();
    const TRect caret = FControl->Caret()->Bounds();
    EXPECT_NEAR(caret.Left, third.left(), 2) << "the caret stands at the character";
    EXPECT_TRUE(Physical(row->Bounds()).contains(QPoint(caret.Left, caret.Top + 1)));

    // Read before typing, because the row belongs to the layout that the typing replaces.
    const int32_t rowEnd = row->GetLastPosition(pieceTable).LogPosition();
    Type("XY");
    // The two letters move the caret from 11 to 13, which is rowStart + 4.
    EXPECT_EQ(selection->End(), rowStart + 4);
    // The rows are fetched again from the new layout; the first must still start at 9, and the
    // last must now end further on than before.
    ASSERT_NE(FrameRows(), nullptr);
    EXPECT_EQ(FrameRows()->First()->GetFirstPosition(pieceTable).LogPosition(), rowStart);
    EXPECT_GT(FrameRows()->Last()->GetLastPosition(pieceTable).LogPosition(), rowEnd)
        << "the frame's text is laid out again with what was typed";
  }
}

TEST_F(ParagraphFrameInputTest, ArrowKeysGoThroughTheFrameInDocumentOrder) {
  for (const TFrameCase& c : FrameCases()) {
    SCOPED_TRACE(c.Name);
    Open(c.Format, c.Data);
    ASSERT_NE(FrameRows(), nullptr);
    TdxPieceTable* pieceTable = FControl->DocumentModel()->MainPieceTable();
    TdxRowCollection* rows = FrameRows();
    const int32_t frameStart = rows->First()->GetFirstPosition(pieceTable).LogPosition();
    const int32_t frameEnd = rows->Last()->GetLastPosition(pieceTable).LogPosition();
    // One rectangle from the first row's top left to the last row's bottom right, so it covers the
    // frame's text when it has several lines as well.
    const QRect frame =
        Physical(TRect{rows->First()->Bounds().Left, rows->First()->Bounds().Top,
                       rows->Last()->Bounds().Right, rows->Last()->Bounds().Bottom});
    TdxSelection* selection = FControl->DocumentModel()->Selection();
    auto caretInFrame = [&] {
      FControl->DrawCaret();
      const TRect caret = FControl->Caret()->Bounds();
      // The tolerance of 2 pixels allows for a caret on the very edge, and the point is taken one
      // pixel below the caret's top.
      return frame.adjusted(-2, -2, 2, 2).contains(QPoint(caret.Left, caret.Top + 1));
    };

    // Position 8 is in front of the paragraph mark of "Body one", so one step to the right lands
    // on 9, the frame's first character.
    SelectRange(*FControl, 8, 8);
    QTest::keyClick(FControl.get(), Qt::Key_Right);
    EXPECT_EQ(selection->End(), frameStart);
    EXPECT_TRUE(caretInFrame()) << "Right from the body's end goes into the frame";

    SelectRange(*FControl, 2, 2);
    QTest::keyClick(FControl.get(), Qt::Key_Down);
    EXPECT_GE(selection->End(), frameStart);
    EXPECT_LE(selection->End(), frameEnd);
    EXPECT_TRUE(caretInFrame()) << "Down from the line before the frame enters it";
    // Having entered at the first row, Count - 1 steps reach the last one: a frame of three rows
    // takes 2 presses, a frame of one row none. The next Down must then leave the frame.
    for (int32_t i = 1; i < rows->Count(); ++i)
      QTest::keyClick(FControl.get(), Qt::Key_Down);
    EXPECT_TRUE(caretInFrame()) << "Down goes through the frame's lines";
    QTest::keyClick(FControl.get(), Qt::Key_Down);
    EXPECT_GT(selection->End(), frameEnd) << "Down from its last line goes on after it";
    // The caret is now in the text after the frame, and one line up must lead back into it and not
    // past it to "Body one".
    QTest::keyClick(FControl.get(), Qt::Key_Up);
    EXPECT_GE(selection->End(), frameStart);
    EXPECT_LE(selection->End(), frameEnd);
    EXPECT_TRUE(caretInFrame()) << "Up comes back into the frame";
  }
}

// A frame first in the document lies before the page's first body row.
TEST_F(ParagraphFrameInputTest, SelectAllHighlightsTheFramesText) {
  struct TCase {
    const char* Name;
    std::string Rtf;
  };
  const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
  const std::string frame = "\\pard\\posx4000\\posy1500\\absw2000 Frame text\\par";
  // The first case has body text on both sides of the frame; in the second the frame's text starts
  // at position 0.
  const TCase cases[] = {
      {"between body paragraphs", FrameCases()[0].Data},
      {"first in the document", head + frame + "\\pard Body\\par}"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(TdxRichEditDocumentFormat::Rtf, c.Rtf);
    ASSERT_NE(FrameRows(), nullptr);
    const QRect text = Physical(FrameRows()->First()->Boxes()->First()->Bounds());
    // Taken before the selection exists, so that the difference between the two pictures is the
    // highlight.
    const QImage before = Picture(*FControl);
    QTest::keyClick(FControl.get(), Qt::Key_A, Qt::ControlModifier);
    // The end position is that of the last paragraph mark, and the selection takes in that mark
    // too, hence one more.
    EXPECT_EQ(FControl->DocumentModel()->Selection()->Length(),
              FControl->DocumentModel()->MainPieceTable()->DocumentEndLogPosition() + 1);
    // Lets the repaint run, or the second picture could still show the unselected text.
    QCoreApplication::processEvents();
    const QImage after = Picture(*FControl);
    int changed = 0;
    // bottom() and right() of a QRect are the last pixels inside it, so both loops include them.
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y))
          ++changed;
    // A highlight fills the background, so over half of the pixels must change: for a text of 80
    // by 18 pixels, more than 720 of 1440. A caret that comes or goes would alter far fewer.
    EXPECT_GT(changed, text.width() * text.height() / 2) << "the frame's text is drawn selected";
  }
}

// A header's frame is reached as a body frame is, once the header is
// being edited: a click on its text puts the caret there and typing goes
// in, and the arrow keys step into and out of it.
TEST_F(ParagraphFrameInputTest, AHeadersFrameTakesClicksKeysAndTyping) {
  Open(TdxRichEditDocumentFormat::Rtf,
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24\\margt2000\\headery300"
       "{\\header\\pard Head one\\par\\pard\\pvpg\\posx4000\\posy700\\absw2000 Frame text\\par"
       "\\pard Head two\\par}\\pard Body\\par}");
  ASSERT_NE(Frame(), nullptr);
  // The frame must belong to the header's own text and not to the body's. The positions below are
  // counted in that text, from 0 again.
  TdxPieceTable* header = dynamic_cast<TdxPieceTable*>(Frame()->PieceTable());
  ASSERT_NE(header, nullptr);
  ASSERT_NE(header, FControl->DocumentModel()->MainPieceTable());
  ASSERT_NE(FrameRows(), nullptr);
  TdxRow* row = FrameRows()->First();
  // "Head one" is 0-8; the frame's paragraph starts at 9.
  const int32_t rowStart = row->GetFirstPosition(header).LogPosition();
  ASSERT_EQ(rowStart, 9);
  std::unique_ptr<TdxDetailRow> detail = View()->DocumentLayout()->CreateDetailRow(row);
  ASSERT_GT(detail->Characters()->Count(), 3);
  const QRect third = Physical(detail->Characters()->GetItem(2)->Bounds());
  // Worked out while the body is still active and clicked after the switch, so the click also
  // relies on the frame staying in its place when the header is opened.
  const QPoint at(third.left() + 1, third.center().y());
  TdxChangeActivePieceTableCommand(FControl.get(), header,
                                   FControl->DocumentModel()->Sections()->First(), 0)
      .Execute();
  // Switching to the header lays the document out again, so the frame is looked up anew and the
  // earlier row is not used any more.
  ShowLaidOut(*FControl);
  ASSERT_EQ(FControl->DocumentModel()->ActivePieceTable(), header);
  ASSERT_NE(FrameRows(), nullptr);
  QTest::mouseClick(FControl.get(), Qt::LeftButton, {}, at);
  TdxSelection* selection = FControl->DocumentModel()->Selection();
  EXPECT_EQ(selection->End(), rowStart + 2);
  FControl->DrawCaret();
  // Measured before typing and used for the later caret checks too, so the caret must stay within
  // the frame's first place.
  const QRect frame = Physical(Frame()->ContentBounds()).adjusted(-2, -2, 2, 2);
  auto caretInFrame = [&] {
    FControl->DrawCaret();
    const TRect caret = FControl->Caret()->Bounds();
    return frame.contains(QPoint(caret.Left, caret.Top + 1));
  };
  EXPECT_TRUE(caretInFrame()) << "the caret stands in the frame";
  Type("XY");
  EXPECT_EQ(selection->End(), rowStart + 4);
  // "Frame text" has 10 characters, XY adds 2 and the paragraph mark 1, which makes 13.
  EXPECT_EQ(header->Paragraphs()->GetItem(1)->Length(), 13);

  SelectRange(*FControl, 8, 8);
  QTest::keyClick(FControl.get(), Qt::Key_Right);
  EXPECT_EQ(selection->End(), rowStart);
  EXPECT_TRUE(caretInFrame()) << "Right from the line before goes into the frame";
  SelectRange(*FControl, 2, 2);
  QTest::keyClick(FControl.get(), Qt::Key_Down);
  EXPECT_GE(selection->End(), rowStart);
  // With 13 characters the frame's paragraph runs from 9 to 21, which is rowStart + 12; what lies
  // beyond belongs to "Head two".
  EXPECT_LE(selection->End(), rowStart + 12);
  EXPECT_TRUE(caretInFrame()) << "Down from the line before enters the frame";
  QTest::keyClick(FControl.get(), Qt::Key_Down);
  EXPECT_GT(selection->End(), rowStart + 12) << "Down from its last line goes on after it";
}

} // namespace
} // namespace zendrel::test
