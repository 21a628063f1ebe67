/*
 * Sorts chunks by content type and pulls the HTML body out of a MIME archive as bytes.
 * ExtractMhtHtml hands the whole archive to FindHtml, which parses one entity with ParseEntity and
 * then either decodes it through DecodeBody or cuts a multipart body at its boundary and calls
 * itself on the parts. Bodies stay views into the caller's buffer until they are decoded, so that
 * buffer has to live through the whole search. No state is kept between calls.
 */
#include "formats/docx/DocxAltChunk.h"

#include <string>
#include <string_view>

#include "platform/core/Digits.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Base64.h"

namespace zendrel {

TdxAltChunkKind AltChunkKindOfContentType(StringView AContentType) {
  // Parameters go before the trim: "Text/HTML ; charset=utf-8" is cut to "text/html " and then to
  // "text/html". Without a semicolon find gives npos, and substr keeps the whole string.
  String type = FoldCase(AContentType.substr(0, AContentType.find(u';')));
  type = Trim(type);
  // Compared exactly with the folded text, so a new entry has to be in lower case and without
  // parameters, like these.
  static const struct {
    StringView Type;
    TdxAltChunkKind Kind;
  } kinds[] = {
      {u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.ms-word.document.macroenabled.main+xml",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.ms-word.template.macroenabledtemplate.main+xml",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.openxmlformats-officedocument.wordprocessingml.template",
       TdxAltChunkKind::WordProcessingML},
      {u"application/vnd.ms-word.document.macroenabled.12", TdxAltChunkKind::WordProcessingML},
      {u"text/html", TdxAltChunkKind::Html},
      {u"application/xhtml+xml", TdxAltChunkKind::Html},
      {u"message/rfc822", TdxAltChunkKind::Mht},
      {u"multipart/related", TdxAltChunkKind::Mht},
      {u"application/x-mimearchive", TdxAltChunkKind::Mht},
      {u"application/rtf", TdxAltChunkKind::Rtf},
      {u"text/rtf", TdxAltChunkKind::Rtf},
      {u"text/plain", TdxAltChunkKind::PlainText},
      {u"application/msword", TdxAltChunkKind::Doc},
  };
  for (const auto& entry : kinds)
    if (entry.Type == type)
      return entry.Kind;
  return TdxAltChunkKind::Unknown;
}

namespace {

// MIME is ASCII: header names and parameters compare without case.
std::string AsciiLower(std::string_view AText) {
  std::string result(AText);
  // One byte in, one byte out: Parameter uses offsets found in the lowered copy on the original
  // string.
  for (char& c : result)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string_view TrimAscii(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t'))
    AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t' || AText.back() == '\r'))
    AText.remove_suffix(1);
  return AText;
}

struct TMimeEntity {
  std::string ContentType;
  // Kept in lower case for the comparisons in DecodeBody, while ContentType keeps its case because
  // a MIME boundary is case-sensitive.
  std::string TransferEncoding;
  // A view into the text given to ParseEntity, valid only as long as that text.
  std::string_view Body;
};

// Splits the headers (continuation lines unfolded) from the body at the
// first empty line.
TMimeEntity ParseEntity(std::string_view AText) {
  TMimeEntity entity;
  std::string current;
  // A header is complete only once the next line turns out not to continue it, so this runs at a
  // new header, at the empty line and at the end of the text. A line without a colon is dropped,
  // and a repeated header replaces the earlier value.
  const auto flush = [&] {
    const size_t colon = current.find(':');
    if (colon != std::string::npos) {
      const std::string name = AsciiLower(TrimAscii(std::string_view(current).substr(0, colon)));
      const std::string value(TrimAscii(std::string_view(current).substr(colon + 1)));
      if (name == "content-type")
        entity.ContentType = value;
      else if (name == "content-transfer-encoding")
        entity.TransferEncoding = AsciiLower(value);
    }
    current.clear();
  };
  size_t pos = 0;
  while (pos < AText.size()) {
    size_t end = AText.find('\n', pos);
    if (end == std::string_view::npos)
      end = AText.size();
    std::string_view line = AText.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    pos = end + 1;
    if (line.empty()) {
      flush();
      // When the text ends in a lone CR, pos is size + 1 here and substr would throw.
      entity.Body = pos < AText.size() ? AText.substr(pos) : std::string_view();
      return entity;
    }
    if (line.front() == ' ' || line.front() == '\t')
      current += std::string(line);
    else {
      flush();
      current = std::string(line);
    }
  }
  // Without an empty line the headers still count and the body is empty.
  flush();
  return entity;
}

// A parameter of a header value (boundary, charset), its quotes removed.
std::string Parameter(const std::string& AValue, std::string_view AName) {
  // The name is searched in the lowered copy, so AName must be in lower case, but the value is cut
  // from the original. In text/html; charset="UTF-8" the name is found at 11, the equals sign at
  // 18 and the quotes at 19 and 25, which gives the 5 characters UTF-8.
  const std::string lower = AsciiLower(AValue);
  size_t pos = 0;
  while ((pos = lower.find(AName, pos)) != std::string::npos) {
    // Keeps "charset" from matching the tail of a longer name such as "x-charset".
    const bool starts =
        pos == 0 || lower[pos - 1] == ';' || lower[pos - 1] == ' ' || lower[pos - 1] == '\t';
    size_t at = pos + AName.size();
    while (at < lower.size() && lower[at] == ' ')
      ++at;
    if (starts && at < lower.size() && lower[at] == '=') {
      ++at;
      while (at < AValue.size() && AValue[at] == ' ')
        ++at;
      if (at < AValue.size() && AValue[at] == '"') {
        const size_t close = AValue.find('"', at + 1);
        return AValue.substr(at + 1,
                             close == std::string::npos ? std::string::npos : close - at - 1);
      }
      const size_t stop = AValue.find_first_of("; \t", at);
      return AValue.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    }
    pos = at;
  }
  return std::string();
}

std::vector<uint8_t> DecodeBody(const TMimeEntity& AEntity) {
  const std::string_view body = AEntity.Body;
  std::vector<uint8_t> result;
  if (AEntity.TransferEncoding == "base64") {
    // Line wraps and blanks are dropped before decoding. The cast through unsigned char keeps
    // bytes above 0x7F from being sign-extended.
    String text;
    text.reserve(body.size());
    for (const char c : body)
      if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
        text.push_back(static_cast<Char>(static_cast<unsigned char>(c)));
    if (!TryBase64Decode(text, result))
      result.clear();
    return result;
  }
  if (AEntity.TransferEncoding == "quoted-printable") {
    result.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] != '=') {
        result.push_back(static_cast<uint8_t>(body[i]));
        continue;
      }
      // A soft line break joins the lines.
      if (i + 1 < body.size() && body[i + 1] == '\n') {
        i += 1;
        continue;
      }
      if (i + 2 < body.size() && body[i + 1] == '\r' && body[i + 2] == '\n') {
        i += 2;
        continue;
      }
      const int high = i + 1 < body.size() ? HexDigitValue(body[i + 1]) : -1;
      const int low = i + 2 < body.size() ? HexDigitValue(body[i + 2]) : -1;
      // A malformed escape keeps its "=" and the characters after it are read as ordinary ones. A
      // valid one such as "=3D" gives 3 * 16 + 13 = 61.
      if (high < 0 || low < 0) {
        result.push_back('=');
        continue;
      }
      result.push_back(static_cast<uint8_t>(high * 16 + low));
      i += 2;
    }
    return result;
  }
  // Any other encoding, or none, leaves the bytes as they are.
  return std::vector<uint8_t>(body.begin(), body.end());
}

// Searches depth first and stops at the first text/html entity, even if its decoded body is empty.
std::optional<std::vector<uint8_t>> FindHtml(std::string_view AText, int ADepth) {
  const TMimeEntity entity = ParseEntity(AText);
  const std::string type = AsciiLower(
      TrimAscii(std::string_view(entity.ContentType).substr(0, entity.ContentType.find(';'))));
  if (type == "text/html") {
    std::vector<uint8_t> html = DecodeBody(entity);
    const std::string charset = Parameter(entity.ContentType, "charset");
    if (!charset.empty()) {
      const std::string meta =
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
      html.insert(html.begin(), meta.begin(), meta.end());
    }
    return html;
  }
  // The limit stops the opening of further multiparts; a text/html entity at that depth was
  // already returned above.
  if (type.rfind("multipart/", 0) != 0 || ADepth >= ReaderLimits::DocxMimeDepth)
    return std::nullopt;
  const std::string boundary = Parameter(entity.ContentType, "boundary");
  if (boundary.empty())
    return std::nullopt;
  const std::string delimiter = "--" + boundary;
  const std::string_view body = entity.Body;
  size_t pos = body.find(delimiter);
  while (pos != std::string_view::npos) {
    size_t start = pos + delimiter.size();
    // With the boundary "b1", "--b1" opens a part and "--b1--" ends the list.
    if (body.substr(start, 2) == "--")
      break;
    const size_t lineEnd = body.find('\n', start);
    if (lineEnd == std::string_view::npos)
      break;
    start = lineEnd + 1;
    const size_t next = body.find(delimiter, start);
    // A last part with no delimiter after it runs to the end of the body.
    std::string_view part =
        body.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    if (const auto html = FindHtml(part, ADepth + 1))
      return html;
    pos = next;
  }
  return std::nullopt;
}

} // namespace

std::optional<std::vector<uint8_t>> ExtractMhtHtml(const std::vector<uint8_t>& AData) {
  const std::string_view text(reinterpret_cast<const char*>(AData.data()), AData.size());
  return FindHtml(text, 0);
}

} // namespace zendrel
