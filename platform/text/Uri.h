// A URI taken apart: scheme, authority, path, query and fragment. A text
// without a scheme is a relative reference (a path). Parsing never fails: a
// text that is no URI is a relative one.
#pragma once

#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class Uri {
public:
  explicit Uri(StringView AText);

  // True when the text starts with a scheme ("http:", "file:"); a single
  // letter before the colon is a drive, not a scheme.
  bool IsAbsolute() const { return !FScheme.empty(); }
  // Lower case, without the colon.
  const String& Scheme() const { return FScheme; }
  // User, host and port as written; empty without "//".
  const String& Authority() const { return FAuthority; }
  // As written, escapes included.
  const String& Path() const { return FPath; }
  // Without the "?"; empty when there is none.
  const String& Query() const { return FQuery; }
  bool HasQuery() const { return FHasQuery; }

  // The file a file URI names (its path unescaped; only on this machine, so
  // another host gives an empty text); the text itself for a relative
  // reference; empty for other schemes.
  String LocalPath() const;
  // The URI rebuilt from its parts with every character that may not stand
  // in a URI (blanks, controls, non-ASCII as UTF-8) escaped as %XX.
  String ToString() const;

  // Percent-decoding: %XX sequences are bytes of UTF-8 text; a "%" without
  // two hexadecimal digits stays as it is.
  static String Unescape(StringView AText);
  // ARelative resolved against the absolute ABase: the base's scheme,
  // authority and folder, "." and ".." steps taken out. ARelative comes
  // back as it is when it has a scheme of its own or ABase has none.
  static String Resolve(StringView ABase, StringView ARelative);

private:
  String FText;
  String FScheme;
  String FAuthority;
  String FPath;
  String FQuery;
  String FFragment;
  bool FHasAuthority = false;
  bool FHasQuery = false;
  bool FHasFragment = false;
};

} // namespace zendrel
