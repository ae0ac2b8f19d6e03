/*
 * Fails the running test when a modal window appears while no ExpectBoxes lives, then closes that
 * window so that the run goes on. One event filter on the application sees each Show event and
 * reads a count that ExpectBoxes raises and lowers.
 */
#include "tests/support/modal_box_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>

namespace modal_box_guard {
namespace {

// Number of living ExpectBoxes. A count, not a flag, lets them nest: the guard stays off until the
// last one is gone.
int expected = 0;

QString TextOf(const QWidget& box) {
    if (const auto* message = qobject_cast<const QMessageBox*>(&box)) {
        return message->text();
    }
    return {};
}

class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && expected == 0) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->isWindow() && widget->isModal()) {
                Refuse(*widget);
            }
        }
        // False lets the event go on to its widget, so even a refused box is shown normally before
        // the queued call closes it.
        return false;
    }

private:
    static void Refuse(QWidget& box) {
        ADD_FAILURE() << "a modal box the test did not ask for: " << box.metaObject()->className()
                      << " \"" << box.windowTitle().toStdString() << "\": \""
                      << TextOf(box).toStdString() << '"';
        // Closed once its own event loop runs: exec() returns and the test goes on.
        if (auto* dialog = qobject_cast<QDialog*>(&box)) {
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(&box, &QWidget::close, Qt::QueuedConnection);
        }
    }
};

}  // namespace

void Install() {
    qApp->installEventFilter(new Guard(qApp));  // owned by the application
}

ExpectBoxes::ExpectBoxes() {
    ++expected;
}

ExpectBoxes::~ExpectBoxes() {
    --expected;
}

}  // namespace modal_box_guard
