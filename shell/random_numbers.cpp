/*
 * Invalidates the chart first, then draws the new random set.
 */
#include "shell/random_numbers.h"

#include "shell/application.h"
#include "shell/main_window.h"

namespace kr {

void GenerateNewRandomNumbers(MainWindow& view) {
    view.InvalidateChartArea();
    view.App().GenerateRandomSet();
}

} // namespace kr
