// Reading inline documents in the XML reader tests: a trace of the nodes,
// the error a document fails with, and a stream that hands out its bytes a
// few at a time, as a slow source does.
#pragma once

#include <string>

#include "formats/xml/XmlTextReaderImpl.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::test {

// A memory stream whose reads return at most AChunk bytes.
class TricklingStream : public MemoryStream {
public:
  TricklingStream(const std::string& ABytes, int64_t AChunk)
      : MemoryStream(std::vector<uint8_t>(ABytes.begin(), ABytes.end())), FChunk(AChunk) {}
  int64_t Read(void* ABuffer, int64_t ACount) override {
    return MemoryStream::Read(ABuffer, std::min(ACount, FChunk));
  }

private:
  int64_t FChunk;
};

inline TdxXmlReaderSettings PackageSettings() {
  TdxXmlReaderSettings settings;
  settings.SetIgnoreComments(true);
  settings.SetIgnoreWhitespace(true);
  return settings;
}

inline const char* NodeTypeName(TdxXmlNodeType AType) {
  static const char* const names[] = {"None",       "Element",      "Attribute",
                                      "Text",       "CDATA",        "EntityReference",
                                      "Entity",     "PI",           "Comment",
                                      "Document",   "DocumentType", "DocumentFragment",
                                      "Notation",   "Whitespace",   "SignificantWhitespace",
                                      "EndElement", "EndEntity",    "XmlDeclaration"};
  return names[static_cast<int>(AType)];
}

// "Type name=value" per node, "|" between; elements also list attributes.
inline std::string Trace(TdxXmlTextReaderImpl& AReader) {
  std::string result;
  while (AReader.Read()) {
    if (!result.empty())
      result += "|";
    result += NodeTypeName(AReader.NodeType());
    if (!AReader.Name().empty())
      result += " " + ToUtf8(AReader.Name());
    if (AReader.HasValue())
      result += "=" + ToUtf8(AReader.Value());
    while (AReader.MoveToNextAttribute())
      result += " @" + ToUtf8(AReader.Name()) + "=" + ToUtf8(AReader.Value());
    AReader.MoveToElement();
  }
  return result;
}

inline std::string Trace(const std::string& ADocument,
                         const TdxXmlReaderSettings& ASettings = TdxXmlReaderSettings()) {
  MemoryStream stream(std::vector<uint8_t>(ADocument.begin(), ADocument.end()));
  TdxXmlTextReaderImpl reader(&stream, ASettings);
  try {
    return Trace(reader);
  } catch (const Exception& error) {
    return std::string("error: ") + error.what();
  }
}

// The message of the first error reading the whole document raises; empty
// when it reads to the end.
inline std::string ErrorOf(const std::string& ADocument,
                           const TdxXmlReaderSettings& ASettings = PackageSettings()) {
  MemoryStream stream(std::vector<uint8_t>(ADocument.begin(), ADocument.end()));
  try {
    TdxXmlTextReaderImpl reader(&stream, ASettings);
    while (reader.Read())
      reader.Value();
  } catch (const Exception& error) {
    return error.what();
  }
  return "";
}

} // namespace zendrel::test
