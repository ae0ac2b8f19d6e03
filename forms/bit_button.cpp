#include "forms/bit_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "forms/form.h"

namespace forms {
namespace {

constexpr int kGlyphSize = 18;

// The close picture: a dark red cross, drawn here rather than looked up in an
// icon theme, which would cost the window's start a file search and the
// image decoders.
QIcon CloseGlyph() {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xA0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
    constexpr qreal kInset = 4.5;
    painter.drawLine(QPointF(kInset, kInset), QPointF(kGlyphSize - kInset, kGlyphSize - kInset));
    painter.drawLine(QPointF(kGlyphSize - kInset, kInset), QPointF(kInset, kGlyphSize - kInset));
    return QIcon(pixmap);  // QIcon derives the disabled picture itself
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    // Enter in another control and Escape never press it.
    setAutoDefault(false);
    setDefault(false);
    setIconSize(QSize(kGlyphSize, kGlyphSize));
}

void TBitBtn::SetKind(const QString& kind) {
    if (kind == u"bkClose") {
        setText(tr("&Close"));
        setIcon(CloseGlyph());
        connect(this, &QPushButton::clicked, this, &TBitBtn::CloseWindow, Qt::UniqueConnection);
    }
    kind_ = kind;
}

void TBitBtn::Loaded() {
    if (kind_ != u"bkClose" && kind_ != u"bkCustom") {
        throw EFormError(objectName().toStdString() + ".Kind: unknown kind \"" +
                         kind_.toStdString() + "\"");
    }
}

void TBitBtn::CloseWindow() {
    window()->close();
}

}  // namespace forms
