/*
 * Supplies the lookup table, error texts, string hashing and escaping that XML reading and writing
 * rest on. The character table is computed once from range lists, so classifying a character takes
 * one array access. Exceptions build their full message, with line and position if known, on
 * construction. Replacement works in two steps, first recording the places to change and then
 * applying them from the end of the text backwards. Name encoding writes forbidden characters as
 * _xHHHH_, and decoding undoes this and resolves character references as well.
 */
#include "formats/xml/XmlClasses.h"

#include <chrono>

#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// ---- Character classes ----------------------------------------------------

namespace XmlCharType {
namespace {

// Both ends belong to the range.
struct Range {
  Char First, Last;
};

// Name characters of XML 1.0 (fifth edition) within the basic plane; ":" is
// left out, the reader handles it as the prefix separator.
constexpr Range NameStartRanges[] = {
    {0x41, 0x5A},     {0x5F, 0x5F},     {0x61, 0x7A},     {0xC0, 0xD6},     {0xD8, 0xF6},
    {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F},
    {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}};
// These may continue a name but not start it: "-", ".", the digits, the middle dot and some
// combining or joining characters.
constexpr Range NameOnlyRanges[] = {
    {0x2D, 0x2E}, {0x30, 0x39}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};
// Surrogates (0xD800 to 0xDFFF) are in none of the lists, so their table entries stay 0 and a pair
// has to be checked separately.
constexpr Range CharDataRanges[] = {{0x09, 0x0A}, {0x0D, 0x0D}, {0x20, 0xD7FF}, {0xE000, 0xFFFD}};
// Leaves out "&", "<" and "]", which may begin markup or the end of a CDATA section, and also tab
// and line breaks, so a scan over plain text stops at each of them.
constexpr Range TextRanges[] = {
    {0x20, 0x25}, {0x27, 0x3B}, {0x3D, 0x5C}, {0x5E, 0xD7FF}, {0xE000, 0xFFFD}};
// Leaves out both quotes, "&", "<", ">" and the control characters, tab and line breaks included.
constexpr Range AttrValueRanges[] = {{0x20, 0x21}, {0x23, 0x25},   {0x28, 0x3B},
                                     {0x3D, 0x3D}, {0x3F, 0xD7FF}, {0xE000, 0xFFFD}};
constexpr Range WhitespaceRanges[] = {{0x09, 0x0A}, {0x0D, 0x0D}, {0x20, 0x20}};

template <size_t N>
void Fill(std::array<uint8_t, 65536>& ATable, const Range (&ARanges)[N], uint8_t AFlag) {
  // Flags are combined with |=, since one character can belong to several classes. The counter is
  // wider than Char so that a range ending at 0xFFFF would still end the loop instead of wrapping
  // to 0.
  for (const Range& range : ARanges)
    for (uint32_t c = range.First; c <= range.Last; ++c)
      ATable[c] |= AFlag;
}

std::array<uint8_t, 65536> MakeTable() {
  std::array<uint8_t, 65536> table{};
  Fill(table, WhitespaceRanges, Whitespace);
  Fill(table, NameStartRanges, NameStartChar | NameChar | NCNameChar | Letter);
  // "_" starts a name but is no letter; the flag came with the fill above, so it can only be
  // removed after it.
  table[u'_'] &= static_cast<uint8_t>(~Letter);
  Fill(table, NameOnlyRanges, NameChar | NCNameChar);
  Fill(table, CharDataRanges, CharData);
  Fill(table, TextRanges, Text);
  Fill(table, AttrValueRanges, AttrValue);
  return table;
}

} // namespace

// Filled when the program starts, before any reader exists; as a plain
// namespace-scope object it needs no guard on the reader's hottest path.
const std::array<uint8_t, 65536> Flags = MakeTable();

} // namespace XmlCharType

// ---- Exceptions -----------------------------------------------------------

namespace {

String WithLineInfo(String AText, int32_t ALineNumber, int32_t ALinePosition) {
  // Line number 0 means that the position is unknown.
  if (ALineNumber == 0)
    return AText;
  return Format(u"%s Line %d, position %d", {AText, ALineNumber, ALinePosition});
}

String FormatOrEmpty(StringView ARes, std::initializer_list<FormatArg> AArgs) {
  // A template that doesn't fit its arguments yields an empty message, so the formatting error
  // doesn't take the place of the XML error being reported.
  try {
    return Format(ARes, AArgs);
  } catch (const Exception&) {
    return String();
  }
}

// "0x%2x": upper-case digits, at least two, padded with blanks.
String HexCode(uint32_t AValue) {
  // 0x1F gives "0x1F", while 9 gives "0x 9".
  String digits = IntToHex(AValue, 1);
  while (digits.size() < 2)
    digits.insert(digits.begin(), u' ');
  return u"0x" + digits;
}

} // namespace

EdxXmlException::EdxXmlException(StringView ARes, std::initializer_list<FormatArg> AArgs,
                                 int32_t ALineNumber, int32_t ALinePosition, StringView ASourceUri)
    : Exception(WithLineInfo(FormatOrEmpty(ARes, AArgs), ALineNumber, ALinePosition)), FRes(ARes),
      FLineNumber(ALineNumber), FLinePosition(ALinePosition), FSourceUri(ASourceUri) {}

// The tag selects this constructor for text that is already complete: nothing is formatted or
// appended, and FRes stays empty.
EdxXmlException::EdxXmlException(FinishedMessage, String AMessage, int32_t ALineNumber,
                                 int32_t ALinePosition, StringView ASourceUri)
    : Exception(std::move(AMessage)), FLineNumber(ALineNumber), FLinePosition(ALinePosition),
      FSourceUri(ASourceUri) {}

EdxXmlException EdxXmlException::FromMessage(StringView AMessage, int32_t ALineNumber,
                                             int32_t ALinePosition, StringView ASourceUri) {
  String message(AMessage);
  if (message.empty())
    message = WithLineInfo(u"An XML error has occurred.", ALineNumber, ALinePosition);
  else if (ALineNumber != 0)
    message = WithLineInfo(std::move(message), ALineNumber, ALinePosition);
  return EdxXmlException(FinishedMessage{}, std::move(message), ALineNumber, ALinePosition,
                         ASourceUri);
}

std::pair<String, String> EdxXmlException::BuildCharExceptionArgs(Char AInvChar, Char ANextChar) {
  // A high surrogate with a following character is reported as one code point: 0xD83D and 0xDE00
  // give 0x200 | 0xF400 = 0xF600, plus 0x10000 is 0x1F600. A next character of 0 means there is
  // none.
  if (AInvChar >= 0xD800 && AInvChar <= 0xDBFF && ANextChar != 0) {
    const uint32_t code = ((ANextChar - 0xDC00u) | ((AInvChar - 0xD800u) << 10)) + 0x10000u;
    return {String{AInvChar, ANextChar}, HexCode(code)};
  }
  // A NUL can't be shown in a message, so "." stands for it, next to the code "0x 0".
  return {AInvChar == 0 ? String(u".") : String(1, AInvChar), HexCode(AInvChar)};
}

std::pair<String, String>
EdxXmlException::BuildCharExceptionArgs(const Char* AData, int32_t ALength, int32_t AInvCharIndex) {
  const Char next = AInvCharIndex + 1 < ALength ? AData[AInvCharIndex + 1] : Char(0);
  return BuildCharExceptionArgs(AData[AInvCharIndex], next);
}

EdxXmlArgumentException CreateInvalidSurrogatePairException(Char ALow, Char AHigh) {
  // The low surrogate comes first, both in the parameters and in the message. The exception is
  // returned, and throwing it is up to the caller.
  return EdxXmlArgumentException(
      u"The surrogate pair (%s, %s) is invalid. A high surrogate character (0xD800 - 0xDBFF) must "
      u"always be paired with a low surrogate character (0xDC00 - 0xDFFF).",
      {u"0x" + IntToHex(ALow, 4), u"0x" + IntToHex(AHigh, 4)});
}

// ---- Hasher ---------------------------------------------------------------

TdxSecureStringHasher::TdxSecureStringHasher()
    : FHashCodeRandomizer(
          static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count())) {}

int32_t TdxSecureStringHasher::GetHashCode(StringView AKey) const {
  // The start value comes from the clock when the hasher is constructed, so hashes are comparable
  // only within one hasher and must not be stored. Hashing stops at a NUL, which makes keys that
  // differ only after it collide.
  uint32_t h = FHashCodeRandomizer;
  for (Char c : AKey) {
    if (c == 0)
      break;
    h += (h << 7) ^ c;
  }
  // The shifts carry high bits down into the low ones. With a start value of 0, "ab" reaches 12611
  // in the loop, and these steps turn it into 12605 and then 12212.
  h -= h >> 17;
  h -= h >> 11;
  h -= h >> 5;
  return static_cast<int32_t>(h);
}

// ---- Replacement ----------------------------------------------------------

void TdxReplacementInfo::Add(int32_t ACharIndex, StringView AReplaceWith) {
  FItems.push_back({ACharIndex, String(AReplaceWith)});
  // Each item replaces exactly one character, so "&" to "&amp;" adds 4 and an empty replacement
  // takes 1 away.
  FDeltaLength += static_cast<int32_t>(AReplaceWith.size()) - 1;
}

std::unique_ptr<TdxReplacementInfo>
TdxFastCharacterMultiReplacement::CreateReplacementInfo(StringView AText,
                                                        const TdxReplaceTable& AReplaceTable) {
  std::unique_ptr<TdxReplacementInfo> info;
  // Going backwards stores the items by falling index, which PerformReplacements relies on. When
  // nothing matches, no object is created and the result is null.
  for (size_t i = AText.size(); i-- > 0;) {
    const auto found = AReplaceTable.find(AText[i]);
    if (found == AReplaceTable.end())
      continue;
    if (!info)
      info = std::make_unique<TdxReplacementInfo>();
    info->Add(static_cast<int32_t>(i), found->second);
  }
  return info;
}

String
TdxFastCharacterMultiReplacement::PerformReplacements(StringView AText,
                                                      const TdxReplacementInfo* AReplacementInfo) {
  if (!AReplacementInfo)
    return String(AText);
  // The whole text is appended before any replacement, so room for it is needed even when the
  // result gets shorter.
  FBuffer.reserve(AText.size() + static_cast<size_t>(std::max(0, AReplacementInfo->DeltaLength())));
  FBuffer.append(AText);
  // Replacing from the end leaves the smaller indexes valid. For "a<b&" the items are 3 and then
  // 1, the growth is 4 + 3, and the result "a&lt;b&amp;" has 11 characters.
  for (const TdxReplacementItem& item : AReplacementInfo->Items())
    FBuffer.replace(static_cast<size_t>(item.FCharIndex), 1, item.FReplaceWith);
  String result = FBuffer;
  // The next call appends to this buffer, so it has to be left empty.
  FBuffer.clear();
  return result;
}

String TdxFastCharacterMultiReplacement::PerformReplacements(StringView AText,
                                                             const TdxReplaceTable& AReplaceTable) {
  const std::unique_ptr<TdxReplacementInfo> info = CreateReplacementInfo(AText, AReplaceTable);
  return PerformReplacements(AText, info.get());
}

// ---- Name and value escaping ----------------------------------------------

namespace {

// The code unit of an escape _xHHHH_ at AIndex, or -1.
int32_t EscapeAt(StringView AText, size_t AIndex) {
  // The escape is exactly 7 characters long, and this length check comes first because the tests
  // after it read up to AIndex + 6.
  if (AIndex + 7 > AText.size() || AText[AIndex] != u'_' || AText[AIndex + 1] != u'x' ||
      AText[AIndex + 6] != u'_')
    return -1;
  const TdxDigitRun run = ReadDigitRun(AText.substr(AIndex + 2, 4), 16, 0xFFFF);
  return run.Length == 4 ? static_cast<int32_t>(run.Value) : -1;
}

String Encode(StringView AText, bool AKeepLineBreaks) {
  String result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    const bool lineBreak = c == u'\r' || c == u'\n';
    // Tab is escaped in either mode; line breaks stay only if the caller asks for it. An
    // underscore is escaped only where it would read as an escape: the literal "_x0041_" becomes
    // "_x005F_x0041_", which decodes to the same literal.
    if ((c < 0x20 && !(AKeepLineBreaks && lineBreak)) || c == 0xFFFF)
      result += u"_x" + IntToHex(c, 4) + u"_";
    else if (c == u'_' && EscapeAt(AText, i) >= 0)
      result += u"_x005F_";
    else
      result += c;
  }
  return result;
}

struct NamedReference {
  StringView Text;
  Char Value;
};

constexpr NamedReference NamedReferences[] = {
    {u"&#9;", u'\t'},   {u"&#10;", u'\n'}, {u"&#13;", u'\r'}, {u"&quot;", u'"'},
    {u"&apos;", u'\''}, {u"&lt;", u'<'},   {u"&gt;", u'>'},   {u"&amp;", u'&'}};

} // namespace

String TdxXmlConvert::EncodeName(StringView AName) {
  return Encode(AName, false);
}

String TdxXmlConvert::EncodeValue(StringView AValue) {
  return Encode(AValue, true);
}

String TdxXmlConvert::DecodeName(StringView AName) {
  // A decoded "&" is written back over the last character of its own
  // reference and read again from there, so nested "&amp;amp;lt;" unwinds in
  // one walk instead of one walk per level.
  String work(AName);
  String result;
  result.reserve(work.size());
  size_t i = 0;
  while (i < work.size()) {
    size_t length = 0;
    // A negative value means that no escape or reference starts at i, and the character is then
    // copied as it is.
    int32_t value = EscapeAt(work, i);
    if (value >= 0) {
      length = 7;
    } else if (work[i] == u'&') {
      const StringView rest = StringView(work).substr(i);
      for (const NamedReference& reference : NamedReferences)
        if (rest.starts_with(reference.Text)) {
          value = reference.Value;
          length = reference.Text.size();
          break;
        }
      if (value < 0 && rest.size() > 2 && rest[1] == u'#') {
        // A number past one code unit is no reference.
        const TdxDigitRun run = ReadDigitRun(rest.substr(2), 10, 0xFFFF);
        // Position of the ";" that must follow the digits, counted from the "&"; without it the
        // text stays literal.
        const size_t k = 2 + run.Length;
        if (run.Length > 0 && !run.Overflow && k < rest.size() && rest[k] == u';') {
          value = static_cast<int32_t>(run.Value);
          length = k + 1;
        }
      }
    }
    if (value < 0) {
      result += work[i++];
    } else if (value == u'&') {
      // For "&amp;lt;" i moves from 0 to 4, the ";" there becomes "&", and "&lt;" is read next,
      // giving "<". The shortest forms of "&" have 5 characters, so i moves on by at least 4 and
      // the loop ends.
      i += length - 1;
      work[i] = u'&';
    } else {
      result += static_cast<Char>(value);
      i += length;
    }
  }
  return result;
}

} // namespace zendrel
