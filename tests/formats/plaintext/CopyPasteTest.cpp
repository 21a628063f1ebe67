// Pasting clipboard content into a document and copying a selection out to
// the clipboard, with the plain-text writer and a small stand-in for RTF:
// "a|b" is text with paragraph marks, "*" a picture whose data is not
// stored, "@" a floating object; content starting with "!" is rejected
// after the reader has partly filled its model.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/ExportManagerService.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/Clipboard.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/TextNotationTestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace zendrel {
namespace {

using F = TdxRichEditDocumentFormat;

// Paragraph marks "|", section marks "#", pictures "*", anchors "@", field
// marks "{", "}" and ">".
std::string TextOf(const TdxPieceTable* APieceTable) {
  // Pictures and anchors are told apart by run type and yield one fixed character each, whatever
  // text their run holds. Other runs go through TextNotation character by character, so the result
  // has one character per document position as long as each picture or anchor fills one position.
  std::string result;
  for (int32_t i = 0; i < APieceTable->Runs()->Count(); ++i) {
    const TdxTextRunBase* run = APieceTable->Runs()->GetItem(i);
    if (dynamic_cast<const TdxInlinePictureRun*>(run)) {
      result += '*';
      continue;
    }
    if (dynamic_cast<const TdxFloatingObjectAnchorRun*>(run)) {
      result += '@';
      continue;
    }
    for (Char c : APieceTable->GetRunNonEmptyText(i))
      result += test::TextNotation(c, '?');
  }
  return result;
}

// What the stand-in reader and writer saw last.
struct TRtfLog {
  // Written by the reader only when it is handed RTF importer options; with other options the
  // earlier value stays.
  bool PasteFromIE = false;
  bool UpdateFields = false;
  bool LastParagraphRunNotSelected = false;
  // An input, unlike the other fields: a test sets it to make the next exports throw, and has to
  // clear it again to get output.
  bool FailExport = false;
};
// The format registries create the importers and exporters, so a test has no instance to ask. This
// one static object carries the values across; SetUp resets it, because it outlives each test.
TRtfLog& RtfLog() {
  static TRtfLog log;
  return log;
}

// The width every document read by the stand-in gives its last section.
constexpr int32_t PastedPageWidth = 5000;
// Used for both x and y. Every "@" starts at the same offset, so a difference between two pasted
// objects must come from the paste itself.
constexpr int32_t PastedObjectOffset = 100;

// The suppress-store flag is what makes a picture count for the size lists: its data is left out
// of the written content and its scales travel separately.
std::unique_ptr<TdxOfficeImageReference> NotStoredPicture(TdxDocumentModel* AModel) {
  auto image = std::make_unique<TdxOfficeImage>(
      TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
  std::unique_ptr<TdxOfficeImageReference> result = AModel->CreateImage(image);
  result->SetSuppressStore(true);
  return result;
}

// Writes the markup at APosition of the main text; the new end.
int32_t InsertMarkup(TdxDocumentModel* AModel, int32_t APosition, const std::string& AMarkup) {
  TdxPieceTable* main = AModel->MainPieceTable();
  // Each markup character fills exactly one document position, which is why a single increment
  // after the switch serves all cases. "a*b" written at 0 puts the picture at 1 and returns 3.
  int32_t position = APosition;
  for (char c : AMarkup) {
    switch (c) {
    case '|':
      main->InsertParagraph(position, false);
      break;
    case '*': {
      std::unique_ptr<TdxOfficeImageReference> picture = NotStoredPicture(AModel);
      main->InsertInlinePicture(position, picture.get(), 100, 100, false);
      break;
    }
    case '@': {
      TdxFloatingObjectAnchorRun* anchor = main->InsertFloatingObjectAnchor(position);
      anchor->FloatingObjectProperties()->SetOffset(TPoint{PastedObjectOffset, PastedObjectOffset});
      break;
    }
    default:
      main->InsertText(position, String(1, Char(c)), false);
    }
    ++position;
  }
  return position;
}

// Fills the model it is given from markup bytes and logs the options it was created with. It
// stands in for the RTF reader during a paste.
class MarkupImporter : public TdxDocumentModelImporter {
public:
  using TdxDocumentModelImporter::TdxDocumentModelImporter;

protected:
  void ImportCore(Stream& AStream) override {
    // Takes what is left from the current position, not the whole stream, so a caller may hand
    // over a stream that has already been read in part.
    std::string bytes(static_cast<size_t>(AStream.Size() - AStream.Position()), '\0');
    AStream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (auto options = dynamic_cast<TdxRtfDocumentImporterOptions*>(Options()))
      RtfLog().PasteFromIE = options->PasteFromIE();
    RtfLog().UpdateFields = UpdateFields();
    auto model = static_cast<TdxDocumentModel*>(DocumentModel());
    // Has to be matched by exactly one EndSetContent. The success path and the catch block each
    // hold one, and the catch block rethrows, so the two never both run.
    model->BeginSetContent();
    try {
      // The leading "!" is skipped but the rest is inserted before the throw below. "!ab" thus
      // leaves "ab" in this model when the import fails, which lets a test see whether partial
      // content reaches the target.
      InsertMarkup(model, 0, bytes.substr(bytes.starts_with('!') ? 1 : 0));
      if (bytes.starts_with('!'))
        ThrowInvalidFile();
      // Reached only by accepted content. The width marks the section settings as coming from the
      // pasted document.
      model->Sections()->Last()->Page()->SetWidth(PastedPageWidth);
    } catch (...) {
      model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
      // A bare rethrow keeps the exception type, so the caller of the paste still gets
      // EdxRichEditArgumentException.
      throw;
    }
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  }
  void ThrowInvalidFile() override { throw EdxRichEditArgumentException(u"Invalid RTF file"); }
};

// Writes the model as its notation in braces, so a test can read from the output exactly which
// runs were handed to the writer.
class MarkupExporter : public TdxCustomDocumentModelExporter {
public:
  using TdxCustomDocumentModelExporter::TdxCustomDocumentModelExporter;

  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override {
    // Tested before the log is written, so a failed export leaves LastParagraphRunNotSelected as
    // it was.
    if (RtfLog().FailExport)
      throw EWriteError(u"writer failed");
    RtfLog().LastParagraphRunNotSelected = LastParagraphRunNotSelected();
    auto model = static_cast<TdxDocumentModel*>(DocumentModelCore());
    return std::make_unique<TdxChunkedStringBuilder>(
        FromUtf8("{" + TextOf(model->MainPieceTable()) + "}"));
  }
  void Export(Stream& AStream) override {
    // Goes through ExportSaveMemory, so the forced failure and the logging apply to stream output
    // as well.
    const std::string bytes = ToUtf8(ExportSaveMemory()->ToString());
    AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
};

// Registered under F::Rtf, this makes the engine's lookup of an RTF reader end at MarkupImporter.
// Each request gets a new importer bound to the given model and options.
class MarkupImportFormat : public InterfacedObject, public TdxImportFileFormat {
public:
  F GetDocumentFormat() const override { return F::Rtf; }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* AModel,
                                                        IdxImporterOptions* AOptions) override {
    return std::make_unique<MarkupImporter>(AModel, AOptions);
  }
  IntfPtr<IdxImporter> GetDocumentImporter() override {
    return IntfPtr<IdxImporter>(
        new test::TestImporter(F::Rtf, &TdxFileDialogFilter::RtfFiles(), {}));
  }
};

// The writing counterpart, registered and removed separately from the import format. A test can
// therefore take the writer away while the reader stays.
class MarkupExportFormat : public InterfacedObject, public TdxExportFileFormat {
public:
  F GetDocumentFormat() const override { return F::Rtf; }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* AModel, IdxExporterOptions* AOptions) override {
    return std::make_unique<MarkupExporter>(AModel, AOptions);
  }
  IntfPtr<IdxExporter> GetDocumentExporter() override {
    return IntfPtr<IdxExporter>(
        new test::TestExporter(F::Rtf, &TdxFileDialogFilter::RtfFiles(), false));
  }
};

// A paste source backed by a map. A format counts as present as soon as its key exists, even with
// empty text; an absent one reads as empty text. The byte getter returns nothing for every format,
// so content has to be supplied as text.
class MapPasteSource : public InterfacedObject, public IdxPasteSource {
public:
  std::map<String, String> Data;

  bool ContainsData(const String& AFormat) override { return Data.count(AFormat) > 0; }
  std::vector<uint8_t> GetData(const String&) override { return {}; }
  String GetDataAsText(const String& AFormat) override {
    auto found = Data.find(AFormat);
    return found == Data.end() ? String() : found->second;
  }
};

class TestDocumentServer : public InterfacedObject, public IdxRichEditDocumentServer {
public:
  explicit TestDocumentServer(TdxDocumentModel* AModel) : FModel(AModel) {}
  TdxDocumentModel* DocumentModel() override { return FModel; }

private:
  // Not owned: the model has to outlive the server.
  TdxDocumentModel* FModel;
};

class CopyPasteTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPlainTextFormat();
    TdxImportFileFormats::RegisterFileFormat<MarkupImportFormat>();
    TdxExportFileFormats::RegisterFileFormat<MarkupExportFormat>();
    // Clears flags left by an earlier test, above all FailExport, which would make every later
    // export throw.
    RtfLog() = TRtfLog();
    // The system clipboard is replaced by a fixture member, so tests neither read nor change the
    // real one. TearDown has to withdraw the pointer before the member is destroyed.
    SetSystemClipboard(&Clipboard);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  }
  void TearDown() override {
    // The model goes first, while the clipboard and the formats it may have used are still in
    // place.
    Model.reset();
    SetSystemClipboard(nullptr);
    TdxImportFileFormats::UnRegisterFileFormat(F::Rtf);
    TdxExportFileFormats::UnRegisterFileFormat(F::Rtf);
    UnregisterPlainTextFormat();
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  void Build(const std::string& AMarkup) { InsertMarkup(Model.get(), 0, AMarkup); }
  void SelectAt(int32_t APosition) {
    Model->Selection()->SetStart(APosition);
    Model->Selection()->SetEnd(APosition);
  }
  // Pastes the RTF stand-in at the selection.
  std::unique_ptr<TdxPieceTablePasteRtfTextCommand>
  Paste(const String& ARtf, const std::function<void(MapPasteSource&)>& AFill = nullptr,
        bool AForceFloatingObjectsToParagraphStart = false) {
    // The RTF entry is set before AFill runs, so a callback can add formats beside it or replace
    // it. Everything must be in the map before Execute. If the import is rejected, the exception
    // leaves through here and no command is returned.
    IntfPtr<MapPasteSource> source(new MapPasteSource);
    source->Data[ClipboardFormat::Rtf] = ARtf;
    if (AFill)
      AFill(*source);
    auto command = std::make_unique<TdxPieceTablePasteRtfTextCommand>(Main());
    command->SetPasteSource(source.Get());
    command->SetForceInsertFloatingObjectAtParagraphStart(AForceFloatingObjectsToParagraphStart);
    command->Execute();
    return command;
  }
  // Lists the pictures in document order, so index 1 is the second "*". The pointers belong to the
  // model and must not be used after it is replaced.
  std::vector<TdxInlinePictureRun*> Pictures(TdxDocumentModel* AModel) const {
    std::vector<TdxInlinePictureRun*> result;
    TdxPieceTable* main = AModel->MainPieceTable();
    for (int32_t i = 0; i < main->Runs()->Count(); ++i)
      if (auto picture = dynamic_cast<TdxInlinePictureRun*>(main->Runs()->GetItem(i)))
        result.push_back(picture);
    return result;
  }

  MemoryClipboard Clipboard;
  std::unique_ptr<TdxDocumentModel> Model;
};

// ---- Paste --------------------------------------------------------------------------

TEST_F(CopyPasteTest, PasteInsertsAtTheSelectionEndAsOneUndoStep) {
  // Each case gets a fresh model. With the caret between "x" and "y", pasting "a|b" gives "x" +
  // "a|b" + "y|", that is "xa|by|"; the final mark is the one a new document already has.
  struct TCase {
    const char* Name;
    const char16_t* Rtf;
    const char* Expected;
    bool Raises;
  };
  // Into "xy|" with the caret at 1.
  const TCase cases[] = {
      {"words", u"ab", "xaby|", false},
      {"paragraphs", u"a|b", "xa|by|", false},
      {"nothing for empty content", u"", "xy|", false},
      {"a rejected document changes nothing", u"!ab", "xy|", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("xy");
    // Drops the steps recorded by Build. The single Undo below then has just the paste to take
    // back, and restores "xy|" only if the paste was recorded as one step.
    Model->History()->Clear();
    SelectAt(1);
    if (c.Raises)
      EXPECT_THROW(Paste(c.Rtf), EdxRichEditArgumentException);
    else
      Paste(c.Rtf);
    EXPECT_EQ(TextOf(Main()), c.Expected);
    // Checked after the throwing case too: an update lock taken by the paste has to be released on
    // the error path.
    EXPECT_FALSE(Model->IsUpdateLocked());
    // Empty or rejected content leaves no change to undo, so those cases end here.
    if (!c.Raises && *c.Rtf) {
      Model->History()->Undo();
      EXPECT_EQ(TextOf(Main()), "xy|");
    }
  }
}

TEST_F(CopyPasteTest, SectionPropertiesComeOnlyIntoAnEmptyLastSection) {
  // The document read from "ab|" is "ab||", whose last paragraph is empty, while "ab" gives "ab|",
  // whose last paragraph holds text. That difference decides between the first and the third case;
  // the other two vary the target.
  struct TCase {
    const char* Name;
    const char* Target;
    const char16_t* Rtf;
    bool MaintainSectionSettings;
    bool Copied;
  };
  const TCase cases[] = {
      {"last paragraph empty, into an empty document", "", u"ab|", false, true},
      {"the target keeps its settings", "", u"ab|", true, false},
      {"last pasted paragraph not empty", "", u"ab", false, false},
      {"the target's last section holds text", "xy", u"ab|", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build(c.Target);
    // Set before Paste, since the option belongs to the target model and governs the paste into
    // it.
    Model->CopyPasteOptions()->SetMaintainDocumentSectionSettings(c.MaintainSectionSettings);
    const int32_t before = Model->Sections()->Last()->Page()->Width();
    // If the default width equalled the pasted one, copied and kept settings would look the same,
    // so the test stops here.
    ASSERT_NE(before, PastedPageWidth);
    SelectAt(0);
    Paste(c.Rtf);
    EXPECT_EQ(Model->Sections()->Last()->Page()->Width(), c.Copied ? PastedPageWidth : before);
  }
}

TEST_F(CopyPasteTest, AFloatingObjectPastedTwiceGoesRightDownAndAbove) {
  // The caret sits between "e" and "x" both times. The first anchor lands at 0 and pushes the text
  // right by one, hence 2 and then 3.
  Build("text");
  SelectAt(2);
  Paste(u"@", nullptr, true);
  SelectAt(3);
  Paste(u"@", nullptr, true);
  // Both go to the paragraph start; the newer one is inserted first.
  ASSERT_EQ(TextOf(Main()), "@@text|");
  // Run 0 is the newer object, as the later paste is inserted ahead of the earlier one at the
  // paragraph start.
  auto second = dynamic_cast<TdxFloatingObjectAnchorRun*>(Main()->Runs()->GetItem(0));
  auto first = dynamic_cast<TdxFloatingObjectAnchorRun*>(Main()->Runs()->GetItem(1));
  // Converted through the model's own converter, so the expectation holds whichever unit the model
  // works in. The first object must stay at 100, 100 while the second moves by this amount on both
  // axes.
  const int32_t shift = Model->UnitConverter()->DocumentsToModelUnits(50);
  EXPECT_EQ(first->FloatingObjectProperties()->Offset(),
            (TPoint{PastedObjectOffset, PastedObjectOffset}));
  EXPECT_EQ(second->FloatingObjectProperties()->Offset(),
            (TPoint{PastedObjectOffset + shift, PastedObjectOffset + shift}));
  EXPECT_GT(second->FloatingObjectProperties()->ZOrder(),
            first->FloatingObjectProperties()->ZOrder());
}

TEST_F(CopyPasteTest, ReaderOptionsFollowTheSourceAndTheTarget) {
  struct TCase {
    const char* Name;
    bool FromBrowser;
    bool UpdateFieldsOnPaste;
  };
  const TCase cases[] = {
      {"plain", false, false},
      {"from a browser, updating fields", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The model and the log are kept from case to case, and the text piles up, which is harmless
    // because only flags are compared. The log starts out false, so the case expecting true
    // depends on its own paste.
    Model->FieldOptions()->SetUpdateFieldsOnPaste(c.UpdateFieldsOnPaste);
    auto command = Paste(u"ab", [&](MapPasteSource& ASource) {
      if (c.FromBrowser)
        ASource.Data[ClipboardFormat::MsSourceUrl] = u"https://example.org/";
    });
    // The flag is checked at both ends: on the command that detected the source and in the options
    // that reached the reader.
    EXPECT_EQ(command->PasteFromIE(), c.FromBrowser);
    EXPECT_EQ(RtfLog().PasteFromIE, c.FromBrowser);
    EXPECT_EQ(RtfLog().UpdateFields, c.UpdateFieldsOnPaste);
  }
}

// Guards against a size list read past its end, and against scales with a
// fraction read back as 1 (a picture pasted at 1 %).
TEST_F(CopyPasteTest, SizeListScalesThePicturesWhoseDataWasNotStored) {
  // A list holds one "x,y" pair per picture, joined by ";". In "x,40;50,y;5,5" the first picture
  // keeps 100 across and takes 40 down, the second takes 50 and keeps 100. In "50,75;20" the 20
  // has no partner, so the second picture keeps both scales.
  struct TCase {
    const char* Name;
    const char16_t* SizeList;
    std::vector<std::pair<float, float>> Scales;
  };
  // Three not-stored pictures at 100 %.
  const TCase cases[] = {
      {"no list", u"", {{100, 100}, {100, 100}, {100, 100}}},
      {"whole numbers", u"50,75;20,30;10,10", {{50, 75}, {20, 30}, {10, 10}}},
      {"fractions and blanks", u" 33.5 , 12.25 ;60,60;1,2", {{33.5f, 12.25f}, {60, 60}, {1, 2}}},
      {"an entry that is no number keeps that scale",
       u"x,40;50,y;5,5",
       {{100, 40}, {50, 100}, {5, 5}}},
      {"nor does one of 0 or below", u"0,-5;5,5;5,5", {{100, 100}, {5, 5}, {5, 5}}},
      {"a short list leaves the rest", u"50,75", {{50, 75}, {100, 100}, {100, 100}}},
      {"an odd entry at the end is not half used", u"50,75;20", {{50, 75}, {100, 100}, {100, 100}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    // The letters between the pictures show that text runs use up no entries of the list.
    Build("a*b*c*");
    TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::ApplySuppressedImageSizesTo(
        Model.get(), c.SizeList);
    // Compared exactly as floats. This works because 33.5 and 12.25 have exact binary forms; a new
    // case with a value such as 0.1 needs the f suffix on its expectation.
    std::vector<std::pair<float, float>> scales;
    for (TdxInlinePictureRun* picture : Pictures(Model.get()))
      scales.emplace_back(picture->ScaleX(), picture->ScaleY());
    EXPECT_EQ(scales, c.Scales);
  }
}

// ---- Copy-out -----------------------------------------------------------------------

TEST_F(CopyPasteTest, CopyDocumentRangePutsTheFormatsOnTheClipboard) {
  // Positions are a0 b1 *2 c3 *4 |5, so the range of 6 ends just after the paragraph mark. The
  // copy then closes with a final mark of its own, which gives the two marks in "{ab*c*||}".
  Build("ab*c*|de");
  std::vector<TdxInlinePictureRun*> pictures = Pictures(Model.get());
  // Unequal scales on the second picture alone reveal a swapped axis or a wrong picture order in
  // the list "100,100;50,75".
  pictures[1]->SetScaleX(50);
  pictures[1]->SetScaleY(75);
  TdxCopySelectionManager manager(nullptr);
  TdxSelectionRangeCollection ranges(0, 6);
  manager.CopyDocumentRange(Main(), &ranges);
  const ClipboardBytes rtf = Clipboard.GetData(ClipboardFormat::Rtf);
  EXPECT_EQ(std::string(rtf.begin(), rtf.end()), "{ab*c*||}");
  EXPECT_EQ(Clipboard.GetData(ClipboardFormat::RtfWithoutObjects), rtf);
  // The comparison stops ahead of the first picture, so it does not depend on how plain text
  // renders one.
  EXPECT_EQ(Clipboard.GetText(ClipboardFormat::UnicodeText).substr(0, 2), u"ab");
  EXPECT_EQ(manager.GetSuppressStoreImageSizeCollection(Main(), &ranges), u"100,100;50,75");
  EXPECT_EQ(manager.DefaultPropertiesCopyOptions(), TdxDefaultPropertiesCopyOptions::Never);
  EXPECT_FALSE(Clipboard.IsOpen());
}

TEST_F(CopyPasteTest, NothingIsCopiedWithoutAFirstRangeOfText) {
  // The first range decides. In the second case {2, 2} covers "cd", yet the zero-length range
  // ahead of it keeps everything from being copied.
  struct TCase {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Ranges;
  };
  const TCase cases[] = {
      {"no ranges", {}},
      {"a caret first, text later", {{1, 0}, {2, 2}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abcd");
    // Earlier content has to survive, which shows that the copy gives up before it clears the
    // clipboard, not merely that it adds nothing.
    Clipboard.Open();
    Clipboard.SetText(ClipboardFormat::UnicodeText, u"before");
    Clipboard.Close();
    TdxSelectionRangeCollection ranges;
    for (auto [from, length] : c.Ranges)
      ranges.Add(std::make_unique<TdxSelectionRange>(from, length));
    TdxCopySelectionManager(nullptr).CopyDocumentRange(Main(), &ranges);
    EXPECT_EQ(Clipboard.GetText(ClipboardFormat::UnicodeText), u"before");
    EXPECT_FALSE(Clipboard.ContainsData(ClipboardFormat::Rtf));
  }
}

// Guards against scales written in the user's locale: a decimal comma split
// each scale in two on the paste side.
TEST_F(CopyPasteTest, SizeListsSurviveADecimalCommaLocale) {
  Build("a*b*");
  std::vector<TdxInlinePictureRun*> pictures = Pictures(Model.get());
  pictures[0]->SetScaleX(33.5f);
  pictures[0]->SetScaleY(12.25f);
  // A copy of process-wide settings; the two lines below change the global object itself, so it
  // has to be put back before other tests run.
  const FormatSettings saved = DefaultFormatSettings();
  DefaultFormatSettings().DecimalSeparator = u',';
  DefaultFormatSettings().ThousandSeparator = u'.';
  TdxSelectionRangeCollection ranges(0, 4);
  const String list =
      TdxCopySelectionManager(nullptr).GetSuppressStoreImageSizeCollection(Main(), &ranges);
  // The list is read back while the decimal comma is still in force, so writing and parsing are
  // both exercised under it.
  std::unique_ptr<TdxDocumentModel> pasted = Construct<TdxDocumentModel>(96.0f, 96.0f);
  InsertMarkup(pasted.get(), 0, "**");
  TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::ApplySuppressedImageSizesTo(
      pasted.get(), list);
  DefaultFormatSettings() = saved;
  EXPECT_EQ(list, u"33.5,12.25;100,100");
  EXPECT_EQ(Pictures(pasted.get())[0]->ScaleX(), 33.5f);
  EXPECT_EQ(Pictures(pasted.get())[0]->ScaleY(), 12.25f);
}

TEST_F(CopyPasteTest, TheTextGettersAnswerEmptyWhenTheyCannotWrite) {
  Build("abc");
  TdxSelectionRangeCollection ranges(0, 2);
  TdxCopySelectionManager manager(nullptr);
  // The writer's exception must not reach the caller: GetRtfText turns it into an empty string.
  RtfLog().FailExport = true;
  EXPECT_EQ(manager.GetRtfText(Main(), &ranges, nullptr, false, false), u"");
  // Cleared so that the next empty result can come only from the missing format and not from the
  // forced failure.
  RtfLog().FailExport = false;
  TdxExportFileFormats::UnRegisterFileFormat(F::Rtf);
  EXPECT_EQ(manager.GetRtfText(Main(), &ranges, nullptr, false, false), u"");
  UnregisterPlainTextFormat();
  EXPECT_EQ(manager.GetPlainText(Main(), &ranges, nullptr, nullptr), u"");
  // With the writer back, the same call yields "ab", which proves that the emptiness above came
  // from the missing format and not from the range.
  RegisterPlainTextFormat();
  EXPECT_EQ(manager.GetPlainText(Main(), &ranges, nullptr, nullptr), u"ab");
}

TEST_F(CopyPasteTest, TheLastParagraphMarkGoesAlongWhenTheSelectionEndsThere) {
  // A backward range is judged by its higher end: start 4 with length -3 covers 1 to 4, just past
  // the mark at 3, the same span as {1, 3}. The caret at 5 lies inside "de" but has no length, so
  // the range before it still decides.
  struct TCase {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Ranges;
    bool Selected;
  };
  // "abc|de|": marks at 3 and 6.
  const TCase cases[] = {
      {"ends inside a paragraph", {{0, 2}}, false},
      {"ends after a mark", {{0, 4}}, true},
      {"a backward range ending at a paragraph start", {{4, -3}}, true},
      {"a later caret does not count", {{1, 3}, {5, 0}}, true},
      {"only carets", {{1, 0}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abc|de");
    TdxSelectionRangeCollection ranges;
    for (auto [from, length] : c.Ranges)
      ranges.Add(std::make_unique<TdxSelectionRange>(from, length));
    EXPECT_EQ(TdxCopySelectionManager::IsLastParagraphRunSelected(Main(), &ranges), c.Selected);
  }
  // Runs on the model left by the last case, which holds the same text. The exporter's flag is the
  // negated form, so a range ending after the mark at 3 must arrive as false.
  TdxSelectionRangeCollection ranges(0, 4);
  TdxCopySelectionManager(nullptr).GetRtfText(Main(), &ranges, nullptr, false, false);
  EXPECT_FALSE(RtfLog().LastParagraphRunNotSelected);
}

TEST_F(CopyPasteTest, PartlySelectedFieldCodesStayOutWhenTheRangeMayNotGrow) {
  // Ranges count the three field marks. From 8 a length of 4 covers E, S, the end mark and y,
  // giving "ESy"; allowed to grow, the range takes in the whole field and R appears too. From 0 a
  // length of 9 crosses the code and stops after E, giving "xRE".
  struct TCase {
    const char* Name;
    int32_t From, Length;
    bool AllowExtending;
    const char16_t* Text;
  };
  // x0 {1 C2 O3 D4 E5 }6 R7 E8 S9 >10 y11 z12
  const TCase cases[] = {
      {"from the result past the field", 8, 4, false, u"ESy"},
      {"from before the field into its result", 0, 9, false, u"xRE"},
      {"the whole field", 0, 12, false, u"xRESy"},
      {"from the result past the field, growing", 8, 4, true, u"RESy"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("xCODERESyz");
    // Positions here are those before the marks exist: the code is 1 up to 5, followed by 3
    // characters of result. Code view is off, so the result is the visible part.
    Main()->CreateFieldWithResult(1, 5, 3, false)->SetIsCodeView(false);
    TdxSelectionRangeCollection ranges(c.From, c.Length);
    TdxRichEditTextFragmentOptions fragment;
    fragment.AllowExtendingDocumentRange = c.AllowExtending;
    TdxCopySelectionManager manager(nullptr);
    String text = manager.GetPlainText(Main(), &ranges, nullptr, &fragment);
    EXPECT_EQ(text, c.Text);
  }
}

TEST_F(CopyPasteTest, TheServerHearsTheTemporaryModelsExport) {
  Build("abc");
  // A second model, distinct from the one copied from. Its handlers can fire only if the manager
  // passes on the events of the export it runs.
  std::unique_ptr<TdxDocumentModel> serverModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  int32_t before = 0;
  int32_t after = 0;
  serverModel->BeforeExport().Add([&](void*, TdxBeforeExportEventArgs&) { ++before; });
  serverModel->AfterExport().Add([&](void*, TdxEventArgs&) { ++after; });
  IntfPtr<TestDocumentServer> server(new TestDocumentServer(serverModel.get()));
  TdxCopySelectionManager manager(server.Get());
  TdxSelectionRangeCollection ranges(0, 2);
  EXPECT_EQ(manager.GetPlainText(Main(), &ranges, nullptr, nullptr), u"ab");
  // Exactly one each: a count of 2 would mean that the export was announced twice, 0 that it was
  // not passed on.
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
}

} // namespace
} // namespace zendrel
