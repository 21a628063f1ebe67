// The web control bound to one tag: its attributes (kept in the control's
// bag with its CSS declarations), a control style with a CSS class, a tool
// tip and an enabled state, rendered as a begin tag. Every element control
// of the HTML writer derives from it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "formats/html/HtmlTextWriter.h"
#include "formats/html/WebControl.h"
#include "formats/html/WebStyle.h"

namespace zendrel {

class TdxWebAttributeCollection {
public:
  // ABag is the control's bag, not owned.
  explicit TdxWebAttributeCollection(TdxStateBag* ABag);
  ~TdxWebAttributeCollection();

  int32_t Count() const;
  TdxCssStyleCollection* CssStyle();
  std::vector<String> Keys() const;
  // "style" is the style collection's text.
  std::optional<String> GetItem(StringView AKey) const;
  void SetItem(StringView AKey, const std::optional<String>& AValue);
  void Add(StringView AKey, const std::optional<String>& AValue) { SetItem(AKey, AValue); }
  void Remove(StringView AKey);
  void Clear();
  // The same keys with equal values (both absent, or both present and equal).
  bool Equals(const TdxWebAttributeCollection& AOther) const;
  // Queues every text value by name.
  void AddAttributes(TdxHtmlTextWriter& AWriter) const;
  // Writes every non-empty value at once.
  void Render(TdxHtmlTextWriter& AWriter) const;

private:
  TdxStateBag* FBag;
  std::unique_ptr<TdxCssStyleCollection> FStyleCollection;
};

class TdxHtmlControl : public TdxWebControlBase {
public:
  explicit TdxHtmlControl(TdxHtmlTextWriterTag ATagKey);
  ~TdxHtmlControl() override;

  TdxWebAttributeCollection* Attributes();
  TdxCssStyleCollection* Style() { return Attributes()->CssStyle(); }
  TdxWebStyle* ControlStyle();
  bool ControlStyleCreated() const { return FControlStyle != nullptr; }
  TdxWebBorderStyle BorderStyle() const;
  void SetBorderStyle(TdxWebBorderStyle AValue) { ControlStyle()->SetBorderStyle(AValue); }
  TdxWebUnit BorderWidth() const;
  void SetBorderWidth(const TdxWebUnit& AValue) { ControlStyle()->SetBorderWidth(AValue); }
  TdxWebUnit Height() const;
  void SetHeight(const TdxWebUnit& AValue) { ControlStyle()->SetHeight(AValue); }
  TdxWebUnit Width() const;
  void SetWidth(const TdxWebUnit& AValue) { ControlStyle()->SetWidth(AValue); }
  String CssClass() const;
  void SetCssClass(const String& AValue) { ControlStyle()->SetCssClass(AValue); }
  bool Enabled() const;
  void SetEnabled(bool AValue);
  bool Disabled();
  void SetDisabled(bool AValue);
  String ToolTip();
  void SetToolTip(const String& AValue);
  TdxWebFontInfo* Font() { return ControlStyle()->Font(); }
  String GetAttribute(StringView AName);
  void SetAttribute(StringView AName, const String& AValue);
  TdxHtmlTextWriterTag TagKey() const { return FTagKey; }
  // "unknown", "o:p", else the tag's lower-case name.
  String TagName() const;
  String ToString() const;

  static String MapIntegerAttributeToString(int32_t AValue);
  static String MapStringAttributeToString(const String& AValue) { return AValue; }

protected:
  std::unique_ptr<TdxWebControlCollection> CreateControlCollection() override;
  void Render(TdxHtmlTextWriter& AWriter) override { RenderBeginTag(AWriter); }
  virtual void AddAttributesToRender(TdxHtmlTextWriter& AWriter);
  virtual void RenderBeginTag(TdxHtmlTextWriter& AWriter);
  // Display inline-block for a span or anchor with a border or a size.
  void AddDisplayInlineBlockIfNeeded(TdxHtmlTextWriter& AWriter) const;

private:
  std::unique_ptr<TdxWebAttributeCollection> FAttributes;
  bool FToolTipSet = false;
  std::unique_ptr<TdxWebStyle> FControlStyle;
  TdxHtmlTextWriterTag FTagKey;
};

} // namespace zendrel
