// How a file's content replaces an open document: the import side of the
// formats whose readers fill a model, and the memory budget
// every load is checked against before the document is touched.
#pragma once

#include <cstdint>

#include "formats/FileFormats.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;

// What reading a format other than plain text costs per byte of its file:
// the file, the model read from it and, while the content is moved over, the
// document.
constexpr int64_t ReadModelBytesPerFileByte = 16;

// A file whose document would need more memory than the platform allows is
// refused before the document is touched, with the file and the limit
// named.
void CheckFileFitsMemory(Stream& AStream, int64_t ANeeded);

// The import side of a format whose reader fills a model. A load
// reads into the document itself when it is as new (nothing in it, nothing
// to undo, never saved), so that opening a file into a new window costs the
// reading and no more; any other document stays as it is until the reader
// has succeeded: the content is read into a trial model first, which the
// document then takes over. Content a reader rejects raises the model's
// invalid-format event once, leaves the document as it was and answers
// false.
class TdxModelContentImporter : public TdxFormatImporter {
public:
  bool LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxImporterOptions* AOptions) final;

protected:
  // How the reader's failures end a load.
  struct TdxLoadRules {
    // The document reads, and takes the content over, in one batch.
    bool BatchAroundImport = false;
    // A password that does not open the file reaches the caller.
    bool EncryptionErrorPassesOn = false;
    // A prompt the user declined is no news for the model's listeners.
    bool AbortIsQuiet = false;
  };
  virtual TdxLoadRules LoadRules() const { return {}; }
  // Whether the options are the format's own: others raise "Invalid class
  // typecast".
  virtual bool AcceptsOptions(IdxImporterOptions* AOptions) const = 0;

private:
  // The trial model takes over what the reader put in it; false, with the
  // document emptied, when that fails.
  bool TakeOverTrial(TdxDocumentModel& AModel, TdxDocumentModel& ATrial, TdxLoadRules ARules);
};

// The same with the options of the format's own class TOptions.
template <class TOptions>
class TdxModelContentImporterOf : public TdxModelContentImporter {
protected:
  bool AcceptsOptions(IdxImporterOptions* AOptions) const override {
    return dynamic_cast<TOptions*>(AOptions) != nullptr;
  }
};

} // namespace zendrel
