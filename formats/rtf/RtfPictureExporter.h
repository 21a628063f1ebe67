// Pictures as RTF \pict groups with hexadecimal data: metafiles and JPEG in
// their own format, everything else as PNG, optionally followed by a
// Windows metafile copy. The strategy wraps the picture for its place: an
// inline picture in \*\shppict / \nonshppict, a floating one in the shape's
// "pib" property / \shprslt.
#pragma once

namespace zendrel {

class IdxPictureContainerRun;
class TdxRtfBuilder;
class TdxDocumentModel;

enum class TdxRtfPicturePlace { Inline, FloatingObject };

// Writes the run's picture; ADuplicateAsMetafile adds the metafile copy.
void ExportRtfPicture(TdxRtfBuilder& ABuilder, TdxDocumentModel& AModel,
                      IdxPictureContainerRun& ARun, TdxRtfPicturePlace APlace,
                      bool ADuplicateAsMetafile);

} // namespace zendrel
