// The HTML writer: its utilities, units and text writer, the web controls,
// pages of small models built in code, and round trips through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/uri/UriProviderService.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/html/HtmlExportHelper.h"
#include "formats/html/HtmlExportStyleHelpers.h"
#include "formats/html/HtmlExporter.h"
#include "formats/html/HtmlFormat.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlTextWriter.h"
#include "formats/html/HtmlWebControls.h"
#include "formats/html/HtmlWriterUtils.h"
#include "formats/html/WebStyle.h"
#include "formats/html/WebUnit.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/text/Base64.h"
#include "platform/text/NamedColors.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

std::string U8(const String& AText) {
  return ToUtf8(AText);
}

// How often ANeedle stands in AText.
size_t CountOf(const std::string& AText, const std::string& ANeedle) {
  size_t count = 0;
  for (size_t at = AText.find(ANeedle); at != std::string::npos; at = AText.find(ANeedle, at + 1))
    ++count;
  return count;
}

TEST(HtmlWriterUtilsTest, EncodeDecodeAndUrls) {
  EXPECT_EQ(U8(HtmlEncode(u"<a")), "&lt;a");
  EXPECT_EQ(U8(HtmlEncode(u"\u00e9")), "&#233;");
  EXPECT_EQ(U8(HtmlEncode(u"\u20ac")), "\u20ac");
  EXPECT_EQ(U8(HtmlEncode(u"\"&>")), "&quot;&amp;&gt;");
  EXPECT_EQ(U8(HtmlAttributeEncode(u"a&b>c'\"")), "a&amp;b>c'&quot;");
  EXPECT_EQ(U8(HtmlDecode(u"&amp;lt;")), "&lt;");
  EXPECT_EQ(U8(HtmlDecode(u"&#65;&#x41;")), "AA");
  EXPECT_EQ(U8(HtmlDecode(u"&bogus;")), "&bogus;");
  EXPECT_EQ(U8(HtmlDecode(u"a & b")), "a & b");
  EXPECT_NE(HtmlDecode(u"&Agrave;"), HtmlDecode(u"&agrave;"));
  EXPECT_EQ(U8(HtmlDecode(u"&alpha;&perp;&sbquo;&spades;")), "\u03b1\u22a5\u201a&spades;");
  // A numeric reference of one to eight digits, the whole of it digits,
  // becomes its character (a surrogate pair above U+FFFF, the replacement
  // mark beyond U+10FFFF); any other stays as it is.
  const struct {
    const char16_t* Text;
    String Decoded;
  } numeric[] = {
      {u"&#;", u"&#;"},
      {u"&#x;", u"&#x;"},
      {u"&#00000065;", u"A"},
      {u"&#X0041;", u"A"},
      {u"&#000000065;", u"&#000000065;"},
      {u"&#x000000041;", u"&#x000000041;"},
      {u"&#0;", String(1, 0)},
      {u"&#xD800;", String(1, 0xD800)},
      {u"&#x1F600;", u"\U0001F600"},
      {u"&#x10FFFF;", u"\U0010FFFF"},
      {u"&#x110000;", u"\uFFFD"},
      {u"&#xFFFFFFFF;", u"\uFFFD"},
      {u"&#99999999;", u"\uFFFD"},
      {u"&#65x;", u"&#65x;"},
      {u"&#x4G;", u"&#x4G;"},
  };
  for (const auto& c : numeric)
    EXPECT_EQ(HtmlDecode(c.Text), c.Decoded) << U8(c.Text);
  EXPECT_EQ(U8(UrlPathEncode(u"my file.htm?a b")), "my%20file.htm?a b");
  EXPECT_EQ(U8(UrlPathEncode(u"\u00fc")), "%c3%bc");
  EXPECT_TRUE(IsUncSharePath(u"\\\\x"));
  EXPECT_TRUE(IsUncSharePath(u"//x"));
  EXPECT_FALSE(IsUncSharePath(u"C:/x"));
  EXPECT_EQ(U8(ColorToHtmlString(0xFFFF0000)), "#ff0000");
  EXPECT_EQ(U8(ColorToHtmlString(0x00FFFFFF)), "transparent");
  EXPECT_EQ(U8(ColorToHtmlString(0)), "#ffffff");
  EXPECT_EQ(U8(FontSizeToString(10.1f, TdxGraphicUnit::guPoint)), "10.1000003814697pt");
  EXPECT_EQ(U8(FontSizeToString(14.5f, TdxGraphicUnit::guPixel)), "14px");
  EXPECT_EQ(U8(FontSizeToString(15.5f, TdxGraphicUnit::guPixel)), "16px");
  EXPECT_EQ(U8(FontSizeToString(10.5f, TdxGraphicUnit::guPoint)), "10.5pt");
  EXPECT_EQ(U8(FontSizeToString(10, TdxGraphicUnit::guDisplay)), "10");
  EXPECT_EQ(U8(FontSizeToPixelString(12, TdxGraphicUnit::guPoint)), "16px");
  TdxStateBag bag;
  bag.SetItem(u"BackColor", String(u"x"));
  EXPECT_TRUE(bag.ContainsKey(u"backcolor"));
  bag.SetItem(u"backcolor", TdxStateValue());
  EXPECT_FALSE(bag.ContainsKey(u"BackColor"));
}

// Where colour names are allowed a colour is written by its keyword, then
// as the system colour it equals, and only then in digits.
TEST(HtmlWriterUtilsTest, NamedColoursAndSystemColours) {
  SetSystemColors(std::vector<TdxSystemColor>{{u"buttonface", 0xFF123456},
                                              {u"window", 0xFF654321},
                                              {u"windowtext", 0xFF123456},
                                              {u"highlight", 0xFFFF0000}});
  ScopeClose unpin([] { SetSystemColors(std::nullopt); });
  struct TCase {
    TdxAlphaColor Color;
    const char* Text;
  };
  const TCase cases[] = {
      {0, ""},
      {0xFFD3D3D3, "LightGrey"},
      {0xFFFF0000, "red"},
      // Of two keywords of one colour the first in alphabetical order.
      {0xFF00FFFF, "aqua"},
      {0xFF808080, "gray"},
      {0xFF123456, "buttonface"},
      {0xFF654321, "window"},
      {0xFF123457, "#123457"},
      // Digits are written without compositing a translucent colour.
      {0x80FF0000, "#ff0000"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(U8(ColorToHtmlNamedString(c.Color)), c.Text) << std::hex << c.Color;
  SetSystemColors(std::nullopt);
  EXPECT_EQ(U8(ColorToHtmlNamedString(0xFF123456)), "#123456") << "no desktop, no system colours";
}

TEST(HtmlWriterUtilsTest, WebUnits) {
  EXPECT_EQ(TdxWebUnit::Parse(u"12px"), TdxWebUnit::Pixel(12));
  EXPECT_EQ(TdxWebUnit::Parse(u" 12.7 PX "), TdxWebUnit::Pixel(12));
  EXPECT_EQ(TdxWebUnit::Parse(u"12"), TdxWebUnit::Pixel(12));
  EXPECT_EQ(TdxWebUnit::Parse(u"50%"), TdxWebUnit::Percentage(50));
  const auto message = [](StringView AText) {
    try {
      (void)TdxWebUnit::Parse(AText);
    } catch (const Exception& AError) {
      return U8(AError.Message());
    }
    return std::string("none");
  };
  EXPECT_EQ(message(u"px"), "UnitParseNoDigits");
  EXPECT_EQ(message(u"1.2.3pt"), "UnitParseNumericPart");
  EXPECT_EQ(message(u"40000"), "value");
  EXPECT_EQ(message(u"12 furlongs"), "value");
  EXPECT_EQ(U8(TdxWebUnit(10.5, TdxWebUnitType::Point).ToString()), "10.5pt");
  EXPECT_EQ(U8(TdxWebUnit::Pixel(12).ToString()), "12px");
  EXPECT_EQ(U8(TdxWebUnit().ToString()), "");
  EXPECT_EQ(TdxWebFontUnit::Parse(u"X-Large").Type(), TdxWebFontSize::XLarge);
  EXPECT_EQ(TdxWebFontUnit::Parse(u"xlarge").Type(), TdxWebFontSize::XLarge);
  EXPECT_EQ(TdxWebFontUnit::Parse(u"14"), TdxWebFontUnit(14));
  EXPECT_EQ(TdxWebFontUnit(TdxWebFontSize::AsUnit).Unit(), TdxWebUnit::Point(10));
  EXPECT_TRUE(TdxWebFontUnit(TdxWebUnit()).IsEmpty());
}

// What a few calls of the text writer write.
template <class TWrite>
std::string Written(TWrite&& AWrite) {
  StringTextWriter text;
  TdxHtmlTextWriter writer(text);
  AWrite(writer);
  return U8(text.Text());
}

TEST(HtmlTextWriterTest, TagsLinesAndIndentation) {
  using Tag = TdxHtmlTextWriterTag;
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.RenderBeginTag(Tag::Div);
              W.RenderBeginTag(Tag::Table);
              W.RenderBeginTag(Tag::Tr);
              W.RenderBeginTag(Tag::Td);
              W.Write(u"x");
              W.RenderEndTag();
              W.RenderEndTag();
              W.RenderEndTag();
              W.RenderBeginTag(Tag::P);
              W.RenderBeginTag(Tag::Img);
              W.RenderEndTag();
              W.RenderEndTag();
              W.RenderEndTag();
            }),
            "<div>\r\n\t<table>\r\n\t\t<tr>\r\n\t\t\t<td>x</td></tr>\r\n\t</table>\r\n\t<p><img "
            "/></p></div>\r\n");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) { W.WriteBreak(); }), "<br />");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.RenderBeginTag(u"DIV");
              W.RenderEndTag();
              W.RenderBeginTag(u"custom");
              W.RenderEndTag();
            }),
            "<div>\r\n</div>\r\n<custom>\r\n</custom>\r\n");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.AddAttribute(u"id", String(u"a"));
              W.AddAttribute(u"title", String(u"t"));
              W.AddAttribute(u"id", String(u"b"));
              W.AddAttribute(u"Id", String(u"c"));
              W.AddAttribute(u"nowrap", std::nullopt);
              W.AddAttribute(u"alt", String());
              W.AddStyleAttribute(u"color", u"red");
              W.AddStyleAttribute(u"color", u"blue");
              W.AddAttribute(TdxHtmlTextWriterAttribute::Style, u"margin:0;");
              W.RenderBeginTag(Tag::Span);
              W.RenderEndTag();
            }),
            "<span id=\"b\" title=\"t\" Id=\"c\" nowrap alt=\"\" "
            "style=\"color:red;color:blue;margin:0;\"></span>");
  // Addresses are path-encoded, but not a script's; every value is
  // attribute-encoded, so a quotation mark cannot end the attribute.
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.AddAttribute(TdxHtmlTextWriterAttribute::Href, u"JavaScript:a b");
              W.AddAttribute(TdxHtmlTextWriterAttribute::Target, u"x\" onclick=\"y");
              W.AddAttribute(TdxHtmlTextWriterAttribute::Src, u"a b.png");
              W.RenderBeginTag(Tag::A);
              W.RenderEndTag();
            }),
            "<a href=\"JavaScript:a b\" target=\"x&quot; onclick=&quot;y\" "
            "src=\"a%20b.png\"></a>");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) { W.WriteEncodedText(u"a\u00a0b<"); }),
            "a&nbsp;b&lt;");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) { W.WriteEncodedUrl(u"a b/\u00e9?x y"); }),
            "a%20b/%c3%a9?x y");
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) { W.WriteEncodedUrlParameter(u"a b"); }), "a+b");
  StringTextWriter text;
  TdxHtmlTextWriter writer(text);
  EXPECT_THROW(writer.RenderEndTag(), EInvalidOperation);
  EXPECT_THROW(writer.WriteEncodedText(u""), EArgumentNilException);
  StringTextWriter css;
  TdxCssTextWriter::WriteDeclaration(css, TdxHtmlTextWriterStyle::BackgroundImage,
                                     u"background-image", u"url( my pic.png )");
  EXPECT_EQ(U8(css.Text()), "background-image:url(my%20pic.png);");
}

TEST(HtmlTextWriterTest, RawPiecesAndCssRules) {
  // Raw tags indent as other output does; a line without tabs does not.
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.WriteFullBeginTag(u"div");
              W.WriteLine();
              W.SetLinePosition(1, true);
              W.WriteFullBeginTag(u"p");
              W.WriteObsoleteBreak();
              W.WriteEndTag(u"p");
              W.WriteLine();
              W.WriteLineNoTabs(u"raw");
              W.WriteEndTag(u"div");
            }),
            "<div>\r\n\t<p><br></p>\r\nraw\r\n\t</div>");
  // Values are attribute-encoded, so that no quote ends them.
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) {
              W.WriteStyleAttribute(u"font-family", u"a\"b", true);
              W.WriteHtmlAttributeEncode(u"x\"<y");
            }),
            "font-family:a&quot;b;x&quot;&lt;y");
  EXPECT_TRUE(TdxCssTextWriter::IsStyleEncoded(TdxHtmlTextWriterStyle::BackgroundImage));
  EXPECT_FALSE(TdxCssTextWriter::IsStyleEncoded(TdxHtmlTextWriterStyle::BackgroundColor));
  StringTextWriter css;
  TdxCssTextWriter rules(css);
  rules.WriteBeginCssRule(u"p.x");
  rules.WriteAttribute(TdxHtmlTextWriterStyle::Color, u"red");
  rules.WriteEndCssRule();
  EXPECT_EQ(U8(css.Text()), "p.x { color:red; }\r\n");
}

std::string Rendered(TdxWebControlBase& AControl) {
  return Written([&AControl](TdxHtmlTextWriter& W) { AControl.RenderControl(W); });
}

TEST(WebControlsTest, IdsVisibilityAndAttributes) {
  TdxHtmlGenericControl root(TdxHtmlTextWriterTag::Div);
  root.SetID(u"a");
  root.SetIsNamingContainer(true);
  TdxWebControlBase* first =
      root.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span));
  TdxWebControlBase* second =
      root.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span));
  EXPECT_EQ(U8(first->ID()), "");
  EXPECT_EQ(U8(first->ClientID()), "a__ctl0");
  EXPECT_EQ(U8(first->ID()), "_ctl0");
  EXPECT_EQ(U8(first->UniqueID()), "a:_ctl0");
  EXPECT_EQ(U8(second->ClientID()), "a__ctl1");
  EXPECT_EQ(root.FindControl(u"_ctl1"), second);
  EXPECT_EQ(root.FindControl(u"nothing"), nullptr);

  TdxHtmlGenericControl hidden(TdxHtmlTextWriterTag::Div);
  hidden.Controls()->Add(std::make_unique<TdxHtmlLiteralControl>(u"x"));
  hidden.SetFlag(0x10, true);
  EXPECT_EQ(Rendered(hidden), "");

  TdxHtmlGenericControl span(TdxHtmlTextWriterTag::Span);
  span.SetAttribute(u"title", u"t");
  span.SetEnabled(false);
  span.SetWidth(TdxWebUnit::Pixel(5));
  span.SetCssClass(u"c");
  EXPECT_EQ(Rendered(span), "<span disabled=\"disabled\" class=\"c\" title=\"t\" "
                            "style=\"display:inline-block;width:5px;\"></span>");
  TdxHtmlControl plain(TdxHtmlTextWriterTag::Img);
  EXPECT_THROW(plain.Controls()->Add(std::make_unique<TdxHtmlLiteralControl>()),
               ENotSupportedException);

  TdxHtmlGenericControl container(TdxHtmlTextWriterTag::P);
  container.SetInnerHtml(u"one");
  container.SetInnerHtml(u"<b>two</b>");
  EXPECT_EQ(container.Controls()->Count(), 1);
  EXPECT_EQ(Rendered(container), "<p><b>two</b></p>");
  // A removed child is handed back, not freed.
  std::unique_ptr<TdxWebControlBase> taken = root.Controls()->Remove(first);
  EXPECT_EQ(taken.get(), first);
  EXPECT_EQ(taken->Parent(), nullptr);
}

TEST(WebControlsTest, TheLifecycleWhenACallerDrivesIt) {
  TdxHtmlGenericControl root(TdxHtmlTextWriterTag::Div);
  root.SetID(u"r");
  root.SetIsNamingContainer(true);
  TdxWebControlBase* child =
      root.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span));
  root.InitRecursive(nullptr);
  EXPECT_EQ(root.ControlState(), TdxWebControlState::Initialized);
  EXPECT_EQ(child->ControlState(), TdxWebControlState::Initialized);
  root.LoadRecursive();
  EXPECT_EQ(child->ControlState(), TdxWebControlState::Loaded);
  child->SetVisible(false);
  root.PreRenderRecursiveInternal();
  EXPECT_EQ(root.ControlState(), TdxWebControlState::PreRendered);
  EXPECT_FALSE(child->Visible());
  // A child added later catches up.
  TdxWebControlBase* late =
      root.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span));
  EXPECT_EQ(late->ControlState(), TdxWebControlState::PreRendered);
  EXPECT_EQ(U8(late->UniqueID()), "r:_ctl2");
  EXPECT_THROW(root.SetEnableTheming(false), EInvalidOperation);
  TdxHtmlGenericControl fresh(TdxHtmlTextWriterTag::Div);
  fresh.SetEnableTheming(false);
  TdxWebControlBase* themed =
      fresh.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span));
  EXPECT_FALSE(themed->EnableTheming());
  // Unloading drops automatic ids.
  root.UnloadRecursive(false);
  EXPECT_EQ(U8(late->ID()), "");
}

TEST(WebControlsTest, StylesRenderCopyAndMerge) {
  TdxWebStyle style;
  style.Font()->SetBold(false);
  style.Font()->SetUnderline(true);
  style.Font()->SetStrikeout(true);
  TdxCssStyleCollection declarations;
  style.FillStyleAttributes(declarations);
  EXPECT_EQ(U8(declarations.BuildString()),
            "font-weight:normal;text-decoration:underline line-through;");
  // A registered class renders the class alone.
  TdxWebStyle registered;
  registered.SetCssClass(u"own");
  registered.SetForeColor(0xFFFF0000);
  registered.SetRegisteredCssClass(u"reg");
  EXPECT_EQ(Written([&registered](TdxHtmlTextWriter& W) {
              W.EnterStyle(registered);
              W.ExitStyle(registered);
            }),
            "<span class=\"own reg\"></span>");
  EXPECT_THROW(registered.CopyFrom(&style), EInvalidOperation);
  TdxWebStyle empty;
  EXPECT_EQ(Written([&empty](TdxHtmlTextWriter& W) {
              W.EnterStyle(empty);
              W.ExitStyle(empty);
            }),
            "");
  TdxWebStyle copy;
  copy.SetWidth(TdxWebUnit::Pixel(3));
  TdxWebStyle source;
  source.SetWidth(TdxWebUnit::Pixel(7));
  source.SetHeight(TdxWebUnit::Pixel(2));
  copy.MergeWith(&source);
  EXPECT_EQ(copy.Width(), TdxWebUnit::Pixel(3));
  EXPECT_EQ(copy.Height(), TdxWebUnit::Pixel(2));
  copy.CopyFrom(&source);
  EXPECT_EQ(copy.Width(), TdxWebUnit::Pixel(7));
  TdxWebStyle covered;
  covered.SetForeColor(0xFF00FF00);
  covered.CopyFrom(&registered);
  EXPECT_EQ(U8(covered.CssClass()), "own reg");
  EXPECT_FALSE(covered.IsSet(TdxWebStyle::TAssignedValue::ForeColor));
  style.Font()->ClearDefaults();
  EXPECT_FALSE(style.IsSet(TdxWebStyle::TAssignedValue::FontBold));
  EXPECT_TRUE(style.IsSet(TdxWebStyle::TAssignedValue::FontUnderline));
  EXPECT_THROW(style.SetBorderWidth(TdxWebUnit::Percentage(5)), EArgumentOutOfRangeException);
  // Adding "color" by name after the key keeps one declaration.
  TdxCssStyleCollection colours;
  colours.Add(TdxHtmlTextWriterStyle::Color, u"red");
  colours.Add(u"color", u"blue");
  EXPECT_EQ(U8(colours.BuildString()), "color:blue;");
  EXPECT_EQ(colours.Count(), 1);
  EXPECT_THROW(colours.Add(u"", u"x"), EArgumentNilException);
  EXPECT_EQ(Written([](TdxHtmlTextWriter& W) { W.OpenDiv(); }), "<div>");
  TdxHtmlGenericControl one(TdxHtmlTextWriterTag::P);
  TdxHtmlGenericControl two(TdxHtmlTextWriterTag::P);
  one.SetAttribute(u"a", u"1");
  two.SetAttribute(u"A", u"1");
  EXPECT_TRUE(one.Attributes()->Equals(*two.Attributes()));
  two.SetAttribute(u"a", u"2");
  EXPECT_FALSE(one.Attributes()->Equals(*two.Attributes()));
}

TEST(WebControlsTest, AttributesTextsAndTheControlTree) {
  TdxHtmlGenericControl control(TdxHtmlTextWriterTag::Span);
  control.SetDisabled(true);
  EXPECT_TRUE(control.Disabled());
  control.SetDisabled(false);
  EXPECT_FALSE(control.Disabled());
  control.SetAttribute(u"title", u"a\"b");
  control.SetAttribute(u"empty", u"");
  // Every text attribute with a value is queued, encoded.
  EXPECT_EQ(Written([&control](TdxHtmlTextWriter& W) {
              control.Attributes()->AddAttributes(W);
              W.RenderBeginTag(TdxHtmlTextWriterTag::Span);
              W.RenderEndTag();
            }),
            "<span title=\"a&quot;b\"></span>");
  EXPECT_FALSE(control.ControlStyleCreated());
  control.ControlStyle();
  EXPECT_TRUE(control.ControlStyleCreated());
  EXPECT_EQ(U8(TdxHtmlControl::MapIntegerAttributeToString(-1)), "");
  EXPECT_EQ(U8(TdxHtmlControl::MapIntegerAttributeToString(12)), "12");
  TdxHtmlAnchor anchor;
  anchor.SetHRef(u"a b.htm");
  EXPECT_EQ(U8(anchor.HRef()), "a b.htm");
  TdxHtmlGenericControl paragraph(TdxHtmlTextWriterTag::P);
  paragraph.SetInnerText(u"a<b>&c");
  EXPECT_EQ(Rendered(paragraph), "<p>a&lt;b&gt;&amp;c</p>");
  EXPECT_EQ(U8(paragraph.GetInnerText()), "a<b>&c");
  TdxWebControlBase* child =
      paragraph.Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::B));
  EXPECT_TRUE(child->IsDescendentOf(&paragraph));
  EXPECT_TRUE(paragraph.IsDescendentOf(&paragraph));
  EXPECT_FALSE(paragraph.IsDescendentOf(child));
  TdxWebImageControl image;
  image.SetImageAlign(TdxWebImageAlign::TextTop);
  EXPECT_EQ(image.ImageAlign(), TdxWebImageAlign::TextTop);
  EXPECT_THROW(image.SetImageAlign(static_cast<TdxWebImageAlign>(99)),
               EArgumentOutOfRangeException);
  // A tag rule is registered once and rendered as a rule for the tag.
  TdxStyleWebControl styles;
  styles.RegisterCommonCssStyle(u"margin:0", u"p");
  styles.RegisterCommonCssStyle(u"margin:0", u"div");
  StringTextWriter text;
  styles.RenderTagStyles(text);
  EXPECT_EQ(U8(text.Text()), "p {margin:0}\r\n");
}

TEST(WebControlsTest, StyleSheetNamesEveryTextApart) {
  TdxStyleWebControl styles;
  const String one = styles.RegisterCssClass(u"color:red");
  EXPECT_EQ(styles.RegisterCssClass(u"color:red"), one);
  EXPECT_EQ(U8(one).substr(0, 2), "cs");
  EXPECT_EQ(styles.RegisterCssClass(u"COLOR:RED"), one + u"_1");
  // "ab" and "b2" share their hash; the second text gets its own name.
  const String ab = styles.RegisterCssClass(u"ab");
  EXPECT_EQ(styles.RegisterCssClass(u"b2"), ab + u"_1");
  EXPECT_THROW(styles.RegisterClientScriptBlock(u"k", u"s"), ENotSupportedException);
  StringTextWriter text;
  styles.RenderStyles(text);
  EXPECT_EQ(U8(text.Text()).find(".cs"), 0u);
  EXPECT_EQ(CountOf(U8(text.Text()), "\r\n"), 4u);
  EXPECT_EQ(U8(CssFontFamilyValue(u"Arial")), "Arial");
  EXPECT_EQ(U8(CssFontFamilyValue(u"Times New Roman")), "Times New Roman");
  EXPECT_EQ(U8(CssFontFamilyValue(u"Font 2")), "'Font 2'");
  const std::string hostile = U8(CssFontFamilyValue(u"x}</style><script>"));
  EXPECT_EQ(hostile.find('<'), std::string::npos) << hostile;
  EXPECT_EQ(hostile.find('}'), std::string::npos) << hostile;
}

TReadDocument ReadBack(const std::string& APage) {
  MemoryStream stream(std::vector<uint8_t>(APage.begin(), APage.end()));
  return ReadDocumentWith<TdxHtmlImporter, TdxHtmlDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxHtmlDocumentImporterOptions&) {});
}

// ---- Pages of small models ---------------------------------------------------

struct THtmlPage {
  std::unique_ptr<TdxDocumentModel> Model;
  std::string Text;
};

std::unique_ptr<TdxDocumentModel> NewHtmlModel(StringView AText) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  if (!AText.empty())
    model->MainPieceTable()->InsertText(0, String(AText), false);
  return model;
}

std::string SaveHtml(TdxDocumentModel& AModel,
                     void (*AConfigure)(TdxHtmlDocumentExporterOptions&) = nullptr) {
  std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
      Construct<TdxHtmlDocumentExporterOptions>();
  if (AConfigure)
    AConfigure(*options);
  TdxHtmlExporter exporter(&AModel, options.get());
  MemoryStream stream;
  exporter.Export(stream);
  return std::string(stream.Data().begin(), stream.Data().end());
}

std::string BodyOfPage(const std::string& APage) {
  const size_t start = APage.find("<body>");
  const size_t end = APage.rfind("</body>");
  return start == std::string::npos ? APage : APage.substr(start + 6, end - start - 6);
}

void ExpectWellFormedXhtml(const std::string& AXhtml) {
  char name[] = "/tmp/zendrel-html-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream out(name, std::ios::binary);
    out << AXhtml;
  }
  const std::string command = std::string("xmllint --noout --nonet ") + name + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << AXhtml;
  std::remove(name);
}

TEST(HtmlExporterTest, TheDefaultPageOfOneParagraph) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"a & <b>");
  const std::string page = SaveHtml(*model);
  EXPECT_EQ(page.find("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""), 0u);
  EXPECT_NE(page.find("<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                      "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                      "xmlns:o=\"urn:schemas-microsoft-com:office:office\">"),
            std::string::npos);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"),
            std::string::npos);
  EXPECT_NE(page.find("<style type=\"text/css\">"), std::string::npos);
  EXPECT_NE(page.find("a &amp; &lt;b&gt;</span></p>"), std::string::npos) << page;
  ExpectWellFormedXhtml(page);
}

TEST(HtmlExporterTest, PageVariants) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"x");
  const std::string html5 =
      SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetUseHtml5(true); });
  // Only the Office prefix of the empty paragraphs' "<o:p>" is bound.
  EXPECT_EQ(html5.find("<!DOCTYPE html>\r\n<html "
                       "xmlns:o=\"urn:schemas-microsoft-com:office:office\">"),
            0u)
      << html5;
  const std::string body = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetExportRootTag(TdxExportRootTag::Body);
  });
  EXPECT_EQ(body.find("<body>\r\n\t<style type=\"text/css\">"), 0u) << body;
  EXPECT_EQ(body.find("<head>"), std::string::npos);
  const std::string inlined = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
  });
  EXPECT_EQ(inlined.find("<style"), std::string::npos);
  EXPECT_NE(inlined.find("<p style=\"text-align:left;"), std::string::npos) << inlined;
  const std::string utf16 =
      SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetEncoding(CodePageUTF16); });
  ASSERT_GE(utf16.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(utf16[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(utf16[1]), 0xFE);
  // The page colour: none for the empty colour, "transparent" for the
  // transparent one.
  EXPECT_EQ(SaveHtml(*model).find("bgcolor"), std::string::npos);
  model->DocumentSettings()->SetPageBackColor(0x00FFFFFF);
  EXPECT_NE(SaveHtml(*model).find("<body bgcolor=\"transparent\">"), std::string::npos);
  const std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
      Construct<TdxHtmlDocumentExporterOptions>();
  TdxHtmlExporter exporter(model.get(), options.get());
  // No target file, no folder for files.
  EXPECT_EQ(U8(exporter.FilesPath()), "");
  EXPECT_EQ(U8(exporter.RelativeUri()), "");
}

// A font name cannot end the style element or the declaration, in the
// style sheet or inline.
TEST(HtmlExporterTest, HostileFontNamesStayInsideTheirDeclaration) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"x");
  model->MainPieceTable()->Runs()->GetItem(0)->SetFontName(
      u"x}</style><script>alert(1)</script><style>'\"");
  for (const TdxCssPropertiesExportType type :
       {TdxCssPropertiesExportType::Style, TdxCssPropertiesExportType::Inline}) {
    static TdxCssPropertiesExportType current;
    current = type;
    const std::string page = SaveHtml(
        *model, [](TdxHtmlDocumentExporterOptions& O) { O.SetCssPropertiesExportType(current); });
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_EQ(CountOf(page, "</style"), type == TdxCssPropertiesExportType::Style ? 1u : 0u)
        << page;
    ExpectWellFormedXhtml(page);
  }
}

TEST(HtmlExporterTest, RunsSpansAndParagraphs) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"aa  bb\vcc\fdd");
  TdxPieceTable* main = model->MainPieceTable();
  // Headers are not written.
  TdxSection* section = model->Sections()->GetItem(0);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  static_cast<TdxPieceTable*>(
      section->Headers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable())
      ->InsertText(0, u"header text", false);
  main->InsertParagraph(main->DocumentEndLogPosition(), false);
  main->InsertText(main->DocumentEndLogPosition(), u"Head", false);
  static_cast<TdxParagraph*>(main->Paragraphs()->GetItem(1))->SetOutlineLevel(3);
  main->InsertParagraph(main->DocumentEndLogPosition(), false);
  const std::string body = BodyOfPage(SaveHtml(*model));
  EXPECT_NE(body.find("aa<span style='mso-spacerun:yes'>\u00a0\u00a0</span>bb"), std::string::npos)
      << body;
  EXPECT_NE(body.find("bb<br/>cc dd"), std::string::npos) << body;
  EXPECT_EQ(body.find("header text"), std::string::npos) << body;
  EXPECT_NE(body.find("<h3"), std::string::npos) << body;
  EXPECT_NE(body.find("<o:p>&nbsp;</o:p>"), std::string::npos) << body;
  const std::string ignored = BodyOfPage(SaveHtml(
      *model, [](TdxHtmlDocumentExporterOptions& O) { O.SetIgnoreParagraphOutlineLevel(true); }));
  EXPECT_EQ(ignored.find("<h3"), std::string::npos);
}

TEST(HtmlExporterTest, HyperlinksAndBookmarks) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"go here now");
  TdxPieceTable* main = model->MainPieceTable();
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"http://example.com/a\"b");
  info->SetTarget(u"_blank");
  main->CreateHyperlinkField(3, 4, std::move(info), false);
  main->CreateBookmark(0, 2, u"mark");
  const std::string page = SaveHtml(*model);
  const std::string body = BodyOfPage(page);
  EXPECT_NE(body.find("<a name=\"mark\">"), std::string::npos) << body;
  EXPECT_NE(body.find("href=\"http://example.com/a&quot;b\""), std::string::npos) << body;
  EXPECT_NE(body.find("target=\"_blank\""), std::string::npos) << body;
  ExpectWellFormedXhtml(page);
  const std::string html5 =
      BodyOfPage(SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetUseHtml5(true); }));
  EXPECT_NE(html5.find("<a id=\"mark\">"), std::string::npos) << html5;
  // A bookmark that starts inside the link's result starts after the link.
  main->CreateBookmark(main->Paragraphs()->GetItem(0)->EndLogPosition() - 5, 3, u"inside");
  const std::string after = BodyOfPage(SaveHtml(*model));
  EXPECT_LT(after.find("</a>"), after.find("<a name=\"inside\">")) << after;
  // A link to the document's top is a page's "#".
  std::unique_ptr<TdxDocumentModel> up = NewHtmlModel(u"up");
  auto top = std::make_unique<TdxHyperlinkInfo>();
  top->SetAnchor(u"_top");
  up->MainPieceTable()->CreateHyperlinkField(0, 2, std::move(top), false);
  const std::string topBody = BodyOfPage(SaveHtml(*up));
  EXPECT_NE(topBody.find("href=\"#\""), std::string::npos) << topBody;
}

// Fault: a paragraph's own line breaks at its end, and the capitals of its
// mark, were lost on the way back.
TEST(HtmlExporterTest, ParagraphEndsReadBackAsTheyWere) {
  const TReadDocument original = ReadBack("<div>a<br><br><br></div><p>b<br><br><br><br></p>"
                                          "<h1 style='text-transform:uppercase'>Head "
                                          "<span style='text-transform:none'>line</span></h1>");
  ASSERT_EQ(ToUtf8(original.Error), "");
  ASSERT_EQ(ToUtf8(original.Text()), "a\v\r\nb\v\v\r\nHead line");
  const TReadDocument back = ReadBack(SaveHtml(*original.Model));
  ASSERT_EQ(ToUtf8(back.Error), "");
  EXPECT_EQ(ToUtf8(back.Text()), ToUtf8(original.Text()));
  for (int32_t p = 0; p < 2; ++p)
    EXPECT_EQ(back.ParagraphValues(p)->Info()->SpacingAfter(),
              original.ParagraphValues(p)->Info()->SpacingAfter());
  const auto mark = [](const TReadDocument& ADocument) {
    return ADocument.Run(ADocument.Paragraph(2)->LastRunIndex())->MergedCharacterFormatting();
  };
  ASSERT_TRUE(mark(original)->AllCaps());
  EXPECT_TRUE(mark(back)->AllCaps());
  EXPECT_TRUE(back.Character(u"Head").AllCaps());
  EXPECT_FALSE(back.Character(u"line").AllCaps());
}

TEST(HtmlExporterTest, EqualRunsShareASpan) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"onetwothree");
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  main->SplitTextRun(0, 0, 3);
  main->SplitTextRun(0, 1, 3);
  model->EndUpdate();
  // Equal runs merge; a colour makes a span of its own.
  EXPECT_EQ(CountOf(BodyOfPage(SaveHtml(*model)), "<span"), 1u);
  main->Runs()->GetItem(1)->SetForeColor(0xFFFF0000);
  EXPECT_EQ(CountOf(BodyOfPage(SaveHtml(*model)), "<span"), 3u);
  main->Runs()->GetItem(1)->SetForeColor(0);
  main->Runs()->GetItem(1)->SetScript(TdxCharacterFormattingScript::Superscript);
  const std::string body = BodyOfPage(SaveHtml(*model));
  EXPECT_EQ(CountOf(body, "<span"), 3u) << body;
  EXPECT_NE(body.find("><sup>two</sup></span>"), std::string::npos) << body;
  // Hidden text is written hidden, in a span of its own.
  main->Runs()->GetItem(2)->SetHidden(true);
  const std::string hidden = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
  });
  EXPECT_NE(hidden.find("display:none;\">three</span>"), std::string::npos) << hidden;
}

TEST(HtmlExporterTest, ListsNestAndNameTheirStyle) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->BeginUpdate();
  const GeneratedDocumentLists lists = AddGeneratedDocumentLists(*model);
  TdxPieceTable& main = *model->MainPieceTable();
  main.Paragraphs()->Clear();
  main.Runs()->Clear();
  main.TextBuffer()->Clear();
  TdxParagraph* deep = AppendGeneratedParagraph(main, {u"deep"});
  deep->SetNumberingListIndex(lists.Numbered);
  deep->SetListLevelIndex(2);
  TdxParagraph* bullet = AppendGeneratedParagraph(main, {u"bullet"});
  bullet->SetNumberingListIndex(lists.Bulleted);
  bullet->SetListLevelIndex(0);
  AppendGeneratedParagraph(main, {u"after"});
  model->Sections()->GetItem(0)->SetLastParagraphIndex(main.Paragraphs()->Count() - 1);
  model->EndUpdate();
  const std::string page = SaveHtml(*model);
  const std::string body = BodyOfPage(page);
  // A list starting at level 2 opens three lists at once.
  EXPECT_EQ(CountOf(body, "<ol"), 3u) << body;
  EXPECT_EQ(CountOf(body, "</ol>"), 3u) << body;
  EXPECT_EQ(CountOf(body, "<ul"), 1u) << body;
  EXPECT_NE(body.find("</ul>\r\n\t\t<p"), std::string::npos) << body;
  EXPECT_NE(page.find("list-style-type:decimal"), std::string::npos);
  EXPECT_NE(page.find("list-style-type:disc"), std::string::npos);
  ExpectWellFormedXhtml(page);
  // As plain text the numbers lead their paragraphs.
  const std::string plain = BodyOfPage(SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetHtmlNumberingListExportFormat(TdxHtmlNumberingListExportFormat::PlainTextFormat);
  }));
  EXPECT_EQ(plain.find("<ol"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("<li"), std::string::npos) << plain;
  // The separator's tab is kept where white space stays.
  EXPECT_NE(plain.find("1.<span style='mso-spacerun:yes;white-space:pre'>\t</span>deep</span>"),
            std::string::npos)
      << plain;
  EXPECT_EQ(CountOf(plain, "<p"), 3u) << plain;
}

// Each level is written with its own kind of list: a bulleted level inside a
// numbered list was written as an ol, which other readers number.
TEST(HtmlExporterTest, EachLevelTakesTheTagOfItsKind) {
  struct TCase {
    const char* Source;
    size_t Ol, Ul;
  };
  const TCase cases[] = {
      {"<ol><li>one<ul><li>bullet</li></ul></li><li>two</li></ol>", 1, 1},
      {"<ul><li>bullet<ol><li>one</li><li>two</li></ol></li><li>next</li></ul>", 1, 1},
      {"<ol><li>one<ol><li>two</li></ol></li></ol>", 2, 0},
  };
  for (const TCase& c : cases) {
    const TReadDocument read = ReadBack(c.Source);
    const std::string body = BodyOfPage(SaveHtml(*read.Model));
    EXPECT_EQ(CountOf(body, "<ol"), c.Ol) << c.Source << "\n" << body;
    EXPECT_EQ(CountOf(body, "<ul"), c.Ul) << c.Source << "\n" << body;
  }
}

// Whether every li of a page sits inside an ol or ul.
bool EveryItemInAList(const std::string& ABody) {
  int32_t open = 0;
  for (size_t at = ABody.find('<'); at != std::string::npos; at = ABody.find('<', at + 1)) {
    const std::string tag = ABody.substr(at, 4);
    if (tag == "<ol " || tag == "<ol>" || tag == "<ul " || tag == "<ul>")
      ++open;
    else if (tag == "</ol" || tag == "</ul")
      --open;
    else if ((tag == "<li " || tag == "<li>") && open <= 0)
      return false;
  }
  return true;
}

// Going back from a deep level to the first, in the same list or another,
// keeps the item inside a list even when the outer levels opened at once.
TEST(HtmlExporterTest, AShallowerItemAfterADeepStartStaysInAList) {
  for (const bool sameList : {true, false}) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->BeginUpdate();
    const GeneratedDocumentLists lists = AddGeneratedDocumentLists(*model);
    TdxPieceTable& main = *model->MainPieceTable();
    main.Paragraphs()->Clear();
    main.Runs()->Clear();
    main.TextBuffer()->Clear();
    TdxParagraph* deep = AppendGeneratedParagraph(main, {u"deep"});
    deep->SetNumberingListIndex(lists.Numbered);
    deep->SetListLevelIndex(2);
    TdxParagraph* shallow = AppendGeneratedParagraph(main, {u"shallow"});
    shallow->SetNumberingListIndex(sameList ? lists.Numbered : lists.Bulleted);
    shallow->SetListLevelIndex(0);
    model->Sections()->GetItem(0)->SetLastParagraphIndex(main.Paragraphs()->Count() - 1);
    model->EndUpdate();
    const std::string body = BodyOfPage(SaveHtml(*model));
    EXPECT_TRUE(EveryItemInAList(body)) << body;
    EXPECT_EQ(CountOf(body, "<li"), 2u) << body;
    const TReadDocument back = ReadBack(SaveHtml(*model));
    ASSERT_EQ(U8(back.Error), "");
    EXPECT_GE(back.Main().Paragraphs()->GetItem(1)->GetNumberingListIndex(), 0) << sameList;
  }
}

// A second list over the same definition that starts its numbering anew
// opens a list element of its own, which says where it starts, whether it
// follows an item of the first list's level or a deeper one.
TEST(HtmlExporterTest, AListRestartingTheNumberingOfTheSameDefinitionStartsAnew) {
  for (const int32_t middleLevel : {0, 1}) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->BeginUpdate();
    const GeneratedDocumentLists lists = AddGeneratedDocumentLists(*model);
    const int32_t abstract =
        (*model->NumberingLists())[lists.Numbered]->AbstractNumberingListIndex();
    model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(model.get(), abstract));
    const int32_t restarted = model->NumberingLists()->Count() - 1;
    auto* start = dynamic_cast<IdxOverrideListLevel*>(
        (*model->NumberingLists())[restarted]->Levels()->GetItem(0));
    ASSERT_NE(start, nullptr);
    start->SetOverrideStart(true);
    start->SetNewStart(5);
    TdxPieceTable& main = *model->MainPieceTable();
    main.Paragraphs()->Clear();
    main.Runs()->Clear();
    main.TextBuffer()->Clear();
    const std::pair<const char16_t*, std::pair<int32_t, int32_t>> items[] = {
        {u"one", {lists.Numbered, 0}},
        {u"two", {lists.Numbered, middleLevel}},
        {u"five", {restarted, 0}}};
    for (const auto& [text, list] : items) {
      TdxParagraph* paragraph = AppendGeneratedParagraph(main, {text});
      paragraph->SetNumberingListIndex(list.first);
      paragraph->SetListLevelIndex(list.second);
    }
    AppendGeneratedParagraph(main, {u"after"});
    model->Sections()->GetItem(0)->SetLastParagraphIndex(main.Paragraphs()->Count() - 1);
    model->EndUpdate();
    const std::string body = BodyOfPage(SaveHtml(*model));
    SCOPED_TRACE(body);
    EXPECT_TRUE(EveryItemInAList(body));
    const size_t five = body.find("five");
    ASSERT_NE(five, std::string::npos);
    // The item's own list, at the top, starting at 5.
    const size_t list = body.rfind("<ol", five);
    EXPECT_EQ(body.substr(list, 13), "<ol start=\"5\"");
    EXPECT_EQ(CountOf(body.substr(0, list), "<ol"), CountOf(body.substr(0, list), "</ol>"));
  }
}

TEST(HtmlExporterTest, ListStyleTypes) {
  EXPECT_EQ(U8(TdxHtmlParagraphStyleHelper::GetBulletType(u"Wingdings", u"x")), "square");
  EXPECT_EQ(U8(TdxHtmlParagraphStyleHelper::GetBulletType(u"Courier New", u"x")), "circle");
  EXPECT_EQ(U8(TdxHtmlParagraphStyleHelper::GetBulletType(u"Arial", u"o")), "circle");
  EXPECT_EQ(U8(TdxHtmlParagraphStyleHelper::GetBulletType(u"Arial", u"\u00b7")), "disc");
  EXPECT_TRUE(TdxHtmlParagraphStyleHelper::IsNotChangedDisplayFormat(u"x."));
  EXPECT_FALSE(TdxHtmlParagraphStyleHelper::IsNotChangedDisplayFormat(u"%0:s."));
}

TEST(HtmlExporterTest, TablesWithMergedCells) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"");
  TdxPieceTable* main = model->MainPieceTable();
  TdxTable* table = main->InsertTable(0, 3, 2);
  table->Rows()[0]->Cells()[1]->SetVerticalMerging(TdxMergingState::Restart);
  table->Rows()[1]->Cells()[1]->SetVerticalMerging(TdxMergingState::Continue);
  main->InsertText(0, u"a", false);
  const std::string page = SaveHtml(*model);
  const std::string body = BodyOfPage(page);
  EXPECT_EQ(CountOf(body, "<td"), 5u) << body;
  EXPECT_EQ(CountOf(body, "rowspan=\"2\""), 1u) << body;
  EXPECT_NE(body.find("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\""), std::string::npos)
      << body;
  EXPECT_NE(body.find("border-collapse:collapse"), std::string::npos);
  ExpectWellFormedXhtml(page);
}

// Regression: each level of a nesting indented its lines one tab deeper, so
// the page of a nesting of depth N held N squared tabs (16 MB at 2,000
// levels). The indentation now stops deepening; the page stays well formed
// with every table and the text.
TEST(HtmlExporterTest, ADeepNestingIsIndentedNoDeeperThanTheWritersLimit) {
  // Deep enough to pass the limit, shallow enough for the XML check's own.
  constexpr int32_t depth = 60;
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"");
  TdxPieceTable* main = model->MainPieceTable();
  for (int32_t i = 0; i < depth; ++i)
    main->InsertTable(0, 1, 1);
  main->InsertText(0, u"Deep", false);
  const std::string page = SaveHtml(*model);
  EXPECT_EQ(CountOf(page, "<table"), static_cast<size_t>(depth));
  const std::string deepest = "\n" + std::string(TdxHtmlTextWriter::MaxIndentTabs, '\t');
  EXPECT_NE(page.find(deepest + "<"), std::string::npos);
  EXPECT_EQ(page.find(deepest + "\t"), std::string::npos);
  EXPECT_NE(page.find(">Deep<"), std::string::npos);
  ExpectWellFormedXhtml(page);
}

TEST(HtmlExporterTest, AHyperlinkOverTwoParagraphsOpensInEach) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"one");
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertParagraph(3, false);
  main->InsertText(4, u"two", false);
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetAnchor(u"top");
  main->CreateHyperlinkField(1, 5, std::move(info), false);
  const std::string page = SaveHtml(*model);
  EXPECT_EQ(CountOf(BodyOfPage(page), "href=\"#top\""), 2u) << page;
  ExpectWellFormedXhtml(page);
}

// The options that shape a run's declarations: its font size in points or
// pixels, and the declarations equal to the document's defaults kept or
// left out.
TEST(HtmlExporterTest, RunDeclarationsFollowTheOptions) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"x");
  const struct {
    void (*Configure)(TdxHtmlDocumentExporterOptions&);
    const char* Span;
  } cases[] = {
      {nullptr, "<span style=\"background-color:transparent;font-family:Calibri;font-size:11pt;"
                "font-weight:normal;font-style:normal;\">x</span>"},
      {[](TdxHtmlDocumentExporterOptions& O) { O.SetFontUnit(TdxHtmlFontUnit::Pixel); },
       "<span style=\"background-color:transparent;font-family:Calibri;font-size:15px;"
       "font-weight:normal;font-style:normal;\">x</span>"},
      {[](TdxHtmlDocumentExporterOptions& O) { O.SetDefaultCharacterPropertiesExportToCss(false); },
       "<span>x</span>"},
  };
  for (const auto& c : cases) {
    static void (*configure)(TdxHtmlDocumentExporterOptions&);
    configure = c.Configure;
    const std::string body = BodyOfPage(SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
      O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
      if (configure)
        configure(O);
    }));
    EXPECT_NE(body.find(c.Span), std::string::npos) << c.Span << "\n" << body;
  }
}

TEST(HtmlExporterTest, NotesLinkBothWays) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(model.get()));
  auto note = static_cast<TdxPieceTable*>(model->FootNotes()->GetItem(0)->PieceTable());
  model->UnsafeEditor()->InsertFirstParagraph(note);
  note->InsertText(0, u" note", false);
  note->InsertFootNoteRun(0, 0, -1);
  model->MainPieceTable()->InsertFootNoteRun(0, 1, 0);
  const std::string page = SaveHtml(*model);
  const std::string body = BodyOfPage(page);
  EXPECT_NE(body.find("<a href=\"#_ftn0\" name=\"_ftn_GoBack0\""), std::string::npos) << body;
  EXPECT_NE(body.find("[1]</span></a>"), std::string::npos) << body;
  EXPECT_NE(body.find("<a href=\"#_ftn_GoBack0\" name=\"_ftn0\""), std::string::npos) << body;
  EXPECT_LT(body.find("_ftn_GoBack0\""), body.find(" note"));
  ExpectWellFormedXhtml(page);
  // The options name the anchors and format the number.
  const std::string named = BodyOfPage(SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetFootNoteNamePrefix(u"fn");
    O.SetFootNoteNumberStringFormat(u"(%0:s)");
  }));
  EXPECT_NE(named.find("<a href=\"#fn0\" name=\"fn_GoBack0\""), std::string::npos) << named;
  EXPECT_NE(named.find("(1)</span></a>"), std::string::npos) << named;
  model->DocumentCapabilities()->SetFootNotes(TdxDocumentCapability::Disabled);
  const std::string forbidden = BodyOfPage(SaveHtml(*model));
  EXPECT_EQ(forbidden.find("_ftn"), std::string::npos) << forbidden;
  EXPECT_EQ(forbidden.find(" note"), std::string::npos) << forbidden;
}

// ---- Pictures ------------------------------------------------------------------

void InsertPicture(TdxDocumentModel& AModel, int32_t APosition, std::vector<uint8_t> ABytes) {
  MemoryStream stream(std::move(ABytes));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  ASSERT_NE(image, nullptr);
  AModel.MainPieceTable()->InsertInlinePicture(APosition, image, 100, 100, false);
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& APath) {
  std::ifstream file(APath, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

// A folder of its own for the files a save writes; removed afterwards.
struct THtmlSaveFolder {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("zendrel-html-save-" + std::to_string(getpid()));
  THtmlSaveFolder() {
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~THtmlSaveFolder() { std::filesystem::remove_all(Path); }
};

// The application's save: through the one save-to-file path, pictures into
// the folder beside the page, a file already there never overwritten.
TEST(HtmlPicturesTest, PicturesGoIntoTheFilesFolder) {
  RegisterHtmlFormat();
  const ScopeClose unregister([] { UnregisterHtmlFormat(); });
  THtmlSaveFolder folder;
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  InsertPicture(*model, 1, EncodedPicture(ImageEncoding::Png, 20, 10));
  InsertPicture(*model, 2, EncodedPicture(ImageEncoding::Png, 4, 4));
  std::filesystem::create_directories(folder.Path / "page_files");
  std::ofstream(folder.Path / "page_files" / "image0.png") << "kept";
  const std::filesystem::path target = folder.Path / "page.htm";
  TdxDocumentExportHelper helper(model.get());
  ASSERT_TRUE(helper.ExportToFile(
      FromUtf8(target.string()), TdxRichEditDocumentFormat::Html,
      dynamic_cast<IdxExportManagerService*>(model->GetExportManagerService())));
  const std::vector<uint8_t> bytes = FileBytes(target);
  const std::string page(bytes.begin(), bytes.end());
  EXPECT_EQ(page.find("<!DOCTYPE"), 0u);
  EXPECT_NE(page.find("<img width=\"20\" height=\"10\" src=\"page_files/image1.png\" alt=\"\" "
                      "style=\"border-width:0px;\" />"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("src=\"page_files/image2.png\""), std::string::npos) << page;
  EXPECT_EQ(FileBytes(folder.Path / "page_files" / "image0.png").size(), 4u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path / "page_files" / "image2.png"));
  ExpectWellFormedXhtml(page);
  // Only the page and its folder: the temporary file went over the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path),
                          std::filesystem::directory_iterator()),
            2);
}

// Lets the file-based provider write the first picture, then fails the save
// as a full disk would.
class FailingSecondPictureProvider : public InterfacedObject, public IdxUriProvider {
public:
  String CreateImageUri(const String&, TdxOfficeImage*, const String&) override {
    if (++FPictures == 2)
      throw Exception(u"disk full");
    return String();
  }
  String CreateCssUri(const String&, const String&, const String&) override { return String(); }

private:
  int FPictures = 0;
};

// A save that failed half-way left the pictures it had written, and the
// folder it made for them, beside the page; files that were there stay.
TEST(HtmlPicturesTest, AFailedSaveLeavesNoPictureFilesBehind) {
  RegisterHtmlFormat();
  const ScopeClose unregister([] { UnregisterHtmlFormat(); });
  for (const bool folderExisted : {false, true}) {
    SCOPED_TRACE(folderExisted ? "folder existed" : "new folder");
    THtmlSaveFolder folder;
    std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
    InsertPicture(*model, 1, EncodedPicture(ImageEncoding::Png, 20, 10));
    InsertPicture(*model, 2, EncodedPicture(ImageEncoding::Png, 4, 4));
    IntfPtr<IdxUriProviderService> service = model->GetService<IdxUriProviderService>();
    service->RegisterProvider(new FailingSecondPictureProvider);
    const std::filesystem::path files = folder.Path / "page_files";
    if (folderExisted) {
      std::filesystem::create_directories(files);
      std::ofstream(files / "image0.png") << "kept";
    }
    const std::filesystem::path target = folder.Path / "page.htm";
    std::ofstream(target) << "old";
    TdxDocumentExportHelper helper(model.get());
    EXPECT_EQ(MessageOf<Exception>([&] {
                helper.ExportToFile(
                    FromUtf8(target.string()), TdxRichEditDocumentFormat::Html,
                    dynamic_cast<IdxExportManagerService*>(model->GetExportManagerService()));
              }),
              u"disk full");
    const std::vector<uint8_t> bytes = FileBytes(target);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path))
      left.push_back(std::filesystem::relative(entry.path(), folder.Path).string());
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected =
        folderExisted ? std::vector<std::string>{"page.htm", "page_files", "page_files/image0.png"}
                      : std::vector<std::string>{"page.htm"};
    EXPECT_EQ(left, expected);
  }
}

TEST(HtmlPicturesTest, EmbeddedAndAbsoluteAddresses) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  InsertPicture(*model, 1, EncodedPicture(ImageEncoding::Png, 3, 3));
  const std::string embedded =
      SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetEmbedImages(true); });
  EXPECT_NE(embedded.find("src=\"data:image/png;base64,iVBOR"), std::string::npos) << embedded;
  // A hidden picture is written hidden.
  model->MainPieceTable()->Runs()->GetItem(1)->SetHidden(true);
  const std::string hidden = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
  });
  EXPECT_NE(hidden.find("display:none;\"><img"), std::string::npos) << hidden;
  EXPECT_TRUE(ReadBack(hidden).Run(1)->MergedCharacterFormatting()->Hidden()) << hidden;
  model->MainPieceTable()->Runs()->GetItem(1)->SetHidden(false);
  // A scaled copy: a 3 x 3 picture shown at 6 x 6 pixels embeds 6 x 6.
  auto* run = dynamic_cast<TdxInlinePictureRun*>(model->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(run, nullptr);
  run->SetActualSize(TSize{90, 90});
  const std::string scaled = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetEmbedImages(true);
    O.SetScaleEmbeddedImages(true);
  });
  const size_t data = scaled.find("base64,");
  ASSERT_NE(data, std::string::npos);
  std::vector<uint8_t> png;
  ASSERT_TRUE(
      TryBase64Decode(FromUtf8(scaled.substr(data + 7, scaled.find('"', data) - data - 7)), png));
  std::unique_ptr<Bitmap> decoded = Bitmap::Decode(png.data(), png.size());
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 6);
  // The data provider is gone after the export.
  THtmlSaveFolder folder;
  static std::string target;
  target = (folder.Path / "abs.htm").string();
  const std::string absolute = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetTargetUri(FromUtf8(target));
    O.SetUriExportType(TdxUriExportType::Absolute);
  });
  EXPECT_NE(absolute.find("src=\"file:///"), std::string::npos) << absolute;
  EXPECT_TRUE(std::filesystem::exists(folder.Path / "abs_files" / "image0.png"));
}

// A page with no file of its own (a memory stream, the document's HTML
// text) has no folder beside it: its pictures are embedded, a linked style
// sheet becomes a style element, and nothing is written into the working
// directory. A provider the caller registered is asked first.
TEST(HtmlPicturesTest, APageWithoutAFileWritesNothingBesideTheProcess) {
  RegisterHtmlFormat();
  const ScopeClose unregister([] { UnregisterHtmlFormat(); });
  THtmlSaveFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path);
  const ScopeClose back([&previous] { std::filesystem::current_path(previous); });
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  InsertPicture(*model, 1, EncodedPicture(ImageEncoding::Png, 3, 3));
  const struct {
    const char* Name;
    void (*Configure)(TdxHtmlDocumentExporterOptions&);
  } cases[] = {
      {"defaults", nullptr},
      {"absolute",
       [](TdxHtmlDocumentExporterOptions& O) { O.SetUriExportType(TdxUriExportType::Absolute); }},
      {"linked css",
       [](TdxHtmlDocumentExporterOptions& O) {
         O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Link);
       }},
      {"body only",
       [](TdxHtmlDocumentExporterOptions& O) {
         O.SetExportRootTag(TdxExportRootTag::Body);
         O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Link);
       }},
  };
  for (const auto& c : cases) {
    const std::string page = SaveHtml(*model, c.Configure);
    EXPECT_NE(page.find("src=\"data:image/png;base64,iVBOR"), std::string::npos) << c.Name << page;
    EXPECT_NE(page.find("<style type=\"text/css\">"), std::string::npos) << c.Name << page;
    EXPECT_EQ(page.find("<link"), std::string::npos) << c.Name << page;
  }
  EXPECT_NE(U8(model->InternalAPI()->HtmlText()).find("src=\"data:image/png;base64,"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path));

  // The caller's own provider serves the pictures and the sheet.
  struct TCallerProvider : InterfacedObject, IdxUriProvider {
    String CreateImageUri(const String&, TdxOfficeImage*, const String&) override {
      return u"cid:picture";
    }
    String CreateCssUri(const String&, const String&, const String&) override {
      return u"cid:sheet";
    }
  };
  IntfPtr<IdxUriProvider> own(new TCallerProvider);
  IntfPtr<IdxUriProviderService> service = model->GetService<IdxUriProviderService>();
  ASSERT_TRUE(service);
  service->RegisterProvider(own.Get());
  const ScopeClose unregisterOwn([&] { service->UnregisterProvider(own.Get()); });
  const std::string served = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Link);
  });
  EXPECT_NE(served.find("src=\"cid:picture\""), std::string::npos) << served;
  EXPECT_NE(served.find("href=\"cid:sheet\""), std::string::npos) << served;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
}

TEST(HtmlPicturesTest, MetafilesBecomeBitmapsOfTheirDisplaySize) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  InsertPicture(*model, 1, HandmadeWmf(8, {100, 50}));
  const std::string page =
      SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetEmbedImages(true); });
  EXPECT_NE(page.find("src=\"data:image/png;base64,"), std::string::npos) << page;
  EXPECT_EQ(BodyOfPage(page).find("width="), std::string::npos) << page;
  const std::string kept = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetEmbedImages(true);
    O.SetKeepExternalImageSize(true);
  });
  EXPECT_NE(kept.find("src=\"data:application/x-msmetafile;base64,"), std::string::npos) << kept;
  EXPECT_NE(BodyOfPage(kept).find("width="), std::string::npos) << kept;
  // Sizes asked for always: the bitmap's img says its size.
  const std::string sized = SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
    O.SetEmbedImages(true);
    O.SetExportImageSize(TdxExportImageSize::Always);
  });
  EXPECT_NE(sized.find("src=\"data:image/png;base64,"), std::string::npos) << sized;
  EXPECT_NE(BodyOfPage(sized).find("width="), std::string::npos) << sized;
  EXPECT_NE(BodyOfPage(sized).find("height="), std::string::npos) << sized;
  // A column short where the width is corrected; a 1-pixel picture stays 1.
  MemoryStream stream(HandmadeWmf(8, {100, 50}));
  std::unique_ptr<TdxOfficeImage> wmf = TdxOfficeImage::CreateImage(stream);
  EXPECT_EQ(
      TdxHtmlExportHelper::CreateBitmapFromSourceImage(wmf.get(), 10, 5, true)->SizeInPixels(),
      (TSize{9, 5}));
  EXPECT_EQ(TdxHtmlExportHelper::CreateBitmapFromSourceImage(wmf.get(), 1, 5, true)->SizeInPixels(),
            (TSize{1, 5}));
}

TEST(HtmlPicturesTest, AFloatingPictureIsADivOfItsSize) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  MemoryStream stream(EncodedPicture(ImageEncoding::Png, 2, 2));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  std::unique_ptr<TdxOfficeImageReference> reference = model->CreateImage(image);
  model->BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor = model->MainPieceTable()->InsertFloatingObjectAnchor(1);
  anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, reference.get()));
  TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
  properties->SetActualSize(TSize{180, 1});
  properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
  properties->SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::Right);
  properties->SetLeftDistance(20);
  model->EndUpdate();
  const std::string body = BodyOfPage(
      SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) { O.SetEmbedImages(true); }));
  EXPECT_NE(body.find("<div style=\"float:right;margin:0pt 0pt 0pt 1pt;width:9pt;"
                      "height:0.0500000007450581pt;\">"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("<img width=\"12\" height=\"1\" src=\"data:image/png"), std::string::npos)
      << body;
}

// The text box's own text goes into its div: its content's piece table is
// the anchor's, whose paragraphs hold the anchor again and recursed without
// end.
TEST(HtmlPicturesTest, AFloatingTextBoxIsADivOfItsOwnText) {
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"ab");
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(model.get());
  static_cast<TdxPieceTable*>(box->PieceTable())->InsertText(0, u"inside", false);
  model->BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor = model->MainPieceTable()->InsertFloatingObjectAnchor(1);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  model->EndUpdate();
  const std::string body = BodyOfPage(SaveHtml(*model));
  const size_t div = body.find("<div");
  ASSERT_NE(div, std::string::npos) << body;
  EXPECT_NE(body.find("inside", div), std::string::npos) << body;
  EXPECT_EQ(body.find("<div", div + 1), std::string::npos) << body;
}

// ---- Goldens -------------------------------------------------------------------

// A small model of what HTML carries: a heading, formatted runs, a list, a
// table with a merged cell, a hyperlink, a bookmark and a picture.
std::unique_ptr<TdxDocumentModel> GoldenModel() {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->BeginUpdate();
  const GeneratedDocumentLists lists = AddGeneratedDocumentLists(*model);
  TdxPieceTable& main = *model->MainPieceTable();
  main.Paragraphs()->Clear();
  main.Runs()->Clear();
  main.TextBuffer()->Clear();
  AppendGeneratedParagraph(main, {u"Title"})->SetOutlineLevel(1);
  TdxParagraph* text = AppendGeneratedParagraph(main, {u"plain ", u"bold", u" & <red>"});
  text->SetAlignment(TdxRichEditParagraphAlignment::Center);
  main.Runs()->GetItem(text->FirstRunIndex() + 1)->SetFontBold(true);
  main.Runs()->GetItem(text->FirstRunIndex() + 2)->SetForeColor(0xFFFF0000);
  for (int32_t level = 0; level < 2; ++level) {
    TdxParagraph* item = AppendGeneratedParagraph(main, {level == 0 ? u"first" : u"nested"});
    item->SetNumberingListIndex(lists.Numbered);
    item->SetListLevelIndex(level);
  }
  AppendGeneratedParagraph(main, {u"link and mark"});
  AppendGeneratedParagraph(main, {u"end"});
  model->Sections()->GetItem(0)->SetLastParagraphIndex(main.Paragraphs()->Count() - 1);
  model->EndUpdate();
  const int32_t link = main.Paragraphs()->GetItem(4)->LogPosition();
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"http://example.com/a b");
  main.CreateHyperlinkField(link, 4, std::move(info), false);
  // The mark over "mark", and one that starts inside the link's result.
  main.CreateBookmark(main.Paragraphs()->GetItem(4)->EndLogPosition() - 4, 4, u"mark");
  main.CreateBookmark(main.Paragraphs()->GetItem(4)->EndLogPosition() - 11, 3, u"late");
  TdxTable* table = main.InsertTable(main.Paragraphs()->GetItem(5)->LogPosition(), 2, 2);
  table->Rows()[0]->Cells()[0]->SetVerticalMerging(TdxMergingState::Restart);
  table->Rows()[1]->Cells()[0]->SetVerticalMerging(TdxMergingState::Continue);
  main.InsertText(main.Paragraphs()
                      ->GetItem(table->Rows()[0]->Cells()[1]->StartParagraphIndex())
                      ->LogPosition(),
                  u"cell", false);
  InsertPicture(*model, main.Paragraphs()->GetItem(main.Paragraphs()->Count() - 1)->LogPosition(),
                EncodedPicture(ImageEncoding::Png, 2, 2));
  return model;
}

const std::filesystem::path HtmlGoldens = std::filesystem::path(__FILE__).parent_path() / "goldens";

// The page of the golden model for each option set, byte for byte; every
// XHTML page is well formed. ZENDREL_UPDATE_GOLDENS=1 writes the files anew.
TEST(HtmlGoldensTest, PagesPerOptionSet) {
  struct TOptionSet {
    const char* Name;
    bool Html5;
    TdxCssPropertiesExportType Css;
    TdxExportRootTag Root;
    bool Embed;
  };
  using C = TdxCssPropertiesExportType;
  using R = TdxExportRootTag;
  const TOptionSet sets[] = {
      {"xhtml-style-html", false, C::Style, R::Html, false},
      {"xhtml-link-html", false, C::Link, R::Html, false},
      {"xhtml-inline-html", false, C::Inline, R::Html, false},
      {"xhtml-style-body", false, C::Style, R::Body, false},
      {"xhtml-inline-body", false, C::Inline, R::Body, false},
      {"html5-style-html", true, C::Style, R::Html, false},
      {"html5-link-html", true, C::Link, R::Html, false},
      {"html5-inline-html", true, C::Inline, R::Html, false},
      {"html5-style-body", true, C::Style, R::Body, false},
      {"xhtml-style-html-embedded", false, C::Style, R::Html, true},
      {"html5-inline-body-embedded", true, C::Inline, R::Body, true},
  };
  const bool update = std::getenv("ZENDREL_UPDATE_GOLDENS") != nullptr;
  for (const TOptionSet& set : sets) {
    THtmlSaveFolder folder;
    std::unique_ptr<TdxDocumentModel> model = GoldenModel();
    std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
        Construct<TdxHtmlDocumentExporterOptions>();
    options->SetUseHtml5(set.Html5);
    options->SetCssPropertiesExportType(set.Css);
    options->SetExportRootTag(set.Root);
    options->SetEmbedImages(set.Embed);
    options->SetTargetUri(FromUtf8((folder.Path / "golden.htm").string()));
    TdxHtmlExporter exporter(model.get(), options.get());
    MemoryStream stream;
    exporter.Export(stream);
    const std::string page(stream.Data().begin(), stream.Data().end());
    const std::filesystem::path golden = HtmlGoldens / (std::string(set.Name) + ".htm");
    if (update)
      std::ofstream(golden, std::ios::binary) << page;
    const std::vector<uint8_t> expected = FileBytes(golden);
    EXPECT_EQ(page, std::string(expected.begin(), expected.end())) << set.Name;
    if (!set.Html5 && set.Root == R::Html)
      ExpectWellFormedXhtml(page);
    if (set.Css == C::Link) {
      const std::vector<uint8_t> css = FileBytes(folder.Path / "golden_files" / "style0.css");
      EXPECT_NE(std::string(css.begin(), css.end()).find(".cs"), std::string::npos) << set.Name;
    }
    EXPECT_EQ(std::filesystem::exists(folder.Path / "golden_files" / "image0.png"), !set.Embed)
        << set.Name;
  }
}

// ---- Round trips through the reader ----------------------------------------------

// The dump without the selection.
std::string DumpOfHtml(TdxDocumentModel& AModel) {
  std::string dump = DumpModel(AModel, true);
  return dump.substr(0, dump.rfind("selection:"));
}

// "width x height" of every inline picture, as it shows.
std::vector<std::string> PictureSizes(const TReadDocument& ADocument) {
  std::vector<std::string> result;
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxInlinePictureRun*>(ADocument.Main().Runs()->GetItem(i))) {
      const TSize size = run->ActualSize();
      result.push_back(std::to_string(size.cx) + " x " + std::to_string(size.cy));
    }
  return result;
}

// A page read, written and read again dumps as it first read, its pictures
// at their sizes.
void ExpectTheRoundTripKeeps(const std::string& ASource,
                             void (*AConfigure)(TdxHtmlDocumentExporterOptions&) = nullptr) {
  const TReadDocument original = ReadBack(ASource);
  ASSERT_EQ(U8(original.Error), "") << ASource;
  const std::string page = SaveHtml(*original.Model, AConfigure);
  ExpectWellFormedXhtml(page);
  const TReadDocument back = ReadBack(page);
  ASSERT_EQ(U8(back.Error), "") << page;
  EXPECT_EQ(DumpOfHtml(*back.Model), DumpOfHtml(*original.Model)) << ASource << "\n" << page;
  EXPECT_EQ(PictureSizes(back), PictureSizes(original)) << page;
}

// What the reader makes of a page, written and read again, dumps the same:
// text, character and paragraph formatting survive the writer.
TEST(HtmlExporterTest, WhatTheReaderReadsSurvivesTheRoundTrip) {
  const char* const pages[] = {
      "<p>plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s></p>",
      "<p><span style='color:#ff0000;background-color:#00ff00'>colours</span> and "
      "<span style='font-size:20pt;font-family:Arial'>size and font</span></p>",
      "<p>a<sup>up</sup>b<sub>down</sub>c</p>",
      "<h1>one</h1><h3>three</h3><p>body</p>",
      "<p style='text-align:center'>centred</p><p style='text-align:right'>right</p>"
      "<p style='text-align:justify'>justified</p>",
      "<p style='margin:6pt 12pt 18pt 24pt;text-indent:18pt'>indented</p>"
      "<p style='margin-left:36pt;text-indent:-18pt'>hanging</p>",
      "<p style='line-height:1.5'>one and a half</p><p style='line-height:2'>double</p>"
      "<p style='line-height:18pt;mso-line-height-rule:exactly'>exactly</p>",
      "<p>a &amp; &lt;b&gt; &quot;c&quot; \xc3\xa9 \xe2\x82\xac</p>",
      "<p>line<br>break</p><p>tab\tstop</p><p>two  spaces</p>",
      "<p style='page-break-before:always'>new page</p>",
      "<p><a href='http://x/y'>link</a> and <a name='m'>mark</a></p>",
      "<ul><li>one</li><li>two</li></ul><ol><li>a</li></ol>",
      "<table><tr><td>a</td><td>b</td></tr></table>",
      "<p style='color:red;font-family:\"Font 2\"'>odd font</p>",
      // Text in the automatic colour comes back automatic, not black.
      "<p>automatic <span style='color:#000000'>black</span></p>",
      // Hidden text and a hidden paragraph.
      "<p>shown <span style='display:none'>hidden</span> text</p>"
      "<p style='display:none'>hidden paragraph</p><p>after</p>",
      // A link that takes its underline away came back underlined by the
      // link's style.
      "<p><a href='http://x/' style='text-decoration:none'>plain link</a> "
      "<a href='http://y/'>link</a></p>",
      // A link to the page's top.
      "<p><a href='#'>up</a></p>",
      // The text after a link keeps the colour and underline around it.
      "<p><font color=red>before <a href='http://x/'>link</a> after</font></p>",
      // A page's text showing HTML source reads back as the same text.
      "<p>&lt;/a&gt; &lt;a href=&quot;x&quot;&gt; &amp;amp;</p>",
      // A tab came back a space.
      "<p>one<span style='mso-spacerun:yes'>\t\t</span>two</p>",
      // Double, wavy, dotted and dashed underlines came back single.
      "<p><span style='text-decoration:underline double'>two</span> <span "
      "style='text-decoration:wavy underline'>wave</span> <span style='text-decoration:"
      "underline dotted'>dots</span> <span style='text-decoration:underline dashed'>d</span></p>",
      // A words-only underline came back under the spaces, a double
      // strike-out single.
      "<p><span style='text-decoration:underline;text-decoration-skip:spaces'>words only</span> "
      "<span style='text-decoration:line-through double'>twice</span></p>",
      // Tab stops were written and not read back.
      "<p style='tab-stops:left 72pt right dotted 216pt center 4in'>a\tb\tc</p>",
      // Margins and indents were written in whole points and moved.
      "<p style='margin:0.5pt 10.25pt 0.75pt 40.5pt;text-indent:4.05pt'>fractions</p>"
      "<ul><li style='margin-left:4.5pt'>item</li></ul>",
      // A block inside a link gave its mark the link's style; written with
      // the link inside the block, the mark came back in the block's colour.
      "<a href='#x'><div style='text-align:center'>in a link</div></a><p>after</p>",
  };
  for (const char* source : pages)
    ExpectTheRoundTripKeeps(source);
}

// Lists, tables with spans, hyperlinks, bookmarks and picture sizes read
// back as the reader first made them. Pictures go embedded: the reader
// takes data addresses without a file.
TEST(HtmlExporterTest, StructuresSurviveTheRoundTrip) {
  const std::vector<uint8_t> png = Bitmap::Create(4, 2, 0xFF0000FF)->Encode(ImageEncoding::Png);
  const std::string picture = "data:image/png;base64," + U8(Base64Encode(png));
  const std::string pages[] = {
      "<ul><li>one<ul><li>inner</li></ul></li><li>two</li></ul>",
      "<ol><li>a</li><li>b<ol><li>b1</li><li>b2</li></ol></li><li>c</li></ol><p>after</p>",
      "<ol start='3'><li>three</li></ol><ul><li>bullet</li></ul>",
      "<table><tr><td colspan='2'>wide</td></tr><tr><td>a</td><td>b</td></tr></table>",
      "<table><tr><td rowspan='2'>tall</td><td>a</td></tr><tr><td>b</td></tr></table>",
      "<table><tr><td>outer<table><tr><td>inner</td></tr></table></td></tr></table>",
      "<p><a href='http://x/y#part' title='tip' target='_blank'>link</a></p>",
      "<p><a href='#m'>to mark</a></p><p><a name='m'>mark</a> text</p>",
      "<p><a href='http://x/'>one</a> and <a href='http://y/'>two</a></p>",
      // Addresses with escapes and quotes come back as the browser reads them.
      "<p><a href='?id=1&amp;b=2&nbsp;=3&nbsp=4&amp;c'>escaped</a></p>",
      "<p><a href='mailto:\"user@host\"'>quoted</a> <a href='a&b'>raw</a></p>",
      "<table><caption>title</caption><tr><td>a</td><td>b</td></tr></table>",
      "<p><a name='a'></a>empty mark and <a name='b'>spanning</a></p>",
      "<p><img src='" + picture + "'></p>",
      "<p><img src='" + picture + "' width='40' height='20'></p>",
      "<p><img src='" + picture + "' style='width:1in;height:0.5in'></p>",
      "<ol><li>one<ol type=a><li>two<ol type=i><li>three</li></ol></li></ol></li>"
      "<li>four</li></ol>",
      // A list nested in a list without an item came back one level deeper
      // in: the inner items were written with the outer list's margin.
      "<ul><ul><li>inner</li><li>two</li></ul></ul>",
      "<ul><li>first</li></ul><ol><ol><ol><li>third level</li></ol></ol></ol>",
      // An outer item after them, or an item two levels below the one
      // before, came back in a list of its own or a level too shallow.
      "<ul><ul><li>inner</li></ul><li>outer</li></ul>",
      "<ol><ol><ol><li>a</li></ol><li>b</li></ol><li>c</li></ol>",
      "<ul><li>x<ul><ul><li>two down</li></ul></ul></li><li>y</li></ul>",
      // A bulleted level inside a numbered list came back numbered, and the reverse.
      "<ol><li>one</li><ul><li>bullet</li></ul><li>two</li></ol>",
      "<ul><li>bullet<ol><li>one</li><li>two</li></ol></li><li>next</li></ul>",
      "<table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td colspan=2>ab</td>"
      "<td rowspan=2>c2</td></tr><tr><td>a3</td><td>b3</td></tr></table>",
      // Tables nested side by side in one cell, one of them nesting another
      // before its own text, and nested tables in later cells and rows.
      "<table><tr><td>one<table><tr><td>a</td></tr></table>two<table><tr><td>"
      "<table><tr><td>deep</td></tr></table>b</td><td>c</td></tr></table>three</td>"
      "<td>next</td></tr><tr><td>x<table><tr><td>y</td></tr></table></td><td><table><tr>"
      "<td>z</td></tr></table></td></tr></table>",
      // A bookmark over exactly a link came back empty after it, and an
      // empty one where a link starts moved after the link.
      "<p><a name='whole' href='http://x/'>named link</a> and <a name='e'></a>"
      "<a href='http://y/'>after an empty mark</a></p>",
  };
  for (const std::string& source : pages)
    ExpectTheRoundTripKeeps(source,
                            [](TdxHtmlDocumentExporterOptions& O) { O.SetEmbedImages(true); });
  // The pictures are there to be measured: 4 x 2 pixels, then as sized.
  std::vector<std::string> sizes;
  for (size_t i = 13; i < 16; ++i) {
    const std::vector<std::string> one = PictureSizes(ReadBack(pages[i]));
    ASSERT_EQ(one.size(), 1u) << pages[i];
    sizes.push_back(one[0]);
  }
  EXPECT_NE(sizes[0], sizes[1]);
  EXPECT_NE(sizes[1], sizes[2]);
}

// A model whose main text a test builds from generated paragraphs, with
// the generated lists; Finish ends the update over the whole text.
struct TBuiltModel {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  GeneratedDocumentLists Lists;
  TdxPieceTable& Main;
  TBuiltModel() : Main(*Model->MainPieceTable()) {
    Model->BeginUpdate();
    Lists = AddGeneratedDocumentLists(*Model);
    Main.Paragraphs()->Clear();
    Main.Runs()->Clear();
    Main.TextBuffer()->Clear();
  }
  void Finish() {
    Model->Sections()->GetItem(0)->SetLastParagraphIndex(Main.Paragraphs()->Count() - 1);
    Model->EndUpdate();
  }
};

// Paragraph shading comes back as shading and highlighted text as
// highlighted text, in plain paragraphs, list items and table cells.
TEST(HtmlExporterTest, ShadingAndHighlightingComeBackApart) {
  TBuiltModel built;
  std::unique_ptr<TdxDocumentModel>& model = built.Model;
  const GeneratedDocumentLists& lists = built.Lists;
  TdxPieceTable& main = built.Main;
  AppendGeneratedParagraph(main, {u"shaded"})->SetBackColor(0xFF00FF00);
  AppendGeneratedParagraph(main, {u"plain ", u"marked"});
  TdxParagraph* item = AppendGeneratedParagraph(main, {u"item"});
  item->SetNumberingListIndex(lists.Bulleted);
  item->SetBackColor(0xFF0000FF);
  AppendGeneratedParagraph(main, {u"end"});
  built.Finish();
  main.Runs()
      ->GetItem(main.Paragraphs()->GetItem(1)->FirstRunIndex() + 1)
      ->SetBackColor(0xFFFF0000);
  TdxTable* table = main.InsertTable(main.Paragraphs()->GetItem(3)->LogPosition(), 1, 1);
  const int32_t cell = table->Rows()[0]->Cells()[0]->StartParagraphIndex();
  main.InsertText(main.Paragraphs()->GetItem(cell)->LogPosition(), u"cell", false);
  main.Paragraphs()->GetItem(cell)->SetBackColor(0xFFFFFF00);

  const TReadDocument back = ReadBack(SaveHtml(*model));
  const auto shown = [](TdxAlphaColor AColor) { return (AColor >> 24) == 0 ? 0 : AColor; };
  const struct {
    const char16_t* Text;
    TdxAlphaColor Shading;
    TdxAlphaColor Highlight;
  } expected[] = {{u"shaded", 0xFF00FF00, 0}, {u"plain", 0, 0},         {u"marked", 0, 0xFFFF0000},
                  {u"item", 0xFF0000FF, 0},   {u"cell", 0xFFFFFF00, 0}, {u"end", 0, 0}};
  for (const auto& e : expected) {
    TdxTextRunBase* run = back.RunWith(e.Text);
    EXPECT_EQ(shown(run->SimpleParagraph()->GetMergedParagraphProperties()->Info()->BackColor()),
              e.Shading)
        << U8(e.Text);
    EXPECT_EQ(shown(run->MergedCharacterFormatting()->BackColor()), e.Highlight) << U8(e.Text);
  }
}

// A paragraph mark keeps its own font and size through the writer and the
// reader, whatever its last run has: in plain paragraphs, headings, list
// items and table cells, and at the document's end.
TEST(HtmlExporterTest, ParagraphMarksKeepTheirOwnFormatting) {
  TBuiltModel built;
  std::unique_ptr<TdxDocumentModel>& model = built.Model;
  const GeneratedDocumentLists& lists = built.Lists;
  TdxPieceTable& main = built.Main;
  AppendGeneratedParagraph(main, {u"plain ", u"large"});
  AppendGeneratedParagraph(main, {u"heading"})->SetOutlineLevel(2);
  AppendGeneratedParagraph(main, {u"bullet ", u"large"})->SetNumberingListIndex(lists.Bulleted);
  AppendGeneratedParagraph(main, {u"number ", u"large"})->SetNumberingListIndex(lists.Numbered);
  AppendGeneratedParagraph(main, {u"end ", u"large"});
  built.Finish();
  TdxTable* table = main.InsertTable(main.Paragraphs()->GetItem(4)->LogPosition(), 1, 1);
  const int32_t cell = table->Rows()[0]->Cells()[0]->StartParagraphIndex();
  main.InsertText(main.Paragraphs()->GetItem(cell)->LogPosition(), u"cell", false);
  // Every paragraph's last run is larger than its mark; each mark differs.
  int32_t size = 16;
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i) {
    TdxSimpleParagraph* paragraph = main.Paragraphs()->GetItem(i);
    main.Runs()->GetItem(paragraph->LastRunIndex() - 1)->SetDoubleFontSize(48);
    auto* mark = static_cast<TdxTextRunBase*>(main.Runs()->GetItem(paragraph->LastRunIndex()));
    mark->SetDoubleFontSize(size += 2);
    mark->SetFontName(i % 2 == 0 ? u"Arial" : u"Courier New");
  }
  const auto marks = [](TdxDocumentModel& AModel) {
    std::string result;
    TdxPieceTable& piece = *AModel.MainPieceTable();
    for (int32_t i = 0; i < piece.Paragraphs()->Count(); ++i) {
      const TdxCharacterFormattingInfo& mark =
          *piece.Runs()
               ->GetItem(piece.Paragraphs()->GetItem(i)->LastRunIndex())
               ->MergedCharacterFormatting();
      result += U8(mark.FontName()) + " " + std::to_string(mark.DoubleFontSize()) + "|";
    }
    return result;
  };
  for (const bool inlineCss : {false, true}) {
    static bool useInline;
    useInline = inlineCss;
    const TReadDocument back = ReadBack(SaveHtml(*model, [](TdxHtmlDocumentExporterOptions& O) {
      if (useInline)
        O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
    }));
    EXPECT_EQ(marks(*back.Model), marks(*model)) << inlineCss;
  }
}

// Line spacing of every kind, page breaks, kept paragraphs and capitals
// come back as they were written.
TEST(HtmlExporterTest, LineSpacingBreaksAndCapitalsSurviveTheRoundTrip) {
  using L = TdxRichEditParagraphLineSpacing;
  const struct {
    L Spacing;
    float Value;
  } spacings[] = {{L::Single, 0},       {L::Sesquialteral, 1.5f}, {L::Double, 2.0f},
                  {L::Multiple, 1.25f}, {L::Exactly, 300},        {L::AtLeast, 400}};
  TBuiltModel built;
  std::unique_ptr<TdxDocumentModel>& model = built.Model;
  TdxPieceTable& main = built.Main;
  for (const auto& spacing : spacings) {
    TdxParagraph* paragraph = AppendGeneratedParagraph(main, {u"text"});
    paragraph->SetLineSpacingType(spacing.Spacing);
    paragraph->SetLineSpacing(spacing.Value);
  }
  TdxParagraph* broken = AppendGeneratedParagraph(main, {u"broken ", u"caps"});
  broken->SetPageBreakBefore(true);
  broken->SetKeepWithNext(true);
  broken->SetKeepLinesTogether(true);
  built.Finish();
  main.Runs()->GetItem(broken->FirstRunIndex() + 1)->SetAllCaps(true);

  const TReadDocument back = ReadBack(SaveHtml(*model));
  ASSERT_EQ(back.ParagraphCount(), main.Paragraphs()->Count());
  for (size_t i = 0; i < std::size(spacings); ++i) {
    const std::unique_ptr<TdxMergedParagraphProperties> values =
        back.ParagraphValues(static_cast<int32_t>(i));
    EXPECT_EQ(values->Info()->LineSpacingType(), spacings[i].Spacing) << i;
    EXPECT_FLOAT_EQ(values->Info()->LineSpacing(), spacings[i].Value) << i;
  }
  const std::unique_ptr<TdxMergedParagraphProperties> last =
      back.ParagraphValues(back.ParagraphCount() - 1);
  EXPECT_TRUE(last->Info()->PageBreakBefore());
  EXPECT_TRUE(last->Info()->KeepWithNext());
  EXPECT_TRUE(last->Info()->KeepLinesTogether());
  EXPECT_TRUE(back.Character(u"caps").AllCaps());
  EXPECT_FALSE(back.Character(u"broken").AllCaps());
}

// An exact spacing read from the largest twips a file may state is just
// past an int once it is a float: it is written at the largest.
TEST(HtmlExporterTest, AnExactSpacingBeyondAnIntIsWrittenAtTheLargest) {
  TBuiltModel built;
  TdxParagraph* paragraph = AppendGeneratedParagraph(built.Main, {u"text"});
  paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Exactly);
  paragraph->SetLineSpacing(2147483647.0f);
  built.Finish();
  const std::string page = SaveHtml(*built.Model);
  EXPECT_NE(page.find(";mso-line-height-rule:exactly"), std::string::npos) << page;
}

// A document as the editor builds it: every value the Font and Paragraph
// dialogs set, tab stops, lists, a table with merged and bordered cells, a
// picture, a hyperlink and a bookmark. Saved as HTML and read back it dumps
// the same, but for what HTML cannot carry, which the list below takes out
// of both dumps (each with the form it comes back in).
TEST(HtmlExporterTest, ADocumentBuiltInTheEditorComesBackButForWhatHtmlCannotCarry) {
  using U = TdxRichEditUnderlineType;
  TBuiltModel built;
  TdxPieceTable& main = built.Main;
  const std::vector<String> runs = {u"plain ",  u"font ",   u"size ",  u"bold ",  u"italic ",
                                    u"under ",  u"double ", u"words ", u"wave ",  u"dots ",
                                    u"tinted ", u"struck ", u"red ",   u"twice ", u"marked ",
                                    u"up ",     u"down ",   u"caps ",  u"hidden"};
  TdxParagraph* characters = AppendGeneratedParagraph(main, runs);
  const auto paragraph = [&](const char16_t* AText) {
    return AppendGeneratedParagraph(main, {AText});
  };
  paragraph(u"centred")->SetAlignment(TdxRichEditParagraphAlignment::Center);
  paragraph(u"right")->SetAlignment(TdxRichEditParagraphAlignment::Right);
  paragraph(u"justified")->SetAlignment(TdxRichEditParagraphAlignment::Justify);
  TdxParagraph* indented = paragraph(u"indented");
  indented->SetLeftIndent(720);
  indented->SetRightIndent(360);
  indented->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
  indented->SetFirstLineIndent(360);
  TdxParagraph* hanging = paragraph(u"hanging");
  hanging->SetLeftIndent(1440);
  hanging->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  hanging->SetFirstLineIndent(720);
  TdxParagraph* spaced = paragraph(u"spaced");
  spaced->SetSpacingBefore(120);
  spaced->SetSpacingAfter(240);
  spaced->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
  spaced->SetLineSpacing(1.25f);
  TdxParagraph* exactly = paragraph(u"exactly");
  exactly->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Exactly);
  exactly->SetLineSpacing(300);
  paragraph(u"heading")->SetOutlineLevel(2);
  TdxParagraph* kept = paragraph(u"kept");
  kept->SetKeepWithNext(true);
  kept->SetKeepLinesTogether(true);
  kept->SetPageBreakBefore(true);
  kept->SetWidowOrphanControl(false);
  kept->SetSuppressHyphenation(true);
  kept->SetSuppressLineNumbers(true);
  paragraph(u"contextual")->SetContextualSpacing(true);
  paragraph(u"shaded")->SetBackColor(0xFFFFFF00);
  TdxBorderInfo border;
  border.SetStyle(TdxBorderLineStyle::Single);
  border.SetWidth(15);
  border.SetColor(0xFF0000FF);
  TdxParagraph* bordered = paragraph(u"bordered");
  bordered->SetTopBorder(border);
  bordered->SetBottomBorder(border);
  TdxParagraph* tabs = paragraph(u"tabs\tone\ttwo");
  tabs->SetOwnTabs(TdxTabFormattingInfo(
      {TdxTabInfo(1440), TdxTabInfo(4320, TdxRichEditTabAlignmentType::Right)}));
  for (int32_t level = 0; level < 2; ++level) {
    TdxParagraph* item = paragraph(level == 0 ? u"bullet" : u"nested bullet");
    item->SetNumberingListIndex(built.Lists.Bulleted);
    item->SetListLevelIndex(level);
  }
  for (const char16_t* text : {u"number one", u"number two"})
    paragraph(text)->SetNumberingListIndex(built.Lists.Numbered);
  const int32_t link = AppendGeneratedParagraph(main, {u"link and mark"})->Index();
  const int32_t picture = AppendGeneratedParagraph(main, {u"picture "})->Index();
  const int32_t end = AppendGeneratedParagraph(main, {u"end"})->Index();
  built.Finish();

  const struct {
    int32_t Run;
    void (*Set)(TdxTextRunBase&);
  } values[] = {
      {1, [](TdxTextRunBase& R) { R.SetFontName(u"Arial"); }},
      {2, [](TdxTextRunBase& R) { R.SetDoubleFontSize(36); }},
      {3, [](TdxTextRunBase& R) { R.SetFontBold(true); }},
      {4, [](TdxTextRunBase& R) { R.SetFontItalic(true); }},
      {5, [](TdxTextRunBase& R) { R.SetFontUnderlineType(U::Single); }},
      {6, [](TdxTextRunBase& R) { R.SetFontUnderlineType(U::Double); }},
      {7,
       [](TdxTextRunBase& R) {
         R.SetFontUnderlineType(U::Single);
         R.SetUnderlineWordsOnly(true);
       }},
      {8, [](TdxTextRunBase& R) { R.SetFontUnderlineType(U::Wave); }},
      {9, [](TdxTextRunBase& R) { R.SetFontUnderlineType(U::Dotted); }},
      {10,
       [](TdxTextRunBase& R) {
         R.SetFontUnderlineType(U::Single);
         R.SetUnderlineColor(0xFF00FF00);
       }},
      {11, [](TdxTextRunBase& R) { R.SetFontStrikeoutType(TdxRichEditStrikeoutType::Single); }},
      {12, [](TdxTextRunBase& R) { R.SetForeColor(0xFFFF0000); }},
      {13, [](TdxTextRunBase& R) { R.SetFontStrikeoutType(TdxRichEditStrikeoutType::Double); }},
      {14, [](TdxTextRunBase& R) { R.SetBackColor(0xFFFFFF00); }},
      {15, [](TdxTextRunBase& R) { R.SetScript(TdxCharacterFormattingScript::Superscript); }},
      {16, [](TdxTextRunBase& R) { R.SetScript(TdxCharacterFormattingScript::Subscript); }},
      {17, [](TdxTextRunBase& R) { R.SetAllCaps(true); }},
      {18, [](TdxTextRunBase& R) { R.SetHidden(true); }},
  };
  for (const auto& value : values)
    value.Set(*main.Runs()->GetItem(characters->FirstRunIndex() + value.Run));

  // From the end backwards, so that each position is still where it was.
  const auto start = [&main](int32_t AParagraph) {
    return main.Paragraphs()->GetItem(AParagraph)->LogPosition();
  };
  TdxTable* table = main.InsertTable(start(end), 3, 3);
  main.MergeTableCellsVertically(table->Rows()[0]->Cells()[2], 2);
  main.MergeTableCellsHorizontally(table->Rows()[0]->Cells()[0], 2);
  for (int32_t r = 0; r < table->Rows().Count(); ++r)
    for (int32_t c = 0; c < table->Rows()[r]->Cells().Count(); ++c) {
      TdxTableCell* cell = table->Rows()[r]->Cells()[c];
      TdxBorderBase* top = cell->Properties()->Borders()->TopBorder();
      top->SetStyle(TdxBorderLineStyle::Single);
      top->SetWidth(20);
      if (cell->VerticalMerging() != TdxMergingState::Continue)
        main.InsertText(start(cell->StartParagraphIndex()), u"cell", false);
    }
  InsertPicture(*built.Model, start(picture) + 8, EncodedPicture(ImageEncoding::Png, 4, 2));
  main.CreateBookmark(start(link) + 9, 4, u"mark");
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"http://example.com/page");
  main.CreateHyperlinkField(start(link), 4, std::move(info), false);

  // What HTML does not carry, and how it comes back.
  const struct {
    const char* Pattern;
    const char* Replacement;
  } losses[] = {
      // No space between paragraphs of one style is written as no space
      // after the paragraph.
      {R"(("contextual".*) sa0 )", "$1 sa200 "},
      // A list item's indents come from its list in the editor and from the
      // page's nesting in HTML.
      {R"((list [0-9].*\{a[0-9]) li[0-9]+ ri0 fi[0-9]:[0-9]+)", "$1 list indents"},
      // A link's text comes back in the link's character style with the
      // colour the page gave it (the style index goes from every run).
      {R"(([OT])2("[^\r]*?"\{Calibri 22) fcFF000000\})", "$1$2}"},
      {R"(([OT])0")", "$1\""},
      // A merged cell's continuation is not written: its empty paragraph
      // comes back with the page's paragraph values, not the editor's.
      {R"(list -1\.0: P0"\\r"\{Times New Roman 24\} \{a0 li0 ri0 fi0:0 sb0 sa0 ls0:0\})",
       "list -1.0: P0\"\\r\"{Calibri 22} {a0 li0 ri0 fi0:0 sb0 sa200 ls3:1.15}"},
      // So the log positions of fields and bookmarks move with the text.
      {" at [0-9]+ ", " at "},
      {"fields: \\{[0-9.]+\\}", "fields:"},
      {"bookmarks: \\[[0-9]+,[0-9]+", "bookmarks: ["},
  };
  const auto normalised = [&losses](std::string ADump) {
    for (const auto& loss : losses)
      ADump = std::regex_replace(ADump, std::regex(loss.Pattern), loss.Replacement);
    return ADump;
  };
  const std::string page =
      SaveHtml(*built.Model, [](TdxHtmlDocumentExporterOptions& O) { O.SetEmbedImages(true); });
  const TReadDocument back = ReadBack(page);
  ASSERT_EQ(U8(back.Error), "");
  EXPECT_EQ(normalised(DumpOfHtml(*back.Model)), normalised(DumpOfHtml(*built.Model))) << page;
  EXPECT_EQ(PictureSizes(back).size(), 1u);
}

// Each paragraph as a reader sees it, one to a line: its list's label and
// separator, then its text, in which a label written as text stands; any
// bullet as "*".
std::string LabelledParagraphs(TdxDocumentModel& AModel) {
  TdxPieceTable& main = *AModel.MainPieceTable();
  std::string result;
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(main.Paragraphs()->GetItem(i));
    if (IdxListLevel* level = paragraph->GetListLevel())
      result += (level->BulletLevel() ? std::string("*") : U8(paragraph->GetNumberingListText())) +
                U8(paragraph->GetListLevelSeparator());
    std::string text;
    for (int32_t run = paragraph->FirstRunIndex(); run < paragraph->LastRunIndex(); ++run)
      text += U8(main.GetRunNonEmptyText(run));
    for (const char* bullet : {"\u00B7\t", "o\t", "\u00A7\t"})
      if (text.starts_with(bullet))
        text = "*\t" + text.substr(std::string_view(bullet).size());
    result += text + "\n";
  }
  return result;
}

TdxListLevelProperties* LevelProperties(TdxListLevelCollection& ALevels, int32_t AIndex) {
  return ALevels.GetItem(AIndex)->ListLevelProperties();
}

// Fault: a label a list element cannot show ("2.1.", "a)") came back as
// the item's own number, a list going on after such items or deeper after
// a paragraph between counted from 1 again, and labels written as text
// skipped every other number. Every label of these list shapes comes back,
// with lists written as lists and as text.
TEST(HtmlExporterTest, EveryListLabelComesBack) {
  struct TItem {
    const char16_t* Text;
    int32_t Level; // -1: no list; 9 and up: the bulleted list at Level - 9
  };
  struct TShape {
    const char* Name;
    std::vector<TItem> Items;
    // The numbered list's levels: "%i:s." unless the shape says otherwise.
    void (*Levels)(TdxListLevelCollection& ALevels);
  };
  const TShape shapes[] = {
      {"starting at 5",
       {{u"five", 0}, {u"six", 0}},
       [](TdxListLevelCollection& L) { LevelProperties(L, 0)->SetStart(5); }},
      {"two levels",
       {{u"one", 0}, {u"two", 0}, {u"two-one", 1}, {u"two-two", 1}, {u"three", 0}},
       [](TdxListLevelCollection& L) {
         LevelProperties(L, 1)->SetDisplayFormatString(u"%0:s.%1:s.");
       }},
      {"interrupted and continued",
       {{u"one", 0}, {u"two", 0}, {u"between", -1}, {u"three", 0}, {u"three-one", 1}},
       nullptr},
      {"continued deeper",
       {{u"one", 0}, {u"one-one", 1}, {u"between", -1}, {u"one-two", 1}, {u"two", 0}},
       nullptr},
      {"a level going on past another list's items",
       {{u"one", 0}, {u"one-one", 1}, {u"bullet", 10}, {u"one-two", 1}, {u"two", 0}},
       nullptr},
      {"bullets inside numbers",
       {{u"one", 0}, {u"bullet", 10}, {u"bullet", 10}, {u"two", 0}, {u"two-one", 1}},
       nullptr},
      {"letters with a parenthesis",
       {{u"one", 0}, {u"a", 1}, {u"b", 1}, {u"two", 0}},
       [](TdxListLevelCollection& L) {
         LevelProperties(L, 1)->SetFormat(TdxRichEditNumberingFormat::LowerLetter);
         LevelProperties(L, 1)->SetDisplayFormatString(u"%1:s)");
       }},
  };
  for (const TShape& shape : shapes) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->BeginUpdate();
    const GeneratedDocumentLists lists = AddGeneratedDocumentLists(*model);
    TdxListLevelCollection& levels =
        *(*model->NumberingLists())[lists.Numbered]->AbstractNumberingList()->Levels();
    for (int32_t i = 0; i < levels.Count(); ++i)
      LevelProperties(levels, i)->SetDisplayFormatString(u"%" + IntToStr(i) + u":s.");
    if (shape.Levels)
      shape.Levels(levels);
    TdxPieceTable& main = *model->MainPieceTable();
    main.Paragraphs()->Clear();
    main.Runs()->Clear();
    main.TextBuffer()->Clear();
    for (const TItem& item : shape.Items) {
      TdxParagraph* paragraph = AppendGeneratedParagraph(main, {item.Text});
      if (item.Level >= 0) {
        paragraph->SetNumberingListIndex(item.Level >= 9 ? lists.Bulleted : lists.Numbered);
        paragraph->SetListLevelIndex(item.Level % 9);
      }
    }
    AppendGeneratedParagraph(main, {u"end"});
    model->Sections()->GetItem(0)->SetLastParagraphIndex(main.Paragraphs()->Count() - 1);
    model->EndUpdate();
    const std::string labels = LabelledParagraphs(*model);
    for (const auto format : {TdxHtmlNumberingListExportFormat::HtmlFormat,
                              TdxHtmlNumberingListExportFormat::PlainTextFormat}) {
      std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
          Construct<TdxHtmlDocumentExporterOptions>();
      options->SetHtmlNumberingListExportFormat(format);
      TdxHtmlExporter exporter(model.get(), options.get());
      MemoryStream stream;
      exporter.Export(stream);
      const std::string page(stream.Data().begin(), stream.Data().end());
      const TReadDocument back = ReadBack(page);
      ASSERT_EQ(U8(back.Error), "");
      EXPECT_EQ(LabelledParagraphs(*back.Model), labels) << shape.Name << "\n" << BodyOfPage(page);
    }
  }
}

// The generated test model (runs of several fonts, sizes and weights,
// headings, lists) keeps its text and paragraphs through HTML and the
// reader with every list label, a list's own or one written as text (its
// deeper levels show the first level's number, which no list element
// shows).
TEST(HtmlExporterTest, TheGeneratedModelSurvivesTheRoundTrip) {
  TReadDocument model;
  model.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  GenerateDocument(*model.Model, 2, 23);
  const std::string page = SaveHtml(*model.Model);
  ExpectWellFormedXhtml(page);
  const TReadDocument back = ReadBack(page);
  ASSERT_EQ(U8(back.Error), "");
  EXPECT_EQ(back.ParagraphCount(), model.ParagraphCount());
  EXPECT_EQ(LabelledParagraphs(*back.Model), LabelledParagraphs(*model.Model));

  // An HTML5 page too: its empty paragraphs came back holding a no-break
  // space, as the page did not bind the Office prefix of "<o:p>".
  const TReadDocument html5 = ReadBack(
      SaveHtml(*model.Model, [](TdxHtmlDocumentExporterOptions& O) { O.SetUseHtml5(true); }));
  ASSERT_EQ(U8(html5.Error), "");
  EXPECT_EQ(html5.ParagraphCount(), model.ParagraphCount());
  EXPECT_EQ(LabelledParagraphs(*html5.Model), LabelledParagraphs(*model.Model));
}

// Each list item's label as it is drawn, with its text: a number, or a
// bullet with its font; a number drawn in a symbol font says so.
std::string DrawnLabels(TdxDocumentModel& AModel) {
  TdxPieceTable& main = *AModel.MainPieceTable();
  std::string result;
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(main.Paragraphs()->GetItem(i));
    IdxListLevel* level = paragraph->GetListLevel();
    if (!level)
      continue;
    const String font = paragraph->GetNumerationCharacterProperties()->Info()->FontName();
    if (level->BulletLevel())
      result += "(" + U8(font) + ")";
    else
      result +=
          U8(paragraph->GetNumberingListText()) + (IsSymbolFont(font) ? "(" + U8(font) + ")" : "");
    for (int32_t run = paragraph->FirstRunIndex(); run < paragraph->LastRunIndex(); ++run)
      result += U8(main.GetRunNonEmptyText(run));
    result += " ";
  }
  return result;
}

// Faults: a nested list changed the list definition it shared with other
// lists under items those showed already (a bullet took another font, a
// number a bullet's font and was drawn in its symbols, a level a list had
// of its own came back as the definition's); a list element or an item
// value at a level still counting went on counting; a list a style numbers
// went on from the start of the list around it; and a saved list element
// at a level written before lost its start, so the page read again counted
// from 1. Each page shows a browser's numbers, before and after a save.
TEST(HtmlExporterTest, NestedListsKeepTheirLabelsThroughASave) {
  struct TCase {
    const char* Html;
    const char* Labels;
  };
  const TCase cases[] = {
      {"<ol><li>a<ul style=\"list-style-type:upper-alpha\"><li>b</ul></ol>", "1.a A.b "},
      {"<ol><li value=8>a<ul><li>b<ul><li>c<ol><li>d</ol><li>e<ul><li>f</ul>"
       "<li>g<ol style=\"list-style-type:circle\"><li>h</ol></ul></ul></ol>",
       "8.a (Courier New)b (Wingdings)c 1.d (Wingdings)e (Symbol)f (Wingdings)g (Symbol)h "},
      {"<ul><li>a<ul><li>b<ol><li>c<ul><li>d<ol><li>e</ol><li>f<ol start=0><li>g</ol>"
       "</ul></ol></ul></ul>",
       "(Symbol)a (Courier New)b 1.c (Symbol)d 1.e (Symbol)f 0.g "},
      {"<ol><li>a<ol><li>b</ol><li>c<ol start=4><li>d</ol></ol>", "1.a 1.b 2.c 4.d "},
      {"<ul><li>a<ol><li>b</ol><li>c<ol><li value=4>d</ol></ul>", "(Symbol)a 1.b (Symbol)c 4.d "},
      {"<ol><li>a<ol><li>b</ol><ol><li>c</ol></ol>", "1.a 1.b 1.c "},
      {"<ol><li>a<ol start=3><li>b</ol><ol start=3><li>c</ol></ol>", "1.a 3.b 3.c "},
      {"<ol start=5><li>a<li value=5>b</ol>", "5.a 5.b "},
      {"<ol start=4><li>a<ul style=\"list-style-type:lower-alpha\"><li>b<li>c</ul></ol>",
       "4.a a.b b.c "},
  };
  for (const TCase& test : cases) {
    const TReadDocument read = ReadBack(std::string("<html><body>") + test.Html + "</body></html>");
    ASSERT_EQ(U8(read.Error), "");
    EXPECT_EQ(DrawnLabels(*read.Model), test.Labels) << test.Html;
    const std::string page = SaveHtml(*read.Model);
    const TReadDocument back = ReadBack(page);
    ASSERT_EQ(U8(back.Error), "");
    EXPECT_EQ(DrawnLabels(*back.Model), test.Labels) << test.Html << "\n" << BodyOfPage(page);
  }
}

// Hidden text was not written, so an HTML save lost it. It is written
// hidden ("display:none"), a paragraph hidden with its mark as a hidden
// block, and comes back hidden; the text around it shows as before.
TEST(HtmlExporterTest, HiddenTextIsWrittenHiddenAndComesBackHidden) {
  TBuiltModel built;
  TdxPieceTable& main = built.Main;
  TdxParagraph* first = AppendGeneratedParagraph(main, {u"shown ", u"secret", u" text"});
  TdxParagraph* hidden = AppendGeneratedParagraph(main, {u"a hidden paragraph"});
  AppendGeneratedParagraph(main, {u"after"});
  TdxParagraph* item = AppendGeneratedParagraph(main, {u"a hidden item"});
  item->SetNumberingListIndex(built.Lists.Bulleted);
  built.Finish();
  main.Runs()->GetItem(first->FirstRunIndex() + 1)->SetHidden(true);
  for (TdxParagraph* whole : {hidden, item})
    for (int32_t i = whole->FirstRunIndex(); i <= whole->LastRunIndex(); ++i)
      main.Runs()->GetItem(i)->SetHidden(true);
  for (const bool inlineCss : {false, true}) {
    static bool useInline;
    useInline = inlineCss;
    const std::string page = SaveHtml(*built.Model, [](TdxHtmlDocumentExporterOptions& O) {
      if (useInline)
        O.SetCssPropertiesExportType(TdxCssPropertiesExportType::Inline);
    });
    EXPECT_NE(page.find("display:none"), std::string::npos) << page;
    const TReadDocument back = ReadBack(page);
    ASSERT_EQ(U8(back.Error), "");
    ASSERT_EQ(back.ParagraphCount(), 4) << page;
    EXPECT_TRUE(back.Character(u"secret").Hidden()) << page;
    EXPECT_FALSE(back.Character(u"shown").Hidden());
    EXPECT_FALSE(back.Character(u" text").Hidden());
    EXPECT_TRUE(back.Character(u"a hidden paragraph").Hidden());
    EXPECT_TRUE(back.Paragraph(1)->IsHidden()) << "its mark too";
    EXPECT_FALSE(back.Paragraph(2)->IsHidden());
    EXPECT_TRUE(back.Paragraph(3)->IsHidden()) << page;
    EXPECT_GE(back.Paragraph(3)->NumberingListIndex(), 0);
  }
}

TEST(HtmlExporterTest, SavesThroughTheRegistry) {
  RegisterHtmlFormat();
  const ScopeClose unregister([] { UnregisterHtmlFormat(); });
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"registry");
  const String text = model->InternalAPI()->HtmlText();
  EXPECT_NE(U8(text).find("registry</span>"), std::string::npos) << U8(text);
}

// The model's exporter factory makes the registry's HTML writer until
// another factory is set.
TEST(HtmlExporterTest, TheModelsExporterFactoryMakesTheHtmlWriter) {
  RegisterHtmlFormat();
  const ScopeClose unregister([] { UnregisterHtmlFormat(); });
  std::unique_ptr<TdxDocumentModel> model = NewHtmlModel(u"factory");
  TdxInternalAPI* api = static_cast<TdxInternalAPI*>(model->InternalAPI());
  const std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
      Construct<TdxHtmlDocumentExporterOptions>();
  std::unique_ptr<IdxDocumentContentExporter> exporter = api->ExporterFactory()->CreateExporter(
      model.get(), TdxRichEditDocumentFormat::Html, options.get());
  EXPECT_NE(U8(exporter->ExportSaveMemory()).find("factory</span>"), std::string::npos);
  MemoryStream stream;
  EXPECT_TRUE(exporter->Export(stream));
  EXPECT_EQ(std::string(stream.Data().begin(), stream.Data().begin() + 9), "<!DOCTYPE");

  struct TOtherFactory : InterfacedObject, IdxDocumentExporterFactory {
    std::unique_ptr<IdxDocumentContentExporter>
    CreateExporter(TdxDocumentModel*, TdxRichEditDocumentFormat,
                   TdxDocumentExporterOptions*) override {
      return nullptr;
    }
  };
  IntfPtr<IdxDocumentExporterFactory> other(new TOtherFactory);
  api->SetExporterFactory(other.Get());
  EXPECT_EQ(api->ExporterFactory(), other.Get());
  api->SetExporterFactory(nullptr);
  EXPECT_EQ(api->ExporterFactory(), static_cast<IdxDocumentExporterFactory*>(api));
}

} // namespace
} // namespace zendrel::test
