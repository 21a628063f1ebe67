// The scope stack of namespace declarations a reader feeds from the xmlns
// attributes of its elements. Prefixes and URIs are instances of the
// reader's name table.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxXmlNameTable;

// The namespace names the Namespaces in XML recommendation fixes for the
// prefixes xml and xmlns.
extern const Char* const XmlNamespaceUri;
extern const Char* const XmlNsNamespaceUri;

class TdxXmlNamespaceManager {
public:
  struct TNamespaceDeclaration {
    const String* Prefix;
    const String* Uri;
    int32_t ScopeId;
    int32_t PreviousNsIndex;
    void Set(const String* APrefix, const String* AUri, int32_t AScopeId,
             int32_t APreviousNsIndex) {
      Prefix = APrefix;
      Uri = AUri;
      ScopeId = AScopeId;
      PreviousNsIndex = APreviousNsIndex;
    }
  };

  explicit TdxXmlNamespaceManager(TdxXmlNameTable& ANameTable);
  virtual ~TdxXmlNamespaceManager();

  TdxXmlNameTable& NameTable() const { return FNameTable; }
  const String& DefaultNamespace() const;
  void PushScope() { ++FScopeId; }
  // False at the outermost scope.
  bool PopScope() {
    // Most elements declare nothing.
    if (FScopeId == 1 || (FLastDecl >= 0 && FNsdecls[FLastDecl].ScopeId == FScopeId))
      return PopDeclarations();
    --FScopeId;
    return true;
  }
  // Raises EdxXmlArgumentException for the reserved prefixes.
  void AddNamespace(StringView APrefix, StringView AUri);
  void RemoveNamespace(StringView APrefix, StringView AUri);
  // The URI bound to the prefix, or an empty string.
  const String& LookupNamespace(StringView APrefix) const;
  const String& LookupPrefix(StringView AUri) const;
  bool HasNamespace(StringView APrefix) const;
  // The index of the visible declaration of the prefix, or -1. Elements
  // and attributes mostly repeat one prefix: the last answer is kept until
  // the declarations change.
  int32_t LookupNamespaceDecl(const String* APrefix) const {
    if (APrefix != FLookedUpPrefix || !APrefix) {
      FLookedUpDecl = FindNamespaceDecl(APrefix);
      FLookedUpPrefix = APrefix;
    }
    return FLookedUpDecl;
  }
  const TNamespaceDeclaration& Declaration(int32_t AIndex) const { return FNsdecls[AIndex]; }
  // The declaration AIdx places before the last one.
  bool GetNamespaceDeclaration(int32_t AIdx, String& APrefix, String& AUri) const;

private:
  int32_t Append(const String* APrefix, const String* AUri);
  int32_t FindNamespaceDecl(const String* APrefix) const;
  // PopScope of a scope with declarations, or of the outermost one.
  bool PopDeclarations();
  void DeclarationsChanged() { FLookedUpPrefix = nullptr; }

  std::vector<TNamespaceDeclaration> FNsdecls;
  int32_t FLastDecl = -1;
  TdxXmlNameTable& FNameTable;
  int32_t FScopeId = 0;
  // Prefix to the index of its latest declaration, once there are many.
  std::unique_ptr<std::unordered_map<const String*, int32_t>> FHashTable;
  const String* FXml;
  const String* FXmlNs;
  mutable const String* FLookedUpPrefix = nullptr;
  mutable int32_t FLookedUpDecl = -1;
};

} // namespace zendrel
