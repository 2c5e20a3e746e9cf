// Command IDs of the main window's menus, toolbar and accelerators. The
// numbers are the resource IDs that the menus, the help map and the command
// table share, so they never change.
#pragma once

enum VlrCommandId : int
{
    // File
    ID_FILE_CHECK_UPDATED = 32771,
    ID_FILE_SAVE_DEVICE = 32779,
    ID_FILE_ENVIRONMENTAL_SETTINGS = 32781,
    ID_FILE_BACKUP = 32861,
    ID_FILE_RESTORE = 32862,
    ID_FILE_IMPORT_1 = 32845,
    ID_FILE_IMPORT_2 = 32846,
    ID_FILE_IMPORT_3 = 32847,
    ID_FILE_EXPORT = 32848,
    ID_APP_EXIT_CMD = 57665,

    // Edit
    ID_EDIT_CUT_CMD = 57635, // has keys, no handler: does nothing
    ID_EDIT_COPY_CMD = 57634,
    ID_EDIT_PASTE_CMD = 57637,
    ID_EDIT_DELETE = 32783,
    ID_EDIT_SELECT_ALL_CMD = 57642,
    ID_EDIT_SEARCH = 57636,
    ID_EDIT_UNDO_CMD = 57643,
    ID_EDIT_REDO_CMD = 57644,

    // View
    ID_VIEW_TOOLBAR_STANDARD = 32785,
    ID_VIEW_TOOLBAR_SEARCH = 32786,
    ID_VIEW_STATUS_BAR_CMD = 59393,
    ID_VIEW_CUSTOMIZE = 32788,
    // View > Sort range 32789-32805; the mapping to column keys is with the
    // column table (app/core/ColumnTable.h).
    ID_VIEW_SORT_RANGE_FIRST = 32789,
    ID_VIEW_SORT_TYPE = 32789,
    ID_VIEW_SORT_MEMBERGROUP = 32790,
    ID_VIEW_SORT_ID = 32791,
    ID_VIEW_SORT_NAME = 32792,
    ID_VIEW_SORT_INFO = 32793,
    ID_VIEW_SORT_SHARENAME = 32797,
    ID_VIEW_SORT_UPDATED = 32798,
    ID_VIEW_SORT_FAXNUMBER = 32799,
    ID_VIEW_SORT_EMAIL = 32800,
    ID_VIEW_SORT_SERVER = 32801,
    ID_VIEW_SORT_PATH = 32802,
    ID_VIEW_SORT_LOGIN = 32803,
    ID_VIEW_SORT_PORT = 32804,
    ID_VIEW_SORT_RANGE_LAST = 32805,

    // Tool
    ID_TOOL_NEW_FAX_MEMBER = 32812,
    ID_TOOL_NEW_FAX_GROUP = 32813,
    ID_TOOL_NEW_EMAIL = 32814,
    ID_TOOL_NEW_SERVER = 32808,
    ID_TOOL_NEW_PCFAX_GROUP = 32810,
    ID_TOOL_EDIT = 32806,
    ID_TOOL_NEW_BUTTON = 32816, // the toolbar's New button with its drop-down
    ID_NEW_PLACEHOLDER = 32860,
    ID_CONNECTED_COMMAND = 32867, // enabled while connected; no handler

    // Help
    ID_HELP_FINDER_CMD = 57670,
    ID_APP_ABOUT_CMD = 57664,
};

