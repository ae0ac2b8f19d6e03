// What a form asks of each of its controls while it loads.
#pragma once

#include <string_view>

#include "forms/core/events.h"

namespace forms {

class TComponent {
public:
    // Returns the handler slot of the named event ("OnChange", ...), or
    // nullptr when the control has no such event.
    virtual TNotifyEvent* EventSlot(std::string_view name);

    // Called once every property of the form is set; throws EFormError when a
    // property holds a value the control does not know.
    virtual void Loaded();

protected:
    ~TComponent() = default;
};

}  // namespace forms
