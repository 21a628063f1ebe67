// The commands of a selected floating object (its text wrapping, a position
// preset, its place in the stacking order, its fill, outline colour and
// outline width) and the insertion of a floating text box or picture. A
// floating object counts as selected when the selection is exactly its
// anchor character; every change goes through a floating-object run
// modifier, whose setters record the history.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/commands/InsertBreakCommands.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "engine/objects/FloatingObjectRunModifier.h"
#include "engine/objects/ZOrderManager.h"

namespace zendrel {

// Each command here turns a selected floating object, or the place where a new one goes, into one
// change of the document model. An editing command hands its range to ModifyDocumentRange; the
// property commands there ask CreateModifier for a modifier and pass it to ModifyFloatingObject,
// which finds the anchor run and applies it. The same modifier also reads the current value back
// for the command's UI state. Macros stamp out the concrete classes, which differ mostly in the
// constants they return. Insertion is split in two: an outer command runs as one undo step and
// creates a core command, which builds the object through the hooks CreateContent, SetupShape and
// SetupFloatingObjectProperties.
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectProperties;
class TdxShape;

// The anchor run of the range when it is exactly one anchor character.
TdxFloatingObjectAnchorRun* FloatingObjectAnchorRunOf(const TdxDocumentModelPosition& AStart,
                                                      const TdxDocumentModelPosition& AEnd);

// Enabled while a floating object is selected in editable text.
class TdxFloatingObjectCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // Derived classes that override this and still want the enabling rule have to call it by its
  // qualified name, as the fill and outline base does.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Applies AModifier to the range's anchor run; other ranges change
  // nothing.
  void ModifyFloatingObject(TdxFloatingObjectRunPropertyModifierBase& AModifier,
                            const TdxDocumentModelPosition& AStart,
                            const TdxDocumentModelPosition& AEnd);
  // The anchor run at the normalized selection start, or nil.
  TdxFloatingObjectAnchorRun* AnchorRunAtSelectionStart() const;
};

// One property of the selected object: the modifier that sets the state's
// value, and the value the object has now.
template <class T>
class TdxChangeFloatingObjectPropertyCommandBase : public TdxFloatingObjectCommandBase {
public:
  using TdxFloatingObjectCommandBase::TdxFloatingObjectCommandBase;

  // False with the zero value when no anchor run is at the selection start.
  virtual bool CurrentValue(T& AValue) {
    // CreateModifier needs a state even when the value is only read, so a throwaway one with a
    // default value stands in. It is the same type that the value commands create as their default
    // state, so a factory that takes its value from the state has one to take.
    std::unique_ptr<TdxDefaultValueBasedCommandUIState<T>> state =
        std::make_unique<TdxDefaultValueBasedCommandUIState<T>>();
    // The modifier is made before the run is looked up, so CreateModifier also runs when no object
    // is there and must not count on one. It is declared after the state and therefore destroyed
    // before it, which keeps the state alive for as long as the modifier.
    std::unique_ptr<TdxFloatingObjectRunPropertyModifier<T>> modifier = CreateModifier(state.get());
    // Only the selection start is looked at here, while ModifyDocumentRange works on the range it
    // is given.
    TdxFloatingObjectAnchorRun* run = AnchorRunAtSelectionStart();
    // T{} is false for a bool and 0 for an int32_t, which are also values a real object can have.
    // For instance, an object in front of the text and no object at all both give false in AValue,
    // so a caller that must tell them apart has to test the return value.
    AValue = run ? modifier->GetFloatingObjectValue(run) : T{};
    return run != nullptr;
  }

protected:
  // Builds the modifier that both reads and writes this property. It is called with the command's
  // own state when changing the document and with a temporary state from CurrentValue, so it must
  // work with either; the caller owns the result.
  virtual std::unique_ptr<TdxFloatingObjectRunPropertyModifier<T>>
  CreateModifier(IdxCommandUIState* AState) = 0;
  // Makes a fresh modifier for each range and lets ModifyFloatingObject decide whether the range
  // holds an anchor. A range that does not is passed over without an error.
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override {
    std::unique_ptr<TdxFloatingObjectRunPropertyModifier<T>> modifier = CreateModifier(AState);
    ModifyFloatingObject(*modifier, AStart, AEnd);
    // The result is empty whether or not a run was changed, so a caller cannot tell from it if
    // anything happened.
    return {};
  }
};

// ---- Text wrapping -------------------------------------------------------------------------

class TdxChangeFloatingObjectTextWrapTypeCommandBase
    : public TdxChangeFloatingObjectPropertyCommandBase<TdxDrawingObjectTextWrapType> {
public:
  using TdxChangeFloatingObjectPropertyCommandBase::TdxChangeFloatingObjectPropertyCommandBase;

protected:
  // The wrapping is a constant of the concrete class and is const, so it cannot depend on the
  // command state or on the selected object.
  virtual TdxDrawingObjectTextWrapType TextWrapType() const = 0;
  std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxDrawingObjectTextWrapType>>
  CreateModifier(IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Defines one complete command class per wrapping. AType is pasted after the enum's name, so it
// must be a bare enumerator: Square becomes TdxDrawingObjectTextWrapType::Square. AId fills two
// arguments of ZENDREL_COMMAND_CLASS, so it must be a valid name for both. The using line is
// needed because constructors are not inherited by themselves.
#define ZENDREL_FLOATING_OBJECT_WRAP_COMMAND(AClass, AId, AType, AImage)                           \
  class AClass : public TdxChangeFloatingObjectTextWrapTypeCommandBase {                           \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxChangeFloatingObjectTextWrapTypeCommandBase::                                         \
        TdxChangeFloatingObjectTextWrapTypeCommandBase;                                            \
                                                                                                   \
  protected:                                                                                       \
    TdxDrawingObjectTextWrapType TextWrapType() const override {                                   \
      return TdxDrawingObjectTextWrapType::AType;                                                  \
    }                                                                                              \
  };
ZENDREL_FLOATING_OBJECT_WRAP_COMMAND(TdxSetFloatingObjectSquareTextWrapTypeCommand,
                                     SetFloatingObjectSquareTextWrapType, Square,
                                     u"Arrange\\Square.png")
ZENDREL_FLOATING_OBJECT_WRAP_COMMAND(TdxSetFloatingObjectThroughTextWrapTypeCommand,
                                     SetFloatingObjectThroughTextWrapType, Through,
                                     u"Arrange\\Through.png")
ZENDREL_FLOATING_OBJECT_WRAP_COMMAND(TdxSetFloatingObjectTightTextWrapTypeCommand,
                                     SetFloatingObjectTightTextWrapType, Tight,
                                     u"Arrange\\Tight.png")
ZENDREL_FLOATING_OBJECT_WRAP_COMMAND(TdxSetFloatingObjectTopAndBottomTextWrapTypeCommand,
                                     SetFloatingObjectTopAndBottomTextWrapType, TopAndBottom,
                                     u"Arrange\\TopAndBottom.png")
#undef ZENDREL_FLOATING_OBJECT_WRAP_COMMAND

// Behind or in front of the text: the text no longer wraps around the
// object. The wrapping commands show a check mark where the object already
// is; the stacking menu's two entries do not.
class TdxChangeFloatingObjectIsBehindDocCommandBase
    : public TdxChangeFloatingObjectPropertyCommandBase<bool> {
public:
  using TdxChangeFloatingObjectPropertyCommandBase::TdxChangeFloatingObjectPropertyCommandBase;

protected:
  // True puts the object behind the text, false in front of it. Both directions share this one
  // flag, so each command sets a definite value and running it twice does not toggle back.
  virtual bool IsBehindDoc() const = 0;
  // Overridden with false by the two stacking menu entries, which set the same flag as the
  // wrapping commands but must not look like a choice that is switched on.
  virtual bool ShowsCheckMark() const { return true; }
  std::unique_ptr<TdxFloatingObjectRunPropertyModifier<bool>>
  CreateModifier(IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Two flags give four commands. ABehind selects the value written and ACheck only the display, so
// SetFloatingObjectBehindTextWrapType (true, true) and FloatingObjectSendBehindText (true, false)
// make the same change and differ in check mark, identifier and image. Both are plain bools side
// by side, so swapping them would compile without a complaint.
#define ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND(AClass, AId, ABehind, ACheck, AImage)               \
  class AClass : public TdxChangeFloatingObjectIsBehindDocCommandBase {                            \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxChangeFloatingObjectIsBehindDocCommandBase::                                          \
        TdxChangeFloatingObjectIsBehindDocCommandBase;                                             \
                                                                                                   \
  protected:                                                                                       \
    bool IsBehindDoc() const override { return ABehind; }                                          \
    bool ShowsCheckMark() const override { return ACheck; }                                        \
  };
ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND(TdxSetFloatingObjectBehindTextWrapTypeCommand,
                                       SetFloatingObjectBehindTextWrapType, true, true,
                                       u"Arrange\\BehindText.png")
ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND(TdxSetFloatingObjectInFrontOfTextWrapTypeCommand,
                                       SetFloatingObjectInFrontOfTextWrapType, false, true,
                                       u"Arrange\\InFrontOfText.png")
ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND(TdxFloatingObjectBringInFrontOfTextCommand,
                                       FloatingObjectBringInFrontOfText, false, false,
                                       u"Arrange\\BringToFrontOfText.png")
ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND(TdxFloatingObjectSendBehindTextCommand,
                                       FloatingObjectSendBehindText, true, false,
                                       u"Arrange\\SendBehindText.png")
#undef ZENDREL_FLOATING_OBJECT_BEHIND_COMMAND

// ---- Position presets ----------------------------------------------------------------------

// Aligns the object in the margins and wraps the text around it.
class TdxChangeFloatingObjectAlignmentCommandBase : public TdxFloatingObjectCommandBase {
public:
  using TdxFloatingObjectCommandBase::TdxFloatingObjectCommandBase;

protected:
  // The two alignments have no default, so a preset has to name both; the reference frame and the
  // wrapping below do have defaults.
  virtual TdxRichEditShapeHorizontalAlignment HorizontalAlignment() const = 0;
  virtual TdxRichEditShapeVerticalAlignment VerticalAlignment() const = 0;
  // The alignment is measured against this frame: Left with Margin means the left margin edge, not
  // the page edge. None of the nine presets overrides it, so a change here moves all of them.
  virtual TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionType() const {
    return TdxRichEditShapeRelativeHorizontalPosition::Margin;
  }
  virtual TdxRichEditShapeRelativeVerticalPosition VerticalPositionType() const {
    return TdxRichEditShapeRelativeVerticalPosition::Margin;
  }
  // Part of the preset, so choosing a position also replaces the wrapping the object had. An
  // object set to Through, for example, becomes Square when it is given the top left position.
  virtual TdxDrawingObjectTextWrapType TextWrapType() const {
    return TdxDrawingObjectTextWrapType::Square;
  }
  // Overridden directly instead of going through CreateModifier, because a preset sets several
  // properties at once. For the same reason the class does not derive from the single-property
  // base and has no CurrentValue to show.
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
};

// The arguments are horizontal first, then vertical, the reverse of the order in the class names:
// the TopRight command passes Right, Top. Each is pasted after its own enum's name, so it must be
// an enumerator of that enum.
#define ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(AClass, AId, AHorizontal, AVertical, AImage)     \
  class AClass : public TdxChangeFloatingObjectAlignmentCommandBase {                              \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxChangeFloatingObjectAlignmentCommandBase::                                            \
        TdxChangeFloatingObjectAlignmentCommandBase;                                               \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditShapeHorizontalAlignment HorizontalAlignment() const override {                     \
      return TdxRichEditShapeHorizontalAlignment::AHorizontal;                                     \
    }                                                                                              \
    TdxRichEditShapeVerticalAlignment VerticalAlignment() const override {                         \
      return TdxRichEditShapeVerticalAlignment::AVertical;                                         \
    }                                                                                              \
  };
// The nine presets form a grid of three columns by three rows. The middle row is called Middle in
// the class names and identifiers but Center in the vertical enum and in the image names, so
// MiddleLeft passes Left, Center and uses the CenterLeft image.
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectTopLeftAlignmentCommand,
                                          SetFloatingObjectTopLeftAlignment, Left, Top,
                                          u"Arrange\\WithTextWrapping_TopLeft.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectTopCenterAlignmentCommand,
                                          SetFloatingObjectTopCenterAlignment, Center, Top,
                                          u"Arrange\\WithTextWrapping_TopCenter.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectTopRightAlignmentCommand,
                                          SetFloatingObjectTopRightAlignment, Right, Top,
                                          u"Arrange\\WithTextWrapping_TopRight.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectMiddleLeftAlignmentCommand,
                                          SetFloatingObjectMiddleLeftAlignment, Left, Center,
                                          u"Arrange\\WithTextWrapping_CenterLeft.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectMiddleCenterAlignmentCommand,
                                          SetFloatingObjectMiddleCenterAlignment, Center, Center,
                                          u"Arrange\\WithTextWrapping_CenterCenter.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectMiddleRightAlignmentCommand,
                                          SetFloatingObjectMiddleRightAlignment, Right, Center,
                                          u"Arrange\\WithTextWrapping_CenterRight.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectBottomLeftAlignmentCommand,
                                          SetFloatingObjectBottomLeftAlignment, Left, Bottom,
                                          u"Arrange\\WithTextWrapping_BottomLeft.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectBottomCenterAlignmentCommand,
                                          SetFloatingObjectBottomCenterAlignment, Center, Bottom,
                                          u"Arrange\\WithTextWrapping_BottomCenter.png")
ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND(TdxSetFloatingObjectBottomRightAlignmentCommand,
                                          SetFloatingObjectBottomRightAlignment, Right, Bottom,
                                          u"Arrange\\WithTextWrapping_BottomRight.png")
#undef ZENDREL_FLOATING_OBJECT_ALIGNMENT_COMMAND

// ---- Stacking order ------------------------------------------------------------------------

// Remembers, when made, the object at the selection start, and moves it in
// the active piece table's stacking order when run.
class TdxFloatingObjectStackingCommandBase : public TdxFloatingObjectCommandBase {
public:
  // Declared here rather than inherited because it has work to do: it looks up the object at once.
  // The command is therefore tied to the selection at the time it was made, and one kept while the
  // selection moves still refers to the earlier object.
  explicit TdxFloatingObjectStackingCommandBase(IdxRichEditControl* AControl);

protected:
  // The one step in which the stacking commands differ. The list and the index are handed on
  // unchanged to the z-order manager, so the index has to be a valid place in that same list.
  virtual void ChangeZOrder(const TdxZOrderedObjectList& AObjects, int32_t AIndex) = 0;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;

private:
  // A plain pointer that does not keep the properties alive, so the command should not outlive the
  // object it was made for. It stays null when no object was found at the selection start.
  TdxFloatingObjectProperties* FFloatingObjectProperties = nullptr;
};

// Adds no behaviour; it gives the forward and to-front commands a common type apart from the
// backward pair.
class TdxFloatingObjectBringForwardCommandBase : public TdxFloatingObjectStackingCommandBase {
public:
  using TdxFloatingObjectStackingCommandBase::TdxFloatingObjectStackingCommandBase;
};

class TdxFloatingObjectSendBackwardCommandBase : public TdxFloatingObjectStackingCommandBase {
public:
  using TdxFloatingObjectStackingCommandBase::TdxFloatingObjectStackingCommandBase;
};

// AOperation is the name of a manager method, so BringForward expands to
// TdxZOrderManager().BringForward(AObjects, AIndex). The manager is a temporary made for that
// single call, so nothing is carried from one run to the next. ABase::ABase inherits the
// constructor that remembers the object, which makes it essential here.
#define ZENDREL_FLOATING_OBJECT_STACKING_COMMAND(AClass, ABase, AId, AOperation, AImage)           \
  class AClass : public ABase {                                                                    \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using ABase::ABase;                                                                            \
                                                                                                   \
  protected:                                                                                       \
    void ChangeZOrder(const TdxZOrderedObjectList& AObjects, int32_t AIndex) override {            \
      TdxZOrderManager().AOperation(AObjects, AIndex);                                             \
    }                                                                                              \
  };
ZENDREL_FLOATING_OBJECT_STACKING_COMMAND(TdxFloatingObjectBringForwardCommand,
                                         TdxFloatingObjectBringForwardCommandBase,
                                         FloatingObjectBringForward, BringForward,
                                         u"Arrange\\BringForward.png")
ZENDREL_FLOATING_OBJECT_STACKING_COMMAND(TdxFloatingObjectBringToFrontCommand,
                                         TdxFloatingObjectBringForwardCommandBase,
                                         FloatingObjectBringToFront, BringToFront,
                                         u"Arrange\\BringToFront.png")
ZENDREL_FLOATING_OBJECT_STACKING_COMMAND(TdxFloatingObjectSendBackwardCommand,
                                         TdxFloatingObjectSendBackwardCommandBase,
                                         FloatingObjectSendBackward, SendBackward,
                                         u"Arrange\\SendBackward.png")
ZENDREL_FLOATING_OBJECT_STACKING_COMMAND(TdxFloatingObjectSendToBackCommand,
                                         TdxFloatingObjectSendBackwardCommandBase,
                                         FloatingObjectSendToBack, SendToBack,
                                         u"Arrange\\SendToBack.png")
#undef ZENDREL_FLOATING_OBJECT_STACKING_COMMAND

// ---- Fill and outline ----------------------------------------------------------------------

// The value to apply comes from the value-based state; the state shows the
// selected object's value.
template <class T>
class TdxChangeFloatingObjectValueCommandBase
    : public TdxChangeFloatingObjectPropertyCommandBase<T> {
public:
  using TdxChangeFloatingObjectPropertyCommandBase<T>::TdxChangeFloatingObjectPropertyCommandBase;

  // The state must carry a value of type T, since StateValue raises the internal error for one
  // that does not. Without this override a caller that asks the command for a state might get one
  // with no place for the colour or width.
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override {
    return std::make_unique<TdxDefaultValueBasedCommandUIState<T>>();
  }

protected:
  // The state's value; a state without one raises the internal error.
  static T StateValue(IdxCommandUIState* AState) {
    IdxValueBasedCommandUIState<T>* state = ValueBasedState<T>(AState);
    // The dereference below relies on this call not returning.
    if (!state)
      RaiseInternalError();
    return state->Value();
  }
  // Besides enabling the command, an update overwrites the value in the state with the selected
  // object's. A caller that wants to apply a value of its own must put it into the state after the
  // update, or the object's present value would be applied again.
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    TdxFloatingObjectCommandBase::UpdateUIStateCore(AState);
    // A state of another kind is accepted here, unlike in StateValue: it gets the enabled flag
    // from the base and no value.
    if (IdxValueBasedCommandUIState<T>* state = ValueBasedState<T>(AState)) {
      T value{};
      // The return value is ignored on purpose of display: with no object selected the state shows
      // T{}, such as 0 for the width. The this-> is required because the base depends on T and an
      // unqualified name would not be looked up in it.
      this->CurrentValue(value);
      state->SetValue(value);
    }
  }
};

// Shares its value type and all its state handling with the outline colour command; what the
// modifier from CreateModifier writes is the only difference in behaviour.
class TdxChangeFloatingObjectFillColorCommand
    : public TdxChangeFloatingObjectValueCommandBase<TdxAlphaColor> {
  ZENDREL_COMMAND_CLASS(TdxChangeFloatingObjectFillColorCommand, ChangeFloatingObjectFillColor,
                        ChangeFloatingObjectFillColor, u"RichEdit\\FloatingObjectFillColor.png")
  using TdxChangeFloatingObjectValueCommandBase::TdxChangeFloatingObjectValueCommandBase;

protected:
  std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxAlphaColor>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxChangeFloatingObjectOutlineColorCommand
    : public TdxChangeFloatingObjectValueCommandBase<TdxAlphaColor> {
  ZENDREL_COMMAND_CLASS(TdxChangeFloatingObjectOutlineColorCommand,
                        ChangeFloatingObjectOutlineColor, ChangeFloatingObjectOutlineColor,
                        u"RichEdit\\FloatingObjectOutlineColor.png")
  using TdxChangeFloatingObjectValueCommandBase::TdxChangeFloatingObjectValueCommandBase;

protected:
  std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxAlphaColor>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// The width in model units; an outline without a colour turns black.
class TdxChangeFloatingObjectOutlineWidthCommand
    : public TdxChangeFloatingObjectValueCommandBase<int32_t> {
  // The two identifiers differ in one word, Weight and Width, so a search for one of them does not
  // find the other.
  ZENDREL_COMMAND_CLASS(TdxChangeFloatingObjectOutlineWidthCommand,
                        ChangeFloatingObjectOutlineWeight, ChangeFloatingObjectOutlineWidth, u"")
  using TdxChangeFloatingObjectValueCommandBase::TdxChangeFloatingObjectValueCommandBase;

protected:
  std::unique_ptr<TdxFloatingObjectRunPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// ---- Drop-down heads -----------------------------------------------------------------------

// The head of a ribbon drop-down or submenu: enabled while exactly one
// anchor character is selected in editable text; it does nothing itself.
class TdxFloatingObjectPlaceholderCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  // Empty because the choice is made in the entries under the head; running the head leaves the
  // document and the selection alone.
  void ExecuteCore() override {}
  // The class is a simple menu command, not a floating-object command, so it does not inherit
  // their enabling rule and has to apply its own. Keep the two in step, or a head could be enabled
  // over disabled entries.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

#define ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND(AClass, AId)                                   \
  class AClass : public TdxFloatingObjectPlaceholderCommandBase {                                  \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, u"")                                                   \
    using TdxFloatingObjectPlaceholderCommandBase::TdxFloatingObjectPlaceholderCommandBase;        \
  };
// The first two names are easily confused with the command bases above.
// TdxChangeFloatingObjectTextWrapTypeCommand is only the head of the drop-down and is not derived
// from TdxChangeFloatingObjectTextWrapTypeCommandBase, which the real wrapping commands use.
ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND(TdxChangeFloatingObjectTextWrapTypeCommand,
                                            ChangeFloatingObjectTextWrapType)
ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND(TdxChangeFloatingObjectAlignmentCommand,
                                            ChangeFloatingObjectAlignment)
ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND(TdxFloatingObjectBringForwardPlaceholderCommand,
                                            FloatingObjectBringForwardPlaceholder)
ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND(TdxFloatingObjectSendBackwardPlaceholderCommand,
                                            FloatingObjectSendBackwardPlaceholder)
#undef ZENDREL_FLOATING_OBJECT_PLACEHOLDER_COMMAND

// ---- Insertion -----------------------------------------------------------------------------

// The caret to the start of the paragraph that holds the selection end,
// where a floating object is anchored; the selected text is not deleted.
class TdxMoveSelectionToBeginOfParagraph : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxMoveSelectionToBeginOfParagraph, None, InternalError, u"")
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  // These three answers describe a plain jump: the remembered column is not kept, the selection is
  // not collapsed to its start first, and the result is a caret rather than a longer selection.
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  // Every position is accepted, including one already at the start of its paragraph, where the
  // move has nowhere to go.
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

// Anchors a new floating object at the start of the selection end's
// paragraph: its content, then its shape, then its properties. A new object
// goes 1024 above the topmost of the piece table, the first to 0x0F000000.
class TdxInsertFloatingObjectCoreCommandBase : public TdxInsertObjectCommandBase {
public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  // Equal to 251658240, which leaves room for 1851391 further steps of 1024 before an int32_t
  // would overflow.
  static constexpr int32_t FirstZOrder = 0x0F000000;
  // The step leaves 1023 unused values between an object and the next one inserted above it.
  static constexpr int32_t ZOrderStep = 1024;

protected:
  // The three hooks are declared in the reverse of the order in which they run. This one comes
  // last, so the run already has its content and its shape when the properties are set.
  virtual void SetupFloatingObjectProperties(TdxFloatingObjectProperties* AProperties,
                                             TdxFloatingObjectAnchorRun* ARun) = 0;
  virtual void SetupShape(TdxShape* AShape, TdxFloatingObjectAnchorRun* ARun) = 0;
  // Runs first, so the two other hooks can rely on the content being in ARun. An implementation
  // must not expect the shape or the properties to be set up yet.
  virtual void CreateContent(TdxFloatingObjectAnchorRun* ARun) = 0;
  // Whether the object can be made now.
  virtual bool CanCreateObject() { return true; }
  void ChangeModel() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Looks at the objects of the piece table as they are at the call, so it has to be asked anew
  // for each insertion. With the topmost object at 0x0F000000 the result is 0x0F000400.
  int32_t NewObjectZOrder();
};

// Two inches by one of white with a thin black outline that grows with its
// text; once the insertion has finished the caret moves into it.
class TdxInsertFloatingObjectTextBoxCoreCommand : public TdxInsertFloatingObjectCoreCommandBase {
  // The core has None as its identifier; the InsertTextBox identifier belongs to the outer
  // command, which adds the caret move and the single undo step.
  ZENDREL_COMMAND_CLASS(TdxInsertFloatingObjectTextBoxCoreCommand, None, InsertTextBox,
                        u"RichEdit\\InsertTextBox.png")
  using TdxInsertFloatingObjectCoreCommandBase::TdxInsertFloatingObjectCoreCommandBase;

protected:
  void SetupFloatingObjectProperties(TdxFloatingObjectProperties* AProperties,
                                     TdxFloatingObjectAnchorRun* ARun) override;
  void SetupShape(TdxShape* AShape, TdxFloatingObjectAnchorRun* ARun) override;
  void CreateContent(TdxFloatingObjectAnchorRun* ARun) override;
};

// The picture of its import source, scaled to fit the caret's column.
class TdxInsertFloatingObjectPictureCoreCommand : public TdxInsertFloatingObjectCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertFloatingObjectPictureCoreCommand, None,
                        InsertFloatingObjectPicture, u"Content\\Image.png")
  using TdxInsertFloatingObjectCoreCommandBase::TdxInsertFloatingObjectCoreCommandBase;
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  // Returns the member itself, so the source is set in place on this command; the reference is
  // valid only as long as the command is.
  TdxPictureFileSource& Picture() { return FPicture; }
  bool LoadImage() { return FPicture.LoadImage(DocumentModel()); }

protected:
  // Not a mere query: asking whether the object can be made loads the image. The source must
  // therefore be set through Picture() beforehand, and a failed load means that no object is made.
  bool CanCreateObject() override { return LoadImage(); }
  void SetupFloatingObjectProperties(TdxFloatingObjectProperties* AProperties,
                                     TdxFloatingObjectAnchorRun* ARun) override;
  // Nothing to do, as a picture keeps the shape settings its run starts with; the override is
  // needed because the hook is pure virtual.
  void SetupShape(TdxShape*, TdxFloatingObjectAnchorRun*) override {}
  void CreateContent(TdxFloatingObjectAnchorRun* ARun) override;

private:
  // Held by value, so the source belongs to this one core command and goes away with it.
  TdxPictureFileSource FPicture;
};

// [the caret to the paragraph start, the object], one undo step; the
// selection is not deleted.
class TdxInsertFloatingObjectCommandBase : public TdxTransactedInsertObjectCommand {
public:
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;

protected:
  // Fills the base's slot for deleting the selection with the move to the paragraph start instead.
  // That is what keeps the selected text; returning a real delete command here would remove it
  // before the object is inserted.
  std::unique_ptr<TdxRichEditCommand> MakeDeleteSelectionCommand() override;
};

class TdxInsertTextBoxCommand : public TdxInsertFloatingObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTextBoxCommand, InsertTextBox, InsertTextBox,
                        u"RichEdit\\InsertTextBox.png")
  using TdxInsertFloatingObjectCommandBase::TdxInsertFloatingObjectCommandBase;

protected:
  // A new core command for the same control, owned by the caller.
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {
    return std::make_unique<TdxInsertFloatingObjectTextBoxCoreCommand>(Control());
  }
};

// Asks for the picture file first; a picture that does not read shows "The
// specified image is not valid." and inserts nothing.
class TdxInsertFloatingObjectPictureCommand : public TdxInsertFloatingObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertFloatingObjectPictureCommand, InsertFloatingPicture,
                        InsertFloatingObjectPicture, u"Content\\Image.png")
  using TdxInsertFloatingObjectCommandBase::TdxInsertFloatingObjectCommandBase;
  // Overridden because the file has to be known before the insertion steps run; the text box needs
  // no such input and uses the inherited version.
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  // The new core command starts with a default-constructed picture source, which has to be filled
  // in through Picture() before the core command is run.
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {
    return std::make_unique<TdxInsertFloatingObjectPictureCoreCommand>(Control());
  }
};

} // namespace zendrel
