/*
 * Hooks the layer's forms and grids into Qt's accessibility: a factory picks the interface by
 * class name, and one install call sets up the factory, the name notices and the text-range clamp.
 */
#include "forms/accessible/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "forms/accessible/grid_accessible.h"
#include "forms/accessible/name_notices.h"
#include "forms/accessible/text_ranges.h"
#include "forms/controls/string_grid.h"
#include "forms/core/form.h"

namespace forms {
namespace {

// A form: a frame named by its caption when it is a window of its own.
QAccessibleInterface* FormAccessible(TForm& form) {
    return new QAccessibleWidget(&form,
                                 form.isWindow() ? QAccessible::Window : QAccessible::Client);
}

QAccessibleInterface* LayerAccessibleFactory(const QString& className, QObject* object) {
    // Qt asks again with each base class's name, so a subclass matches here too and the cast
    // holds.
    if (className == u"forms::TStringGrid") {
        return GridAccessibleInterface(*static_cast<TStringGrid*>(object));
    }
    if (className == u"forms::TForm") {
        return FormAccessible(*static_cast<TForm*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(LayerAccessibleFactory);
        InstallNameNotices();
        return true;
    }();
    (void)installed;
    // Repeated on each call, because the clamp can only go in once the bridge has registered its
    // objects.
    ClampTextRanges();
}

}  // namespace forms
