#include "formats/html/HtmlImporter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/uri/UriStreamProviders.h"
#include "engine/uri/UriStreamService.h"
#include "formats/ImportFieldHelper.h"
#include "formats/ImportInfos.h"
#include "formats/ReaderWarnings.h"
#include "formats/css/CssProperties.h"
#include "formats/css/CssSelector.h"
#include "formats/html/HtmlCorrector.h"
#include "formats/html/HtmlCssParser.h"
#include "formats/html/HtmlNames.h"
#include "formats/html/HtmlTablesImportHelper.h"
#include "formats/html/HtmlTags.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Digits.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/TextReader.h"
#include "platform/text/Uri.h"

namespace zendrel {

using Id = TdxHtmlTagNameID;

namespace {

// How often "<style" stands in the text, in any case: at least as often as
// style sheets open.
template <typename TChar>
int32_t CountStyleOpenings(const TChar* AText, size_t ALength) {
  static constexpr char word[] = "<style";
  constexpr size_t length = sizeof word - 1;
  int32_t count = 0;
  const TChar* end = AText + ALength;
  for (const TChar* at = std::find(AText, end, TChar('<')); size_t(end - at) >= length;
       at = std::find(at + 1, end, TChar('<'))) {
    size_t i = 1;
    while (i < length && (at[i] | 0x20) == word[i])
      ++i;
    if (i == length)
      ++count;
  }
  return count;
}

// The named references: the Latin-1 set from U+00A0 on, in order, then the
// special characters and the symbols (mathematical, Greek and technical)
// of HTML 4.01, and "apos": all that a browser reads of HTML 4.01.
constexpr std::array<const char16_t*, 96> Latin1Names = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",
    u"uml",    u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",
    u"deg",    u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot",
    u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest",
    u"Agrave", u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil",
    u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",
    u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",
    u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",  u"szlig",
    u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
    u"eth",    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide",
    u"oslash", u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml"};

struct TNamedSymbol {
  const char16_t* Name;
  Char Symbol;
};
constexpr TNamedSymbol SpecialNames[] = {
    {u"quot", 0x22},      {u"amp", 0x26},      {u"lt", 0x3C},       {u"gt", 0x3E},
    {u"apos", 0x27},      {u"OElig", 0x152},   {u"oelig", 0x153},   {u"Scaron", 0x160},
    {u"scaron", 0x161},   {u"Yuml", 0x178},    {u"circ", 0x2C6},    {u"tilde", 0x2DC},
    {u"ensp", 0x2002},    {u"emsp", 0x2003},   {u"thinsp", 0x2009}, {u"zwnj", 0x200C},
    {u"zwj", 0x200D},     {u"lrm", 0x200E},    {u"rlm", 0x200F},    {u"ndash", 0x2013},
    {u"mdash", 0x2014},   {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"sbquo", 0x201A},
    {u"ldquo", 0x201C},   {u"rdquo", 0x201D},  {u"bdquo", 0x201E},  {u"dagger", 0x2020},
    {u"Dagger", 0x2021},  {u"permil", 0x2030}, {u"lsaquo", 0x2039}, {u"rsaquo", 0x203A},
    {u"euro", 0x20AC},    {u"fnof", 0x192},    {u"Alpha", 0x391},   {u"Beta", 0x392},
    {u"Gamma", 0x393},    {u"Delta", 0x394},   {u"Epsilon", 0x395}, {u"Zeta", 0x396},
    {u"Eta", 0x397},      {u"Theta", 0x398},   {u"Iota", 0x399},    {u"Kappa", 0x39A},
    {u"Lambda", 0x39B},   {u"Mu", 0x39C},      {u"Nu", 0x39D},      {u"Xi", 0x39E},
    {u"Omicron", 0x39F},  {u"Pi", 0x3A0},      {u"Rho", 0x3A1},     {u"Sigma", 0x3A3},
    {u"Tau", 0x3A4},      {u"Upsilon", 0x3A5}, {u"Phi", 0x3A6},     {u"Chi", 0x3A7},
    {u"Psi", 0x3A8},      {u"Omega", 0x3A9},   {u"alpha", 0x3B1},   {u"beta", 0x3B2},
    {u"gamma", 0x3B3},    {u"delta", 0x3B4},   {u"epsilon", 0x3B5}, {u"zeta", 0x3B6},
    {u"eta", 0x3B7},      {u"theta", 0x3B8},   {u"iota", 0x3B9},    {u"kappa", 0x3BA},
    {u"lambda", 0x3BB},   {u"mu", 0x3BC},      {u"nu", 0x3BD},      {u"xi", 0x3BE},
    {u"omicron", 0x3BF},  {u"pi", 0x3C0},      {u"rho", 0x3C1},     {u"sigmaf", 0x3C2},
    {u"sigma", 0x3C3},    {u"tau", 0x3C4},     {u"upsilon", 0x3C5}, {u"phi", 0x3C6},
    {u"chi", 0x3C7},      {u"psi", 0x3C8},     {u"omega", 0x3C9},   {u"thetasym", 0x3D1},
    {u"upsih", 0x3D2},    {u"piv", 0x3D6},     {u"bull", 0x2022},   {u"hellip", 0x2026},
    {u"prime", 0x2032},   {u"Prime", 0x2033},  {u"oline", 0x203E},  {u"frasl", 0x2044},
    {u"weierp", 0x2118},  {u"image", 0x2111},  {u"real", 0x211C},   {u"trade", 0x2122},
    {u"alefsym", 0x2135}, {u"larr", 0x2190},   {u"uarr", 0x2191},   {u"rarr", 0x2192},
    {u"darr", 0x2193},    {u"harr", 0x2194},   {u"crarr", 0x21B5},  {u"lArr", 0x21D0},
    {u"uArr", 0x21D1},    {u"rArr", 0x21D2},   {u"dArr", 0x21D3},   {u"hArr", 0x21D4},
    {u"forall", 0x2200},  {u"part", 0x2202},   {u"exist", 0x2203},  {u"empty", 0x2205},
    {u"nabla", 0x2207},   {u"isin", 0x2208},   {u"notin", 0x2209},  {u"ni", 0x220B},
    {u"prod", 0x220F},    {u"sum", 0x2211},    {u"minus", 0x2212},  {u"lowast", 0x2217},
    {u"radic", 0x221A},   {u"prop", 0x221D},   {u"infin", 0x221E},  {u"ang", 0x2220},
    {u"and", 0x2227},     {u"or", 0x2228},     {u"cap", 0x2229},    {u"cup", 0x222A},
    {u"int", 0x222B},     {u"there4", 0x2234}, {u"sim", 0x223C},    {u"cong", 0x2245},
    {u"asymp", 0x2248},   {u"ne", 0x2260},     {u"equiv", 0x2261},  {u"le", 0x2264},
    {u"ge", 0x2265},      {u"sub", 0x2282},    {u"sup", 0x2283},    {u"nsub", 0x2284},
    {u"sube", 0x2286},    {u"supe", 0x2287},   {u"oplus", 0x2295},  {u"otimes", 0x2297},
    {u"perp", 0x22A5},    {u"sdot", 0x22C5},   {u"lceil", 0x2308},  {u"rceil", 0x2309},
    {u"lfloor", 0x230A},  {u"rfloor", 0x230B}, {u"lang", 0x2329},   {u"rang", 0x232A},
    {u"loz", 0x25CA},     {u"spades", 0x2660}, {u"clubs", 0x2663},  {u"hearts", 0x2665},
    {u"diams", 0x2666}};

bool IsTableTag(TdxHtmlTagNameID AId) {
  return AId == Id::Table || AId == Id::TR || AId == Id::TD || AId == Id::TH;
}

bool IsNameChar(Char ACh) {
  return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z') ||
         (ACh >= u'0' && ACh <= u'9');
}

// A numeric reference's value as UTF-16.
void AppendReferenceValue(String& AResult, uint32_t AValue) {
  if (AValue < 256) {
    if (AValue >= 0x80 && AValue < 0xA0) {
      const uint8_t byte = static_cast<uint8_t>(AValue);
      AResult += TextEncoding::GetEncoding(CodePageWindows1252).GetString(&byte, 1);
      return;
    }
    AResult += AValue == 0 ? Char(0xFFFD) : static_cast<Char>(AValue);
  } else if (AValue > 0x10FFFF) {
    AResult += Char(0xFFFD);
  } else {
    zendrel::AppendCodePoint(AResult, AValue);
  }
}

// Surrogates written as two references ("&#55357;&#56845;") are one
// character, as they are when read as code units; a surrogate without its
// other half is no character and shows as the replacement mark.
void ReplaceUnpairedSurrogates(String& AText) {
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char ch = AText[i];
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < AText.size() && AText[i + 1] >= 0xDC00 &&
        AText[i + 1] <= 0xDFFF)
      ++i;
    else if (ch >= 0xD800 && ch <= 0xDFFF)
      AText[i] = Char(0xFFFD);
  }
}

// Bytes the chosen encoding rejects are read one to one in the Western
// code page rather than lose the text.
String DecodeLeniently(const TextEncoding& AEncoding, const uint8_t* ABytes, size_t ACount) {
  try {
    return AEncoding.GetString(ABytes, ACount);
  } catch (const Exception&) {
    return TextEncoding::GetEncoding(CodePageWindows1252).GetString(ABytes, ACount);
  }
}

// The charset a meta element of the first bytes names, or empty. The
// names are matched in any ASCII letter case where they stand, without a
// lower-case copy of the bytes.
std::string FindMetaCharset(const std::vector<uint8_t>& ABytes) {
  const size_t length =
      std::min<size_t>(ABytes.size(), TdxHtmlParser::EncodingDetectionBufferLength);
  const std::string_view head(reinterpret_cast<const char*>(ABytes.data()), length);
  auto lower = [](char ACh) { return ACh >= 'A' && ACh <= 'Z' ? char(ACh - 'A' + 'a') : ACh; };
  // AWord is lower case; npos when it is not found at or after AFrom.
  auto find = [&](std::string_view AWord, size_t AFrom) {
    constexpr size_t npos = std::string_view::npos;
    const char first = AWord[0];
    const char upper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    size_t atLower = head.find(first, AFrom);
    size_t atUpper = upper == first ? npos : head.find(upper, AFrom);
    for (;;) {
      const size_t at = std::min(atLower, atUpper);
      if (at == npos || at + AWord.size() > head.size())
        return npos;
      size_t i = 1;
      while (i < AWord.size() && lower(head[at + i]) == AWord[i])
        ++i;
      if (i == AWord.size())
        return at;
      if (at == atLower)
        atLower = head.find(first, at + 1);
      else
        atUpper = head.find(upper, at + 1);
    }
  };
  for (size_t meta = find("<meta", 0); meta != std::string_view::npos;
       meta = find("<meta", meta + 5)) {
    const size_t end = head.find('>', meta);
    const size_t charset = find("charset", meta);
    if (charset == std::string_view::npos || (end != std::string_view::npos && charset > end))
      continue;
    size_t i = charset + 7;
    while (i < head.size() && (head[i] == ' ' || head[i] == '='))
      ++i;
    while (i < head.size() && (head[i] == '"' || head[i] == '\''))
      ++i;
    std::string name;
    while (i < head.size() && name.size() < 40 &&
           (std::isalnum(static_cast<unsigned char>(head[i])) || head[i] == '-' || head[i] == '_' ||
            head[i] == ':' || head[i] == '.'))
      name += lower(head[i++]);
    if (!name.empty())
      return name;
  }
  return {};
}

} // namespace

TdxHtmlImporter::TdxHtmlImporter(TdxCustomDocumentModel* ADocumentModel,
                                 IdxImporterOptions* AOptions)
    : TdxDocumentModelImporter(ADocumentModel, AOptions) {
  // A loaded page's hyperlink fields become links only once updated; a paste
  // sets its own choice before importing.
  SetUpdateFields(true);
}

TdxHtmlImporter::~TdxHtmlImporter() = default;

TdxHtmlDocumentImporterOptions* TdxHtmlImporter::HtmlOptions() const {
  return dynamic_cast<TdxHtmlDocumentImporterOptions*>(Options());
}

void TdxHtmlImporter::ThrowInvalidFile() {
  RaiseInvalidOperation(u"Invalid HTML file");
}

Char TdxHtmlImporter::GetSpecialSymbol(StringView AName) {
  static const std::unordered_map<StringView, Char> table = [] {
    std::unordered_map<StringView, Char> names;
    for (size_t i = 0; i < Latin1Names.size(); ++i)
      names.emplace(Latin1Names[i], static_cast<Char>(0xA0 + i));
    for (const TNamedSymbol& symbol : SpecialNames)
      names.emplace(symbol.Name, symbol.Symbol);
    return names;
  }();
  const auto found = table.find(AName);
  return found == table.end() ? Char(0) : found->second;
}

std::vector<TdxHtmlNamedCharacterReference> HtmlNamedCharacterReferences() {
  std::vector<TdxHtmlNamedCharacterReference> result;
  result.reserve(Latin1Names.size() + std::size(SpecialNames));
  for (size_t i = 0; i < Latin1Names.size(); ++i)
    result.push_back({Latin1Names[i], static_cast<Char>(0xA0 + i)});
  for (const TNamedSymbol& symbol : SpecialNames)
    result.push_back({symbol.Name, symbol.Symbol});
  return result;
}

namespace {

String DecodeReferences(StringView AText, bool AAttributeValue) {
  String result;
  result.reserve(AText.size());
  size_t i = 0;
  while (i < AText.size()) {
    // The text up to the next reference goes over in one piece.
    if (AText[i] != u'&') {
      const size_t next = std::min(AText.find(u'&', i), AText.size());
      result.append(AText.substr(i, next - i));
      i = next;
      continue;
    }
    const Char ch = u'&';
    size_t j = i + 1;
    if (j < AText.size() && AText[j] == u'#') {
      ++j;
      const bool hex = j < AText.size() && (AText[j] == u'x' || AText[j] == u'X');
      if (hex)
        ++j;
      // Past U+10FFFF is as bad as any larger value: the number stops there.
      const TdxDigitRun run = ReadDigitRun(AText.substr(j), hex ? 16 : 10, 0x110000);
      if (run.Length == 0) {
        result += AText.substr(i, j - i);
        i = j;
        continue;
      }
      j += run.Length;
      AppendReferenceValue(result, run.Value);
      i = j < AText.size() && AText[j] == u';' ? j + 1 : j;
      continue;
    }
    while (j < AText.size() && IsNameChar(AText[j]))
      ++j;
    const StringView name = AText.substr(i + 1, j - i - 1);
    const bool semicolon = j < AText.size() && AText[j] == u';';
    if (name.empty()) {
      // An ampersand before a space or a sign stays ("a & b"); one at the
      // end of a text or before another goes, but not from an attribute.
      if (AAttributeValue || (j < AText.size() && AText[j] != u'&'))
        result += ch;
      i = j;
      continue;
    }
    const Char symbol = TdxHtmlImporter::GetSpecialSymbol(name);
    if (semicolon) {
      if (symbol != 0)
        result += symbol;
      else
        result += name;
      i = j + 1;
    } else if (symbol != 0 && j < AText.size() && !(AAttributeValue && AText[j] == u'=')) {
      result += symbol;
      i = j;
    } else {
      result += AText.substr(i, j - i);
      i = j;
    }
  }
  ReplaceUnpairedSurrogates(result);
  return result;
}

} // namespace

String TdxHtmlImporter::DecodeStringContent(StringView AText) {
  return DecodeReferences(AText, false);
}

String TdxHtmlImporter::DecodeAttributeValue(StringView AText) {
  return DecodeReferences(AText, true);
}

TextEncoding TdxHtmlImporter::ChooseEncoding(const std::vector<uint8_t>& ABytes,
                                             bool AIgnoreMetaCharset, size_t& AMarkLength,
                                             const TextEncoding& AEncoding, bool AAutoDetect) {
  AMarkLength = 0;
  const TextEncoding marked =
      TextEncoding::FromPreamble(ABytes.data(), std::min<size_t>(ABytes.size(), 3));
  if (!marked.IsEmpty()) {
    AMarkLength = marked.CodePage() == CodePageUTF8 ? 3 : 2;
    return marked;
  }
  if (!AIgnoreMetaCharset) {
    const std::string name = FindMetaCharset(ABytes);
    if (!name.empty()) {
      const TextEncoding named = TextEncoding::FromName(String(name.begin(), name.end()));
      if (!named.IsEmpty())
        return named;
    }
  }
  // An encoding the caller chose is the one; the detector guesses only for
  // the default one, when asked to.
  const bool chosen = !AEncoding.IsEmpty() && AEncoding.CodePage() != CodePageUTF8;
  if (chosen || !AAutoDetect)
    return AEncoding.IsEmpty() ? TextEncoding::UTF8() : AEncoding;
  if (TextEncoding::IsValidUTF8(ABytes.data(), ABytes.size()))
    return TextEncoding::UTF8();
  const TextEncoding detected = TextEncoding::DetectFromContent(
      ABytes.data(), std::min<size_t>(ABytes.size(), TdxHtmlParser::EncodingDetectionBufferLength));
  return detected.IsEmpty() ? TextEncoding::UTF8() : detected;
}

void TdxHtmlImporter::SetDefaultDocumentProperties() {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  // One change of each set of defaults rather than one a setting.
  TdxCharacterProperties* characters = model->DefaultCharacterProperties();
  characters->BeginUpdate();
  characters->SetFontName(u"Times New Roman");
  characters->SetDoubleFontSize(24);
  characters->EndUpdate();
  TdxParagraphProperties* paragraphs = model->DefaultParagraphProperties();
  paragraphs->BeginUpdate();
  paragraphs->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  paragraphs->SetSpacingBefore(0);
  paragraphs->SetSpacingAfter(0);
  paragraphs->EndUpdate();
}

void TdxHtmlImporter::ImportCore(Stream& AStream) {
  // The pool opened on the way closes last, after the content is set.
  ScopeClose closePool([this] { FPool.reset(); });
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  model->BeginSetContent();
  ScopeClose endSetContent([this, model] {
    TdxHtmlDocumentImporterOptions* options = HtmlOptions();
    std::unique_ptr<TdxFieldUpdateOnLoadOptions> updateOptions =
        options && options->UpdateField() ? options->UpdateField()->GetNativeOptions() : nullptr;
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, UpdateFields(), false,
                         updateOptions.get(), nullptr);
  });
  SetDefaultDocumentProperties();
  // A memory stream read from its start is read in place, without a copy
  // of its bytes.
  auto* memory = dynamic_cast<MemoryStream*>(&AStream);
  const bool inPlace = memory && AStream.Position() == 0;
  std::vector<uint8_t> copy;
  const int64_t remaining = AStream.Size() - AStream.Position();
  if (!inPlace && remaining > 0) {
    copy.resize(static_cast<size_t>(remaining));
    copy.resize(static_cast<size_t>(AStream.Read(copy.data(), remaining)));
  }
  const std::vector<uint8_t>& bytes = inPlace ? memory->Data() : copy;
  TdxHtmlDocumentImporterOptions* options = HtmlOptions();
  size_t mark = 0;
  TextEncoding encoding = ChooseEncoding(bytes, options && options->IgnoreMetaCharset(), mark,
                                         options ? options->ActualEncoding() : TextEncoding::UTF8(),
                                         !options || options->AutoDetectEncoding());
  // Pictures named by data addresses read through the reader's provider.
  IntfPtr<IdxUriStreamService> uriService = model->GetService<IdxUriStreamService>();
  IntfPtr<TdxDataStringUriStreamProvider> dataProvider(new TdxDataStringUriStreamProvider());
  if (uriService)
    uriService->RegisterProvider(dataProvider.Get());
  ScopeClose unregister([&] {
    if (uriService)
      uriService->UnregisterProvider(dataProvider.Get());
  });
  FPosition = std::make_unique<TdxImportInputPosition>(model->MainPieceTable());
  FTablesImportHelper = std::make_unique<TdxHtmlTablesImportHelper>(model->MainPieceTable(), this);
  FProcessAsRead = FCommentMarks.empty();
  if (encoding.CodePage() == CodePageUTF8 &&
      TextEncoding::IsValidUTF8(bytes.data() + mark, bytes.size() - mark)) {
    // Valid UTF-8 is decoded as it is split: the whole text never exists
    // beside the elements.
    FStyleSheetsToCome = CountStyleOpenings(bytes.data() + mark, bytes.size() - mark);
    MemoryStream source;
    if (!inPlace)
      source.Data() = std::move(copy);
    Stream& input = inPlace ? AStream : source;
    input.SetPosition(static_cast<int64_t>(mark));
    StreamTextReader reader(input, encoding);
    ParseHtmlElements(reader);
  } else {
    // The decoded text goes once it is split.
    String text = DecodeLeniently(encoding, bytes.data() + mark, bytes.size() - mark);
    std::vector<uint8_t>().swap(copy);
    FStyleSheetsToCome = CountStyleOpenings(text.data(), text.size());
    StringTextReader reader(std::move(text));
    ParseHtmlElements(reader);
  }
  FinishParsedElements();
  RemoveLineBreakAtParagraphEnd();
  // What the document leaves open closes with it, innermost first: links,
  // bookmarks, cells and tables end.
  while (!FTagsStack.empty())
    CloseTagAt(*FTagsStack.back().Tag, FTagsStack.size() - 1);
  ProcessHyperlinkEnd();
  while (!FProcessBookmarks.empty())
    ProcessBookmarkEnd();
  while (FTablesImportHelper->IsInTable()) {
    FTablesImportHelper->FinalizeTableCreation();
    TableFinished();
  }
  // What a document's end leaves open closes with it; up to two trailing
  // empty paragraphs go.
  FPendingParagraphs = std::max(FPendingParagraphs - 2, 0);
  // The document's last paragraph stands outside every table.
  if (FPosition->ParagraphIndex() <= FLastTableEndParagraph)
    FPendingParagraphs = std::max(FPendingParagraphs, 1);
  FlushParagraphBreaks();
  if (!FIsEmptyParagraph)
    ApplyParagraphProperties(FPosition->ParagraphIndex());
  else
    FMarkState = MarkState();
  auto* tables = static_cast<TdxPieceTable*>(FPosition->PieceTable())->Tables();
  for (int32_t i = 0; i < tables->Count(); ++i)
    FixTableOuterBorders(tables->GetTable(i));
  // The document's last mark was there before the text: it takes the
  // formatting of its paragraph now.
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  TdxSimpleParagraph* last =
      pieceTable->Paragraphs()->GetItem(pieceTable->Paragraphs()->Count() - 1);
  if (auto* lastMark =
          dynamic_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(last->LastRunIndex()))) {
    SetPositionFormatting(FMarkState);
    lastMark->ApplyFormatting(*FPosition, false);
  }
}

void TdxHtmlImporter::ParseHtmlElements(TextReader& AReader) {
  while (TdxHtmlElement* element = FParser.ParseNext(AReader)) {
    const auto* tag = element->ElementType() == TdxHtmlElementType::Content ||
                              element->ElementType() == TdxHtmlElementType::Comment
                          ? nullptr
                          : static_cast<const TdxTag*>(element);
    if (tag && tag->NameID() == Id::Script && tag->ElementType() == TdxHtmlElementType::OpenTag) {
      // A script's text never arrives; an unterminated one takes the rest.
      TdxHtmlElementRef content;
      TdxHtmlElementRef close;
      FParser.ParseNextScript(AReader, content, close);
      continue;
    }
    if (tag && tag->NameID() == Id::Style) {
      if (tag->ElementType() != TdxHtmlElementType::CloseTag)
        --FStyleSheetsToCome;
      // Style sheets are read by the CSS reader; their text is not content.
      // The sheet's text is read once, at its close (an unterminated one
      // takes the rest of the document).
      if (tag->ElementType() == TdxHtmlElementType::OpenTag) {
        String styleText;
        while (TdxHtmlElement* inner = FParser.ParseNext(AReader)) {
          if (inner->ElementType() == TdxHtmlElementType::CloseTag &&
              static_cast<const TdxTag*>(inner)->NameID() == Id::Style)
            break;
          styleText += inner->ElementType() == TdxHtmlElementType::Comment
                           ? static_cast<const TdxHtmlComment*>(inner)->CommentText()
                           : inner->RawText();
        }
        // Its references are resolved once, with the whole text.
        ParseCssElementCollection(DecodeStringContent(styleText));
      }
      continue;
    }
    // What is kept until the element is processed is what the reader
    // reads of it: the source text of content (collapsed when it is
    // processed, unless preformatted), a namespace tag's source text (its
    // name), a comment's text.
    if (element->ElementType() == TdxHtmlElementType::Content)
      static_cast<TdxContent*>(element)->SetContentText(String());
    else if (!tag || tag->NameID() != Id::Namespace)
      element->SetRawText(String());
    AddParsedElement(element);
    // Past a few elements the runs and paragraphs are carved from the
    // model's pool: a large document's objects then lie side by side in
    // blocks instead of a heap allocation each, and a short one leaves no
    // block mostly unused.
    if (!FPool && ++FElementsBeforePool >= ElementsBeforePool)
      FPool.emplace();
    // Between two elements no model edit is under way: what the load's
    // history kept of the edits so far can go (a paragraph of many
    // pictures held one item, with its own reference to the picture, each).
    if (++FElementsSinceRelease >= ElementsBetweenHistoryReleases) {
      FElementsSinceRelease = 0;
      static_cast<TdxDocumentModel*>(DocumentModel())->ReleaseSetContentHistoryItems();
    }
  }
}

void TdxHtmlImporter::AddParsedElement(TdxHtmlElement* AElement) {
  if (!FProcessAsRead || FStyleSheetsToCome > 0) {
    FWaitingElements.emplace_back(AElement);
    return;
  }
  ProcessWaitingElements();
  CorrectAndProcess(AElement);
}

void TdxHtmlImporter::ProcessWaitingElements() {
  if (FWaitingElements.empty())
    return;
  TdxHtmlElementList waiting;
  waiting.swap(FWaitingElements);
  for (TdxHtmlElementRef& element : waiting) {
    CorrectAndProcess(element.Get());
    element.Reset();
  }
}

void TdxHtmlImporter::CorrectAndProcess(TdxHtmlElement* AElement) {
  if (!FCorrector) {
    // Outside tables the corrector passes everything on but comments.
    if (!TdxHtmlCorrector::IsTableStructureTag(*AElement)) {
      if (AElement->ElementType() != TdxHtmlElementType::Comment)
        ProcessHtmlElement(*AElement);
      return;
    }
    FCorrector = std::make_unique<TdxHtmlCorrector>();
  }
  FCorrector->Add(AElement);
  if (FCorrector->OutsideTables()) {
    // A fresh corrector for the next table: this one's lists go with it.
    TdxHtmlElementList corrected = FCorrector->TakeOutput(false);
    WarnOfFlattenedTables(*FCorrector);
    FCorrector.reset();
    ProcessHtmlElements(corrected);
  }
}

void TdxHtmlImporter::WarnOfFlattenedTables(const TdxHtmlCorrector& ACorrector) {
  if (ACorrector.FlattenedTables())
    static_cast<TdxDocumentModel*>(DocumentModel())
        ->InternalAPI()
        ->AddLoadWarning(TablesFlattenedWarning());
}

void TdxHtmlImporter::FinishParsedElements() {
  if (FProcessAsRead && FStyleSheetsToCome <= 0)
    ProcessWaitingElements();
  TdxHtmlElementList corrected;
  if (!FWaitingElements.empty()) {
    TdxHtmlCorrector corrector;
    bool htmlTagPresent = false;
    corrected = corrector.GetCorrectedHtmlElements(FWaitingElements, htmlTagPresent);
    WarnOfFlattenedTables(corrector);
    TdxHtmlElementList().swap(FWaitingElements);
  } else if (FCorrector) {
    corrected = FCorrector->TakeOutput(true);
    WarnOfFlattenedTables(*FCorrector);
    FCorrector.reset();
  }
  ProcessHtmlElements(corrected);
}

void TdxHtmlImporter::ProcessHtmlElements(TdxHtmlElementList& AElements) {
  for (TdxHtmlElementRef& element : AElements) {
    ProcessHtmlElement(*element);
    element.Reset();
  }
}

void TdxHtmlImporter::ProcessHtmlElement(const TdxHtmlElement& AElement) {
  switch (AElement.ElementType()) {
  case TdxHtmlElementType::Content:
    // The source text: preformatted text keeps its spaces and line ends,
    // other text is collapsed as it goes in.
    ProcessContent(AElement.RawText());
    break;
  case TdxHtmlElementType::Comment:
    if (!FCommentMarks.empty())
      ProcessComment(static_cast<const TdxHtmlComment&>(AElement));
    break;
  default:
    ProcessTag(static_cast<const TdxTag&>(AElement));
  }
}

void TdxHtmlImporter::RegisterCommentMarksToCollectPositions(std::vector<String> ANames) {
  for (String& name : ANames)
    FCommentMarks.emplace(std::move(name), -1);
}

int32_t TdxHtmlImporter::GetMarkPosition(const String& AName) const {
  const auto found = FCommentMarks.find(AName);
  return found == FCommentMarks.end() ? -1 : found->second;
}

void TdxHtmlImporter::ProcessComment(const TdxHtmlComment& AComment) {
  String text = AComment.CommentText();
  if (text.starts_with(u"<!--"))
    text.erase(0, 4);
  if (text.ends_with(u"-->"))
    text.resize(text.size() - 3);
  const auto found = FCommentMarks.find(text);
  if (found == FCommentMarks.end() || found->second >= 0)
    return;
  // A start mark starts where the next content will: after the breaks
  // asked for; an end mark ends after the content so far, and after the
  // paragraph mark of a block that closed before it (a fragment of whole
  // paragraphs keeps its last one's mark and properties when pasted).
  if (text.starts_with(u"Start"))
    FlushParagraphBreaks();
  const bool blockClosed = !FIsEmptyParagraph && FPendingParagraphs > 0;
  found->second = FPosition->LogPosition() + (text.starts_with(u"End") && blockClosed ? 1 : 0);
}

const TdxHtmlFormattingState& TdxHtmlImporter::Current() const {
  return FTagsStack.empty() ? FRootState : FTagsStack.back().State;
}

TdxHtmlFormattingState& TdxHtmlImporter::CurrentState() {
  return FTagsStack.empty() ? FRootState : FTagsStack.back().State;
}

void TdxHtmlImporter::StartTableParagraph() {
  StartCellParagraph();
  // Tables that touch would be one: a paragraph between them keeps two. It
  // is no text of the page: plain, outside every list, and hidden.
  if (FPosition->ParagraphIndex() - 1 == FLastTableEndParagraph && FLastTableEndParagraph >= 0) {
    StartParagraph();
    FPendingParagraphs = 1;
    FlushParagraphBreaks();
    auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
    TdxSimpleParagraph* separator =
        pieceTable->Paragraphs()->GetItem(FPosition->ParagraphIndex() - 1);
    if (separator->IsInNonStyleList())
      pieceTable->RemoveNumberingFromParagraph(separator);
    separator->ParagraphProperties()->Reset();
    separator->SetOwnTabs(TdxTabFormattingInfo());
    if (auto* mark =
            dynamic_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(separator->LastRunIndex()))) {
      mark->ResetCharacterProperties();
      mark->SetHidden(true);
    }
  }
}

int32_t TdxHtmlImporter::StartCellParagraph() {
  if (!FIsEmptyParagraph && FPendingParagraphs == 0)
    FPendingParagraphs = 1;
  FlushParagraphBreaks();
  return FPosition->ParagraphIndex();
}

int32_t TdxHtmlImporter::EndCellParagraph(int32_t AStartParagraphIndex) {
  RemoveLineBreakAtParagraphEnd();
  const int32_t index = FPosition->ParagraphIndex();
  if (FIsEmptyParagraph && index > AStartParagraphIndex && index - 1 > FLastTableEndParagraph) {
    // The cell's text ended with its paragraph: the empty one at the
    // position is left for what comes next.
    FPendingParagraphs = 0;
    return index - 1;
  }
  if (FIsEmptyParagraph) {
    // An empty cell, or one whose text ended in a table, ends on a
    // paragraph of its own.
    TakeParagraphState();
    FIsEmptyParagraph = false;
  }
  // The cell's last paragraph gets its mark now: the cells manager counts
  // paragraphs inserted later after it. Breaks asked for inside the cell
  // and not made yet are this one.
  FPendingParagraphs = 1;
  FlushParagraphBreaks();
  return index;
}

bool TdxHtmlImporter::ShouldResetCellBorder(const TdxBorderBase& ATableBorder, bool AUseTableBorder,
                                            const TdxBorderBase& ACellBorder, bool AUseCellBorder) {
  const auto none = [](TdxBorderLineStyle AStyle) {
    return AStyle == TdxBorderLineStyle::Nil || AStyle == TdxBorderLineStyle::None;
  };
  return AUseTableBorder && AUseCellBorder && !none(ATableBorder.Style()) &&
         none(ACellBorder.Style());
}

void TdxHtmlImporter::FixTableOuterBorders(TdxTable* ATable) {
  if (ATable->CellSpacing()->Value() > 0 || ATable->Rows().Count() == 0)
    return;
  const TdxTableBorders& table = *ATable->TableProperties()->Borders();
  // A cell's "no border" is between it and its neighbours: on the table's
  // edge the table's own border shows.
  const auto fix = [&](TdxTableCell* ACell, auto ATableSide, auto AUseTableSide, auto ACellSide,
                       auto AUseCellSide) {
    TdxTableCellBorders& cell = *ACell->Properties()->Borders();
    TdxBorderBase* side = (cell.*ACellSide)();
    if (ShouldResetCellBorder(*(table.*ATableSide)(), (table.*AUseTableSide)(), *side,
                              (cell.*AUseCellSide)()))
      side->ResetBorder();
  };
  using B = TdxBordersBase;
  const int32_t count = ATable->Rows().Count();
  for (int32_t r = 0; r < count; ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    const TdxTableCellCollection& cells = row->Cells();
    if (cells.Count() == 0)
      continue;
    fix(cells[0], &B::LeftBorder, &B::UseLeftBorder, &B::LeftBorder, &B::UseLeftBorder);
    fix(cells[cells.Count() - 1], &B::RightBorder, &B::UseRightBorder, &B::RightBorder,
        &B::UseRightBorder);
    for (int32_t c = 0; c < cells.Count(); ++c) {
      if (r == 0)
        fix(cells[c], &B::TopBorder, &B::UseTopBorder, &B::TopBorder, &B::UseTopBorder);
      if (r == count - 1)
        fix(cells[c], &B::BottomBorder, &B::UseBottomBorder, &B::BottomBorder, &B::UseBottomBorder);
    }
  }
}

void TdxHtmlImporter::TextRemovedBeforePosition(int32_t ALength, int32_t AParagraphs) {
  if (ALength == 0 && AParagraphs == 0)
    return;
  FPosition->SetLogPosition(FPosition->LogPosition() - ALength);
  FPosition->SetParagraphIndex(FPosition->ParagraphIndex() - AParagraphs);
  // What was appended last is no longer where it was.
  FTrailingLineBreaks = 0;
}

void TdxHtmlImporter::TableFinished() {
  FLastTableEndParagraph =
      std::max(FLastTableEndParagraph, FPosition->ParagraphIndex() - (FIsEmptyParagraph ? 1 : 0));
}

void TdxHtmlImporter::InsertOpenTag(size_t AIndex, std::unique_ptr<TdxTagBase> ATag) {
  AIndex = std::min(AIndex, FTagsStack.size());
  TdxHtmlFormattingState state = AIndex == 0 ? FRootState : FTagsStack[AIndex - 1].State;
  FTagsStack.insert(FTagsStack.begin() + static_cast<std::ptrdiff_t>(AIndex),
                    {std::move(ATag), std::move(state)});
}

void TdxHtmlImporter::StartParagraph() {
  FlushParagraphBreaks();
  if (FIsEmptyParagraph) {
    TakeParagraphState();
    FIsEmptyParagraph = false;
    FCanInsertSpace = false;
  }
}

void TdxHtmlImporter::StartListItem() {
  FlushParagraphBreaks();
  FListItemParagraph = true;
  StartParagraph();
  FEmptyListItem = true;
}

TdxHtmlTagNameID TdxHtmlImporter::GetNamespaceTagNameID(const TdxTag& ATag) const {
  // The tag keeps no name of its own: it is read from the source text.
  const String& raw = ATag.RawText();
  size_t start = raw.find_first_not_of(u"</");
  if (start == String::npos)
    return Id::Unknown;
  size_t end = start;
  while (end < raw.size() && raw[end] != u' ' && raw[end] != u'>' && raw[end] != u'/' &&
         raw[end] != u'\t' && raw[end] != u'\r' && raw[end] != u'\n')
    ++end;
  const StringView name = StringView(raw).substr(start, end - start);
  const size_t colon = name.find(u':');
  if (colon == StringView::npos || !FHtmlNamespaces.contains(AsciiUpperCase(name.substr(0, colon))))
    return Id::Unknown;
  const Id local = FParser.GetTagNameID(AsciiUpperCase(name.substr(colon + 1)));
  return local == Id::Namespace ? Id::Unknown : local;
}

bool TdxHtmlImporter::IsOfficeParagraph(const TdxTag& ATag) const {
  if (ATag.NameID() != Id::Namespace)
    return false;
  const String& raw = ATag.RawText();
  const size_t start = raw.find_first_not_of(u"</");
  const size_t colon = raw.find(u':', start);
  if (start == String::npos || colon == String::npos)
    return false;
  const auto binding =
      FHtmlNamespaces.find(AsciiUpperCase(StringView(raw).substr(start, colon - start)));
  return binding != FHtmlNamespaces.end() &&
         binding->second == u"urn:schemas-microsoft-com:office:office";
}

void TdxHtmlImporter::AppendLineBreak() {
  TdxHtmlDocumentImporterOptions* options = HtmlOptions();
  if (options && options->LineBreakSubstitute() == TdxLineBreakSubstitute::Paragraph)
    ParagraphBreak(true);
  else if (options && options->LineBreakSubstitute() == TdxLineBreakSubstitute::Space)
    AppendText(u" ");
  else {
    // Breaks in a row: nothing between them, not a paragraph asked for nor
    // the start of a link, which go in first.
    PrepareContent();
    const bool follows = FTrailingLineBreaks > 0 && FLineBreaksEnd == FPosition->LogPosition();
    AppendText(String(1, u'\v'));
    FTrailingLineBreaks = follows ? FTrailingLineBreaks + 1 : 1;
    FLineBreaksEnd = FPosition->LogPosition();
  }
}

void TdxHtmlImporter::RemoveLineBreakAtParagraphEnd() {
  const int32_t breaks = FTrailingLineBreaks;
  FTrailingLineBreaks = 0;
  // Only breaks that still end the paragraph being filled: nothing came
  // after them, not even a field's mark.
  if (breaks == 0 || FIsEmptyParagraph || FPendingParagraphs > 0 ||
      FLineBreaksEnd != FPosition->LogPosition())
    return;
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  // A paragraph's last line break adds no line, as a browser shows it; two
  // are a blank line, which 12 points after the paragraph stand for where
  // its style gives it no space after of its own.
  const int32_t removed = std::min(breaks, 2);
  if (removed == 2 && FParagraphState.SpacingAfter < 0)
    FParagraphState.SpacingAfter = model->UnitConverter()->PointsToModelUnits(12);
  const int32_t start = FPosition->LogPosition() - removed;
  const bool force = model->ForceNotifyStructureChanged();
  model->SetForceNotifyStructureChanged(true);
  ScopeClose restore([model, force] { model->SetForceNotifyStructureChanged(force); });
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  // While the content is set, the bookmarks' places in the runs are made
  // once at the end: one after the breaks moves with the text only when
  // they are made now (rarely: an anchor's name after the breaks).
  if (FLastBookmarkEnd > start)
    pieceTable->UpdateIntervals();
  pieceTable->DeleteContent(start, removed, false);
  FPosition->SetLogPosition(start);
  const auto moveBack = [&](int32_t& APosition) {
    if (APosition > start)
      APosition = std::max(start, APosition - removed);
  };
  for (TdxOpenBookmark& open : FProcessBookmarks)
    moveBack(open.Start);
  for (auto& mark : FCommentMarks)
    moveBack(mark.second);
  moveBack(FLastBookmarkEnd);
  FCanInsertSpace = false;
}

void TdxHtmlImporter::ProcessTag(const TdxTag& ATag) {
  for (const TdxAttribute& attribute : ATag.Attributes())
    if (attribute.Name.starts_with(u"XMLNS:") &&
        (FHtmlNamespaces.size() < ReaderLimits::HtmlNamespaces ||
         FHtmlNamespaces.contains(attribute.Name.substr(6))))
      FHtmlNamespaces[attribute.Name.substr(6)] = attribute.Value;
  const Id id = ATag.NameID() == Id::Namespace ? GetNamespaceTagNameID(ATag) : ATag.NameID();
  std::unique_ptr<TdxTagBase> tag = id == Id::Paragraph && IsOfficeParagraph(ATag)
                                        ? std::make_unique<TdxOfficeParagraphTag>(this)
                                        : CreateHtmlTag(id, this);
  if (!tag)
    return;
  if (!FAfterHead) {
    const TdxHtmlElementType type = ATag.ElementType();
    if (type != TdxHtmlElementType::CloseTag
            ? !CanBeInHead(id)
            : id == Id::Body || id == Id::Html || id == Id::LineBreak)
      EndHead();
  } else if (id == Id::Head) {
    // A second head, or one inside the body, is no head: what it holds is
    // where it stands.
    return;
  }
  if (id == Id::Head && ATag.ElementType() == TdxHtmlElementType::CloseTag)
    FAfterHead = true;
  if (id != ATag.NameID()) {
    // The tag of a namespace acts as its local name's; the tag keeps the
    // stand-in element while it lives.
    RefPtr<TdxTag> local(new TdxTag(ATag.ElementType()));
    local->CopyFrom(ATag);
    local->SetNameID(id);
    local->SetRawText(ATag.RawText());
    tag->SetElement(*local, id);
  } else {
    tag->SetElement(ATag, id);
  }
  tag->DeleteOldOpenTag();
  switch (ATag.ElementType()) {
  case TdxHtmlElementType::CloseTag:
    CloseProcess(*tag);
    break;
  case TdxHtmlElementType::EmptyTag:
    if (tag->OpensWhenEmpty())
      OpenProcess(std::move(tag));
    else
      tag->EmptyTagProcess();
    break;
  default:
    OpenProcess(std::move(tag));
  }
}

bool TdxHtmlImporter::CanBeInHead(Id AId) {
  switch (AId) {
  case Id::Html:
  case Id::Head:
  case Id::Title:
  case Id::Meta:
  case Id::Link:
  case Id::Base:
  case Id::BaseFont:
  case Id::BgSound:
  case Id::Script:
  case Id::Style:
  case Id::NoScript:
  case Id::NoFrames:
    return true;
  default:
    return false;
  }
}

void TdxHtmlImporter::EndHead() {
  for (size_t i = FTagsStack.size(); i-- > 0;) {
    const Id name = FTagsStack[i].Tag->Name();
    if (name == Id::Head) {
      // What the head holds ends with it, innermost first.
      while (FTagsStack.size() > i)
        CloseTagAt(*FTagsStack.back().Tag, FTagsStack.size() - 1);
      break;
    }
    // The text of an open title (or of any other element whose content
    // never arrives) is its own.
    if (name != Id::NoScript && name != Id::NoFrames && name != Id::Html)
      return;
  }
  FAfterHead = true;
}

void TdxHtmlImporter::OpenProcess(std::unique_ptr<TdxTagBase> ATag) {
  if (!ATag->CanAppendToTagStack()) {
    ATag->FunctionalTagProcess();
    return;
  }
  if (static_cast<int32_t>(FTagsStack.size()) >= ReaderLimits::HtmlOpenTags)
    return;
  TdxHtmlFormattingState state = Current();
  ATag->ApplyTagProperties(state);
  ATag->ApplyCssProperties(state);
  ATag->StateReady(state);
  TdxTagBase* tag = ATag.get();
  FTagsStack.push_back({std::move(ATag), std::move(state)});
  if (FEmptyListItem && FPendingParagraphs == 0 && tag->IsBlock() && !IsTableTag(tag->Name())) {
    // The block is the item's first paragraph, as a browser shows it: the
    // paragraph takes the block's values (with the item's numbering) when
    // content comes, and a nested list's first item takes it over.
    FEmptyListItem = false;
    FIsEmptyParagraph = true;
    FListItemParagraph = true;
  }
  tag->FunctionalTagProcess();
  tag->OpenTagProcessCore();
}

void TdxHtmlImporter::CloseProcess(TdxTagBase& ATag) {
  const Id id = ATag.Name();
  const size_t lowest = static_cast<size_t>(std::max(ATag.GetStartIndexAllowedSearchScope(), 0));
  // Bounded by the stack's limit: the search and what it unwinds.
  for (size_t i = FTagsStack.size(); i-- > lowest;) {
    if (FTagsStack[i].Tag->Name() != id)
      continue;
    CloseTagAt(ATag, i);
    return;
  }
  ATag.UnmatchedCloseProcess();
}

void TdxHtmlImporter::CloseUnClosedTag(TdxTagBase& ATag, size_t AIndex) {
  CloseTagAt(ATag, AIndex);
}

void TdxHtmlImporter::CloseTagAt(TdxTagBase& ATag, size_t AIndex) {
  ATag.BeforeDeleteTagFromStack(static_cast<int32_t>(AIndex));
  // The tags above the closed one stay open with their own values; their
  // states were copied from the closed one's and keep what it set, as a
  // misnested close does in a browser for most formatting.
  const TdxHtmlFormattingState& closed = FTagsStack[AIndex].State;
  const TdxHtmlFormattingState& parent = AIndex == 0 ? FRootState : FTagsStack[AIndex - 1].State;
  for (size_t k = AIndex + 1; k < FTagsStack.size(); ++k) {
    TdxHtmlFormattingState& above = FTagsStack[k].State;
    // What the closed tag changed goes back to its parent's value.
    if (above.Bold == closed.Bold && closed.Bold != parent.Bold)
      above.Bold = parent.Bold;
    if (above.Italic == closed.Italic && closed.Italic != parent.Italic)
      above.Italic = parent.Italic;
    if (above.Underline == closed.Underline && closed.Underline != parent.Underline)
      above.Underline = parent.Underline;
    if (above.Strikeout == closed.Strikeout && closed.Strikeout != parent.Strikeout)
      above.Strikeout = parent.Strikeout;
  }
  // ATag may be the open tag itself: it lives until its close is done.
  const std::unique_ptr<TdxTagBase> open = std::move(FTagsStack[AIndex].Tag);
  FTagsStack.erase(FTagsStack.begin() + static_cast<std::ptrdiff_t>(AIndex));
  // What the closed element hid (a list box's options, a frame's content)
  // ends with it, whatever was left open inside: the tags above hide only
  // what they hide themselves.
  for (size_t k = AIndex; k < FTagsStack.size(); ++k)
    FTagsStack[k].State.Hidden = FTagsStack[k].Tag->ContentHidden(
        k == 0 ? FRootState.Hidden : FTagsStack[k - 1].State.Hidden);
  ATag.FunctionalTagProcess();
}

void TdxHtmlImporter::AddBookmark(const String& AName, bool AFlush) {
  // One bookmark per name: the first element that names it.
  if (!FBookmarkNames.insert(AName).second)
    return;
  if (AFlush)
    FlushParagraphBreaks();
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  pieceTable->CreateBookmarkCore(FPosition->LogPosition(), 0, AName, false);
  FLastBookmarkEnd = std::max(FLastBookmarkEnd, FPosition->LogPosition());
}

void TdxHtmlImporter::ProcessBookmarkStart(const String& AName) {
  FlushParagraphBreaks();
  FProcessBookmarks.push_back({AName, FPosition->LogPosition()});
}

void TdxHtmlImporter::ProcessBookmarkEnd() {
  if (FProcessBookmarks.empty())
    return;
  const TdxOpenBookmark bookmark = std::move(FProcessBookmarks.back());
  FProcessBookmarks.pop_back();
  if (!FBookmarkNames.insert(bookmark.Name).second)
    return;
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  pieceTable->CreateBookmarkCore(bookmark.Start, FPosition->LogPosition() - bookmark.Start,
                                 bookmark.Name, false);
  FLastBookmarkEnd = std::max(FLastBookmarkEnd, FPosition->LogPosition());
}

void TdxHtmlImporter::ProcessHyperlinkStart(std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  ProcessHyperlinkEnd();
  FPendingHyperlink = std::move(AInfo);
}

void TdxHtmlImporter::StartPendingHyperlink() {
  if (!FPendingHyperlink)
    return;
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  TdxImportFieldHelper helper(pieceTable);
  FProcessHyperlink = std::make_unique<TdxImportFieldInfo>(pieceTable);
  helper.ProcessFieldBegin(*FProcessHyperlink, *FPosition);
  helper.InsertHyperlinkInstruction(*FPendingHyperlink, *FPosition);
  helper.ProcessFieldSeparator(*FProcessHyperlink, *FPosition);
  FPendingHyperlink.reset();
}

void TdxHtmlImporter::ProcessHyperlinkEnd(const TdxHtmlFormattingState* AOutside) {
  FPendingHyperlink.reset();
  if (!FProcessHyperlink)
    return;
  // The end mark stands outside the link's text: none of its style, and
  // the formatting around the anchor when known.
  if (AOutside)
    SetPositionFormatting(*AOutside);
  FPosition->SetCharacterStyleIndex(AOutside ? AOutside->CharacterStyle : 0);
  TdxImportFieldHelper(static_cast<TdxPieceTable*>(FPosition->PieceTable()))
      .ProcessFieldEnd(*FProcessHyperlink, *FPosition);
  FProcessHyperlink.reset();
}

void TdxHtmlImporter::ChangeFollowingText(
    const std::function<void(TdxHtmlFormattingState&)>& AChange) {
  AChange(FRootState);
  for (TdxOpenHtmlTag& entry : FTagsStack)
    AChange(entry.State);
}

void TdxHtmlImporter::ProcessContent(const String& AText) {
  if (!FAfterHead && AText.find_first_not_of(u" \t\n\r\f") != String::npos)
    EndHead();
  const TdxHtmlFormattingState& state = Current();
  if (state.Hidden)
    return;
  // The no-break space Office paragraphs hold to keep an empty paragraph's
  // height: the paragraph is there, without text.
  if (state.OfficeParagraph && AText == u"&nbsp;") {
    if (FIsEmptyParagraph || FPendingParagraphs > 0)
      PrepareContent();
    // Its formatting is the empty paragraph's mark's.
    FMarkState = state;
    return;
  }
  // An unterminated comment swallows the rest of the text.
  const size_t comment = AText.find(u"<!--");
  String text = DecodeStringContent(StringView(AText).substr(0, comment));
  text.erase(std::remove(text.begin(), text.end(), Char(0xAD)), text.end());
  if (state.Preformatted) {
    TdxHtmlDocumentImporterOptions* options = HtmlOptions();
    if (options && options->ReplaceSpaceWithNonBreakingSpaceInsidePre())
      std::replace(text.begin(), text.end(), u' ', Char(0xA0));
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u'\n')
        continue;
      String line = text.substr(start, i - start);
      line.erase(std::remove(line.begin(), line.end(), u'\r'), line.end());
      if (!line.empty())
        AppendText(line);
      if (i < text.size())
        ParagraphBreak(true);
      start = i + 1;
    }
    return;
  }
  if (state.SpaceRun != TdxHtmlFormattingState::TSpaceRun::None && !FTagsStack.empty() &&
      FTagsStack.back().Tag->Name() == Id::Span) {
    // The spaces of the run as written: "yes" makes no-break ones plain,
    // any other value makes plain ones no-break.
    if (state.SpaceRun == TdxHtmlFormattingState::TSpaceRun::Yes)
      std::replace(text.begin(), text.end(), Char(0xA0), u' ');
    else
      std::replace(text.begin(), text.end(), u' ', Char(0xA0));
    if (!text.empty())
      AppendText(text);
    return;
  }
  String collapsed = CollapseHtmlWhiteSpace(text);
  // No space starts a paragraph or follows one.
  if (!collapsed.empty() && collapsed[0] == u' ' &&
      (!FCanInsertSpace || FIsEmptyParagraph || FPendingParagraphs > 0))
    collapsed.erase(0, 1);
  if (collapsed.empty())
    return;
  if (FTagsStack.empty())
    AppendText(collapsed);
  else
    FTagsStack.back().Tag->AppendTextContent(collapsed);
}

void TdxHtmlImporter::AppendText(const String& AText) {
  PrepareContent();
  static_cast<TdxPieceTable*>(FPosition->PieceTable())->InsertTextCore(*FPosition, AText, false);
  FCanInsertSpace = AText.back() != u' ' && AText.back() != u'\v';
}

void TdxHtmlImporter::PrepareContent() {
  FEmptyListItem = false;
  FlushParagraphBreaks();
  if (FIsEmptyParagraph) {
    TakeParagraphState();
    FIsEmptyParagraph = false;
  }
  SetPositionFormatting(Current());
  StartPendingHyperlink();
}

void TdxHtmlImporter::SetPositionFormatting(const TdxHtmlFormattingState& AState) {
  const TdxHtmlFormattingState& state = AState;
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxCharacterFormattingBase* formatting = FPosition->CharacterFormatting();
  model->ResetCharacterFormatting(formatting);
  formatting->SetFontName(state.FontName.empty() ? String(u"Times New Roman") : state.FontName);
  formatting->SetDoubleFontSize(state.DoubleFontSize);
  if (state.Bold)
    formatting->SetFontBold(true);
  if (state.Italic)
    formatting->SetFontItalic(true);
  if (state.Underline) {
    formatting->SetFontUnderlineType(state.UnderlineType);
    if (state.UnderlineWordsOnly)
      formatting->SetUnderlineWordsOnly(true);
  } else if (state.NoUnderline && state.CharacterStyle != 0) {
    formatting->SetFontUnderlineType(TdxRichEditUnderlineType::None);
  }
  if (state.Strikeout)
    formatting->SetFontStrikeoutType(state.DoubleStrikeout ? TdxRichEditStrikeoutType::Double
                                                           : TdxRichEditStrikeoutType::Single);
  if (state.AllCaps)
    formatting->SetAllCaps(true);
  if (state.Script != 0)
    formatting->SetScript(state.Script == 1 ? TdxCharacterFormattingScript::Superscript
                                            : TdxCharacterFormattingScript::Subscript);
  if (state.ForeColor != 0)
    formatting->SetForeColor(state.ForeColor);
  if (state.BackColor != 0)
    formatting->SetBackColor(state.BackColor);
  if (state.HiddenText)
    formatting->SetHidden(true);
  FPosition->SetCharacterStyleIndex(state.CharacterStyle);
}

void TdxHtmlImporter::TakeParagraphState() {
  FParagraphState = Current();
  if (!FListItemParagraph)
    FParagraphState.NumberingListIndex = -1;
  FListItemParagraph = false;
  FMarkState = MarkState();
  // A break stands before an element's first paragraph only.
  if (FParagraphState.PageBreakBefore) {
    FRootState.PageBreakBefore = false;
    for (TdxOpenHtmlTag& entry : FTagsStack)
      entry.State.PageBreakBefore = false;
  }
}

TdxHtmlFormattingState TdxHtmlImporter::MarkState() const {
  const TdxHtmlFormattingState* block = &FRootState;
  for (auto entry = FTagsStack.rbegin(); entry != FTagsStack.rend(); ++entry)
    if (entry->Tag->IsBlock() || entry->Tag->Name() == Id::Body) {
      block = &entry->State;
      break;
    }
  // A block inside a link: the link's look belongs to its text, as its end
  // mark's does not; a writer puts the block outside the link, where the
  // mark read back plain.
  TdxHtmlFormattingState result = *block;
  result.CharacterStyle = 0;
  return result;
}

TdxOfficeImageReference* TdxHtmlImporter::CreateUriBasedRichEditImage(const String& AUri,
                                                                      int32_t APixelWidth,
                                                                      int32_t APixelHeight) {
  if (AUri.empty())
    return nullptr;
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  std::unique_ptr<TdxOfficeImageReference>& image = FUniqueUriBasedImages[AUri];
  if (!image) {
    // The URI services decide which schemes they read and how much; they
    // wait as long as the options allow. Web addresses load only in the
    // background. A data address is read now, while the reader's data
    // provider is registered.
    TdxHtmlDocumentImporterOptions* options = HtmlOptions();
    const bool data = AsciiLowerCase(StringView(AUri).substr(0, 5)) == u"data:";
    const bool async = !data && options && options->AsyncImageLoading();
    const uint32_t timeout = options ? options->ExternalResourceTimeout() : 0;
    image = std::make_unique<TdxUriOfficeImage>(
        model->ImageCache(), static_cast<IdxServiceProvider*>(model), std::vector<String>{AUri},
        std::max(APixelWidth, 0), std::max(APixelHeight, 0), async, timeout);
  }
  return image.get();
}

void TdxHtmlImporter::AppendInlineImage(const TdxOfficeImageReference* AImage, float AScaleX,
                                        float AScaleY) {
  PrepareContent();
  static_cast<TdxPieceTable*>(FPosition->PieceTable())
      ->AppendImage(*FPosition, AImage, AScaleX, AScaleY, false);
  FCanInsertSpace = true;
}

TdxFloatingObjectAnchorRun* TdxHtmlImporter::AppendFloatingObjectAnchor() {
  PrepareContent();
  TdxFloatingObjectAnchorRun* anchor = static_cast<TdxPieceTable*>(FPosition->PieceTable())
                                           ->InsertFloatingObjectAnchorCore(*FPosition);
  FCanInsertSpace = true;
  return anchor;
}

void TdxHtmlImporter::ParagraphBreak(bool AForce) {
  // Block boundaries meeting collapse into one break; a line end of
  // preformatted text always breaks.
  if (!AForce)
    RemoveLineBreakAtParagraphEnd();
  if (AForce)
    ++FPendingParagraphs;
  else if (!FIsEmptyParagraph && FPendingParagraphs == 0)
    FPendingParagraphs = 1;
}

void TdxHtmlImporter::EnsureDefaultSpacing(int32_t ASpacing) {
  if (FIsEmptyParagraph || FPendingParagraphs > 0)
    return;
  if (FParagraphState.SpacingBefore < 0)
    FParagraphState.SpacingBefore = ASpacing;
  if (FParagraphState.SpacingAfter < 0)
    FParagraphState.SpacingAfter = ASpacing;
}

void TdxHtmlImporter::FlushParagraphBreaks() {
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  for (; FPendingParagraphs > 0; --FPendingParagraphs) {
    if (FIsEmptyParagraph)
      TakeParagraphState();
    const int32_t index = FPosition->ParagraphIndex();
    // The mark takes the paragraph's own formatting; the next content sets
    // its own again.
    SetPositionFormatting(FMarkState);
    pieceTable->InsertParagraphCore(*FPosition);
    ApplyParagraphProperties(index);
    FIsEmptyParagraph = true;
    FEmptyListItem = false;
    FCanInsertSpace = false;
  }
}

void TdxHtmlImporter::ApplyParagraphProperties(int32_t AParagraphIndex) {
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(AParagraphIndex);
  TdxParagraphProperties* properties = paragraph->ParagraphProperties();
  const TdxHtmlFormattingState& state = FParagraphState;
  // The settings of each group below are one change of the paragraph's
  // properties, not one a setting: each change stores its formatting in
  // the document's cache.
  bool inUpdate = false;
  auto change = [&]() {
    if (!inUpdate) {
      properties->BeginUpdate();
      inUpdate = true;
    }
    return properties;
  };
  auto endChange = [&]() {
    if (inUpdate) {
      inUpdate = false;
      properties->EndUpdate();
    }
  };
  try {
    if (state.Alignment >= 0)
      change()->SetAlignment(static_cast<TdxRichEditParagraphAlignment>(state.Alignment));
    if (state.SpacingBefore >= 0)
      change()->SetSpacingBefore(state.SpacingBefore);
    if (state.SpacingAfter >= 0)
      change()->SetSpacingAfter(state.SpacingAfter);
    if (state.OutlineLevel > 0)
      change()->SetOutlineLevel(state.OutlineLevel);
    if (state.ParagraphBackColor != 0)
      change()->SetBackColor(state.ParagraphBackColor);
    if (state.LineSpacingType >= 0) {
      change()->SetLineSpacingType(
          static_cast<TdxRichEditParagraphLineSpacing>(state.LineSpacingType));
      change()->SetLineSpacing(state.LineSpacing);
    }
    if (state.PageBreakBefore)
      change()->SetPageBreakBefore(true);
    if (state.KeepWithNext)
      change()->SetKeepWithNext(true);
    if (state.KeepLinesTogether)
      change()->SetKeepLinesTogether(true);
    endChange();
    if (state.Tabs)
      paragraph->SetOwnTabs(TdxTabFormattingInfo(*state.Tabs));
    if (state.Indent + state.LeftIndent != 0)
      change()->SetLeftIndent(state.Indent + state.LeftIndent);
    if (state.Indent + state.RightIndent != 0)
      change()->SetRightIndent(state.Indent + state.RightIndent);
    endChange();
    if (state.NumberingListIndex >= 0)
      pieceTable->AddNumberingListToParagraph(paragraph, state.NumberingListIndex, state.ListLevel);
    if (state.FirstLineIndent > 0) {
      change()->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
      change()->SetFirstLineIndent(state.FirstLineIndent);
    } else if (state.FirstLineIndent < 0) {
      change()->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
      change()->SetFirstLineIndent(-state.FirstLineIndent);
    }
    endChange();
  } catch (...) {
    endChange();
    throw;
  }
}

void TdxHtmlImporter::ParseCssElementCollection(const String& AStyleText) {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxCssParser parser(model);
  StringTextReader reader(AStyleText);
  TdxCssElementList rules = parser.Parse(reader);
  // A sheet may not take more rules than one sheet can hold.
  const size_t room =
      static_cast<size_t>(ReaderLimits::CssElements) -
      std::min(FStyleTagCollection.size(), static_cast<size_t>(ReaderLimits::CssElements));
  if (rules.size() > room)
    rules.resize(room);
  for (std::unique_ptr<TdxCssElement>& rule : rules)
    FStyleTagCollection.push_back(std::move(rule));
  // Heavier selectors apply later; equal ones in the order of the text. The
  // weights are taken afresh.
  for (std::unique_ptr<TdxCssElement>& rule : FStyleTagCollection)
    rule->Selector()->InvalidateSpecificity();
  std::stable_sort(FStyleTagCollection.begin(), FStyleTagCollection.end(),
                   [](const std::unique_ptr<TdxCssElement>& ALeft,
                      const std::unique_ptr<TdxCssElement>& ARight) {
                     return ALeft->Selector()->Specificity() < ARight->Selector()->Specificity();
                   });
  IndexRules();
}

void TdxHtmlImporter::ParseLinkedStyleSheet(const String& AHref) {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  IntfPtr<IdxUriStreamService> service = model->GetService<IdxUriStreamService>();
  if (!service)
    return;
  const String address = FBaseUri.empty() ? AHref : Uri::Resolve(FBaseUri, AHref);
  std::unique_ptr<Stream> stream = service->GetStyleSheetStream(address, 0);
  if (!stream)
    return;
  std::vector<uint8_t> bytes;
  const int64_t size =
      std::min<int64_t>(stream->Size() - stream->Position(), ReaderLimits::UriStreamBytes);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(std::max<int64_t>(stream->Read(bytes.data(), size), 0)));
  }
  size_t mark = 0;
  const TextEncoding encoding = ChooseEncoding(bytes, true, mark);
  ParseCssElementCollection(DecodeLeniently(encoding, bytes.data() + mark, bytes.size() - mark));
}

void TdxHtmlImporter::IndexRules() {
  FRuleIndex = {};
  for (size_t i = 0; i < FStyleTagCollection.size(); ++i) {
    const TdxSelectorElementList& parts = FStyleTagCollection[i]->Selector()->Elements();
    if (parts.empty())
      continue;
    const TdxSimpleSelector& last = parts.back().SimpleSelector;
    // States such as :hover are never those of a document.
    if (!last.PseudoClasses.empty())
      continue;
    const auto index = static_cast<int32_t>(i);
    if (!last.Id.empty()) {
      FRuleIndex.ById[last.Id].push_back(index);
    } else if (!last.Classes.empty()) {
      FRuleIndex.ByClass[AsciiUpperCase(last.Classes.front())].push_back(index);
    } else if (!last.Name.empty() && last.Name != u"*") {
      const Id name = FParser.GetTagNameID(last.Name);
      // Tags the reader does not know are never opened.
      if (name != Id::Unknown && name != Id::Namespace)
        FRuleIndex.ByName[static_cast<uint8_t>(name)].push_back(index);
    } else {
      FRuleIndex.Others.push_back(index);
    }
  }
}

namespace {

bool AttributeConditionHolds(const TdxSelectorAttribute& ACondition, const TdxTagBase& ATag) {
  const TdxAttribute* attribute = ATag.FindAttribute(ACondition.AttributeName);
  if (!attribute)
    return false;
  const String& connector = ACondition.AttributeConnector;
  const StringView value = attribute->Value;
  const StringView wanted = ACondition.AttributeValue;
  if (connector.empty())
    return true;
  if (connector == u"=")
    return value == wanted;
  // A prefix reads in any letter case ([lang^=EN] holds for en-us); the
  // other operators compare exactly.
  if (connector == u"^=")
    return !wanted.empty() && value.size() >= wanted.size() &&
           SameText(value.substr(0, wanted.size()), wanted);
  if (connector == u"$=")
    return !wanted.empty() && value.size() >= wanted.size() &&
           value.substr(value.size() - wanted.size()) == wanted;
  if (connector == u"*=")
    return !wanted.empty() && value.find(wanted) != StringView::npos;
  if (connector == u"|=")
    return value == wanted ||
           (value.size() > wanted.size() && SameText(value.substr(0, wanted.size()), wanted) &&
            value[wanted.size()] == u'-');
  if (connector == u"~=") {
    size_t start = 0;
    for (size_t i = 0; i <= value.size(); ++i)
      if (i == value.size() || value[i] == u' ') {
        if (value.substr(start, i - start) == wanted)
          return true;
        start = i + 1;
      }
  }
  return false;
}

} // namespace

bool TdxHtmlImporter::SimpleSelectorMatches(const TdxSimpleSelector& ASelector,
                                            const TdxTagBase& AElement,
                                            const TdxTagBase& AOpened) const {
  // States such as :hover are never those of a document.
  if (!ASelector.PseudoClasses.empty())
    return false;
  if (!ASelector.Name.empty() && ASelector.Name != u"*" &&
      FParser.GetTagNameID(ASelector.Name) != AElement.Name())
    return false;
  if (!ASelector.Id.empty() && ASelector.Id != AElement.Id())
    return false;
  for (const String& className : ASelector.Classes)
    if (!AElement.HasClass(AsciiUpperCase(className)))
      return false;
  for (const TdxSelectorAttribute& condition : ASelector.SelectorAttributes)
    if (!AttributeConditionHolds(condition, AOpened))
      return false;
  return true;
}

bool TdxHtmlImporter::SelectorMatches(const TdxSelector& ASelector,
                                      const TdxTagBase& AElement) const {
  const TdxSelectorElementList& parts = ASelector.Elements();
  if (parts.empty())
    return false;
  size_t part = parts.size() - 1;
  if (!SimpleSelectorMatches(parts[part].SimpleSelector, AElement, AElement))
    return false;
  // The open tags, innermost first, stand for the ancestors.
  size_t ancestor = FTagsStack.size();
  while (part > 0) {
    const TdxCombinator combinator = parts[part].Combinator;
    --part;
    if (combinator == TdxCombinator::PlusSign)
      // Siblings are not kept: the element after a plus stands alone.
      return true;
    bool found = false;
    while (ancestor > 0) {
      --ancestor;
      const TdxTagBase& candidate = *FTagsStack[ancestor].Tag;
      if (SimpleSelectorMatches(parts[part].SimpleSelector, candidate, AElement)) {
        found = true;
        break;
      }
      if (combinator == TdxCombinator::RightAngle)
        return false;
    }
    if (!found)
      return false;
  }
  return true;
}

void TdxHtmlImporter::ApplyCss(TdxTagBase& AElement, TdxHtmlFormattingState& AState) {
  std::vector<TdxCssProperties*> matched;
  if (!FStyleTagCollection.empty()) {
    std::vector<int32_t> candidates = FRuleIndex.Others;
    const auto add = [&](const std::vector<int32_t>& ARules) {
      candidates.insert(candidates.end(), ARules.begin(), ARules.end());
    };
    if (const auto byName = FRuleIndex.ByName.find(static_cast<uint8_t>(AElement.Name()));
        byName != FRuleIndex.ByName.end())
      add(byName->second);
    if (!AElement.Id().empty())
      if (const auto byId = FRuleIndex.ById.find(AElement.Id()); byId != FRuleIndex.ById.end())
        add(byId->second);
    if (!FRuleIndex.ByClass.empty()) {
      // A class named again adds its rules once.
      std::unordered_set<const std::vector<int32_t>*> added;
      for (const String& className : AElement.ClassNames())
        if (const auto byClass = FRuleIndex.ByClass.find(className);
            byClass != FRuleIndex.ByClass.end() && added.insert(&byClass->second).second)
          add(byClass->second);
    }
    // In the collection's order: the order of weight.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const int32_t rule : candidates)
      if (SelectorMatches(*FStyleTagCollection[static_cast<size_t>(rule)]->Selector(), AElement))
        matched.push_back(&FStyleTagCollection[static_cast<size_t>(rule)]->Properties());
  }
  std::optional<TdxCssParser> styleParser;
  if (const TdxAttribute* style = AElement.FindAttribute(u"STYLE")) {
    styleParser.emplace(static_cast<TdxDocumentModel*>(DocumentModel()));
    styleParser->ParseAttribute(style->Value);
    matched.push_back(&styleParser->CssProperties());
  }
  // Relative font sizes are of the surrounding text: the element is not on
  // the stack yet.
  const int32_t parentDoubleFontSize = Current().DoubleFontSize;
  const auto applyAll = [&] {
    for (TdxCssProperties* properties : matched)
      AElement.ApplyCssRecords(*properties,
                               ApplyCssProperties(*properties, AState, AElement.BackgroundTarget(),
                                                  parentDoubleFontSize));
  };
  applyAll();
  // A length in em of one rule is of the element's own size, which a later
  // rule may set: with the size known, every rule goes over again.
  if (AState.DoubleFontSize != parentDoubleFontSize)
    applyAll();
  // Kept spaces are the span's own, by its own style attribute.
  AState.SpaceRun = TdxHtmlFormattingState::TSpaceRun::None;
  if (styleParser && AElement.Name() == Id::Span &&
      styleParser->CssProperties().HasRawProperties()) {
    const auto& raw = styleParser->CssProperties().RawProperties();
    const auto spaceRun = raw.find(u"mso-spacerun");
    if (spaceRun != raw.end())
      AState.SpaceRun = AsciiLowerCase(spaceRun->second) == u"yes"
                            ? TdxHtmlFormattingState::TSpaceRun::Yes
                            : TdxHtmlFormattingState::TSpaceRun::Other;
  }
}

TdxHtmlRelativeSize TdxHtmlImporter::ApplyCssProperties(TdxCssProperties& AProperties,
                                                        TdxHtmlFormattingState& AState,
                                                        TdxTagBase::TBackgroundTarget ABackground,
                                                        int32_t AParentDoubleFontSize) {
  using CO = TdxRichEditUsedCharacterFormattingOption;
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  // Lengths in em and ex are of the text's size before this rule; a
  // percentage of a margin or an indent is of the page's width.
  const float fontPoints = static_cast<float>(AState.DoubleFontSize) / 2.0f;
  const auto resolveLength = [&](const String& AUnit, int64_t AValue) -> int32_t {
    double value = 0;
    if (AUnit == u"%") {
      const TdxSection* section = model->Sections()->Last();
      const int64_t pageWidth = section ? section->Page()->Width() : 0;
      value = std::nearbyint(static_cast<double>(AValue) * static_cast<double>(pageWidth) / 100.0);
    } else {
      value = std::nearbyint(static_cast<double>(
          units->PointsToModelUnitsF(fontPoints * static_cast<float>(AValue) / 100.0f)));
    }
    return static_cast<int32_t>(std::clamp<double>(value, -(1 << 24), 1 << 24));
  };
  const TdxRelativeProperties& relative = *AProperties.RelativeProperties();
  // A width or height in em, ex or rem is of the text's size in whole
  // points; each on its own unit, so that an absolute one beside it stays.
  const auto relativeSize = [&](const String& AUnit, float AValue) {
    return TdxTagBase::GetRelativeWidth(units, AUnit, AValue, AState.DoubleFontSize / 2,
                                        FRootDoubleFontSize);
  };
  const TdxHtmlWidthUnit relativeWidth =
      relativeSize(relative.FUnitRelativeWidth, relative.FRelativeWidth);
  const TdxHtmlWidthUnit relativeHeight =
      relativeSize(relative.FUnitRelativeHeight, relative.FRelativeHeight);
  const TdxCharacterFormattingBase* character = AProperties.CssCharacterProperties();
  const auto& used = character->Options();
  if (used.GetValue(CO::UseFontBold))
    AState.Bold = character->FontBold();
  if (used.GetValue(CO::UseFontItalic))
    AState.Italic = character->FontItalic();
  if (used.GetValue(CO::UseFontUnderlineType)) {
    AState.Underline = character->FontUnderlineType() != TdxRichEditUnderlineType::None;
    AState.NoUnderline = !AState.Underline;
    if (AState.Underline)
      AState.UnderlineType = character->FontUnderlineType();
  }
  if (used.GetValue(CO::UseHidden))
    AState.HiddenText = character->Hidden();
  if (used.GetValue(CO::UseUnderlineWordsOnly))
    AState.UnderlineWordsOnly = character->UnderlineWordsOnly();
  if (used.GetValue(CO::UseFontStrikeoutType)) {
    AState.Strikeout = character->FontStrikeoutType() != TdxRichEditStrikeoutType::None;
    AState.DoubleStrikeout = character->FontStrikeoutType() == TdxRichEditStrikeoutType::Double;
  }
  if (used.GetValue(CO::UseFontName))
    AState.FontName = character->FontName();
  if (used.GetValue(CO::UseDoubleFontSize)) {
    const String& unit = relative.FUnitRelativeFontSize;
    if (TdxRelativeProperties::IsRelative(unit)) {
      // A percentage of the surrounding text's size (not of a size an
      // earlier rule gave the element), or of the root's.
      const int64_t reference = unit == u"rem" ? FRootDoubleFontSize : AParentDoubleFontSize;
      const double size = std::nearbyint(static_cast<double>(reference) *
                                         static_cast<double>(character->DoubleFontSize()) / 200.0);
      AState.DoubleFontSize = static_cast<int32_t>(
          std::clamp<double>(size, 1, TdxCharacterFormattingInfo::MaxDoubleFontSize));
    } else {
      AState.DoubleFontSize = character->DoubleFontSize();
    }
    AState.FontSizeUsed = true;
  }
  if (used.GetValue(CO::UseForeColor))
    AState.ForeColor = character->ForeColor();
  if (used.GetValue(CO::UseAllCaps))
    AState.AllCaps = character->AllCaps();
  // A background colour goes to the text of an inline tag and to the
  // paragraphs of a block; a transparent one takes the colour away.
  if (used.GetValue(CO::UseBackColor)) {
    // The alpha byte is the colour's top byte.
    const TdxAlphaColor color = (character->BackColor() >> 24) == 0 ? 0 : character->BackColor();
    if (ABackground == TdxTagBase::TBackgroundTarget::Text)
      AState.BackColor = color;
    else if (ABackground == TdxTagBase::TBackgroundTarget::Paragraph)
      AState.ParagraphBackColor = color;
  }
  if (used.GetValue(CO::UseScript))
    AState.Script = character->Script() == TdxCharacterFormattingScript::Superscript ? 1
                    : character->Script() == TdxCharacterFormattingScript::Subscript ? 2
                                                                                     : 0;
  TdxHtmlListLevelProperties& list = AProperties.ListLevelProperties();
  if (list.UseFormat() || list.UseStart() || list.UseBulletFontName())
    AState.ListProperties = *list.MergeWith(AState.ListProperties);
  TdxHtmlImageProperties& image = AProperties.ImageProperties();
  if (image.UseWidth())
    AState.ImageWidth = image.Width();
  if (image.UseHeight())
    AState.ImageHeight = image.Height();
  if (relativeWidth.Type != TdxWidthUnitType::Nil)
    AState.ImageWidth = relativeWidth;
  if (relativeHeight.Type != TdxWidthUnitType::Nil)
    AState.ImageHeight = relativeHeight;
  if (image.UseCssFloat())
    AState.CssFloat = image.CssFloat();
  else if (AProperties.CssFloat() != TdxHtmlCssFloat::NotSet)
    AState.CssFloat = AProperties.CssFloat();
  using PO = TdxRichEditUsedParagraphFormattingOption;
  const TdxParagraphFormattingBase* paragraph = AProperties.CssParagraphProperties();
  const auto& usedParagraph = paragraph->Options();
  if (usedParagraph.GetValue(PO::UseAlignment))
    AState.Alignment = static_cast<int8_t>(paragraph->Alignment());
  // A line height in em or ex is of the text's size; one not above that
  // size changes no line and is left to the text's.
  const bool relativeLineSpacing =
      TdxRelativeProperties::IsRelative(relative.FUnitRelativeLineSpacing);
  const float relativeLineSpacingPoints =
      relativeLineSpacing ? fontPoints * paragraph->LineSpacing() / 100.0f : 0;
  if (usedParagraph.GetValue(PO::UseLineSpacing) &&
      (!relativeLineSpacing || relative.FUnitRelativeLineSpacing == u"%" ||
       relativeLineSpacingPoints > fontPoints)) {
    TdxRichEditParagraphLineSpacing type = paragraph->LineSpacingType();
    // The height a writer gave as exact.
    if (type == TdxRichEditParagraphLineSpacing::AtLeast && AProperties.HasRawProperties()) {
      const auto rule = AProperties.RawProperties().find(u"mso-line-height-rule");
      if (rule != AProperties.RawProperties().end() &&
          AsciiLowerCase(StringView(rule->second)) == u"exactly")
        type = TdxRichEditParagraphLineSpacing::Exactly;
    }
    AState.LineSpacingType = static_cast<int8_t>(type);
    AState.LineSpacing = paragraph->LineSpacing();
    if (relativeLineSpacing) {
      if (relative.FUnitRelativeLineSpacing == u"%") {
        AState.LineSpacingType = static_cast<int8_t>(TdxRichEditParagraphLineSpacing::Multiple);
        AState.LineSpacing = paragraph->LineSpacing() / 100.0f;
      } else {
        // Whole model units, as a save writes them.
        AState.LineSpacing = std::nearbyint(units->PointsToModelUnitsF(relativeLineSpacingPoints));
      }
    }
  }
  if (usedParagraph.GetValue(PO::UsePageBreakBefore))
    AState.PageBreakBefore = paragraph->PageBreakBefore();
  if (usedParagraph.GetValue(PO::UseKeepWithNext))
    AState.KeepWithNext = paragraph->KeepWithNext();
  if (usedParagraph.GetValue(PO::UseKeepLinesTogether))
    AState.KeepLinesTogether = paragraph->KeepLinesTogether();
  if (!AProperties.Tabs().empty())
    AState.Tabs = std::make_shared<const std::vector<TdxTabInfo>>(AProperties.Tabs());
  // A relative length holds its number, not model units, until resolved.
  const auto length = [&](const String& AUnit, int32_t AValue) {
    return TdxRelativeProperties::IsRelative(AUnit) ? resolveLength(AUnit, AValue) : AValue;
  };
  if (usedParagraph.GetValue(PO::UseSpacingBefore))
    AState.SpacingBefore =
        std::max(length(relative.FUnitRelativeSpacingBefore, paragraph->SpacingBefore()), 0);
  if (usedParagraph.GetValue(PO::UseSpacingAfter))
    AState.SpacingAfter =
        std::max(length(relative.FUnitRelativeSpacingAfter, paragraph->SpacingAfter()), 0);
  if (usedParagraph.GetValue(PO::UseLeftIndent))
    AState.LeftIndent = length(relative.FUnitRelativeLeftIndent, paragraph->LeftIndent());
  if (usedParagraph.GetValue(PO::UseRightIndent))
    AState.RightIndent = length(relative.FUnitRelativeRightIndent, paragraph->RightIndent());
  if (usedParagraph.GetValue(PO::UseFirstLineIndent)) {
    int64_t indent = length(relative.FUnitRelativeFirstLineIndent, paragraph->FirstLineIndent());
    indent = std::min<int64_t>(indent, 1 << 24);
    AState.FirstLineIndent = static_cast<int32_t>(
        paragraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging ? -indent
                                                                                         : indent);
  }
  return {relativeWidth, relativeHeight};
}

} // namespace zendrel
