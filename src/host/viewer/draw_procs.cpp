#include "host/viewer/draw_procs.h"

#include "host/viewer/guard.h"

namespace host {

void DrawProcs::Register(const Closure<PageDrawProc>& proc)
{
    if (!proc.callback)
        throw ErrorOfCode(ErrorCode::BadParameter);
    m_procs.push_back(proc);
}

void DrawProcs::Unregister(const Closure<PageDrawProc>& proc)
{
    std::erase(m_procs, proc);
}

void DrawProcs::Draw(PageViewRef view, const DeviceRect& update) const
{
    // Any of them may take back registrations, whose data may be freed at once.
    for (const Closure<PageDrawProc>& proc : std::vector(m_procs)) {
        if (std::ranges::find(m_procs, proc) == m_procs.end())
            continue;
        Guard::Current().RunPlugIn([&] { proc.callback.proc(view, &update, proc.clientData); }, Guard::Report::Later);
    }
}

} // namespace host
