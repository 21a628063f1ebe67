#include "engine/control/CommandTable.h"

#include <string_view>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/commands/Commands.h"

namespace zendrel {

// Every class the lists name, so that a row naming a class whose header is
// missing reaches the check below rather than an unknown name.
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class) class Class;
#include "engine/control/InnerControlCommands.def"
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class) class Class;
#include "engine/control/EditorControlCommands.def"
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class) class Class;
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class) class Class;
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT

namespace {

// A class is built when its definition is seen here (through Commands.h).
template <class T>
concept CommandTableClassIsBuilt = requires {
  sizeof(T);
};

// The record of a row: its class's. A class whose header Commands.h does
// not include fails the build here instead of silently becoming a
// placeholder the user cannot run.
template <class T>
TdxRichEditCommandClass CommandTableRecord(TdxRichEditCommandId AId) {
  static_assert(CommandTableClassIsBuilt<T>,
                "a command of the tables is not defined: add its header to "
                "engine/commands/Commands.h");
  if (T::Id() != AId)
    RaiseInternalError();
  return CommandClassOf<T>();
}

size_t Slot(TdxRichEditCommandId AId) {
  const int value = static_cast<int>(AId);
  if (value < 0 || value >= TdxRichEditCommandIdCount)
    RaiseInternalError();
  return static_cast<size_t>(value);
}

const TdxRichEditCommandClass InnerControlClasses[] = {
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class)                                                   \
  CommandTableRecord<Class>(TdxRichEditCommandId::Id),
#include "engine/control/InnerControlCommands.def"
};

const TdxRichEditCommandClass EditorControlClasses[] = {
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class)                                                   \
  CommandTableRecord<Class>(TdxRichEditCommandId::Id),
#include "engine/control/EditorControlCommands.def"
};

// The classes only a shortcut names; a class of the lists above is taken
// from there, so a shortcut creates the same class the table holds.
const TdxRichEditCommandClass ShortCutOnlyClasses[] = {
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class)                                     \
  CommandTableRecord<Class>(TdxRichEditCommandId::Id),
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class)                                   \
  ZENDREL_KEY_SHORTCUT(Group, 0, Modifiers, Id, Class)
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT
};

} // namespace

void TdxRichEditCommandTable::RegisterCommand(const TdxRichEditCommandClass& AClass) {
  FClasses[Slot(AClass.Id)] = &AClass;
}

void TdxRichEditCommandTable::UnregisterCommand(const TdxRichEditCommandClass& AClass) {
  FClasses[Slot(AClass.Id)] = nullptr;
}

const TdxRichEditCommandClass* TdxRichEditCommandTable::Find(TdxRichEditCommandId AId) const {
  return FClasses[Slot(AId)];
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditCommandTable::CreateCommand(TdxRichEditCommandId AId,
                                       IdxRichEditControl* AControl) const {
  const TdxRichEditCommandClass* commandClass = Find(AId);
  if (!commandClass)
    return nullptr;
  return commandClass->Create(*commandClass, AControl);
}

std::span<const TdxRichEditCommandClass> InnerControlCommandClasses() {
  return InnerControlClasses;
}

std::span<const TdxRichEditCommandClass> EditorControlCommandClasses() {
  return EditorControlClasses;
}

const TdxRichEditCommandClass& CommandClassByName(const char16_t* AClassName) {
  // Every new control looks up each of its shortcuts' classes: the names
  // are indexed once, the first list naming a class giving its record.
  static const std::unordered_map<std::u16string_view, const TdxRichEditCommandClass*> byName = [] {
    std::unordered_map<std::u16string_view, const TdxRichEditCommandClass*> result;
    for (std::span<const TdxRichEditCommandClass> list :
         {std::span<const TdxRichEditCommandClass>(InnerControlClasses),
          std::span<const TdxRichEditCommandClass>(EditorControlClasses),
          std::span<const TdxRichEditCommandClass>(ShortCutOnlyClasses)})
      for (const TdxRichEditCommandClass& commandClass : list)
        result.emplace(commandClass.ClassName, &commandClass);
    return result;
  }();
  const auto found = byName.find(AClassName);
  if (found == byName.end())
    RaiseInternalError();
  return *found->second;
}

} // namespace zendrel
