// Storage for an object that lives until the process ends and is never
// destroyed by a static destructor: the toolkit tears down its own static
// storage in an order of its own, and may still call into ours from there.
#pragma once

#include <utility>

namespace forms {

template <class T>
union NeverDestroyed {
    template <class... Args>
    explicit NeverDestroyed(Args&&... args) : object(std::forward<Args>(args)...) {}
    ~NeverDestroyed() {}
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T object;
};

}  // namespace forms
