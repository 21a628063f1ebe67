/*
 * Writes through a TdxDataObject inside one Open/Close bracket and reads the results back from the
 * in-memory clipboard beneath it, then checks how an empty paste source answers.
 */
#include "engine/model/DataObject.h"

#include <gtest/gtest.h>

#include "engine/model/PasteSource.h"
#include "platform/core/CoreExceptions.h"
#include "platform/desktop/Clipboard.h"

namespace zendrel {
namespace {

// The first write of a bracket replaces what the clipboard held; formats
// the clipboard does not keep are dropped.
TEST(DataObjectTest, ABracketReplacesTheClipboardWithTheFormatsItKeeps) {
  MemoryClipboard clipboard;
  clipboard.Open();
  clipboard.SetText(u"Old", u"old");
  clipboard.Close();

  TdxDataObject data(clipboard);
  // Outside a bracket SetData raises; the same format is accepted once Open has run.
  EXPECT_THROW(data.SetData(ClipboardFormat::UnicodeText, String(u"x")), EInvalidOperation);
  data.Open();
  data.SetData(ClipboardFormat::Rtf, std::vector<uint8_t>{'{', '}'});
  // Same two bytes as for Rtf, because the check after Close compares the two formats with each
  // other.
  data.SetData(ClipboardFormat::RtfWithoutObjects, std::vector<uint8_t>{'{', '}'});
  data.SetData(ClipboardFormat::UnicodeText, String(u"text"));
  data.SetData(ClipboardFormat::SuppressStoreImageSize, String(u"100,100"));
  // Raw bytes under a text format must not displace the string written before: the text read back
  // is still "text".
  data.SetData(ClipboardFormat::UnicodeText, std::vector<uint8_t>{1});
  data.Close();
  EXPECT_FALSE(clipboard.ContainsData(u"Old"));
  EXPECT_EQ(clipboard.GetData(ClipboardFormat::Rtf),
            clipboard.GetData(ClipboardFormat::RtfWithoutObjects));
  EXPECT_EQ(clipboard.GetText(ClipboardFormat::UnicodeText), u"text");
  EXPECT_FALSE(clipboard.ContainsData(ClipboardFormat::SuppressStoreImageSize));

  TdxEmptyPasteSource empty;
  EXPECT_FALSE(empty.ContainsData(ClipboardFormat::Rtf));
  // Asking for an absent format as text gives an empty string, not an exception.
  EXPECT_EQ(empty.GetDataAsText(ClipboardFormat::Rtf), u"");
}

} // namespace
} // namespace zendrel
