// The anchor of the application benchmarks: the least a Qt Widgets program
// needs to show what the calculator shows. The same five widgets at the same
// places, the same seven texts at start and on every change of the spin box
// text, from the values of the same calc::ComputeGroupValues written by
// QString::number(v, 'g', 15); nothing else: no form layer, no font
// substitutes, no codec, no scroll area, no style proxy.
//
// Usage: plorex_plain_anchor [--selected]
// --selected starts it with the spin box's text selected, as the calculator
// starts: the fair peer at rest, where the toolkit draws the selection anew
// at every blink of the text cursor.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <optional>

#include "calc/coefficients.h"

namespace {

constexpr std::array<const char*, 6> kRowLabels = {"tt1=", "tt2=", "%=", "Ta1=", "Ta2=", "T0="};
constexpr int kRows = 7;
constexpr int kColumns = 2;

class AnchorWindow : public QWidget {
public:
    AnchorWindow() {
        setWindowTitle(QStringLiteral("Расчет Plorex"));
        setGeometry(192, 114, 870, 505);

        label_ = new QLabel(this);
        label_->setGeometry(232, 32, 32, 13);

        spin_ = new QSpinBox(this);
        spin_->setGeometry(320, 64, 33, 22);
        spin_->setRange(1, 6);

        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        close->setGeometry(592, 40, 75, 25);
        connect(close, &QPushButton::clicked, this, &QWidget::close);

        // Column widths and row height as the calculator's grid has them,
        // its 1-pixel grid line included.
        grid_ = new QTableWidget(kRows, kColumns, this);
        grid_->setGeometry(56, 136, 633, 305);
        grid_->horizontalHeader()->hide();
        grid_->verticalHeader()->hide();
        grid_->verticalHeader()->setDefaultSectionSize(25);
        grid_->setColumnWidth(0, 101);
        grid_->setColumnWidth(1, 301);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                grid_->setItem(row, column, new QTableWidgetItem);
            }
        }
        for (int row = 1; row < kRows; ++row) {
            grid_->item(row, 0)->setText(
                QString::fromLatin1(kRowLabels[static_cast<std::size_t>(row - 1)]));
        }
        grid_->setCurrentCell(1, 1);

        Write(spin_->value());
        connect(spin_, &QSpinBox::textChanged, this, [this] { Write(spin_->value()); });
    }

    void SelectSpinText() { spin_->selectAll(); }

private:
    // The caption and the six values of the group, written as a Qt program
    // writes numbers.
    void Write(int group) {
        const std::optional<calc::GroupValues> v = calc::ComputeGroupValues(group);
        if (!v) {
            label_->setText(QStringLiteral("Группа №%1").arg(group));
            label_->adjustSize();
            return;
        }
        label_->setText(QStringLiteral("Группа №%1   %2").arg(group).arg(v->percent));
        label_->adjustSize();
        const std::array<double, 6> values = {v->tt1, v->tt2, v->fraction, v->Ta1, v->Ta2, v->T0};
        for (int row = 1; row < kRows; ++row) {
            grid_->item(row, 1)->setText(
                QString::number(values[static_cast<std::size_t>(row - 1)], 'g', 15));
        }
    }

    QLabel* label_;
    QSpinBox* spin_;
    QTableWidget* grid_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    AnchorWindow window;
    window.show();
    // As the calculator does: without a window manager nothing else would
    // give the window the focus, and the spin box draws differently with it.
    window.activateWindow();
    if (QCoreApplication::arguments().contains(QStringLiteral("--selected"))) {
        window.SelectSpinText();
    }
    return QApplication::exec();
}
