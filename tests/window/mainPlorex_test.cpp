/*
 * Drives the main window as a user would, by keys, typing, pasting and clicks, and compares what
 * it shows with a table of expected texts. The fixture builds, shows and activates a new form for
 * each test, so a test begins at number 1 with the focus in the spin box. Most tests act through
 * the driver's helpers and then have the fixture read the label and the value cells back in one
 * go. The numeric locale is shared by the whole process and decides the decimal separator, so it
 * is reset around each test.
 */
#include "window/mainPlorex.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <clocale>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/beep.h"
#include "forms/core/windows_1251_text.h"
#include "tests/expected/groups.h"
#include "tests/support/ui_driver.h"

namespace {

using ui_driver::Press;
using ui_driver::Type;

// Grid rows with labels count from 1, since row 0 is the empty heading, while the list counts from
// 0: row 1 reads element 0. Row 0 must not be passed, as the cast would turn -1 into a huge index.
QString RowLabel(int row) {
    return QString::fromStdString(expected::RowLabels()[static_cast<std::size_t>(row - 1)]);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the form is built, because the form already calculates its texts for number 1
        // by the time it first paints.
        std::setlocale(LC_NUMERIC, "C");
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
    }
    // Undoes a test's change of locale even when one of its assertions ended it early; otherwise
    // the comma would carry over into whatever runs next.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    // The field inside the spin box gives the text exactly as typed, which may be empty or out of
    // range and so differ from the number in use.
    QLineEdit* SpinField() const { return form_->SpinEdit1->findChild<QLineEdit*>(); }
    QString SpinText() const { return SpinField()->text(); }
    QString Caption() const { return form_->Label1->text(); }
    // Column comes first here, as in Cells, whereas the toolkit's own item() and setCurrentCell()
    // take the row first. The cell's bytes are converted from Windows-1251 so that Cyrillic
    // compares as Unicode.
    QString Cell(int column, int row) const {
        return forms::FromWindows1251(
            form_->StringGrid1->Cells(column, row));  // throws for no cell
    }

    // Expects the label and the six value cells to show the expectations
    // table's caption and texts for the number.
    void ExpectShows(int number, const std::string& where, char separator = '.') const {
        // These checks do not stop at a failure, so one run reports every wrong row; the text in
        // where tells which step of a table-driven test it belongs to.
        EXPECT_EQ(Caption(), QString::fromStdString(expected::Caption(number))) << where;
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(Cell(1, row), QString::fromStdString(expected::Text(number, row, separator)))
                << where << ", row " << row;
        }
    }

    std::unique_ptr<TmainPlorexForm> form_;
};

TEST_F(MainWindowTest, StartsWithGroupOneCalculated) {
    // Written out in full, so that the start is also checked independently of the expectations
    // table.
    EXPECT_EQ(Caption(), QString::fromUtf8("Группа №1   50"));
    ExpectShows(1, "start");
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(Cell(0, row), RowLabel(row));
    }
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(form_->StringGrid1->ColWidths(0), 100);
    EXPECT_EQ(form_->StringGrid1->ColWidths(1), 300);
    EXPECT_EQ(form_->percent, 50);
    EXPECT_EQ(form_->tt2, 66.0);

    // The focus is in the spin box with its text selected, so a digit replaces it.
    EXPECT_EQ(QApplication::focusWidget(), form_->SpinEdit1);
    EXPECT_EQ(SpinField()->selectedText(), "1");
    // The current cell starts at the first value, so one Down in the grid leads to row 2; the test
    // of an edited cell counts on this.
    EXPECT_EQ(form_->StringGrid1->currentRow(), 1);
    EXPECT_EQ(form_->StringGrid1->currentColumn(), 1);
}

TEST_F(MainWindowTest, TheWindowAndItsControlsSitWhereTheFormSays) {
    EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Расчет Plorex"));
    // The designed size and place are the outer ones, frame included.
    EXPECT_EQ(form_->frameGeometry(), QRect(192, 114, 870, 505));
    EXPECT_EQ(form_->SpinEdit1->geometry(), QRect(320, 64, 33, 22));
    EXPECT_EQ(form_->BitBtn1->geometry(), QRect(592, 40, 75, 25));
    EXPECT_EQ(form_->StringGrid1->geometry(), QRect(56, 136, 633, 305));
    EXPECT_EQ(form_->BitBtn1->text(), "&Close");
    EXPECT_EQ(form_->BitBtn1->iconSize(), QSize(18, 18));
    EXPECT_FALSE(form_->BitBtn1->icon().isNull());
    // A font sized in points reports a pixel size of -1; QFontInfo then gives the size actually
    // used.
    EXPECT_EQ(form_->font().pixelSize() > 0 ? form_->font().pixelSize()
                                            : QFontInfo(form_->font()).pixelSize(),
              11);

    // The label grows to the right from its left edge to fit its caption.
    const QRect label = form_->Label1->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(232, 32));
    EXPECT_GT(label.width(), 32);
    EXPECT_EQ(label.width(), form_->Label1->sizeHint().width());
}

// One step of what a user does, and what the window must show afterwards.
struct Step {
    std::function<void()> act;
    // Compared apart from the number shown, because the two can differ: an emptied field shows the
    // results of 1, and "0x5" those of 5.
    QString spinText;
    int shown;  // the number whose caption and texts the window shows
};

TEST_F(MainWindowTest, WhatTheUserDoesAndWhatTheWindowShows) {
    const auto tab = [] { Press(Qt::Key_Tab); };
    // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held.
    const auto backTab = [] { Press(Qt::Key_Backtab, Qt::ShiftModifier); };
    const struct {
        const char* name;
        // Steps build on one another within a case. In the first, 6 replaces the selected 1, a
        // second 6 makes 66, which is shown as it stands, and only leaving the field brings it
        // back to 6. Likewise -3 is shown while the field has the focus and becomes 1 on leaving,
        // but an empty text stays empty.
        std::vector<Step> steps;
    } cases[] = {
        {"typing 6, then 6 again, then leaving",
         {{[] { Type("6"); }, "6", 6}, {[] { Type("6"); }, "66", 66}, {tab, "6", 6}}},
        {"deleting the whole text",
         {{[] { Press(Qt::Key_Backspace); }, "", 1}, {tab, "", 1}, {backTab, "", 1}}},
        {"pasting hexadecimal",
         {{[] { ui_driver::PasteReplacing("0x5"); }, "0x5", 5}, {tab, "0x5", 5}}},
        {"pasting a negative number",
         {{[] { ui_driver::PasteReplacing("  -3"); }, "  -3", -3}, {tab, "1", 1}}},
        {"pasting letters", {{[] { ui_driver::PasteReplacing("abc"); }, "abc", 1}}},
        {"the up key", {{[] { Press(Qt::Key_Up); }, "2", 2}, {[] { Press(Qt::Key_Up); }, "3", 3}}},
        {"down at 1", {{[] { Press(Qt::Key_Down); }, "1", 1}}},
        {"the up button at 6",
         {{[] { Type("6"); }, "6", 6},
          {[this] { ui_driver::ClickSpinButton(*form_->SpinEdit1, true); }, "6", 6}}},
    };
    for (const auto& c : cases) {
        // The cases share one form, so each is first brought back to number 1 with the focus in
        // the spin box, wherever the last one ended.
        form_->SpinEdit1->SetValue(1);
        form_->SpinEdit1->setFocus(Qt::TabFocusReason);
        int index = 0;
        for (const Step& step : c.steps) {
            step.act();
            const std::string where = std::string(c.name) + ", step " + std::to_string(++index);
            EXPECT_EQ(SpinText(), step.spinText) << where;
            ExpectShows(step.shown, where);
        }
    }
}

TEST_F(MainWindowTest, PageAndLineKeysInTheSpinBoxDoNotStep) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        // From 2, a jump to either end of the range would show as well, as 1 or 6; from 1, a step
        // down would change nothing and go unnoticed.
        form_->SpinEdit1->SetValue(2);  // a step either way would show
        form_->SpinEdit1->setFocus(Qt::TabFocusReason);
        Press(c.key, c.modifiers);
        EXPECT_EQ(SpinText(), QString("2")) << c.name;
        ExpectShows(2, c.name);
        EXPECT_EQ(QApplication::focusWidget(), form_->SpinEdit1) << c.name;
    }
}

TEST_F(MainWindowTest, ANumberOutsideTheTableKeepsTheLastResults) {
    // The first 4 replaces the selected 1 and calculates group 4; the second is added behind it.
    // For 44 the caption changes and the cells take the table's texts for it, the first one empty,
    // but percent keeps the 90 that the first key set.
    Type("4");
    Type("4");  // "44"
    ExpectShows(44, "44");
    EXPECT_EQ(form_->percent, 90);  // still group 4's
    EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(MainWindowTest, EnterOnlyBeepsInTheSpinBoxAndEditsInTheGrid) {
    // Only the difference counts, so beeps sounded earlier do not matter.
    const std::size_t before = forms::BeepCount();
    Press(Qt::Key_Return);
    EXPECT_EQ(forms::BeepCount() - before, 1U);
    EXPECT_TRUE(form_->isVisible());

    form_->StringGrid1->setFocus(Qt::TabFocusReason);
    // The first Return opens the cell editor and the second closes it; neither may reach the Close
    // button.
    Press(Qt::Key_Return);
    EXPECT_TRUE(form_->StringGrid1->Editing());
    Press(Qt::Key_Return);
    EXPECT_FALSE(form_->StringGrid1->Editing());
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(MainWindowTest, AnEditedCellKeepsItsTextUntilTheNextChange) {
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);  // spin box, button, grid
    ASSERT_EQ(QApplication::focusWidget(), form_->StringGrid1);
    Press(Qt::Key_Down);
    // Typing on a cell opens its editor, with the typed text in place of the calculated one.
    Type("123");
    Press(Qt::Key_Escape);  // keeps what was typed
    EXPECT_EQ(Cell(1, 2), "123");
    Press(Qt::Key_Tab);  // back to the spin box
    ASSERT_EQ(QApplication::focusWidget(), form_->SpinEdit1)
        << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(Cell(1, 2), "123");
    // Stepping from 1 to 2 calculates again and writes all six cells, so the typed 123 in row 2 is
    // lost only here, not on leaving the grid.
    Press(Qt::Key_Up);
    ExpectShows(2, "after the change");
}

TEST_F(MainWindowTest, TabAndShiftTabFromTheCellEditorKeepTheTextAndGoOnInTheirDirection) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        const char* typed;
        // The grid is last in the tab order: Tab goes round to the spin box, Shift+Tab back to the
        // button.
        QWidget* reached;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 2, "12", form_->SpinEdit1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 3, "34", form_->BitBtn1},
    };
    for (const auto& c : cases) {
        form_->StringGrid1->setCurrentCell(c.row, 1);
        form_->StringGrid1->setFocus(Qt::TabFocusReason);
        Type(c.typed);
        // Without an open editor the key would go to the grid itself, and the case would not test
        // what it is for.
        ASSERT_TRUE(form_->StringGrid1->Editing()) << c.name;
        Press(c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.reached)
            << c.name << ": " << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(Cell(1, c.row), c.typed) << c.name;
        EXPECT_FALSE(form_->StringGrid1->Editing()) << c.name;
    }
}

TEST_F(MainWindowTest, AltCClosesTheWindowFromAnyControl) {
    for (const bool fromGrid : {false, true}) {
        // Closing only hides the form, which the fixture still owns, so the second pass can show
        // the same one again.
        if (!form_->isVisible()) {
            ui_driver::ShowActive(*form_);
        }
        if (fromGrid) {
            form_->StringGrid1->setFocus(Qt::TabFocusReason);
        }
        Press(Qt::Key_C, Qt::AltModifier);
        // A shortcut presses the button visibly: the click comes a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->isVisible(); }, 2000))
            << (fromGrid ? "from the grid" : "from the spin box");
    }
}

// A push button with the focus is pressed by Enter, though it is not the
// default button; with Shift, Ctrl or Alt held Enter does nothing there.
TEST_F(MainWindowTest, EnterOnTheFocusedCloseButtonClosesTheWindow) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& c : cases) {
        if (!form_->isVisible()) {
            ui_driver::ShowActive(*form_);
        }
        // Starting from the spin box makes the single Tab land on the button in both passes,
        // whatever had the focus when the window was last closed.
        form_->SpinEdit1->setFocus(Qt::OtherFocusReason);
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form_->BitBtn1) << c.name;
        // The held keys are tried first, while the window is still open; the plain key ends the
        // pass by closing it.
        for (const auto& [held, heldName] :
             {std::pair{Qt::ShiftModifier, "Shift"}, std::pair{Qt::ControlModifier, "Ctrl"},
              std::pair{Qt::AltModifier, "Alt"}}) {
            // Combined rather than replaced, so that keypad Enter keeps the keypad modifier Qt
            // reports with it.
            Press(c.key, c.modifiers | held);
            EXPECT_TRUE(form_->isVisible()) << heldName << "+" << c.name;
        }
        Press(c.key, c.modifiers);
        EXPECT_FALSE(form_->isVisible()) << c.name;
    }
}

TEST_F(MainWindowTest, EscapeDoesNotPressTheCloseButton) {
    // The list's type is spelled out because the three controls are of different classes, from
    // which no common type could be deduced.
    for (QWidget* control :
         std::initializer_list<QWidget*>{form_->SpinEdit1, form_->BitBtn1, form_->StringGrid1}) {
        control->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Escape);
        EXPECT_TRUE(form_->isVisible()) << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ComingBackFromAnotherWindowChangesNothing) {
    Type("3");
    QWidget elsewhere;
    ui_driver::ActivateOther(elsewhere);
    ui_driver::ShowActive(*form_);
    // Another window's activation takes the focus from the spin box, and leaving it is what
    // corrects a text out of range; 3 is in range and has to survive.
    EXPECT_EQ(SpinText(), "3");
    ExpectShows(3, "after coming back");
    EXPECT_EQ(QApplication::focusWidget(), form_->SpinEdit1);
}

TEST_F(MainWindowTest, TextsFollowTheLocalesDecimalSeparator) {
    // setlocale returns null and changes nothing when the system lacks the locale, so the test
    // stops here instead of failing on each text.
    ASSERT_NE(std::setlocale(LC_NUMERIC, PLOREX_TEST_COMMA_LOCALE), nullptr);
    // The texts on show were made with a point at start-up; a step to 2 makes new ones under the
    // comma locale.
    Press(Qt::Key_Up);
    ExpectShows(2, "ru_RU", ',');
    EXPECT_EQ(Cell(1, 1), "5,72");
}

TEST_F(MainWindowTest, ScrollBarsAppearWhenTheWindowIsSmallerThanItsControls) {
    auto* scroller = form_->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    QScrollBar* across = scroller->horizontalScrollBar();
    QScrollBar* down = scroller->verticalScrollBar();
    EXPECT_FALSE(across->isVisible());
    EXPECT_FALSE(down->isVisible());

    // The controls end with the grid's last pixel at 688, 440. A scroll bar
    // takes room from the other direction, so a case one pixel short in one
    // direction gives the other the bar's room.
    const int bar = form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    // The extent follows from the grid's place: 56 + 633 = 689 across and 136 + 305 = 441 down. At
    // a height of 440 the vertical bar appears and takes its width from the view, so the client is
    // 689 + bar wide to keep the horizontal one away; the narrow case mirrors this.
    const struct {
        const char* name;
        QSize client;
        bool across;
        bool down;
    } cases[] = {
        {"at the extent", {689, 441}, false, false},
        {"one pixel narrow", {688, 441 + bar}, true, false},
        {"one pixel low", {689 + bar, 440}, false, true},
        {"one pixel short both ways", {688, 440}, true, true},
        {"much smaller", {500, 300}, true, true},
    };
    for (const auto& c : cases) {
        form_->resize(c.client);
        // Lets the pending layout work finish, since the bars' visibility and ranges are settled
        // by it.
        QApplication::processEvents();
        // The sizes in the table are meant for the scroll area, so they hold only if it fills the
        // client area exactly.
        ASSERT_EQ(scroller->size(), c.client) << c.name;
        EXPECT_EQ(across->isVisible(), c.across) << c.name;
        EXPECT_EQ(down->isVisible(), c.down) << c.name;
        // Scrolled to the end, the grid's last pixel is in sight.
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        QApplication::processEvents();
        const QWidget* grid = form_->StringGrid1;
        // Mapped to the viewport, the position includes the scrolling just done; the minus ones
        // turn a width and height into the last pixel counted from 0.
        const QPoint last =
            grid->mapTo(scroller->viewport(), QPoint(grid->width() - 1, grid->height() - 1));
        EXPECT_TRUE(scroller->viewport()->rect().contains(last))
            << c.name << ": the grid's last pixel is at " << last.x() << ", " << last.y()
            << " in a viewport of " << scroller->viewport()->width() << " x "
            << scroller->viewport()->height();
    }
}

TEST_F(MainWindowTest, AScreenReaderReadsEveryText) {
    const auto nameOf = [](QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        // The placeholder makes a missing interface fail as a readable mismatch instead of a null
        // dereference.
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("<none>");
    };
    EXPECT_EQ(nameOf(form_.get()), QString::fromUtf8("Расчет Plorex"));
    EXPECT_EQ(nameOf(form_->Label1), QString::fromUtf8("Группа №1   50"));
    // The ampersand of "&Close" only marks the shortcut letter and is not part of the name read
    // out.
    EXPECT_EQ(nameOf(form_->BitBtn1), "Close");

    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(form_->SpinEdit1);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(QAccessible::Value), "1");

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form_->StringGrid1);
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    // Seven rows are the empty heading and the six values; cellAt takes the row first, unlike the
    // fixture's Cell.
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->columnCount(), 2);
    for (int row = 1; row <= 6; ++row) {
        QAccessibleInterface* label = table->cellAt(row, 0);
        QAccessibleInterface* value = table->cellAt(row, 1);
        ASSERT_TRUE(label != nullptr && value != nullptr) << "row " << row;
        EXPECT_EQ(label->text(QAccessible::Name), RowLabel(row));
        EXPECT_EQ(value->text(QAccessible::Name), QString::fromStdString(expected::Text(1, row)));
    }
}

// The window's picture holds each control's own where the control sits: none
// is covered, moved or left undrawn. Saved for a person to look at, in the
// build tree, never in the sources.
TEST_F(MainWindowTest, ThePictureShowsEveryControlWhereItSits) {
    const QImage window = form_->grab().toImage();
    const qreal ratio = window.devicePixelRatio();
    for (QWidget* control :
         std::initializer_list<QWidget*>{form_->Label1, form_->BitBtn1, form_->StringGrid1}) {
        const QRect area = control->geometry();
        const QImage own = control->grab().toImage();
        // The place is scaled to device pixels, while the size comes from the control's own image,
        // which is already in them. At a ratio of 2 the label at 232, 32 would be cut out from
        // 464, 64.
        const QImage there =
            window.copy(QRect((QPointF(area.topLeft()) * ratio).toPoint(), own.size()));
        // Images in different formats do not compare equal even when they look the same, so both
        // are brought to one format.
        EXPECT_TRUE(there.convertToFormat(QImage::Format_RGB32) ==
                    own.convertToFormat(QImage::Format_RGB32))
            << control->objectName().toStdString();
    }
    // The checks above do not end the test, so the picture is saved even when a control differs,
    // which is when it helps most.
    const QString path = QDir::current().filePath("main-window-offscreen.png");
    ASSERT_TRUE(window.save(path)) << path.toStdString();
}

}  // namespace
