/*
 * Drives a grid in a shown window with simulated keys and clicks, and checks the current cell,
 * cell text, selection, focus and painted pixels. SetUp builds two columns by seven rows beside a
 * line edit and gives the grid the focus. Column 0 and row 0 are fixed, so the value cells are
 * column 1, rows 1 to 6. Helpers and points name a cell as column then row, while Qt's model index
 * and item calls take the row first. Tables of cases share one grid, so each loop puts back the
 * state its next case relies on.
 */
#include "forms/controls/string_grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "forms/core/form.h"
#include "tests/support/ui_driver.h"

namespace {

using forms::TStringGrid;
using ui_driver::Press;
using ui_driver::Type;

// A grid set up as the main window's, beside another control.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(700, 360);
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(5, 5, 100, 22);
        grid_ = new TStringGrid(window_.get());
        grid_->setObjectName("grid");
        grid_->setGeometry(5, 40, 633, 305);
        grid_->SetColCount(2);
        grid_->SetRowCount(7);
        grid_->SetDefaultColWidth(300);
        grid_->SetOptions(
            "goFixedVertLine|goFixedHorzLine|goVertLine|goHorzLine|goRangeSelect|goEditing");
        // Loaded follows the setters because the option names are checked here: an unknown one
        // throws from this call, not from SetOptions.
        grid_->Loaded();
        for (int row = 0; row < 7; ++row) {
            grid_->SetCells(1, row, "v" + std::to_string(row));
        }
        ui_driver::ShowActive(*window_);
        grid_->setFocus(Qt::TabFocusReason);
    }

    QPoint CellCentre(int column, int row) const {
        return grid_->visualRect(grid_->model()->index(row, column)).center();
    }
    void ClickCell(int column, int row) {
        QTest::qWait(20);  // a person's click never follows a key within a millisecond
        // The event goes to the viewport, not the grid, because visualRect gives cell positions in
        // viewport coordinates.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(column, row));
    }
    QPoint Current() const { return {grid_->currentColumn(), grid_->currentRow()}; }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Owns both widgets below through Qt's parent link, so the two raw pointers must not be
    // deleted and are valid only while the window lives.
    std::unique_ptr<QWidget> window_;
    QLineEdit* other_ = nullptr;
    TStringGrid* grid_ = nullptr;
};

TEST_F(StringGridTest, Layout) {
    EXPECT_EQ(grid_->ColWidths(0), 300);
    // A width set on one column overrides the default for that column alone; column 1 keeps its
    // 300.
    grid_->SetColWidths(0, 100);
    EXPECT_EQ(grid_->ColWidths(0), 100);
    EXPECT_EQ(grid_->ColWidths(1), 300);
    // Cells of 24 pixels with a 1-pixel line after each.
    EXPECT_EQ(grid_->visualRect(grid_->model()->index(2, 0)).top(), 2 * 25);
    EXPECT_EQ(grid_->visualRect(grid_->model()->index(0, 1)).left(), 101);
    EXPECT_EQ(grid_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(grid_->horizontalHeader()->isVisible());
    EXPECT_EQ(Current(), QPoint(1, 1));
}

TEST_F(StringGridTest, EditingStartsByTypingBackspaceEnterF2OrAClickOnTheCurrentCell) {
    const struct {
        const char* name;
        std::function<void()> start;
        const char* typed;
        // No result contains any of "old": whichever way the edit starts, the first text typed
        // replaces the whole value. In the first case "4" both opens the editor and becomes its
        // text, and "2" is added to it.
        const char* result;
    } cases[] = {
        {"typing replaces", [] { Type("4"); }, "2", "42"},
        {"backspace", [] { Press(Qt::Key_Backspace); }, "x", "x"},
        {"enter", [] { Press(Qt::Key_Return); }, "y", "y"},
        {"F2", [] { Press(Qt::Key_F2); }, "z", "z"},
        {"click on the current cell", [this] { ClickCell(1, 1); }, "w", "w"},
    };
    for (const auto& c : cases) {
        grid_->SetCells(1, 1, "old");
        c.start();
        // The editor may open from the event loop after the start action has returned, hence the
        // wait. It is an ASSERT because typing with no editor open would start an edit of its own
        // and blur the cause.
        ASSERT_TRUE(QTest::qWaitFor([this] { return grid_->Editing(); }, 3000)) << c.name;
        Type(c.typed);
        Press(Qt::Key_Return);
        EXPECT_FALSE(grid_->Editing()) << c.name;
        EXPECT_EQ(grid_->Cells(1, 1), c.result) << c.name;
        EXPECT_EQ(Current(), QPoint(1, 1)) << c.name;
    }
}

TEST_F(StringGridTest, EditingEndsWithEnterAMoveOrTheFocusLeavingAndEscapeKeepsTheText) {
    const struct {
        const char* name;
        Qt::Key key;
        QPoint current;
        bool gridHasFocus;
    } cases[] = {
        {"enter", Qt::Key_Return, {1, 1}, true},
        {"escape", Qt::Key_Escape, {1, 1}, true},
        {"down", Qt::Key_Down, {1, 2}, true},
        {"tab", Qt::Key_Tab, {1, 1}, false},
    };
    // The tab case has to stay last, since the check after the loop looks at where it left the
    // focus.
    for (const auto& c : cases) {
        grid_->setFocus(Qt::TabFocusReason);
        // The down case ends on row 2, so the cell is set again before each edit.
        grid_->setCurrentCell(1, 1);
        Type("typed");
        Press(c.key);
        EXPECT_FALSE(grid_->Editing()) << c.name;
        // This holds for Escape too: it closes the editor but does not bring back the earlier
        // text.
        EXPECT_EQ(grid_->Cells(1, 1), "typed") << c.name;
        EXPECT_EQ(Current(), c.current) << c.name;
        EXPECT_EQ(grid_->hasFocus(), c.gridHasFocus) << c.name;
        // Without this reset, "typed" left by one case would let the next pass even if its own
        // edit were lost.
        grid_->SetCells(1, 1, "v1");
    }
    // Tab left the grid for the next control, not the next cell.
    EXPECT_EQ(QApplication::focusWidget(), other_);
}

TEST_F(StringGridTest, FixedCellsTakeNeitherTheCursorNorAnEdit) {
    other_->setFocus(Qt::TabFocusReason);
    ClickCell(0, 3);  // the grid takes the focus, from wherever it was
    EXPECT_TRUE(grid_->hasFocus());
    ClickCell(1, 0);
    EXPECT_EQ(Current(), QPoint(1, 1));
    EXPECT_TRUE(grid_->hasFocus());
    // From (1, 1) each of these keys points at a fixed cell or beyond, so the current cell must
    // stay put.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp}) {
        Press(key);
        EXPECT_EQ(Current(), QPoint(1, 1)) << key;
    }
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Current(), QPoint(1, 6));
    for (int row = 0; row < 7; ++row) {
        // Qt's item() gives null for a cell without an item, so the grid must hold items even in
        // column 0, where SetUp puts no text.
        EXPECT_FALSE(grid_->item(row, 0)->flags() & Qt::ItemIsEditable) << row;
    }
    EXPECT_FALSE(grid_->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid_->item(3, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(StringGridTest, ShiftArrowsAndADragSelectARangeOfValueCellsOnly) {
    // A drag moves over every cell on its way, through the waypoints in turn.
    const auto drag = [this](std::vector<QPoint> waypoints) {
        QTest::qWait(20);
        QPoint at = waypoints.front();
        QTest::mousePress(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(at.x(), at.y()));
        for (const QPoint next : waypoints) {
            while (at != next) {
                // Each difference of comparisons is -1, 0 or 1, so the point moves at most one
                // cell along each axis. From (1, 5) to (0, 5) the step is (-1, 0); from (1, 4) to
                // (1, 0) it is (0, -1), four times.
                at += QPoint((next.x() > at.x()) - (next.x() < at.x()),
                             (next.y() > at.y()) - (next.y() < at.y()));
                QTest::mouseMove(grid_->viewport(), CellCentre(at.x(), at.y()));
            }
        }
        QTest::mouseRelease(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                            CellCentre(at.x(), at.y()));
    };
    const auto shift = [](std::vector<Qt::Key> keys) {
        // The keys are captured by copy because the returned function runs long after this call's
        // parameter has gone.
        return [keys] {
            for (const Qt::Key key : keys) {
                Press(key, Qt::ShiftModifier);
            }
        };
    };
    const struct {
        const char* name;
        std::function<void()> select;
        // Both ends are inclusive. For Down, Left, Up, Up with Shift held, the range grows to rows
        // 1 to 2, Left changes nothing, the first Up shrinks it to row 1 and the second stops at
        // the fixed row.
        int firstRow;  // the value rows selected, in column 1
        int lastRow;
    } cases[] = {
        {"shift+down twice", shift({Qt::Key_Down, Qt::Key_Down}), 1, 3},
        {"shift+page down", shift({Qt::Key_PageDown}), 1, 6},
        {"shift+ctrl+end", [] { Press(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier); }, 1,
         6},
        {"shift+ctrl+end, then shift+up",
         [] {
             // The range keeps its start at row 1 while its other end goes to 6, then back to 5.
             Press(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
             Press(Qt::Key_Up, Qt::ShiftModifier);
         },
         1, 5},
        {"shift+down, then shift+left and shift+up into the fixed cells",
         shift({Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}), 1, 1},
        {"a drag down",
         [&drag] {
             drag({{1, 2}, {1, 5}});
         },
         2, 5},
        {"a drag up into the fixed row",
         [&drag] {
             drag({{1, 4}, {1, 0}});
         },
         1, 4},
        {"a drag into the fixed column",
         [&drag] {
             drag({{1, 3}, {1, 5}, {0, 5}});
         },
         3, 5},
        {"ctrl+a", [] { Press(Qt::Key_A, Qt::ControlModifier); }, 1, 6},
    };
    for (const auto& c : cases) {
        // Going to the end first makes Ctrl+Home a real move even if the last case finished on (1,
        // 1), so its range cannot linger.
        Press(Qt::Key_End, Qt::ControlModifier);  // the range starts from here
        Press(Qt::Key_Home, Qt::ControlModifier);
        c.select();
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 2; ++column) {
                // All 14 cells are compared, so a selected fixed cell fails the case just as a
                // missing value cell does.
                const bool expected = column == 1 && row >= c.firstRow && row <= c.lastRow;
                EXPECT_EQ(grid_->selectionModel()->isSelected(grid_->model()->index(row, column)),
                          expected)
                    << c.name << ": cell " << column << ", " << row;
            }
        }
        EXPECT_FALSE(grid_->IsFixed(grid_->currentColumn(), grid_->currentRow())) << c.name;
        EXPECT_FALSE(grid_->Editing()) << c.name;
    }
}

TEST_F(StringGridTest, TheCurrentCellStaysHighlightedWithoutTheFocus) {
    // Sample the current cell's background away from its text.
    const auto background = [this] {
        const QRect cell = grid_->visualRect(grid_->model()->index(1, 1));
        const QImage image = grid_->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 10, cell.center().y());
    };
    // Both widgets share one window, which stays active as the focus moves between them, so the
    // Active colours apply in both checks.
    const QColor highlight = grid_->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = grid_->palette().color(QPalette::Active, QPalette::Base);
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(background(), highlight);
    grid_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(background(), base);  // a focus frame instead
}

TEST_F(StringGridTest, TheEditorDrawsTheTextWhereTheCellDrewIt) {
    // The box around the ink of the cell's first glyph: where the text is
    // drawn, whatever else the cell or its editor draws at the sides.
    const auto firstGlyphInk = [this] {
        const QRect cell = grid_->visualRect(grid_->model()->index(1, 1));
        // Grabbing the viewport also renders its child widgets, so the same code measures the
        // painted cell and the open editor.
        const QImage image = grid_->viewport()->grab().toImage();
        const QColor background = image.pixelColor(cell.right() - 10, cell.bottom() - 3);
        const int glyphWidth = grid_->fontMetrics().horizontalAdvance(u'W');
        // Starts empty and grows by union with each ink pixel; if none is found it stays empty,
        // which the ASSERT below catches.
        QRect ink;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
            for (int x = cell.left() + 1; x <= cell.left() + 2 + glyphWidth; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Ink is what differs from the background by more than 96 of 255 grey levels: on
                // white, black differs by 255 and counts, while a grey of 200 differs by 55 and
                // does not.
                if (std::abs(qGray(pixel.rgb()) - qGray(background.rgb())) > 96) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        return ink.translated(-cell.topLeft());
    };
    grid_->SetCells(1, 1, "Wide text");
    const QRect painted = firstGlyphInk();
    ASSERT_FALSE(painted.isEmpty());
    Press(Qt::Key_F2);
    ASSERT_TRUE(grid_->Editing());
    Press(Qt::Key_End);  // no selection: the text in its own colour
    EXPECT_EQ(firstGlyphInk(), painted);
    Press(Qt::Key_Return);
}

TEST_F(StringGridTest, UnknownOptionIsAnErrorWhenLoaded) {
    TStringGrid grid;
    grid.setObjectName("StringGrid9");
    // Stands outside the try block, as an unknown name must be accepted until Loaded.
    grid.SetOptions("goEditing|goSomethingElse");
    try {
        grid.Loaded();
        FAIL() << "no error";
    } catch (const forms::EFormError& error) {
        EXPECT_STREQ(error.what(), "StringGrid9.Options: unknown option \"goSomethingElse\"");
    }
}

}  // namespace
