// Builds DOCX packages in memory for tests, benchmarks and fuzz seeds: part
// names and XML strings zipped through the archive builder, with the
// package relationships, the main part's relationships and the content
// types added.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ZipArchiveBuilder.h"

namespace zendrel::test {

inline const char* const DocxWordNamespaces =
    "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' "
    "xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006' "
    "xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'";

// A w:document around ABody (the content of w:body).
inline std::string DocxDocument(const std::string& ABody) {
  return std::string("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<w:document ") +
         DocxWordNamespaces + "><w:body>" + ABody + "</w:body></w:document>";
}

class DocxPackageBuilder {
public:
  // The main part, "word/document.xml" unless named otherwise.
  DocxPackageBuilder& Document(std::string AXml, std::string AName = "word/document.xml") {
    FMainName = std::move(AName);
    FMainXml = std::move(AXml);
    return *this;
  }
  DocxPackageBuilder& Body(const std::string& ABody) { return Document(DocxDocument(ABody)); }
  // Another part.
  DocxPackageBuilder& Part(std::string AName, std::string AData) {
    FParts.emplace_back(std::move(AName), std::move(AData));
    return *this;
  }
  // A relationship of the main part (target relative to its folder).
  DocxPackageBuilder& Relation(std::string AId, std::string AType, std::string ATarget) {
    FRelations += "<Relationship Id='" + AId + "' Type='" + AType + "' Target='" + ATarget + "'/>";
    return *this;
  }
  // A content type of one part ("/word/chunk.htm").
  DocxPackageBuilder& ContentType(std::string APartName, std::string AType) {
    FContentTypes += "<Override PartName='" + APartName + "' ContentType='" + AType + "'/>";
    return *this;
  }
  // The officeDocument target the package relationships give; none: no
  // _rels/.rels at all.
  DocxPackageBuilder& OfficeDocumentTarget(std::optional<std::string> ATarget) {
    FOfficeTarget = std::move(ATarget);
    return *this;
  }
  // Entries stored with CRC 0 (the fuzzer's seeds, whose mutations must
  // reach the XML); deflated otherwise.
  DocxPackageBuilder& Stored(bool AValue = true) {
    FStored = AValue;
    return *this;
  }

  std::vector<uint8_t> Build() const {
    ZipArchiveBuilder zip;
    auto add = [&](const std::string& AName, const std::string& AData) {
      ZipTestEntry entry;
      entry.Name = AName;
      entry.Data = AData;
      entry.Deflate = !FStored;
      if (FStored)
        entry.Crc = 0;
      zip.Add(std::move(entry));
    };
    add("[Content_Types].xml",
        "<?xml version='1.0' encoding='UTF-8'?><Types "
        "xmlns='http://schemas.openxmlformats.org/package/2006/content-types'>"
        "<Default Extension='rels' "
        "ContentType='application/vnd.openxmlformats-package.relationships+xml'/>"
        "<Default Extension='xml' ContentType='application/xml'/>" +
            FContentTypes + "</Types>");
    if (FOfficeTarget)
      add("_rels/.rels",
          "<?xml version='1.0' encoding='UTF-8'?><Relationships "
          "xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
          "<Relationship Id='rId1' "
          "Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "officeDocument' Target='" +
              *FOfficeTarget + "'/></Relationships>");
    if (!FMainXml.empty())
      add(FMainName, FMainXml);
    const size_t slash = FMainName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : FMainName.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? FMainName : FMainName.substr(slash + 1);
    add(folder + "_rels/" + file + ".rels",
        "<?xml version='1.0' encoding='UTF-8'?><Relationships "
        "xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>" +
            FRelations + "</Relationships>");
    for (const auto& [name, data] : FParts)
      add(name, data);
    return zip.Build();
  }

private:
  std::string FMainName = "word/document.xml";
  std::string FMainXml;
  std::string FRelations;
  std::string FContentTypes;
  std::optional<std::string> FOfficeTarget = std::string("word/document.xml");
  std::vector<std::pair<std::string, std::string>> FParts;
  bool FStored = false;
};

} // namespace zendrel::test
