// The step language reaching up into the headless driver: the layer check must report it.
#pragma once

#include "hosts/headless/headless_program.h"
