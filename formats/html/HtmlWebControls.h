// The controls the HTML writer builds its page from: containers with inner
// HTML, anchors, generic elements, list items and lists, the empty holder
// that renders only its children, the style sheet that names and collects
// the page's CSS classes, literal text and pictures.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "formats/html/HtmlControl.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TextWriter;

// Where an export registers its CSS classes.
class IdxScriptContainer : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{3B3C5B4E-7A55-4C8C-9B56-2D1B6C9B6F21}");

  // The class name for the style text; equal texts get equal names.
  virtual String RegisterCssClass(const String& AStyle) = 0;
  virtual void RegisterCommonCssStyle(const String& AStyle, const String& ATagName) = 0;
  virtual bool IsClientScriptBlockRegistered() = 0;
  virtual void RegisterClientScriptBlock(const String& AKey, const String& AScript) = 0;
};

// Text written to the page exactly as stored.
class TdxHtmlLiteralControl : public TdxWebControlBase {
public:
  explicit TdxHtmlLiteralControl(String AText = String());

  const String& Text() const { return FText; }
  void SetText(const String& AValue) { FText = AValue; }
  void AppendText(StringView AText) { FText.append(AText); }
  bool IsLiteral() const override { return true; }
  // A literal has no children: only its own hooks run.
  void InitRecursive(TdxWebControlBase*) override { OnInit(); }
  void LoadRecursive() override { OnLoad(); }
  void PreRenderRecursiveInternal() override { OnPreRender(); }
  void UnloadRecursive(bool) override { OnUnload(); }

protected:
  std::unique_ptr<TdxWebControlCollection> CreateControlCollection() override;
  void Render(TdxHtmlTextWriter& AWriter) override;

private:
  String FText;
};

class TdxHtmlContainerControl : public TdxHtmlControl {
public:
  using TdxHtmlControl::TdxHtmlControl;

  // The one literal child's text; other children raise
  // "Inner_Content_not_literal".
  String GetInnerHtml();
  void SetInnerHtml(const String& AValue);
  String GetInnerText();
  void SetInnerText(const String& AValue);

protected:
  std::unique_ptr<TdxWebControlCollection> CreateControlCollection() override;
  void Render(TdxHtmlTextWriter& AWriter) override;
  void AddAttributesToRender(TdxHtmlTextWriter& AWriter) override;
  virtual void RenderEndTag(TdxHtmlTextWriter& AWriter);
};

class TdxHtmlAnchor : public TdxHtmlContainerControl {
public:
  TdxHtmlAnchor() : TdxHtmlContainerControl(TdxHtmlTextWriterTag::A) {}

  String HRef() { return GetAttribute(u"href"); }
  void SetHRef(const String& AValue) { SetAttribute(u"href", AValue); }
  String Name() { return GetAttribute(u"name"); }
  void SetName(const String& AValue) { SetAttribute(u"name", AValue); }
  String Target() { return GetAttribute(u"target"); }
  void SetTarget(const String& AValue) { SetAttribute(u"target", AValue); }
  String Title() { return GetAttribute(u"title"); }
  void SetTitle(const String& AValue) { SetAttribute(u"title", AValue); }
};

// A data control, when given, lives and dies with this control.
class TdxHtmlGenericControl : public TdxHtmlContainerControl {
public:
  explicit TdxHtmlGenericControl(TdxHtmlTextWriterTag ATag,
                                 std::unique_ptr<TdxWebControlBase> ADataControl = nullptr)
      : TdxHtmlContainerControl(ATag), FDataControl(std::move(ADataControl)) {}

private:
  std::unique_ptr<TdxWebControlBase> FDataControl;
};

class TdxListItemWebControl : public TdxHtmlGenericControl {
public:
  TdxListItemWebControl() : TdxHtmlGenericControl(TdxHtmlTextWriterTag::Li) {}
};

class TdxNumberingListWebControl : public TdxHtmlGenericControl {
public:
  TdxNumberingListWebControl(TdxHtmlTextWriterTag ATag, int32_t AAbstractListIndex,
                             int32_t ACurrentLevelIndex)
      : TdxHtmlGenericControl(ATag), FAbstractListIndex(AAbstractListIndex),
        FCurrentLevelIndex(ACurrentLevelIndex) {}

  int32_t AbstractListIndex() const { return FAbstractListIndex; }
  int32_t CurrentLevelIndex() const { return FCurrentLevelIndex; }

private:
  int32_t FAbstractListIndex;
  int32_t FCurrentLevelIndex;
};

// Renders its children and nothing around them.
class TdxEmptyWebControl : public TdxHtmlGenericControl {
public:
  using TdxHtmlGenericControl::TdxHtmlGenericControl;

protected:
  void RenderBeginTag(TdxHtmlTextWriter&) override {}
  void RenderEndTag(TdxHtmlTextWriter&) override {}
};

// The page's style sheet: one rule ".name{text}" per registered class. A
// class is named "cs" and the hexadecimal hash of its text; a text whose
// hash another text already took gets a suffix ("csA1B2C3_1"), so no two
// texts share a class.
class TdxStyleWebControl : public TdxHtmlGenericControl,
                           public NonCountedObject,
                           public IdxScriptContainer {
public:
  TdxStyleWebControl();

  String RegisterCssClass(const String& AStyle) override;
  void RegisterCommonCssStyle(const String& AStyle, const String& ATagName) override;
  bool IsClientScriptBlockRegistered() override { return true; }
  // Raises "RegisterClientScriptBlock".
  void RegisterClientScriptBlock(const String& AKey, const String& AScript) override;

  bool HasStyles() const { return !FStyles.empty(); }
  void RenderStyles(TextWriter& AWriter) const;
  void RenderTagStyles(TextWriter& AWriter) const;

protected:
  void Render(TdxHtmlTextWriter& AWriter) override;

private:
  // Style text and class name (or tag name), in the order of registration.
  std::vector<std::pair<String, String>> FStyles;
  std::unordered_map<String, String> FClassByStyle;
  std::unordered_set<String> FClassNames;
  std::vector<std::pair<String, String>> FTagStyles;
};

enum class TdxWebImageAlign : uint8_t {
  NotSet,
  Left,
  Right,
  Baseline,
  Top,
  Middle,
  Bottom,
  AbsBottom,
  AbsMiddle,
  TextTop
};

class TdxWebImageControl : public TdxHtmlGenericControl {
public:
  TdxWebImageControl() : TdxHtmlGenericControl(TdxHtmlTextWriterTag::Img) {}

  // Kept apart from the attribute bag: they are written by this control's
  // own rules (a "file://" address unencoded, an empty "alt" on request).
  const String& AlternateText() const { return FAlternateText; }
  void SetAlternateText(const String& AValue) { FAlternateText = AValue; }
  const String& DescriptionUrl() const { return FDescriptionUrl; }
  void SetDescriptionUrl(const String& AValue) { FDescriptionUrl = AValue; }
  const String& ImageUrl() const { return FImageUrl; }
  void SetImageUrl(const String& AValue) { FImageUrl = AValue; }
  TdxWebImageAlign ImageAlign() { return FImageAlign; }
  void SetImageAlign(TdxWebImageAlign AValue);
  bool GenerateEmptyAlternateText() { return FGenerateEmptyAlternateText; }
  void SetGenerateEmptyAlternateText(bool AValue) { FGenerateEmptyAlternateText = AValue; }

protected:
  void AddAttributesToRender(TdxHtmlTextWriter& AWriter) override;

private:
  String FAlternateText;
  String FDescriptionUrl;
  String FImageUrl;
  TdxWebImageAlign FImageAlign = TdxWebImageAlign::NotSet;
  bool FGenerateEmptyAlternateText = false;
};

} // namespace zendrel
