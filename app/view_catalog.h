// The catalogue of views of the program as every host runs it: one line per view, the main
// window first, in the order of the view modes. A line holds all the program knows of a view
// beyond its row of the view-mode table (core/view_modes.h): how its window is made, and what
// its exports are (its name on the command line, the choices it takes, its figures and the
// draws they read).
//
// The main window's buttons 1000..1009 and a date-selection view's button 1020 open the view
// of the mode the view-mode table names; a mode whose view is not listed opens nothing, so
// the program runs whole with any subset of its views. The exports (app/exports.h), the
// benchmarks, the screenshot tool and the tests use this catalogue too.
#pragma once

#include "app/export_figures.h"
#include "core/view_modes.h"
#include "shell/application.h"

#include <span>
#include <string_view>
#include <vector>

namespace kr {

// What the exports know of a view.
struct ViewExport {
    std::string_view name;                // on the command line: "frequency", ...
    int lastSpan = 0;                     // it takes the spans 1..lastSpan (--span); 0: none
    bool number = false;                  // it takes a tested number (--number)
    bool draw = false;                    // it takes a selected draw (--draw)
    bool seed = false;                    // it takes the seed of its random set (--seed)
    FiguresFunction figures = nullptr;    // its figures (--csv, --json); nullptr: none
    FiguresRangeFunction range = nullptr; // the draws they read; nullptr: none
};

struct CatalogView {
    ViewMode mode;
    ViewFactory open; // makes its window; empty for the main window, which the program makes
    ViewExport exported;
};

// The catalogue line of view class V: V(app, parent) under V::kMode, with its exports.
template <class V> CatalogView CatalogLine(ViewExport exported) {
    return {V::kMode,
            [](AnalyzerApplication& app, ui::Window& parent) {
                return std::unique_ptr<ui::Window>(std::make_unique<V>(app, parent));
            },
            exported};
}

// Every view of the program, the main window first, in the order of the view modes.
std::span<const CatalogView> ProgramViews();

// The views a program is made of: its view-mode table and its catalogue, the program's own
// unless a test makes another (both must outlive whatever is made of them).
struct ViewSet {
    ViewModeTable modes = ViewModes();
    std::span<const CatalogView> views = ProgramViews();
};

// The windows of `views` by mode, as the application opens them.
ViewCatalog WindowsOf(std::span<const CatalogView> views);

// The views that exist, keyed by view mode: WindowsOf(ProgramViews()).
ViewCatalog DefaultViewCatalog();

} // namespace kr
