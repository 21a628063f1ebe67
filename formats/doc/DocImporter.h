// The .doc reader: reads every story of the file into document objects
// through the content builder, then turns them into model content, story by
// story, piece table by piece table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "formats/ImportFieldHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/doc/DocObjects.h"

namespace zendrel {

class TdxCharacterFormattingInfo;
class TdxCharacterInfo;
class TdxDocContentBuilder;
class TdxDocDocumentImporterOptions;
class TdxDocFieldsImporter;
class TdxDocImporter;
class TdxDocStylesImportHelper;
class TdxDocTablesImporter;
enum class TdxDocDamagedPart : uint8_t;
class TdxTableRow;
class TdxDocumentModel;
class TdxImportPieceTableInfo;
class TdxInputPosition;
class TdxParagraphInfo;
class TdxPieceTable;
class TdxTextRunBase;

// The import state of one piece table being filled.
class TdxDocImportPieceTableInfo {
public:
  TdxDocImportPieceTableInfo(TdxDocImporter& AImporter, TdxPieceTable* APieceTable);
  ~TdxDocImportPieceTableInfo();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxImportPieceTableInfo& PieceTableInfo() const { return *FPieceTableInfo; }
  TdxDocFieldsImporter& FieldsImporter() const { return *FFieldsImporter; }
  TdxDocTablesImporter& TablesImporter() const { return *FTablesImporter; }

private:
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxImportPieceTableInfo> FPieceTableInfo;
  std::unique_ptr<TdxDocFieldsImporter> FFieldsImporter;
  std::unique_ptr<TdxDocTablesImporter> FTablesImporter;
};

class TdxDocImporter : public TdxDocumentModelImporter {
public:
  TdxDocImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxDocImporter() override;

  // EdxRichEditArgumentException "Invalid Doc file".
  [[noreturn]] static void ThrowInvalidDocFile();

  TdxDocumentModel* DocumentModel() const;
  // Null for options of another format.
  TdxDocDocumentImporterOptions* Options() const;

  // A run of ACount cells of the row from AFirstCellIndex merged into one;
  // applied once every story is in.
  void AddCellsHorizontalMerging(TdxTableRow* ARow, int32_t AFirstCellIndex, int32_t ACount);
  // The row leaves its table.
  void ForgetCellsHorizontalMerging(const TdxTableRow* ARow);
  // A damaged part was mended or left out: the load warns of it.
  void NoteDamage(TdxDocDamagedPart APart);

protected:
  void ImportCore(Stream& AStream) override;
  [[noreturn]] void ThrowInvalidFile() override { ThrowInvalidDocFile(); }

private:
  void ResetDefaultProperties();
  void ImportContent();
  void ImportHeadersFooters();
  void ImportDocumentSettings();
  void InsertDocObjects(TdxPieceTable& APieceTable, TdxDocObjectCollection* ACollection);
  void FinishPieceTable(TdxPieceTable& APieceTable);
  // Neighbouring runs that ended with one formatting become one run: a run
  // whose values invert its style's is read apart from the runs before it
  // and learns its formatting only at its paragraph's end.
  void JoinRunsOfOneFormatting(TdxPieceTable& APieceTable);
  TdxDocImportPieceTableInfo& GetCurrentImportInfo() const { return *FImportInfoStack.back(); }

  void InsertDocObject(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                       TdxInputPosition& APosition);
  void InsertDocText(const String& AText, IdxDocObject& AObject, TdxPieceTable& APieceTable,
                     TdxInputPosition& APosition);
  void InsertParagraphMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                           TdxInputPosition& APosition);
  void InsertCellMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                      TdxInputPosition& APosition);
  void InsertRowMark(IdxDocObject& AObject);
  // The rightmost merge of a row first; the merged cells' paragraphs join
  // the first cell.
  void ApplyHorizontalMerging();
  void InsertSectionMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                         TdxInputPosition& APosition);
  void InsertNote(IdxDocObject& AObject, TdxPieceTable& APieceTable, TdxInputPosition& APosition,
                  bool AEndNote);
  void InsertNoteNumber(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                        TdxInputPosition& APosition);
  void InsertInlineImage(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                         TdxInputPosition& APosition);
  void InsertFloatingObject(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                            TdxInputPosition& APosition);

  void ApplyCharacterInfo(const TdxCharacterInfo* AInfo, TdxInputPosition& APosition);
  void ApplyParagraphInfo(TdxPieceTable& APieceTable, int32_t AParagraphIndex,
                          TdxDocPropertyContainer* AContainer, bool ASectionMark = false);
  void ApplyListInfo(TdxPieceTable& APieceTable, int32_t AParagraphIndex,
                     const TdxParagraphInfo& AInfo);
  void ApplySectionInfo(TdxDocPropertyContainer* AContainer);
  void RegisterDelayedFormatting(TdxTextRunBase* ARun, const TdxCharacterInfo* AInfo);
  void ApplyDelayedFormatting();
  // The model formatting of a run's values over its character style.
  std::unique_ptr<TdxCharacterFormattingInfo>
  GetCharacterFormattingInfo(const TdxCharacterInfo& AInfo) const;

  std::vector<std::unique_ptr<TdxDocImportPieceTableInfo>> FImportInfoStack;
  std::unique_ptr<TdxDocContentBuilder> FContentBuilder;
  std::unique_ptr<TdxDocStylesImportHelper> FStylesImportHelper;
  int32_t FCurrentSectionIndex = 0;
  // A paragraph frame was read: tables must hold one frame throughout.
  bool FIsContainsParagraphFrame = false;
  std::map<TdxTextRunBase*, const TdxCharacterInfo*> FDelayedFormatting;
  // The text boxes whose stories are being inserted: a story holding its
  // own box's anchor is not entered again.
  std::vector<int32_t> FTextBoxesBeingInserted;
  // First cell index and count per row.
  std::map<TdxTableRow*, std::vector<std::pair<int32_t, int32_t>>> FCellsHorizontalMerging;
  // The fields whose end mark was lost after their result had begun.
  TdxCutFields FCutFields;
};

} // namespace zendrel
