#pragma once
// The text of the error a call throws, for tests that compare messages.

#include <string>

#include "platform/error.h"

namespace zra::testing {

template <typename F>
std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace zra::testing
