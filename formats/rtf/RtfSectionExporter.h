// Section properties as RTF control words, each only where it differs from
// the model's default, and the document-wide note settings.
#pragma once

namespace zendrel {

class TdxDocumentModel;
class TdxRtfContentExporter;
class TdxSection;

void ExportSectionProperties(TdxRtfContentExporter& AExporter, TdxSection* ASection);
void ExportDocumentNoteProperties(TdxRtfContentExporter& AExporter, TdxDocumentModel* AModel);

} // namespace zendrel
