// Drives the main window with a long seeded stream of random user actions and
// checks after every one that the window shows what the calculation gives for
// the spin box's value. Replay a failure with PLOREX_SOAK_SEED=<seed>.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "forms/core/windows_1251_text.h"
#include "rtl/conversions.h"
#include "tests/expected/groups.h"
#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

using ui_driver::Press;

// A run's steps are numbered 0 to 3999 in the failure report.
constexpr int kSteps = 4000;

// Window, generator and edit marks live through the whole run, so each step starts from what the
// earlier ones left. A seed replays a run only while the random draws keep their number and order;
// an extra call to Uniform changes every later action.
class Soak {
public:
    // The form exists before ShowActive shows it, and the actions rely on that, since keys go to
    // whichever widget holds the focus.
    explicit Soak(std::uint32_t seed) : random_(seed) {
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
    }

    // Runs one random action; returns what it was, for the failure report.
    std::string Step() {
        // Text and focus are read before the action, because both checks compare the state
        // afterwards with them.
        const QString before = SpinText();
        const bool spinHadFocus = QApplication::focusWidget() == form_->SpinEdit1;
        const int kind = Uniform(0, 99);
        std::string action;
        bool steps = false;
        // The bands of kind set the shares: 30% typing, 15% pasting, 10% stepping, and 15% each
        // for moving the focus, editing a cell and control keys.
        if (kind < 30) {
            action = TypeKeys();
        } else if (kind < 45) {
            action = PasteText();
        } else if (kind < 55) {
            action = StepSpin();
            steps = true;
        } else if (kind < 70) {
            action = MoveFocus();
        } else if (kind < 85) {
            action = EditCell();
        } else {
            action = ControlKey();
        }
        // Both checks take the text from before the action. They only record failures, so the
        // action is still returned for the report.
        CheckSpinText(before, spinHadFocus, steps, action);
        CheckShows(before);
        return action;
    }

private:
    // Both ends are included, so an index into a table must be drawn up to its size minus one.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // Reads the raw text of the inner line edit, which can be empty or no number at all, unlike
    // Value(), which gives an int.
    QString SpinText() const { return form_->SpinEdit1->findChild<QLineEdit*>()->text(); }
    // An open cell editor is a child widget that holds the focus itself, so the grid's descendants
    // count too.
    bool InGrid() const {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr &&
               (focus == form_->StringGrid1 || form_->StringGrid1->isAncestorOf(focus));
    }

    // Joins up to four pieces with repeats allowed, so the result may be empty, or a mix such as
    // "-0x66".
    std::string RandomText() {
        static const std::array<const char*, 16> pieces = {"0",
                                                           "1",
                                                           "6",
                                                           "7",
                                                           "66",
                                                           "-",
                                                           "+",
                                                           " ",
                                                           "$",
                                                           "x",
                                                           "0x",
                                                           "ff",
                                                           "99999999999999999999",
                                                           "Группа",
                                                           "١٢",
                                                           ","};
        std::string text;
        for (int n = Uniform(0, 4); n > 0; --n) {
            text += pieces[static_cast<std::size_t>(Uniform(0, pieces.size() - 1))];
        }
        // One draw in 21 adds the long run of digits.
        if (Uniform(0, 20) == 0) {
            text.append(static_cast<std::size_t>(Uniform(100, 2000)), '5');  // long
        }
        return text;
    }

    // Sends one to four characters to whichever widget has the focus, so the same action may edit
    // the spin box, open a cell's editor or do nothing.
    std::string TypeKeys() {
        static const std::string keys = "0123456789+-.,ab x";
        std::string typed;
        for (int n = Uniform(1, 4); n > 0; --n) {
            typed += keys[static_cast<std::size_t>(Uniform(0, keys.size() - 1))];
        }
        if (QApplication::focusWidget() == form_->BitBtn1) {
            std::replace(typed.begin(), typed.end(), ' ', '0');  // a space would press Close
        }
        ui_driver::Type(QString::fromStdString(typed));
        // Asked after typing, when the current row is the one the keys may have changed. The row
        // indexes touched_, so it must lie in 0 to 6.
        if (InGrid()) {
            touched_[static_cast<std::size_t>(form_->StringGrid1->currentRow())] = true;
        }
        return "type \"" + typed + "\"";
    }

    std::string PasteText() {
        // The text is drawn before anything touches the window; the report quotes only its first
        // 40 bytes.
        const std::string text = RandomText();
        form_->SpinEdit1->setFocus(Qt::MouseFocusReason);
        ui_driver::PasteReplacing(QString::fromStdString(text));
        return "paste \"" + text.substr(0, 40) + "\"";
    }

    // The returned words are also data: CheckSpinText looks for "up" in them to learn the
    // direction, so the wording for a step down must not contain it.
    std::string StepSpin() {
        const bool up = Uniform(0, 1) == 1;
        if (Uniform(0, 1) == 1) {
            ui_driver::ClickSpinButton(*form_->SpinEdit1, up);
            return up ? "click up" : "click down";
        }
        // A key press goes to the focused widget, so the box needs the focus first; the button
        // click above names its widget.
        form_->SpinEdit1->setFocus(Qt::MouseFocusReason);
        Press(up ? Qt::Key_Up : Qt::Key_Down);
        return up ? "key up" : "key down";
    }

    std::string MoveFocus() {
        switch (Uniform(0, 2)) {
            case 0:
                Press(Qt::Key_Tab);
                return "tab";
            case 1:
                Press(Qt::Key_Backtab, Qt::ShiftModifier);
                return "shift+tab";
            default: {
                // Never the current cell: a click there opens its editor after a
                // double-click interval, which would make a run depend on timing.
                auto* grid = form_->StringGrid1;
                int row = Uniform(0, 6);
                int column = Uniform(0, 1);
                if (row == grid->currentRow() && column == grid->currentColumn()) {
                    // Moves one row on and wraps at the end: with row 6 current, (6 + 1) % 7 gives
                    // row 0.
                    row = (row + 1) % 7;
                }
                // Runs the event loop briefly, so that pending events are handled before the
                // cell's position is read.
                QTest::qWait(5);
                // visualRect gives viewport coordinates, which is why the click goes to the
                // viewport and not to the grid.
                const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
                QCoreApplication::processEvents();
                return "click cell " + std::to_string(column) + "," + std::to_string(row);
            }
        }
    }

    std::string EditCell() {
        if (!InGrid()) {
            // Leaving the spin box may change it; the edit comes with a later action.
            form_->StringGrid1->setFocus(Qt::TabFocusReason);
            return "focus the grid";
        }
        static const std::array<Qt::Key, 6> finish = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down,
                                                      Qt::Key_Up,     Qt::Key_Tab,    Qt::Key_F2};
        // Read before the keys are sent, because a finishing key such as Down or Tab can move the
        // current cell.
        const int row = form_->StringGrid1->currentRow();
        // Marked even when Escape ends the edit, so the row goes unchecked until the spin box's
        // text changes.
        touched_[static_cast<std::size_t>(row)] = true;
        Press(Qt::Key_F2);
        ui_driver::Type(QString::number(Uniform(0, 999)));
        const Qt::Key key = finish[static_cast<std::size_t>(Uniform(0, finish.size() - 1))];
        Press(key);
        return "edit row " + std::to_string(row) + ", finish with key " + std::to_string(key);
    }

    std::string ControlKey() {
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 9> keys = {{
            {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
        }};
        // The pair is copied, so key can be replaced below without touching the constant table.
        auto [key, modifiers] = keys[static_cast<std::size_t>(Uniform(0, keys.size() - 1))];
        if (QApplication::focusWidget() == form_->BitBtn1 && key == Qt::Key_Return) {
            key = Qt::Key_Escape;  // Enter would press Close
        }
        // Marked before the press, since Return, Home or End may move to another row and the
        // edited one would be missed.
        if (InGrid()) {
            touched_[static_cast<std::size_t>(form_->StringGrid1->currentRow())] = true;
        }
        Press(key, modifiers);
        return "key " + std::to_string(key) + (modifiers ? " with ctrl" : "");
    }

    // The spin box's text changes only as the action asks: a step writes the
    // limited neighbour, leaving the box may limit a number outside 1..6.
    void CheckSpinText(const QString& before, bool spinHadFocus, bool stepped,
                       const std::string& action) {
        const QString after = SpinText();
        // Unchanged text passes for every action: a step up at 6, for example, has nowhere to go.
        if (after == before) {
            return;
        }
        const std::optional<int> value = rtl::TryStrToInt(before.toStdString());
        // Text that is not a number steps as if it were 1: up gives 2, down gives 0, limited to 1.
        const int current = value.value_or(1);
        if (stepped) {
            const bool up = action.find("up") != std::string::npos;
            // The limit applies after the step: 66 up is 67, so 6 is expected; 0 up is 1.
            const int target = std::clamp(current + (up ? 1 : -1), 1, 6);
            EXPECT_EQ(after, QString::number(target)) << action;
            return;
        }
        // Only a box that had the focus and lost it may be limited: 66 becomes 6 and 0 becomes 1.
        const bool leftSpin = spinHadFocus && QApplication::focusWidget() != form_->SpinEdit1;
        if (leftSpin && value && (*value < 1 || *value > 6)) {
            EXPECT_EQ(after, QString::number(std::clamp(*value, 1, 6))) << action;
            return;
        }
        // Otherwise only what was typed or pasted into the box itself changes it.
        const bool editedSpin = spinHadFocus || action.rfind("paste", 0) == 0 ||
                                QApplication::focusWidget() == form_->SpinEdit1;
        EXPECT_TRUE(editedSpin) << action << ": the text changed from \"" << before.toStdString()
                                << "\" to \"" << after.toStdString() << "\"";
    }

    void CheckShows(const QString& before) {
        if (SpinText() != before) {
            touched_.fill(false);  // the change rewrote every cell
        }
        // The expected texts follow Value(), so caption and cells are checked even while the box
        // holds text that is no number.
        const int number = form_->SpinEdit1->Value();
        EXPECT_EQ(form_->Label1->text(), QString::fromStdString(expected::Caption(number)));
        for (int row = 1; row <= 6; ++row) {
            // An open editor suspends the cell checks for all rows, not just its own; the caption
            // and the visibility are still checked.
            if (!touched_[static_cast<std::size_t>(row)] && !form_->StringGrid1->Editing()) {
                EXPECT_EQ(forms::FromWindows1251(form_->StringGrid1->Cells(1, row)),
                          QString::fromStdString(expected::Text(number, row)))
                    << "row " << row;
            }
        }
        // No action may close the window, which is why the typing and control keys avoid pressing
        // Close.
        EXPECT_TRUE(form_->isVisible());
    }

    std::mt19937 random_;
    std::unique_ptr<TmainPlorexForm> form_;
    // Indexed by grid row, header row 0 included. True means the user may have changed the row, so
    // it need not match the calculation.
    std::array<bool, 7> touched_{};
};

TEST(Soak, RandomActionsNeverGarbleTheWindow) {
    // On Unix, QApplication takes the locale from the environment; this sets the decimal separator
    // of the C library back to a point.
    std::setlocale(LC_NUMERIC, "C");
    const char* fromEnvironment = std::getenv("PLOREX_SOAK_SEED");
    const std::uint32_t seed =
        fromEnvironment != nullptr
            ? static_cast<std::uint32_t>(std::strtoul(fromEnvironment, nullptr, 10))
            : 20261222U;
    Soak soak(seed);
    std::deque<std::string> recent;
    for (int step = 0; step < kSteps; ++step) {
        recent.push_back(soak.Step());
        // Keeps the last 12 actions: a failure at step 20 lists steps 9 to 20.
        if (recent.size() > 12) {
            recent.pop_front();
        }
        // The EXPECT checks in Step don't stop the test, so this looks after every step. FAIL then
        // returns, and the last action listed is the one that broke the window.
        if (::testing::Test::HasFailure()) {
            std::string trail;
            for (const auto& action : recent) {
                trail += "\n  " + action;
            }
            FAIL() << "seed " << seed << ", step " << step << "; the last actions:" << trail;
        }
    }
}

}  // namespace
