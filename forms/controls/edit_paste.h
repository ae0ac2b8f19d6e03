// Pasting into a one-line edit without stopping the window.
//
// The edit's own paste waits for the clipboard's text with the window
// stopped, and a paste that got no answer still replaces the selection with
// nothing. Here the text is asked for through ReadClipboardText: it replaces
// the selection when it comes, as the edit's own paste would have it, and a
// paste that brings no answer leaves the text as it was.
#pragma once

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace forms {

// The clipboard a key pastes from: Ctrl+V and Shift+Insert the clipboard,
// Ctrl+Shift+Insert the selection; nothing for other keys.
std::optional<QClipboard::Mode> PasteKeyMode(const QKeyEvent& event);

// Asks for the clipboard's text and pastes it into the edit once it comes.
void PasteInto(QLineEdit& edit, QClipboard::Mode mode);

// Opens a context menu of the toolkit's, which reads the clipboard to offer
// its Paste, once the clipboard's owner has answered; none without an answer.
void OpenContextMenuWhenClipboardAnswers(QWidget& widget, const QContextMenuEvent& event,
                                         std::function<void(QContextMenuEvent&)> open);

// Takes over the edit's own pastes that reach it directly: its paste keys,
// the middle button and its context menu. (A spin box hands its keys to its
// edit past any filter and opens the menu itself: it calls PasteInto and
// OpenContextMenuWhenClipboardAnswers.)
void PasteWithoutWaiting(QLineEdit& edit);

}  // namespace forms
