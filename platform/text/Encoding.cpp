#include "platform/text/Encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "platform/core/StringUtils.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Culture.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/UnitSearch.h"

namespace zendrel {

namespace {

struct CodePageName {
  uint16_t CodePage;
  const char* Name;
};

// Sorted by code page.
constexpr CodePageName CodePageNames[] = {
    {437, "ibm437"},        {850, "ibm850"},        {852, "ibm852"},        {866, "cp866"},
    {874, "windows-874"},   {932, "shift_jis"},     {936, "gb2312"},        {949, "ks_c_5601-1987"},
    {950, "big5"},          {1200, "utf-16"},       {1201, "utf-16BE"},     {1250, "windows-1250"},
    {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"},
    {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"},
    {10000, "macintosh"},   {20127, "us-ascii"},    {20866, "koi8-r"},      {21866, "koi8-u"},
    {28591, "iso-8859-1"},  {28592, "iso-8859-2"},  {28593, "iso-8859-3"},  {28594, "iso-8859-4"},
    {28595, "iso-8859-5"},  {28596, "iso-8859-6"},  {28597, "iso-8859-7"},  {28598, "iso-8859-8"},
    {28599, "iso-8859-9"},  {28603, "iso-8859-13"}, {28605, "iso-8859-15"}, {50220, "iso-2022-jp"},
    {51932, "euc-jp"},      {51949, "euc-kr"},      {54936, "gb18030"},     {65000, "utf-7"},
    {65001, "utf-8"},
};

constexpr uint8_t PreambleUTF8[] = {0xEF, 0xBB, 0xBF};
constexpr uint8_t PreambleUTF16[] = {0xFF, 0xFE};
constexpr uint8_t PreambleUTF16BigEndian[] = {0xFE, 0xFF};

bool StartsWith(const uint8_t* AData, size_t ALength, const uint8_t* APrefix,
                size_t APrefixLength) {
  return ALength >= APrefixLength && std::memcmp(AData, APrefix, APrefixLength) == 0;
}

// Languages whose 8-bit texts use a code page other than Windows-1252,
// sorted by language code.
struct LanguageCodePage {
  const char* Language;
  uint16_t CodePage;
};
constexpr LanguageCodePage LanguageCodePages[] = {
    {"ar", 1256}, {"az", 1254}, {"be", 1251}, {"bg", 1251}, {"bs", 1250}, {"cs", 1250},
    {"el", 1253}, {"et", 1257}, {"fa", 1256}, {"he", 1255}, {"hr", 1250}, {"hu", 1250},
    {"ja", 932},  {"kk", 1251}, {"ko", 949},  {"ky", 1251}, {"lt", 1257}, {"lv", 1257},
    {"mk", 1251}, {"mn", 1251}, {"pl", 1250}, {"ro", 1250}, {"ru", 1251}, {"sk", 1250},
    {"sl", 1250}, {"sq", 1250}, {"sr", 1251}, {"th", 874},  {"tr", 1254}, {"tt", 1251},
    {"uk", 1251}, {"ur", 1256}, {"uz", 1254}, {"vi", 1258}, {"yi", 1255}, {"zh", 936},
};

// The ICU converter for a code page; the converter is closed with the guard.
struct ConverterCloser {
  void operator()(UConverter* AConverter) const { ucnv_close(AConverter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Code pages documents name that the converters know by another name, or
// only through the page they extend (the Mac far-eastern pages are the
// Windows ones without the vendor rows). Sorted by code page.
constexpr CodePageName ConverterAliases[] = {
    {708, "ASMO-708"},         {720, "ibm-720"},
    {10001, "shift_jis"},      {10002, "big5"},
    {10003, "windows-949"},    {10006, "x-mac-greek"},
    {10007, "x-mac-cyrillic"}, {10008, "gb2312"},
    {10017, "x-mac-cyrillic"}, {10029, "x-mac-centraleurope"},
    {10081, "x-mac-turkish"},  {20932, "EUC-JP"},
    {20936, "gb2312"},         {20949, "windows-949"},
    {50221, "ISO-2022-JP"},    {50222, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"},    {50227, "ISO-2022-CN"},
    {51936, "gb2312"},         {52936, "HZ"},
};

ConverterPtr OpenConverter(uint16_t ACodePage) {
  std::string name;
  const auto alias = std::lower_bound(
      std::begin(ConverterAliases), std::end(ConverterAliases), ACodePage,
      [](const CodePageName& AEntry, uint16_t AValue) { return AEntry.CodePage < AValue; });
  if (alias != std::end(ConverterAliases) && alias->CodePage == ACodePage)
    name = alias->Name;
  else if (ACodePage >= 1250 && ACodePage <= 1258)
    name = "windows-" + std::to_string(ACodePage);
  else
    name = ToUtf8(TextEncoding::GetEncoding(ACodePage).Name());
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status) || !converter) {
    status = U_ZERO_ERROR;
    name = "cp" + std::to_string(ACodePage);
    converter.reset(ucnv_open(name.c_str(), &status));
  }
  if (U_FAILURE(status) || !converter)
    throw EEncodingError(u"The encoding " + UIntToStr(ACodePage) + u" is not supported");
  return converter;
}

[[noreturn]] void RaiseInvalidBytes(const TextEncoding& AEncoding) {
  throw EEncodingError(u"The text is not valid " + AEncoding.Name());
}

// Every pair of bytes is one unit; unpaired surrogates pass as they are.
void UTF16Units(const uint8_t* AData, size_t AUnits, bool ABigEndian, Char* ATarget) {
  for (size_t i = 0; i < AUnits; ++i) {
    const uint8_t a = AData[2 * i];
    const uint8_t b = AData[2 * i + 1];
    ATarget[i] = ABigEndian ? static_cast<Char>((a << 8) | b) : static_cast<Char>((b << 8) | a);
  }
}

String DecodeUTF16(const uint8_t* AData, size_t ALength, bool ABigEndian, TextEncoding AEncoding) {
  if (ALength % 2 != 0)
    RaiseInvalidBytes(AEncoding);
  String result(ALength / 2, u'\0');
  UTF16Units(AData, result.size(), ABigEndian, result.data());
  return result;
}

} // namespace

TextEncoding TextEncoding::GetEncoding(uint16_t ACodePage) {
  return ACodePage == 0 ? Default() : TextEncoding(ACodePage);
}

TextEncoding TextEncoding::FromName(StringView AName) {
  const String trimmed = Trim(AName);
  std::string name;
  for (const Char c : trimmed) {
    if (c > 0x7E)
      return {};
    name += static_cast<char>(c);
  }
  if (name.empty())
    return {};
  // ICU compares names without case, "-" and "_".
  for (const CodePageName& entry : CodePageNames)
    if (ucnv_compareNames(entry.Name, name.c_str()) == 0)
      return TextEncoding(entry.CodePage);
  for (const char* prefix : {"cp", "windows-", "ibm"}) {
    const size_t length = std::strlen(prefix);
    if (name.size() > length && ucnv_compareNames(name.substr(0, length).c_str(), prefix) == 0) {
      int32_t codePage = 0;
      if (TryStrToInt(trimmed.substr(length), codePage) && codePage > 0 && codePage < 65536 &&
          std::all_of(name.begin() + static_cast<std::ptrdiff_t>(length), name.end(),
                      [](char c) { return c >= '0' && c <= '9'; }))
        return TextEncoding(static_cast<uint16_t>(codePage));
    }
  }
  // Another alias of one of the named code pages ("latin1", "sjis", "ascii").
  UErrorCode status = U_ZERO_ERROR;
  const char* canonical = ucnv_getAlias(name.c_str(), 0, &status);
  if (U_FAILURE(status) || !canonical)
    return {};
  for (const CodePageName& entry : CodePageNames) {
    status = U_ZERO_ERROR;
    const char* entryName = ucnv_getAlias(entry.Name, 0, &status);
    if (U_SUCCESS(status) && entryName && std::strcmp(entryName, canonical) == 0)
      return TextEncoding(entry.CodePage);
  }
  return {};
}

TextEncoding TextEncoding::DetectFromContent(const uint8_t* AData, size_t ALength) {
  if (ALength == 0 || ALength > static_cast<size_t>(INT32_MAX))
    return {};
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status))
    return {};
  TextEncoding result;
  ucsdet_setText(detector, reinterpret_cast<const char*>(AData), static_cast<int32_t>(ALength),
                 &status);
  const UCharsetMatch* match = U_SUCCESS(status) ? ucsdet_detect(detector, &status) : nullptr;
  // Below this the detector is guessing.
  constexpr int32_t MinimumConfidence = 10;
  if (U_SUCCESS(status) && match && ucsdet_getConfidence(match, &status) >= MinimumConfidence) {
    const char* name = ucsdet_getName(match, &status);
    if (U_SUCCESS(status) && name)
      result = FromName(FromAscii(name));
  }
  ucsdet_close(detector);
  return result;
}

TextEncoding TextEncoding::Default() {
  return UTF8();
}

String TextEncoding::Name() const {
  if (IsEmpty())
    return {};
  auto found = std::lower_bound(
      std::begin(CodePageNames), std::end(CodePageNames), FCodePage,
      [](const CodePageName& AEntry, uint16_t ACodePage) { return AEntry.CodePage < ACodePage; });
  if (found != std::end(CodePageNames) && found->CodePage == FCodePage)
    return FromAscii(found->Name);
  return u"cp" + UIntToStr(FCodePage);
}

std::vector<uint8_t> TextEncoding::GetPreamble() const {
  switch (FCodePage) {
  case CodePageUTF8:
    return {std::begin(PreambleUTF8), std::end(PreambleUTF8)};
  case CodePageUTF16:
    return {std::begin(PreambleUTF16), std::end(PreambleUTF16)};
  case CodePageUTF16BigEndian:
    return {std::begin(PreambleUTF16BigEndian), std::end(PreambleUTF16BigEndian)};
  default:
    return {};
  }
}

std::vector<uint8_t> TextEncoding::GetBytes(StringView AText) const {
  const uint16_t codePage = IsEmpty() ? Default().CodePage() : FCodePage;
  std::vector<uint8_t> result;
  if (codePage == CodePageUTF16 || codePage == CodePageUTF16BigEndian) {
    result.resize(AText.size() * 2);
    const bool bigEndian = codePage == CodePageUTF16BigEndian;
    for (size_t i = 0; i < AText.size(); ++i) {
      const uint16_t c = AText[i];
      result[2 * i + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(c & 0xFF);
      result[2 * i + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(c >> 8);
    }
    return result;
  }
  if (AText.empty())
    return result;
  if (AText.size() > static_cast<size_t>(INT32_MAX / 4))
    throw EEncodingError(u"The text is too long to convert");
  const auto length = static_cast<int32_t>(AText.size());
  UErrorCode status = U_ZERO_ERROR;
  if (codePage == CodePageUTF8) {
    result.resize(static_cast<size_t>(length) * 3);
    int32_t written = 0;
    u_strToUTF8WithSub(reinterpret_cast<char*>(result.data()), static_cast<int32_t>(result.size()),
                       &written, AText.data(), length, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
      throw EEncodingError(u"The text cannot be converted to " + Name());
    result.resize(static_cast<size_t>(written));
    return result;
  }
  ConverterPtr converter = OpenConverter(codePage);
  result.resize(static_cast<size_t>(
      UCNV_GET_MAX_BYTES_FOR_STRING(length, ucnv_getMaxCharSize(converter.get()))));
  const int32_t written =
      ucnv_fromUChars(converter.get(), reinterpret_cast<char*>(result.data()),
                      static_cast<int32_t>(result.size()), AText.data(), length, &status);
  if (U_FAILURE(status))
    throw EEncodingError(u"The text cannot be converted to " + Name());
  result.resize(static_cast<size_t>(written));
  return result;
}

String TextEncoding::GetString(const uint8_t* AData, size_t ALength) const {
  const TextEncoding encoding = IsEmpty() ? Default() : *this;
  if (ALength == 0)
    return {};
  switch (encoding.CodePage()) {
  case CodePageUTF16:
    return DecodeUTF16(AData, ALength, false, encoding);
  case CodePageUTF16BigEndian:
    return DecodeUTF16(AData, ALength, true, encoding);
  default:
    break;
  }
  if (ALength > static_cast<size_t>(INT32_MAX / 2))
    throw EEncodingError(u"The text is too long to convert");
  const auto length = static_cast<int32_t>(ALength);
  UErrorCode status = U_ZERO_ERROR;
  String result;
  if (encoding.CodePage() == CodePageUTF8) {
    result.resize(ALength);
    int32_t written = 0;
    u_strFromUTF8(result.data(), static_cast<int32_t>(result.size()), &written,
                  reinterpret_cast<const char*>(AData), length, &status);
    if (U_FAILURE(status))
      RaiseInvalidBytes(encoding);
    result.resize(static_cast<size_t>(written));
    return result;
  }
  ConverterPtr converter = OpenConverter(encoding.CodePage());
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // Every code page turns one byte into at most two UTF-16 units.
  result.resize(ALength * 2);
  const int32_t written =
      ucnv_toUChars(converter.get(), result.data(), static_cast<int32_t>(result.size()),
                    reinterpret_cast<const char*>(AData), length, &status);
  if (U_FAILURE(status))
    RaiseInvalidBytes(encoding);
  result.resize(static_cast<size_t>(written));
  return result;
}

TextEncoding TextEncoding::FromPreamble(const uint8_t* AData, size_t ALength) {
  if (StartsWith(AData, ALength, PreambleUTF8, sizeof(PreambleUTF8)))
    return UTF8();
  if (StartsWith(AData, ALength, PreambleUTF16, sizeof(PreambleUTF16)))
    return TextEncoding(CodePageUTF16);
  if (StartsWith(AData, ALength, PreambleUTF16BigEndian, sizeof(PreambleUTF16BigEndian)))
    return TextEncoding(CodePageUTF16BigEndian);
  return {};
}

bool TextEncoding::IsValidUTF8(const uint8_t* AData, size_t ALength) {
  size_t i = 0;
  while (i < ALength) {
    // Text is mostly ASCII: eight bytes at a time while no high bit is set.
    uint64_t word;
    while (ALength - i >= sizeof word &&
           (std::memcpy(&word, AData + i, sizeof word), (word & 0x8080808080808080ull) == 0))
      i += sizeof word;
    if (i == ALength)
      break;
    const uint8_t c = AData[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t lowest;
    uint32_t code;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, lowest = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, lowest = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, lowest = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    if (ALength - i <= extra)
      return false;
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t next = AData[i + k];
      if ((next & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    i += extra + 1;
  }
  return true;
}

TextEncoding TextEncoding::DetectUnmarkedUTF16(const uint8_t* AData, size_t ALength) {
  // Zero bytes at even offsets are low bytes (big-endian high bytes come
  // first), at odd offsets high bytes of little-endian text.
  size_t evenZeros = 0;
  size_t oddZeros = 0;
  const size_t pairs = ALength / 2;
  for (size_t i = 0; i < pairs * 2; i += 2) {
    evenZeros += AData[i] == 0;
    oddZeros += AData[i + 1] == 0;
  }
  // A zero byte on the other side is a character such as U+4E00 whose low
  // byte is zero: a few are allowed, and one zero byte in four pairs at
  // least is what even text in another script has in its spaces and line
  // ends.
  auto oneSided = [pairs](size_t AZeros, size_t AOtherZeros) {
    return AZeros > 0 && AZeros * 4 >= pairs && AOtherZeros * 16 < AZeros;
  };
  if (oneSided(oddZeros, evenZeros))
    return TextEncoding(CodePageUTF16);
  if (oneSided(evenZeros, oddZeros))
    return TextEncoding(CodePageUTF16BigEndian);
  return {};
}

TextEncoding TextEncoding::Detect(const uint8_t* AData, size_t ALength, TextEncoding AAnsi) {
  const TextEncoding marked = FromPreamble(AData, ALength);
  if (!marked.IsEmpty())
    return marked;
  // UTF-16 comes in whole code units.
  const TextEncoding unmarked = DetectUnmarkedUTF16(AData, ALength);
  if (!unmarked.IsEmpty() && ALength % 2 == 0)
    return unmarked;
  return IsValidUTF8(AData, ALength) ? UTF8() : AAnsi;
}

TextEncoding TextEncoding::AnsiForLocale(std::string_view ALocaleName) {
  const size_t end = ALocaleName.find_first_of("_-.@");
  std::string language(ALocaleName.substr(0, end));
  std::transform(language.begin(), language.end(), language.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (language == "zh") {
    // Traditional Chinese is written in Big5.
    std::string rest(end == std::string_view::npos ? "" : ALocaleName.substr(end));
    for (const char* traditional : {"TW", "HK", "MO", "Hant"})
      if (rest.find(traditional) != std::string::npos)
        return TextEncoding(950);
  }
  auto found =
      std::lower_bound(std::begin(LanguageCodePages), std::end(LanguageCodePages), language,
                       [](const LanguageCodePage& AEntry, const std::string& AKey) {
                         return AKey.compare(AEntry.Language) > 0;
                       });
  if (found != std::end(LanguageCodePages) && language == found->Language)
    return TextEncoding(found->CodePage);
  return TextEncoding(CodePageWindows1252);
}

TextEncoding TextEncoding::Ansi() {
  return AnsiForLocale(ToUtf8(CurrentCulture()->Name()));
}

// ---- TextDecoder -----------------------------------------------------------------

namespace {

// The bytes a UTF-8 sequence takes, read from its first byte; 1 for a byte
// that cannot start one, which the decoder then rejects.
size_t UTF8SequenceLength(uint8_t ALead) {
  if (ALead < 0x80)
    return 1;
  if ((ALead & 0xE0) == 0xC0)
    return 2;
  if ((ALead & 0xF0) == 0xE0)
    return 3;
  if ((ALead & 0xF8) == 0xF0)
    return 4;
  return 1;
}

#if defined(__SSE2__)
// Sixteen bytes that hold only ASCII and whole two-byte sequences (Latin,
// Greek, Cyrillic, Hebrew, Arabic text) are read as one block. A block
// starts on a character; a lead byte in its last place is left for the next
// block. The bytes taken (15 or 16), with a bit in AStarts for each byte
// taken that starts a character; 0 when the block holds anything else, which
// the byte-by-byte path then reads (and rejects where it must).
inline size_t OneAndTwoByteBlock(__m128i ABytes, unsigned& AStarts) {
  // Read as signed bytes: ASCII is 0..127, continuation bytes (80..BF) are
  // below -64, and the leads of two-byte forms (C2..DF) are -62..-33.
  const unsigned ascii = ~static_cast<unsigned>(_mm_movemask_epi8(ABytes)) & 0xFFFFu;
  const auto continuation =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(ABytes, _mm_set1_epi8(-64))));
  const auto lead = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
      _mm_cmpgt_epi8(ABytes, _mm_set1_epi8(-63)), _mm_cmplt_epi8(ABytes, _mm_set1_epi8(-32)))));
  // Every lead but a last one is followed by a continuation byte, and every
  // continuation byte follows a lead.
  if ((ascii | continuation | lead) != 0xFFFFu || continuation != ((lead << 1) & 0xFFFFu))
    return 0;
  const size_t taken = (lead & 0x8000u) != 0 ? 15 : 16;
  AStarts = (ascii | lead) & (taken == 16 ? 0xFFFFu : 0x7FFFu);
  return taken;
}

// For each set of the eight units of a register that are kept, the byte
// shuffle that moves them to its front, in order.
struct TUnitCompaction {
  alignas(16) uint8_t Shuffle[256][16];
};

constexpr TUnitCompaction MakeUnitCompaction() {
  TUnitCompaction result{};
  for (int kept = 0; kept < 256; ++kept) {
    int to = 0;
    for (int unit = 0; unit < 8; ++unit)
      if ((kept & (1 << unit)) != 0) {
        result.Shuffle[kept][2 * to] = static_cast<uint8_t>(2 * unit);
        result.Shuffle[kept][2 * to + 1] = static_cast<uint8_t>(2 * unit + 1);
        ++to;
      }
    for (; to < 8; ++to)
      result.Shuffle[kept][2 * to] = result.Shuffle[kept][2 * to + 1] = 0x80;
  }
  return result;
}

constexpr TUnitCompaction UnitCompaction = MakeUnitCompaction();

// Whether the processor has the byte shuffle and the bit count the block
// paths below are built for; without them the bytes are read one by one.
bool HasBlockInstructions() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  }();
  return has;
}

// Decodes blocks of ASCII and two-byte sequences from AFrom on, while at
// least sixteen bytes are left and the next block is one; AFrom and AOut
// move past what was read and written. Sixteen units are written past AOut
// per block (as many kept as decoded), so AOut needs room for what AFrom has
// left.
__attribute__((target("ssse3,popcnt"))) void
DecodeOneAndTwoByteBlocks(const uint8_t*& AFrom, const uint8_t* AEnd, Char*& AOut) {
  const __m128i zero = _mm_setzero_si128();
  // The unit of a lead and the byte after it, or of an ASCII byte, from
  // bytes widened to 16 bits (continuation bytes give units not kept).
  auto units = [](__m128i ABytes, __m128i ANext) {
    const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(ABytes, _mm_set1_epi16(0x1F)), 6),
                                     _mm_and_si128(ANext, _mm_set1_epi16(0x3F)));
    const __m128i lead = _mm_cmpgt_epi16(ABytes, _mm_set1_epi16(0x7F));
    return _mm_or_si128(_mm_and_si128(lead, two), _mm_andnot_si128(lead, ABytes));
  };
  const uint8_t* from = AFrom;
  Char* out = AOut;
  while (AEnd - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    if (_mm_movemask_epi8(bytes) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), high);
      from += 16;
      out += 16;
      continue;
    }
    unsigned starts = 0;
    const size_t taken = OneAndTwoByteBlock(bytes, starts);
    if (taken == 0)
      break;
    const __m128i next = _mm_srli_si128(bytes, 1);
    const unsigned lowKept = starts & 0xFFu;
    const unsigned highKept = starts >> 8;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(units(low, _mm_unpacklo_epi8(next, zero)),
                                      _mm_load_si128(reinterpret_cast<const __m128i*>(
                                          UnitCompaction.Shuffle[lowKept]))));
    out += __builtin_popcount(lowKept);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(units(high, _mm_unpackhi_epi8(next, zero)),
                                      _mm_load_si128(reinterpret_cast<const __m128i*>(
                                          UnitCompaction.Shuffle[highKept]))));
    out += __builtin_popcount(highKept);
    from += taken;
  }
  AFrom = from;
  AOut = out;
}

// Counts the units of blocks of ASCII and two-byte sequences from AFrom on,
// as DecodeOneAndTwoByteBlocks would write them, and moves AFrom past them.
__attribute__((target("ssse3,popcnt"))) size_t CountOneAndTwoByteBlocks(const uint8_t*& AFrom,
                                                                        const uint8_t* AEnd) {
  size_t units = 0;
  const uint8_t* from = AFrom;
  while (AEnd - from >= 16) {
    unsigned starts = 0;
    const size_t taken =
        OneAndTwoByteBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), starts);
    if (taken == 0)
      break;
    units += static_cast<size_t>(__builtin_popcount(starts));
    from += taken;
  }
  AFrom = from;
  return units;
}
#endif

// The length of the bytes without a sequence cut off at their end.
size_t CompleteUTF8Length(const uint8_t* AData, size_t ALength) {
  for (size_t back = 1; back <= std::min<size_t>(3, ALength); ++back) {
    const uint8_t b = AData[ALength - back];
    if ((b & 0xC0) == 0x80)
      continue;
    return UTF8SequenceLength(b) > back ? ALength - back : ALength;
  }
  return ALength;
}

// The UTF-16 units that whole UTF-8 sequences decode to, or SIZE_MAX for
// bytes that are not well-formed UTF-8: an overlong form, a surrogate, a
// value above U+10FFFF, a stray or missing continuation byte. The same
// verdict as the decoder's, without writing the units.
size_t CountUTF8Units(const uint8_t* AData, size_t ALength) {
  const uint8_t* from = AData;
  const uint8_t* const end = AData + ALength;
  size_t units = 0;
  auto continuation = [](uint8_t AByte) { return (AByte & 0xC0) == 0x80; };
  auto twoByteLead = [](uint8_t AByte) { return AByte >= 0xC2 && AByte <= 0xDF; };
#if defined(__SSE2__)
  const bool blocks = HasBlockInstructions();
#endif
  while (from < end) {
#if defined(__SSE2__)
    if (blocks) {
      units += CountOneAndTwoByteBlocks(from, end);
      if (from == end)
        break;
    }
#endif
    const uint8_t lead = *from;
    if (lead < 0x80) {
      // A run of ASCII, sixteen or eight bytes at a time while they are all
      // ASCII.
      const size_t ascii = LeadingAscii(from, end, nullptr);
      from += ascii;
      units += ascii;
      uint64_t eight = 0;
      while (end - from >= 8 &&
             (std::memcpy(&eight, from, 8), (eight & 0x8080808080808080u) == 0)) {
        from += 8;
        units += 8;
      }
      while (from < end && *from < 0x80) {
        ++from;
        ++units;
      }
      continue;
    }
    const ptrdiff_t left = end - from;
    if (twoByteLead(lead)) {
      // A word of two-byte characters in one go.
      if (left < 2 || !continuation(from[1]))
        return SIZE_MAX;
      do {
        from += 2;
        ++units;
      } while (end - from >= 2 && twoByteLead(from[0]) && continuation(from[1]));
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      // E0 needs A0..BF next (no overlong form), ED 80..9F (no surrogate).
      const uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
      const uint8_t high = lead == 0xED ? 0x9F : 0xBF;
      if (left < 3 || from[1] < low || from[1] > high || !continuation(from[2]))
        return SIZE_MAX;
      from += 3;
      ++units;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      // F0 needs 90..BF next (no overlong form), F4 80..8F (up to U+10FFFF).
      const uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
      const uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
      if (left < 4 || from[1] < low || from[1] > high || !continuation(from[2]) ||
          !continuation(from[3]))
        return SIZE_MAX;
      from += 4;
      units += 2;
    } else
      return SIZE_MAX;
  }
  return units;
}

} // namespace

struct TextDecoder::TConverter {
  ConverterPtr Converter;
  // A code page of one byte per character is decoded through its table of
  // 256 answers, read once from the converter: a large file then costs a
  // lookup per byte. Invalid marks the bytes the converter rejects.
  bool SingleByte = false;
  // The unit of each byte, with InvalidByte set for a byte the converter
  // rejects.
  static constexpr uint32_t InvalidByte = 0x10000;
  uint32_t Table[256] = {};

  void ReadSingleByteTable() {
    UConverter* converter = Converter.get();
    UErrorCode status = U_ZERO_ERROR;
    const UConverterType type = ucnv_getType(converter);
    if (ucnv_getMaxCharSize(converter) != 1 ||
        (type != UCNV_SBCS && type != UCNV_LATIN_1 && type != UCNV_US_ASCII))
      return;
    for (int byte = 0; byte < 256; ++byte) {
      ucnv_resetToUnicode(converter);
      const char in = static_cast<char>(byte);
      const char* source = &in;
      UChar out[4] = {};
      UChar* target = out;
      status = U_ZERO_ERROR;
      ucnv_toUnicode(converter, &target, out + 4, &source, &in + 1, nullptr, true, &status);
      if (U_FAILURE(status))
        Table[byte] = InvalidByte;
      else if (target - out == 1)
        Table[byte] = out[0];
      else {
        // A byte that stands for more or less than one unit: the converter
        // decodes this page itself.
        ucnv_resetToUnicode(converter);
        return;
      }
    }
    ucnv_resetToUnicode(converter);
    SingleByte = true;
  }
};

TextDecoder::TextDecoder(TextEncoding AEncoding) : FEncoding(AEncoding.OrDefault()) {
  const uint16_t codePage = FEncoding.CodePage();
  if (codePage == CodePageUTF8 || codePage == CodePageUTF16 || codePage == CodePageUTF16BigEndian)
    return;
  FConverter = std::make_unique<TConverter>();
  FConverter->Converter = OpenConverter(codePage);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(FConverter->Converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                      nullptr, &status);
  FConverter->ReadSingleByteTable();
}

TextDecoder::~TextDecoder() = default;

Char* TextDecoder::Reserve(size_t AUnits, size_t AKeep) {
  if (AUnits > FCapacity) {
    // Pieces are of much the same size: the buffer grows a few times at
    // most, and is not cleared, since every unit handed out is written.
    auto buffer = std::make_unique_for_overwrite<Char[]>(AUnits);
    if (AKeep > 0)
      std::memcpy(buffer.get(), FBuffer.get(), AKeep * sizeof(Char));
    FBuffer = std::move(buffer);
    FCapacity = AUnits;
  }
  return FBuffer.get();
}

StringView TextDecoder::Decode(const uint8_t* AData, size_t ALength, bool ALast) {
  if (ALength > static_cast<size_t>(INT32_MAX / 2))
    throw EEncodingError(u"The text is too long to convert");
  switch (FEncoding.CodePage()) {
  case CodePageUTF8:
    return DecodeUTF8(AData, ALength, ALast);
  case CodePageUTF16:
  case CodePageUTF16BigEndian:
    return DecodeUTF16(AData, ALength, ALast);
  default:
    return DecodeCodePage(AData, ALength, ALast);
  }
}

// Hands AStep(bytes, count) the stretches of whole sequences of the next
// piece: the one completed from the last piece's cut-off start, then the
// piece up to a sequence cut off at its end, which is kept for the next one.
template <class TStep>
void TextDecoder::WalkUTF8(const uint8_t* AData, size_t ALength, bool ALast, TStep&& AStep) {
  size_t at = 0;
  if (FPendingCount > 0) {
    const size_t need = UTF8SequenceLength(FPending[0]);
    while (FPendingCount < need && at < ALength)
      FPending[FPendingCount++] = AData[at++];
    if (FPendingCount < need) {
      if (ALast)
        RaiseInvalidBytes(FEncoding);
      return;
    }
    AStep(FPending, FPendingCount);
    FPendingCount = 0;
  }
  const size_t end = ALast ? ALength : at + CompleteUTF8Length(AData + at, ALength - at);
  AStep(AData + at, end - at);
  for (size_t i = end; i < ALength; ++i)
    FPending[FPendingCount++] = AData[i];
}

StringView TextDecoder::DecodeUTF8(const uint8_t* AData, size_t ALength, bool ALast) {
  // A sequence of n bytes gives at most n units.
  Char* target = Reserve(ALength + sizeof(FPending));
  size_t written = 0;
  auto decodeByLibrary = [&](const uint8_t* ABytes, size_t ACount) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    u_strFromUTF8(target + written, static_cast<int32_t>(FCapacity - written), &units,
                  reinterpret_cast<const char*>(ABytes), static_cast<int32_t>(ACount), &status);
    if (U_FAILURE(status))
      RaiseInvalidBytes(FEncoding);
    written += static_cast<size_t>(units);
  };
  // Most text is ASCII and two-byte sequences (Latin, Greek, Cyrillic,
  // Hebrew, Arabic): those are decoded here, and only a stretch from another
  // lead byte to the next ASCII byte goes through the library. An ASCII byte
  // is never part of a longer sequence, so the cut changes nothing the
  // library would find.
  auto decode = [&](const uint8_t* ABytes, size_t ACount) {
    const uint8_t* from = ABytes;
    const uint8_t* const end = ABytes + ACount;
    Char* out = target + written;
#if defined(__SSE2__)
    const bool blocks = HasBlockInstructions();
#endif
    while (from < end) {
#if defined(__SSE2__)
      // The units written never pass the bytes read by more than the few of
      // a sequence completed from the last piece, which the buffer has room
      // for.
      if (blocks) {
        DecodeOneAndTwoByteBlocks(from, end, out);
        if (from == end)
          break;
      }
#endif
      const uint8_t lead = *from;
      if (lead < 0x80) {
        // A run of ASCII: sixteen or eight bytes at a time while they are
        // all ASCII, then byte by byte (words of other scripts have spaces
        // between them). The units written never pass the bytes read by more
        // than the few of a sequence completed from the last piece, which
        // the buffer has room for.
        const size_t ascii = LeadingAscii(from, end, out);
        out += ascii;
        from += ascii;
        uint64_t eight = 0;
        while (end - from >= 8 &&
               (std::memcpy(&eight, from, 8), (eight & 0x8080808080808080u) == 0)) {
          for (int k = 0; k < 8; ++k)
            out[k] = Char(from[k]);
          out += 8;
          from += 8;
        }
        while (from < end && *from < 0x80)
          *out++ = Char(*from++);
      } else if (lead >= 0xC2 && lead <= 0xDF && end - from >= 2 && (from[1] & 0xC0) == 0x80) {
        // A word of two-byte characters is decoded in one go.
        do {
          *out++ = Char((from[0] & 0x1F) << 6 | (from[1] & 0x3F));
          from += 2;
        } while (end - from >= 2 && from[0] >= 0xC2 && from[0] <= 0xDF && (from[1] & 0xC0) == 0x80);
      } else {
        const uint8_t* stretch = from + 1;
        while (stretch < end && *stretch >= 0x80)
          ++stretch;
        written = static_cast<size_t>(out - target);
        decodeByLibrary(from, static_cast<size_t>(stretch - from));
        out = target + written;
        from = stretch;
      }
    }
    written = static_cast<size_t>(out - target);
  };
  WalkUTF8(AData, ALength, ALast, decode);
  return {target, written};
}

size_t TextDecoder::Measure(const uint8_t* AData, size_t ALength, bool ALast) {
  if (FEncoding.CodePage() != CodePageUTF8)
    return Decode(AData, ALength, ALast).size();
  if (ALength > static_cast<size_t>(INT32_MAX / 2))
    throw EEncodingError(u"The text is too long to convert");
  size_t units = 0;
  WalkUTF8(AData, ALength, ALast, [&](const uint8_t* ABytes, size_t ACount) {
    const size_t counted = CountUTF8Units(ABytes, ACount);
    if (counted == SIZE_MAX)
      RaiseInvalidBytes(FEncoding);
    units += counted;
  });
  return units;
}

StringView TextDecoder::DecodeUTF16(const uint8_t* AData, size_t ALength, bool ALast) {
  const bool bigEndian = FEncoding.CodePage() == CodePageUTF16BigEndian;
  Char* target = Reserve(ALength / 2 + 1);
  size_t written = 0;
  size_t at = 0;
  if (FPendingCount > 0 && ALength > 0) {
    FPending[1] = AData[at++];
    UTF16Units(FPending, 1, bigEndian, target);
    FPendingCount = 0;
    written = 1;
  }
  const size_t units = (ALength - at) / 2;
  UTF16Units(AData + at, units, bigEndian, target + written);
  written += units;
  at += 2 * units;
  if (at < ALength)
    FPending[FPendingCount++] = AData[at];
  if (ALast && FPendingCount > 0)
    RaiseInvalidBytes(FEncoding);
  return {target, written};
}

StringView TextDecoder::DecodeCodePage(const uint8_t* AData, size_t ALength, bool ALast) {
  if (FConverter->SingleByte) {
    Char* target = Reserve(std::max<size_t>(ALength, 1));
    const uint32_t* table = FConverter->Table;
    uint32_t seen = 0;
    for (size_t i = 0; i < ALength; ++i) {
      const uint32_t unit = table[AData[i]];
      seen |= unit;
      target[i] = static_cast<Char>(unit);
    }
    if (seen & TConverter::InvalidByte)
      RaiseInvalidBytes(FEncoding);
    return {target, ALength};
  }
  UConverter* converter = FConverter->Converter.get();
  // Every code page turns one byte into at most two units; the converter
  // may add the few bytes it kept from the last piece.
  size_t capacity = 2 * ALength + 16;
  Char* target = Reserve(capacity);
  size_t written = 0;
  const char* source = reinterpret_cast<const char*>(AData);
  const char* sourceEnd = source + ALength;
  for (;;) {
    UChar* next = target + written;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &next, target + capacity, &source, sourceEnd, nullptr, ALast,
                   &status);
    written = static_cast<size_t>(next - target);
    if (status != U_BUFFER_OVERFLOW_ERROR) {
      if (U_FAILURE(status))
        RaiseInvalidBytes(FEncoding);
      return {target, written};
    }
    capacity *= 2;
    target = Reserve(capacity, written);
  }
}

// ---- CodePageDecoder --------------------------------------------------------------

namespace {

// Writes U+FFFD for each byte sequence the code page cannot decode: the
// tables' own substitutes differ (some give the control character SUB).
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* AArgs, const char*,
                                    int32_t, UConverterCallbackReason AReason, UErrorCode* AError) {
  if (AReason != UCNV_UNASSIGNED && AReason != UCNV_ILLEGAL && AReason != UCNV_IRREGULAR)
    return;
  *AError = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  ucnv_cbToUWriteUChars(AArgs, &replacement, 1, 0, AError);
}

} // namespace

struct CodePageDecoder::TConverter {
  ConverterPtr Converter;
};

CodePageDecoder::CodePageDecoder(uint16_t ACodePage)
    : FCodePage(ACodePage), FConverter(std::make_unique<TConverter>()) {
  if (!IsSupported(ACodePage))
    throw EEncodingError(u"The encoding " + UIntToStr(ACodePage) + u" is not supported");
}

CodePageDecoder::~CodePageDecoder() = default;

String CodePageDecoder::Decode(const uint8_t* AData, size_t ALength) {
  if (ALength == 0)
    return {};
  if (ALength > static_cast<size_t>(INT32_MAX / 2))
    throw EEncodingError(u"The text is too long to convert");
  // Every code page here but the 7-bit escape forms reads ASCII as itself.
  const bool escapes =
      FCodePage == CodePageUTF7 || (FCodePage >= 50220 && FCodePage <= 50229) || FCodePage == 52936;
  if (!escapes && std::all_of(AData, AData + ALength, [](uint8_t b) { return b < 0x80; }))
    return String(AData, AData + ALength);
  if (!FConverter->Converter) {
    // Opened on first use: decoders are made far more often than they see
    // anything beyond ASCII.
    FConverter->Converter = OpenConverter(FCodePage);
    UErrorCode status = U_ZERO_ERROR;
    // Substitution, not a stop: a damaged byte costs one character, not the
    // text.
    ucnv_setToUCallBack(FConverter->Converter.get(), SubstituteReplacementCharacter, nullptr,
                        nullptr, nullptr, &status);
  }
  UConverter* converter = FConverter->Converter.get();
  ucnv_reset(converter);
  String result(ALength * 2, u'\0');
  UChar* target = result.data();
  const char* source = reinterpret_cast<const char*>(AData);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_toUnicode(converter, &target, result.data() + result.size(), &source, source + ALength,
                 nullptr, true, &status);
  if (U_FAILURE(status))
    throw EEncodingError(u"The text cannot be read as " +
                         TextEncoding::GetEncoding(FCodePage).Name());
  result.resize(static_cast<size_t>(target - result.data()));
  return result;
}

bool CodePageDecoder::IsSupported(uint16_t ACodePage) {
  static std::mutex lock;
  static std::map<uint16_t, bool> known;
  std::lock_guard guard(lock);
  auto found = known.find(ACodePage);
  if (found != known.end())
    return found->second;
  bool supported =
      ACodePage != 0 && ACodePage != CodePageUTF16 && ACodePage != CodePageUTF16BigEndian;
  if (supported) {
    try {
      OpenConverter(ACodePage);
    } catch (const EEncodingError&) {
      supported = false;
    }
  }
  known.emplace(ACodePage, supported);
  return supported;
}

uint16_t CodePageFromCharset(int32_t ACharset) {
  switch (ACharset) {
  case 0:
    return 1252;
  case 77:
    return 10000;
  case 78:
    return 10001;
  case 79:
    return 10003;
  case 80:
    return 10008;
  case 81:
    return 10002;
  case 83:
    return 10005;
  case 84:
    return 10004;
  case 85:
    return 10006;
  case 86:
    return 10081;
  case 87:
    return 10021;
  case 88:
    return 10029;
  case 89:
    return 10007;
  case 130:
    return 1361;
  case 128:
    return 932;
  case 129:
    return 949;
  case 134:
    return 936;
  case 136:
    return 950;
  case 161:
    return 1253;
  case 162:
    return 1254;
  case 163:
    return 1258;
  case 177:
    return 1255;
  case 178:
  case 179:
  case 180:
    return 1256;
  case 181:
    return 1255;
  case 186:
    return 1257;
  case 204:
    return 1251;
  case 222:
    return 874;
  case 238:
    return 1250;
  case 254:
    return 437;
  case 255:
    return 850;
  default:
    return 0;
  }
}

} // namespace zendrel
