// The destinations of a WordprocessingML main document, from w:document
// down to the characters of a run, and the paragraph and run properties.
// The classes live in their .cpp files; the importer reaches them through
// these factories.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxParagraphFormattingBase;
class TdxSectionFootNote;
class TdxTableCellProperties;
class TdxTableProperties;
class TdxTableRowProperties;
class TdxTabFormattingInfo;
class TdxDestination;
class TdxDocumentModel;
class TdxElementHandlerTable;
class TdxOpenXmlImporter;
class TdxRichEditDestinationAndXmlBasedImporter;

// w:document, the root of the main part.
TdxDestination* CreateDocxDocumentDestination(TdxOpenXmlImporter& AImporter);
// The roots of the settings, web settings, styles and numbering parts.
TdxDestination* CreateDocxSettingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination*
CreateDocxWebSettingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination* CreateDocxStylesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// The model's default paragraph properties set to the format's own, which
// stand unless the styles part's w:pPrDefault says otherwise.
void SetDocxDefaultParagraphProperties(TdxDocumentModel& AModel);
TdxDestination*
CreateDocxNumberingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination*
CreateDocxFootNotesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination* CreateDocxEndNotesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination* CreateDocxCommentsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// w:sectPr, in the main text (elsewhere it is skipped).
TdxDestination* CreateDocxSectionDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// w:footnotePr or w:endnotePr (AEndNote) over ANote.
TdxDestination*
CreateDocxNotePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxSectionFootNote* ANote, bool AEndNote);
// The children of a story's root (a header, a footer, a note): paragraphs,
// tables, bookmarks, range permissions and the transparent wrappers.
const TdxElementHandlerTable& DocxStoryHandlerTable();
// The children of w:r for notes: references (AEndNote: to endnotes) and,
// inside a note of that kind, self references.
TdxDestination*
CreateDocxNoteReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   bool AEndNote);
TdxDestination*
CreateDocxNoteSelfReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                       bool AEndNote);
// A w:rPr over ACharacterProperties (the paragraph mark's or a run's).
TdxDestination*
CreateDocxRunPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   TdxCharacterFormattingBase* ACharacterProperties,
                                   bool AParagraphMark);
// A w:pPr read through the input position's paragraph formatting, tabs and
// frame (which it resets first) and copied at its close into ATarget and
// ATargetTabs: for a style (its w:numPr into the two values) or, without
// them, for a list level or the document defaults. The frame stays in the
// position.
TdxDestination* CreateDocxParagraphPropertiesDestination(
    TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxParagraphFormattingBase* ATarget,
    TdxTabFormattingInfo* ATargetTabs, int32_t* ANumberingId, int32_t* AListLevelIndex);
// w:permStart (AStart) or w:permEnd.
TdxDestination*
CreateDocxRangePermissionDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     bool AStart);
// w:tbl of a story (a table destination, or the disabled one when tables
// are forbidden or nested too deep).
TdxDestination* CreateDocxTableDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// A style's w:tblPr, w:trPr and w:tcPr over its properties.
TdxDestination*
CreateDocxStyleTablePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                          TdxTableProperties* AProperties);
TdxDestination*
CreateDocxStyleTableRowPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                             TdxTableRowProperties* AProperties);
TdxDestination*
CreateDocxStyleTableCellPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                              TdxTableCellProperties* AProperties);
// The text of a w:t, w:instrText or simple field's instruction as the model
// holds it: each line break (CR, LF or the pair) as U+000B, which the writer
// writes back as a break; a non-breaking hyphen as "-", an optional one
// dropped.
String DocxRunText(StringView AValue);

// w:fldSimple, w:fldChar and w:hyperlink.
TdxDestination*
CreateDocxFieldSimpleDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination*
CreateDocxFieldCharDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
TdxDestination*
CreateDocxHyperlinkDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// The disabled-table destination of a w:tbl when tables are forbidden.
TdxDestination*
CreateDocxTableDisabledDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);

// Build the handler tables of each file once; a name given twice fails
// there. CreateDocxHandlerTables builds them all.
void CreateDocxBodyHandlerTables();
void CreateDocxParagraphHandlerTables();
void CreateDocxRunPropertiesHandlerTables();
void CreateDocxPackageHandlerTables();
void CreateDocxStyleHandlerTables();
void CreateDocxNumberingHandlerTables();
void CreateDocxSectionHandlerTables();
void CreateDocxNoteHandlerTables();
void CreateDocxTableHandlerTables();
void CreateDocxFieldHandlerTables();
void CreateDocxSettingsHandlerTables();
void CreateDocxHandlerTables();

} // namespace zendrel
