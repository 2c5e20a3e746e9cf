// The device-link library's functions as the exchange code calls them: one
// table of function pointers, so that tests can put a recording fake in the
// library's place. The program uses DlnkLibraryApi(), the library itself.
#pragma once

#include "TqDevLnk.h"

// A plain aggregate of function pointers: a fake is a DlnkApi whose members point at recording
// functions, and code given the table calls only through these members.
struct DlnkApi
{
    // The language ID is passed on to the library unchanged.
    DLNKRESULT (*Dlnk_Initialize)(uint32_t languageId);

    // Create hands out a container handle that Delete must free; CDlnkHandle pairs the two calls
    // and can give up ownership with Release.
    HDLNKDATA (*DLNKData_Create)();
    void (*DLNKData_Delete)(HDLNKDATA h);

    // Each Add call takes a count and a pointer to that many records of its kind.
    DLNKRESULT (*DLNKData_Add_Fax)(HDLNKDATA h, int count, const DLNK_FAX* records);
    DLNKRESULT (*DLNKData_Add_EMail)(HDLNKDATA h, int count, const DLNK_EMAIL* records);
    DLNKRESULT (*DLNKData_Add_FaxGroup)(HDLNKDATA h, int count, const DLNK_FAXGROUP* records);
    DLNKRESULT (*DLNKData_Add_EMailGroup)(HDLNKDATA h, int count, const DLNK_EMAILGROUP* records);
    DLNKRESULT (*DLNKData_Add_ServerAddress)
    (HDLNKDATA h, int count, const DLNK_SERVERADDRESS* records);
    DLNKRESULT (*DLNKData_Add_MyFax)(HDLNKDATA h, int count, const DLNK_MYFAX* records);
    // Subject and body take a count and a text of the library's wide character type rather than
    // records.
    DLNKRESULT (*DLNKData_Add_EMailSubject)(HDLNKDATA h, int count, const DLNKWCHAR* text);
    DLNKRESULT (*DLNKData_Add_EMailBody)(HDLNKDATA h, int count, const DLNKWCHAR* text);

    // Counts are read per kind; GetAt takes an index and fills the caller's record.
    int (*DLNKData_GetCount_Fax)(HDLNKDATA h);
    int (*DLNKData_GetCount_EMail)(HDLNKDATA h);
    int (*DLNKData_GetCount_FaxGroup)(HDLNKDATA h);
    int (*DLNKData_GetCount_ServerAddress)(HDLNKDATA h);

    DLNKRESULT (*DLNKData_GetAt_Fax)(HDLNKDATA h, int index, DLNK_FAX* record);
    DLNKRESULT (*DLNKData_GetAt_EMail)(HDLNKDATA h, int index, DLNK_EMAIL* record);
    DLNKRESULT (*DLNKData_GetAt_FaxGroup)(HDLNKDATA h, int index, DLNK_FAXGROUP* record);
    DLNKRESULT (*DLNKData_GetAt_ServerAddress)(HDLNKDATA h, int index, DLNK_SERVERADDRESS* record);

    // Each SetLimit call sets a number for one kind on the given container.
    DLNKRESULT (*DLNKData_SetLimit_MyFax)(HDLNKDATA h, int n);
    DLNKRESULT (*DLNKData_SetLimit_Fax)(HDLNKDATA h, int n);
    DLNKRESULT (*DLNKData_SetLimit_EMail)(HDLNKDATA h, int n);

    // Device calls name the device by an ID string; GetStatus answers with a plain uint32_t, not a
    // DLNKRESULT.
    uint32_t (*DlnkDevice_GetStatus)(const DLNKWCHAR* deviceId, uint32_t reserved);
    DLNKRESULT (*DlnkDevice_ReadData)
    (const DLNKWCHAR* deviceId, HDLNKDATA h, uint32_t options, const DLNKWCHAR* password);
    // An update takes three containers: the last state, the new state and one for the result.
    DLNKRESULT (*DlnkDevice_UpdateData)
    (const DLNKWCHAR* deviceId, HDLNKDATA hLast, HDLNKDATA hNew, HDLNKDATA hResult,
     uint32_t options, const DLNKWCHAR* password);
    // The password is written into the caller's buffer, whose size is given as maxLength.
    DLNKRESULT (*DlnkDevice_CertificationPassword)
    (const DLNKWCHAR* deviceId, int maxLength, DLNKWCHAR* password);

    // The parent window travels as void*, so this header needs no window type.
    DLNKRESULT (*Dlnk_Import)
    (void* parent, const DLNKWCHAR* path, uint32_t kinds, HDLNKDATA h, uint32_t maxRows);
    DLNKRESULT (*Dlnk_Export)(const DLNKWCHAR* path, uint32_t kind, HDLNKDATA h, uint32_t options);
    DLNKRESULT (*Dlnk_PabBackup)(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options);
    DLNKRESULT (*Dlnk_PabRestore)(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options);
};

// The table of the device-link library itself.
const DlnkApi& DlnkLibraryApi();
