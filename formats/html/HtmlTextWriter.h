// The last step of the HTML writer: a text writer over another one that
// knows HTML. Callers queue attributes and inline styles, then ask for a
// begin tag by key or name; the writer emits the tag with its attributes and
// one style attribute, keeps the open tags with their end texts, indents
// nested block tags with tabs and breaks lines after them. Every attribute
// value is attribute-encoded when it is written, so no value can leave its
// quotation marks. The CSS writer writes declarations and rules.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Types.h"
#include "platform/io/TextWriter.h"

namespace zendrel {

class TdxWebStyle;

enum class TdxHtmlTextWriterTag : uint8_t {
#define ZENDREL_HTML_TAG(Value, Name, Type) Value,
#include "formats/html/HtmlTextWriterNames.def"
};

enum class TdxHtmlTextWriterAttribute : uint8_t {
#define ZENDREL_HTML_ATTRIBUTE(Value, Name, Encode, IsUrl) Value,
#include "formats/html/HtmlTextWriterNames.def"
};

enum class TdxHtmlTextWriterStyle : uint8_t {
#define ZENDREL_HTML_STYLE(Value, Name, Encode, IsUrl) Value,
#include "formats/html/HtmlTextWriterNames.def"
};

enum class TdxWebHorizontalAlign : uint8_t { NotSet, Left, Center, Right, Justify };

struct TdxWebRenderStyle {
  String Name;
  String Value;
  TdxHtmlTextWriterStyle Key = TdxHtmlTextWriterStyle::Invalid;
};
using TdxWebRenderStyleList = std::vector<TdxWebRenderStyle>;

class TdxHtmlTextWriter : public TextWriter {
public:
  enum class TTagType : uint8_t { Inline, NonClosing, Other };

  // AWriter is not owned.
  explicit TdxHtmlTextWriter(TextWriter& AWriter, StringView ATabString = u"\t");

  static TdxHtmlTextWriterTag GetTagKey(StringView AName);
  static String GetTagName(TdxHtmlTextWriterTag AKey);
  static TTagType GetTagType(TdxHtmlTextWriterTag AKey);
  static TdxHtmlTextWriterAttribute GetAttributeKey(StringView AName);

  using TextWriter::Write;
  using TextWriter::WriteLine;
  void Write(StringView AText) override;
  void WriteLine() override;
  void WriteLine(StringView AText) override;
  void WriteLineNoTabs(StringView AText);
  void Flush() override { FWriter.Flush(); }
  void Close() override { FWriter.Close(); }

  // An attribute queued twice under the same name (letter case counts)
  // keeps its first place and takes the second value; an absent value is
  // written as the bare name.
  void AddAttribute(StringView AName, std::optional<String> AValue);
  // Names outside the attribute table are not queued by this form.
  void AddAttribute(StringView AName, const String& AValue, bool AEncode);
  void AddAttribute(TdxHtmlTextWriterAttribute AKey, const String& AValue);
  void AddAttribute(TdxHtmlTextWriterAttribute AKey, const String& AValue, bool AEncode);
  // Empty values are ignored; the same property twice is written twice.
  void AddStyleAttribute(StringView AName, const String& AValue);
  void AddStyleAttribute(TdxHtmlTextWriterStyle AKey, const String& AValue);

  void RenderBeginTag(StringView ATagName);
  void RenderBeginTag(TdxHtmlTextWriterTag ATagKey);
  // Nothing open raises "HTMLTextWriterUnbalancedPop".
  void RenderEndTag();
  // The style's attributes and the begin tag; nothing for an empty style
  // on a span (ExitStyle then closes nothing either).
  void EnterStyle(TdxWebStyle& AStyle, TdxHtmlTextWriterTag ATag = TdxHtmlTextWriterTag::Span);
  void ExitStyle(TdxWebStyle& AStyle, TdxHtmlTextWriterTag ATag = TdxHtmlTextWriterTag::Span);
  // A div begin tag with the current layout's alignment and wrapping.
  void OpenDiv();

  void WriteBeginTag(StringView ATagName);
  void WriteFullBeginTag(StringView ATagName);
  void WriteEndTag(StringView ATagName);
  void WriteAttribute(StringView AName, StringView AValue, bool AEncode = false);
  void WriteStyleAttribute(StringView AName, StringView AValue, bool AEncode = false);
  void WriteBreak() { Write(u"<br />"); }
  void WriteObsoleteBreak() { Write(u"<br>"); }
  // An empty text raises (argument nil, "text"); U+00A0 becomes "&nbsp;".
  void WriteEncodedText(StringView AText);
  void WriteEncodedUrl(StringView AUrl);
  void WriteEncodedUrlParameter(StringView AText);
  void WriteHtmlAttributeEncode(StringView AText);

  int32_t Indent() const { return FIndentLevel; }
  bool TabsPending() const { return FTabsPending; }
  // Where a text rendered by another writer left off: its indentation and
  // whether the next line still wants its tabs.
  void SetLinePosition(int32_t AIndent, bool ATabsPending) {
    FIndentLevel = AIndent;
    FTabsPending = ATabsPending;
  }
  // Lines are indented no deeper: the indentation only shows the nesting,
  // and a nesting of depth N indented fully wrote N squared tabs.
  static constexpr int32_t MaxIndentTabs = 32;
  TextWriter& InnerWriter() const { return FWriter; }

private:
  struct TRenderAttribute {
    String Name;
    std::optional<String> Value;
    TdxHtmlTextWriterAttribute Key = TdxHtmlTextWriterAttribute::Invalid;
    bool IsUrl = false;
  };
  struct TTagStackEntry {
    TdxHtmlTextWriterTag TagKey = TdxHtmlTextWriterTag::Unknown;
    String EndTagText;
  };

  void OutputTabs();
  void QueueAttribute(StringView AName, std::optional<String> AValue,
                      TdxHtmlTextWriterAttribute AKey, bool AIsUrl);
  String RenderedAttributeValue(const TRenderAttribute& AAttribute) const;
  void WriteUrlEncoded(StringView AText, bool AArgument);

  struct TLayout {
    TdxWebHorizontalAlign Align = TdxWebHorizontalAlign::NotSet;
    bool Wrap = true;
  };

  std::vector<TRenderAttribute> FAttributesList;
  TLayout FCurrentLayout;
  TLayout FCurrentWrittenLayout;
  std::vector<TTagStackEntry> FEndTags;
  TdxWebRenderStyleList FStyleList;
  int32_t FInlineCount = 0;
  TdxHtmlTextWriterTag FTagKey = TdxHtmlTextWriterTag::Unknown;
  String FTagName;
  int32_t FIndentLevel = 0;
  bool FTabsPending = false;
  String FTabString;
  TextWriter& FWriter;
};

class TdxCssTextWriter : public TextWriter {
public:
  explicit TdxCssTextWriter(TextWriter& AWriter) : FWriter(AWriter) {}

  static TdxHtmlTextWriterStyle GetStyleKey(StringView AStyleName);
  static String GetStyleName(TdxHtmlTextWriterStyle AStyleKey);
  static bool IsStyleEncoded(TdxHtmlTextWriterStyle AStyleKey);

  using TextWriter::Write;
  void Write(StringView AText) override { FWriter.Write(AText); }
  void Flush() override { FWriter.Flush(); }

  void WriteAttribute(StringView AName, StringView AValue);
  void WriteAttribute(TdxHtmlTextWriterStyle AKey, StringView AValue);
  void WriteBeginCssRule(StringView ASelector);
  void WriteEndCssRule();

  // "name:value;" with no spaces; URL properties take the "url(...)" form.
  static void WriteDeclaration(TextWriter& AWriter, TdxHtmlTextWriterStyle AKey, StringView AName,
                               StringView AValue);
  static void WriteDeclarations(TextWriter& AWriter, const TdxWebRenderStyleList& AStyles);

private:
  TextWriter& FWriter;
};

} // namespace zendrel
