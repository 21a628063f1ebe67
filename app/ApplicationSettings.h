// Where Zendrel keeps what it remembers between runs, and the checked INI
// stores over those files. The folder is ZENDREL_CONFIG_DIR when set, else
// "Mirvane Software/Zendrel" in the user's configuration folder
// ($XDG_CONFIG_HOME, ~/.config); it holds "registry.ini" (the program's own
// key: page size, rulers, view), "settings.ini" (the theme) and
// "RecentDocuments.ini".
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class QSettings;

namespace zendrel {

// The folder, made when missing; empty when it cannot be.
QString ApplicationSettingsFolder();
// A file of that name in the folder.
QString ApplicationSettingsFile(const QString& AName);

// An INI file read through QSettings once it passed the checks a file from
// outside needs: a regular, readable file of at most 1 MB holding UTF-8
// text. A file that fails is not read (every value then reads as its
// default) and is left as it is; a warning naming it goes to standard
// error. A missing file reads as empty and is created by the first write.
// Names of keys and sections compare ignoring case, as in the classic
// format; Booleans are written "1" and "0".
class TdxSettingsFile {
public:
  explicit TdxSettingsFile(const QString& AFileName);
  ~TdxSettingsFile();
  TdxSettingsFile(const TdxSettingsFile&) = delete;
  TdxSettingsFile& operator=(const TdxSettingsFile&) = delete;

  const QString& FileName() const { return FFileName; }
  // False when the file was there but refused.
  bool Usable() const { return FSettings != nullptr; }
  bool ValueExists(const QString& ASection, const QString& AKey) const;
  QString ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const;
  // A value that is not a whole number reads as the default.
  int ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const;
  bool ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const;
  void WriteString(const QString& ASection, const QString& AKey, const QString& AValue);
  void WriteInteger(const QString& ASection, const QString& AKey, int AValue);
  void WriteBool(const QString& ASection, const QString& AKey, bool AValue);
  void EraseSection(const QString& ASection);
  // Writes what changed (QSettings replaces the file through a temporary
  // one); false when the file could not be written.
  bool UpdateFile();

  static constexpr qint64 MaxFileSize = 1024 * 1024;

private:
  // The stored spelling of a key, or the given one when there is none.
  QString StoredKey(const QString& ASection, const QString& AKey) const;
  QVariant Read(const QString& ASection, const QString& AKey) const;

  QString FFileName;
  std::unique_ptr<QSettings> FSettings;
};

} // namespace zendrel
