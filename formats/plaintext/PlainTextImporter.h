// Plain text into a document: the whole stream decoded in the options'
// encoding, a line of it a paragraph.
#pragma once

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxPlainTextDocumentImporterOptions;

// Reads the whole stream as text in the options' encoding (detected from the
// bytes when AutoDetectEncoding is on and no encoding was chosen) and skips
// a byte-order mark. The text is decoded and measured before anything is
// replaced, so bytes that cannot be read, or text the memory cannot hold,
// leave the document as it was: the model's invalid-format event is raised
// once and the load answers false.
bool LoadPlainTextContent(TdxDocumentModel& AModel, Stream& AStream,
                          TdxPlainTextDocumentImporterOptions* AOptions);

} // namespace zendrel
