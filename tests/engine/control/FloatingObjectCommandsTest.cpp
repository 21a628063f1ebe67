// The floating-object commands on a real inner control: new text boxes and
// floating pictures (stacking, their looks, one undo step, the caret moving
// into a new text box later and never on a control that is gone), the
// wrapping and position commands with their check marks, the stacking
// order, and fill, outline colour and width from a value state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/commands/Commands.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// Runs floating-object commands against a headless control and checks what they leave in the
// document model. The fixture fills the model with text, empties the undo history and drains the
// UI queue, so a test's counts start from a known point. A test selects a range, executes a
// command and then reads the anchor runs, the history count or the command's state as letters, a
// capital meaning that the flag is set. Inserting a text box also queues a request to move the
// caret into it, which takes effect only when the queue is processed, so the order of insertion,
// undo and draining matters.
struct FloatingObjectFixture {
  explicit FloatingObjectFixture(const std::u16string& AText = u"text") {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    Model()->EndUpdate();
    // Clearing whatever the filling recorded lets the tests compare Count with absolute numbers,
    // such as 1 after a single insertion.
    Model()->History()->Clear();
    // The queue is one shared instance. Whatever still waits in it is run here, and not by a
    // ProcessQueue call in the middle of a test.
    UIThreadQueue::Instance().ProcessQueue();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // Positions are character offsets, and an anchor run takes up one of them. Equal values give a
  // bare caret, as in Select(5, 5).
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Builds a fresh state for each call, so no flag survives from an earlier one. The parameter is
  // an lvalue reference, which is why callers with a temporary command pass a dereferenced
  // unique_ptr.
  static std::string State(TdxCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  // The anchors of the main text, in text order.
  std::vector<TdxFloatingObjectAnchorRun*> Anchors() const {
    std::vector<TdxFloatingObjectAnchorRun*> result;
    // Walks all runs and keeps those whose dynamic type is an anchor. The pointers stay owned by
    // the piece table, so they are valid only while the run exists.
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
      if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(Main()->Runs()->GetItem(i)))
        result.push_back(run);
    return result;
  }
  // A new text box at the start of the main text, selected, the activation
  // of its text dropped.
  TdxFloatingObjectAnchorRun* AddSelectedTextBox() {
    // An earlier insertion may have made a box's own text active. Insertion is disabled there, and
    // the positions below are meant for the main text.
    Model()->SetActivePieceTable(Main(), nullptr);
    Select(0, 0);
    TdxInsertTextBoxCommand(Rich()).Execute();
    Model()->SetActivePieceTable(Main(), nullptr);
    // The new anchor sits at position 0 and is one character long, so the range 0 to 1 selects
    // exactly this object.
    Select(0, 1);
    // Boxes added at position 0 go in front of the earlier ones, so the first anchor is the new
    // one even after several calls. The list must not be empty, so the insertion has to have
    // worked.
    return Anchors().front();
  }
  // Takes an rvalue so that a command can be built in the call itself. The temporary lives until
  // the call has returned.
  void Run(TdxCommand&& ACommand) { ACommand.Execute(); }

  test::HeadlessControl Control;
};

// Follows one box from insertion to typing, then adds a second to compare the z-orders, and
// finally undoes that second insertion.
TEST(FloatingObjectCommandsTest, TextBoxesStackUpAndTypingContinuesInsideTheNewOne) {
  FloatingObjectFixture f;
  f.Select(2, 3); // the selected text stays: the box is anchored at the paragraph start
  TdxInsertTextBoxCommand insert(f.Rich());
  EXPECT_EQ(f.State(insert), "VEc");
  insert.Execute();
  ASSERT_EQ(f.Anchors().size(), 1u);
  TdxFloatingObjectAnchorRun* box = f.Anchors()[0];
  EXPECT_EQ(f.Main()->Runs()->GetItem(0), box) << "anchored at the paragraph start";
  EXPECT_EQ(box->FloatingObjectProperties()->ZOrder(), 0x0F000000);
  // Sizes and widths are converted with the model's own unit converter, so the expectations hold
  // whatever unit the model works in.
  EXPECT_EQ(box->FloatingObjectProperties()->ActualSize(),
            f.Model()->UnitConverter()->DocumentsToModelUnits(TSize{600, 300}));
  EXPECT_EQ(box->FloatingObjectProperties()->HorizontalPositionType(),
            TdxRichEditShapeRelativeHorizontalPosition::Column);
  EXPECT_EQ(box->FloatingObjectProperties()->HorizontalPositionAlignment(),
            TdxRichEditShapeHorizontalAlignment::Center);
  EXPECT_EQ(box->FloatingObjectProperties()->VerticalPositionType(),
            TdxRichEditShapeRelativeVerticalPosition::Paragraph);
  // Colours carry alpha in the top byte: the fill is opaque white and the outline below is opaque
  // black.
  EXPECT_EQ(box->Shape()->FillColor(), 0xFFFFFFFFu);
  EXPECT_EQ(box->Shape()->OutlineColor(), 0xFF000000u);
  EXPECT_EQ(box->Shape()->OutlineWidth(), f.Model()->UnitConverter()->TwipsToModelUnits(10));
  auto* content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(box->Content());
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->TextBoxProperties()->ResizeShapeToFitText());
  // The anchor, its position, its size and its looks together make up a single history entry.
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  // The caret moves into the box once the insertion is over.
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Main());
  // Until this call the main text is still the active one. Draining the queue runs the request
  // that the insertion left there.
  UIThreadQueue::Instance().ProcessQueue();
  TdxPieceTable* text = f.Model()->ActivePieceTable();
  EXPECT_EQ(text, content->TextBox()->PieceTable());
  TdxInsertTextCommand typing(f.Rich());
  typing.SetText(u"Hi");
  typing.Execute();
  // Reads the box's whole text, from its first position to its end, so the typed letters must be
  // all that it holds.
  EXPECT_EQ(text->GetPlainText(TdxDocumentModelPosition(text),
                               TdxDocumentModelPosition::FromDocumentEnd(text)),
            u"Hi");
  // No floating object goes into a text box.
  EXPECT_EQ(f.State(insert), "Vec");
  EXPECT_EQ(f.State(*std::make_unique<TdxInsertFloatingObjectPictureCommand>(f.Rich())), "Vec");

  TdxFloatingObjectAnchorRun* second = nullptr;
  f.Model()->SetActivePieceTable(f.Main(), nullptr);
  // The first anchor shifted the four letters of the text by one, so 5 is the caret position after
  // the last letter.
  f.Select(5, 5);
  TdxInsertTextBoxCommand(f.Rich()).Execute();
  UIThreadQueue::Instance().ProcessQueue();
  // Finds the new box by excluding the known one, so the test doesn't depend on which of two
  // anchors in one paragraph comes first.
  for (TdxFloatingObjectAnchorRun* run : f.Anchors())
    if (run != box)
      second = run;
  ASSERT_NE(second, nullptr);
  // A further box goes above the highest one with a gap of 1024, here from 0x0F000000 to
  // 0x0F000400.
  EXPECT_EQ(second->FloatingObjectProperties()->ZOrder(), 0x0F000000 + 1024);

  // One undo step takes the box out again.
  f.Model()->SetActivePieceTable(f.Main(), nullptr);
  // Undo keeps the entry for redo, so the index is compared and not the count. With three entries,
  // for example, the index goes from 2 to 1.
  const int32_t count = f.Model()->History()->Count();
  f.Control.Control->Undo();
  EXPECT_EQ(f.Anchors().size(), 1u);
  EXPECT_EQ(f.Model()->History()->CurrentIndex(), count - 2);
}

TEST(FloatingObjectCommandsTest, TheMoveIntoANewTextBoxNeverOutlivesTheControlOrTheBox) {
  UIThreadQueue& queue = UIThreadQueue::Instance();
  {
    FloatingObjectFixture f;
    TdxInsertTextBoxCommand(f.Rich()).Execute();
    // The fixture's Model() reads through the control, so the pointer has to be fetched before the
    // control is reset.
    TdxDocumentModel* model = f.Model();
    // The control goes before the queue is drained, the document stays: the
    // request goes with the control (run on the freed control, the
    // sanitizer would report it).
    f.Control.Control.reset();
    queue.ProcessQueue();
    EXPECT_EQ(model->ActivePieceTable(), model->MainPieceTable());
  }
  // Undone before the queue is drained: the caret stays in the main text.
  FloatingObjectFixture f;
  TdxInsertTextBoxCommand(f.Rich()).Execute();
  // Undo takes the anchor out of the text, but the history can still hold the box for a redo. Only
  // the clearing that follows makes the queued request refer to a box that no longer exists.
  f.Control.Control->Undo();
  f.Model()->History()->Clear(); // frees the box
  queue.ProcessQueue();
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Main());
  EXPECT_TRUE(f.Anchors().empty());
}

TEST(FloatingObjectCommandsTest, WrappingCommandsSetTheTypeAndCheckTheOneInForce) {
  FloatingObjectFixture f;
  TdxFloatingObjectAnchorRun* box = f.AddSelectedTextBox();
  TdxFloatingObjectProperties* properties = box->FloatingObjectProperties();
  // One command with the wrap type and the behind-text flag expected after it has run. Create
  // builds a new command per call, because each command object is used for one purpose only.
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> Create;
    TdxDrawingObjectTextWrapType Type;
    bool BehindDoc;
  };
  // The argument is a typed null pointer that serves only to deduce the command class and is never
  // dereferenced. The returned lambda captures nothing, so it can outlive this call.
  auto make = [](auto* AType) {
    using T = std::remove_pointer_t<decltype(AType)>;
    return [](IdxRichEditControl* AControl) { return std::make_unique<T>(AControl); };
  };
  using W = TdxDrawingObjectTextWrapType;
  // Order matters here. The first six entries are the wrapping commands that the inner loop
  // compares, and the last two belong to the stacking menu. All run on one box, so each starts
  // from what the previous entry left.
  const TCase cases[] = {
      {"In Front of Text", make((TdxSetFloatingObjectInFrontOfTextWrapTypeCommand*)nullptr),
       W::None, false},
      {"Square", make((TdxSetFloatingObjectSquareTextWrapTypeCommand*)nullptr), W::Square, false},
      {"Behind Text", make((TdxSetFloatingObjectBehindTextWrapTypeCommand*)nullptr), W::None, true},
      {"Tight", make((TdxSetFloatingObjectTightTextWrapTypeCommand*)nullptr), W::Tight, true},
      {"Through", make((TdxSetFloatingObjectThroughTextWrapTypeCommand*)nullptr), W::Through, true},
      {"Top and Bottom", make((TdxSetFloatingObjectTopAndBottomTextWrapTypeCommand*)nullptr),
       W::TopAndBottom, true},
      {"Bring in Front of Text", make((TdxFloatingObjectBringInFrontOfTextCommand*)nullptr),
       W::None, false},
      {"Send Behind Text", make((TdxFloatingObjectSendBehindTextCommand*)nullptr), W::None, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t steps = f.Model()->History()->Count();
    c.Create(f.Rich())->Execute();
    EXPECT_EQ(properties->TextWrapType(), c.Type);
    EXPECT_EQ(properties->IsBehindDoc(), c.BehindDoc);
    EXPECT_EQ(f.Model()->History()->Count(), steps + 1);
    // The wrapping commands check exactly the one in force; the stacking
    // menu's two never show a check.
    for (size_t k = 0; k < 6; ++k) {
      std::unique_ptr<TdxRichEditCommand> other = cases[k].Create(f.Rich());
      // Two commands share the type None and differ only in the flag, so the flag counts for None
      // alone. After Send Behind Text, for example, Behind Text is checked and In Front of Text is
      // not.
      const bool inForce =
          cases[k].Type == c.Type && (c.Type != W::None || cases[k].BehindDoc == c.BehindDoc);
      EXPECT_EQ(f.State(*other), inForce ? "VEC" : "VEc") << cases[k].Name;
    }
    // This also holds in the round that has just run this very command, when its type and flag are
    // in force.
    EXPECT_EQ(f.State(*cases[6].Create(f.Rich())), "VEc");
  }
}

TEST(FloatingObjectCommandsTest, APositionPresetAlignsInTheMarginsAndWrapsSquare) {
  FloatingObjectFixture f;
  TdxFloatingObjectAnchorRun* box = f.AddSelectedTextBox();
  TdxFloatingObjectProperties* properties = box->FloatingObjectProperties();
  // Takes the box out of square wrapping first, so that the Square found after the first preset
  // must come from the preset.
  f.Run(TdxSetFloatingObjectInFrontOfTextWrapTypeCommand(f.Rich()));
  using H = TdxRichEditShapeHorizontalAlignment;
  using V = TdxRichEditShapeVerticalAlignment;
  struct TCase {
    std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> Create;
    H Horizontal;
    V Vertical;
  };
  // The three presets lie on a diagonal, so each horizontal and each vertical value occurs once.
  const TCase cases[] = {
      {[](IdxRichEditControl* C) {
         return std::make_unique<TdxSetFloatingObjectTopLeftAlignmentCommand>(C);
       },
       H::Left, V::Top},
      {[](IdxRichEditControl* C) {
         return std::make_unique<TdxSetFloatingObjectMiddleCenterAlignmentCommand>(C);
       },
       H::Center, V::Center},
      {[](IdxRichEditControl* C) {
         return std::make_unique<TdxSetFloatingObjectBottomRightAlignmentCommand>(C);
       },
       H::Right, V::Bottom},
  };
  for (const TCase& c : cases) {
    const int32_t steps = f.Model()->History()->Count();
    std::unique_ptr<TdxRichEditCommand> command = c.Create(f.Rich());
    EXPECT_EQ(f.State(*command), "VEc");
    command->Execute();
    EXPECT_EQ(properties->HorizontalPositionAlignment(), c.Horizontal);
    EXPECT_EQ(properties->VerticalPositionAlignment(), c.Vertical);
    // A new box is placed relative to the column and the paragraph, so both reference types have
    // to change along with the alignments.
    EXPECT_EQ(properties->HorizontalPositionType(),
              TdxRichEditShapeRelativeHorizontalPosition::Margin);
    EXPECT_EQ(properties->VerticalPositionType(), TdxRichEditShapeRelativeVerticalPosition::Margin);
    EXPECT_EQ(properties->TextWrapType(), TdxDrawingObjectTextWrapType::Square);
    EXPECT_EQ(f.Model()->History()->Count(), steps + 1) << "one undo step";
  }
}

TEST(FloatingObjectCommandsTest, WithoutASelectedObjectOrEditableTextTheCommandsAreOff) {
  FloatingObjectFixture f;
  f.AddSelectedTextBox();
  TdxSetFloatingObjectSquareTextWrapTypeCommand square(f.Rich());
  TdxChangeFloatingObjectTextWrapTypeCommand wrapMenu(f.Rich());
  TdxFloatingObjectBringForwardCommand forward(f.Rich());
  EXPECT_EQ(f.State(square), "VEc");
  EXPECT_EQ(f.State(wrapMenu), "VEc");
  // The same command objects are asked again after each change, which shows that their state
  // follows the current selection and options and not those at construction.
  const std::vector<TdxCommand*> commands{&square, &wrapMenu, &forward};
  // Positions 1 to 3 hold letters only, as the anchor is at 0.
  f.Select(1, 3);
  for (TdxCommand* command : commands)
    EXPECT_EQ(f.State(*command), "Vec");
  f.Select(0, 1);
  // The box is selected again, so read-only mode alone accounts for the disabled state.
  f.Control.Control->SetReadOnly(true);
  for (TdxCommand* command : commands)
    EXPECT_EQ(f.State(*command), "Vec");
  EXPECT_EQ(f.State(*std::make_unique<TdxInsertTextBoxCommand>(f.Rich())), "Vec");
  // Read-only mode is lifted before the capability is changed. Hidden also takes away visibility,
  // while read-only mode leaves the command visible but disabled.
  f.Control.Control->SetReadOnly(false);
  f.Control.Control->Options()->DocumentCapabilities()->SetFloatingObjects(
      TdxDocumentCapability::Hidden);
  EXPECT_EQ(f.State(*std::make_unique<TdxInsertTextBoxCommand>(f.Rich())), "vec");
}

TEST(FloatingObjectCommandsTest, StackingMovesTheObjectRememberedWhenTheCommandWasMade) {
  FloatingObjectFixture f;
  f.AddSelectedTextBox();
  f.AddSelectedTextBox();
  TdxFloatingObjectAnchorRun* bottom = f.AddSelectedTextBox();
  // Anchored at the same place, the newest first: z-orders top, middle, low.
  std::vector<TdxFloatingObjectAnchorRun*> anchors = f.Anchors();
  ASSERT_EQ(anchors.size(), 3u);
  ASSERT_EQ(bottom, anchors[0]);
  TdxFloatingObjectAnchorRun* middle = anchors[1];
  TdxFloatingObjectAnchorRun* top = anchors[2];
  // The z-orders given at insertion are replaced by small ones: top gets 1, middle 5 and bottom 6.
  // The 5 and 6 leave no free number between them.
  f.Model()->BeginUpdate();
  top->FloatingObjectProperties()->SetZOrder(1);
  middle->FloatingObjectProperties()->SetZOrder(5);
  bottom->FloatingObjectProperties()->SetZOrder(6);
  f.Model()->EndUpdate();
  auto z = [](TdxFloatingObjectAnchorRun* ARun) {
    return ARun->FloatingObjectProperties()->ZOrder();
  };

  // The lowest object sits just below two of consecutive z-orders: it
  // trades places with the next one and then rises just above it.
  f.Select(2, 3);
  // The range 2 to 3 is the anchor called top, and the constructor records it. Reading the
  // selection at Execute instead would move middle.
  TdxFloatingObjectBringForwardCommand forward(f.Rich());
  f.Select(1, 2); // moving the selection later changes nothing
  forward.Execute();
  // Middle takes over the 1, top lands one above it at 1 + 1 = 2, and bottom keeps its 6.
  EXPECT_EQ(z(top), 2);
  EXPECT_EQ(z(middle), 1);
  EXPECT_EQ(z(bottom), 6);

  f.Select(1, 2);
  f.Run(TdxFloatingObjectBringToFrontCommand(f.Rich()));
  // The highest z-order of the others is 6, so the front is 6 + 1 = 7.
  EXPECT_EQ(z(middle), 7);
  f.Run(TdxFloatingObjectSendToBackCommand(f.Rich()));
  EXPECT_LT(z(middle), z(top));
  EXPECT_LT(z(middle), z(bottom));
  const int32_t steps = f.Model()->History()->Count();
  // Bottom has 6 and its nearest lower neighbour is top with 2, so a single step back must put it
  // below top.
  f.Select(0, 1);
  f.Run(TdxFloatingObjectSendBackwardCommand(f.Rich()));
  EXPECT_LT(z(bottom), z(top));
  EXPECT_EQ(f.Model()->History()->Count(), steps + 1);
}

TEST(FloatingObjectCommandsTest, FillAndOutlineTakeTheStatesValueAndShowTheObjectsOwn) {
  FloatingObjectFixture f;
  TdxFloatingObjectAnchorRun* box = f.AddSelectedTextBox();
  TdxShape* shape = box->Shape();
  // An outline without colour or width is the starting point for the rule that a width needs a
  // visible colour.
  f.Model()->BeginUpdate();
  shape->SetOutlineColor(0);
  shape->SetOutlineWidth(0);
  f.Model()->EndUpdate();

  TdxChangeFloatingObjectOutlineWidthCommand width(f.Rich());
  std::unique_ptr<IdxCommandUIState> state = width.CreateDefaultCommandUIState();
  width.UpdateUIState(state.get());
  // The helper gives null when the state doesn't carry a value of the asked type, so this guards
  // the dereferences that follow.
  ASSERT_NE(ValueBasedState<int32_t>(state.get()), nullptr);
  EXPECT_EQ(ValueBasedState<int32_t>(state.get())->Value(), 0);
  ValueBasedState<int32_t>(state.get())->SetValue(40);
  // ForceExecute takes the value from the state it is given, so the same state object serves for
  // showing 0 and for applying 40.
  width.ForceExecute(state.get());
  EXPECT_EQ(shape->OutlineWidth(), 40);
  EXPECT_EQ(shape->OutlineColor(), 0xFF000000u) << "a width without a colour shows black";

  TdxChangeFloatingObjectOutlineColorCommand outline(f.Rich());
  TdxDefaultValueBasedCommandUIState<TdxAlphaColor> red(0xFFFF0000);
  outline.ForceExecute(&red);
  EXPECT_EQ(shape->OutlineColor(), 0xFFFF0000u);
  // The outline is now red and not 0, so the second width must leave the colour alone.
  TdxDefaultValueBasedCommandUIState<int32_t> wider(60);
  TdxChangeFloatingObjectOutlineWidthCommand(f.Rich()).ForceExecute(&wider);
  EXPECT_EQ(shape->OutlineColor(), 0xFFFF0000u) << "a colour of its own stays";

  TdxChangeFloatingObjectFillColorCommand fill(f.Rich());
  TdxDefaultValueBasedCommandUIState<TdxAlphaColor> green(0xFF00FF00);
  fill.ForceExecute(&green);
  EXPECT_EQ(shape->FillColor(), 0xFF00FF00u);
  // A new state, filled from the shape, shows that the colour was stored and not merely echoed
  // from the one passed in.
  std::unique_ptr<IdxCommandUIState> shown = fill.CreateDefaultCommandUIState();
  fill.UpdateUIState(shown.get());
  EXPECT_EQ(ValueBasedState<TdxAlphaColor>(shown.get())->Value(), 0xFF00FF00u);

  TdxDefaultCommandUIState plain;
  EXPECT_THROW(fill.ForceExecute(&plain), Exception) << "no value to apply";
}

// ---- Floating pictures -----------------------------------------------------------------------

const std::filesystem::path FloatingPictureSeeds =
    std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/pictures/seeds";

// Answers the file dialogs without any user: a set FileName counts as the user's choice, an empty
// one as Cancel. Error texts are collected so that the test can compare them.
class FloatingPictureDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  String FileName;
  std::vector<String> Errors;
  bool ExecuteOpenDialog(TdxFileDialog& ADialog, void*) override {
    if (FileName.empty())
      return false;
    ADialog.FileName = FileName;
    return true;
  }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
};

TEST(FloatingObjectCommandsTest, AFloatingPictureComesThroughThePictureImporters) {
  IntfPtr<FloatingPictureDialogs> dialogs(new FloatingPictureDialogs);
  SetFileDialogService(dialogs.Get());
  // The service is global, so it is reset on every way out, including a failed ASSERT. Declared
  // after dialogs, this object is destroyed first, while the service object still exists.
  struct TRestore {
    ~TRestore() { SetFileDialogService(nullptr); }
  } restore;
  FloatingObjectFixture f;
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();

  // Cancelled: nothing.
  TdxInsertFloatingObjectPictureCommand(f.Rich()).Execute();
  EXPECT_TRUE(f.Anchors().empty());
  EXPECT_EQ(f.Model()->History()->Count(), 0);

  // The invalid file comes first, so the checks after the loop also prove that its failure left no
  // anchor and no history entry behind.
  for (const char* seed : {"not-a-picture.png", "picture.png"}) {
    SCOPED_TRACE(seed);
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / seed;
    // Overwriting lets the test run again when a copy from an earlier run is still in the
    // temporary directory.
    std::filesystem::copy_file(FloatingPictureSeeds / seed, copy,
                               std::filesystem::copy_options::overwrite_existing);
    dialogs->FileName = String(copy.u16string());
    f.Select(2, 2);
    TdxInsertFloatingObjectPictureCommand(f.Rich()).Execute();
  }
  ASSERT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_EQ(dialogs->Errors[0], u"The specified image is not valid.");
  ASSERT_EQ(f.Anchors().size(), 1u);
  TdxFloatingObjectAnchorRun* picture = f.Anchors()[0];
  auto* content = dynamic_cast<TdxPictureFloatingObjectContent*>(picture->Content());
  ASSERT_NE(content, nullptr);
  // FileName still holds the path from the last round, which is the valid picture.
  EXPECT_EQ(content->Image()->Uri(), dialogs->FileName);
  EXPECT_EQ(picture->ScaleX(), 100);
  EXPECT_TRUE(picture->FloatingObjectProperties()->LockAspectRatio());
  // The same first z-order as for a text box: neither the cancelled nor the failed attempt used
  // one up.
  EXPECT_EQ(picture->FloatingObjectProperties()->ZOrder(), 0x0F000000);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  // Draining the queue gives a wrongly queued activation the chance to run before the check.
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Main()) << "only a text box is entered";
}

} // namespace
} // namespace zendrel
