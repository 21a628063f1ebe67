// The drawings of a .doc file. A drawing content of 1 000 to 10 000
// floating shapes, one in ten a picture, written, read back and every shape
// looked up by its identifier: the time per shape should stay flat. Pictures
// of 25 to 100 MB written as picture records (metafiles above 32 KB
// deflated) and read back through an image creator: the time per byte
// should stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocImageCreator.h"

namespace zendrel::bench {
namespace {

using TBytes = std::vector<uint8_t>;

using TBenchImageCreator = test::TestDocImageCreator;

// A model with AShapes floating objects in its main text, one in ten a
// picture of its own.
struct TDrawingDocument {
  // Declared before Pictures so that it is destroyed after it: the image references go before the
  // model that created them.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::vector<std::unique_ptr<TdxOfficeImageReference>> Pictures;
  // Plain pointers, not owned here, in order of creation: shape i is Anchors[i].
  std::vector<TdxFloatingObjectAnchorRun*> Anchors;

  explicit TDrawingDocument(int32_t AShapes) {
    TdxPieceTable* main = Model->MainPieceTable();
    main->InsertText(0, u"x", false);
    Model->BeginUpdate();
    for (int32_t i = 0; i < AShapes; ++i) {
      TdxFloatingObjectAnchorRun* anchor = main->InsertFloatingObjectAnchor(1);
      // Shapes 0, 10, 20 and so on are pictures. The benchmark's write loop repeats this test, so
      // the two must change together.
      if (i % 10 == 0) {
        // The index is the colour, so no two bitmaps have the same pixels; the largest, 9990,
        // stays clear of the opaque alpha byte.
        std::unique_ptr<Bitmap> bitmap = Bitmap::Create(4, 4, 0xFF000000u | uint32_t(i));
        MemoryStream stream(bitmap->Encode(ImageEncoding::Png));
        std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
        Pictures.push_back(Model->CreateImage(image));
        // The vector may move its unique_ptrs as it grows, but not the references they own, so
        // this pointer stays valid.
        anchor->SetContent(
            std::make_unique<TdxPictureFloatingObjectContent>(anchor, Pictures.back().get()));
      } else {
        anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(
            anchor, TdxTextBoxContentType::Create(Model.get())));
      }
      Anchors.push_back(anchor);
    }
    Model->EndUpdate();
  }
};

void BM_DocDrawingContentWriteReadLookUp(benchmark::State& AState) {
  const auto shapes = static_cast<int32_t>(AState.range(0));
  // Built before the loop and therefore not timed; filling the content, writing, reading and
  // looking up all are.
  TDrawingDocument document(shapes);
  TBenchImageCreator creator(*document.Model);
  TdxDocumentModelUnitConverter& converter = *document.Model->UnitConverter();
  for (auto _ : AState) {
    TdxOfficeArtContent content;
    content.SetPageBackColor(0xFFFFFFF0);
    // Pictures used so far in this round: at i = 20 it is 2, the image made for that shape.
    size_t picture = 0;
    for (int32_t i = 0; i < shapes; ++i) {
      if (i % 10 == 0)
        content.InsertPictureFloatingObject(*document.Pictures[picture++],
                                            TdxDocContentState::MainDocument, 1026 + i,
                                            *document.Anchors[i], converter);
      else
        content.InsertTextBoxFloatingObject(TdxDocContentState::MainDocument, 1026 + i, i,
                                            *document.Anchors[i], converter);
    }
    content.DrawingContainer()->FileDrawingBlock()->MainDocumentFloatingObjectsCount = shapes;
    content.MainDocumentDrawing()->DrawingObjectsContainer()->SetBackgroundShapeProperties();
    // The drawing structures and the picture data go to separate streams, and the reading side
    // needs both.
    MemoryStream table;
    MemoryStream pictures;
    BinaryWriter tableWriter(table);
    BinaryWriter pictureWriter(pictures);
    content.Write(tableWriter, pictureWriter);
    // Back to the first byte of each stream before the readers start.
    table.SetPosition(0);
    pictures.SetPosition(0);
    BinaryReader tableReader(table);
    BinaryReader pictureReader(pictures);
    // A new budget each round, so that no round depends on what earlier ones read.
    TdxDocAllocationBudget budget(ReaderLimits::DocInflatedBytes);
    auto read = TdxOfficeArtContent::FromStream(tableReader, 0, table.Size(),
                                                {&pictureReader, &creator, &budget});
    int64_t found = 0;
    const TdxBlipsWithProperties& index = read->MainDocumentBlips();
    // Two lookups per shape, 2000 for 1000 shapes; the sum exists so that the compiler cannot drop
    // them.
    for (int32_t i = 0; i < shapes; ++i)
      found += index.ShapeArtProperties.count(1026 + i) + index.Blips.count(1026 + i);
    benchmark::DoNotOptimize(found);
  }
  // Inverting the rate gives seconds per shape, which the console scales: 1000 shapes in 5 ms show
  // as 5u.
  AState.counters["us_per_shape"] = benchmark::Counter(
      double(shapes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DocDrawingContentWriteReadLookUp)
    ->Arg(1'000)
    ->Arg(2'500)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

// An enhanced metafile of ASize bytes: a header, line records to points
// that wander as a drawing's do (it deflates to under a fifth), and the
// end record.
TBytes Metafile(size_t ASize, uint32_t ASeed) {
  // The zero fill matters: fields not set below, such as the left and top bounds, count as zero.
  TBytes out(ASize, 0);
  // Stores the low byte first whatever the host's order: 0x464D4520 becomes 20 45 4D 46.
  auto put = [&](size_t AAt, uint32_t AValue) {
    for (int i = 0; i < 4; ++i)
      out[AAt + i] = static_cast<uint8_t>(AValue >> (8 * i));
  };
  constexpr size_t HeaderSize = 88;
  constexpr size_t LineSize = 16;
  constexpr size_t EndSize = 20;
  // ASize must be at least 108, or the unsigned subtraction wraps. 1 MiB gives 65529 lines.
  const size_t lines = (ASize - HeaderSize - EndSize) / LineSize;
  put(0, 1);
  put(4, HeaderSize);
  // Right and bottom bounds equal the clamp limit below, so no point falls outside. The frame is
  // in hundredths of a millimetre: 1000 pixels at 96 per inch are 264.58 mm, hence 26458.
  put(8 + 8, 999);
  put(8 + 12, 999);
  put(8 + 24, 26458);
  put(8 + 28, 26458);
  put(40, 0x464D4520);
  put(44, 0x10000);
  put(48, static_cast<uint32_t>(ASize));
  // The header and the end record count too: 65531 for 1 MiB.
  put(52, static_cast<uint32_t>(lines + 2));
  uint32_t seed = ASeed;
  int32_t x = 500;
  int32_t y = 500;
  for (size_t i = 0; i < lines; ++i) {
    // A fixed generator rather than a random one: the same seed gives the same bytes in every run.
    seed = seed * 1103515245u + 12345u;
    // Each coordinate moves by -3 to 3. The cast comes before the subtraction, which would wrap if
    // unsigned. With seed 1 the first line goes from (500, 500) to (500, 499).
    x = std::clamp<int32_t>(x + int32_t((seed >> 16) % 7) - 3, 0, 999);
    y = std::clamp<int32_t>(y + int32_t((seed >> 24) % 7) - 3, 0, 999);
    const size_t at = HeaderSize + i * LineSize;
    put(at, 54); // EMR_LINETO
    put(at + 4, LineSize);
    put(at + 8, static_cast<uint32_t>(x));
    put(at + 12, static_cast<uint32_t>(y));
  }
  const size_t end = ASize - EndSize;
  put(end, 14); // EMR_EOF
  // The end record gives its size twice, here and in its last field, as the format requires.
  put(end + 4, EndSize);
  put(end + 12, 16);
  put(end + 16, EndSize);
  return out;
}

void BM_DocPictureRecordsWriteRead(benchmark::State& AState) {
  const int64_t megabytes = AState.range(0);
  constexpr size_t PictureSize = size_t{1} << 20;
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TBenchImageCreator creator(*model);
  std::vector<std::unique_ptr<TdxOfficeImageReference>> images;
  for (int64_t i = 0; i < megabytes; ++i) {
    // A different seed for each picture, so no two have the same content.
    std::unique_ptr<TdxOfficeImage> native =
        std::make_unique<TdxOfficeEmfImage>(Metafile(PictureSize, uint32_t(i + 1)));
    images.push_back(model->CreateImage(native));
  }
  int64_t written = 0;
  for (auto _ : AState) {
    MemoryStream stream;
    BinaryWriter writer(stream);
    for (const auto& image : images)
      CreateBlipForWriting(*image)->Write(writer);
    // Taken before reading; every round writes the same images, so the last value holds for all.
    written = stream.Size();
    stream.SetPosition(0);
    BinaryReader reader(stream);
    TdxDocAllocationBudget budget(ReaderLimits::DocInflatedBytes);
    // Records and picture data share one stream here, so the same reader serves as both.
    ObjectList<TdxBlipBase> blips = ReadBlips(reader, stream.Size(), {&reader, &creator, &budget});
    benchmark::DoNotOptimize(blips.Count());
  }
  AState.counters["stored_MB"] = double(written) / (1 << 20);
  // Counts the metafiles' full size, not the stored one, and once per round although each is
  // written and read.
  AState.SetBytesProcessed(AState.iterations() * megabytes * int64_t(PictureSize));
}
BENCHMARK(BM_DocPictureRecordsWriteRead)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
