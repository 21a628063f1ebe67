// Content by format name: the data-object interface drags and drops carry
// (the editor control's drag data implements it), and the object that puts
// content on the system clipboard. Within one Open and Close the first
// write empties the clipboard, so that everything written in between lands
// together.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Clipboard;

class IdxDataObject : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{7DAB74C2-BC05-417B-BDA4-73DEC63D6D26}");
  virtual bool ContainsData(const String& AFormat) = 0;
  // Empty when the format is absent.
  virtual std::vector<uint8_t> GetData(const String& AFormat) = 0;
  virtual void SetData(const String& AFormat, const std::vector<uint8_t>& AData) = 0;
  virtual std::vector<String> GetFormats() = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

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
