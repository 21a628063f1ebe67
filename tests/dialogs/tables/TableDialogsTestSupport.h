// What the table dialog tests share: a real editor control over an RTF
// document with the table dialogs registered, the model's dump and undo,
// and the pictures of the dialogs for review.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <string>

#include "dialogs/tables/TableDialogForms.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "engine/units/UIUnit.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/io/Stream.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {

// Two rows of two cells and a paragraph after them.
inline const char* const Table2x2Rtf =
    "{\\rtf1 \\trowd\\trgaph108\\cellx1000\\cellx2000\\intbl a\\cell b\\cell \\row "
    "\\trowd\\trgaph108\\cellx1000\\cellx2000\\intbl c\\cell d\\cell \\row "
    "\\pard x\\par}";

// The application and the RTF format exist before the fixture's control.
struct DialogApplicationFirst {
  DialogApplicationFirst() {
    EnsureDialogApplication();
    RegisterRtfFormat();
  }
};

class TableDialogFixture : public ::testing::Test, private DialogApplicationFirst {
protected:
  void SetUp() override { RegisterTableDialogForms(); }
  void TearDown() override { UnregisterTableDialogForms(); }

  void Load(const std::string& ARtf) {
    MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
    Control.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    Layout();
    Model()->History()->Clear();
  }
  void Layout() { Control.InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete(); }
  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxTable* Table() const { return Model()->MainPieceTable()->Tables()->First(); }
  TdxTableRow* Row(int32_t ARow) const { return Table()->Rows().GetItem(ARow); }
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Row(ARow)->Cells().GetItem(ACell);
  }
  void SelectCells(int32_t AStartRow, int32_t AStartCell, int32_t AEndRow, int32_t AEndCell) {
    Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
        Cell(AStartRow, AStartCell), Cell(AEndRow, AEndCell));
  }
  std::string Dump() { return DumpDocumentModel(*Model(), true); }
  int32_t UndoSteps() const { return Model()->History()->Count(); }
  void Undo() {
    Control.Undo();
    Layout();
  }
  // Runs ABody in one model update, outside the history.
  template <class F>
  void Prepare(F&& ABody) {
    Model()->BeginUpdate();
    ABody();
    Model()->EndUpdate();
    Model()->History()->Clear();
    Layout();
  }

  TdxRichEditControl Control;
  RecordingMessages Messages;
};

// The dialog as the user sees it, kept under build/test/screenshots.
inline void SaveScreenshot(QWidget& AForm, const char* AName) {
  const std::filesystem::path folder = std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
  std::filesystem::create_directories(folder);
  if (QLayout* layout = AForm.layout()) {
    layout->invalidate();
    layout->activate();
  }
  AForm.adjustSize();
  AForm.resize(AForm.sizeHint().expandedTo(AForm.minimumSizeHint()));
  EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / AName).string())));
}

template <class T>
T* Find(QWidget& AForm, const char* AName) {
  T* widget = AForm.findChild<T*>(QString::fromLatin1(AName));
  EXPECT_NE(widget, nullptr) << AName;
  return widget;
}

} // namespace zendrel::test
