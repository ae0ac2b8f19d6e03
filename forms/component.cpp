/*
 * Default hooks for components: no event is found by name, and loading adds nothing.
 */
#include "forms/component.h"

namespace forms {

TNotifyEvent* TComponent::Event(std::string_view /*name*/) {
    return nullptr;
}

void TComponent::Loaded() {}

}  // namespace forms
