// The importers that read XML parts through destinations: the stack and
// node loop, the attribute value readers every destination uses, the state
// kept per piece table being filled (input position, bookmarks, range
// permissions) and the WordprocessingML layer (attributes in the main
// namespace, colours, shading, the factories several destinations share).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formats/ImportFieldHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/DocxThemeFonts.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxImportInputPosition;
class TdxOpenXmlAbstractNumberingInfoCollection;
class TdxOpenXmlNumberingListInfoCollection;
class TdxOpenXmlStyleInfoCollection;
class TdxImportPieceTableInfo;
class TdxPieceTable;
class TdxSection;
class TdxXmlBasedDocumentImporterOptions;
class TdxXmlReaderSettings;
struct TdxWordProcessingMLValue;
enum class TdxShadingPattern : uint8_t;

// A paragraph whose mark is a tracked deletion, read to its end. Accepting
// the deletion joins its text to the paragraph that follows, and whether
// one follows at once shows only with the next node; until then the mark
// waits.
class TdxHeldParagraphMark {
public:
  virtual ~TdxHeldParagraphMark() = default;
  // Nothing joins (a table, the end of a cell or of the story follows): the
  // mark goes in after all, as if it were not deleted.
  virtual void Insert() = 0;
  // The next paragraph opens: the text stays in the open paragraph, which
  // takes that paragraph's properties when its mark goes in.
  virtual void Join() = 0;
};

class TdxDestinationBasedImporter : public TdxDocumentModelImporter {
public:
  TdxDestinationBasedImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxDestinationBasedImporter() override;

  TdxDestinationStack& DestinationStack() { return FDestinationStack; }
  virtual bool ShouldIgnoreParseErrors() const { return false; }
  // Raises the reader's message for an invalid file.
  [[noreturn]] void ThrowInvalidFile() override = 0;

  void PushDestination(TdxDestination* ADestination) { FDestinationStack.Push(ADestination); }
  TdxDestination* PopDestination() { return FDestinationStack.Pop(); }
  // The top entry's effective destination, or null.
  TdxDestination* PeekDestination() const;

private:
  TdxDestinationStack FDestinationStack;
};

class TdxDestinationAndXmlBasedImporter : public TdxDestinationBasedImporter {
public:
  using TdxDestinationBasedImporter::TdxDestinationBasedImporter;

  virtual bool ShouldClearDocumentOnError() const { return true; }
  virtual std::unique_ptr<TdxXmlReaderSettings> CreateXmlReaderSettings();
  // A reader over AStream (not owned); AMaxCharacters caps what it reads
  // (0: no cap).
  std::unique_ptr<TdxXmlReader> CreateXmlReader(Stream* AStream, int64_t AMaxCharacters);
  // False, never an exception, when there is no such element.
  virtual bool ReadToRootElement(TdxXmlReader& AReader, StringView AName);
  bool ReadToRootElementInNamespace(TdxXmlReader& AReader, StringView AName, StringView ANamespace);

  // Reads the part APartName (AReader stands at its root) into
  // AInitialDestination, which the stack then owns; the stack is as deep
  // afterwards as before. A part that is not well-formed fails the load
  // through ThrowBrokenPart: what came before the fault is never kept as if
  // it were the whole part.
  void ImportContent(TdxXmlReader& AReader, TdxDestination* AInitialDestination,
                     const String& APartName);
  void ImportWithProgress(TdxXmlReader& AReader, Stream* ABaseStream, const String& APartName);
  // The reader's message for a part that broke off with AReason.
  [[noreturn]] virtual void ThrowBrokenPart(const String& APartName, const String& AReason) = 0;
  // The innermost part ImportContent is reading, with the reader that stands
  // in it; null between parts. A value that cannot be read names it.
  struct TPartBeingRead {
    const String& Name;
    TdxXmlReader& Reader;
  };
  const TPartBeingRead* PartBeingRead() const {
    return FPartsBeingRead.empty() ? nullptr : &FPartsBeingRead.back();
  }

  // "1", "on", "true" and "0", "off", "false"; anything else raises.
  virtual bool ConvertToBool(StringView AValue) = 0;
  virtual String ReadAttribute(TdxXmlReader& AReader, StringView AAttributeName) = 0;
  virtual String ReadAttribute(TdxXmlReader& AReader, StringView AAttributeName,
                               StringView ANs) = 0;

  // ---- Attribute value readers; an empty attribute counts as missing ----
  static constexpr int32_t NotGiven = MinInt;
  bool GetWpSTOnOffValue(TdxXmlReader& AReader, StringView AAttributeName,
                         bool ADefaultValue = true);
  bool GetOnOffValue(TdxXmlReader& AReader, StringView AAttributeName, bool ADefaultValue = true);
  bool GetOnOffValue(const String& AValue, bool ADefaultValue);
  std::optional<bool> GetWpSTOnOffNullValue(TdxXmlReader& AReader, StringView AAttributeName);
  int32_t GetWpSTIntegerValue(TdxXmlReader& AReader, StringView AAttributeName,
                              int32_t ADefaultValue = NotGiven);
  int32_t GetIntegerValue(TdxXmlReader& AReader, StringView AAttributeName,
                          int32_t ADefaultValue = NotGiven);
  // 12.7 reads 12, 2147483648 the low 32 bits; a text that is no number
  // raises unless parse errors are ignored, and then gives ADefaultValue.
  // A universal measure ("72pt", "2.54cm") reads as twips.
  int32_t GetIntegerValue(const String& AValue, int32_t ADefaultValue);
  // A coordinate in EMU: a number as GetIntegerValue reads it, a universal
  // measure ("2in", "1.5cm") converted to EMU.
  int32_t GetEmuValue(const String& AValue, int32_t ADefaultValue);
  int32_t GetEmuValue(TdxXmlReader& AReader, StringView AAttributeName,
                      int32_t ADefaultValue = NotGiven);
  // A size in half points (w:sz), a universal measure converted to them.
  int32_t GetWpSTHalfPointsValue(TdxXmlReader& AReader, StringView AAttributeName,
                                 int32_t ADefaultValue);
  // An integer given in points ("12pt"); a missing attribute reads as the
  // lowest integer. Kept with the other attribute readers for the parts
  // that give sizes so.
  int32_t GetIntegerValueInPoints(TdxXmlReader& AReader, StringView AAttributeName,
                                  int32_t ADefaultValue);
  // Always with "." as the decimal point; a failure gives -2147483648.0.
  float GetFloatValue(const String& AValue, float ADefaultValue);
  float GetFloatValueInPoints(TdxXmlReader& AReader, StringView AAttributeName,
                              float ADefaultValue);
  // A text that is no number raises, whatever the options say.
  float GetWpSTFloatValue(TdxXmlReader& AReader, StringView AAttributeName, float ADefaultValue);
  double GetWpDoubleValue(TdxXmlReader& AReader, StringView AAttributeName, double ADefaultValue);
  int64_t GetLongValue(const String& AValue, int64_t ADefaultValue);
  // A percentage as the Strict form writes it ("50%", "12.5%") in
  // AUnitsPerPercent (50 for a table width's fiftieths, 1000 for a
  // DrawingML percentage), rounded; nullopt when AValue is none.
  static std::optional<int32_t> GetPercentageValue(const String& AValue, int32_t AUnitsPerPercent);

protected:
  virtual void PrepareImport() {}
  virtual void BeginSetMainDocumentContent() = 0;
  virtual void EndSetMainDocumentContent() = 0;
  virtual void ClearDocumentContent() = 0;
  virtual void ImportDocumentContent(TdxXmlReader& AReader);
  virtual void FinishImport() {}
  virtual TdxDestination* CreateMainDocumentDestination() = 0;
  // Between two nodes: no model edit is under way.
  virtual void BetweenNodes() {}
  // Before each node of a part (ANode) and, with null, at its clean end:
  // what a destination left waiting for the next node is settled.
  virtual void BeforeNode(const TdxXmlReader* ANode) { (void)ANode; }
  // The part broke off: what waits is dropped unsettled.
  virtual void DropPending() {}
  // An element that is left out on a fault (a drawing) was left out of
  // APartName for AReason; the rest of the part is read.
  virtual void ReportLeftOut(const String& APartName, const String& AReason) {
    (void)APartName;
    (void)AReason;
  }

private:
  // Until the part ends or the destinations above ADepth are closed; the
  // message of the fault that broke the part off, or empty.
  String ProcessNodes(TdxXmlReader& AReader, int32_t ADepth);
  // After AFault inside an element that is left out on a fault, above
  // ADepth of the stack: its destinations go and the reader stands at its
  // end. False when no such element is open.
  bool LeaveOut(TdxXmlReader& AReader, int32_t ADepth, const Exception& AFault);
  // A number, or a universal measure in units of which AUnitsPerInch make
  // an inch.
  int32_t GetMeasureValue(const String& AValue, int32_t ADefaultValue, int32_t AUnitsPerInch);

  Stream* FBaseStream = nullptr;
  String FMainPartName;
  std::vector<TPartBeingRead> FPartsBeingRead;
};

class TdxRichEditDestinationAndXmlBasedImporter : public TdxDestinationAndXmlBasedImporter {
public:
  TdxRichEditDestinationAndXmlBasedImporter(TdxDocumentModel* ADocumentModel,
                                            IdxImporterOptions* AOptions);
  ~TdxRichEditDestinationAndXmlBasedImporter() override;

  TdxDocumentModel* DocumentModel() const;
  // Null when the importer was given none.
  TdxXmlBasedDocumentImporterOptions* InnerOptions() const;
  bool ShouldIgnoreParseErrors() const override;

  TdxSection* CurrentSection() const { return FCurrentSection; }
  void SetCurrentSection(TdxSection* AValue) { FCurrentSection = AValue; }
  TdxImportPieceTableInfo& PieceTableInfo() const { return *FPieceTableInfos.back(); }
  TdxPieceTable* PieceTable() const;
  TdxImportInputPosition& Position() const;
  // The file's bookmark and permission ids in the order they were first
  // met, so that of two bookmarks with one name the first wins.
  std::vector<String>& BookmarkOrder() { return FBookmarkOrders.back(); }
  std::vector<String>& RangePermissionOrder() { return FRangePermissionOrders.back(); }

  virtual const String& WordProcessingNamespaceConst() const = 0;
  void PushCurrentPieceTable(TdxPieceTable* APieceTable);
  TdxPieceTable* PopCurrentPieceTable();
  virtual String GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) = 0;
  virtual int32_t LookupCharacterStyleIndex(const String& AStyleId) = 0;
  // Default formatting with nothing used, character style 0.
  void ResetPositionCharacterProperties();
  // The end of a story other than the main text (a header, a note): its
  // last paragraph, bookmarks, range permissions and tables are settled.
  void FinishCurrentPieceTable();
  // Fields whose end never came end at the end of their story; those that
  // had begun their result are cut fields.
  void CloseOpenFields();
  // AMark waits for the next node of the part.
  void HoldParagraphMark(std::unique_ptr<TdxHeldParagraphMark> AMark);

protected:
  void PrepareImport() override;
  void BeginSetMainDocumentContent() override;
  void EndSetMainDocumentContent() override;
  void ClearDocumentContent() override;
  void FinishImport() override;
  void BetweenNodes() override;
  void BeforeNode(const TdxXmlReader* ANode) override;
  void DropPending() override;
  void InsertBookmarks();
  void InsertRangePermissions();

private:
  TdxSection* FCurrentSection = nullptr;
  std::vector<std::unique_ptr<TdxImportPieceTableInfo>> FPieceTableInfos;
  std::vector<std::vector<String>> FBookmarkOrders;
  std::vector<std::vector<String>> FRangePermissionOrders;
  int32_t FNodesSinceRelease = 0;
  std::unique_ptr<TdxHeldParagraphMark> FHeldParagraphMark;
  TdxCutFields FCutFields;
};

class TdxWordProcessingMLBaseImporter : public TdxRichEditDestinationAndXmlBasedImporter {
public:
  TdxWordProcessingMLBaseImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxWordProcessingMLBaseImporter() override;

  bool InsideTable() const { return FTableDepth > 0; }
  int32_t TableDepth() const { return FTableDepth; }
  void BeginTable() { ++FTableDepth; }
  void EndTable() { --FTableDepth; }

  bool ReadToRootElement(TdxXmlReader& AReader, StringView AName) override;
  using TdxDestinationAndXmlBasedImporter::ReadAttribute;
  String ReadAttribute(TdxXmlReader& AReader, StringView AAttributeName) override;
  String ReadAttribute(TdxXmlReader& AReader, StringView AAttributeName, StringView ANs) override;

  // "auto" and unreadable texts give ADefaultValue.
  TdxAlphaColor ConvertToColor(const String& AValue, TdxAlphaColor ADefaultValue);
  TdxAlphaColor GetWpSTColorValue(TdxXmlReader& AReader, StringView AAttributeName,
                                  TdxAlphaColor ADefaultValue = 0);
  std::optional<TdxAlphaColor> GetWpSTColorOrNullValue(TdxXmlReader& AReader,
                                                       StringView AAttributeName);
  TdxShadingPattern GetShadingPatternDef(TdxXmlReader& AReader, StringView AAttributeName,
                                         TdxShadingPattern ADefault);

  // ---- The records of the styles and numbering parts ----
  TdxOpenXmlStyleInfoCollection& ParagraphStyleInfos() const { return *FParagraphStyleInfos; }
  TdxOpenXmlStyleInfoCollection& CharacterStyleInfos() const { return *FCharacterStyleInfos; }
  TdxOpenXmlStyleInfoCollection& TableStyleInfos() const { return *FTableStyleInfos; }
  TdxOpenXmlStyleInfoCollection& TableCellStyleInfos() const { return *FTableCellStyleInfos; }
  TdxOpenXmlStyleInfoCollection& NumberingStyleInfos() const { return *FNumberingStyleInfos; }
  TdxOpenXmlAbstractNumberingInfoCollection& AbstractListInfos() const {
    return *FAbstractListInfos;
  }
  TdxOpenXmlNumberingListInfoCollection& ListInfos() const { return *FListInfos; }
  // The theme's font scheme, read before the styles.
  TdxOpenXmlThemeFonts& ThemeFonts() { return FThemeFonts; }
  // The first style marked default of each kind takes over the model's
  // default style; these say whether it was met.
  bool FDefaultCharacterStyleProcessed = false;
  bool FDefaultParagraphStyleProcessed = false;
  bool FDefaultTableStyleProcessed = false;
  bool FDefaultTableCellStyleProcessed = false;

  int32_t LookupCharacterStyleIndex(const String& AStyleId) override;
  int32_t LookupParagraphStyleIndex(const String& AStyleId);
  int32_t LookupTableStyleIndex(const String& AStyleId);
  int32_t LookupTableCellStyleIndex(const String& AStyleId);
  // The model list of a w:num id, or -1 when it names none with a list.
  int32_t LookupNumberingListIndex(int32_t ANumberingId) const;

  // After the styles part: parents, links and next styles.
  void LinkParentStyles();
  void LinkStyles();
  // After the numbering part: a model list for every w:num whose abstract
  // list exists.
  void CreateNumberingLists();
  // At the end of the auxiliary parts.
  void LinkParagraphStylesWithNumberingLists();
  void LinkNumberingListStyles();

  virtual TdxDestination* CreateBookmarkStartElementDestination(TdxXmlReader& AReader);
  virtual TdxDestination* CreateBookmarkEndElementDestination(TdxXmlReader& AReader);
  virtual TdxDestination* CreateRunDestination(TdxXmlReader& AReader);
  virtual TdxDestination* CreateParagraphDestination(TdxXmlReader& AReader);

private:
  int32_t FTableDepth = 0;
  std::unique_ptr<TdxOpenXmlStyleInfoCollection> FParagraphStyleInfos;
  std::unique_ptr<TdxOpenXmlStyleInfoCollection> FCharacterStyleInfos;
  std::unique_ptr<TdxOpenXmlStyleInfoCollection> FTableStyleInfos;
  std::unique_ptr<TdxOpenXmlStyleInfoCollection> FTableCellStyleInfos;
  std::unique_ptr<TdxOpenXmlStyleInfoCollection> FNumberingStyleInfos;
  std::unique_ptr<TdxOpenXmlAbstractNumberingInfoCollection> FAbstractListInfos;
  std::unique_ptr<TdxOpenXmlNumberingListInfoCollection> FListInfos;
  TdxOpenXmlThemeFonts FThemeFonts;
};

} // namespace zendrel
