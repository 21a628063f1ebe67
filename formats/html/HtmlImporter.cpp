#include "formats/html/HtmlImporter.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportInfos.h"
#include "formats/css/CssProperties.h"
#include "formats/css/CssSelector.h"
#include "formats/html/HtmlCorrector.h"
#include "formats/html/HtmlCssParser.h"
#include "formats/html/HtmlNames.h"
#include "platform/Exceptions.h"
#include "platform/ScopeClose.h"
#include "platform/Stream.h"
#include "platform/TextReader.h"

namespace zendrel {

using Id = TdxHtmlTagNameID;

namespace {

// The named references: the Latin-1 set from U+00A0 on, in order, then the
// special characters.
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
    {u"quot", 0x22},     {u"amp", 0x26},      {u"lt", 0x3C},       {u"gt", 0x3E},
    {u"apos", 0x27},     {u"OElig", 0x152},   {u"oelig", 0x153},   {u"Scaron", 0x160},
    {u"scaron", 0x161},  {u"Yuml", 0x178},    {u"circ", 0x2C6},    {u"tilde", 0x2DC},
    {u"ensp", 0x2002},   {u"emsp", 0x2003},   {u"thinsp", 0x2009}, {u"zwnj", 0x200C},
    {u"zwj", 0x200D},    {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"lsquo", 0x2018},
    {u"rsquo", 0x2019},  {u"ldquo", 0x201C},  {u"rdquo", 0x201D},  {u"bdquo", 0x201E},
    {u"dagger", 0x2020}, {u"Dagger", 0x2021}, {u"permil", 0x2030}, {u"lsaquo", 0x2039},
    {u"rsaquo", 0x203A}, {u"euro", 0x20AC},   {u"bull", 0x2022},   {u"hellip", 0x2026},
    {u"prime", 0x2032},  {u"Prime", 0x2033},  {u"trade", 0x2122},  {u"larr", 0x2190},
    {u"uarr", 0x2191},   {u"rarr", 0x2192},   {u"darr", 0x2193},   {u"harr", 0x2194},
    {u"minus", 0x2212},  {u"infin", 0x221E},  {u"ne", 0x2260},     {u"le", 0x2264},
    {u"ge", 0x2265}};

bool IsNameChar(Char ACh) {
  return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z') ||
         (ACh >= u'0' && ACh <= u'9');
}

// A numeric reference's value as UTF-16.
void AppendCodePoint(String& AResult, uint32_t AValue) {
  if (AValue < 256) {
    if (AValue >= 0x80 && AValue < 0xA0) {
      const uint8_t byte = static_cast<uint8_t>(AValue);
      AResult += TextEncoding::GetEncoding(CodePageWindows1252).GetString(&byte, 1);
      return;
    }
    AResult += AValue == 0 ? Char(0xFFFD) : static_cast<Char>(AValue);
  } else if ((AValue >= 0xD800 && AValue <= 0xDFFF) || AValue > 0x10FFFF) {
    AResult += Char(0xFFFD);
  } else if (AValue > 0xFFFF) {
    AValue -= 0x10000;
    AResult += static_cast<Char>(0xD800 + (AValue >> 10));
    AResult += static_cast<Char>(0xDC00 + (AValue & 0x3FF));
  } else {
    AResult += static_cast<Char>(AValue);
  }
}

int32_t ClampHtmlFontSize(int32_t AValue) {
  return std::clamp(AValue, 1, 7);
}

const TdxAttribute* FindAttribute(const TdxTag& ATag, StringView AName) {
  for (const TdxAttribute& attribute : ATag.Attributes())
    if (attribute.Name == AName)
      return &attribute;
  return nullptr;
}

String Trimmed(StringView AText) {
  size_t begin = 0;
  size_t end = AText.size();
  while (begin < end && (AText[begin] == u' ' || AText[begin] == u'\t'))
    ++begin;
  while (end > begin && (AText[end - 1] == u' ' || AText[end - 1] == u'\t'))
    --end;
  return String(AText.substr(begin, end - begin));
}

// The charset a meta element of the first bytes names, or empty.
std::string FindMetaCharset(const std::vector<uint8_t>& ABytes) {
  const size_t length =
      std::min<size_t>(ABytes.size(), TdxHtmlParser::EncodingDetectionBufferLength);
  std::string head(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(length));
  std::transform(head.begin(), head.end(), head.begin(),
                 [](char ACh) { return ACh >= 'A' && ACh <= 'Z' ? char(ACh - 'A' + 'a') : ACh; });
  for (size_t meta = head.find("<meta"); meta != std::string::npos;
       meta = head.find("<meta", meta + 5)) {
    const size_t end = head.find('>', meta);
    const size_t charset = head.find("charset", meta);
    if (charset == std::string::npos || (end != std::string::npos && charset > end))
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
      name += head[i++];
    if (!name.empty())
      return name;
  }
  return {};
}

} // namespace

TdxHtmlImporter::TdxHtmlImporter(TdxCustomDocumentModel* ADocumentModel,
                                 IdxImporterOptions* AOptions)
    : TdxDocumentModelImporter(ADocumentModel, AOptions) {}

TdxHtmlImporter::~TdxHtmlImporter() = default;

TdxHtmlDocumentImporterOptions* TdxHtmlImporter::HtmlOptions() const {
  return dynamic_cast<TdxHtmlDocumentImporterOptions*>(Options());
}

void TdxHtmlImporter::ThrowInvalidFile() {
  RaiseInvalidOperation(u"Invalid HTML file");
}

Char TdxHtmlImporter::GetSpecialSymbol(StringView AName) {
  for (size_t i = 0; i < Latin1Names.size(); ++i)
    if (AName == Latin1Names[i])
      return static_cast<Char>(0xA0 + i);
  for (const TNamedSymbol& symbol : SpecialNames)
    if (AName == symbol.Name)
      return symbol.Symbol;
  return 0;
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

String TdxHtmlImporter::DecodeStringContent(StringView AText) {
  String result;
  result.reserve(AText.size());
  size_t i = 0;
  while (i < AText.size()) {
    const Char ch = AText[i];
    if (ch != u'&') {
      result += ch;
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (j < AText.size() && AText[j] == u'#') {
      ++j;
      const bool hex = j < AText.size() && (AText[j] == u'x' || AText[j] == u'X');
      if (hex)
        ++j;
      uint32_t value = 0;
      const size_t digitsStart = j;
      for (; j < AText.size(); ++j) {
        const Char d = AText[j];
        uint32_t digit;
        if (d >= u'0' && d <= u'9')
          digit = d - u'0';
        else if (hex && d >= u'a' && d <= u'f')
          digit = d - u'a' + 10;
        else if (hex && d >= u'A' && d <= u'F')
          digit = d - u'A' + 10;
        else
          break;
        // Past U+10FFFF is as bad as any larger value: stop growing.
        value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
      }
      if (j == digitsStart) {
        result += AText.substr(i, j - i);
        i = j;
        continue;
      }
      AppendCodePoint(result, value);
      i = j < AText.size() && AText[j] == u';' ? j + 1 : j;
      continue;
    }
    while (j < AText.size() && IsNameChar(AText[j]))
      ++j;
    const StringView name = AText.substr(i + 1, j - i - 1);
    const bool semicolon = j < AText.size() && AText[j] == u';';
    if (name.empty()) {
      // A lone ampersand goes.
      i = j;
      continue;
    }
    const Char symbol = GetSpecialSymbol(name);
    if (semicolon) {
      if (symbol != 0)
        result += symbol;
      else
        result += name;
      i = j + 1;
    } else if (symbol != 0 && j < AText.size()) {
      result += symbol;
      i = j;
    } else {
      result += AText.substr(i, j - i);
      i = j;
    }
  }
  return result;
}

TextEncoding TdxHtmlImporter::ChooseEncoding(const std::vector<uint8_t>& ABytes,
                                             bool AIgnoreMetaCharset, size_t& AMarkLength) {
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
  if (TextEncoding::IsValidUTF8(ABytes.data(), ABytes.size()))
    return TextEncoding::UTF8();
  const TextEncoding detected = TextEncoding::DetectFromContent(
      ABytes.data(), std::min<size_t>(ABytes.size(), TdxHtmlParser::EncodingDetectionBufferLength));
  return detected.IsEmpty() ? TextEncoding::UTF8() : detected;
}

void TdxHtmlImporter::SetDefaultDocumentProperties() {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  model->DefaultCharacterProperties()->SetFontName(u"Times New Roman");
  model->DefaultCharacterProperties()->SetDoubleFontSize(24);
  model->DefaultParagraphProperties()->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  model->DefaultParagraphProperties()->SetSpacingBefore(0);
  model->DefaultParagraphProperties()->SetSpacingAfter(0);
}

void TdxHtmlImporter::ImportCore(Stream& AStream) {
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
  std::vector<uint8_t> bytes;
  const int64_t remaining = AStream.Size() - AStream.Position();
  if (remaining > 0) {
    bytes.resize(static_cast<size_t>(remaining));
    bytes.resize(static_cast<size_t>(AStream.Read(bytes.data(), remaining)));
  }
  TdxHtmlDocumentImporterOptions* options = HtmlOptions();
  size_t mark = 0;
  TextEncoding encoding = ChooseEncoding(bytes, options && options->IgnoreMetaCharset(), mark);
  String text;
  try {
    text = encoding.GetString(bytes.data() + mark, bytes.size() - mark);
  } catch (const Exception&) {
    // Bytes the chosen encoding rejects: read them one to one in the
    // Western code page rather than lose the text.
    text = TextEncoding::GetEncoding(CodePageWindows1252)
               .GetString(bytes.data() + mark, bytes.size() - mark);
  }
  bytes.clear();
  bytes.shrink_to_fit();
  TdxHtmlElementList elements;
  {
    // The decoded text goes once it is split.
    StringTextReader reader(std::move(text));
    elements = ParseHtmlElements(reader);
  }
  bool htmlTagPresent = false;
  {
    TdxHtmlCorrector corrector;
    elements = corrector.GetCorrectedHtmlElements(elements, htmlTagPresent);
  }
  FPosition = std::make_unique<TdxImportInputPosition>(model->MainPieceTable());
  ProcessHtmlElements(elements);
  // What a document's end leaves open closes with it; up to two trailing
  // empty paragraphs go.
  FPendingParagraphs = std::max(FPendingParagraphs - 2, 0);
  FlushParagraphBreaks();
  if (!FIsEmptyParagraph)
    ApplyParagraphProperties(FPosition->ParagraphIndex());
}

TdxHtmlElementList TdxHtmlImporter::ParseHtmlElements(TextReader& AReader) {
  TdxHtmlElementList elements;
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
    elements.emplace_back(element);
  }
  return elements;
}

void TdxHtmlImporter::ProcessHtmlElements(TdxHtmlElementList& AElements) {
  for (TdxHtmlElementRef& element : AElements) {
    switch (element->ElementType()) {
    case TdxHtmlElementType::Content:
      // Preformatted text keeps its spaces and line ends: the source text.
      ProcessContent(Current().Preformatted || Current().SpaceRun
                         ? element->RawText()
                         : static_cast<const TdxContent&>(*element).ContentText());
      break;
    case TdxHtmlElementType::Comment:
      break;
    default:
      ProcessTag(static_cast<const TdxTag&>(*element));
    }
    element.Reset();
  }
}

const TdxHtmlFormattingState& TdxHtmlImporter::Current() const {
  return FTagsStack.empty() ? FRootState : FTagsStack.back().State;
}

namespace {

bool IsBlockTag(Id AId) {
  switch (AId) {
  case Id::Paragraph:
  case Id::Heading1:
  case Id::Heading2:
  case Id::Heading3:
  case Id::Heading4:
  case Id::Heading5:
  case Id::Heading6:
  case Id::Div:
  case Id::Center:
  case Id::Preformatted:
  case Id::Blockquote:
  case Id::Address:
  case Id::Xmp:
  case Id::Dl:
  case Id::Dt:
  case Id::Dd:
  case Id::LI:
  case Id::NumberingList:
  case Id::BulletList:
  case Id::Table:
  case Id::TR:
  case Id::Caption:
  case Id::Form:
  case Id::Fieldset:
    return true;
  default:
    return false;
  }
}

// The paragraph and heading tags.
bool IsParagraphTag(Id AId) {
  return AId == Id::Paragraph || (AId >= Id::Heading1 && AId <= Id::Heading6);
}

// Tags that hold no content and are never closed.
bool IsVoidTag(Id AId) {
  switch (AId) {
  case Id::LineBreak:
  case Id::Hr:
  case Id::Img:
  case Id::Meta:
  case Id::Link:
  case Id::Base:
  case Id::BaseFont:
  case Id::Input:
  case Id::Area:
  case Id::Param:
  case Id::Wbr:
  case Id::Col:
  case Id::Embed:
  case Id::BgSound:
  case Id::Frame:
    return true;
  default:
    return false;
  }
}

} // namespace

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

void TdxHtmlImporter::AppendLineBreak() {
  TdxHtmlDocumentImporterOptions* options = HtmlOptions();
  if (options && options->LineBreakSubstitute() == TdxLineBreakSubstitute::Paragraph)
    ParagraphBreak(true);
  else if (options && options->LineBreakSubstitute() == TdxLineBreakSubstitute::Space)
    AppendText(u" ");
  else
    AppendText(String(1, u'\v'));
}

void TdxHtmlImporter::ProcessTag(const TdxTag& ATag) {
  for (const TdxAttribute& attribute : ATag.Attributes())
    if (attribute.Name.starts_with(u"XMLNS:") && FHtmlNamespaces.size() < 1000)
      FHtmlNamespaces.insert(attribute.Name.substr(6));
  const Id id = ATag.NameID() == Id::Namespace ? GetNamespaceTagNameID(ATag) : ATag.NameID();
  if (id == Id::Unknown || id == Id::Namespace)
    return;
  if (id != ATag.NameID()) {
    // The tag of a namespace acts as its local name's.
    RefPtr<TdxTag> local(new TdxTag(ATag.ElementType()));
    local->CopyFrom(ATag);
    local->SetNameID(id);
    local->SetRawText(ATag.RawText());
    FNamespaceTags.push_back(local);
    ProcessTag(*local);
    return;
  }
  if (ATag.ElementType() == TdxHtmlElementType::CloseTag) {
    if (id == Id::LineBreak && !Current().Hidden) {
      // A close of a line break breaks the line too.
      AppendLineBreak();
      return;
    }
    CloseProcess(id);
    return;
  }
  if (id == Id::LineBreak) {
    if (!Current().Hidden)
      AppendLineBreak();
    return;
  }
  if (id == Id::Body)
    ApplyBodyProperties(ATag);
  if (IsVoidTag(id) || ATag.ElementType() == TdxHtmlElementType::EmptyTag) {
    // A rule is not drawn: it adds nothing.
    if (IsBlockTag(id))
      ParagraphBreak();
    return;
  }
  OpenProcess(ATag);
}

void TdxHtmlImporter::OpenProcess(const TdxTag& ATag) {
  const Id id = ATag.NameID();
  if (static_cast<int32_t>(FTagsStack.size()) >= MaxOpenTags)
    return;
  // A paragraph closes the paragraph still open.
  if (id == Id::Paragraph)
    for (size_t i = FTagsStack.size(); i-- > 0;)
      if (FTagsStack[i].Id == Id::Paragraph) {
        CloseProcess(Id::Paragraph);
        break;
      }
  TdxHtmlFormattingState state = Current();
  if (!ApplyTagProperties(ATag, state))
    return;
  std::shared_ptr<const TdxMatchedElement> element = DescribeElement(ATag);
  ApplyCss(*element, state);
  if (id == Id::Html || id == Id::Big || id == Id::Code)
    // Relative sizes in rem are of the latest of these.
    FRootDoubleFontSize = state.DoubleFontSize;
  if (id == Id::Body)
    MoveBodyMarginsToPage(state);
  if (IsBlockTag(id))
    ParagraphBreak();
  FTagsStack.push_back({id, std::move(state), std::move(element)});
  if (IsParagraphTag(id) && !FTagsStack.back().Element->Id.empty() && !Current().Hidden)
    AddBookmark(FTagsStack.back().Element->Id);
  if (id == Id::Q && !Current().Hidden)
    AppendText(u"\"");
}

void TdxHtmlImporter::CloseProcess(Id AId) {
  // Bounded by the stack's limit: the search and what it unwinds.
  for (size_t i = FTagsStack.size(); i-- > 0;) {
    if (FTagsStack[i].Id != AId)
      continue;
    if (AId == Id::Q && !Current().Hidden)
      AppendText(u"\"");
    // The tags above the closed one stay open with their own values; their
    // states were copied from the closed one's and keep what it set, as a
    // misnested close does in a browser for most formatting.
    const bool block = IsBlockTag(AId);
    TdxHtmlFormattingState closed = FTagsStack[i].State;
    const TdxHtmlFormattingState& parent = i == 0 ? FRootState : FTagsStack[i - 1].State;
    for (size_t k = i + 1; k < FTagsStack.size(); ++k) {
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
    FTagsStack.erase(FTagsStack.begin() + static_cast<std::ptrdiff_t>(i));
    if (block)
      ParagraphBreak();
    return;
  }
}

void TdxHtmlImporter::AddBookmark(const String& AName) {
  // One bookmark per name: the first element that names it.
  if (!FBookmarkNames.insert(AName).second)
    return;
  FlushParagraphBreaks();
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  pieceTable->CreateBookmarkCore(FPosition->LogPosition(), 0, AName, false);
}

void TdxHtmlImporter::StepFontSize(TdxHtmlFormattingState& AState, int32_t ASteps) {
  ASteps = std::clamp(ASteps, -MaxFontSizeSteps, MaxFontSizeSteps);
  AState.HtmlFontSize = ClampHtmlFontSize(AState.HtmlFontSize + ASteps);
  AState.DoubleFontSize = TdxHtmlFontSize::GetDoubleFontSize(AState.HtmlFontSize);
}

bool TdxHtmlImporter::ApplyTagProperties(const TdxTag& ATag, TdxHtmlFormattingState& AState) {
  const Id id = ATag.NameID();
  const auto alignment = [&](StringView AName) {
    if (const TdxAttribute* align = FindAttribute(ATag, AName)) {
      TdxRichEditParagraphAlignment value;
      if (TdxTagBase::ReadParagraphAlignment(align->Value, value))
        AState.Alignment = static_cast<int8_t>(value);
    }
  };
  switch (id) {
  case Id::Head:
  case Id::Title:
  case Id::NoScript:
  case Id::NoFrames:
  case Id::Noembed:
  case Id::Select:
  case Id::Object:
    AState.Hidden = true;
    break;
  case Id::Bold:
  case Id::Strong:
    AState.Bold = true;
    break;
  case Id::Italic:
  case Id::Emphasized:
  case Id::Cite:
  case Id::Dfn:
  case Id::Var:
  case Id::Address:
    AState.Italic = true;
    break;
  case Id::Underline:
  case Id::Ins:
    AState.Underline = true;
    break;
  case Id::S:
  case Id::Strike:
  case Id::Del:
    AState.Strikeout = true;
    break;
  case Id::SuperScript:
    AState.Script = 1;
    break;
  case Id::SubScript:
    AState.Script = 2;
    break;
  case Id::Code:
  case Id::TT:
  case Id::Kbd:
  case Id::Samp:
    AState.FontName = u"Courier New";
    break;
  case Id::Big:
    // The document's own scale steps, whatever the surrounding size.
    AState.DoubleFontSize = FHtmlFontSize.GetLargerDoubleFontSize();
    break;
  case Id::Small:
    AState.DoubleFontSize = FHtmlFontSize.GetSmallerDoubleFontSize();
    break;
  case Id::Font: {
    if (const TdxAttribute* size = FindAttribute(ATag, u"SIZE")) {
      const String value = Trimmed(size->Value);
      const bool relative = !value.empty() && (value[0] == u'+' || value[0] == u'-');
      int32_t number = 0;
      size_t digits = relative ? 1 : 0;
      const size_t first = digits;
      for (; digits < value.size() && value[digits] >= u'0' && value[digits] <= u'9'; ++digits)
        number = std::min(number * 10 + (value[digits] - u'0'), 1000);
      if (digits > first) {
        if (relative)
          StepFontSize(AState, value[0] == u'-' ? -number : number);
        else {
          AState.HtmlFontSize = ClampHtmlFontSize(number);
          AState.DoubleFontSize = TdxHtmlFontSize::GetDoubleFontSize(AState.HtmlFontSize);
        }
      }
    }
    if (const TdxAttribute* face = FindAttribute(ATag, u"FACE")) {
      StringView rest = face->Value;
      while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        const String piece = Trimmed(rest.substr(0, comma));
        if (!piece.empty()) {
          AState.FontName = piece;
          break;
        }
        rest = comma == StringView::npos ? StringView() : rest.substr(comma + 1);
      }
    }
    if (const TdxAttribute* color = FindAttribute(ATag, u"COLOR")) {
      const TdxAlphaColor value = TdxTagBase::GetColorValue(color->Value);
      if (value != 0)
        AState.ForeColor = value;
    }
    break;
  }
  case Id::Heading1:
  case Id::Heading2:
  case Id::Heading3:
  case Id::Heading4:
  case Id::Heading5:
  case Id::Heading6: {
    const int32_t level = static_cast<int32_t>(id) - static_cast<int32_t>(Id::Heading1) + 1;
    AState.HtmlFontSize = 7 - level;
    AState.DoubleFontSize = TdxHtmlFontSize::GetDoubleFontSize(AState.HtmlFontSize);
    AState.Bold = true;
    AState.OutlineLevel = level;
    alignment(u"ALIGN");
    break;
  }
  case Id::Paragraph: {
    auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
    AState.SpacingBefore = model->UnitConverter()->PointsToModelUnits(12);
    AState.SpacingAfter = AState.SpacingBefore;
    alignment(u"ALIGN");
    break;
  }
  case Id::Div:
    alignment(u"ALIGN");
    break;
  case Id::Center:
    AState.Alignment = static_cast<int8_t>(TdxRichEditParagraphAlignment::Center);
    break;
  case Id::Preformatted:
  case Id::Xmp:
    AState.Preformatted = true;
    AState.FontName = u"Courier New";
    AState.DoubleFontSize = 20;
    break;
  case Id::Blockquote: {
    auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
    AState.Indent += model->UnitConverter()->TwipsToModelUnits(600);
    break;
  }
  default:
    break;
  }
  return true;
}

void TdxHtmlImporter::ApplyBodyProperties(const TdxTag& ATag) {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  if (const TdxAttribute* background = FindAttribute(ATag, u"BGCOLOR")) {
    const TdxAlphaColor color = TdxTagBase::GetColorValue(background->Value);
    if (color != 0)
      model->DocumentSettings()->SetPageBackColor(color);
  }
  if (const TdxAttribute* text = FindAttribute(ATag, u"TEXT")) {
    const TdxAlphaColor color = TdxTagBase::GetColorValue(text->Value);
    if (color != 0)
      FRootState.ForeColor = color;
  }
}

void TdxHtmlImporter::MoveBodyMarginsToPage(TdxHtmlFormattingState& AState) {
  // The body's own margins are the page's web margins, not its paragraphs'
  // indents.
  TdxWebSettings* web = static_cast<TdxDocumentModel*>(DocumentModel())->WebSettings();
  if (!web)
    return;
  if (AState.LeftIndent != Current().LeftIndent) {
    web->SetLeftMargin(AState.LeftIndent);
    AState.LeftIndent = Current().LeftIndent;
  }
  if (AState.RightIndent != Current().RightIndent) {
    web->SetRightMargin(AState.RightIndent);
    AState.RightIndent = Current().RightIndent;
  }
  if (AState.SpacingBefore != Current().SpacingBefore) {
    web->SetTopMargin(std::max(AState.SpacingBefore, 0));
    AState.SpacingBefore = Current().SpacingBefore;
  }
  if (AState.SpacingAfter != Current().SpacingAfter) {
    web->SetBottomMargin(std::max(AState.SpacingAfter, 0));
    AState.SpacingAfter = Current().SpacingAfter;
  }
}

void TdxHtmlImporter::ProcessContent(const String& AText) {
  const TdxHtmlFormattingState& state = Current();
  if (state.Hidden)
    return;
  // An unterminated comment swallows the rest of the text.
  const size_t comment = AText.find(u"<!--");
  String text = DecodeStringContent(StringView(AText).substr(0, comment));
  text.erase(std::remove(text.begin(), text.end(), Char(0xAD)), text.end());
  if (state.Preformatted) {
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
  if (state.SpaceRun) {
    // The spaces of the run, no-break ones too, as plain spaces.
    std::replace(text.begin(), text.end(), Char(0xA0), u' ');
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
  AppendText(collapsed);
}

void TdxHtmlImporter::AppendText(const String& AText) {
  FlushParagraphBreaks();
  if (FIsEmptyParagraph) {
    FParagraphState = Current();
    FIsEmptyParagraph = false;
  }
  const TdxHtmlFormattingState& state = Current();
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxCharacterFormattingBase* formatting = FPosition->CharacterFormatting();
  model->ResetCharacterFormatting(formatting);
  formatting->SetFontName(state.FontName.empty() ? String(u"Times New Roman") : state.FontName);
  formatting->SetDoubleFontSize(state.DoubleFontSize);
  if (state.Bold)
    formatting->SetFontBold(true);
  if (state.Italic)
    formatting->SetFontItalic(true);
  if (state.Underline)
    formatting->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  if (state.Strikeout)
    formatting->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  if (state.Script != 0)
    formatting->SetScript(state.Script == 1 ? TdxCharacterFormattingScript::Superscript
                                            : TdxCharacterFormattingScript::Subscript);
  if (state.ForeColor != 0)
    formatting->SetForeColor(state.ForeColor);
  static_cast<TdxPieceTable*>(FPosition->PieceTable())->InsertTextCore(*FPosition, AText, false);
  FCanInsertSpace = AText.back() != u' ' && AText.back() != u'\v';
}

void TdxHtmlImporter::ParagraphBreak(bool AForce) {
  // Block boundaries meeting collapse into one break; a line end of
  // preformatted text always breaks.
  if (AForce)
    ++FPendingParagraphs;
  else if (!FIsEmptyParagraph && FPendingParagraphs == 0)
    FPendingParagraphs = 1;
}

void TdxHtmlImporter::FlushParagraphBreaks() {
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  for (; FPendingParagraphs > 0; --FPendingParagraphs) {
    if (FIsEmptyParagraph)
      FParagraphState = Current();
    const int32_t index = FPosition->ParagraphIndex();
    pieceTable->InsertParagraphCore(*FPosition);
    ApplyParagraphProperties(index);
    FIsEmptyParagraph = true;
    FCanInsertSpace = false;
  }
}

void TdxHtmlImporter::ApplyParagraphProperties(int32_t AParagraphIndex) {
  auto* pieceTable = static_cast<TdxPieceTable*>(FPosition->PieceTable());
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(AParagraphIndex);
  TdxParagraphProperties* properties = paragraph->ParagraphProperties();
  const TdxHtmlFormattingState& state = FParagraphState;
  if (state.Alignment >= 0)
    properties->SetAlignment(static_cast<TdxRichEditParagraphAlignment>(state.Alignment));
  if (state.SpacingBefore >= 0)
    properties->SetSpacingBefore(state.SpacingBefore);
  if (state.SpacingAfter >= 0)
    properties->SetSpacingAfter(state.SpacingAfter);
  if (state.OutlineLevel > 0)
    properties->SetOutlineLevel(state.OutlineLevel);
  if (state.Indent + state.LeftIndent != 0)
    properties->SetLeftIndent(state.Indent + state.LeftIndent);
  if (state.Indent + state.RightIndent != 0)
    properties->SetRightIndent(state.Indent + state.RightIndent);
  if (state.FirstLineIndent > 0) {
    properties->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
    properties->SetFirstLineIndent(state.FirstLineIndent);
  } else if (state.FirstLineIndent < 0) {
    properties->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
    properties->SetFirstLineIndent(-state.FirstLineIndent);
  }
}

void TdxHtmlImporter::ParseCssElementCollection(const String& AStyleText) {
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  TdxCssParser parser(model);
  StringTextReader reader(AStyleText);
  TdxCssElementList rules = parser.Parse(reader);
  // A sheet may not take more rules than one sheet can hold.
  const size_t room =
      static_cast<size_t>(TdxCustomCssParser::MaxCssElements) -
      std::min(FStyleTagCollection.size(), static_cast<size_t>(TdxCustomCssParser::MaxCssElements));
  if (rules.size() > room)
    rules.resize(room);
  for (std::unique_ptr<TdxCssElement>& rule : rules)
    FStyleTagCollection.push_back(std::move(rule));
  // Heavier selectors apply later; equal ones in the order of the text.
  std::stable_sort(FStyleTagCollection.begin(), FStyleTagCollection.end(),
                   [](const std::unique_ptr<TdxCssElement>& ALeft,
                      const std::unique_ptr<TdxCssElement>& ARight) {
                     return ALeft->Selector()->Specificity() < ARight->Selector()->Specificity();
                   });
  IndexRules();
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

std::shared_ptr<const TdxHtmlImporter::TdxMatchedElement>
TdxHtmlImporter::DescribeElement(const TdxTag& ATag) {
  auto element = std::make_shared<TdxMatchedElement>();
  element->Name = ATag.NameID();
  element->Tag = &ATag;
  element->Keep = TdxHtmlElementRef(const_cast<TdxTag*>(&ATag));
  if (const TdxAttribute* id = FindAttribute(ATag, u"ID"))
    element->Id = AsciiUpperCase(id->Value);
  if (const TdxAttribute* classes = FindAttribute(ATag, u"CLASS")) {
    const String value = AsciiUpperCase(classes->Value);
    size_t start = 0;
    for (size_t i = 0; i <= value.size(); ++i)
      if (i == value.size() || value[i] == u' ' || value[i] == u'\t') {
        if (i > start)
          element->Classes.insert(value.substr(start, i - start));
        start = i + 1;
      }
  }
  return element;
}

namespace {

bool AttributeConditionHolds(const TdxSelectorAttribute& ACondition, const TdxTag& ATag) {
  const TdxAttribute* attribute = FindAttribute(ATag, ACondition.AttributeName);
  if (!attribute)
    return false;
  const String& connector = ACondition.AttributeConnector;
  const StringView value = attribute->Value;
  const StringView wanted = ACondition.AttributeValue;
  if (connector.empty())
    return true;
  if (connector == u"=")
    return value == wanted;
  if (connector == u"^=")
    return !wanted.empty() && value.substr(0, wanted.size()) == wanted;
  if (connector == u"$=")
    return !wanted.empty() && value.size() >= wanted.size() &&
           value.substr(value.size() - wanted.size()) == wanted;
  if (connector == u"*=")
    return !wanted.empty() && value.find(wanted) != StringView::npos;
  if (connector == u"|=")
    return value == wanted ||
           (value.size() > wanted.size() && value.substr(0, wanted.size()) == wanted &&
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
                                            const TdxMatchedElement& AElement,
                                            const TdxMatchedElement& AOpened) const {
  // States such as :hover are never those of a document.
  if (!ASelector.PseudoClasses.empty())
    return false;
  if (!ASelector.Name.empty() && ASelector.Name != u"*" &&
      FParser.GetTagNameID(ASelector.Name) != AElement.Name)
    return false;
  if (!ASelector.Id.empty() && ASelector.Id != AElement.Id)
    return false;
  for (const String& className : ASelector.Classes)
    if (!AElement.Classes.contains(AsciiUpperCase(className)))
      return false;
  for (const TdxSelectorAttribute& condition : ASelector.SelectorAttributes)
    if (!AOpened.Tag || !AttributeConditionHolds(condition, *AOpened.Tag))
      return false;
  return true;
}

bool TdxHtmlImporter::SelectorMatches(const TdxSelector& ASelector,
                                      const TdxMatchedElement& AElement) const {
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
      const TdxMatchedElement& candidate = *FTagsStack[ancestor].Element;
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

void TdxHtmlImporter::ApplyCss(const TdxMatchedElement& AElement, TdxHtmlFormattingState& AState) {
  if (!FStyleTagCollection.empty()) {
    std::vector<int32_t> candidates = FRuleIndex.Others;
    const auto add = [&](const std::vector<int32_t>& ARules) {
      candidates.insert(candidates.end(), ARules.begin(), ARules.end());
    };
    if (const auto byName = FRuleIndex.ByName.find(static_cast<uint8_t>(AElement.Name));
        byName != FRuleIndex.ByName.end())
      add(byName->second);
    if (!AElement.Id.empty())
      if (const auto byId = FRuleIndex.ById.find(AElement.Id); byId != FRuleIndex.ById.end())
        add(byId->second);
    if (!FRuleIndex.ByClass.empty())
      for (const String& className : AElement.Classes)
        if (const auto byClass = FRuleIndex.ByClass.find(className);
            byClass != FRuleIndex.ByClass.end())
          add(byClass->second);
    // In the collection's order: the order of weight.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const int32_t rule : candidates)
      if (SelectorMatches(*FStyleTagCollection[static_cast<size_t>(rule)]->Selector(), AElement))
        ApplyCssProperties(FStyleTagCollection[static_cast<size_t>(rule)]->Properties(), AState);
  }
  if (const TdxAttribute* style = FindAttribute(*AElement.Tag, u"STYLE")) {
    TdxCssParser parser(static_cast<TdxDocumentModel*>(DocumentModel()));
    parser.ParseAttribute(style->Value);
    ApplyCssProperties(parser.CssProperties(), AState);
  }
}

void TdxHtmlImporter::ApplyCssProperties(TdxCssProperties& AProperties,
                                         TdxHtmlFormattingState& AState) {
  using CO = TdxRichEditUsedCharacterFormattingOption;
  const TdxCharacterFormattingBase* character = AProperties.CssCharacterProperties();
  const auto& used = character->Options();
  if (used.GetValue(CO::UseFontBold))
    AState.Bold = character->FontBold();
  if (used.GetValue(CO::UseFontItalic))
    AState.Italic = character->FontItalic();
  if (used.GetValue(CO::UseFontUnderlineType))
    AState.Underline = character->FontUnderlineType() != TdxRichEditUnderlineType::None;
  if (used.GetValue(CO::UseFontStrikeoutType))
    AState.Strikeout = character->FontStrikeoutType() != TdxRichEditStrikeoutType::None;
  if (used.GetValue(CO::UseFontName))
    AState.FontName = character->FontName();
  const TdxRelativeProperties& relative = *AProperties.RelativeProperties();
  if (used.GetValue(CO::UseDoubleFontSize)) {
    const String& unit = relative.FUnitRelativeFontSize;
    if (TdxRelativeProperties::IsRelative(unit)) {
      // A percentage of the surrounding text's size, or of the root's.
      const int64_t reference = unit == u"rem" ? FRootDoubleFontSize : AState.DoubleFontSize;
      const int64_t size = reference * character->DoubleFontSize() / 200;
      AState.DoubleFontSize = static_cast<int32_t>(
          std::clamp<int64_t>(size, 1, TdxCharacterFormattingInfo::MaxDoubleFontSize));
    } else {
      AState.DoubleFontSize = character->DoubleFontSize();
    }
  }
  if (used.GetValue(CO::UseForeColor))
    AState.ForeColor = character->ForeColor();
  if (used.GetValue(CO::UseScript))
    AState.Script = character->Script() == TdxCharacterFormattingScript::Superscript ? 1
                    : character->Script() == TdxCharacterFormattingScript::Subscript ? 2
                                                                                     : 0;
  using PO = TdxRichEditUsedParagraphFormattingOption;
  const TdxParagraphFormattingBase* paragraph = AProperties.CssParagraphProperties();
  const auto& usedParagraph = paragraph->Options();
  if (AProperties.HasRawProperties() && AProperties.RawProperties().contains(u"mso-spacerun"))
    AState.SpaceRun = true;
  if (usedParagraph.GetValue(PO::UseAlignment))
    AState.Alignment = static_cast<int8_t>(paragraph->Alignment());
  if (usedParagraph.GetValue(PO::UseSpacingBefore))
    AState.SpacingBefore = paragraph->SpacingBefore();
  if (usedParagraph.GetValue(PO::UseSpacingAfter))
    AState.SpacingAfter = paragraph->SpacingAfter();
  if (usedParagraph.GetValue(PO::UseLeftIndent))
    AState.LeftIndent = paragraph->LeftIndent();
  if (usedParagraph.GetValue(PO::UseRightIndent))
    AState.RightIndent = paragraph->RightIndent();
  if (usedParagraph.GetValue(PO::UseFirstLineIndent)) {
    int64_t indent = paragraph->FirstLineIndent();
    if (TdxRelativeProperties::IsRelative(relative.FUnitRelativeFirstLineIndent)) {
      // A percentage of the tag's own font size.
      auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
      indent = static_cast<int64_t>(model->UnitConverter()->PointsToModelUnitsF(
          static_cast<float>(AState.DoubleFontSize) / 2.0f * static_cast<float>(indent) / 100.0f));
    }
    indent = std::min<int64_t>(indent, 1 << 24);
    AState.FirstLineIndent = static_cast<int32_t>(
        paragraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging ? -indent
                                                                                         : indent);
  }
}

} // namespace zendrel
