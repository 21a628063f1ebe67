#include <gtest/gtest.h>

#include "formats/rtf/RtfImporter.h"

namespace zendrel::test {
namespace {

TEST(RtfImporterTest, Placeholder) {}

} // namespace
} // namespace zendrel::test
