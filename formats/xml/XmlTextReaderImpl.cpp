/*
 * Decodes a byte stream into UTF-16 units in FChars and parses them into one node per Read.
 * FParsingFunction names the next step; the node parsers set it, so clearing up after a node, such
 * as closing its scope, waits for the next Read. FNodes holds the open elements by depth, then the
 * current node, with an element's attributes right behind it. Values stay slices of FChars unless
 * characters must change. ReadData can move or reallocate FChars, so positions held across it need
 * its shift and pointers must be taken again.
 */
#include "formats/xml/XmlTextReaderImpl.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "formats/xml/XmlNameTable.h"
#include "formats/xml/XmlNamespaceManager.h"
#include "platform/core/Digits.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/UnitSearch.h"

namespace zendrel {

namespace {

using namespace XmlCharType;

// The message texts. Their %s and %d places are filled in order from the arguments given to Throw
// or ThrowAt, so a change to the places must be made at the calls too.
const ResourceString sdxXmlRootMissing{"sdxXmlRootMissing", u"Root element is missing."};
const ResourceString sdxXmlDtdNotImplemented{"sdxXmlDtdNotImplemented", u"DTD not implemented"};
const ResourceString sdxXmlUnexpectedEof{"sdxXmlUnexpectedEof",
                                         u"Unexpected end of file has occurred."};
const ResourceString sdxXmlUnexpectedEofParsing{
    "sdxXmlUnexpectedEofParsing", u"Unexpected end of file while parsing %s has occurred."};
const ResourceString sdxXmlUnclosedElements{
    "sdxXmlUnclosedElements",
    u"Unexpected end of file has occurred. The following elements are not closed: %s"};
const ResourceString sdxXmlUnexpectedToken{
    "sdxXmlUnexpectedToken", u"'%s' is an unexpected token. The expected token is '%s'."};
const ResourceString sdxXmlUnexpectedToken2{
    "sdxXmlUnexpectedToken2", u"'%s' is an unexpected token. The expected token is '%s' or '%s'."};
const ResourceString sdxXmlExpectingWhitespace{
    "sdxXmlExpectingWhitespace", u"'%s' is an unexpected token. Expecting white space."};
const ResourceString sdxXmlBadStartNameChar{
    "sdxXmlBadStartNameChar", u"Name cannot begin with the '%s' character, hexadecimal value %s."};
const ResourceString sdxXmlBadNameChar{
    "sdxXmlBadNameChar",
    u"The '%s' character, hexadecimal value %s, cannot be included in a name."};
const ResourceString sdxXmlInvalidCharacter{
    "sdxXmlInvalidCharacter", u"'%s', hexadecimal value %s, is an invalid character."};
const ResourceString sdxXmlBadAttributeChar{
    "sdxXmlBadAttributeChar", u"'%s', hexadecimal value %s, is an invalid attribute character."};
const ResourceString sdxXmlInvalidCharInEncoding{"sdxXmlInvalidCharInEncoding",
                                                 u"Invalid character in the given encoding."};
const ResourceString sdxXmlLimitExceeded{"sdxXmlLimitExceeded",
                                         u"The input document has exceeded a limit set by %s."};
const ResourceString sdxXmlUnknownEncoding{"sdxXmlUnknownEncoding", u"UnknownEncoding: %s"};
const ResourceString sdxXmlBadXmlDecl{"sdxXmlBadXmlDecl",
                                      u"Syntax for an XML declaration is invalid."};
const ResourceString sdxXmlUnclosedLiteral{"sdxXmlUnclosedLiteral",
                                           u"There is an unclosed literal string."};
const ResourceString sdxXmlBadVersion{"sdxXmlBadVersion", u"Version number '%s' is invalid."};
const ResourceString sdxXmlUnexpectedEndTag{"sdxXmlUnexpectedEndTag", u"Unexpected end tag."};
const ResourceString sdxXmlInvalidRootData{"sdxXmlInvalidRootData",
                                           u"Data at the root level is invalid."};
const ResourceString sdxXmlMultipleRoots{"sdxXmlMultipleRoots",
                                         u"There are multiple root elements."};
const ResourceString sdxXmlUnexpectedDtd{"sdxXmlUnexpectedDtd", u"Unexpected DTD declaration."};
const ResourceString sdxXmlTagMismatch{
    "sdxXmlTagMismatch",
    u"The '%s' start tag on line '%s' position '%s' does not match the end tag of '%s'."};
const ResourceString sdxXmlCDataEndInText{"sdxXmlCDataEndInText",
                                          u"']]&gt;' is not allowed in character data."};
const ResourceString sdxXmlBadComment{
    "sdxXmlBadComment",
    u"An XML comment cannot contain '--', and '-' cannot be the last character."};
const ResourceString sdxXmlXmlDeclNotFirst{
    "sdxXmlXmlDeclNotFirst",
    u"Unexpected XML declaration. The XML declaration must be the first node in the document, and "
    u"no white space characters are allowed to appear before it."};
const ResourceString sdxXmlInvalidPIName{"sdxXmlInvalidPIName",
                                         u"'%s' is an invalid name for processing instructions."};
const ResourceString sdxXmlBadHexEntity{
    "sdxXmlBadHexEntity", u"Invalid syntax for a hexadecimal numeric entity reference."};
const ResourceString sdxXmlBadDecimalEntity{
    "sdxXmlBadDecimalEntity", u"Invalid syntax for a decimal numeric entity reference."};
const ResourceString sdxXmlCharEntityOverflow{"sdxXmlCharEntityOverflow",
                                              u"Invalid value of a character entity reference."};
const ResourceString sdxXmlUndeclaredPrefix{"sdxXmlUndeclaredPrefix",
                                            u"'%s' is an undeclared namespace."};
const ResourceString sdxXmlBadNamespaceDecl{"sdxXmlBadNamespaceDecl",
                                            u"Invalid namespace declaration."};
const ResourceString sdxXmlXmlnsPrefix{"sdxXmlXmlnsPrefix",
                                       u"Prefix 'xmlns' is reserved for use by XML."};
const ResourceString sdxXmlReservedNamespace{
    "sdxXmlReservedNamespace",
    u"Prefix '%s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'."};
const ResourceString sdxXmlInvalidXmlSpace{"sdxXmlInvalidXmlSpace",
                                           u"'%s' is an invalid xml:space value."};
const ResourceString sdxXmlTooDeep{"sdxXmlTooDeep",
                                   u"Elements are nested more than %d levels deep."};
const ResourceString sdxXmlTooManyAttributes{"sdxXmlTooManyAttributes",
                                             u"An element has more than %d attributes."};
const ResourceString sdxXmlTooManyNamespaces{"sdxXmlTooManyNamespaces",
                                             u"An element declares more than %d namespaces."};

constexpr int32_t MinCharBuffer = 1024;
// How much blank text ParseText gathers while waiting to see whether other characters follow.
// Beyond it the run is handed out in part, as text.
constexpr int32_t MaxWhitespaceCollected = 4096;
// How far past a tag's start a "<" is looked for before the tag is scanned
// for its end.
constexpr int32_t NearTagLimit = 4096;
// How far back from the end of newly decoded characters a "<" is looked
// for.
constexpr int32_t LastLessThanWindow = 1024;

bool IsHighSurrogate(Char AChar) {
  return AChar >= 0xD800 && AChar <= 0xDBFF;
}

bool IsLowSurrogate(Char AChar) {
  return AChar >= 0xDC00 && AChar <= 0xDFFF;
}

bool IsWhite(Char AChar) {
  return AChar == u' ' || AChar == u'\t' || AChar == u'\n' || AChar == u'\r';
}

// The characters from AStart up to, but not including, AEnd.
String AsString(const std::vector<Char>& AChars, int32_t AStart, int32_t AEnd) {
  return String(AChars.data() + AStart, static_cast<size_t>(AEnd - AStart));
}

// The ALength units at A and B are the same. Names and the words of the
// reserved attributes are short: four units a step inlined (the last step
// overlapping the one before) beat the library's call.
[[gnu::always_inline]] inline bool SameUnits(const Char* A, const Char* B, size_t ALength) {
  if (ALength < 4) {
    for (size_t i = 0; i < ALength; ++i)
      if (A[i] != B[i])
        return false;
    return true;
  }
  uint64_t a;
  uint64_t b;
  // For 6 units the loop compares units 0 to 3 and the last step units 2 to 5. For exactly 4 the
  // loop does not run and the last step does it all. Shorter runs went unit by unit above, as a
  // load of four would read past them.
  for (size_t i = 0; i + 4 < ALength; i += 4) {
    std::memcpy(&a, A + i, sizeof a);
    std::memcpy(&b, B + i, sizeof b);
    if (a != b)
      return false;
  }
  std::memcpy(&a, A + ALength - 4, sizeof a);
  std::memcpy(&b, B + ALength - 4, sizeof b);
  return a == b;
}

// The place of the first unit from APos on that is not of the class AFlag;
// a pointer walk keeps the loop to a load, a test and a step a unit.
[[gnu::always_inline]] inline int32_t SkipClass(const Char* AChars, int32_t APos, uint8_t AFlag) {
  // There is no bound here: the walk relies on the zero that ReadData puts after the last decoded
  // unit not being of the class asked for. Callers then use AtEnd to tell that zero from a real
  // stop.
  const Char* p = AChars + APos;
  while (Is(*p, AFlag))
    ++p;
  return static_cast<int32_t>(p - AChars);
}

template <size_t N>
bool IsWord(StringView AText, const Char (&AWord)[N]) {
  // N counts the literal's closing zero, hence N - 1. The length is compared first, so SameUnits
  // reads no more than AText holds.
  return AText.size() == N - 1 && SameUnits(AText.data(), AWord, N - 1);
}

} // namespace

// ---- Settings, nodes and the base reader ----------------------------------

std::unique_ptr<TdxXmlReader> TdxXmlReaderSettings::CreateReader(Stream* AInput) const {
  if (!AInput)
    throw EdxXmlArgumentNullException(u"input", {});
  return std::make_unique<TdxXmlTextReaderImpl>(AInput, *this);
}

// The names point to the shared empty string rather than to null, so they can be dereferenced
// before a parser has set them.
TdxNodeData::TdxNodeData()
    : FLocalName(&EmptyXmlName()), FPrefix(&EmptyXmlName()), FNamespace(&EmptyXmlName()) {}

// Readies a node for reuse. Depth, line information, quote character and FChars keep their old
// values; AddNode sets the depth right after, and the parsers set what their node type needs.
void TdxNodeData::Clear(TdxXmlNodeType AType) {
  FType = AType;
  FLocalName = FPrefix = FNamespace = &EmptyXmlName();
  FNameWPrefix = nullptr;
  FValueLocation = TValueLocation::ValueString;
  FValue.clear();
  FValueStartPos = -1;
  FValueLength = 0;
  FIsEmptyOrDefault = false;
  FXmlContextPushed = false;
}

// Keeps the vector and an offset rather than a pointer to the characters. The slice therefore
// survives a growth of the vector, but not a ReadData that moves the contents down.
void TdxNodeData::SetValueSlice(const std::vector<Char>* AChars, int32_t AStart, int32_t ALength) {
  FValueLocation = TValueLocation::CharsBuffer;
  FChars = AChars;
  FValueStartPos = AStart;
  FValueLength = ALength;
}

void TdxNodeData::SetValue(String AValue) {
  FValueLocation = TValueLocation::ValueString;
  FValue = std::move(AValue);
  FValueStartPos = -1;
  FValueLength = static_cast<int32_t>(FValue.size());
}

// The view points into the character buffer or into FValue, so it lasts until the buffer moves or
// the node gets another value.
StringView TdxNodeData::ValueView() const {
  if (FValueLocation == TValueLocation::CharsBuffer)
    return StringView(FChars->data() + FValueStartPos, static_cast<size_t>(FValueLength));
  return FValue;
}

String TdxNodeData::StringValue() const {
  return String(ValueView());
}

// Compares the texts, not the addresses, and reduces the result to -1, 0 or 1. The namespace
// decides only between equal local names.
int32_t TdxNodeData::CompareTo(const TdxNodeData& AOther) const {
  const int result = FLocalName->compare(*AOther.FLocalName);
  if (result != 0)
    return result < 0 ? -1 : 1;
  const int ns = FNamespace->compare(*AOther.FNamespace);
  return ns == 0 ? 0 : (ns < 0 ? -1 : 1);
}

TdxXmlReader::~TdxXmlReader() = default;

bool TdxXmlReader::HasValue() const {
  switch (NodeType()) {
  case TdxXmlNodeType::Attribute:
  case TdxXmlNodeType::Text:
  case TdxXmlNodeType::CDATA:
  case TdxXmlNodeType::ProcessingInstruction:
  case TdxXmlNodeType::Comment:
  case TdxXmlNodeType::DocumentType:
  case TdxXmlNodeType::Whitespace:
  case TdxXmlNodeType::SignificantWhitespace:
  case TdxXmlNodeType::XmlDeclaration:
    return true;
  default:
    return false;
  }
}

// An absent attribute and an empty one both give an empty string; TryGetAttribute tells them
// apart.
String TdxXmlReader::GetAttribute(StringView AAttribute) {
  String value;
  TryGetAttribute(AAttribute, value);
  return value;
}

// Compares the name with its prefix, as written in the document ("w:p"). The search begins with a
// Read, so the current element is not considered, and it runs on to the end of the document, not
// to the end of the current subtree.
bool TdxXmlReader::ReadToFollowing(StringView ALocalName) {
  if (ALocalName.empty())
    throw EArgumentException(u"localName");
  while (Read())
    if (NodeType() == TdxXmlNodeType::Element && Name() == ALocalName)
      return true;
  return false;
}

// As the search above, but by local name and namespace URI, so the prefix the document chose does
// not matter. An empty namespace is refused, so elements without one cannot be looked for this
// way.
bool TdxXmlReader::ReadToFollowing(StringView ALocalName, StringView ANamespaceURI) {
  if (ALocalName.empty())
    throw EdxXmlArgumentNullException(u"LocalName", {});
  if (ANamespaceURI.empty())
    throw EdxXmlArgumentNullException(u"namespaceURI", {});
  while (Read())
    if (NodeType() == TdxXmlNodeType::Element && LocalName() == ALocalName &&
        NamespaceURI() == ANamespaceURI)
      return true;
  return false;
}

// Moves past the current node and, for an element with content, past its whole subtree. On
// <b><c/></b> at depth 1 the loop reads c at depth 2, stops at </b>, which has depth 1 again, and
// the last Read steps beyond it. It does nothing before the first Read or after the end.
void TdxXmlReader::Skip() {
  if (FReadState != TdxXmlReadState::Interactive)
    return;
  MoveToElement();
  if (NodeType() != TdxXmlNodeType::Element || IsEmptyElement()) {
    Read();
    return;
  }
  const int32_t depth = Depth();
  while (Read() && depth < Depth()) {
  }
  if (NodeType() == TdxXmlNodeType::EndElement)
    Read();
}

// Blanks inside the text are replaced one for one and not merged: " a\t\tb\n" gives "a  b" with
// two blanks. A carriage return inside, which can come from a character reference, stays.
String TdxXmlReader::ActualValue() {
  String value = Value();
  if (XmlSpace() == TdxXmlSpace::Preserve)
    return value;
  size_t first = 0;
  size_t last = value.size();
  while (first < last && IsWhite(value[first]))
    ++first;
  while (last > first && IsWhite(value[last - 1]))
    --last;
  String result = value.substr(first, last - first);
  for (Char& c : result)
    if (c == u'\t' || c == u'\n')
      c = u' ';
  return result;
}

// ---- Construction and input -----------------------------------------------

TdxXmlTextReaderImpl::TdxXmlTextReaderImpl(Stream* AStream, const TdxXmlReaderSettings& ASettings)
    : FStream(AStream), FSettings(ASettings) {
  if (!AStream)
    throw EdxXmlArgumentNullException(u"input", {});
  // A shared table from the settings must outlive the reader, as nodes and namespace declarations
  // point into it. Otherwise the reader owns one, and the names it hands out end with the reader.
  if (ASettings.NameTable()) {
    FNameTable = ASettings.NameTable();
  } else {
    FInternalNameTable = std::make_unique<TdxXmlNameTable>();
    FNameTable = FInternalNameTable.get();
  }
  // These instances are later compared by address, for example with a node's prefix or a declared
  // URI. That works because parsed names and declared URIs go through the same table.
  FXml = &FNameTable->Add(u"xml");
  FXmlNs = &FNameTable->Add(u"xmlns");
  FXmlNsUri = &FNameTable->Add(XmlNsNamespaceUri);
  FXmlUri = &FNameTable->Add(XmlNamespaceUri);
  FEmpty = &EmptyXmlName();
  // Ignoring white space still reports it where xml:space="preserve" is in effect;
  // WhitespaceNodeType makes that choice.
  FWhitespaceHandling = ASettings.IgnoreWhitespace() ? TdxWhitespaceHandling::Significant
                                                     : TdxWhitespaceHandling::All;
  FIgnorePIs = ASettings.IgnoreProcessingInstructions();
  FIgnoreComments = ASettings.IgnoreComments();
  FCheckCharacters = ASettings.CheckCharacters();
  FDocumentMode = ASettings.ConformanceLevel() == TdxXmlConformanceLevel::Document;
  FLineNumberOffset = ASettings.LineNumberOffset();
  FLinePositionOffset = ASettings.LinePositionOffset();
  FMaxCharactersInDocument = ASettings.MaxCharactersInDocument();
  FNamespaceManager = std::make_unique<TdxXmlNamespaceManager>(*FNameTable);
  // The bottom context belongs to no element and so is not popped, which keeps FXmlContexts.back()
  // valid at the document level.
  FXmlContexts.push_back({TdxXmlSpace::None, String(), FEmpty});
  // Gives the properties an empty node to answer from before the first Read.
  FCurrentNode = &AddNode(0, 0);
  InitInput();
}

TdxXmlTextReaderImpl::~TdxXmlTextReaderImpl() = default;

// Sizes the buffers, reads the first bytes and picks the encoding from them. Nothing is decoded
// yet; that starts with the first ReadData.
void TdxXmlTextReaderImpl::InitInput() {
  int64_t size = 0;
  // A stream that cannot tell its size counts as size 0. Reading still works; GetProgress then
  // reports 100.
  try {
    size = FStream->Size() - FStream->Position();
  } catch (const Exception&) {
    size = 0;
  }
  FStreamSize = std::max<int64_t>(size, 0);
  // An input of 100 bytes gets a buffer of 100, one of 10,000 gets 4096 and one of a million
  // 65,536. The least is 8, which leaves room for the four bytes examined below.
  const size_t bytes = size < 4096     ? std::max<size_t>(static_cast<size_t>(FStreamSize), 8)
                       : size <= 65536 ? 4096
                                       : 65536;
  FBytes.resize(bytes);
  // One unit more than there are bytes: UTF-8 gives at most one UTF-16 unit per byte, and the last
  // place is for the closing zero.
  FChars.resize(std::max<size_t>(bytes + 1, MinCharBuffer));
  FChars[0] = 0;
  // A stream may return fewer bytes than asked for, so this repeats until there are four or the
  // input ends.
  while (FBytesUsed < 4 && !FIsStreamEof) {
    const int64_t read =
        FStream->Read(FBytes.data() + FBytesUsed, static_cast<int64_t>(FBytes.size() - FBytesUsed));
    if (read <= 0)
      FIsStreamEof = true;
    else
      FBytesUsed += static_cast<size_t>(read);
  }
  FLineNo = 1 + FLineNumberOffset;
  // A column is the position less the line start, so without an offset position 0 is column 1 (0 -
  // -1). An offset of 5 makes it column 6.
  FLineStartPos = -1 - FLinePositionOffset;
  if (FBytesUsed < 2)
    return;
  const uint8_t* b = FBytes.data();
  // The bytes are put together high byte first whatever the machine, so the cases below read like
  // the bytes in the stream.
  const uint16_t first = static_cast<uint16_t>((b[0] << 8) | b[1]);
  const uint16_t next = FBytesUsed >= 4 ? static_cast<uint16_t>((b[2] << 8) | b[3]) : 0;
  // Four-byte encodings are recognised only to be refused.
  const auto refuse = [] { throw ENotImplemented(u"Not implemented"); };
  switch (first) {
  case 0xEFBB:
    if (FBytesUsed >= 3 && b[2] == 0xBF)
      FBytePos = 3;
    break;
  case 0xFFFE:
    if (next == 0)
      refuse();
    FEncoding = TEncoding::Utf16LE;
    FBytePos = 2;
    break;
  case 0xFEFF:
    if (next == 0)
      refuse();
    FEncoding = TEncoding::Utf16BE;
    FBytePos = 2;
    break;
  // No mark here, but a "<" whose other byte is zero, which shows UTF-16 and its byte order.
  // FBytePos stays at 0, since the "<" is part of the document, while a mark is skipped.
  case 0x3C00:
    if (next == 0)
      refuse();
    FEncoding = TEncoding::Utf16LE;
    break;
  case 0x003C:
    if (next == 0)
      refuse();
    FEncoding = TEncoding::Utf16BE;
    break;
  case 0x0000:
    if (next == 0x003C || next == 0x3C00 || next == 0xFEFF || next == 0xFFFE)
      refuse();
    break;
  case 0x4C6F:
    if (next == 0xA794)
      throw EdxXmlException(GetResString(sdxXmlUnknownEncoding), {u"ebcdic"}, 1, 1);
    break;
  default:
    break;
  }
}

// Decodes waiting bytes into at most ARoom units, moves FBytePos past those used and returns the
// number of units written. It does not touch the stream. At a bad sequence it sets FDecodeFailed
// and still returns the characters before it, so the parser gets to use them before ReadData
// raises the error.
size_t TdxXmlTextReaderImpl::DecodeBytes(Char* AOut, size_t ARoom) {
  const uint8_t* in = FBytes.data() + FBytePos;
  const size_t count = FBytesUsed - FBytePos;
  size_t i = 0;
  size_t o = 0;
  if (FEncoding != TEncoding::Utf8) {
    const bool little = FEncoding == TEncoding::Utf16LE;
    // Two bytes a unit. Surrogates are copied as they come; whether they pair up is checked by the
    // parser.
    while (o < ARoom && i + 1 < count) {
      AOut[o++] = little ? static_cast<Char>(in[i] | (in[i + 1] << 8))
                         : static_cast<Char>((in[i] << 8) | in[i + 1]);
      i += 2;
    }
    if (o < ARoom && i < count && i + 1 == count && FIsStreamEof)
      FDecodeFailed = true; // an odd byte at the end
    FBytePos += i;
    return o;
  }
  while (o < ARoom && i < count) {
    // Plain ASCII sixteen bytes a step where the processor can, then eight.
    const size_t ascii = LeadingAscii(in + i, in + i + std::min(count - i, ARoom - o), AOut + o);
    o += ascii;
    i += ascii;
    while (o + 8 <= ARoom && i + 8 <= count) {
      uint64_t word;
      std::memcpy(&word, in + i, 8);
      // The mask takes the top bit of each of the eight bytes. One set bit means a byte outside
      // ASCII, and the slower path below finds it.
      if ((word & 0x8080808080808080ull) != 0)
        break;
      for (int k = 0; k < 8; ++k)
        AOut[o + k] = in[i + k];
      o += 8;
      i += 8;
    }
    if (o >= ARoom || i >= count)
      break;
    const uint8_t lead = in[i];
    if (lead < 0x80) {
      AOut[o++] = lead;
      ++i;
      continue;
    }
    size_t length;
    // Bounds for the second byte, narrowed for four leads. E0 80 would spell a character that fits
    // two bytes, and ED A0 a surrogate. After F0 the characters start at U+10000 (F0 90 80 80),
    // and after F4 they end at U+10FFFF (F4 8F BF BF).
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        low = 0xA0; // overlong
      else if (lead == 0xED)
        high = 0x9F; // an encoded surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        low = 0x90;
      else if (lead == 0xF4)
        high = 0x8F;
    } else {
      // These bytes cannot start a character: 80 to BF continue one, C0 and C1 would be overlong,
      // and F5 and above lie beyond U+10FFFF.
      FDecodeFailed = true;
      break;
    }
    // Check what is there; a sequence cut by the buffer edge waits for the
    // next read, one cut by the end of the input is invalid.
    bool valid = true;
    size_t k = 1;
    for (; k < length && i + k < count; ++k) {
      const uint8_t b = in[i + k];
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) {
        valid = false;
        break;
      }
    }
    if (!valid || (k < length && FIsStreamEof)) {
      FDecodeFailed = true;
      break;
    }
    if (k < length)
      break;
    if (length == 2) {
      AOut[o++] = static_cast<Char>(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
    } else if (length == 3) {
      AOut[o++] =
          static_cast<Char>(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
    } else {
      // A surrogate pair is written whole or left for the next call, so it is not split for lack
      // of room.
      if (o + 2 > ARoom)
        break;
      // F0 9F 98 80 gives 0x1F600. Less 0x10000 that is 0xF600; its upper ten bits, 0x3D, make
      // D83D, and its lower ten, 0x200, make DE00.
      const uint32_t code = ((lead & 0x07u) << 18) | ((in[i + 1] & 0x3Fu) << 12) |
                            ((in[i + 2] & 0x3Fu) << 6) | (in[i + 3] & 0x3Fu);
      AOut[o++] = static_cast<Char>(0xD800 + ((code - 0x10000) >> 10));
      AOut[o++] = static_cast<Char>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    i += length;
  }
  FBytePos += i;
  return o;
}

// Adds decoded characters behind those in FChars and returns how many, 0 at the end of the input.
// What lies before AKeepFrom may be dropped; AShift tells how far the rest moved down, and the
// caller must take it off the positions it holds. The fields FCharPos, FLineStartPos and
// FLastLessThan are moved here.
int32_t TdxXmlTextReaderImpl::ReadData(int32_t AKeepFrom, int32_t& AShift) {
  AShift = 0;
  if (FIsEof)
    return 0;
  // One place is held back for the closing zero.
  int32_t capacity = static_cast<int32_t>(FChars.size()) - 1;
  // Makes room in two steps. With a capacity of 1023, 600 units used and AKeepFrom 500, 423 are
  // free, less than half: the last 100 units move to the front and AShift is 500. If less than a
  // quarter were still free after that, because much must be kept, the buffer would double.
  if (capacity - FCharsUsed < capacity / 2) {
    if (AKeepFrom > 0) {
      std::memmove(FChars.data(), FChars.data() + AKeepFrom,
                   static_cast<size_t>(FCharsUsed - AKeepFrom) * sizeof(Char));
      AShift = AKeepFrom;
      FCharsUsed -= AKeepFrom;
      FCharPos -= AKeepFrom;
      FLineStartPos -= AKeepFrom;
      // -1 says that no "<" is known among the characters still held.
      FLastLessThan = std::max(FLastLessThan - AKeepFrom, -1);
    }
    if (capacity - FCharsUsed < capacity / 4) {
      FChars.resize(FChars.size() * 2);
      capacity = static_cast<int32_t>(FChars.size()) - 1;
    }
  }
  size_t produced = 0;
  // A round may produce nothing without failing, when the waiting bytes end inside a character;
  // the next one reads more bytes behind them.
  for (;;) {
    const size_t waiting = FBytesUsed - FBytePos;
    // The stream is asked again only when less than half a buffer waits. The undecoded bytes,
    // perhaps the start of a cut sequence, move to the front first.
    if (!FIsStreamEof && waiting < FBytes.size() / 2) {
      if (waiting > 0)
        std::memmove(FBytes.data(), FBytes.data() + FBytePos, waiting);
      FBytePos = 0;
      FBytesUsed = waiting;
      const int64_t read = FStream->Read(FBytes.data() + FBytesUsed,
                                         static_cast<int64_t>(FBytes.size() - FBytesUsed));
      if (read <= 0)
        FIsStreamEof = true;
      else
        FBytesUsed += static_cast<size_t>(read);
    }
    produced = DecodeBytes(FChars.data() + FCharsUsed, static_cast<size_t>(capacity - FCharsUsed));
    if (produced > 0)
      break;
    // Raised only when nothing came before the bad byte, so the characters in front of it are
    // parsed first and an earlier syntax error is reported first.
    if (FDecodeFailed)
      ThrowDecodeError();
    if (FIsStreamEof && FBytePos >= FBytesUsed)
      break;
    if (FIsStreamEof) {
      // Bytes left that form no character.
      FDecodeFailed = true;
      ThrowDecodeError();
    }
  }
  const int32_t decodedFrom = FCharsUsed;
  FCharsUsed += static_cast<int32_t>(produced);
  // The closing zero lets the scanning loops stop without comparing positions, so it must be
  // written again after each decode.
  FChars[FCharsUsed] = 0;
  // The last "<" among the characters just decoded, looked for near their
  // end only: one found further back stays where it was.
  for (int32_t i = FCharsUsed - 1, stop = std::max(decodedFrom, FCharsUsed - LastLessThanWindow);
       i >= stop; --i)
    if (FChars[i] == u'<') {
      FLastLessThan = i;
      break;
    }
  if (FMaxCharactersInDocument > 0) {
    // Counts UTF-16 units as they are decoded, not as they are parsed, so the limit can be hit
    // some way ahead of the current node. The error therefore carries position 0, 0.
    FCharactersInDocument += static_cast<int64_t>(produced);
    if (FCharactersInDocument > FMaxCharactersInDocument)
      ThrowAt(0, 0, GetResString(sdxXmlLimitExceeded), {u"MaxCharactersInDocument"});
  }
  if (produced == 0)
    FIsEof = true;
  return static_cast<int32_t>(produced);
}

// Reads on and corrects the two positions the caller works with: AKeepFrom, the first character
// still needed, and APos. Other local positions and pointers into FChars are stale afterwards.
// False means the end of the input.
bool TdxXmlTextReaderImpl::MoreChars(int32_t& AKeepFrom, int32_t& APos) {
  int32_t shift;
  const int32_t added = ReadData(AKeepFrom, shift);
  AKeepFrom -= shift;
  APos -= shift;
  return added > 0;
}

// Makes ACount units available from APos on. False when the input ends first; what there is then
// remains decoded and readable.
bool TdxXmlTextReaderImpl::ReadUntilChars(int32_t& AKeepFrom, int32_t& APos, int32_t ACount) {
  while (FCharsUsed - APos < ACount)
    if (!MoreChars(AKeepFrom, APos))
      return false;
  return true;
}

void TdxXmlTextReaderImpl::ThrowDecodeError() {
  // The position of the first character that could not be decoded: count
  // the lines the parser has not reached yet.
  int32_t line = FLineNo;
  int32_t lineStart = FLineStartPos;
  // A carriage return directly before a line feed is not counted, as the line feed will be, so CR
  // LF makes one line.
  for (int32_t i = std::max(FLineStartPos + 1, 0); i < FCharsUsed; ++i)
    if (FChars[i] == u'\n' || (FChars[i] == u'\r' && FChars[i + 1] != u'\n')) {
      ++line;
      lineStart = i;
    }
  ThrowAt(line, FCharsUsed - lineStart, GetResString(sdxXmlInvalidCharInEncoding), {});
}

// ---- Errors ---------------------------------------------------------------

void TdxXmlTextReaderImpl::ThrowAt(int32_t ALine, int32_t ACol, StringView ARes,
                                   std::initializer_list<FormatArg> AArgs) {
  // The states are set before the exception leaves, so a caller that catches it and calls Read
  // again gets false instead of parsing on from the middle of a node.
  FParsingFunction = TParsingFunction::Error;
  FReadState = TdxXmlReadState::Error;
  if (FCurrentNode)
    FCurrentNode->FLineInfo.Set(ALine, ACol);
  throw EdxXmlException(ARes, AArgs, ALine, ACol);
}

void TdxXmlTextReaderImpl::Throw(int32_t APos, StringView ARes,
                                 std::initializer_list<FormatArg> AArgs) {
  ThrowAt(FLineNo, ColumnOf(APos), ARes, AArgs);
}

void TdxXmlTextReaderImpl::ThrowInvalidChar(int32_t APos) {
  const auto args =
      EdxXmlException::BuildCharExceptionArgs(FChars.data(), std::max(FCharsUsed, APos + 1), APos);
  Throw(APos, GetResString(sdxXmlInvalidCharacter), {args.first, args.second});
}

void TdxXmlTextReaderImpl::ThrowUnexpectedToken(int32_t APos, StringView AExpected,
                                                StringView AExpected2) {
  if (AtEnd(APos))
    Throw(APos, GetResString(sdxXmlUnexpectedEof), {});
  // Shows a whole name where one stands, else the single character. In <a b c="1"> the parser
  // wants "=" after b and the message names the token 'c'.
  int32_t end = APos;
  while (!AtEnd(end) && (Is(FChars[end], NameChar) || FChars[end] == u':'))
    ++end;
  const String token = end > APos ? AsString(FChars, APos, end) : String(1, FChars[APos]);
  if (AExpected2.empty())
    Throw(APos, GetResString(sdxXmlUnexpectedToken), {token, AExpected});
  Throw(APos, GetResString(sdxXmlUnexpectedToken2), {token, AExpected, AExpected2});
}

void TdxXmlTextReaderImpl::ThrowUnexpectedEof(int32_t APos, StringView AWhat) {
  Throw(APos, GetResString(sdxXmlUnexpectedEofParsing), {AWhat});
}

void TdxXmlTextReaderImpl::ThrowUnclosedElements(int32_t APos) {
  if (FIndex == 0)
    Throw(APos, GetResString(sdxXmlUnexpectedEof), {});
  // Lists the open elements from the innermost outwards: with <a><w:b> open the message ends in
  // "w:b, a.". FIndex equals the number of open elements while content is read.
  String names;
  for (int32_t i = FIndex - 1; i >= 0; --i) {
    const TdxNodeData& element = *FNodes[i];
    if (!names.empty())
      names += u", ";
    if (!element.FPrefix->empty())
      names += *element.FPrefix + u":";
    names += *element.FLocalName;
  }
  Throw(APos, GetResString(sdxXmlUnclosedElements), {names + u"."});
}

// ---- Nodes ----------------------------------------------------------------

void TdxXmlTextReaderImpl::AddNodesUpTo(int32_t AIndex) {
  // The nodes are allocated one by one, so they keep their addresses when the vector grows. A
  // reference to the element stays good while attributes are added behind it.
  while (static_cast<int32_t>(FNodes.size()) <= AIndex)
    FNodes.push_back(std::make_unique<TdxNodeData>());
}

[[gnu::always_inline]] inline TdxNodeData& TdxXmlTextReaderImpl::AddNode(int32_t AIndex,
                                                                         int32_t ADepth) {
  if (static_cast<int32_t>(FNodes.size()) <= AIndex)
    AddNodesUpTo(AIndex);
  // Takes the node already at this index, whatever it held before; a reference to it from an
  // earlier node now shows the new one.
  TdxNodeData& node = *FNodes[AIndex];
  node.Clear(TdxXmlNodeType::None);
  node.FDepth = ADepth;
  return node;
}

TdxNodeData& TdxXmlTextReaderImpl::AddAttribute(int32_t ALine, int32_t ACol) {
  // Attributes follow their element directly: for an element at index 2 the third attribute lands
  // at 2 + 1 + 2 = 5. The content read later uses these places again.
  TdxNodeData& node = AddNode(FIndex + 1 + FAttributeCount, FIndex + 1);
  node.FType = TdxXmlNodeType::Attribute;
  node.FLineInfo.Set(ALine, ACol);
  ++FAttributeCount;
  return node;
}

void TdxXmlTextReaderImpl::ResetAttributes() {
  // The nodes themselves stay in FNodes; a count of 0 is what takes the attributes out of reach.
  FAttributeCount = 0;
  FAttributeHashTable = 0;
  FAttributeDuplicateWalkCount = 0;
  FAttributeLocalNameClash = false;
  FCurrentAttributeIndex = -1;
  FAttributeNeedNamespaceLookup = false;
  FNamespaceDeclarationCount = 0;
}

// Gives the element its own copy of the inherited settings the first time one of its attributes
// changes them. Elements without such attributes share their parent's. The flag prevents a second
// push and tells PopElementContext that there is one to take back.
void TdxXmlTextReaderImpl::PushXmlContext(TdxNodeData& AElement) {
  if (AElement.FXmlContextPushed)
    return;
  FXmlContexts.push_back(FXmlContexts.back());
  AElement.FXmlContextPushed = true;
}

void TdxXmlTextReaderImpl::PopElementContext() {
  // Answers the PushScope of ParseStartTag. FCurrentNode must be the element itself here, as its
  // flag decides about the context.
  FNamespaceManager->PopScope();
  if (FCurrentNode->FXmlContextPushed) {
    FXmlContexts.pop_back();
    FCurrentNode->FXmlContextPushed = false;
  }
}

// How a run of white space is reported under the settings and the xml:space in effect; None means
// that it is passed over.
TdxXmlNodeType TdxXmlTextReaderImpl::WhitespaceNodeType() const {
  if (FWhitespaceHandling == TdxWhitespaceHandling::None)
    return TdxXmlNodeType::None;
  if (XmlSpace() == TdxXmlSpace::Preserve)
    return TdxXmlNodeType::SignificantWhitespace;
  if (FWhitespaceHandling == TdxWhitespaceHandling::All)
    return TdxXmlNodeType::Whitespace;
  return TdxXmlNodeType::None;
}

// ---- The read loop --------------------------------------------------------

bool TdxXmlTextReaderImpl::Read() {
  for (;;) {
    // Cases that end in continue are housekeeping between nodes, and the loop goes on to the next
    // step. Those that return true have set FCurrentNode to a new node.
    switch (FParsingFunction) {
    case TParsingFunction::SwitchToInteractiveXmlDecl:
      FReadState = TdxXmlReadState::Interactive;
      FParsingFunction = FNextParsingFunction;
      // Without a declaration nothing has been consumed, and the loop goes on with the step stored
      // above.
      if (ParseXmlDeclaration()) {
        FParsingFunction = TParsingFunction::ResetAttributesRootLevel;
        return true;
      }
      continue;
    case TParsingFunction::DocumentContent:
      return ParseDocumentContent();
    case TParsingFunction::ElementContent:
      return ParseElementContent();
    case TParsingFunction::MoveToElementContent:
      // Done on the Read after a start tag, so the element's attributes stay available until then.
      // From here on nodes lie one level deeper.
      ResetAttributes();
      ++FIndex;
      FCurrentNode = &AddNode(FIndex, FIndex);
      FParsingFunction = TParsingFunction::ElementContent;
      continue;
    case TParsingFunction::PopElementContext:
      // Comes one Read after the end tag was reported, so that prefixes and xml:space still answer
      // for the element while its end tag is the current node.
      PopElementContext();
      FParsingFunction = FNextParsingFunction;
      continue;
    case TParsingFunction::PopEmptyElementContext:
      // An empty element has no end tag, so its scope closes here. The caller may have moved to an
      // attribute, and PopElementContext needs the element as the current node.
      FCurrentNode = FNodes[FIndex].get();
      FCurrentNode->FIsEmptyOrDefault = false;
      ResetAttributes();
      PopElementContext();
      FParsingFunction = FNextParsingFunction;
      continue;
    case TParsingFunction::ResetAttributesRootLevel:
      ResetAttributes();
      FCurrentNode = FNodes[FIndex].get();
      FParsingFunction =
          FIndex == 0 ? TParsingFunction::DocumentContent : TParsingFunction::ElementContent;
      continue;
    case TParsingFunction::PartialTextValue:
      // The caller went on without asking for the Value of a long text; its rest is checked and
      // passed over.
      FinishPartialText(nullptr);
      FParsingFunction = FNextParsingFunction;
      continue;
    default:
      return false;
    }
  }
}

bool TdxXmlTextReaderImpl::OnEndOfDocument() {
  // The current node becomes an empty one of type None at depth 0, so no data of the last node
  // shows after the end.
  FCurrentNode = &AddNode(0, 0);
  FCurrentNode->FLineInfo.Set(FLineNo, ColumnOf(FCharsUsed));
  FIndex = 0;
  FParsingFunction = TParsingFunction::Eof;
  FReadState = TdxXmlReadState::EndOfFile;
  return false;
}

bool TdxXmlTextReaderImpl::ParseDocumentContent() {
  for (;;) {
    // Each round starts from FCharPos again. A comment or instruction that is not reported makes
    // its parser return false, having moved FCharPos past it, perhaps in a shifted buffer.
    int32_t pos = FCharPos;
    const Char c = FChars[pos];
    if (c == u'<') {
      int32_t start = pos;
      // Four units tell "<!--" from other markup. The input may end sooner, which is why the
      // branches below test for the end.
      EnsureChars(start, pos, 4);
      const Char c1 = At(pos + 1);
      if (c1 == u'/') {
        Throw(pos + 2, GetResString(sdxXmlUnexpectedEndTag), {});
      } else if (c1 == u'?') {
        if (ParsePI(pos))
          return true;
        continue;
      } else if (c1 == u'!') {
        if (At(pos + 2) == u'-') {
          if (At(pos + 3) != u'-')
            ThrowUnexpectedToken(pos + 3, u"-");
          if (ParseComment(pos))
            return true;
          continue;
        }
        if (At(pos + 2) == u'[') {
          // A document may have character data only inside its root element; a fragment may have
          // it here.
          if (FDocumentMode)
            Throw(pos, u"InvalidRootData", {});
          if (ParseCData(pos))
            return true;
          continue;
        }
        if (AtEnd(pos + 2))
          Throw(pos + 2, GetResString(sdxXmlUnexpectedEof), {});
        Throw(pos, GetResString(sdxXmlDtdNotImplemented), {});
      } else if (AtEnd(pos + 1)) {
        Throw(pos + 1, GetResString(sdxXmlInvalidRootData), {});
      }
      if (FRootElementParsed && FDocumentMode)
        Throw(pos + 1, GetResString(sdxXmlMultipleRoots), {});
      FRootElementParsed = true;
      return ParseStartTag(pos);
    }
    if (AtEnd(pos)) {
      if (MoreChars(pos, pos))
        continue;
      if (!FRootElementParsed && FDocumentMode)
        ThrowAt(0, 0, GetResString(sdxXmlRootMissing), {});
      return OnEndOfDocument();
    }
    if (!FDocumentMode) {
      if (c == u'&' || !IsWhite(c)) {
        if (ParseText())
          return true;
        continue;
      }
    }
    if (c == u'&')
      Throw(pos, GetResString(sdxXmlDtdNotImplemented), {});
    if (!IsWhite(c)) {
      // Two different errors: a character that is legal in XML but misplaced outside the root, and
      // one that XML does not allow at all.
      if (Is(c, CharData) && !IsHighSurrogate(c) && !IsLowSurrogate(c))
        Throw(pos, GetResString(sdxXmlInvalidRootData), {});
      ThrowInvalidChar(pos);
    }
    // White space between the nodes of the document level.
    const TdxXmlNodeType type = WhitespaceNodeType();
    FStringBuilder.clear();
    int32_t start = pos;
    const int32_t line = FLineNo;
    const int32_t col = ColumnOf(pos);
    for (;;) {
      const Char w = FChars[pos];
      if (w == u' ' || w == u'\t') {
        if (type != TdxXmlNodeType::None)
          FStringBuilder += w;
        ++pos;
      } else if (w == u'\n' || w == u'\r') {
        if (w == u'\r' && AtEnd(pos + 1)) {
          // Whether a line feed follows decides if this is one line end or two, so the next
          // character must be decoded first. At the end of the input the carriage return stands
          // alone.
          start = pos;
          if (MoreChars(start, pos))
            continue;
        }
        if (w == u'\r' && FChars[pos + 1] == u'\n')
          ++pos;
        if (type != TdxXmlNodeType::None)
          FStringBuilder += u'\n';
        // NewLine gets the position of the last character of the line end, as columns count from
        // there.
        NewLine(pos);
        ++pos;
      } else if (AtEnd(pos)) {
        // What was collected is in FStringBuilder already, so the buffer may drop it.
        start = pos;
        if (!MoreChars(start, pos))
          break;
      } else {
        break;
      }
    }
    FCharPos = pos;
    const Char next = FChars[pos];
    // If something other than markup follows, no white space node is made and the outer loop deals
    // with that character.
    if (type != TdxXmlNodeType::None && (next == u'<' || AtEnd(pos))) {
      TdxNodeData& node = AddNode(FIndex, FIndex);
      node.FType = type;
      node.FLineInfo.Set(line, col);
      node.SetValue(FStringBuilder);
      FCurrentNode = &node;
      return true;
    }
  }
}

bool TdxXmlTextReaderImpl::ParseElementContent() {
  for (;;) {
    int32_t pos = FCharPos;
    const Char c = FChars[pos];
    if (c == u'<') {
      int32_t start = pos;
      EnsureChars(start, pos, 3);
      const Char c1 = FChars[pos + 1];
      if (c1 == u'/')
        return ParseEndTag(pos);
      if (c1 == u'?') {
        if (ParsePI(pos))
          return true;
        continue;
      }
      if (c1 == u'!') {
        // Nine units hold "<![CDATA[", the longest opening told apart here.
        EnsureChars(start, pos, 9);
        if (At(pos + 2) == u'-') {
          if (At(pos + 3) != u'-')
            ThrowUnexpectedToken(pos + 3, u"-");
          if (ParseComment(pos))
            return true;
          continue;
        }
        if (At(pos + 2) == u'[') {
          if (FCharsUsed - pos < 9 || StringView(FChars.data() + pos + 3, 6) != u"CDATA[")
            ThrowUnexpectedToken(pos + 3, u"CDATA[");
          if (ParseCData(pos))
            return true;
          continue;
        }
        // A document type declaration inside an element gets its own message; anything else after
        // "<!" is an unexpected token.
        int32_t end = pos + 2;
        while (!AtEnd(end) && Is(FChars[end], NameChar))
          ++end;
        if (StringView(FChars.data() + pos + 2, static_cast<size_t>(end - pos - 2)) == u"DOCTYPE")
          Throw(pos + 2, GetResString(sdxXmlUnexpectedDtd), {});
        ThrowUnexpectedToken(pos + 2, u"<!--", u"<[CDATA[");
      }
      if (AtEnd(pos + 1))
        ThrowUnclosedElements(pos + 1);
      return ParseStartTag(pos);
    }
    if (AtEnd(pos)) {
      if (MoreChars(pos, pos))
        continue;
      ThrowUnclosedElements(pos);
    }
    // False means blanks that the settings leave out; they have been consumed, so the loop goes on
    // with what follows.
    if (ParseText())
      return true;
  }
}

// ---- Names and tags -------------------------------------------------------

int32_t TdxXmlTextReaderImpl::ParseName(int32_t APos, int32_t& AColon, bool AAllowColon) {
  // Returns the position after the name and sets AColon to the place of its colon, or -1. For
  // "w:p>" at 10 the colon is at 11 and the result is 13. The name must be decoded already:
  // reaching the end of the decoded characters counts as the end of the input.
  AColon = -1;
  const Char* chars = FChars.data();
  if (!Is(chars[APos], NameStartChar)) {
    if (AtEnd(APos))
      ThrowUnexpectedEof(APos, u"Name");
    const auto args = EdxXmlException::BuildCharExceptionArgs(chars[APos], chars[APos + 1]);
    Throw(APos, GetResString(sdxXmlBadStartNameChar), {args.first, args.second});
  }
  int32_t pos = APos + 1;
  for (;;) {
    pos = SkipClass(chars, pos, NameChar);
    if (chars[pos] != u':')
      break;
    // A second colon is refused, as is the first where the caller allows none, such as in the
    // target of a processing instruction.
    if (!AAllowColon || AColon >= 0)
      Throw(pos, GetResString(sdxXmlBadNameChar), {u":", u"0x3A"});
    AColon = pos++;
    // The part after the colon must start like a name too, so "w:1" and "w:" fail.
    if (!Is(chars[pos], NameStartChar)) {
      if (AtEnd(pos))
        ThrowUnexpectedEof(pos, u"Name");
      const auto args = EdxXmlException::BuildCharExceptionArgs(chars[pos], chars[pos + 1]);
      Throw(pos, GetResString(sdxXmlBadStartNameChar), {args.first, args.second});
    }
  }
  if (AtEnd(pos))
    ThrowUnexpectedEof(pos, u"Name");
  return pos;
}

inline const String& TdxXmlTextReaderImpl::AddName(int32_t AStart, int32_t ALength) {
  if (ALength <= 0)
    return EmptyXmlName();
  const Char* name = FChars.data() + AStart;
  // A small cache before the name table. Length, first, last and middle unit choose the place,
  // which is cheaper than hashing the whole name; the full comparison below then decides.
  // NameCacheSize has to be a power of two for the mask to work.
  const uint32_t mix = static_cast<uint32_t>(ALength) * 17u + name[0] * 7u +
                       name[ALength - 1] * 31u + name[ALength >> 1] * 131u;
  const String*& cached = FNameCache[(mix ^ (mix >> 7)) & (NameCacheSize - 1)];
  if (cached && cached->size() == static_cast<size_t>(ALength) &&
      SameUnits(name, cached->data(), static_cast<size_t>(ALength)))
    return *cached;
  // A different name in the same place is simply replaced. Its instance stays in the name table,
  // so pointers handed out before remain good.
  cached = &FNameTable->Add(name, 0, ALength);
  return *cached;
}

inline int32_t TdxXmlTextReaderImpl::ParseQualifiedName(int32_t APos, const String*& APrefix,
                                                        const String*& ALocalName) {
  // Eight characters at least are decoded past APos (the sentinel after
  // them included), so the place can be picked from the first eight.
  constexpr int32_t Picked = 8;
  const Char* chars = FChars.data() + APos;
  if (FCharsUsed - APos <= Picked)
    return ParseNewQualifiedName(APos, nullptr, APrefix, ALocalName);
  uint64_t first;
  uint64_t next;
  // The two loads take units 0 to 3 and 4 to 7. They include what follows a short name, so one
  // name can occupy several places of the cache.
  std::memcpy(&first, chars, sizeof first);
  std::memcpy(&next, chars + 4, sizeof next);
  const uint64_t mix = (first * 0x9E3779B97F4A7C15ull) ^ (next * 0xC2B2AE3D27D4EB4Full);
  TQualifiedName& known = FQualifiedNames[(mix >> 56) & (QualifiedNameCacheSize - 1)];
  // The character after the name must be checked as well, or a remembered "w:p" would match the
  // start of "w:pPr".
  const auto length = static_cast<int32_t>(known.Text.size());
  // The same characters, then one that cannot go on a name: what the parse
  // found for them before.
  if (length > 0 && FCharsUsed - APos > length &&
      SameUnits(chars, known.Text.data(), static_cast<size_t>(length)) &&
      !Is(chars[length], NameChar) && chars[length] != u':') {
    APrefix = known.Prefix;
    ALocalName = known.LocalName;
    return APos + length;
  }
  return ParseNewQualifiedName(APos, &known, APrefix, ALocalName);
}

int32_t TdxXmlTextReaderImpl::ParseNewQualifiedName(int32_t APos, TQualifiedName* AKnown,
                                                    const String*& APrefix,
                                                    const String*& ALocalName) {
  TQualifiedName* const known = AKnown;
  int32_t colon;
  const int32_t end = ParseName(APos, colon, true);
  // Prefix and local name are interned separately, so that each can be compared by address.
  if (colon >= 0) {
    APrefix = &AddName(APos, colon - APos);
    ALocalName = &AddName(colon + 1, end - colon - 1);
  } else {
    APrefix = FEmpty;
    ALocalName = &AddName(APos, end - APos);
  }
  if (known) {
    // Stored only after ParseName has accepted the characters, so a hit in the cache needs no
    // checking of the name. AKnown is null near the end of the decoded characters.
    known->Text.assign(FChars.data() + APos, static_cast<size_t>(end - APos));
    known->Prefix = APrefix;
    known->LocalName = ALocalName;
  }
  return end;
}

void TdxXmlTextReaderImpl::ScanToEndOfTag(int32_t& AStart, int32_t& APos) {
  // A "<" ends the scan below wherever it stands (and the parse of the tag
  // too), so a "<" already decoded anywhere ahead proves the whole tag
  // decoded: the last one of the decoded input mostly is. Else tags follow
  // each other closely: one pass, a vector of units at a time, mostly finds
  // the next.
  if (FLastLessThan >= APos)
    return;
  {
    const StringView ahead(FChars.data() + APos,
                           static_cast<size_t>(std::min(FCharsUsed - APos, NearTagLimit)));
    const size_t at = FindUnitAtMostOrEqual(ahead, 0, 0, u'<');
    if (at < ahead.size() && ahead[at] == u'<')
      return;
  }
  // The open quote, or 0 outside a value. It is needed because a ">" inside quotes does not end
  // the tag, and it is kept across refills.
  Char quote = 0;
  for (;;) {
    const Char* chars = FChars.data();
    while (APos < FCharsUsed) {
      const Char c = chars[APos];
      // Both quotes, "<" and ">" have codes no greater than that of ">", so letters pass with one
      // comparison.
      if (c > u'>') {
        ++APos;
        continue;
      }
      if (quote != 0) {
        if (c == quote)
          quote = 0;
        else if (c == u'<')
          return;
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (c == u'>' || c == u'<') {
        return;
      }
      ++APos;
    }
    // The end of the input is not reported here; the parser that follows runs into it and knows
    // which error fits.
    if (!MoreChars(AStart, APos))
      return;
  }
}

void TdxXmlTextReaderImpl::ScanTo(int32_t& AStart, int32_t& APos, StringView ATerminator) {
  // Decodes ahead until the terminator is in the buffer, with AStart kept and corrected. If the
  // input ends first it just returns, and ParseCharacterData raises the error when it gets there.
  const auto length = static_cast<int32_t>(ATerminator.size());
  for (;;) {
    const Char* chars = FChars.data();
    // Stops where fewer units are left than the terminator has. With "--" at the end of the buffer
    // and "-->" wanted, APos stays on the first "-" and is tried again after the refill.
    while (APos + length <= FCharsUsed) {
      if (chars[APos] == ATerminator[0] &&
          StringView(chars + APos, ATerminator.size()) == ATerminator)
        return;
      ++APos;
    }
    if (!MoreChars(AStart, APos))
      return;
  }
}

bool TdxXmlTextReaderImpl::ParseStartTag(int32_t ALessThan) {
  // The whole tag is decoded before it is parsed, so the names and values
  // below are slices that do not move.
  int32_t start = ALessThan;
  int32_t scan = ALessThan + 1;
  ScanToEndOfTag(start, scan);
  // The scan may have shifted the buffer, so the position is taken from start and not from
  // ALessThan.
  int32_t pos = start + 1;
  // FIndex is the depth of the new element. A limit of 3 admits depths 0, 1 and 2, so three nested
  // elements.
  if (FIndex >= FSettings.MaxDepth())
    Throw(pos, GetResString(sdxXmlTooDeep), {FSettings.MaxDepth()});
  const int32_t nameStart = pos;
  const String* prefix;
  const String* localName;
  pos = ParseQualifiedName(pos, prefix, localName);
  TdxNodeData& element = AddNode(FIndex, FIndex);
  element.FType = TdxXmlNodeType::Element;
  element.FPrefix = prefix;
  element.FLocalName = localName;
  element.FLineInfo.Set(FLineNo, ColumnOf(nameStart));
  FCurrentNode = &element;
  // Opened before the attributes are read, so that their declarations belong to this element.
  FNamespaceManager->PushScope();
  const Char c = FChars[pos];
  if (IsWhite(c)) {
    ParseAttributes(pos);
  } else if (c == u'>') {
    FCharPos = pos + 1;
    FParsingFunction = TParsingFunction::MoveToElementContent;
  } else if (c == u'/') {
    if (FChars[pos + 1] != u'>') {
      if (AtEnd(pos + 1))
        ThrowUnexpectedEof(pos + 1, u">");
      ThrowUnexpectedToken(pos + 1, u">");
    }
    // An empty element opens no level: after its clearing-up step, parsing returns to the state it
    // is in now, document or element content.
    element.FIsEmptyOrDefault = true;
    FNextParsingFunction = FParsingFunction;
    FParsingFunction = TParsingFunction::PopEmptyElementContext;
    FCharPos = pos + 2;
  } else if (AtEnd(pos)) {
    ThrowUnclosedElements(pos);
  } else {
    const auto args = EdxXmlException::BuildCharExceptionArgs(c, FChars[pos + 1]);
    Throw(pos, GetResString(sdxXmlBadNameChar), {args.first, args.second});
  }
  // Must come after the attributes, since a prefix may be used before its declaration in the same
  // tag, as in <w:p xmlns:w="...">.
  ResolveNamespaces(element);
  // Two attributes of one name in one namespace (or too many first-letter
  // collisions to check cheaply) are refused, but reading may go on. One
  // local name in two namespaces ("xmlns:w" beside "w:w") is ordinary XML.
  if (FAttributeDuplicateWalkCount >= ReaderLimits::XmlDuplicateAttributeWalk ||
      (FAttributeLocalNameClash && HasDuplicateAttribute()))
    throw ENotImplemented(u"Not implemented");
  return true;
}

bool TdxXmlTextReaderImpl::HasDuplicateAttribute() const {
  const int32_t last = FIndex + FAttributeCount;
  // Compares each pair once. Local names are interned, so their addresses suffice. The cost grows
  // with the square of the count, so ParseStartTag asks only after a local name was seen twice.
  for (int32_t i = FIndex + 1; i <= last; ++i)
    for (int32_t j = i + 1; j <= last; ++j)
      if (FNodes[i]->FLocalName == FNodes[j]->FLocalName &&
          *FNodes[i]->FNamespace == *FNodes[j]->FNamespace)
        return true;
  return false;
}

void TdxXmlTextReaderImpl::ParseAttributes(int32_t APos) {
  TdxNodeData& element = *FNodes[FIndex];
  // The whole tag is decoded (ParseStartTag): the buffer does not move.
  const Char* const chars = FChars.data();
  int32_t pos = APos;
  for (;;) {
    // Remembered to insist on white space before each attribute: in a="1"b="2" the position has
    // not moved when b is reached, and that is an error.
    const int32_t wsStart = pos;
    for (;;) {
      const Char w = chars[pos];
      if (w == u' ' || w == u'\t') {
        ++pos;
      } else if (w == u'\n') {
        NewLine(pos++);
      } else if (w == u'\r') {
        if (chars[pos + 1] == u'\n')
          ++pos;
        NewLine(pos++);
      } else {
        break;
      }
    }
    const Char c = chars[pos];
    if (Is(c, NameStartChar)) {
      if (pos == wsStart) {
        int32_t end = pos;
        while (!AtEnd(end) && (Is(chars[end], NameChar) || chars[end] == u':'))
          ++end;
        Throw(pos, GetResString(sdxXmlExpectingWhitespace), {AsString(FChars, pos, end)});
      }
      const int32_t nameStart = pos;
      const String* prefix;
      const String* localName;
      pos = ParseQualifiedName(pos, prefix, localName);
      TdxNodeData& attribute = AddAttribute(FLineNo, ColumnOf(nameStart));
      attribute.FPrefix = prefix;
      attribute.FLocalName = localName;
      if (!prefix->empty())
        FAttributeNeedNamespaceLookup = true;
      // Declarations and other attributes each have their own budget.
      if (attribute.FPrefix == FXmlNs ||
          (attribute.FPrefix->empty() && attribute.FLocalName == FXmlNs)) {
        if (++FNamespaceDeclarationCount > ReaderLimits::XmlNamespaceDeclarations)
          Throw(nameStart, GetResString(sdxXmlTooManyNamespaces),
                {ReaderLimits::XmlNamespaceDeclarations});
      } else if (FAttributeCount - FNamespaceDeclarationCount > ReaderLimits::XmlAttributes) {
        Throw(nameStart, GetResString(sdxXmlTooManyAttributes), {ReaderLimits::XmlAttributes});
      }
      // One bit per value of the first letter's low five bits: "a" (0x61) and "A" (0x41) both give
      // bit 1. If the bit is not set, no earlier attribute has this name and the walk is saved.
      const uint32_t bit = 1u << ((*attribute.FLocalName)[0] & 0x1F);
      if ((FAttributeHashTable & bit) != 0 &&
          FAttributeDuplicateWalkCount < ReaderLimits::XmlDuplicateAttributeWalk) {
        ++FAttributeDuplicateWalkCount;
        // The new attribute is already counted and lies at FIndex + FAttributeCount, so the loop
        // ends just before it.
        for (int32_t i = FIndex + 1; i < FIndex + FAttributeCount; ++i)
          if (FNodes[i]->FLocalName == attribute.FLocalName) {
            FAttributeLocalNameClash = true;
            break;
          }
      }
      FAttributeHashTable |= bit;
      const auto skipWhite = [&] {
        while (IsWhite(chars[pos])) {
          // Of a CR LF pair only the line feed counts, so the line number rises by one.
          if (chars[pos] == u'\n' || (chars[pos] == u'\r' && chars[pos + 1] != u'\n'))
            NewLine(pos);
          ++pos;
        }
      };
      // Mostly name="value", with no white space around the "=".
      if (chars[pos] != u'=') {
        skipWhite();
        if (chars[pos] != u'=')
          ThrowUnexpectedToken(pos, u"=");
      }
      ++pos;
      if (IsWhite(chars[pos]))
        skipWhite();
      if (chars[pos] != u'"' && chars[pos] != u'\'')
        ThrowUnexpectedToken(pos, u"\"", u"'");
      pos = ParseAttributeValue(attribute, pos);
      // Declarations and xml: attributes take effect as soon as they are read. Names in this tag
      // still wait for ResolveNamespaces.
      if (attribute.FPrefix == FXmlNs || attribute.FPrefix == FXml ||
          (attribute.FPrefix->empty() && attribute.FLocalName == FXmlNs))
        OnXmlReservedAttribute(attribute);
      continue;
    }
    if (c == u'>') {
      FCharPos = pos + 1;
      FParsingFunction = TParsingFunction::MoveToElementContent;
      return;
    }
    if (c == u'/') {
      if (chars[pos + 1] != u'>') {
        if (AtEnd(pos + 1))
          ThrowUnexpectedEof(pos + 1, u">");
        ThrowUnexpectedToken(pos + 1, u">");
      }
      element.FIsEmptyOrDefault = true;
      FNextParsingFunction = FParsingFunction;
      FParsingFunction = TParsingFunction::PopEmptyElementContext;
      FCharPos = pos + 2;
      return;
    }
    if (AtEnd(pos))
      ThrowUnclosedElements(pos);
    const auto args = EdxXmlException::BuildCharExceptionArgs(c, chars[pos + 1]);
    Throw(pos, GetResString(sdxXmlBadStartNameChar), {args.first, args.second});
  }
}

inline int32_t TdxXmlTextReaderImpl::ParseAttributeValue(TdxNodeData& AAttribute, int32_t APos) {
  const Char quote = FChars[APos];
  const Char* chars = FChars.data();
  const int32_t valueStart = APos + 1;
  AAttribute.FQuoteChar = quote;
  // Where the value starts, kept apart from the position of the name; errors about a namespace URI
  // point here.
  AAttribute.FLineInfo2.Set(FLineNo, ColumnOf(valueStart));
  // Most values hold nothing to convert, so this one step reaches the closing quote and the value
  // stays a slice. Stopping at anything else hands over to the slower parse, which starts with the
  // part already passed.
  const int32_t pos = SkipClass(chars, valueStart, AttrValue);
  if (chars[pos] == quote) {
    AAttribute.SetValueSlice(&FChars, valueStart, pos - valueStart);
    return pos + 1;
  }
  return ParseBuiltAttributeValue(AAttribute, valueStart, pos);
}

int32_t TdxXmlTextReaderImpl::ParseBuiltAttributeValue(TdxNodeData& AAttribute, int32_t AValueStart,
                                                       int32_t APos) {
  const Char quote = AAttribute.FQuoteChar;
  const Char* chars = FChars.data();
  const int32_t valueStart = AValueStart;
  int32_t pos = APos;
  // The builder is shared by the parsers; SetValue takes a copy of it at the end.
  String& value = FStringBuilder;
  value.assign(chars + valueStart, static_cast<size_t>(pos - valueStart));
  for (;;) {
    const Char c = chars[pos];
    if (c == quote)
      break;
    // The other kind of quote and ">" are plain characters inside a value.
    if (Is(c, AttrValue) || c == u'"' || c == u'\'' || c == u'>') {
      value += c;
      ++pos;
    } else if (c == u'\t') {
      value += u' ';
      ++pos;
    } else if (c == u'\n' || c == u'\r') {
      // A line end written in the value becomes one blank, CR LF included. One written as a
      // reference comes through ParseReference and stays: "a", CR LF, "b&#10;" gives "a b" and a
      // line feed.
      value += u' ';
      if (c == u'\r' && chars[pos + 1] == u'\n')
        ++pos;
      NewLine(pos++);
    } else if (c == u'&') {
      int32_t end;
      // A negative result means an entity that is not predefined. Nothing was added for it and end
      // is not set.
      if (ParseReference(pos, value, end) < 0)
        Throw(pos, GetResString(sdxXmlDtdNotImplemented), {});
      pos = end;
    } else if (c == u'<') {
      Throw(pos, GetResString(sdxXmlBadAttributeChar), {u"<", u"0x3C"});
    } else if (IsHighSurrogate(c) && IsLowSurrogate(chars[pos + 1])) {
      value += c;
      value += chars[pos + 1];
      pos += 2;
    } else if (AtEnd(pos)) {
      Throw(pos, GetResString(sdxXmlUnexpectedEof), {});
    } else {
      ThrowInvalidChar(pos);
    }
  }
  AAttribute.SetValue(value);
  return pos + 1;
}

int32_t TdxXmlTextReaderImpl::ParseReference(int32_t APos, String& ABuilder, int32_t& AEnd) {
  // Reads the reference that starts with the "&" at APos. It returns 1 after adding the character
  // and setting AEnd behind the ";", or -1, with neither done, for a name it does not know.
  // Malformed references raise an error.
  const Char* chars = FChars.data();
  int32_t pos = APos + 1;
  if (chars[pos] == u'#') {
    ++pos;
    const bool hex = chars[pos] == u'x';
    if (hex)
      ++pos;
    // For "&#x41;" at 0 the digits start at 3, the run of two ends at 5 on the ";", the value is
    // 0x41 and AEnd becomes 6.
    const int32_t digits = pos;
    const TdxDigitRun run = ReadDigitRun(
        StringView(chars + pos, static_cast<size_t>(FCharsUsed - pos)), hex ? 16 : 10, MaxInt);
    pos += static_cast<int32_t>(run.Length);
    const int64_t value = run.Value;
    // No digit at all, as in "&#;", is as wrong as a missing ";".
    if (pos == digits || chars[pos] != u';') {
      if (AtEnd(pos))
        ThrowUnexpectedEof(pos, u"");
      Throw(pos, GetResString(hex ? sdxXmlBadHexEntity : sdxXmlBadDecimalEntity), {});
    }
    if (run.Overflow)
      Throw(digits, GetResString(sdxXmlCharEntityOverflow), {});
    // Values above 0xFFFF need a surrogate pair; the highest character is 0x10FFFF.
    if (value > 0xFFFF) {
      if (value > 0x10FFFF)
        Throw(digits, GetResString(sdxXmlInvalidCharacter), {u"", u"0x" + IntToHex(value, 2)});
      AppendCodePoint(ABuilder, value);
    } else {
      const auto ch = static_cast<Char>(value);
      // A reference must not bring in what could not be written directly, including half a
      // surrogate pair. The settings can turn this check off for values up to 0xFFFF.
      if (FCheckCharacters && (!Is(ch, CharData) || IsHighSurrogate(ch) || IsLowSurrogate(ch))) {
        const auto args = EdxXmlException::BuildCharExceptionArgs(ch, 0);
        Throw(digits, GetResString(sdxXmlInvalidCharacter), {args.first, args.second});
      }
      ABuilder += ch;
    }
    AEnd = pos + 1;
    return 1;
  }
  if (!Is(chars[pos], NameStartChar)) {
    if (AtEnd(pos))
      Throw(pos, GetResString(sdxXmlUnexpectedEof), {});
    const auto args = EdxXmlException::BuildCharExceptionArgs(chars[pos], chars[pos + 1]);
    Throw(pos, GetResString(sdxXmlBadStartNameChar), {args.first, args.second});
  }
  const int32_t nameStart = pos;
  while (Is(chars[pos], NameChar) || chars[pos] == u':')
    ++pos;
  // A name without the closing ";" is also answered with -1, unless the input ends there.
  if (chars[pos] != u';') {
    if (AtEnd(pos))
      Throw(pos, GetResString(sdxXmlUnexpectedEof), {});
    return -1;
  }
  const StringView name(chars + nameStart, static_cast<size_t>(pos - nameStart));
  Char value;
  if (name == u"amp")
    value = u'&';
  else if (name == u"lt")
    value = u'<';
  else if (name == u"gt")
    value = u'>';
  else if (name == u"quot")
    value = u'"';
  else if (name == u"apos")
    value = u'\'';
  else
    return -1;
  ABuilder += value;
  AEnd = pos + 1;
  return 1;
}

void TdxXmlTextReaderImpl::OnXmlReservedAttribute(TdxNodeData& AAttribute) {
  TdxNodeData& element = *FNodes[FIndex];
  const String& local = *AAttribute.FLocalName;
  if (AAttribute.FPrefix->empty() || AAttribute.FPrefix == FXmlNs) {
    // The URI is interned because AddNamespaceDeclaration compares it by address.
    const String& uri = FNameTable->Add(AAttribute.ValueView());
    AAttribute.FNamespace = FXmlNsUri;
    // A default namespace is kept in the context, where ResolveNamespaces finds it for elements
    // without a prefix, and with the manager, which answers lookups.
    if (AAttribute.FPrefix->empty()) {
      PushXmlContext(element);
      FXmlContexts.back().DefaultNamespace = &uri;
      AddNamespaceDeclaration(AAttribute, *FEmpty, uri);
    } else {
      // A prefix cannot be bound to nothing; xmlns="" is allowed and cancels the default
      // namespace. The column less one is that of the opening quote.
      if (uri.empty())
        ThrowAt(AAttribute.FLineInfo2.FLineNo, AAttribute.FLineInfo2.FLinePos - 1,
                GetResString(sdxXmlBadNamespaceDecl), {});
      AddNamespaceDeclaration(AAttribute, local, uri);
    }
    return;
  }
  // Of the attributes with the prefix xml, space and lang change the context; others stay ordinary
  // attributes.
  if (IsWord(local, u"space")) {
    PushXmlContext(element);
    // Every text run of a package part says xml:space="preserve": the value
    // is read where it lies unless it needs trimming.
    StringView trimmed = AAttribute.ValueView();
    String copy;
    if (!IsWord(trimmed, u"preserve") && !IsWord(trimmed, u"default")) {
      copy = Trim(trimmed);
      trimmed = copy;
    }
    if (IsWord(trimmed, u"preserve"))
      FXmlContexts.back().XmlSpace = TdxXmlSpace::Preserve;
    else if (IsWord(trimmed, u"default"))
      FXmlContexts.back().XmlSpace = TdxXmlSpace::Default;
    else
      ThrowAt(AAttribute.FLineInfo.FLineNo, AAttribute.FLineInfo.FLinePos,
              GetResString(sdxXmlInvalidXmlSpace), {AAttribute.StringValue()});
  } else if (IsWord(local, u"lang")) {
    PushXmlContext(element);
    FXmlContexts.back().XmlLang = AAttribute.StringValue();
  }
}

void TdxXmlTextReaderImpl::AddNamespaceDeclaration(TdxNodeData& AAttribute, const String& APrefix,
                                                   const String& AUri) {
  const TdxLineInfo& at = AAttribute.FLineInfo;
  const TdxLineInfo& value = AAttribute.FLineInfo2;
  // Compares addresses, so AUri must be an instance of the reader's name table. The two reserved
  // URIs cannot be bound to prefixes of a document's choice; xml may be declared with its own URI.
  if (&AUri == FXmlNsUri) {
    if (&APrefix == FXmlNs)
      ThrowAt(value.FLineNo, value.FLinePos, GetResString(sdxXmlXmlnsPrefix), {});
    ThrowAt(value.FLineNo, value.FLinePos, GetResString(sdxXmlReservedNamespace), {APrefix});
  }
  if (&AUri == FXmlUri && &APrefix != FXml)
    ThrowAt(value.FLineNo, value.FLinePos, GetResString(sdxXmlReservedNamespace), {APrefix});
  if (AUri.empty() && !APrefix.empty())
    ThrowAt(at.FLineNo, at.FLinePos, GetResString(sdxXmlBadNamespaceDecl), {});
  // With an alias from A to B, a prefix declared as A is bound to B, and elements using it report
  // B. The first matching pair counts. The checks above look at the URI as written.
  const String* uri = &AUri;
  if (const TdxXmlReaderSettings::TNamespaceAliases* aliases = FSettings.NamespaceAliases())
    for (const auto& [from, to] : *aliases)
      if (from == AUri) {
        uri = &to;
        break;
      }
  try {
    // The manager refuses wrong uses of xml and xmlns without knowing where they stand, so its
    // error is raised again with the position. The message goes in as an argument, so a "%" in it
    // is not taken for a place to fill.
    FNamespaceManager->AddNamespace(APrefix, *uri);
  } catch (const EdxXmlArgumentException& error) {
    ThrowAt(at.FLineNo, at.FLinePos, u"%s", {error.Message()});
  }
}

void TdxXmlTextReaderImpl::ResolveNamespaces(TdxNodeData& AElement) {
  if (!AElement.FPrefix->empty()) {
    const int32_t decl = FNamespaceManager->LookupNamespaceDecl(AElement.FPrefix);
    if (decl < 0)
      ThrowAt(AElement.FLineInfo.FLineNo, AElement.FLineInfo.FLinePos,
              GetResString(sdxXmlUndeclaredPrefix), {*AElement.FPrefix});
    AElement.FNamespace = FNamespaceManager->Declaration(decl).Uri;
  } else {
    // Elements without a prefix take the innermost default namespace, which is empty if none was
    // declared.
    AElement.FNamespace = FXmlContexts.back().DefaultNamespace;
  }
  // The flag is set by the first attribute with a prefix; without one there is nothing to look up.
  if (!FAttributeNeedNamespaceLookup)
    return;
  for (int32_t i = FIndex + 1; i <= FIndex + FAttributeCount; ++i) {
    TdxNodeData& attribute = *FNodes[i];
    // The default namespace does not apply to attributes: without a prefix they have no namespace.
    if (attribute.FPrefix->empty())
      continue;
    // The prefixes xml and xmlns are found as well, as the manager declares them from the start.
    const int32_t decl = FNamespaceManager->LookupNamespaceDecl(attribute.FPrefix);
    if (decl < 0)
      ThrowAt(attribute.FLineInfo.FLineNo, attribute.FLineInfo.FLinePos,
              GetResString(sdxXmlUndeclaredPrefix), {*attribute.FPrefix});
    attribute.FNamespace = FNamespaceManager->Declaration(decl).Uri;
  }
}

bool TdxXmlTextReaderImpl::ParseEndTag(int32_t ALessThan) {
  int32_t start = ALessThan;
  int32_t scan = ALessThan + 2;
  ScanToEndOfTag(start, scan);
  int32_t pos = start + 2;
  // FIndex is the level of the content, so the element being closed lies one below.
  TdxNodeData& element = *FNodes[FIndex - 1];
  const String& prefix = *element.FPrefix;
  const String& local = *element.FLocalName;
  const Char* chars = FChars.data();
  // The end tag is compared character by character with the names of the start tag, so nothing is
  // parsed or interned for it.
  bool match = true;
  int32_t p = pos;
  if (!prefix.empty()) {
    // Strictly more characters than the prefix has, as the colon must be there too.
    match = FCharsUsed - p > static_cast<int32_t>(prefix.size()) &&
            SameUnits(chars + p, prefix.data(), prefix.size()) && chars[p + prefix.size()] == u':';
    p += static_cast<int32_t>(prefix.size()) + 1;
  }
  match = match && FCharsUsed - p >= static_cast<int32_t>(local.size()) &&
          SameUnits(chars + p, local.data(), local.size());
  p += static_cast<int32_t>(local.size());
  // The name must end here, or </w:pPr> would close w:p.
  if (match && (Is(chars[p], NameChar) || chars[p] == u':'))
    match = false;
  if (!match) {
    int32_t end = pos;
    while (!AtEnd(end) && (Is(chars[end], NameChar) || chars[end] == u':'))
      ++end;
    const String qualified = prefix.empty() ? local : prefix + u":" + local;
    Throw(pos, GetResString(sdxXmlTagMismatch),
          {qualified, IntToStr(element.FLineInfo.FLineNo), IntToStr(element.FLineInfo.FLinePos),
           AsString(FChars, pos, end)});
  }
  // Taken before the white space below can change the line.
  const int32_t nameLine = FLineNo;
  const int32_t nameCol = ColumnOf(pos);
  for (;;) {
    const Char w = chars[p];
    if (w == u' ' || w == u'\t') {
      ++p;
    } else if (w == u'\n' || w == u'\r') {
      if (w == u'\r' && chars[p + 1] == u'\n')
        ++p;
      NewLine(p++);
    } else {
      break;
    }
  }
  if (chars[p] != u'>') {
    if (AtEnd(p))
      ThrowUnclosedElements(p);
    ThrowUnexpectedToken(p, u">");
  }
  FCharPos = p + 1;
  --FIndex;
  // The element's own node becomes its end tag. It keeps names, namespace and depth, and also the
  // flag that PopElementContext needs on the next Read.
  element.FType = TdxXmlNodeType::EndElement;
  element.FLineInfo.Set(nameLine, nameCol);
  element.FIsEmptyOrDefault = false;
  FCurrentNode = &element;
  FNextParsingFunction =
      FIndex == 0 ? TParsingFunction::DocumentContent : TParsingFunction::ElementContent;
  FParsingFunction = TParsingFunction::PopElementContext;
  return true;
}

// ---- Text -----------------------------------------------------------------

bool TdxXmlTextReaderImpl::ParseText() {
  const int32_t line = FLineNo;
  const int32_t col = ColumnOf(FCharPos);
  String& sb = FStringBuilder;
  sb.clear();
  // The text runs from start to pos. Until something has to change it remains a slice; from then
  // on sb holds what came before seg, and seg to pos is still to be added.
  int32_t start = FCharPos;
  int32_t seg = start;
  int32_t pos = start;
  bool building = false;
  // Gathers the bits of the characters passed. It stays at 0x20 or below while there are just
  // blanks, so one comparison tells whether the text is white space.
  uint32_t orMask = 0;
  const auto flush = [&] {
    if (!building) {
      // The first flush takes the text from its start, later ones the part since the last.
      sb.assign(FChars.data() + start, static_cast<size_t>(pos - start));
      building = true;
    } else {
      sb.append(FChars.data() + seg, static_cast<size_t>(pos - seg));
    }
    seg = pos;
  };
  // At the end of the decoded input: read on when the text so far is short
  // (or all blank), else return it in part. False: return in part.
  const auto more = [&]() -> bool {
    const int32_t capacity = static_cast<int32_t>(FChars.size()) - 1;
    int32_t keep = building ? seg : start;
    // Text that already fills more than half the buffer is handed out now, so a long text does not
    // make the buffer grow with it.
    if (FCharsUsed - keep > capacity / 2) {
      if (orMask > 0x20)
        return false;
      // Blanks so far: collect them, up to a limit, and read on.
      flush();
      if (static_cast<int32_t>(sb.size()) >= MaxWhitespaceCollected)
        return false;
      keep = seg;
    }
    int32_t shift;
    // Getting nothing is no reason to stop: FIsEof is then set, and the tests in the loop take
    // their end-of-input branch at the same position.
    const bool added = ReadData(keep, shift) > 0;
    start -= shift;
    seg -= shift;
    pos -= shift;
    (void)added;
    return true;
  };
  bool partial = false;
  for (;;) {
    const Char* chars = FChars.data();
    Char c;
    {
      const Char* p = chars + pos;
      while (Is(c = *p, Text)) {
        orMask |= c;
        ++p;
      }
      pos = static_cast<int32_t>(p - chars);
    }
    if (c == u'<')
      break;
    if (c == u'\t') {
      ++pos;
    } else if (c == u'\n') {
      NewLine(pos++);
    } else if (c == u'\r') {
      if (AtEnd(pos + 1) && !FIsEof) {
        if (!more()) {
          partial = true;
          break;
        }
        continue;
      }
      // Line ends become a single line feed, so "a", CR LF, "b" gives "a", LF, "b". That changes
      // the text and ends its life as a slice.
      flush();
      sb += u'\n';
      if (chars[pos + 1] == u'\n')
        ++pos;
      NewLine(pos++);
      seg = pos;
    } else if (c == u'&') {
      // The reference must be decoded up to its end before ParseReference sees it, as that does
      // not read on itself.
      int32_t p = pos + 1;
      while (!AtEnd(p) && (Is(chars[p], NameChar) || chars[p] == u'#' || chars[p] == u':'))
        ++p;
      if (AtEnd(p) && !FIsEof) {
        if (!more()) {
          partial = true;
          break;
        }
        continue;
      }
      String one;
      int32_t end;
      if (ParseReference(pos, one, end) < 0) {
        // The text before an unknown entity is delivered first. The next round starts at the "&",
        // finds pos equal to start and raises the error.
        if (pos > start)
          break;
        Throw(pos, GetResString(sdxXmlDtdNotImplemented), {});
      }
      flush();
      sb += one;
      // A blank written as a reference still counts as white space, while any other character sets
      // a bit above 0x20, whatever its code.
      for (Char r : one)
        orMask |= IsWhite(r) ? 0 : 0x100;
      pos = end;
      seg = pos;
    } else if (c == u']') {
      // Two more characters are needed to tell "]]>" from a harmless "]".
      if ((AtEnd(pos + 1) || AtEnd(pos + 2)) && !FIsEof) {
        if (!more()) {
          partial = true;
          break;
        }
        continue;
      }
      if (chars[pos + 1] == u']' && chars[pos + 2] == u'>')
        Throw(pos, GetResString(sdxXmlCDataEndInText), {});
      orMask |= c;
      ++pos;
    } else if (IsHighSurrogate(c) && IsLowSurrogate(chars[pos + 1])) {
      orMask |= c;
      pos += 2;
    } else if (AtEnd(pos) || (IsHighSurrogate(c) && AtEnd(pos + 1) && !FIsEof)) {
      // Text that ends with the input is returned as it is; whether the document may end here is
      // decided by the content parser on its next turn.
      if (FIsEof && AtEnd(pos))
        break;
      if (!more()) {
        partial = true;
        break;
      }
    } else {
      ThrowInvalidChar(pos);
    }
  }
  const bool ended = !partial;
  if (building)
    sb.append(FChars.data() + seg, static_cast<size_t>(pos - seg));
  // Set before the type is known, so text that is not reported counts as read.
  FCharPos = pos;
  const bool nonBlank =
      orMask > 0x20 ||
      (!ended && building && static_cast<int32_t>(sb.size()) >= MaxWhitespaceCollected);
  TdxXmlNodeType type = nonBlank ? TdxXmlNodeType::Text : WhitespaceNodeType();
  if (!ended && !nonBlank)
    type = TdxXmlNodeType::Text; // a blank run too long to hold is reported as text
  if (type == TdxXmlNodeType::None)
    return false;
  TdxNodeData& node = AddNode(FIndex, FIndex);
  node.FType = type;
  node.FLineInfo.Set(line, col);
  if (building)
    node.SetValue(sb);
  else
    node.SetValueSlice(&FChars, start, pos - start);
  FCurrentNode = &node;
  if (!ended) {
    // Keeps the present state for later and marks the text as unfinished; either Value or the next
    // Read then deals with the rest.
    FNextParsingFunction = FParsingFunction;
    FParsingFunction = TParsingFunction::PartialTextValue;
  }
  return true;
}

void TdxXmlTextReaderImpl::ReserveForRestOfInput(String& ATarget, size_t AHeld) {
  int64_t position = 0;
  try {
    position = FStream->Position();
  } catch (const Exception&) {
    return;
  }
  // Adds up what could still belong to the text: bytes not yet read, bytes not yet decoded and
  // characters not yet parsed. With 1000, 200 and 50 of them that is 1250 units for UTF-8, at most
  // one per byte, and 650 for UTF-16.
  const int64_t unread = std::max<int64_t>(FStreamSize - position, 0);
  const int64_t bytes = unread + static_cast<int64_t>(FBytesUsed - FBytePos);
  int64_t room = (FEncoding == TEncoding::Utf8 ? bytes : bytes / 2) + (FCharsUsed - FCharPos);
  if (FMaxCharactersInDocument > 0)
    room = std::min(room, FMaxCharactersInDocument);
  const int64_t wanted = static_cast<int64_t>(AHeld) + room;
  // Nothing to do if the string has the room already, and nothing to try beyond what a string can
  // hold.
  if (wanted <= static_cast<int64_t>(ATarget.capacity()) ||
      wanted > static_cast<int64_t>(ATarget.max_size()))
    return;
  try {
    ATarget.reserve(static_cast<size_t>(wanted));
  } catch (const std::bad_alloc&) {
    // Doubling as the text grows still reads it.
  }
}

// Goes on from FCharPos to the end of the text, under the same rules as ParseText. Characters are
// checked even if the text is not wanted, so errors in it are still raised.
void TdxXmlTextReaderImpl::FinishPartialText(String* ATarget) {
  // The rest of a text returned in part: appended to the node's value when
  // it is asked for, else passed over without being kept.
  const bool collect = ATarget != nullptr;
  String ignored;
  String& sb = collect ? *ATarget : ignored;
  int32_t pos = FCharPos;
  int32_t seg = pos;
  for (;;) {
    const Char* chars = FChars.data();
    pos = SkipClass(chars, pos, Text);
    const Char c = chars[pos];
    if (c == u'<')
      break;
    if (c == u'\t') {
      ++pos;
    } else if (c == u'\n') {
      NewLine(pos++);
    } else if (c == u'\r') {
      if (AtEnd(pos + 1) && !FIsEof) {
        if (collect)
          sb.append(chars + seg, static_cast<size_t>(pos - seg));
        // The part so far has been appended, so moving seg up lets the refill drop it, and the
        // buffer need not grow with the text.
        seg = pos;
        MoreChars(seg, pos);
        continue;
      }
      if (collect) {
        sb.append(chars + seg, static_cast<size_t>(pos - seg));
        sb += u'\n';
      }
      if (chars[pos + 1] == u'\n')
        ++pos;
      NewLine(pos++);
      seg = pos;
    } else if (c == u'&') {
      int32_t p = pos + 1;
      while (!AtEnd(p) && (Is(chars[p], NameChar) || chars[p] == u'#' || chars[p] == u':'))
        ++p;
      if (AtEnd(p) && !FIsEof) {
        if (collect)
          sb.append(chars + seg, static_cast<size_t>(pos - seg));
        seg = pos;
        MoreChars(seg, pos);
        continue;
      }
      String one;
      int32_t end;
      if (ParseReference(pos, one, end) < 0)
        break; // refused by the next step
      if (collect) {
        sb.append(chars + seg, static_cast<size_t>(pos - seg));
        sb += one;
      }
      pos = end;
      seg = pos;
    } else if (c == u']') {
      if ((AtEnd(pos + 1) || AtEnd(pos + 2)) && !FIsEof) {
        if (collect)
          sb.append(chars + seg, static_cast<size_t>(pos - seg));
        seg = pos;
        MoreChars(seg, pos);
        continue;
      }
      if (chars[pos + 1] == u']' && chars[pos + 2] == u'>')
        Throw(pos, GetResString(sdxXmlCDataEndInText), {});
      ++pos;
    } else if (IsHighSurrogate(c) && IsLowSurrogate(chars[pos + 1])) {
      pos += 2;
    } else if (AtEnd(pos) || (IsHighSurrogate(c) && AtEnd(pos + 1) && !FIsEof)) {
      if (FIsEof && AtEnd(pos))
        break;
      if (collect)
        sb.append(chars + seg, static_cast<size_t>(pos - seg));
      seg = pos;
      // Gives up only if no characters came and none are left; the content parser then reports the
      // missing end tag.
      if (!MoreChars(seg, pos) && AtEnd(pos))
        break;
    } else {
      ThrowInvalidChar(pos);
    }
  }
  if (collect)
    sb.append(FChars.data() + seg, static_cast<size_t>(pos - seg));
  FCharPos = pos;
}

// ---- Comments, CDATA, processing instructions -----------------------------

int32_t TdxXmlTextReaderImpl::ParseCharacterData(int32_t AStart, int32_t APos,
                                                 StringView ATerminator, StringView AWhat,
                                                 bool AComment) {
  // The whole section is decoded (ScanTo) before this runs.
  const Char* chars = FChars.data();
  // Checks the section from APos to the terminator and, in full mode, makes it the value of the
  // current node. It returns the terminator's position and leaves FCharPos behind it.
  int32_t pos = APos;
  int32_t seg = pos;
  bool building = false;
  String& sb = FStringBuilder;
  sb.clear();
  const Char last = ATerminator[0];
  for (;;) {
    const Char c = chars[pos];
    // The length is cut to what is left in the buffer, so a terminator is not looked for beyond
    // it.
    if (c == last &&
        StringView(chars + pos,
                   std::min<size_t>(ATerminator.size(), static_cast<size_t>(FCharsUsed - pos))) ==
            ATerminator)
      break;
    // The terminator was ruled out just above, so these two hyphens are not followed by ">". That
    // also refuses a comment ending in "--->". At the end of the input the end is reported
    // instead.
    if (AComment && c == u'-' && chars[pos + 1] == u'-' && !AtEnd(pos + 2))
      Throw(pos, GetResString(sdxXmlBadComment), {});
    if (Is(c, Text) || c == u'\t' || c == u'&' || c == u'<' || c == u']') {
      ++pos;
    } else if (c == u'\n') {
      NewLine(pos++);
    } else if (c == u'\r') {
      // Only a carriage return forces a copy here. References have no meaning in these sections,
      // so "&" and "<" pass as they are.
      sb.append(chars + seg, static_cast<size_t>(pos - seg));
      building = true;
      sb += u'\n';
      if (chars[pos + 1] == u'\n')
        ++pos;
      NewLine(pos++);
      seg = pos;
    } else if (IsHighSurrogate(c) && IsLowSurrogate(chars[pos + 1])) {
      pos += 2;
    } else if (AtEnd(pos)) {
      ThrowUnexpectedEof(pos, AWhat);
    } else {
      ThrowInvalidChar(pos);
    }
  }
  (void)AStart;
  // A node that is not reported has been checked but gets no value, and the current node is left
  // alone.
  if (FParsingMode == TParsingMode::Full) {
    if (building) {
      sb.append(chars + seg, static_cast<size_t>(pos - seg));
      FCurrentNode->SetValue(sb);
    } else {
      FCurrentNode->SetValueSlice(&FChars, APos, pos - APos);
    }
  }
  FCharPos = pos + static_cast<int32_t>(ATerminator.size());
  return pos;
}

bool TdxXmlTextReaderImpl::ParseComment(int32_t ALessThan) {
  int32_t start = ALessThan;
  int32_t scan = ALessThan + 4;
  ScanTo(start, scan, u"-->");
  const bool report = !FIgnoreComments;
  // In skip mode no node is set up, so the caller's loop goes on from the node before.
  FParsingMode = report ? TParsingMode::Full : TParsingMode::SkipNode;
  if (report) {
    TdxNodeData& node = AddNode(FIndex, FIndex);
    node.FType = TdxXmlNodeType::Comment;
    node.FLineInfo.Set(FLineNo, ColumnOf(start + 4));
    FCurrentNode = &node;
  }
  ParseCharacterData(start, start + 4, u"-->", u"Comment", true);
  FParsingMode = TParsingMode::Full;
  return report;
}

bool TdxXmlTextReaderImpl::ParseCData(int32_t ALessThan) {
  int32_t start = ALessThan;
  int32_t scan = ALessThan + 9;
  ScanTo(start, scan, u"]]>");
  // Needed for the document level, where "<![" alone led here; element content has compared the
  // word already.
  if (StringView(FChars.data() + start + 3, std::min(6, FCharsUsed - start - 3)) != u"CDATA[")
    ThrowUnexpectedToken(start + 3, u"CDATA[");
  TdxNodeData& node = AddNode(FIndex, FIndex);
  node.FType = TdxXmlNodeType::CDATA;
  node.FLineInfo.Set(FLineNo, ColumnOf(start + 9));
  FCurrentNode = &node;
  ParseCharacterData(start, start + 9, u"]]>", u"CDATA", false);
  return true;
}

bool TdxXmlTextReaderImpl::ParsePI(int32_t ALessThan) {
  int32_t start = ALessThan;
  int32_t scan = ALessThan + 2;
  ScanTo(start, scan, u"?>");
  int32_t pos = start + 2;
  int32_t colon;
  const int32_t nameStart = pos;
  pos = ParseName(pos, colon, false);
  const StringView target(FChars.data() + nameStart, static_cast<size_t>(pos - nameStart));
  // A declaration at the very start went through ParseXmlDeclaration, so one met here comes too
  // late.
  if (target == u"xml")
    Throw(nameStart, GetResString(sdxXmlXmlDeclNotFirst), {});
  // Setting bit 0x20 turns ASCII capitals into small letters, which catches "XML" and "Xml", both
  // reserved.
  if (target.size() == 3 && (target[0] | 0x20) == u'x' && (target[1] | 0x20) == u'm' &&
      (target[2] | 0x20) == u'l')
    Throw(nameStart, GetResString(sdxXmlInvalidPIName), {String(target)});
  const bool report = !FIgnorePIs;
  FParsingMode = report ? TParsingMode::Full : TParsingMode::SkipNode;
  if (report) {
    TdxNodeData& node = AddNode(FIndex, FIndex);
    node.FType = TdxXmlNodeType::ProcessingInstruction;
    node.FLocalName = &FNameTable->Add(target);
    node.FLineInfo.Set(FLineNo, ColumnOf(nameStart));
    FCurrentNode = &node;
  }
  const Char c = FChars[pos];
  if (IsWhite(c)) {
    // The white space after the target separates it from the data and is not part of the value.
    // Without any, "?>" must follow at once and the value is empty.
    while (IsWhite(FChars[pos])) {
      if (FChars[pos] == u'\n' || (FChars[pos] == u'\r' && FChars[pos + 1] != u'\n'))
        NewLine(pos);
      ++pos;
    }
  } else if (!(c == u'?' && FChars[pos + 1] == u'>')) {
    if (AtEnd(pos))
      ThrowUnexpectedEof(pos, u"PI");
    const auto args = EdxXmlException::BuildCharExceptionArgs(c, FChars[pos + 1]);
    Throw(pos, GetResString(sdxXmlBadNameChar), {args.first, args.second});
  }
  ParseCharacterData(start, pos, u"?>", u"PI", false);
  FParsingMode = TParsingMode::Full;
  return report;
}

// ---- The declaration ------------------------------------------------------

bool TdxXmlTextReaderImpl::ParseXmlDeclaration() {
  int32_t start = FCharPos;
  int32_t pos = start;
  // The first characters are decoded here. Returning false consumes nothing, so the input is then
  // parsed as ordinary content.
  if (!EnsureChars(start, pos, 6))
    return false;
  const Char* chars = FChars.data();
  // The word must end after "xml", so that <?xml-stylesheet ...?> is left to ParsePI.
  if (StringView(chars + pos, 5) != u"<?xml" || Is(chars[pos + 5], NameChar) ||
      chars[pos + 5] == u':')
    return false;
  int32_t scan = pos + 5;
  ScanTo(start, scan, u"?>");
  chars = FChars.data();
  pos = start + 5;
  TdxNodeData& node = AddNode(0, 0);
  node.FType = TdxXmlNodeType::XmlDeclaration;
  node.FLocalName = FXml;
  node.FLineInfo.Set(FLineNo, ColumnOf(start + 2));
  FCurrentNode = &node;
  String value;
  // 0: version next; 1: encoding or standalone; 2: standalone; 3: done.
  int step = 0;
  for (;;) {
    const int32_t wsStart = pos;
    while (IsWhite(chars[pos])) {
      if (chars[pos] == u'\n' || (chars[pos] == u'\r' && chars[pos + 1] != u'\n'))
        NewLine(pos);
      ++pos;
    }
    const Char c = chars[pos];
    if (c == u'?') {
      if (chars[pos + 1] != u'>')
        ThrowUnexpectedToken(pos + 1, u">");
      if (step == 0)
        Throw(pos, GetResString(sdxXmlBadXmlDecl), {});
      pos += 2;
      break;
    }
    if (AtEnd(pos))
      Throw(pos, GetResString(sdxXmlUnexpectedEof), {});
    // After the first item, another one needs white space before it.
    if (step > 0 && pos == wsStart)
      ThrowUnexpectedToken(pos, u"?>");
    int32_t colon;
    const int32_t nameStart = pos;
    pos = ParseName(pos, colon, false);
    const StringView name(chars + nameStart, static_cast<size_t>(pos - nameStart));
    int next;
    // The step enforces the order: version first, then optionally encoding, then standalone. After
    // standalone nothing but "?>" fits.
    if (name == u"version" && step == 0)
      next = 1;
    else if (name == u"encoding" && step == 1)
      next = 2;
    else if (name == u"standalone" && (step == 1 || step == 2))
      next = 3;
    else
      Throw(nameStart, GetResString(sdxXmlBadXmlDecl), {});
    // The items are kept as attributes of the declaration node and can be fetched like others
    // until the next Read.
    TdxNodeData& attribute = AddAttribute(FLineNo, ColumnOf(nameStart));
    attribute.FLocalName = &FNameTable->Add(name);
    while (IsWhite(chars[pos]))
      ++pos;
    if (chars[pos] != u'=')
      ThrowUnexpectedToken(pos, u"=");
    ++pos;
    while (IsWhite(chars[pos]))
      ++pos;
    const Char quote = chars[pos];
    if (quote != u'"' && quote != u'\'')
      ThrowUnexpectedToken(pos, u"\"", u"'");
    const int32_t valueStart = ++pos;
    while (chars[pos] != quote) {
      if (AtEnd(pos))
        Throw(pos, GetResString(sdxXmlUnclosedLiteral), {});
      if (!Is(chars[pos], AttrValue))
        Throw(pos, GetResString(sdxXmlBadXmlDecl), {});
      ++pos;
    }
    attribute.FQuoteChar = quote;
    attribute.FLineInfo2.Set(FLineNo, ColumnOf(valueStart));
    const String text = AsString(FChars, valueStart, pos);
    attribute.SetValue(text);
    ++pos;
    if (next == 1 && text != u"1.0")
      Throw(valueStart, GetResString(sdxXmlBadVersion), {text});
    if (next == 3) {
      if (text == u"yes")
        FStandalone = true;
      else if (text != u"no")
        Throw(pos - 1, GetResString(sdxXmlBadXmlDecl), {});
    }
    // The encoding is recorded but not followed: the encoding found from
    // the first bytes (a mark, or the "<" in UTF-16) decides the decoding.
    if (!value.empty())
      value += AsString(FChars, wsStart, nameStart);
    // The node's value is put together from the items, with the white space between them as
    // written but none around "=". It reads like version="1.0" encoding="utf-8".
    value += String(name) + u"=" + quote + text + quote;
    step = next;
  }
  node.SetValue(value);
  FCharPos = pos;
  return true;
}

// ---- Public operations ----------------------------------------------------

int32_t TdxXmlTextReaderImpl::Depth() const {
  return FCurrentNode->FDepth;
}

const String& TdxXmlTextReaderImpl::LocalName() const {
  return *FCurrentNode->FLocalName;
}

const String& TdxXmlTextReaderImpl::Name() {
  TdxNodeData& node = *FCurrentNode;
  // The full name is made when first asked for and kept in the node until Clear. As it comes from
  // the name table, the reference outlasts the node.
  if (!node.FNameWPrefix)
    node.FNameWPrefix = node.FPrefix->empty()
                            ? node.FLocalName
                            : &FNameTable->Add(*node.FPrefix + u":" + *node.FLocalName);
  return *node.FNameWPrefix;
}

const String& TdxXmlTextReaderImpl::NamespaceURI() const {
  return *FCurrentNode->FNamespace;
}

TdxXmlNodeType TdxXmlTextReaderImpl::NodeType() const {
  return FCurrentNode->FType;
}

const String& TdxXmlTextReaderImpl::Prefix() const {
  return *FCurrentNode->FPrefix;
}

String TdxXmlTextReaderImpl::Value() {
  if (FParsingFunction == TParsingFunction::PartialTextValue) {
    // The rest is appended to the node's own string, which the buffer
    // refills cannot move. It is made once at room for all the input left:
    // grown by doubling, a text of many megabytes was copied again at each
    // step and each new block's pages faulted in afresh. Room not written
    // is address space only.
    String& value = FCurrentNode->FValue;
    // The slice is copied out first, since the reading that follows may move the buffer under it.
    if (FCurrentNode->ValueBuffered()) {
      String first;
      ReserveForRestOfInput(first, FCurrentNode->ValueView().size());
      first.append(FCurrentNode->ValueView());
      FCurrentNode->SetValue(std::move(first));
    } else {
      ReserveForRestOfInput(value, value.size());
    }
    FinishPartialText(&value);
    FCurrentNode->FValueLength = static_cast<int32_t>(
        std::min<size_t>(FCurrentNode->FValue.size(), static_cast<size_t>(MaxInt)));
    // The rest is now read, so a second call just returns the string and Read goes straight on to
    // the next node.
    FParsingFunction = FNextParsingFunction;
  }
  return FCurrentNode->StringValue();
}

TdxXmlSpace TdxXmlTextReaderImpl::XmlSpace() const {
  return FXmlContexts.back().XmlSpace;
}

bool TdxXmlTextReaderImpl::IsEmptyElement() const {
  return FCurrentNode->IsEmptyElement();
}

String TdxXmlTextReaderImpl::LookupNamespace(StringView APrefix) const {
  return FNamespaceManager->LookupNamespace(APrefix);
}

bool TdxXmlTextReaderImpl::MoveToElement() {
  // False when no attribute was current. Otherwise the element is at FIndex, which does not change
  // until the next Read.
  if (FCurrentAttributeIndex < 0)
    return false;
  FCurrentAttributeIndex = -1;
  FCurrentNode = FNodes[FIndex].get();
  return true;
}

bool TdxXmlTextReaderImpl::MoveToNextAttribute() {
  // Goes through the attributes in document order, namespace declarations included. At the last
  // one it returns false and stays there.
  if (FCurrentAttributeIndex + 1 >= FAttributeCount)
    return false;
  ++FCurrentAttributeIndex;
  FCurrentNode = FNodes[FIndex + 1 + FCurrentAttributeIndex].get();
  return true;
}

int32_t TdxXmlTextReaderImpl::GetProgress() {
  if (FStreamSize <= 0)
    return 100;
  int64_t position = 0;
  try {
    position = FStream->Position();
  } catch (const Exception&) {
    return 0;
  }
  // Takes off what was read ahead but not parsed. Decoded characters count as one byte each, so
  // the figure is approximate for other than ASCII text.
  const int64_t consumed = position - static_cast<int64_t>(FBytesUsed - FBytePos) -
                           static_cast<int64_t>(FCharsUsed - FCharPos);
  // Adding half the size rounds to the nearest: 101 of 200 gives (10100 + 100) / 200 = 51.
  return static_cast<int32_t>(
      std::clamp<int64_t>((consumed * 100 + FStreamSize / 2) / FStreamSize, 0, 100));
}

String TdxXmlTextReaderImpl::GetAttribute(StringView AAttribute, StringView ANamespaceURI) {
  // Names of attributes are in the table, so comparing by value finds what
  // a lookup through the table would; only a namespace the table does not
  // hold needs the table, as it then matches attributes without one.
  for (int32_t i = FIndex + 1; i <= FIndex + FAttributeCount; ++i) {
    const TdxNodeData& attribute = *FNodes[i];
    const String& name = *attribute.FLocalName;
    if (name.size() != AAttribute.size() || !SameUnits(name.data(), AAttribute.data(), name.size()))
      continue;
    const String& ns = *attribute.FNamespace;
    // The cheap test comes first: callers often pass the very string the node refers to, and equal
    // address and length need no comparing.
    if ((ns.data() == ANamespaceURI.data() && ns.size() == ANamespaceURI.size()) ||
        ns == ANamespaceURI || (ns.empty() && !FNameTable->Find(ANamespaceURI)))
      return attribute.StringValue();
  }
  return String();
}

String TdxXmlTextReaderImpl::GetAttribute(StringView APrefix, StringView ALocalName,
                                          StringView ANamespaceURI) {
  String value;
  TryGetAttribute(APrefix, ALocalName, ANamespaceURI, value);
  return value;
}

const TdxNodeData* TdxXmlTextReaderImpl::FindAttribute(StringView AAttribute) {
  // "w:val" is split at the colon and must match prefix and local name as written. Without a colon
  // just attributes without a prefix match, so "val" does not find w:val.
  const size_t colon = AAttribute.find(u':');
  for (int32_t i = FIndex + 1; i <= FIndex + FAttributeCount; ++i) {
    const TdxNodeData& attribute = *FNodes[i];
    if (colon == StringView::npos) {
      if (attribute.FPrefix->empty() && *attribute.FLocalName == AAttribute)
        return &attribute;
    } else if (*attribute.FPrefix == AAttribute.substr(0, colon) &&
               *attribute.FLocalName == AAttribute.substr(colon + 1)) {
      return &attribute;
    }
  }
  return nullptr;
}

bool TdxXmlTextReaderImpl::TryGetAttribute(StringView AAttribute, String& AValue) {
  const TdxNodeData* attribute = FindAttribute(AAttribute);
  // A missing attribute empties AValue, so nothing from an earlier call remains in it.
  AValue = attribute ? attribute->StringValue() : String();
  return attribute != nullptr;
}

bool TdxXmlTextReaderImpl::TryGetAttribute(StringView APrefix, StringView ALocalName,
                                           StringView ANamespaceURI, String& AValue) {
  // With neither namespace nor prefix this is a search by plain name, and ALocalName may then
  // carry a prefix of its own.
  if (ANamespaceURI.empty() && APrefix.empty())
    return TryGetAttribute(ALocalName, AValue);
  for (int32_t i = FIndex + 1; i <= FIndex + FAttributeCount; ++i) {
    const TdxNodeData& attribute = *FNodes[i];
    if (*attribute.FLocalName != ALocalName)
      continue;
    // A given namespace decides and the prefix is ignored; the prefix counts only when the
    // namespace is empty.
    if (!ANamespaceURI.empty() ? *attribute.FNamespace == ANamespaceURI
                               : *attribute.FPrefix == APrefix) {
      AValue = attribute.StringValue();
      return true;
    }
  }
  AValue.clear();
  return false;
}

namespace {

// An integer is true when not 0; anything else only when it reads "true".
bool ReadBoolean(StringView AValue) {
  int64_t number;
  // "1" and "-1" are true and "0" is false. Otherwise bit 0x20 makes the comparison ignore case,
  // so "TRUE" is true, while "on" and an empty value are false.
  if (TryStrToInt64(AValue, number))
    return number != 0;
  return AValue.size() == 4 && (AValue[0] | 0x20) == u't' && (AValue[1] | 0x20) == u'r' &&
         (AValue[2] | 0x20) == u'u' && (AValue[3] | 0x20) == u'e';
}

} // namespace

bool TdxXmlTextReaderImpl::GetAttributeAsBoolean(StringView AAttribute, bool ADefaultValue) {
  String value;
  // The default stands for a missing attribute only; one that is present but unreadable gives
  // false.
  if (!TryGetAttribute(AAttribute, value))
    return ADefaultValue;
  return ReadBoolean(value);
}

TdxDefaultBoolean TdxXmlTextReaderImpl::GetAttributeAsDefaultBoolean(StringView AAttribute) {
  String value;
  // Keeps a missing attribute apart from one that says false.
  if (!TryGetAttribute(AAttribute, value))
    return TdxDefaultBoolean::Default;
  return ReadBoolean(value) ? TdxDefaultBoolean::True : TdxDefaultBoolean::False;
}

int32_t TdxXmlTextReaderImpl::GetAttributeAsInteger(StringView AAttribute, int32_t ADefaultValue) {
  String value;
  int32_t result;
  // Here the default also serves for a value that is not an integer.
  if (TryGetAttribute(AAttribute, value) && TryStrToInt(value, result))
    return result;
  return ADefaultValue;
}

int64_t TdxXmlTextReaderImpl::GetAttributeAsInt64(StringView AAttribute, int64_t ADefaultValue) {
  String value;
  int64_t result;
  if (TryGetAttribute(AAttribute, value) && TryStrToInt64(value, result))
    return result;
  return ADefaultValue;
}

float TdxXmlTextReaderImpl::GetAttributeAsSingle(StringView AAttribute, float ADefaultValue) {
  String value;
  double result;
  FormatSettings invariant;
  // The separator is set to a point so that the result does not depend on regional settings.
  invariant.DecimalSeparator = u'.';
  if (TryGetAttribute(AAttribute, value) && TryStrToFloat(value, result, invariant))
    return static_cast<float>(result);
  return ADefaultValue;
}

} // namespace zendrel
