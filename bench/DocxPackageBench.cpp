// The whole .docx save and its encryption: the generated document with
// tables, a picture on every tenth page and a header, saved as a package
// at 200, 400 and 800 pages (goal: 200 pages well under 1 s, time linear,
// the peak beyond the model growing with the compressed package only;
// compare with BM_RtfWritePages for the ratio to RTF); AES over a 20 MB
// package (goal: 500 MB/s or more), the 50 000-round spin hash (10 to
// 30 ms), 100 000 Agile SHA-512 rounds (under 150 ms), and a 100 MB
// compound file written and read (linear).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/formatting/PasswordHashCodeCalculator.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "formats/compound/OLEDocument.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "formats/docx/OpenXmlExporter.h"
#include "platform/core/Construct.h"
#include "platform/core/Hash.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Cipher.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::bench {
namespace {

// Fills a generated model with tables, pictures and a header before any timing starts. One picture
// reference serves all insertions in the body and in the header.
std::unique_ptr<TdxDocumentModel> PackageDocument(int32_t APages) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  test::GenerateDocument(*model, APages, 17);
  test::AddGeneratedTables(*model, 17);
  MemoryStream stream(test::EncodedPicture(ImageEncoding::Png, 64, 64));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  std::unique_ptr<TdxOfficeImageReference> picture = model->CreateImage(image);
  TdxPieceTable* main = model->MainPieceTable();
  const int32_t paragraphs = main->Paragraphs()->Count();
  // Goes from the last paragraph to the first, so an insertion shifts only text that has already
  // been handled. An inline picture adds no paragraph, so the count taken before the loop still
  // holds. With 1,000 paragraphs the pictures go to 999, 699, 399 and 99.
  for (int32_t i = paragraphs - 1; i >= 0; i -= 300)
    main->InsertInlinePicture(main->Paragraphs()->GetItem(i)->LogPosition(), picture.get(), 100,
                              100, false);
  TdxSection* section = model->Sections()->GetItem(0);
  // The odd-page header has to be added before its piece table can be asked for.
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  header->InsertText(0, u"Generated pages", false);
  // Inserted at position 0 after the text, so the picture stands in front of "Generated pages".
  header->InsertInlinePicture(0, picture.get(), 50, 50, false);
  return model;
}

void BM_DocxPackageWritePages(benchmark::State& AState) {
  // Built once and exported again in each iteration; only the save is measured.
  std::unique_ptr<TdxDocumentModel> model = PackageDocument(int32_t(AState.range(0)));
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  int64_t written = 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    // The model is already live here, so subtracting this value leaves just what the save adds,
    // the output stream included.
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    MemoryStream stream;
    {
      TdxOpenXmlExporter exporter(model.get(), options.get());
      exporter.Export(stream);
    }
    written = stream.Size();
    // The largest value over all iterations. Divided by the package size, a 25 MB peak for a 10 MB
    // package gives 2.5; the division uses at least 1 byte, so an empty output cannot divide by
    // zero.
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.counters["package_MB"] = static_cast<double>(written) / (1 << 20);
  // The package itself is in the peak: a memory stream holds it.
  AState.counters["peak_per_package_byte"] =
      static_cast<double>(peak) / static_cast<double>(std::max<int64_t>(written, 1));
}
BENCHMARK(BM_DocxPackageWritePages)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_AesEcb20MB(benchmark::State& AState) {
  // 20,971,520 bytes, a whole number of 16-byte blocks, so no padding is needed.
  std::vector<uint8_t> data(20 << 20, 0x5A);
  const std::vector<uint8_t> key(16, 0x11);
  for (auto _ : AState) {
    // Made anew in each iteration, so setting up the key is measured with the data. ECB takes no
    // initialisation vector, hence the empty argument.
    BlockCipher cipher(key, CipherMode::ECB, {}, true);
    // Works in place: each iteration transforms the result of the one before, which spares a
    // second 20 MB buffer.
    cipher.Transform(data.data(), data.size(), data.data());
    benchmark::DoNotOptimize(data.data());
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_AesEcb20MB)->Unit(benchmark::kMillisecond);

void BM_EncryptPackage20MB(benchmark::State& AState) {
  std::vector<uint8_t> package(20 << 20);
  for (size_t i = 0; i < package.size(); ++i)
    package[i] = static_cast<uint8_t>(i * 31);
  // Created once, so its construction is outside the measured time and only EncryptData repeats.
  TdxOLECryptoContainerEncryptorStandard encryptor(u"password");
  for (auto _ : AState) {
    // The package is in memory before the save encrypts it: its copy is no
    // part of the encryption.
    AState.PauseTiming();
    auto source = std::make_unique<MemoryStream>(package);
    AState.ResumeTiming();
    MemoryStream target;
    encryptor.EncryptData(*source, target);
    benchmark::DoNotOptimize(target.Data().data());
    AState.PauseTiming();
    // Released while the clock is stopped, so freeing the input copy is not measured either.
    source.reset();
    AState.ResumeTiming();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * int64_t(package.size()));
}
BENCHMARK(BM_EncryptPackage20MB)->Unit(benchmark::kMillisecond);

void SpinHash(benchmark::State& AState, HashKind AKind, int32_t ASpins) {
  const std::vector<uint8_t> salt(16, 0x42);
  // The letters "pw" as UTF-16 little-endian, two bytes each.
  const std::vector<uint8_t> password = {'p', 0, 'w', 0};
  // One digest object serves all iterations and all rounds, so creating it is not part of the
  // result.
  std::unique_ptr<HashAlgorithm> digest = CreateHashAlgorithm(AKind);
  for (auto _ : AState)
    benchmark::DoNotOptimize(TdxPasswordHashCodeCalculator::CalculatePasswordHash(
        password, salt, ASpins, *digest, true));
}
void BM_StandardSpinHash(benchmark::State& AState) {
  SpinHash(AState, HashKind::SHA1, 50000);
}
BENCHMARK(BM_StandardSpinHash)->Unit(benchmark::kMillisecond);
void BM_AgileSha512Spins(benchmark::State& AState) {
  SpinHash(AState, HashKind::SHA512, 100000);
}
BENCHMARK(BM_AgileSha512Spins)->Unit(benchmark::kMillisecond);

void BM_CompoundWriteRead(benchmark::State& AState) {
  const std::vector<uint8_t> data(size_t(AState.range(0)) << 20, 0x33);
  for (auto _ : AState) {
    // The writer's scope ends before the reader opens the same stream, so the two documents do not
    // overlap on it.
    MemoryStream file;
    {
      TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
      TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
          u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
      document.CreateStream(root, u"Data")->WriteBuffer(data.data(), int64_t(data.size()));
      // Commit comes after the data is written and before the document goes out of scope; the
      // reader below depends on the finished file.
      document.Commit();
    }
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
    Stream* stream = document.StreamByName(u"Data");
    std::vector<uint8_t> buffer(1 << 16);
    stream->SetPosition(0);
    // Reads in pieces of 64 KB until nothing more comes: 1,600 full pieces for 100 MB.
    while (stream->Read(buffer.data(), int64_t(buffer.size())) > 0) {
    }
  }
  // The data counts once although it is written and read, so the rate describes both passes
  // together.
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_CompoundWriteRead)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
