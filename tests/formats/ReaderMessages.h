// The reasons the readers give for refusing a file: what a user may read
// when a file does not open. The application's open test accepts these and
// nothing else, and so do the fuzz targets of the whole-file readers: a
// reader's message missing here stops a fuzz run at the first input that
// shows it.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zendrel::test {

inline constexpr std::u16string_view ReaderMessages[] = {
    u"Invalid RTF file",
    u"Unexpected end of file",
    u"Only MS Word 97 and later versions are supported",
    u"Encrypted files are not currently supported",
    u"Invalid OpenXml file",
    u"Invalid Doc file",
    u"Invalid HTML file",
    u"File format is not supported",
    u"The password you supplied is not correct.",
    u"This document is encrypted with a method Zendrel cannot open.",
    u"Internal error occurred while processing a password protected document.",
};

// AMessage is one of the readers' reasons, alone or with what it names
// after it ("Invalid OpenXml file: word/document.xml is damaged (...)").
inline bool IsReaderMessage(std::u16string_view AMessage) {
  return std::any_of(std::begin(ReaderMessages), std::end(ReaderMessages),
                     [&](std::u16string_view AReason) { return AMessage.starts_with(AReason); });
}

} // namespace zendrel::test
