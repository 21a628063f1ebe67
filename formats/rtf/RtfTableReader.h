// The reader of the tables of one piece table: it collects rows and cells
// while their paragraphs are read and inserts the tables when the piece
// table is complete. Tables are not read yet: paragraphs of table cells
// arrive as ordinary paragraphs, and InsertTables inserts nothing.
#pragma once

namespace zendrel {

class TdxRtfImporter;

class TdxRtfTableReader {
public:
  explicit TdxRtfTableReader(TdxRtfImporter& AImporter) : FImporter(AImporter) {}

  TdxRtfImporter& Importer() const { return FImporter; }
  // A paragraph ended at the input position.
  void OnEndParagraph() {}
  void InsertTables() {}

private:
  TdxRtfImporter& FImporter;
};

} // namespace zendrel
