#include "forms/controls/long_text_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace forms {
namespace {

// Characters drawn on each side of the cursor: more than the widest edit shows.
constexpr int kShownAround = 200;

// The edit's own inner margins around its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Gives the memory of a text that is gone back to the system: the allocator
// keeps freed blocks of a few megabytes for itself.
void GiveMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// A key that types its text, as the edit takes it.
bool IsTyped(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() &&
           (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

TLongTextEdit::TLongTextEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        length_ = text.size();
        FitLength(text.size());
    });
    // The edit reports an edit before the change: length_ is still the old one.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (std::max(length_, text.size()) > kLongPiece) {
            ForgetUndo();
        }
    });
}

void TLongTextEdit::ForgetUndo() {
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    setText(text());  // the same text: no change, an empty undo history
    if (length > 0) {
        setSelection(start, length);
    } else {
        setCursorPosition(cursor);
    }
}

void TLongTextEdit::FitLength(qsizetype length) {
    const bool abridged = length > kLaidOutLength;
    if (abridged != Abridged()) {
        // Nothing to lay out: the edit shows no text of its own.
        setEchoMode(abridged ? QLineEdit::NoEcho : QLineEdit::Normal);
    }
    if (wasAbridged_ && !abridged) {
        // Once the edit that shortened the text is done with its copies of it.
        QTimer::singleShot(0, this, &GiveMemoryBack);
    }
    wasAbridged_ = abridged;
}

void TLongTextEdit::Replace(const QString& text, int cursor) {
    // A longer text stops the edit's layout before the text comes in; a
    // shorter one starts it once the long text is gone (on the change).
    if (text.size() > kLaidOutLength) {
        FitLength(text.size());
    }
    setText(text);
    setCursorPosition(cursor);
}

void TLongTextEdit::InsertText(const QString& text) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (text.size() <= kLongPiece && end - start <= kLongPiece) {
        insert(text);  // an ordinary edit, with its undo step
        return;
    }
    const QString whole = this->text();
    Replace(whole.left(start) + text + whole.mid(end), start + static_cast<int>(text.size()));
}

void TLongTextEdit::ReplaceSelection(const QString& text) {
    const int start = selectionStart();
    const QString whole = this->text();
    Replace(whole.left(start) + text + whole.mid(selectionEnd()),
            start + static_cast<int>(text.size()));
}

void TLongTextEdit::MoveCursorBy(int steps, bool select) {
    const int length = static_cast<int>(text().size());
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (select && hasSelectedText()) {
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    }
    const int target = std::clamp(cursor + steps, 0, length);
    if (select && target != anchor) {
        setSelection(anchor, target - anchor);  // the cursor at its end
    } else {
        setCursorPosition(target);
    }
}

void TLongTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool copies = event->matches(QKeySequence::Copy);
    const bool cuts = event->matches(QKeySequence::Cut) && !isReadOnly();
    const bool removes = !isReadOnly() && (event->key() == Qt::Key_Backspace ||
                                           event->matches(QKeySequence::Delete) || cuts);
    const bool types = !isReadOnly() && IsTyped(*event);
    const bool longSelection = hasSelectedText() && selectionLength() > kLongPiece;
    if ((copies || cuts) && hasSelectedText() && (Abridged() || longSelection)) {
        // The edit copies nothing that it does not show.
        QGuiApplication::clipboard()->setText(selectedText());
        if (copies) {
            event->accept();
            return;
        }
    }
    if ((removes || types) && longSelection) {
        // One change, as the key makes it: what was typed in its place.
        ReplaceSelection(types ? event->text() : QString());
        event->accept();
        return;
    }
    if (Abridged() && MoveOrDelete(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TLongTextEdit::MoveOrDelete(const QKeyEvent& event) {
    // What the edit, having laid nothing out, cannot do itself.
    const bool left = event.matches(QKeySequence::MoveToPreviousChar);
    const bool right = event.matches(QKeySequence::MoveToNextChar);
    if ((left || right) && hasSelectedText()) {
        setCursorPosition(left ? selectionStart() : selectionEnd());  // deselects
    } else if (left || right) {
        MoveCursorBy(left ? -1 : 1, false);
    } else if (event.matches(QKeySequence::SelectPreviousChar)) {
        MoveCursorBy(-1, true);
    } else if (event.matches(QKeySequence::SelectNextChar)) {
        MoveCursorBy(1, true);
    } else if (event.matches(QKeySequence::Delete) && !hasSelectedText()) {
        if (!isReadOnly() && cursorPosition() < text().size()) {
            setSelection(cursorPosition(), 1);
            del();
        }
    } else {
        return false;
    }
    return true;
}

void TLongTextEdit::paintEvent(QPaintEvent* event) {
    if (!Abridged()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area =
        style()
            ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
            .marginsRemoved(textMargins())
            .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    painter.setClipRect(area);

    // The characters around the cursor, scrolled as the edit scrolls: the
    // cursor at the right edge once it is past it.
    const QString whole = text();
    const int cursor = cursorPosition();
    const int first = std::max(0, cursor - kShownAround);
    const QString shown = whole.mid(first, 2 * kShownAround);
    const QFontMetrics metrics = fontMetrics();
    const int cursorX = metrics.horizontalAdvance(shown.left(cursor - first));
    const int left = area.left() - std::max(0, cursorX - area.width() + 1);
    const int baseline = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(QPoint(left, baseline), shown);

    const int from = std::clamp(selectionStart() - first, 0, static_cast<int>(shown.size()));
    const int to = std::clamp(selectionEnd() - first, 0, static_cast<int>(shown.size()));
    if (hasSelectedText() && from < to) {
        const QRect selected(left + metrics.horizontalAdvance(shown.left(from)), area.top(),
                             metrics.horizontalAdvance(shown.mid(from, to - from)), area.height());
        painter.fillRect(selected, colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(QPoint(selected.left(), baseline), shown.mid(from, to - from));
    }
    if (hasFocus()) {
        // A cursor that does not blink: nothing to draw again twice a second.
        painter.fillRect(QRect(left + cursorX, area.top(), 1, area.height()),
                         colours.brush(QPalette::Text));
    }
}

}  // namespace forms
