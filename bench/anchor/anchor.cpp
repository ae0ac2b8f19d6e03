// The anchor of the application benchmarks: the least a Qt Widgets program
// needs to show what the calculator shows. The same five widgets at the same
// places, the same seven texts at start and on every change of the spin box
// text, computed by the same calc::CalculateGroup; nothing else: no form
// layer, no font substitutes, no codec, no scroll area, no style proxy.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <string_view>

#include "calc/coefficients.h"
#include "rtl/conversions.h"

namespace {

constexpr std::array<const char*, 6> kRowLabels = {"tt1=", "tt2=", "%=", "Ta1=", "Ta2=", "T0="};
constexpr int kRows = 7;
constexpr int kColumns = 2;

// The texts come in Windows-1251; the few letters they use are decoded by
// table, so that the anchor loads no codec.
QString FromWindows1251(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += QChar(code);
        } else if (code >= 0xC0) {
            text += QChar(0x0410 + (code - 0xC0));  // А..я
        } else if (code == 0xA8) {
            text += QChar(0x0401);  // Ё
        } else if (code == 0xB8) {
            text += QChar(0x0451);  // ё
        } else if (code == 0xB9) {
            text += QChar(0x2116);  // №
        } else {
            text += QChar(QChar::ReplacementCharacter);
        }
    }
    return text;
}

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

private:
    void Write(int group) {
        const calc::GroupResult result = calc::CalculateGroup(group, rtl::DecimalSeparator());
        label_->setText(FromWindows1251(result.caption));
        label_->adjustSize();
        for (int row = 1; row < kRows; ++row) {
            grid_->item(row, 1)->setText(
                FromWindows1251(result.texts[static_cast<std::size_t>(row - 1)]));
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
    return QApplication::exec();
}
