// Zendrel's editor as the window shows it: the View tab's ruler switch
// arranges the editor again, and a mail merge run through the editor writes
// every record and raises its events with the editor as their sender.
#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <string>
#include <vector>

#include "app/ribbon/Ribbon.h"
#include "engine/api/MailMergeApi.h"
#include "engine/model/DocumentContainer.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"
#include "platform/io/DataSet.h"
#include "platform/io/Stream.h"
#include "tests/app/AppTestApplication.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/RulerControls.h"

namespace zendrel::test {
namespace {

class EditorWindowTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureAppTestApplication(); }
};

// View > Horizontal Ruler hides the ruler and gives its room to the page at
// once, and brings both back.
TEST_F(EditorWindowTest, TheHorizontalRulerSwitchArrangesTheEditorAtOnce) {
  TfrmRibbonRichEditForm window;
  ShowAppTestWindow(window);
  TdxRichEditControl* editor = window.RichEditControl;
  ASSERT_TRUE(editor->HorizontalRuler()->isVisible());
  const int32_t rulerHeight = editor->HorizontalRuler()->height();
  ASSERT_EQ(editor->ViewPixelArea().Top, rulerHeight);
  window.Ribbon->SetActiveTab(window.findChild<TdxRibbonTab*>(QStringLiteral("rtView")));
  auto* button = window.findChild<TdxRibbonButton*>(QStringLiteral("bbHorizontalRuler"));
  ASSERT_TRUE(button);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(button));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(editor->HorizontalRuler()->isVisible());
  EXPECT_EQ(editor->ViewPixelArea().Top, 0);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(editor->HorizontalRuler()->isVisible());
  EXPECT_EQ(editor->ViewPixelArea().Top, rulerHeight);
}

std::string EditorWindowText(TdxDocumentModel* AModel) {
  TdxPieceTable* table = AModel->MainPieceTable();
  String text;
  for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
    text += table->GetRunText(i);
  return ToUtf8(text);
}

// The editor's merge writes a letter a record, into a stream and into the
// document of a window-less server, with the editor as the sender of every
// merge event.
TEST_F(EditorWindowTest, AMailMergeThroughTheEditorWritesEveryRecord) {
  TfrmRibbonRichEditForm window;
  ShowAppTestWindow(window);
  TdxRichEditControl* editor = window.RichEditControl;
  const std::string rtf =
      "{\\rtf1\\ansi Dear {\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt Name}}\\par}";
  MemoryStream letter(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  editor->LoadDocument(letter, TdxRichEditDocumentFormat::Rtf);
  MemoryDataSet table;
  table.AddField(u"Name", DataFieldKind::Text);
  for (const char16_t* name : {u"Ann", u"Bob"})
    table.AppendRecord({TValue(String(name))});
  table.Open();
  DataSource source(&table);
  editor->DocumentModel()->MailMergeDataController()->SetDataSource(&source);
  // The window's document is the document API's.
  EXPECT_TRUE(editor->Document());
  IntfPtr<IInterface> options = editor->CreateMailMergeOptions();
  auto* mergeOptions = Supports<IdxRichEditMailMergeOptions>(options.Get());
  ASSERT_TRUE(mergeOptions);
  mergeOptions->SetDataSource(&source);

  std::vector<std::string> raised;
  void* const editorSender = static_cast<IdxRichEditControl*>(editor);
  auto record = [&](const char* AName) {
    return [&raised, editorSender, AName](void* ASender, auto&) {
      EXPECT_EQ(ASender, editorSender) << AName;
      raised.push_back(AName);
    };
  };
  editor->OnMailMergeStarted().Add(record("Started"));
  editor->OnMailMergeRecordStarted().Add(record("RecordStarted"));
  editor->OnMailMergeRecordFinished().Add(record("RecordFinished"));
  editor->OnMailMergeFinished().Add(record("Finished"));

  const std::string before = EditorWindowText(editor->DocumentModel());
  MemoryStream merged;
  editor->MailMerge(options.Get(), merged, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(std::string(merged.Data().begin(), merged.Data().end()), "\xEF\xBB\xBF"
                                                                     "Dear Ann\r\nDear Bob");
  EXPECT_EQ(raised, (std::vector<std::string>{"Started", "RecordStarted", "RecordFinished",
                                              "RecordStarted", "RecordFinished", "Finished"}));

  IntfPtr<IdxRichEditDocumentServer> server = editor->CreateDocumentServer();
  auto* container = Supports<IdxRichEditDocumentContainer>(server.Get());
  ASSERT_TRUE(container && container->Document());
  editor->MailMerge(options.Get(), container->Document());
  const std::string text = EditorWindowText(server->DocumentModel());
  EXPECT_NE(text.find("Dear Ann"), std::string::npos) << text;
  EXPECT_NE(text.find("Dear Bob"), std::string::npos) << text;
  // The template stays as it was.
  EXPECT_EQ(EditorWindowText(editor->DocumentModel()), before);
  editor->DocumentModel()->MailMergeDataController()->SetDataSource(nullptr);
}

} // namespace
} // namespace zendrel::test
