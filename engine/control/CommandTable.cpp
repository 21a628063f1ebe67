#include "engine/control/CommandTable.h"

#include "engine/base/Exceptions.h"
#include "engine/commands/Commands.h"

namespace zendrel {

// Every class the list names, so a row can name one that is not built yet.
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class) class Class;
#include "engine/control/InnerControlCommands.def"

namespace {

// A class is built when its definition is seen here (through Commands.h).
template <class T>
concept CommandTableClassIsBuilt = requires {
  sizeof(T);
};

// The record of a row: the real class's when it is built, else a
// placeholder's under the row's identifier and class name.
template <class T>
TdxRichEditCommandClass CommandTableRecord(TdxRichEditCommandId AId, const char16_t* AClassName) {
  if constexpr (CommandTableClassIsBuilt<T>) {
    if (T::Id() != AId)
      RaiseInternalError();
    return CommandClassOf<T>();
  } else {
    return {AId, AClassName, &TdxPlaceholderCommand::Create};
  }
}

size_t Slot(TdxRichEditCommandId AId) {
  const int value = static_cast<int>(AId);
  if (value < 0 || value >= TdxRichEditCommandIdCount)
    RaiseInternalError();
  return static_cast<size_t>(value);
}

const TdxRichEditCommandClass InnerControlClasses[] = {
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class)                                                   \
  CommandTableRecord<Class>(TdxRichEditCommandId::Id, u"" #Class),
#include "engine/control/InnerControlCommands.def"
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

} // namespace zendrel
