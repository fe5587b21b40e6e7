// The statistics reaching up into the program's catalogue: the layer check must report it.
#pragma once

#include "app/view_catalog.h"
