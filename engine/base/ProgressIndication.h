// Progress of long operations (loading, saving, mail merge). The engine never
// draws anything: it reports to a progress indication service that a host may
// register, and filters the reports so that only operations that turn out to
// be slow show an indicator.
#pragma once

#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxServiceProvider;

class IdxProgressIndicationService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{D76289E0-003D-4949-94BD-10E8D3A5FC5C}");

  virtual void Begin(const String& ADisplayName, int32_t AMinProgress, int32_t AMaxProgress,
                     int32_t ACurrentProgress) = 0;
  virtual void End() = 0;
  virtual void SetProgress(int32_t ACurrentProgress) = 0;
};

class IdxRichEditProgressIndicationService : public virtual IdxProgressIndicationService {
public:
  static constexpr Guid IID = Guid::Parse("{331F9078-81CE-4E4A-B9CF-BA76E0C7AC47}");

  virtual void SuspendProgressIndication() = 0;
  virtual void ResumeProgressIndication() = 0;
};

// Forwards to the host's progress indication service unless suspended, so
// that nested operations can keep their progress to themselves.
class TdxRichEditProgressIndicationService : public InterfacedObject,
                                             public IdxRichEditProgressIndicationService {
public:
  // The provider (the document model) is not owned.
  explicit TdxRichEditProgressIndicationService(IdxServiceProvider* AProvider);

  void Begin(const String& ADisplayName, int32_t AMinProgress, int32_t AMaxProgress,
             int32_t ACurrentProgress) override;
  void End() override;
  void SetProgress(int32_t ACurrentProgress) override;
  // Suspensions nest; an unmatched resume leaves the service suspended.
  void SuspendProgressIndication() override;
  void ResumeProgressIndication() override;

  virtual bool IsSuspended() const;

private:
  IntfPtr<IdxProgressIndicationService> GetService() const;

  IdxServiceProvider* FProvider;
  int32_t FSuspendCount = 0;
};

enum class TdxProgressIndicationState : uint8_t { Unknown, Allowed, Forbidden };

// Scales an operation's progress to percent and shows an indicator only when,
// half a second after Begin, the work is not yet past FProgressLimit percent.
class TdxProgressIndication : public InterfacedObject, public IdxProgressIndicationService {
public:
  // The provider (the document model) is not owned.
  explicit TdxProgressIndication(IdxServiceProvider* AProvider);

  void Begin(const String& ADisplayName, int32_t AMinProgress, int32_t AMaxProgress,
             int32_t ACurrentProgress) override;
  void SetProgress(int32_t ACurrentProgress) override;
  // Reaches the host service whether or not an indicator was shown.
  void End() override;

protected:
  virtual void ShowIndicator();
  virtual void UpdateIndicator();
  virtual IntfPtr<IdxProgressIndicationService> GetProgressIndicationService();
  // Percent of the range covered, truncated toward zero.
  virtual int32_t CalculateNormalizedProgress(int32_t AValue) const;

private:
  int32_t FProgressLimit = 30;
  IdxServiceProvider* FProvider;
  TDateTime FIndicationTime = 0;
  String FDisplayName;
  int32_t FMinProgress = 0;
  // 64 bits: the span of two 32-bit bounds does not always fit in 32.
  int64_t FProgressRange = 1;
  int32_t FNormalizedProgress = 0;
  TdxProgressIndicationState FIndicationState = TdxProgressIndicationState::Unknown;
};

} // namespace zendrel
