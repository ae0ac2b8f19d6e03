#include "forms/controls/bit_button.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include "forms/core/form_error.h"

namespace forms {
namespace {

constexpr int kGlyphSize = 18;

// The close picture: a dark red cross, drawn here rather than looked up in an
// icon theme, which would cost the window's start a file search and the
// image decoders. It is drawn afresh for every size asked for, so that on a
// screen of any pixel ratio its edges are as sharp as the caption's.
class CloseGlyphEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / qreal{kGlyphSize}, rect.height() / qreal{kGlyphSize});
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0xA0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
        constexpr qreal kInset = 4.5;
        painter->drawLine(QPointF(kInset, kInset),
                          QPointF(kGlyphSize - kInset, kGlyphSize - kInset));
        painter->drawLine(QPointF(kGlyphSize - kInset, kInset),
                          QPointF(kInset, kGlyphSize - kInset));
        painter->restore();
    }

    // size is in device pixels: the icon asks for its size times the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            paint(&painter, QRect(QPoint(0, 0), size), QIcon::Normal, state);
        }
        if (mode == QIcon::Normal) {
            return picture;
        }
        // The style greys and lightens the picture, as for any other icon.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(kGlyphSize, kGlyphSize)};
    }
    QIconEngine* clone() const override { return new CloseGlyphEngine; }
    QString key() const override { return QStringLiteral("forms.CloseGlyph"); }
};

QIcon CloseGlyph() {
    return QIcon(new CloseGlyphEngine);  // the icon owns its engine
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
        setText(QStringLiteral("&Close"));  // the kind's caption in every language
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

// Enter on its own (keypad or not) presses the button that has the focus, as
// Space does, though it is not the default button; with Shift, Ctrl or Alt
// held it does not.
void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::CloseWindow() {
    window()->close();
}

}  // namespace forms
