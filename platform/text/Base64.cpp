/*
 * Converts between bytes and Base64 text in groups of 3 bytes and 4 digits, packing each group
 * into one integer. The encoder pads a short last group with "="; the decoder collects digits
 * until a group is full and settles the remainder after the loop.
 */
#include "platform/text/Base64.h"

namespace zendrel {

namespace {

const char GAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(Char ACh) {
  if (ACh >= u'A' && ACh <= u'Z')
    return ACh - u'A';
  if (ACh >= u'a' && ACh <= u'z')
    return ACh - u'a' + 26;
  if (ACh >= u'0' && ACh <= u'9')
    return ACh - u'0' + 52;
  if (ACh == u'+')
    return 62;
  if (ACh == u'/')
    return 63;
  return -1;
}

} // namespace

String Base64Encode(const std::vector<uint8_t>& ABytes) {
  String result;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  result.reserve((ABytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= ABytes.size(); i += 3) {
    uint32_t v = (uint32_t(ABytes[i]) << 16) | (uint32_t(ABytes[i + 1]) << 8) | ABytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6)
      result += static_cast<Char>(GAlphabet[(v >> shift) & 63]);
  }
  const size_t rest = ABytes.size() - i;
  if (rest > 0) {
    // The missing low bytes count as zero bits. The single byte "M" (77) gives digits 19 and 16,
    // so "TQ==".
    uint32_t v = uint32_t(ABytes[i]) << 16;
    if (rest == 2)
      v |= uint32_t(ABytes[i + 1]) << 8;
    result += static_cast<Char>(GAlphabet[(v >> 18) & 63]);
    result += static_cast<Char>(GAlphabet[(v >> 12) & 63]);
    result += rest == 2 ? static_cast<Char>(GAlphabet[(v >> 6) & 63]) : u'=';
    result += u'=';
  }
  return result;
}

bool TryBase64Decode(StringView AText, std::vector<uint8_t>& ABytes) {
  // Decoded into a local, so a failure leaves ABytes untouched.
  std::vector<uint8_t> bytes;
  bytes.reserve(AText.size() / 4 * 3);
  uint32_t v = 0;
  int digits = 0;
  int padding = 0;
  for (Char c : AText) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
      continue;
    if (c == u'=') {
      ++padding;
      continue;
    }
    const int d = DigitValue(c);
    // Once a "=" has been seen, a further digit is an error.
    if (d < 0 || padding > 0)
      return false;
    v = (v << 6) | static_cast<uint32_t>(d);
    if (++digits == 4) {
      bytes.push_back(static_cast<uint8_t>(v >> 16));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
      bytes.push_back(static_cast<uint8_t>(v));
      v = 0;
      digits = 0;
    }
  }
  // What is left of the last group: 2 digits give a byte, 3 give two.
  if (digits == 1 || (padding > 0 && digits + padding != 4))
    return false;
  // Two digits hold 12 bits, of which the low 4 are filler: "TQ" is 19 * 64 + 16 = 1232, and 1232
  // >> 4 = 77, "M". Three digits hold 18 bits with 2 of filler.
  if (digits == 2) {
    bytes.push_back(static_cast<uint8_t>(v >> 4));
  } else if (digits == 3) {
    bytes.push_back(static_cast<uint8_t>(v >> 10));
    bytes.push_back(static_cast<uint8_t>(v >> 2));
  }
  ABytes = std::move(bytes);
  return true;
}

} // namespace zendrel
