// The warnings that the user can switch off.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

enum StringId : int {
    IDS_NONE = 0,
    IDS_WARN_EDIT_INDIRECT = 50001,
    IDS_WARN_EMPTY_OBJECT_NAME,
    IDS_WARN_EMPTY_NAME_VALUE,
    IDS_WARN_DATA_TOO_LARGE,
    IDS_WARN_DATA_TOO_LARGE_EDIT,
    IDS_WARN_STREAM_EDIT,
    IDS_WARN_NON_PRINTABLE,
    IDS_WARN_UNICODE_TO_ANSI_EDITOR,
    IDS_WARN_UNICODE_CHAR_LOSS,
    IDS_WARN_CHANGE_FILTERS,
    IDS_WARN_UNICODE_TO_ANSI,
    IDS_WARN_DATA_WAY_TOO_LARGE,
    IDS_WARN_ALLOW_EDITS,
};

/// What Enter answers when the warning is shown, and what it answers at once when it is switched off.
enum class DefaultAnswer : bool { No, Yes };

struct WARNINGMSG {
    StringId id = IDS_NONE;
    int variant = 0; ///< Tells two uses of one text apart.
    DefaultAnswer defaultAnswer = DefaultAnswer::No;
    bool enabled = true;
};

inline constexpr std::size_t g_warningCount = 16;

using WarningTable = std::array<WARNINGMSG, g_warningCount>;

/// A row's place is its name in the profile: never reorder them.
inline constexpr WarningTable g_warningDefaults{{
    {IDS_WARN_EDIT_INDIRECT, 0, DefaultAnswer::Yes},
    {IDS_WARN_EMPTY_OBJECT_NAME, 0, DefaultAnswer::No},
    {IDS_WARN_EMPTY_NAME_VALUE, 0, DefaultAnswer::No},
    {IDS_WARN_EMPTY_NAME_VALUE, 1, DefaultAnswer::No},
    {IDS_WARN_DATA_TOO_LARGE, 0, DefaultAnswer::No},
    {IDS_WARN_DATA_TOO_LARGE_EDIT, 0, DefaultAnswer::No},
    {IDS_WARN_STREAM_EDIT, 0, DefaultAnswer::No},
    {IDS_WARN_NON_PRINTABLE, 0, DefaultAnswer::Yes},
    {IDS_WARN_UNICODE_CHAR_LOSS, 0, DefaultAnswer::Yes},
    {IDS_WARN_UNICODE_TO_ANSI_EDITOR, 0, DefaultAnswer::No},
    {IDS_WARN_CHANGE_FILTERS, 0, DefaultAnswer::Yes},
    {IDS_WARN_UNICODE_CHAR_LOSS, 1, DefaultAnswer::Yes},
    {IDS_WARN_UNICODE_TO_ANSI_EDITOR, 1, DefaultAnswer::No},
    {IDS_WARN_UNICODE_TO_ANSI, 0, DefaultAnswer::Yes},
    {IDS_WARN_DATA_WAY_TOO_LARGE, 0, DefaultAnswer::No},
    {IDS_WARN_UNICODE_TO_ANSI, 1, DefaultAnswer::No},
}};

/// Of the row with both values; none when the table lacks it.
constexpr std::optional<DefaultAnswer> DefaultAnswerOf(StringId id, int variant)
{
    const auto* const row = std::ranges::find_if(
        g_warningDefaults, [&](const WARNINGMSG& each) { return each.id == id && each.variant == variant; });
    return row == g_warningDefaults.end() ? std::nullopt : std::optional(row->defaultAnswer);
}
