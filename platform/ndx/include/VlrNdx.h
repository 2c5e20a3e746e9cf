/*
 * VlrNdx.h: C interface of the network discovery library.
 *
 * The library finds devices on the network with SNMPv1 and reads their name
 * and location. The program does not link it: it loads the file named
 * NDX_LIBRARY_NAME from its own folder at run time and looks up the ten
 * functions below by name, and NDXSetCancel when the library has it.
 *
 * Texts are NUL-terminated UTF-8. Every call that takes a handle works on the
 * session that NDXInit opened; a session is used by one thread at a time
 * (NDXSetCancel aside, which any thread may call while the session works) and
 * every handle from NDXInit goes back to NDXUnInit.
 */
#ifndef VLRNDX_H
#define VLRNDX_H

#include <stddef.h>
#include <stdint.h>

#if defined(VLRNDX_BUILDING)
#define NDXAPI __attribute__((visibility("default")))
#else
#define NDXAPI
#endif

#ifdef __cplusplus
#define NDX_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define NDX_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* clang-format off */
#ifdef __cplusplus
extern "C" {
#endif

/* The file the program loads from its own folder. */
#define NDX_LIBRARY_NAME "libvlrndx.so"

/* ---- Result codes ------------------------------------------------------ */
#define NDX_OK               0
#define NDX_ERR_UNAVAILABLE (-1) /* the protocol cannot be used on this computer */
#define NDX_ERR_HANDLE      (-2) /* no session with this handle */
#define NDX_ERR_ARGUMENT    (-3) /* bad address, protocol, command or buffer */
#define NDX_ERR_NETWORK     (-4) /* a socket could not be opened or used */
#define NDX_ERR_NO_ANSWER   (-5) /* the device did not answer in time */
#define NDX_ERR_NO_MORE     (-6) /* every result has been read */
#define NDX_ERR_MEMORY      (-7)
#define NDX_ERR_CANCELLED   (-9) /* NDXSetCancel stopped the session */

/* ---- Protocols and variants of the searches ---------------------------- */
#define NDX_PROTOCOL_IPV4 1 /* SNMP over UDP/IPv4 */
#define NDX_PROTOCOL_IPV6 5 /* SNMP over UDP/IPv6 */

/* Without an address, variant 0 asks the whole link at once (IPv4 limited
 * broadcast, IPv6 all-nodes multicast) and variant 2 asks every interface on
 * its own (its IPv4 broadcast address, the all-nodes group on that interface).
 * With an address both ask that address; an IPv4 address whose last part is
 * 0 stands for its /24 network and is asked through that network's broadcast
 * address. */
#define NDX_VARIANT_LINK      0
#define NDX_VARIANT_INTERFACE 2

/* ---- Commands of NDXCommandString -------------------------------------- */
#define NDX_CMD_COMMUNITY_FIND   "CmdSetCommunityFind"      /* community of the searches */
#define NDX_CMD_COMMUNITY_OPTION "CmdSetCommunityGetOption" /* community of NDXInitDeviceEx */

/* ---- Options of NDXGetOptionValueString -------------------------------- */
#define NDX_OPTION_NAME     "SysName"
#define NDX_OPTION_LOCATION "SysLocation"

/* ---- Buffer sizes ------------------------------------------------------ */
#define NDX_RESULT_CHARS 256 /* each buffer of NDXGetDeviceNext */
#define NDX_OPTION_CHARS 260 /* the buffer of NDXGetOptionValueString */

/* Search parameters, handed by value. Each field left at -1 takes its
 * default; the reserved bytes must be 0. */
typedef struct NDXSEARCHPARAMS
{
    uint8_t reserved0[64];
    int32_t nPort;       /* UDP port of the devices' SNMP agents; -1: 161 */
    int32_t nRetries;    /* resends of NDXInitDeviceEx within its time; -1: 3 */
    int32_t nMaxDevices; /* most results one search keeps; -1: 1024 */
    uint8_t reserved1[640];
} NDXSEARCHPARAMS;
NDX_STATIC_ASSERT(sizeof(NDXSEARCHPARAMS) == 716, "search parameters are 716 bytes");
NDX_STATIC_ASSERT(offsetof(NDXSEARCHPARAMS, nPort) == 64, "nPort at byte 64");
NDX_STATIC_ASSERT(offsetof(NDXSEARCHPARAMS, nRetries) == 68, "nRetries at byte 68");
NDX_STATIC_ASSERT(offsetof(NDXSEARCHPARAMS, nMaxDevices) == 72, "nMaxDevices at byte 72");

/* Opens a session; *pHandle receives its handle, never 0. */
NDXAPI int NDXInit(int* pHandle);
/* Closes a session and frees its results. */
NDXAPI void NDXUnInit(int handle);

/* Runs a command of the session with a text argument; *pOut (when given)
 * receives the command's own result, 0 for both commands above. */
NDXAPI int NDXCommandString(int handle, const char* command, const char* argument, int* pOut);

/* NDXFindDeviceSNMPEx with variant 0 and default parameters. */
NDXAPI int NDXFindDeviceSNMP(int handle, const char* address, int protocol,
                             unsigned timeoutMs, int* pCount);
/* Searches with an SNMP request for sysDescr.0 and collects the answers for
 * timeoutMs (less when only one address was asked and it has answered).
 * `address` NULL: the whole reachable link; else an address (see the
 * variants). The results replace those of the last search; *pCount receives
 * their number. `reserved` must be 0. */
NDXAPI int NDXFindDeviceSNMPEx(int handle, const char* address, int protocol, int variant,
                               NDXSEARCHPARAMS params, unsigned timeoutMs, int reserved,
                               int* pCount);
/* The next NDXGetDeviceNext starts again at the first result. */
NDXAPI int NDXFindResetPosition(int handle);
/* Fills four buffers of NDX_RESULT_CHARS bytes with the next result: the
 * device's address (IPv6 with "%" and the interface number when it has a
 * scope), its sysDescr, and two texts that are empty in this version. Every
 * buffer given is emptied first; NDX_ERR_NO_MORE after the last result. */
NDXAPI int NDXGetDeviceNext(int handle, char* address, char* text, char* extra1, char* extra2);

/* Asks the device at `address` for sysName.0 and sysLocation.0, waiting at
 * most `seconds`. NDX_OK when it answered; its values are then read after
 * NDXRefreshOptions. `reserved` must be 0. */
NDXAPI int NDXInitDeviceEx(int handle, const char* address, int protocol, int variant,
                           NDXSEARCHPARAMS params, int seconds, int reserved);
/* Makes the values of the device opened last those that the option reads
 * return (empty when the last opening failed). */
NDXAPI int NDXRefreshOptions(int handle);
/* Copies option `option` (index must be 0) into `value`, NDX_OPTION_CHARS
 * bytes, as NUL-terminated UTF-8, cut at a character boundary when longer.
 * An unknown option gives NDX_ERR_ARGUMENT and an empty value. */
NDXAPI int NDXGetOptionValueString(int handle, const char* option, int index, char* value);

/* With `cancel` non-zero, stops the session: a search or opening under way
 * returns NDX_ERR_CANCELLED within a few tens of milliseconds, and so does
 * every later one until NDXSetCancel with `cancel` 0 lets the session work
 * again. The one call that may come from another thread while a call of the
 * session runs. */
NDXAPI int NDXSetCancel(int handle, int cancel);

/* The functions' types, for the program's run-time binding. */
typedef int (*PFN_NDXInit)(int*);
typedef void (*PFN_NDXUnInit)(int);
typedef int (*PFN_NDXCommandString)(int, const char*, const char*, int*);
typedef int (*PFN_NDXFindDeviceSNMP)(int, const char*, int, unsigned, int*);
typedef int (*PFN_NDXFindDeviceSNMPEx)(int, const char*, int, int, NDXSEARCHPARAMS, unsigned,
                                       int, int*);
typedef int (*PFN_NDXFindResetPosition)(int);
typedef int (*PFN_NDXGetDeviceNext)(int, char*, char*, char*, char*);
typedef int (*PFN_NDXRefreshOptions)(int);
typedef int (*PFN_NDXGetOptionValueString)(int, const char*, int, char*);
typedef int (*PFN_NDXInitDeviceEx)(int, const char*, int, int, NDXSEARCHPARAMS, int, int);
typedef int (*PFN_NDXSetCancel)(int, int);

#ifdef __cplusplus
}
#endif
/* clang-format on */

#endif /* VLRNDX_H */
