// The commands' captions, descriptions and the other texts of the command
// families: one resource string each, registered under the engine's product
// key so a translation can replace any of them by name.
#pragma once

#include "platform/core/ResourceStrings.h"

namespace zendrel {

#define ZENDREL_COMMAND_TEXTS(Part, ACaption, ADescription)                                        \
  extern const ResourceString sdxRichEditCommand##Part##MenuCaption;                               \
  extern const ResourceString sdxRichEditCommand##Part##Description;
#define ZENDREL_COMMAND_CAPTION(Part, ACaption)                                                    \
  extern const ResourceString sdxRichEditCommand##Part##MenuCaption;
#define ZENDREL_COMMAND_STRING(Name, AText) extern const ResourceString Name;
#include "engine/commands/CommandStrings.def"

// Registers the texts once however often it is called; each call is
// matched by one Finalize.
void InitializeRichEditCommandStrings();
void FinalizeRichEditCommandStrings();

} // namespace zendrel
