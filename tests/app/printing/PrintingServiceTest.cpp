// Printing from the editor window: PDFs written and read back with
// poppler's tools, the print dialog answered by the test, the preview shown
// offscreen.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

#include "app/printing/PaperKinds.h"
#include "app/printing/PrintPreviewForm.h"
#include "app/printing/PrintingService.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "engine/units/UIUnit.h"
#include "engine/views/RichEditView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/FileDialogService.h"

namespace zendrel::test {
namespace {

// A4 portrait, letter landscape and A5, a page each.
const char* const PrintingThreePapersRtf =
    R"({\rtf1\paperw11906\paperh16838 First page\par\sect)"
    R"(\sectd\lndscpsxn\pgwsxn15840\pghsxn12240 Second page\par\sect)"
    R"(\sectd\pgwsxn8391\pghsxn11906 Third page\par})";

std::string PrintingRun(const std::string& ACommand) {
  std::string result;
  FILE* pipe = popen(ACommand.c_str(), "r");
  if (!pipe)
    return result;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof(buffer), pipe))
    result.append(buffer, read);
  pclose(pipe);
  return result;
}

// The page sizes pdfinfo reports, in whole points.
std::vector<std::pair<int, int>> PdfPageSizes(const std::string& APath, int APages) {
  const std::string info =
      PrintingRun("pdfinfo -f 1 -l " + std::to_string(APages) + " '" + APath + "' 2>&1");
  std::vector<std::pair<int, int>> result;
  const std::regex size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+))");
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator();
       ++it)
    result.emplace_back(int(std::lround(std::stod((*it)[1]))),
                        int(std::lround(std::stod((*it)[2]))));
  return result;
}

int PdfPageCount(const std::string& APath) {
  const std::string info = PrintingRun("pdfinfo '" + APath + "' 2>&1");
  std::smatch match;
  return std::regex_search(info, match, std::regex(R"(Pages: +(\d+))")) ? std::stoi(match[1]) : -1;
}

class PrintingServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Control = std::make_unique<TdxRichEditControl>();
    Control->resize(800, 600);
    LoadRtf(*Control, PrintingThreePapersRtf);
  }
  void TearDown() override {
    if (std::getenv("ZENDREL_KEEP_PDF"))
      Folder.setAutoRemove(false);
  }
  // In a folder of the test's own: another checkout may run the same test
  // at the same time.
  std::string TempPdf(const std::string& AName) {
    return Folder.filePath(QString::fromStdString(AName + ".pdf")).toStdString();
  }

  std::unique_ptr<TdxRichEditControl> Control;
  TdxRichEditPrintingService Service;
  QTemporaryDir Folder{QDir::tempPath() + QStringLiteral("/zendrel-print-XXXXXX")};
};

TEST_F(PrintingServiceTest, APdfKeepsEachPagesPaperAndTheTextInOrder) {
  TdxRichEditControlReportLink* link = Service.Link(Control.get());
  link->RebuildReport();
  const std::string path = TempPdf("papers");
  ASSERT_TRUE(ExportReportToPdf(*link, QString::fromStdString(path)));
  EXPECT_EQ(PdfPageCount(path), 3);
  EXPECT_EQ(PdfPageSizes(path, 3),
            (std::vector<std::pair<int, int>>{{595, 842}, {792, 612}, {420, 595}}));
  const std::string text = PrintingRun("pdftotext '" + path + "' - 2>&1");
  const size_t first = text.find("First page"), second = text.find("Second page"),
               third = text.find("Third page");
  ASSERT_NE(third, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // A folder that cannot be written to fails without a file.
  EXPECT_FALSE(ExportReportToPdf(*link, QStringLiteral("/nonexistent-folder/out.pdf")));
}

TEST_F(PrintingServiceTest, ThePrintDialogOffersThePagesAndPrintsEachOnItsPaper) {
  std::string path = TempPdf("dialog");
  int calls = 0;
  Service.ExecPrintDialog = [&](QPrintDialog& ADialog) {
    ++calls;
    QPrinter* printer = ADialog.printer();
    EXPECT_EQ(ADialog.minPage(), 1);
    EXPECT_EQ(ADialog.maxPage(), 3);
    EXPECT_EQ(printer->fromPage(), 1);
    EXPECT_EQ(printer->toPage(), 3);
    EXPECT_TRUE(ADialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    return true;
  };
  Service.Print(Control.get());
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(PdfPageSizes(path, 3),
            (std::vector<std::pair<int, int>>{{595, 842}, {792, 612}, {420, 595}}));
  // The second print reuses the link and takes the document as it is now.
  TdxRichEditControlReportLink* link = Service.Link(Control.get());
  Control->InnerControlObject()->DocumentModel()->MainPieceTable()->InsertText(0, u"Added ", false);
  path = TempPdf("again");
  Service.ExecPrintDialog = [&](QPrintDialog& ADialog) {
    ADialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    ADialog.printer()->setOutputFileName(QString::fromStdString(path));
    // Pages 2 to 3 only.
    ADialog.printer()->setPrintRange(QPrinter::PageRange);
    ADialog.printer()->setFromTo(2, 3);
    return true;
  };
  Service.Print(Control.get());
  EXPECT_EQ(Service.Link(Control.get()), link);
  EXPECT_EQ(PdfPageSizes(path, 2), (std::vector<std::pair<int, int>>{{792, 612}, {420, 595}}));
  EXPECT_EQ(PdfPageCount(path), 2);
  // Cancel prints nothing.
  path = TempPdf("cancelled");
  Service.ExecPrintDialog = [](QPrintDialog&) { return false; };
  Service.Print(Control.get());
  EXPECT_EQ(PdfPageCount(path), -1);
}

TEST_F(PrintingServiceTest, TheSimpleViewOffersNoPageRange) {
  Control->InnerControlObject()->SetActiveViewType(TdxRichEditViewType::Simple);
  bool asked = false;
  Service.ExecPrintDialog = [&](QPrintDialog& ADialog) {
    asked = true;
    // No range set (Qt's dialog always offers one) and no current page.
    EXPECT_EQ(ADialog.printer()->fromPage(), 0);
    EXPECT_EQ(ADialog.printer()->toPage(), 0);
    EXPECT_FALSE(ADialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    return false;
  };
  Service.Print(Control.get());
  EXPECT_TRUE(asked);
}

TEST_F(PrintingServiceTest, ThePreviewShowsEachPageAtItsOwnSizeAndOrientation) {
  Control->InnerControlObject()->SetMeasurementUnit(TdxRichEditDocumentUnit::Centimeter);
  Service.Preview(Control.get());
  TdxPrintPreviewForm* form = Service.PreviewForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  TdxPrintPreviewPages* pages = form->Pages();
  const QRect a4 = pages->PageRect(0), letter = pages->PageRect(1), a5 = pages->PageRect(2);
  EXPECT_LT(a4.width(), a4.height());
  EXPECT_GT(letter.width(), letter.height());
  EXPECT_LT(a5.width(), a5.height());
  EXPECT_NEAR(double(a4.height()) / a5.height(), std::sqrt(2.0), 0.01);
  EXPECT_GT(letter.top(), a4.bottom());
  EXPECT_TRUE(form->StatusLabel()->text().contains(QStringLiteral("21.0 cm")))
      << form->StatusLabel()->text().toStdString();
  EXPECT_TRUE(form->PrintButton()->isVisible());
  EXPECT_TRUE(form->PdfButton()->isVisible());
  // The first page shows as drawn: dark text on white.
  const QImage picture = pages->grab(a4).toImage();
  EXPECT_GT(DarkPixels(picture, picture.rect()), 20);
  EXPECT_EQ(qGray(picture.pixel(2, 2)), 255);
  // Zoomed in, only the pages near the view keep their pictures.
  pages->SetZoom(3);
  form->ScrollArea()->verticalScrollBar()->setValue(pages->PageRect(2).top());
  QTest::qWait(50);
  pages->grab(form->ScrollArea()->viewport()->rect());
  EXPECT_LE(pages->CachedPageCount(), 2);
  // The PDF button writes the report.
  const std::string path = TempPdf("preview");
  form->AskPdfFileName = [&] { return QString::fromStdString(path); };
  QTest::mouseClick(form->PdfButton(), Qt::LeftButton);
  EXPECT_EQ(PdfPageCount(path), 3);
  // Print goes through the print dialog.
  int prints = 0;
  Service.ExecPrintDialog = [&](QPrintDialog&) {
    ++prints;
    return false;
  };
  QTest::mouseClick(form->PrintButton(), Qt::LeftButton);
  EXPECT_EQ(prints, 1);
  form->close();
}

// The preview opens on a whole page, not cut off at 100 %, and its page
// buttons and keys turn to whole pages; each step names the page it shows
// and offers only the turns that lead somewhere.
TEST_F(PrintingServiceTest, ThePreviewShowsWholePagesAndItsButtonsAndKeysTurnThem) {
  using TButton = TdxPrintPreviewForm::TPageButton;
  Service.Preview(Control.get());
  TdxPrintPreviewForm* form = Service.PreviewForm();
  ASSERT_NE(form, nullptr);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  QWidget* viewport = form->ScrollArea()->viewport();
  TdxPrintPreviewPages* pages = form->Pages();
  const auto expectWholePageShown = [&](int32_t APage, const std::string& AStep) {
    SCOPED_TRACE(AStep);
    EXPECT_TRUE(
        form->StatusLabel()->text().startsWith(QStringLiteral("Page %1 of 3").arg(APage + 1)))
        << form->StatusLabel()->text().toStdString();
    const QRect page = pages->PageRect(APage);
    const QRect onView(pages->mapTo(viewport, page.topLeft()), page.size());
    EXPECT_TRUE(viewport->rect().contains(onView))
        << onView.x() << "," << onView.y() << " " << onView.width() << "x" << onView.height()
        << " in " << viewport->width() << "x" << viewport->height();
    EXPECT_EQ(form->PageButton(TButton::First)->isEnabled(), APage > 0);
    EXPECT_EQ(form->PageButton(TButton::Previous)->isEnabled(), APage > 0);
    EXPECT_EQ(form->PageButton(TButton::Next)->isEnabled(), APage < 2);
    EXPECT_EQ(form->PageButton(TButton::Last)->isEnabled(), APage < 2);
  };
  expectWholePageShown(0, "opened");
  EXPECT_LT(pages->Zoom(), 1.0);
  struct TStep {
    const char* Name;
    TButton Button;
    Qt::Key Key; // Qt::Key_unknown clicks the button
    Qt::KeyboardModifiers Modifiers;
    int32_t Page;
  };
  const TStep steps[] = {
      {"Next", TButton::Next, Qt::Key_unknown, Qt::NoModifier, 1},
      {"Page Down", TButton::Next, Qt::Key_PageDown, Qt::NoModifier, 2},
      {"Page Down on the last page", TButton::Next, Qt::Key_PageDown, Qt::NoModifier, 2},
      {"Home", TButton::First, Qt::Key_Home, Qt::NoModifier, 0},
      {"End", TButton::Last, Qt::Key_End, Qt::NoModifier, 2},
      {"Page Up", TButton::Previous, Qt::Key_PageUp, Qt::NoModifier, 1},
      {"Ctrl+Home", TButton::First, Qt::Key_Home, Qt::ControlModifier, 0},
      {"Ctrl+End", TButton::Last, Qt::Key_End, Qt::ControlModifier, 2},
      {"Previous", TButton::Previous, Qt::Key_unknown, Qt::NoModifier, 1},
      {"First", TButton::First, Qt::Key_unknown, Qt::NoModifier, 0},
      {"Last", TButton::Last, Qt::Key_unknown, Qt::NoModifier, 2},
  };
  for (const TStep& step : steps) {
    QPushButton* button = form->PageButton(step.Button);
    if (step.Key == Qt::Key_unknown)
      QTest::mouseClick(button, Qt::LeftButton);
    else
      QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, step.Key, step.Modifiers);
    expectWholePageShown(step.Page, step.Name);
  }
  // A wider window keeps the whole page, larger.
  const double zoom = pages->Zoom();
  form->resize(form->width() + 200, form->height() + 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pages->Zoom() > zoom; }));
  expectWholePageShown(2, "resized");
  // Closed and opened again, it starts on the first page.
  form->close();
  Service.Preview(Control.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  expectWholePageShown(0, "opened again");
  form->close();
}

// Turning from "Page 1 of 12" to "Page 12 of 12" in a form at its least
// width moves nothing: neither the buttons nor the form's edges.
TEST_F(PrintingServiceTest, ThePreviewsBarKeepsItsPlacesAsThePagesTurn) {
  std::string rtf = "{\\rtf1";
  for (int i = 1; i <= 12; ++i)
    rtf += " Page " + std::to_string(i) + (i < 12 ? "\\page" : "\\par}");
  LoadRtf(*Control, rtf);
  Service.Preview(Control.get());
  TdxPrintPreviewForm* form = Service.PreviewForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->resize(form->minimumSizeHint().width(), form->height());
  QApplication::processEvents();
  const auto places = [&] {
    std::vector<QRect> result{form->geometry(), form->StatusLabel()->geometry()};
    for (QPushButton* button : form->findChildren<QPushButton*>())
      result.push_back(button->geometry());
    return result;
  };
  const std::vector<QRect> first = places();
  ASSERT_TRUE(form->StatusLabel()->text().startsWith(QStringLiteral("Page 1 of 12")));
  QTest::mouseClick(form->PageButton(TdxPrintPreviewForm::TPageButton::Last), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(form->StatusLabel()->text().startsWith(QStringLiteral("Page 12 of 12")));
  EXPECT_EQ(places(), first);
  form->close();
}

// Regression: Export to PDF started in the process's working folder with
// no name. It suggests the document's name beside it; a document never
// saved starts where a file was chosen last.
TEST_F(PrintingServiceTest, ExportToPdfSuggestsTheDocumentsNameInItsFolder) {
  const QString document = Folder.filePath(QStringLiteral("report.rtf"));
  {
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PrintingThreePapersRtf);
  }
  Control->LoadDocument(
      String(reinterpret_cast<const char16_t*>(document.utf16()), size_t(document.size())));
  // The file the dialog offers when it shows and the folder it shows;
  // then it is accepted as it stands, or cancelled when it names no file.
  const auto exportPdf = [&](TdxPrintPreviewForm* AForm) {
    std::pair<QString, QString> offered;
    QTimer::singleShot(0, [&offered] {
      (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        const QString file = dialog->selectedFiles().value(0);
        offered = {QFileInfo(file).isDir() ? QString() : file, dialog->directory().absolutePath()};
        if (offered.first.isEmpty())
          dialog->reject();
        else
          static_cast<QDialog*>(dialog)->accept();
      }
    });
    QTest::mouseClick(AForm->PdfButton(), Qt::LeftButton);
    return offered;
  };
  Service.Preview(Control.get());
  ASSERT_NE(Service.PreviewForm(), nullptr);
  const QString pdf = Folder.filePath(QStringLiteral("report.pdf"));
  EXPECT_EQ(exportPdf(Service.PreviewForm()).first, pdf);
  EXPECT_EQ(PdfPageCount(pdf.toStdString()), 3);
  Service.PreviewForm()->close();

  ASSERT_TRUE(Control->CreateNewDocument());
  Service.Preview(Control.get());
  ASSERT_NE(Service.PreviewForm(), nullptr);
  EXPECT_EQ(exportPdf(Service.PreviewForm()).second, QFileInfo(pdf).absolutePath());
  Service.PreviewForm()->close();

  // Before any file was chosen: the documents folder (else home), never
  // the working folder.
  TdxQtFileDialogService::ForgetLastFolder();
  Service.Preview(Control.get());
  ASSERT_NE(Service.PreviewForm(), nullptr);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(exportPdf(Service.PreviewForm()).second,
            QFileInfo(documents).isDir() ? QDir(documents).absolutePath() : QDir::homePath());
  Service.PreviewForm()->close();
}

// Each page's layout is its own page's settings as a printer page takes
// them: paper, orientation, and margins kept within the printable area.
TEST_F(PrintingServiceTest, EachPagesLayoutKeepsItsPaperAndMarginsWithinThePrintableArea) {
  TdxRichEditControlReportLink* link = Service.Link(Control.get());
  link->RebuildReport();
  struct {
    QPageSize::PageSizeId Paper;
    QPageLayout::Orientation Orientation;
  } const expected[] = {{QPageSize::A4, QPageLayout::Portrait},
                        {QPageSize::Letter, QPageLayout::Landscape},
                        {QPageSize::A5, QPageLayout::Portrait}};
  // The sections keep the default margins: 30 mm left, 15 mm right, 20 mm
  // at top and bottom. A printer that reaches no nearer than 25 mm to any
  // edge moves all but the left one to 25 mm.
  struct {
    QMarginsF Printable, Margins;
  } const printers[] = {{QMarginsF(), QMarginsF(30, 20, 15, 20)},
                        {QMarginsF(25, 25, 25, 25), QMarginsF(30, 25, 25, 25)}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    for (const auto& printer : printers) {
      const QPageLayout layout = ReportPageLayout(*link, i, printer.Printable);
      EXPECT_EQ(layout.pageSize().id(), expected[i].Paper);
      EXPECT_EQ(layout.orientation(), expected[i].Orientation);
      const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
      SCOPED_TRACE(printer.Printable.top());
      EXPECT_NEAR(margins.left(), printer.Margins.left(), 0.1);
      EXPECT_NEAR(margins.top(), printer.Margins.top(), 0.1);
      EXPECT_NEAR(margins.right(), printer.Margins.right(), 0.1);
      EXPECT_NEAR(margins.bottom(), printer.Margins.bottom(), 0.1);
    }
  }
}

TEST(PaperKindsTest, CodesNameTheirStandardSizesWhenTheSheetHasThem) {
  struct {
    int32_t Kind, Width, Height;
    QPageSize::PageSizeId Expected;
  } cases[] = {
      {9, 2480, 3508, QPageSize::A4},
      {1, 2550, 3300, QPageSize::Letter},
      // Rotated and transverse codes name their upright sheet.
      {75, 2550, 3300, QPageSize::Letter},
      {11, 1748, 2480, QPageSize::A5},
      {5, 2550, 4200, QPageSize::Legal},
      // A code with another sheet, no code and codes out of range: the
      // sheet's own measures (Custom: any size of them).
      {9, 2550, 3300, QPageSize::Custom},
      {0, 2480, 3508, QPageSize::Custom},
      {119, 2480, 3508, QPageSize::Custom},
      {-1, 2480, 3508, QPageSize::Custom},
  };
  for (const auto& c : cases) {
    const QPageSize size = PageSizeOfPaperKind(c.Kind, c.Width, c.Height);
    if (c.Expected != QPageSize::Custom)
      EXPECT_EQ(size.id(), c.Expected) << c.Kind;
    const QSizeF inches = size.size(QPageSize::Inch);
    EXPECT_NEAR(inches.width() * 300, c.Width, 13) << c.Kind;
    EXPECT_NEAR(inches.height() * 300, c.Height, 13) << c.Kind;
  }
}

} // namespace
} // namespace zendrel::test
