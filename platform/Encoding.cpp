/*
 * Turns a code page number into a TextEncoding and a TextEncoding into the name documents use for
 * it. Number 0 is replaced by the default encoding on the way in, so GetEncoding never returns the
 * empty value. Names come from one constant table, and a number the table lacks gets a name built
 * from its digits.
 */
#include "platform/Encoding.h"

#include <algorithm>
#include <iterator>

#include "platform/StringUtils.h"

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

} // namespace

TextEncoding TextEncoding::GetEncoding(uint16_t ACodePage) {
  return ACodePage == 0 ? Default() : TextEncoding(ACodePage);
}

TextEncoding TextEncoding::Default() {
  return UTF8();
}

String TextEncoding::Name() const {
  if (IsEmpty())
    return {};
  // The search halves the table, so a new row must go in at its sorted place or names can no
  // longer be found. It stops at the first row not below the code page: 1259 stops at 10000, fails
  // the equality test and becomes "cp1259".
  auto found = std::lower_bound(
      std::begin(CodePageNames), std::end(CodePageNames), FCodePage,
      [](const CodePageName& AEntry, uint16_t ACodePage) { return AEntry.CodePage < ACodePage; });
  if (found != std::end(CodePageNames) && found->CodePage == FCodePage)
    return FromAscii(found->Name);
  return u"cp" + UIntToStr(FCodePage);
}

} // namespace zendrel
