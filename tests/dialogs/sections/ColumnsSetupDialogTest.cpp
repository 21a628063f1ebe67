// The Columns dialog opened through its command on a real editor control,
// played by the scripted runner.
#include "dialogs/sections/ColumnsSetupDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include "engine/commands/ShowFormCommands.h"
#include "tests/dialogs/sections/SectionDialogTestSupport.h"

namespace zendrel::test {
namespace {

// A page 9360 twips wide between its margins.
constexpr const char* Page = "\\pgwsxn12240\\pghsxn15840\\marglsxn1440\\margrsxn1440";

// Strings the given sections into one RTF document. \sect separates two sections, so it is written
// before each section but the first; \sectd resets the section before the page size and the
// caller's column keywords, which keeps one section's columns out of the next.
std::string ColumnsRtf(std::initializer_list<std::string> ASections) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
  int number = 0;
  for (const std::string& section : ASections) {
    if (number > 0)
      rtf += "\\sect";
    // The number is raised inside this expression, after the test above has used it: the first
    // section is tested with 0 and prints as "Section 1".
    rtf += "\\sectd" + std::string(Page) + section + "\\pard Section " + std::to_string(++number) +
           "\\par";
  }
  return rtf + "}";
}

// Ties the columns form to the command that opens it, so a test holds just a script for the open
// form. The static helpers find edits and buttons by object name, which makes those names part of
// what the tests rely on.
class ColumnsSetupDialogTest : public SectionDialogTest {
protected:
  using TForm = TdxRichEditColumnsSetupDialogForm;
  TModalResult Show(const std::function<void(TForm&)>& AScript) {
    return Run<TdxShowColumnsSetupFormCommand, TForm>(AScript);
  }
  // Each row's width and spacing in twips, as the boxes show them.
  static std::vector<std::pair<QString, QString>> Rows(QWidget& AForm) {
    std::vector<std::pair<QString, QString>> rows;
    // The loop has no bound of its own: it ends at the first number without a width edit, so rows
    // must be numbered from 1 without gaps. A gap would hide the rows after it.
    for (int i = 1;; ++i) {
      auto* width = AForm.findChild<TdxMeasurementUnitEdit*>(QStringLiteral("edtWidth%1").arg(i));
      if (!width)
        return rows;
      // The spacing edit is used without a null test, so a row with a width edit must have a
      // spacing edit too, even the last row, where the spacing is zero.
      auto* spacing =
          AForm.findChild<TdxMeasurementUnitEdit*>(QStringLiteral("edtSpacing%1").arg(i));
      rows.emplace_back(width->Editor()->text(), spacing->Editor()->text());
    }
  }
  static bool Editable(QWidget& AForm, const QString& AName) {
    auto* edit = AForm.findChild<TdxMeasurementUnitEdit*>(AName);
    // An edit that is not found also gives false. EXPECT_FALSE on this therefore says "not
    // editable", not "present and read-only".
    return edit && !edit->isReadOnly();
  }
  static void Click(QWidget& AForm, const char* AName) {
    // The name must match a tool button of the form, since the result is used at once.
    AForm.findChild<QToolButton*>(AName)->click();
  }
};

TEST_F(ColumnsSetupDialogTest, TheCountIsBoundByThePageWidth) {
  Load(ColumnsRtf({""}));
  Show([](TForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Columns");
    EXPECT_EQ(Integer(AForm, "edtColumnCount")->Editor()->text(), "1");
    EXPECT_TRUE(AForm.findChild<QToolButton*>("btnColumnsPresetOne")->isChecked());
    TypeInteger(AForm, "edtColumnCount", "20");
    // The typed 20 is cut to 13 while the dialog is open. At 13 columns the 9360 twips come to 720
    // each, half an inch; a 14th would bring that down to about 668.
    EXPECT_EQ(Integer(AForm, "edtColumnCount")->Editor()->text(), "13");
    EXPECT_EQ(Rows(AForm).size(), 13u);
    PressCancel(AForm);
  });
}

// Many columns must not push OK and Cancel off the screen: past a handful of
// rows the table scrolls, and the dialog keeps its height.
TEST_F(ColumnsSetupDialogTest, ManyColumnsScrollInsteadOfGrowingTheDialog) {
  Load(ColumnsRtf({""}));
  Show([](TForm& AForm) {
    AForm.show();
    // Gives the height the dialog asks for at a column count. Rows are added or removed by the
    // typing, so the layout is activated and pending events are run before the size hint is read;
    // otherwise it could still describe the earlier rows.
    auto heightFor = [&AForm](const char* ACount) {
      TypeInteger(AForm, "edtColumnCount", ACount);
      AForm.layout()->activate();
      QApplication::processEvents();
      return AForm.sizeHint().height();
    };
    const int one = heightFor("1");
    const int eight = heightFor("8");
    EXPECT_GT(eight, one);
    // Eight rows already reach the greatest height, so 13 must give exactly the same one. The
    // check above, eight taller than one, shows that the height does follow the rows until then.
    EXPECT_EQ(heightFor("13"), eight);
    EXPECT_EQ(Rows(AForm).size(), 13u);
    auto* ok = AForm.findChild<QPushButton*>("btnOK");
    // The button's geometry is in its parent's coordinates, so comparing it with the form's
    // rectangle holds while that parent starts at the form's own top left corner.
    EXPECT_TRUE(AForm.rect().contains(ok->geometry()));
    // The last row is reached by scrolling to it.
    auto* area = AForm.findChild<QScrollArea*>("scrWidthSpacing");
    auto* last = AForm.findChild<TdxMeasurementUnitEdit*>("edtWidth13");
    auto inView = [area, last] {
      QApplication::processEvents();
      // Maps the edit into the viewport's coordinates, where scrolling changes its position. The
      // whole edit must lie inside, so a partly visible row counts as out of view.
      const QRect rect(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
      return area->viewport()->rect().contains(rect);
    };
    // Checked before scrolling, because the later check would prove nothing if the last row had
    // been visible from the start.
    EXPECT_FALSE(inView());
    area->ensureWidgetVisible(last);
    EXPECT_TRUE(inView());
    PressCancel(AForm);
  });
}

TEST_F(ColumnsSetupDialogTest, OneToTwoEqualColumnsInOneUndoStep) {
  Load(ColumnsRtf({""}));
  // The script presses neither OK nor Cancel, unlike the ones given to Show, and leaves closing to
  // the helper. The expected dump comes from loading RTF that states the same two columns by
  // keyword.
  ExpectOneUndoStepAndCancelWithoutHistory<TdxShowColumnsSetupFormCommand, TForm>(
      [](TForm& AForm) {
        // Two equal columns share what the spacing leaves: (9360 - 1800) / 2 = 3780 twips, or
        // 2.625 inches, which the box shows as 2.62.
        TypeInteger(AForm, "edtColumnCount", "2");
        // 3780 and 1800 twips.
        EXPECT_EQ(Rows(AForm), (std::vector<std::pair<QString, QString>>{{"2.62\"", "1.25\""},
                                                                         {"2.62\"", "0\""}}));
        EXPECT_TRUE(AForm.findChild<QToolButton*>("btnColumnsPresetTwo")->isChecked());
        // Equal widths: only the first row, and never the last spacing.
        EXPECT_TRUE(Editable(AForm, "edtWidth1"));
        EXPECT_TRUE(Editable(AForm, "edtSpacing1"));
        EXPECT_FALSE(Editable(AForm, "edtWidth2"));
        EXPECT_FALSE(Editable(AForm, "edtSpacing2"));
        Screenshot(AForm, "columns-dialog");
      },
      DumpOf(ColumnsRtf({"\\cols2\\colsx1800"})));
}

// Regression: the rows of widths and spacings, made after the buttons, came
// last in the Tab order, after Cancel.
TEST_F(ColumnsSetupDialogTest, TabRunsDownTheRowsBetweenTheCountAndTheEqualWidthBox) {
  // The columns are unequal, 3000 + 700 + 5660 = 9360, so the widths of both rows can be edited
  // and the expected stops cover two full rows.
  Load(ColumnsRtf({"\\cols2\\colno1\\colw3000\\colsr700\\colno2\\colw5660"}));
  Show([](TForm& AForm) {
    // Seven stops are asked for, counted after the column count edit itself. The last spacing is
    // among them: being read-only does not take it out of the Tab order.
    EXPECT_EQ(TabStops(AForm, AForm.findChild<QWidget*>("edtColumnCount"), 7),
              (std::vector<std::string>{"edtWidth1", "edtSpacing1", "edtWidth2", "edtSpacing2",
                                        "cbEqualColumnWidth", "cbApplyTo", "btnOK"}));
    PressCancel(AForm);
  });
}

TEST_F(ColumnsSetupDialogTest, TheNarrowPresetsSplitTheRestAfterTheirSpacing) {
  struct TCase {
    const char* Button;
    const char* Columns;
  };
  const TCase cases[] = {
      {"btnColumnsPresetLeft", " 2208+1800 5352+0 "},
      {"btnColumnsPresetRight", " 5352+1800 2208+0 "},
  };
  for (const TCase& c : cases) {
    // Loaded anew for each preset, since OK changes the document and the second preset would
    // otherwise start from the first one's columns.
    Load(ColumnsRtf({""}));
    EXPECT_EQ(Show([&](TForm& AForm) {
                Click(AForm, c.Button);
                EXPECT_TRUE(AForm.findChild<QToolButton*>(c.Button)->isChecked());
                EXPECT_FALSE(AForm.findChild<QToolButton*>("btnColumnsPresetOne")->isChecked());
                // Compared with a filled optional, so the box has to say "no" outright; an empty
                // value would fail here.
                EXPECT_EQ(AForm.findChild<TdxTriStateCheckBox*>("cbEqualColumnWidth")->Value(),
                          std::optional<bool>(false));
                // Unequal widths: every row but the last spacing.
                EXPECT_TRUE(Editable(AForm, "edtWidth2"));
                EXPECT_FALSE(Editable(AForm, "edtSpacing2"));
                PressOk(AForm);
              }),
              mrOk);
    // Both presets fill the page: 2208 + 1800 + 5352 = 9360. The spaces around the searched text
    // make the outer numbers match whole, so 12208 would not pass for 2208.
    EXPECT_NE(Dump().find(c.Columns), std::string::npos) << c.Button << "\n" << Dump();
  }
}

TEST_F(ColumnsSetupDialogTest, SectionsWithDifferentColumnsShowTheBoxMixedAndRowsReadOnly) {
  // The first section has two equal columns, the second three unequal ones that fill the page:
  // 2000 + 720 + 2000 + 720 + 3920 = 9360. They differ both in count and in equal width.
  Load(ColumnsRtf({"\\cols2\\colsx720", "\\cols3\\colno1\\colw2000\\colsr720\\colno2\\colw2000"
                                        "\\colsr720\\colno3\\colw3920"}));
  const std::string before = Dump();
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(AForm.findChild<TdxTriStateCheckBox*>("cbEqualColumnWidth")->checkState(),
                        Qt::PartiallyChecked);
              // The number of rows is taken from the form and not asserted, so the test holds for
              // whatever rows a mixed selection shows.
              for (int i = 1; i <= static_cast<int>(Rows(AForm).size()); ++i) {
                EXPECT_FALSE(Editable(AForm, QStringLiteral("edtWidth%1").arg(i)));
                EXPECT_FALSE(Editable(AForm, QStringLiteral("edtSpacing%1").arg(i)));
              }
              EXPECT_EQ(Combo(AForm, "cbApplyTo")->count(), 4);
              EXPECT_EQ(Combo(AForm, "cbApplyTo")->currentText(), "Selected sections");
              Screenshot(AForm, "columns-dialog-mixed");
              PressOk(AForm);
            }),
            mrOk);
  // OK on untouched mixed values must write nothing. Writing one section's columns to both would
  // show up here.
  EXPECT_EQ(Dump(), before);
}

} // namespace
} // namespace zendrel::test
