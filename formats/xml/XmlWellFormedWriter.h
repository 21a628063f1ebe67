// The XML writer producers hold: it checks that the calls make well-formed
// XML, decides when a start tag closes and when the declaration is written,
// keeps element scopes and namespace bindings (declaring what elements and
// attributes need), rejects duplicate attributes and reserved prefixes, and
// passes the rest to its raw writer. Any failure leaves it in error: every
// later write raises "The Writer is closed or in error state.".
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/xml/XmlWriter.h"

namespace zendrel {

// A stack whose popped entries keep their strings' storage: a document's
// elements open and close at the same few depths over and over, so pushing
// reuses what an entry held before instead of allocating. Every push sets
// all of the entry's fields.
template <class T>
class TdxXmlReusingStack {
public:
  T& Push() {
    if (FSize == FItems.size())
      FItems.emplace_back();
    return FItems[FSize++];
  }
  void Pop() { --FSize; }
  void Truncate(size_t ASize) { FSize = ASize; }
  void Clear() { FSize = 0; }
  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T& operator[](size_t AIndex) { return FItems[AIndex]; }
  const T& operator[](size_t AIndex) const { return FItems[AIndex]; }
  T& back() { return FItems[FSize - 1]; }
  const T& back() const { return FItems[FSize - 1]; }
  const T* begin() const { return FItems.data(); }
  const T* end() const { return FItems.data() + FSize; }

private:
  std::vector<T> FItems;
  size_t FSize = 0;
};

class TdxXmlWellFormedWriter : public TdxXmlWriter {
public:
  enum class TState : uint8_t {
    Start,
    TopLevel,
    Document,
    Element,
    Content,
    Base64Content,
    Base64Attribute,
    AfterRoot,
    Attribute,
    SpecialAttribute,
    EndDocument,
    RootAttribute,
    RootSpecialAttribute,
    RootBase64Attribute,
    AfterRootAttribute,
    Closed,
    Error
  };
  enum class TToken : uint8_t {
    StartDocument,
    EndDocument,
    PI,
    Comment,
    Dtd,
    StartElement,
    EndElement,
    StartAttribute,
    EndAttribute,
    Text,
    CData,
    AtomicValue,
    Base64,
    RawData,
    Whitespace
  };

  TdxXmlWellFormedWriter(std::unique_ptr<TdxXmlRawWriter> AWriter,
                         const TdxXmlWriterSettings& ASettings);
  ~TdxXmlWellFormedWriter() override;

  using TdxXmlWriter::WriteStartAttribute;
  using TdxXmlWriter::WriteStartElement;

  TdxXmlWriteState GetWriteState() override;
  TdxXmlSpace GetXmlSpace() override;
  String GetXmlLang() override;
  void WriteStartDocument() override;
  void WriteStartDocument(bool AStandalone) override;
  void WriteEndDocument() override;
  void WriteStartElement(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteEndElement() override;
  void WriteFullEndElement() override;
  void WriteStartAttribute(StringView APrefix, StringView ALocalName, StringView ANs) override;
  void WriteEndAttribute() override;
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
  void WriteBinHex(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) override;
  void WriteQualifiedName(StringView ALocalName, StringView ANs) override;
  void WriteValue(StringView AValue) override;
  String LookupPrefix(StringView ANs) override;
  String LookupNamespace(StringView APrefix) const;
  void Flush() override;
  void Close() override;

private:
  enum class TNamespaceKind : uint8_t { Written, NeedToWrite, Implied, Special };
  enum class TSpecialAttribute : uint8_t { No, DefaultXmlns, PrefixedXmlns, XmlSpace, XmlLang };
  // Namespace names by their index in FUris (see InternUri).
  struct TNamespace {
    String FPrefix;
    int32_t FUri;
    TNamespaceKind FKind;
  };
  struct TElementScope {
    int32_t FPrevNSTop;
    String FPrefix;
    String FLocalName;
    int32_t FUri;
    int32_t FXmlSpace; // -1: not set
    String FXmlLang;
  };
  struct TAttrName {
    String FLocalName;
    int32_t FUri;
    String FPrefix;
  };
  // The pieces of a special attribute's value, replayed to the raw writer
  // when the attribute ends.
  struct TCacheItem {
    enum class Kind : uint8_t {
      EntityRef,
      CharEntity,
      SurrogateCharEntity,
      Whitespace,
      Str,
      Raw,
      Value
    };
    Kind FKind;
    String FText;
  };

  template <class F>
  void Guarded(F&& AOperation);
  void AdvanceState(TToken AToken);
  void StartElementContent();
  void StartDocumentCore(TdxXmlStandalone AStandalone);
  void EndElementCore(bool AFull);
  void EndAttributeCore();
  void PushNamespaceImplicit(StringView APrefix, int32_t AUri);
  bool PushNamespaceExplicit(const String& APrefix, const String& ANs);
  void AddNamespace(StringView APrefix, int32_t AUri, TNamespaceKind AKind);
  int32_t LookupNamespaceIndex(StringView APrefix) const;
  String GeneratePrefix();
  void AddAttribute(StringView APrefix, StringView ALocalName, int32_t AUri);
  // The namespace name's index, the name stored on first use: every element
  // and attribute of a part names one of a few namespaces, and the scopes
  // and bindings keep and compare the index instead of copying and
  // comparing the name each time.
  int32_t InternUri(StringView ANs);
  // -1 for a name never used.
  int32_t FindUri(StringView ANs) const;
  const String& Uri(int32_t AIndex) const { return FUris[static_cast<size_t>(AIndex)]; }
  void CheckNCName(StringView AName) const;
  bool InSpecialAttribute() const { return FSpecAttr != TSpecialAttribute::No; }
  void CacheWrite(TCacheItem::Kind AKind, String AText);
  void ReplayCache();
  void TrimCache();
  String CacheValue() const;

  std::unique_ptr<TdxXmlRawWriter> FWriter;
  // A deque: the map's keys view the names, which stay where they are.
  std::deque<String> FUris;
  std::unordered_map<StringView, int32_t> FUriIndexes;
  int32_t FLastUri = 0;
  TdxXmlReusingStack<TNamespace> FNsStack;
  TdxXmlReusingStack<TElementScope> FElemScopeStack;
  TdxXmlReusingStack<TAttrName> FAttrStack;
  TSpecialAttribute FSpecAttr = TSpecialAttribute::No;
  std::vector<TCacheItem> FAttrValueCache;
  String FCurDeclPrefix;
  const uint8_t* FStateTable;
  TState FCurrentState = TState::Start;
  bool FOmitDuplNamespaces;
  bool FWriteEndDocumentOnClose;
  TdxXmlConformanceLevel FConformanceLevel;
  bool FXmlDeclFollows = false;
};

} // namespace zendrel
