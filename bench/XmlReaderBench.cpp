// Reading a generated document.xml-like part (paragraphs of runs with
// property elements, namespaced attributes and preserved text) of 8, 16 and
// 32 MB, walked the way the package destinations walk it: every element's
// local name and namespace, the val attribute of property elements, every
// text's value. The rate should stay flat as the size grows (linear cost)
// and reach 200 MB/s of input; UTF-16 input is read as well. Qt's stream
// reader walks the same bytes as the baseline. The peak of live memory
// during a read shows the buffers stay near the longest token; one text
// node of 25 and 100 MB is read with and without asking for its value.
#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "bench/AllocationCounter.h"
#include "formats/xml/XmlNameTable.h"
#include "formats/xml/XmlTextReaderImpl.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::bench {
namespace {

// The string is put into the generated XML and also looked up by both walks, so the namespace they
// compare always matches the one declared on the root.
const char* const WNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Adds whole paragraphs until the text has reached ABytes, then closes the open elements, so the
// result ends slightly above the size asked for. The fixed seed gives the same bytes for the same
// size in every run.
std::string MakeDocument(int64_t ABytes) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                    "<w:document xmlns:w=\"" +
                    std::string(WNamespace) + "\"><w:body>";
  // The last two words hold two-byte UTF-8 sequences, so decoding has more than ASCII to handle.
  const char* const words[] = {"Lorem ",       "ipsum ",       "dolor ",      "sit ",
                               "amet, ",       "consectetur ", "adipiscing ", "elit. ",
                               "Caf\xC3\xA9 ", "na\xC3\xAFve "};
  uint32_t seed = 1;
  while (static_cast<int64_t>(doc.size()) < ABytes) {
    doc += "<w:p w:rsidR=\"00A12B34\" w:rsidRDefault=\"00C56D78\"><w:pPr><w:pStyle "
           "w:val=\"Normal\"/><w:spacing w:after=\"120\" w:line=\"276\"/></w:pPr>";
    for (int run = 0; run < 4; ++run) {
      doc += "<w:r><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>";
      // Runs 1 and 3 are bold and italic; w:b has no val attribute, so the lookup in the walk also
      // has to cope with a miss.
      if (run % 2 == 1)
        doc += "<w:b/><w:i w:val=\"1\"/>";
      doc += "<w:sz w:val=\"24\"/><w:color w:val=\"1F3864\"/></w:rPr><w:t xml:space=\"preserve\">";
      for (int word = 0; word < 6; ++word) {
        // A linear congruential step that wraps modulo 2^32. The word is taken from the upper half
        // because the low bits of such a generator repeat after short periods. The first step
        // turns 1 into 1103527590, whose upper half is 16838, so word 8 comes first.
        seed = seed * 1103515245u + 12345u;
        doc += words[(seed >> 16) % 10];
      }
      doc += "</w:t></w:r>";
    }
    doc += "</w:p>\r\n";
  }
  doc += "</w:body></w:document>";
  return doc;
}

// Writes the byte order mark FF FE, then each 16-bit unit low byte first: U+00E9 becomes E9 00.
std::string ToUtf16(const std::string& AUtf8) {
  const String text = FromUtf8(AUtf8);
  std::string bytes = "\xFF\xFE";
  bytes.reserve(text.size() * 2 + 2);
  for (Char c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Builds each document once, on first request, with an empty string marking one not yet built.
// References into a std::map survive later insertions, so callers may keep theirs. AMegabytes is
// the size in UTF-8 before conversion: the UTF-16 document of 8 takes close to 16 MB.
const std::string& Document(int64_t AMegabytes, bool AUtf16) {
  static std::map<std::pair<int64_t, bool>, std::string> documents;
  std::string& doc = documents[{AMegabytes, AUtf16}];
  if (doc.empty())
    doc = AUtf16 ? ToUtf16(MakeDocument(AMegabytes << 20)) : MakeDocument(AMegabytes << 20);
  return doc;
}

// A stream over bytes the benchmark keeps, so reading copies only what the
// reader asks for.
class ViewStream : public Stream {
public:
  explicit ViewStream(const std::string& AData) : FData(AData) {}
  int64_t Read(void* ABuffer, int64_t ACount) override {
    // A request beyond the end is cut to the bytes left, so at the end the answer is 0.
    const int64_t count = std::min<int64_t>(ACount, static_cast<int64_t>(FData.size()) - FPosition);
    std::memcpy(ABuffer, FData.data() + FPosition, static_cast<size_t>(count));
    FPosition += count;
    return count;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override {
    FPosition = AOrigin == SeekOrigin::Begin     ? AOffset
                : AOrigin == SeekOrigin::Current ? FPosition + AOffset
                                                 : static_cast<int64_t>(FData.size()) + AOffset;
    return FPosition;
  }
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t) override {}

private:
  // Only a reference: the string must outlive the stream and stay unchanged while it is read.
  const std::string& FData;
  int64_t FPosition = 0;
};

TdxXmlReaderSettings PackageSettings() {
  TdxXmlReaderSettings settings;
  settings.SetIgnoreComments(true);
  settings.SetIgnoreWhitespace(true);
  return settings;
}

// What the destinations do with each node.
int64_t Walk(TdxXmlTextReaderImpl& AReader, const String& AW) {
  int64_t work = 0;
  while (AReader.Read()) {
    switch (AReader.NodeType()) {
    case TdxXmlNodeType::Element:
      // The namespace is compared by address, not by text. That works only with an AW taken from
      // this reader's own name table; an equal string held elsewhere would not count.
      work += AReader.LocalName().size() + (&AReader.NamespaceURI() == &AW ? 1 : 0);
      // Asked of every element, with or without the attribute, so the cost of misses is part of
      // the time.
      work += AReader.GetAttribute(u"val", AW).size();
      break;
    case TdxXmlNodeType::Text:
    case TdxXmlNodeType::SignificantWhitespace:
      work += AReader.Value().size();
      break;
    default:
      break;
    }
  }
  return work;
}

void BM_XmlReadDocument(benchmark::State& AState) {
  const std::string& doc = Document(AState.range(0), AState.range(1) != 0);
  int64_t peak = 0;
  for (auto _ : AState) {
    ViewStream stream(doc);
    // Taken after the document exists, so its bytes drop out of the difference and only what the
    // read allocates is left. Each pass overwrites peak, so the counter reports the last one.
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    TdxXmlTextReaderImpl reader(&stream, PackageSettings());
    // The table belongs to the reader made in this pass, so the name has to be added again each
    // time, before Walk compares addresses with it.
    const String& w = reader.NameTable().Add(FromUtf8(WNamespace));
    benchmark::DoNotOptimize(Walk(reader, w));
    peak = PeakLiveBytes() - before;
  }
  // Counts the bytes as stored, so the UTF-16 rate is per UTF-16 byte and not per character.
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(doc.size()));
  AState.counters["peak_kb"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_XmlReadDocument)
    ->ArgNames({"MB", "utf16"})
    ->Args({8, 0})
    ->Args({16, 0})
    ->Args({32, 0})
    ->Args({8, 1})
    ->Args({32, 1})
    ->Unit(benchmark::kMillisecond);

void BM_XmlReadDocumentQtBaseline(benchmark::State& AState) {
  const std::string& doc = Document(AState.range(0), false);
  const QString w = QString::fromUtf8(WNamespace);
  const QString val = QStringLiteral("val");
  for (auto _ : AState) {
    // fromRawData wraps the bytes without copying them, so doc must outlive the reader.
    QXmlStreamReader reader(
        QByteArray::fromRawData(doc.data(), static_cast<qsizetype>(doc.size())));
    int64_t work = 0;
    while (!reader.atEnd()) {
      switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        work += reader.name().size() + (reader.namespaceUri() == w ? 1 : 0);
        work += reader.attributes().value(w, val).size();
        break;
      case QXmlStreamReader::Characters:
        // Qt reports the line breaks between paragraphs as characters; passing over them matches
        // the ignored whitespace of the other walk.
        if (!reader.isWhitespace())
          work += reader.text().size();
        break;
      default:
        break;
      }
    }
    benchmark::DoNotOptimize(work);
  }
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_XmlReadDocumentQtBaseline)
    ->ArgNames({"MB"})
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

// The document is one element around a run of x characters without markup or entities: 25 gives
// 26,214,400 of them.
void BM_XmlReadLongText(benchmark::State& AState) {
  static std::map<int64_t, std::string> documents;
  std::string& doc = documents[AState.range(0)];
  if (doc.empty())
    doc = "<w:t xmlns:w=\"" + std::string(WNamespace) + "\">" +
          std::string(static_cast<size_t>(AState.range(0)) << 20, 'x') + "</w:t>";
  const bool askValue = AState.range(1) != 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    ViewStream stream(doc);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    TdxXmlTextReaderImpl reader(&stream, PackageSettings());
    int64_t work = 0;
    // The value is fetched only on request, so the two settings differ by the cost of Value alone.
    // As 16-bit characters, the text of 25 MB fills 51,200 KB, a scale to read peak_kb against.
    while (reader.Read())
      if (askValue && reader.NodeType() == TdxXmlNodeType::Text)
        work += reader.Value().size();
    benchmark::DoNotOptimize(work);
    peak = PeakLiveBytes() - before;
  }
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(doc.size()));
  AState.counters["peak_kb"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_XmlReadLongText)
    ->ArgNames({"MB", "value"})
    ->Args({25, 0})
    ->Args({100, 0})
    ->Args({25, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
