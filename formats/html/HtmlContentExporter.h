// Turns a document's content into web controls under the body's content
// holder: paragraphs and headings, spans of equally formatted runs, lists,
// tables, hyperlinks, bookmarks, pictures, floating objects and notes. The
// walk keeps a stack of open controls; the top receives new children.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "formats/DocumentModelExporter.h"
#include "formats/html/HtmlExportHelper.h"

namespace zendrel {

class IdxOfficeImageRepository;
class IdxScriptContainer;
class TdxBookmark;
class TdxField;
class TdxHtmlDocumentExporterOptions;
class TdxHtmlControl;
class TdxHtmlGenericControl;
class TdxHyperlinkInfo;
class TdxNumberingList;
class TdxTextRunBase;
class TdxWebControlBase;

class TdxHtmlContentExporter : public TdxDocumentModelExporter {
public:
  TdxHtmlContentExporter(TdxDocumentModel* ADocumentModel, IdxScriptContainer* AScriptContainer,
                         IdxOfficeImageRepository* AImageRepository,
                         TdxHtmlDocumentExporterOptions* AOptions);
  ~TdxHtmlContentExporter() override;

  // Fills AParent with the document's content.
  void Export(TdxWebControlBase* AParent);
  // Called with AParent whenever the children it holds are finished (no
  // control the walk keeps open is among them), between paragraphs and
  // tables at the top: the caller may render them and let them go.
  void SetOnFinishedContent(std::function<void(TdxWebControlBase&)> AValue) {
    FOnFinishedContent = std::move(AValue);
  }
  using TdxDocumentModelExporter::Export;
  void Export(Stream&) override {}
  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override { return nullptr; }
  void ExportDocument() override;
  void ExportBookmarkStart(TdxBookmark* ABookmark) override;
  void ExportBookmarkEnd(TdxBookmark* ABookmark) override;
  TdxHtmlExportHelper& ExportHelper() { return FExportHelper; }

protected:
  void ExportFirstPageHeader(TdxSectionHeader*, bool) override {}
  void ExportOddPageHeader(TdxSectionHeader*, bool) override {}
  void ExportEvenPageHeader(TdxSectionHeader*, bool) override {}
  void ExportFirstPageFooter(TdxSectionFooter*, bool) override {}
  void ExportOddPageFooter(TdxSectionFooter*, bool) override {}
  void ExportEvenPageFooter(TdxSectionFooter*, bool) override {}
  int32_t ExportParagraph(TdxParagraph* AParagraph) override;
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override;
  void ExportRun(int32_t ARunIndex) override;
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override;
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override;
  void ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) override;
  void ExportInlinePictureRun(TdxInlinePictureRun* ARun) override;
  void ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) override;
  void ExportFootNoteRun(TdxFootNoteRun* ARun) override;
  void ExportEndNoteRun(TdxEndNoteRun* ARun) override;
  int32_t ExportTable(TdxTableInfo& ATableInfo) override;
  void ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) override;
  void ExportTableCell(TdxTableCell* ACell, TdxTableInfo& ATableInfo) override;
  bool ShouldSkipEmptyParagraphAfterNestedTable() override { return true; }
  // Hidden text is written hidden, so that it comes back; field codes are
  // not written (a hyperlink's is its anchor).
  bool ShouldExportHiddenText() override { return true; }
  bool ShouldExportFieldCodes() override { return false; }
  // Bookmarks, hidden ones too, moved out of hyperlinks.
  std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
  CreateVisitableDocumentIntervalBoundaryIterator() override;
  String ClassName() const override { return u"TdxHtmlContentExporter"; }

private:
  TdxWebControlBase* Top() const { return FControlStack.back(); }
  int32_t ExportParagraphCore(TdxParagraph* AParagraph);
  void ContentFinished();
  TdxWebControlBase* AddAndPush(std::unique_ptr<TdxWebControlBase> AControl);
  TdxWebControlBase* AddChild(std::unique_ptr<TdxWebControlBase> AControl);
  void PopControl();
  // Pops to the depth, undoing the nesting of the lists that leave.
  void PopTo(size_t ADepth);
  int32_t ExportParagraphContent(TdxParagraph* AParagraph,
                                 std::unique_ptr<TdxWebControlBase> AControl);
  void ExportListParagraph(TdxParagraph* AParagraph);
  void EnsureListLevelControls(TdxParagraph* AParagraph, TdxNumberingList* AList,
                               const std::vector<int32_t>& ACounters);
  // A list element for the given level of the paragraph's list.
  void OpenListLevel(TdxParagraph* AParagraph, TdxNumberingList* AList, int32_t ACounter,
                     int32_t ALevel);
  void CloseListLevel();
  void CloseListLevelsDownTo(int32_t ALevel);
  void CloseAllLists();
  bool TopIsList() const;
  TdxHtmlExporterTextProperties CreateTextProperties(TdxTextRunBase* ARun) const;
  void ExportTextCore(const TdxHtmlExporterTextProperties& AProperties, const String& AText);
  // AOutside, when given, is the formatting of the field's end mark, which
  // a span around the anchor carries.
  void StartHyperlink(const TdxHyperlinkInfo* AInfo,
                      const TdxHtmlExporterTextProperties* AProperties,
                      const TdxHtmlExporterTextProperties* AOutside = nullptr);
  void EndHyperlink();
  void ExportNoteReference(const TdxFootNoteExportInfo& AInfo, TdxTextRunBase* ARun,
                           const String& AFormat, const String& APrefix, bool AInMain);
  void ExportNotes(const TdxFootNoteExportInfoList& AInfos);
  // Border, fill, wrap distances, padding, size and float of the object's
  // div, in points.
  void ApplyFloatingObjectStyle(TdxFloatingObjectAnchorRun* ARun, TdxHtmlControl* AControl);

  TdxHtmlDocumentExporterOptions* FOptions;
  TdxHtmlExportHelper FExportHelper;
  // Not owned: the controls belong to their parents' collections.
  std::vector<TdxWebControlBase*> FControlStack;
  std::map<TdxBookmark*, TdxWebControlBase*> FExportedBookmarks;
  // The links a bookmark spans exactly, with its name.
  std::map<TdxField*, String> FNamedLinks;
  bool FIsHyperlinkContentExporting = false;
  const TdxHyperlinkInfo* FCurrentHyperlinkInfo = nullptr;
  TdxWebControlBase* FLastCreatedTextControl = nullptr;
  TdxHtmlExporterTextProperties FLastExportedTextProperties;
  TdxHtmlExporterTextProperties FLastExportedHyperLinkTextProperties;
  int32_t FListControlNestingLevel = 0;
  std::vector<int32_t> FListLeftIndents;
  int32_t FCurrentListLeftIndent = 0;
  int32_t FParentListLeftIndent = 0;
  int32_t FCurrentRunIndex = -1;
  std::function<void(TdxWebControlBase&)> FOnFinishedContent;
};

} // namespace zendrel
