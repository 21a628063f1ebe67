// Raw deflate data (no zlib header or trailer), as zip archives store it.
// The deflater collects its output in memory; the inflater streams through a
// small buffer and hands every piece to a sink, so a caller can stop it at an
// output cap before a bomb fills memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

// Damaged deflate data, or the library refused to start.
ZENDREL_DECLARE_EXCEPTION(EDeflateError, EStreamError)

class RawDeflater {
public:
  // ALevel: 0 (stored) to 9, or -1 for the library's default. AZlibFormat
  // wraps the data in the zlib header and checksum trailer.
  explicit RawDeflater(int ALevel = -1, bool AZlibFormat = false);
  ~RawDeflater();
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  void Write(const uint8_t* AData, size_t ACount);
  // Ends the data; afterwards Write raises.
  void Finish();
  bool Finished() const { return FFinished; }
  const std::vector<uint8_t>& Output() const { return FOutput; }
  std::vector<uint8_t>& Output() { return FOutput; }

  // The whole of AData deflated in one call.
  static std::vector<uint8_t> Compress(const uint8_t* AData, size_t ACount, int ALevel = -1,
                                       bool AZlibFormat = false);

private:
  void Run(const uint8_t* AData, size_t ACount, int AFlush);

  struct State;
  std::unique_ptr<State> FState;
  std::vector<uint8_t> FOutput;
  bool FFinished = false;
};

class RawInflater {
public:
  // Receives each piece of output; may raise to stop the inflation.
  class Sink {
  public:
    virtual void Put(const uint8_t* AData, size_t ACount) = 0;

  protected:
    ~Sink() = default;
  };

  RawInflater();
  ~RawInflater();
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  // Inflates ACount more input bytes into ASink; returns true once the data
  // has ended (later input is not consumed). Damaged data raises EDeflateError.
  bool Inflate(const uint8_t* AInput, size_t ACount, Sink& ASink);
  bool Ended() const { return FEnded; }

private:
  struct State;
  std::unique_ptr<State> FState;
  std::vector<uint8_t> FBuffer;
  bool FEnded = false;
};

} // namespace zendrel
