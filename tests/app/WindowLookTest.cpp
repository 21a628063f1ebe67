// The window as a person sees it, offscreen: every command image drawn,
// no caption, combo box value or group title clipped at the default size
// or at 1024 x 768, the title and "Modified" telling whether there is
// anything to save, the window's place kept between runs, and a picture of
// the window with its ribbon's images and the page's text inked.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/MainWindow.h"
#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonComboBox.h"
#include "dialogs/framework/DialogFormBase.h"
#include "engine/base/FileDialogs.h"
#include "engine/control/InnerControl.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/threads/Timer.h"
#include "tests/app/AppTestApplication.h"
#include "widgets/BasicAction.h"
#include "widgets/CommandImages.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/RichEditPopupMenuAdapter.h"

namespace zendrel::test {
namespace {

namespace fs = std::filesystem;

// The save chooser answers the file it is given.
class WindowLookDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
    ADialog.FileName = Answer;
    return !Answer.empty();
  }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
  String Answer;
  std::vector<String> Errors;
};

const fs::path WindowLookFixture = fs::path(__FILE__).parent_path().parent_path() / "tools" /
                                   "zendrel-dump" / "fixtures" / "rich-pages.rtf";

// How many pixels of a picture are not see-through.
int WindowLookInkedPixels(const QImage& AImage) {
  const QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 64)
        ++count;
  return count;
}

// An icon is drawn when at its size at least a line half across it is inked.
bool WindowLookIconDrawn(const QIcon& AIcon, int ASize) {
  if (AIcon.isNull())
    return false;
  const QPixmap pixmap = AIcon.pixmap(QSize(ASize, ASize));
  return !pixmap.isNull() && WindowLookInkedPixels(pixmap.toImage()) >= ASize / 2;
}

class WindowLookTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureAppTestApplication();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = AppTestFolder() / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(Folder);
    SetAppTestFolders(Folder);
    Clock::SetInstance(&Time);
    SetFileDialogService(Dialogs.Get());
  }
  void TearDown() override {
    SetFileDialogService(nullptr);
    Clock::SetInstance(nullptr);
    SetAppTestFolders(AppTestFolder() / "default");
  }
  void Show(TfrmRibbonRichEditForm& AWindow) {
    ShowAppTestWindow(AWindow);
    QTest::qWait(20);
  }
  static void IdleUpdate() {
    TdxActionIdleUpdater::Instance().Schedule();
    UIThreadQueue::Instance().ProcessQueue();
  }

  fs::path Folder;
  ManualClock Time;
  IntfPtr<WindowLookDialogs> Dialogs{new WindowLookDialogs};
};

// ---- Images ----

TEST_F(WindowLookTest, EveryImageOfTheTableIsDrawnFromTheThemeOrAsAGlyph) {
  InstallCommandImageTheme();
  EXPECT_EQ(QIcon::themeName(), CommandImageThemeName());
  for (const TdxCommandImageInfo& info : CommandImageTable()) {
    const QIcon icon = CommandImage(info.ImageName.toStdU16String());
    EXPECT_TRUE(WindowLookIconDrawn(icon, SmallCommandImageSize)) << info.ImageName.toStdString();
    EXPECT_TRUE(WindowLookIconDrawn(icon, LargeCommandImageSize)) << info.ImageName.toStdString();
    // A misspelt theme name would quietly fall back to the stand-in.
    if (!info.ThemeNames.isEmpty()) {
      bool found = false;
      for (const QString& name : info.ThemeNames)
        found = found || QIcon::hasThemeIcon(name);
      EXPECT_TRUE(found) << info.ImageName.toStdString();
    }
  }
  EXPECT_TRUE(CommandImage(u"").isNull());
  EXPECT_TRUE(CommandImage(u"Nowhere\\Nothing.png").isNull());
}

TEST_F(WindowLookTest, EveryItemAndMenuCommandThatNamesAnImageShowsIt) {
  TfrmRibbonRichEditForm window;
  // Every image a command of the window names is in the table.
  int named = 0;
  for (QAction* action : window.acActions->findChildren<QAction*>()) {
    auto* basic = dynamic_cast<TdxBasicAction*>(action);
    if (!basic || basic->DefaultImageNameInIconLibrary().empty())
      continue;
    ++named;
    EXPECT_TRUE(WindowLookIconDrawn(action->icon(), SmallCommandImageSize))
        << action->objectName().toStdString();
  }
  EXPECT_GT(named, 120);
  // Ribbon items at their own image size, the status bar's and the quick
  // access toolbar's too.
  int items = 0;
  for (QToolButton* button : window.findChildren<QToolButton*>()) {
    auto* action = dynamic_cast<TdxBasicAction*>(button->defaultAction());
    if (!action || action->DefaultImageNameInIconLibrary().empty())
      continue;
    ++items;
    EXPECT_TRUE(WindowLookIconDrawn(button->icon(), button->iconSize().width()))
        << button->objectName().toStdString();
    if (auto* item = dynamic_cast<TdxRibbonButton*>(button))
      EXPECT_EQ(button->iconSize().width(), item->ItemSize() == TdxRibbonItemSize::Large
                                                ? LargeCommandImageSize
                                                : SmallCommandImageSize)
          << button->objectName().toStdString();
  }
  EXPECT_GT(items, 80);
  for (QAction* action : window.dxbQAT->actions())
    EXPECT_TRUE(WindowLookIconDrawn(action->icon(), SmallCommandImageSize))
        << action->objectName().toStdString();
  // Drop-down items and colour items carry an image of their own.
  for (const char* name : {"bsiOrientation", "sbiColumns", "bsiBreaks", "bsiBorders", "bsiWrapText",
                           "bbFontColor", "bbTextHighlight", "bsiPageColor"}) {
    auto* button = window.findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(WindowLookIconDrawn(button->icon(), button->iconSize().width())) << name;
  }
  // The drop-downs' commands.
  for (QMenu* menu : window.findChildren<QMenu*>())
    for (QAction* action : menu->actions()) {
      auto* basic = dynamic_cast<TdxBasicAction*>(action);
      if (basic && !basic->DefaultImageNameInIconLibrary().empty())
        EXPECT_TRUE(WindowLookIconDrawn(action->icon(), SmallCommandImageSize))
            << action->objectName().toStdString();
    }
}

TEST_F(WindowLookTest, TheContextMenuShowsTheImageOfEachIndexOfItsStrip) {
  ASSERT_EQ(TdxQtPopupMenuAdapter::ImageCount(), 48);
  for (int32_t i = 0; i < TdxQtPopupMenuAdapter::ImageCount(); ++i)
    EXPECT_TRUE(WindowLookIconDrawn(TdxQtPopupMenuAdapter::Image(i), SmallCommandImageSize)) << i;
  TdxQtPopupMenuAdapter adapter(nullptr, [](int32_t) {});
  adapter.AddItem(u"Cut", 2, true, 0, IdxPopupMenuAdapter::TopLevel, false);
  adapter.AddItem(u"Other", -1, true, 1, IdxPopupMenuAdapter::TopLevel, false);
  ASSERT_EQ(adapter.Menu()->actions().size(), 2);
  EXPECT_TRUE(WindowLookIconDrawn(adapter.Menu()->actions()[0]->icon(), SmallCommandImageSize));
  EXPECT_TRUE(adapter.Menu()->actions()[1]->icon().isNull());
}

// ---- Captions that fit ----

// The widest line of a caption as the widget's own font sets it.
int WindowLookTextWidth(const QWidget& AWidget, QString AText) {
  AText.remove(QLatin1Char('&'));
  int width = 0;
  for (const QString& line : AText.split(QLatin1Char('\n')))
    width = std::max(width, AWidget.fontMetrics().horizontalAdvance(line));
  return width;
}

// What of the active tab does not show whole: captions, combo box values,
// group titles, and groups past the ribbon's right edge.
std::vector<std::string> WindowLookClipped(TdxRibbon& ARibbon, TdxRibbonTab& ATab) {
  std::vector<std::string> clipped;
  const auto add = [&](const QString& AText) {
    clipped.push_back((ATab.Caption() + QLatin1String(": ") + AText).toStdString());
  };
  for (QToolButton* button : ATab.findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(&ATab) || button->text().isEmpty() ||
        button->toolButtonStyle() == Qt::ToolButtonIconOnly)
      continue;
    int needed = WindowLookTextWidth(*button, button->text());
    if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
      needed += button->iconSize().width();
    if (needed > button->width() || button->width() < button->sizeHint().width())
      add(button->text());
  }
  for (QComboBox* combo : ATab.findChildren<QComboBox*>()) {
    if (!combo->isVisibleTo(&ATab))
      continue;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    if (WindowLookTextWidth(*combo, combo->currentText()) > field.width())
      add(combo->currentText());
  }
  for (TdxRibbonGroup* group : ATab.Groups()) {
    for (QLabel* label : group->findChildren<QLabel*>())
      if (label->isVisibleTo(&ATab) && WindowLookTextWidth(*label, label->text()) > label->width())
        add(label->text());
    if (group->mapTo(&ARibbon, QPoint(group->width(), 0)).x() > ARibbon.width())
      add(group->Caption() + QLatin1String(" (past the edge)"));
  }
  return clipped;
}

TEST_F(WindowLookTest, NoCaptionValueOrGroupTitleIsClippedAtEitherWindowSize) {
  TfrmRibbonRichEditForm window;
  Show(window);
  // The font box shows a long family whole.
  window.beFontName->setEditText(QStringLiteral("Times New Roman"));
  for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
    window.resize(size);
    QTest::qWait(20);
    // Contextual and hidden tabs too.
    for (int i = 0; i < window.Ribbon->TabCount(); ++i)
      window.Ribbon->SetTabVisible(window.Ribbon->Tab(i), true);
    for (int i = 0; i < window.Ribbon->TabCount(); ++i) {
      TdxRibbonTab* tab = window.Ribbon->Tab(i);
      window.Ribbon->SetActiveTab(tab);
      QApplication::sendPostedEvents();
      QApplication::processEvents();
      EXPECT_EQ(WindowLookClipped(*window.Ribbon, *tab), std::vector<std::string>())
          << size.width() << " x " << size.height();
    }
  }
  // At the default size the Home tab needs no reduction.
  auto* home = window.findChild<TdxRibbonTab*>(QStringLiteral("tabHome"));
  window.Ribbon->SetActiveTab(home);
  window.resize(1280, 800);
  QTest::qWait(20);
  for (TdxRibbonGroup* group : home->Groups())
    EXPECT_EQ(group->Reduction(), 0) << group->Caption().toStdString();
}

// ---- Title and Modified ----

TEST_F(WindowLookTest, TheTitleNamesTheFileAndModifiedTellsWhetherThereIsAnythingToSave) {
  TfrmRibbonRichEditForm window({QString::fromStdString(WindowLookFixture.string())});
  Show(window);
  IdleUpdate();
  auto* modified = window.findChild<TdxRibbonButton*>(QStringLiteral("bbModified"));
  ASSERT_NE(modified, nullptr);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("rich-pages.rtf - Zendrel"));
  // Nothing to save: the word is not there at all (regression: it stayed,
  // greyed).
  // The status bar's tool bar shows and hides its items as it lays out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return modified->isHidden(); }));

  QTest::keyClicks(window.RichEditControl, "x");
  Time.Advance(101);
  window.RichEditControl->FlushPendingTextInput();
  IdleUpdate();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("rich-pages.rtf* - Zendrel"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !modified->isHidden(); }));
  EXPECT_TRUE(modified->isEnabled());

  const fs::path copy = Folder / "letter.docx";
  Dialogs->Answer = String(copy.u16string());
  ASSERT_TRUE(
      static_cast<TdxBasicAction*>(window.FindAction(QStringLiteral("acSaveAs")))->Execute());
  IdleUpdate();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("letter.docx - Zendrel"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return modified->isHidden(); }));

  // Saving the unmodified document under another name renames the window
  // too, although nothing about "modified" changes.
  Dialogs->Answer = String((Folder / "letter.rtf").u16string());
  ASSERT_TRUE(
      static_cast<TdxBasicAction*>(window.FindAction(QStringLiteral("acSaveAs")))->Execute());
  IdleUpdate();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("letter.rtf - Zendrel"));
}

// ---- Status bar ----

// Where the status bar's items stand, in the bar's pixels.
std::vector<QRect> WindowLookStatusPlaces(TfrmRibbonRichEditForm& AWindow) {
  std::vector<QRect> places;
  for (const char* name :
       {"bbStatusAlignLeft", "bbStatusAlignCenter", "bbStatusAlignRight", "bbStatusAlignJustify"}) {
    const QWidget* button = AWindow.findChild<TdxRibbonButton*>(QLatin1String(name));
    places.push_back(QRect(button->mapTo(AWindow.rsbStatusBar, QPoint()), button->size()));
  }
  for (const QWidget* item :
       {static_cast<QWidget*>(AWindow.tbZoom), static_cast<QWidget*>(AWindow.bsZoom)})
    places.push_back(QRect(item->mapTo(AWindow.rsbStatusBar, QPoint()), item->size()));
  return places;
}

// How far right the last ink of a label's text reaches, in its pixels.
int WindowLookTextRight(QLabel& ALabel) {
  const QImage image = ALabel.grab().toImage();
  const QRgb background = image.pixel(0, 0);
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background)
        return x;
  return -1;
}

TEST_F(WindowLookTest, TheStatusBarsItemsKeepTheirPlacesAtTheRightEdge) {
  TfrmRibbonRichEditForm window;
  Show(window);
  IdleUpdate();
  QApplication::processEvents();
  const std::vector<QRect> places = WindowLookStatusPlaces(window);
  // The zoom ends near the bar's right edge (its size grip beside it), not
  // wherever the bars' share of the spare room leaves it.
  EXPECT_GT(places.back().right(), window.rsbStatusBar->width() - 40);
  const int zoomTextRight = WindowLookTextRight(*window.bsZoom);

  // "Modified" appears, the zoom text changes its length, the caret moves
  // and the mouse rests on a ribbon item: nothing moves.
  QTest::keyClicks(window.RichEditControl, "x");
  Time.Advance(101);
  window.RichEditControl->FlushPendingTextInput();
  IdleUpdate();
  auto* modified = window.findChild<TdxRibbonButton*>(QStringLiteral("bbModified"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !modified->isHidden(); }));
  QApplication::processEvents();
  EXPECT_EQ(WindowLookStatusPlaces(window), places);
  for (const int zoom : {500, 37, 100}) {
    window.tbZoom->setValue(zoom);
    QApplication::processEvents();
    EXPECT_EQ(WindowLookStatusPlaces(window), places) << zoom;
    EXPECT_EQ(WindowLookTextRight(*window.bsZoom), zoomTextRight) << zoom;
  }
  QTest::keyClick(window.RichEditControl, Qt::Key_Home);
  IdleUpdate();
  QWidget* item = window.findChild<TdxRibbonButton*>(QStringLiteral("bbPrintLayoutView"));
  ASSERT_NE(item, nullptr);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(item, &enter);
  QApplication::processEvents();
  EXPECT_EQ(window.rsbStatusBar->currentMessage(), QString());
  EXPECT_FALSE(modified->isHidden());
  EXPECT_EQ(WindowLookStatusPlaces(window), places);
}

TEST_F(WindowLookTest, AnUntitledDocumentIsMarkedAfterAnEdit) {
  TfrmRibbonRichEditForm window;
  Show(window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - Zendrel"));
  QTest::keyClicks(window.RichEditControl, "x");
  Time.Advance(101);
  window.RichEditControl->FlushPendingTextInput();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled* - Zendrel"));
}

// ---- Access keys ----

// The labels of a form as the user sees it whose "&" marks an access key
// but leads nowhere: without a buddy the mark shows as an ampersand.
std::vector<std::string> LabelsWithoutBuddies(const QWidget& AForm) {
  std::vector<std::string> result;
  for (const QLabel* label : AForm.findChildren<QLabel*>()) {
    QString text = label->text();
    text.remove(QStringLiteral("&&"));
    if (label->isVisibleTo(&AForm) && label->textFormat() != Qt::RichText &&
        text.contains(QLatin1Char('&')) && !label->buddy())
      result.push_back(AForm.windowTitle().toStdString() + " " + label->objectName().toStdString() +
                       ": \"" + label->text().toStdString() + "\"");
  }
  return result;
}

// Every dialog the window's commands open from a table cell, and the
// dialogs those open from their buttons, as they show.
TEST_F(WindowLookTest, EveryDialogLabelWithAnAccessKeyLeadsToAField) {
  const fs::path file = Folder / "table.rtf";
  fs::create_directories(Folder);
  std::ofstream(file) << R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Before\par)"
                         R"(\trowd\cellx2000\cellx4000 A\cell B\cell\row)"
                         R"(\trowd\cellx2000\cellx4000 C\cell D\cell\row After\par})";
  TfrmRibbonRichEditForm window({QString::fromStdString(file.string())});
  Show(window);
  TdxInnerRichEditControl* control = window.RichEditControl->InnerControlObject();
  control->CreateCommand(TdxRichEditCommandId::NextParagraph)->Execute(); // into "A"

  std::vector<std::string> opened, faults;
  int depth = 0;
  // The buttons of a form that open another dialog.
  const char* const openers[] = {"btnTabs", "btnBorder", "btnTableOptions", "btnCellOptions",
                                 "btnCustomize"};
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    AForm.show();
    opened.push_back(AForm.windowTitle().toStdString());
    for (const std::string& fault : LabelsWithoutBuddies(AForm))
      faults.push_back(fault);
    if (depth++ == 0)
      for (const char* name : openers)
        if (auto* button = AForm.findChild<QPushButton*>(QString::fromLatin1(name)))
          if (button->isVisibleTo(&AForm) && button->isEnabled())
            button->click();
    --depth;
    AForm.reject();
  });
  using C = TdxRichEditCommandId;
  for (const C id :
       {C::ShowFontForm, C::ShowParagraphForm, C::ShowNumberingListForm, C::ShowBookmarkForm,
        C::ShowHyperlinkForm, C::ShowSymbolForm, C::ShowPageSetupForm, C::ShowColumnsSetupForm,
        C::ShowLineNumberingForm, C::ShowEditStyleForm, C::InsertTable, C::ShowTablePropertiesForm,
        C::ShowInsertTableCellsForm, C::ShowDeleteTableCellsForm, C::ShowSplitTableCellsForm}) {
    const size_t before = opened.size();
    std::unique_ptr<TdxCommand> command = control->CreateCommand(id);
    ASSERT_NE(command, nullptr) << static_cast<int>(id);
    command->Execute();
    EXPECT_GT(opened.size(), before) << static_cast<int>(id);
  }
  EXPECT_GE(opened.size(), 18u); // with Tabs, Borders and Table Options
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// ---- The window's place ----

TEST_F(WindowLookTest, TheWindowsPlaceSizeAndMaximisedStateSurviveARun) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const QRect place(screen.left() + 40, screen.top() + 30, 900, 640);
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    // The first run fits the screen.
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().width() << " x " << window.frameGeometry().height();
    window.setGeometry(place);
    QTest::qWait(20);
    window.close();
  }
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    EXPECT_EQ(window.geometry(), place);
    EXPECT_FALSE(window.isMaximized());
    window.showMaximized();
    QTest::qWait(20);
    window.close();
  }
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    window.close();
  }
  // A place off every screen or of no size gives the first run's place.
  std::ofstream(Folder / "config" / "registry.ini")
      << "[Window]\nLeft=-90000\nTop=5\nWidth=20\nHeight=-4\nMaximized=0\n";
  TfrmRibbonRichEditForm window;
  Show(window);
  EXPECT_TRUE(screen.contains(window.frameGeometry()));
  EXPECT_GT(window.width(), 400);
}

// ---- A picture of the window ----

TEST_F(WindowLookTest, ThePictureOfTheWindowShowsTheRibbonsImagesAndThePagesText) {
  TfrmRibbonRichEditForm window({QString::fromStdString(WindowLookFixture.string())});
  window.resize(1280, 800);
  Show(window);
  window.Ribbon->SetActiveTab(window.findChild<TdxRibbonTab*>(QStringLiteral("tabHome")));
  QApplication::processEvents();
  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The Paste item's image is inked above its caption.
  auto* paste = window.findChild<QToolButton*>(QStringLiteral("bbPaste"));
  const QPoint pasteTop = paste->mapTo(&window, QPoint(0, 0));
  int inked = 0;
  for (int y = pasteTop.y(); y < pasteTop.y() + paste->height() - paste->fontMetrics().height();
       ++y)
    for (int x = pasteTop.x(); x < pasteTop.x() + paste->width(); ++x)
      inked += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GE(inked, 40);
  // The page: mostly paper, with dark text inked on it.
  TdxRichEditControl* editor = window.RichEditControl;
  const QRect view(editor->mapTo(&window, QPoint(0, 0)), editor->size());
  int dark = 0;
  int light = 0;
  for (int y = view.top(); y <= view.bottom(); y += 2)
    for (int x = view.left(); x <= view.right(); x += 2) {
      const int gray = qGray(shot.pixel(x, y));
      dark += gray < 96 ? 1 : 0;
      light += gray > 240 ? 1 : 0;
    }
  EXPECT_GE(dark, 200);
  EXPECT_GE(light, view.width() * view.height() / 4 / 4);
}

// What the chosen skin puts around the first page, seen along the middle
// row of the editor: the background left of the page, the page frame's
// line just before the page, and the rulers' background.
struct TWindowLookSkinPixels {
  QRgb Background = 0;
  QRgb Frame = 0;
  QRgb Ruler = 0;
  QRgb VerticalRuler = 0;
};

// What the window's surface holds: what was painted, not a fresh picture.
QImage WindowLookSurface(QWidget* AWidget) {
  QApplication::processEvents();
  const QPoint origin = AWidget->mapTo(AWidget->window(), QPoint(0, 0));
  return AWidget->screen()
      ->grabWindow(AWidget->window()->winId(), origin.x(), origin.y(), AWidget->width(),
                   AWidget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TWindowLookSkinPixels WindowLookSkinPixels(TfrmRibbonRichEditForm& AWindow) {
  TdxRichEditControl* editor = AWindow.RichEditControl;
  const QImage shot = WindowLookSurface(editor);
  const QRect area(editor->ViewPixelArea().Left, editor->ViewPixelArea().Top,
                   editor->ViewPixelArea().Width(), editor->ViewPixelArea().Height());
  const int y = area.center().y();
  int page = -1;
  for (int x = area.left(); x < area.right() && page < 0; ++x)
    if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
      page = x;
  TWindowLookSkinPixels pixels;
  EXPECT_GT(page, area.left() + 8) << "no page in the middle row";
  if (page <= area.left() + 8)
    return pixels;
  pixels.Background = shot.pixel(area.left() + 2, y) & 0xFFFFFF;
  pixels.Frame = shot.pixel(page - 1, y) & 0xFFFFFF;
  const QImage ruler = WindowLookSurface(editor->HorizontalRuler());
  pixels.Ruler = ruler.pixel(ruler.width() - 2, 1) & 0xFFFFFF;
  const QImage vertical = WindowLookSurface(editor->VerticalRuler());
  pixels.VerticalRuler = vertical.pixel(1, vertical.height() - 2) & 0xFFFFFF;
  return pixels;
}

// Regression: whichever skin was chosen, the views and rulers drew their
// plain grey background, black page outline and grey rulers.
TEST_F(WindowLookTest, TheChosenSkinShowsAroundThePagesOnTheirFramesAndOnTheRulers) {
  TfrmRibbonRichEditForm window;
  window.resize(1280, 800);
  Show(window);
  struct TCase {
    const char* Scheme;
    QRgb RulerBackground;
  };
  const TCase cases[] = {{"Blue", 0xDFE9F5}, {"Black", 0x535353}, {"White", 0xFFFFFF}};
  std::vector<TWindowLookSkinPixels> seen;
  for (const TCase& c : cases) {
    const int index = window.scgiLookAndFeel->findData(QLatin1String(c.Scheme));
    ASSERT_GE(index, 0) << c.Scheme;
    window.scgiLookAndFeel->setCurrentIndex(index);
    emit window.scgiLookAndFeel->activated(index);
    QApplication::processEvents();
    const TWindowLookSkinPixels pixels = WindowLookSkinPixels(window);
    EXPECT_EQ(pixels.Ruler, c.RulerBackground) << c.Scheme;
    EXPECT_EQ(pixels.VerticalRuler, c.RulerBackground) << c.Scheme;
    // Neither the plain dark grey around the pages nor their black outline.
    EXPECT_NE(pixels.Background, 0x696969u) << c.Scheme;
    EXPECT_NE(pixels.Frame, 0x000000u) << c.Scheme;
    EXPECT_NE(pixels.Frame, pixels.Background) << c.Scheme;
    seen.push_back(pixels);
  }
  // Each skin has a look of its own.
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) {
      EXPECT_NE(seen[i].Background, seen[j].Background) << i << " " << j;
      EXPECT_NE(seen[i].Frame, seen[j].Frame) << i << " " << j;
    }
}

} // namespace
} // namespace zendrel::test
