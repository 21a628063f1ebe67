// What the XML reader and writer share: the error class with its message
// form, the character classes of XML names and text, the conformance levels,
// the namespace-resolver interface, a seeded string hasher, and two helpers:
// name and value escaping (TdxXmlConvert) and one-pass replacement of single
// characters by strings (TdxFastCharacterMultiReplacement).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class FormatArg;

enum class TdxXmlConformanceLevel { Auto, Fragment, Document };

// Flags of the character-class table, one entry per UTF-16 code unit.
namespace XmlCharType {
constexpr uint8_t Whitespace = 0x01;
constexpr uint8_t Letter = 0x02;
constexpr uint8_t NameStartChar = 0x04;
constexpr uint8_t NameChar = 0x08;
constexpr uint8_t CharData = 0x10;
constexpr uint8_t NCNameChar = 0x20;
constexpr uint8_t Text = 0x40;
constexpr uint8_t AttrValue = 0x80;

// The table of 65,536 flag bytes, read-only once the program runs.
extern const std::array<uint8_t, 65536> Flags;
inline const uint8_t* Table() {
  return Flags.data();
}
inline bool Is(Char AChar, uint8_t AFlag) {
  return (Flags[AChar] & AFlag) != 0;
}
} // namespace XmlCharType

class EdxXmlException : public Exception {
public:
  // From a format string and its arguments; ALineNumber 0 means no position.
  EdxXmlException(StringView ARes, std::initializer_list<FormatArg> AArgs, int32_t ALineNumber = 0,
                  int32_t ALinePosition = 0, StringView ASourceUri = StringView());
  // From a finished message.
  static EdxXmlException FromMessage(StringView AMessage, int32_t ALineNumber,
                                     int32_t ALinePosition, StringView ASourceUri = StringView());

  int32_t LineNumber() const { return FLineNumber; }
  int32_t LinePosition() const { return FLinePosition; }
  const String& Res() const { return FRes; }
  const String& SourceUri() const { return FSourceUri; }

  // The two arguments that describe an invalid character: the character
  // (or a surrogate pair) and its code.
  static std::pair<String, String> BuildCharExceptionArgs(Char AInvChar, Char ANextChar);
  static std::pair<String, String> BuildCharExceptionArgs(const Char* AData, int32_t ALength,
                                                          int32_t AInvCharIndex);

protected:
  struct FinishedMessage {};
  EdxXmlException(FinishedMessage, String AMessage, int32_t ALineNumber, int32_t ALinePosition,
                  StringView ASourceUri);

private:
  String FRes;
  int32_t FLineNumber = 0;
  int32_t FLinePosition = 0;
  String FSourceUri;
};

#define ZENDREL_DECLARE_XML_EXCEPTION(Name)                                                        \
  class Name : public EdxXmlException {                                                            \
  public:                                                                                          \
    using EdxXmlException::EdxXmlException;                                                        \
  };
ZENDREL_DECLARE_XML_EXCEPTION(EdxXmlArgumentOutOfRangeException)
ZENDREL_DECLARE_XML_EXCEPTION(EdxXmlArgumentNullException)
ZENDREL_DECLARE_XML_EXCEPTION(EdxXmlArgumentException)
ZENDREL_DECLARE_XML_EXCEPTION(EdxXmlInvalidOperationException)
#undef ZENDREL_DECLARE_XML_EXCEPTION

// Returned, not raised: the writer raises it where it finds the pair.
EdxXmlArgumentException CreateInvalidSurrogatePairException(Char ALow, Char AHigh);

class IdxXmlNamespaceResolver : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{087553CA-4239-4A8D-88E8-7150B9DACDEB}");
  virtual String LookupNamespace(const String& APrefix) = 0;
  virtual String LookupPrefix(const String& ANamespaceName) = 0;
};

// Hashes strings with a seed taken at creation, so that hash collisions
// cannot be prepared in a document.
class TdxSecureStringHasher {
public:
  TdxSecureStringHasher();
  explicit TdxSecureStringHasher(uint32_t ASeed) : FHashCodeRandomizer(ASeed) {}
  static bool Equals(StringView ALeft, StringView ARight) { return ALeft == ARight; }
  int32_t GetHashCode(StringView AKey) const;

private:
  uint32_t FHashCodeRandomizer;
};

struct TdxReplacementItem {
  int32_t FCharIndex;
  String FReplaceWith;
};
using TdxReplacementItemList = std::vector<TdxReplacementItem>;

class TdxReplacementInfo {
public:
  void Add(int32_t ACharIndex, StringView AReplaceWith);
  int32_t DeltaLength() const { return FDeltaLength; }
  // In descending index order.
  const TdxReplacementItemList& Items() const { return FItems; }

private:
  TdxReplacementItemList FItems;
  int32_t FDeltaLength = 0;
};

using TdxReplaceTable = std::map<Char, String>;

class TdxFastCharacterMultiReplacement {
public:
  // ABuilder is borrowed and left empty after each replacement.
  explicit TdxFastCharacterMultiReplacement(String& ABuilder) : FBuffer(ABuilder) {}
  // Null when no character of AText is in the table.
  std::unique_ptr<TdxReplacementInfo> CreateReplacementInfo(StringView AText,
                                                            const TdxReplaceTable& AReplaceTable);
  String PerformReplacements(StringView AText, const TdxReplacementInfo* AReplacementInfo);
  String PerformReplacements(StringView AText, const TdxReplaceTable& AReplaceTable);

private:
  String& FBuffer;
};

class TdxXmlConvert {
public:
  // Characters XML cannot hold become _xHHHH_, and a "_" that would read as
  // such an escape is escaped itself.
  static String EncodeName(StringView AName);
  // As EncodeName, but carriage returns and line feeds stay.
  static String EncodeValue(StringView AValue);
  // Undoes the escapes and the character and predefined references; a
  // decoded "&" is read again with what follows it, so "&amp;lt;" gives "<".
  static String DecodeName(StringView AName);
};

} // namespace zendrel
