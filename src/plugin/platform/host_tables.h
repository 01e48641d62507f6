// What the plug-in learns of its host at start-up, and keeps for life.
#pragma once

#include "hostapi/handshake.h"

struct HostTable {
    const FunctionTable* table = nullptr;
    TableVersion version = 0;
};

inline ExtensionId g_extensionID = ExtensionId::None;
inline HostWindowData g_hostWindowData;
inline int g_hostMajorVersion = 0;

inline HostTable g_hftCore;
inline HostTable g_hftAcroSupport;
inline HostTable g_hftCos;
inline HostTable g_hftPDModel;
inline HostTable g_hftAcroView;
inline HostTable g_hftPDFEditRead;
inline HostTable g_hftPDFEditWrite;
inline HostTable g_hftPagePDEContent;
inline HostTable g_hftPDSysFont;
inline HostTable g_hftASExtra;
inline HostTable g_hftPDSRead;
inline HostTable g_hftPDSWrite;
inline HostTable g_hftWin;
inline HostTable g_hftForms;

HostTable& HostTableOf(Table table);

/// Has the host wrap a procedure that it is to keep.
template <typename Signature>
Callback<Signature> MakeCallback(Signature* proc)
{
    return {reinterpret_cast<Signature*>(Core::CreateCallback(g_extensionID, reinterpret_cast<AnyProc>(proc)))};
}
