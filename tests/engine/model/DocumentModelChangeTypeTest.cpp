/*
 * Pins Fields to 15, so a change type inserted before it fails here.
 */
#include "engine/model/DocumentModelChangeType.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

TEST(DocumentModelChangeTypeTest, ChangeTypesKeepTheirOrdinals) {
  EXPECT_EQ(static_cast<int>(TdxDocumentModelChangeType::Fields), 15);
}

} // namespace
} // namespace zendrel
