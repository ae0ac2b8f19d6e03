// Where the toolkit's AT-SPI bridge answers on the accessibility bus.
#pragma once

namespace forms {

// The name of the bridge's connection, and the path under which it answers
// for every accessible object ("…/accessible/ID", "…/accessible/root").
constexpr auto kBridgeConnection = "a11y";
constexpr auto kObjectsPath = "/org/a11y/atspi/accessible";

}  // namespace forms
