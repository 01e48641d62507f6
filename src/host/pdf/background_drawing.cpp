#include "host/pdf/background_drawing.h"

#include "host/pdf/deadline.h"
#include "host/pdf/drawing_time.h"
#include "host/pdf/list_drawing.h"

#include <QRunnable>
#include <QThreadPool>

namespace host {
namespace {

/// Apart from Qt's own, which others may fill.
QThreadPool& Pool()
{
    // Never destroyed: a thread may be ending as the program does.
    static auto* const pool = new QThreadPool;
    return *pool;
}

} // namespace

struct BackgroundDrawing::Thread {
    std::unique_ptr<ThreadContext> context = std::make_unique<ThreadContext>();
    fz_cookie cookie{};
};

BackgroundDrawing::BackgroundDrawing(const DisplayList& page, double scale, const QRect& pixels,
                                     std::chrono::milliseconds timeLimit, const QObject& receiver,
                                     const std::function<void()>& finished)
    : m_page(page), m_scale(scale), m_pixels(pixels), m_timeLimit(timeLimit), m_thread(std::make_unique<Thread>()),
      m_runnable(QRunnable::create([this] { Run(); }))
{
    // Before the start, since the drawing may end at once.
    connect(this, &BackgroundDrawing::Finished, &receiver, finished, Qt::QueuedConnection);
    m_runnable->setAutoDelete(false);
    Pool().start(m_runnable.get());
}

BackgroundDrawing::~BackgroundDrawing()
{
    Abort(m_thread->cookie);
    if (!Pool().tryTake(m_runnable.get()))
        m_ended.wait();
}

BackgroundDrawing::Result& BackgroundDrawing::Wait()
{
    m_ended.wait();
    return m_result;
}

/// Nothing may be thrown out of a thread of the pool.
void BackgroundDrawing::Run() noexcept
{
    m_thread->context->Enter();
    try {
        m_result.image = DrawPage(m_page, m_scale, m_pixels, m_timeLimit, m_thread->cookie);
    } catch (const DrawingStopped& stopped) {
        m_result.error = stopped;
        m_result.stopped = true;
    } catch (const Error& error) {
        m_result.error = error;
    } catch (const std::bad_alloc&) {
        m_result.error = ErrorOfCode(ErrorCode::NoMemory);
    } catch (...) {
        m_result.error = Error(ErrorCode::General, "The page could not be drawn.");
    }
    m_thread->context.reset();
    Q_EMIT Finished();
    // The owner may go from here on.
    m_ending.set_value();
}

} // namespace host
