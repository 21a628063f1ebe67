/*
 * Turns tag requests, queued attributes and inline styles into HTML text on a wrapped writer.
 * Names and numeric keys are matched through tables expanded from one list, where a row's position
 * is the key's value. The AddAttribute and AddStyleAttribute calls fill two lists that the next
 * RenderBeginTag writes and clears; it also pushes an end text that the matching RenderEndTag
 * pops. The indentation level and a pending-tabs flag are shared by the writing methods, so tabs
 * appear only when a line gets its first text. The CSS writer formats the declarations, both for
 * style rules and for the style attribute of a tag.
 */
#include "formats/html/HtmlTextWriter.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "formats/html/HtmlWriterUtils.h"
#include "formats/html/WebStyle.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

struct THtmlTagInformation {
  const char16_t* Name;
  TdxHtmlTextWriter::TTagType Type;
};

// The rows come from the same list as the enum, in the same order, so a key indexes its row
// directly. A failed lookup gives 0, the first row.
constexpr THtmlTagInformation HtmlTagTable[] = {
#define ZENDREL_HTML_TAG(Value, Name, Type) {Name, TdxHtmlTextWriter::TTagType::Type},
#include "formats/html/HtmlTextWriterNames.def"
};

struct THtmlNameInformation {
  const char16_t* Name;
  bool Encode;
  // The value is a URL and is path-encoded when written.
  bool IsUrl;
};

constexpr THtmlNameInformation HtmlAttributeTable[] = {
#define ZENDREL_HTML_ATTRIBUTE(Value, Name, Encode, IsUrl) {Name, Encode, IsUrl},
#include "formats/html/HtmlTextWriterNames.def"
};

constexpr THtmlNameInformation CssStyleTable[] = {
#define ZENDREL_HTML_STYLE(Value, Name, Encode, IsUrl) {Name, Encode, IsUrl},
#include "formats/html/HtmlTextWriterNames.def"
};

// Every name of the tables is shorter: a longer one is none of them.
constexpr size_t MaxNameLength = 32;

template <size_t N, class TInfo>
constexpr bool NamesFit(const TInfo (&ATable)[N]) {
  for (const TInfo& info : ATable)
    if (std::char_traits<char16_t>::length(info.Name) >= MaxNameLength)
      return false;
  return true;
}
// LookUpName turns away names of 32 characters or more, so a table name that long could never be
// found. Here it stops the build instead: 31 characters pass, 32 do not.
static_assert(NamesFit(HtmlTagTable) && NamesFit(HtmlAttributeTable) && NamesFit(CssStyleTable));

// Looked up by a view: a name is found without a string made for it.
struct TNameHash {
  using is_transparent = void;
  // Stored strings are hashed as views too, so a key and a looked-up view with the same text get
  // the same hash.
  size_t operator()(StringView AName) const { return std::hash<StringView>()(AName); }
};
using TNameIndex = std::unordered_map<String, uint8_t, TNameHash, std::equal_to<>>;

// Lower-cased name to ordinal; the empty name is not entered.
template <size_t N, class TInfo>
const TNameIndex& NameIndex(const TInfo (&ATable)[N]) {
  static const TNameIndex index = [&ATable] {
    TNameIndex result;
    // Row 0 is skipped because 0 is also the answer for a name that is not found. If two rows
    // share a name, emplace keeps the first.
    for (size_t i = 1; i < N; ++i)
      result.emplace(LowerCase(ATable[i].Name), static_cast<uint8_t>(i));
    return result;
  }();
  return index;
}

// The tables hold ASCII names only, so lower-casing ASCII is enough.
template <size_t N, class TInfo>
uint8_t LookUpName(const TInfo (&ATable)[N], StringView AName) {
  // This check also protects the fixed buffer below, which holds 32 characters.
  if (AName.empty() || AName.size() >= MaxNameLength)
    return 0;
  const auto& index = NameIndex(ATable);
  Char lower[MaxNameLength];
  for (size_t i = 0; i < AName.size(); ++i) {
    const Char ch = AName[i];
    // Capital and small ASCII letters lie 32 apart: "DIV" is looked up as "div". Other characters
    // pass unchanged.
    lower[i] = ch >= u'A' && ch <= u'Z' ? static_cast<Char>(ch + 32) : ch;
  }
  const auto found = index.find(StringView(lower, AName.size()));
  return found == index.end() ? 0 : found->second;
}

bool IsJavaScriptHref(StringView AValue) {
  constexpr StringView prefix = u"javascript:";
  return AValue.size() >= prefix.size() && SameText(AValue.substr(0, prefix.size()), prefix);
}

// The high four bits give the first digit and the low four the second: 0xE9 becomes "%e9".
void AppendPercentByte(String& AResult, uint8_t AByte) {
  constexpr char16_t digits[] = u"0123456789abcdef";
  AResult += u'%';
  AResult += digits[AByte >> 4];
  AResult += digits[AByte & 0xF];
}

} // namespace

TdxHtmlTextWriter::TdxHtmlTextWriter(TextWriter& AWriter, StringView ATabString)
    : FTabString(ATabString), FWriter(AWriter) {
  FEndTags.reserve(16);
  FStyleList.reserve(32);
}

TdxHtmlTextWriterTag TdxHtmlTextWriter::GetTagKey(StringView AName) {
  return static_cast<TdxHtmlTextWriterTag>(LookUpName(HtmlTagTable, AName));
}

String TdxHtmlTextWriter::GetTagName(TdxHtmlTextWriterTag AKey) {
  return HtmlTagTable[static_cast<size_t>(AKey)].Name;
}

TdxHtmlTextWriter::TTagType TdxHtmlTextWriter::GetTagType(TdxHtmlTextWriterTag AKey) {
  return HtmlTagTable[static_cast<size_t>(AKey)].Type;
}

TdxHtmlTextWriterAttribute TdxHtmlTextWriter::GetAttributeKey(StringView AName) {
  return static_cast<TdxHtmlTextWriterAttribute>(LookUpName(HtmlAttributeTable, AName));
}

// Runs before the first text of a line and does nothing for the rest of it. At level 40 it writes
// 32 tabs, the cap, while the level itself stays 40.
void TdxHtmlTextWriter::OutputTabs() {
  if (!FTabsPending)
    return;
  for (int32_t i = 0; i < std::min(FIndentLevel, MaxIndentTabs); ++i)
    FWriter.Write(FTabString);
  FTabsPending = false;
}

void TdxHtmlTextWriter::Write(StringView AText) {
  OutputTabs();
  FWriter.Write(AText);
}

// Writes no tabs first, so an empty line stays empty and its indentation falls to the next line
// that has text.
void TdxHtmlTextWriter::WriteLine() {
  FWriter.WriteLine();
  FTabsPending = true;
}

void TdxHtmlTextWriter::WriteLine(StringView AText) {
  OutputTabs();
  FWriter.WriteLine(AText);
  FTabsPending = true;
}

void TdxHtmlTextWriter::WriteLineNoTabs(StringView AText) {
  FWriter.WriteLine(AText);
  FTabsPending = true;
}

// A replaced entry takes the new key and URL flag as well as the value. An href queued by key and
// then again by the same name is therefore no longer path-encoded, since the name forms pass
// false.
void TdxHtmlTextWriter::QueueAttribute(StringView AName, std::optional<String> AValue,
                                       TdxHtmlTextWriterAttribute AKey, bool AIsUrl) {
  for (TRenderAttribute& attribute : FAttributesList)
    if (attribute.Name == AName) {
      attribute.Value = std::move(AValue);
      attribute.Key = AKey;
      attribute.IsUrl = AIsUrl;
      return;
    }
  FAttributesList.push_back({String(AName), std::move(AValue), AKey, AIsUrl});
}

void TdxHtmlTextWriter::AddAttribute(StringView AName, std::optional<String> AValue) {
  QueueAttribute(AName, std::move(AValue), GetAttributeKey(AName), false);
}

// The flag changes nothing: values are encoded when the tag is rendered.
void TdxHtmlTextWriter::AddAttribute(StringView AName, const String& AValue, bool) {
  const TdxHtmlTextWriterAttribute key = GetAttributeKey(AName);
  if (key != TdxHtmlTextWriterAttribute::Invalid)
    QueueAttribute(AName, AValue, key, false);
}

void TdxHtmlTextWriter::AddAttribute(TdxHtmlTextWriterAttribute AKey, const String& AValue) {
  if (AKey == TdxHtmlTextWriterAttribute::Invalid)
    return;
  const THtmlNameInformation& info = HtmlAttributeTable[static_cast<size_t>(AKey)];
  QueueAttribute(info.Name, AValue, AKey, info.IsUrl);
}

void TdxHtmlTextWriter::AddAttribute(TdxHtmlTextWriterAttribute AKey, const String& AValue, bool) {
  AddAttribute(AKey, AValue);
}

void TdxHtmlTextWriter::AddStyleAttribute(StringView AName, const String& AValue) {
  if (AValue.empty())
    return;
  // A property outside the table is still queued under the name given; the key only decides
  // whether the value is written as a URL.
  FStyleList.push_back({String(AName), AValue, TdxCssTextWriter::GetStyleKey(AName)});
}

void TdxHtmlTextWriter::AddStyleAttribute(TdxHtmlTextWriterStyle AKey, const String& AValue) {
  if (AValue.empty())
    return;
  FStyleList.push_back({TdxCssTextWriter::GetStyleName(AKey), AValue, AKey});
}

// Path encoding comes first and attribute encoding last, over the finished value. Network share
// paths and script hrefs skip the first step, which would alter them, but not the second.
String TdxHtmlTextWriter::RenderedAttributeValue(const TRenderAttribute& AAttribute) const {
  String value = AAttribute.Value.value_or(String());
  if (AAttribute.IsUrl && !IsUncSharePath(value) &&
      !(AAttribute.Key == TdxHtmlTextWriterAttribute::Href && IsJavaScriptHref(value)))
    value = UrlPathEncode(value);
  return HtmlAttributeEncode(value);
}

void TdxHtmlTextWriter::RenderBeginTag(StringView ATagName) {
  // Set before the call because the overload by key replaces the name only for a known tag. An
  // unknown tag is written as the caller spelled it.
  FTagName = String(ATagName);
  RenderBeginTag(GetTagKey(ATagName));
}

void TdxHtmlTextWriter::RenderBeginTag(TdxHtmlTextWriterTag ATagKey) {
  FTagKey = ATagKey;
  if (ATagKey != TdxHtmlTextWriterTag::Unknown)
    FTagName = GetTagName(ATagKey);
  const TTagType type = GetTagType(ATagKey);
  const bool renderEndTag = type != TTagType::NonClosing;
  String endTagText;
  if (renderEndTag && ATagKey != TdxHtmlTextWriterTag::Unknown)
    endTagText = u"</" + FTagName + u">";

  // The tag goes straight to the inner writer below, so the line's tabs have to be written here.
  OutputTabs();
  String tag = u"<" + FTagName;
  String extraStyle;
  for (const TRenderAttribute& attribute : FAttributesList) {
    // A queued style attribute is held back and merged with the style list, since a tag may carry
    // only one style attribute.
    if (attribute.Key == TdxHtmlTextWriterAttribute::Style) {
      extraStyle += attribute.Value.value_or(String());
      continue;
    }
    tag += u' ';
    tag += attribute.Name;
    // An empty value that is present still gives name="", unlike an absent one.
    if (attribute.Value) {
      tag += u"=\"";
      tag += RenderedAttributeValue(attribute);
      tag += u'"';
    }
  }
  // Each listed declaration ends in a semicolon, so the held-back text can follow directly: color
  // "red" and a style of "margin:0" give "color:red;margin:0". Coming last, that text wins where
  // both set the same property.
  if (!FStyleList.empty() || !extraStyle.empty()) {
    StringTextWriter declarations;
    TdxCssTextWriter::WriteDeclarations(declarations, FStyleList);
    declarations.Write(extraStyle);
    tag += u" style=\"";
    tag += HtmlAttributeEncode(declarations.Text());
    tag += u'"';
  }
  tag += type == TTagType::NonClosing ? StringView(u" />") : StringView(u">");
  FWriter.Write(tag);

  if (renderEndTag) {
    // An inline tag gets no line break, because white space added there could show up in the text.
    if (type == TTagType::Inline) {
      ++FInlineCount;
    } else {
      WriteLine();
      ++FIndentLevel;
    }
    if (endTagText.empty())
      endTagText = u"</" + FTagName + u">";
  }
  // A non-closing tag is pushed too, with an empty end text, so every RenderBeginTag is paired
  // with one RenderEndTag whatever the tag.
  FEndTags.push_back({FTagKey, std::move(endTagText)});
  FAttributesList.clear();
  FStyleList.clear();
}

void TdxHtmlTextWriter::RenderEndTag() {
  if (FEndTags.empty())
    throw EInvalidOperation(u"HTMLTextWriterUnbalancedPop");
  TTagStackEntry entry = std::move(FEndTags.back());
  FEndTags.pop_back();
  FTagKey = entry.TagKey;
  if (FTagKey != TdxHtmlTextWriterTag::Unknown)
    FTagName = GetTagName(FTagKey);
  // A non-closing tag: its entry is off the stack and there is nothing to write.
  if (entry.EndTagText.empty())
    return;
  if (GetTagType(FTagKey) == TTagType::Inline) {
    --FInlineCount;
    Write(entry.EndTagText);
  } else {
    // Lowered before the end tag is written, so an end tag on its own line stands under its begin
    // tag. SetLinePosition can lower the level while tags are open, hence the check.
    if (FIndentLevel > 0)
      --FIndentLevel;
    Write(entry.EndTagText);
    WriteLine();
  }
}

// When nothing is written for an empty style on a span, attributes queued earlier wait for the
// next begin tag.
void TdxHtmlTextWriter::EnterStyle(TdxWebStyle& AStyle, TdxHtmlTextWriterTag ATag) {
  if (AStyle.IsEmpty() && ATag == TdxHtmlTextWriterTag::Span)
    return;
  AStyle.AddAttributesToRender(*this);
  RenderBeginTag(ATag);
}

// Tests the same condition as EnterStyle, so the style must not become empty or stop being empty
// between the two calls; otherwise the tag stack gets out of step.
void TdxHtmlTextWriter::ExitStyle(TdxWebStyle& AStyle, TdxHtmlTextWriterTag ATag) {
  if (!(AStyle.IsEmpty() && ATag == TdxHtmlTextWriterTag::Span))
    RenderEndTag();
}

// Nothing is pushed on the tag stack, so RenderEndTag does not close this div; the caller writes
// its end tag. Queued attributes are left for the next RenderBeginTag.
void TdxHtmlTextWriter::OpenDiv() {
  const bool writeAlign = FCurrentLayout.Align != TdxWebHorizontalAlign::NotSet;
  const bool writeWrap = !FCurrentLayout.Wrap;
  WriteBeginTag(u"div");
  if (writeAlign)
    WriteAttribute(u"style",
                   FCurrentLayout.Align == TdxWebHorizontalAlign::Center  ? u"text-align:center"
                   : FCurrentLayout.Align == TdxWebHorizontalAlign::Right ? u"text-align:right"
                                                                          : u"text-align:left");
  if (writeWrap)
    WriteAttribute(u"mode", FCurrentLayout.Wrap ? u"wrap" : u"nowrap");
  Write(u">");
  FCurrentWrittenLayout = FCurrentLayout;
}

// Leaves the tag open without its ">", so that WriteAttribute calls can follow; the caller then
// writes the ">".
void TdxHtmlTextWriter::WriteBeginTag(StringView ATagName) {
  OutputTabs();
  FWriter.Write(u"<");
  FWriter.Write(ATagName);
}

void TdxHtmlTextWriter::WriteFullBeginTag(StringView ATagName) {
  WriteBeginTag(ATagName);
  FWriter.Write(u">");
}

void TdxHtmlTextWriter::WriteEndTag(StringView ATagName) {
  OutputTabs();
  FWriter.Write(u"</");
  FWriter.Write(ATagName);
  FWriter.Write(u">");
}

// Writes at once instead of queuing, and expects an open begin tag. An empty value gives the bare
// name here.
void TdxHtmlTextWriter::WriteAttribute(StringView AName, StringView AValue, bool) {
  FWriter.Write(u" ");
  FWriter.Write(AName);
  if (AValue.empty())
    return;
  FWriter.Write(u"=\"");
  FWriter.Write(HtmlAttributeEncode(AValue));
  FWriter.Write(u"\"");
}

void TdxHtmlTextWriter::WriteStyleAttribute(StringView AName, StringView AValue, bool) {
  FWriter.Write(AName);
  FWriter.Write(u":");
  FWriter.Write(HtmlAttributeEncode(AValue));
  FWriter.Write(u";");
}

void TdxHtmlTextWriter::WriteEncodedText(StringView AText) {
  if (AText.empty())
    throw EArgumentNilException(u"text");
  size_t start = 0;
  // Runs one step past the end so that the last piece is written too. For "a", U+00A0, "b" it
  // writes "a" and "&nbsp;" at index 1, then "b" at index 3.
  for (size_t i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && AText[i] != 0xA0)
      continue;
    if (i > start)
      Write(HtmlEncode(AText.substr(start, i - start)));
    if (i < AText.size())
      Write(u"&nbsp;");
    start = i + 1;
  }
}

// With AArgument a space becomes "+" and the separators "/:#," are encoded; without it they stay
// and a space becomes "%20". So "a b/c" gives "a+b%2fc" as an argument and "a%20b/c" as a path. A
// percent sign is encoded in both.
void TdxHtmlTextWriter::WriteUrlEncoded(StringView AText, bool AArgument) {
  String result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char ch = AText[i];
    const bool plain = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                       (ch >= u'0' && ch <= u'9') || String(u"!'()*-._").find(ch) != String::npos;
    if (plain || (!AArgument && String(u"/:#,").find(ch) != String::npos)) {
      result += ch;
    } else if (AArgument && ch == u' ') {
      result += u'+';
    } else if (ch >= 0x80) {
      size_t length = 1;
      // A high surrogate is converted together with the unit after it, since the pair stands for
      // one character: U+1F600 becomes "%f0%9f%98%80".
      if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < AText.size())
        length = 2;
      for (const char byte : ToUtf8(AText.substr(i, length)))
        AppendPercentByte(result, static_cast<uint8_t>(byte));
      // The loop adds one itself, so only the second unit of a pair is skipped here.
      i += length - 1;
    } else {
      AppendPercentByte(result, static_cast<uint8_t>(ch));
    }
  }
  Write(result);
}

void TdxHtmlTextWriter::WriteEncodedUrl(StringView AUrl) {
  const size_t question = AUrl.find(u'?');
  if (question == StringView::npos) {
    WriteUrlEncoded(AUrl, false);
    return;
  }
  // Only the part before the question mark is encoded. The query is written as it stands, so its
  // values must arrive already encoded, as WriteEncodedUrlParameter writes them.
  WriteUrlEncoded(AUrl.substr(0, question), false);
  Write(AUrl.substr(question));
}

void TdxHtmlTextWriter::WriteEncodedUrlParameter(StringView AText) {
  WriteUrlEncoded(AText, true);
}

// Meant for the middle of a tag: it goes past the pending tabs.
void TdxHtmlTextWriter::WriteHtmlAttributeEncode(StringView AText) {
  FWriter.Write(HtmlAttributeEncode(AText));
}

TdxHtmlTextWriterStyle TdxCssTextWriter::GetStyleKey(StringView AStyleName) {
  return static_cast<TdxHtmlTextWriterStyle>(LookUpName(CssStyleTable, AStyleName));
}

String TdxCssTextWriter::GetStyleName(TdxHtmlTextWriterStyle AStyleKey) {
  return CssStyleTable[static_cast<size_t>(AStyleKey)].Name;
}

bool TdxCssTextWriter::IsStyleEncoded(TdxHtmlTextWriterStyle AStyleKey) {
  return CssStyleTable[static_cast<size_t>(AStyleKey)].Encode;
}

void TdxCssTextWriter::WriteAttribute(StringView AName, StringView AValue) {
  WriteDeclaration(FWriter, GetStyleKey(AName), AName, AValue);
}

void TdxCssTextWriter::WriteAttribute(TdxHtmlTextWriterStyle AKey, StringView AValue) {
  WriteDeclaration(FWriter, AKey, GetStyleName(AKey), AValue);
}

// With one declaration and WriteEndCssRule this gives "p { color:red; }" and a line end.
void TdxCssTextWriter::WriteBeginCssRule(StringView ASelector) {
  FWriter.Write(ASelector);
  FWriter.Write(u" { ");
}

void TdxCssTextWriter::WriteEndCssRule() {
  FWriter.WriteLine(u" }");
}

// Nothing is HTML-encoded here, as the text may go to a style sheet; RenderBeginTag encodes the
// whole style text once.
void TdxCssTextWriter::WriteDeclaration(TextWriter& AWriter, TdxHtmlTextWriterStyle AKey,
                                        StringView AName, StringView AValue) {
  AWriter.Write(AName);
  AWriter.Write(u":");
  if (CssStyleTable[static_cast<size_t>(AKey)].IsUrl) {
    String path(AValue);
    // The value may come with or without its wrapper: "url( pic.png )" and "pic.png" both give
    // "url(pic.png)". Unwrapping first keeps the wrapper from being written twice, and a missing
    // closing parenthesis is accepted.
    if (AValue.size() >= 4 && SameText(AValue.substr(0, 4), u"url(")) {
      StringView inner = AValue.substr(4);
      if (!inner.empty() && inner.back() == u')')
        inner.remove_suffix(1);
      path = Trim(inner);
    }
    AWriter.Write(u"url(");
    AWriter.Write(UrlPathEncode(path));
    AWriter.Write(u")");
  } else {
    AWriter.Write(AValue);
  }
  AWriter.Write(u";");
}

void TdxCssTextWriter::WriteDeclarations(TextWriter& AWriter,
                                         const TdxWebRenderStyleList& AStyles) {
  // List order is kept, so of two declarations for one property the later one takes effect.
  for (const TdxWebRenderStyle& style : AStyles)
    WriteDeclaration(AWriter, style.Key, style.Name, style.Value);
}

} // namespace zendrel
