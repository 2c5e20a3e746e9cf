/* A library of the discovery library's name that lacks NDXInitDeviceEx. */
#define VLRNDX_BUILDING
#include "VlrNdx.h"

/* NDXInit always sets the handle to 1 and succeeds; the other entry points here ignore the handle
   they are given. */
NDXAPI int NDXInit(int* pHandle) { *pHandle = 1; return NDX_OK; }
NDXAPI void NDXUnInit(int handle) { (void)handle; }
NDXAPI int NDXCommandString(int h, const char* c, const char* a, int* o)
{ (void)h; (void)c; (void)a; (void)o; return NDX_OK; }
NDXAPI int NDXFindDeviceSNMP(int h, const char* a, int p, unsigned t, int* c)
{ (void)h; (void)a; (void)p; (void)t; *c = 0; return NDX_OK; }
NDXAPI int NDXFindDeviceSNMPEx(int h, const char* a, int p, int v, NDXSEARCHPARAMS s, unsigned t,
                               int r, int* c)
{ (void)h; (void)a; (void)p; (void)v; (void)s; (void)t; (void)r; *c = 0; return NDX_OK; }
NDXAPI int NDXFindResetPosition(int h) { (void)h; return NDX_OK; }
/* Enumeration ends at once: each search reports a count of zero, and this returns NDX_ERR_NO_MORE
   on the first call. */
NDXAPI int NDXGetDeviceNext(int h, char* a, char* t, char* e1, char* e2)
{ (void)h; (void)a; (void)t; (void)e1; (void)e2; return NDX_ERR_NO_MORE; }
NDXAPI int NDXRefreshOptions(int h) { (void)h; return NDX_OK; }
/* The option value comes back empty, so v must point to at least one writable byte. */
NDXAPI int NDXGetOptionValueString(int h, const char* o, int i, char* v)
{ (void)h; (void)o; (void)i; v[0] = 0; return NDX_OK; }
