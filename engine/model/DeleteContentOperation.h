// Deleting a range of a piece table: the operation decides what goes and in
// which order (bookmarks and permissions the range covers, fields cut at its
// ends, then paragraphs, sections and tables through the section and
// paragraph operations). The full piece table supplies it; the delete command
// sets its flags and runs it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class TdxBookmarkBase;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxDocumentModelPosition;
class TdxField;
class TdxPieceTable;
class TdxRunInfo;
class TdxSelectionBasedOperation;

class TdxCustomDeleteContentOperation {
public:
  explicit TdxCustomDeleteContentOperation(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable) {}
  TdxCustomDeleteContentOperation(const TdxCustomDeleteContentOperation&) = delete;
  TdxCustomDeleteContentOperation& operator=(const TdxCustomDeleteContentOperation&) = delete;
  virtual ~TdxCustomDeleteContentOperation() = default;

  // Whether a section break was deleted.
  virtual bool Execute(int32_t AStartLogPosition, int32_t ALength,
                       bool ADocumentLastParagraphSelected) = 0;

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxCustomDocumentModel* DocumentModel() const;
  bool AllowPartiallyDeletingField() const { return FAllowPartiallyDeletingField; }
  void SetAllowPartiallyDeletingField(bool AValue) { FAllowPartiallyDeletingField = AValue; }
  bool BackspacePressed() const { return FBackspacePressed; }
  void SetBackspacePressed(bool AValue) { FBackspacePressed = AValue; }
  bool ForceRemoveInnerFields() const { return FForceRemoveInnerFields; }
  void SetForceRemoveInnerFields(bool AValue) { FForceRemoveInnerFields = AValue; }
  bool LeaveFieldIfResultIsRemoved() const { return FLeaveFieldIfResultIsRemoved; }
  void SetLeaveFieldIfResultIsRemoved(bool AValue) { FLeaveFieldIfResultIsRemoved = AValue; }

private:
  bool FAllowPartiallyDeletingField = false;
  bool FBackspacePressed = false;
  bool FForceRemoveInnerFields = false;
  bool FLeaveFieldIfResultIsRemoved = false;
  TdxCustomPieceTable* FPieceTable;
};

// Runs the deletion of a full piece table (its tables, bookmarks and
// fields take part); each unit of work goes to a section operation.
class TdxDeleteContentOperationBase : public TdxCustomDeleteContentOperation {
public:
  explicit TdxDeleteContentOperationBase(TdxPieceTable* APieceTable);

  // A range reaching past the final paragraph mark is cut there. True when
  // a section mark went through this object's own DeleteCore calls.
  bool Execute(int32_t AStartLogPosition, int32_t ALength,
               bool ADocumentLastParagraphSelected) override;

  TdxPieceTable* FullPieceTable() const;
  virtual void DeleteContent(TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected) = 0;

protected:
  virtual void AfterDeleteContent(TdxRunInfo&) {}
  virtual void BeforeDeleteContent(TdxRunInfo&) {}
  virtual std::unique_ptr<TdxSelectionBasedOperation> CreateDeleteSectionOperation() = 0;
  void DeleteRange(const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
                   bool ADocumentLastParagraphSelected);
  void DeleteCore(int32_t AStartLogPosition, int32_t ALength, bool ADocumentLastParagraphSelected);

private:
  bool FDeletingResult = false;
};

class TdxSimpleDeleteContentOperation : public TdxDeleteContentOperationBase {
public:
  using TdxDeleteContentOperationBase::TdxDeleteContentOperationBase;
};

// Deletes a range that a field crosses: the fields wholly inside go, and,
// unless fields may be cut, only the visible text outside every field mark
// and hidden part.
class TdxDeleteContentWithFieldsOperation : public TdxDeleteContentOperationBase {
public:
  using TdxDeleteContentOperationBase::TdxDeleteContentOperationBase;

  void DeleteContent(TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected) override;
  void RemoveFieldsInRange(const TdxRunInfo& ARunInfo);
  // From the last field to the first.
  std::vector<TdxField*> GetFieldsToRemove(const TdxRunInfo& ARunInfo) const;
  static bool IsFieldInRange(const TdxRunInfo& ARunInfo, const TdxField* AField);
  static bool IsParentFieldInRange(const TdxField* AField, const TdxRunInfo& ARunInfo);
  // Inside the parent's code while it shows its result, or inside its
  // result while it shows its code.
  static bool IsFieldInHiddenPartOfParent(const TdxField* AField);
  void DeleteContentKeepingFieldMarks(const TdxDocumentModelPosition& AStart,
                                      const TdxDocumentModelPosition& AEnd,
                                      bool ADocumentLastParagraphSelected);
  // A field mark, a run of a field hidden by its parent, or a run of the
  // field's own hidden part.
  bool IsRunProtectedByField(int32_t ARunIndex) const;

protected:
  std::unique_ptr<TdxSelectionBasedOperation> CreateDeleteSectionOperation() override;
};

// The operation of the full piece table.
class TdxDeleteContentOperation : public TdxSimpleDeleteContentOperation {
public:
  using TdxSimpleDeleteContentOperation::TdxSimpleDeleteContentOperation;

  // The range is deleted as it is, fields or not.
  bool SuppressFieldDelete() const { return FSuppressFieldDelete; }
  void SetSuppressFieldDelete(bool AValue) { FSuppressFieldDelete = AValue; }

  void DeleteContent(TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected) override;
  // The bookmarks and range permissions the range covers are deleted first.
  void DeleteCoveredIntervals(const TdxRunInfo& ARunInfo);
  // AStart is the range's first position, AEnd one past its last.
  static bool ShouldDeleteBookmark(int32_t AStart, int32_t AEnd, const TdxBookmarkBase* ABookmark);
  static bool ShouldDeleteRangePermission(int32_t AStart, int32_t AEnd,
                                          const TdxBookmarkBase* ARangePermission);
  // True when the fields at the range's ends took the deletion over; the
  // range may come back widened to a whole field.
  bool ProcessFieldsAtRangeEnds(TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected);

protected:
  void BeforeDeleteContent(TdxRunInfo& ARunInfo) override;
  std::unique_ptr<TdxSelectionBasedOperation> CreateDeleteSectionOperation() override;

private:
  bool FSuppressFieldDelete = false;
};

// What the deletion of the table rows a range covers needs to know.
class TdxDeleteTablesOptions {
public:
  TdxDeleteTablesOptions(bool ADocumentLastParagraphSelected, bool AIsDeletedSomeSections,
                         bool ABackspacePressed)
      : FDocumentLastParagraphSelected(ADocumentLastParagraphSelected),
        FIsDeletedSomeSections(AIsDeletedSomeSections), FBackspacePressed(ABackspacePressed) {}

  bool DocumentLastParagraphSelected() const { return FDocumentLastParagraphSelected; }
  bool IsDeletedSomeSections() const { return FIsDeletedSomeSections; }
  bool BackspacePressed() const { return FBackspacePressed; }

private:
  bool FDocumentLastParagraphSelected;
  bool FIsDeletedSomeSections;
  bool FBackspacePressed;
};

} // namespace zendrel
