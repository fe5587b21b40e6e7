/*
 * Takes a ticket of five numbers and shows how it fares in the chosen draws. The spin boxes hold
 * the ticket; the grid of buttons is a second way to edit it and a mirror of it. An edited field,
 * a grid click or a new range ends in Recompute, which reads the fields, makes figures_ and
 * refills the tiers, the list of draws and the sentence from it. Row r of the list stands for
 * figures_->draws[r], so the two are cleared and filled together.
 */
#include "hosts/qt/stats_ticket.h"

#include "core/draw_calendar.h"
#include "stats/sentences.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace kr::qt {

TicketPage::TicketPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* fieldsRow = new QHBoxLayout;
    fieldsRow->addWidget(new QLabel(QStringLiteral("Ticket:"), this));
    const std::array<int, 5> start = {1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i] = new QSpinBox(this);
        // 0 is the empty field, shown as a dash: a number the grid took out.
        fields_[i]->setRange(0, 38);
        fields_[i]->setSpecialValueText(QString::fromUtf8("\u2013"));
        fields_[i]->setValue(start[i]);
        fieldsRow->addWidget(fields_[i]);
        // setValue emits this signal just as typing does, so setting_ is what lets SetTicket
        // change five fields without five computations.
        connect(fields_[i], &QSpinBox::valueChanged, this, [this] {
            if (!setting_) {
                Recompute();
            }
        });
    }
    fieldsRow->addStretch(1);
    layout->addLayout(fieldsRow);

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int n = 1; n <= 38; ++n) {
        auto* button = new QPushButton(QString::number(n), this);
        button->setCheckable(true);
        button->setFixedSize(34, 26);
        grid_[static_cast<std::size_t>(n - 1)] = button;
        // Eight buttons a row: 9 lands at row 1, column 0, and 38 at row 4, column 5.
        grid->addWidget(button, (n - 1) / 8, (n - 1) % 8);
        // The signal is clicked and not toggled because Recompute calls setChecked, which emits
        // toggled and would lead back into ClickNumber.
        connect(button, &QPushButton::clicked, this, [this, n] { ClickNumber(n); });
    }
    body->addLayout(grid);
    tiers_ = new QTableWidget(6, 3, this);
    tiers_->setHorizontalHeaderLabels(
        {QStringLiteral("matches"), QStringLiteral("observed"), QStringLiteral("expected")});
    tiers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tiers_->verticalHeader()->hide();
    // Its three columns whole, however wide the list of draws beside it grows.
    tiers_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tiers_->setMinimumWidth(300);
    body->addWidget(tiers_, 1);
    auto* listPart = new QVBoxLayout;
    listPart->addWidget(new QLabel(QStringLiteral("Draws with 3 or more matches:"), this));
    draws_ = new QListWidget(this);
    listPart->addWidget(draws_, 1);
    picked_ = new QLabel(this);
    listPart->addWidget(picked_);
    body->addLayout(listPart, 1);
    layout->addLayout(body, 1);
    sentence_ = new QLabel(this);
    sentence_->setWordWrap(true);
    layout->addWidget(sentence_);

    // Clearing the list can bring this a row of -1 or a row whose figures are already reset, hence
    // the tests before the row is used as an index.
    connect(draws_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!figures_ || row < 0 || row >= static_cast<int>(figures_->draws.size())) {
            picked_->clear();
            return;
        }
        const stats::TicketDraw& d = figures_->draws[static_cast<std::size_t>(row)];
        picked_->setText(QString::fromStdString(
            "Draw " + std::to_string(d.index) + " was held on " +
            FormatDrawDate(ComputeDrawDate(d.index), " ") + " and matched " +
            std::to_string(d.matches) + "."));
    });
}

std::array<int, 5> TicketPage::Fields() const {
    std::array<int, 5> numbers{};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        numbers[i] = fields_[i]->value();
    }
    return numbers;
}

void TicketPage::SetRange(std::span<const DrawRecord> history, stats::DrawRange range) {
    history_ = history;
    range_ = range;
    Recompute();
}

// Goes through valueChanged, so the figures are made again only when the field's value differs.
void TicketPage::SetFirstNumber(int number) {
    fields_[0]->setValue(number);
}

void TicketPage::SetTicket(const std::array<int, 5>& numbers) {
    setting_ = true;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setValue(numbers[i]);
    }
    setting_ = false;
    Recompute();
}

// From 1 2 3 4 5 with nextField_ 0, clicking 9 gives 9 2 3 4 5 and moves nextField_ to 1; clicking
// 2 then empties its field, and clicking 12 fills that gap without moving nextField_. The replaced
// field goes round 0 to 4.
void TicketPage::ClickNumber(int number) {
    std::array<int, 5> numbers = Fields();
    const auto held = std::find(numbers.begin(), numbers.end(), number);
    if (held != numbers.end()) {
        *held = 0; // a second click takes it out
    } else if (const auto empty = std::find(numbers.begin(), numbers.end(), 0);
               empty != numbers.end()) {
        *empty = number;
    } else {
        numbers[static_cast<std::size_t>(nextField_)] = number;
        nextField_ = (nextField_ + 1) % 5;
    }
    SetTicket(numbers);
}

void TicketPage::Recompute() {
    const std::array<int, 5> numbers = Fields();
    const std::set<int> distinct(numbers.begin(), numbers.end());
    for (int n = 1; n <= 38; ++n) {
        grid_[static_cast<std::size_t>(n - 1)]->setChecked(distinct.count(n) != 0);
    }
    // Reset before the list is cleared, so that the row handler finds no figures and cannot index
    // old ones.
    figures_.reset();
    draws_->clear();
    picked_->clear();
    // The set shrinks when a number stands twice (1 1 3 4 5 leaves four), and an empty field puts
    // 0 in it, so both faults of a ticket show here. The last test keeps subspan within the
    // history.
    if (distinct.size() != 5 || distinct.count(0) != 0 || range_.Draws() == 0 ||
        range_.end > history_.size()) {
        sentence_->setText(range_.Draws() == 0
                               ? QString()
                               : QStringLiteral("A ticket is five different numbers."));
        for (int r = 0; r < tiers_->rowCount(); ++r) {
            for (int c = 0; c < tiers_->columnCount(); ++c) {
                // A null item deletes the cell's old one, leaving it blank.
                tiers_->setItem(r, c, nullptr);
            }
        }
        return;
    }
    stats::Ticket ticket{};
    // The set hands the numbers over in ascending order, whatever field each stands in.
    std::copy(distinct.begin(), distinct.end(), ticket.begin());
    // The subspan counts from its own 0, so range_.first goes with it to let each draw's index be
    // one of the whole history, as ComputeDrawDate needs below.
    figures_ = stats::ComputeTicketFigures(history_.subspan(range_.first, range_.Draws()),
                                           static_cast<std::int32_t>(range_.first), ticket);
    for (int r = 0; r < 6; ++r) {
        const stats::TicketBin& b = figures_->bins[static_cast<std::size_t>(r)];
        const QString cells[] = {QString::number(b.matches), QString::number(b.observed),
                                 QString::number(b.expected, 'g', 5)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tiers_->setItem(r, c, item);
        }
    }
    for (const stats::TicketDraw& d : figures_->draws) {
        QString numbersText;
        for (const int n : d.numbers.numbers) {
            numbersText += QString::number(n) + ' ';
        }
        draws_->addItem(QStringLiteral("%1  %2  %3 (%4 matches)")
                            .arg(d.index)
                            .arg(QString::fromStdString(FormatIsoDate(ComputeDrawDate(d.index))))
                            .arg(numbersText.trimmed())
                            .arg(d.matches));
    }
    sentence_->setText(QString::fromStdString(stats::TicketSentence(*figures_)));
}

} // namespace kr::qt
