// What the section dialogs' tests share: a real editor control with the
// section forms registered, its document loaded from RTF, the model dump
// the results are compared with, the scripted runner that plays the user
// and the folder the dialogs' pictures are saved in for review.
#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/sections/SectionDialogs.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {

// Each test gets a fresh editor control with the strings and section forms set up around it. A
// test loads RTF, runs a command through Run with a script that acts on the opened form, and
// compares text dumps of the document before and after. Run installs the scripted runner only for
// the length of one command, so a form is closed by its script and not by a person. The dumps
// leave the selection out, which lets the loaded control be compared with a second control built
// from the expected RTF. Strings and forms have to be in place before a command opens a form.
class SectionDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    InitializeDialogStrings();
    RegisterSectionDialogForms();
    Control = std::make_unique<TdxRichEditControl>();
    Control->resize(600, 400);
  }
  // Undoes SetUp in reverse: the control goes first, while the strings and forms it may use still
  // exist. The registrations live outside the fixture, so leaving them would carry them into the
  // next test.
  void TearDown() override {
    Control.reset();
    for (TdxRichEditDialog dialog : SectionDialogs())
      UnregisterDialogForm(dialog);
    FinalizeDialogStrings();
  }

  // The selection then spans the whole document, so a command that works on the selected sections
  // meets each section of the RTF.
  void Load(const std::string& ARtf) {
    LoadRtf(*Control, ARtf);
    Control->InnerControlObject()->SelectAll();
  }
  // What the section dialogs change, section by section: page, margins,
  // columns, start and headers, line numbering.
  static std::string DumpSections(TdxDocumentModel& AModel) {
    std::ostringstream out;
    for (TdxCustomSection* item : *AModel.Sections()) {
      // The cast is unchecked and relies on the model holding TdxSection objects in its section
      // list.
      auto* section = static_cast<TdxSection*>(item);
      const TdxPageInfo& page = *section->Page()->Info();
      const TdxMarginsInfo& margins = *section->Margins()->Info();
      const TdxColumnsInfo& columns = *section->Columns()->Info();
      const TdxGeneralSectionInfo& general = *section->GeneralSettings()->Info();
      const TdxLineNumberingInfo& lines = *section->LineNumbering()->Info();
      out << "section page " << page.Width() << "x" << page.Height() << " kind "
          << int(page.PaperKind()) << (page.Landscape() ? " landscape" : "") << " margins "
          << margins.Top() << " " << margins.Bottom() << " " << margins.Left() << " "
          << margins.Right() << " columns " << columns.ColumnCount()
          << (columns.EqualWidthColumns() ? " equal " : " ") << columns.Space();
      // Columns are printed one by one as width+space after the common values: two columns of 4320
      // with 720 between print as "4320+720" followed by the second column's own pair.
      for (const TdxColumnInfo* column : *columns.Columns())
        out << " " << column->Width() << "+" << column->Space();
      out << " start " << int(general.StartType())
          << (general.DifferentFirstPage() ? " titlepg" : "") << " lines " << lines.Step() << " "
          << lines.StartingLineNumber() << " " << lines.Distance() << " "
          << int(lines.NumberingRestartType()) << "\n";
    }
    return out.str();
  }
  // The model with its formatting and sections; the selection is left out.
  static std::string DumpWithoutSelection(TdxDocumentModel& AModel) {
    std::string dump = DumpDocumentModel(AModel, true);
    // Searching from the end finds the last marker, so the same word in the document's text does
    // not cut the dump short. The selection has to go because Load selects everything, while
    // DumpOf leaves its control as loaded.
    const size_t selection = dump.rfind("selection:");
    if (selection != std::string::npos)
      dump.resize(selection);
    return dump + DumpSections(AModel);
  }
  std::string Dump() { return DumpWithoutSelection(*Control->DocumentModel()); }
  // Builds the expected dump in a control of its own, so neither the tested document nor its
  // history is touched.
  static std::string DumpOf(const std::string& ARtf) {
    TdxRichEditControl expected;
    LoadRtf(expected, ARtf);
    return DumpWithoutSelection(*expected.DocumentModel());
  }
  TdxDocumentHistory& History() { return *Control->DocumentModel()->History(); }
  void Undo() { Control->InnerControlObject()->Undo(); }

  // Executes the command; every form it opens is handed to the script,
  // which plays the user. The result of the first form.
  template <class TCommand, class TForm>
  TModalResult Run(const std::function<void(TForm&)>& AScript) {
    // One slot per opened form, in opening order. A form opened from inside a script takes the
    // next slot while the outer one is still running.
    std::vector<TModalResult> results;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      // The slot is reserved before the script runs, so a nested form cannot take the first place.
      // It is kept as an index because a nested push_back may move the vector's storage.
      const size_t index = results.size();
      results.push_back(mrNone);
      auto* form = dynamic_cast<TForm*>(&AForm);
      EXPECT_NE(form, nullptr);
      if (form)
        AScript(*form);
      results[index] = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TCommand command(Control.get());
    command.Execute();
    // With no form opened there is no slot, and mrNone tells that apart from a cancelled form.
    return results.empty() ? mrNone : results.front();
  }

  // OK changes the document in one undo step, which restores it; Cancel
  // after the same edits leaves no history.
  template <class TCommand, class TForm>
  void ExpectOneUndoStepAndCancelWithoutHistory(const std::function<void(TForm&)>& AEdit,
                                                const std::string& AExpected) {
    const std::string before = Dump();
    const int32_t items = History().Count();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Run<TCommand, TForm>([&](TForm& AForm) {
                AEdit(AForm);
                PressOk(AForm);
              })),
              mrOk);
    EXPECT_EQ(Dump(), AExpected);
    EXPECT_EQ(History().Count(), items + 1);
    Undo();
    EXPECT_EQ(Dump(), before);
    // The baseline is taken again after the undo instead of reusing the earlier count. The index
    // is compared too, because a new item that replaced the undone one could leave the count as it
    // was.
    const int32_t undone = History().Count();
    const int32_t current = History().CurrentIndex();
    EXPECT_EQ((Run<TCommand, TForm>([&](TForm& AForm) {
                AEdit(AForm);
                PressCancel(AForm);
              })),
              mrCancel);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(History().Count(), undone);
    EXPECT_EQ(History().CurrentIndex(), current);
  }

  // The button is found by object name at any depth of the form, and it must exist.
  static void PressOk(QWidget& AForm) { AForm.findChild<QPushButton*>("btnOK")->click(); }
  static void PressCancel(QWidget& AForm) { AForm.findChild<QPushButton*>("btnCancel")->click(); }
  // EXPECT_NE reports a wrong name but does not stop the test; the null pointer is still returned
  // to the caller.
  static TdxMeasurementUnitEdit* Edit(QWidget& AForm, const char* AName) {
    auto* edit = AForm.findChild<TdxMeasurementUnitEdit*>(AName);
    EXPECT_NE(edit, nullptr) << AName;
    return edit;
  }
  static QString Text(QWidget& AForm, const char* AName) {
    return Edit(AForm, AName)->Editor()->text();
  }
  // Typed by the user: the box's change handler runs.
  static void Type(QWidget& AForm, const char* AName, const char* AText) {
    // insert replaces the selected text and validates the result, as typing does; setText would
    // not emit textEdited.
    TdxMeasurementUnitEdit* edit = Edit(AForm, AName);
    edit->Editor()->selectAll();
    edit->Editor()->insert(QString::fromUtf8(AText));
  }
  static TdxIntegerEdit* Integer(QWidget& AForm, const char* AName) {
    auto* edit = AForm.findChild<TdxIntegerEdit*>(AName);
    EXPECT_NE(edit, nullptr) << AName;
    return edit;
  }
  static void TypeInteger(QWidget& AForm, const char* AName, const char* AText) {
    TdxIntegerEdit* edit = Integer(AForm, AName);
    edit->Editor()->selectAll();
    edit->Editor()->insert(QString::fromUtf8(AText));
  }
  static TdxValueComboBox* Combo(QWidget& AForm, const char* AName) {
    auto* combo = AForm.findChild<TdxValueComboBox*>(AName);
    EXPECT_NE(combo, nullptr) << AName;
    return combo;
  }
  static void Choose(QWidget& AForm, const char* AName, const char* AItem) {
    TdxValueComboBox* combo = Combo(AForm, AName);
    const int index = combo->findText(QString::fromUtf8(AItem));
    // findText gives -1 for an unknown item. The assertion leaves only this helper, not the
    // calling test, and needs the helper to return void.
    ASSERT_GE(index, 0) << AItem;
    combo->setCurrentIndex(index);
  }
  // Saves the form's picture as build/test/screenshots/<AName>.png.
  static void Screenshot(QWidget& AForm, const std::string& AName) {
    const std::filesystem::path folder =
        std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
    std::filesystem::create_directories(folder);
    // The form is brought to its preferred size first, so the picture does not depend on the size
    // it happened to have.
    AForm.adjustSize();
    EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / (AName + ".png")).string())));
  }

  // Held by pointer because a widget may only be created once the application object exists, which
  // SetUp ensures, and must be destroyed before the strings are finalized.
  std::unique_ptr<TdxRichEditControl> Control;
  RecordingMessages Messages;
};

} // namespace zendrel::test
