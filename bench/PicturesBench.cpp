// Pictures are stored once per distinct content and shared by the runs that
// show them: 1,000 pictures under 100,000 picture runs. These benchmarks time
// the checksum that keys the image cache, interning a picture that is
// already cached, and inserting a run that shares a cached picture, and
// report the memory the pictures and the runs' share of them take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/SimpleParagraph.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Checksum.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel {
namespace {

using test::SimpleTestModel;

constexpr int32_t PictureCount = 1000;

// The i-th of PictureCount distinct small PNG pictures.
std::vector<uint8_t> PictureBytes(int32_t AIndex) {
  std::unique_ptr<Bitmap> bitmap = Bitmap::Create(
      16 + AIndex % 16, 16, 0xFF000000u | static_cast<uint32_t>(AIndex * 2654435761u));
  return bitmap->Encode(ImageEncoding::Png);
}

struct TSharedPictures {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  std::vector<std::unique_ptr<TdxOfficeImageReference>> Pictures;
  int64_t PictureBytesTotal = 0;

  TSharedPictures() {
    for (int32_t i = 0; i < PictureCount; ++i) {
      auto image = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, PictureBytes(i));
      PictureBytesTotal += static_cast<int64_t>(image->ImageBytes().size());
      Pictures.push_back(Model->CreateImage(image));
    }
  }
};

void BM_PictureChecksum(benchmark::State& AState) {
  std::vector<uint8_t> bytes(static_cast<size_t>(AState.range(0)));
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  for (auto _ : AState)
    benchmark::DoNotOptimize(Crc32(bytes.data(), bytes.size()));
  AState.SetBytesProcessed(AState.iterations() * AState.range(0));
}
BENCHMARK(BM_PictureChecksum)->Arg(64 << 10)->Arg(4 << 20);

// A reader meets a picture the document already holds: its checksum, the
// byte comparison with the cached one, and a new reference.
void BM_InternCachedPicture(benchmark::State& AState) {
  TSharedPictures shared;
  std::vector<std::vector<uint8_t>> incoming;
  for (int32_t i = 0; i < PictureCount; ++i)
    incoming.push_back(PictureBytes(i));
  int32_t next = 0;
  for (auto _ : AState) {
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, incoming[static_cast<size_t>(next++ % PictureCount)]);
    benchmark::DoNotOptimize(shared.Model->CreateImage(image));
  }
  AState.counters["cached_pictures"] = shared.Model->ImageCache()->Count();
}
BENCHMARK(BM_InternCachedPicture);

// 100,000 runs over 1,000 pictures, each run inserted with undo into one of
// 1,000 paragraphs: the time per run, and the memory of the pictures next to
// the runs' own share.
void BM_PictureRunsShareCachedPictures(benchmark::State& AState) {
  constexpr int32_t ParagraphCount = 1000;
  const int32_t runCount = static_cast<int32_t>(AState.range(0));
  for (auto _ : AState) {
    AState.PauseTiming();
    TSharedPictures shared;
    test::SimpleTestPieceTable* table = shared.Model->MainTable();
    for (int32_t i = 0; i < ParagraphCount; ++i)
      table->AddParagraph({u"a"});
    AState.ResumeTiming();
    for (int32_t i = 0; i < runCount; ++i) {
      const int32_t paragraph = 1 + i % ParagraphCount;
      const int32_t position = table->Paragraphs()->GetItem(paragraph)->LogPosition();
      table->InsertInlineImageCore(
          paragraph, position, shared.Pictures[static_cast<size_t>(i % PictureCount)].get(), false);
    }
    AState.PauseTiming();
    AState.counters["cached_pictures"] = shared.Model->ImageCache()->Count();
    AState.counters["picture_bytes"] = static_cast<double>(shared.PictureBytesTotal);
    AState.counters["bytes_per_run"] =
        static_cast<double>(sizeof(TdxInlinePictureRun) + sizeof(TdxPictureFloatingObjectContent) +
                            sizeof(TdxOfficeImageReference) + sizeof(TdxInlinePictureProperties));
    AState.ResumeTiming();
  }
  AState.SetItemsProcessed(AState.iterations() * runCount);
}
BENCHMARK(BM_PictureRunsShareCachedPictures)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
