/*
 * Converts between byte strings in one fixed code page and the toolkit's strings, with a new
 * converter for each call, so no conversion state passes from one call to the next.
 */
#include "forms/ansi_text.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace forms {
namespace {

constexpr const char* kCodePage = "windows-1251";

}  // namespace

QString FromAnsi(std::string_view text) {
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToAnsi(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace forms
