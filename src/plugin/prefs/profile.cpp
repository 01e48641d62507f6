/*
 * Moves the preferences between memory and QSettings, in two groups: Prefs for choices and Config
 * for window geometry. The tables tie each stored name to its permission bit or its global, and
 * both ReadPrefs and WritePrefs loop over them, so a new entry is loaded and saved alike. Section
 * supplies the reading rules: flags are kept as 0 or 1, and a missing or malformed number yields
 * the default.
 */
#include "plugin/prefs/profile.h"

#include "plugin/platform/message_box.h"
#include "plugin/prefs/preferences.h"

#include <QSettings>

namespace {

struct Permission {
    const char* name;
    Capabilities bit;
    bool byDefault;
};

// With nothing stored, the defaults add up to 0x08 + 0x10 + 0x20 + 0x80 + 0x40 = 0xF8: everything
// but the editing bits and NODE_ALLOW_ALL.
constexpr Permission kPermissions[] = {
    {"AllowAll", NODE_ALLOW_ALL, false},     {"AllowDelete", NODE_CAN_DELETE, false},
    {"AllowModify", NODE_CAN_MODIFY, false}, {"AllowAdd", NODE_CAN_ADD, false},
    {"AllowDraw", NODE_CAN_DRAW, true},      {"AllowNav", NODE_CAN_NAVIGATE, true},
    {"AllowHilt", NODE_CAN_HIGHLIGHT, true}, {"AllowCopy", NODE_CAN_COPY, true},
    {"AllowPaste", NODE_CAN_PASTE, true},
};

// The reference lets a constexpr table still change the global: the row is constant, what it
// refers to is not.
struct Switch {
    const char* name;
    bool& value;
    bool byDefault;
};

constexpr Switch kSwitches[] = {
    {"ShowLevels", g_showLevels, true},
    {"ShowObjSelect", g_showObjSelect, true},
    {"ForceTextContent", g_forceTextContent, false},
    {"ClickForInfo", g_clickForInfo, false},
    {"PopupDispTextRun", g_popupDispTextRun, true},
    {"PopupDispGraphState", g_popupDispGraphState, true},
    {"PopupDispTextState", g_popupDispTextState, true},
    {"ForceTextXObject", g_forceTextXObject, false},
    {"UseExternalTextEditor", g_useExternalTextEditor, false},
    {"UseExternalXMLEditor", g_useExternalXMLEditor, false},
    {"UseExternalHexEditor", g_useExternalHexEditor, false},
};

struct EditorPath {
    const char* name;
    QString& value;
};

constexpr EditorPath kEditorPaths[] = {
    {"ExternalTextEditorPath", g_externalTextEditorPath},
    {"ExternalXMLEditorPath", g_externalXMLEditorPath},
    {"ExternalHexEditorPath", g_externalHexEditorPath},
};

// Opens its group on construction and keeps it open, so names passed to it are relative to that
// group.
class Section : public QSettings {
public:
    explicit Section(const char* name) : QSettings("Morvane Solutions", kAppName) { beginGroup(name); }

    int Int(const QString& name, int byDefault = 0) const
    {
        // An absent value fails the conversion just as text that is no number does, so both end in
        // the default.
        bool isNumber = false;
        const int number = value(name).toInt(&isNumber);
        return isNumber ? number : byDefault;
    }

    bool Flag(const QString& name, bool byDefault) const { return Int(name, byDefault ? 1 : 0) != 0; }
    void SetFlag(const QString& name, bool on) { setValue(name, on ? 1 : 0); }
};

// Row 3 becomes "WarningMsg3". The name follows the position in the table, not the warning's id.
QString WarningName(std::size_t row)
{
    return QString::asprintf("WarningMsg%d", static_cast<int>(row));
}

// A colour is stored as 0xBBGGRR.

QColor ColorFromStored(int stored)
{
    // QRgb has red in the high byte, so a stored 0x336699 first reads as red 0x33, blue 0x99.
    // Exchanging the two gives the real colour: red 0x99, green 0x66, blue 0x33.
    const QColor swapped = QColor::fromRgb(static_cast<QRgb>(stored));
    return {swapped.blue(), swapped.green(), swapped.red()};
}

int StoredColor(const QColor& color)
{
    // Blue goes in as red, the reverse of ColorFromStored. An alpha of 0 keeps the top byte clear
    // and the stored number from being negative.
    return static_cast<int>(qRgba(color.blue(), color.green(), color.red(), 0));
}

void ReadPrefs(WarningTable& warnings)
{
    const Section prefs("Prefs");
    // The loop just adds bits, so a second reading would otherwise keep permissions that are now
    // off.
    g_allowMask = 0;
    for (const auto& [name, bit, byDefault] : kPermissions)
        g_allowMask |= prefs.Flag(name, byDefault) ? bit : 0;
    for (const auto& [name, value, byDefault] : kSwitches)
        value = prefs.Flag(name, byDefault);
    for (const auto& [name, value] : kEditorPaths)
        value = prefs.value(name).toString();
    // Not range-checked: any int can be held by Background, and an absent value gives 0, which is
    // None.
    g_streamEditorBkGndSel = Background{prefs.Int("StreamEditorBkGndSel")};
    g_streamEditorBkGndColor = ColorFromStored(prefs.Int("StreamEditorBkGndColor"));
    for (std::size_t row = 0; row < warnings.size(); ++row)
        warnings[row].enabled = prefs.Flag(WarningName(row), true);
}

void WritePrefs(const WarningTable& warnings)
{
    Section prefs("Prefs");
    for (const Permission& permission : kPermissions)
        prefs.SetFlag(permission.name, (g_allowMask & permission.bit) != 0);
    prefs.SetFlag("AllowHex", true);
    for (const Switch& each : kSwitches)
        prefs.SetFlag(each.name, each.value);
    for (const auto& [name, value] : kEditorPaths)
        prefs.setValue(name, value);
    prefs.setValue("StreamEditorBkGndSel", static_cast<int>(g_streamEditorBkGndSel));
    prefs.setValue("StreamEditorBkGndColor", StoredColor(g_streamEditorBkGndColor));
    for (std::size_t row = 0; row < warnings.size(); ++row)
        prefs.SetFlag(WarningName(row), warnings[row].enabled);
}

void ReadConfig()
{
    const Section config("Config");
    const auto pixels = [&](const char* name) {
        // Bounding the edges keeps the subtractions below from overflowing an int, whatever was
        // stored.
        return std::clamp(config.Int(name), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    // The names must match those in WriteConfig letter for letter, or the saved position is not
    // found.
    g_splitPosition = pixels("SplitPositon");
    const QPoint topLeft(pixels("WindowPosLeft"), pixels("WindowPosTop"));
    // Right and bottom lie just past the window: left 100 and right 500 make a width of 400. With
    // nothing stored the size is 0 by 0, an empty rectangle.
    g_treeWindowRect = {topLeft,
                        QSize(pixels("WindowPosRight") - topLeft.x(), pixels("WindowPosBottom") - topLeft.y())};
}

void WriteConfig()
{
    Section config("Config");
    config.setValue("SplitPositon", g_splitPosition);
    config.setValue("WindowPosLeft", g_treeWindowRect.x());
    config.setValue("WindowPosTop", g_treeWindowRect.y());
    // Not QRect::right(), which is one less than x + width and would shrink the window by a pixel
    // at each save and load.
    config.setValue("WindowPosRight", g_treeWindowRect.x() + g_treeWindowRect.width());
    config.setValue("WindowPosBottom", g_treeWindowRect.y() + g_treeWindowRect.height());
}

} // namespace

void ReadProfile(WarningTable& warnings)
{
    ReadPrefs(warnings);
    ReadConfig();
}

void WriteProfile(const WarningTable& warnings)
{
    WritePrefs(warnings);
    WriteConfig();
}
