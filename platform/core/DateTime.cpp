#include "platform/core/DateTime.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace zendrel {

namespace {

std::atomic<NowFunction> GNowFunction{nullptr};

TDateTime SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, so that the value is local time.
  double offset = static_cast<double>(local.tm_gmtoff);
  double unixSeconds = duration<double>(now.time_since_epoch()).count() + offset;
  constexpr double UnixEpochInDays = 25569.0; // 1970-01-01 as a date-time
  return UnixEpochInDays + unixSeconds / 86400.0;
}

} // namespace

TDateTime Now() {
  NowFunction f = GNowFunction.load();
  return f ? f() : SystemNow();
}

void SetNowFunction(NowFunction AFunction) {
  GNowFunction.store(AFunction);
}

} // namespace zendrel
