// The published editor control: its options and views are the inner
// control's live objects and writing them copies values; the export and
// password events reach the engine.
#include "widgets/CustomRichEditControl.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ExporterOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/DraftView.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/SimpleView.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// Drives unshown editor controls through their accessors and through the document model beneath
// them. The options and views tests compare pointers to prove that an object stayed in place, and
// values to prove that a write was copied into it. The export and password tests start from the
// model and run the same request first without a handler and then with one, so the difference is
// the handler's doing. The fixture only makes sure the application exists, which Qt requires
// before a widget is constructed.
class RichEditControlTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(RichEditControlTest, OptionGroupsAreTheModelsObjectsAndWritingCopies) {
  TdxRichEditControl control;
  TdxRichEditControlOptions* options = control.Options();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Behavior(), control.DocumentModel()->BehaviorOptions());
  EXPECT_EQ(options->DocumentSaveOptions(), control.DocumentModel()->DocumentSaveOptions());
  // Writing a group copies its values into the live object.
  TdxRichEditControl other;
  other.Options()->Behavior()->SetMaxZoomFactor(3.0f);
  // Taken before the write, so the pointer comparison below would fail if the setter swapped the
  // object instead of filling it.
  TdxRichEditBehaviorOptions* live = options->Behavior();
  options->SetBehavior(other.Options()->Behavior());
  EXPECT_EQ(options->Behavior(), live);
  EXPECT_EQ(live->MaxZoomFactor(), 3.0f);
  // And the whole set the same way.
  other.Options()->Behavior()->SetMaxZoomFactor(4.0f);
  // The source now holds 4.0 while the live group still has 3.0 from the first write, so the check
  // cannot pass on the old value.
  control.SetOptions(other.Options());
  EXPECT_EQ(live->MaxZoomFactor(), 4.0f);
}

TEST_F(RichEditControlTest, ViewsByPositionAndWritingAViewCopiesItsSettings) {
  TdxRichEditControl control;
  // Asserted rather than expected, so positions 0 to 2 are read only when they exist.
  ASSERT_EQ(control.Views()->ViewCount(), 3);
  EXPECT_EQ(control.Views()->GetView(0), control.PrintLayoutView());
  EXPECT_EQ(control.Views()->GetView(1), control.SimpleView());
  EXPECT_EQ(control.Views()->GetView(2), control.DraftView());
  EXPECT_NE(control.DraftView(), nullptr);
  TdxRichEditControl other;
  other.DraftView()->SetZoomFactor(1.5f);
  other.DraftView()->SetBackColor(0xFF102030);
  TdxDraftView* live = control.DraftView();
  // Each control has its own draft view; 1.5 and the colour must cross over while the pointer
  // stays the same.
  control.SetDraftView(other.DraftView());
  EXPECT_EQ(control.DraftView(), live);
  EXPECT_EQ(live->ZoomFactor(), 1.5f);
  EXPECT_EQ(live->BackColor(), 0xFF102030u);
}

// Exporter options that keep their target.
class RichEditControlTestExporterOptions : public InterfacedObject, public IdxExporterOptions {
public:
  TextEncoding ActualEncoding() const override { return TextEncoding(); }
  String TargetUri() const override { return FTargetUri; }
  // The setters for the encoding and for copying do nothing; the target is the only state a test
  // can change here.
  void SetActualEncoding(const TextEncoding&) override {}
  void SetTargetUri(const String& AValue) override { FTargetUri = AValue; }
  void CopyFrom(const IInterface*) override {}

private:
  String FTargetUri = u"file:///letter.rtf";
};

TEST_F(RichEditControlTest, TheBeforeExportHandlerChoosesTheTarget) {
  TdxRichEditControl control;
  // Declared before the event arguments, which get the bare pointer, so the options are destroyed
  // after them.
  IntfPtr<RichEditControlTestExporterOptions> options(new RichEditControlTestExporterOptions);
  TdxBeforeExportEventArgs args(TdxRichEditDocumentFormat::Rtf, options.Get());
  // Without a handler nothing changes.
  control.DocumentModel()->BeforeExport().Invoke(control.DocumentModel(), args);
  EXPECT_EQ(options->TargetUri(), u"file:///letter.rtf");
  // The address comes by reference: it arrives holding the options' current target, and what the
  // handler assigns is found in the options after the event.
  control.OnBeforeExport().Add([&](void* ASender, TdxRichEditDocumentFormat AFormat, String& AUri) {
    EXPECT_EQ(ASender, static_cast<IdxRichEditControl*>(&control));
    EXPECT_EQ(AFormat, TdxRichEditDocumentFormat::Rtf);
    EXPECT_EQ(AUri, u"file:///letter.rtf");
    AUri = u"file:///copy.rtf";
  });
  control.DocumentModel()->BeforeExport().Invoke(control.DocumentModel(), args);
  EXPECT_EQ(options->TargetUri(), u"file:///copy.rtf");
}

// Counts the password forms it is asked to show.
class PasswordCountingControl : public TdxRichEditControl {
public:
  using TdxRichEditControl::TdxRichEditControl;
  // Answers as a user who typed a password and confirmed, so no dialog blocks the test.
  bool ShowQueryPasswordForm(String& APassword) override {
    ++Forms;
    APassword = u"typed";
    return true;
  }
  int Forms = 0;
};

TEST_F(RichEditControlTest, AHandledPasswordQueryShowsNoForm) {
  PasswordCountingControl control;
  String password;
  // With no handler registered the query falls through to the form, which supplies the password
  // and raises the count to 1.
  ASSERT_TRUE(control.DocumentModel()->QueryEncryptionPassword(password));
  EXPECT_EQ(password, u"typed");
  EXPECT_EQ(control.Forms, 1);
  control.OnDocumentEncryptionQueryPassword().Add([](void*, String& APassword, bool& AHandled) {
    APassword = u"secret";
    AHandled = true;
  });
  ASSERT_TRUE(control.DocumentModel()->QueryEncryptionPassword(password));
  // The variable still held "typed" from the first query, so this value can only come from the
  // handler; a second form would have made the count 2.
  EXPECT_EQ(password, u"secret");
  EXPECT_EQ(control.Forms, 1);
}

} // namespace
} // namespace zendrel::test
