/*
 * Fills the kernel's tables, hands them to the plug-in through its handshake, and then opens
 * documents from files in a temporary folder. The host owns the opened documents, and callers get
 * plain references to them.
 */
#include "support/bare_host.h"

#include "host/content/content_tables.h"
#include "host/fonts/font_tables.h"
#include "host/pdf/cos_table.h"
#include "host/pdf/model_table.h"
#include "host/script/script_engine.h"
#include "plugin/shell/entry.h"
#include "plugin/shell/table_import.h"
#include "support/external_tools.h"

BareHost::BareHost()
{
    host::BindCos(m_kernel.tables);
    host::BindPDModel(m_kernel.tables);
    host::BindContent(m_kernel.tables);
    host::BindFonts(m_kernel.tables);
    host::BindForms(m_kernel.tables);

    const HostWindowData noWindow;
    HandshakeVersion version = 0;
    SetupProc setup = nullptr;
    StartupData startup{kHandshakeVersion, m_kernel.NewExtension(), &m_kernel.tables.CoreTable()};
    // The order of the operands matters: setup stays null until PlugInMain has filled it in.
    if (!PlugInMain(kHandshakeVersion, &version, &setup, &noWindow) || !setup(version, startup) || !ImportFormsTable())
        throw std::runtime_error("The plug-in refused the host's tables.");
}

// Members go in reverse order, so open documents are destroyed before the kernel and the folder.
BareHost::~BareHost() = default;

QString BareHost::WriteFile(const QString& name, const QByteArray& bytes) const
{
    WriteWholeFile(TempPath(name), bytes);
    return TempPath(name);
}

host::Document& BareHost::Open(const QString& path, const QString& password)
{
    // A retry would get the same password again, so the second call throws instead of going round.
    const auto prompt = [&](bool retry) {
        if (retry)
            throw host::Error(ErrorCode::FileError, "The password is wrong.");
        return password;
    };
    return *m_documents.emplace_back(host::Document::Open(path, prompt));
}

host::Document& BareHost::OpenBytes(const QByteArray& pdf, const QString& name)
{
    return Open(WriteFile(name, pdf));
}

void BareHost::Close(host::Document& document)
{
    // Matches by address. The caller's reference is dead afterwards.
    std::erase_if(m_documents, [&](const auto& open) { return open.get() == &document; });
}
