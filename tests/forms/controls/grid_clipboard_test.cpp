// Copying from the main window's grid: keys, the context menu and the cell
// editor, with either decimal separator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidgetSelectionRange>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "forms/core/windows_1251_text.h"
#include "tests/expected/groups.h"
#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

using ui_driver::Press;

// Drives the main form with key, mouse and context-menu events and compares the clipboard with the
// expected column-1 texts, under a point and a comma locale. The fixture builds the form under the
// chosen locale and moves the focus to its grid, so key presses in the tests land there. Menu
// tests queue a zero timer before requesting the menu, because the request returns only after the
// menu has closed. Clipboard and locale are process-wide, hence the clearing and resetting between
// steps.
struct SeparatorCase {
    const char* name;
    const char* locale;
    char separator;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failure message would
// show the struct as raw bytes.
void PrintTo(const SeparatorCase& param, std::ostream* out) {
    *out << param.name;
}

class GridCopyTest : public ::testing::TestWithParam<SeparatorCase> {
protected:
    void SetUp() override {
        // The locale must be set before the form is built, so that numbers formatted during
        // construction already use the tested separator. A null result means the locale is not
        // installed; the assertion then ends SetUp and the test body is skipped.
        ASSERT_NE(std::setlocale(LC_NUMERIC, GetParam().locale), nullptr);
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        // Later key presses rely on this focus, so a changed tab order fails here rather than as a
        // puzzling clipboard mismatch.
        ASSERT_EQ(QApplication::focusWidget(), form_->StringGrid1);
        QApplication::clipboard()->clear();
    }
    // Runs before the fixture's members are destroyed, so the form is torn down under the "C"
    // locale.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    static QString Copied() { return QApplication::clipboard()->text(); }
    QString Value(int row) const {
        return QString::fromStdString(expected::Text(1, row, GetParam().separator));
    }
    // Both ends are included and no newline trails: rows 2 to 4 give three lines with two newlines
    // between them.
    QString Values(int first, int last) const {
        QStringList lines;
        for (int row = first; row <= last; ++row) {
            lines.append(Value(row));
        }
        return lines.join(u'\n');
    }

    // Asks for the grid's context menu as the menu key does: the window
    // system turns that key into this event.
    void RequestMenu() {
        auto* grid = form_->StringGrid1;
        // visualRect answers in viewport coordinates, which is why the event goes to the viewport
        // and not to the grid itself.
        const QPoint where = grid->visualRect(grid->currentIndex()).center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, where,
                                  grid->viewport()->mapToGlobal(where));
        QApplication::sendEvent(grid->viewport(), &request);
    }

    // Opens the grid's context menu from the keyboard and picks an item.
    void PickFromMenu(int item) {
        // Queued first because the menu runs its own event loop inside RequestMenu; the timer
        // fires in that loop, once the popup is up.
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // A menu opens here with nothing highlighted, so the first Down lands on item 0: item
            // 0 takes one press, item 1 takes two.
            for (int i = 0; i <= item; ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        RequestMenu();
        // The offscreen platform leaves the window inactive after a popup: a
        // window system makes it active again, with the focus where it was.
        ui_driver::ShowActive(*form_);
        // A failed assertion leaves this helper alone; the calling test still goes on.
        ASSERT_EQ(QApplication::focusWidget(), form_->StringGrid1);
    }

    std::unique_ptr<TmainPlorexForm> form_;
};

TEST_P(GridCopyTest, KeysCopyTheCurrentCellOrTheSelectedRange) {
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(), Value(1)) << "one cell: its text alone";

    Press(Qt::Key_Down);
    // The plain Down made row 2 the anchor; two Shift+Down presses carry the other end to row 4.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Copied(), Values(2, 4)) << "rows 2 to 4, one line each";

    Press(Qt::Key_Up, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(), Values(2, 3)) << "the range made smaller";

    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(), Values(2, 3)) << "the label column is never selected";
}

// However the user selects, the selection holds value cells only: the fixed
// cells are not selectable, and the copy is what the selection shows.
TEST_P(GridCopyTest, SelectingEverythingOrDraggingIntoTheFixedCellsTakesTheValuesOnly) {
    auto* grid = form_->StringGrid1;
    const auto centre = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    // A drag over the cells on its way, as the mouse takes it.
    const auto drag = [grid](const std::vector<QPoint>& path) {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, path.front());
        for (const QPoint& to : path) {
            // QTest's move carries no button; a drag's does.
            QMouseEvent move(QEvent::MouseMove, QPointF(to),
                             grid->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &move);
        }
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, path.back());
    };
    const struct {
        const char* name;
        std::function<void()> select;
        int first, last;  // the value rows selected
    } cases[] = {
        {"Ctrl+A", [] { Press(Qt::Key_A, Qt::ControlModifier); }, 1, 6},
        {"a drag from %= up to the corner",
         [&] {
             // Upwards through rows 3, 2 and 1, then left into the label column and up to the
             // corner; the last two points must add nothing to rows 1 to 3.
             drag({centre(3, 1), centre(2, 1), centre(1, 1), centre(1, 0), centre(0, 0)});
         },
         1, 3},
    };
    for (const auto& c : cases) {
        grid->setCurrentCell(1, 1);
        c.select();
        for (const QTableWidgetSelectionRange& range : grid->selectedRanges()) {
            EXPECT_TRUE(range.topRow() >= 1 && range.leftColumn() >= 1)
                << c.name << ": a fixed cell in the selection from row " << range.topRow()
                << ", column " << range.leftColumn();
        }
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Copied(), Values(c.first, c.last)) << c.name << ", then Ctrl+C";
        // Otherwise the text left by Ctrl+C would satisfy the next check even if the menu copied
        // nothing.
        QApplication::clipboard()->clear();
        PickFromMenu(0);
        EXPECT_EQ(Copied(), Values(c.first, c.last)) << c.name << ", then Копировать";
    }
}

TEST_P(GridCopyTest, TheContextMenuCopiesTheSelectionOrTheWholeTable) {
    Press(Qt::Key_Down, Qt::ShiftModifier);
    PickFromMenu(0);
    EXPECT_EQ(Copied(), Values(1, 2)) << "Copy";

    PickFromMenu(1);
    QStringList lines;
    for (int row = 1; row <= 6; ++row) {
        // The labels count from 0 but the value rows from 1, so row 1 takes label 0.
        const std::string& label = expected::RowLabels()[static_cast<std::size_t>(row - 1)];
        lines.append(QString::fromStdString(label) + u'\t' + Value(row));
    }
    EXPECT_EQ(Copied(), lines.join(u'\n')) << "Copy All";
    EXPECT_EQ(Copied().count(u'\n'), 5);

    Press(Qt::Key_A, Qt::ControlModifier);
    // The expected text is already on the clipboard from the previous pick, so it has to go first.
    QApplication::clipboard()->clear();
    PickFromMenu(1);
    EXPECT_EQ(Copied(), lines.join(u'\n')) << "Ctrl+A, then Копировать всё";
}

TEST_P(GridCopyTest, TheMenuNamesItsItems) {
    QStringList names;
    QTimer::singleShot(0, [&names] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            names.append(action->text());
        }
        // Closing the menu ends its event loop and lets RequestMenu return, with the names already
        // filled in.
        menu->close();
    });
    RequestMenu();
    // The tests run in English; translations_test.cpp has the other languages.
    EXPECT_EQ(names, QStringList({"Copy", "Copy All"}));
}

TEST_P(GridCopyTest, TheKeyboardsMenuOpensBelowTheCurrentCellLeavingItInSight) {
    auto* grid = form_->StringGrid1;
    for (const int row : {1, 4}) {
        grid->setCurrentCell(row, 1);
        const QRect cell = grid->visualRect(grid->currentIndex());
        // QRect's bottom is the last pixel row inside the cell: top 20 and height 20 give 39, not
        // 40.
        const QPoint below = grid->viewport()->mapToGlobal(cell.bottomLeft());
        QPoint opened;
        QTimer::singleShot(0, [&opened] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            opened = menu->geometry().topLeft();
            menu->close();
        });
        RequestMenu();
        EXPECT_EQ(opened, below) << "row " << row;
    }
}

TEST_P(GridCopyTest, TheCellEditorCopiesAndPastesItsOwnText) {
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    Press(Qt::Key_Home);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(), Value(1).left(1)) << "the editor's selection, not the cell";
    // End also drops the selection, so the paste appends: a cell "12" would become "121".
    Press(Qt::Key_End);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), Value(1) + Value(1).left(1));
    // Return commits the text and closes the editor, so the result is read from the cell's item
    // and not through the editor pointer.
    Press(Qt::Key_Return);
    EXPECT_EQ(form_->StringGrid1->item(1, 1)->text(), Value(1) + Value(1).left(1));
}

// The last argument names the runs "point" and "comma" instead of numbering them; GoogleTest needs
// these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Separators, GridCopyTest,
                         ::testing::Values(SeparatorCase{"point", "C", '.'},
                                           SeparatorCase{"comma", PLOREX_TEST_COMMA_LOCALE, ','}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
