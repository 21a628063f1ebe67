// What the sub-document's insert and append operations put into a piece
// table: plain text, single-line text, RTF text, a document read from a
// stream, or a copy of a range. Each is made, used once and freed by the
// operation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/DocumentApi.h"

namespace zendrel {

class TdxDocumentModel;
class TdxPieceTable;

class TdxDocumentContentInserter {
public:
  explicit TdxDocumentContentInserter(bool AResetMerging = false) : FResetMerging(AResetMerging) {}
  TdxDocumentContentInserter(const TdxDocumentContentInserter&) = delete;
  TdxDocumentContentInserter& operator=(const TdxDocumentContentInserter&) = delete;
  virtual ~TdxDocumentContentInserter() = default;

  // Appending puts the content behind an auxiliary mark at the document's
  // end, which goes again afterwards.
  bool Append() const { return FAppend; }
  void SetAppend(bool AValue) { FAppend = AValue; }

  // False when there was nothing to insert. One model update around it all.
  bool InsertContent(TdxPieceTable* APieceTable, int32_t ALogPosition);

protected:
  virtual bool CanInsertContent() = 0;
  virtual bool InsertContentCore(TdxPieceTable* APieceTable, int32_t ALogPosition) = 0;
  // The final mark takes the formatting of the end of the appended content.
  void CopyFormatting(TdxPieceTable* APieceTable);

private:
  bool FAppend = false;
  bool FResetMerging;
};

// Line ends (CR, LF, CR LF) become paragraph marks.
class TdxDocumentTextContentInserter : public TdxDocumentContentInserter {
public:
  explicit TdxDocumentTextContentInserter(String AText, bool AResetMerging = false)
      : TdxDocumentContentInserter(AResetMerging), FText(std::move(AText)) {}

protected:
  bool CanInsertContent() override { return !FText.empty(); }
  bool InsertContentCore(TdxPieceTable* APieceTable, int32_t ALogPosition) override;

private:
  String FText;
};

class TdxDocumentSingleLineTextContentInserter : public TdxDocumentContentInserter {
public:
  explicit TdxDocumentSingleLineTextContentInserter(String AText) : FText(std::move(AText)) {}

protected:
  bool CanInsertContent() override { return !FText.empty(); }
  bool InsertContentCore(TdxPieceTable* APieceTable, int32_t ALogPosition) override;

private:
  String FText;
};

class TdxDocumentRtfTextContentInserter : public TdxDocumentContentInserter {
public:
  TdxDocumentRtfTextContentInserter(String AText, TdxRichEditInsertOptions AInsertOptions)
      : FText(std::move(AText)), FInsertOptions(AInsertOptions) {}

protected:
  bool CanInsertContent() override { return !FText.empty(); }
  bool InsertContentCore(TdxPieceTable* APieceTable, int32_t ALogPosition) override;

private:
  String FText;
  TdxRichEditInsertOptions FInsertOptions;
};

// Content turned into a model of its own first, then copied in.
class TdxDocumentModelContentInserter : public TdxDocumentContentInserter {
public:
  explicit TdxDocumentModelContentInserter(TdxRichEditInsertOptions AInsertOptions)
      : FInsertOptions(AInsertOptions) {}

protected:
  bool CanInsertContent() override { return true; }
  bool InsertContentCore(TdxPieceTable* APieceTable, int32_t ALogPosition) override;
  virtual bool GetCopyLastParagraph() = 0;
  // Nil when there is nothing to copy.
  virtual std::unique_ptr<TdxDocumentModel> CreateSourceModel(TdxDocumentModel* ATargetModel) = 0;
  TdxRichEditInsertOptions InsertOptions() const { return FInsertOptions; }

private:
  TdxRichEditInsertOptions FInsertOptions;
};

// A stream in a format; Undefined is decided by the content.
class TdxDocumentStreamContentInserter : public TdxDocumentModelContentInserter {
public:
  TdxDocumentStreamContentInserter(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                   String ASourceUri, TdxRichEditInsertOptions AInsertOptions)
      : TdxDocumentModelContentInserter(AInsertOptions), FStream(AStream), FFormat(AFormat),
        FSourceUri(std::move(ASourceUri)) {}

protected:
  bool GetCopyLastParagraph() override { return true; }
  std::unique_ptr<TdxDocumentModel> CreateSourceModel(TdxDocumentModel* ATargetModel) override;

private:
  Stream& FStream;
  TdxRichEditDocumentFormat FFormat;
  String FSourceUri;
};

// A range of this or another document.
class TdxDocumentRangeContentInserter : public TdxDocumentModelContentInserter {
public:
  TdxDocumentRangeContentInserter(IntfPtr<IdxRichEditDocumentRange> ASourceRange,
                                  TdxRichEditInsertOptions AInsertOptions)
      : TdxDocumentModelContentInserter(AInsertOptions), FSourceRange(std::move(ASourceRange)) {}

protected:
  bool GetCopyLastParagraph() override { return false; }
  std::unique_ptr<TdxDocumentModel> CreateSourceModel(TdxDocumentModel* ATargetModel) override;

private:
  IntfPtr<IdxRichEditDocumentRange> FSourceRange;
};

} // namespace zendrel
