// A deliberate upward include written with angle brackets: the layer check must report it.
#pragma once

#include <shell/main_window.h>
