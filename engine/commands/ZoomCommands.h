// Zooming the active view in and out by a step, or to a factor or a
// percentage. Zooming works on a read-only control too.
#pragma once

#include <optional>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxZoomCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  // The step; unset gives the default 0.1.
  std::optional<float> Delta() const { return FDelta; }
  void SetDelta(std::optional<float> AValue) { FDelta = AValue; }
  float ActualDelta() const { return FDelta.value_or(0.1f); }
  // The active view's.
  float ZoomFactor() const;
  void SetZoomFactor(float AValue);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  virtual float CalculateNewZoomFactor(float AOldValue) = 0;

private:
  std::optional<float> FDelta;
};

class TdxZoomInCommand : public TdxZoomCommandBase {
  ZENDREL_COMMAND_CLASS(TdxZoomInCommand, ZoomIn, ZoomIn, u"Zoom\\ZoomIn.png")
  using TdxZoomCommandBase::TdxZoomCommandBase;

protected:
  float CalculateNewZoomFactor(float AOldValue) override;
};

class TdxZoomOutCommand : public TdxZoomCommandBase {
  ZENDREL_COMMAND_CLASS(TdxZoomOutCommand, ZoomOut, ZoomOut, u"Zoom\\ZoomOut.png")
  using TdxZoomCommandBase::TdxZoomCommandBase;

protected:
  float CalculateNewZoomFactor(float AOldValue) override;
};

// Value-based on the factor; the view's own limits alone apply.
class TdxZoomCommand : public TdxZoomCommandBase {
  ZENDREL_COMMAND_CLASS(TdxZoomCommand, Zoom, Zoom, u"")
  using TdxZoomCommandBase::TdxZoomCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  float CalculateNewZoomFactor(float) override { return FZoomFactor; }

private:
  float FZoomFactor = 0;
};

// Value-based on the percentage (150 for 1.5).
class TdxZoomPercentCommand : public TdxZoomCommandBase {
  ZENDREL_COMMAND_CLASS(TdxZoomPercentCommand, ZoomPercent, Zoom, u"")
  using TdxZoomCommandBase::TdxZoomCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  float CalculateNewZoomFactor(float AOldValue) override;

private:
  float FZoomPercent = 0;
};

} // namespace zendrel
