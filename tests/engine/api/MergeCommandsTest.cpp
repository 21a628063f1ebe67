// The editor's merge commands with the document API registered: the API
// creates the options and merges into the target document the model's
// event supplied or into the file the user chose.
#include <gtest/gtest.h>

#include <string>

#include "engine/api/MailMergeApi.h"
#include "engine/base/FileDialogs.h"
#include "engine/commands/DialogCommands.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/sections/Section.h"
#include "platform/io/DataSet.h"
#include "tests/engine/api/ApiTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

struct MergeFixture {
  bool Registered = RegisterApiTestFormats();
  HeadlessControl Control;
  MemoryDataSet Table;
  DataSource Source{&Table};

  MergeFixture() {
    Control.Control->SetRtfText(
        u"{\\rtf1 Dear {\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt x}}\\par}");
    Table.AddField(u"Name", DataFieldKind::Text);
    for (const char16_t* name : {u"Ann", u"Bob"})
      Table.AppendRecord({TValue(String(name))});
    Table.Open();
    Control.Control->Options()->MailMerge()->SetDataSource(&Source);
  }
  ~MergeFixture() { Control.Control->Options()->MailMerge()->SetDataSource(nullptr); }
  void Merge(TdxMergeDestination ADestination) {
    TdxShowMergeDatabaseRecordsFormCommand command(&Control.Owner);
    command.MergeRecords(TdxMergeRecordsParameters(TdxRichEditMergeRecords::All, ADestination));
  }
};

TEST(MergeCommandsTest, TheApiMergesIntoTheSuppliedDocumentAndIntoAFile) {
  MergeFixture f;
  ASSERT_NE(MergeRecordsService(), nullptr);
  // A new document: the handler's target receives one section per record.
  TApiDocument target("{\\rtf1 Old\\par}");
  int32_t asked = 0;
  f.Control.Control->DocumentModel()->MailMergeGetTargetDocument().Add(
      [&](void*, TdxMailMergeGetTargetDocumentEventArgs& AArgs) {
        ++asked;
        AArgs.SetTargetDocument(target.Document());
      });
  const String before = f.Control.Control->DocumentModel()->InternalAPI()->Text();
  f.Merge(TdxMergeDestination::NewTab);
  EXPECT_EQ(asked, 1);
  // The records are joined by a section break (the plain text's empty line).
  EXPECT_EQ(target.Api()->Text(), u"Dear Ann\r\n\r\nDear Bob");
  EXPECT_EQ(target.Model()->Sections()->Count(), 2);
  EXPECT_EQ(f.Control.Control->DocumentModel()->InternalAPI()->Text(), before);

  // A file: its extension names the format.
  TTestFolder folder;
  IntfPtr<NamingFileDialogs> dialogs(new NamingFileDialogs());
  dialogs->Name = folder.Name("letters.txt");
  SetFileDialogService(dialogs.Get());
  f.Merge(TdxMergeDestination::File);
  SetFileDialogService(nullptr);
  const std::string text = folder.Read("letters.txt");
  EXPECT_NE(text.find("Dear Ann"), std::string::npos) << text;
  EXPECT_NE(text.find("Dear Bob"), std::string::npos) << text;
}

TEST(MergeCommandsTest, NoTargetMergesNothingAndAForeignTargetRaises) {
  MergeFixture f;
  IInterface* supplied = nullptr;
  f.Control.Control->DocumentModel()->MailMergeGetTargetDocument().Add(
      [&](void*, TdxMailMergeGetTargetDocumentEventArgs& AArgs) {
        if (supplied)
          AArgs.SetTargetDocument(supplied);
      });
  f.Merge(TdxMergeDestination::NewTab);
  // Merge options are no document.
  TApiDocument other;
  IntfPtr<IdxRichEditMailMergeOptions> options = other.Document()->CreateMailMergeOptions();
  supplied = options.Get();
  EXPECT_THROW(f.Merge(TdxMergeDestination::NewTab), EdxRichEditException);
}

} // namespace
} // namespace zendrel::test
