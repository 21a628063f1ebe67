// Fuzz target for the XML reader: any bytes, read to the end with every
// value, name and attribute asked for, once as the package reader sets it up
// and once with every node reported. A bad document may fail, but only with
// an XML error; an element the reader refuses ("Not implemented") lets the
// reading go on. Nothing may crash, hang or take memory without bound.
#include <cstdint>
#include <cstdlib>

#include "formats/xml/XmlNameTable.h"
#include "formats/xml/XmlTextReaderImpl.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void Walk(const uint8_t* AData, size_t ASize, bool APackageSettings) {
  MemoryStream stream(std::vector<uint8_t>(AData, AData + ASize));
  TdxXmlReaderSettings settings;
  settings.SetIgnoreComments(APackageSettings);
  settings.SetIgnoreWhitespace(APackageSettings);
  std::unique_ptr<TdxXmlTextReaderImpl> reader;
  try {
    reader = std::make_unique<TdxXmlTextReaderImpl>(&stream, settings);
  } catch (const EdxXmlException&) {
    return;
  } catch (const ENotImplemented&) {
    return;
  }
  // Values come from the input, each character at most once per question
  // (references only shrink), so their total is bounded by it.
  size_t values = 0;
  for (;;) {
    try {
      if (!reader->Read())
        break;
      reader->Name();
      reader->NamespaceURI();
      values += reader->Value().size() + reader->ActualValue().size();
      while (reader->MoveToNextAttribute()) {
        reader->Name();
        values += reader->Value().size();
      }
      reader->MoveToElement();
      values += reader->GetAttribute(u"val", u"urn:w").size();
    } catch (const EdxXmlException&) {
      if (reader->ReadState() != TdxXmlReadState::Error)
        std::abort();
      break;
    } catch (const ENotImplemented&) {
      // A refused element: the reading goes on after it.
    }
  }
  if (values > 8 * ASize + 64)
    std::abort();
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Walk(AData, ASize, true);
  zendrel::fuzz::Walk(AData, ASize, false);
  return 0;
}
