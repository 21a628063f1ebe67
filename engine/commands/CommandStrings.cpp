/*
 * Expands one list of command texts twice, first to define each text as a constant and then to
 * collect the address of each for the message table. A counter under a mutex ties registration to
 * the first Initialize and removal to the last Finalize.
 */
#include "engine/commands/CommandStrings.h"

#include <mutex>
#include <vector>

#include "engine/base/Messages.h"

namespace zendrel {

// The header's extern declarations give these constants external linkage, which a namespace-scope
// const lacks by default.
#define ZENDREL_COMMAND_TEXTS(Part, ACaption, ADescription)                                        \
  const ResourceString sdxRichEditCommand##Part##MenuCaption{                                      \
      "sdxRichEditCommand" #Part "MenuCaption", ACaption};                                         \
  const ResourceString sdxRichEditCommand##Part##Description{                                      \
      "sdxRichEditCommand" #Part "Description", ADescription};
#define ZENDREL_COMMAND_CAPTION(Part, ACaption)                                                    \
  const ResourceString sdxRichEditCommand##Part##MenuCaption{                                      \
      "sdxRichEditCommand" #Part "MenuCaption", ACaption};
#define ZENDREL_COMMAND_STRING(Name, AText) const ResourceString Name{#Name, AText};
#include "engine/commands/CommandStrings.def"

namespace {

void AddCommandStrings(std::vector<const ResourceString*>& AEntries) {
#define ZENDREL_COMMAND_TEXTS(Part, ACaption, ADescription)                                        \
  AEntries.push_back(&sdxRichEditCommand##Part##MenuCaption);                                      \
  AEntries.push_back(&sdxRichEditCommand##Part##Description);
#define ZENDREL_COMMAND_CAPTION(Part, ACaption)                                                    \
  AEntries.push_back(&sdxRichEditCommand##Part##MenuCaption);
#define ZENDREL_COMMAND_STRING(Name, AText) AEntries.push_back(&Name);
#include "engine/commands/CommandStrings.def"
}

std::mutex GCommandStringsLock;
int GCommandStringsCount = 0;

} // namespace

void InitializeRichEditCommandStrings() {
  std::lock_guard lock(GCommandStringsLock);
  // Two Initialize calls take the count from 0 to 2 and register at the first; two Finalize calls
  // take it back to 0 and unregister at the second.
  if (GCommandStringsCount++ == 0)
    RegisterMessageTable(dxRichEditProductKey, AddCommandStrings);
}

void FinalizeRichEditCommandStrings() {
  std::lock_guard lock(GCommandStringsLock);
  // The test above zero keeps a surplus Finalize from driving the count to -1, where the next
  // Initialize would not register.
  if (GCommandStringsCount > 0 && --GCommandStringsCount == 0)
    UnregisterMessageTable(dxRichEditProductKey, AddCommandStrings);
}

} // namespace zendrel
