// The Ticket tab of the statistics window: five numbers typed into their fields or clicked on
// a grid of 38, set against the draws of the range by the library (stats/ticket_figures.h):
// the draws matching 0..5 of them against what chance gives, and the draws that matched 3 or
// more, each naming its date when clicked.
#pragma once

#include "core/draw_record.h"
#include "stats/report.h"
#include "stats/ticket_figures.h"

#include <QWidget>
#include <array>
#include <optional>
#include <span>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kr::qt {

class TicketPage : public QWidget {
public:
    explicit TicketPage(QWidget* parent = nullptr);

    // The draws of the range shown (history[range.first .. range.end - 1]); the span must
    // outlive the page's use of it, until the next call. An empty range clears the page.
    void SetRange(std::span<const DrawRecord> history, stats::DrawRange range);
    // The first field's number (the tested number), the others left as they are.
    void SetFirstNumber(int number);
    // Five numbers into the fields (0 leaves a field empty); the figures follow when they are
    // five distinct numbers.
    void SetTicket(const std::array<int, 5>& numbers);
    // A click on the grid: a number of the ticket is taken out, leaving its field empty;
    // another joins it in the first empty field, or in place of the oldest when none is empty.
    void ClickNumber(int number);

    // The figures for the fields; none while a field is empty or the fields hold a number twice.
    const std::optional<stats::TicketFigures>& Figures() const { return figures_; }
    QTableWidget* Tiers() const { return tiers_; }
    QListWidget* Draws() const { return draws_; }
    QLabel* Picked() const { return picked_; }
    QPushButton* GridButton(int number) const { return grid_[static_cast<std::size_t>(number - 1)]; }
    std::array<int, 5> Fields() const; // 0 for an empty field

private:
    void Recompute();

    std::span<const DrawRecord> history_;
    stats::DrawRange range_;
    std::optional<stats::TicketFigures> figures_;
    std::array<QSpinBox*, 5> fields_{};
    std::array<QPushButton*, 38> grid_{};
    int nextField_ = 0; // the field a grid click fills next
    bool setting_ = false;
    QLabel* sentence_ = nullptr;
    QLabel* picked_ = nullptr;
    QTableWidget* tiers_ = nullptr;
    QListWidget* draws_ = nullptr;
};

} // namespace kr::qt
