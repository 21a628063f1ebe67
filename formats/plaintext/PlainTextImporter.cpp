#include "formats/plaintext/PlainTextImporter.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/options/ImportOptions.h"
#include "formats/ModelContentImporter.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/UnitSearch.h"

namespace zendrel {

namespace {

// Plain text is read and decoded a block at a time: a large file passes
// through this much memory on its way into the model.
constexpr size_t PlainTextBlockSize = 1 << 20;

// What a plain-text document costs: two bytes per character of text, and
// per line a paragraph with its formatting holders, its text run and its
// mark.
constexpr int64_t PlainTextBytesPerCharacter = 2;
constexpr int64_t PlainTextBytesPerParagraph = 1200;

// What a pass over the text found: its characters and lines.
struct TTextSize {
  int64_t Characters = 0;
  int64_t Lines = 1;
};

// The first unit from AFrom on that may break a line (U+001D or below), or
// ACount. A byte of a longer UTF-8 sequence is above 0x7F, so it never looks
// like a break.
size_t NextPossibleBreak(const uint8_t* AUnits, size_t ACount, size_t AFrom) {
  return FindByteAtMostOrEqual(AUnits, ACount, AFrom, 0x1D, 0x1D);
}

size_t NextPossibleBreak(const Char* AUnits, size_t ACount, size_t AFrom) {
  return FindUnitAtMostOrEqual(StringView(AUnits, ACount), AFrom, 0x1D, 0x1D);
}

// Adds the lines that AUnits break to ALines: CR, U+001D, and LF but after
// a CR (APrevious is the unit before AUnits, and becomes their last).
template <class TUnit>
void CountLineBreaks(const TUnit* AUnits, size_t ACount, TUnit& APrevious, int64_t& ALines) {
  for (size_t i = NextPossibleBreak(AUnits, ACount, 0); i < ACount;
       i = NextPossibleBreak(AUnits, ACount, i + 1)) {
    const TUnit c = AUnits[i];
    if (c == '\r') {
      // The LF of a CR LF is passed over with it.
      ++ALines;
      if (i + 1 < ACount && AUnits[i + 1] == '\n')
        ++i;
    } else if (c == 0x1D || (c == '\n' && (i > 0 ? AUnits[i - 1] : APrevious) != '\r'))
      ++ALines;
  }
  if (ACount > 0)
    APrevious = AUnits[ACount - 1];
}

// Reads the stream from AStart to its end in blocks, each decoded and, with
// AAppender, appended, else measured into ASize; EEncodingError for bytes
// the encoding cannot read. UTF-8 is measured on its bytes, without being
// decoded: its line breaks are the bytes of their own values.
void DecodeBlocks(Stream& AStream, int64_t AStart, const TextEncoding& AEncoding,
                  TdxPlainTextAppender* AAppender, TTextSize* ASize = nullptr) {
  TextDecoder decoder(AEncoding);
  const bool bytesMeasured = !AAppender && ASize && AEncoding.CodePage() == CodePageUTF8;
  // A small file needs no full block: one a byte longer than what is left
  // reads it in one pass, without clearing a megabyte for each decoding.
  const int64_t left = std::max<int64_t>(AStream.Size() - AStart, 0);
  std::vector<uint8_t> block(
      static_cast<size_t>(std::min<int64_t>(left + 1, static_cast<int64_t>(PlainTextBlockSize))));
  AStream.SetPosition(AStart);
  Char previous = 0;
  uint8_t previousByte = 0;
  for (;;) {
    const int64_t read = AStream.Read(block.data(), static_cast<int64_t>(block.size()));
    const bool last = read < static_cast<int64_t>(block.size());
    const auto length = static_cast<size_t>(read);
    if (bytesMeasured) {
      ASize->Characters += static_cast<int64_t>(decoder.Measure(block.data(), length, last));
      CountLineBreaks(block.data(), length, previousByte, ASize->Lines);
    } else {
      const StringView text = decoder.Decode(block.data(), length, last);
      if (AAppender)
        AAppender->Append(text);
      else if (ASize) {
        ASize->Characters += static_cast<int64_t>(text.size());
        CountLineBreaks(text.data(), text.size(), previous, ASize->Lines);
      }
    }
    if (last)
      break;
  }
}

bool DecodesCleanly(Stream& AStream, int64_t AStart, const TextEncoding& AEncoding,
                    TTextSize& ASize) {
  try {
    DecodeBlocks(AStream, AStart, AEncoding, nullptr, &ASize);
    return true;
  } catch (const EEncodingError&) {
    ASize = TTextSize();
    return false;
  }
}

} // namespace

bool LoadPlainTextContent(TdxDocumentModel& AModel, Stream& AStream,
                          TdxPlainTextDocumentImporterOptions* AOptions) {
  TdxDocumentModel* model = &AModel;
  model->RaiseBeforeImport(TdxRichEditDocumentFormat::PlainText, AOptions);
  TextEncoding encoding;
  int64_t start = 0;
  TTextSize text;
  try {
    // The file itself must fit before its text is measured.
    CheckFileFitsMemory(AStream, AStream.Size());
    uint8_t head[4] = {};
    AStream.SetPosition(0);
    const auto headLength = static_cast<size_t>(AStream.Read(head, sizeof(head)));
    TextEncoding detected;
    bool decodedCleanly = false;
    if (AOptions->AutoDetectEncoding() && AOptions->IsDefaultEncoding()) {
      // By the byte-order mark, else UTF-8 when the bytes are valid UTF-8.
      detected = TextEncoding::FromPreamble(head, headLength);
      if (detected.IsEmpty() && AStream.Size() % 2 == 0) {
        // UTF-16 written without a mark is told by the zero bytes of the
        // file's start, and taken only when the whole file reads in it.
        uint8_t sample[4096];
        AStream.SetPosition(0);
        const auto sampleLength = static_cast<size_t>(AStream.Read(sample, sizeof(sample)));
        const TextEncoding unmarked = TextEncoding::DetectUnmarkedUTF16(sample, sampleLength);
        if (!unmarked.IsEmpty() && DecodesCleanly(AStream, 0, unmarked, text))
          detected = unmarked;
        text = TTextSize();
      }
      if (detected.IsEmpty()) {
        decodedCleanly = DecodesCleanly(AStream, 0, TextEncoding::UTF8(), text);
        detected = decodedCleanly ? TextEncoding::UTF8()
                                  : TdxDocumentImporterOptions::DefaultAnsiEncoding();
      }
      AOptions->SetActualEncoding(detected);
    }
    encoding = AOptions->ActualEncoding().OrDefault();
    // The mark only says how many bytes to skip; the text is read in the
    // actual encoding.
    const std::vector<uint8_t> mark =
        detected.IsEmpty() ? TextEncoding::FromPreamble(head, headLength).GetPreamble()
                           : detected.GetPreamble();
    if (!mark.empty() && headLength >= mark.size() && std::equal(mark.begin(), mark.end(), head))
      start = static_cast<int64_t>(mark.size());
    // Bytes the encoding cannot read, and text the memory or the model's
    // 32-bit positions cannot hold, must fail the load before the open
    // document is touched: the text is checked and measured first, then read
    // into it.
    if (!(decodedCleanly && start == 0 && encoding == TextEncoding::UTF8())) {
      text = TTextSize();
      DecodeBlocks(AStream, start, encoding, nullptr, &text);
    }
    CheckFileFitsMemory(AStream, text.Characters * PlainTextBytesPerCharacter +
                                     text.Lines * PlainTextBytesPerParagraph);
    if (text.Characters + text.Lines > MaxInt - 16)
      throw EdxRichEditException(
          Format(GetResString(sdxRichEditExceptionDocumentTooLarge), {IntToStr(MaxInt - 16)}));
  } catch (const std::exception& error) {
    model->RaiseInvalidFormatException(error);
    return false;
  }
  try {
    model->InternalAPI()->SetDocumentPlainTextContentCore(
        [&](TdxPlainTextAppender& AAppender) {
          AAppender.ReserveLines(text.Lines);
          DecodeBlocks(AStream, start, encoding, &AAppender);
        },
        TdxDocumentModelChangeType::LoadNewDocument);
  } catch (const std::exception& error) {
    // The document was emptied for the new content; what is left of it
    // cannot be trusted.
    model->RaiseInvalidFormatException(error);
    model->InternalAPI()->CreateNewDocument();
    return false;
  }
  return true;
}

} // namespace zendrel
