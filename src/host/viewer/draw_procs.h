#pragma once

#include "host/core/singular.h"
#include "host/viewer/closure.h"
#include "hostapi/acro_view.h"

#include <vector>

namespace host {

/// The plug-ins' procedures that draw on every page view.
class DrawProcs : public Singular<DrawProcs> {
public:
    void Register(const Closure<PageDrawProc>& proc);
    void Unregister(const Closure<PageDrawProc>& proc);

    void Draw(PageViewRef view, const DeviceRect& update) const;

private:
    std::vector<Closure<PageDrawProc>> m_procs;
};

} // namespace host
