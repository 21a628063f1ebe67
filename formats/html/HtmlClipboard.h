// HTML from the clipboard: the "HTML Format" data (a header of byte
// offsets, then the HTML with the copied fragment between two comment
// marks, or bare HTML as browsers write it) and the piece-table pastes of
// such data and of an HTML string.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "platform/core/Types.h"

namespace zendrel {

// The fragment marks the clipboard's HTML holds.
inline constexpr const char16_t* StartFragmentMark = u"<!--StartFragment-->";
inline constexpr const char16_t* EndFragmentMark = u"<!--EndFragment-->";

class TdxHtmlClipboardData {
public:
  // With a header ("StartHTML", "StartFragment", "EndFragment" byte
  // offsets, kept in order within the data, and "SourceURL"): the HTML from
  // StartHTML on in UTF-8; without StartHTML and StartFragment no content.
  // Without a header, the whole data: UTF-16 when it starts with a
  // byte-order mark or holds a NUL in its first 64 bytes, else UTF-8, the
  // fragment its marks or, without them, the body.
  explicit TdxHtmlClipboardData(const std::vector<uint8_t>& AContent);

  const String& HtmlContent() const { return FHtmlContent; }
  // Character offsets into HtmlContent.
  int32_t StartFragment() const { return FStartFragment; }
  int32_t EndFragment() const { return FEndFragment; }
  const String& SourceUri() const { return FSourceUri; }

private:
  void ReadBareHtml(const std::vector<uint8_t>& AContent);

  String FHtmlContent;
  int32_t FStartFragment = 0;
  int32_t FEndFragment = 0;
  String FSourceUri;
};

class TdxHtmlClipboardStringContent : public TdxClipboardStringContent {
public:
  TdxHtmlClipboardStringContent(String ASourceUri, String AContent, int32_t AFragmentStart,
                                int32_t AFragmentEnd)
      : TdxClipboardStringContent(std::move(AContent)), FSourceUri(std::move(ASourceUri)),
        FStartFragment(AFragmentStart), FEndFragment(AFragmentEnd) {}
  const String& SourceUri() const { return FSourceUri; }
  int32_t StartFragment() const { return FStartFragment; }
  int32_t EndFragment() const { return FEndFragment; }

private:
  String FSourceUri;
  int32_t FStartFragment;
  int32_t FEndFragment;
};

// The text with exactly one pair of fragment marks around the fragment the
// offsets give, when the offsets sit right after a start mark and right
// before an end mark; otherwise the text as it is.
String MarkHtmlFragment(const String& AText, int32_t AStartFragment, int32_t AEndFragment);

// An HTML string pasted whole; its meta charset is not read (the string is
// text already). Never available from the clipboard.
class TdxPieceTablePasteHtmlTextCommand
    : public TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase {
public:
  using TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase::
      TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase;
  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Html; }
  bool IsDataAvailable() override { return false; }

protected:
  std::unique_ptr<TdxClipboardStringContent> GetPasteContent() override;
  void PopulateModelFromContent(TdxDocumentModel* AModel, TdxClipboardStringContent* AContent,
                                const String& ASizeListText) override;
};

// The clipboard's "HTML Format": only the fragment pastes, read in a
// scratch model and copied from its start mark to its end mark; nothing
// without a start mark. Section properties never come along.
class TdxPieceTablePasteHtmlClipboardDataCommand : public TdxPieceTablePasteHtmlTextCommand {
public:
  using TdxPieceTablePasteHtmlTextCommand::TdxPieceTablePasteHtmlTextCommand;
  bool IsDataAvailable() override;

protected:
  std::unique_ptr<TdxClipboardStringContent> GetPasteContent() override;
  void PopulateModelFromContent(TdxDocumentModel* AModel, TdxClipboardStringContent* AContent,
                                const String& ASizeListText) override;
  bool ShouldSuppressCopySectionProperties(TdxDocumentModel*) override { return true; }
};

} // namespace zendrel
