#include "forms/controls/edit_paste.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include "forms/controls/long_text_edit.h"
#include "forms/core/clipboard_text.h"

namespace forms {
namespace {

// Installed on an edit, which owns it.
class PasteFilter : public QObject {
public:
    explicit PasteFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) {
        edit.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &edit_ || edit_.isReadOnly()) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            if (const auto mode = PasteKeyMode(*static_cast<QKeyEvent*>(event))) {
                PasteInto(edit_, *mode);
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection()) {
            edit_.deselect();  // the click's place, as the edit's own does
            PasteInto(edit_, QClipboard::Selection);
            event->accept();
            return true;
        }
        return false;
    }

private:
    QLineEdit& edit_;
};

}  // namespace

std::optional<QClipboard::Mode> PasteKeyMode(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Insert &&
        event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
        QGuiApplication::clipboard()->supportsSelection()) {
        return QClipboard::Selection;
    }
    if (event.matches(QKeySequence::Paste)) {
        return QClipboard::Clipboard;
    }
    return std::nullopt;
}

void PasteInto(QLineEdit& edit, QClipboard::Mode mode) {
    if (edit.isReadOnly()) {
        return;
    }
    // The edit is the context: a text that comes after it is gone is dropped.
    ReadClipboardText(mode, edit, [&edit](const QString& text) {
        if (edit.isReadOnly() || (text.isEmpty() && !edit.hasSelectedText())) {
            return;
        }
        if (auto* longEdit = dynamic_cast<TLongTextEdit*>(&edit)) {
            longEdit->InsertText(text);
        } else {
            edit.insert(text);
        }
    });
}

void PasteWithoutWaiting(QLineEdit& edit) {
    new PasteFilter(edit);  // the edit owns it
}

}  // namespace forms
