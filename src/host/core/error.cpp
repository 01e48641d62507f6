/*
 * Keeps the stack of exception frames and the error raised last, and carries errors between C++
 * exceptions and raises. Raise records the error and calls the newest frame's restore function.
 * For a frame pushed by Attempt, that function throws the recorded error again, and Attempt
 * catches it and returns it as a value.
 */
#include "host/core/error.h"

#include <QScopeGuard>

namespace host {
namespace {

// The frames form a list through their outer links. Neither this nor the last error is locked or
// kept per thread, so both belong to one thread.
ExceptionFrame* g_newestFrame = nullptr;
std::optional<Error> g_lastError;

const char* GeneralText(ErrorCode code)
{
    switch (code) {
    case ErrorCode::None: return "No error.";
    // Shares the text after the switch with any value that has no case.
    case ErrorCode::General: break;
    case ErrorCode::NoMemory: return "There is not enough memory.";
    case ErrorCode::BadParameter: return "An operation was given a bad parameter.";
    case ErrorCode::UnboundOperation: return "This viewer does not offer that operation.";
    case ErrorCode::FileError: return "A file could not be read or written.";
    case ErrorCode::TooLarge: return "The data is too large.";
    case ErrorCode::DuplicateFont: return "A font is listed twice.";
    case ErrorCode::DamagedDocument: return "The document is damaged.";
    case ErrorCode::DamagedStream: return "The stream's data is damaged.";
    case ErrorCode::StaleHandle: return "The object no longer exists.";
    case ErrorCode::WrongType: return "The object is not of the expected type.";
    case ErrorCode::CannotEncode: return "The data cannot be encoded as asked.";
    case ErrorCode::NoStringBytes: return "The string cannot be read.";
    }
    return "An internal error occurred.";
}

[[noreturn]] void ThrowLastError(ExceptionFrame&)
{
    // The recorded error always has its own code, so its full message comes back, not the general
    // text.
    throw RecallError(LastErrorCode());
}

} // namespace

Error::Error(ErrorCode code, const QString& message) : std::runtime_error(message.toStdString()), m_code(code) {}

std::optional<Error> Attempt(const std::function<void()>& body)
{
    ExceptionFrame frame;
    PushFrame(frame, &ThrowLastError);
    // Not PopFrame: a plug-in that an exception has passed through may have left frames of its own behind.
    const auto pop = qScopeGuard([&] { g_newestFrame = frame.outer; });
    try {
        body();
        return std::nullopt;
    } catch (const Error& error) {
        // Caught ahead of std::exception, from which Error derives; that handler would replace the
        // code with General.
        return error;
    } catch (const std::bad_alloc&) {
        return ErrorOfCode(ErrorCode::NoMemory);
    } catch (const std::exception& exception) {
        return Error(ErrorCode::General, QString::fromUtf8(exception.what()));
    } catch (...) {
        return ErrorOfCode(ErrorCode::General);
    }
}

void PushFrame(ExceptionFrame& frame, void (*restore)(ExceptionFrame&))
{
    frame.restore = restore;
    // The list links to the caller's own frame without copying it, so the frame must stay alive
    // until it is taken off.
    frame.outer = std::exchange(g_newestFrame, &frame);
}

void PopFrame()
{
    if (g_newestFrame != nullptr)
        g_newestFrame = g_newestFrame->outer;
}

void Raise(const Error& error)
{
    // Recorded before control leaves, because restore functions such as ThrowLastError read it
    // back.
    g_lastError = error;
    if (g_newestFrame != nullptr)
        g_newestFrame->restore(*g_newestFrame);
    throw error;
}

ErrorCode LastErrorCode()
{
    return g_lastError ? g_lastError->Code() : ErrorCode::None;
}

Error ErrorOfCode(ErrorCode code)
{
    return {code, GeneralText(code)};
}

Error RecallError(ErrorCode code)
{
    // After a FileError that names a file, asking for FileError gives that message, while asking
    // for TooLarge gives the general text.
    return g_lastError && g_lastError->Code() == code ? *g_lastError : ErrorOfCode(code);
}

} // namespace host
