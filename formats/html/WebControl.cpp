/*
 * Keeps a tree of controls, names them and drives them through init, load, pre-render, render and
 * unload. A parent owns its children through its collection, whose AddAt and Remove report to the
 * parent in AddedControl and RemovedControl; these link the child, keep its ids valid and run the
 * stages the parent has already passed. Ids are unique per naming container, which numbers unnamed
 * children and builds its name map on the first FindControl. Pre-render has to come before render,
 * because it stores the visibility inherited from the parents in the flag that RenderControl
 * tests.
 */
#include "formats/html/WebControl.h"

#include "formats/html/HtmlTextWriter.h"
#include "formats/html/HtmlWriterUtils.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// These bits share FFlags with masks written as literals further down: 0x8 and 0x100 in
// EnsureChildControls, 0x1000 and 0x2000 in the theming methods. A new flag must avoid those too.
constexpr uint32_t IdSetFlag = 0x1;
constexpr uint32_t InvisibleFlag = 0x10;
constexpr uint32_t NoAutoIdFlag = 0x40;
constexpr uint32_t NamingContainerFlag = 0x80;
constexpr uint32_t NoRenderFlag = 0x200;
// ClientID sets this once a caller has seen the id; from then on ID() also shows an automatic id.
constexpr uint32_t IdHandedOutFlag = 0x800;
constexpr uint32_t AutomaticIdFlag = 0x200000;

} // namespace

// ---- Collections ----------------------------------------------------------------

TdxWebControlCollection::~TdxWebControlCollection() = default;

TdxWebControlBase* TdxWebControlCollection::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds");
  return FControls[static_cast<size_t>(AIndex)].get();
}

TdxWebControlBase* TdxWebControlCollection::Add(std::unique_ptr<TdxWebControlBase> AChild) {
  return AddAt(-1, std::move(AChild));
}

// Takes ownership. An index below 0 or above Count() appends, so Add passes -1; an index equal to
// Count() inserts at the end as well. The owner is told only after the child is in the list,
// because AddedControl may run the child's init, load and pre-render at once.
TdxWebControlBase* TdxWebControlCollection::AddAt(int32_t AIndex,
                                                  std::unique_ptr<TdxWebControlBase> AChild) {
  TdxWebControlBase* child = AChild.get();
  if (AIndex < 0 || AIndex > Count())
    FControls.push_back(std::move(AChild));
  else
    FControls.insert(FControls.begin() + AIndex, std::move(AChild));
  FOwner->AddedControl(child);
  return child;
}

void TdxWebControlCollection::Clear() {
  // Going from the back keeps the remaining indexes valid and moves no elements.
  for (int32_t i = Count() - 1; i >= 0; --i)
    RemoveAt(i);
}

int32_t TdxWebControlCollection::IndexOf(const TdxWebControlBase* AChild) const {
  if (!AChild)
    return -1;
  for (size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i].get() == AChild)
      return static_cast<int32_t>(i);
  return -1;
}

// Hands ownership back to the caller, or returns null when AChild is null or not in this list.
std::unique_ptr<TdxWebControlBase> TdxWebControlCollection::Remove(TdxWebControlBase* AChild) {
  const int32_t index = IndexOf(AChild);
  if (index < 0)
    return nullptr;
  // The pointer is moved out before the erase, so that the child is still alive for
  // RemovedControl.
  std::unique_ptr<TdxWebControlBase> result = std::move(FControls[static_cast<size_t>(index)]);
  FControls.erase(FControls.begin() + index);
  FOwner->RemovedControl(result.get());
  return result;
}

void TdxWebControlCollection::RemoveAt(int32_t AIndex) {
  // The returned owner is dropped here, which destroys the child. A bad index throws in GetItem.
  Remove(GetItem(AIndex));
}

// A collection for controls that take no children: both ways of adding throw, and the child passed
// in is destroyed with the argument.
TdxWebControlBase* TdxWebEmptyControlCollection::Add(std::unique_ptr<TdxWebControlBase>) {
  throw ENotSupportedException(u"Add");
}

TdxWebControlBase* TdxWebEmptyControlCollection::AddAt(int32_t,
                                                       std::unique_ptr<TdxWebControlBase>) {
  throw ENotSupportedException(u"AddAt");
}

// ---- TdxWebControlBase ----------------------------------------------------------

TdxWebControlBase::TdxWebControlBase() = default;

TdxWebControlBase::~TdxWebControlBase() = default;

TdxStateBag& TdxWebControlBase::ViewState() {
  if (!FViewState)
    FViewState = std::make_unique<TdxStateBag>();
  return *FViewState;
}

std::unique_ptr<TdxWebControlCollection> TdxWebControlBase::CreateControlCollection() {
  return std::make_unique<TdxWebControlCollection>(this);
}

// Makes the collection on first use. The recursive walks test FControls directly instead, so that
// a leaf doesn't get an empty collection just by being visited.
TdxWebControlCollection* TdxWebControlBase::Controls() {
  if (!FControls)
    FControls = CreateControlCollection();
  return FControls.get();
}

void TdxWebControlBase::SetFlag(uint32_t AMask, bool AValue) {
  FFlags = AValue ? (FFlags | AMask) : (FFlags & ~AMask);
}

void TdxWebControlBase::SetIsNamingContainer(bool AValue) {
  SetFlag(NamingContainerFlag, AValue);
}

// Needs FNamingContainer to be set; callers check or assign it first. The number comes from the
// container's counter, so its first two unnamed children become "_ctl0" and "_ctl1".
void TdxWebControlBase::GenerateAutomaticID() {
  TdxWebControlBase* container = FNamingContainer;
  SetFlag(AutomaticIdFlag, true);
  FId = u"_ctl" + IntToStr(container->FNamedControlsID++);
  container->FNamedControls.reset();
}

// An automatic id stays hidden here until ClientID has handed it out: with FId "_ctl0" this
// returns an empty text before that call and "_ctl0" after it.
String TdxWebControlBase::ID() const {
  return (FFlags & (IdSetFlag | IdHandedOutFlag)) != 0 ? FId : String();
}

void TdxWebControlBase::SetID(const String& AValue) {
  const String old = FId;
  FId = AValue;
  // The unique ids of the descendants may contain the old id as a prefix, so their caches go too.
  ClearCachedUniqueIDRecursive();
  SetFlag(IdSetFlag, true);
  SetFlag(AutomaticIdFlag, false);
  if (FNamingContainer && !old.empty())
    FNamingContainer->FNamedControls.reset();
}

void TdxWebControlBase::ClearCachedUniqueIDRecursive() {
  FCachedUniqueID.clear();
  FUniqueIDPrefix.clear();
  if (FControls)
    for (int32_t i = 0; i < FControls->Count(); ++i)
      FControls->GetItem(i)->ClearCachedUniqueIDRecursive();
}

// The nearest ancestor that is a naming container, never the control itself. A found container is
// cached; a null result is not, so a control that gets a parent later looks again.
TdxWebControlBase* TdxWebControlBase::NamingContainer() {
  if (!FNamingContainer && FParent)
    FNamingContainer = FParent->IsNamingContainer() ? FParent : FParent->NamingContainer();
  return FNamingContainer;
}

// The container's prefix and the own id: "_ctl0" inside a container "grid" gives "grid:_ctl0".
// Under a container without an id of its own, or with no container, the plain id is returned and
// not cached.
String TdxWebControlBase::UniqueID() {
  if (!FCachedUniqueID.empty())
    return FCachedUniqueID;
  if (TdxWebControlBase* container = NamingContainer()) {
    if (FId.empty())
      GenerateAutomaticID();
    const String prefix = container->GetUniqueIDPrefix();
    if (!prefix.empty()) {
      FCachedUniqueID = prefix + FId;
      return FCachedUniqueID;
    }
  }
  return FId;
}

String TdxWebControlBase::GetUniqueIDPrefix() {
  if (FUniqueIDPrefix.empty()) {
    const String id = UniqueID();
    if (!id.empty())
      FUniqueIDPrefix = id + u":";
  }
  return FUniqueIDPrefix;
}

// The unique id with each colon turned into an underscore: "grid:_ctl0" becomes "grid__ctl0".
String TdxWebControlBase::ClientID() {
  if (FNamingContainer) {
    if (FId.empty())
      GenerateAutomaticID();
    SetFlag(IdHandedOutFlag, true);
  }
  String result = UniqueID();
  for (Char& ch : result)
    if (ch == u':')
      ch = u'_';
  return result;
}

// Does nothing for a naming container, whose own id is the prefix for the controls inside it.
void TdxWebControlBase::PreventAutoID() {
  if (!IsNamingContainer())
    SetFlag(NoAutoIdFlag, true);
}

void TdxWebControlBase::UpdateNamingContainer(TdxWebControlBase* AContainer) {
  if (FNamingContainer == AContainer)
    return;
  FNamingContainer = AContainer;
  ClearCachedUniqueIDRecursive();
}

// Called with the child already in this control's collection. When it comes from another parent,
// the removal there also unloads it and drops its automatic id, so it is numbered afresh in the
// new container.
void TdxWebControlBase::AddedControl(TdxWebControlBase* AChild) {
  if (AChild->FParent && AChild->FParent != this && AChild->FParent->FControls) {
    // The child moves: the old parent lets go of it without freeing it.
    std::unique_ptr<TdxWebControlBase> moved = AChild->FParent->FControls->Remove(AChild);
    (void)moved.release();
  }
  AChild->FParent = this;
  TdxWebControlBase* container = IsNamingContainer() ? this : FNamingContainer;
  if (container) {
    AChild->UpdateNamingContainer(container);
    if (AChild->FId.empty() && (AChild->FFlags & NoAutoIdFlag) == 0)
      AChild->GenerateAutomaticID();
    else if (!AChild->ID().empty() || AChild->FControls)
      container->FNamedControls.reset();
  }
  // The child catches up with this control's state.
  if (FControlState >= TdxWebControlState::ChildrenInitialized)
    AChild->InitRecursive(container);
  if (FControlState >= TdxWebControlState::Loaded)
    AChild->LoadRecursive();
  if (FControlState >= TdxWebControlState::PreRendered)
    AChild->PreRenderRecursiveInternal();
}

void TdxWebControlBase::RemovedControl(TdxWebControlBase* AChild) {
  if (FNamingContainer && !AChild->ID().empty())
    FNamingContainer->FNamedControls.reset();
  // Unloading drops the child's automatic id.
  AChild->UnloadRecursive(false);
  // The links are cut only after unloading, so OnUnload still sees the parent.
  AChild->FParent = nullptr;
  AChild->FNamingContainer = nullptr;
  // A later automatic id is a new one and has to start out hidden from ID() again.
  AChild->SetFlag(IdHandedOutFlag, false);
  AChild->ClearCachedUniqueIDRecursive();
}

bool TdxWebControlBase::Visible() const {
  if ((FFlags & InvisibleFlag) != 0)
    return false;
  return FParent ? FParent->Visible() : true;
}

void TdxWebControlBase::SetVisible(bool AValue) {
  SetFlag(InvisibleFlag, !AValue);
}

// A control counts as its own descendant.
bool TdxWebControlBase::IsDescendentOf(const TdxWebControlBase* AAncestor) const {
  for (const TdxWebControlBase* control = this; control; control = control->FParent)
    if (control == AAncestor)
      return true;
  return false;
}

bool TdxWebControlBase::IsLiteralContent() const {
  return FControls && FControls->Count() == 1 && FControls->GetItem(0)->IsLiteral();
}

// Needs FNamedControls to exist. A nested naming container is listed itself, but its children are
// left to its own map, so the same id may occur in both.
void TdxWebControlBase::FillNamedControls(TdxWebControlBase* AControl) {
  if (!AControl->FControls)
    return;
  for (int32_t i = 0; i < AControl->FControls->Count(); ++i) {
    TdxWebControlBase* child = AControl->FControls->GetItem(i);
    const String id = child->ID();
    if (!id.empty() && !FNamedControls->emplace(id, child).second)
      throw EInvalidOperation(u"Duplicate id used");
    if (!child->IsNamingContainer())
      FillNamedControls(child);
  }
}

// AId may be a path with "$" or ":" between the names. For "grid:name" the first step looks up
// "grid" (offset 0, separator at 4), and that control goes on from offset 5 with "name". A control
// that is no naming container passes the search to its container.
TdxWebControlBase* TdxWebControlBase::FindControl(StringView AId) {
  return FindControl(AId, 0);
}

TdxWebControlBase* TdxWebControlBase::FindControl(StringView AId, size_t AOffset) {
  if (!IsNamingContainer()) {
    TdxWebControlBase* container = NamingContainer();
    return container ? container->FindControl(AId, AOffset) : nullptr;
  }
  if (!FNamedControls && HasControls()) {
    FNamedControls = std::make_unique<std::map<String, TdxWebControlBase*>>();
    try {
      FillNamedControls(this);
    } catch (...) {
      // A duplicate id leaves the map half filled; dropping it makes the next search build it
      // again instead of missing names.
      FNamedControls.reset();
      throw;
    }
  }
  if (!FNamedControls)
    return nullptr;
  const size_t separator = AId.find_first_of(u"$:", AOffset);
  const size_t end = separator == StringView::npos ? AId.size() : separator;
  const auto found = FNamedControls->find(String(AId.substr(AOffset, end - AOffset)));
  if (found == FNamedControls->end())
    return nullptr;
  if (separator == StringView::npos)
    return found->second;
  return found->second->FindControl(AId, separator + 1);
}

// Children are initialised before their parent, and named before their own OnInit runs. A control
// already initialised still walks its children but doesn't get OnInit twice.
void TdxWebControlBase::InitRecursive(TdxWebControlBase* ANamingContainer) {
  if (FControls) {
    TdxWebControlBase* container = IsNamingContainer() ? this : ANamingContainer;
    for (int32_t i = 0; i < FControls->Count(); ++i) {
      TdxWebControlBase* child = FControls->GetItem(i);
      child->UpdateNamingContainer(container);
      if (container && child->ID().empty() && (child->FFlags & NoAutoIdFlag) == 0)
        child->GenerateAutomaticID();
      child->InitRecursive(container);
    }
  }
  if (FControlState < TdxWebControlState::Initialized) {
    // Set before OnInit because the loop over the children is over: a control added from OnInit is
    // then initialised by AddedControl.
    FControlState = TdxWebControlState::ChildrenInitialized;
    OnInit();
    FControlState = TdxWebControlState::Initialized;
  }
}

// The parent loads before its children. Its state changes only after the loop, so a child appended
// in OnLoad is loaded by the loop and not by AddedControl.
void TdxWebControlBase::LoadRecursive() {
  const bool before = FControlState < TdxWebControlState::Loaded;
  if (before)
    OnLoad();
  if (FControls)
    for (int32_t i = 0; i < FControls->Count(); ++i)
      FControls->GetItem(i)->LoadRecursive();
  if (before)
    FControlState = TdxWebControlState::Loaded;
}

// The children of an invisible control are not visited. Unlike init and load, no state check stops
// a second OnPreRender when the control is added to a parent already pre-rendered.
void TdxWebControlBase::PreRenderRecursiveInternal() {
  if (Visible()) {
    SetFlag(InvisibleFlag, false);
    EnsureChildControls();
    OnPreRender();
    if (FControls)
      for (int32_t i = 0; i < FControls->Count(); ++i)
        FControls->GetItem(i)->PreRenderRecursiveInternal();
  } else {
    // Visible() may be false because of a parent; storing that here lets RenderControl test the
    // control's own flag alone.
    SetFlag(InvisibleFlag, true);
  }
  FControlState = TdxWebControlState::PreRendered;
}

// Only generated ids are cleared; one given through SetID stays. Children unload before the
// control's own OnUnload, and with ADispose they are destroyed after it.
void TdxWebControlBase::UnloadRecursive(bool ADispose) {
  if ((FFlags & AutomaticIdFlag) != 0) {
    FId.clear();
    SetFlag(AutomaticIdFlag, false);
  }
  if (FControls)
    for (int32_t i = 0; i < FControls->Count(); ++i)
      FControls->GetItem(i)->UnloadRecursive(ADispose);
  OnUnload();
  if (ADispose)
    FControls.reset();
}

// The creating flag stops a nested call from inside CreateChildControls. The created flag is set
// only when that returns, so after an exception a later call tries again.
void TdxWebControlBase::EnsureChildControls() {
  constexpr uint32_t created = 0x8;
  constexpr uint32_t creating = 0x100;
  if ((FFlags & (created | creating)) != 0)
    return;
  SetFlag(creating, true);
  const ScopeClose done([this] { SetFlag(creating, false); });
  CreateChildControls();
  SetFlag(created, true);
}

// 0x2000 marks a value set on this control and 0x1000 that it is off. Without an own value the
// nearest ancestor that has one decides, or else the root, where theming is on by default.
bool TdxWebControlBase::EnableTheming() const {
  if ((FFlags & 0x2000) != 0 || !FParent)
    return (FFlags & 0x1000) == 0;
  return FParent->EnableTheming();
}

void TdxWebControlBase::SetEnableTheming(bool AValue) {
  // Once initialisation has begun, the value can no longer be changed.
  if (FControlState != TdxWebControlState::Constructed)
    throw EInvalidOperation(u"PropertySetBeforePreInitOrAddToControls");
  SetFlag(0x1000, !AValue);
  SetFlag(0x2000, true);
}

void TdxWebControlBase::RenderControl(TdxHtmlTextWriter& AWriter) {
  if ((FFlags & (InvisibleFlag | NoRenderFlag)) == 0)
    Render(AWriter);
}

void TdxWebControlBase::RenderChildren(TdxHtmlTextWriter& AWriter) {
  if (!FControls)
    return;
  for (int32_t i = 0; i < FControls->Count(); ++i)
    FControls->GetItem(i)->RenderControl(AWriter);
}

} // namespace zendrel
