/*
 * Defaults for a control with no events and nothing to check.
 */
#include "forms/core/component.h"

namespace forms {

TNotifyEvent* TComponent::EventSlot(std::string_view /*name*/) {
    return nullptr;
}

void TComponent::Loaded() {}

}  // namespace forms
