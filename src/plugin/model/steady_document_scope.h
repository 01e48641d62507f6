#pragma once

#include <cstdint>

/// While one lives, the document does not change, so no node needs a second look: a node found valid, and every
/// node above it, stay valid, and children brought in line with their object stay so, until the outermost scope
/// ends. The finders and expansions of one command then cost time in proportion to the depth of the tree, not to
/// its square.
class SteadyDocumentScope {
public:
    SteadyDocumentScope();
    ~SteadyDocumentScope();
    SteadyDocumentScope(const SteadyDocumentScope&) = delete;
    SteadyDocumentScope& operator=(const SteadyDocumentScope&) = delete;

    /// The outermost scope that lives, told apart from every earlier one; 0 while there is none.
    static std::uint64_t Current();

private:
    bool m_isOutermost;
};
