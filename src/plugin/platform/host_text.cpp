/*
 * Converts text, atoms and paths between Qt's types and the host's. Text for the host passes
 * through a host text object, and atoms build on the text functions.
 */
#include "plugin/platform/host_text.h"

#include "hostapi/host_encoding.h"

#include <QFile>

QString FromHostEncoding(std::string_view text)
{
    // Latin-1 is right for nearly every byte, and Qt converts it fast.
    QString wide = QString::fromLatin1(text.data(), std::ssize(text));
    for (QChar& character : wide) {
        // The code unit still equals the byte it came from, so toLatin1 gives that byte back.
        if (HostEncoding::IsSpecial(character.unicode()))
            character = HostEncoding::Widen(character.toLatin1());
    }
    return wide;
}

QByteArray ToHostEncoding(QStringView text)
{
    // The temporary host text lives until the end of the statement, so its bytes are copied before
    // it is destroyed.
    return ToByteArray(ASExtra::HostText(NewHostText(text).get()));
}

OwnedText NewHostText(QStringView text)
{
    return OwnedText(ASExtra::TextFromWide({text.utf16(), static_cast<std::size_t>(text.size())}));
}

QString WideTextOf(const OwnedText& text)
{
    return QStringView(ASExtra::WideText(text.get())).toString();
}

Atom AtomOf(const QString& text)
{
    return AtomOf(BytesOf(ToHostEncoding(text)));
}

QString TextOf(Atom atom)
{
    return FromHostEncoding(Core::AtomText(atom));
}

OwnedPath NewHostPath(const QString& path)
{
    // The bytes are in QFile's encoding, and TextOf decodes them with its counterpart.
    return OwnedPath(AcroSupport::PathFromText(nullptr, AtomOf(kPathTextKind), BytesOf(QFile::encodeName(path))));
}

QString TextOf(const OwnedPath& path)
{
    const Owned<PlatformPathRef, AcroSupport::ReleasePlatformPath> platformPath(
        AcroSupport::AcquirePlatformPath(nullptr, path.get(), AtomOf(kPathTextKind)));
    return QFile::decodeName(ToByteArray(AcroSupport::PlatformPathText(platformPath.get())));
}
