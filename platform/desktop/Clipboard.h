// Our clipboard: data by format name, as bytes or as text, between an Open
// and a Close. The application registers the system's clipboard; until it
// does (and in tests) the process uses one kept in memory.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

using ClipboardBytes = std::vector<uint8_t>;

// Used on the UI thread only.
class Clipboard {
public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  virtual ~Clipboard() = default;

  // Opens nest; what is put on the clipboard needs it open.
  virtual void Open() = 0;
  // A close without an open raises EInvalidOperation.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Drops every format; it must be open.
  virtual void Clear() = 0;
  // Replace what the format held; the clipboard must be open, else
  // EInvalidOperation.
  virtual void SetData(const String& AFormat, const ClipboardBytes& AData) = 0;
  virtual void SetText(const String& AFormat, const String& AText) = 0;
  virtual bool ContainsData(const String& AFormat) const = 0;
  // What the format holds of that kind; empty when it holds none.
  virtual ClipboardBytes GetData(const String& AFormat) const = 0;
  virtual String GetText(const String& AFormat) const = 0;
};

class MemoryClipboard : public Clipboard {
public:
  void Open() override { ++FOpenCount; }
  void Close() override;
  bool IsOpen() const override { return FOpenCount > 0; }
  void Clear() override;
  void SetData(const String& AFormat, const ClipboardBytes& AData) override;
  void SetText(const String& AFormat, const String& AText) override;
  bool ContainsData(const String& AFormat) const override;
  ClipboardBytes GetData(const String& AFormat) const override;
  String GetText(const String& AFormat) const override;

private:
  struct TEntry {
    bool IsText = false;
    ClipboardBytes Data;
    String Text;
  };
  void CheckOpen() const;

  int32_t FOpenCount = 0;
  std::map<String, TEntry> FEntries;
};

// The clipboard of the process: the registered one, else a memory one.
Clipboard& SystemClipboard();
// Nil goes back to the memory clipboard; the caller keeps AClipboard alive
// while it is registered.
void SetSystemClipboard(Clipboard* AClipboard);

} // namespace zendrel
