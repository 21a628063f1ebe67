#include "engine/control/CommandTable.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

namespace {

size_t Slot(TdxRichEditCommandId AId) {
  const int value = static_cast<int>(AId);
  if (value < 0 || value >= TdxRichEditCommandIdCount)
    RaiseInternalError();
  return static_cast<size_t>(value);
}

const TdxRichEditCommandClass InnerControlClasses[] = {
#define ZENDREL_INNER_CONTROL_COMMAND(Id, Class)                                                   \
  {TdxRichEditCommandId::Id, u"" #Class, &TdxPlaceholderCommand::Create},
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
