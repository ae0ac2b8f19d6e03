#include "forms/controls/spin_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/core/ansi_text.h"
#include "forms/core/beep.h"
#include "rtl/conversions.h"

namespace forms {
namespace {

// The edit keeps one undo step per character it puts in or takes out; long
// texts would pile them up without bound.
constexpr qsizetype kLongText = 1024;

// A held button repeats first after 400 ms, then every 100 ms; no modifier
// makes a step larger than 1.
class SpinRepeatStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_SpinBox_ClickAutoRepeatThreshold:
                return 400;
            case SH_SpinBox_ClickAutoRepeatRate:
                return 100;
            case SH_SpinBox_StepModifier:
                return Qt::NoModifier;
            default:
                return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

bool IsControlCharacter(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    auto* repeatStyle = new SpinRepeatStyle;
    repeatStyle->setParent(this);
    setStyle(repeatStyle);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        length_ = text.size();
        Fire(OnChange, this);
    });
    // The edit reports an edit before the change: length_ is still the old one.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (std::max(length_, text.size()) > kLongText) {
            ForgetUndo();
        }
    });
}

void TSpinEdit::ForgetUndo() {
    QLineEdit* edit = lineEdit();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    edit->setText(edit->text());  // the same text: no change, an empty undo history
    if (selectionLength > 0) {
        edit->setSelection(selectionStart, selectionLength);
    } else {
        edit->setCursorPosition(cursor);
    }
}

int TSpinEdit::Value() const {
    return rtl::TryStrToInt(ToAnsi(lineEdit()->text())).value_or(minValue_);
}

int TSpinEdit::Clamped(long long value) const {
    return static_cast<int>(
        std::clamp<long long>(value, minValue_, std::max(minValue_, maxValue_)));
}

void TSpinEdit::SetValue(int value) {
    const QString text = QString::number(Clamped(value));
    if (text != lineEdit()->text()) {
        lineEdit()->setText(text);
    }
}

void TSpinEdit::SetRealValue(double value) {
    if (std::isnan(value)) {
        return;
    }
    // Limited before it is rounded: a double beyond the integers has no
    // integer to round to.
    const double limited = std::clamp(value, static_cast<double>(minValue_),
                                      static_cast<double>(std::max(minValue_, maxValue_)));
    SetValue(static_cast<int>(std::lround(limited)));
}

TNotifyEvent* TSpinEdit::EventSlot(std::string_view name) {
    return name == "OnChange" ? &OnChange : nullptr;
}

void TSpinEdit::stepBy(int steps) {
    SetValue(Clamped(static_cast<long long>(Value()) + steps));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // The buttons always work; at a limit a step just changes nothing.
    return StepUpEnabled | StepDownEnabled;
}

bool TSpinEdit::AcceptsTyped(const QString& text) const {
    const QChar separator = FromAnsi(std::string(1, rtl::DecimalSeparator())).front();
    return std::all_of(text.begin(), text.end(), [separator](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == separator ||
               IsControlCharacter(c);
    });
}

void TSpinEdit::Reject(QEvent* event) {
    Beep();
    event->accept();
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (IsReturnKey(event->key())) {
        Reject(event);
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        QWidget::keyPressEvent(event);  // only the arrow keys step
        return;
    }
    const bool chord =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!chord && !AcceptsTyped(event->text())) {
        Reject(event);
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!AcceptsTyped(event->commitString())) {
        Reject(event);
        return;
    }
    QAbstractSpinBox::inputMethodEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);  // selects the text for Tab and Backtab
    if (event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason) {
        selectAll();
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Switching to another window or opening a menu is no move to another control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    const auto value = rtl::TryStrToInt(ToAnsi(lineEdit()->text()));
    if (value && (*value < minValue_ || *value > maxValue_)) {
        SetValue(*value);
    }
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    // The edit field takes its own clicks: what arrives here hit the buttons.
    QAbstractSpinBox::mousePressEvent(event);
    selectAll();
}

}  // namespace forms
