// A floating object's anchor run as an RTF shape: \shp with \*\shpinst
// holding the position and wrapping words, the shape properties, the
// picture of a picture object and the text of a text box.
#pragma once

namespace zendrel {

class TdxFloatingObjectAnchorRun;
class TdxRtfContentExporter;

void ExportRtfShape(TdxRtfContentExporter& AExporter, TdxFloatingObjectAnchorRun& ARun);

} // namespace zendrel
