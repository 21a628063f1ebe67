// The inner control's table from command identifier to command class: one
// class per identifier, the last registration winning.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/commands/Command.h"

namespace zendrel {

class TdxRichEditCommandTable {
public:
  // Stores the class under its identifier, replacing an earlier class.
  void RegisterCommand(const TdxRichEditCommandClass& AClass);
  // Clears the class's identifier, whatever class is stored there.
  void UnregisterCommand(const TdxRichEditCommandClass& AClass);
  // Nil when the identifier has no class.
  const TdxRichEditCommandClass* Find(TdxRichEditCommandId AId) const;
  // A new command of the identifier's class on AControl; nil without one.
  std::unique_ptr<TdxRichEditCommand> CreateCommand(TdxRichEditCommandId AId,
                                                    IdxRichEditControl* AControl) const;

private:
  std::array<const TdxRichEditCommandClass*, TdxRichEditCommandIdCount> FClasses{};
};

// The classes every inner control registers, in their order.
std::span<const TdxRichEditCommandClass> InnerControlCommandClasses();
// The classes the editor control registers after those, in their order.
std::span<const TdxRichEditCommandClass> EditorControlCommandClasses();
// The record of a command class of the lists above or of a default
// shortcut; an unknown name is an internal error.
const TdxRichEditCommandClass& CommandClassByName(const char16_t* AClassName);

} // namespace zendrel
