// The error of a form or control whose resource holds what it cannot be:
// an unknown property, event, handler name, option or kind.
#pragma once

#include <stdexcept>

namespace forms {

class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace forms
