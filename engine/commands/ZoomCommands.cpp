/*
 * Computes a new zoom factor and gives it to the active view. The base class reads the current
 * factor, passes it to the subclass's CalculateNewZoomFactor and writes the answer back. The
 * stepping commands add or subtract ActualDelta and take their limit from the behavior options.
 * The value-based commands ignore the old factor and answer with a number that ForceExecute took
 * from the UI state beforehand.
 */
#include "engine/commands/ZoomCommands.h"

#include <algorithm>

#include "engine/model/ControlOptions.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

float TdxZoomCommandBase::ZoomFactor() const {
  return ActiveView()->ZoomFactor();
}

void TdxZoomCommandBase::SetZoomFactor(float AValue) {
  ActiveView()->SetZoomFactor(AValue);
}

void TdxZoomCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandsRestriction(AState, Options()->Behavior()->Zooming(), true);
}

void TdxZoomCommandBase::ExecuteCore() {
  CheckExecutedAtUIThread();
  SetZoomFactor(CalculateNewZoomFactor(ZoomFactor()));
}

float TdxZoomInCommand::CalculateNewZoomFactor(float AOldValue) {
  const float result = static_cast<float>(static_cast<double>(AOldValue) + ActualDelta());
  const float maximum = Options()->Behavior()->MaxZoomFactor();
  // The default maximum leaves the limit to the view.
  if (maximum == TdxRichEditBehaviorOptions::DefaultMaxZoomFactor)
    return result;
  return std::min(result, maximum);
}

float TdxZoomOutCommand::CalculateNewZoomFactor(float AOldValue) {
  const float result = static_cast<float>(static_cast<double>(AOldValue) - ActualDelta());
  // Taking the larger value keeps the step from passing the minimum: with a minimum of 0.1, 0.15
  // less the default step gives 0.05 and becomes 0.1.
  return std::max(Options()->Behavior()->MinZoomFactor(), result);
}

std::unique_ptr<IdxCommandUIState> TdxZoomCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<float>>(ZoomFactor());
}

void TdxZoomCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxZoomCommandBase::UpdateUIStateCore(AState);
  if (auto* value = ValueBasedState<float>(AState))
    value->SetValue(ZoomFactor());
}

void TdxZoomCommand::ForceExecute(IdxCommandUIState* AState) {
  if (auto* value = ValueBasedState<float>(AState))
    FZoomFactor = value->Value();
  // Must come after the value is stored, because CalculateNewZoomFactor answers from the field. A
  // state that carries no float leaves the field as it was.
  TdxZoomCommandBase::ForceExecute(AState);
}

std::unique_ptr<IdxCommandUIState> TdxZoomPercentCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<float>>(ZoomFactor() * 100);
}

void TdxZoomPercentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxZoomCommandBase::UpdateUIStateCore(AState);
  if (auto* value = ValueBasedState<float>(AState))
    value->SetValue(ZoomFactor() * 100);
}

void TdxZoomPercentCommand::ForceExecute(IdxCommandUIState* AState) {
  if (auto* value = ValueBasedState<float>(AState))
    FZoomPercent = value->Value();
  TdxZoomCommandBase::ForceExecute(AState);
}

float TdxZoomPercentCommand::CalculateNewZoomFactor(float) {
  // The percentage alone decides the result: 150 gives 1.5, whatever the view's factor was.
  return static_cast<float>(static_cast<double>(FZoomPercent) * 0.01);
}

} // namespace zendrel
