// The test programs' precompiled headers: the module's, and GoogleTest's.
#pragma once

#include "module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
