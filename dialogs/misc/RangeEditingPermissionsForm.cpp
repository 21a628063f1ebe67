/*
 * Lets the user choose which users and groups may edit the selected ranges. On creation the
 * controller collects the available names and those that already hold a permission for the
 * selection; the form shows both lists with check boxes. The ticks live in the list widgets until
 * ReadChecked copies them into the controller, so that has to run before ApplyChanges and before
 * the user list is rebuilt. ApplyChanges then rewrites the permissions of each selected range
 * inside one update of the control and the model.
 */
#include "dialogs/misc/RangeEditingPermissionsForm.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "dialogs/misc/PasswordDialogForms.h"
#include "engine/base/FileDialogs.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/RangePermissionEdits.h"
#include "engine/model/Selection.h"
#include "engine/model/UserListServices.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

using misc_dialogs::ModelOf;
using misc_dialogs::Q;
using misc_dialogs::S;

namespace {

bool Contains(const std::vector<String>& AList, const String& AName) {
  return std::find(AList.begin(), AList.end(), AName) != AList.end();
}

void AddOnce(std::vector<String>& AList, const String& AName) {
  if (!Contains(AList, AName))
    AList.push_back(AName);
}

// A list that keeps each name once, in the order first added, for lists of
// thousands of names.
class TUniqueNames {
public:
  // The set starts with the names already in the list. Nothing else may add to the list while this
  // object is in use, or the set no longer knows all its names.
  explicit TUniqueNames(std::vector<String>& AList)
      : FList(AList), FNames(AList.begin(), AList.end()) {}
  void Add(const String& AName) {
    // The insertion reports whether the name was new, so the list grows just for a first
    // occurrence.
    if (FNames.insert(AName).second)
      FList.push_back(AName);
  }

private:
  // A reference, so the list must outlive this object.
  std::vector<String>& FList;
  std::unordered_set<String> FNames;
};

// A lookup set for the check states, so loading a long list does not search the checked names for
// each item.
std::unordered_set<String> NameSet(const std::vector<String>& AList) {
  return std::unordered_set<String>(AList.begin(), AList.end());
}

void Remove(std::vector<String>& AList, const String& AName) {
  AList.erase(std::remove(AList.begin(), AList.end(), AName), AList.end());
}

// Copies the pointers, not the permissions, which stay with their owner. The vector keeps its
// length and order while the collection changes, but its pointers last only as long as the
// permissions do.
std::vector<TdxRangePermission*> Permissions(const TdxRangePermissionCollection& ACollection) {
  std::vector<TdxRangePermission*> result;
  result.reserve(static_cast<size_t>(ACollection.Count()));
  for (int32_t i = 0; i < ACollection.Count(); ++i)
    result.push_back(static_cast<TdxRangePermission*>(ACollection.Item(i)));
  return result;
}

} // namespace

// ---- The controller ---------------------------------------------------------

TdxRangeEditingPermissionsFormController::TdxRangeEditingPermissionsFormController(
    TdxRangeEditingPermissionsFormControllerParameters* AParameters)
    : FControl(AParameters->Control()) {
  Initialize();
}

TdxRangeEditingPermissionsFormController::~TdxRangeEditingPermissionsFormController() = default;

void TdxRangeEditingPermissionsFormController::Initialize() {
  // Without a model, or with a selection outside a piece table, the name lists stay empty.
  TdxDocumentModel* model = ModelOf(FControl);
  if (!model)
    return;
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(model->Selection()->PieceTable());
  if (!pieceTable)
    return;
  // These exact matches do two jobs: they give the initial ticks, and ApplyChanges deletes them
  // before it grants anything.
  FRangePermissions = pieceTable->ObtainRangePermissionsMatchSelection();
  const TdxRangePermissionCollection* source = FRangePermissions.get();
  // With no exact match, the permissions that have the selection inside them give the ticks. They
  // are kept in a separate collection, which ApplyChanges does not delete.
  if (FRangePermissions->Count() == 0) {
    FRangePermissionsWithSelection = pieceTable->ObtainRangePermissionsWithSelectionInside();
    const std::vector<TdxRangePermission*> inside = Permissions(*FRangePermissionsWithSelection);
    // Several selected ranges show ticks only if all these permissions share one holder entry.
    // Indexes 3 and 3 keep the ticks; 3 and 5 clear them, since no single set of names holds for
    // the whole selection.
    if (model->Selection()->Items()->Count() > 1 && !inside.empty()) {
      const int32_t first = inside.front()->PropertiesIndex();
      if (std::any_of(inside.begin(), inside.end(),
                      [first](TdxRangePermission* A) { return A->PropertiesIndex() != first; }))
        FRangePermissionsWithSelection->Clear();
    }
    source = FRangePermissionsWithSelection.get();
  }
  // A host's services name the users and groups; without them the names
  // come from the document.
  IntfPtr<IdxUserListService> userService = model->GetService<IdxUserListService>();
  IntfPtr<IdxUserGroupListService> groupService = model->GetService<IdxUserGroupListService>();
  if (userService)
    FAvailableUsers = userService->GetUsers();
  if (groupService)
    FAvailableUserGroups = groupService->GetUserGroups();
  TdxRangePermissionInfoCache* cache = model->Cache()->RangePermissionInfoCache();
  TUniqueNames availableGroups(FAvailableUserGroups);
  // Each list falls back by itself: with a user service but no group service, only the groups come
  // from the cache.
  if (!userService || !groupService)
    for (int32_t i = 0; i < cache->Count(); ++i) {
      const TdxRangePermissionInfo* info = cache->GetItem(i);
      if (!userService && !info->UserName().empty())
        FAvailableUsers.push_back(info->UserName());
      if (!groupService && !info->Group().empty())
        availableGroups.Add(info->Group());
    }
  TUniqueNames checkedUsers(FCheckedUsers);
  TUniqueNames checkedGroups(FCheckedUserGroups);
  for (TdxRangePermission* permission : Permissions(*source)) {
    if (!permission->UserName().empty())
      checkedUsers.Add(permission->UserName());
    if (!permission->Group().empty())
      checkedGroups.Add(permission->Group());
  }
  // Created only now, because the loop above adds to the user list directly and the set has to
  // include those names.
  TUniqueNames availableUsers(FAvailableUsers);
  // A holder the services do not list still needs a row. Without one its tick could not be shown,
  // and ReadChecked, which rebuilds the checked names from the rows, would drop it.
  for (const String& user : FCheckedUsers)
    availableUsers.Add(user);
  for (const String& group : FCheckedUserGroups)
    availableGroups.Add(group);
}

bool TdxRangeEditingPermissionsFormController::HasUserListService() const {
  TdxDocumentModel* model = ModelOf(FControl);
  return model && model->GetService<IdxUserListService>();
}

bool TdxRangeEditingPermissionsFormController::IsValidUserName(const String& AName) {
  // Static, so the pattern is built once. The anchors make it cover the whole name: parts of a to
  // z, digits, underscores and hyphens separated by single dots, an at sign, and a domain whose
  // last part has 2 to 6 letters. An ending of six letters passes, one of seven does not.
  static const RegularExpression pattern(
      u"\\A[a-z0-9_\\-]+(?:\\.[a-z0-9_\\-]+)*@[a-z0-9_\\-]+(?:\\.[a-z0-9_\\-]+)*\\.[a-z]{2,6}\\z");
  return !AName.empty() && pattern.Match(AName).Found();
}

// False means empty, malformed or already listed; a caller that must tell these apart has to test
// the form first, as MoreUsers does. An added user is available but not yet checked.
bool TdxRangeEditingPermissionsFormController::AddUser(const String& AName) {
  if (AName.empty() || !IsValidUserName(AName) || Contains(FAvailableUsers, AName))
    return false;
  FAvailableUsers.push_back(AName);
  return true;
}

void TdxRangeEditingPermissionsFormController::CheckUser(const String& AName) {
  if (!AName.empty())
    AddOnce(FCheckedUsers, AName);
}

void TdxRangeEditingPermissionsFormController::UncheckUser(const String& AName) {
  if (!AName.empty())
    Remove(FCheckedUsers, AName);
}

void TdxRangeEditingPermissionsFormController::CheckUserGroup(const String& AName) {
  AddOnce(FCheckedUserGroups, AName);
}

void TdxRangeEditingPermissionsFormController::UncheckUserGroup(const String& AName) {
  Remove(FCheckedUserGroups, AName);
}

// First deletes the permissions that matched the selection exactly. Then, for each selected range,
// it either grants a permission to each checked name or, with no name checked, cuts the range out
// of the permissions that overlap it.
void TdxRangeEditingPermissionsFormController::ApplyChanges() {
  TdxDocumentModel* model = ModelOf(FControl);
  if (!model)
    return;
  // Both updates are closed in reverse order on the normal path and in the catch block; an
  // exception that skipped them would leave the control and the model locked in an update.
  FControl->BeginUpdate();
  model->BeginUpdate();
  try {
    TdxPieceTable* pieceTable = model->ActivePieceTable();
    // Last first: each copy finds its permission at once from the end of
    // the permissions of its range.
    if (FRangePermissions) {
      std::vector<TdxRangePermission*> previous = Permissions(*FRangePermissions);
      std::reverse(previous.begin(), previous.end());
      DeleteRangePermissions(pieceTable, previous);
    }
    // The checked names, groups first, each given to one value object in
    // turn: thousands of names need no object each.
    struct TName {
      // Points into the checked lists, which must not change while the names are in use.
      const String* Name;
      bool Group;
    };
    std::vector<TName> names;
    names.reserve(FCheckedUserGroups.size() + FCheckedUsers.size());
    for (const String& group : FCheckedUserGroups)
      names.push_back({&group, true});
    for (const String& user : FCheckedUsers)
      names.push_back({&user, false});
    TdxRangePermissionInfo nameInfo;
    // Both fields are set on each call, so a user does not keep the group of the name before. The
    // returned pointer is to the one shared object, and its content lasts until the next call.
    const auto infoOf = [&nameInfo](const TName& AName) {
      nameInfo.SetGroup(AName.Group ? *AName.Name : String());
      nameInfo.SetUserName(AName.Group ? String() : *AName.Name);
      return &nameInfo;
    };
    // Who holds a permission now: a name given its first one has nothing
    // to merge it with, which spares a look through every permission per
    // name.
    // By the index in the cache, which numbers the names from 0: a flag
    // each, where a set of thousands of names would allocate one node each.
    TdxRangePermissionInfoCache* cache = model->Cache()->RangePermissionInfoCache();
    std::vector<bool> holds;
    // Answers and marks in one step: the first question about an index gives False, later ones
    // True. A name new to the cache can get an index past the end, so the flags grow: with 4
    // flags, index 4 resizes them to 5. A negative index is never marked.
    const auto holdsAlready = [&holds](int32_t AIndex) {
      if (AIndex < 0)
        return false;
      if (size_t(AIndex) >= holds.size())
        holds.resize(size_t(AIndex) + 1);
      const bool result = holds[size_t(AIndex)];
      holds[size_t(AIndex)] = true;
      return result;
    };
    // Runs after the deletion above, so a name whose last permission was just deleted counts as a
    // new holder. The cutting branch does not use the flags, so they are not filled when there are
    // no names.
    if (!names.empty()) {
      holds.resize(static_cast<size_t>(cache->Count()));
      for (TdxRangePermission* permission : Permissions(*pieceTable->RangePermissions()))
        holdsAlready(permission->PropertiesIndex());
    }
    std::vector<int32_t> indexes;
    TdxSelectionItems* items = model->Selection()->Items();
    for (int32_t i = 0; i < items->Count(); ++i) {
      // Normalized, so a selection made backwards gives the same range.
      const int32_t start = items->GetItem(i)->NormalizedStart();
      const int32_t end = items->GetItem(i)->NormalizedEnd();
      if (!names.empty()) {
        // The new holders' permissions join in one undo item, before each
        // merge of a holder's ranges, as they would one at a time. Each
        // name is looked up in the cache once, for the first range.
        if (indexes.empty())
          for (const TName& name : names)
            indexes.push_back(cache->GetItemIndex(infoOf(name)));
        TdxNewHolderRangePermissions newHolders(pieceTable, start, end);
        // New holders are gathered, and a name that already holds a permission first flushes them,
        // which keeps the order of the names. For A new, B holding and C new: add A, apply, merge
        // B, add C, and the call after the loop applies C. In the next selected range A and C
        // count as holders and take the merging path.
        for (size_t k = 0; k < names.size(); ++k)
          if (!holdsAlready(indexes[k])) {
            newHolders.Add(indexes[k]);
          } else {
            newHolders.Apply();
            pieceTable->ApplyDocumentPermission(start, end, infoOf(names[k]));
          }
        newHolders.Apply();
        continue;
      }
      // One pass over the permissions as they stand: each overlap is cut
      // once, so the loop ends however the cuts split the permissions. The
      // permissions inside the range go whole, in one undo item that brings
      // them back as they were: a cut merges all the user's permissions
      // again, and a user may hold thousands inside the range.
      struct TCut {
        int32_t From;
        int32_t To;
        String UserName;
        String Group;
      };
      // The cuts hold copies of the names, since the permissions they came from may be gone or
      // changed by the time a cut is made.
      std::vector<TCut> cuts;
      // By index, not by a copy found again: a copy costs a search through
      // the permissions for each of thousands deleted.
      std::vector<int32_t> inside;
      // Read again for each selected range, because the cuts for the previous one have changed the
      // permissions.
      const std::vector<TdxRangePermission*> permissions =
          Permissions(*pieceTable->RangePermissions());
      for (int32_t index = 0; index < static_cast<int32_t>(permissions.size()); ++index) {
        const TdxRangePermission* permission = permissions[index];
        const int32_t from = permission->NormalizedStart();
        const int32_t to = permission->NormalizedEnd();
        // Touching is not overlapping. For the range 5 to 10, a permission from 2 to 5 is left
        // alone and one from 2 to 6 is cut. A bare caret must be strictly inside: at 5 it meets 3
        // to 8 but not 5 to 8.
        const bool overlaps = start == end ? from < start && to > start : from < end && to > start;
        if (!overlaps)
          continue;
        // A caret takes the whole permission around it. A range takes whole the permissions within
        // it and cuts just the shared part of the others: for 5 to 10, a permission from 2 to 7 is
        // cut from 5 to 7, and one from 2 to 20 from 5 to 10.
        if (start == end)
          cuts.push_back({from, to, permission->UserName(), permission->Group()});
        else if (from >= start && to <= end)
          inside.push_back(index);
        else
          cuts.push_back({std::max(start, from), std::min(end, to), permission->UserName(),
                          permission->Group()});
      }
      // Comes before the cuts, because the indexes are valid only for the permissions as they were
      // scanned.
      DeleteRangePermissionsAt(pieceTable, std::move(inside));
      for (const TCut& cut : cuts) {
        TdxRangePermissionInfo info;
        info.SetUserName(cut.UserName);
        info.SetGroup(cut.Group);
        // Finds its target by range and holder, not by pointer or index, so it does not depend on
        // what the earlier deletions and cuts moved.
        pieceTable->RemoveDocumentPermission(cut.From, cut.To, &info);
      }
    }
  } catch (...) {
    model->EndUpdate();
    FControl->EndUpdate();
    throw;
  }
  model->EndUpdate();
  FControl->EndUpdate();
}

// ---- The form -----------------------------------------------------------------

TdxRangeEditingPermissionsForm::TdxRangeEditingPermissionsForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  lblUserGroups = new QLabel(this);
  ListUserGroups = new QListWidget(this);
  ListUserGroups->setObjectName(QStringLiteral("ListUserGroups"));
  lblUsers = new QLabel(this);
  ListUsers = new QListWidget(this);
  ListUsers->setObjectName(QStringLiteral("ListUsers"));
  lblUserGroups->setBuddy(ListUserGroups);
  lblUsers->setBuddy(ListUsers);
  btnMoreUsers = new QPushButton(this);
  btnMoreUsers->setObjectName(QStringLiteral("btnMoreUsers"));
  for (QWidget* widget :
       std::initializer_list<QWidget*>{lblUserGroups, ListUserGroups, lblUsers, ListUsers})
    layout->addWidget(widget);
  auto* more = new QHBoxLayout;
  more->addStretch(1);
  more->addWidget(btnMoreUsers);
  layout->addLayout(more);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
  btnApply = new QPushButton(this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  buttons->addWidget(btnApply);
  // Apply writes the changes and leaves the form open.
  connect(btnApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btnMoreUsers, &QPushButton::clicked, this, [this] { MoreUsers(); });
}

TdxRangeEditingPermissionsForm::~TdxRangeEditingPermissionsForm() = default;

TdxRangeEditingPermissionsFormController*
TdxRangeEditingPermissionsForm::PermissionsController() const {
  return static_cast<TdxRangeEditingPermissionsFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRangeEditingPermissionsForm::CreateController(TdxFormControllerParameters* AParameters) {
  auto* parameters = dynamic_cast<TdxRangeEditingPermissionsFormControllerParameters*>(AParameters);
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxRangeEditingPermissionsFormController>(parameters);
}

void TdxRangeEditingPermissionsForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRangeEditingPermissionsForm);
  SetCaption(lblUserGroups, sdxRangeEditingPermissionsGroups);
  SetCaption(lblUsers, sdxRangeEditingPermissionsUsers);
  SetCaption(btnApply, sdxRangeEditingPermissionsButtonApply);
  SetCaption(btnMoreUsers, sdxRangeEditingPermissionsMoreUsers);
}

// Rebuilds the rows from the controller's lists, so ticks not yet read with ReadChecked are lost.
void TdxRangeEditingPermissionsForm::LoadUsers() {
  TdxRangeEditingPermissionsFormController* controller = PermissionsController();
  // A copy, so sorting for display leaves the controller's order as it is.
  std::vector<String> users = controller->AvailableUsers();
  // A service's list keeps the order the host gives it.
  if (!controller->HasUserListService())
    std::sort(users.begin(), users.end());
  const std::unordered_set<String> checked = NameSet(controller->CheckedUsers());
  ListUsers->clear();
  // Each item is made whole before it joins the list: a change to an item
  // in a list looks the item up from the list's end.
  for (const String& user : users) {
    auto* item = new QListWidgetItem(Q(user));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only for an item with a check state, so unchecked rows need theirs set
    // too.
    item->setCheckState(checked.count(user) ? Qt::Checked : Qt::Unchecked);
    ListUsers->addItem(item);
  }
}

void TdxRangeEditingPermissionsForm::UpdateFormCore() {
  LoadUsers();
  TdxRangeEditingPermissionsFormController* controller = PermissionsController();
  const std::unordered_set<String> checked = NameSet(controller->CheckedUserGroups());
  ListUserGroups->clear();
  for (const String& group : controller->AvailableUserGroups()) {
    auto* item = new QListWidgetItem(Q(group));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked.count(group) ? Qt::Checked : Qt::Unchecked);
    ListUserGroups->addItem(item);
  }
  // Names are typed in only where no host service lists them.
  btnMoreUsers->setVisible(!controller->HasUserListService());
}

// Replaces the controller's checked names with the ticked rows. The text of a row is the name
// itself, which is why a row must show nothing else.
void TdxRangeEditingPermissionsForm::ReadChecked() {
  auto read = [](QListWidget* AList, std::vector<String>& AChecked) {
    AChecked.clear();
    for (int i = 0; i < AList->count(); ++i)
      if (AList->item(i)->checkState() == Qt::Checked)
        AChecked.push_back(S(AList->item(i)->text()));
  };
  read(ListUsers, PermissionsController()->CheckedUsers());
  read(ListUserGroups, PermissionsController()->CheckedUserGroups());
}

// Refuses nothing; it is used to hand the ticks to the controller.
bool TdxRangeEditingPermissionsForm::ValidateForm() {
  ReadChecked();
  return true;
}

void TdxRangeEditingPermissionsForm::Apply() {
  ReadChecked();
  PermissionsController()->ApplyChanges();
}

void TdxRangeEditingPermissionsForm::MoreUsers() {
  String text;
  // Cancel and an empty text both end here without a message.
  if (!ShowInputQuery(GetResString(sdxRangeEditingPermissionsAddUsers),
                      GetResString(sdxRangeEditingPermissionsEnterUserNames), text) ||
      text.empty())
    return;
  bool added = false;
  bool refused = false;
  size_t from = 0;
  // Splits at semicolons. For "a; b", of length 4, the first piece ends at 1 and from becomes 2;
  // no further semicolon is found, so the piece runs to 4 and from becomes 5, which ends the loop.
  // Limiting the search result to the length matters: adding 1 to npos would give 0 and start
  // over. A trailing semicolon gives one more, empty piece, which is skipped.
  while (from <= text.size()) {
    const size_t semicolon = std::min(text.find(u';', from), text.size());
    const String name = Trim(text.substr(from, semicolon - from));
    from = semicolon + 1;
    if (name.empty())
      continue;
    // Tested before AddUser, whose False also covers a name already listed. Such a repeat is
    // passed over without the warning.
    if (!TdxRangeEditingPermissionsFormController::IsValidUserName(name))
      refused = true;
    else if (PermissionsController()->AddUser(name))
      added = true;
  }
  if (added) {
    // Saves the current ticks before LoadUsers clears the list; the added names appear unchecked.
    ReadChecked();
    LoadUsers();
  }
  // One warning for the whole input, after the valid names have been added.
  if (refused)
    if (IdxFileDialogService* dialogs = FileDialogService())
      dialogs->ShowWarningMessage(GetResString(sdxRangeEditingPermissionsInvalidUserNames));
}

} // namespace zendrel
