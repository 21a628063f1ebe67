// The XML writer every saved package part goes through: the settings, the
// programming interface (TdxXmlWriter), and the raw text writer that escapes
// text, writes tags and hands the characters to a byte stream (as UTF-8) or
// to a string. Structure is checked one level up, by the well-formed writer
// (formats/xml/XmlWellFormedWriter.h), which the factory functions create.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/xml/XmlClasses.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class Stream;

enum class TdxXmlNewLineHandling : uint8_t { Replace, Entitize, None };
enum class TdxXmlNamespaceHandling : uint8_t { Default, OmitDuplicates };
enum class TdxXmlOutputMethod : uint8_t { Xml, Html, Text, AutoDetect };
enum class TdxXmlStandalone : uint8_t { Omit, Yes, No };
enum class TdxXmlWriteState : uint8_t { Start, Prolog, Element, Attribute, Content, Closed, Error };

class TdxXmlWriterSettings {
public:
  TdxXmlWriterSettings() { Reset(); }
  // Every default except EncodeInvalidXmlCharAsUCS2, OutputMethod and
  // AutoXmlDeclaration, which keep their values.
  void Reset();

  TextEncoding Encoding;
  bool OmitXmlDeclaration = false;
  TdxXmlNewLineHandling NewLineHandling = TdxXmlNewLineHandling::Replace;
  String NewLineChars;
  // Kept for callers that set them; the writer never indents.
  bool Indent = true;
  String IndentChars;
  bool NewLineOnAttributes = false;
  TdxXmlNamespaceHandling NamespaceHandling = TdxXmlNamespaceHandling::Default;
  TdxXmlConformanceLevel ConformanceLevel = TdxXmlConformanceLevel::Document;
  bool EncodeInvalidXmlCharAsUCS2 = false;
  bool CheckCharacters = true;
  bool WriteEndDocumentOnClose = true;
  TdxXmlOutputMethod OutputMethod = TdxXmlOutputMethod::Xml;
  bool MergeCDataSections = false;
  TdxXmlStandalone Standalone = TdxXmlStandalone::Omit;
  bool AutoXmlDeclaration = false;
};

// The programming interface of every XML writer. Convenience operations end
// in the core operations, which the concrete writers implement.
class TdxXmlWriter {
public:
  virtual ~TdxXmlWriter() = default;

  // A well-formed writer over a raw writer on AStream (bytes) or ASb (text).
  // Null settings mean the defaults. Nothing reaches the stream or the
  // string before Flush, Close or destruction.
  static std::unique_ptr<TdxXmlWriter> Create(Stream& AStream,
                                              std::unique_ptr<TdxXmlWriterSettings> ASettings);
  static std::unique_ptr<TdxXmlWriter> Create(String& ASb,
                                              std::unique_ptr<TdxXmlWriterSettings> ASettings);

  virtual TdxXmlWriteState GetWriteState() = 0;
  virtual TdxXmlSpace GetXmlSpace() { return TdxXmlSpace::Default; }
  virtual String GetXmlLang() { return String(); }

  virtual void WriteStartDocument() = 0;
  virtual void WriteStartDocument(bool AStandalone) = 0;
  virtual void WriteEndDocument() = 0;
  virtual void WriteStartElement(StringView APrefix, StringView ALocalName, StringView ANs) = 0;
  virtual void WriteEndElement() = 0;
  virtual void WriteFullEndElement() = 0;
  virtual void WriteStartAttribute(StringView APrefix, StringView ALocalName, StringView ANs) = 0;
  virtual void WriteEndAttribute() = 0;
  virtual void WriteCData(StringView AText) = 0;
  virtual void WriteComment(StringView AText) = 0;
  virtual void WriteProcessingInstruction(StringView AName, StringView AText) = 0;
  virtual void WriteEntityRef(StringView AName) = 0;
  virtual void WriteCharEntity(Char ACh) = 0;
  virtual void WriteWhitespace(StringView AWs) = 0;
  virtual void WriteString(StringView AText) = 0;
  virtual void WriteSurrogateCharEntity(Char ALowChar, Char AHighChar) = 0;
  virtual void WriteChars(const Char* ABuffer, int32_t AIndex, int32_t ACount) = 0;
  virtual void WriteRaw(const Char* ABuffer, int32_t AIndex, int32_t ACount) = 0;
  virtual void WriteRaw(StringView AData) = 0;
  virtual void WriteBase64(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) = 0;
  // Two lower-case hexadecimal digits a byte, through WriteRaw.
  virtual void WriteBinHex(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount);
  virtual void Close() {}
  virtual void Flush() {}
  virtual String LookupPrefix(StringView ANs) = 0;
  virtual void WriteQualifiedName(StringView ALocalName, StringView ANs) = 0;
  virtual void WriteValue(StringView AValue) {
    if (!AValue.empty())
      WriteString(AValue);
  }

  void WriteStartElement(StringView ALocalName) { WriteStartElement({}, ALocalName, {}); }
  void WriteStartElement(StringView ALocalName, StringView ANs) {
    WriteStartElement({}, ALocalName, ANs);
  }
  void WriteStartAttribute(StringView ALocalName) { WriteStartAttribute({}, ALocalName, {}); }
  void WriteStartAttribute(StringView ALocalName, StringView ANs) {
    WriteStartAttribute({}, ALocalName, ANs);
  }
  void WriteAttributeString(StringView ALocalName, StringView AValue) {
    WriteAttributeString({}, ALocalName, {}, AValue);
  }
  void WriteAttributeString(StringView ALocalName, StringView ANs, StringView AValue) {
    WriteAttributeString({}, ALocalName, ANs, AValue);
  }
  void WriteAttributeString(StringView APrefix, StringView ALocalName, StringView ANs,
                            StringView AValue);
  void WriteAttributeBoolean(StringView APrefix, StringView ALocalName, StringView ANs,
                             bool AValue);
  void WriteAttributeInteger(StringView APrefix, StringView ALocalName, StringView ANs,
                             int64_t AValue);
  // 15 significant digits, "." as separator, whatever the locale.
  void WriteAttributeFloat(StringView APrefix, StringView ALocalName, StringView ANs,
                           double AValue);
  void WriteElementString(StringView APrefix, StringView ALocalName, StringView ANs,
                          StringView AValue);
  void WriteElementString(StringView ALocalName, StringView AValue) {
    WriteElementString({}, ALocalName, {}, AValue);
  }
};

// The raw writer the well-formed writer drives: no structure checks, only
// escaping and characters.
class TdxXmlRawWriter : public TdxXmlWriter {
public:
  // Operations only a well-formed writer may perform raise
  // EdxXmlInvalidOperationException.
  TdxXmlWriteState GetWriteState() override;
  TdxXmlSpace GetXmlSpace() override;
  String GetXmlLang() override;
  void WriteStartDocument() override;
  void WriteStartDocument(bool AStandalone) override;
  void WriteEndDocument() override;
  using TdxXmlWriter::WriteStartElement;
  void WriteEndElement() override;
  void WriteFullEndElement() override;
  String LookupPrefix(StringView ANs) override;
  void WriteQualifiedName(StringView ALocalName, StringView ANs) override;

  IdxXmlNamespaceResolver* NamespaceResolver() const { return FResolver; }
  void SetNamespaceResolver(IdxXmlNamespaceResolver* AResolver) { FResolver = AResolver; }
  virtual bool SupportsNamespaceDeclarationInChunks() { return false; }
  virtual void WriteXmlDeclaration(TdxXmlStandalone AStandalone) = 0;
  virtual void WriteXmlDeclaration(StringView AXmlDecl) = 0;
  virtual void StartElementContent() = 0;
  virtual void OnRootElement(TdxXmlConformanceLevel) {}
  virtual void WriteEndElement(StringView APrefix, StringView ALocalName, StringView ANs) = 0;
  virtual void WriteFullEndElement(StringView APrefix, StringView ALocalName, StringView ANs) {
    WriteEndElement(APrefix, ALocalName, ANs);
  }
  virtual void WriteQualifiedName(StringView APrefix, StringView ALocalName, StringView ANs);
  virtual void WriteNamespaceDeclaration(StringView APrefix, StringView ANs) = 0;
  virtual void WriteStartNamespaceDeclaration(StringView APrefix);
  virtual void WriteEndNamespaceDeclaration();
  virtual void WriteEndBase64() = 0;

private:
  IdxXmlNamespaceResolver* FResolver = nullptr;
};

// The raw writer in use: escapes into a 64 Ki-character buffer and hands
// each full buffer on, encoded into the stream.
class TdxXmlEncodedRawTextWriter : public TdxXmlRawWriter {
public:
  static constexpr int32_t BufferLength = 65536;

  // Takes the settings; the stream stays the caller's.
  TdxXmlEncodedRawTextWriter(Stream* AStream, std::unique_ptr<TdxXmlWriterSettings> ASettings);
  ~TdxXmlEncodedRawTextWriter() override;

  using TdxXmlRawWriter::WriteEndElement;
  using TdxXmlRawWriter::WriteFullEndElement;
  using TdxXmlRawWriter::WriteQualifiedName;
  using TdxXmlWriter::WriteStartAttribute;
  using TdxXmlWriter::WriteStartElement;

  bool SupportsNamespaceDeclarationInChunks() override { return true; }
  void WriteXmlDeclaration(TdxXmlStandalone AStandalone) override;
  void WriteXmlDeclaration(StringView AXmlDecl) override;
  void StartElementContent() override;
  void WriteStartElement(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteEndElement(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteFullEndElement(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteStartAttribute(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteEndAttribute() override;
  void WriteNamespaceDeclaration(StringView APrefix, StringView ANs) override;
  void WriteStartNamespaceDeclaration(StringView APrefix) override;
  void WriteEndNamespaceDeclaration() override;
  void WriteCData(StringView AText) override;
  void WriteComment(StringView AText) override;
  void WriteProcessingInstruction(StringView AName, StringView AText) override;
  void WriteEntityRef(StringView AName) override;
  void WriteCharEntity(Char ACh) override;
  void WriteSurrogateCharEntity(Char ALowChar, Char AHighChar) override;
  void WriteWhitespace(StringView AWs) override;
  void WriteString(StringView AText) override;
  void WriteChars(const Char* ABuffer, int32_t AIndex, int32_t ACount) override;
  void WriteRaw(const Char* ABuffer, int32_t AIndex, int32_t ACount) override;
  void WriteRaw(StringView AData) override;
  void WriteBase64(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) override;
  void WriteEndBase64() override;
  void WriteValue(StringView AValue) override { WriteString(AValue); }
  void Close() override;
  void Flush() override;

protected:
  // Hands out the characters of one flush.
  virtual void Output(const Char* AChars, int32_t ACount);

private:
  void FlushBuffer();
  void Put(Char ACh) { FBufChars[FBufPos++] = ACh; }
  void PutAscii(const char* AText);
  // Unescaped copy (names, markup, raw text): the surrogate rule and, with
  // AInvalidRaise, invalid characters raise.
  void RawText(const Char* AStart, const Char* AEnd);
  void ElementText(const Char* AStart, const Char* AEnd);
  void AttributeText(const Char* AStart, const Char* AEnd);
  // Copies the characters from AStart that the escape table marks ASafe, as
  // many as the buffer holds, and flushes a full buffer; returns where the
  // copy stopped (AStart when the first character needs escaping).
  const Char* SafeRun(const Char* AStart, const Char* AEnd, uint8_t ASafe);
  void RawWithNewLines(const Char* AStart, const Char* AEnd);
  void CommentOrPI(const Char* AStart, const Char* AEnd, Char AStopChar);
  void CDataText(const Char* AStart, const Char* AEnd);
  // Writes the character before AAfter of a comment, instruction or CDATA
  // section, which no entity may stand for: new lines as the settings say,
  // a surrogate pair whole, an invalid character as the settings say;
  // returns the position after what it wrote.
  const Char* UnescapedChar(const Char* AAfter, const Char* AEnd, bool AReplaceNewLines);
  // The character at AStart is a surrogate; returns the position after it
  // (and its low surrogate).
  const Char* Surrogate(const Char* AStart, const Char* AEnd);
  void InvalidChar(Char ACh, bool AEntitize);
  void CharEntity(Char ACh);
  void NewLineChars();
  void Text(StringView AText, bool AIsAttribute);
  void Chunk(const Char* AStart, const Char* AEnd);
  void FlushIfFull() {
    if (FBufPos >= BufferLength)
      FlushBuffer();
  }

  Stream* FStream;
  std::unique_ptr<TdxXmlWriterSettings> FSettings;
  std::vector<Char> FBufChars;
  int32_t FBufPos = 1;
  int32_t FTextPos = 1;
  int32_t FContentPos = 0;
  int32_t FCDataPos = 0;
  int32_t FAttrEndPos = 0;
  bool FWriteToNull = false;
  bool FHadDoubleBracket = false;
  bool FInAttributeValue = false;
  TdxXmlNewLineHandling FNewLineHandling;
  bool FOmitXmlDeclaration;
  String FNewLineChars;
  bool FCheckCharacters;
  bool FEncodeInvalidXmlCharAsUCS2;
  TdxXmlStandalone FStandalone;
  bool FMergeCDataSections;
  bool FAutoXmlDeclaration = false;
  // A high surrogate that ended one flush, encoded with the next.
  Char FPendingHighSurrogate = 0;
  std::vector<uint8_t> FBytes;
  uint8_t FBase64Left[2] = {};
  int32_t FBase64LeftCount = 0;
};

// The raw writer whose output is appended to a string.
class TdxXmlStringWriter : public TdxXmlEncodedRawTextWriter {
public:
  TdxXmlStringWriter(String& ASb, std::unique_ptr<TdxXmlWriterSettings> ASettings);

protected:
  void Output(const Char* AChars, int32_t ACount) override;

private:
  String& FSb;
};

} // namespace zendrel
