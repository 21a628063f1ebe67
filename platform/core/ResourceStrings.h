// The localisable message repository. A message has a fixed identifier and a
// default text; every use looks the current text up, so a host that replaces
// a text (localisation) changes the next message shown without a restart.
#pragma once

#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// The identifier of one message: its name and its default text. Identifiers
// are defined once as constants; the repository keys on their addresses.
struct ResourceString {
  const char* Name;
  const Char* DefaultText;
};

// The current text of a message.
String GetResString(const ResourceString& AId);
// Replaces the text of a message until reset.
void SetResString(const ResourceString& AId, StringView AText);
void ResetResString(const ResourceString& AId);

// A message table hands its identifiers to the repository through a routine
// that adds each of them.
using MessageTableAddRoutine = void (*)(std::vector<const ResourceString*>& AEntries);

void RegisterMessageTable(StringView AProductKey, MessageTableAddRoutine ARoutine);
void UnregisterMessageTable(StringView AProductKey, MessageTableAddRoutine ARoutine);
// The identifier registered under the product with that name, or null.
const ResourceString* FindResString(StringView AProductKey, const char* AName);
// Every identifier registered under the product, in registration order.
std::vector<const ResourceString*> RegisteredResStrings(StringView AProductKey);

} // namespace zendrel
