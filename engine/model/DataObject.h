// Content put on the system clipboard by format name. Within one Open and
// Close the first write empties the clipboard, so that everything written
// in between lands together.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace zendrel {

class Clipboard;

class TdxDataObject {
public:
  // Over the process's clipboard (SystemClipboard).
  TdxDataObject();
  explicit TdxDataObject(Clipboard& AClipboard) : FClipboard(AClipboard) {}
  TdxDataObject(const TdxDataObject&) = delete;
  TdxDataObject& operator=(const TdxDataObject&) = delete;

  void Open();
  void Close();
  // The clipboard keeps "Rich Text Format" and "Rich Text Format Without
  // Objects" as bytes and "UnicodeText" as text; other formats are ignored.
  // Raises EInvalidOperation outside an Open and Close.
  void SetData(const String& AFormat, const std::vector<uint8_t>& AData);
  void SetData(const String& AFormat, const String& AText);

private:
  // Empties the clipboard at the first write of a bracket.
  void BeforeWrite();

  Clipboard& FClipboard;
  bool FWritten = false;
};

} // namespace zendrel
