#include "forms/bit_button.h"

#include <QStyle>

#include "forms/form.h"

namespace forms {
namespace {

constexpr int kGlyphSize = 18;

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
        setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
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
