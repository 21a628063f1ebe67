/*
 * Keeps the process's chat client and command list in one function-local static, built on first
 * use. It stores bare pointers and deletes none of them.
 */
#include "platform/desktop/AICommands.h"

#include <algorithm>

namespace zendrel {

namespace {

struct TAIRegistryState {
  IdxAIChatClient* ChatClient = nullptr;
  std::vector<TdxAICommand*> Commands;
};

TAIRegistryState& AIRegistryState() {
  static TAIRegistryState state;
  return state;
}

} // namespace

IdxAIChatClient* TdxAIRegistry::ChatClient() {
  return AIRegistryState().ChatClient;
}

void TdxAIRegistry::SetChatClient(IdxAIChatClient* AClient) {
  AIRegistryState().ChatClient = AClient;
}

// Refers to the live list, so registering or unregistering while iterating over it can invalidate
// the iterators.
const std::vector<TdxAICommand*>& TdxAIRegistry::Commands() {
  return AIRegistryState().Commands;
}

void TdxAIRegistry::RegisterCommand(TdxAICommand* ACommand) {
  std::vector<TdxAICommand*>& commands = AIRegistryState().Commands;
  // Null and commands already listed are skipped, so one unregistering undoes repeated
  // registrations.
  if (ACommand && std::find(commands.begin(), commands.end(), ACommand) == commands.end())
    commands.push_back(ACommand);
}

void TdxAIRegistry::UnregisterCommand(TdxAICommand* ACommand) {
  std::vector<TdxAICommand*>& commands = AIRegistryState().Commands;
  commands.erase(std::remove(commands.begin(), commands.end(), ACommand), commands.end());
}

} // namespace zendrel
