// The layout dump for tests (engine/layout/LayoutDump.h).
#pragma once

#include <string>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutDump.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "platform/core/StringUtils.h"
