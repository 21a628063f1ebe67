// The drawing objects of a WordprocessingML document: w:drawing with its
// inline and anchored containers, their DrawingML graphic (pictures, shapes
// with text boxes, fills, outlines, colours) and the text boxes both the
// DrawingML and the VML paths read. The classes live in the .cpp files;
// the run, the paragraph and the VML destinations reach them here.
#pragma once

namespace zendrel {

class TdxDestination;
class TdxFloatingObjectImportInfo;
class TdxRichEditDestinationAndXmlBasedImporter;

// w:drawing: what it holds goes in at the input position when it closes.
TdxDestination* CreateDocxDrawingDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
// wps:txbx or v:textbox of AInfo: its content is read into a text box of
// its own.
TdxDestination* CreateDocxTextBoxDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                             TdxFloatingObjectImportInfo* AInfo);
// w:pict (APicture) or w:object: a VML shape's picture or text box.
TdxDestination*
CreateDocxInlineObjectDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  bool APicture);
// A text box that was read but not anchored leaves the model again.
void DiscardUnusedTextBox(TdxFloatingObjectImportInfo& AInfo);

void CreateDocxDrawingHandlerTables();
void CreateDocxPictureHandlerTables();

} // namespace zendrel
