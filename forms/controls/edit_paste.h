// Pasting into a one-line edit without stopping the window.
//
// The edit's own paste waits for the clipboard's text with the window
// stopped, and a paste that got no answer still replaces the selection with
// nothing. Here the text is asked for through ReadClipboardText: it replaces
// the selection when it comes, as the edit's own paste would have it, and a
// paste that brings no answer leaves the text as it was.
#pragma once

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

namespace forms {

// The clipboard a key pastes from: Ctrl+V and Shift+Insert the clipboard,
// Ctrl+Shift+Insert the selection; nothing for other keys.
std::optional<QClipboard::Mode> PasteKeyMode(const QKeyEvent& event);

// Asks for the clipboard's text and pastes it into the edit once it comes.
void PasteInto(QLineEdit& edit, QClipboard::Mode mode);

// Takes over the edit's own pastes that reach it directly: its paste keys
// and the middle button. (A spin box hands its keys to its edit past any
// filter: it calls PasteInto itself.)
void PasteWithoutWaiting(QLineEdit& edit);

}  // namespace forms
