#include "forms/accessible/text_ranges.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <string_view>

#include "forms/accessible/atspi/bridge.h"

namespace forms {
namespace {

// The questions that take text offsets, and where their offsets are among
// the arguments.
struct OffsetArguments {
    std::string_view method;
    int first;
    int count;
};

constexpr std::array<OffsetArguments, 16> kTextQuestions = {{
    {"GetText", 0, 2},
    {"GetTextAfterOffset", 0, 1},
    {"GetTextAtOffset", 0, 1},
    {"GetTextBeforeOffset", 0, 1},
    {"GetStringAtOffset", 0, 1},
    {"GetCharacterAtOffset", 0, 1},
    {"GetAttributeValue", 0, 1},
    {"GetAttributes", 0, 1},
    {"GetAttributeRun", 0, 1},
    {"GetCharacterExtents", 0, 1},
    {"GetRangeExtents", 0, 2},
    {"SetCaretOffset", 0, 1},
    {"AddSelection", 0, 2},
    {"SetSelection", 1, 2},
    {"ScrollSubstringTo", 0, 2},
    {"ScrollSubstringToPoint", 0, 2},
}};

constexpr std::array<OffsetArguments, 5> kEditableTextQuestions = {{
    {"InsertText", 0, 1},
    {"DeleteText", 0, 2},
    {"CopyText", 0, 2},
    {"CutText", 0, 2},
    {"PasteText", 0, 1},
}};

// The offsets of a question about a text of `length` characters, within
// 0..length; -1, which AT-SPI reads as the text's end, stays.
QList<QVariant> Clamped(QList<QVariant> arguments, const OffsetArguments& offsets, int length) {
    for (int index = offsets.first; index < offsets.first + offsets.count; ++index) {
        if (index >= arguments.size() || arguments[index].typeId() != QMetaType::Int) {
            continue;
        }
        const int offset = arguments[index].toInt();
        if (offset != -1) {
            arguments[index] = std::clamp(offset, 0, length);
        }
    }
    return arguments;
}

const OffsetArguments* OffsetsOf(const QString& interface, const QString& method) {
    const auto find = [&method](const auto& questions) -> const OffsetArguments* {
        const auto found = std::find_if(questions.begin(), questions.end(), [&](const auto& q) {
            return method ==
                   QLatin1String(q.method.data(), static_cast<qsizetype>(q.method.size()));
        });
        return found != questions.end() ? &*found : nullptr;
    };
    if (interface == u"org.a11y.atspi.Text") {
        return find(kTextQuestions);
    }
    if (interface == u"org.a11y.atspi.EditableText") {
        return find(kEditableTextQuestions);
    }
    return nullptr;
}

// The text interface of the object a path names ("…/accessible/ID").
QAccessibleTextInterface* TextAt(const QString& path) {
    bool isId = false;
    const QAccessible::Id id = path.section(u'/', -1).toUInt(&isId);
    QAccessibleInterface* object = isId ? QAccessible::accessibleInterface(id) : nullptr;
    return object != nullptr && object->isValid() ? object->textInterface() : nullptr;
}

// Stands in for the bridge's objects on the bus, and hands each question on
// to them with its offsets clamped.
class RangeClamp : public QDBusVirtualObject {
public:
    explicit RangeClamp(QDBusVirtualObject& bridge)
        : QDBusVirtualObject(&bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_.introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (const OffsetArguments* offsets = OffsetsOf(message.interface(), message.member())) {
            if (QAccessibleTextInterface* text = TextAt(message.path())) {
                // The copy is the same message, which the bridge answers:
                // its new arguments are the question's.
                QDBusMessage clamped = message;
                clamped.setArguments(
                    Clamped(message.arguments(), *offsets, text->characterCount()));
                return bridge_.handleMessage(clamped, connection);
            }
        }
        return bridge_.handleMessage(message, connection);
    }

private:
    QDBusVirtualObject& bridge_;
};

// Puts a clamp in front of the bridge's objects, once the bridge has
// registered them; returns whether they are behind one now.
bool PutClampInFront() {
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) {
        return false;
    }
    const QString path = QString::fromLatin1(kObjectsPath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    if (bridge == nullptr) {
        return false;
    }
    if (dynamic_cast<RangeClamp*>(bridge) != nullptr) {
        return true;
    }
    auto* clamp = new RangeClamp(*bridge);  // the bridge's child
    bus.unregisterObject(path);
    if (!bus.registerVirtualObject(path, clamp, QDBusConnection::SubPath)) {
        delete clamp;
        bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
        return false;
    }
    return true;
}

// The bridge registers its objects when a screen reader first turns
// accessibility on, just after it tells the activation observers: the
// clamp goes in front from the event loop, before the bridge's first question.
class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QTimer::singleShot(0, [] { PutClampInFront(); });
        }
    }
};

}  // namespace

void ClampTextRanges() {
    static ActivationWatch watch;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
    PutClampInFront();
}

}  // namespace forms
