// The statistics on the views' and the archives' figure functions and a library header.
#include "archives/frequency_chart.h"
#include "stats/history_counts.h"
#include "views/overdue_analysis.h"
#include <boost/math/distributions/chi_squared.hpp>
