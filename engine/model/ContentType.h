// A content type: one of the separate texts of a document (the main text, a
// header or footer, a note, a comment, a text box). Each holds one piece
// table and passes the change reports of that piece table on to the model.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/model/DocumentModelChangeActions.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxSectionPropertyModifierBase;

enum class TdxDocumentModelChangeType : uint8_t;

class TdxContentTypeBase {
public:
  // A content type of the model: it joins the model's content-type list,
  // which owns it, and gets a piece table of its own from the model's
  // CreatePieceTable. T's constructor takes the model first.
  template <class T, class... A>
  static T* Create(TdxCustomDocumentModel* ADocumentModel, A&&... AArgs) {
    std::unique_ptr<T> contentType(new T(ADocumentModel, std::forward<A>(AArgs)...));
    T* result = contentType.get();
    Register(std::move(contentType));
    return result;
  }

  // Over an existing piece table, which the content type neither owns nor
  // registers with the model.
  explicit TdxContentTypeBase(TdxCustomPieceTable* APieceTable);
  TdxContentTypeBase(const TdxContentTypeBase&) = delete;
  TdxContentTypeBase& operator=(const TdxContentTypeBase&) = delete;
  // Leaves the model's content-type list (without being freed by it) and
  // frees the piece table it owns.
  virtual ~TdxContentTypeBase();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  bool OwnPieceTable() const { return FOwnPieceTable != nullptr; }
  // The piece table's model.
  TdxCustomDocumentModel* DocumentModel() const;

  virtual bool IsMain() const { return true; }
  virtual bool IsHeaderFooter() const { return false; }
  virtual bool IsFooter() const { return false; }
  virtual bool IsHeader() const { return false; }
  virtual bool IsNote() const { return false; }
  virtual bool IsFootNote() const { return false; }
  virtual bool IsEndNote() const { return false; }
  virtual bool IsTextBox() const { return false; }
  virtual bool IsComment() const { return false; }
  virtual bool IsReferenced() const { return true; }

  // The change reports of the piece table, passed on to the model.
  virtual void ApplyChanges(TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                            int32_t AEndRunIndex);
  virtual void ApplyChangesCore(const TdxDocumentModelChangeActions& AActions,
                                int32_t AStartRunIndex, int32_t AEndRunIndex);
  virtual void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                                      TdxSectionPropertyModifierBase* AModifier);
  virtual void FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount) = 0;
  virtual int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex);
  virtual void SetPageCount(int32_t APageCount);

protected:
  // The constructor behind Create.
  explicit TdxContentTypeBase(TdxCustomDocumentModel* ADocumentModel);

private:
  static void Register(std::unique_ptr<TdxContentTypeBase> AContentType);
  // Raises the internal error without a model to report to.
  TdxCustomDocumentModel* ModelOrRaise() const;

  std::unique_ptr<TdxCustomPieceTable> FOwnPieceTable;
  TdxCustomPieceTable* FPieceTable = nullptr;
  // The model whose content-type list holds this content type.
  TdxCustomDocumentModel* FRegisteredModel = nullptr;
};

} // namespace zendrel
