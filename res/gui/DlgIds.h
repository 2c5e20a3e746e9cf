// Dialog templates and control IDs of the dialog resources.
//
// Every template is one XRC file in res/xrc/ whose dialog object is named
// after the class that runs it (CDlgExportFrom in DlgExportFrom.xrc). Each
// control's XRC name is its numeric control ID written in decimal ("1103"),
// which wx's XRC loader turns into that window ID; OK and Cancel are named
// wxID_OK and wxID_CANCEL so that Enter, Esc and the default handlers work.
// Code therefore finds a control by the number below through
// CVlrDialog::GetCtrl (VlrDialog.h), which maps IDC_OK and IDC_CANCEL to the
// wx stock IDs. Controls without an ID of their own (lines, most labels of
// new templates) carry no name.
//
// A number may stand for different controls in different templates (1032 is
// the ID check box of the entry dialogs and the count text of the group
// confirmation); the names below say which.
#pragma once

// --- Templates -----------------------------------------------------------
inline constexpr int IDD_CONFIGURATION = 130;
inline constexpr int IDD_DISPLAY_ITEM_CONFIG = 132;
inline constexpr int IDD_AIO_FAX_MEMBER = 135;
inline constexpr int IDD_EDIT_MEMBER = 138;
inline constexpr int IDD_AIO_EMAIL_MEMBER = 139;
inline constexpr int IDD_AIO_SERVER_MEMBER = 140;
inline constexpr int IDD_PCFAX_MEMBER = 141;
inline constexpr int IDD_PCFAX_GROUP = 163;
inline constexpr int IDD_CONNECT_CAUTION = 164;
inline constexpr int IDD_GROUP_CONFIRM = 165;
inline constexpr int IDD_AIO_FAX_GROUP = 166;
inline constexpr int IDD_AIO_EMAIL_GROUP = 167;
inline constexpr int IDD_EXPORT_FROM = 183;
inline constexpr int IDD_CONNECTION_TYPE = 197;
inline constexpr int IDD_IPADDR = 505;
inline constexpr int IDD_PREFERENCE = 506;

// --- Help context IDs (the [MAP] of res/help/velloran.hhp) ---------------
inline constexpr int IDH_AIO_FAX_MEMBER = 1000;
inline constexpr int IDH_AIO_FAX_GROUP = 1001;
inline constexpr int IDH_AIO_EMAIL_MEMBER = 1002;
inline constexpr int IDH_AIO_EMAIL_GROUP = 1003;
inline constexpr int IDH_AIO_SERVER_MEMBER = 1004;
inline constexpr int IDH_PCFAX_MEMBER = 1006;
inline constexpr int IDH_PCFAX_GROUP = 1007;
inline constexpr int IDH_EDIT_MEMBER = 1008;
inline constexpr int IDH_GROUP_CONFIRM = 1009;
inline constexpr int IDH_CONFIGURATION = 1010;
inline constexpr int IDH_DISPLAY_ITEM_CONFIG = 1011;
inline constexpr int IDH_EXPORT_FROM = 1013;
inline constexpr int IDH_CONNECTION_TYPE = 1030;
inline constexpr int IDH_IPADDR = 1031;
inline constexpr int IDH_PREFERENCE = 1034;

// --- Buttons every template shares ---------------------------------------
inline constexpr int IDC_OK = 1;
inline constexpr int IDC_CANCEL = 2;
inline constexpr int IDC_HELP = 1080;

// --- Device entry dialogs (135, 139, 166, 167) and server address (140) ---
inline constexpr int IDC_ID_LABEL = 1030;
inline constexpr int IDC_ID_EDIT = 1031;    // digits only
inline constexpr int IDC_SPECIFY_ID = 1032; // check box
inline constexpr int IDC_NAME_LABEL = 1033;
inline constexpr int IDC_NAME_EDIT = 1034;
inline constexpr int IDC_FAX_LABEL = 1035;
inline constexpr int IDC_FAX_EDIT = 1036;
inline constexpr int IDC_MEMBER_OF_LABEL = 1037;
inline constexpr int IDC_MEMBER_OF_LIST = 1038;
inline constexpr int IDC_GROUP_MEMBERSHIP = 1039;
inline constexpr int IDC_GROUP_NAME_LABEL = 1051;
inline constexpr int IDC_GROUP_NAME_EDIT = 1052;
inline constexpr int IDC_MEMBERS_LABEL = 1053;
inline constexpr int IDC_MEMBERS_LIST = 1054;
inline constexpr int IDC_EMAIL_LABEL = 1056;
inline constexpr int IDC_EMAIL_EDIT = 1057;
inline constexpr int IDC_SERVER_LABEL = 1063;
inline constexpr int IDC_SHARE_LABEL = 1064;
inline constexpr int IDC_PATH_LABEL = 1065;
inline constexpr int IDC_LOGIN_LABEL = 1066;
inline constexpr int IDC_PASSWORD_LABEL = 1067;
inline constexpr int IDC_CONFIRM_PASSWORD_LABEL = 1068;
inline constexpr int IDC_PORT_LABEL = 1069;
inline constexpr int IDC_SERVER_EDIT = 1070;
inline constexpr int IDC_SHARE_EDIT = 1071;
inline constexpr int IDC_PATH_EDIT = 1072;
inline constexpr int IDC_LOGIN_EDIT = 1073;
inline constexpr int IDC_CONFIRM_PASSWORD_EDIT = 1074;
inline constexpr int IDC_PASSWORD_EDIT = 1075;
inline constexpr int IDC_PORT_EDIT = 1076;    // digits only
inline constexpr int IDC_DEFAULT_PORT = 1077; // check box

// --- PC-fax speed dial (141) and group (163) -----------------------------
// They also use IDC_NAME_EDIT, IDC_FAX_EDIT, IDC_MEMBER_OF_LIST,
// IDC_GROUP_MEMBERSHIP, IDC_GROUP_NAME_EDIT and IDC_MEMBERS_LIST.
inline constexpr int IDC_EXTRA_TEXT1_EDIT = 1008;
inline constexpr int IDC_EXTRA_TEXT2_EDIT = 1011;

// --- Member and group picker (138) ---------------------------------------
inline constexpr int IDC_SELECTABLE_LABEL = 1044;
inline constexpr int IDC_SELECTABLE_LIST = 1045;
inline constexpr int IDC_PICK_ADD = 1046;
inline constexpr int IDC_PICK_DELETE = 1022;
inline constexpr int IDC_CHOSEN_LABEL = 1053;
inline constexpr int IDC_CHOSEN_LIST = 1038;

// --- Group confirmation (165) --------------------------------------------
inline constexpr int IDC_CONFIRM_ICON = 1041;
inline constexpr int IDC_CONFIRM_TEXT = 1042;
inline constexpr int IDC_CONFIRM_COUNT = 1032;
inline constexpr int IDC_CONFIRM_LIST = 1033;

// --- CSV export choice (183) ---------------------------------------------
inline constexpr int IDC_EXPORT_HEADING = 1098;
inline constexpr int IDC_EXPORT_FAX = 1100; // radio buttons, one group
inline constexpr int IDC_EXPORT_EMAIL = 1101;
inline constexpr int IDC_EXPORT_PCFAX = 1102;
inline constexpr int IDC_EXPORT_PATH = 1103;
inline constexpr int IDC_EXPORT_BROWSE = 1104;

// --- Environmental Settings (130) ----------------------------------------
inline constexpr int IDC_ID_ASSIGN_BOX = 1045;
inline constexpr int IDC_ID_ASSIGN_SMALLEST = 1006;
inline constexpr int IDC_ID_ASSIGN_LARGEST = 1007;
inline constexpr int IDC_SEARCH_SETUP_BOX = 1046;
inline constexpr int IDC_SEARCH_REALTIME = 1026;
inline constexpr int IDC_SEARCH_ON_ENTER = 1027;

// --- Connection caution (164) --------------------------------------------
inline constexpr int IDC_CAUTION_ICON = 1030;
inline constexpr int IDC_CAUTION_TEXT = 1047;
inline constexpr int IDC_DONT_SHOW_AGAIN = 1031;
inline constexpr int IDC_SHOW_HELP_TOPIC = 1107;

// --- Connection type (197) -----------------------------------------------
inline constexpr int IDC_CONNECT_TEXT = 1109;
inline constexpr int IDC_CONNECT_USB = 1110; // radio buttons, one group
inline constexpr int IDC_CONNECT_NET = 1111;
inline constexpr int IDC_CONNECT_OFFLINE = 1112;
inline constexpr int IDC_CONNECT_SAVE = 1113;

// --- Customize View (132) ------------------------------------------------
inline constexpr int IDC_HIDDEN_LABEL = 1017;
inline constexpr int IDC_SHOWN_LABEL = 1018;
inline constexpr int IDC_HIDDEN_LIST = 1019;
inline constexpr int IDC_SHOWN_LIST = 1020;
inline constexpr int IDC_COLUMN_ADD = 1021;
inline constexpr int IDC_COLUMN_DELETE = 1022;
inline constexpr int IDC_COLUMN_DOWN = 1023;
inline constexpr int IDC_COLUMN_UP = 1024;
inline constexpr int IDC_COLUMN_RESET = 1025;

// --- IP address settings (505) -------------------------------------------
inline constexpr int IDC_IP_ADDRESS_EDIT = 507;
inline constexpr int IDC_IP_INTRO = 508;
inline constexpr int IDC_IP_ADDRESS_LABEL = 509;
inline constexpr int IDC_SEARCH_ALL = 510; // check box
inline constexpr int IDC_DEVICE_LIST = 511;
inline constexpr int IDC_SEARCH_AGAIN = 512;
inline constexpr int IDC_SEARCH_CRITERIA = 513;
inline constexpr int IDC_IP_HELP = 1125;

// --- Search criteria (506) -----------------------------------------------
inline constexpr int IDC_SUBNET_EDIT = 514;
inline constexpr int IDC_SUBNET_LABEL = 515;
inline constexpr int IDC_SEARCH_TIME_LABEL = 516;
inline constexpr int IDC_SEARCH_TIME_EDIT = 517; // digits only
inline constexpr int IDC_SEARCH_TIME_SPIN = 518;
inline constexpr int IDC_COMMUNITY_LABEL = 519;
inline constexpr int IDC_COMMUNITY_EDIT = 520;
inline constexpr int IDC_PREFERENCE_HELP = 521;

// --- Search (131) ----------------------------------------------------------
// Modeless; its Close button is IDC_CANCEL.
inline constexpr int IDD_SEARCH = 131;
inline constexpr int IDH_SEARCH = 1012;
inline constexpr int IDC_SEARCH_TEXT_LABEL = 1008;
inline constexpr int IDC_SEARCH_TEXT = 1009; // at most 254 characters
inline constexpr int IDC_SEARCH_MODE_LABEL = 1010;
inline constexpr int IDC_SEARCH_MODE = 1011; // drop-down list of the match modes
inline constexpr int IDC_SEARCH_FROM_BOX = 1012;
inline constexpr int IDC_SEARCH_UP = 1013; // radio buttons, one group
inline constexpr int IDC_SEARCH_DOWN = 1014;
inline constexpr int IDC_SEARCH_CLEAR = 1015;
inline constexpr int IDC_SEARCH_NEXT = 1016; // the default button

// --- Template table ------------------------------------------------------
struct VlrDialogTemplate
{
    int nTemplate;       // IDD_ value
    const char* pszName; // XRC object name: the class that runs the template
    int nHelpContext;    // 0: the template's help button is not a context help
    int nHelpButton;     // the button that opens the help
};

inline constexpr VlrDialogTemplate kVlrDialogTemplates[] = {
    {IDD_AIO_FAX_MEMBER, "CDlgAioFaxMember", IDH_AIO_FAX_MEMBER, IDC_HELP},
    {IDD_AIO_FAX_GROUP, "CDlgAioFaxEditGroup", IDH_AIO_FAX_GROUP, IDC_HELP},
    {IDD_AIO_EMAIL_MEMBER, "CDlgAioEmailMember", IDH_AIO_EMAIL_MEMBER, IDC_HELP},
    {IDD_AIO_EMAIL_GROUP, "CDlgAioEmailEditGroup", IDH_AIO_EMAIL_GROUP, IDC_HELP},
    {IDD_AIO_SERVER_MEMBER, "CDlgAioServerMember", IDH_AIO_SERVER_MEMBER, IDC_HELP},
    {IDD_PCFAX_MEMBER, "CDlgPcFaxMember", IDH_PCFAX_MEMBER, IDC_HELP},
    {IDD_PCFAX_GROUP, "CDlgPcFaxGroup", IDH_PCFAX_GROUP, IDC_HELP},
    {IDD_EDIT_MEMBER, "CDlgAioPcEditMember", IDH_EDIT_MEMBER, IDC_HELP},
    {IDD_GROUP_CONFIRM, "CDlgGroupConfirm", IDH_GROUP_CONFIRM, IDC_HELP},
    {IDD_EXPORT_FROM, "CDlgExportFrom", IDH_EXPORT_FROM, IDC_HELP},
    {IDD_CONFIGURATION, "CDlgConfiguration", IDH_CONFIGURATION, IDC_HELP},
    // Its help button opens a topic named by machine-wide settings, not a context.
    {IDD_CONNECT_CAUTION, "CDlgConnectCaution", 0, IDC_SHOW_HELP_TOPIC},
    {IDD_CONNECTION_TYPE, "CDlgConnectionType", IDH_CONNECTION_TYPE, IDC_HELP},
    {IDD_DISPLAY_ITEM_CONFIG, "CDlgDisplayItemConfig", IDH_DISPLAY_ITEM_CONFIG, IDC_HELP},
    {IDD_IPADDR, "CIPAddrDlg", IDH_IPADDR, IDC_IP_HELP},
    {IDD_PREFERENCE, "CPreferenceDlg", IDH_PREFERENCE, IDC_PREFERENCE_HELP},
    {IDD_SEARCH, "CDlgSearch", IDH_SEARCH, IDC_HELP},
};

// The table row of template `nTemplate`, or nullptr.
constexpr const VlrDialogTemplate* VlrFindDialogTemplate(int nTemplate)
{
    for (const auto& t : kVlrDialogTemplates)
        if (t.nTemplate == nTemplate)
            return &t;
    return nullptr;
}
