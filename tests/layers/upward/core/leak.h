// A deliberate upward include: the layer check must report this file.
#pragma once

#include "shell/main_window.h"
