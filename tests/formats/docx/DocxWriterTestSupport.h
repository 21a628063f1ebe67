// Writing parts of small models for the DOCX writer's tests: the part's XML
// as text, its body, a check by xmllint, and the round trip through the
// reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/options/ExportOptions.h"
#include "formats/docx/OpenXmlExporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {

// The part AWrite writes through the exporter, as UTF-8 text.
template <class TWrite>
std::string WritePart(TdxDocumentModel& AModel, TWrite&& AWrite) {
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(&AModel, options.get());
  std::unique_ptr<Stream> stream =
      exporter.CreateXmlContent([&](TdxXmlWriter& AWriter) { AWrite(exporter, AWriter); });
  const std::vector<uint8_t>& bytes = static_cast<MemoryStream&>(*stream).Data();
  return std::string(bytes.begin(), bytes.end());
}

inline std::string WriteDocumentXml(TdxDocumentModel& AModel) {
  return WritePart(AModel, [](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
    AExporter.ExportDocumentContent(AWriter);
  });
}

// What lies between <w:body> and </w:body>.
inline std::string BodyOf(const std::string& ADocument) {
  const size_t start = ADocument.find("<w:body>");
  const size_t end = ADocument.rfind("</w:body>");
  if (start == std::string::npos || end == std::string::npos)
    return ADocument;
  return ADocument.substr(start + 8, end - start - 8);
}

// The body's content before the last section's properties.
inline std::string BodyContentOf(const std::string& ADocument) {
  const std::string body = BodyOf(ADocument);
  const size_t sections = body.rfind("<w:sectPr>");
  return sections == std::string::npos ? body : body.substr(0, sections);
}

// xmllint, which the build installs, reads the text as well-formed XML.
inline void ExpectWellFormed(const std::string& AXml) {
  char name[] = "/tmp/zendrel-docx-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream out(name, std::ios::binary);
    out << AXml;
  }
  const std::string command = std::string("xmllint --noout ") + name + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << AXml;
  std::remove(name);
}

// The first group of every match of APattern in AText.
inline std::vector<std::string> AllMatches(const std::string& AText, const std::string& APattern) {
  std::vector<std::string> result;
  const std::regex pattern(APattern);
  for (auto it = std::sregex_iterator(AText.begin(), AText.end(), pattern);
       it != std::sregex_iterator(); ++it)
    result.push_back((*it)[1]);
  return result;
}

// The model read back from the document part the writer made of it.
inline TDocxDocument ReadBack(const std::string& ADocumentXml) {
  return ReadDocx(DocxPackageBuilder().Document(ADocumentXml).Build());
}

} // namespace zendrel::test
