// The headless driver reaching into the Qt host: the layer check must report it.
#include "hosts/qt/host_window.h"
