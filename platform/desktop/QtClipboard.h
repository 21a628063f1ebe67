// The system clipboard over Qt's: the formats written between the outermost
// Open and Close become one set of MIME data, handed to the window system
// at that Close; reads look at what the window system offers now. The
// application registers it (SetSystemClipboard). Needs a GUI application.
#pragma once

#include <memory>

#include "platform/desktop/Clipboard.h"

class QMimeData;

namespace zendrel {

// A format's data in a set of MIME data, under the format's MIME type
// (nothing for a format never offered); a text format also as plain text.
void SetMimeFormatData(QMimeData& AMimeData, const String& AFormat, const ClipboardBytes& AData);
// Whether the set holds the format under one of its MIME types.
bool MimeContainsFormat(const QMimeData& AMimeData, const String& AFormat);
// The bytes of the format's first MIME type the set holds; empty for none.
ClipboardBytes MimeFormatData(const QMimeData& AMimeData, const String& AFormat);

class QtClipboard : public Clipboard {
public:
  QtClipboard();
  ~QtClipboard() override;

  void Open() override;
  void Close() override;
  bool IsOpen() const override { return FOpenCount > 0; }
  void Clear() override;
  void SetData(const String& AFormat, const ClipboardBytes& AData) override;
  // Text goes as UTF-8.
  void SetText(const String& AFormat, const String& AText) override;
  bool ContainsData(const String& AFormat) const override;
  // Bytes of the first MIME type of the format found; a text format's bytes
  // are its UTF-8.
  ClipboardBytes GetData(const String& AFormat) const override;
  // A text format's text; empty for other formats.
  String GetText(const String& AFormat) const override;

private:
  void CheckOpen() const;
  QMimeData* Pending();

  int32_t FOpenCount = 0;
  bool FCleared = false;
  std::unique_ptr<QMimeData> FPending;
};

} // namespace zendrel
