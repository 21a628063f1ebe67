// The tree the HTML writer builds before it writes anything: web controls
// with ids, naming containers, visibility and a render chain, and their
// child collections. A collection owns its children: removing a child hands
// it back to the caller, clearing the collection frees them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxHtmlTextWriter;
class TdxStateBag;
class TdxWebControlBase;

class TdxWebControlCollection {
public:
  explicit TdxWebControlCollection(TdxWebControlBase* AOwner) : FOwner(AOwner) {}
  virtual ~TdxWebControlCollection();
  TdxWebControlCollection(const TdxWebControlCollection&) = delete;
  TdxWebControlCollection& operator=(const TdxWebControlCollection&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FControls.size()); }
  TdxWebControlBase* GetItem(int32_t AIndex) const;
  TdxWebControlBase* Last() const { return FControls.empty() ? nullptr : FControls.back().get(); }
  // A child that has a parent is taken from it first.
  virtual TdxWebControlBase* Add(std::unique_ptr<TdxWebControlBase> AChild);
  // -1 appends.
  virtual TdxWebControlBase* AddAt(int32_t AIndex, std::unique_ptr<TdxWebControlBase> AChild);
  void Clear();
  bool Contains(const TdxWebControlBase* AChild) const { return IndexOf(AChild) >= 0; }
  int32_t IndexOf(const TdxWebControlBase* AChild) const;
  // Hands the child back; null when it is not here.
  std::unique_ptr<TdxWebControlBase> Remove(TdxWebControlBase* AChild);
  // Frees the child.
  void RemoveAt(int32_t AIndex);

private:
  TdxWebControlBase* FOwner;
  std::vector<std::unique_ptr<TdxWebControlBase>> FControls;
};

// Refuses children: "Add" and "AddAt" raise not-supported errors.
class TdxWebEmptyControlCollection : public TdxWebControlCollection {
public:
  using TdxWebControlCollection::TdxWebControlCollection;
  TdxWebControlBase* Add(std::unique_ptr<TdxWebControlBase> AChild) override;
  TdxWebControlBase* AddAt(int32_t AIndex, std::unique_ptr<TdxWebControlBase> AChild) override;
};

enum class TdxWebControlState : uint8_t {
  Constructed,
  FrameworkInitialized,
  ChildrenInitialized,
  Initialized,
  ViewStateLoaded,
  Loaded,
  PreRendered
};

// The HTML writer renders its trees without driving the lifecycle; a caller
// that drives it gets the states, ids and visibility the steps below give.
class TdxWebControlBase {
public:
  TdxWebControlBase();
  virtual ~TdxWebControlBase();
  TdxWebControlBase(const TdxWebControlBase&) = delete;
  TdxWebControlBase& operator=(const TdxWebControlBase&) = delete;

  // Shown only when set by the caller or once ClientID handed it out.
  String ID() const;
  void SetID(const String& AValue);
  // UniqueID with ":" turned into "_"; gives the control an automatic id
  // ("_ctl0", ...) under a naming container.
  String ClientID();
  String UniqueID();
  String GetUniqueIDPrefix();
  TdxWebControlBase* NamingContainer();
  TdxWebControlBase* Parent() const { return FParent; }
  TdxWebControlCollection* Controls();
  bool HasControls() const { return FControls && FControls->Count() > 0; }
  bool IsNamingContainer() const { return (FFlags & 0x80) != 0; }
  // No control of the writer is one; tests and callers may make one.
  void SetIsNamingContainer(bool AValue);
  bool Visible() const;
  void SetVisible(bool AValue);
  void PreventAutoID();
  bool IsDescendentOf(const TdxWebControlBase* AAncestor) const;
  // Searches the naming container's ids: "a:b" (or "a$b") finds b inside a.
  TdxWebControlBase* FindControl(StringView AId);
  virtual bool IsLiteral() const { return false; }
  bool IsLiteralContent() const;

  TdxWebControlState ControlState() const { return FControlState; }
  // Children get the naming container and automatic ids, then this control
  // is initialized.
  virtual void InitRecursive(TdxWebControlBase* ANamingContainer);
  virtual void LoadRecursive();
  // Invisible controls keep flag 0x10; the children follow the visible.
  virtual void PreRenderRecursiveInternal();
  // Drops automatic ids; with ADispose the children's collection goes.
  virtual void UnloadRecursive(bool ADispose);
  void EnsureChildControls();
  // The own setting once set, else the parent's; setting it after the
  // control left Constructed raises "PropertySetBeforePreInitOrAddToControls".
  bool EnableTheming() const;
  void SetEnableTheming(bool AValue);

  // Renders nothing while flag 0x10 (invisible) or 0x200 is set.
  void RenderControl(TdxHtmlTextWriter& AWriter);
  uint32_t Flags() const { return FFlags; }
  void SetFlag(uint32_t AMask, bool AValue);

protected:
  virtual std::unique_ptr<TdxWebControlCollection> CreateControlCollection();
  virtual void Render(TdxHtmlTextWriter& AWriter) { RenderChildren(AWriter); }
  virtual void CreateChildControls() {}
  virtual void OnInit() {}
  virtual void OnLoad() {}
  virtual void OnPreRender() {}
  virtual void OnUnload() {}
  void RenderChildren(TdxHtmlTextWriter& AWriter);
  TdxStateBag& ViewState();
  bool HasViewState() const { return FViewState != nullptr; }

private:
  friend class TdxWebControlCollection;
  void AddedControl(TdxWebControlBase* AChild);
  void RemovedControl(TdxWebControlBase* AChild);
  void GenerateAutomaticID();
  void ClearCachedUniqueIDRecursive();
  void UpdateNamingContainer(TdxWebControlBase* AContainer);
  void FillNamedControls(TdxWebControlBase* AControl);
  TdxWebControlBase* FindControl(StringView AId, size_t AOffset);

  TdxWebControlState FControlState = TdxWebControlState::Constructed;
  String FCachedUniqueID;
  std::unique_ptr<TdxWebControlCollection> FControls;
  String FId;
  TdxWebControlBase* FNamingContainer = nullptr;
  std::unique_ptr<std::map<String, TdxWebControlBase*>> FNamedControls;
  int32_t FNamedControlsID = 0;
  TdxWebControlBase* FParent = nullptr;
  std::unique_ptr<TdxStateBag> FViewState;
  String FUniqueIDPrefix;
  uint32_t FFlags = 0;
};

} // namespace zendrel
