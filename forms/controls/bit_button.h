// A push button with a picture; its kind gives it a stock caption, picture
// and action.
#pragma once

#include <QPushButton>

#include "forms/core/component.h"

namespace forms {

class TBitBtn : public QPushButton, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Kind READ Kind WRITE SetKind)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // "bkCustom" (the default: nothing of its own) or "bkClose": caption
    // "&Close", a close picture, and a press closes the button's window.
    QString Kind() const { return kind_; }
    void SetKind(const QString& kind);

    void Loaded() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseWindow();

    QString kind_ = QStringLiteral("bkCustom");
};

}  // namespace forms
