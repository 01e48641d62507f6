// Errors inside the host, and how they become raises.
//
// Host code throws Error like any exception. Only at the edge of a table does an Error turn into a raise,
// which hands control to the newest exception frame.
#pragma once

#include "hostapi/core.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace host {

class Error : public std::runtime_error {
public:
    /// The message is for the user: a sentence that names the file or object, and the reason.
    Error(ErrorCode code, const QString& message);

    ErrorCode Code() const { return m_code; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    ErrorCode m_code;
};

/// Runs the body inside an exception frame of the host's own, and answers whatever went wrong in it.
/// Every call into a plug-in, and every entry from Qt's event loop, goes through this.
[[nodiscard]] std::optional<Error> Attempt(const std::function<void()>& body);

void PushFrame(ExceptionFrame& frame, void (*restore)(ExceptionFrame&));
void PopFrame();

/// Hands the error to the newest frame; without one, throws it.
[[noreturn]] void Raise(const Error& error);
ErrorCode LastErrorCode();
/// An error with the code's general text.
Error ErrorOfCode(ErrorCode code);
/// The error raised last when it has this code, else ErrorOfCode.
Error RecallError(ErrorCode code);

/// The host's object behind a reference that a plug-in passed in.
template <typename Class, typename Tag>
Class& Unwrap(Opaque<Tag>* reference)
{
    if (reference == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    return static_cast<Class&>(*reference);
}

} // namespace host
