#include "engine/control/ToolTipService.h"

#include <gtest/gtest.h>

#include "engine/base/EventArgs.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

std::unique_ptr<TdxHyperlinkInfo> ToolTipLink(const String& AUri, const String& AAnchor = u"") {
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(AUri);
  info->SetAnchor(AAnchor);
  return info;
}

// Records what the window would show.
class RecordingHintHelper : public TdxRichEditHintHelper {
public:
  using TdxRichEditHintHelper::TdxRichEditHintHelper;
  std::vector<String> Log;

protected:
  void ActivateHint(IdxHintableObject* ATarget) override {
    Log.push_back(u"show " + ATarget->GetHintText());
  }
  void CancelHint() override { Log.push_back(u"cancel"); }
};

// Two links in "one two three": "one" and "three".
struct ToolTipServiceTest : ::testing::Test {
  test::HeadlessControl Control;
  TdxField* First = nullptr;
  TdxField* Second = nullptr;

  ToolTipServiceTest() {
    Main()->InsertText(0, u"one two three", false);
    Main()->CreateHyperlink(8, 5, ToolTipLink(u"http://b.org"), false);
    Main()->CreateHyperlink(0, 3, ToolTipLink(u"http://a.org"), false);
    First = Main()->Fields()->GetItem(0);
    Second = Main()->Fields()->GetItem(1);
  }
  TdxPieceTable* Main() const { return Control.Control->DocumentModel()->MainPieceTable(); }
  TdxRichEditMouseController* Mouse() const { return Control.Control->MouseController(); }
  IntfPtr<IdxToolTipService> Service() const {
    return Control.Control->DocumentModel()->GetService<IdxToolTipService>();
  }
  String Tip() const {
    IntfPtr<IdxHintableObject> tip = Service()->GetToolTipInfo(TPoint{0, 0});
    return tip ? tip->GetHintText() : u"(none)";
  }
  TdxHyperlinkOptions* Hyperlinks() const { return Control.Control->Options()->Hyperlinks(); }
  // In an update, as the commands do it: the layout worker reads the field.
  void SetCodeView(TdxField* AField, bool AValue) {
    TdxDocumentModel* model = Control.Control->DocumentModel();
    model->BeginUpdate();
    AField->SetIsCodeView(AValue);
    model->EndUpdate();
  }
};

TEST_F(ToolTipServiceTest, ALinkUnderTheMouseShowsItsAddressAndHowToFollowIt) {
  EXPECT_EQ(Tip(), u"(none)");
  Mouse()->SetActiveField(First);
  EXPECT_EQ(Tip(), u"http://a.org\r\nCtrl + Click to follow link");

  Hyperlinks()->SetModifierKeys(TdxRichEditHyperlinkClickEventArgs::ShiftKey |
                                TdxRichEditHyperlinkClickEventArgs::ControlKey);
  EXPECT_EQ(Tip(), u"http://a.org\r\nShift + Ctrl + Click to follow link");
  Hyperlinks()->SetModifierKeys(18);
  EXPECT_EQ(Tip(), u"http://a.org\r\nAlt + Click to follow link");

  SetCodeView(First, true);
  Mouse()->SetActiveField(First);
  EXPECT_EQ(Tip(), u"(none)") << "no tip while the field code shows";
  SetCodeView(First, false);
  Hyperlinks()->SetShowToolTip(false);
  EXPECT_EQ(Tip(), u"(none)");
}

TEST_F(ToolTipServiceTest, AnAnchorOfThisDocumentReadsCurrentDocument) {
  Main()->InsertText(0, u"x ", false);
  Main()->CreateHyperlink(0, 1, ToolTipLink(u"", u"_Toc1"), false);
  Mouse()->SetActiveField(Main()->Fields()->GetItem(0));
  EXPECT_EQ(Tip(), u"Current Document\r\nCtrl + Click to follow link");
}

TEST_F(ToolTipServiceTest, TheHintRestartsOnlyWhenTheLinkUnderTheMouseChanges) {
  RecordingHintHelper hints(Control.Control.get());
  Mouse()->SetActiveField(First);
  hints.MouseMove(1, 1);
  hints.MouseMove(2, 1);
  EXPECT_EQ(hints.Log, (std::vector<String>{u"show http://a.org\r\nCtrl + Click to follow link"}))
      << "moving within the link does not restart the tip";
  EXPECT_TRUE(hints.IsOverHintTarget(TPoint{3, 1}));
  Mouse()->SetActiveField(Second);
  hints.MouseMove(40, 1);
  Mouse()->SetActiveField(nullptr);
  hints.MouseMove(30, 1);
  hints.MouseMove(31, 1);
  EXPECT_EQ(hints.Log,
            (std::vector<String>{u"show http://a.org\r\nCtrl + Click to follow link",
                                 u"show http://b.org\r\nCtrl + Click to follow link", u"cancel"}));
  EXPECT_EQ(hints.HintTarget(), nullptr);
}

// The edit that removes the link under the mouse also forgets it: no tip
// (nor a hand cursor) is built from a field that is gone.
TEST_F(ToolTipServiceTest, ALinkRemovedUnderTheMouseShowsNoTip) {
  Mouse()->SetActiveField(First);
  ASSERT_NE(Tip(), u"(none)");
  TdxDocumentModel* model = Control.Control->DocumentModel();
  model->BeginUpdate();
  Main()->DeleteHyperlink(First);
  model->EndUpdate();
  EXPECT_EQ(Mouse()->ActiveField(), nullptr);
  EXPECT_EQ(Mouse()->ActiveObject(), nullptr);
  EXPECT_EQ(Tip(), u"(none)");
}

} // namespace
} // namespace zendrel
