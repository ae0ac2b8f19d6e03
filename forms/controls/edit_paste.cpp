#include "forms/controls/edit_paste.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "forms/controls/long_text_edit.h"
#include "forms/core/clipboard_text.h"

namespace forms {
namespace {

// The Paste of the edit's own context menu: it names it with the toolkit's
// text, in the toolkit's language, its key after a tab.
bool IsMenuPaste(const QAction& action) {
    static constexpr const char* kPaste = "&Paste";  // the toolkit's, not ours to translate
    return action.text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", kPaste);
}

// Installed on an edit, which owns it.
class PasteFilter : public QObject {
public:
    explicit PasteFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) {
        edit.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &edit_) {
            return false;
        }
        if (event->type() == QEvent::ContextMenu && !reopening_) {
            OpenContextMenuWhenClipboardAnswers(edit_, *static_cast<QContextMenuEvent*>(event),
                                                [this](QContextMenuEvent& again) {
                                                    reopening_ = true;
                                                    QCoreApplication::sendEvent(&edit_, &again);
                                                    reopening_ = false;
                                                });
            event->accept();
            return true;
        }
        if (event->type() == QEvent::ChildPolished) {
            // The menu may be polished before its actions come: they are
            // there when it is about to show.
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
                TakeOverMenuPaste(*menu);
                connect(menu, &QMenu::aboutToShow, this,
                        [this, menu] { TakeOverMenuPaste(*menu); });
            }
            return false;
        }
        // Only a paste's events touch the edit: others, such as the focus
        // leaving, also come while the edit is being destroyed.
        if (event->type() == QEvent::KeyPress) {
            if (const auto mode = PasteKeyMode(*static_cast<QKeyEvent*>(event));
                mode && !edit_.isReadOnly()) {
                PasteInto(edit_, *mode);
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection() && !edit_.isReadOnly()) {
            edit_.deselect();  // the click's place, as the edit's own does
            PasteInto(edit_, QClipboard::Selection);
            event->accept();
            return true;
        }
        return false;
    }

private:
    // The edit's context menu, about to show: its Paste pastes as the keys do.
    void TakeOverMenuPaste(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (IsMenuPaste(*action)) {
                action->disconnect(&edit_);  // the edit's own paste, and an earlier one of these
                connect(action, &QAction::triggered, &edit_,
                        [edit = &edit_] { PasteInto(*edit, QClipboard::Clipboard); });
            }
        }
    }

    QLineEdit& edit_;
    bool reopening_ = false;  // the menu's event, sent again once the clipboard answered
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

namespace {

// Ends the edit's current undo step, as the toolkit's own paste does before
// and after the pasted text, so that the paste is undone on its own: only a
// move of the cursor ends a step from outside the edit, so the cursor moves
// away and comes back, with the selection as it was.
void EndUndoStep(QLineEdit& edit) {
    const int cursor = edit.cursorPosition();
    const int start = edit.selectionStart();
    const int length = static_cast<int>(edit.selectedText().size());
    edit.setCursorPosition(cursor == 0 ? static_cast<int>(edit.text().size()) : 0);
    if (length > 0 && cursor == start) {
        edit.setSelection(start + length, -length);
    } else if (length > 0) {
        edit.setSelection(start, length);
    } else {
        edit.setCursorPosition(cursor);
    }
}

}  // namespace

void PasteInto(QLineEdit& edit, QClipboard::Mode mode) {
    if (edit.isReadOnly()) {
        return;
    }
    // The edit is the context: a text that comes after it is gone is dropped.
    ReadClipboardText(mode, edit, [&edit](const QString& text) {
        if (edit.isReadOnly() || (text.isEmpty() && !edit.hasSelectedText())) {
            return;
        }
        EndUndoStep(edit);
        if (auto* longEdit = dynamic_cast<TLongTextEdit*>(&edit)) {
            longEdit->InsertText(text);
        } else {
            edit.insert(text);
        }
        EndUndoStep(edit);
    });
}

void OpenContextMenuWhenClipboardAnswers(QWidget& widget, const QContextMenuEvent& event,
                                         std::function<void(QContextMenuEvent&)> open) {
    ReadClipboardText(QClipboard::Clipboard, widget,
                      [open = std::move(open), reason = event.reason(), pos = event.pos(),
                       global = event.globalPos(), modifiers = event.modifiers()](const QString&) {
                          QContextMenuEvent again(reason, pos, global, modifiers);
                          open(again);
                      });
}

void PasteWithoutWaiting(QLineEdit& edit) {
    new PasteFilter(edit);  // the edit owns it
}

}  // namespace forms
