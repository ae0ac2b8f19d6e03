#include "forms/controls/label.h"

#include <QAccessible>

#include "forms/core/windows_1251_text.h"

namespace forms {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const {
    return ToWindows1251(text());
}

void TLabel::SetCaption(std::string_view caption) {
    SetCaptionUnicode(FromWindows1251(caption));
}

void TLabel::SetCaptionUnicode(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    resize(sizeHint());  // keeps the top left corner where it is
    // The toolkit tells of the label's new name only; the control it names
    // has a new name too.
    if (QWidget* named = buddy(); named != nullptr && QAccessible::isActive()) {
        QAccessibleEvent renamed(named, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

}  // namespace forms
