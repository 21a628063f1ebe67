// The section dialogs as the application registers them: each form opens
// through its command, and its OK button follows a translation.
#include "dialogs/sections/SectionDialogs.h"

#include <algorithm>

#include "dialogs/sections/ColumnsSetupDialog.h"
#include "dialogs/sections/LineNumberingDialog.h"
#include "dialogs/sections/PageSetupDialog.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/dialogs/DialogForm.h"
#include "tests/dialogs/sections/SectionDialogTestSupport.h"

namespace zendrel::test {
namespace {

// Checks the registration itself and not the edits: the listed dialogs must be registered, and
// each of the three commands must open its form with the OK caption in force at that moment. The
// fixture's SetUp does the registering, so the test only loads a document, replaces one string and
// runs the commands.
class SectionDialogsTest : public SectionDialogTest {};

TEST_F(SectionDialogsTest, EveryFormIsRegisteredAndItsOkFollowsATranslation) {
  const std::vector<TdxRichEditDialog> registered = RegisteredDialogForms();
  for (TdxRichEditDialog dialog : SectionDialogs())
    EXPECT_NE(std::find(registered.begin(), registered.end(), dialog), registered.end());
  Load("{\\rtf1\\ansi\\pard One\\par}");
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  std::vector<QString> captions;
  // Taking a plain QWidget lets one script serve three different form types.
  auto script = [&](QWidget& AForm) {
    captions.push_back(AForm.findChild<QPushButton*>("btnOK")->text());
    PressCancel(AForm);
  };
  Run<TdxShowPageSetupFormCommand, TdxRichEditPageSetupDialogForm>(script);
  Run<TdxShowColumnsSetupFormCommand, TdxRichEditColumnsSetupDialogForm>(script);
  Run<TdxShowLineNumberingFormCommand, TdxRichEditLineNumberingDialogForm>(script);
  // The caption is put back before the comparison, so a mismatch cannot leave it replaced.
  ResetResString(sdxRichEditDialogButtonOK);
  // One caption is expected per entry of SectionDialogs, so a dialog added there needs its own Run
  // above.
  EXPECT_EQ(captions, std::vector<QString>(SectionDialogs().size(), "&Jawohl"));
}

} // namespace
} // namespace zendrel::test
