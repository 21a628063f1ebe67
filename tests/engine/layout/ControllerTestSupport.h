// The plain paged layout's page and column controllers under the names the
// layout tests and benchmarks use.
#pragma once

#include "engine/layout/PlainPageControllers.h"

namespace zendrel::test {

using TestPageController = TdxPlainPageController;
using TestColumnController = TdxPlainColumnController;

} // namespace zendrel::test
