// Includes the layer check must let through: the same layer, a layer below, and system and
// library headers in both forms.
#pragma once

#include "core/status.h"
#include <data/shipped_history.h>
#include <gtest/gtest.h>
#include <vector>
