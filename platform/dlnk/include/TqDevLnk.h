/*
 * TqDevLnk.h: C interface of the device-link library.
 *
 * The library is the only road to the device's address book and to the
 * exchange files (CSV import and export, backup and restore). Everything that
 * crosses this interface is plain C: opaque container handles, packed records
 * with UTF-16LE texts, 32-bit result codes.
 *
 * Call Dlnk_Initialize first, then Dlnk_SetHelpFileName, then the rest, all on
 * the user-interface thread.
 *
 * Records are packed (no padding anywhere) and their texts are NUL-terminated
 * UTF-16 and zero up to the end of the field. Some text fields start at odd
 * offsets (every text of DLNK_SERVERADDRESS, and every field of a record
 * that sits at an odd index of a DLNK_SERVERADDRESS array): copy texts in and
 * out with memcpy instead of reading them through a DLNKWCHAR pointer.
 */
#ifndef TQDEVLNK_H
#define TQDEVLNK_H

#include <stddef.h>
#include <stdint.h>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the device-link records are little-endian; this host is not"
#endif

#if defined(TQDEVLNK_BUILDING)
#define DLNKAPI __attribute__((visibility("default")))
#else
#define DLNKAPI
#endif

#ifdef __cplusplus
#define DLNK_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define DLNK_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* The layout of this C header is kept by hand. */
/* clang-format off */
#ifdef __cplusplus
extern "C" {
#endif

/* One UTF-16 code unit; the same type as char16_t in both languages. */
#ifdef __cplusplus
typedef char16_t DLNKWCHAR;
#else
typedef uint_least16_t DLNKWCHAR;
#endif

typedef uint32_t DLNKRESULT;

/* A container of records. Every handle from DLNKData_Create goes back to
 * DLNKData_Delete. */
typedef struct DlnkData* HDLNKDATA;

/* ---- Result codes ------------------------------------------------------ */

#define DLNK_OK                 0x00000000u
#define DLNK_E_FAILED           0x20000001u /* anything not listed below */
#define DLNK_E_INVALID_ARG      0x20000002u /* null handle, bad count, index out of range */
#define DLNK_E_PASSWORD         0x20000003u /* the device wants its password */
#define DLNK_E_CANCEL           0x20000004u /* the user cancelled a dialog of the library */
#define DLNK_E_NOT_READY        0x20000005u /* the device does not answer */
#define DLNK_E_NO_DEVICE        0x20000006u /* no device behind the identifier */
#define DLNK_E_FILE             0x20000007u /* a file could not be read or written */
#define DLNK_E_NO_MEMORY        0x20000008u
#define DLNK_E_SCANNER_BUSY     0x2000000Eu /* book locked while the scanner is used */
#define DLNK_E_MACHINE_BUSY     0x2000000Fu /* book locked while the machine is used */
#define DLNK_E_BAD_DATA         0x20000011u /* damaged data or a foreign file */
#define DLNK_E_DELAYED_START    0x20000012u /* update done; delayed-start fax entries kept */
#define DLNK_E_NO_SECTIONS      0x20000014u /* the device has neither section */
#define DLNK_E_NO_FAX_SECTION   0x20000015u /* read done without the fax section */
#define DLNK_E_NO_EMAIL_SECTION 0x20000016u /* read done without the e-mail/server section */

/* DlnkDevice_GetStatus: the device is ready when bits 24 to 31 hold this. */
#define DLNK_STATUS_READY 0x21u
#define DLNK_STATUS_CODE(status) (((uint32_t)(status)) >> 24)

/* Kinds of Dlnk_Export. */
#define DLNK_KIND_MYFAX 1u /* PC-fax speed dials */
#define DLNK_KIND_FAX   2u /* fax speed dials */
#define DLNK_KIND_EMAIL 4u /* e-mail addresses */

/* ---- Field widths, in UTF-16 units including the NUL ---------------------- */

#define DLNK_NAME_LEN          33
#define DLNK_FAXNUMBER_LEN     51
#define DLNK_EMAILADDRESS_LEN  65
#define DLNK_SERVERNAME_LEN    65
#define DLNK_LOGINNAME_LEN     97
#define DLNK_LOGINPASSWORD_LEN 33
#define DLNK_PATH_LEN          97
#define DLNK_SHARENAME_LEN     33
#define DLNK_EXTRA1_LEN        65
#define DLNK_EXTRA2_LEN        255
#define DLNK_SUBJECT_LEN       51
#define DLNK_BODY_LEN          201

#define DLNK_FAXGROUP_MEMBERS   99
#define DLNK_EMAILGROUP_MEMBERS 10

/* The caller's password buffer (DlnkDevice_*), in units. */
#define DLNK_PASSWORD_BUFFER_LEN 261

/* Transfer types of DLNK_SERVERADDRESS. */
#define DLNK_SERVER_FTP 0
#define DLNK_SERVER_SMB 1

/* ---- Records ------------------------------------------------------------ */

#pragma pack(push, 1)

/* Fax speed dial, IDs 1 to 99. */
typedef struct DLNK_FAX
{
    uint16_t wId;
    DLNKWCHAR szName[DLNK_NAME_LEN];
    DLNKWCHAR szFaxNumber[DLNK_FAXNUMBER_LEN];
} DLNK_FAX;

/* E-mail address, IDs 1 to 20. */
typedef struct DLNK_EMAIL
{
    uint16_t wId;
    DLNKWCHAR szName[DLNK_NAME_LEN];
    DLNKWCHAR szAddress[DLNK_EMAILADDRESS_LEN];
} DLNK_EMAIL;

/* Fax group, IDs 1 to 6; members are fax speed-dial IDs. */
typedef struct DLNK_FAXGROUP
{
    uint16_t wId;
    DLNKWCHAR szName[DLNK_NAME_LEN];
    uint16_t wMemberCount;
    uint16_t awMembers[DLNK_FAXGROUP_MEMBERS];
} DLNK_FAXGROUP;

/* E-mail group, IDs 1 to 10; the member count comes before the name. */
typedef struct DLNK_EMAILGROUP
{
    uint16_t wId;
    uint16_t wMemberCount;
    DLNKWCHAR szName[DLNK_NAME_LEN];
    uint16_t awMembers[DLNK_EMAILGROUP_MEMBERS];
} DLNK_EMAILGROUP;

/* Server entry for scan to PC, IDs 1 to 5. */
typedef struct DLNK_SERVERADDRESS
{
    uint16_t wId;
    uint8_t byType; /* DLNK_SERVER_SMB or DLNK_SERVER_FTP */
    DLNKWCHAR szName[DLNK_NAME_LEN];
    DLNKWCHAR szServer[DLNK_SERVERNAME_LEN];
    uint16_t wPort;
    DLNKWCHAR szLoginName[DLNK_LOGINNAME_LEN];
    DLNKWCHAR szLoginPassword[DLNK_LOGINPASSWORD_LEN];
    DLNKWCHAR szPath[DLNK_PATH_LEN];
    DLNKWCHAR szShareName[DLNK_SHARENAME_LEN];
} DLNK_SERVERADDRESS;

/* PC-fax speed dial, IDs 1 to 500. */
typedef struct DLNK_MYFAX
{
    uint16_t wId;
    DLNKWCHAR szName[DLNK_NAME_LEN];
    DLNKWCHAR szFaxNumber[DLNK_FAXNUMBER_LEN];
    DLNKWCHAR szExtra1[DLNK_EXTRA1_LEN];
    DLNKWCHAR szExtra2[DLNK_EXTRA2_LEN];
    uint8_t byMode;
    int64_t tUpdated; /* seconds since 1970-01-01 00:00 UTC; 0 = never */
    uint8_t abReserved[130];
} DLNK_MYFAX;

#pragma pack(pop)

DLNK_STATIC_ASSERT(sizeof(DLNKWCHAR) == 2, "UTF-16 code unit");
DLNK_STATIC_ASSERT(sizeof(DLNK_FAX) == 170, "DLNK_FAX layout");
DLNK_STATIC_ASSERT(sizeof(DLNK_EMAIL) == 198, "DLNK_EMAIL layout");
DLNK_STATIC_ASSERT(sizeof(DLNK_FAXGROUP) == 268, "DLNK_FAXGROUP layout");
DLNK_STATIC_ASSERT(sizeof(DLNK_EMAILGROUP) == 90, "DLNK_EMAILGROUP layout");
DLNK_STATIC_ASSERT(sizeof(DLNK_SERVERADDRESS) == 721, "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(sizeof(DLNK_MYFAX) == 949, "DLNK_MYFAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_FAX, szFaxNumber) == 68, "DLNK_FAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_EMAIL, szAddress) == 68, "DLNK_EMAIL layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_FAXGROUP, wMemberCount) == 68, "DLNK_FAXGROUP layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_FAXGROUP, awMembers) == 70, "DLNK_FAXGROUP layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_EMAILGROUP, wMemberCount) == 2, "DLNK_EMAILGROUP layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_EMAILGROUP, szName) == 4, "DLNK_EMAILGROUP layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_EMAILGROUP, awMembers) == 70, "DLNK_EMAILGROUP layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szName) == 3, "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szServer) == 69, "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, wPort) == 199, "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szLoginName) == 201,
                   "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szLoginPassword) == 395,
                   "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szPath) == 461, "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_SERVERADDRESS, szShareName) == 655,
                   "DLNK_SERVERADDRESS layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_MYFAX, szExtra1) == 170, "DLNK_MYFAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_MYFAX, szExtra2) == 300, "DLNK_MYFAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_MYFAX, byMode) == 810, "DLNK_MYFAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_MYFAX, tUpdated) == 811, "DLNK_MYFAX layout");
DLNK_STATIC_ASSERT(offsetof(DLNK_MYFAX, abReserved) == 819, "DLNK_MYFAX layout");

/* ---- Library ---------------------------------------------------------- */

/* Once per run, before anything else. */
DLNKAPI DLNKRESULT Dlnk_Initialize(uint32_t languageId);
/* The help book that the Help buttons of the library's dialogs open (an
 * HTML help project, .hhp, or a .zip/.htb book). Null or empty: no help. */
DLNKAPI DLNKRESULT Dlnk_SetHelpFileName(const DLNKWCHAR* path);

/* ---- Containers ------------------------------------------------------- */

DLNKAPI HDLNKDATA DLNKData_Create(void);
DLNKAPI void DLNKData_Delete(HDLNKDATA h);

/* Append count records. Texts are kept up to their NUL; the rest of each
 * field is cleared. */
DLNKAPI DLNKRESULT DLNKData_Add_Fax(HDLNKDATA h, int count, const DLNK_FAX* records);
DLNKAPI DLNKRESULT DLNKData_Add_EMail(HDLNKDATA h, int count, const DLNK_EMAIL* records);
DLNKAPI DLNKRESULT DLNKData_Add_FaxGroup(HDLNKDATA h, int count, const DLNK_FAXGROUP* records);
DLNKAPI DLNKRESULT DLNKData_Add_EMailGroup(HDLNKDATA h, int count,
                                           const DLNK_EMAILGROUP* records);
DLNKAPI DLNKRESULT DLNKData_Add_ServerAddress(HDLNKDATA h, int count,
                                              const DLNK_SERVERADDRESS* records);
DLNKAPI DLNKRESULT DLNKData_Add_MyFax(HDLNKDATA h, int count, const DLNK_MYFAX* records);
/* count must be 1; text is read up to its NUL, at most DLNK_SUBJECT_LEN or
 * DLNK_BODY_LEN units. */
DLNKAPI DLNKRESULT DLNKData_Add_EMailSubject(HDLNKDATA h, int count, const DLNKWCHAR* text);
DLNKAPI DLNKRESULT DLNKData_Add_EMailBody(HDLNKDATA h, int count, const DLNKWCHAR* text);

/* -1 for a null handle. */
DLNKAPI int DLNKData_GetCount_Fax(HDLNKDATA h);
DLNKAPI int DLNKData_GetCount_EMail(HDLNKDATA h);
DLNKAPI int DLNKData_GetCount_FaxGroup(HDLNKDATA h);
DLNKAPI int DLNKData_GetCount_ServerAddress(HDLNKDATA h);

DLNKAPI DLNKRESULT DLNKData_GetAt_Fax(HDLNKDATA h, int index, DLNK_FAX* record);
DLNKAPI DLNKRESULT DLNKData_GetAt_EMail(HDLNKDATA h, int index, DLNK_EMAIL* record);
DLNKAPI DLNKRESULT DLNKData_GetAt_FaxGroup(HDLNKDATA h, int index, DLNK_FAXGROUP* record);
DLNKAPI DLNKRESULT DLNKData_GetAt_ServerAddress(HDLNKDATA h, int index,
                                                DLNK_SERVERADDRESS* record);

/* The most records of the kind that a Dlnk_Import adds to h. A negative n
 * counts as 0. Without a limit an import adds every row, up to 10000. */
DLNKAPI DLNKRESULT DLNKData_SetLimit_MyFax(HDLNKDATA h, int n);
DLNKAPI DLNKRESULT DLNKData_SetLimit_Fax(HDLNKDATA h, int n);
DLNKAPI DLNKRESULT DLNKData_SetLimit_EMail(HDLNKDATA h, int n);

/* ---- Device ------------------------------------------------------------ */

/* deviceId: an empty text (or null) names the library's configured device.
 * password: the caller's DLNK_PASSWORD_BUFFER_LEN-unit buffer. */

/* Ready: DLNK_STATUS_CODE(status) == DLNK_STATUS_READY. Otherwise the
 * status is one of the result codes. reserved: pass 0. */
DLNKAPI uint32_t DlnkDevice_GetStatus(const DLNKWCHAR* deviceId, uint32_t reserved);

/* h receives the device's fax speed dials, fax groups, e-mail addresses and
 * server entries (e-mail groups, subject and body are never handed back).
 * DLNK_E_NO_FAX_SECTION and DLNK_E_NO_EMAIL_SECTION are reads that succeeded
 * without that section. options: reserved, any value. */
DLNKAPI DLNKRESULT DlnkDevice_ReadData(const DLNKWCHAR* deviceId, HDLNKDATA h, uint32_t options,
                                       const DLNKWCHAR* password);

/* Applies the difference between hLast (the book last read from or written
 * to the device) and hNew to what the device holds now, then fills hResult
 * with the device's book as DlnkDevice_ReadData would. DLNK_E_DELAYED_START:
 * done, but fax entries held for delayed start kept their old contents.
 * DLNK_E_NO_FAX_SECTION, DLNK_E_NO_EMAIL_SECTION: the device lacks that
 * section; when hLast or hNew holds entries of it (the update would add,
 * change or delete some there) nothing is done and hResult is left as it
 * was, otherwise the rest is done and hResult filled.
 * options: reserved, any value. */
DLNKAPI DLNKRESULT DlnkDevice_UpdateData(const DLNKWCHAR* deviceId, HDLNKDATA hLast,
                                         HDLNKDATA hNew, HDLNKDATA hResult, uint32_t options,
                                         const DLNKWCHAR* password);

/* Asks the user for the device password (at most maxLength characters) and
 * puts it into the buffer. DLNK_E_CANCEL: the user cancelled; the buffer is
 * left as it was. */
DLNKAPI DLNKRESULT DlnkDevice_CertificationPassword(const DLNKWCHAR* deviceId, int maxLength,
                                                    DLNKWCHAR* password);

/* ---- Files ------------------------------------------------------------- */

/* Reads a CSV file written by Dlnk_Export (or laid out like one: columns
 * found by their header names) and appends its records to h within the
 * limits set on h. A damaged or foreign file adds nothing and answers
 * DLNK_E_BAD_DATA. An empty or null path asks the user for the file.
 * parent: reserved (null). kinds: reserved, any value. maxRows: the most data
 * rows read from the file, 0 for all; later rows are ignored. */
DLNKAPI DLNKRESULT Dlnk_Import(void* parent, const DLNKWCHAR* path, uint32_t kinds, HDLNKDATA h,
                               uint32_t maxRows);

/* Writes the records of one kind (DLNK_KIND_*) in h to a CSV file.
 * options: reserved, any value. */
DLNKAPI DLNKRESULT Dlnk_Export(const DLNKWCHAR* path, uint32_t kind, HDLNKDATA h,
                               uint32_t options);

/* Backup file: the fax speed dials, fax groups, e-mail addresses and server
 * entries of h. Written owner-only: server entries carry login passwords.
 * Restore replaces those four kinds in h. options: reserved, any value. */
DLNKAPI DLNKRESULT Dlnk_PabBackup(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options);
DLNKAPI DLNKRESULT Dlnk_PabRestore(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options);

/* ---- Encoding ---------------------------------------------------------- */

/* Encodes length input bytes (zero-padded to the next multiple of 8) and
 * returns the number of bytes written to output: length rounded up to a
 * multiple of 8 (8 for 4 bytes). 0 on failure. */
DLNKAPI int Dlnk_Encode(const char* key, int keyLength, void* output, const void* input,
                        int length);
/* Decodes the output of Dlnk_Encode (length rounded up to a multiple of 8
 * bytes are read) and writes exactly length plain bytes. Returns length, or
 * 0 on failure. */
DLNKAPI int Dlnk_Decode(const char* key, int keyLength, void* output, const void* input,
                        int length);

#ifdef __cplusplus
}
#endif
/* clang-format on */

#endif /* TQDEVLNK_H */
