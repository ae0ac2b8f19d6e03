// A form is a window class built from a Qt Designer form, whose controls are
// the thin control classes of forms/controls (TLabel, TSpinEdit, TBitBtn,
// TStringGrid) and whose event handlers are bound by name. A form class
// derives from TForm and from its generated Ui class, calls setupUi(this) and
// then FinishLoading(*this, its published methods), which moves the controls
// into a scrolled client area, tells each control it is Loaded, places the
// window where the form says and binds every "On..." property of the form to
// the published method of that name; a name that does not resolve is an
// error at start-up.
#pragma once

#include <QWidget>
#include <span>
#include <string_view>

#include "forms/core/component.h"
#include "forms/core/events.h"
#include "forms/core/form_error.h"

class QScrollArea;

namespace forms {

// A handler a form offers for binding by name.
template <class Form>
struct PublishedMethod {
    std::string_view name;
    void (Form::*handler)(QObject* sender);
};

class TForm : public QWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)

public:
    explicit TForm(QWidget* parent = nullptr);

    int Left() const { return designedPosition_.x(); }
    void SetLeft(int left);
    int Top() const { return designedPosition_.y(); }
    void SetTop(int top);

    // Fires once per run, when the window is first shown and activated (or,
    // shown minimised, when the user first restores it), before it paints.
    TNotifyEvent OnActivate;

    TNotifyEvent* EventSlot(std::string_view name) override;

protected:
    // Ends the loading that setupUi began: see the top of this file.
    template <class Form>
    void FinishLoading(Form& form, std::span<const PublishedMethod<Form>> methods);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using HandlerLookup = std::function<TNotifyEvent(std::string_view name)>;

    void PlaceControls();
    void BindEvents(const HandlerLookup& lookup);
    void BindEventsOf(QObject& object, const HandlerLookup& lookup);
    void NotifyLoaded();
    void Activate();
    void FocusFirstControl();
    void FitFrameToDesignedSize();
    void FitFont();

    QScrollArea* scrollArea_;
    QWidget* client_;
    QPoint designedPosition_;
    QSize designedSize_;
    bool activated_ = false;
    bool focusPlaced_ = false;
    bool frameFitted_ = false;
    bool fittingFont_ = false;  // while the form sets its own font
};

template <class Form>
void TForm::FinishLoading(Form& form, std::span<const PublishedMethod<Form>> methods) {
    PlaceControls();
    NotifyLoaded();
    BindEvents([&form, methods](std::string_view name) -> TNotifyEvent {
        for (const auto& method : methods) {
            if (method.name == name) {
                return
                    [&form, handler = method.handler](QObject* sender) { (form.*handler)(sender); };
            }
        }
        return {};
    });
}

}  // namespace forms
