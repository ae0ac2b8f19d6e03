/*
 * Routes accessibility events through a handler that sends name changes onto the bus itself. Other
 * events, and name changes it could not send, go back to the toolkit's own handling through
 * PassOn.
 */
#include "forms/accessible/name_notices.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include "forms/accessible/atspi/bridge.h"

namespace forms {
namespace {

// Passing a table change on makes Qt call the grid's modelChange a second time; this flag keeps it
// from announcing the same names twice.
bool passingOn = false;

// Sends "accessible-name" with the new name as its value; returns whether it went out.
bool SendNameChange(QAccessibleInterface& object) {
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) {
        return false;
    }
    const QString path =
        QString::fromLatin1(kObjectsPath) + u'/' + QString::number(QAccessible::uniqueId(&object));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // The QDBusVariant wrapper makes the name travel as a D-Bus variant, not as a bare string.
    signal << QStringLiteral("accessible-name") << 0 << 0
           << QVariant::fromValue(QDBusVariant(object.text(QAccessible::Name))) << QVariantMap();
    return bus.send(signal);
}

void PassOn(QAccessibleEvent* event);

void OnUpdate(QAccessibleEvent* event) {
    if (event->type() == QAccessible::NameChanged) {
        if (QAccessibleInterface* object = event->accessibleInterface();
            object != nullptr && SendNameChange(*object)) {
            return;
        }
    }
    PassOn(event);
}

void PassOn(QAccessibleEvent* event) {
    // With OnUpdate still installed, updateAccessibility would call it again without end.
    QAccessible::installUpdateHandler(nullptr);
    passingOn = true;
    QAccessible::updateAccessibility(event);
    passingOn = false;
    QAccessible::installUpdateHandler(&OnUpdate);
}

}  // namespace

void InstallNameNotices() {
    QAccessible::installUpdateHandler(&OnUpdate);
}

bool PassingEventOn() {
    return passingOn;
}

}  // namespace forms
