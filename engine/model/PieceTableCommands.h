// One structural edit of a piece table as a single-use object: it runs the
// piece table's insertion core (or the delete operation) inside one batch
// update and one history transaction, and reports what changed before and
// after the edit so that the views know what to lay out again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelChangeType.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxInlineCustomObject;
class TdxCustomDeleteContentOperation;
class TdxCustomDocumentModel;
class TdxField;
class TdxHistoryTransaction;
class TdxInputPosition;
class TdxOfficeImageReference;
class TdxSimpleDocumentModel;
class TdxSimplePieceTable;
class TdxTextRunBase;

// What every command runs in: a batch update of the model and a history
// transaction. When the transaction cannot open, the update is closed again.
std::unique_ptr<TdxHistoryTransaction> BeginCommandUpdate(TdxCustomDocumentModel* AModel);
// Ends the transaction (when open), then the update, also when ending the
// transaction raises.
void EndCommandUpdate(TdxCustomDocumentModel* AModel,
                      std::unique_ptr<TdxHistoryTransaction>& ATransaction);

// The first paragraph an insertion into AParagraphIndex reports as changed:
// the one before when AParagraphIndex is the last paragraph of a section
// other than the first.
int32_t GetApplyChangesParagraphIndex(TdxSimplePieceTable* APieceTable, int32_t AParagraphIndex);

class TdxCustomPieceTableCommand {
public:
  explicit TdxCustomPieceTableCommand(TdxSimplePieceTable* APieceTable);
  TdxCustomPieceTableCommand(const TdxCustomPieceTableCommand&) = delete;
  TdxCustomPieceTableCommand& operator=(const TdxCustomPieceTableCommand&) = delete;
  virtual ~TdxCustomPieceTableCommand();

  TdxSimpleDocumentModel* DocumentModel() const;
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  // Open only while the command runs.
  TdxHistoryTransaction* Transaction() const { return FTransaction.get(); }

  // The batch update and the transaction are closed and the changes
  // reported however the edit ends; a failed edit resets the typing merge.
  void Execute();

protected:
  virtual void BeforeExecute();
  virtual void AfterExecute();
  virtual void ExecuteCore() = 0;
  virtual void PrepareExecution() = 0;
  virtual void PrepareChangeRange() = 0;
  virtual void ReportChanges() = 0;

private:
  void CloseUpdate();

  TdxSimplePieceTable* FPieceTable;
  std::unique_ptr<TdxHistoryTransaction> FTransaction;
};

class TdxPieceTableInsertObjectCommand : public TdxCustomPieceTableCommand {
public:
  using TdxCustomPieceTableCommand::TdxCustomPieceTableCommand;

  // The paragraph that receives the object.
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  TdxDocumentModelChangeType ChangeType() const { return GetChangeType(); }

protected:
  virtual TdxDocumentModelChangeType GetChangeType() const = 0;
  virtual int32_t FindInsertParagraphIndex() = 0;
  void PrepareExecution() override;
  // Reported from the paragraph before when the object goes into the last
  // paragraph of a section other than the first.
  void PrepareChangeRange() override;
  void ReportChanges() override;

private:
  int32_t FParagraphIndex = 0;
  int32_t FApplyChangesParagraphIndex = 0;
};

class TdxPieceTableInsertObjectAtLogPositionCommand : public TdxPieceTableInsertObjectCommand {
public:
  // A log position before 0 or after the final mark raises the
  // invalid-argument error "logPosition".
  TdxPieceTableInsertObjectAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                int32_t ALogPosition, bool AForceVisible);

  bool ForceVisible() const { return FForceVisible; }
  int32_t LogPosition() const { return FLogPosition; }

protected:
  // The paragraph holding the position (the constructor refused any other).
  int32_t FindInsertParagraphIndex() override;

private:
  bool FForceVisible;
  int32_t FLogPosition;
};

class TdxPieceTableInsertTextAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  // An empty text raises the invalid-argument error "text".
  TdxPieceTableInsertTextAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                              int32_t ALogPosition, const String& AText,
                                              bool AForceVisible);

  const String& Text() const { return FText; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  void ExecuteCore() override;

private:
  String FText;
};

// Every line after the first takes the first line's formatting and style.
class TdxPieceTableInsertPlainTextAtLogPositionCommand
    : public TdxPieceTableInsertTextAtLogPositionCommand {
public:
  using TdxPieceTableInsertTextAtLogPositionCommand::TdxPieceTableInsertTextAtLogPositionCommand;

protected:
  void ExecuteCore() override;
  virtual void InsertLines(int32_t APosition, const String& AText);
};

class TdxPieceTableInsertParagraphAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  using TdxPieceTableInsertObjectAtLogPositionCommand::
      TdxPieceTableInsertObjectAtLogPositionCommand;

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertParagraph;
  }
  void ExecuteCore() override;
};

// The paragraph goes to the log position; the new mark takes the input
// position's formatting.
class TdxPieceTableInsertParagraphAtInputPositionCommand
    : public TdxPieceTableInsertParagraphAtLogPositionCommand {
public:
  TdxPieceTableInsertParagraphAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                     int32_t ALogPosition, bool AForceVisible,
                                                     TdxInputPosition* AInputPosition);

protected:
  void ExecuteCore() override;

private:
  TdxInputPosition* FInputPosition;
};

class TdxPieceTableInsertInlinePictureAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  // Keeps its own reference to the picture in the model's image cache. A
  // nil picture raises EArgumentNilException.
  TdxPieceTableInsertInlinePictureAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                       int32_t ALogPosition,
                                                       const TdxOfficeImageReference* AImage,
                                                       int32_t AScaleX, int32_t AScaleY,
                                                       bool AForceVisible);
  ~TdxPieceTableInsertInlinePictureAtLogPositionCommand() override;

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  int32_t ScaleX() const { return FScaleX; }
  int32_t ScaleY() const { return FScaleY; }
  // The new picture run, after Execute.
  TdxTextRunBase* Result() const { return FResult; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertInlinePicture;
  }
  void ExecuteCore() override;

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
  int32_t FScaleX;
  int32_t FScaleY;
  TdxTextRunBase* FResult = nullptr;
};

class TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                            int32_t ALogPosition,
                                                            IdxInlineCustomObject* ACustomObject,
                                                            int32_t AScaleX, int32_t AScaleY,
                                                            bool AForceVisible);
  ~TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand() override;

  IdxInlineCustomObject* CustomObject() const { return FCustomObject.Get(); }
  int32_t ScaleX() const { return FScaleX; }
  int32_t ScaleY() const { return FScaleY; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertInlineCustomObject;
  }
  void ExecuteCore() override;

private:
  IntfPtr<IdxInlineCustomObject> FCustomObject;
  int32_t FScaleX;
  int32_t FScaleY;
};

// The range [LogPosition, LogPosition + Length) becomes the code of a new
// field with an empty result; a range past the document end stops there.
class TdxPieceTableCreateFieldCommand : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  TdxPieceTableCreateFieldCommand(TdxSimplePieceTable* APieceTable, int32_t ALogPosition,
                                  int32_t ALength, bool AForceVisible);

  int32_t Length() const { return FLength; }
  // The new field, after Execute.
  TdxField* InsertedField() const { return FInsertedField; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  void ExecuteCore() override;

private:
  int32_t FLength;
  TdxField* FInsertedField = nullptr;
};

// Code [StartCode, EndCode), result the ResultLength characters after it;
// a mark that would go past the document end lands at the end.
class TdxPieceTableCreateFieldWithResultCommand : public TdxPieceTableInsertObjectCommand {
public:
  TdxPieceTableCreateFieldWithResultCommand(TdxSimplePieceTable* APieceTable, int32_t AStartCode,
                                            int32_t AEndCode, int32_t AResultLength,
                                            bool AForceVisible);

  TdxField* InsertedField() const { return FInsertedField; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  int32_t FindInsertParagraphIndex() override;
  void ExecuteCore() override;
  // Each answers the new mark's run index.
  virtual int32_t InsertCodeStartRun();
  virtual int32_t InsertCodeEndRun(int32_t ALogPosition);
  virtual int32_t InsertResultEndRun(int32_t ALogPosition);

private:
  TdxField* FInsertedField = nullptr;
  int32_t FStartCode;
  int32_t FEndCode;
  int32_t FResultLength;
  bool FForceVisible;
};

class TdxPieceTableInsertObjectAtInputPositionCommand : public TdxPieceTableInsertObjectCommand {
public:
  // A log position of APosition outside its paragraph (or a paragraph index
  // outside the piece table) raises the invalid-argument error
  // "logPosition" ("paragraphIndex").
  TdxPieceTableInsertObjectAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                  TdxInputPosition* APosition, bool AForceVisible);

  TdxInputPosition* Position() const { return FPosition; }
  bool ForceVisible() const { return FForceVisible; }

protected:
  // The position's paragraph, without a search.
  int32_t FindInsertParagraphIndex() override;

private:
  bool FForceVisible;
  TdxInputPosition* FPosition;
};

class TdxPieceTableInsertTextAtInputPositionCommand
    : public TdxPieceTableInsertObjectAtInputPositionCommand {
public:
  // An empty text raises the invalid-argument error "text".
  TdxPieceTableInsertTextAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                TdxInputPosition* AInputPosition,
                                                const String& AText, bool AForceVisible);

  const String& Text() const { return FText; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  void ExecuteCore() override;

private:
  String FText;
};

// Lines and paragraph marks at the input position, never forced visible;
// the position moves along.
class TdxPieceTableInsertPlainTextAtInputPositionCommand
    : public TdxPieceTableInsertObjectAtInputPositionCommand {
public:
  // An empty text raises the invalid-argument error "text".
  TdxPieceTableInsertPlainTextAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                     TdxInputPosition* AInputPosition,
                                                     const String& AText);

  const String& Text() const { return FText; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  void ExecuteCore() override;
  virtual void InsertLines(TdxInputPosition& APosition, const String& AText);

private:
  String FText;
};

// The field object, its code and its marks go; its result stays as text.
class TdxPieceTableDeleteFieldWithoutResultCommand : public TdxCustomPieceTableCommand {
public:
  TdxPieceTableDeleteFieldWithoutResultCommand(TdxSimplePieceTable* APieceTable, TdxField* AField);

  TdxField* Field() const { return FField; }

protected:
  void ExecuteCore() override;
  void PrepareExecution() override {}
  void PrepareChangeRange() override;
  // From the code start mark to the end.
  void ReportChanges() override;

private:
  TdxField* FField;
  int32_t FRunIndex = 0;
};

// Deletes a range through the piece table's delete-content operation.
class TdxPieceTableDeleteTextCommand : public TdxCustomPieceTableCommand {
public:
  // A negative log position raises the invalid-argument error "logPosition".
  TdxPieceTableDeleteTextCommand(TdxSimplePieceTable* APieceTable, int32_t ALogPosition,
                                 int32_t ALength);
  ~TdxPieceTableDeleteTextCommand() override;

  int32_t LogPosition() const { return FLogPosition; }
  int32_t Length() const { return FLength; }
  bool AllowPartiallyDeletingField() const { return FAllowPartiallyDeletingField; }
  void SetAllowPartiallyDeletingField(bool AValue) { FAllowPartiallyDeletingField = AValue; }
  bool BackspacePressed() const { return FBackspacePressed; }
  void SetBackspacePressed(bool AValue) { FBackspacePressed = AValue; }
  bool DocumentLastParagraphSelected() const { return FDocumentLastParagraphSelected; }
  void SetDocumentLastParagraphSelected(bool AValue) { FDocumentLastParagraphSelected = AValue; }
  bool ForceRemoveInnerFields() const { return FForceRemoveInnerFields; }
  void SetForceRemoveInnerFields(bool AValue) { FForceRemoveInnerFields = AValue; }
  bool LeaveFieldIfResultIsRemoved() const { return FLeaveFieldIfResultIsRemoved; }
  void SetLeaveFieldIfResultIsRemoved(bool AValue) { FLeaveFieldIfResultIsRemoved = AValue; }
  // The operation to run instead of one made at execution; callers that
  // change the document before the deletion make it first, so that a piece
  // table that cannot delete refuses before anything changed.
  void SetOperation(std::unique_ptr<TdxCustomDeleteContentOperation> AOperation);

protected:
  void ExecuteCore() override;
  void PrepareExecution() override {}
  void PrepareChangeRange() override;
  // From the first run of the range's paragraph (of its section's first
  // paragraph when a section break went) to the end.
  void ReportChanges() override;

private:
  int32_t FLogPosition;
  int32_t FLength;
  int32_t FParagraphIndex = 0;
  bool FForceRemoveInnerFields = false;
  bool FBackspacePressed = false;
  bool FDocumentLastParagraphSelected = false;
  bool FAllowPartiallyDeletingField = false;
  bool FLeaveFieldIfResultIsRemoved = false;
  bool FSectionBreakDeleted = false;
  std::unique_ptr<TdxCustomDeleteContentOperation> FOperation;
};

} // namespace zendrel
