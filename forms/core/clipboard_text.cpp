/*
 * Passes a read to the installed reader, or, while none is set, to Qt's clipboard, in which case
 * receive runs before ReadClipboardText returns.
 */
#include "forms/core/clipboard_text.h"

#include <QGuiApplication>
#include <utility>

#include "forms/core/never_destroyed.h"

namespace forms {
namespace {

ClipboardTextReader& Reader() {
    // Starts as an empty function, which selects Qt's clipboard.
    static NeverDestroyed<ClipboardTextReader> reader;
    return reader.object;
}

}  // namespace

void ReadClipboardText(QClipboard::Mode mode, QObject& context, ClipboardTextReceiver receive) {
    if (Reader()) {
        Reader()(mode, context, std::move(receive));
        return;
    }
    receive(QGuiApplication::clipboard()->text(mode));
}

void SetClipboardTextReader(ClipboardTextReader reader) {
    Reader() = std::move(reader);
}

}  // namespace forms
