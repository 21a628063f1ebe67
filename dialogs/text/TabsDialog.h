// The tabs dialog: the tab stops of the selected paragraphs (set one at a
// typed position with the chosen alignment and leader, clear one or all)
// and the document's default tab stop distance. Opened from the paragraph
// dialog it hides that dialog while it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "dialogs/framework/DialogFormBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zendrel {

class IdxFormOwner;
class TdxTabFormattingInfo;
class TdxTabInfo;
class TdxTabsFormController;
enum class TdxRichEditTabAlignmentType : uint8_t;
enum class TdxRichEditTabLeaderType : uint8_t;

class TdxRichEditTabsDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditTabsDialogForm(QWidget* AOwner);
  ~TdxRichEditTabsDialogForm() override;

  // Hides the dialog it was opened from first.
  TModalResult ShowModal() override;

  TdxTabsFormController* TabsController() const;
  // The typed position in model units; nothing when the edit is empty or
  // holds no number.
  std::optional<int32_t> TabStopPosition() const;
  void SetTabStopPosition(std::optional<int32_t> AValue);
  // The list index of the typed position's text; -1 when absent.
  int32_t TabStopPositionIndex() const;
  // The position edit's error as its icon shows it; empty when valid.
  String TabStopPositionError() const;

  void btnSetClick();
  void btnClearClick();
  void btnClearAllClick();

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override { FEventsSubscribed = true; }
  void UnsubscribeControlsEvents() override { FEventsSubscribed = false; }
  void UpdateFormCore() override;
  // The default tab width, then Set for the typed position.
  bool ValidateForm() override;

private:
  String PositionText(int32_t APosition) const;
  // The stop of the controller's list at the typed position, if any.
  std::optional<TdxTabInfo> GetTabStopAtCurrentPosition() const;
  TdxRichEditTabAlignmentType CheckedAlignment() const;
  TdxRichEditTabLeaderType CheckedLeader() const;
  // Empty text is valid; otherwise the check shows its error and the value
  // must lie within the range.
  bool ValidateTabStopPosition();
  // Set; false when the typed position is refused.
  bool SetTabStop();
  void UpdateButtons();
  void TabStopPositions(int ARow);
  void AlignmentOrLeaderSelected();
  void DefaultTabStopsChanged();
  void SetPositionText(const QString& AText);

  QLineEdit* teTabStopPosition;
  QLabel* FPositionErrorIcon;
  QListWidget* lbTabStopPosition;
  TdxMeasurementUnitEdit* seDefaultTabStops;
  QLabel* lciTabStopPosition;
  QLabel* lciDefaultTabStops;
  QLabel* lblTabStopsToBeCleared;
  QLabel* lblRemoveTabStops;
  QLabel* lblAlignment;
  QLabel* lblLeader;
  QRadioButton* FAlignmentButtons[4];
  QRadioButton* FLeaderButtons[7];
  QPushButton* btnSet;
  QPushButton* btnClear;
  QPushButton* btnClearAll;

  std::unique_ptr<TdxTabFormattingInfo> FTabFormattingInfo;
  std::set<int32_t> FRemovedTabStops;
  bool FIsClearAllTabStopPositions = false;
  IdxFormOwner* FTabsFormOwner = nullptr;
  std::unique_ptr<TdxMeasurementUnitEditHelper> FTabStopPositionMeasurementUnit;
  bool FEventsSubscribed = false;
  bool FFillingList = false;
};

} // namespace zendrel
