// The form layer: a window class built from a Qt Designer form, whose controls
// are the thin control classes of this folder (TLabel, TSpinEdit, TBitBtn,
// TStringGrid) and whose event handlers are bound by name.
//
// A form class derives from TForm and from its generated Ui class, calls
// setupUi(this) and then Loaded(*this, its published methods). Loaded moves
// the controls into a scrolled client area, places the window where the form
// says and binds every "On..." property of the form to the published method
// of that name; a name that does not resolve is an error at start-up.
#pragma once

#include <QWidget>
#include <span>
#include <stdexcept>
#include <string_view>

#include "forms/component.h"
#include "forms/events.h"

class QScrollArea;

namespace forms {

// A handler a form offers for binding by name.
template <class Form>
struct PublishedMethod {
    std::string_view name;
    void (Form::*handler)(QObject* sender);
};

// A form that cannot be loaded as its resource describes it.
class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

    TNotifyEvent* Event(std::string_view name) override;

protected:
    template <class Form>
    void Loaded(Form& form, std::span<const PublishedMethod<Form>> methods);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using HandlerLookup = std::function<TNotifyEvent(std::string_view name)>;

    void PlaceControls();
    void BindEvents(const HandlerLookup& lookup);
    void BindEventsOf(QObject& object, const HandlerLookup& lookup);
    void FinishLoading();
    void Activate();
    void FocusFirstControl();
    void FitFrameToDesignedSize();

    QScrollArea* scrollArea_;
    QWidget* client_;
    QPoint designedPosition_;
    QSize designedSize_;
    bool activated_ = false;
    bool focusPlaced_ = false;
    bool frameFitted_ = false;
};

template <class Form>
void TForm::Loaded(Form& form, std::span<const PublishedMethod<Form>> methods) {
    PlaceControls();
    FinishLoading();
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
