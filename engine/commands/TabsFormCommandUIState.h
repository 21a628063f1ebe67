// The state the tabs command hands to the tabs dialog: besides the tab
// stops it carries the default tab width and, when the tabs dialog is
// opened from another dialog, that dialog, so the nested form can reach it.
#pragma once

#include <cstdint>

#include "engine/commands/Command.h"
#include "engine/formatting/TabFormatting.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;

// What a dialog offers to a dialog it opens on top of itself.
class IdxFormOwner {
public:
  virtual ~IdxFormOwner() = default;
  virtual TdxDocumentModelUnitConverter* GetUnitConverter() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
};

class TdxTabsFormCommandUIState
    : public TdxDefaultObjectValueBasedCommandUIState<TdxTabFormattingInfo> {
public:
  int32_t DefaultTabWidth() const { return FDefaultTabWidth; }
  void SetDefaultTabWidth(int32_t AValue) { FDefaultTabWidth = AValue; }
  // Not owned; nil when the tabs dialog is opened on its own.
  IdxFormOwner* TabsFormOwner() const { return FTabsFormOwner; }
  void SetTabsFormOwner(IdxFormOwner* AValue) { FTabsFormOwner = AValue; }

private:
  int32_t FDefaultTabWidth = 0;
  IdxFormOwner* FTabsFormOwner = nullptr;
};

} // namespace zendrel
