// Tool tips of the editor: resting the mouse on a hyperlink shows its
// address and how to follow it. The inner control registers the tool-tip
// service among the model's services; the window's hint helper asks it, at
// each mouse move, for the tip of the object under the mouse (the one the
// mouse controller tracks) and shows or cancels the tip when that changes.
#pragma once

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxHyperlinkInfo;
class TdxInnerRichEditControl;

// A tip the hint machinery can show.
class IdxHintableObject : public virtual IInterface {
public:
  // Shown below the cursor rather than over it.
  virtual bool IsHintBelowCursor() = 0;
  // The object the tip is about: two tips about one object are one tip.
  virtual const void* GetHintObject() = 0;
  virtual String GetHintText() = 0;
  // The width beyond which the text wraps.
  virtual int32_t GetHintMaxWidth() = 0;
};

class IdxToolTipService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{3E6E7C4D-5B0A-4C59-9A53-2F8D1A7B6C11}");
  // The tip at APoint, or nil.
  virtual IntfPtr<IdxHintableObject> GetToolTipInfo(const TPoint& APoint) = 0;
};

class TdxRichEditToolTipInfo : public InterfacedObject, public IdxHintableObject {
public:
  TdxRichEditToolTipInfo(const TdxHyperlinkInfo* AObject, String AText)
      : FObject(AObject), FText(std::move(AText)) {}

  bool IsHintBelowCursor() override { return true; }
  const void* GetHintObject() override { return FObject; }
  String GetHintText() override { return FText; }
  int32_t GetHintMaxWidth() override { return 32000; }

private:
  const TdxHyperlinkInfo* FObject;
  String FText;
};

class TdxToolTipService : public InterfacedObject, public IdxToolTipService {
public:
  explicit TdxToolTipService(TdxInnerRichEditControl* AControl) : FControl(AControl) {}

  // The point is not used: the mouse controller tracks the object under the
  // mouse. Hyperlink fields whose result shows get a tip.
  IntfPtr<IdxHintableObject> GetToolTipInfo(const TPoint& APoint) override;
  // Nil with tips switched off in the hyperlink options.
  IntfPtr<IdxHintableObject> CreateHyperlinkToolTipInfo(const TdxHyperlinkInfo* AInfo);
  // "Click to follow link" after the names of the hyperlink modifier keys.
  String GetClickToFollowLinkText() const;

private:
  TdxInnerRichEditControl* FControl;
};

// Follows the mouse and shows or cancels the tip when the object under it
// changes; the window shows the tips.
class TdxRichEditHintHelper {
public:
  explicit TdxRichEditHintHelper(TdxInnerRichEditControl* AControl) : FControl(AControl) {}
  TdxRichEditHintHelper(const TdxRichEditHintHelper&) = delete;
  TdxRichEditHintHelper& operator=(const TdxRichEditHintHelper&) = delete;
  virtual ~TdxRichEditHintHelper() = default;

  IdxHintableObject* HintTarget() const { return FHintTarget.Get(); }
  void MouseMove(int32_t X, int32_t Y);
  // Whether APoint, inside the control, still lies over the shown tip.
  bool IsOverHintTarget(const TPoint& APoint);
  static bool IsSameTarget(IdxHintableObject* AFirst, IdxHintableObject* ASecond);

protected:
  virtual void ActivateHint(IdxHintableObject* ATarget) = 0;
  virtual void CancelHint() = 0;

private:
  IdxToolTipService* ToolTipService() const;

  TdxInnerRichEditControl* FControl;
  IntfPtr<IdxHintableObject> FHintTarget;
};

} // namespace zendrel
