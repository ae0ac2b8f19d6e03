// Drives widgets as a person would: keys go to whichever widget has the focus,
// pastes go through the clipboard and Ctrl+V.
#pragma once

#include <QAbstractSpinBox>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <Qt>
#include <ostream>

// Lets test failures print Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << ',' << point.y();
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace ui_driver {

// Presses and releases a key in the widget that has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text, character by character, into the widget that has the focus.
void Type(const QString& text);

// Puts text on the clipboard and presses Ctrl+A, Ctrl+V in the focused widget.
void PasteReplacing(const QString& text);

// Clicks the up or down button of a spin box.
void ClickSpinButton(QAbstractSpinBox& spin, bool up);
QPoint SpinButtonCentre(QAbstractSpinBox& spin, bool up);

// Shows a window and waits until it is the active one.
void ShowActive(QWidget& window);

// Makes another window active, as switching to another application does.
void ActivateOther(QWidget& other);

// The widget that has the keyboard focus.
QWidget* Focused();

}  // namespace ui_driver
