// Reads the clipboard's text for a paste without stopping the window.
//
// The toolkit's own clipboard asks another program for its text and waits
// for the answer with the window stopped, seconds on end for a program that
// never answers. A window system's part of the layer can put a reader in its
// place that asks and returns at once, handing the text over later from the
// event loop, or never when no answer comes in time.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <functional>

namespace forms {

using ClipboardTextReceiver = std::function<void(const QString& text)>;
using ClipboardTextReader =
    std::function<void(QClipboard::Mode mode, QObject& context, ClipboardTextReceiver receive)>;

// Reads the text of the clipboard (or of the selection) and hands it to
// receive, at once or later; not at all when its owner gives none in time or
// when context is gone by then.
void ReadClipboardText(QClipboard::Mode mode, QObject& context, ClipboardTextReceiver receive);

// Puts a reader in the toolkit's place for the rest of the run.
void SetClipboardTextReader(ClipboardTextReader reader);

}  // namespace forms
