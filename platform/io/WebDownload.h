// Downloads over the internet: HTTP, HTTPS and FTP only, also at every
// redirect, within a time limit and a size cap, cancelled on request.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/CancelStatus.h"
#include "platform/core/Types.h"

namespace zendrel {

struct WebDownloadRequest {
  String Url;
  String UserAgent;
  // For the whole transfer, connecting included; must be above 0.
  int32_t TimeoutMs = 30000;
  // A larger answer fails the download.
  int64_t MaxBytes = 0;
  // Asked while the transfer runs.
  CancelStatus Cancel;
};

enum class WebDownloadStatus { Success, Failed, TooLarge, TimedOut, Cancelled };

// The body of the answer in AData on Success (an HTTP error status fails).
WebDownloadStatus DownloadUrl(const WebDownloadRequest& ARequest, std::vector<uint8_t>& AData);

} // namespace zendrel
