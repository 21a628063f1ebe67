// The runs a field leaves in the text: a code start mark, a code end mark and
// a result end mark around the code and the result ({ code } result), each
// one character long, and the run that holds the character of a symbol
// field's result.
#pragma once

#include "engine/model/TextRun.h"

namespace zendrel {

// The texts a field mark answers in place of its buffer character.
struct TdxFieldMarkTexts {
  StringView PlainText;
  StringView TextWithMarks;
  StringView FieldCodeText;
};

// What the three field marks share: one position whatever was asked, never
// joined, no text of their own for readers, fixed texts otherwise.
template <class TBase>
class TdxFieldMarkRunT : public TBase {
public:
  using TBase::TBase;

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  bool IsFieldMarkRun() const override { return true; }
  String GetTextFast(const TdxChunkedStringBuilder&) const override { return String(); }
  String GetPlainText(const TdxChunkedStringBuilder&) const override {
    return String(MarkTexts().PlainText);
  }
  String GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const override {
    return String(MarkTexts().PlainText);
  }
  String GetTextWithMarks(const TdxChunkedStringBuilder&) const override {
    return String(MarkTexts().TextWithMarks);
  }
  String GetFieldCodeText(const TdxChunkedStringBuilder&) const override {
    return String(MarkTexts().FieldCodeText);
  }

protected:
  virtual const TdxFieldMarkTexts& MarkTexts() const = 0;
};

// Closes a field's result.
class TdxFieldResultEndRun : public TdxFieldMarkRunT<TdxTextRun> {
public:
  using TdxFieldMarkRunT::TdxFieldMarkRunT;

  // A result end mark is never measured: the internal error.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
  // A result end mark is copied as such, with its character formatting and
  // style as far as the target model allows them.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void CopyFormattingTo(TdxTextRunBase* ATarget,
                        TdxCustomDocumentModelCopyManager* ACopyManager) override;

protected:
  // No plain text; a space with marks and to the field-code reader.
  const TdxFieldMarkTexts& MarkTexts() const override;
};

// The one character of a symbol field's result.
class TdxFieldSymbolRun : public TdxTextRun {
public:
  using TdxTextRun::TdxTextRun;

  bool IsFieldSymbolRun() const override { return true; }
  // The symbol is inserted as a symbol result and keeps its properties.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void CopyFormattingTo(TdxTextRunBase* ATarget,
                        TdxCustomDocumentModelCopyManager* ACopyManager) override;
};

// Opens or closes a field's code.
class TdxFieldCodeRunBase : public TdxFieldMarkRunT<TdxSpecialTextRun> {
public:
  using TdxFieldMarkRunT::TdxFieldMarkRunT;

  // Inserts a mark of this kind into APieceTable at the position.
  virtual void InsertIntoPieceTable(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                    int32_t ALogPosition) = 0;
  // The mark is copied as a mark of its kind (not forced visible) with its
  // character properties and style.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void CopyFormattingTo(TdxTextRunBase* ATarget,
                        TdxCustomDocumentModelCopyManager* ACopyManager) override;
};

// "{" in the buffer and to the field-code reader, U+0013 as plain text.
class TdxFieldCodeStartRun : public TdxFieldCodeRunBase {
public:
  using TdxFieldCodeRunBase::TdxFieldCodeRunBase;

  void InsertIntoPieceTable(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                            int32_t ALogPosition) override;

protected:
  const TdxFieldMarkTexts& MarkTexts() const override;
};

// "}" in the buffer and to the field-code reader, U+0015 as plain text.
class TdxFieldCodeEndRun : public TdxFieldCodeRunBase {
public:
  using TdxFieldCodeRunBase::TdxFieldCodeRunBase;

  void InsertIntoPieceTable(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                            int32_t ALogPosition) override;

protected:
  const TdxFieldMarkTexts& MarkTexts() const override;
};

} // namespace zendrel
