// The Editing Permissions dialog: which users and groups may edit the
// selected ranges of a protected document. The users and groups the
// document knows are listed with check boxes, those holding permissions on
// the selection checked; OK and Apply replace the selection's permissions
// with one per checked name, in one undo step.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"

class QListWidget;
class QLabel;

namespace zendrel {

class TdxRangePermissionCollection;
class TdxRangeEditingPermissionsFormControllerParameters;

class TdxRangeEditingPermissionsFormController : public TdxFormController {
public:
  explicit TdxRangeEditingPermissionsFormController(
      TdxRangeEditingPermissionsFormControllerParameters* AParameters);
  ~TdxRangeEditingPermissionsFormController() override;

  // Grants the checked names over every selection item, after removing the
  // permissions that matched the selection; with nothing checked, removes
  // what overlaps the selection.
  void ApplyChanges() override;

  // Whether the model has a host's list of the users to offer.
  bool HasUserListService() const;
  // A lower-case e-mail style address.
  static bool IsValidUserName(const String& AName);
  bool AddUser(const String& AName);
  void CheckUser(const String& AName);
  void UncheckUser(const String& AName);
  void CheckUserGroup(const String& AName);
  void UncheckUserGroup(const String& AName);

  const std::vector<String>& AvailableUsers() const { return FAvailableUsers; }
  const std::vector<String>& AvailableUserGroups() const { return FAvailableUserGroups; }
  std::vector<String>& CheckedUsers() { return FCheckedUsers; }
  std::vector<String>& CheckedUserGroups() { return FCheckedUserGroups; }

private:
  void Initialize();

  IdxRichEditControl* FControl;
  std::vector<String> FCheckedUsers;
  std::vector<String> FCheckedUserGroups;
  std::vector<String> FAvailableUsers;
  std::vector<String> FAvailableUserGroups;
  std::unique_ptr<TdxRangePermissionCollection> FRangePermissions;
  std::unique_ptr<TdxRangePermissionCollection> FRangePermissionsWithSelection;
};

class TdxRangeEditingPermissionsForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRangeEditingPermissionsForm(QWidget* AOwner);
  ~TdxRangeEditingPermissionsForm() override;

  TdxRangeEditingPermissionsFormController* PermissionsController() const;

  QLabel* lblUserGroups;
  QListWidget* ListUserGroups;
  QLabel* lblUsers;
  QListWidget* ListUsers;
  QPushButton* btnApply;
  QPushButton* btnMoreUsers;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void UpdateFormCore() override;
  // OK re-reads the checked names, as Apply does.
  bool ValidateForm() override;

private:
  void LoadUsers();
  void ReadChecked();
  void Apply();
  void MoreUsers();
};

} // namespace zendrel
