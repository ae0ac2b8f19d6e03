/*
 * Sends synthetic keys and clicks to widgets and processes pending events after each, so that one
 * step's effects are in place before the next. Keys need a focused widget, and therefore an active
 * window, so ShowActive has to come before them.
 */
#include "tests/support/ui_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <stdexcept>

namespace ui_driver {

QWidget* Focused() {
    QWidget* widget = QApplication::focusWidget();
    if (widget == nullptr) {
        throw std::runtime_error("no widget has the focus");
    }
    return widget;
}

namespace {

// Lets what a key posted (a queued commit, a repaint) happen before the next.
void Settle() {
    QCoreApplication::processEvents();
}

}  // namespace

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Focused(), key, modifiers);
    Settle();
}

void Type(const QString& text) {
    for (const QChar c : text) {
        // The focus is looked up again for each character, since a key may move it. toLatin1 gives
        // 0 outside Latin-1, so other text has to go through PasteReplacing.
        QTest::keyClick(Focused(), c.toLatin1());
        Settle();
    }
}

void PasteReplacing(const QString& text) {
    QApplication::clipboard()->setText(text);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
}

QPoint SpinButtonCentre(QAbstractSpinBox& spin, bool up) {
    QStyleOptionSpinBox option;
    // The option is filled by hand because the widget's own initStyleOption is protected. The
    // resulting rectangle is in the spin box's coordinates, as mouseClick expects.
    option.initFrom(&spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.frame = spin.hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const auto control = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, control, &spin).center();
}

void ClickSpinButton(QAbstractSpinBox& spin, bool up) {
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, SpinButtonCentre(spin, up));
    Settle();
}

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // Activation is asynchronous; keys sent before it completes would find no focus.
    if (!QTest::qWaitForWindowActive(&window)) {
        throw std::runtime_error("the window did not become active");
    }
}

void ActivateOther(QWidget& other) {
    ShowActive(other);
}

}  // namespace ui_driver
