#include "host/core/kernel.h"

#include "host/core/atoms.h"
#include "host/core/encoding.h"
#include "host/core/files.h"
#include "host/core/fixed.h"
#include "host/core/text_objects.h"

namespace host {
namespace {

constexpr HostVersion kHostVersion{9, 0};

void ErrorText(ErrorCode code, std::span<char> buffer)
{
    if (!buffer.empty())
        buffer[ToHostEncoding(RecallError(code).Message()).copy(buffer.data(), buffer.size() - 1)] = '\0';
}

AnyProc CreateCallback(ExtensionId extension, AnyProc proc)
{
    Kernel::Current().CheckExtension(extension);
    return proc;
}

const FunctionTable* FindTable(Atom name, TableVersion version)
{
    return Kernel::Current().tables.Find(AtomText(name), version);
}

std::string_view Configuration(Atom key)
{
    return AtomText(key) == "Product" ? std::string_view(Kernel::Current().product) : std::string_view();
}

TableVersion VersionOfTable(const FunctionTable* table)
{
    return Kernel::Current().tables.VersionOf(table);
}

void ReplaceEntry(const FunctionTable* table, Selector selector, AnyProc replacement, ExtensionId extension)
{
    Kernel::Current().CheckExtension(extension);
    Kernel::Current().tables.Replace(table, selector, replacement);
}

AnyProc ReplacedEntry(const FunctionTable* table, Selector selector, AnyProc replacement)
{
    return Kernel::Current().tables.Replaced(table, selector, replacement);
}

HostVersion Version()
{
    return kHostVersion;
}

void RegisterNotification(Notification notification, ExtensionId extension, Callback<NotificationProc> callback,
                          void* clientData)
{
    Kernel::Current().CheckExtension(extension);
    Kernel::Current().notifications.Register(notification, callback, clientData);
}

} // namespace

Kernel::Kernel()
{
    tables.Bind<&PushFrame>(Core::PushFrame);
    tables.Bind<&PopFrame>(Core::PopFrame);
    tables.Bind<&LastErrorCode>(Core::LastError);
    tables.Bind<&AtomFromString>(Core::AtomFromString);
    tables.Bind<&AtomText>(Core::AtomText);
    tables.Bind<&CreateCallback>(Core::CreateCallback);
    tables.Bind<&FindTable>(Core::FindTable);
    tables.Bind<&Configuration>(Core::Configuration);

    tables.Bind<&ErrorText>(AcroSupport::ErrorText);
    tables.Bind<&VersionOfTable>(AcroSupport::VersionOfTable);
    tables.Bind<&ReplaceEntry>(AcroSupport::ReplaceEntry);
    tables.Bind<&ReplacedEntry>(AcroSupport::ReplacedEntry);

    tables.Bind<&Version>(AcroView::Version);
    tables.Bind<&RegisterNotification>(AcroView::RegisterNotification);

    BindFixedArithmetic(tables);
    BindFiles(tables);
    BindTextObjects(tables);
}

ExtensionId Kernel::NewExtension()
{
    return ExtensionId{++m_extensionCount};
}

void Kernel::CheckExtension(ExtensionId extension) const
{
    if (extension == ExtensionId::None || extension > ExtensionId{m_extensionCount})
        throw Error(ErrorCode::BadParameter, "The call does not come from a plug-in that this viewer has loaded.");
}

} // namespace host
