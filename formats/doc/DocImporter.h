// The .doc reader. For now it holds the reader's one error, which the
// records raise for content that cannot be a .doc file; the reader itself
// completes this class.
#pragma once

namespace zendrel {

class TdxDocImporter {
public:
  // EdxRichEditArgumentException "Invalid Doc file".
  [[noreturn]] static void ThrowInvalidDocFile();
};

} // namespace zendrel
