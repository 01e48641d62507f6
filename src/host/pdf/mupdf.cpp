#include "host/pdf/mupdf.h"

#include "host/pdf/numbers.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>

namespace host {
namespace {

// Far above what a sound document needs. A hostile one meets an error here, before the system runs dry.
constexpr std::size_t kMemoryCeiling = std::size_t{2} << 30;
constexpr std::size_t kCacheSize = std::size_t{256} << 20;

// MuPDF allocates under its own lock, but not when it makes or drops a context.
std::atomic<std::size_t> g_allocated = 0;
// Only the main thread's context reports here.
std::uint64_t g_errorCount = 0;
std::array<char, 256> g_lastError{};

thread_local fz_context* t_context = nullptr;

void* Reallocate(void*, void* block, std::size_t size)
{
    const std::size_t before = malloc_usable_size(block);
    const std::size_t others = g_allocated.load() - before;
    if (size > kMemoryCeiling || others + size > kMemoryCeiling)
        return nullptr;
    void* moved = std::realloc(block, std::max<std::size_t>(size, 1));
    if (moved != nullptr)
        g_allocated += malloc_usable_size(moved) - before; // Wraps round when it shrinks, as it should.
    return moved;
}

void* Allocate(void* user, std::size_t size)
{
    return Reallocate(user, nullptr, size);
}

void Free(void*, void* block)
{
    g_allocated -= malloc_usable_size(block);
    std::free(block);
}

void NoteError(void*, const char* message)
{
    ++g_errorCount;
    qstrncpy(g_lastError.data(), message, g_lastError.size());
}

/// Never destroyed, like the context that uses them.
std::array<std::mutex, FZ_LOCK_MAX>& Locks()
{
    static auto* const locks = new std::array<std::mutex, FZ_LOCK_MAX>;
    return *locks;
}

/// While there is none, the main thread is MuPDF's only user, and needs no locks: they would cost content that saves
/// and restores its state millions of times half of its time. One is made on the main thread, outside any call
/// into MuPDF, so that no lock is left out at the moment that they begin to count.
std::atomic<int> g_threadContexts = 0;
/// Which locks this thread took.
thread_local std::array<bool, FZ_LOCK_MAX> t_holds{};

void Lock(void*, int lock)
{
    if (g_threadContexts.load(std::memory_order_acquire) == 0)
        return;
    const auto index = static_cast<std::size_t>(lock);
    Locks()[index].lock();
    t_holds[index] = true;
}

void Unlock(void*, int lock)
{
    const auto index = static_cast<std::size_t>(lock);
    if (std::exchange(t_holds[index], false))
        Locks()[index].unlock();
}

/// The locks let other threads draw with contexts cloned from this one: they share its store, its glyphs and
/// its fonts.
fz_context* NewContext()
{
    const fz_alloc_context allocator{nullptr, Allocate, Reallocate, Free};
    const fz_locks_context locks{nullptr, Lock, Unlock};
    Locks();
    fz_context* ctx = fz_new_context(&allocator, &locks, kCacheSize);
    if (ctx == nullptr)
        throw ErrorOfCode(ErrorCode::NoMemory);
    fz_set_error_callback(ctx, NoteError, nullptr);
    fz_set_warning_callback(ctx, nullptr, nullptr);
    return ctx;
}

/// Keeps a C++ exception from leaving a MuPDF frame open.
std::exception_ptr RunCatching(void (*run)(fz_context*, void*), fz_context* ctx, void* body)
{
    try {
        run(ctx, body);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

/// False when MuPDF has thrown. Apart from its caller, so that nothing with a destructor is jumped over.
bool RunJumping(void (*run)(fz_context*, void*), fz_context* ctx, void* body, std::exception_ptr& thrown)
{
    fz_try(ctx) thrown = RunCatching(run, ctx, body);
    fz_catch(ctx) return false;
    return true;
}

fz_context* MainContext()
{
    // Never dropped: objects with static lifetime may hold on to things of MuPDF's.
    static fz_context* const context = NewContext();
    return context;
}

/// Counted first, so that cloning takes the locks.
fz_context* CloneForThread()
{
    ++g_threadContexts;
    fz_context* const clone = fz_clone_context(MainContext());
    if (clone == nullptr) {
        --g_threadContexts;
        throw ErrorOfCode(ErrorCode::NoMemory);
    }
    return clone;
}

} // namespace

fz_context* Context()
{
    return t_context != nullptr ? t_context : MainContext();
}

ThreadContext::ThreadContext() : m_context(CloneForThread())
{
    // The main thread's reports would be mixed up with these.
    fz_set_error_callback(m_context, nullptr, nullptr);
    fz_set_warning_callback(m_context, nullptr, nullptr);
}

ThreadContext::~ThreadContext()
{
    if (t_context == m_context)
        t_context = nullptr;
    fz_drop_context(m_context);
    g_threadContexts.fetch_sub(1, std::memory_order_release);
}

void ThreadContext::Enter()
{
    t_context = m_context;
}

// The very mutex that MuPDF takes. fz_lock would not link in a build with assertions: it checks the order of locks
// through functions that the library leaves out.
FreeTypeLock::FreeTypeLock()
{
    Lock(nullptr, FZ_LOCK_FREETYPE);
}

FreeTypeLock::~FreeTypeLock()
{
    Unlock(nullptr, FZ_LOCK_FREETYPE);
}

void detail::CallGuarded(void (*run)(fz_context*, void*), void* body, ErrorCode code)
{
    fz_context* ctx = Context();
    std::exception_ptr thrown;
    if (!RunJumping(run, ctx, body, thrown)) {
        if (fz_caught(ctx) == FZ_ERROR_MEMORY)
            throw ErrorOfCode(ErrorCode::NoMemory);
        throw Error(code, QString::fromUtf8(fz_caught_message(ctx)));
    }
    if (thrown)
        std::rethrow_exception(thrown);
}

SwallowedErrors::SwallowedErrors() : m_countBefore(g_errorCount) {}

std::optional<QString> SwallowedErrors::Last() const
{
    if (g_errorCount == m_countBefore)
        return std::nullopt;
    return QString::fromUtf8(g_lastError.data());
}

BufferPtr NewBuffer(std::string_view bytes)
{
    BufferPtr buffer(Call([&](fz_context* ctx) { return fz_new_buffer(ctx, bytes.size()); }));
    if (!bytes.empty())
        Call([&](fz_context* ctx) { fz_append_data(ctx, buffer.get(), bytes.data(), bytes.size()); });
    return buffer;
}

std::string_view BytesOf(fz_buffer* buffer)
{
    return {reinterpret_cast<const char*>(buffer->data), buffer->len};
}

std::string_view BytesOf(pdf_obj* string)
{
    std::size_t size = 0;
    const char* bytes = pdf_to_string(Context(), string, &size);
    return {bytes, size};
}

} // namespace host

// MuPDF's lexer keeps the low 32 bits of a number's whole part, so that 4294967297 would be shown, and saved
// again, as 1. The linker routes MuPDF's calls of it through here (--wrap), where such numbers are read anew.
extern "C" pdf_token __real_pdf_lex(fz_context* ctx, fz_stream* stream, pdf_lexbuf* buffer);

extern "C" pdf_token __wrap_pdf_lex(fz_context* ctx, fz_stream* stream, pdf_lexbuf* buffer)
{
    constexpr std::size_t kSafeDigits = 9;
    const pdf_token token = __real_pdf_lex(ctx, stream, buffer);

    // Only objects are read with the large buffer. Page content is to overflow as it does in other viewers.
    if ((token != PDF_TOK_INT && token != PDF_TOK_REAL) || buffer->base_size != PDF_LEXBUF_LARGE
        || std::strcspn(buffer->scratch, ".") <= kSafeDigits)
        return token;
    if (token == PDF_TOK_INT)
        buffer->i = std::strtoll(buffer->scratch, nullptr, 10);
    else
        buffer->f = host::ParseReal(buffer->scratch).value_or(buffer->f);
    return token;
}
