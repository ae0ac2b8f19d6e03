// The program's main window with two handlers that fail on a given input, so
// that a test in a real X session can bring up the error box: the spin box's
// change throws once group 5 is calculated, and the grid throws when its
// cursor reaches the last row. Built for the tests only, never installed.
#include <QTableWidget>
#include <stdexcept>

#include "forms/application/application.h"
#include "forms/core/events.h"
#include "window/mainPlorex.h"

using forms::Application;

int main() {
    Application->Initialize();
    Application->CreateForm<TmainPlorexForm>(mainPlorexForm);

    forms::TSpinEdit& spin = *mainPlorexForm->SpinEdit1;
    spin.OnChange = [calculate = spin.OnChange, &spin](QObject* sender) {
        calculate(sender);
        if (spin.Value() == 5) {
            throw std::runtime_error("Group 5 refused");
        }
    };

    forms::TStringGrid* grid = mainPlorexForm->StringGrid1;
    const forms::TNotifyEvent lastRowRefused = [grid](QObject* /*sender*/) {
        if (grid->currentRow() == grid->rowCount() - 1) {
            throw std::runtime_error("Last row refused");
        }
    };
    QObject::connect(grid, &QTableWidget::currentCellChanged, grid,
                     [grid, lastRowRefused] { forms::Fire(lastRowRefused, grid); });

    Application->Run();
}
