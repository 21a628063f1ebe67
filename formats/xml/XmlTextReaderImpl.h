// The reader over a byte stream: decodes UTF-8 or UTF-16 (found from the
// first bytes) in portions into a character buffer that grows only with the
// longest token, and parses it node by node. Nodes hand out their values as
// slices of that buffer until a string is asked for.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/xml/XmlReader.h"

namespace zendrel {

class TdxXmlNamespaceManager;

class TdxXmlTextReaderImpl : public TdxXmlReader {
public:
  enum class TParsingFunction {
    ElementContent,
    NoData,
    SwitchToInteractive,
    SwitchToInteractiveXmlDecl,
    DocumentContent,
    MoveToElementContent,
    PopElementContext,
    PopEmptyElementContext,
    ResetAttributesRootLevel,
    Error,
    Eof,
    ReaderClosed,
    EntityReference,
    InIncrementalRead,
    FragmentAttribute,
    ReportEndEntity,
    AfterResolveEntityInContent,
    AfterResolveEmptyEntityInContent,
    XmlDeclarationFragment,
    GoToEof,
    PartialTextValue,
    InReadAttributeValue,
    InReadValueChunk,
    InReadContentAsBinary,
    InReadElementContentAsBinary
  };
  enum class TParsingMode { Full, SkipNode, SkipContent };

  // Reads the first bytes and finds the encoding; parses nothing yet.
  TdxXmlTextReaderImpl(Stream* AStream, const TdxXmlReaderSettings& ASettings);
  ~TdxXmlTextReaderImpl() override;

  int32_t Depth() const override;
  const String& LocalName() const override;
  const String& Name() override;
  const String& NamespaceURI() const override;
  TdxXmlNameTable& NameTable() const override { return *FNameTable; }
  TdxXmlNodeType NodeType() const override;
  const String& Prefix() const override;
  String Value() override;
  TdxXmlSpace XmlSpace() const override;

  bool Read() override;
  using TdxXmlReader::GetAttribute;
  String GetAttribute(StringView AAttribute, StringView ANamespaceURI) override;
  String GetAttribute(StringView APrefix, StringView ALocalName, StringView ANamespaceURI);
  int32_t GetProgress() override;
  bool IsEmptyElement() const override;
  String LookupNamespace(StringView APrefix) const override;
  bool MoveToElement() override;
  bool MoveToNextAttribute() override;
  bool TryGetAttribute(StringView AAttribute, String& AValue) override;
  bool TryGetAttribute(StringView APrefix, StringView ALocalName, StringView ANamespaceURI,
                       String& AValue) override;

  bool GetAttributeAsBoolean(StringView AAttribute, bool ADefaultValue);
  TdxDefaultBoolean GetAttributeAsDefaultBoolean(StringView AAttribute);
  int32_t GetAttributeAsInteger(StringView AAttribute, int32_t ADefaultValue);
  int64_t GetAttributeAsInt64(StringView AAttribute, int64_t ADefaultValue);
  // "." is the decimal separator whatever the user's locale.
  float GetAttributeAsSingle(StringView AAttribute, float ADefaultValue);

  int32_t AttributeCount() const { return FAttributeCount; }
  const TdxNodeData& CurrentNode() const { return *FCurrentNode; }

private:
  enum class TEncoding { Utf8, Utf16LE, Utf16BE };
  struct TXmlContext {
    TdxXmlSpace XmlSpace = TdxXmlSpace::None;
    String XmlLang;
    const String* DefaultNamespace;
  };

  // Input.
  void InitInput();
  int32_t ReadData(int32_t AKeepFrom, int32_t& AShift);
  bool MoreChars(int32_t& AKeepFrom, int32_t& APos);
  bool EnsureChars(int32_t& AKeepFrom, int32_t& APos, int32_t ACount) {
    return FCharsUsed - APos >= ACount || ReadUntilChars(AKeepFrom, APos, ACount);
  }
  bool ReadUntilChars(int32_t& AKeepFrom, int32_t& APos, int32_t ACount);
  size_t DecodeBytes(Char* AOut, size_t ARoom);
  [[noreturn]] void ThrowDecodeError();
  bool AtEnd(int32_t APos) const { return APos >= FCharsUsed; }
  // The character at APos, or 0 past the decoded input.
  Char At(int32_t APos) const { return APos < FCharsUsed ? FChars[APos] : Char(0); }
  void NewLine(int32_t AAt) {
    ++FLineNo;
    FLineStartPos = AAt;
  }
  int32_t ColumnOf(int32_t APos) const { return APos - FLineStartPos; }

  // Parsing steps.
  bool ParseXmlDeclaration();
  bool ParseDocumentContent();
  bool ParseElementContent();
  bool ParseStartTag(int32_t ALessThan);
  void ParseAttributes(int32_t APos);
  int32_t ParseAttributeValue(TdxNodeData& AAttribute, int32_t APos);
  // The rest of a value that holds references, line ends or tabs, from
  // APos on, built in a string.
  int32_t ParseBuiltAttributeValue(TdxNodeData& AAttribute, int32_t AValueStart, int32_t APos);
  void OnXmlReservedAttribute(TdxNodeData& AAttribute);
  void AddNamespaceDeclaration(TdxNodeData& AAttribute, const String& APrefix, const String& AUri);
  void ResolveNamespaces(TdxNodeData& AElement);
  // Two attributes of the element share local name and namespace.
  bool HasDuplicateAttribute() const;
  bool ParseEndTag(int32_t ALessThan);
  bool ParseText();
  // The rest of a text returned in part, appended to ATarget or, when null,
  // passed over.
  void FinishPartialText(String* ATarget);
  // Room in ATarget for AHeld characters and as many more as the input has
  // left (each byte yields at most one character), within the document's
  // character limit; left as it is when that much cannot be had.
  void ReserveForRestOfInput(String& ATarget, size_t AHeld);
  bool ParseComment(int32_t ALessThan);
  bool ParseCData(int32_t ALessThan);
  bool ParsePI(int32_t ALessThan);
  int32_t ParseCharacterData(int32_t AStart, int32_t APos, StringView ATerminator, StringView AWhat,
                             bool AComment);
  int32_t ParseName(int32_t APos, int32_t& AColon, bool AAllowColon);
  // The table's instance of the name of ALength characters at AStart. Names
  // repeat from tag to tag: the one last found at a place picked by the
  // name's length and characters is compared before the table is asked.
  const String& AddName(int32_t AStart, int32_t ALength);
  // The name of an element or attribute at APos, split at its colon into
  // the table's instances of prefix and local name; the end is returned.
  // A document repeats a few names: the text last found at a place picked
  // by its first characters is compared before the name is parsed.
  int32_t ParseQualifiedName(int32_t APos, const String*& APrefix, const String*& ALocalName);
  struct TQualifiedName;
  // The parse of a name not found so; AKnown, when not null, then holds it.
  int32_t ParseNewQualifiedName(int32_t APos, TQualifiedName* AKnown, const String*& APrefix,
                                const String*& ALocalName);
  // The character a reference stands for, written to ABuilder; -1: an
  // entity this reader refuses; 0: the text must end before the "&".
  int32_t ParseReference(int32_t APos, String& ABuilder, int32_t& AEnd);
  void ScanToEndOfTag(int32_t& AStart, int32_t& APos);
  void ScanTo(int32_t& AStart, int32_t& APos, StringView ATerminator);
  bool OnEndOfDocument();

  // Nodes and context.
  TdxNodeData& AddNode(int32_t AIndex, int32_t ADepth);
  void AddNodesUpTo(int32_t AIndex);
  TdxNodeData& AddAttribute(int32_t ALine, int32_t ACol);
  void ResetAttributes();
  void PopElementContext();
  void PushXmlContext(TdxNodeData& AElement);
  TdxXmlNodeType WhitespaceNodeType() const;
  const TdxNodeData* FindAttribute(StringView AAttribute);

  // Errors.
  [[noreturn]] void Throw(int32_t APos, StringView ARes, std::initializer_list<FormatArg> AArgs);
  [[noreturn]] void ThrowAt(int32_t ALine, int32_t ACol, StringView ARes,
                            std::initializer_list<FormatArg> AArgs);
  [[noreturn]] void ThrowInvalidChar(int32_t APos);
  [[noreturn]] void ThrowUnexpectedToken(int32_t APos, StringView AExpected,
                                         StringView AExpected2 = StringView());
  [[noreturn]] void ThrowUnclosedElements(int32_t APos);
  [[noreturn]] void ThrowUnexpectedEof(int32_t APos, StringView AWhat);

  Stream* FStream;
  int64_t FStreamSize = 0;
  TEncoding FEncoding = TEncoding::Utf8;
  std::vector<uint8_t> FBytes;
  size_t FBytePos = 0;
  size_t FBytesUsed = 0;
  bool FIsStreamEof = false;
  bool FDecodeFailed = false;
  std::vector<Char> FChars;
  int32_t FCharPos = 0;
  int32_t FCharsUsed = 0;
  // A decoded "<" (the last one of some read), or below 0.
  int32_t FLastLessThan = -1;
  bool FIsEof = false;
  int32_t FLineNo = 1;
  int32_t FLineStartPos = -1;
  int64_t FCharactersInDocument = 0;

  TParsingFunction FParsingFunction = TParsingFunction::SwitchToInteractiveXmlDecl;
  TParsingFunction FNextParsingFunction = TParsingFunction::DocumentContent;
  std::vector<std::unique_ptr<TdxNodeData>> FNodes;
  TdxNodeData* FCurrentNode = nullptr;
  int32_t FIndex = 0;
  int32_t FCurrentAttributeIndex = -1;
  int32_t FAttributeCount = 0;
  uint32_t FAttributeHashTable = 0;
  int32_t FAttributeDuplicateWalkCount = 0;
  // Two attributes share a local name; whether they share the namespace
  // too is known once the namespaces are resolved.
  bool FAttributeLocalNameClash = false;
  bool FAttributeNeedNamespaceLookup = false;
  int32_t FNamespaceDeclarationCount = 0;

  static constexpr uint32_t NameCacheSize = 256;
  std::array<const String*, NameCacheSize> FNameCache{};
  struct TQualifiedName {
    String Text;
    const String* Prefix = nullptr;
    const String* LocalName = nullptr;
  };
  static constexpr uint32_t QualifiedNameCacheSize = 256;
  std::array<TQualifiedName, QualifiedNameCacheSize> FQualifiedNames;
  std::unique_ptr<TdxXmlNameTable> FInternalNameTable;
  TdxXmlNameTable* FNameTable;
  const String* FXml;
  const String* FXmlNs;
  const String* FXmlNsUri;
  const String* FXmlUri;
  const String* FEmpty;
  TdxWhitespaceHandling FWhitespaceHandling;
  bool FIgnorePIs;
  bool FIgnoreComments;
  bool FCheckCharacters;
  bool FDocumentMode;
  int32_t FLineNumberOffset;
  int32_t FLinePositionOffset;
  int64_t FMaxCharactersInDocument;
  std::unique_ptr<TdxXmlNamespaceManager> FNamespaceManager;
  std::vector<TXmlContext> FXmlContexts;
  String FStringBuilder;
  bool FRootElementParsed = false;
  bool FStandalone = false;
  TParsingMode FParsingMode = TParsingMode::Full;
  TdxXmlReaderSettings FSettings;
};

} // namespace zendrel
