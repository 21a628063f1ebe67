#include "platform/io/Deflate.h"

#include <gtest/gtest.h>

#include <string>

namespace zendrel {
namespace {

struct Collect : RawInflater::Sink {
  std::string Out;
  size_t Cap = SIZE_MAX;
  void Put(const uint8_t* AData, size_t ACount) override {
    if (Out.size() + ACount > Cap)
      throw EStreamError(u"cap");
    Out.append(reinterpret_cast<const char*>(AData), ACount);
  }
};

std::vector<uint8_t> Deflate(const std::string& AText, bool AZlib = false) {
  return RawDeflater::Compress(reinterpret_cast<const uint8_t*>(AText.data()), AText.size(), -1,
                               AZlib);
}

TEST(DeflateTest, RoundTripsInPiecesOfAnySize) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += std::to_string(i * 7919 % 1000) + " ";
  const std::vector<uint8_t> packed = Deflate(text);
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, packed.size()}) {
    RawInflater inflater;
    Collect sink;
    bool ended = false;
    for (size_t i = 0; i < packed.size(); i += piece)
      ended = inflater.Inflate(packed.data() + i, std::min(piece, packed.size() - i), sink);
    EXPECT_TRUE(ended) << piece;
    EXPECT_EQ(sink.Out, text) << piece;
  }
  // The same data in the zlib format is the raw data with a 2-byte header
  // and a 4-byte checksum.
  EXPECT_EQ(Deflate(text, true).size(), packed.size() + 6);
}

TEST(DeflateTest, DamagedDataAndTheCapStopInflation) {
  const std::vector<uint8_t> damaged = {0xFF, 0xFF, 0xFF, 0xFF};
  RawInflater inflater;
  Collect sink;
  EXPECT_THROW(inflater.Inflate(damaged.data(), damaged.size(), sink), EDeflateError);

  // A bomb: the sink's cap stops it after a piece or two of output.
  const std::vector<uint8_t> zeros = Deflate(std::string(50 << 20, '\0'));
  RawInflater bomb;
  Collect capped;
  capped.Cap = 100000;
  EXPECT_THROW(bomb.Inflate(zeros.data(), zeros.size(), capped), EStreamError);
  EXPECT_LE(capped.Out.size(), 100000u);
}

} // namespace
} // namespace zendrel
