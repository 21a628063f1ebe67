#include "engine/server/DocumentServer.h"

#include <gtest/gtest.h>
