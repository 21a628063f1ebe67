// The size helpers over real controls on a form of the dialog framework:
// the unit switch between percent and length, the grayed "specified" box,
// the update lock and the owner's notice.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/tables/TableSizeHelpers.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

// The form base asks for a controller through CreateController. This form has no document behind
// it, so there is nothing to apply.
class TSizeController : public TdxFormController {
public:
  void ApplyChanges() override {}
};

// The width of the table (percent up to 600) and of a column (up to 100),
// and a row height, against a first text column of 9360 model units.
class TSizeForm : public TdxRichEditDialogFormBase {
public:
  // The base for every percent in these tests: 1440 is 15 % of it after cutting, and 15 % of it is
  // 1404.
  static constexpr int32_t PageFirstColumnWidth = 9360;

  // The controls are built here because InitializeForm hands them to the helpers later. One index
  // ties a check box, edit and combo box together: 0 is the table, 1 the column, 2 the row height.
  TSizeForm() : TdxRichEditDialogFormBase(nullptr) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
      Checks[i] = new QCheckBox(this);
      Edits[i] = new TdxMeasurementUnitEdit(this);
      Combos[i] = new TdxValueComboBox(this);
      layout->addWidget(Checks[i]);
      layout->addWidget(Edits[i]);
      layout->addWidget(Combos[i]);
    }
  }
  // Empty until InitializeForm has run. As members of the form they are destroyed before the
  // QWidget base deletes the child controls they were given.
  std::unique_ptr<TdxTableSizeHelper> Table, Column;
  std::unique_ptr<TdxTableRowHeightHelper> Row;
  // Counts the calls of OnControlChanged from all three helpers together, so a test sets it to 0
  // just before the step it measures.
  int Notices = 0;
  QCheckBox* Checks[3];
  TdxMeasurementUnitEdit* Edits[3];
  TdxValueComboBox* Combos[3];

protected:
  std::unique_ptr<TdxFormController> CreateController(TdxFormControllerParameters*) override {
    return std::make_unique<TSizeController>();
  }
  template <class THelper>
  std::unique_ptr<THelper> Make(int AIndex, int32_t AMaxPercent) {
    auto helper = std::make_unique<THelper>(this, Checks[AIndex], Edits[AIndex], Combos[AIndex]);
    // The helper does not format or parse text itself. It reaches the edit through these two
    // callbacks, which go to the form's own value functions.
    helper->OnSetValueToEditor = [this](TdxMeasurementUnitEdit* AEdit,
                                        std::optional<int32_t> AValue) {
      SetEditValue(AEdit, AValue);
    };
    helper->OnGetValueFromEditor = [this](TdxMeasurementUnitEdit* AEdit, bool ACorrect) {
      return GetEditValue(AEdit, ACorrect);
    };
    helper->SetUnitType(UnitType());
    helper->SetMinValue(0);
    // 31680 twips are 22 inches, the maximum the edit reports while a length is shown.
    helper->SetMaxValue(31680);
    // The row height helper has no percent, so this part is compiled for the size helpers alone
    // and AMaxPercent is ignored for a row.
    if constexpr (std::is_same_v<THelper, TdxTableSizeHelper>) {
      helper->SetMaxPercentValue(AMaxPercent);
      // Converts a width to the unit just chosen. Without a type there is no value at all; a type
      // other than percent is treated as a length.
      helper->CalculateValue = [](std::optional<int32_t> AWidth,
                                  std::optional<TdxWidthUnitType> AType) -> std::optional<int32_t> {
        if (!AType)
          return std::nullopt;
        if (*AType == TdxWidthUnitType::FiftiethsOfPercent)
          return CalculateValueInPercent(AWidth, PageFirstColumnWidth);
        return CalculateValueInModelUnits(AWidth, PageFirstColumnWidth);
      };
    }
    helper->RefreshMeasurementUnit();
    // Hooked up last, so the setup above cannot raise the count. The parameter is auto* because
    // the two kinds of helper pass different types.
    helper->OnControlChanged = [this](auto*) { ++Notices; };
    return helper;
  }
  void InitializeForm() override {
    Table = Make<TdxTableSizeHelper>(0, 600);
    Column = Make<TdxTableSizeHelper>(1, 100);
    Row = Make<TdxTableRowHeightHelper>(2, 0);
  }
};

// Bases are constructed before members, so DialogApplicationFirst comes ahead of Form. Qt does not
// allow a widget to be created before the application object.
class TableSizeHelpersTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override { Form.Initialize(nullptr); }
  // Loads a specified width in model units, as the owner does.
  static void LoadWidth(TdxTableSizeHelper& AHelper, int32_t AWidth) {
    // The notice is put back only after EndUpdate, since the end of the outermost update is what
    // raises it.
    auto notice = std::move(AHelper.OnControlChanged);
    AHelper.BeginUpdate();
    AHelper.SetUseDefaultValue(false);
    AHelper.SetWidth(AWidth);
    AHelper.SetWidthType(TdxWidthUnitType::ModelUnits);
    AHelper.EndUpdate();
    AHelper.OnControlChanged = std::move(notice);
  }
  TSizeForm Form;
};

// Each change of unit drops the fraction, so going to percent and back is not exact: 1440 becomes
// 15 %, and 15 % of 9360 is 1404, or 0.975 inches, shown as 0.98. The range of the edit changes
// with the unit.
TEST_F(TableSizeHelpersTest, PercentShowsTheShareOfTheFirstColumnAndBack) {
  struct TCase {
    int Index;
    int32_t MaxPercent;
  };
  for (const TCase& c : {TCase{0, 600}, TCase{1, 100}}) {
    SCOPED_TRACE(c.Index);
    TdxTableSizeHelper& helper = c.Index == 0 ? *Form.Table : *Form.Column;
    TdxMeasurementUnitEdit* edit = Form.Edits[c.Index];
    LoadWidth(helper, 1440);
    EXPECT_EQ(edit->Text(), u"1\"");
    EXPECT_EQ(Form.Combos[c.Index]->currentText(), "Inches");
    Form.Notices = 0;
    Form.Combos[c.Index]->setCurrentIndex(0);
    EXPECT_EQ(Form.Combos[c.Index]->currentText(), "Percent");
    EXPECT_EQ(helper.WidthType(), TdxWidthUnitType::FiftiethsOfPercent);
    // While the type is percent, Width() holds whole percents, not the fiftieths that the type's
    // name suggests.
    EXPECT_EQ(helper.Width(), 15);
    EXPECT_EQ(edit->Text(), u"15 %");
    EXPECT_EQ(Form.GetMeasurementUnitEditHelper(edit)->MinValue(), 0);
    EXPECT_EQ(Form.GetMeasurementUnitEditHelper(edit)->MaxValue(), c.MaxPercent);
    // One switch changes the type, the width, the text and the range, yet the owner hears of it
    // once.
    EXPECT_EQ(Form.Notices, 1);
    Form.Combos[c.Index]->setCurrentIndex(1);
    EXPECT_EQ(helper.Width(), 1404);
    EXPECT_EQ(edit->Text(), u"0.98\"");
    EXPECT_EQ(Form.GetMeasurementUnitEditHelper(edit)->MaxValue(), 22);
  }
}

// The product 2000000000 * 100 does not fit in 32 bits, so the conversion needs a wider type in
// between. The load does not cut the width to the maximum either: 31680 would give 338 %, while
// the full width hits the limit of 600.
TEST_F(TableSizeHelpersTest, AWidthBeyondTheRangeSwitchesToPercentWithoutOverflow) {
  LoadWidth(*Form.Table, 2000000000);
  Form.Combos[0]->setCurrentIndex(0);
  EXPECT_EQ(Form.Table->Width(), 600);
  EXPECT_EQ(CalculateValueInPercent(2000000000, 9360), 21367521);
  // 9360 times 2000000000 / 100 is far above the 32-bit range, and the result stops at MaxInt
  // instead of wrapping. The conversion to fiftieths does the same.
  EXPECT_EQ(CalculateValueInModelUnits(2000000000, 9360), MaxInt);
  EXPECT_EQ(PercentToFiftiethsOfPercent(50), 2500);
  EXPECT_EQ(PercentToFiftiethsOfPercent(MaxInt), MaxInt);
  // A column of no width gives 0 instead of a division by zero, and a missing width gives 0 as
  // well.
  EXPECT_EQ(CalculateValueInPercent(1440, 0), 0);
  EXPECT_EQ(CalculateValueInPercent(std::nullopt, 9360), 0);
}

// The box is the reverse of UseDefaultValue: checked means false, unchecked means true, and grayed
// means no value. Only the checked state enables the edit and combo box.
TEST_F(TableSizeHelpersTest, AGrayedPreferredWidthDisablesItsEditAndCombo) {
  TdxTableSizeHelper& helper = *Form.Table;
  helper.SetUseDefaultValue(std::nullopt);
  QCheckBox* check = Form.Checks[0];
  EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(Form.Edits[0]->isEnabled());
  EXPECT_FALSE(Form.Combos[0]->isEnabled());
  check->click();
  EXPECT_EQ(check->checkState(), Qt::Checked);
  EXPECT_EQ(helper.UseDefaultValue(), false);
  EXPECT_TRUE(Form.Edits[0]->isEnabled());
  EXPECT_TRUE(Form.Combos[0]->isEnabled());
  check->click();
  EXPECT_EQ(helper.UseDefaultValue(), true);
  EXPECT_FALSE(Form.Edits[0]->isEnabled());
  // The third state must be gone once the user has clicked, or the next click on the cleared box
  // would gray it again.
  EXPECT_FALSE(check->isTristate());
}

// Updates are counted, so the inner EndUpdate neither refreshes nor notifies: the edit still shows
// the 720 twips as 0.5" and stays enabled. The outer one applies both changes together with a
// single notice.
TEST_F(TableSizeHelpersTest, NestedUpdatesRefreshAndNotifyOnceAtTheOutermostEnd) {
  TdxTableSizeHelper& helper = *Form.Column;
  LoadWidth(helper, 720);
  Form.Notices = 0;
  helper.BeginUpdate();
  helper.BeginUpdate();
  helper.SetWidth(2880);
  helper.SetUseDefaultValue(true);
  helper.EndUpdate();
  EXPECT_EQ(Form.Notices, 0);
  EXPECT_EQ(Form.Edits[1]->Text(), u"0.5\"");
  EXPECT_TRUE(Form.Edits[1]->isEnabled());
  helper.EndUpdate();
  EXPECT_EQ(Form.Notices, 1);
  // The new width is shown even though the box is now cleared; the default setting disables the
  // edit but does not empty it.
  EXPECT_EQ(Form.Edits[1]->Text(), u"2\"");
  EXPECT_FALSE(Form.Edits[1]->isEnabled());
}

TEST_F(TableSizeHelpersTest, TypingSetsTheWidthAndTheHeightKindAloneReachesTheOwner) {
  LoadWidth(*Form.Table, 720);
  Form.Edits[0]->Editor()->setText("1.5\"");
  // 1.5 * 1440 = 2160. The text must stay as typed, because writing it back during typing would
  // disturb the user.
  EXPECT_EQ(Form.Table->Width(), 2160);
  EXPECT_EQ(Form.Edits[0]->Text(), u"1.5\"");
  TdxTableRowHeightHelper& row = *Form.Row;
  EXPECT_EQ(Form.Combos[2]->itemText(0), "Exactly");
  EXPECT_EQ(Form.Combos[2]->itemText(1), "At least");
  // Set before the count is cleared, so only the switch made through the combo box is measured.
  // That switch changes the kind but not the height, and still has to be reported.
  row.SetValueType(TdxHeightUnitType::Minimum);
  EXPECT_EQ(Form.Combos[2]->currentText(), "At least");
  Form.Notices = 0;
  Form.Combos[2]->setCurrentIndex(0);
  EXPECT_EQ(row.ValueType(), TdxHeightUnitType::Exact);
  EXPECT_EQ(Form.Notices, 1);
}

} // namespace
} // namespace zendrel
