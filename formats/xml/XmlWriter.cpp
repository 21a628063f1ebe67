#include "formats/xml/XmlWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Per code unit: may it be copied unchanged in element text, in an
// attribute value, or in raw text (comments, CDATA, processing
// instructions)?
constexpr uint8_t ElementSafe = 0x01;
constexpr uint8_t AttributeSafe = 0x02;
constexpr uint8_t RawSafe = 0x04;

std::array<uint8_t, 65536> MakeEscapeTable() {
  std::array<uint8_t, 65536> table{};
  for (uint32_t c = 0x20; c <= 0xFFFD; ++c)
    if (c < 0xD800 || c > 0xDFFF)
      table[c] = ElementSafe | AttributeSafe | RawSafe;
  table[u'\t'] = ElementSafe | RawSafe;
  for (Char c : {u'&', u'<', u'>'})
    table[c] = RawSafe;
  table[u'"'] = ElementSafe | RawSafe;
  return table;
}

const std::array<uint8_t, 65536> EscapeTable = MakeEscapeTable();

bool IsHighSurrogateUnit(Char ACh) {
  return ACh >= 0xD800 && ACh <= 0xDBFF;
}
bool IsLowSurrogateUnit(Char ACh) {
  return ACh >= 0xDC00 && ACh <= 0xDFFF;
}

// "0x%.4x".
String Hex4(uint32_t AValue) {
  return u"0x" + LowerCase(IntToHex(AValue, 4));
}

[[noreturn]] void RaiseInvalidChar(Char ACh) {
  throw EdxXmlArgumentException(u"%s, hexadecimal value %s, is an invalid character.",
                                {String(1, ACh), Hex4(ACh)});
}

[[noreturn]] void RaiseInvalidHighSurrogate(Char ACh) {
  throw EdxXmlArgumentException(u"Invalid high surrogate character (%s). A high surrogate "
                                u"character must have a value from range (0xD800 - 0xDBFF).",
                                {Hex4(ACh)});
}

[[noreturn]] void RaiseMissingLowSurrogate() {
  throw EdxXmlArgumentException(
      u"The surrogate pair is invalid. Missing a low surrogate character.", {});
}

[[noreturn]] void RaiseInvalidPair(Char ALow, Char AHigh) {
  throw EdxXmlArgumentException(
      u"The surrogate pair (%s, %s) is invalid. A high surrogate character (0xD800 - 0xDBFF) must "
      u"always be paired with a low surrogate character (0xDC00 - 0xDFFF).",
      {Hex4(ALow), Hex4(AHigh)});
}

[[noreturn]] void RaiseInvalidOperation() {
  throw EdxXmlInvalidOperationException(
      u"Operation is not valid due to the current state of the object.", {});
}

// NewLineChars may hold line breaks, text and whole surrogate pairs, but
// nothing that would need escaping.
void ValidateNewLineChars(StringView AChars) {
  auto raise = [](const String& AReason) {
    throw EdxXmlArgumentException(u"WriterSettings.%s can contain only valid XML text content "
                                  u"characters when XmlWriterSettings.CheckCharacters is true. %s",
                                  {String(u"NewLineChars"), AReason});
  };
  for (size_t i = 0; i < AChars.size(); ++i) {
    const Char c = AChars[i];
    if (c == u'&' || c == u'<' || c == u']') {
      try {
        RaiseInvalidChar(c);
      } catch (const EdxXmlException& e) {
        raise(e.Message());
      }
    }
    if (IsLowSurrogateUnit(c)) {
      try {
        RaiseInvalidHighSurrogate(c);
      } catch (const EdxXmlException& e) {
        raise(e.Message());
      }
    }
    if (IsHighSurrogateUnit(c)) {
      if (i + 1 >= AChars.size() || !IsLowSurrogateUnit(AChars[i + 1]))
        raise(u"The surrogate pair is invalid. Missing a low surrogate character.");
      ++i;
    }
  }
}

constexpr char Base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// ---- Settings -----------------------------------------------------------

void TdxXmlWriterSettings::Reset() {
  Encoding = TextEncoding::UTF8();
  OmitXmlDeclaration = false;
  NewLineHandling = TdxXmlNewLineHandling::Replace;
  NewLineChars = u"\r\n";
  Indent = true;
  IndentChars = u"  ";
  NewLineOnAttributes = false;
  NamespaceHandling = TdxXmlNamespaceHandling::Default;
  ConformanceLevel = TdxXmlConformanceLevel::Document;
  CheckCharacters = true;
  WriteEndDocumentOnClose = true;
  MergeCDataSections = false;
  Standalone = TdxXmlStandalone::Omit;
}

// ---- TdxXmlWriter conveniences ------------------------------------------

void TdxXmlWriter::WriteBinHex(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) {
  static constexpr char Digits[] = "0123456789abcdef";
  Char chars[128];
  int32_t n = 0;
  for (int32_t i = 0; i < ACount; ++i) {
    const uint8_t b = ABuffer[AIndex + i];
    chars[n++] = static_cast<Char>(Digits[b >> 4]);
    chars[n++] = static_cast<Char>(Digits[b & 15]);
    if (n == 128) {
      WriteRaw(chars, 0, n);
      n = 0;
    }
  }
  if (n > 0)
    WriteRaw(chars, 0, n);
}

void TdxXmlWriter::WriteAttributeString(StringView APrefix, StringView ALocalName, StringView ANs,
                                        StringView AValue) {
  WriteStartAttribute(APrefix, ALocalName, ANs);
  WriteString(AValue);
  WriteEndAttribute();
}

void TdxXmlWriter::WriteAttributeBoolean(StringView APrefix, StringView ALocalName, StringView ANs,
                                         bool AValue) {
  WriteAttributeString(APrefix, ALocalName, ANs, AValue ? u"true" : u"false");
}

void TdxXmlWriter::WriteAttributeInteger(StringView APrefix, StringView ALocalName, StringView ANs,
                                         int64_t AValue) {
  WriteAttributeString(APrefix, ALocalName, ANs, IntToStr(AValue));
}

void TdxXmlWriter::WriteAttributeFloat(StringView APrefix, StringView ALocalName, StringView ANs,
                                       double AValue) {
  FormatSettings invariant;
  invariant.DecimalSeparator = u'.';
  WriteAttributeString(APrefix, ALocalName, ANs, FloatToStr(AValue, invariant));
}

void TdxXmlWriter::WriteElementString(StringView APrefix, StringView ALocalName, StringView ANs,
                                      StringView AValue) {
  WriteStartElement(APrefix, ALocalName, ANs);
  if (!AValue.empty())
    WriteString(AValue);
  WriteEndElement();
}

// ---- TdxXmlRawWriter ----------------------------------------------------

TdxXmlWriteState TdxXmlRawWriter::GetWriteState() {
  RaiseInvalidOperation();
}
TdxXmlSpace TdxXmlRawWriter::GetXmlSpace() {
  RaiseInvalidOperation();
}
String TdxXmlRawWriter::GetXmlLang() {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteStartDocument() {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteStartDocument(bool) {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteEndDocument() {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteEndElement() {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteFullEndElement() {
  RaiseInvalidOperation();
}
String TdxXmlRawWriter::LookupPrefix(StringView) {
  RaiseInvalidOperation();
}
void TdxXmlRawWriter::WriteQualifiedName(StringView, StringView) {
  RaiseInvalidOperation();
}

void TdxXmlRawWriter::WriteQualifiedName(StringView APrefix, StringView ALocalName, StringView) {
  if (!APrefix.empty()) {
    WriteString(APrefix);
    WriteString(u":");
  }
  WriteString(ALocalName);
}

void TdxXmlRawWriter::WriteStartNamespaceDeclaration(StringView) {
  throw EdxXmlException(u"Not supported.", {});
}
void TdxXmlRawWriter::WriteEndNamespaceDeclaration() {
  throw EdxXmlException(u"Not supported.", {});
}

// ---- TdxXmlEncodedRawTextWriter -----------------------------------------

TdxXmlEncodedRawTextWriter::TdxXmlEncodedRawTextWriter(
    Stream* AStream, std::unique_ptr<TdxXmlWriterSettings> ASettings)
    : FStream(AStream),
      FSettings(ASettings ? std::move(ASettings) : std::make_unique<TdxXmlWriterSettings>()) {
  FNewLineHandling = FSettings->NewLineHandling;
  FOmitXmlDeclaration = FSettings->OmitXmlDeclaration;
  FNewLineChars = FSettings->NewLineChars;
  FCheckCharacters = FSettings->CheckCharacters;
  FEncodeInvalidXmlCharAsUCS2 = FSettings->EncodeInvalidXmlCharAsUCS2;
  FStandalone = FSettings->Standalone;
  FMergeCDataSections = FSettings->MergeCDataSections;
  FBufChars.assign(BufferLength + 32, Char(0));
  if (FCheckCharacters && FNewLineHandling == TdxXmlNewLineHandling::Replace)
    ValidateNewLineChars(FNewLineChars);
  if (FSettings->AutoXmlDeclaration) {
    WriteXmlDeclaration(FStandalone);
    FAutoXmlDeclaration = true;
  }
}

TdxXmlEncodedRawTextWriter::~TdxXmlEncodedRawTextWriter() = default;

void TdxXmlEncodedRawTextWriter::Output(const Char* AChars, int32_t ACount) {
  if (!FStream)
    return;
  const TextEncoding encoding = FSettings->Encoding;
  if (!encoding.IsEmpty() && encoding.CodePage() != CodePageUTF8) {
    const std::vector<uint8_t> bytes =
        encoding.GetBytes(StringView(AChars, static_cast<size_t>(ACount)));
    FStream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return;
  }
  FBytes.resize(static_cast<size_t>(ACount) * 3 + 4);
  uint8_t* out = FBytes.data();
  const Char* p = AChars;
  const Char* end = AChars + ACount;
  auto putCodePoint = [&out](char32_t cp) {
    if (cp < 0x80) {
      *out++ = static_cast<uint8_t>(cp);
    } else if (cp < 0x800) {
      *out++ = static_cast<uint8_t>(0xC0 | (cp >> 6));
      *out++ = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out++ = static_cast<uint8_t>(0xE0 | (cp >> 12));
      *out++ = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    } else {
      *out++ = static_cast<uint8_t>(0xF0 | (cp >> 18));
      *out++ = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    }
  };
  if (FPendingHighSurrogate != 0 && p < end) {
    if (IsLowSurrogateUnit(*p))
      putCodePoint(0x10000 + ((char32_t(FPendingHighSurrogate) - 0xD800) << 10) + (*p++ - 0xDC00));
    else
      putCodePoint(0xFFFD);
    FPendingHighSurrogate = 0;
  }
  while (p < end) {
    const Char c = *p;
    if (c < 0x80) {
      *out++ = static_cast<uint8_t>(c);
      ++p;
    } else if (IsHighSurrogateUnit(c)) {
      if (p + 1 == end) {
        // The pair goes on in the next flush.
        FPendingHighSurrogate = c;
        ++p;
      } else if (IsLowSurrogateUnit(p[1])) {
        putCodePoint(0x10000 + ((char32_t(c) - 0xD800) << 10) + (p[1] - 0xDC00));
        p += 2;
      } else {
        putCodePoint(0xFFFD);
        ++p;
      }
    } else {
      putCodePoint(IsLowSurrogateUnit(c) ? 0xFFFD : c);
      ++p;
    }
  }
  FStream->WriteBuffer(FBytes.data(), out - FBytes.data());
}

void TdxXmlEncodedRawTextWriter::FlushBuffer() {
  try {
    if (!FWriteToNull && FBufPos > 1)
      Output(FBufChars.data() + 1, FBufPos - 1);
  } catch (...) {
    FWriteToNull = true;
    FBufChars[0] = FBufChars[FBufPos - 1];
    FTextPos = FTextPos == FBufPos ? 1 : 0;
    FAttrEndPos = FAttrEndPos == FBufPos ? 1 : 0;
    FContentPos = 0;
    FCDataPos = 0;
    FBufPos = 1;
    throw;
  }
  FBufChars[0] = FBufChars[FBufPos - 1];
  FTextPos = FTextPos == FBufPos ? 1 : 0;
  FAttrEndPos = FAttrEndPos == FBufPos ? 1 : 0;
  FContentPos = 0;
  FCDataPos = 0;
  FBufPos = 1;
}

void TdxXmlEncodedRawTextWriter::PutAscii(const char* AText) {
  while (*AText)
    FBufChars[FBufPos++] = static_cast<Char>(*AText++);
}

const Char* TdxXmlEncodedRawTextWriter::Surrogate(const Char* AStart, const Char* AEnd) {
  const Char c = *AStart;
  if (IsLowSurrogateUnit(c))
    RaiseInvalidHighSurrogate(c);
  if (AStart + 1 == AEnd)
    RaiseMissingLowSurrogate();
  if (!IsLowSurrogateUnit(AStart[1]))
    RaiseInvalidPair(AStart[1], c);
  Put(c);
  Put(AStart[1]);
  return AStart + 2;
}

void TdxXmlEncodedRawTextWriter::CharEntity(Char ACh) {
  static constexpr char Digits[] = "0123456789abcdef";
  PutAscii("&#x");
  for (int shift = 12; shift >= 0; shift -= 4)
    Put(static_cast<Char>(Digits[(ACh >> shift) & 15]));
  Put(u';');
}

void TdxXmlEncodedRawTextWriter::InvalidChar(Char ACh, bool AEntitize) {
  if (FCheckCharacters)
    RaiseInvalidChar(ACh);
  if (!AEntitize) {
    Put(ACh);
  } else if (FEncodeInvalidXmlCharAsUCS2) {
    static constexpr char Digits[] = "0123456789abcdef";
    PutAscii("_x");
    for (int shift = 12; shift >= 0; shift -= 4)
      Put(static_cast<Char>(Digits[(ACh >> shift) & 15]));
    Put(u'_');
  } else {
    CharEntity(ACh);
  }
}

void TdxXmlEncodedRawTextWriter::NewLineChars() {
  RawText(FNewLineChars.data(), FNewLineChars.data() + FNewLineChars.size());
}

void TdxXmlEncodedRawTextWriter::RawText(const Char* AStart, const Char* AEnd) {
  FlushIfFull();
  const Char* p = AStart;
  while (p < AEnd) {
    const Char c = *p;
    if (c >= 0xD800 && c <= 0xDFFF) {
      p = Surrogate(p, AEnd);
    } else {
      if (c >= 0xFFFE)
        InvalidChar(c, false);
      else
        Put(c);
      ++p;
    }
    FlushIfFull();
  }
}

const Char* TdxXmlEncodedRawTextWriter::SafeRun(const Char* AStart, const Char* AEnd,
                                                uint8_t ASafe) {
  // Markup written since the last check may have filled the buffer.
  FlushIfFull();
  const uint8_t* table = EscapeTable.data();
  const Char* limit = std::min(AEnd, AStart + (BufferLength - FBufPos));
  const Char* run = AStart;
  while (run < limit && (table[*run] & ASafe))
    ++run;
  if (run > AStart) {
    std::memcpy(FBufChars.data() + FBufPos, AStart, (run - AStart) * sizeof(Char));
    FBufPos += static_cast<int32_t>(run - AStart);
    FlushIfFull();
  }
  return run;
}

void TdxXmlEncodedRawTextWriter::ElementText(const Char* AStart, const Char* AEnd) {
  const Char* p = AStart;
  while (p < AEnd) {
    // The common case: a run of characters copied as they are.
    if (const Char* run = SafeRun(p, AEnd, ElementSafe); run > p) {
      p = run;
      continue;
    }
    const Char c = *p++;
    switch (c) {
    case u'&':
      PutAscii("&amp;");
      break;
    case u'<':
      PutAscii("&lt;");
      break;
    case u'>':
      PutAscii("&gt;");
      break;
    case u'\n':
      if (FNewLineHandling == TdxXmlNewLineHandling::Replace)
        NewLineChars();
      else
        Put(c);
      break;
    case u'\r':
      if (FNewLineHandling == TdxXmlNewLineHandling::Replace) {
        if (p < AEnd && *p == u'\n')
          ++p;
        NewLineChars();
      } else if (FNewLineHandling == TdxXmlNewLineHandling::Entitize) {
        PutAscii("&#xD;");
      } else {
        Put(c);
      }
      break;
    default:
      if (c >= 0xD800 && c <= 0xDFFF)
        p = Surrogate(p - 1, AEnd);
      else
        InvalidChar(c, true);
    }
    FlushIfFull();
  }
}

void TdxXmlEncodedRawTextWriter::AttributeText(const Char* AStart, const Char* AEnd) {
  const bool none = FNewLineHandling == TdxXmlNewLineHandling::None;
  const Char* p = AStart;
  while (p < AEnd) {
    if (const Char* run = SafeRun(p, AEnd, AttributeSafe); run > p) {
      p = run;
      continue;
    }
    const Char c = *p++;
    switch (c) {
    case u'&':
      PutAscii("&amp;");
      break;
    case u'<':
      PutAscii("&lt;");
      break;
    case u'>':
      PutAscii("&gt;");
      break;
    case u'"':
      PutAscii("&quot;");
      break;
    case u'\t':
      none ? Put(c) : PutAscii("&#x9;");
      break;
    case u'\n':
      none ? Put(c) : PutAscii("&#xA;");
      break;
    case u'\r':
      none ? Put(c) : PutAscii("&#xD;");
      break;
    default:
      if (c >= 0xD800 && c <= 0xDFFF)
        p = Surrogate(p - 1, AEnd);
      else
        InvalidChar(c, true);
    }
    FlushIfFull();
  }
}

void TdxXmlEncodedRawTextWriter::CommentOrPI(const Char* AStart, const Char* AEnd, Char AStopChar) {
  const bool replace = FNewLineHandling == TdxXmlNewLineHandling::Replace;
  FlushIfFull();
  const Char* p = AStart;
  while (p < AEnd) {
    const Char c = *p++;
    if (c == AStopChar && AStopChar == u'-') {
      // "--" and a closing "-" would end the comment early.
      Put(c);
      if (p == AEnd || *p == u'-')
        Put(u' ');
    } else if (c == AStopChar && AStopChar == u'?') {
      Put(c);
      if (p < AEnd && *p == u'>')
        Put(u' ');
    } else {
      p = UnescapedChar(p, AEnd, replace);
    }
    FlushIfFull();
  }
}

const Char* TdxXmlEncodedRawTextWriter::UnescapedChar(const Char* AAfter, const Char* AEnd,
                                                      bool AReplaceNewLines) {
  const Char c = AAfter[-1];
  if (EscapeTable[c] & RawSafe) {
    Put(c);
  } else if (c == u'\n' && AReplaceNewLines) {
    NewLineChars();
  } else if (c == u'\r' && AReplaceNewLines) {
    if (AAfter < AEnd && *AAfter == u'\n')
      ++AAfter;
    NewLineChars();
  } else if (c == u'\n' || c == u'\r') {
    Put(c);
  } else if (c >= 0xD800 && c <= 0xDFFF) {
    AAfter = Surrogate(AAfter - 1, AEnd);
  } else {
    InvalidChar(c, false);
  }
  return AAfter;
}

void TdxXmlEncodedRawTextWriter::RawWithNewLines(const Char* AStart, const Char* AEnd) {
  CommentOrPI(AStart, AEnd, 0);
}

void TdxXmlEncodedRawTextWriter::CDataText(const Char* AStart, const Char* AEnd) {
  const bool replace = FNewLineHandling == TdxXmlNewLineHandling::Replace;
  FlushIfFull();
  const Char* p = AStart;
  while (p < AEnd) {
    const Char c = *p++;
    if (c == u']') {
      FHadDoubleBracket = FBufChars[FBufPos - 1] == u']';
      Put(c);
    } else if (c == u'>' && FHadDoubleBracket) {
      // "]]>" would close the section: close it and open the next one.
      PutAscii("]]><![CDATA[>");
      FHadDoubleBracket = false;
    } else {
      FHadDoubleBracket = false;
      p = UnescapedChar(p, AEnd, replace);
    }
    FlushIfFull();
  }
}

void TdxXmlEncodedRawTextWriter::WriteXmlDeclaration(TdxXmlStandalone AStandalone) {
  if (FOmitXmlDeclaration || FAutoXmlDeclaration)
    return;
  PutAscii("<?xml version=\"1.0\"");
  if (!FSettings->Encoding.IsEmpty())
    PutAscii(" encoding=\"utf-8\"");
  if (AStandalone == TdxXmlStandalone::Yes)
    PutAscii(" standalone=\"yes\"");
  else if (AStandalone == TdxXmlStandalone::No)
    PutAscii(" standalone=\"no\"");
  PutAscii("?>");
}

void TdxXmlEncodedRawTextWriter::WriteXmlDeclaration(StringView AXmlDecl) {
  if (!FOmitXmlDeclaration && !FAutoXmlDeclaration)
    WriteProcessingInstruction(u"xml", AXmlDecl);
}

void TdxXmlEncodedRawTextWriter::StartElementContent() {
  Put(u'>');
  FContentPos = FBufPos;
}

void TdxXmlEncodedRawTextWriter::WriteStartElement(StringView APrefix, StringView ALocalName,
                                                   StringView) {
  Put(u'<');
  if (!APrefix.empty()) {
    RawText(APrefix.data(), APrefix.data() + APrefix.size());
    Put(u':');
  }
  RawText(ALocalName.data(), ALocalName.data() + ALocalName.size());
  FAttrEndPos = FBufPos;
}

void TdxXmlEncodedRawTextWriter::WriteEndElement(StringView APrefix, StringView ALocalName,
                                                 StringView ANs) {
  if (FContentPos != FBufPos) {
    WriteFullEndElement(APrefix, ALocalName, ANs);
    return;
  }
  // Nothing since the start tag was closed: take its ">" back.
  --FBufPos;
  PutAscii(" />");
}

void TdxXmlEncodedRawTextWriter::WriteFullEndElement(StringView APrefix, StringView ALocalName,
                                                     StringView) {
  PutAscii("</");
  if (!APrefix.empty()) {
    RawText(APrefix.data(), APrefix.data() + APrefix.size());
    Put(u':');
  }
  RawText(ALocalName.data(), ALocalName.data() + ALocalName.size());
  Put(u'>');
}

void TdxXmlEncodedRawTextWriter::WriteStartAttribute(StringView APrefix, StringView ALocalName,
                                                     StringView) {
  if (FAttrEndPos == FBufPos)
    Put(u' ');
  if (!APrefix.empty()) {
    RawText(APrefix.data(), APrefix.data() + APrefix.size());
    Put(u':');
  }
  RawText(ALocalName.data(), ALocalName.data() + ALocalName.size());
  PutAscii("=\"");
  FInAttributeValue = true;
}

void TdxXmlEncodedRawTextWriter::WriteEndAttribute() {
  Put(u'"');
  FInAttributeValue = false;
  FAttrEndPos = FBufPos;
}

void TdxXmlEncodedRawTextWriter::WriteNamespaceDeclaration(StringView APrefix, StringView ANs) {
  WriteStartNamespaceDeclaration(APrefix);
  WriteString(ANs);
  WriteEndNamespaceDeclaration();
}

void TdxXmlEncodedRawTextWriter::WriteStartNamespaceDeclaration(StringView APrefix) {
  if (APrefix.empty()) {
    PutAscii(" xmlns=\"");
  } else {
    PutAscii(" xmlns:");
    RawText(APrefix.data(), APrefix.data() + APrefix.size());
    PutAscii("=\"");
  }
  FInAttributeValue = true;
}

void TdxXmlEncodedRawTextWriter::WriteEndNamespaceDeclaration() {
  Put(u'"');
  FInAttributeValue = false;
  FAttrEndPos = FBufPos;
}

void TdxXmlEncodedRawTextWriter::WriteCData(StringView AText) {
  if (FMergeCDataSections && FBufPos == FCDataPos && FBufPos >= 4) {
    FBufPos -= 3;
  } else {
    PutAscii("<![CDATA[");
  }
  CDataText(AText.data(), AText.data() + AText.size());
  PutAscii("]]>");
  FTextPos = FBufPos;
  FCDataPos = FBufPos;
  FContentPos = 0;
}

void TdxXmlEncodedRawTextWriter::WriteComment(StringView AText) {
  PutAscii("<!--");
  CommentOrPI(AText.data(), AText.data() + AText.size(), u'-');
  PutAscii("-->");
}

void TdxXmlEncodedRawTextWriter::WriteProcessingInstruction(StringView AName, StringView AText) {
  PutAscii("<?");
  RawText(AName.data(), AName.data() + AName.size());
  if (!AText.empty()) {
    Put(u' ');
    CommentOrPI(AText.data(), AText.data() + AText.size(), u'?');
  }
  PutAscii("?>");
}

void TdxXmlEncodedRawTextWriter::WriteEntityRef(StringView AName) {
  Put(u'&');
  RawText(AName.data(), AName.data() + AName.size());
  Put(u';');
  FlushIfFull();
}

void TdxXmlEncodedRawTextWriter::WriteCharEntity(Char ACh) {
  if (FCheckCharacters && !(EscapeTable[ACh] & RawSafe) && ACh != u'\n' && ACh != u'\r')
    RaiseInvalidChar(ACh);
  CharEntity(ACh);
  if (!FInAttributeValue) {
    FTextPos = FBufPos;
    FContentPos = 0;
  }
  FlushIfFull();
}

void TdxXmlEncodedRawTextWriter::WriteSurrogateCharEntity(Char ALowChar, Char AHighChar) {
  const uint32_t code = (((uint32_t(AHighChar) - 0xD800) << 10) | (ALowChar - 0xDC00u)) + 0x10000;
  PutAscii("&#x");
  for (Char c : LowerCase(IntToHex(code, 1)))
    Put(c);
  Put(u';');
  if (!FInAttributeValue) {
    FTextPos = FBufPos;
    FContentPos = 0;
  }
  FlushIfFull();
}

void TdxXmlEncodedRawTextWriter::Text(StringView AText, bool AIsAttribute) {
  const Char* start = AText.data();
  if (AIsAttribute) {
    AttributeText(start, start + AText.size());
    return;
  }
  ElementText(start, start + AText.size());
  FTextPos = FBufPos;
  FContentPos = 0;
}

void TdxXmlEncodedRawTextWriter::WriteWhitespace(StringView AWs) {
  Text(AWs, FInAttributeValue);
}

void TdxXmlEncodedRawTextWriter::WriteString(StringView AText) {
  Text(AText, FInAttributeValue);
}

void TdxXmlEncodedRawTextWriter::WriteChars(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  Text(StringView(ABuffer + AIndex, static_cast<size_t>(ACount)), FInAttributeValue);
}

void TdxXmlEncodedRawTextWriter::WriteRaw(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  RawWithNewLines(ABuffer + AIndex, ABuffer + AIndex + ACount);
  FTextPos = FBufPos;
  if (!FInAttributeValue)
    FContentPos = 0;
}

void TdxXmlEncodedRawTextWriter::WriteRaw(StringView AData) {
  WriteRaw(AData.data(), 0, static_cast<int32_t>(AData.size()));
}

void TdxXmlEncodedRawTextWriter::WriteBase64(const uint8_t* ABuffer, int32_t AIndex,
                                             int32_t ACount) {
  const uint8_t* p = ABuffer + AIndex;
  const uint8_t* end = p + ACount;
  Char chars[76];
  int32_t n = 0;
  auto group = [&](uint8_t b0, uint8_t b1, uint8_t b2) {
    chars[n++] = static_cast<Char>(Base64Alphabet[b0 >> 2]);
    chars[n++] = static_cast<Char>(Base64Alphabet[((b0 & 3) << 4) | (b1 >> 4)]);
    chars[n++] = static_cast<Char>(Base64Alphabet[((b1 & 15) << 2) | (b2 >> 6)]);
    chars[n++] = static_cast<Char>(Base64Alphabet[b2 & 63]);
    if (n == 76) {
      WriteRaw(chars, 0, n);
      n = 0;
    }
  };
  // Bytes left over from the last call complete their group first.
  if (FBase64LeftCount > 0) {
    uint8_t bytes[3] = {FBase64Left[0], FBase64Left[1], 0};
    int32_t have = FBase64LeftCount;
    while (have < 3 && p < end)
      bytes[have++] = *p++;
    if (have < 3) {
      FBase64Left[0] = bytes[0];
      FBase64Left[1] = bytes[1];
      FBase64LeftCount = have;
      return;
    }
    FBase64LeftCount = 0;
    group(bytes[0], bytes[1], bytes[2]);
  }
  while (end - p >= 3) {
    group(p[0], p[1], p[2]);
    p += 3;
  }
  if (n > 0)
    WriteRaw(chars, 0, n);
  while (p < end)
    FBase64Left[FBase64LeftCount++] = *p++;
}

void TdxXmlEncodedRawTextWriter::WriteEndBase64() {
  if (FBase64LeftCount == 0)
    return;
  const uint8_t b0 = FBase64Left[0];
  const uint8_t b1 = FBase64LeftCount == 2 ? FBase64Left[1] : 0;
  Char chars[4] = {static_cast<Char>(Base64Alphabet[b0 >> 2]),
                   static_cast<Char>(Base64Alphabet[((b0 & 3) << 4) | (b1 >> 4)]),
                   FBase64LeftCount == 2 ? static_cast<Char>(Base64Alphabet[(b1 & 15) << 2]) : u'=',
                   u'='};
  FBase64LeftCount = 0;
  WriteRaw(chars, 0, 4);
}

void TdxXmlEncodedRawTextWriter::Flush() {
  FlushBuffer();
}

void TdxXmlEncodedRawTextWriter::Close() {
  try {
    FlushBuffer();
  } catch (...) {
    FWriteToNull = true;
    throw;
  }
  FWriteToNull = true;
}

// ---- TdxXmlStringWriter -------------------------------------------------

TdxXmlStringWriter::TdxXmlStringWriter(String& ASb, std::unique_ptr<TdxXmlWriterSettings> ASettings)
    : TdxXmlEncodedRawTextWriter(nullptr, std::move(ASettings)), FSb(ASb) {}

void TdxXmlStringWriter::Output(const Char* AChars, int32_t ACount) {
  FSb.append(AChars, static_cast<size_t>(ACount));
}

} // namespace zendrel
