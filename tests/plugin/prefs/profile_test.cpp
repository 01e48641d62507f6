/*
 * Checks the starting values of the preferences and a round trip through QSettings: store values,
 * load them into the globals, clear the store, save, compare. It also shows which stored values
 * are corrected on the way.
 */
#include "plugin/prefs/preferences.h"
#include "plugin/shell/application.h"
#include "support/plug_in_test.h"

#include <QSettings>

namespace {

using ProfileTest = PlugInTest;

TEST_F(ProfileTest, EditingIsOffUntilItIsAllowed)
{
    EXPECT_EQ(g_allowMask, 0xF8U);
    EXPECT_TRUE(g_showObjSelect);
    EXPECT_TRUE(g_treeWindowRect.isEmpty());
}

TEST_F(ProfileTest, WhatIsReadIsWrittenBackUnderTheSameNames)
{
    const QVariantMap stored{
        {"Prefs/AllowAll", 1},           {"Prefs/AllowNav", 0},
        {"Prefs/ClickForInfo", 1},       {"Prefs/ExternalXMLEditorPath", "/opt/my editor, ü"},
        {"Prefs/WarningMsg3", 0},        {"Prefs/StreamEditorBkGndColor", 0x0000FF},
        {"Config/SplitPositon", 240},    {"Config/WindowPosLeft", -10},
        {"Config/WindowPosTop", 20},     {"Config/WindowPosRight", 390},
        {"Config/WindowPosBottom", 520},
    };
    QSettings settings("Morvane Solutions", "PDFVellumKit");
    for (const auto& [name, value] : stored.toStdMap())
        settings.setValue(name, value);
    // Three values that are not taken over: the hexadecimal permission stays on, 7 is written back
    // as 1, and the text leaves the drawing permission as it was.
    settings.setValue("Prefs/AllowHex", 0);
    settings.setValue("Prefs/WarningMsg0", 7);
    settings.setValue("Prefs/AllowDraw", "unreadable");

    theApp.LoadPreferences();
    // From the starting 0xF8, AllowNav 0 clears 0x10 and AllowAll 1 sets 0x8000.
    EXPECT_EQ(g_allowMask, 0x80E8U);
    EXPECT_EQ(g_streamEditorBkGndColor, QColor(Qt::red));
    // Width is 390 - (-10) = 400 and height 520 - 20 = 500.
    EXPECT_EQ(g_treeWindowRect, QRect(-10, 20, 400, 500));
    EXPECT_TRUE(theApp.IsWarningEnabled(IDS_WARN_EMPTY_NAME_VALUE, 0));
    EXPECT_FALSE(theApp.IsWarningEnabled(IDS_WARN_EMPTY_NAME_VALUE, 1));

    // Cleared so that what is found below can only come from saving.
    settings.clear();
    theApp.SavePreferences();
    for (const auto& [name, value] : stored.toStdMap())
        EXPECT_EQ(settings.value(name).toString(), value.toString()) << name.toStdString();
    EXPECT_EQ(settings.value("Prefs/AllowHex").toInt(), 1);
    EXPECT_EQ(settings.value("Prefs/WarningMsg0").toInt(), 1);
}

} // namespace
