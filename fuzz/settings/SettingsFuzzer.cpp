// Fuzz target for what the shell reads from files it did not write itself:
// byte 0 picks the reader, the rest is the file. The settings files go
// through their checked INI reader (values of every kind, the recent lists
// with a count the file may lie about); a desktop entry's Exec value gives
// its program, and any path quoted for an entry reads back as itself.
// Never a crash, a hang or a leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "app/ApplicationSettings.h"
#include "app/FileAssociations.h"
#include "app/RecentDocuments.h"

namespace zendrel::fuzz {
namespace {

const QString& InputFile() {
  static const QString file = [] {
    char name[] = "/tmp/zendrel-settings-fuzz-XXXXXX";
    const int handle = mkstemp(name);
    if (handle < 0)
      std::abort();
    close(handle);
    return QString::fromLocal8Bit(name);
  }();
  return file;
}

void ReadSettings(const uint8_t* AData, size_t ASize) {
  if (ASize == 0)
    return;
  const QByteArray bytes(reinterpret_cast<const char*>(AData + 1),
                         static_cast<qsizetype>(ASize - 1));
  switch (AData[0] % 3) {
  case 0: {
    FILE* out = std::fopen(InputFile().toLocal8Bit().constData(), "wb");
    if (!out)
      std::abort();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fclose(out);
    const TdxSettingsFile file(InputFile());
    for (const char* section : {"Zendrel", "Theme", "RecentDocuments"})
      for (const char* key : {"PaperSize", "RibbonStyle", "LFNative", "Count", "0", "0Pinned"}) {
        (void)file.ReadString(QLatin1String(section), QLatin1String(key), QString());
        (void)file.ReadInteger(QLatin1String(section), QLatin1String(key), 0);
        (void)file.ReadBool(QLatin1String(section), QLatin1String(key), false);
      }
    TdxRibbonRecentDocumentsController recent;
    recent.SetMaxCount(19);
    recent.LoadFromIniFile(InputFile());
    if (recent.RecentDocuments().Items().size() > 19 || recent.RecentPaths().Items().size() > 19)
      std::abort();
    break;
  }
  case 1:
    (void)DesktopExecProgram(QString::fromUtf8(bytes));
    break;
  default: {
    const QString path = QString::fromUtf8(bytes);
    const QString exec = DesktopExecLine(path);
    if (!exec.isEmpty() && DesktopExecProgram(exec) != path)
      std::abort();
    break;
  }
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::ReadSettings(AData, ASize);
  return 0;
}
