#include "forms/controls/label.h"

#include "forms/core/ansi_text.h"

namespace forms {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const {
    return ToAnsi(text());
}

void TLabel::SetCaption(std::string_view caption) {
    SetCaptionUnicode(FromAnsi(caption));
}

void TLabel::SetCaptionUnicode(const QString& caption) {
    setText(caption);
    resize(sizeHint());  // keeps the top left corner where it is
}

}  // namespace forms
