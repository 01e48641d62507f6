#pragma once

#include "hostapi/operation.h"

namespace host {

/// A plug-in's procedure together with the data that it wants back.
template <typename Signature>
struct Closure {
    Callback<Signature> callback;
    void* clientData = nullptr;

    bool operator==(const Closure&) const = default;
};

} // namespace host
