#pragma once

#include "host/core/error.h"

#include <chrono>

namespace host {

/// How long one drawing may take before it is stopped: a few kilobytes of content can decode to billions of
/// operators, and MuPDF draws on the thread that called it.
inline constexpr std::chrono::milliseconds kDrawingTimeLimit{15'000};

/// Thrown by a drawing that was stopped at its time limit. What it had drawn is lost.
class DrawingStopped : public Error {
public:
    explicit DrawingStopped(std::chrono::milliseconds limit)
        : Error(ErrorCode::TooLarge,
                QString("Drawing was stopped after %1 seconds.").arg(std::chrono::duration<double>(limit).count()))
    {
    }
};

} // namespace host
