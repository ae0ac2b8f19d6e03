// A caption that sizes itself to its text on one line, growing to the right.
// A label with a buddy names that control for screen readers, so a new
// caption is a new name of the buddy too, and is told as one.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

namespace forms {

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaptionUnicode)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // The caption in Windows-1251.
    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // The caption as the toolkit holds it, in Unicode.
    void SetCaptionUnicode(const QString& caption);
};

}  // namespace forms
