/*
 * Wraps zlib's deflate and inflate streams in two classes that keep the z_stream behind a private
 * State. Compressed bytes gather in FOutput as Write and Finish go through Run, which drives
 * deflate. Inflation works the other way: Inflate takes input piece by piece, decodes into the
 * fixed FBuffer and passes what each call produced to the sink. Both classes turn zlib failures
 * into EDeflateError.
 */
#include "platform/io/Deflate.h"

#include <zlib.h>

#include <algorithm>

namespace zendrel {

namespace {

// zlib counts in uInt: larger blocks go in slices.
constexpr size_t MaxSlice = 1u << 30;
constexpr size_t InflateBufferSize = 32768;

} // namespace

struct RawDeflater::State {
  z_stream Stream{};
};

RawDeflater::RawDeflater(int ALevel, bool AZlibFormat) : FState(std::make_unique<State>()) {
  // Negative window bits tell zlib to leave out its header and trailer; 15 and -15 both mean a 32
  // KB window.
  if (deflateInit2(&FState->Stream, ALevel, Z_DEFLATED, AZlibFormat ? 15 : -15, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    FState.reset();
    throw EDeflateError(u"The deflate stream could not be started.");
  }
}

RawDeflater::~RawDeflater() {
  if (FState)
    deflateEnd(&FState->Stream);
}

void RawDeflater::Run(const uint8_t* AData, size_t ACount, int AFlush) {
  z_stream& s = FState->Stream;
  // Runs at least once, even without input, because Finish passes a count of 0 and still needs its
  // Z_FINISH call.
  do {
    const size_t slice = std::min(ACount, MaxSlice);
    s.next_in = const_cast<Bytef*>(AData);
    s.avail_in = static_cast<uInt>(slice);
    // Only the last slice carries the caller's flush; Z_FINISH on an earlier one would end the
    // data too soon.
    const int flush = slice == ACount ? AFlush : Z_NO_FLUSH;
    int result;
    // A full output buffer may mean that more bytes are pending, so deflate is called again;
    // Z_FINISH repeats until Z_STREAM_END.
    do {
      const size_t room = std::max<size_t>(deflateBound(&s, s.avail_in), 4096);
      const size_t old = FOutput.size();
      FOutput.resize(old + room);
      s.next_out = FOutput.data() + old;
      s.avail_out = static_cast<uInt>(room);
      result = deflate(&s, flush);
      FOutput.resize(old + room - s.avail_out);
      // Z_BUF_ERROR passes, since it only means that a repeated call found nothing to do.
      if (result == Z_STREAM_ERROR)
        throw EDeflateError(u"The deflate stream failed.");
    } while (s.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    AData += slice;
    ACount -= slice;
  } while (ACount > 0);
}

void RawDeflater::Write(const uint8_t* AData, size_t ACount) {
  if (FFinished)
    throw EDeflateError(u"The deflate stream has ended.");
  if (ACount > 0)
    Run(AData, ACount, Z_NO_FLUSH);
}

void RawDeflater::Finish() {
  if (FFinished)
    return;
  Run(nullptr, 0, Z_FINISH);
  FFinished = true;
}

std::vector<uint8_t> RawDeflater::Compress(const uint8_t* AData, size_t ACount, int ALevel,
                                           bool AZlibFormat) {
  RawDeflater deflater(ALevel, AZlibFormat);
  deflater.FOutput.reserve(
      deflateBound(&deflater.FState->Stream, static_cast<uLong>(std::min(ACount, MaxSlice))));
  deflater.Write(AData, ACount);
  deflater.Finish();
  return std::move(deflater.FOutput);
}

struct RawInflater::State {
  z_stream Stream{};
};

RawInflater::RawInflater() : FState(std::make_unique<State>()), FBuffer(InflateBufferSize) {
  if (inflateInit2(&FState->Stream, -15) != Z_OK) {
    FState.reset();
    throw EDeflateError(u"The inflate stream could not be started.");
  }
}

RawInflater::~RawInflater() {
  if (FState)
    inflateEnd(&FState->Stream);
}

bool RawInflater::Inflate(const uint8_t* AInput, size_t ACount, Sink& ASink) {
  z_stream& s = FState->Stream;
  while (!FEnded) {
    const size_t slice = std::min(ACount, MaxSlice);
    s.next_in = const_cast<Bytef*>(AInput);
    s.avail_in = static_cast<uInt>(slice);
    for (;;) {
      s.next_out = FBuffer.data();
      s.avail_out = static_cast<uInt>(FBuffer.size());
      const int result = inflate(&s, Z_NO_FLUSH);
      const size_t produced = FBuffer.size() - s.avail_out;
      if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
          result == Z_STREAM_ERROR)
        throw EDeflateError(u"The deflate data is damaged.");
      // Output goes out before the end check, as the call that returns Z_STREAM_END can also
      // produce bytes.
      if (produced > 0)
        ASink.Put(FBuffer.data(), produced);
      if (result == Z_STREAM_END) {
        FEnded = true;
        break;
      }
      // Z_BUF_ERROR: no progress possible without more input.
      if (s.avail_out != 0 && (s.avail_in == 0 || result == Z_BUF_ERROR))
        break;
    }
    const size_t used = slice - s.avail_in;
    AInput += used;
    ACount -= used;
    if (ACount == 0 || used < slice)
      break;
  }
  return FEnded;
}

} // namespace zendrel
