// Zendrel as a program that opens six document types, for the current user
// only. Each type gets a desktop entry "Zendrel.<ext>File.desktop" in the
// user's applications folder ($XDG_DATA_HOME/applications) naming the
// type's MIME types, so the desktop offers Zendrel under "Open With"; the
// entries never take over a type's default program (mimeapps.list is left
// alone).
#pragma once

#include <QtCore/QString>

namespace zendrel {

struct TdxFileAssociation {
  const char* Extension;
  const char* Description;
  // The shared-mime-info types, each followed by ";".
  const char* MimeTypes;
};

// The six, in the order they are registered and removed.
const TdxFileAssociation* FileAssociations(int& ACount);

// The class name "Zendrel.<ext>File".
QString FileAssociationClassName(const QString& AExtension);
// The user's applications folder; empty when there is no data folder.
QString FileAssociationFolder();
QString FileAssociationDesktopFile(const QString& AExtension);

// The entry's Exec value: the executable quoted for the desktop (with the
// characters quoting and the entry format give meaning escaped) and "%f".
// Empty for a path a desktop entry cannot hold (control characters).
QString DesktopExecLine(const QString& AExecutable);
// The program an Exec value runs, unquoted; empty when there is none.
QString DesktopExecProgram(const QString& AExecLine);

// Writes the extension's entry; false when it could not be written. The
// desktop's database is refreshed when its tool is installed.
bool RegisterFileAssociation(const QString& AExtension, const QString& ADescription,
                             const QString& AExecutable);
void UnregisterFileAssociation(const QString& AExtension);
// All six, in order.
void RegisterFileAssociations(const QString& AExecutable);
void UnregisterFileAssociations();
// Whether the docx entry, the witness for all six, runs a program whose
// file name (ignoring case) is AExecutable's.
bool ReadFileAssociation(const QString& AExecutable);

} // namespace zendrel
