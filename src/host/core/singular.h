#pragma once

#include <QtGlobal>

namespace host {

/// Base of a class that has one instance at a time. Table operations are plain functions without a
/// context argument; this is how they find the object that they serve.
template <typename Class>
class Singular {
public:
    Singular(const Singular&) = delete;
    Singular& operator=(const Singular&) = delete;

    static Class& Current()
    {
        Q_ASSERT(s_current != nullptr);
        return static_cast<Class&>(*s_current);
    }

protected:
    Singular()
    {
        Q_ASSERT(s_current == nullptr);
        s_current = this;
    }
    ~Singular() { s_current = nullptr; }

private:
    static inline Singular* s_current = nullptr;
};

} // namespace host
