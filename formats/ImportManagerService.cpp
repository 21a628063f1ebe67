/*
 * Keeps importers in a map keyed by format, rates a stream by asking the importers that can
 * calculate a rating, and runs a model-level reader inside a progress scope. Detection takes the
 * first entry of the sorted rating list, so both share the same fallbacks. The signature helper
 * peeks at a stream and rewinds it, which lets several raters look at the same bytes in turn.
 * Import turns low-level failures into the reader's own invalid-file message, while aborts,
 * password errors and the reader's own argument errors pass through unchanged.
 */
#include "formats/ImportManagerService.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/base/ProgressIndication.h"
#include "engine/model/DocumentModelBase.h"
#include "formats/FileFormats.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"

namespace zendrel {

// ---- TdxDocumentImportManagerService ------------------------------------------

TdxDocumentImportManagerService::TdxDocumentImportManagerService(ConstructKey) {}

void TdxDocumentImportManagerService::AfterConstruction() {
  // Called here and not from the constructor because a virtual call made during construction would
  // not reach a derived class's override.
  RegisterNativeFormats();
}

void TdxDocumentImportManagerService::RegisterNativeFormats() {
  TdxImportFileFormats::RegisterDocumentImportFormats(this);
}

// Returns a borrowed pointer, null for an unregistered format; a caller that keeps it past an
// unregistration needs its own reference.
IdxImporter* TdxDocumentImportManagerService::GetImporter(TdxRichEditDocumentFormat AFormat) {
  auto found = FImporters.find(AFormat);
  return found == FImporters.end() ? nullptr : found->second.Get();
}

std::vector<IntfPtr<IdxImporter>> TdxDocumentImportManagerService::GetImporters() {
  std::vector<IntfPtr<IdxImporter>> result;
  for (const auto& [format, importer] : FImporters)
    result.push_back(importer);
  return result;
}

void TdxDocumentImportManagerService::RegisterImporter(IdxImporter* AImporter) {
  if (!AImporter)
    RaiseInvalidArgumentObject(u"AImporter", nullptr);
  // Holds a reference before the insertion, so an importer nobody else owns is released when the
  // duplicate error is thrown. The importer already registered stays in place.
  IntfPtr<IdxImporter> keep(AImporter);
  if (!FImporters.emplace(AImporter->Format(), keep).second)
    throw EListError(u"Duplicates not allowed");
}

void TdxDocumentImportManagerService::UnregisterAllImporters() {
  FImporters.clear();
}

void TdxDocumentImportManagerService::UnregisterImporter(IdxImporter* AImporter) {
  if (AImporter)
    FImporters.erase(AImporter->Format());
}

TdxRichEditDocumentFormat TdxDocumentImportManagerService::DetectFormat(Stream* AStream) {
  // Excluding Undefined leaves every importer of a real format in the running.
  const auto ratings = GetFormatRatings(AStream, TdxRichEditDocumentFormat::Undefined);
  return ratings.empty() ? TdxRichEditDocumentFormat::Undefined : ratings.front().FDocumentFormat;
}

std::vector<TdxRichEditDocumentFormatRating>
TdxDocumentImportManagerService::GetFormatRatings(Stream* AStream,
                                                  TdxRichEditDocumentFormat AExcludedFormat) {
  TdxStreamSignatureHelper signature(AStream);
  // Tests the stream's size, not what remains after the position.
  if (!signature.HasData())
    return {{TdxRichEditDocumentFormat::Undefined, 0}};
  std::vector<TdxRichEditDocumentFormatRating> result;
  // Raters may register or drop importers of their own: walk a copy.
  for (const IntfPtr<IdxImporter>& importer : GetImporters()) {
    const TdxRichEditDocumentFormat format = importer->Format();
    if (format == AExcludedFormat)
      continue;
    auto calculator = Supports<IdxFormatRatingCalculator>(importer.Get());
    if (!calculator)
      continue;
    const int32_t rating = calculator->Calculate(*AStream);
    if (rating > 0)
      result.push_back({format, rating});
    // The next rater must start where this one did, however far Calculate read.
    signature.RestorePosition();
  }
  if (result.empty())
    return {{TdxRichEditDocumentFormat::PlainText, 0}};
  // Stability settles ties: equal ratings keep the map's format order. Ratings 1, 5, 5 for formats
  // A, B, C in that order come out as B, C, A.
  std::stable_sort(result.begin(), result.end(),
                   [](const TdxRichEditDocumentFormatRating& A,
                      const TdxRichEditDocumentFormatRating& B) { return A.FRating > B.FRating; });
  return result;
}

// ---- TdxStreamSignatureHelper -------------------------------------------------

TdxStreamSignatureHelper::TdxStreamSignatureHelper(Stream* AStream) : FStream(AStream) {
  if (FStream)
    FPosition = FStream->Position();
}

bool TdxStreamSignatureHelper::HasData() const {
  return FStream && FStream->Size() != 0;
}

void TdxStreamSignatureHelper::RestorePosition() {
  if (FStream)
    FStream->Seek(FPosition, SeekOrigin::Begin);
}

bool TdxStreamSignatureHelper::CheckSignature(const std::vector<uint8_t>& ASignature) {
  // The size limit keeps the comparison below inside the 8-byte buffer.
  if (!FStream || ASignature.size() > 8)
    return false;
  std::array<uint8_t, 8> buffer{};
  const int64_t read = FStream->Read(buffer.data(), static_cast<int64_t>(buffer.size()));
  // Goes back by the count actually read, which is less than 8 near the end of the stream.
  if (read > 0)
    FStream->Seek(-read, SeekOrigin::Current);
  return std::equal(ASignature.begin(), ASignature.end(), buffer.begin());
}

bool TdxStreamSignatureHelper::IsXmlWordProcessingDocument() {
  if (!FStream)
    return false;
  std::string start(4096, '\0');
  const int64_t read =
      FStream->Read(reinterpret_cast<uint8_t*>(start.data()), static_cast<int64_t>(start.size()));
  if (read <= 0)
    return false;
  FStream->Seek(-read, SeekOrigin::Current);
  start.resize(static_cast<size_t>(read));
  // The declaration may stand anywhere in the bytes read, so a byte order mark or blanks before it
  // do no harm. On its own it is not enough: one of the markers below must also occur.
  if (start.find("<?xml") == std::string::npos)
    return false;
  for (const char* marker :
       {"progid=\"Word.Document\"", "progid='Word.Document'", "<w:wordDocument", "<wordDocument"})
    if (start.find(marker) != std::string::npos)
      return true;
  return false;
}

// ---- TdxDocumentModelImporter -------------------------------------------------

TdxDocumentModelImporter::TdxDocumentModelImporter(TdxCustomDocumentModel* ADocumentModel,
                                                   IdxImporterOptions* AOptions)
    : FDocumentModel(ADocumentModel), FOptions(AOptions),
      FProgressIndication(new TdxProgressIndication(ADocumentModel)) {}

TdxDocumentModelImporter::~TdxDocumentModelImporter() = default;

void TdxDocumentModelImporter::Import(Stream* AStream) {
  if (!AStream)
    RaiseInvalidArgumentObject(u"stream", nullptr);
  const int64_t position = AStream->Position();
  // Progress takes 32-bit values, so a remaining size of 3,000,000,000 is reported as
  // 2,147,483,647 and a negative one as 0.
  const auto clamp = [](int64_t AValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(AValue, 0, INT32_MAX));
  };
  FProgressIndication->Begin(GetResString(sdxRichEditMsg_Loading), clamp(position),
                             clamp(AStream->Size() - position), clamp(position));
  // Set up only after Begin has returned, so End never runs without its Begin.
  ScopeClose endProgress([this] { FProgressIndication->End(); });
  // Handlers are tried in order, so the specific types must stay above the general Exception
  // handler, which would otherwise replace their messages.
  try {
    ImportCore(*AStream);
  } catch (const EAbort&) {
    throw; // the user declined a prompt
  } catch (const EdxOLECryptoContainerError&) {
    throw; // a password that does not open the package
  } catch (const EdxRichEditArgumentException&) {
    throw; // the reader's own reason
  } catch (const Exception& AError) {
    // What the layers under the reader raise (a damaged archive or
    // container, an argument or list check, a missing operation) is for
    // programmers: the user hears the reader's own reason.
    if (!IsOwnInvalidFileMessage(AError.Message()))
      ThrowInvalidFile();
    throw;
  } catch (const std::exception&) {
    ThrowInvalidFile();
  }
}

bool TdxDocumentModelImporter::IsOwnInvalidFileMessage(const String& AMessage) {
  String own;
  try {
    // The message is only available by raising it, so it is thrown and caught here. If nothing is
    // raised, own stays empty and the answer is false; without that check an empty text would
    // count as the start of every message.
    ThrowInvalidFile();
  } catch (const Exception& AError) {
    own = AError.Message();
  }
  // A reader may name the damaged part after its message.
  return !own.empty() && AMessage.compare(0, own.size(), own) == 0;
}

void TdxDocumentModelImporter::Import(const String& AFileName) {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(AFileName, INT64_MAX, bytes))
    throw EFileStreamError(u"Cannot open file \"" + AFileName + u"\"");
  // The stream lives only for this call, so a reader must not keep a pointer to it after the
  // import.
  MemoryStream stream(std::move(bytes));
  Import(&stream);
}

} // namespace zendrel
