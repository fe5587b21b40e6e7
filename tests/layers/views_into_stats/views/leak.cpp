// A view reaching up into the statistics above it: the layer check must report it.
#include "stats/history_counts.h"
