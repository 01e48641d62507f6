#pragma once

#include "host/core/error.h"

#include <QImage>
#include <QObject>
#include <QRect>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

class QRunnable;

namespace host {

class DisplayList;

/// Draws a part of a page from its recording on a thread of its own, so that the window answers meanwhile.
class BackgroundDrawing : public QObject {
    Q_OBJECT

public:
    struct Result {
        QImage image;
        /// Why there is no image.
        std::optional<Error> error;
        /// The error is that the time limit was reached.
        bool stopped = false;
    };

    /// The recording must outlive this object. `finished` is called through the event loop of `receiver`'s thread,
    /// also for a drawing that was waited for meanwhile. Throws when there is no memory for a thread's context.
    BackgroundDrawing(const DisplayList& page, double scale, const QRect& pixels, std::chrono::milliseconds timeLimit,
                      const QObject& receiver, const std::function<void()>& finished);
    /// Stops the drawing, and waits until its thread has let go of the recording.
    ~BackgroundDrawing() override;
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;

    double Scale() const { return m_scale; }
    const QRect& Pixels() const { return m_pixels; }
    /// Waits for the drawing to end.
    Result& Wait();

Q_SIGNALS:
    /// The drawing has ended, or is about to: Wait() no longer waits for the drawing.
    void Finished();

private:
    /// MuPDF's part: the thread's context, and the cookie by which the drawing is stopped.
    struct Thread;

    void Run() noexcept;

    const DisplayList& m_page;
    const double m_scale;
    const QRect m_pixels;
    const std::chrono::milliseconds m_timeLimit;
    std::unique_ptr<Thread> m_thread;
    Result m_result;
    std::promise<void> m_ending;
    std::future<void> m_ended = m_ending.get_future();
    std::unique_ptr<QRunnable> m_runnable;
};

} // namespace host
