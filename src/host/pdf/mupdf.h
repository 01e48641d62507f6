// The way into MuPDF, which reports errors by longjmp. Only host/pdf, host/content and host/fonts include this.
#pragma once

#include "host/core/error.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <type_traits>

namespace host {

/// The calling thread's context. The main thread's prints nothing, and its memory has a ceiling; another thread has
/// the ThreadContext that it entered.
fz_context* Context();

/// A context for another thread, which shares the main one's store, glyphs, fonts and memory ceiling. Make it on
/// the main thread; the thread that enters it must also destroy it, and drop what it made with it first.
///
/// What such a thread touches must be its own or immutable, as a display list is: a document is neither.
class ThreadContext {
public:
    /// Throws when there is no memory for it.
    ThreadContext();
    ~ThreadContext();
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

    /// From here on, Context() and Call answer it on the calling thread.
    void Enter();

private:
    fz_context* m_context;
};

/// Holds MuPDF's lock on FreeType while it lives: a face that MuPDF loaded may be drawing on another thread.
class FreeTypeLock {
public:
    FreeTypeLock();
    ~FreeTypeLock();
    FreeTypeLock(const FreeTypeLock&) = delete;
    FreeTypeLock& operator=(const FreeTypeLock&) = delete;
};

/// Runs `body(Context())` and answers its result. What MuPDF throws becomes an Error with this code, or
/// with NoMemory. A jump out of the body runs no destructors, so its locals must have none: let it answer
/// a plain pointer, or fill an owner that lives outside.
///
///     const ObjPtr array(Call([&](fz_context* ctx) { return pdf_new_array(ctx, doc, 4); }));
///
/// Reading an object (pdf_is_..., pdf_to_..., pdf_dict_get..., pdf_array_get, ..._len), keeping and
/// dropping never throw, and need no Call.
template <typename Body>
auto Call(Body body, ErrorCode code = ErrorCode::DamagedDocument);

/// Sees the errors that MuPDF throws and catches by itself, as it does when a filter meets damaged data.
class SwallowedErrors {
public:
    SwallowedErrors();

    /// The newest one since this object was made.
    std::optional<QString> Last() const;

private:
    std::uint64_t m_countBefore;
};

template <auto Drop>
struct Dropper {
    void operator()(auto* pointer) const { Drop(Context(), pointer); }
};

/// Owns one reference to something of MuPDF's.
template <typename Type, void (*Drop)(fz_context*, Type*)>
using Owned = std::unique_ptr<Type, Dropper<Drop>>;

/// Empty, it holds the null object.
using ObjPtr = Owned<pdf_obj, pdf_drop_obj>;
using BufferPtr = Owned<fz_buffer, fz_drop_buffer>;
using DevicePtr = Owned<fz_device, fz_drop_device>;
using PdfPtr = Owned<pdf_document, pdf_drop_document>;
using PixmapPtr = Owned<fz_pixmap, fz_drop_pixmap>;
using StreamPtr = Owned<fz_stream, fz_drop_stream>;

/// A reference of one's own to a borrowed object.
inline ObjPtr Keep(pdf_obj* object)
{
    return ObjPtr(pdf_keep_obj(Context(), object));
}

/// Runs a Call whose result is a new object.
template <typename Body>
ObjPtr Make(Body body)
{
    return ObjPtr(Call(body));
}

BufferPtr NewBuffer(std::string_view bytes);
std::string_view BytesOf(fz_buffer* buffer);
/// Empty for anything but a string.
std::string_view BytesOf(pdf_obj* string);

namespace detail {
void CallGuarded(void (*run)(fz_context*, void* body), void* body, ErrorCode code);
}

template <typename Body>
auto Call(Body body, ErrorCode code)
{
    using Result = std::invoke_result_t<Body&, fz_context*>;
    if constexpr (std::is_void_v<Result>) {
        detail::CallGuarded([](fz_context* ctx, void* erased) { (*static_cast<Body*>(erased))(ctx); }, &body, code);
    } else {
        static_assert(std::is_trivially_destructible_v<Result>);
        Result result{};
        auto assign = [&](fz_context* ctx) { result = body(ctx); };
        using Assign = decltype(assign);
        detail::CallGuarded([](fz_context* ctx, void* erased) { (*static_cast<Assign*>(erased))(ctx); }, &assign, code);
        return result;
    }
}

} // namespace host
