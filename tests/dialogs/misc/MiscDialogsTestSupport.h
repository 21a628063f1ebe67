// What the tests of these dialogs share: the application made before any
// control, and the pictures of the dialogs for review.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <filesystem>

#include "tests/dialogs/framework/DialogTestSupport.h"

namespace zendrel::test {

struct DialogApplicationFirst {
  DialogApplicationFirst() { EnsureDialogApplication(); }
};

// Kept under build/test/screenshots.
inline void SaveScreenshot(QWidget& AForm, const char* AName) {
  const std::filesystem::path folder = std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / AName).string())));
}

} // namespace zendrel::test
