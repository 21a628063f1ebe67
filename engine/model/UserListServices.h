// Services a host may register in a document model to name who can be given
// editing permissions: its directory's users and groups. Without them the
// permissions dialog offers the names the document already uses, and lets
// the user type more.
#pragma once

#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxUserListService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{F40CC496-5C05-4123-8E04-BD8A75F06775}");

  // The user names to offer, in the order to show them.
  virtual std::vector<String> GetUsers() = 0;
};

class IdxUserGroupListService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{B78F7A88-DADA-4734-A986-6BF97CA569B5}");

  // The group names to offer, in the order to show them.
  virtual std::vector<String> GetUserGroups() = 0;
};

} // namespace zendrel
