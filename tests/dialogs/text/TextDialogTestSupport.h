// What the text dialogs' tests share: a real editor control with the
// paragraph, tabs and symbol forms registered, its document loaded from RTF,
// the model dump the dialogs' results are compared with, and the folder the
// dialogs' pictures are saved in for review.
#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/text/ParagraphDialog.h"
#include "dialogs/text/SymbolDialog.h"
#include "dialogs/text/TabsDialog.h"
#include "dialogs/text/TextDialogForms.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {

class TextDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    RegisterTextDialogForms();
    Control = std::make_unique<TdxRichEditControl>();
    Control->resize(600, 400);
  }
  void TearDown() override {
    Control.reset();
    UnregisterTextDialogForms();
  }
  void Load(const std::string& ARtf) {
    LoadRtf(*Control, ARtf);
    Control->InnerControlObject()->SelectAll();
  }
  // The model with its formatting; the selection is left out.
  static std::string DumpWithoutSelection(TdxDocumentModel& AModel) {
    std::string dump = DumpDocumentModel(AModel, true);
    const size_t selection = dump.rfind("selection:");
    return selection == std::string::npos ? dump : dump.substr(0, selection);
  }
  std::string Dump() { return DumpWithoutSelection(*Control->DocumentModel()); }
  TdxDocumentHistory& History() { return *Control->DocumentModel()->History(); }
  void Undo() { Control->InnerControlObject()->Undo(); }

  // Executes the command; every form it opens (a nested one too) is handed
  // to the script, which plays the user. The result of the first form.
  template <class TCommand, class... TArgs>
  TModalResult RunCommand(const std::function<void(TdxRichEditDialogFormBase&)>& AScript,
                          TArgs... AArgs) {
    std::vector<TModalResult> results;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      const size_t index = results.size();
      results.push_back(mrNone);
      AScript(AForm);
      results[index] = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TCommand command(Control.get(), AArgs...);
    command.Execute();
    return results.empty() ? mrNone : results.front();
  }
  // The document after loading ARtf, for comparing dumps.
  static std::string DumpOf(const std::string& ARtf) {
    TdxRichEditControl expected;
    LoadRtf(expected, ARtf);
    return DumpWithoutSelection(*expected.DocumentModel());
  }

  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    AForm.findChild<QPushButton*>("btnOK")->click();
  }
  static void PressCancel(TdxRichEditDialogFormBase& AForm) {
    AForm.findChild<QPushButton*>("btnCancel")->click();
  }
  // Saves the form's picture as build/test/screenshots/<AName>.png.
  static void Screenshot(TdxRichEditDialogFormBase& AForm, const std::string& AName) {
    const std::filesystem::path folder =
        std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
    std::filesystem::create_directories(folder);
    AForm.adjustSize();
    EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / (AName + ".png")).string())));
  }

  std::unique_ptr<TdxRichEditControl> Control;
  RecordingMessages Messages;
};

} // namespace zendrel::test
