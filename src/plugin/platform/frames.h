// Host exception frames. A raise becomes a HostError, which the nearest of these functions catches.
#pragma once

#include "hostapi/core.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class HostError : public std::exception {
public:
    /// Fetches the text at once, while the host still knows the particulars.
    explicit HostError(ErrorCode code);

    ErrorCode Code() const { return m_code; }
    const QString& Text() const { return m_text; }
    const char* what() const noexcept override { return "The host raised an error"; }

private:
    ErrorCode m_code;
    QString m_text;
};

/// The restore routine of every frame. It throws, so destructors run on the way back.
[[noreturn]] void RestoreFromRaise(ExceptionFrame& frame);

class ScopedFrame {
public:
    ScopedFrame() { Core::PushFrame(m_frame, &RestoreFromRaise); }
    ~ScopedFrame() { Core::PopFrame(); }
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;

private:
    ExceptionFrame m_frame;
};

/// Runs the body in a frame and answers its error, if it had one. Running out of memory is such an error.
template <std::invocable Body>
std::optional<HostError> Attempt(Body&& body)
{
    try {
        const ScopedFrame frame;
        std::forward<Body>(body)();
        return std::nullopt;
    } catch (const HostError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return HostError(ErrorCode::NoMemory);
    }
}

/// The body's result, or silently the fallback.
template <std::invocable Body, typename Result = std::invoke_result_t<Body>>
Result AttemptOr(std::type_identity_t<Result> fallback, Body&& body)
{
    Attempt([&] { fallback = std::forward<Body>(body)(); });
    return fallback;
}

/// Shows the text in the host's alert box.
void Alert(const QString& text);

/// Shows the body's error in an alert; true when it had none. This is also the outer guard of every entry
/// from Qt's event loop, through which no exception may pass.
template <std::invocable Body>
bool AlertOnError(Body&& body)
{
    const std::optional<HostError> error = Attempt(std::forward<Body>(body));
    if (error)
        Alert(error->Text());
    return !error;
}

/// Qt finds out by trial how many arguments a slot takes, so this one accepts just those that its body does.
template <typename Body>
struct GuardedSlot {
    Body body;

    template <typename... Args>
    void operator()(const Args&... args) const requires std::invocable<const Body&, const Args&...>
    {
        AlertOnError([&] { body(args...); });
    }
};

/// QObject::connect with the slot guarded by AlertOnError. The slot is a member function of the receiver or
/// a function object, and takes all of the signal's arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    auto bound = [&] {
        if constexpr (std::is_member_function_pointer_v<Slot>)
            return std::bind_front(slot, receiver);
        else
            return slot;
    }();
    if constexpr (std::invocable<decltype(bound)>) {
        const auto guarded = [bound] { AlertOnError(bound); };
        return QObject::connect(sender, signal, receiver, guarded, type);
    } else {
        return QObject::connect(sender, signal, receiver, GuardedSlot<decltype(bound)>{bound}, type);
    }
}
