// The Editing Permissions dialog on a real editor control, run by the
// scripted runner: the names it offers and checks, the addresses it takes,
// and what OK grants or removes over the selection.
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/PasswordDialogForms.h"
#include "dialogs/misc/RangeEditingPermissionsForm.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/model/UserListServices.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

class RangeEditingPermissionsTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override {
    RegisterMiscDialogForms();
    Edit([&] { Main()->InsertText(0, u"0123456789abcdef", false); });
  }
  void TearDown() override { UnregisterMiscDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  void Permit(int32_t AStart, int32_t AEnd, const String& AUser, const String& AGroup) {
    Edit([&] {
      TdxRangePermissionInfo info;
      info.SetUserName(AUser);
      info.SetGroup(AGroup);
      Main()->ApplyDocumentPermission(AStart, AEnd, &info);
    });
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // "start-end user/group" for each permission, in the collection's order.
  std::vector<std::string> Dump() const {
    std::vector<std::string> result;
    TdxRangePermissionCollection* permissions = Main()->RangePermissions();
    for (int32_t i = 0; i < permissions->Count(); ++i) {
      auto* permission = static_cast<TdxRangePermission*>(permissions->Item(i));
      result.push_back(std::to_string(permission->NormalizedStart()) + "-" +
                       std::to_string(permission->NormalizedEnd()) + " " +
                       QString::fromStdU16String(permission->UserName()).toStdString() + "/" +
                       QString::fromStdU16String(permission->Group()).toStdString());
    }
    return result;
  }
  static std::vector<std::string> Items(QListWidget* AList, bool ACheckedOnly = false) {
    std::vector<std::string> result;
    for (int i = 0; i < AList->count(); ++i)
      if (!ACheckedOnly || AList->item(i)->checkState() == Qt::Checked)
        result.push_back(AList->item(i)->text().toStdString());
    return result;
  }
  static void Check(QListWidget* AList, const char* AText, bool AChecked) {
    for (int i = 0; i < AList->count(); ++i)
      if (AList->item(i)->text() == QString::fromLatin1(AText))
        AList->item(i)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
  }
  // Runs the dialog; AInput answers the input box when it opens.
  void Open(const std::function<void(TdxRangeEditingPermissionsForm&)>& AScript,
            const char* AInput = nullptr) {
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      if (auto* input = dynamic_cast<TdxRichEditDialogInputBox*>(&AForm)) {
        input->edtValue->setText(QString::fromLatin1(AInput));
        input->OkButton()->click();
        return;
      }
      auto* form = dynamic_cast<TdxRangeEditingPermissionsForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    Control.ShowRangeEditingPermissionsForm();
  }

  TdxRichEditControl Control;
  test::RecordingMessages Messages;
};

TEST_F(RangeEditingPermissionsTest, WithoutPermissionsBothListsAreEmptyAndMoreUsersIsOffered) {
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Editing Permissions");
    EXPECT_EQ(AForm.ListUsers->count(), 0);
    EXPECT_EQ(AForm.ListUserGroups->count(), 0);
    EXPECT_TRUE(AForm.btnMoreUsers->isVisibleTo(&AForm));
    EXPECT_EQ(AForm.btnMoreUsers->text(), "More users...");
    AForm.CancelButton()->click();
  });
}

TEST_F(RangeEditingPermissionsTest, OnlyLowerCaseAddressesAreUserNames) {
  const std::pair<const char16_t*, bool> cases[] = {
      {u"ann@example.de", true},
      {u"a.b_c-d@mail.example.info", true},
      {u"Ann@example.de", false},
      {u"ann.example.de", false},
      {u"ann@example.d", false},
      {u"ann@example.toolong", false},
      {u"", false},
      {u"ann@@example.de", false},
  };
  for (const auto& [name, valid] : cases)
    EXPECT_EQ(TdxRangeEditingPermissionsFormController::IsValidUserName(name), valid)
        << QString::fromStdU16String(name).toStdString();
}

TEST_F(RangeEditingPermissionsTest, MoreUsersAddsTheAddressesAndReportsTheRest) {
  Open(
      [this](TdxRangeEditingPermissionsForm& AForm) {
        AForm.btnMoreUsers->click();
        EXPECT_EQ(Items(AForm.ListUsers), std::vector<std::string>{"new@example.de"});
        EXPECT_EQ(Messages.Warnings,
                  std::vector<String>{u"Some of the users you have entered could not be added "
                                      u"to the list because their names could not be verified."});
        test::SaveScreenshot(AForm, "editing-permissions.png");
        AForm.CancelButton()->click();
      },
      " new@example.de ; plain;");
  EXPECT_TRUE(Dump().empty());
}

TEST_F(RangeEditingPermissionsTest, OkWithNothingCheckedRemovesTheOverlapInsideTheSelectionOnly) {
  Permit(0, 10, u"ann@example.de", u"");
  Select(3, 6);
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_EQ(Items(AForm.ListUsers, true), std::vector<std::string>{"ann@example.de"});
    Check(AForm.ListUsers, "ann@example.de", false);
    AForm.OkButton()->click();
  });
  EXPECT_EQ(Dump(), (std::vector<std::string>{"0-3 ann@example.de/", "6-10 ann@example.de/"}));
  EXPECT_EQ(Model()->History()->Count(), 1);
}

// A user's permissions inside the selection and across both its ends are
// cut, others' permissions outside it stay.
TEST_F(RangeEditingPermissionsTest,
       OkWithNothingCheckedCutsEachUsersPermissionsAndTheUndoBringsThemBack) {
  for (int32_t start : {0, 6, 10})
    Permit(start, start + (start == 6 ? 2 : 4), u"ann@example.de", u"");
  Permit(5, 7, u"bob@example.de", u"");
  Permit(13, 16, u"carl@example.de", u"");
  const std::vector<std::string> before = Dump();
  Select(2, 12);
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_TRUE(Items(AForm.ListUsers, true).empty());
    AForm.OkButton()->click();
  });
  EXPECT_EQ(Dump(), (std::vector<std::string>{"0-2 ann@example.de/", "12-14 ann@example.de/",
                                              "13-16 carl@example.de/"}));
  EXPECT_EQ(Model()->History()->Count(), 1);
  // The undo brings back what each user held, no more.
  Control.Undo();
  EXPECT_EQ(Dump(), before);
}

// Names holding no permission yet get theirs as they are, undone and redone
// with the rest; a name holding one elsewhere gets the range merged with
// its own.
TEST_F(RangeEditingPermissionsTest, NewNamesGetTheSelectionAsOneUndoStep) {
  Permit(8, 12, u"ann@example.de", u"");
  Select(2, 5);
  Open(
      [](TdxRangeEditingPermissionsForm& AForm) {
        AForm.btnMoreUsers->click();
        for (const char* user : {"ann@example.de", "bob@example.de", "carl@example.de"})
          Check(AForm.ListUsers, user, true);
        AForm.OkButton()->click();
      },
      "bob@example.de;carl@example.de");
  const std::vector<std::string> granted{"2-5 ann@example.de/", "2-5 bob@example.de/",
                                         "2-5 carl@example.de/", "8-12 ann@example.de/"};
  EXPECT_EQ(Dump(), granted);
  EXPECT_EQ(Model()->History()->Count(), 1);
  Control.Undo();
  EXPECT_EQ(Dump(), std::vector<std::string>{"8-12 ann@example.de/"});
  Control.Redo();
  EXPECT_EQ(Dump(), granted);
}

// One OK that takes holders of the selection off, keeps one, grants it to a
// new name and merges it into a holder's overlapping range: the holders
// taken off and the new ones join in one undo item each side of the merge,
// and undo and redo give back each state whole.
TEST_F(RangeEditingPermissionsTest, OkThatRemovesAddsAndMergesIsUndoneAndRedoneWhole) {
  Permit(2, 5, u"ann@example.de", u"");
  Permit(2, 5, u"bob@example.de", u"");
  Permit(4, 8, u"carl@example.de", u"");
  Permit(0, 3, u"dave@example.de", u"");
  Permit(2, 5, u"", u"Everyone");
  const std::vector<std::string> before = Dump();
  Select(2, 5);
  Open(
      [](TdxRangeEditingPermissionsForm& AForm) {
        EXPECT_EQ(Items(AForm.ListUsers, true),
                  (std::vector<std::string>{"ann@example.de", "bob@example.de"}));
        AForm.btnMoreUsers->click();
        Check(AForm.ListUsers, "bob@example.de", false);
        Check(AForm.ListUsers, "carl@example.de", true);
        Check(AForm.ListUsers, "eve@example.de", true);
        Check(AForm.ListUserGroups, "Everyone", false);
        AForm.OkButton()->click();
      },
      "eve@example.de");
  // Ann's permission goes and comes back as a new holder's, before the
  // merge of Carl's range; Eve's comes after it, among the equal ranges.
  const std::vector<std::string> after{"0-3 dave@example.de/", "2-5 ann@example.de/",
                                       "2-5 eve@example.de/", "2-8 carl@example.de/"};
  EXPECT_EQ(Dump(), after);
  EXPECT_EQ(Model()->History()->Count(), 1);
  Control.Undo();
  EXPECT_EQ(Dump(), before);
  Control.Redo();
  EXPECT_EQ(Dump(), after);
  Control.Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(RangeEditingPermissionsTest, OneUserAndOneGroupGiveTwoPermissionsTheGroupsFirst) {
  Permit(12, 14, u"bob@example.de", u"");
  Permit(14, 16, u"", u"Everyone");
  Select(2, 5);
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_EQ(Items(AForm.ListUserGroups), std::vector<std::string>{"Everyone"});
    Check(AForm.ListUsers, "bob@example.de", true);
    Check(AForm.ListUserGroups, "Everyone", true);
    AForm.btnApply->click(); // Apply keeps the dialog open
    EXPECT_TRUE(AForm.result() != QDialog::Accepted);
    AForm.CancelButton()->click();
  });
  EXPECT_EQ(Dump(), (std::vector<std::string>{"2-5 /Everyone", "2-5 bob@example.de/",
                                              "12-14 bob@example.de/", "14-16 /Everyone"}));
  // Cancel after Apply keeps what Apply did; a second opening checks both.
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_EQ(Items(AForm.ListUsers, true), std::vector<std::string>{"bob@example.de"});
    EXPECT_EQ(Items(AForm.ListUserGroups, true), std::vector<std::string>{"Everyone"});
    AForm.CancelButton()->click();
  });
}

// A host driving the controller itself checks and unchecks names: each
// name once, an empty user name never, and what is checked is granted.
TEST_F(RangeEditingPermissionsTest, ACallerChecksAndUnchecksNamesOnTheControllerAndTheyAreGranted) {
  Select(2, 5);
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    TdxRangeEditingPermissionsFormController* controller = AForm.PermissionsController();
    controller->CheckUser(u"bob@example.de");
    controller->CheckUser(u"bob@example.de");
    controller->CheckUser(u"");
    controller->CheckUser(u"amy@example.de");
    controller->UncheckUser(u"amy@example.de");
    controller->UncheckUser(u"nobody@example.de");
    controller->CheckUserGroup(u"Staff");
    controller->CheckUserGroup(u"Staff");
    controller->CheckUserGroup(u"Board");
    controller->UncheckUserGroup(u"Board");
    EXPECT_EQ(controller->CheckedUsers(), std::vector<String>{u"bob@example.de"});
    EXPECT_EQ(controller->CheckedUserGroups(), std::vector<String>{u"Staff"});
    controller->ApplyChanges();
    AForm.CancelButton()->click();
  });
  EXPECT_EQ(Dump(), (std::vector<std::string>{"2-5 /Staff", "2-5 bob@example.de/"}));
}

// A host's directory: users and groups in the order the host lists them.
class TDirectory : public InterfacedObject,
                   public IdxUserListService,
                   public IdxUserGroupListService {
public:
  std::vector<String> GetUsers() override { return {u"zoe@example.de", u"amy@example.de"}; }
  std::vector<String> GetUserGroups() override { return {u"Staff", u"Board"}; }
};

// With the host's services the dialog lists their names in their order,
// adds the holders of the selection they lack, and takes no typed names;
// without a group service the groups still come from the document.
TEST_F(RangeEditingPermissionsTest, AHostsServicesNameTheUsersAndGroupsAndHideMoreUsers) {
  Permit(2, 5, u"bob@example.de", u"Everyone");
  Select(2, 5);
  IntfPtr<TDirectory> directory(new TDirectory);
  Model()->AddService(IdxUserListService::IID, static_cast<IdxUserListService*>(directory.Get()));
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_TRUE(AForm.PermissionsController()->HasUserListService());
    EXPECT_EQ(Items(AForm.ListUsers),
              (std::vector<std::string>{"zoe@example.de", "amy@example.de", "bob@example.de"}));
    EXPECT_EQ(Items(AForm.ListUsers, true), std::vector<std::string>{"bob@example.de"});
    EXPECT_EQ(Items(AForm.ListUserGroups), std::vector<std::string>{"Everyone"});
    EXPECT_FALSE(AForm.btnMoreUsers->isVisibleTo(&AForm));
    AForm.CancelButton()->click();
  });
  Model()->AddService(IdxUserGroupListService::IID,
                      static_cast<IdxUserGroupListService*>(directory.Get()));
  Open([](TdxRangeEditingPermissionsForm& AForm) {
    EXPECT_EQ(Items(AForm.ListUserGroups),
              (std::vector<std::string>{"Staff", "Board", "Everyone"}));
    Check(AForm.ListUsers, "amy@example.de", true);
    Check(AForm.ListUserGroups, "Board", true);
    AForm.OkButton()->click();
  });
  EXPECT_EQ(Dump(), (std::vector<std::string>{"2-5 /Board", "2-5 /Everyone", "2-5 amy@example.de/",
                                              "2-5 bob@example.de/"}));
  Model()->RemoveService(IdxUserListService::IID);
  Model()->RemoveService(IdxUserGroupListService::IID);
}

} // namespace
} // namespace zendrel
