// The preferences, as every part of the plug-in reads them. The application loads and saves them.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

/// What may be done to a node: the bits of each node's own mask, and of the permission word.
using Capabilities = std::uint32_t;
inline constexpr Capabilities NODE_CAN_ADD = 0x01;
inline constexpr Capabilities NODE_CAN_MODIFY = 0x02;
inline constexpr Capabilities NODE_CAN_DELETE = 0x04;
inline constexpr Capabilities NODE_CAN_DRAW = 0x08;
inline constexpr Capabilities NODE_CAN_NAVIGATE = 0x10;
inline constexpr Capabilities NODE_CAN_HIGHLIGHT = 0x20;
inline constexpr Capabilities NODE_CAN_PASTE = 0x40;
inline constexpr Capabilities NODE_CAN_COPY = 0x80;
inline constexpr Capabilities NODE_ALLOW_ALL = 0x8000; ///< In the permission word only.

/// What a drawn object is shown on. Any other stored value counts as Pattern.
enum class Background : int { None, Pattern, White, Black, Custom };

inline Capabilities g_allowMask = 0;

// The Spanner Tool
inline bool g_showLevels = false;
inline bool g_showObjSelect = false;
inline bool g_clickForInfo = false;
inline bool g_popupDispTextRun = false;
inline bool g_popupDispGraphState = false;
inline bool g_popupDispTextState = false;

// The stream editor
inline bool g_forceTextContent = false;
inline bool g_forceTextXObject = false;
inline bool g_useExternalTextEditor = false;
inline bool g_useExternalXMLEditor = false;
inline bool g_useExternalHexEditor = false;
inline QString g_externalTextEditorPath;
inline QString g_externalXMLEditorPath;
inline QString g_externalHexEditorPath;
inline Background g_streamEditorBkGndSel = Background::None;
inline QColor g_streamEditorBkGndColor;

// The tree window
inline int g_splitPosition = 0; ///< 0 before the first use.
inline QRect g_treeWindowRect; ///< Empty before the first use.
