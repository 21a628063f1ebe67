// The option objects of a document server and of the visual control: the
// server shows the groups a window-less host needs, the control adds the
// visibility of its two scroll bars.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/ControlOptions.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

class TdxRichEditScrollbarOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  TdxRichEditScrollbarVisibility Visibility() const { return FVisibility; }
  void SetVisibility(TdxRichEditScrollbarVisibility AValue) {
    SetOption(FVisibility, AValue, TdxRichEditOptionsAction::Visibility);
  }
  // The visibility first, then the base.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

protected:
  void DoReset() override;

private:
  TdxRichEditScrollbarVisibility FVisibility = TdxRichEditScrollbarVisibility::Auto;
};

class TdxVerticalScrollbarOptions : public TdxRichEditScrollbarOptions {
public:
  using TdxRichEditScrollbarOptions::TdxRichEditScrollbarOptions;
};

class TdxHorizontalScrollbarOptions : public TdxRichEditScrollbarOptions {
public:
  using TdxRichEditScrollbarOptions::TdxRichEditScrollbarOptions;
};

// A window-less server loads the pictures of imported HTML synchronously,
// so a document is complete when loading returns.
class TdxRichEditDocumentServerOptions : public TdxRichEditControlOptionsBase {
public:
  using TdxRichEditControlOptionsBase::TdxRichEditControlOptionsBase;
  void AfterConstruction() override;
};

class TdxRichEditControlCustomOptions : public TdxRichEditControlOptionsBase {
public:
  using TdxRichEditControlOptionsBase::TdxRichEditControlOptionsBase;
  ~TdxRichEditControlCustomOptions() override;

  TdxVerticalScrollbarOptions* VerticalScrollbar() const { return FVerticalScrollbar.get(); }
  TdxHorizontalScrollbarOptions* HorizontalScrollbar() const { return FHorizontalScrollbar.get(); }
  // Copy into the existing objects.
  void SetVerticalScrollbar(const TdxVerticalScrollbarOptions* AValue);
  void SetHorizontalScrollbar(const TdxHorizontalScrollbarOptions* AValue);
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

protected:
  void CreateInnerOptions() override;
  void SubscribeInnerOptions() override;

private:
  std::unique_ptr<TdxVerticalScrollbarOptions> FVerticalScrollbar;
  std::unique_ptr<TdxHorizontalScrollbarOptions> FHorizontalScrollbar;
};

// The options the editor control publishes.
class TdxRichEditControlOptions : public TdxRichEditControlCustomOptions {
public:
  using TdxRichEditControlCustomOptions::TdxRichEditControlCustomOptions;
};

} // namespace zendrel
