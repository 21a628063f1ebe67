// Paste through the process's clipboard, kept in memory here (copying needs
// the writers, which the window's tests have).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/control/DragAndDropDataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/Clipboard.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

struct ClipboardFixture {
  explicit ClipboardFixture(const std::u16string& AText) {
    SetSystemClipboard(&Memory);
    Model()->BeginUpdate();
    FillCommandTableFixture(Model(), AText);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  ~ClipboardFixture() { SetSystemClipboard(nullptr); }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  void Run(TdxRichEditCommandId AId) { Control.Control->CreateCommand(AId)->Execute(); }
  std::u16string Text() const { return CommandTableText(Model()); }
  void Put(const String& AFormat, const String& AText) {
    Memory.Open();
    Memory.Clear();
    Memory.SetText(AFormat, AText);
    Memory.Close();
  }

  MemoryClipboard Memory;
  HeadlessControl Control;
};

TEST(ClipboardCommandsTest, PasteOverASelectionIsOneUndoStep) {
  ClipboardFixture f(u"abc def");
  f.Put(ClipboardFormat::UnicodeText, u"abc");
  f.Select(4, 7);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"abc abc");
  EXPECT_EQ(f.Model()->Selection()->End(), 7) << "the caret after the pasted text";
  f.Model()->History()->Undo();
  EXPECT_EQ(f.Text(), u"abc def");
}

TEST(ClipboardCommandsTest, CopyAndPasteAreOfferedOnlyWithSomethingToTake) {
  ClipboardFixture f(u"abc");
  f.Put(ClipboardFormat::UnicodeText, u"");
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.Close();
  f.Select(1, 1);
  auto copy = f.Control.Control->CreateCommand(TdxRichEditCommandId::CopySelection);
  auto paste = f.Control.Control->CreateCommand(TdxRichEditCommandId::PasteSelection);
  auto state = copy->CreateDefaultCommandUIState();
  copy->UpdateUIState(state.get());
  EXPECT_FALSE(state->Enabled()) << "nothing selected";
  paste->UpdateUIState(state.get());
  EXPECT_FALSE(state->Enabled()) << "an empty clipboard";
  f.Put(ClipboardFormat::UnicodeText, u"x");
  paste->UpdateUIState(state.get());
  EXPECT_TRUE(state->Enabled());
}

// Regression: plain text from another program pasted its NUL and what
// followed it.
TEST(ClipboardCommandsTest, PlainTextEndsAtItsFirstNul) {
  ClipboardFixture f(u"ab");
  f.Put(ClipboardFormat::UnicodeText, String(u"xy\0zz", 5));
  f.Select(1, 1);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"axyb");
  EXPECT_EQ(TdxPasteSource::DecodeText(ClipboardFormat::UnicodeText, {'q', 0, 'r'}), u"q");
  EXPECT_EQ(TdxPasteSource::DecodeText(ClipboardFormat::Rtf, {'{', '}'}), u"{}");
}

// RTF that does not read gives way to the plain text beside it.
TEST(ClipboardCommandsTest, AFormatThatDoesNotPasteGivesWayToTheNext) {
  ClipboardFixture f(u"ab");
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.SetData(ClipboardFormat::Rtf, {'n', 'o', 't', ' ', 'r', 't', 'f'});
  f.Memory.SetText(ClipboardFormat::UnicodeText, u"plain");
  f.Memory.Close();
  f.Select(2, 2);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"abplain");
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

TEST(ClipboardCommandsTest, ADropPastesTheDataObjectsText) {
  ClipboardFixture f(u"ab");
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  data->SetText(ClipboardFormat::UnicodeText, u"hello");
  f.Select(1, 1);
  TdxPasteDataObjectCoreCommand command(&f.Control.Owner, data.Get());
  EXPECT_EQ(command.DataObject(), data.Get());
  command.Execute();
  EXPECT_EQ(f.Text(), u"ahellob");
  EXPECT_EQ(f.Memory.ContainsData(ClipboardFormat::UnicodeText), false)
      << "a drop leaves the clipboard alone";
}

} // namespace
} // namespace zendrel::test
