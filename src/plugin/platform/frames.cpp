/*
 * Turns a raise of the host into a C++ exception that carries the host's error text, and shows Qt
 * text in the host's alert box.
 */
#include "plugin/platform/frames.h"

#include "plugin/platform/host_text.h"
#include "plugin/platform/wait_cursor.h"

HostError::HostError(ErrorCode code) : m_code(code)
{
    std::array<char, kErrorTextSize> text{};
    AcroSupport::ErrorText(code, text);
    m_text = FromHostEncoding(std::string_view(text.data()));
}

void RestoreFromRaise(ExceptionFrame&)
{
    throw HostError(Core::LastError());
}

void Alert(const QString& text)
{
    const ArrowCursor arrow;
    AcroView::Alert(BytesOf(ToHostEncoding(text)));
}
