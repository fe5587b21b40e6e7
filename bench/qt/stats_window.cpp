// The statistics window on the GUI thread, as a user meets it: opening it (the figures of the
// range, the tables and the first paint of the window), switching to each tab (the switch
// and the paint of the new page), and filtering the pairs and the triples (the filter typed
// and the table painted), on the shipped history (374 draws) and at the history's cap
// (51,200 draws: the shipped ones and generated ones after them, bench/generated_results.h).
// Wall-clock time: the back-test of the opening runs on every core. The aims: the window
// opens in under 200 ms on the shipped history; a tab switch or a filter never keeps the GUI
// thread for more than 50 ms at the cap.
//
//   build/ci/bench/bench_stats_window [--benchmark_repetitions=5 ...]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/generated_results.h"
#include "core/draw_store.h"
#include "hosts/qt/stats_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

const char* const kVersion = "bench";

kr::DrawHistory History(std::size_t draws) {
    const std::span<const kr::DrawRecord> shipped = kr::ShippedHistory();
    kr::DrawHistory history(shipped.begin(), shipped.end());
    if (draws > history.size()) {
        const kr::DrawHistory more = kr::bench::GeneratedDraws(draws - history.size());
        history.insert(history.end(), more.begin(), more.end());
    }
    return history;
}

const kr::DrawHistory& HistoryOf(std::int64_t draws) {
    static const kr::DrawHistory shipped = History(0);
    static const kr::DrawHistory cap = History(kr::kMaxHistoryLength);
    return draws <= static_cast<std::int64_t>(shipped.size()) ? shipped : cap;
}

// A window shown on the whole history, painted once.
std::unique_ptr<kr::qt::StatsWindow> OpenWindow(const kr::DrawHistory& history) {
    auto window = std::make_unique<kr::qt::StatsWindow>(kVersion);
    window->resize(1000, 640);
    window->Open(history, {kr::StatsRequest{}, std::nullopt});
    window->show();
    window->repaint();
    QApplication::processEvents();
    return window;
}

// From nothing to the painted window: construction, the figures, the tables, show and paint.
void BM_OpenWindow(benchmark::State& state) {
    const kr::DrawHistory& history = HistoryOf(state.range(0));
    for (auto _ : state) {
        auto window = OpenWindow(history);
        benchmark::DoNotOptimize(window->Report());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(history.size());
}
BENCHMARK(BM_OpenWindow)->Arg(374)->Arg(51200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A switch to tab `range(1)` from the Numbers tab, and the paint of the window.
void BM_SwitchTab(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    QTabWidget* tabs = window->Tabs();
    const int tab = static_cast<int>(state.range(1));
    for (auto _ : state) {
        tabs->setCurrentIndex(tab);
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        tabs->setCurrentIndex(tab == 0 ? 1 : 0);
        window->repaint();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(tabs->tabText(tab).toStdString());
}
BENCHMARK(BM_SwitchTab)
    ->ArgsProduct({{374, 51200}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Typing a filter into the pairs (range(1) = 0) or triples (1) table, and the paint of the
// filtered table; then clearing it again (timed too: all the rows come back).
void BM_Filter(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    const char* name = state.range(1) == 0 ? "pairs" : "triples";
    window->Tabs()->setCurrentIndex(state.range(1) == 0 ? 1 : 2);
    window->repaint();
    QApplication::processEvents();
    QLineEdit* filter = window->Filter(name);
    QTableView* table = window->Table(name);
    const QString text = state.range(2) == 0 ? QStringLiteral("7") : QStringLiteral("7 12");
    for (auto _ : state) {
        filter->setText(text);
        table->repaint();
        QApplication::processEvents();
        filter->clear();
        table->repaint();
        QApplication::processEvents();
    }
    state.SetLabel(std::string(name) + " \"" + text.toStdString() + "\" and cleared");
}
BENCHMARK(BM_Filter)
    ->ArgsProduct({{374, 51200}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Sorting the triples by count (a click on the header), and the paint of the table.
void BM_SortTriples(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    window->Tabs()->setCurrentIndex(2);
    QTableView* table = window->Table("triples");
    bool descending = false;
    for (auto _ : state) {
        table->sortByColumn(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        table->repaint();
        QApplication::processEvents();
        descending = !descending;
    }
}
BENCHMARK(BM_SortTriples)->Arg(374)->Arg(51200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the ticket grid taking a number out and one putting it back: the ticket's figures
// over every draw of the range, and the list of draws with 3 or more matches, painted.
void BM_TicketClicks(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    window->Tabs()->setCurrentIndex(6);
    kr::qt::TicketPage* ticket = window->TicketTab();
    ticket->SetTicket({3, 14, 22, 30, 36});
    for (auto _ : state) {
        ticket->ClickNumber(14);
        ticket->ClickNumber(14);
        window->repaint();
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(ticket->Figures());
}
BENCHMARK(BM_TicketClicks)->Arg(374)->Arg(51200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Another range chosen in the selector (the past 200 draws, then the whole history again):
// the figures, the tables and the paint.
void BM_ChangeRange(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    for (auto _ : state) {
        window->RangeChoice()->setCurrentIndex(1);
        window->repaint();
        QApplication::processEvents();
        window->RangeChoice()->setCurrentIndex(0);
        window->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeRange)->Arg(374)->Arg(51200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A finished simulation arriving from the worker (run beforehand, not timed): the Chance tab's
// table and histogram, and the report taking it, with the tables of the range made again.
void BM_SimulationArrives(benchmark::State& state) {
    auto window = OpenWindow(HistoryOf(state.range(0)));
    kr::qt::ChancePage* chance = window->Chance();
    for (auto _ : state) {
        state.PauseTiming();
        chance->Run(30, 1);
        // The worker's result waits in the event queue once the worker has ended.
        while (chance->Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            state.ResumeTiming();
            QApplication::processEvents();
            window->repaint();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(window->Report());
}
BENCHMARK(BM_SimulationArrives)->Arg(374)->Arg(51200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true); // the window's size setting stays out of the user's
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
