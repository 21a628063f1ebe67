/*
 * Holds replacement texts and the products' message tables in one shared store behind a
 * reader-writer lock. Only replaced texts are stored; the others come from the identifier's own
 * default. Look-ups by name copy the product's routines first and run them once the lock is
 * released.
 */
#include "platform/core/ResourceStrings.h"

#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace zendrel {

namespace {

struct Repository {
  std::shared_mutex Lock;
  std::unordered_map<const ResourceString*, String> Replaced;
  // product key -> routines registered under it
  std::map<String, std::vector<MessageTableAddRoutine>> Tables;
};

// Built on first use, so a static initialiser elsewhere can register a table whatever order the
// initialisers run in.
Repository& Repo() {
  static Repository r;
  return r;
}

} // namespace

String GetResString(const ResourceString& AId) {
  auto& r = Repo();
  std::shared_lock lock(r.Lock);
  auto it = r.Replaced.find(&AId);
  if (it != r.Replaced.end())
    return it->second;
  return String(AId.DefaultText);
}

void SetResString(const ResourceString& AId, StringView AText) {
  auto& r = Repo();
  std::unique_lock lock(r.Lock);
  r.Replaced[&AId] = String(AText);
}

void ResetResString(const ResourceString& AId) {
  auto& r = Repo();
  std::unique_lock lock(r.Lock);
  r.Replaced.erase(&AId);
}

void RegisterMessageTable(StringView AProductKey, MessageTableAddRoutine ARoutine) {
  auto& r = Repo();
  std::unique_lock lock(r.Lock);
  r.Tables[String(AProductKey)].push_back(ARoutine);
}

void UnregisterMessageTable(StringView AProductKey, MessageTableAddRoutine ARoutine) {
  auto& r = Repo();
  std::unique_lock lock(r.Lock);
  auto it = r.Tables.find(String(AProductKey));
  if (it == r.Tables.end())
    return;
  auto& routines = it->second;
  // A routine registered twice has two entries and loses one of them here, so registrations and
  // removals pair up.
  for (auto rit = routines.begin(); rit != routines.end(); ++rit)
    if (*rit == ARoutine) {
      routines.erase(rit);
      break;
    }
  if (routines.empty())
    r.Tables.erase(it);
}

std::vector<const ResourceString*> RegisteredResStrings(StringView AProductKey) {
  std::vector<MessageTableAddRoutine> routines;
  {
    // The copy lets the routines run without the lock: one that calls back into the repository
    // can't block on it.
    auto& r = Repo();
    std::shared_lock lock(r.Lock);
    auto it = r.Tables.find(String(AProductKey));
    if (it != r.Tables.end())
      routines = it->second;
  }
  std::vector<const ResourceString*> entries;
  for (auto routine : routines)
    routine(entries);
  return entries;
}

// The comparison is case-sensitive, and with duplicate names the identifier added first wins.
const ResourceString* FindResString(StringView AProductKey, const char* AName) {
  for (const ResourceString* id : RegisteredResStrings(AProductKey))
    if (std::strcmp(id->Name, AName) == 0)
      return id;
  return nullptr;
}

} // namespace zendrel
