// Compiled once and reused by the batches of every library and program above
// the model (the clang test build's): the standard headers and the model's
// headers that most of their sources include, which each batch parsed again.
// Only headers that change seldom belong here: a change to one of them
// compiles every batch that reuses it again.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/StringUtils.h"
#include "platform/Types.h"
