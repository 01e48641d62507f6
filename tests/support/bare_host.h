#pragma once

#include "host/core/kernel.h"
#include "host/pdf/document.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

/// The host without its viewer. The linked-in plug-in has imported the tables and done nothing more, so
/// host operations can be called directly.
class BareHost {
public:
    BareHost();
    ~BareHost();

    host::Kernel& GetKernel() { return m_kernel; }

    /// A path in a folder that goes with the host.
    QString TempPath(const QString& name) const { return m_folder.filePath(name); }
    /// Answers the file's path in that folder.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

    /// The document stays open until Close, or as long as the host. Throws host::Error when it is refused.
    host::Document& Open(const QString& path, const QString& password = {});
    host::Document& OpenBytes(const QByteArray& pdf, const QString& name = "test.pdf");
    void Close(host::Document& document);

private:
    QTemporaryDir m_folder;
    host::Kernel m_kernel;
    std::vector<std::unique_ptr<host::Document>> m_documents;
};
