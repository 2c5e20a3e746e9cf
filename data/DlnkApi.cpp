/*
 * Binds each DlnkApi pointer to the device-link library's function of the same name, so the
 * program reaches the real library through the same table its tests fill with fakes.
 */
#include "data/DlnkApi.h"

const DlnkApi& DlnkLibraryApi()
{
    // A function-local static is built on the first call, thread-safe since C++11, and every
    // caller shares it. Designated initialisers must keep DlnkApi's member order, so a new pointer
    // goes in at the same place in both files; a member left out of the list is value-initialised
    // to null.
    static const DlnkApi api = {
        .Dlnk_Initialize = &::Dlnk_Initialize,
        .DLNKData_Create = &::DLNKData_Create,
        .DLNKData_Delete = &::DLNKData_Delete,
        .DLNKData_Add_Fax = &::DLNKData_Add_Fax,
        .DLNKData_Add_EMail = &::DLNKData_Add_EMail,
        .DLNKData_Add_FaxGroup = &::DLNKData_Add_FaxGroup,
        .DLNKData_Add_EMailGroup = &::DLNKData_Add_EMailGroup,
        .DLNKData_Add_ServerAddress = &::DLNKData_Add_ServerAddress,
        .DLNKData_Add_MyFax = &::DLNKData_Add_MyFax,
        .DLNKData_Add_EMailSubject = &::DLNKData_Add_EMailSubject,
        .DLNKData_Add_EMailBody = &::DLNKData_Add_EMailBody,
        .DLNKData_GetCount_Fax = &::DLNKData_GetCount_Fax,
        .DLNKData_GetCount_EMail = &::DLNKData_GetCount_EMail,
        .DLNKData_GetCount_FaxGroup = &::DLNKData_GetCount_FaxGroup,
        .DLNKData_GetCount_ServerAddress = &::DLNKData_GetCount_ServerAddress,
        .DLNKData_GetAt_Fax = &::DLNKData_GetAt_Fax,
        .DLNKData_GetAt_EMail = &::DLNKData_GetAt_EMail,
        .DLNKData_GetAt_FaxGroup = &::DLNKData_GetAt_FaxGroup,
        .DLNKData_GetAt_ServerAddress = &::DLNKData_GetAt_ServerAddress,
        .DLNKData_SetLimit_MyFax = &::DLNKData_SetLimit_MyFax,
        .DLNKData_SetLimit_Fax = &::DLNKData_SetLimit_Fax,
        .DLNKData_SetLimit_EMail = &::DLNKData_SetLimit_EMail,
        .DlnkDevice_GetStatus = &::DlnkDevice_GetStatus,
        .DlnkDevice_ReadData = &::DlnkDevice_ReadData,
        .DlnkDevice_UpdateData = &::DlnkDevice_UpdateData,
        .DlnkDevice_CertificationPassword = &::DlnkDevice_CertificationPassword,
        .Dlnk_Import = &::Dlnk_Import,
        .Dlnk_Export = &::Dlnk_Export,
        .Dlnk_PabBackup = &::Dlnk_PabBackup,
        .Dlnk_PabRestore = &::Dlnk_PabRestore,
    };
    // The reference names the static, so it stays valid until the program ends.
    return api;
}
