// The document model a fuzz target reads its inputs into, made once per
// process: under the sanitizers building a document and freeing it took
// more of a small input's time than the reader. The model is cleared when
// the input ends, however it ends, so that every input starts on the empty
// document a new model holds and leaves no more memory behind than it found
// (libFuzzer runs an input that does again and scans the heap for leaks).
// One is in use at a time: they all stand for the same model.
#pragma once

#include <memory>
#include <utility>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "platform/Construct.h"

namespace zendrel::fuzz {

inline TdxDocumentModel& ReusedModel() {
  static const std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  return *model;
}

// The reused model for one input, cleared when the input ends.
class TReusedDocument {
public:
  TReusedDocument() : FModel(ReusedModel()) {}
  ~TReusedDocument() {
    FModel.ClearDocument();
    FModel.History()->Clear();
  }
  TReusedDocument(const TReusedDocument&) = delete;
  TReusedDocument& operator=(const TReusedDocument&) = delete;

  TdxDocumentModel* operator->() const { return &FModel; }
  TdxDocumentModel& operator*() const { return FModel; }
  TdxDocumentModel* get() const { return &FModel; }

private:
  TdxDocumentModel& FModel;
};

// A state the target makes before its first input and puts back after each
// input, however it ends (a control's or a server's document): each input
// then starts on that state and ends with the memory it started with.
template <class TReset>
class TResetAfterInput {
public:
  explicit TResetAfterInput(TReset AReset) : FReset(std::move(AReset)) {
    static const bool first = (FReset(), true);
    (void)first;
  }
  ~TResetAfterInput() { FReset(); }
  TResetAfterInput(const TResetAfterInput&) = delete;
  TResetAfterInput& operator=(const TResetAfterInput&) = delete;

private:
  TReset FReset;
};

} // namespace zendrel::fuzz
