// Page, column and section breaks and inline pictures from a file. Each is a
// transacted insertion (the selection deleted, then the insertion, one undo
// step). Breaks go only into the main text outside tables: a page or column
// break in the middle of a paragraph first splits it, so the break starts a
// paragraph of its own, and a section break in a table splits the table
// first. A picture is chosen in the open dialog, read by the picture
// importers and scaled down to fit the caret's column.
#pragma once

#include <memory>

#include "engine/commands/InsertTextCommand.h"
#include "engine/sections/SectionFormatting.h"

namespace zendrel {

class TdxOfficeImageReference;
template <class TImporter>
class TdxImportSourceOf;
class IdxPictureImporter;
using TdxPictureImportSource = TdxImportSourceOf<IdxPictureImporter>;

// The parent item of the Breaks gallery.
class TdxInsertBreakCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertBreakCommand, InsertBreak, InsertBreak, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Enter, but only in a paragraph with text besides its mark.
class TdxInsertParagraphIntoNonEmptyParagraphCoreCommand : public TdxInsertParagraphCoreCommand {
  using TdxInsertParagraphCoreCommand::TdxInsertParagraphCoreCommand;

protected:
  void ChangeModel() override;
};

// A break character, in the main text outside tables only.
class TdxInsertBreakCoreCommandBase : public TdxInsertSpecialCharacterCommandBase {
public:
  using TdxInsertSpecialCharacterCommandBase::TdxInsertSpecialCharacterCommandBase;

protected:
  bool ResetsRunMerging() const override { return true; }
  bool AppliesAutoCorrect() const override { return false; }
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertPageBreakCoreCommand : public TdxInsertBreakCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertPageBreakCoreCommand, None, InsertPageBreak,
                        u"Pages\\InsertPageBreak.png")
  using TdxInsertBreakCoreCommandBase::TdxInsertBreakCoreCommandBase;

protected:
  Char SpecialCharacter() override { return 12; }
};

class TdxInsertColumnBreakCoreCommand : public TdxInsertBreakCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertColumnBreakCoreCommand, None, InsertColumnBreak,
                        u"RichEdit\\InsertColumnBreak.png")
  using TdxInsertBreakCoreCommandBase::TdxInsertBreakCoreCommandBase;

protected:
  Char SpecialCharacter() override { return 14; }
};

// A section mark at the selection end; the new section starts as its type
// says.
class TdxInsertSectionBreakCoreCommand : public TdxInsertParagraphCoreCommand {
public:
  using TdxInsertParagraphCoreCommand::TdxInsertParagraphCoreCommand;

protected:
  virtual TdxRichEditSectionStartType SectionStartType() const = 0;
  void ChangeModel() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

#define ZENDREL_SECTION_BREAK_CORE(AClass, APart, AType, AImage)                                   \
  class AClass : public TdxInsertSectionBreakCoreCommand {                                         \
    ZENDREL_COMMAND_CLASS(AClass, None, APart, AImage)                                             \
    using TdxInsertSectionBreakCoreCommand::TdxInsertSectionBreakCoreCommand;                      \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditSectionStartType SectionStartType() const override {                                \
      return TdxRichEditSectionStartType::AType;                                                   \
    }                                                                                              \
  };
ZENDREL_SECTION_BREAK_CORE(TdxInsertSectionBreakNextPageCoreCommand, InsertSectionBreakNextPage,
                           NextPage, u"RichEdit\\InsertSectionBreakNextPage.png")
ZENDREL_SECTION_BREAK_CORE(TdxInsertSectionBreakOddPageCoreCommand, InsertSectionBreakOddPage,
                           OddPage, u"RichEdit\\InsertSectionBreakOddPage.png")
ZENDREL_SECTION_BREAK_CORE(TdxInsertSectionBreakEvenPageCoreCommand, InsertSectionBreakEvenPage,
                           EvenPage, u"RichEdit\\InsertSectionBreakEvenPage.png")
ZENDREL_SECTION_BREAK_CORE(TdxInsertSectionBreakContinuousCoreCommand, InsertSectionBreakContinuous,
                           Continuous, u"")
#undef ZENDREL_SECTION_BREAK_CORE

// [delete the selection, split a non-empty paragraph, the break].
template <class TCore>
class TdxInsertParagraphBreakCommandOf : public TdxTransactedInsertObjectCommand {
public:
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {
    return std::make_unique<TCore>(Control());
  }
  void AddCoreCommands() override {
    Commands().Add(std::make_unique<TdxInsertParagraphIntoNonEmptyParagraphCoreCommand>(Control()));
    Commands().Add(MakeCoreCommand());
  }
};

class TdxInsertPageBreakCommand
    : public TdxInsertParagraphBreakCommandOf<TdxInsertPageBreakCoreCommand> {
  ZENDREL_COMMAND_CLASS(TdxInsertPageBreakCommand, InsertPageBreak, InsertPageBreak,
                        u"Pages\\InsertPageBreak.png")
  using TdxInsertParagraphBreakCommandOf::TdxInsertParagraphBreakCommandOf;
};

class TdxInsertColumnBreakCommand
    : public TdxInsertParagraphBreakCommandOf<TdxInsertColumnBreakCoreCommand> {
  ZENDREL_COMMAND_CLASS(TdxInsertColumnBreakCommand, InsertColumnBreak, InsertColumnBreak,
                        u"RichEdit\\InsertColumnBreak.png")
  using TdxInsertParagraphBreakCommandOf::TdxInsertParagraphBreakCommandOf;
};

#define ZENDREL_SECTION_BREAK_COMMAND(AClass, APart, ACore, AImage)                                \
  class AClass : public TdxTransactedInsertObjectCommand {                                         \
    ZENDREL_COMMAND_CLASS(AClass, APart, APart, AImage)                                            \
    using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;                      \
                                                                                                   \
  protected:                                                                                       \
    std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {                               \
      return std::make_unique<ACore>(Control());                                                   \
    }                                                                                              \
  };
ZENDREL_SECTION_BREAK_COMMAND(TdxInsertSectionBreakNextPageCommand, InsertSectionBreakNextPage,
                              TdxInsertSectionBreakNextPageCoreCommand,
                              u"RichEdit\\InsertSectionBreakNextPage.png")
ZENDREL_SECTION_BREAK_COMMAND(TdxInsertSectionBreakOddPageCommand, InsertSectionBreakOddPage,
                              TdxInsertSectionBreakOddPageCoreCommand,
                              u"RichEdit\\InsertSectionBreakOddPage.png")
ZENDREL_SECTION_BREAK_COMMAND(TdxInsertSectionBreakEvenPageCommand, InsertSectionBreakEvenPage,
                              TdxInsertSectionBreakEvenPageCoreCommand,
                              u"RichEdit\\InsertSectionBreakEvenPage.png")
ZENDREL_SECTION_BREAK_COMMAND(TdxInsertSectionBreakContinuousCommand, InsertSectionBreakContinuous,
                              TdxInsertSectionBreakContinuousCoreCommand, u"")
#undef ZENDREL_SECTION_BREAK_COMMAND

// ---- Pictures --------------------------------------------------------------

// A picture chosen from a file: its import source and the picture read from
// it, once. The inline and the floating picture insertions share it.
class TdxPictureFileSource {
public:
  TdxPictureFileSource();
  TdxPictureFileSource(const TdxPictureFileSource&) = delete;
  TdxPictureFileSource& operator=(const TdxPictureFileSource&) = delete;
  ~TdxPictureFileSource();

  // Replacing the source drops the picture loaded from the previous one.
  void SetImportSource(std::unique_ptr<TdxPictureImportSource> AValue);
  // Reads the source's picture for AModel once; false when it cannot be read.
  bool LoadImage(TdxDocumentModel* AModel);
  TdxOfficeImageReference* Image() const { return FImage.get(); }
  // The open dialog over the picture formats of ACommand's document: the
  // chosen file becomes the source, whose picture must read, otherwise "The
  // specified image is not valid." is shown. False then and on Cancel.
  bool Choose(TdxRichEditCommand& ACommand);

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
  std::unique_ptr<TdxPictureImportSource> FImportSource;
};

// Inserts the picture of its import source at the selection end, scaled to
// fit the caret's column.
class TdxInsertPictureCoreCommand : public TdxInsertObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertPictureCoreCommand, None, InsertPicture, u"Content\\Image.png")
  explicit TdxInsertPictureCoreCommand(IdxRichEditControl* AControl);
  ~TdxInsertPictureCoreCommand() override;

  TdxPictureFileSource& Picture() { return FPicture; }
  void SetImportSource(std::unique_ptr<TdxPictureImportSource> AValue);
  bool LoadImage() { return FPicture.LoadImage(DocumentModel()); }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  // The percentage that fits AImage into the caret's column of ACommand's
  // view (outside the main text at least a third of the page high): 100 at
  // most, 1 at least; 100 in the simple view.
  static int32_t CalculateImageScale(TdxRichEditCaretBasedCommand& ACommand,
                                     TdxOfficeImageReference& AImage);

protected:
  void ChangeModel() override;

private:
  TdxPictureFileSource FPicture;
};

// A transacted insertion that first asks the user.
class TdxInsertDialogCommand : public TdxTransactedInsertObjectCommand {
public:
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  // False when the user cancels.
  virtual bool ShowDialog() = 0;
};

class TdxInsertPictureCommand : public TdxInsertDialogCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertPictureCommand, InsertPicture, InsertPicture,
                        u"Content\\Image.png")
  using TdxInsertDialogCommand::TdxInsertDialogCommand;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
  // The open dialog over the picture formats; the chosen file goes to the
  // core command, whose picture must read: otherwise "The specified image
  // is not valid." and false.
  bool ShowDialog() override;
};

} // namespace zendrel
