#include "forms/core/form.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

#include "forms/core/fonts.h"

namespace forms {
namespace {

std::string NameOf(const QObject& object) {
    return object.objectName().toStdString();
}

bool TakesTabFocus(const QWidget& widget, const QWidget& window) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isEnabled() &&
           widget.isVisibleTo(&window);
}

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent), scrollArea_(new QScrollArea(this)), client_(new QWidget) {
    InstallFontSubstitutes();
    // The controls live in a client area that scrolls when the window is made
    // smaller than their extent.
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setBackgroundRole(QPalette::Window);
    scrollArea_->setWidget(client_);  // the scroll area owns the client
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
}

void TForm::SetLeft(int left) {
    designedPosition_.setX(left);
    move(designedPosition_);
}

void TForm::SetTop(int top) {
    designedPosition_.setY(top);
    move(designedPosition_);
}

TNotifyEvent* TForm::EventSlot(std::string_view name) {
    return name == "OnActivate" ? &OnActivate : nullptr;
}

void TForm::PlaceControls() {
    designedSize_ = size();
    std::vector<QWidget*> controls;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (widget->parentWidget() == this && widget != scrollArea_) {
            controls.push_back(widget);
        }
    }
    for (QWidget* control : controls) {
        const bool hidden =
            control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect geometry = control->geometry();
        control->setParent(client_);
        control->setGeometry(geometry);
        control->setVisible(!hidden);
    }
    // Moving a widget to a new parent puts it last in the focus chain; restore
    // the form's order.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
    const QRect extent = client_->childrenRect();
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::NotifyLoaded() {
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* component = dynamic_cast<TComponent*>(child)) {
            component->Loaded();
        }
    }
}

void TForm::BindEvents(const HandlerLookup& lookup) {
    BindEventsOf(*this, lookup);
    for (QObject* child : findChildren<QObject*>()) {
        BindEventsOf(*child, lookup);
    }
}

void TForm::BindEventsOf(QObject& object, const HandlerLookup& lookup) {
    for (const QByteArray& property : object.dynamicPropertyNames()) {
        if (property.startsWith("_q_")) {  // the toolkit's own bookkeeping
            continue;
        }
        const std::string where = NameOf(object) + "." + property.toStdString();
        if (!property.startsWith("On")) {
            throw EFormError(where + ": no such property");
        }
        auto* source = dynamic_cast<TComponent*>(&object);
        TNotifyEvent* slot =
            source != nullptr ? source->EventSlot(property.toStdString()) : nullptr;
        if (slot == nullptr) {
            throw EFormError(where + ": no such event");
        }
        const std::string handlerName =
            object.property(property.constData()).toString().toStdString();
        TNotifyEvent handler = lookup(handlerName);
        if (!handler) {
            throw EFormError(where + ": the form has no handler named \"" + handlerName + "\"");
        }
        *slot = std::move(handler);
    }
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange && !fittingFont_) {
        FitFont();
    }
    if (event->type() == QEvent::WindowActivate) {
        Activate();
        FocusFirstControl();
    }
    return handled;
}

void TForm::FitFont() {
    // Before any control measures a text: the form's font names a family
    // Linux lacks, so ask for the installed substitute by its own name; and
    // keep the text at the size the controls were designed for.
    QFont fitted = WithInstalledSubstitute(font()).value_or(font());
    fitted = AtDesignedPixelSize(fitted, logicalDpiY());
    if (fitted != font()) {
        fittingFont_ = true;
        setFont(fitted);
        fittingFont_ = false;
    }
}

void TForm::Activate() {
    if (activated_) {
        return;
    }
    activated_ = true;
    Fire(OnActivate, this);
}

void TForm::FocusFirstControl() {
    if (focusPlaced_) {
        return;
    }
    focusPlaced_ = true;
    // The first control in tab order takes the focus as if tabbed into, so a
    // spin box or edit selects its text.
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (TakesTabFocus(*widget, *this) && client_->isAncestorOf(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing activates the window: ask the window system (without a window
    // manager nothing else would) and run the activation handler now, so the
    // first paint already shows what it writes. A minimised window waits for
    // the user to restore it.
    if (!activated_ && !(windowState() & Qt::WindowMinimized)) {
        activateWindow();
        Activate();
    }
    FitFrameToDesignedSize();
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrameToDesignedSize();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitFrameToDesignedSize();
}

void TForm::FitFrameToDesignedSize() {
    // The designed size is the outer size, frame included. The frame is known
    // only once the window manager has framed the window; fit once, then.
    if (frameFitted_ || !isVisible() || windowState() != Qt::WindowNoState) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0) {
        return;
    }
    frameFitted_ = true;
    resize(designedSize_ - frame);
    move(designedPosition_);
}

}  // namespace forms
