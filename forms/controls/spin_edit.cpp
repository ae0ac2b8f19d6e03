#include "forms/controls/spin_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/controls/edit_paste.h"
#include "forms/controls/keys.h"
#include "forms/controls/long_text_edit.h"
#include "forms/core/beep.h"
#include "forms/core/windows_1251_text.h"
#include "rtl/conversions.h"

namespace forms {
namespace {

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

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    auto* repeatStyle = new SpinRepeatStyle;
    repeatStyle->setParent(this);
    setStyle(repeatStyle);
    edit_ = new TLongTextEdit(this);
    // The name by which the toolkit's accessibility takes the edit for a part
    // of the spin box, not for a control of its own.
    edit_->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
    setLineEdit(edit_);                                         // the spin box owns it
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    lineEdit()->setText(QStringLiteral("0"));
    PasteWithoutWaiting(*lineEdit());  // its middle button; the keys come through here
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

int TSpinEdit::Value() const {
    return rtl::TryStrToInt(ToWindows1251(lineEdit()->text())).value_or(minValue_);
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
    SelectWholeText();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // The buttons always work; at a limit a step just changes nothing.
    return StepUpEnabled | StepDownEnabled;
}

bool TSpinEdit::AcceptsTyped(const QString& text) const {
    const QChar separator = FromWindows1251(std::string(1, rtl::DecimalSeparator())).front();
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
    if (const auto mode = PasteKeyMode(*event)) {
        PasteInto(*lineEdit(), *mode);
        event->accept();
        return;
    }
    if (edit_->Abridged() && SelectInAbridged(*event)) {
        event->accept();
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

void TSpinEdit::SelectWholeText() {
    edit_->selectAll();
}

bool TSpinEdit::SelectInAbridged(const QKeyEvent& event) {
    // The spin box selects over the text its edit shows, none while the edit
    // lays out nothing.
    if (event.matches(QKeySequence::SelectAll)) {
        edit_->selectAll();
        return true;
    }
    if ((event.key() != Qt::Key_Home && event.key() != Qt::Key_End) ||
        (event.modifiers() & Qt::ShiftModifier) == 0) {
        return false;
    }
    // Shift+Home and Shift+End select from the cursor to the start or the end.
    const int cursor = edit_->cursorPosition();
    const int length = static_cast<int>(edit_->text().size());
    if (event.key() == Qt::Key_Home) {
        edit_->setSelection(cursor, -cursor);
    } else {
        edit_->setSelection(cursor, length - cursor);
    }
    return true;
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
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason ||
        (edit_->Abridged() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))) {
        SelectWholeText();
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Switching to another window or opening a menu is no move to another control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    const auto value = rtl::TryStrToInt(ToWindows1251(lineEdit()->text()));
    if (value && (*value < minValue_ || *value > maxValue_)) {
        SetValue(*value);
    }
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    OpenContextMenuWhenClipboardAnswers(*this, *event, [this](QContextMenuEvent& again) {
        QAbstractSpinBox::contextMenuEvent(&again);
    });
    event->accept();
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    // The edit field takes its own clicks: what arrives here hit the buttons.
    QAbstractSpinBox::mousePressEvent(event);
    SelectWholeText();
}

}  // namespace forms
