#include "engine/base/ProgressIndication.h"

#include <algorithm>
#include <limits>

#include "engine/base/ServiceManager.h"

namespace zendrel {

namespace {

// How long an operation runs before it may show an indicator, and the least
// time between two updates of a shown indicator (in days).
constexpr TDateTime IndicationDelay = 5.787037037037037e-6; // 0.5 s
constexpr TDateTime UpdateInterval = 5.787037037037037e-7;  // 0.05 s

IntfPtr<IdxProgressIndicationService> HostService(IdxServiceProvider* AProvider) {
  if (!AProvider)
    return nullptr;
  return AProvider->GetService<IdxProgressIndicationService>();
}

} // namespace

// TdxRichEditProgressIndicationService

TdxRichEditProgressIndicationService::TdxRichEditProgressIndicationService(
    IdxServiceProvider* AProvider)
    : FProvider(AProvider) {}

IntfPtr<IdxProgressIndicationService> TdxRichEditProgressIndicationService::GetService() const {
  return HostService(FProvider);
}

void TdxRichEditProgressIndicationService::Begin(const String& ADisplayName, int32_t AMinProgress,
                                                 int32_t AMaxProgress, int32_t ACurrentProgress) {
  if (IsSuspended())
    return;
  if (auto service = GetService())
    service->Begin(ADisplayName, AMinProgress, AMaxProgress, ACurrentProgress);
}

void TdxRichEditProgressIndicationService::End() {
  if (IsSuspended())
    return;
  if (auto service = GetService())
    service->End();
}

void TdxRichEditProgressIndicationService::SetProgress(int32_t ACurrentProgress) {
  if (IsSuspended())
    return;
  if (auto service = GetService())
    service->SetProgress(ACurrentProgress);
}

// The count wraps like any 32-bit counter instead of overflowing.
void TdxRichEditProgressIndicationService::SuspendProgressIndication() {
  FSuspendCount = WrapAdd(FSuspendCount, 1);
}

void TdxRichEditProgressIndicationService::ResumeProgressIndication() {
  FSuspendCount = WrapSub(FSuspendCount, 1);
}

bool TdxRichEditProgressIndicationService::IsSuspended() const {
  return FSuspendCount != 0;
}

// TdxProgressIndication

TdxProgressIndication::TdxProgressIndication(IdxServiceProvider* AProvider)
    : FProvider(AProvider) {}

int32_t TdxProgressIndication::CalculateNormalizedProgress(int32_t AValue) const {
  int64_t percent = (int64_t(AValue) * 100 - int64_t(FMinProgress) * 100) / FProgressRange;
  // A value far outside the range saturates instead of wrapping to the other sign.
  percent = std::clamp<int64_t>(percent, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(percent);
}

void TdxProgressIndication::Begin(const String& ADisplayName, int32_t AMinProgress,
                                  int32_t AMaxProgress, int32_t ACurrentProgress) {
  FDisplayName = ADisplayName;
  FMinProgress = AMinProgress;
  FProgressRange = std::max<int64_t>(1, int64_t(AMaxProgress) - AMinProgress);
  FNormalizedProgress = CalculateNormalizedProgress(ACurrentProgress);
  FIndicationTime = Now();
  FIndicationState = TdxProgressIndicationState::Unknown;
}

void TdxProgressIndication::SetProgress(int32_t ACurrentProgress) {
  const int32_t progress = CalculateNormalizedProgress(ACurrentProgress);
  if (FIndicationState == TdxProgressIndicationState::Unknown &&
      Now() - FIndicationTime >= IndicationDelay) {
    if (progress > FProgressLimit)
      // The job will be done soon: an indicator would only flash.
      FIndicationState = TdxProgressIndicationState::Forbidden;
    else {
      FIndicationState = TdxProgressIndicationState::Allowed;
      FNormalizedProgress = progress;
      ShowIndicator();
      UpdateIndicator();
      FIndicationTime = Now();
    }
  }
  if (progress == FNormalizedProgress)
    return;
  FNormalizedProgress = progress;
  // Reaching 100 % always updates a shown indicator; without one (a short
  // or nearly finished job) the host hears nothing but End.
  if (FIndicationState == TdxProgressIndicationState::Allowed &&
      (Now() - FIndicationTime >= UpdateInterval || progress == 100)) {
    UpdateIndicator();
    FIndicationTime = Now();
  }
}

void TdxProgressIndication::End() {
  if (auto service = GetProgressIndicationService())
    service->End();
}

void TdxProgressIndication::ShowIndicator() {
  if (auto service = GetProgressIndicationService())
    service->Begin(FDisplayName, 0, 100, FNormalizedProgress);
}

void TdxProgressIndication::UpdateIndicator() {
  if (auto service = GetProgressIndicationService())
    service->SetProgress(FNormalizedProgress);
}

IntfPtr<IdxProgressIndicationService> TdxProgressIndication::GetProgressIndicationService() {
  return HostService(FProvider);
}

} // namespace zendrel
