/*
 * Checks the decision whether a running operation is slow enough to show progress, and the service
 * that forwards progress calls unless suspended. Both look up the host's service through a service
 * provider, and a recording host logs what reaches it. Time comes from a fake clock that the tests
 * move by hand, so the timing rules run without waiting. Begin comes before SetProgress, since it
 * sets the range and starts the timing.
 */
#include "engine/base/ProgressIndication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ServiceManager.h"
#include "platform/core/DateTime.h"

namespace zendrel {
namespace {

// The host's service: records every call it receives.
class RecordingService : public NonCountedObject, public IdxProgressIndicationService {
public:
  void Begin(const String& ADisplayName, int32_t AMin, int32_t AMax, int32_t ACurrent) override {
    // Narrows each UTF-16 unit to one char, which keeps ASCII names intact and would garble
    // others.
    Calls.push_back("Begin " + std::string(ADisplayName.begin(), ADisplayName.end()) + " " +
                    std::to_string(AMin) + " " + std::to_string(AMax) + " " +
                    std::to_string(ACurrent));
  }
  void End() override { Calls.push_back("End"); }
  void SetProgress(int32_t ACurrent) override {
    Calls.push_back("SetProgress " + std::to_string(ACurrent));
  }

  std::vector<std::string> Calls;
};

using Calls = std::vector<std::string>;

// Read by a plain function, so it lives outside the fixture; SetUp gives each fixture test the
// same start.
TDateTime GClock = 0;
TDateTime TestNow() {
  return GClock;
}

class ProgressIndicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    GClock = 45000.0;
    SetNowFunction(&TestNow);
    Services.AddService(IdxProgressIndicationService::IID, &Host);
  }
  // Takes the fake clock away, or later tests would run on a time that stands still.
  void TearDown() override { SetNowFunction(nullptr); }

  // A TDateTime counts days, so seconds are scaled before they are added.
  static void Advance(double ASeconds) { GClock += ASeconds * OneSecond; }

  // Declared first and so destroyed last: the service manager and the indicator refer to it.
  RecordingService Host;
  TdxServiceManager Services;
  IntfPtr<TdxProgressIndication> Progress{new TdxProgressIndication(&Services)};
};

TEST_F(ProgressIndicationTest, ShortOperationShowsNothingButEndReachesTheHost) {
  Progress->Begin(u"Loading...", 0, 1000, 0);
  // The checks fall at 0.2 s and 0.4 s, both before the time of decision, which these tests place
  // after 0.4 s and no later than 0.6 s.
  Advance(0.2);
  Progress->SetProgress(100);
  Advance(0.2);
  Progress->SetProgress(900);
  Progress->SetProgress(1000); // 100 % without a shown indicator stays silent
  Progress->End();
  EXPECT_EQ(Host.Calls, Calls{"End"});
}

TEST_F(ProgressIndicationTest, OperationPastTheLimitAtTheFirstCheckShowsNothing) {
  Progress->Begin(u"Saving...", 0, 100, 0);
  Advance(0.6);
  // At the first check past the time limit 31 % is far enough along to show nothing, and that
  // decision holds: 50 and 60 stay silent however long they take. The second run below shows that
  // 30 % still opens the indicator.
  Progress->SetProgress(31);
  Advance(1.0);
  Progress->SetProgress(50);
  Advance(1.0);
  Progress->SetProgress(60);
  Progress->End();
  EXPECT_EQ(Host.Calls, Calls{"End"});

  // A new Begin decides afresh.
  Host.Calls.clear();
  Progress->Begin(u"Saving...", 0, 100, 0);
  Advance(0.6);
  Progress->SetProgress(30);
  EXPECT_EQ(Host.Calls, (Calls{"Begin Saving... 0 100 30", "SetProgress 30"}));
}

TEST_F(ProgressIndicationTest, SlowOperationShowsAndThrottlesUpdates) {
  // The range spans 200, so 120 is 20 of 200, or 10 %. The host is given 0 to 100 and the percent,
  // not the caller's own numbers.
  Progress->Begin(u"Loading...", 100, 300, 100);
  Advance(0.4);
  Progress->SetProgress(110); // 5 %, too early to decide
  EXPECT_TRUE(Host.Calls.empty());

  Advance(0.2);
  Progress->SetProgress(120); // 10 %
  EXPECT_EQ(Host.Calls, (Calls{"Begin Loading... 0 100 10", "SetProgress 10"}));

  Host.Calls.clear();
  Advance(0.01);
  Progress->SetProgress(140); // 20 %, within 0.05 s of the last update
  Advance(0.06);
  // 41 of 200 truncates to 20 %, which the throttled call before it already noted, so 20 never
  // reaches the host. This call must not restart the interval either, or 160 at the same instant
  // would be held back.
  Progress->SetProgress(141); // same percent: nothing to report
  Progress->SetProgress(160); // 30 %
  Advance(0.001);
  Progress->SetProgress(300); // 100 % is always shown
  Progress->End();
  EXPECT_EQ(Host.Calls, (Calls{"SetProgress 30", "SetProgress 100", "End"}));
}

TEST_F(ProgressIndicationTest, WithoutHostServiceNothingFails) {
  Services.RemoveService(IdxProgressIndicationService::IID);
  // Covers a provider that lacks the service and no provider at all. 1 of 10 after 0.6 s is the
  // point where an indicator would open, so the lookup result really matters.
  for (IdxServiceProvider* provider :
       {static_cast<IdxServiceProvider*>(&Services), static_cast<IdxServiceProvider*>(nullptr)}) {
    IntfPtr<TdxProgressIndication> progress(new TdxProgressIndication(provider));
    progress->Begin(u"Loading...", 0, 10, 0);
    Advance(0.6);
    progress->SetProgress(1);
    Advance(0.6);
    progress->SetProgress(10);
    progress->End();
  }
  EXPECT_TRUE(Host.Calls.empty());
}

// Exposes the percent calculation.
class Normalizer : public TdxProgressIndication {
public:
  Normalizer() : TdxProgressIndication(nullptr) {}
  using TdxProgressIndication::CalculateNormalizedProgress;
};

// The expected percent is (Current - Min) * 100 / (Max - Min), with a span below 1 taken as 1. For
// 0..3 at 1 that is 100 / 3, truncated to 33; for 5..2 at 6 it is 1 * 100 / 1, so 100.
TEST(ProgressNormalizationTest, ScalesToPercentOverARangeOfAtLeastOne) {
  struct Case {
    int32_t Min, Max, Current, Percent;
  } cases[] = {
      {0, 0, 1, 100}, // empty range counts as 1
      {5, 2, 6, 100}, // reversed range too
      {0, 200, 50, 25},
      {-100, 100, 0, 50},
      {0, 3, 1, 33},                  // truncated
      {0, 3, -1, -33},                // toward zero
      {0, 1000000000, 999999999, 99}, // 64-bit products
      {MinInt, MaxInt, 0, 50},        // span wider than 32 bits
      {0, 1, MaxInt, MaxInt},         // far past the range: saturates, no wrap
      {0, 1, MinInt, MinInt},
  };
  for (const Case& c : cases) {
    IntfPtr<Normalizer> n(new Normalizer);
    // The calculation uses the range stored by Begin, so this has to come first.
    n->Begin(u"", c.Min, c.Max, c.Current);
    EXPECT_EQ(n->CalculateNormalizedProgress(c.Current), c.Percent)
        << c.Min << ".." << c.Max << " at " << c.Current;
  }
}

class RichEditProgressServiceTest : public ::testing::Test {
protected:
  void SetUp() override { Services.AddService(IdxProgressIndicationService::IID, &Host); }

  void Report() {
    Service->Begin(u"Loading...", 0, 10, 1);
    Service->SetProgress(5);
    Service->End();
  }

  RecordingService Host;
  TdxServiceManager Services;
  IntfPtr<TdxRichEditProgressIndicationService> Service{
      new TdxRichEditProgressIndicationService(&Services)};
};

TEST_F(RichEditProgressServiceTest, ForwardsUnlessSuspended) {
  // Unlike the indicator above, this service passes range and position on as given: 5 of 10
  // arrives as 5, not as 50.
  const Calls forwarded{"Begin Loading... 0 10 1", "SetProgress 5", "End"};
  Report();
  EXPECT_EQ(Host.Calls, forwarded);

  Host.Calls.clear();
  // Suspensions nest: after two of them, one resume still leaves the service silent, and the
  // second lets calls through again.
  Service->SuspendProgressIndication();
  Service->SuspendProgressIndication();
  Report();
  Service->ResumeProgressIndication();
  Report();
  EXPECT_TRUE(Host.Calls.empty());
  Service->ResumeProgressIndication();
  Report();
  EXPECT_EQ(Host.Calls, forwarded);
}

TEST_F(RichEditProgressServiceTest, UnmatchedResumeLeavesItSuspended) {
  // An extra resume is not ignored but silences the service, so calls must be strictly paired.
  Service->ResumeProgressIndication();
  EXPECT_TRUE(Service->IsSuspended());
  Report();
  EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(RichEditProgressServiceTest, WithoutHostServiceNothingFails) {
  Services.RemoveService(IdxProgressIndicationService::IID);
  Report();
  IntfPtr<TdxRichEditProgressIndicationService> orphan(
      new TdxRichEditProgressIndicationService(nullptr));
  orphan->Begin(u"Saving...", 0, 1, 0);
  orphan->End();
  EXPECT_TRUE(Host.Calls.empty());
}

} // namespace
} // namespace zendrel
