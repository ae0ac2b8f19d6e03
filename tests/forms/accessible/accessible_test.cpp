// What the toolkit's accessibility interfaces give a screen reader of the
// main window, read in the process (the bus is tested in a real session).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "tests/expected/groups.h"
#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

// Each test runs on a form of its own, so a changed value or a moved focus does not carry over to
// the next test.
class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
    }
    // The interface belongs to the toolkit's cache, so callers must not delete it.
    static QAccessibleInterface* Of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    std::unique_ptr<TmainPlorexForm> form_;
};

TEST_F(AccessibilityTest, TheWindowIsAFrameNamedByItsCaption) {
    EXPECT_EQ(Of(form_.get())->role(), QAccessible::Window);
    EXPECT_EQ(Of(form_.get())->text(QAccessible::Name), QString::fromUtf8("Расчет Plorex"));
}

TEST_F(AccessibilityTest, TheSpinBoxOffersItsValueAndLimitsAndTakesAValueAsTypingDoes) {
    QAccessibleInterface* spin = Of(form_->SpinEdit1);
    QAccessibleValueInterface* value = spin->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 6);

    int changes = 0;
    // The form's own handler is kept and called from the counting one, so that what the form does
    // on a change still happens while the changes are counted.
    const auto counting = form_->SpinEdit1->OnChange;
    form_->SpinEdit1->OnChange = [&](QObject* sender) {
        ++changes;
        counting(sender);
    };
    value->setCurrentValue(3);
    EXPECT_EQ(form_->SpinEdit1->findChild<QLineEdit*>()->text(), "3");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form_->Label1->text(), QString::fromUtf8("Группа №3   70"));
    EXPECT_EQ(value->currentValue().toInt(), 3);
    // 9 is above the maximum, so 6 is stored; going from 3 to 6 is one more change, which brings
    // the count to 2.
    value->setCurrentValue(9);  // limited, as any write of the value
    EXPECT_EQ(value->currentValue().toInt(), 6);
    EXPECT_EQ(changes, 2);

    const auto labels = spin->relations(QAccessible::Label);
    // Asserted because front() on an empty list is undefined.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), form_->Label1);
}

TEST_F(AccessibilityTest, EachValueCellIsEditableUnderItsRowLabel) {
    QAccessibleInterface* grid = Of(form_->StringGrid1);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    for (int row = 1; row <= 6; ++row) {
        // Column 1 holds the values. Grid rows count from 1 here and RowLabels from 0, hence the
        // row - 1 below.
        QAccessibleInterface* cell = table->cellAt(row, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_TRUE(cell->state().editable) << row;
        // Going from the cell to its index and back must give the same interface object, so that
        // walking the children and asking the table lead to one cell.
        EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
        const auto headers = cell->tableCellInterface()->rowHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        const QString label =
            QString::fromStdString(expected::RowLabels()[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(headers.front()->text(QAccessible::Name), label);
        EXPECT_EQ(headers.front()->role(), QAccessible::RowHeader);
        EXPECT_FALSE(headers.front()->state().editable);
        EXPECT_EQ(table->rowDescription(row), label);
    }
    // Compared with its "." as stored, so the form has to be writing "." as its decimal separator
    // here.
    const QString tt1 = QString::fromStdString(expected::GroupNumber(1).texts[0]);
    EXPECT_EQ(table->cellAt(1, 1)->text(QAccessible::Name), tt1);
    EXPECT_EQ(grid->focusChild(), nullptr) << "the grid has no focus yet";
    form_->StringGrid1->setFocus(Qt::TabFocusReason);
    // Stops the test if focus has not reached a cell, since the next lines dereference the result.
    ASSERT_NE(grid->focusChild(), nullptr);
    EXPECT_EQ(grid->focusChild()->text(QAccessible::Name), tt1);
    EXPECT_TRUE(grid->focusChild()->state().focused);

    // The cell editor lives in the grid's viewport; reaching it through the
    // viewport keeps the grid's own table.
    ui_driver::Press(Qt::Key_F2);
    QAccessibleInterface* editor = Of(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Each parent() call makes the toolkit look up the interface of the next ancestor, the
    // viewport among them; the roles themselves do not matter.
    for (QAccessibleInterface* up = editor->parent(); up != nullptr; up = up->parent()) {
        (void)up->role();
    }
    ui_driver::Press(Qt::Key_Return);
    // Compares pointers: the grid must still answer with the interface obtained at the start, not
    // with a second one made on the way up from the editor.
    EXPECT_EQ(Of(form_->StringGrid1), grid);
    EXPECT_TRUE(Of(form_->StringGrid1)->tableInterface()->cellAt(2, 1)->state().editable);
}

}  // namespace
