// The application object: owner of one running program's state. It holds the draw store,
// the AppState, the desktop with its windows and the catalogue of views the main window can
// open. Nothing of a program lives outside it, so a process (a test) may run any number of
// independent programs side by side.
#pragma once

#include "core/app_state.h"
#include "core/draw_store.h"
#include "core/random_set.h"
#include "platform/desktop.h"

#include <functional>
#include <map>
#include <memory>

namespace kr {

class MainWindow;
class AnalyzerApplication;

// Constructs the view of one mode over `parent` (the main window for first-level views, a
// date-selection view for second-level ones); its caption, menu and mode come from the
// view-mode table (core/view_modes.h).
using ViewFactory =
    std::function<std::unique_ptr<ui::Window>(AnalyzerApplication& app, ui::Window& parent)>;

// View mode (1..13) -> the factory of its view. A button whose view is not in the catalogue
// does nothing.
using ViewCatalog = std::map<int, ViewFactory>;

class AnalyzerApplication {
public:
    // The application's name.
    static constexpr const char* kName = "KR";

    // store: the draw history the program runs on. clock and random: the time of day and the
    // generator behind GenerateRandomSet; nullptr takes the system clock and the standard
    // generator.
    explicit AnalyzerApplication(ViewCatalog catalog = {}, DrawStore store = DrawStore(),
                                 std::unique_ptr<Clock> clock = nullptr,
                                 std::unique_ptr<RandomSource> random = nullptr);
    ~AnalyzerApplication();
    AnalyzerApplication(const AnalyzerApplication&) = delete;
    AnalyzerApplication& operator=(const AnalyzerApplication&) = delete;

    // Creates the main window and shows it. The host has set the desktop's observer, dialog
    // runner and dialog source before (the dialog source defaults to the program's dialog
    // resources). Returns the main window.
    MainWindow& InitMainWindow();

    AppState& State() { return state_; }
    const DrawStore& Store() const { return store_; }
    ui::Desktop& Desktop() { return desktop_; }
    const ViewCatalog& Catalog() const { return catalog_; }

    // A fresh randomSet from the application's clock and generator.
    void GenerateRandomSet();

private:
    ViewCatalog catalog_;
    DrawStore store_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RandomSource> random_;
    AppState state_;
    ui::Desktop desktop_;
};

} // namespace kr
