/*
 * Turns a warning's id into the text shown to the user. The texts carry their own line breaks, and
 * those that ask something end with the question that the answer buttons reply to.
 */
#include "plugin/prefs/warning_texts.h"

QString WarningText(StringId id)
{
    // Without a default label, compilers can warn when a new StringId has no case here.
    switch (id) {
    case IDS_NONE: break;
    case IDS_WARN_EDIT_INDIRECT:
        return "You cannot edit an indirect value.\r\nContinuing will replace the current object with a new indirect "
               "object\r\n\r\nDo you wish to continue?";
    case IDS_WARN_EMPTY_OBJECT_NAME: return "Object Name is Empty! \r\n\r\nDo you want to Re-Edit?";
    // Serves two rows of the warning table. The variant that tells them apart is not passed in, so
    // both show the same words.
    case IDS_WARN_EMPTY_NAME_VALUE: return "Name Value is Empty. \r\n\r\n Do you want to Re-Edit?";
    // A plain statement, with no question to answer.
    case IDS_WARN_DATA_TOO_LARGE: return "Data is too large to be fully displayed.";
    case IDS_WARN_DATA_TOO_LARGE_EDIT: return "The Data is too large to edit.\r\nYou may delete text, but not add any";
    case IDS_WARN_STREAM_EDIT:
        return "Before editing this stream make a notation of its' Indirect ID#.  You can use this number to recover "
               "the original stream after this edit\r\n\r\nDo you wish to continue?";
    case IDS_WARN_NON_PRINTABLE:
        return "Stream Data Contains Non-Printable Characters. Editing the text may cause a loss of information."
               "\r\n\r\nDo you want to enable the Text Editor?";
    // Differs from IDS_WARN_UNICODE_TO_ANSI in its question alone: this one is about enabling the
    // Text Editor, the other about continuing.
    case IDS_WARN_UNICODE_TO_ANSI_EDITOR:
        return "The Unicode characters are converted to ANSI.  Any characters that do not convert well to ANSI will "
               "be lost\r\n\r\n Do you wish to enable the Text Editor?";
    case IDS_WARN_UNICODE_CHAR_LOSS:
        return "Unicode Data May Contain Characters Not Available on Your System. Editing these characters may cause "
               "a loss of data.\r\n\r\nDo you wish to enable the Text Editor?";
    case IDS_WARN_CHANGE_FILTERS:
        return "Changing filters will delete the current parameters\r\n\r\n Do you wish to continue?";
    case IDS_WARN_UNICODE_TO_ANSI:
        return "The Unicode characters are converted to ANSI.  Any characters that do not convert well to ANSI will "
               "be lost\r\n\r\nDo you wish to continue?";
    case IDS_WARN_DATA_WAY_TOO_LARGE: return "The Data is too large to edit.\r\nText Editor will be disabled.";
    // Has no row in the warning table, so the user cannot switch it off; the general preferences
    // page asks it when a permission is checked.
    case IDS_WARN_ALLOW_EDITS:
        return "Modifying COS Objects directly can damage a PDF Document beyond repair and even cause the viewer to "
               "crash.  Make backups of the files you are working on.\r\n\r\nPlease know what you are doing before "
               "enabling this option.  However if you  do mess things up, don't save the document and you should be "
               "ok:)  Have fun.\r\n\r\n.   Do you wish to continue?";
    }
    // Reached for IDS_NONE, and for a number that is no enumerator.
    return {};
}
