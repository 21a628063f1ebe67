/*
 * Keeps namespace declarations on an array used as a stack: FLastDecl is the top, and each entry
 * carries the scope it was made in and the index of the earlier entry for the same prefix. Popping
 * a scope drops its entries and, through that index, brings the outer bindings back. Prefixes are
 * compared by address, so those passed in must be instances of the same name table. Each change to
 * the entries calls DeclarationsChanged, which drops the remembered lookup.
 */
#include "formats/xml/XmlNamespaceManager.h"

#include "formats/xml/XmlClasses.h"
#include "formats/xml/XmlNameTable.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

const Char* const XmlNamespaceUri = u"http://www.w3.org/XML/1998/namespace";
const Char* const XmlNsNamespaceUri = u"http://www.w3.org/2000/xmlns/";

namespace {
// Below this many declarations a backward scan beats a map.
constexpr int32_t HashTableThreshold = 15;
} // namespace

TdxXmlNamespaceManager::TdxXmlNamespaceManager(TdxXmlNameTable& ANameTable)
    : FNameTable(ANameTable) {
  FXml = &FNameTable.Add(u"xml");
  FXmlNs = &FNameTable.Add(u"xmlns");
  const String* empty = &FNameTable.Add(u"");
  FNsdecls.resize(8);
  // The three built-in entries carry scopes -1 and 0, below the first open scope 1, so popping
  // never reaches them.
  FNsdecls[0].Set(empty, empty, -1, -1);
  FNsdecls[1].Set(FXmlNs, &FNameTable.Add(XmlNsNamespaceUri), -1, -1);
  FNsdecls[2].Set(FXml, &FNameTable.Add(XmlNamespaceUri), 0, -1);
  FLastDecl = 2;
  FScopeId = 1;
}

TdxXmlNamespaceManager::~TdxXmlNamespaceManager() = default;

const String& TdxXmlNamespaceManager::DefaultNamespace() const {
  return LookupNamespace(u"");
}

bool TdxXmlNamespaceManager::PopDeclarations() {
  if (FScopeId == 1)
    return false;
  if (FLastDecl >= 0 && FNsdecls[FLastDecl].ScopeId == FScopeId)
    DeclarationsChanged();
  while (FLastDecl >= 0 && FNsdecls[FLastDecl].ScopeId == FScopeId) {
    if (FHashTable) {
      // The map must name the latest entry of a prefix that is still on the stack, so it goes back
      // to the outer one or loses the prefix.
      const TNamespaceDeclaration& decl = FNsdecls[FLastDecl];
      if (decl.PreviousNsIndex >= 0)
        (*FHashTable)[decl.Prefix] = decl.PreviousNsIndex;
      else
        FHashTable->erase(decl.Prefix);
    }
    --FLastDecl;
  }
  --FScopeId;
  return true;
}

// Puts a declaration on top of the stack in the current scope. The caller has made sure that this
// scope does not hold the prefix yet.
int32_t TdxXmlNamespaceManager::Append(const String* APrefix, const String* AUri) {
  DeclarationsChanged();
  int32_t previous = -1;
  if (FHashTable) {
    const auto found = FHashTable->find(APrefix);
    if (found != FHashTable->end())
      previous = found->second;
  } else {
    for (int32_t i = FLastDecl; i >= 0; --i)
      if (FNsdecls[i].Prefix == APrefix) {
        previous = i;
        break;
      }
  }
  ++FLastDecl;
  if (FLastDecl == static_cast<int32_t>(FNsdecls.size()))
    FNsdecls.resize(FNsdecls.size() * 2);
  FNsdecls[FLastDecl].Set(APrefix, AUri, FScopeId, previous);
  if (FHashTable) {
    (*FHashTable)[APrefix] = FLastDecl;
  } else if (FLastDecl > HashTableThreshold) {
    // Built at index 16, the first above the threshold. Going upwards lets a later entry of a
    // prefix overwrite an earlier one.
    FHashTable = std::make_unique<std::unordered_map<const String*, int32_t>>(FLastDecl);
    for (int32_t i = 0; i <= FLastDecl; ++i)
      (*FHashTable)[FNsdecls[i].Prefix] = i;
  }
  return FLastDecl;
}

void TdxXmlNamespaceManager::AddNamespace(StringView APrefix, StringView AUri) {
  const String* prefix = &FNameTable.Add(APrefix);
  const String* uri = &FNameTable.Add(AUri);
  if (prefix == FXml && *uri != XmlNamespaceUri)
    throw EdxXmlArgumentException(
        u"Prefix 'xml' is reserved for use by XML and can be mapped only to namespace name '%s'.",
        {XmlNamespaceUri});
  if (prefix == FXmlNs)
    throw EdxXmlArgumentException(u"Prefix 'xmlns' is reserved for use by XML.", {});
  // A prefix declared twice in one scope keeps its one entry and takes the new URI.
  for (int32_t i = FLastDecl; i >= 0 && FNsdecls[i].ScopeId == FScopeId; --i)
    if (FNsdecls[i].Prefix == prefix) {
      FNsdecls[i].Uri = uri;
      DeclarationsChanged();
      return;
    }
  Append(prefix, uri);
}

void TdxXmlNamespaceManager::RemoveNamespace(StringView APrefix, StringView AUri) {
  if (AUri.empty())
    throw EdxXmlArgumentException(u"uri", {});
  if (APrefix.empty())
    throw EdxXmlArgumentException(u"prefix", {});
  const String* prefix = FNameTable.Find(APrefix);
  const String* empty = &FNameTable.Add(u"");
  for (int32_t i = FLastDecl; i >= 0 && FNsdecls[i].ScopeId == FScopeId; --i)
    if (FNsdecls[i].Prefix == prefix && *FNsdecls[i].Uri == AUri) {
      // The entry stays, as others may refer to its index; an empty URI makes FindNamespaceDecl
      // pass over it to an outer declaration.
      FNsdecls[i].Uri = empty;
      DeclarationsChanged();
    }
}

int32_t TdxXmlNamespaceManager::FindNamespaceDecl(const String* APrefix) const {
  if (!APrefix)
    return -1;
  if (FHashTable) {
    const auto found = FHashTable->find(APrefix);
    int32_t i = found == FHashTable->end() ? -1 : found->second;
    while (i >= 0 && FNsdecls[i].Uri->empty())
      i = FNsdecls[i].PreviousNsIndex;
    return i;
  }
  for (int32_t i = FLastDecl; i >= 0; --i)
    if (FNsdecls[i].Prefix == APrefix && !FNsdecls[i].Uri->empty())
      return i;
  return -1;
}

const String& TdxXmlNamespaceManager::LookupNamespace(StringView APrefix) const {
  const int32_t i = LookupNamespaceDecl(FNameTable.Find(APrefix));
  return i >= 0 ? *FNsdecls[i].Uri : EmptyXmlName();
}

const String& TdxXmlNamespaceManager::LookupPrefix(StringView AUri) const {
  // A matching URI counts only if its prefix still leads to this entry, not to an inner
  // redeclaration.
  for (int32_t i = FLastDecl; i >= 0; --i)
    if (*FNsdecls[i].Uri == AUri && LookupNamespaceDecl(FNsdecls[i].Prefix) == i)
      return *FNsdecls[i].Prefix;
  return EmptyXmlName();
}

bool TdxXmlNamespaceManager::HasNamespace(StringView APrefix) const {
  for (int32_t i = FLastDecl; i >= 0 && FNsdecls[i].ScopeId == FScopeId; --i)
    if (*FNsdecls[i].Prefix == APrefix && !FNsdecls[i].Uri->empty())
      return true;
  return false;
}

bool TdxXmlNamespaceManager::GetNamespaceDeclaration(int32_t AIdx, String& APrefix,
                                                     String& AUri) const {
  // Counts back from the top: with FLastDecl 4, AIdx 1 gives entry 3.
  const int32_t i = FLastDecl - AIdx;
  if (AIdx < 0 || i < 0) {
    APrefix.clear();
    AUri.clear();
    return false;
  }
  APrefix = *FNsdecls[i].Prefix;
  AUri = *FNsdecls[i].Uri;
  return true;
}

} // namespace zendrel
