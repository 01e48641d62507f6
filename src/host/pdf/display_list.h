#pragma once

#include <memory>

struct fz_display_list;

namespace host {

/// What content drew, recorded once: the fonts, images and shadings that it holds are its own, so that it can be
/// drawn again at any scale, on any thread (see list_drawing.h).
class DisplayList {
public:
    /// Takes over the reference.
    explicit DisplayList(fz_display_list* list) : m_list(list) {}

    fz_display_list* Get() const { return m_list.get(); }

private:
    struct Drop {
        void operator()(fz_display_list* list) const;
    };

    std::unique_ptr<fz_display_list, Drop> m_list;
};

} // namespace host
