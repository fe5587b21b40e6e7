#include "shell/application.h"

#include "resources/dialogs.h"
#include "shell/main_window.h"

namespace kr {

AnalyzerApplication::AnalyzerApplication(ViewCatalog catalog, DrawStore store,
                                         std::unique_ptr<Clock> clock,
                                         std::unique_ptr<RandomSource> random)
    : catalog_(std::move(catalog)), store_(std::move(store)), clock_(std::move(clock)),
      random_(std::move(random)) {
    if (!clock_) {
        clock_ = std::make_unique<SystemClock>();
    }
    if (!random_) {
        random_ = std::make_unique<StandardRandomSource>();
    }
    desktop_.SetDialogSource(res::FindDialog);
}

// The desktop's windows refer to the state and the store: they go first.
AnalyzerApplication::~AnalyzerApplication() {
    if (ui::Window* main = desktop_.MainWindow()) {
        desktop_.Destroy(*main);
    }
}

MainWindow& AnalyzerApplication::InitMainWindow() {
    auto window = std::make_unique<MainWindow>(*this);
    MainWindow& main = *window;
    desktop_.Show(std::move(window));
    return main;
}

void AnalyzerApplication::GenerateRandomSet() {
    kr::GenerateRandomSet(state_, *clock_, *random_);
}

} // namespace kr
