// The destinations of a WordprocessingML main document, from w:document
// down to the characters of a run, and the paragraph and run properties.
// The classes live in their .cpp files; the importer reaches them through
// these factories.
#pragma once

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxDestination;
class TdxElementHandlerTable;
class TdxOpenXmlImporter;
class TdxRichEditDestinationAndXmlBasedImporter;

// w:document, the root of the main part.
TdxDestination* CreateDocxDocumentDestination(TdxOpenXmlImporter& AImporter);
// Children of w:rPr: the table every run-properties destination shares.
const TdxElementHandlerTable& DocxRunPropertiesHandlerTable();
// A w:rPr over ACharacterProperties (the paragraph mark's or a run's).
TdxDestination*
CreateDocxRunPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   TdxCharacterFormattingBase* ACharacterProperties,
                                   bool AParagraphMark);
// w:permStart (AStart) or w:permEnd.
TdxDestination*
CreateDocxRangePermissionDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     bool AStart);
// The disabled-table destination of a w:tbl when tables are forbidden.
TdxDestination*
CreateDocxTableDisabledDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);

// Build the handler tables of each file once; a name given twice fails
// there. CreateDocxHandlerTables builds them all.
void CreateDocxBodyHandlerTables();
void CreateDocxParagraphHandlerTables();
void CreateDocxRunPropertiesHandlerTables();
void CreateDocxPackageHandlerTables();
void CreateDocxHandlerTables();

} // namespace zendrel
