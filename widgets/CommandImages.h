// The pictures of the commands. Each image name a command gives
// ("History\Undo.png") maps to an icon of the freedesktop icon theme the
// application sets, or to a glyph drawn here where the theme has no good
// match. An icon is only a name until it is first drawn; then the theme is
// searched or the glyph painted once, and every icon of that name shares
// the result.
#pragma once

#include <QtGui/QIcon>

#include "platform/core/Types.h"

namespace zendrel {

// Small items show their image at this size, large ones at the large size.
constexpr int SmallCommandImageSize = 16;
constexpr int LargeCommandImageSize = 32;

// Sets the icon theme the images come from, and the folders it is looked
// for in, so the same pictures show on any desktop and offscreen. Runs once;
// the first image drawn runs it too.
void InstallCommandImageTheme();
// The theme the images come from.
QString CommandImageThemeName();

// The icon of an image name; a null icon for an empty name or one the table
// lacks.
QIcon CommandImage(StringView AImageName);
// Every image name the table knows, with the theme icons it tries in turn
// (empty where the image is always drawn here).
struct TdxCommandImageInfo {
  QString ImageName;
  QStringList ThemeNames;
};
QList<TdxCommandImageInfo> CommandImageTable();

} // namespace zendrel
