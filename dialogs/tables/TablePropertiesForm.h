// The Table Properties dialog: the table's preferred width, alignment and
// indent, the selected rows' height, the selected columns' and cells'
// preferred widths and the cells' vertical alignment, on four pages; it
// opens Table Options and Cell Options over itself.
#pragma once

#include <memory>
#include <optional>

#include "dialogs/framework/DialogFormBase.h"

// The Qt classes are declared at global scope, outside zendrel, because that is where Qt defines
// them; declared inside the namespace they would be different, unrelated types.
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zendrel {

class TdxMeasurementUnitEdit;
class TdxTablePropertiesFormController;
class TdxTableRowHeightHelper;
class TdxTableSizeHelper;
class TdxValueComboBox;
// These opaque declarations fix the underlying type, which makes the enums complete enough to be
// held by value in std::optional below. The underlying type must stay the same as in the full
// definitions.
enum class TdxRichEditTableRowAlignment : uint8_t;
enum class TdxVerticalAlignment : uint8_t;

class TdxRichEditTablePropertiesDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditTablePropertiesDialogForm(QWidget* AOwner);
  // Declared here and defined elsewhere because the unique_ptr members point to types that are
  // only forward declared. Their deleters need the complete helper types, so an inline or
  // defaulted destructor in this header would not compile for its users.
  ~TdxRichEditTablePropertiesDialogForm() override;

  // Center, Left or Right from the checked button; nothing when none is.
  std::optional<TdxRichEditTableRowAlignment> TableAlignment() const;
  void SetTableAlignment(std::optional<TdxRichEditTableRowAlignment> AValue);
  std::optional<TdxVerticalAlignment> CellVerticalAlignment() const;
  void SetCellVerticalAlignment(std::optional<TdxVerticalAlignment> AValue);
  TdxTablePropertiesFormController* TableController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;

private:
  // A helper takes exactly these three controls and works on them until it is destroyed.
  // AMaxPercent has a meaning for widths only: TdxTableRowHeightHelper has no percent limit. The
  // body is not in the header, so the template can be used only where its definition is visible.
  template <class THelper>
  std::unique_ptr<THelper> CreateHelper(QCheckBox* ACheck, TdxMeasurementUnitEdit* AEdit,
                                        TdxValueComboBox* ACombo, int32_t AMaxPercent);
  void LoadTablePage();
  void LoadRowPage();
  void LoadColumnPage();
  void LoadCellPage();
  void TableSizeChanged();
  void RowHeightChanged();
  void ColumnSizeChanged();
  void CellSizeChanged();
  void AlignmentClicked();
  void BorderClicked();
  void TableOptionsClicked();
  void CellOptionsClicked();

  QTabWidget* FPages;
  QWidget* FTablePage;
  QWidget* FRowPage;
  QWidget* FColumnPage;
  QWidget* FCellPage;
  QLabel* lblTableSize;
  QCheckBox* cbTablePreferredWidth;
  TdxMeasurementUnitEdit* seTablePreferredWidth;
  QLabel* lciTableWidthType;
  // The size helpers fill their combos themselves and read the selection by item index, so items
  // must not be added, removed or sorted from the form.
  TdxValueComboBox* cmbTableWidthType;
  QLabel* lblTableAlignment;
  QRadioButton* rgTableAlignmentLeft;
  QRadioButton* rgTableAlignmentCenter;
  QRadioButton* rgTableAlignmentRight;
  QLabel* lciIndentFromLeft;
  TdxMeasurementUnitEdit* seIndentFromLeft;
  QPushButton* btnBorder;
  QPushButton* btnTableOptions;
  QLabel* lcilRowNumber;
  QLabel* lblRowSize;
  QCheckBox* cbSpecifyHeight;
  TdxMeasurementUnitEdit* seHeight;
  QLabel* lciRowHeightType;
  TdxValueComboBox* cmbRowHeightType;
  QLabel* lblRowOptions;
  QCheckBox* cbCantSplit;
  QCheckBox* cbHeader;
  QLabel* lciColumnNumber;
  QLabel* lblColumnSize;
  QCheckBox* cbColumnPreferredWidth;
  TdxMeasurementUnitEdit* seColumnPreferredWidth;
  QLabel* lciColumnWidthType;
  TdxValueComboBox* cmbColumnWidthType;
  QLabel* lblCellSize;
  QCheckBox* cbCellPreferredWidth;
  TdxMeasurementUnitEdit* seCellPreferredWidth;
  QLabel* lciCellWidthType;
  TdxValueComboBox* cmbCellWidthType;
  QLabel* lblCellVerticalAlignment;
  QRadioButton* rbCellVerticalAlignmentTop;
  QRadioButton* rbCellVerticalAlignmentCenter;
  QRadioButton* rbCellVerticalAlignmentBottom;
  QPushButton* btnCellOptions;

  // Each helper disconnects from its check box, edit and combo in its destructor, so those
  // controls must still exist then. Members are destroyed before the base class, and Qt deletes
  // child widgets in the base destructor, so controls parented to the form outlive the helpers.
  std::unique_ptr<TdxTableSizeHelper> FTableSizeControl;
  std::unique_ptr<TdxTableSizeHelper> FColumnSizeControl;
  std::unique_ptr<TdxTableSizeHelper> FCellSizeControl;
  std::unique_ptr<TdxTableRowHeightHelper> FRowHeightControl;
  bool FSubscribed = false;
};

} // namespace zendrel
