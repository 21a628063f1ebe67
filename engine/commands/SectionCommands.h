// Line numbers and columns of sections, from the page-layout tab: the four
// line-numbering presets with their drop-down, and one, two or three equal
// columns with theirs.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "engine/sections/SectionFormatting.h"

namespace zendrel {

class TdxSection;
class TdxSectionLineNumberingStepAndRestartModifier;

// The line-numbering presets: set commands, checked when every section the
// selection touches already has the value (never in a header, footer, note
// or text box).
class TdxSetPredefinedSectionLineNumberingCommand
    : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // The one thing a preset supplies. The value is both written by ModifyDocumentRange and compared
  // in IsChecked, so the check mark follows what the command sets.
  virtual TdxRichEditLineNumberingRestart GetLineNumberingRestart() const = 0;
  // Builds a new modifier from GetLineNumberingRestart at each call; the caller owns it.
  // ModifyDocumentRange passes it on as a raw pointer for the length of the call only.
  std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier> CreateModifier();
  // Formats the sections between the two positions, with a length of at least 1 so that an empty
  // range still counts. The state argument is not used, and the returned set of change actions is
  // empty.
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  // Applies the section capability and the document protection first, then sets the check mark.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Goes through all selection items and stops at the first whose value is missing or differs from
  // the preset. It does not test for the main piece table itself; UpdateUIStateCore does that
  // before calling it.
  bool IsChecked();
};

// Defines one preset class. AId serves as both the command id and the text id, the image name is
// empty, and the value is returned from GetLineNumberingRestart. The macro is undefined after the
// last preset, so a new one has to be added before that point.
#define ZENDREL_LINE_NUMBERING_COMMAND(AClass, AId, AValue)                                        \
  class AClass : public TdxSetPredefinedSectionLineNumberingCommand {                              \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, u"")                                                   \
    using TdxSetPredefinedSectionLineNumberingCommand::                                            \
        TdxSetPredefinedSectionLineNumberingCommand;                                               \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditLineNumberingRestart GetLineNumberingRestart() const override { return AValue; }    \
  };
// This value is a cast from a number, not a named enumerator. It takes the same path as the
// others: it goes into the modifier and is compared in IsChecked, so a switch over the named
// values alone would miss it.
ZENDREL_LINE_NUMBERING_COMMAND(TdxSetSectionLineNumberingNoneCommand, SetSectionLineNumberingNone,
                               TdxRichEditLineNumberingRestart(255))
ZENDREL_LINE_NUMBERING_COMMAND(TdxSetSectionLineNumberingContinuousCommand,
                               SetSectionLineNumberingContinuous,
                               TdxRichEditLineNumberingRestart::Continuous)
ZENDREL_LINE_NUMBERING_COMMAND(TdxSetSectionLineNumberingRestartNewPageCommand,
                               SetSectionLineNumberingRestartNewPage,
                               TdxRichEditLineNumberingRestart::NewPage)
ZENDREL_LINE_NUMBERING_COMMAND(TdxSetSectionLineNumberingRestartNewSectionCommand,
                               SetSectionLineNumberingRestartNewSection,
                               TdxRichEditLineNumberingRestart::NewSection)
#undef ZENDREL_LINE_NUMBERING_COMMAND

// The Line Numbers drop-down.
class TdxChangeSectionLineNumberingCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxChangeSectionLineNumberingCommand, ChangeSectionLineNumbering,
                        ChangeSectionLineNumbering, u"RichEdit\\LineNumbering.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  // Empty because the item only opens the list of presets; the presets do the formatting.
  void ExecuteCore() override {}
  // Sets the enabled state from the content's editability, then lets capability, protection and
  // the piece table's ability to hold composite content narrow it. It sets no check mark.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Equal columns for the section at the selection end (in a header or
// footer, the section it belongs to); a section that already has the count
// keeps its columns, equal or not.
class TdxSetSectionColumnCountCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // The number of columns to set. It is also compared with the section's current count, both to
  // skip needless work and to set the check mark.
  virtual int32_t ColumnCount() const = 0;
  // Called at the end of UpdateUIStateCore, and only with a section that was found, so an override
  // has the last word on the state. The default keeps the state as computed.
  virtual void UpdateSectionUIState(IdxCommandUIState*, TdxSection*) {}
  // Returns null when there is no active section and the selection end leads to none; callers must
  // test for that.
  TdxSection* ActiveSectionBySelectionEnd();
  // Returns no actions because the work is done in ModifyDocumentCore, which handles one section
  // as a whole instead of going through the selected ranges.
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition&,
                                                    const TdxDocumentModelPosition&,
                                                    IdxCommandUIState*) override {
    return {};
  }
  // Does nothing without a section or when the count already matches; otherwise it sets the count,
  // makes the widths equal and reports the section's runs as changed.
  void ModifyDocumentCore(IdxCommandUIState* AState) override;
  // Checked only when the section has equal widths as well as the right count: two columns of
  // different widths leave the two-column command unchecked.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Defines one column command. AId serves as both command id and text id, and ACount is what
// ColumnCount returns, so the classes differ only in identity, image and count.
#define ZENDREL_SECTION_COLUMNS_COMMAND(AClass, AId, AImage, ACount)                               \
  class AClass : public TdxSetSectionColumnCountCommandBase {                                      \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxSetSectionColumnCountCommandBase::TdxSetSectionColumnCountCommandBase;                \
                                                                                                   \
  protected:                                                                                       \
    int32_t ColumnCount() const override { return ACount; }                                        \
  };
ZENDREL_SECTION_COLUMNS_COMMAND(TdxSetSectionOneColumnCommand, SetSectionOneColumn,
                                u"RichEdit\\ColumnsOne.png", 1)
ZENDREL_SECTION_COLUMNS_COMMAND(TdxSetSectionTwoColumnsCommand, SetSectionTwoColumns,
                                u"RichEdit\\ColumnsTwo.png", 2)
ZENDREL_SECTION_COLUMNS_COMMAND(TdxSetSectionThreeColumnsCommand, SetSectionThreeColumns,
                                u"RichEdit\\ColumnsThree.png", 3)
#undef ZENDREL_SECTION_COLUMNS_COMMAND

// The Columns drop-down: never checked, changes nothing.
class TdxSetSectionColumnsPlaceholderCommand : public TdxSetSectionColumnCountCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetSectionColumnsPlaceholderCommand, SetSectionColumnsPlaceholder,
                        SetSectionColumnsPlaceholder, u"")
  using TdxSetSectionColumnCountCommandBase::TdxSetSectionColumnCountCommandBase;

protected:
  // No section has -1 columns, so the comparison in the inherited UpdateUIStateCore fails and the
  // item stays unchecked.
  int32_t ColumnCount() const override { return -1; }
  // The override is needed because the inherited body would find that -1 differs from the
  // section's count and pass it to SetColumnCount.
  void ModifyDocumentCore(IdxCommandUIState*) override {}
  // Disables the item where the active piece table cannot hold composite content; otherwise the
  // inherited state stands.
  void UpdateSectionUIState(IdxCommandUIState* AState, TdxSection* ASection) override;
};

} // namespace zendrel
