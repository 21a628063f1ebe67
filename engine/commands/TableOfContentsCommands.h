// The References tab: heading levels and outline steps for paragraphs,
// tables of contents, equations, figures and tables inserted as TOC fields
// and updated, and captions made of a label and a SEQ field. The tables
// themselves are built by the TOC field; these commands insert, update and
// classify.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/FieldCommands.h"

namespace zendrel {

class TdxParagraph;

// ---- Heading levels ------------------------------------------------------------

// Works on whole paragraphs: each one the selection touches gets a new
// paragraph style (and loses its own paragraph formatting).
class TdxChangeParagraphStyleCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // The start of the paragraph the item starts in.
  TdxDocumentModelPosition CalculateStartPosition(TdxSelectionItem* AItem,
                                                  bool AAllowSelectionExpanding) override;
  // The start of the paragraph after the one the item ends in (unless it
  // ends at a paragraph's start); past the last paragraph, its index is
  // the paragraph count.
  TdxDocumentModelPosition CalculateEndPosition(TdxSelectionItem* AItem,
                                                bool AAllowSelectionExpanding) override;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual void ChangeParagraphStyle(TdxParagraph* AParagraph);
  virtual int32_t CalculateParagraphStyleIndex(TdxParagraph* AParagraph) = 0;
};

// A heading level of 1 to 9 applies that heading style, 0 the default
// style; a negative level leaves the style and sets the paragraph's own
// outline level instead.
class TdxChangeHeadingLevelCommandBase : public TdxChangeParagraphStyleCommandBase {
public:
  using TdxChangeParagraphStyleCommandBase::TdxChangeParagraphStyleCommandBase;

protected:
  void ChangeParagraphStyle(TdxParagraph* AParagraph) override;
  int32_t CalculateParagraphStyleIndex(TdxParagraph* AParagraph) override;
  virtual int32_t CalculateHeadingLevel(TdxParagraph* AParagraph) = 0;
  virtual int32_t CalculateOutlineLevel(TdxParagraph* AParagraph) = 0;
  // Steps the level of the paragraph's style (or its own outline level,
  // when it has one) by ADelta, within heading 1 to 9.
  int32_t SteppedHeadingLevel(TdxParagraph* AParagraph, int32_t ADelta);
  int32_t SteppedOutlineLevel(TdxParagraph* AParagraph, int32_t ADelta);
};

class TdxIncrementParagraphOutlineLevelCommand : public TdxChangeHeadingLevelCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIncrementParagraphOutlineLevelCommand, IncrementParagraphOutlineLevel,
                        IncrementParagraphOutlineLevel, u"")
  using TdxChangeHeadingLevelCommandBase::TdxChangeHeadingLevelCommandBase;

protected:
  int32_t CalculateHeadingLevel(TdxParagraph* AParagraph) override;
  int32_t CalculateOutlineLevel(TdxParagraph* AParagraph) override;
};

class TdxDecrementParagraphOutlineLevelCommand : public TdxChangeHeadingLevelCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDecrementParagraphOutlineLevelCommand, DecrementParagraphOutlineLevel,
                        DecrementParagraphOutlineLevel, u"")
  using TdxChangeHeadingLevelCommandBase::TdxChangeHeadingLevelCommandBase;

protected:
  int32_t CalculateHeadingLevel(TdxParagraph* AParagraph) override;
  int32_t CalculateOutlineLevel(TdxParagraph* AParagraph) override;
};

// The member for level n always applies the heading-n style; body text the
// default style.
class TdxSetParagraphHeadingLevelCommandBase : public TdxChangeHeadingLevelCommandBase {
public:
  using TdxChangeHeadingLevelCommandBase::TdxChangeHeadingLevelCommandBase;

protected:
  virtual int32_t Level() const = 0;
  int32_t CalculateHeadingLevel(TdxParagraph*) override { return Level(); }
  int32_t CalculateOutlineLevel(TdxParagraph*) override { return Level(); }
};

class TdxSetParagraphBodyTextLevelCommand : public TdxSetParagraphHeadingLevelCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetParagraphBodyTextLevelCommand, SetParagraphBodyTextLevel,
                        SetParagraphBodyTextLevel, u"")
  using TdxSetParagraphHeadingLevelCommandBase::TdxSetParagraphHeadingLevelCommandBase;
  static int32_t GetLevel() { return 0; }

protected:
  int32_t Level() const override { return GetLevel(); }
};

// The caption "Level <n>".
String HeadingLevelCaption(int32_t ALevel);

#define ZENDREL_HEADING_LEVEL_COMMAND(N)                                                           \
  class TdxSetParagraphHeading##N##LevelCommand : public TdxSetParagraphHeadingLevelCommandBase {  \
  public:                                                                                          \
    using TdxSetParagraphHeadingLevelCommandBase::TdxSetParagraphHeadingLevelCommandBase;          \
    static TdxRichEditCommandId Id() {                                                             \
      return TdxRichEditCommandId::SetParagraphHeading##N##Level;                                  \
    }                                                                                              \
    static const char16_t* ClassName() { return u"TdxSetParagraphHeading" #N "LevelCommand"; }     \
    static int32_t GetLevel() { return N; }                                                        \
    static String GetMenuCaption() { return HeadingLevelCaption(N); }                              \
    static String GetDescription() { return HeadingLevelCaption(N); }                              \
    static String GetImageName() { return String(); }                                              \
    TdxRichEditCommandId GetId() const override { return Id(); }                                   \
    String GetObjectMenuCaption() override { return GetMenuCaption(); }                            \
    String GetObjectDescription() override { return GetDescription(); }                            \
                                                                                                   \
  protected:                                                                                       \
    int32_t Level() const override { return GetLevel(); }                                          \
  };
ZENDREL_HEADING_LEVEL_COMMAND(1)
ZENDREL_HEADING_LEVEL_COMMAND(2)
ZENDREL_HEADING_LEVEL_COMMAND(3)
ZENDREL_HEADING_LEVEL_COMMAND(4)
ZENDREL_HEADING_LEVEL_COMMAND(5)
ZENDREL_HEADING_LEVEL_COMMAND(6)
ZENDREL_HEADING_LEVEL_COMMAND(7)
ZENDREL_HEADING_LEVEL_COMMAND(8)
ZENDREL_HEADING_LEVEL_COMMAND(9)
#undef ZENDREL_HEADING_LEVEL_COMMAND

// ---- Tables of contents, figures, equations and tables ----------------------------

// A TOC field inserted in the main text and filled; updated twice so that
// the table's own pages settle before its page numbers are final.
class TdxInsertTableOfContentsCoreBaseCommand : public TdxInsertFieldCoreCommand {
public:
  using TdxInsertFieldCoreCommand::TdxInsertFieldCoreCommand;

protected:
  void AfterFieldCreated(TdxField* AField) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The core of each table, created with its field code, and the transacted
// command that deletes the selection and runs it.
#define ZENDREL_TABLE_OF_COMMAND(AClass, ACore, AId, AImage, ACode)                                \
  class ACore : public TdxInsertTableOfContentsCoreBaseCommand {                                   \
    ZENDREL_COMMAND_CLASS(ACore, None, AId, AImage)                                                \
    explicit ACore(IdxRichEditControl* AControl)                                                   \
        : TdxInsertTableOfContentsCoreBaseCommand(AControl, ACode) {}                              \
  };                                                                                               \
  class AClass : public TdxTransactedInsertObjectCommand {                                         \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;                      \
                                                                                                   \
  protected:                                                                                       \
    std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {                               \
      return std::make_unique<ACore>(Control());                                                   \
    }                                                                                              \
  };
ZENDREL_TABLE_OF_COMMAND(TdxInsertTableOfContentsCommand, TdxInsertTableOfContentsCoreCommand,
                         InsertTableOfContents, u"RichEdit\\InsertTableOfContents.png", u"TOC \\h")
ZENDREL_TABLE_OF_COMMAND(TdxInsertTableOfEquationsCommand, TdxInsertTableOfEquationsCoreCommand,
                         InsertTableOfEquations, u"RichEdit\\InsertTableOfEquations.png",
                         u"TOC \\h \\c \"Equation\"")
ZENDREL_TABLE_OF_COMMAND(TdxInsertTableOfFiguresCommand, TdxInsertTableOfFiguresCoreCommand,
                         InsertTableOfFigures, u"RichEdit\\InsertTableOfFigures.png",
                         u"TOC \\h \\c \"Figure\"")
ZENDREL_TABLE_OF_COMMAND(TdxInsertTableOfTablesCommand, TdxInsertTableOfTablesCoreCommand,
                         InsertTableOfTables, u"RichEdit\\InsertTableCaption.png",
                         u"TOC \\h \\c \"Table\"")
#undef ZENDREL_TABLE_OF_COMMAND

// Every TOC field of the main text rebuilt from the document, when the
// caret is in a field.
class TdxUpdateTableOfContentsCommand : public TdxFieldBasedRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxUpdateTableOfContentsCommand, UpdateTableOfContents,
                        UpdateTableOfContents, u"RichEdit\\UpdateTableOfContents.png")
  explicit TdxUpdateTableOfContentsCommand(IdxRichEditControl* AControl)
      : TdxFieldBasedRichEditMenuItemSimpleCommand(AControl) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxUpdateTableOfFiguresCommand : public TdxUpdateTableOfContentsCommand {
  ZENDREL_COMMAND_CLASS(TdxUpdateTableOfFiguresCommand, UpdateTableOfFigures, UpdateTableOfFigures,
                        u"RichEdit\\UpdateTableOfContents.png")
  using TdxUpdateTableOfContentsCommand::TdxUpdateTableOfContentsCommand;
};

// ---- Captions ---------------------------------------------------------------------

// A SEQ field of the label, updated once.
class TdxInsertCaptionCoreBaseCommand : public TdxInsertFieldCoreCommand {
public:
  using TdxInsertFieldCoreCommand::TdxInsertFieldCoreCommand;
};

// The label and a blank, then the core's field, in one undo step.
class TdxInsertCaptionCommandBase : public TdxTransactedInsertObjectCommand {
public:
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;

protected:
  virtual String GetCaptionPrefix() const = 0;
  void AddCoreCommands() override;
};

#define ZENDREL_CAPTION_COMMAND(AClass, ACore, AId, AImage, ALabel)                                \
  class ACore : public TdxInsertCaptionCoreBaseCommand {                                           \
    ZENDREL_COMMAND_CLASS(ACore, None, AId, AImage)                                                \
    explicit ACore(IdxRichEditControl* AControl)                                                   \
        : TdxInsertCaptionCoreBaseCommand(AControl, u"SEQ " #ALabel " \\* ARABIC") {}              \
  };                                                                                               \
  class AClass : public TdxInsertCaptionCommandBase {                                              \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxInsertCaptionCommandBase::TdxInsertCaptionCommandBase;                                \
                                                                                                   \
  protected:                                                                                       \
    String GetCaptionPrefix() const override {                                                     \
      return GetResString(sdxRichEditCommandCaptionPrefix##ALabel);                                \
    }                                                                                              \
    std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {                               \
      return std::make_unique<ACore>(Control());                                                   \
    }                                                                                              \
  };
ZENDREL_CAPTION_COMMAND(TdxInsertEquationCaptionCommand, TdxInsertEquationCaptionCoreCommand,
                        InsertEquationCaption, u"RichEdit\\InsertEquationCaption.png", Equation)
ZENDREL_CAPTION_COMMAND(TdxInsertFigureCaptionCommand, TdxInsertFigureCaptionCoreCommand,
                        InsertFigureCaption, u"RichEdit\\InsertFigureCaption.png", Figure)
ZENDREL_CAPTION_COMMAND(TdxInsertTableCaptionCommand, TdxInsertTableCaptionCoreCommand,
                        InsertTableCaption, u"RichEdit\\InsertTableCaption.png", Table)
#undef ZENDREL_CAPTION_COMMAND

// ---- The drop-down and gallery entries that only open their lists -----------------

class TdxAddParagraphsToTableOfContentsCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxAddParagraphsToTableOfContentsCommand, AddParagraphsToTableOfContents,
                        AddParagraphsToTableOfContents,
                        u"RichEdit\\AddParagraphToTableOfContents.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertTableOfFiguresPlaceholderCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTableOfFiguresPlaceholderCommand, InsertTableOfFiguresPlaceholder,
                        InsertTableOfFiguresPlaceholder, u"RichEdit\\InsertTableOfCaptions.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertCaptionPlaceholderCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertCaptionPlaceholderCommand, InsertCaptionPlaceholder,
                        InsertCaptionPlaceholder, u"RichEdit\\InsertCaption.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
