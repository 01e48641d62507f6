#pragma once

#include "host/pdf/objects.h"

namespace host {

class ObjectStore;

/// All that can be reached from some objects.
struct Reach {
    /// Loads and adds what the root leads to. What `beyond` holds is neither added nor followed.
    void Extend(ObjectStore& store, pdf_obj* root, const Reach* beyond = nullptr);

    NumberSet numbers; ///< Of every reference met, also the dangling ones.
    ObjectSet containers;
};

} // namespace host
