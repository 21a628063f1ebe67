// A forward-only pull reader of XML 1.0 with namespaces. Callers walk a
// document node by node (Read, NodeType, LocalName, NamespaceURI, Value,
// Depth), fetch attributes by local name and namespace, skip subtrees and
// look for elements. Document type declarations and entities other than the
// five predefined ones are refused ("DTD not implemented"), so a document
// cannot expand or reach outside itself.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "formats/xml/XmlClasses.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxXmlNameTable;

enum class TdxXmlNodeType {
  None,
  Element,
  Attribute,
  Text,
  CDATA,
  EntityReference,
  Entity,
  ProcessingInstruction,
  Comment,
  Document,
  DocumentType,
  DocumentFragment,
  Notation,
  Whitespace,
  SignificantWhitespace,
  EndElement,
  EndEntity,
  XmlDeclaration
};
enum class TdxXmlReadState { Initial, Interactive, Error, EndOfFile, Closed };
enum class TdxXmlSpace { None, Default, Preserve };
enum class TdxWhitespaceHandling { All, Significant, None };
// An attribute given as absent, false, true.
enum class TdxDefaultBoolean { False, True, Default };

class TdxXmlReader;

class TdxXmlReaderSettings {
public:
  // A name table several readers share (on one thread); not owned.
  TdxXmlNameTable* NameTable() const { return FNameTable; }
  void SetNameTable(TdxXmlNameTable* AValue) { FNameTable = AValue; }
  int32_t LineNumberOffset() const { return FLineNumberOffset; }
  void SetLineNumberOffset(int32_t AValue) { FLineNumberOffset = AValue; }
  int32_t LinePositionOffset() const { return FLinePositionOffset; }
  void SetLinePositionOffset(int32_t AValue) { FLinePositionOffset = AValue; }
  TdxXmlConformanceLevel ConformanceLevel() const { return FConformanceLevel; }
  void SetConformanceLevel(TdxXmlConformanceLevel AValue) { FConformanceLevel = AValue; }
  bool CheckCharacters() const { return FCheckCharacters; }
  void SetCheckCharacters(bool AValue) { FCheckCharacters = AValue; }
  // 0: no limit.
  int64_t MaxCharactersInDocument() const { return FMaxCharactersInDocument; }
  void SetMaxCharactersInDocument(int64_t AValue) { FMaxCharactersInDocument = AValue; }
  // Elements nested deeper fail with an XML error: a guard against hostile
  // documents, raised by readers whose documents nest deeply by design.
  int32_t MaxDepth() const { return FMaxDepth; }
  void SetMaxDepth(int32_t AValue) { FMaxDepth = AValue; }
  bool IgnoreWhitespace() const { return FIgnoreWhitespace; }
  void SetIgnoreWhitespace(bool AValue) { FIgnoreWhitespace = AValue; }
  bool IgnoreProcessingInstructions() const { return FIgnorePIs; }
  void SetIgnoreProcessingInstructions(bool AValue) { FIgnorePIs = AValue; }
  bool IgnoreComments() const { return FIgnoreComments; }
  void SetIgnoreComments(bool AValue) { FIgnoreComments = AValue; }
  // Recorded only: a reader never closes its input.
  bool CloseInput() const { return FCloseInput; }
  void SetCloseInput(bool AValue) { FCloseInput = AValue; }
  // Pairs of namespace URIs: a declaration of the first binds its prefix to
  // the second, so a reader of one vocabulary reads another spelling of its
  // namespaces as its own. Not owned; null: none.
  using TNamespaceAliases = std::vector<std::pair<String, String>>;
  const TNamespaceAliases* NamespaceAliases() const { return FNamespaceAliases; }
  void SetNamespaceAliases(const TNamespaceAliases* AValue) { FNamespaceAliases = AValue; }

  // A reader over AInput (not owned); null raises EdxXmlArgumentNullException.
  std::unique_ptr<TdxXmlReader> CreateReader(Stream* AInput) const;

private:
  TdxXmlNameTable* FNameTable = nullptr;
  int32_t FLineNumberOffset = 0;
  int32_t FLinePositionOffset = 0;
  TdxXmlConformanceLevel FConformanceLevel = TdxXmlConformanceLevel::Document;
  bool FCheckCharacters = true;
  int64_t FMaxCharactersInDocument = 0;
  int32_t FMaxDepth = ReaderLimits::XmlDepth;
  bool FIgnoreWhitespace = false;
  bool FIgnorePIs = false;
  bool FIgnoreComments = false;
  bool FCloseInput = false;
  const TNamespaceAliases* FNamespaceAliases = nullptr;
};

struct TdxLineInfo {
  int32_t FLineNo = 0;
  int32_t FLinePos = 0;
  void Set(int32_t ALineNo, int32_t ALinePos) {
    FLineNo = ALineNo;
    FLinePos = ALinePos;
  }
};

// One node of the reader's current position. A value lies in the reader's
// character buffer as a slice until it is needed as a string.
class TdxNodeData {
public:
  enum class TValueLocation { CharsBuffer, ValueString };

  TdxXmlNodeType FType = TdxXmlNodeType::None;
  const String* FLocalName;
  const String* FPrefix;
  const String* FNamespace;
  const String* FNameWPrefix = nullptr;
  TValueLocation FValueLocation = TValueLocation::ValueString;
  String FValue;
  const std::vector<Char>* FChars = nullptr;
  int32_t FValueStartPos = -1;
  int32_t FValueLength = 0;
  TdxLineInfo FLineInfo;
  TdxLineInfo FLineInfo2;
  Char FQuoteChar = u'"';
  int32_t FDepth = 0;
  bool FIsEmptyOrDefault = false;
  bool FXmlContextPushed = false;

  TdxNodeData();
  void Clear(TdxXmlNodeType AType);
  void SetValueSlice(const std::vector<Char>* AChars, int32_t AStart, int32_t ALength);
  void SetValue(String AValue);
  int32_t LineNo() const { return FLineInfo.FLineNo; }
  int32_t LinePos() const { return FLineInfo.FLinePos; }
  bool IsEmptyElement() const { return FType == TdxXmlNodeType::Element && FIsEmptyOrDefault; }
  bool IsDefaultAttribute() const {
    return FType == TdxXmlNodeType::Attribute && FIsEmptyOrDefault;
  }
  bool ValueBuffered() const { return FValueLocation == TValueLocation::CharsBuffer; }
  // A buffered value is copied out each time.
  String StringValue() const;
  StringView ValueView() const;
  // By local name, then namespace URI.
  int32_t CompareTo(const TdxNodeData& AOther) const;
};

class TdxXmlReader {
public:
  virtual ~TdxXmlReader();

  virtual int32_t Depth() const = 0;
  virtual bool HasValue() const;
  virtual const String& LocalName() const = 0;
  virtual const String& Name() = 0;
  virtual const String& NamespaceURI() const = 0;
  virtual TdxXmlNameTable& NameTable() const = 0;
  virtual TdxXmlNodeType NodeType() const = 0;
  virtual const String& Prefix() const = 0;
  virtual const TdxXmlReaderSettings* Settings() const { return nullptr; }
  virtual String Value() = 0;
  virtual TdxXmlSpace XmlSpace() const { return TdxXmlSpace::None; }

  virtual bool Read() = 0;
  virtual String GetAttribute(StringView AAttribute, StringView ANamespaceURI) = 0;
  virtual String GetAttribute(StringView AAttribute);
  virtual int32_t GetProgress() = 0;
  virtual bool IsEmptyElement() const = 0;
  virtual String LookupNamespace(StringView APrefix) const = 0;
  virtual bool MoveToElement() = 0;
  virtual bool MoveToNextAttribute() = 0;
  virtual bool ReadToFollowing(StringView ALocalName);
  virtual bool ReadToFollowing(StringView ALocalName, StringView ANamespaceURI);
  virtual void Skip();
  virtual bool TryGetAttribute(StringView AAttribute, String& AValue) = 0;
  virtual bool TryGetAttribute(StringView APrefix, StringView ALocalName, StringView ANamespaceURI,
                               String& AValue) = 0;

  TdxXmlReadState ReadState() const { return FReadState; }
  // Value, trimmed of line breaks and blanks and with inner tabs and line
  // feeds as blanks, unless xml:space="preserve" is in effect.
  String ActualValue();

protected:
  TdxXmlReadState FReadState = TdxXmlReadState::Initial;
};

} // namespace zendrel
