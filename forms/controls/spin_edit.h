// An edit for an integer with up and down buttons.
//
// Its value is whatever integer the text spells, read afresh at every call and
// not limited to MinValue..MaxValue while the user types; writes, the buttons
// and the arrow keys keep it within the limits, and so does the focus leaving
// for another control of the window. Every change of the text fires OnChange.
// The text has no length limit; its edit (TLongTextEdit) starts the undo
// history afresh at every change of a long text, so that memory stays
// bounded, and does not lay out a text too long to read in the box.
#pragma once

#include <QAbstractSpinBox>

#include "forms/core/component.h"
#include "forms/core/events.h"

namespace forms {

class TLongTextEdit;

class TSpinEdit : public QAbstractSpinBox, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    // The names the toolkit's accessible spin box reads and writes. It
    // writes whatever number a screen reader sends, infinities and NaN too.
    Q_PROPERTY(double value READ Value WRITE SetRealValue)
    Q_PROPERTY(int minimum READ MinValue)
    Q_PROPERTY(int maximum READ MaxValue)
    Q_PROPERTY(int stepSize READ SingleStep CONSTANT)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Returns the integer the text spells (leading blanks, a sign, decimal
    // digits or hexadecimal after "$", "x" or "0x"), or MinValue when it
    // spells none.
    int Value() const;
    // Writes the value, limited to MinValue..MaxValue, as the text; the same
    // text again changes nothing and fires nothing.
    void SetValue(int value);
    // Writes a real number as the value: rounded and limited as SetValue
    // does, however far outside the limits; NaN, no number, changes nothing.
    void SetRealValue(double value);

    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    static constexpr int SingleStep() { return 1; }

    TNotifyEvent OnChange;
    TNotifyEvent* EventSlot(std::string_view name) override;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int Clamped(long long value) const;
    bool AcceptsTyped(const QString& text) const;
    void Reject(QEvent* event);
    // The spin box's own select-all selects what its edit shows.
    void SelectWholeText();
    bool SelectInAbridged(const QKeyEvent& event);

    TLongTextEdit* edit_ = nullptr;
    int minValue_ = 0;
    int maxValue_ = 100;
};

}  // namespace forms
